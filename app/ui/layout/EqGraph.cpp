/*
 * Builds a path from the data source's points and paints it on demand. The size goes out to the
 * state source, whose owner prepares new points and calls updateResponseCurve; painting then uses
 * the stored path without asking for the points again. Both source pointers are borrowed, so they
 * must be cleared or outlive their use here.
 */
#include "app/ui/layout/EqGraph.h"

#include "velmo_layout/BaseView.h"
#include "velmo_layout/WidgetFrame.h"

namespace velmo::malvor::common::layout
{
EqGraph::EqGraph (const velmo::layout::Factory::BuilderCallbackArgs& args) : velmo::mvc::TreeComponent<juce::Component> (args) {}

EqGraph::~EqGraph() = default;

void EqGraph::setStateSource (StateSource* source)
{
    stateSource = source;
    // The layout may have sized the graph before its owner set the source.
    if (stateSource != nullptr && ! getLocalBounds().isEmpty())
        stateSource->setGraphSize (*this, (float) getWidth(), (float) getHeight());
}

bool EqGraph::fills() const
{
    return velmo::layout::getBoolProperty (getComponentStyle(), "fill", false);
}

void EqGraph::updateResponseCurve()
{
    if (dataSource == nullptr)
        return;
    const auto points = dataSource->getResponseData (*this);
    juce::Path path;
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        if (i == 0)
            path.startNewSubPath (points[i]);
        else
            path.lineTo (points[i]);
    }
    if (! points.empty() && fills())
    {
        // In a 200 by 100 graph, points (0, 40) and (200, 60) gain (200, 100) and (0, 100) before
        // closing.
        path.lineTo ((float) getWidth(), (float) getHeight());
        path.lineTo (0.0f, (float) getHeight());
        path.closeSubPath();
    }
    if (path != curve)
        curve = std::move (path);
    repaint();
}

void EqGraph::styleApplied (bool usesDefaultPainter)
{
    velmo::mvc::TreeComponent<juce::Component>::styleApplied (usesDefaultPainter);
    repaint();
}

void EqGraph::resized()
{
    // The stored curve is in pixels of the old size and stays so until updateResponseCurve runs.
    if (stateSource != nullptr)
        stateSource->setGraphSize (*this, (float) getWidth(), (float) getHeight());
}

std::shared_ptr<velmo::layout::StylePainter> EqGraph::createDefaultStylePainter()
{
    return velmo::layout::makeExactPainter<EqGraph> ([] (juce::Graphics& g, EqGraph& graph) { graph.paintCurve (g); });
}

void EqGraph::paintCurve (juce::Graphics& g)
{
    if (dataSource == nullptr || curve.isEmpty())
        return;
    const auto* style = getComponentStyle();
    g.setColour (velmo::layout::styleColour (style, "lineColour"));
    // With the fill on, the path is already closed, so the stroke follows its sides and bottom as
    // well.
    g.strokePath (curve, juce::PathStrokeType (velmo::layout::styleNumber (style, "lineWidth", 1.0f)));
    if (fills())
    {
        g.setColour (velmo::layout::styleColour (style, "fillColour"));
        g.fillPath (curve);
    }
}
} // namespace velmo::malvor::common::layout
