#include "app/usb/senders/GridMoveMessageSender.h"

namespace velmo::malvor::common
{
bool GridMoveMessageSender::moveModels (const usb::GridMoveData& moves, const std::vector<std::vector<std::uint32_t>>& grid) const
{
    return send (SendOptions<pb::GridMoveMessage> { std::nullopt, [&] (pb::GridMoveMessage& message)
    {
        for (const auto& move : moves.moves)
        {
            auto* element = message.add_move();
            element->set_from_row (static_cast<std::uint32_t> (move.fromRow));
            element->set_from_col (static_cast<std::uint32_t> (move.fromColumn));
            element->set_to_row (static_cast<std::uint32_t> (move.toRow));
            element->set_to_col (static_cast<std::uint32_t> (move.toColumn));
            element->set_is_drop (move.isDrop);
        }
        auto* rows = message.mutable_grid();
        for (const auto& row : grid)
        {
            auto* entry = rows->add_rows();
            for (auto id : row)
                entry->add_modelids (id);
        }
    }, false, 0 });
}
} // namespace velmo::malvor::common
