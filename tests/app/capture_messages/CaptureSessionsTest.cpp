// Capture sessions of both versions with a simulated unit over the HID link: the
// UsbController's capture operations go out as the selected version's messages, the unit
// answers as its sessions run, and the receivers bring its answers into the capture model
// with their notifications in order.
#include "CaptureFixture.h"
#include "support/ModelDocuments.h"
#include "support/simulated_unit/FakeHidBackend.h"
#include "support/simulated_unit/ManualClock.h"
#include "support/simulated_unit/SimulatedCaptureSessions.h"
#include "support/simulated_unit/UnitConnection.h"

#include "app/usb/HotplugThread.h"
#include "app/usb/UsbController.h"
#include "app/usb/UsbService.h"
#include "app/usb/receivers/MessageReceiverRegistry.h"
#include "app/usb/receivers/VelmoCapture2MessageReceiver.h"
#include "app/usb/receivers/VelmoCaptureMessageReceiver.h"
#include "app/usb/senders/SceneMessageSender.h"
#include "app/usb/senders/VelmoCapture2MessageSender.h"
#include "app/usb/senders/VelmoCaptureMessageSender.h"
#include "velmo_mvc/mvc/collections/CollectionModelNode.h"

#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

using namespace velmo::malvor;
using namespace malvor::test;
namespace pb = malvor_protobuf_v2;
using common::VelmoCapture2MessageSender;
using common::VelmoCaptureMessageSender;

namespace
{
// The key under which the backend, the hotplug thread, the service and the controller all know the
// unit; they must be given the same path to mean the same device.
const juce::String unitPath{"/dev/hidraw-capture"};

/** Always offline, so no check leaves the machine. */
struct OfflineCheck final : usb::InternetConnectionCheckStrategy
{
    bool isConnected (int) override { return false; }
};

struct PresetDocuments : ModelDocuments
{
    PresetDocuments ()
    {
        // Only hash and value are set by storedPreset below, so isFactory keeps its default and
        // the expected requests read is_factory: false.
        add ("captureSessionPreset.xml", R"(<modelDefinition class="model"><properties>
               <stringProperty id="value" default=""/><boolProperty id="isFactory" default="false"/>
               <intProperty id="hash" default="0"/></properties></modelDefinition>)");
    }
};

/** A connected simulated unit that runs capture sessions, the program's link to it, a main
    model with the two capture receivers, and the unit's UsbController. */
class CaptureSessions : public ::testing::Test
{
protected:
    // Brings the link up in stages, each waited for before the next: plugged in, found by a scan,
    // added to the service, disconnected, connected. The receivers are registered last, so a test
    // starts with a connected unit and an untouched capture model.
    void SetUp () override
    {
        // The capture nodes are taken from the main model and are null without it. A fatal failure
        // in SetUp keeps the test body from running, so the tests can use the nodes without
        // checking them again.
        ASSERT_NE (main, nullptr);
        service.enableCommunication ();
        // Filled in by the thread factory passed to the service; the steps below call it directly.
        ASSERT_NE (hotplug, nullptr);
        // Both sets of answers are taught before the unit is plugged in, so it can already give
        // them when the program first talks to it.
        UnitConnection ().teach (*unit);
        sessions.teach (*unit);
        backend.plug (unitPath, unit);
        // Time stands still unless the test moves it, so each scan is brought about by advancing
        // the clock one scan period and waiting for the thread's pass. The loop ends as soon as
        // the path is listed and gives up after ten scans.
        for (int i = 0; i < 10 && !hasDevice (); ++i)
        {
            clock.advance (usb::HotplugThread::scanPeriod);
            ASSERT_TRUE (clock.waitForPasses ("MLVHTPTHREAD"));
        }
        ASSERT_TRUE (hasDevice ());
        service.addPluggedDevice (unitPath);
        ASSERT_TRUE (clock.waitUntil ([this] { return stateId () == usb::DeviceStateId::Disconnected; }));
        // Connecting is asked for only once the device has reached Disconnected, the state it
        // takes after being added; the wait that follows keeps the tests from sending before the
        // link is up.
        hotplug->connectDevice (unitPath);
        ASSERT_TRUE (clock.waitUntil ([this] { return stateId () == usb::DeviceStateId::Connected; }));

        // What the unit said while connecting is not the capture receivers' business.
        usb::DeviceMessage message;
        // The pop in the condition does the work. Messages left here would later reach settle(),
        // which expects each message to be handled, while the registry holds only the two capture
        // receivers.
        while (hotplug->popReceivedMessage (unitPath, message))
        {
        }

        // The receivers fetch the main model through a function at the time they need it, so they
        // hold no pointer of their own to it from here.
        ASSERT_TRUE (
            registry.add (usb::MalvorMessageType::VelmoCapture,
                          std::make_unique<usb::VelmoCaptureMessageReceiver> ([this] { return main.get (); })));
        ASSERT_TRUE (
            registry.add (usb::MalvorMessageType::VelmoCapture2,
                          std::make_unique<usb::VelmoCapture2MessageReceiver> ([this] { return main.get (); })));

        // The main state controller's answer to the unit's try to open the first version.
        notifications.onPosted = [this] (const juce::String& name)
        {
            // Only the unit's try is answered with a confirmation. A refusal is posted under
            // another name, so no show_dialog request follows it. The confirmation is sent while a
            // message is being handled, which is why settle() goes round again.
            if (name == notifications::sendShowCaptureDialogMessageNotification)
                controller->confirmCaptureDialog ();
        };
    }

