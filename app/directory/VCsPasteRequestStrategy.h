#pragma once

#include "app/directory/DirectoryPasteRequestStrategyBase.h"

namespace velmo::malvor::common
{
/** Captures: what is cut from the library or the factory folders is copied, with the
    factory flag; between user folders captures move. */
class VCsPasteRequestStrategy : public DirectoryPasteRequestStrategyBase
{
public:
    using DirectoryPasteRequestStrategyBase::DirectoryPasteRequestStrategyBase;

    bool copiesCarryFactoryFlag() const override { return true; }
    bool mustCopyFrom (const juce::String& key) const override { return key == "local_vc_root" || key == "1_f" || key == "2_f"; }
};
} // namespace velmo::malvor::common
