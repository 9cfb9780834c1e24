// libFuzzer target: the one-pass XML document reader against the tokeniser and parser. Any
// difference in the tree, its positions or the reports is a failure.

#include "FuzzInput.h"

#include "velmo_xml/XMLDocumentReader.h"

#include <cstdio>
#include <cstdlib>

namespace
{
using namespace velmo::xml;

void describe (juce::String& out, const velmo::vlang::CodePosition& p)
{
    out << p.index << ":" << p.line << ":" << p.column;
}

/** A text with its length in front, so that texts holding the separators stay apart. */
void quoted (juce::String& out, const juce::String& text)
{
    // An attribute value of x( becomes 2:x(, so its bracket cannot pass for the start of a child
    // list.
    out << text.length() << ":" << text;
}

/** The text of a leaf node, null for the other kinds. */
const juce::String* leafText (const ASTXMLNode& node)
{
    if (node.is<ASTXMLText>())
        return &static_cast<const ASTXMLText&> (node).text;
    if (node.is<ASTXMLComment>())
        return &static_cast<const ASTXMLComment&> (node).text;
    if (node.is<ASTXMLCDATA>())
        return &static_cast<const ASTXMLCDATA&> (node).text;
    if (node.is<ASTXMLProcessingInstruction>())
        return &static_cast<const ASTXMLProcessingInstruction&> (node).text;
    return nullptr;
}

// Recurses depth first, writing each node's kind, span and own content before its children. The
// round brackets are written even around no children, so a nested node and a following sibling
// never give the same text.
void describe (juce::String& out, const ASTXMLNode& node)
{
    out << node.typeId << "[";
    describe (out, node.start);
    out << "-";
    describe (out, node.end);
    out << "]";

    if (node.is<ASTXMLElement>())
    {
        auto& e = static_cast<const ASTXMLElement&> (node);
        // The slash keeps two elements apart that differ only in selfClosing.
        out << e.name << (e.selfClosing ? "/" : "");
    }
    else if (node.is<ASTXMLAttribute>())
    {
        auto& a = static_cast<const ASTXMLAttribute&> (node);
        out << a.name << "=";
        quoted (out, a.value);
    }
    else if (const auto* text = leafText (node))
        quoted (out, *text);

    out << "(";
    for (auto* child : node.getChildren())
        describe (out, *child);
    out << ")";
}

// Puts the tree and the reports into one string, so a single comparison covers both. Reports are
// written in list order, so the same ones in another order count as a difference.
juce::String describe (const ASTXMLDocument* document, const std::vector<velmo::vlang::Diagnostic>& errors)
{
    juce::String out;

    if (document != nullptr)
        describe (out, *document);
    else
        out << "null";

    for (auto& d : errors)
    {
        out << " | " << d.message << "@";
        describe (out, d.start);
        out << "-";
        describe (out, d.end);
        out << ":" << d.text;
    }

    return out;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto input = fuzzInputAsText (data, size);
    if (! input.has_value())
        return 0;

    const auto& text = *input;
    juce::String expected;

    {
        XMLTokeniser tokeniser (text, true);
        auto tokens = tokeniser.tokenise();

        // Reports from the tokeniser end this side before any parsing, even when tokens came back.
        // For such a text the reader must therefore return no document and exactly these reports.
        if (! tokens.has_value() || tokeniser.hasErrors())
        {
            expected = describe (nullptr, tokeniser.errors);
        }
        else
        {
            XMLParser parser (std::move (*tokens), true);
            const auto document = parser.parseDocument();
            // Only the parser's reports are needed, as this branch is reached when the tokeniser
            // had none. A document and reports may both be present.
            expected = describe (document.get(), parser.errors);
        }
    }

    XMLDocumentReader reader (text, true);
    const auto document = reader.read();
    const auto actual = describe (document.get(), reader.getErrors());

    if (actual != expected)
    {
        // Both descriptions are printed first because the abort itself tells nothing about where
        // they part.
        std::fprintf (stderr, "reader:  %s\ntokens:  %s\n", actual.toRawUTF8(), expected.toRawUTF8());
        std::abort();
    }

    return 0;
}
