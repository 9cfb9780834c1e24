/*
 * Draws a round handle over a graph and turns drags on it into normalised horizontal positions.
 * Painting and hit testing both derive the handle's rectangle afresh from the parent graph's
 * scale, so new values count at the next press even before a repaint. A press inside that
 * rectangle arms the drag, moves then raise the action, and release disarms it.
 */
#include "app/ui/layout/AmplifierFilterNode.h"

#include "velmo_layout/Action.h"
#include "velmo_layout/Graph.h"
#include "velmo_layout/WidgetFrame.h"

#include <cmath>

namespace velmo::malvor::common::layout
{
AmplifierFilterNode::AmplifierFilterNode (const velmo::layout::Factory::BuilderCallbackArgs& args)
    : velmo::mvc::TreeComponent<juce::Component> (args)
{
}

AmplifierFilterNode::~AmplifierFilterNode() = default;

velmo::layout::Graph* AmplifierFilterNode::getGraph() const
{
    return dynamic_cast<velmo::layout::Graph*> (getParentComponent());
}

juce::Rectangle<float> AmplifierFilterNode::nodeBounds() const
{
    const auto* graph = getGraph();
    if (graph == nullptr)
        return {};
    // With the default size 20, a graph pixel x of 120 and the widget at x 20, the centre is 100
    // and the node spans 90 to 110.
    const auto size = velmo::layout::styleNumber (getComponentStyle(), "nodeSize", 20.0f);
    // The graph places values in its own pixels; the node sits somewhere inside it.
    const juce::Point<float> centre (graph->valueToPixelX (nullptr, xValue) - (float) getX(),
                                     graph->valueToPixelY (nullptr, yValue) - (float) getY());
    return juce::Rectangle<float> (size, size).withCentre (centre);
}

double AmplifierFilterNode::positionFor (float x) const
{
    const auto width = (double) getWidth();
    if (! (width > 0.0))
        return 0.0;
    const auto position = (double) x / width;
    // At width 200, x 50 gives 0.25 and x 250 gives 1.25, limited to 1. The finite test comes
    // first because limiting would let a NaN through.
    return std::isfinite (position) ? juce::jlimit (0.0, 1.0, position) : 0.0;
}

void AmplifierFilterNode::mouseDown (const juce::MouseEvent& e)
{
    if (nodeBounds().contains (e.position))
        dragging = true;
}

void AmplifierFilterNode::mouseDrag (const juce::MouseEvent& e)
{
    if (dragging)
        triggerActionWithValue (velmo::layout::Action::valueChange, positionFor (e.position.x));
}

void AmplifierFilterNode::mouseUp (const juce::MouseEvent&)
{
    dragging = false;
}

void AmplifierFilterNode::paintNode (juce::Graphics& g)
{
    // Stored before the early return, so the last painted rectangle becomes empty once there is no
    // graph.
    nodeRectangle = nodeBounds();
    if (nodeRectangle.isEmpty())
        return;
    const auto* style = getComponentStyle();
    g.setColour (velmo::layout::styleColour (style, "nodeFillColour"));
    g.fillEllipse (nodeRectangle);
    g.setColour (velmo::layout::styleColour (style, "nodeBorderColour"));
    g.drawEllipse (nodeRectangle, velmo::layout::styleNumber (style, "nodeBorderSize", 2.0f));
}

std::shared_ptr<velmo::layout::StylePainter> AmplifierFilterNode::createDefaultStylePainter()
{
    return velmo::layout::makeExactPainter<AmplifierFilterNode> ([] (juce::Graphics& g, AmplifierFilterNode& node) { node.paintNode (g); });
}

void AmplifierFilterNode::styleApplied (bool)
{
    repaint();
}
} // namespace velmo::malvor::common::layout
