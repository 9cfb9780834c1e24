#pragma once

#include "velmo_mvc_controllers/controllers/ViewControllerDefinition.h"

namespace velmo::malvor::common
{
/** The definition of one row of the I/O settings window: the property it shows, its widget
    ("knob", "switch", "meter", "dualMeter", "button" or "comboBox"), its caption and looks,
    the values a switch stands for, the property that enables it and the action its edits
    run. */
class IOSettingViewControllerDefinition : public velmo::mvc::ViewControllerDefinition
{
public:
    void parseAttributes (juce::ValueTree tree, juce::ValueTree parentTree) override;
    bool parseChildren (juce::ValueTree tree, juce::ValueTree parentTree) override;

    juce::String property;
    juce::String property2;
    juce::String tooltip;
    juce::String widgetType;
    juce::String settingName;
    juce::String valuePostfix;
    bool hasSeparator = true;
    bool leftSeparator = false;
    bool invertMeterRange = false;
    bool valueReadonly = false;
    juce::StringArray switchValuesWhenOn;
    juce::StringArray switchValuesWhenOff;
    juce::String switchValueOn;
    juce::String switchValueOff;
    juce::String switchTextOn;
    juce::String switchTextOff;
    juce::String enabledProperty;
    juce::StringArray enabledPropertyValues;
    bool interactionDisabled = false;
    bool knobOffAtMin = false;
    juce::String updateActionName { "updateIOSettingsUSB" };
};
} // namespace velmo::malvor::common
