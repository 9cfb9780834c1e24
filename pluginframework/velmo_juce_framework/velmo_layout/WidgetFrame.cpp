#include "velmo_layout/WidgetFrame.h"

#include "velmo_layout/GenericNodeProperties.h"
#include "velmo_layout/StyleKeyReads.h"

namespace velmo::layout
{
// The default is handed to the style as text too, so that the documented style keys show it;
// an absent key still gives the default itself.
float styleNumber (const ComponentStyle* style, juce::StringRef name, float defaultValue)
{
    if (style == nullptr)
        return defaultValue;
    // The default's text is read only by the key check: made only while it records.
    const auto text = style->getStringProperty (name, isRecordingStyleKeyReads() ? juce::String (defaultValue) : juce::String());
    return styleHas (style, name) ? static_cast<float> (text.getDoubleValue()) : defaultValue;
}

int styleInt (const ComponentStyle* style, juce::StringRef name, int defaultValue)
{
    if (style == nullptr)
        return defaultValue;
    const auto text = style->getStringProperty (name, juce::String (defaultValue));
    return styleHas (style, name) ? text.getIntValue() : defaultValue;
}

juce::String styleText (const ComponentStyle* style, juce::StringRef name)
{
    return style == nullptr ? juce::String() : style->getString (name);
}

juce::Colour styleColour (const ComponentStyle* style, const juce::String& name)
{
    return style == nullptr ? juce::Colours::transparentBlack : style->getColour (name);
}

juce::Justification styleJustification (const ComponentStyle* style, juce::StringRef name)
{
    return juce::Justification (justificationFromString (styleText (style, name)));
}

bool styleHas (const ComponentStyle* style, juce::StringRef name)
{
    return style != nullptr && style->hasProperty (name);
}

juce::Path styleRoundedRectangle (const ComponentStyle* style, juce::Rectangle<float> area, float corner)
{
    juce::Path path;
    corner = juce::jmax (0.0f, corner); // a border inset past the corner is square
    path.addRoundedRectangle (area.getX(), area.getY(), area.getWidth(), area.getHeight(), corner, corner,
                              getBoolProperty (style, "roundTopLeft", true), getBoolProperty (style, "roundTopRight", true),
                              getBoolProperty (style, "roundBottomLeft", true), getBoolProperty (style, "roundBottomRight", true));
    return path;
}
} // namespace velmo::layout
