#include "velmo_xml/XMLTokeniser.h"

#include "velmo_vlang/tokeniser/Tokeniser.h"

#include <array>
#include <bit>
#include <cstring>
#include <cwctype>

#if defined(__SSE2__)
 #include <emmintrin.h>
#endif

namespace velmo::xml
{
namespace XMLTokenType
{
    const juce::Identifier tagOpen ("tagOpen");
    const juce::Identifier endTagOpen ("endTagOpen");
    const juce::Identifier tagClose ("tagClose");
    const juce::Identifier selfClose ("selfClose");
    const juce::Identifier tagName ("tagName");
    const juce::Identifier attributeName ("attributeName");
    const juce::Identifier equals ("equals");
    const juce::Identifier attributeValue ("attributeValue");
    const juce::Identifier text ("text");
    const juce::Identifier comment ("comment");
    const juce::Identifier cdata ("cdata");
    const juce::Identifier processingInstruction ("processingInstruction");
    const juce::Identifier end ("end");
    const juce::Identifier unknown ("unknown");
} // namespace XMLTokenType

const juce::String XMLTokeniser::nameStartCharacters ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_:");
const juce::String XMLTokeniser::nameCharacters ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_:.-");

using Status = TokeniserContext::Rule::Status;
using State = XMLTokeniser::State;
using Result = XMLTokeniser::Result;
using Tokens = std::vector<Token>;

namespace
{
/** The rules' positions in the table; firstCandidateRule answers with them. */
enum RulePosition : size_t
{
    commentRule,
    cdataRule,
    processingInstructionRule,
    endTagOpenRule,
    tagOpenRule,
    tagNameRule,
    whitespaceRule,
    selfCloseRule,
    tagCloseRule,
    equalsRule,
    attributeValueRule,
    attributeNameRule,
    textRule,
    unhandledRule,
    ruleCount
};

/** Kinds and delimiter texts made once, so that a token takes them by copying a pointer (the
    kinds from identifiers defined above in this file). */
const vlang::TokenKind tagOpenKind { XMLTokenType::tagOpen }, endTagOpenKind { XMLTokenType::endTagOpen },
    tagCloseKind { XMLTokenType::tagClose }, selfCloseKind { XMLTokenType::selfClose }, tagNameKind { XMLTokenType::tagName },
    attributeNameKind { XMLTokenType::attributeName }, equalsKind { XMLTokenType::equals },
    attributeValueKind { XMLTokenType::attributeValue }, textKind { XMLTokenType::text }, commentKind { XMLTokenType::comment },
    cdataKind { XMLTokenType::cdata }, processingInstructionKind { XMLTokenType::processingInstruction };

const juce::String tagOpenText ("<"), endTagOpenText ("</"), tagCloseText (">"), selfCloseText ("/>"), equalsText ("=");

/** Character classes of the bytes that decide where names and white space end. */
enum CharacterClass : unsigned char
{
    nameStartClass = 1,
    nameClass = 2,
    spaceClass = 4
};

constexpr auto characterClasses = []
{
    std::array<unsigned char, 256> table {};

    for (int c = 0; c < 256; ++c)
    {
        const bool nameStart = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':';
        const bool name = nameStart || (c >= '0' && c <= '9') || c == '.' || c == '-';
        const bool space = c == ' ' || (c >= '\t' && c <= '\r');
        table[(size_t) c] = static_cast<unsigned char> ((nameStart ? nameStartClass : 0) | (name ? nameClass : 0) | (space ? spaceClass : 0));
    }

    return table;
}();

inline bool hasClass (unsigned char c, CharacterClass characterClass) noexcept { return (characterClasses[c] & characterClass) != 0; }

/** Starts a token of the kind at the position, at the end of the run's list. */
Token& startToken (TokeniserContext& context, Tokens& tokens, vlang::TokenKind kind, vlang::TokenText text = {})
{
    auto& token = tokens.emplace_back (kind, std::move (text));
    token.start = context.position;
    return token;
}

/** The answer of a public rule: the appending rule's status and the tokens it appended when it
    matched, in a list that reuses the storage the runner handed back. */
Result answer (TokeniserContext& context, Status (*rule) (TokeniserContext&, Tokens&))
{
    Result result { Status::NotMatched, context.takeTokenList() };
    result.status = rule (context, result.tokens);

    if (result.status != Status::Matched && result.status != Status::Finished)
        result.tokens.clear();

    return result;
}

bool isNameStart (juce::juce_wchar c) noexcept { return XMLTokeniser::isNameStartCharacter (c); }

bool isWhitespace (juce::juce_wchar c) noexcept
{
    if (c < 0x80)
        return c == ' ' || (c >= '\t' && c <= '\r');
    return std::iswspace (static_cast<wint_t> (c)) != 0;
}

/** The predefined entities, matched in this order at an "&". */
struct Entity
{
    const char* name;
    int length;
    char character;
};

constexpr Entity entities[] = {
    { "&amp;", 5, '&' }, { "&lt;", 4, '<' }, { "&gt;", 4, '>' }, { "&quot;", 6, '"' }, { "&apos;", 6, '\'' }
};

int hexValue (char c) noexcept
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

Status fixedToken (TokeniserContext& context, Tokens& tokens, const juce::String& text, int length, vlang::TokenKind kind)
{
    // The delimiter texts live as long as the program: the token only points at its text.
    auto& token = startToken (context, tokens, kind, vlang::TokenText::fixedText (text));
    context.advanceOverAscii (length);
    context.setTokenEnd (token);
    return Status::Matched;
}

/** The decoding buffer of the text being collected on this thread (one at a time: rules do
    not nest), kept so that texts with references do not each allocate one. */
std::string& scratchBuffer()
{
    thread_local std::string buffer;
    return buffer;
}

/** Gathers character data: runs of plain source text are taken as they stand, and only text
    that holds a reference is copied into a buffer. */
class TextCollector
{
public:
    explicit TextCollector (TokeniserContext& c) : context (c), runStart (c.getCurrentPointer()), buffer (scratchBuffer())
    {
        buffer.clear();
    }

