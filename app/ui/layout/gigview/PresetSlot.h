#pragma once

#include "app/ui/layout/gigview/Slot.h"

namespace velmo::malvor::common::layout::gigview
{
/** The tile of one preset in the preset gig view: the name in a large multi-line box at the
    left, the letter at the top right and the bank number beside it. A name takes at most
    20 characters of letters, digits, space and # % ( ) ~ ' - ^ _ $ ! { } @ & (no comma, no
    full stop). The bank label's colour follows the display state: setBankColour applies at
    once, setBankColours at the next refresh. Message thread. */
class PresetSlot : public Slot
{
public:
    PresetSlot (unsigned long id, velmo::layout::AnimationLayer& layer);
    ~PresetSlot() override;

    /** The bank number's text, without notification. */
    void setBankText (const juce::String& bankText);
    /** Stores the colour of the state (above 2: std::out_of_range), then gives the label the
        colour of the current display state. */
    void setBankColour (juce::Colour colour, size_t state);
    /** Stores the colour of each state and repaints; the label takes it at the next refresh. */
    void setBankColours (juce::Colour colour, const std::vector<size_t>& states);
    juce::Colour getBankColour (size_t state) const { return bankColours.at (state); }
    juce::Label& getBankLabel() const noexcept { return *bankLabel; }

    void resized() override;
    float getLetterFontHeight() const override { return 35.3f; }
    float getNameFontHeight() const override { return 23.3f; }
    juce::Rectangle<int> getLetterBounds() const override;
    juce::Rectangle<int> getNameEditorBounds() const override;
    juce::TextEditor::InputFilter* createNameInputFilter() override;
    void updateAccessoryColours() override;

private:
    std::array<juce::Colour, numStates> bankColours;
    std::unique_ptr<juce::Label> bankLabel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetSlot)
};
} // namespace velmo::malvor::common::layout::gigview
