/*
 * Keeps ten drawbars and three group switches matching the block's parameters, and turns gestures
 * on them into value, scene-mode and pedal changes. Values arrive through
 * parameterRefreshCallback, a drawbar's scene mode and pedal through updateDrawbarLook, and the
 * grid's assignment setting through updateAssignmentMode; viewDidAppear runs these refreshes once
 * for the starting state. Component ids are built from the index, so the layout must name its
 * nodes by the same pattern, such as drawbar3Slider and drawbar3Label.
 */
#include "app/ui/panels/synth/DrawbarOrganDrawbarViewController.h"

#include "app/modelRepo/Parameter.h"
#include "app/program/ProgramNodes.h"
#include "app/ui/layout/DrawbarSlider.h"
#include "app/ui/panels/synth/DrawbarOrganGroups.h"

#include "velmo_mvc/mvc/collections/ArrayModelNode.h"
#include "velmo_mvc/mvc/observers/ModelObserver.h"
#include "velmo_mvc_controllers/controllers/View.h"

#include <cfenv>

namespace velmo::malvor::common
{
namespace
{
    // Maps each group parameter to its button's id. The keys must match drawbarGroupParameters,
    // and each id must contain "Button", because updateGroupButton derives the icon's id from it.
    const std::map<unsigned long, juce::String>& groupButtons()
    {
        static const std::map<unsigned long, juce::String> buttons { { 25, "subButton" }, { 26, "foundationButton" }, { 27, "brillianceButton" } };
        return buttons;
    }
} // namespace

DrawbarOrganDrawbarViewController::~DrawbarOrganDrawbarViewController() = default;

juce::String DrawbarOrganDrawbarViewController::levelText (const juce::var& value)
{
    // Going through float drops digits beyond single precision before the rounding: 62.50000001
    // becomes 62.5 and then 62 by ties to even, where the plain double would give 63. A value of
    // 63.5 gives 64.
    const double v = (double) (float) (double) value;
    // std::nearbyint rounds half to even in the default rounding mode.
    return juce::String ((long long) std::nearbyint (v)) + " %";
}

void DrawbarOrganDrawbarViewController::connectToModel()
{
    MonosynthBaseViewController::connectToModel();
    // Set before the value observers below are installed. Indexes 0 to 9 go to a drawbar and the
    // rest to updateGroupButton, which drops those without a group button, so index 12 changes
    // nothing.
    parameterRefreshCallback = [this] (unsigned long index, bool)
    {
        if (index < numDrawbars)
            updateDrawbar (index);
        else
            updateGroupButton (index);
    };
    for (unsigned long index = 0; index < numDrawbars; ++index)
        if (index < parameterValues.size())
        {
            observeParameterValue (index);
            // The look depends on the program parameter's scene mode and pedal, not on its value,
            // so these two need observers of their own; a drawbar without a program parameter gets
            // none.
            if (auto parameter = programParameterAt (index))
                for (auto* property : { "sceneMode", "expression" })
                    observeModelNode (parameter.get(), velmo::mvc::ModelObserverSpec (property, velmo::mvc::ModelObserverSpec::didChangeLate,
                                                                                      [this, index] { updateDrawbarLook (index); }), 0);
        }
    // A group switch needs both observers: its scene mode drives the mark and its value the toggle
    // state, and updateGroupButton refreshes the two together.
    for (auto index : drawbarGroupParameters)
        observeSceneMode (index, [this, index] { updateGroupButton (index); });
    for (auto index : drawbarGroupParameters)
        if (index < parameterValues.size())
            observeParameterValue (index);
    if (gridModel != nullptr)
        observeModelNode (gridModel.get(), velmo::mvc::ModelObserverSpec ("expAssignmentSelected", velmo::mvc::ModelObserverSpec::didChangeLate,
                                                                          [this] { updateAssignmentMode(); }), 0);
}

void DrawbarOrganDrawbarViewController::updateAssignmentMode()
{
    // Without a grid state the panel counts as not assigning, so the check boxes and dots are
    // hidden.
    auto* grid = gridState();
    const bool assigning = grid != nullptr && grid->isExpAssignmentSelected();
    for (unsigned long index = 0; index < numDrawbars; ++index)
    {
        const juce::String id ("drawbar" + juce::String ((int) index));
        showComponent (id + "ExpCheckbox", assigning);
        showComponent (id + "ExpDot1", assigning);
        showComponent (id + "ExpDot2", assigning);
        // Both flags follow the mode: the first lets the indicator itself take clicks, the second
        // its children. Outside assignment, clicks pass through to what lies beneath.
        if (auto* indicator = headerComponent (id + "ExpIndicator"))
            indicator->setInterceptsMouseClicks (assigning, assigning);
    }
}

void DrawbarOrganDrawbarViewController::viewDidAppear()
{
    MonosynthBaseViewController::viewDidAppear();
    for (unsigned long index = 0; index < numDrawbars; ++index)
    {
        updateDrawbar (index);
        updateDrawbarLook (index);
    }
    for (auto index : drawbarGroupParameters)
        updateGroupButton (index);
    updateAssignmentMode();
}

void DrawbarOrganDrawbarViewController::updateDrawbar (unsigned long index)
{
    // The value list can be shorter than ten or hold null entries, and a refresh can arrive before
    // the view is loaded; each case ends here.
    if (index >= numDrawbars || index >= parameterValues.size() || parameterValues[index] == nullptr || ! isViewLoaded())
        return;
    const auto value = valueOf (index);
    const juce::String id ("drawbar" + juce::String ((int) index));
    if (headerComponent (id + "Label") != nullptr)
        setLabelText (id + "Label", levelText (value), false);
    if (auto slider = findComponent<layout::DrawbarSlider> (id + "Slider"))
    {
        // Without a repository parameter both limits are 0, so the range test below fails and the
        // slider's range stays as it is.
        auto* parameter = parameterValues[index]->getRepositoryParameter();
        const double min = parameter != nullptr ? (double) (float) parameter->get<double> ("min") : 0.0;
        const double max = parameter != nullptr ? (double) (float) parameter->get<double> ("max") : 0.0;
        // A range whose end is not above its start would leave the drawbar without travel:
        // the slider keeps the range it had.
        if (max > min)
            slider->setRange (min, max, 0.0);
        // Set after the range, because a slider clamps a new value to the range it has at that
        // moment. Without notification, a model update does not come back as a user's edit.
        slider->setValue ((double) (float) (double) value, juce::dontSendNotification);
    }
}

void DrawbarOrganDrawbarViewController::updateGroupButton (unsigned long index)
{
    // The lookup also serves as the filter for indexes that are not group switches.
    const auto found = groupButtons().find (index);
    if (found == groupButtons().end() || index >= parameterValues.size())
        return;
    if (auto* button = dynamic_cast<juce::Button*> (headerComponent (found->second)))
        button->setToggleState ((bool) valueOf (index), juce::dontSendNotification);
    auto parameter = programParameterAt (index);
    // The icon's id comes from the button's: subButton gives subSceneModeIcon.
    showComponent (found->second.replace ("Button", "SceneModeIcon"), parameter != nullptr && parameter->get<bool> ("sceneMode"));
}

void DrawbarOrganDrawbarViewController::updateDrawbarLook (unsigned long index)
{
    if (index >= numDrawbars || index >= parameterValues.size() || ! isViewLoaded())
        return;
    auto parameter = programParameterAt (index);
    // The suffix picks the slider and name styles as a pair, for example
    // drawbarVerticalSliderWhite with drawbarSliderNameTextWhite; no suffix leaves the plain
    // styles.
    const auto suffix = drawbarLookSuffix (parameter.get());
    const int pedal = parameter != nullptr ? parameter->getExpression() : noPedal;
    const juce::String id ("drawbar" + juce::String ((int) index));
    // Through the view, so that the column's ground, which reads the drawbar's style name while
    // it is dragged, follows the look.
    if (auto view = getView())
    {
        view->setNodeStyleName (id + "Slider", "drawbarVerticalSlider" + suffix);
        view->setNodeStyleName (id + "Name", "drawbarSliderNameText" + suffix);
    }
    showComponent (id + "ExpIndicator", pedal != noPedal);
    // A pedal takes the icon's place: with both a pedal and scene mode set, the indicator shows
    // and the icon does not.
    showComponent (id + "SceneIcon", parameter != nullptr && parameter->get<bool> ("sceneMode") && pedal == noPedal);
    // Without a pedal the text also becomes X1, but the indicator holding the drawbar's pedal
    // state is hidden then.
    if (headerComponent (id + "ExpLabel") != nullptr)
        setLabelText (id + "ExpLabel", pedal == 2 ? "X2" : "X1", false);
    // At most one dot gets the N100 style: pedal 2 gives it to the second and N50 to the first,
    // and without a pedal both get N50.
    applyNamedStyle (*this, headerComponent (id + "ExpDot1"), "view", pedal == 1 ? "N100dot4px" : "N50dot4px");
    applyNamedStyle (*this, headerComponent (id + "ExpDot2"), "view", pedal == 2 ? "N100dot4px" : "N50dot4px");
}

void DrawbarOrganDrawbarViewController::registerActions()
{
    MonosynthBaseViewController::registerActions();
    registerAction ("resetParameterValue", [this] (const ActionArguments& arguments)
    {
        // The action's tag names the parameter; an index past the list writes nothing.
        const auto index = parameterTagOf (arguments);
        if (index < parameterValues.size())
            writeParameterValue (index, getParameterDefaultValue (index));
    });
    registerAction ("setParameterSceneMode", [this] (const ActionArguments& arguments)
    {
        const auto index = parameterTagOf (arguments);
        auto parameter = programParameterAt (index);
        // The scene-mode menu is offered only while no pedal is assigned to the parameter.
        if (arguments.source != nullptr && index < parameterValues.size() && parameter != nullptr && parameter->hasNoExpression())
            handleParameterSceneModeMenu (*arguments.source, index);
    });
    registerAction ("toggleExpression", [this] (const ActionArguments& arguments)
    {
        const auto index = parameterTagOf (arguments);
        auto parameter = programParameterAt (index);
        if (index >= parameterValues.size() || parameter == nullptr)
            return;
        // Works as an on and off switch: no pedal becomes pedal 1, while pedal 1 or 2 is removed.
        // Choosing between the pedals is left to toggleExpressionType.
        sendExpressionAssignment (*parameter, parameter->hasNoExpression() ? 1 : noPedal);
        // The box takes its state from the parameter read again after the send, not from the
        // click.
        if (auto* box = dynamic_cast<juce::Button*> (arguments.source))
            box->setToggleState (! parameter->hasNoExpression(), juce::dontSendNotification);
    });
    registerAction ("toggleExpressionType", [this] (const ActionArguments& arguments)
    {
        const auto index = parameterTagOf (arguments);
        auto parameter = programParameterAt (index);
        if (index < parameterValues.size() && parameter != nullptr)
            swapPedalOf (*parameter);
    });
}
} // namespace velmo::malvor::common
