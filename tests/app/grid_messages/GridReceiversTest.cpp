// What each received grid-family message does to the program and grid models, and what it
// posts, in order.
#include "GridFixture.h"

#include "velmo_mvc/mvc/properties/PropertyTypeModel.h"

using namespace velmo::malvor;
using malvor::test::LogCapture;
using malvor::test::Type;
namespace pb = malvor_protobuf_v2;

namespace
{
using Names = juce::StringArray;
// These short names stand in the expected lists compared with posted.names, where order and
// repeats count. The will and did entries form a bracket: model records, and the disable entry
// when there is one, are expected between them, while a stomp record is expected ahead of it.
const juce::String will = "willChangePresetModelsNotification";
const juce::String did = "didChangePresetModelsNotification";
const juce::String model = "didChangePresetModelNotification";
const juce::String stomp = "didChangePresetStompModeNotification";
const juce::String disable = "didDisablePresetModelAuditioningNotification";

// Tests state what a message does as text, deliver it through the fixture, then check two things:
// what the models hold and what was posted. Both matter, because several messages change a model
// silently and others post a record without touching the slot.
class GridReceivers : public malvor::test::GridFixture
{
protected:
    // Parses the text into a grid message and returns the receiver's verdict, so a test can tell
    // handled from parseFailed. This method hides the inherited model of the same name, which is
    // why the tests write GridFixture::grid when they mean the model.
    int grid (const std::string& text) { return receiveText (Type::Grid, pb::GridMessage(), text); }

    // Reads one parameter in scenes 0 to 7, so that a comparison also shows a value that leaked
    // into a scene it was not meant for.
    std::vector<double> sceneValues (int row, int column, int parameter) const
    {
        std::vector<double> values;
        for (int s = 0; s < 8; ++s)
            values.push_back (value (row, column, parameter, s));
        return values;
    }
};
} // namespace

// The message names two occupied places in two chains, yet one will/did pair is expected around
// both model records. A listener can therefore treat the whole removal as a single change.
TEST_F (GridReceivers, ARemovalPostsOneBracketAroundItsSlotsAfterTheStompRecords)
{
    GridFixture::grid->set ("expAssignmentSelected", true);
    EXPECT_EQ (grid ("action: DELETE preset { stomp_mode_assignments { row: 1 column: 2 stomp_index: 3 type: SECONDARY } "
                     "chains { row: 0 models { column: 0 } } chains { row: 1 models { column: 2 } } }"),
               usb::MessageReceiver::handled);

    // The positions here are the indexes used for the payloads below: 0 is the stomp record, 1
    // opens the bracket, 2 and 3 are the two slots and 4 closes it.
    EXPECT_EQ (posted.names, (Names { stomp, will, model, model, did }));
    const auto* assignment = posted.payload<usb::GridStompModeData> (0);
    ASSERT_NE (assignment, nullptr);
    // The message carries stomp_index 3, but a removal reports -1, meaning no stomp is assigned
    // any more. The type is still passed on, with SECONDARY arriving as 1.
    EXPECT_EQ (assignment->stompIndex, -1);
    EXPECT_EQ (assignment->type, 1);
    const auto* second = posted.payload<usb::GridModelData> (3);
    ASSERT_NE (second, nullptr);
    EXPECT_EQ (second->row, 1u);
    EXPECT_EQ (second->column, 2u);
    // Model id 0 tells listeners that the place is now empty. The message has no request_id, so
    // fromRequest below is false.
    EXPECT_EQ (second->modelId, 0u);
    EXPECT_FALSE (second->fromRequest);
    // Set to true before the message, so this shows that the removal itself clears the flag.
    EXPECT_FALSE (GridFixture::grid->get<bool> ("expAssignmentSelected"));
    EXPECT_TRUE (slot (0, 0)->hasValidId()) << "the grid state controller empties the slot";
}

