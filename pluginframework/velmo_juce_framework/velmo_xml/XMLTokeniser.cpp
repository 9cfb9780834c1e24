#include "velmo_xml/XMLTokeniser.h"

#include "velmo_vlang/tokeniser/Tokeniser.h"

#include <cwctype>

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

Result notMatched() { return { Status::NotMatched, {} }; }
Result failed() { return { Status::Failed, {} }; }

/** A Matched result with one token, built in place in the result's list: the rule fills in
    the token's text and end. */
class OneToken
{
public:
    // The token is copy-constructed from type and text: assigning a juce::String costs an
    // extra atomic exchange.
    OneToken (TokeniserContext& context, const juce::Identifier& type, const juce::String& text = {})
        : result { Status::Matched, context.takeTokenList() }
    {
        result.tokens.emplace_back (type, text).start = context.position;
    }

    Token& token() noexcept { return result.tokens.back(); }
    Result matched() noexcept { return std::move (result); }

private:
    Result result;
};

bool isNameStart (juce::juce_wchar c) noexcept { return XMLTokeniser::isNameStartCharacter (c); }
bool isNameCharacter (juce::juce_wchar c) noexcept { return XMLTokeniser::isNameCharacter (c); }

bool isWhitespace (juce::juce_wchar c) noexcept
{
    if (c < 0x80)
        return c == ' ' || (c >= '\t' && c <= '\r');
    return std::iswspace (static_cast<wint_t> (c)) != 0;
}

int hexValue (char c) noexcept
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

/** Delimiter texts shared by every token that carries them. */
struct Delimiters
{
    juce::String tagOpen { "<" }, endTagOpen { "</" }, tagClose { ">" }, selfClose { "/>" }, equals { "=" };
};

const Delimiters& delimiters()
{
    static const Delimiters d;
    return d;
}

Result fixedToken (TokeniserContext& context, const juce::String& text, int length, const juce::Identifier& type)
{
    OneToken one (context, type, text);
    context.advanceOverAscii (length);
    context.setTokenEnd (one.token());
    return one.matched();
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

    juce::String finish()
    {
        if (buffered)
        {
            TokeniserContext::appendDecodedRange (buffer, runStart, context.getCurrentPointer());
            return context.sharedText (buffer.data(), buffer.data() + buffer.size());
        }

        return nonAscii ? TokeniserContext::decodedRange (runStart, context.getCurrentPointer())
                        : context.sharedText (runStart, context.getCurrentPointer());
    }

private:
    TokeniserContext& context;
    const char* runStart;
    std::string& buffer;
    bool buffered = false;
    bool nonAscii = false;
};

/** A construct between an ASCII opener and closer, such as a comment. */
Result parseDelimited (TokeniserContext& context, const char* opener, int openerLength, const char* closer,
                       int closerLength, const juce::Identifier& type, const char* missingEndMessage)
{
    if (XMLTokeniser::getState (context) != State::Content || ! context.startsWith (opener))
        return notMatched();

    OneToken one (context, type);
    auto& token = one.token();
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
            return one.matched();
        }

        content.takeCurrentCharacter();
    }

    context.getReportTarget().addError (token, missingEndMessage);
    return failed();
}

Result parseName (TokeniserContext& context, const juce::Identifier& type)
{
    OneToken one (context, type);
    auto& token = one.token();
    const auto* nameStart = context.getCurrentPointer();

    // Names are ASCII only, so one byte is one character here.
    context.advanceOverAsciiUntil ([] (char c) { return ! isNameCharacter (static_cast<unsigned char> (c)); });
    token.text = context.sharedText (nameStart, context.getCurrentPointer());
    context.setTokenEnd (token);
    return one.matched();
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
            if (c == ' ' || (c >= '\t' && c <= '\r') || c >= 0x80) return whitespaceRule;
            if (c == '/') return selfCloseRule;
            if (c == '>') return tagCloseRule;
            if (c == '=') return equalsRule;
            if (c == '"' || c == '\'') return attributeValueRule;
            if (isNameStart (c)) return attributeNameRule;
            return unhandledRule;
    }

    return commentRule;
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
        // Each pass starts at the first rule that can apply in the current state, which gives
        // the same tokens and reports as trying the table from its top.
        result = vlang::Tokeniser::runRules (*context, getRuleTable(), XMLTokenType::end, XMLTokenType::unknown, firstCandidateRule);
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
Result XMLTokeniser::parseComment (TokeniserContext& context)
{
    return parseDelimited (context, "<!--", 4, "-->", 3, XMLTokenType::comment, "Missing end to comment ('-->')!");
}

Result XMLTokeniser::parseCDATA (TokeniserContext& context)
{
    return parseDelimited (context, "<![CDATA[", 9, "]]>", 3, XMLTokenType::cdata, "Missing end to CDATA section (']]>')!");
}

