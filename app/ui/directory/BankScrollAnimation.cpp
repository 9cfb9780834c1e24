/*
 * Scrolls a list by animating one progress value from 0 to 1 and mapping it onto the straight line
 * between the start and target positions. Starting goes through a stop first, so one scroll at
 * most is held. The steps hold the token only weakly, so releasing it silences them even if the
 * animation still reports a value.
 */
#include "app/ui/directory/BankScrollAnimation.h"

#include "velmo_layout/Animation.h"
#include "velmo_layout/AnimationManager.h"
#include "velmo_layout/List.h"

namespace velmo::malvor::common
{
namespace
{
    // A cubic ease in and out, slow at both ends.
    constexpr auto scrollEase = (velmo::layout::Animation::EaseType) 22;
} // namespace

BankScrollAnimation::~BankScrollAnimation() { stop(); }

void BankScrollAnimation::start (velmo::layout::AnimationManager& manager, velmo::layout::NavigationList& list, juce::Point<int> target,
                                 std::function<velmo::layout::NavigationList*()> listNow)
{
    stop();
    const auto from = list.getViewPosition();
    live = std::make_shared<bool> (true);
    velmo::layout::VariantAnimationBuilder<float> scroll;
    scroll.name = "animateScrolling";
    scroll.start = 0.0f;
    scroll.end = 1.0f;
    scroll.durationMs = durationMs;
    scroll.easeType = scrollEase;
    scroll.hasEaseType = true;
    // Progress 0.25 from y 100 to y 300 gives 100 - (100 - 300) * 0.25 = 150; the cast drops
    // fractions.
    scroll.onValue = [alive = std::weak_ptr<bool> (live), from, target, listNow = std::move (listNow)] (float p) {
        auto* shown = alive.lock() != nullptr && listNow ? listNow() : nullptr;
        if (shown != nullptr)
            shown->setViewPosition ({ (int) ((float) from.x - (float) (from.x - target.x) * p),
                                      (int) ((float) from.y - (float) (from.y - target.y) * p) });
    };
    animation = scroll.build();
    if (animation != nullptr)
        manager.addAnimation (animation);
}

void BankScrollAnimation::stop()
{
    live.reset(); // first: the start that a stopped animation reports then moves nothing
    if (animation != nullptr && ! animation->isFinished())
        animation->stop();
    animation.reset();
}

void BankScrollAnimation::finish()
{
    // The token must still be held here, or the end position would be dropped; it is released only
    // afterwards.
    if (animation != nullptr && ! animation->isFinished())
        animation->finish();
    stop();
}
} // namespace velmo::malvor::common
