/*
 * Walks a parsed VLang program and reports errors without running it: both branches of a condition
 * are visited, a loop body once, a function body where it is declared, and called functions are
 * not invoked. The check method hands each statement to run, which dispatches to a handler, and
 * handlers recurse through run and evaluate. Results are Values, often void where the outcome is
 * not worked out. Handlers share the environment, whose scopes are pushed and popped in step with
 * the tree, and loopDepth, which tells whether a break sits inside a loop.
 */
#include "velmo_vlang/eval/ErrorCheckerInterpreter.h"
#include "velmo_vlang/env/ScopedScope.h"
#include "velmo_vlang/eval/SharedEvaluation.h"

namespace velmo::vlang
{
ErrorCheckerInterpreter::ErrorCheckerInterpreter (VarEnvironment* environmentToCheckIn, IdentifierSet assumed)
    : ErrorCheckerInterpreter (environmentToCheckIn, std::move (assumed), getDefaultExpressionTable(), getDefaultStatementTable())
{
}

// The environment is held as a plain pointer and is not owned, so it must outlive the checker.
// Null is accepted by the look-ups and by ScopedScope.
ErrorCheckerInterpreter::ErrorCheckerInterpreter (VarEnvironment* environmentToCheckIn, IdentifierSet assumed,
                                                  const ExprLookupTable& expressions, const StatementLookupTable& statements)
    : ExprBase (&expressions), StatementBase (&statements),
      DiagnosticSource ("vlang::ErrorCheckerInterpreter", true),
      environment (environmentToCheckIn), assumedIdentifiers (std::move (assumed))
{
}

ErrorCheckerInterpreter::~ErrorCheckerInterpreter() = default;

std::shared_ptr<Value> ErrorCheckerInterpreter::visitDefault (ASTExpr&)
{
    return Value::makeVoid();
}

bool ErrorCheckerInterpreter::assignSpecial (ASTExprBinary&, Value&)
{
    return false;
}

// No scope is pushed here, unlike in checkCompound, so what top-level statements bind is not
// popped when the check ends. A null statement has no node to point at, hence the default
// position, and the walk goes on after it.
void ErrorCheckerInterpreter::check (const ASTStatementList& program)
{
    for (auto& statement : program)
    {
        if (statement != nullptr)
            run (*statement);
        else
            addError (CodePosition(), "Missing/invalid statement!");
    }
}

// Turns a null result into void, so callers such as checkListLiteral and checkVarDeclaration can
// dereference what they get without a test.
std::shared_ptr<Value> ErrorCheckerInterpreter::evaluate (ASTExpr& expression)
{
    auto result = visitExpression (expression);

    if (result == nullptr)
        return Value::makeVoid();

    return result;
}

void ErrorCheckerInterpreter::run (ASTStatement& statement)
{
    visitStatement (statement);
}

// Without an environment every name counts as unbound.
std::shared_ptr<Value> ErrorCheckerInterpreter::lookup (const juce::Identifier& name) const
{
    return environment != nullptr ? environment->lookupValue (name) : std::shared_ptr<Value>();
}

VarEnvironment::Binding ErrorCheckerInterpreter::lookupBinding (const juce::Identifier& name) const
{
    return environment != nullptr ? environment->lookupBinding (name) : VarEnvironment::Binding();
}

//==============================================================================
ErrorCheckerInterpreter::ExprLookupTable ErrorCheckerInterpreter::createDefaultExpressionLookupTable()
{
    auto table = ExprBase::createEmptyExprLookupTable();
    using C = ErrorCheckerInterpreter;

    // Handlers receive the checker as their first argument instead of capturing it, so one table
    // can serve every instance.
    addExpressionHandler<ASTExprIdentifier> (table, checkIdentifier);
    addExpressionHandler<ASTExprBoolLiteral> (table, evaluateLiteral<C, ASTExprBoolLiteral>);
    addExpressionHandler<ASTExprStringLiteral> (table, evaluateLiteral<C, ASTExprStringLiteral>);
    addExpressionHandler<ASTExprIntegerLiteral> (table, evaluateLiteral<C, ASTExprIntegerLiteral>);
    addExpressionHandler<ASTExprDecimalLiteral> (table, evaluateLiteral<C, ASTExprDecimalLiteral>);
    addExpressionHandler<ASTExprFunctionCall> (table, checkFunctionCall);
    addExpressionHandler<ASTExprBinary> (table, checkBinary);
    addExpressionHandler<ASTExprPreUnary> (table, checkPreUnary);
    addExpressionHandler<ASTExprPostUnary> (table, checkPostUnary);
    addExpressionHandler<ASTExprConditional> (table, checkConditional);
    addExpressionHandler<ASTExprMemberAccess> (table, checkMemberAccess);
    addExpressionHandler<ASTExprListLiteral> (table, checkListLiteral);
    addExpressionHandler<ASTExprSubscript> (table, checkSubscript);
    return table;
}

ErrorCheckerInterpreter::StatementLookupTable ErrorCheckerInterpreter::createDefaultStatementLookupTable()
{
    auto table = StatementBase::createEmptyStatementLookupTable();
    addStatementHandler<ASTStatementExpression> (table, checkExpressionStatement);
    addStatementHandler<ASTStatementCompound> (table, checkCompound);
    addStatementHandler<ASTStatementIf> (table, checkIf);
    addStatementHandler<ASTStatementVarDeclaration> (table, checkVarDeclaration);
    addStatementHandler<ASTStatementFuncDeclaration> (table, checkFuncDeclaration);
    addStatementHandler<ASTStatementReturn> (table, checkReturn);
    addStatementHandler<ASTStatementFor> (table, checkFor);
    addStatementHandler<ASTStatementBreak> (table, checkBreak);
    return table;
}

// Built on the first call and then shared by all checkers made with the shorter constructor. C++
// runs the initialisation of a function-local static once, even when several threads arrive
// together.
const ErrorCheckerInterpreter::ExprLookupTable& ErrorCheckerInterpreter::getDefaultExpressionTable()
{
    static const ExprLookupTable table = createDefaultExpressionLookupTable();
    return table;
}

const ErrorCheckerInterpreter::StatementLookupTable& ErrorCheckerInterpreter::getDefaultStatementTable()
{
    static const StatementLookupTable table = createDefaultStatementLookupTable();
    return table;
}

//==============================================================================
std::shared_ptr<Value> ErrorCheckerInterpreter::checkIdentifier (ErrorCheckerInterpreter& self, ASTExprIdentifier& node)
{
    // Assumed names are tested first, so they give void even when the environment also binds them,
    // and they are not reported when it does not.
    if (self.assumedIdentifiers.count (node.name) != 0)
        return Value::makeVoid();

    // This is the bound Value itself, not a copy. Whoever stores it under another name has to copy
    // it first, as checkVarDeclaration does.
    if (auto found = self.lookup (node.name))
        return found;

    self.addError (node, "Cannot find identifier '" + node.name.toString() + "'!");
    return Value::makeVoid();
}

// Each failed test returns at once, so a faulty call gives one error here and its arguments are
// left unvisited. Arguments are evaluated only for the errors inside them, and the result is void
// because the function is not invoked.
std::shared_ptr<Value> ErrorCheckerInterpreter::checkFunctionCall (ErrorCheckerInterpreter& self, ASTExprFunctionCall& node)
{
    if (node.callee == nullptr)
    {
        self.addError (node, "Missing function expression in function call!");
        return Value::makeVoid();
    }

    const auto* callee = node.callee->as<ASTExprIdentifier>();

    if (callee == nullptr)
    {
        self.addError (node, "Cannot call non-identifier expression!");
        return Value::makeVoid();
    }

    const auto name = callee->name.toString();
    auto found = self.lookup (callee->name);

    if (found == nullptr)
    {
        self.addError (node, "Cannot find function '" + name + "'!");
        return Value::makeVoid();
    }

    const auto* function = std::get_if<Value::Function> (&found->content);

    if (function == nullptr)
    {
        self.addError (node, "Identifier '" + name + "' is not a function!");
        return Value::makeVoid();
    }

    const auto provided = static_cast<int> (node.arguments.size());

    // For functions written in VLang, numArgs comes from the stub that checkFuncDeclaration binds.
    // With two parameters and one argument, provided is 1 and numArgs is 2, so the call is
    // reported and left.
    if (provided != function->numArgs)
    {
        self.addError (node, "Function '" + name + "' expects " + juce::String (function->numArgs) + " arguments, but "
                                 + juce::String (provided) + " were provided!");
        return Value::makeVoid();
    }

    for (auto& argument : node.arguments)
    {
        if (argument == nullptr)
            self.addError (node, "Missing/invalid argument in function call!");
        else
            self.evaluate (*argument);
    }

    return Value::makeVoid();
}

// All three parts are visited whatever the condition would give, so an error in the branch not
// taken is found too. Each missing part gets its own error, and the remaining ones are still
// checked.
std::shared_ptr<Value> ErrorCheckerInterpreter::checkConditional (ErrorCheckerInterpreter& self, ASTExprConditional& node)
{
    const std::pair<ASTExpr*, const char*> parts[] = {
        { node.condition.get(), "Missing condition expression in conditional operator!" },
        { node.trueExpr.get(), "Missing true expression in conditional operator!" },
        { node.falseExpr.get(), "Missing false expression in conditional operator!" },
    };

    for (auto& [expression, message] : parts)
    {
        if (expression != nullptr)
            self.evaluate (*expression);
        else
            self.addError (node, message);
    }

    return Value::makeVoid();
}

std::shared_ptr<Value> ErrorCheckerInterpreter::checkMemberAccess (ErrorCheckerInterpreter& self, ASTExprMemberAccess& node)
{
    if (node.object == nullptr)
    {
        self.addError (node, "Missing expression in member access operator!");
        return Value::makeVoid();
    }

    // Evaluated before the kind of expression is tested, so errors inside an object that is not a
    // plain name are reported as well.
    self.evaluate (*node.object);

    // Only a plain name may stand before the dot: for f().x the object is a function call, so the
    // access is reported.
    const auto* object = node.object->as<ASTExprIdentifier>();

    if (object == nullptr)
    {
        self.addError (node, "Cannot perform member access on non-identifier expression!");
        return Value::makeVoid();
    }

    // Nothing is known about the members of an assumed name, so any member is accepted.
    if (self.assumedIdentifiers.count (object->name) != 0)
        return Value::makeVoid();

    auto found = self.lookup (object->name);

    if (found == nullptr)
    {
        self.addError (node, "Cannot find identifier '" + object->name.toString() + "'!");
        return Value::makeVoid();
    }

    if (auto member = found->getMember (node.member))
        return member;

    self.addError (node, "Variable '" + object->name.toString() + "' does not have member '" + node.member.toString() + "'!");
    return Value::makeVoid();
}

// Builds a real list with one entry per element of the literal. A missing element is reported but
// still fills its place with void: three elements with the second missing give a list of three,
// and the third keeps index 2.
std::shared_ptr<Value> ErrorCheckerInterpreter::checkListLiteral (ErrorCheckerInterpreter& self, ASTExprListLiteral& node)
{
    auto elements = std::make_shared<std::vector<std::shared_ptr<Value>>>();
    elements->reserve (node.elements.size());

    for (auto& element : node.elements)
    {
        if (element != nullptr)
        {
            // The copy gives the list an entry of its own, since evaluating an identifier returns
            // the variable's own Value.
            elements->push_back (std::make_shared<Value> (*self.evaluate (*element)));
        }
        else
        {
            self.addError (node, "Missing expression in list literal!");
            elements->push_back (Value::makeVoid());
        }
    }

    return std::make_shared<Value> (Value::List (std::move (elements)));
}

// Object and index are visited only for the errors inside them. The index is not compared with the
// length of a list, and the element's type stays unknown, so the result is void.
std::shared_ptr<Value> ErrorCheckerInterpreter::checkSubscript (ErrorCheckerInterpreter& self, ASTExprSubscript& node)
{
    if (node.object == nullptr)
    {
        self.addError (node, "Missing object expression in subscript operator!");
        return Value::makeVoid();
    }

    self.evaluate (*node.object);

    if (node.index != nullptr)
        self.evaluate (*node.index);
    else
        self.addError (node, "Missing index expression in subscript operator!");

    return Value::makeVoid();
}

//==============================================================================
void ErrorCheckerInterpreter::checkExpressionStatement (ErrorCheckerInterpreter& self, ASTStatementExpression& node)
{
    if (node.expression != nullptr)
        self.evaluate (*node.expression);
    else
        self.addError (node, "Missing/invalid expression in expression statement!");
}

void ErrorCheckerInterpreter::checkCompound (ErrorCheckerInterpreter& self, ASTStatementCompound& node)
{
    // Names declared in the block go away with this scope, so a later statement that uses one is
    // reported unless an outer scope binds it too.
    ScopedScope scope (self.environment);

    for (auto& statement : node.statements)
    {
        if (statement != nullptr)
            self.run (*statement);
        else
            self.addError (node, "Missing/invalid statement in compound statement!");
    }
}

// Both branches are visited in turn, whatever the condition is. A missing else branch is legal and
// gives no error, while a missing condition or true branch does.
void ErrorCheckerInterpreter::checkIf (ErrorCheckerInterpreter& self, ASTStatementIf& node)
{
    if (node.condition != nullptr)
        self.evaluate (*node.condition);
    else
        self.addError (node, "Missing/invalid condition in if statement!");

    if (node.thenStatement != nullptr)
        self.run (*node.thenStatement);
    else
        self.addError (node, "Missing/invalid true branch in if statement!");

    if (node.elseStatement != nullptr)
        self.run (*node.elseStatement);
}

void ErrorCheckerInterpreter::checkVarDeclaration (ErrorCheckerInterpreter& self, ASTStatementVarDeclaration& node)
{
    for (auto& declarator : node.declarations)
    {
        if (declarator == nullptr)
        {
            self.addError (node, "Missing/invalid variable declaration statement!");
            continue;
        }

        auto value = Value::makeVoid();

        // The initialiser is evaluated before the name is declared, so in a declaration of x that
        // reads x, the look-up can only find an earlier x. Copying the contents keeps the new
        // variable from sharing a Value with the one it was initialised from.
        if (declarator->initialiser != nullptr)
            *value = *self.evaluate (*declarator->initialiser);

        declare (self.environment, declarator->identifier, std::move (value));
    }
}

void ErrorCheckerInterpreter::checkFuncDeclaration (ErrorCheckerInterpreter& self, ASTStatementFuncDeclaration& node)
{
    // Carries only the number of parameters, which is what checkFunctionCall compares; its body is
    // a placeholder that the checker does not invoke. The parameter list must exist, even when it
    // is empty.
    Value::Function stub { [] (Value*, int) { return Value(); }, static_cast<int> (node.parameters->size()) };

    // Declared before the body is checked, so that a recursive call inside the body finds the
    // function.
    declare (self.environment, node.name, std::make_shared<Value> (stub));

    self.checkFunctionDeclaration (node);
}

void ErrorCheckerInterpreter::checkReturn (ErrorCheckerInterpreter& self, ASTStatementReturn& node)
{
    // A return without a value is legal. It does not end the walk either: statements after it are
    // still checked.
    if (node.value != nullptr)
        self.evaluate (*node.value);
}

void ErrorCheckerInterpreter::checkFor (ErrorCheckerInterpreter& self, ASTStatementFor& node)
{
    // One scope spans all parts of the loop, so a variable declared in the initialiser is visible
    // to the condition, the body and the step, and is gone after the loop.
    ScopedScope scope (self.environment);

    // "for (;" holds an empty expression statement: nothing is missing there.
    if (auto* initialiser = node.initialiser.get(); initialiser != nullptr)
        if (auto* expression = initialiser->as<ASTStatementExpression>(); expression == nullptr || expression->expression != nullptr)
            self.run (*initialiser);

    // Condition and step may both be left out without a report; a missing body only warns.
    if (node.condition != nullptr)
        self.evaluate (*node.condition);

    if (node.body != nullptr)
    {
        // Raised only around the body, so a break there passes checkBreak. A loop nested in the
        // body adds one more, and each loop takes back its own step afterwards.
        ++self.loopDepth;
        self.run (*node.body);
        --self.loopDepth;
    }
    else
    {
        self.addWarning (node, "Missing body in for statement!");
    }

    // Visited after the body, in the order a pass of the loop would run them.
    if (node.step != nullptr)
        self.evaluate (*node.step);
}

void ErrorCheckerInterpreter::checkBreak (ErrorCheckerInterpreter& self, ASTStatementBreak& node)
{
    if (self.loopDepth <= 0)
        self.addError (node, "Break statement not within a loop!");
}

// Checks the body at its declaration, so errors show even in a function that is not called.
// Parameters get a scope of their own, and a compound body pushes another on top of it. A bad
// parameter is reported and skipped, and the rest are still checked.
void ErrorCheckerInterpreter::checkFunctionDeclaration (ASTStatementFuncDeclaration& declaration)
{
    ScopedScope scope (environment);
    const auto& name = declaration.name;

    for (auto& parameter : *declaration.parameters)
    {
        auto* parameterNode = parameter != nullptr ? parameter->as<ASTStatementVarDeclaration>() : nullptr;

        if (parameterNode == nullptr)
        {
            addError (declaration, "Missing/invalid parameter in function '" + name + "'!");
            continue;
        }

        const auto* declarator = parameterNode->firstDeclaration();

        if (declarator == nullptr)
        {
            addError (declaration, "Missing/invalid parameter declaration in function '" + name + "'!");
            continue;
        }

        auto value = Value::makeVoid();

        // Parameters are declared one by one, so a default value can refer to a parameter before
        // it but not to one after it. Without a default the parameter is void, as no argument is
        // known here.
        if (declarator->initialiser != nullptr)
            *value = *evaluate (*declarator->initialiser);

        declare (environment, declarator->identifier, std::move (value));
    }

    if (declaration.body != nullptr)
        run (*declaration.body);
    else
        addError (declaration, "Missing/invalid function body in function '" + name + "'!");
}
} // namespace velmo::vlang
