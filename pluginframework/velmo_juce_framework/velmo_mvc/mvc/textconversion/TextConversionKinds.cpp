/*
 * Each initialize fills in a pair of lambdas: toText turns a stored value into display text, and
 * fromText turns typed text back into a stored value. The two must mirror each other, so a factor,
 * offset or sign rule changed on one side has to change on the other. Many lambdas capture this
 * and look up settings and fullPrecision on each conversion, so they must not outlive the object;
 * others copy what they need when initialize runs, and see later changes only after another
 * initialize. The definition is used for the decibel level alone. A macro ties each class to its
 * key.
 */
#include "velmo_mvc/mvc/textconversion/TextConversionKinds.h"

#include "velmo_mvc/mvc/properties/PropertyDefinition.h"
#include "velmo_mvc/mvc/textconversion/TextNumberForms.h"

#include <cmath>

namespace velmo::mvc
{
using namespace TextNumberForms;
namespace Settings = TextConversionSettings;

namespace
{
    // A void var converts to 0.0, so a missing value is formatted as zero rather than rejected.
    double asDouble (const juce::var& value) { return static_cast<double> (value); }

    // Returns a var so that kinds whose shown number equals the stored one can assign this
    // function directly to fromText.
    juce::var standardReading (const juce::String& text)
    {
        return readNumber (text, standardCharacters);
    }

    // Reads both frequency conversions share: a "k" anywhere means kilohertz, and no minus sign.
    juce::var readFrequency (const juce::String& text)
    {
        // The unit is looked for in the whole text before the number is read: "2.5 kHz" and "2.5k"
        // both give 2.5 * 1000 = 2500, while "440 Hz" keeps the factor 1.
        const auto factor = text.containsIgnoreCase ("k") ? 1000.0 : 1.0;
        return readNumber (text, "1234567890.,") * factor;
    }

