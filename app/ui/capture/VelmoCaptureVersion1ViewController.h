#pragma once

#include "app/ui/capture/VelmoCaptureWizardViewController.h"

namespace velmo::malvor::common
{
/** The capture wizard of the first version: the unit runs the capture and reports every
    step into "uiState"; each navigation asks the unit for a step and the wizard follows its
    answer. Names the finished capture (refusing a name the library has), sends it with the
    save and restarts. Message thread. */
class VelmoCaptureVersion1ViewController final : public VelmoCaptureWizardViewController
{
public:
    using VelmoCaptureWizardViewController::VelmoCaptureWizardViewController;
    ~VelmoCaptureVersion1ViewController() override;

    void registerActions() override;
    void viewDidLayout() override;

    void selectSection (int section) override;
    void goToFirstSection() override;
    void goToNextSection() override;
    void goToPreviousSection() override;
    void skipDiagram() override;
    void updateUiState() override;
    void startCapture() override;
    bool isMetaDataEditorVisible() override;
    void saveCapture() override;
    void createAnotherCapture() override;
    const std::vector<CaptureTypeInfo>& getCaptureTypes() const override;
    bool canAlternateCompare() override { return true; }
    void checkCaptureName (std::shared_ptr<layout::MalvorNameTextEditor> editor) override;
    void updateProgressBar() override;
    void restartCapture() override;

    bool isCaptureReady() const;
    /** The name-already-exists alert, while one is held. */
    std::shared_ptr<velmo::mvc::ViewController> getNameExistsAlert() const noexcept { return secondModalChild; }

private:
    /** Asks the unit for the step; never below 0. */
    void requestState (int state) const;
    void closeErrorMessageIfNeeded();
    void updateNextButton();
    void resetCaptureViews();
    void editName (juce::Component* source);
    void captureNamed (juce::Component* source);
    bool captureNameExists (const juce::String& name) const;
    void showNameExistsAlert (const juce::String& name);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VelmoCaptureVersion1ViewController)
};
} // namespace velmo::malvor::common
