#pragma once

#include "app/ui/shell/BaseMalvorViewController.h"
#include "velmo_mvc_controllers/controllers/GenericDialogViewController.h"

namespace velmo::layout
{
class TextLabel;
}

namespace velmo::mvc
{
class ModelNode;
}

namespace velmo::malvor::common
{
/** The full-window capture screen: its top bar (title, version label, headphone and main
    volume knobs, close) and one content child below it, the version picker while no version
    is chosen, else the wizard of the chosen version. Shown by the main view while the main
    model's "velmoCaptureSelected" is true; it closes only by clearing that flag, after a
    confirmation while a capture runs. Message thread. */
class VelmoCaptureViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>
{
public:
    static constexpr const char* defaultChildType = "velmoCaptureViewController";
    /** How long after announcing the close the screen goes. */
    static constexpr int closeDelayMs = 2000;

    using BaseMalvorViewController::BaseMalvorViewController;
    ~VelmoCaptureViewController() override;

    void registerActions() override;
    void viewDidAppear() override;
    void viewDidDisappear() override;
    void connectToModel() override;

    /** The capture model's "selectedCaptureVersion"; 0 when missing. */
    int getSelectedCaptureVersion() const;
    void updateVisibleChild();
    void updateVersionLabel();
    void updateMasterVolumeLabel();
    void updateMasterVolumeKnob();
    void updateKnobTooltips();
    /** Closes at once below step 7, else asks "Capture in progress". */
    void closeWizard();
    void closeWizardWithoutConfirmation();
    /** Sends the headphone level in dB, as 0..1, to the open capture version. */
    void setHeadphoneLevel (double decibels);

    /** The kept exit confirmation, null until the first. */
    std::shared_ptr<velmo::mvc::GenericDialogViewController> getExitConfirmation() const noexcept { return exitConfirmation; }

    /** The main model ("main") or its sub-model of that name, of the current unit; null
        without a unit. */
    static std::shared_ptr<velmo::mvc::ModelNode> getMainModelNode (const char* name);
    /** The capture model's properties a closed screen leaves behind, in one transaction. */
    static void resetCaptureProperties (velmo::mvc::ModelNode& captureModel);
    /** The main volume (0..1) as the whole percent shown, halves to even; "0" when missing. */
    static juce::String getMasterVolumeText (const juce::var& volume);
    /** The headphone level in dB (-40 to 12) as the unit's 0..1. */
    static float normaliseHeadphoneLevel (double decibels);

private:
    static std::shared_ptr<velmo::mvc::ModelNode> subModel (const char* name) { return getMainModelNode (name); }
    std::shared_ptr<velmo::mvc::ModelNode> capture2Model() const;
    void setComponentVisible (const char* name, bool visible) const;
    std::shared_ptr<velmo::layout::TextLabel> findLabel (const char* name) const;
    void setValueLabelVisible (const juce::Component* knob, bool visible) const;

    std::shared_ptr<velmo::mvc::GenericDialogViewController> exitConfirmation;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VelmoCaptureViewController)
};
} // namespace velmo::malvor::common
