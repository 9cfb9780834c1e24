#pragma once

#include "velmo_vlang/ast/ASTExpr.h"

#include <functional>
#include <type_traits>

namespace velmo::vlang
{
/** Dispatches expression nodes by kind number through a table of handlers owned (as static data)
    by the concrete visitor class Derived. A node whose entry is empty, or whose kind number lies
    beyond the table, reaches visitDefault. */
template <typename R, typename Derived>
class ASTExprVisitorBase
{
public:
    using ExprHandler = std::function<R (Derived&, ASTExpr&)>;
    using ExprLookupTable = std::vector<ExprHandler>;

    explicit ASTExprVisitorBase (const ExprLookupTable* table) : exprLookupTable (table) {}
    virtual ~ASTExprVisitorBase() = default;

    /** Called for nodes without a handler: returns a default R and does nothing else. */
    virtual R visitDefault (ASTExpr&)
    {
        if constexpr (! std::is_void_v<R>)
            return R {};
    }

    R visitExpression (ASTExpr& node)
    {
        const auto kind = node.typeId;

        if (exprLookupTable != nullptr && kind >= 0 && static_cast<size_t> (kind) < exprLookupTable->size())
            if (auto& handler = (*exprLookupTable)[static_cast<size_t> (kind)])
                return handler (static_cast<Derived&> (*this), node);

        return visitDefault (node);
    }

    /** A table with one empty entry per expression class numbered so far. */
    static ExprLookupTable createEmptyExprLookupTable()
    {
        return ExprLookupTable (static_cast<size_t> (ASTExpr::getTypeCount()));
    }

    /** The one way to fill a table: stores (replacing) the handler for the node class T. Handlers
        are plain functions (or lambdas without captures), so the stored entry is a single call
        away from them. */
    template <typename T>
    static void addExpressionHandler (ExprLookupTable& table, R (*handler) (Derived&, T&))
    {
        const auto kind = static_cast<size_t> (T::getClassTypeId());

        if (kind >= table.size())
            table.resize (kind + 1);

        if (handler == nullptr)
        {
            table[kind] = nullptr;
            return;
        }

        table[kind] = [handler] (Derived& visitor, ASTExpr& node) -> R
        {
            return handler (visitor, static_cast<T&> (node));
        };
    }

protected:
    const ExprLookupTable* exprLookupTable;
};
} // namespace velmo::vlang
