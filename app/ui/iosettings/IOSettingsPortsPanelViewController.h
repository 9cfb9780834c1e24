#pragma once

#include "app/ui/settings/DeviceSettingsNode.h"
#include "app/ui/shell/BaseMalvorViewController.h"

namespace velmo::malvor::common
{
/** The ports panel of the I/O settings window: the unit's ports drawn as a picture of its
    back, over its I/O model and the global EQ (both taken when it is made; none without a
    unit). Each jack shows whether a cable is in it and whether its output is muted, the USB
    page buttons show only for the USB port and the "EQ" marks follow the global EQ's
    outputs. Message thread. */
class IOSettingsPortsPanelViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>
{
public:
    using BaseMalvorViewController::BaseMalvorViewController;

    const std::shared_ptr<velmo::mvc::ArrayModelNode>& getGlobalEQModel() const noexcept { return globalEQModel; }
    const std::shared_ptr<velmo::mvc::ModelNode>& getIOModel() const noexcept { return ioModel; }

    void connectToModel() override;
    void viewDidLoad() override;
    void viewDidAppear() override;

    /** The pictures of the jack of one "plugButton" element. */
    void updatePortButton (const velmo::mvc::ModelNode& element);
    void updateUsbPanelButtons();
    void updateEqLabels();

private:
    void updatePortButtons();
    std::vector<std::shared_ptr<velmo::mvc::ModelNode>> plugButtons() const;

    std::shared_ptr<velmo::mvc::ArrayModelNode> globalEQModel = currentGlobalEQ();
    std::shared_ptr<velmo::mvc::ModelNode> ioModel = getCurrentMainModelNode ("io");

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (IOSettingsPortsPanelViewController)
};
} // namespace velmo::malvor::common
