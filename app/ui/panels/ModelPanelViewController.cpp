/*
 * Runs the panel of the block in the selected grid slot, from choosing its parameters to keeping
 * its controls current. Construction picks the model and sets isCaptureModel and isFreezeModel,
 * which later steps branch on. Actions write parameter values or the selected section into the
 * model; the observers set in connectToModel react to such changes and update masks, parameter
 * views and buttons. viewDidAppear runs these updates once for the current state. Several of them
 * are virtual, so a dedicated panel can replace a step while this order stays.
 */
#include "app/ui/panels/ModelPanelViewController.h"

#include "app/modelRepo/Model.h"
#include "app/modelRepo/Parameter.h"
#include "app/modelRepo/Repository.h"
#include "app/program/ProgramNodes.h"
#include "app/state/GridStateController.h"
#include "app/state/MainStateController.h"
#include "velmo_layout/DrawableSwitch.h"
#include "velmo_layout/Tree.h"
#include "velmo_mvc/mvc/collections/ArrayModelNode.h"
#include "velmo_mvc/mvc/observers/ModelObserver.h"
#include "velmo_mvc/mvc/notifications/NotificationObserver.h"

namespace velmo::malvor::common
{
namespace
{
    using Observation = velmo::mvc::ModelObserverSpec;

    constexpr int captureSubCategory = 14;
    constexpr int neverShownKind = 15;
    constexpr unsigned freezeMenu = 475;
    constexpr unsigned captureMenu = 127;
    constexpr unsigned blockMenu = 507;
    const char* const expressionBypassButtonId = "expressionBypassButton";
    const char* const expressionBypassComboBoxId = "expressionBypassComboBox";
} // namespace

ModelPanelViewController::ModelPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                    const juce::Identifier& identifier, const juce::String& viewFile)
    : BasePanelViewController (manager, parent, identifier, viewFile)
{
    connectToSelectedModel();
}

ModelPanelViewController::ModelPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                    const juce::Identifier& identifier, const juce::String& viewFile,
                                                    std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : BasePanelViewController (manager, parent, identifier, viewFile, std::move (definition))
{
    connectToSelectedModel();
}

ModelPanelViewController::~ModelPanelViewController() = default;

// setPanelSource comes first because the rest reads repositoryModel. The last two parameters stay
// out of the range: a model with 8 parameters adds the range from 0 to 6, which is parameters 0 to
// 5, and one with 2 or fewer adds none. Without a model both flags end up false.
void ModelPanelViewController::connectToSelectedModel()
{
    setPanelSource (SlotModel, true);
    const int count = repositoryModel != nullptr ? repositoryModel->getNumParameters() : 0;
    if (count > 2)
        addParameterRange ({ 0ul, (unsigned long) (count - 2) }, true);
    connectToBypassParameter();

    auto* subCategory = repositoryModel != nullptr ? repositoryModel->getSubCategory() : nullptr;
    isCaptureModel = subCategory != nullptr && subCategory->getId() == captureSubCategory;
    isFreezeModel = repositoryModel != nullptr && repositoryModel->get<int> ("id") == freezeModelId;
}

unsigned ModelPanelViewController::getMenuOptions() const { return getMenuOptionsFor (repositoryModel); }

// A null model counts as id 0 and gets blockMenu. Captures are told by their two ids here, while
// isCaptureModel goes by the subcategory, so the two tests have to be kept in step when a capture
// model is added.
unsigned ModelPanelViewController::getMenuOptionsFor (const modelRepo::Model* model)
{
    const int id = model != nullptr ? model->get<int> ("id") : 0;
    if (id == freezeModelId)
        return freezeMenu;
    return id == 14000 || id == 14001 ? captureMenu : blockMenu;
}

