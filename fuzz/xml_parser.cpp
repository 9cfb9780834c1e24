// libFuzzer target: any text through the XML tokeniser and parser, and a walk over the tree.
// Also checks that the tokeniser's rule dispatch gives what trying the whole table gives, that
// its tokens' positions are the ones the text's characters give, and that every text it hands
// out is well-formed UTF-8 of characters (the input may hold surrogate halves and overlong
// forms, which juce::String lets through).

#include "FuzzInput.h"
#include "app/core/Utf8Text.h"

#include "velmo_vlang/tokeniser/Tokeniser.h"
#include "velmo_xml/XMLParser.h"
#include "velmo_xml/XMLTokeniser.h"

#include <cstdlib>

namespace
{
size_t walk (const velmo::xml::ASTXMLNode& node)
{
    size_t count = 1;
    for (auto* child : node.getChildren())
        count += walk (*child);
    return count;
}

/** True when the text's bytes are well-formed UTF-8 of characters only: no overlong forms, no
    UTF-16 surrogate halves, nothing beyond U+10FFFF. */
bool isWellFormed (const juce::String& text)
{
    return velmo::malvor::usb::Utf8Text::isValid (text.toStdString());
}

bool sameTokens (const std::optional<std::vector<velmo::vlang::Token>>& a, const std::optional<std::vector<velmo::vlang::Token>>& b)
{
    if (a.has_value() != b.has_value())
        return false;
    if (! a.has_value())
        return true;
    if (a->size() != b->size())
        return false;
    for (size_t i = 0; i < a->size(); ++i)
    {
        const auto& x = (*a)[i];
        const auto& y = (*b)[i];
        if (x.type != y.type || x.text != y.text || ! (x.start == y.start) || ! (x.end == y.end))
            return false;
    }
    return true;
}

/** True when every token's start and end are the positions that stepping a fresh context one
    character at a time over the text reaches at their indices: the counted lines and columns
    agree with the index, whichever way the tokeniser moved over the text. */
bool positionsAgree (const juce::String& text, const std::vector<velmo::vlang::Token>& tokens)
{
    velmo::vlang::TokeniserContext walker (text, false);
    const auto at = [&walker] (const velmo::vlang::CodePosition& position)
    {
        if (position.index < walker.position.index || position.index > walker.length)
            return false;
        walker.advance (position.index - walker.position.index);
        return walker.position == position;
    };

    for (auto& token : tokens)
        if (token.end.index < token.start.index || ! at (token.start) || ! at (token.end))
            return false;

    return tokens.empty() || tokens.back().end.index == walker.length;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto input = fuzzInputAsText (data, size);
    if (! input.has_value())
        return 0;

    const auto& text = *input;

    velmo::xml::XMLTokeniser tokeniser (text, true);
    auto tokens = tokeniser.tokenise();

    {
        velmo::vlang::TokeniserContext context (text, true);
        velmo::xml::XMLTokeniser::StateHolder holder (context, velmo::xml::XMLTokeniser::CustomData {});
        const auto plain = velmo::vlang::Tokeniser::runRules (context, velmo::xml::XMLTokeniser::getRuleTable(),
                                                              velmo::xml::XMLTokenType::end, velmo::xml::XMLTokenType::unknown);
        if (! sameTokens (tokens, plain) || context.errors.size() != tokeniser.errors.size())
            std::abort();
    }

    for (auto& token : tokens.value_or (std::vector<velmo::vlang::Token> {}))
        if (! isWellFormed (token.text))
            std::abort();

    if (tokens.has_value() && ! positionsAgree (text, *tokens))
        std::abort();

    for (auto& error : tokeniser.errors)
        if (! isWellFormed (error.message) || ! isWellFormed (error.text))
            std::abort();

    if (! tokens.has_value())
        return 0;

    velmo::xml::XMLParser parser (std::move (*tokens), true);
    if (auto document = parser.parseDocument())
        walk (*document);

    return 0;
}
