// The capture receivers of both versions over the capture model as the application makes it:
// the port table with its conversions and bounds, the comparison model, each step's fields,
// and the notifications in order with what the model shows when each is posted.
#include "CaptureFixture.h"
#include "support/LogCapture.h"

#include "app/usb/protocol/MessageCatalogue.h"
#include "app/usb/receivers/VelmoCapture2MessageReceiver.h"
#include "app/usb/receivers/VelmoCaptureMessageReceiver.h"
#include "velmo_mvc/mvc/collections/CollectionModelNode.h"

#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include <limits>

using namespace velmo::malvor::usb;
using namespace malvor::test;
namespace pb = malvor_protobuf_v2;

namespace
{
// Compares unequal to everything, itself included, so a check for it by equality would miss it. It
// stands beside the infinities as a value that must be refused before any conversion.
constexpr float notANumber = std::numeric_limits<float>::quiet_NaN ();
constexpr float infinity = std::numeric_limits<float>::infinity ();

// Builds the record a receiver would get from the device. The type number and the message class
// are separate arguments and nothing here checks that they agree, so the caller must pair them: 36
// with VelmoCaptureMessage, 63 with VelmoCapture2Message.
template <typename T> DeviceMessage recordOf (int type, const T& message)
{
    DeviceMessage record ("/dev/hidraw-capture");
    record.setType (type).setPayload (message);
    return record;
}

// Uses EXPECT and not ASSERT because googletest's fatal assertions need a function that returns
// void. Text that does not parse therefore fails the test but still returns a message, perhaps
// partly filled, and the caller carries on with it.
template <typename T> T parsed (const char* text)
{
    T message;
    EXPECT_TRUE (google::protobuf::TextFormat::ParseFromString (text, &message)) << text;
    return message;
}

// Holds one main model, its two capture models, a receiver for each protocol version and a
// recorder of what they post. The receivers get the main model through a callback that reads the
// member at call time, so replacing the member is enough to redirect them. Tests with many cases
// call fresh() for each case, which keeps one case's writes out of the next.
class CaptureReceivers : public ::testing::Test
{
protected:
    void SetUp () override
    {
        // The member initialisers leave a null pointer where a model is absent. A fatal failure
        // here keeps the test body from running, so the tests and helpers can dereference all
        // three without checks.
        ASSERT_NE (main, nullptr);
        ASSERT_NE (capture, nullptr);
        ASSERT_NE (capture2, nullptr);
    }

    /** A new main model, and receivers that have not looked it up yet. */
    void fresh ()
    {
        // The order matters: each submodel is taken from the model made just before it. The
        // receivers are replaced too, since anything the old ones had looked up would belong to
        // the discarded model. The notification recorder is kept, so its list goes on growing
        // until a test clears it.
        main = makeMainModel ();
        capture = main->getSubModel ("velmoCapture");
        capture2 = capture->getSubModel ("capture2Model");
        first = std::make_unique<VelmoCaptureMessageReceiver> ([this] { return main.get (); });
        second = std::make_unique<VelmoCapture2MessageReceiver> ([this] { return main.get (); });
    }

    /** A message of either version, given in text form, with its action; its result. */
    int receive (int version, const char* text)
    {
        // The version picks the receiver, the message type and the protobuf class together, so the
        // three cannot get out of step.
        if (version == 1)
            return first->handleMessage (
                recordOf (MalvorMessageType::VelmoCapture, parsed<pb::VelmoCaptureMessage> (text)));
        return second->handleMessage (
            recordOf (MalvorMessageType::VelmoCapture2, parsed<pb::VelmoCapture2Message> (text)));
    }

    // Sends an update with a single port parameter. The float is set directly and not through
    // text, so NaN, infinities and values such as 0.49f reach the receiver exactly as given.
    int receivePort (int version, int index, float value)
    {
        pb::VelmoCaptureParameter parameter;
        parameter.set_index (index);
        parameter.set_value (value);
        if (version == 1)
        {
            pb::VelmoCaptureMessage message;
            message.set_action (MessageAction::UPDATE);
            *message.add_parameters () = parameter;
            return first->handleMessage (recordOf (MalvorMessageType::VelmoCapture, message));
        }
        pb::VelmoCapture2Message message;
        message.set_action (MessageAction::UPDATE);
        *message.add_parameters () = parameter;
        return second->handleMessage (recordOf (MalvorMessageType::VelmoCapture2, message));
    }

