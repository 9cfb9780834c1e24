#pragma once

#include "velmo_mvc/mvc/observers/ModelObserversRegistry.h"
#include "velmo_mvc/mvc/vlang/ASTExprProperty.h"
#include "velmo_mvc/mvc/vlang/MVCVarEnvironment.h"
#include "velmo_vlang/ast/ASTStatement.h"

#include <unordered_set>

namespace velmo::mvc::vlang
{
/** Calls back whenever a model property that a piece of code reads has changed (late, after
    the transaction's other observers), or is about to change for references qualified with
    ".aboutToChange". Every update starts again from nothing. */
class ReferencedPropertiesObserver
{
public:
    explicit ReferencedPropertiesObserver (MVCVarEnvironment* environmentToUse);
    ~ReferencedPropertiesObserver();

    void update (const std::unordered_set<ASTExprProperty*>& references);
    void updateFromExpression (velmo::vlang::ASTExpr* expression);
    void updateFromStatement (velmo::vlang::ASTStatement* statement);

    MVCVarEnvironment* environment;
    ModelObserversRegistry registry;
    std::function<void()> callback;

private:
    JUCE_DECLARE_NON_COPYABLE (ReferencedPropertiesObserver)
};
} // namespace velmo::mvc::vlang
