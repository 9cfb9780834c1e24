#pragma once

#include "velmo_mvc_controllers/manager/Manager.h"

namespace velmo::malvor
{
/** The application's manager: starts and stops what is not user interface (the logger, the
    crash handler, the link's loggers and the state provider), keeps the main window's state in
    the user settings and gives the debug panel its application tabs. */
class MalvorManager : public velmo::mvc::Manager
{
public:
    /** The user setting that holds the main window's state text. */
    static constexpr const char* windowStateKey = "mainWindowState";

    MalvorManager();

    /** Writes to the log why a start ends at once: another copy holds the single-instance
        lock. Called instead of construction. */
    static void logAnotherInstanceRunning();
    ~MalvorManager() override;

    void applicationSuspended() override;
    void applicationResumed() override;
    bool canQuit() override;
    WindowState getSavedWindowState() override;
    void saveWindowState (const WindowState& state) override;
    void willLoadUserInterface() override;
    void didUnloadUserInterface() override;
    DebugPanelTabs getDebugPanelTabs() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MalvorManager)
};
} // namespace velmo::malvor
