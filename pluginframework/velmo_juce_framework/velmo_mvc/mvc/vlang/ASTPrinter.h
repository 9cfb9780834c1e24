#pragma once

#include "velmo_vlang/visitor/ASTPrinter.h"

namespace velmo::mvc::vlang
{
/** The VLang printer over tables that also know property references (which print nothing). */
class ASTPrinter : public velmo::vlang::ASTPrinter
{
public:
    ASTPrinter();

    static const ExprLookupTable& getMVCExprLookupTable();
    static const StatementLookupTable& getMVCStatementLookupTable();
};
} // namespace velmo::mvc::vlang
