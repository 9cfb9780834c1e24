/*
 * Turns VLang trees into indented text. A print call hands the root to visitExpression or
 * visitStatement, which picks a handler by the node's kind number; the handler writes the node's
 * own line first, raises the depth through a DepthScope and sends the children back through the
 * same lookup. The two tables are built once and shared by default-made printers, while depth and
 * output belong to one printer and carry over from one print call to the next. Nodes without a
 * handler go through visitDefault, and both paths end in writeLine.
 */
#include "velmo_vlang/visitor/ASTPrinter.h"

#include "velmo_vlang/ast/ASTExpressions.h"
#include "velmo_vlang/ast/ASTStatements.h"

#include <cstring>

namespace velmo::vlang
{
struct PrinterHandlers
{
    using Scope = ASTPrinter::DepthScope;

    // Optional children may be null. They leave no line and no placeholder, so the output alone
    // does not tell which child was absent.
    static void expr (ASTPrinter& p, ASTExprPtr& child)
    {
        if (child != nullptr)
            p.visitExpression (*child);
    }

    // A template because callers pass owning pointers to different statement classes; the pointee
    // only has to convert to ASTStatement&.
    template <typename Owner>
    static void statement (ASTPrinter& p, Owner& child)
    {
        if (child != nullptr)
            p.visitStatement (*child);
    }
};

ASTPrinter::ASTPrinter() : ASTPrinter (&getExprLookupTable(), &getStatementLookupTable()) {}

// The tables are kept by pointer and not copied, so they must outlive the printer. A null table is
// allowed and sends every node of that sort to visitDefault.
ASTPrinter::ASTPrinter (const ExprLookupTable* exprTable, const StatementLookupTable* statementTable)
    : ExprBase (exprTable), StatementBase (statementTable)
{
}

const ASTPrinter::ExprLookupTable& ASTPrinter::getExprLookupTable()
{
    // Initialised once, on the first call, even when several threads arrive together. The size is
    // settled then, so a node class numbered later lies beyond the table and is written by
    // visitDefault.
    static const auto table = createExprLookupTable();
    return table;
}

const ASTPrinter::StatementLookupTable& ASTPrinter::getStatementLookupTable()
{
    static const auto table = createStatementLookupTable();
    return table;
}

// Returns the table by value, so that a derived printer can replace or add entries in its own copy
// before handing it to the constructor.
ASTPrinter::ExprLookupTable ASTPrinter::createExprLookupTable()
{
    using H = PrinterHandlers;
    using Scope = DepthScope;
    auto table = createEmptyExprLookupTable();

    addExpressionHandler<ASTExprIdentifier> (table, [] (ASTPrinter& p, ASTExprIdentifier& e)
                                             { p.writeLine ("Identifier " + e.name.toString()); });
    addExpressionHandler<ASTExprBoolLiteral> (table, [] (ASTPrinter& p, ASTExprBoolLiteral& e)
                                              { p.writeLine (e.value ? "Bool true" : "Bool false"); });
    // quoted() adds the surrounding quotes, so an empty text still shows as a pair of them. It
    // does not escape line breaks, so such a text spans several lines of output.
    addExpressionHandler<ASTExprStringLiteral> (table, [] (ASTPrinter& p, ASTExprStringLiteral& e)
                                                { p.writeLine ("String " + e.value.quoted()); });
    addExpressionHandler<ASTExprIntegerLiteral> (table, [] (ASTPrinter& p, ASTExprIntegerLiteral& e)
                                                 { p.writeLine ("Integer " + juce::String (e.value)); });
    addExpressionHandler<ASTExprDecimalLiteral> (table, [] (ASTPrinter& p, ASTExprDecimalLiteral& e)
                                                 { p.writeLine ("Decimal " + juce::String (e.value)); });
    addExpressionHandler<ASTExprFunctionCall> (table, [] (ASTPrinter& p, ASTExprFunctionCall& e)
                                               {
                                                   // The count is the size of the list, null entries
                                                   // included, although those get no line below.
                                                   // Arguments sit two levels deeper: under a call at
                                                   // depth 1 they are at depth 3, indented by six
                                                   // spaces.
                                                   p.writeLine ("Call (" + juce::String ((int) e.arguments.size()) + " arguments)");
                                                   Scope scope (p, 2);
                                                   for (auto& argument : e.arguments)
                                                       H::expr (p, argument);
                                               });
    addExpressionHandler<ASTExprBinary> (table, [] (ASTPrinter& p, ASTExprBinary& e)
                                         {
                                             // The operator goes before its operands, left then
                                             // right: an op of + over the integers 1 and 2 gives
                                             // "Binary +", then "Integer 1" and "Integer 2", each
                                             // indented by two more spaces.
                                             p.writeLine ("Binary " + e.op);
                                             Scope scope (p, 1);
                                             H::expr (p, e.left);
                                             H::expr (p, e.right);
                                         });
    addExpressionHandler<ASTExprPreUnary> (table, [] (ASTPrinter& p, ASTExprPreUnary& e)
                                           {
                                               p.writeLine ("PreUnary " + e.op);
                                               Scope scope (p, 1);
                                               H::expr (p, e.operand);
                                           });
    addExpressionHandler<ASTExprPostUnary> (table, [] (ASTPrinter& p, ASTExprPostUnary& e)
                                            {
                                                p.writeLine ("PostUnary " + e.op);
                                                Scope scope (p, 1);
                                                H::expr (p, e.operand);
                                            });
    // The three parts carry no labels, so their fixed order (condition, true branch, false branch)
    // is what tells them apart.
    addExpressionHandler<ASTExprConditional> (table, [] (ASTPrinter& p, ASTExprConditional& e)
                                              {
                                                  p.writeLine ("Conditional");
                                                  Scope scope (p, 2);
                                                  H::expr (p, e.condition);
                                                  H::expr (p, e.trueExpr);
                                                  H::expr (p, e.falseExpr);
                                              });
    // Chains come out from the last member inwards: member c of member b of identifier a gives
    // "Member c", then "Member b" one level deeper and "Identifier a" one level below that.
    addExpressionHandler<ASTExprMemberAccess> (table, [] (ASTPrinter& p, ASTExprMemberAccess& e)
                                               {
                                                   p.writeLine ("Member " + e.member.toString());
                                                   Scope scope (p, 1);
                                                   H::expr (p, e.object);
                                               });
    return table;
}

ASTPrinter::StatementLookupTable ASTPrinter::createStatementLookupTable()
{
    using H = PrinterHandlers;
    using Scope = DepthScope;
    auto table = createEmptyStatementLookupTable();

    addStatementHandler<ASTStatementExpression> (table, [] (ASTPrinter& p, ASTStatementExpression& s)
                                                 {
                                                     p.writeLine ("ExpressionStatement");
                                                     Scope scope (p, 1);
                                                     H::expr (p, s.expression);
                                                 });
    addStatementHandler<ASTStatementCompound> (table, [] (ASTPrinter& p, ASTStatementCompound& s)
                                               {
                                                   p.writeLine ("Block");
                                                   Scope scope (p, 1);
                                                   for (auto& statement : s.statements)
                                                       H::statement (p, statement);
                                               });
    // Condition and branches share one depth, two levels in. Without an else statement just the
    // first two are written.
    addStatementHandler<ASTStatementIf> (table, [] (ASTPrinter& p, ASTStatementIf& s)
                                         {
                                             p.writeLine ("If");
                                             Scope scope (p, 2);
                                             H::expr (p, s.condition);
                                             H::statement (p, s.thenStatement);
                                             H::statement (p, s.elseStatement);
                                         });
    addStatementHandler<ASTStatementVarDeclaration> (table, [] (ASTPrinter& p, ASTStatementVarDeclaration& s)
                                                     {
                                                         juce::StringArray names;
                                                         // All names are gathered first because they share a
                                                         // single line; null declarations are skipped here
                                                         // and again in the loop below.
                                                         for (auto& declaration : s.declarations)
                                                             if (declaration != nullptr)
                                                                 names.add (declaration->name);
                                                         p.writeLine (juce::String (s.isConst ? "Const " : "Var ") + names.joinIntoString (", "));
                                                         Scope scope (p, 2);
                                                         // Only initialisers that exist get a line, and
                                                         // nothing ties them to a name: declaring a, b and c
                                                         // with 1 given to c writes "Var a, b, c" followed by
                                                         // a lone "Integer 1".
                                                         for (auto& declaration : s.declarations)
                                                             if (declaration != nullptr)
                                                                 H::expr (p, declaration->initialiser);
                                                     });
    addStatementHandler<ASTStatementFuncDeclaration> (table, [] (ASTPrinter& p, ASTStatementFuncDeclaration& s)
                                                      {
                                                          p.writeLine ("Function " + s.name);
                                                          Scope scope (p, 2);
                                                          // The parameter list itself is dereferenced without
                                                          // a test and so must exist, even when it is empty;
                                                          // single parameters and the body may be null. The
                                                          // body follows the parameters at the same depth.
                                                          for (auto& parameter : *s.parameters)
                                                              H::statement (p, parameter);
                                                          H::statement (p, s.body);
                                                      });
    addStatementHandler<ASTStatementReturn> (table, [] (ASTPrinter& p, ASTStatementReturn& s)
                                             {
                                                 p.writeLine ("Return");
                                                 Scope scope (p, 1);
                                                 H::expr (p, s.value);
                                             });
    addStatementHandler<ASTStatementFor> (table, [] (ASTPrinter& p, ASTStatementFor& s)
                                          {
                                              p.writeLine ("For");
                                              Scope scope (p, 2);
                                              // Written in the order of the loop's header, so the
                                              // step precedes the body although it runs after it.
                                              // Each of the four parts may be missing.
                                              H::statement (p, s.initialiser);
                                              H::expr (p, s.condition);
                                              H::expr (p, s.step);
                                              H::statement (p, s.body);
                                          });
    addStatementHandler<ASTStatementBreak> (table, [] (ASTPrinter& p, ASTStatementBreak&) { p.writeLine ("Break"); });
    return table;
}

// Neither output nor depth is reset: a second call on the same printer returns the first tree's
// text followed by the second's. Use a new printer for separate texts.
juce::String ASTPrinter::print (ASTExpr& root)
{
    visitExpression (root);
    return output;
}

juce::String ASTPrinter::print (ASTStatement& root)
{
    visitStatement (root);
    return output;
}

juce::String ASTPrinter::print (const ASTStatementList& statements)
{
    // Null statements are skipped, and the others are all written at the current depth with no
    // enclosing line. An empty list returns output unchanged.
    for (auto& statement : statements)
        if (statement != nullptr)
            visitStatement (*statement);
    return output;
}

void ASTPrinter::visitDefault (ASTExpr& node)
{
    writeLine ("Expression kind " + juce::String (node.typeId));
    // The scope must open after the node's own line is written, or that line would be indented
    // like its children.
    DepthScope scope (*this, 1);
    for (auto* child : node.getChildExpressions())
        visitExpression (*child);
}

void ASTPrinter::visitDefault (ASTStatement& node)
{
    writeLine ("Statement kind " + juce::String (node.typeId));
    DepthScope scope (*this, 1);
    // Expressions are walked before statements, whatever their order in the source. The child
    // pointers are dereferenced directly, so they must not be null.
    for (auto* child : node.getChildExpressions())
        visitExpression (*child);
    for (auto* child : node.getChildStatements())
        visitStatement (*child);
}

void ASTPrinter::writeLine (const juce::String& text)
{
    // Two spaces per level. As depth is a public field, a negative value is treated as zero.
    const auto line = juce::String::repeatedString ("  ", juce::jmax (0, depth)) + text + "\n";
    const auto used = std::strlen (output.toRawUTF8());
    // The extra byte is for the terminating null, which neither of the other two counts includes.
    const auto needed = used + line.getNumBytesAsUTF8() + 1;

    // A juce::String grows by just what an append needs, copying all of itself each time, so a
    // walk over a large tree would copy its output once per line: room is made ahead, doubling.
    if (needed > reservedBytes || output.toRawUTF8() != reservedText)
    {
        // Starting empty, the 6 bytes of "Block" and its line break reserve 7. With 100 bytes used
        // and a line of 20, needed is 121 but 200 are reserved, so the following lines fit without
        // another copy.
        reservedBytes = juce::jmax (needed, 2 * used);
        output.preallocateBytes (reservedBytes);
        // Read after the reservation, since making room may move the text.
        reservedText = output.toRawUTF8();
    }

    output += line;
}
} // namespace velmo::vlang
