// Every style, picture and document that a shipped layout, controller definition, model
// definition or skin names is shipped: a style of that widget type in the skins, a picture as
// a file or an icon row (both embedded), a document in the embedded catalogue. A missing one
// only shows as an error line while the screen runs, and a screen nobody opens in a test would
// hide it. The windows of subsystems not built yet (KnowinglyAbsentWindows.h) are the only
// exception.
#include "Product/Resources/ApplicationResources.h"
#include "support/KnowinglyAbsentWindows.h"
#include "support/TestSupport.h"
#include "velmo_core/data/Resources.h"
#include "velmo_mvc/mvc/vml/VMLCache.h"
#include "velmo_mvc/mvc/vml/VMLParser.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
using malvor::test::findKnowinglyAbsentWindow;

struct Reference
{
    juce::String file, element, attribute, name;
};

/** The file names a value holds: its words (split at commas, semicolons, bars and spaces)
    that end in a picture's or a document's extension. A value with code in it is worked out
    at run time and left to the screens' own tests. */
juce::StringArray namedFiles (const juce::String& value)
{
    juce::StringArray names;
    if (value.containsAnyOf ("{}$"))
        return names;
    for (const auto& word : juce::StringArray::fromTokens (value, ",;| ", ""))
        for (const char* extension : { ".svg", ".png", ".jpg", ".xml", ".html" })
            if (word.trim().endsWithIgnoreCase (extension))
                names.add (word.trim());
    return names;
}

void collect (const juce::XmlElement& element, const juce::String& file, std::vector<Reference>& styles, std::vector<Reference>& files)
{
    for (int i = 0; i < element.getNumAttributes(); ++i)
    {
        const auto attribute = element.getAttributeName (i);
        const auto value = element.getAttributeValue (i);
        if (attribute == "styleName" && value.isNotEmpty() && ! value.containsAnyOf ("{}$"))
            styles.push_back ({ file, element.getTagName(), attribute, value });
        for (const auto& name : namedFiles (value))
            files.push_back ({ file, element.getTagName(), attribute, name });
    }
    for (auto* child : element.getChildIterator())
        collect (*child, file, styles, files);
}

/** The document as XML. A layout whose content holds a code block (elements made as text at run
    time) is no plain XML: it is read as the program reads layouts, without what its blocks
    make, which is left to the screens' own tests like a value with code in it. */
std::unique_ptr<juce::XmlElement> readDocument (const juce::File& file)
{
    if (auto xml = juce::XmlDocument::parse (file))
        return xml;
    if (file.getParentDirectory().getFileName() != "views")
        return {};
    velmo::mvc::vml::VMLTokeniser tokeniser (file.loadFileAsString());
    auto tokens = tokeniser.tokenise();
    if (! tokens.has_value() || tokeniser.hasErrors())
        return {};
    velmo::mvc::vml::VMLParser parser (*tokens, true);
    auto document = parser.parseDocument();
    if (document == nullptr || parser.hasErrors())
        return {};
    return velmo::mvc::vml::VMLCache::toValueTree (*document).createXml();
}

/** The styles of the shipped skins, as "type/name". */
std::set<juce::String> shippedStyles (const juce::File& folder, std::vector<Reference>& extended)
{
    std::set<juce::String> found;
    for (const auto& skins : folder.findChildFiles (juce::File::findFiles, false, "*.xml"))
        if (auto xml = juce::XmlDocument::parse (skins))
            for (auto* skin : xml->getChildWithTagNameIterator ("skin"))
                if (auto* styles = skin->getChildByName ("styles"))
                    for (auto* style : styles->getChildIterator())
                    {
                        found.insert (style->getTagName() + "/" + style->getStringAttribute ("name"));
                        if (style->hasAttribute ("extend"))
                            extended.push_back ({ skins.getFileName(), style->getTagName(), "extend", style->getStringAttribute ("extend") });
                    }
    return found;
}

TEST (ShippedResourceNames, EveryStylePictureAndDocumentNamedIsShipped)
{
    auto* resources = velmo::data::Resources::getInstance();
    resources->addNamedResourceFunction (velmo::malvor::getApplicationResource);
    const auto mvc = malvor::test::sourceRoot().getChildFile ("Product/Resources/mvc");

    std::vector<Reference> extended;
    const auto styles = shippedStyles (mvc.getChildFile ("styles"), extended);
    ASSERT_GT (styles.size(), 500u) << "the skins were read";

    std::vector<Reference> styleReferences, fileReferences;
    int documents = 0;
    for (const auto& file : mvc.findChildFiles (juce::File::findFiles, true, "*.xml"))
        if (auto xml = readDocument (file))
        {
            ++documents;
            // A skin's styles name their own type; only layouts apply a style to a widget.
            if (file.getParentDirectory().getFileName() == "views")
                collect (*xml, file.getFileName(), styleReferences, fileReferences);
            else
            {
                std::vector<Reference> none;
                collect (*xml, file.getFileName(), none, fileReferences);
            }
        }
        else
        {
            ADD_FAILURE() << file.getFileName() << " is not well-formed XML (nor a layout the program reads)";
        }
    ASSERT_GT (documents, 300);
    ASSERT_GT (fileReferences.size(), 300u) << "the documents' pictures and documents were read";

    for (const auto& style : extended)
        styleReferences.push_back (style);
    for (const auto& reference : styleReferences)
        EXPECT_TRUE (styles.count (reference.element + "/" + reference.name) != 0)
            << reference.file << ": <" << reference.element << " " << reference.attribute << "=\"" << reference.name
            << "\"> names a style the skins do not have";

    for (const auto& reference : fileReferences)
    {
        int size = 0;
        if (resources->getNamedResource (reference.name, size) != nullptr
            || findKnowinglyAbsentWindow ("Resource not found: " + reference.name) != nullptr)
            continue;
        ADD_FAILURE() << reference.file << ": <" << reference.element << " " << reference.attribute << "=\"...\"> names "
                      << reference.name << ", which is not shipped";
    }
}
} // namespace
