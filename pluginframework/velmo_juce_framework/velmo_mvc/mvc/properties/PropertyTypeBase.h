#pragma once

#include <juce_core/juce_core.h>
#include <juce_data_structures/juce_data_structures.h>

#include <functional>
#include <memory>
#include <utility>

namespace velmo::mvc
{
class PropertyDefinition;

/** A property's name and its definition; the definition is empty when the element was refused. */
using PropertyBuildResult = std::pair<juce::Identifier, std::shared_ptr<PropertyDefinition>>;

/** One property type: the var form its values take, their text form, and how a property
    element of a model definition becomes a PropertyDefinition. Stateless; one shared object
    per type lives in the PropertyFactory. */
class PropertyTypeBase
{
public:
    /** The type's own step of a build: receives the element and the new definition and
        returns whether the definition is kept. */
    using Completion = std::function<bool (const juce::ValueTree&, std::shared_ptr<PropertyDefinition>)>;

    PropertyTypeBase() = default;

    virtual juce::Identifier getTypeIdentifier() const = 0;
    virtual ~PropertyTypeBase();

    /** Stores the type's reading of the raw value's text as the definition's "default". */
    virtual void convertValue (const juce::var& rawValue, std::shared_ptr<PropertyDefinition> definition) const;

    virtual PropertyBuildResult buildFromData (juce::ValueTree element) const = 0;
    virtual void sanitiseValue (juce::var& value) const = 0;
    virtual juce::String valueToString (std::shared_ptr<const PropertyDefinition> definition, const juce::var& value) const = 0;
    virtual juce::var valueFromString (std::shared_ptr<const PropertyDefinition> definition, const juce::String& text) const = 0;

    /** The reading common to every type: attributes, name, tags, the type's completion and
        then the text conversions (which so see the typed attributes). */
    PropertyBuildResult buildDefinition (const juce::ValueTree& element, const Completion& completion) const;

protected:
    /** The build of a type with no attributes of its own: the "default" attribute read by
        convertValue, then the type's value functions set by initFunctions. */
    PropertyBuildResult buildWithDefault (const juce::ValueTree& element, void (*initFunctions) (PropertyDefinition&)) const;

private:
    JUCE_DECLARE_NON_COPYABLE (PropertyTypeBase)
    JUCE_LEAK_DETECTOR (PropertyTypeBase)
};
} // namespace velmo::mvc
