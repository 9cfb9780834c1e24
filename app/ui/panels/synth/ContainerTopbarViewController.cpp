/*
 * Wires a synth panel's top strip to the model and refreshes its parts when the model changes.
 * connectToModel attaches late-change observers to those nodes that exist, and each observer
 * refreshes just the controls its property affects; viewDidAppear runs the same refreshes once, so
 * that the strip starts out right, and viewDidLayout repeats the placement. User input travels the
 * other way: registerActions turns clicks into a bypass toggle or a model write, and the section
 * buttons follow through their observer, not from the click handler.
 */
#include "app/ui/panels/synth/ContainerTopbarViewController.h"

#include "app/modelRepo/Model.h"
#include "app/program/ProgramNodes.h"
#include "app/ui/panels/CategoryAndModelNameViewController.h"
#include "app/ui/panels/ModelPanelViewController.h"
#include "velmo_mvc/mvc/collections/ArrayModelNode.h"
#include "velmo_mvc/mvc/observers/ModelObserver.h"

namespace velmo::malvor::common
{
namespace
{
    using Observation = velmo::mvc::ModelObserverSpec;

    const char* const expressionBypassButtonId = "expressionBypassButton";
    const char* const expressionBypassComboBoxId = "expressionBypassComboBox";
} // namespace

ContainerTopbarViewController::~ContainerTopbarViewController() = default;

// False here, while viewDidAppear loads the category and name child and calls
// placeCategoryAndModelNameView itself; a change to one has to consider the other.
bool ContainerTopbarViewController::placesCategoryAndModelName() { return false; }

unsigned ContainerTopbarViewController::getMenuOptions() const { return ModelPanelViewController::getMenuOptionsFor (repositoryModel); }

// Shared by the observers of the column's mute and the scene's bypass, so that either one
// refreshes the same controls.
void ContainerTopbarViewController::bypassStateChanged()
{
    updateBypassExpressionControls();
    updateBypassSceneModeIcons();
}

void ContainerTopbarViewController::connectToModel()
{
    BasePanelViewController::connectToModel();
    setPanelSource (SlotModel, true);
    // Runs before the null checks below, which decide from bypassParameter whether the pedal and
    // scene-mode observers are installed.
    connectToBypassParameter();

    if (columnBypass != nullptr)
        observeModelNode (columnBypass.get(), Observation ("mute", Observation::didChangeLate, [this] { bypassStateChanged(); }), 0);
    if (sceneBypass != nullptr)
        observeModelNode (sceneBypass.get(), Observation ("bypass", Observation::didChangeLate, [this] { bypassStateChanged(); }), 0);
    if (bypassParameter != nullptr)
    {
        observeModelNode (bypassParameter.get(), Observation ("expression", Observation::didChangeLate, [this]
        {
            // The same pair in the same order as in viewDidAppear: the chrome first, then the
            // expression state.
            setupPanelChrome (expressionBypassButtonId, expressionBypassComboBoxId);
            updateBypassExpressionState (expressionBypassButtonId, expressionBypassComboBoxId);
            // The scene-mode marks show only without a pedal: a pedal assigned or removed
            // while the scene mode stays as it was changes them too.
            updateBypassSceneModeIcons();
        }), 0);
        observeModelNode (bypassParameter.get(), Observation ("sceneMode", Observation::didChangeLate, [this] { updateBypassSceneModeIcons(); }), 0);
    }
    // registerActions tests the same page count, so a panel with one page gets neither the action
    // nor its observer.
    if (gridSlotModel != nullptr && getNumberOfPages() > 1)
        observeModelNode (gridSlotModel.get(), Observation ("selectedPanelSection", Observation::didChangeLate, [this] { updateSectionButtons(); }), 0);
    if (gridModel != nullptr)
        observeModelNode (gridModel.get(), Observation ("parameterEditorVisibleSetting", Observation::didChangeLate,
                                                        [this] { updateParameterEditorButton(); }), 0);
}

void ContainerTopbarViewController::registerActions()
{
    BasePanelViewController::registerActions();
    // The options are handed over as a function, so they are worked out from repositoryModel
    // whenever it is called and not fixed at registration.
    registerMenuActions ([this] { return getMenuOptions(); });
    registerAction ("setModelBypass", [this] (const ActionArguments&) { toggleBypass(); });
    registerBypassActions ({});
    if (getNumberOfPages() > 1)
        registerAction ("selectPanelSection", [this] (const ActionArguments& arguments)
        {
            // A missing source gives -1 and is ignored, while tag 0 is a valid choice. Tag 1
            // stores selectedPanelSection = 1, and the observer from connectToModel then updates
            // the buttons.
            const auto tag = arguments.source != nullptr ? getNodeTag (*arguments.source) : -1;
            if (gridSlotModel != nullptr && tag >= 0)
                gridSlotModel->set ("selectedPanelSection", (int) tag);
        });
}

void ContainerTopbarViewController::viewDidAppear()
{
    BasePanelViewController::viewDidAppear();
    // The panels load their bar lazily, which attaches none of its children: the block's
    // category and name are the bar's own to show, before the title is written into them.
    if (auto name = findChild (juce::Identifier (CategoryAndModelNameViewController::defaultChildType)))
        loadAndAttachChild (name, {}, false);
    placeCategoryAndModelNameView();
    layoutBypassAndSectionControls (0);
    updateMenuButton();
    updateMissingCaptureView();
    updateModelUpdateMarker();
    updateBypassExpressionControls();
    updateBypassSceneModeIcons();
    updateSectionButtons();
    setupPanelChrome (expressionBypassButtonId, expressionBypassComboBoxId);
    updateBypassExpressionState (expressionBypassButtonId, expressionBypassComboBoxId);
    updateParameterEditorButton();
}

void ContainerTopbarViewController::viewDidLayout()
{
    BasePanelViewController::viewDidLayout();
    layoutBypassAndSectionControls (sectionLayoutMode);
    updateHeaderPosition();
}
} // namespace velmo::malvor::common
