#include "velmo_xml/XMLDocumentReader.h"

#include "velmo_xml/DepthScope.h"
#include "velmo_xml/NodeStackFrame.h"

#include <cstring>
#include <optional>

namespace velmo::xml
{
namespace
{
using State = XMLTokeniser::State;
using Status = TokeniserContext::Rule::Status;

/** The one-pass read of well-formed text. Every step answers null as soon as the text departs
    from what the tokeniser and the parser accept without a report; the reader then runs those
    two instead. Where it reads text-bearing constructs (text, values, comments, CDATA and
    instructions) it calls the tokeniser's own rules, so texts, references and positions come
    out exactly as in tokens. */
class OnePassReader
{
public:
    explicit OnePassReader (const juce::String& text)
        : contextHolder (std::make_shared<TokeniserContext> (text, true)),
          context (*contextHolder),
          quiet ("velmo::xml::XMLDocumentReader", true),
          state (context, XMLTokeniser::CustomData {})
    {
        // A trial run: reports that a rule makes here are made again, and logged, by the full run.
        quiet.logsReports = false;
        context.diagnosticTarget = &quiet;
    }

    std::unique_ptr<ASTXMLDocument> readDocument()
    {
        const auto start = context.position;
        std::unique_ptr<ASTXMLProcessingInstruction> declaration;

        if (context.startsWith ("<?"))
            if ((declaration = readLeaf<ASTXMLProcessingInstruction> (XMLTokeniser::parseProcessingInstruction)) == nullptr)
                return {};

        NodeStackFrame<ASTXMLNodePtr> children (childStack);

        while (! context.isAtEnd())
        {
            if (context.startsWith ("</"))
                return {}; // a stray closing tag

            auto node = readNode();

            if (node == nullptr)
                return {};

            children.push (std::move (node));
        }

        auto document = std::make_unique<ASTXMLDocument> (std::move (declaration), children.take());
        document->start = start;
        document->end = context.position;
        return document;
    }

private:
    std::shared_ptr<TokeniserContext> contextHolder; // contexts are always shared objects
    TokeniserContext& context;
    vlang::DiagnosticSource quiet;
    XMLTokeniser::StateHolder state;
    int depth = 0;
    std::vector<ASTXMLNodePtr> childStack;
    std::vector<std::unique_ptr<ASTXMLAttribute>> attributeStack;

    const char* cursor() const noexcept { return context.getCurrentPointer(); }

    /** Any node that may start here, between tags; not a closing tag. */
    ASTXMLNodePtr readNode()
    {
        const auto* p = cursor();

        if (*p != '<')
        {
            auto run = readPlainRun ('<', 0);
            return makeLeaf<ASTXMLText> (run.has_value() ? std::move (run) : readByRule (XMLTokeniser::parseText, State::Content));
        }

        if (p[1] == '!')
        {
            if (context.startsWith ("<!--"))
                return readLeaf<ASTXMLComment> (XMLTokeniser::parseComment);
            if (context.startsWith ("<![CDATA["))
                return readLeaf<ASTXMLCDATA> (XMLTokeniser::parseCDATA);
            return {};
        }

        if (p[1] == '?')
            return readLeaf<ASTXMLProcessingInstruction> (XMLTokeniser::parseProcessingInstruction);

        return readElement();
    }

    /** The text of one text-bearing construct and the stretch of source it spans. */
    struct TextRun
    {
        juce::String text;
        vlang::CodePosition start, end;
    };

    using Rule = XMLTokeniser::Result (*) (TokeniserContext&);

    /** The one token that a tokeniser rule reads in the given state; nothing when it fails. */
    std::optional<TextRun> readByRule (Rule rule, State ruleState)
    {
        XMLTokeniser::setState (context, ruleState);
        auto result = rule (context);

        if (result.status != Status::Matched || result.tokens.size() != 1)
            return std::nullopt;

        auto& token = result.tokens.front();
        TextRun run { std::move (token.text), token.start, token.end };
        context.recycleTokenList (std::move (result.tokens));
        return run;
    }

    /** Most texts and values are plain ASCII without references, and stand in the source as
        they are: such a run (after quoteBytes opening bytes, up to the stop byte, which is
        taken too when it is a quote) is read at once. Nothing, with nothing moved, for any
        other run, which the tokeniser's rule then reads. */
    std::optional<TextRun> readPlainRun (char stop, int quoteBytes)
    {
        const auto* runStart = cursor() + quoteBytes;
        auto* p = runStart;

        while (*p != stop && *p != '&' && *p != 0 && static_cast<unsigned char> (*p) < 0x80)
            ++p;

        if (*p != stop)
            return std::nullopt;

        TextRun run { context.sharedText (runStart, p), context.position, {} };
        context.advanceOverAscii (static_cast<int> (p - cursor()) + quoteBytes);
        run.end = context.position;
        return run;
    }

    template <typename Node>
    static std::unique_ptr<Node> makeLeaf (std::optional<TextRun> run)
    {
        if (! run.has_value())
            return {};

        auto node = std::make_unique<Node> (std::move (run->text));
        node->start = run->start;
        node->end = run->end;
        return node;
    }

