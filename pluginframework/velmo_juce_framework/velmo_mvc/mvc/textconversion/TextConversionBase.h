#pragma once

#include "velmo_mvc/mvc/curves/CurveInterpolationBase.h"

#include <juce_core/juce_core.h>

namespace velmo::mvc
{
class PropertyDefinition;

/** Turns a property value into the text the user sees (1.50 kHz, -INF dB, C#5) and typed text
    back into a value. The factory sets the precision, the settings and the optional curve, then
    calls initialize, which installs toText and fromText. */
class TextConversionBase
{
public:
    TextConversionBase() = default;

    virtual juce::Identifier getTypeIdentifier() const = 0;
    virtual ~TextConversionBase() = default;
    /** Installs toText and fromText; the definition may be null except where a kind requires it. */
    virtual void initialize (const PropertyDefinition* definition) = 0;
    virtual bool requiresPropertyDefinition() const { return false; }

    /** The one way a value is shown: the end texts near the definition's "min" and "max" first,
        then the curve, then toText of the (double) value. */
    juce::String getTextForValue (const PropertyDefinition* definition, const juce::var& value) const;
    /** fromText of the text, mapped back through the curve when there is one. */
    juce::var getValueForText (const juce::String& text) const;

    /** A value this close to "min" or "max" shows the end text; 0 for full-precision instances. */
    double tolerance = 0.0001;
    bool fullPrecision = false;
    std::function<juce::String (const juce::var&)> toText;
    std::function<juce::var (const juce::String&)> fromText;
    juce::NamedValueSet attributes;
    std::shared_ptr<CurveInterpolationBase> curve;

protected:
    /** Settings from the conversion's own attributes, with the kind's default when absent. */
    int getIntSetting (const juce::Identifier& name, int defaultValue) const;
    bool getBoolSetting (const juce::Identifier& name, bool defaultValue) const;
    /** A space-led unit, or its capitalised form when "unitsCapitalized" is set. */
    juce::String unitText (const char* normal, const char* capitalised) const;

private:
    JUCE_DECLARE_NON_COPYABLE (TextConversionBase)
    JUCE_LEAK_DETECTOR (TextConversionBase)
};

namespace TextConversionSettings
{
    inline const juce::Identifier textAtMin { "textAtMin" };
    inline const juce::Identifier textAtMax { "textAtMax" };
    inline const juce::Identifier numDecimals { "numDecimals" };
    inline const juce::Identifier unitsCapitalized { "unitsCapitalized" };
    inline const juce::Identifier frequencyRetainNumDigits { "frequencyRetainNumDigits" };
    inline const juce::Identifier panScale { "panScale" };
    inline const juce::Identifier textCurveInterpolationType { "textCurveInterpolationType" };
    inline const juce::Identifier textCurvePoints { "textCurvePoints" };
} // namespace TextConversionSettings
} // namespace velmo::mvc
