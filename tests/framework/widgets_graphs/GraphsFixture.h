#pragma once

// A graph in the fixture window with elements below it, styled from one-off skins and drawn
// into images.
#include "framework/widgets_basic/BasicWidgetsFixture.h"
#include "velmo_layout/Graph.h"
#include "velmo_layout/Tuner.h"

namespace malvor::test
{
struct GraphsFixture : BasicWidgetsFixture
{
    std::shared_ptr<velmo::layout::Graph> graph;

    /** A graph of the size with the style element (margins), in the window. */
    void makeGraph (int width, int height, const juce::String& styleElement = R"(<graph name="g"/>)")
    {
        graph = std::make_shared<velmo::layout::Graph> (args);
        window.addAndMakeVisible (*graph);
        applyStyle (*graph, styleElement);
        graph->setBounds (0, 0, width, height);
    }

    /** An element of the class added below the graph, styled. */
    template <typename Element>
    std::shared_ptr<Element> addElement (const juce::String& styleElement)
    {
        auto element = std::make_shared<Element> (args);
        graph->addAndMakeVisible (*element);
        applyStyle (*element, styleElement);
        element->fitToGraph();
        return element;
    }

    static velmo::layout::Graph::AxisMapping mapping (velmo::layout::Graph::Axis x, velmo::layout::Graph::Axis y)
    {
        return { std::move (x), std::move (y) };
    }

    /** The columns of a row whose pixel is at least a quarter covered by mostly red. */
    static std::vector<int> redColumns (const juce::Image& image, int row)
    {
        std::vector<int> found;
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto p = image.getPixelAt (x, row);
            if (p.getAlpha() > 60 && p.getRed() > p.getGreen() + p.getBlue())
                found.push_back (x);
        }
        return found;
    }

    static bool lit (const juce::Image& image, int x, int y) { return image.getPixelAt (x, y).getAlpha() > 100; }
};
} // namespace malvor::test
