/*
 * Pins the property types and the definitions the PropertyFactory builds from elements or code:
 * typed defaults, limits, steps, skew, text forms and attributes. Most tests build a definition
 * and pass values through applyValue, which first coerces a value to the type and then lets the
 * validator snap or clamp it. Others call a type directly for its text conversions, with a null
 * definition where none is needed. One test compares two paths that must agree bit for bit:
 * NumericRangeValidator::prepare on plain doubles and the same steps on a juce::var.
 */
#include "PropertyTestSupport.h"

#include "velmo_mvc/mvc/model/ModelNode.h"
#include "velmo_mvc/mvc/properties/IndexPath.h"
#include "velmo_mvc/mvc/properties/NumericRangeValidator.h"
#include "velmo_mvc/mvc/properties/PropertyTypes.h"
#include "velmo_mvc/mvc/textconversion/TextConversionKinds.h"

#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>

using namespace velmo::mvc;
using malvor::test::applyValue;
using malvor::test::build;
using malvor::test::element;

namespace
{
// A second registration of a taken key: the first one must keep serving.
std::shared_ptr<const PropertyTypeBase> makeImpostorType() { return std::make_shared<PropertyTypeString>(); }
const PropertyFactory::Initializer duplicateIntRegistration { PropertyTypeKeys::intProperty, makeImpostorType };
} // namespace

TEST (PropertyFactory, RegistersTheTenTypesAndTheFirstRegistrationOfAKeyWins)
{
    auto* factory = PropertyFactory::getInstance();
    const juce::StringArray keys { "boolProperty", "intProperty", "doubleProperty", "stringProperty", "enumProperty",
                                   "timeProperty", "indexPathProperty", "modelProperty", "varProperty", "memoryBlockProperty" };
    // The second registration of the integer key must not add an entry, so the count equals the
    // number of keys listed.
    EXPECT_EQ (factory->getRegisteredKeys().size(), keys.size());
    for (auto& key : keys)
    {
        auto type = factory->getPropertyType (juce::Identifier (key));
        ASSERT_NE (type, nullptr) << key;
        EXPECT_EQ (type->getTypeIdentifier().toString(), key);
    }
    EXPECT_EQ (factory->getPropertyType ("noSuchProperty"), nullptr);
    // The cast checks the class itself: an instance from makeImpostorType is a PropertyTypeString.
    EXPECT_NE (dynamic_cast<const PropertyTypeInt64*> (factory->getPropertyType (PropertyTypeKeys::intProperty).get()), nullptr);
}

TEST (PropertyFactory, SkipsElementsWithoutIdOrTypeAndNamesVirtualProperties)
{
    // A null name tells the caller to skip the element. It is the answer both for a missing id and
    // for an unknown tag.
    EXPECT_TRUE (build (element ("intProperty", { { "default", "3" } })).first.isNull());
    EXPECT_TRUE (build (element ("fancyProperty", { { "id", "x" } })).first.isNull());

    // A virtual property yields its name without a definition, so a null definition alone does not
    // mean that the element was skipped.
    auto [name, definition] = build (element ("virtualProperty", { { "id", "shadow" } }));
    EXPECT_EQ (name.toString(), "shadow");
    EXPECT_EQ (definition, nullptr);

    // Read directly, an element without "id" still gets a name.
    auto type = PropertyFactory::getInstance()->getPropertyType (PropertyTypeKeys::stringProperty);
    EXPECT_EQ (type->buildFromData (element ("stringProperty", {})).first.toString(), "unnamed_property");
}

