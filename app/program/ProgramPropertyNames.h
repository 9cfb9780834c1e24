#pragma once
// Names of the program nodes' properties that the reader, the writer and the node operations
// use on every parameter and value. Built once: a name made from a literal at each access
// costs an allocation, which a preset of thousands of values pays thousands of times.

#include <juce_core/juce_core.h>

namespace velmo::malvor::program::names
{
inline const juce::String type { "type" };
inline const juce::String value { "value" };
inline const juce::String ledValue { "ledValue" };
inline const juce::String toggledState { "toggledState" };
inline const juce::String index { "index" };
inline const juce::String id { "id" };
inline const juce::String column { "column" };
inline const juce::String expression { "expression" };
inline const juce::String expressionMin { "expressionMin" };
inline const juce::String expressionMax { "expressionMax" };
inline const juce::String sceneMode { "sceneMode" };
inline const juce::String parameterIndex { "parameterIndex" };
inline const juce::String bypass { "bypass" };
inline const juce::String defaultValue { "defaultValue" };
inline const juce::String notifyFlag { "notify_flag" };
} // namespace velmo::malvor::program::names
