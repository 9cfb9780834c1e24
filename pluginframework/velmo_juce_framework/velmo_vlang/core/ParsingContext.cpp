/*
 * Walks a token list by index without changing it. The constructor guarantees a final end token,
 * so the cursor can stop there and stay in range. The lookahead tests go through tokenAt and see
 * nothing once the cursor is at the end, while expect consumes a token or reports an error and
 * stays put.
 */
#include "velmo_vlang/core/ParsingContext.h"

namespace velmo::vlang
{
ParsingContext::ParsingContext (std::vector<Token> tokenList, const juce::Identifier& endTokenType)
    : tokens (std::move (tokenList)), endType (endTokenType)
{
    // Every operation relies on a closing end token; a list without one gets it here.
    if (tokens.empty() || tokens.back().type != endType)
    {
        Token endToken (endType, {});
        if (! tokens.empty())
            endToken.start = endToken.end = tokens.back().end;
        tokens.push_back (std::move (endToken));
    }
}

const Token& ParsingContext::peek (int offset) const noexcept
{
    // Clamped to the list: with 5 tokens and the cursor at 3, an offset of 4 gives index 4 and an
    // offset of -9 gives index 0.
    const auto index = juce::jlimit (0, (int) tokens.size() - 1, position + offset);
    return tokens[(size_t) index];
}

Token ParsingContext::consume()
{
    return next();
}

const Token* ParsingContext::tokenAt (int offset) const noexcept
{
    // At the end even offset 0 yields null, so isType (endType) is false there; isAtEnd is the
    // test for it.
    if (isAtEnd())
        return nullptr;

    const auto index = position + offset;

    if (index < 0 || index >= (int) tokens.size())
        return nullptr;

    return &tokens[(size_t) index];
}

bool ParsingContext::isType (const juce::Identifier& type, int offset) const noexcept
{
    auto* token = tokenAt (offset);
    return token != nullptr && token->type == type;
}

bool ParsingContext::isAnyType (const std::vector<juce::Identifier>& types, int offset) const noexcept
{
    for (auto& type : types)
        if (isType (type, offset))
            return true;
    return false;
}

bool ParsingContext::isToken (const Token& pattern, int offset) const noexcept
{
    auto* token = tokenAt (offset);
    return token != nullptr && token->type == pattern.type && token->text == pattern.text;
}

bool ParsingContext::isAnyToken (const std::vector<Token>& patterns, int offset) const noexcept
{
    for (auto& pattern : patterns)
        if (isToken (pattern, offset))
            return true;
    return false;
}

Token ParsingContext::expect (const juce::Identifier& type, DiagnosticSource& reporter, const juce::String& message)
{
    if (! isAtEnd() && current().type == type)
        return next();

    // The cursor does not move on failure, so the caller must make progress itself or a retry
    // meets the same token.
    reporter.addError (current(), message);
    return Token (endType, {});
}
} // namespace velmo::vlang
