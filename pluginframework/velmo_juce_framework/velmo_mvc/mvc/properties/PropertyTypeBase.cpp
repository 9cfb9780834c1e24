#include "velmo_mvc/mvc/properties/PropertyTypeBase.h"

#include "velmo_mvc/mvc/properties/MakeIdentifier.h"
#include "velmo_mvc/mvc/properties/PropertyDefinition.h"
#include "velmo_mvc/mvc/properties/PropertyFactory.h"
#include "velmo_mvc/mvc/textconversion/TextConversionFactory.h"

namespace velmo::mvc
{
PropertyTypeBase::~PropertyTypeBase() = default;

void PropertyTypeBase::convertValue (const juce::var& rawValue, std::shared_ptr<PropertyDefinition> definition) const
{
    definition->attributes.set (PropertyAttributes::defaultValue, valueFromString (definition, rawValue.toString()));
}

PropertyBuildResult PropertyTypeBase::buildDefinition (const juce::ValueTree& element, const Completion& completion) const
{
    auto definition = std::make_shared<PropertyDefinition>();

    if (auto* factory = PropertyFactory::getInstance())
        definition->type = factory->getPropertyType (getTypeIdentifier());

    for (int i = 0; i < element.getNumProperties(); ++i)
    {
        const auto name = element.getPropertyName (i);
        definition->attributes.set (name, element[name]);
    }

    const auto name = element.hasProperty (PropertyAttributes::id) ? element[PropertyAttributes::id].toString()
                                                                   : juce::String ("unnamed_property");
    definition->attributes.set (PropertyAttributes::id, name);

    definition->hasOwnTags = element.hasProperty (PropertyAttributes::tags);
    definition->tags.max_load_factor (1.0f);
    if (definition->hasOwnTags)
    {
        juce::StringArray pieces;
        pieces.addTokens (element[PropertyAttributes::tags].toString(), ",", {});
        for (auto& piece : pieces)
            if (auto tag = piece.trim(); tag.isNotEmpty())
                definition->tags.insert (juce::Identifier (tag));
    }

    const bool accepted = completion == nullptr || completion (element, definition);

    if (auto* conversions = TextConversionFactory::getInstance())
    {
        const auto key = element[PropertyAttributes::textConversion].toString();
        if (key.isNotEmpty())
        {
            definition->textConversion = conversions->createConversion (juce::Identifier (key), definition.get(), false);
            definition->fullPrecisionTextConversion = conversions->createConversion (juce::Identifier (key), definition.get(), true);
        }
        else if (auto child = element.getChildWithName (PropertyAttributes::textConversion); child.isValid())
        {
            definition->textConversion = conversions->createConversionFromTree (child, definition.get(), false);
            definition->fullPrecisionTextConversion = conversions->createConversionFromTree (child, definition.get(), true);
        }
    }

    return { makeIdentifier (name), accepted ? definition : nullptr };
}

PropertyBuildResult PropertyTypeBase::buildWithDefault (const juce::ValueTree& element, void (*initFunctions) (PropertyDefinition&)) const
{
    return buildDefinition (element, [this, initFunctions] (const juce::ValueTree& e, std::shared_ptr<PropertyDefinition> definition)
    {
        convertValue (e[PropertyAttributes::defaultValue], definition);
        initFunctions (*definition);
        return true;
    });
}
} // namespace velmo::mvc
