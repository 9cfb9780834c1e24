#pragma once

#include "velmo_layout/TreeComponent.h"

namespace velmo::layout
{
class Graph;
}

namespace velmo::malvor::common::layout
{
/** The "amplifierFilterNode" layout widget: a round node drawn inside the graph that is its
    parent component, at (xValue, yValue) in that graph's units (the mono synth's filter puts
    the cut-off frequency on x and a level in decibels on y). The node fills the graph; under
    any other parent it draws nothing and cannot be grabbed.

    It writes no model and does not move itself: a drag that started on the node raises
    "valueChange" with the pointer's horizontal position across the widget (0 to 1); the
    panel turns that into its parameter and writes xValue and yValue back, then repaints.
    Style: nodeSize 20, nodeBorderSize 2, nodeBorderColour, nodeFillColour. Message thread
    only. */
class AmplifierFilterNode final : public velmo::mvc::TreeComponent<juce::Component>
{
public:
    explicit AmplifierFilterNode (const velmo::layout::Factory::BuilderCallbackArgs& args);
    ~AmplifierFilterNode() override;

    /** The node's place in the graph's units, written by the owning panel. */
    float xValue = 0.0f, yValue = 0.0f;

    /** The graph the node is drawn in: its parent, when that is a graph. */
    velmo::layout::Graph* getGraph() const;
    /** The node's rectangle for its values, in the widget's pixels; empty outside a graph. */
    juce::Rectangle<float> nodeBounds() const;
    /** The rectangle as last painted. */
    juce::Rectangle<float> getNodeRectangle() const noexcept { return nodeRectangle; }
    bool isDragging() const noexcept { return dragging; }

    /** The position a drag at that x reports: x over the width, taken to 0..1; 0 for a widget
        of no width. */
    double positionFor (float x) const;

    // ---- node ----
    std::shared_ptr<velmo::layout::StylePainter> createDefaultStylePainter() override;
    void styleApplied (bool usesDefaultPainter) override;

    // ---- JUCE ----
    /** A press on the node starts a drag; one elsewhere leaves the flag as it is. */
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

private:
    void paintNode (juce::Graphics& g);

    juce::Rectangle<float> nodeRectangle;
    bool dragging = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AmplifierFilterNode)
};
} // namespace velmo::malvor::common::layout
