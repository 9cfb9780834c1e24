/*
 * Turns one message of block moves into a single notification. A message that echoes the stored
 * request id, or has no moves, ends early; otherwise each move is checked against the grid's
 * bounds, and the list is posted only after the last one passes.
 */
#include "app/usb/receivers/GridMoveMessageReceiver.h"

#include "app/core/constants/NotificationNames.h"
#include "app/core/constants/PropertyNames.h"
#include "app/program/ProgramNodes.h"
#include "app/usb/receivers/GridModels.h"
#include "app/usb/records/GridDataRecords.h"
#include "velmo_core/logmessage/Logger.h"

namespace velmo::malvor::usb
{
int GridMoveMessageReceiver::handleParsedMessage (const malvor_protobuf_v2::GridMoveMessage& message)
{
    const auto main = grid::mainModelOr (givenMain);
    if (message.has_request_id())
    {
        // The stored id is the unit's 32-bit counter as an int.
        const int stored = main != nullptr ? main->get<int> (properties::application::gridMoveRequestId) : 0;
        // Both sides are compared as unsigned, so a stored -1 matches the id 4294967295. The shift
        // rejects wider ids: 4294967301 has the low 32 bits of 5 but does not match a stored 5. An
        // id that does not match is handled like a move without one.
        if ((std::uint32_t) message.request_id() == (std::uint32_t) stored && (message.request_id() >> 32) == 0)
            return handled;
    }
    if (message.move_size() == 0)
        return handled;

    const auto* program = dynamic_cast<program::Program*> (grid::subModel (grid::subModel (main, "grid"), "program").get());
    // Without a program the count is 0, so the first move already fails the row check.
    const auto numChains = (std::uint32_t) (program != nullptr ? program->getNumChains() : 0);
    const auto numColumns = (std::uint32_t) grid::numColumns;

    juce::ReferenceCountedObjectPtr<GridMoveData> moves (new GridMoveData());
    for (const auto& move : message.move())
    {
        if (move.from_row() >= numChains || move.to_row() >= numChains || move.from_col() >= numColumns || move.to_col() >= numColumns)
        {
            VELMO_LOG_ERROR ("GRID MOVE IGNORED: (" << (int) move.from_row() << ", " << (int) move.from_col() << ") to ("
                                                    << (int) move.to_row() << ", " << (int) move.to_col() << ") lies outside the grid");
            // Returning here also drops the moves collected before this one, so no partial list is
            // posted.
            return handled;
        }
        moves->moves.push_back ({ move.from_row(), move.from_col(), move.to_row(), move.to_col(), move.is_drop() });
    }
    grid::post (notifications::didMovePresetModelsNotification, juce::var (moves.get()));
    return handled;
}
} // namespace velmo::malvor::usb
