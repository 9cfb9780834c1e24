/*
 * Tests how property values become display text and how typed text becomes values again, for each
 * registered conversion kind. Conversions come from the factory by key, from a "textConversion"
 * element through make(), or from a built property definition, which supplies limits, ranges and
 * end texts. Large tables check both directions without a definition; separate tests cover
 * saturation, minus infinity, the decay/attack form, end texts and curves. The factory is shared
 * by all tests, and a static initializer registers one taken key again, so the first test also
 * shows that the earlier registration wins.
 */
#include "PropertyTestSupport.h"

#include "velmo_mvc/mvc/properties/PropertyTypes.h"
#include "velmo_mvc/mvc/textconversion/TextConversionKinds.h"
#include "velmo_mvc/mvc/textconversion/TextNumberForms.h"

#include <cmath>
#include <limits>

using namespace velmo::mvc;
using malvor::test::build;
using malvor::test::element;

namespace
{
// Later registrations of taken keys, which must be ignored.
std::shared_ptr<TextConversionBase> makeImpostorConversion() { return std::make_shared<TextConversionCents>(); }
// Runs during static initialisation, before a test starts. The impostor is a cents conversion, so
// if it replaced the real one, "percentage" would report the identifier "cents".
const TextConversionFactory::Initializer duplicatePercentage { TextConversionKeys::percentage, makeImpostorConversion };

// One extra attribute for a conversion element. Both halves are text, so a number or flag reaches
// the conversion as a string, for instance "0" or "true", and the conversion has to parse it.
struct Setting
{
    const char* name;
    const char* value;
};

/** A conversion as a "textConversion" element would make it, without a property definition. */
std::shared_ptr<TextConversionBase> make (const char* key, bool fullPrecision = false, const std::vector<Setting>& settings = {})
{
    juce::ValueTree tree ("textConversion");
    // The factory picks the kind by "id"; the remaining properties are the settings of that kind.
    tree.setProperty ("id", key, nullptr);
    for (auto& setting : settings)
        tree.setProperty (setting.name, setting.value, nullptr);
    return TextConversionFactory::getInstance()->createConversionFromTree (tree, nullptr, fullPrecision);
}

// A row of the value-to-text table. Aggregate initialisation is positional, so a row with settings
// must also spell out fullPrecision, while a plain row can stop after the expected text.
struct ToTextCase
{
    const char* key;
    double value;
    const char* expected;
    bool fullPrecision = false;
    std::vector<Setting> settings = {};
};

// A row of the text-to-value table. It has no precision flag, so settings follow the expected
// number directly.
struct FromTextCase
{
    const char* key;
    const char* text;
    double expected;
    std::vector<Setting> settings = {};
};
} // namespace

