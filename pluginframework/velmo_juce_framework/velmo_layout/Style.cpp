#include "velmo_layout/Style.h"

#include "velmo_layout/StyleKeyReads.h"
#include "velmo_layout/StylePainterFactory.h"

#include "velmo_core/logmessage/Logger.h"

namespace velmo::layout
{
namespace
{
const juce::Identifier nameAttribute ("name");
const juce::Identifier extendAttribute ("extend");
const juce::Identifier coloursType ("colours");
const juce::String painterProperty ("painter");
} // namespace

ComponentStyle::ComponentStyle (std::shared_ptr<StylePainter> painterToUse, const juce::PropertySet& propertiesToUse,
                                ColourMap coloursToUse)
    : painter (std::move (painterToUse)),
      properties (std::make_shared<juce::PropertySet> (propertiesToUse)),
      colours (std::make_shared<ColourMap> (std::move (coloursToUse))),
      ownsProperties (true),
      ownsColours (true)
{
}

ComponentStyle::ComponentStyle (std::shared_ptr<StylePainter> painterToUse, std::shared_ptr<const juce::PropertySet> propertiesToUse,
                                std::shared_ptr<const ColourMap> coloursToUse)
    : painter (std::move (painterToUse)), properties (std::move (propertiesToUse)), colours (std::move (coloursToUse))
{
    jassert (properties != nullptr && colours != nullptr);
}

void ComponentStyle::setProperty (const juce::Identifier& propertyName, const juce::var& value)
{
    if (! ownsProperties)
    {
        properties = std::make_shared<juce::PropertySet> (*properties);
        ownsProperties = true;
    }
    // Made here or by the first constructor, never const itself.
    const_cast<juce::PropertySet&> (*properties).setValue (propertyName.toString(), value.toString());
}

void ComponentStyle::setColour (const juce::String& colourName, juce::Colour colour)
{
    if (! ownsColours)
    {
        colours = std::make_shared<ColourMap> (*colours);
        ownsColours = true;
    }
    const_cast<ColourMap&> (*colours).setColour (colourName, colour);
}

namespace
{
ComponentStyle::KeyReadRecorder& keyReadRecorder()
{
    static ComponentStyle::KeyReadRecorder recorder;
    return recorder;
}
} // namespace

void ComponentStyle::setKeyReadRecorder (KeyReadRecorder recorder)
{
    keyReadRecorder() = std::move (recorder);
}

bool isRecordingStyleKeyReads()
{
    return static_cast<bool> (keyReadRecorder());
}

juce::String ComponentStyle::getStringProperty (juce::StringRef propertyName, const juce::String& defaultText) const
{
    if (auto& recorder = keyReadRecorder())
        recorder (propertyName, defaultText);
    return properties->getValue (propertyName, defaultText);
}

juce::Colour ComponentStyle::getColour (const juce::String& colourName) const
{
    if (auto& recorder = keyReadRecorder())
        recorder (colourName, "colour");
    return colours->getColour (colourName);
}

juce::String ComponentStyle::getString (juce::StringRef propertyName) const
{
    return getStringProperty (propertyName, {});
}

bool ComponentStyle::hasProperty (juce::StringRef propertyName) const
{
    if (auto& recorder = keyReadRecorder())
        recorder (propertyName, {});
    return properties->containsKey (propertyName);
}

Style::Style (const juce::Identifier& type, StylePainterFactory& painters, const ColourPalette& paletteToUse)
    : componentType (type), painterFactory (painters), palette (paletteToUse)
{
}

void Style::loadFromData (const juce::ValueTree& element)
{
    forgetCloneParts();
    properties.clear();
    colours = ColourMap();

    if (! element.isValid() || element.hasProperty (extendAttribute))
    {
        VELMO_LOG_ERROR ("Invalid style data.");
        return;
    }

    for (int i = 0; i < element.getNumProperties(); ++i)
    {
        const auto attribute = element.getPropertyName (i);
        if (attribute == nameAttribute)
            name = element.getProperty (attribute).toString();
        else
            properties.setValue (attribute.toString(), element.getProperty (attribute).toString());
    }

    colours = palette.getDefaultColours (componentType);

    if (const auto own = element.getChildWithName (coloursType); own.isValid())
        palette.importColourMapFromData (own, colours, describe());
}

std::shared_ptr<Style> Style::createExtendedFromData (const juce::ValueTree& element) const
{
    auto extended = std::make_shared<Style> (componentType, painterFactory, palette);
    extended->properties = properties;
    extended->colours = colours;

    juce::PropertySet own (false);
    for (int i = 0; i < element.getNumProperties(); ++i)
    {
        const auto attribute = element.getPropertyName (i);
        if (attribute == nameAttribute)
            extended->name = element.getProperty (attribute).toString();
        else if (attribute != extendAttribute)
            own.setValue (attribute.toString(), element.getProperty (attribute).toString());
    }
    extended->properties.addAllPropertiesFrom (own);

    if (const auto ownColours = element.getChildWithName (coloursType); ownColours.isValid())
    {
        ColourMap imported;
        palette.importColourMapFromData (ownColours, imported, extended->describe());
        for (const auto& [colourName, colour] : imported.getColours())
            extended->colours.setColour (colourName, colour);
    }

    return extended;
}

std::unique_ptr<ComponentStyle> Style::clone() const
{
    if (! cloneParts.has_value())
    {
        auto copy = std::make_shared<juce::PropertySet> (properties);
        CloneParts parts;
        if (copy->containsKey (painterProperty))
        {
            parts.namesPainter = true;
            if (const auto painterName = copy->getValue (painterProperty); painterName.isNotEmpty())
                parts.painterName = painterName;
            copy->removeValue (painterProperty);
        }
        parts.properties = std::move (copy);
        parts.colours = std::make_shared<const ColourMap> (colours);
        cloneParts = std::move (parts);
    }

    std::shared_ptr<StylePainter> painter;
    if (cloneParts->namesPainter)
    {
        if (cloneParts->painterName.isValid())
            painter = painterFactory.create (componentType, cloneParts->painterName);
        else
            VELMO_LOG_ERROR ("create(" << componentType.toString() << ", ) invalid style painter type");
    }
    return std::make_unique<ComponentStyle> (std::move (painter), cloneParts->properties, cloneParts->colours);
}

void Style::forgetCloneParts() noexcept
{
    cloneParts.reset();
}

juce::String Style::describe() const
{
    return "style \"" + name + "\" of " + componentType.toString();
}
} // namespace velmo::layout
