#pragma once

#include "velmo_vlang/ast/ASTExpressions.h"
#include "velmo_vlang/core/DiagnosticSource.h"
#include "velmo_vlang/value/Value.h"

namespace velmo::vlang::arithmetic
{
/** The binary operation both the interpreter and the error checker perform: arithmetic,
    comparison and logical operators on two vars. Type faults and zero divisors are reported to
    diagnostics at node; false when the operator is unknown or the operands do not suit.
    nonVarError is the report for an operand that holds no var; warnDecimalZero as in compute. */
bool performBinaryOperation (DiagnosticSource& diagnostics, ASTExprBinary& node, const Value& left, BinaryOperator op,
                             const Value& right, Value& result, const char* nonVarError, bool warnDecimalZero);
} // namespace velmo::vlang::arithmetic
