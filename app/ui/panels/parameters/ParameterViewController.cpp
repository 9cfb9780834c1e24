/*
 * Binds one control to one parameter and keeps the shared parts of its view in step with the
 * models. The constructor resolves the value, repository and program nodes, connectToModel()
 * observes them, and viewDidAppear() draws the first full state. Later changes arrive through the
 * observers: a pedal change runs refreshControl(), a scene-mode change updateSceneModeState(), a
 * toggled state the toggledStateCallback. Concrete controls hook in through function members,
 * which are tested before each call because they may be empty, and through virtual operations that
 * do nothing or answer false here.
 */
#include "app/ui/panels/parameters/ParameterViewController.h"

#include "app/modelRepo/Model.h"
#include "app/modelRepo/Parameter.h"
#include "app/modelRepo/Repository.h"
#include "app/program/ProgramNodes.h"
#include "app/state/DirectoryStateController.h"
#include "app/state/GridStateController.h"
#include "app/state/MainStateController.h"
#include "app/ui/layout/ApplicationColours.h"
#include "app/ui/layout/ExpAssignmentMarker.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_layout/NodeComponent.h"
#include "velmo_layout/Style.h"
#include "velmo_layout/TextButton.h"
#include "velmo_layout/Tree.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"
#include "velmo_mvc/mvc/observers/ModelObserver.h"

namespace velmo::malvor::common
{
namespace
{
    using Observation = velmo::mvc::ModelObserverSpec;

    /** The models whose parameter names are shown as written. */
    bool keepsNameCase (int modelId)
    {
        switch (modelId)
        {
            case 3008:
            case 1139:
            case 1140:
            case 1141:
            case 2014:
            case 2015:
                return true;
            default:
                return false;
        }
    }

