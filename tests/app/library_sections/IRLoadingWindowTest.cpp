// The IR loading window over a booted unit with the stock library: files handed over by the IR
// section go one by one to the simulated unit, whose reports add them to the library; the
// window's count line, order, rows, progress, slot report and button; cancelling and closing;
// uploads to the simulated cloud from the cloud folder.

#include "SectionFixture.h"

#include "app/cloud_rest/CloudRestFixture.h"
#include "support/audio/IRAudioFiles.h"
#include "support/simulated_cloud/SimulatedProductCloud.h"

#include "app/cloud/CloudService.h"
#include "app/services/ServiceProvider.h"
#include "app/ui/directory/DirectoryIRLoadingWindowViewController.h"
#include "app/ui/directory/DirectoryIRsViewController.h"
#include "app/ui/layout/DirectoryLoadingFilesCell.h"
#include "app/ui/shell/UrlOpener.h"
#include "app/usb/senders/FileMessageSender.h"
#include "velmo_layout/Meters.h"
#include "velmo_layout/TextButton.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_layout/Tree.h"

using namespace malvor::test;
using namespace malvor::test::audio;
namespace pb = malvor_protobuf_v2;
using Window = velmo::malvor::common::DirectoryIRLoadingWindowViewController;
using Job = velmo::malvor::common::IRLoadingJob;
using IRs = velmo::malvor::common::DirectoryIRsViewController;
using Cell = velmo::malvor::common::layout::DirectoryLoadingFilesCell;

namespace
{
// The three are made left to right, so tree has to stay first. drop takes libraryPath or cloudPath
// as the folder that receives the files.
const juce::String tree ("/treeRoot/IMPULSE RESPONSES/"), libraryPath = tree + "LIBRARY", cloudPath = tree + "Cloud IRs";

// Runs the window against a simulated unit and a local HTTP server that answers as the cloud. Each
// test writes its audio files into one temporary folder, hands them over with drop, then waits
// with until for the window, the library or the sent frames to reach the expected state.
class IRLoadingWindow : public SectionFixture
{
protected:
    void SetUp() override
    {
        // juce::TemporaryFile only picks a free path. The folder has to be made there before a
        // test can write files into it.
        ASSERT_TRUE (files.getFile().createDirectory());
        // The jobs' pauses are the loop's own turns here.
        Window::setJobTimingForTesting (Window::JobTiming { 60000, 250, [] (int) {} });
        // The script is in place before the base SetUp, so the server can answer from the first
        // request on.
        server.setScript ([this] (const LocalHttpServer::Request& request) { return cloud.answer (request); });
        SectionFixture::SetUp();
        // The notifications named here are the ones the tests look up in posted, with their
        // payloads at the same index.
        observe ({ "irFilesUploadActionMadeNotification", "cloudFolderTriggerUpdateNotification" });
    }

    // Takes things down from the outside in: the window with its jobs first, then the IR section,
    // the base fixture, the deployment and last the files the jobs read.
    void TearDown() override
    {
        // Some tests close or release the window themselves, so it may be null or already unloaded
        // here.
        if (window != nullptr && window->isViewLoaded())
            window->closeSelfNow ({});
        flush();
        window.reset();
        irs.reset();
        // The pause callback of a test may hold references to that test's locals, so it must not
        // stay behind for the next one.
        Window::setJobTimingForTesting (std::nullopt);
        velmo::malvor::common::UrlOpener::setOpener ({});
        SectionFixture::TearDown();
        deployment.reset();
        // TemporaryFile's own clean-up deletes a directory only when it is empty, so the contents
        // go here first.
        files.getFile().deleteRecursively();
    }

    // Points the program at the local server and gives the unit at pathA a cloud environment with
    // tokens already in it, so that uploads need no sign-in.
    void beforeConnect() override
    {
        deployment = std::make_unique<ScopedDeployment> (deploymentAt (server.baseUrl()));
        auto* service = velmo::malvor::ServiceProvider::getInstance()->getCloudService();
        // An environment already held for this path is dropped first, so the tokens below go into
        // a fresh one.
        service->removeEnvironment (pathA);
        service->addEnvironment (pathA, velmo::malvor::cloud::Endpoint (2));
        if (auto* environment = service->getEnvironment (pathA))
            environment->getCredentials().setTokenData ("token-1", "refresh-2", 3600);
    }

