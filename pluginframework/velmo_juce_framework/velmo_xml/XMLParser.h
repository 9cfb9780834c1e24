#pragma once

#include "velmo_vlang/core/ParsingContext.h"
#include "velmo_xml/ast/ASTXMLNodes.h"

namespace velmo::xml
{
/** Recursive-descent parser from XMLTokeniser tokens to the XML syntax tree. Every step is
    virtual and calls the others virtually, so a derived parser replaces single steps for the
    whole grammar. Errors go to this DiagnosticSource and the failing step returns null. */
class XMLParser : public vlang::DiagnosticSource
{
public:
    XMLParser (const std::vector<vlang::Token>& tokens, bool option);
    XMLParser (std::vector<vlang::Token>&& tokens, bool option);
    XMLParser (std::shared_ptr<vlang::ParsingContext> sharedContext, bool option);
    virtual ~XMLParser() = default;

    virtual std::unique_ptr<ASTXMLDocument> parseDocument();
    virtual std::unique_ptr<ASTXMLNode> parseNode();
    virtual std::unique_ptr<ASTXMLElement> parseElement();
    virtual std::unique_ptr<ASTXMLAttribute> parseAttribute();
    virtual std::unique_ptr<ASTXMLProcessingInstruction> parseProcessingInstruction();
    virtual std::unique_ptr<ASTXMLText> parseText();
    virtual std::unique_ptr<ASTXMLComment> parseComment();
    virtual std::unique_ptr<ASTXMLCDATA> parseCData();

    /** Elements nested deeper than this are reported instead of exhausting the stack. */
    static constexpr int maxElementDepth = 1000;

    std::shared_ptr<vlang::ParsingContext> context;

protected:
    template <typename Node>
    std::unique_ptr<Node> positioned (std::unique_ptr<Node> node, const vlang::CodePosition& start) const
    {
        node->start = start;
        node->end = context->lastConsumedEnd();
        return node;
    }

    /** Consumes the current token and makes a leaf node of type Node from a copy of its text
        (the token stays as it is for other readers of the shared context). */
    template <typename Node>
    std::unique_ptr<Node> parseLeaf()
    {
        const auto& token = context->next();
        auto node = std::make_unique<Node> (token.text);
        node->start = token.start;
        node->end = token.end;
        return node;
    }

    int elementDepth = 0;

private:
    // Nodes of the elements being parsed, innermost last; each element takes its own when done.
    std::vector<ASTXMLNodePtr> childStack;
    std::vector<std::unique_ptr<ASTXMLAttribute>> attributeStack;

    JUCE_LEAK_DETECTOR (XMLParser)
};
} // namespace velmo::xml
