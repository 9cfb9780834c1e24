#include "velmo_vlang/eval/VarASTInterpreter.h"
#include "velmo_vlang/eval/BinaryOperation.h"
#include "velmo_vlang/eval/VarArithmetic.h"

namespace velmo::vlang
{
namespace
{
/** Steps a datum by one; a datum that is not a number is kept. */
void step (juce::var& datum, int delta)
{
    if (auto next = arithmetic::stepped (datum, delta))
        datum = *next;
}
} // namespace

// Assignments go straight to evaluateAssignment, which evaluates each side once: running the
// operands here as well would repeat their side effects (x = y++, x = list.pop()).
std::shared_ptr<Value> VarASTInterpreter::evaluateBinary (VarASTInterpreter& self, ASTExprBinary& node)
{
    Value result;

    if (arithmetic::isAssignment (arithmetic::classify (node.op).kind))
    {
        if (self.evaluateAssignment (node, result))
            return std::make_shared<Value> (std::move (result));
    }
    else
    {
        auto left = self.evaluate (node.left.get());
        auto right = self.evaluate (node.right.get());

        if (self.evaluateBinaryOperation (node, *left, node.op, *right, result))
            return std::make_shared<Value> (std::move (result));
    }

    self.addError (node, "Unknown binary operator '" + node.op + "'!");
    return Value::makeVoid();
}

bool VarASTInterpreter::evaluateBinaryOperation (ASTExprBinary& node, const Value& left, const juce::String& op,
                                                 const Value& right, Value& result)
{
    return arithmetic::performBinaryOperation (*this, node, left, op, right, result,
                                               "Cannot perform binary operation on non-var values!", false);
}

bool VarASTInterpreter::evaluateAssignment (ASTExprBinary& node, Value& result)
{
    if (assignSpecial (node, result))
        return true;

    if (node.left == nullptr || ! node.left->isLValue())
    {
        addError (node, "Cannot assign to this expression!");
        return false;
    }

    // The built-in scope is shared by every environment; writing into it would change the
    // built-ins for all of them.
    if (targetsBuiltin (node.left.get()))
    {
        addError (node, "Cannot assign to built-in identifier!");
        return false;
    }

    auto target = evaluate (node.left.get());

    if (target->isConst)
    {
        addError (node, "Cannot assign to const identifier!");
        return false;
    }

    auto source = evaluate (node.right.get());

    const auto classified = arithmetic::classify (node.op);

    if (classified.kind == arithmetic::BinaryKind::assign)
    {
        *target = *source;
        result = *source;
        return true;
    }

    if (classified.kind != arithmetic::BinaryKind::compoundAssign)
    {
        addError (node, "Unknown operator '" + node.op + "' in assignment!");
        return false;
    }

    if (! evaluateBinaryOperation (node, *target, arithmetic::arithmeticText (classified.arithmetic), *source, result))
        return false;

    *target = result;
    return true;
}

std::shared_ptr<Value> VarASTInterpreter::evaluatePreUnary (VarASTInterpreter& self, ASTExprPreUnary& node)
{
    auto value = self.evaluate (node.operand.get());
    auto* datum = value->getVar();

    if (datum == nullptr)
    {
        self.addError (node, "Cannot perform pre unary op '" + node.op + "' on non-variable expression!");
        return Value::makeVoid();
    }

    const auto& op = node.op;

    if (op == "-" || op == "+")
    {
        if (op == "+" && arithmetic::isNumeric (*datum))
            return std::make_shared<Value> (*datum, false);

        if (op == "-")
            if (auto negative = arithmetic::negated (*datum))
                return std::make_shared<Value> (*negative, false);

        self.addError (node, "Cannot perform given pre unary operator on those types!");
        return Value::makeVoid();
    }

    if (op == "!")
        return std::make_shared<Value> (juce::var (! static_cast<bool> (*datum)), false);

    if (op == "++" || op == "--")
    {
        const bool increment = op == "++";

        if (node.operand == nullptr || ! node.operand->isLValue())
        {
            self.addError (node, increment ? "Cannot increment non-assignable value!" : "Cannot decrement non-assignable value!");
            return value;
        }

        if (self.targetsBuiltin (node.operand.get()))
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

    self.addError (node, "Cannot perform given pre unary operator on those types!");
    return Value::makeVoid();
}

std::shared_ptr<Value> VarASTInterpreter::evaluatePostUnary (VarASTInterpreter& self, ASTExprPostUnary& node)
{
    auto value = node.operand != nullptr ? self.visitExpression (*node.operand) : std::shared_ptr<Value>();

    if (value == nullptr)
    {
        self.addError (node, "Cannot find identifier!");
        return Value::makeVoid();
    }

    if (self.environment != nullptr && ! self.environment->postfixOperators.empty())
    {
        if (auto found = self.environment->postfixOperators.find (node.op); found != self.environment->postfixOperators.end())
        {
            if (! found->second.callable)
                return Value::makeVoid();

            Value argument (*value);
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

    const auto old = *datum;

    if (node.op == "++" || node.op == "--")
    {
        if (self.targetsBuiltin (node.operand.get()))
            self.addError (node, "Cannot modify built-in identifier!");
        else
            step (*datum, node.op == "++" ? 1 : -1);
    }
    else
    {
        self.addError (node, "Unknown postfix operator '" + node.op + "'!");
    }

    return std::make_shared<Value> (old, false);
}
} // namespace velmo::vlang
