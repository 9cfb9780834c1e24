#pragma once

#include "velmo_vlang/core/CodePosition.h"
#include "velmo_vlang/core/TokenKind.h"
#include "velmo_vlang/core/TokenText.h"

#include <juce_core/juce_core.h>

namespace velmo::vlang
{
/** One unit produced by a tokeniser. Delimiters carry themselves as text; names, values and
    character data carry their content with quotes removed and references decoded. */
struct Token
{
    TokenKind type;
    TokenText text;
    CodePosition start;
    CodePosition end;

    Token() = default;
    Token (TokenKind tokenType, TokenText tokenText) noexcept : type (tokenType), text (std::move (tokenText)) {}
};
} // namespace velmo::vlang
