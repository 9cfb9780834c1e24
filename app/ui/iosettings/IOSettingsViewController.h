#pragma once

#include "app/ui/iosettings/IOSettingViewController.h"
#include "app/ui/settings/DeviceSettingsNode.h"
#include "app/ui/shell/BaseMalvorViewController.h"
#include "velmo_mvc/mvc/collections/ArrayModelNode.h"
#include "velmo_mvc_controllers/controllers/MultiplexerViewController.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace velmo::malvor::modelRepo
{
class Model;
}

namespace velmo::malvor::common
{
/** The I/O settings window: one multiplexed page per input, output, expression, USB and
    headphone port of the unit, and the global EQ. Its title reads "I/O Settings", or "Global
    EQ" while the global EQ page is shown. It keeps the unit's "deviceSettings" node without
    keeping it alive: once the model tree drops or replaces that node the window holds none.
    Message thread. */
class IOSettingsViewController final : public BaseMalvorViewController<velmo::mvc::MultiplexerViewController>
{
public:
    using BaseMalvorViewController::BaseMalvorViewController;
    ~IOSettingsViewController() override;

    /** The output port numbers the headphones may take a feed from run 0 to this, less one. */
    static constexpr int numOutputPorts = 23;
    /** The headphones page has places for this many feeds beside its own level. */
    static constexpr int maxHeadphoneFeeds = 4;

    void registerActions() override;
    void viewDidLoad() override;
    void viewWillUnload() override;
    void viewDidAppear() override;
    void viewDidLayout() override;
    void connectToModel() override;

    /** Set by the bottom bar's global EQ entry: leaving the global EQ then closes the window. */
    void setOpenedForGlobalEQ (bool opened) noexcept { closeOnGlobalEQToggle = opened; }
    /** The row of that name among the page's children, as a setting row; none (with a log line) otherwise. */
    std::shared_ptr<IOSettingViewController> getIOSettingChild (velmo::mvc::ViewController& panel, const juce::String& identifier) const;

    void updateSelectedIO();
    void updateHeadphoneFeeds();
    void updateOutputMuteState();
    void updateGlobalEQHeader();
    void updateGlobalEQStatusLabel();
    void updateGlobalEQBypassIndicator();
    void updateRecalibrationState();
    void updateRecalibrationControls (int pedal);

    /** Which kind of special presets the window keeps the unit sending: none, the I/O
        settings' or the global EQ's. One at a time, whichever the window shows. */
    enum class PresetUpdates
    {
        none,
        ioSettings,
        globalEQ
    };
    PresetUpdates getHeldPresetUpdates() const noexcept { return heldPresetUpdates; }

    /** The presets button's menu for what the window shows: the global EQ presets while the
        global EQ page is shown, else the I/O settings presets; none without the kind's
        repository model (the button then stays lit). */
    void showPresetsMenuForSelectedIO();
    /** The menu of the stored presets of the repository model, of the kind given
        ("ioPreset" or "globalEQPreset"): save the current parameters as a new preset, or open
        the special presets window on them. The presets button goes dark when it closes. */
    void showSpecialPresetsMenu (std::shared_ptr<modelRepo::Model> model, const velmo::mvc::EnumBase& kind);

    /** The title for the selection: true while the global EQ page is the one shown. */
    juce::String getTitle (bool globalEQSelected) const;
    size_t getNumTitles() const noexcept { return titlesBySelection.size(); }

    const std::shared_ptr<velmo::mvc::ArrayModelNode>& getGlobalEQModel() const noexcept { return globalEQModel; }
    const std::shared_ptr<velmo::mvc::ModelNode>& getIOModel() const noexcept { return ioModel; }
    /** The settings node while the model tree still has it; null afterwards. */
    std::shared_ptr<velmo::mvc::ModelNode> getDeviceSettingsNode() const { return deviceSettingsNode.lock(); }
    bool isCloseOnGlobalEQToggle() const noexcept { return closeOnGlobalEQToggle; }
    size_t getNumIOChildControllers() const noexcept { return ioChildControllers.size() + headphoneFeedControllers.size(); }

private:
    juce::String selectedIO() const;
    bool isGlobalEQShown() const { return selectedIO() == "globalEQ"; }
    void toggleGlobalEQ();
    void toggleGlobalEQBypass();
    void cancelRecalibration();
    void recalibrate (int pedal, bool start);
    void holdPresetUpdates (PresetUpdates kind);
    void nameSettings (velmo::mvc::ViewController& panel, const juce::StringArray& settings, const juce::String& name) const;

    PresetUpdates heldPresetUpdates = PresetUpdates::none;
    bool meteringIO = false;
    std::vector<std::shared_ptr<velmo::mvc::ModelNode>> observedChains;
    std::vector<std::shared_ptr<velmo::mvc::ViewController>> ioChildControllers;
    std::vector<std::shared_ptr<velmo::mvc::ViewController>> headphoneFeedControllers;
    std::shared_ptr<velmo::mvc::ArrayModelNode> globalEQModel = currentGlobalEQ();
    std::shared_ptr<velmo::mvc::ModelNode> ioModel = getCurrentMainModelNode ("io");
    std::weak_ptr<velmo::mvc::ModelNode> deviceSettingsNode = currentDeviceSettings();
    bool closeOnGlobalEQToggle = false;
    std::unordered_map<bool, juce::String> titlesBySelection { { false, "I/O Settings" }, { true, "Global EQ" } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (IOSettingsViewController)
};
} // namespace velmo::malvor::common