    // Reads the "value" property of one child of the capture model, which is a collection as well
    // as a node with properties. The index is not checked here: it must lie within 0 to 22, as the
    // model has 23 elements.
    juce::var element (int index) const
    {
        auto* elements = dynamic_cast<velmo::mvc::CollectionModelNode*> (capture.get ());
        return elements->getItemUnchecked (index)->get ("value");
    }

    /** The wizard's life as the notifications' observers would read it. */
    juce::String lifeNow () const
    {
        // Joins four properties from three models into one line, with booleans shown as 0 or 1.
        // The recorder calls this at the moment of each post, so comparing its text with the line
        // read afterwards shows whether a write came before or after the notification.
        return "version " + capture->get ("selectedCaptureVersion").toString () + ", selected " +
               main->get ("velmoCaptureSelected").toString () + ", usb " + capture2->get ("usbState").toString () +
               ", saved " + capture->get ("captureSavedFromPM").toString ();
    }

    // Declaration order is initialisation order here: the capture models are derived from this
    // pointer, so it must stay first. Making it also registers the resources and model types that
    // later createModel calls rely on.
    std::shared_ptr<velmo::mvc::ModelNode> main = makeMainModel ();
    std::shared_ptr<velmo::mvc::ModelNode> capture = main != nullptr ? main->getSubModel ("velmoCapture") : nullptr;
    std::shared_ptr<velmo::mvc::ModelNode> capture2 =
        capture != nullptr ? capture->getSubModel ("capture2Model") : nullptr;
    std::unique_ptr<VelmoCaptureMessageReceiver> first =
        std::make_unique<VelmoCaptureMessageReceiver> ([this] { return main.get (); });
    std::unique_ptr<VelmoCapture2MessageReceiver> second =
        std::make_unique<VelmoCapture2MessageReceiver> ([this] { return main.get (); });
    // Declared last so that it is destroyed first: the previous notification manager is back in
    // place before the receivers and the models read by the snapshot go away.
    PostedCaptureNotifications notifications{[this] { return lifeNow (); }};
};
} // namespace

// Pins the starting values that the other tests lean on. For instance hpLevel starts at 0.0 and
// in1Impedance at 1M, so a case expecting -14 or 10M can only pass if the receiver wrote it. A
// changed default in the model document shows up here first.
TEST_F (CaptureReceivers, TheModelStartsAtItsDefaults)
{
    EXPECT_EQ (propertiesOf (*capture),
               "alternateTime=0\ncabParamsPage=1\ncabResponseSelectedBand=0\ncabsimActive=0\ncabsimUUID=12043\ncaptureName=\n"
               "captureProgress=0\ncaptureSavedFromPM=0\n"
               "captureType=0\ncompareABDevices=1\nerrorMessage=\nhpLevel=0.0\nin1Ground=0\nin1Impedance=1M\n"
               "in1Level=0.0\nin1Meter=0.0\nin1Phantom=0\nin1Type=0\nin2Ground=0\nin2Impedance=1M\nin2Level=0.0\n"
               "in2Meter=0.0\nin2Phantom=0\nin2Type=0\nirParamsPage=1\nout1Ground=0\nout2Ground=0\npreferredInstrument=0\n"
               "selectedCaptureVersion=-1\nselectedDualIR=1\nuiState=-1");
    EXPECT_EQ (propertiesOf (*capture2), "audioUploadMeta=\ncalibrationAudioUrl=\ncaptureJobCanUse=-1\ncloudErrorMessage=\n"
                                         "controlWasDisconnected=0\nhasCalibrationData=0\nhasTrainingData=0\nignoreHttpResponses=0\n"
                                         "inputAudioUrl=\njobId=\nproductId=\nprogress=0\nreceivedAudioUploadUrl=0\nstatus=\n"
                                         "statusReason=\nstatusTitle=\ntargetAudioUploadUrl=\nusbState=0");
    // The elements are children and not properties, so the listings above do not cover them. This
    // count is what makes 22 the last valid index and 23 the first one past the end in the
    // comparison model test.
    EXPECT_EQ (dynamic_cast<velmo::mvc::CollectionModelNode*> (capture.get ())->getNumItems (), 23);
    EXPECT_FALSE (static_cast<bool> (main->get ("velmoCaptureSelected")));
}

