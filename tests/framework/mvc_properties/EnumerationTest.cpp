/*
 * Pins how enumeration properties are built, validated, positioned and turned into text, whether
 * their values come from child elements, from a registered enumeration or from code. The static
 * initialisers below register test enumerations with the EnumFactory before the tests run, and the
 * tests then read them back by identifier. Element trees go through build, which yields a name and
 * a definition, and applyValue then coerces and validates a value against that definition.
 * Refusals are checked in two ways: a null definition, or a log line caught by a LogCapture that
 * must be alive while the refusal happens.
 */
#include "PropertyTestSupport.h"

#include "app/core/ApplicationEnums.h"
#include "velmo_mvc/mvc/properties/EnumFactory.h"
#include "velmo_mvc/mvc/properties/PropertyTypeEnum.h"

using namespace velmo::mvc;
using malvor::test::applyValue;
using malvor::test::build;
using malvor::test::element;

namespace
{
// The duplicate rules: an enumeration declared again replaces the first declaration with its
// values; a second constant of one name is dropped; two names for one value are both listed.
const juce::Identifier redeclared { "testRedeclared" };
// Static objects in one file are initialised from top to bottom, so the order of these lines is
// the order of registration. A and B belong to the first declaration and C to the second. Moving C
// above redeclaredAgain would put it into the declaration that gets replaced.
const EnumFactory::EnumInitializer redeclaredFirst { redeclared, PropertyTypeKeys::intProperty };
const EnumFactory::EnumValueInitializer redeclaredA { redeclared, "A", EnumBase (redeclared, 1, 0) };
const EnumFactory::EnumValueInitializer redeclaredB { redeclared, "B", EnumBase (redeclared, 2, 1) };
const EnumFactory::EnumInitializer redeclaredAgain { redeclared, PropertyTypeKeys::intProperty };
const EnumFactory::EnumValueInitializer redeclaredC { redeclared, "C", EnumBase (redeclared, 3, 0) };

const juce::Identifier duplicates { "testDuplicates" };
const EnumFactory::EnumInitializer duplicatesEnum { duplicates, PropertyTypeKeys::stringProperty };
const EnumFactory::EnumValueInitializer duplicatesFirst { duplicates, "One", EnumBase (duplicates, "one", 0) };
// Dropped because "One" is taken: "one" stays the value of that name, and a look-up of "uno" finds
// nothing.
const EnumFactory::EnumValueInitializer duplicatesSameName { duplicates, "One", EnumBase (duplicates, "uno", 1) };
const EnumFactory::EnumValueInitializer duplicatesSameValueA { duplicates, "Two", EnumBase (duplicates, "two", 2) };
// Shares the value "two" with the entry above, and a look-up by that value returns this later
// constant, index 3.
const EnumFactory::EnumValueInitializer duplicatesSameValueB { duplicates, "Deux", EnumBase (duplicates, "two", 3) };

const juce::Identifier untyped { "testUntyped" };
// The value type names no registered property type. The enumeration is still kept, with a null
// valueType, but a property of this type cannot be built from it.
const EnumFactory::EnumInitializer untypedEnum { untyped, "noSuchType" };
const EnumFactory::EnumValueInitializer untypedValue { untyped, "X", EnumBase (untyped, 1, 0) };

// Builds an enumeration with three usable entries, 0, 1 and 2. The "comment" child must be skipped
// although it has a value, and the last entry has no name, so its value serves as display text.
// The default is passed as text to let a test choose one outside the list.
juce::ValueTree inlineEnum (const juce::String& defaultText)
{
    return element ("enumProperty", { { "id", "mode" }, { "type", "intProperty" }, { "default", defaultText } },
                    { element ("enumValues", {},
                               { element ("enumValue", { { "value", "0" }, { "name", "Off" } }),
                                 element ("enumValue", { { "value", "1" }, { "name", "On" }, { "colour", "red" } }),
                                 element ("comment", { { "value", "9" } }),
                                 element ("enumValue", { { "value", "2" } }) }) });
}
} // namespace

