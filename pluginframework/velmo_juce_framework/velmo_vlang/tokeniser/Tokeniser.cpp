/*
 * Splits VLang source text into tokens by applying rules at the current position.
 * Tokeniser::tokenise hands the rule table to runRules, which wraps it in a callback for runSteps;
 * each call of the callback applies one rule and reports its status. The rules are free functions
 * whose shared state is the TokeniserContext: read position, reusable token lists and the target
 * for errors. A rule that does not apply must return NotMatched before it advances, so that the
 * next one sees the same character.
 */
#include "velmo_vlang/tokeniser/Tokeniser.h"

#include "velmo_core/logmessage/Logger.h"
#include "velmo_vlang/tokeniser/TokenTypes.h"

#include <cwctype>

namespace velmo::vlang
{
using Result = TokeniserContext::Rule::Result;
using Status = TokeniserContext::Rule::Status;

namespace
{
Result notMatched() { return { Status::NotMatched, {} }; }
Result failed() { return { Status::Failed, {} }; }

// The list comes from the context, and runRules gives it back through recycleTokenList, so its
// storage can serve later tokens.
Result matched (TokeniserContext& context, Token token)
{
    Result result { Status::Matched, context.takeTokenList() };
    result.tokens.push_back (std::move (token));
    return result;
}

// ASCII only, which is why parseIdentifierOrKeyword can cast each character to char without loss.
// Digits count too, so a name may contain them, and parseNumber has to be tried first.
bool isNameCharacter (juce::juce_wchar c) noexcept
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool isDigit (juce::juce_wchar c) noexcept { return c >= '0' && c <= '9'; }

Result singleCharacter (TokeniserContext& context, juce::juce_wchar character, const juce::Identifier& type)
{
    if (context.isAtEnd() || context.currentChar() != character)
        return notMatched();

    // Created before the advance and closed after it, so that the token spans the character. The
    // longer rules below keep the same order.
    auto token = context.createToken (type, character);
    context.advance (1);
    context.setTokenEnd (token);
    return matched (context, std::move (token));
}
} // namespace

//==============================================================================
Tokeniser::Tokeniser (const juce::String& sourceText, bool option)
    : DiagnosticSource ("vlang::Tokeniser", option),
      context (std::make_shared<TokeniserContext> (sourceText, true))
{
}

std::optional<std::vector<Token>> Tokeniser::tokenise()
{
    // A target set by the caller is kept; otherwise errors go to this tokeniser for the length of
    // the run.
    if (context->diagnosticTarget == nullptr)
        context->diagnosticTarget = this;

    auto result = runRules (*context, getRuleTable(), TokenType::end, TokenType::unknown);

    // The context is shared and may outlive this object, so it must not keep a pointer to it.
    if (context->diagnosticTarget == this)
        context->diagnosticTarget = nullptr;

    return result;
}

std::optional<std::vector<Token>> Tokeniser::runRules (TokeniserContext& context,
                                                       const RuleTable& rules,
                                                       const std::optional<juce::Identifier>& endType,
                                                       const juce::Identifier& unknownType)
{
    // Without a firstCandidate function, every step starts at rule 0.
    return runRules (context, rules, endType, unknownType, nullptr);
}

namespace
{
/** runSteps for a table given as a list: the first rule from firstCandidate when there is one. */
template <typename Apply>
std::optional<std::vector<Token>> runTable (TokeniserContext& context,
                                            size_t ruleCount,
                                            const std::optional<juce::Identifier>& endType,
                                            const juce::Identifier& unknownType,
                                            Tokeniser::FirstCandidate firstCandidate,
                                            Apply&& apply)
{
    // An index above 0 passes over the earlier rules, so firstCandidate may skip only rules that
    // cannot match at the current character.
    return Tokeniser::runSteps (context, ruleCount, endType, unknownType,
                                [&] { return firstCandidate != nullptr ? firstCandidate (context) : size_t { 0 }; },
                                std::forward<Apply> (apply));
}
} // namespace

std::optional<std::vector<Token>> Tokeniser::runRules (TokeniserContext& context,
                                                       const RuleTable& rules,
                                                       const std::optional<juce::Identifier>& endType,
                                                       const juce::Identifier& unknownType,
                                                       FirstCandidate firstCandidate)
{
    return runTable (context, rules.size(), endType, unknownType, firstCandidate, [&] (size_t index, std::vector<Token>& tokens)
    {
        auto result = rules[index].function (context);

        // Tokens returned with another status are dropped and never reach the output.
        if (result.status == Status::Matched || result.status == Status::Finished)
        {
            for (auto& token : result.tokens)
                tokens.push_back (std::move (token));

            // Only after the loop, when the tokens have been moved out and just the list's storage
            // is of use.
            context.recycleTokenList (std::move (result.tokens));
        }

        return result.status;
    });
}

// These rules write straight into the output list instead of returning one of their own, so a rule
// that fails or does not match has to be undone here.
std::optional<std::vector<Token>> Tokeniser::runRules (TokeniserContext& context,
                                                       const std::vector<AppendingRule>& rules,
                                                       const std::optional<juce::Identifier>& endType,
                                                       const juce::Identifier& unknownType,
                                                       FirstCandidate firstCandidate)
{
    return runTable (context, rules.size(), endType, unknownType, firstCandidate, [&] (size_t index, std::vector<Token>& tokens)
    {
        const auto before = tokens.size();
        const auto status = rules[index] (context, tokens);

        // With 5 tokens before the call, a rule that appends 2 and returns NotMatched leaves 7;
        // erasing from index 5 restores the 5.
        if (status != Status::Matched && status != Status::Finished && tokens.size() != before)
            tokens.erase (tokens.begin() + static_cast<std::ptrdiff_t> (before), tokens.end());

        return status;
    });
}

// Order matters. parseNumber precedes parseIdentifierOrKeyword, which would otherwise take 12 as a
// name, and parseUnhandled comes last because it never returns NotMatched.
const Tokeniser::RuleTable& Tokeniser::getRuleTable()
{
    static const RuleTable table {
        { "parseWhitespace", parseWhitespace },
        { "parseStatementEnd", parseStatementEnd },
        { "parseGroupDelimiterStart", parseGroupDelimiterStart },
        { "parseGroupDelimiterEnd", parseGroupDelimiterEnd },
        { "parseSubscriptDelimiterStart", parseSubscriptDelimiterStart },
        { "parseSubscriptDelimiterEnd", parseSubscriptDelimiterEnd },
        { "parseBlockDelimiterStart", parseBlockDelimiterStart },
        { "parseBlockDelimiterEnd", parseBlockDelimiterEnd },
        { "parseStringLiteral", parseStringLiteral },
        { "parseOperator", parseOperator },
        { "parseNumber", parseNumber },
        { "parseIdentifierOrKeyword", parseIdentifierOrKeyword },
        { "parseDot", parseDot },
        { "parseArgumentListSeparator", parseArgumentListSeparator },
        { "parseUnhandled", parseUnhandled },
    };
    return table;
}

//==============================================================================
Result parseWhitespace (TokeniserContext& context)
{
    if (context.isAtEnd() || std::iswspace (static_cast<wint_t> (context.currentChar())) == 0)
        return notMatched();

    // The whole run at once, rather than one pass of the rule table per character.
    do
        context.advance (1);
    while (! context.isAtEnd() && std::iswspace (static_cast<wint_t> (context.currentChar())) != 0);

    // Matched with no tokens: the text is consumed and the output gains nothing.
    return { Status::Matched, {} };
}

Result parseStatementEnd (TokeniserContext& c) { return singleCharacter (c, ';', TokenType::statementEnd); }
Result parseGroupDelimiterStart (TokeniserContext& c) { return singleCharacter (c, '(', TokenType::groupingStart); }
Result parseGroupDelimiterEnd (TokeniserContext& c) { return singleCharacter (c, ')', TokenType::groupingEnd); }
Result parseSubscriptDelimiterStart (TokeniserContext& c) { return singleCharacter (c, '[', TokenType::subscriptStart); }
Result parseSubscriptDelimiterEnd (TokeniserContext& c) { return singleCharacter (c, ']', TokenType::subscriptEnd); }
Result parseBlockDelimiterStart (TokeniserContext& c) { return singleCharacter (c, '{', TokenType::blockStart); }
Result parseBlockDelimiterEnd (TokeniserContext& c) { return singleCharacter (c, '}', TokenType::blockEnd); }
// Typed as an operator here because '.' is missing from operatorCharacters, so parseOperator does
// not accept it. In 1.5 the point never gets here, since parseNumber takes it.
Result parseDot (TokeniserContext& c) { return singleCharacter (c, '.', TokenType::operator_); }
Result parseArgumentListSeparator (TokeniserContext& c) { return singleCharacter (c, ',', TokenType::argumentListSeparator); }

// Accepts either quote, and only the same one closes the literal, so "it's" needs no escape. The
// token's text excludes the quotes, and 'it\'s' yields it's. A line break is not treated
// specially, so a literal may span lines.
Result parseStringLiteral (TokeniserContext& context)
{
    // Created at the opening quote, so the error for an unclosed literal points there rather than
    // at the end of the text.
    auto token = context.createToken (TokenType::stringLiteral, juce::String());
    const auto quote = context.currentChar();

    if (context.isAtEnd() || (quote != '"' && quote != '\''))
        return notMatched();

    std::string text;
    context.advance (1);

    while (! context.isAtEnd())
    {
        const auto c = context.currentChar();

        if (c == '\\')
        {
            context.advance (1);
            const auto next = context.currentChar();

            // Each of the three escapes (Lexicon::escapes) stands for its second character.
            if (! context.isAtEnd() && (next == '\\' || next == '"' || next == '\''))
            {
                text += static_cast<char> (next);
                context.advance (1);
            }
            else
            {
                // An unknown escape keeps its backslash. The character after it is not consumed
                // here but read by the next pass, so \n in the source becomes a backslash followed
                // by n.
                text += '\\';
            }
        }
        else if (c == quote)
        {
            context.advance (1);
            token.text = TokeniserContext::toString (text);
            context.setTokenEnd (token);
            return matched (context, std::move (token));
        }
        else
        {
            // The character may lie outside ASCII here, so it is not cast to char as in the
            // branches above.
            context.appendCurrentChar (text);
            context.advance (1);
        }
    }

    context.getReportTarget().addError (token, "Missing end to string literal!");
    return failed();
}

// Takes the first operator in list order that matches in full, so >== gives '>=' and then '='.
Result parseOperator (TokeniserContext& context)
{
    if (context.isAtEnd() || ! Lexicon::operatorCharacters.containsChar (context.currentChar()))
        return notMatched();

    const auto first = context.currentChar();

    for (auto& op : Lexicon::operators())
    {
        // A cheap test that avoids calling match for operators that cannot fit.
        if (*op.getCharPointer() != first)
            continue;

        const auto length = op.length();

        if (context.match (op, false) == length)
        {
            auto token = context.createToken (TokenType::operator_, op);
            context.advance (length);
            context.setTokenEnd (token);
            return matched (context, std::move (token));
        }
    }

    // Reached by a character that only occurs in longer operators: a single '&' passes the check
    // at the top, but the list holds only "&&".
    const auto token = context.createToken (TokenType::operator_, juce::String());
    context.getReportTarget().addError (token, "Incomplete/unknown operator!");
    return failed();
}

// Reads digits with at most one point: 12 is an integer, 1.5 and 12. are decimals, and 1.2.3 fails
// at the second point. A sign is not part of the literal; -5 gives the operator '-' and the
// integer 5. Since a number must start with a digit, .5 becomes '.' and 5.
Result parseNumber (TokeniserContext& context)
{
    if (context.isAtEnd() || ! isDigit (context.currentChar()))
        return notMatched();

    auto token = context.createToken (TokenType::integerLiteral, juce::String());
    std::string text;
    bool seenPoint = false;

    while (! context.isAtEnd())
    {
        const auto c = context.currentChar();

        if (isDigit (c))
        {
            text += static_cast<char> (c);
            context.advance (1);
        }
        else if (c == '.')
        {
            if (seenPoint)
            {
                VELMO_LOG_ERROR ("Extra decimal point in literal!");
                return failed();
            }

            seenPoint = true;
            // The token starts out as an integer and changes type at its first point.
            token.type = TokenType::decimalLiteral;
            text += '.';
            context.advance (1);
        }
        else
        {
            break;
        }
    }

    token.text = TokeniserContext::toString (text);
    context.setTokenEnd (token);
    return matched (context, std::move (token));
}

Result parseIdentifierOrKeyword (TokeniserContext& context)
{
    if (context.isAtEnd() || ! isNameCharacter (context.currentChar()))
        return notMatched();

    auto token = context.createToken (TokenType::identifier, juce::String());
    std::string text;

    while (! context.isAtEnd() && isNameCharacter (context.currentChar()))
    {
        text += static_cast<char> (context.currentChar());
        context.advance (1);
    }

    token.text = TokeniserContext::toString (text);

    // Tested once the whole word is read, so that iffy stays an identifier although it begins with
    // if.
    if (Lexicon::isKeyword (token.text))
        token.type = TokenType::keyword;

    context.setTokenEnd (token);
    return matched (context, std::move (token));
}

// The fallback for characters no other rule accepts, such as '@'. It reports the character and
// fails without advancing.
Result parseUnhandled (TokeniserContext& context)
{
    const auto character = context.currentChar();
    const auto token = context.createToken (TokenType::unknown, character);
    context.getReportTarget().addError (token, "Unexpected '" + juce::String::charToString (character) + "'!");
    return failed();
}
} // namespace velmo::vlang
