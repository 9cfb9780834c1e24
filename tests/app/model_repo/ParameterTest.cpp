// Repository parameters: reading a catalogue element, conversions to and from 0..1, steps,
// display texts and typed text.
#include "ModelRepoTestSupport.h"

#include <cstring>

using namespace velmo::malvor;
using malvor::test::element;

namespace
{
// The 7 is the display position handed in from outside; it counts only where the element gives
// none itself. The result is null if the node could not be created.
std::shared_ptr<modelRepo::Parameter> readParameter (const juce::String& attributes)
{
    auto parameter = malvor::test::createNode<modelRepo::Parameter> ("modelRepoParameter.xml");
    if (parameter != nullptr)
        parameter->readFromElement (element ("<Parameter " + attributes + "/>"), 7);
    return parameter;
}

// Goes through double so that a value compares the same whether the var holds an integer or a
// floating-point number.
double number (const juce::var& value) { return static_cast<double> (value); }
} // namespace

// Reads one element with nearly every attribute set, then others with attributes missing, misspelt
// or empty to show the defaults, and finally an element of the wrong kind.
TEST (RepositoryParameter, ReadsTheCatalogueElement)
{
    auto parameter = readParameter (R"(name="GAIN" type="grMeter" hidden="udra" min="MIN_EQ_FREQ" max="MAX_EQ_FREQ"
                                       skew="LOG_SKEW" defaultValue="440" expAssignable="False" dynamic="true")");
    ASSERT_NE (parameter, nullptr);
    EXPECT_EQ (parameter->get ("name").toString(), "GAIN");
    // This 7 is the number for the type "grMeter". It only happens to equal the display position
    // checked further down.
    EXPECT_EQ (static_cast<int> (parameter->get ("type")), 7);
    EXPECT_TRUE (parameter->isMeter());
    EXPECT_EQ (static_cast<int> (parameter->get ("steps")), -1);
    EXPECT_FALSE (parameter->hasSteps());
    // Limits, skew and default may be names instead of numbers: here they stand for 20, 20000 and
    // 0.3, and DEFAULT_TEMPO below stands for 120.
    EXPECT_EQ (number (parameter->get ("min")), 20.0);
    EXPECT_EQ (number (parameter->get ("max")), 20000.0);
    EXPECT_EQ (number (parameter->get ("skew")), 0.3);
    EXPECT_EQ (static_cast<int> (parameter->get ("displayPos")), 7);
    EXPECT_FALSE (static_cast<bool> (parameter->get ("expAssignable")));
    EXPECT_TRUE (static_cast<bool> (parameter->get ("dynamic")));
    // "udra" is a special value of the hidden attribute: it sets this flag and leaves the general
    // one off. isHidden() then answers true for the name in capitals only, although the attribute
    // itself may be written in any case.
    EXPECT_TRUE (static_cast<bool> (parameter->get ("hiddenOnPmMini")));
    EXPECT_FALSE (static_cast<bool> (parameter->get ("hidden")));
    EXPECT_TRUE (parameter->isHidden ("UDRA"));
    EXPECT_FALSE (parameter->isHidden ("udra"));
    EXPECT_FALSE (parameter->isHidden (""));

    // The own value is bound and holds the default.
    auto value = parameter->getParameterValue();
    ASSERT_NE (value, nullptr);
    EXPECT_EQ (value->getRepositoryParameter(), parameter.get());
    // The value's type is a coarser number than the parameter's: 0 for this meter, 1 for "int", 2
    // for "string", and -1 while no parameter is bound.
    EXPECT_EQ (static_cast<int> (value->get ("type")), 0);
    EXPECT_EQ (number (value->getValue()), 440.0);

    auto other = readParameter (R"(type="Float" hidden="True" min="MAX_EQ_FREQ" displayPos="3" steps="" defaultValue="DEFAULT_TEMPO")");
    // The spelling "Float" gives no type, while "True" in the next attribute counts in any case.
    EXPECT_EQ (static_cast<int> (other->get ("type")), -1);
    EXPECT_TRUE (other->isHidden (""));
    EXPECT_EQ (number (other->get ("min")), 0.0) << "a MAX_ name is no minimum";
    // A limit that is not given defaults to 0 at the lower end and 1 at the upper.
    EXPECT_EQ (number (other->get ("max")), 1.0);
    EXPECT_EQ (static_cast<int> (other->get ("displayPos")), 3);
    // An empty step count is treated like a missing one: -1, which means no steps.
    EXPECT_EQ (static_cast<int> (other->get ("steps")), -1);
    EXPECT_TRUE (static_cast<bool> (other->get ("expAssignable")));
    EXPECT_EQ (number (other->get ("defaultValue")), 120.0);

    auto names = readParameter (R"(type="int" stepNames=" Off , On ,, ," steps="2")");
    // Names are split at commas and trimmed, and empty ones are dropped, so stray commas do not
    // shift the numbers of the names after them.
    EXPECT_EQ (names->getStepNames(), juce::StringArray ({ "Off", "On" }));
    EXPECT_EQ (static_cast<int> (names->getParameterValue()->get ("type")), 1);
    EXPECT_EQ (static_cast<int> (readParameter (R"(type="string")")->getParameterValue()->get ("type")), 2);

    // An element of another kind leaves the defaults and an unbound value.
    auto wrong = malvor::test::createNode<modelRepo::Parameter> ("modelRepoParameter.xml");
    malvor::test::LogCapture log;
    wrong->readFromElement (element (R"(<Model name="X"/>)"), 0);
    EXPECT_EQ (log.count ("INVALID MODEL REPO PARAMETER DATA"), 1);
    EXPECT_EQ (wrong->get ("name").toString(), "");
    EXPECT_EQ (static_cast<int> (wrong->getParameterValue()->get ("type")), -1);
}