    /** Moves over plain ASCII up to the next byte for which stop is true (or a non-ASCII byte). */
    template <typename Stop>
    void scanAscii (Stop&& stop)
    {
        context.advanceOverAsciiUntil (stop);
    }

    void takeCurrentCharacter()
    {
        nonAscii = nonAscii || static_cast<unsigned char> (*context.getCurrentPointer()) >= 0x80;
        context.advance (1);
    }

    bool decodeReference()
    {
        buffered = true;
        TokeniserContext::appendDecodedRange (buffer, runStart, context.getCurrentPointer());
        const auto ok = XMLTokeniser::decodeReference (context, buffer);
        runStart = context.getCurrentPointer();
        return ok;
    }

    bool isEmpty() const noexcept { return ! buffered && runStart == context.getCurrentPointer(); }

    vlang::TokenText finish()
    {
        if (buffered)
        {
            TokeniserContext::appendDecodedRange (buffer, runStart, context.getCurrentPointer());
            return context.sharedTokenText (buffer.data(), buffer.data() + buffer.size());
        }

        if (nonAscii)
            return TokeniserContext::decodedRange (runStart, context.getCurrentPointer());

        return context.sharedTokenText (runStart, context.getCurrentPointer());
    }

private:
    TokeniserContext& context;
    const char* runStart;
    std::string& buffer;
    bool buffered = false;
    bool nonAscii = false;
};

/** A construct between an ASCII opener and closer, such as a comment. */
Status appendDelimited (TokeniserContext& context, Tokens& tokens, const char* opener, int openerLength, const char* closer,
                        int closerLength, vlang::TokenKind kind, const char* missingEndMessage)
{
    if (XMLTokeniser::getState (context) != State::Content || ! context.startsWith (opener))
        return Status::NotMatched;

    auto& token = startToken (context, tokens, kind);
    context.advanceOverAscii (openerLength);
    TextCollector content (context);
    const auto first = closer[0];

    while (! context.isAtEnd())
    {
        content.scanAscii ([first] (char c) { return c == first; });

        if (context.isAtEnd())
            break;

        if (context.startsWith (closer))
        {
            token.text = content.finish();
            context.advanceOverAscii (closerLength);
            context.setTokenEnd (token);
            return Status::Matched;
        }

        content.takeCurrentCharacter();
    }

    context.getReportTarget().addError (token, missingEndMessage);
    return Status::Failed;
}

Status appendName (TokeniserContext& context, Tokens& tokens, vlang::TokenKind kind)
{
    auto& token = startToken (context, tokens, kind);
    const auto* nameStart = context.getCurrentPointer();

    // Names are ASCII only, so one byte is one character here.
    context.advanceOverAsciiUntil ([] (char c) { return ! hasClass (static_cast<unsigned char> (c), nameClass); });
    token.text = context.sharedTokenText (nameStart, context.getCurrentPointer());
    context.setTokenEnd (token);
    return Status::Matched;
}

Status appendComment (TokeniserContext& context, Tokens& tokens)
{
    return appendDelimited (context, tokens, "<!--", 4, "-->", 3, commentKind, "Missing end to comment ('-->')!");
}

Status appendCDATA (TokeniserContext& context, Tokens& tokens)
{
    return appendDelimited (context, tokens, "<![CDATA[", 9, "]]>", 3, cdataKind, "Missing end to CDATA section (']]>')!");
}

Status appendProcessingInstruction (TokeniserContext& context, Tokens& tokens)
{
    return appendDelimited (context, tokens, "<?", 2, "?>", 2, processingInstructionKind,
                            "Missing end to processing instruction ('?>')!");
}

Status appendEndTagOpen (TokeniserContext& context, Tokens& tokens)
{
    if (XMLTokeniser::getState (context) != State::Content || ! context.startsWith ("</"))
        return Status::NotMatched;

    fixedToken (context, tokens, endTagOpenText, 2, endTagOpenKind);
    XMLTokeniser::setState (context, State::ExpectTagName);
    return Status::Matched;
}

Status appendTagOpen (TokeniserContext& context, Tokens& tokens)
{
    if (XMLTokeniser::getState (context) != State::Content || context.isAtEnd() || ! context.startsWith ("<"))
        return Status::NotMatched;

    fixedToken (context, tokens, tagOpenText, 1, tagOpenKind);
    XMLTokeniser::setState (context, State::ExpectTagName);
    return Status::Matched;
}

Status appendTagName (TokeniserContext& context, Tokens& tokens)
{
    if (XMLTokeniser::getState (context) != State::ExpectTagName)
        return Status::NotMatched;

    if (context.isAtEnd() || ! isNameStart (context.currentChar()))
    {
        const auto token = context.createToken (XMLTokenType::tagName, juce::String());
        context.getReportTarget().addError (token, "Expected tag name after '<' or '</'!");
        return Status::Failed;
    }

    appendName (context, tokens, tagNameKind);
    XMLTokeniser::setState (context, State::InsideTag);
    return Status::Matched;
}

Status appendWhitespace (TokeniserContext& context, Tokens&)
{
    if (XMLTokeniser::getState (context) == State::Content || context.isAtEnd() || ! isWhitespace (context.currentChar()))
        return Status::NotMatched;

    // A run of white space yields no token, so it is taken in one step: plain ASCII blanks at
    // once, any other white space character by character.
    do
    {
        context.advanceOverAsciiUntil ([] (char c) { return ! hasClass (static_cast<unsigned char> (c), spaceClass); });

        if (! context.isAtEnd() && static_cast<unsigned char> (*context.getCurrentPointer()) >= 0x80 && isWhitespace (context.currentChar()))
            context.advance (1);
        else
            break;
    }
    while (! context.isAtEnd());

    return Status::Matched;
}

Status appendSelfClose (TokeniserContext& context, Tokens& tokens)
{
    if (XMLTokeniser::getState (context) != State::InsideTag || ! context.startsWith ("/>"))
        return Status::NotMatched;

    fixedToken (context, tokens, selfCloseText, 2, selfCloseKind);
    XMLTokeniser::setState (context, State::Content);
    return Status::Matched;
}

Status appendTagClose (TokeniserContext& context, Tokens& tokens)
{
    if (XMLTokeniser::getState (context) != State::InsideTag || context.isAtEnd() || ! context.startsWith (">"))
        return Status::NotMatched;

    fixedToken (context, tokens, tagCloseText, 1, tagCloseKind);
    XMLTokeniser::setState (context, State::Content);
    return Status::Matched;
}

Status appendEquals (TokeniserContext& context, Tokens& tokens)
{
    if (XMLTokeniser::getState (context) != State::InsideTag || context.isAtEnd() || ! context.startsWith ("="))
        return Status::NotMatched;

    return fixedToken (context, tokens, equalsText, 1, equalsKind);
}

Status appendAttributeValue (TokeniserContext& context, Tokens& tokens)
{
    if (XMLTokeniser::getState (context) != State::InsideTag || context.isAtEnd())
        return Status::NotMatched;

    const auto quote = static_cast<unsigned char> (*context.getCurrentPointer());

    if (quote != '"' && quote != '\'')
        return Status::NotMatched;

    auto& token = startToken (context, tokens, attributeValueKind);
    context.advanceOverAscii (1);
    TextCollector value (context);
    const auto closing = static_cast<char> (quote);

    while (! context.isAtEnd())
    {
        value.scanAscii ([closing] (char c) { return c == closing || c == '&'; });

        if (context.isAtEnd())
            break;

        const auto c = *context.getCurrentPointer();

        if (c == closing)
        {
            token.text = value.finish();
            context.advanceOverAscii (1);
            context.setTokenEnd (token);
            return Status::Matched;
        }

        if (c == '&')
        {
            if (! value.decodeReference())
                return Status::Failed;
            continue;
        }

        value.takeCurrentCharacter();
    }

    context.getReportTarget().addError (token, "Missing closing quote in attribute value!");
    return Status::Failed;
}

Status appendAttributeName (TokeniserContext& context, Tokens& tokens)
{
    if (XMLTokeniser::getState (context) != State::InsideTag || context.isAtEnd() || ! isNameStart (context.currentChar()))
        return Status::NotMatched;

    return appendName (context, tokens, attributeNameKind);
}

Status appendText (TokeniserContext& context, Tokens& tokens)
{
    if (XMLTokeniser::getState (context) != State::Content)
        return Status::NotMatched;

    const auto start = context.position;
    TextCollector text (context);

    while (! context.isAtEnd())
    {
        text.scanAscii ([] (char c) { return c == '<' || c == '&'; });

        if (context.isAtEnd())
            break;

        const auto c = *context.getCurrentPointer();

        if (c == '<')
            break;

        if (c == '&')
        {
            if (! text.decodeReference())
                return Status::Failed;
            continue;
        }

        text.takeCurrentCharacter();
    }

    if (text.isEmpty())
        return Status::NotMatched;

    auto& token = tokens.emplace_back (textKind, text.finish());
    token.start = start;
    context.setTokenEnd (token);
    return Status::Matched;
}

Status appendUnhandled (TokeniserContext& context, Tokens&)
{
    const auto character = context.currentChar();
    const auto token = context.createToken (XMLTokenType::unknown, character);
    context.getReportTarget().addError (token, "Unexpected '" + juce::String::charToString (character) + "'!");
    return Status::Failed;
}

/** A rule inside tags followed by the blanks after its token. Blanks yield no token, so taking
    them here instead of in a pass of their own through the whitespace rule gives the same tokens
    and reports; only plain ASCII blanks are taken, anything else is left to the whitespace rule. */
template <Status (*rule) (TokeniserContext&, Tokens&)>
Status thenBlanks (TokeniserContext& context, Tokens& tokens)
{
    const auto status = rule (context, tokens);

    if (status == Status::Matched && XMLTokeniser::getState (context) == State::InsideTag)
        context.advanceOverAsciiUntil ([] (char c) { return ! hasClass (static_cast<unsigned char> (c), spaceClass); });

    return status;
}

/** Runs the rule at a position of RulePosition, as an appending rule, the rules inside tags taking
    the blanks after their tokens; getRuleTable answers with the same rules one by one. Called by
    position rather than through a table, so that a run calls each rule directly. */
inline Status applyRule (size_t position, TokeniserContext& context, Tokens& tokens)
{
    switch (position)
    {
        case commentRule:               return appendComment (context, tokens);
        case cdataRule:                 return appendCDATA (context, tokens);
        case processingInstructionRule: return appendProcessingInstruction (context, tokens);
        case endTagOpenRule:            return appendEndTagOpen (context, tokens);
        case tagOpenRule:               return appendTagOpen (context, tokens);
        case tagNameRule:               return thenBlanks<appendTagName> (context, tokens);
        case whitespaceRule:            return appendWhitespace (context, tokens);
        case selfCloseRule:             return appendSelfClose (context, tokens);
        case tagCloseRule:              return appendTagClose (context, tokens);
        case equalsRule:                return thenBlanks<appendEquals> (context, tokens);
        case attributeValueRule:        return thenBlanks<appendAttributeValue> (context, tokens);
        case attributeNameRule:         return thenBlanks<appendAttributeName> (context, tokens);
        case textRule:                  return appendText (context, tokens);
        case unhandledRule:             return appendUnhandled (context, tokens);
        default:                        break;
    }

    return Status::NotMatched;
}

/** Index of the first rule of the table that can apply at the position: every rule before it
    would answer NotMatched without consuming anything. */
size_t firstCandidateRule (TokeniserContext& context)
{
    const auto c = static_cast<unsigned char> (*context.getCurrentPointer());

    switch (XMLTokeniser::getState (context))
    {
        case State::Content:
        {
            if (c != '<')
                return textRule;

            // Only the rule of the construct that the second character opens can match before
            // the plain "<": "<!" comment or CDATA, "<?" instruction, "</" end tag.
            const auto next = context.getCurrentPointer()[1];
            return next == '!' ? commentRule : next == '?' ? processingInstructionRule : next == '/' ? endTagOpenRule : tagOpenRule;
        }

        case State::ExpectTagName:
            return tagNameRule;

        case State::InsideTag:
            if (hasClass (c, spaceClass) || c >= 0x80) return whitespaceRule;
            if (c == '/') return selfCloseRule;
            if (c == '>') return tagCloseRule;
            if (c == '=') return equalsRule;
            if (c == '"' || c == '\'') return attributeValueRule;
            if (hasClass (c, nameStartClass)) return attributeNameRule;
            return unhandledRule;
    }

    return commentRule;
}

/** The blanks inside a tag after a token: plain ASCII ones, as thenBlanks takes them. */
inline void skipBlanks (TokeniserContext& context) noexcept
{
    // Most tokens inside a tag are followed by no blank, or by one blank before the next name.
    if (! hasClass (static_cast<unsigned char> (*context.getCurrentPointer()), spaceClass))
        return;

    if (const auto* p = context.getCurrentPointer(); *p == ' ' && ! hasClass (static_cast<unsigned char> (p[1]), spaceClass))
    {
        context.advanceOverAsciiInLine (1);
        return;
    }

    context.advanceOverAsciiUntil ([] (char c) { return ! hasClass (static_cast<unsigned char> (c), spaceClass); });
}

/** A token of a delimiter of ASCII characters without line breaks at the position. */
inline void appendFixed (TokeniserContext& context, Tokens& tokens, const juce::String& text, int length, vlang::TokenKind kind)
{
    auto& token = tokens.emplace_back (kind, vlang::TokenText::fixedText (text));
    token.start = context.position;
    context.advanceOverAsciiInLine (length);
    token.end = context.position;
}

/** The texts of up to sixteen bytes met in one run, by their bytes: a name or short value met
    again takes the text that sharedTokenText gave it the first time, without being hashed and
    looked up again. Any other stretch goes to sharedTokenText. */
class ShortTexts
{
public:
    /** A table for a text of sourceBytes bytes: small texts, which the program reads by the
        hundred, make small tables. */
    ShortTexts (TokeniserContext& owner, const char* sourceLimit, size_t sourceBytes)
        : context (owner), limit (sourceLimit), shift (64 - entryBitsFor (sourceBytes)), entries (size_t { 1 } << entryBitsFor (sourceBytes))
    {
    }

