/*
 * Paints a small button with a centred label, a rounded background and a bar when selected or
 * marked. stateChanged sets the label's colour and font, while paint chooses the background and
 * bar, so a state's look is split between the two. setStateColours runs stateChanged again to
 * bring the label up to date.
 */
#include "app/ui/layout/DirectoryBankCell.h"

#include "velmo_core/data/FontResources.h"

namespace velmo::malvor::common::layout
{
DirectoryBankCell::DirectoryBankCell (const velmo::IndexPath& indexPath, int width, int height) : velmo::layout::ListCell (indexPath)
{
    label.setColour (juce::Label::backgroundColourId, juce::Colour (0x00000000));
    label.setInterceptsMouseClicks (false, false);
    label.setLookAndFeel (&getCustomLookAndFeel());
    label.setJustificationType (juce::Justification (36));
    addAndMakeVisible (label);
    setCellSize (width, height);
    stateChanged();
}

DirectoryBankCell::~DirectoryBankCell()
{
    label.setLookAndFeel (nullptr);
}

void DirectoryBankCell::setText (const juce::String& text)
{
    label.setText (text, juce::dontSendNotification);
}

void DirectoryBankCell::setStateColours (int state, juce::Colour background, juce::Colour text, juce::Colour indicator)
{
    // A negative state turns into a huge index in the cast, so at throws for it too.
    bankStateColours.at ((size_t) state) = { background, text, indicator };
    stateChanged();
}

void DirectoryBankCell::stateChanged()
{
    const bool selected = isSelected() || isMarked();
    // Selection wins over highlight for the text, while paint lets highlight win for the
    // background: a selected button under the pointer has the selected text on the highlighted
    // background.
    const auto state = selected ? Selected : (isHighlighted() ? Highlighted : Normal);
    label.setColour (juce::Label::textColourId, bankStateColours[(size_t) state].text);
    // The weight is captured and stays until the next stateChanged; fontHeight is read through
    // this each time the function runs.
    getCustomLookAndFeel().setFontFunction ([this, selected] {
        return velmo::font::FontResources::getInstance()->getWithStyle (selected ? 3 : 1, "IBMPlexSans").withHeight (fontHeight);
    });
    if (getWidth() > 0 && getHeight() > 0)
        label.setBounds (getLocalBounds());
    repaint();
}

void DirectoryBankCell::resized()
{
    label.setBounds (getLocalBounds());
}

void DirectoryBankCell::paint (juce::Graphics& g)
{
    const bool selected = isSelected() || isMarked();
    const auto state = isHighlighted() ? Highlighted : (selected ? Selected : Normal);
    const auto insets = getBackgroundInsets();
    const juce::Rectangle<float> area ((float) insets.x, (float) insets.y, (float) juce::jmax (0, getWidth() - 2 * insets.x),
                                       (float) juce::jmax (0, getHeight() - 2 * insets.y));
    g.setColour (bankStateColours[(size_t) state].background);
    g.fillRoundedRectangle (area, cornerSize);
    if (selected)
    {
        g.setColour (bankStateColours[Selected].indicator);
        // With width 40 and a horizontal inset of 2 the bar runs from x 14 to 26.
        g.fillRect (juce::Rectangle<float> (area.getX() + area.getWidth() * 0.5f - 6.0f, 28.0f, 12.0f, 2.0f));
    }
}
} // namespace velmo::malvor::common::layout
