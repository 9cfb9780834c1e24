/*
 * Draws a line and circles over the thumbs of the band sliders, read afresh from the child
 * components at each paint. paintBands calls collectPoints, which finds one slider per band
 * through findBandSlider and converts its thumb to this component's coordinates. Child order
 * matters: it sets both the numbering and the order in which the line joins the bands.
 */
#include "app/ui/layout/SevrinEQBackground.h"

#include "app/ui/layout/ApplicationColours.h"
#include "velmo_layout/Sliders.h"
#include "velmo_layout/WidgetFrame.h"

namespace velmo::malvor::common::layout
{
namespace
{
/** The first component of exactly the slider class below the component, depth first. */
velmo::layout::Slider* findBandSlider (juce::Component& component)
{
    for (auto* child : component.getChildren())
    {
        // Compares the exact runtime type, so a class derived from Slider does not match, though
        // its own children are still searched. The exact match is also what makes the static_cast
        // valid.
        if (typeid (*child) == typeid (velmo::layout::Slider))
            return static_cast<velmo::layout::Slider*> (child);
        if (auto* below = findBandSlider (*child))
            return below;
    }
    return nullptr;
}
} // namespace

SevrinEQBackground::SevrinEQBackground (const velmo::layout::Factory::BuilderCallbackArgs& args)
    : velmo::mvc::TreeComponent<juce::Component> (args)
{
}

SevrinEQBackground::~SevrinEQBackground() = default;

std::vector<SevrinEQBackground::Point> SevrinEQBackground::collectPoints()
{
    std::vector<Point> points;
    for (auto* child : getChildren())
    {
        // Stops instead of skipping, so bands must come before other children: an unrelated first
        // child gives an empty list.
        if (! child->getName().contains ("parameter"))
            break;
        auto* slider = findBandSlider (*child);
        if (slider == nullptr)
            break;
        // The number is taken before the point is added, so the first band gets "1".
        points.push_back ({ getLocalArea (slider, slider->getThumbBounds()), juce::String ((int) points.size() + 1), slider->assignModeEnabled,
                            slider->expressionNumber });
    }
    return points;
}

std::shared_ptr<velmo::layout::StylePainter> SevrinEQBackground::createDefaultStylePainter()
{
    return velmo::layout::makeExactPainter<SevrinEQBackground> ([] (juce::Graphics& g, SevrinEQBackground& background) { background.paintBands (g); });
}

void SevrinEQBackground::paintBands (juce::Graphics& g)
{
    const auto* style = getComponentStyle();
    const auto points = collectPoints();

    juce::Path line;
    // The line is stroked before the circles are filled, so each circle covers the line inside it.
    // With no bands the path stays empty.
    for (size_t i = 0; i < points.size(); ++i)
    {
        if (i == 0)
            line.startNewSubPath (points[i].area.getCentre());
        else
            line.lineTo (points[i].area.getCentre());
    }
    g.setColour (velmo::layout::styleColour (style, "lineColour"));
    g.strokePath (line, juce::PathStrokeType (velmo::layout::styleNumber (style, "lineThickness", 1.0f)));

    const auto thumbThickness = velmo::layout::styleNumber (style, "thumbLineThickness", 1.0f);
    for (const auto& point : points)
    {
        g.setColour (velmo::layout::styleColour (style, "thumbFillColour"));
        g.fillEllipse (point.area);
        // This colour serves both the outline and the text below, so an assigned band changes both
        // together: pedal 2 reads "X2".
        g.setColour (point.assigned ? paletteColour (16) : velmo::layout::styleColour (style, "thumbColour"));
        g.drawEllipse (point.area, thumbThickness);
        g.drawText (point.assigned ? "X" + juce::String (point.expression) : point.label, point.area, juce::Justification::centred, true);
    }
}
} // namespace velmo::malvor::common::layout