// Both receivers must give the same result for the same port and value, so each row runs once per
// version on a new model.
TEST_F (CaptureReceivers, PortParametersConvertByTheTableInBothVersions)
{
    struct Case
    {
        int index;
        float value;
        const char* property;
        juce::var expected;
        // Names a phantom property to switch on before the message. Its default is off, so without
        // this a port that clears it would look the same as one that leaves it alone.
        const char* phantomBefore = nullptr; // set true first: the type ports clear it below 0.5
        juce::var phantomAfter = {};
    };
    // The hpLevel rows fit a line from -40 to 12 with the input held to 0 to 1: 0.5 gives -40 +
    // 0.5 * 52 = -14, while 1.5 and -1 stop at the two ends. The grounds do not share one
    // threshold: 0.3 turns in1Ground on but leaves in2Ground off, which needs 0.5. The 0.7f row
    // expects a float as well, because 0.7 as a double is a slightly different number; 0.25 and
    // 0.5 are exact in both.
    const Case cases[]{
        {0, 0.25f, "in1Level", 0.25},
        {1, 0.5f, "in1Meter", 0.5},
        {2, 0.0f, "in1Type", 0, "in1Phantom", false},
        {2, 1.0f, "in1Type", 1, "in1Phantom", true},
        {3, 0.3f, "in1Ground", true},
        {4, 0.0f, "in1Phantom", false, "in1Phantom", false},
        {5, 0.7f, "in2Level", 0.7f},
        {6, 1.0f, "in2Meter", 1.0},
        {7, 0.2f, "in2Type", 0, "in2Phantom", false},
        {8, 0.3f, "in2Ground", false},
        {8, 0.5f, "in2Ground", true},
        {8, -0.5f, "in2Ground", false},
        {9, 0.5f, "in2Phantom", true},
        {10, 0.7f, "out1Ground", true},
        {11, 0.49f, "out2Ground", false},
        {12, 0.5f, "hpLevel", -14.0},
        {12, 1.5f, "hpLevel", 12.0},
        {12, -1.0f, "hpLevel", -40.0},
        {13, 1.0f, "in1Impedance", "10M"},
        {13, 0.375f, "in1Impedance", "91k"},
        {13, 0.0f, "in1Impedance", "10k"},
        {14, 2.0f, "in2Impedance", "10M"},
        {14, -3.0f, "in2Impedance", "10k"},
    };

    for (int version : {1, 2})
        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String ("version ") + juce::String (version) + ", port " + juce::String (c.index) +
                          " = " + juce::String (c.value));
            fresh ();
            // Must follow fresh(), which would otherwise throw the setting away with the old
            // model.
            if (c.phantomBefore != nullptr)
                capture->set (c.phantomBefore, true);

            ASSERT_EQ (receivePort (version, c.index, c.value), MessageReceiver::handled);
            EXPECT_EQ (capture->get (c.property), c.expected) << capture->get (c.property).toString ();
            if (c.phantomBefore != nullptr)
            {
                // Type 0 must have cleared the phantom flag and type 1 must have left it on. The
                // row for port 4 names in1Phantom as both the property and the flag, so it shows a
                // real change from true to false.
                EXPECT_EQ (capture->get (c.phantomBefore), c.phantomAfter);
            }
        }
}

