/*
 * Turns a token list into syntax trees by recursive descent. Each precedence level parses its
 * operands through the next tighter one, from parseAssignment down through the conditional,
 * logical, comparison and arithmetic levels to unary, postfix, member access and primary
 * expressions. The levels share one cursor, the ParsingContext, and a nesting depth that bounds
 * both recursion and tree height. Errors become diagnostics, and a null node stands for an
 * expression that could not be built, so callers have to allow for null.
 */
#include "velmo_vlang/parser/Parser.h"

#include "velmo_vlang/tokeniser/TokenTypes.h"

#include <cstdlib>

namespace velmo::vlang
{
namespace
{
// The operator tokens each level looks for. "++" and "--" are in both prefix and increments, since
// their place before or after the operand decides which node they make.
struct OperatorPatterns
{
    std::vector<Token> assignment, logicalOr, logicalAnd, equality, relational, additive, multiplicative, prefix, increments;
};

// Built on the first call and shared from then on, so the token lists are not made again for each
// expression.
const OperatorPatterns& patterns()
{
    static const OperatorPatterns p = []
    {
        auto make = [] (std::initializer_list<const char*> texts)
        {
            std::vector<Token> list;
            for (auto* text : texts)
                list.emplace_back (juce::Identifier ("operator"), juce::String (text));
            return list;
        };

        OperatorPatterns built;
        built.assignment = make ({ "=", "+=", "-=", "*=", "/=", "%=" });
        built.logicalOr = make ({ "||" });
        built.logicalAnd = make ({ "&&" });
        built.equality = make ({ "==", "!=" });
        built.relational = make ({ ">", ">=", "<", "<=" });
        built.additive = make ({ "+", "-" });
        built.multiplicative = make ({ "*", "/", "%" });
        built.prefix = make ({ "+", "-", "!", "++", "--" });
        built.increments = make ({ "++", "--" });
        return built;
    }();
    return p;
}
} // namespace

Parser::Parser (const std::vector<Token>& tokens, bool option)
    : DiagnosticSource ("vlang::Parser", option),
      context (std::make_shared<ParsingContext> (tokens, TokenType::end))
{
}

// Works on a cursor that another holder may share, so parsing starts wherever that cursor stands.
// A null context is replaced by an empty one, because the methods dereference it without a test.
Parser::Parser (std::shared_ptr<ParsingContext> sharedContext, bool option)
    : DiagnosticSource ("vlang::Parser", option),
      context (std::move (sharedContext))
{
    if (context == nullptr)
        context = std::make_shared<ParsingContext> (std::vector<Token> {}, TokenType::end);
}

// Compared in place: the grammar asks these for nearly every token, and a pattern token made
// per question would cost a string and a kind lookup each time.
bool Parser::isOperator (juce::StringRef text) const
{
    // The token type is compared too, so a string literal whose text is "+" is not taken for an
    // operator.
    const auto& token = context->current();
    return ! context->isAtEnd() && token.type == TokenType::operator_ && token.text == text;
}

bool Parser::isKeyword (juce::StringRef text) const
{
    const auto& token = context->current();
    return ! context->isAtEnd() && token.type == TokenType::keyword && token.text == text;
}

// Moves the cursor on a match alone, so after false the caller can try another keyword at the same
// token.
bool Parser::acceptKeyword (juce::StringRef text)
{
    if (! isKeyword (text))
        return false;

    context->next();
    return true;
}

// Returns true so that the guards can chain it behind their depth test. The flag keeps one text
// that is too deep from repeating the error at each level it unwinds through.
bool Parser::reportNestingExceeded()
{
    if (! reportedNesting)
    {
        reportedNesting = true;
        addError (context->current(), "Code is nested too deeply!");
    }

    return true;
}

bool Parser::NestingGuard::exceeded()
{
    return parser.nestingDepth > maxNestingDepth && parser.reportNestingExceeded();
}

// Chains are parsed in a loop, but the tree still grows: "a + b + c" becomes "(a + b) + c", one
// level deeper per operator. Counting links as nesting bounds that height for code that walks the
// tree recursively. links records how much this guard has added to the shared depth.
bool Parser::ChainGuard::addLinkExceeds()
{
    ++links;
    return ++parser.nestingDepth > maxNestingDepth && parser.reportNestingExceeded();
}

void Parser::reportUnexpectedToken()
{
    addError (context->current(), "Unexpected token: '" + context->current().text + "'");
}

// The statements are returned even after errors, so the diagnostics tell whether the text was
// accepted. Of the tokens left over, the first is reported and parsing does not resume.
std::unique_ptr<ASTStatementList> Parser::parse()
{
    auto statements = std::make_unique<ASTStatementList> (parseStatementList());

    if (! context->isAtEnd())
        reportUnexpectedToken();

    return statements;
}

// The result can be null, and it can also be a valid node followed by leftover tokens, so checking
// the pointer alone does not tell whether the whole text was an expression.
ASTExprPtr Parser::parseExpressionOnly()
{
    auto expression = parseExpression();

    if (! context->isAtEnd())
        reportUnexpectedToken();

    return expression;
}

//==============================================================================
ASTExprPtr Parser::parseIdentifier()
{
    const auto& token = context->next();
    ASTExprPtr node;

    // The words for true and false arrive as identifier tokens and become literals here, so they
    // are not looked up as variables. Empty text gets a default Identifier, as JUCE asserts when
    // one is made from an empty string.
    if (token.text == Lexicon::trueLiteral)
        node = std::make_unique<ASTExprBoolLiteral> (true);
    else if (token.text == Lexicon::falseLiteral)
        node = std::make_unique<ASTExprBoolLiteral> (false);
    else if (token.text.isNotEmpty())
        node = std::make_unique<ASTExprIdentifier> (juce::Identifier (token.text));
    else
        node = std::make_unique<ASTExprIdentifier> (juce::Identifier());

    node->start = token.start;
    node->end = token.end;
    return node;
}

// Read in base 10 whatever the leading digits, so "010" is 10 and not an octal 8.
ASTExprPtr Parser::parseIntegerLiteral()
{
    const auto& token = context->next();
    // Values beyond the 64-bit range saturate, as the C library's conversion does.
    const auto value = std::strtoll (token.text.toRawUTF8(), nullptr, 10);
    auto node = std::make_unique<ASTExprIntegerLiteral> (static_cast<juce::int64> (value));
    node->start = token.start;
    node->end = token.end;
    return node;
}

ASTExprPtr Parser::parseDecimalLiteral()
{
    const auto& token = context->next();
    auto node = std::make_unique<ASTExprDecimalLiteral> (token.text.getDoubleValue());
    node->start = token.start;
    node->end = token.end;
    return node;
}

ASTExprPtr Parser::parseStringLiteral()
{
    const auto& token = context->next();
    auto node = std::make_unique<ASTExprStringLiteral> (token.text);
    node->start = token.start;
    node->end = token.end;
    return node;
}

ASTExprPtr Parser::parsePrimaryExpression()
{
    auto& ctx = *context;

    if (ctx.isType (TokenType::identifier))
        return parseIdentifier();
    if (ctx.isType (TokenType::integerLiteral))
        return parseIntegerLiteral();
    if (ctx.isType (TokenType::decimalLiteral))
        return parseDecimalLiteral();
    if (ctx.isType (TokenType::stringLiteral))
        return parseStringLiteral();

    // Parentheses leave no node of their own: they shape the tree by letting a whole expression,
    // even an assignment, stand as one operand.
    if (ctx.isType (TokenType::groupingStart))
    {
        ctx.next();
        auto inner = parseExpression();
        ctx.expect (TokenType::groupingEnd, *this, "Expected ')'");
        return inner;
    }

    if (ctx.isType (TokenType::subscriptStart))
        return parseListLiteral();

    // The offending token is not consumed, so a caller that loops must not count on the cursor
    // having moved.
    addError (ctx.current(), "Failed to parse primary expression!");
    return {};
}

ASTExprPtr Parser::parseListLiteral()
{
    const auto start = currentStart();
    context->next();
    auto elements = parseSeparatedExpressions (TokenType::subscriptEnd, &Parser::parseAssignment);
    context->expect (TokenType::subscriptEnd, *this, "Expected ']'");
    return positioned (std::make_unique<ASTExprListLiteral> (std::move (elements)), start);
}

// Wraps a finished member-access chain in calls and subscripts, innermost first: "m.list[0](2)"
// becomes a call whose callee is a subscript of the member access.
ASTExprPtr Parser::parsePostfixExpression()
{
    const auto start = currentStart();
    auto result = parseMemberAccess();
    bool extended = false;
    ChainGuard chain (*this);

    for (;;)
    {
        // The text is compared as well as the type, so a grouping token with another text does not
        // start a call.
        if (context->isType (TokenType::groupingStart) && context->current().text == "(")
        {
            context->next();
            result = parseFunctionCall (std::move (result));
        }
        else if (context->isType (TokenType::subscriptStart))
        {
            context->next();
            auto index = parseExpression();
            context->expect (TokenType::subscriptEnd, *this, "Expected ']'");
            result = positioned (std::make_unique<ASTExprSubscript> (std::move (result), std::move (index)), start);
        }
        else
        {
            break;
        }

        extended = true;

        if (chain.addLinkExceeds())
            break;
    }

    // A bare operand keeps its own range, so parentheses around it stay outside.
    return extended ? positioned (std::move (result), start) : std::move (result);
}

// The caller has already consumed the "(", so start lies at the first argument or the ")".
// parsePostfixExpression positions the outermost node again from the start of the operand.
ASTExprPtr Parser::parseFunctionCall (ASTExprPtr callee)
{
    const auto start = currentStart();
    auto arguments = parseSeparatedExpressions (TokenType::groupingEnd, &Parser::parseExpression);
    context->expect (TokenType::groupingEnd, *this, "Missing ')' to function call!");
    return positioned (std::make_unique<ASTExprFunctionCall> (std::move (callee), std::move (arguments)), start);
}

// Collects what binds tightest after a primary: "++" and "--", ".name", a touching "%", and words
// used as postfix operators. Each one wraps the result so far, so "a.b++" steps the member b.
ASTExprPtr Parser::parseMemberAccess()
{
    const auto start = currentStart();
    auto result = parsePrimaryExpression();
    bool extended = false;
    ChainGuard chain (*this);

    for (;;)
    {
        auto& ctx = *context;


        if (ctx.isAnyToken (patterns().increments))
        {
            const auto& op = ctx.next();
            result = positioned (std::make_unique<ASTExprPostUnary> (std::move (result), op.text), start);
        }
        else if (isOperator (Lexicon::memberAccessOperator))
        {
            ctx.next();

            // The "." is already consumed here; the operand parsed up to it is kept and returned.
            if (! ctx.isType (TokenType::identifier))
            {
                addError (ctx.current(), "Expected identifier after '.' operator!");
                break;
            }

            const auto& name = ctx.next();
            result = positioned (std::make_unique<ASTExprMemberAccess> (std::move (result), juce::Identifier (name.text)), start);
        }
        else if (isOperator ("%") && ctx.position > 0
                 && ctx.tokens[(size_t) ctx.position - 1].end.index == ctx.current().start.index)
        {
            // A "%" that touches the token before it is a postfix operator. In "50%" the number
            // ends at index 2 and the sign starts at 2, so it is taken here; in "50 % 3" the sign
            // starts at 3 and is left to parseMultiplicative as a remainder.
            ctx.next();
            result = positioned (std::make_unique<ASTExprPostUnary> (std::move (result), "%"), start);
        }
        else if (ctx.isType (TokenType::identifier) && ! Lexicon::isKeyword (ctx.current().text))
        {
            // A word right after an operand becomes an operator name: "5 foo" gives a postfix node
            // with op "foo", which the interpreter looks up among its registered postfix
            // operators. Keywords are excluded so that they stay available to the statement
            // grammar.
            const auto& name = ctx.next();
            result = positioned (std::make_unique<ASTExprPostUnary> (std::move (result), name.text), start);
        }
        else
        {
            break;
        }

        extended = true;

        if (chain.addLinkExceeds())
            break;
    }

    return extended ? positioned (std::move (result), start) : std::move (result);
}

// Recursion makes prefix operators nest from the right, so "!-x" negates x first. The operand
// includes its postfix part, so "-x++" is "-(x++)", while "-2 * 3" is "(-2) * 3". Each prefix
// costs a recursion, hence the guard.
ASTExprPtr Parser::parseUnaryExpression()
{
    NestingGuard guard (*this);
    if (guard.exceeded())
        return {};

    if (context->isAnyToken (patterns().prefix))
    {
        const auto start = currentStart();
        const auto& op = context->next();
        auto operand = parseUnaryExpression();
        return positioned (std::make_unique<ASTExprPreUnary> (op.text, std::move (operand)), start);
    }

    return parsePostfixExpression();
}

// Stops at the end token without consuming it; the caller expects it. An element that fails to
// parse is stored as null, and a separator calls for another element, so "[1, ]" reports an error.
ASTExprList Parser::parseSeparatedExpressions (const juce::Identifier& end, ASTExprPtr (Parser::*element)())
{
    ASTExprList elements;

    if (context->isType (end))
        return elements;

    for (;;)
    {
        elements.push_back ((this->*element)());

        if (! context->isType (TokenType::argumentListSeparator))
            return elements;

        context->next();
    }
}

// The loop makes operators of one level group from the left: "10 - 4 - 3" becomes "(10 - 4) - 3",
// which is 3, where grouping from the right would give 9.
ASTExprPtr Parser::parseBinaryLevel (const std::vector<Token>& operators, ASTExprPtr (Parser::*operand)())
{
    const auto start = currentStart();
    auto left = (this->*operand)();
    ChainGuard chain (*this);

    while (context->isAnyToken (operators))
    {
        // Checked before the operator is consumed, so at the limit left stays complete and the
        // cursor remains on the operator.
        if (chain.addLinkExceeds())
            break;

        const auto& op = context->next();
        auto right = (this->*operand)();
        left = positioned (std::make_unique<ASTExprBinary> (std::move (left), op.text, std::move (right)), start);
    }

    return left;
}

// From here down the levels go from tightest to loosest. In "2 + 3 * 4", parseAdditive gets 2 and
// then "3 * 4" from parseMultiplicative as a single operand, so the value is 14 and not 20.
ASTExprPtr Parser::parseMultiplicative() { return parseBinaryLevel (patterns().multiplicative, &Parser::parseUnaryExpression); }
ASTExprPtr Parser::parseAdditive() { return parseBinaryLevel (patterns().additive, &Parser::parseMultiplicative); }
ASTExprPtr Parser::parseRelational() { return parseBinaryLevel (patterns().relational, &Parser::parseAdditive); }
ASTExprPtr Parser::parseEquality() { return parseBinaryLevel (patterns().equality, &Parser::parseRelational); }
ASTExprPtr Parser::parseLogicalAnd() { return parseBinaryLevel (patterns().logicalAnd, &Parser::parseEquality); }
ASTExprPtr Parser::parseLogicalOr() { return parseBinaryLevel (patterns().logicalOr, &Parser::parseLogicalAnd); }

ASTExprPtr Parser::parseConditional()
{
    NestingGuard guard (*this);
    if (guard.exceeded())
        return {};

    const auto start = currentStart();
    auto condition = parseLogicalOr();

    if (! isOperator ("?"))
        return condition;

    context->next();
    // The middle part is enclosed by "?" and ":", so it can be a whole expression, assignments
    // included.
    auto trueExpr = parseExpression();

    if (! isOperator (":"))
    {
        addError (context->current(), "Missing ':' in conditional expression!");
        return {};
    }

    context->next();
    // Recursing on this level groups chains from the right: "a ? b : c ? d : e" is "a ? b : (c ? d
    // : e)".
    auto falseExpr = parseConditional();
    return positioned (std::make_unique<ASTExprConditional> (std::move (condition), std::move (trueExpr), std::move (falseExpr)), start);
}

// Groups from the right, so "a = b = 3" assigns 3 to b first. The left side is parsed as an
// ordinary conditional expression, because the assignment operator that makes it a target comes
// after it.
ASTExprPtr Parser::parseAssignment()
{
    NestingGuard guard (*this);
    if (guard.exceeded())
        return {};

    const auto start = currentStart();
    auto left = parseConditional();

    if (context->isAnyToken (patterns().assignment))
    {
        const auto& op = context->next();

        if (left == nullptr)
        {
            addError (currentStart(), "Invalid left expression in assignment!");
            return {};
        }

        auto right = parseAssignment();

        if (right == nullptr)
        {
            addError (currentStart(), "Invalid right expression in assignment!");
            return {};
        }

        // Tested after the right side is parsed, so that side's tokens are consumed and its own
        // errors reported before this one.
        if (! left->isLValue())
        {
            addError (static_cast<const CodeElement&> (*left), "Expression is not assignable!");
            return {};
        }

        return positioned (std::make_unique<ASTExprBinary> (std::move (left), op.text, std::move (right)), start);
    }

    // Without an assignment operator a null operand ends up here, so the error from deeper down is
    // followed by this more general one.
    if (left == nullptr)
        addError (currentStart(), "Invalid expression!");

    return left;
}

ASTExprPtr Parser::parseExpression()
{
    return parseAssignment();
}
} // namespace velmo::vlang
