// The grid state controller of a connected simulated unit: the unit's recalls, moves, model
// and stomp-mode changes reach the program; the controller's edits reach the unit.
#include "GridStateFixture.h"

#include "app/fitchecker/FitCheckState.h"
#include "app/modelRepo/Repository.h"
#include "app/state/PresetState.h"
#include "app/usb/records/GridDataRecords.h"

using namespace velmo::malvor;
using namespace malvor::test;

namespace
{
// Checks both directions between a connected unit and the grid controller, then the controller's
// own selection and lookup rules. Reports of the unit are sent or posted and show up as changes in
// the program, which the tests wait for where delivery takes time. Edits are called on the
// controller, and the requests they cause are read back from a mark taken beforehand, so earlier
// traffic does not count. Where a call should send nothing, a later call that does send gives the
// test something to wait for before it looks at the list.
class GridState : public GridStateFixture
{
};

// Each array reads from row, from column, to row, to column, drop flag: { 0, 0, 0, 1, 1 } carries
// the block at (0, 0) to (0, 1) as the dropped one. All moves go into one message in the given
// order, so a swap arrives as a single report.
pb::GridMoveMessage movesOf (std::initializer_list<std::array<std::uint32_t, 5>> moves)
{
    pb::GridMoveMessage message;
    for (const auto& m : moves)
    {
        auto* move = message.add_move();
        move->set_from_row (m[0]);
        move->set_from_col (m[1]);
        move->set_to_row (m[2]);
        move->set_to_col (m[3]);
        move->set_is_drop (m[4] != 0);
    }
    return message;
}
} // namespace

TEST_F (GridState, MovesFollowTheUnitWithTheDropLiftedFirstAndTheSplitRepaired)
{
    auto* grid = connectGrid();
    ASSERT_NE (grid, nullptr);
    // Both blocks of the swap are model 1001, so their ids cannot show who went where. The value 7
    // marks the block from (0, 1) and the value 2 the one from (0, 0).
    block (0, 1)->getParameter (0)->getValue (0)->set ("value", 7.0);

    // A swap: the dropped block leaves (0, 0) before the other block moves onto it.
    grid->setSelectedSlot ({ 0, 0 });
    block (0, 0)->getParameter (0)->getValue (0)->set ("value", 2.0);
    // The dropped block comes last in the list although its place is the target of the first move.
    // Applied strictly in list order, the 7 would overwrite the 2 before it was lifted, and (0, 1)
    // would never show 2.
    unit->send (UnitFrame::of (Type::GridMove, movesOf ({ { 0, 1, 0, 0, 0 }, { 0, 0, 0, 1, 1 } })));
    ASSERT_TRUE (until ([&] { return (double) block (0, 0)->getParameter (0)->getValue (0)->get ("value") == 7.0; }));
    EXPECT_EQ ((double) block (0, 1)->getParameter (0)->getValue (0)->get ("value"), 2.0) << "the dropped block landed";
    EXPECT_EQ (grid->getSelectedSlot(), (Slot { 0, 1 })) << "the selection follows the dropped block";
    EXPECT_TRUE (gridModel().get<bool> ("selectionAnimated"));

    // Into the odd partner, which has no input and no output: split 0, mix 8.
    unit->send (family().reportMove (0, 0, 1, 4, false));
    ASSERT_TRUE (until ([&] { return idAt (1, 4) == 1001; }));
    EXPECT_EQ (idAt (0, 0), 0);
    // The point is kept and read again after the next moves, so a repair has to write into this
    // same object for the later checks to see it.
    auto point = program().getChain (0)->getSplitControlPoint (0);
    EXPECT_EQ (point->get<int> ("split"), 0);
    EXPECT_EQ (point->get<int> ("mix"), 8);

    // The odd chain's last blocks leave for the even chain: the split points are unset again.
    unit->send (UnitFrame::of (Type::GridMove, movesOf ({ { 1, 4, 0, 4, 0 }, { 1, 2, 0, 5, 0 } })));
    // Waits for the second move of the message. After the first alone the looper would still be in
    // chain 1, and the split would still be needed.
    ASSERT_TRUE (until ([&] { return idAt (0, 5) == 27000; }));
    EXPECT_EQ (point->get<int> ("split"), -1);
    EXPECT_EQ (point->get<int> ("mix"), -1);
    EXPECT_FALSE (program().getChain (1)->hasAnyModel());
}

