// What each grid-family operation puts on the wire: type, action, request id or none,
// presence of zero values, and the partial preset's addressing.
#include "GridFixture.h"

#include "support/recording_sender/RecordingDataSender.h"

#include "app/usb/senders/GridMessageSender.h"
#include "app/usb/senders/GridModelMeterMessageSender.h"
#include "app/usb/senders/GridMoveMessageSender.h"
#include "app/usb/senders/SceneColorMessageSender.h"
#include "app/usb/senders/SceneCopyMessageSender.h"
#include "app/usb/senders/SceneLabelMessageSender.h"
#include "app/usb/senders/SceneMessageSender.h"
#include "app/usb/senders/UndoRedoMessageSender.h"

using namespace velmo::malvor;
using common::GridMessageSender;
using malvor::test::LogCapture;
using malvor::test::RecordingDataSender;
using malvor::test::Type;
using malvor::test::createNode;
namespace pb = malvor_protobuf_v2;

namespace
{
// The senders under test write to a recorder in place of the controller, so a test can look at
// each message before a unit has acted on it. The fixture's program preset supplies the nodes
// whose values, bypasses and parameters the senders read.
class GridSenders : public malvor::test::GridFixture
{
protected:
    /** Value s of parameter k of the slot. */
    const program::ParameterValue& valueNode (int row, int column, int k) const { return *slot (row, column)->getParameter (k)->getValue (0); }

    // Compares the one recorded message with a message written as protobuf text. The comparison is
    // made on the serialised bytes, so for a field with presence an explicit zero differs from a
    // field left out: "row: 0" and no row at all do not match, although both read as 0.
    void expectSent (const char* what, int type, const std::string& expected)
    {
        // The helper is called in loops over many cases, so the trace puts the case's name on each
        // failure reported from inside it.
        SCOPED_TRACE (what);
        // The recorder must have been cleared before the operation. A failure here leaves only
        // this helper, so a loop that calls it goes on with its next case, and last() is not
        // reached with nothing recorded.
        ASSERT_EQ (recorder.getCalls().size(), 1u);
        const auto& call = recorder.last();
        EXPECT_EQ (call.type, type);
        EXPECT_EQ (call.mode, 0);
        ASSERT_NE (call.message, nullptr);
        // New() makes an empty message of the same concrete type as the recorded one. That lets
        // one helper serve grid, move, meter, scene and undo messages without naming their types.
        std::unique_ptr<google::protobuf::Message> wanted (call.message->New());
        // Text with a misspelt or unknown field stops here with the text itself, and does not show
        // up as a puzzling difference in the bytes.
        ASSERT_TRUE (google::protobuf::TextFormat::ParseFromString (expected, wanted.get())) << expected;
        EXPECT_EQ (call.message->SerializeAsString(), wanted->SerializeAsString())
            << "sent:     " << call.message->ShortDebugString() << "\nexpected: " << wanted->ShortDebugString();
    }

    /** A stored preset of model 14000. */
    std::shared_ptr<velmo::mvc::ModelNode> modelPresetNode()
    {
        // The document is registered under a file name first, since create() looks it up by that
        // name. Its three properties are the ones that come back as hash, value and is_factory in
        // model_preset_to_load.
        return documents.add ("gmModelPreset.xml", R"(<modelDefinition class="model"><properties>
            <intProperty id="hash" default="14000"/><stringProperty id="value" default="Warm"/><boolProperty id="isFactory" default="true"/>
            </properties></modelDefinition>)").create ("gmModelPreset.xml");
    }

    // Hands out request ids counting from 1 and keeps the calls made. It has to outlive the
    // senders, which are given its address.
    RecordingDataSender recorder;
};

// One row of the table below: what to do with a sender and the message that has to come out, as
// protobuf text. The sender is a parameter of the function, so each row can run on a new one.
struct Case
{
    const char* name;
    std::function<bool (GridMessageSender&)> send;
    std::string expected;
};
} // namespace

