#pragma once

#include "velmo_layout/TreeComponent.h"

namespace velmo::malvor::common::layout
{
/** The "quickScroll" layout widget: a narrow strip beside the model browser's list with one
    row per sort bucket (letters, gain steps, instrument or type icons, years). Pressing and
    dragging picks a row and tells the state source, which reads the pick through
    getSelection. Its rows come from a data source at every paint; it knows nothing of the
    list. Drawn entirely by its default style painter. Message thread. */
class QuickScroll final : public velmo::mvc::TreeComponent<juce::Component>
{
public:
    /** How the rows are drawn. */
    enum Mode : juce::int64
    {
        iconRows = 0,
        textRows = 1,
        dateRows = 2
    };

    struct ScrollInfo
    {
        juce::int64 mode = iconRows;
        /** y of the first row, in pixels. */
        int topOffset = 0;
        int rowHeight = 0;
        /** One per row: the text shown, the icon's base name, or a time in milliseconds since
            1970 written in decimal digits. */
        juce::StringArray labels;
        /** The rows show the labels from the last to the first. */
        bool reversed = false;
    };

    class DataSource
    {
    public:
        virtual ~DataSource() = default;
        virtual void getData (ScrollInfo& info) = 0;
    };

    class StateSource
    {
    public:
        virtual ~StateSource() = default;
        /** The pointer picked a row (told on every press and drag, changed or not). */
        virtual void indexChanged (QuickScroll& scroll) = 0;
        /** The pointer was released; the last pick is still readable. */
        virtual void released (QuickScroll& scroll) = 0;
    };

    /** With many date rows the strip shows this many and scrolls through time instead. */
    static constexpr int maxDateRows = 20;

    explicit QuickScroll (const velmo::layout::Factory::BuilderCallbackArgs& args);
    ~QuickScroll() override;

    void setDataSource (DataSource* source) noexcept { dataSource = source; }
    void setStateSource (StateSource* source) noexcept { stateSource = source; }

    /** The picked row and its label (empty outside the labels). */
    std::pair<int, juce::String> getSelection() const;

    int getRowIndex() const noexcept { return rowIndex; }
    float getDateFraction() const noexcept { return dateFraction; }
    bool isDragging() const noexcept { return dragging; }
    const ScrollInfo& getScrollInfo() const noexcept { return info; }

    /** The text of a year's first date row ("'" and the year's last two digits, no leading
        zero) or "." for the next rows of the same year. */
    static juce::String yearMark (int year, int& marker);

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;

    std::shared_ptr<velmo::layout::StylePainter> createDefaultStylePainter() override;

private:
    void pick (float y);
    void paintStrip (juce::Graphics& g);

    bool dragging = false;
    int rowIndex = -1;
    int yearMarker = -1;
    float dateFraction = 0.0f;
    ScrollInfo info;
    DataSource* dataSource = nullptr;
    StateSource* stateSource = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuickScroll)
};
} // namespace velmo::malvor::common::layout
