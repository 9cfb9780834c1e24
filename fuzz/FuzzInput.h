#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <cstring>
#include <optional>

/** The fuzzer's bytes as the text the parsers take: a juce::String, so valid UTF-8 without
    NUL characters. Empty for input that cannot be such a text. */
inline std::optional<juce::String> fuzzInputAsText (const uint8_t* data, size_t size)
{
    if (! juce::CharPointer_UTF8::isValidString (reinterpret_cast<const char*> (data), (int) size))
        return std::nullopt;
    if (std::memchr (data, 0, size) != nullptr)
        return std::nullopt;

    return juce::String::fromUTF8 (reinterpret_cast<const char*> (data), (int) size);
}