TEST (TextConversionFactory, RegistersEveryKindWithASharedInstanceExceptDecayAttack)
{
    auto* factory = TextConversionFactory::getInstance();
    const juce::StringArray keys { "withSign", "percentage", "percentageDirect", "customDecimals", "frequency", "rate",
                                   "decayAttack", "seconds", "ms", "ms2seconds", "levelDecibels", "semitones", "steps",
                                   "semitonesWithSigns", "pan", "tempo", "midiNote", "midiCC", "midiPC", "midiChannel",
                                   "interval", "intervalWithSigns", "frequencyGraph", "cents" };
    // Comparing sizes catches a kind registered but not listed here, and shows that the duplicate
    // registration added no entry; the loop catches the opposite, a listed key that is not
    // registered.
    EXPECT_EQ (factory->getRegisteredKeys().size(), keys.size());
    for (auto& key : keys)
    {
        const juce::Identifier id (key);
        auto conversion = factory->createConversion (id, nullptr, false);
        ASSERT_NE (conversion, nullptr) << key;
        EXPECT_EQ (conversion->getTypeIdentifier(), id);

        auto shared = factory->getDefaultInstance (id);
        // decayAttack remembers which form it showed last, so its answers depend on earlier calls
        // on the same object. It is the one kind for which the factory hands out no shared
        // instance.
        EXPECT_EQ (shared == nullptr, key == "decayAttack") << key;
        if (shared != nullptr)
        {
            EXPECT_FALSE (shared->fullPrecision);
            // This tolerance decides how close to a limit a value must be for an end text to
            // apply; the full-precision conversion below has 0.
            EXPECT_DOUBLE_EQ (shared->tolerance, 0.0001);
        }
    }

    EXPECT_EQ (factory->getDefaultInstance ("percentage")->getTypeIdentifier().toString(), "percentage");
    EXPECT_EQ (factory->createConversion ("percentage", nullptr, false)->getTypeIdentifier().toString(), "percentage");
    EXPECT_EQ (factory->createConversion ("unknown", nullptr, false), nullptr);
    // A registered kind without a shared instance gives empty text here, just like an unknown key.
    EXPECT_EQ (factory->convertToText ("decayAttack", 0.5), "");
    EXPECT_EQ (factory->convertToText ("unknown", 0.5), "");
    EXPECT_TRUE (factory->convertFromText ("unknown", "1").isVoid());
    EXPECT_EQ (factory->convertToText ("percentage", 0.5), "50 %");
    // A comma is read as the decimal separator: "12,5 %" is 12.5, divided by 100 gives 0.125.
    EXPECT_DOUBLE_EQ ((double) factory->convertFromText ("percentage", "12,5 %"), 0.125);

    auto precise = factory->createConversion ("percentage", nullptr, true);
    EXPECT_TRUE (precise->fullPrecision);
    EXPECT_EQ (precise->tolerance, 0.0);
}

