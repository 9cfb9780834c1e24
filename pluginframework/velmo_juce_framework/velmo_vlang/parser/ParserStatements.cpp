/*
 * Builds statement nodes from the token stream of a VLang source. parseStatementList and
 * parseBlock loop over parseDeclarationInto, which calls parseDeclaration; that handles 'var' and
 * 'const var' itself and leaves the rest to parseStatement, which consumes a leading '{' or
 * keyword and then calls the matching routine. The routines share the cursor in context and do not
 * rewind it on failure, so a null result leaves it where the error was met.
 */
#include "velmo_vlang/parser/Parser.h"

#include "velmo_vlang/tokeniser/TokenTypes.h"

namespace velmo::vlang
{
ASTStatementList Parser::parseStatementList()
{
    ASTStatementList statements;

    while (! context->isAtEnd())
        parseDeclarationInto (statements);

    return statements;
}

// A failed declaration is appended as a null entry, so code that walks the list must allow for
// null.
void Parser::parseDeclarationInto (ASTStatementList& statements)
{
    const auto before = context->position;
    statements.push_back (parseDeclaration());

    // parseDeclaration can return without consuming anything, for example when the nesting bound
    // stops parseStatement. Without the skip, the loops in parseStatementList and parseBlock would
    // meet the same token forever.
    if (context->position == before)
    {
        reportUnexpectedToken();
        context->next();
    }
}

ASTStatementPtr Parser::parseDeclaration()
{
    // Taken before 'const' is accepted, so that the node's range includes it.
    const auto start = currentStart();
    auto& ctx = *context;
    const bool isConst = acceptKeyword ("const");

    if (! acceptKeyword ("var"))
    {
        if (isConst)
        {
            addError (ctx.current(), "Missing 'var' keyword after 'const'!");
            return {};
        }

        return parseStatement();
    }

    const auto name = ctx.expect (TokenType::identifier, *this, "Missing/invalid declaration identifier!");

    if (name.type != TokenType::identifier)
        return {};

    // A '(' straight after the name is what separates a function, var f (var a) { }, from a
    // variable, var a = 1;.
    if (ctx.isType (TokenType::groupingStart))
    {
        ctx.next();
        auto parameters = parseParameterList();

        if (ctx.expect (TokenType::groupingEnd, *this, "Missing ')' after function parameter list!").type != TokenType::groupingEnd)
            return {};

        // parseBlock expects '{' to be consumed already, so it is taken here.
        if (! consumeOrReport (TokenType::blockStart, "Missing function body!"))
            return {};

        auto body = parseBlock();

        // parseBlock as written here returns a node even for an unclosed block; only an override
        // can give null.
        if (body == nullptr)
        {
            addError (ctx.current(), "Failed to parse function body!");
            return {};
        }

        return positioned (std::make_unique<ASTStatementFuncDeclaration> (name.text, std::move (parameters), std::move (body)), start);
    }

    // One node holds all names of the statement: var a = 1, b; adds a with its expression and b
    // with a null one.
    auto declaration = std::make_unique<ASTStatementVarDeclaration> (isConst);
    declaration->addDeclaration (name.text, parseOptionalInitialiser());

    while (ctx.isType (TokenType::argumentListSeparator))
    {
        ctx.next();
        const auto nextName = ctx.expect (TokenType::identifier, *this, "Missing variable name!");

        // Leaves the loop but keeps the names read so far.
        if (nextName.type != TokenType::identifier)
            break;

        declaration->addDeclaration (nextName.text, parseOptionalInitialiser());
    }

    // A missing ';' is reported, yet the declaration is still returned, whereas
    // parseExpressionEndingStatement drops its node in that case.
    if (ctx.isType (TokenType::statementEnd))
        ctx.next();
    else
        addError (ctx.current(), "Missing ';' after variable declaration statement!");

    return positioned (std::move (declaration), start);
}

// Nested statements recurse through this routine, so the guard lives for the whole call and counts
// one level for each statement still open.
ASTStatementPtr Parser::parseStatement()
{
    NestingGuard guard (*this);
    if (guard.exceeded())
        return {};

    auto& ctx = *context;

    // The '{' or keyword is consumed before the routine is called, so a block, 'if', 'for' or
    // 'break' node starts at the token after it.
    if (ctx.isType (TokenType::blockStart))
    {
        ctx.next();
        return parseBlock();
    }

    if (acceptKeyword ("if"))
        return parseIf();
    if (acceptKeyword ("return"))
        return parseReturn();
    if (acceptKeyword ("for"))
        return parseFor();
    if (acceptKeyword ("break"))
        return parseBreak();

    return parseExpressionStatement();
}

bool Parser::consumeOrReport (const juce::Identifier& type, const juce::String& message)
{
    if (! context->isType (type))
    {
        addError (context->current(), message);
        return false;
    }

    context->next();
    return true;
}

template <typename Node>
ASTStatementPtr Parser::parseExpressionEndingStatement (const juce::String& missingEnd)
{
    const auto start = currentStart();
    auto& ctx = *context;

    // Covers a lone ';' and return;, which get a Node built without an expression.
    if (ctx.isType (TokenType::statementEnd))
    {
        ctx.next();
        return positioned (std::make_unique<Node>(), start);
    }

    auto expression = parseExpression();

    if (! consumeOrReport (TokenType::statementEnd, missingEnd))
        return {};

    return positioned (std::make_unique<Node> (std::move (expression)), start);
}

ASTStatementPtr Parser::parseExpressionStatement()
{
    return parseExpressionEndingStatement<ASTStatementExpression> ("Missing ';' after expression!");
}

// Expects 'if' to be consumed already.
ASTStatementPtr Parser::parseIf()
{
    const auto start = currentStart();
    auto& ctx = *context;

    if (! consumeOrReport (TokenType::groupingStart, "Expected '(' after 'if'"))
        return {};

    auto condition = parseExpression();

    if (! consumeOrReport (TokenType::groupingEnd, "Missing if condition expression!"))
        return {};

    auto thenStatement = parseStatement();

    if (thenStatement == nullptr)
    {
        addError (ctx.current(), "Missing statement after 'if' condition!");
        return {};
    }

    ASTStatementPtr elseStatement;

    // The innermost 'if' sees the 'else' first: in if (a) if (b) x; else y; the nested
    // parseStatement call takes the 'else', so it belongs to b.
    if (acceptKeyword ("else"))
        elseStatement = parseStatement();

    return positioned (std::make_unique<ASTStatementIf> (std::move (condition), std::move (thenStatement), std::move (elseStatement)), start);
}

// Expects '{' to be consumed already; end of input also stops the loop, so an unclosed block
// cannot hang it.
ASTStatementPtr Parser::parseBlock()
{
    const auto start = currentStart();
    auto& ctx = *context;
    ASTStatementList statements;

    while (! ctx.isType (TokenType::blockEnd) && ! ctx.isAtEnd())
        parseDeclarationInto (statements);

    if (! ctx.isType (TokenType::blockEnd))
        addError (ctx.current(), "Missing '}' after block!");

    // Consumed before positioned runs, so that the range ends with the '}'.
    ctx.next();
    return positioned (std::make_unique<ASTStatementCompound> (std::move (statements)), start);
}

ASTStatementPtr Parser::parseReturn()
{
    return parseExpressionEndingStatement<ASTStatementReturn> ("Missing ';' after return statement!");
}

ASTStatementPtr Parser::parseFor()
{
    const auto start = currentStart();
    auto& ctx = *context;

    if (! consumeOrReport (TokenType::groupingStart, "Expected '(' after 'for'"))
        return {};

    // parseDeclaration consumes the first ';' itself, be it a variable declaration or an
    // expression statement. For (;;) it takes the first ';' as an empty statement, the check below
    // takes the second, and condition and step stay null.
    auto initialiser = parseDeclaration();

    ASTExprPtr condition;
    if (! ctx.isType (TokenType::statementEnd))
        condition = parseExpression();

    if (! consumeOrReport (TokenType::statementEnd, "Missing ';' after for loop condition!"))
        return {};

    ASTExprPtr step;
    if (! ctx.isType (TokenType::groupingEnd))
        step = parseExpression();

    if (! consumeOrReport (TokenType::groupingEnd, "Missing ')' after for loop update expression!"))
        return {};

    auto body = parseStatement();
    return positioned (std::make_unique<ASTStatementFor> (std::move (initialiser), std::move (condition), std::move (step), std::move (body)), start);
}

ASTStatementPtr Parser::parseBreak()
{
    const auto start = currentStart();

    if (! consumeOrReport (TokenType::statementEnd, "Missing ';' after 'break'!"))
        return {};

    return positioned (std::make_unique<ASTStatementBreak>(), start);
}

// Leaves the ')' to parseDeclaration. Since the loop tests for ')' again after each ',', a
// trailing comma as in (var a,) is accepted. If one parameter fails, those already read are
// dropped too.
ASTStatementList Parser::parseParameterList()
{
    ASTStatementList parameters;

    while (! context->isType (TokenType::groupingEnd))
    {
        auto parameter = parseParameter();

        if (parameter == nullptr)
        {
            addError (context->current(), "Failed to parse parameter in list!");
            return {};
        }

        parameters.push_back (std::move (parameter));

        if (! context->isType (TokenType::argumentListSeparator))
            break;

        context->next();
    }

    return parameters;
}

// Null also results when the expression after '=' fails, so callers cannot tell the two cases
// apart from the result.
ASTExprPtr Parser::parseOptionalInitialiser()
{
    if (! isOperator ("="))
        return {};

    context->next();
    return parseExpression();
}

// Builds the same node type as a variable declaration, but with exactly one name; an initialiser
// here is stored like that of a variable.
ASTStatementPtr Parser::parseParameter()
{
    const auto start = currentStart();
    auto& ctx = *context;
    const bool isConst = acceptKeyword ("const");

    if (! acceptKeyword ("var"))
    {
        addError (ctx.current(), "Missing 'var' keyword in parameter declaration!");
        return {};
    }

    const auto name = ctx.expect (TokenType::identifier, *this, "Missing parameter identifier!");

    if (name.type != TokenType::identifier)
        return {};

    auto declaration = std::make_unique<ASTStatementVarDeclaration> (isConst);
    declaration->addDeclaration (name.text, parseOptionalInitialiser());
    return positioned (std::move (declaration), start);
}
} // namespace velmo::vlang
