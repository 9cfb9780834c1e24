/*
 * Feeds texts and hand-built syntax trees to ErrorCheckerInterpreter and compares its errors and
 * warnings, in order, with expected lists. The checker evaluates what it can while walking code
 * that a real run would skip, so the rows cover dead branches, unused functions and the values
 * left in the environment. Check ties one text to its own environment, checker and program;
 * checkCases runs tables of them. Incomplete code is covered twice, by a lenient parse and by
 * nodes built with empty children.
 */
#include "EvalTestHelpers.h"

#include "support/LogCapture.h"

namespace malvor::test
{
namespace
{
// Works like parseProgram but does not fail the test on parse errors. Failed tokenising gives an
// empty token list and a null parse result becomes an empty program, so the checker gets a valid
// pointer either way.
std::shared_ptr<ASTStatementList> parseLeniently (const juce::String& source)
{
    Tokeniser tokeniser (source, true);
    auto tokens = tokeniser.tokenise();
    Parser parser (tokens.value_or (std::vector<Token> {}), true);
    auto statements = parser.parse();
    return statements != nullptr ? std::shared_ptr<ASTStatementList> (std::move (statements)) : std::make_shared<ASTStatementList>();
}

/** A checked text: its environment (inheriting the built-ins, plus a const host value
    "constant") and the checker's diagnostics. */
struct Check
{
    // The environment must exist before the checker, which is given its address. The check itself
    // runs in the constructor, so the results can be read as soon as the object is built.
    explicit Check (const juce::String& source, ErrorCheckerInterpreter::IdentifierSet assumed = {}, bool strict = true)
        : environment (true)
    {
        environment.defineVariable ("constant", juce::var (1), true);
        checker = std::make_unique<ErrorCheckerInterpreter> (&environment, std::move (assumed));
        program = strict ? parseProgram (source) : parseLeniently (source);
        checker->check (*program);
    }

    juce::String value (const juce::String& name) const
    {
        // Reads the binding as the check left it, which shows which effects of the text were
        // carried out.
        auto found = environment.lookupValue (name);
        return found != nullptr ? describeValue (*found) : juce::String ("<unbound>");
    }

