/*
 * Draws scrolling curves of meter values over a graph. A frame clock drives WaveformDisplay, which
 * turns elapsed time into a number of history entries, has each collected signal push its current
 * value that many times, and repaints. The display's painter then runs the signals' render
 * methods, which build their paths from the shared x positions and their own histories. fitToGraph
 * has to run first: it computes the positions and hands them to the signals through init, which
 * also sizes the histories.
 */
#include "velmo_layout/Waveform.h"

#include "velmo_layout/GenericNodeProperties.h"
#include "velmo_layout/WidgetFrame.h"

#include <algorithm>
#include <cmath>

namespace velmo::layout
{
namespace
{
// Without a graph every value maps to y 0.
float yOf (Graph* graph, float value)
{
    return graph != nullptr ? graph->valueToPixelY (nullptr, value) : 0.0f;
}

// Spans the plot area from top to bottom, so a colour belongs to a height in the plot and not to
// the height of the curve.
juce::ColourGradient plotGradient (Graph* graph, juce::Colour top, juce::Colour bottom)
{
    const auto plot = graph != nullptr ? graph->getPlotArea() : juce::Rectangle<float>();
    return juce::ColourGradient::vertical (top, plot.getY(), bottom, plot.getY() + plot.getHeight());
}

// For the signals' own painters: the display paints their curves through getRenderMethod, so
// painting them here too would draw them twice.
std::shared_ptr<StylePainter> drawsNothing()
{
    return std::make_shared<StylePainter> ([] (juce::Graphics&, juce::Component&) {});
}
} // namespace

//==============================================================================
VBlankFrameClock::VBlankFrameClock (juce::Component& shown)
    : attachment (&shown, [this] {
          // A frame may arrive while no callback is installed.
          if (onFrame)
              onFrame (juce::Time::getMillisecondCounterHiRes());
      })
{
}

// Every entry takes the idle value, so a fresh curve is a flat line at full length.
void SignalHistory::reset (size_t length, float idle)
{
    values.assign (length, idle);
    head = 0;
}

void SignalHistory::push (float value)
{
    if (values.empty())
        return;
    // A ring: the entry at head is the oldest and is overwritten, then head moves on. With 4
    // entries, head 3 is followed by (3 + 1) % 4 = 0.
    values[head] = value;
    head = (head + 1) % values.size();
}

//==============================================================================
WaveformDisplay::WaveformDisplay (const Factory::BuilderCallbackArgs& args)
    : TreeComponent<juce::Component> (args), xPositions ((size_t) historyLength, 0.0f)
{
    setLayoutComponentId (*this, "WaveformDisplay");
    setInterceptsMouseClicks (false, true);
    setOpaque (true);
    setFrameClock (std::make_unique<VBlankFrameClock> (*this));
    attachComponent (*this);
}

WaveformDisplay::~WaveformDisplay()
{
    // The clock's callback captures this display, so the clock goes before the other members are
    // destroyed.
    frameClock.reset();
}

void WaveformDisplay::setFrameClock (std::unique_ptr<IFrameClock> clock)
{
    frameClock = std::move (clock);
    // A negative time means no frame seen yet: the first frame of a new clock only sets the
    // reference time and adds no entries.
    lastFrameMs = -1.0;
    dueEntries = 0.0;
    if (frameClock != nullptr)
        frameClock->onFrame = [this] (double ms) { frame (ms); };
}

void WaveformDisplay::frame (double milliseconds)
{
    // Fractions of an entry are carried over, so the speed does not depend on the frame rate. At
    // 100 samples per second, a 16 ms frame makes 1.6 entries due: one is pushed and 0.6 kept; the
    // next makes 2.2, so two are pushed. A time that did not advance adds nothing.
    if (lastFrameMs >= 0.0 && milliseconds > lastFrameMs)
        dueEntries += (milliseconds - lastFrameMs) * samplesPerSecond / 1000.0;
    lastFrameMs = milliseconds;
    const double whole = std::floor (dueEntries);
    dueEntries -= whole;
    // More entries than the history holds refill it completely.
    const int entries = (int) juce::jmin ((double) historyLength, whole);
    if (entries > 0)
        for (auto* s : signals)
            s->advanceHistory (entries);
    repaint();
}

void WaveformDisplay::fitToGraph()
{
    if (graph == nullptr)
        return;
    setBounds (graph->getLocalBounds());
    // A graph without width gives no usable positions; the signals are then left as they were
    // until the next call.
    if (graph->getWidth() == 0)
        return;
    // Entry i lies i / samplesPerSecond seconds along the graph's x axis. The positions must be
    // complete before collectSignals, because init hands them to the signals.
    for (int i = 0; i < historyLength; ++i)
        xPositions[(size_t) i] = graph->valueToPixelX (nullptr, (float) i / (float) samplesPerSecond);
    collectSignals();
}

// Rebuilds the list from the children. With a graph, each signal is also initialised again, which
// resets its history to the idle value.
void WaveformDisplay::collectSignals()
{
    signals.clear();
    for (auto* child : getChildren())
        if (auto* s = dynamic_cast<IWaveformSignal*> (child))
        {
            if (graph != nullptr)
            {
                child->setBounds (graph->getLocalBounds());
                s->init (xPositions, graph->getPlotArea().getHeight(), graph);
            }
            signals.push_back (s);
        }
    // Painting follows this list, so the reversal puts the first child's curve on top of the later
    // ones.
    std::reverse (signals.begin(), signals.end());
}

void WaveformDisplay::childrenChanged()
{
    // A signal that left (or was destroyed) must not be painted or advanced again. The stored
    // pointers may already dangle (a child being destroyed calls this), so only the children
    // still here are looked at.
    std::vector<IWaveformSignal*> present;
    for (auto* child : getChildren())
        if (auto* signal = dynamic_cast<IWaveformSignal*> (child))
            present.push_back (signal);
    // Compares addresses only and keeps the order. A newly added signal is not taken in here; it
    // waits for collectSignals, which also initialises it.
    signals.erase (std::remove_if (signals.begin(), signals.end(),
                                   [&present] (IWaveformSignal* s) { return std::find (present.begin(), present.end(), s) == present.end(); }),
                   signals.end());
}

std::shared_ptr<StylePainter> WaveformDisplay::createDefaultStylePainter()
{
    return std::make_shared<StylePainter> ([this] (juce::Graphics& g, juce::Component&) {
        // The render method is empty for a signal that has not built one yet.
        for (auto* s : signals)
            if (auto render = s->getRenderMethod())
                render (g);
    });
}

//==============================================================================
WaveformSignal::WaveformSignal (const Factory::BuilderCallbackArgs& args) : BaseMeter (args)
{
    setLayoutComponentId (*this, "WaveformSignal");
}

WaveformSignal::~WaveformSignal() = default;

// The positions and the graph are stored first: the history takes its length from the positions,
// and a gradient fill needs the graph's plot area.
void WaveformSignal::init (const std::vector<float>& positions, float newBaseline, Graph* newGraph)
{
    xPositions = positions;
    baseline = newBaseline;
    graph = newGraph;
    samples.reset (xPositions.size(), styleNumber (getComponentStyle(), "waveformIdleValue", 0.0f));
    // A line takes three numbers in a juce::Path, a marker and two coordinates. The 8 extra cover
    // the starting point and the closing line: 100 positions reserve 308 and use at most 306.
    path.preallocateSpace ((int) xPositions.size() * 3 + 8);
    readFill();
    initRenderMethod();
}

// The gradient setting counts only when filling is on; otherwise the curve is stroked in the plain
// graph colour. A missing style gives a transparent line.
void WaveformSignal::readFill()
{
    const auto* s = getComponentStyle();
    if (s == nullptr)
    {
        fillMode = line;
        fillType = juce::FillType (juce::Colours::transparentBlack);
        return;
    }
    fillMode = getBoolProperty (s, "fillWaveForm", false) ? (getBoolProperty (s, "useGradient", false) ? gradientFill : fill) : line;
    if (fillMode == gradientFill)
        fillType = juce::FillType (plotGradient (graph, styleColour (s, "gradientTopColor"), styleColour (s, "gradientBottomColor")));
    else
        fillType = juce::FillType (styleColour (s, "graphColor"));
}

void WaveformSignal::advanceHistory (int entries)
{
    // A hidden signal's history stands still, so the curve resumes from its old entries when shown
    // again.
    if (! isVisible())
        return;
    // Only the current value is known, so all entries due in one frame get the same one.
    for (int i = 0; i < entries; ++i)
        samples.push (value);
}

void WaveformSignal::buildPath()
{
    path.clear();
    // Starts a full width left of the component, on the baseline, which keeps the rising first
    // edge mostly out of view.
    path.startNewSubPath (-(float) getWidth(), baseline);
    for (size_t i = 0; i < xPositions.size() && i < samples.size(); ++i)
        path.lineTo (xPositions[i], yOf (graph, samples[i]));
}

void WaveformSignal::initRenderMethod()
{
    // The display runs render methods without asking for visibility, so a hidden signal has to
    // supply one that draws nothing.
    if (! isVisible())
    {
        renderMethod = [] (juce::Graphics&) {};
        return;
    }
    // The path is rebuilt at every paint. Colours and mode are read from the members at that
    // moment, so styleApplied need not build a new method.
    renderMethod = [this] (juce::Graphics& g) {
        buildPath();
        g.setFillType (fillType);
        if (fillMode == line)
        {
            g.strokePath (path, stroke);
        }
        else
        {
            // Drops to the baseline under the last point, so that the fill is bounded by the
            // baseline. A stroked curve skips this, as the drop would show as a vertical line.
            if (! xPositions.empty())
                path.lineTo (xPositions.back(), baseline);
            g.fillPath (path);
        }
    };
}

void WaveformSignal::visibilityChanged()
{
    // The choice between drawing and not drawing is made when the method is built, so it is built
    // again here.
    initRenderMethod();
}

void WaveformSignal::styleApplied (bool)
{
    readFill();
}

std::shared_ptr<StylePainter> WaveformSignal::createDefaultStylePainter()
{
    return drawsNothing();
}

//==============================================================================
DualSignalWaveform::DualSignalWaveform (const Factory::BuilderCallbackArgs& args) : DualPropertyMeter (args)
{
    setLayoutComponentId (*this, "DualSignalWaveform");
}

DualSignalWaveform::~DualSignalWaveform() = default;

void DualSignalWaveform::init (const std::vector<float>& positions, float newBaseline, Graph* newGraph)
{
    xPositions = positions;
    baseline = newBaseline;
    graph = newGraph;
    const auto* s = getComponentStyle();
    rear.samples.reset (xPositions.size(), styleNumber (s, "rearWaveformIdleValue", 0.0f));
    front.samples.reset (xPositions.size(), styleNumber (s, "frontWaveformIdleValue", 0.0f));
    for (auto* side : { &rear, &front })
        side->path.preallocateSpace ((int) xPositions.size() * 3 + 8);
    // The styles come before the path methods, which need each side's fill mode to decide whether
    // the path is closed.
    initSignalStyles();
    rear.pathMethod = initPathMethod (rear.fillMode);
    front.pathMethod = initPathMethod (front.fillMode);
    initRenderMethod();
}

DualSignalWaveform::PathMethod DualSignalWaveform::initPathMethod (int renderStyle)
{
    const bool closed = renderStyle != line;
    return [this, closed] (juce::Path& path, const SignalHistory& history) {
        path.clear();
        path.startNewSubPath (-(float) getWidth(), baseline);
        for (size_t i = 0; i < xPositions.size() && i < history.size(); ++i)
            path.lineTo (xPositions[i], yOf (graph, history[i]));
        if (closed && ! xPositions.empty())
            path.lineTo (xPositions.back(), baseline);
    };
}

// Builds the style keys from the side's name: "rear" and "Rear" give fillRearWaveForm,
// useGradientOnRearWaveform, rearGradientTopColor, rearGradientBottomColor and rearGraphColor. The
// differing capitals in WaveForm and Waveform are part of the keys.
void DualSignalWaveform::readSide (Side& side, const char* prefix, const char* capitalised)
{
    const auto* s = getComponentStyle();
    const auto key = [] (const char* a, const char* b) { return juce::String (a) + b; };
    side.fillMode = getBoolProperty (s, key ("fill", capitalised) + "WaveForm", false)
                        ? (getBoolProperty (s, key ("useGradientOn", capitalised) + "Waveform", false) ? gradientFill : fill)
                        : line;
    if (side.fillMode == line)
        side.draw = [this] (juce::Graphics& g, const juce::Path& p) { g.strokePath (p, stroke); };
    else
        side.draw = [] (juce::Graphics& g, const juce::Path& p) { g.fillPath (p); };
    if (side.fillMode == gradientFill)
        side.fillType = juce::FillType (plotGradient (graph, styleColour (s, key (prefix, "GradientTopColor")),
                                                      styleColour (s, key (prefix, "GradientBottomColor"))));
    else
        side.fillType = juce::FillType (styleColour (s, key (prefix, "GraphColor")));
}

void DualSignalWaveform::initSignalStyles()
{
    readSide (rear, "rear", "Rear");
    readSide (front, "front", "Front");
}

void DualSignalWaveform::advanceHistory (int entries)
{
    if (! isVisible())
        return;
    // Both sides advance together, so the same index stands for the same moment in each.
    for (int i = 0; i < entries; ++i)
    {
        rear.samples.push (value);
        front.samples.push (secondValue);
    }
}

void DualSignalWaveform::initRenderMethod()
{
    if (! isVisible())
    {
        renderMethod = [] (juce::Graphics&) {};
        return;
    }
    renderMethod = [this] (juce::Graphics& g) {
        // The rear side is drawn first, so the front covers it.
        for (auto* side : { &rear, &front })
        {
            // The path methods are made in init, but a visibility change can install this render
            // method before that.
            if (! side->pathMethod || ! side->draw)
                continue;
            side->pathMethod (side->path, side->samples);
            g.setFillType (side->fillType);
            side->draw (g, side->path);
        }
    };
}

void DualSignalWaveform::visibilityChanged()
{
    initRenderMethod();
}

void DualSignalWaveform::styleApplied (bool)
{
    initSignalStyles();
}

std::shared_ptr<StylePainter> DualSignalWaveform::createDefaultStylePainter()
{
    return drawsNothing();
}

//==============================================================================
ActivityHighlightedSignal::ActivityHighlightedSignal (const Factory::BuilderCallbackArgs& args) : DualPropertyMeter (args)
{
    setLayoutComponentId (*this, "ActivityHighlightedSignal");
}

ActivityHighlightedSignal::~ActivityHighlightedSignal() = default;

void ActivityHighlightedSignal::init (const std::vector<float>& positions, float newBaseline, Graph* newGraph)
{
    xPositions = positions;
    baseline = newBaseline;
    graph = newGraph;
    levels.reset (xPositions.size(), styleNumber (getComponentStyle(), "waveformIdleValue", 0.0f));
    // Activity 1 stands for no highlight, so the idle part of the curve stays plain.
    activities.reset (xPositions.size(), 1.0f);
    mainPath.preallocateSpace ((int) xPositions.size() * 3 + 8);
    ys.assign (xPositions.size(), 0.0f);
    readColours();
    initRenderMethod();
}

void ActivityHighlightedSignal::readColours()
{
    const auto* s = getComponentStyle();
    mainColour = styleColour (s, "mainWaveformColorFill");
    // Cleared first, since styles can be applied repeatedly and old colours would remain.
    activityGradient.clearColours();
    const auto names = juce::StringArray::fromTokens (styleText (s, "acsendingHighlightColors"), ",", "");
    // Colours are spaced by 1 / count from 0: four names lie at 0, 0.25, 0.5 and 0.75, and the
    // last colour holds from there on.
    for (int k = 0; k < names.size(); ++k)
        activityGradient.addColour ((double) k / names.size(), juce::Colour::fromString (names[k].trim()));
}

juce::Colour ActivityHighlightedSignal::activityColour (float activity) const
{
    // Exactly 1 means no highlight. An empty colour list is answered here too, because a gradient
    // without colours cannot be asked for one.
    if (activity == 1.0f || activityGradient.getNumColours() == 0)
        return juce::Colours::transparentBlack;
    return activityGradient.getColourAtPosition ((double) activity);
}

void ActivityHighlightedSignal::advanceHistory (int entries)
{
    if (! isVisible())
        return;
    for (int i = 0; i < entries; ++i)
    {
        levels.push (value);
        activities.push (secondProportion);
    }
}

// Fills the whole curve in the main colour, then lays coloured segments over it, each cut from the
// same curve points and standing on the baseline.
void ActivityHighlightedSignal::render (juce::Graphics& g)
{
    const size_t n = juce::jmin (xPositions.size(), levels.size());
    if (n == 0)
        return;
    mainPath.clear();
    mainPath.startNewSubPath (xPositions[0], baseline);
    for (size_t i = 0; i < n; ++i)
    {
        ys[i] = yOf (graph, levels[i]);
        mainPath.lineTo (xPositions[i], ys[i]);
    }

    segments.clear();
    juce::Path segment;
    // Counts the points of the open segment, including its start on the baseline.
    int count = 0;
    auto previous = juce::Colours::transparentBlack;
    for (size_t i = 0; i < n; ++i)
    {
        const auto c = activityColour (activities[i]);
        if (segment.isEmpty())
        {
            segment.startNewSubPath (xPositions[i], baseline);
            ++count;
        }
        // A segment is closed at a colour change only once it has its start and two curve points,
        // and takes the colour of the entry before the change. With colours A, B, B, C the change
        // at entry 1 finds a count of 2 and goes on; the one at entry 3 finds 4 and closes entries
        // 0 to 2 in B. The count also guarantees that i - 1 exists.
        if (c != previous && count > 2)
        {
            segment.lineTo (xPositions[i - 1], baseline);
            segment.closeSubPath();
            segments.emplace_back (segment, previous);
            segment.clear();
            count = 0;
        }
        else
        {
            segment.lineTo (xPositions[i], ys[i]);
            ++count;
        }
        // No colour change follows the last entry, so a segment still open is closed here in that
        // entry's colour.
        if (i == n - 1 && ! segment.isEmpty())
        {
            segment.lineTo (xPositions[i], baseline);
            segment.closeSubPath();
            segments.emplace_back (segment, c);
            segment.clear();
        }
        previous = c;
    }

    mainPath.lineTo (xPositions[n - 1], baseline);
    // The main fill goes first, otherwise it would cover the highlights.
    g.setColour (mainColour);
    g.fillPath (mainPath);
    for (const auto& [p, colour] : segments)
    {
        g.setColour (colour);
        g.fillPath (p);
    }
}

void ActivityHighlightedSignal::initRenderMethod()
{
    if (! isVisible())
        renderMethod = [] (juce::Graphics&) {};
    else
        renderMethod = [this] (juce::Graphics& g) { render (g); };
}

void ActivityHighlightedSignal::visibilityChanged()
{
    initRenderMethod();
}

void ActivityHighlightedSignal::styleApplied (bool)
{
    // render reads the colours at each paint, so the render method can stay.
    readColours();
}

std::shared_ptr<StylePainter> ActivityHighlightedSignal::createDefaultStylePainter()
{
    return drawsNothing();
}
} // namespace velmo::layout
