#include "velmo_mvc/mvc/vlang/Tokeniser.h"

#include "velmo_mvc/mvc/vlang/PropertyTokenRules.h"
#include "velmo_vlang/tokeniser/TokenTypes.h"

namespace velmo::mvc::vlang
{
namespace vl = velmo::vlang;

std::optional<std::vector<vl::Token>> Tokeniser::tokenise()
{
    if (context->diagnosticTarget == nullptr)
        context->diagnosticTarget = this;

    auto result = runRules (*context, getRuleTable(), vl::TokenType::end, vl::TokenType::unknown);

    if (context->diagnosticTarget == this)
        context->diagnosticTarget = nullptr;

    return result;
}

const Tokeniser::RuleTable& Tokeniser::getRuleTable()
{
    static const RuleTable table {
        { "parseBlockDelimiterStart", vl::parseBlockDelimiterStart },
        { "parseBlockDelimiterEnd", vl::parseBlockDelimiterEnd },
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
    return table;
}
} // namespace velmo::mvc::vlang
