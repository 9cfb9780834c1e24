#pragma once

#include "velmo_vlang/ast/ASTExpressions.h"
#include "velmo_vlang/ast/ASTStatements.h"
#include "velmo_vlang/core/ParsingContext.h"

namespace velmo::vlang
{
/** Recursive-descent parser of VLang. Every grammar routine is virtual and calls the others
    virtually, so a derived parser replaces one routine for the whole grammar. Syntax errors are
    reported to this DiagnosticSource and the routine returns null; nothing throws. */
class Parser : public DiagnosticSource
{
public:
    Parser (const std::vector<Token>& tokens, bool option);
    /** Parses from a shared context, starting at its current token. */
    Parser (std::shared_ptr<ParsingContext> sharedContext, bool option);
    virtual ~Parser() = default;

    virtual std::unique_ptr<ASTStatementList> parse();
    virtual ASTExprPtr parseExpressionOnly();

    virtual ASTExprPtr parseIdentifier();
    virtual ASTExprPtr parseIntegerLiteral();
    virtual ASTExprPtr parseDecimalLiteral();
    virtual ASTExprPtr parseStringLiteral();
    virtual ASTExprPtr parsePrimaryExpression();
    virtual ASTExprPtr parseListLiteral();
    virtual ASTExprPtr parsePostfixExpression();
    virtual ASTExprPtr parseFunctionCall (ASTExprPtr callee);
    virtual ASTExprPtr parseMemberAccess();
    virtual ASTExprPtr parseUnaryExpression();
    virtual ASTExprPtr parseMultiplicative();
    virtual ASTExprPtr parseAdditive();
    virtual ASTExprPtr parseRelational();
    virtual ASTExprPtr parseEquality();
    virtual ASTExprPtr parseLogicalAnd();
    virtual ASTExprPtr parseLogicalOr();
    virtual ASTExprPtr parseConditional();
    virtual ASTExprPtr parseAssignment();
    virtual ASTExprPtr parseExpression();

    virtual ASTStatementPtr parseExpressionStatement();
    virtual ASTStatementPtr parseIf();
    virtual ASTStatementPtr parseBlock();
    virtual ASTStatementPtr parseReturn();
    virtual ASTStatementPtr parseFor();
    virtual ASTStatementPtr parseBreak();
    virtual ASTStatementPtr parseStatement();
    virtual ASTStatementPtr parseParameter();
    virtual ASTStatementList parseParameterList();
    virtual ASTStatementPtr parseDeclaration();
    virtual ASTStatementList parseStatementList();

    std::shared_ptr<ParsingContext> context;

protected:
    /** Whether the current token is the operator or keyword of the given text. */
    bool isOperator (juce::StringRef text) const;
    bool isKeyword (juce::StringRef text) const;
    /** Consumes the current token when it is the keyword of the given text. */
    bool acceptKeyword (juce::StringRef text);

    /** The "= expression" that may follow a declared name; null when there is no "=". */
    ASTExprPtr parseOptionalInitialiser();

    /** Start of the current token: where the node a routine is about to build begins. */
    CodePosition currentStart() const noexcept { return context->current().start; }

    /** Gives a node its range: from start to the end of the last consumed token. */
    template <typename Node>
    std::unique_ptr<Node> positioned (std::unique_ptr<Node> node, const CodePosition& start) const
    {
        if (node != nullptr)
        {
            node->start = start;
            node->end = context->lastConsumedEnd();
        }
        return node;
    }

    /** One level of left-associative binary operators. */
    ASTExprPtr parseBinaryLevel (const std::vector<Token>& operators, ASTExprPtr (Parser::*operand)());

    /** Parses one declaration into statements; a token that starts none is reported and
        skipped, so that every call moves on. */
    void parseDeclarationInto (ASTStatementList& statements);

    /** Consumes a token of the given type; false after reporting message at the current token. */
    bool consumeOrReport (const juce::Identifier& type, const juce::String& message);

    /** Elements separated by ',' up to a token of type end, which is left for the caller. */
    ASTExprList parseSeparatedExpressions (const juce::Identifier& end, ASTExprPtr (Parser::*element)());

    /** An optional expression closed by ';', made into a Node; null after reporting missingEnd. */
    template <typename Node>
    ASTStatementPtr parseExpressionEndingStatement (const juce::String& missingEnd);

    void reportUnexpectedToken();

    /** Bounds the recursion of nested constructs, so that deeply nested input is reported
        instead of exhausting the stack. One level of nesting passes through every
        precedence routine, so the bound must leave room for debug-build frames too. */
    static constexpr int maxNestingDepth = 200;

    struct NestingGuard
    {
        explicit NestingGuard (Parser& p) : parser (p) { ++parser.nestingDepth; }
        ~NestingGuard() { --parser.nestingDepth; }
        /** True (after reporting once per parse) when the input nests too deeply. */
        bool exceeded();
        Parser& parser;
    };

    /** A chain such as a + b + c or f()()() builds a tree one level deeper per link
        without recursing in the parser; every link counts against the same bound,
        because every later walk over the tree recurses through it. */
    struct ChainGuard
    {
        explicit ChainGuard (Parser& p) : parser (p) {}
        ~ChainGuard() { parser.nestingDepth -= links; }
        /** Adds one link; true (after reporting once per parse) when the tree gets too deep. */
        bool addLinkExceeds();
        Parser& parser;
        int links = 0;
    };

    bool reportNestingExceeded();

    int nestingDepth = 0;
    bool reportedNesting = false;
};
} // namespace velmo::vlang