TEST (PropertyDefinitions, IntegerDefaultsLimitsAndClamping)
{
    auto [name, unlimited] = build (element ("intProperty", { { "id", "count" }, { "default", "7" } }));
    EXPECT_EQ (name.toString(), "count");
    ASSERT_NE (unlimited, nullptr);
    EXPECT_TRUE (unlimited->getDefaultValue().isInt64());
    EXPECT_EQ ((juce::int64) unlimited->getDefaultValue(), 7);
    // Missing limits are filled in as the ends of the 64-bit range, so callers can read "min" and
    // "max" without testing for void.
    EXPECT_EQ ((juce::int64) unlimited->getAttribute ("min"), std::numeric_limits<juce::int64>::min());
    EXPECT_EQ ((juce::int64) unlimited->getAttribute ("max"), std::numeric_limits<juce::int64>::max());
    // 1e12 does not fit in 32 bits, so this would fail if the value passed through an int on its
    // way.
    auto big = applyValue (unlimited, 1e12);
    EXPECT_TRUE (big.value.isInt64());
    EXPECT_EQ ((juce::int64) big.value, 1000000000000);
    EXPECT_EQ ((juce::int64) applyValue (unlimited, (juce::int64) -9000000000000000000).value, -9000000000000000000);

    // The arguments are default, minimum and maximum.
    auto limited = PropertyTypeInt64::createDefinition (5, 0, 10);
    EXPECT_EQ ((juce::int64) applyValue (limited, 11).value, 10);
    EXPECT_EQ ((juce::int64) applyValue (limited, -3).value, 0);
    // Coercion cuts the fraction before the limits apply: 2.9 becomes 2, not 3.
    EXPECT_EQ ((juce::int64) applyValue (limited, 2.9).value, 2);
    // The position is turned into a value in doubles, 0 + 0.29 * 10 = 2.9, and is not yet a whole
    // number. It becomes 2 when it is applied like any other new value.
    const auto fromPosition = limited->fromNormalised (0.29);
    EXPECT_TRUE (fromPosition.isDouble());
    EXPECT_NEAR ((double) fromPosition, 2.9, 1e-12);
    EXPECT_EQ ((juce::int64) applyValue (limited, fromPosition).value, 2);
    EXPECT_TRUE (limited->getAttribute ("id").isVoid());

    auto zeroToThree = build (element ("intProperty", { { "id", "i" }, { "min", "0" }, { "max", "3" } })).second;
    // Halfway between 0 and 3 is 1.5, which the write then cuts to 1.
    EXPECT_DOUBLE_EQ ((double) zeroToThree->fromNormalised (0.5), 1.5);
    EXPECT_EQ ((juce::int64) applyValue (zeroToThree, zeroToThree->fromNormalised (0.5)).value, 1);
    EXPECT_EQ ((juce::int64) applyValue (zeroToThree, 7).value, 3);
}

