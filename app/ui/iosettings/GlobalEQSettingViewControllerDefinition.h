#pragma once

#include "velmo_mvc_controllers/controllers/ViewControllerDefinition.h"

namespace velmo::malvor::common
{
/** The definition of one row of the global EQ panel: the property it shows, its widget
    ("knob" or "textButton"), caption, unit, decimals and the action its edits run. */
class GlobalEQSettingViewControllerDefinition : public velmo::mvc::ViewControllerDefinition
{
public:
    void parseAttributes (juce::ValueTree tree, juce::ValueTree parentTree) override;
    bool parseChildren (juce::ValueTree tree, juce::ValueTree parentTree) override;

    juce::String property;
    juce::String widgetType;
    juce::String settingName;
    juce::String valuePostfix;
    int numDecimals = 2;
    bool hasSeparator = true;
    juce::String updateActionName { "updateIOSettingsUSB" };
    juce::String tooltip;
};
} // namespace velmo::malvor::common