TEST (Enumerations, InlineValuesGiveTypedDefaultValidatorAndPositions)
{
    auto [name, definition] = build (inlineEnum ("1"));
    ASSERT_NE (definition, nullptr);
    // The attributes are text, so a 64-bit integer here shows that the default was converted
    // through the value type.
    EXPECT_TRUE (definition->getDefaultValue().isInt64());
    EXPECT_EQ ((juce::int64) definition->getDefaultValue(), 1);
    EXPECT_EQ (definition->getAttribute ("type").toString(), "intProperty");

    const auto entries = getEnumValues (definition);
    ASSERT_EQ (entries.size(), 3u);
    EXPECT_EQ (entries[0].displayText, "Off");
    EXPECT_EQ (entries[2].displayText, "2");
    EXPECT_TRUE (entries[1].value.isInt64());
    EXPECT_EQ (entries[1].properties["colour"].toString(), "red");
    // The attributes of the element, "value" included, stay readable as text in properties, next
    // to the typed value.
    EXPECT_EQ (entries[1].properties["value"].toString(), "1");
    EXPECT_EQ (indexOfEnumValue (definition, (juce::int64) 2), 2);
    EXPECT_EQ (indexOfEnumValue (definition, 7), -1);
    EXPECT_FALSE (findEnumValue (definition, 7).has_value());

    EXPECT_TRUE (applyValue (definition, 2).accepted);
    {
        malvor::test::LogCapture log;
        EXPECT_FALSE (applyValue (definition, 5).accepted);
        EXPECT_EQ (log.count ("ENUM PROPERTY SET TO UNALLOWED VALUE 5"), 1);
    }

    // A position is the entry's index divided by the count less one: index 2 of three entries
    // gives 2 / 2 = 1.0 and index 1 gives 0.5. A value outside the list gives 0.0, the same
    // position as the first entry.
    EXPECT_DOUBLE_EQ (definition->toNormalised ((juce::int64) 2), 1.0);
    EXPECT_DOUBLE_EQ (definition->toNormalised ((juce::int64) 1), 0.5);
    EXPECT_DOUBLE_EQ (definition->toNormalised ((juce::int64) 9), 0.0);
    // The way back multiplies by 2 and cuts the fraction: 0.99 gives 1.98 and so index 1, and -0.1
    // gives -0.2 and so index 0. Positions whose index falls outside the list, such as -0.5 (index
    // -1) and 1.5 (index 3), give a void value.
    EXPECT_EQ ((juce::int64) definition->fromNormalised (0.99), 1);
    EXPECT_EQ ((juce::int64) definition->fromNormalised (1.0), 2);
    EXPECT_EQ ((juce::int64) definition->fromNormalised (-0.1), 0);
    EXPECT_TRUE (definition->fromNormalised (-0.5).isVoid());
    EXPECT_TRUE (definition->fromNormalised (1.5).isVoid());

    EXPECT_EQ (definition->type->valueToString (definition, (juce::int64) 2), "2");
    // An unlisted value is written as the default. The text is the default's value "1", not its
    // display name "On", so that valueFromString can read it again.
    EXPECT_EQ (definition->type->valueToString (definition, 5), "1");
    EXPECT_EQ ((juce::int64) definition->type->valueFromString (definition, "2"), 2);
    EXPECT_EQ ((juce::int64) definition->type->valueFromString (definition, "8"), 1);
}