TEST (PropertyDefinitions, DoubleSnappingClampingAndSkew)
{
    auto stepped = build (element ("doubleProperty", { { "id", "d" }, { "min", "0" }, { "max", "1" }, { "step", "0.25" } })).second;
    ASSERT_NE (stepped, nullptr);
    EXPECT_TRUE (stepped->getAttribute ("step").isDouble());
    // Values snap to the nearest step: 0.3 / 0.25 = 1.2 goes to one step, 0.25. The tie 0.375 /
    // 0.25 = 1.5 goes up to two steps, 0.5.
    EXPECT_DOUBLE_EQ ((double) applyValue (stepped, 0.3).value, 0.25);
    EXPECT_DOUBLE_EQ ((double) applyValue (stepped, 0.375).value, 0.5);
    // 7 and -1 lie outside the range and end at its limits.
    EXPECT_DOUBLE_EQ ((double) applyValue (stepped, 7).value, 1.0);
    EXPECT_DOUBLE_EQ ((double) applyValue (stepped, -1).value, 0.0);

    auto halves = build (element ("doubleProperty", { { "id", "d" }, { "min", "0" }, { "step", "0.5" } })).second;
    // The same tie with another step: 0.74 / 0.5 = 1.48 gives one step, and 0.75 / 0.5 = 1.5 gives
    // two.
    EXPECT_DOUBLE_EQ ((double) applyValue (halves, 0.74).value, 0.5);
    EXPECT_DOUBLE_EQ ((double) applyValue (halves, 0.75).value, 1.0);

    // Both limits are 5, so the range holds a single value and each input ends there.
    auto inverted = build (element ("doubleProperty", { { "id", "d" }, { "min", "5" }, { "max", "5" } })).second;
    EXPECT_DOUBLE_EQ ((double) applyValue (inverted, 9).value, 5.0);

    auto linear = build (element ("doubleProperty", { { "id", "d" }, { "min", "0" }, { "max", "100" } })).second;
    EXPECT_DOUBLE_EQ ((double) linear->getAttribute ("skew"), 1.0);
    EXPECT_DOUBLE_EQ (linear->toNormalised (25.0), 0.25);
    EXPECT_DOUBLE_EQ ((double) linear->fromNormalised (0.25), 25.0);

    auto skewed = build (element ("doubleProperty", { { "id", "d" }, { "min", "0" }, { "max", "100" }, { "skew", "2" } })).second;
    // Skew is an exponent on the linear position: (50 / 100)^2 = 0.25 and (25 / 100)^2 = 0.0625.
    // The way back takes the root, so 0.25 gives 0.5 and the value 50.
    EXPECT_DOUBLE_EQ (skewed->toNormalised (50.0), 0.25);
    EXPECT_DOUBLE_EQ (skewed->toNormalised (25.0), 0.0625);
    EXPECT_DOUBLE_EQ ((double) skewed->fromNormalised (0.25), 50.0);
    // A position above 1 must not lead past the maximum.
    EXPECT_DOUBLE_EQ ((double) skewed->fromNormalised (2.0), 100.0);

    auto defaults = build (element ("doubleProperty", { { "id", "d" }, { "default", "0.5" } })).second;
    EXPECT_TRUE (defaults->getDefaultValue().isDouble());
    // The lower end is lowest(), because min() of a double is the smallest positive normal number.
    EXPECT_EQ ((double) defaults->getAttribute ("min"), std::numeric_limits<double>::lowest());
    EXPECT_EQ ((double) defaults->getAttribute ("max"), std::numeric_limits<double>::max());
}

TEST (PropertyDefinitions, NumberRangesWithoutAFiniteSpanNormaliseToZero)
{
    // The span of this range, max() - lowest(), overflows to infinity. For 1e300 the distance from
    // the lower end overflows too, and infinity / infinity would be NaN. The two empty ranges have
    // a span of 0, where 0 / 0 would be NaN as well.
    auto unbounded = build (element ("doubleProperty", { { "id", "d" } })).second;
    auto emptyDouble = build (element ("doubleProperty", { { "id", "d" }, { "min", "2" }, { "max", "2" } })).second;
    auto emptyInt = PropertyTypeInt64::createDefinition (4, 4, 4);

    for (auto& definition : { unbounded, emptyDouble, emptyInt })
        for (double value : { -1e300, -1.0, 0.0, 2.0, 4.0, 1e300 })
        {
            const auto position = definition->toNormalised (value);
            EXPECT_FALSE (std::isnan (position)) << value;
            // The plain comparison with 0.0 also holds the result to one fixed answer, whether the
            // value lies below, in or above the range.
            EXPECT_EQ (position, 0.0) << value;
        }

    // The ends of an unbounded range stay reachable, and its middle is no NaN either.
    EXPECT_EQ ((double) unbounded->fromNormalised (0.0), std::numeric_limits<double>::lowest());
    EXPECT_EQ ((double) unbounded->fromNormalised (1.0), std::numeric_limits<double>::max());
    EXPECT_FALSE (std::isnan ((double) unbounded->fromNormalised (0.5)));
    // An empty range has one value to offer, so any position leads to 4.
    EXPECT_DOUBLE_EQ ((double) emptyInt->fromNormalised (0.7), 4.0);

    // The 64-bit integer range is finite: an unlimited integer still normalises.
    auto unlimitedInt = build (element ("intProperty", { { "id", "i" } })).second;
    // In doubles the span is 2^64 and 0 lies 2^63 above the lower end, which gives 0.5.
    EXPECT_DOUBLE_EQ (unlimitedInt->toNormalised (0), 0.5);
}

