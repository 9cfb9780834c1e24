#pragma once

#include "velmo_xml/ast/ASTXMLNode.h"

namespace velmo::xml
{
class ASTXMLAttribute : public ASTXMLNodeImpl<ASTXMLAttribute>
{
public:
    ASTXMLAttribute (juce::String attributeName, juce::String attributeValue)
        : name (std::move (attributeName)), value (std::move (attributeValue)) {}

    juce::String name;
    /** Quotes removed, references decoded. */
    juce::String value;
};

class ASTXMLText : public ASTXMLNodeImpl<ASTXMLText>
{
public:
    explicit ASTXMLText (juce::String content) : text (std::move (content)) {}
    juce::String text;
};

class ASTXMLComment : public ASTXMLNodeImpl<ASTXMLComment>
{
public:
    explicit ASTXMLComment (juce::String content) : text (std::move (content)) {}
    juce::String text;
};

class ASTXMLCDATA : public ASTXMLNodeImpl<ASTXMLCDATA>
{
public:
    explicit ASTXMLCDATA (juce::String content) : text (std::move (content)) {}
    juce::String text;
};

/** The text between "<?" and "?>", target included. */
class ASTXMLProcessingInstruction : public ASTXMLNodeImpl<ASTXMLProcessingInstruction>
{
public:
    explicit ASTXMLProcessingInstruction (juce::String content) : text (std::move (content)) {}
    juce::String text;
};

class ASTXMLElement : public ASTXMLNodeImpl<ASTXMLElement>
{
public:
    ASTXMLElement (juce::String elementName,
                   std::vector<std::unique_ptr<ASTXMLAttribute>> elementAttributes,
                   std::vector<ASTXMLNodePtr> elementChildren,
                   bool isSelfClosing)
        : name (std::move (elementName)), attributes (std::move (elementAttributes)),
          children (std::move (elementChildren)), selfClosing (isSelfClosing) {}

    /** Attributes in source order, then the child nodes in source order. */
    std::vector<ASTXMLNode*> getChildren() const override;

    juce::String name;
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
