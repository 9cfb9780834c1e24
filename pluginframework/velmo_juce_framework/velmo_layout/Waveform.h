#pragma once

#include "velmo_layout/Graph.h"
#include "velmo_layout/Meters.h"

#include <functional>
#include <memory>
#include <vector>

namespace velmo::layout
{
/** What drives a scrolling display: calls onFrame with a time in milliseconds once per
    display frame. The program uses the display's vertical blank; tests tick by hand. */
class IFrameClock
{
public:
    virtual ~IFrameClock() = default;
    std::function<void (double milliseconds)> onFrame;
};

/** The frame clock of a component on screen: its display's vertical blank. */
class VBlankFrameClock final : public IFrameClock
{
public:
    explicit VBlankFrameClock (juce::Component& shown);

private:
    juce::VBlankAttachment attachment;
};

/** A history of a fixed length held as a ring: pushing drops the oldest value; index 0 is
    the oldest, size() - 1 the newest. */
class SignalHistory
{
public:
    void reset (size_t length, float idle);
    void push (float value);
    float operator[] (size_t i) const noexcept { return values[(head + i) % values.size()]; }
    size_t size() const noexcept { return values.size(); }

private:
    std::vector<float> values;
    size_t head = 0;
};

/** What a waveform display prepares and paints its signals through. */
class IWaveformSignal
{
public:
    enum RenderStyle
    {
        line = 0,
        fill = 1,
        gradientFill = 2
    };
    using RenderMethod = std::function<void (juce::Graphics&)>;