    // Ends the communication while the clock, the backend and the unit still exist, since the
    // thread was given the first two to work with. It also runs when SetUp failed part of the way.
    void TearDown () override { service.disableCommunication (); }

    // The status itself is not used: the return value alone tells whether the hotplug thread lists
    // the path.
    bool hasDevice ()
    {
        usb::DeviceStatus status;
        return hotplug->getDeviceStatus (unitPath, status);
    }

    // Does not report whether the path is known, so it is meant for use after hasDevice() has
    // returned true, as SetUp does.
    int stateId ()
    {
        usb::DeviceStatus status;
        hotplug->getDeviceStatus (unitPath, status);
        return status.stateId;
    }

    /** Until every request sent so far has reached the unit: a scene request sent last
        arrives after them. */
    void waitForTheUnit ()
    {
        // Counted before sending, so the wait below ends on this request's frame and not on a
        // scene frame left from an earlier call. Scene frames are of neither capture type, so
        // captureRequests() leaves them out.
        const auto markers = unit->framesOfType (usb::MalvorMessageType::Scene).size ();
        ASSERT_TRUE (common::SceneMessageSender (controller.get ()).updateSelectedScene (0));
        ASSERT_TRUE (
            unit->waitUntil ([&] { return unit->framesOfType (usb::MalvorMessageType::Scene).size () > markers; }));
    }

    /** Until the unit has answered everything and the receivers have handled every answer,
        including the answers to requests made while handling. */
    void settle ()
    {
        // Handling an answer can send a new request, so one pass is not enough. When the first
        // version opens, one round handles the unit's try and sends the confirmation, a later one
        // handles the answers to that, and the loop ends with a round that finds nothing.
        for (int round = 0; round < 10; ++round)
        {
            // The order of the three waits follows the data: the requests reach the unit, the unit
            // sends its answers, and the program's thread makes a pass to pick them up. Popping
            // earlier could find the queue empty and end the loop too soon.
            waitForTheUnit ();
            ASSERT_TRUE (unit->waitUntilSent ());
            ASSERT_TRUE (clock.waitForPasses ("MLVRPTTHD"));

            int handled = 0;
            usb::DeviceMessage message;
            while (hotplug->popReceivedMessage (unitPath, message))
            {
                // A failure here is not fatal, so the remaining messages are still dispatched and
                // the model checks after it show the full result.
                EXPECT_EQ (registry.dispatch (message), usb::MessageReceiver::handled);
                ++handled;
            }
            if (handled == 0)
                return;
        }
        // The limit of ten rounds turns an exchange in which each answer brings about another
        // request into a failure instead of an endless loop.
        FAIL () << "the exchange does not come to rest";
    }

