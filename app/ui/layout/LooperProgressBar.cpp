/*
 * Draws loop progress, an overdub's write window and its fading copy from values pushed in by the
 * setters. A setter stores its value and asks for a repaint; the style painter then calls
 * paintBar, which works out the window once and hands it to the rows and the overlay so that they
 * agree. Layers go from back to front: stripes, middle line, rows with ticks, window overlay,
 * fade. The row rectangles come from getRowArea, which depends on the mode, the size and the
 * style's offset. beginFade has to run before setFadeAlpha, since it copies the span to be faded.
 */
#include "app/ui/layout/LooperProgressBar.h"

#include "velmo_layout/WidgetFrame.h"

#include <functional>

namespace velmo::malvor::common::layout
{
namespace
{
    /** Fills the rectangle unless it has no area (a negative width draws nothing). */
    void fill (juce::Graphics& g, float x, float y, float w, float h)
    {
        if (w > 0.0f && h > 0.0f)
            g.fillRect (juce::Rectangle<float> (x, y, w, h));
    }

    /** Back into the loop: plus 1 below 0, minus 1 above 1. */
    float wrapIntoLoop (float fraction)
    {
        // One step is enough for values from -1 to 2: 1.25 becomes 0.25 and -0.25 becomes 0.75.
        // Exactly 1 stays 1, so a window can end at the loop's end without counting as wrapped.
        return fraction < 0.0f ? fraction + 1.0f : fraction > 1.0f ? fraction - 1.0f : fraction;
    }
} // namespace

LooperProgressBar::LooperProgressBar (const velmo::layout::Factory::BuilderCallbackArgs& args)
    : velmo::mvc::TreeComponent<juce::Component> (args)
{
}

LooperProgressBar::~LooperProgressBar() = default;

// The field is passed by reference to one of the members, so the bool setters share one compare,
// store and repaint.
void LooperProgressBar::set (bool& field, bool value)
{
    // The transport sets everything on every 30 ms tick: only a change repaints.
    if (field == value)
        return;
    field = value;
    repaint();
}

void LooperProgressBar::setTwoRowMode (bool on) { set (twoRowMode, on); }
void LooperProgressBar::setBackgroundFromWindowStart (bool on) { set (backgroundFromWindowStart, on); }
void LooperProgressBar::setRow1Editing (bool on) { set (row1Editing, on); }
void LooperProgressBar::setRow1Visible (bool on) { set (row1Visible, on); }
void LooperProgressBar::setRow2Editing (bool on) { set (row2Editing, on); }
void LooperProgressBar::setRow2Visible (bool on) { set (row2Visible, on); }
void LooperProgressBar::setEditWindowVisible (bool on) { set (editWindowVisible, on); }
void LooperProgressBar::setStripesVisible (bool on) { set (stripesVisible, on); }

void LooperProgressBar::setTickCount (int count)
{
    if (tickCount == count)
        return;
    tickCount = count;
    repaint();
}

void LooperProgressBar::setRow1Progress (float progress)
{
    const auto stored = juce::jlimit (0.0f, 1.0f, progress);
    // Compared after the clamp, so a push of 1.2 following 1.0 counts as no change.
    if (std::equal_to<float>() (row1Progress, stored))
        return;
    row1Progress = stored;
    repaint();
}

void LooperProgressBar::setRow2Progress (float progress)
{
    const auto stored = juce::jlimit (0.0f, 1.0f, progress);
    if (std::equal_to<float>() (row2Progress, stored))
        return;
    row2Progress = stored;
    repaint();
}

void LooperProgressBar::resetWriteWindow (bool onRow1, float base)
{
    windowBase = playPosition = minDisplacement = maxDisplacement = base;
    windowOnRow1 = onRow1;
    windowCoversLoop = false;
    repaint();
}

void LooperProgressBar::setWriteWindow (float position, float minimum, float maximum)
{
    if (std::equal_to<float>() (playPosition, position) && std::equal_to<float>() (minDisplacement, minimum)
        && std::equal_to<float>() (maxDisplacement, maximum))
        return;
    playPosition = position;
    minDisplacement = minimum;
    maxDisplacement = maximum;
    // Derived here so that painting need not repeat it: displacements of -0.25 and 0.75 span
    // exactly one loop and count as covering it.
    windowCoversLoop = maximum - minimum >= 1.0f;
    repaint();
}

void LooperProgressBar::beginFade()
{
    fadeStart = windowBase + minDisplacement;
    if (fadeStart < 0.0f)
        fadeStart += 1.0f;
    auto end = windowBase + maxDisplacement;
    if (end > 1.0f)
        end -= 1.0f;
    fadeEnd = juce::jmax (end, fadeStart);
    // Copied like the span itself, so later setWriteWindow calls do not alter a fade that is
    // running.
    fadeCoversLoop = windowCoversLoop;
    fadeAlpha = 1.0f;
}

// paintBar skips the fade at opacity 0, but pixels already drawn stay until something else
// repaints.
void LooperProgressBar::clearFade()
{
    fadeAlpha = 0.0f;
}

void LooperProgressBar::setFadeAlpha (float alpha)
{
    // There is no test for an equal value: beginFade sets 1 without a repaint, so a first call
    // with 1 still has to repaint to show the fade.
    fadeAlpha = alpha;
    repaint();
}

LooperProgressBar::WriteWindow LooperProgressBar::getWriteWindow() const noexcept
{
    // Each end is held to at most one loop from the opposite displacement before it is wrapped.
    // Base 0.5 with displacements -0.25 and 0.25 gives 0.25 to 0.75. Base 0.75 with 0 and 0.5
    // gives start 0.75 and end 1.25, taken back to 0.25, so end < start marks the wrap.
    return { wrapIntoLoop (windowBase + juce::jmax (maxDisplacement - 1.0f, minDisplacement)),
             wrapIntoLoop (windowBase + juce::jmin (minDisplacement + 1.0f, maxDisplacement)) };
}

// A row number other than 1 means row 2.
juce::Rectangle<float> LooperProgressBar::getRowArea (int row) const
{
    const auto* style = getComponentStyle();
    const auto off = velmo::layout::styleNumber (style, "offset", 1.0f);
    const auto width = (float) getWidth(), height = (float) getHeight();
    if (usesThreeBands())
    {
        // Three bands: the top one, from off to off + q, carries the window overlay.
        const auto q = (height - 4.0f * off) / 3.0f;
        // With height 40 and offset 1, q is 12: the top band runs from 1 to 13, row 1 from 14 to
        // 26 and row 2 from 27 to 39, one offset apart.
        return row == 1 ? juce::Rectangle<float> (off, 2.0f * off + q, width - 2.0f * off, q)
                        : juce::Rectangle<float> (off, 3.0f * off + 2.0f * q, width - 2.0f * off, q);
    }
    const auto half = height / 2.0f;
    // With height 40 and offset 1 the rows run from 1 to 19 and from 21 to 39, which leaves room
    // for the middle line.
    return row == 1 ? juce::Rectangle<float> (off, off, width - 2.0f * off, half - 2.0f * off)
                    : juce::Rectangle<float> (off, half + off, width - 2.0f * off, half - 2.0f * off);
}

void LooperProgressBar::styleApplied (bool usesDefaultPainter)
{
    velmo::mvc::TreeComponent<juce::Component>::styleApplied (usesDefaultPainter);
    // The offset comes from the style, so a new style can move the rows as well as recolour them.
    repaint();
}

std::shared_ptr<velmo::layout::StylePainter> LooperProgressBar::createDefaultStylePainter()
{
    return velmo::layout::makeExactPainter<LooperProgressBar> ([] (juce::Graphics& g, LooperProgressBar& bar) { bar.paintBar (g); });
}

void LooperProgressBar::paintBar (juce::Graphics& g)
{
    const auto* style = getComponentStyle();
    const auto lineWidth = velmo::layout::styleNumber (style, "lineWidth", 1.0f);
    const auto off = velmo::layout::styleNumber (style, "offset", 1.0f);
    const auto width = (float) getWidth(), height = (float) getHeight();

    // Drawn first, so that the rows, the overlay and the fade paint over the stripes.
    if (editWindowVisible && playPosition > 0.0f && stripesVisible && style != nullptr)
        paintStripes (g);

    if (! usesThreeBands())
    {
        g.setColour (velmo::layout::styleColour (style, "lineColour"));
        g.drawLine (0.0f, height / 2.0f - lineWidth / 2.0f, width, height / 2.0f - lineWidth / 2.0f, lineWidth);
    }

    const auto window = getWriteWindow();
    if (row1Visible)
        paintProgressRow (g, getRowArea (1), windowOnRow1, row1Editing, row1Progress, window);
    if (row2Visible)
    {
        const auto row2 = getRowArea (2);
        // One row at a time is the active one: row 2 whenever the window is not on row 1.
        paintProgressRow (g, row2, ! windowOnRow1, row2Editing, row2Progress, window);
        if (twoRowMode && tickCount >= 2 && tickCount <= 256)
        {
            g.setColour (velmo::layout::styleColour (style, "lineColour"));
            // Starts at 1, as ticks stand between cells: 4 cycles draw three ticks, at a quarter,
            // a half and three quarters of the row.
            for (int i = 1; i < tickCount; ++i)
                fill (g, row2.getX() + (float) i * row2.getWidth() / (float) tickCount, row2.getY() - off, lineWidth, row2.getHeight() + 2.0f * off);
        }
    }

    if (editWindowVisible)
        paintWindowOverlay (g, window);
    if (fadeAlpha > 0.0f)
        paintFade (g);
}

void LooperProgressBar::paintStripes (juce::Graphics& g)
{
    const auto* style = getComponentStyle();
    const auto off = velmo::layout::styleNumber (style, "offset", 1.0f);
    const auto spacing = velmo::layout::styleNumber (style, "stripeyLineOffset", 0.0f);
    // The band depends on the mode, not on the row that holds the window: the middle one of three
    // in two-row mode, otherwise the lower half.
    const auto band = getRowArea (twoRowMode ? 1 : 2);
    g.setColour (velmo::layout::styleColour (style, "stripeyColour"));
    fill (g, band.getX(), band.getY(), band.getWidth(), band.getHeight());
    // The spacing is also the loop's step, so at 0 the loop would not end.
    if (spacing > 0.0f)
    {
        g.setColour (velmo::layout::styleColour (style, "lineColour"));
        const auto thickness = velmo::layout::styleNumber (style, "stripeyLineWidth", 1.0f);
        // The lines slant down to the left, so those starting past the right edge still cross the
        // band lower down. With spacing 10 and a band 100 wide, x runs from 10 to 110.
        for (auto x = spacing; x < 2.0f * spacing + band.getWidth(); x += spacing)
            g.drawLine (x, band.getY() - 1.0f, x - band.getHeight(), band.getBottom() + 1.0f, thickness);
    }
    g.setColour (velmo::layout::styleColour (style, "stripeyOutlineColour"));
    const auto width = (float) getWidth();
    fill (g, band.getX(), band.getY() - off, width, off);
    fill (g, band.getX(), band.getBottom() - 0.5f, width, off);
    fill (g, band.getX() - off, band.getY(), off, band.getHeight());
    fill (g, band.getRight(), band.getY(), off, band.getHeight());
}

// Each branch settles two things: the background rectangle, empty unless set, and how much the
// progress bar loses. cut1 moves the bar's left end and shortens it, cut2 shortens it at the
// right. Progress is painted after the background and covers it where they overlap.
void LooperProgressBar::paintProgressRow (juce::Graphics& g, juce::Rectangle<float> row, bool active, bool editing, float progress,
                                          WriteWindow window)
{
    const auto* style = getComponentStyle();
    const auto x = row.getX(), y = row.getY(), w = row.getWidth(), h = row.getHeight();
    juce::Rectangle<float> background;
    float cut1 = 0.0f, cut2 = 0.0f;
    if (! active || playPosition <= 0.0f)
    {
        background = row;
    }
    else if (windowCoversLoop || window.wraps())
    {
        if (backgroundFromWindowStart)
            background = { x + playPosition * w, y, (1.0f - playPosition) * w, h };
        else if (windowCoversLoop)
            cut1 = w; // the whole loop is being written: no progress to show
        else
        {
            // Progress cancels out and the bar fills the gap between the window's end and start.
            // With end 0.25, start 0.75, progress 0.8 and a row 200 wide, cut1 is 50 and cut2 is
            // 10, so the bar is 160 - 50 - 10 = 100 wide, from 50 to 150.
            cut1 = window.end * w;
            cut2 = (progress - window.start) * w;
        }
    }
    else if (backgroundFromWindowStart)
    {
        background = { x + window.start * w, y, (1.0f - window.start) * w, h };
    }
    else
    {
        // With base and start 0.25, end 0.5, progress 0.5 and a row 200 wide, the background
        // covers 100 to 200. cut2 is 50, so the bar covers 0 to 50 and the window's own stretch
        // stays unpainted.
        background = { x + window.end * w, y, (1.0f - window.end) * w, h };
        cut2 = window.start <= windowBase ? (progress - window.start) * w : 0.0f;
        cut1 = window.end < windowBase ? window.end * w : 0.0f;
    }

    g.setColour (velmo::layout::styleColour (style, "backgroundColour"));
    fill (g, background.getX(), background.getY(), background.getWidth(), background.getHeight());
    if (progress > 0.0f)
    {
        g.setColour (velmo::layout::styleColour (style, editing ? "progressEditingColour" : "progressColour"));
        fill (g, x + cut1, y, juce::jmax (progress * w - cut1 - cut2, 0.0f), h);
    }
}

void LooperProgressBar::paintWindowOverlay (juce::Graphics& g, WriteWindow window)
{
    const auto* style = getComponentStyle();
    const auto off = velmo::layout::styleNumber (style, "offset", 1.0f);
    auto overlay = getRowArea (1);
    // The row 1 rectangle supplies the size; in two-row mode it moves up to the top band, which
    // getRowArea does not return.
    if (twoRowMode)
        overlay.setY (off);
    const auto x = overlay.getX(), y = overlay.getY(), w = overlay.getWidth(), h = overlay.getHeight();
    g.setColour (velmo::layout::styleColour (style, "progressEditingColour"));
    if (playPosition > 0.0f)
    {
        if (windowCoversLoop)
            fill (g, x, y, w, h);
        else if (! window.wraps())
            fill (g, x + window.start * w, y, (window.end - window.start) * w, h);
        else
        {
            // A wrapped window is two pieces: start 0.75 and end 0.25 fill the first and the last
            // quarter.
            fill (g, x, y, window.end * w, h);
            fill (g, x + window.start * w, y, (1.0f - window.start) * w, h);
        }
    }
    // In two-row mode the markers reach from the top band through row 1: with bands 12 high and
    // offset 1, 25 pixels from 1 to 26. Otherwise they cross both halves.
    const auto markerHeight = twoRowMode ? 2.0f * h + off : (float) getHeight() - 2.0f * off;
    // Unlike the range above, the markers are drawn even at play position 0. Each is 2 wide and
    // centred on its position: 0.5 in a width of 198 with offset 1 covers 99 to 101.
    for (const auto at : { window.start, window.end, playPosition })
        fill (g, at * w + off - 1.0f, off, 2.0f, markerHeight);
}

void LooperProgressBar::paintFade (juce::Graphics& g)
{
    const auto* style = getComponentStyle();
    const auto row = getRowArea (windowOnRow1 ? 1 : 2);
    g.setColour (velmo::layout::styleColour (style, "progressEditingColour").withMultipliedAlpha (fadeAlpha));
    // Takes loop fractions: 0.25 to 0.75 in a row at 1 and 198 wide starts at 50.5 and is 99 wide.
    // fill drops a span whose end is not past its start.
    const auto span = [&] (float from, float to) { fill (g, row.getX() + from * row.getWidth(), row.getY(), (to - from) * row.getWidth(), row.getHeight()); };
    if (fadeCoversLoop)
    {
        // The two spans meet at fadeStart and together fill the row.
        span (0.0f, juce::jmin (fadeStart, 1.0f));
        span (fadeStart, 1.0f);
    }
    else if (fadeStart <= fadeEnd)
    {
        span (fadeStart, juce::jmin (fadeEnd, 1.0f));
    }
    else
    {
        span (0.0f, juce::jmin (fadeEnd, 1.0f));
        span (fadeStart, 1.0f);
    }
}
} // namespace velmo::malvor::common::layout
