// Reading and writing model properties from VLang, with the texts of every refusal.
#include "MvcVlangTestSupport.h"

#include "velmo_mvc/mvc/vlang/MVCErrorCheckerInterpreter.h"
#include "velmo_mvc/mvc/vlang/ModelNodePropertyData.h"

namespace mv = velmo::mvc::vlang;
using namespace malvor::test;

namespace
{
// Each test gets its own root, but definitions are cached for the whole run, hence the "interp"
// prefix on the document names.
struct InterpreterFixture : ::testing::Test
{
    InterpreterFixture()
    {
        mv::installModelVLangBinding();
        addLevelDocuments (docs, "interp");
        root = docs.create ("interpRoot.xml");
    }

    /** Runs "result = <expression>;" in the root's environment; the Value the name holds. */
    juce::var evaluate (const juce::String& expression)
    {
        // A new interpreter for each call means firstError() speaks of the last expression only.
        // It is a member so that its errors can still be read after the return, while variables
        // live on in the root's environment.
        interpreter = std::make_unique<mv::MVCVarASTInterpreter> (root->getEnvironment());
        auto value = interpreter->evaluate (mv::parseExpressionFromText (expression).get());
        const auto* datum = value->getVar();
        // Lists and functions have no var. The marker text keeps them apart from a void var, which
        // is a valid result of an unresolved read.
        return datum != nullptr ? *datum : juce::var ("<not a var>");
    }

    // An empty text stands for no error, so the tables can write "" for rows that must succeed.
    juce::String firstError() const
    {
        return interpreter->getErrors().empty() ? juce::String() : interpreter->getErrors().front().message;
    }

    void run (const juce::String& code)
    {
        // Replaces the interpreter and with it the errors of the previous run. Variables the code
        // declares stay in the root's environment and can be looked up there afterwards.
        interpreter = std::make_unique<mv::MVCVarASTInterpreter> (root->getEnvironment());
        interpreter->execute (parseMvcCode (code));
    }

    ModelDocuments docs;
    std::shared_ptr<velmo::mvc::ModelNode> root;
    std::unique_ptr<mv::MVCVarASTInterpreter> interpreter;
};
} // namespace

TEST_F (InterpreterFixture, Reads)
{
    ASSERT_NE (root, nullptr);
    ASSERT_NE (root->getEnvironment(), nullptr);
    root->getSubModel ("in")->set ("level", -6.0);
    root->getSubModel ("in")->set ("mode", 1);
    // A value outside the entries can only be stored from outside the property's own checks.
    root->getSubModel ("in")->getPropertyInfo ("odd")->value = 7;

    struct Case
    {
        const char* expression;
        juce::var expected;
        const char* error;
    };

    // Level was set from its default 0 to -6, so previousValue is 0, and out:level is still 0, so
    // the sum is -6. The clamp of -6 to -3..3 gives -3. A plain read of something unresolved gives
    // void without an error, and .changed gives false, but .min on it is refused, with different
    // texts for a missing property and a missing definition. Of three path parts the first is
    // ignored, and four parts resolve to nothing.
    const Case cases[] {
        { "${count}", 3, "" },
        { "${in:level}", -6.0, "" },
        { "${/in:level} + ${/out:level}", -6.0, "" },
        { "${ignored:in:level}", -6.0, "" },
        { "${in:level}.previousValue", 0.0, "" },
        { "${in:level}.changed", false, "" },
        { "${in:level}.aboutToChange", false, "" },
        { "${in:missing}", juce::var(), "" },
        { "${in:missing}.changed", false, "" },
        { "${in:level}.min", -60, "" },
        { "${in:level}.max + 0", 12, "" },
        { "${in:mode}.name", "On", "" },
        { "${in:mode}.colour", "red", "" },
        { "${in:odd}.min", 2, "" }, // attributes come before the enum entry
        { "${in:odd}.name", juce::var(), "Invalid value for enum property member access" },
        { "${in:mode}.size", juce::var(), "Enum property value does not have attribute 'size'!" },
        { "${in:level}.size", juce::var(), "Variable does not have member 'size'!" },
        { "${in:missing}.min", juce::var(), "Missing property definition for member access" },
        { "${nowhere:level}.min", juce::var(), "Missing property for member access" },
        { "${nowhere:level}", juce::var(), "" },
        { "${a:b:c:d}", juce::var(), "" },
        { "${in/level}", juce::var(), "" },
        { "${count:}", 3, "" },
        { "clamp(${in:level}, -3, 3)", -3.0, "" },
        // A method of a list nothing else holds finds its list.
        { "[${count}, 2].contains(3)", true, "" },
        { "[${count}, 2].size()", 2, "" },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.expression);
        const auto result = evaluate (c.expression);
        // juce::var compares by converting, so a 0 or false can equal a void var. Checking for
        // void separately keeps a missing value from passing as a zero.
        EXPECT_EQ (result.isVoid(), c.expected.isVoid());
        EXPECT_TRUE (result == c.expected) << result.toString() << " expected " << c.expected.toString();
        EXPECT_EQ (firstError(), juce::String (c.error));
    }
}

