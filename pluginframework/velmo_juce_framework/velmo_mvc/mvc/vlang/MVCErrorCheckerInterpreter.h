#pragma once

#include "velmo_mvc/mvc/vlang/ASTExprProperty.h"
#include "velmo_mvc/mvc/vlang/MVCVarEnvironment.h"
#include "velmo_vlang/eval/ErrorCheckerInterpreter.h"

namespace velmo::mvc::vlang
{
/** The error checker over MVC code: property references are resolved and reported as
    diagnostics when they cannot be, instead of being logged. */
class MVCErrorCheckerInterpreter : public velmo::vlang::ErrorCheckerInterpreter
{
public:
    explicit MVCErrorCheckerInterpreter (MVCVarEnvironment* environmentToCheckIn, IdentifierSet assumed = {});

    static std::shared_ptr<velmo::vlang::Value> checkProperty (velmo::vlang::ErrorCheckerInterpreter&, ASTExprProperty&);

    static const ExprLookupTable& getExpressionLookupTable();
    static const StatementLookupTable& getStatementLookupTable();
};
} // namespace velmo::mvc::vlang
