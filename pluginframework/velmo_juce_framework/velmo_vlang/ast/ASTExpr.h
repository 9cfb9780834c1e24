#pragma once

#include "velmo_vlang/core/CodePosition.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>
#include <vector>

namespace velmo::vlang
{
class Value;

/** Base of every VLang expression node. Visitors dispatch on typeId, a small number
    given once to each concrete class (see ASTExprImpl); no run-time type information is used. */
class ASTExpr : public CodeElement
{
public:
    explicit ASTExpr (int kind) : typeId (kind) {}
    virtual ~ASTExpr() = default;

    /** True unless the expression names a place that can be assigned to. */
    virtual bool isRValue() const { return true; }
    bool isLValue() const { return ! isRValue(); }

    /** Direct sub-expressions in source order; borrowed pointers. */
    virtual std::vector<ASTExpr*> getChildExpressions() const { return {}; }

    const int typeId;

    /** The Value this node gave as its last result, which an evaluator may fill again once
        nothing but the node holds it (see reuseResult), instead of making a new one. */
    mutable std::shared_ptr<Value> spareResult;

    /** Number of expression classes numbered so far; tables indexed by typeId have this size. */
    static inline std::atomic<int> typeCount { 0 };

    /** Numbers every expression class of this library (idempotent) and returns typeCount.
        Table builders call this, so a table always covers every class, whatever order the
        static initialisers of different files run in. */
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
    JUCE_LEAK_DETECTOR (ASTExpr)
};

/** Gives the concrete expression class T its kind number, taken once from ASTExpr::typeCount. */
template <typename T>
class ASTExprImpl : public ASTExpr
{
public:
    ASTExprImpl() : ASTExpr (getClassTypeId()) { (void) &classTypeId; }

    /** Safe at any time, also during static initialisation of other files. */
    static int getClassTypeId()
    {
        static const int id = ASTExpr::takeNextTypeId();
        return id;
    }

    /** Numbered during static initialisation, so classes are counted before the first table
        is built on first use; readers should prefer getClassTypeId(). */
    static inline const int classTypeId = getClassTypeId();
};

using ASTExprPtr = std::unique_ptr<ASTExpr>;
using ASTExprList = std::vector<ASTExprPtr>;
} // namespace velmo::vlang
