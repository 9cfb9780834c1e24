#pragma once

#include "app/state/IGlobalSpinnerStateController.h"
#include "app/state/MalvorStateController.h"

#include <juce_events/juce_events.h>

namespace velmo::malvor::common
{
/** Shows the global spinner in a host, optionally blocking the keyboard shortcuts while it is
    up, and hides it on request or after the options' delay. Hiding or replacing the spinner
    cancels its delay, so an earlier spinner's delay never hides a later one. */
class GlobalSpinnerStateController : public MalvorStateController, public IGlobalSpinnerStateController
{
public:
    GlobalSpinnerStateController();
    ~GlobalSpinnerStateController() override;

    bool isSpinnerShown() const override;
    void showSpinner (const GlobalSpinnerOptions& options, const std::shared_ptr<IGlobalSpinnerHost>& host) override;
    void hideSpinner() override;
    void hideSpinnerWithId (const juce::String& spinnerId) override;

    bool isAutoHideArmed() const { return autoHide.isTimerRunning(); }

private:
    struct AutoHide : juce::Timer
    {
        explicit AutoHide (GlobalSpinnerStateController& o) : owner (o) {}
        void timerCallback() override
        {
            stopTimer();
            owner.hideSpinner();
        }
        GlobalSpinnerStateController& owner;
    };

    void setupSpinnerDuration (int delayMs);
    void startAnimation();

    std::weak_ptr<IGlobalSpinnerHost> host;
    bool pulsing = false;
    AutoHide autoHide { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GlobalSpinnerStateController)
};
} // namespace velmo::malvor::common
