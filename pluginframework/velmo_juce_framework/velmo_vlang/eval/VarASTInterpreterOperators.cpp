/*
 * Evaluates binary, prefix and postfix operator nodes, assignments included, against the
 * interpreter's environment. An assignment offers itself to assignSpecial, checks its target, then
 * evaluates the right side and stores; other binary operators evaluate left, then right, and hand
 * both to evaluateBinaryOperation, which compound assignments use as well. The "++" and "--"
 * operators get their operand through findTarget and change the stored Value in place. A target
 * that may not be changed gets a diagnostic on the node, and the handlers still return a Value.
 */
#include "velmo_vlang/eval/VarASTInterpreter.h"
#include "velmo_vlang/eval/BinaryOperation.h"
#include "velmo_vlang/eval/SharedEvaluation.h"
#include "velmo_vlang/eval/VarArithmetic.h"

namespace velmo::vlang
{
namespace
{
/** Steps a datum by one; a datum that is not a number is kept. */
void step (juce::var& datum, int delta)
{
    // Integral kinds come back 64-bit: an int var at 2147483647 steps up to 2147483648, and true
    // steps up to 2. A string gives an empty optional, so it keeps its content and no diagnostic
    // is added.
    if (auto next = arithmetic::stepped (datum, delta))
        datum = *next;
}
} // namespace

// Assignments go straight to evaluateAssignment, which evaluates each side once: running the
// operands here as well would repeat their side effects (x = y++, x = list.pop()).
// The result goes into the node's spare Value when nobody holds that any more (reuseResult).
std::shared_ptr<Value> VarASTInterpreter::evaluateBinary (VarASTInterpreter& self, ASTExprBinary& node)
{
    if (isAssignment (node.opKind))
    {
        auto result = resultOf (node, juce::var());

        if (self.evaluateAssignment (node, *result))
            return result;
    }
    else
    {
        // Both sides are evaluated before the operator is looked at, so the right side of "&&" or
        // "||" runs even when the left one already decides the result.
        auto left = self.evaluate (node.left.get());
        auto right = self.evaluate (node.right.get());

        // Never one of the operands: those are held by this call (and by their own nodes).
        auto result = reuseResult (node);

        if (self.evaluateBinaryOperation (node, *left, node.opKind, *right, *result))
            return result;
    }

    self.addError (node, "Unknown binary operator '" + node.op + "'!");
    return Value::makeVoid();
}

// The operator is passed apart from the node because a compound assignment hands in just its
// arithmetic part, while node.opKind is still the whole operator.
bool VarASTInterpreter::evaluateBinaryOperation (ASTExprBinary& node, const Value& left, BinaryOperator op,
                                                 const Value& right, Value& result)
{
    return arithmetic::performBinaryOperation (*this, node, left, op, right, result,
                                               "Cannot perform binary operation on non-var values!", false);
}

VarASTInterpreter::Target VarASTInterpreter::findTarget (ASTExpr& target)
{
    // A variable is found and its scope told in one search; other targets are evaluated as
    // expressions and checked for a path into the built-in scope.
    if (auto* identifier = target.as<ASTExprIdentifier>(); identifier != nullptr && environment != nullptr)
        if (const auto found = findBinding (*identifier); found.value != nullptr && *found.value != nullptr)
            return { *found.value, found.scope->sealed };

    // Unlike evaluate, visitExpression may give an empty pointer, and the callers deal with it:
    // evaluatePreUnary puts a void Value in its place, evaluatePostUnary reports it.
    return { visitExpression (target), targetsBuiltin (&target) };
}

bool VarASTInterpreter::evaluateAssignment (ASTExprBinary& node, Value& result)
{
    // True from the hook ends the assignment: none of the checks below run, and result has to be
    // filled by then.
    if (assignSpecial (node, result))
        return true;

    if (node.left == nullptr || ! node.left->isLValue())
    {
        addError (node, "Cannot assign to this expression!");
        return false;
    }

    // The built-in scope is shared by every environment; writing into it would change the
    // built-ins for all of them. The target is not evaluated then.
    std::shared_ptr<Value> target;

    if (auto* identifier = node.left->as<ASTExprIdentifier>(); identifier != nullptr && environment != nullptr)
    {
        const auto found = findBinding (*identifier);

        if (found.scope != nullptr && found.scope->sealed)
        {
            addError (node, "Cannot assign to built-in identifier!");
            return false;
        }

        // Sharing the pointer keeps the variable's Value alive even if the right side removes its
        // binding. Without a usable binding, evaluate supplies a Value, so target can be
        // dereferenced below.
        target = found.value != nullptr && *found.value != nullptr ? *found.value : evaluate (node.left.get());
    }
    else
    {
        if (targetsBuiltin (node.left.get()))
        {
            addError (node, "Cannot assign to built-in identifier!");
            return false;
        }

        target = evaluate (node.left.get());
    }

    // Tested before the right side is evaluated, so a refused assignment has none of that side's
    // effects.
    if (target->isConst)
    {
        addError (node, "Cannot assign to const identifier!");
        return false;
    }

    auto source = evaluate (node.right.get());

    // The Value behind the pointer is overwritten and the binding stays, so other holders of the
    // same Value see the new content.
    if (node.opKind == BinaryOperator::assign)
    {
        *target = *source;
        result = *source;
        return true;
    }

    const auto arithmeticOp = arithmeticOf (node.opKind);

    if (arithmeticOp == BinaryOperator::unknown)
    {
        addError (node, "Unknown operator '" + node.op + "' in assignment!");
        return false;
    }

    // With x at 5, "x += 3" arrives here as an addition of 5 and 3, and result becomes 8. The
    // target is written after success, so a failed operation leaves x at 5.
    if (! evaluateBinaryOperation (node, *target, arithmeticOp, *source, result))
        return false;

    *target = result;
    return true;
}

std::shared_ptr<Value> VarASTInterpreter::evaluatePreUnary (VarASTInterpreter& self, ASTExprPreUnary& node)
{
    // Of the prefix operators, these two write to the operand, so they need to know whether it
    // lies in the built-in scope.
    const bool steps = node.opKind == UnaryOperator::increment || node.opKind == UnaryOperator::decrement;
    auto [value, builtin] = steps && node.operand != nullptr ? self.findTarget (*node.operand)
                                                             : Target { self.evaluate (node.operand.get()), false };
    if (value == nullptr)
        value = Value::makeVoid();

    auto* datum = value->getVar();

    if (datum == nullptr)
    {
        self.addError (node, "Cannot perform pre unary op '" + node.op + "' on non-variable expression!");
        return Value::makeVoid();
    }

    // Plus, minus and "!" return new Values and leave the operand alone. "++x" returns the Value
    // of x itself, so x at 5 yields that same Value holding 6. A break leads to the type error
    // after the switch: minus on a string ends there, while minus on true gives -1.
    switch (node.opKind)
    {
        case UnaryOperator::plus:
            if (arithmetic::isNumeric (*datum))
                return std::make_shared<Value> (*datum, false);
            break;

        case UnaryOperator::minus:
            if (auto negative = arithmetic::negated (*datum))
                return std::make_shared<Value> (*negative, false);
            break;

        case UnaryOperator::logicalNot:
            return std::make_shared<Value> (juce::var (! static_cast<bool> (*datum)), false);

        case UnaryOperator::increment:
        case UnaryOperator::decrement:
        {
            const bool increment = node.opKind == UnaryOperator::increment;

            if (node.operand == nullptr || ! node.operand->isLValue())
            {
                self.addError (node, increment ? "Cannot increment non-assignable value!" : "Cannot decrement non-assignable value!");
                return value;
            }

            if (builtin)
            {
                self.addError (node, "Cannot modify built-in identifier!");
                return value;
            }

            if (value->isConst)
            {
                self.addError (node, increment ? "Cannot increment const value!" : "Cannot decrement const value!");
                return value;
            }

            step (*datum, increment ? 1 : -1);
            return value;
        }

        case UnaryOperator::unknown:
        case UnaryOperator::named:
            break;
    }

    self.addError (node, "Cannot perform given pre unary operator on those types!");
    return Value::makeVoid();
}

std::shared_ptr<Value> VarASTInterpreter::evaluatePostUnary (VarASTInterpreter& self, ASTExprPostUnary& node)
{
    auto [value, builtin] = node.operand != nullptr ? self.findTarget (*node.operand) : Target {};

    if (value == nullptr)
    {
        self.addError (node, "Cannot find identifier!");
        return Value::makeVoid();
    }

    // Registered operators come first, so an entry for "++" replaces the stepping. They also
    // precede the const check, since they receive a Value made from the operand and not the
    // variable's own.
    if (self.environment != nullptr && ! self.environment->postfixOperators.empty())
    {
        if (auto found = self.environment->postfixOperators.find (node.op); found != self.environment->postfixOperators.end())
        {
            if (! found->second.callable)
                return Value::makeVoid();

            Value argument (*value);
            // Copied so that the callable outlives a change to postfixOperators made during its
            // own call.
            auto callable = found->second.callable;
            return std::make_shared<Value> (callable (&argument, 1));
        }
    }

    if (value->isConst)
    {
        self.addError (node, "Cannot modify const identifier!");
        return Value::makeVoid();
    }

    auto* datum = value->getVar();

    if (datum == nullptr)
    {
        self.addError (node, "Cannot perform post unary op '" + node.op + "' on non-variable expression!");
        return Value::makeVoid();
    }

    // Copied before step overwrites the datum: with x at 5, "x++" stores 6 and returns 5. A
    // refused step returns the unchanged content too.
    const auto old = *datum;

    if (node.opKind == UnaryOperator::increment || node.opKind == UnaryOperator::decrement)
    {
        if (builtin)
            self.addError (node, "Cannot modify built-in identifier!");
        else
            step (*datum, node.opKind == UnaryOperator::increment ? 1 : -1);
    }
    else
    {
        self.addError (node, "Unknown postfix operator '" + node.op + "'!");
    }

    return resultOf (node, old);
}
} // namespace velmo::vlang