TEST (Enumerations, ADefaultOutsideTheListIsRefusedAndTheFirstEntryUsed)
{
    // The message is logged while the definition is built, so the capture has to exist before
    // build is called.
    malvor::test::LogCapture log;
    auto definition = build (inlineEnum ("7")).second;
    ASSERT_NE (definition, nullptr);
    EXPECT_TRUE (definition->getDefaultValue().isInt64());
    EXPECT_EQ ((juce::int64) definition->getDefaultValue(), 0);
    const auto line = log.lineWithMessage ("ENUM PROPERTY DEFAULT NOT AMONG ITS VALUES mode = 7");
    EXPECT_TRUE (line.contains ("[ERROR]")) << log.lines().joinIntoString ("\n");

    // The same for a registered enumeration and for definitions made in code.
    auto registered = build (element ("enumProperty", { { "id", "e" }, { "type", "cloudLoginScreen" }, { "default", "9" } })).second;
    // The text "9" matches none of the registered values 0 to 4, so the first entry, SignIn with
    // value 0, becomes the default.
    EXPECT_EQ ((juce::int64) registered->getDefaultValue(), 0);
    auto coded = PropertyTypeEnum::createDefinition ("z", "stringProperty", std::vector<juce::var> { "a", "b" });
    EXPECT_EQ (coded->getDefaultValue().toString(), "a");

    // Without a default nothing is refused: the default stays void.
    auto noDefault = build (element ("enumProperty", { { "id", "e" }, { "type", "cloudLoginScreen" } })).second;
    EXPECT_TRUE (noDefault->getDefaultValue().isVoid());
}

TEST (Enumerations, SingleEntryNormalisesToZero)
{
    auto definition = PropertyTypeEnum::createDefinition ("only", "stringProperty", std::vector<juce::var> { "only" });
    ASSERT_NE (definition, nullptr);
    // With one entry the count less one is zero, so a plain division would give 0 / 0. The
    // position must be 0.0 instead, and any position from 0 to 1 leads back to index 0.
    EXPECT_EQ (definition->toNormalised ("only"), 0.0);
    EXPECT_EQ (definition->fromNormalised (0.7).toString(), "only");
}

TEST (Enumerations, RefusedElements)
{
    // A juce::ValueTree node can have one parent at most, so each element below that needs these
    // values gets its own copy.
    const auto values = element ("enumValues", {}, { element ("enumValue", { { "value", "a" } }) });
    const juce::ValueTree refused[] {
        // The refused cases in order: no type, an enumeration as its own value type, an unknown
        // type name, a registered enumeration that is given values of its own, a plain type
        // without values, and a registered enumeration whose value type is unknown.
        element ("enumProperty", { { "id", "e" } }, { values.createCopy() }),
        element ("enumProperty", { { "id", "e" }, { "type", "enumProperty" } }, { values.createCopy() }),
        element ("enumProperty", { { "id", "e" }, { "type", "noSuchEnum" } }),
        element ("enumProperty", { { "id", "e" }, { "type", "captureJobCanUse" } }, { values.createCopy() }),
        element ("enumProperty", { { "id", "e" }, { "type", "stringProperty" } }),
        element ("enumProperty", { { "id", "e" }, { "type", "testUntyped" } }),
    };
    for (auto& tree : refused)
    {
        auto [name, definition] = build (tree);
        // The name is still reported for a refused element. A caller therefore has to test the
        // definition for null and cannot take a valid name as success.
        EXPECT_EQ (name.toString(), "e") << tree.toXmlString();
        EXPECT_EQ (definition, nullptr) << tree.toXmlString();
    }

    // Definitions made in code follow the same two rules: the value type must be registered and
    // must not be the enumeration type itself.
    EXPECT_EQ (PropertyTypeEnum::createDefinition (0, "noSuchType", std::vector<juce::var> { 0 }), nullptr);
    EXPECT_EQ (PropertyTypeEnum::createDefinition (0, "enumProperty", std::vector<juce::var> { 0 }), nullptr);
}

