#pragma once

#include "app/ui/panels/cabsim/IrChannelDataFillStrategy.h"

namespace velmo::malvor::common
{
/** One group without a header (the empty key): the IRs whose token 1 (the cabinet) is that of
    the IR the channel plays. Group names are their keys; no prefix. */
class DefaultIrChannelDataFillStrategy : public IrChannelDataFillStrategy
{
public:
    void fillChannelList (ChannelList& list, const Items& items, const juce::String& currentIr) override;
    juce::String getGroupDisplayName (const juce::String& key) override;
    juce::String getIrNamePrefix (const juce::String& ir) override;
};
} // namespace velmo::malvor::common