//==============================================================================
void ModelPanelViewController::registerActions()
{
    BasePanelViewController::registerActions();

    registerMenuActions ([this] { return getMenuOptions(); });
    registerAction ("setModelBypass", [this] (const ActionArguments&) { toggleBypass(); });
    registerAction ("toggleParameterValue", [this] (const ActionArguments& arguments) { setParameterValue (parameterTagOf (arguments)); });

    // Makes a handler that writes one fixed value to the parameter named by the action's tag.
    // Two-way and three-way controls share the numbers: Off and Min write 0, On and Mid write 1,
    // Max writes 2. The value is captured by copy because the handler outlives this call.
    const auto writes = [this] (juce::var value)
    { return [this, value] (const ActionArguments& arguments) { setParameterValue (parameterTagOf (arguments), value); }; };
    registerActionForNames ({ "setParameterValueOn", "setParameterValueMid" }, writes (1));
    registerActionForNames ({ "setParameterValueOff", "setParameterValueMin" }, writes (0));
    registerAction ("setParameterValueMax", writes (2));
    registerActionForNames ({ "chooseParameterValue", "setParameterValue" },
                            [this] (const ActionArguments& arguments) { setParameterValue (parameterTagOf (arguments), arguments.value); });
    // toString() makes sure that setParameterValue receives text, even if the action carries a
    // number.
    registerAction ("setParameterValueFromText",
                    [this] (const ActionArguments& arguments) { setParameterValue (parameterTagOf (arguments), arguments.value.toString()); });

    registerBypassActions ([this] { updateDisabledMask(); });

    // The action just stores the section in the slot's model; the observer in connectToModel,
    // added under the same page condition, rebuilds the views. An action without a source gives
    // tag -1 and is ignored.
    if (getNumberOfPages() > 1)
        registerAction ("selectPanelSection", [this] (const ActionArguments& arguments)
        {
            const auto tag = arguments.source != nullptr ? getNodeTag (*arguments.source) : -1;
            if (gridSlotModel != nullptr && tag >= 0)
                gridSlotModel->set ("selectedPanelSection", (int) tag);
        });
}

void ModelPanelViewController::connectToModel()
{
    BasePanelViewController::connectToModel();

    if (gridModel != nullptr)
        observeModelNode (gridModel.get(), Observation ("parameterEditorVisibleSetting", Observation::didChangeLate, [this]
        {
            updateParameterEditorButton();
            onParameterEditorVisibilityChanged();
        }), 0);

    // The looper mask compares the block's stomp index with the grid's looperStompIndex, so a
    // change on either side has to update it.
    if (isFreezeModel)
    {
        if (gridModel != nullptr)
            observeModelNode (gridModel.get(), Observation ("looperStompIndex", Observation::didChangeLate, [this] { updateLooperStompMask(); }), 0);
        addNotificationObserver (velmo::mvc::NotificationObserver (this)
                                     .forNotification ("didChangeStompModesNotification")
                                     .setCallback ([this] (const velmo::mvc::NotificationManager&, const juce::var&) { updateLooperStompMask(); }));
    }

    observeBypassStates ([this] { updateDisabledMask(); });

    if (gridSlotModel != nullptr && getNumberOfPages() > 1)
        observeModelNode (gridSlotModel.get(), Observation ("selectedPanelSection", Observation::didChangeLate, [this] { rebuildParameterViews(); }), 0);

    if (model != nullptr)
    {
        observeModelNode (model.get(), Observation ("notify_flag", Observation::didChangeLate, [this] { updateModelUpdateMarker(); }), 0);
        if (isCaptureModel)
            observeModelNode (model.get(), Observation ("captureType", Observation::didChangeLate, [this]
            {
                updateMissingCaptureView();
                updateBypassExpressionControls();
            }), 0);
    }

    // Null entries are skipped but keep their index, so i still names the right parameter in the
    // callbacks. On a capture block a change of the capture parameter stops after updating the
    // missing-capture view and does not reach parameterValueChangedCallback. The callback is
    // tested when a change arrives, so a subclass may set it after connecting.
    for (unsigned long i = 0; i < parameterValues.size(); ++i)
        if (auto value = parameterValues[i])
            observeModelNode (value.get(), Observation ("value", Observation::didChangeLate, [this, i]
            {
                if (isCaptureModel && i == captureSelectionParameter)
                {
                    updateMissingCaptureView();
                    return;
                }
                updateToggledStates (i);
                if (parameterValueChangedCallback)
                    parameterValueChangedCallback (i);
            }), 0);

    if (auto* main = mainModel())
        observeModelNode (main, Observation ("gigviewSelected", Observation::didChangeLate, [this]
        {
            if (gigviewSelectedCallback)
                gigviewSelectedCallback();
        }), 0);
}

