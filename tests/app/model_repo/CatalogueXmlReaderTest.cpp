// The catalogue's XML reader against JUCE's: whatever the text, unpacking gives the tree that
// juce::XmlDocument and juce::ValueTree::fromXml make of it; the reader takes the plain texts
// itself and leaves every other one to JUCE.
#include "ModelRepoTestSupport.h"

#include "app/core/Utf8Text.h"
#include "app/modelRepo/CatalogueXmlReader.h"

using velmo::malvor::modelRepo::CatalogueXmlReader;

namespace
{
/** The tree JUCE's reader makes of the text (invalid when it makes none). */
juce::ValueTree readByJuce (const std::string& text)
{
    // Decoded explicitly as UTF-8 because several cases hold bytes past ASCII, which
    // juce::String's plain char pointer constructor is not meant for.
    juce::XmlDocument document (juce::String::fromUTF8 (text.data(), (int) text.size()));
    // A text JUCE cannot parse gives a null element here, so the function falls through to the
    // invalid tree and describe() turns that into "(none)".
    if (const auto element = document.getDocumentElement())
        return juce::ValueTree::fromXml (*element);
    return {};
}

/** The tree written out with every property's kind of value, in order. */
juce::String describe (const juce::ValueTree& tree, int depth = 0)
{
    // An invalid tree gets a text of its own, so "JUCE makes nothing of it" can be compared like
    // any other result and is never mistaken for an element without properties.
    if (! tree.isValid())
        return "(none)";
    auto text = juce::String::repeatedString ("  ", depth) + tree.getType().toString();
    for (int i = 0; i < tree.getNumProperties(); ++i)
    {
        const auto name = tree.getPropertyName (i);
        const auto& value = tree.getProperty (name);
        // The mark after the name tells a string from any other kind of value: the string 1 is
        // written a="1", the number 1 would be a=?"1". Comparing toString() alone would hide such
        // a difference, since both give the same characters.
        text << " " << name.toString() << (value.isString() ? "=\"" : "=?\"") << value.toString() << "\"";
    }
    text << "\n";
    // Children follow their parent, two spaces deeper per level, so an element a holding b gives
    // "a" and then "  b". A child that a reader wrongly made a sibling therefore changes the text.
    for (const auto& child : tree)
        text << describe (child, depth + 1);
    return text;
}

struct Case
{
    const char* what;
    // Built from a literal, so a text in the table ends at its first NUL byte. That is why the NUL
    // case has a test of its own with an explicit length.
    std::string text;
    bool readsItself; ///< the reader takes it rather than leaving it to JUCE
};

// The first group holds texts the reader must take, the second those it must decline. Declined
// does not mean malformed: JUCE reads a comment between elements without complaint. Where a
// literal is split in two, as before "e" or "del", the split ends a hex escape, which would
// otherwise swallow the following letter as another hex digit.
const Case cases[] = {
    { "a plain catalogue", R"(<Models version="1"><Category id="1" name="Amp"><Model id="5" name="Plexi"/></Category></Models>)", true },
    { "whitespace of every kind", "<Models\n\t a = \"1\"\r\n  b='2'\f\v>\n <C/>\t\r\n</Models>", true },
    { "attributes without a gap", R"(<M a="1"b='2'/>)", true },
    { "quotes inside the other quote", R"(<M a='say "hi"' b="it's"/>)", true },
    { "named entities in any case", R"(<M a="&amp;&lt;&gt;&quot;&apos;" b="&AMP;&Lt;&gT;&QuOt;&APOS;x"/>)", true },
    { "character references", R"(<M a="&#65;&#x42;&#X43;&#233;&#x1F600;&#0065;"/>)", true },
    { "angle brackets in a value", R"(<M a="1 < 2 > 0" b="</M>"/>)", true },
    { "text past ASCII in values", "<M a=\"Gr\xc3\xbc\xc3\x9f" "e \xe6\x97\xa5\xe6\x9c\xac\" b=\"\xf0\x9f\x8e\xb8\"/>", true },
    { "empty values", R"(<M a="" b=''/>)", true },
    { "names of every character", R"(<_M:x data-x.y:z_1="v" Z9="w"/>)", true },
    { "unknown elements and attributes", R"(<Models unknown="x"><Category foo="bar" id="1"><Gadget/></Category><Other/></Models>)", true },
    { "anything after the document element", "<Models/>garbage <unclosed & \"", true },
    { "a second document element", "<Models></Models><Models a=\"2\"/>", true },
    { "a close tag of another name", "<Models><Category></Wrong><Model/></Models>", true },
    { "a close tag with more in it", "<Models><C></C junk=\"x\"></Models >", true },
    { "deep nesting", "<a><b><c><d><e><f x=\"1\"/></e></d></c></b></a>", true },

    { "a comment between elements", "<Models><!-- note --><C/></Models>", false },
    { "a comment inside a tag", "<Models <!-- note --> a=\"1\"/>", false },
    { "an unclosed comment", "<Models><!-- note <C/></Models>", false },
    { "CDATA", "<Models><![CDATA[x < y]]><C/></Models>", false },
    { "a DOCTYPE", "<!DOCTYPE Models [<!ENTITY e \"v\">]><Models a=\"&e;\"/>", false },
    { "character data", "<Models>text<C/>more</Models>", false },
    { "an entity in character data", "<Models>&lt;C/&gt;</Models>", false },
    { "an attribute given twice", R"(<M a="1" b="x" a="2"/>)", false },
    { "a base64 attribute", R"(<M base64:a="aGk=" b="1"/>)", false },
    { "an unknown entity", R"(<M a="&nbsp;"/>)", false },
    { "a bare ampersand", R"(<M a="a & b"/>)", false },
    { "a bare ampersand at the end", R"(<M a="a &"/>)", false },
    { "an empty character reference", R"(<M a="&#;" b="&#x;"/>)", false },
    { "a character reference to nothing", R"(<M a="&#0;"/>)", false },
    { "a character reference to a surrogate", R"(<M a="&#xD800;"/>)", false },
    { "a character reference past Unicode", R"(<M a="&#x110000;"/>)", false },
    { "a character reference with a letter", R"(<M a="&#12a;"/>)", false },
    { "a long character reference", R"(<M a="&#x0000041;"/>)", false },
    { "an unquoted value", R"(<Models><M a=1/><N/></Models>)", false },
    { "a missing equals sign", R"(<M a "1"/>)", false },
    { "a name after a gap", "<Models>< Category id=\"1\"/></Models>", false },
    { "an element name starting with a digit", "<Models><1M/></Models>", false },
    { "an attribute name starting with a digit", R"(<M 1a="x"/>)", false },
    { "a name past ASCII", "<Models><M\xc3\xb6" "del/></Models>", false },
    { "an attribute name past ASCII", "<M \xc3\xa9t\xc3\xa9=\"x\"/>", false },
    { "a slash without its bracket", "<Models/ >", false },
    { "an unclosed document element", "<Models><C/>", false },
    { "a tag cut short", "<Models", false },
    { "a child tag cut short", "<Models><C", false },
    { "an unclosed value", "<M a=\"1", false },
    { "a close tag cut short", "<Models><C></C", false },
    { "a stray character in a tag", "<Models a=\"1\" \"b\"/>", false },
    { "text before the element", " x<Models/>", false },
    { "a lone angle bracket", "<", false },
};

// Each text is read up to three ways: by JUCE for the expected tree, by the reader alone, and
// through the unpacking of a gzipped catalogue. The last way must match JUCE even where the reader
// declines, which shows that the fallback works.
TEST (CatalogueXmlReader, ReadsEveryTextAsJucesReaderDoes)
{
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Worked out for declined texts too, because the unpacking below is compared with it
        // whichever reader does the work.
        const auto expected = describe (readByJuce (c.text));

        const auto own = CatalogueXmlReader::read (c.text);
        // Checked in both directions: taking a text from the second group fails, and so does
        // declining one from the first, which would still give the right tree but by way of JUCE.
        EXPECT_EQ (own.has_value(), c.readsItself);
        // The expectation above does not end the test when it fails, so the optional has to be
        // checked again before it is dereferenced.
        if (own.has_value())
        {
            EXPECT_EQ (describe (*own), expected);
        }

        // Through the whole unpacking, whichever reader reads it (text from the first '<').
        if (c.text.find ('<') == 0)
        {
            // Just one case, the one with text before the element, does not begin with '<' and
            // skips this step.
            EXPECT_EQ (describe (velmo::malvor::modelRepo::unpackModelCatalogue (malvor::test::gzipBytes (c.text))), expected);
        }
    }
}

TEST (CatalogueXmlReader, LeavesATextWithANulByteToJuce)
{
    // The length of 12 counts the NUL in the middle. Without it the string would end after the x,
    // leaving an unclosed value, and the reader would decline it for that reason instead of for
    // the NUL.
    const std::string text ("<M a=\"x\0y\"/>", 12);
    EXPECT_FALSE (CatalogueXmlReader::read (text).has_value());
    // An empty text is declined as well: the answer is no value, not an invalid tree.
    EXPECT_FALSE (CatalogueXmlReader::read ({}).has_value());
}

// Texts made by cutting and splicing a small catalogue at random: whatever the reader takes, it
// reads as JUCE does, and it takes a fair share of them.
TEST (CatalogueXmlReader, ReadsRandomlyDamagedCataloguesAsJucesReaderDoes)
{
    // Holds both kinds of quotes, named and numeric references, line breaks, nesting and
    // self-closing tags, so that a random edit can land in or beside each of them.
    const std::string seed = "<Models version=\"7\">\n"
                             "  <Category id=\"1\" name=\"Amp &amp; Cab\">\n"
                             "    <Model id='1001' name=\"Pl&#233;xi\" blob=\"a\">\n"
                             "      <Parameter name=\"GAIN\" type=\"float\" min=\"0\" max=\"10\" tooltip=\"&lt;b&gt;\"/>\n"
                             "      <Parameter name=\"TONE\"/>\n"
                             "    </Model>\n"
                             "  </Category>\n"
                             "</Models>\n";
    // Single characters of the syntax stand beside whole constructs the reader leaves to JUCE,
    // such as a comment, CDATA or a base64 prefix. The two bytes of the accented letter go in
    // together, but a second edit can separate them, and the UTF-8 check below then drops the
    // text.
    const char* const splices[] = { "<", ">", "/", "\"", "'", "&", "=", " ", "\n", "a", "1", "-", ":", "&amp;", "&#65;",
                                    "&#x;", "<!-- c -->", "<![CDATA[x]]>", "</X>", "<Y/>", "\xc3\xa9", "base64:", "text" };
    // A fixed seed makes every run work on the same texts, so a failure can be repeated and the
    // two counts at the end do not vary by chance.
    juce::Random random (59);
    int taken = 0, compared = 0;
    for (int round = 0; round < 3000; ++round)
    {
        // Each round starts from the undamaged text. Damage carried over from round to round would
        // soon leave nothing the reader could take.
        auto text = seed;
        // One or two edits: starting from 2, the condition sees 1 and 0 and stops at -1, which
        // makes two passes.
        for (int edits = 1 + random.nextInt (2); --edits >= 0;)
        {
            // The range passed to nextInt must be above zero. It is, because a round removes eight
            // characters at most from a text of several hundred.
            const auto at = (size_t) random.nextInt ((int) text.size());
            // Half of the edits cut one to four characters, the other half insert a piece. A cut
            // near the end just removes what is left, as erase() stops at the end of the string.
            if (random.nextBool())
                text.erase (at, (size_t) (1 + random.nextInt (4)));
            else
                text.insert (at, splices[random.nextInt ((int) std::size (splices))]);
        }
        // As unpacking hands them over: well-formed UTF-8, no instruction.
        if (! velmo::malvor::usb::Utf8Text::isValid (text) || text.find ("<?") != std::string::npos)
            continue;

        ++compared;
        // A text the reader declines is not compared, since it would go to JUCE and could not
        // differ.
        if (const auto own = CatalogueXmlReader::read (text))
        {
            ++taken;
            // Stops at the first difference and prints the damaged text, rather than repeating one
            // fault over many rounds.
            ASSERT_EQ (describe (*own), describe (readByJuce (text))) << text;
        }
    }
    // Guards the test itself: if the filter above dropped more of the 3000 texts than expected,
    // few comparisons would be left and the test would pass without saying much.
    EXPECT_GT (compared, 2500);
    EXPECT_GT (taken, compared / 5) << "too few texts reach the reader for the comparison to mean much";
}
} // namespace
