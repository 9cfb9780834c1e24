/*
 * Paints a bordered box with a letter and an optional subscript, taking colours, font and sizes
 * from the grid's style at each paint. The letter decides whether anything shows: a subscript
 * without one draws nothing.
 */
#include "app/ui/layout/grid/SlotStompLetter.h"

#include "app/ui/layout/grid/Grid.h"
#include "velmo_core/data/FontResources.h"

namespace velmo::layout::grid
{
SlotStompLetter::SlotStompLetter (velmo::layout::Grid& owner) : grid (owner)
{
    setInterceptsMouseClicks (false, false);
}

SlotStompLetter::~SlotStompLetter() = default;

void SlotStompLetter::setLetters (const juce::String& newLetter, const juce::String& newSubscript)
{
    letter = newLetter;
    subscript = newSubscript;
    repaint();
}

// Paint picks the background by isEnabled(), so a change of that state needs a new paint.
void SlotStompLetter::enablementChanged()
{
    repaint();
}

void SlotStompLetter::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::transparentBlack);
    if (letter.isEmpty())
        return;
    const auto bounds = getLocalBounds().toFloat();
    // Alpha is forced to 1 here and for the outline and text, so transparency in the style's
    // colours has no effect.
    g.setColour (grid.styleColour (isEnabled() ? "stompLetterBackgroundOnColour" : "stompLetterBackgroundOffColour").withAlpha (1.0f));
    g.fillRect (bounds);
    g.setColour (grid.styleColour ("stompLetterOutlineColour").withAlpha (1.0f));
    g.drawRect (bounds, grid.styleFloat ("slotButtonOutlineThickness"));

    auto font = velmo::font::FontResources::getInstance()->getFont (grid.styleText ("slotLetterFontName"));
    const auto textColour = grid.styleColour ("stompLetterTextColour").withAlpha (1.0f);
    juce::AttributedString text;
    text.setJustification (juce::Justification::centred);
    // Letter and subscript go into one attributed string, so they are centred together as a unit.
    text.append (letter, font.withHeight (grid.styleFloat ("slotLetterFontHeight", 11.0f)), textColour);
    if (subscript.isNotEmpty())
        text.append (subscript, font.withHeight (grid.styleFloat ("slotLetterSubscriptFontHeight", 11.0f)), textColour);
    text.draw (g, bounds);
}
} // namespace velmo::layout::grid
