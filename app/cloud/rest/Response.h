#pragma once

#include "app/cloud/rest/Error.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace velmo::malvor::cloud::rest
{
/** What one request came to. `message` is empty exactly when it succeeded. */
struct Response
{
    /** Status 0, nothing read, and the generic error's message for (0, -1). */
    Response();

    juce::String message;
    /** 0 when no answer arrived. */
    int statusCode = 0;
    std::vector<Error> errors;
    /** Keys compare without regard to case. */
    juce::StringPairArray headers { true };
    /** The body as text; empty when it was read as bytes or not read. */
    juce::String body;
    /** The body parsed as JSON when it was parsed, else void. */
    juce::var json;
    /** The body's bytes, when the request read it as bytes. */
    juce::MemoryBlock data;

    bool isSuccess() const noexcept { return statusCode >= 200 && statusCode < 300; }
};
} // namespace velmo::malvor::cloud::rest
