#pragma once

#include "velmo_mvc/mvc/vlang/ASTExprProperty.h"
#include "velmo_vlang/ast/ASTExpressions.h"
#include "velmo_vlang/ast/ASTStatements.h"
#include "velmo_vlang/visitor/ASTExprVisitorBase.h"
#include "velmo_vlang/visitor/ASTStatementVisitorBase.h"

#include <unordered_set>

namespace velmo::mvc::vlang
{
/** Walks code without running it and collects the property references it reads (not the
    target of a plain assignment), and on request its member accesses and identifiers.
    The sets point into the walked tree. Short-lived: make one, walk, read, discard. */
class MVCASTPreprocessor : public velmo::vlang::ASTExprVisitorBase<void, MVCASTPreprocessor>,
                           public velmo::vlang::ASTStatementVisitorBase<void, MVCASTPreprocessor>
{
public:
    using ExprBase = velmo::vlang::ASTExprVisitorBase<void, MVCASTPreprocessor>;
    using StatementBase = velmo::vlang::ASTStatementVisitorBase<void, MVCASTPreprocessor>;
    using ExprBase::visitExpression;
    using StatementBase::visitStatement;

    MVCASTPreprocessor();
    ~MVCASTPreprocessor() override = default;

    void visitDefault (velmo::vlang::ASTExpr& node) override;
    void visitDefault (velmo::vlang::ASTStatement& node) override;

    /** Null-tolerant walks. */
    void walk (velmo::vlang::ASTExpr* node);
    void walk (velmo::vlang::ASTStatement* node);
    void walk (const velmo::vlang::ASTStatementList& statements);

    static const ExprLookupTable& getExpressionLookupTable();
    static const StatementLookupTable& getStatementLookupTable();

    std::unordered_set<ASTExprProperty*> referencedProperties;
    std::unordered_set<velmo::vlang::ASTExprMemberAccess*> memberAccesses;
    std::unordered_set<velmo::vlang::ASTExprIdentifier*> identifiers;
    bool collectMemberAccesses = false;
    bool collectIdentifiers = false;
};
} // namespace velmo::mvc::vlang