// Numbers are read as juce::String::getDoubleValue reads them, to the bit; flags as the capitals
// juce::String::toUpperCase makes; of an attribute given twice, the first counts.
TEST (RepositoryParameter, ReadsNumbersFlagsAndRepeatedAttributesAsJucesTextFunctionsDo)
{
    // Besides ordinary numbers the list has missing digits on either side of the point, signs,
    // exponents, trailing letters and a leading space that is not ASCII. The long ones lie around
    // 15 to 17 significant digits, the limit of what a double can tell apart.
    std::vector<juce::String> numbers { "0", "1", "-1", "0.123", "-0.5", "007.25", "5.", ".5", "-.5", "123456789012345",
                                        "1234567890123456", "0.1", "0.30000000000000004", "-0", "0.0", "-0.0", " 1", "1e3",
                                        "1E-3", "+1", "1.2.3", "12abc", "", "-", ".", "nan", "-inf", "0.000000000000001",
                                        juce::String::fromUTF8 ("\xc2\xa0" "1") };
    // The fixed seed keeps the 300 extra numbers the same in every run.
    juce::Random random (5);
    for (int i = 0; i < 300; ++i)
        numbers.push_back (juce::String (random.nextInt (200000) - 100000) + "." + juce::String (random.nextInt (1000000000)));
    for (const auto& text : numbers)
    {
        SCOPED_TRACE (text);
        const auto read = number (readParameter ("type=\"float\" defaultValue=\"" + text + "\"")->get ("defaultValue"));
        const auto expected = text.getDoubleValue();
        // Compares bytes because == would accept 0.0 for -0.0 and would reject two equal NaNs.
        EXPECT_EQ (std::memcmp (&read, &expected, sizeof (double)), 0) << read << " for " << expected;
    }

    // The near misses matter most: a trailing space, a longer word, and letters past ASCII that a
    // comparison of ASCII bytes could get wrong.
    const char* const flags[] = { "udra", "UDRA", "Udra", "true", "TRUE", "tRuE", "True ", "yes", "", "trueish",
                                  "tr\xc3\xbc" "e", "\xef\xbd\x94rue", "\xc4\xb1" };
    for (const auto* flag : flags)
    {
        const auto text = juce::String::fromUTF8 (flag);
        SCOPED_TRACE (text);
        // The expected answer comes from JUCE's own capitals, so the test needs no list of which
        // spellings count.
        const auto upper = text.toUpperCase();
        auto parameter = readParameter ("hidden=\"" + text + "\" dynamic=\"" + text + "\" expAssignable=\"" + text + "\"");
        EXPECT_EQ (static_cast<bool> (parameter->get ("hiddenOnPmMini")), upper == "UDRA");
        EXPECT_EQ (static_cast<bool> (parameter->get ("hidden")), upper == "TRUE");
        EXPECT_EQ (static_cast<bool> (parameter->get ("dynamic")), upper == "TRUE");
        // An empty text gives false here, whereas leaving the attribute out gives true, as the
        // test above shows.
        EXPECT_EQ (static_cast<bool> (parameter->get ("expAssignable")), upper == "TRUE");
    }

    auto repeated = readParameter (R"(name="A" min="1" name="B" min="2" type="int" type="string")");
    EXPECT_EQ (repeated->get ("name").toString(), "A");
    EXPECT_EQ (number (repeated->get ("min")), 1.0);
    EXPECT_TRUE (repeated->isInt());
}

