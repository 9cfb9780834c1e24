// The I/O settings and global EQ receivers: every field into its property with its
// conversion, the filter that applies only the unit's own changes and its answers to the
// reset, the USB renaming, and ids from the unit that name nothing.
#include "SettingsFixture.h"

#include "support/LogCapture.h"
#include "support/ModelDocuments.h"

#include "app/usb/receivers/GlobalEQMessageReceiver.h"
#include "app/usb/receivers/IOSettingsMessageReceiver.h"

using namespace malvor::test;
using velmo::malvor::usb::GlobalEQMessageReceiver;
using velmo::malvor::usb::IOSettingsMessageReceiver;
using velmo::malvor::usb::MalvorMessageType;
using velmo::malvor::usb::MessageAction;
using velmo::malvor::usb::MessageReceiver;

namespace
{
// One property to check after a message. As `expected` also selects the comparison in `expectAll`,
// a value that went through a range should be written as a double, such as 24.0.
struct Expectation
{
    const char* path;
    const char* property;
    juce::var expected;
};

// Compares a list of properties with one model. Doubles get a tolerance of 1e-4, because the
// message carries floats: 0.3f widened to a double is not exactly 0.3. The path and property are
// added to each failure, since all entries share the same two checks.
void expectAll (const std::shared_ptr<velmo::mvc::ModelNode>& main, const std::vector<Expectation>& expectations)
{
    for (const auto& e : expectations)
    {
        const auto actual = value (main, e.path, e.property);
        if (e.expected.isDouble())
            EXPECT_NEAR (static_cast<double> (actual), static_cast<double> (e.expected), 1e-4) << e.path << ":" << e.property;
        else
            EXPECT_EQ (actual.toString(), e.expected.toString()) << e.path << ":" << e.property;
    }
}

// Builds an UPDATE that touches every kind of port, with values chosen so that each conversion
// shows. It carries no request id, so by itself it counts as a change made on the unit. Tests that
// need another action or an id alter the returned copy. The expectations in the batch test depend
// on these exact numbers.
pb::IOSettingsMessage everyPort()
{
    pb::IOSettingsMessage m;
    m.set_action (MessageAction::UPDATE);
    m.set_xlr1_2_linked (true);
    m.set_out3_4_linked (false);
    auto* ports = m.mutable_settings();
    auto* in = ports->add_in_port();
    // Input port 5 is expected in return2Settings: ids are mapped to named settings models, not
    // used as positions.
    in->set_input_port_id (5);
    in->set_plugged (true);
    // Half of the range from -12 to 60 is -12 + 0.5 * 72 = 24.
    in->set_level (0.5f);       // -12 to 60
    // Nine choices have indexes 0 to 8, so 0.25 * 8 = 2, the third one, expected as "68k".
    in->set_input_zmode (0.25f); // the third of nine impedances
    in->set_input_type (1.0f);
    in->set_ground_lift (0.75f);
    // This port sets only its id and level, so the test can also see that absent fields leave the
    // model's values alone instead of overwriting them with zeros.
    auto* high = ports->add_in_port();
    high->set_input_port_id (1);
    // Normalised levels run from 0 to 1. A level above 1 has to end at the top of the range, here
    // 60, not beyond it.
    high->set_level (1.5f);
    auto* out = ports->add_out_port();
    out->set_output_port_id (8);
    out->set_plugged (true);
    // A level below 0 has to end at the bottom of the output's range, -40.
    out->set_level (-0.2f);
    out->set_ground_lift (1.0f);
    out->set_mute (false);
    auto* exp = ports->add_exp_port();
    exp->set_exp_port_id (2);
    exp->set_plugged (true);
    exp->set_level (0.3f);
    exp->set_calibrating (true);
    auto* hp = ports->mutable_hp_port();
    hp->set_plugged (true);
    hp->set_level (1.0f);
    auto* feed = hp->add_hp_feed();
    // The id of a feed is used as the element of hpSettings, so this one is read back as
    // hpSettings/[23], while [22] must keep its default of 6.
    feed->set_output_port_id (23);
    feed->set_level (0.0f);
    auto* usbPort = ports->mutable_usb_port();
    usbPort->set_plugged (true);
    usbPort->set_level (0.5f);
    // A third is expected to select "usb12". The float is not exact, so the conversion has to
    // settle on the nearest choice instead of looking for an equal value.
    usbPort->set_hp_select (1.0f / 3.0f);
    usbPort->set_dry_wet (1.0f);
    return m;
}

// Wraps a message in a frame of the given type and returns the receiver's result, so that each
// test can check the result together with the change in the model.
int handle (MessageReceiver& receiver, int type, const google::protobuf::Message& message)
{
    return receiver.handleMessage (received (type, message));
}
} // namespace

