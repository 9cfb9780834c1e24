/*
 * Puts the spinner view into a host and takes it away again. showSpinner first hides what is up,
 * so that pulse, timer and shortcuts start from a known state, then arms the delay and starts the
 * pulse. The host is held weakly: if it goes away, hideSpinner still stops the timer and resumes
 * the shortcuts.
 */
#include "app/state/GlobalSpinnerStateController.h"

#include "app/state/StateServices.h"

namespace velmo::malvor::common
{
GlobalSpinnerStateController::GlobalSpinnerStateController() = default;

GlobalSpinnerStateController::~GlobalSpinnerStateController() { hideSpinner(); }

bool GlobalSpinnerStateController::isSpinnerShown() const
{
    const auto shown = host.lock();
    return shown != nullptr && shown->hasSpinnerView();
}

void GlobalSpinnerStateController::showSpinner (const GlobalSpinnerOptions& options, const std::shared_ptr<IGlobalSpinnerHost>& newHost)
{
    hideSpinner();

    if (auto* shortcuts = services::shortcuts())
    {
        if (options.blocksShortcuts)
            shortcuts->suspendShortcuts();
        else
            shortcuts->resumeShortcuts();
    }

    host = newHost;
    if (newHost == nullptr)
        return;

    // The host may hold a view that was not shown through this controller; it goes, so that just
    // one is left.
    if (newHost->hasSpinnerView())
        newHost->removeSpinnerView();
    newHost->showSpinnerView();
    setupSpinnerDuration (options.delayMs);
    newHost->setSpinnerId (options.spinnerId);
    startAnimation();
}

void GlobalSpinnerStateController::setupSpinnerDuration (int delayMs)
{
    if (delayMs <= 0)
        return;
    autoHide.startTimer (delayMs);
    if (const auto shown = host.lock())
        shown->spinnerDelayArmed (delayMs);
}

void GlobalSpinnerStateController::startAnimation()
{
    if (const auto shown = host.lock())
    {
        shown->startPulse();
        pulsing = true;
    }
}

void GlobalSpinnerStateController::hideSpinner()
{
    // A pending delay belongs to the spinner that goes now.
    autoHide.stopTimer();

    const auto shown = host.lock();
    if (shown != nullptr && pulsing)
        shown->stopPulse();
    // Cleared even when the host has gone, so a later hide does not stop a pulse that was not
    // started.
    pulsing = false;
    if (shown != nullptr && shown->hasSpinnerView())
        shown->removeSpinnerView();
    host.reset();

    if (auto* shortcuts = services::shortcuts())
        shortcuts->resumeShortcuts();
}

void GlobalSpinnerStateController::hideSpinnerWithId (const juce::String& spinnerId)
{
    const auto shown = host.lock();
    if (shown == nullptr)
        return;
    // A late request to hide an earlier spinner leaves the present one up.
    if (shown->getSpinnerId() == spinnerId)
        hideSpinner();
}
} // namespace velmo::malvor::common
