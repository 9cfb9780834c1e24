/*
 * Paints a strip of rows and turns presses and drags into a picked row. Each paint refills info
 * from the data source, and the mouse handlers and getSelection measure against what the last
 * paint left there, so before a first paint there are no rows to hit. pick stores the row and date
 * fraction, then calls the state source, which can read them back through getSelection during that
 * call. Both sources are plain pointers that this class does not own: each must outlive its use
 * here or be set back to null.
 */
#include "app/ui/layout/QuickScroll.h"

#include "velmo_core/data/FontResources.h"
#include "velmo_layout/Action.h"
#include "velmo_layout/LayoutImages.h"
#include "velmo_layout/WidgetFrame.h"

#include <algorithm>

namespace velmo::malvor::common::layout
{
namespace
{
// The comparison is strict: exactly 20 dates still get one row each with its own label, and 21
// switch to picking by time.
bool manyDates (const QuickScroll::ScrollInfo& info)
{
    return info.mode == QuickScroll::dateRows && info.labels.size() > QuickScroll::maxDateRows;
}

void drawRowText (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> row)
{
    // One line at a scale limit of 1.0, so long text is not squeezed to fit the narrow row.
    g.drawFittedText (text, row, juce::Justification::centred, 1, 1.0f);
}
} // namespace

QuickScroll::QuickScroll (const velmo::layout::Factory::BuilderCallbackArgs& args) : velmo::mvc::TreeComponent<juce::Component> (args)
{
}

QuickScroll::~QuickScroll() = default;

std::pair<int, juce::String> QuickScroll::getSelection() const
{
    const auto& labels = info.labels;
    if (manyDates (info))
    {
        // The result is a point in time between the end labels, so it need not equal any label.
        // With ends 1000 and 3000 and a fraction of 0.25 it is 1500. Descending labels work too,
        // because the difference is then negative.
        const auto first = labels[0].getLargeIntValue();
        const auto last = labels[labels.size() - 1].getLargeIntValue();
        const auto time = (juce::int64) ((double) first + (double) dateFraction * (double) (last - first));
        return { rowIndex, juce::String (time) };
    }
    // The index is -1 before the first pick and after a release, and a pick without data gives 0
    // with no labels; both return the index with empty text.
    if (rowIndex < 0 || rowIndex >= labels.size())
        return { rowIndex, {} };
    // Mirrors the row to match the drawing: with 5 labels, row 1 is label 3. Date rows are left
    // out because paintStrip has already reversed their labels in place, and mirroring again would
    // undo that.
    if (info.mode != dateRows && info.reversed)
        return { rowIndex, labels[labels.size() - 1 - rowIndex] };
    return { rowIndex, labels[rowIndex] };
}

void QuickScroll::pick (float y)
{
    const int count = manyDates (info) ? maxDateRows : info.labels.size();
    // No rows measured yet (no data): every press picks the first row.
    const int t = info.rowHeight > 0 ? (int) ((y - (float) info.topOffset) / (float) info.rowHeight) : 0;
    // Keeps the pick inside the rows. With an offset of 40 and rows of 12, y = 70 gives 2.5, cut
    // to row 2; with 7 rows a result of 9 becomes 6, and a point above the first row becomes 0.
    // With no labels, count - 1 is -1 and is raised to 0.
    rowIndex = juce::jmax (0, t < count ? t : count - 1);
    // Measures the pointer against the full height of 20 rows: with rows of 12 that is 240 pixels,
    // so 60 pixels below the offset gives 0.25. The cap holds a drag below the last row at the
    // last date.
    if (manyDates (info) && info.rowHeight > 0)
        dateFraction = juce::jmin (1.0f, (y - (float) info.topOffset) / (float) (info.rowHeight * maxDateRows));
    // Must come after rowIndex and dateFraction are stored, or the state source would read the
    // previous pick.
    if (stateSource != nullptr)
        stateSource->indexChanged (*this);
    repaint();
}

void QuickScroll::mouseDown (const juce::MouseEvent& e)
{
    dragging = true;
    pick (e.position.y);
}

void QuickScroll::mouseDrag (const juce::MouseEvent& e)
{
    if (dragging)
        pick (e.position.y);
}

void QuickScroll::mouseUp (const juce::MouseEvent&)
{
    // Told before the reset below, since getSelection has no label to return once rowIndex is -1.
    if (stateSource != nullptr)
        stateSource->released (*this);
    dragging = false;
    rowIndex = -1;
    yearMarker = -1;
    repaint();
}

void QuickScroll::mouseExit (const juce::MouseEvent&)
{
    triggerAction ((int) velmo::layout::Action::mouseExit);
}

// The marker carries the previous row's two digits between calls and must start at -1, which no
// year's remainder equals for years from 0 up. 2019, 2019, 2020 give "'19", "." and "'20"; 2005
// gives "'5".
juce::String QuickScroll::yearMark (int year, int& marker)
{
    const int yy = year % 100;
    const auto text = yy != marker ? "'" + juce::String (yy) : juce::String (".");
    marker = yy;
    return text;
}

std::shared_ptr<velmo::layout::StylePainter> QuickScroll::createDefaultStylePainter()
{
    return velmo::layout::makeExactPainter<QuickScroll> ([] (juce::Graphics& g, QuickScroll& scroll) { scroll.paintStrip (g); });
}

void QuickScroll::paintStrip (juce::Graphics& g)
{
    const auto* style = getComponentStyle();
    const auto bounds = getLocalBounds();
    g.setColour (velmo::layout::styleColour (style, "backgroundColour"));
    g.fillRoundedRectangle (bounds.toFloat(), (float) bounds.getWidth() / 2.0f);
    if (dataSource == nullptr)
        return;
    // Clears the last paint's values first, so a field the source leaves alone has its default and
    // old labels do not linger.
    info = {};
    dataSource->getData (info);

    g.setFont (velmo::font::FontResources::getInstance()->getFont (velmo::layout::styleText (style, "fontName"))
                   .withHeight (velmo::layout::styleNumber (style, "fontHeight", 11.0f)));
    const auto textColour = velmo::layout::styleColour (style, "textColour");
    const auto activeColour = velmo::layout::styleColour (style, "activeTextColour");
    const auto placement = juce::RectanglePlacement (juce::RectanglePlacement::xMid | juce::RectanglePlacement::yMid
                                                     | juce::RectanglePlacement::fillDestination);
    // The target rectangle has the drawable's own size, so the placement moves the picture to the
    // centre point without scaling it.
    const auto drawAtOwnSize = [&g, placement] (juce::Drawable& drawable, float cx, float cy) {
        const auto own = drawable.getDrawableBounds();
        drawable.drawWithin (g, juce::Rectangle<float> (own.getWidth(), own.getHeight()).withCentre ({ cx, cy }), placement, 1.0f);
    };

    const int count = info.labels.size();
    const auto rowArea = [this, &bounds] (int row) {
        return juce::Rectangle<int> (bounds.getX(), info.topOffset + row * info.rowHeight, bounds.getWidth(), info.rowHeight);
    };

    if (info.mode == dateRows)
    {
        if (auto clock = velmo::layout::getDrawable ("scrollClock.svg"))
            drawAtOwnSize (*clock, (float) bounds.getX() + (float) bounds.getWidth() / 2.0f, 24.0f);
        // Reversed in place, so getSelection can index date labels directly. This does not flip
        // back and forth between paints because the labels are fetched anew each time.
        if (info.reversed)
            std::reverse (info.labels.strings.begin(), info.labels.strings.end());
        int marker = -1;
        for (int row = 0; row < count; ++row)
        {
            g.setColour (row == rowIndex ? activeColour : textColour);
            const auto year = juce::Time (info.labels[row].getLargeIntValue()).getYear();
            drawRowText (g, yearMark (year, marker), rowArea (row));
        }
        yearMarker = marker;
        return;
    }

    for (int row = 0; row < count; ++row)
    {
        // Only the lookup is mirrored here; the labels keep their order, and getSelection has to
        // apply the same formula.
        const auto& label = info.reversed ? info.labels[count - 1 - row] : info.labels[row];
        const auto area = rowArea (row);
        if (info.mode == iconRows)
        {
            // The label is the start of a file name: "a" loads "aSmallOn.svg" when picked and
            // "aSmall.svg" otherwise. A picture that cannot be found leaves its row blank.
            if (auto icon = velmo::layout::getDrawable (label + (row == rowIndex ? "SmallOn.svg" : "Small.svg")))
                drawAtOwnSize (*icon, (float) bounds.getX() + (float) (bounds.getWidth() / 2), (float) (area.getY() + info.rowHeight / 2));
            continue;
        }
        g.setColour (row == rowIndex ? activeColour : textColour);
        drawRowText (g, label, area);
    }
}
} // namespace velmo::malvor::common::layout
