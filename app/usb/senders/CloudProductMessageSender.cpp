#include "app/usb/senders/CloudProductMessageSender.h"

namespace velmo::malvor::common
{
namespace
{
    void writeKeys (pb::CloudProductMessage& message, const std::vector<juce::String>& keys)
    {
        for (const auto& key : keys)
            message.add_product_keys (key.toStdString());
    }
} // namespace

bool CloudProductMessageSender::downloadProducts (const std::vector<juce::String>& productKeys, const juce::String& folder, int type, const std::vector<int>& indices) const
{
    return send (SendOptions<pb::CloudProductMessage> { MessageAction::DOWNLOAD, [productKeys, folder, type, indices] (pb::CloudProductMessage& message)
    {
        message.set_type (type);
        writeKeys (message, productKeys);
        message.set_to_folder (folder.toStdString());
        for (const auto index : indices)
            message.add_to_indices (index);
    }, true, 0 });
}

bool CloudProductMessageSender::uploadProducts (const std::vector<juce::String>& productKeys, const juce::String& folder, int type) const
{
    return send (SendOptions<pb::CloudProductMessage> { MessageAction::UPLOAD, [productKeys, folder, type] (pb::CloudProductMessage& message)
    {
        message.set_type (type);
        writeKeys (message, productKeys);
        message.set_from_folder (folder.toStdString());
    }, true, 0 });
}

bool CloudProductMessageSender::deleteProducts (const std::vector<juce::String>& productKeys, int type) const
{
    return send (SendOptions<pb::CloudProductMessage> { MessageAction::DELETE, [productKeys, type] (pb::CloudProductMessage& message)
    {
        message.set_type (type);
        writeKeys (message, productKeys);
    }, true, 0 });
}
} // namespace velmo::malvor::common