TEST (PropertyDefinitions, SteppedValuesOverAnUnboundedRangeSnapFromZero)
{
    // Steps normally count from the minimum, but next to lowest() a step of 0.5 is far below the
    // precision of a double. Counting from zero gives 0.74 / 0.5 = 1.48 and so 0.5, and -3.3 / 0.5
    // = -6.6 and so -7 steps, -3.5.
    auto stepped = build (element ("doubleProperty", { { "id", "d" }, { "step", "0.5" } })).second;
    EXPECT_DOUBLE_EQ ((double) applyValue (stepped, 0.74).value, 0.5);
    EXPECT_DOUBLE_EQ ((double) applyValue (stepped, -3.3).value, -3.5);
}

TEST (PropertyDefinitions, PlainNumbersArePreparedAsTheVarPathPreparesThem)
{
    // Writes and refreshes of a double snap it in plain doubles where the definition allows:
    // the answer must be the var path's, bit for bit, at the edges too.
    auto custom = build (element ("doubleProperty", { { "id", "d" }, { "min", "0" }, { "max", "1" } })).second;
    // Stands for a validator the plain path cannot know about. It doubles the value, so a fast
    // path that ignored it would give a different answer.
    custom->validator = [] (juce::var& value) { value = (double) value * 2.0; return true; };
    auto noValidator = build (element ("doubleProperty", { { "id", "d" } })).second;
    // An empty validator is allowed and means that coercion alone decides the value.
    noValidator->validator = nullptr;

    // A definition with the answer expected from prepare: true if it can handle the number in
    // plain doubles, false if the caller has to go through a juce::var.
    struct Case
    {
        const char* name;
        std::shared_ptr<PropertyDefinition> definition;
        bool inPlainDoubles;
    };
    const Case cases[] = {
        { "stepped", build (element ("doubleProperty", { { "id", "d" }, { "min", "0" }, { "max", "1" }, { "step", "0.25" } })).second, true },
        { "empty range", build (element ("doubleProperty", { { "id", "d" }, { "min", "5" }, { "max", "5" } })).second, true },
        { "unbounded, stepped", build (element ("doubleProperty", { { "id", "d" }, { "step", "0.5" } })).second, true },
        { "unbounded", build (element ("doubleProperty", { { "id", "d" } })).second, true },
        { "made in code", PropertyTypeDouble::createDefinition (0.0, -1.0, 1.0), true },
        { "no validator", noValidator, true },
        { "another validator", custom, false },
        { "integer type", build (element ("intProperty", { { "id", "i" }, { "min", "0" }, { "max", "9" } })).second, false },
    };
    // The edges are a tie between two steps (0.375 with step 0.25), both signs of zero's
    // neighbourhood with -0.0 itself, values far outside the limits, the infinities and NaN.
    const double values[] = { 0.3, 0.375, 7.0, -1.0, -0.0, 5.0, 1e300, -1e300,
                              std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN() };

    for (const auto& c : cases)
        for (const auto value : values)
        {
            // prepare changes its argument in place, so it works on a copy and the original
            // remains for comparison.
            auto number = value;
            const bool plain = NumericRangeValidator::prepare (*c.definition, number);
            ASSERT_EQ (plain, c.inPlainDoubles) << c.name;
            if (! plain)
            {
                // A refusal must leave the number untouched, since the caller goes on with it. The
                // bytes are compared because NaN is unequal to itself and -0.0 equals 0.0.
                EXPECT_TRUE (std::memcmp (&number, &value, sizeof (double)) == 0) << c.name << " " << value;
                continue;
            }

            // The reference path: the steps of applyValue, written out here because one case has
            // no validator and calling an empty std::function throws.
            juce::var throughVar (value);
            c.definition->type->sanitiseValue (throughVar);
            ASSERT_TRUE (! c.definition->validator || c.definition->validator (throughVar)) << c.name;
            ASSERT_TRUE (throughVar.isDouble()) << c.name;
            const auto expected = (double) throughVar;
            // NaN has many bit patterns, so being NaN is enough here. For other results the bytes
            // must match, which includes the sign of zero.
            if (std::isnan (expected))
                EXPECT_TRUE (std::isnan (number)) << c.name;
            else
                EXPECT_TRUE (std::memcmp (&number, &expected, sizeof (double)) == 0) << c.name << " " << value << " gave " << number;

            // A write's preparation of a double gives the same value and kind.
            juce::var written (value);
            ASSERT_TRUE (ModelNode::prepareValue (*c.definition, written)) << c.name;
            EXPECT_TRUE (written.isDouble()) << c.name;
            // NaN is left out because EXPECT_EQ on it would fail even for a correct result.
            if (! std::isnan (expected))
                EXPECT_EQ ((double) written, expected) << c.name << " " << value;
        }
}

