// The definitions of the I/O settings rows and the global EQ rows: their defaults, what each
// attribute fills, the switch values that come as a set of four, and copies.
#include "SettingsScreensFixture.h"

#include "app/ui/iosettings/GlobalEQSettingViewControllerDefinition.h"
#include "app/ui/iosettings/IOSettingViewControllerDefinition.h"

namespace
{
using namespace velmo::malvor::common;
using malvor::test::SettingsScreensFixture;

// The values are stored as text, as they would be from an XML attribute. Turning "false", "1" or
// "0" into a flag or a number is therefore left to parseChildren(), and that is part of what these
// tests check.
juce::ValueTree element (const char* type, std::initializer_list<std::pair<const char*, const char*>> attributes)
{
    juce::ValueTree tree (type);
    // No undo manager is needed for a tree that lives as long as one test.
    for (const auto& [name, value] : attributes)
        tree.setProperty (name, value, nullptr);
    return tree;
}

TEST (SettingRowDefinitions, FreshDefinitionsHaveASeparatorAndTheUSBUpdateAction)
{
    const IOSettingViewControllerDefinition io;
    EXPECT_TRUE (io.hasSeparator);
    // Joined with "or", so one flag that starts as true is enough to fail the line.
    EXPECT_FALSE (io.leftSeparator || io.invertMeterRange || io.valueReadonly || io.interactionDisabled || io.knobOffAtMin);
    EXPECT_EQ (io.updateActionName, "updateIOSettingsUSB");
    EXPECT_TRUE (io.switchValuesWhenOn.isEmpty() && io.enabledPropertyValues.isEmpty() && io.property.isEmpty());

    const GlobalEQSettingViewControllerDefinition eq;
    EXPECT_EQ (eq.numDecimals, 2);
    EXPECT_TRUE (eq.hasSeparator);
    EXPECT_EQ (eq.updateActionName, "updateIOSettingsUSB");
}

TEST (SettingRowDefinitions, AnIOSettingElementFillsEveryMember)
{
    IOSettingViewControllerDefinition definition;
    // Flags are given in both spellings: "true" for most of them and "1" for invertMeterRange,
    // which must come out the same. hasSeparator is given as "false" because true is its default
    // and would prove nothing.
    definition.parseChildren (element ("ioSettingViewController",
                                       { { "property", "gain" }, { "property2", "input1Settings:gain" }, { "tooltip", "Input gain" },
                                         { "widgetType", "switch" }, { "settingName", "GAIN" }, { "valuePostfix", " dB" },
                                         { "hasSeparator", "false" }, { "leftSeparator", "true" }, { "invertMeterRange", "1" },
                                         { "valueReadonly", "true" }, { "switchValuesWhenOn", "a,b,c" }, { "switchValuesWhenOff", "d" },
                                         { "switchValueOn", "1" }, { "switchValueOff", "0" }, { "switchTextOn", "ON" },
                                         { "switchTextOff", "OFF" }, { "enabledProperty", "linked" },
                                         { "enabledPropertyValues", "x,y,z" }, { "interactionDisabled", "true" },
                                         { "knobOffAtMin", "true" }, { "updateActionName", "updateInput" } }),
                              {});
    EXPECT_EQ (definition.type.toString(), "ioSettingViewController");
    EXPECT_EQ (definition.property, "gain");
    EXPECT_EQ (definition.property2, "input1Settings:gain");
    EXPECT_EQ (definition.tooltip, "Input gain");
    EXPECT_EQ (definition.widgetType, "switch");
    EXPECT_EQ (definition.settingName, "GAIN");
    EXPECT_EQ (definition.valuePostfix, " dB");
    EXPECT_FALSE (definition.hasSeparator);
    EXPECT_TRUE (definition.leftSeparator && definition.invertMeterRange && definition.valueReadonly);
    // The text is split at the commas; a value without one, such as "d", gives a list with a
    // single entry.
    EXPECT_EQ (definition.switchValuesWhenOn, juce::StringArray ({ "a", "b", "c" }));
    EXPECT_EQ (definition.switchValuesWhenOff, juce::StringArray ({ "d" }));
    EXPECT_EQ (definition.switchValueOn, "1");
    EXPECT_EQ (definition.switchValueOff, "0");
    EXPECT_EQ (definition.switchTextOn, "ON");
    EXPECT_EQ (definition.switchTextOff, "OFF");
    EXPECT_EQ (definition.enabledProperty, "linked");
    EXPECT_EQ (definition.enabledPropertyValues.size(), 3);
    EXPECT_TRUE (definition.interactionDisabled && definition.knobOffAtMin);
    EXPECT_EQ (definition.updateActionName, "updateInput");

    // Read again without them: texts empty, flags at their defaults; the action name stays.
    definition.parseChildren (element ("ioSettingViewController", {}), {});
    // A second reading is no merge: a text missing from the element is emptied, not kept from the
    // reading before.
    EXPECT_TRUE (definition.property.isEmpty() && definition.tooltip.isEmpty() && definition.enabledPropertyValues.isEmpty());
    EXPECT_TRUE (definition.hasSeparator);
    EXPECT_FALSE (definition.leftSeparator || definition.interactionDisabled || definition.knobOffAtMin);
    // The exception. An absent action name leaves the current one, so a definition that is read
    // again keeps "updateInput" and does not fall back to "updateIOSettingsUSB".
    EXPECT_EQ (definition.updateActionName, "updateInput");
}

TEST (SettingRowDefinitions, SwitchValuesChangeOnlyWhenAllFourAttributesAreThere)
{
    // The four make sense only together: the lists say which property values show as on or off,
    // the two single values are their counterparts for one state each. A partial set must
    // therefore change nothing.
    const char* const four[] = { "switchValuesWhenOn", "switchValuesWhenOff", "switchValueOn", "switchValueOff" };
    for (const auto* missing : four)
    {
        SCOPED_TRACE (missing);
        // New in each round, so that values taken over by mistake in one round cannot affect the
        // next.
        IOSettingViewControllerDefinition definition;
        definition.switchValuesWhenOn = { "kept" };
        definition.switchValuesWhenOff = { "kept" };
        definition.switchValueOn = "kept";
        definition.switchValueOff = "kept";

        auto tree = element ("ioSettingViewController",
                             { { "switchValuesWhenOn", "1,2" }, { "switchValuesWhenOff", "0" }, { "switchValueOn", "1" }, { "switchValueOff", "0" } });
        // Starts from the complete set and takes one away, which gives four rounds with three
        // attributes present in each.
        tree.removeProperty (missing, nullptr);
        definition.parseChildren (tree, {});

        // If "switchValueOff" is missing, for example, the list "1,2" is there to be read and
        // still must not replace "kept". The checks cover all four members, not just the one whose
        // attribute is missing.
        EXPECT_EQ (definition.switchValuesWhenOn, juce::StringArray ({ "kept" }));
        EXPECT_EQ (definition.switchValuesWhenOff, juce::StringArray ({ "kept" }));
        EXPECT_EQ (definition.switchValueOn, "kept");
        EXPECT_EQ (definition.switchValueOff, "kept");
    }
}

TEST (SettingRowDefinitions, AGlobalEQElementReadsItsDecimalsAndKeepsItsActionAndTooltipWhenAbsent)
{
    GlobalEQSettingViewControllerDefinition definition;
    definition.parseChildren (element ("globalEQSettingViewController",
                                       { { "property", "frequency" }, { "widgetType", "knob" }, { "settingName", "FREQUENCY" },
                                         { "valuePostfix", " Hz" }, { "numDecimals", "0" }, { "hasSeparator", "false" },
                                         { "updateActionName", "setFrequency" }, { "tooltip", "Band frequency" } }),
                              {});
    EXPECT_EQ (definition.property, "frequency");
    EXPECT_EQ (definition.widgetType, "knob");
    EXPECT_EQ (definition.settingName, "FREQUENCY");
    EXPECT_EQ (definition.valuePostfix, " Hz");
    // A given 0 is a value of its own and must not be taken for a missing attribute, which would
    // give 2.
    EXPECT_EQ (definition.numDecimals, 0);
    EXPECT_FALSE (definition.hasSeparator);
    EXPECT_EQ (definition.updateActionName, "setFrequency");
    EXPECT_EQ (definition.tooltip, "Band frequency");

    definition.parseChildren (element ("globalEQSettingViewController", { { "property", "q" } }), {});
    // Reading again without the attribute goes back to the default of 2 and does not keep the 0
    // from before.
    EXPECT_EQ (definition.numDecimals, 2);
    EXPECT_TRUE (definition.hasSeparator);
    EXPECT_EQ (definition.updateActionName, "setFrequency");
    // Differs from the I/O row, whose tooltip is emptied when the attribute is missing. Here the
    // tooltip is treated like the action name and stays.
    EXPECT_EQ (definition.tooltip, "Band frequency");
}

// Uses the fixture for its factory, since copies are made there: makeDefinition() with a type
// alone gives a fresh definition, and with a second definition a copy of it.
TEST_F (SettingsScreensFixture, CopiesOfTheRowDefinitionsKeepEveryMember)
{
    auto io = std::dynamic_pointer_cast<IOSettingViewControllerDefinition> (factory().makeDefinition ("ioSettingViewController"));
    ASSERT_NE (io, nullptr);
    io->name = "input1GainViewController";
    io->property = "gain";
    io->property2 = "level";
    io->tooltip = "tip";
    io->widgetType = "meter";
    io->settingName = "GAIN";
    io->valuePostfix = " dB";
    // The values set here differ from those of a fresh definition. A member left out of the
    // copying would show its default in the copy and fail, so a new member needs a line here and
    // one in the comparison below.
    io->hasSeparator = false;
    io->leftSeparator = io->invertMeterRange = io->valueReadonly = io->interactionDisabled = io->knobOffAtMin = true;
    io->switchValuesWhenOn = { "1", "2" };
    io->switchValuesWhenOff = { "0" };
    io->switchValueOn = "on";
    io->switchValueOff = "off";
    io->switchTextOn = "ON";
    io->switchTextOff = "OFF";
    io->enabledProperty = "linked";
    io->enabledPropertyValues = { "a", "b", "c" };
    io->updateActionName = "updateInput";

    auto ioCopy = std::dynamic_pointer_cast<IOSettingViewControllerDefinition> (factory().makeDefinition ("ioSettingViewController", io));
    ASSERT_NE (ioCopy, nullptr);
    // Compares the pointers: the copy has to be an object of its own, or the checks below would
    // compare the definition with itself.
    EXPECT_NE (ioCopy, io);
    EXPECT_EQ (ioCopy->name, io->name);
    EXPECT_EQ (ioCopy->property, io->property);
    EXPECT_EQ (ioCopy->property2, io->property2);
    EXPECT_EQ (ioCopy->tooltip, io->tooltip);
    EXPECT_EQ (ioCopy->widgetType, io->widgetType);
    EXPECT_EQ (ioCopy->settingName, io->settingName);
    EXPECT_EQ (ioCopy->valuePostfix, io->valuePostfix);
    EXPECT_FALSE (ioCopy->hasSeparator);
    EXPECT_TRUE (ioCopy->leftSeparator && ioCopy->invertMeterRange && ioCopy->valueReadonly && ioCopy->interactionDisabled && ioCopy->knobOffAtMin);
    EXPECT_EQ (ioCopy->switchValuesWhenOn, io->switchValuesWhenOn);
    EXPECT_EQ (ioCopy->switchValuesWhenOff, io->switchValuesWhenOff);
    EXPECT_EQ (ioCopy->switchValueOn, io->switchValueOn);
    EXPECT_EQ (ioCopy->switchValueOff, io->switchValueOff);
    EXPECT_EQ (ioCopy->switchTextOn, io->switchTextOn);
    EXPECT_EQ (ioCopy->switchTextOff, io->switchTextOff);
    EXPECT_EQ (ioCopy->enabledProperty, io->enabledProperty);
    EXPECT_EQ (ioCopy->enabledPropertyValues, io->enabledPropertyValues);
    EXPECT_EQ (ioCopy->updateActionName, io->updateActionName);

    auto eq = std::dynamic_pointer_cast<GlobalEQSettingViewControllerDefinition> (factory().makeDefinition ("globalEQSettingViewController"));
    ASSERT_NE (eq, nullptr);
    eq->property = "q";
    eq->widgetType = "knob";
    eq->settingName = "Q";
    eq->valuePostfix = "x";
    // Neither the default of 2 nor 0, so the copy can only have it from the source.
    eq->numDecimals = 1;
    eq->hasSeparator = false;
    eq->updateActionName = "setQ";
    eq->tooltip = "tip";
    auto eqCopy = std::dynamic_pointer_cast<GlobalEQSettingViewControllerDefinition> (factory().makeDefinition ("globalEQSettingViewController", eq));
    ASSERT_NE (eqCopy, nullptr);
    EXPECT_EQ (eqCopy->property, "q");
    EXPECT_EQ (eqCopy->widgetType, "knob");
    EXPECT_EQ (eqCopy->settingName, "Q");
    EXPECT_EQ (eqCopy->valuePostfix, "x");
    EXPECT_EQ (eqCopy->numDecimals, 1);
    EXPECT_FALSE (eqCopy->hasSeparator);
    EXPECT_EQ (eqCopy->updateActionName, "setQ");
    EXPECT_EQ (eqCopy->tooltip, "tip");

    // Neither copies a definition of the other class.
    EXPECT_EQ (factory().makeDefinition ("ioSettingViewController", eq), nullptr);
    // A source of the wrong class gives null and not a fresh definition with defaults, so a caller
    // has to check the result before using it.
    EXPECT_EQ (factory().makeDefinition ("globalEQSettingViewController", io), nullptr);
}
} // namespace
