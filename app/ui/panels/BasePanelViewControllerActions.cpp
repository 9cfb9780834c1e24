/*
 * Binds action names to handlers for the panels that share this controller, each handler receiving
 * an ActionArguments with the sending component and its value. Parameter actions turn the sender's
 * node tag into an index through parameterTagOf and pass it to setParameterValue. Scene-mode
 * actions end in handleParameterSceneModeMenu once the parameter is known to have no pedal.
 */
#include "app/ui/panels/BasePanelViewController.h"

#include "app/program/ProgramNodes.h"
#include "app/state/GridStateController.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/DrawableSwitch.h"

namespace velmo::malvor::common
{
unsigned long BasePanelViewController::parameterTagOf (const ActionArguments& arguments) const
{
    // A component without a layout node reads -1, which no parameter list holds.
    const auto tag = arguments.source != nullptr ? getNodeTag (*arguments.source) : -1;
    // A negative tag becomes the largest unsigned long, so an upper-bound test such as index >=
    // count also rejects it; tag 3 stays 3.
    return tag < 0 ? ~0ul : (unsigned long) tag;
}

// Returns null and logs when the source is missing or of another type, so callers must test the
// result.
velmo::layout::DrawableSwitch* BasePanelViewController::menuButtonOf (const ActionArguments& arguments)
{
    auto* button = dynamic_cast<velmo::layout::DrawableSwitch*> (arguments.source);
    if (button == nullptr)
        VELMO_LOG_ERROR ("CANNOT CAST COMPONENT: " << (arguments.source != nullptr ? arguments.source->getName() : juce::String()));
    return button;
}

void BasePanelViewController::registerMenuActions (std::function<unsigned()> menuOptions)
{
    registerAction ("showMenu", [this, menuOptions] (const ActionArguments& arguments)
    {
        // menuOptions is called on each click, so the flags reflect the state when the menu opens.
        // It must hold a callable.
        if (auto* button = menuButtonOf (arguments))
            showMenu (*button, menuOptions(), {});
    });
    registerAction ("toggleParamEditorInGigview", [this] (const ActionArguments&) { toggleParameterEditorInGigview(); });
}

void BasePanelViewController::registerBypassActions (std::function<void()> refreshBeforeSceneModeMenu)
{
    // This test runs at registration, so the parameter must be set by then for the action to
    // exist; setBypassSceneMode below tests it at each call instead.
    if (bypassParameter != nullptr)
        registerAction ("toggleBypassExpression",
                        [this] (const ActionArguments&) { applySwitchWithComboValue ("expressionBypassButton", "expressionBypassComboBox"); });
    registerAction ("setBypassSceneMode", [this, refreshBeforeSceneModeMenu] (const ActionArguments& arguments)
    {
        if (bypassParameter == nullptr || bypassParameter->getExpression() != noPedal || arguments.source == nullptr)
            return;
        // The refresh is optional and runs before the index is read, so the menu works on
        // refreshed data.
        if (refreshBeforeSceneModeMenu)
            refreshBeforeSceneModeMenu();
        // Clamping first keeps a negative index from turning into a huge unsigned one.
        handleParameterSceneModeMenu (*arguments.source, (unsigned long) std::max (0, bypassParameter->get<int> ("index")));
    });
}

void BasePanelViewController::registerPortPanelActions()
{
    registerMenuActions ([] { return (unsigned) assignExpressionPedalMenuItem; });
    registerAction ("setParameterValue",
                    [this] (const ActionArguments& arguments) { setParameterValue (parameterTagOf (arguments), arguments.value); });
    registerAction ("setParameterValueFromText", [this] (const ActionArguments& arguments)
    { setParameterValue (parameterTagOf (arguments), arguments.value.toString()); });
}

void BasePanelViewController::registerSubPanelParameterActions (bool withSwitchesAndSceneMode)
{
    registerAction ("toggleParameterValue", [this] (const ActionArguments& arguments) { setParameterValue (parameterTagOf (arguments)); });
    registerAction ("setParameterValue",
                    [this] (const ActionArguments& arguments) { setParameterValue (parameterTagOf (arguments), arguments.value); });
    registerAction ("setParameterValueFromText", [this] (const ActionArguments& arguments)
    { setParameterValue (parameterTagOf (arguments), arguments.value.toString()); });
    // Panels that pass false get only the toggle and the two value setters.
    if (! withSwitchesAndSceneMode)
        return;
    registerAction ("setParameterValueOn", [this] (const ActionArguments& arguments) { setParameterValue (parameterTagOf (arguments), juce::var (1)); });
    registerAction ("setParameterValueOff", [this] (const ActionArguments& arguments) { setParameterValue (parameterTagOf (arguments), juce::var (0)); });
    registerAction ("setParameterSceneMode", [this] (const ActionArguments& arguments) { showSceneModeMenuOfSender (arguments); });
}

void BasePanelViewController::showSceneModeMenuOfSender (const ActionArguments& arguments)
{
    const auto index = parameterTagOf (arguments);
    auto source = getSourceModel();
    // The clamp keeps a negative count from converting to a huge bound; with 5 parameters, indices
    // 0 to 4 pass.
    if (source == nullptr || arguments.source == nullptr || index >= (unsigned long) std::max (0, source->getNumParameters()))
        return;
    if (auto parameter = source->getParameter ((int) index); parameter != nullptr && parameter->hasNoExpression())
        handleParameterSceneModeMenu (*arguments.source, index);
}
} // namespace velmo::malvor::common
