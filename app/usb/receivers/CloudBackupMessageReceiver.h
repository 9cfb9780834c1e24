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
/** The unit's cloud backups into "deviceSettings"/"backupsModel" (five entries; a longer list is cut with a warning), with the outcome of backup operations and the installation progress. */
class CloudBackupMessageReceiver : public MessageReceiverOf<malvor_protobuf_v2::CloudBackupMessage>
{
public:
    /** Over the given main model; null uses the application's. */
    explicit CloudBackupMessageReceiver (mvc::ModelNode* mainModel = nullptr) : givenMain (mainModel) {}

protected:
    int handleParsedMessage (const malvor_protobuf_v2::CloudBackupMessage& message) override;

private:
    mvc::ModelNode* givenMain;
    std::shared_ptr<mvc::ModelNode> backups;
};
} // namespace velmo::malvor::usb
