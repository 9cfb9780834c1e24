/*
 * Adds property references to the VLang error checker. The constructor passes the base checker two
 * static tables, and the expression table sends each ASTExprProperty to checkProperty, which looks
 * it up in the environment and either reports an error or returns the value read.
 */
#include "velmo_mvc/mvc/vlang/MVCErrorCheckerInterpreter.h"

#include "velmo_mvc/mvc/vlang/ModelNodePropertyData.h"

namespace velmo::mvc::vlang
{
namespace vl = velmo::vlang;

MVCErrorCheckerInterpreter::MVCErrorCheckerInterpreter (MVCVarEnvironment* environmentToCheckIn, IdentifierSet assumed)
    : ErrorCheckerInterpreter (environmentToCheckIn, std::move (assumed), getExpressionLookupTable(), getStatementLookupTable())
{
}

const MVCErrorCheckerInterpreter::ExprLookupTable& MVCErrorCheckerInterpreter::getExpressionLookupTable()
{
    static const ExprLookupTable table = []
    {
        auto built = ErrorCheckerInterpreter::createDefaultExpressionLookupTable();
        // Added on top of the default handlers, so other expressions are checked as the base
        // checker does it.
        ExprBase::addExpressionHandler<ASTExprProperty> (built, &MVCErrorCheckerInterpreter::checkProperty);
        return built;
    }();
    return table;
}

const MVCErrorCheckerInterpreter::StatementLookupTable& MVCErrorCheckerInterpreter::getStatementLookupTable()
{
    static const StatementLookupTable table = ErrorCheckerInterpreter::createDefaultStatementLookupTable();
    return table;
}

std::shared_ptr<vl::Value> MVCErrorCheckerInterpreter::checkProperty (vl::ErrorCheckerInterpreter& checker, ASTExprProperty& node)
{
    // The base checker holds a general environment, so it is cast here; the cast gives null when
    // it is not an MVC one.
    auto resolved = MVCVarEnvironment::lookUp (dynamic_cast<MVCVarEnvironment*> (checker.environment), node);

    if (! resolved.has_value())
    {
        checker.addError (node, "Property '" + node.path + "' not found!");
        // Each failure returns an empty Value instead of a null pointer, so the caller always has
        // an object to go on with.
        return std::make_shared<vl::Value>();
    }

    // A lookup can succeed without a node, which gets its own message and must be caught before
    // readReference is called.
    if (resolved->node == nullptr)
    {
        checker.addError (node, "Model for property '" + node.path + "' not found!");
        return std::make_shared<vl::Value>();
    }

    if (auto read = resolved->readReference (node.referenceType))
        return std::make_shared<vl::Value> (*read, false);

    checker.addError (node, "Unknown property reference type!");
    return std::make_shared<vl::Value>();
}
} // namespace velmo::mvc::vlang