    vlang::TokenText get (const char* start, const char* end)
    {
        const auto bytes = end - start;

        // The bytes are read as two words, first byte lowest; a text holds no zero byte, so the
        // words tell texts of up to sixteen bytes apart.
        if constexpr (std::endian::native != std::endian::little)
            return context.sharedTokenText (start, end);

        if (bytes <= 0 || bytes > 16 || start + 16 > limit)
            return context.sharedTokenText (start, end);

        juce::uint64 first, second;
        std::memcpy (&first, start, sizeof (first));
        std::memcpy (&second, start + 8, sizeof (second));

        if (bytes < 8)
            first &= (juce::uint64 { 1 } << (8 * bytes)) - 1;

        if (bytes <= 8)
            second = 0;
        else if (bytes < 16)
            second &= (juce::uint64 { 1 } << (8 * (bytes - 8))) - 1;

        const auto mixed = first * 0x9e3779b97f4a7c15ull ^ second * 0xd6e8feb86659fd93ull;
        auto& entry = entries[static_cast<size_t> (mixed >> shift)];

        if (entry.first != first || entry.second != second)
        {
            entry.text = context.sharedTokenText (start, end);
            entry.first = first;
            entry.second = second;
        }

        return entry.text;
    }

private:
    struct Entry
    {
        juce::uint64 first = 0, second = 0; // no text has these words
        vlang::TokenText text;
    };

