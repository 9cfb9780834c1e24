#pragma once

#include "support/LogCapture.h"
#include "velmo_mvc/mvc/properties/PropertyDefinition.h"
#include "velmo_mvc/mvc/properties/PropertyFactory.h"

#include <gtest/gtest.h>

namespace malvor::test
{
/** A property element as the model-definition reader hands it over: attributes as text. */
inline juce::ValueTree element (const juce::Identifier& tag,
                                std::initializer_list<juce::NamedValueSet::NamedValue> attributes,
                                std::initializer_list<juce::ValueTree> children = {})
{
    return juce::ValueTree (tag, attributes, children);
}

inline velmo::mvc::PropertyBuildResult build (const juce::ValueTree& tree)
{
    return velmo::mvc::PropertyFactory::getInstance()->createPropertyDefinition (tree);
}

/** What a model node does with a new value: the type's coercion, then the validator. */
struct Applied
{
    bool accepted;
    juce::var value;
};

inline Applied applyValue (const std::shared_ptr<velmo::mvc::PropertyDefinition>& definition, juce::var value)
{
    definition->type->sanitiseValue (value);
    const bool accepted = definition->validator (value);
    return { accepted, value };
}
} // namespace malvor::test
