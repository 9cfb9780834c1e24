#pragma once

#include "velmo_vlang/ast/ASTExpressions.h"
#include "velmo_vlang/ast/ASTStatements.h"
#include "velmo_vlang/core/DiagnosticSource.h"
#include "velmo_vlang/env/VarEnvironment.h"
#include "velmo_vlang/visitor/ASTExprVisitorBase.h"
#include "velmo_vlang/visitor/ASTStatementVisitorBase.h"

#include <optional>
#include <utility>

namespace velmo::vlang
{
/** Runs VLang syntax trees in a VarEnvironment. Dispatch goes through static tables indexed by
    node kind; faults are reported as diagnostics and evaluation goes on with void Values. */
class VarASTInterpreter : public ASTExprVisitorBase<std::shared_ptr<Value>, VarASTInterpreter>,
                          public ASTStatementVisitorBase<void, VarASTInterpreter>,
                          public DiagnosticSource
{
public:
    using ExprBase = ASTExprVisitorBase<std::shared_ptr<Value>, VarASTInterpreter>;
    using StatementBase = ASTStatementVisitorBase<void, VarASTInterpreter>;
    using ExprLookupTable = ExprBase::ExprLookupTable;
    using StatementLookupTable = StatementBase::StatementLookupTable;


    /** The environment is not owned and must outlive the interpreter. */
    explicit VarASTInterpreter (VarEnvironment* environmentToUse);
    ~VarASTInterpreter() override;

    std::shared_ptr<Value> visitDefault (ASTExpr&) override;
    void visitDefault (ASTStatement&) override {}

    /** A first chance for derived interpreters to perform an assignment themselves. */
    virtual bool assignSpecial (ASTExprBinary& node, Value& result);
    virtual bool evaluateAssignment (ASTExprBinary& node, Value& result);
    virtual bool evaluateBinaryOperation (ASTExprBinary& node, const Value& left, BinaryOperator op,
                                          const Value& right, Value& result);

    /** Runs a parsed text, starting with no return or break pending. The functions it declares
        (like those declared by visiting nodes directly) share their parameters and body with the
        tree, so they stay callable for as long as this interpreter lives. */
    void execute (std::shared_ptr<const ASTStatementList> program);

    /** Evaluates an expression; never empty (a void Value for a missing node). */
    std::shared_ptr<Value> evaluate (ASTExpr* expression);

    /** Calls a declared function with the given arguments (null when count is 0). */
    Value callFunction (const ASTStatementFuncDeclaration& declaration, Value* arguments, int count);

    static ExprLookupTable createDefaultExpressionLookupTable();
    static StatementLookupTable createDefaultStatementLookupTable();
    static const ExprLookupTable& getDefaultExpressionTable();
    static const StatementLookupTable& getDefaultStatementTable();

    /** Called first by a member-access handler: when the access is the callee of a call, the
        slot in which the handler puts the object it reads the member from, so that the call
        holds that object (a list literal, a returned list) while it runs; null otherwise. */
    std::shared_ptr<Value>* takeCalleeObjectSlot() noexcept { return std::exchange (calleeObjectSlot, nullptr); }

    /** Deepest nesting of function calls; deeper calls are reported instead of overflowing the stack. */
    static constexpr int maxCallDepth = 200;

    VarEnvironment* environment;
    std::optional<Value> returnValue;
    bool breakRequested = false;
    int loopDepth = 0;

protected:
    /** For derived interpreters with tables of their own. */
    VarASTInterpreter (VarEnvironment* environmentToUse, const ExprLookupTable& expressions,
                       const StatementLookupTable& statements);

    bool isPending() const noexcept { return breakRequested || returnValue.has_value(); }
    void run (ASTStatement* statement);

    /** The binding the identifier names in the environment, remembered in the node while no
        binding of any environment has been added or removed since. */
    VarEnvironment::Found findBinding (const ASTExprIdentifier& identifier) const;

    /** Whether an assignment target reaches into the shared built-in scope. */
    bool targetsBuiltin (const ASTExpr* target) const;

    /** What a target of "++" or "--" evaluates to (empty when its handler gave nothing), and
        whether it reaches into the built-in scope. */
    struct Target
    {
        std::shared_ptr<Value> value;
        bool builtin = false;
    };

    Target findTarget (ASTExpr& target);

    // Handlers of the default tables.
    static std::shared_ptr<Value> evaluateIdentifier (VarASTInterpreter&, ASTExprIdentifier&);
    static std::shared_ptr<Value> evaluateListLiteral (VarASTInterpreter&, ASTExprListLiteral&);
    static std::shared_ptr<Value> evaluateSubscript (VarASTInterpreter&, ASTExprSubscript&);
    static std::shared_ptr<Value> evaluateMemberAccess (VarASTInterpreter&, ASTExprMemberAccess&);
    static std::shared_ptr<Value> evaluateFunctionCall (VarASTInterpreter&, ASTExprFunctionCall&);
    static std::shared_ptr<Value> evaluateConditional (VarASTInterpreter&, ASTExprConditional&);
    static std::shared_ptr<Value> evaluateBinary (VarASTInterpreter&, ASTExprBinary&);
    static std::shared_ptr<Value> evaluatePreUnary (VarASTInterpreter&, ASTExprPreUnary&);
    static std::shared_ptr<Value> evaluatePostUnary (VarASTInterpreter&, ASTExprPostUnary&);

    static void runExpressionStatement (VarASTInterpreter&, ASTStatementExpression&);
    static void runCompound (VarASTInterpreter&, ASTStatementCompound&);
    static void runIf (VarASTInterpreter&, ASTStatementIf&);
    static void runVarDeclaration (VarASTInterpreter&, ASTStatementVarDeclaration&);
    static void runFuncDeclaration (VarASTInterpreter&, ASTStatementFuncDeclaration&);
    static void runReturn (VarASTInterpreter&, ASTStatementReturn&);
    static void runFor (VarASTInterpreter&, ASTStatementFor&);
    static void runBreak (VarASTInterpreter&, ASTStatementBreak&);

private:
    std::shared_ptr<Value>* calleeObjectSlot = nullptr;

    Value::Function makeUserFunction (const ASTStatementFuncDeclaration& declaration);
    Value runFunction (const CodeElement& declaration, const juce::String& name, const ASTStatementList& parameters,
                       ASTStatement* body, Value* arguments, int count);

    /** Expires when the interpreter goes; user functions check it before calling back. */
    std::shared_ptr<int> lifetime = std::make_shared<int> (0);
    int callDepth = 0;

    JUCE_LEAK_DETECTOR (VarASTInterpreter)
};
} // namespace velmo::vlang
