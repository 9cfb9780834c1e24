/*
 * Turns vlang source text into compact strings, so that a test can compare a token stream or a
 * whole tree with one literal. Text passes through tokensOf into a Parser, and the tree that comes
 * back is rendered by SExpr. Its handlers sit in two static tables, one for expressions and one
 * for statements, and they recurse through of, opt and list to reach the children. The parse
 * helpers return the parser along with the tree and its rendering, because a test may also ask the
 * parser for its errors.
 */
#pragma once

#include "support/DiagnosticText.h"

#include "velmo_vlang/parser/Parser.h"
#include "velmo_vlang/tokeniser/Tokeniser.h"
#include "velmo_vlang/visitor/ASTExprVisitorBase.h"
#include "velmo_vlang/visitor/ASTStatementVisitorBase.h"

#include <gtest/gtest.h>

namespace malvor::test
{
using namespace velmo::vlang;

/** "type text@start-end" per token, joined by " | ". */
inline juce::String describeTokens (const std::vector<Token>& tokens, bool withPositions)
{
    juce::StringArray parts;
    for (auto& t : tokens)
    {
        // The space goes in only when there is text, so an end token prints as "end" with nothing
        // trailing, while an identifier prints as "identifier a".
        auto s = t.type.toString() + (t.text.isEmpty() ? juce::String() : " " + t.text);
        if (withPositions)
            s << "@" << describe (t.start) << "-" << describe (t.end);
        parts.add (s);
    }
    return parts.joinIntoString (" | ");
}

// Failures here are non-fatal expectations: the test is marked as failed with the source in the
// message, and the caller carries on with an empty vector instead of reading an empty optional.
inline std::vector<Token> tokensOf (const juce::String& source)
{
    Tokeniser tokeniser (source, true);
    auto tokens = tokeniser.tokenise();
    EXPECT_TRUE (tokens.has_value()) << source;
    EXPECT_FALSE (tokeniser.hasErrors()) << source;
    return tokens.value_or (std::vector<Token> {});
}

/** Renders a tree as an S-expression through the visitor bases. */
class SExpr : public ASTExprVisitorBase<juce::String, SExpr>,
              public ASTStatementVisitorBase<juce::String, SExpr>
{
public:
    using ExprBase = ASTExprVisitorBase<juce::String, SExpr>;
    using StatementBase = ASTStatementVisitorBase<juce::String, SExpr>;

    // Both tables are function-local statics, so the addresses given to the bases stay valid for
    // as long as a renderer can exist.
    SExpr() : ExprBase (&exprTable()), StatementBase (&statementTable()) {}

    // A missing child prints as "<null>" through of and as "_" through opt. Handlers use opt for
    // parts that may be left out, so "if (a) b;" gives "(if a (expr b) _)", while "<null>" points
    // to a child that was expected.
    juce::String of (ASTExpr* e) { return e == nullptr ? juce::String ("<null>") : visitExpression (*e); }
    juce::String of (ASTStatement* s) { return s == nullptr ? juce::String ("<null>") : visitStatement (*s); }
    juce::String opt (ASTExpr* e) { return e == nullptr ? juce::String ("_") : visitExpression (*e); }
    juce::String opt (ASTStatement* s) { return s == nullptr ? juce::String ("_") : visitStatement (*s); }

    // Adds no brackets and gives an empty string for an empty list. The caller supplies the
    // delimiters, as the list literal does with "[" and "]".
    juce::String list (const ASTExprList& items)
    {
        juce::StringArray parts;
        for (auto& item : items)
            parts.add (of (item.get()));
        return parts.joinIntoString (" ");
    }

    juce::String list (const ASTStatementList& items)
    {
        juce::StringArray parts;
        for (auto& item : items)
            parts.add (of (item.get()));
        return parts.joinIntoString (" ");
    }

    static const ExprLookupTable& exprTable()
    {
        // Built once, on the first call, by the lambda that is invoked in place. A node class
        // without a handler here gets the visitor base's default result instead of text.
        static const ExprLookupTable table = []
        {
            auto t = createEmptyExprLookupTable();
            addExpressionHandler<ASTExprIdentifier> (t, [] (SExpr&, ASTExprIdentifier& e) { return e.name.toString(); });
            addExpressionHandler<ASTExprBoolLiteral> (t, [] (SExpr&, ASTExprBoolLiteral& e) { return juce::String (e.value ? "bool:true" : "bool:false"); });
            addExpressionHandler<ASTExprIntegerLiteral> (t, [] (SExpr&, ASTExprIntegerLiteral& e) { return juce::String (e.value); });
            // The "d:" prefix keeps a decimal literal apart from an integer literal, however the
            // number itself is printed.
            addExpressionHandler<ASTExprDecimalLiteral> (t, [] (SExpr&, ASTExprDecimalLiteral& e) { return "d:" + juce::String (e.value); });
            addExpressionHandler<ASTExprStringLiteral> (t, [] (SExpr&, ASTExprStringLiteral& e) { return e.value.quoted(); });
            addExpressionHandler<ASTExprListLiteral> (t, [] (SExpr& v, ASTExprListLiteral& e) { return "[" + v.list (e.elements) + "]"; });
            addExpressionHandler<ASTExprSubscript> (t, [] (SExpr& v, ASTExprSubscript& e) { return "(index " + v.of (e.object.get()) + " " + v.of (e.index.get()) + ")"; });
            // trimEnd removes the separator left over when there are no arguments: f() gives
            // "(call f)" and f(1) gives "(call f 1)".
            addExpressionHandler<ASTExprFunctionCall> (t, [] (SExpr& v, ASTExprFunctionCall& e)
                                                       { return ("(call " + v.of (e.callee.get()) + " " + v.list (e.arguments)).trimEnd() + ")"; });
            // The operator is glued to "post" here and to "pre" in the prefix handler, so i++
            // gives "(post++ i)" and cannot be mistaken for the prefix form.
            addExpressionHandler<ASTExprPostUnary> (t, [] (SExpr& v, ASTExprPostUnary& e) { return "(post" + e.op + " " + v.of (e.operand.get()) + ")"; });
            addExpressionHandler<ASTExprMemberAccess> (t, [] (SExpr& v, ASTExprMemberAccess& e) { return "(. " + v.of (e.object.get()) + " " + e.member.toString() + ")"; });
            addExpressionHandler<ASTExprPreUnary> (t, [] (SExpr& v, ASTExprPreUnary& e) { return "(pre" + e.op + " " + v.of (e.operand.get()) + ")"; });
            // The brackets make grouping visible, which is how precedence can be checked: "a = b +
            // c" gives "(= a (+ b c))".
            addExpressionHandler<ASTExprBinary> (t, [] (SExpr& v, ASTExprBinary& e) { return "(" + e.op + " " + v.of (e.left.get()) + " " + v.of (e.right.get()) + ")"; });
            addExpressionHandler<ASTExprConditional> (t, [] (SExpr& v, ASTExprConditional& e)
                                                      { return "(? " + v.of (e.condition.get()) + " " + v.of (e.trueExpr.get()) + " " + v.of (e.falseExpr.get()) + ")"; });
            return t;
        }();
        return table;
    }

    static const StatementLookupTable& statementTable()
    {
        static const StatementLookupTable table = []
        {
            auto t = createEmptyStatementLookupTable();
            // A lone ";" is an expression statement without an expression and prints as "(expr)".
            addStatementHandler<ASTStatementExpression> (t, [] (SExpr& v, ASTStatementExpression& s)
                                                         { return s.expression ? "(expr " + v.of (s.expression.get()) + ")" : juce::String ("(expr)"); });
            addStatementHandler<ASTStatementIf> (t, [] (SExpr& v, ASTStatementIf& s)
                                                 { return "(if " + v.of (s.condition.get()) + " " + v.of (s.thenStatement.get()) + " " + v.opt (s.elseStatement.get()) + ")"; });
            // The four slots keep their places because an absent part prints as "_". "for (var i =
            // 0; i < 2; i++) break;" gives "(for (var i=0) (< i 2) (post++ i) (break))".
            addStatementHandler<ASTStatementFor> (t, [] (SExpr& v, ASTStatementFor& s)
                                                  { return "(for " + v.opt (s.initialiser.get()) + " " + v.opt (s.condition.get()) + " " + v.opt (s.step.get()) + " " + v.opt (s.body.get()) + ")"; });
            addStatementHandler<ASTStatementCompound> (t, [] (SExpr& v, ASTStatementCompound& s) { return "{" + v.list (s.statements) + "}"; });
            addStatementHandler<ASTStatementVarDeclaration> (t, [] (SExpr& v, ASTStatementVarDeclaration& s)
                                                             {
                                                                 juce::String text (s.isConst ? "(const var" : "(var");
                                                                 // One statement can hold several declarations: a
                                                                 // without an initialiser and b with 1 give "(var a
                                                                 // b=1)".
                                                                 for (auto& d : s.declarations)
                                                                     text << " " << d->name << (d->initialiser ? "=" + v.of (d->initialiser.get()) : juce::String());
                                                                 return text + ")";
                                                             });
            // Parameters are rendered as var declarations inside their own brackets, so "var f(var
            // p = 1) { return p; }" gives "(func f ((var p=1)) {(return p)})". The parameter list
            // is dereferenced directly and must be set even when it is empty.
            addStatementHandler<ASTStatementFuncDeclaration> (t, [] (SExpr& v, ASTStatementFuncDeclaration& s)
                                                              { return "(func " + s.name + " (" + v.list (*s.parameters) + ") " + v.of (s.body.get()) + ")"; });
            addStatementHandler<ASTStatementReturn> (t, [] (SExpr& v, ASTStatementReturn& s)
                                                     { return s.value ? "(return " + v.of (s.value.get()) + ")" : juce::String ("(return)"); });
            addStatementHandler<ASTStatementBreak> (t, [] (SExpr&, ASTStatementBreak&) { return juce::String ("(break)"); });
            return t;
        }();
        return table;
    }
};

// Members are destroyed in reverse order, so the tree goes before the parser that made it.
struct ParsedExpression
{
    std::unique_ptr<Parser> parser;
    ASTExprPtr expression;
    juce::String rendered;
};

// If the parser returns no expression, rendered is "<null>" and expression stays null, so a test
// should check it before using the tree.
inline ParsedExpression parseExpressionText (const juce::String& source)
{
    ParsedExpression result;
    result.parser = std::make_unique<Parser> (tokensOf (source), true);
    result.expression = result.parser->parseExpressionOnly();
    SExpr renderer;
    result.rendered = renderer.of (result.expression.get());
    return result;
}

struct ParsedStatements
{
    std::unique_ptr<Parser> parser;
    std::unique_ptr<ASTStatementList> statements;
    juce::String rendered;
};

// Statements are rendered side by side without an outer bracket: "a; b;" gives "(expr a) (expr
// b)".
inline ParsedStatements parseStatementsText (const juce::String& source)
{
    ParsedStatements result;
    result.parser = std::make_unique<Parser> (tokensOf (source), true);
    result.statements = result.parser->parse();
    SExpr renderer;
    result.rendered = renderer.list (*result.statements);
    return result;
}
} // namespace malvor::test
