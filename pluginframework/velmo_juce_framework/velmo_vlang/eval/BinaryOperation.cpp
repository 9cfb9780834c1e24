#include "velmo_vlang/eval/BinaryOperation.h"

#include "velmo_vlang/eval/VarArithmetic.h"

namespace velmo::vlang::arithmetic
{
bool performBinaryOperation (DiagnosticSource& diagnostics, ASTExprBinary& node, const Value& left, const juce::String& op,
                             const Value& right, Value& result, const juce::String& nonVarError, bool warnDecimalZero)
{
    const auto* a = left.getVar();
    const auto* b = right.getVar();

    if (a == nullptr || b == nullptr)
    {
        diagnostics.addError (node, nonVarError);
        return false;
    }

    const auto classified = classify (op);

    if (classified.kind == BinaryKind::arithmetic)
    {
        const auto arithmeticOp = classified.arithmetic;
        auto outcome = compute (arithmeticOp, *a, *b, warnDecimalZero);

        if (! outcome.value.has_value())
        {
            diagnostics.addError (node, typeErrorFor (arithmeticOp));
            return false;
        }

        if (outcome.zeroDivisor)
            diagnostics.addWarning (node, arithmeticOp == '/' ? "Division by zero!" : "Modulo by zero!");

        result.setVar (*outcome.value);
        return true;
    }

    if (auto combined = compareOrCombine (classified.kind, *a, *b))
    {
        result.setVar (*combined);
        return true;
    }

    return false;
}
} // namespace velmo::vlang::arithmetic
