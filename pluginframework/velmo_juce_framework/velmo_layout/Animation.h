#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace velmo::layout
{
/** Turns elapsed time into linear progress, shapes it with an easing curve and reports
    it through callbacks. Owns no component; the AnimationManager advances it. */
class Animation
{
public:
    /** Easing curves: 0-9 in, 10-19 out, 20-29 in-out, each group Back, Circ, Cubic,
        Expo, Square, Quart, Quint, Sine, Elastic, Bounce; 30 linear (no curve). */
    enum EaseType : std::uint16_t
    {
        easeInBack = 0,
        easeInCirc,
        easeInCubic,
        easeInExpo,
        easeInSquare,
        easeInQuart,
        easeInQuint,
        easeInSine,
        easeInElastic,
        easeInBounce,
        easeOutBack,
        easeOutCirc,
        easeOutCubic,
        easeOutExpo,
        easeOutSquare,
        easeOutQuart,
        easeOutQuint,
        easeOutSine,
        easeOutElastic,
        easeOutBounce,
        easeInOutBack,
        easeInOutCirc,
        easeInOutCubic,
        easeInOutExpo,
        easeInOutSquare,
        easeInOutQuart,
        easeInOutQuint,
        easeInOutSine,
        easeInOutElastic,
        easeInOutBounce,
        linear
    };

    enum class State : std::int16_t
    {
        reset = 0,
        running = 1,
        paused = 2,
        finished = 3,
        stopped = 4
    };

    using EasingFunction = std::function<double (double)>;

    /** The curve is the easing table's entry for the type; none for `linear` or an
        unknown number. A duration below 1 ms counts as 1 ms. */
    Animation (const juce::Identifier& id, double durationMs, EaseType easeType, std::function<void()> onFinished);
    Animation (const juce::Identifier& id, double durationMs, EasingFunction easing, std::function<void()> onFinished);
    virtual ~Animation() = default;

    /** One step of deltaMs; true when the animation has come to its end. */
    virtual bool advance (double deltaMs);

    void start();
    void reset();
    void pause();
    void resume();
    void finish();
    void stop();

    bool isRunning() const noexcept { return state.load() == State::running; }
    bool isPaused() const noexcept { return state.load() == State::paused; }
    bool isFinished() const noexcept { return state.load() == State::finished; }
    State getState() const noexcept { return state.load(); }

    void setRepeat (bool shouldRepeat) noexcept { repeat.store (shouldRepeat); }
    void setReverse (bool shouldReverse) noexcept { reverse.store (shouldReverse); }

    const juce::Identifier& getId() const noexcept { return id; }
    double getProgress() const noexcept { return progress; }
    double getEasedProgress() const;

    /** Called on every step with the linear progress made in that step. */
    std::function<void (double)> onProgress;
    /** Called when the animation finishes (not when it stops). */
    std::function<void()> onFinished;

protected:
    virtual void willReset() {}
    virtual void didReset() {}
    virtual void willStart() {}
    virtual void didStart() {}
    virtual void willPause() {}
    virtual void didPause() {}
    virtual void willResume() {}
    virtual void didResume() {}
    virtual void willFinish() {}
    virtual void didFinish() {}
    virtual void willStop() {}
    virtual void didStop() {}

private:
    juce::Identifier id;
    double durationMs;
    double elapsedMs = 0.0;
    double progress = 0.0;
    EasingFunction easing;
    std::atomic<State> state { State::reset };
    std::atomic<bool> repeat { false };
    std::atomic<bool> reverse { false };
    std::atomic<bool> backwards { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Animation)
};

/** An animation of a value between the two ends of a range. */
template <typename ValueType>
class VariantAnimation : public Animation
{
public:
    VariantAnimation (const juce::Identifier& animationId,
                      juce::Range<ValueType> valueRange,
                      double durationMs,
                      EaseType easeType,
                      std::function<void (ValueType)> valueCallback,
                      std::function<void()> finishedCallback)
        : Animation (animationId, durationMs, easeType, std::move (finishedCallback)),
          onValue (std::move (valueCallback)),
          range (valueRange)
    {
        installValueStep();
    }

    VariantAnimation (const juce::Identifier& animationId,
                      juce::Range<ValueType> valueRange,
                      double durationMs,
                      EasingFunction easing,
                      std::function<void (ValueType)> valueCallback,
                      std::function<void()> finishedCallback)
        : Animation (animationId, durationMs, std::move (easing), std::move (finishedCallback)),
          onValue (std::move (valueCallback)),
          range (valueRange)
    {
        installValueStep();
    }

    std::function<void (ValueType)> onValue;

protected:
    void didReset() override { deliver (range.getStart()); }
    void willStart() override { deliver (range.getStart()); }
    void didPause() override
    {
        if (onValue)
            onValue (currentValue());
    }
    void didFinish() override { deliver (range.getEnd()); }
    void didStop() override { deliver (range.getStart()); }

    std::function<ValueType (ValueType)> transform;

private:
    /** The value at the current eased progress, clamped to the range, through transform. */
    ValueType currentValue() const
    {
        const auto start = (double) range.getStart(), end = (double) range.getEnd();
        auto v = (ValueType) (start + (end - start) * getEasedProgress());
        v = v < range.getStart() ? range.getStart() : std::min (v, range.getEnd());
        return transform ? transform (v) : v;
    }

    void installValueStep()
    {
        if (onValue)
            onProgress = [this] (double) { onValue (currentValue()); };
    }

    void deliver (ValueType v) const
    {
        if (onValue)
            onValue (v);
    }

    juce::Range<ValueType> range;
};

/** Fields filled by the caller; build() gives an animation, or none when the fields do
    not describe one. */
template <typename ValueType>
class VariantAnimationBuilder
{
public:
    virtual ~VariantAnimationBuilder() = default;

    /** None unless the name is set, start differs from end, durationMs is not negative
        and an ease type or a custom easing is given. A custom easing wins. */
    virtual std::shared_ptr<VariantAnimation<ValueType>> build() const
    {
        if (name.isNull() || name.toString().isEmpty() || start == end || ! (durationMs >= 0.0)
            || (! hasEaseType && ! customEasing))
            return {};

        const juce::Range<ValueType> range (start, end);
        if (customEasing)
            return std::make_shared<VariantAnimation<ValueType>> (name, range, durationMs, customEasing, onValue, onFinished);
        return std::make_shared<VariantAnimation<ValueType>> (name, range, durationMs, easeType, onValue, onFinished);
    }

    juce::Identifier name;
    ValueType start {};
    ValueType end {};
    double durationMs = 0.0;
    Animation::EaseType easeType = Animation::linear;
    bool hasEaseType = false;
    Animation::EasingFunction customEasing;
    std::function<void (ValueType)> onValue;
    std::function<void()> onFinished;
};

/** An animation made of child animations. */
class AnimationGroup : public Animation
{
public:
    using Animation::Animation;

    /** False, with an ERROR line, when the animation is empty or already a child. */
    bool addAnimation (std::shared_ptr<Animation> animation);

protected:
    /** Calls fn with every child in order. The children's callbacks may add children:
        the walk reads the size again at every step and holds each child while it runs. */
    template <typename Fn>
    void forEachChild (Fn&& fn)
    {
        for (size_t i = 0; i < children.size(); ++i)
            if (const auto child = children[i])
                fn (*child);
    }

    std::vector<std::shared_ptr<Animation>> children;
};

/** Runs its children side by side and ends when all of them have ended. Its
    transitions (start, reset, pause, resume, finish, stop) are passed to the children. */
class ParallelAnimationGroup : public AnimationGroup
{
public:
    explicit ParallelAnimationGroup (const juce::Identifier& id);

    bool advance (double deltaMs) override;

protected:
    void didReset() override;
    void didStart() override;
    void didPause() override;
    void didResume() override;
    void didFinish() override;
    void didStop() override;
};
} // namespace velmo::layout
