#pragma once

#include "app/usb/MessageSender.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace velmo::malvor::common
{
namespace pb = malvor_protobuf_v2;

/** Downloads, uploads and deletions of cloud products on the unit; the product type code
    passes through. Every operation answers whether its message was queued. */
class CloudProductMessageSender : public usb::MessageSender
{
public:
        using MessageAction = usb::MessageAction;

    explicit CloudProductMessageSender (usb::DataSender* dataSender) noexcept : MessageSender (dataSender, usb::MalvorMessageType::CloudProduct) {}

    /** DOWNLOAD with a request id; keys and indices in their order. */
    bool downloadProducts (const std::vector<juce::String>& productKeys, const juce::String& folder, int type, const std::vector<int>& indices) const;
    /** UPLOAD with a request id. */
    bool uploadProducts (const std::vector<juce::String>& productKeys, const juce::String& folder, int type) const;
    /** DELETE with a request id. */
    bool deleteProducts (const std::vector<juce::String>& productKeys, int type) const;
};
} // namespace velmo::malvor::common