    /** The capture requests the unit has received, of both versions, as "type: fields",
        each with action UPDATE and a request id unless marked "(not UPDATE)" or "(no request id)". */
    juce::StringArray captureRequests () const
    {
        // Built anew from all frames the unit keeps, so the list covers the whole test so far. A
        // caller interested in one operation compares the size before and after it.
        juce::StringArray requests;
        for (const auto& received : unit->frames ())
        {
            // Each type must be parsed into its own class, but both are held through the common
            // base, so that the code below needs to be written only once.
            std::unique_ptr<google::protobuf::Message> message;
            if (received.frame.type == usb::MalvorMessageType::VelmoCapture)
                message = std::make_unique<pb::VelmoCaptureMessage> (received.frame.parsed<pb::VelmoCaptureMessage> ());
            else if (received.frame.type == usb::MalvorMessageType::VelmoCapture2)
                message =
                    std::make_unique<pb::VelmoCapture2Message> (received.frame.parsed<pb::VelmoCapture2Message> ());
            else
                continue;

            // The two classes share no accessors through their base, so both fields are looked up
            // by name and reached by reflection.
            const auto* reflection = message->GetReflection ();
            const auto* requestId = message->GetDescriptor ()->FindFieldByName ("request_id");
            const auto* action = message->GetDescriptor ()->FindFieldByName ("action");
            // Presence and action must be read before the fields are cleared below, which would
            // make both look unset.
            const bool withId = reflection->HasField (*message, requestId);
            const bool update = reflection->GetEnumValue (*message, action) == usb::MessageAction::UPDATE;
            // Clearing the id and the action leaves just the fields that matter, so expected texts
            // do not depend on how many requests went before. A state request then reads "36:
            // state: 3". This changes the parsed copy, not the unit's frame.
            reflection->ClearField (message.get (), requestId);
            reflection->ClearField (message.get (), action);
            requests.add (juce::String (received.frame.type) + ": " + message->ShortDebugString () +
                          (withId ? "" : " (no request id)") + (update ? "" : " (not UPDATE)"));
        }
        return requests;
    }

    // Condenses the state of the dialog into one line. The notification recorder takes the same
    // line at the moment of each posting, which is how the tests see whether the model changed
    // before or after a notification.
    juce::String wizard () const
    {
        return "version " + capture->get ("selectedCaptureVersion").toString () + ", selected " +
               main->get ("velmoCaptureSelected").toString () + ", usb " + capture2->get ("usbState").toString () +
               ", saved " + capture->get ("captureSavedFromPM").toString ();
    }

    // Neither the cast nor the index is checked: the capture node must be a collection and must
    // hold an item at that index. The index is the same number that the cabinet and IR parameter
    // requests carry.
    juce::var element (int index) const
    {
        return dynamic_cast<velmo::mvc::CollectionModelNode*> (capture.get ())->getItemUnchecked (index)->get ("value");
    }

    std::shared_ptr<velmo::mvc::ModelNode> storedPreset (int hash, const juce::String& value)
    {
        auto preset = presetDocuments.create ("captureSessionPreset.xml");
        preset->set ("hash", hash);
        preset->set ("value", value);
        return preset;
    }

    // Members are built in this order and destroyed in reverse. The clock and the backend come
    // first because the thread and the unit are built with them, and so they also outlive both.
    ManualClock clock;
    FakeHidBackend backend;
    // Not owned: the service holds the thread, and this is a side entrance to it. It is declared
    // before the service so that its null initializer cannot overwrite a pointer stored by the
    // factory.
    usb::HotplugThread* hotplug = nullptr;
    // Keeps the settings the service passes in except for the device description, and builds a
    // real hotplug thread on the simulated backend, the manual clock and the offline check. The
    // code above the HID layer thus runs as it does in the program.
    UsbService service{[this] (const usb::HotplugSettings& given)
                       {
                           auto settings = given;
                           settings.deviceDescription = {"4.2.0", [] { return juce::String ("4.2.0"); }};
                           auto thread = std::make_unique<usb::HotplugThread> (
                               settings, backend, clock, [] (int) { return std::make_unique<OfflineCheck> (); });
                           // Taken before the unique pointer is handed over to the service, after
                           // which the fixture has no other way to the thread.
                           hotplug = thread.get ();
                           return thread;
                       }};
    // Shared between the backend, which plugs it in, and the fixture, which goes on reading the
    // frames it received.
    std::shared_ptr<SimulatedUnit> unit = std::make_shared<SimulatedUnit> (clock);
    SimulatedCaptureSessions sessions;

    std::shared_ptr<velmo::mvc::ModelNode> main = makeMainModel ();
    // Each node is taken only if its parent exists, so a model that could not be made is reported
    // by SetUp's check instead of crashing while the fixture is built.
    std::shared_ptr<velmo::mvc::ModelNode> capture = main != nullptr ? main->getSubModel ("velmoCapture") : nullptr;
    std::shared_ptr<velmo::mvc::ModelNode> capture2 =
        capture != nullptr ? capture->getSubModel ("capture2Model") : nullptr;
    usb::MessageReceiverRegistry registry;
    // Receives the main model as a plain pointer and looks receivers up in the registry, so both
    // are declared before it and destroyed after it.
    std::shared_ptr<common::UsbController> controller = std::make_shared<common::UsbController> (
        service, unitPath, [this] (int type) { return registry.find (type); }, main.get ());
    // Declared after the model nodes because the function it is given reads them each time a
    // notification is posted.
    PostedCaptureNotifications notifications{[this] { return wizard (); }};
    PresetDocuments presetDocuments;
};
} // namespace