    constexpr int defaultAccent = 14;
} // namespace

ParameterViewController::ParameterViewController (ModelType type, unsigned long index, velmo::mvc::Manager& manager,
                                                  velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                                  const juce::String& viewFile)
    : BasePanelViewController (manager, parent, identifier, viewFile), parameterIndex (index)
{
    setPanelSource (type, false);
    addParameterValue (parameterIndex, true);
    boundParameterIndex = parameterIndex;

    // Either pointer can stay null: without a value entry there is no repository parameter, and
    // the methods below test for that before they read it.
    parameterValue = parameterValues.empty() ? nullptr : parameterValues.front();
    repositoryParameter = parameterValue != nullptr ? parameterValue->getRepositoryParameter() : nullptr;

    // isExpAssignable() reads repositoryParameter, so this must follow the assignment above. Where
    // expressionParameter stays null, the control registers no pedal actions, observes no pedal
    // and reports none as assigned.
    if (! programParameters.empty() && isExpAssignable())
        expressionParameter = programParameters.front();

    // A slot's parameter is looked up on the source model, that of any other kind on the panel's
    // own model.
    const auto owner = modelType != SlotModel ? model : getSourceModel();
    programParameter = owner != nullptr ? owner->getParameter ((int) parameterIndex) : nullptr;

    if (isCaptureParameter())
    {
        auto* main = mainState();
        auto* directory = main != nullptr ? main->getDirectoryStateController() : nullptr;
        // Stays null when the directory has no values for the selected capture; connectToModel()
        // then watches the repository's "defaultValue" instead.
        captureParameterValues = directory != nullptr ? directory->findLocalOrDownloadedVC (getSelectedModelCaptureKey()) : nullptr;
    }

    // Starting values only: a derived constructor runs after this one and may replace both.
    toggledStateCallback = [this] (unsigned long, bool) { updateDisabledMask(); };
    showDefaultPredicate = [] { return false; };
}

ParameterViewController::~ParameterViewController() = default;

bool ParameterViewController::isCaptureParameter() const
{
    auto* owner = repositoryParameter != nullptr ? repositoryParameter->getRepositoryModel() : nullptr;
    return owner != nullptr && owner->isCapture();
}

//==============================================================================
void ParameterViewController::registerActions()
{
    registerAction ("setParameterSceneMode", [this] (const ActionArguments& arguments)
    {
        // A pedal and scene mode exclude each other here, just as updateSceneModeState() hides the
        // mark while a pedal is assigned. The predicate is asked with 0, the position in this
        // control's own value list, whereas the menu gets parameterIndex, the position within the
        // block.
        if (hasAssignedPedal())
            return;
        if (sceneModePredicate && ! sceneModePredicate (0))
            return;
        prepareSceneModeMenu();
        if (arguments.source != nullptr)
            handleParameterSceneModeMenu (*arguments.source, parameterIndex);
    });

    if (expressionParameter != nullptr)
    {
        registerAction ("toggleExpression", [this] (const ActionArguments&)
        {
            if (! isExpAssignable())
                return;
            // A parameter without a pedal asks for pedal 1. With one assigned, the number comes
            // from the concrete control's callback, and without that callback the press does
            // nothing.
            int number = 1;
            if (hasAssignedPedal())
            {
                if (! expressionNumberCallback)
                    return;
                number = expressionNumberCallback();
            }
            applyExpressionButton (expressionButtonId, 0, number);
        });

        registerAction ("toggleExpressionType", [this] (const ActionArguments&)
        {
            if (! isExpAssignmentMode() || ! isExpAssignable())
                return;
            // Swaps the two pedals: 2 sends 1, and 1 sends 2. Any other number, such as that of an
            // unassigned parameter, sends nothing.
            const int pedal = expressionParameter->getExpression();
            if (pedal == 2)
                sendExpressionAssignment (*expressionParameter, 1);
            else if (pedal == 1)
                sendExpressionAssignment (*expressionParameter, 2);
        });
    }

    // The footswitch actions of a control assign the secondary stomp of the selected slot.
    registerAction ("selectStomp", [this] (const ActionArguments& arguments)
    {
        if (arguments.source != nullptr)
            toggleStompOfSender (*arguments.source, 1);
    });

    registerAction ("toggleMomentaryLatching", [this] (const ActionArguments&)
    {
        auto* grid = gridState();
        if (grid == nullptr)
            return;
        const auto slot = grid->getSelectedSlot();
        // The pair (-1, -1) stands for no selected slot, so there is no stomp to toggle.
        if (slot.first == -1 && slot.second == -1)
            return;
        grid->toggleStompBehaviourAtSlot (slot, 1);
    });
}

void ParameterViewController::connectToModel()
{
    if (parameterValue != nullptr)
    {
        observeParameterValue (0);
        observeModelNode (parameterValue.get(), Observation ("toggledState", Observation::didChangeLate, [this]
        {
            // Goes through the member instead of calling updateDisabledMask() directly, so a
            // callback installed later is the one that runs.
            if (toggledStateCallback)
                toggledStateCallback (0, false);
        }), 0);
    }

    if (repositoryParameter != nullptr)
    {
        // The main control's default has one of two sources: the capture's list entry at
        // parameterIndex, or the repository's "defaultValue". Whichever applies, a change calls
        // attachMainControl(), so that the widget takes up the new default.
        const bool capture = captureParameterValues != nullptr && isCaptureParameter();
        if (capture)
        {
            // The list may be shorter than the block's parameter list: index 5 needs at least six
            // items. The list is observed as well as the item, so changes reported for the list
            // itself also reattach the control.
            if (captureParameterValues->getNumItems() > (int) parameterIndex)
                if (auto item = captureParameterValues->getListItem ((int) parameterIndex))
                    observeModelNode (item.get(), Observation ("value", Observation::didChangeLate, [this] { attachMainControl(); }), 0);
            observeModelNode (captureParameterValues.get(),
                              Observation (Observation::didChangeLate, [this] (int) { attachMainControl(); }, [this] (int) { attachMainControl(); }, {}), 0);
        }
        else
            observeModelNode (repositoryParameter, Observation ("defaultValue", Observation::didChangeLate, [this] { attachMainControl(); }), 0);
    }

    if (expressionParameter != nullptr)
        observeModelNode (expressionParameter.get(), Observation ("expression", Observation::didChangeLate, [this] { refreshControl (true); }), 0);

    if (programParameter != nullptr)
        observeModelNode (programParameter.get(), Observation ("sceneMode", Observation::didChangeLate, [this] { updateSceneModeState(); }), 0);
}

void ParameterViewController::viewDidLoad()
{
    auto view = getView();
    if (auto* tree = view != nullptr ? view->getTree() : nullptr)
        tree->setAllTags ((std::int64_t) parameterIndex);
    if (showsName)
        setLabelText (nameLabelId, getDisplayName(), false);
}

void ParameterViewController::viewDidAppear()
{
    // Draws the present state once, without waiting for an observer to report a change.
    refreshControl (true);
    updateDisabledMask();
    updateSceneModeState();
    if (repositoryParameter != nullptr)
        setParameterTooltip (*repositoryParameter, parameterTooltipId);
}

// Without a predicate the parameter counts as enabled.
bool ParameterViewController::isParameterEnabled() { return sceneModePredicate ? sceneModePredicate (0) : true; }

void ParameterViewController::prepareSceneModeMenu() {}
void ParameterViewController::updateSceneModeIndicator (bool) {}
void ParameterViewController::attachMainControl() {}
bool ParameterViewController::handlesDisabledState() { return false; }

//==============================================================================
juce::String ParameterViewController::getDisplayName() const
{
    if (repositoryParameter == nullptr)
        return {};
    const auto name = repositoryParameter->get ("name").toString();
    // Without a repository model the id is 0, which keepsNameCase() does not list, so the name is
    // shown in capitals.
    const int modelId = repositoryModel != nullptr ? repositoryModel->get<int> ("id") : 0;
    return keepsNameCase (modelId) ? name : name.toUpperCase();
}

bool ParameterViewController::isExpAssignable() const { return repositoryParameter != nullptr && repositoryParameter->get<bool> ("expAssignable"); }

bool ParameterViewController::isExpAssignmentMode() const
{
    auto* grid = gridState();
    return grid != nullptr && grid->isExpAssignmentSelected();
}

bool ParameterViewController::hasAssignedPedal() const { return expressionParameter != nullptr && expressionParameter->getExpression() != noPedal; }

// Reads programParameter, which is looked up whether or not the parameter can take a pedal.
// hasAssignedPedal() reads expressionParameter, which is kept for assignable parameters only, so
// the two are not interchangeable.
int ParameterViewController::getAssignedPedal() const { return programParameter != nullptr ? programParameter->getExpression() : noPedal; }

juce::Component* ParameterViewController::viewComponent (const juce::String& id) const { return headerComponent (id); }

void ParameterViewController::setComponentVisible (const juce::String& id, bool visible) const
{
    if (auto* component = viewComponent (id))
        component->setVisible (visible);
}

void ParameterViewController::redrawValues()
{
    for (unsigned long i = 0; i < parameterValues.size(); ++i)
    {
        willRefreshParameter (i, false);
        if (parameterRefreshCallback)
            parameterRefreshCallback (i, false);
        didRefreshParameter (i, false);
    }
}

void ParameterViewController::setStyleColour (juce::Component* component, const juce::String& name, juce::Colour colour)
{
    // The cast gives null for a null component too, so callers can pass on a lookup result without
    // testing it.
    auto* node = dynamic_cast<velmo::layout::NodeComponent*> (component);
    auto* style = node != nullptr ? node->getComponentStyle() : nullptr;
    if (style == nullptr)
        return;
    style->setColour (name, colour);
    component->repaint();
}

void ParameterViewController::showInlineEditor (const juce::String& editorId, const juce::String& labelId, bool show)
{
    auto* editor = dynamic_cast<juce::TextEditor*> (viewComponent (editorId));
    if (editor != nullptr)
        editor->setVisible (show);
    setComponentVisible (labelId, ! show);
    // The editor has to be visible by now, since JUCE gives the keyboard focus only to a component
    // that is showing. The label above is switched even if the view has no such editor.
    if (show && editor != nullptr)
    {
        editor->grabKeyboardFocus();
        editor->setHighlightedRegion ({ 0, editor->getTotalNumChars() });
    }
}

void ParameterViewController::showPedalMarker (const juce::String& markerId, const juce::String& labelId)
{
    if (expressionParameter == nullptr)
        return;
    // At most one of the two is visible. With pedal 2 outside assignment mode the marker hides and
    // the label reads "X2"; in assignment mode the marker shows 2 and the label hides. Without a
    // pedal both hide, so the text written to the label does not matter.
    const int pedal = expressionParameter->getExpression();
    const bool assigning = isAssigningThis();
    auto* marker = dynamic_cast<layout::ExpAssignmentMarker*> (viewComponent (markerId));
    if (marker != nullptr)
    {
        marker->setVisible (pedal != noPedal && assigning);
        marker->setExpression (pedal);
    }
    if (auto* label = dynamic_cast<velmo::layout::TextLabel*> (viewComponent (labelId)))
    {
        label->setVisible (pedal != noPedal && ! assigning);
        label->setText (pedal == 1 ? "X1" : "X2", juce::dontSendNotification);
    }
}

void ParameterViewController::showSwitchSceneMode (const juce::String& iconId, juce::Component* widget, bool shown)
{
    setComponentVisible (iconId, shown);
    setStyleColour (widget, "normalTrackColour", layout::paletteColour (0));
    setStyleColour (widget, "normalThumbColour", shown ? layout::paletteColour (defaultAccent) : getAccentColour());
}

bool ParameterViewController::isStepOn() const
{
    if (parameterValues.empty())
        return false;
    return useDefault() ? static_cast<bool> (getParameterDefaultValue (0)) : static_cast<bool> (getParameterIntValue (0));
}

void ParameterViewController::refreshControl (bool refreshValues)
{
    // The control's own callback runs first and the values are redrawn last. That callback must
    // not call refreshControl(), which would recurse without end; updateSceneModeState() can be
    // called from it.
    if (controlRefreshCallback)
        controlRefreshCallback();
    if (isExpAssignable())
        updateExpressionButton (expressionButtonId, 0);
    updateExpressionToggle();
    if (refreshValues)
        redrawValues();
}

void ParameterViewController::updateExpressionToggle()
{
    auto* toggle = dynamic_cast<velmo::layout::TextButton*> (viewComponent (expressionToggleId));
    if (toggle == nullptr)
        return;
    toggle->setVisible (isExpAssignmentMode());
    // The tooltip offers the change between X1 and X2, which "toggleExpressionType" makes only
    // when a pedal is assigned, so without one it is cleared.
    toggle->setTooltip (hasAssignedPedal() ? juce::String (expressionToggleTooltip) : juce::String());
}

void ParameterViewController::updateSceneModeState()
{
    // The mark needs the "sceneMode" flag, no assigned pedal and the predicate's consent; a
    // missing predicate counts as consent. The indicator is called for false as well, so that the
    // mark and the widget's colour are put back when scene mode ends.
    bool shown = false;
    if (! hasAssignedPedal() && programParameter != nullptr && programParameter->get<bool> ("sceneMode"))
        shown = sceneModePredicate ? sceneModePredicate (0) : true;
    updateSceneModeIndicator (shown);
}

void ParameterViewController::updateDisabledMask()
{
    if (handlesDisabledState())
        return;
    // A missing value node counts as disabled, and enabledPredicate can only narrow the result: a
    // toggled-on parameter it refuses is masked, but a toggled-off one is never freed by it. In
    // assignment mode the mask stays hidden even over a disabled parameter.
    bool enabled = parameterValue != nullptr && parameterValue->get<bool> ("toggledState");
    if (enabledPredicate)
        enabled = enabled && enabledPredicate();
    setDisabledMaskVisible (! enabled && ! isExpAssignmentMode());
}

void ParameterViewController::setDisabledMaskVisible (bool visible) { setComponentVisible (disabledMaskId, visible); }

juce::Colour ParameterViewController::getAccentColour() const
{
    // A fixed colour wins over every rule below, even without a repository parameter.
    if (accentColourOverride.has_value())
        return *accentColourOverride;
    // Without a repository parameter, or on a block the repository does not know, the
    // control takes the default accent.
    if (repositoryParameter == nullptr)
        return layout::paletteColour (defaultAccent);
    switch (modelType)
    {
        case Mixer: return layout::paletteColour (22);
        case Splitter: return layout::paletteColour (19);
        case SlotModel:
        {
            if (repositoryModel == nullptr)
                return layout::paletteColour (defaultAccent);
            // The ids are tested before the category, so these models keep their colour whatever
            // category they belong to: 26003 returns palette colour 25 before its subcategory is
            // read.
            const int id = repositoryModel->get<int> ("id");
            if (id == 26001)
                return layout::paletteColour (18);
            if (id == 26003 || id == 26004)
                return layout::paletteColour (25);
            auto* subCategory = repositoryModel->getSubCategory();
            if (id == 3008 || (subCategory != nullptr && subCategory->getId() == 27))
                return layout::paletteColour (defaultAccent);
            // Either link of the chain from subcategory to category may be missing; both cases end
            // in the default accent.
            auto* category = subCategory != nullptr ? subCategory->getCategory() : nullptr;
            return category != nullptr ? layout::getCategoryColour (category->getIndex()) : layout::paletteColour (defaultAccent);
        }
        case InputPort:
        case OutputPort:
        case None:
            break;
    }
    return layout::paletteColour (defaultAccent);
}
} // namespace velmo::malvor::common
