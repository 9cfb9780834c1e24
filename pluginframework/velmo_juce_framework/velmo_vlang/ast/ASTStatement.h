#pragma once

#include "velmo_vlang/ast/ASTExpr.h"

namespace velmo::vlang
{
/** Base of every VLang statement node; kind numbers work as for ASTExpr, with a counter of their own. */
class ASTStatement : public CodeElement
{
public:
    explicit ASTStatement (int kind) : typeId (kind) {}
    virtual ~ASTStatement() = default;

    /** Nested statements; borrowed pointers. */
    virtual std::vector<ASTStatement*> getChildStatements() const { return {}; }
    /** The statement's own expressions; borrowed pointers. */
    virtual std::vector<ASTExpr*> getChildExpressions() const { return {}; }

    const int typeId;

    static inline std::atomic<int> typeCount { 0 };

    /** Numbers every statement class of this library (idempotent) and returns typeCount. */
    static int getTypeCount();

    static int takeNextTypeId() noexcept { return typeCount.fetch_add (1); }

    /** True when this node is of the concrete class T. */
    template <typename T>
    bool is() const noexcept { return typeId == T::getClassTypeId(); }

    /** This node as the concrete class T, or null when it is of another class. */
    template <typename T>
    T* as() noexcept { return is<T>() ? static_cast<T*> (this) : nullptr; }

    template <typename T>
    const T* as() const noexcept { return is<T>() ? static_cast<const T*> (this) : nullptr; }

private:
    JUCE_LEAK_DETECTOR (ASTStatement)
};

template <typename T>
class ASTStatementImpl : public ASTStatement
{
public:
    ASTStatementImpl() : ASTStatement (getClassTypeId()) { (void) &classTypeId; }

    static int getClassTypeId()
    {
        static const int id = ASTStatement::takeNextTypeId();
        return id;
    }

    static inline const int classTypeId = getClassTypeId();
};

using ASTStatementPtr = std::unique_ptr<ASTStatement>;
using ASTStatementList = std::vector<ASTStatementPtr>;
} // namespace velmo::vlang