Result XMLTokeniser::parseProcessingInstruction (TokeniserContext& context)
{
    return parseDelimited (context, "<?", 2, "?>", 2, XMLTokenType::processingInstruction,
                           "Missing end to processing instruction ('?>')!");
}

Result XMLTokeniser::parseEndTagOpen (TokeniserContext& context)
{
    if (getState (context) != State::Content || ! context.startsWith ("</"))
        return notMatched();

    auto result = fixedToken (context, delimiters().endTagOpen, 2, XMLTokenType::endTagOpen);
    setState (context, State::ExpectTagName);
    return result;
}

Result XMLTokeniser::parseTagOpen (TokeniserContext& context)
{
    if (getState (context) != State::Content || context.isAtEnd() || ! context.startsWith ("<"))
        return notMatched();

    auto result = fixedToken (context, delimiters().tagOpen, 1, XMLTokenType::tagOpen);
    setState (context, State::ExpectTagName);
    return result;
}

Result XMLTokeniser::parseTagName (TokeniserContext& context)
{
    if (getState (context) != State::ExpectTagName)
        return notMatched();

    if (context.isAtEnd() || ! isNameStart (context.currentChar()))
    {
        const auto token = context.createToken (XMLTokenType::tagName, juce::String());
        context.getReportTarget().addError (token, "Expected tag name after '<' or '</'!");
        return failed();
    }

    auto result = parseName (context, XMLTokenType::tagName);
    setState (context, State::InsideTag);
    return result;
}

Result XMLTokeniser::parseWhitespace (TokeniserContext& context)
{
    if (getState (context) == State::Content || context.isAtEnd() || ! isWhitespace (context.currentChar()))
        return notMatched();

    // A run of white space yields no token, so it is taken in one step.
    do
        context.advance (1);
    while (! context.isAtEnd() && isWhitespace (context.currentChar()));

    return { Status::Matched, {} };
}

Result XMLTokeniser::parseSelfClose (TokeniserContext& context)
{
    if (getState (context) != State::InsideTag || ! context.startsWith ("/>"))
        return notMatched();

    auto result = fixedToken (context, delimiters().selfClose, 2, XMLTokenType::selfClose);
    setState (context, State::Content);
    return result;
}

Result XMLTokeniser::parseTagClose (TokeniserContext& context)
{
    if (getState (context) != State::InsideTag || context.isAtEnd() || ! context.startsWith (">"))
        return notMatched();

    auto result = fixedToken (context, delimiters().tagClose, 1, XMLTokenType::tagClose);
    setState (context, State::Content);
    return result;
}

Result XMLTokeniser::parseEquals (TokeniserContext& context)
{
    if (getState (context) != State::InsideTag || context.isAtEnd() || ! context.startsWith ("="))
        return notMatched();

    return fixedToken (context, delimiters().equals, 1, XMLTokenType::equals);
}


Result XMLTokeniser::parseAttributeValue (TokeniserContext& context)
{
    if (getState (context) != State::InsideTag || context.isAtEnd())
        return notMatched();

    const auto quote = context.currentChar();

    if (quote != '"' && quote != '\'')
        return notMatched();

    OneToken one (context, XMLTokenType::attributeValue);
    auto& token = one.token();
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
            return one.matched();
        }

        if (c == '&')
        {
            if (! value.decodeReference())
                return failed();
            continue;
        }

        value.takeCurrentCharacter();
    }

    context.getReportTarget().addError (token, "Missing closing quote in attribute value!");
    return failed();
}

Result XMLTokeniser::parseAttributeName (TokeniserContext& context)
{
    if (getState (context) != State::InsideTag || context.isAtEnd() || ! isNameStart (context.currentChar()))
        return notMatched();

    return parseName (context, XMLTokenType::attributeName);
}

Result XMLTokeniser::parseText (TokeniserContext& context)
{
    if (getState (context) != State::Content)
        return notMatched();

    OneToken one (context, XMLTokenType::text);
    auto& token = one.token();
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
                return failed();
            continue;
        }

        text.takeCurrentCharacter();
    }

    if (text.isEmpty())
        return notMatched();

    token.text = text.finish();
    context.setTokenEnd (token);
    return one.matched();
}

Result XMLTokeniser::parseUnhandled (TokeniserContext& context)
{
    const auto character = context.currentChar();
    const auto token = context.createToken (XMLTokenType::unknown, character);
    context.getReportTarget().addError (token, "Unexpected '" + juce::String::charToString (character) + "'!");
    return failed();
}

//==============================================================================
bool XMLTokeniser::decodeReference (TokeniserContext& context, std::string& text)
{
    struct Entity
    {
        const char* name;
        int length;
        char character;
    };

    static constexpr Entity entities[] = {
        { "&amp;", 5, '&' }, { "&lt;", 4, '<' }, { "&gt;", 4, '>' }, { "&quot;", 6, '"' }, { "&apos;", 6, '\'' }
    };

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