// The table has rows for ports 0 to 14, so -1 and 15 are the nearest indexes outside it. Those are
// passed over without a warning, while a known port with a value that is not finite logs one. In
// both situations the message still counts as handled.
TEST_F (CaptureReceivers, PortsOutsideTheTableAndValuesThatAreNotNumbersWriteNothing)
{
    struct Case
    {
        int index;
        float value;
        const char* warning; // the WARN line, or none for an index the table has no row for
    };
    const Case cases[]{
        {-1, 1.0f, nullptr},
        {15, 1.0f, nullptr},
        {12, notANumber, "Capture port parameter 12 (hpLevel) not written: its value is not a finite number"},
        {0, infinity, "Capture port parameter 0 (in1Level) not written: its value is not a finite number"},
        {13, -infinity, "Capture port parameter 13 (in1Impedance) not written: its value is not a finite number"},
        {2, notANumber, "Capture port parameter 2 (in1Type) not written: its value is not a finite number"},
    };

    // These settings differ from the defaults, so a reset or a clamped write would show in the
    // comparison. They have to be made before the snapshot is taken.
    capture->set ("in1Phantom", true); // a type port would clear it first
    capture->set ("hpLevel", 6.0);
    const auto before = propertiesOf (*capture);
    // No new model is made between cases, since none of them may change anything. If one did
    // write, the cases after it would fail against the same snapshot too.
    for (int version : {1, 2})
        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String ("version ") + juce::String (version) + ", port " + juce::String (c.index));
            // Made anew for each case so that the count of one below belongs to this message
            // alone; the same warning is expected again when the second version runs.
            LogCapture log;
            EXPECT_EQ (receivePort (version, c.index, c.value), MessageReceiver::handled);
            EXPECT_EQ (propertiesOf (*capture), before);
            if (c.warning != nullptr)
            {
                EXPECT_EQ (log.count (c.warning), 1) << log.lines ().joinIntoString ("\n");
                EXPECT_TRUE (log.lineWithMessage (c.warning).contains ("WARN"));
            }
            EXPECT_TRUE (log.linesWith ("ERROR").isEmpty ()) << log.lines ().joinIntoString ("\n");
        }
}

// The two versions carry the comparison model in differently named fields but write it to the same
// places: the hash becomes cabsimUUID and each param goes to the element at its index.
TEST_F (CaptureReceivers, AComparisonModelSetsItsIdAndWritesItsParametersToTheElements)
{
    for (int version : {1, 2})
    {
        SCOPED_TRACE (version);
        fresh ();

        // Only the field name differs between the versions, so one message text serves both. Its
        // params cover a float, an integer with a second value, a string, a param with no value,
        // the last element and an index one past it.
        const auto field = juce::String (version == 1 ? "model_ab" : "cabsim");
        const auto message = "action: UPDATE " + field + R"( { hash: 14002
              params { index: 0 param_values { float_value: 0.5 } }
              params { index: 1 param_values { int_value: 3 } param_values { int_value: 9 } }
              params { index: 2 param_values { string_value: "ir/room" } }
              params { index: 3 }
              params { index: 22 param_values { float_value: 1 } }
              params { index: 23 param_values { float_value: 1 } } })";
        LogCapture log;
        ASSERT_EQ (receive (version, message.toRawUTF8 ()), MessageReceiver::handled);
        // The id is expected as a 64-bit integer, not as text or a floating-point number.
        EXPECT_EQ (capture->get ("cabsimUUID"), juce::var (juce::int64{14002}));
        EXPECT_EQ (element (0), juce::var (0.5));
        EXPECT_EQ (element (1), juce::var (3)) << "the first value";
        EXPECT_EQ (element (2), juce::var ("ir/room"));
        // The element keeps its starting value, which is the text "0.0" and not a number. A
        // receiver that filled in a zero for the absent value would fail here.
        EXPECT_EQ (element (3), juce::var ("0.0")) << "a param without a value writes nothing";
        EXPECT_EQ (element (22), juce::var (1.0)) << "the last element";
        EXPECT_TRUE (log.linesWith ("ERROR").isEmpty ()) << "index 23 is past the elements: skipped\n"
                                                         << log.lines ().joinIntoString ("\n");

        // Hash 0 keeps the model id; a number that is not finite is not written.
        const auto second =
            "action: UPDATE " + field + R"( { hash: 0 params { index: 0 param_values { float_value: nan } }
              params { index: 4 param_values { float_value: 0.125 } } })";
        // The local variable named second hides the fixture's receiver of that name within this
        // loop, but receive() is a member function and still reaches the receiver. The model is
        // not renewed before this message, because the checks below need the values left by the
        // first one.
        ASSERT_EQ (receive (version, second.toRawUTF8 ()), MessageReceiver::handled);
        EXPECT_EQ (capture->get ("cabsimUUID"), juce::var (juce::int64{14002}));
        // The 0.5 from the first message survives the NaN, and the next param in the same message
        // is still written: one refused value does not stop the rest.
        EXPECT_EQ (element (0), juce::var (0.5));
        EXPECT_EQ (element (4), juce::var (0.125));
        EXPECT_EQ (log.count ("Capture model parameter 0 not written: its value is not a finite number"), 1);
    }
}

