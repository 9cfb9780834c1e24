// The panel base's widget utilities: widgets set from parameter values without change
// notifications, and the colours of parameters driven by an expression pedal.

#include "app/ui/panels/BasePanelViewController.h"

#include "app/modelRepo/Model.h"
#include "app/modelRepo/Parameter.h"
#include "app/program/ProgramNodes.h"
#include "app/state/DirectoryStateController.h"
#include "app/state/GridStateController.h"
#include "app/state/MainStateController.h"
#include "app/ui/layout/ApplicationColours.h"
#include "app/ui/layout/MalvorMenuItem.h"
#include "velmo_layout/BaseSwitch.h"
#include "velmo_layout/ComboBox.h"
#include "velmo_layout/DrawableButton.h"
#include "velmo_layout/Knobs.h"
#include "velmo_layout/Meters.h"
#include "velmo_layout/MultiTextLabel.h"
#include "velmo_layout/SkinManager.h"
#include "velmo_layout/Sliders.h"
#include "velmo_layout/Style.h"
#include "velmo_layout/TextButton.h"
#include "velmo_layout/TextEditor.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_layout/ThreeWaySwitch.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"

namespace velmo::malvor::common
{
namespace
{
    namespace ui = layout;

    // Palette index shown in place of a control's ordinary colour once hasExpressionPedal reports
    // a pedal on its parameter.
    constexpr int pedalColour = 16;