TEST_F (GridState, ReportsNamingPlacesOutsideTheGridAreLoggedAndIgnored)
{
    auto* grid = connectGrid();
    ASSERT_NE (grid, nullptr);

    // The source is the occupied slot (0, 0) and the move is a drop, so only the target is out of
    // range. The returned var holds its own reference to the record, which therefore outlives the
    // local pointer.
    auto moves = [] (std::uint64_t toRow, std::uint64_t toColumn)
    {
        usb::GridMoveData::Ptr data (new usb::GridMoveData());
        data->moves.push_back ({ 0, 0, toRow, toColumn, true });
        return juce::var (data.get());
    };

    // Rows run from 0 to 3, columns and scenes from 0 to 7. The moves to row 4 and to column 8
    // each go one past the end, and the scene copies try a bad target (8) and a bad source (9)
    // separately.
    const struct
    {
        const char* notification;
        juce::var payload;
        const char* error;
    } reports[] {
        { "didMovePresetModelsNotification", moves (4, 0), "MOVE TARGET OUTSIDE THE GRID IGNORED: 4, 0" },
        { "didMovePresetModelsNotification", moves (0, 8), "MOVE TARGET OUTSIDE THE GRID IGNORED: 0, 8" },
        { "didChangePresetModelNotification", juce::var (new usb::GridModelData (0, 9, 1001, false)), "MODEL REPORT OUTSIDE THE GRID IGNORED: 0, 9" },
        { "didChangePresetModelNotification", juce::var (new usb::GridModelData (7, 0, 0, false)), "MODEL REPORT OUTSIDE THE GRID IGNORED: 7, 0" },
        { "didChangePresetStompModeNotification", juce::var (new usb::GridStompModeData (5, 0, 0, 2)), "STOMP MODE REPORT OUTSIDE THE GRID IGNORED: 5, 0" },
        { "didReceiveSceneCopyDataNotification", juce::var (new usb::SceneCopyData (std::uint64_t { 0 }, std::uint64_t { 8 }, false)), "SCENE COPY OUTSIDE THE SCENES IGNORED: 0, 8" },
        { "didReceiveSceneCopyDataNotification", juce::var (new usb::SceneCopyData (std::uint64_t { 9 }, std::uint64_t { 1 }, true)), "SCENE COPY OUTSIDE THE SCENES IGNORED: 9, 1" },
    };

    for (const auto& r : reports)
    {
        // A capture per row keeps one report's message out of the next comparison, which takes the
        // whole list and so fails on an additional error as well.
        LogCapture log;
        post (r.notification, r.payload);
        EXPECT_EQ (errorMessages (log), (std::vector<std::string> { r.error })) << r.notification;
        // For the two moves this shows that the target is checked before the source is lifted;
        // otherwise the block at (0, 0) would be lost with the ignored report.
        EXPECT_EQ (idAt (0, 0), 1001) << r.error;
        EXPECT_EQ (program().getNumStompModes(), 0) << r.error;
        EXPECT_EQ (program().getSceneLabel (0)->get ("text").toString(), "Scene 0") << r.error;
    }
}

TEST_F (GridState, ModelAndStompModeChangesOfTheUnitReachTheProgram)
{
    auto* grid = connectGrid();
    ASSERT_NE (grid, nullptr);

    unit->send (family().reportModel (2, 4, 1001));
    ASSERT_TRUE (until ([&] { return idAt (2, 4) == 1001; }));
    // Model id 0 reports an emptied slot.
    unit->send (family().reportModel (0, 0, 0));
    ASSERT_TRUE (until ([&] { return idAt (0, 0) == 0; }));

    // The looper's footswitch: assigned, assigned again (nothing added), taken away.
    unit->send (family().reportStompMode (1, 2, 0, 3));
    ASSERT_TRUE (until ([&] { return gridModel().get<int> ("looperStompIndex") == 3; }));
    // A repeated assignment changes nothing that could be waited for, so the report sent behind
    // it, for slot (0, 1), is the one awaited. With the repeat ignored the count goes from 1 to 2.
    unit->send (family().reportStompMode (1, 2, 0, 3));
    unit->send (family().reportStompMode (0, 1, 1, 3));
    ASSERT_TRUE (until ([&] { return program().getNumStompModes() == 2; }));
    EXPECT_EQ (grid->getStompModesForIndex (3).size(), 2u);
    EXPECT_TRUE (grid->hasStompModeAt ({ 1, 2 }, 3));
    // A footswitch of -1 takes the assignment away. Both entries sit on footswitch 3, so the
    // removal has to go by slot: the entry of (0, 1) must keep its 3.
    unit->send (family().reportStompMode (1, 2, 0, -1));
    ASSERT_TRUE (until ([&] { return program().getNumStompModes() == 1; }));
    EXPECT_EQ (gridModel().get<int> ("looperStompIndex"), -1);
    EXPECT_EQ (grid->findStompMode ({ 0, 1 }, 1)->getStompIndex(), 3);
}

