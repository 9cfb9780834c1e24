/*
 * Checks the tokeniser from the outside in: token kinds and text, source ranges, failures, and
 * then the context, rule runner, token kinds and diagnostics it is built on. Most cases are tables
 * of source text and an expected string, compared through describeTokens or describeErrors, so a
 * mismatch shows the whole result at once. Failing sources are given to a Tokeniser directly,
 * since tokensOf expects success. The last test changes the level mask of the shared logger and
 * puts a full mask back before it ends.
 */
#include "SyntaxTestHelpers.h"

#include "support/LogCapture.h"
#include "velmo_core/logmessage/Logger.h"

#include <thread>

namespace malvor::test
{
namespace
{
// The expected text is in the describeTokens format, with positions or without them depending on
// the test that uses the case.
struct TokenCase
{
    const char* source;
    const char* expected;
};

TEST (VLangTokeniser, ProducesTypedTokensForOperatorsKeywordsLiteralsAndEscapes)
{
    // Operators take the longest match, so "+++x" splits into "++" and "+", while the space in "<
    // =" keeps two operators apart. A decimal needs a leading digit: "5." is one literal, but ".5"
    // is an operator and an integer. Escaped quotes and backslashes are resolved inside strings,
    // whereas a backslash followed by n stays as two characters. The words true and false arrive
    // as identifiers, not keywords.
    const TokenCase cases[] = {
        { "", "end" },
        { "a+=1", "identifier a | operator += | integerLiteral 1 | end" },
        { "+++x", "operator ++ | operator + | identifier x | end" },
        { "< =", "operator < | operator = | end" },
        { "a==b!=c>=d<=e&&f||g", "identifier a | operator == | identifier b | operator != | identifier c | operator >= | identifier d | operator <= | identifier e | operator && | identifier f | operator || | identifier g | end" },
        { "-= *= /= %= - * / % > ! ? : =", "operator -= | operator *= | operator /= | operator %= | operator - | operator * | operator / | operator % | operator > | operator ! | operator ? | operator : | operator = | end" },
        { "5.", "decimalLiteral 5. | end" },
        { "12abc", "integerLiteral 12 | identifier abc | end" },
        { ".5", "operator . | integerLiteral 5 | end" },
        { "3.25", "decimalLiteral 3.25 | end" },
        { "'say \"hi\"'", "stringLiteral say \"hi\" | end" },
        { "\"it's\"", "stringLiteral it's | end" },
        { "'it\\'s'", "stringLiteral it's | end" },
        { "\"a\\\\b\\\"c\"", "stringLiteral a\\b\"c | end" },
        { "'a\\nb'", "stringLiteral a\\nb | end" },
        { "if while break else const var return for", "keyword if | keyword while | keyword break | keyword else | keyword const | keyword var | keyword return | keyword for | end" },
        { "If if1 true false _x", "identifier If | identifier if1 | identifier true | identifier false | identifier _x | end" },
        { "//x", "operator / | operator / | identifier x | end" },
        { "f(a,b)[0]{;}", "identifier f | groupingStart ( | identifier a | argumentListSeparator , | identifier b | groupingEnd ) | subscriptStart [ | integerLiteral 0 | subscriptEnd ] | blockStart { | statementEnd ; | blockEnd } | end" },
    };

    for (auto& c : cases)
        EXPECT_EQ (describeTokens (tokensOf (juce::CharPointer_UTF8 (c.source)), false), juce::String (c.expected)) << c.source;
}

TEST (VLangTokeniser, TokenRangesCountCharactersLinesAndColumns)
{
    // Positions read index:line:column, counted from zero, and the end is exclusive. In the last
    // case the string starts at index 3, after "x", the line break and a space, and ends at 6:
    // quote, é and quote are three characters although é takes two bytes in UTF-8.
    const TokenCase cases[] = {
        { "", "end@0:0:0-0:0:0" },
        { "a+=1", "identifier a@0:0:0-1:0:1 | operator +=@1:0:1-3:0:3 | integerLiteral 1@3:0:3-4:0:4 | end@4:0:4-4:0:4" },
        { "x\n 'é'\n", "identifier x@0:0:0-1:0:1 | stringLiteral é@3:1:1-6:1:4 | end@7:2:0-7:2:0" },
    };

    for (auto& c : cases)
        EXPECT_EQ (describeTokens (tokensOf (juce::CharPointer_UTF8 (c.source)), true), juce::String (juce::CharPointer_UTF8 (c.expected))) << c.source;
}

TEST (VLangTokeniser, FailuresReportTheirTextAtThePlaceAndDropTheTokens)
{
    struct ErrorCase
    {
        const char* source;
        const char* expectedErrors;
    };

    // The number after "@" is the character index of the report. An unterminated string is
    // reported at its opening quote, which is index 4 in "b = 'open", not at the end of the text.
    const ErrorCase cases[] = {
        { "x & y", "Incomplete/unknown operator!@2" },
        { "a | b", "Incomplete/unknown operator!@2" },
        { "b = 'open", "Missing end to string literal!@4" },
        { "#", "Unexpected '#'!@0" },
        { "a é", "Unexpected 'é'!@2" },
        { "1.5.2", "" }, // logged only, never recorded
    };

    for (auto& c : cases)
    {
        // The missing result is what signals failure. For "1.5.2" no error is recorded, so
        // hasErrors alone would not reveal that tokenising failed.
        Tokeniser tokeniser (juce::CharPointer_UTF8 (c.source), true);
        EXPECT_FALSE (tokeniser.tokenise().has_value()) << c.source;
        EXPECT_EQ (describeErrors (tokeniser), juce::String (juce::CharPointer_UTF8 (c.expectedErrors))) << c.source;
    }
}

TEST (VLangTokeniser, OuterReportTargetCollectsTheReportsAndIsLeftInPlace)
{
    Tokeniser tokeniser ("x & y", true);
    DiagnosticSource outer ("outer", true);
    // The target has to be set before tokenise runs. Reports then go to outer and the tokeniser's
    // own list stays empty, though the call still returns no tokens.
    tokeniser.context->diagnosticTarget = &outer;

    EXPECT_FALSE (tokeniser.tokenise().has_value());
    EXPECT_FALSE (tokeniser.hasErrors());
    EXPECT_TRUE (outer.hasErrors());
    // The pointer must still be the caller's afterwards; a run that reset it would send later
    // reports elsewhere.
    EXPECT_EQ (tokeniser.context->diagnosticTarget, &outer);
}

//==============================================================================
TokeniserContext::Rule::Result matchWithoutConsuming (TokeniserContext&) { return { TokeniserContext::Rule::Matched, {} }; }

TEST (TokeniserContext, RunnerEndsWithEndTokenOrFailsOnUnconsumedCharacters)
{
    {
        TokeniserContext context ("ab\n", true);
        const TokeniserContext::RuleTable consumeAll { { "all", [] (TokeniserContext& c) { c.advance (1); return TokeniserContext::Rule::Result { TokeniserContext::Rule::Matched, {} }; } } };
        auto tokens = Tokeniser::runRules (context, consumeAll, juce::Identifier ("end"), juce::Identifier ("unknown"));
        ASSERT_TRUE (tokens.has_value());
        EXPECT_EQ (describeTokens (*tokens, true), "end@3:1:0-3:1:0");
    }
    {
        TokeniserContext context ("zq", true);
        // A rule that claims a match without moving the position would keep the runner at the same
        // character forever, so the runner treats this as a failure and names the character.
        const TokeniserContext::RuleTable stuck { { "stuck", matchWithoutConsuming } };
        EXPECT_FALSE (Tokeniser::runRules (context, stuck, juce::Identifier ("end"), juce::Identifier ("unknown")).has_value());
        EXPECT_EQ (describeErrors (context), "Unhandled character: 'z'@0");
    }
}

TEST (TokeniserContext, MatchReportsPartialMatchesOnly)
{
    struct MatchCase
    {
        const char* source;
        int expectedCount;
        const char* expectedErrors;
    };

    // The count is the number of leading characters that agree. A report needs a partial match
    // followed by a further character: "a!--" agrees nowhere and "<!-" simply runs out of text, so
    // both stay silent. A space after the partial match gets a different message from an
    // unexpected letter.
    const MatchCase cases[] = {
        { "<!-x", 3, "Unexpected character 'x' in '<!--'@0" },
        { "<!- ", 3, "Missing characters in expected '<!--'@0" },
        { "<!-", 3, "" },
        { "a!--", 0, "" },
        { "<!--", 4, "" },
    };

    for (auto& c : cases)
    {
        TokeniserContext context (c.source, true);
        EXPECT_EQ (context.match ("<!--", true), c.expectedCount) << c.source;
        // Matching is a look ahead and leaves the position where it was, even after a full match.
        EXPECT_EQ (context.position.index, 0);
        EXPECT_EQ (describeErrors (context), juce::String (c.expectedErrors)) << c.source;
    }

    // With the flag off, the same partial match gives 0 instead of 3.
    TokeniserContext context ("<!-", true);
    EXPECT_EQ (context.match ("<!--", false), 0);
}

TEST (TokeniserContext, AdvanceStopsAtTheEndAndFollowsLineBreaks)
{
    // Six bytes decode to five characters: a, line break, é, tab and b. The length and the
    // positions count characters.
    TokeniserContext context (juce::CharPointer_UTF8 ("a\n\xc3\xa9\tb"), true);
    EXPECT_EQ (context.length, 5);
    context.advance (2);
    EXPECT_EQ (context.currentChar(), (juce::juce_wchar) 0xe9);
    EXPECT_EQ (describe (context.position), "2:1:0");
    // Asking for 10 with 3 characters left stops at index 5. The tab counts as a single column,
    // which gives column 3 after é, tab and b.
    context.advance (10);
    EXPECT_EQ (describe (context.position), "5:1:3");
    EXPECT_EQ (context.currentChar(), (juce::juce_wchar) 0);
    // At the end currentChar gives 0, yet currentIs (0) is false, so the end of the text cannot be
    // matched as if it were a character.
    EXPECT_FALSE (context.currentIs (0));
}

TEST (TokeniserContext, CustomDataIsReadFromTheTopHolderOnly)
{
    TokeniserContext context ("x", true);
    EXPECT_EQ (context.getCustomData<int>(), nullptr);
    {
        // A holder is pushed when it is constructed and removed when its scope ends, so holders
        // must nest.
        TokeniserContext::CustomData<int> lower (context, 7);
        {
            TokeniserContext::CustomData<juce::String> upper (context, "top");
            // The int is still on the stack, but the String on top hides it: the lookup does not
            // search below the top holder and gives null when the type differs.
            EXPECT_EQ (context.getCustomData<int>(), nullptr);
            ASSERT_NE (context.getCustomData<juce::String>(), nullptr);
            EXPECT_EQ (*context.getCustomData<juce::String>(), "top");
        }
        ASSERT_NE (context.getCustomData<int>(), nullptr);
        EXPECT_EQ (*context.getCustomData<int>(), 7);
    }
    EXPECT_TRUE (context.customDataStack.empty());
}

//==============================================================================
TEST (TokenKind, EqualNamesAreOneKindOnEveryThread)
{
    using velmo::vlang::TokenKind;

    const TokenKind name (juce::Identifier ("tokenKindName"));
    const TokenKind other (juce::Identifier ("tokenKindOther"));
    EXPECT_EQ (name, TokenKind (juce::Identifier ("tokenKindName")));
    EXPECT_NE (name, other);
    EXPECT_TRUE (name == juce::Identifier ("tokenKindName"));
    EXPECT_TRUE (juce::Identifier ("tokenKindOther") != name);
    EXPECT_EQ (name.toString(), "tokenKindName");
    EXPECT_TRUE (TokenKind().isNull());
    // A default kind and one made from a null identifier are the same null kind.
    EXPECT_EQ (TokenKind(), TokenKind (juce::Identifier()));

    // Kinds made from a temporary identifier stay valid once it is gone, and threads that
    // make the same kinds at once agree on them.
    std::vector<std::thread> threads;
    // The outer vector gets its full size before the threads start and each thread appends to its
    // own inner vector, so no lock is needed here.
    std::vector<std::vector<TokenKind>> made (4);

    for (size_t t = 0; t < made.size(); ++t)
        threads.emplace_back ([&made, t]
        {
            // Names repeat after 100, so entries 7 and 107 both come from "tokenKindThread7" and
            // must compare equal.
            for (int i = 0; i < 200; ++i)
                made[t].emplace_back (juce::Identifier ("tokenKindThread" + juce::String (i % 100)));
        });

    // The results may be read only after the joins, when the threads have finished writing.
    for (auto& thread : threads)
        thread.join();

    for (size_t t = 1; t < made.size(); ++t)
        EXPECT_EQ (made[t], made[0]);

    EXPECT_EQ (made[0][7].toString(), "tokenKindThread7");
    EXPECT_EQ (made[0][7], made[0][107]);
}

TEST (DiagnosticSource, RecordsErrorsAndWarningsWithTheirRanges)
{
    DiagnosticSource source ("probe", true);

    // Only the start is set on this token. The recorded error then has 4:1:2 at both ends.
    Token fresh (juce::Identifier ("identifier"), "abc");
    fresh.start = { 4, 1, 2 };
    source.addError (fresh, "token");

    // An element without a position is still recorded, with -1 for index, line and column.
    CodeElement unpositioned;
    source.addError (unpositioned, "node");
    source.addError (CodePosition { 9, 0, 9 }, "position");

    ASSERT_EQ (source.errors.size(), 3u);
    EXPECT_EQ (describe (source.errors[0].start) + " " + describe (source.errors[0].end) + " " + source.errors[0].text, "4:1:2 4:1:2 abc");
    EXPECT_EQ (describe (source.errors[1].start) + " " + describe (source.errors[1].end), "-1:-1:-1 -1:-1:-1");
    EXPECT_EQ (source.errors[2].severity, 2);

    DiagnosticSource warned ("warned", true);
    warned.addWarning (unpositioned, "careful");
    EXPECT_FALSE (warned.hasErrors());
    EXPECT_EQ (warned.warnings.at (0).severity, 1);

    // Clearing empties the three lists and leaves the source usable, as the next error shows.
    source.clearDiagnostics();
    EXPECT_TRUE (source.errors.empty() && source.warnings.empty() && source.notes.empty());
    source.addError (fresh, "again");
    EXPECT_EQ (source.errors.at (0).message, "again");
}

TEST (DiagnosticSource, LogsEachReportAndRecordsErrorsWhileTheErrorLevelIsDisabled)
{
    using namespace velmo::logmessage;
    // Created ahead of the first report, so the counts below include it.
    LogCapture capture;

    DiagnosticSource source ("probe", true);
    source.addError (CodePosition { 0, 0, 0 }, "broken");
    source.addWarning (CodeElement {}, "odd");
    EXPECT_EQ (capture.count (juce::String::fromUTF8 ("\xe2\x9d\x8c Error from probe: broken")), 1);
    EXPECT_EQ (capture.count (juce::String::fromUTF8 ("\xe2\x9a\xa0\xef\xb8\x8f Warning from probe: odd")), 1);

    Tokeniser tokeniser ("1.5.2", true);
    EXPECT_FALSE (tokeniser.tokenise().has_value());
    EXPECT_FALSE (tokeniser.hasErrors());
    EXPECT_EQ (capture.count ("Extra decimal point in literal!"), 1);

    auto* logger = Logger::getInstance();
    ASSERT_NE (logger, nullptr);
    // With a mask of WARN alone, an error is no longer written to the log. It must still be
    // recorded, since callers decide on hasErrors and not on the log.
    logger->start (Logger::Options ("Test", "Test", "0").withLevelMask (WARN));
    source.addError (CodePosition { 1, 0, 1 }, "quietly");
    // The logger is shared, so the full mask is restored for tests that run later.
    logger->start (Logger::Options ("Test", "Test", "0").withLevelMask (allLevelsMask));

    // The two errors are "broken" and "quietly"; the warning is kept in a separate list.
    EXPECT_EQ (source.errors.size(), 2u);
    EXPECT_EQ (capture.count (juce::String::fromUTF8 ("\xe2\x9d\x8c Error from probe: quietly")), 0);
}
} // namespace
} // namespace malvor::test
