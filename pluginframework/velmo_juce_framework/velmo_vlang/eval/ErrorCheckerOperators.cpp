/*
 * Checks the operators of an expression tree and works out what they yield, changing variables as
 * running the code would. checkBinary evaluates both sides, then hands an assignment to
 * checkAssignment and the rest to checkBinaryOperation, which a compound assignment also passes
 * through. The prefix and postfix handlers find a variable through lookupBinding and write the
 * stepped datum back into the Value it returns. A fault is reported on a node and normally yields
 * a void Value, so the expression around it can still be checked. Sealed and const targets are
 * refused before anything is written.
 */
#include "velmo_vlang/eval/ErrorCheckerInterpreter.h"
#include "velmo_vlang/eval/BinaryOperation.h"
#include "velmo_vlang/eval/VarArithmetic.h"

namespace velmo::vlang
{
// Each operand is evaluated once; an assignment reuses the evaluated right side instead of
// evaluating it again, so its side effects and reports happen once.
std::shared_ptr<Value> ErrorCheckerInterpreter::checkBinary (ErrorCheckerInterpreter& self, ASTExprBinary& node)
{
    std::shared_ptr<Value> left, right;

    if (node.left != nullptr)
        left = self.evaluate (*node.left);
    else
        self.addError (node, "Missing left expression in binary operator '" + node.op + "'!");

    if (node.right != nullptr)
        right = self.evaluate (*node.right);
    else
        self.addError (node, "Missing right expression in binary operator '" + node.op + "'!");

    // Tested only after both sides have been handled, so an operator lacking both operands gets
    // two reports, and a lone operand has still been checked for its own faults.
    if (left == nullptr || right == nullptr)
        return Value::makeVoid();

    auto result = std::make_shared<Value>();
    // An assignment gets only the right value. The left one was evaluated for its reports, and
    // checkAssignment looks the target up again because it needs the stored Value and its sealed
    // flag.
    const bool done = isAssignment (node.opKind)
                          ? self.checkAssignment (node, *right, *result)
                          : self.checkBinaryOperation (node, *left, node.opKind, *right, *result);

    if (done)
        return result;

    self.addError (node, "Unknown binary operator '" + node.op + "'!");
    return Value::makeVoid();
}

// The checker passes itself as the place to report to, so type faults found by the shared
// arithmetic land on this node. op is separate from node.opKind because a compound assignment
// passes the arithmetic part of its operator here.
bool ErrorCheckerInterpreter::checkBinaryOperation (ASTExprBinary& node, const Value& left, BinaryOperator op,
                                                    const Value& right, Value& result)
{
    return arithmetic::performBinaryOperation (*this, node, left, op, right, result,
                                               "Cannot perform binary operation on non-var variables!", true);
}

// Returns true only when result has been set. The tests run from the target's form to its
// existence, then sealed, then const, and each one relies on those before it.
bool ErrorCheckerInterpreter::checkAssignment (ASTExprBinary& node, const Value& right, Value& result)
{
    // An override that returns true ends the assignment here, so it must have set result itself
    // and applied its own rules: the identifier, sealed and const tests below are not reached.
    if (assignSpecial (node, result))
        return true;

    const auto* identifier = node.left != nullptr ? node.left->as<ASTExprIdentifier>() : nullptr;

    if (identifier == nullptr)
    {
        addError (node, "Cannot assign to non-identifier expression!");
        return false;
    }

    const auto name = identifier->name.toString();
    const auto binding = lookupBinding (identifier->name);
    const auto& target = binding.value;

    if (target == nullptr)
    {
        addError (*identifier, "Identifier '" + name + "' not found!");
        return false;
    }

    if (binding.sealed)
    {
        addError (node, "Cannot assign to built-in identifier '" + name + "'!");
        return false;
    }

    if (target->isConst)
    {
        addError (node, "Cannot assign to const identifier '" + name + "'!");
        return false;
    }

    if (node.opKind == BinaryOperator::assign)
    {
        // Copied before the write, so the variable and result get equal content even if right
        // refers to the target's own Value, as it may in x = x.
        const Value source (right);
        *target = source;
        result = source;
        return true;
    }

    const auto arithmeticOp = arithmeticOf (node.opKind);

    if (arithmeticOp == BinaryOperator::unknown)
        return false;

    // The target is read now, after the right side has run. With x at 3, x += x++ first sets x to
    // 4 and yields 3, so 4 + 3 stores 7. On failure the target keeps its value, since it is
    // written only afterwards.
    if (! checkBinaryOperation (node, *target, arithmeticOp, right, result))
        return false;

    *target = result;
    return true;
}

std::shared_ptr<Value> ErrorCheckerInterpreter::checkPreUnary (ErrorCheckerInterpreter& self, ASTExprPreUnary& node)
{
    const auto& op = node.op;

    if (node.operand == nullptr)
    {
        self.addError (node, "Missing expression in pre unary operator '" + op + "'!");
        return Value::makeVoid();
    }

    // Evaluated once, before the operator is looked at, so faults inside the operand are reported
    // whatever the operator is. The result is dereferenced untested, so evaluate must give a Value
    // even for a faulty operand.
    auto operand = self.evaluate (*node.operand);
    const auto* datum = operand->getVar();

    if (datum == nullptr)
    {
        self.addError (node, "Cannot perform pre unary op '" + op + "' on non-variable expression!");
        return Value::makeVoid();
    }

    // Reports and supplies the void result in one step, so a branch can simply return it.
    const auto typeError = [&self, &node]
    {
        self.addError (node, "Cannot perform given pre unary operator on those types!");
        return Value::makeVoid();
    };

    const auto kind = node.opKind;

    if (kind == UnaryOperator::minus)
    {
        if (auto negative = arithmetic::negated (*datum))
            return std::make_shared<Value> (*negative, false);
        return typeError();
    }

    if (kind == UnaryOperator::logicalNot)
    {
        // Only a real bool is accepted: !true gives false, while !1 is a type fault because an
        // integer is not converted.
        if (datum->isBool())
            return std::make_shared<Value> (juce::var (! static_cast<bool> (*datum)), false);
        return typeError();
    }

    if (kind == UnaryOperator::increment || kind == UnaryOperator::decrement)
    {
        const bool increment = kind == UnaryOperator::increment;
        // Will hold the Value stored in the environment, which is the one to change; the evaluated
        // operand only supplies the number to step.
        std::shared_ptr<Value> target;
        const auto* identifier = node.operand->as<ASTExprIdentifier>();

        if (identifier == nullptr)
        {
            self.addError (node, "Cannot perform pre unary op on non-identifier expression!");
            target = Value::makeVoid();
        }
        else if (auto binding = self.lookupBinding (identifier->name); binding.value == nullptr)
        {
            self.addError (node, "Cannot find identifier '" + identifier->name.toString() + "' for pre unary operator!");
            target = Value::makeVoid();
        }
        else if (binding.sealed)
        {
            self.addError (node, "Cannot modify built-in identifier '" + identifier->name.toString() + "'!");
            return Value::makeVoid();
        }
        else
        {
            // The pointer is moved into target because binding goes out of scope with this if
            // chain, while the Value is still needed below.
            target = std::move (binding.value);
        }

        if (target->isConst)
        {
            self.addError (node, "Cannot modify const identifier!");
            return Value::makeVoid();
        }

        auto* targetDatum = target->getVar();

        if (targetDatum == nullptr)
        {
            self.addError (node, increment ? "Cannot increment non-variable identifier!" : "Cannot decrement non-variable identifier!");
            return Value::makeVoid();
        }

        // The new number is complete before the variable is written, so a datum that cannot be
        // stepped leaves the variable as it was.
        if (auto next = arithmetic::stepped (*datum, increment ? 1 : -1))
            *targetDatum = *next;
        else
        {
            self.addError (node, increment ? "Cannot increment non-numeric type!" : "Cannot decrement non-numeric type!");
            return Value::makeVoid();
        }

        // Yields the new number in a Value of its own: with x at 4, ++x stores 5 and gives 5, and
        // a later change to that result does not reach x.
        return std::make_shared<Value> (*targetDatum, false);
    }

    if (kind == UnaryOperator::plus && arithmetic::isNumeric (*datum))
        return std::make_shared<Value> (*datum, false);

    return typeError();
}

std::shared_ptr<Value> ErrorCheckerInterpreter::checkPostUnary (ErrorCheckerInterpreter& self, ASTExprPostUnary& node)
{
    const auto& op = node.op;

    if (node.operand == nullptr)
    {
        self.addError (node, "Missing expression in post unary operator '" + op + "'!");
        return Value::makeVoid();
    }

    // Operators registered in the environment come before the identifier test, so their operand
    // may be any expression. It is evaluated for its faults alone, and the result is void because
    // the operator itself is not run.
    if (self.environment != nullptr && self.environment->postfixOperators.count (op) != 0)
    {
        self.evaluate (*node.operand);
        return Value::makeVoid();
    }

    const auto* identifier = node.operand->as<ASTExprIdentifier>();

    if (identifier == nullptr)
    {
        self.addError (node, "Cannot perform post unary op on non-identifier expression!");
        return Value::makeVoid();
    }

    const auto name = identifier->name.toString();
    // The operand is looked up here rather than evaluated, so an unknown name is reported by this
    // handler alone.
    const auto binding = self.lookupBinding (identifier->name);
    const auto& target = binding.value;

    if (target == nullptr)
    {
        self.addError (node, "Cannot find identifier '" + name + "'!");
        return Value::makeVoid();
    }

    if (binding.sealed)
    {
        self.addError (node, "Cannot modify built-in identifier '" + name + "'!");
        return Value::makeVoid();
    }

    if (target->isConst)
    {
        self.addError (node, "Cannot modify const identifier '" + name + "'!");
        return Value::makeVoid();
    }

    auto* datum = target->getVar();

    if (datum == nullptr)
    {
        self.addError (node, "Cannot perform operation on non-variable identifier!");
        return Value::makeVoid();
    }

    // A copy, because datum points into the stored variable that is about to change. With x at 4,
    // x++ stores 5 and yields this 4.
    const auto old = *datum;

    const bool increment = node.opKind == UnaryOperator::increment;

    // Once this test has passed, a false increment can only mean decrement, which the step of -1
    // below depends on.
    if (! increment && node.opKind != UnaryOperator::decrement)
    {
        self.addError (node, "Cannot perform given post unary operator on those types!");
        return Value::makeVoid();
    }

    if (auto next = arithmetic::stepped (old, increment ? 1 : -1))
        *datum = *next;
    else
    {
        self.addError (node, "Cannot perform given post unary operator on those types!");
        return Value::makeVoid();
    }

    return std::make_shared<Value> (old, false);
}
} // namespace velmo::vlang
