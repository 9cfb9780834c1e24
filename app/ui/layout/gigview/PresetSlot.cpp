/*
 * Adds a bank label to the basic tile and fixes where name, letter and bank number sit. The
 * label's colour is picked from an array by the tile's current display state, so storing a colour
 * and showing it are separate steps: updateAccessoryColours carries the stored one to the label.
 */
#include "app/ui/layout/gigview/PresetSlot.h"

#include "app/ui/layout/MalvorNameInputFilter.h"

#include <stdexcept>

namespace velmo::malvor::common::layout::gigview
{
PresetSlot::PresetSlot (unsigned long slotId, velmo::layout::AnimationLayer& layer)
    : Slot (slotId, layer), bankLabel (std::make_unique<juce::Label>())
{
    auto& editor = getNameEditor();
    editor.setMultiLine (true, true);
    editor.setJustification (juce::Justification::bottomLeft);
    // The true hands the filter to the editor, which deletes it; createNameInputFilter must
    // therefore return a new object on each call.
    editor.setInputFilter (createNameInputFilter(), true);
    // Lets clicks on the number fall through to the tile.
    bankLabel->setInterceptsMouseClicks (false, false);
    bankLabel->setJustificationType (juce::Justification::centredRight);
    addAndMakeVisible (*bankLabel);
}

PresetSlot::~PresetSlot() = default;

void PresetSlot::setBankText (const juce::String& bankText)
{
    bankLabel->setText (bankText, juce::dontSendNotification);
}

void PresetSlot::setBankColour (juce::Colour colour, size_t state)
{
    if (state >= numStates)
        throw std::out_of_range ("preset slot: display state above 2");
    bankColours[state] = colour;
    bankLabel->setColour (juce::Label::textColourId, bankColours[getDisplayState()]);
}

void PresetSlot::setBankColours (juce::Colour colour, const std::vector<size_t>& states)
{
    // Checks the whole list before storing, so a bad state throws with no colour changed.
    for (const auto state : states)
        if (state >= numStates)
            throw std::out_of_range ("preset slot: display state above 2");
    for (const auto state : states)
        bankColours[state] = colour;
    repaint();
}

void PresetSlot::updateAccessoryColours()
{
    bankLabel->setColour (juce::Label::textColourId, bankColours[getDisplayState()]);
}

juce::TextEditor::InputFilter* PresetSlot::createNameInputFilter()
{
    return new MalvorNameInputFilter (MalvorNameInputFilter::baseCharacters, 20);
}

void PresetSlot::resized()
{
    Slot::resized();
    bankLabel->setFont (getLetterFont().withHeight (35.3f));
    // At width 200 the label covers x 128 to 177 and the letter box starts at 168, so the two
    // boxes overlap by 9 pixels.
    bankLabel->setBounds (getWidth() - 72, 0, 49, 40);
}

juce::Rectangle<int> PresetSlot::getLetterBounds() const
{
    return { getWidth() - 32, 0, 30, 40 };
}

juce::Rectangle<int> PresetSlot::getNameEditorBounds() const
{
    return { 8, 6, 110, 92 };
}
} // namespace velmo::malvor::common::layout::gigview