// Checks shown text with no property definition, so neither limits nor end texts play a part. Full
// precision drops the rounding to a fixed number of decimals, except that levelDecibels writes
// ten.
TEST (TextConversions, ValueToTextForEveryKind)
{
    // Edge cases worth knowing: percentage rounds halves away from zero (-0.005 is -0.5 %, shown
    // "-1 %"), but levelDecibels with no decimals shows 2.5 as "+2 dB". Frequency chooses its unit
    // before rounding, so 999.5 is "1000 Hz", not kHz. With customDecimals, "0" decimals leaves
    // the number unrounded, and for ms the unparsable "abc" acts like "0". Levels that round to
    // zero lose their sign, and -144 or less is "-INF dB". Notes count twelve to an octave from
    // C0: 127 is 10 * 12 + 7, hence "G10".
    const std::vector<ToTextCase> cases {
        { "withSign", 3.5, "+3.5" }, { "withSign", 0, "0" }, { "withSign", -2, "-2" }, { "withSign", 1234567, "+1.23457e+06" },
        { "percentage", 0.5, "50 %" }, { "percentage", 0.1234, "12.34 %", true }, { "percentage", -0.005, "-1 %" },
        { "percentageDirect", 42.5, "43 %" }, { "percentageDirect", 1234567, "1.23457e+06 %" }, { "percentageDirect", 42.25, "42.25 %", true },
        { "customDecimals", 2.5, "2.5" }, { "customDecimals", 2.5, "2.5", false, { { "numDecimals", "0" } } },
        { "customDecimals", 1.23456, "1.235", false, { { "numDecimals", "3" } } }, { "customDecimals", 1.23456, "1.23456", true },
        { "frequency", 440, "440 Hz" }, { "frequency", 1500, "1.50 kHz" }, { "frequency", 12000, "12.0 kHz" },
        { "frequency", 12000, "12.00 kHz", false, { { "frequencyRetainNumDigits", "false" } } },
        { "frequency", 12345, "12.345 kHz", true }, { "frequency", 440, "440 HZ", false, { { "unitsCapitalized", "true" } } },
        { "frequency", 2500, "2.5 KHZ", true, { { "unitsCapitalized", "1" } } }, { "frequency", 999.5, "1000 Hz" },
        { "rate", 1.5, "1.50 Hz" }, { "rate", 1.5, "1.5 HZ", true, { { "unitsCapitalized", "true" } } },
        { "seconds", 2, "2.00 s" }, { "seconds", 2, "2 S", true, { { "unitsCapitalized", "true" } } },
        { "ms", 12.34, "12.3 ms" }, { "ms", 12.5, "13 ms", false, { { "numDecimals", "0" } } },
        { "ms", 12.5, "13 ms", false, { { "numDecimals", "abc" } } }, { "ms", 12.345, "12.345 MS", true, { { "unitsCapitalized", "true" } } },
        { "ms2seconds", 250, "250.00 ms" }, { "ms2seconds", 1500, "1.50 s" }, { "ms2seconds", 1500, "1.5 s", true },
        { "ms2seconds", 250, "250 MS", true, { { "unitsCapitalized", "true" } } },
        { "levelDecibels", -6, "-6.0 dB" }, { "levelDecibels", 3, "+3.0 dB" }, { "levelDecibels", 0.004, "0.0 dB" },
        { "levelDecibels", -0.004, "0.0 dB" }, { "levelDecibels", -144, "-INF dB" }, { "levelDecibels", -200, "-INF dB" },
        { "levelDecibels", 3, "+3.0000000000 dB", true }, { "levelDecibels", 2.5, "+2 dB", false, { { "numDecimals", "0" } } },
        { "levelDecibels", 0, "0.0 dB" },
        { "semitones", 2.7, "2 st" }, { "semitones", -2.7, "-2 st" }, { "semitones", 3, "3 ST", false, { { "unitsCapitalized", "true" } } },
        { "steps", 4.9, "4 steps" }, { "steps", 1, "1 STEPS", false, { { "unitsCapitalized", "true" } } },
        { "semitonesWithSigns", 5.5, "+5" }, { "semitonesWithSigns", -5.5, "-5" }, { "semitonesWithSigns", 0, "0" },
        { "pan", -0.25, "25 L", false, { { "panScale", "100" } } }, { "pan", 0.004, "0 R", false, { { "panScale", "100" } } },
        { "pan", 0.0000005, "C", false, { { "panScale", "100" } } }, { "pan", 0.3, "0.3 R", true }, { "pan", -0.3, "0.3 L", true },
        { "pan", 0, "C", true },
        { "tempo", 120, "120.0 BPM" }, { "tempo", 120.25, "120.25 BPM", true },
        { "midiNote", 60, "C5" }, { "midiNote", 61, "C#5" }, { "midiNote", 0, "C0" }, { "midiNote", 127, "G10" },
        { "midiNote", 128, "" }, { "midiNote", -1, "" },
        { "midiCC", 7, "CC #7" }, { "midiPC", 12.9, "PC #12" }, { "midiChannel", 0, "1" }, { "midiChannel", 15, "16" },
        { "interval", 2, "2ND" }, { "interval", -3, "-3RD" }, { "interval", 11, "11TH" }, { "interval", 21, "21TH" },
        { "interval", 1, "1ST" }, { "interval", 0, "ROOT" },
        { "intervalWithSigns", 1, "2ND" }, { "intervalWithSigns", 2, "3RD" }, { "intervalWithSigns", 7, "8TH" },
        { "intervalWithSigns", -1, "-2ND" }, { "intervalWithSigns", 0, "ROOT" },
        { "frequencyGraph", 100, "100 Hz" }, { "frequencyGraph", 1500, "2 kHz" }, { "frequencyGraph", 20000, "20k" },
        { "frequencyGraph", 20000, "20K", false, { { "unitsCapitalized", "true" } } },
        { "frequencyGraph", 20000, "20K", true, { { "unitsCapitalized", "true" } } }, { "frequencyGraph", 1500, "1.5 kHz", true },
        { "cents", 12.5, "13 cents" }, { "cents", -12.5, "-13 cents" }, { "cents", 12.25, "12.25 CENTS", true, { { "unitsCapitalized", "true" } } },
    };

    for (auto& c : cases)
    {
        // A fresh conversion for each row keeps settings and state from leaking into the next one.
        auto conversion = make (c.key, c.fullPrecision, c.settings);
        ASSERT_NE (conversion, nullptr) << c.key;
        EXPECT_EQ (conversion->getTextForValue (nullptr, c.value), c.expected)
            << c.key << " of " << c.value << (c.fullPrecision ? " (full precision)" : "");
    }
}

