/*
 * Checks the named callbacks of a Manager's debugger: a taken name refuses a second registration,
 * an unknown name is logged and returns false, and a newly registered one runs when invoked.
 */
#include "DebugPanelsFixture.h"

#include "velmo_mvc_controllers/debug/Debugger.h"
#include "velmo_mvc_controllers/manager/Manager.h"

using namespace velmo::mvc;
using namespace malvor::test;

TEST (DebugCallbacks, AManagersNamedActionsRunOnceEachAndUnknownNamesAreReported)
{
    // Counts both interface hooks, so the test can show that running the callbacks without an
    // interface reaches neither.
    struct CountingManager : Manager
    {
        int resizes = 0, refreshes = 0;
        void willResizeUserInterface (double) override { ++resizes; }
        void willRefreshUserInterface (bool) override { ++refreshes; }
    } manager;
    auto& debugger = getManagerDebugger (manager);

    LogCapture log;
    // A second "repaint" keeps the Manager's own.
    bool replacementRan = false;
    EXPECT_FALSE (debugger.registerCallback ("repaint", [&] { replacementRan = true; }));
    EXPECT_EQ (log.count ("registerCallback(repaint, ...) callback already registered"), 1);

    // Before an interface is loaded, "resize" and "repaint" run and do nothing.
    EXPECT_TRUE (debugger.invokeCallback ("resize"));
    EXPECT_TRUE (debugger.invokeCallback ("repaint"));
    EXPECT_FALSE (replacementRan);
    EXPECT_EQ (manager.resizes + manager.refreshes, 0);

    // The same name is tried before and after its registration: first false with one log line,
    // then true with one run.
    EXPECT_FALSE (debugger.invokeCallback ("x"));
    EXPECT_EQ (log.count ("Debug Callback 'x' is not available"), 1);

    int runs = 0;
    EXPECT_TRUE (debugger.registerCallback ("x", [&] { ++runs; }));
    EXPECT_TRUE (debugger.invokeCallback ("x"));
    EXPECT_EQ (runs, 1);
}