// Sends the message from `everyPort` to a new model and checks both the stored values and how
// observers hear of them.
TEST (IOSettingsReceiver, WritesEveryFieldIntoItsPortInOneBatch)
{
    auto main = makeMainModel();
    ASSERT_NE (main, nullptr);
    // The counter is attached to deviceSettings before the message is handled, otherwise it would
    // miss the batch. It watches the parent of the port models, so changes in several ports must
    // still arrive together as one.
    ChangeCounter batches (node (main, "deviceSettings"));
    IOSettingsMessageReceiver receiver (main.get());

    ASSERT_EQ (handle (receiver, MalvorMessageType::IOSettings, everyPort()), MessageReceiver::handled);
    EXPECT_EQ (batches.batches, 1) << "the whole message reaches observers as one batch";

    // Besides the converted values, the list holds fields that the message did not set: inputZmode
    // and plugged of input1Settings, and feed 22. They must still read as their defaults.
    expectAll (main, { { "deviceSettings", "output12Linked", true },
                       { "deviceSettings", "output34Linked", false },
                       { "deviceSettings/return2Settings", "inputPortId", 5 },
                       { "deviceSettings/return2Settings", "plugged", true },
                       { "deviceSettings/return2Settings", "level", 24.0 },
                       { "deviceSettings/return2Settings", "inputZmode", "68k" },
                       { "deviceSettings/return2Settings", "inputType", 2 },
                       { "deviceSettings/return2Settings", "groundLift", 0.75 },
                       { "deviceSettings/input1Settings", "inputPortId", 1 },
                       { "deviceSettings/input1Settings", "level", 60.0 },     // 1.5: the top of the range
                       { "deviceSettings/input1Settings", "inputZmode", "1M" }, // only the id and level came
                       { "deviceSettings/input1Settings", "plugged", false },
                       { "deviceSettings/send1Settings", "outputPortId", 8 },
                       { "deviceSettings/send1Settings", "level", -40.0 }, // -0.2: the bottom
                       { "deviceSettings/send1Settings", "groundLift", 1.0 },
                       { "deviceSettings/send1Settings", "mute", false },
                       { "deviceSettings/exp2Settings", "expPortId", 2 },
                       { "deviceSettings/exp2Settings", "position", 0.3 },
                       { "deviceSettings/exp2Settings", "recalibrating", true },
                       { "deviceSettings/hpSettings", "plugged", true },
                       { "deviceSettings/hpSettings", "level", 12.0 },
                       { "deviceSettings/hpSettings/[23]", "level", -40.0 },
                       { "deviceSettings/hpSettings/[22]", "level", 6.0 },
                       { "deviceSettings/usbSettings", "level", -20.0 },
                       { "deviceSettings/usbSettings", "select", "usb12" },
                       { "deviceSettings/usbSettings", "dryWet", "3412" } });
}

// A message is applied when it has no request id or when its id equals the stored
// resetSettingsRequestId. Any other id marks an echo of a request from the program, and applying
// it could undo a newer edit. Echoes are still reported as handled.
TEST (IOSettingsReceiver, AppliesTheUnitsOwnChangesAndItsAnswersToTheResetOnly)
{
    struct Case
    {
        const char* name;
        // Empty means that the field is not set at all, which differs from an id of 0 and marks a
        // change made on the unit.
        std::optional<std::uint64_t> requestId;
        std::optional<int> storedResetId; // none: the model's default, -1
        bool applied;
    };
    // The stored id is a signed int and the message's id an unsigned 64-bit number. Converted to
    // that type, -1 has all bits set, so the largest id equals the default and the last row is
    // expected to be applied. Id 7 against the same default does not match.
    const Case cases[] = {
        { "a change made on the unit", std::nullopt, std::nullopt, true },
        { "the answer to the reset", 42, 42, true },
        { "the echo of another request", 41, 42, false },
        { "an id when no reset was asked for", 7, std::nullopt, false },
        { "all ones against the default -1", std::numeric_limits<std::uint64_t>::max(), std::nullopt, true },
    };

    for (const auto& c : cases)
    {
        auto main = makeMainModel();
        if (c.storedResetId)
            main->set ("resetSettingsRequestId", *c.storedResetId);
        IOSettingsMessageReceiver receiver (main.get());
        auto message = everyPort();
        if (c.requestId)
            message.set_request_id (*c.requestId);

        EXPECT_EQ (handle (receiver, MalvorMessageType::IOSettings, message), MessageReceiver::handled) << c.name;
        // The linked flags lie outside the port list in the message, so they are checked
        // separately: the filter has to cover the whole message, not just the ports.
        EXPECT_EQ (static_cast<bool> (value (main, "deviceSettings", "output12Linked")), c.applied) << c.name << ": linked flags too";
        // Send 1 takes port id 8 from the message, while 0 is its value in a new model, so the id
        // shows whether the port list was applied.
        EXPECT_EQ (static_cast<int> (value (main, "deviceSettings/send1Settings", "outputPortId")), c.applied ? 8 : 0) << c.name;
    }
}