TEST_F (CaptureSessions, AFirstVersionSessionOpensOnTheUnitsWordRunsAndCloses)
{
    // Opening: the program asks, the unit asks back, the program confirms, the unit opens.
    ASSERT_TRUE (controller->openCaptureDialog (1));
    // One call covers the whole opening: the first request, the unit's question, the confirmation
    // sent by the fixture and the unit's port levels.
    settle ();
    EXPECT_EQ (captureRequests ().joinIntoString ("\n"),
               juce::StringArray ({"36: try_to_show_dialog: true", "36: show_dialog: true"}).joinIntoString ("\n"));
    // The line was taken while the version was still -1: the unit's try alone does not open the
    // dialog in the model, its answer to the confirmation does.
    EXPECT_EQ (notifications.posted.joinIntoString ("\n"),
               juce::StringArray ({"sendShowCaptureDialogMessageNotification @ version -1, selected 0, usb 0, saved 0"})
                   .joinIntoString ("\n"));
    EXPECT_EQ (wizard (), "version 0, selected 1, usb 0, saved 0");
    EXPECT_EQ (sessions.first ().opened, 1);

    // The unit's port levels as it opened: headphones 0.75 is -1 dB, impedance position 7 of 8 is 1M.
    EXPECT_EQ (capture->get ("in1Level"), juce::var (0.5));
    EXPECT_EQ (capture->get ("in1Meter"), juce::var (0.125));
    EXPECT_EQ (capture->get ("hpLevel"), juce::var (-1.0));
    EXPECT_EQ (capture->get ("in1Impedance"), juce::var ("1M"));

    // The I/O panel, through the unit and back.
    capture->set ("in2Phantom", true);
    ASSERT_TRUE (controller->setCaptureInputLevel (2, 0.25f));
    // The model's phantom flag was set to true just before, so finding it false afterwards shows
    // that handling the new type cleared it.
    ASSERT_TRUE (controller->setCaptureInputType (2, 0));
    // Positions run from 0 to 8 and travel as a fraction of 8: position 2 is sent as 2 / 8 = 0.25
    // on port 14, and the model shows it as 68k.
    ASSERT_TRUE (controller->setCaptureInputImpedance (2, 2.0f));
    ASSERT_TRUE (controller->setCaptureHeadphoneLevel (1.0f));
    // Port 10 is the one the model keeps as out1Ground, which is checked below.
    ASSERT_TRUE (controller->setCapturePortSwitch (10, true));
    settle ();
    EXPECT_EQ (capture->get ("in2Level"), juce::var (0.25));
    EXPECT_EQ (capture->get ("in2Type"), juce::var (0));
    EXPECT_FALSE (static_cast<bool> (capture->get ("in2Phantom"))) << "a line-level type turns phantom power off";
    EXPECT_EQ (capture->get ("in2Impedance"), juce::var ("68k"));
    EXPECT_EQ (capture->get ("hpLevel"), juce::var (12.0));
    EXPECT_TRUE (static_cast<bool> (capture->get ("out1Ground")));
    EXPECT_EQ (sessions.first ().ports.at (14), 0.25f);

    // Steps: the wizard's step 3 is the unit's capture state, which reports its progress.
    ASSERT_TRUE (controller->setCaptureStep (3));
    settle ();
    EXPECT_EQ (sessions.first ().states, std::vector<int>{SimulatedCaptureSessions::captureState});
    EXPECT_EQ (capture->get ("uiState"), juce::var (4));
    // Full progress together with an empty error text marks a capture that ended well; uiState
    // alone does not, since it is also 4 after a failed one.
    EXPECT_EQ (capture->get ("captureProgress"), juce::var (100));
    EXPECT_EQ (capture->get ("errorMessage"), juce::var (""));

    // A/B with a cabinet model and one of its parameters, then a stored preset.
    ASSERT_TRUE (controller->toggleCaptureABModels (false));
    ASSERT_TRUE (controller->toggleCaptureCabsim (true));
    ASSERT_TRUE (controller->updateCaptureCabsimModel (14002));
    ASSERT_TRUE (controller->updateCaptureCabIRParameter (3, 0.5f));
    settle ();
    EXPECT_FALSE (static_cast<bool> (capture->get ("compareABDevices")));
    EXPECT_TRUE (static_cast<bool> (capture->get ("cabsimActive")));
    EXPECT_EQ (capture->get ("cabsimUUID"), juce::var (juce::int64{14002}));
    EXPECT_EQ (element (3), juce::var (0.5));
    // The optional tells a bypass switched off from one the unit never heard of. Switching the
    // cabinet on must arrive as false, not merely leave the value unset.
    EXPECT_EQ (sessions.first ().cabinetBypassed, std::optional<bool> (false));

    // The request carries only the preset's value, factory flag and hash. The elements 1 and 2
    // checked below are not in it, so they can only come from the unit's answer.
    ASSERT_TRUE (controller->loadCaptureCabsimPreset (storedPreset (14010, "cab/Brit")));
    settle ();
    EXPECT_EQ (sessions.first ().presetLoaded, "cab/Brit");
    EXPECT_EQ (capture->get ("cabsimUUID"), juce::var (juce::int64{14010}));
    EXPECT_EQ (element (1), juce::var (0.25));
    EXPECT_EQ (element (2), juce::var ("ir/plate"));

    // Saving, the last step's state 7, and closing.
    ASSERT_TRUE (VelmoCaptureMessageSender::sendUpdateInfo (controller.get (), "Plexi", 2, 1));
    settle ();
    EXPECT_EQ (capture->get ("captureName"), juce::var ("Plexi"));
    EXPECT_EQ (capture->get ("captureType"), juce::var (2));
    EXPECT_EQ (capture->get ("preferredInstrument"), juce::var (1));
    EXPECT_EQ (wizard (), "version 0, selected 1, usb 0, saved 1");

    // Called without a state, this sends the last step's 7. It must go out before the close, since
    // the unit is expected to have recorded it within the session.
    ASSERT_TRUE (VelmoCaptureMessageSender::sendUpdateState (controller.get ()));
    ASSERT_TRUE (controller->closeCaptureDialog ());
    settle ();
    // The unit's list runs over the whole session, so the capture state from the earlier step
    // comes first. Closing adds nothing to it, because the first version closes by show_dialog:
    // false and not by a state.
    EXPECT_EQ (sessions.first ().states, (std::vector<int>{SimulatedCaptureSessions::captureState, 7}));
    EXPECT_FALSE (sessions.first ().open);
    // Closing resets the version and the selection but leaves the saved flag as it was.
    EXPECT_EQ (wizard (), "version -1, selected 0, usb 0, saved 1");
    EXPECT_EQ (notifications.posted.size (), 1) << "no further notification in the first version's run";
    EXPECT_EQ (captureRequests ().joinIntoString ("\n").contains ("no request id"), false);
}

