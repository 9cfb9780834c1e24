#pragma once

#include "app/state/MainStateController.h"
#include "velmo_mvc_controllers/controllers/ViewController.h"

namespace velmo::malvor::common
{
/** The application's main model as the dialogs see it at construction: the connected unit's
    main model, else the manager's root model; null when neither exists. */
inline std::shared_ptr<velmo::mvc::ModelNode> dialogMainModel (const velmo::mvc::ViewController& controller)
{
    if (auto* main = getMainStateController(); main != nullptr && main->getMainModel() != nullptr)
        return main->getMainModel()->shared_from_this();
    return controller.getRootModel();
}

/** A property of a node as the dialogs read it: void when the node or the property is missing. */
inline juce::var readModelProperty (const velmo::mvc::ModelNode* node, const char* property)
{
    return node != nullptr && node->hasProperty (property) ? node->get (property) : juce::var();
}
/** False when missing. */
inline bool readModelBool (const velmo::mvc::ModelNode* node, const char* property)
{
    const auto value = readModelProperty (node, property);
    return ! value.isVoid() && static_cast<bool> (value);
}
/** 0 when missing. */
inline int readModelInt (const velmo::mvc::ModelNode* node, const char* property)
{
    const auto value = readModelProperty (node, property);
    return value.isVoid() ? 0 : static_cast<int> (value);
}
/** 0.0 when missing. */
inline double readModelDouble (const velmo::mvc::ModelNode* node, const char* property)
{
    const auto value = readModelProperty (node, property);
    return value.isVoid() ? 0.0 : static_cast<double> (value);
}
} // namespace velmo::malvor::common
