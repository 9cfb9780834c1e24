#pragma once

#include "velmo_mvc/mvc/properties/EnumBase.h"
#include "velmo_vlang/core/IdentifierHash.h"
#include "velmo_mvc/mvc/properties/PropertyTypeBase.h"
#include "velmo_mvc/mvc/properties/PropertyValidator.h"

#include <optional>
#include <unordered_set>
#include <vector>

namespace velmo::mvc
{
class TextConversionBase;

/** One entry of an enumeration: its value (in the value type's form), the declared constant it
    came from (the empty constant for entries read from a document), its display text and its
    further properties. */
struct EnumValueInfo
{
    juce::var value;
    EnumBase constant;
    juce::String displayText;
    juce::NamedValueSet properties;
};

/** One property of a model: its type, attributes, tags, value functions and text conversions.
    Built once (from a property element or in code), then shared read-only by every node. */
class PropertyDefinition : public std::enable_shared_from_this<PropertyDefinition>
{
public:
    PropertyDefinition() = default;

    std::shared_ptr<const PropertyTypeBase> type;
    juce::NamedValueSet attributes;
    std::unordered_set<juce::Identifier, velmo::vlang::IdentifierHash> tags;

    /** Runs on every new value after the type's sanitiseValue; may rewrite it; false drops it. */
    PropertyValidator validator;
    /** Makes a fresh default on every call (model-typed properties); empty otherwise. */
    std::function<juce::var()> defaultValueFunction;
    std::function<double (const juce::var&)> toNormalised;
    std::function<juce::var (double)> fromNormalised;

    std::shared_ptr<TextConversionBase> textConversion;
    std::shared_ptr<TextConversionBase> fullPrecisionTextConversion;

    /** The element carried a "tags" attribute, even an empty one. */
    bool hasOwnTags = false;

    bool hasAttribute (const juce::Identifier& name) const;
    juce::var getAttribute (const juce::Identifier& name) const;
    juce::var getDefaultValue() const;
    /** True for the empty identifier and for every tag the definition carries. */
    bool hasTag (const juce::Identifier& tag) const;

private:
    JUCE_DECLARE_NON_COPYABLE (PropertyDefinition)
    JUCE_LEAK_DETECTOR (PropertyDefinition)
};

/** The entries of a definition's "enumValues", in order; empty when there are none. */
std::vector<EnumValueInfo> getEnumValues (std::shared_ptr<const PropertyDefinition> definition);
/** The first entry whose value equals the value. */
std::optional<EnumValueInfo> findEnumValue (std::shared_ptr<const PropertyDefinition> definition, const juce::var& value);
/** The position of the first entry whose value equals the value, or -1. */
int indexOfEnumValue (std::shared_ptr<const PropertyDefinition> definition, const juce::var& value);

namespace PropertyAttributes
{
    inline const juce::Identifier id { "id" };
    inline const juce::Identifier defaultValue { "default" };
    inline const juce::Identifier tags { "tags" };
    inline const juce::Identifier min { "min" };
    inline const juce::Identifier max { "max" };
    inline const juce::Identifier step { "step" };
    inline const juce::Identifier skew { "skew" };
    inline const juce::Identifier type { "type" };
    inline const juce::Identifier enumValues { "enumValues" };
    inline const juce::Identifier enumValue { "enumValue" };
    inline const juce::Identifier name { "name" };
    inline const juce::Identifier value { "value" };
    inline const juce::Identifier ui { "ui" };
    inline const juce::Identifier textCurvePoints { "textCurvePoints" };
    inline const juce::Identifier curvePoint { "curvePoint" };
    inline const juce::Identifier textConversion { "textConversion" };
    inline const juce::Identifier final { "final" };
    inline const juce::Identifier lockedToProperty { "lockedToProperty" };
    inline const juce::Identifier alwaysFire { "alwaysFire" };
} // namespace PropertyAttributes
} // namespace velmo::mvc
