#pragma once

#include "velmo_layout/TreeComponent.h"

#include <vector>

namespace velmo::malvor::common::layout
{
/** The "frequencyResponseGrid" layout widget: the logarithmic frequency grid an EQ response
    is drawn over, at the same bounds. Mouse clicks pass through it.

    The walk: frequencies f from the style's "minFrequency" (20) in steps of 10 while f is at
    most "maxFrequency" (20000); a step that lands exactly on 10, 100, 1000 or 10000 is a
    decade, drawn in "powerOf10LineColour" with its label when "showLabels" is true, and
    multiplies the step by 10; the others are secondary lines in "secondaryLineColour" when
    "drawSecondaryLines" (true). So the defaults give decade lines at 100 Hz, 1 kHz and
    10 kHz and secondary ones at 20..90 Hz, 200..900 Hz, 2..9 kHz and 20 kHz, and a minimum
    of 10 walks 10, 110, 210 ... and never meets another decade. Each line is "lineWidth" (1)
    pixels wide and the full height, at column trunc ((W - 2 pad) (ln f - ln min) /
    (ln max - ln min) + pad), pad the style's "padding" (0). Last, the 0 dB line in
    "verticalLineColour": (pad, H / 2, W - 2 pad, lineWidth).

    A label ("100", "1k", "10k": the frequency up to 100, else thousands and "k") sits in a
    box 25 wide and trunc ("fontHeight" (11)) + 4 high, filled in "labelBackgroundColour"
    with the text in "labelTextColour" ("fontName"): centred on its line at the top for a
    horizontally centred "labelJustification", else 7 pixels right of it and 7 down; a
    bottom justification measures that from the bottom edge.

    A range whose maximum is not above its minimum, or whose minimum is 0 or less, has no
    columns: only the 0 dB line is drawn. Message thread. */
class FrequencyResponseGrid final : public velmo::mvc::TreeComponent<juce::Component>
{
public:
    /** One vertical line of the walk. */
    struct GridLine
    {
        int frequency = 0;
        int x = 0;
        bool decade = false;
    };

    explicit FrequencyResponseGrid (const velmo::layout::Factory::BuilderCallbackArgs& args);
    ~FrequencyResponseGrid() override;

    /** The walk's lines for the current style and size, secondary lines included whether
        they are drawn or not. */
    std::vector<GridLine> getGridLines() const;
    /** The label of a decade line: "100", "1k", "10k". */
    static juce::String labelFor (int frequency);
    /** The justification flags the last style gave. */
    int getLabelJustification() const noexcept { return labelJustification; }

    std::shared_ptr<velmo::layout::StylePainter> createDefaultStylePainter() override;
    void styleApplied (bool usesDefaultPainter) override;
    void resized() override;

private:
    void paintGrid (juce::Graphics& g);
    void paintLabel (juce::Graphics& g, const GridLine& line);

    int labelJustification = juce::Justification::centredLeft;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FrequencyResponseGrid)
};
} // namespace velmo::malvor::common::layout