TEST (Enumerations, RegisteredEnumerationsFillDefinitions)
{
    auto definition = build (element ("enumProperty", { { "id", "canUse" }, { "type", "captureJobCanUse" }, { "default", "2" } })).second;
    ASSERT_NE (definition, nullptr);
    // The definition reports the type of its values, not the name of the enumeration it was filled
    // from.
    EXPECT_EQ (definition->getAttribute ("type").toString(), "intProperty");
    // The default is matched by value, not by index: 2 is Loading, which stands at index 3.
    EXPECT_EQ ((juce::int64) definition->getDefaultValue(), 2);

    const auto entries = getEnumValues (definition);
    const juce::StringArray names { "Uninitialized", "No", "Yes", "Loading", "BadResponse" };
    ASSERT_EQ ((int) entries.size(), names.size());
    for (int i = 0; i < names.size(); ++i)
    {
        EXPECT_EQ (entries[(size_t) i].displayText, names[i]);
        // This enumeration starts at -1, so each value is one less than its index.
        EXPECT_EQ ((juce::int64) entries[(size_t) i].value, i - 1);
    }

    auto enumeration = EnumFactory::getInstance()->getEnumDefinition ("captureJobCanUse");
    EXPECT_EQ (enumeration->findByValue (3), CaptureJobCanUse::BadResponse);
    EXPECT_EQ (enumeration->findByValue (3).index, 4);
    // A failed look-up on the definition returns an empty constant, while constantForValue keeps
    // the enumeration's name and marks the miss with index -1.
    EXPECT_EQ (enumeration->findByValue (9), EnumBase());
    EXPECT_EQ (EnumFactory::constantForValue ("captureJobCanUse", 9), EnumBase ("captureJobCanUse", {}, -1));
    EXPECT_EQ (EnumFactory::constantForValue ("captureJobCanUse", 1), CaptureJobCanUse::Yes);
}

TEST (Enumerations, ApplicationEnumerationsAreRegisteredCompletely)
{
    // One expected enumeration: its identifier, the key of its value type, and its constants as
    // name and value in order of registration.
    struct Expected
    {
        const char* enumName;
        const char* valueType;
        std::vector<std::pair<const char*, juce::var>> values;
    };
    // The order of the rows matters, because the loop compares entry i with constant index i.
    // Adding, renaming or reordering a constant of these enumerations means changing its row here
    // too.
    const std::vector<Expected> table {
        { "captureJobCanUse", "intProperty", { { "Uninitialized", -1 }, { "No", 0 }, { "Yes", 1 }, { "Loading", 2 }, { "BadResponse", 3 } } },
        { "cloudTransferStateInferredState", "intProperty", { { "NotTransferred", 0 }, { "Transferred", 1 }, { "Canceled", 2 } } },
        { "cloudLoginScreen", "intProperty", { { "SignIn", 0 }, { "SignUp", 1 }, { "ResetPassword", 2 }, { "ViewProfile", 3 }, { "EditProfile", 4 } } },
        { "specialPresetType", "stringProperty", { { "VirtualDevicePreset", "virtualDevicePreset" }, { "IOPreset", "ioPreset" },
                                                   { "GlobalEQPreset", "globalEQPreset" }, { "VelmoCapturePreset", "velmoCapturePreset" },
                                                   { "VelmoCapture2Preset", "velmoCapture2Preset" } } },
        { "presetMidiOutMessageType", "intProperty", { { "Undefined", -1 }, { "None", 0 }, { "CCAbsolute", 1 }, { "CCToggle", 2 },
                                                       { "PC", 3 }, { "CCRelative", 11 } } },
    };

    for (auto& expected : table)
    {
        auto enumeration = EnumFactory::getInstance()->getEnumDefinition (expected.enumName);
        ASSERT_NE (enumeration, nullptr) << expected.enumName;
        // Checked with ASSERT because the next line dereferences it, and an enumeration with an
        // unknown value type has a null one.
        ASSERT_NE (enumeration->valueType, nullptr);
        EXPECT_EQ (enumeration->valueType->getTypeIdentifier().toString(), expected.valueType);
        ASSERT_EQ (enumeration->values.size(), expected.values.size()) << expected.enumName;
        for (size_t i = 0; i < expected.values.size(); ++i)
        {
            const auto& info = *enumeration->values[i];
            EXPECT_EQ (info.displayText, expected.values[i].first);
            EXPECT_EQ (info.value, expected.values[i].second);
            // The index is the place in the list, not the value: CCRelative has the value 11 but
            // index 5.
            EXPECT_EQ (info.constant.index, (int) i);
            EXPECT_EQ (info.constant.name.toString(), expected.enumName);
            // The literals in the table are 32-bit, and a juce::var compares equal across integer
            // widths. The EXPECT_EQ above would not notice the wrong width, hence the separate
            // check.
            if (expected.values[i].second.isInt())
            {
                EXPECT_TRUE (info.value.isInt64()) << "stored in the value type's form";
            }
        }
    }

    // Look-ups by value find the kind registered: either integer width, but not a double or text.
    auto midi = EnumFactory::getInstance()->getEnumDefinition ("presetMidiOutMessageType");
    EXPECT_EQ (midi->findByValue (11), PresetMidiOutMessageType::CCRelative);
    EXPECT_EQ (midi->findByValue ((juce::int64) 11), PresetMidiOutMessageType::CCRelative);
    EXPECT_EQ (midi->findByValue (11.0), EnumBase());
    EXPECT_EQ (midi->findByValue ("11"), EnumBase());
}