    VarEnvironment environment;
    std::unique_ptr<ErrorCheckerInterpreter> checker;
    std::shared_ptr<ASTStatementList> program;
};

struct CheckCase
{
    const char* source;
    const char* errors;
    // Left out by rows that expect no warnings: an empty text means none, not that they are
    // ignored.
    const char* warnings = "";
};

void checkCases (const CheckCase* begin, const CheckCase* end, bool strict = true)
{
    for (auto* c = begin; c != end; ++c)
    {
        // Each row gets its own environment, so names declared in one row are unknown in the next.
        Check check (c->source, {}, strict);
        EXPECT_EQ (joinMessages (check.checker->errors), juce::String (c->errors)) << c->source;
        EXPECT_EQ (joinMessages (check.checker->warnings), juce::String (c->warnings)) << c->source;
    }
}
} // namespace

TEST (VLangErrorChecker, WalksEveryPathOnceWithoutRunning)
{
    // Both branches of if (false), the body of a loop that never runs and the code after return or
    // break are all walked. A default value does not make an argument optional: f(1) is an error
    // when f takes two. While a body is checked, a parameter holds its default, so with p = 2 the
    // divisor p - 2 is 0 and draws a warning; without a default it is void, and p + p fails. A
    // break in a function declared inside a loop is accepted.
    const CheckCase cases[] = {
        { "if (false) { var x = 1 / 0; } else { var y = 2 % 0; }", "", "Division by zero! ; Modulo by zero!" },
        { "for (var i = 0; false; i++) { var y = 1 / 0; }", "", "Division by zero!" },
        { "var f() { return 1; var a = 1 / 0; } for (;;) { break; var b = 2 / 0; }", "", "Division by zero! ; Division by zero!" },
        { "for (var i = 0; i < 1; i++) { var g() { break; } }", "" },
        { "break;", "Break statement not within a loop!" },
        { "var f(var a, var b = 2) { return a; } f(1, 2); f(1);", "Function 'f' expects 2 arguments, but 1 were provided!" },
        { "var f(var a) { return a; } f(missing); f(1, other);",
          "Cannot find identifier 'missing'! ; Function 'f' expects 1 arguments, but 2 were provided!" },
        { "var l = [1]; l.push(x);", "Cannot call non-identifier expression!" },
        { "abs(1, 2); testObj(); nofunc(); abs(-1);",
          "Function 'abs' expects 1 arguments, but 2 were provided! ; Identifier 'testObj' is not a function! ; Cannot find function 'nofunc'!" },
        { "nope.x;", "Cannot find identifier 'nope'! ; Cannot find identifier 'nope'!" },
        { "var l = [1]; l.nothing; [1].size; var n = l.size;",
          "Variable 'l' does not have member 'nothing'! ; Cannot perform member access on non-identifier expression!" },
        { "var a = c ? 1 : 2; var l = [1]; var e = l[5];", "Cannot find identifier 'c'!" },
        { "var x = 1; var x = 2; {} ;", "Missing/invalid expression in expression statement!" },
        { "var f(var p = 2) { var q = 1 / (p - 2); } var g(var p) { var q = p + p; }", "Cannot add given types! ; Unknown binary operator '+'!", "Division by zero!" },
        { "const var k = 1; k = 2; var c = constant; c = 2;", "Cannot assign to const identifier 'c'! ; Unknown binary operator '='!" },
    };

    checkCases (std::begin (cases), std::end (cases));
}

TEST (VLangErrorChecker, OperatorChecks)
{
    // Adding two void values is an error, but void + 1 is not, and a void divisor counts as zero.
    // Failed binary operators give the specific reason first and the unknown operator second. Some
    // faults are reported at each stage that meets them, so ++undeclared gives three messages; the
    // rows fix both the number and the order.
    const CheckCase cases[] = {
        { "var l = 0; l = [1];", "" },
        { "var a; var b; var c = a + b; var d = a + 1;", "Cannot add given types! ; Unknown binary operator '+'!" },
        { "var z = 0; var a = 1 / z; var b = 1.5 / 0; var c = 7 % 0.0; var v; var e = 5 / v;", "",
          "Division by zero! ; Division by zero! ; Modulo by zero! ; Division by zero!" },
        { "var l = [1]; l[0] = 2; testObj.memberVar = 1;",
          "Cannot assign to non-identifier expression! ; Unknown binary operator '='! ; Cannot assign to non-identifier expression! ; Unknown binary operator '='!" },
        { "var l = [1]; var s = l - 1;", "Cannot perform binary operation on non-var variables! ; Unknown binary operator '-'!" },
        { "var a = 5; var b = a++; var t = true; var u = t++; var s = \"x\"; s++;", "Cannot perform given post unary operator on those types!" },
        { "var s = \"x\"; ++s; var i = 1; var n = !i; var m = -s; var p = +s; var q = -[1];",
          "Cannot increment non-numeric type! ; Cannot perform given pre unary operator on those types! ; "
          "Cannot perform given pre unary operator on those types! ; Cannot perform given pre unary operator on those types! ; "
          "Cannot perform pre unary op '-' on non-variable expression!" },
        { "++undeclared;", "Cannot find identifier 'undeclared'! ; Cannot find identifier 'undeclared' for pre unary operator! ; Cannot increment non-numeric type!" },
        { "var l = [1]; (l[0])++; ++l[0];",
          "Cannot perform post unary op on non-identifier expression! ; Cannot perform pre unary op on non-identifier expression! ; Cannot increment non-numeric type!" },
        { "constant++; ++constant; var f = abs; f++;",
          "Cannot modify const identifier 'constant'! ; Cannot modify const identifier! ; Cannot perform operation on non-variable identifier!" },
        { "var f = abs; ++f;", "Cannot perform pre unary op '++' on non-variable expression!" },
        { "undeclared = 1; undeclared++;", "Cannot find identifier 'undeclared'! ; Identifier 'undeclared' not found! ; Unknown binary operator '='! ; Cannot find identifier 'undeclared'!" },
        // The built-in scope is shared; the check must not change it either.
        { "abs = 1; testObj++; --testObj;",
          "Cannot assign to built-in identifier 'abs'! ; Unknown binary operator '='! ; Cannot modify built-in identifier 'testObj'! ; Cannot modify built-in identifier 'testObj'!" },
    };

    checkCases (std::begin (cases), std::end (cases));

    // Changes reach the environment, as running would; the right side of an assignment is checked once.
    Check values ("var y = 5; var x = 0; x = y++; var v; v += 1; var t = true; t++; var l = 0; l = [1, 2]; var q = -2.5;");
    EXPECT_EQ (values.value ("y"), "6");
    EXPECT_EQ (values.value ("x"), "5");
    EXPECT_EQ (values.value ("v"), "1");
    EXPECT_EQ (values.value ("t"), "2");
    EXPECT_EQ (values.value ("l"), "[1, 2]");
    // Read from the shared built-ins themselves, this shows that the row assigning to abs changed
    // nothing outside its own environment.
    EXPECT_EQ (describeValue (*VarEnvironment::defaultEnvironment->lookupValue ("abs")), "<function>");
}

TEST (VLangErrorChecker, AssumedIdentifiersAndMissingParts)
{
    // Assuming a name only silences reading it and accessing its members. It is still not bound to
    // anything, so calling, assigning and incrementing it are reported: one, two and one messages.
    Check assumed ("ext; ext.y; ext(); ext = 1; ext++;", { juce::Identifier ("ext") });
    EXPECT_EQ (joinMessages (assumed.checker->errors),
               "Cannot find function 'ext'! ; Identifier 'ext' not found! ; Unknown binary operator '='! ; Cannot find identifier 'ext'!");

    const CheckCase broken[] = {
        { "var r = [1, 2,];", "Missing expression in list literal!" },
        { "f(1,);", "Cannot find function 'f'!" },
    };
    // These texts do not parse without errors, so the strict parse would fail the test before the
    // checker ran.
    checkCases (std::begin (broken), std::end (broken), false);

    // Nodes a failed parse leaves incomplete.
    VarEnvironment environment (true);
    ErrorCheckerInterpreter checker (&environment);
    // Empty braces stand for null children, so each node below lacks the parts its visit would
    // normally follow.
    ASTStatementFor loop ({}, {}, {}, {});
    // The condition is present, so only the true branch can be reported. The else branch is
    // optional, and its absence draws no message.
    ASTStatementIf branch (std::make_unique<ASTExprBoolLiteral> (true), {}, {});
    ASTExprConditional conditional ({}, {}, {});
    ASTExprSubscript subscript ({}, {});
    ASTExprMemberAccess member ({}, "m");
    ASTExprPreUnary prefix ("-", {});
    ASTExprPostUnary postfix ({}, "++");
    ASTExprFunctionCall call ({}, {});
    ASTStatementFuncDeclaration function ("fn", {}, {});
    ASTStatementCompound block;
    block.statements.push_back ({});
    ASTStatementExpression empty;
    // The left side is present but undeclared, so this node yields two errors: the unknown name,
    // then the missing right side.
    ASTExprBinary halfSum (std::make_unique<ASTExprIdentifier> ("a"), "+", {});

    // Statements are visited before expressions, and each list in the order written; the expected
    // messages below follow that order.
    for (ASTStatement* s : std::initializer_list<ASTStatement*> { &loop, &branch, &function, &block, &empty })
        checker.visitStatement (*s);
    for (ASTExpr* e : std::initializer_list<ASTExpr*> { &conditional, &subscript, &member, &prefix, &postfix, &call, &halfSum })
        EXPECT_NE (checker.visitExpression (*e), nullptr);

    // A loop without a body only draws a warning, and its missing start, condition and step draw
    // nothing.
    EXPECT_EQ (joinMessages (checker.warnings), "Missing body in for statement!");
    EXPECT_EQ (joinMessages (checker.errors),
               "Missing/invalid true branch in if statement! ; Missing/invalid function body in function 'fn'! ; "
               "Missing/invalid statement in compound statement! ; Missing/invalid expression in expression statement! ; "
               "Missing condition expression in conditional operator! ; Missing true expression in conditional operator! ; "
               "Missing false expression in conditional operator! ; Missing object expression in subscript operator! ; "
               "Missing expression in member access operator! ; Missing expression in pre unary operator '-'! ; "
               "Missing expression in post unary operator '++'! ; Missing function expression in function call! ; "
               "Cannot find identifier 'a'! ; Missing right expression in binary operator '+'!");
    // Two scopes, the built-ins and the environment's own, means that everything pushed for the
    // loop, the block and the function was popped again, despite the missing parts.
    EXPECT_EQ (environment.scopes.size(), 2u);
    // The function is bound although its body is missing, so later calls to it would not also be
    // reported as unknown.
    EXPECT_NE (environment.lookupValue ("fn"), nullptr);
}

TEST (VLangErrorChecker, ReportsCarryRangesAndReachTheLog)
{
    // Created before the check, because the diagnostics are logged while the constructor of Check
    // runs.
    LogCapture log;
    Check check ("undeclared = 1;");
    ASSERT_EQ (check.checker->errors.size(), 3u);
    // End positions are exclusive. The name "undeclared" covers 0 to 10, and the operator error
    // covers the whole assignment, 0 to 14, without the semicolon at index 14.
    EXPECT_EQ (check.checker->errors[1].start.index, 0);
    EXPECT_EQ (check.checker->errors[1].end.index, 10);
    EXPECT_EQ (check.checker->errors[2].end.index, 14);
    // The expected line begins with bytes outside ASCII, which juce::String accepts only through
    // an explicit UTF-8 conversion.
    EXPECT_EQ (log.count (juce::String::fromUTF8 ("\xe2\x9d\x8c Error from vlang::ErrorCheckerInterpreter: Identifier 'undeclared' not found!")), 1);
}
} // namespace malvor::test