// Integer parts are cut toward zero and clamped to the range of int. Simply keeping the low 32
// bits would turn 5000000000 into 705032704, and casting 1e300 to int is undefined behaviour in
// C++.
TEST (TextConversions, IntegerPartsSaturateBeyondThirtyTwoBits)
{
    const std::pair<juce::var, int> parts[] = {
        { (juce::int64) 5000000000, std::numeric_limits<int>::max() },
        { (juce::int64) -5000000000, std::numeric_limits<int>::min() },
        { 1e300, std::numeric_limits<int>::max() },
        { -2.9, -2 },
        { (juce::int64) 7, 7 },
    };
    for (const auto& [value, expected] : parts)
        EXPECT_EQ (TextNumberForms::integerPart (value), expected) << value.toString();

    // An attack range far beyond 32 bits: the shown whole number saturates.
    auto huge = build (element ("doubleProperty", { { "id", "envelope" }, { "min", "-1" }, { "max", "1" },
                                                    { "textAttackMin", "0" }, { "textAttackMax", "1e30" },
                                                    { "textConversion", "decayAttack" } })).second;
    // The value 1.0 is the top of the attack side, so it maps to 1e30 ms and is shown as the
    // largest int.
    EXPECT_EQ (huge->textConversion->getTextForValue (nullptr, 1.0), "A 2147483647 ms");
}

// Checks how typed text is read. Units may be in either case, and text without a number counts as
// 0, which is why an empty midiChannel gives -1 after its shift by one. Frequency and tempo drop a
// minus sign, while ms keeps it. Without a unit, ms2seconds takes the number as milliseconds.
TEST (TextConversions, TextToValueForEveryKind)
{
    const std::vector<FromTextCase> cases {
        { "withSign", "+3.5", 3.5 }, { "withSign", "-2", -2 }, { "withSign", "abc", 0 },
        { "percentage", "50 %", 0.5 }, { "percentage", "12,5 %", 0.125 },
        { "percentageDirect", "43 %", 43 }, { "customDecimals", "1,25", 1.25 }, { "customDecimals", "1.2.3", 1.2 },
        { "frequency", "2.5k", 2500 }, { "frequency", "2.5 KHZ", 2500 }, { "frequency", "440 Hz", 440 }, { "frequency", "-5 Hz", 5 },
        { "rate", "1.50 Hz", 1.5 }, { "seconds", "2.00 s", 2 }, { "ms", "-12.3 ms", -12.3 },
        { "ms2seconds", "2 s", 2000 }, { "ms2seconds", "300 ms", 300 }, { "ms2seconds", "300", 300 }, { "ms2seconds", "1.50 S", 1500 },
        { "levelDecibels", "-6.0 dB", -6 }, { "levelDecibels", "+3.0 dB", 3 }, { "levelDecibels", "dB", 0 },
        { "semitones", "-2 st", -2 }, { "steps", "4 steps", 4 }, { "semitonesWithSigns", "+5", 5 }, { "semitonesWithSigns", "-5", -5 },
        { "pan", "25 L", -0.25, { { "panScale", "100" } } }, { "pan", "25 R", 0.25, { { "panScale", "100" } } },
        { "pan", "C", 0, { { "panScale", "100" } } }, { "pan", "c", 0.0 }, { "pan", "0.3 L", -0.3 },
        { "tempo", "120.0 BPM", 120 }, { "tempo", "-120", 120 },
        { "midiNote", "C#5", 5 }, { "midiCC", "CC #7", 7 }, { "midiPC", "PC #12", 12 },
        { "midiChannel", "16", 15 }, { "midiChannel", "", -1 },
        { "interval", "-3RD", -3 }, { "interval", "ROOT", 0 }, { "interval", "11TH", 11 },
        { "intervalWithSigns", "8TH", 7 }, { "intervalWithSigns", "-2ND", -1 }, { "intervalWithSigns", "1ST", 0 },
        { "intervalWithSigns", "ROOT", 0 },
        { "frequencyGraph", "20k", 20000 }, { "frequencyGraph", "100 Hz", 100 },
        { "cents", "13 cents", 13 },
    };

    for (auto& c : cases)
    {
        auto conversion = make (c.key, false, c.settings);
        ASSERT_NE (conversion, nullptr) << c.key;
        // Scaling, such as dividing by panScale, can leave tiny floating-point errors, so values
        // are compared within 1e-9.
        EXPECT_NEAR ((double) conversion->getValueForText (c.text), c.expected, 1e-9) << c.key << " of \"" << c.text << "\"";
    }

    // Integer kinds give integers; pan's centre is the integer 0.
    EXPECT_TRUE (make ("midiCC")->getValueForText ("CC #7").isInt());
    EXPECT_TRUE (make ("pan")->getValueForText ("C").isInt());
    // Even a whole number typed as a percentage yields a double, because it is divided by 100.
    EXPECT_TRUE (make ("percentage")->getValueForText ("5").isDouble());
}