TEST_F (GridSenders, EachOperationSendsItsPieceOfThePreset)
{
    // The gain node has a range of 0 to 10, so 5.0 is sent as 0.5 and 2.5 as 0.25; the note node
    // passes its value on as it is. The nodes give only the conversion. The address comes from the
    // arguments, which is why one node of slot (0, 0) can serve for a splitter, a mixer or slot
    // (3, 7).
    const auto& gain = valueNode (0, 0, 0);
    const auto& note = valueNode (0, 0, 2);
    auto presetNode = modelPresetNode();

    // Three rules are easy to miss in the table. Model 10004 goes to the combined splitter for a
    // parameter's expression but to the mixer for its bypass. 28000 and 23000 pick the input and
    // output blocks, and 1001 stays in the slot list. For the split points a mix of 8 goes out as
    // 7, while -1 means no point and is not lowered to -2.
    const Case cases[] {
        // Values and scene modes: zero row, column and index are sent.
        { "a knob value, normalised", [&] (auto& g) { return g.updateParameter (0, 0, 0, gain, 5.0); },
          "action: UPDATE request_id: 1 preset { chains { row: 0 models { column: 0 params { index: 0 param_values { float_value: 0.5 } } } } }" },
        { "an int var that converts to a double", [&] (auto& g) { return g.updateParameter (0, 0, 0, gain, 10); },
          "action: UPDATE request_id: 1 preset { chains { row: 0 models { column: 0 params { index: 0 param_values { float_value: 1 } } } } }" },
        { "a pass-through parameter keeps an int", [&] (auto& g) { return g.updateParameter (3, 7, 2, note, 2); },
          "action: UPDATE request_id: 1 preset { chains { row: 3 models { column: 7 params { index: 2 param_values { int_value: 2 } } } } }" },
        { "and text", [&] (auto& g) { return g.updateParameter (0, 0, 2, note, "abc"); },
          "action: UPDATE request_id: 1 preset { chains { row: 0 models { column: 0 params { index: 2 param_values { string_value: \"abc\" } } } } }" },
        { "legacy splitter", [&] (auto& g) { return g.updateSplitterParameter (2, 1, gain, 0.0, true); },
          "action: UPDATE request_id: 1 preset { chains { row: 2 splitter { params { index: 1 param_values { float_value: 0 } } } } }" },
        { "combined splitter", [&] (auto& g) { return g.updateSplitterParameter (2, 1, gain, 0.0, false); },
          "action: UPDATE request_id: 1 preset { chains { row: 2 combined_splitter { params { index: 1 param_values { float_value: 0 } } } } }" },
        { "mixer", [&] (auto& g) { return g.updateMixerParameter (0, 0, gain, 2.5); },
          "action: UPDATE request_id: 1 preset { chains { row: 0 mixer { params { index: 0 param_values { float_value: 0.25 } } } } }" },
        { "input block", [&] (auto& g) { return g.updateInputParameter (1, 0, gain, 5.0); },
          "action: UPDATE request_id: 1 preset { chains { row: 1 input_control { params { index: 0 param_values { float_value: 0.5 } } } } }" },
        { "output block", [&] (auto& g) { return g.updateOutputParameter (1, 0, gain, 5.0); },
          "action: UPDATE request_id: 1 preset { chains { row: 1 output_control { params { index: 0 param_values { float_value: 0.5 } } } } }" },
        { "scene mode false is sent", [] (auto& g) { return g.updateParameterSceneMode (0, 0, 0, false); },
          "action: UPDATE request_id: 1 preset { chains { row: 0 models { column: 0 params { index: 0 scene_mode: false } } } }" },
        { "splitter scene mode: always the combined splitter", [] (auto& g) { return g.updateSplitterParameterSceneMode (0, 3, true); },
          "action: UPDATE request_id: 1 preset { chains { row: 0 combined_splitter { params { index: 3 scene_mode: true } } } }" },
        { "mixer scene mode", [] (auto& g) { return g.updateMixerParameterSceneMode (1, 0, true); },
          "action: UPDATE request_id: 1 preset { chains { row: 1 mixer { params { index: 0 scene_mode: true } } } }" },
        { "input scene mode", [] (auto& g) { return g.updateInputParameterSceneMode (1, 0, true); },
          "action: UPDATE request_id: 1 preset { chains { row: 1 input_control { params { index: 0 scene_mode: true } } } }" },
        { "output scene mode", [] (auto& g) { return g.updateOutputParameterSceneMode (1, 0, true); },
          "action: UPDATE request_id: 1 preset { chains { row: 1 output_control { params { index: 0 scene_mode: true } } } }" },
        { "tempo scene mode: no chain", [] (auto& g) { return g.updateTempoParameterSceneMode (0, true); },
          "action: UPDATE request_id: 1 preset { tempoProgramData { params { index: 0 scene_mode: true } } }" },
        // Expressions: the model id picks the block list.
        { "expression of a split-point parameter", [] (auto& g) { return g.updateExpressionAssignment (10004, 1, 4, 2, 1, 0.25f, 0.75f); },
          "action: UPDATE request_id: 1 preset { chains { row: 1 combined_splitter { params { index: 2 expression: 1 expression_min: 0.25 expression_max: 0.75 } } } }" },
        { "expression of an output parameter loses the column", [] (auto& g) { return g.updateExpressionAssignment (23000, 1, 4, 0, 2, 0, 1); },
          "action: UPDATE request_id: 1 preset { chains { row: 1 output_control { params { index: 0 expression: 2 expression_min: 0 expression_max: 1 } } } }" },
        { "expression of a slot parameter", [] (auto& g) { return g.updateExpressionAssignment (1001, 0, 0, 0, 0, 0, 0); },
          "action: UPDATE request_id: 1 preset { chains { row: 0 models { column: 0 params { index: 0 expression: 0 expression_min: 0 expression_max: 0 } } } }" },
        { "the split point's bypass is the mixer's", [] (auto& g) { return g.updateExpressionBypassAssignment (10004, 2, 3, 1); },
          "action: UPDATE request_id: 1 preset { chains { row: 2 mixer { bypass_expression { expression: 1 expression_min: 0 expression_max: 1 } } } }" },
        { "the input block's bypass: column 1 whatever is given", [] (auto& g) { return g.updateExpressionBypassAssignment (28000, 2, 6, 2); },
          "action: UPDATE request_id: 1 preset { chains { row: 2 input_control { column: 1 bypass_expression { expression: 2 expression_min: 0 expression_max: 1 } } } }" },
        { "a slot's bypass", [] (auto& g) { return g.updateExpressionBypassAssignment (1001, 0, 5, 1); },
          "action: UPDATE request_id: 1 preset { chains { row: 0 models { column: 5 bypass_expression { expression: 1 expression_min: 0 expression_max: 1 } } } }" },
        { "bypass information of the input block: no column", [] (auto& g) { return g.updateExpressionBypassInfoAssignment (28000, 0, 6, 2, false, 600, false); },
          "action: UPDATE request_id: 1 preset { chains { row: 0 input_control { expression_bypass_info { type: 2 delay_ms: 600 } } } }" },
        { "bypass information of the split point", [] (auto& g) { return g.updateExpressionBypassInfoAssignment (10004, 0, 6, 1, true, 0, true); },
          "action: UPDATE request_id: 1 preset { chains { row: 0 mixer { expression_bypass_info { type: 1 invert: true latch_emulation: true } } } }" },
        { "solo switch", [] (auto& g) { return g.updateExpressionSoloMuteAssignment (3, 1, 2); },
          "action: UPDATE request_id: 1 preset { chains { row: 3 output_control { column: 1 bypass_expression { expression: 2 expression_min: 0 expression_max: 1 } } } }" },
        { "mute switch information", [] (auto& g) { return g.updateExpressionSoloMuteInfoAssignment (3, 0, 2, true, 100, false); },
          "action: UPDATE request_id: 1 preset { chains { row: 3 output_control { column: 0 expression_bypass_info { type: 2 invert: true delay_ms: 100 } } } }" },
        // Slots.
        { "a capture sends its key as parameter 5, also empty", [] (auto& g) { return g.addModel (0, 1, 14001, ""); },
          "action: UPDATE request_id: 1 preset { chains { row: 0 models { column: 1 hash: 14001 params { index: 5 param_values { string_value: \"\" } } } } }" },
        { "any other model its id alone", [] (auto& g) { return g.addModel (0, 1, 14002, "key"); },
          "action: UPDATE request_id: 1 preset { chains { row: 0 models { column: 1 hash: 14002 } } }" },
        { "removing a model: DELETE with the column only", [] (auto& g) { return g.removeModel (2, 0); },
          "action: DELETE request_id: 1 preset { chains { row: 2 models { column: 0 } } }" },
        { "clearing the notification flag sends it true", [] (auto& g) { return g.clearNotifyFlag (0, 0); },
          "action: UPDATE request_id: 1 preset { chains { row: 0 models { column: 0 notify_flag: true } } }" },
        { "a slot's bypass: one scene bypass, no scene mode", [] (auto& g) { return g.updateModelBypass (1, 2, true); },
          "action: UPDATE request_id: 1 preset { bypass { row: 1 colBypass { column: 2 sceneBypass { bypass: true } } } }" },
        // Routing.
        { "input port", [] (auto& g) { return g.updateInput (0, 0); }, "action: UPDATE request_id: 1 preset { chains { row: 0 in_portid: 0 } }" },
        { "output port", [] (auto& g) { return g.updateOutput (3, 9); }, "action: UPDATE request_id: 1 preset { chains { row: 3 out_portid: 9 } }" },
        { "split bypass only", [] (auto& g) { return g.updateSplitMixBypass (1, true); },
          "action: UPDATE request_id: 1 preset { chains { row: 1 splitBypass { bypass: true } } }" },
        { "split 0, mix 8: the mix is lowered once", [] (auto& g) { return g.updateSplitControlPoints (2, 0, 8); },
          "action: UPDATE request_id: 1 preset { chains { row: 2 split_control_points { split: 0 mix: 7 } } }" },
        { "no points: -1 stays -1", [] (auto& g) { return g.updateSplitControlPoints (2, -1, -1); },
          "action: UPDATE request_id: 1 preset { chains { row: 2 split_control_points { split: -1 mix: -1 } } }" },
        // Stomps.
        { "a primary assignment sends type 0", [] (auto& g) { return g.updateStompMode (3, ::StompModeAssignment::PRIMARY, { 0, 0 }); },
          "action: UPDATE request_id: 1 preset { stomp_mode_assignments { row: 0 column: 0 stomp_index: 3 type: PRIMARY } }" },
        { "removing three", [] (auto& g) { return g.removeStompMode (1, ::StompModeAssignment::SECONDARY, { { 0, 1 }, { 1, 2 }, { 3, 7 } }); },
          "action: DELETE request_id: 1 preset { stomp_mode_assignments { row: 0 column: 1 stomp_index: 1 type: SECONDARY } "
          "stomp_mode_assignments { row: 1 column: 2 stomp_index: 1 type: SECONDARY } "
          "stomp_mode_assignments { row: 3 column: 7 stomp_index: 1 type: SECONDARY } }" },
        { "removing none", [] (auto& g) { return g.removeStompMode (1, ::StompModeAssignment::PRIMARY, {}); }, "action: DELETE request_id: 1 preset {}" },
        { "a label of stomp -1 has key 4294967295", [] (auto& g) { return g.updateStompLabel (-1, juce::String::fromUTF8 ("Lead é")); },
          "action: UPDATE request_id: 1 preset { stomp_labels { key: 4294967295 value: \"Lead \\303\\251\" } }" },
        { "single label", [] (auto& g) { return g.updateSingleStompLabel (2, "Solo"); },
          "action: UPDATE request_id: 1 preset { single_stomp_labels { key: 2 value: \"Solo\" } }" },
        { "behaviour", [] (auto& g) { return g.updateStompBehaviour (0, false); },
          "action: UPDATE request_id: 1 preset { stomp_is_momentary { key: 0 value: false } }" },
        // Model presets.
        { "loading leaves the audition flag out", [&] (auto& g) { return g.sendVirtualDevicePresetMessage (GridMessageSender::Load, presetNode, { 1, 3 }); },
          "action: UPDATE request_id: 1 model_preset_to_load { value: \"Warm\" is_factory: true hash: 14000 } preset { chains { row: 1 models { column: 3 hash: 14000 } } }" },
        { "auditioning sets it", [&] (auto& g) { return g.sendVirtualDevicePresetMessage (GridMessageSender::Audition, presetNode, { 0, 0 }); },
          "action: UPDATE request_id: 1 control_is_auditioning: true model_preset_to_load { value: \"Warm\" is_factory: true hash: 14000 } "
          "preset { chains { row: 0 models { column: 0 hash: 14000 } } }" },
    };
    for (const auto& c : cases)
    {
        // Both resets are needed: clear() because expectSent() wants exactly one call, and
        // resetRequestIds() because each expected text says request_id 1.
        recorder.clear();
        recorder.resetRequestIds();
        GridMessageSender sender (&recorder);
        // EXPECT rather than ASSERT, so one failing operation does not hide the results of the
        // rows after it.
        EXPECT_TRUE (c.send (sender)) << c.name;
        expectSent (c.name, Type::Grid, c.expected);
    }
}