TEST (PropertyDefinitions, BoolValuesTextAndPositions)
{
    auto definition = build (element ("boolProperty", { { "id", "b" }, { "default", "yes" } })).second;
    EXPECT_TRUE (definition->getDefaultValue().isBool());
    EXPECT_TRUE ((bool) definition->getDefaultValue());
    // Without a default the property starts as false.
    EXPECT_FALSE ((bool) build (element ("boolProperty", { { "id", "b" } })).second->getDefaultValue());

    auto type = definition->type;
    // Case and surrounding space do not matter, as "TRUE" and "True " show.
    for (auto text : { "TRUE", "yes", "1", "True ", "true" })
        EXPECT_TRUE ((bool) type->valueFromString (nullptr, text)) << text;
    for (auto text : { "no", "0", "", "false" })
        EXPECT_FALSE ((bool) type->valueFromString (nullptr, text)) << text;
    // Non-zero numbers count as true, and the text is the word, not the number.
    EXPECT_EQ (type->valueToString (nullptr, 3), "true");

    EXPECT_TRUE (applyValue (definition, 2).value.isBool());
    // The threshold itself is false: a position has to lie above 0.5 to give true.
    EXPECT_FALSE ((bool) definition->fromNormalised (0.5));
    EXPECT_TRUE ((bool) definition->fromNormalised (0.5000001));
    EXPECT_EQ (definition->toNormalised (true), 1.0);
}