// The two text columns give the wizard's life at the time of the post and after the message. For
// try_to_show_dialog the post sees selected 0 and the end state is selected 1, so an observer
// still reads the old state. show_dialog selects version 0 without posting anything.
TEST_F (CaptureReceivers, FirstVersionStepsWriteTheirFieldsAndPostBeforeTheChangesShow)
{
    struct Case
    {
        const char* name;
        const char* message;
        const char* posted; // with the wizard's life when each was posted
        const char* after;  // the wizard's life afterwards
        // Further capture properties to check, for what the life line does not show. A property
        // that is not listed goes unchecked in that case.
        std::vector<std::pair<const char*, juce::var>> fields = {};
    };
    // The bypass flag is stored inverted: model_ab_bypass true gives cabsimActive false. In the
    // save rows the state is applied after the save info, so state 2 leaves the saved flag at 1
    // while state 1 brings it back to 0, though the name is kept.
    const Case cases[]{
        {"the unit asks to open", "try_to_show_dialog: true",
         "sendShowCaptureDialogMessageNotification @ version -1, selected 0, usb 0, saved 0",
         "version -1, selected 1, usb 0, saved 0"},
        {"the unit opens", "show_dialog: true", "", "version 0, selected 1, usb 0, saved 0"},
        {"the unit closes", "show_dialog: false", "", "version -1, selected 0, usb 0, saved 0"},
        {"the unit cannot open", R"(show_dialog_fail_reason: "busy")",
         "velmoCaptureCantOpenOnPmNotification @ version -1, selected 0, usb 0, saved 0",
         "version -1, selected 0, usb 0, saved 0"},
        {"A/B off",
         "toggle_ab_model: false",
         "",
         "version -1, selected 0, usb 0, saved 0",
         {{"compareABDevices", false}}},
        {"the cabinet bypassed is the cabinet off",
         "model_ab_bypass: true",
         "",
         "version -1, selected 0, usb 0, saved 0",
         {{"cabsimActive", false}}},
        {"the cabinet not bypassed",
         "model_ab_bypass: false",
         "",
         "version -1, selected 0, usb 0, saved 0",
         {{"cabsimActive", true}}},
        {"a saved capture",
         R"(save_info { name: "Plexi" device: 2 instrument: 5 } state: 2)",
         "",
         "version -1, selected 0, usb 0, saved 1",
         {{"captureName", "Plexi"}, {"captureType", 2}, {"preferredInstrument", 5}, {"uiState", 2}}},
        {"a state of 1 in the same message clears the saved flag again",
         R"(save_info { name: "Plexi" } state: 1)",
         "",
         "version -1, selected 0, usb 0, saved 0",
         {{"captureName", "Plexi"}, {"uiState", 1}}},
        {"progress", "progress: 40", "", "version -1, selected 0, usb 0, saved 0", {{"captureProgress", 40}}},
        {"error 1",
         "error_id: 1",
         "",
         "version -1, selected 0, usb 0, saved 0",
         {{"errorMessage",
           "No signal detected, or signal too low. Please go back to the calibration screen and make sure the level "
           "meters are at a sensible level."}}},
        {"error 2",
         "error_id: 2",
         "",
         "version -1, selected 0, usb 0, saved 0",
         {{"errorMessage",
           "Signal too loud, clipping! Please go back to the calibration screen and make sure the level meters are "
           "not too loud."}}},
        {"error 4",
         "error_id: 4",
         "",
         "version -1, selected 0, usb 0, saved 0",
         {{"errorMessage", "Latency estimation failed. The captured device might have too much latency."}}},
        {"error 3 has no text", "error_id: 3", "", "version -1, selected 0, usb 0, saved 0", {{"errorMessage", ""}}},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        fresh ();
        // The default error text is already empty, so error 3, which has no text, could pass
        // without any write. Starting from an old message proves that it is replaced.
        capture->set ("errorMessage", juce::String ("an earlier failure"));
        // The recorder outlives fresh(), so without this each case would also see the posts of
        // those before it.
        notifications.posted.clear ();

        // The joined string is a temporary and the pointer into it lasts only for this expression.
        // That is enough, since receive() parses the text before it returns.
        ASSERT_EQ (receive (1, (juce::String ("action: UPDATE ") + c.message).toRawUTF8 ()), MessageReceiver::handled);
        EXPECT_EQ (notifications.posted.joinIntoString ("\n"), c.posted);
        EXPECT_EQ (lifeNow (), c.after);
        for (const auto& [property, value] : c.fields)
            EXPECT_EQ (capture->get (property), value) << property << " = " << capture->get (property).toString ();
    }
}

