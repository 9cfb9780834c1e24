#pragma once

#include "app/usb/protocol/MessageCatalogue.h"
#include "app/usb/receivers/MessageReceiver.h"

#include <memory>
#include <unordered_map>
#include <utility>

namespace velmo::mvc
{
class ModelNode;
}

namespace velmo::malvor::usb
{
/** The unit's global settings into the device settings, the main model (standby), the
    directory (download destinations) and the looper's footswitch assignments. Every
    field an UPDATE carries is written at once, in a fixed order. */
class GeneralSettingsMessageReceiver : public MessageReceiverOf<malvor_protobuf_v2::GeneralSettingsMessage>
{
public:
    /** Over the given main model; null uses the application's. */
    explicit GeneralSettingsMessageReceiver (mvc::ModelNode* mainModel = nullptr);

    /** Brightness steps from the unit's percentages. */
    static int screenStepFromPercent (int percent) noexcept;
    static int ledStepFromPercent (int percent) noexcept;

protected:
    int handleParsedMessage (const malvor_protobuf_v2::GeneralSettingsMessage& message) override;

private:
    mvc::ModelNode* givenMain;
    std::unordered_map<int, std::pair<const char*, const char*>> storageProperties;
    std::shared_ptr<mvc::ModelNode> main, deviceSettings, directory, looperStomps;
    bool modelsFetched = false;
};
} // namespace velmo::malvor::usb
