#pragma once

#include "app/directory/DirectorySectionLimitsStrategyBase.h"

namespace velmo::malvor::common
{
/** Plug-in presets: each plug-in's "User" folder tree is a pool of its own (512 presets,
    counted through all its folders; folders nested up to 5 deep). */
class PluginPresetsLimitsStrategy : public DirectorySectionLimitsStrategyBase
{
public:
    using DirectorySectionLimitsStrategyBase::DirectorySectionLimitsStrategyBase;

    /** "/opt/brantel/Plugins/<plug-in>/User" of a folder key; empty without a plug-in name. */
    static juce::String getUserRootKey (const juce::String& folderKey);

    std::shared_ptr<mvc::ModelNode> getSectionRoot (const std::shared_ptr<mvc::ModelNode>& folder) const override;
    std::shared_ptr<mvc::CollectionModelNode> getFolderItems (const std::shared_ptr<mvc::ModelNode>& folder) const override;
    bool countsNestedItems (const std::shared_ptr<mvc::CollectionModelNode>&) const override { return true; }
    int getMaxFolderDepth() const override { return 5; }
};
} // namespace velmo::malvor::common