// The order of posts and writes is the point here. For state 3 the wizard notification goes out
// while the version is still -1 and usb 0; then both are written, and the usb notification sees
// version 1 and usb 3. Selected stays 0 in every row, because the receiver only asks for the
// selection by notification and no reaction is attached to the recorder.
TEST_F (CaptureReceivers, SecondVersionStepsWriteTheirFieldsAndPostInOrder)
{
    struct Case
    {
        const char* name;
        const char* message;
        // Puts the new capture model into the state the case starts from; an empty function leaves
        // it at its defaults.
        std::function<void (velmo::mvc::ModelNode& capture)> before;
        const char* posted;
        const char* after;
        std::vector<std::pair<const char*, juce::var>> fields = {};
    };
    // Version 1 is the value the second version's receiver writes when it opens the wizard, so
    // this imitates a wizard already open.
    const auto open = [] (velmo::mvc::ModelNode& c) { c.set ("selectedCaptureVersion", 1); };
    const auto saved = [] (velmo::mvc::ModelNode& c) { c.set ("captureSavedFromPM", true); };
    // Any save in this state must set the saved flag. With uiState at its default of -1 the same
    // message stores the name but leaves the flag at 0.
    const auto wizardState = [] (velmo::mvc::ModelNode& c) { c.set ("uiState", 3); };
    // A refusal needs error id -1 and a state that is 0 or absent. With state 0 the refusal is
    // posted first and the closing and usb notifications follow; with no state it is posted alone.
    // State 2 with the same error counts as running and posts the opening instead. Starting from
    // scratch posts while saved is still 1 and clears it afterwards, even when the field is false.
    const Case cases[]{
        {"a state other than 0 and 6 opens the wizard",
         "state: 3",
         {},
         "setVelmoCaptureWizardSelectedNotification(true) @ version -1, selected 0, usb 0, saved 0\n"
         "receivedUsbStateChangeNotification @ version 1, selected 0, usb 3, saved 0",
         "version 1, selected 0, usb 3, saved 0"},
        {"state 6 closes it", "state: 6", open,
         "setVelmoCaptureWizardSelectedNotification(false) @ version 1, selected 0, usb 0, saved 0\n"
         "receivedUsbStateChangeNotification @ version -1, selected 0, usb 6, saved 0",
         "version -1, selected 0, usb 6, saved 0"},
        {"the unit cannot open",
         R"(state: 0 error_id: -1 error_string: "busy")",
         {},
         "velmoCaptureCantOpenOnPmNotification @ version -1, selected 0, usb 0, saved 0\n"
         "setVelmoCaptureWizardSelectedNotification(false) @ version -1, selected 0, usb 0, saved 0\n"
         "receivedUsbStateChangeNotification @ version -1, selected 0, usb 0, saved 0",
         "version -1, selected 0, usb 0, saved 0"},
        {"nor without a state",
         R"(error_id: -1 error_string: "busy")",
         {},
         "velmoCaptureCantOpenOnPmNotification @ version -1, selected 0, usb 0, saved 0",
         "version -1, selected 0, usb 0, saved 0"},
        {"an error in a running state is no refusal", R"(state: 2 error_id: -1 error_string: "busy")", open,
         "setVelmoCaptureWizardSelectedNotification(true) @ version 1, selected 0, usb 0, saved 0\n"
         "receivedUsbStateChangeNotification @ version 1, selected 0, usb 2, saved 0",
         "version 1, selected 0, usb 2, saved 0"},
        {"nor is another error id",
         R"(error_id: 2 error_string: "busy")",
         {},
         "",
         "version -1, selected 0, usb 0, saved 0"},
        {"a running job", R"(job_id: "job-7")", {}, "", "version -1, selected 0, usb 0, saved 0"},
        {"a capture saved before the wizard has a state leaves the flag",
         R"(save_info { name: "Clean" device: 1 instrument: 2 })",
         {},
         "",
         "version -1, selected 0, usb 0, saved 0",
         {{"captureName", "Clean"}, {"captureType", 1}, {"preferredInstrument", 2}}},
        {"one saved in a wizard state sets it",
         R"(save_info { name: "Clean" })",
         wizardState,
         "",
         "version -1, selected 0, usb 0, saved 1",
         {{"captureName", "Clean"}}},
        {"starting from scratch, whatever the flag says", "start_from_scratch: false", saved,
         "receivedStartFromScratchMessageNotification @ version -1, selected 0, usb 0, saved 1",
         "version -1, selected 0, usb 0, saved 0"},
        {"the cabinet not bypassed, and a port",
         "cabsim_bypass: false parameters { index: 12 value: 0.5 }",
         {},
         "",
         "version -1, selected 0, usb 0, saved 0",
         {{"cabsimActive", true}, {"hpLevel", -14.0}}},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        fresh ();
        // A std::function made from empty braces throws when called, so the cases that need no
        // preparation are skipped here.
        if (c.before)
            c.before (*capture);
        // Cleared after the preparation, so that only what the message itself causes is compared.
        notifications.posted.clear ();

        ASSERT_EQ (receive (2, (juce::String ("action: UPDATE ") + c.message).toRawUTF8 ()), MessageReceiver::handled);
        EXPECT_EQ (notifications.posted.joinIntoString ("\n"), c.posted);
        EXPECT_EQ (lifeNow (), c.after);
        for (const auto& [property, value] : c.fields)
            EXPECT_EQ (capture->get (property), value) << property << " = " << capture->get (property).toString ();
    }

    // The job: the second model holds it, with the sign that the control lost the unit meanwhile.
    EXPECT_EQ (capture2->get ("jobId"), juce::var ("")) << "from the last case's fresh model";
    // The life line shows neither the job nor the disconnection flag, so the table row for a job
    // can only prove that nothing is posted. This repeats that message and reads the second model
    // directly; both properties start empty or false.
    ASSERT_EQ (receive (2, R"(action: UPDATE job_id: "job-7")"), MessageReceiver::handled);
    EXPECT_EQ (capture2->get ("jobId"), juce::var ("job-7"));
    EXPECT_TRUE (static_cast<bool> (capture2->get ("controlWasDisconnected")));
}

