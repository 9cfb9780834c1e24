/*
 * Sends one gig view button press or release as an UPDATE message; the index is not checked here
 * and goes out as given.
 */
#include "app/usb/senders/GigViewButtonMessageSender.h"

namespace velmo::malvor::common
{
bool GigViewButtonMessageSender::updatePressedState (std::uint64_t buttonIndex, bool pressed) const
{
    return send (SendOptions<pb::GigViewButtonMessage> { MessageAction::UPDATE, [buttonIndex, pressed] (pb::GigViewButtonMessage& message)
    {
        message.set_button_index (buttonIndex);
        message.set_pressed (pressed);
    }, true, 0 });
}
} // namespace velmo::malvor::common
