/*
 * Shows one signed number as a decay or attack time and reads such text back. The sign picks the
 * range, and the position within it is interpolated linearly between the range's ends. Both
 * lambdas are installed by initialize and share the two ranges and lastValue, which toText writes
 * and fromText consults. They capture this, so they must not be called after the conversion is
 * gone.
 */
#include "velmo_mvc/mvc/textconversion/TextConversionDecayAttack.h"

#include "velmo_mvc/mvc/properties/PropertyDefinition.h"
#include "velmo_mvc/mvc/textconversion/TextConversionKinds.h"
#include "velmo_mvc/mvc/textconversion/TextNumberForms.h"

namespace velmo::mvc
{
namespace
{
    // The range fields are set directly: juce::NormalisableRange's constructor asserts on the
    // empty ranges a definition without times gives, and its maths is written out here anyway.
    void setRange (juce::NormalisableRange<float>& range, float start, float end)
    {
        range.start = start;
        range.end = end;
        range.interval = 0.1f;
        range.skew = 1.0f;
        range.symmetricSkew = false;
    }

    // Positions outside 0 to 1 are held at the ends. In a range of 10 to 510, position 0.5 gives
    // 260.
    float from0to1 (const juce::NormalisableRange<float>& range, float proportion)
    {
        return range.start + (range.end - range.start) * juce::jlimit (0.0f, 1.0f, proportion);
    }

    float to0to1 (const juce::NormalisableRange<float>& range, float value)
    {
        // An empty range would divide by zero below, so any time in it maps to position 0.
        const auto span = range.end - range.start;
        if (span == 0.0f)
            return 0.0f;
        return juce::jlimit (0.0f, 1.0f, (value - range.start) / span);
    }

    float roundedFloat (float value)
    {
        // The offset takes the sign of the value, so rounding works alike on both sides of zero:
        // 2.6 becomes about 3.1 and then 3, -2.6 becomes -3. It is the largest float below 0.5; a
        // full 0.5 would lift values just under one half up to 1.
        return (float) TextNumberForms::saturatingTruncate ((double) (value + std::copysign (0.49999997f, value)));
    }
} // namespace

juce::Identifier TextConversionDecayAttack::getTypeIdentifier() const { return TextConversionKeys::decayAttack; }

void TextConversionDecayAttack::initialize (const PropertyDefinition* definition)
{
    const auto read = [definition] (const char* name)
    {
        return definition != nullptr ? static_cast<float> (definition->getAttribute (juce::Identifier (name))) : 0.0f;
    };
    setRange (decayRange, read ("textDecayMin"), read ("textDecayMax"));
    setRange (attackRange, read ("textAttackMin"), read ("textAttackMax"));

    toText = [this] (const juce::var& value)
    {
        const auto x = static_cast<float> (value);
        lastValue = x;

        // Decay values are shifted up by one to give a position: -1 is the start of the decay
        // range and -0.5 its middle, so a decay range of 10 to 510 shows -0.5 as "D 260 ms". Zero
        // belongs to attack and is the start of that range.
        const bool decay = x < 0.0f;
        const auto time = decay ? from0to1 (decayRange, x + 1.0f) : from0to1 (attackRange, x);
        const auto number = fullPrecision ? TextNumberForms::general ((double) time)
                                          : juce::String (TextNumberForms::saturatingTruncate ((double) roundedFloat (time)));
        return juce::String (decay ? "D " : "A ") + number
             + unitText (" ms", " MS");
    };

    fromText = [this] (const juce::String& text)
    {
        // The letters may stand anywhere in the text, in either case; the unit "ms" holds neither
        // of them. When both occur, D wins because it is tested first.
        const auto letters = text.retainCharacters ("DAda");
        const auto number = (float) TextNumberForms::readNumber (text, TextNumberForms::standardCharacters);

        bool decay = lastValue < 0.0f;
        if (letters.containsIgnoreCase ("d"))
            decay = true;
        else if (letters.containsIgnoreCase ("a"))
            decay = false;

        // The reverse of toText: with a decay range of 10 to 510, "D 260" gives position 0.5 and
        // so -0.5. Times outside the range are held at its ends.
        const auto result = decay ? to0to1 (decayRange, number) - 1.0f : to0to1 (attackRange, number);
        return juce::var ((double) result);
    };
}
} // namespace velmo::mvc
