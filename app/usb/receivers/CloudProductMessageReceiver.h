#pragma once

#include "app/usb/protocol/MessageCatalogue.h"
#include "app/usb/receivers/MessageReceiver.h"

#include <memory>

namespace velmo::mvc
{
class ModelNode;
class ListModelNode;
} // namespace velmo::mvc

namespace velmo::malvor::usb
{
/** The transfer state of the cloud items the unit moves, into "directory"/"cloudTransferState",
    and the end of the uploads started from the program: one finished upload is posted; several
    give the bulk summary toast, and none transferred gives no toast. A finished round always
    clears "isUploading". */
class CloudProductMessageReceiver : public MessageReceiverOf<malvor_protobuf_v2::CloudProductMessage>
{
public:
    /** Over the given main model; null uses the application's. */
    explicit CloudProductMessageReceiver (mvc::ModelNode* mainModel = nullptr) : givenMain (mainModel) {}

    /** The transfer-state item of the id; null when there is none. */
    std::shared_ptr<mvc::ModelNode> findCloudTransferStateItem (const juce::String& id) const;
    /** The tracked upload whose item's "key" is the id; null when there is none. */
    std::shared_ptr<mvc::ModelNode> findCloudItemTransferredModel (const juce::String& id) const;

protected:
    int handleParsedMessage (const malvor_protobuf_v2::CloudProductMessage& message) override;

private:
    void applyItems (const malvor_protobuf_v2::CloudTransferState& state);
    void checkCompletion();

    mvc::ModelNode* givenMain;
    std::shared_ptr<mvc::ModelNode> main;
    std::shared_ptr<mvc::ListModelNode> transferState;
    std::shared_ptr<mvc::ListModelNode> transferred;
};
} // namespace velmo::malvor::usb
