#pragma once

#include "velmo_layout/TreeComponent.h"

#include <vector>

namespace velmo::layout
{
class Slider;
}

namespace velmo::malvor::common::layout
{
/** The "sevrinEQBackground" layout widget: the background of the sevrin EQ panel, holding
    the panel's band views as its children. Behind and around them it draws a line joining
    the bands' slider thumbs in order and a numbered circle on each thumb; a band assigned to
    an expression pedal shows "X" and the pedal number instead, in the palette's green. It
    keeps no state of its own; everything it shows comes from its default style painter
    ("lineThickness", "lineColour", "thumbLineThickness", "thumbColour", "thumbFillColour"). */
class SevrinEQBackground final : public velmo::mvc::TreeComponent<juce::Component>
{
public:
    /** One band as the painter sees it. */
    struct Point
    {
        /** The thumb as its slider last drew it, in the background's coordinates. */
        juce::Rectangle<float> area;
        juce::String label;
        bool assigned = false;
        int expression = 1;
    };

    explicit SevrinEQBackground (const velmo::layout::Factory::BuilderCallbackArgs& args);
    ~SevrinEQBackground() override;

    /** The bands in child order: children whose name holds "parameter", up to the first that
        does not or that has no band slider. */
    std::vector<Point> collectPoints();

    std::shared_ptr<velmo::layout::StylePainter> createDefaultStylePainter() override;

private:
    void paintBands (juce::Graphics& g);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SevrinEQBackground)
};
} // namespace velmo::malvor::common::layout
