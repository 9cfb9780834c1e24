// Over a booted simulated unit: the shipped sections while the grid's screen is missing (an
// error line for it, the library and cloud sections in their places, no crash), and the bulk operation dialog as the main view opens
// it (a modal child of the root from its definition): the unit's message, the file's text when
// it gave none, the progress the unit reports, the look-up from the root and the refused cast.
#include "app/state/MainStateController.h"
#include "app/ui/layout/ProgressBar.h"
#include "app/ui/shell/ApplicationSuspendedViewController.h"
#include "app/ui/shell/ApplicationViewController.h"
#include "app/ui/shell/BulkOpInfoViewController.h"
#include "app/usb/protocol/MessageCatalogue.h"
#include "gui/sections/SectionsHost.h"
#include "support/LogCapture.h"
#include "support/TestSupport.h"
#include "support/program/InProcessProgram.h"
#include "velmo_layout/TextLabel.h"

#include "ProductionAutomation.pb.h"

#include <gtest/gtest.h>

namespace
{
using namespace malvor::test;
using namespace velmo::malvor::common;
using velmo::malvor::usb::MalvorMessageType;
using velmo::malvor::usb::MessageAction;

struct BootedUnit : ::testing::Test
{
    void SetUp() override
    {
        unit = program.plug ("/dev/hidraw-a");
        program.start();
        ASSERT_TRUE (InProcessProgram::until ([&] { return program.isShowingMainScreen(); }));
        ASSERT_NE (getMainStateController(), nullptr);
        main = getMainStateController()->getMainModel();
        ASSERT_NE (main, nullptr);
    }

    /** The unit's bulk operation message; the wait ends when the main model shows it. */
    void sendBulk (malvor_protobuf_v2::MessageAction::Enum action, const std::function<void (malvor_protobuf_v2::BulkOperationMessage&)>& fill,
                   const std::function<bool()>& arrived)
    {
        malvor_protobuf_v2::BulkOperationMessage bulk;
        bulk.set_action (action);
        fill (bulk);
        unit->send (UnitFrame::of (MalvorMessageType::BulkOperation, bulk));
        ASSERT_TRUE (InProcessProgram::until (arrived));
    }

    std::shared_ptr<BulkOpInfoViewController> openBulkDialog()
    {
        return program.getRoot()->getOrCreateChild<BulkOpInfoViewController> (velmo::mvc::ModalWrapperControllerOptions().attachedToRoot().asModal());
    }

    static juce::String message (BulkOpInfoViewController& dialog)
    {
        auto label = dialog.getView()->getTree()->getComponent<velmo::layout::TextLabel> ("bulkOpProgressMessageLabel");
        return label != nullptr ? label->getText() : juce::String ("(none)");
    }
    static std::shared_ptr<layout::ProgressBar> bar (BulkOpInfoViewController& dialog)
    {
        return dialog.getView()->getTree()->getComponent<layout::ProgressBar> ("bulkOpProgressBar");
    }