TEST_F (GridSenders, AWholeBlockGoesWithEveryParameterItsBypassesAndTheModelPresetToLoad)
{
    // Each change below gives one field a value that differs from its neighbours: only scene 3 is
    // bypassed, only scene 1 of the gain is at its maximum. A value written to the wrong scene or
    // parameter would then show.
    auto colBypass = program->getBypass (1)->getColBypass (2);
    colBypass->getSceneBypass (3)->set ("bypass", true);
    auto model = slot (1, 2);
    // Parameter 4 is the slot's bypass parameter, and its settings go to more than one place. Its
    // scene mode is also written to the column bypass and its expression to bypass_expression,
    // while expressionMax 0.5 is expected in the parameter's own entry alone.
    model->getParameter (4)->set ("sceneMode", true);
    model->getParameter (4)->set ("expression", 2);
    model->getParameter (4)->set ("expressionMax", 0.5);
    model->getParameter (0)->getValue (1)->set ("value", 10.0);
    model->getParameter (2)->getValue (0)->set ("value", "abc");

    // The last two arguments are optional parts of the message: the column bypass and the model
    // preset to load. The second call at the end of the test leaves both out.
    ASSERT_TRUE (GridMessageSender (&recorder).updateModel (1, 2, *model, colBypass, modelPresetNode()));
    const auto& message = recorder.last().as<pb::GridMessage>();
    EXPECT_EQ (message.action(), pb::MessageAction::UPDATE);
    EXPECT_EQ (message.request_id(), 1u);
    EXPECT_EQ (message.model_preset_to_load().ShortDebugString(), R"(value: "Warm" is_factory: true hash: 14000)")
        << "the preset node's own model id, not the slot's";

    const auto& preset = message.preset();
    ASSERT_EQ (preset.bypass_size(), 1);
    const auto& column = preset.bypass (0).colbypass (0);
    EXPECT_EQ (preset.bypass (0).row(), 1u);
    EXPECT_EQ (column.column(), 2u);
    // Presence and value are checked separately, because scenemode() alone would return false both
    // for a field that is missing and for one sent as false.
    EXPECT_TRUE (column.has_scenemode() && column.scenemode()) << "the bypass parameter's scene mode";
    ASSERT_EQ (column.scenebypass_size(), 8);
    for (int s = 0; s < 8; ++s)
        EXPECT_EQ (column.scenebypass (s).bypass(), s == 3);

    ASSERT_EQ (preset.chains_size(), 1);
    const auto& block = preset.chains (0).models (0);
    EXPECT_EQ (preset.chains (0).row(), 1u);
    EXPECT_EQ (block.column(), 2u);
    EXPECT_EQ (block.hash(), 1001u);
    // Sizes are asserted before an element is read, here and below, since indexing a protobuf
    // repeated field past its end is not a checked access in a release build.
    ASSERT_EQ (block.expression_bypass_info_size(), 1);
    // The test sets none of this, so it is what the slot already held. Switches that are off leave
    // no field behind, so invert and latch_emulation do not appear in the text.
    EXPECT_EQ (block.expression_bypass_info (0).ShortDebugString(), "type: 2 delay_ms: 600");
    ASSERT_EQ (block.params_size(), model->getNumParameters()) << "the bypass parameter too";
    for (int k = 0; k < block.params_size(); ++k)
    {
        const auto& param = block.params (k);
        EXPECT_EQ (param.index(), (std::uint32_t) k);
        // A whole block states each setting, also those at zero, so that nothing from the model
        // that was in the slot before is left to stand.
        EXPECT_TRUE (param.has_expression() && param.has_expression_min() && param.has_expression_max() && param.has_scene_mode());
        EXPECT_EQ (param.param_values_size(), 8);
    }
    // Scene 0 still holds the gain's starting value of 5, sent as 0.5. Scene 1 was set to 10.0
    // above and is sent as 1.0.
    EXPECT_FLOAT_EQ (block.params (0).param_values (0).float_value(), 0.5f);
    EXPECT_FLOAT_EQ (block.params (0).param_values (1).float_value(), 1.0f);
    EXPECT_EQ (block.params (2).param_values (0).value_case(), ::ParamValue::kStringValue) << "text passes through";
    EXPECT_FLOAT_EQ (block.params (4).expression_max(), 0.5f);
    ASSERT_EQ (block.bypass_expression_size(), 1);
    EXPECT_EQ (block.bypass_expression (0).expression(), 2);
    EXPECT_FLOAT_EQ (block.bypass_expression (0).expression_min(), 0.0f);
    EXPECT_FLOAT_EQ (block.bypass_expression (0).expression_max(), 1.0f) << "the bounds are fixed, whatever the parameter's range";

    // Without a column bypass and a preset node the two parts have to be absent, not present and
    // empty. The recorder is cleared so that last() can only be this second message.
    recorder.clear();
    ASSERT_TRUE (GridMessageSender (&recorder).updateModel (1, 2, *model, std::nullopt, std::nullopt));
    EXPECT_EQ (recorder.last().as<pb::GridMessage>().preset().bypass_size(), 0);
    EXPECT_FALSE (recorder.last().as<pb::GridMessage>().has_model_preset_to_load());
}