TEST_F (GridState, StompEditsSendTheirRequestsAroundTheLocalChange)
{
    auto* grid = connectGrid();
    ASSERT_NE (grid, nullptr);

    // A primary entry at a slot replaces the slot's earlier primary; a secondary stays.
    grid->addStompMode ({ 0, 0 }, 1, 0);
    grid->addStompMode ({ 0, 0 }, 4, 1);
    grid->addStompMode ({ 0, 0 }, 2, 0);
    EXPECT_EQ (program().getNumStompModes(), 2);
    EXPECT_EQ (grid->findStompMode ({ 0, 0 }, 0)->getStompIndex(), 2);
    EXPECT_EQ (grid->findStompMode ({ 0, 0 }, 1)->getStompIndex(), 4);

    // Taken after the three additions above, so that only the toggles are counted.
    const auto since = gridMark();
    grid->toggleStompModeAtSlot ({ 0, 1 }, 5, 0); // adds, then sends the assignment
    grid->toggleStompModeAtSlot ({ 0, 1 }, 5, 0); // sends the removal, then removes
    // (-1, -1) stands for no slot. This toggle must not send, which is why three calls are matched
    // by two messages.
    grid->toggleStompModeAtSlot ({ -1, -1 }, 5, 0);
    ASSERT_TRUE (gridArrived (since, 2));
    const auto sent = gridSince (since);
    ASSERT_EQ (sent.size(), 2u);
    EXPECT_EQ (sent[0].action(), pb::MessageAction::UPDATE);
    EXPECT_EQ (sent[0].preset().stomp_mode_assignments (0).stomp_index(), 5u);
    EXPECT_EQ (sent[0].preset().stomp_mode_assignments (0).column(), 1u);
    EXPECT_EQ (sent[1].action(), pb::MessageAction::DELETE);
    EXPECT_EQ (grid->findStompMode ({ 0, 1 }, 0), nullptr);

    // An entry without a footswitch has no behaviour to toggle.
    grid->addStompMode ({ 0, 1 }, -1, 1);
    const auto before = gridMark();
    grid->toggleStompBehaviourAtSlot ({ 0, 1 }, 1);
    grid->setModelBypass ({ 1, 2 }, true); // the looper: nothing either
    // Scene messages have a type of their own and do not show among the grid messages, so they
    // need a separate mark.
    const auto scenes = mark (Type::Scene);
    grid->setSelectedScene (2, false);
    grid->setModelAtSlot ({ 3, 3 }, 1001, {}, 0); // a request that does arrive, after the two above
    ASSERT_TRUE (gridArrived (before, 1));
    const auto after = gridSince (before);
    // Requests are listed in order of arrival. Had the behaviour toggle or the looper's bypass
    // sent one, it would stand ahead of this placement and the size would be more than 1.
    ASSERT_EQ (after.size(), 1u);
    // chains (0) is the first chain carried by the message, not row 0 of the grid: the block was
    // placed in row 3.
    EXPECT_EQ (after[0].preset().chains (0).models (0).hash(), 1001u);
    EXPECT_EQ (mark (Type::Scene), scenes) << "a scene chosen without notifying sends nothing";
}

