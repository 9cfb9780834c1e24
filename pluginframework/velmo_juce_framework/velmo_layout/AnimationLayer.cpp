/*
 * Keeps one component's animations in a map by id and hands each to the shared manager, which
 * steps them. A commit stops whatever ran under the id, replaces the entry and registers an end
 * callback; the entry is erased when a later tick of the manager calls back. The map and its lock
 * sit in one shared block that the callbacks reach through a weak pointer. The last part sets up
 * the attention nudge and its easing.
 */
#include "velmo_layout/AnimationLayer.h"

#include "velmo_core/logmessage/Logger.h"

#include <cmath>

namespace velmo::layout
{
AnimationLayer::AnimationLayer (AnimationManager& animationManager)
    : manager (animationManager),
      animations (std::make_shared<Animations>())
{
}

AnimationLayer::~AnimationLayer()
{
    // This reference keeps the block, and so its lock, alive after the member is reset. It is
    // declared before the ScopedLock, so the lock is released before the block can be destroyed.
    auto held = animations;
    const juce::ScopedLock sl (held->lock);
    stopAllAnimations();
    animations.reset(); // disarms the end callbacks still registered with the manager
    held->byId.clear();
}

void AnimationLayer::commitAnimation (std::shared_ptr<Animation> animation)
{
    if (animation == nullptr)
    {
        VELMO_LOG_ERROR ("Invalid animation.");
        return;
    }

    const juce::ScopedLock sl (animations->lock);
    const auto id = animation->getId();
    if (const auto found = animations->byId.find (id); found != animations->byId.end())
        if (const auto previous = found->second; previous != nullptr && previous->getState() != Animation::State::stopped)
            previous->stop();

    // The new entry is in place before the manager calls start(), so code run by the start finds
    // this animation under the id.
    animations->byId[id] = animation;
    // Serves only as an identity for endCallback to compare and is never dereferenced. It is taken
    // before the move below empties the shared pointer.
    const auto* committed = animation.get();
    manager.addAnimation (std::move (animation),
                          [weak = std::weak_ptr<Animations> (animations), committed] (const juce::Identifier& endedId) {
                              endCallback (weak, committed, endedId);
                          });
}

void AnimationLayer::endCallback (const std::weak_ptr<Animations>& weak, const Animation* committed, const juce::Identifier& id)
{
    const auto layerAnimations = weak.lock();
    if (layerAnimations == nullptr)
        return; // the layer has gone

    const juce::ScopedLock sl (layerAnimations->lock);
    const auto found = layerAnimations->byId.find (id);
    if (found == layerAnimations->byId.end())
    {
        VELMO_LOG_ERROR ("ANIMATION NOT IN MAP!");
        return;
    }
    // A successor committed under the same name keeps its entry.
    if (found->second.get() == committed)
        layerAnimations->byId.erase (found);
}

void AnimationLayer::stopAnimation (const juce::Identifier& id)
{
    const juce::ScopedLock sl (animations->lock);
    if (const auto found = animations->byId.find (id); found != animations->byId.end())
        if (const auto animation = found->second; animation->getState() != Animation::State::stopped)
            animation->stop();
}

void AnimationLayer::finishAnimation (const juce::Identifier& id)
{
    const juce::ScopedLock sl (animations->lock);
    if (const auto found = animations->byId.find (id); found != animations->byId.end())
        if (const auto animation = found->second; ! animation->isFinished())
            animation->finish();
}

bool AnimationLayer::hasAnimation (const juce::Identifier& id) const
{
    const juce::ScopedLock sl (animations->lock);
    return animations->byId.find (id) != animations->byId.end();
}

void AnimationLayer::stopAllAnimations()
{
    const auto held = animations;
    const juce::ScopedLock sl (held->lock);
    // A stop hook may commit or end animations of this layer: stop a copy of the map.
    std::vector<std::shared_ptr<Animation>> toStop;
    toStop.reserve (held->byId.size());
    for (const auto& [id, animation] : held->byId)
        toStop.push_back (animation);
    // The state is read just before each stop, because stopping one animation may already have
    // stopped another in the copy.
    for (const auto& animation : toStop)
        if (animation->getState() != Animation::State::stopped)
            animation->stop();
}

namespace
{
double attentionEasing (double t)
{
    constexpr double pi = 3.14159265358979323846;
    // Six sine periods under a decaying envelope. It gives sin(pi/8), about 0.38, at t = 0, dips
    // to about -0.63 near t = 0.115 and still gives about 0.007 at t = 1, so it goes below zero
    // and does not end exactly on it.
    return std::exp (-4.0 * t) * std::sin (12.0 * pi * t + pi / 8.0);
}
} // namespace

WidgetAttentionAnimation::WidgetAttentionAnimation (const juce::Identifier& animationId,
                                                    std::function<void (float)> valueCallback,
                                                    std::function<void()> finishedCallback)
    : VariantAnimation<float> (animationId, juce::Range<float> (0.0f, 0.03f), 500.0, &attentionEasing,
                               std::move (valueCallback), std::move (finishedCallback))
{
    transform = [] (float v) { return v; };
}
} // namespace velmo::layout
