#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

namespace velmo::malvor::cloud
{
/** One HTTP request the unit asks the program to perform for it. Bodies are bytes: a
    zero byte is data like any other. */
class ForwardRequest : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<ForwardRequest>;

    /** Method codes. */
    static constexpr int get = 0;
    static constexpr int post = 1;
    static constexpr int put = 2;
    static constexpr int remove = 3;

    int method = get;
    /** The unit's id of the exchange, handed back with the answer. */
    std::uint64_t requestId = 0;
    juce::String url;
    juce::MemoryBlock body;
    /** Keys compare without regard to case. */
    juce::StringPairArray headers { true };
    bool multipart = false;
    /** The answer carries the status and the headers; the body is not read. */
    bool headersOnly = false;
    /** The body is a file download, read as raw bytes. */
    bool rawBody = false;
    /** A header name or value of the unit held CR, LF or NUL (which would let it write
        headers or a request of its own): the request is refused, not sent. */
    bool unsafeHeaders = false;
};
} // namespace velmo::malvor::cloud
