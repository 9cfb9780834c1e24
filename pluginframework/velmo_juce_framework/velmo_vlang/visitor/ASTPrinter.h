#pragma once

#include "velmo_vlang/visitor/ASTExprVisitorBase.h"
#include "velmo_vlang/visitor/ASTStatementVisitorBase.h"

namespace velmo::vlang
{
/** Diagnostic walk over a VLang tree: visits every node depth-first in a fixed order of
    children and writes one line per node, indented by its nesting depth. */
class ASTPrinter : public ASTExprVisitorBase<void, ASTPrinter>,
                   public ASTStatementVisitorBase<void, ASTPrinter>
{
public:
    using ExprBase = ASTExprVisitorBase<void, ASTPrinter>;
    using StatementBase = ASTStatementVisitorBase<void, ASTPrinter>;

    ASTPrinter();
    /** Derived printers hand over their own (extended) tables. */
    ASTPrinter (const ExprLookupTable* exprTable, const StatementLookupTable* statementTable);

    static ExprLookupTable createExprLookupTable();
    static StatementLookupTable createStatementLookupTable();

    /** The printer's own tables, built on first use (after every node class is numbered). */
    static const ExprLookupTable& getExprLookupTable();
    static const StatementLookupTable& getStatementLookupTable();

    /** Walks a tree from the current depth and returns the text written so far. */
    juce::String print (ASTExpr& root);
    juce::String print (ASTStatement& root);
    juce::String print (const ASTStatementList& statements);

    /** Nodes without a handler (list literals, subscripts, extension classes) are written
        with their kind number and their children are walked one level deeper. */
    void visitDefault (ASTExpr& node) override;
    void visitDefault (ASTStatement& node) override;

    /** Writes one line at the current depth. */
    void writeLine (const juce::String& text);

    int depth = 0;
    juce::String output;

private:
    struct DepthScope
    {
        DepthScope (ASTPrinter& p, int levels) : printer (p), saved (p.depth) { printer.depth += levels; }
        ~DepthScope() { printer.depth = saved; }
        ASTPrinter& printer;
        int saved;
    };

    /** The room writeLine made in output, and output's text when it did. */
    size_t reservedBytes = 0;
    const char* reservedText = nullptr;

    friend struct PrinterHandlers;
};
} // namespace velmo::vlang
