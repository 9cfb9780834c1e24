#pragma once

#include "velmo_layout/TreeComponent.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace velmo::mvc
{
class TextConversionBase;
}

namespace velmo::layout
{
/** The "graph" layout type: a two-axis value mapping and a plot area (the local bounds less
    the style's render margins) for the elements placed anywhere below it. Draws nothing. */
class Graph : public velmo::mvc::TreeComponent<juce::Component>
{
public:
    enum Scale
    {
        linear = 0,
        logarithmic = 1,
        signedLogarithmic = 2
    };

    struct Axis
    {
        int scale = linear;
        bool drawLines = true;
        float min = 0.0f;
        float max = 1.0f;
        std::vector<float> values;
    };

    struct AxisMapping
    {
        Axis x;
        Axis y;
    };

    /** The mix-in of every widget drawn inside a graph: registers with the nearest graph above
        its component (again whenever the component's parents change), leaves that graph's
        element set when destroyed, and converts values to element-local pixels. */
    class Element : public juce::ComponentListener
    {
    public:
        Element() = default;
        ~Element() override;

        /** Finds the graph above the component and registers there; listens to the component
            and marks it "setsOwnBounds". */
        void attachComponent (juce::Component& ownComponent);
        void componentParentHierarchyChanged (juce::Component&) override;

        /** Sets the element's bounds from its graph; nothing without a graph. */
        virtual void fitToGraph() = 0;

        float pixelToValueX (float px) const;
        float pixelToValueY (float py) const;
        float valueToLocalX (float value) const;
        float valueToLocalY (float value) const;

        Graph* getGraph() const noexcept { return graph; }
        /** The mapping conversions use: the element's own when it has one, else the graph's. */
        const AxisMapping* mappingOverride() const noexcept { return useOwnMapping ? &ownMapping : nullptr; }

        bool useOwnMapping = false;
        AxisMapping ownMapping;

    protected:
        Graph* graph = nullptr;
        juce::Component* component = nullptr;

    private:
        friend class Graph;
        void leaveGraph();

        JUCE_DECLARE_NON_COPYABLE (Element)
    };

    explicit Graph (const Factory::BuilderCallbackArgs& args);
    ~Graph() override;

    void setAxisMapping (const AxisMapping& mapping);
    const AxisMapping& getAxisMapping() const noexcept { return axisMapping; }

    float valueToProportionX (const AxisMapping* mapping, float value) const;
    float valueToProportionY (const AxisMapping* mapping, float value) const;
    float proportionToValueX (const AxisMapping* mapping, float proportion) const;
    float proportionToValueY (const AxisMapping* mapping, float proportion) const;
    float valueToPixelX (const AxisMapping* mapping, float value) const;
    float valueToPixelY (const AxisMapping* mapping, float value) const;
    float pixelToValueX (const AxisMapping* mapping, float px) const;
    float pixelToValueY (const AxisMapping* mapping, float py) const;

    juce::Rectangle<float> getPlotArea() const noexcept { return plotArea; }
    const std::set<Element*>& getElements() const noexcept { return elements; }

    void resized() override;
    void styleApplied (bool usesDefaultPainter) override;
    std::shared_ptr<StylePainter> createDefaultStylePainter() override;

    /** The values a grid or label strip marks from a to b with step s and multiplier m.
        Empty when the settings never advance (a step of 0 or less, a multiplier in (0, 1], a
        multiplier or logarithmic scale from a start of 0 or below): then ok is false. At most
        maximumStepValues values. */
    static std::vector<float> stepValues (float a, float b, float s, float m, int scale, bool& ok);
    static constexpr size_t maximumStepValues = 10000;

protected:
    void refitElements();

    AxisMapping axisMapping;
    float renderMargins[4] {}; // top, bottom, left, right
    juce::Rectangle<float> plotArea;

private:
    std::set<Element*> elements;

