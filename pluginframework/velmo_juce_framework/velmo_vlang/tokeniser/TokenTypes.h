/*
 * Declares the vocabulary shared by VLang's tokeniser and parser: token types, keywords, and the
 * characters and tables behind them. The constants are extern objects defined in one source file,
 * so a static initialiser elsewhere may run before they exist; the functions returning tables do
 * not have that limit.
 */
#pragma once

#include "velmo_vlang/core/IdentifierHash.h"

#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace velmo::vlang
{
/** Token types of VLang, in declaration order. */
namespace TokenType
{
    // One type serves all keywords; the token's text tells them apart.
    extern const juce::Identifier keyword;
    extern const juce::Identifier identifier;
    // Also the type of the '.' token, although '.' is not in operators().
    extern const juce::Identifier operator_;
    extern const juce::Identifier integerLiteral;
    // A number with a decimal point, even when no digit follows it, as in 12.
    extern const juce::Identifier decimalLiteral;
    extern const juce::Identifier stringLiteral;
    extern const juce::Identifier groupingStart;
    extern const juce::Identifier groupingEnd;
    extern const juce::Identifier argumentListSeparator;
    extern const juce::Identifier statementEnd;
    extern const juce::Identifier blockStart;
    extern const juce::Identifier blockEnd;
    extern const juce::Identifier subscriptStart;
    extern const juce::Identifier subscriptEnd;
    extern const juce::Identifier end;
    extern const juce::Identifier unknown;
} // namespace TokenType

namespace Keyword
{
    extern const juce::Identifier if_;
    extern const juce::Identifier else_;
    extern const juce::Identifier const_;
    extern const juce::Identifier var;
    extern const juce::Identifier return_;
    extern const juce::Identifier while_;
    extern const juce::Identifier for_;
    extern const juce::Identifier break_;
} // namespace Keyword

namespace Lexicon
{
    extern const juce::String trueLiteral;
    extern const juce::String falseLiteral;
    extern const juce::String operatorCharacters;
    extern const juce::String memberAccessOperator;
    extern const juce::String nameCharacters;

    const std::unordered_set<juce::Identifier, IdentifierHash>& keywords();
    // Case-sensitive match of the whole word; false for an empty name.
    bool isKeyword (const juce::String& name);
    /** Two-character operators first, so the longest operator at a position wins. */
    const std::vector<juce::String>& operators();
    /** Two-character escape to the text it stands for. */
    const std::unordered_map<juce::String, juce::String>& escapes();
} // namespace Lexicon
} // namespace velmo::vlang
