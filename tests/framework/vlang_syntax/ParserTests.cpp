#include "SyntaxTestHelpers.h"

namespace malvor::test
{
namespace
{
struct TreeCase
{
    const char* source;
    const char* expectedTree;
};

TEST (VLangParser, ExpressionPrecedenceAndAssociativity)
{
    const TreeCase cases[] = {
        { "a = b = 3", "(= a (= b 3))" },
        { "a += 1", "(+= a 1)" },
        { "a - b - c", "(- (- a b) c)" },
        { "-x * y", "(* (pre- x) y)" },
        { "!a && b", "(&& (pre! a) b)" },
        { "a || b && c == d < e + f * g", "(|| a (&& b (== c (< d (+ e (* f g))))))" },
        { "a != b >= c <= d > e", "(!= a (> (<= (>= b c) d) e))" },
        { "c ? x = 1 : y", "(? c (= x 1) y)" },
        { "a ? b : c ? d : e", "(? a b (? c d e))" },
        { "f(1, 2)(3)", "(call (call f 1 2) 3)" },
        { "a.b(1)", "(call (. a b) 1)" },
        { "a.b[0]", "(index (. a b) 0)" },
        { "x++", "(post++ x)" },
        { "--x", "(pre-- x)" },
        { "- -x", "(pre- (pre- x))" },
        { "50%", "(post% 50)" },
        { "50 % 3", "(% 50 3)" },
        { "a%b", "(postb (post% a))" },
        { "10px", "(postpx 10)" },
        { "10 px", "(postpx 10)" },
        { "true", "bool:true" },
        { "false", "bool:false" },
        { "True", "True" },
        { "(a + b) * c", "(* (+ a b) c)" },
        { "[]", "[]" },
        { "[1, 'two', 3.5, [x]]", "[1 \"two\" d:3.5 [x]]" },
        { "f()", "(call f)" },
        { "a.b.c", "(. (. a b) c)" },
        { "99999999999999999999", "9223372036854775807" },
    };

    for (auto& c : cases)
    {
        auto parsed = parseExpressionText (c.source);
        EXPECT_EQ (parsed.rendered, juce::String (c.expectedTree)) << c.source;
        EXPECT_EQ (describeErrors (*parsed.parser), "") << c.source;
    }
}

TEST (VLangParser, ExpressionRangesExcludeParenthesesAndCoverPostfixChains)
{
    auto parsed = parseExpressionText ("(a + b) * c");
    auto* product = dynamic_cast<ASTExprBinary*> (parsed.expression.get());
    ASSERT_NE (product, nullptr);
    EXPECT_EQ (describe (product->start) + " " + describe (product->end), "0:0:0 11:0:11");
    EXPECT_EQ (describe (product->left->start) + " " + describe (product->left->end), "1:0:1 6:0:6");

    auto call = parseExpressionText ("obj.f(x)[1]");
    EXPECT_EQ (describe (call.expression->start) + " " + describe (call.expression->end), "0:0:0 11:0:11");
}

struct ErrorCase
{
    const char* source;
    const char* expectedTree;
    const char* expectedErrors;
};

TEST (VLangParser, ExpressionErrorsAreReportedWithTheirPositions)
{
    const ErrorCase cases[] = {
        { "1 = 2", "<null>", "Expression is not assignable!@0" },
        { "= 1", "<null>", "Failed to parse primary expression!@0 ; Invalid left expression in assignment!@2 ; Unexpected token: '1'@2" },
        { "a +", "(+ a <null>)", "Failed to parse primary expression!@3" },
        { "a = ", "<null>", "Failed to parse primary expression!@4 ; Invalid expression!@4 ; Invalid right expression in assignment!@4" },
        { "c ? 1", "<null>", "Missing ':' in conditional expression!@5 ; Invalid expression!@5" },
        { "f().x", "(call f)", "Unexpected token: '.'@3" },
        { "a[0]++", "(index a 0)", "Unexpected token: '++'@4" },
        { "[1, 2,]", "[1 2 <null>]", "Failed to parse primary expression!@6 ; Invalid expression!@6" },
        { "a.1", "a", "Expected identifier after '.' operator!@2 ; Unexpected token: '1'@2" },
        { "", "<null>", "Failed to parse primary expression!@0 ; Invalid expression!@0" },
        { "(a", "a", "Expected ')'@2" },
        { "a[1", "(index a 1)", "Expected ']'@3" },
        { "[1", "[1]", "Expected ']'@2" },
        { "f(1", "(call f 1)", "Missing ')' to function call!@3" },
        { "f(1,)", "(call f 1 <null>)", "Failed to parse primary expression!@4 ; Invalid expression!@4" },
        { "a b c", "(postc (postb a))", "" },
        { "x ) y", "x", "Unexpected token: ')'@2" },
    };

    for (auto& c : cases)
    {
        auto parsed = parseExpressionText (c.source);
        EXPECT_EQ (parsed.rendered, juce::String (c.expectedTree)) << c.source;
        EXPECT_EQ (describeErrors (*parsed.parser), juce::String (c.expectedErrors)) << c.source;
    }
}

TEST (VLangParser, NotAssignableErrorCarriesTheLeftRange)
{
    auto parsed = parseExpressionText ("12 = 2");
    ASSERT_EQ (parsed.parser->errors.size(), 1u);
    EXPECT_EQ (describe (parsed.parser->errors[0].start) + " " + describe (parsed.parser->errors[0].end), "0:0:0 2:0:2");
}

TEST (VLangParser, StatementsAndDeclarations)
{
    const TreeCase cases[] = {
        { "var a = 1, b, c = 3;", "(var a=1 b c=3)" },
        { "const var k = 2;", "(const var k=2)" },
        { "var f(var a, const var b = 2) { return a + b; }", "(func f ((var a) (const var b=2)) {(return (+ a b))})" },
        { "if (a) b(); else if (c) d(); else e();", "(if a (expr (call b)) (if c (expr (call d)) (expr (call e))))" },
        { "if (c) { var x = 1; }", "(if c {(var x=1)} _)" },
        { "for (var i = 0; i < 3; i++) x();", "(for (var i=0) (< i 3) (post++ i) (expr (call x)))" },
        { "for (;;) {}", "(for (expr) _ _ {})" },
        { "return; break;", "(return) (break)" },
        { ";", "(expr)" },
        { " \n\t ", "" },
        { "x = 1; { y; }", "(expr (= x 1)) {(expr y)}" },
        { "var f() {}", "(func f () {})" },
        { "var g(var a,) {}", "(func g ((var a)) {})" },
    };

    for (auto& c : cases)
    {
        auto parsed = parseStatementsText (c.source);
        EXPECT_EQ (parsed.rendered, juce::String (c.expectedTree)) << c.source;
        EXPECT_EQ (describeErrors (*parsed.parser), "") << c.source;
    }
}

TEST (VLangParser, StatementErrorsAreReportedWithTheirPositions)
{
    const ErrorCase cases[] = {
        { "const k = 2;", "<null> (expr (= k 2))", "Missing 'var' keyword after 'const'!@6" },
        { "var f(a) {}", "<null> <null> <null> {}", "Missing 'var' keyword in parameter declaration!@6 ; Failed to parse parameter in list!@6 ; Missing ')' after function parameter list!@6 ; Missing ';' after expression!@7 ; Failed to parse primary expression!@7 ; Invalid expression!@7 ; Missing ';' after expression!@7 ; Unexpected token: ')'@7" },
        { "var x = 1", "(var x=1)", "Missing ';' after variable declaration statement!@9" },
        { "var ;", "<null> (expr)", "Missing/invalid declaration identifier!@4" },
        { "var a, ;", "(var a)", "Missing variable name!@7" },
        { "var f(var a)", "<null>", "Missing function body!@12" },
        { "var f(var) {}", "(func f () {})", "Missing parameter identifier!@9 ; Failed to parse parameter in list!@9" },
        { "if (c) var x = 1;", "<null> (var x=1)", "Failed to parse primary expression!@7 ; Invalid expression!@7 ; Missing ';' after expression!@7 ; Missing statement after 'if' condition!@7" },
        { "if c", "<null> <null>", "Expected '(' after 'if'@3 ; Missing ';' after expression!@4" },
        { "if (c;", "<null> (expr)", "Missing if condition expression!@5" },
        { "for (i = 0; i < 3) {}", "<null> <null> {}", "Missing ';' after for loop condition!@17 ; Failed to parse primary expression!@17 ; Invalid expression!@17 ; Missing ';' after expression!@17 ; Unexpected token: ')'@17" },
        { "for (;; i", "<null>", "Missing ')' after for loop update expression!@9" },
        { "for x", "<null> <null>", "Expected '(' after 'for'@4 ; Missing ';' after expression!@5" },
        { "break", "<null>", "Missing ';' after 'break'!@5" },
        { "return 1", "<null>", "Missing ';' after return statement!@8" },
        { "x", "<null>", "Missing ';' after expression!@1" },
        { "{ a();", "{(expr (call a))}", "Missing '}' after block!@6" },
        { ")", "<null>", "Failed to parse primary expression!@0 ; Invalid expression!@0 ; Missing ';' after expression!@0 ; Unexpected token: ')'@0" },
        { "while (x) {}", "<null> <null> {}", "Failed to parse primary expression!@0 ; Invalid expression!@0 ; Missing ';' after expression!@0 ; Unexpected token: 'while'@0 ; Missing ';' after expression!@10" },
    };

    for (auto& c : cases)
    {
        auto parsed = parseStatementsText (c.source);
        EXPECT_EQ (parsed.rendered, juce::String (c.expectedTree)) << c.source;
        EXPECT_EQ (describeErrors (*parsed.parser), juce::String (c.expectedErrors)) << c.source;
    }
}

TEST (VLangParser, DeeplyNestedInputIsReportedInsteadOfExhaustingTheStack)
{
    const auto deepExpression = juce::String::repeatedString ("(", 20000) + "1" + juce::String::repeatedString (")", 20000);
    auto parsed = parseExpressionText (deepExpression);
    EXPECT_TRUE (parsed.parser->hasErrors());
    EXPECT_EQ (parsed.parser->errors.front().message, "Code is nested too deeply!");

    auto blocks = parseStatementsText (juce::String::repeatedString ("{", 20000));
    EXPECT_TRUE (blocks.parser->hasErrors());

    auto prefixes = parseExpressionText (juce::String::repeatedString ("!", 20000) + "x");
    EXPECT_TRUE (prefixes.parser->hasErrors());

    // Flat chains build trees as deep as they are long: they count against the same bound.
    for (const auto& chain : { "1" + juce::String::repeatedString (" + 1", 20000),
                               "f" + juce::String::repeatedString ("()", 20000),
                               "a" + juce::String::repeatedString (".b", 20000) })
    {
        auto parsed = parseExpressionText (chain);
        ASSERT_TRUE (parsed.parser->hasErrors()) << chain.substring (0, 12);
        EXPECT_EQ (parsed.parser->errors.front().message, "Code is nested too deeply!");
    }

    auto ordinary = parseExpressionText ("1" + juce::String::repeatedString (" + 1", 50));
    EXPECT_FALSE (ordinary.parser->hasErrors());
}

TEST (VLangParser, SharedContextContinuesWhereTheEmbeddedParseStopped)
{
    auto context = std::make_shared<ParsingContext> (tokensOf ("a + b ) rest"), juce::Identifier ("end"));
    Parser embedded (context, true);
    auto expression = embedded.parseExpression();
    SExpr renderer;
    EXPECT_EQ (renderer.of (expression.get()), "(+ a b)");
    EXPECT_EQ (context->current().text, ")");
}

struct DerivedParser : Parser
{
    using Parser::Parser;

