/*
 * Unwraps two Values to vars and sends the operator to compute when it is arithmetic, otherwise to
 * compareOrCombine, setting result only on success.
 */
#include "velmo_vlang/eval/BinaryOperation.h"

#include "velmo_vlang/eval/VarArithmetic.h"

namespace velmo::vlang::arithmetic
{
bool performBinaryOperation (DiagnosticSource& diagnostics, ASTExprBinary& node, const Value& left, BinaryOperator op,
                             const Value& right, Value& result, const char* nonVarError, bool warnDecimalZero)
{
    const auto* a = left.getVar();
    const auto* b = right.getVar();

    if (a == nullptr || b == nullptr)
    {
        diagnostics.addError (node, nonVarError);
        return false;
    }

    if (isArithmetic (op))
    {
        auto outcome = compute (op, *a, *b, warnDecimalZero);

        if (! outcome.value.has_value())
        {
            diagnostics.addError (node, typeErrorFor (op));
            return false;
        }

        // A zero divisor only warns: compute still gave a value, so result is set and true is
        // returned.
        if (outcome.zeroDivisor)
            diagnostics.addWarning (node, op == BinaryOperator::divide ? "Division by zero!" : "Modulo by zero!");

        result.setVar (*outcome.value);
        return true;
    }

    if (auto combined = compareOrCombine (op, *a, *b))
    {
        result.setVar (*combined);
        return true;
    }

    // Nothing is reported on this path, so the caller learns of it from the return value alone.
    return false;
}
} // namespace velmo::vlang::arithmetic
