/*
 * Shows which of two pedals a control is assigned to, as a short text and a pair of dots with one
 * lit. The setter stores the number and repaints; the painter reads it back with the component
 * style and asks the marker where the text and dots belong. Both geometry methods and the text
 * justification branch on isRow, so the parts follow one arrangement.
 */
#include "app/ui/layout/ExpAssignmentMarker.h"

#include "velmo_core/data/FontResources.h"
#include "velmo_layout/WidgetFrame.h"

namespace velmo::malvor::common::layout
{
ExpAssignmentMarker::ExpAssignmentMarker (const velmo::layout::Factory::BuilderCallbackArgs& args)
    : velmo::mvc::TreeComponent<juce::Component> (args)
{
}

ExpAssignmentMarker::~ExpAssignmentMarker() = default;

void ExpAssignmentMarker::setExpression (int newExpression)
{
    expression = newExpression;
    repaint();
}

bool ExpAssignmentMarker::isRow() const
{
    const auto* style = getComponentStyle();
    // No style, or a style without the property, counts as a row; any text other than "row" gives
    // a column.
    return style == nullptr || ! velmo::layout::styleHas (style, "alignment") || velmo::layout::styleText (style, "alignment") == "row";
}

juce::Rectangle<int> ExpAssignmentMarker::getTextBounds() const
{
    return { 0, 0, isRow() ? getWidth() / 2 : getWidth(), getHeight() };
}

std::pair<juce::Rectangle<float>, juce::Rectangle<float>> ExpAssignmentMarker::getDotBounds() const
{
    // Without "markerSize" the dots have no extent, so only the text shows.
    const float size = velmo::layout::styleNumber (getComponentStyle(), "markerSize", 0.0f);
    const auto width = (float) getWidth();

    if (isRow())
    {
        // The dots are one diameter apart and the second touches the right edge: at 60 x 21 with
        // size 6 they start at x 42 and 54, with top 10 - 3 = 7.
        const float top = (float) (getHeight() / 2) - size / 2.0f;
        return { { width - 3.0f * size, top, size, size }, { width - size, top, size, size } };
    }

    // The pair is centred on the halved width: 41 wide with size 6 gives half 20 and dots at 11
    // and 23, spanning 11 to 29.
    const float half = (float) (getWidth() / 2);
    return { { half - 1.5f * size, 0.0f, size, size }, { half + 0.5f * size, 0.0f, size, size } };
}

std::shared_ptr<velmo::layout::StylePainter> ExpAssignmentMarker::createDefaultStylePainter()
{
    return velmo::layout::makeExactPainter<ExpAssignmentMarker> ([] (juce::Graphics& g, ExpAssignmentMarker& marker) {
        if (marker.getExpression() == 0)
            return;

        const auto* style = marker.getComponentStyle();
        const bool first = marker.getExpression() == 1;

        auto* fonts = velmo::font::FontResources::getInstance();
        auto font = fonts != nullptr ? fonts->getFont (velmo::layout::styleText (style, "fontName")) : juce::Font();
        g.setFont (font.withHeight (velmo::layout::styleNumber (style, "fontHeight", 20.0f)));
        g.setColour (velmo::layout::styleColour (style, "expAssignmentColour"));
        g.drawText (first ? "X1" : "X2", marker.getTextBounds(),
                    marker.isRow() ? juce::Justification::centredLeft : juce::Justification::centred, true);

        const auto active = velmo::layout::styleColour (style, "dotActiveColor");
        const auto inactive = velmo::layout::styleColour (style, "dotInactiveColor");
        const auto [firstDot, secondDot] = marker.getDotBounds();
        g.setColour (first ? active : inactive);
        g.fillEllipse (firstDot);
        g.setColour (first ? inactive : active);
        g.fillEllipse (secondDot);
    });
}
} // namespace velmo::malvor::common::layout
