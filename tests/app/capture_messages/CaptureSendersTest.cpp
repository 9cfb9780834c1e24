// What each capture sender operation puts on the wire: type, action, request id or none,
// and exactly its fields.
#include "support/ModelDocuments.h"
#include "support/recording_sender/RecordingDataSender.h"

#include "app/usb/senders/VelmoCapture2MessageSender.h"
#include "app/usb/senders/VelmoCaptureMessageSender.h"

#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

using namespace velmo::malvor::common;
using malvor::test::RecordingDataSender;

namespace
{
// Supplies the two model definitions that the preset rows build their nodes from: one with the
// three properties of a stored preset, one with none of them, so that both the copied values and
// the fallback values of loadCabsimPreset can be checked.
struct PresetDocuments : malvor::test::ModelDocuments
{
    PresetDocuments ()
    {
        // The property names and types must match what storedPreset sets below. The defaults
        // differ from the values set there, so a value that was not carried over shows up in the
        // message as an empty text, false or 0.
        add ("captureSendPreset.xml", R"(<modelDefinition class="model"><properties>
               <stringProperty id="value" default=""/><boolProperty id="isFactory" default="false"/>
               <intProperty id="hash" default="0"/></properties></modelDefinition>)");
        add ("captureSendBare.xml", R"(<modelDefinition class="model"/>)");
    }
};

std::shared_ptr<velmo::mvc::ModelNode> storedPreset ()
{
    // Built on the first call and kept for the rest of the run, so the definitions are registered
    // once however many rows ask for a node. bareNode keeps a separate instance of its own.
    static PresetDocuments documents;
    auto preset = documents.create ("captureSendPreset.xml");
    // The bytes c3 bc are the UTF-8 form of one letter, which the expected texts spell as the
    // octal escapes 303 274. The hex escape ends at the n because that is not a hex digit; a
    // letter from a to f in its place would be taken into the escape.
    preset->set ("value", juce::String::fromUTF8 ("cab/Gr\xc3\xbcn 4x12"));
    preset->set ("isFactory", true);
    preset->set ("hash", 12043);
    return preset;
}

std::shared_ptr<velmo::mvc::ModelNode> bareNode ()
{
    static PresetDocuments documents;
    return documents.create ("captureSendBare.xml");
}

// One table row: an operation to run and the complete message it must produce. A field the
// expected text does not name must be absent, because the comparison covers the whole serialized
// message.
struct Case
{
    const char* name;
    // Takes the target as the general DataSender, so that member operations on a temporary sender
    // and the stand-alone static ones fit one signature. The result is the operation's own success
    // flag, which the test requires to be true.
    std::function<bool (velmo::malvor::usb::DataSender*)> send;
    // Compared with the type handed to the data sender. It does not choose the message class,
    // which the test takes from the recorded message itself.
    int type;
    /** The whole message as the unit parses it, in protobuf text form. */
    const char* expected;
};

using V1 = VelmoCaptureMessageSender;
using V2 = VelmoCapture2MessageSender;

// A fresh recorder hands out 1 as its first request id, so each row that needs an id expects 1.
// Values such as false, 0 or an empty text are spelled out where the field must be present
// although it holds its default. In the row about the low 32 bits, 0x100000002 is 2^32 + 2, which
// leaves index 2.
const Case cases[]{
    // First version (type 36)
    {"asking whether the dialog may open writes only the try field",
     [] (auto* to) { return V1 (to).showDialog (false, true); }, 36,
     "action: UPDATE request_id: 1 try_to_show_dialog: false"},
    {"opening it writes only the show field", [] (auto* to) { return V1 (to).showDialog (true, false); }, 36,
     "action: UPDATE request_id: 1 show_dialog: true"},
    {"a fail reason", [] (auto* to) { return V1 (to).showDialogFailReason ("busy"); }, 36,
     R"(action: UPDATE request_id: 1 show_dialog_fail_reason: "busy")"},
    {"a state", [] (auto* to) { return V1 (to).updateState (3); }, 36, "action: UPDATE request_id: 1 state: 3"},
    {"a port", [] (auto* to) { return V1 (to).updatePort (12, 0.5f); }, 36,
     "action: UPDATE request_id: 1 parameters { index: 12 value: 0.5 }"},
    {"A/B on", [] (auto* to) { return V1 (to).toggleABModels (true); }, 36,
     "action: UPDATE request_id: 1 toggle_ab_model: true"},
    {"save information in UTF-8",
     [] (auto* to) { return V1 (to).updateInfo (juce::String::fromUTF8 ("Plex\xc3\xad"), 2, 5); }, 36,
     R"(action: UPDATE request_id: 1 save_info { name: "Plex\303\255" device: 2 instrument: 5 })"},
    {"the cabinet on is its bypass off", [] (auto* to) { return V1 (to).toggleCabsim (true); }, 36,
     "action: UPDATE request_id: 1 model_ab_bypass: false"},
    {"a cabinet parameter is a model of one number", [] (auto* to) { return V1 (to).updateCabIRParameter (3, 0.25f); },
     36, "action: UPDATE request_id: 1 model_ab { params { param_values { float_value: 0.25 } index: 3 } }"},
    {"a cabinet model is its id alone", [] (auto* to) { return V1 (to).updateCabsimModel (12043); }, 36,
     "action: UPDATE request_id: 1 model_ab { hash: 12043 }"},
    {"an IR parameter is a model of one text", [] (auto* to) { return V1 (to).updateIRParameter (0, "ir/room"); }, 36,
     R"(action: UPDATE request_id: 1 model_ab { params { param_values { string_value: "ir/room" } index: 0 } })"},
    {"a stored preset carries a request id", [] (auto* to) { return V1 (to).loadCabsimPreset (storedPreset ()); }, 36,
     R"(action: UPDATE request_id: 1 model_ab_preset { value: "cab/Gr\303\274n 4x12" is_factory: true hash: 12043 })"},
    {"a node without the three properties sends their defaults, present",
     [] (auto* to) { return V1 (to).loadCabsimPreset (bareNode ()); }, 36,
     R"(action: UPDATE request_id: 1 model_ab_preset { value: "" is_factory: false hash: 0 })"},
    {"no node at all, the same", [] (auto* to) { return V1 (to).loadCabsimPreset (nullptr); }, 36,
     R"(action: UPDATE request_id: 1 model_ab_preset { value: "" is_factory: false hash: 0 })"},
    {"stand-alone save information", [] (auto* to) { return V1::sendUpdateInfo (to, "Lead", 1, 0); }, 36,
     R"(action: UPDATE request_id: 1 save_info { name: "Lead" device: 1 instrument: 0 })"},
    {"stand-alone state", [] (auto* to) { return V1::sendUpdateState (to, 2); }, 36,
     "action: UPDATE request_id: 1 state: 2"},
    {"the stand-alone last step sends state 7", [] (auto* to) { return V1::sendUpdateState (to); }, 36,
     "action: UPDATE request_id: 1 state: 7"},
    // Second version (type 63)
    {"opening the dialog", [] (auto* to) { return V2 (to).showDialog (true); }, 63,
     "action: UPDATE request_id: 1 open_dialog: true"},
    {"a state", [] (auto* to) { return V2 (to).updateState (3); }, 63, "action: UPDATE request_id: 1 state: 3"},
    {"A/B on is state 5", [] (auto* to) { return V2 (to).toggleABModels (true); }, 63,
     "action: UPDATE request_id: 1 state: 5"},
    {"A/B off is state 4 and nothing else", [] (auto* to) { return V2 (to).toggleABModels (false); }, 63,
     "action: UPDATE request_id: 1 state: 4"},
    {"a port", [] (auto* to) { return V2 (to).updatePort (13, 1.0f); }, 63,
     "action: UPDATE request_id: 1 parameters { index: 13 value: 1 }"},
    {"save information", [] (auto* to) { return V2 (to).updateInfo ("Clean", 0, 1); }, 63,
     R"(action: UPDATE request_id: 1 save_info { name: "Clean" device: 0 instrument: 1 })"},
    {"the cabinet off is its bypass on", [] (auto* to) { return V2 (to).toggleCabsim (false); }, 63,
     "action: UPDATE request_id: 1 cabsim_bypass: true"},
    {"a cabinet parameter takes the index's low 32 bits",
     [] (auto* to) { return V2 (to).updateCabIRParameter (0x100000002ul, 0.75f); }, 63,
     "action: UPDATE request_id: 1 cabsim { params { param_values { float_value: 0.75 } index: 2 } }"},
    {"a cabinet model is its id alone", [] (auto* to) { return V2 (to).updateCabsimModel (9); }, 63,
     "action: UPDATE request_id: 1 cabsim { hash: 9 }"},
    {"an IR parameter", [] (auto* to) { return V2 (to).updateIRParameter (1, "ir/hall"); }, 63,
     R"(action: UPDATE request_id: 1 cabsim { params { param_values { string_value: "ir/hall" } index: 1 } })"},
    {"a job id", [] (auto* to) { return V2 (to).sendJobId ("job-42"); }, 63,
     R"(action: UPDATE request_id: 1 job_id: "job-42")"},
    {"starting from scratch", [] (auto* to) { return V2 (to).startFromScratch (); }, 63,
     "action: UPDATE request_id: 1 start_from_scratch: true"},
    {"a stored preset goes without a request id", [] (auto* to) { return V2 (to).loadCabsimPreset (storedPreset ()); },
     63, R"(action: UPDATE cabsim_model_preset { value: "cab/Gr\303\274n 4x12" is_factory: true hash: 12043 })"},
    {"stand-alone state", [] (auto* to) { return V2::updateState (to, 1); }, 63,
     "action: UPDATE request_id: 1 state: 1"},
    {"stand-alone start from scratch", [] (auto* to) { return V2::sendStartFromScratch (to); }, 63,
     "action: UPDATE request_id: 1 start_from_scratch: true"},
};
} // namespace

