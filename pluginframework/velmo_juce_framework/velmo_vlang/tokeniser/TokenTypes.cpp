/*
 * Defines the words, characters and tables that the tokeniser rules match against and the token
 * types they assign. The constants are built during static initialisation, the tables inside the
 * functions on first call. Some facts are held twice, as a constant and as a table entry or a test
 * in the tokeniser, so a change to the language has to be made in each place.
 */
#include "velmo_vlang/tokeniser/TokenTypes.h"

namespace velmo::vlang
{
namespace TokenType
{
    // Identifiers with equal text share one pooled string, so comparing token types compares
    // pointers, not characters.
    const juce::Identifier keyword ("keyword");
    const juce::Identifier identifier ("identifier");
    const juce::Identifier operator_ ("operator");
    const juce::Identifier integerLiteral ("integerLiteral");
    const juce::Identifier decimalLiteral ("decimalLiteral");
    const juce::Identifier stringLiteral ("stringLiteral");
    const juce::Identifier groupingStart ("groupingStart");
    const juce::Identifier groupingEnd ("groupingEnd");
    const juce::Identifier argumentListSeparator ("argumentListSeparator");
    const juce::Identifier statementEnd ("statementEnd");
    const juce::Identifier blockStart ("blockStart");
    const juce::Identifier blockEnd ("blockEnd");
    const juce::Identifier subscriptStart ("subscriptStart");
    const juce::Identifier subscriptEnd ("subscriptEnd");
    const juce::Identifier end ("end");
    const juce::Identifier unknown ("unknown");
} // namespace TokenType

namespace Keyword
{
    // The trailing underscore avoids the C++ keyword. isKeyword does not look at these constants,
    // so a new keyword must also go into keywords().
    const juce::Identifier if_ ("if");
    const juce::Identifier else_ ("else");
    const juce::Identifier const_ ("const");
    const juce::Identifier var ("var");
    const juce::Identifier return_ ("return");
    const juce::Identifier while_ ("while");
    const juce::Identifier for_ ("for");
    const juce::Identifier break_ ("break");
} // namespace Keyword

namespace Lexicon
{
    // Neither literal is in keywords(), so the tokeniser emits both as identifier tokens.
    const juce::String trueLiteral ("true");
    const juce::String falseLiteral ("false");
    // parseOperator tries no operator unless the current character is in this set, so the first
    // character of each entry in operators() must be here.
    const juce::String operatorCharacters ("+-*/%!&|=<>?:");
    const juce::String memberAccessOperator (".");
    // isNameCharacter in the tokeniser spells out the same set as ranges; keep the two in step.
    const juce::String nameCharacters ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_");

    // Built on first use from literals (not from the constants above), so they are safe to
    // reach from other files' static initialisers too.
    const std::unordered_set<juce::Identifier, IdentifierHash>& keywords()
    {
        static const std::unordered_set<juce::Identifier, IdentifierHash> set {
            juce::Identifier ("if"), juce::Identifier ("else"), juce::Identifier ("const"), juce::Identifier ("var"),
            juce::Identifier ("return"), juce::Identifier ("while"), juce::Identifier ("for"), juce::Identifier ("break")
        };
        return set;
    }

    bool isKeyword (const juce::String& name)
    {
        if (name.isEmpty())
            return false;

        // Compared as text: making an identifier of every name would take the global string
        // pool's lock once per name token.
        for (auto& keyword : keywords())
            if (keyword == juce::StringRef (name))
                return true;

        return false;
    }

    const std::vector<juce::String>& operators()
    {
        // parseOperator takes the first full match. If "+" stood before "+=", the text += would
        // become two tokens, '+' and '='.
        static const std::vector<juce::String> list {
            "++", "--", "==", "!=", ">=", "<=", "&&", "||", "+=", "-=", "*=", "/=", "%=",
            "+", "-", "*", "/", "%", ">", "<", "!", "?", ":", "="
        };
        return list;
    }

    const std::unordered_map<juce::String, juce::String>& escapes()
    {
        // parseStringLiteral tests for these three escapes directly, so a new entry has no effect
        // there by itself.
        static const std::unordered_map<juce::String, juce::String> table {
            { "\\\\", "\\" },
            { "\\\"", "\"" },
            { "\\'", "'" }
        };
        return table;
    }
} // namespace Lexicon
} // namespace velmo::vlang
