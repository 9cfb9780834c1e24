// Property reference tokens, the MVC tokeniser and parser, and expression parsing from text.
#include "velmo_mvc/mvc/vlang/ASTExprProperty.h"
#include "velmo_mvc/mvc/vlang/Parser.h"
#include "velmo_mvc/mvc/vlang/PropertyTokenRules.h"
#include "velmo_mvc/mvc/vlang/Tokeniser.h"
#include "velmo_vlang/tokeniser/TokenTypes.h"

#include <gtest/gtest.h>

namespace mv = velmo::mvc::vlang;
namespace vl = velmo::vlang;

namespace
{
// One row of the reference table. The field firstError is compared just when errors is above zero.
struct TokenCase
{
    const char* source;
    bool succeeds;
    std::vector<std::string> propertyTexts; // texts of the "property" tokens, in order
    int errors;
    const char* firstError;
};

// Picks out the reference tokens in source order, so a row's texts can be compared by position.
std::vector<vl::Token> propertyTokens (const std::vector<vl::Token>& tokens)
{
    std::vector<vl::Token> found;
    for (auto& token : tokens)
        if (token.type == mv::MVCTokenType::property)
            found.push_back (token);
    return found;
}
} // namespace

// Separates two kinds of fault. A bad opening such as "$abc}" is reported, but the token "abc"
// still comes out; a bad character in the path or a missing "}" makes tokenise() return nothing at
// all. Spaces and tabs inside the braces are dropped from the text, and "${}" is a valid reference
// with an empty path.
TEST (PropertyReferenceTokens, TableOfReferences)
{
    const TokenCase cases[] {
        { "${/main:gigviewSelected}", true, { "/main:gigviewSelected" }, 0, "" },
        { "${ /main : gigviewSelected\t}", true, { "/main:gigviewSelected" }, 0, "" },
        { "${}", true, { "" }, 0, "" },
        { "${parameters[10][0]:value}", true, { "parameters[10][0]:value" }, 0, "" },
        { "${a-b_c#d@e$f%g}", true, { "a-b_c#d@e$f%g" }, 0, "" },
        { "${[1]:level}${[19]:level}", true, { "[1]:level", "[19]:level" }, 0, "" },
        { "${a.b}", false, {}, 1, "Unexpected character '.' in property id!" },
        { "${/main:x", false, {}, 1, "Missing '}' at end of property token!" },
        { "$", false, {}, 1, "Missing '}' at end of property token!" },
        { "$abc}", true, { "abc" }, 1, "Unexpected character 'a' in '${'" },
        { "$ abc}", true, { "abc" }, 1, "Missing characters in expected '${'" },
        { "${caf\xc3\xa9}", false, {}, 1, "Unexpected character '\xc3\xa9' in property id!" },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.source);
        // The sources are decoded as UTF-8 so that the two bytes of the accented letter reach the
        // tokeniser as one character, which is also how the message has to quote it.
        mv::Tokeniser tokeniser (juce::String::fromUTF8 (c.source), true);
        auto tokens = tokeniser.tokenise();

        // Checked first, since the rest of the loop reads either the tokens or the first error
        // according to these two results.
        ASSERT_EQ (tokens.has_value(), c.succeeds);
        ASSERT_EQ ((int) tokeniser.getErrors().size(), c.errors);

        if (c.errors > 0)
        {
            EXPECT_EQ (tokeniser.getErrors().front().message, juce::String::fromUTF8 (c.firstError));
        }

        if (tokens.has_value())
        {
            auto found = propertyTokens (*tokens);
            ASSERT_EQ (found.size(), c.propertyTexts.size());
            for (size_t i = 0; i < found.size(); ++i)
                EXPECT_EQ (found[i].text, juce::String (c.propertyTexts[i]));
            // Nothing but the references and the end token.
            EXPECT_EQ (tokens->size(), found.size() + 1);
        }
    }
}

// The positions count characters from 0, and the end lies one past the brace. "x = " takes indices
// 0 to 3, so the "$" is at 4; the reference is 24 characters long, which puts the end at 4 + 24 =
// 28.
TEST (PropertyReferenceTokens, RangeRunsFromDollarToClosingBrace)
{
    mv::Tokeniser tokeniser ("x = ${/main:gigviewSelected};", true);
    auto tokens = tokeniser.tokenise();
    ASSERT_TRUE (tokens.has_value());

    auto found = propertyTokens (*tokens);
    ASSERT_EQ (found.size(), 1u);
    EXPECT_EQ (found[0].start.index, 4);
    EXPECT_EQ (found[0].end.index, 28);
}

// Pins the name at each position and the length of the table, so adding, removing or moving a rule
// has to be matched here. The catch-all parseUnhandled stands last.
TEST (MVCTokeniser, RuleTableOrder)
{
    const char* expected[] { "parseBlockDelimiterStart", "parseBlockDelimiterEnd", "parsePropertyStart", "parsePropertyEnd",
                             "parseWhitespace", "parseStatementEnd", "parseSubscriptDelimiterStart", "parseSubscriptDelimiterEnd",
                             "parseStringLiteral", "parseOperator", "parseNumber", "parseIdentifierOrKeyword", "parseDot",
                             "parseGroupDelimiterStart", "parseGroupDelimiterEnd", "parseArgumentListSeparator", "parseUnhandled" };
    auto& table = mv::Tokeniser::getRuleTable();
    // Must hold before the loop, which uses an index of the table to read the expected array.
    ASSERT_EQ (table.size(), std::size (expected));
    for (size_t i = 0; i < table.size(); ++i)
        EXPECT_EQ (table[i].name, juce::String (expected[i]));
}