// "-INF" contains no digits, so the usual rule that text without a number reads as 0 would turn
// silence into 0 dB, full level. This text therefore needs its own handling, whatever its case or
// spacing.
TEST (TextConversions, TypedMinusInfinityIsSilenceNotZeroDecibels)
{
    auto plain = make ("levelDecibels");
    for (auto text : { "-INF dB", "-INF", "-inf", " - INF dB" })
    {
        const auto value = (double) plain->getValueForText (text);
        EXPECT_LE (value, -144.0) << text;
        // Reading and showing must agree: the value read is low enough to be displayed as "-INF
        // dB" again.
        EXPECT_EQ (plain->getTextForValue (nullptr, value), "-INF dB") << text;
    }

    // With a property definition it reads as the property's lowest level.
    auto deep = build (element ("doubleProperty", { { "id", "level" }, { "min", "-200" }, { "max", "12" }, { "textConversion", "levelDecibels" } })).second;
    EXPECT_DOUBLE_EQ ((double) deep->fullPrecisionTextConversion->getValueForText ("-INF dB"), -200.0);

    // Here the minimum lies above -144, so a fixed silence value would fall outside the property's
    // range. The result has to be the minimum, -60, and pass the validator.
    auto shallow = build (element ("doubleProperty", { { "id", "level" }, { "min", "-60" }, { "max", "12" }, { "textConversion", "levelDecibels" } })).second;
    auto typed = shallow->fullPrecisionTextConversion->getValueForText ("-INF dB");
    EXPECT_TRUE (shallow->validator (typed));
    EXPECT_DOUBLE_EQ ((double) typed, -60.0);

    EXPECT_LE ((double) TextConversionFactory::getInstance()->convertFromText ("levelDecibels", "-INF dB"), -144.0);
}