// Covers two ways a message can have no effect, with different results: an action other than
// UPDATE counts as handled, while a payload that protobuf rejects gives parseFailed.
TEST_F (CaptureReceivers, OtherActionsAndUnparsablePayloadsChangeNothing)
{
    // Taken over all three models, so a stray write to the main model's selection or to the second
    // model's usb state would be noticed as well.
    const auto before = propertiesOf (*capture) + propertiesOf (*capture2) + propertiesOf (*main);
    EXPECT_EQ (receive (1, "action: READ show_dialog: true try_to_show_dialog: true"), MessageReceiver::handled);
    EXPECT_EQ (receive (2, "action: CREATE state: 3 start_from_scratch: true"), MessageReceiver::handled);

    juce::MemoryBlock frame;
    const char broken[] = {0x1a, 0x05, 'a', 'b'}; // a field that runs past the end
    frame.append (broken, sizeof (broken));
    // The type is the first byte of the eight-byte trailer that follows the payload. Each pass
    // appends its own trailer to a copy, so the payload bytes stay the same for both receivers.
    for (const std::uint8_t type : {36, 63})
    {
        auto whole = frame;
        const std::uint8_t trailer[8] = {type, 0, 0, 0, 0, 0, 0, 0};
        whole.append (trailer, sizeof (trailer));
        DeviceMessage record ("/dev/hidraw-capture");
        // The trailer is decoded before the payload, and the && keeps that order. Both must
        // succeed, so that the failure checked below comes from parsing the message and not from
        // reading the frame.
        ASSERT_TRUE (record.decodeTrailer (whole) && record.decodePayload (whole));
        LogCapture log; // the parse failure's own line
        EXPECT_EQ (type == 36 ? first->handleMessage (record) : second->handleMessage (record),
                   MessageReceiver::parseFailed);
    }

    EXPECT_EQ (propertiesOf (*capture) + propertiesOf (*capture2) + propertiesOf (*main), before);
    EXPECT_TRUE (notifications.posted.isEmpty ());
}

