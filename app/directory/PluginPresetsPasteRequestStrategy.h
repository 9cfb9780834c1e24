#pragma once

#include "app/directory/DirectoryPasteRequestStrategyBase.h"

namespace velmo::malvor::common
{
/** Plug-in presets paste only within one plug-in's "User" folder tree. */
class PluginPresetsPasteRequestStrategy : public DirectoryPasteRequestStrategyBase
{
public:
    using DirectoryPasteRequestStrategyBase::DirectoryPasteRequestStrategyBase;

    bool copiesCarryFactoryFlag() const override { return false; }
    bool mustCopyFrom (const juce::String&) const override { return false; }
    bool canPasteBetween (const juce::String& sourceFolderKey, const juce::String& targetFolderKey) const override;
};
} // namespace velmo::malvor::common