TEST (PropertyDefinitions, TextFormsOfTheOtherTypes)
{
    auto* factory = PropertyFactory::getInstance();
    auto indexPaths = factory->getPropertyType (PropertyTypeKeys::indexPathProperty);
    // A negative position of -1 is written as "undefined", and the same word is read back as -1.
    EXPECT_EQ (indexPaths->valueToString (nullptr, velmo::IndexPath { 3, -1 }.toVar()), "3,undefined");
    EXPECT_EQ (velmo::IndexPath::fromVar (indexPaths->valueFromString (nullptr, "undefined,7")), (velmo::IndexPath { -1, 7 }));
    // Other negative numbers are kept as numbers, and leading space is ignored.
    EXPECT_EQ (velmo::IndexPath::fromVar (indexPaths->valueFromString (nullptr, " -12,4")), (velmo::IndexPath { -12, 4 }));
    // An empty part reads as 0, unlike a part with other text, which reads as -1.
    EXPECT_EQ (velmo::IndexPath::fromVar (indexPaths->valueFromString (nullptr, "4,")), (velmo::IndexPath { 4, 0 }));
    // A part that is neither "undefined" nor a number is no position, not position 0.
    EXPECT_EQ (velmo::IndexPath::fromVar (indexPaths->valueFromString (nullptr, "abc,7")), (velmo::IndexPath { -1, 7 }));
    EXPECT_EQ (velmo::IndexPath::fromVar (indexPaths->valueFromString (nullptr, "2, x")), (velmo::IndexPath { 2, -1 }));
    // The text must have exactly two parts. Otherwise the whole path is undefined, even if single
    // parts are numbers.
    for (auto text : { "1,2,3", "5", ",,", "" })
        EXPECT_EQ (velmo::IndexPath::fromVar (indexPaths->valueFromString (nullptr, text)), velmo::IndexPath()) << text;
    // A block of the wrong size cannot be read as a path. Coercion replaces it with a 16-byte one
    // whose two positions are undefined, rather than padding the 12 zero bytes, which would give
    // positions of 0.
    juce::var twelveBytes (juce::MemoryBlock (12, true));
    indexPaths->sanitiseValue (twelveBytes);
    EXPECT_EQ (twelveBytes.getBinaryData()->getSize(), 16u);
    EXPECT_EQ (indexPaths->valueToString (nullptr, twelveBytes), "undefined,undefined");
    EXPECT_EQ (indexPaths->valueToString (nullptr, juce::var (12)), "undefined,undefined");

    auto blocks = factory->getPropertyType (PropertyTypeKeys::memoryBlockProperty);
    const juce::MemoryBlock bytes ("abcde", 5);
    // The text form is Base64: five bytes leave an incomplete last group, hence the one "=".
    EXPECT_EQ (blocks->valueToString (nullptr, bytes), "YWJjZGU=");
    EXPECT_EQ (*blocks->valueFromString (nullptr, "YWJjZGU=").getBinaryData(), bytes);
    EXPECT_EQ (blocks->valueFromString (nullptr, "").getBinaryData()->getSize(), 0u);
    // Malformed text gives an empty block. The valid start "YW" is not kept as a partial result.
    EXPECT_EQ (blocks->valueFromString (nullptr, "YW!!").getBinaryData()->getSize(), 0u);
    EXPECT_EQ (blocks->valueToString (nullptr, juce::var()), "");

    auto times = factory->getPropertyType (PropertyTypeKeys::timeProperty);
    // Times are 64-bit milliseconds since 1970 in UTC. Text that cannot be read gives 0, which is
    // also the valid time of the epoch itself.
    EXPECT_EQ ((juce::int64) times->valueFromString (nullptr, ""), 0);
    EXPECT_EQ ((juce::int64) times->valueFromString (nullptr, "not a time"), 0);
    // 1500 ms is one and a half seconds after the epoch, and the text keeps the milliseconds.
    EXPECT_EQ (times->valueToString (nullptr, (juce::int64) 1500), "1970-01-01T00:00:01.500Z");
    EXPECT_EQ ((juce::int64) times->valueFromString (nullptr, "2020-02-03T04:05:06.789Z"), 1580702706789);

    auto ints = factory->getPropertyType (PropertyTypeKeys::intProperty);
    // Reading skips leading space and stops at the first character that is no digit. If no digits
    // come first, as in "x1", the result is 0.
    EXPECT_EQ ((juce::int64) ints->valueFromString (nullptr, "  -42abc"), -42);
    EXPECT_EQ ((juce::int64) ints->valueFromString (nullptr, "x1"), 0);

    auto strings = build (element ("stringProperty", { { "id", "s" }, { "default", "hello" } })).second;
    EXPECT_EQ (strings->getDefaultValue().toString(), "hello");
    EXPECT_TRUE (applyValue (strings, 5).value.isString());
    EXPECT_EQ (build (element ("varProperty", { { "id", "v" } })).second->getDefaultValue().toString(), "");
}