// Only UPDATE may write. The message has no request id, so the id filter would let it through, and
// the action alone keeps the model unchanged.
TEST (IOSettingsReceiver, OtherActionsAndBadPayloadsChangeNothing)
{
    for (auto action : { MessageAction::READ, MessageAction::CREATE, MessageAction::DELETE })
    {
        auto main = makeMainModel();
        IOSettingsMessageReceiver receiver (main.get());
        auto message = everyPort();
        message.set_action (action);
        EXPECT_EQ (handle (receiver, MalvorMessageType::IOSettings, message), MessageReceiver::handled);
        // The message sets this flag to true and the default is false, so it shows whether
        // anything was applied.
        EXPECT_FALSE (static_cast<bool> (value (main, "deviceSettings", "output12Linked"))) << action;
    }

    auto main = makeMainModel();
    IOSettingsMessageReceiver receiver (main.get());
    EXPECT_EQ (receiver.handleMessage (malformed (MalvorMessageType::IOSettings)), MessageReceiver::parseFailed);
}

// Each unknown id has to give one log line and leave the remaining ports in the message working.
// The lists below mix gaps between valid ids with values beyond them.
TEST (IOSettingsReceiver, PortIdsWithoutASettingsModelAreLoggedAndSkipped)
{
    auto main = makeMainModel();
    IOSettingsMessageReceiver receiver (main.get());
    pb::IOSettingsMessage m;
    m.set_action (MessageAction::UPDATE);
    auto* ports = m.mutable_settings();
    // 4000000000 does not fit a signed 32-bit int, so it also covers an id that would turn
    // negative when narrowed.
    for (std::uint32_t id : { 0u, 3u, 6u, 7u, 99u, 4000000000u })
    {
        auto* port = ports->add_in_port();
        port->set_input_port_id (id);
        port->set_level (1.0f);
    }
    for (std::uint32_t id : { 3u, 10u, 22u, 23u })
    {
        auto* port = ports->add_out_port();
        port->set_output_port_id (id);
        port->set_level (1.0f);
    }
    // Expression port ids are signed, so -1 is tried as well as the neighbours 0 and 3 of the
    // ports 1 and 2.
    for (int id : { 0, 3, -1 })
    {
        auto* port = ports->add_exp_port();
        port->set_exp_port_id (id);
        port->set_level (1.0f);
    }
    // Feed 23 exists, as the batch test shows, so 24 is the first id past the end.
    for (std::uint32_t id : { 24u, 1000u })
    {
        auto* feed = ports->mutable_hp_port()->add_hp_feed();
        feed->set_output_port_id (id);
        feed->set_level (1.0f);
    }
    // One real port after the unknown ones still gets its value.
    auto* real = ports->add_out_port();
    real->set_output_port_id (9);
    real->set_mute (false);

    // Capturing starts after the model and receiver are built, so the counts below cover the
    // handling of this one message.
    LogCapture log;
    // The state is saved before handling. It serves as the reference for showing that the unknown
    // ids changed nothing.
    const auto before = velmo::mvc::ModelNode::writeState (*node (main, "deviceSettings"), "state");
    EXPECT_EQ (handle (receiver, MalvorMessageType::IOSettings, m), MessageReceiver::handled);

    // The counts equal the lengths of the id lists above: six inputs, four outputs, three
    // expression ports and two feeds. Adding an id to a list means changing its count here.
    EXPECT_EQ (log.linesWith ("NO SETTINGS FOR INPUT PORT").size(), 6);
    EXPECT_EQ (log.linesWith ("NO SETTINGS FOR OUTPUT PORT").size(), 4);
    EXPECT_EQ (log.linesWith ("NO EXPRESSION PORT").size(), 3);
    EXPECT_EQ (log.linesWith ("NO HEADPHONE FEED").size(), 2);
    EXPECT_FALSE (static_cast<bool> (value (main, "deviceSettings/send2Settings", "mute")));

    // The real port changed exactly two properties of send 2. Setting them back to their former
    // values, mute true and port id 0, lets the whole state be compared with the saved one, so any
    // other change would show as a difference.
    node (main, "deviceSettings/send2Settings")->set ("mute", true);
    node (main, "deviceSettings/send2Settings")->set ("outputPortId", 0);
    EXPECT_TRUE (before.isEquivalentTo (velmo::mvc::ModelNode::writeState (*node (main, "deviceSettings"), "state")))
        << "nothing else changed";
}

