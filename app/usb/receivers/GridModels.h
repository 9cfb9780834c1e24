#pragma once

#include "velmo_mvc/mvc/model/ModelNode.h"

#include <memory>

namespace velmo::malvor::usb::grid
{
/** The given main model, or the application's when none was given (null before the
    services are up). */
std::shared_ptr<mvc::ModelNode> mainModelOr (mvc::ModelNode* given);

/** A sub-model, or null for a null parent. */
inline std::shared_ptr<mvc::ModelNode> subModel (const std::shared_ptr<mvc::ModelNode>& parent, const char* name)
{
    return parent != nullptr ? parent->getSubModel (name) : nullptr;
}

/** Posts through the application's notification service, when there is one. */
void post (const juce::String& name, const juce::var& payload = {});

/** The columns of a chain and the scenes of a preset. */
constexpr int numColumns = 8;
constexpr int numScenes = 8;
} // namespace velmo::malvor::usb::grid
