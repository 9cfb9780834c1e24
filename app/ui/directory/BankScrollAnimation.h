#pragma once
// The animated scroll of a list of banks to one bank, as the bank buttons of the preset windows
// run it.

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace velmo::layout
{
class Animation;
class AnimationManager;
class NavigationList;
}

namespace velmo::malvor::common
{
/** "animateScrolling": the list moves from where it is to a position over 600 ms, eased in
    and out, on the animation manager's clock. A new scroll replaces the running one from where
    that one had got to (or from its end, after finish), and a stopped scroll stays where it is
    (it does not jump back to its start). Each step asks for the list again, so a window that is gone stops the steps.
    Message thread. */
class BankScrollAnimation
{
public:
    static constexpr double durationMs = 600.0;

    BankScrollAnimation() = default;
    ~BankScrollAnimation();

    /** Stops the running scroll, then scrolls the list from its view position to the target.
        listNow gives the list at each step (null once it is gone). */
    void start (velmo::layout::AnimationManager& manager, velmo::layout::NavigationList& list, juce::Point<int> target,
                std::function<velmo::layout::NavigationList*()> listNow);
    /** Stops the running scroll where it is, and releases it. */
    void stop();
    /** Moves the list to the running scroll's end at once, and releases it. */
    void finish();
    /** The running scroll; null when none was started since the last stop or finish. */
    velmo::layout::Animation* get() const noexcept { return animation.get(); }

private:
    std::shared_ptr<velmo::layout::Animation> animation;
    /** The steps' token: released before the animation stops, so the start value a stopped
        animation reports moves nothing. */
    std::shared_ptr<bool> live;

    JUCE_DECLARE_NON_COPYABLE (BankScrollAnimation)
};
} // namespace velmo::malvor::common
