#pragma once

#include "app/ui/shell/BaseMalvorViewController.h"

namespace velmo::mvc
{
class ModelNode;
}

namespace velmo::malvor::common
{
/** The capture screen's content while no capture version is chosen: two cards, version 1
    (trained on the unit, always selectable) and version 2 (trained in the cloud, selectable
    only when the capture 2 state controller finds it available; otherwise its card says
    why). A card asks the unit to open that version's dialog; the unit's answer sets the
    version and the capture screen then shows the wizard. Message thread. */
class CaptureVersionPickerViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>
{
public:
    static constexpr const char* defaultChildType = "captureVersionPickerViewController";
    /** The spinner shown while the unit opens its dialog goes after this at the latest. */
    static constexpr int spinnerDelayMs = 2500;

    using BaseMalvorViewController::BaseMalvorViewController;
    ~CaptureVersionPickerViewController() override;

    void registerActions() override;
    void viewDidLoad() override;
    void viewDidAppear() override;
    void connectToModel() override;

    /** Asks the capture 2 state controller and brings the version 2 card to its answer. */
    void updateAvailability();
    void updateCapture2Availability (int availability);
    /** Card 1 or 2: leaves the gig view, asks the unit to open that version, shows the spinner. */
    void selectCaptureVersion (int tag);
    void refreshCloudCaptureUsage();
    void showCloudFoldersFullDialog();
    void showDriverErrorToast();
    void handleMicrophonePermission();
    void showMicrophonePermissionToast();
    void setInfoTooltipVisible (int tag, bool visible);

    /** The version 2 card's texts by availability; empty for those without one. */
    static juce::String getAvailabilityText (int availability);

private:
    std::shared_ptr<velmo::mvc::ModelNode> subModel (const char* name) const;
    void setProcessedTextColour (juce::Colour colour) const;
    int currentAvailability() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CaptureVersionPickerViewController)
};
} // namespace velmo::malvor::common
