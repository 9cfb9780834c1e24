#pragma once

#include "app/state/IGlobalSpinnerHost.h"
#include "app/state/ToastMessageData.h"
#include "app/ui/shell/BaseMalvorViewController.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace velmo::malvor::common
{
/** The root of the main window's content: the connection screen, the toast layer on top of
    it and the overlay shown while a context menu is open ("applicationView.xml"). It hands
    the end of the intro on to the connection screen after a further second, keeps middle
    clicks away from the interface when the configuration forbids them, and answers a
    refused quit with a toast. It also carries the global busy indicator in its overlay slot.
    Message thread. */
class ApplicationViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>,
                                        public IGlobalSpinnerHost
{
public:
    /** A front-most component that paints nothing and takes exactly the presses made with
        the middle button, so they reach no widget. */
    class MouseMiddleButtonBlocker final : public juce::Component
    {
    public:
        bool hitTest (int x, int y) override;
    };

    static constexpr const char* defaultChildType = "applicationViewController";
    static constexpr const char* defaultChildDefinition = "applicationViewController.xml";

    /** What "Quit Anyway." runs; the application's own quit unless a test sets another. */
    static std::function<void()>& quitFunction();

    using BaseMalvorViewController::BaseMalvorViewController;
    ~ApplicationViewController() override;

    void viewDidLoad() override;
    void viewDidUnload() override;
    void viewWillAppear() override;
    void viewDidDisappear() override;
    void viewDidLayout() override;

    void introScreenAnimationCompleted();
    void introScreenWaiterAnimationCompleted();
    void showCannotQuitApplicationToastMessage();
    void showToastMessage (const ToastMessageData& data);

    MouseMiddleButtonBlocker* getMouseMiddleButtonBlocker() const noexcept { return mouseMiddleButtonBlocker.get(); }

    /** The busy indicator: "globalSpinningViewTopLeftLogo.xml" in the overlay slot, whose
        "logo" fades out and in every 800 ms while it pulses. */
    static constexpr const char* spinnerView = "globalSpinningViewTopLeftLogo.xml";
    bool hasSpinnerView() const override;
    void showSpinnerView() override;
    void removeSpinnerView() override;
    void setSpinnerId (const juce::String& id) override;
    juce::String getSpinnerId() const override;
    void spinnerDelayArmed (int) override {}
    void startPulse() override;
    void stopPulse() override;

private:
    /** The root of the layout, "applicationView". */
    std::shared_ptr<juce::Component> getApplicationView() const;
    void observe (const char* name, std::function<void (const juce::var&)> handler);

    std::unique_ptr<MouseMiddleButtonBlocker> mouseMiddleButtonBlocker;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ApplicationViewController)
};
} // namespace velmo::malvor::common
