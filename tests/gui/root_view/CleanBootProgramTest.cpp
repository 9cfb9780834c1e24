// A clean boot in the program over a simulated unit that answers as a unit does: the boot to
// the main view, a preset the unit loads, the library and the settings opened as the user opens
// them, and not one ERROR line in the log. A unit that sends less than that gets the program's
// ERROR line for what it left out.
#include "GridSectionProgram.h"
#include "TopBarProgram.h"

#include "app/ui/settings/DeviceSettingsViewController.h"
#include "support/LibraryApplied.h"
#include "support/LogCapture.h"
#include "support/simulated_unit/SimulatedSettingsFamily.h"
#include "support/simulated_unit/SimulatedUnitLibrary.h"

using namespace malvor::test;
using namespace velmo::malvor::common;

namespace
{
struct CleanBoot : GridSectionProgram
{
    /** The families answer until the program stops. */
    ~CleanBoot() override { program.shutdown(); }

    /** Two Plexis on chain 0 and the amplifier at (1, 2). */
    static ::BinaryPreset preset()
    {
        return gridPresetMessage ([] (int row, int column) {
            if (row == 1 && column == 2)
                return modelMessage (1010, 10, 8);
            return row == 0 && column < 2 ? modelMessage (1001, 5, 8) : ::Model();
        });
    }

    /** Boots the unit with its settings and stock library into the grid section, where the
        unit loads the preset. */
    bool boot()
    {
        return bootToGrid (catalogueWithAmp(), preset(), [this] (SimulatedUnit& booted) {
            settings.teach (booted);
            library.stock();
            library.teach (booted);
        });
    }

    std::shared_ptr<TopBarViewController> topBar() const
    {
        auto main = screenOf<MainViewController> ("mainViewController");
        return main != nullptr ? std::dynamic_pointer_cast<TopBarViewController> (main->findChild ("topBarViewController")) : nullptr;
    }

    /** The top bar's library button, clicked; true once the library shows the unit's library whole. */
    bool openLibrary()
    {
        auto button = topBar() != nullptr ? topBar()->getComponent ("directoryButton") : nullptr;
        if (button == nullptr)
            return false;
        clickAt (centreOf (*button));
        return stepUntil ([&] {
                   auto library = sections() != nullptr ? sections()->findChild ("directoryViewController") : nullptr;
                   return library != nullptr && library->isViewAttached() && libraryApplied (getMainStateController());
               },
                          clock.now - start + 5000.0)
               >= 0.0;
    }

    /** The main menu's "Settings", as the user chooses it; true once the window shows its page. */
    bool openSettings()
    {
        chooseFromMainMenu (*topBar(), "Settings");
        return stepUntil ([&] {
                   auto window = std::dynamic_pointer_cast<DeviceSettingsViewController> (program.getRoot()->findChild ("modalSettingsViewController"));
                   return window != nullptr && window->isViewAttached() && window->getCurrentChild() != nullptr
                          && window->getCurrentChild()->isViewAttached();
               },
                          clock.now - start + 5000.0)
               >= 0.0;
    }

    SimulatedSettingsFamily settings;
    SimulatedUnitLibrary library;
};

TEST_F (CleanBoot, TheBootAPresetTheLibraryAndTheSettingsLogNoError)
{
    LogCapture log;
    ASSERT_TRUE (boot());
    EXPECT_EQ (valueText ({ 1, 2 }, 0).getDoubleValue(), 5.0) << "the unit's preset is loaded";
    ASSERT_TRUE (openLibrary());
    ASSERT_TRUE (openSettings());
    stepTo (clock.now - start + 200.0);
    EXPECT_EQ (errorMessages (log), std::vector<std::string> {});
}

/** A unit that leaves something out of the boot, and the ERROR line the program gives for it. */
struct Shortfall
{
    const char* name;
    std::function<void (UnitConnection&)> leaveOut;
    const char* error;
};

struct UnitSendingLess : CleanBoot, ::testing::WithParamInterface<Shortfall>
{
};

TEST_P (UnitSendingLess, GetsTheProgramsErrorLineAndNoOther)
{
    LogCapture log;
    auto script = UnitConnection::bootable();
    GetParam().leaveOut (script);
    startProgram();
    stepTo (4600);
    program.plug (pathA, script);
    ASSERT_GE (stepUntil ([&] { return program.isShowingMainScreen() && log.count (GetParam().error) > 0; }, 30000), 0.0);
    EXPECT_EQ (errorMessages (log), (std::vector<std::string> { GetParam().error }));
}

INSTANTIATE_TEST_SUITE_P (
    Boot, UnitSendingLess,
    ::testing::Values (Shortfall { "RecallWithoutAPreset", [] (UnitConnection& s) { s.recalledPreset.reset(); }, "USB PRESET DATA PARSING FAILED" },
                       Shortfall { "StatisticsOfTwoCores",
                                   [] (UnitConnection& s) { s.moduleStatsBytes = UnitConnection::statisticsOf (s.catalogueBytes, 2); },
                                   "DSP core statistics for 2 of 4 cores; the others get zero limits" }),
    [] (const ::testing::TestParamInfo<Shortfall>& info) { return std::string (info.param.name); });
} // namespace
