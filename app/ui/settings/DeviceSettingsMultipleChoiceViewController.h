#pragma once

#include "app/ui/settings/DeviceSettingsNode.h"
#include "app/ui/settings/SettingsUnitLink.h"
#include "app/ui/shell/BaseMalvorViewController.h"

#include <functional>

namespace velmo::malvor::common
{
/** A settings page that offers one choice among a few options: wide toggle buttons
    ("option0Button" up to the count less one, each tagged with its index) holding a check
    mark ("checkmark0" ...) and a text ("option0Text" ...). The base draws the marks (on for
    the chosen option, off for the others, over for an option under the pointer that is not
    chosen) and keeps one button on; each page knows its options, the setting behind them and
    what a choice sends to the unit. Over the unit's "deviceSettings" node taken when it is
    made (none without a unit). Only ever made as the base of its pages. Message thread. */
class DeviceSettingsMultipleChoiceViewController : public BaseMalvorViewController<velmo::mvc::ViewController>
{
public:
    using BaseMalvorViewController::BaseMalvorViewController;

    /** "optionHover" and "optionUnhover"; a page registers its own "optionToggle" after them. */
    void registerActions() override;

    /** How many option buttons the page drives. */
    virtual int getNumberOfOptions() = 0;

    /** Turns the option's button on and every other off, without notification, with the
        marks to match; an index outside the options leaves every option off. */
    void selectOption (int index);
    /** The pointer entered (or left) the named option button: an option that is not chosen
        shows the over mark while the pointer is on it. */
    void setOptionHovered (const juce::String& componentName, bool hovered);

    const std::shared_ptr<velmo::mvc::ModelNode>& getDeviceSettingsModel() const noexcept { return deviceSettingsModel; }

    static constexpr const char* checkMarkOn = "device_settings_checkmark_on.svg";
    static constexpr const char* checkMarkOff = "device_settings_checkmark_off.svg";
    static constexpr const char* checkMarkOver = "device_settings_checkmark_over.svg";

protected:
    /** An option's text: a bold run and a regular one, the bold one first unless said. */
    struct OptionText
    {
        juce::String bold;
        juce::String regular;
        bool boldFirst = true;
    };

    /** Registers "optionToggle": the pressed button's tag is the option, its button turns on
        at once (the others keep their state until the unit answers), and the option goes to
        the unit through the operation. The page's property is not written here. */
    void registerOptionToggle (const juce::String& what, std::function<bool (const GeneralSettingsMessageSender&, int option)> send);
    /** Runs the refresh whenever the unit reports the setting. */
    void observeOption (const juce::String& property, std::function<void()> refresh);
    /** The setting as an option index: a bool as 0 or 1, 0 when the node or property is missing. */
    int readOption (const juce::String& property) const;
    /** Fills the text label of the option with its two runs in the colour. */
    void setOptionText (int index, const OptionText& text, juce::Colour colour);

private:
    void setCheckMark (int index, const char* picture);

    std::shared_ptr<velmo::mvc::ModelNode> deviceSettingsModel = currentDeviceSettings();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceSettingsMultipleChoiceViewController)
};
} // namespace velmo::malvor::common
