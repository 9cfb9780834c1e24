#pragma once

#include "velmo_vlang/ast/ASTExpressions.h"

#include <juce_core/juce_core.h>

#include <cmath>
#include <optional>

namespace velmo::vlang::arithmetic
{
/** 32-bit, 64-bit and bool vars take part in integral arithmetic. */
inline bool isIntegral (const juce::var& v) noexcept { return v.isInt() || v.isInt64() || v.isBool(); }

inline juce::int64 asInt64 (const juce::var& v) { return static_cast<juce::int64> (v); }

// Signed overflow wraps instead of being undefined.
inline juce::int64 wrappingAdd (juce::int64 a, juce::int64 b) noexcept { return static_cast<juce::int64> (static_cast<juce::uint64> (a) + static_cast<juce::uint64> (b)); }
inline juce::int64 wrappingSubtract (juce::int64 a, juce::int64 b) noexcept { return static_cast<juce::int64> (static_cast<juce::uint64> (a) - static_cast<juce::uint64> (b)); }
inline juce::int64 wrappingMultiply (juce::int64 a, juce::int64 b) noexcept { return static_cast<juce::int64> (static_cast<juce::uint64> (a) * static_cast<juce::uint64> (b)); }
inline juce::int64 wrappingNegate (juce::int64 a) noexcept { return static_cast<juce::int64> (0ull - static_cast<juce::uint64> (a)); }

inline bool isNumeric (const juce::var& v) noexcept { return isIntegral (v) || v.isDouble(); }

/** v moved by delta (the step of "++" and "--"): integral kinds become 64-bit and wrap,
    doubles stay double. Empty for any other kind. */
inline std::optional<juce::var> stepped (const juce::var& v, int delta)
{
    if (isIntegral (v))
        return juce::var (wrappingAdd (asInt64 (v), delta));
    if (v.isDouble())
        return juce::var (static_cast<double> (v) + delta);
    return std::nullopt;
}

/** Unary minus: integral kinds become 64-bit and wrap, doubles stay double. Empty for any other kind. */
inline std::optional<juce::var> negated (const juce::var& v)
{
    if (isIntegral (v))
        return juce::var (wrappingNegate (asInt64 (v)));
    if (v.isDouble())
        return juce::var (-static_cast<double> (v));
    return std::nullopt;
}

/** Truncating quotient for a non-zero divisor; the smallest value divided by -1 wraps onto itself. */
inline juce::int64 quotient (juce::int64 a, juce::int64 b) noexcept { return b == -1 ? wrappingNegate (a) : a / b; }
/** Remainder with the sign of a, for a non-zero divisor. */
inline juce::int64 remainder (juce::int64 a, juce::int64 b) noexcept { return b == -1 ? 0 : a % b; }

/** What an arithmetic operator computed, and whether its divisor was zero. */
struct Outcome
{
    std::optional<juce::var> value;
    bool zeroDivisor = false;
};

/** The shared rules of "+", "-", "*", "/" and "%": a string makes "+" join texts, a double makes
    the operation decimal, an integral operand makes it 64-bit. Empty value: the types do not suit.
    warnDecimalZero also flags a zero divisor of a decimal division or remainder. */
inline Outcome compute (BinaryOperator op, const juce::var& a, const juce::var& b, bool warnDecimalZero)
{
    Outcome outcome;

    if (op == BinaryOperator::add && (a.isString() || b.isString()))
    {
        outcome.value = a.toString() + b.toString();
        return outcome;
    }

    if (a.isDouble() || b.isDouble())
    {
        const auto x = static_cast<double> (a), y = static_cast<double> (b);

        switch (op)
        {
            case BinaryOperator::add: outcome.value = x + y; break;
            case BinaryOperator::subtract: outcome.value = x - y; break;
            case BinaryOperator::multiply: outcome.value = x * y; break;
            case BinaryOperator::divide: outcome.value = x / y; outcome.zeroDivisor = warnDecimalZero && y == 0.0; break;
            case BinaryOperator::remainder: outcome.value = std::fmod (x, y); outcome.zeroDivisor = warnDecimalZero && y == 0.0; break;
            default: break;
        }

        return outcome;
    }

    if (isIntegral (a) || isIntegral (b))
    {
        const auto x = asInt64 (a), y = asInt64 (b);

        switch (op)
        {
            case BinaryOperator::add: outcome.value = wrappingAdd (x, y); break;
            case BinaryOperator::subtract: outcome.value = wrappingSubtract (x, y); break;
            case BinaryOperator::multiply: outcome.value = wrappingMultiply (x, y); break;
            case BinaryOperator::divide:
            case BinaryOperator::remainder:
                if (y == 0)
                {
                    outcome.zeroDivisor = true;
                    outcome.value = static_cast<juce::int64> (0);
                }
                else
                {
                    outcome.value = op == BinaryOperator::divide ? quotient (x, y) : remainder (x, y);
                }
                break;
            default: break;
        }
    }

    return outcome;
}

inline const char* typeErrorFor (BinaryOperator op)
{
    switch (op)
    {
        case BinaryOperator::add: return "Cannot add given types!";
        case BinaryOperator::subtract: return "Cannot subtract given types!";
        case BinaryOperator::multiply: return "Cannot multiply given types!";
        case BinaryOperator::divide: return "Cannot divide given types!";
        default: return "Cannot compute remainder of given types!";
    }
}

/** Comparison and logical operators, which apply to any two vars; empty for other kinds. */
inline std::optional<juce::var> compareOrCombine (BinaryOperator kind, const juce::var& a, const juce::var& b)
{
    switch (kind)
    {
        case BinaryOperator::equal: return juce::var (a == b);
        case BinaryOperator::notEqual: return juce::var (a != b);
        case BinaryOperator::greater: return juce::var (a > b);
        case BinaryOperator::greaterOrEqual: return juce::var (a >= b);
        case BinaryOperator::less: return juce::var (a < b);
        case BinaryOperator::lessOrEqual: return juce::var (a <= b);
        case BinaryOperator::logicalAnd: return juce::var (static_cast<bool> (a) && static_cast<bool> (b));
        case BinaryOperator::logicalOr: return juce::var (static_cast<bool> (a) || static_cast<bool> (b));
        default: return std::nullopt;
    }
}
} // namespace velmo::vlang::arithmetic
