#pragma once

#include "velmo_vlang/core/TokenText.h"
#include "velmo_xml/ast/ASTXMLNode.h"

namespace velmo::xml
{
// The nodes' texts are vlang::TokenTexts, read as const juce::Strings. A parse hands each node
// its token's text, and most of those are names and short values that tokens only point at: the
// node then points at the same text, so making and freeing a tree copies no string and counts
// no reference for them.

class ASTXMLAttribute : public ASTXMLNodeImpl<ASTXMLAttribute>
{
public:
    ASTXMLAttribute (vlang::TokenText attributeName, vlang::TokenText attributeValue)
        : name (std::move (attributeName)), value (std::move (attributeValue)) {}

    vlang::TokenText name;
    /** Quotes removed, references decoded. */
    vlang::TokenText value;
};

class ASTXMLText : public ASTXMLNodeImpl<ASTXMLText>
{
public:
    explicit ASTXMLText (vlang::TokenText content) : text (std::move (content)) {}
    vlang::TokenText text;
};

class ASTXMLComment : public ASTXMLNodeImpl<ASTXMLComment>
{
public:
    explicit ASTXMLComment (vlang::TokenText content) : text (std::move (content)) {}
    vlang::TokenText text;
};

class ASTXMLCDATA : public ASTXMLNodeImpl<ASTXMLCDATA>
{
public:
    explicit ASTXMLCDATA (vlang::TokenText content) : text (std::move (content)) {}
    vlang::TokenText text;
};

/** The text between "<?" and "?>", target included. */
class ASTXMLProcessingInstruction : public ASTXMLNodeImpl<ASTXMLProcessingInstruction>
{
public:
    explicit ASTXMLProcessingInstruction (vlang::TokenText content) : text (std::move (content)) {}
    vlang::TokenText text;
};

class ASTXMLElement : public ASTXMLNodeImpl<ASTXMLElement>
{
public:
    ASTXMLElement (vlang::TokenText elementName,
                   std::vector<std::unique_ptr<ASTXMLAttribute>> elementAttributes,
                   std::vector<ASTXMLNodePtr> elementChildren,
                   bool isSelfClosing)
        : name (std::move (elementName)), attributes (std::move (elementAttributes)),
          children (std::move (elementChildren)), selfClosing (isSelfClosing) {}

    /** Attributes in source order, then the child nodes in source order. */
    std::vector<ASTXMLNode*> getChildren() const override;

    vlang::TokenText name;
    std::vector<std::unique_ptr<ASTXMLAttribute>> attributes;
    std::vector<ASTXMLNodePtr> children;
    bool selfClosing;
};

class ASTXMLDocument : public ASTXMLNodeImpl<ASTXMLDocument>
{
public:
    ASTXMLDocument (std::unique_ptr<ASTXMLProcessingInstruction> leadingDeclaration, std::vector<ASTXMLNodePtr> documentChildren)
        : declaration (std::move (leadingDeclaration)), children (std::move (documentChildren)) {}

    /** The declaration (when present), then the other nodes. */
    std::vector<ASTXMLNode*> getChildren() const override;

    std::unique_ptr<ASTXMLProcessingInstruction> declaration;
    std::vector<ASTXMLNodePtr> children;
};
} // namespace velmo::xml