TEST_F (GridReceivers, ParameterValuesFollowTheSceneModeAndTheMeterFlag)
{
    // Scene 2 is selected and scene mode is switched on for one parameter alone, parameter 1 of
    // slot (1, 2). The table relies on this: its second row changes just index 2 of the eight
    // values, while its first row, without scene mode, fills all eight.
    GridFixture::grid->set ("selectedScene", 2);
    slot (1, 2)->getParameter (1)->set ("sceneMode", true);

    // The rows run in order on the same models, so later rows see earlier writes: the last one
    // expects 2.0 in slot (0, 0) because the first row put it there. Incoming values are
    // normalised and scaled by the parameter, so 0.2 becomes 2.0 and 0.25 becomes 2.5. When a
    // message holds two values, scenes 0 and 1 take them and the other six keep theirs.
    const struct
    {
        const char* name;
        std::string message;
        int row, column, parameter;
        std::vector<double> values;
    } cases[] {
        { "one value, no scene mode: every scene", "preset { chains { row: 0 models { column: 0 params { index: 0 param_values { float_value: 0.2 } } } } }",
          0, 0, 0, std::vector<double> (8, 2.0) },
        { "one value in scene mode: the selected scene", "preset { chains { row: 1 models { column: 2 params { index: 1 param_values { float_value: 1 } } } } }",
          1, 2, 1, { 1.5, 1.5, 3, 1.5, 1.5, 1.5, 1.5, 1.5 } },
        { "values by scene; the index defaults to the position",
          "preset { chains { row: 1 models { column: 2 params { param_values { float_value: 0 } param_values { float_value: 1 } } } } }",
          1, 2, 0, { 0, 10, 5, 5, 5, 5, 5, 5 } },
        { "a meter update leaves other parameters alone",
          "update_type: METER_UPDATE preset { chains { row: 2 models { column: 5 params { index: 0 param_values { float_value: 1 } } } } }",
          2, 5, 0, std::vector<double> (8, 5.0) },
        { "and writes a meter into the selected scene",
          "update_type: METER_UPDATE preset { chains { row: 2 models { column: 5 params { index: 1 param_values { float_value: 0.25 } } } } }",
          2, 5, 1, { 5, 5, 2.5, 5, 5, 5, 5, 5 } },
        { "an index past the parameters is skipped",
          "preset { chains { row: 0 models { column: 0 params { index: 9 param_values { float_value: 1 } } } } }", 0, 0, 0, std::vector<double> (8, 2.0) },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        posted.clear();
        EXPECT_EQ (grid ("action: UPDATE " + c.message), usb::MessageReceiver::handled);
        EXPECT_EQ (sceneValues (c.row, c.column, c.parameter), c.values);
        // Plain value updates change the models without posting anything; the bracket is kept for
        // slot-level changes.
        EXPECT_TRUE (posted.names.isEmpty());
    }
}