    /** One entry per 64 bytes of text, from 16 to 1024: a large document's distinct short names
        and values are some hundreds, most of them ids. */
    static int entryBitsFor (size_t sourceBytes) noexcept
    {
        int bits = 4;

        while (bits < 10 && (size_t { 64 } << bits) < sourceBytes)
            ++bits;

        return bits;
    }

    TokeniserContext& context;
    const char* const limit;
    const int shift;
    std::vector<Entry> entries;
};

/** A name token starting at the position, which holds a name start character. */
inline void appendNameAt (TokeniserContext& context, ShortTexts& texts, Tokens& tokens, vlang::TokenKind kind)
{
    const auto* start = context.getCurrentPointer();
    auto* p = start + 1;

    while (hasClass (static_cast<unsigned char> (*p), nameClass))
        ++p;

    auto& token = tokens.emplace_back (kind, texts.get (start, p));
    token.start = context.position;
    context.advanceOverAsciiInLine (static_cast<int> (p - start));
    token.end = context.position;
}

/** A stretch of plain ASCII that scanPlain moved over, with the line breaks in it. */
struct PlainRun
{
    const char* end;
    int lineBreaks = 0;
    const char* lineStart = nullptr; // just after the last line break, when there is one
};

/** Moves from p to the first byte that ends plain text or an attribute value: the stop byte, an
    "&", a non-ASCII byte or the terminating zero, counting the line breaks on the way. Reads
    sixteen bytes at a time while they lie before limit (just past the terminating zero). */
inline PlainRun scanPlain (const char* p, const char* limit, char stop) noexcept
{
    PlainRun run;

   #if defined(__SSE2__)
    const auto stops = _mm_set1_epi8 (stop), ampersands = _mm_set1_epi8 ('&'), zeros = _mm_setzero_si128(),
               newLines = _mm_set1_epi8 ('\n');

    for (; p + 16 <= limit; p += 16)
    {
        const auto bytes = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (p));
        const auto ending = _mm_or_si128 (_mm_or_si128 (_mm_cmpeq_epi8 (bytes, stops), _mm_cmpeq_epi8 (bytes, ampersands)),
                                          _mm_cmpeq_epi8 (bytes, zeros));
        // The sign bits are the non-ASCII bytes.
        const auto ends = static_cast<unsigned> (_mm_movemask_epi8 (ending) | _mm_movemask_epi8 (bytes));
        auto breaks = static_cast<unsigned> (_mm_movemask_epi8 (_mm_cmpeq_epi8 (bytes, newLines)));

        if (ends != 0)
            breaks &= (ends & (0u - ends)) - 1; // only the line breaks before the first end

        if (breaks != 0)
        {
            run.lineStart = p + (31 - std::countl_zero (breaks)) + 1;

            // Line breaks are few: one step per break (without a population count instruction
            // std::popcount is a library call).
            for (; breaks != 0; breaks &= breaks - 1)
                ++run.lineBreaks;
        }

        if (ends != 0)
        {
            run.end = p + std::countr_zero (ends);
            return run;
        }
    }
   #else
    juce::ignoreUnused (limit);
   #endif

