#pragma once
// Reads the catalogue's XML text straight into the juce::ValueTree the repository is built
// from. The catalogue is megabytes of plain elements and attributes; going through
// juce::XmlElement costs a pooled name per attribute and a second tree that is thrown away.

#include <juce_data_structures/juce_data_structures.h>

#include <optional>
#include <string_view>

namespace velmo::malvor::modelRepo
{
/** Makes of a text the tree that juce::XmlDocument::getDocumentElement followed by
    juce::ValueTree::fromXml makes of it, for the documents the unit sends: elements with
    attributes, in either quote, whose values may hold the five named entities (in any case)
    and numeric character references; whitespace between elements; any text after the
    document element left unread, as JUCE leaves it.

    Any other text gets no answer (nullopt), and the caller reads it with JUCE's reader: a
    comment, CDATA, a DOCTYPE, a processing instruction, character data, a NUL byte, a name
    that is not plain ASCII or does not start as an XML name, an attribute given twice or
    named "base64:...", another entity, or anything JUCE reads as an error or reads its own
    lenient way (a missing quote, a name after a gap, an element cut short). So every text
    is read exactly as JUCE reads it; this reader only reads the common ones faster. */
class CatalogueXmlReader
{
public:
    static std::optional<juce::ValueTree> read (std::string_view text);
};
} // namespace velmo::malvor::modelRepo