namespace
{
// Keeps the parser next to its result, because the tests ask it for errors after parsing is over.
struct ParsedExpression
{
    std::unique_ptr<mv::Parser> parser;
    vl::ASTExprPtr expression;
};

ParsedExpression parse (const juce::String& text)
{
    mv::Tokeniser tokeniser (text, true);
    auto tokens = tokeniser.tokenise();
    ParsedExpression parsed;
    // If tokenising fails the parser receives an empty list, and the tokeniser's own errors are
    // lost with it. Tests of tokeniser errors therefore use the tokeniser directly.
    parsed.parser = std::make_unique<mv::Parser> (tokens.value_or (std::vector<vl::Token> {}), true);
    parsed.expression = parsed.parser->parseExpressionOnly();
    return parsed;
}
} // namespace

// The qualifiers previousValue, changed and aboutToChange become part of the reference when they
// follow it directly. Any other name, such as "min", stays an ordinary member access, and so does
// "changed" once the reference is in parentheses. Parentheses alone leave no node behind.
TEST (MVCParser, ReferencesAndQualifiers)
{
    struct Case
    {
        const char* source;
        const char* member;   // member access around the reference, or null for a bare reference
        const char* path;
        int referenceType;
    };

    const Case cases[] {
        { "${/main/deviceSettings:midiThru}", nullptr, "/main/deviceSettings:midiThru", mv::PropertyReferenceType::value },
        { "${[19]:level}.previousValue", nullptr, "[19]:level", mv::PropertyReferenceType::previousValue },
        { "${[19]:level}.changed", nullptr, "[19]:level", mv::PropertyReferenceType::changed },
        { "${[19]:level}.aboutToChange", nullptr, "[19]:level", mv::PropertyReferenceType::aboutToChange },
        { "${[19]:level}.min", "min", "[19]:level", mv::PropertyReferenceType::value },
        { "(${[19]:level}).changed", "changed", "[19]:level", mv::PropertyReferenceType::value },
        { "(${[19]:level})", nullptr, "[19]:level", mv::PropertyReferenceType::value },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.source);
        auto parsed = parse (c.source);
        ASSERT_NE (parsed.expression, nullptr);
        EXPECT_FALSE (parsed.parser->hasErrors());

        auto* node = parsed.expression.get();

        // Steps from the member access to the object inside it, so the checks below see the
        // reference in both kinds of row.
        if (c.member != nullptr)
        {
            // The type is compared before the cast because static_cast would accept a node of the
            // wrong class unnoticed.
            ASSERT_EQ (node->typeId, vl::ASTExprMemberAccess::getClassTypeId());
            auto& access = static_cast<vl::ASTExprMemberAccess&> (*node);
            EXPECT_EQ (access.member.toString(), juce::String (c.member));
            node = access.object.get();
        }

        ASSERT_EQ (node->typeId, mv::ASTExprProperty::getClassTypeId());
        auto& reference = static_cast<mv::ASTExprProperty&> (*node);
        EXPECT_EQ (reference.path, juce::String (c.path));
        EXPECT_EQ (reference.referenceType, c.referenceType);
        // Holds for the qualified references too, not just for those that name the plain value.
        EXPECT_TRUE (reference.isLValue());
    }
}

TEST (MVCParser, FaultsAreReportedAndParsingMovesOn)
{
    {
        // A stray ")" is reported and skipped: the statement after it still parses.
        mv::Tokeniser tokeniser (") ; x = 1;", true);
        mv::Parser parser (*tokeniser.tokenise(), true);
        auto statements = parser.parse();
        ASSERT_FALSE (parser.getErrors().empty());
        EXPECT_EQ (parser.getErrors().front().message, "Failed to parse primary expression!");
        EXPECT_GE (statements->size(), 1u);
        // The parser has to consume the whole input after the fault instead of stopping at it or
        // going round in circles.
        EXPECT_TRUE (parser.context->isAtEnd());
    }
    {
        // A missing ")" is reported, yet the expression read so far is still returned, so a caller
        // has to look at the errors and not just for null.
        auto parsed = parse ("(${a:b}");
        ASSERT_NE (parsed.expression, nullptr);
        EXPECT_EQ (parsed.expression->typeId, mv::ASTExprProperty::getClassTypeId());
        ASSERT_FALSE (parsed.parser->getErrors().empty());
        EXPECT_EQ (parsed.parser->getErrors().front().message, "Expected ')'");
    }
}

TEST (MVCParser, ExpressionFromText)
{
    auto expression = mv::parseExpressionFromText ("${a:b} + 1");
    ASSERT_NE (expression, nullptr);
    EXPECT_EQ (expression->typeId, vl::ASTExprBinary::getClassTypeId());

    // Here the result is null: a text that cannot be tokenised yields no partial expression.
    EXPECT_EQ (mv::parseExpressionFromText ("${a:b + 1"), nullptr);
}
