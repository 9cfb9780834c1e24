#pragma once

#include "ProductionAutomation.pb.h"

#include <juce_core/juce_core.h>

#include <memory>

namespace velmo::mvc
{
class ModelNode;
}

/** The sub-messages both capture senders write: the comparison's cabinet or IR model and a
    stored preset's id. Each is built whole, for its parent to take over. */
namespace velmo::malvor::common::captureParts
{
/** A model holding one parameter with one number value. */
std::unique_ptr<Model> modelWithParameter (std::uint32_t index, float value);
/** A model holding one parameter with one text value (UTF-8). */
std::unique_ptr<Model> modelWithParameter (std::uint32_t index, const juce::String& value);
/** A model holding only its id. */
std::unique_ptr<Model> modelWithHash (std::uint32_t hash);
/** The preset's "hash", "isFactory" and "value", each present, with 0, false and the empty
    text for a property the node lacks (or for no node). */
std::unique_ptr<malvor_protobuf_v2::ModelPresetID> presetIdOf (const std::shared_ptr<mvc::ModelNode>& preset);
} // namespace velmo::malvor::common::captureParts
