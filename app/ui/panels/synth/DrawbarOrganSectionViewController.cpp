/*
 * Draws and edits one section of the organ panel from two descriptions given to the constructor: a
 * list of slider rows and one selection row. connectToModel observes the parameters and sends
 * value changes through the virtual parameterChanged, which redraws the selection row or the mask.
 * viewDidAppear makes the slider children from the rows and draws the selection row for the first
 * time. The actions share the row's prefix with its components, so one class serves several
 * sections. A section without a selection row keeps the default index, which hasSelectionRow
 * rejects.
 */
#include "app/ui/panels/synth/DrawbarOrganSectionViewController.h"

#include "app/modelRepo/Parameter.h"
#include "app/program/ProgramNodes.h"
#include "app/state/GridStateController.h"
#include "app/ui/layout/ExpAssignmentMarker.h"
#include "app/ui/panels/parameters/TwoToneSliderViewController.h"
#include "app/ui/panels/synth/DrawbarOrganGroups.h"
#include "velmo_mvc/mvc/collections/ArrayModelNode.h"
#include "velmo_mvc/mvc/observers/ModelObserver.h"

namespace velmo::malvor::common
{
namespace
{
    using Observation = velmo::mvc::ModelObserverSpec;

    juce::String capitalised (const juce::String& prefix) { return prefix.substring (0, 1).toUpperCase() + prefix.substring (1); }
} // namespace

DrawbarOrganSectionViewController::DrawbarOrganSectionViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                                      const juce::Identifier& identifier, const juce::String& viewFile,
                                                                      std::vector<SliderRow> rows, SelectionRow row)
    : MonosynthBaseViewController (manager, parent, identifier, viewFile), sliders (std::move (rows)), selection (std::move (row))
{
}

DrawbarOrganSectionViewController::DrawbarOrganSectionViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                                      const juce::Identifier& identifier, const juce::String& viewFile,
                                                                      std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition,
                                                                      std::vector<SliderRow> rows, SelectionRow row)
    : MonosynthBaseViewController (manager, parent, identifier, viewFile, std::move (definition)), sliders (std::move (rows)),
      selection (std::move (row))
{
}

DrawbarOrganSectionViewController::~DrawbarOrganSectionViewController()
{
    sliders.clear();
}

void DrawbarOrganSectionViewController::connectToModel()
{
    // The base has to run first: it adds the panel's parameter range, and the checks below compare
    // indices with the size of parameterValues.
    MonosynthBaseViewController::connectToModel();
    // The callback goes through a virtual method, so a derived section can react to more indices
    // by overriding parameterChanged.
    parameterRefreshCallback = [this] (unsigned long index, bool) { parameterChanged (index); };
    if (hasSelectionRow())
    {
        observeParameterValue (selection.index);
        // A scene-mode change redraws the buttons as well as the icon, since the style of the
        // highlights is taken from the parameter.
        observeSceneMode (selection.index, [this]
        {
            updateSelectionSceneModeIcon();
            updateSelectionButtons();
        });
        if (auto parameter = programParameterAt (selection.index))
            observeModelNode (parameter.get(), Observation ("expression", Observation::didChangeLate, [this]
            {
                updateSelectionExpressionButton();
                updateSelectionExpAssignmentMarker();
                updateSelectionButtons();
            }), 0);
    }
    for (auto index : drawbarGroupParameters)
        if (index < parameterValues.size())
            observeParameterValue (index);
    if (gridModel != nullptr && selection.prefix.isNotEmpty())
        observeModelNode (gridModel.get(), Observation ("expAssignmentSelected", Observation::didChangeLate, [this] { updateAssignmentMode(); }), 0);
}

void DrawbarOrganSectionViewController::updateAssignmentMode()
{
    auto* grid = gridState();
    const bool assigning = grid != nullptr && grid->isExpAssignmentSelected();
    showComponent (selection.prefix + "ExpressionToggle", assigning);
    showComponent (selection.prefix + "ExpressionButton", assigning);
}

void DrawbarOrganSectionViewController::parameterChanged (unsigned long index)
{
    // The selection index is tested first, so an index that is also a drawbar group would redraw
    // just the row. Other indices are ignored.
    if (index == selection.index)
        updateSelectionRow();
    else if (std::find (std::begin (drawbarGroupParameters), std::end (drawbarGroupParameters), index) != std::end (drawbarGroupParameters))
        updateDisabledMasks();
}

void DrawbarOrganSectionViewController::viewDidAppear()
{
    MonosynthBaseViewController::viewDidAppear();
    for (const auto& row : sliders)
    {
        // The child's name is the container's name plus "ViewController". sliderFor builds the
        // same name, so the two must change together. A row whose child exists is skipped, which
        // keeps a second appearance of the view from adding the slider twice.
        const juce::Identifier id (row.container + "ViewController");
        if (row.index >= parameterValues.size() || findChild (id) != nullptr)
            continue;
        auto slider = std::make_shared<TwoToneSliderViewController> (modelType, row.index, getManager(), this, id,
                                                                     TwoToneSliderViewController::defaultViewFile, sliderStyles, false, false);
        slider->setContainer (row.container);
        addAndShowChild (slider, {});
        if (row.label.isNotEmpty())
            slider->setLabelText (ParameterViewController::nameLabelId, row.label, false);
    }
    if (hasSelectionRow())
    {
        updateSelectionRow();
        updateAssignmentMode();
    }
}

void DrawbarOrganSectionViewController::updateSelectionRow()
{
    updateSelectionButtons();
    updateSelectionSceneModeIcon();
    updateSelectionExpressionButton();
    updateSelectionExpAssignmentMarker();
}

