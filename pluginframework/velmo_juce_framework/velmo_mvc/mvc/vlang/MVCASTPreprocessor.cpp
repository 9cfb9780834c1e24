/*
 * Visits a tree of expressions and statements and gathers pointers to the nodes of interest. walk
 * dispatches through two static tables, whose handlers walk the children in turn; node types
 * without a handler go to visitDefault. Results build up in the public sets over successive walks,
 * and the two collect flags must be set before walking to have an effect.
 */
#include "velmo_mvc/mvc/vlang/MVCASTPreprocessor.h"

namespace velmo::mvc::vlang
{
namespace vl = velmo::vlang;
using Self = MVCASTPreprocessor;

MVCASTPreprocessor::MVCASTPreprocessor()
    : ExprBase (&getExpressionLookupTable()), StatementBase (&getStatementLookupTable())
{
}

void MVCASTPreprocessor::walk (vl::ASTExpr* node)
{
    if (node != nullptr)
        visitExpression (*node);
}

void MVCASTPreprocessor::walk (vl::ASTStatement* node)
{
    if (node != nullptr)
        visitStatement (*node);
}

// Entries may be null, since each goes through the null-tolerant overload.
void MVCASTPreprocessor::walk (const vl::ASTStatementList& statements)
{
    for (auto& statement : statements)
        walk (statement.get());
}

// The fallback for expressions without a handler: it walks every child the node reports, so
// property references nested in them are still found.
void MVCASTPreprocessor::visitDefault (vl::ASTExpr& node)
{
    for (auto* child : node.getChildExpressions())
        walk (child);
}

void MVCASTPreprocessor::visitDefault (vl::ASTStatement& node)
{
    for (auto* child : node.getChildExpressions())
        walk (child);

    for (auto* child : node.getChildStatements())
        walk (child);
}

// The table is built once and shared by all instances. That works because the handlers capture
// nothing and receive the walking instance as an argument.
const MVCASTPreprocessor::ExprLookupTable& MVCASTPreprocessor::getExpressionLookupTable()
{
    static const ExprLookupTable table = []
    {
        auto built = ExprBase::createEmptyExprLookupTable();

        ExprBase::addExpressionHandler<ASTExprProperty> (built, [] (Self& p, ASTExprProperty& node)
        {
            // Stored by node address, so a property written twice in the code gives two entries.
            p.referencedProperties.insert (&node);
        });

        ExprBase::addExpressionHandler<vl::ASTExprIdentifier> (built, [] (Self& p, vl::ASTExprIdentifier& node)
        {
            if (p.collectIdentifiers)
                p.identifiers.insert (&node);
        });

        ExprBase::addExpressionHandler<vl::ASTExprFunctionCall> (built, [] (Self& p, vl::ASTExprFunctionCall& node)
        {
            // The callee is walked as well as the arguments, so a property used to reach the
            // function counts as read.
            p.walk (node.callee.get());
            for (auto& argument : node.arguments)
                p.walk (argument.get());
        });

        // The target of a plain assignment is written, not read, so it is not walked at all.
        ExprBase::addExpressionHandler<vl::ASTExprBinary> (built, [] (Self& p, vl::ASTExprBinary& node)
        {
            p.walk (node.right.get());
            // "a = b" reads only b, but "a += b" needs the old value of a, so both sides are
            // walked. The skip covers the whole left side, including an object or index inside it.
            if (node.op != "=")
                p.walk (node.left.get());
        });

        ExprBase::addExpressionHandler<vl::ASTExprPreUnary> (built, [] (Self& p, vl::ASTExprPreUnary& node)
        {
            p.walk (node.operand.get());
        });

        ExprBase::addExpressionHandler<vl::ASTExprPostUnary> (built, [] (Self& p, vl::ASTExprPostUnary& node)
        {
            p.walk (node.operand.get());
        });

        ExprBase::addExpressionHandler<vl::ASTExprMemberAccess> (built, [] (Self& p, vl::ASTExprMemberAccess& node)
        {
            // The object is walked whatever the flag says; the flag only decides whether the
            // access itself is recorded.
            p.walk (node.object.get());
            if (p.collectMemberAccesses)
                p.memberAccesses.insert (&node);
        });

        ExprBase::addExpressionHandler<vl::ASTExprListLiteral> (built, [] (Self& p, vl::ASTExprListLiteral& node)
        {
            for (auto& element : node.elements)
                p.walk (element.get());
        });

        // Both parts are read: in "a[b]" a change to either can change the value.
        ExprBase::addExpressionHandler<vl::ASTExprSubscript> (built, [] (Self& p, vl::ASTExprSubscript& node)
        {
            p.walk (node.object.get());
            p.walk (node.index.get());
        });

        return built;
    }();
    return table;
}

const MVCASTPreprocessor::StatementLookupTable& MVCASTPreprocessor::getStatementLookupTable()
{
    static const StatementLookupTable table = []
    {
        auto built = StatementBase::createEmptyStatementLookupTable();

        StatementBase::addStatementHandler<vl::ASTStatementExpression> (built, [] (Self& p, vl::ASTStatementExpression& node)
        {
            p.walk (node.expression.get());
        });

        StatementBase::addStatementHandler<vl::ASTStatementIf> (built, [] (Self& p, vl::ASTStatementIf& node)
        {
            // Both branches are walked, whichever the condition would choose, because nothing is
            // evaluated here. A missing else is null and is ignored by walk.
            p.walk (node.condition.get());
            p.walk (node.thenStatement.get());
            p.walk (node.elseStatement.get());
        });

        return built;
    }();
    return table;
}
} // namespace velmo::mvc::vlang