    for (;; ++p)
    {
        const auto c = static_cast<unsigned char> (*p);

        if (c == static_cast<unsigned char> (stop) || c == '&' || c >= 0x80 || c == 0)
        {
            run.end = p;
            return run;
        }

        if (c == '\n')
        {
            ++run.lineBreaks;
            run.lineStart = p + 1;
        }
    }
}

/** True when the entity's name is at p (which ends with the text's terminating zero). */
inline bool entityAt (const char* p, const Entity& entity) noexcept
{
    for (int i = 0; i < entity.length; ++i)
        if (p[i] != entity.name[i])
            return false;

    return true;
}

/** Plain ASCII character data up to the stop byte, with the predefined entities and lone "&"s
    decoded as decodeReference does; a numeric reference, a non-ASCII byte or (for a value) the
    end of the text leave it to the rules. */
class PlainText
{
public:
    PlainText (const char* start, const char* sourceLimit, std::string& scratch) noexcept
        : begin (start), limit (sourceLimit), buffer (scratch)
    {
    }

    /** Reads up to the stop byte or the end of the text; false when the rules must take it. */
    bool read (char stop) noexcept
    {
        auto* runStart = begin;

        for (;;)
        {
            const auto run = scanPlain (runStart, limit, stop);
            end = run.end;

            if (run.lineBreaks != 0)
            {
                lineBreaks += run.lineBreaks;
                lineStart = run.lineStart;
            }

            const auto c = *end;

            if (c == stop || c == 0)
                break;

            if (c != '&' || end[1] == '#')
                return false;

            if (! buffered)
            {
                buffer.clear();
                buffered = true;
            }

            buffer.append (runStart, static_cast<size_t> (end - runStart));
            runStart = end + 1;
            auto character = '&';

            for (auto& entity : entities)
            {
                if (entityAt (end, entity))
                {
                    character = entity.character;
                    runStart = end + entity.length;
                    break;
                }
            }

            buffer.push_back (character);
        }

        if (buffered)
            buffer.append (runStart, static_cast<size_t> (end - runStart));

        return true;
    }