TEST_F (CaptureSessions, AFirstVersionCaptureEndsWithTheUnitsErrorText)
{
    struct Case
    {
        int errorId;
        const char* text;
    };
    const Case cases[]{
        {1, "No signal detected, or signal too low. Please go back to the calibration screen and make sure the level "
            "meters are at a sensible level."},
        {2, "Signal too loud, clipping! Please go back to the calibration screen and make sure the level meters are "
            "not too loud."},
        {4, "Latency estimation failed. The captured device might have too much latency."},
    };

    // Confirming without asking first opens the session directly, so this test needs no
    // notification from the unit.
    ASSERT_TRUE (controller->confirmCaptureDialog ());
    settle ();
    ASSERT_EQ (wizard (), "version 0, selected 1, usb 0, saved 0");
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.errorId);
        // Set before the step that starts the capture. All three failures run in one session: step
        // 2 goes back and step 3 captures again. Each case has a different text, so one left over
        // from the case before cannot pass.
        sessions.failCaptureWith (c.errorId);
        ASSERT_TRUE (controller->setCaptureStep (2));
        ASSERT_TRUE (controller->setCaptureStep (3));
        settle ();
        EXPECT_EQ (capture->get ("errorMessage"), juce::var (c.text));
        EXPECT_EQ (capture->get ("uiState"), juce::var (4));
    }
}

TEST_F (CaptureSessions, AUnitThatCannotOpenSaysSoInEitherVersion)
{
    // Must be in place before the requests go out. Both versions are asked before settling, so
    // their refusals are handled in one exchange and have to appear once each.
    sessions.refuseOpening ("A preset has unsaved changes");
    ASSERT_TRUE (controller->openCaptureDialog (1));
    ASSERT_TRUE (controller->openCaptureDialog (2));
    settle ();

    EXPECT_EQ (captureRequests ().joinIntoString ("\n"),
               juce::StringArray ({"36: try_to_show_dialog: true", "63: open_dialog: true"}).joinIntoString ("\n"))
        << "no confirmation without the unit's try";
    EXPECT_EQ (notifications.posted.joinIntoString ("\n"),
               juce::StringArray ({"velmoCaptureCantOpenOnPmNotification @ version -1, selected 0, usb 0, saved 0",
                                   "velmoCaptureCantOpenOnPmNotification @ version -1, selected 0, usb 0, saved 0"})
                   .joinIntoString ("\n"));
    EXPECT_EQ (wizard (), "version -1, selected 0, usb 0, saved 0");
    // The unit's own counters confirm that neither session opened, independently of what the model
    // shows.
    EXPECT_EQ (sessions.first ().opened + sessions.second ().opened, 0);
}

