#pragma once

#include "app/usb/MessageSender.h"
#include "velmo_mvc/mvc/model/ModelNode.h"
#include <memory>

namespace velmo::malvor::common
{
namespace pb = malvor_protobuf_v2;

/** Which preset of the library the unit plays. Every operation answers whether its message was queued. */
class SetlistPositionMessageSender : public usb::MessageSender
{
public:
        using MessageAction = usb::MessageAction;

    explicit SetlistPositionMessageSender (usb::DataSender* dataSender) noexcept : MessageSender (dataSender, usb::MalvorMessageType::SetlistPosition) {}

    /** The folder that holds the unit's factory presets. */
    static inline const juce::String factoryLibraryKey { "/opt/brantel/Factory Library" };

    /** UPDATE with a request id, each. */
    bool updateSetlist (const juce::String& folderKey, std::uint32_t position) const;
    bool updateDownloadsSetlist (const juce::String& key) const;
    /** The folder is the key up to its last "/"; the whole key when it has none. */
    bool updatePluginsSetlist (const juce::String& key) const;

    static bool sendUpdateSetlist (usb::DataSender* sender, const juce::String& folderKey, std::uint32_t position)
    {
        return SetlistPositionMessageSender (sender).updateSetlist (folderKey, position);
    }
    static bool sendUpdateDownloadsSetlist (usb::DataSender* sender, const juce::String& key)
    {
        return SetlistPositionMessageSender (sender).updateDownloadsSetlist (key);
    }
    static bool sendUpdatePluginsSetlist (usb::DataSender* sender, const juce::String& key)
    {
        return SetlistPositionMessageSender (sender).updatePluginsSetlist (key);
    }

    /** The order in which the downloaded presets are stepped through: by the text of
        one property of each item, compared naturally and ignoring case. The property is
        named by a sort mode ("Name", "Author", "Date", "Instrument"), read without case. */
    struct DownloadsOrder
    {
        juce::String propertyName;
        bool descending = false;

        bool operator() (const std::shared_ptr<velmo::mvc::ModelNode>& a, const std::shared_ptr<velmo::mvc::ModelNode>& b) const;
    };
};
} // namespace velmo::malvor::common
