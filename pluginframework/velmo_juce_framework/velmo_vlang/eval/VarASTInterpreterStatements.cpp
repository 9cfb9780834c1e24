/*
 * Runs statement nodes and the functions that scripts declare. Leaving early works through shared
 * state: runReturn fills returnValue, runBreak sets breakRequested, and enclosing blocks and loops
 * stop while isPending() is true. runFor clears a break and runFunction clears a return, so either
 * signal ends at the construct it belongs to. Blocks, loops and calls open a ScopedScope before
 * they run what they contain.
 */
#include "velmo_vlang/eval/VarASTInterpreter.h"
#include "velmo_vlang/env/ScopedScope.h"
#include "velmo_vlang/eval/SharedEvaluation.h"

#include "velmo_core/logmessage/Logger.h"

namespace velmo::vlang
{
namespace
{
// isDatum tells a var that is false from a Value that holds no var: both return false, but the
// callers report the second as an error.
bool isTrue (const Value& value, bool& isDatum)
{
    const auto* datum = value.getVar();
    isDatum = datum != nullptr;
    return isDatum && static_cast<bool> (*datum);
}
} // namespace

void VarASTInterpreter::runExpressionStatement (VarASTInterpreter& self, ASTStatementExpression& node)
{
    if (self.isPending() || node.expression == nullptr)
        return;

    self.evaluate (node.expression.get());
}

void VarASTInterpreter::runCompound (VarASTInterpreter& self, ASTStatementCompound& node)
{
    if (self.isPending())
        return;

    ScopedScope scope (self.environment);

    for (auto& statement : node.statements)
    {
        self.run (statement.get());

        // Tested after each statement, so what follows a return or break in the block is skipped.
        if (self.isPending())
            break;
    }
}

void VarASTInterpreter::runIf (VarASTInterpreter& self, ASTStatementIf& node)
{
    if (self.isPending())
        return;

    bool isDatum = false;
    const bool truth = isTrue (*self.evaluate (node.condition.get()), isDatum);

    // A condition without a var runs neither branch; the else branch is for a var that converts to
    // false.
    if (! isDatum)
    {
        self.addError (node, "Condition expression must be a var!");
        return;
    }

    if (truth)
        self.run (node.thenStatement.get());
    else
        self.run (node.elseStatement.get());
}

void VarASTInterpreter::runVarDeclaration (VarASTInterpreter& self, ASTStatementVarDeclaration& node)
{
    for (auto& declarator : node.declarations)
    {
        if (declarator == nullptr)
            continue;

        // Each declarator gets a Value of its own, so after "var b = a" an assignment to b does
        // not overwrite the Value of a.
        auto value = std::make_shared<Value>();

        if (declarator->initialiser != nullptr)
            *value = *self.evaluate (declarator->initialiser.get());

        // Set after the copy, so the declaration decides constness whatever the initialiser's
        // Value carried.
        value->isConst = node.isConst;
        declare (self.environment, declarator->identifier, std::move (value));
    }
}

void VarASTInterpreter::runFuncDeclaration (VarASTInterpreter& self, ASTStatementFuncDeclaration& node)
{
    declare (self.environment, node.name, std::make_shared<Value> (self.makeUserFunction (node)));
}

void VarASTInterpreter::runReturn (VarASTInterpreter& self, ASTStatementReturn& node)
{
    if (self.isPending())
        return;

    // Kept local until the expression is evaluated: in "return f(2)" the call goes through
    // runFunction, which resets returnValue. A bare return stores a default Value, which still
    // makes isPending() true.
    Value result;

    if (node.value != nullptr)
        result = *self.evaluate (node.value.get());

    self.returnValue = std::move (result);
}

void VarASTInterpreter::runFor (VarASTInterpreter& self, ASTStatementFor& node)
{
    if (self.isPending())
        return;

    // One scope spans the whole loop, so the initialiser's variable lasts from round to round and
    // the step can change it.
    ScopedScope scope (self.environment);
    self.run (node.initialiser.get());

    // With i from 0, the condition "i < 3" and the step "i++", the body runs for 0, 1 and 2 and
    // the condition is evaluated four times. Without a condition the loop goes on until a break or
    // return.
    while (! self.isPending())
    {
        if (node.condition != nullptr)
        {
            bool isDatum = false;
            const bool truth = isTrue (*self.evaluate (node.condition.get()), isDatum);

            if (! isDatum)
            {
                self.addError (node, "Condition expression must be a var!");
                break;
            }

            if (! truth)
                break;
        }

        ++self.loopDepth;
        self.run (node.body.get());
        --self.loopDepth;

        // Clearing the flag ends the innermost loop alone; a loop around it finds no break pending
        // and goes on.
        if (self.breakRequested)
        {
            self.breakRequested = false;
            break;
        }

        // The value stays set, so the enclosing statements stop as well until runFunction collects
        // it.
        if (self.returnValue.has_value())
            break;

        if (node.step != nullptr)
            self.evaluate (node.step.get());
    }
}

void VarASTInterpreter::runBreak (VarASTInterpreter& self, ASTStatementBreak& node)
{
    if (self.isPending())
        return;

    // Without this test the flag would stay set with no loop to clear it, and the statements that
    // follow would be skipped.
    if (self.loopDepth <= 0)
    {
        self.addError (node, "Cannot break outside of a loop!");
        return;
    }

    self.breakRequested = true;
}

//==============================================================================
// A declared function shares the parameters and the body with its declaration node, so it
// outlives the tree it was declared in, and checks that the interpreter still exists before
// calling back into it.
Value::Function VarASTInterpreter::makeUserFunction (const ASTStatementFuncDeclaration& declaration)
{
    // Has to be weak: a strong pointer held by the function would keep lifetime from expiring, and
    // the check below would pass after the interpreter is gone.
    std::weak_ptr<int> alive = lifetime;
    // A copy of the position, so errors in later calls can still point at the declaration when its
    // node is gone.
    CodeElement range = declaration;

    auto callable = [alive, interpreter = this, range, name = declaration.name, parameters = declaration.parameters,
                     body = declaration.body] (Value* arguments, int count) -> Value
    {
        if (alive.expired())
        {
            VELMO_LOG_ERROR ("Cannot call function '" << name << "': the code that declared it is no longer loaded!");
            return Value();
        }

        return interpreter->runFunction (range, name, *parameters, body.get(), arguments, count);
    };

    return Value::Function { std::move (callable), static_cast<int> (declaration.parameters->size()) };
}

Value VarASTInterpreter::callFunction (const ASTStatementFuncDeclaration& declaration, Value* arguments, int count)
{
    return runFunction (declaration, declaration.name, *declaration.parameters, declaration.body.get(), arguments, count);
}

Value VarASTInterpreter::runFunction (const CodeElement& declaration, const juce::String& name, const ASTStatementList& parameters,
                                      ASTStatement* body, Value* arguments, int count)
{
    // Tested before callDepth is raised, so this exit has nothing to undo. With the limit at 200,
    // the 200th nested call still runs and the 201st is refused.
    if (callDepth >= maxCallDepth)
    {
        addError (declaration, "Too many nested calls of function '" + name + "'!");
        return Value();
    }

    ++callDepth;
    ScopedScope scope (environment);
    returnValue.reset();

    // Parameters are declared one by one in the call's scope, so a default can use an earlier
    // parameter: with a given as 4 and b defaulting to "a * 2", b becomes 8. Surplus arguments are
    // ignored.
    for (size_t i = 0; i < parameters.size(); ++i)
    {
        const auto* parameter = parameters[i].get();
        const auto* declarationNode = parameter != nullptr ? parameter->as<ASTStatementVarDeclaration>() : nullptr;
        const auto* declarator = declarationNode != nullptr ? declarationNode->firstDeclaration() : nullptr;

        if (declarator == nullptr)
            continue;

        auto value = std::make_shared<Value>();

        if (static_cast<int> (i) < count && arguments != nullptr)
        {
            *value = arguments[i];
        }
        else if (declarator->initialiser != nullptr)
        {
            *value = *evaluate (declarator->initialiser.get());
        }
        else
        {
            addError (declaration, "Missing value for parameter '" + declarator->name + "' without default value!");
            --callDepth;
            return Value();
        }

        value->isConst = declarationNode->isConst;
        declare (environment, declarator->identifier, std::move (value));
    }

    run (body);

    Value result;

    // Cleared before control goes back, or the caller's own statements would see a pending return
    // and stop. A body that ends without a return yields a default Value.
    if (returnValue.has_value())
    {
        result = *returnValue;
        returnValue.reset();
    }

    --callDepth;
    return result;
}
} // namespace velmo::vlang