TEST (PropertyTypes, IntegerConversionsSaturateAtTheSixtyFourBitLimits)
{
    constexpr auto top = std::numeric_limits<juce::int64>::max();
    constexpr auto bottom = std::numeric_limits<juce::int64>::min();
    auto* factory = PropertyFactory::getInstance();
    auto ints = factory->getPropertyType (PropertyTypeKeys::intProperty);
    auto times = factory->getPropertyType (PropertyTypeKeys::timeProperty);

    // Coercion: doubles beyond the range (a plain cast would be undefined) and over-long texts.
    const std::pair<juce::var, juce::int64> coerced[] = {
        { 9223372036854775808.0, top }, // 2^63
        { 1e300, top },
        { -9223372036854775808.0, bottom },
        { -1e300, bottom },
        { std::numeric_limits<double>::quiet_NaN(), 0 },
        { 2.9, 2 },
        { -2.9, -2 },
        { "99999999999999999999", top },
        { "-9223372036854775808", bottom },
        { "-99999999999999999999", bottom },
        { " 17x", 17 },
    };
    for (size_t i = 0; i < std::size (coerced); ++i)
    {
        // Integers and times are both stored as 64-bit integers and must follow the same
        // conversion rules.
        for (auto& type : { ints, times })
        {
            // sanitiseValue works in place, so each type needs its own copy of the input.
            auto value = coerced[i].first;
            type->sanitiseValue (value);
            EXPECT_TRUE (value.isInt64()) << "case " << i;
            EXPECT_EQ ((juce::int64) value, coerced[i].second) << type->getTypeIdentifier().toString() << ", case " << i;
        }
    }

    // Text forms.
    EXPECT_EQ (ints->valueToString (nullptr, 1e30), "9223372036854775807");
    EXPECT_EQ (ints->valueToString (nullptr, -1e30), "-9223372036854775808");
    // Includes the last text that fits and the first that does not at each end: ...807 and ...808
    // above, ...808 and ...809 below. A sign without digits reads as 0.
    const std::pair<const char*, juce::int64> read[] = {
        { "9223372036854775807", top }, { "9223372036854775808", top },   { "123456789012345678901234567890", top },
        { "-9223372036854775808", bottom }, { "-9223372036854775809", bottom }, { "+5", 5 }, { "\t -12x", -12 }, { "-", 0 },
    };
    for (const auto& [text, expected] : read)
        EXPECT_EQ ((juce::int64) ints->valueFromString (nullptr, text), expected) << text;

    // Limits read from the element, and the validator of a limited property.
    auto wide = build (element ("intProperty", { { "id", "w" }, { "min", "-9223372036854775808" }, { "max", "99999999999999999999" } })).second;
    EXPECT_EQ ((juce::int64) wide->getAttribute ("min"), bottom);
    EXPECT_EQ ((juce::int64) wide->getAttribute ("max"), top);
    // The validator is called here without coercion before it, so it has to handle a double beyond
    // the 64-bit range by itself: 1e30 must end at 10, and -1e30 at -10.
    auto limited = PropertyTypeInt64::createDefinition (0, -10, 10);
    juce::var huge (1e30);
    EXPECT_TRUE (limited->validator (huge));
    EXPECT_EQ ((juce::int64) huge, 10);
    juce::var tiny (-1e30);
    EXPECT_TRUE (limited->validator (tiny));
    EXPECT_EQ ((juce::int64) tiny, -10);
}