    JUCE_LEAK_DETECTOR (Graph)
};

/** The "subGraph" layout type: a graph of its own that sits inside an outer graph and takes
    that graph's whole area. */
class SubGraph : public Graph,
                 public Graph::Element
{
public:
    explicit SubGraph (const Factory::BuilderCallbackArgs& args);
    ~SubGraph() override;
    void fitToGraph() override;

    JUCE_LEAK_DETECTOR (SubGraph)
};

/** The "graphGrid" layout type: grid lines of both axes, an optional backdrop and rounded
    outline that clips the lines. */
class GraphGrid : public velmo::mvc::TreeComponent<juce::Component>,
                  public Graph::Element
{
public:
    explicit GraphGrid (const Factory::BuilderCallbackArgs& args);
    ~GraphGrid() override;
    void fitToGraph() override;
    void styleApplied (bool usesDefaultPainter) override;
    std::shared_ptr<StylePainter> createDefaultStylePainter() override;

    static void paintGrid (juce::Graphics& g, GraphGrid& grid);

    JUCE_LEAK_DETECTOR (GraphGrid)
};

/** The "graphLabels" layout type: a strip of axis labels along one edge of its graph. */
class GraphLabels : public velmo::mvc::TreeComponent<juce::Component>,
                    public Graph::Element
{
public:
    explicit GraphLabels (const Factory::BuilderCallbackArgs& args);
    ~GraphLabels() override;
    void fitToGraph() override;
    void styleApplied (bool usesDefaultPainter) override;
    std::shared_ptr<StylePainter> createDefaultStylePainter() override;

    /** The strip the labels take in the graph: empty without a style. */
    juce::Rectangle<int> computeLabelBounds() const;
    /** Reads "stepMultiplierPairs" ("1;10,10;10"); a part that is not two numbers is skipped
        with a WARN line. */
    void parseStepMultiplierPairs();
    const std::map<float, float>& getStepMultipliers() const noexcept { return stepMultipliers; }
    std::shared_ptr<velmo::mvc::TextConversionBase> getTextConversion() const { return textConversion; }
    /** The label text of a value: through the conversion when there is one. */
    juce::String labelText (float value) const;

    static void paintLabels (juce::Graphics& g, GraphLabels& labels);

private:
    juce::Font labelFont() const;

    std::shared_ptr<velmo::mvc::TextConversionBase> textConversion;
    std::map<float, float> stepMultipliers;

    JUCE_LEAK_DETECTOR (GraphLabels)
};

/** The "graphCurve" layout type: a polyline through the points its owner sets, stroked and
    optionally filled down to the plot's bottom, with interior points dropped where they lie
    closer than the threshold to the chord of their neighbours. */
class GraphCurve : public velmo::mvc::TreeComponent<juce::Component>,
                   public Graph::Element
{
public:
    explicit GraphCurve (const Factory::BuilderCallbackArgs& args);
    ~GraphCurve() override;
    void fitToGraph() override;
    void styleApplied (bool usesDefaultPainter) override;
    std::shared_ptr<StylePainter> createDefaultStylePainter() override;

    void setXValues (std::vector<float> values);
    void setYValues (std::vector<float> values);
    const std::vector<float>& getXValues() const noexcept { return xValues; }
    const std::vector<float>& getYValues() const noexcept { return yValues; }

    /** The decimated polyline in local coordinates, over the shorter of the two lists. */
    std::vector<juce::Point<float>> decimatedPoints() const;

    static void paintCurve (juce::Graphics& g, GraphCurve& curve);

    float decimationThreshold = 0.0f;
    int decimationFactor = 1;

private:
    std::vector<float> xValues, yValues;

    JUCE_LEAK_DETECTOR (GraphCurve)
};

/** The "graphRegion" layout type: the band between an upper and a lower curve. */
class GraphRegion : public velmo::mvc::TreeComponent<juce::Component>,
                    public Graph::Element
{
public:
    explicit GraphRegion (const Factory::BuilderCallbackArgs& args);
    ~GraphRegion() override;
    void fitToGraph() override;
    void styleApplied (bool usesDefaultPainter) override;
    std::shared_ptr<StylePainter> createDefaultStylePainter() override;

    /** Sets the three lists together and repaints. */
    void setValues (std::vector<float> x, std::vector<float> upper, std::vector<float> lower);

    static void paintRegion (juce::Graphics& g, GraphRegion& region);

private:
    std::vector<float> xValues, upperValues, lowerValues;
    juce::Path regionPath;

    JUCE_LEAK_DETECTOR (GraphRegion)
};

} // namespace velmo::layout