void ModelPanelViewController::disconnectFromModel()
{
    removeAllNotificationObservers();
    BasePanelViewController::disconnectFromModel();
}

void ModelPanelViewController::viewDidLoad()
{
    BasePanelViewController::viewDidLoad();
    placeCategoryAndModelNameView();
    setupBypassExpressionTypeComboBox (expressionBypassComboBoxId);
}

// Repeats the updates that the observers trigger, so the panel is right before the first change
// arrives. updateLooperStompMask has to follow rebuildParameterViews, because it looks for its
// mask inside a parameter view created there. A single-page panel is also built here, although it
// has no section observer.
void ModelPanelViewController::viewDidAppear()
{
    BasePanelViewController::viewDidAppear();
    placeCategoryAndModelNameView();
    layoutBypassAndSectionControls (0);
    updateMenuButton();
    updateMissingCaptureView();
    updateModelUpdateMarker();
    updateDisabledMask();
    updateBypassSceneModeIcons();
    if (getNumberOfPages() != 0)
        rebuildParameterViews();
    setupPanelChrome (expressionBypassButtonId, expressionBypassComboBoxId);
    updateBypassExpressionState (expressionBypassButtonId, expressionBypassComboBoxId);
    updateLooperStompMask();
    updateParameterEditorButton();
}

void ModelPanelViewController::viewDidLayout()
{
    BasePanelViewController::viewDidLayout();
    updateHeaderPosition();
    // The header is laid out in the mode it stands in (the header offset is a position, not a mode).
    layoutBypassAndSectionControls (sectionLayoutMode);
}

//==============================================================================
void ModelPanelViewController::updateDisabledMask()
{
    const bool bypassed = updateBypassExpressionControls();
    bool assigning = false;
    if (bypassed)
        if (auto* grid = gridState())
            assigning = grid->isExpAssignmentSelected();
    if (auto* mask = headerComponent (disabledMaskId))
        mask->setVisible (bypassed && ! assigning);
}

// With stompIndex 3 the mask shows when looperStompIndex is 3 and hides when it is 4. If the slot
// has no stomp entry, or the masked view does not exist at the moment, the mask is left as it is.
void ModelPanelViewController::updateLooperStompMask()
{
    auto* grid = gridState();
    if (! isFreezeModel || grid == nullptr)
        return;
    auto entry = grid->findStompMode (grid->getSelectedSlot(), 0);
    if (entry == nullptr)
        return;
    const int stompIndex = entry->get<int> ("stompIndex");
    const int looperIndex = gridModel != nullptr ? gridModel->get<int> ("looperStompIndex") : 0;

    auto control = findChild (getParameterViewControllerId (looperMaskedView));
    auto view = control != nullptr ? control->getView() : nullptr;
    auto* tree = view != nullptr ? view->getTree() : nullptr;
    if (tree != nullptr && tree->hasComponent (disabledMaskId))
        if (auto mask = tree->findComponent (disabledMaskId))
            mask->setVisible (stompIndex == looperIndex);
}

// The old views go first and each place on the page is hidden, so places left over on a short last
// page stay empty. With 6 places, section 1 and 10 parameters, start is 6 and end is 10, so
// parameters 6 to 9 take places 0 to 3. p also advances past a parameter that is not shown, which
// leaves a gap instead of moving the others up.
void ModelPanelViewController::rebuildParameterViews()
{
    removeParameterViewControllers();
    const auto perPage = getParametersPerPage();
    for (unsigned long n = 0; n < perPage; ++n)
        setParameterComponentVisible (n, false);
    updateSectionButtons();

    const auto start = selectedSection * perPage;
    const auto end = std::min<unsigned long> (start + perPage, (unsigned long) displayParameters.size());
    for (unsigned long p = 0; start + p < end; ++p)
    {
        const auto& value = displayParameters[start + p];
        auto* parameter = value != nullptr ? value->getRepositoryParameter() : nullptr;
        if (parameter != nullptr && parameter->get<int> ("type") != neverShownKind)
            createParameterViewController (p, *parameter);
    }
}

void ModelPanelViewController::onParameterEditorVisibilityChanged() {}
} // namespace velmo::malvor::common
