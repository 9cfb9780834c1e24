#pragma once

#include "app/usb/protocol/MessageCatalogue.h"
#include "app/usb/receivers/MessageReceiver.h"

#include <memory>
#include <optional>

namespace velmo::mvc
{
class ModelNode;
}

namespace velmo::malvor::usb
{
/** Folder and file listings and changes of the unit's library, posted as folder records
    under the library's notifications; also the estimate of the user content's size. */
class FileMessageReceiver : public MessageReceiverOf<malvor_protobuf_v2::FileMessage>
{
public:
    /** The notification names of one library. */
    struct Library
    {
        juce::String filesChanged, filesDeleted, folderCreated, folderChanged, folderDeleted;
        std::optional<juce::String> defaultUserFolder;
        bool folderChangeCarriesOldKey = false;
    };

    static const Library& presets();
    static const Library& pluginPresets();
    static const Library& impulseResponses();
    static const Library& captures();

    /** Over the given main model; null uses the application's. */
    explicit FileMessageReceiver (mvc::ModelNode* mainModel = nullptr) : givenMain (mainModel) {}

protected:
    int handleParsedMessage (const malvor_protobuf_v2::FileMessage& message) override;

private:
    mvc::ModelNode* givenMain;
    std::shared_ptr<mvc::ModelNode> directory;
};
} // namespace velmo::malvor::usb
