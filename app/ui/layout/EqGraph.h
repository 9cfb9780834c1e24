#pragma once

#include "velmo_layout/TreeComponent.h"

#include <vector>

namespace velmo::malvor::common::layout
{
/** The "eqGraph" layout widget: one response curve, stroked and optionally filled down to
    the bottom edge, with no handles and no mouse handling. The curve comes from a
    DataSource (asked with the graph itself, so that one source can feed several graphs, told
    apart by component name); a StateSource hears the graph's size. Neither is owned.

    updateResponseCurve asks the source for its points (widget pixels) and joins them; with
    the style's "fill" true a non-empty curve is closed along the bottom edge (to (W, H), then
    (0, H)). Painting strokes the curve in "lineColour" at "lineWidth" (1), then fills it in
    "fillColour" when "fill" is true; nothing without a data source or with an empty curve.
    Message thread. */
class EqGraph final : public velmo::mvc::TreeComponent<juce::Component>
{
public:
    /** Where a graph's curve comes from. */
    class DataSource
    {
    public:
        virtual ~DataSource() = default;
        /** The curve of the graph, in its own pixels. */
        virtual std::vector<juce::Point<float>> getResponseData (const EqGraph& graph) = 0;
    };

    /** What a graph reports. */
    class StateSource
    {
    public:
        virtual ~StateSource() = default;
        /** The graph now measures width x height; the owner rebuilds what feeds it and calls
            updateResponseCurve. */
        virtual void setGraphSize (EqGraph& graph, float width, float height) = 0;
    };

    explicit EqGraph (const velmo::layout::Factory::BuilderCallbackArgs& args);
    ~EqGraph() override;

    /** Stores the source; no repaint. */
    void setDataSource (DataSource* source) noexcept { dataSource = source; }
    /** Stores the source; one that comes while the graph already has a size hears it at once. */
    void setStateSource (StateSource* source);

    /** Takes the curve from the data source again (nothing without one) and repaints, even
        when it did not change. */
    void updateResponseCurve();

    const juce::Path& getCurve() const noexcept { return curve; }

    std::shared_ptr<velmo::layout::StylePainter> createDefaultStylePainter() override;
    void styleApplied (bool usesDefaultPainter) override;
    void resized() override;

private:
    bool fills() const;
    void paintCurve (juce::Graphics& g);

    DataSource* dataSource = nullptr;
    StateSource* stateSource = nullptr;
    juce::Path curve;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EqGraph)
};
} // namespace velmo::malvor::common::layout
