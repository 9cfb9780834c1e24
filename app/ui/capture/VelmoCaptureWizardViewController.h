#pragma once

#include "app/ui/capture/CaptureTypeInfo.h"
#include "app/ui/shell/MalvorDialogViewController.h"
#include "velmo_layout/LayoutClock.h"

#include <array>
#include <memory>
#include <vector>

namespace velmo::layout
{
class AnimationLayer;
class DrawableButton;
class WidgetAttentionAnimation;
} // namespace velmo::layout

namespace velmo::malvor::modelRepo
{
class Model;
}

namespace velmo::malvor::common
{
namespace layout
{
class MalvorNameTextEditor;
}
class VelmoCapturePickIrViewController;

/** The capture wizard both capture versions share ("velmoCaptureWizardView.xml" over the
    capture model): the cabinet switch and type chooser with the cabinet or IR step below it,
    the A/B comparison with its automatic alternation, the capture-type and preferred
    instrument pickers, the error alert and the capture's name and type in its cards. The
    unit owns the cabinet and A/B state: the wizard asks and follows the capture model. The
    steps, their order and their views are the versions'. Message thread. */
class VelmoCaptureWizardViewController : public MalvorDialogViewController
{
public:
    /** Ticks of the alternation timer between two A/B switches, by "alternateTime". */
    static constexpr std::array<int, 4> alternationThresholds { 0, 2, 4, 6 };
    static constexpr int alternationTickMs = 1000;
    /** The preferred instruments; "preferredInstrument" is the index + 1. */
    static constexpr std::array<const char*, 5> preferredInstrumentNames { "Guitar", "Bass", "Synth", "Vocal", "Other" };
    static constexpr std::array<int, 5> preferredInstrumentX { 317, 365, 413, 461, 509 };

    /** One entry of the cabinet type chooser; a zero id is a section heading. */
    struct CabsimTypeItem
    {
        const char* text;
        int id;
    };
    /** The chooser's entries in order: the cabinets, then the IR loaders. */
    static const std::vector<CabsimTypeItem>& getCabsimTypeItems();

    VelmoCaptureWizardViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                      const juce::String& viewFile);
    VelmoCaptureWizardViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                      const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~VelmoCaptureWizardViewController() override;

    void registerActions() override;
    void viewDidLoad() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;
    void viewDidDisappear() override;
    void viewDidLayout() override;
    void connectToModel() override;
    void disconnectFromModel() override;

    // What the versions do.
    virtual void selectSection (int section) = 0;
    virtual void goToFirstSection() = 0;
    virtual void goToNextSection() = 0;
    virtual void goToPreviousSection() = 0;
    virtual void skipDiagram() = 0;
    /** Shows the views of the current "uiState". */
    virtual void updateUiState() = 0;
    virtual void startCapture() = 0;
    virtual bool isMetaDataEditorVisible() = 0;
    virtual void saveCapture() = 0;
    virtual void createAnotherCapture() = 0;
    virtual const std::vector<CaptureTypeInfo>& getCaptureTypes() const = 0;
    /** Inserted into the capture-type icon names; empty here. */
    virtual juce::String getCaptureTypeIconSuffix() const;
    /** Whether the timer may switch the A/B comparison now. */
    virtual bool canAlternateCompare() = 0;
    virtual void checkCaptureName (std::shared_ptr<layout::MalvorNameTextEditor> editor) = 0;
    /** Every alternation tick: switches the A/B comparison once the ticks since the last
        switch reach the threshold of "alternateTime". */
    virtual void timerCallback();
    virtual void updateProgressBar() = 0;
    virtual void restartCapture() = 0;

