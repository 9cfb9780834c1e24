/*
 * Runs short VLang texts and compares the variables they leave behind, and the lines they log,
 * with literal descriptions. Table rows go through checkLogged or checkSnippet, which parse and
 * run each text in a fresh environment that inherits the built-ins, so rows do not affect each
 * other. A LogCapture has to exist before the text runs, which is why it is created first wherever
 * log output is counted. The later tests leave VLang aside and call Value and wrapFunction
 * directly, to reach copies, lifetimes and argument counts that a text cannot show.
 */
#include "EvalTestHelpers.h"

#include "support/LogCapture.h"

namespace malvor::test
{
namespace
{
/** A snippet together with the one log line it must write, or none. */
struct LoggedCase
{
    const char* source;
    const char* values;
    // An empty text demands that no VLang or error line is written at all. Otherwise this text
    // must be counted exactly once, and other lines are not restricted.
    const char* logLine;
};

/** Lines written by VLang code or reporting an error; the logger's own start-up lines are not counted. */
juce::StringArray relevantLines (const LogCapture& log)
{
    // The level is matched by its opening "[ERROR" only, so whatever follows the level name inside
    // the brackets does not matter.
    juce::StringArray relevant;
    for (auto& line : log.lines())
        if (line.contains ("[VLANG]") || line.contains ("[ERROR"))
            relevant.add (line);
    return relevant;
}

// checkSnippet receives no expected diagnostics, so it also demands that the interpreter reports
// no errors or warnings. A built-in that rejects its argument must therefore log its message and
// return void without becoming an interpreter error.
void checkLogged (const LoggedCase& c)
{
    LogCapture log;
    checkSnippet ({ c.source, c.values });

    if (juce::String (c.logLine).isNotEmpty())
        EXPECT_EQ (log.count (c.logLine), 1) << c.source << "\n" << log.lines().joinIntoString ("\n");
    else
        EXPECT_EQ (relevantLines (log).size(), 0) << c.source << "\n" << log.lines().joinIntoString ("\n");
}
} // namespace

// Wrong types and wrong argument counts do not stop a text: the call yields void and logs one
// message. The last row holds print and assert(false) to returning void without a VLang or error
// line.
TEST (VLangBuiltins, NumericFunctions)
{
    // Literal integers are 64-bit and keep that kind in abs, max and clamp, while floor, ceil and
    // round return doubles even for an integer, so floor(2) is 2d. Halves round away from zero,
    // and 0.49999999999999994 must give 0, which adding 0.5 and flooring would get wrong. With one
    // number present, max and min read the other argument as a number, a list counting as 0. With
    // reversed bounds the lower one is tested first: clamp(5, 10, 0) is 10, but clamp(15, 10, 0)
    // is 0.
    const LoggedCase cases[] = {
        { "var a = abs(-5); var b = abs(-0.0); var c = abs(2.5);", "a=5 ; b=0d ; c=2.5d", "" },
        { "var a = abs(true);", "a=void", "Cannot compute absolute value of the given type!" },
        { "var a = floor(2); var b = ceil(1.2); var c = round(2.5); var d = round(-0.5); var e = round(0.49999999999999994);",
          "a=2d ; b=2d ; c=3d ; d=-1d ; e=0d", "" },
        { "var a = exp(0); var b = exp2(3); var c = log(1); var d = log2(8); var e = log10(1000); var f = log(0);",
          "a=1d ; b=8d ; c=0d ; d=3d ; e=3d ; f=-inf", "" },
        { "var a = sqrt(-1); var b = sqrt(16); var c = sin(0); var d = cos(0); var e = tan(0);", "a=nan ; b=4d ; c=0d ; d=1d ; e=0d", "" },
        { "var a = asin(0); var b = acos(1); var c = atan(0);", "a=0d ; b=0d ; c=0d", "" },
        { "var a = isfinite(1); var b = isinf(1.0 / 0); var c = isnan(sqrt(-1)); var d = isnan(1);", "a=true ; b=true ; c=true ; d=false", "" },
        { "var a = isfinite(\"1\");", "a=void", "Cannot compute isfinite of the given type!" },
        { "var a = isinf(true);", "a=void", "Cannot compute isinf of the given type!" },
        { "var a = isnan(\"x\");", "a=void", "Cannot compute isnan of the given type!" },
        { "var a = exp(\"1\");", "a=void", "Cannot compute exp of the given type!" },
        { "var a = exp2(true);", "a=void", "Cannot compute exp2 of the given type!" },
        { "var a = log([1]);", "a=void", "Cannot compute log of the given type!" },
        { "var a = log2(\"8\");", "a=void", "Cannot compute log2 of the given type!" },
        { "var a = log10(\"8\");", "a=void", "Cannot compute log10 of the given type!" },
        { "var a = sqrt(\"4\");", "a=void", "Cannot compute sqrt of the given type!" },
        { "var a = sin(\"0\");", "a=void", "Cannot compute sin of the given type!" },
        { "var a = cos(\"0\");", "a=void", "Cannot compute cos of the given type!" },
        { "var a = tan(\"0\");", "a=void", "Cannot compute tan of the given type!" },
        { "var a = asin(\"0\");", "a=void", "Cannot compute asin of the given type!" },
        { "var a = acos(\"0\");", "a=void", "Cannot compute acos of the given type!" },
        { "var a = atan(\"0\");", "a=void", "Cannot compute atan of the given type!" },
        { "var a = ceil(\"0\");", "a=void", "Cannot compute ceil of the given type!" },
        { "var a = floor(\"0\");", "a=void", "Cannot compute floor of the given type!" },
        { "var a = round(\"0\");", "a=void", "Cannot round the given type!" },
        { "var a = max(1, 2.5); var b = max(3, true); var c = max(\"7\", 2); var d = max([1], 5); var e = min([1], 5);",
          "a=2.5d ; b=3 ; c=7 ; d=5 ; e=0", "" },
        { "var a = max(\"a\", \"b\");", "a=void", "Cannot compute max of the given types!" },
        { "var a = min(true, false);", "a=void", "Cannot compute min of the given types!" },
        { "var a = clamp(5, 0, 10); var b = clamp(-1, 0, 10); var c = clamp(11, 0, 10); var d = clamp(5, 10, 0); var e = clamp(15, 10, 0);",
          "a=5 ; b=0 ; c=10 ; d=10 ; e=0", "" },
        { "var a = clamp(0.5, 0, 1); var b = clamp(2, 0, 1.5);", "a=0.5d ; b=1.5d", "" },
        { "var a = clamp(\"a\", \"b\", \"c\");", "a=void", "Cannot clamp the given types!" },
        { "var a = abs(1, 2);", "a=void", "Calling vlang function with wrong number of arguments!" },
        { "var a = testObj.memberFunc(1);", "a=void", "Calling vlang function with wrong number of arguments!" },
        { "var a = print(1); var b = assert(false);", "a=void ; b=void", "" },
    };

    for (auto& c : cases)
        checkLogged (c);
}

TEST (VLangBuiltins, HostIntegersKeepTheirKind)
{
    // The host values are 32-bit, unlike literals in a text, so the results show which argument's
    // kind a built-in keeps.
    VarEnvironment environment (true);
    environment.defineVariable ("h", juce::var (-3), false);
    environment.defineVariable ("k", juce::var (7), false);

    // With h = -3 and k = 7, clamp returns its lower bound, the literal 0, and so has no "i"
    // suffix. Mixing h with the double 2.0 turns the result of min into a double, -3d.
    Snippet run ("var a = abs(h); var b = max(h, k); var c = clamp(h, 0, k); var d = min(h, 2.0);", &environment);
    EXPECT_EQ (run.values ({ "a", "b", "c", "d" }), "a=3i ; b=7i ; c=0 ; d=-3d");
}

TEST (VLangBuiltins, LogFunctionsWriteOneLineAtTheirLevel)
{
    // Each tag is left open at the end so that the check does not depend on what follows the level
    // name.
    const std::pair<const char*, const char*> levels[] = {
        { "logTrace", "[TRACE" }, { "logDebug", "[DEBUG" }, { "logInfo", "[INFO" },
        { "logWarn", "[WARN" }, { "logError", "[ERROR" }, { "logFatal", "[FATAL" },
    };

    for (auto& [function, level] : levels)
    {
        // A new capture for each function keeps the line count at one; a shared one would add up
        // over the loop.
        LogCapture log;
        Snippet run (juce::String ("var r = ") + function + "(\"hi \" + 2);");
        EXPECT_EQ (run.value ("r"), "void");

        const auto lines = relevantLines (log);
        // This must stop the test on failure, because the checks below read the first line.
        ASSERT_EQ (lines.size(), 1) << function;
        EXPECT_TRUE (lines[0].contains ("] [VLANG]: hi 2 {")) << lines[0];
        EXPECT_TRUE (lines[0].contains (level)) << lines[0];
    }

    // The first call has the right argument count but passes a list, which is logged as empty
    // text. The second has one argument too many, so it logs only the complaint about the count.
    LogCapture log;
    Snippet list ("logInfo([1, 2]); logInfo(1, 2);");
    EXPECT_EQ (log.count ("[VLANG]:"), 0);
    const auto lines = relevantLines (log);
    ASSERT_EQ (lines.size(), 2);
    EXPECT_EQ (log.count ("Calling vlang function with wrong number of arguments!"), 1);
    // The two spaces before the brace are the point: nothing stands between the tag's own space
    // and the one after the message.
    EXPECT_TRUE (lines[0].contains ("] [VLANG]:  {")) << lines[0];
}

// Lists are shared, not copied, by assignment and by push: after b = a, b.push(2) also changes a.
// A method fetched from a list stays bound to that list, so size() still returns 2 after l is
// assigned [5].
TEST (VLangListMethods, MethodsAndTheirEdges)
{
    // push returns the new size, and pop and remove return the element taken out, or void if there
    // is none. An index is truncated, so remove(1.9) takes element 1, and a void index counts as
    // 0. contains compares loosely, so 2 matches "2", but a list matches nothing, not even one
    // with equal elements. Extra arguments to push are ignored, and push() adds nothing and
    // returns the current size.
    const SnippetCase cases[] = {
        { "var l = [10, 20, 30]; var a = l.size(); var b = l.push(40); var c = l.pop(); var d = l.remove(1);",
          "a=3 ; b=4 ; c=40 ; d=20 ; l=[10, 30]" },
        { "var l = [10, 20]; var a = l.remove(5); var b = l.remove(-1); var c = l.remove([0]);", "a=void ; b=void ; c=void ; l=[10, 20]" },
        { "var l = [10, 20, 30]; var a = l.remove(1.9); var v; var b = l.remove(v);", "a=20 ; b=10 ; l=[30]" },
        { "var l = []; var a = l.pop(); var b = l.clear(); var c = l.size();", "a=void ; b=void ; c=0 ; l=[]" },
        { "var l = [1, \"2\", [3]]; var a = l.contains(2); var b = l.contains([3]); var c = l.contains(4);", "a=true ; b=false ; c=false" },
        { "var l = [[1]]; var a = l.contains(1);", "a=false" },
        { "var l = [1]; var a = l.push(2, 3); var b = l.push(); var c = l.remove(); var d = l.contains();", "a=2 ; b=2 ; c=void ; d=false ; l=[1, 2]" },
        { "var a = [1]; var b = a; b.push(2); var n = a.size();", "n=2 ; a=[1, 2]" },
        { "var inner = [1]; var outer = []; outer.push(inner); inner.push(2);", "outer=[[1, 2]]" },
        { "var l = [1, 2]; var size = l.size; l = [5]; var n = size();", "n=2 ; l=[5]" },
        { "var l = [1]; l.clear(); var n = l.size();", "n=0" },
    };

    for (auto& c : cases)
        checkSnippet (c);
}

// A method of a list that no variable holds (a literal) still finds its list: the call holds
// it while it runs.
TEST (VLangListMethods, MethodsOfAListNothingElseHolds)
{
    // The nested row needs two unnamed lists alive at once: the inner size() yields 2 while the
    // outer list waits for its contains call.
    const SnippetCase cases[] = {
        { "var a = [1, 2].contains(1); var b = [1, 2].size(); var c = [[1]].contains([1]);", "a=true ; b=2 ; c=false" },
        { "var m = [].size(); var p = [3, 4].pop(); var q = [3, 4].push(5); var r = [3, 4].remove(0);", "m=0 ; p=4 ; q=3 ; r=3" },
        { "var n = [1, 2].size() + [3].size(); var t = [1, 2].contains([1, 2].size());", "n=3 ; t=true" },
    };

    for (auto& c : cases)
        checkSnippet (c);
}

// A list that holds itself, directly or through a copy, goes with the last variable that holds
// it; a method fetched from it keeps it, and still acts on it, until the method goes too.
TEST (VLangListMethods, ListHoldingItselfIsFreed)
{
    struct Case
    {
        const char* source;
        const char* kept; // a variable whose function Value is kept past the run, or ""
        int sizeAfterCall; // what "size" of the list reports after the kept function ran
    };

    // In the last row the list holds 1 and itself when its push is fetched. Calling that push with
    // 3 after the run makes three elements, hence the 3. The other rows keep no function, so their
    // 0 is not read.
    const Case cases[] = {
        { "var a = [1]; a.push(a);", "", 0 },
        { "var a = []; var b = a; b.push(a); a.push(b); var n = b.size();", "", 0 },
        { "var a = [1]; a.push(a); var s = a[1]; s.push(s); a = [];", "", 0 },
        { "var a = [1]; a.push(a); var p = a.push; a = [2];", "p", 3 },
    };

    for (auto& c : cases)
    {
        // A weak pointer watches the vector without holding it, so it can tell when the last real
        // holder is gone.
        std::weak_ptr<std::vector<std::shared_ptr<Value>>> elements;
        // Declared outside the inner block so that it outlives the environment, the interpreter
        // and the program, which all end with that block.
        Value::NativeFunction kept;

        {
            VarEnvironment environment (true);
            VarASTInterpreter interpreter (&environment);
            auto program = parseProgram (c.source);

            // Statement by statement, to catch the first vector of a before the code drops it.
            for (auto& statement : *program)
            {
                interpreter.visitStatement (*statement);

                // An empty weak pointer counts as expired, so this latches onto the first list
                // that a holds. In the rows that later reassign a, the variable s or p still holds
                // the old list, so the watch does not move on to the new one.
                if (elements.expired())
                    if (auto a = environment.lookupValue ("a"))
                        if (auto* list = std::get_if<Value::List> (&a->content))
                            elements = *list;
            }

            EXPECT_EQ (joinMessages (interpreter.errors), "") << c.source;
            ASSERT_FALSE (elements.expired()) << c.source;

            // The callable is copied while the environment still exists; after the block the
            // variable can no longer be looked up.
            if (juce::String (c.kept).isNotEmpty())
                kept = std::get<Value::Function> (environment.lookupValue (c.kept)->content).callable;
        }

        // Only the kept function can hold the list now, so the list being alive shows that a
        // fetched method keeps it. Clearing the function removes that last holder.
        if (kept)
        {
            ASSERT_FALSE (elements.expired()) << c.source;
            Value three (juce::var (3), false);
            EXPECT_EQ (describeValue (kept (&three, 1)), juce::String (c.sizeAfterCall)) << c.source;
            kept = nullptr;
        }

        // The list still contains itself here, so plain shared ownership of its elements would
        // keep it alive forever and fail this check.
        EXPECT_TRUE (elements.expired()) << c.source;
    }
}

TEST (VLangValue, CopiesAndMemberOperations)
{
    Value list (Value::List (std::make_shared<std::vector<std::shared_ptr<Value>>>()));
    // The copy shares the vector, so the element pushed through it below is counted by the size
    // method of the first Value.
    Value copy (list);
    Value pushed (juce::var (1), false);
    std::get<Value::Function> (copy.getMember ("push")->content).callable (&pushed, 1);
    auto size = std::get<Value::Function> (list.getMember ("size")->content).callable (nullptr, 0);
    EXPECT_EQ (describeValue (size), "1");
    EXPECT_EQ (std::get<Value::Function> (list.getMember ("remove")->content).numArgs, 1);

    // Replacing the content with a plain value must also remove the list methods, or size would
    // still act on a list the Value no longer holds. The const flag is set here too and carries
    // over to copies.
    list.setVar (juce::var (3), true);
    EXPECT_FALSE (list.hasMember ("size"));
    EXPECT_EQ (describeValue (list), "const 3i");
    EXPECT_TRUE (Value (list).isConst);

    auto old = std::make_shared<Value> (juce::var (1), false);
    list.setMember ("m", old);
    // Setting an existing member puts a new Value in its place instead of writing into the old
    // one. Whoever still holds the old pointer keeps seeing 1 while the member reads 2.
    list.setMember ("m", juce::var (2), false);
    EXPECT_EQ (describeValue (*list.getMember ("m")), "2i");
    EXPECT_EQ (describeValue (*old), "1i");
    EXPECT_EQ (list.getMember ("none"), nullptr);

    Value plain;
    // List methods can be filled in only when the content is a list; on a plain value the variant
    // access throws.
    EXPECT_THROW (plain.populateListMethods(), std::bad_variant_access);
    EXPECT_EQ (Value (Value::Function {}).getVar(), nullptr);
}

TEST (VLangFunctionWrapping, CountsKindsAndStrings)
{
    LogCapture log;
    int calls = 0;
    // The wrapper takes the expected argument count and kinds from the lambda's parameters, so the
    // 32-bit 7 arrives in b as the text "7".
    auto two = wrapFunction ([&calls] (const juce::var& a, const juce::String& b) { ++calls; return juce::var (a.toString() + "|" + b); });

    Value arguments[] = { Value (juce::var (1.5), false), Value (juce::var (7), false), Value (juce::var ("x"), false) };
    EXPECT_EQ (describeValue (two (arguments, 2)), "\"1.5|7\"");
    // One argument too many or too few is refused before the lambda runs: calls stays at 1 and
    // each attempt logs one line.
    EXPECT_EQ (describeValue (two (arguments, 3)), "void");
    EXPECT_EQ (describeValue (two (arguments, 1)), "void");
    EXPECT_EQ (calls, 1);
    EXPECT_EQ (log.count ("Calling vlang function with wrong number of arguments!"), 2);

    // A list has no plain value to hand over, so a wrapped function receives a void in its place.
    auto one = wrapFunction ([] (const juce::var& a) { return juce::var (a.isVoid()); });
    Value listArgument (Value::List (std::make_shared<std::vector<std::shared_ptr<Value>>>()));
    EXPECT_EQ (describeValue (one (&listArgument, 1)), "true");

    auto none = wrapFunction ([] { return juce::var (5); });
    EXPECT_EQ (describeValue (none (nullptr, 0)), "5i");

    Value host (juce::var (0), false);
    host.setMemberFunction ("f", [] { return juce::var (1); });
    // The second function replaces the first under the same name, and its argument count follows,
    // from 0 to 1.
    host.setMemberFunction ("f", [] (const juce::var&) { return juce::var (2); });
    EXPECT_EQ (std::get<Value::Function> (host.getMember ("f")->content).numArgs, 1);
}
} // namespace malvor::test
