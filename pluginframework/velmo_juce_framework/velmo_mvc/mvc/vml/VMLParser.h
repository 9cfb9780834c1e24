#pragma once

#include "velmo_vlang/ast/ASTStatements.h"
#include "velmo_vlang/tokeniser/Tokeniser.h"
#include "velmo_xml/XMLParser.h"
#include "velmo_xml/XMLTokeniser.h"

namespace velmo::mvc::vml
{
/** A code block of a view file that stands for an expression: "{ expression }". */
class ASTVMLExpression : public velmo::xml::ASTXMLNodeImpl<ASTVMLExpression>
{
public:
    explicit ASTVMLExpression (std::unique_ptr<velmo::vlang::ASTExpr> code) : expression (std::move (code)) {}

    std::unique_ptr<velmo::vlang::ASTExpr> expression;
};

/** A code block of a view file that stands for statements: "{{ statements }}", held as a
    function without name and parameters whose body is the block. */
class ASTVMLFunction : public velmo::xml::ASTXMLNodeImpl<ASTVMLFunction>
{
public:
    explicit ASTVMLFunction (std::unique_ptr<velmo::vlang::ASTStatementFuncDeclaration> code) : function (std::move (code)) {}

    std::unique_ptr<velmo::vlang::ASTStatementFuncDeclaration> function;
};

/** Tokenises view markup: XML whose element content may hold code blocks. */
class VMLTokeniser : public velmo::vlang::DiagnosticSource
{
public:
    explicit VMLTokeniser (const juce::String& text);

    std::optional<std::vector<velmo::vlang::Token>> tokenise();

    static const velmo::vlang::TokeniserContext::RuleTable& getRuleTable();

    std::shared_ptr<velmo::vlang::TokeniserContext> context;

private:
    JUCE_LEAK_DETECTOR (VMLTokeniser)
};

/** The XML parser that also reads code blocks wherever element content may stand. */
class VMLParser : public velmo::xml::XMLParser
{
public:
    VMLParser (const std::vector<velmo::vlang::Token>& tokens, bool diagnostics);
    ~VMLParser() override = default;

    std::unique_ptr<velmo::xml::ASTXMLDocument> parseDocument() override;
    std::unique_ptr<velmo::xml::ASTXMLNode> parseNode() override;

    virtual std::unique_ptr<velmo::xml::ASTXMLNode> parseExpressionBlock();
    virtual std::unique_ptr<velmo::xml::ASTXMLNode> parseFunctionBlock();

private:
    JUCE_LEAK_DETECTOR (VMLParser)
};
} // namespace velmo::mvc::vml
