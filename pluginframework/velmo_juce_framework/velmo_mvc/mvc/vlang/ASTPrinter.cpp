/*
 * Extends the VLang printer's expression table with a handler for property references and hands
 * both tables to the base printer.
 */
#include "velmo_mvc/mvc/vlang/ASTPrinter.h"

#include "velmo_mvc/mvc/vlang/ASTExprProperty.h"

namespace velmo::mvc::vlang
{
// The base keeps working with these addresses, which stay valid because both tables are
// function-local statics.
ASTPrinter::ASTPrinter() : velmo::vlang::ASTPrinter (&getMVCExprLookupTable(), &getMVCStatementLookupTable())
{
}

const ASTPrinter::ExprLookupTable& ASTPrinter::getMVCExprLookupTable()
{
    static const ExprLookupTable table = []
    {
        auto built = velmo::vlang::ASTPrinter::createExprLookupTable();
        ExprBase::addExpressionHandler<ASTExprProperty> (built, [] (velmo::vlang::ASTPrinter&, ASTExprProperty&) {});
        return built;
    }();
    return table;
}

const ASTPrinter::StatementLookupTable& ASTPrinter::getMVCStatementLookupTable()
{
    static const StatementLookupTable table = velmo::vlang::ASTPrinter::createStatementLookupTable();
    return table;
}
} // namespace velmo::mvc::vlang