    vlang::TokenText text (TokeniserContext& context, ShortTexts& texts) const
    {
        return buffered ? context.sharedTokenText (buffer.data(), buffer.data() + buffer.size()) : texts.get (begin, end);
    }

    /** Moves the context over the bytes from the start of the token to after, which hold the
        line breaks read. */
    void moveOver (TokeniserContext& context, const char* tokenStart, const char* after) const noexcept
    {
        const auto before = context.position;
        const auto bytes = static_cast<int> (after - tokenStart);
        context.advanceOverAsciiInLine (bytes);

        if (lineBreaks != 0)
            context.moveTo ({ before.index + bytes, before.line + lineBreaks, static_cast<int> (after - lineStart) });
    }

    const char* end = nullptr;

private:
    const char* const begin;
    const char* const limit;
    std::string& buffer;
    bool buffered = false;
    int lineBreaks = 0;
    const char* lineStart = nullptr;
};

/** The whole run. The usual constructs (start and end tags, names, equals, plain values and
    plain text) are taken here at once; every other position (comments, CDATA sections,
    instructions, numeric references, non-ASCII text, errors) goes through one pass of the
    rules, as the table would take it. Both give the same tokens and reports at every position. */
std::optional<Tokens> runFast (TokeniserContext& context, State& state)
{
    Tokens tokens;
    tokens.reserve (static_cast<size_t> (context.getRemaining() / 4 + 1));
    const auto* limit = context.getCurrentPointer() + std::strlen (context.getCurrentPointer()) + 1;
    auto& scratch = scratchBuffer();
    ShortTexts texts (context, limit, static_cast<size_t> (limit - context.getCurrentPointer()));

    const auto rulePass = [&]
    {
        return vlang::Tokeniser::runPass (context, tokens, ruleCount, XMLTokenType::unknown,
                                          [&context] { return firstCandidateRule (context); },
                                          [&context] (size_t position, Tokens& list)
                                          {
                                              const auto before = list.size();
                                              const auto status = applyRule (position, context, list);

                                              if (status != Status::Matched && status != Status::Finished && list.size() != before)
                                                  list.resize (before);

                                              return status;
                                          });
    };

    while (! context.isAtEnd())
    {
        const auto* p = context.getCurrentPointer();
        const auto c = static_cast<unsigned char> (*p);

        if (state == State::Content)
        {
            if (c == '<')
            {
                const auto next = static_cast<unsigned char> (p[1]);

                if (hasClass (next, nameStartClass))
                {
                    appendFixed (context, tokens, tagOpenText, 1, tagOpenKind);
                    appendNameAt (context, texts, tokens, tagNameKind);
                    state = State::InsideTag;
                    skipBlanks (context);
                    continue;
                }

                if (next == '/' && hasClass (static_cast<unsigned char> (p[2]), nameStartClass))
                {
                    appendFixed (context, tokens, endTagOpenText, 2, endTagOpenKind);
                    appendNameAt (context, texts, tokens, tagNameKind);
                    state = State::InsideTag;
                    skipBlanks (context);
                    continue;
                }
            }
            else
            {
                PlainText text (p, limit, scratch);

                if (text.read ('<'))
                {
                    auto& token = tokens.emplace_back (textKind, text.text (context, texts));
                    token.start = context.position;
                    text.moveOver (context, p, text.end);
                    token.end = context.position;
                    continue;
                }
            }
        }
        else if (state == State::InsideTag)
        {
            if (hasClass (c, spaceClass))
            {
                skipBlanks (context);
                continue;
            }

            if (hasClass (c, nameStartClass))
            {
                appendNameAt (context, texts, tokens, attributeNameKind);
                skipBlanks (context);
                continue;
            }

            if (c == '=')
            {
                appendFixed (context, tokens, equalsText, 1, equalsKind);
                skipBlanks (context);
                continue;
            }

            if (c == '"' || c == '\'')
            {
                PlainText value (p + 1, limit, scratch);

                if (value.read (static_cast<char> (c)) && *value.end == static_cast<char> (c))
                {
                    auto& token = tokens.emplace_back (attributeValueKind, value.text (context, texts));
                    token.start = context.position;
                    value.moveOver (context, p, value.end + 1);
                    token.end = context.position;
                    skipBlanks (context);
                    continue;
                }
            }
            else if (c == '>')
            {
                appendFixed (context, tokens, tagCloseText, 1, tagCloseKind);
                state = State::Content;
                continue;
            }
            else if (c == '/' && p[1] == '>')
            {
                appendFixed (context, tokens, selfCloseText, 2, selfCloseKind);
                state = State::Content;
                continue;
            }
        }

        const auto outcome = rulePass();

        if (outcome == vlang::Tokeniser::PassOutcome::Failed)
            return std::nullopt;

        if (outcome == vlang::Tokeniser::PassOutcome::Finished)
            break;
    }

    vlang::Tokeniser::appendEndToken (context, tokens, XMLTokenType::end);
    return tokens;
}
} // namespace

