/*
 * Paints a progress value as a bar with rounded ends, lying or standing according to the style.
 * The setters store the range and the value as given, in either order; limiting happens when
 * getProportion reads them. getFillLength turns that proportion into pixels along the bar's
 * direction, and the painter draws the track first and the fill over it.
 */
#include "app/ui/layout/ProgressBar.h"

#include "velmo_layout/WidgetFrame.h"

#include <cmath>
#include <limits>

namespace velmo::malvor::common::layout
{
namespace
{
bool isHorizontal (const velmo::layout::ComponentStyle* style)
{
    // A missing orientation means horizontal; a present one with any other text means vertical.
    return ! velmo::layout::styleHas (style, "orientation") || velmo::layout::styleText (style, "orientation") == "horizontal";
}
} // namespace

ProgressBar::ProgressBar (const velmo::layout::Factory::BuilderCallbackArgs& args) : velmo::mvc::TreeComponent<juce::Component> (args) {}

ProgressBar::~ProgressBar() = default;

void ProgressBar::setRange (float start, float end)
{
    rangeStart = start;
    rangeEnd = end;
    repaint();
}

void ProgressBar::setProgress (float newProgress)
{
    // An equal value costs no repaint, while NaN is let through each time.
    if (! std::isnan (newProgress) && newProgress == progress)
        return;
    progress = newProgress;
    repaint();
}

std::optional<float> ProgressBar::getProportion() const
{
    // Written as a negation so that a NaN bound is refused along with an empty or reversed range.
    if (! (rangeEnd > rangeStart))
        return std::nullopt;

    float clamped = progress;
    // NaN progress fails this comparison as well and counts as the start of the range.
    if (! (clamped > rangeStart))
        clamped = rangeStart;
    else if (clamped > rangeEnd)
        clamped = rangeEnd;
    // For a range of 20 to 120, progress 70 gives 0.5.
    return juce::jlimit (0.0f, 1.0f, (clamped - rangeStart) / (rangeEnd - rangeStart));
}

float ProgressBar::getFillLength() const
{
    const auto proportion = getProportion();
    const auto* style = getComponentStyle();
    // Without a valid range the length is 0, the same as at the range's start.
    return proportion.has_value() ? *proportion * (float) (isHorizontal (style) ? getWidth() : getHeight()) : 0.0f;
}

void ProgressBar::styleApplied (bool)
{
    repaint();
}

std::shared_ptr<velmo::layout::StylePainter> ProgressBar::createDefaultStylePainter()
{
    return velmo::layout::makeExactPainter<ProgressBar> ([] (juce::Graphics& g, ProgressBar& bar) {
        const auto* style = bar.getComponentStyle();
        // JUCE limits a corner to half the rectangle's side, so this huge default makes the square
        // end caps full circles.
        const float corner = velmo::layout::styleNumber (style, "cornerRadius", std::numeric_limits<float>::max());
        const auto track = velmo::layout::styleColour (style, "trackOffColour");
        const auto fill = velmo::layout::styleColour (style, "trackColour");
        const bool horizontal = isHorizontal (style);
        const float w = (float) bar.getWidth(), h = (float) bar.getHeight();
        // Nothing done yet draws no fill: a lone cap would read as progress already made.
        const float f = bar.getFillLength();
        const bool hasFill = bar.getProportion().has_value() && f > 0.0f;

        if (horizontal)
        {
            g.setColour (track);
            // Two square caps with a rectangle between their centres: at 200 by 10 the caps cover
            // 0 to 10 and 190 to 200, the rectangle 5 to 195.
            g.fillRoundedRectangle (0.0f, 0.0f, h, h, corner);
            g.fillRect (h / 2.0f, 0.0f, juce::jmax (w - h, 0.0f), h);
            g.fillRoundedRectangle (w - h, 0.0f, h, h, corner);

            if (! hasFill)
                return;
            g.setColour (fill);
            g.fillRoundedRectangle (0.0f, 0.0f, h, h, corner);
            // The far cap ends exactly at f: with f = 100 and h = 10 the rectangle covers 5 to 95
            // and the cap 90 to 100. A fill no longer than h shows as the first cap alone.
            g.fillRect (h / 2.0f, 0.0f, juce::jmax (f - h, 0.0f), h);
            if (f > h)
                g.fillRoundedRectangle (f - h, 0.0f, h, h, corner);
            return;
        }

        // Vertical: the same shapes turned upright, the fill rising from the bottom edge.
        g.setColour (track);
        g.fillRoundedRectangle (0.0f, h - w, w, w, corner);
        g.fillRect (0.0f, w / 2.0f, w, juce::jmax (h - w, 0.0f));
        g.fillRoundedRectangle (0.0f, 0.0f, w, w, corner);

        if (! hasFill)
            return;
        g.setColour (fill);
        g.fillRoundedRectangle (0.0f, h - w, w, w, corner);
        // Measured up from the bottom cap's centre: at 10 by 100 with f = 40 the rectangle runs
        // from 95 up to 65, and the top cap covers 70 to 60.
        g.fillRect (0.0f, h - w / 2.0f - juce::jmax (f - w, 0.0f), w, juce::jmax (f - w, 0.0f));
        if (f > w)
            g.fillRoundedRectangle (0.0f, h - f, w, w, corner);
    });
}
} // namespace velmo::malvor::common::layout