// Two situations lead to the same outcome: a main model without a velmoCapture submodel, and no
// main model at all. Neither may crash or post anything, and the result is 0, the same as for the
// message that is applied at the end.
TEST_F (CaptureReceivers, WithoutACaptureModelAMessageIsLoggedAndIgnored)
{
    // The factory can make this document because the fixture's own main model has already
    // registered the resources and model types.
    auto bare = velmo::mvc::ModelFactory::getInstance ()->createModel (juce::String ("tempoModel.xml"));
    // The callbacks capture the variable by reference, so assigning another model to it later is
    // seen by the same receivers without making new ones.
    VelmoCaptureMessageReceiver v1 ([&] { return bare.get (); });
    VelmoCapture2MessageReceiver v2 ([&] { return bare.get (); });
    VelmoCaptureMessageReceiver noMain ([] { return nullptr; });

    LogCapture log;
    EXPECT_EQ (
        v1.handleMessage (recordOf (36, parsed<pb::VelmoCaptureMessage> ("action: UPDATE try_to_show_dialog: true"))),
        0);
    EXPECT_EQ (
        noMain.handleMessage (recordOf (36, parsed<pb::VelmoCaptureMessage> ("action: UPDATE show_dialog: true"))), 0);
    EXPECT_EQ (v2.handleMessage (recordOf (63, parsed<pb::VelmoCapture2Message> ("action: UPDATE state: 3"))), 0);
    // Two, because the receiver with the wrong model and the one with none log the same line.
    EXPECT_EQ (log.count ("VelmoCapture message ignored: there is no capture model to write"), 2);
    EXPECT_EQ (log.count ("VelmoCapture2 message ignored: there is no capture model to write"), 1);
    // Has to be checked before the last message, which does find a model and posts its wizard and
    // usb notifications.
    EXPECT_TRUE (notifications.posted.isEmpty ());

    // The model is looked up again on the next message once there is one.
    bare = makeMainModel ();
    // This is the same receiver that ignored the same message above, so a failed lookup must not
    // be remembered. State 3 now opens the wizard, which sets the selected version to 1.
    EXPECT_EQ (v2.handleMessage (recordOf (63, parsed<pb::VelmoCapture2Message> ("action: UPDATE state: 3"))), 0);
    EXPECT_EQ (bare->getSubModel ("velmoCapture")->get ("selectedCaptureVersion"), juce::var (1));
}
