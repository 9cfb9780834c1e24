#include "app/usb/senders/CloudBackupMessageSender.h"

namespace velmo::malvor::common
{
CloudBackupMessageSender::SendOptions<pb::CloudBackupMessage> CloudBackupMessageSender::getMessageBuilder (const std::optional<juce::String>& key,
                                                                                                           const std::optional<juce::String>& name)
{
    SendOptions<pb::CloudBackupMessage> options;
    options.withRequestId = true;
    options.mode = 1;
    options.builder = [key, name] (pb::CloudBackupMessage& message)
    {
        if (! key.has_value() && ! name.has_value())
            return;
        auto* item = message.add_backups();
        if (key.has_value())
            item->set_key (key->toStdString());
        if (name.has_value())
            item->set_name (name->toStdString());
    };
    return options;
}

bool CloudBackupMessageSender::sendWith (MessageAction::Enum action, const std::optional<juce::String>& key, const std::optional<juce::String>& name) const
{
    auto options = getMessageBuilder (key, name);
    options.action = action;
    return send (options);
}

bool CloudBackupMessageSender::createBackup (const juce::String& name) const { return sendWith (MessageAction::CREATE, std::nullopt, name); }
bool CloudBackupMessageSender::updateBackup (const juce::String& key) const { return sendWith (MessageAction::UPDATE, key, std::nullopt); }
bool CloudBackupMessageSender::renameBackup (const juce::String& key, const juce::String& newName) const { return sendWith (MessageAction::UPDATE, key, newName); }
bool CloudBackupMessageSender::installBackup (const juce::String& key) const { return sendWith (MessageAction::COPY, key, std::nullopt); }
bool CloudBackupMessageSender::deleteBackup (const juce::String& key) const { return sendWith (MessageAction::DELETE, key, std::nullopt); }

bool CloudBackupMessageSender::readBackups() const
{
    SendOptions<pb::CloudBackupMessage> options;
    options.action = MessageAction::READ;
    return send (options);
}
} // namespace velmo::malvor::common