std::shared_ptr<TwoToneSliderViewController> DrawbarOrganSectionViewController::sliderFor (unsigned long index) const
{
    // The row gives the container, and the container gives the child's name. The result is null
    // for an index without a row, a child not yet made or a child of another type, so callers have
    // to test it.
    for (const auto& row : sliders)
        if (row.index == index)
            return std::dynamic_pointer_cast<TwoToneSliderViewController> (findChild (juce::Identifier (row.container + "ViewController")));
    return nullptr;
}

void DrawbarOrganSectionViewController::updateDisabledMasks()
{
    showComponent ("sectionDisabledMask", areAllDrawbarGroupsOff (parameterValues));
}

//==============================================================================
void DrawbarOrganSectionViewController::updateSelectionButtons()
{
    if (! hasSelectionRow())
        return;
    // The value picks the button by position: 1 selects buttons[1] with highlights[1] and clears
    // the others, and a stored 0.6 rounds to 1. A value without a button, such as 2 in a
    // two-button row, leaves them all unselected. The two lists must keep the same order.
    const int v = roundedValueOf (selection.index);
    const auto style = highlightStyleFor (programParameterAt (selection.index).get());
    for (int i = 0; i < selection.buttons.size(); ++i)
    {
        showComponent (selection.highlights[i], i == v);
        applyNamedStyle (*this, headerComponent (selection.highlights[i]), "view", style);
        selectButton (selection.buttons[i], i == v);
    }
}

void DrawbarOrganSectionViewController::updateSelectionSceneModeIcon()
{
    if (hasSelectionRow())
        showComponent (selection.prefix + "SceneModeIcon", showsSceneMode (selection.index));
}

void DrawbarOrganSectionViewController::updateSelectionExpressionButton()
{
    if (! hasSelectionRow())
        return;
    auto parameter = programParameterAt (selection.index);
    // The toggle state is set without a notification, so a redraw after a model change is not
    // taken for a click. A missing parameter shows as unchecked.
    if (auto* button = dynamic_cast<juce::Button*> (headerComponent (selection.prefix + "ExpressionButton")))
        button->setToggleState (parameter != nullptr && ! parameter->hasNoExpression(), juce::dontSendNotification);
}

void DrawbarOrganSectionViewController::updateSelectionExpAssignmentMarker()
{
    if (! hasSelectionRow())
        return;
    auto parameter = programParameterAt (selection.index);
    const bool assigned = parameter != nullptr && ! parameter->hasNoExpression();
    const juce::String id (selection.prefix + "ExpAssignmentMarker");
    showComponent (id, assigned);
    if (auto marker = findComponent<layout::ExpAssignmentMarker> (id); marker != nullptr && assigned)
        marker->setExpression (parameter->getExpression());
}

void DrawbarOrganSectionViewController::registerActions()
{
    MonosynthBaseViewController::registerActions();
    // Without a prefix no row actions are registered. The lambdas look up the row and its
    // parameter when they run, rather than holding on to what was there at registration.
    if (selection.prefix.isEmpty())
        return;
    const auto name = capitalised (selection.prefix);
    registerAction ("set" + name + "ParameterValue", [this] (const ActionArguments& arguments)
    {
        // The sender's tag is the value here, not a parameter index: tag 1 writes 1 and any other
        // tag writes 0.
        if (hasSelectionRow() && arguments.source != nullptr)
            writeParameterValue (selection.index, juce::var (parameterTagOf (arguments) == 1 ? 1 : 0));
    });
    registerAction ("set" + name + "ParameterSceneMode", [this] (const ActionArguments& arguments)
    {
        auto parameter = hasSelectionRow() ? programParameterAt (selection.index) : nullptr;
        if (parameter != nullptr && parameter->hasNoExpression() && arguments.source != nullptr)
            handleParameterSceneModeMenu (*arguments.source, selection.index);
    });
    registerAction ("toggle" + name + "Expression", [this] (const ActionArguments&)
    {
        auto parameter = hasSelectionRow() ? programParameterAt (selection.index) : nullptr;
        auto* grid = gridState();
        auto* repository = parameter != nullptr ? parameter->getRepositoryParameter() : nullptr;
        // Nothing is assigned unless the grid is in assignment mode and the repository's
        // description of the parameter marks it as assignable.
        if (parameter == nullptr || grid == nullptr || ! grid->isExpAssignmentSelected() || repository == nullptr
            || ! repository->get<bool> ("expAssignable"))
            return;
        // A parameter without a pedal gets pedal 1, and one that has a pedal, be it 1 or 2, loses
        // it. Choosing between 1 and 2 is left to the action below.
        sendExpressionAssignment (*parameter, parameter->hasNoExpression() ? 1 : noPedal);
        updateSelectionExpressionButton();
        updateSelectionExpAssignmentMarker();
    });
    registerAction ("toggle" + name + "ExpressionType", [this] (const ActionArguments&)
    {
        auto parameter = hasSelectionRow() ? programParameterAt (selection.index) : nullptr;
        auto* grid = gridState();
        if (parameter == nullptr || grid == nullptr || ! grid->isExpAssignmentSelected())
            return;
        // swapPedalOf leaves a parameter without a pedal alone. The check box needs no redraw,
        // since a swap between 1 and 2 does not alter whether a pedal is assigned.
        swapPedalOf (*parameter);
        updateSelectionExpAssignmentMarker();
    });
}
} // namespace velmo::malvor::common
