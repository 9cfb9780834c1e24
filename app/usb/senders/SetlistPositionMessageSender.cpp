#include "app/usb/senders/SetlistPositionMessageSender.h"

namespace velmo::malvor::common
{
bool SetlistPositionMessageSender::updateSetlist (const juce::String& folderKey, std::uint32_t position) const
{
    return send (SendOptions<pb::SetlistPositionMessage> { MessageAction::UPDATE, [folderKey, position] (pb::SetlistPositionMessage& message)
    {
        message.set_position (position);
        message.set_folder_key (folderKey.toStdString());
        message.set_is_factory (folderKey == factoryLibraryKey);
    }, true, 0 });
}

bool SetlistPositionMessageSender::updateDownloadsSetlist (const juce::String& key) const
{
    return send (SendOptions<pb::SetlistPositionMessage> { MessageAction::UPDATE, [key] (pb::SetlistPositionMessage& message)
    {
        message.set_is_downloads (true);
        message.set_key_in_downloads (key.toStdString());
    }, true, 0 });
}

bool SetlistPositionMessageSender::updatePluginsSetlist (const juce::String& key) const
{
    return send (SendOptions<pb::SetlistPositionMessage> { MessageAction::UPDATE, [key] (pb::SetlistPositionMessage& message)
    {
        const int slash = key.lastIndexOfChar ('/');
        message.set_folder_key ((slash < 0 ? key : key.substring (0, slash)).toStdString());
        message.set_key_in_plugin_folder (key.toStdString());
        message.set_is_plugin (true);
    }, true, 0 });
}

bool SetlistPositionMessageSender::DownloadsOrder::operator() (const std::shared_ptr<velmo::mvc::ModelNode>& a,
                                                               const std::shared_ptr<velmo::mvc::ModelNode>& b) const
{
    // The sort modes are shown capitalised ("Name", "Date"); the items' properties are not.
    const auto property = propertyName.toLowerCase();
    const auto textOf = [&property] (const std::shared_ptr<velmo::mvc::ModelNode>& item)
    {
        return item != nullptr ? item->get (property).toString() : juce::String();
    };
    const int result = textOf (a).compareNatural (textOf (b), false);
    return descending ? result > 0 : result < 0;
}
} // namespace velmo::malvor::common
