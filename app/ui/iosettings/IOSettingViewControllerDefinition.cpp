/*
 * Turns the attributes of a ValueTree into the fields that describe one settings row.
 * parseChildren lets the base class parse first and, if that succeeds, runs parseAttributes, which
 * reads texts, flags and comma-separated lists. An absent attribute gives an empty text or list,
 * or the flag's fallback.
 */
#include "app/ui/iosettings/IOSettingViewControllerDefinition.h"

namespace velmo::malvor::common
{
namespace
{
juce::String text (const juce::ValueTree& tree, const char* name) { return tree[name].toString(); }

bool flag (const juce::ValueTree& tree, const char* name, bool fallback)
{
    // A present value goes through juce::var's own conversion: the texts "1", "true" and "yes"
    // read as true, "0" as false.
    return tree.hasProperty (name) ? static_cast<bool> (tree[name]) : fallback;
}

juce::StringArray items (const juce::ValueTree& tree, const char* name)
{
    // Items are not trimmed: "1, 2" gives "1" and " 2", with the space kept.
    return juce::StringArray::fromTokens (text (tree, name), ",", {});
}
} // namespace

void IOSettingViewControllerDefinition::parseAttributes (juce::ValueTree tree, juce::ValueTree parentTree)
{
    // The base class works on copies, so the trees read below stay as they were passed in.
    ViewControllerDefinition::parseAttributes (tree.createCopy(), parentTree.isValid() ? parentTree.createCopy() : parentTree);

    property = text (tree, "property");
    property2 = text (tree, "property2");
    widgetType = text (tree, "widgetType");
    settingName = text (tree, "settingName");
    hasSeparator = flag (tree, "hasSeparator", true);
    leftSeparator = flag (tree, "leftSeparator", false);
    valuePostfix = text (tree, "valuePostfix");
    invertMeterRange = flag (tree, "invertMeterRange", false);
    valueReadonly = flag (tree, "valueReadonly", false);
    tooltip = text (tree, "tooltip");

    // The switch values come as a set of four, or not at all.
    if (tree.hasProperty ("switchValuesWhenOn") && tree.hasProperty ("switchValuesWhenOff") && tree.hasProperty ("switchValueOn")
        && tree.hasProperty ("switchValueOff"))
    {
        switchValuesWhenOn = items (tree, "switchValuesWhenOn");
        switchValuesWhenOff = items (tree, "switchValuesWhenOff");
        switchValueOn = text (tree, "switchValueOn");
        switchValueOff = text (tree, "switchValueOff");
    }

    switchTextOn = text (tree, "switchTextOn");
    switchTextOff = text (tree, "switchTextOff");
    enabledProperty = text (tree, "enabledProperty");
    enabledPropertyValues = items (tree, "enabledPropertyValues");
    interactionDisabled = flag (tree, "interactionDisabled", false);
    knobOffAtMin = flag (tree, "knobOffAtMin", false);

    // Read only when present, because an unconditional read would blank the default action name
    // the field starts with.
    if (tree.hasProperty ("updateActionName"))
        updateActionName = text (tree, "updateActionName");
}

bool IOSettingViewControllerDefinition::parseChildren (juce::ValueTree tree, juce::ValueTree parentTree)
{
    const bool parsed = ViewControllerDefinition::parseChildren (tree.createCopy(), parentTree.isValid() ? parentTree.createCopy() : parentTree);
    if (parsed)
        parseAttributes (tree, parentTree);
    return parsed;
}
} // namespace velmo::malvor::common