TEST_F (GridState, BlockEditsSendTheirRequestsAndWriteTheProgram)
{
    auto* grid = connectGrid();
    ASSERT_NE (grid, nullptr);

    // Removing is only asked: the block stays until the unit reports.
    auto since = gridMark();
    // Raised beforehand so that the check below can see the removal clear it.
    gridModel().set ("expAssignmentSelected", true);
    // Id 0 asks for a removal. The final 0 makes this an edit to be sent; a final 1 applies a
    // model as if the unit had reported it, without sending.
    grid->setModelAtSlot ({ 0, 1 }, 0, {}, 0);
    ASSERT_TRUE (gridArrived (since, 1));
    EXPECT_EQ (gridSince (since)[0].action(), pb::MessageAction::DELETE);
    EXPECT_EQ (idAt (0, 1), 1001);
    EXPECT_FALSE (grid->isExpAssignmentSelected());
    ASSERT_TRUE (until ([&] { return idAt (0, 1) != 1001; })) << "the unit's report removes it";

    // A dual loader gets its impulse response in 2 then 10, a single loader in 2 only. Each
    // goes to a slot of its own: the unit's answers to the first may still be on their way.
    const struct
    {
        int id;
        int column;
        std::vector<std::uint32_t> parameters;
    } loaders[] { { 29003, 0, { 2, 10 } }, { 29001, 1, { 2 } } };
    for (const auto& loader : loaders)
    {
        since = gridMark();
        grid->setModelAtSlot ({ 2, loader.column }, loader.id, "irkey", 0);
        // One message places the block and one more follows for each impulse response parameter:
        // three for 29003, two for 29001.
        ASSERT_TRUE (gridArrived (since, 1 + loader.parameters.size())) << loader.id;
        const auto sent = gridSince (since);
        EXPECT_EQ (sent[0].preset().chains (0).models (0).hash(), (std::uint32_t) loader.id);
        // The indices are collected in order of arrival from the second message on, so the
        // comparison checks the sequence 2, 10 and not just that both were written.
        std::vector<std::uint32_t> written;
        for (size_t i = 1; i < sent.size(); ++i)
            written.push_back (sent[i].preset().chains (0).models (0).params (0).index());
        EXPECT_EQ (written, loader.parameters) << loader.id;
        EXPECT_EQ (idAt (2, loader.column), loader.id);
        // The key is also written into the program locally, not only sent to the unit.
        EXPECT_EQ (block (2, loader.column)->getParameter (2)->getValue (0)->get ("value").toString(), "irkey");
    }

    // Bypass: every scene, or in scene mode the selected scene only.
    auto column = program().getBypass (0)->getColBypass (0);
    grid->setModelBypass ({ 0, 0 }, true);
    for (int scene = 0; scene < 8; ++scene)
        EXPECT_TRUE (column->getSceneBypass (scene)->get<bool> ("bypass")) << scene;
    // All eight scenes are bypassed at this point. With scene mode on and scene 5 selected, the
    // toggle turns only scene 5 back to false, and scene 4 stands for the untouched ones.
    column->set ("sceneMode", true);
    grid->setSelectedScene (5, false);
    grid->toggleModelBypass ({ 0, 0 });
    EXPECT_FALSE (column->getSceneBypass (5)->get<bool> ("bypass"));
    EXPECT_TRUE (column->getSceneBypass (4)->get<bool> ("bypass"));

    // Defaults: reset is an UPDATE, save a CREATE, both for the slot.
    const auto defaultsSince = mark (Type::DefaultParameters);
    // Neither (1, 6) nor (2, 3) holds a block here. The requests name a row and a column and are
    // sent all the same.
    grid->resetSlotToDefaultParameters ({ 1, 6 });
    grid->saveSlotParametersAsDefaults ({ 2, 3 });
    ASSERT_TRUE (unitReceived (Type::DefaultParameters, defaultsSince + 2));
    const auto defaults = received<pb::DefaultParametersMessage> (Type::DefaultParameters, defaultsSince);
    EXPECT_EQ (defaults[0].action(), pb::MessageAction::UPDATE);
    EXPECT_EQ (defaults[0].row(), 1);
    EXPECT_EQ (defaults[0].column(), 6);
    EXPECT_EQ (defaults[1].action(), pb::MessageAction::CREATE);
    EXPECT_EQ (defaults[1].row(), 2);

    // Replacing a block by an unrelated model keeps only its expression assignments.
    block (0, 1)->getExpressionBypassInfo()->set ("type", 2);
    since = gridMark();
    grid->replaceModelAtSlot ({ 0, 1 }, 1003);
    ASSERT_TRUE (gridArrived (since, 1));
    EXPECT_EQ (idAt (0, 1), 1003);
    EXPECT_EQ (block (0, 1)->getExpressionBypassInfo()->get<int> ("type"), 2);
    EXPECT_TRUE (block (0, 1)->get<bool> ("notify_flag"));
    EXPECT_EQ (gridSince (since)[0].preset().chains (0).models (0).hash(), 1003u);
}

