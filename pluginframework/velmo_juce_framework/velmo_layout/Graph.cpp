/*
 * Places plotted content inside a component by converting between axis values and pixels, and
 * draws grid lines, labels, curves and filled regions on top of that conversion. A graph owns the
 * axis mapping and the plot area; its elements find it by walking up their parents, register in
 * its set and ask it for positions. When the size, style or mapping changes, the graph refits its
 * registered elements, which take their bounds from it and paint later from their own style. Both
 * sides hold raw pointers to each other, so whichever goes first has to clear the link. Grid lines
 * and labels share one generator of step values, while curves thin out their points before
 * drawing.
 */
#include "velmo_layout/Graph.h"

#include "velmo_core/data/FontResources.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/GenericNodeProperties.h"
#include "velmo_layout/WidgetFrame.h"
#include "velmo_mvc/mvc/textconversion/TextConversionBase.h"
#include "velmo_mvc/mvc/textconversion/TextConversionFactory.h"

#include <cmath>

namespace velmo::layout
{
namespace
{
// Maps a value onto the scale on which the axis is evenly spaced. A logarithmic axis gives minus
// infinity for 0 and NaN below it, which the callers catch with their finite checks. The signed
// form takes any sign and passes through 0: -9 becomes -ln(10), about -2.303.
float axisFunction (int scale, float t, bool& known)
{
    known = true;
    switch (scale)
    {
        case Graph::linear:
            return t;
        case Graph::logarithmic:
            return std::log10 (t);
        case Graph::signedLogarithmic:
            return (t < 0.0f ? -1.0f : 1.0f) * std::log (std::abs (t) + 1.0f);
        default:
            known = false;
            return 0.0f;
    }
}

// Undoes axisFunction for the same scale, so the two switches must change together. For the signed
// logarithm, -2.303 goes back to -(10 - 1) = -9.
float axisInverse (int scale, float u)
{
    switch (scale)
    {
        case Graph::linear:
            return u;
        case Graph::logarithmic:
            return std::pow (10.0f, u);
        case Graph::signedLogarithmic:
            return (u < 0.0f ? -1.0f : 1.0f) * (std::exp (std::abs (u)) - 1.0f);
        default:
            return 0.0f;
    }
}

// The proportion along the axis from its start; none for an unknown scale, an empty axis
// (minimum equal to maximum) or values the scale cannot take.
std::optional<float> proportionOf (const Graph::Axis& axis, float value)
{
    // The out flag separates an unknown scale from a genuine result of 0, which a linear axis
    // gives for the value 0.
    bool known = false;
    const float fa = axisFunction (axis.scale, axis.min, known);
    const float fb = axisFunction (axis.scale, axis.max, known);
    const float fv = axisFunction (axis.scale, value, known);
    if (! known)
        return std::nullopt;
    // On a logarithmic axis from 10 to 1000 the value 100 gives (2 - 1) / (3 - 1) = 0.5. The
    // result is not clamped, so values outside the axis land below 0 or above 1.
    const float p = (fv - fa) / (fb - fa);
    // This one check covers the division by zero of an empty axis as well as infinities and NaN
    // from the logarithm.
    if (! std::isfinite (p))
        return std::nullopt;
    return p;
}

// Interpolates between the two ends on the scaled axis and maps back. On a logarithmic axis from
// 10 to 1000 the proportion 0.5 gives 10 to the power 2, so 100. An unknown scale or a result that
// is not finite gives 0, which may lie outside the axis; callers that need a value on it clamp
// afterwards.
float valueOf (const Graph::Axis& axis, float proportion)
{
    bool known = false;
    const float fa = axisFunction (axis.scale, axis.min, known);
    const float fb = axisFunction (axis.scale, axis.max, known);
    if (! known)
        return 0.0f;
    const float v = axisInverse (axis.scale, fa + proportion * (fb - fa));
    return std::isfinite (v) ? v : 0.0f;
}

// An axis may run backwards, with its minimum above its maximum. The ends are sorted first because
// jlimit needs its lower limit not to exceed the upper one.
float clampToAxis (const Graph::Axis& axis, float v)
{
    return juce::jlimit (juce::jmin (axis.min, axis.max), juce::jmax (axis.min, axis.max), v);
}
} // namespace

//==============================================================================
Graph::Element::~Element()
{
    leaveGraph();
    if (component != nullptr)
        component->removeComponentListener (this);
}

// Removes this element from the graph's set before forgetting the graph, so no later refit can
// reach it. Calling it without a graph does nothing.
void Graph::Element::leaveGraph()
{
    if (graph != nullptr)
        graph->elements.erase (this);
    graph = nullptr;
}

// Binds the element to its component and to the nearest Graph above it, and can be repeated at
// will. In a constructor the component usually has no parent yet, so the graph stays null until
// the hierarchy callback runs this again. It registers the element but does not fit it; bounds
// come from fitToGraph.
void Graph::Element::attachComponent (juce::Component& ownComponent)
{
    if (component != nullptr && component != &ownComponent)
        component->removeComponentListener (this);
    component = &ownComponent;

    Graph* found = nullptr;
    // The walk starts at the parent, so a component that is itself a Graph does not find itself,
    // and it stops at the first match, so content nested in a sub-graph belongs to that one and
    // not to the outer graph.
    for (auto* p = ownComponent.getParentComponent(); p != nullptr; p = p->getParentComponent())
        if (auto* g = dynamic_cast<Graph*> (p))
        {
            found = g;
            break;
        }

    // The old registration has to be dropped while graph still points to the old graph; after the
    // assignment below, that set could no longer be reached.
    if (found != graph)
        leaveGraph();
    graph = found;
    if (graph != nullptr)
        graph->elements.insert (this);

    // Removing before adding keeps a single registration, since this method runs again on each
    // hierarchy change.
    ownComponent.removeComponentListener (this);
    ownComponent.addComponentListener (this);
    ownComponent.getProperties().set ("setsOwnBounds", true);
}

// JUCE calls this when the component or one of its ancestors is moved to another parent, so the
// search is repeated even if the direct parent is the same. Without a Graph above, the element
// ends up detached.
void Graph::Element::componentParentHierarchyChanged (juce::Component& c)
{
    attachComponent (c);
}

// Takes a pixel in the element's own coordinates and shifts it by the component's position into
// those of its parent, which matches the graph's when the element is its direct child. A null
// mappingOverride selects the graph's own mapping. A non-null graph implies a component, because
// attachComponent sets the component first.
float Graph::Element::pixelToValueX (float px) const
{
    return graph == nullptr ? 0.0f : graph->pixelToValueX (mappingOverride(), px + (float) component->getX());
}

float Graph::Element::pixelToValueY (float py) const
{
    return graph == nullptr ? 0.0f : graph->pixelToValueY (mappingOverride(), py + (float) component->getY());
}

// Shifts the opposite way: the graph answers in its own coordinates, and subtracting the
// component's position makes the result usable in the element's paint code.
float Graph::Element::valueToLocalX (float value) const
{
    return graph == nullptr ? 0.0f : graph->valueToPixelX (mappingOverride(), value) - (float) component->getX();
}

float Graph::Element::valueToLocalY (float value) const
{
    return graph == nullptr ? 0.0f : graph->valueToPixelY (mappingOverride(), value) - (float) component->getY();
}

//==============================================================================
Graph::Graph (const Factory::BuilderCallbackArgs& args) : TreeComponent<juce::Component> (args)
{
    setLayoutComponentId (*this, "Graph");
}

// Clears the back pointers so that elements outliving the graph do not erase themselves from a
// destroyed set. It writes the field directly because leaveGraph would change the set during this
// walk.
Graph::~Graph()
{
    for (auto* e : elements)
        e->graph = nullptr;
}

void Graph::setAxisMapping (const AxisMapping& mapping)
{
    axisMapping = mapping;
    refitElements();
}

void Graph::refitElements()
{
    // A refit may reparent nothing, but copy the set so an element that leaves cannot
    // invalidate the walk.
    const std::vector<Element*> current (elements.begin(), elements.end());
    // An element can leave while an earlier one is being fitted, and its pointer in the copy may
    // then be stale. The lookup compares the pointer without dereferencing it.
    for (auto* e : current)
        if (elements.count (e) != 0)
            e->fitToGraph();
}

// A null mapping means the graph's own one, here and in the conversions below. A value that cannot
// be placed counts as proportion 0, the start of the axis.
float Graph::valueToProportionX (const AxisMapping* mapping, float value) const
{
    return proportionOf ((mapping != nullptr ? *mapping : axisMapping).x, value).value_or (0.0f);
}

float Graph::valueToProportionY (const AxisMapping* mapping, float value) const
{
    const auto p = proportionOf ((mapping != nullptr ? *mapping : axisMapping).y, value);
    // Pixels grow downwards while values grow upwards, so the proportion is flipped: the axis
    // maximum gives 0, the top. A value that cannot be placed also gives 0 and so lands at the
    // top, not at the axis minimum.
    return p.has_value() ? 1.0f - *p : 0.0f;
}

float Graph::proportionToValueX (const AxisMapping* mapping, float proportion) const
{
    return valueOf ((mapping != nullptr ? *mapping : axisMapping).x, proportion);
}

float Graph::proportionToValueY (const AxisMapping* mapping, float proportion) const
{
    // Flips the proportion back before the lookup, so 0 gives the axis maximum and 1 the minimum.
    return valueOf ((mapping != nullptr ? *mapping : axisMapping).y, 1.0f - proportion);
}

float Graph::valueToPixelX (const AxisMapping* mapping, float value) const
{
    return valueToProportionX (mapping, value) * plotArea.getWidth() + plotArea.getX();
}

float Graph::valueToPixelY (const AxisMapping* mapping, float value) const
{
    return valueToProportionY (mapping, value) * plotArea.getHeight() + plotArea.getY();
}

// The result is kept within the axis, so a drag past either edge stops at the end value. A plot
// area without width counts as proportion 0 and gives the axis minimum instead of dividing by
// zero.
float Graph::pixelToValueX (const AxisMapping* mapping, float px) const
{
    const auto& m = mapping != nullptr ? *mapping : axisMapping;
    const float p = plotArea.getWidth() > 0.0f ? px / plotArea.getWidth() : 0.0f;
    return clampToAxis (m.x, proportionToValueX (mapping, p));
}

float Graph::pixelToValueY (const AxisMapping* mapping, float py) const
{
    const auto& m = mapping != nullptr ? *mapping : axisMapping;
    // With no height the proportion is 0, which on this flipped axis stands for the maximum.
    const float p = plotArea.getHeight() > 0.0f ? py / plotArea.getHeight() : 0.0f;
    return clampToAxis (m.y, proportionToValueY (mapping, p));
}

// Takes the margins from the style and cuts them off the local bounds to get the plot area. In a
// 400 by 300 component with margins of 20 top, 30 bottom, 40 left and 10 right, the plot starts at
// (40, 20) and measures 350 by 250. Margins larger than the component leave a size of 0, not a
// negative one. Without a style the former plot area stays, but the elements are still refitted.
void Graph::resized()
{
    if (const auto* s = getComponentStyle())
    {
        renderMargins[0] = styleNumber (s, "topRenderMargin", 0.0f);
        renderMargins[1] = styleNumber (s, "bottomRenderMargin", 0.0f);
        renderMargins[2] = styleNumber (s, "leftRenderMargin", 0.0f);
        renderMargins[3] = styleNumber (s, "rightRenderMargin", 0.0f);
        const auto b = getLocalBounds().toFloat();
        plotArea = { b.getX() + renderMargins[2], b.getY() + renderMargins[0],
                     juce::jmax (0.0f, juce::jmax (0.0f, b.getWidth() - renderMargins[2]) - renderMargins[3]),
                     juce::jmax (0.0f, juce::jmax (0.0f, b.getHeight() - renderMargins[0]) - renderMargins[1]) };
    }
    refitElements();
}

void Graph::styleApplied (bool)
{
    // The margins come from the style, so a new style moves the plot area even when the component
    // keeps its size.
    resized();
    repaint();
}

std::shared_ptr<StylePainter> Graph::createDefaultStylePainter()
{
    // The graph itself paints nothing; what is visible comes from its child components.
    return std::make_shared<StylePainter> ([] (juce::Graphics&, juce::Component&) {});
}

// Lists the values from about a up to b at which lines or labels go. A positive m multiplies from
// one value to the next; otherwise s is added, and on a logarithmic scale s counts in units of the
// current decade. When ok comes back false the list is empty; ok with an empty list just means
// that no step falls in the range.
std::vector<float> Graph::stepValues (float a, float b, float s, float m, int scale, bool& ok)
{
    std::vector<float> values;
    // Rejects input that could not advance: a step of 0 or less, or a multiplier above 0 and up to
    // 1, which would repeat or shrink the value. Multiplying and logarithmic steps also need a
    // start above 0, since the backward division below would never reach 0 and the logarithm has
    // no value there.
    ok = std::isfinite (a) && std::isfinite (b) && std::isfinite (s) && std::isfinite (m) && s > 0.0f
         && ! (m > 0.0f && m <= 1.0f) && ! ((m > 0.0f || scale == logarithmic) && a <= 0.0f);
    if (! ok)
        return values;

    float v = 0.0f;
    if (m > 0.0f)
    {
        // Starts at the step and divides until the value is no longer above a. With s = 100, m =
        // 10 and a = 20 it starts at 10, so the first value may lie below a. A step already at or
        // below a is used as it stands.
        v = s;
        while (v > a)
            v /= m;
    }
    else if (scale == logarithmic)
    {
        // The step is scaled to the decade that holds a, and the start is rounded up to a multiple
        // of it. For a = 30 and s = 1, d is 10 and the values run 30, 40 and so on to 100, then
        // 200, 300.
        const float d = std::pow (10.0f, std::floor (std::log10 (a))) * s;
        v = std::ceil (a / d) * d;
    }
    else
    {
        // Rounds up to a multiple of the step, so values line up with 0 and not with the axis
        // start: a = -7 and s = 5 begin at -5, then 0, then 5.
        v = std::ceil (a / s) * s;
    }

    // The limit on the count bounds time and memory when the step is tiny compared with the range.
    while (v <= b && values.size() < maximumStepValues)
    {
        values.push_back (v);
        float next = v + s;
        if (m > 0.0f)
            next = v * m;
        else if (scale == logarithmic)
            next = v + std::pow (10.0f, std::floor (std::log10 (v))) * s;
        if (! (next > v)) // float precision ran out: the sequence cannot advance
            break;
        v = next;
    }
    return values;
}

//==============================================================================
SubGraph::SubGraph (const Factory::BuilderCallbackArgs& args) : Graph (args)
{
    // Replaces the "Graph" id that the base constructor has just set.
    setLayoutComponentId (*this, "SubGraph");
    attachComponent (*this);
}

SubGraph::~SubGraph() = default;

// Here graph is the outer graph, while this object is a graph for its own children. A changed size
// makes JUCE call resized, which recomputes the inner plot area and refits the nested elements in
// turn.
void SubGraph::fitToGraph()
{
    if (graph != nullptr)
        setBounds (graph->getLocalBounds());
}

//==============================================================================
GraphGrid::GraphGrid (const Factory::BuilderCallbackArgs& args) : TreeComponent<juce::Component> (args)
{
    setLayoutComponentId (*this, "GraphGrid");
    attachComponent (*this);
}

GraphGrid::~GraphGrid() = default;

void GraphGrid::fitToGraph()
{
    if (graph == nullptr)
        return;
    setBounds (graph->getLocalBounds());
    // setBounds causes no repaint when the bounds stay the same, as after a change of axis mapping
    // alone, so the new line positions need this request.
    repaint();
}

void GraphGrid::styleApplied (bool)
{
    repaint();
}

std::shared_ptr<StylePainter> GraphGrid::createDefaultStylePainter()
{
    // The painter captures nothing and works on the component it is handed, so it does not depend
    // on the lifetime of the grid that created it.
    return std::make_shared<StylePainter> ([] (juce::Graphics& g, juce::Component& c) {
        if (auto* grid = dynamic_cast<GraphGrid*> (&c))
            paintGrid (g, *grid);
    });
}

void GraphGrid::paintGrid (juce::Graphics& g, GraphGrid& grid)
{
    const auto* s = grid.getComponentStyle();
    if (getBoolProperty (s, "addBackdrop", false))
    {
        g.setColour (styleColour (s, "backdropColour"));
        g.fillRect (grid.getLocalBounds());
    }

    const auto mapping = grid.graph != nullptr ? grid.graph->getAxisMapping() : Graph::AxisMapping {};
    const auto plot = grid.graph != nullptr ? grid.graph->getPlotArea() : juce::Rectangle<float> {};
    const float t = styleNumber (s, "lineThickness", 1.0f);
    g.setColour (styleColour (s, "lineColour"));

    if (getBoolProperty (s, "hasOutline", false))
    {
        const float r = styleNumber (s, "outlineCornerRadius", 8.0f);
        juce::Path clip;
        clip.addRoundedRectangle (plot, r);
        // The clip stays in force for the grid lines below, which keeps them from crossing the
        // rounded corners.
        g.reduceClipRegion (clip);
        juce::Path outline;
        // A stroke is centred on its path, so the path is moved inwards by half the thickness to
        // keep the whole line inside the plot. With a thickness of 2 and a radius of 8 the path is
        // inset by 1 with radius 7, and the line covers the outermost 2 pixels.
        outline.addRoundedRectangle (plot.getX() + t / 2.0f, plot.getY() + t / 2.0f, plot.getWidth() - t, plot.getHeight() - t, r - t / 2.0f);
        g.strokePath (outline, juce::PathStrokeType (t));
    }

    // Generates line values from the style when the axis lists none. The defaults, step 1 and
    // multiplier 0, mean plain additive steps. Unusable settings are logged on each paint and give
    // no lines.
    const auto generated = [s] (const Graph::Axis& axis, const char* step, const char* multiplier) {
        bool ok = true;
        auto values = Graph::stepValues (axis.min, axis.max, styleNumber (s, step, 1.0f), styleNumber (s, multiplier, 0.0f), axis.scale, ok);
        if (! ok)
            VELMO_LOG_ERROR ("GraphGrid: " << step << " " << styleNumber (s, step, 1.0f) << ", " << multiplier << " "
                                           << styleNumber (s, multiplier, 0.0f) << " from " << axis.min
                                           << " never advance; no grid lines drawn.");
        return values;
    };

    const float width = (float) grid.getWidth(), height = (float) grid.getHeight();
    if (mapping.x.drawLines)
    {
        // Values listed in the mapping take precedence over the step settings of the style.
        if (! mapping.x.values.empty())
            for (float v : mapping.x.values)
            {
                const float x = grid.valueToLocalX (v);
                g.drawLine (x, 0.0f, x, height, t);
            }
        else
            for (float v : generated (mapping.x, "stepX", "multiplierX"))
            {
                // A multiplying sequence can begin below the axis minimum; such a line is held at
                // the left edge instead of falling outside the component.
                const float x = juce::jmax (0.0f, grid.valueToLocalX (v));
                g.drawLine (x, plot.getY(), x, plot.getHeight(), t);
            }
    }
    if (mapping.y.drawLines)
    {
        const auto values = ! mapping.y.values.empty() ? mapping.y.values : generated (mapping.y, "stepY", "multiplierY");
        for (float v : values)
        {
            const float y = grid.valueToLocalY (v);
            g.drawLine (0.0f, y, width, y, t);
        }
    }
}

//==============================================================================
GraphLabels::GraphLabels (const Factory::BuilderCallbackArgs& args) : TreeComponent<juce::Component> (args)
{
    setLayoutComponentId (*this, "GraphLabels");
    attachComponent (*this);
}

GraphLabels::~GraphLabels() = default;

juce::Font GraphLabels::labelFont() const
{
    const auto* s = getComponentStyle();
    auto font = velmo::font::FontResources::getInstance()->getFont (styleText (s, "fontName"));
    font.setHeight (styleNumber (s, "fontHeight", 20.0f));
    return font;
}

// Gives the strip along one edge of the graph that the labels occupy. A horizontal strip spans the
// full width at one font height: with a graph height of 300, a distance of 5 and a font height of
// 20, the inverted anchor puts it at y = 275. A vertical strip spans the full height and is as
// wide as five zeros in the label font. Without a style or graph the result is empty.
juce::Rectangle<int> GraphLabels::computeLabelBounds() const
{
    const auto* s = getComponentStyle();
    if (s == nullptr || graph == nullptr)
        return {};
    const int d = styleInt (s, "distanceFromEdge", 0);
    const int fontHeight = (int) std::ceil (styleNumber (s, "fontHeight", 20.0f));
    const int W = graph->getWidth(), H = graph->getHeight();
    const bool invert = getBoolProperty (s, "invertAnchor", false);
    if (getBoolProperty (s, "horizontal", false))
        return { 0, invert ? H - d - fontHeight : d, W, fontHeight };
    const auto font = labelFont();
    const int w = (int) std::ceil (font.getStringWidthFloat ("00000"));
    return { invert ? W - d - w : d, 0, w, H };
}

void GraphLabels::fitToGraph()
{
    if (graph == nullptr)
        return;
    setBounds (computeLabelBounds());
    repaint();
}

// Reads pairs such as "1;0, 10;2", with commas between pairs and a semicolon between step and
// multiplier. Blank parts, such as one after a trailing comma, are skipped silently; malformed
// ones are logged and the remaining pairs still count.
void GraphLabels::parseStepMultiplierPairs()
{
    stepMultipliers.clear();
    const auto text = styleText (getComponentStyle(), "stepMultiplierPairs");
    for (const auto& part : juce::StringArray::fromTokens (text, ",", ""))
    {
        if (part.trim().isEmpty())
            continue;
        const auto numbers = juce::StringArray::fromTokens (part, ";", "");
        const auto isNumber = [] (const juce::String& t) {
            const auto trimmed = t.trim();
            return trimmed.isNotEmpty() && trimmed.containsOnly ("0123456789.-+eE");
        };
        if (numbers.size() != 2 || ! isNumber (numbers[0]) || ! isNumber (numbers[1]))
        {
            VELMO_LOG_WARN ("GraphLabels: step and multiplier pair \"" << part << "\" is not two numbers; skipped.");
            continue;
        }
        stepMultipliers.emplace (numbers[0].trim().getFloatValue(), numbers[1].trim().getFloatValue());
    }
}

void GraphLabels::styleApplied (bool)
{
    if (graph != nullptr)
    {
        // Anchor, distance and font height all come from the style, so the strip is placed anew.
        // Without a graph there is nothing to measure against, and placement waits for fitToGraph.
        setBounds (computeLabelBounds());
        repaint();
    }
    parseStepMultiplierPairs();
    repaint();
}

// Besides building the painter, this creates the text conversion that labelText uses. If the style
// names none, or there is no factory, textConversion is left as it was and labelText may fall back
// to plain number text.
std::shared_ptr<StylePainter> GraphLabels::createDefaultStylePainter()
{
    const auto name = styleText (getComponentStyle(), "textConversion");
    if (name.isNotEmpty())
        if (auto* factory = velmo::mvc::TextConversionFactory::getInstance())
            textConversion = factory->createConversion (name, nullptr, false);

    return std::make_shared<StylePainter> ([] (juce::Graphics& g, juce::Component& c) {
        if (auto* labels = dynamic_cast<GraphLabels*> (&c))
            paintLabels (g, *labels);
    });
}

juce::String GraphLabels::labelText (float value) const
{
    if (textConversion != nullptr)
        return textConversion->getTextForValue (nullptr, juce::var ((double) value));
    return juce::String (value);
}

// Runs once through the values for each step and multiplier pair, so without pairs no label
// appears, even when the axis lists fixed values. Listed values replace the generated ones, but
// the pairs still set how often they are drawn.
void GraphLabels::paintLabels (juce::Graphics& g, GraphLabels& labels)
{
    const auto* s = labels.getComponentStyle();
    const auto local = labels.getLocalBounds().toFloat();
    if (getBoolProperty (s, "addBackdrop", false))
    {
        g.setColour (styleColour (s, "backdropColour"));
        g.fillRect (local);
    }

    const auto mapping = labels.graph != nullptr ? labels.graph->getAxisMapping() : Graph::AxisMapping {};
    const auto font = labels.labelFont();
    g.setFont (font);
    const bool horizontal = getBoolProperty (s, "horizontal", false);
    const float outlinePixels = styleNumber (s, "textOutlinePixels", 0.0f);
    const float fontHeight = std::ceil (styleNumber (s, "fontHeight", 20.0f));
    const auto justification = styleJustification (s);
    const auto textColour = styleColour (s, "textColour");
    const auto outlineColour = outlinePixels > 0.0f ? styleColour (s, "textOutlineColour") : juce::Colour();

    const auto& axis = horizontal ? mapping.x : mapping.y;
    const bool fixed = ! axis.values.empty();
    const float end = fixed ? axis.values.back() : axis.max;
    float h = fixed ? axis.values.front() : axis.min;

    for (const auto& [step, multiplier] : labels.stepMultipliers)
    {
        std::vector<float> values;
        if (fixed)
        {
            values = axis.values;
        }
        else
        {
            bool ok = true;
            values = Graph::stepValues (h, end, step, multiplier, axis.scale, ok);
            if (! ok)
            {
                VELMO_LOG_WARN ("GraphLabels: step " << step << " with multiplier " << multiplier << " from " << h
                                                     << " never advances; pair skipped.");
                continue;
            }
        }
        if (values.empty())
            continue;
        const float first = values.front();

        for (float t : values)
        {
            // For listed values the end is the last entry, so the list is expected in ascending
            // order; a larger value earlier on would end the walk there.
            if (t > end)
                break;
            const auto text = labels.labelText (t);
            juce::GlyphArrangement line;
            line.addLineOfText (font, text, 0.0f, 0.0f);
            const float width = line.getBoundingBox (0, -1, true).getWidth() + 2.0f;
            // Centres the label on its value: across the strip's width for a horizontal axis,
            // along its height for a vertical one.
            const auto area = horizontal ? juce::Rectangle<float> (labels.valueToLocalX (t) - width / 2.0f, 0.0f, width, local.getHeight())
                                         : juce::Rectangle<float> (0.0f, labels.valueToLocalY (t) - fontHeight / 2.0f,
                                                                   local.getWidth() - 2.0f * outlinePixels, fontHeight);
            // A label that would stick out of the strip is left out whole and not cut. One that is
            // 20 wide and centred on x = 0 would span -10 to 10 and is skipped.
            if (! local.contains (area))
                continue;
            juce::GlyphArrangement fitted;
            fitted.addFittedText (font, text, area.getX(), area.getY(), area.getWidth(), area.getHeight(), justification, 0, 0.0f);
            juce::Path path;
            fitted.createPath (path);
            if (outlinePixels > 0.0f)
            {
                g.setColour (outlineColour);
                // The stroke is centred on the glyph edges and the text fill painted next covers
                // its inner half, so twice the width leaves textOutlinePixels showing outside.
                // Filling first would make the letters thinner.
                g.strokePath (path, juce::PathStrokeType (2.0f * outlinePixels, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
            }
            g.setColour (textColour);
            g.fillPath (path);
        }
        // The next pair starts from this pair's first value and not from the axis minimum: with a
        // minimum of 3 and a step of 5, the following pair begins at 5. A pair that yields nothing
        // leaves the start unchanged.
        h = first;
    }
}

//==============================================================================
GraphCurve::GraphCurve (const Factory::BuilderCallbackArgs& args) : TreeComponent<juce::Component> (args)
{
    setLayoutComponentId (*this, "GraphCurve");
    attachComponent (*this);
}

GraphCurve::~GraphCurve() = default;

void GraphCurve::fitToGraph()
{
    if (graph != nullptr)
        setBounds (graph->getLocalBounds());
}

void GraphCurve::styleApplied (bool)
{
    const auto* s = getComponentStyle();
    const int factor = styleInt (s, "decimationFactor", 1);
    if (factor < 1)
        VELMO_LOG_WARN ("GraphCurve: decimationFactor " << factor << " is below 1; 1 is used.");
    // The factor is used as a divisor in decimatedPoints, so it must not be 0.
    decimationFactor = juce::jmax (1, factor);
    decimationThreshold = styleNumber (s, "decimationThreshold", 1.0f);
    repaint();
}

std::shared_ptr<StylePainter> GraphCurve::createDefaultStylePainter()
{
    return std::make_shared<StylePainter> ([] (juce::Graphics& g, juce::Component& c) {
        if (auto* curve = dynamic_cast<GraphCurve*> (&c))
            paintCurve (g, *curve);
    });
}

// The x and y values arrive in separate calls, so their lengths may differ in between; drawing
// then uses the shorter length.
void GraphCurve::setXValues (std::vector<float> values)
{
    xValues = std::move (values);
    repaint();
}

void GraphCurve::setYValues (std::vector<float> values)
{
    yValues = std::move (values);
    repaint();
}

// Converts the values to local pixels and drops points that lie close to a straight line between
// the ones kept. The first and last points are always present; a single value yields the same
// point twice. The threshold is a vertical distance in pixels, and a threshold of 0 keeps each
// candidate tested.
std::vector<juce::Point<float>> GraphCurve::decimatedPoints() const
{
    std::vector<juce::Point<float>> kept;
    const size_t n = juce::jmin (xValues.size(), yValues.size());
    if (n == 0)
        return kept;
    const auto P = [this] (size_t i) { return juce::Point<float> (valueToLocalX (xValues[i]), valueToLocalY (yValues[i])); };

    kept.push_back (P (0));
    if (n >= 3)
    {
        auto last = P (0);
        auto candidate = P (1);
        const size_t factor = (size_t) juce::jmax (1, decimationFactor);
        // The points dropped since the last kept one. A candidate lies next to `next`, so the
        // chord always passes close to it; judging it alone would drop nearly every point of a
        // dense, smooth curve and draw it as one straight line. The chord from the last kept
        // point must pass near every point it would replace. The run is bounded so that a long
        // straight stretch costs no more than a fixed amount per point.
        constexpr size_t longestDroppedRun = 256;
        std::vector<juce::Point<float>> dropped;
        for (size_t i = 1; i + 1 < n; ++i)
        {
            // Only one index in each group of factor is tested. With a factor of 4 the tests
            // happen at i = 4, 8 and so on, and the candidates are points 1, 5, 9; the points
            // between them are not examined at all.
            if (i % factor != 0)
                continue;
            const auto next = P (i + 1);
            // Measures the vertical gap between a point and the chord from last to next. For a
            // chord from (0, 0) to (10, 10) and the point (5, 8) it is |5 - 8| = 3. It reads last
            // by reference, so it follows the most recent kept point.
            const auto deviation = [&] (juce::Point<float> p)
            { return std::abs (last.y + (next.y - last.y) / (next.x - last.x) * (p.x - last.x) - p.y); };
            float d = deviation (candidate);
            for (const auto& p : dropped)
                d = std::max (d, deviation (p));
            // A chord of no width (both ends at one x) leaves d undefined: keep the point.
            if (! (d < decimationThreshold) || dropped.size() >= longestDroppedRun)
            {
                kept.push_back (candidate);
                // The kept point becomes the start of the next chord, and the earlier dropped
                // points no longer matter because that chord does not replace them.
                last = candidate;
                dropped.clear();
            }
            else
            {
                dropped.push_back (candidate);
            }
            candidate = next;
        }
    }
    // The loop leaves its final candidate unpushed, so with two or more values the end point is
    // added exactly once.
    kept.push_back (P (n - 1));
    return kept;
}

void GraphCurve::paintCurve (juce::Graphics& g, GraphCurve& curve)
{
    const auto* s = curve.getComponentStyle();
    // With both lists non-empty decimatedPoints returns at least two points, which the calls to
    // front and back below depend on.
    if (curve.xValues.empty() || curve.yValues.empty())
        return;
    const bool hasFill = getBoolProperty (s, "hasFill", false);
    const bool hasOutline = getBoolProperty (s, "hasOutline", true);
    if (! hasFill && ! hasOutline)
        return;

    const auto points = curve.decimatedPoints();
    const float plotHeight = curve.graph != nullptr ? curve.graph->getPlotArea().getHeight() : 0.0f;

    juce::Path outline, fill;
    // The fill follows the same points as the line but begins and ends at the height of the plot
    // area, so closing it gives an area and not just a chord between the curve's ends.
    fill.startNewSubPath (points.front().x, plotHeight);
    fill.lineTo (points.front());
    outline.startNewSubPath (points.front());
    for (size_t i = 1; i < points.size(); ++i)
    {
        outline.lineTo (points[i]);
        fill.lineTo (points[i]);
    }

    if (hasOutline)
    {
        g.setColour (styleColour (s, "lineColour"));
        g.strokePath (outline, juce::PathStrokeType (styleNumber (s, "lineThickness", 1.0f), juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
    if (hasFill)
    {
        fill.lineTo (points.back().x, plotHeight);
        fill.closeSubPath();
        if (getBoolProperty (s, "useGradientFill", false))
            g.setGradientFill (juce::ColourGradient::vertical (styleColour (s, "gradientTopColor"), (float) curve.getY(),
                                                               styleColour (s, "gradientBottomColor"), (float) curve.getBottom()));
        else
            g.setColour (styleColour (s, "fillColour"));
        // The fill goes on after the line and therefore lies over the part of the stroke that
        // reaches into the filled shape.
        g.fillPath (fill);
    }
}

//==============================================================================
GraphRegion::GraphRegion (const Factory::BuilderCallbackArgs& args) : TreeComponent<juce::Component> (args)
{
    setLayoutComponentId (*this, "GraphRegion");
    attachComponent (*this);
}

GraphRegion::~GraphRegion() = default;

void GraphRegion::fitToGraph()
{
    if (graph != nullptr)
        setBounds (graph->getLocalBounds());
}

void GraphRegion::styleApplied (bool)
{
    repaint();
}

std::shared_ptr<StylePainter> GraphRegion::createDefaultStylePainter()
{
    return std::make_shared<StylePainter> ([] (juce::Graphics& g, juce::Component& c) {
        if (auto* region = dynamic_cast<GraphRegion*> (&c))
            paintRegion (g, *region);
    });
}

// Takes the three lists together, so a paint does not see new x values with old limits. Entry i of
// each list describes one position along the x axis.
void GraphRegion::setValues (std::vector<float> x, std::vector<float> upper, std::vector<float> lower)
{
    xValues = std::move (x);
    upperValues = std::move (upper);
    lowerValues = std::move (lower);
    repaint();
}

void GraphRegion::paintRegion (juce::Graphics& g, GraphRegion& region)
{
    // Surplus entries in the longer lists are ignored. With nothing to draw, regionPath keeps the
    // shape of the last paint.
    const size_t n = juce::jmin (region.xValues.size(), juce::jmin (region.upperValues.size(), region.lowerValues.size()));
    if (n == 0)
        return;
    const auto X = [&region] (size_t i) { return region.valueToLocalX (region.xValues[i]); };
    auto& path = region.regionPath;
    path.clear();
    path.startNewSubPath (X (0), region.valueToLocalY (region.upperValues[0]));
    for (size_t i = 1; i < n; ++i)
        path.lineTo (X (i), region.valueToLocalY (region.upperValues[i]));
    path.lineTo (X (n - 1), region.valueToLocalY (region.lowerValues[n - 1]));
    // Walks back along the lower limits to close the band. The test comes before the decrement, so
    // for n = 3 it visits 1 and 0, the lower point 2 having been added above, and for n = 1 it
    // does not run. An ordinary i >= 0 test would never end with an unsigned index.
    for (size_t i = n - 1; i-- > 0;)
        path.lineTo (X (i), region.valueToLocalY (region.lowerValues[i]));
    path.closeSubPath();
    g.setColour (styleColour (region.getComponentStyle(), "fillColour"));
    g.fillPath (path);
}
} // namespace velmo::layout
