#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <memory>

namespace velmo::mvc
{
/** One behaviour of a definition: VLang statements a node runs again whenever a model
    property the code refers to changes. */
class BehaviourDefinition
{
public:
    /** The element's text content when it has any, else its "code" attribute. */
    static std::shared_ptr<BehaviourDefinition> create (const juce::ValueTree& element, const juce::String& identifier);

    juce::String id;
    juce::String code;

private:
    JUCE_LEAK_DETECTOR (BehaviourDefinition)
};
} // namespace velmo::mvc
