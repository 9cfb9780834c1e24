/*
 * Checks how VarEnvironment binds names across its stack of scopes, where scope 0 is the
 * outermost. Declarations come from VLang code and definitions from the host, and the two follow
 * different rules on which names are already taken. The built-ins sit in one sealed scope that
 * inheriting environments share by pointer, so several tests try to change it and then read it
 * back through a different environment. Refusals show up as false or null results, as interpreter
 * errors, or as log lines, depending on who asked.
 */
#include "EvalTestHelpers.h"

#include "support/LogCapture.h"

namespace malvor::test
{
namespace
{
// Each call makes a new non-const 32-bit Value, so number(1) is described as "1i" and two results
// never share state.
std::shared_ptr<Value> number (int n) { return std::make_shared<Value> (juce::var (n), false); }
} // namespace

TEST (VLangEnvironment, DeclarationsDefinitionsAndLookupOrder)
{
    // Without the built-ins the environment starts with a single scope of its own, which the last
    // popScope below removes.
    VarEnvironment environment (false);
    EXPECT_TRUE (environment.declareValue ("a", number (1)));
    // A repeated declaration in the same scope is refused and leaves the first value in place. The
    // same name in an inner scope is accepted, and hides the outer one until that scope is popped.
    EXPECT_FALSE (environment.declareValue ("a", number (2)));
    EXPECT_EQ (describeValue (*environment.lookupValue ("a")), "1i");

    environment.pushScope();
    EXPECT_TRUE (environment.declareValue ("a", number (3)));
    EXPECT_EQ (describeValue (*environment.lookupValue ("a")), "3i");
    // A host definition in an outer scope hides a declaration in an inner one, and blocks new ones.
    environment.scopes.front()->definitions["b"] = number (4);
    EXPECT_FALSE (environment.declareValue ("b", number (5)));
    environment.popScope();
    EXPECT_EQ (describeValue (*environment.lookupValue ("a")), "1i");

    EXPECT_TRUE (environment.defineValue ("c", number (6)));
    EXPECT_FALSE (environment.defineValue ("c", number (7)));
    // The name a is declared, not defined, so a search for definitions does not find it although
    // lookupValue does.
    EXPECT_EQ (environment.findDefinition ("a"), nullptr);
    EXPECT_EQ (environment.lookupValue ("nothing"), nullptr);
    EXPECT_TRUE (environment.postfixOperators.empty());
    EXPECT_EQ (environment.findDefinition ("abs"), nullptr);

    // With no scope left there is nowhere to bind a name, so each attempt must fail through its
    // return value.
    environment.popScope();
    EXPECT_FALSE (environment.defineValue ("d", number (1)));
    EXPECT_FALSE (environment.declareValue ("d", number (1)));
    EXPECT_EQ (environment.defineVariable ("d", 1, false), nullptr);
}

TEST (VLangEnvironment, DefaultEnvironmentHoldsTheSealedBuiltins)
{
    auto& builtins = *VarEnvironment::defaultEnvironment;
    ASSERT_EQ (builtins.scopes.size(), 1u);
    EXPECT_TRUE (builtins.scopes[0]->sealed);
    // Adding or removing a built-in means changing this count as well.
    EXPECT_EQ (builtins.scopes[0]->definitions.size(), 31u);
    EXPECT_FALSE (builtins.defineValue ("new", number (1)));
    EXPECT_EQ (builtins.defineFunction ("new", [] { return juce::var(); }), nullptr);

    VarEnvironment inheriting (true);
    ASSERT_EQ (inheriting.scopes.size(), 2u);
    // Pointer equality shows that the built-in scope is shared, not copied, which is why it has to
    // be sealed.
    EXPECT_EQ (inheriting.scopes[0], builtins.scopes[0]);
    // A declaration is blocked by a definition in an outer scope, so VLang code cannot redeclare
    // abs. The host can still define it, because that looks only at the environment's own scope.
    EXPECT_FALSE (inheriting.declareValue ("abs", number (1)));
    EXPECT_TRUE (inheriting.isSealedBinding ("abs"));

    // A host definition of a built-in's name lands in the environment's own scope and hides it.
    auto ownAbs = inheriting.defineFunction ("abs", [] (const juce::var&) { return juce::var ("mine"); });
    ASSERT_NE (ownAbs, nullptr);
    EXPECT_EQ (inheriting.lookupValue ("abs"), ownAbs);
    // The environment's own scope now has an abs, so a second definition is refused like any
    // duplicate.
    EXPECT_EQ (inheriting.defineFunction ("abs", [] (const juce::var&) { return juce::var(); }), nullptr);
    Snippet run ("var r = abs(-1);", &inheriting);
    EXPECT_EQ (run.value ("r"), "\"mine\"");
}

// The built-in scope is shared by every environment; VLang code in one of them must not be
// able to change what the built-ins are for the others.
TEST (VLangEnvironment, BuiltinScopeCannotBeChangedThroughAnyEnvironment)
{
    // A refused assignment yields two messages, the reason and then the unknown operator, while a
    // refused ++ or -- yields one. In the last row copy is a variable of its own and may be
    // reassigned, but the members it took over from testObj remain const.
    const SnippetCase cases[] = {
        { "abs = 5; var r = abs(-2);", "r=2", "Cannot assign to built-in identifier! ; Unknown binary operator '='!" },
        { "testObj = 1; testObj += \"x\"; testObj++; ++testObj; --testObj;", "testObj=\"testObjValue\"",
          "Cannot assign to built-in identifier! ; Unknown binary operator '='! ; Cannot assign to built-in identifier! ; "
          "Unknown binary operator '+='! ; Cannot modify built-in identifier! ; Cannot modify built-in identifier! ; Cannot modify built-in identifier!" },
        { "testObj.memberVar = 3; testObj.memberVar++; var m = testObj.memberVar;", "m=0i",
          "Cannot assign to built-in identifier! ; Unknown binary operator '='! ; Cannot modify const identifier!" },
        { "var copy = testObj; copy.memberVar = 3; copy.memberFunc = 1; copy = 2;", "copy=2",
          "Cannot assign to const identifier! ; Unknown binary operator '='! ; Cannot assign to const identifier! ; Unknown binary operator '='!" },
    };

    for (auto& c : cases)
        checkSnippet (c);

    // A fresh environment reads the same shared scope, so a change that leaked from the rows above
    // would show here.
    Snippet other ("var a = abs(-3); var t = testObj; var m = testObj.memberVar; var f = testObj.memberFunc();");
    EXPECT_EQ (other.values ({ "a", "t", "m", "f" }), "a=3 ; t=\"testObjValue\" ; m=0i ; f=\"Hello from memberFunc!\"");

    LogCapture log;
    VarEnvironment host (true);
    EXPECT_FALSE (host.setVariable ("testObj", 3));
    EXPECT_EQ (log.count ("Identifier 'testObj' is built in and cannot be changed!"), 1);
    EXPECT_EQ (describeValue (*host.lookupValue ("testObj")), "\"testObjValue\"");
}

TEST (VLangEnvironment, SetVariableAndDerivation)
{
    LogCapture log;
    VarEnvironment environment (true);
    auto k = environment.defineVariable ("k", juce::var (1), true);
    ASSERT_NE (k, nullptr);
    k->setMember ("m", juce::var (2), false);

    // The host may overwrite a const variable. The new value is written into the same Value
    // object, so k sees it, and the const flag and the member m survive.
    EXPECT_TRUE (environment.setVariable ("k", "text"));
    EXPECT_EQ (describeValue (*k), "const \"text\"");
    EXPECT_TRUE (k->hasMember ("m"));

    // An unknown name is not created, and a function cannot be turned into a variable. The two
    // refusals log different messages.
    EXPECT_FALSE (environment.setVariable ("unknown", 1));
    EXPECT_EQ (log.count ("Variable 'unknown' not found!"), 1);
    EXPECT_FALSE (environment.setVariable ("abs", 1));
    EXPECT_EQ (log.count ("Identifier 'abs' is not a variable!"), 1);
    EXPECT_EQ (describeValue (*environment.lookupValue ("abs")), "<function>");

    environment.postfixOperators["px"] = {};
    // With true, the new environment shares its parent's innermost scope and adds one of its own,
    // giving two scopes. The operator table comes along as well.
    VarEnvironment shared (&environment, true);
    ASSERT_EQ (shared.scopes.size(), 2u);
    EXPECT_EQ (shared.scopes[0], environment.scopes.back());
    EXPECT_EQ (shared.postfixOperators.count ("px"), 1u);
    EXPECT_EQ (shared.lookupValue ("abs"), nullptr); // only the parent's innermost scope is shared

    // With false, every scope is copied, so k is a different object with an equal value, and the
    // copy of the built-in scope remains sealed.
    VarEnvironment copied (&environment, false);
    ASSERT_EQ (copied.scopes.size(), environment.scopes.size());
    EXPECT_TRUE (copied.scopes[0]->sealed);
    EXPECT_NE (copied.lookupValue ("k"), k);
    EXPECT_EQ (describeValue (*copied.lookupValue ("k")), "const \"text\"");

    // Without a parent, only the environment's own scope remains.
    VarEnvironment orphan (nullptr, true);
    EXPECT_EQ (orphan.scopes.size(), 1u);
}
} // namespace malvor::test
