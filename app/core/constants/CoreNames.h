#pragma once
// Small shared groups: focus-traversal names, the attribute and tag names of
// model definitions, and the browser and settings texts.

#include <juce_core/juce_core.h>

#include <unordered_map>

namespace velmo::malvor
{
/** A node's "focusTraversal" attribute value to its traversal number. */
inline const std::unordered_map<juce::String, int> focusTraversalNames {
    { "sibling", 1 },
    { "parent", 2 },
    { "parentNext", 3 },
    { "explicit", 4 },
};

/** Attributes and child elements of property definitions, and the tag names a
    definition lists in its comma-separated "tags" attribute. */
namespace modelDefinition
{
inline const juce::Identifier id { "id" };
inline const juce::Identifier default_ { "default" };
inline const juce::Identifier tags { "tags" };
inline const juce::Identifier final_ { "final" };
inline const juce::Identifier label { "label" };
inline const juce::Identifier min { "min" };
inline const juce::Identifier max { "max" };
inline const juce::Identifier step { "step" };
inline const juce::Identifier skew { "skew" };
inline const juce::Identifier type { "type" };
inline const juce::Identifier enumValues { "enumValues" };
inline const juce::Identifier enumValue { "enumValue" };
inline const juce::Identifier textConversion { "textConversion" };
inline const juce::Identifier textCurvePoints { "textCurvePoints" };
inline const juce::Identifier curvePoint { "curvePoint" };
inline const juce::Identifier textCurveInterpolationType { "textCurveInterpolationType" };
inline const juce::Identifier lockedToProperty { "lockedToProperty" };
inline const juce::Identifier preset { "preset" };
inline const juce::Identifier session { "session" };
inline const juce::Identifier settings { "settings" };
inline const juce::Identifier alwaysFire { "alwaysFire" };
inline const juce::Identifier undoRedoDisabled { "undoRedoDisabled" };
inline const juce::Identifier linearInterpolation { "linearInterpolation" };
inline const juce::Identifier tagId { "id" }; // the tag of the same text

/** Every name above, in creation order. */
inline const juce::Array<juce::Identifier> all {
    id, default_, tags, final_, label, min, max, step, skew, type, enumValues, enumValue,
    textConversion, textCurvePoints, curvePoint, textCurveInterpolationType, lockedToProperty,
    preset, session, settings, alwaysFire, undoRedoDisabled, linearInterpolation, tagId,
};
} // namespace modelDefinition

/** What a model cell of the model browser shows when its block cannot be added. */
inline const juce::String notEnoughCpuText { "Not enough CPU capacity, remove some blocks from The Grid first" };
/** The same for the looper block (model id 27000), of which a preset holds one. */
inline const juce::String onlyOneLooperText { "Only one 'Didovi D' block can be used per Preset" };
/** A button of the device settings' backups page. */
inline const juce::String revealInFinderText { "Reveal in Finder" };
} // namespace velmo::malvor