TEST (RepositoryParameter, ConvertsToAndFromTheNormalisedRange)
{
    // The skew is an exponent on the position within the range: 0.5 to the power of 0.3 is about
    // 0.81. Converting back has to undo it.
    auto logSkew = readParameter (R"(min="0" max="1" skew="0.3")");
    EXPECT_NEAR (number (logSkew->convertTo0to1 (0.5)), std::pow (0.5, 0.3), 1e-6);
    EXPECT_NEAR (number (logSkew->convertFrom0to1 (logSkew->convertTo0to1 (0.5))), 0.5, 1e-6);

    auto linear = readParameter (R"(min="-12" max="12" skew="0")"); // a skew of 0 counts as 1
    // 0 lies 12 above the minimum in a range of 24, hence 0.5. Input outside the range is limited
    // first, so 30 counts as 12 and gives 1, and a normalised -1 counts as 0 and gives -12. In
    // between, 0.25 of 24 is 6, and 6 above -12 is -6.
    EXPECT_DOUBLE_EQ (number (linear->convertTo0to1 (0.0)), 0.5);
    EXPECT_DOUBLE_EQ (number (linear->convertTo0to1 (30.0)), 1.0);
    EXPECT_DOUBLE_EQ (number (linear->convertFrom0to1 (0.25)), -6.0);
    EXPECT_DOUBLE_EQ (number (linear->convertFrom0to1 (-1.0)), -12.0);

    // A range of zero width normalises to 0, never to NaN, and maps back to its one value.
    auto flat = readParameter (R"(min="5" max="5")");
    // Tries the one legal value and one on either side of it. Plain division would give 0 / 0 for
    // the first.
    for (double v : { 5.0, 0.0, 9.0 })
    {
        const auto normalised = number (flat->convertTo0to1 (v));
        EXPECT_FALSE (std::isnan (normalised));
        EXPECT_EQ (normalised, 0.0);
    }
    EXPECT_EQ (number (flat->convertFrom0to1 (0.7)), 5.0);
    EXPECT_EQ (number (flat->snapToLegalValue (3.0)), 5.0);
    auto value = flat->getParameterValue();
    value->set ("value", 5.0);
    EXPECT_EQ (number (value->getNormalisedValue()), 0.0);

    // Pass-through parameters and curves leave values alone.
    auto dummy = readParameter (R"(name="DUMMY" min="0" max="10")");
    // The name alone makes it a pass-through: 7 in a range of 0 to 10 comes back as 7, not as 0.7.
    EXPECT_EQ (number (dummy->convertTo0to1 (7.0)), 7.0);
    auto text = readParameter (R"(type="string")");
    EXPECT_EQ (text->convertFrom0to1 ("abc").toString(), "abc");
    auto curve = readParameter (R"(min="0" max="100" xValues="0,0.5,1" yValues="0,10,100")");
    ASSERT_NE (curve->valueCurve, nullptr);
    // The element gives 100 as a y value, and the curve reaches it at x = 1. Stored values are x
    // values from here on, and the conversions return them unchanged.
    EXPECT_DOUBLE_EQ (number (curve->get ("max")), 1.0) << "limits are held as x values";
    EXPECT_DOUBLE_EQ (number (curve->convertTo0to1 (0.75)), 0.75);

    // Snapping only with an interval, which needs step names.
    auto stepped = readParameter (R"(min="0" max="2" steps="3" stepNames="A,B,C")");
    // Three steps from 0 to 2 lie 1 apart, so 1.4 goes down to 1 and 1.6 up to 2. The same element
    // without step names has no interval, and 1.4 stays.
    EXPECT_DOUBLE_EQ (number (stepped->snapToLegalValue (1.4)), 1.0);
    EXPECT_DOUBLE_EQ (number (stepped->snapToLegalValue (1.6)), 2.0);
    EXPECT_FLOAT_EQ ((float) number (readParameter (R"(min="0" max="2" steps="3")")->snapToLegalValue (1.4)), 1.4f);

    // A value without a repository parameter converts nothing.
    auto unbound = malvor::test::createNode<program::ParameterValue> ("programParameterValue.xml");
    malvor::test::LogCapture log;
    EXPECT_TRUE (unbound->getNormalisedValue().isVoid());
    unbound->set ("value", 3.0);
    // Without a parameter there is no range to convert with, so the value stays at 3. This call
    // and the getter above each log one line, which makes the two counted below.
    unbound->setNormalisedValue (0.5);
    EXPECT_EQ (number (unbound->getValue()), 3.0);
    EXPECT_EQ (log.count ("INVALID MODEL REPO PARAMETER"), 2);
    // Binding to null is allowed: the type goes back to -1 and the value is kept.
    unbound->setRepositoryParameter (nullptr);
    EXPECT_EQ (static_cast<int> (unbound->get ("type")), -1);
    EXPECT_EQ (number (unbound->getValue()), 3.0);
}

