// A tree parsed once is run again and again, in one environment or several, while the names it
// uses are bound, hidden and unbound around it: every run must see the bindings of its moment.
#include "EvalTestHelpers.h"

namespace malvor::test
{
namespace
{
/** The datum of a name bound in the environment, described; "<unbound>" when there is none. */
juce::String valueOf (VarEnvironment& environment, const juce::String& name)
{
    auto found = environment.lookupValue (name);
    return found != nullptr ? describeValue (*found) : juce::String ("<unbound>");
}
} // namespace

TEST (VLangRepeatedEvaluation, OneTreeFollowsTheBindingsOfEachRun)
{
    // The same identifier node in a function body resolves in its caller's scopes, which change
    // from call to call within one loop pass.
    checkSnippet ({ "var g() { return x; } var x = 1; var r = 0;"
                    "for (var i = 0; i < 3; i++) { r += g(); { var x = 100; r += g(); } r += g(); }",
                    "r=306" });
    // A declaration made on some passes only hides the outer name on those passes.
    checkSnippet ({ "var x = 1; var r = 0; var g() { return x; }"
                    "for (var i = 0; i < 4; i++) { if (i == 2) { var x = 10; r += g(); } r += g(); }",
                    "r=14" });

    auto program = parseProgram ("out = v * 2;");

    // A host definition made between runs hides the declaration the first run read.
    VarEnvironment first (true);
    Snippet declare ("var v = 1; var out = 0;", &first);
    VarASTInterpreter interpreter (&first);
    interpreter.execute (program);
    EXPECT_EQ (valueOf (first, "out"), "2");
    first.pushScope();
    first.defineVariable ("v", juce::var (7), false);
    interpreter.execute (program);
    EXPECT_EQ (valueOf (first, "out"), "14");
    first.popScope();
    interpreter.execute (program);
    EXPECT_EQ (valueOf (first, "out"), "2");

    // The same tree in environments that take turns, and in one made where another has gone.
    for (int round = 0; round < 3; ++round)
    {
        for (int base : { 3, 5 })
        {
            auto environment = std::make_unique<VarEnvironment> (true);
            environment->defineVariable ("v", juce::var (base + round), false);
            environment->defineVariable ("out", juce::var(), false);
            VarASTInterpreter runner (environment.get());
            runner.execute (program);
            EXPECT_EQ (valueOf (*environment, "out"), juce::String ((base + round) * 2)) << "round " << round << ", base " << base;
            EXPECT_TRUE (runner.errors.empty()) << joinMessages (runner.errors);
        }
    }

    VarEnvironment a (true), b (true);
    a.defineVariable ("v", juce::var (1), false);
    b.defineVariable ("v", juce::var (10), false);
    a.defineVariable ("out", juce::var(), false);
    b.defineVariable ("out", juce::var(), false);
    VarASTInterpreter inA (&a), inB (&b);

    for (int i = 0; i < 3; ++i)
    {
        inA.execute (program);
        inB.execute (program);
    }

    EXPECT_EQ (valueOf (a, "out"), "2");
    EXPECT_EQ (valueOf (b, "out"), "20");
}

TEST (VLangRepeatedEvaluation, AResultKeptByTheCallerIsNotChangedByTheNextRun)
{
    VarEnvironment environment (true);
    environment.defineVariable ("x", juce::var (2), false);
    VarASTInterpreter interpreter (&environment);

    auto program = parseProgram ("x * 3; 5; x++;");
    ASSERT_EQ (program->size(), 3u);
    auto expressionOf = [&] (size_t i) { return (*program)[i]->as<ASTStatementExpression>()->expression.get(); };

    for (size_t i = 0; i < program->size(); ++i)
    {
        auto kept = interpreter.evaluate (expressionOf (i));
        const auto before = describeValue (*kept);
        kept->isConst = true; // the caller's own change to its result
        auto next = interpreter.evaluate (expressionOf (i));

        EXPECT_NE (kept, next) << i;
        EXPECT_EQ (describeValue (*kept), "const " + before) << i;
        EXPECT_FALSE (next->isConst) << i;
    }

    EXPECT_EQ (valueOf (environment, "x"), "4");
    EXPECT_EQ (describeValue (*interpreter.evaluate (expressionOf (0))), "12");
    EXPECT_EQ (describeValue (*interpreter.evaluate (expressionOf (1))), "5");
    EXPECT_TRUE (interpreter.errors.empty()) << joinMessages (interpreter.errors);
}
} // namespace malvor::test
