#pragma once

#include "velmo_application/WindowDock.h"
#include "velmo_application/X11StartUpAids.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace velmo::mvc
{
class Manager;
}

namespace velmo::application
{
/** The main document window. Its dock builds the scaled user interface inside it. */
class Window : public juce::DocumentWindow
{
public:
    Window (const juce::String& title, velmo::mvc::Manager& manager, bool addToDesktop);
    ~Window() override;

    bool keyPressed (const juce::KeyPress& key) override;
    void broughtToFront() override;
    void closeButtonPressed() override;
    int getDesktopWindowStyleFlags() const override;

    /** The title-bar buttons (minimise 1, maximise 2, close 4), their side and the native title bar. */
    void applyTitleBarSettings (int buttons, bool buttonsOnLeft, bool nativeTitleBar);
    int getTitleBarButtons() const noexcept { return titleBarButtons; }
    bool areTitleBarButtonsOnLeft() const noexcept { return titleBarButtonsOnLeft; }

    WindowDock& getDock() noexcept { return *dock; }
    bool isForcingNoZoom() const noexcept { return forceNoZoom; }

private:
    static bool anyShowingComponentOwnsNativeFocus();

    velmo::mvc::Manager& manager;
    std::unique_ptr<WindowDock> dock;
    bool forceNoZoom = false;
    int titleBarButtons = juce::DocumentWindow::allButtons;
    bool titleBarButtonsOnLeft = false;
    platform::StartUpWake startUpWake { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Window)
};
} // namespace velmo::application
