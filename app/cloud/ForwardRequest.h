#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <string>

namespace velmo::malvor::cloud
{
/** One HTTP request the unit asks the program to perform for it. The payload is bytes: a
    zero byte is data like any other. Travels in a juce::var. */
class ForwardRequest : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<ForwardRequest>;

    /** Method codes. */
    static constexpr int get = 0;
    static constexpr int post = 1;
    static constexpr int put = 2;
    static constexpr int remove = 3;

    ForwardRequest() = default;
    ForwardRequest (const ForwardRequest& other)
        : juce::ReferenceCountedObject(), method (other.method), cloudRequestId (other.cloudRequestId), url (other.url), payload (other.payload),
          headers (other.headers), isMultipart (other.isMultipart), skipResponseBody (other.skipResponseBody), binaryResponse (other.binaryResponse),
          unsafeHeaders (other.unsafeHeaders)
    {
    }

    ForwardRequest& asGet() { return withMethod (get); }
    ForwardRequest& asPost() { return withMethod (post); }
    ForwardRequest& asPut() { return withMethod (put); }
    ForwardRequest& asDelete() { return withMethod (remove); }
    ForwardRequest& withMethod (int value) { method = value; return *this; }
    ForwardRequest& withCloudRequestId (std::uint64_t value) { cloudRequestId = value; return *this; }
    ForwardRequest& withUrl (const juce::String& value) { url = value; return *this; }
    ForwardRequest& withPayload (const std::string& value) { payload = value; return *this; }
    ForwardRequest& withHeaders (const juce::StringPairArray& value) { headers = value; return *this; }
    ForwardRequest& withMultipart (bool value) { isMultipart = value; return *this; }
    ForwardRequest& withoutResponseBody() { skipResponseBody = true; return *this; }
    ForwardRequest& withBinaryResponse() { binaryResponse = true; return *this; }

    /** The request the var holds; null for anything else. */
    static Ptr fromVar (const juce::var& value) { return dynamic_cast<ForwardRequest*> (value.getObject()); }

    int method = get;
    /** The unit's id of the exchange, handed back with the answer. */
    std::uint64_t cloudRequestId = 0;
    juce::String url;
    std::string payload;
    /** Keys compare without regard to case. */
    juce::StringPairArray headers { true };
    bool isMultipart = false;
    /** The answer carries the status and the headers; the body is not read. */
    bool skipResponseBody = false;
    /** The body is a file download, read as raw bytes. */
    bool binaryResponse = false;
    /** A header name or value of the unit held CR, LF or NUL (which would let it write
        headers or a request of its own): the request is refused, not sent. */
    bool unsafeHeaders = false;
};
} // namespace velmo::malvor::cloud