TEST_F (CaptureSessions, ASecondVersionSessionRunsItsStatesJobAndRestartAndCloses)
{
    ASSERT_TRUE (controller->openCaptureDialog (2));
    settle ();
    // The two lines show the order of the changes: the wizard notification is posted while the
    // version is still -1, the state change only after the version and the usb state have been
    // set. The selected flag stays 0, as it belongs to the first version's run.
    EXPECT_EQ (
        notifications.posted.joinIntoString ("\n"),
        juce::StringArray ({"setVelmoCaptureWizardSelectedNotification(true) @ version -1, selected 0, usb 0, saved 0",
                            "receivedUsbStateChangeNotification @ version 1, selected 0, usb 1, saved 0"})
            .joinIntoString ("\n"));
    EXPECT_EQ (wizard (), "version 1, selected 0, usb 1, saved 0");
    EXPECT_EQ (capture->get ("hpLevel"), juce::var (-1.0)) << "the unit's port levels as it opened";

    // The first version's step is not the second's; the A/B switch is a state.
    notifications.posted.clear ();
    // Refused on the program's side, so no request goes out; the unit's list of states below holds
    // nothing but the 5 of the A/B switch.
    ASSERT_FALSE (controller->setCaptureStep (2));
    ASSERT_TRUE (controller->toggleCaptureABModels (true));
    settle ();
    EXPECT_EQ (sessions.second ().states, std::vector<int>{5});
    EXPECT_EQ (wizard (), "version 1, selected 0, usb 5, saved 0");

    // Training: state 3, then the cloud job's id; a control that lost the unit learns it again.
    capture->set ("uiState", 3);
    // The state has to go out before the job id; the unit notes whether the id came after state 3,
    // and that is checked below.
    ASSERT_TRUE (VelmoCapture2MessageSender::updateState (controller.get (), 3));
    ASSERT_TRUE (VelmoCapture2MessageSender (controller.get ()).sendJobId ("job-9"));
    settle ();
    EXPECT_EQ (sessions.second ().jobId, "job-9");
    EXPECT_TRUE (sessions.second ().jobIdAfterState3);
    EXPECT_EQ (capture2->get ("jobId"), juce::var ("")) << "the unit does not echo the job";

    // The unit speaks up here without being asked. This is how the job id gets into the model,
    // together with the flag for a lost connection and the usb state 3, which replaces the 5 of
    // the A/B switch.
    sessions.reportRunningJob (*unit);
    settle ();
    EXPECT_EQ (capture2->get ("jobId"), juce::var ("job-9"));
    EXPECT_TRUE (static_cast<bool> (capture2->get ("controlWasDisconnected")));
    EXPECT_EQ (capture2->get ("usbState"), juce::var (3));

    // The comparison: an IR parameter and a stored preset, the latter without a request id.
    ASSERT_TRUE (controller->toggleCaptureCabsim (false));
    ASSERT_TRUE (controller->updateCaptureIRParameter (0, "ir/room"));
    ASSERT_TRUE (controller->loadCaptureCabsimPreset (storedPreset (14020, "ir/Hall")));
    settle ();
    EXPECT_FALSE (static_cast<bool> (capture->get ("cabsimActive")));
    EXPECT_EQ (element (0), juce::var ("ir/room"));
    // The test sent only parameter 0 itself, so the value at 1 comes from the unit's answer to the
    // preset.
    EXPECT_EQ (element (1), juce::var (0.25));
    EXPECT_EQ (capture->get ("cabsimUUID"), juce::var (juce::int64{14020}));
    // The suffix marks the missing request id. The other requests of this session carry one, so
    // only this text may be expected with it.
    EXPECT_TRUE (captureRequests ().contains (
        R"(63: cabsim_model_preset { value: "ir/Hall" is_factory: false hash: 14020 } (no request id))"));

    // The information is kept, not reported back; the save reports it, in a wizard state.
    ASSERT_TRUE (VelmoCapture2MessageSender (controller.get ()).updateInfo ("Clean", 0, 3));
    settle ();
    // Nothing has changed at this point: the usb state is still the 3 of the training and saved is
    // 0, although the unit already holds the name.
    EXPECT_EQ (wizard (), "version 1, selected 0, usb 3, saved 0");
    using SaveOptions = usb::MessageSender::SendOptions<pb::VelmoCapture2Message>;
    // Sent through the general send with the action CREATE and no fields of its own, because what
    // is to be saved went to the unit with updateInfo. The unit counts it as a save and now
    // reports the information back.
    ASSERT_TRUE (VelmoCapture2MessageSender (controller.get ()).send (SaveOptions{usb::MessageAction::CREATE, {}, true, 0}));
    settle ();
    EXPECT_EQ (sessions.second ().saves, 1);
    EXPECT_EQ (wizard (), "version 1, selected 0, usb 3, saved 1");
    EXPECT_EQ (capture->get ("captureName"), juce::var ("Clean"));
    EXPECT_EQ (capture->get ("preferredInstrument"), juce::var (3));

    notifications.posted.clear ();
    ASSERT_TRUE (VelmoCapture2MessageSender::sendStartFromScratch (controller.get ()));
    settle ();
    EXPECT_EQ (sessions.second ().restarts, 1);
    // The restart is announced first, while the model still shows the saved capture. The saved
    // flag is gone by the second line, and the usb state goes from 3 to 1 only by the third, so a
    // listener to the first can still read the old state.
    EXPECT_EQ (
        notifications.posted.joinIntoString ("\n"),
        juce::StringArray ({"receivedStartFromScratchMessageNotification @ version 1, selected 0, usb 3, saved 1",
                            "setVelmoCaptureWizardSelectedNotification(true) @ version 1, selected 0, usb 3, saved 0",
                            "receivedUsbStateChangeNotification @ version 1, selected 0, usb 1, saved 0"})
            .joinIntoString ("\n"));

    // Closing is state 6.
    notifications.posted.clear ();
    ASSERT_TRUE (controller->closeCaptureDialog ());
    settle ();
    EXPECT_FALSE (sessions.second ().open);
    EXPECT_EQ (sessions.second ().states.back (), 6);
    // The wizard is told to close while the version is still 1; by the time the state change is
    // posted, the version is -1 and the usb state 6.
    EXPECT_EQ (
        notifications.posted.joinIntoString ("\n"),
        juce::StringArray ({"setVelmoCaptureWizardSelectedNotification(false) @ version 1, selected 0, usb 1, saved 0",
                            "receivedUsbStateChangeNotification @ version -1, selected 0, usb 6, saved 0"})
            .joinIntoString ("\n"));
    // The 6 stays in the model after closing, so whether a session is open has to be read from the
    // version and not from the usb state.
    EXPECT_EQ (wizard (), "version -1, selected 0, usb 6, saved 0");
}

