/*
 * Runs the application's root view: it can block middle clicks, waits for the intro to end before
 * it takes toasts, and can lay a spinner over the view. viewDidLoad observes the end of the intro,
 * introScreenAnimationCompleted then starts a waiting animation, and
 * introScreenWaiterAnimationCompleted opens the toast child and announces completion. The spinner
 * methods share the overlay child as their state, so the id and the pulse have an effect only
 * after showSpinnerView has succeeded.
 */
#include "app/ui/shell/ApplicationViewController.h"

#include "app/ui/shell/ConnectionStateViewController.h"
#include "app/ui/shell/ShellChildren.h"
#include "app/ui/shell/ToastViewController.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/Animation.h"
#include "velmo_mvc_controllers/controllers/ViewControllerFactory.h"
#include "velmo_mvc/mvc/configuration/Configuration.h"
#include "velmo_mvc/mvc/notifications/ToastMessageBuilder.h"

namespace velmo::malvor::common
{
// Claims the pointer only while the middle button is down, so those clicks end here and other
// mouse input passes through to the components beneath.
bool ApplicationViewController::MouseMiddleButtonBlocker::hitTest (int, int)
{
    return juce::ModifierKeys::currentModifiers.isMiddleButtonDown();
}

// Answers a reference to the one stored function, so assigning to it replaces what quitting does.
// It may be left empty, as the toast's action tests it before calling.
std::function<void()>& ApplicationViewController::quitFunction()
{
    // Through the application object, so that its shutdown runs once the loop has ended.
    static std::function<void()> quit = [] {
        if (auto* application = juce::JUCEApplicationBase::getInstance())
            application->quit();
        else
            juce::MessageManager::getInstance()->stopDispatchLoop();
    };
    return quit;
}

ApplicationViewController::~ApplicationViewController()
{
    mouseMiddleButtonBlocker.reset();
}

std::shared_ptr<juce::Component> ApplicationViewController::getApplicationView() const
{
    return isViewLoaded() ? getView()->getRootNode() : nullptr;
}

void ApplicationViewController::observe (const char* name, std::function<void (const juce::var&)> handler)
{
    // The observer is registered for this controller, so removeAllNotificationObservers in
    // viewDidUnload drops it with the rest.
    addNotificationObserver (velmo::mvc::NotificationObserver (this).forNotification (name).setCallback (
        [handler = std::move (handler)] (const velmo::mvc::NotificationManager&, const juce::var& payload) { handler (payload); }));
}

void ApplicationViewController::viewDidLoad()
{
    const auto* configuration = velmo::mvc::Configuration::getInstance();
    // Without a configuration, middle clicks stay allowed and no blocker is made.
    if (configuration != nullptr && ! configuration->isMiddleButtonClickAllowed())
    {
        if (auto root = getApplicationView())
        {
            mouseMiddleButtonBlocker = std::make_unique<MouseMiddleButtonBlocker>();
            // Keeps the blocker above siblings added later, which would otherwise cover it and
            // receive the middle clicks.
            mouseMiddleButtonBlocker->setAlwaysOnTop (true);
            // The root does not own the blocker; the unique_ptr does, and viewDidUnload resets it.
            root->addAndMakeVisible (*mouseMiddleButtonBlocker);
            mouseMiddleButtonBlocker->setBounds (root->getLocalBounds());
        }
    }

    if (manager.isReloadingUserInterface())
    {
        // A reload does not wait for the intro: the last step runs at once, so toasts are observed
        // and completion is still announced.
        introScreenWaiterAnimationCompleted();
        return;
    }

    observe ("didCompleteIntroScreenAnimation", [this] (const juce::var&) { introScreenAnimationCompleted(); });
    observe ("showContextMenuOverlayNotification", [this] (const juce::var& shown) {
        if (auto overlay = getComponent ("contextMenuOverlay"))
            overlay->setVisible ((bool) shown);
    });
    observe ("didHideAllPopupMenusNotification", [this] (const juce::var&) {
        if (auto overlay = getComponent ("contextMenuOverlay"))
            overlay->setVisible (false);
    });
    observe ("applicationQuitRequestedNotification", [this] (const juce::var&) { showCannotQuitApplicationToastMessage(); });
}

void ApplicationViewController::viewDidUnload()
{
    removeAllNotificationObservers();
    mouseMiddleButtonBlocker.reset();
}

void ApplicationViewController::viewWillAppear()
{
    getOrCreateChild<ConnectionStateViewController> (shell::plainChildOptions());
}

void ApplicationViewController::viewDidDisappear()
{
    removeChildren();
}

void ApplicationViewController::viewDidLayout()
{
    // The blocker's bounds are set by hand, so they must follow each layout; after a resize it
    // would otherwise leave part of the view uncovered.
    if (mouseMiddleButtonBlocker != nullptr)
        if (auto root = getApplicationView())
            mouseMiddleButtonBlocker->setBounds (root->getLocalBounds());
}

void ApplicationViewController::introScreenAnimationCompleted()
{
    // Removed first, so that a repeated notification cannot start a second waiting animation.
    removeNotificationObserver (velmo::mvc::NotificationObserver (this).forNotification ("didCompleteIntroScreenAnimation"));

    auto waiter = unitAnimation ("introScreenWaiter", 1000.0, velmo::layout::Animation::easeInSine);
    // The next step adds a child and notifies others, so it is posted to run after the animation's
    // own callback has returned.
    waiter.onFinished = [this] { safeCallAsync ([this] { introScreenWaiterAnimationCompleted(); }); };
    animateView (waiter);
}

void ApplicationViewController::introScreenWaiterAnimationCompleted()
{
    // Toasts are observed only from here on, so one posted during the intro is not shown. A
    // payload that is not a ToastMessageData is ignored.
    observe ("showToastMessageNotification", [this] (const juce::var& payload) {
        if (auto* data = dynamic_cast<ToastMessageData*> (payload.getObject()))
            showToastMessage (*data);
    });

    getOrCreateChild<ToastViewController> (shell::plainChildOptions());

    // Announced last, when the toast observer and child are in place, so a listener may post a
    // toast straight away.
    velmo::mvc::Notification completed;
    completed.setName ("didCompleteIntroScreenWaiterAnimation");
    sendNotification (completed);
}

void ApplicationViewController::showToastMessage (const ToastMessageData& data)
{
    // The container takes this toast's bounds before the toast is shown, so it does not appear
    // where an earlier one was.
    if (auto currentView = getView())
        currentView->setNodeBounds ("toastContainerView", data.bounds);

    // A copy leaves the record unchanged for other observers that may share it.
    auto toast = data.toast;
    showToast (toast);
}

void ApplicationViewController::showCannotQuitApplicationToastMessage()
{
    velmo::mvc::ToastMessageBuilder toast;
    toast.warning()
        .withTitle ("ApplicationQuit")
        .withMessage ("Pentar Malvor Control is performing a critical operation. Please wait until it is complete.")
        .withAction ({ "Quit Anyway.", "settingsCloseOff.svg", [] {
                          // The action captures nothing and fetches the quit function when
                          // pressed, so it uses the one set at that time and does not depend on
                          // this controller's lifetime.
                          if (auto& quit = quitFunction())
                              quit();
                      } });
    // The Ptr holds the counted record during the call and releases it afterwards.
    const ToastMessageData::Ptr data (new ToastMessageData (toast));
    showToastMessage (*data);
}

//==============================================================================
namespace
{
const juce::Identifier spinnerIdProperty ("spinnerId");
// startPulse and stopPulse must use the same name, since the running animation is found by it.
const juce::Identifier pulseName ("spinningAnimation");

/** 0 to 1 and back in 400 ms each way, without end. */
struct PulseBuilder final : velmo::layout::VariantAnimationBuilder<float>
{
    std::shared_ptr<velmo::layout::VariantAnimation<float>> build() const override
    {
        auto animation = VariantAnimationBuilder::build();
        if (animation != nullptr)
        {
            // Repeat and reverse together make an endless cycle; at the 400 ms set by startPulse,
            // one cycle takes 800 ms.
            animation->setRepeat (true);
            animation->setReverse (true);
        }
        return animation;
    }
};
} // namespace

bool ApplicationViewController::hasSpinnerView() const
{
    return getOverlayChild() != nullptr;
}

void ApplicationViewController::showSpinnerView()
{
    // An earlier spinner goes first, so there is at most one and the new one starts without an id.
    removeSpinnerView();
    auto* factory = velmo::mvc::ViewControllerFactory::getInstance();
    auto spinner = factory != nullptr ? factory->create (manager, this, juce::Identifier ("viewController"), spinnerView,
                                                         "globalSpinner")
                                      : nullptr;
    if (spinner == nullptr || ! addAndShowChild (spinner, {}))
    {
        VELMO_LOG_ERROR ("Global spinner: its view could not be made");
        return;
    }
    // Set only once the child has been added, so after a failure hasSpinnerView answers false.
    setOverlayChild (spinner);
    if (auto root = spinner->isViewLoaded() ? spinner->getView()->getRootNode() : nullptr)
        root->setBounds (getApplicationView() != nullptr ? getApplicationView()->getLocalBounds() : root->getBounds());
}

void ApplicationViewController::removeSpinnerView()
{
    if (auto spinner = getOverlayChild())
    {
        // The overlay is cleared before the child is removed, so code called during the removal no
        // longer finds it; the local pointer keeps the spinner alive until then.
        setOverlayChild (nullptr);
        removeChild (spinner);
    }
}

void ApplicationViewController::setSpinnerId (const juce::String& id)
{
    if (auto spinner = getOverlayChild(); spinner != nullptr && spinner->isViewLoaded())
        if (auto root = spinner->getView()->getRootNode())
            root->getProperties().set (spinnerIdProperty, id);
}

juce::String ApplicationViewController::getSpinnerId() const
{
    if (auto spinner = getOverlayChild(); spinner != nullptr && spinner->isViewLoaded())
        if (auto root = spinner->getView()->getRootNode())
            return root->getProperties()[spinnerIdProperty].toString();
    return {};
}

void ApplicationViewController::startPulse()
{
    auto spinner = getOverlayChild();
    if (spinner == nullptr)
        return;

    PulseBuilder pulse;
    pulse.name = pulseName;
    pulse.start = 0.0f;
    pulse.end = 1.0f;
    pulse.durationMs = 400.0;
    pulse.easeType = velmo::layout::Animation::easeInOutSine;
    pulse.hasEaseType = true;
    // A strong pointer in the callback would let the animation keep the spinner alive after its
    // removal.
    const std::weak_ptr<velmo::mvc::ViewController> weakSpinner (spinner);
    pulse.onValue = [weakSpinner] (float value) {
        if (auto shown = weakSpinner.lock())
            if (auto logo = shown->getComponent ("logo"))
                logo->setAlpha (1.0f - value);
    };
    spinner->animateView (pulse);
}

void ApplicationViewController::stopPulse()
{
    if (auto spinner = getOverlayChild())
        spinner->stopViewAnimation (pulseName);
}
} // namespace velmo::malvor::common