// Three steps sit at 0, 0.5 and 1, so a step is the normalised value times 2, rounded, and a
// normalised value is the step divided by 2.
TEST (RepositoryParameter, StepsFollowTheStepCount)
{
    auto three = readParameter (R"(steps="3")");
    EXPECT_EQ (three->getStepForNormalisedValue (1.0), 2);
    // 1.5 times 2 would be step 3, but this method stops at the last step, 2.
    EXPECT_EQ (three->getStepForNormalisedValue (1.5), 2);
    EXPECT_EQ (three->getStepForNormalisedValue (0.25), 1) << "halves round away from zero";
    EXPECT_EQ (three->getStepIndex (0.75), 2);
    // 1.6 times 2 is 3.2, which gives 3, one past the last step. A caller using the result as an
    // index into the step names has to limit it.
    EXPECT_EQ (three->getStepIndex (1.6), 3) << "not limited";
    EXPECT_DOUBLE_EQ (number (three->getNormalisedValueForStep (1)), 0.5);
    EXPECT_DOUBLE_EQ (number (three->getNormalisedValueForStep (5)), 1.0);
    EXPECT_DOUBLE_EQ (number (three->getNormalisedValueForStep (-1)), 0.0);
    EXPECT_FLOAT_EQ (three->getStepSize(), 0.5f);

    // Without a step count every value belongs to step 0, and the step size is the whole range.
    auto none = readParameter ("");
    EXPECT_EQ (none->getStepIndex (0.7), 0);
    EXPECT_EQ (none->getStepForNormalisedValue (0.7), 0);
    EXPECT_FLOAT_EQ (none->getStepSize(), 1.0f);
    // A single step makes the divisor 0: step 0 needs a rule of its own, and step 1 ends at the
    // upper limit.
    auto one = readParameter (R"(steps="1")");
    EXPECT_DOUBLE_EQ (number (one->getNormalisedValueForStep (0)), 0.0) << "0 / 0 gives 0";
    EXPECT_DOUBLE_EQ (number (one->getNormalisedValueForStep (1)), 1.0);
}

