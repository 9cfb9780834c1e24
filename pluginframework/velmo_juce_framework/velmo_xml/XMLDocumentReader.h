#pragma once

#include "velmo_xml/XMLParser.h"
#include "velmo_xml/XMLTokeniser.h"

namespace velmo::xml
{
/** Reads a whole XML text into the syntax tree, for callers that want the document and not
    the tokens: the same tree, positions and reports as XMLTokeniser followed by XMLParser.

    Well-formed text is read in one pass that builds the nodes as it goes, without the token
    list in between. At the first thing that pass does not expect (any text that the tokeniser
    or the parser would report), it stops, drops what it built and hands the text to the
    tokeniser and the parser, whose reports are then the reader's. Parsers that replace steps
    of XMLParser work on tokens and do not use this. */
class XMLDocumentReader
{
public:
    XMLDocumentReader (const juce::String& text, bool option);

    /** The document; null when the text cannot be tokenised, and when the parser gives up.
        As with XMLParser, a document can come back with errors: judge it with hasErrors. */
    std::unique_ptr<ASTXMLDocument> read();

    bool hasErrors() const noexcept;
    /** The tokeniser's errors, then the parser's; empty after a clean read. */
    std::vector<vlang::Diagnostic> getErrors() const;

    /** Made only when the text needed the full run (null otherwise). */
    std::unique_ptr<XMLTokeniser> tokeniser;
    std::unique_ptr<XMLParser> parser;

private:
    const juce::String source;
    const bool option;

    JUCE_LEAK_DETECTOR (XMLDocumentReader)
};
} // namespace velmo::xml