// Negative values run through the decay range and the rest through the attack range. For -0.5 the
// decay is 10 + 0.5 * (5000 - 10) = 2505 ms; for 0.5 the attack is 1 + 0.5 * (500 - 1) = 250.5 ms,
// shown rounded as 251.
TEST (TextConversions, DecayAttackReadsBothRangesAndRemembersTheLastForm)
{
    auto definition = build (element ("doubleProperty", { { "id", "envelope" }, { "min", "-1" }, { "max", "1" },
                                                          { "textDecayMin", "10" }, { "textDecayMax", "5000" },
                                                          { "textAttackMin", "1" }, { "textAttackMax", "500" },
                                                          { "textConversion", "decayAttack" } })).second;
    auto conversion = definition->textConversion;
    ASSERT_NE (conversion, nullptr);

    const std::pair<double, const char*> shown[] { { -1, "D 10 ms" }, { -0.5, "D 2505 ms" }, { 0, "A 1 ms" }, { 0.5, "A 251 ms" }, { 1, "A 500 ms" } };
    for (auto& [value, text] : shown)
        EXPECT_EQ (conversion->getTextForValue (nullptr, value), text) << value;

    // A leading letter selects the range, whatever was shown last.
    EXPECT_DOUBLE_EQ ((double) conversion->getValueForText ("D 2505 ms"), -0.5);
    EXPECT_DOUBLE_EQ ((double) conversion->getValueForText ("A 250.5"), 0.5);

    // Called only for its side effect: showing a decay makes the next number without a letter read
    // as a decay. After the attack text below, the same "2505" exceeds the attack maximum of 500
    // and is clamped to 1.0.
    conversion->getTextForValue (nullptr, -0.5);
    EXPECT_DOUBLE_EQ ((double) conversion->getValueForText ("2505"), -0.5);
    conversion->getTextForValue (nullptr, 0.5);
    EXPECT_DOUBLE_EQ ((double) conversion->getValueForText ("2505"), 1.0);

    EXPECT_EQ (definition->fullPrecisionTextConversion->getTextForValue (nullptr, 0.5), "A 250.5 ms");

    // Made without a definition it has empty ranges and still answers.
    auto bare = TextConversionFactory::getInstance()->createConversion ("decayAttack", nullptr, false);
    EXPECT_EQ (bare->getTextForValue (nullptr, 0.5), "A 0 ms");
    // With both range ends at 0 there is no width to divide by, and the answer is 0 rather than
    // NaN or infinity.
    EXPECT_DOUBLE_EQ ((double) bare->getValueForText ("A 3 ms"), 0.0);
}

// End texts replace the number when the value is within the conversion's tolerance of a definition
// limit. The normal tolerance is 0.0001, so 0.00005 shows "OFF" but 0.0002 shows "0.0". With
// tolerance 0, only the exact limit counts.
TEST (TextConversions, EndTextsApplyNearTheDefinitionLimitsOnly)
{
    auto definition = build (element ("doubleProperty", { { "id", "depth" }, { "min", "0" }, { "max", "10" } },
                                      { element ("textConversion", { { "id", "customDecimals" }, { "textAtMin", "OFF" }, { "textAtMax", "FULL" } }) })).second;
    auto normal = definition->textConversion;
    auto precise = definition->fullPrecisionTextConversion;
    ASSERT_NE (normal, nullptr);

    EXPECT_EQ (normal->getTextForValue (definition.get(), 0.0), "OFF");
    EXPECT_EQ (normal->getTextForValue (definition.get(), 0.00005), "OFF");
    EXPECT_EQ (normal->getTextForValue (definition.get(), 0.0002), "0.0");
    EXPECT_EQ (normal->getTextForValue (definition.get(), 10.0), "FULL");
    EXPECT_EQ (precise->getTextForValue (definition.get(), 0.0), "OFF");
    EXPECT_EQ (precise->getTextForValue (definition.get(), 0.00005), "5e-05");
    // Without a definition there are no limits to compare with, so the number is shown even though
    // textAtMin is set.
    EXPECT_EQ (normal->getTextForValue (nullptr, 0.0), "0.0");
    EXPECT_DOUBLE_EQ ((double) normal->getValueForText ("OFF"), 0.0);
}

