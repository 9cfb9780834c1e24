#include "EvalTestHelpers.h"

#include "support/LogCapture.h"

namespace malvor::test
{
TEST (VLangExpressions, IdentifiersListsSubscriptsMembersCalls)
{
    const SnippetCase cases[] = {
        { "var l = [[1], [2]]; (l[0]).push(5); var n = (l[0]).size();", "n=2 ; l=[[1, 5], [2]]" },
        { "var a = 1; var l = [a]; a = 2;", "l=[1]" },
        { "var inner = [1]; var l = [inner]; inner.push(2);", "l=[[1, 2]]" },
        { "var l = [1, 2]; var x = l[2];", "x=void", "List index out of bounds!" },
        { "var l = [1, 2]; var x = l[-1];", "x=void", "List index out of bounds!" },
        { "var l = [1, 2]; var x = l[1.0]; var y = l[true];", "x=void ; y=void", "List index must be an integer! ; List index must be an integer!" },
        { "var x = 5; var y = x[0];", "y=void", "Subscript operator applied to non-list value!" },
        { "var l = [1]; var n = 0; l.nope(n++);", "n=0", "Variable does not have member 'nope'! ; Cannot call non-function object!" },
        { "var x = 5; var n = 0; x(n++);", "n=0", "Cannot call non-function object!" },
        { "var x = z + 1;", "x=1", "Cannot find identifier 'z'!" },
        { "var a = true ? 1 : 2; var b = 0 ? 1 : 2; var c = [1] ? 1 : 2;", "a=1 ; b=2 ; c=void", "Condition expression must be a var!" },
        { "var n = 0; var a = true ? 1 : n++;", "a=1 ; n=0" },
        { "var a = testObj; var b = testObj.memberVar; var c = testObj.memberFunc();",
          "a=\"testObjValue\" ; b=0i ; c=\"Hello from memberFunc!\"" },
        // Arguments are copies: the callee cannot change the caller's variable, but a list is shared.
        { "var set(var p) { p = 9; } var keep = 1; set(keep);", "keep=1" },
        { "var add(var p) { p.push(9); } var shared = [1]; add(shared);", "shared=[1, 9]" },
    };

    for (auto& c : cases)
        checkSnippet (c);
}

TEST (VLangStatements, ScopesDeclarationsAndControlFlow)
{
    const SnippetCase cases[] = {
        { "var x = 1; { var x = 2; var y = x; } var z = x;", "x=1 ; z=1 ; y=<unbound>" },
        { "var x = 1; var x = 2; x = 3;", "x=3" },
        { "var abs = 3;", "abs=<function>" },
        { "var a = 0; if (a) a = 1; else a = 2; var b = 0; if (1) b = 5;", "a=2 ; b=5" },
        { "if ([1]) {} var after = 1;", "after=1", "Condition expression must be a var!" },
        { "var s = 0; for (var i = 0; i < 10; i++) { if (i == 3) break; s += i; }", "s=3 ; i=<unbound>" },
        { "var steps = 0; for (var i = 0; i < 5; steps++) { break; }", "steps=0" },
        { "var n = 0; for (;;) { n++; if (n == 4) break; }", "n=4" },
        { "var ran = 0; for (; [1]; ) { ran = 1; }", "ran=0", "Condition expression must be a var!" },
        { "break; var x = 1;", "x=1", "Cannot break outside of a loop!" },
        { "var a = 1; return; a = 2;", "a=1" },
        // A break in a function called from a loop body ends that loop.
        { "var count = 0; var stop() { break; count = 100; } for (var i = 0; i < 5; i++) { count++; stop(); }", "count=1" },
    };

    for (auto& c : cases)
        checkSnippet (c);
}

TEST (VLangStatements, UserFunctionsAndRecursion)
{
    const SnippetCase cases[] = {
        { "var f(var a, var b = a + 1) { return b; } var r = f(4); var s = f(1, 7); var t = f(1, 2, 3);", "r=5 ; s=7 ; t=2" },
        { "var f(var a) { return a; } var r = f();", "r=void", "Missing value for parameter 'a' without default value!" },
        { "var f() { return; } var r = f(); var g() { } var q = g();", "r=void ; q=void" },
        { "var n = 0; var f() { return 1; n = 5; } var r = f();", "r=1 ; n=0" },
        { "var f() { for (var i = 0; ; i++) { if (i == 3) return i * 10; } } var r = f();", "r=30" },
        { "var fib(var n) { if (n < 2) return n; return fib(n - 1) + fib(n - 2); } var r = fib(15);", "r=610" },
        { "var fact(var n) { if (n <= 1) { { return 1; } } return n * fact(n - 1); } var r = fact(10); var after = 1;",
          "r=3628800 ; after=1" },
        // Names in a body resolve where the function is called.
        { "var g() { return hidden; } var r = 0; { var hidden = 7; r = g(); }", "r=7" },
        { "var f(const var c) { c = 1; return c; } var r = f(5);", "r=5", "Cannot assign to const identifier! ; Unknown binary operator '='!" },
        { "var f = 0; { var inner() { return 4; } f = inner; } var r = f();", "r=4" },
        // Runaway recursion is stopped and reported instead of exhausting the stack.
        { "var f() { return f(); } var r = f(); var after = 1;", "r=void ; after=1", "Too many nested calls of function 'f'!" },
    };

    for (auto& c : cases)
        checkSnippet (c);
}

// A user function is a Value that can be kept anywhere; calling it after the interpreter or
// the caller's copy of the tree has gone must neither crash nor run freed code.
TEST (VLangStatements, UserFunctionOutlivingItsInterpreterIsHarmless)
{
    LogCapture log;
    VarEnvironment environment (true);
    std::shared_ptr<Value> kept;

    {
        auto interpreter = std::make_unique<VarASTInterpreter> (&environment);
        auto program = parseProgram ("var twice(var x) { return x * 2; }");
        interpreter->execute (program);
        program.reset(); // the caller drops its tree; the function still shares it

        kept = environment.lookupValue ("twice");
        ASSERT_NE (kept, nullptr);

        Value argument (juce::var (21), false);
        auto result = std::get<Value::Function> (kept->content).callable (&argument, 1);
        EXPECT_EQ (describeValue (result), "42");
    }

    Value argument (juce::var (1), false);
    auto result = std::get<Value::Function> (kept->content).callable (&argument, 1);
    EXPECT_EQ (describeValue (result), "void");
    EXPECT_EQ (log.count ("Cannot call function 'twice': the code that declared it is no longer loaded!"), 1);

    // Called from VLang code run by a new interpreter in the same environment.
    Snippet later ("var r = twice(3);", &environment);
    EXPECT_EQ (later.value ("r"), "void");
    EXPECT_EQ (later.errors(), "");
}

// A host may run statements by visiting them rather than through execute; the functions they
// declare (and the functions those declare when called) share the parts of the tree they need,
// so they run correctly after the tree is gone.
TEST (VLangStatements, UserFunctionsDeclaredByVisitingOutliveTheTree)
{
    VarEnvironment environment (true);
    VarASTInterpreter interpreter (&environment);

    {
        auto program = parseProgram ("var outer(var x) { var inner(var y, var z = y + 1) { return z; } return inner(x) * 2; }");
        for (auto& statement : *program)
            interpreter.visitStatement (*statement);
    }

    auto reused = parseProgram ("var a = 1; var b = [a, 2, 3]; var c = \"text\" + a; var d(var q) { return q; }");
    auto outer = environment.lookupValue ("outer");
    ASSERT_NE (outer, nullptr);

    Value argument (juce::var (20), false);
    EXPECT_EQ (describeValue (std::get<Value::Function> (outer->content).callable (&argument, 1)), "42");
    EXPECT_EQ (joinMessages (interpreter.errors), "");
}

TEST (VLangStatements, EachExecutedTextStartsWithNothingPending)
{
    VarEnvironment environment (true);
    VarASTInterpreter interpreter (&environment);
    interpreter.execute (parseProgram ("var before = 1; return before;"));
    ASSERT_TRUE (interpreter.returnValue.has_value());

    interpreter.execute (parseProgram ("var after = 2;"));
    EXPECT_EQ (describeValue (*environment.lookupValue ("after")), "2");
    EXPECT_FALSE (interpreter.returnValue.has_value());
}

TEST (VLangStatements, ErrorsAreLoggedWithTheirSource)
{
    LogCapture log;
    Snippet run ("var x = missing;");
    EXPECT_EQ (log.count (juce::String::fromUTF8 ("\xe2\x9d\x8c Error from vlang::VarASTInterpreter: Cannot find identifier 'missing'!")), 1);
    ASSERT_EQ (run.interpreter->errors.size(), 1u);
    EXPECT_EQ (run.interpreter->errors[0].start.index, 8);
    EXPECT_EQ (run.interpreter->errors[0].severity, Diagnostic::errorSeverity);
}
} // namespace malvor::test
