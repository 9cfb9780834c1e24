#pragma once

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
    refused quit with a toast. Message thread. */
class ApplicationViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>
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

private:
    /** The root of the layout, "applicationView". */
    std::shared_ptr<juce::Component> getApplicationView() const;
    void observe (const char* name, std::function<void (const juce::var&)> handler);

    std::unique_ptr<MouseMiddleButtonBlocker> mouseMiddleButtonBlocker;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ApplicationViewController)
};
} // namespace velmo::malvor::common
