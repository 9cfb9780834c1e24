#pragma once

#include "app/ui/shell/BaseMalvorViewController.h"
#include "velmo_layout/LayoutClock.h"

namespace velmo::malvor::common
{
/** The popup under the right end of the top bar that a volume knob drag opens: four toggles
    for the outputs the unit's master volume acts on (OUT 1/2, OUT 3/4, SEND 1/2, headphones).
    A toggle the user changes is sent to the unit; one the unit reports only updates the
    toggles. It closes itself 1.5 s after it appears, or 1 s after the mouse leaves it, unless
    the mouse is over it. Message thread. */
class MasterVolumeAssignmentPopupViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>
{
public:
    static constexpr const char* defaultChildType = "masterVolumeAssignmentPopupViewController";
    static constexpr const char* defaultChildDefinition = "masterVolumeAssignmentPopupViewController.xml";
    static constexpr int closeAfterAppearingMs = 1500;
    static constexpr int closeAfterMouseLeftMs = 1000;

    using BaseMalvorViewController::BaseMalvorViewController;
    ~MasterVolumeAssignmentPopupViewController() override;

    void registerActions() override;
    void viewDidAppear() override;
    void viewDidUnload() override;
    void connectToModel() override;

    /** The "deviceSettings" properties of the four toggles, in their order on screen. */
    const juce::StringArray assignmentProperties { "masterVolumeKnobAssignOut12", "masterVolumeKnobAssignOut34",
                                                   "masterVolumeKnobAssignSend12", "masterVolumeKnobAssignHeadphones" };

    bool isCloseTimerRunning() const { return closeTimer != nullptr && closeTimer->isTicking(); }

private:
    std::shared_ptr<velmo::mvc::ModelNode> deviceSettings() const;
    void startCloseTimer (int delayMs);
    void stopCloseTimer();
    void closeTimerFired();
    void updateAssignmentButtons();
    /** Sends the four toggles to the unit as they are in the model. */
    void sendAssignment();

    std::unique_ptr<velmo::layout::TickDriver> closeTimer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MasterVolumeAssignmentPopupViewController)
};
} // namespace velmo::malvor::common
