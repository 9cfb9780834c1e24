#include "app/usb/senders/ModeMessageSender.h"

namespace velmo::malvor::common
{
bool ModeMessageSender::updateMode (std::uint32_t mode) const
{
    return send (SendOptions<pb::ModeMessage> { MessageAction::UPDATE, [mode] (pb::ModeMessage& message) { message.set_mode (mode); }, true, 0 });
}

bool ModeMessageSender::updatePage (std::uint32_t page) const
{
    return send (SendOptions<pb::ModeMessage> { MessageAction::UPDATE, [page] (pb::ModeMessage& message) { message.set_udra_page (page); }, true, 0 });
}

bool ModeMessageSender::updateModes (const std::vector<std::uint32_t>& modes) const
{
    return send (SendOptions<pb::ModeMessage> { MessageAction::UPDATE, [modes] (pb::ModeMessage& message)
    {
        auto* available = new pb::AvailableModes();
        for (auto mode : modes)
            available->add_modes (mode);
        message.set_allocated_available_modes (available);
    }, true, 0 });
}
} // namespace velmo::malvor::common
