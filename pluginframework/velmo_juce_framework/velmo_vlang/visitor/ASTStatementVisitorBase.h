/*
 * Routes a statement node to the handler stored under its kind number, or to visitDefault when
 * there is none. A concrete visitor fills a table through addStatementHandler and passes its
 * address to the constructor, which keeps only the pointer, so the table must outlive the visitor.
 * Handlers receive the visitor as Derived and call visitStatement again for child statements, so
 * they decide how the walk goes on.
 */
#pragma once

#include "velmo_vlang/ast/ASTStatement.h"

#include <functional>
#include <type_traits>

namespace velmo::vlang
{
/** The statement counterpart of ASTExprVisitorBase. */
template <typename R, typename Derived>
class ASTStatementVisitorBase
{
public:
    using StatementHandler = std::function<R (Derived&, ASTStatement&)>;
    using StatementLookupTable = std::vector<StatementHandler>;

    explicit ASTStatementVisitorBase (const StatementLookupTable* table) : statementLookupTable (table) {}
    virtual ~ASTStatementVisitorBase() = default;

    /** Called for statements without a handler: the statement is skipped. */
    virtual R visitDefault (ASTStatement&)
    {
        if constexpr (! std::is_void_v<R>)
            return R {};
    }

    R visitStatement (ASTStatement& node)
    {
        const auto kind = node.typeId;

        if (statementLookupTable != nullptr && kind >= 0 && static_cast<size_t> (kind) < statementLookupTable->size())
            if (auto& handler = (*statementLookupTable)[static_cast<size_t> (kind)])
                return handler (static_cast<Derived&> (*this), node);

        return visitDefault (node);
    }

    static StatementLookupTable createEmptyStatementLookupTable()
    {
        return StatementLookupTable (static_cast<size_t> (ASTStatement::getTypeCount()));
    }

    /** The statement counterpart of addExpressionHandler. */
    template <typename T>
    static void addStatementHandler (StatementLookupTable& table, R (*handler) (Derived&, T&))
    {
        const auto kind = static_cast<size_t> (T::getClassTypeId());

        // With 9 entries, kind 11 grows the table to 12 and leaves entries 9 and 10 empty.
        if (kind >= table.size())
            table.resize (kind + 1);

        // Wrapping a null pointer would give a non-empty entry that visitStatement then calls, so
        // the entry is emptied instead.
        if (handler == nullptr)
        {
            table[kind] = nullptr;
            return;
        }

        table[kind] = [handler] (Derived& visitor, ASTStatement& node) -> R
        {
            // The downcast relies on typeId: a node reaches this entry only when it carries T's
            // number.
            return handler (visitor, static_cast<T&> (node));
        };
    }

protected:
    const StatementLookupTable* statementLookupTable;
};
} // namespace velmo::vlang
