#pragma once

#include "velmo_layout/TreeComponent.h"

#include <functional>
#include <memory>

namespace velmo::layout
{
/** The "tuner" layout type: a horizontal line through a ringed centre circle with an
    indicator dot at the position the caller gives (0 left end, 0.5 on the note, 1 right
    end); the indicator either jumps there or, with "useSmoothing", glides there on a 60 Hz
    timer. Takes no clicks. */
class Tuner : public velmo::mvc::TreeComponent<juce::Component>
{
public:
    /** The update strategy the tuner forwards to. */
    class TunerImpl
    {
    public:
        virtual ~TunerImpl() = default;
        virtual void setTuning (bool inTune, float position) = 0;
        virtual void setActive (bool shouldBeActive) = 0;
    };

    /** Shows every position at once. */
    class StandardTuner final : public TunerImpl
    {
    public:
        explicit StandardTuner (Tuner& owner) : tuner (owner) {}
        void setTuning (bool inTune, float position) override;
        void setActive (bool shouldBeActive) override;

    private:
        Tuner& tuner;
    };

    /** Moves the shown position towards the target on a 60 Hz timer that runs while the
        tuner is active, covering 1 - e^(-100 dt) of the distance per tick (dt in seconds,
        measured on the tuner's clock); a jump across the scale is shown at once. */
    class SmoothedTuner final : public TunerImpl,
                                public juce::Timer
    {
    public:
        explicit SmoothedTuner (Tuner& owner);
        ~SmoothedTuner() override;
        void setTuning (bool inTune, float position) override;
        void setActive (bool shouldBeActive) override;
        void timerCallback() override;

    private:
        Tuner& tuner;
        double lastUpdateMs = 0.0;
    };

    explicit Tuner (const Factory::BuilderCallbackArgs& args);
    ~Tuner() override;

    /** Forwarded to the implementation; nothing before the properties are loaded. */
    void setTuning (bool inTune, float position);
    void setActive (bool shouldBeActive);

    float getTargetPosition() const noexcept { return targetPosition; }
    float getDisplayedPosition() const noexcept { return displayedPosition; }
    bool isInTune() const noexcept { return inTune; }
    bool isActive() const noexcept { return active; }
    TunerImpl* getImplementation() const noexcept { return implementation.get(); }

    NodeComponent::SetupPropertyMap getSetupPropertyMap() override;
    void propertiesLoaded() override;
    void styleApplied (bool usesDefaultPainter) override;
    std::shared_ptr<StylePainter> createDefaultStylePainter() override;

    static void paintTuner (juce::Graphics& g, Tuner& tuner);

    /** Milliseconds of the smoothing clock: wall-clock time unless a test sets its own. */
    std::function<double()> clock = [] { return (double) juce::Time::currentTimeMillis(); };

    bool useSmoothing = false;

private:
    float targetPosition = 0.5f;
    float displayedPosition = 0.5f;
    bool inTune = true;
    bool active = false;
    std::unique_ptr<TunerImpl> implementation;

    JUCE_LEAK_DETECTOR (Tuner)
};

/** The "liveTuner" layout type: four ticks, a centre thumb and, while active, an indicator
    dot at the position. */
class LiveTuner final : public velmo::mvc::TreeComponent<juce::Component>
{
public:
    explicit LiveTuner (const Factory::BuilderCallbackArgs& args);
    ~LiveTuner() override;

    void setTuning (float newPosition, bool isInTune);
    void setActive (bool shouldBeActive);
    /** The highlight recolours the thumb and the indicator. */
    void setHighlighted (bool shouldBeHighlighted);

    float getPosition() const noexcept { return position; }
    bool isActive() const noexcept { return active; }

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void styleApplied (bool usesDefaultPainter) override;
    std::shared_ptr<StylePainter> createDefaultStylePainter() override;

    static void paintLiveTuner (juce::Graphics& g, LiveTuner& tuner);

private:
    float position = 0.5f;
    bool inTune = true;
    bool active = false;
    bool highlighted = false;

    JUCE_LEAK_DETECTOR (LiveTuner)
};
} // namespace velmo::layout
