#include "app/ui/panels/BasePanelViewController.h"

#include "app/state/GridStateController.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/DrawableSwitch.h"

namespace velmo::malvor::common
{
unsigned long BasePanelViewController::parameterTagOf (const ActionArguments& arguments) const
{
    // A component without a layout node reads -1, which no parameter list holds.
    const auto tag = arguments.source != nullptr ? getNodeTag (*arguments.source) : -1;
    return tag < 0 ? ~0ul : (unsigned long) tag;
}

velmo::layout::DrawableSwitch* BasePanelViewController::menuButtonOf (const ActionArguments& arguments)
{
    auto* button = dynamic_cast<velmo::layout::DrawableSwitch*> (arguments.source);
    if (button == nullptr)
        VELMO_LOG_ERROR ("CANNOT CAST COMPONENT: " << (arguments.source != nullptr ? arguments.source->getName() : juce::String()));
    return button;
}

void BasePanelViewController::registerPortPanelActions()
{
    registerAction ("showMenu", [this] (const ActionArguments& arguments)
    {
        if (auto* button = menuButtonOf (arguments))
            showMenu (*button, assignExpressionPedalMenuItem, {});
    });
    registerAction ("toggleParamEditorInGigview", [this] (const ActionArguments&) { toggleParameterEditorInGigview(); });
    registerAction ("setParameterValue",
                    [this] (const ActionArguments& arguments) { setParameterValue (parameterTagOf (arguments), arguments.value); });
    registerAction ("setParameterValueFromText", [this] (const ActionArguments& arguments)
    { setParameterValue (parameterTagOf (arguments), arguments.value.toString()); });
}
} // namespace velmo::malvor::common