TEST (RepositoryParameter, DisplayTexts)
{
    struct Case
    {
        const char* attributes;
        double value;
        // From 1000 up a frequency is shown with "k" in place of the decimal point, so 12345
        // becomes "12k3". Size alone does not decide this, as 1500 ms stays "1500". The step
        // interval sets the decimals: 24 dB in 240 intervals is 0.1 each, hence "3.0". A tiny
        // negative value shows as "0.00", without a minus sign.
        const char* text;
        // Some units are shortened for display. They are left out when an end or middle text is
        // shown, but stay beside a step name.
        const char* units;
    };
    // With all three texts given, the value is shown as its distance from the middle in percent of
    // the range: 0.25 is 25 left of 0.5, and 80 of 100 is 30 to the right. The distance is rounded
    // first, so 0.504 still counts as the middle and 0.506 gives 1. A step without a name, as when
    // three steps have just one name, is shown as a number.
    const Case cases[] = {
        { R"(min="20" max="20000")", 12345.0, "12k3", "" },
        { R"(min="20" max="20000")", 10000.0, "10k", "" },
        { R"(min="20" max="20000")", 20000.0, "20k0", "" },
        { R"(min="20" max="20000")", 999.0, "999", "" },
        { R"(min="-12" max="12" steps="241" units="dB")", 3.0, "3.0", "dB" },
        { R"(min="0" max="1" units="Semitones")", 0.5, "0.50", "Sem" },
        { R"(min="0" max="1" units="Cents")", 0.5, "0.50", "Cent" },
        { R"(min="0" max="1" units="dB/oct")", 0.25, "0.25", "dB/o" },
        { R"(min="0" max="1" units="ms")", 1500.0, "1500", "ms" },
        { R"(min="0" max="1")", -0.00005, "0.00", "" },
        { R"(min="0" max="1")", -0.25, "-0.25", "" },
        { R"(min="0" max="10" showAsInteger="true")", 2.5, "3", "" },
        { R"(min="0" max="1" min_string="L" mid_string="C" max_string="R")", 0.25, "25 L", "" },
        { R"(min="0" max="1" min_string="L" mid_string="C" max_string="R")", 0.5, "C", "" },
        { R"(min="0" max="1" min_string="L" mid_string="C" max_string="R")", 0.504, "C", "" },
        { R"(min="0" max="1" min_string="L" mid_string="C" max_string="R")", 0.506, "1 R", "" },
        { R"(min="-1" max="1" min_string="L" mid_string="C" max_string="R")", -0.5, "25 L", "" },
        { R"(min="0" max="100" min_string="L" mid_string="C" max_string="R")", 80.0, "30 R", "" },
        { R"(min="0" max="10" min_string="Off" max_string="Full" units="dB")", 0.0, "Off", "" },
        { R"(min="0" max="10" min_string="Off" max_string="Full" units="dB")", 10.0, "Full", "" },
        { R"(min="0" max="10" mid_string="Centre" units="dB")", 5.0, "Centre", "" },
        { R"(min="0" max="2" steps="3" stepNames="Hall,Hall 2,Room" units="x")", 1.0, "Hall 2", "x" },
        { R"(min="0" max="2" steps="3" stepNames="Hall" units="x")", 2.0, "2", "x" },
        { R"(min="0" max="1" steps="2" stepNames="Off,On")", 1.0, "On", "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.attributes) + " value " + juce::String (c.value));
        auto parameter = readParameter (c.attributes);
        const auto [text, units] = parameter->getText (c.value, true);
        EXPECT_EQ (text, c.text);
        EXPECT_EQ (units, c.units);
        // With false the units come back empty, and the text is not checked again.
        EXPECT_EQ (parameter->getText (c.value, false).second, "");
    }

    auto level = readParameter (R"(min="-12" max="12" steps="241" units="dB")");
    // Here text and units are joined without a gap, while getText() returns them separately.
    EXPECT_EQ (level->getMinText(), "-12.0dB");
    EXPECT_EQ (level->getMaxText(), "12.0dB");

    // With a curve the stored x values are shown as the y values the user sees.
    auto curve = readParameter (R"(min="0" max="100" xValues="0,0.5,1" yValues="0,10,100" units="Hz")");
    EXPECT_EQ (curve->getText (0.5, true).first, "10");
    // Halfway between the points at 0.5 and 1, hence halfway between 10 and 100.
    EXPECT_EQ (curve->getText (0.75, true).first, "55");
}

TEST (RepositoryParameter, ReadsTypedText)
{
    // An exact step name (in any case) wins over a name the text only contains.
    auto reverb = readParameter (R"(min="0" max="2" steps="3" stepNames="Hall,Hall 2,Room")");
    // "hall 2" also contains "Hall", the first name in the list, so looking for contained names
    // first would give 0.
    EXPECT_EQ (static_cast<int> (reverb->parseText ("hall 2", false)), 1);
    EXPECT_EQ (static_cast<int> (reverb->parseText ("HALL", false)), 0);
    EXPECT_EQ (static_cast<int> (reverb->parseText ("big room", false)), 2);
    EXPECT_EQ (static_cast<int> (reverb->getValueForText ("Hall 2")), 1);
    auto shifted = readParameter (R"(min="-1" max="1" steps="3" stepNames="Down,Mid,Up")");
    // "Down" stands for -1, but a negative result counts as no match. The text is then read as a
    // number, and as it has no digits that gives 0.
    EXPECT_DOUBLE_EQ (number (shifted->parseText ("down", false)), 0.0) << "a negative step value falls back to the number";
    EXPECT_EQ (static_cast<int> (shifted->parseText ("up", false)), 1);

    auto pan = readParameter (R"(min="0" max="1" min_string="L" mid_string="C" max_string="R")");
    // Undoes the display: 25 to the left is 0.5 - 0.25, and 30 to the right is 0.5 + 0.3. Case
    // does not matter, and "centre" counts as the middle text "C".
    EXPECT_DOUBLE_EQ (number (pan->parseText ("25 l", true)), 0.25);
    EXPECT_DOUBLE_EQ (number (pan->parseText ("30 R", false)), 0.8);
    EXPECT_DOUBLE_EQ (number (pan->parseText ("centre", true)), 0.5);

    auto frequency = readParameter (R"(min="20" max="20000" min_string="Lo")");
    // A "k" multiplies by 1000. A text that contains the lower end's text gives the minimum, here
    // 20.
    EXPECT_DOUBLE_EQ (number (frequency->parseText ("1.5k", false)), 1500.0);
    EXPECT_DOUBLE_EQ (number (frequency->parseText ("lo cut", false)), 20.0);

    auto percent = readParameter (R"(min="0" max="100")");
    // A number outside the range is refused with a void value, not limited to 100 as the
    // conversions would do.
    EXPECT_TRUE (percent->getValueForText ("500").isVoid());
    EXPECT_DOUBLE_EQ (number (percent->getValueForText ("50.3")), 50.3) << "not snapped";

    auto curve = readParameter (R"(min="0" max="100" xValues="0,0.5,1" yValues="0,10,100")");
    // The user types y values: 55 lies between 10 and 100 and is turned back into the stored x
    // value 0.75. The range check applies to what was typed, so 150 is refused.
    EXPECT_DOUBLE_EQ (number (curve->getValueForText ("55")), 0.75);
    EXPECT_TRUE (curve->getValueForText ("150").isVoid());

    // Text that names no value cannot be used, even where 0 is in range.
    for (const auto* unusable : { "loud", "", "  ", "-" })
    {
        // Read as a number such a text would give 0, which both parameters accept, so the caller
        // could not tell it from a typed 0.
        EXPECT_TRUE (percent->getValueForText (unusable).isVoid()) << '"' << unusable << '"';
        EXPECT_TRUE (curve->getValueForText (unusable).isVoid()) << '"' << unusable << '"';
    }
    // These texts have no digits either, so the rule against unusable text must not catch step
    // names and end texts.
    EXPECT_EQ (static_cast<int> (reverb->getValueForText ("room")), 2) << "a step name is usable";
    EXPECT_DOUBLE_EQ (number (frequency->getValueForText ("Lo")), 20.0) << "an end text is usable";
}
