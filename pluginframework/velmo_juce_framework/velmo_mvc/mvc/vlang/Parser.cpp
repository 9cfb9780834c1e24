#include "velmo_mvc/mvc/vlang/Parser.h"

#include "velmo_mvc/mvc/vlang/ASTExprProperty.h"
#include "velmo_mvc/mvc/vlang/PropertyTokenRules.h"
#include "velmo_mvc/mvc/vlang/Tokeniser.h"
#include "velmo_vlang/tokeniser/TokenTypes.h"

namespace velmo::mvc::vlang
{
namespace vl = velmo::vlang;

vl::ASTExprPtr Parser::parsePrimaryExpression()
{
    auto& ctx = *context;

    if (ctx.isType (vl::TokenType::identifier))
        return parseIdentifier();
    if (ctx.isType (MVCTokenType::property))
        return parseProperty();
    if (ctx.isType (vl::TokenType::integerLiteral))
        return parseIntegerLiteral();
    if (ctx.isType (vl::TokenType::decimalLiteral))
        return parseDecimalLiteral();
    if (ctx.isType (vl::TokenType::stringLiteral))
        return parseStringLiteral();

    if (ctx.isType (vl::TokenType::groupingStart))
    {
        ctx.consume();
        auto inner = parseExpression();
        ctx.expect (vl::TokenType::groupingEnd, *this, "Expected ')'");
        return inner;
    }

    if (ctx.isType (vl::TokenType::subscriptStart))
        return parseListLiteral();

    addError (ctx.current(), "Failed to parse primary expression!");
    ctx.consume();
    return {};
}

vl::ASTExprPtr Parser::parseProperty()
{
    const auto token = context->consume();
    auto node = std::make_unique<ASTExprProperty> (token.text);
    node->start = token.start;
    node->end = token.end;

    if (isOperator (vl::Lexicon::memberAccessOperator) && context->isType (vl::TokenType::identifier, 1))
    {
        const auto& qualifier = context->peek (1).text;
        int type = -1;

        if (qualifier == "previousValue")
            type = PropertyReferenceType::previousValue;
        else if (qualifier == "changed")
            type = PropertyReferenceType::changed;
        else if (qualifier == "aboutToChange")
            type = PropertyReferenceType::aboutToChange;

        if (type >= 0)
        {
            node->referenceType = type;
            context->consume();
            node->end = context->consume().end;
        }
    }

    return node;
}

std::unique_ptr<vl::ASTExpr> parseExpressionFromText (const juce::String& text)
{
    Tokeniser tokeniser (text, true);
    auto tokens = tokeniser.tokenise();

    if (! tokens.has_value())
        return {};

    Parser parser (*tokens, true);
    return parser.parseExpressionOnly();
}
} // namespace velmo::mvc::vlang