TEST_F (GridReceivers, ChainsBypassesExpressionsAndLists)
{
    // Covers several independent parts of a preset in one message. The bypass gives scenes 0, 1
    // and 2 the values true, true and false, and the expression sets a maximum but no minimum.
    grid (R"(action: UPDATE preset { tags: "new" chains { row: 3 split_control_points { split: 1 mix: 3 } }
             bypass { row: 1 colBypass { column: 2 sceneBypass { bypass: true } sceneBypass { bypass: true } sceneBypass { bypass: false } } }
             chains { row: 0 models { column: 0 params { index: 1 expression: 2 expression_max: 0.5 scene_mode: true } } } })");
    // Sends the same tag a second time, so that a receiver that appended instead of replacing
    // would leave two items. It also sends -1 for the split and the mix.
    grid (R"(action: UPDATE preset { tags: "new" chains { row: 2 split_control_points { split: -1 mix: -1 } } })");

    auto point = program->getChain (3)->getSplitControlPoint (0);
    ASSERT_NE (point, nullptr);
    // The message says mix 3 and the model holds 4.
    EXPECT_EQ (point->getMix(), 4) << "the program counts the mix point one higher";
    // The step of one does not apply to -1, which must stay -1; adding one would turn it into 0,
    // an ordinary position.
    EXPECT_EQ (program->getChain (2)->getSplitControlPoint (0)->getMix(), -1);

    auto colBypass = program->getBypass (1)->getColBypass (2);
    EXPECT_TRUE (colBypass->get<bool> ("sceneMode")) << "values that differ mean scene mode";
    // The scene mode found from differing bypass values has to reach the slot's own bypass
    // parameter too, not just the program's bypass tree.
    EXPECT_TRUE (slot (1, 2)->getBypassParameter()->get<bool> ("sceneMode"));
    EXPECT_TRUE (colBypass->getSceneBypass (1)->get<bool> ("bypass"));
    EXPECT_FALSE (colBypass->getSceneBypass (2)->get<bool> ("bypass"));

    auto parameter = slot (0, 0)->getParameter (1);
    EXPECT_EQ (parameter->get<int> ("expression"), 2);
    // The message leaves expression_min out, and the model then holds 0.0.
    EXPECT_DOUBLE_EQ (parameter->get<double> ("expressionMin"), 0.0);
    EXPECT_DOUBLE_EQ (parameter->get<double> ("expressionMax"), 0.5);
    EXPECT_TRUE (parameter->get<bool> ("sceneMode"));

    ASSERT_EQ (program->getSubModel<velmo::mvc::ListModelNode> ("tags")->getNumItems(), 1) << "tags replace the list";
    EXPECT_EQ (program->getTag (0)->get ("text").toString(), "new");
    // There were two messages, hence two brackets. They are empty because neither message carries
    // a model id, and so no model record is posted.
    EXPECT_EQ (posted.names, (Names { will, did, will, did })) << "a split point is a slot-level change";
}