    /** A node made from the one token that a tokeniser rule reads between tags. */
    template <typename Node>
    std::unique_ptr<Node> readLeaf (Rule rule)
    {
        return makeLeaf<Node> (readByRule (rule, State::Content));
    }

    juce::String readName()
    {
        const auto* nameStart = cursor();
        context.advanceOverAsciiUntil ([] (char c) { return ! XMLTokeniser::isNameCharacter (static_cast<unsigned char> (c)); });
        return context.sharedText (nameStart, cursor());
    }

    /** White space between the parts of a tag. Other white space than ASCII's is left to the
        full run. */
    void skipTagWhitespace() noexcept
    {
        context.advanceOverAsciiUntil ([] (char c) { return ! (c == ' ' || (c >= '\t' && c <= '\r')); });
    }

    std::unique_ptr<ASTXMLAttribute> readAttribute()
    {
        const auto start = context.position;
        auto name = readName();
        skipTagWhitespace();

        if (*cursor() != '=')
            return {};

        context.advanceOverAscii (1);
        skipTagWhitespace();

        if (*cursor() != '"' && *cursor() != '\'')
            return {};

        auto value = readPlainRun (*cursor(), 1);

        if (! value.has_value())
            value = readByRule (XMLTokeniser::parseAttributeValue, State::InsideTag);

        if (! value.has_value())
            return {};

        auto attribute = std::make_unique<ASTXMLAttribute> (std::move (name), std::move (value->text));
        attribute->start = start;
        attribute->end = value->end;
        return attribute;
    }

    std::unique_ptr<ASTXMLElement> readElement()
    {
        const auto start = context.position;
        context.advanceOverAscii (1);

        if (! XMLTokeniser::isNameStartCharacter (static_cast<unsigned char> (*cursor())))
            return {};

        auto name = readName();

        const DepthScope depthScope (depth);

        if (depth > XMLParser::maxElementDepth)
            return {};

        NodeStackFrame<std::unique_ptr<ASTXMLAttribute>> attributes (attributeStack);

        for (;;)
        {
            skipTagWhitespace();
            const auto c = static_cast<unsigned char> (*cursor());

            if (XMLTokeniser::isNameStartCharacter (c))
            {
                auto attribute = readAttribute();

                if (attribute == nullptr)
                    return {};

                attributes.push (std::move (attribute));
                continue;
            }

            if (c == '/' && cursor()[1] == '>')
            {
                context.advanceOverAscii (2);
                return positioned (std::make_unique<ASTXMLElement> (std::move (name), attributes.take(), std::vector<ASTXMLNodePtr> {}, true), start);
            }

            if (c != '>')
                return {};

            context.advanceOverAscii (1);
            break;
        }

        NodeStackFrame<ASTXMLNodePtr> children (childStack);

        while (! context.startsWith ("</"))
        {
            if (context.isAtEnd())
                return {}; // no closing tag

            auto node = readNode();

            if (node == nullptr)
                return {};

            children.push (std::move (node));
        }

        context.advanceOverAscii (2);
        const auto* closingName = cursor();
        const auto nameBytes = name.getNumBytesAsUTF8();

        // Names are ASCII, so the closing name matches when its bytes do and no name character follows.
        if (std::strncmp (closingName, name.toRawUTF8(), nameBytes) != 0
            || XMLTokeniser::isNameCharacter (static_cast<unsigned char> (closingName[nameBytes])))
            return {};

        context.advanceOverAscii (static_cast<int> (nameBytes));
        skipTagWhitespace();

        if (*cursor() != '>')
            return {};

        context.advanceOverAscii (1);
        return positioned (std::make_unique<ASTXMLElement> (std::move (name), attributes.take(), children.take(), false), start);
    }

    template <typename Node>
    std::unique_ptr<Node> positioned (std::unique_ptr<Node> node, const vlang::CodePosition& start) const
    {
        node->start = start;
        node->end = context.position;
        return node;
    }
};
} // namespace

XMLDocumentReader::XMLDocumentReader (const juce::String& text, bool readerOption) : source (text), option (readerOption)
{
}

std::unique_ptr<ASTXMLDocument> XMLDocumentReader::read()
{
    if (auto document = OnePassReader (source).readDocument())
        return document;

    tokeniser = std::make_unique<XMLTokeniser> (source, option);
    auto tokens = tokeniser->tokenise();

    if (! tokens.has_value() || tokeniser->hasErrors())
        return {};

    parser = std::make_unique<XMLParser> (std::move (*tokens), option);
    return parser->parseDocument();
}

bool XMLDocumentReader::hasErrors() const noexcept
{
    return (tokeniser != nullptr && tokeniser->hasErrors()) || (parser != nullptr && parser->hasErrors());
}

std::vector<vlang::Diagnostic> XMLDocumentReader::getErrors() const
{
    std::vector<vlang::Diagnostic> all;

    for (auto* source : { static_cast<const vlang::DiagnosticSource*> (tokeniser.get()), static_cast<const vlang::DiagnosticSource*> (parser.get()) })
        if (source != nullptr)
            all.insert (all.end(), source->errors.begin(), source->errors.end());

    return all;
}
} // namespace velmo::xml
