#pragma once

#include "velmo_vlang/ast/ASTExpr.h"

#include <cstdint>

namespace velmo::vlang
{
/** The binary and assignment operators, classified once from the operator text when the node
    is made, so that evaluation switches on this instead of comparing texts. */
enum class BinaryOperator : unsigned char
{
    unknown,
    add, subtract, multiply, divide, remainder,
    equal, notEqual, greater, greaterOrEqual, less, lessOrEqual,
    logicalAnd, logicalOr,
    assign, addAssign, subtractAssign, multiplyAssign, divideAssign, remainderAssign
};

/** The prefix and postfix operators; named covers every other postfix text ("%", units). */
enum class UnaryOperator : unsigned char { unknown, plus, minus, logicalNot, increment, decrement, named };

BinaryOperator classifyBinaryOperator (const juce::String& operatorText) noexcept;
UnaryOperator classifyUnaryOperator (const juce::String& operatorText) noexcept;

constexpr bool isAssignment (BinaryOperator op) noexcept { return op >= BinaryOperator::assign; }
constexpr bool isArithmetic (BinaryOperator op) noexcept { return op >= BinaryOperator::add && op <= BinaryOperator::remainder; }

/** The arithmetic operator a compound assignment applies ("+=" gives add); unknown for "=" and
    for operators that are not assignments. */
constexpr BinaryOperator arithmeticOf (BinaryOperator compound) noexcept
{
    if (compound <= BinaryOperator::assign)
        return BinaryOperator::unknown;
    return static_cast<BinaryOperator> (static_cast<int> (BinaryOperator::add)
                                         + static_cast<int> (compound) - static_cast<int> (BinaryOperator::addAssign));
}

/** A name. Assignable. */
class ASTExprIdentifier : public ASTExprImpl<ASTExprIdentifier>
{
public:
    explicit ASTExprIdentifier (const juce::Identifier& identifierName) : name (identifierName) {}
    bool isRValue() const override { return false; }

    juce::Identifier name;

    /** Where the name was last found, kept by the interpreter so that a loop does not search the
        scopes on every pass: the environment's serial number and the bindings version of that
        look-up, and the scope and binding slot it found (typed by the environment). */
    struct FoundBinding
    {
        std::uint64_t environment = 0;
        std::uint64_t version = 0;
        juce::Identifier name;
        const void* scope = nullptr;
        const void* slot = nullptr;
    };

    mutable FoundBinding found;
};

class ASTExprBoolLiteral : public ASTExprImpl<ASTExprBoolLiteral>
{
public:
    explicit ASTExprBoolLiteral (bool literalValue) : value (literalValue) {}

    bool value;
};

class ASTExprIntegerLiteral : public ASTExprImpl<ASTExprIntegerLiteral>
{
public:
    explicit ASTExprIntegerLiteral (juce::int64 literalValue) : value (literalValue) {}

    juce::int64 value;
};

class ASTExprDecimalLiteral : public ASTExprImpl<ASTExprDecimalLiteral>
{
public:
    explicit ASTExprDecimalLiteral (double literalValue) : value (literalValue) {}

    double value;
};

class ASTExprStringLiteral : public ASTExprImpl<ASTExprStringLiteral>
{
public:
    explicit ASTExprStringLiteral (const juce::String& literalValue) : value (literalValue) {}

    juce::String value;
};

/** [a, b, ...]; entries may be null after a reported error. */
class ASTExprListLiteral : public ASTExprImpl<ASTExprListLiteral>
{
public:
    explicit ASTExprListLiteral (ASTExprList listElements) : elements (std::move (listElements)) {}
    std::vector<ASTExpr*> getChildExpressions() const override;

    ASTExprList elements;
};

/** object[index]. Assignable. */
class ASTExprSubscript : public ASTExprImpl<ASTExprSubscript>
{
public:
    ASTExprSubscript (ASTExprPtr subscriptObject, ASTExprPtr subscriptIndex)
        : object (std::move (subscriptObject)), index (std::move (subscriptIndex)) {}
    bool isRValue() const override { return false; }
    std::vector<ASTExpr*> getChildExpressions() const override;

    ASTExprPtr object;
    ASTExprPtr index;
};

class ASTExprFunctionCall : public ASTExprImpl<ASTExprFunctionCall>
{
public:
    ASTExprFunctionCall (ASTExprPtr calleeExpression, ASTExprList callArguments)
        : callee (std::move (calleeExpression)), arguments (std::move (callArguments)) {}
    std::vector<ASTExpr*> getChildExpressions() const override;

    ASTExprPtr callee;
    ASTExprList arguments;
};

/** operand followed by "++", "--", "%" or a name written after it (a unit such as px). */
class ASTExprPostUnary : public ASTExprImpl<ASTExprPostUnary>
{
public:
    ASTExprPostUnary (ASTExprPtr operandExpression, const juce::String& operatorText)
        : operand (std::move (operandExpression)), op (operatorText), opKind (classifyUnaryOperator (operatorText)) {}
    std::vector<ASTExpr*> getChildExpressions() const override;

    ASTExprPtr operand;
    juce::String op;
    /** op classified; increment, decrement or named. */
    UnaryOperator opKind;
};

/** object.member. Assignable. */
class ASTExprMemberAccess : public ASTExprImpl<ASTExprMemberAccess>
{
public:
    ASTExprMemberAccess (ASTExprPtr objectExpression, const juce::Identifier& memberName)
        : object (std::move (objectExpression)), member (memberName) {}
    bool isRValue() const override { return false; }
    std::vector<ASTExpr*> getChildExpressions() const override;

    ASTExprPtr object;
    juce::Identifier member;
};

/** "+", "-", "!", "++" or "--" before the operand. */
class ASTExprPreUnary : public ASTExprImpl<ASTExprPreUnary>
{
public:
    ASTExprPreUnary (const juce::String& operatorText, ASTExprPtr operandExpression)
        : op (operatorText), opKind (classifyUnaryOperator (operatorText)), operand (std::move (operandExpression)) {}
    bool isRValue() const override;
    std::vector<ASTExpr*> getChildExpressions() const override;

    juce::String op;
    /** op classified; named (no prefix operator) for an unknown text. */
    UnaryOperator opKind;
    ASTExprPtr operand;
};

/** Every binary operator, assignments and compound assignments included. */
class ASTExprBinary : public ASTExprImpl<ASTExprBinary>
{
public:
    ASTExprBinary (ASTExprPtr leftExpression, const juce::String& operatorText, ASTExprPtr rightExpression)
        : left (std::move (leftExpression)), op (operatorText), opKind (classifyBinaryOperator (operatorText)),
          right (std::move (rightExpression)) {}
    bool isRValue() const override;
    std::vector<ASTExpr*> getChildExpressions() const override;

    ASTExprPtr left;
    juce::String op;
    /** op classified when the node was made. */
    BinaryOperator opKind;
    ASTExprPtr right;
};

/** condition ? trueExpr : falseExpr */
class ASTExprConditional : public ASTExprImpl<ASTExprConditional>
{
public:
    ASTExprConditional (ASTExprPtr conditionExpression, ASTExprPtr trueExpression, ASTExprPtr falseExpression)
        : condition (std::move (conditionExpression)), trueExpr (std::move (trueExpression)),
          falseExpr (std::move (falseExpression)) {}
    bool isRValue() const override;
    std::vector<ASTExpr*> getChildExpressions() const override;

    ASTExprPtr condition;
    ASTExprPtr trueExpr;
    ASTExprPtr falseExpr;
};
} // namespace velmo::vlang
