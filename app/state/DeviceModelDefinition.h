#pragma once
// A unit kind's device definition: which document describes it, and how it is loaded into
// a main model.

#include "velmo_mvc/mvc/model/ModelNode.h"

#include <optional>

namespace velmo::malvor::common
{
/** "pmESSDeviceModel.xml" or "pmDeviceModel.xml" for device type 0 (with or without ESS),
    "udraDeviceModel.xml" for type 1 whatever isEss says; none for any other type. */
std::optional<juce::String> deviceDefinitionFileFor (int deviceType, bool isEss);

/** Makes a model from the definition document and loads it into the target: its values are
    copied deep, then each item of its "dynamicModelDefinitions" list (path, name, definition)
    puts a fresh sub-model "name" made from "definition" into the dynamic node at "path" below
    the target, replacing one of that name. Items whose path leads to no dynamic node are
    skipped. False, with an ERROR line, when the document gives no model. */
bool applyDeviceModelDefinition (const juce::String& definitionFile, velmo::mvc::ModelNode& target);
/** The same with a definition model already made. */
void applyDeviceModelDefinition (const velmo::mvc::ModelNode& definition, velmo::mvc::ModelNode& target);
} // namespace velmo::malvor::common
