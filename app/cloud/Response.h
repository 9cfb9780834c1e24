#pragma once

#include <juce_core/juce_core.h>

namespace velmo::malvor::cloud::rest
{
/** The cloud's answer to one request. The body stays bytes; text is only made of it where
    a reader wants text. */
struct Response
{
    int statusCode = 0;
    juce::MemoryBlock body;
    /** Keys compare without regard to case. */
    juce::StringPairArray headers { true };

    bool isSuccess() const noexcept { return statusCode >= 200 && statusCode < 300; }
    juce::String getBodyText() const { return juce::String::fromUTF8 (static_cast<const char*> (body.getData()), static_cast<int> (body.getSize())); }
};
} // namespace velmo::malvor::cloud::rest
