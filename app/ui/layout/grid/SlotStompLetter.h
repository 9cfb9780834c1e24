#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmo::layout
{
class Grid;
}

namespace velmo::layout::grid
{
/** The footswitch letter on a slot in the gig view, with an optional smaller subscript; its
    background is lit while the letter is enabled. Draws nothing without a letter; never takes
    the mouse. Message thread. */
class SlotStompLetter : public juce::Component
{
public:
    explicit SlotStompLetter (velmo::layout::Grid& grid);
    ~SlotStompLetter() override;

    void setLetters (const juce::String& letter, const juce::String& subscript);
    const juce::String& getLetter() const noexcept { return letter; }
    const juce::String& getSubscript() const noexcept { return subscript; }

    void paint (juce::Graphics& g) override;
    void enablementChanged() override;

private:
    velmo::layout::Grid& grid;
    juce::String letter;
    juce::String subscript;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SlotStompLetter)
};
} // namespace velmo::layout::grid
