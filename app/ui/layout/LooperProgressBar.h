#pragma once

#include "velmo_layout/TreeComponent.h"

namespace velmo::malvor::common::layout
{
/** The "looperProgressBar" layout widget of the looper transport: the loop's playback
    progress in one or two rows (row 2 shows the duplicate cycles, split by tick marks), the
    write window of an overdub as a highlighted range with three markers (window start, end
    and play position) on a band of its own above the rows in two-row mode, an optional
    striped band behind the window, and a fading copy of the last write window.

    It reads no model and takes no mouse: the transport's controller pushes everything
    through the setters (positions and displacements in loop fractions), and each setter
    repaints unless said otherwise.

    The write window runs from start = base + max (max displacement - 1, min displacement)
    to end = base + min (min displacement + 1, max displacement), each taken back into the
    loop (plus 1 below 0, minus 1 above 1); it wraps when end < start, and covers the loop
    when max - min displacement is 1 or more.

    Style: "lineWidth" (1), "offset" (1), "stripeyLineWidth" (1), "stripeyLineOffset" (0),
    colours "backgroundColour", "lineColour", "progressColour", "progressEditingColour",
    "stripeyColour", "stripeyOutlineColour". Message thread. */
class LooperProgressBar final : public velmo::mvc::TreeComponent<juce::Component>
{
public:
    explicit LooperProgressBar (const velmo::layout::Factory::BuilderCallbackArgs& args);
    ~LooperProgressBar() override;

    void setTwoRowMode (bool on);
    /** The number of duplicate cycles: 2 to 256 draw that many cells on row 2. */
    void setTickCount (int count);
    /** The active row's background starts at the play position (or the window's start)
        instead of after the window. */
    void setBackgroundFromWindowStart (bool on);
    void setRow1Editing (bool on);
    void setRow1Visible (bool on);
    void setRow2Editing (bool on);
    void setRow2Visible (bool on);
    void setEditWindowVisible (bool on);
    void setStripesVisible (bool on);
    /** Stored within 0..1. */
    void setRow1Progress (float progress);
    /** Stored within 0..1. */
    void setRow2Progress (float progress);

    /** A new, empty window at the base on row 1 or row 2. */
    void resetWriteWindow (bool onRow1, float base);
    /** The play position and the displacements the unit has written around the base. */
    void setWriteWindow (float position, float minDisplacement, float maxDisplacement);

    /** Copies the current window into the fade, fully opaque; no repaint. The transport then
        drives setFadeAlpha with its "looperProgressBarAnimation". */
    void beginFade();
    /** No repaint. */
    void clearFade();
    void setFadeAlpha (float alpha);

    bool isTwoRowMode() const noexcept { return twoRowMode; }
    int getTickCount() const noexcept { return tickCount; }
    float getRow1Progress() const noexcept { return row1Progress; }
    float getRow2Progress() const noexcept { return row2Progress; }
    bool isWindowOnRow1() const noexcept { return windowOnRow1; }
    bool doesWindowCoverLoop() const noexcept { return windowCoversLoop; }
    float getFadeStart() const noexcept { return fadeStart; }
    float getFadeEnd() const noexcept { return fadeEnd; }
    float getFadeAlpha() const noexcept { return fadeAlpha; }
    /** The write window in loop fractions; end < start when it wraps past the loop's end. */
    struct WriteWindow
    {
        float start = 0.0f;
        float end = 0.0f;
        bool wraps() const noexcept { return end < start; }
    };

    WriteWindow getWriteWindow() const noexcept;
    /** The rectangles of row 1 and row 2 for the current mode and size. */
    juce::Rectangle<float> getRowArea (int row) const;

    std::shared_ptr<velmo::layout::StylePainter> createDefaultStylePainter() override;
    void styleApplied (bool usesDefaultPainter) override;

private:
    bool usesThreeBands() const noexcept { return editWindowVisible && twoRowMode; }
    void set (bool& field, bool value);
    void paintBar (juce::Graphics& g);
    void paintStripes (juce::Graphics& g);
    void paintProgressRow (juce::Graphics& g, juce::Rectangle<float> row, bool active, bool editing, float progress, WriteWindow window);
    void paintWindowOverlay (juce::Graphics& g, WriteWindow window);
    void paintFade (juce::Graphics& g);

    bool twoRowMode = false;
    int tickCount = 0;
    bool backgroundFromWindowStart = false;
    bool row1Editing = false;
    bool row1Visible = true;
    float row1Progress = 0.0f;
    bool row2Editing = false;
    bool row2Visible = true;
    float row2Progress = 0.0f;
    bool editWindowVisible = false;
    float windowBase = 0.0f;
    float playPosition = 0.0f;
    float minDisplacement = 0.0f;
    float maxDisplacement = 0.0f;
    bool windowOnRow1 = false;
    bool windowCoversLoop = false;
    bool stripesVisible = true;
    float fadeStart = 0.0f;
    float fadeEnd = 0.0f;
    bool fadeCoversLoop = false;
    float fadeAlpha = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LooperProgressBar)
};
} // namespace velmo::malvor::common::layout