TEST_F (GridState, ASceneCopyIsAppliedAtOnceAndSent)
{
    auto* grid = connectGrid();
    ASSERT_NE (grid, nullptr);
    auto value = [&] (int scene) { return (double) block (0, 0)->getParameter (0)->getValue (scene)->get ("value"); };
    // Only scene 1 gets the 9, which makes it traceable: the copy brings it to scene 6, and the
    // swap of scenes 0 and 1 then brings it to scene 0.
    block (0, 0)->getParameter (0)->getValue (1)->set ("value", 9.0);

    const auto since = mark (Type::SceneCopy);
    // The last argument chooses between copy (false) and swap (true). A copy leaves its source
    // alone, so scenes 1 and 6 both read "Scene 1" afterwards.
    grid->requestSceneCopy (1, 6, false);
    EXPECT_EQ (program().getSceneLabel (6)->get ("text").toString(), "Scene 1") << "before any answer of the unit";
    EXPECT_EQ (program().getSceneLabel (1)->get ("text").toString(), "Scene 1");
    EXPECT_EQ (value (6), 9.0);

    grid->requestSceneCopy (0, 1, true);
    EXPECT_EQ (program().getSceneLabel (0)->get ("text").toString(), "Scene 1");
    EXPECT_EQ (program().getSceneLabel (1)->get ("text").toString(), "Scene 0");
    EXPECT_EQ (value (0), 9.0);
    const auto before = value (2);
    // Swapping a scene with itself has to leave its values as they are. The two messages awaited
    // below are those of the two requestSceneCopy calls.
    grid->swapScenes (2, 2);
    EXPECT_EQ (value (2), before);
    ASSERT_TRUE (unitReceived (Type::SceneCopy, since + 2));
}

TEST_F (GridState, TheFitCheckForgetsItsAnswersWhenTheUnitChangesBlocks)
{
    auto* grid = connectGrid();
    ASSERT_NE (grid, nullptr);
    auto fit = std::dynamic_pointer_cast<FitCheckState> (grid->getPresetState()->getFitCheckState());
    ASSERT_NE (fit, nullptr) << "the unit's module statistics made the fit check";
    auto* plexi = repositoryModel (1001);
    ASSERT_NE (plexi, nullptr);
    const auto id = FitCheckState::fitCheckModelId (*plexi);
    ASSERT_TRUE (id.has_value());

    // A place that is no slot fits nothing, whatever the model.
    EXPECT_FALSE (grid->modelFitsAtSlot (plexi, { -1, -1 }));
    // Called for its side effect: it stores an answer for (0, 3), and the checks that follow make
    // sure there is a known one to forget.
    grid->modelFitsAtSlot (plexi, { 0, 3 });
    const auto* entry = fit->getCache().find ({ 0, 3 }, *id);
    ASSERT_NE (entry, nullptr);
    ASSERT_TRUE (entry->known.load());

    // The new block lands in (0, 2), not in the slot the cached answer is about. A block anywhere
    // changes what still fits elsewhere, so dropping only the answers of the changed slot would
    // not be enough.
    unit->send (family().reportModel (0, 2, 1001));
    ASSERT_TRUE (until ([&] { return idAt (0, 2) == 1001; }));
    entry = fit->getCache().find ({ 0, 3 }, *id);
    // Forgetting may take either form: the entry is gone, or it remains with its flag lowered.
    EXPECT_TRUE (entry == nullptr || ! entry->known.load()) << "no answer about the old arrangement survives";
}

