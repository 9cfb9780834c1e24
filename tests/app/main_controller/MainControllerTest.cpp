// The main state controller of a Connected simulated unit: its members' construction and
// release orders, the current unit's lookup, the tuner and tempo selections and the
// gig-view modes as the unit receives them, and the family receivers every unit gets.
#include "MainControllerFixture.h"

#include "app/audio/AudioService.h"
#include "app/cloud/CloudService.h"
#include "app/core/SettingsService.h"
#include "app/core/ShortcutsService.h"
#include "app/program/ModelService.h"
#include "app/services/ServiceProvider.h"
#include "app/services/StateProvider.h"
#include "app/state/ApplicationStateController.h"
#include "app/usb/UsbService.h"
#include "app/state/GigViewModeStateController.h"
#include "app/state/IGigViewModeStateController.h"
#include "app/state/IUndoRedoStateController.h"
#include "app/usb/UsbController.h"
#include "app/usb/senders/LocalBackupMessageSender.h"
#include "support/simulated_unit/SimulatedLibraryFamily.h"

#include <vector>

using namespace malvor::test;
using namespace velmo::malvor;
namespace pb = malvor_protobuf_v2;

namespace
{
// Checks the main state controller from its construction to its release, mostly on a unit that
// connectUnit has brought to Connected. The usual pattern is to mark how many frames of a type the
// unit has received, call the controller, wait for the count to rise and read the new messages. In
// the other direction, the unit sends a report and the test waits for the model to change. Two
// tests work on the service and state providers instead, and the last two send local backups, one
// of them while its simulated family is being destroyed.
class MainControllerTest : public MainControllerFixture
{
};

TEST_F (MainControllerTest, MembersAreMadeInOrderAndReleasedInReverseWithTheDataSenderLast)
{
    ASSERT_NE (connectUnit(), nullptr);
    EXPECT_EQ (lifecycle.joinIntoString (","),
               "made UsbController,made GlobalSpinnerStateController,made UndoRedoStateController,made TempoStateController,"
               "made GigViewModeStateController,made AuditionStateController,made DirectoryStateController,made GridStateController,"
               "made CloudStateController,made SpecialPresetController,made FirmwareUpdaterStateController,made Capture2StateController");

    // Dropping the construction events leaves the releases alone in the list.
    lifecycle.clear();
    device()->disconnect();
    // Nearly the reverse of the construction order, with two departures: SpecialPresetController
    // goes after AuditionStateController instead of before CloudStateController, and
    // GigViewModeStateController goes before AuditionStateController. UsbController, made first,
    // goes last. A new member needs its place in both lists.
    EXPECT_EQ (lifecycle.joinIntoString (","),
               "released Capture2StateController,released FirmwareUpdaterStateController,released CloudStateController,"
               "released GridStateController,released DirectoryStateController,released GigViewModeStateController,"
               "released AuditionStateController,released SpecialPresetController,released TempoStateController,"
               "released UndoRedoStateController,released GlobalSpinnerStateController,released UsbController");
    EXPECT_EQ (device()->getMainStateController(), nullptr);
}

TEST_F (MainControllerTest, TheCurrentUnitsControllerIsFoundThroughTheStateProvider)
{
    // The fixture creates its application state only in connectUnit, which this test does not
    // call, so there is nothing to find yet.
    EXPECT_EQ (common::getMainStateController(), nullptr) << "no application state";

    common::unregisterUnitReceivers(); // the fixture's: the provider's start must bring its own
    auto* provider = StateProvider::getInstance();
    provider->start (manager); // as the program starts: the family receivers come with it
    EXPECT_EQ (common::getMainStateController(), nullptr) << "no unit";
    EXPECT_EQ (common::ApplicationStateController::getCurrent(), &provider->getApplicationStateController());

    // The unit is plugged by hand because connectUnit would start the fixture's own application
    // state, while here the connection has to be the provider's. It learns just the healthy
    // connection script, without the grid and settings families.
    unit = std::make_shared<SimulatedUnit> (velmo::malvor::usb::LinkClock::system());
    healthy().teach (*unit);
    backend.plug (pathA, unit);
    auto& connection = provider->getConnectionStateController();
    ASSERT_TRUE (until ([&] { return connection.getNumDevices() == 1 && ! connection.getConnectionState(); }));
    auto current = std::dynamic_pointer_cast<common::DeviceStateController> (connection.getDevice (0));
    ASSERT_NE (current, nullptr);
    connection.selectDevice (0);
    // Connected alone is not enough: the boot has to be finished too before the controller is
    // looked up.
    ASSERT_TRUE (until ([&] { return current->isConnected() && ! current->isBootPending(); }));

    auto* main = common::getMainStateController();
    ASSERT_NE (main, nullptr);
    EXPECT_EQ (main, current->getMainStateController());

    // The provider's start registered the receivers: a reply reaches its model.
    pb::UndoRedoMessage report;
    report.set_action (pb::MessageAction::UPDATE);
    report.add_redo_frames (0);
    unit->send (UnitFrame::of (Type::UndoRedo, report));
    EXPECT_TRUE (until ([&] { return main->getUndoRedoStateController()->canRedo(); }));

    current->disconnect();
    EXPECT_EQ (common::getMainStateController(), nullptr);
    // Lets go of this test's share in the device before the provider is stopped.
    current.reset();
    provider->stop();
    EXPECT_EQ (common::ApplicationStateController::getCurrent(), nullptr) << "stopped";
    ServiceProvider::getInstance()->initialize (manager); // for the fixture's own teardown
}

// The layers below the services find each service as its class's current one: exactly the
// provider's while it holds them, none once it has let them go, the new ones after a restart.
TEST_F (MainControllerTest, EachServiceIsCurrentExactlyWhileTheProviderHoldsIt)
{
    auto* services = ServiceProvider::getInstance();
    // The addresses are taken as plain pointers so that six unrelated classes fit in one list.
    // This lambda and the next must name the services in the same order, since the lists are
    // compared position by position.
    const auto currentOnes = [&]
    {
        return std::vector<const void*> { SettingsService::getCurrent(), ShortcutsService::getCurrent(), UsbService::getCurrent(),
                                          AudioService::getCurrent(), CloudService::getCurrent(), ModelService::getCurrent() };
    };
    const auto providers = [&]
    {
        return std::vector<const void*> { services->getSettingsService(), services->getShortcutsService(), services->getUsbService(),
                                          services->getAudioService(), services->getCloudService(), services->getModelService() };
    };
    // Six nulls, one for each service listed above. A service added to the lists needs one more
    // here.
    const auto none = std::vector<const void*> (6, nullptr);

    // Without this, the comparison that follows would also pass with two lists of nulls.
    ASSERT_NE (providers(), none);
    EXPECT_EQ (currentOnes(), providers());
    services->shutdown();
    EXPECT_EQ (currentOnes(), none);
    services->initialize (manager);
    EXPECT_EQ (currentOnes(), providers());
    // Checked one by one, because the comparison above would hold just as well if the restart had
    // brought nothing back.
    for (const auto* service : currentOnes())
        EXPECT_NE (service, nullptr);
}

TEST_F (MainControllerTest, TunerAndTempoSelectionsSendTheirRequests)
{
    auto* main = connectUnit();
    ASSERT_NE (main, nullptr);
    auto tuner = mainModel().getSubModel ("tuner");
    ASSERT_NE (tuner, nullptr);

    // The meter is enabled when the tuner is selected or the live tuner is visible, so the second
    // case keeps it on although the tuner itself is deselected.
    struct Case
    {
        bool selected, liveTuner;
        bool enabled;
    };
    for (const auto& c : { Case { true, false, true }, Case { false, true, true }, Case { false, false, false } })
    {
        SCOPED_TRACE (juce::String ("selected ") + (c.selected ? "1" : "0") + " live " + (c.liveTuner ? "1" : "0"));
        tuner->set ("liveTunerVisible", c.liveTuner);
        // Marked after the model is set and before the call, so that the counts cover this case
        // alone.
        const auto shows = mark (Type::ShowTuner), tuners = mark (Type::Tuner);
        main->setTunerSelected (c.selected);
        // An enabled tuner sends an UPDATE and then a READ; a disabled one sends the UPDATE alone.
        const size_t tunerFrames = c.enabled ? 2 : 1;
        ASSERT_TRUE (unitReceived (Type::ShowTuner, shows + 1) && unitReceived (Type::Tuner, tuners + tunerFrames));

        // Showing the tuner follows the selection alone. In the second case the unit is told not
        // to show it while the meter is enabled.
        EXPECT_EQ (received<pb::ShowTunerMessage> (Type::ShowTuner, shows).back().show(), c.selected);
        const auto sent = received<pb::TunerMessage> (Type::Tuner, tuners);
        ASSERT_EQ (sent.size(), tunerFrames);
        EXPECT_EQ (sent[0].action(), pb::MessageAction::UPDATE);
        EXPECT_EQ (sent[0].enable_meter(), c.enabled);
        if (c.enabled)
        {
            EXPECT_EQ (sent[1].action(), pb::MessageAction::READ);
            // The READ leaves the field unset, which is different from sending it as false.
            EXPECT_FALSE (sent[1].has_enable_meter());
        }
        EXPECT_EQ (main->isTunerSelected(), c.selected);
    }

    const auto tempos = mark (Type::GlobalTempo);
    // Deselecting comes first, so a frame sent for it would arrive ahead of the READ and make the
    // count 2.
    main->setTempoSelected (false);
    main->setTempoSelected (true);
    ASSERT_TRUE (unitReceived (Type::GlobalTempo, tempos + 1));
    const auto sent = received<pb::GlobalTempoMessage> (Type::GlobalTempo, tempos);
    ASSERT_EQ (sent.size(), 1u) << "deselecting sends nothing";
    EXPECT_EQ (sent[0].action(), pb::MessageAction::READ);
    EXPECT_TRUE (main->isTempoSelected());
}

TEST_F (MainControllerTest, SectionsAndTheCaptureSelection)
{
    auto* main = connectUnit();
    ASSERT_NE (main, nullptr);
    // The program starts in section 1; 0 is the directory.
    EXPECT_EQ (main->getSelectedSection(), 1);
    main->showCloud();
    EXPECT_TRUE (main->isCloudSectionSelected());
    main->showDirectory();
    EXPECT_EQ (main->getSelectedSection(), 0);
    main->selectSection (1);
    EXPECT_FALSE (main->isCloudSectionSelected());

    const auto captures = mark (Type::VelmoCapture);
    // The second argument decides whether the unit is asked. This call passes false, so it changes
    // the selection and sends nothing, and the single frame counted below belongs to the next
    // call.
    main->setVelmoCaptureSelected (true, false);
    EXPECT_TRUE (main->isVelmoCaptureSelected());
    main->setVelmoCaptureSelected (false, true);
    ASSERT_TRUE (unitReceived (Type::VelmoCapture, captures + 1));
    EXPECT_EQ (mark (Type::VelmoCapture), captures + 1) << "only the notifying call asks the unit";
    EXPECT_TRUE (received<pb::VelmoCaptureMessage> (Type::VelmoCapture, captures).back().show_dialog());
}

TEST_F (MainControllerTest, AvailableModesPackIntoThreeNibbles)
{
    using M = common::IGigViewModeStateController::Mode;
    using G = common::GigViewModeStateController;
    struct Case
    {
        std::vector<M> modes;
        int packed;
        std::vector<M> readBack;
    };
    // The first mode takes the highest nibble, and F marks an empty place. Scene is 1, so Scene
    // alone packs to 0x1FF; StompScene is 8 and Preset 0, giving 0x80F. There is room for three,
    // so in the last case the fourth mode is dropped and does not come back when read.
    const std::vector<Case> cases {
        { {}, 0xFFF, {} },
        { { M::Scene }, 0x1FF, { M::Scene } },
        { { M::StompScene, M::Preset }, 0x80F, { M::StompScene, M::Preset } },
        { { M::Preset, M::Scene, M::Stomp }, 0x012, { M::Preset, M::Scene, M::Stomp } },
        { { M::Stomp, M::Scene, M::Preset, M::StompScene }, 0x210, { M::Stomp, M::Scene, M::Preset } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.packed);
        EXPECT_EQ (G::packModes (c.modes), c.packed);
        EXPECT_EQ (G::unpackModes (c.packed), c.readBack);
    }
    // 7 is 0x007, which reads as 0, 0, 7: Preset twice, then StompPreset.
    EXPECT_EQ (G::unpackModes (7), (std::vector<M> { M::Preset, M::Preset, M::StompPreset })) << "the model's default";
    // An empty nibble is skipped wherever it stands, so a mode in the middle is still found.
    EXPECT_EQ (G::unpackModes (0xF1F), (std::vector<M> { M::Scene })) << "each nibble on its own";

    // A number that is no mode is refused; its neighbours keep their places.
    LogCapture log;
    // The refused mode leaves F in its place: Scene 1, F, Stomp 2. The value 17 needs more than
    // four bits and would otherwise spill into the neighbouring nibble.
    EXPECT_EQ (G::packModes ({ M::Scene, (M) 17, M::Stomp }), 0x1F2);
    EXPECT_EQ (G::packModes ({ M::Scene, (M) -1, M::Stomp }), 0x1F2);
    // One line for each of the two refused modes.
    EXPECT_EQ (log.linesWith ("REFUSED").size(), 2);
}

TEST_F (MainControllerTest, GigViewModesGoToTheUnitAndTheTestsReadTheModel)
{
    using M = common::IGigViewModeStateController::Mode;
    auto* main = connectUnit();
    ASSERT_NE (main, nullptr);
    auto& modes = *main->getGigViewModeStateController();

    const auto before = mark (Type::Mode);
    modes.setAvailableModes ({ M::Stomp, M::StompPreset, M::Scene, M::Preset });
    // Stomp, StompPreset and Scene pack to 2, 7 and 1. The fourth mode, Preset, does not fit in
    // the model.
    EXPECT_EQ (mainModel().get<int> ("availableModes"), 0x271);
    EXPECT_TRUE (modes.hasAvailableModeEndingInPreset());
    EXPECT_TRUE (modes.hasAvailableModeWithPreset());
    EXPECT_FALSE (modes.hasDefaultAvailableModes());
    modes.resetAvailableModes();
    // The reset gives Preset, Scene and Stomp, in that order.
    EXPECT_EQ (mainModel().get<int> ("availableModes"), 0x012);
    EXPECT_TRUE (modes.hasDefaultAvailableModes());
    modes.sendSelectedMode (6);
    modes.sendSelectedPage (3);

    // The four calls that send are the two changes of the available modes, the selected mode and
    // the page, one frame each, and they are read below in that order.
    ASSERT_TRUE (unitReceived (Type::Mode, before + 4));
    const auto sent = received<pb::ModeMessage> (Type::Mode, before);
    ASSERT_EQ (sent[0].available_modes().modes_size(), 4) << "every given mode is sent";
    EXPECT_EQ (sent[0].available_modes().modes (3), 0u);
    EXPECT_EQ (sent[1].available_modes().modes_size(), 3);
    EXPECT_EQ (sent[2].mode(), 6u);
    // Mode and page travel in separate messages, so choosing a mode leaves the page field unset.
    EXPECT_FALSE (sent[2].has_udra_page());
    EXPECT_EQ (sent[3].udra_page(), 3u);

    // The unit's answer sets the selection; sending alone does not.
    struct Case
    {
        int selected;
        bool single, hybrid, preset, scene, stomp;
    };
    // The part queries answer for hybrid modes only: 0 is Preset, yet as a single mode it has no
    // preset part. Of the hybrids, 3 joins preset and scene, 6 scene and stomp, and 7 preset and
    // stomp.
    for (const auto& c : { Case { 0, true, false, false, false, false }, Case { 3, false, true, true, true, false },
                           Case { 6, false, true, false, true, true }, Case { 7, false, true, true, false, true },
                           Case { 9, false, true, false, false, false } })
    {
        SCOPED_TRACE (c.selected);
        // Written straight into the model, in the place of an answer from the unit.
        mainModel().set ("selectedMode", c.selected);
        if (mainModel().get<int> ("selectedMode") != c.selected)
            continue; // outside the enumeration: the model keeps its value
        EXPECT_EQ (modes.isSingleMode(), c.single);
        EXPECT_EQ (modes.isHybridMode(), c.hybrid);
        EXPECT_EQ (modes.hasPresetPart(), c.preset);
        EXPECT_EQ (modes.hasScenePart(), c.scene);
        EXPECT_EQ (modes.hasStompPart(), c.stomp);
    }
}

TEST_F (MainControllerTest, OneReplyOfEachFamilyReachesItsModel)
{
    ASSERT_NE (connectUnit(), nullptr);
    auto tuner = mainModel().getSubModel ("tuner");
    auto undoRedo = mainModel().getSubModel ("undoRedo");
    // Checked before the reports are sent, because the waits below dereference both nodes.
    ASSERT_TRUE (tuner != nullptr && undoRedo != nullptr);

    pb::TunerMessage tunerReport;
    tunerReport.set_action (pb::MessageAction::UPDATE);
    tunerReport.set_input_port_id (3);
    unit->send (UnitFrame::of (Type::Tuner, tunerReport));

    pb::UndoRedoMessage undoReport;
    undoReport.set_action (pb::MessageAction::UPDATE);
    undoReport.add_undo_frames (1);
    undoReport.add_undo_frames (2);
    unit->send (UnitFrame::of (Type::UndoRedo, undoReport));

    pb::VelmoCaptureMessage captureReport;
    captureReport.set_action (pb::MessageAction::UPDATE);
    captureReport.set_show_dialog (true);
    unit->send (UnitFrame::of (Type::VelmoCapture, captureReport));

    // All three reports have been sent by now. Each wait looks at a different part of the model,
    // so the order in which they are applied does not matter.
    EXPECT_TRUE (until ([&] { return tuner->get<int> ("inputPort") == 3; })) << "settings family";
    EXPECT_TRUE (until ([&] { return undoRedo->get<int> ("undoFrames") == 2; })) << "grid family";
    EXPECT_TRUE (until ([&] { return mainModel().get<bool> ("velmoCaptureSelected"); })) << "capture family";
}

TEST_F (MainControllerTest, TheInstallNotificationSendsTheChosenLocalBackupToTheUnit)
{
    SimulatedLibraryFamily library;
    auto* main = connectUnit();
    ASSERT_NE (main, nullptr);
    // Taught to a unit that is already connected, so the boot ran without this family's answers.
    library.teach (*unit);

    const juce::TemporaryFile chosen (".json");
    const auto text = SimulatedLibraryFamily::backupDocument (std::string (300, 'b')); // a few chunks' worth
    // The null line ending keeps JUCE from rewriting line breaks. The file has to hold the same
    // bytes as text, since the restored backup is compared with it.
    ASSERT_TRUE (chosen.getFile().replaceWithText (juce::String::fromUTF8 (text.data(), (int) text.size()), false, false, nullptr));
    // The sender is not given the file; it finds the path in this property of the main model.
    mainModel().set ("localBackupToInstall", chosen.getFile().getFullPathName());

    // The unit permits the restore; the permission's notification sends the file.
    ASSERT_TRUE (common::LocalBackupMessageSender::install (main->getUsbController()));
    EXPECT_TRUE (until ([&] { return library.restoredBackup() == text; }));
    EXPECT_EQ (mark (usb::MalvorMessageType::LocalBackup), 2u) << "the permission request and the backup in one chunk";

    // A file changed since it was chosen no longer matches its digest: it never reaches the unit.
    auto document = juce::JSON::parse (juce::String::fromUTF8 (text.data(), (int) text.size()));
    // Only the digest is replaced. The payload stays as it was, so the two no longer belong
    // together.
    document.getDynamicObject()->setProperty ("payload_hash", juce::String::repeatedString ("0", 64));
    ASSERT_TRUE (chosen.getFile().replaceWithText (juce::JSON::toString (document)));
    // The path is cleared once the first install has been applied. Setting the second path before
    // that could see it wiped by the late clearing.
    EXPECT_TRUE (until ([&] { return mainModel().get ("localBackupToInstall").toString().isEmpty(); })) << "the first one applied";
    mainModel().set ("localBackupToInstall", chosen.getFile().getFullPathName());
    LogCapture log;
    ASSERT_TRUE (common::LocalBackupMessageSender::install (main->getUsbController()));
    EXPECT_TRUE (until ([&] { return log.linesWith ("does not match its digest and is not installed").size() == 1; }));
    // Two frames from the first install and one new permission request. A fourth would mean that
    // the changed backup had been sent.
    EXPECT_EQ (mark (usb::MalvorMessageType::LocalBackup), 3u) << "only one more permission request";
}

TEST_F (MainControllerTest, ALibraryGoneWhileTheSenderThreadStillWritesItsTransferLeavesTheUnitWhole)
{
    // The test's own library, as a test keeps one: it goes before the program does.
    auto library = std::make_unique<SimulatedLibraryFamily>();
    auto* main = connectUnit();
    ASSERT_NE (main, nullptr);
    library->teach (*unit);

    const juce::TemporaryFile chosen (".json");
    const auto text = SimulatedLibraryFamily::backupDocument (std::string (300000, 'b'));
    // Rounds up to whole chunks of 150000 bytes. The payload alone would fill two, and the rest of
    // the document around it pushes the transfer into a third.
    const auto chunks = (text.size() + 149999) / 150000;
    ASSERT_GE (chunks, 3u) << "a transfer that lasts";
    ASSERT_TRUE (chosen.getFile().replaceWithText (juce::String::fromUTF8 (text.data(), (int) text.size()), false, false, nullptr));
    const auto installs = [&] {
        // The path is set again for each install, because an applied install clears it.
        mainModel().set ("localBackupToInstall", chosen.getFile().getFullPathName());
        return common::LocalBackupMessageSender::install (main->getUsbController());
    };

    // Once the first chunk is in, a second install is asked from this thread, and the library
    // goes while the sender thread writes the rest of the chunks into the unit's answers.
    const auto before = mark (Type::LocalBackup);
    ASSERT_TRUE (installs());
    // Waiting for the first chunk makes sure the transfer is under way before the library is
    // destroyed.
    ASSERT_TRUE (unitReceived (Type::LocalBackup, before + 2)) << "the permission request and the first chunk";
    ASSERT_TRUE (installs());
    library.reset();
    // One frame for each chunk, plus the two permission requests. Losing the library must not cut
    // the transfer short.
    ASSERT_TRUE (unitReceived (Type::LocalBackup, before + 2 + chunks)) << "every chunk and the second permission request";
    // The second request was made while the chunks were being written, and the unit must still
    // have received whole frames.
    EXPECT_EQ (unit->framingViolations(), 0);

    // The families that are left still answer.
    auto tuner = mainModel().getSubModel ("tuner");
    ASSERT_NE (tuner, nullptr);
    // The port is changed in the simulated settings and not reported. Selecting the tuner sends a
    // READ, so the model can learn of port 3 from the answer.
    auto state = settings.state();
    state.tuner.set_input_port_id (3);
    settings.setState (state);
    main->setTunerSelected (true);
    EXPECT_TRUE (until ([&] { return tuner->get<int> ("inputPort") == 3; }));
}
} // namespace
