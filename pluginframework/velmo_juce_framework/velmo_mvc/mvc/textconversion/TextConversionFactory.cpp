/*
 * Maps keys to creator functions and builds conversions from them, either for one property or as
 * shared default instances. Static Initializer objects queue registrations, which the constructor
 * replays into registerType. The create methods make a bare conversion, fill in its settings and
 * finish by initializing it. The plain text helpers use the default instances instead, so they
 * need no property definition.
 */
#include "velmo_mvc/mvc/textconversion/TextConversionFactory.h"

#include "velmo_mvc/mvc/properties/MakeIdentifier.h"
#include "velmo_mvc/mvc/curves/CurveInterpolationFactory.h"
#include "velmo_mvc/mvc/textconversion/TextConversionKinds.h"

namespace velmo::mvc
{
JUCE_IMPLEMENT_SINGLETON (TextConversionFactory)

namespace
{
// The precision and tolerance are set before initialize, so a kind can rely on them there. At full
// precision the tolerance is 0, and only a value exactly on min or max shows its end text.
void finishConversion (TextConversionBase& conversion, const PropertyDefinition* definition, bool fullPrecision)
{
    conversion.fullPrecision = fullPrecision;
    if (fullPrecision)
        conversion.tolerance = 0.0;
    conversion.initialize (definition);
}
} // namespace

TextConversionFactory::Initializer::Initializer (const juce::Identifier& key, Creator creator)
{
    // The key is carried as text and becomes an Identifier again when the registration is applied
    // to the factory.
    FactoryRegistrations<TextConversionFactory>::add ([keyText = key.toString(), creator] (TextConversionFactory& factory)
    {
        factory.registerType (juce::Identifier (keyText), creator);
    });
}

TextConversionFactory::TextConversionFactory()
{
    creators.max_load_factor (1.0f);
    defaultInstances.max_load_factor (1.0f);
    // Creators run from here while the singleton is still being built, so a creator must not ask
    // for this factory's instance.
    FactoryRegistrations<TextConversionFactory>::replay (*this);
}

TextConversionFactory::~TextConversionFactory()
{
    // Resets the singleton pointer, which would otherwise still point at the destroyed factory.
    clearSingletonInstance();
}

void TextConversionFactory::registerType (const juce::Identifier& key, Creator creator)
{
    if (creator == nullptr || key.isNull())
        return;

    // try_emplace keeps the first creator of a key, so registering the key again does not replace
    // it.
    creators.try_emplace (key, creator);

    // One instance is made at once to ask whether the kind needs a definition. Those that do, such
    // as decayAttack, get no default instance, so convertToText gives an empty string for them.
    auto instance = creator();
    if (instance == nullptr || instance->requiresPropertyDefinition())
        return;

    instance->fullPrecision = false;
    instance->initialize (nullptr);
    defaultInstances.try_emplace (key, std::move (instance));
}

// The conversion returned here is not initialized yet; a caller has to pass it through
// finishConversion before using it.
std::shared_ptr<TextConversionBase> TextConversionFactory::createRegistered (const juce::Identifier& key) const
{
    if (key.isNull())
        return {};
    auto found = creators.find (key);
    if (found == creators.end())
        return {};
    return found->second();
}

std::shared_ptr<TextConversionBase> TextConversionFactory::createConversion (const juce::Identifier& key,
                                                                             const PropertyDefinition* definition,
                                                                             bool fullPrecision) const
{
    auto conversion = createRegistered (key);
    if (conversion == nullptr)
        return {};

    finishConversion (*conversion, definition, fullPrecision);
    return conversion;
}

std::shared_ptr<TextConversionBase> TextConversionFactory::createConversionFromTree (const juce::ValueTree& element,
                                                                                     const PropertyDefinition* definition,
                                                                                     bool fullPrecision) const
{
    auto conversion = createRegistered (makeIdentifier (element[juce::Identifier ("id")].toString()));
    if (conversion == nullptr)
        return {};

    // The remaining attributes of the element become the conversion's settings. The three names
    // skipped are the key and the curve details, which are not settings of the kind itself.
    juce::NamedValueSet settings;
    for (int i = 0; i < element.getNumProperties(); ++i)
    {
        const auto name = element.getPropertyName (i);
        if (name != juce::Identifier ("id") && name != TextConversionSettings::textCurveInterpolationType
            && name != TextConversionSettings::textCurvePoints)
            settings.set (name, element[name]);
    }
    conversion->attributes = settings;

    const auto curveKey = element[TextConversionSettings::textCurveInterpolationType].toString();
    // A curve needs both the points child and a curve type; with only one of them the conversion
    // keeps no curve and values pass through unbent.
    if (auto pointsElement = element.getChildWithName (TextConversionSettings::textCurvePoints); pointsElement.isValid() && curveKey.isNotEmpty())
    {
        std::vector<juce::Point<double>> points;
        // The stored value is the x of a point and the shown value its y.
        for (const auto& point : pointsElement)
            points.emplace_back (static_cast<double> (point[juce::Identifier ("value")]), static_cast<double> (point[juce::Identifier ("ui")]));

        if (auto* curves = CurveInterpolationFactory::getInstance())
            conversion->curve = curves->createInterpolation (juce::Identifier (curveKey), points);
    }

    // Has to come after the settings and the curve are in place, because initialize may read them.
    finishConversion (*conversion, definition, fullPrecision);
    return conversion;
}

// Callers receive the shared instance itself, so a change made to it shows in later conversions
// with that key.
std::shared_ptr<TextConversionBase> TextConversionFactory::getDefaultInstance (const juce::Identifier& key) const
{
    if (key.isNull())
        return {};
    if (auto found = defaultInstances.find (key); found != defaultInstances.end())
        return found->second;
    return {};
}

juce::String TextConversionFactory::convertToText (const juce::Identifier& key, const juce::var& value) const
{
    // No definition is passed, so min and max are unknown and the end texts are not used here.
    if (auto conversion = getDefaultInstance (key))
        return conversion->getTextForValue (nullptr, value);
    return {};
}

juce::var TextConversionFactory::convertFromText (const juce::Identifier& key, const juce::String& text) const
{
    if (auto conversion = getDefaultInstance (key))
        return conversion->getValueForText (text);
    return {};
}

juce::Array<juce::Identifier> TextConversionFactory::getRegisteredKeys() const
{
    // Keys come in the order of the hash map, which need not be the order of registration.
    juce::Array<juce::Identifier> keys;
    for (auto& [key, creator] : creators)
        keys.add (key);
    return keys;
}
} // namespace velmo::mvc