TEST_F (GridState, SlotsAndTablesReadAsTheGridDefinesThem)
{
    auto* grid = connectGrid();
    ASSERT_NE (grid, nullptr);

    // The slot encoding: 16 bytes both ways; any other size is no slot.
    for (const Slot slot : { Slot { 2, 7 }, Slot { -1, -1 }, Slot { 40, -9 } })
    {
        gridModel().set ("selectedSlot", slot.toVar());
        EXPECT_EQ (grid->getSelectedSlot(), slot);
    }
    // Two 64-bit integers make 16 bytes, and taking 12 of them cuts the second in half. The empty
    // block and the void var are the other malformed values, and each must read as no slot instead
    // of a partly filled one.
    const juce::int64 twelve[] { 1, 2 };
    const juce::var odd[] { juce::var (juce::MemoryBlock (twelve, 12)), juce::var (juce::MemoryBlock()), juce::var() };
    for (const auto& value : odd)
    {
        gridModel().set ("selectedSlot", value);
        EXPECT_EQ (grid->getSelectedSlot(), (Slot { -1, -1 }));
    }

    EXPECT_EQ (Grid::getSceneLetters(), juce::StringArray ({ "A", "B", "C", "D", "E", "F", "G", "H" }));
    // Index 7 is the last scene. One step past either end gives an empty string, so a caller may
    // pass an index without checking it first.
    EXPECT_EQ (Grid::getSceneLetter (7), "H");
    EXPECT_EQ (Grid::getSceneLetter (8), "");
    EXPECT_EQ (Grid::getSceneLetter (-1), "");

    // Output meters by the chain's "output"; a chain routed into another has none.
    using Sources = std::vector<Grid::MeterSource>;
    // Several codes can share one answer, as 1 and 19 do, and an empty list is a valid answer. The
    // lists are compared in order, so first and second meter may not change places.
    const struct
    {
        int output;
        Sources sources;
    } outputs[] { { 1, { { "meter", "gridXlr1" }, { "meter", "gridXlr2" } } }, { 19, { { "meter", "gridXlr1" }, { "meter", "gridXlr2" } } },
                  { 9, { { "meter", "gridSend2" } } }, { 15, { { "usbSettings", "out4lMeter" }, { "usbSettings", "out4rMeter" } } },
                  { 16, {} }, { 18, {} }, { 0, {} } };
    for (const auto& o : outputs)
    {
        program().getChain (0)->set ("output", o.output);
        EXPECT_EQ (grid->getOutputMeterSources (0), o.sources) << o.output;
    }
    program().getChain (1)->set ("input", 6);
    EXPECT_EQ (grid->getInputMeterSources (1), (Sources { { "return1Settings", "levelMeter" }, { "return2Settings", "levelMeter" } }));

    // Chain 2 is fed when chain 1 sends into it, whatever chain 0 does.
    program().getChain (0)->set ("output", 17);
    program().getChain (1)->set ("output", 18);
    EXPECT_TRUE (grid->isChainFedByOtherChain (2));
    program().getChain (1)->set ("output", 1);
    EXPECT_FALSE (grid->isChainFedByOtherChain (2));
    EXPECT_TRUE (grid->isChainFedByOtherChain (3));
    EXPECT_FALSE (grid->isChainFedByOtherChain (1));

    // Tall editors: a model outside the table spans nothing.
    auto* plexi = repositoryModel (1001);
    EXPECT_FALSE (grid->hasTallParameterEditor (plexi));
    EXPECT_EQ (grid->getParameterEditorRowSpan (plexi), 0);
    // The id is changed on the repository's own model to reach other rows of the table without
    // fetching more models. It has to be set back to 1001 afterwards, or the repository would keep
    // a model under a false id.
    plexi->set ("id", 7040);
    EXPECT_EQ (grid->getParameterEditorRowSpan (plexi), 2);
    plexi->set ("id", 30001);
    EXPECT_EQ (grid->getParameterEditorRowSpan (plexi), 3);
    plexi->set ("id", 1001);

    // Multi-selection never holds the selected slot; a second toggle restores the flag.
    grid->setSelectedSlot ({ 0, 0 });
    // Toggling the slot that is already selected is ignored, so the multi-selection stays empty.
    grid->toggleMultiSelectedSlot ({ 0, 0 });
    EXPECT_FALSE (grid->hasMultiSelectedSlots());
    grid->toggleMultiSelectedSlot ({ 3, 6 });
    grid->toggleMultiSelectedSlot ({ 1, 2 });
    // The slots come back ordered by row, not in the order of toggling: (3, 6) was added first but
    // stands last.
    EXPECT_EQ (grid->getMultiSelectedSlots(), (std::vector<Slot> { { 1, 2 }, { 3, 6 } }));
    grid->toggleMultiSelectedSlot ({ 3, 6 });
    EXPECT_EQ (grid->getMultiSelectedSlots(), (std::vector<Slot> { { 1, 2 } }));
    // (1, 2) is still in the multi-selection here; dropping the selected slot has to empty it too.
    grid->setSelectedSlot ({ -1, -1 });
    EXPECT_FALSE (grid->hasMultiSelectedSlots());

    // The parameter editor toggles only in the grid section with the gig view shown.
    mainModel().set ("gigviewSelected", true);
    mainModel().set ("selectedSection", 0);
    // The result says whether the toggle took place, not whether the editor is visible now. In
    // section 0 it is false and the setting stays true; in section 1 it is true while the setting
    // becomes false.
    EXPECT_FALSE (grid->toggleParameterEditorVisible());
    EXPECT_TRUE (grid->getParameterEditorVisibleSetting());
    mainModel().set ("selectedSection", 1);
    EXPECT_TRUE (grid->toggleParameterEditorVisible());
    EXPECT_FALSE (grid->getParameterEditorVisibleSetting());
}

