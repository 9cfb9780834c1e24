#pragma once

#include "app/ui/shell/BaseMalvorViewController.h"

#include <memory>

namespace velmo::mvc
{
class ArrayModelNode;
class GenericDialogViewController;
} // namespace velmo::mvc

namespace velmo::malvor::program
{
class Program;
}

namespace velmo::malvor::common
{
class GridStateController;

/** The grid section: the grid editor with the panel host under it, the browser of a selected
    port or pedal assignment beside it and, in the gig view, the gig-view panel. Around every
    change of the selection, the gig view, a block's model or the loaded preset it takes the
    panels down before the change and builds them again after it; it makes the selected block
    blink while a model is auditioned or a browser model hovers, asks the unit for the chains'
    meters while its view is loaded, and shows the out-of-resources alert and the confirmation
    that resets the looper's footswitch actions. Message thread. */
class GridViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>
{
public:
    static constexpr const char* defaultChildType = "gridViewController";
    static constexpr const char* defaultChildDefinition = "gridViewController.xml";
    static constexpr const char* panelHostName = "gridModelPanelViewController";
    static constexpr const char* blinkingAnimationName = "gridBlinkingAnimation";
    static constexpr const char* outOfResourcesText = "The splitter/mixer you are trying to add will not fit.";
    static constexpr const char* resetLooperActionsText = "Are you sure you want to reset all footswitch assignments to factory defaults ?";
    /** The blink: from half to full opacity and back, each way this long. */
    static constexpr float blinkLow = 0.5f;
    static constexpr float blinkHigh = 1.0f;
    static constexpr double blinkHalfPeriodMs = 400.0;
    /** The chains whose block meters the unit streams while the view is loaded. */
    static constexpr int numMeteredChains = 4;

    GridViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                        const juce::String& viewFile);
    GridViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                        const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~GridViewController() override;

    void registerActions() override;
    void viewDidLoad() override;
    void viewDidUnload() override;
    void viewDidAppear() override;
    void connectToModel() override;

    /** Removes the gig-view and browser panels and unloads the panel host; nothing while a
        paste runs. */
    void hidePanels();
    /** Shows the panel host, the browser the selection asks for and, in the gig view, the
        gig-view panel; nothing while a paste runs. */
    void showPanels();
    /** Observes the "id" of every block of the program: a new model rebuilds the panels. */
    void connectToPresetModels();
    void disconnectFromPresetModels();
    /** Starts the blink while a model is auditioned or a browser model hovers; ends it otherwise. */
    void updateBlinkingAnimation();
    void showOutOfResourcesAlert();
    void showResetLooperActionsDialog();
    /** One step of the blink at the value. */
    void applyBlinkValue (float value);

    bool isPasteInProgress() const noexcept { return isPasting; }
    bool isBlinking() const;
    std::shared_ptr<velmo::mvc::ViewController> getBrowserPanel() const noexcept { return browserPanel; }
    std::shared_ptr<velmo::mvc::ViewController> getGigviewPanel() const noexcept { return gigviewPanel; }
    std::shared_ptr<velmo::mvc::GenericDialogViewController> getOutOfResourcesAlert() const noexcept { return outOfResourcesAlert; }

private:
    GridStateController* gridState() const;
    velmo::mvc::ModelNode* mainModel() const;
    void observe (velmo::mvc::ModelNode* node, const juce::StringArray& names, std::uint8_t stage, std::function<void()> callback);
    void presetLoadedChanged();
    bool isHoveringDevice() const;
    /** The child of that name made from its definition, or none (one log line) when the
        program has no class for it. */
    std::shared_ptr<velmo::mvc::ViewController> createPanelChild (const juce::String& name);
    /** The direct child of that name as T, or none with one log line per blink. */
    template <typename T>
    std::shared_ptr<T> blinkChild (const char* name);

    std::shared_ptr<velmo::mvc::ArrayModelNode> gridModel;
    std::shared_ptr<program::Program> programModel;
    /** The program whose blocks' ids are observed. */
    std::weak_ptr<program::Program> observedProgram;
    std::shared_ptr<velmo::mvc::ViewController> browserPanel;
    std::shared_ptr<velmo::mvc::ViewController> gigviewPanel;
    bool isPasting = false;
    velmo::mvc::Controller::AsyncMethod<&GridViewController::hidePanels> hidePanelsAsync;
    velmo::mvc::Controller::AsyncMethod<&GridViewController::showPanels> showPanelsAsync;
    std::shared_ptr<velmo::mvc::GenericDialogViewController> outOfResourcesAlert;
    /** The children the running blink did not find, each logged once. */
    juce::StringArray missingBlinkChildren;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GridViewController)
};
} // namespace velmo::malvor::common