//==============================================================================
XMLTokeniser::XMLTokeniser (const juce::String& sourceText, bool option)
    : DiagnosticSource ("velmo::xml::XMLTokeniser", option),
      context (std::make_shared<TokeniserContext> (sourceText, option))
{
}

std::optional<std::vector<Token>> XMLTokeniser::tokenise()
{
    if (context->diagnosticTarget == nullptr)
        context->diagnosticTarget = this;

    std::optional<std::vector<Token>> result;

    {
        StateHolder holder (*context, CustomData {});
        result = runFast (*context, holder.data.state);
    }

    if (context->diagnosticTarget == this)
        context->diagnosticTarget = nullptr;

    return result;
}

const TokeniserContext::RuleTable& XMLTokeniser::getRuleTable()
{
    static const TokeniserContext::RuleTable table = []
    {
        TokeniserContext::RuleTable rules (ruleCount);
        rules[commentRule] = { "parseComment", parseComment };
        rules[cdataRule] = { "parseCDATA", parseCDATA };
        rules[processingInstructionRule] = { "parseProcessingInstruction", parseProcessingInstruction };
        rules[endTagOpenRule] = { "parseEndTagOpen", parseEndTagOpen };
        rules[tagOpenRule] = { "parseTagOpen", parseTagOpen };
        rules[tagNameRule] = { "parseTagName", parseTagName };
        rules[whitespaceRule] = { "parseWhitespace", parseWhitespace };
        rules[selfCloseRule] = { "parseSelfClose", parseSelfClose };
        rules[tagCloseRule] = { "parseTagClose", parseTagClose };
        rules[equalsRule] = { "parseEquals", parseEquals };
        rules[attributeValueRule] = { "parseAttributeValue", parseAttributeValue };
        rules[attributeNameRule] = { "parseAttributeName", parseAttributeName };
        rules[textRule] = { "parseText", parseText };
        rules[unhandledRule] = { "parseUnhandled", parseUnhandled };
        return rules;
    }();
    return table;
}