TEST_F (GridState, ReplacingALegacyBlockKeepsTheParametersThatCorrespond)
{
    auto* grid = connectGrid();
    ASSERT_NE (grid, nullptr);
    grid->setModelAtSlot ({ 3, 0 }, 1101, {}, 1); // as the unit reports it: nothing sent
    ASSERT_EQ (idAt (3, 0), 1101);
    // 1101 holds MUTE and BYPASS; the model that replaces it has SELECT, MUTE and BYPASS.
    block (3, 0)->getParameter (0)->getValue (4)->set ("value", 1);

    const auto since = gridMark();
    // Parameters are matched by what they are, not by position: MUTE is number 0 in 1101 but
    // number 1 in 1002, where SELECT comes first. Copying by index would put the 1 of scene 4 into
    // SELECT.
    grid->replaceModelAtSlot ({ 3, 0 }, 1002);
    ASSERT_TRUE (gridArrived (since, 1));
    EXPECT_EQ (idAt (3, 0), 1002);
    EXPECT_EQ ((int) block (3, 0)->getParameter (1)->getValue (4)->get ("value"), 1) << "MUTE landed on MUTE";
    // SELECT has no counterpart in 1101, so the replacement itself has to fill it, and in all
    // eight scenes, not only in the one edited above.
    for (int scene = 0; scene < 8; ++scene)
        EXPECT_EQ ((int) block (3, 0)->getParameter (0)->getValue (scene)->get ("value"), 1) << "the switch shows the second replaced model";
}

TEST_F (GridState, SceneAndGigViewChoicesReachTheUnitOnlyWhenAsked)
{
    auto* grid = connectGrid();
    ASSERT_NE (grid, nullptr);

    const auto scenes = mark (Type::Scene);
    grid->setSelectedScene (4, true);
    ASSERT_TRUE (unitReceived (Type::Scene, scenes + 1));
    EXPECT_EQ (received<pb::SceneMessage> (Type::Scene, scenes)[0].selected_scene(), 4u);
    EXPECT_EQ (grid->getSelectedScene(), 4);

    const auto shown = mark (Type::ShowGigView);
    grid->setGigviewLinkedOnDevice (false, true); // unlinking tells the unit nothing
    grid->setGigviewSelected (true, false);
    // The second argument asks for the message, and here it is sent even though the gig view is
    // unlinked. This is the first of the two messages expected, with show false.
    grid->setGigviewSelected (false, true);
    // Changes the state silently, so that the linking below has to read the current value: it
    // sends true, where a repeat of the last message would be false.
    grid->setGigviewSelected (true, false);
    grid->setGigviewLinkedOnDevice (true, true); // linking sends what is shown now
    ASSERT_TRUE (unitReceived (Type::ShowGigView, shown + 2));
    const auto sent = received<pb::ShowGigViewMessage> (Type::ShowGigView, shown);
    ASSERT_EQ (sent.size(), 2u);
    EXPECT_FALSE (sent[0].show());
    EXPECT_TRUE (sent[1].show());
    EXPECT_TRUE (grid->isGigviewLinkedOnDevice());
}

