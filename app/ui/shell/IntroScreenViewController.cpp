/*
 * Plays the logo's fade as a chain of callbacks. Loading the view makes the logo transparent and
 * subscribes to the window notification, which starts a delayed animation whose end is posted for
 * others to act on. Unloading drops the subscription, so a later window event starts nothing.
 */
#include "app/ui/shell/IntroScreenViewController.h"

namespace velmo::malvor::common
{
IntroScreenViewController::~IntroScreenViewController() = default;

void IntroScreenViewController::viewDidLoad()
{
    addNotificationObserver (velmo::mvc::NotificationObserver (this)
                                 .forNotification (velmo::mvc::Manager::didAddApplicationWindowToDesktop)
                                 .setCallback ([this] (const velmo::mvc::NotificationManager&, const juce::var&) { startIntroAnimation(); }));

    if (auto logo = getComponent ("velmoLogo"))
        logo->setAlpha (0.0f);
}

void IntroScreenViewController::viewDidUnload()
{
    removeAllNotificationObservers();
}

void IntroScreenViewController::startIntroAnimation()
{
    safeCallAfterDelay (startDelayMs, [this] {
        auto fade = unitAnimation ("logoAnimation", fadeDurationMs, velmo::layout::Animation::easeInOutCubic);

        // The layer dies with the view, and the callbacks with the layer; the alive token
        // covers a controller that goes while the animation's last step runs.
        const std::weak_ptr<bool> alive (aliveToken);
        fade.onValue = [this, alive] (float value) {
            if (alive.lock() != nullptr && isViewLoaded())
                if (auto logo = getComponent ("velmoLogo"))
                    logo->setAlpha (value);
        };
        // The end is reported by a queued call, after the animation's own callback has returned,
        // so a listener that takes the intro down does not destroy the layer in the middle of its
        // work.
        fade.onFinished = [this, alive] {
            if (alive.lock() != nullptr)
                safeCallAsync ([this] { introAnimationCompleted(); });
        };
        animateView (fade);
    });
}

void IntroScreenViewController::introAnimationCompleted()
{
    postNotification ("didCompleteIntroScreenAnimation");
}
} // namespace velmo::malvor::common
