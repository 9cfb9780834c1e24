#include "velmo_mvc/mvc/vlang/PropertyTokenRules.h"

#include "velmo_vlang/tokeniser/TokenTypes.h"
#include "velmo_vlang/tokeniser/Tokeniser.h"

#include <cwctype>

namespace velmo::mvc::vlang
{
using velmo::vlang::TokeniserContext;
using Result = TokeniserContext::Rule::Result;
using Status = TokeniserContext::Rule::Status;

namespace MVCTokenType
{
    const juce::Identifier property { "property" };
} // namespace MVCTokenType

namespace
{
const juce::String referenceStart { "${" };
} // namespace

bool isPropertyPathCharacter (juce::juce_wchar c) noexcept
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;

    switch (c)
    {
        case '_': case '-': case ':': case '#': case '@': case '$': case '%': case '/': case '[': case ']':
            return true;
        default:
            return false;
    }
}

Result parsePropertyStart (TokeniserContext& context)
{
    // A partial match ("$" and something else) is reported by match() and still taken, so
    // that later faults of the same reference are reported as well.
    const auto matched = context.match (referenceStart, true);

    if (matched == 0)
        return { Status::NotMatched, {} };

    auto token = context.createToken (MVCTokenType::property, juce::String());
    context.advance (matched);

    std::string path;

    while (! context.isAtEnd())
    {
        const auto c = context.currentChar();

        if (std::iswspace (static_cast<wint_t> (c)) != 0)
        {
            context.advance (1);
            continue;
        }

        if (c == '}')
        {
            context.advance (1);
            token.text = TokeniserContext::toString (path);
            context.setTokenEnd (token);
            Result result { Status::Matched, {} };
            result.tokens.push_back (std::move (token));
            return result;
        }

        if (! isPropertyPathCharacter (c))
        {
            token.text = TokeniserContext::toString (path);
            context.setTokenEnd (token);
            context.getReportTarget().addError (token, "Unexpected character '" + juce::String::charToString (c) + "' in property id!");
            return { Status::Failed, {} };
        }

        path += static_cast<char> (c);
        context.advance (1);
    }

    token.text = TokeniserContext::toString (path);
    context.setTokenEnd (token);
    context.getReportTarget().addError (token, "Missing '}' at end of property token!");
    return { Status::Failed, {} };
}

Result parsePropertyEnd (TokeniserContext& context)
{
    if (context.match (referenceStart, false) != referenceStart.length())
        return { Status::NotMatched, {} };

    const auto c = context.currentChar();
    const auto token = context.createToken (velmo::vlang::TokenType::unknown, c);
    context.getReportTarget().addError (token, "Unexpected '" + juce::String::charToString (c) + "'!");
    return { Status::Failed, {} };
}

TokeniserContext::RuleTable makePropertyRuleTable (std::function<Result (TokeniserContext&)> blockStart,
                                                   std::function<Result (TokeniserContext&)> blockEnd)
{
    namespace vl = velmo::vlang;

    return {
        { "parseBlockDelimiterStart", std::move (blockStart) },
        { "parseBlockDelimiterEnd", std::move (blockEnd) },
        { "parsePropertyStart", parsePropertyStart },
        { "parsePropertyEnd", parsePropertyEnd },
        { "parseWhitespace", vl::parseWhitespace },
        { "parseStatementEnd", vl::parseStatementEnd },
        { "parseSubscriptDelimiterStart", vl::parseSubscriptDelimiterStart },
        { "parseSubscriptDelimiterEnd", vl::parseSubscriptDelimiterEnd },
        { "parseStringLiteral", vl::parseStringLiteral },
        { "parseOperator", vl::parseOperator },
        { "parseNumber", vl::parseNumber },
        { "parseIdentifierOrKeyword", vl::parseIdentifierOrKeyword },
        { "parseDot", vl::parseDot },
        { "parseGroupDelimiterStart", vl::parseGroupDelimiterStart },
        { "parseGroupDelimiterEnd", vl::parseGroupDelimiterEnd },
        { "parseArgumentListSeparator", vl::parseArgumentListSeparator },
        { "parseUnhandled", vl::parseUnhandled },
    };
}
} // namespace velmo::mvc::vlang
