// libFuzzer target: any text through the XML tokeniser and parser, and a walk over the tree.
// Also checks that the tokeniser's rule dispatch gives what trying the whole table gives, and
// that every text it hands out is well-formed UTF-8 of characters (the input may hold
// surrogate halves and overlong forms, which juce::String lets through).

#include "FuzzInput.h"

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

bool isWellFormed (const juce::String& text)
{
    const auto* p = reinterpret_cast<const unsigned char*> (text.toRawUTF8());

    while (*p != 0)
    {
        const auto lead = *p++;
        int more = 0;
        uint32_t value = 0, minimum = 0;

        if (lead < 0x80)                { continue; }
        else if ((lead & 0xe0) == 0xc0) { more = 1; value = lead & 0x1fu; minimum = 0x80; }
        else if ((lead & 0xf0) == 0xe0) { more = 2; value = lead & 0x0fu; minimum = 0x800; }
        else if ((lead & 0xf8) == 0xf0) { more = 3; value = lead & 0x07u; minimum = 0x10000; }
        else                            { return false; }

        for (; more > 0; --more, ++p)
        {
            if ((*p & 0xc0) != 0x80)
                return false;
            value = (value << 6) | (*p & 0x3fu);
        }

        if (value < minimum || value > 0x10ffff || (value >= 0xd800 && value <= 0xdfff))
            return false;
    }

    return true;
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