// The dry/wet value of the USB port also decides how three entries of the output list are named. A
// small main model is defined here with that list added next to the normal device settings.
TEST (IOSettingsReceiver, DryWetNamesTheUsbOutputsOfTheOutputList)
{
    // The list has 23 elements, 0 to 22, all named "-" at first, so an entry that was never
    // renamed is easy to tell. The main model also declares resetSettingsRequestId, which the
    // receiver's filter compares with.
    ModelDocuments docs;
    docs.add ("settingsIoOutput.xml", R"(<modelDefinition class="model"><properties>
                 <stringProperty id="longName" default="-"/><stringProperty id="shortName" default="-"/></properties></modelDefinition>)")
        .add ("settingsIoOutputs.xml", R"(<modelDefinition class="arrayModel" elementDefinition="settingsIoOutput.xml" numElements="23"/>)")
        .add ("settingsIo.xml", R"(<modelDefinition class="model"><submodels>
                 <submodel id="outputs" definition="settingsIoOutputs.xml"/></submodels></modelDefinition>)")
        .add ("settingsIoMain.xml", R"(<modelDefinition class="model"><properties><intProperty id="resetSettingsRequestId" default="-1"/></properties>
                 <submodels><submodel id="deviceSettings" definition="deviceSettingsModel.xml"/>
                 <submodel id="io" definition="settingsIo.xml"/></submodels></modelDefinition>)");

    struct Case
    {
        std::optional<float> dryWet;
        // Element 22 is the stereo pair and 20 and 21 are its two single outputs, hence the order
        // in which the names are collected.
        const char* names; // elements 22, 20, 21: long and short
    };
    // The value works as a switch, not as a mix: 1.0 and above give outputs 1/2, and even 0.99
    // gives 3/4. The last row leaves the field out, and then no entry may be renamed.
    const Case cases[] = {
        { 1.0f, "USB Output 1/2,USB 1/2,USB Output 1,USB 1,USB Output 2,USB 2" },
        { 1.5f, "USB Output 1/2,USB 1/2,USB Output 1,USB 1,USB Output 2,USB 2" },
        { 0.99f, "USB Output 3/4,USB 3/4,USB Output 3,USB 3,USB Output 4,USB 4" },
        { 0.0f, "USB Output 3/4,USB 3/4,USB Output 3,USB 3,USB Output 4,USB 4" },
        { std::nullopt, "-,-,-,-,-,-" },
    };
    for (const auto& c : cases)
    {
        prepareModelKinds();
        auto main = docs.create ("settingsIoMain.xml");
        ASSERT_NE (main, nullptr);
        IOSettingsMessageReceiver receiver (main.get());
        pb::IOSettingsMessage m;
        m.set_action (MessageAction::UPDATE);
        // A level is set in every row, so the USB port is present in the message even when dry/wet
        // is not. The last row therefore tests the missing field and not a missing port.
        m.mutable_settings()->mutable_usb_port()->set_level (0.0f);
        if (c.dryWet)
            m.mutable_settings()->mutable_usb_port()->set_dry_wet (*c.dryWet);
        ASSERT_EQ (handle (receiver, MalvorMessageType::IOSettings, m), MessageReceiver::handled);

        juce::StringArray names;
        for (int element : { 22, 20, 21 })
            for (auto* property : { "longName", "shortName" })
                names.add (value (main, "io/outputs/[" + juce::String (element) + "]", property).toString());
        EXPECT_EQ (names.joinIntoString (","), c.names) << (c.dryWet ? *c.dryWet : -1.0f);
        // Element 19 lies just before the renamed ones and must keep its placeholder.
        EXPECT_EQ (value (main, "io/outputs/[19]", "longName").toString(), "-");
    }
}

