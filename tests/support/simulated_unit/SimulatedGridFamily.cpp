/*
 * Keeps a grid preset in memory and changes it as a unit would, either on the program's requests
 * or on a test's report calls. Requests enter through answer, which switches on the frame type,
 * changes the state and returns the frames to send back. The report methods make a change from the
 * unit's side and return the frame that tells of it, without a request id. Grid edits from both
 * sides go through the same helpers, applyPreset, slotAt and moveSlot, which expect the caller to
 * hold the lock. The undo and redo stacks hold whole presets and are moved only by requests.
 */
#include "support/simulated_unit/SimulatedGridFamily.h"

#include "support/simulated_unit/SimulatedUnit.h"

#include "app/usb/protocol/MessageCatalogue.h"

namespace malvor::test
{
namespace pb = malvor_protobuf_v2;
using Type = velmo::malvor::usb::MalvorMessageType;

namespace
{
// Columns 0 to 7 are valid. Pieces and moves naming a higher column are passed over, which also
// keeps slotAt from growing a chain beyond eight slots for them.
constexpr std::uint32_t slotsPerChain = 8;
constexpr int scenes = 8;

// The caller names the message class, so the frame's type has to be known before this is called.
template <typename Message>
Message parse (const UnitFrame& frame)
{
    Message message;
    message.ParseFromString (frame.payload);
    return message;
}

/** The unit's undo history keeps the last edits only. */
constexpr std::size_t undoLimit = 32;
} // namespace

SimulatedGridFamily::SimulatedGridFamily (::BinaryPreset preset) : current (std::move (preset)) {}

::BinaryPreset SimulatedGridFamily::emptyPreset()
{
    ::BinaryPreset preset;
    preset.set_name ("New Preset");
    // Chains and bypass entries are added in row order, so the index in each list equals the row.
    // chainAt and applyPreset look rows up by that index and not by the row field.
    for (std::uint32_t row = 0; row < 4; ++row)
    {
        auto& chain = *preset.add_chains();
        chain.set_row (row);
        auto* points = chain.add_split_control_points();
        points->set_split (-1);
        points->set_mix (-1);
        auto& bypass = *preset.add_bypass();
        bypass.set_row (row);
        for (std::uint32_t column = 0; column < slotsPerChain; ++column)
        {
            // The slot is added without a hash, so the chain has its eight places from the start
            // and none holds a model.
            chain.add_models();
            auto& scenesOfColumn = *bypass.add_colbypass();
            scenesOfColumn.set_column (column);
            // One bypass value is kept for each scene, so the selected scene can be used directly
            // as an index.
            for (int s = 0; s < scenes; ++s)
                scenesOfColumn.add_scenebypass()->set_bypass (false);
        }
    }
    preset.add_layout_code_1 (0);
    preset.add_layout_code_2 (0);
    return preset;
}

void SimulatedGridFamily::teach (SimulatedUnit& unit)
{
    // The types share one handler, which switches on the type again. A new case in answer is
    // reached only when its type is listed here too. The casts give the list a single element
    // type.
    for (int type : { (int) Type::Grid, (int) Type::GridMove, (int) Type::Scene, (int) Type::SceneColor, (int) Type::SceneLabel,
                      (int) Type::SceneCopy, (int) Type::UndoRedo, (int) Type::GridModelMeter, (int) Type::IOMeter, (int) Type::RecallPreset })
        unit.answer (type, taught.guard ([this] (const UnitFrame& request) { return answer (request); }));
}

//==============================================================================
::Chain& SimulatedGridFamily::chainAt (std::uint32_t row)
{
    // Missing rows are filled in up to the one asked for: with two chains held, row 3 adds two
    // more. Chains added this way are empty.
    while ((std::uint32_t) current.chains_size() <= row)
        current.add_chains();
    return *current.mutable_chains ((int) row);
}

::Model& SimulatedGridFamily::slotAt (std::uint32_t row, std::uint32_t column)
{
    // Grows the chain up to the column without checking it against slotsPerChain, so callers that
    // take a column from a message check it first.
    auto& chain = chainAt (row);
    while ((std::uint32_t) chain.models_size() <= column)
        chain.add_models();
    return *chain.mutable_models ((int) column);
}

// Merges a partial preset into the current one: fields the piece does not carry stay as they are.
// A list with a single entry is a new value for the selected scene or for all of them, while a
// longer list replaces the held one. It takes no undo step, so answerGrid has to save the state
// before calling it.
void SimulatedGridFamily::applyPreset (const ::BinaryPreset& piece)
{
    for (const auto& chainPiece : piece.chains())
    {
        const auto row = chainPiece.row();
        auto& chain = chainAt (row);
        if (chainPiece.has_in_portid())
            chain.set_in_portid (chainPiece.in_portid());
        if (chainPiece.has_out_portid())
            chain.set_out_portid (chainPiece.out_portid());
        // Just one control point replaces the held ones. A piece with none or several leaves them
        // alone.
        if (chainPiece.split_control_points_size() == 1)
        {
            chain.clear_split_control_points();
            *chain.add_split_control_points() = chainPiece.split_control_points (0);
        }
        if (chainPiece.splitbypass_size() == 1)
        {
            // The list is filled to eight first, so the index of the selected scene exists. The
            // other scenes keep their split bypass.
            while (chain.splitbypass_size() < scenes)
                chain.add_splitbypass();
            chain.mutable_splitbypass ((int) scene)->set_bypass (chainPiece.splitbypass (0).bypass());
        }

        for (const auto& modelPiece : chainPiece.models())
        {
            // A model without a column cannot be placed, as its position in the piece does not
            // count as one.
            if (! modelPiece.has_column() || modelPiece.column() >= slotsPerChain)
                continue;
            auto& slot = slotAt (row, modelPiece.column());
            if (modelPiece.has_hash())
            {
                // A model placed into the slot starts from its own parameters.
                slot.Clear();
                // Clear has removed the old hash as well, so it is set afresh. The flag and
                // parameters of the same piece follow below and so land in the emptied slot.
                slot.set_hash (modelPiece.hash());
            }
            if (modelPiece.has_notify_flag())
                slot.set_notify_flag (modelPiece.notify_flag());
            for (int i = 0; i < modelPiece.params_size(); ++i)
            {
                const auto& paramPiece = modelPiece.params (i);
                // A parameter without an index takes its position in the piece, so the third one
                // is written to index 2. An explicit index lets a piece carry a single parameter,
                // and missing ones before it are added empty.
                const int index = paramPiece.has_index() ? (int) paramPiece.index() : i;
                while (slot.params_size() <= index)
                    slot.add_params();
                auto& param = *slot.mutable_params (index);
                // The mode is taken over before the values, since it decides below how far a
                // single value spreads.
                if (paramPiece.has_scene_mode())
                    param.set_scene_mode (paramPiece.scene_mode());
                if (paramPiece.has_expression())
                {
                    param.set_expression (paramPiece.expression());
                    param.set_expression_min (paramPiece.expression_min());
                    param.set_expression_max (paramPiece.expression_max());
                }
                // With scene 2 selected, a single value of 0.5 changes only entry 2 when the
                // parameter is in scene mode, and all eight entries when it is not. The list is
                // filled to eight first so that each entry can be written.
                if (paramPiece.param_values_size() == 1)
                {
                    while (param.param_values_size() < scenes)
                        param.add_param_values();
                    for (int s = 0; s < scenes; ++s)
                        if (! param.scene_mode() || s == (int) scene)
                            *param.mutable_param_values (s) = paramPiece.param_values (0);
                }
                else if (paramPiece.param_values_size() > 1)
                    *param.mutable_param_values() = paramPiece.param_values();
            }
        }
    }

    // Rows and columns are list positions here as well, so both lists grow until the position
    // exists.
    for (const auto& bypassPiece : piece.bypass())
    {
        while ((std::uint32_t) current.bypass_size() <= bypassPiece.row())
            current.add_bypass();
        auto& bypass = *current.mutable_bypass ((int) bypassPiece.row());
        for (const auto& columnPiece : bypassPiece.colbypass())
        {
            while ((std::uint32_t) bypass.colbypass_size() <= columnPiece.column())
                bypass.add_colbypass();
            auto& column = *bypass.mutable_colbypass ((int) columnPiece.column());
            while (column.scenebypass_size() < scenes)
                column.add_scenebypass();
            // A single bypass value spreads by the scene mode held before this piece. A mode sent
            // along is stored after it and counts from the next piece on.
            if (columnPiece.scenebypass_size() == 1)
            {
                for (int s = 0; s < scenes; ++s)
                    if (! column.scenemode() || s == (int) scene)
                        column.mutable_scenebypass (s)->set_bypass (columnPiece.scenebypass (0).bypass());
            }
            else if (columnPiece.scenebypass_size() > 1)
                *column.mutable_scenebypass() = columnPiece.scenebypass();
            if (columnPiece.has_scenemode())
                column.set_scenemode (columnPiece.scenemode());
        }
    }

    // Labels and momentary flags merge key by key: a key in the piece overwrites its entry and the
    // others stay.
    for (const auto& [key, label] : piece.stomp_labels())
        (*current.mutable_stomp_labels())[key] = label;
    for (const auto& [key, label] : piece.single_stomp_labels())
        (*current.mutable_single_stomp_labels())[key] = label;
    for (const auto& [key, momentary] : piece.stomp_is_momentary())
        (*current.mutable_stomp_is_momentary())[key] = momentary;
    // Assignments are appended to those held. Taking one away needs a DELETE, handled in
    // answerGrid.
    for (const auto& assignment : piece.stomp_mode_assignments())
        *current.add_stomp_mode_assignments() = assignment;
}

// Applies one edit and answers with the piece as it was sent, not with the whole grid. The caller
// holds the lock.
std::vector<UnitFrame> SimulatedGridFamily::answerGrid (const pb::GridMessage& message)
{
    // Without a preset there is nothing to edit, so no undo step is taken and no answer is sent.
    if (! message.has_preset())
        return {};

    // The state is saved before the edit, so undo brings back what was there. The 33rd saved state
    // pushes out the oldest.
    undoStack.push_back (current);
    if (undoStack.size() > undoLimit)
        undoStack.erase (undoStack.begin());
    // The states undone earlier do not follow from the new edit, so they can no longer be redone.
    redoStack.clear();

    pb::GridMessage reply;
    reply.set_request_id (message.request_id());
    if (message.action() == pb::MessageAction::DELETE)
    {
        // Slots are emptied and not removed, so the others keep their columns: after column 2 is
        // deleted, the model in column 3 is still in column 3.
        for (const auto& chain : message.preset().chains())
            for (const auto& model : chain.models())
                if (model.has_column() && model.column() < slotsPerChain)
                    slotAt (chain.row(), model.column()).Clear();
        auto* held = current.mutable_stomp_mode_assignments();
        // The held list is walked from its end, because a deletion shifts the later entries down
        // and a forward walk would miss the one that moves up. Row, column and stomp index must
        // all match.
        for (const auto& removed : message.preset().stomp_mode_assignments())
            for (int i = held->size() - 1; i >= 0; --i)
                if (removed.row() == held->Get (i).row() && removed.column() == held->Get (i).column()
                    && removed.stomp_index() == held->Get (i).stomp_index())
                    held->DeleteSubrange (i, 1);
        reply.set_action (pb::MessageAction::DELETE);
    }
    else
    {
        applyPreset (message.preset());
        reply.set_action (pb::MessageAction::UPDATE);
    }
    *reply.mutable_preset() = message.preset();
    // The edit is echoed first, then the history report follows with id 0, which means it carries
    // no request id.
    return { UnitFrame::of (Type::Grid, reply), undoRedoReport (0) };
}

// Frames are numbered by their place in the stack, so three undo steps are reported as 0, 1, 2.
// The program learns how many steps there are, not what they hold.
UnitFrame SimulatedGridFamily::undoRedoReport (std::uint64_t id) const
{
    pb::UndoRedoMessage report;
    report.set_action (pb::MessageAction::UPDATE);
    if (id != 0)
        report.set_request_id (id);
    for (std::size_t i = 0; i < undoStack.size(); ++i)
        report.add_undo_frames ((int) i);
    for (std::size_t i = 0; i < redoStack.size(); ++i)
        report.add_redo_frames ((int) i);
    return UnitFrame::of (Type::UndoRedo, report);
}

// The two slots trade contents, so a model at the target goes back to the source, and moving onto
// an empty slot empties the source. Growing a chain for the second slot leaves the reference to
// the first valid, as repeated messages are held by pointer.
void SimulatedGridFamily::moveSlot (std::uint32_t fromRow, std::uint32_t fromColumn, std::uint32_t toRow, std::uint32_t toColumn)
{
    if (fromColumn >= slotsPerChain || toColumn >= slotsPerChain)
        return;
    std::swap (slotAt (fromRow, fromColumn), slotAt (toRow, toColumn));
}

// The lock is held for the whole request, so a report or getter on another thread sees the state
// before or after it, not in between.
std::vector<UnitFrame> SimulatedGridFamily::answer (const UnitFrame& request)
{
    const Lock lock (mutex);
    switch (request.type)
    {
        case Type::Grid:
        {
            const auto message = parse<pb::GridMessage> (request);
            requestId = message.request_id();
            return answerGrid (message);
        }
        case Type::GridMove:
        {
            const auto message = parse<pb::GridMoveMessage> (request);
            // One state is saved for the whole message, so a single undo takes back all its moves.
            undoStack.push_back (current);
            redoStack.clear();
            // Moves run in order on the result of the one before: column 0 to 1, then 1 to 2,
            // carries the first model to column 2.
            for (const auto& move : message.move())
                moveSlot (move.from_row(), move.from_col(), move.to_row(), move.to_col());
            // The move carries no request id, nor does the answer: the moves the unit made.
            pb::GridMoveMessage made;
            *made.mutable_move() = message.move();
            return { UnitFrame::of (Type::GridMove, made), undoRedoReport (0) };
        }
        case Type::Scene:
        {
            auto message = parse<pb::SceneMessage> (request);
            requestId = message.request_id();
            // Only an UPDATE naming scene 0 to 7 changes the selection. Other requests are
            // answered with the scene still selected, which is how a READ gets its answer.
            if (message.action() == pb::MessageAction::UPDATE && message.has_selected_scene() && message.selected_scene() < (std::uint32_t) scenes)
                scene = message.selected_scene();
            pb::SceneMessage reply;
            reply.set_action (pb::MessageAction::UPDATE);
            reply.set_request_id (requestId);
            reply.set_selected_scene (scene);
            return { UnitFrame::of (Type::Scene, reply) };
        }
        case Type::SceneColor:
        {
            auto message = parse<pb::SceneColorMessage> (request);
            requestId = message.request_id();
            // A second colour for the same index replaces the first. The message goes back as it
            // came, its request id included.
            colours[message.index()] = message.color();
            return { UnitFrame::of (Type::SceneColor, message) };
        }
        case Type::SceneLabel:
        {
            auto message = parse<pb::SceneLabelMessage> (request);
            requestId = message.request_id();
            labels[message.index()] = message.label();
            return { UnitFrame::of (Type::SceneLabel, message) };
        }
        case Type::SceneCopy:
        {
            auto message = parse<pb::SceneCopyMessage> (request);
            requestId = message.request_id();
            const int from = message.from_index(), to = message.to_index();
            // Scenes out of range change nothing, but the message is echoed all the same.
            if (from >= 0 && from < scenes && to >= 0 && to < scenes)
                for (auto& chain : *current.mutable_chains())
                    for (auto& model : *chain.mutable_models())
                        for (auto& param : *model.mutable_params())
                            if (param.param_values_size() == scenes)
                            {
                                auto* values = param.mutable_param_values();
                                // A swap trades the two values. A copy from 1 to 3 overwrites
                                // scene 3 and leaves scene 1 as it was.
                                if (message.is_swap())
                                    std::swap (*values->Mutable (from), *values->Mutable (to));
                                else
                                    *values->Mutable (to) = values->Get (from);
                            }
            return { UnitFrame::of (Type::SceneCopy, message) };
        }
        case Type::UndoRedo:
        {
            const auto message = parse<pb::UndoRedoMessage> (request);
            requestId = message.request_id();
            // The present state moves to the other stack before it is replaced, so each undo can
            // be redone and the reverse. When both are asked for, undo goes first, and redo is
            // tried only if there is nothing to undo. With nothing to step to, the grid stays and
            // the report is still sent.
            if (message.undo() && ! undoStack.empty())
            {
                redoStack.push_back (current);
                current = undoStack.back();
                undoStack.pop_back();
            }
            else if (message.redo() && ! redoStack.empty())
            {
                undoStack.push_back (current);
                current = redoStack.back();
                redoStack.pop_back();
            }
            return { undoRedoReport (requestId) };
        }
        case Type::RecallPreset:
        {
            // Only a READ is answered, with the whole current preset and no request id.
            if (parse<pb::RecallPresetMessage> (request).action() != pb::MessageAction::READ)
                return {};
            pb::RecallPresetMessage recall;
            recall.set_action (pb::MessageAction::UPDATE);
            *recall.mutable_preset() = current;
            return { UnitFrame::of (Type::RecallPreset, recall) };
        }
        case Type::GridModelMeter:
        {
            const auto message = parse<pb::GridModelMeterMessage> (request);
            requestId = message.request_id();
            const std::pair<int, int> stream { message.row(), message.column() };
            // Streams form a set, so asking twice for the same one holds it once and a single
            // DELETE ends it.
            if (message.action() == pb::MessageAction::CREATE)
                streams.insert (stream);
            else if (message.action() == pb::MessageAction::DELETE)
            {
                // Row and column both -1 in a DELETE end all streams at once.
                if (stream == std::pair<int, int> { -1, -1 })
                    streams.clear();
                else
                    streams.erase (stream);
            }
            return {};
        }
        case Type::IOMeter:
        {
            const auto message = parse<pb::IOMeterMessage> (request);
            requestId = message.request_id();
            // Every action is noted in order, also those that leave the meters as they were, so a
            // test can check what was asked.
            ioRequests.push_back (message.action());
            // This is a switch and not a count: after two CREATEs a single DELETE turns the meters
            // off.
            if (message.action() == pb::MessageAction::CREATE)
                ioStreams = 1;
            else if (message.action() == pb::MessageAction::DELETE)
                ioStreams = 0;
            return {};
        }
        default: return {};
    }
}

//==============================================================================
UnitFrame SimulatedGridFamily::reportParameter (std::uint32_t row, std::uint32_t column, std::uint32_t index, const std::vector<float>& values)
{
    // The same piece is applied to the grid and sent, so both agree. One value spreads by the
    // parameter's scene mode, and several replace its list. No undo step is taken.
    const Lock lock (mutex);
    ::BinaryPreset piece;
    auto* chain = piece.add_chains();
    chain->set_row (row);
    auto* model = chain->add_models();
    model->set_column (column);
    auto* param = model->add_params();
    param->set_index (index);
    for (auto value : values)
        param->add_param_values()->set_float_value (value);
    applyPreset (piece);

    pb::GridMessage report;
    report.set_action (pb::MessageAction::UPDATE);
    *report.mutable_preset() = piece;
    return UnitFrame::of (Type::Grid, report);
}

UnitFrame SimulatedGridFamily::reportMove (std::uint32_t fromRow, std::uint32_t fromColumn, std::uint32_t toRow, std::uint32_t toColumn, bool isDrop)
{
    const Lock lock (mutex);
    // The report names the move as given, even when moveSlot passes over a column beyond the last
    // slot.
    moveSlot (fromRow, fromColumn, toRow, toColumn);
    pb::GridMoveMessage report;
    auto* move = report.add_move();
    move->set_from_row (fromRow);
    move->set_from_col (fromColumn);
    move->set_to_row (toRow);
    move->set_to_col (toColumn);
    move->set_is_drop (isDrop);
    return UnitFrame::of (Type::GridMove, report);
}

UnitFrame SimulatedGridFamily::reportScene (std::uint32_t newScene)
{
    const Lock lock (mutex);
    // The number must be below 8, since applyPreset uses the selected scene as an index into lists
    // of eight.
    scene = newScene;
    pb::SceneMessage report;
    report.set_action (pb::MessageAction::UPDATE);
    report.set_selected_scene (newScene);
    return UnitFrame::of (Type::Scene, report);
}

UnitFrame SimulatedGridFamily::reportRecall (std::optional<int> reason, std::optional<::BinaryPreset> preset)
{
    const Lock lock (mutex);
    // A given preset becomes the current one before the report is filled, so the report and a
    // later READ show the same grid. Without one, the present grid is reported again. Both history
    // stacks stay as they are.
    if (preset.has_value())
        current = *preset;
    pb::RecallPresetMessage report;
    report.set_action (pb::MessageAction::UPDATE);
    *report.mutable_preset() = current;
    if (reason.has_value())
        report.set_reason ((pb::RecallPresetReason::Enum) *reason);
    return UnitFrame::of (Type::RecallPreset, report);
}

UnitFrame SimulatedGridFamily::reportModel (std::uint32_t row, std::uint32_t column, std::uint32_t modelId)
{
    const Lock lock (mutex);
    ::BinaryPreset piece;
    auto* chain = piece.add_chains();
    chain->set_row (row);
    auto* model = chain->add_models();
    model->set_column (column);
    model->set_hash (modelId);

    pb::GridMessage report;
    // Model id 0 stands for an emptied slot: the slot is cleared and the report is a DELETE. Any
    // other id goes through applyPreset, which also drops the parameters of the model that was
    // there.
    if (modelId == 0)
    {
        slotAt (row, column).Clear();
        report.set_action (pb::MessageAction::DELETE);
    }
    else
    {
        applyPreset (piece);
        report.set_action (pb::MessageAction::UPDATE);
    }
    *report.mutable_preset() = piece;
    return UnitFrame::of (Type::Grid, report);
}

UnitFrame SimulatedGridFamily::reportStompMode (std::uint32_t row, std::uint32_t column, int type, int stompIndex)
{
    const Lock lock (mutex);
    auto* assignments = current.mutable_stomp_mode_assignments();
    // Assignments of the same slot and type are dropped first, so a new stomp index replaces the
    // old one. The walk goes backwards because deleting shifts the later entries.
    for (int i = assignments->size(); --i >= 0;)
        if (assignments->Get (i).row() == row && assignments->Get (i).column() == column && (int) assignments->Get (i).type() == type)
            assignments->DeleteSubrange (i, 1);

    pb::GridMessage report;
    auto* assignment = report.mutable_preset()->add_stomp_mode_assignments();
    assignment->set_row (row);
    assignment->set_column (column);
    assignment->set_type ((::StompModeAssignment_Type) type);
    // A negative stomp index means removal: nothing is added back, and the DELETE report names the
    // row, column and type without an index.
    if (stompIndex >= 0)
    {
        assignment->set_stomp_index ((std::uint32_t) stompIndex);
        *current.add_stomp_mode_assignments() = *assignment;
        report.set_action (pb::MessageAction::UPDATE);
    }
    else
    {
        report.set_action (pb::MessageAction::DELETE);
    }
    return UnitFrame::of (Type::Grid, report);
}

std::vector<UnitFrame> SimulatedGridFamily::reportBlockMeter (std::uint32_t row, std::uint32_t column, std::uint32_t index, float level)
{
    const Lock lock (mutex);
    // A level is sent only while the program has a stream for this slot, or for the whole row with
    // column -1. A stream for row 1, column -1 thus lets through a level for row 1, column 5.
    if (streams.count ({ (int) row, (int) column }) == 0 && streams.count ({ (int) row, -1 }) == 0)
        return {};
    // Levels are marked as a meter update and are not written into the current preset.
    pb::GridMessage report;
    report.set_action (pb::MessageAction::UPDATE);
    report.set_update_type (pb::GridMessage::METER_UPDATE);
    auto* model = report.mutable_preset()->add_chains();
    model->set_row (row);
    auto* slot = model->add_models();
    slot->set_column (column);
    auto* param = slot->add_params();
    param->set_index (index);
    param->add_param_values()->set_float_value (level);
    return { UnitFrame::of (Type::Grid, report) };
}

std::vector<UnitFrame> SimulatedGridFamily::reportIOLevels (float input1, float send1)
{
    const Lock lock (mutex);
    if (ioStreams == 0)
        return {};
    pb::IOMeterMessage report;
    report.set_input_1 (input1);
    report.set_send_1 (send1);
    // The other overload takes the lock again while it is held here, so the mutex has to allow the
    // same thread to lock it twice.
    return reportIOLevels (report);
}

std::vector<UnitFrame> SimulatedGridFamily::reportIOLevels (pb::IOMeterMessage levels)
{
    const Lock lock (mutex);
    if (ioStreams == 0)
        return {};
    // The levels were passed by value, so setting the action leaves the caller's message alone.
    levels.set_action (pb::MessageAction::UPDATE);
    return { UnitFrame::of (Type::IOMeter, levels) };
}

//==============================================================================
void SimulatedGridFamily::setPreset (const ::BinaryPreset& preset)
{
    const Lock lock (mutex);
    // Only the grid is replaced. The selected scene, the history and the meter streams carry over.
    current = preset;
}

::BinaryPreset SimulatedGridFamily::preset() const { const Lock lock (mutex); return current; }
// The getters copy under the lock, so a test keeps a snapshot that later requests do not change.
std::uint32_t SimulatedGridFamily::selectedScene() const { const Lock lock (mutex); return scene; }
std::map<int, std::uint32_t> SimulatedGridFamily::sceneColours() const { const Lock lock (mutex); return colours; }
std::map<int, std::string> SimulatedGridFamily::sceneLabels() const { const Lock lock (mutex); return labels; }
int SimulatedGridFamily::undoDepth() const { const Lock lock (mutex); return (int) undoStack.size(); }
int SimulatedGridFamily::redoDepth() const { const Lock lock (mutex); return (int) redoStack.size(); }
std::set<std::pair<int, int>> SimulatedGridFamily::meterStreams() const { const Lock lock (mutex); return streams; }
bool SimulatedGridFamily::ioMetersOn() const { const Lock lock (mutex); return ioStreams != 0; }
std::vector<int> SimulatedGridFamily::ioMeterRequests() const { const Lock lock (mutex); return ioRequests; }
std::uint64_t SimulatedGridFamily::lastRequestId() const { const Lock lock (mutex); return requestId; }
} // namespace malvor::test