    // The name may hold a subfolder, as in "Twice/Mono Room.wav". Nothing is created, so a name
    // never written gives the path of an absent file.
    juce::File file (const juce::String& name) const { return files.getFile().getChildFile (name); }

    juce::StringArray paths (std::initializer_list<const char*> names) const
    {
        juce::StringArray out;
        for (auto* name : names)
            out.add (file (name).getFullPathName());
        return out;
    }

    /** The IR section at the folder hands the files over, as a drop does; answers the window. */
    std::shared_ptr<Window> drop (const juce::StringArray& dropped, const juce::String& folderPath = libraryPath)
    {
        // The folder is selected before the hand-over, because the selection decides where the
        // batch goes: the cloud test differs from the others by this path.
        browser()->set ("selectedIRItem", folderPath);
        auto root = manager.getRootViewController();
        // The section is made at the first drop and kept, so later drops in a test go through the
        // same one.
        if (irs == nullptr)
            irs = std::dynamic_pointer_cast<IRs> (root->getOrCreateChild (
                velmo::mvc::ModalWrapperControllerOptions().withDefinition ("directoryIRsViewController.xml").attachedToRoot().asModal()));
        flush();
        // Null lets the caller's ASSERT_NE end the test in place of a crash on the next line.
        if (irs == nullptr)
            return nullptr;
        irs->handOverAudioFiles (dropped);
        // Asks for the window by the definition and name it declares itself, to reach the one that
        // took the files. The cast gives null if something else answers.
        window = std::dynamic_pointer_cast<Window> (root->getOrCreateChild (velmo::mvc::ModalWrapperControllerOptions()
                                                                                .attachedToRoot()
                                                                                .withDefinition (Window::definitionName)
                                                                                .withName (Window::windowName)
                                                                                .asModal()));
        return window;
    }

    // True for a window without rows too, so it says something about a batch only once startBatch
    // has filled the rows. The tests check the count line or the row texts as well.
    bool allReported() const
    {
        const auto entries = window->getEntries();
        return std::all_of (entries.begin(), entries.end(), [] (const auto& entry) { return entry.status != Job::notFinished; });
    }

    /** "name:status" per row, in order. */
    juce::String rows() const
    {
        juce::StringArray out;
        for (const auto& entry : window->getEntries())
            out.add (entry.fileName + ":" + juce::String (entry.status));
        return out.joinIntoString (" ");
    }

    juce::String text (const char* name) const
    {
        // Looks for a label first and then a button, both by type. The answer for neither is a
        // text of its own, so a failed comparison shows that the name was not found.
        if (auto label = window->getView()->getTree()->getComponent<velmo::layout::TextLabel> (name))
            return label->getText();
        if (auto button = window->getView()->getTree()->getComponent<velmo::layout::TextButton> (name))
            return button->getButtonText();
        return "(missing)";
    }

    // Answers -1 without a root folder, which keeps "no folder" apart from an empty one. Tests
    // check for 0 or more before they build on the number.
    int localIRs()
    {
        auto root = directory().getLocalIRsRootFolder();
        return root != nullptr ? (int) root->getNumItems() : -1;
    }

    // Asks the window for the row's cell directly, so the row need not be scrolled into view. The
    // caller owns the cell.
    std::unique_ptr<Cell> cellAt (int row)
    {
        auto made = window->getCell (*window->getFilesList(), { 0, row });
        return std::unique_ptr<Cell> (dynamic_cast<Cell*> (made.release()));
    }

    // The model node whose "selectedIRItem" drop sets.
    std::shared_ptr<velmo::mvc::ModelNode> browser() const { return main->getMainModel()->getSubModel ("directoryBrowser"); }

