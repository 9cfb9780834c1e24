#pragma once

#include <juce_core/juce_core.h>

#include <string>

namespace velmo::malvor::common
{
/** One piece of the answer to a request the unit forwards: the payload (the response takes
    the string; none for nullptr), whether it is the last piece, and the error code, which
    goes with the last piece only. The caller hands the response to its message. */
template <typename Response>
Response* makeForwardResponse (std::string* chunk, bool isLast, int errorCode)
{
    auto* response = new Response();
    if (chunk != nullptr)
        response->set_allocated_payload (chunk);
    response->set_is_last_chunk (isLast);
    if (isLast)
        response->set_error_code (errorCode);
    return response;
}

/** The whole answer to a request the unit forwards, in one message: the payload bytes as
    they are and the error code, without a last-chunk flag. */
template <typename Response>
Response* makeWholeResponse (const juce::MemoryBlock& payload, int errorCode)
{
    auto* response = new Response();
    response->set_payload (std::string (static_cast<const char*> (payload.getData()), payload.getSize()));
    response->set_error_code (errorCode);
    return response;
}
} // namespace velmo::malvor::common