    // Compares the whole magnitude, so 11, 12 and 13 fall through to "TH". The sign is the
    // caller's business: it passes an absolute value and handles zero beforehand.
    juce::String ordinalSuffix (int magnitude)
    {
        switch (magnitude)
        {
            case 1: return "ST";
            case 2: return "ND";
            case 3: return "RD";
            default: return "TH";
        }
    }
} // namespace

// The second argument is pasted behind TextConversionKeys::, so it must be the name of a constant
// there and not a quoted string.
#define VELMO_TEXT_CONVERSION_KEY(ClassName, key) \
    juce::Identifier ClassName::getTypeIdentifier() const { return TextConversionKeys::key; }

// Each pair here must agree with the pair in the header's registration; otherwise an object made
// under one key would report another.
VELMO_TEXT_CONVERSION_KEY (TextConversionWithSign, withSign)
VELMO_TEXT_CONVERSION_KEY (TextConversionPercentage, percentage)
VELMO_TEXT_CONVERSION_KEY (TextConversionPercentageDirect, percentageDirect)
VELMO_TEXT_CONVERSION_KEY (TextConversionCustomDecimals, customDecimals)
VELMO_TEXT_CONVERSION_KEY (TextConversionFrequency, frequency)
VELMO_TEXT_CONVERSION_KEY (TextConversionRate, rate)
VELMO_TEXT_CONVERSION_KEY (TextConversionSeconds, seconds)
VELMO_TEXT_CONVERSION_KEY (TextConversionMilliseconds, ms)
VELMO_TEXT_CONVERSION_KEY (TextConversionMilliseconds2Seconds, ms2seconds)
VELMO_TEXT_CONVERSION_KEY (TextConversionLevelDecibels, levelDecibels)
VELMO_TEXT_CONVERSION_KEY (TextConversionSemitones, semitones)
VELMO_TEXT_CONVERSION_KEY (TextConversionSteps, steps)
VELMO_TEXT_CONVERSION_KEY (TextConversionSemitonesWithSigns, semitonesWithSigns)
VELMO_TEXT_CONVERSION_KEY (TextConversionPan, pan)
VELMO_TEXT_CONVERSION_KEY (TextConversionTempo, tempo)
VELMO_TEXT_CONVERSION_KEY (TextConversionMidiNote, midiNote)
VELMO_TEXT_CONVERSION_KEY (TextConversionMidiCC, midiCC)
VELMO_TEXT_CONVERSION_KEY (TextConversionMidiPC, midiPC)
VELMO_TEXT_CONVERSION_KEY (TextConversionMidiChannel, midiChannel)
VELMO_TEXT_CONVERSION_KEY (TextConversionInterval, interval)
VELMO_TEXT_CONVERSION_KEY (TextConversionIntervalWithSigns, intervalWithSigns)
VELMO_TEXT_CONVERSION_KEY (TextConversionFrequencyGraph, frequencyGraph)
VELMO_TEXT_CONVERSION_KEY (TextConversionCents, cents)

#undef VELMO_TEXT_CONVERSION_KEY

void TextConversionWithSign::initialize (const PropertyDefinition*)
{
    // Nothing is captured because this kind uses neither settings nor fullPrecision.
    toText = [] (const juce::var& value)
    {
        const auto v = asDouble (value);
        // Zero gets no sign, and a negative number brings its own minus, so only values above zero
        // need the prefix.
        return (v > 0.0 ? "+" : "") + general (v);
    };
    // "+" is in the accepted characters so that text produced by toText can be read back.
    fromText = [] (const juce::String& text) { return juce::var (readNumber (text, "1234567890-+.,")); };
}

void TextConversionPercentage::initialize (const PropertyDefinition*)
{
    toText = [this] (const juce::var& value)
    {
        // The value is scaled before rounding: 0.256 becomes 25.6 and shows as "26 %", or with its
        // decimals in full precision.
        const auto x = asDouble (value) * 100.0;
        return (fullPrecision ? general (x) : juce::String (rounded (x))) + " %";
    };
    // Undoes the factor of toText: "50 %" is read as 50 and stored as 0.5.
    fromText = [] (const juce::String& text) { return juce::var (readNumber (text, standardCharacters) / 100.0); };
}

void TextConversionPercentageDirect::initialize (const PropertyDefinition*)
{
    toText = [this] (const juce::var& value)
    {
        const auto v = asDouble (value);
        // There is no factor of 100 here, which is why the plain standardReading below is the
        // matching inverse.
        return (fullPrecision ? general (v) : roundedGeneral (v)) + " %";
    };
    fromText = standardReading;
}

void TextConversionCustomDecimals::initialize (const PropertyDefinition*)
{
    toText = [this] (const juce::var& value)
    {
        const auto v = asDouble (value);
        // numDecimals is looked up on every conversion and falls back to 1; full precision
        // bypasses it.
        return fullPrecision ? general (v) : fixed (v, getIntSetting (Settings::numDecimals, 1));
    };
    fromText = standardReading;
}

void TextConversionFrequency::initialize (const PropertyDefinition*)
{
    toText = [this] (const juce::var& value)
    {
        const auto v = asDouble (value);
        const bool capitalised = getBoolSetting (Settings::unitsCapitalized, false);
        const juce::String hz = capitalised ? " HZ" : " Hz";
        const juce::String khz = capitalised ? " KHZ" : " kHz";

        // Full precision leaves numDecimals and the digit rule below out of account, but switches
        // to kHz at the same 1000 limit.
        if (fullPrecision)
            return v < 1000.0 ? general (v) + hz : general (v * 0.001) + khz;

        const auto decimals = getIntSetting (Settings::numDecimals, 2);
        // The branch is chosen from the unrounded value, and numDecimals has no effect below 1000:
        // 440.4 shows as "440 Hz".
        if (v < 1000.0)
            return juce::String (rounded (v)) + hz;
        // Between 1000 and 10000 the full number of decimals is used: 2500 gives 2.5, shown as
        // "2.50 kHz".
        if (v < 10000.0)
            return fixed (v * 0.001, decimals) + khz;

        // From 10 kHz there is one more digit before the point, so one decimal is dropped to keep
        // the text equally long: with 2 decimals 9880 shows as "9.88 kHz" and 12360 as "12.4 kHz".
        // Turning the setting off gives "12.36 kHz".
        const bool retainDigits = getBoolSetting (Settings::frequencyRetainNumDigits, true);
        return fixed (v * 0.001, retainDigits ? decimals - 1 : decimals) + khz;
    };
    fromText = readFrequency;
}

void TextConversionRate::initialize (const PropertyDefinition*)
{
    toText = [this] (const juce::var& value)
    {
        const auto v = asDouble (value);
        const auto number = fullPrecision ? general (v) : fixed (v, getIntSetting (Settings::numDecimals, 2));
        return number + unitText (" Hz", " HZ");
    };
    // toText stays in Hz at any size, so reading needs no "k" factor as in readFrequency.
    fromText = standardReading;
}

void TextConversionSeconds::initialize (const PropertyDefinition*)
{
    toText = [this] (const juce::var& value)
    {
        const auto v = asDouble (value);
        const auto number = fullPrecision ? general (v) : fixed (v, getIntSetting (Settings::numDecimals, 2));
        return number + unitText (" s", " S");
    };
    // Text and stored value are both in seconds, so the number is taken over unscaled.
    fromText = standardReading;
}

void TextConversionMilliseconds::initialize (const PropertyDefinition*)
{
    toText = [this] (const juce::var& value)
    {
        const auto v = asDouble (value);
        // Three ways to form the number: full precision wins over numDecimals, a nonzero
        // numDecimals goes through fixed, and 0 prints a rounded integer. 12.34 shows as "12.3 ms"
        // by default and as "12 ms" with 0 decimals.
        juce::String number;
        if (fullPrecision)
            number = general (v);
        else if (const auto decimals = getIntSetting (Settings::numDecimals, 1); decimals != 0)
            number = fixed (v, decimals);
        else
            number = juce::String (rounded (v));
        return number + unitText (" ms", " MS");
    };
    fromText = standardReading;
}

void TextConversionMilliseconds2Seconds::initialize (const PropertyDefinition*)
{
    // Takes the raw milliseconds as well as the finished number, because the unit depends on the
    // former. For 1500 the number is 1.5; choosing the unit from that would give ms instead of s.
    const auto withUnit = [this] (double v, const juce::String& number)
    {
        return number + (v < 1000.0 ? unitText (" ms", " MS") : unitText (" s", " S"));
    };
    // The limit must stay the same as in withUnit, or number and unit would disagree.
    const auto shown = [] (double v) { return v < 1000.0 ? v : v / 1000.0; };

    // fullPrecision is tested once, here, and decides which lambda is stored; changing it later
    // has no effect until initialize runs again.
    if (fullPrecision)
        toText = [withUnit, shown] (const juce::var& value)
        {
            const auto v = asDouble (value);
            return withUnit (v, general (shown (v)));
        };
    else
        toText = [this, withUnit, shown] (const juce::var& value)
        {
            const auto v = asDouble (value);
            // numDecimals applies to both units: 250 shows as "250.00 ms" and 1500 as "1.50 s".
            return withUnit (v, fixed (shown (v), getIntSetting (Settings::numDecimals, 2)));
        };

    fromText = [] (const juce::String& text)
    {
        // "ms" contains an "s" too, so the absence of "m" is what marks seconds: "1.5 s" gives
        // 1500 and "250 ms" gives 250. A number without a unit counts as milliseconds.
        const bool seconds = text.containsIgnoreCase ("s") && ! text.containsIgnoreCase ("m");
        return juce::var (readNumber (text, "1234567890.,") * (seconds ? 1000.0 : 1.0));
    };
}

void TextConversionLevelDecibels::initialize (const PropertyDefinition* definition)
{
    toText = [this] (const juce::var& value)
    {
        const auto v = asDouble (value);
        // Full precision means ten fixed decimals here, not the general form used by the other
        // kinds.
        const auto decimals = fullPrecision ? 10 : getIntSetting (Settings::numDecimals, 1);

        // Comes before the sign and the decimals are applied, so everything at or below the limit
        // shares one text.
        if (v <= -144.0)
            return juce::String ("-INF dB");

        // Only the plus is added by hand; a negative number already carries its minus.
        juce::String text = v >= 0.0 ? "+" : "";
        text << (decimals <= 0 ? juce::String (juce::roundToInt (v)) : fixed (v, decimals)) << " dB";

        // Around zero a sign would be noise: 0 is first built as "+0.0 dB", the plus becomes a
        // space, and trim leaves "0.0 dB".
        if (std::abs (v) <= 0.01)
            text = text.replaceCharacter ('-', ' ').replaceCharacter ('+', ' ').trim();
        return text;
    };

    // "-INF" stands for silence: the lowest level the property can hold (at most -144 dB, which
    // shows as -INF again). The property's own minimum only counts without a curve, since a
    // curve's shown numbers are not stored values.
    double silence = -144.0;
    // A property minimum can only lower the result: -200 makes silence -200, while -60 leaves it
    // at -144.
    if (definition != nullptr && curve == nullptr)
        if (const auto minimum = definition->getAttribute (PropertyAttributes::min); ! minimum.isVoid())
            silence = std::min (silence, static_cast<double> (minimum));

    // silence is copied into the lambda, so the definition is not needed once initialize has
    // returned.
    fromText = [silence] (const juce::String& text)
    {
        // Blanks are removed first so that "- INF dB" matches as well. This has to precede the
        // number reading, since the text holds no digits.
        if (text.removeCharacters (" \t").containsIgnoreCase ("-inf"))
            return juce::var (silence);
        return standardReading (text);
    };
}

void TextConversionSemitones::initialize (const PropertyDefinition*)
{
    toText = [this] (const juce::var& value)
    {
        return juce::String (integerPart (value)) + unitText (" st", " ST");
    };
    // The stored value is a whole number, so only digits and the minus sign are accepted; the unit
    // is ignored.
    fromText = [] (const juce::String& text) { return juce::var (readInteger (text, "1234567890-")); };
}

void TextConversionSteps::initialize (const PropertyDefinition*)
{
    toText = [this] (const juce::var& value)
    {
        return juce::String (integerPart (value)) + unitText (" steps", " STEPS");
    };
    // Accepts the same characters as semitones, so negative step counts can be typed.
    fromText = [] (const juce::String& text) { return juce::var (readInteger (text, "1234567890-")); };
}

void TextConversionSemitonesWithSigns::initialize (const PropertyDefinition*)
{
    toText = [] (const juce::var& value)
    {
        const auto n = integerPart (value);
        // 7 shows as "+7", 0 as "0" and -5 as "-5".
        return (n > 0 ? "+" : "") + juce::String (n);
    };
    fromText = [] (const juce::String& text) { return juce::var (readInteger (text, "1234567890+-")); };
}

void TextConversionPan::initialize (const PropertyDefinition*)
{
    // Read once and copied into both lambdas, so showing and reading use the same scale even if
    // the setting changes later.
    const auto scale = getIntSetting (Settings::panScale, 1);

    toText = [this, scale] (const juce::var& value)
    {
        const auto x = (double) scale * asDouble (value);
        if (fullPrecision)
        {
            // In full precision only exact zero counts as the centre; the rounded form below
            // allows a small tolerance.
            if (x == 0.0)
                return juce::String ("C");
            return x > 0.0 ? general (x) + " R" : general (-x) + " L";
        }

        if (std::abs (x) <= 0.0001)
            return juce::String ("C");
        // The letter carries the side, so the number is shown without a sign: with scale 100, 0.25
        // shows as "25 R" and -0.5 as "50 L".
        const auto r = rounded (x);
        return x > 0.0 ? juce::String (r) + " R" : juce::String (-r) + " L";
    };

    fromText = [scale] (const juce::String& text) -> juce::var
    {
        const auto sides = text.retainCharacters ("LRC");
        // The centre letter is tested first and needs no number. The lambda declares juce::var as
        // its return type because its branches return both int and double.
        if (sides.containsChar ('C'))
            return 0;
        if (scale == 0)
            return 0.0;   // every position shows as the centre
        // The minus sign is left out of the accepted characters and the side is applied by the
        // negative divisor: with scale 100, "50 L" gives 50 / -100 = -0.5.
        if (sides.containsChar ('L'))
            return readNumber (text, "1234567890.,") / -(double) scale;
        // Reached for "R" and for text without a side letter, so with scale 100 both "25 R" and
        // "25" give 0.25.
        return readNumber (text, standardCharacters) / (double) scale;
    };
}

void TextConversionTempo::initialize (const PropertyDefinition*)
{
    toText = [this] (const juce::var& value)
    {
        const auto v = asDouble (value);
        // The unit is spelled the same whatever the settings: 120 shows as "120.0 BPM" by default.
        return (fullPrecision ? general (v) : fixed (v, getIntSetting (Settings::numDecimals, 1))) + " BPM";
    };
    fromText = [] (const juce::String& text) { return juce::var (readNumber (text, "1234567890.,")); };
}

void TextConversionMidiNote::initialize (const PropertyDefinition*)
{
    toText = [] (const juce::var& value)
    {
        static const char* const names[] { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
        const auto n = integerPart (value);
        // Besides hiding invalid notes, this keeps the index below in range, since a negative n
        // would give a negative remainder.
        if (n < 0 || n > 127)
            return juce::String();
        // The remainder picks the name and the quotient the octave, counted from 0: 61 gives 1 and
        // 5, so "C#5", and 127 gives 7 and 10, so "G10".
        return juce::String (names[n % 12]) + juce::String (n / 12);
    };
    fromText = [] (const juce::String& text) { return juce::var (readInteger (text, "1234567890")); };
}

void TextConversionMidiCC::initialize (const PropertyDefinition*)
{
    toText = [] (const juce::var& value) { return "CC #" + juce::String (integerPart (value)); };
    // Only digits are accepted, so the prefix drops out and "CC #74" is read as 74.
    fromText = [] (const juce::String& text) { return juce::var (readInteger (text, "1234567890")); };
}

void TextConversionMidiPC::initialize (const PropertyDefinition*)
{
    // The number is shown as stored, without the shift by one that MIDI channels get.
    toText = [] (const juce::var& value) { return "PC #" + juce::String (integerPart (value)); };
    fromText = [] (const juce::String& text) { return juce::var (readInteger (text, "1234567890")); };
}

void TextConversionMidiChannel::initialize (const PropertyDefinition*)
{
    // Widened to 64 bits before adding 1, so the largest int cannot overflow.
    toText = [] (const juce::var& value) { return juce::String ((juce::int64) integerPart (value) + 1); };
    // Takes the shift back: "10" is stored as 9.
    fromText = [] (const juce::String& text) { return juce::var (readInteger (text, "1234567890") - 1); };
}

void TextConversionInterval::initialize (const PropertyDefinition*)
{
    toText = [] (const juce::var& value)
    {
        const auto a = integerPart (value);
        if (a == 0)
            return juce::String ("ROOT");
        // The number keeps its sign while the suffix is chosen from the magnitude: -3 gives "-3"
        // and "RD".
        return juce::String (a) + ordinalSuffix (std::abs (a));
    };
    fromText = [] (const juce::String& text) { return juce::var (readInteger (text, "1234567890-")); };
}

void TextConversionIntervalWithSigns::initialize (const PropertyDefinition*)
{
    toText = [] (const juce::var& value)
    {
        // Held in 64 bits so that moving away from zero and negating below cannot overflow at the
        // ends of the int range.
        const juce::int64 a = integerPart (value);
        if (a == 0)
            return juce::String ("ROOT");
        // Moves one step away from zero, as the root itself counts as the first degree: 1 shows as
        // "2ND" and -2 as "-3RD". The magnitude is therefore at least 2, and no "ST" case is
        // needed.
        const auto b = a > 0 ? a + 1 : a - 1;
        const auto magnitude = b < 0 ? -b : b;
        const auto suffix = magnitude == 2 ? "ND" : magnitude == 3 ? "RD" : "TH";
        return (b < 0 ? "-" : "") + juce::String (magnitude) + suffix;
    };
    fromText = [] (const juce::String& text) -> juce::var
    {
        // "ROOT" contains none of these characters and so reads as 0.
        if (text.retainCharacters ("1234567890-").isEmpty())
            return 0;
        const auto k = readInteger (text, "1234567890-");
        // Moves one step back towards zero: "2ND" gives 1 and "-3RD" gives -2. Typed 1, 0 and -1
        // all end up as the root, since no shown interval has a magnitude of 1.
        if (k >= 2)
            return k - 1;
        if (k <= -2)
            return k + 1;
        return 0;
    };
}

void TextConversionFrequencyGraph::initialize (const PropertyDefinition*)
{
    const bool capitalised = getBoolSetting (Settings::unitsCapitalized, false);
    const juce::String hz = capitalised ? " HZ" : " Hz";
    const juce::String khz = capitalised ? " KHZ" : " kHz";
    const juce::String k = capitalised ? "K" : "k";

    // Holds copies of the unit strings and no this, and takes the number formatter as a parameter
    // so that both precisions share the same limits.
    const auto label = [hz, khz, k] (double v, auto&& form)
    {
        if (v < 1000.0)
            return form (v) + hz;
        if (v < 10000.0)
            return form (v * 0.001) + khz;
        // From 10000 the label shrinks to a bare letter without a space: 2000 shows as "2 kHz" and
        // 12000 as "12k".
        return form (v * 0.001) + k;
    };

    if (fullPrecision)
        toText = [label] (const juce::var& value) { return label (asDouble (value), general); };
    else
        toText = [label] (const juce::var& value) { return label (asDouble (value), roundedGeneral); };

    // Looks for the letter "k" only, so the short form "12k" reads back as 12000 just like "12
    // kHz".
    fromText = readFrequency;
}

void TextConversionCents::initialize (const PropertyDefinition*)
{
    toText = [this] (const juce::var& value)
    {
        const auto v = asDouble (value);
        // Rounds through roundedGeneral rather than cutting to an integer, and full precision
        // still shows fractions of a cent.
        return (fullPrecision ? general (v) : roundedGeneral (v))
             + unitText (" cents", " CENTS");
    };
    fromText = standardReading;
}
} // namespace velmo::mvc