TEST_F (InterpreterFixture, UnresolvedReferencesLogEveryTime)
{
    // Both evaluations must log, so a repeated reference is not silenced after its first message.
    // The interpreter itself records no error for such a read.
    LogCapture log;
    evaluate ("${nowhere:level}");
    evaluate ("${nowhere:level}");
    EXPECT_EQ (log.count ("Property 'nowhere:level' not found!"), 2);
}

TEST_F (InterpreterFixture, Writes)
{
    struct Case
    {
        const char* code;
        double inLevel;   // in:level afterwards (starting from 2)
        juce::String outName; // out:name afterwards (starting from "amp")
        const char* error;
    };

    // Each row starts from level 2 and name "amp": 2 + 3 is 5, 2 * 4 is 8, and (2 - 1) / 2 is 0.5.
    // A list or a function such as clamp is not a var, so those writes are refused and the
    // property keeps its old value. Unlike a read, a write to an unresolved reference is an error.
    const Case cases[] {
        { "${in:level} = 5;", 5.0, "amp", "" },
        { "${in:level} += 3;", 5.0, "amp", "" },
        { "${in:level} *= 4;", 8.0, "amp", "" },
        { "${in:level} -= 1; ${in:level} /= 2;", 0.5, "amp", "" },
        { "${out:name} = 'cab';", 2.0, "cab", "" },
        { "${out:name} += '-x';", 2.0, "amp-x", "" },
        { "${in:level} = [1, 2];", 2.0, "amp", "Cannot assign non-var value to property!" },
        { "${in:level} = clamp;", 2.0, "amp", "Cannot assign non-var value to property!" },
        { "${nowhere:level} = 1;", 2.0, "amp", "Property 'nowhere:level' not found!" },
        { "${in:level} += [1];", 2.0, "amp", "Cannot assign non-var value to property!" },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.code);
        // The rows share one root, so both properties go back to their starting values before each
        // run.
        root->getSubModel ("in")->set ("level", 2.0);
        root->getSubModel ("out")->set ("name", juce::String ("amp"));
        run (c.code);
        EXPECT_EQ ((double) root->getSubModel ("in")->get ("level"), c.inLevel);
        EXPECT_EQ (root->getSubModel ("out")->get ("name").toString(), c.outName);
        EXPECT_EQ (firstError(), juce::String (c.error));
    }
}

TEST_F (InterpreterFixture, EveryAssignmentEvaluatesItsRightSideOnce)
{
    // f and pair count their calls; a refused write to a reference must not run them again.
    const juce::String helpers = "var calls = 0; var f() { calls += 1; return 5; } var pair() { calls += 1; return [1, 2]; } ";

    struct Case
    {
        const char* code;
        double inLevel; // in:level afterwards (starting from 2)
        double outLevel;
        const char* error;
    };

    // f() returns 5, so += gives 2 + 5 = 7, and the chained assignment hands the one result on to
    // both properties. A refused target still has its right side run once. Assigning to .min
    // reports no error and leaves the level alone.
    const Case cases[] {
        { "${in:level} = f();", 5.0, 0.0, "" },
        { "${in:level} += f();", 7.0, 0.0, "" },
        { "${in:level} = ${out:level} = f();", 5.0, 5.0, "" },
        { "${in:level} = pair();", 2.0, 0.0, "Cannot assign non-var value to property!" },
        { "${in:level} += pair();", 2.0, 0.0, "Cannot assign non-var value to property!" },
        { "${nowhere:level} = f();", 2.0, 0.0, "Property 'nowhere:level' not found!" },
        { "${in:level}.min = f();", 2.0, 0.0, "" },
        { "var list = [0]; list[0] = f();", 2.0, 0.0, "" },
        { "var x = 1; x += f();", 2.0, 0.0, "" },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.code);
        root = docs.create ("interpRoot.xml"); // a fresh environment each time
        root->getSubModel ("in")->set ("level", 2.0);
        // The helpers run in the same program as the row, which declares calls anew at 0 in the
        // fresh environment.
        run (helpers + c.code);
        auto calls = root->getEnvironment()->lookupValue ("calls");
        ASSERT_NE (calls, nullptr);
        // The -1 for a value that is not a var can never match the expected single call.
        EXPECT_EQ (calls->getVar() != nullptr ? (int) *calls->getVar() : -1, 1);
        EXPECT_EQ ((double) root->getSubModel ("in")->get ("level"), c.inLevel);
        EXPECT_EQ ((double) root->getSubModel ("out")->get ("level"), c.outLevel);
        EXPECT_EQ (firstError(), juce::String (c.error));
    }
}

