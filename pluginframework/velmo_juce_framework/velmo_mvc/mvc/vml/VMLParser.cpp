/*
 * Reads view markup in two stages, both built on the XML classes. VMLTokeniser runs the XML rules
 * plus two of its own, which apply to element content: one hands a '{' to the code block
 * tokeniser, the other collects text up to the next tag or block. VMLParser then takes those
 * tokens, leaves ordinary nodes to XMLParser and gives each block to the VLang parser, which works
 * on the same parsing context. Errors make the parse methods return null.
 */
#include "velmo_mvc/mvc/vml/VMLParser.h"

#include "velmo_mvc/mvc/codeblocks/CodeBlockTokeniser.h"
#include "velmo_mvc/mvc/vlang/Parser.h"
#include "velmo_vlang/tokeniser/TokenTypes.h"

namespace velmo::mvc::vml
{
namespace vl = velmo::vlang;
namespace xml = velmo::xml;
using Context = vl::TokeniserContext;
using Result = Context::Rule::Result;
using Status = Context::Rule::Status;

namespace
{
bool insideTag (Context& context)
{
    return xml::XMLTokeniser::getState (context) != xml::XMLTokeniser::State::Content;
}

Result parseVMLBlockDelimiterStart (Context& context)
{
    // Inside a tag a '{' is left to the XML rules, so an attribute value never starts a code
    // block.
    if (insideTag (context) || context.isAtEnd() || context.currentChar() != '{')
        return { Status::NotMatched, {} };

    return vlang::CodeBlockTokeniser::tokeniseBlockAt (context);
}

struct Entity
{
    const char* text;
    // The number of source characters to skip, with '&' and ';' counted; it must match the text,
    // as "&lt;" is 4.
    int length;
    juce::juce_wchar character;
};

constexpr Entity entities[] { { "&amp;", 5, '&' }, { "&lt;", 4, '<' }, { "&gt;", 4, '>' }, { "&quot;", 6, '"' }, { "&apos;", 6, '\'' } };

Result parseVMLText (Context& context)
{
    if (insideTag (context))
        return { Status::NotMatched, {} };

    auto token = context.createToken (xml::XMLTokenType::text, juce::String());
    std::string text;

    while (! context.isAtEnd())
    {
        const auto c = context.currentChar();

        // Both characters begin something that another rule reads, so the text ends before them
        // and they stay unread.
        if (c == '<' || c == '{')
            break;

        // Escapes go to the code block tokeniser's reader, which gets the text collected so far to
        // append to.
        if (c == '\\')
        {
            vlang::CodeBlockTokeniser::readEscape (context, text);
            continue;
        }

        if (c == '&')
        {
            bool matched = false;

            for (const auto& entity : entities)
            {
                // Each entity is decoded once: "&amp;lt;" gives '&', skips 5 characters and goes
                // on with "lt;", so the result is the text "&lt;" and not '<'.
                if (context.startsWith (entity.text))
                {
                    Context::appendCodePoint (text, entity.character);
                    context.advance (entity.length);
                    matched = true;
                    break;
                }
            }

            // An '&' that starts none of the five entities is kept as plain text, so "a & b" and
            // "&nbsp;" come through unchanged.
            if (! matched)
            {
                text += '&';
                context.advance (1);
            }

            continue;
        }

        context.appendCurrentChar (text);
        context.advance (1);
    }

    // Nothing was collected, for example directly at a '<' or '{'. Reporting no match avoids an
    // empty token that would take up no input.
    if (text.empty())
        return { Status::NotMatched, {} };

    token.text = Context::toString (text);
    context.setTokenEnd (token);
    Result result { Status::Matched, {} };
    result.tokens.push_back (std::move (token));
    return result;
}
} // namespace

VMLTokeniser::VMLTokeniser (const juce::String& text)
    : DiagnosticSource ("velmo::mvc::vml::VMLTokeniser", true),
      context (std::make_shared<Context> (text, true))
{
}

const Context::RuleTable& VMLTokeniser::getRuleTable()
{
    // The two VML rules follow the XML rules and parseUnhandled closes the list. At a '{' in
    // content parseVMLText collects nothing and does not match, which leaves the character to the
    // block rule.
    static const Context::RuleTable table {
        { "parseComment", xml::XMLTokeniser::parseComment },
        { "parseCDATA", xml::XMLTokeniser::parseCDATA },
        { "parseProcessingInstruction", xml::XMLTokeniser::parseProcessingInstruction },
        { "parseEndTagOpen", xml::XMLTokeniser::parseEndTagOpen },
        { "parseTagOpen", xml::XMLTokeniser::parseTagOpen },
        { "parseTagName", xml::XMLTokeniser::parseTagName },
        { "parseWhitespace", xml::XMLTokeniser::parseWhitespace },
        { "parseSelfClose", xml::XMLTokeniser::parseSelfClose },
        { "parseTagClose", xml::XMLTokeniser::parseTagClose },
        { "parseEquals", xml::XMLTokeniser::parseEquals },
        { "parseAttributeValue", xml::XMLTokeniser::parseAttributeValue },
        { "parseAttributeName", xml::XMLTokeniser::parseAttributeName },
        { "parseVMLBlockDelimiterStart", parseVMLBlockDelimiterStart },
        { "parseVMLText", parseVMLText },
        { "parseUnhandled", xml::XMLTokeniser::parseUnhandled },
    };
    return table;
}

std::optional<std::vector<vl::Token>> VMLTokeniser::tokenise()
{
    // Only a target set by this call is removed afterwards; one set by an outer caller keeps
    // receiving the diagnostics.
    const bool owner = context->diagnosticTarget == nullptr;

    if (owner)
        context->diagnosticTarget = this;

    std::optional<std::vector<vl::Token>> result;
    {
        // The holder gives the context the XML state that insideTag and the XML rules read, so it
        // has to live for the whole run.
        xml::XMLTokeniser::StateHolder holder (*context, xml::XMLTokeniser::CustomData {});
        result = vl::Tokeniser::runRules (*context, getRuleTable(), xml::XMLTokenType::end, xml::XMLTokenType::unknown);
    }

    if (owner && context->diagnosticTarget == this)
        context->diagnosticTarget = nullptr;

    return result;
}

VMLParser::VMLParser (const std::vector<vl::Token>& tokens, bool diagnostics)
    : XMLParser (std::make_shared<vl::ParsingContext> (tokens, xml::XMLTokenType::end), diagnostics)
{
}

std::unique_ptr<xml::ASTXMLDocument> VMLParser::parseDocument()
{
    auto& ctx = *context;
    const auto start = ctx.current().start;
    std::unique_ptr<xml::ASTXMLProcessingInstruction> prolog;
    std::vector<xml::ASTXMLNodePtr> nodes;

    // A processing instruction is taken as the prolog only when it is the very first token.
    if (ctx.isType (xml::XMLTokenType::processingInstruction))
        prolog = parseProcessingInstruction();

    // The top level may hold several nodes, code blocks among them, and is not limited to one root
    // element.
    while (! ctx.isAtEnd())
    {
        auto node = parseNode();

        if (node != nullptr)
        {
            nodes.push_back (std::move (node));
            continue;
        }

        // A missing node is fine at the end of the input. Elsewhere it means that the token fits
        // nothing, and the whole document is given up rather than returned in part.
        if (ctx.isAtEnd())
            break;

        addError (ctx.current(), "Unexpected token: '" + ctx.current().text + "'");
        return {};
    }

    return positioned (std::make_unique<xml::ASTXMLDocument> (std::move (prolog), std::move (nodes)), start);
}

std::unique_ptr<xml::ASTXMLNode> VMLParser::parseNode()
{
    // Two block starts in a row mean "{{", a function block; a single one means an expression. The
    // second token is only looked at here, and the chosen method steps over the starts itself.
    if (context->isType (vl::TokenType::blockStart))
        return context->isType (vl::TokenType::blockStart, 1) ? parseFunctionBlock() : parseExpressionBlock();

    return XMLParser::parseNode();
}

std::unique_ptr<xml::ASTXMLNode> VMLParser::parseExpressionBlock()
{
    auto& ctx = *context;
    const auto start = ctx.current().start;
    ctx.next();

    // The VLang parser shares this context, so it moves the same position forward and ctx stands
    // behind the expression when it returns.
    vlang::Parser parser (context, getOption());
    auto expression = parser.parseExpression();

    if (expression == nullptr || parser.hasErrors())
    {
        addError (ctx.current(), "Failed to parse VLang expression in code block!");
        return {};
    }

    // Tokens left over after a complete expression are caught here too, since the closing brace
    // must follow directly.
    if (! ctx.isType (vl::TokenType::blockEnd))
    {
        addError (ctx.current(), "Missing '}' at the end of expression block!");
        return {};
    }

    ctx.next();
    return positioned (std::make_unique<ASTVMLExpression> (std::move (expression)), start);
}

std::unique_ptr<xml::ASTXMLNode> VMLParser::parseFunctionBlock()
{
    auto& ctx = *context;
    const auto start = ctx.current().start;
    // Steps over both block starts that parseNode has seen.
    ctx.next();
    ctx.next();

    vlang::Parser parser (context, true);
    auto body = parser.parseBlock();

    if (body == nullptr || parser.hasErrors())
    {
        addError (ctx.current(), "Failed to parse VLang function in code block!");
        return {};
    }

    if (! ctx.isType (vl::TokenType::blockEnd))
    {
        addError (ctx.current(), "Missing '}}' at the end of function block!");
        return {};
    }

    ctx.next();
    // The empty name and parameter list make a function that can be called without arguments,
    // which is how DynamicVMLDocument evaluates it.
    auto declaration = std::make_unique<vl::ASTStatementFuncDeclaration> (juce::String(), vl::ASTStatementList {}, std::move (body));
    return positioned (std::make_unique<ASTVMLFunction> (std::move (declaration)), start);
}
} // namespace velmo::mvc::vml
