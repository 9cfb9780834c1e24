/*
 * Implements the functions that scripts can call without defining them and registers them in an
 * environment by name. Arguments arrive as juce::var; each numeric function checks their type,
 * computes in double or in the widest kind among its arguments, and returns a juce::var. Arguments
 * of an unusable type are logged and answered with a void var, so no exception is thrown from here
 * for them. The templates and small wrappers exist to give each function a signature that can be
 * registered.
 */
#include "velmo_vlang/env/VarEnvironment.h"

#include "velmo_core/logmessage/Logger.h"

#include <cmath>
#include <limits>

namespace velmo::vlang
{
namespace
{
using velmo::logmessage::Logger;

// Booleans and strings do not count as numbers, even though juce::var could convert them.
bool isNumeric (const juce::var& value) noexcept
{
    return value.isInt() || value.isInt64() || value.isDouble();
}

// Lets a caller report and return in one statement; the script sees a void value as the result.
juce::var typeError (const char* message)
{
    VELMO_LOG_ERROR (message);
    return {};
}

// The level is a template argument, so each level becomes a separate function taking one value,
// which can be registered without a wrapper.
template <int level>
juce::var logAtLevel (const juce::var& message)
{
    VELMO_LOG (level, "[VLANG]: " << message.toString());
    return {};
}

juce::var ignoreArgument (const juce::var&) { return {}; }

// Keeps the kind of its argument: an int gives an int, an int64 an int64 and a double a double.
juce::var absolute (const juce::var& x)
{
    if (x.isDouble())
        return std::fabs (static_cast<double> (x));

    if (x.isInt64())
    {
        // Negation is done in unsigned arithmetic because negating the lowest signed value would
        // overflow, which is undefined. For -5 the cast gives 2^64 - 5, and 0 minus that wraps to
        // 5.
        const auto v = static_cast<juce::int64> (x);
        // The most negative value has no positive counterpart; it wraps onto itself.
        return static_cast<juce::int64> (v < 0 ? 0ull - static_cast<juce::uint64> (v) : static_cast<juce::uint64> (v));
    }

    if (x.isInt())
    {
        const auto v = static_cast<int> (x);
        // Same method in 32 bits: -2147483648 becomes 2147483648 unsigned and turns back into
        // -2147483648.
        return static_cast<int> (v < 0 ? 0u - static_cast<unsigned int> (v) : static_cast<unsigned int> (v));
    }

    return typeError ("Cannot compute absolute value of the given type!");
}

// Adapts a double function to juce::var. The result is a double even for integer input, so floor
// of 3 gives 3.0, and int64 values beyond 2^53 may lose precision. Domain errors are not reported:
// sqrt of -1 returns NaN and log of 0 returns negative infinity.
template <double (*function) (double)>
struct DoubleFunction
{
    static juce::var apply (const juce::var& x, const char* message)
    {
        if (! isNumeric (x))
            return typeError (message);

        return function (static_cast<double> (x));
    }
};

// The std functions are overloaded, so these wrappers provide a single double signature for use as
// template arguments. Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
double roundHalfAway (double x) { return std::round (x); }
double naturalExp (double x) { return std::exp (x); }
double binaryExp (double x) { return std::exp2 (x); }
double naturalLog (double x) { return std::log (x); }
double binaryLog (double x) { return std::log2 (x); }
double decimalLog (double x) { return std::log10 (x); }
double squareRoot (double x) { return std::sqrt (x); }
double sine (double x) { return std::sin (x); }
double cosine (double x) { return std::cos (x); }
double tangent (double x) { return std::tan (x); }
double arcSine (double x) { return std::asin (x); }
double arcCosine (double x) { return std::acos (x); }
double arcTangent (double x) { return std::atan (x); }
double ceiling (double x) { return std::ceil (x); }
double flooring (double x) { return std::floor (x); }

// Expands to a lambda without captures that takes one argument and has the message built in.
#define VELMO_VLANG_DOUBLE_BUILTIN(function, message) \
    [] (const juce::var& x) { return DoubleFunction<function>::apply (x, message); }

// Returns a boolean var for numbers. Integers are converted first, so they always test as finite.
template <bool (*test) (double)>
juce::var classify (const juce::var& x, const char* message)
{
    if (! isNumeric (x))
        return typeError (message);

    return test (static_cast<double> (x));
}

bool finiteTest (double x) { return std::isfinite (x); }
bool infiniteTest (double x) { return std::isinf (x); }
bool nanTest (double x) { return std::isnan (x); }

// The kind in which a group of arguments is compared; none means that no argument is a number.
enum class NumberKind { none, int32, int64, decimal };

// One double decides for decimal at once; otherwise int64 wins over int32. Non-numeric arguments
// are passed over, so a string next to an int still gives int32 and is later converted by
// juce::var.
NumberKind widestKind (std::initializer_list<const juce::var*> values)
{
    bool any64 = false, any32 = false;

    for (auto* value : values)
    {
        if (value->isDouble())
            return NumberKind::decimal;

        any64 = any64 || value->isInt64();
        any32 = any32 || value->isInt();
    }

    return any64 ? NumberKind::int64 : (any32 ? NumberKind::int32 : NumberKind::none);
}

// Returns a on a tie or when the comparison is unordered, so with NaN the order matters: (NaN, 1)
// gives NaN, but (1, NaN) gives 1.
template <typename Number>
Number larger (Number a, Number b) { return b > a ? b : a; }

template <typename Number>
Number smaller (Number a, Number b) { return b < a ? b : a; }

// The lower bound is tested first, which decides the result when the bounds are swapped: value 5
// with low 10 and high 0 gives 10, while value 20 gives 0. A NaN value passes through unchanged.
template <typename Number>
Number clampNumber (Number value, Number low, Number high)
{
    if (value < low)
        return low;
    if (high < value)
        return high;
    return value;
}

// Both arguments are converted to the common kind before comparing, and the result has that kind:
// max of 3 and 2.5 is 3.0. Pure integer input never goes through double, so large int64 values
// stay exact.
template <template <typename> class Pick>
juce::var pickOfTwo (const juce::var& a, const juce::var& b, const char* message)
{
    switch (widestKind ({ &a, &b }))
    {
        case NumberKind::decimal: return Pick<double>::apply (static_cast<double> (a), static_cast<double> (b));
        case NumberKind::int64: return Pick<juce::int64>::apply (static_cast<juce::int64> (a), static_cast<juce::int64> (b));
        case NumberKind::int32: return Pick<int>::apply (static_cast<int> (a), static_cast<int> (b));
        case NumberKind::none: break;
    }

    return typeError (message);
}

// A function template cannot be passed as a template template argument, so these structs carry the
// two choices into pickOfTwo.
template <typename Number> struct PickLarger { static juce::var apply (Number a, Number b) { return larger (a, b); } };
template <typename Number> struct PickSmaller { static juce::var apply (Number a, Number b) { return smaller (a, b); } };

// The bounds influence the result's kind as well: clamping 1 between 0 and 2.5 returns the double
// 1.0.
juce::var clampValue (const juce::var& value, const juce::var& low, const juce::var& high)
{
    switch (widestKind ({ &value, &low, &high }))
    {
        case NumberKind::decimal: return clampNumber (static_cast<double> (value), static_cast<double> (low), static_cast<double> (high));
        case NumberKind::int64: return clampNumber (static_cast<juce::int64> (value), static_cast<juce::int64> (low), static_cast<juce::int64> (high));
        case NumberKind::int32: return clampNumber (static_cast<int> (value), static_cast<int> (low), static_cast<int> (high));
        case NumberKind::none: break;
    }

    return typeError ("Cannot clamp the given types!");
}
} // namespace

// Each call creates its own testObj and registers into the given environment only.
void VarEnvironment::defineBuiltins (VarEnvironment& environment)
{
    using namespace velmo::logmessage;

    environment.defineFunction ("print", ignoreArgument);
    environment.defineFunction ("assert", ignoreArgument);

    // A fixed object for trying out variables, members and member calls. Its members are
    // read-only: they are shared by every environment through the built-in scope.
    auto testObject = std::make_shared<Value> (juce::var ("testObjValue"), false);
    environment.defineValue ("testObj", testObject);
    testObject->setMember ("memberVar", juce::var (0), true);
    testObject->setMemberFunction ("memberFunc", [] { return juce::var ("Hello from memberFunc!"); });
    // The result of getMember is dereferenced directly, so the member has to be set before this
    // line.
    testObject->getMember ("memberFunc")->isConst = true;

    environment.defineFunction ("logTrace", logAtLevel<TRACE>);
    environment.defineFunction ("logDebug", logAtLevel<DEBUG>);
    environment.defineFunction ("logInfo", logAtLevel<INFO>);
    environment.defineFunction ("logWarn", logAtLevel<WARN>);
    environment.defineFunction ("logError", logAtLevel<ERROR>);
    environment.defineFunction ("logFatal", logAtLevel<FATAL>);

    // Registered directly because it keeps the integer kinds; the functions from exp to round go
    // through double.
    environment.defineFunction ("abs", absolute);
    environment.defineFunction ("exp", VELMO_VLANG_DOUBLE_BUILTIN (naturalExp, "Cannot compute exp of the given type!"));
    environment.defineFunction ("exp2", VELMO_VLANG_DOUBLE_BUILTIN (binaryExp, "Cannot compute exp2 of the given type!"));
    environment.defineFunction ("log", VELMO_VLANG_DOUBLE_BUILTIN (naturalLog, "Cannot compute log of the given type!"));
    environment.defineFunction ("log2", VELMO_VLANG_DOUBLE_BUILTIN (binaryLog, "Cannot compute log2 of the given type!"));
    environment.defineFunction ("log10", VELMO_VLANG_DOUBLE_BUILTIN (decimalLog, "Cannot compute log10 of the given type!"));
    environment.defineFunction ("sqrt", VELMO_VLANG_DOUBLE_BUILTIN (squareRoot, "Cannot compute sqrt of the given type!"));
    environment.defineFunction ("sin", VELMO_VLANG_DOUBLE_BUILTIN (sine, "Cannot compute sin of the given type!"));
    environment.defineFunction ("cos", VELMO_VLANG_DOUBLE_BUILTIN (cosine, "Cannot compute cos of the given type!"));
    environment.defineFunction ("tan", VELMO_VLANG_DOUBLE_BUILTIN (tangent, "Cannot compute tan of the given type!"));
    environment.defineFunction ("asin", VELMO_VLANG_DOUBLE_BUILTIN (arcSine, "Cannot compute asin of the given type!"));
    environment.defineFunction ("acos", VELMO_VLANG_DOUBLE_BUILTIN (arcCosine, "Cannot compute acos of the given type!"));
    environment.defineFunction ("atan", VELMO_VLANG_DOUBLE_BUILTIN (arcTangent, "Cannot compute atan of the given type!"));
    environment.defineFunction ("ceil", VELMO_VLANG_DOUBLE_BUILTIN (ceiling, "Cannot compute ceil of the given type!"));
    environment.defineFunction ("floor", VELMO_VLANG_DOUBLE_BUILTIN (flooring, "Cannot compute floor of the given type!"));
    environment.defineFunction ("round", VELMO_VLANG_DOUBLE_BUILTIN (roundHalfAway, "Cannot round the given type!"));
    // The lambdas supply the message, so the registered function takes only the script's own
    // arguments.
    environment.defineFunction ("isfinite", [] (const juce::var& x) { return classify<finiteTest> (x, "Cannot compute isfinite of the given type!"); });
    environment.defineFunction ("isinf", [] (const juce::var& x) { return classify<infiniteTest> (x, "Cannot compute isinf of the given type!"); });
    environment.defineFunction ("isnan", [] (const juce::var& x) { return classify<nanTest> (x, "Cannot compute isnan of the given type!"); });
    environment.defineFunction ("max", [] (const juce::var& a, const juce::var& b) { return pickOfTwo<PickLarger> (a, b, "Cannot compute max of the given types!"); });
    environment.defineFunction ("min", [] (const juce::var& a, const juce::var& b) { return pickOfTwo<PickSmaller> (a, b, "Cannot compute min of the given types!"); });
    environment.defineFunction ("clamp", clampValue);
}
} // namespace velmo::vlang
