#pragma once

#include "velmo_vlang/ast/ASTExpressions.h"
#include "velmo_vlang/ast/ASTStatements.h"
#include "velmo_vlang/core/DiagnosticSource.h"
#include "velmo_vlang/env/VarEnvironment.h"
#include "velmo_vlang/visitor/ASTExprVisitorBase.h"
#include "velmo_vlang/visitor/ASTStatementVisitorBase.h"

#include <unordered_set>

namespace velmo::vlang
{
/** Checks VLang code without running it: walks every path once, calls no function (only the
    argument count is compared), and reports every missing part and type fault it sees. It
    changes the environment it is given as running the code would (declarations, assignments). */
class ErrorCheckerInterpreter : public ASTExprVisitorBase<std::shared_ptr<Value>, ErrorCheckerInterpreter>,
                                public ASTStatementVisitorBase<void, ErrorCheckerInterpreter>,
                                public DiagnosticSource
{
public:
    using ExprBase = ASTExprVisitorBase<std::shared_ptr<Value>, ErrorCheckerInterpreter>;
    using StatementBase = ASTStatementVisitorBase<void, ErrorCheckerInterpreter>;
    using ExprLookupTable = ExprBase::ExprLookupTable;
    using StatementLookupTable = StatementBase::StatementLookupTable;
    using IdentifierSet = std::unordered_set<juce::Identifier, IdentifierHash>;


    /** The environment is not owned; names in assumed are taken to exist without lookup. */
    explicit ErrorCheckerInterpreter (VarEnvironment* environmentToCheckIn, IdentifierSet assumed = {});
    ~ErrorCheckerInterpreter() override;

    std::shared_ptr<Value> visitDefault (ASTExpr&) override;
    void visitDefault (ASTStatement&) override {}

    virtual bool assignSpecial (ASTExprBinary& node, Value& result);

    /** Checks every statement of a parsed text in order. */
    void check (const ASTStatementList& program);

    void checkFunctionDeclaration (ASTStatementFuncDeclaration& declaration);
    bool checkBinaryOperation (ASTExprBinary& node, const Value& left, BinaryOperator op,
                               const Value& right, Value& result);
    /** Performs an assignment whose right side has already been evaluated to right. */
    bool checkAssignment (ASTExprBinary& node, const Value& right, Value& result);

    static ExprLookupTable createDefaultExpressionLookupTable();
    static StatementLookupTable createDefaultStatementLookupTable();
    static const ExprLookupTable& getDefaultExpressionTable();
    static const StatementLookupTable& getDefaultStatementTable();

    VarEnvironment* environment;
    int loopDepth = 0;
    IdentifierSet assumedIdentifiers;

protected:
    ErrorCheckerInterpreter (VarEnvironment* environmentToCheckIn, IdentifierSet assumed,
                             const ExprLookupTable& expressions, const StatementLookupTable& statements);

    std::shared_ptr<Value> evaluate (ASTExpr& expression);
    void run (ASTStatement& statement);
    std::shared_ptr<Value> lookup (const juce::Identifier& name) const;
    /** lookup, and whether the name is a built-in, in one search. */
    VarEnvironment::Binding lookupBinding (const juce::Identifier& name) const;

    static std::shared_ptr<Value> checkIdentifier (ErrorCheckerInterpreter&, ASTExprIdentifier&);
    static std::shared_ptr<Value> checkFunctionCall (ErrorCheckerInterpreter&, ASTExprFunctionCall&);
    static std::shared_ptr<Value> checkConditional (ErrorCheckerInterpreter&, ASTExprConditional&);
    static std::shared_ptr<Value> checkMemberAccess (ErrorCheckerInterpreter&, ASTExprMemberAccess&);
    static std::shared_ptr<Value> checkListLiteral (ErrorCheckerInterpreter&, ASTExprListLiteral&);
    static std::shared_ptr<Value> checkSubscript (ErrorCheckerInterpreter&, ASTExprSubscript&);
    static std::shared_ptr<Value> checkBinary (ErrorCheckerInterpreter&, ASTExprBinary&);
    static std::shared_ptr<Value> checkPreUnary (ErrorCheckerInterpreter&, ASTExprPreUnary&);
    static std::shared_ptr<Value> checkPostUnary (ErrorCheckerInterpreter&, ASTExprPostUnary&);

    static void checkExpressionStatement (ErrorCheckerInterpreter&, ASTStatementExpression&);
    static void checkCompound (ErrorCheckerInterpreter&, ASTStatementCompound&);
    static void checkIf (ErrorCheckerInterpreter&, ASTStatementIf&);
    static void checkVarDeclaration (ErrorCheckerInterpreter&, ASTStatementVarDeclaration&);
    static void checkFuncDeclaration (ErrorCheckerInterpreter&, ASTStatementFuncDeclaration&);
    static void checkReturn (ErrorCheckerInterpreter&, ASTStatementReturn&);
    static void checkFor (ErrorCheckerInterpreter&, ASTStatementFor&);
    static void checkBreak (ErrorCheckerInterpreter&, ASTStatementBreak&);

private:
    JUCE_LEAK_DETECTOR (ErrorCheckerInterpreter)
};
} // namespace velmo::vlang
