/*
 * Shared machinery for pages with one choice among several options, where button, check mark and
 * text are tied together by index through their names. A press turns on its own button and sends
 * the option; the page's refresh, registered through observeOption, is where a page can call
 * readOption and selectOption to bring all the buttons and marks into line. Hovering changes marks
 * alone, never the choice.
 */
#include "app/ui/settings/DeviceSettingsMultipleChoiceViewController.h"

#include "app/ui/settings/SettingsPageLabels.h"
#include "app/usb/UsbController.h"
#include "velmo_layout/Images.h"
#include "velmo_layout/LayoutImages.h"
#include "velmo_layout/MultiTextLabel.h"

namespace velmo::malvor::common
{
namespace
{
// These three helpers hold the naming scheme that the view must match: index 2 gives
// "option2Button", "checkmark2" and "option2Text".
juce::String optionButtonName (int index) { return juce::String::formatted ("option%dButton", index); }
juce::String checkMarkName (int index) { return juce::String::formatted ("checkmark%d", index); }
juce::String optionTextName (int index) { return "option" + juce::String (index) + "Text"; }
} // namespace

void DeviceSettingsMultipleChoiceViewController::registerActions()
{
    BaseMalvorViewController::registerActions();
    registerAction ("optionHover", [this] (const ActionArguments& arguments) {
        if (arguments.source != nullptr)
            setOptionHovered (arguments.source->getName(), true);
    });
    registerAction ("optionUnhover", [this] (const ActionArguments& arguments) {
        if (arguments.source != nullptr)
            setOptionHovered (arguments.source->getName(), false);
    });
}

void DeviceSettingsMultipleChoiceViewController::selectOption (int index)
{
    // With three options and index 1, button 1 turns on and 0 and 2 turn off. Every mark is
    // redrawn too, so an unchosen option under the pointer loses its over mark until the pointer
    // enters it again.
    for (int i = 0; i < getNumberOfOptions(); ++i)
    {
        if (auto button = findInView<juce::Button> (optionButtonName (i)))
            button->setToggleState (i == index, juce::dontSendNotification);
        setCheckMark (i, i == index ? checkMarkOn : checkMarkOff);
    }
}

void DeviceSettingsMultipleChoiceViewController::setOptionHovered (const juce::String& componentName, bool hovered)
{
    const auto button = findInView<juce::Button> (componentName);
    if (button == nullptr || button->getToggleState())
        return; // the chosen option keeps its mark under the pointer

    // The mark is found through the button's tag, not its name, so the tag has to equal the number
    // in the mark's name.
    setCheckMark (static_cast<int> (getComponentTag (componentName)), hovered ? checkMarkOver : checkMarkOff);
}

void DeviceSettingsMultipleChoiceViewController::setCheckMark (int index, const char* picture)
{
    if (auto mark = findInView<velmo::layout::DrawableImage> (checkMarkName (index)))
        mark->setSharedDrawable (velmo::layout::getSharedDrawable (picture));
}

void DeviceSettingsMultipleChoiceViewController::registerOptionToggle (const juce::String& what,
                                                                      std::function<bool (const GeneralSettingsMessageSender&, int)> send)
{
    registerAction ("optionToggle", [this, what, send] (const ActionArguments& arguments) {
        // Without a unit the page stays as it is: nothing was asked for.
        auto* usb = settingsUnitFor (what);
        // Checked before the button is touched, so a press that cannot be sent leaves no false
        // choice on the page. Calling an empty std::function would throw.
        if (usb == nullptr || ! send)
            return;
        const auto option = getSourceTag (arguments);
        // A source that is not a button gets no toggle, but its option is still sent. Only the
        // button changes here; its mark waits for selectOption.
        if (auto* button = dynamic_cast<juce::Button*> (arguments.source))
            button->setToggleState (true, juce::dontSendNotification);
        send (GeneralSettingsMessageSender (usb), option);
    });
}

void DeviceSettingsMultipleChoiceViewController::observeOption (const juce::String& property, std::function<void()> refresh)
{
    // Without a node nothing is registered and the refresh is dropped, so a page must draw its
    // first state by some other call.
    if (deviceSettingsModel != nullptr)
        registerPropertyObserver (ModelObservation::ofProperties (*deviceSettingsModel, { property }, std::move (refresh)));
}

int DeviceSettingsMultipleChoiceViewController::readOption (const juce::String& property) const
{
    const auto value = deviceSettingsModel != nullptr ? deviceSettingsModel->get (property) : juce::var();
    // Lets a two-way setting serve as an index: true gives 1 and false gives 0, while a stored
    // number such as 3 stays 3.
    if (value.isBool())
        return static_cast<bool> (value) ? 1 : 0;
    return value.isVoid() ? 0 : static_cast<int> (value);
}

void DeviceSettingsMultipleChoiceViewController::setOptionText (int index, const OptionText& text, juce::Colour colour)
{
    auto label = findInView<velmo::layout::MultiTextLabel> (optionTextName (index));
    if (label == nullptr)
        return;

    const auto run = [colour] (const juce::String& words, bool bold) { return settingsTextRun (words, colour, bold); };
    // Order and weight are separate: with boldFirst false, the regular words come first and the
    // bold ones still stay bold. No space is added between the runs here, so the strings must
    // bring their own.
    if (text.boldFirst)
        label->setTextItems ({ run (text.bold, true), run (text.regular, false) });
    else
        label->setTextItems ({ run (text.regular, false), run (text.bold, true) });
}
} // namespace velmo::malvor::common
