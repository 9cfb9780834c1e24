#pragma once

#include "velmo_layout/TreeComponent.h"

#include <array>
#include <vector>

namespace velmo::malvor::common::layout
{
/** The "patternTremoloVisualization" layout widget: a small preview of the tremolo pattern,
    one trace across sixteen equal steps, each ramping (by the smoothing) from the level of
    the one before to its own, the odd steps shifted by the swing, the whole pattern squeezed
    towards the top by the depth. The active steps are drawn in "lineColour" 2 pixels wide,
    the others in "disabledLineColour" "lineWidth" (2) wide, over a rounded background
    ("backgroundColour", "borderCorner" 0).

    It never touches a model: refresh asks the owning panel's DataSource for the levels and
    the shape and repaints. Message thread only. */
class PatternTremoloVisualization final : public velmo::mvc::TreeComponent<juce::Component>
{
public:
    static constexpr int numPatternSteps = 16;

    /** What the preview shows; the owning panel implements it. */
    class DataSource
    {
    public:
        virtual ~DataSource() = default;
        /** Fills the 16 step levels, each 0 to 1. */
        virtual void getStepLevels (float* levels) = 0;
        /** Fills smoothing, swing and depth (each 0 to 1) and the number of active steps. */
        virtual void getShapeValues (float* smoothing, float* swing, float* depth, juce::int64* activeSteps) = 0;
    };

    /** One point of the trace, in the widget's pixels. */
    using Point = juce::Point<float>;

    explicit PatternTremoloVisualization (const velmo::layout::Factory::BuilderCallbackArgs& args);
    ~PatternTremoloVisualization() override;

    /** Not owned; may be null (then refresh changes nothing). */
    void setDataSource (DataSource* source) noexcept { dataSource = source; }
    DataSource* getDataSource() const noexcept { return dataSource; }

    /** With a DataSource: reads the levels, the shape and the active count, then repaints.
        Levels and shape values are taken to 0..1 (anything not a number as 0); the active
        count to 1..16, so a pattern of no active steps draws as one. */
    void refresh();

    const std::array<float, numPatternSteps>& getStepLevels() const noexcept { return levels; }
    float getSmoothing() const noexcept { return smoothing; }
    float getSwing() const noexcept { return swing; }
    float getDepth() const noexcept { return depth; }
    juce::int64 getActiveStepCount() const noexcept { return activeSteps; }

    /** The trace for a width and height: the points of the active steps and those of the
        rest (the second list starts where the first ends when drawn). */
    struct Trace
    {
        std::vector<Point> active, inactive;
    };
    Trace computeTrace (float width, float height) const;

    // ---- node ----
    std::shared_ptr<velmo::layout::StylePainter> createDefaultStylePainter() override;
    void styleApplied (bool usesDefaultPainter) override;

private:
    void paintPreview (juce::Graphics& g);

    DataSource* dataSource = nullptr;
    std::array<float, numPatternSteps> levels {};
    float smoothing = 0.0f, swing = 0.0f, depth = 0.0f;
    juce::int64 activeSteps = 1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PatternTremoloVisualization)
};
} // namespace velmo::malvor::common::layout
