#pragma once

#include "app/usb/MessageSender.h"
#include "velmo_mvc/mvc/model/ModelNode.h"
#include <memory>

namespace velmo::malvor::common
{
namespace pb = malvor_protobuf_v2;

/** The global EQ. Every operation answers whether its message was queued. */
class GlobalEQMessageSender : public usb::MessageSender
{
public:
        using MessageAction = usb::MessageAction;

    explicit GlobalEQMessageSender (usb::DataSender* dataSender) noexcept : MessageSender (dataSender, usb::MalvorMessageType::GlobalEQ) {}

    /** The hash under which the unit keeps the stored global EQ presets. */
    static constexpr std::uint32_t presetHash = 4004;

    /** Band parameters 0 to 24 (band times 5 plus the parameter), the output 25 and the
        output assignments 26 and 27. */
    static constexpr int lastParameterIndex = 27;

    /** UPDATE with a request id. */
    bool updateBypass (bool bypassed) const;
    /** The value as 0..1, kept to it; nothing is sent for an index outside 0 to 27 or a
        value that is not a number. */
    bool updateParameter (int parameterIndex, float value) const;
    /** UPDATE without a request id: the node's "value" and "isFactory" (empty and false
        when missing). */
    bool loadGlobalEQPreset (const std::shared_ptr<velmo::mvc::ModelNode>& preset) const;
};
} // namespace velmo::malvor::common
