/*
 * Reads a row's settings from its definition element, supplying defaults for absent attributes.
 */
#include "app/ui/iosettings/GlobalEQSettingViewControllerDefinition.h"

namespace velmo::malvor::common
{
void GlobalEQSettingViewControllerDefinition::parseAttributes (juce::ValueTree tree, juce::ValueTree parentTree)
{
    ViewControllerDefinition::parseAttributes (tree, parentTree);

    property = tree["property"].toString();
    widgetType = tree["widgetType"].toString();
    settingName = tree["settingName"].toString();
    // An absent attribute would convert to false, and an absent numDecimals to 0, so both are
    // tested first to get true and 2.
    hasSeparator = tree.hasProperty ("hasSeparator") ? static_cast<bool> (tree["hasSeparator"]) : true;
    valuePostfix = tree["valuePostfix"].toString();
    numDecimals = tree.hasProperty ("numDecimals") ? static_cast<int> (tree["numDecimals"]) : 2;

    // Without the attribute the name set in the class stays in force.
    if (tree.hasProperty ("updateActionName"))
        updateActionName = tree["updateActionName"].toString();
    if (tree.hasProperty ("tooltip"))
        tooltip = tree["tooltip"].toString();
}

bool GlobalEQSettingViewControllerDefinition::parseChildren (juce::ValueTree tree, juce::ValueTree parentTree)
{
    // A ValueTree refers to shared data even when passed by value; the copies keep changes made by
    // the base class out of the tree read below.
    const bool parsed = ViewControllerDefinition::parseChildren (tree.createCopy(), parentTree.isValid() ? parentTree.createCopy() : parentTree);
    if (parsed)
        parseAttributes (tree, parentTree);
    return parsed;
}
} // namespace velmo::malvor::common
