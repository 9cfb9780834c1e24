#pragma once

#include "velmo_vlang/core/DiagnosticSource.h"

namespace velmo::vlang
{
/** A parser's cursor over a token list that ends with a token of endType. Shared (through
    std::shared_ptr) by an outer parser and the parsers it hands embedded code to. */
class ParsingContext
{
public:
    ParsingContext (std::vector<Token> tokenList, const juce::Identifier& endTokenType);
    virtual ~ParsingContext() = default;

    bool isAtEnd() const noexcept { return tokens[(size_t) position].type == endType; }
    const Token& current() const noexcept { return tokens[(size_t) position]; }
    const Token& peek (int offset) const noexcept;
    Token consume();
    /** consume without the copy: the consumed token, which lives as long as the context. The
        token list itself is never changed, so every parser sharing the context, and a derived
        parser that looks back at tokens, reads them as the tokeniser made them. */
    const Token& next() noexcept
    {
        if (! isAtEnd())
            ++position;

        return tokens[(size_t) (position > 0 ? position - 1 : 0)];
    }

    bool isType (const juce::Identifier& type, int offset = 0) const noexcept;
    bool isAnyType (const std::vector<juce::Identifier>& types, int offset = 0) const noexcept;
    bool isToken (const Token& pattern, int offset = 0) const noexcept;
    bool isAnyToken (const std::vector<Token>& patterns, int offset = 0) const noexcept;

    /** Consumes and returns the current token when it has the type; otherwise reports the
        message against it and returns a token of endType with nothing set. */
    Token expect (const juce::Identifier& type, DiagnosticSource& reporter, const juce::String& message);

    /** End of the token before the cursor (the first token when nothing was consumed). */
    CodePosition lastConsumedEnd() const noexcept { return tokens[(size_t) (position > 0 ? position - 1 : 0)].end; }

    std::vector<Token> tokens;
    int position = 0;
    juce::Identifier endType;

private:
    const Token* tokenAt (int offset) const noexcept;
};
} // namespace velmo::vlang
