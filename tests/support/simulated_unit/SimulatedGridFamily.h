#pragma once

#include "support/simulated_unit/FamilyAnswers.h"
#include "support/simulated_unit/UnitFrame.h"

#include "Preset.pb.h"
#include "ProductionAutomation.pb.h"

#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

namespace malvor::test
{
class SimulatedUnit;

/** The unit's side of the grid family: it keeps the loaded preset, applies the grid
    messages it receives and answers each with the change it made (carrying the request's
    id; a move carries none, and its answer, the moves made, none either), answers a read of
    the recalled preset with the one it holds, keeps the selected scene, scene colours and
    labels, an undo history of the grid edits, and counts the meter streams asked of it. It also makes reports of its own:
    edits, moves, scene changes and meter levels made on the unit, without a request id.

    The preset's chains are addressed by position, slots by column (eight per chain).
    Every operation may be called from any thread. */
class SimulatedGridFamily
{
public:
    explicit SimulatedGridFamily (::BinaryPreset preset = emptyPreset());

    /** The preset a unit holds when none of the user's is loaded: four chains of eight empty
        slots with their bypasses, neither split nor mixed, and the layout codes of both core
        sets. */
    static ::BinaryPreset emptyPreset();

    /** The frames the unit answers with; none for a type outside the family. */
    std::vector<UnitFrame> answer (const UnitFrame& request);
    /** Installs the answers for the family's types on the unit's script. */
    void teach (SimulatedUnit& unit);

    // Reports of the unit's own.
    UnitFrame reportParameter (std::uint32_t row, std::uint32_t column, std::uint32_t index, const std::vector<float>& values);
    UnitFrame reportMove (std::uint32_t fromRow, std::uint32_t fromColumn, std::uint32_t toRow, std::uint32_t toColumn, bool isDrop);
    UnitFrame reportScene (std::uint32_t scene);
    /** The preset it holds, recalled (a preset of its own when given), with the reason when given. */
    UnitFrame reportRecall (std::optional<int> reason = std::nullopt, std::optional<::BinaryPreset> preset = std::nullopt);
    /** A model placed in a slot (0 empties it), as the unit reports a change made on it. */
    UnitFrame reportModel (std::uint32_t row, std::uint32_t column, std::uint32_t modelId);
    /** A footswitch assigned to a slot, or (stompIndex below 0) taken from it. */
    UnitFrame reportStompMode (std::uint32_t row, std::uint32_t column, int type, int stompIndex);
    /** A meter update of a block's parameter: only while a stream covers the block. */
    std::vector<UnitFrame> reportBlockMeter (std::uint32_t row, std::uint32_t column, std::uint32_t index, float level);
    /** I/O levels: only while the I/O stream is on. */
    std::vector<UnitFrame> reportIOLevels (float input1, float send1);
    /** Any I/O levels (normalised, 1 is full scale): only while the I/O stream is on. */
    std::vector<UnitFrame> reportIOLevels (malvor_protobuf_v2::IOMeterMessage levels);

    /** A preset loaded on the unit with no report of it, such as the one it holds when it is
        plugged in. */
    void setPreset (const ::BinaryPreset& preset);

    // What the unit holds.
    ::BinaryPreset preset() const;
    std::uint32_t selectedScene() const;
    std::map<int, std::uint32_t> sceneColours() const;
    std::map<int, std::string> sceneLabels() const;
    int undoDepth() const;
    int redoDepth() const;
    /** Block streams on: (row, column), column -1 for a whole chain. */
    std::set<std::pair<int, int>> meterStreams() const;
    bool ioMetersOn() const;
    /** CREATE and DELETE requests of the I/O stream, in order. */
    std::vector<int> ioMeterRequests() const;
    /** The id the last request of the application carried. */
    std::uint64_t lastRequestId() const;

private:
    using Lock = std::lock_guard<std::recursive_mutex>;

    std::vector<UnitFrame> answerGrid (const malvor_protobuf_v2::GridMessage& message);
    void applyPreset (const ::BinaryPreset& piece);
    ::Chain& chainAt (std::uint32_t row);
    ::Model& slotAt (std::uint32_t row, std::uint32_t column);
    void moveSlot (std::uint32_t fromRow, std::uint32_t fromColumn, std::uint32_t toRow, std::uint32_t toColumn);
    UnitFrame undoRedoReport (std::uint64_t requestId) const;

    mutable std::recursive_mutex mutex;
    ::BinaryPreset current;
    std::vector<::BinaryPreset> undoStack, redoStack;
    std::uint32_t scene = 0;
    std::map<int, std::uint32_t> colours;
    std::map<int, std::string> labels;
    std::set<std::pair<int, int>> streams;
    int ioStreams = 0;
    std::vector<int> ioRequests;
    std::uint64_t requestId = 0;
    /** Last: it ends first, before the state its answers use. */
    FamilyAnswers taught;
};
} // namespace malvor::test