    // Replacing one routine changes it for the whole grammar.
    ASTExprPtr parseIntegerLiteral() override
    {
        const auto token = context->consume();
        return std::make_unique<ASTExprIntegerLiteral> (token.text.getLargeIntValue() * 10);
    }
};

struct BodylessParser : Parser
{
    using Parser::Parser;
    ASTStatementPtr parseBlock() override { return {}; }
};

TEST (VLangParser, FunctionWhoseBodyFailsIsReported)
{
    BodylessParser parser (tokensOf ("var f() {}"), true);
    auto statements = parser.parse();
    ASSERT_FALSE (parser.errors.empty());
    EXPECT_EQ (parser.errors.front().message + "@" + juce::String (parser.errors.front().start.index), "Failed to parse function body!@9");
    ASSERT_FALSE (statements->empty());
    EXPECT_EQ (statements->front(), nullptr);
}

TEST (VLangParser, DerivedParserReplacesARoutineEverywhere)
{
    DerivedParser parser (tokensOf ("f([1], 2 + 3)"), true);
    auto expression = parser.parseExpressionOnly();
    SExpr renderer;
    EXPECT_EQ (renderer.of (expression.get()), "(call f [10] (+ 20 30))");
}

//==============================================================================
TEST (VLangSyntaxTree, AssignabilityFollowsTheTarget)
{
    const std::pair<const char*, bool> cases[] = {
        { "a = b", true }, { "a += 1", true }, { "++a", true }, { "--a", true }, { "a.b", true },
        { "a[0]", true }, { "c ? a : b", true }, { "(a = b)", true }, { "a", true },
        { "a++", false }, { "-a", false }, { "!a", false }, { "f()", false }, { "1", false },
        { "'s'", false }, { "[a]", false }, { "c ? a : 1", false }, { "++1", false },
    };

    for (auto& [source, assignable] : cases)
    {
        auto parsed = parseExpressionText (source);
        ASSERT_NE (parsed.expression, nullptr) << source;
        EXPECT_EQ (parsed.expression->isLValue(), assignable) << source;
    }
}

// The parser's nodes carry their operator as a kind, so that evaluation never compares texts.
TEST (VLangSyntaxTree, OperatorsAreClassifiedWhenTheNodeIsMade)
{
    using B = BinaryOperator;
    const std::pair<const char*, B> binaries[] = {
        { "a + b", B::add }, { "a - b", B::subtract }, { "a * b", B::multiply }, { "a / b", B::divide },
        { "a % b", B::remainder }, { "a == b", B::equal }, { "a != b", B::notEqual }, { "a > b", B::greater },
        { "a >= b", B::greaterOrEqual }, { "a < b", B::less }, { "a <= b", B::lessOrEqual },
        { "a && b", B::logicalAnd }, { "a || b", B::logicalOr }, { "a = b", B::assign },
        { "a += b", B::addAssign }, { "a -= b", B::subtractAssign }, { "a *= b", B::multiplyAssign },
        { "a /= b", B::divideAssign }, { "a %= b", B::remainderAssign },
    };

    for (auto& [source, kind] : binaries)
    {
        auto parsed = parseExpressionText (source);
        auto* binary = parsed.expression != nullptr ? parsed.expression->as<ASTExprBinary>() : nullptr;
        ASSERT_NE (binary, nullptr) << source;
        EXPECT_EQ (binary->opKind, kind) << source;
    }

    const std::pair<B, B> compound[] = {
        { B::addAssign, B::add }, { B::subtractAssign, B::subtract }, { B::multiplyAssign, B::multiply },
        { B::divideAssign, B::divide }, { B::remainderAssign, B::remainder }, { B::assign, B::unknown }, { B::add, B::unknown },
    };

    for (auto& [assignment, arithmetic] : compound)
        EXPECT_EQ (arithmeticOf (assignment), arithmetic) << static_cast<int> (assignment);

    using U = UnaryOperator;
    const std::pair<const char*, U> unaries[] = {
        { "-a", U::minus }, { "+a", U::plus }, { "!a", U::logicalNot }, { "++a", U::increment }, { "--a", U::decrement },
        { "a++", U::increment }, { "a--", U::decrement }, { "a%", U::named }, { "10 px", U::named },
    };

    for (auto& [source, kind] : unaries)
    {
        auto parsed = parseExpressionText (source);
        ASSERT_NE (parsed.expression, nullptr) << source;

        if (auto* prefix = parsed.expression->as<ASTExprPreUnary>())
            EXPECT_EQ (prefix->opKind, kind) << source;
        else if (auto* postfix = parsed.expression->as<ASTExprPostUnary>())
            EXPECT_EQ (postfix->opKind, kind) << source;
        else
            ADD_FAILURE() << source;
    }

    EXPECT_EQ (classifyBinaryOperator ("=>"), B::unknown);
    EXPECT_EQ (classifyBinaryOperator (""), B::unknown);
    EXPECT_EQ (classifyBinaryOperator ("+=="), B::unknown);
}

TEST (VLangSyntaxTree, ChildListsFollowTheSourceOrderAndSkipAbsentParts)
{
    auto call = parseExpressionText ("f(x, y)");
    SExpr renderer;
    juce::StringArray names;
    for (auto* child : call.expression->getChildExpressions())
        names.add (renderer.of (child));
    EXPECT_EQ (names.joinIntoString (" "), "f x y");

    EXPECT_TRUE (parseExpressionText ("[]").expression->getChildExpressions().empty());

    auto loops = parseStatementsText ("for (var i = 0; ; ) x; for (;; i++) x; var a, b = 1; var f(var p = 1) { } if (a) b; if (a) b; else c;");
    auto& list = *loops.statements;
    ASSERT_EQ (list.size(), 6u);
    EXPECT_EQ (list[0]->getChildExpressions().size(), 0u);
    EXPECT_EQ (list[0]->getChildStatements().size(), 2u);
    EXPECT_EQ (renderer.of (list[1]->getChildExpressions().at (0)), "(post++ i)");
    EXPECT_EQ (renderer.of (list[2]->getChildExpressions().at (0)), "1");
    EXPECT_EQ (list[2]->getChildExpressions().size(), 1u);
    EXPECT_EQ (list[3]->getChildExpressions().size(), 0u);
    EXPECT_EQ (list[3]->getChildStatements().size(), 1u);
    EXPECT_EQ (list[4]->getChildStatements().size(), 1u);
    EXPECT_EQ (list[5]->getChildStatements().size(), 2u);
}

TEST (VLangSyntaxTree, FreshNodesAreUnpositionedAndKindsAreUniquePerClass)
{
    ASTExprIdentifier a (juce::Identifier ("a")), b (juce::Identifier ("b"));
    ASTExprIntegerLiteral one (1);
    EXPECT_EQ (describe (a.start) + " " + describe (a.end), "-1:-1:-1 -1:-1:-1");
    EXPECT_EQ (a.typeId, b.typeId);
    EXPECT_NE (a.typeId, one.typeId);
    EXPECT_EQ (a.typeId, ASTExprIdentifier::getClassTypeId());
    EXPECT_EQ (ASTExprIdentifier::classTypeId, ASTExprIdentifier::getClassTypeId());
}
} // namespace
} // namespace malvor::test