TEST_F (CaptureSessions, EachOperationSendsTheSelectedVersionsMessageOrNothing)
{
    struct Case
    {
        const char* name;
        // Returns the controller's own result, which must be true exactly when a request is
        // expected.
        std::function<bool (common::UsbController&)> send;
        // What the unit receives with the first version selected, the second, and none.
        const char* first;
        const char* second;
        const char* none;
    };
    // Captured by the row's function and used again for each selected version, so it has to stay
    // unchanged from one call to the next.
    auto preset = storedPreset (9, "cab/x");
    // A null text means that the operation returns false and sends nothing. Opening and confirming
    // name their version themselves and ignore the selection. The first version's step 2 goes out
    // as state 3. Impedance position 8 is sent as 8 / 8 = 1 and position 2 as 2 / 8 = 0.25. A
    // switch turned off shows its index alone, since its value is a zero that is not on the wire.
    const Case cases[]{
        {"opening the first version", [] (auto& c) { return c.openCaptureDialog (1); }, "36: try_to_show_dialog: true",
         "36: try_to_show_dialog: true", "36: try_to_show_dialog: true"},
        {"opening the second version", [] (auto& c) { return c.openCaptureDialog (2); }, "63: open_dialog: true",
         "63: open_dialog: true", "63: open_dialog: true"},
        {"opening a version there is not", [] (auto& c) { return c.openCaptureDialog (0); }, nullptr, nullptr, nullptr},
        {"confirming", [] (auto& c) { return c.confirmCaptureDialog (); }, "36: show_dialog: true",
         "36: show_dialog: true", "36: show_dialog: true"},
        {"closing", [] (auto& c) { return c.closeCaptureDialog (); }, "36: show_dialog: false", "63: state: 6",
         nullptr},
        {"a step", [] (auto& c) { return c.setCaptureStep (2); }, "36: state: 3", nullptr, nullptr},
        {"the cabinet on", [] (auto& c) { return c.toggleCaptureCabsim (true); }, "36: model_ab_bypass: false",
         "63: cabsim_bypass: false", nullptr},
        {"A/B on", [] (auto& c) { return c.toggleCaptureABModels (true); }, "36: toggle_ab_model: true", "63: state: 5",
         nullptr},
        {"input 1's level", [] (auto& c) { return c.setCaptureInputLevel (1, 0.7f); }, "36: parameters { value: 0.7 }",
         "63: parameters { value: 0.7 }", nullptr}, // index 0: a proto3 zero is not on the wire
        {"input 2's level", [] (auto& c) { return c.setCaptureInputLevel (2, 0.7f); },
         "36: parameters { index: 5 value: 0.7 }", "63: parameters { index: 5 value: 0.7 }", nullptr},
        {"input 3 is input 2", [] (auto& c) { return c.setCaptureInputLevel (3, 0.7f); },
         "36: parameters { index: 5 value: 0.7 }", "63: parameters { index: 5 value: 0.7 }", nullptr},
        {"input 1's type", [] (auto& c) { return c.setCaptureInputType (1, 1); },
         "36: parameters { index: 2 value: 1 }", "63: parameters { index: 2 value: 1 }", nullptr},
        {"input 2's phantom power", [] (auto& c) { return c.setCaptureInputPhantom (2, true); },
         "36: parameters { index: 9 value: 1 }", "63: parameters { index: 9 value: 1 }", nullptr},
        {"input 1's impedance, the last of nine", [] (auto& c) { return c.setCaptureInputImpedance (1, 8.0f); },
         "36: parameters { index: 13 value: 1 }", "63: parameters { index: 13 value: 1 }", nullptr},
        {"input 2's impedance", [] (auto& c) { return c.setCaptureInputImpedance (2, 2.0f); },
         "36: parameters { index: 14 value: 0.25 }", "63: parameters { index: 14 value: 0.25 }", nullptr},
        {"a port switch off", [] (auto& c) { return c.setCapturePortSwitch (11, false); },
         "36: parameters { index: 11 }", "63: parameters { index: 11 }", nullptr},
        {"the headphones", [] (auto& c) { return c.setCaptureHeadphoneLevel (0.5f); },
         "36: parameters { index: 12 value: 0.5 }", "63: parameters { index: 12 value: 0.5 }", nullptr},
        {"a cabinet parameter", [] (auto& c) { return c.updateCaptureCabIRParameter (4, 0.5f); },
         "36: model_ab { params { param_values { float_value: 0.5 } index: 4 } }",
         "63: cabsim { params { param_values { float_value: 0.5 } index: 4 } }", nullptr},
        {"a cabinet model", [] (auto& c) { return c.updateCaptureCabsimModel (14002); }, "36: model_ab { hash: 14002 }",
         "63: cabsim { hash: 14002 }", nullptr},
        {"an IR parameter", [] (auto& c) { return c.updateCaptureIRParameter (0, "ir/a"); },
         R"(36: model_ab { params { param_values { string_value: "ir/a" } index: 0 } })",
         R"(63: cabsim { params { param_values { string_value: "ir/a" } index: 0 } })", nullptr},
        {"a stored preset", [preset] (auto& c) { return c.loadCaptureCabsimPreset (preset); },
         R"(36: model_ab_preset { value: "cab/x" is_factory: false hash: 9 })",
         R"(63: cabsim_model_preset { value: "cab/x" is_factory: false hash: 9 } (no request id))", nullptr},
    };

    for (const auto& c : cases)
        for (int selected : {0, 1, -1})
        {
            SCOPED_TRACE (juce::String (c.name) + ", selected " + juce::String (selected));
            // Set in the model directly, without a session, so the same controller has to look up
            // the version at each call instead of keeping the one it saw first.
            capture->set ("selectedCaptureVersion", selected);
            // Version 0 stands for the first, 1 for the second and -1 for no session, the same
            // numbers the wizard line shows.
            const auto expected = selected == 0 ? c.first : selected == 1 ? c.second : c.none;
            const auto before = captureRequests ().size ();

            EXPECT_EQ (c.send (*controller), expected != nullptr);
            // The scene request sent here arrives after anything the operation sent, so finding no
            // new capture request proves that none was made. Answers are not dispatched by this
            // wait, unlike in settle(), so the test itself lets no receiver change the selection.
            waitForTheUnit ();
            const auto requests = captureRequests ();
            // Fatal, because the entry read below exists only if exactly one request was added.
            ASSERT_EQ (requests.size (), before + (expected != nullptr ? 1 : 0)) << requests.joinIntoString ("\n");
            if (expected != nullptr)
            {
                // The number of requests before the call is also the index of the first one added
                // by it.
                EXPECT_EQ (requests[before], juce::String (expected));
            }
        }
}
