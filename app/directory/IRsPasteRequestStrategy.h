#pragma once

#include "app/directory/DirectoryPasteRequestStrategyBase.h"

namespace velmo::malvor::common
{
/** Impulse responses: the factory ones never paste; what is cut from the library is copied. */
class IRsPasteRequestStrategy : public DirectoryPasteRequestStrategyBase
{
public:
    using DirectoryPasteRequestStrategyBase::DirectoryPasteRequestStrategyBase;

    bool copiesCarryFactoryFlag() const override { return false; }
    bool mustCopyFrom (const juce::String& key) const override { return key == "local_ir_root"; }
    bool canPasteBetween (const juce::String& sourceFolderKey, const juce::String&) const override
    {
        return sourceFolderKey != "/opt/brantel/impulse_responses";
    }
};
} // namespace velmo::malvor::common
