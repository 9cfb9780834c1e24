#include "app/ui/iosettings/GlobalEQSettingViewController.h"

namespace velmo::malvor::common
{
GlobalEQSettingViewController::~GlobalEQSettingViewController() = default;

void GlobalEQSettingViewController::setupFromDefinition (const GlobalEQSettingViewControllerDefinition& definition)
{
    property = velmo::mvc::ModelNode::resolvePropertyPath (getAttachedModel().get(), definition.property);
    widgetType = definition.widgetType;
    settingName = definition.settingName;
    numDecimals = definition.numDecimals;
    hasSeparator = definition.hasSeparator;
    valuePostfix = definition.valuePostfix;
    tooltip = definition.tooltip;
}
} // namespace velmo::malvor::common
