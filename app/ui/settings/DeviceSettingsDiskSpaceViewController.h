#pragma once

#include "app/ui/settings/DeviceSettingsNode.h"
#include "app/ui/shell/BaseMalvorViewController.h"

#include <unordered_map>

namespace velmo::malvor::common
{
/** The device storage page: for the unit's presets, captures and impulse responses, how many it
    holds against its limit, as a count, a bar and, from three quarters of the limit, a warning.
    The page asks the unit for its settings (the counts among them) when it loads. Each kind's
    chevron closes the settings window and opens the library at that kind's own folder: each
    action name maps to the library section it opens. Over the unit's "deviceSettings" node
    (taken when it is made; none without a unit). Message thread. */
class DeviceSettingsDiskSpaceViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>
{
public:
    using BaseMalvorViewController::BaseMalvorViewController;

    void registerActions() override;
    void viewWillLoad() override;
    void viewDidAppear() override;
    void connectToModel() override;

    /** "Presets", "Captures", "Irs": the kinds in the settings' names, in the page's order. */
    static juce::StringArray getStorageKinds();
    void updateAllStorageRows();
    /** The kind's count in white and "/" and its limit in grey. */
    void updateStorageCount (const juce::String& kind);
    /** The kind's bar over 0 to its limit at its count. */
    void updateStorageProgress (const juce::String& kind);
    /** The kind's warning: full from the limit on (a limit of 0 included), nearing it from three
        quarters, else none; the column closes up around a hidden one. */
    void updateStorageWarning (const juce::String& kind);
    /** Closes the settings window and shows the library section at the kind's folder. */
    void showLibrarySection (const juce::String& sectionKey);
    /** The library tree path of the section's own folder; empty when the library has none. */
    static juce::String getLibraryFolderPath (const juce::String& sectionKey);

    const std::shared_ptr<velmo::mvc::ModelNode>& getDeviceSettingsModel() const noexcept { return deviceSettingsModel; }
    const std::unordered_map<juce::String, juce::String>& getSectionActions() const noexcept { return sectionActions; }

    static constexpr const char* fullText = "This item category has reached its storage limit. Remove items or upload them to Malvor Cloud to "
                                            "continue saving new content.";
    static constexpr const char* nearingText = "Storage usage for this item category is nearing its limit. Consider removing items or "
                                               "uploading them to Malvor Cloud to free up space.";

private:
    static std::unordered_map<juce::String, juce::String> makeSectionActions();
    /** The kind's count and limit; 0 for a missing one. */
    std::pair<int, int> readUsage (const juce::String& kind) const;

    std::shared_ptr<velmo::mvc::ModelNode> deviceSettingsModel = currentDeviceSettings();
    std::unordered_map<juce::String, juce::String> sectionActions = makeSectionActions();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceSettingsDiskSpaceViewController)
};
} // namespace velmo::malvor::common
