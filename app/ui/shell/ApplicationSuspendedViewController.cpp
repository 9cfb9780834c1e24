/*
 * Draws the suspension mask from the main model and decides whether closing it resumes the unit. A
 * change of progress arrives through the property observer and redraws the bar, the text and the
 * spinner, with the reason read from the model again each time. Separately, the suspend-state
 * notification sets resumeConnectionOnUnload, and viewDidUnload acts on that flag.
 */
#include "app/ui/shell/ApplicationSuspendedViewController.h"

#include "app/state/MainStateController.h"
#include "app/ui/layout/ProgressBar.h"
#include "app/usb/UsbController.h"
#include "app/usb/senders/SuspendConnectionMessageSender.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/TextLabel.h"

namespace velmo::malvor::common
{
namespace
{
velmo::mvc::ModelNode* mainModel()
{
    auto* mainState = getMainStateController();
    return mainState != nullptr ? mainState->getMainModel() : nullptr;
}

/** A main-model int, or the fallback when there is no main model or no such property. */
int mainInt (const char* name, int fallback)
{
    auto* model = mainModel();
    // Void stands for a missing value; a stored 0 is not void, so it is returned as 0 and not
    // replaced by the fallback.
    const auto value = model != nullptr ? model->get (name) : juce::var();
    return value.isVoid() ? fallback : (int) value;
}
} // namespace

ApplicationSuspendedViewController::~ApplicationSuspendedViewController() = default;

void ApplicationSuspendedViewController::connectToModel()
{
    auto* model = mainModel();
    if (model == nullptr)
        return;

    registerPropertyObserver (ModelObservation::ofProperties (*model, { "backupInstallationProgress" }, [this] { updateBackupProgress(); }));
}

void ApplicationSuspendedViewController::viewDidLoad()
{
    addNotificationObserver (velmo::mvc::NotificationObserver (this)
                                 .forNotification ("didChangeSuspendStateNotification")
                                 .setCallback ([this] (const velmo::mvc::NotificationManager&, const juce::var& suspended) {
                                     // Only reason 0, the backup, may change the flag: a payload
                                     // of false (no longer suspended) sets it and true clears it.
                                     // A missing reason also reads as 0 here.
                                     if (mainInt ("applicationSuspendReason", 0) == 0)
                                         resumeConnectionOnUnload = ! (bool) suspended;
                                 }));
    // Draws the current reason at once, without waiting for the first change of progress.
    updateSuspendReasonView();
}

void ApplicationSuspendedViewController::viewDidUnload()
{
    removeAllNotificationObservers();

    if (! resumeConnectionOnUnload)
        return;

    if (auto* mainState = getMainStateController())
        updateSuspendState (mainState->getUsbController(), false);
}

void ApplicationSuspendedViewController::updateSuspendReasonView()
{
    const int reason = mainInt ("applicationSuspendReason", 0);
    juce::String text;
    bool showBar = false;

    switch (reason)
    {
        case 0:
            VELMO_LOG_WARN ("Updating UI - Backup in progress");
            // At 89 the bar shows with the restoring text; at 90 the bar gives way to the spinner
            // and the text speaks of data records.
            showBar = mainInt ("backupInstallationProgress", 0) < recordsUpdateProgress;
            text = showBar ? "Restoring Backup ..." : "Updating data records...";
            break;
        case 1:
            VELMO_LOG_WARN ("Updating UI - Factory Reset in progress");
            text = "Performing factory reset ...";
            break;
        case 2:
            VELMO_LOG_WARN ("Updating UI - Settings Reset in progress");
            text = "Performing settings reset ...";
            break;
        default:
            VELMO_LOG_WARN ("Updating UI - Unknown suspend reason received : " << reason);
            // Returns before any component is touched, so an unknown reason leaves the panel as it
            // was.
            return;
    }

    auto* tree = isViewLoaded() ? getView()->getTree() : nullptr;
    if (tree == nullptr)
        return;

    if (auto panel = getComponent ("suspendInProgressView"))
        panel->setVisible (true);
    if (auto label = tree->getComponent<velmo::layout::TextLabel> ("suspendDescriptionLabel"))
        label->setText (text, juce::dontSendNotification);
    if (auto bar = tree->getComponent<layout::ProgressBar> ("backupProgressBar"))
        bar->setVisible (showBar);
    // The opposite of the bar's condition, so the two are not shown together.
    if (auto spinner = getComponent ("resetSpinner"))
        spinner->setVisible (! showBar);
}

void ApplicationSuspendedViewController::updateBackupProgress()
{
    const int progress = mainInt ("backupInstallationProgress", 0);
    VELMO_LOG_INFO ("Installation progress (updating UI) : " << progress);

    if (auto* tree = isViewLoaded() ? getView()->getTree() : nullptr)
        if (auto bar = tree->getComponent<layout::ProgressBar> ("backupProgressBar"))
            bar->setProgress ((float) progress / 100.0f);

    // Progress also decides the text and the choice between bar and spinner, so the panel is
    // redrawn as well.
    updateSuspendReasonView();
}
} // namespace velmo::malvor::common
