#pragma once

#include "app/state/ICurrentPresetState.h"

namespace velmo::malvor::usb
{
class CurrentPresetData;
}

namespace velmo::malvor::common
{
/** The preset the unit has loaded, kept in the directory's "currentPreset" model: where it
    is (a setlist slot, a downloaded product, a plug-in preset) and whether it has unsaved
    changes. Announces changes with "currentPresetWillChangeNotification" /
    "currentPresetDidChangeNotification" and "currentPresetDirtyChangedNotification".
    Message thread only. */
class CurrentPresetStateController : public ICurrentPresetState
{
public:
    enum class LocationKind
    {
        folder = 0,
        downloads = 1,
        pluginFolder = 2
    };

    /** The "currentPreset" model read as one record. */
    struct Location
    {
        juce::String folderKey;
        int index = -1;
        juce::String downloadedKey;
        juce::String keyInPluginFolder;
        LocationKind kind = LocationKind::folder;
    };

    /** Folder look-ups go through whatever the active directory model points to at the time. */
    CurrentPresetStateController (mvc::ModelNode* const& activeDirectoryModel, mvc::ModelNode* directoryModel);

    std::shared_ptr<mvc::ModelNode> getCurrentPresetModel() const override;
    std::shared_ptr<mvc::ArrayModelNode> getCurrentPresetFolder() const override;
    bool isCurrentPresetDirty() const override;
    bool isCurrentPresetPluginPreset() const override;
    bool isCurrentPresetInCloudFolder() const override;
    bool isCurrentPresetFactory() const override;

    /** Stores the unit's report of its setlist position, all four values in one transaction. */
    void setCurrentPreset (const usb::CurrentPresetData& data);
    void setCurrentPresetDirty (bool dirty);
    Location readLocation() const;

private:
    std::shared_ptr<mvc::ModelNode> currentPresetModel() const;

    mvc::ModelNode* const& activeDirectory;
    mvc::ModelNode* directory;
};
} // namespace velmo::malvor::common