TEST_F (InterpreterFixture, AssignmentValueIsTheRightSideBeforeConversion)
{
    // The property stores a double; the assignment's own value is the integer written.
    const auto value = evaluate ("${in:level} = 4");
    // The literal 4 may arrive in either integer width; what matters is that it has not become the
    // property's double.
    EXPECT_TRUE (value.isInt() || value.isInt64());
    EXPECT_TRUE (root->getSubModel ("in")->get ("level").isDouble());
}

TEST_F (InterpreterFixture, ChangedReadsTrueOnlyWhileChangeNotificationsRun)
{
    auto in = root->getSubModel ("in");
    juce::var seenDuring;
    // The callback runs inside set(), while the change is being announced, and evaluates a whole
    // expression from there. If it never ran, seenDuring would stay void and the comparison with
    // true would fail.
    velmo::mvc::ModelObserverSpec observerRequest ("level", velmo::mvc::ModelObserverSpec::didChangeImmediate, [&]
    {
        seenDuring = evaluate ("${in:level}.changed");
    });
    const auto id = in->addObserver (observerRequest);
    in->set ("level", 1.5);
    // The observer holds references to locals of this test, so it is taken off before they go out
    // of scope.
    in->removeObserver (id);

    EXPECT_EQ (seenDuring, juce::var (true));
    EXPECT_EQ (evaluate ("${in:level}.changed"), juce::var (false));
}

TEST_F (InterpreterFixture, EnvironmentsShareBuiltinsButNotVariables)
{
    // Both roots come from the same definition, yet each has an environment of its own. A variable
    // declared in one must be unknown in the other, while the built-in functions are found from
    // either.
    auto other = docs.create ("interpRoot.xml");
    run ("var onlyHere = 1;");
    EXPECT_TRUE (root->getEnvironment()->lookupValue ("onlyHere") != nullptr);
    EXPECT_TRUE (other->getEnvironment()->lookupValue ("onlyHere") == nullptr);
    EXPECT_TRUE (other->getEnvironment()->lookupValue ("clamp") != nullptr);
    EXPECT_TRUE (root->getEnvironment()->lookupValue ("valueToText") != nullptr);
}

TEST_F (InterpreterFixture, ChildEnvironmentFollowsTheParentsModel)
{
    auto other = docs.create ("interpRoot.xml");
    other->set ("count", 9);

    mv::MVCVarEnvironment parent (root.get());
    // The child is given no model of its own, only the parent to ask.
    mv::MVCVarEnvironment child (&parent, true);
    mv::MVCVarASTInterpreter childInterpreter (&child);

    auto read = [&]
    {
        auto value = childInterpreter.evaluate (mv::parseExpressionFromText ("${count}").get());
        return (int) *value->getVar();
    };

    EXPECT_EQ (read(), 3);
    // Neither the child nor its interpreter is rebuilt, so the model has to be looked up through
    // the parent on each read: first the default 3, then the other root's 9.
    parent.setAttachedModel (other.get());
    EXPECT_EQ (read(), 9);
}

TEST_F (InterpreterFixture, ErrorCheckerReportsUnresolvedReferences)
{
    struct Case
    {
        const char* code;
        const char* error;
    };

    // The checker is stricter than a run: the same unresolved read that an interpreter only logs
    // and answers with void counts as an error here.
    const Case cases[] {
        { "var a = ${in:level} + ${count};", "" },
        { "var b = ${nowhere:level};", "Property 'nowhere:level' not found!" },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.code);
        mv::MVCErrorCheckerInterpreter checker (root->getEnvironment());
        // The parsed statements are a temporary that lives until check() returns, so only the
        // checker's errors are read after this.
        checker.check (*parseMvcCode (c.code));
        EXPECT_EQ (checker.getErrors().empty() ? juce::String() : checker.getErrors().front().message, juce::String (c.error));
    }
}