    // Writes the colour into the component's own style object and repaints, since changing a style
    // value does not by itself mark the component as needing a redraw. A widget without a style is
    // left as it is.
    void setStyleColour (velmo::mvc::TreeComponent<juce::Slider>& widget, const char* name, juce::Colour colour)
    {
        if (auto* style = widget.getComponentStyle())
        {
            style->setColour (name, colour);
            widget.repaint();
        }
    }
} // namespace

// Gives the live value, or the repository parameter's default when useDefault is set. A void
// result means there is nothing to show, and the sync methods test for it so that the widget keeps
// its present state instead of jumping to zero.
juce::var BasePanelViewController::readValue (unsigned long index, bool useDefault) const
{
    auto* value = valueAt (index, "readValue");
    if (value == nullptr)
        return {};
    // The value node must exist even when the default is wanted, because the repository parameter
    // is reached through it.
    if (useDefault)
    {
        auto* parameter = value->getRepositoryParameter();
        return parameter != nullptr ? parameter->get ("defaultValue") : juce::var();
    }
    return value->get ("value");
}

// Does its own bounds and null checks, so an index beyond the program's parameters simply counts
// as having no pedal and the colour setters fall back to the ordinary colour.
bool BasePanelViewController::hasExpressionPedal (unsigned long index) const
{
    return index < programParameters.size() && programParameters[index] != nullptr && programParameters[index]->getExpression() != noPedal;
}

//==============================================================================
void BasePanelViewController::syncSwitchWithParameter (const juce::String& switchId, unsigned long index, bool useDefault)
{
    const auto value = readValue (index, useDefault);
    // The cast treats a nonzero number as on, so 0 switches off while both 1 and 0.3 switch on.
    if (auto widget = findComponent<velmo::layout::Switch> (switchId); widget != nullptr && ! value.isVoid())
        widget->setState (static_cast<bool> (value));
}

void BasePanelViewController::syncThreeWaySwitchWithParameter (const juce::String& componentId, unsigned long index, bool useDefault)
{
    const auto value = readValue (index, useDefault);
    // The value goes through int first, which drops a fraction: 1.9 becomes position 1. The widget
    // then receives a whole position.
    if (auto widget = findComponent<velmo::layout::ThreeWaySwitch> (componentId); widget != nullptr && ! value.isVoid())
        widget->setValue ((double) static_cast<int> (value), juce::dontSendNotification);
}

void BasePanelViewController::syncKnobWithParameter (const juce::String& knobId, unsigned long index, bool useDefault)
{
    const auto value = readValue (index, useDefault);
    // Without dontSendNotification the knob would report this as a user edit and the value would
    // travel back to the parameter. A JUCE slider also clips to its range, so
    // setupSliderRangeAndDefault belongs before the first sync.
    if (auto widget = findComponent<velmo::layout::Knob> (knobId); widget != nullptr && ! value.isVoid())
        widget->setValue (static_cast<double> (value), juce::dontSendNotification);
}

void BasePanelViewController::syncSliderWithParameter (const juce::String& sliderId, unsigned long index, bool useDefault)
{
    const auto value = readValue (index, useDefault);
    if (auto widget = findComponent<velmo::layout::Slider> (sliderId); widget != nullptr && ! value.isVoid())
        widget->setValue (static_cast<double> (value), juce::dontSendNotification);
}

// Shows the live value; unlike its neighbours it has no way to show the default.
void BasePanelViewController::syncComboBoxWithParameter (const juce::String& comboBoxId, unsigned long index)
{
    if (valueAt (index, "syncComboBoxWithParameter") == nullptr)
        return;
    // Item ids are the value plus one, because JUCE keeps id 0 for "nothing selected". Value 3
    // therefore selects id 4, the fourth item added by fillComboBoxWithStepNames.
    if (auto widget = findComponent<velmo::layout::ComboBox> (comboBoxId))
        widget->setSelectedId (static_cast<int> (getParameterIntValue (index)) + 1, juce::dontSendNotification);
}

// Returns the formatted value first and its units second. Both are empty when the parameter or its
// value is missing, so callers that must not blank their widget have to check valueAt beforehand.
std::pair<juce::String, juce::String> BasePanelViewController::getParameterDisplayText (unsigned long index, bool useDefault) const
{
    const auto value = readValue (index, useDefault);
    auto* parameter = repositoryParameterAt (index);
    return parameter != nullptr && ! value.isVoid() ? parameter->getText (value, true) : std::pair<juce::String, juce::String>();
}

void BasePanelViewController::syncTextEditorWithParameter (const juce::String& textEditorId, unsigned long index, bool useDefault)
{
    // Leaving early keeps the editor's text when the index has no value; going on would replace it
    // with an empty string.
    if (valueAt (index, "syncTextEditorWithParameter") == nullptr)
        return;
    // The false argument stops the editor from sending a text change message for this update.
    if (auto widget = findComponent<velmo::layout::TextEditor> (textEditorId))
        widget->setText (getParameterDisplayText (index, useDefault).first, false);
}

void BasePanelViewController::syncValueLabelWithParameter (const juce::String& labelId, unsigned long index, bool useDefault)
{
    if (valueAt (index, "syncValueLabelWithParameter") == nullptr)
        return;
    auto label = findComponent<velmo::layout::MultiTextLabel> (labelId);
    if (label == nullptr)
        return;
    const auto [text, units] = getParameterDisplayText (index, useDefault);
    auto items = label->getTextItems();
    // Guarantees that items 0 and 1 exist before they are written. Working on a copy of the
    // present items keeps their colours, which setValueLabelColours may have set, and keeps
    // further items beyond the second.
    items.resize (std::max<size_t> (items.size(), 2));
    items[0].text = text;
    items[1].text = " " + units;
    label->setTextItems (items);
}

// Copies the parameter's step names to the labels in order. A missing parameter yields no names,
// so the count test covers that case too.
void BasePanelViewController::setSwitchLabels (const juce::StringArray& labelIds, unsigned long index)
{
    auto* parameter = repositoryParameterAt (index);
    const auto names = parameter != nullptr ? parameter->getStepNames() : juce::StringArray();
    // Names are applied all together or not at all: a parameter with three steps leaves a pair of
    // labels untouched.
    if (names.size() != labelIds.size())
        return;
    for (int i = 0; i < labelIds.size(); ++i)
        setLabelText (labelIds[i], names[i], false);
}

// Gives the label at the parameter's current position the selected colour and the others the
// normal one. Without a parameter or a value the previous colours stay.
void BasePanelViewController::highlightSwitchLabels (const juce::StringArray& labelIds, juce::Colour normal, juce::Colour selected,
                                                     unsigned long index, bool useDefault)
{
    auto* parameter = repositoryParameterAt (index);
    const auto value = readValue (index, useDefault);
    if (parameter == nullptr || value.isVoid())
        return;
    // Two labels read the legal value as on or off, three as a position.
    const auto legal = parameter->snapToLegalValue (value);
    // A legal value of 2 picks the second of two labels but the third of three. Snapping comes
    // before the int cast, which would otherwise cut a value lying between two steps down to the
    // lower one. A position outside the list leaves every label in the normal colour.
    const int position = labelIds.size() == 2 ? (static_cast<bool> (legal) ? 1 : 0) : static_cast<int> (legal);
    for (int i = 0; i < labelIds.size(); ++i)
        if (auto label = findComponent<velmo::layout::TextLabel> (labelIds[i]))
        {
            const auto colour = position == i ? selected : normal;
            label->setColour (juce::Label::textColourId, colour);
            // The layout label draws with its style's text colour.
            if (auto* style = label->getComponentStyle())
                style->setColour ("normalTextColour", colour);
            label->repaint();
        }
}

// Takes effect for a parameter with exactly two step names, because setSwitchLabels compares the
// counts.
void BasePanelViewController::setTwoWaySwitchLabels (const juce::String& label0, const juce::String& label1, unsigned long index)
{
    setSwitchLabels ({ label0, label1 }, index);
}

void BasePanelViewController::setThreeWaySwitchLabels (const juce::String& label0, const juce::String& label1, const juce::String& label2,
                                                       unsigned long index)
{
    setSwitchLabels ({ label0, label1, label2 }, index);
}

void BasePanelViewController::highlightTwoWaySwitchLabels (const juce::String& label0, const juce::String& label1, juce::Colour normal,
                                                           juce::Colour selected, unsigned long index, bool useDefault)
{
    highlightSwitchLabels ({ label0, label1 }, normal, selected, index, useDefault);
}

void BasePanelViewController::highlightThreeWaySwitchLabels (const juce::String& label0, const juce::String& label1, const juce::String& label2,
                                                             juce::Colour normal, juce::Colour selected, unsigned long index, bool useDefault)
{
    highlightSwitchLabels ({ label0, label1, label2 }, normal, selected, index, useDefault);
}

// Adds one upper-case item per step name. The index addresses the repository model directly, not
// the panel's value list. Nothing is cleared first, so the box must be empty on entry or the ids
// would repeat.
void BasePanelViewController::fillComboBoxWithStepNames (const juce::String& comboBoxId, unsigned long repositoryParameterIndex)
{
    auto box = findComponent<velmo::layout::ComboBox> (comboBoxId);
    auto parameter = repositoryModel != nullptr ? repositoryModel->getParameter ((int) repositoryParameterIndex) : nullptr;
    if (box == nullptr || parameter == nullptr)
        return;
    auto* factory = getManager().getLayoutFactory();
    // Without a factory or skin the loop below falls back to plain text items.
    auto skin = factory != nullptr ? factory->getSkinManager().getSkin() : nullptr;
    // The arpeggiator's pattern items each show their pattern; a pattern past the five that
    // have a picture is an ordinary item.
    static const char* const patternStyles[] { "monosynthArpMenuUp", "monosynthArpMenuDown", "monosynthArpMenuUpAndDown",
                                               "monosynthArpMenuDownAndUp", "monosynthArpMenuRandom" };
    const bool pattern = comboBoxId == "arpPatternCombobox";
    const auto names = parameter->getStepNames();
    for (int i = 0; i < names.size(); ++i)
    {
        // The last entry gets the style with the rounded bottom. For the pattern box the next test
        // replaces this choice: with seven patterns, indexes 0 to 4 get their pictures and 5 and 6
        // both get "monosynthItem", the last one included.
        juce::String styleName = i == names.size() - 1 ? "monosynthMenuBottomRound" : "monosynthItem";
        if (pattern)
            styleName = i < (int) std::size (patternStyles) ? patternStyles[i] : "monosynthItem";
        const auto style = skin != nullptr ? skin->getStyle ("malvorMenuItem", styleName) : nullptr;
        const auto text = names[i].toUpperCase();
        // A styled component can be added only through the root menu, as the box's own addItem
        // takes plain text. Both branches use id i + 1, which syncComboBoxWithParameter relies on,
        // and both pass the text so that the closed box can show it.
        if (style != nullptr)
            box->getRootMenu()->addCustomItem (i + 1, std::make_unique<ui::MalvorMenuItem> (*style), nullptr, text);
        else
            box->addItem (text, i + 1);
    }
}

// Takes the slider's limits from the repository parameter and chooses the value it resets to.
void BasePanelViewController::setupSliderRangeAndDefault (juce::Slider& slider, unsigned long index)
{
    auto* parameter = repositoryParameterAt (index);
    if (parameter == nullptr)
        return;
    slider.setNormalisableRange (modelRepo::makeParameterRange (*parameter));

    auto defaultValue = (double) parameter->get ("defaultValue");
    // For a capture, a missing link anywhere on the way to the stored value leaves the parameter's
    // own default in place.
    if (repositoryModel != nullptr && repositoryModel->isCapture())
    {
        // A capture returns to the value its library entry keeps for the parameter.
        auto* main = mainState();
        auto* directory = main != nullptr ? main->getDirectoryStateController() : nullptr;
        auto capture = directory != nullptr ? directory->findLocalOrDownloadedVC (getSelectedModelCaptureKey()) : nullptr;
        if (auto item = capture != nullptr ? capture->getListItem ((int) index) : nullptr; item != nullptr && item->hasProperty ("value"))
            defaultValue = (double) item->get ("value");
    }
    // The modifier makes a single click with Alt reset the slider as well as a double click.
    slider.setDoubleClickReturnValue (true, defaultValue, juce::ModifierKeys::altModifier);
}

// With appendCurrent the new text goes in front of the label's present text: "A" on a label
// showing "B" gives "AB". Repeating the call adds the prefix again.
void BasePanelViewController::setLabelText (const juce::String& labelId, const juce::String& text, bool appendCurrent)
{
    if (auto label = findComponent<velmo::layout::TextLabel> (labelId))
        label->setText (appendCurrent ? text + label->getText() : text, juce::dontSendNotification);
}

// Builds a set of permitted characters, not of permitted words. Order and repeats do not matter,
// so whole names can be appended: a step called "Off" admits O, o and f. An empty result means no
// character limit to JUCE.
juce::String BasePanelViewController::getNumberEditorInputFilter (unsigned long index) const
{
    auto* parameter = repositoryParameterAt (index);
    if (parameter == nullptr)
        return {};
    juce::String allowed ("0123456789.-");
    const auto names = parameter->getStepNames();
    // Step names count only when there is one for each step; otherwise they would not describe the
    // values that can be typed.
    if (parameter->get<int> ("steps") > 0 && parameter->get<int> ("steps") == names.size())
        for (const auto& name : names)
            allowed << name << name.toLowerCase();
    for (const char* key : { "min_string", "mid_string", "max_string" })
        if (const auto text = parameter->get (key).toString(); text.isNotEmpty())
            allowed << text << text.toLowerCase();
    // A limit of 1000 or more in either direction also admits "k": a range of 20 to 20000 gets it,
    // 0 to 999 does not.
    if (std::abs ((double) parameter->get ("min")) >= 1000.0 || std::abs ((double) parameter->get ("max")) >= 1000.0)
        allowed << "k";
    return allowed;
}

void BasePanelViewController::setNumberEditorInputFilter (const juce::String& textEditorId, unsigned long index)
{
    if (valueAt (index, "setNumberEditorInputFilter") == nullptr)
        return;
    if (auto editor = findComponent<velmo::layout::TextEditor> (textEditorId))
    {
        // JUCE sets length and characters in one call, so the present length limit is handed back
        // to preserve it.
        editor->setInputRestrictions (editor->getMaxNumChars(), getNumberEditorInputFilter (index));
        editor->repaint();
    }
}

void BasePanelViewController::setBarMeterRangeAndValue (const juce::String& meterId, juce::Range<float> range, float value)
{
    auto meter = findComponent<velmo::layout::BarMeter> (meterId);
    if (meter == nullptr)
        return;
    meter->minimum = range.getStart();
    meter->maximum = range.getEnd();
    // The explicit repaint is needed for a change of range alone, since setValue is skipped below
    // when the value is the same.
    meter->repaint();
    if (meter->getValue() != value)
        meter->setValue (value);
}

void BasePanelViewController::setDecibelLabel (const juce::String& labelId, float level)
{
    auto label = findComponent<velmo::layout::MultiTextLabel> (labelId);
    if (label == nullptr)
        return;
    velmo::layout::MultiTextLabel::TextItem number, units;
    // One decimal is kept, so -6.04 reads "-6.0".
    number.text = juce::String (level, 1);
    number.colour = ui::paletteColour (14);
    units.text = " dB";
    units.colour = ui::paletteColour (9);
    label->setTextItems ({ number, units });
}

void BasePanelViewController::setKnobTrackColour (const juce::String& knobId, unsigned long index, juce::Colour colour)
{
    // A pedal overrides the caller's colour, here and in the other colour setters.
    if (auto knob = findComponent<velmo::layout::Knob> (knobId))
        setStyleColour (*knob, "trackColour", hasExpressionPedal (index) ? ui::paletteColour (pedalColour) : colour);
}

void BasePanelViewController::setSliderColours (const juce::String& sliderId, unsigned long index, juce::Colour colour)
{
    if (auto slider = findComponent<velmo::layout::Slider> (sliderId))
    {
        const auto shown = hasExpressionPedal (index) ? ui::paletteColour (pedalColour) : colour;
        setStyleColour (*slider, "trackColour", shown);
        setStyleColour (*slider, "thumbBorderColour", shown);
    }
}

// With no program parameters the editor keeps its colour, whereas the knob and slider setters
// would apply the colour passed in.
void BasePanelViewController::setTextEditorColour (const juce::String& textEditorId, unsigned long index, juce::Colour colour)
{
    if (programParameters.empty())
        return;
    if (auto editor = findComponent<velmo::layout::TextEditor> (textEditorId))
        editor->setTextColour ("normalTextColour", hasExpressionPedal (index) ? ui::paletteColour (pedalColour) : colour);
}

void BasePanelViewController::setValueLabelColours (const juce::String& labelId, unsigned long index)
{
    auto label = findComponent<velmo::layout::MultiTextLabel> (labelId);
    if (label == nullptr)
        return;
    const bool pedal = hasExpressionPedal (index);
    auto items = label->getTextItems();
    // Same two-item layout as in syncValueLabelWithParameter. Texts are carried over, so the two
    // methods can run in either order.
    items.resize (std::max<size_t> (items.size(), 2));
    items[0].colour = ui::paletteColour (pedal ? pedalColour : 14);
    items[1].colour = ui::paletteColour (pedal ? pedalColour : 9);
    label->setTextItems (items);
}

void BasePanelViewController::setButtonPairState (const juce::String& textButtonId, const juce::String& drawableButtonId,
                                                  juce::Button::ButtonState state)
{
    auto text = findComponent<velmo::layout::TextButton> (textButtonId);
    auto drawable = findComponent<velmo::layout::DrawableButton> (drawableButtonId);
    // The two buttons act as one: if either is toggled, both are drawn pressed whatever state was
    // asked for, so moving the mouse across them cannot clear the pressed look.
    const bool toggled = (text != nullptr && text->getToggleState()) || (drawable != nullptr && drawable->getToggleState());
    const auto shown = toggled ? juce::Button::buttonDown : state;
    if (text != nullptr)
        text->setState (shown);
    if (drawable != nullptr)
        drawable->setState (shown);
}
} // namespace velmo::malvor::common