    InProcessProgram program;
    std::shared_ptr<SimulatedUnit> unit;
    velmo::mvc::ModelNode* main = nullptr;
};

using ShippedSections = BootedUnit;

TEST_F (ShippedSections, TheLibraryGridAndCloudSectionsShowInTheirPlaces)
{
    FixtureDocumentFolder documents;
    SectionsHost::addHostDocuments (documents);
    LogCapture log;
    auto sections = SectionsHost::open (*program.getRoot());
    ASSERT_NE (sections, nullptr);
    // Every page ships: the library first, the grid second, the cloud third.
    EXPECT_EQ (log.count ("Resource not found: directoryViewController.xml"), 0);
    EXPECT_EQ (log.count ("Resource not found: gridViewController.xml"), 0);
    EXPECT_EQ (sections->getChildCount(), 3u);
    // The only errors: the sign-in prompt's Login and the grid's hover reset name their places in
    // the real main view, which this stand-in host is not.
    const auto unexpected = [&log] {
        juce::StringArray errors;
        for (const auto& line : log.linesWith ("[ERROR]"))
            if (! line.contains ("Could not find the given target") && ! line.contains ("Cannot create action")
                && ! line.contains ("Cannot find path/connectionStateViewController/mainViewController/sectionsViewController/"))
                errors.add (line);
        return errors.joinIntoString ("\n");
    };
    EXPECT_EQ (unexpected(), "");

    log.clear();
    const struct { int section; const char* shown; } steps[] { { 0, "directoryViewController" }, { 1, "gridViewController" }, { 2, "cloudViewController" }, { 0, "directoryViewController" } };
    for (const auto& step : steps)
    {
        main->set ("selectedSection", step.section);
        EXPECT_EQ (SectionsHost::shown (*sections), step.shown) << step.section;
    }
    EXPECT_EQ (unexpected(), "");
}

using BulkOpDialog = BootedUnit;

TEST_F (BulkOpDialog, ShowsTheUnitsMessageAndFollowsTheProgressItReports)
{
    sendBulk (MessageAction::CREATE, [] (auto& m) { m.set_progress_message ("Copying 3 Presets"); m.set_blocking (true); },
              [&] { return (bool) main->get ("isBulkOpRunning"); });
    auto dialog = openBulkDialog();
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (message (*dialog), "Copying 3 Presets");
    ASSERT_NE (bar (*dialog), nullptr);
    EXPECT_EQ (bar (*dialog)->getProgress(), 0.0f);
    EXPECT_EQ (program.getRoot()->getOrCreateChild<BulkOpInfoViewController> (velmo::mvc::ModalWrapperControllerOptions().attachedToRoot().asModal()),
               dialog)
        << "an open dialog is reused";

    sendBulk (MessageAction::UPDATE, [] (auto& m) { m.set_progress (0.5f); }, [&] { return (double) main->get ("bulkOpProgress") > 0.4; });
    EXPECT_FLOAT_EQ (bar (*dialog)->getProgress(), 0.5f);
    EXPECT_FLOAT_EQ (bar (*dialog)->getFillLength(), 0.5f * (float) bar (*dialog)->getWidth()) << "half the bar";
    EXPECT_EQ (bar (*dialog)->getRangeStart(), 0.0f);
    EXPECT_EQ (bar (*dialog)->getRangeEnd(), 1.0f);

    // The main view finds the open dialog from the root and closes it.
    EXPECT_EQ (program.getRoot()->findDescendant<BulkOpInfoViewController>(), dialog);
    dialog->closeSelfNow ({});
    EXPECT_EQ (program.getRoot()->findDescendant<BulkOpInfoViewController>(), nullptr);
}

TEST_F (BulkOpDialog, WithoutAMessageTheFilesTextStaysAndALaterMessageWaitsForTheNextShowing)
{
    main->set ("bulkOpMessage", juce::String());
    main->set ("bulkOpProgress", 0.25);
    auto dialog = openBulkDialog();
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (message (*dialog), "Bulk Operation in Progress...");
    EXPECT_FLOAT_EQ (bar (*dialog)->getProgress(), 0.25f) << "the progress when it appears";

    main->set ("bulkOpMessage", "Deleting 2 Presets");
    EXPECT_EQ (message (*dialog), "Bulk Operation in Progress...");
    dialog->closeSelfNow ({});

    dialog = openBulkDialog();
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (message (*dialog), "Deleting 2 Presets");
    dialog->closeSelfNow ({});
}

TEST_F (BulkOpDialog, AControllerOfAnotherClassIsNotTakenForTheDialog)
{
    main->set ("applicationSuspendReason", 1);
    auto other = program.getRoot()->getOrCreateChild<ApplicationSuspendedViewController> (
        velmo::mvc::ModalWrapperControllerOptions().attachedToRoot().asModal().withName ("bulkOpInfoViewController"));
    ASSERT_NE (other, nullptr);

    LogCapture log;
    EXPECT_EQ (velmo::mvc::ViewController::castController<BulkOpInfoViewController> (other), nullptr);
    EXPECT_EQ (program.getRoot()->findDescendant<BulkOpInfoViewController>(), nullptr) << "a screen of another class under its name";
    EXPECT_EQ (log.count ("CANNOT CAST CONTROLLER TO TYPE bulkOpInfoViewController"), 2);
    const auto line = log.lineWithMessage ("CANNOT CAST CONTROLLER TO TYPE bulkOpInfoViewController");
    EXPECT_TRUE (line.contains ("[ERROR]")) << line;

    log.clear();
    EXPECT_EQ (velmo::mvc::ViewController::castController<BulkOpInfoViewController> (nullptr), nullptr);
    EXPECT_TRUE (log.lines().isEmpty()) << "nothing to cast is no error";
    other->closeSelfNow ({});
}
} // namespace
