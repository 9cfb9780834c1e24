#pragma once

#include "app/usb/protocol/MessageCatalogue.h"
#include "app/usb/receivers/MessageReceiver.h"

#include <memory>

namespace velmo::mvc
{
class ModelNode;
}

namespace velmo::malvor::usb
{
/** The unit's backups kept on the computer: collects the backup text the unit sends in
    chunks (as bytes, joined up to 64 MiB and checked as UTF-8 when complete), stores it with
    its metadata file in the local backup folder or replaces an existing one, checks its
    digest before anything is written, and reports the steps of a restore. */
class LocalBackupMessageReceiver : public MessageReceiver
{
public:
    /** Over the given main model and backup folder; null and a default folder use the
        application's. */
    explicit LocalBackupMessageReceiver (mvc::ModelNode* mainModel = nullptr, juce::File folder = {})
        : givenMain (mainModel), givenFolder (std::move (folder))
    {
    }

    void reset() override { buffer.reset(); }
    int handleMessage (const DeviceMessage& message) override;

    /** The local backup folder, with its "Metadata" folder made when missing. */
    juce::File getBackupFolder() const;

    /** The smallest positive number that no ".json" file directly in the folder ends with. */
    static int nextBackupNumber (const juce::File& folder);

private:
    int handleParsedMessage (const malvor_protobuf_v2::LocalBackupChunkMessage& message);
    void receiveBackupText (const std::shared_ptr<mvc::ModelNode>& main, const malvor_protobuf_v2::LocalBackupChunkMessage& message);
    bool append (const std::string& chunk);
    /** The collected text as a backup object named so, or void (logged) when it is not one. */
    juce::var takeBackup (const juce::String& name);
    /** Writes the document over a backup file; its metadata takes the new digest. */
    static void replaceBackupFile (const juce::File& found, const juce::var& document);
    void finishRestore (const std::shared_ptr<mvc::ModelNode>& main, bool applied);

    mvc::ModelNode* givenMain;
    juce::File givenFolder;
    juce::MemoryBlock buffer;
    std::shared_ptr<mvc::ModelNode> backups;
};
} // namespace velmo::malvor::usb
