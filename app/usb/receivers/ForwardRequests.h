#pragma once

#include "app/cloud/ForwardRequest.h"
#include "app/usb/protocol/MessageCatalogue.h"
#include "app/usb/receivers/MessageReceiver.h"

#include <optional>

namespace velmo::mvc
{
class ModelNode;
}

namespace velmo::malvor::usb
{
/** A body the unit sends in pieces, joined in arrival order. It holds at most 64 MiB: a
    body that would grow past that is dropped with a warning, and so is everything up to
    and including its last piece. */
class ChunkBuffer
{
public:
    static constexpr size_t maxBytes = 64u * 1024u * 1024u;

    explicit ChunkBuffer (const char* whatIsJoined) : what (whatIsJoined) {}

    /** Adds a piece; answers the whole body when the piece was the last one and the body
        stayed within the bound, nothing otherwise. */
    std::optional<juce::MemoryBlock> add (const std::string& piece, bool isLast);
    void clear();

private:
    const char* what;
    juce::MemoryBlock bytes;
    bool overflowed = false;
};

/** A request of the unit's forward message, the method given, the body its exact bytes. */
template <typename Request>
cloud::ForwardRequest::Ptr makeForwardRequest (const Request& request, std::uint64_t requestId, int method, const std::string& body)
{
    cloud::ForwardRequest::Ptr made = new cloud::ForwardRequest();
    made->method = method;
    made->cloudRequestId = requestId;
    made->url = juce::String::fromUTF8 (request.url().data(), static_cast<int> (request.url().size()));
    made->payload = body;
    const auto unsafe = [] (const std::string& text) { return text.find_first_of (std::string ("\r\n\0", 3)) != std::string::npos; };
    for (const auto& header : request.headers())
    {
        if (unsafe (header.name()) || unsafe (header.value()))
        {
            made->unsafeHeaders = true;
            continue;
        }
        made->headers.set (juce::String::fromUTF8 (header.name().data(), static_cast<int> (header.name().size())),
                           juce::String::fromUTF8 (header.value().data(), static_cast<int> (header.value().size())));
    }
    return made;
}

/** Posts the request as the notification's payload, synchronously. */
void postForwardRequest (const char* notification, const cloud::ForwardRequest::Ptr& request);
} // namespace velmo::malvor::usb
