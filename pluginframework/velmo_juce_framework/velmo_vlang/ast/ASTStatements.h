#pragma once

#include "velmo_vlang/ast/ASTStatement.h"

namespace velmo::vlang
{
/** An expression followed by ";", or ";" alone (no expression). */
class ASTStatementExpression : public ASTStatementImpl<ASTStatementExpression>
{
public:
    explicit ASTStatementExpression (ASTExprPtr statementExpression = {}) : expression (std::move (statementExpression)) {}
    std::vector<ASTExpr*> getChildExpressions() const override;

    ASTExprPtr expression;
};

class ASTStatementIf : public ASTStatementImpl<ASTStatementIf>
{
public:
    ASTStatementIf (ASTExprPtr conditionExpression, ASTStatementPtr thenBranch, ASTStatementPtr elseBranch)
        : condition (std::move (conditionExpression)), thenStatement (std::move (thenBranch)),
          elseStatement (std::move (elseBranch)) {}
    std::vector<ASTStatement*> getChildStatements() const override;
    std::vector<ASTExpr*> getChildExpressions() const override;

    ASTExprPtr condition;
    ASTStatementPtr thenStatement;
    ASTStatementPtr elseStatement;
};

/** for (initialiser; condition; step) body; every part may be absent. */
class ASTStatementFor : public ASTStatementImpl<ASTStatementFor>
{
public:
    ASTStatementFor (ASTStatementPtr initialStatement, ASTExprPtr conditionExpression,
                     ASTExprPtr stepExpression, ASTStatementPtr bodyStatement)
        : initialiser (std::move (initialStatement)), condition (std::move (conditionExpression)),
          step (std::move (stepExpression)), body (std::move (bodyStatement)) {}
    std::vector<ASTStatement*> getChildStatements() const override;
    std::vector<ASTExpr*> getChildExpressions() const override;

    ASTStatementPtr initialiser;
    ASTExprPtr condition;
    ASTExprPtr step;
    ASTStatementPtr body;
};

/** { statements }; entries may be null after a reported error. */
class ASTStatementCompound : public ASTStatementImpl<ASTStatementCompound>
{
public:
    explicit ASTStatementCompound (ASTStatementList blockStatements = {}) : statements (std::move (blockStatements)) {}
    std::vector<ASTStatement*> getChildStatements() const override;

    ASTStatementList statements;
};

/** One declaration statement: [const] var a = 1, b; also each function parameter (one declarator). */
class ASTStatementVarDeclaration : public ASTStatementImpl<ASTStatementVarDeclaration>
{
public:
    struct Declaration
    {
        juce::String name;
        ASTExprPtr initialiser;
        /** name as an identifier, made once; null for an empty name. */
        juce::Identifier identifier;
    };

    explicit ASTStatementVarDeclaration (bool constant) : isConst (constant) {}
    std::vector<ASTExpr*> getChildExpressions() const override;

    void addDeclaration (const juce::String& declarationName, ASTExprPtr initialValue);

    /** The first declarator (a parameter's only one), or null when there is none. */
    const Declaration* firstDeclaration() const noexcept { return declarations.empty() ? nullptr : declarations.front().get(); }

    bool isConst;
    std::vector<std::unique_ptr<Declaration>> declarations;
};

/** var name(parameters) { body }. Parameters are ASTStatementVarDeclaration nodes. The parameter
    list and the body are held in shared ownership: the function Values made from the declaration
    share them, so such a Value stays callable after the tree it came from is gone. */
class ASTStatementFuncDeclaration : public ASTStatementImpl<ASTStatementFuncDeclaration>
{
public:
    ASTStatementFuncDeclaration (const juce::String& functionName, ASTStatementList functionParameters, ASTStatementPtr functionBody)
        : name (functionName), parameters (std::make_shared<ASTStatementList> (std::move (functionParameters))),
          body (std::move (functionBody)) {}
    std::vector<ASTStatement*> getChildStatements() const override;

    juce::String name;
    /** Never null. */
    std::shared_ptr<ASTStatementList> parameters;
    std::shared_ptr<ASTStatement> body;
};

class ASTStatementReturn : public ASTStatementImpl<ASTStatementReturn>
{
public:
    explicit ASTStatementReturn (ASTExprPtr returnValue = {}) : value (std::move (returnValue)) {}
    std::vector<ASTExpr*> getChildExpressions() const override;

    ASTExprPtr value;
};

class ASTStatementBreak : public ASTStatementImpl<ASTStatementBreak>
{
public:
    ASTStatementBreak() = default;
};
} // namespace velmo::vlang