TEST_F (GridState, ADroppedModelWaitingForTheMoveReportIsPlacedAndSelected)
{
    auto* grid = connectGrid();
    ASSERT_NE (grid, nullptr);
    grid->setPendingGridDrag ({ 2, 6 }, 1001, {});

    const auto since = gridMark();
    // This move is no drop and does not touch (2, 6); the report alone releases the waiting model.
    // Both effects are checked: the model is requested at (2, 6) and the block still arrives at
    // (0, 3).
    unit->send (family().reportMove (0, 0, 0, 3, false));
    ASSERT_TRUE (gridArrived (since, 1));
    const auto sent = gridSince (since);
    EXPECT_EQ (sent[0].preset().chains (0).row(), 2u);
    EXPECT_EQ (sent[0].preset().chains (0).models (0).column(), 6u);
    EXPECT_EQ (sent[0].preset().chains (0).models (0).hash(), 1001u);
    EXPECT_EQ (grid->getSelectedSlot(), (Slot { 2, 6 }));
    EXPECT_EQ (idAt (0, 3), 1001);

    // The drag is gone: the next move places nothing.
    const auto next = gridMark();
    unit->send (family().reportMove (0, 3, 0, 0, false));
    ASSERT_TRUE (until ([&] { return idAt (0, 0) == 1001; }));
    grid->removeModelAtSlot ({ 3, 7 }); // a request that arrives after anything the move sent
    ASSERT_TRUE (gridArrived (next, 1));
    // The removal is the first message since the mark, so the second move placed nothing ahead of
    // it. It is sent although (3, 7) is empty.
    EXPECT_EQ (gridSince (next)[0].action(), pb::MessageAction::DELETE);
}

TEST_F (GridState, APresetRecalledDuringTheBootFitsRightAfterConnected)
{
    // A unit sends its current preset during the boot; the statistics reach the fit check
    // only when the boot completes, after it. The fit check must take the preset's models.
    pb::ModuleStatsMessage statistics;
    statistics.set_action (usb::MessageAction::UPDATE);
    // The two ids are those of the preset's blocks, so each block has a known cost. Two of 1001
    // and one looper at 2 percent, plus the block tried at the end, come to 8 percent, far below
    // the 96 of a single core.
    for (const std::uint32_t id : { 1001u, 27000u })
    {
        auto* item = statistics.add_stats();
        item->set_id (id);
        item->set_cpu_percent (2.0f);
    }
    for (int core = 0; core < 4; ++core)
    {
        auto* roomy = statistics.add_core_stats();
        roomy->set_cpu_percent (96.0f);
        roomy->set_dm_heap_bytes (153592);
        roomy->set_pm_heap_bytes (114680);
        roomy->set_sd_heap_bytes (16777216);
        roomy->set_dmda_bytes (59392);
        roomy->set_pmda_bytes (8192);
        roomy->set_pmco_bytes (130672);
        roomy->set_edma_percent (85.0f);
        roomy->set_singletons (1);
        roomy->set_reuse_pmco (true);
    }
    auto recalled = preset(); // as a unit sends it: with the layout codes of both cores
    recalled.add_layout_code_1 (0);
    recalled.add_layout_code_2 (0);

    // The connection is built here instead of through connectGrid(), which recalls the preset
    // after connecting and so would never produce the order this test is about.
    auto script = healthy();
    const auto bytes = gzip (catalogue());
    script.catalogueBytes.assign (static_cast<const char*> (bytes.getData()), bytes.getSize());
    script.moduleStatsBytes = statistics.SerializeAsString();
    // Has to be set before connecting, because the unit sends it while it boots. The wait below is
    // therefore for "presetLoaded", with no recall requested by the test.
    family().setPreset (recalled);
    auto* main = connectUnit (script, [&] { return gridModel().get<bool> ("presetLoaded"); });
    ASSERT_NE (main, nullptr);
    auto* grid = main->getGridStateController();
    ASSERT_NE (grid, nullptr);
    EXPECT_EQ (idAt (0, 0), 1001) << "the boot's recall loaded the preset";

    auto* plexi = repositoryModel (1001);
    ASSERT_NE (plexi, nullptr);
    // Asked once, without waiting and without a further report that could refresh the fit check:
    // the answer has to be right as soon as the connection stands.
    EXPECT_TRUE (grid->modelFitsAtSlot (plexi, { 0, 3 })) << "a cheap block fits on a roomy unit at once";
}