// One flat index addresses three kinds of target: 0 to 24 are the elements of globalEQ, 25 is the
// output level, and 26 and 27 are the output assignments.
TEST (GlobalEQReceiver, ParametersGoToTheirBandsTheOutputAndTheAssignments)
{
    struct Case
    {
        int index;
        float value;
        const char* path;
        const char* property;
        juce::var expected;
    };
    // The elements keep their value normalised and also store their index. The output is
    // converted: 0.75 gives 10, and 7.0 is limited to the top, 20. An assignment is on for a value
    // barely above 0, so 0.0001 must read as true and not be rounded down.
    const Case cases[] = {
        { 24, 0.5f, "deviceSettings/globalEQ/[24]", "value", 0.5 },
        { 24, 0.5f, "deviceSettings/globalEQ/[24]", "index", 24 },
        { 0, 1.0f, "deviceSettings/globalEQ/[0]", "value", 1.0 },
        { 25, 0.75f, "deviceSettings/globalEQ", "output", 10.0 },
        { 25, 7.0f, "deviceSettings/globalEQ", "output", 20.0 },
        { 26, 0.0001f, "deviceSettings/globalEQ", "out12assigned", true },
        { 27, 1.0f, "deviceSettings/globalEQ", "out34assigned", true },
    };
    for (const auto& c : cases)
    {
        auto main = makeMainModel();
        GlobalEQMessageReceiver receiver (main.get());
        pb::GlobalEQMessage m;
        m.set_action (MessageAction::UPDATE);
        auto* parameter = m.add_parameters();
        parameter->set_parameter_index (c.index);
        parameter->set_value (c.value);
        ASSERT_EQ (handle (receiver, MalvorMessageType::GlobalEQ, m), MessageReceiver::handled);
        expectAll (main, { { c.path, c.property, c.expected } });
    }

    auto main = makeMainModel();
    GlobalEQMessageReceiver receiver (main.get());
    pb::GlobalEQMessage m;
    m.set_action (MessageAction::UPDATE);
    // This message has no parameters, only the bypass flag, so the flag must be applied on its
    // own.
    m.set_bypassed (true);
    EXPECT_EQ (handle (receiver, MalvorMessageType::GlobalEQ, m), MessageReceiver::handled);
    EXPECT_TRUE (static_cast<bool> (value (main, "deviceSettings/globalEQ", "bypass")));
    EXPECT_EQ (receiver.handleMessage (malformed (MalvorMessageType::GlobalEQ)), MessageReceiver::parseFailed);
}

TEST (GlobalEQReceiver, IndexesOutsideTheParametersAreLoggedAndSkipped)
{
    auto main = makeMainModel();
    GlobalEQMessageReceiver receiver (main.get());
    pb::GlobalEQMessage m;
    m.set_action (MessageAction::UPDATE);
    // 28 is the first index after the last assignment and -1 the last before the first parameter;
    // the other two are far outside on either side.
    for (int index : { 28, -1, 1000, std::numeric_limits<int>::min() })
    {
        auto* parameter = m.add_parameters();
        parameter->set_parameter_index (index);
        parameter->set_value (1.0f);
    }
    LogCapture log;
    const auto before = velmo::mvc::ModelNode::writeState (*node (main, "deviceSettings/globalEQ"), "state");
    EXPECT_EQ (handle (receiver, MalvorMessageType::GlobalEQ, m), MessageReceiver::handled);
    // Each of the four indexes has to be logged separately, so one bad index must not end the loop
    // over the parameters.
    EXPECT_EQ (log.linesWith ("OUTSIDE 0 TO 27").size(), 4);
    EXPECT_TRUE (before.isEquivalentTo (velmo::mvc::ModelNode::writeState (*node (main, "deviceSettings/globalEQ"), "state")));
}

// The id has to equal the one stored for the reset. Id 13 is later than 12 and is still refused,
// so "at least the reset's id" would be the wrong test. Receiver and message are the same both
// times, and only the id differs.
TEST (GlobalEQReceiver, TheEchoOfTheApplicationsLastChangeIsIgnoredAndTheResetAnswerApplied)
{
    auto main = makeMainModel();
    main->set ("resetSettingsRequestId", 12);
    GlobalEQMessageReceiver receiver (main.get());
    pb::GlobalEQMessage m;
    m.set_action (MessageAction::UPDATE);
    m.set_bypassed (true);

    m.set_request_id (13); // the id of the application's last EQ change
    EXPECT_EQ (handle (receiver, MalvorMessageType::GlobalEQ, m), MessageReceiver::handled);
    EXPECT_FALSE (static_cast<bool> (value (main, "deviceSettings/globalEQ", "bypass")));

    m.set_request_id (12);
    EXPECT_EQ (handle (receiver, MalvorMessageType::GlobalEQ, m), MessageReceiver::handled);
    EXPECT_TRUE (static_cast<bool> (value (main, "deviceSettings/globalEQ", "bypass")));
}