    // What the versions and the steps call.
    /** Moves the general information and the parameter, compare and cabinet panels to where
        "cabsimActive" puts them, sliding them when animated. */
    void updateCabsimIrBounds (bool animated);
    /** Shows the type of the capture's cabinet model and makes its step anew. */
    void updateCabsimType();
    void showErrorMessageIfNeeded();
    void updateProgressTextAnimation();
    void updateCaptureQueueViews();
    void updateVolumeControlsVisibility();
    void updateSelectedCaptureTypeLabel();
    void updateCaptureTypeButtons();
    void openPickIrController (unsigned long parameterIndex);
    void switchToVelmoCaptureWizardSaveView();
    void updateMetaDataEditorVisibility();
    void updateNameThisCaptureLabel();
    /** The name proposed for the next capture after one named name, numbered number: the
        number appended to an unnumbered name (only for the second capture) or put in place
        of the trailing number; the name itself when the proposal would be too long. */
    static juce::String proposeNextName (const juce::String& name, int number);
    static constexpr int maxProposedNameLength = 32;

    /** Turns a phase button's picture half a turn one way when switched on, back when off. */
    static void animatePhaseIcon (velmo::layout::AnimationLayer& layer, std::shared_ptr<velmo::layout::DrawableButton> button, bool on);
    /** The chooser's text for a cabinet subcategory ("G Cab (M)" ...), or the IR loader's name. */
    static juce::String getCabsimTypeText (int subCategoryId, bool isIrLoader, const juce::String& irLoaderName);

    /** The row of "captureType", else the table's first; null for an empty table. */
    const CaptureTypeInfo* getCurrentCaptureType() const;
    std::shared_ptr<velmo::malvor::modelRepo::Model> getCabsimModel() const noexcept { return cabsimModel; }
    std::shared_ptr<velmo::mvc::ViewController> getCabsimStepChild() const noexcept { return cabsimStepChild; }
    int getTickCounter() const noexcept { return tickCounter; }
    bool isAlternating() const noexcept { return alternating; }
    bool isSaveViewShown() const noexcept { return saveViewShown; }
    int getCaptureNumber() const noexcept { return captureNumber; }
    std::shared_ptr<velmo::mvc::ViewController> getSaveViewChild() const noexcept { return saveViewChild; }

protected:
    /** The capture model's property; 0, false or empty when it or the model is missing. */
    int intOf (const char* property) const;
    bool boolOf (const char* property) const;
    juce::String textOf (const char* property) const;
    void setProperty (const char* property, const juce::var& value);
    /** Moves the component to the bounds, with that final alpha, over the duration after the
        delay; at once (alpha kept) without a duration. */
    void moveComponent (const juce::String& name, juce::Rectangle<int> target, float alpha, int delayMs, int durationMs);
    /** The first label white and the second grey when on, the other way round when off. */
    void setLabelColours (const char* onLabel, const char* offLabel, bool on) const;
    /** Runs the sending on the current unit's link; nothing without a unit. */
    void sendToUnit (const std::function<void (class UsbController&)>& send) const;
    void updateAlternateViews();

    std::shared_ptr<velmo::mvc::ModelNode> gridModel;
    std::shared_ptr<velmo::malvor::modelRepo::Model> cabsimModel;
    std::shared_ptr<velmo::mvc::ModelNode> captureModel;
    bool alternating = false;
    bool nameValid = false;
    bool namePrefilled = false;
    int tickCounter = 0;
    int captureNumber = 1;
    std::shared_ptr<velmo::mvc::ViewController> cabsimStepChild;
    std::shared_ptr<velmo::mvc::ViewController> secondModalChild;
    std::shared_ptr<velmo::mvc::ViewController> saveViewChild;
    std::shared_ptr<VelmoCapturePickIrViewController> pickIrChild;
    std::shared_ptr<velmo::layout::WidgetAttentionAnimation> progressTextAnimation;
    bool saveViewShown = false;

private:
    void initialise();
    void lookUpCabsimModel();
    void updateCabsimSwitchViews();
    void updateCaptureTypeViews();
    void updatePreferredInstrumentButtons();
    void layOutPreferredInstrumentButtons (bool animated);
    void updateCompareViews();
    void showCaptureInSaveView (velmo::mvc::ViewController& view);

    velmo::mvc::Controller::AsyncMethod<&VelmoCaptureWizardViewController::updateCabsimType> cabsimTypeUpdate;
    std::unique_ptr<velmo::layout::TickDriver> alternationTimer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VelmoCaptureWizardViewController)
};
} // namespace velmo::malvor::common
