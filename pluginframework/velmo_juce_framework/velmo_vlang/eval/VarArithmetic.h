#pragma once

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
inline Outcome compute (juce::juce_wchar op, const juce::var& a, const juce::var& b, bool warnDecimalZero)
{
    Outcome outcome;

    if (op == '+' && (a.isString() || b.isString()))
    {
        outcome.value = a.toString() + b.toString();
        return outcome;
    }

    if (a.isDouble() || b.isDouble())
    {
        const auto x = static_cast<double> (a), y = static_cast<double> (b);

        switch (op)
        {
            case '+': outcome.value = x + y; break;
            case '-': outcome.value = x - y; break;
            case '*': outcome.value = x * y; break;
            case '/': outcome.value = x / y; outcome.zeroDivisor = warnDecimalZero && y == 0.0; break;
            case '%': outcome.value = std::fmod (x, y); outcome.zeroDivisor = warnDecimalZero && y == 0.0; break;
            default: break;
        }

        return outcome;
    }

    if (isIntegral (a) || isIntegral (b))
    {
        const auto x = asInt64 (a), y = asInt64 (b);

        switch (op)
        {
            case '+': outcome.value = wrappingAdd (x, y); break;
            case '-': outcome.value = wrappingSubtract (x, y); break;
            case '*': outcome.value = wrappingMultiply (x, y); break;
            case '/':
            case '%':
                if (y == 0)
                {
                    outcome.zeroDivisor = true;
                    outcome.value = static_cast<juce::int64> (0);
                }
                else
                {
                    outcome.value = op == '/' ? quotient (x, y) : remainder (x, y);
                }
                break;
            default: break;
        }
    }

    return outcome;
}

inline const char* typeErrorFor (juce::juce_wchar op)
{
    switch (op)
    {
        case '+': return "Cannot add given types!";
        case '-': return "Cannot subtract given types!";
        case '*': return "Cannot multiply given types!";
        case '/': return "Cannot divide given types!";
        default: return "Cannot compute remainder of given types!";
    }
}

/** Binary and assignment operator texts, told apart by their characters rather than by a
    chain of string comparisons (evaluation asks for every binary node). */
enum class BinaryKind { unknown, arithmetic, equal, notEqual, greater, greaterOrEqual, less, lessOrEqual, logicalAnd, logicalOr,
                        assign, compoundAssign };

struct BinaryOperator
{
    BinaryKind kind = BinaryKind::unknown;
    /** '+', '-', '*', '/' or '%' for arithmetic and compound assignments. */
    juce::juce_wchar arithmetic = 0;
};

inline bool isArithmeticChar (juce::juce_wchar c) noexcept { return c == '+' || c == '-' || c == '*' || c == '/' || c == '%'; }

inline BinaryOperator classify (const juce::String& op) noexcept
{
    auto text = op.getCharPointer();
    const auto first = text.getAndAdvance();
    const auto second = first != 0 ? text.getAndAdvance() : 0;
    const auto third = second != 0 ? *text : 0;

    if (first == 0 || third != 0)
        return {};

    if (second == 0)
    {
        if (isArithmeticChar (first)) return { BinaryKind::arithmetic, first };
        if (first == '=') return { BinaryKind::assign };
        if (first == '>') return { BinaryKind::greater };
        if (first == '<') return { BinaryKind::less };
        return {};
    }

    if (second == '=')
    {
        if (isArithmeticChar (first)) return { BinaryKind::compoundAssign, first };
        if (first == '=') return { BinaryKind::equal };
        if (first == '!') return { BinaryKind::notEqual };
        if (first == '>') return { BinaryKind::greaterOrEqual };
        if (first == '<') return { BinaryKind::lessOrEqual };
        return {};
    }

    if (first == '&' && second == '&') return { BinaryKind::logicalAnd };
    if (first == '|' && second == '|') return { BinaryKind::logicalOr };
    return {};
}

inline bool isAssignment (BinaryKind kind) noexcept { return kind == BinaryKind::assign || kind == BinaryKind::compoundAssign; }

/** Comparison and logical operators, which apply to any two vars; empty for other kinds. */
inline std::optional<juce::var> compareOrCombine (BinaryKind kind, const juce::var& a, const juce::var& b)
{
    switch (kind)
    {
        case BinaryKind::equal: return juce::var (a == b);
        case BinaryKind::notEqual: return juce::var (a != b);
        case BinaryKind::greater: return juce::var (a > b);
        case BinaryKind::greaterOrEqual: return juce::var (a >= b);
        case BinaryKind::less: return juce::var (a < b);
        case BinaryKind::lessOrEqual: return juce::var (a <= b);
        case BinaryKind::logicalAnd: return juce::var (static_cast<bool> (a) && static_cast<bool> (b));
        case BinaryKind::logicalOr: return juce::var (static_cast<bool> (a) || static_cast<bool> (b));
        default: return std::nullopt;
    }
}

/** The one-character text of an arithmetic operator, made once. */
inline const juce::String& arithmeticText (juce::juce_wchar op)
{
    static const juce::String texts[] = { "+", "-", "*", "/", "%" };
    switch (op)
    {
        case '+': return texts[0];
        case '-': return texts[1];
        case '*': return texts[2];
        case '/': return texts[3];
        default: return texts[4];
    }
}
} // namespace velmo::vlang::arithmetic