TEST_F (GridSenders, AValueWithoutRepositoryParameterOrThatDoesNotConvertSendsNothingAndSaysSo)
{
    // A node made from its document alone is not tied to a repository parameter. There is then no
    // range to normalise with, and a raw number on the wire would be read by the unit as a value
    // from 0 to 1.
    const auto unbound = createNode<program::ParameterValue> ("programParameterValue.xml");
    const auto& note = *slot (0, 0)->getParameter (2)->getValue (0);
    GridMessageSender sender (&recorder);
    // The capture has to exist before the first refused call, as it counts the errors logged from
    // here on.
    LogCapture log;

    EXPECT_FALSE (sender.updateParameter (0, 0, 0, *unbound, 0.5));
    EXPECT_FALSE (sender.updateMixerParameter (0, 0, *unbound, 0.5));
    // A void var is neither a number nor text, so it has no form in the message. It is refused
    // even though the node itself is bound, which makes this a second reason to refuse and not a
    // repeat of the first.
    EXPECT_FALSE (sender.updateParameter (0, 0, 2, note, juce::var())) << "a pass-through parameter passes void on";
    EXPECT_FALSE (sender.updateSplitterParameter (0, 0, *unbound, 0.5, true));

    EXPECT_TRUE (recorder.getCalls().empty());
    // One error for each of the four refused calls. The text is checked for just one of them, and
    // its count of 1 shows that the message names the method it came from.
    EXPECT_EQ (errorMessages (log).size(), 4u);
    EXPECT_EQ (log.count ("GRID VALUE NOT SENT: updateParameter for a value without a repository parameter"), 1);
}

