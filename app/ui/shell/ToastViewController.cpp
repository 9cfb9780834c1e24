/*
 * Takes toasts from the toast manager's queue and walks each one through a cycle: texts, styles,
 * layout, fade-in, display time, fade-out, a short pause, then the queue again. The steps are
 * chained by callbacks, the animations' onFinished and the timer's callback, not by a loop.
 * toastVisible marks a cycle as running, so a toast that arrives then changes just the stacked
 * cards. Buttons, dismissal and clear requests go through endToast, which cuts the display time
 * short or, during the fade-in, sets endAfterFadeIn.
 */
#include "app/ui/shell/ToastViewController.h"

#include "velmo_layout/DrawableButton.h"
#include "velmo_layout/Skin.h"
#include "velmo_layout/SkinManager.h"
#include "velmo_layout/TextButton.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_mvc/mvc/notifications/ToastMessageManager.h"

namespace velmo::malvor::common
{
ToastViewController::FadeOutTimer::FadeOutTimer (velmo::layout::LayoutClock& clock)
    : driver (clock.createTickDriver ([this] { timerCallback(); }))
{
}

// At least 1 ms, so a zero or negative interval still gives a tick: 0 becomes 1, 3000 stays 3000.
void ToastViewController::FadeOutTimer::startTimer (int intervalMs) { driver->startTicking (juce::jmax (1, intervalMs)); }
void ToastViewController::FadeOutTimer::stopTimer() { driver->stopTicking(); }
bool ToastViewController::FadeOutTimer::isTimerRunning() const { return driver->isTicking(); }

void ToastViewController::FadeOutTimer::timerCallback()
{
    // Stopping first makes it one-shot and lets the callback start the timer again. The copy keeps
    // the function alive if the callback replaces the member while it runs.
    stopTimer();
    if (const auto run = callback)
        run();
}

//==============================================================================
ToastViewController::~ToastViewController()
{
    fadeOutTimer.reset();
    currentToast.reset();
}

void ToastViewController::registerActions()
{
    // Runs the chosen action if there is one and ends the toast either way. While toastVisible is
    // set, a toast posted by the action just joins the queue, so currentToast stays in place under
    // the reference held here.
    const auto perform = [this] (bool first) {
        if (currentToast != nullptr)
        {
            const auto& action = first ? currentToast->getFirstActionCallback() : currentToast->getSecondActionCallback();
            if (action.has_value() && *action)
                (*action)();
        }
        endToast();
    };
    registerAction ("performAction1", [perform] (const ActionArguments&) { perform (true); });
    registerAction ("performAction2", [perform] (const ActionArguments&) { perform (false); });
    registerAction ("dismissToast", [this] (const ActionArguments&) { endToast(); });
}

void ToastViewController::viewDidLoad()
{
    // Made before the first toast is shown below: fadeInAnimationCompleted returns early without a
    // timer, and the toast would then not reach its fade-out.
    fadeOutTimer = std::make_unique<FadeOutTimer> (getShellClock());

    addNotificationObserver (velmo::mvc::NotificationObserver (this)
                                 .forNotification (velmo::mvc::ToastMessageManager::newToastMessageAvailableNotification)
                                 .setCallback ([this] (const velmo::mvc::NotificationManager&, const juce::var&) { showNextToastMessage(); }));
    addNotificationObserver (velmo::mvc::NotificationObserver (this)
                                 .forNotification (velmo::mvc::ToastMessageManager::clearToastMessagesNotification)
                                 .setCallback ([this] (const velmo::mvc::NotificationManager&, const juce::var& identifier) {
                                     handleClearToastMessages (identifier.toString());
                                 }));

    // Toasts queued before this controller existed (a unit's error during the intro) show now.
    showNextToastMessage();
}

// Puts the cycle back to its start. If toastVisible stayed true, showNextToastMessage would just
// update the cards after a reload and take no toast.
void ToastViewController::viewDidUnload()
{
    removeAllNotificationObservers();
    fadeOutTimer.reset();
    fadingIn = false;
    endAfterFadeIn = false;
    toastVisible = false;
}

void ToastViewController::viewDidLayout()
{
    layoutToastView();
}

//==============================================================================
void ToastViewController::showNextToastMessage()
{
    auto* toasts = manager.getToastMessageManager();
    if (toasts == nullptr || toasts->getNumToastMessages() == 0)
        return;

    // A toast is up, so the new one stays queued; fadeOutAnimationCompleted comes back for it.
    if (toastVisible.load())
    {
        updateStackElements();
        return;
    }

    takeNextToastMessage();
    if (currentToast == nullptr)
        return;

    // Levels other than 0 and 1 get the largest int as their time, about 24.8 days, so in practice
    // endToast ends them.
    const auto level = currentToast->getLevel();
    if (level == 1)
        displayDurationMs = actionDurationMs;
    else if (level == 0)
        displayDurationMs = currentToast->hasFirstAction() || currentToast->hasSecondAction() ? actionDurationMs : normalDurationMs;
    else
        displayDurationMs = criticalDurationMs;

    // Styles go on before the layout measures the texts, and both are done before the toast
    // becomes visible.
    applyToastStyles();
    layoutToastView();
    fadeInToastView();
}

void ToastViewController::takeNextToastMessage()
{
    auto* toasts = manager.getToastMessageManager();
    auto next = toasts != nullptr ? toasts->takeNextToastMessage() : nullptr;
    if (next == nullptr)
        return;
    currentToast = std::move (next);

    auto* tree = isViewLoaded() ? getView()->getTree() : nullptr;
    if (tree == nullptr)
        return;
    if (auto label = tree->getComponent<velmo::layout::TextLabel> ("toastMessageLabel"))
        label->setText (currentToast->getMessage(), juce::dontSendNotification);
    // A missing action clears the text left by the toast before; layoutToastView hides the button.
    if (auto one = tree->getComponent<velmo::layout::TextIconButton> ("toastMessageActionOne"))
        one->setButtonText (currentToast->hasFirstAction() ? currentToast->getFirstActionLabel() : juce::String());
    if (auto two = tree->getComponent<velmo::layout::TextIconButton> ("toastMessageActionTwo"))
        two->setButtonText (currentToast->hasSecondAction() ? currentToast->getSecondActionLabel() : juce::String());
}

void ToastViewController::applyToastStyles()
{
    auto* factory = manager.getLayoutFactory();
    auto skin = factory != nullptr ? factory->getSkinManager().getSkin() : nullptr;
    auto* tree = isViewLoaded() ? getView()->getTree() : nullptr;
    if (skin == nullptr || tree == nullptr || currentToast == nullptr)
        return;

    // Levels 1 and 2 share one set of styles; any other level gets the normal set.
    const bool warning = currentToast->getLevel() == 1 || currentToast->getLevel() == 2;
    const auto apply = [&] (const char* componentType, const char* normal, const char* warnOrCritical, const char* name) {
        auto style = skin->getStyle (componentType, warning ? warnOrCritical : normal);
        auto* node = dynamic_cast<velmo::layout::NodeComponent*> (tree->findComponent (name).get());
        if (style != nullptr && node != nullptr)
            node->setStyle (*style);
    };
    apply ("textLabel", "toastMessageLabel", "toastMessageLabelWarnOrCritical", "toastMessageLabel");
    apply ("textIconButton", "toastMessageAction", "toastMessageActionWarnOrCritical", "toastMessageActionOne");
    apply ("textIconButton", "toastMessageAction", "toastMessageActionWarnOrCritical", "toastMessageActionTwo");
    apply ("drawableButton", "toastMessageDismiss", "toastMessageDismissWarnOrCritical", "toastMessageDismiss");
}

// Centres the row by the summed widths. In a view 800 wide, a text of 200 gives a label of 240, an
// action of 60 gives 100, and with a dismiss button of 40 the sum is 380: the margin is 210, the
// second card is 356 wide at 222 and the third 332 wide at 234.
void ToastViewController::layoutToastView()
{
    auto* tree = isViewLoaded() ? getView()->getTree() : nullptr;
    if (currentToast == nullptr || tree == nullptr)
        return;

    auto label = tree->getComponent<velmo::layout::TextLabel> ("toastMessageLabel");
    auto one = tree->getComponent<velmo::layout::TextIconButton> ("toastMessageActionOne");
    auto two = tree->getComponent<velmo::layout::TextIconButton> ("toastMessageActionTwo");
    auto dismiss = tree->findComponent ("toastMessageDismiss");
    auto root = getView()->getRootNode();
    if (label == nullptr || one == nullptr || two == nullptr || dismiss == nullptr || root == nullptr)
        return;

    const float labelWidth = label->getTextWidth() + 40.0f;
    if (currentToast->getFirstActionIcon().isNotEmpty())
        one->setIcon (currentToast->getFirstActionIcon());
    if (currentToast->getSecondActionIcon().isNotEmpty())
        two->setIcon (currentToast->getSecondActionIcon());

    const bool hasOne = currentToast->hasFirstAction(), hasTwo = currentToast->hasSecondAction();
    const float oneWidth = hasOne ? one->getContentWidth() + 40.0f : 0.0f;
    const float twoWidth = hasTwo ? two->getContentWidth() + 40.0f : 0.0f;
    const int dismissWidth = dismiss->getWidth();
    const int viewWidth = root->getWidth();

    // A row wider than the view gives a negative half, which becomes 0: the row then starts at the
    // left edge.
    const int margin = juce::jmax (0, (viewWidth - ((int) (labelWidth + oneWidth + twoWidth) + dismissWidth)) / 2);
    const int inner = viewWidth - 2 * margin;

    if (auto second = tree->findComponent ("secondStackElementView"))
        second->setBounds (margin + 12, second->getY(), juce::jmax (0, inner - 24), second->getHeight());
    if (auto third = tree->findComponent ("thirdStackElementView"))
        third->setBounds (margin + 24, third->getY(), juce::jmax (0, inner - 48), third->getHeight());

    const int y = label->getY(), h = label->getHeight();
    label->setBounds (margin, y, juce::jmax (0, (int) labelWidth), h);
    int x = margin + (int) labelWidth + 2;

    // Moves x on just for a button that is present, so the parts after it close up over a missing
    // one.
    const auto place = [&] (velmo::layout::TextIconButton& button, bool present, float width) {
        button.setVisible (present);
        if (! present)
            return;
        button.setBounds (x, y, juce::jmax (0, (int) width), h);
        x += (int) width + 2;
    };
    place (*one, hasOne, oneWidth);
    place (*two, hasTwo, twoWidth);
    dismiss->setBounds (x, y, juce::jmax (0, dismissWidth), h);

    updateStackElements();
}

void ToastViewController::fadeInToastView()
{
    if (! isViewLoaded())
        return;

    setToastVisible (true);
    // Both flags are set before the animation starts: endToast defers while fadingIn is true, and
    // a request left from an earlier toast must not end this one.
    fadingIn = true;
    endAfterFadeIn = false;

    auto fade = unitAnimation ("toastFadeIn", fadeInMs, velmo::layout::Animation::easeInSine);
    fade.onValue = [this] (float value) { setToastAlpha (value); };
    fade.onFinished = [this] { fadeInAnimationCompleted(); };
    animateView (fade);
}

void ToastViewController::fadeInAnimationCompleted()
{
    fadingIn = false;
    if (fadeOutTimer == nullptr)
        return;

    // Set before the check below, since from here on endToast runs this callback to start the
    // fade-out.
    fadeOutTimer->callback = [this] { fadeOutToastView(); };

    // Ended while it was still fading in: it goes now rather than staying up.
    if (endAfterFadeIn)
    {
        endAfterFadeIn = false;
        fadeOutToastView();
        return;
    }
    fadeOutTimer->startTimer (displayDurationMs);
}

void ToastViewController::fadeOutToastView()
{
    if (! isViewLoaded())
        return;

    auto fade = unitAnimation ("toastFadeOut", fadeOutMs, velmo::layout::Animation::easeInSine);
    // The value is turned round: 0.25 gives an alpha of 0.75.
    fade.onValue = [this] (float value) { setToastAlpha (1.0f - value); };
    fade.onFinished = [this] { fadeOutAnimationCompleted(); };
    animateView (fade);
}

void ToastViewController::fadeOutAnimationCompleted()
{
    // toastVisible must be false before the delayed call, or no toast would be taken. If a
    // notification shows a toast within the delay, the delayed call finds it visible and leaves
    // it.
    setToastVisible (false);
    safeCallAfterDelay (nextToastDelayMs, [this] { showNextToastMessage(); });
}

void ToastViewController::endToast()
{
    if (fadingIn)
    {
        endAfterFadeIn = true;
        return;
    }
    if (fadeOutTimer == nullptr)
        return;
    // Stopped first, so the display time cannot run out during the fade-out and start a second
    // one.
    fadeOutTimer->stopTimer();
    if (const auto run = fadeOutTimer->callback)
        run();
}

// Counts just the toasts still queued, not the one on screen: one waiting shows the second card,
// two or more show both.
void ToastViewController::updateStackElements()
{
    auto* toasts = manager.getToastMessageManager();
    const auto waiting = toasts != nullptr ? toasts->getNumToastMessages() : 0;
    if (! isViewLoaded())
        return;
    if (auto second = getComponent ("secondStackElementView"))
        second->setVisible (waiting >= 1);
    if (auto third = getComponent ("thirdStackElementView"))
        third->setVisible (waiting >= 2);
}

void ToastViewController::handleClearToastMessages (const juce::String& identifier)
{
    if (! toastVisible.load())
        return;
    // An empty identifier ends whichever toast is up; otherwise it must match the one on screen,
    // so clearing "a" leaves a toast "b" alone. The queue is not touched here.
    if (identifier.isNotEmpty() && (currentToast == nullptr || currentToast->getIdentifier() != identifier))
        return;
    endToast();
}

void ToastViewController::setToastVisible (bool visible)
{
    if (isViewLoaded())
        if (auto content = getComponent ("toastContentView"))
            content->setVisible (visible);
    toastVisible.exchange (visible);
}

void ToastViewController::setToastAlpha (float alpha)
{
    if (isViewLoaded())
        if (auto content = getComponent ("toastContentView"))
            content->setAlpha (alpha);
}
} // namespace velmo::malvor::common
