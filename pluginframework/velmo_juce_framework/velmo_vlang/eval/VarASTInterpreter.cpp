/*
 * Runs parsed VLang statements by walking their tree: execute calls run for each statement, and
 * handlers call evaluate for the expressions inside. Handlers are static functions kept in lookup
 * tables by node class, and each gets the interpreter as its first argument. Variables live in the
 * environment, and identifier nodes remember where theirs was found. Reading a variable or list
 * element yields the stored Value itself, so list literals and call arguments copy what they take.
 * Faults are reported on the node and give a void Value, so evaluation carries on.
 */
#include "velmo_vlang/eval/VarASTInterpreter.h"
#include "velmo_vlang/eval/SharedEvaluation.h"

#include "velmo_core/logmessage/Logger.h"

namespace velmo::vlang
{
VarASTInterpreter::VarASTInterpreter (VarEnvironment* environmentToUse)
    : VarASTInterpreter (environmentToUse, getDefaultExpressionTable(), getDefaultStatementTable())
{
}

// The tables are passed on by address and the environment as a plain pointer, so all of them must
// outlive the interpreter. A null environment is allowed: findBinding then finds no names.
VarASTInterpreter::VarASTInterpreter (VarEnvironment* environmentToUse, const ExprLookupTable& expressions,
                                      const StatementLookupTable& statements)
    : ExprBase (&expressions), StatementBase (&statements),
      DiagnosticSource ("vlang::VarASTInterpreter", true),
      environment (environmentToUse)
{
}

VarASTInterpreter::~VarASTInterpreter() = default;

// The null result differs from a void Value on purpose: evaluate turns it into void, while
// evaluateMemberAccess tests for it and reports a missing object.
std::shared_ptr<Value> VarASTInterpreter::visitDefault (ASTExpr&)
{
    return {};
}

bool VarASTInterpreter::assignSpecial (ASTExprBinary&, Value&)
{
    return false;
}

// Takes shared ownership of the program, so the tree stays alive until the run ends even if a
// statement causes the caller's copy to be replaced.
void VarASTInterpreter::execute (std::shared_ptr<const ASTStatementList> program)
{
    if (program == nullptr)
        return;

    // A return or break left pending by an earlier text must not silence this one.
    returnValue.reset();
    breakRequested = false;

    for (auto& statement : *program)
    {
        // Tested before each statement, so a return in the second of five keeps the last three
        // from running.
        if (isPending())
            break;

        run (statement.get());
    }
}

// Never returns null: a missing expression and a visit without result both become void. Handlers
// rely on this and dereference the result without a test.
std::shared_ptr<Value> VarASTInterpreter::evaluate (ASTExpr* expression)
{
    if (expression == nullptr)
        return Value::makeVoid();

    // Returned by name, so that the pointer is moved out rather than copied.
    auto result = visitExpression (*expression);

    if (result == nullptr)
        return Value::makeVoid();

    return result;
}

// A null statement is skipped without a report.
void VarASTInterpreter::run (ASTStatement* statement)
{
    if (statement != nullptr)
        visitStatement (*statement);
}

// Finds a name's scope and slot, remembering the last hit in the identifier node. While no binding
// changes, a loop that reads x 100 times searches once and takes the other 99 from the node.
VarEnvironment::Found VarASTInterpreter::findBinding (const ASTExprIdentifier& identifier) const
{
    if (environment == nullptr)
        return {};

    auto& remembered = identifier.found;
    const auto serial = environment->getSerial();
    const auto version = VarEnvironment::bindingsVersion();

    // The environment, the version and the name must all match, because the remembered pointers
    // lead into the environment's own storage. A change there that could move or remove a slot
    // must also change the version, or a stale pointer would be used. The slot is remembered
    // rather than its Value, so a Value replaced within the slot is still seen.
    if (remembered.environment == serial && remembered.version == version && remembered.name == identifier.name)
        return { static_cast<const VarEnvironment::Scope*> (remembered.scope),
                 static_cast<const VarEnvironment::ValuePtr*> (remembered.slot) };

    const auto found = environment->findBinding (identifier.name);

    // Only hits are kept; a name that was not found is searched for again next time.
    if (found.value != nullptr)
        remembered = { serial, version, identifier.name, found.scope, found.value };

    return found;
}

// Tells whether changing this target would change something in a sealed scope, by following it
// down to the identifier it starts from. For a[0].b it goes from the member access to the
// subscript to a. Nothing is evaluated, so there are no side effects and no reports.
bool VarASTInterpreter::targetsBuiltin (const ASTExpr* target) const
{
    if (target == nullptr || environment == nullptr)
        return false;

    if (auto* identifier = target->as<ASTExprIdentifier>())
    {
        const auto found = findBinding (*identifier);
        return found.scope != nullptr && found.scope->sealed;
    }

    if (auto* access = target->as<ASTExprMemberAccess>())
        return targetsBuiltin (access->object.get());

    if (auto* subscript = target->as<ASTExprSubscript>())
        return targetsBuiltin (subscript->object.get());

    if (auto* unary = target->as<ASTExprPreUnary>())
        return targetsBuiltin (unary->operand.get());

    // Only an assignment leads on to its left side; the operands of other binary operators are not
    // followed, so a + b counts as no built-in.
    if (auto* binary = target->as<ASTExprBinary>())
        return isAssignment (binary->opKind) && targetsBuiltin (binary->left.get());

    // The condition is not evaluated here, so one built-in branch is enough to answer yes.
    if (auto* conditional = target->as<ASTExprConditional>())
        return targetsBuiltin (conditional->trueExpr.get()) || targetsBuiltin (conditional->falseExpr.get());

    return false;
}

//==============================================================================
VarASTInterpreter::ExprLookupTable VarASTInterpreter::createDefaultExpressionLookupTable()
{
    auto table = ExprBase::createEmptyExprLookupTable();
    ExprBase::addExpressionHandler<ASTExprIdentifier> (table, evaluateIdentifier);
    // Literals share one template, which may hand out the node's previous Value again once nobody
    // else holds it. LiteralValue.h defines a template with the same name and signature, so it
    // cannot be included here together with SharedEvaluation.h.
    ExprBase::addExpressionHandler<ASTExprBoolLiteral> (table, evaluateLiteral<VarASTInterpreter, ASTExprBoolLiteral>);
    ExprBase::addExpressionHandler<ASTExprStringLiteral> (table, evaluateLiteral<VarASTInterpreter, ASTExprStringLiteral>);
    ExprBase::addExpressionHandler<ASTExprIntegerLiteral> (table, evaluateLiteral<VarASTInterpreter, ASTExprIntegerLiteral>);
    ExprBase::addExpressionHandler<ASTExprDecimalLiteral> (table, evaluateLiteral<VarASTInterpreter, ASTExprDecimalLiteral>);
    ExprBase::addExpressionHandler<ASTExprFunctionCall> (table, evaluateFunctionCall);
    ExprBase::addExpressionHandler<ASTExprBinary> (table, evaluateBinary);
    ExprBase::addExpressionHandler<ASTExprPreUnary> (table, evaluatePreUnary);
    ExprBase::addExpressionHandler<ASTExprPostUnary> (table, evaluatePostUnary);
    ExprBase::addExpressionHandler<ASTExprConditional> (table, evaluateConditional);
    ExprBase::addExpressionHandler<ASTExprMemberAccess> (table, evaluateMemberAccess);
    ExprBase::addExpressionHandler<ASTExprListLiteral> (table, evaluateListLiteral);
    ExprBase::addExpressionHandler<ASTExprSubscript> (table, evaluateSubscript);
    return table;
}

VarASTInterpreter::StatementLookupTable VarASTInterpreter::createDefaultStatementLookupTable()
{
    auto table = StatementBase::createEmptyStatementLookupTable();
    StatementBase::addStatementHandler<ASTStatementExpression> (table, runExpressionStatement);
    StatementBase::addStatementHandler<ASTStatementCompound> (table, runCompound);
    StatementBase::addStatementHandler<ASTStatementIf> (table, runIf);
    StatementBase::addStatementHandler<ASTStatementVarDeclaration> (table, runVarDeclaration);
    StatementBase::addStatementHandler<ASTStatementFuncDeclaration> (table, runFuncDeclaration);
    StatementBase::addStatementHandler<ASTStatementReturn> (table, runReturn);
    StatementBase::addStatementHandler<ASTStatementFor> (table, runFor);
    StatementBase::addStatementHandler<ASTStatementBreak> (table, runBreak);
    return table;
}

const VarASTInterpreter::ExprLookupTable& VarASTInterpreter::getDefaultExpressionTable()
{
    // Built on the first call and then shared by every interpreter that uses the defaults. It must
    // be static, since the constructor passes on its address.
    static const ExprLookupTable table = createDefaultExpressionLookupTable();
    return table;
}

const VarASTInterpreter::StatementLookupTable& VarASTInterpreter::getDefaultStatementTable()
{
    static const StatementLookupTable table = createDefaultStatementLookupTable();
    return table;
}

//==============================================================================
std::shared_ptr<Value> VarASTInterpreter::evaluateIdentifier (VarASTInterpreter& self, ASTExprIdentifier& node)
{
    // Returns the stored Value, not a copy, so a change made through the result changes the
    // variable. A slot that exists but holds no Value is reported like an unknown name.
    if (const auto found = self.findBinding (node); found.value != nullptr && *found.value != nullptr)
        return *found.value;

    self.addError (node, "Cannot find identifier '" + node.name.toString() + "'!");
    return Value::makeVoid();
}

std::shared_ptr<Value> VarASTInterpreter::evaluateListLiteral (VarASTInterpreter& self, ASTExprListLiteral& node)
{
    auto elements = std::make_shared<std::vector<std::shared_ptr<Value>>>();
    elements->reserve (node.elements.size());

    // Each element is copied into a Value of its own. With x at 3, [x, x] holds two separate 3s,
    // and a later assignment to x changes neither.
    for (auto& element : node.elements)
        elements->push_back (std::make_shared<Value> (*self.evaluate (element.get())));

    return std::make_shared<Value> (Value::List (std::move (elements)));
}

std::shared_ptr<Value> VarASTInterpreter::evaluateSubscript (VarASTInterpreter& self, ASTExprSubscript& node)
{
    auto object = self.evaluate (node.object.get());
    auto index = self.evaluate (node.index.get());

    // Fetched only after the index has run, because the index expression may assign to the same
    // variable, and a pointer into its old content would then be invalid.
    const auto* list = std::get_if<Value::List> (&object->content);

    if (list == nullptr || *list == nullptr)
    {
        self.addError (node, "Subscript operator applied to non-list value!");
        return Value::makeVoid();
    }

    const auto* position = index->getVar();

    // Only the two integer kinds pass, so 1.0 and true are refused rather than converted.
    if (position == nullptr || ! (position->isInt() || position->isInt64()))
    {
        self.addError (node, "List index must be an integer!");
        return Value::makeVoid();
    }

    const auto at = static_cast<juce::int64> (*position);

    // The negative test comes first, so the cast to unsigned is made only for values it keeps
    // intact. For a list of 3, indices 0 to 2 pass while -1 and 3 are reported.
    if (at < 0 || static_cast<juce::uint64> (at) >= (*list)->size())
    {
        self.addError (node, "List index out of bounds!");
        return Value::makeVoid();
    }

    // A reference to the list's own slot: an empty slot is filled with a void Value that stays in
    // the list, so later reads get the same Value and changes to it are kept.
    auto& element = (**list)[static_cast<size_t> (at)];
    return element != nullptr ? element : (element = Value::makeVoid());
}

std::shared_ptr<Value> VarASTInterpreter::evaluateMemberAccess (VarASTInterpreter& self, ASTExprMemberAccess& node)
{
    if (node.object == nullptr)
    {
        self.addError (node, "Missing expression in member access operator!");
        return Value::makeVoid();
    }

    // Taken before the object is visited, so that in a.b.size() the outer access gets the slot and
    // stores a.b there, not the nested access to b.
    auto* calleeObject = self.takeCalleeObjectSlot();
    // Visited directly instead of through evaluate, which would hide a null result behind a void
    // Value and lose the report below.
    auto object = self.visitExpression (*node.object);

    if (object == nullptr)
    {
        self.addError (node, "Missing identifier for member access!");
        return Value::makeVoid();
    }

    if (calleeObject != nullptr)
        *calleeObject = object;

    if (auto member = object->getMember (node.member))
        return member;

    self.addError (node, "Variable does not have member '" + node.member.toString() + "'!");
    return Value::makeVoid();
}

std::shared_ptr<Value> VarASTInterpreter::evaluateFunctionCall (VarASTInterpreter& self, ASTExprFunctionCall& node)
{
    // A method holds its list weakly: the list it is read from is held here until the call
    // returns, so that a method of a list nothing else holds ([1, 2].size()) still finds it.
    std::shared_ptr<Value> calleeObject;
    // Set only when the callee is itself a member access; otherwise null, so that member accesses
    // deeper in the callee do not write to a slot meant for another call.
    const auto outerSlot = std::exchange (self.calleeObjectSlot,
                                          node.callee != nullptr && node.callee->as<ASTExprMemberAccess>() != nullptr ? &calleeObject : nullptr);
    auto callee = self.evaluate (node.callee.get());
    // Put back before the arguments run, since the slot points at a local of this call and must
    // not be filled by a member access in an argument or outlive the call.
    self.calleeObjectSlot = outerSlot;
    const auto* function = std::get_if<Value::Function> (&callee->content);

    if (function == nullptr)
    {
        self.addError (node, "Cannot call non-function object!");
        return Value::makeVoid();
    }

    if (! function->callable)
    {
        self.addError (node, "Function callable object is missing! You messed up its definition!");
        return Value::makeVoid();
    }

    // The callee may be replaced while the arguments are evaluated; keep the callable.
    auto callable = function->callable;

    std::vector<Value> arguments;
    arguments.reserve (node.arguments.size());

    // Arguments run from left to right and are copied at once, so a later one cannot alter an
    // earlier one: with x at 1, f(x, x = 2) passes 1 and 2.
    for (auto& argument : node.arguments)
        arguments.push_back (*self.evaluate (argument.get()));

    const auto count = static_cast<int> (arguments.size());
    // Without arguments the callable gets a null pointer and a count of 0, so it must check the
    // count before reading.
    return std::make_shared<Value> (callable (count > 0 ? arguments.data() : nullptr, count));
}

std::shared_ptr<Value> VarASTInterpreter::evaluateConditional (VarASTInterpreter& self, ASTExprConditional& node)
{
    auto condition = self.evaluate (node.condition.get());
    const auto* truth = condition->getVar();

    if (truth == nullptr)
    {
        self.addError (node, "Condition expression must be a var!");
        return Value::makeVoid();
    }

    // Only the chosen branch is evaluated, so the other has no side effects. The datum is
    // converted to bool: 2 picks trueExpr and 0 picks falseExpr. A missing branch gives void
    // without a report.
    return self.evaluate (static_cast<bool> (*truth) ? node.trueExpr.get() : node.falseExpr.get());
}
} // namespace velmo::vlang