    juce::TemporaryFile files;
    LocalHttpServer server;
    SimulatedProductCloud cloud;
    // Held by pointer because its life is narrower than the fixture's: made in beforeConnect,
    // ended in TearDown after the base fixture is down.
    std::unique_ptr<ScopedDeployment> deployment;
    std::shared_ptr<IRs> irs;
    std::shared_ptr<Window> window;
};

// The files are dropped as b10, b2, a and must come out as a, b2, b10. Plain text order would put
// b10 before b2, so this also shows that numbers in names are compared as numbers.
TEST_F (IRLoadingWindow, DroppedFilesReachTheUnitAndTheLibrary)
{
    for (auto* name : { "Room b10.wav", "Room b2.wav", "Room a.wav" })
        ASSERT_TRUE (writeAudioFile (file (name), 1, 48000, 1500));
    const auto before = localIRs();
    ASSERT_GE (before, 0);
    // Taken before the drop, so that sent later answers only the frames this batch caused.
    const auto frames = mark (Type::File);

    // The notification that all is done reaches its observers on the message thread.
    std::atomic<int> onMessageThread { 0 }, elsewhere { 0 };
    velmo::mvc::NotificationObserver doneObserver;
    doneObserver.ownerIdentifier = "IRLoadingWindowTest";
    doneObserver.notificationNames = { "irFilesUploadActionMadeNotification" };
    doneObserver.callback = [&] (const velmo::mvc::NotificationManager&, const juce::var&)
    {
        ++(juce::MessageManager::existsAndIsCurrentThread() ? onMessageThread : elsewhere);
    };
    manager.getNotificationManager()->addObserver (doneObserver);

    ASSERT_NE (drop (paths ({ "Room b10.wav", "Room b2.wav", "Room a.wav" })), nullptr);
    EXPECT_EQ (text ("fileCountLabel"), "ADDING 3 AUDIO FILES");
    EXPECT_EQ (text ("actionButton"), "CANCEL");
    // The two numbers add up to 2048: with 10 items in the folder the line reads "10 used / 2038
    // available".
    EXPECT_EQ (text ("freeSlotReportLabel"), juce::String (before) + " used / " + juce::String (2048 - before) + " available");

    // The row reports, the button and the library change at separate moments, so all three are
    // waited for together.
    ASSERT_TRUE (until ([&] { return allReported() && text ("actionButton") == "CLOSE" && localIRs() == before + 3; })) << rows();
    EXPECT_EQ (rows(), "Room a.wav:0 Room b2.wav:0 Room b10.wav:0");

    // Three requests in that order, each an impulse response for the local root.
    const auto requests = sent<pb::FileMessage> (Type::File, frames);
    juce::StringArray names;
    // Other file messages may lie between the uploads. Only a CREATE that carries impulse response
    // data counts as one.
    for (const auto& request : requests)
        if (request.action() == velmo::malvor::usb::MessageAction::CREATE && ! request.ir_payload().empty())
        {
            // The unit is given the name without its extension: "Room b2.wav" goes out as "Room
            // b2".
            names.add (request.folder().files (0).name());
            EXPECT_EQ (request.folder().key(), "local_ir_root");
        }
    EXPECT_EQ (names, juce::StringArray ({ "Room a", "Room b2", "Room b10" }));

    ASSERT_TRUE (until ([&] { return text ("freeSlotReportLabel").startsWith (juce::String (before + 3) + " used"); })) << text ("freeSlotReportLabel");
    EXPECT_EQ (window->getView()->getTree()->getComponent<velmo::layout::BarMeter> ("irLoadProgressMeter")->getValue(), 1.0f);
    // The report follows the folder, not the jobs: an item the unit reports after the last job
    // is done counts too.
    auto root = directory().getLocalIRsRootFolder();
    // This item comes from no job, so a count of before + 4 can only have been read from the
    // folder.
    root->addListItem (velmo::mvc::ModelFactory::getInstance()->createModel ("irModel.xml"), nullptr);
    ASSERT_TRUE (until ([&] { return text ("freeSlotReportLabel").startsWith (juce::String (before + 4) + " used"); })) << text ("freeSlotReportLabel");
    // Takes out the item just added, which is the last one, and leaves the three from the batch.
    root->removeListItem (root->getNumItems() - 1, nullptr);
    ASSERT_TRUE (until ([&] { return posted.contains ("irFilesUploadActionMadeNotification"); }));
    flush();
    // One batch of three files gives one notification, not one for each file.
    EXPECT_EQ (onMessageThread.load(), 1);
    EXPECT_EQ (elsewhere.load(), 0);
    // The observer's callback refers to this test's counters, so it has to be gone before they
    // are.
    manager.getNotificationManager()->removeObserver (doneObserver);

    // "CLOSE" closes; the converted files are gone. Other test programs running at the same
    // time convert into the same folder, so only this batch's names count.
    window->performAction ("performButtonAction", {});
    flush();
    EXPECT_FALSE (window->isViewLoaded());
    for (auto* name : { "Room b10.wav", "Room b2.wav", "Room a.wav" })
        EXPECT_TRUE (velmo::malvor::common::FileMessageSender::getImportTemporaryFolder()
                         .findChildFiles (juce::File::findFiles, false, juce::String ("temp_*") + name)
                         .isEmpty())
            << name;
}

// Six files, each prepared for a certain outcome, then the look of four of their rows.
TEST_F (IRLoadingWindow, RowsShowEachOutcome)
{
    ASSERT_TRUE (writeAudioFile (file ("Mono Room.wav"), 1, 48000, 1500));
    ASSERT_TRUE (writeAudioFile (file ("Stereo Room.aiff"), 2, 44100, 1500));
    // 8000 * 61 samples at 8000 Hz last 61 seconds. The low rate keeps the file small.
    ASSERT_TRUE (writeAudioFile (file ("Too Long.wav"), 1, 8000, 8000 * 61));
    ASSERT_TRUE (writeNonAudioFile (file ("Not Audio.wav")));
    // Two files of one name need two folders. The second is refused because the first is in the
    // library by then.
    ASSERT_TRUE (file ("Twice").createDirectory());
    ASSERT_TRUE (writeAudioFile (file ("Twice/Mono Room.wav"), 1, 48000, 1500));

    ASSERT_NE (drop ({ file ("Mono Room.wav").getFullPathName(), file ("Stereo Room.aiff").getFullPathName(),
                       file ("Too Long.wav").getFullPathName(), file ("Not Audio.wav").getFullPathName(),
                       file ("Twice/Mono Room.wav").getFullPathName(), file ("abc.wav").getFullPathName() }),
               nullptr);
    ASSERT_TRUE (until ([&] { return allReported(); })) << rows();
    // Rows follow the full path without regard to case: abc comes before Mono, and "Twice/Mono
    // Room.wav" stands last since "Tw" follows "To". "abc.wav" was never written and ends with 6.
    // The two-channel file is added with 1, the one-channel file with 0.
    EXPECT_EQ (rows(), "abc.wav:6 Mono Room.wav:0 Not Audio.wav:5 Stereo Room.aiff:1 Too Long.wav:5 Mono Room.wav:8");

    const auto n94 = juce::Colour (0xffcdcdcd);
    const struct
    {
        int row;
        const char* message; // null: the name only
        const char* icon;
    } cases[] = {
        { 0, "Loading Error", "irLoadingJob-error-icon.svg" },
        { 1, nullptr, nullptr },
        { 3, "Attention Required", "irLoadingJob-warning-icon.svg" },
        { 5, "Loading Error", "irLoadingJob-error-icon.svg" },
    };
    for (const auto& c : cases)
    {
        const auto cell = cellAt (c.row);
        ASSERT_NE (cell, nullptr) << c.row;
        EXPECT_EQ (cell->getCellWidth(), 490);
        EXPECT_EQ (cell->getCellHeight(), 40);
        const auto status = window->getEntries()[(size_t) c.row].status;
        auto* name = cell->getLabel ("basename");
        ASSERT_NE (name, nullptr);
        EXPECT_EQ (name->getText(), window->getEntries()[(size_t) c.row].fileName);
        // Checks both directions: statuses 0 to 2 must have this colour and all others must not.
        // Row 3 has status 1, so its name keeps the plain colour although it shows a warning.
        EXPECT_EQ (name->findColour (juce::Label::textColourId) == n94, status >= 0 && status <= 2) << c.row;
        auto* message = cell->getLabel ("message");
        if (c.message == nullptr)
        {
            EXPECT_EQ (message, nullptr) << c.row;
            EXPECT_EQ (cell->getImage ("icon"), nullptr) << c.row;
            continue;
        }
        ASSERT_NE (message, nullptr) << c.row;
        EXPECT_EQ (message->getText(), c.message);
        // The label carries the short heading, the tooltip the full text for the status.
        EXPECT_EQ (message->getTooltip(), Window::getStatusMessage (status)) << c.row;
        EXPECT_NE (cell->getImage ("icon"), nullptr) << c.row;
    }

    // One text for each status, and one for any other.
    juce::StringArray texts;
    for (int status : { 0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 2 })
        texts.addIfNotAlreadyThere (Window::getStatusMessage (status));
    // Repeats are not added, so 13 texts from 13 statuses means that no two share a text.
    EXPECT_EQ (texts.size(), 13);
}

// The singular is used for 0 and 1 files, the plural from 2 on.
TEST_F (IRLoadingWindow, CountsTheFilesOfTheBatch)
{
    ASSERT_TRUE (writeAudioFile (file ("Only One.wav"), 1, 48000, 1500));
    ASSERT_TRUE (writeAudioFile (file ("Second One.wav"), 1, 48000, 1500));
    const struct
    {
        juce::StringArray dropped;
        const char* line;
    } cases[] = {
        { paths ({ "Only One.wav" }), "ADDING 1 AUDIO FILE" },
        { paths ({ "Only One.wav", "Second One.wav" }), "ADDING 2 AUDIO FILES" },
    };
    for (const auto& c : cases)
    {
        ASSERT_NE (drop (c.dropped), nullptr);
        EXPECT_EQ (text ("fileCountLabel"), c.line);
        // The batch has to be over before the next turn drops its own files into the window.
        ASSERT_TRUE (until ([&] { return allReported() && text ("actionButton") == "CLOSE"; })) << rows();
        EXPECT_EQ ((int) window->getEntries().size(), c.dropped.size());
    }

    // A batch of no files: no rows, no job.
    juce::Array<juce::var> payload { juce::var (juce::Array<juce::var>()), "local_ir_root" };
    window->startBatch (juce::var (payload));
    EXPECT_EQ (text ("fileCountLabel"), "ADDING 0 AUDIO FILE");
    EXPECT_TRUE (window->getEntries().empty());
    EXPECT_EQ (window->getJobQueue().getNumPoolJobs(), 0);

    // The older hand-over, one text of paths joined with ";", and no payload at all.
    window->startBatch (juce::var (juce::Array<juce::var> { paths ({ "Only One.wav", "Second One.wav" }).joinIntoString (";"), "local_ir_root" }));
    EXPECT_EQ (text ("fileCountLabel"), "ADDING 2 AUDIO FILES");
    // Both names are in the library by now, so only the end of the jobs is awaited, not their
    // success.
    ASSERT_TRUE (until ([&] { return allReported(); }));
    window->startBatch (juce::var());
    EXPECT_EQ (text ("fileCountLabel"), "ADDING 0 AUDIO FILE");
}

// Holds a job in its pause, so that cancelling meets a job at work and not only queued ones.
TEST_F (IRLoadingWindow, CancelStopsTheBatchAndClosingStopsIt)
{
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE (writeAudioFile (file ("Slow Room " + juce::String (i) + ".wav"), 1, 48000, 1500));

    // The first job waits until the test lets it go on.
    std::atomic<bool> release { false };
    std::atomic<int> waiting { 0 };
    // Replaces the timing from SetUp before the drop starts any job. It refers to the locals
    // above, so no job may outlive this test.
    Window::setJobTimingForTesting (Window::JobTiming { 60000, 250, [&] (int)
    {
        ++waiting;
        auto* job = juce::ThreadPoolJob::getCurrentThreadPoolJob();
        // Looks at shouldExit every millisecond, so a cancelled job leaves the pause quickly.
        while (! release.load() && (job == nullptr || ! job->shouldExit()))
            juce::Thread::sleep (1);
    } });
    ASSERT_NE (drop (paths ({ "Slow Room 0.wav", "Slow Room 1.wav", "Slow Room 2.wav" })), nullptr);
    ASSERT_TRUE (until ([&] { return waiting.load() > 0; }));
    window->getJobQueue().setCancelTimeouts (5000, 1000);
    window->performAction ("performButtonAction", {});
    EXPECT_EQ (text ("actionButton"), "CLOSE");
    // Read without waiting: the jobs must be gone by the time the action returns.
    EXPECT_EQ (window->getJobQueue().getNumPoolJobs(), 0);
    flush();
    EXPECT_TRUE (window->isViewLoaded());

    // Pressed again, it closes; a late report finds nothing.
    window->performAction ("performButtonAction", {});
    flush();
    EXPECT_FALSE (window->isViewLoaded());

    // The close button closes at any time, cancelling what remains.
    waiting = 0;
    ASSERT_NE (drop (paths ({ "Slow Room 0.wav", "Slow Room 1.wav" })), nullptr);
    ASSERT_TRUE (until ([&] { return waiting.load() > 0; }));
    // The first window was closed, so this is a new one with a queue of its own.
    window->getJobQueue().setCancelTimeouts (5000, 1000);
    window->performAction ("closeThisModal", {});
    // The fixture's pointer keeps the closed window alive, so its queue can still be asked.
    EXPECT_EQ (window->getJobQueue().getNumPoolJobs(), 0);
    window.reset();
    flush();
}

// "Cloud 7" is among the hundred items added first, so one of the two files meets a taken name and
// the other is new.
TEST_F (IRLoadingWindow, UploadsToTheCloudFolder)
{
    for (int i = 0; i < 100; ++i)
    {
        auto ir = velmo::mvc::ModelFactory::getInstance()->createModel ("irModel.xml");
        ir->set ("name", "Cloud " + juce::String (i));
        directory().getCloudIRsFolder()->addListItem (ir, nullptr);
    }
    ASSERT_TRUE (writeAudioFile (file ("New Cloud Room.wav"), 2, 48000, 1500));
    ASSERT_TRUE (writeAudioFile (file ("Cloud 7.wav"), 1, 48000, 1500));
    const auto frames = mark (Type::File);
    // The upload's wait takes real steps, so that the cloud's answer can come.
    Window::setJobTimingForTesting (Window::JobTiming { 60000000, 250, [] (int) { juce::Thread::sleep (2); } });

    ASSERT_NE (drop (paths ({ "New Cloud Room.wav", "Cloud 7.wav" }), cloudPath), nullptr);
    EXPECT_TRUE (window->isCloudIRsFolderSelected());
    EXPECT_EQ (text ("freeSlotReportLabel"), "100 used / 1948 available");
    ASSERT_TRUE (until ([&] { return allReported(); })) << rows();
    EXPECT_EQ (rows(), "Cloud 7.wav:8 New Cloud Room.wav:1");
    // The taken name is turned down before anything is sent: the cloud has seen one upload.
    EXPECT_EQ (cloud.uploadedNames(), juce::StringArray ("New Cloud Room.wav"));
    // Only the accepted file counts: 100 + 1 used, 2048 - 101 = 1947 available.
    ASSERT_TRUE (until ([&] { return text ("freeSlotReportLabel") == "101 used / 1947 available"; })) << text ("freeSlotReportLabel");
    for (const auto& request : sent<pb::FileMessage> (Type::File, frames))
        EXPECT_TRUE (request.ir_payload().empty()); // nothing went to the unit

    // Going away from the cloud folder asks the browser to refresh the cloud folders.
    posted.clear();
    payloads.clear();
    window->closeSelfNow ({});
    window.reset();
    flush();
    ASSERT_TRUE (until ([&] { return posted.contains ("cloudFolderTriggerUpdateNotification"); }));
    EXPECT_EQ (payloads[(size_t) posted.indexOf ("cloudFolderTriggerUpdateNotification")], juce::var (1));
}

// The terms page lies at a fixed path on the configured host: "/library" is dropped, and an
// address without a scheme gets https.
TEST_F (IRLoadingWindow, OpensTheTermsOnTheConfiguredHost)
{
    juce::StringArray opened;
    // Records the address in place of opening a browser. TearDown takes the opener away again.
    velmo::malvor::common::UrlOpener::setOpener ([&] (const juce::URL& url) { opened.add (url.toString (false)); return true; });
    ASSERT_NE (drop ({}), nullptr);

    const struct
    {
        juce::String webAddress, opens;
    } cases[] = {
        { "https://cloud.example.com/library", "https://cloud.example.com/pages/terms-of-service/" },
        { "cloud.example.com", "https://cloud.example.com/pages/terms-of-service/" },
        { "http://cloud.example.com", "" }, // no https: nothing leaves the program
        { "", "" },
    };
    for (const auto& c : cases)
    {
        auto settings = deploymentAt (server.baseUrl());
        settings.webAddress = c.webAddress;
        // Lasts for one turn of the loop and lies over the fixture's own deployment.
        const ScopedDeployment configured (settings);
        opened.clear();
        window->performAction ("openTermsOfService", {});
        // Joined, so an unwanted second opening would show up in the text as well.
        EXPECT_EQ (opened.joinIntoString (" "), c.opens) << c.webAddress;
    }
}
} // namespace

