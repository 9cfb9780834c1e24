#pragma once

#include "app/ui/settings/DeviceSettingsNode.h"
#include "app/ui/shell/BaseMalvorViewController.h"
#include "velmo_mvc/mvc/collections/ArrayModelNode.h"
#include "velmo_mvc_controllers/controllers/MultiplexerViewController.h"

#include <memory>
#include <unordered_map>
#include <vector>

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

    void viewDidLoad() override;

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