    virtual ~IWaveformSignal() = default;
    virtual void init (const std::vector<float>& xPositions, float baseline, Graph* graph) = 0;
    virtual RenderMethod getRenderMethod() = 0;
    /** Appends the meter's current value this many times (one per elapsed history entry);
        a hidden signal keeps its history. */
    virtual void advanceHistory (int entries) = 0;
};

/** The "waveformDisplay" layout type: a graph element whose signal children scroll their
    meter values from right to left, 60 history entries a second whatever the display's
    refresh rate, 480 entries long. */
class WaveformDisplay : public velmo::mvc::TreeComponent<juce::Component>,
                        public Graph::Element
{
public:
    static constexpr int historyLength = 480;

    explicit WaveformDisplay (const Factory::BuilderCallbackArgs& args);
    ~WaveformDisplay() override;

    void fitToGraph() override;
    /** Initialises every signal child (last child first in the list). */
    void collectSignals();
    /** Replaces the frame clock (tests install one they tick). */
    void setFrameClock (std::unique_ptr<IFrameClock> clock);
    /** One display frame at the time: advances the histories by the entries due, repaints. */
    void frame (double milliseconds);

    const std::vector<float>& getXPositions() const noexcept { return xPositions; }
    const std::vector<IWaveformSignal*>& getSignals() const noexcept { return signals; }

    void childrenChanged() override;
    std::shared_ptr<StylePainter> createDefaultStylePainter() override;

    int samplesPerSecond = 60;

private:
    std::vector<float> xPositions;
    std::vector<IWaveformSignal*> signals;
    std::unique_ptr<IFrameClock> frameClock;
    double lastFrameMs = -1.0;
    double dueEntries = 0.0;

    JUCE_LEAK_DETECTOR (WaveformDisplay)
};

/** The "waveformSignal" layout type: one history drawn as a line or a filled area. */
class WaveformSignal : public BaseMeter,
                       public IWaveformSignal
{
public:
    explicit WaveformSignal (const Factory::BuilderCallbackArgs& args);
    ~WaveformSignal() override;

    void init (const std::vector<float>& xPositions, float baseline, Graph* graph) override;
    RenderMethod getRenderMethod() override { return renderMethod; }
    void advanceHistory (int entries) override;
    void initRenderMethod();

    const SignalHistory& getHistory() const noexcept { return samples; }
    int getFillMode() const noexcept { return fillMode; }

    void visibilityChanged() override;
    void styleApplied (bool usesDefaultPainter) override;
    std::shared_ptr<StylePainter> createDefaultStylePainter() override;

private:
    void readFill();
    void buildPath();

    std::vector<float> xPositions;
    float baseline = 0.0f;
    Graph* graph = nullptr;
    SignalHistory samples;
    int fillMode = line;
    juce::FillType fillType { juce::Colours::transparentBlack };
    juce::Path path;
    juce::PathStrokeType stroke { 2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded };
    RenderMethod renderMethod = [] (juce::Graphics&) {};

    JUCE_LEAK_DETECTOR (WaveformSignal)
};

/** The "dualSignalWaveform" layout type: a rear and a front history, the front over the rear. */
class DualSignalWaveform : public DualPropertyMeter,
                           public IWaveformSignal
{
public:
    explicit DualSignalWaveform (const Factory::BuilderCallbackArgs& args);
    ~DualSignalWaveform() override;

    void init (const std::vector<float>& xPositions, float baseline, Graph* graph) override;
    RenderMethod getRenderMethod() override { return renderMethod; }
    void advanceHistory (int entries) override;
    void initRenderMethod();
    void initSignalStyles();

    using PathMethod = std::function<void (juce::Path&, const SignalHistory&)>;
    PathMethod initPathMethod (int renderStyle);

    int getRearFillMode() const noexcept { return rear.fillMode; }
    int getFrontFillMode() const noexcept { return front.fillMode; }

    void visibilityChanged() override;
    void styleApplied (bool usesDefaultPainter) override;
    std::shared_ptr<StylePainter> createDefaultStylePainter() override;

private:
    struct Side
    {
        SignalHistory samples;
        int fillMode = line;
        juce::FillType fillType { juce::Colours::transparentBlack };
        juce::Path path;
        PathMethod pathMethod;
        std::function<void (juce::Graphics&, const juce::Path&)> draw;
    };
    void readSide (Side& side, const char* prefix, const char* capitalised);

    std::vector<float> xPositions;
    float baseline = 0.0f;
    Graph* graph = nullptr;
    Side rear, front;
    juce::PathStrokeType stroke { 2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded };
    RenderMethod renderMethod = [] (juce::Graphics&) {};

    JUCE_LEAK_DETECTOR (DualSignalWaveform)
};

/** The "activityHighlightedSignal" layout type: a filled level history whose stretches are
    tinted by colours picked from a gradient by a second, activity history. */
class ActivityHighlightedSignal : public DualPropertyMeter,
                                  public IWaveformSignal
{
public:
    explicit ActivityHighlightedSignal (const Factory::BuilderCallbackArgs& args);
    ~ActivityHighlightedSignal() override;

    void init (const std::vector<float>& xPositions, float baseline, Graph* graph) override;
    RenderMethod getRenderMethod() override { return renderMethod; }
    void advanceHistory (int entries) override;
    void initRenderMethod();

    /** The highlight colour of an activity: transparent for exactly 1. */
    juce::Colour activityColour (float activity) const;
    /** The highlight segments of the last render, with their colours. */
    const std::vector<std::pair<juce::Path, juce::Colour>>& getSegments() const noexcept { return segments; }

    void visibilityChanged() override;
    void styleApplied (bool usesDefaultPainter) override;
    std::shared_ptr<StylePainter> createDefaultStylePainter() override;

private:
    void readColours();
    void render (juce::Graphics& g);

    std::vector<float> xPositions;
    float baseline = 0.0f;
    Graph* graph = nullptr;
    SignalHistory levels, activities;
    juce::Colour mainColour;
    juce::ColourGradient activityGradient;
    juce::Path mainPath;
    std::vector<float> ys;
    std::vector<std::pair<juce::Path, juce::Colour>> segments;
    RenderMethod renderMethod = [] (juce::Graphics&) {};

    JUCE_LEAK_DETECTOR (ActivityHighlightedSignal)
};
} // namespace velmo::layout