TEST (TextConversions, ConversionElementsCarrySettingsAndCurves)
{
    auto* factory = TextConversionFactory::getInstance();
    // The curve maps values to shown numbers, 0 to 100 and 1 to 1100. Its points use two element
    // names, "curvePoint" and "point", and both must be accepted. A ValueTree child can have only
    // one parent, so each use below takes a copy.
    const auto points = element ("textCurvePoints", {}, { element ("curvePoint", { { "value", "0" }, { "ui", "100" } }),
                                                          element ("point", { { "value", "1" }, { "ui", "1100" } }) });

    auto curved = factory->createConversionFromTree (element ("textConversion", { { "id", "frequency" }, { "textCurveInterpolationType", "linear" } },
                                                              { points.createCopy() }),
                                                     nullptr, false);
    ASSERT_NE (curved, nullptr);
    ASSERT_NE (curved->curve, nullptr);
    // The id and the curve type are consumed while the conversion is made and must not remain
    // among its settings.
    EXPECT_FALSE (curved->attributes.contains ("textCurveInterpolationType"));
    EXPECT_FALSE (curved->attributes.contains ("id"));
    // Halfway between the points is 100 + 0.5 * 1000 = 600, and reading the text applies the
    // inverse curve to return to 0.5.
    EXPECT_EQ (curved->getTextForValue (nullptr, 0.5), "600 Hz");
    EXPECT_DOUBLE_EQ ((double) curved->getValueForText ("600 Hz"), 0.5);

    // Points alone do not make a curve. If the interpolation type is absent or unknown, the
    // conversion is still created, only without one.
    auto withoutKey = factory->createConversionFromTree (element ("textConversion", { { "id", "frequency" } }, { points.createCopy() }), nullptr, false);
    EXPECT_EQ (withoutKey->curve, nullptr);
    auto unknownCurve = factory->createConversionFromTree (element ("textConversion", { { "id", "frequency" }, { "textCurveInterpolationType", "cubic" } },
                                                                    { points.createCopy() }),
                                                           nullptr, false);
    EXPECT_EQ (unknownCurve->curve, nullptr);

    // Unlike a bad curve type, a missing or unknown id yields no conversion at all.
    EXPECT_EQ (factory->createConversionFromTree (element ("textConversion", {}), nullptr, false), nullptr);
    EXPECT_EQ (factory->createConversionFromTree (element ("textConversion", { { "id", "nope" } }), nullptr, false), nullptr);

    auto decimals = factory->createConversionFromTree (element ("textConversion", { { "id", "customDecimals" }, { "numDecimals", "3" } }), nullptr, true);
    EXPECT_TRUE (decimals->attributes["numDecimals"].isString());
    EXPECT_TRUE (decimals->fullPrecision);
    EXPECT_EQ (decimals->tolerance, 0.0);
}

// Shows a value and reads it back through the shared instance of its kind. The values are picked
// to survive display rounding: 12.5 ms keeps its one decimal, and channel 9 is shown as "10" and
// read back as 9. decayAttack cannot be listed because its shared instance is null, nor midiNote,
// since 61 is shown as "C#5" and that text reads as 5.
TEST (TextConversions, ShownTextsReadBackToTheShownNumber)
{
    const std::pair<const char*, double> values[] {
        { "withSign", 3.25 }, { "percentage", 0.25 }, { "percentageDirect", 40 }, { "customDecimals", 1.5 }, { "frequency", 1500 },
        { "frequency", 12000 }, { "rate", 2.5 }, { "seconds", 1.25 }, { "ms", 12.5 }, { "ms2seconds", 1500 }, { "ms2seconds", 250 },
        { "levelDecibels", -12.5 }, { "semitones", -7 }, { "steps", 3 }, { "semitonesWithSigns", 4 }, { "pan", -3 }, { "tempo", 99.5 },
        { "midiCC", 64 }, { "midiPC", 5 }, { "midiChannel", 9 }, { "interval", -5 }, { "intervalWithSigns", -4 },
        { "frequencyGraph", 20000 }, { "cents", -30 },
    };
    for (auto& [key, value] : values)
    {
        auto conversion = TextConversionFactory::getInstance()->getDefaultInstance (juce::Identifier (key));
        const auto text = conversion->getTextForValue (nullptr, value);
        EXPECT_NEAR ((double) conversion->getValueForText (text), value, 1e-9) << key << " via \"" << text << "\"";
    }
}
