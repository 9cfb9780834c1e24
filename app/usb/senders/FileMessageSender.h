#pragma once

#include "app/usb/MessageSender.h"
#include "app/usb/records/DataRecords.h"

#include <optional>
#include <utility>
#include <vector>

namespace velmo::malvor::common
{
namespace pb = malvor_protobuf_v2;

/** The unit's library: user folders, the files in them, the downloads, impulse responses
    imported from audio files and presets converted from plug-in presets. Every operation
    sends one file message with a request id and answers whether it was queued. */
class FileMessageSender : public usb::MessageSender
{
public:
    using MessageAction = usb::MessageAction;
    using KeyAndData = std::pair<juce::String, std::optional<usb::FileData>>;

    explicit FileMessageSender (usb::DataSender* dataSender) noexcept : MessageSender (dataSender, usb::MalvorMessageType::File) {}

    /** The most an impulse-response import reads of its audio file. */
    static constexpr juce::int64 maxImportBytes = 64 * 1024 * 1024;

    bool addUserFolder (int type, const juce::String& key, const juce::String& parentKey, const juce::String& name, bool isPlugin) const;
    bool duplicateUserFolder (int type, const juce::String& key) const;
    bool editUserFolder (int type, const juce::String& key, const juce::String& name) const;
    bool removeUserFolder (int type, const juce::String& key, bool deleteFromLibrary) const;
    bool addUserFile (int type, const juce::String& folderKey, const std::optional<usb::FileData>& data) const;
    bool updateUserFile (int type, const juce::String& folderKey, const juce::String& fileKey, const std::optional<usb::FileData>& data) const;
    bool updateUserFile (int type, const juce::String& folderKey, const std::vector<KeyAndData>& files) const;
    bool removeUserFile (int type, const juce::String& folderKey, const juce::StringArray& fileKeys) const;
    bool removeDownloadsFiles (int type, const juce::String& folderKey, const juce::StringArray& fileKeys) const;
    /** Always of type 0. */
    bool swapUserFiles (const juce::String& folderKey, const juce::String& otherFolderKey, const juce::String& fileKey, int index) const;
    bool moveUserFiles (int type, const juce::String& fromKey, const juce::String& toKey, const juce::StringArray& fileKeys,
                        const std::vector<int>& indexes, bool isDownloads, std::optional<bool> isPlugin) const;
    bool copyUserFiles (int type, bool isFactory, const juce::String& fromKey, const juce::String& toKey, const juce::StringArray& fileKeys,
                        const std::vector<int>& indexes, std::optional<bool> isDownloads, std::optional<bool> isPlugin) const;

    /** The audio file's bytes as a new impulse response. A missing, unreadable or too large
        file is logged and nothing is sent (false). The file is deleted only when asked, only
        once the message is queued, and only when it lies in getImportTemporaryFolder(). */
    bool addLocalImpulseResponse (const juce::String& folderKey, const juce::String& audioFilePath, const juce::String& name,
                                  bool deleteFile) const;
    /** The message takes the preset (which may be null). A name that would make a bad key
        (empty, or holding "/", "\" or "..") is logged and nothing is sent; the preset is
        then deleted. An empty date is the current time. */
    bool addPluginPreset (const juce::String& name, const juce::String& folderKey, const juce::String& date, bool isFactory,
                          BinaryPreset* preset) const;
    /** As addPluginPreset, with the entry key folder key + "/" + name + ".pb". */
    bool modifyPluginPreset (const juce::String& name, const juce::String& folderKey, const juce::String& date, bool isFactory,
                             BinaryPreset* preset) const;

    /** Asks the unit to list its plug-in preset folders again (type 0, the plug-ins' root
        folder), leaving out the factory content the program carries. */
    bool requestPluginPresetsListing() const;

    /** Where the program writes the audio files it converts for an import; the only files
        an import may delete. */
    static juce::File getImportTemporaryFolder();

    /** The current time as "YYYY-MM-DDTHH:MM:SSZ", in UTC as the Z says. */
    static juce::String currentTimeStamp();
    /** Whether the name can become part of a key or a file name: not empty, no "/", "\" or "..". */
    static bool isSafeName (const juce::String& name);

    static bool addUserFolder (usb::DataSender* sender, int type, const juce::String& key, const juce::String& parentKey,
                               const juce::String& name, bool isPlugin);
    static bool editUserFolder (usb::DataSender* sender, int type, const juce::String& key, const juce::String& name);
    static bool addUserFile (usb::DataSender* sender, int type, const juce::String& folderKey, const std::optional<usb::FileData>& data);
    static bool updateUserFile (usb::DataSender* sender, int type, const juce::String& folderKey, const juce::String& fileKey,
                                const std::optional<usb::FileData>& data);
    static bool updateUserFile (usb::DataSender* sender, int type, const juce::String& folderKey, const std::vector<KeyAndData>& files);
    static bool addLocalImpulseResponse (usb::DataSender* sender, const juce::String& folderKey, const juce::String& audioFilePath,
                                         const juce::String& name, bool deleteFile);
    static bool addPluginPreset (usb::DataSender* sender, const juce::String& name, const juce::String& folderKey, const juce::String& date,
                                 bool isFactory, BinaryPreset* preset);
    static bool modifyPluginPreset (usb::DataSender* sender, const juce::String& name, const juce::String& folderKey,
                                    const juce::String& date, bool isFactory, BinaryPreset* preset);

private:
    bool sendPluginPreset (const juce::String& name, const juce::String& folderKey, const juce::String& date, bool isFactory,
                           BinaryPreset* preset, bool withKey) const;
};
} // namespace velmo::malvor::common
