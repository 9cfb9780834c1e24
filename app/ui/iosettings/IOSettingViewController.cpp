#include "app/ui/iosettings/IOSettingViewController.h"

namespace velmo::malvor::common
{
IOSettingViewController::~IOSettingViewController() = default;

void IOSettingViewController::setupFromDefinition (const IOSettingViewControllerDefinition& definition)
{
    auto* model = getAttachedModel().get();
    property = velmo::mvc::ModelNode::resolvePropertyPath (model, definition.property);
    widgetType = definition.widgetType;
    settingName = definition.settingName;
    hasSeparator = definition.hasSeparator;
    leftSeparator = definition.leftSeparator;
    valueReadonly = definition.valueReadonly;
    valuePostfix = definition.valuePostfix;
    invertMeterRange = definition.invertMeterRange;
    // Without texts of their own the switch's texts come from its values, with its page.
    if (definition.switchTextOn.isNotEmpty())
        valueTextOn = definition.switchTextOn;
    if (definition.switchTextOff.isNotEmpty())
        valueTextOff = definition.switchTextOff;
    tooltip = definition.tooltip;
    enabledProperty = velmo::mvc::ModelNode::resolvePropertyPath (model, definition.enabledProperty);
    enabledPropertyValues = definition.enabledPropertyValues;
    interactionDisabled = definition.interactionDisabled;
    knobOffAtMin = definition.knobOffAtMin;
}
} // namespace velmo::malvor::common
