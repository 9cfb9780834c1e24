#pragma once

#include "velmo_layout/ListCell.h"

#include <array>

namespace velmo::malvor::common::layout
{
/** One button of the library's bank bar: a short centred text (a bank number or a range of
    banks) on a rounded background; the selected bank's text is bold with a 12 by 2 bar
    centred under it at y 28, every other state's regular. Background, text and bar colours
    are set per display state, all transparent at first. Keys are left alone. Message
    thread. */
class DirectoryBankCell final : public velmo::layout::ListCell
{
public:
    struct StateColours
    {
        juce::Colour background { 0x00000000 }, text { 0x00000000 }, indicator { 0x00000000 };
    };

    DirectoryBankCell (const velmo::IndexPath& indexPath, int width, int height);
    ~DirectoryBankCell() override;

    void setText (const juce::String& text);
    /** One state's colours (0 to 2); a state above 2 throws std::out_of_range. */
    void setStateColours (int state, juce::Colour background, juce::Colour text, juce::Colour indicator);
    /** Read at every paint of the label: the new height shows at its next repaint. */
    void setFontHeight (float height) noexcept { fontHeight = height; }
    float getFontHeight() const noexcept { return fontHeight; }
    juce::Label& getLabel() noexcept { return label; }

    void stateChanged() override;
    void resized() override;
    void paint (juce::Graphics& g) override;

    float cornerSize = 6.0f;

private:
    juce::Label label;
    std::array<StateColours, 3> bankStateColours;
    float fontHeight = 16.9f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DirectoryBankCell)
};
} // namespace velmo::malvor::common::layout