TEST (Enumerations, DuplicateDeclarationRules)
{
    auto* factory = EnumFactory::getInstance();

    auto replaced = factory->getEnumDefinition (redeclared);
    ASSERT_NE (replaced, nullptr);
    // One entry shows that A and B went away together with the first declaration.
    ASSERT_EQ (replaced->values.size(), 1u);
    EXPECT_EQ (replaced->values[0]->displayText, "C");

    auto dup = factory->getEnumDefinition (duplicates);
    // Four constants were registered: the second "One" is dropped, while "Two" and "Deux" both
    // stay.
    ASSERT_EQ (dup->values.size(), 3u);
    EXPECT_EQ (dup->valuesByName.at ("One")->value.toString(), "one");
    EXPECT_EQ (dup->findByValue ("two").index, 3);
    EXPECT_EQ (dup->findByValue ("uno"), EnumBase());

    auto untypedDefinition = factory->getEnumDefinition (untyped);
    ASSERT_NE (untypedDefinition, nullptr);
    EXPECT_EQ (untypedDefinition->valueType, nullptr);
    // Without a value type nothing converts the constant, so it keeps the 32-bit form it was
    // registered with.
    EXPECT_TRUE (untypedDefinition->values[0]->value.isInt());
}

TEST (Enumerations, CodeMadeDefinitionsMatchReadOnes)
{
    EnumValueInfo low, high;
    low.value = "lo";
    low.displayText = "Low";
    high.value = "hi";
    high.displayText = "High";
    high.properties.set ("icon", "arrow");

    // The default comes first and the value type second in this overload. The one taking a
    // juce::Array, used further down, has them the other way round.
    auto definition = PropertyTypeEnum::createDefinition ("hi", "stringProperty", std::vector<EnumValueInfo> { low, high });
    ASSERT_NE (definition, nullptr);
    EXPECT_EQ (definition->getDefaultValue().toString(), "hi");
    const auto entries = getEnumValues (definition);
    ASSERT_EQ (entries.size(), 2u);
    EXPECT_EQ (entries[1].displayText, "High");
    EXPECT_EQ (entries[1].properties["icon"].toString(), "arrow");
    EXPECT_TRUE (applyValue (definition, "lo").accepted);

    auto listed = PropertyTypeEnum::createDefinition ("intProperty", 2, juce::Array<juce::var> { 1, 2, 3 });
    ASSERT_NE (listed, nullptr);
    EXPECT_EQ ((juce::int64) listed->getDefaultValue(), 2);
    // 3 is the last of three entries, so its position is 2 / 2 = 1.0.
    EXPECT_DOUBLE_EQ (listed->toNormalised ((juce::int64) 3), 1.0);
}
