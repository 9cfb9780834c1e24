#pragma once

#include "velmo_vlang/core/CodePosition.h"

#include <juce_core/juce_core.h>

namespace velmo::vlang
{
/** One unit produced by a tokeniser. Delimiters carry themselves as text; names, values and
    character data carry their content with quotes removed and references decoded. */
struct Token
{
    juce::Identifier type;
    juce::String text;
    CodePosition start;
    CodePosition end;

    Token() = default;
    Token (const juce::Identifier& tokenType, const juce::String& tokenText) : type (tokenType), text (tokenText) {}
};
} // namespace velmo::vlang
