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

    std::shared_ptr<TokeniserContext> context;
};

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