namespace
{
// The layout tests' hand-moved interface clock shares its name with the link's clock of the
// unit fixtures: it is taken in under a namespace of its own.
namespace interfaceclock
{
#include "framework/layout_animation/ManualClock.h"
}

/** The window with the interface clock in the test's hand, set before the interface is made. */
class IRLoadingWindowOnAClock : public IRLoadingWindow
{
protected:
    void SetUp() override
    {
        velmo::layout::LayoutClock::setInterfaceClock (&clock);
        IRLoadingWindow::SetUp();
    }

    // The base goes first, so that the interface is closed while its clock is still set.
    void TearDown() override
    {
        IRLoadingWindow::TearDown();
        velmo::layout::LayoutClock::setInterfaceClock (nullptr);
    }

    interfaceclock::malvor::test::ManualClock clock;
};

// Steps the clock through 250 ms in 25 turns of 10 and notes where the button is after each.
TEST_F (IRLoadingWindowOnAClock, AClickBesideTheWindowNudgesTheCloseButton)
{
    ASSERT_NE (drop ({}), nullptr);
    auto button = window->getComponent ("closeButton");
    ASSERT_NE (button, nullptr);
    const auto start = button->getBounds();

    window->performAction ("cantCloseThisModal", {});
    std::set<int> heights;
    for (int ms = 0; ms < 250; ms += 10)
    {
        clock.advance (10);
        EXPECT_EQ (button->getX(), start.getX());
        EXPECT_EQ (button->getWidth(), start.getWidth());
        // Holds the top edges seen. A smaller y is higher up, so the first element is the highest
        // point reached, which must not lie below the start.
        heights.insert (button->getY());
        // A second click while it runs starts nothing of its own.
        if (ms == 100)
            window->performAction ("cantCloseThisModal", {});
    }
    EXPECT_GT (heights.size(), 1u) << "the button moved up and back";
    EXPECT_LE (*heights.begin(), start.getY());
    // Leaves ample time for the movement to end, so that the resting place is compared and not a
    // step on the way.
    clock.advance (300);
    EXPECT_EQ (button->getBounds(), start) << "it ends where it was";
    EXPECT_TRUE (window->isViewLoaded()) << "and the window stays";
}

// Fifty files make the batch long enough to be interrupted. Whatever the window reports afterwards
// is held against what was really sent.
TEST_F (IRLoadingWindow, AnImportWhileTheUnitGoesAwayEndsWithoutIt)
{
    juce::StringArray dropped;
    for (int i = 0; i < 50; ++i)
    {
        const auto name = "Room " + juce::String (i).paddedLeft ('0', 2) + ".wav";
        ASSERT_TRUE (writeAudioFile (file (name), 1, 48000, 1500));
        dropped.add (file (name).getFullPathName());
    }
    const auto frames = mark (Type::File);
    ASSERT_NE (drop (dropped), nullptr);
    // Counts only the status Job::added, so rows that ended in another way do not enter the
    // comparison below.
    const auto added = [&] {
        const auto entries = window->getEntries();
        return (int) std::count_if (entries.begin(), entries.end(), [] (const auto& entry) { return entry.status == Job::added; });
    };
    // With three files in, the transfer is known to be running when the unit goes.
    ASSERT_TRUE (until ([&] { return added() >= 3; })) << rows();

    // Unplugged in the middle: the jobs still queued end without touching the unit that went.
    backend.unplug (pathA);
    // Either end is accepted: the window closes with the unit, or it stays and every row gets a
    // report.
    ASSERT_TRUE (until ([&] { return ! window->isViewLoaded() || allReported(); })) << rows();
    flush();
    const auto requests = sent<pb::FileMessage> (Type::File, frames);
    const auto irRequests = std::count_if (requests.begin(), requests.end(), [] (const auto& request) { return ! request.ir_payload().empty(); });
    // At most, not equal: a request may have gone out whose answer never came. Five sent and four
    // reported is fine, four sent and five reported is not.
    EXPECT_LE (added(), (int) irRequests) << "no file reported added that the unit did not get";
}
} // namespace
