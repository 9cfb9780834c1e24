/*
 * Builds the XML syntax tree from a token list by recursive descent, moving one cursor in the
 * shared context forward without ever stepping back. The document step loops over nodes, the node
 * step picks a step by the current token's kind, and elements call the node step again for their
 * content. A step that fails reports at the offending token and returns null, leaving the cursor
 * where it stopped; its callers then judge by the cursor whether to go on. One failure can
 * therefore add a report at several levels, innermost first.
 */
#include "velmo_xml/XMLParser.h"

#include "velmo_xml/DepthScope.h"
#include "velmo_xml/NodeStackFrame.h"
#include "velmo_xml/XMLTokeniser.h"

namespace velmo::xml
{
using vlang::ParsingContext;

namespace
{
/** The kinds the parser tests, made once: testing a token then compares two pointers. Made from
    their names (equal names give the same kind), since the tokeniser's identifiers may not be
    made yet while this file's statics are. */
const vlang::TokenKind tagOpenKind { juce::Identifier ("tagOpen") }, endTagOpenKind { juce::Identifier ("endTagOpen") },
    tagCloseKind { juce::Identifier ("tagClose") }, selfCloseKind { juce::Identifier ("selfClose") },
    tagNameKind { juce::Identifier ("tagName") }, attributeNameKind { juce::Identifier ("attributeName") },
    equalsKind { juce::Identifier ("equals") }, attributeValueKind { juce::Identifier ("attributeValue") },
    textKind { juce::Identifier ("text") }, commentKind { juce::Identifier ("comment") }, cdataKind { juce::Identifier ("cdata") },
    processingInstructionKind { juce::Identifier ("processingInstruction") };

/** isType at the cursor, without the general offset handling; the kinds compare first, as
    they are what mostly decides. */
inline bool isAt (const ParsingContext& ctx, vlang::TokenKind kind) noexcept
{
    return ctx.current().type == kind && ! ctx.isAtEnd();
}

/** The context's expect without copying the token, and with the message composed only when
    it is reported. */
template <typename MakeMessage>
const vlang::Token* expectToken (ParsingContext& ctx, vlang::DiagnosticSource& reporter,
                                 vlang::TokenKind kind, MakeMessage&& makeMessage)
{
    if (isAt (ctx, kind))
        return &ctx.next();

    // The cursor stays on the unexpected token, so the callers' own checks still see it.
    reporter.addError (ctx.current(), makeMessage());
    return nullptr;
}

} // namespace

XMLParser::XMLParser (const std::vector<vlang::Token>& tokens, bool option)
    : DiagnosticSource ("vlang::XMLParser", option),
      context (std::make_shared<ParsingContext> (tokens, XMLTokenType::end))
{
}

XMLParser::XMLParser (std::vector<vlang::Token>&& tokens, bool option)
    : DiagnosticSource ("vlang::XMLParser", option),
      context (std::make_shared<ParsingContext> (std::move (tokens), XMLTokenType::end))
{
}

// Parsing starts wherever the shared cursor stands; nothing here rewinds it.
XMLParser::XMLParser (std::shared_ptr<ParsingContext> sharedContext, bool option)
    : DiagnosticSource ("vlang::XMLParser", option),
      context (std::move (sharedContext))
{
    // The steps dereference the context without a test, so a null one is replaced by an empty
    // token list.
    if (context == nullptr)
        context = std::make_shared<ParsingContext> (std::vector<vlang::Token> {}, XMLTokenType::end);
}

std::unique_ptr<ASTXMLDocument> XMLParser::parseDocument()
{
    auto& ctx = *context;
    const auto start = ctx.current().start;
    std::unique_ptr<ASTXMLProcessingInstruction> declaration;
    std::vector<ASTXMLNodePtr> children;

    // Only an instruction that is the very first token becomes the declaration, whatever it holds.
    // After leading text, even a blank line, it is an ordinary child.
    if (isAt (ctx, processingInstructionKind))
        declaration = parseProcessingInstruction();

    while (! ctx.isAtEnd())
    {
        auto node = parseNode();

        if (node != nullptr)
        {
            children.push_back (std::move (node));
            continue;
        }

        // A node that failed by running out of tokens has made its report, so the document still
        // comes back, without that node. For "<a><b>" it has no children and there are two errors.
        if (ctx.isAtEnd())
            break;

        addError (ctx.current(), "Unexpected token: '" + ctx.current().text + "'");
        return {};
    }

    auto document = std::make_unique<ASTXMLDocument> (std::move (declaration), std::move (children));
    return positioned (std::move (document), start);
}

// Null has two meanings: the token starts no node (nothing consumed, nothing reported), or the
// chosen step failed after its own report.
std::unique_ptr<ASTXMLNode> XMLParser::parseNode()
{
    auto& ctx = *context;

    if (isAt (ctx, tagOpenKind))
        return parseElement();
    if (isAt (ctx, textKind))
        return parseText();
    if (isAt (ctx, commentKind))
        return parseComment();
    if (isAt (ctx, cdataKind))
        return parseCData();
    if (isAt (ctx, processingInstructionKind))
        return parseProcessingInstruction();

    return {};
}


std::unique_ptr<ASTXMLElement> XMLParser::parseElement()
{
    auto& ctx = *context;
    const auto start = ctx.current().start;
    ctx.next();

    if (! isAt (ctx, tagNameKind))
    {
        addError (ctx.current(), "Expected tag name after '<'!");
        return {};
    }

    const auto& nameToken = ctx.next();
    vlang::TokenText name = nameToken.text;

    // Made before the check so that this element counts too: 1000 nested elements pass, the 1001st
    // is reported.
    const DepthScope depthScope (elementDepth);

    if (elementDepth > maxElementDepth)
    {
        addError (nameToken, "Elements nested too deeply at '" + name + "'!");
        return {};
    }

    // The frame marks off this element's part of a stack that all open elements share, which
    // spares each one a vector while it is parsed.
    NodeStackFrame<std::unique_ptr<ASTXMLAttribute>> attributes (attributeStack);

    while (isAt (ctx, attributeNameKind))
    {
        auto attribute = parseAttribute();

        // The attribute step has reported the reason already.
        if (attribute == nullptr)
            return {};

        attributes.push (std::move (attribute));
    }

    if (isAt (ctx, selfCloseKind))
    {
        ctx.next();
        // "<a/>" and "<a></a>" both have no children; the last argument keeps them apart.
        return positioned (std::make_unique<ASTXMLElement> (std::move (name), attributes.take(), std::vector<ASTXMLNodePtr> {}, true), start);
    }

    if (! isAt (ctx, tagCloseKind))
    {
        addError (ctx.current(), "Expected '>' or '/>' in element '" + name + "'!");
        return {};
    }

    ctx.next();
    NodeStackFrame<ASTXMLNodePtr> children (childStack);

    while (! isAt (ctx, endTagOpenKind) && ! ctx.isAtEnd())
    {
        auto node = parseNode();

        if (node != nullptr)
        {
            children.push (std::move (node));
            continue;
        }

        // At the end of the tokens the child has failed and the check below adds this element's
        // report: in "<a><b>" first b, then a, lacks its closing tag.
        if (isAt (ctx, endTagOpenKind) || ctx.isAtEnd())
            break;

        addError (ctx.current(), "Failed to parse content inside element '" + name + "'!");
        return {};
    }

    if (! isAt (ctx, endTagOpenKind))
    {
        addError (ctx.current(), "Missing closing tag for element '" + name + "'!");
        return {};
    }

    ctx.next();
    const auto* closing = expectToken (ctx, *this, tagNameKind, [] { return juce::String ("Expected tag name after '</'!"); });

    if (closing == nullptr)
        return {};

    // The closing name is consumed by now, so after "<a></b>" the cursor is on ">", which the
    // caller reports as unexpected in turn.
    if (closing->text != name)
    {
        addError (*closing, "Mismatched closing tag: expected '</" + name + ">' but found '</" + closing->text + ">'!");
        return {};
    }

    if (! isAt (ctx, tagCloseKind))
    {
        addError (ctx.current(), "Expected '>' after closing tag name '" + name + "'!");
        return {};
    }

    // The ">" must be consumed before the node is positioned, since its end is that of the last
    // consumed token. The name is moved only here, as the messages above need it.
    ctx.next();
    return positioned (std::make_unique<ASTXMLElement> (std::move (name), attributes.take(), children.take(), false), start);
}

// The caller must have seen an attribute name at the cursor: the first token is taken untested.
// Repeated names are not looked for, so each occurrence gives its own attribute.
std::unique_ptr<ASTXMLAttribute> XMLParser::parseAttribute()
{
    auto& ctx = *context;
    const auto start = ctx.current().start;
    vlang::TokenText name = ctx.next().text;

    if (! isAt (ctx, equalsKind))
    {
        addError (ctx.current(), "Expected '=' after attribute name '" + name + "'!");
        return {};
    }

    ctx.next();

    if (! isAt (ctx, attributeValueKind))
    {
        addError (ctx.current(), "Expected attribute value after '=' for attribute '" + name + "'!");
        return {};
    }

    vlang::TokenText value = ctx.next().text;
    return positioned (std::make_unique<ASTXMLAttribute> (std::move (name), std::move (value)), start);
}

// These four take the current token whatever its kind, so test the kind before calling them.
std::unique_ptr<ASTXMLProcessingInstruction> XMLParser::parseProcessingInstruction() { return parseLeaf<ASTXMLProcessingInstruction>(); }
std::unique_ptr<ASTXMLText> XMLParser::parseText() { return parseLeaf<ASTXMLText>(); }
std::unique_ptr<ASTXMLComment> XMLParser::parseComment() { return parseLeaf<ASTXMLComment>(); }
std::unique_ptr<ASTXMLCDATA> XMLParser::parseCData() { return parseLeaf<ASTXMLCDATA>(); }
} // namespace velmo::xml