TEST (CaptureSenders, EachOperationSendsItsTypeRequestIdRuleAndFields)
{
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A new recorder for each row restarts the request ids at 1 and keeps the call count to
        // this row; a shared one would fail the size check from the second row on.
        RecordingDataSender recorder;
        // A fatal failure here leaves the whole test, so the rows after a failing one are not run;
        // the trace names the row that stopped it.
        ASSERT_TRUE (c.send (&recorder));
        // Exactly one call: an operation that sent its message twice, or split it in two, would
        // fail here. The check also makes sure there is a call before last() is used.
        ASSERT_EQ (recorder.getCalls ().size (), 1u);

        const auto& call = recorder.last ();
        EXPECT_EQ (call.type, c.type);
        EXPECT_EQ (call.mode, 0);
        ASSERT_TRUE (call.message != nullptr);

        // New() makes an empty message of the same concrete class as the recorded one, so the loop
        // serves both versions without naming either message class.
        std::unique_ptr<google::protobuf::Message> expected (call.message->New ());
        // Parsing fails on a field name the class does not have, so a misspelled row stops here
        // instead of being compared as a shorter message.
        ASSERT_TRUE (google::protobuf::TextFormat::ParseFromString (c.expected, expected.get ()));
        // Byte equality also tells an absent field from one present with its default value.
        EXPECT_EQ (call.message->SerializeAsString (), expected->SerializeAsString ())
            << "sent:     " << call.message->ShortDebugString () << "\nexpected: " << expected->ShortDebugString ();
    }
}

TEST (CaptureSenders, WithoutAUnitOnlyThePresetLoadOfTheSecondVersionIsEvenTried)
{
    RecordingDataSender recorder;
    // With the unit unplugged the recorder gives out no request id and refuses what it is handed,
    // but it still records a call that reaches it. That record tells an operation dropped early
    // from one refused late.
    recorder.setUnitPlugged (false);

    // Both operations need a request id, and so end before they hand over a message. The same
    // preset load in the second version, further down, gets one step further.
    EXPECT_FALSE (V1 (&recorder).loadCabsimPreset (storedPreset ()));
    EXPECT_FALSE (V2 (&recorder).updateState (1));
    EXPECT_TRUE (recorder.getCalls ().empty ()) << "no request id to be had: dropped before the data sender";

    EXPECT_FALSE (V2 (&recorder).loadCabsimPreset (storedPreset ()));
    ASSERT_EQ (recorder.getCalls ().size (), 1u)
        << "it needs no request id, so it reaches the data sender, which refuses it";
    // The call was recorded although it was refused, so the refusal is read from the record's
    // queued flag as well as from the operation's result.
    EXPECT_FALSE (recorder.last ().queued);
}
