#include "app/usb/senders/SceneLabelMessageSender.h"

namespace velmo::malvor::common
{
bool SceneLabelMessageSender::updateLabel (int index, const juce::String& label) const
{
    return send (SendOptions<pb::SceneLabelMessage> { MessageAction::UPDATE, [&] (pb::SceneLabelMessage& message)
    {
        message.set_index (index);
        message.set_label (label.toStdString());
    }, true, 0 });
}
} // namespace velmo::malvor::common
