/*
 * Shows how full each storage category of the unit is and leads from there into the library.
 * Loading the page asks the unit for its settings; when a count or limit in the settings node
 * changes, an observer redraws only the kind concerned, while the page's appearance draws every
 * kind from what the node already holds. The kind string ties the parts together: it forms the
 * property names and, in lower case, the component names. The chevrons take a separate path,
 * through the main state controller.
 */
#include "app/ui/settings/DeviceSettingsDiskSpaceViewController.h"

#include "app/state/DirectoryStateController.h"
#include "app/state/DirectoryTraverser.h"
#include "app/state/MainStateController.h"
#include "app/ui/layout/ProgressBar.h"
#include "app/ui/settings/SettingsPageLabels.h"
#include "app/ui/settings/SettingsSwitches.h"
#include "app/ui/settings/SettingsUnitLink.h"
#include "velmo_layout/FlexContainer.h"
#include "velmo_layout/MultiTextLabel.h"

namespace velmo::malvor::common
{
namespace
{
// "Irs" gives "deviceStorageIrsCount" here and "deviceStorageIrsMax" below, so the kind must keep
// its capital letter until componentPrefix() lowers it.
juce::String countProperty (const juce::String& kind) { return "deviceStorage" + kind + "Count"; }
juce::String maxProperty (const juce::String& kind) { return "deviceStorage" + kind + "Max"; }
/** The kind as its components' names begin: "presets", "captures", "irs". */
juce::String componentPrefix (const juce::String& kind) { return kind.toLowerCase(); }
} // namespace

// The values are the section keys that showLibrarySection() passes on and getLibraryFolderPath()
// compares, so both places must change together.
std::unordered_map<juce::String, juce::String> DeviceSettingsDiskSpaceViewController::makeSectionActions()
{
    std::unordered_map<juce::String, juce::String> actions;
    actions.max_load_factor (1.0f);
    actions.emplace ("goToMyPresets", "presets");
    actions.emplace ("goToMyCaptures", "captures");
    actions.emplace ("goToMyIrs", "irs");
    return actions;
}

juce::StringArray DeviceSettingsDiskSpaceViewController::getStorageKinds()
{
    return { "Presets", "Captures", "Irs" };
}

void DeviceSettingsDiskSpaceViewController::registerActions()
{
    BaseMalvorViewController::registerActions();
    // The section is copied into the handler under its own name, so the handler doesn't depend on
    // the loop's binding.
    for (const auto& [action, section] : sectionActions)
        registerAction (action, [this, key = section] (const ActionArguments&) { showLibrarySection (key); });
}

void DeviceSettingsDiskSpaceViewController::viewWillLoad()
{
    BaseMalvorViewController::viewWillLoad();
    // The unit answers with its settings, the counts and limits among them.
    sendGeneralSettings ("the settings request", [] (const GeneralSettingsMessageSender& sender) { return sender.requestSettings(); });
}

void DeviceSettingsDiskSpaceViewController::viewDidAppear()
{
    BaseMalvorViewController::viewDidAppear();
    updateAllStorageRows();
}

void DeviceSettingsDiskSpaceViewController::connectToModel()
{
    if (deviceSettingsModel == nullptr)
        return;
    // One observer covers both properties, because the label, the bar and the warning each depend
    // on the count and the limit together. The kind is captured by value, since the list it comes
    // from ends with the loop.
    for (const auto& kind : getStorageKinds())
        registerPropertyObserver (ModelObservation::ofProperties (*deviceSettingsModel, { countProperty (kind), maxProperty (kind) }, [this, kind] {
            updateStorageCount (kind);
            updateStorageProgress (kind);
            updateStorageWarning (kind);
        }));
}

void DeviceSettingsDiskSpaceViewController::updateAllStorageRows()
{
    for (const auto& kind : getStorageKinds())
    {
        updateStorageCount (kind);
        updateStorageProgress (kind);
        updateStorageWarning (kind);
    }
}

std::pair<int, int> DeviceSettingsDiskSpaceViewController::readUsage (const juce::String& kind) const
{
    const auto read = [this] (const juce::String& property) {
        // A missing node and an unset property both end as a void value, which is read as 0.
        const auto value = deviceSettingsModel != nullptr ? deviceSettingsModel->get (property) : juce::var();
        return value.isVoid() ? 0 : static_cast<int> (value);
    };
    return { read (countProperty (kind)), read (maxProperty (kind)) };
}

void DeviceSettingsDiskSpaceViewController::updateStorageCount (const juce::String& kind)
{
    const auto [count, limit] = readUsage (kind);
    // A count of 12 with a limit of 100 reads "12/100", built from two runs so that each part has
    // its own colour.
    if (auto label = findInView<velmo::layout::MultiTextLabel> (componentPrefix (kind) + "CountMultiText"))
        label->setTextItems ({ settingsTextRun (juce::String (count), getColour ("N100")), settingsTextRun ("/" + juce::String (limit), getColour ("N94")) });
}

void DeviceSettingsDiskSpaceViewController::updateStorageProgress (const juce::String& kind)
{
    const auto [count, limit] = readUsage (kind);
    if (auto bar = findInView<layout::ProgressBar> (componentPrefix (kind) + "ProgressBar"))
    {
        // The range goes first, so the count is set on the scale of the current limit.
        bar->setRange (0.0f, static_cast<float> (limit));
        bar->setProgress (static_cast<float> (count));
    }
}

void DeviceSettingsDiskSpaceViewController::updateStorageWarning (const juce::String& kind)
{
    const auto [count, limit] = readUsage (kind);
    const auto prefix = componentPrefix (kind);
    auto label = labelIn (*this, prefix + "StorageFullLabel");

    // A limit of 0 is reached by any count: the full text, never a division by 0.
    const bool full = count >= limit;
    // With a limit of 1000, a count of 749 gives no warning, 750 gives the nearing text and 1000
    // the full one. The casts matter: an integer division would give 0 for a count below the
    // limit.
    const bool nearing = ! full && static_cast<float> (count) / static_cast<float> (limit) >= 0.75f;
    if (label != nullptr && (full || nearing))
        label->setText (full ? fullText : nearingText, juce::dontSendNotification);
    setComponentVisible (prefix + "StorageFullLabel", full || nearing);
    setComponentVisible (prefix + "StorageWarningIcon", full || nearing);

    // Hiding or showing a label doesn't change the panel's own size, so the layout is run by hand.
    if (auto panel = findInView<velmo::layout::FlexContainer> ("panel"))
        panel->resized();
}

void DeviceSettingsDiskSpaceViewController::showLibrarySection (const juce::String& sectionKey)
{
    // Posted before the controller is looked up, so the request to close goes out even if no
    // section can be shown.
    postNotification ("closeDeviceSettingsNotification");
    auto* main = getMainStateController();
    if (main == nullptr)
        return;
    const auto path = getLibraryFolderPath (sectionKey);
    // An empty path is turned into no path at all, so the callee can tell a missing folder from a
    // named one.
    main->showDirectory (sectionKey, path.isNotEmpty() ? std::optional<juce::String> (path) : std::nullopt);
}

juce::String DeviceSettingsDiskSpaceViewController::getLibraryFolderPath (const juce::String& sectionKey)
{
    // The presets path is fixed text and needs no controller; the other sections ask the directory
    // controller for their folder.
    if (sectionKey == "presets")
        return DirectoryTraverser::treeRoot + "PRESETS/My Presets";
    auto* main = getMainStateController();
    auto* directory = main != nullptr ? main->getDirectoryStateController() : nullptr;
    if (directory == nullptr)
        return {};
    // A key other than "captures" lands on the impulse response folder here, so a new section
    // needs its own case.
    const auto folder = sectionKey == "captures" ? directory->getDefaultUserVCsFolder() : directory->getDefaultUserIRsFolder();
    return folder != nullptr ? DirectoryTraverser::getTreePathForFolder (folder) : juce::String();
}
} // namespace velmo::malvor::common
