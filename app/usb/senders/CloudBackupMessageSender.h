#pragma once

#include "app/usb/MessageSender.h"

#include <juce_core/juce_core.h>

#include <optional>

namespace velmo::malvor::common
{
namespace pb = malvor_protobuf_v2;

/** The unit's cloud backups: create, update, rename, install, delete and list. Every
    operation answers whether its message was queued. */
class CloudBackupMessageSender : public usb::MessageSender
{
public:
        using MessageAction = usb::MessageAction;

    explicit CloudBackupMessageSender (usb::DataSender* dataSender) noexcept : MessageSender (dataSender, usb::MalvorMessageType::CloudBackup) {}

    /** With a request id and send mode 1, no action yet: one backup item with the key and
        the name that are given, none when neither is. */
    static SendOptions<pb::CloudBackupMessage> getMessageBuilder (const std::optional<juce::String>& key, const std::optional<juce::String>& name);

    /** CREATE. */
    bool createBackup (const juce::String& name) const;
    /** UPDATE with the key only. */
    bool updateBackup (const juce::String& key) const;
    /** UPDATE with the key and the new name. */
    bool renameBackup (const juce::String& key, const juce::String& newName) const;
    /** COPY: the unit installs the backup. */
    bool installBackup (const juce::String& key) const;
    /** DELETE. */
    bool deleteBackup (const juce::String& key) const;
    /** READ without a request id, send mode 0. */
    bool readBackups() const;

private:
    bool sendWith (MessageAction::Enum action, const std::optional<juce::String>& key, const std::optional<juce::String>& name) const;
};
} // namespace velmo::malvor::common
