#pragma once

#include "app/ui/shell/BaseMalvorViewController.h"
#include "velmo_mvc/mvc/notifications/ToastMessage.h"

#include <atomic>
#include <functional>
#include <memory>

namespace velmo::malvor::common
{
/** Shows the queued toasts one at a time at the bottom of the window: a strip of message,
    action buttons and dismiss button, styled by level (dark for normal toasts, amber for
    warnings and critical ones), sized to its texts and centred, with stacked cards above it
    while more wait. A toast fades in over 200 ms, stays 3000 ms (6000 ms with an action or
    as a warning; a critical one until it is ended), fades out over 100 ms, and the next one
    follows 50 ms later. Its timers run on the shell's clock. Message thread. */
class ToastViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>,
                                  public juce::MouseListener
{
public:
    /** Ends the display time: a one-shot timer on the shell's clock that stops itself and
        then runs a copy of its callback. Deleting it stops it. */
    class FadeOutTimer
    {
    public:
        explicit FadeOutTimer (velmo::layout::LayoutClock& clock);
        void startTimer (int intervalMs);
        void stopTimer();
        bool isTimerRunning() const;
        void timerCallback();

        std::function<void()> callback;

    private:
        std::unique_ptr<velmo::layout::TickDriver> driver;
    };

    static constexpr const char* defaultChildType = "toastViewController";
    static constexpr const char* defaultChildDefinition = "toastViewController.xml";

    static constexpr int normalDurationMs = 3000;
    static constexpr int actionDurationMs = 6000;
    static constexpr int criticalDurationMs = 2147483647;
    static constexpr double fadeInMs = 200.0;
    static constexpr double fadeOutMs = 100.0;
    static constexpr int nextToastDelayMs = 50;

    using BaseMalvorViewController::BaseMalvorViewController;
    ~ToastViewController() override;

    void registerActions() override;
    void viewDidLoad() override;
    void viewDidUnload() override;
    void viewDidLayout() override;

    void showNextToastMessage();
    void takeNextToastMessage();
    void applyToastStyles();
    void layoutToastView();
    void fadeInToastView();
    void fadeInAnimationCompleted();
    void fadeOutToastView();
    void fadeOutAnimationCompleted();
    void updateStackElements();
    void handleClearToastMessages (const juce::String& identifier);
    void setToastVisible (bool visible);
    void setToastAlpha (float alpha);

    bool isToastVisible() const noexcept { return toastVisible.load(); }
    int getDisplayDurationMs() const noexcept { return displayDurationMs; }
    const velmo::mvc::ToastMessage* getCurrentToast() const noexcept { return currentToast.get(); }
    FadeOutTimer* getFadeOutTimer() const noexcept { return fadeOutTimer.get(); }

private:
    /** Ends the toast on screen: at once when it is fully shown, at the end of its fade-in
        when it is still fading in. */
    void endToast();

    std::atomic<bool> toastVisible { false };
    int displayDurationMs = normalDurationMs;
    std::unique_ptr<velmo::mvc::ToastMessage> currentToast;
    std::unique_ptr<FadeOutTimer> fadeOutTimer;
    bool fadingIn = false;
    bool endAfterFadeIn = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ToastViewController)
};
} // namespace velmo::malvor::common