TEST_F (GridSenders, AColumnBypassOfAModelWithoutParametersGoesWithoutSceneMode)
{
    // Slot (0, 3) holds a model with no parameters, so there is no bypass parameter to take a
    // scene mode from. The field is left out, because false would switch an existing scene mode
    // off.
    auto colBypass = program->getBypass (0)->getColBypass (3);
    GridMessageSender sender (&recorder);
    ASSERT_TRUE (sender.updateModel (0, 3, *slot (0, 3), colBypass, std::nullopt));
    // Both ways of sending a whole block write the column bypass, so the loop puts the same checks
    // to both recorded messages.
    ASSERT_TRUE (sender.updateAuditioningModel (0, 3, *slot (0, 3), colBypass));
    for (const auto& call : recorder.getCalls())
    {
        const auto& preset = call.as<pb::GridMessage>().preset();
        ASSERT_EQ (preset.bypass_size(), 1);
        EXPECT_FALSE (preset.bypass (0).colbypass (0).has_scenemode());
        EXPECT_EQ (preset.bypass (0).colbypass (0).scenebypass_size(), 8);
        EXPECT_EQ (preset.chains (0).models (0).params_size(), 0);
    }
}

TEST_F (GridSenders, AnAuditionedBlockGoesAsThePresetWriterWritesItsParameters)
{
    // Only the second parameter gets a stored index. Its neighbours without one are numbered by
    // their position, so the message carries 0 for the first and 7 for the second, still in the
    // same order.
    slot (0, 0)->getParameter (1)->set ("parameterIndex", 7);
    GridMessageSender sender (&recorder);
    ASSERT_TRUE (sender.updateAuditioningModel (0, 0, *slot (0, 0), std::nullopt));
    const auto& message = recorder.last().as<pb::GridMessage>();
    const auto& model = message.preset().chains (0).models (0);
    EXPECT_EQ (model.hash(), 1001u);
    ASSERT_EQ (model.params_size(), 5);
    EXPECT_EQ (model.params (0).index(), 0u);
    EXPECT_EQ (model.params (1).index(), 7u) << "the stored index wins";
    EXPECT_EQ (model.params (0).param_values_size(), 8);
    // This is where the message differs from the one updateModel() sends: the parameters go alone,
    // without the bypass expression, the bypass information or a model preset. The auditioning
    // flag is not set either; that belongs to sendVirtualDevicePresetMessage().
    EXPECT_EQ (model.bypass_expression_size(), 0);
    EXPECT_EQ (model.expression_bypass_info_size(), 0);
    EXPECT_FALSE (message.has_model_preset_to_load());
    EXPECT_FALSE (message.has_control_is_auditioning());
    EXPECT_EQ (message.preset().bypass_size(), 0);
}

