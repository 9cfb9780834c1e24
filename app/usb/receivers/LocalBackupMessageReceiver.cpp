/*
 * Joins the chunks of a backup's text in one buffer and, on the last chunk, turns them into a
 * named JSON object whose digest is checked before it reaches the disk. The object becomes a new
 * numbered file or replaces an existing one, as the properties of "backupsModel" say. These are
 * read again for each chunk, so they have to stay the same until the last one. The buffer outlives
 * single messages and is emptied when a backup is taken, refused or reset. Restore answers come
 * through the same message type and end in model changes and notifications.
 */
#include "app/usb/receivers/LocalBackupMessageReceiver.h"

#include "app/core/Paths.h"
#include "app/core/constants/NotificationNames.h"
#include "app/usb/receivers/LibraryModels.h"
#include "app/usb/receivers/LocalBackupFormat.h"
#include "app/usb/senders/FileMessageSender.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_core/utils/JsonReader.h"
#include "velmo_mvc/mvc/transactions/ModelTransaction.h"

#include <set>

namespace velmo::malvor::usb
{
namespace pb = malvor_protobuf_v2;
namespace n = notifications;

juce::File LocalBackupMessageReceiver::getBackupFolder() const
{
    // A folder given to the constructor wins over the application's; with neither, the result is
    // an empty File, which callers take as nowhere to store.
    auto folder = givenFolder;
    if (folder == juce::File())
        if (auto* paths = Paths::getInstanceWithoutCreating())
            folder = paths->getLocalBackupPath();
    if (folder == juce::File())
        return {};
    // Creating the subfolder also creates missing parents, so the backup folder itself exists
    // afterwards.
    folder.getChildFile ("Metadata").createDirectory();
    return folder;
}

// Collects the trailing numbers of the file names, then counts up from 1 to the first free one:
// with "Local backup 1" and "Local backup 3" present the result is 2. Gaps left by deleted backups
// are therefore filled again.
int LocalBackupMessageReceiver::nextBackupNumber (const juce::File& folder)
{
    std::set<int> taken;
    for (const auto& file : folder.findChildFiles (juce::File::findFiles, false, "*.json"))
    {
        const auto stem = file.getFileNameWithoutExtension();
        if (stem.isNotEmpty() && juce::CharacterFunctions::isDigit (stem.getLastCharacter()))
            taken.insert (stem.getTrailingIntValue());
    }
    int number = 1;
    while (taken.count (number) > 0)
        ++number;
    return number;
}

int LocalBackupMessageReceiver::handleMessage (const DeviceMessage& message)
{
    // The backup message's own wire form, read with the text as bytes.
    pb::LocalBackupChunkMessage parsed;
    const auto& payload = message.getPayload();
    if (message.getType() != MalvorMessageType::LocalBackup || ! parsed.ParseFromArray (payload.getData(), (int) payload.getSize()))
    {
        VELMO_LOG_ERROR ("The payload of a local backup message (" << (int) payload.getSize() << " bytes) does not parse");
        return parseFailed;
    }
    return handleParsedMessage (parsed);
}

int LocalBackupMessageReceiver::handleParsedMessage (const pb::LocalBackupChunkMessage& message)
{
    auto main = library::mainModelOr (givenMain);
    // The lookup is repeated on each message until it succeeds, so a receiver used before the
    // model exists still finds it later.
    if (backups == nullptr && main != nullptr)
        if (auto settings = main->getSubModel ("deviceSettings"))
            backups = settings->getSubModel ("backupsModel");

    if (message.action() != MessageAction::UPDATE)
        return handled;

    // The unit's answer on whether a backup can be applied: yes posts the install notification, no
    // takes the application out of its suspended state.
    if (message.has_can_apply_backup())
    {
        if (message.can_apply_backup())
        {
            library::post (n::installLocalBackupNotification);
        }
        else
        {
            mvc::ModelTransaction transaction;
            if (backups != nullptr)
                backups->set ("gridNotVisible", true, &transaction);
            if (main != nullptr)
                main->set ("applicationSuspended", false, &transaction);
            transaction.perform();
        }
    }

    // Text is handled before the restore result, so a message carrying both stores its chunk
    // first.
    if (message.has_backup_json())
        receiveBackupText (main, message);

    if (message.has_applied_backup())
        finishRestore (main, message.applied_backup());
    return handled;
}

bool LocalBackupMessageReceiver::append (const std::string& chunk)
{
    // The test comes before the append, so the buffer never grows past the limit; exactly 64 MiB
    // still fits.
    if (buffer.getSize() + chunk.size() > backup::maxBackupBytes)
    {
        VELMO_LOG_ERROR ("LOCAL BACKUP DROPPED: more than 64 MiB of backup text");
        buffer.reset();
        library::post (n::localBackupErrorMessageNotification);
        return false;
    }
    buffer.append (chunk.data(), chunk.size());
    return true;
}

juce::var LocalBackupMessageReceiver::takeBackup (const juce::String& name)
{
    const auto* data = static_cast<const char*> (buffer.getData());
    const auto size = buffer.getSize();
    juce::var document;
    // Checked on the joined text only, because a chunk may end in the middle of a multi-byte
    // character and would then look invalid by itself.
    if (! juce::CharPointer_UTF8::isValidString (data, (int) size))
        VELMO_LOG_ERROR ("LOCAL BACKUP DROPPED: its text is not UTF-8");
    else if (! velmo::JsonReader::parse (juce::String::fromUTF8 (data, (int) size), document).wasOk() || document.getDynamicObject() == nullptr)
        VELMO_LOG_ERROR ("LOCAL BACKUP DROPPED: its text is not a JSON object");
    // Emptied on success and on failure alike, so the next backup starts clean. It has to come
    // after the parse, since data points into the buffer.
    buffer.reset();
    if (document.getDynamicObject() == nullptr)
        return {};
    // Overwrites a name the text may already hold. The digest covers only "payload", so the
    // integrity check that follows is not affected.
    document.getDynamicObject()->setProperty ("name", name);
    return document;
}

void LocalBackupMessageReceiver::replaceBackupFile (const juce::File& found, const juce::var& document)
{
    backup::writeJsonFile (found, document);
    // The replaced backup is another one: its metadata follows it.
    const auto metadataFile = backup::metadataFileFor (found);
    // Existing metadata keeps its other properties; a missing or unreadable file is replaced by a
    // fresh object with an empty "downloadTime".
    auto metadata = metadataFile.existsAsFile() ? velmo::JsonReader::parse (metadataFile) : juce::var();
    if (metadata.getDynamicObject() == nullptr)
    {
        metadata = juce::var (new juce::DynamicObject());
        metadata.getDynamicObject()->setProperty ("downloadTime", juce::String());
    }
    metadata.getDynamicObject()->setProperty ("id", document.getProperty ("payload_hash", {}));
    backup::writeJsonFile (metadataFile, metadata);
}

// Chooses one of three ways for each chunk: replace the file given by path, replace the file found
// by its stored name, or store a new backup. Each way returns early until the last chunk is in,
// and only then takes the buffer.
void LocalBackupMessageReceiver::receiveBackupText (const std::shared_ptr<mvc::ModelNode>& main, const pb::LocalBackupChunkMessage& message)
{
    juce::ignoreUnused (main);
    if (backups == nullptr)
        return;
    const auto folder = getBackupFolder();
    if (folder == juce::File())
        return;

    const bool replace = static_cast<bool> (backups->get ("localBackupUpdateRequested"));
    const auto name = backups->get (replace ? "localBackupUpdateName" : "localBackupName").toString();

    const auto updateFile = replace ? backups->get ("localBackupUpdateFile").toString() : juce::String();
    if (updateFile.isNotEmpty())
    {
        // The page names the file it replaces: only that file, when it is still a backup of the folder.
        if (! append (message.backup_json()) || ! message.is_last_chunk())
            return;
        // From here the request is used up: its flag and path are cleared before the checks, so a
        // refused backup does not leave a replacement pending for the next one.
        auto document = takeBackup (name);
        mvc::ModelTransaction transaction;
        backups->set ("localBackupUpdateRequested", false, &transaction);
        backups->set ("localBackupUpdateFile", juce::String(), &transaction);
        transaction.perform();
        // A relative path becomes an empty File, which the next test refuses, as juce::File
        // expects absolute paths.
        const juce::File target = juce::File::isAbsolutePath (updateFile) ? juce::File (updateFile) : juce::File();
        // The target must lie directly in the folder, not in a subfolder such as "Metadata". A
        // void document from takeBackup fails the integrity check, so parse failures end here too.
        if (target == juce::File() || target.getParentDirectory() != folder || ! target.hasFileExtension ("json") || ! target.existsAsFile()
            || ! backup::passesIntegrityCheck (document))
        {
            library::post (n::localBackupErrorMessageNotification);
            return;
        }
        replaceBackupFile (target, document);
        return;
    }

    // Without a path the file is looked up by the "name" inside its JSON, through subfolders as
    // well, and the first match is taken. The search precedes the append, so without a match no
    // text is collected.
    if (replace)
    {
        juce::File found;
        for (const auto& file : folder.findChildFiles (juce::File::findFiles, true, "*.json"))
        {
            const auto content = velmo::JsonReader::parse (file);
            if (content.getDynamicObject() != nullptr && content.hasProperty ("name") && content.getProperty ("name", {}).toString() == name)
            {
                found = file;
                break;
            }
        }
        if (found == juce::File())
            return;
        if (! append (message.backup_json()) || ! message.is_last_chunk())
            return;

        auto document = takeBackup (name);
        backups->set ("localBackupUpdateRequested", false, nullptr);
        if (! backup::passesIntegrityCheck (document))
        {
            library::post (n::localBackupErrorMessageNotification);
            return;
        }
        replaceBackupFile (found, document);
        return;
    }

    // A new backup's chunk counts only when it carries the last-chunk field, be it true or false.
    if (! message.has_is_last_chunk())
        return;
    if (! append (message.backup_json()) || ! message.is_last_chunk())
        return;

    if (! common::FileMessageSender::isSafeName (name))
    {
        VELMO_LOG_ERROR ("LOCAL BACKUP DROPPED: the name \"" << name << "\" is empty or holds \"/\", \"\\\" or \"..\"");
        // takeBackup, which would empty the buffer, is not reached on this path, so the text is
        // dropped here.
        buffer.reset();
        library::post (n::localBackupErrorMessageNotification);
        return;
    }

    auto document = takeBackup (name);
    if (! backup::passesIntegrityCheck (document))
    {
        library::post (n::localBackupErrorMessageNotification);
        return;
    }

    // The file name comes from the free number, while the chosen name is kept inside the document.
    const auto file = folder.getChildFile ("Local backup " + juce::String (nextBackupNumber (folder)) + ".json");
    auto metadata = juce::var (new juce::DynamicObject());
    metadata.getDynamicObject()->setProperty ("id", document.getProperty ("payload_hash", {}));
    metadata.getDynamicObject()->setProperty ("downloadTime", juce::String());
    // The metadata is written only after the backup itself succeeded; a failure of either is
    // reported and no refresh is requested.
    if (! backup::writeJsonFile (file, document) || ! backup::writeJsonFile (backup::metadataFileFor (file), metadata))
    {
        VELMO_LOG_ERROR ("LOCAL BACKUP NOT WRITTEN: " << file.getFullPathName());
        library::post (n::localBackupErrorMessageNotification);
        return;
    }
    backups->set ("localBackupsNeedsRefresh", true, nullptr);
}

// Stamps the installed backup's metadata, clears the pending install and asks for a list refresh;
// applied decides only whether completion is announced.
void LocalBackupMessageReceiver::finishRestore (const std::shared_ptr<mvc::ModelNode>& main, bool applied)
{
    if (main != nullptr)
    {
        const auto installed = main->get ("localBackupToInstall").toString();
        // An empty property means no local file is being installed, and it fails this test like a
        // relative path does.
        if (juce::File::isAbsolutePath (installed))
        {
            const auto metadataFile = backup::metadataFileFor (juce::File (installed));
            if (metadataFile.existsAsFile())
            {
                auto metadata = velmo::JsonReader::parse (metadataFile);
                if (metadata.getDynamicObject() != nullptr)
                {
                    metadata.getDynamicObject()->setProperty ("downloadTime", juce::Time::getCurrentTime().toISO8601 (true));
                    backup::writeJsonFile (metadataFile, metadata);
                }
            }
        }
    }

    mvc::ModelTransaction transaction;
    // Cleared only after the path was read above; a later result then finds no file to stamp
    // again.
    if (main != nullptr)
        main->set ("localBackupToInstall", juce::String(), &transaction);
    if (backups != nullptr)
        backups->set ("localBackupsNeedsRefresh", true, &transaction);
    transaction.perform();

    // Posted after the transaction, so observers that read the models see them already updated.
    if (applied)
        library::post (n::localBackupInstallCompletedNotification);
}
} // namespace velmo::malvor::usb
