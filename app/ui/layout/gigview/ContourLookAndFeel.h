#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmo::malvor::common::layout::gigview
{
/** Draws a juce::Label as outlined text, readable over icons and coloured tiles: the glyphs
    are stroked with a 5-pixel pen in the label's background colour (the contour), then filled
    in its text colour; the background itself is not filled. A disabled label draws its text
    and outline at half their alpha (the contour keeps its own). While the label is edited only
    the outline rectangle is drawn. Everything else is LookAndFeel_V4's. Message thread. */
class ContourLookAndFeel : public juce::LookAndFeel_V4
{
public:
    /** The contour pen's width. */
    static constexpr float contourThickness = 5.0f;

    void drawLabel (juce::Graphics& g, juce::Label& label) override;
};
} // namespace velmo::malvor::common::layout::gigview
