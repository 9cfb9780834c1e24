#pragma once

#include "app/core/constants/PropertyNames.h"
#include "app/state/MainStateController.h"
#include "velmo_mvc/mvc/collections/ArrayModelNode.h"
#include "velmo_mvc/mvc/model/ModelNode.h"

#include <memory>

namespace velmo::malvor::common
{
/** The current unit's "deviceSettings" node, as the settings pages take it when they are
    made; null without a unit or such a node. */
inline std::shared_ptr<velmo::mvc::ModelNode> currentDeviceSettings()
{
    return getCurrentMainModelNode (properties::deviceSettings::deviceSettings.toRawUTF8());
}

/** The global EQ array of the current unit's settings; null without one (or when it is not
    an array). */
inline std::shared_ptr<velmo::mvc::ArrayModelNode> currentGlobalEQ()
{
    const auto settings = currentDeviceSettings();
    return settings != nullptr ? settings->getSubModel<velmo::mvc::ArrayModelNode> ("globalEQ") : nullptr;
}
} // namespace velmo::malvor::common