TEST_F (GridReceivers, AModelIdOpensTheBracketWhichAlwaysCloses)
{
    // The disable notification depends on the changed slot being the selected one, so the
    // selection matches the row 0, column 0 named in the message.
    GridFixture::grid->set ("selectedSlot", velmo::IndexPath { 0, 0 }.toVar());
    const struct
    {
        const char* name;
        bool auditioning;
        // Spliced into the message text as it stands. An empty string leaves the field out, which
        // marks the change as the unit's own.
        const char* requestId;
        Names expected;
    } cases[] {
        { "the unit replaced the selected slot's model", false, "", { will, model, disable, did } },
        { "our own request", false, "request_id: 4", { will, model, did } },
        { "an answer while auditioning still closes", true, "request_id: 4", { will, model, did } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        posted.clear();
        // A device index of 0 together with a model stands for auditioning; -1 and a null model
        // stand for none. Both are set in each pass, so no state carries over from the previous
        // case.
        GridFixture::grid->set ("auditioningDevice", c.auditioning ? 0 : -1);
        GridFixture::grid->set ("auditioningModel", velmo::mvc::PropertyTypeModel::makeValue (c.auditioning ? slot (3, 0) : nullptr));
        grid (std::string ("action: UPDATE ") + c.requestId + " preset { chains { row: 0 models { column: 0 hash: 1002 } } }");
        EXPECT_EQ (posted.names, c.expected);
        // Index 1 holds the model record in all three cases, since the opening notification comes
        // first and any disable entry comes after it.
        const auto* record = posted.payload<usb::GridModelData> (1);
        ASSERT_NE (record, nullptr);
        EXPECT_EQ (record->modelId, 1002u);
        EXPECT_EQ (record->fromRequest, juce::String (c.requestId).isNotEmpty());
    }
}

// Three conditions are needed together: the message names the selected slot, a device is set as
// auditioning, and a model is set as auditioned. The steps add them one at a time.
TEST_F (GridReceivers, WhileTheSelectedSlotIsAuditionedItsValuesAlsoReachTheRepositoryParameter)
{
    GridFixture::grid->set ("selectedSlot", velmo::IndexPath { 0, 0 }.toVar());
    GridFixture::grid->set ("auditioningDevice", 0);
    auto own = slot (0, 0)->getParameter (0)->getRepositoryParameter()->getParameterValue();
    // A marker that differs from the 1.0 which the messages' 0.1 scales to, so an unwanted write
    // would show.
    own->set ("value", 5.0);

    grid ("action: UPDATE preset { chains { row: 1 models { column: 2 params { index: 0 param_values { float_value: 0.1 } } } } }");
    EXPECT_DOUBLE_EQ (own->get<double> ("value"), 5.0) << "no model auditioned";

    GridFixture::grid->set ("auditioningModel", velmo::mvc::PropertyTypeModel::makeValue (slot (3, 0)));
    grid ("action: UPDATE preset { chains { row: 1 models { column: 2 params { index: 0 param_values { float_value: 0.1 } } } } }");
    EXPECT_DOUBLE_EQ (own->get<double> ("value"), 5.0) << "another slot";

    grid ("action: UPDATE preset { chains { row: 0 models { column: 0 params { index: 0 param_values { float_value: 0.1 } } } } }");
    EXPECT_DOUBLE_EQ (own->get<double> ("value"), 1.0);
    // The slot's own parameter is written as well, not instead. Scene 3 stands for the rest here,
    // as the parameter is not in scene mode.
    EXPECT_DOUBLE_EQ (value (0, 0, 0, 3), 1.0);
}

// The limits are four chains, eight columns and eight stomps, counted from 0, so 4, 8 and 8 are
// the first numbers outside. Each message also holds a valid input for chain 0, which shows
// whether anything was applied before the bad number was found. Most rows put the valid part
// first, so checking while applying would fail here.
TEST_F (GridReceivers, NumbersOutsideThePresetAreLoggedAndTheMessageIgnored)
{
    const struct
    {
        const char* name;
        const char* message;
        const char* line;
    } cases[] {
        { "a fifth chain", "chains { row: 4 in_portid: 2 } chains { row: 0 in_portid: 2 }", "GRID MESSAGE IGNORED: it names chain 4 of 4 outside the preset" },
        { "column 8", "chains { row: 0 in_portid: 2 models { column: 8 hash: 1001 } }", "GRID MESSAGE IGNORED: it names column 8 in chain 0 outside the preset" },
        { "a bypass row", "chains { row: 0 in_portid: 2 } bypass { row: 9 }", "GRID MESSAGE IGNORED: it names bypass chain 9 of 4 outside the preset" },
        { "stomp 8", "chains { row: 0 in_portid: 2 } stomp_mode_assignments { row: 0 column: 0 stomp_index: 8 }",
          "GRID MESSAGE IGNORED: it names stomp 8 outside the preset" },
        { "a stomp label", "chains { row: 0 in_portid: 2 } stomp_labels { key: 9 value: \"x\" }", "GRID MESSAGE IGNORED: it names stomp label 9 outside the preset" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        posted.clear();
        // Created anew in each pass, so the count of one below belongs to this message alone.
        LogCapture log;
        // An out-of-range number still counts as handled; parseFailed is for payloads that cannot
        // be decoded.
        EXPECT_EQ (grid (std::string ("action: UPDATE preset { ") + c.message + " }"), usb::MessageReceiver::handled);
        EXPECT_EQ (log.count (c.line), 1) << log.lines().joinIntoString ("\n");
        EXPECT_EQ (program->getChain (0)->getInput(), 0) << "nothing of the message is applied";
        EXPECT_TRUE (posted.names.isEmpty());
    }
}

TEST_F (GridReceivers, MessagesThatChangeNothing)
{
    EXPECT_EQ (receive (Type::Grid, pb::GridMessage()), usb::MessageReceiver::handled) << "no preset";
    // A READ carrying a preset must not write it. The check on chain 0 further down covers this
    // message and the UPDATE sent while no preset is loaded.
    grid ("action: READ preset { chains { row: 0 in_portid: 2 } }");
    GridFixture::grid->set ("presetLoaded", false);
    grid ("action: UPDATE preset { chains { row: 0 in_portid: 2 } }");
    EXPECT_EQ (program->getChain (0)->getInput(), 0);
    EXPECT_TRUE (posted.names.isEmpty());

    const std::string broken = malvor::test::malformedPayload;
    // Delivers raw payload bytes, since text that fails to parse could not yield a message to
    // send. Each type in the list must report the failure instead of passing as handled.
    for (int type : { (int) Type::Grid, (int) Type::GridMove, (int) Type::Scene, (int) Type::SceneColor, (int) Type::SceneLabel,
                      (int) Type::SceneCopy, (int) Type::UndoRedo, (int) Type::IOMeter })
        EXPECT_EQ (unitThread->deliver ({ type, broken }), usb::MessageReceiver::parseFailed) << type;
}

TEST_F (GridReceivers, ScenesUndoAndMoves)
{
    auto* undoRedo = main->getSubModel ("undoRedo").get();
    // The rows share one set of models and depend on their order: the row for scene 8 expects the
    // 3 left by the row before it. For a move, request id 0 posts nothing while 9 or no id at all
    // posts, so the value matters and not just its presence. The colour 2164195328 is 0x80ff0000,
    // too large for a signed int, so its check casts the stored int back to unsigned.
    const struct
    {
        const char* name;
        int type;
        // Bound to a temporary message in each row. Brace initialisation of an aggregate extends
        // the temporary's life to that of the array; giving this struct a constructor would end
        // that and leave the references dangling.
        const google::protobuf::Message& prototype;
        std::string text;
        // Evaluated after the message has been delivered. Rows that return true have no model
        // state to check and rely on the notifications alone.
        std::function<bool()> holds;
        Names notifications;
    } cases[] {
        { "a scene READ", Type::Scene, pb::SceneMessage(), "action: READ selected_scene: 3", [&] { return GridFixture::grid->get<int> ("selectedScene") == 0; }, {} },
        { "the unit's scene", Type::Scene, pb::SceneMessage(), "action: UPDATE selected_scene: 3", [&] { return GridFixture::grid->get<int> ("selectedScene") == 3; }, {} },
        { "scene 8 is ignored", Type::Scene, pb::SceneMessage(), "action: UPDATE selected_scene: 8", [&] { return GridFixture::grid->get<int> ("selectedScene") == 3; }, {} },
        { "a colour with its top bit set", Type::SceneColor, pb::SceneColorMessage(), "action: UPDATE index: 7 color: 2164195328",
          [&] { return (std::uint32_t) program->getSceneColour (7)->get<int> ("colour") == 0x80ff0000u; }, {} },
        { "a label", Type::SceneLabel, pb::SceneLabelMessage(), "action: UPDATE index: 2 label: \"Chorus\"",
          [&] { return program->getSceneLabel (2)->get ("text").toString() == "Chorus"; }, {} },
        { "a label past the scenes", Type::SceneLabel, pb::SceneLabelMessage(), "action: UPDATE index: -1 label: \"X\"",
          [&] { return program->getSceneLabel (0)->get ("text").toString() == "Scene"; }, {} },
        { "our own copy", Type::SceneCopy, pb::SceneCopyMessage(), "action: UPDATE request_id: 7 from_index: 1 to_index: 2", [] { return true; }, {} },
        { "the unit's copy", Type::SceneCopy, pb::SceneCopyMessage(), "action: UPDATE from_index: 1 to_index: 2 is_swap: true", [] { return true; },
          { "didReceiveSceneCopyDataNotification" } },
        { "undo depth", Type::UndoRedo, pb::UndoRedoMessage(), "action: UPDATE undo_frames: 1 undo_frames: 2 undo_frames: 3",
          [&] { return undoRedo->get<int> ("undoFrames") == 3 && undoRedo->get<int> ("redoFrames") == 0; }, {} },
        { "a DELETE leaves it", Type::UndoRedo, pb::UndoRedoMessage(), "action: DELETE redo_frames: 1", [&] { return undoRedo->get<int> ("redoFrames") == 0; }, {} },
        { "the echo of our move", Type::GridMove, pb::GridMoveMessage(), "request_id: 0 move { from_row: 0 to_row: 1 }", [] { return true; }, {} },
        { "a move without a request id is the unit's", Type::GridMove, pb::GridMoveMessage(), "move { from_row: 0 from_col: 2 to_row: 1 is_drop: true }",
          [] { return true; }, { "didMovePresetModelsNotification" } },
        { "another request's move", Type::GridMove, pb::GridMoveMessage(), "request_id: 9 move { from_row: 0 to_row: 1 }", [] { return true; },
          { "didMovePresetModelsNotification" } },
        { "no moves", Type::GridMove, pb::GridMoveMessage(), "", [] { return true; }, {} },
        { "a move off the grid", Type::GridMove, pb::GridMoveMessage(), "move { from_row: 0 to_row: 4 }", [] { return true; }, {} },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        posted.clear();
        // Numbers off the grid or past the scenes are dropped, yet the message still counts as
        // handled.
        EXPECT_EQ (receiveText (c.type, c.prototype, c.text), usb::MessageReceiver::handled);
        EXPECT_TRUE (c.holds());
        EXPECT_EQ (posted.names, c.notifications);
    }

    posted.clear();
    // Two moves in one message must arrive in a single payload and in their order. The first
    // leaves out to_col and the second leaves out is_drop.
    receiveText (Type::GridMove, pb::GridMoveMessage(), "move { from_row: 0 from_col: 2 to_row: 1 is_drop: true } move { from_row: 3 from_col: 7 to_row: 3 to_col: 1 }");
    const auto* moves = posted.payload<usb::GridMoveData> (0);
    ASSERT_NE (moves, nullptr);
    ASSERT_EQ (moves->moves.size(), 2u);
    EXPECT_EQ (moves->moves[0].fromColumn, 2u);
    EXPECT_TRUE (moves->moves[0].isDrop);
    EXPECT_EQ (moves->moves[1].toColumn, 1u);
}

TEST_F (GridReceivers, IOLevelsAreWrittenNormalisedInOneChange)
{
    auto settings = main->getSubModel ("deviceSettings");
    auto level = [&] (const char* port, const char* property) { return settings->getSubModel (port)->get<double> (property); };

    // A READ must leave the meter at its resting -40, although it carries the full level 1.
    receiveText (Type::IOMeter, pb::IOMeterMessage(), "action: READ input_1: 1 send_1: 1");
    EXPECT_DOUBLE_EQ (level ("input1Settings", "levelMeter"), -40.0);

    receiveText (Type::IOMeter, pb::IOMeterMessage(), "action: UPDATE input_1: 1.7 input_2: -0.2 send_1: 0.5 xlr_1_limiter: 1.25 hp_l: 0.25 "
                                                      "hp_limiter_active: true usb_input_1l: 1 grid_xlr_1: 0.75 out_3: 1");
    EXPECT_DOUBLE_EQ (level ("input1Settings", "levelMeter"), 0.0) << "clamped to 1";
    EXPECT_DOUBLE_EQ (level ("input2Settings", "levelMeter"), -40.0) << "clamped to 0";
    EXPECT_DOUBLE_EQ (level ("send1Settings", "levelMeter"), -20.0);
    // The message has no separate limiter field for the send, so send_1 feeds both meters: 0.5
    // gives the level -20, and 2 - 0.5 = 1.5 is clamped to 1, which gives 0.
    EXPECT_DOUBLE_EQ (level ("send1Settings", "limiterMeter"), 0.0) << "2 - 0.5, clamped to 1";
    // Here the limiter has its own field: 2 - 1.25 = 0.75, and 40 * (0.75 - 1) = -10.
    EXPECT_DOUBLE_EQ (level ("output1Settings", "limiterMeter"), -10.0) << "2 - 1.25";
    // The message holds xlr_1_limiter but no xlr_1 level, so a field that is absent must not be
    // written as if it were 0 or copied from the limiter.
    EXPECT_DOUBLE_EQ (level ("output1Settings", "levelMeter"), -40.0) << "only what the message holds";
    EXPECT_DOUBLE_EQ (level ("hpSettings", "levelMeterL"), -30.0);
    EXPECT_TRUE (settings->getSubModel ("hpSettings")->get<bool> ("limiterActiveMeter"));
    EXPECT_DOUBLE_EQ (level ("usbSettings", "in1lMeter"), 0.0);
    // The grid meters live in the main model's "meter" part, not under the device settings like
    // the others.
    EXPECT_DOUBLE_EQ (main->getSubModel ("meter")->get<double> ("gridXlr1"), -10.0);
}

TEST_F (GridReceivers, TheMainModelHoldsTheGridMetersAndAMissingTargetIsSaidOncePerKind)
{
    // Builds the device message by hand because the receivers below are called directly, each on a
    // main model of its own, and not through the fixture's dispatch.
    auto meterMessage = [] (const std::string& text)
    {
        pb::IOMeterMessage message;
        EXPECT_TRUE (google::protobuf::TextFormat::ParseFromString ("action: UPDATE " + text, &message));
        return usb::DeviceMessage (unitPath).setType (Type::IOMeter).setPayload (message);
    };

    // The program's own main model: its "meter" shows silence until the unit reports levels.
    auto shipped = velmo::mvc::ModelFactory::getInstance()->createModel (juce::String ("mainModel.xml"));
    ASSERT_NE (shipped, nullptr);
    auto meter = shipped->getSubModel ("meter");
    ASSERT_NE (meter, nullptr);
    // The order matches both the fields of the message and the expected numbers in written, which
    // are compared by index.
    const char* const levels[] = { "gridXlr1", "gridXlr2", "gridOut3", "gridOut4", "gridSend1", "gridSend2" };
    for (const auto* level : levels)
        EXPECT_DOUBLE_EQ (meter->get<double> (level), -40.0) << level;
    usb::IOMeterMessageReceiver onShipped (shipped.get());
    LogCapture log;
    EXPECT_EQ (onShipped.handleMessage (meterMessage ("grid_xlr_1: 0.75 grid_xlr_2: 0.5 grid_out_3: 0.25 grid_out_4: 1 grid_send_1: 0 grid_send_2: 0.5")),
               usb::MessageReceiver::handled);
    const double written[] = { -10.0, -20.0, -30.0, 0.0, -40.0, -20.0 };
    for (size_t i = 0; i < std::size (levels); ++i)
        EXPECT_DOUBLE_EQ (meter->get<double> (levels[i]), written[i]) << levels[i];
    // The same capture goes on through the second half, so the count of two lines there holds
    // because nothing was logged up to this point.
    EXPECT_EQ (log.linesWith ("TARGET MODEL MISSING").size(), 0);

    // A main model without them: one ERROR line per missing model, however many messages come.
    documents.add ("gmBareMain.xml", R"(<modelDefinition class="model"/>)");
    auto bare = documents.create ("gmBareMain.xml");
    usb::IOMeterMessageReceiver onBare (bare.get());
    // Three fields are sent but two models are missing, since grid_xlr_1 and grid_send_2 both
    // belong to "meter". Nine failed writes over three messages must come down to two lines, and
    // each message still counts as handled.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (onBare.handleMessage (meterMessage ("grid_xlr_1: 0.5 grid_send_2: 0.5 input_1: 0.5")), usb::MessageReceiver::handled);
    const auto missing = log.linesWith ("TARGET MODEL MISSING");
    ASSERT_EQ (missing.size(), 2) << missing.joinIntoString ("\n");
    // input_1 comes last in the text but is reported first: the lines follow the order in which
    // the receiver works, not that of the message text.
    EXPECT_TRUE (missing[0].contains ("\"input1Settings\"") && missing[0].contains ("[ERROR]")) << missing[0];
    EXPECT_TRUE (missing[1].contains ("\"meter\"")) << missing[1];
}
