#pragma once

#include "velmo_layout/Animation.h"
#include "velmo_layout/AnimationManager.h"
#include "velmo_vlang/core/IdentifierHash.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <unordered_map>

namespace velmo::layout
{
/** The per-component front of the shared AnimationManager: at most one animation per
    name, so that committing an animation stops the one that ran under its name. */
class AnimationLayer
{
public:
    explicit AnimationLayer (AnimationManager& manager);

    /** Stops every animation of the layer. The manager drops them at its next tick
        without calling back into the destroyed layer, even when other code still holds
        some of them. */
    ~AnimationLayer();

    /** Stops the animation stored under the same id, stores this one and hands it to
        the manager, which starts it. Its entry goes at the tick that drops it. */
    void commitAnimation (std::shared_ptr<Animation> animation);

    /** Stops the animation under the id; the entry stays until the manager drops it. */
    void stopAnimation (const juce::Identifier& id);

    /** Finishes the animation under the id (its onFinished runs). */
    void finishAnimation (const juce::Identifier& id);

    /** Whether an entry exists under the id, whatever the animation's state. */
    bool hasAnimation (const juce::Identifier& id) const;

    void stopAllAnimations();

    /** The manager the layer hands its animations to (its clock times them). */
    AnimationManager& getManager() const noexcept { return manager; }

private:
    /** The map and its lock, shared with the end callbacks through weak references so
        that a callback that comes after the layer's end finds nothing. */
    struct Animations
    {
        juce::CriticalSection lock;
        std::unordered_map<juce::Identifier, std::shared_ptr<Animation>, velmo::vlang::IdentifierHash> byId;
    };

    static void endCallback (const std::weak_ptr<Animations>& animations, const Animation* committed, const juce::Identifier& id);

    AnimationManager& manager;
    std::shared_ptr<Animations> animations;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AnimationLayer)
};

/** A short damped nudge (range 0 to 0.03, 500 ms) that draws the eye to a widget. The
    value is a relative displacement; callers restore the widget in onFinished. */
class WidgetAttentionAnimation : public VariantAnimation<float>
{
public:
    WidgetAttentionAnimation (const juce::Identifier& id, std::function<void (float)> onValue, std::function<void()> onFinished);
};
} // namespace velmo::layout
