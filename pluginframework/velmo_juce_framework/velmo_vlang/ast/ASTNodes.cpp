/*
 * Turns operator text into enum values, numbers the node classes and lists the children of each
 * syntax node. Generic walkers call getChildExpressions and getChildStatements, which build a
 * fresh vector of borrowed pointers on each call, so the tree must outlive the list. Missing
 * children are dropped, so a child's position does not tell its role. The isRValue overrides
 * recurse into operands to decide whether a compound expression can still stand for a storage
 * location.
 */
#include "velmo_vlang/ast/ASTExpressions.h"
#include "velmo_vlang/ast/ASTStatements.h"

namespace velmo::vlang
{
namespace
{
// Child lists never carry null entries, so generic walkers can dispatch every entry;
// a tree parsed with errors may hold null children, which are left out here.
template <typename Node, typename Owned>
void appendIfPresent (std::vector<Node*>& list, const Owned& child)
{
    // Owned is a template parameter because most children are held by unique_ptr but a function
    // body by shared_ptr; both offer the null test and get() used here.
    if (child != nullptr)
        list.push_back (child.get());
}
} // namespace

// Accepts exactly one or two characters that form a known operator; empty, longer or unrecognised
// text gives unknown.
BinaryOperator classifyBinaryOperator (const juce::String& operatorText) noexcept
{
    // getAndAdvance also steps over the terminator, so the second read happens only when the first
    // character was not the end.
    auto text = operatorText.getCharPointer();
    const auto first = text.getAndAdvance();
    const auto second = first != 0 ? text.getAndAdvance() : 0;

    // The test of second must come before *text: for a one-character operator the pointer already
    // lies beyond the terminator and must not be read. Text such as "===" has a third character
    // and is rejected here.
    if (first == 0 || (second != 0 && *text != 0))
        return BinaryOperator::unknown;

    // Shared by the plain and the compound forms, so '+' is recognised the same way in "+" and
    // "+=".
    const auto arithmetic = [] (juce::juce_wchar c)
    {
        switch (c)
        {
            case '+': return BinaryOperator::add;
            case '-': return BinaryOperator::subtract;
            case '*': return BinaryOperator::multiply;
            case '/': return BinaryOperator::divide;
            case '%': return BinaryOperator::remainder;
            default: return BinaryOperator::unknown;
        }
    };

    if (second == 0)
    {
        if (auto op = arithmetic (first); op != BinaryOperator::unknown) return op;
        if (first == '=') return BinaryOperator::assign;
        if (first == '>') return BinaryOperator::greater;
        if (first == '<') return BinaryOperator::less;
        return BinaryOperator::unknown;
    }

    if (second == '=')
    {
        // Maps by distance: for "-=" the offset of subtract from add is added to addAssign. This
        // needs the five compound assignments to be declared in the same unbroken order as add,
        // subtract, multiply, divide and remainder; reordering either group breaks the mapping
        // without a compile error.
        if (auto op = arithmetic (first); op != BinaryOperator::unknown)
            return static_cast<BinaryOperator> (static_cast<int> (BinaryOperator::addAssign)
                                                + static_cast<int> (op) - static_cast<int> (BinaryOperator::add));
        if (first == '=') return BinaryOperator::equal;
        if (first == '!') return BinaryOperator::notEqual;
        if (first == '>') return BinaryOperator::greaterOrEqual;
        if (first == '<') return BinaryOperator::lessOrEqual;
        return BinaryOperator::unknown;
    }

    if (first == '&' && second == '&') return BinaryOperator::logicalAnd;
    if (first == '|' && second == '|') return BinaryOperator::logicalOr;
    return BinaryOperator::unknown;
}

// Any other non-empty text is taken as named rather than rejected, so a caller that needs a known
// name has to check it itself.
UnaryOperator classifyUnaryOperator (const juce::String& operatorText) noexcept
{
    if (operatorText == "+") return UnaryOperator::plus;
    if (operatorText == "-") return UnaryOperator::minus;
    if (operatorText == "!") return UnaryOperator::logicalNot;
    if (operatorText == "++") return UnaryOperator::increment;
    if (operatorText == "--") return UnaryOperator::decrement;
    return operatorText.isEmpty() ? UnaryOperator::unknown : UnaryOperator::named;
}

// Calling getClassTypeId forces each class to take its number before the counter is read. A new
// expression class needs a line here, or the count may depend on whether that class was already
// used.
int ASTExpr::getTypeCount()
{
    ASTExprIdentifier::getClassTypeId();
    ASTExprBoolLiteral::getClassTypeId();
    ASTExprIntegerLiteral::getClassTypeId();
    ASTExprDecimalLiteral::getClassTypeId();
    ASTExprStringLiteral::getClassTypeId();
    ASTExprListLiteral::getClassTypeId();
    ASTExprSubscript::getClassTypeId();
    ASTExprFunctionCall::getClassTypeId();
    ASTExprPostUnary::getClassTypeId();
    ASTExprMemberAccess::getClassTypeId();
    ASTExprPreUnary::getClassTypeId();
    ASTExprBinary::getClassTypeId();
    ASTExprConditional::getClassTypeId();
    return typeCount.load();
}

// The id is a function-local static, so repeated calls take no further numbers. With just these
// eight classes numbered the result is 8 and the ids are 0 to 7, but which class has which id
// depends on who asked first, so ids must not be stored or compared across runs.
int ASTStatement::getTypeCount()
{
    ASTStatementExpression::getClassTypeId();
    ASTStatementIf::getClassTypeId();
    ASTStatementFor::getClassTypeId();
    ASTStatementCompound::getClassTypeId();
    ASTStatementVarDeclaration::getClassTypeId();
    ASTStatementFuncDeclaration::getClassTypeId();
    ASTStatementReturn::getClassTypeId();
    ASTStatementBreak::getClassTypeId();
    return typeCount.load();
}

//==============================================================================
std::vector<ASTExpr*> ASTExprListLiteral::getChildExpressions() const
{
    std::vector<ASTExpr*> children;
    children.reserve (elements.size());
    // Null elements are skipped, so a list of three entries with an empty middle one yields two
    // children; use elements itself where the index matters.
    for (auto& element : elements)
        appendIfPresent (children, element);
    return children;
}

std::vector<ASTExpr*> ASTExprSubscript::getChildExpressions() const
{
    std::vector<ASTExpr*> children;
    appendIfPresent (children, object);
    appendIfPresent (children, index);
    return children;
}

// The callee comes first, then the arguments in call order. When the callee is missing, the first
// child is an argument.
std::vector<ASTExpr*> ASTExprFunctionCall::getChildExpressions() const
{
    std::vector<ASTExpr*> children;
    children.reserve (arguments.size() + 1);
    appendIfPresent (children, callee);
    for (auto& argument : arguments)
        appendIfPresent (children, argument);
    return children;
}

std::vector<ASTExpr*> ASTExprPostUnary::getChildExpressions() const
{
    std::vector<ASTExpr*> children;
    appendIfPresent (children, operand);
    return children;
}

std::vector<ASTExpr*> ASTExprMemberAccess::getChildExpressions() const
{
    std::vector<ASTExpr*> children;
    appendIfPresent (children, object);
    return children;
}

// Prefix ++ and -- pass on the category of their operand, while other prefix operators produce a
// new value. A missing operand counts as an rvalue, so a broken tree is never treated as
// assignable.
bool ASTExprPreUnary::isRValue() const
{
    if (opKind == UnaryOperator::increment || opKind == UnaryOperator::decrement)
        return operand == nullptr || operand->isRValue();
    return true;
}

std::vector<ASTExpr*> ASTExprPreUnary::getChildExpressions() const
{
    std::vector<ASTExpr*> children;
    appendIfPresent (children, operand);
    return children;
}

// An assignment takes the category of its left side, so the result of a = b is an lvalue when a is
// one.
bool ASTExprBinary::isRValue() const
{
    if (isAssignment (opKind))
        return left == nullptr || left->isRValue();
    return true;
}

std::vector<ASTExpr*> ASTExprBinary::getChildExpressions() const
{
    std::vector<ASTExpr*> children;
    appendIfPresent (children, left);
    appendIfPresent (children, right);
    return children;
}

// Is an lvalue only when both branches are present and both are lvalues, since either one may be
// chosen at run time.
bool ASTExprConditional::isRValue() const
{
    if (trueExpr == nullptr || trueExpr->isRValue())
        return true;
    return falseExpr == nullptr || falseExpr->isRValue();
}

std::vector<ASTExpr*> ASTExprConditional::getChildExpressions() const
{
    std::vector<ASTExpr*> children;
    appendIfPresent (children, condition);
    appendIfPresent (children, trueExpr);
    appendIfPresent (children, falseExpr);
    return children;
}

//==============================================================================
std::vector<ASTExpr*> ASTStatementExpression::getChildExpressions() const
{
    std::vector<ASTExpr*> children;
    appendIfPresent (children, expression);
    return children;
}

// The condition is an expression and therefore appears in getChildExpressions; a walker has to ask
// for both lists to see the whole node.
std::vector<ASTStatement*> ASTStatementIf::getChildStatements() const
{
    std::vector<ASTStatement*> children;
    appendIfPresent (children, thenStatement);
    appendIfPresent (children, elseStatement);
    return children;
}

std::vector<ASTExpr*> ASTStatementIf::getChildExpressions() const
{
    std::vector<ASTExpr*> children;
    appendIfPresent (children, condition);
    return children;
}

std::vector<ASTStatement*> ASTStatementFor::getChildStatements() const
{
    std::vector<ASTStatement*> children;
    appendIfPresent (children, initialiser);
    appendIfPresent (children, body);
    return children;
}

// The initialiser is a statement and is listed by getChildStatements. Neither list shows execution
// order, as the step runs after the body.
std::vector<ASTExpr*> ASTStatementFor::getChildExpressions() const
{
    std::vector<ASTExpr*> children;
    appendIfPresent (children, condition);
    appendIfPresent (children, step);
    return children;
}

std::vector<ASTStatement*> ASTStatementCompound::getChildStatements() const
{
    std::vector<ASTStatement*> children;
    children.reserve (statements.size());
    for (auto& statement : statements)
        appendIfPresent (children, statement);
    return children;
}

std::vector<ASTExpr*> ASTStatementVarDeclaration::getChildExpressions() const
{
    std::vector<ASTExpr*> children;
    // Only declarators with an initialiser contribute: var a = 1, b yields one child.
    for (auto& declaration : declarations)
        if (declaration != nullptr)
            appendIfPresent (children, declaration->initialiser);
    return children;
}

void ASTStatementVarDeclaration::addDeclaration (const juce::String& declarationName, ASTExprPtr initialValue)
{
    // A juce::Identifier must not be built from an empty string, so an empty name gets the default
    // null identifier.
    auto identifier = declarationName.isNotEmpty() ? juce::Identifier (declarationName) : juce::Identifier();
    declarations.push_back (std::make_unique<Declaration> (Declaration { declarationName, std::move (initialValue), identifier }));
}

// Parameters are not listed here, so a walker that needs them must go through the parameters
// member.
std::vector<ASTStatement*> ASTStatementFuncDeclaration::getChildStatements() const
{
    std::vector<ASTStatement*> children;
    appendIfPresent (children, body);
    return children;
}

std::vector<ASTExpr*> ASTStatementReturn::getChildExpressions() const
{
    std::vector<ASTExpr*> children;
    appendIfPresent (children, value);
    return children;
}
} // namespace velmo::vlang