TEST (PropertyDefinitions, AttributesTagsCurvePointsAndTextConversions)
{
    auto [name, definition] = build (element ("stringProperty",
                                              { { "id", "label" }, { "tags", "alwaysFire, persistent" }, { "custom", "42" } }));
    ASSERT_NE (definition, nullptr);
    // The tags are split at the comma and trimmed, so "persistent" is found without its leading
    // space.
    EXPECT_TRUE (definition->hasOwnTags);
    EXPECT_TRUE (definition->hasTag ("alwaysFire"));
    EXPECT_TRUE (definition->hasTag ("persistent"));
    // The empty identifier counts as a tag of each definition, so a filter without a tag lets this
    // one through.
    EXPECT_TRUE (definition->hasTag (juce::Identifier()));
    EXPECT_FALSE (definition->hasTag ("other"));
    // Attributes the type does not know are kept as the text they came in.
    EXPECT_EQ (definition->getAttribute ("custom").toString(), "42");
    EXPECT_TRUE (definition->getAttribute ("absent").isVoid());
    EXPECT_TRUE (definition->hasAttribute ("custom"));
    EXPECT_TRUE (definition->hasAttribute ("id"));
    EXPECT_FALSE (definition->hasAttribute ("absent"));
    EXPECT_FALSE (definition->hasAttribute ("alwaysFire")); // a tag is no attribute
    EXPECT_EQ (definition->textConversion, nullptr);

    auto untagged = build (element ("stringProperty", { { "id", "s" }, { "tags", "" } })).second;
    // An empty "tags" attribute still counts as the definition's own statement about tags, though
    // the list stays empty.
    EXPECT_TRUE (untagged->hasOwnTags);
    EXPECT_TRUE (untagged->tags.empty());

    auto curved = build (element ("doubleProperty", { { "id", "d" } },
                                  { element ("textCurvePoints", {},
                                             { element ("curvePoint", { { "value", "0" }, { "ui", "100" } }),
                                               element ("somethingElse", { { "value", "1" }, { "ui", "2" } }) }) })).second;
    const auto* points = curved->getAttribute ("textCurvePoints").getArray();
    ASSERT_NE (points, nullptr);
    // Children with another tag are ignored, so one of the two remains. A point is stored as a
    // pair, value first and ui second, still in text form.
    ASSERT_EQ (points->size(), 1);
    EXPECT_EQ ((*points)[0][0].toString(), "0");
    EXPECT_EQ ((*points)[0][1].toString(), "100");

    // The attribute wins over the child; both instances are made, the second with full precision.
    auto converted = build (element ("doubleProperty", { { "id", "f" }, { "textConversion", "frequency" } },
                                     { element ("textConversion", { { "id", "ms" } }) })).second;
    ASSERT_NE (converted->textConversion, nullptr);
    EXPECT_EQ (converted->textConversion->getTypeIdentifier().toString(), "frequency");
    EXPECT_FALSE (converted->textConversion->fullPrecision);
    EXPECT_TRUE (converted->fullPrecisionTextConversion->fullPrecision);

    auto fromChild = build (element ("doubleProperty", { { "id", "f" } },
                                     { element ("textConversion", { { "id", "ms" }, { "numDecimals", "0" } }) })).second;
    ASSERT_NE (fromChild->textConversion, nullptr);
    // With no decimals 12.6 is rounded to 13, not cut to 12.
    EXPECT_EQ (fromChild->textConversion->getTextForValue (fromChild.get(), 12.6), "13 ms");

    // An unknown conversion does not stop the definition from being built. It just has no text
    // conversion, so users have to test for null.
    EXPECT_EQ (build (element ("doubleProperty", { { "id", "f" }, { "textConversion", "unknownKind" } })).second->textConversion, nullptr);
}

TEST (PropertyDefinitions, CodeMadeDefinitionsCarryTypedAttributes)
{
    // The arguments are default, minimum, maximum and skew.
    auto doubles = PropertyTypeDouble::createDefinition (0.5, 0.0, 2.0, 3.0);
    EXPECT_EQ (doubles->type->getTypeIdentifier(), PropertyTypeKeys::doubleProperty);
    EXPECT_TRUE (doubles->getAttribute ("min").isDouble());
    EXPECT_DOUBLE_EQ ((double) doubles->getAttribute ("skew"), 3.0);
    // A definition made in code has no element to take an id from, and no step unless one is
    // given. Without a step the value 1.2345 passes unsnapped.
    EXPECT_TRUE (doubles->getAttribute ("id").isVoid());
    EXPECT_TRUE (doubles->getAttribute ("step").isVoid());
    EXPECT_DOUBLE_EQ ((double) applyValue (doubles, 1.2345).value, 1.2345);

    auto ints = PropertyTypeInt64::createDefinition (1, 0, 9);
    EXPECT_TRUE (ints->getDefaultValue().isInt64());
    EXPECT_TRUE ((bool) PropertyTypeBool::createDefinition (true)->getDefaultValue());
    EXPECT_EQ (PropertyTypeString::createDefinition ("x")->getDefaultValue().toString(), "x");
}
