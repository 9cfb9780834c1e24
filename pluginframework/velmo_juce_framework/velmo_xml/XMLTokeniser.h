#pragma once

#include "velmo_vlang/core/TokeniserContext.h"

namespace velmo::xml
{
using vlang::Token;
using vlang::TokeniserContext;

/** Token types of the XML tokeniser. */
namespace XMLTokenType
{
    extern const juce::Identifier tagOpen;
    extern const juce::Identifier endTagOpen;
    extern const juce::Identifier tagClose;
    extern const juce::Identifier selfClose;
    extern const juce::Identifier tagName;
    extern const juce::Identifier attributeName;
    extern const juce::Identifier equals;
    extern const juce::Identifier attributeValue;
    extern const juce::Identifier text;
    extern const juce::Identifier comment;
    extern const juce::Identifier cdata;
    extern const juce::Identifier processingInstruction;
    extern const juce::Identifier end;
    extern const juce::Identifier unknown;
} // namespace XMLTokenType

/** Turns XML text into tokens for XMLParser, decoding character and entity references on the
    way. Knows no DTD, namespaces or encodings. The rules are public so that derived
    tokenisers assemble tables of their own from them. */
class XMLTokeniser : public vlang::DiagnosticSource
{
public:
    using Rule = TokeniserContext::Rule;
    using Result = Rule::Result;

    enum class State : int
    {
        Content = 0,
        ExpectTagName = 1,
        InsideTag = 2
    };

    struct CustomData
    {
        State state = State::Content;
    };

    using StateHolder = TokeniserContext::CustomData<CustomData>;

    XMLTokeniser (const juce::String& sourceText, bool option);

    std::optional<std::vector<Token>> tokenise();

    static const TokeniserContext::RuleTable& getRuleTable();

    /** The state of the XML holder on top of the context's stack; Content when there is none. */
    static State getState (TokeniserContext& context);
    static void setState (TokeniserContext& context, State state);

    static Result parseComment (TokeniserContext& context);
    static Result parseCDATA (TokeniserContext& context);
    static Result parseProcessingInstruction (TokeniserContext& context);
    static Result parseEndTagOpen (TokeniserContext& context);
    static Result parseTagOpen (TokeniserContext& context);
    static Result parseTagName (TokeniserContext& context);
    static Result parseWhitespace (TokeniserContext& context);
    static Result parseSelfClose (TokeniserContext& context);
    static Result parseTagClose (TokeniserContext& context);
    static Result parseEquals (TokeniserContext& context);
    static Result parseAttributeValue (TokeniserContext& context);
    static Result parseAttributeName (TokeniserContext& context);
    static Result parseText (TokeniserContext& context);
    static Result parseUnhandled (TokeniserContext& context);

    /** Reads the reference starting with the "&" at the position, appends what it stands for
        (UTF-8) and moves past it. Returns false when it reported an invalid reference. */
    static bool decodeReference (TokeniserContext& context, std::string& text);
    static bool decodeReference (TokeniserContext& context, Token& token);

    static const juce::String nameStartCharacters;
    static const juce::String nameCharacters;

    /** Membership of nameStartCharacters and nameCharacters (ASCII only). */
    static bool isNameStartCharacter (juce::juce_wchar c) noexcept
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':';
    }

    static bool isNameCharacter (juce::juce_wchar c) noexcept
    {
        return isNameStartCharacter (c) || (c >= '0' && c <= '9') || c == '.' || c == '-';
    }

    std::shared_ptr<TokeniserContext> context;

private:
    JUCE_LEAK_DETECTOR (XMLTokeniser)
};

// Inline: every rule asks for the state, at least once per token.
inline XMLTokeniser::State XMLTokeniser::getState (TokeniserContext& context)
{
    if (auto* data = context.getCustomData<CustomData>())
        return data->state;
    return State::Content;
}

inline void XMLTokeniser::setState (TokeniserContext& context, State state)
{
    if (auto* data = context.getCustomData<CustomData>())
        data->state = state;
}
} // namespace velmo::xml
