#pragma once

#include "velmo_vlang/core/TokeniserContext.h"

namespace velmo::vlang
{
/** Turns VLang source text into tokens ending with an "end" token, by running an ordered table
    of rules over a TokeniserContext. The rule functions are free functions that other
    tokenisers put into tables of their own. */
class Tokeniser : public DiagnosticSource
{
public:
    using Rule = TokeniserContext::Rule;
    using RuleTable = TokeniserContext::RuleTable;

    Tokeniser (const juce::String& sourceText, bool option);
    virtual ~Tokeniser() = default;

    /** The token list ending with "end", or nothing when a rule failed. */
    virtual std::optional<std::vector<Token>> tokenise();

    /** Applies a rule table to a context until its text is used up. */
    static std::optional<std::vector<Token>> runRules (TokeniserContext& context,
                                                       const RuleTable& rules,
                                                       const std::optional<juce::Identifier>& endType,
                                                       const juce::Identifier& unknownType);

    /** Returns the index of the first rule of a table that can apply at the position; the
        rules before it would all answer NotMatched without consuming anything. */
    using FirstCandidate = size_t (*) (TokeniserContext& context);

    /** runRules for a table whose tokeniser knows which rules cannot apply at a position:
        each pass starts at firstCandidate's rule instead of the first one. The outcome is the
        same as that of runRules over the whole table. */
    static std::optional<std::vector<Token>> runRules (TokeniserContext& context,
                                                       const RuleTable& rules,
                                                       const std::optional<juce::Identifier>& endType,
                                                       const juce::Identifier& unknownType,
                                                       FirstCandidate firstCandidate);

    /** A rule that appends the tokens it makes to the run's own list instead of answering with
        a list of its own, so that a run moves no token list per rule. It answers as a Rule does;
        what it appended stays in the list only when it answers Matched or Finished. */
    using AppendingRule = Rule::Status (*) (TokeniserContext& context, std::vector<Token>& tokens);

    /** runRules over a table of appending rules, with the same steps and the same outcome. */
    static std::optional<std::vector<Token>> runRules (TokeniserContext& context,
                                                       const std::vector<AppendingRule>& rules,
                                                       const std::optional<juce::Identifier>& endType,
                                                       const juce::Identifier& unknownType,
                                                       FirstCandidate firstCandidate);

    static const RuleTable& getRuleTable();

    /** The steps every form of runRules takes, for a tokeniser that calls its rules itself:
        firstCandidate() gives the rule a pass starts at, apply (index, tokens) runs the rule at
        index, leaves its tokens at the end of the list only when it matched or finished, and
        answers with its status. Given inline, a tokeniser's own rules are called directly. */
    template <typename FirstRule, typename Apply>
    static std::optional<std::vector<Token>> runSteps (TokeniserContext& context,
                                                       size_t ruleCount,
                                                       const std::optional<juce::Identifier>& endType,
                                                       const juce::Identifier& unknownType,
                                                       FirstRule&& firstCandidate,
                                                       Apply&& apply);

    /** What one pass of runSteps ended with: go on with the next pass, or stop the run. */
    enum class PassOutcome
    {
        Continue,
        Failed,
        Finished
    };

    /** One pass of runSteps at the current position (which is not the end): the rules from
        firstCandidate() on until one matches, and the report of a character that no rule moved
        over. A tokeniser that takes some constructs itself runs its other positions with this. */
    template <typename FirstRule, typename Apply>
    static PassOutcome runPass (TokeniserContext& context,
                                std::vector<Token>& tokens,
                                size_t ruleCount,
                                const juce::Identifier& unknownType,
                                FirstRule&& firstCandidate,
                                Apply&& apply);

    /** Appends the closing token of endType at the position, when there is an end type. */
    static void appendEndToken (TokeniserContext& context, std::vector<Token>& tokens, const std::optional<juce::Identifier>& endType)
    {
        if (endType.has_value())
        {
            auto endToken = context.createToken (*endType, juce::String());
            context.setTokenEnd (endToken);
            tokens.push_back (std::move (endToken));
        }
    }

    std::shared_ptr<TokeniserContext> context;
};

template <typename FirstRule, typename Apply>
Tokeniser::PassOutcome Tokeniser::runPass (TokeniserContext& context,
                                           std::vector<Token>& tokens,
                                           size_t ruleCount,
                                           const juce::Identifier& unknownType,
                                           FirstRule&& firstCandidate,
                                           Apply&& apply)
{
    using Status = Rule::Status;
    const auto passStart = context.position.index;

    for (size_t index = firstCandidate(); index < ruleCount; ++index)
    {
        const auto status = apply (index, tokens);

        if (status == Status::Matched)
            break;

        if (status == Status::Failed)
            return PassOutcome::Failed;

        if (status == Status::Finished)
            return PassOutcome::Finished;

        if (context.isAtEnd())
            break;
    }

    if (context.position.index == passStart)
    {
        const auto character = context.currentChar();
        const auto unknown = context.createToken (unknownType, character);
        context.getReportTarget().addError (unknown, "Unhandled character: '" + juce::String::charToString (character) + "'");
        return PassOutcome::Failed;
    }

    return PassOutcome::Continue;
}

template <typename FirstRule, typename Apply>
std::optional<std::vector<Token>> Tokeniser::runSteps (TokeniserContext& context,
                                                       size_t ruleCount,
                                                       const std::optional<juce::Identifier>& endType,
                                                       const juce::Identifier& unknownType,
                                                       FirstRule&& firstCandidate,
                                                       Apply&& apply)
{
    std::vector<Token> tokens;
    tokens.reserve (static_cast<size_t> (context.getRemaining() / 4 + 1));

    for (;;)
    {
        if (context.isAtEnd())
        {
            appendEndToken (context, tokens, endType);
            return tokens;
        }

        const auto outcome = runPass (context, tokens, ruleCount, unknownType, firstCandidate, apply);

        if (outcome == PassOutcome::Failed)
            return std::nullopt;

        if (outcome == PassOutcome::Finished)
        {
            appendEndToken (context, tokens, endType);
            return tokens;
        }
    }
}

// The VLang rules, in the order of the table.
TokeniserContext::Rule::Result parseWhitespace (TokeniserContext& context);
TokeniserContext::Rule::Result parseStatementEnd (TokeniserContext& context);
TokeniserContext::Rule::Result parseGroupDelimiterStart (TokeniserContext& context);
TokeniserContext::Rule::Result parseGroupDelimiterEnd (TokeniserContext& context);
TokeniserContext::Rule::Result parseSubscriptDelimiterStart (TokeniserContext& context);
TokeniserContext::Rule::Result parseSubscriptDelimiterEnd (TokeniserContext& context);
TokeniserContext::Rule::Result parseBlockDelimiterStart (TokeniserContext& context);
TokeniserContext::Rule::Result parseBlockDelimiterEnd (TokeniserContext& context);
TokeniserContext::Rule::Result parseStringLiteral (TokeniserContext& context);
TokeniserContext::Rule::Result parseOperator (TokeniserContext& context);
TokeniserContext::Rule::Result parseNumber (TokeniserContext& context);
TokeniserContext::Rule::Result parseIdentifierOrKeyword (TokeniserContext& context);
TokeniserContext::Rule::Result parseDot (TokeniserContext& context);
TokeniserContext::Rule::Result parseArgumentListSeparator (TokeniserContext& context);
TokeniserContext::Rule::Result parseUnhandled (TokeniserContext& context);
} // namespace velmo::vlang
