/*
 * Tests what works on a parsed tree and below it: visitor dispatch through handler tables, the
 * ASTPrinter, the Value data model and the ParsingContext cursor. Dispatch uses a node's type id
 * as an index into a table of handlers, and a missing entry or an index past the end leads to the
 * default. The printer tests build on this by parsing real source with parseStatementsText and
 * checking the depth and order of the printed text. The Value and cursor tests stand alone and use
 * small hand-made objects.
 */
#include "SyntaxTestHelpers.h"

#include "velmo_vlang/value/Value.h"
#include "velmo_vlang/visitor/ASTPrinter.h"

namespace malvor::test
{
namespace
{
/** An extension class of the expression family, like the ones later layers add. */
class ASTExprProbe : public ASTExprImpl<ASTExprProbe>
{
};

/** Counts how nodes are reached: by handler or through visitDefault. */
class CountingVisitor : public ASTExprVisitorBase<std::shared_ptr<Value>, CountingVisitor>,
                        public ASTStatementVisitorBase<void, CountingVisitor>
{
public:
    using ExprBase = ASTExprVisitorBase<std::shared_ptr<Value>, CountingVisitor>;
    using StatementBase = ASTStatementVisitorBase<void, CountingVisitor>;

    // The visitor refers to the caller's tables and does not copy them, so they must outlive it,
    // and a handler added later takes effect on the next visit.
    CountingVisitor (const ExprLookupTable* e, const StatementLookupTable* s) : ExprBase (e), StatementBase (s) {}

    // Changed by handlers alone, so a visit that ends in the default leaves it as it was.
    int handled = 0;
};

TEST (VLangVisitors, DispatchByKindWithDefaultForUnhandledKinds)
{
    auto exprTable = CountingVisitor::createEmptyExprLookupTable();
    CountingVisitor::addExpressionHandler<ASTExprIdentifier> (exprTable, [] (CountingVisitor& v, ASTExprIdentifier&)
                                                              { ++v.handled; return std::make_shared<Value> (juce::var (1), false); });
    auto statementTable = CountingVisitor::createEmptyStatementLookupTable();
    CountingVisitor visitor (&exprTable, &statementTable);

    ASTExprIdentifier identifier (juce::Identifier ("a"));
    ASTExprIntegerLiteral literal (3);
    ASTStatementBreak breakStatement;

    // The identifier has a handler that returns a value. The literal has none, so the default
    // gives an empty pointer, and the break statement passes through the void default.
    EXPECT_NE (visitor.visitExpression (identifier), nullptr);
    EXPECT_EQ (visitor.visitExpression (literal), nullptr);
    visitor.visitStatement (breakStatement);
    EXPECT_EQ (visitor.handled, 1);

    // A second handler for the same class replaces the first.
    CountingVisitor::addExpressionHandler<ASTExprIdentifier> (exprTable, [] (CountingVisitor& v, ASTExprIdentifier&)
                                                              { v.handled += 10; return std::shared_ptr<Value>(); });
    // The total goes from 1 to 11 because the new handler alone runs; keeping both would give 12.
    visitor.visitExpression (identifier);
    EXPECT_EQ (visitor.handled, 11);
}

TEST (VLangVisitors, TablesCoverEveryNumberedClassAndCopiesStayIndependent)
{
    // The probe class is numbered during static initialisation, before the printer builds
    // its tables on first use, so the tables hold an entry for it too.
    EXPECT_LT (ASTExprProbe::getClassTypeId(), ASTExpr::getTypeCount());
    // Type ids index these tables directly, so the size has to equal the number of numbered
    // classes, whether or not a class has a handler.
    EXPECT_EQ (ASTPrinter::getExprLookupTable().size(), (size_t) ASTExpr::getTypeCount());
    EXPECT_EQ (ASTPrinter::getStatementLookupTable().size(), (size_t) ASTStatement::getTypeCount());
    EXPECT_FALSE (ASTPrinter::getExprLookupTable()[(size_t) ASTExprProbe::getClassTypeId()]);

    // auto makes a real copy here. A reference would let the probe handler into the table shared
    // by other printers, which the check after it rules out.
    auto copy = ASTPrinter::getExprLookupTable();
    ASTPrinter::addExpressionHandler<ASTExprProbe> (copy, [] (ASTPrinter& p, ASTExprProbe&) { p.writeLine ("probe"); });
    EXPECT_TRUE (copy[(size_t) ASTExprProbe::getClassTypeId()]);
    EXPECT_FALSE (ASTPrinter::getExprLookupTable()[(size_t) ASTExprProbe::getClassTypeId()]);

    // The extended printer takes the address of copy, so copy has to stay alive while it prints.
    ASTPrinter extended (&copy, &ASTPrinter::getStatementLookupTable());
    ASTExprProbe probe;
    EXPECT_EQ (extended.print (probe), "probe\n");
}

TEST (VLangVisitors, KindsBeyondTheTableFallBackToTheDefault)
{
    // A table built before a class was numbered (or a hand-made short one) is never read past its end.
    CountingVisitor::ExprLookupTable shortTable (1);
    // Entry 0 is filled on purpose: if an id past the end were wrongly mapped to it, handled would
    // go up.
    shortTable[0] = [] (CountingVisitor& v, ASTExpr&) { ++v.handled; return std::shared_ptr<Value>(); };
    CountingVisitor::StatementLookupTable emptyStatements;
    CountingVisitor visitor (&shortTable, &emptyStatements);

    ASTExprProbe probe;
    // The test proves something only if the probe's id lies beyond the single entry, so an id of 0
    // stops it here.
    ASSERT_GE (probe.typeId, 1);
    EXPECT_EQ (visitor.visitExpression (probe), nullptr);
    EXPECT_EQ (visitor.handled, 0);

    ASTStatementReturn returnStatement;
    // The statement table has no entries at all, so this visit has to end in the default without
    // reading one.
    visitor.visitStatement (returnStatement);

    // Adding a handler for a class beyond the end grows the table to hold it.
    CountingVisitor::addExpressionHandler<ASTExprProbe> (shortTable, [] (CountingVisitor& v, ASTExprProbe&) { v.handled = 5; return std::shared_ptr<Value>(); });
    // The highest index must be the id itself, so the size has to be at least the id plus one.
    EXPECT_GT (shortTable.size(), (size_t) probe.typeId);
}

//==============================================================================
/** Printed lines with their indentation depth, "depth:text". */
juce::String depthsOf (const juce::String& printed)
{
    // Trimming the end first drops the final line break, so it cannot add an empty entry.
    juce::StringArray lines;
    lines.addLines (printed.trimEnd());
    juce::StringArray out;
    for (auto& line : lines)
    {
        // One level is two spaces, and just the first word is kept: a line with four leading
        // spaces and "Identifier a" becomes "2:Identifier".
        const auto trimmed = line.trimStart();
        out.add (juce::String ((line.length() - trimmed.length()) / 2) + ":" + trimmed.upToFirstOccurrenceOf (" ", false, false));
    }
    return out.joinIntoString (" ");
}

TEST (ASTPrinter, WalksChildrenAtTheirDepthAndRestoresIt)
{
    struct DepthCase
    {
        const char* source;
        const char* expected;
    };

    // Children do not all sit one level below their parent. Binary operands are one deeper, while
    // call arguments are two deeper and the called identifier gets no line of its own, so
    // "f(g(x));" goes 1, 3, 5.
    const DepthCase cases[] = {
        { "f(g(x));", "0:ExpressionStatement 1:Call 3:Call 5:Identifier" },
        { "a = b + c;", "0:ExpressionStatement 1:Binary 2:Identifier 2:Binary 3:Identifier 3:Identifier" },
        { "if (a) b;", "0:If 2:Identifier 2:ExpressionStatement 3:Identifier" },
        { ";", "0:ExpressionStatement" },
        { "var f(var p = 1) { return p; }", "0:Function 2:Var 4:Integer 2:Block 3:Return 4:Identifier" },
        { "for (var i = 0; i < 2; i++) break;", "0:For 2:Var 4:Integer 2:Binary 3:Identifier 3:Integer 2:PostUnary 3:Identifier 2:Break" },
        { "c ? a.b : [1];", "0:ExpressionStatement 1:Conditional 3:Identifier 3:Member 4:Identifier 3:Expression 4:Integer" },
    };

    for (auto& c : cases)
    {
        auto parsed = parseStatementsText (c.source);
        ASTPrinter printer;
        printer.depth = 0;
        const auto printed = printer.print (*parsed.statements);
        EXPECT_EQ (depthsOf (printed), juce::String (c.expected)) << c.source;
        // The depth must come back to its starting value, or the next tree printed with the same
        // printer would be indented wrongly.
        EXPECT_EQ (printer.depth, 0) << c.source;
    }
}

// The printer makes room in its output ahead of the lines: a long walk, and an output that the
// caller filled or replaced between walks, keep every line once and in order.
TEST (ASTPrinter, LongOutputKeepsEveryLineInOrder)
{
    // Forty statements of lists twenty deep: 880 lines, most of them deeply indented.
    const auto statement = juce::String::repeatedString ("[", 20) + "x" + juce::String::repeatedString ("]", 20) + ";\n";
    auto parsed = parseStatementsText (juce::String::repeatedString (statement, 40));
    ASSERT_FALSE (parsed.parser->hasErrors());
    ASSERT_EQ (parsed.statements->size(), 40u);

    // The reference text comes from a fresh printer per statement, so it does not depend on how
    // one printer handles a growing output.
    juce::String oneByOne;
    for (auto& s : *parsed.statements)
        oneByOne += ASTPrinter().print (*s);
    // Each statement prints 22 lines: one for the statement, 20 for the nested lists and one for
    // the identifier.
    EXPECT_EQ (juce::StringArray::fromLines (oneByOne.trimEnd()).size(), 40 * 22);

    ASTPrinter printer;
    // print appends to what output already holds and returns the whole of it, so the caller's text
    // comes first.
    printer.output = "before\n";
    EXPECT_EQ (printer.print (*parsed.statements), "before\n" + oneByOne);

    // Output is now much shorter than after the long walk. The printer must continue from the new
    // text and not from a size it remembered.
    printer.output = "replaced\n";
    EXPECT_EQ (printer.print (*parsed.statements->front()), "replaced\n" + ASTPrinter().print (*parsed.statements->front()));
}

TEST (ASTPrinter, SurvivesTreesWithNullChildren)
{
    // The source has a missing right operand and two trailing commas, which make the parser report
    // errors but still return a tree to print.
    auto parsed = parseStatementsText ("{ a + ; f(1,); var x = [1,]; }");
    ASSERT_TRUE (parsed.parser->hasErrors());
    ASTPrinter printer;
    // Starting at 3 shows that the depth is restored to its earlier value and not just reset to 0.
    printer.depth = 3;
    printer.print (*parsed.statements);
    EXPECT_EQ (printer.depth, 3);
}

//==============================================================================
TEST (VLangValue, ConstructorsFillTheDataModel)
{
    auto fromVar = std::make_shared<Value> (juce::var ("text"), true);
    ASSERT_NE (std::get_if<juce::var> (&fromVar->content), nullptr);
    EXPECT_EQ (std::get<juce::var> (fromVar->content).toString(), "text");
    EXPECT_TRUE (fromVar->isConst);
    EXPECT_TRUE (fromVar->members.empty());
    EXPECT_FLOAT_EQ (fromVar->members.max_load_factor(), 1.0f);
    // weak_from_this gives a live pointer because the value is owned by a shared_ptr; for a value
    // on the stack it would be empty.
    EXPECT_EQ (fromVar->weak_from_this().lock(), fromVar);

    // A function pairs a callable with its argument count. The callable receives a pointer to the
    // arguments and their number, and this one returns the first argument or a void value when
    // there is none.
    Value::Function function { [] (Value* args, int count) { return Value (juce::var (count > 0 ? std::get<juce::var> (args[0].content) : juce::var()), false); }, 1 };
    auto fromFunction = std::make_shared<Value> (function);
    auto* held = std::get_if<Value::Function> (&fromFunction->content);
    ASSERT_NE (held, nullptr);
    EXPECT_EQ (held->numArgs, 1);
    EXPECT_FALSE (fromFunction->isConst);
    EXPECT_TRUE (fromFunction->members.empty());
    Value argument (juce::var (42), false);
    EXPECT_EQ ((int) std::get<juce::var> (held->callable (&argument, 1).content), 42);

    // A default value holds a void var, so reading the content as a var works without setting it
    // first.
    Value empty;
    EXPECT_TRUE (std::get<juce::var> (empty.content).isVoid());
    EXPECT_FALSE (empty.isConst);
}

TEST (VLangValue, CopiesShareListsAndMembers)
{
    auto elements = std::make_shared<std::vector<std::shared_ptr<Value>>>();
    Value list;
    list.content = Value::List (elements);
    list.isConst = true;
    list.members[juce::Identifier ("m")] = std::make_shared<Value> (juce::var (1), false);

    Value copy (list);
    // The element is added through the copy but appears in elements, because the copied list holds
    // the same shared vector.
    std::get<Value::List> (copy.content)->push_back (std::make_shared<Value>());
    EXPECT_EQ (elements->size(), 1u);
    EXPECT_TRUE (copy.isConst);
    // The pointers are equal, so the member value itself is shared between the original and the
    // copy.
    EXPECT_EQ (copy.members.at (juce::Identifier ("m")), list.members.at (juce::Identifier ("m")));
}

//==============================================================================
TEST (ParsingContext, CursorOperationsAtTheEdges)
{
    {
        ParsingContext onlyEnd ({ Token (juce::Identifier ("end"), {}) }, juce::Identifier ("end"));
        EXPECT_TRUE (onlyEnd.isAtEnd());
        EXPECT_EQ (onlyEnd.consume().type.toString(), "end");
        EXPECT_EQ (onlyEnd.position, 0);
        // The end token is not matched by isType even when it is the current one; isAtEnd is the
        // way to ask.
        EXPECT_FALSE (onlyEnd.isType (juce::Identifier ("end")));
        DiagnosticSource reporter ("r", true);
        // A failed expect reports to the given source and returns a token of the end kind without
        // a position, so the caller has to check what it got.
        const auto failed = onlyEnd.expect (juce::Identifier ("identifier"), reporter, "wanted");
        EXPECT_EQ (failed.type.toString(), "end");
        EXPECT_EQ (failed.start.index, -1);
        EXPECT_TRUE (reporter.hasErrors());
    }

    ParsingContext context (tokensOf ("a b"), juce::Identifier ("end"));
    // peek clamps to the tokens there are: -1 gives the first one and 99 the end token. isType
    // does not clamp and answers false outside the range.
    EXPECT_EQ (context.peek (-1).text, "a");
    EXPECT_EQ (context.peek (99).type.toString(), "end");
    EXPECT_TRUE (context.isType (juce::Identifier ("identifier"), 1));
    EXPECT_FALSE (context.isType (juce::Identifier ("identifier"), 5));
    // Kind and text both have to agree, and one match in the list is enough.
    EXPECT_TRUE (context.isAnyToken ({ Token (juce::Identifier ("identifier"), "x"), Token (juce::Identifier ("identifier"), "a") }));
    context.consume();
    EXPECT_EQ (context.consume().text, "b");
    // Once the cursor is on the end token, consume returns the token before it and does not move,
    // so "b" comes back twice and the position stays 2.
    EXPECT_EQ (context.consume().text, "b");
    EXPECT_EQ (context.position, 2);
    EXPECT_FALSE (context.isType (juce::Identifier ("end"), 0));
    EXPECT_FALSE (context.isType (juce::Identifier ("end"), 1));
    // Index 1 does hold an identifier, but a negative offset still gives false.
    EXPECT_FALSE (context.isType (juce::Identifier ("identifier"), -1));

    DiagnosticSource reporter ("r", true);
    ParsingContext stays (tokensOf ("x"), juce::Identifier ("end"));
    stays.expect (juce::Identifier ("stringLiteral"), reporter, "no string");
    // A failed expect leaves the token in place, so the caller can try something else with it, and
    // the error carries that token's index.
    EXPECT_EQ (stays.position, 0);
    EXPECT_EQ (describeErrors (reporter), "no string@0");
}
} // namespace
} // namespace malvor::test