TEST_F (GridSenders, MovesMetersScenesAndUndo)
{
    usb::GridMoveData moves;
    moves.moves.push_back ({ 0, 2, 1, 0, true });
    // The empty middle row has to be sent as an empty row. Were it skipped, the third row's model
    // 1004 would arrive as row 1.
    const std::vector<std::vector<std::uint32_t>> rows { { 1001, 0 }, {}, { 1004 } };
    // The builder fills in the address, and the action is set on its result before it is sent. Row
    // 2 with column -1 means a whole chain, and -1 for both means all meters.
    auto meterOptions = [this] (int row, int column, pb::MessageAction::Enum action)
    {
        const common::GridModelMeterMessageSender sender (&recorder);
        auto options = sender.getMeterMessageBuilder (row, column);
        options.action = action;
        return sender.send (options);
    };

    // The number in each row is the message type on the wire. The colour 0x80ff0000 is sent as the
    // unsigned 2164195328, so its top bit must not turn it negative. An empty label and a copy
    // from scene 0 leave no field in the expected text, unlike the zero row and column of a block
    // meter.
    const struct
    {
        const char* name;
        std::function<bool()> send;
        int type;
        const char* expected;
    } cases[] {
        { "a drag-and-drop move: no request id, the full rows", [&] { return common::GridMoveMessageSender (&recorder).moveModels (moves, rows); },
          12, "move { from_row: 0 from_col: 2 to_row: 1 to_col: 0 is_drop: true } grid { rows { modelIds: 1001 modelIds: 0 } rows {} rows { modelIds: 1004 } }" },
        { "no moves and no rows: an empty grid, present", [&] { return common::GridMoveMessageSender (&recorder).moveModels ({}, {}); }, 12, "grid {}" },
        { "a chain meter", [&] { return meterOptions (2, -1, pb::MessageAction::CREATE); }, 37, "action: CREATE request_id: 1 row: 2 column: -1" },
        { "all meters off", [&] { return meterOptions (-1, -1, pb::MessageAction::DELETE); }, 37, "action: DELETE request_id: 1 row: -1 column: -1" },
        { "block meter at (0, 0): zeros present", [&] { return meterOptions (0, 0, pb::MessageAction::CREATE); }, 37, "action: CREATE request_id: 1 row: 0 column: 0" },
        { "scene", [&] { return common::SceneMessageSender (&recorder).updateSelectedScene (0); }, 13, "action: UPDATE request_id: 1 selected_scene: 0" },
        { "colour, top bit set", [&] { return common::SceneColorMessageSender (&recorder).updateColor (7, 0x80ff0000u); },
          48, "action: UPDATE request_id: 1 index: 7 color: 2164195328" },
        { "empty label", [&] { return common::SceneLabelMessageSender (&recorder).updateLabel (2, ""); }, 23, "action: UPDATE request_id: 1 index: 2" },
        { "swap", [&] { return common::SceneCopyMessageSender (&recorder).copyScene (0, 3, true); }, 22, "action: UPDATE request_id: 1 to_index: 3 is_swap: true" },
        { "undo", [&] { return common::UndoRedoMessageSender (&recorder).undo(); }, 21, "action: UPDATE request_id: 1 undo: true" },
    };
    for (const auto& c : cases)
    {
        recorder.clear();
        recorder.resetRequestIds();
        EXPECT_TRUE (c.send()) << c.name;
        expectSent (c.name, c.type, c.expected);
    }

    recorder.clear();
    // With the unit unplugged the senders have to report failure to their caller. A true result
    // here would let the program believe in an edit that went nowhere.
    recorder.setUnitPlugged (false);
    EXPECT_FALSE (GridMessageSender (&recorder).removeModel (0, 0));
    EXPECT_FALSE (common::SceneCopyMessageSender (&recorder).copyScene (0, 1, false));
    EXPECT_TRUE (recorder.getCalls().empty()) << "no unit, no id: nothing goes out";
}