//==============================================================================
Result XMLTokeniser::parseComment (TokeniserContext& context) { return answer (context, appendComment); }
Result XMLTokeniser::parseCDATA (TokeniserContext& context) { return answer (context, appendCDATA); }
Result XMLTokeniser::parseProcessingInstruction (TokeniserContext& context) { return answer (context, appendProcessingInstruction); }
Result XMLTokeniser::parseEndTagOpen (TokeniserContext& context) { return answer (context, appendEndTagOpen); }
Result XMLTokeniser::parseTagOpen (TokeniserContext& context) { return answer (context, appendTagOpen); }
Result XMLTokeniser::parseTagName (TokeniserContext& context) { return answer (context, appendTagName); }
Result XMLTokeniser::parseWhitespace (TokeniserContext& context) { return answer (context, appendWhitespace); }
Result XMLTokeniser::parseSelfClose (TokeniserContext& context) { return answer (context, appendSelfClose); }
Result XMLTokeniser::parseTagClose (TokeniserContext& context) { return answer (context, appendTagClose); }
Result XMLTokeniser::parseEquals (TokeniserContext& context) { return answer (context, appendEquals); }
Result XMLTokeniser::parseAttributeValue (TokeniserContext& context) { return answer (context, appendAttributeValue); }
Result XMLTokeniser::parseAttributeName (TokeniserContext& context) { return answer (context, appendAttributeName); }
Result XMLTokeniser::parseText (TokeniserContext& context) { return answer (context, appendText); }
Result XMLTokeniser::parseUnhandled (TokeniserContext& context) { return answer (context, appendUnhandled); }

//==============================================================================
bool XMLTokeniser::decodeReference (TokeniserContext& context, std::string& text)
{
    for (auto& entity : entities)
    {
        if (context.startsWith (entity.name))
        {
            text.push_back (entity.character);
            context.advanceOverAscii (entity.length);
            return true;
        }
    }

    auto literalAmpersand = [&]
    {
        text.push_back ('&');
        context.advanceOverAscii (1);
        return true;
    };

    const auto* p = context.getCurrentPointer();

    if (context.getRemaining() < 3 || p[1] != '#')
        return literalAmpersand();

    const bool hexadecimal = p[2] == 'x' || p[2] == 'X';
    const int firstDigit = hexadecimal ? 3 : 2;
    const int maxDigits = hexadecimal ? 8 : 12;

    if (! hexadecimal && ! (p[2] >= '0' && p[2] <= '9'))
        return literalAmpersand();

    // The bytes read here are ASCII up to the ";", so byte offsets equal character offsets;
    // the terminating zero of the text stops the scan.
    juce::int64 value = 0;
    int digits = 0;
    int offset = firstDigit;

    for (;; ++offset)
    {
        const char c = p[offset];

        if (c == 0)
            return literalAmpersand();

        if (c == ';')
            break;

        const int digit = hexadecimal ? hexValue (c) : ((c >= '0' && c <= '9') ? c - '0' : -1);

        if (digit < 0 || ++digits > maxDigits)
            return literalAmpersand();

        value = value * (hexadecimal ? 16 : 10) + digit;
    }

    if (digits == 0)
        return literalAmpersand();

    // 0, the surrogate halves of UTF-16 and values beyond the last code point are no characters.
    if (value <= 0 || value > 0x10ffff || TokeniserContext::isSurrogate (static_cast<juce::juce_wchar> (value)))
    {
        const auto reference = juce::String (juce::CharPointer_UTF8 (p), juce::CharPointer_UTF8 (p + offset + 1));
        const auto token = context.createToken (XMLTokenType::unknown, reference);
        context.getReportTarget().addError (token, "Invalid character reference '" + reference + "'!");
        return false;
    }

    TokeniserContext::appendCodePoint (text, static_cast<juce::juce_wchar> (value));
    // "&#", the digits and ";" are ASCII.
    context.advanceOverAscii (offset + 1);
    return true;
}

bool XMLTokeniser::decodeReference (TokeniserContext& context, Token& token)
{
    std::string text;
    const auto ok = decodeReference (context, text);
    token.text += TokeniserContext::toString (text);
    return ok;
}
} // namespace velmo::xml
