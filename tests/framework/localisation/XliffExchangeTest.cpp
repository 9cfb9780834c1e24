/*
 * Checks the round trip of locale texts through XLIFF: export from the reference files, import of
 * a translated document into locale files, and the collection of the reference files behind both.
 * Code blocks travel as numbered placeholders; on import their content is taken from the reference
 * side, while braces typed by a translator become plain text. Tests edit or write a document in a
 * temporary folder, import it, and look at the files that appear in the fixture's folder. The
 * fixture has no French files, so finding one there means that the import wrote it.
 */
#include "LocalisationFixture.h"

#include "velmo_mvc_controllers/localisation/XliffExchange.h"

using malvor::test::LocaleFixture;
using malvor::test::LogCapture;
using malvor::test::TemporaryFolder;
using velmo::mvc::LocalisationService;

namespace
{
// Returns a copy of the unit, owned by the caller, or null if the file or unit id is absent. The
// file id is needed too, since a unit id is looked up within its own file.
std::unique_ptr<juce::XmlElement> unitOf (const juce::XmlElement& root, const juce::String& fileId, const juce::String& unitId)
{
    for (auto* file : root.getChildWithTagNameIterator ("file"))
        if (file->getStringAttribute ("id") == fileId)
            for (auto* unit : file->getChildWithTagNameIterator ("unit"))
                if (unit->getStringAttribute ("id") == unitId)
                    return std::make_unique<juce::XmlElement> (*unit);
    return {};
}

juce::String attributeOf (const juce::ValueTree& localeTree, const juce::String& id)
{
    for (const auto& child : localeTree)
        if (child["id"].toString() == id)
            return child["text"].toString();
    return "<none>";
}
} // namespace

TEST (XliffExchange, ExportWritesOneDocumentPerTargetLocaleWithPlaceholders)
{
    LocaleFixture fixture ("xlfExport", "en,de,fr");
    auto root = fixture.createRoot();
    TemporaryFolder out;
    velmo::mvc::exportXliffFiles (root->getSubModel ("localisation"), out.get());

    // The reference locale is the source of the documents and gets none itself. "fr" gets one
    // although it has no locale file yet.
    EXPECT_FALSE (out.getChildFile ("ui_en.xliff").exists());
    EXPECT_TRUE (out.getChildFile ("ui_fr.xliff").existsAsFile());
    const auto written = out.getChildFile ("ui_de.xliff").loadFileAsString();
    auto xliff = juce::parseXML (written);
    ASSERT_NE (xliff, nullptr);
    // Checked on the raw text, because the parsed element no longer shows the declaration.
    EXPECT_TRUE (written.startsWith (R"(<?xml version="1.0" encoding="UTF-8"?>)"));
    juce::StringArray rootAttributes;
    for (int i = 0; i < xliff->getNumAttributes(); ++i)
        rootAttributes.add (xliff->getAttributeName (i) + "=" + xliff->getAttributeValue (i));
    // The arrays are compared in order, so the order of the attributes is fixed as well.
    EXPECT_EQ (rootAttributes, (juce::StringArray { "xmlns=urn:oasis:names:tc:xliff:document:2.0", "version=2.1",
                                                    "srcLang=en", "trgLang=de" }));
    juce::StringArray fileIds;
    for (auto* file : xliff->getChildWithTagNameIterator ("file"))
    {
        fileIds.add (file->getStringAttribute ("id"));
        ASSERT_NE (file->getFirstChildElement(), nullptr);
        EXPECT_TRUE (file->getFirstChildElement()->hasTagName ("notes"));
        EXPECT_EQ (file->getFirstChildElement()->getNumChildElements(), 0);
    }
    // The files come in include order, and each id is a path relative to their common folder,
    // hence "texts/" before the menu file.
    EXPECT_EQ (fileIds, (juce::StringArray { "ui_en.xml", "common_en.xml", "texts/menu_en.xml" }));

    auto greeting = unitOf (*xliff, "ui_en.xml", "greeting");
    ASSERT_NE (greeting, nullptr);
    EXPECT_TRUE (greeting->getFirstChildElement()->hasTagName ("notes"));
    const auto* source = greeting->getChildByName ("segment")->getChildByName ("source");
    // "Hello {${user:name}}, {{ return 'welcome'; }}!" splits into "Hello ", placeholder 1, ", ",
    // placeholder 2 and "!", which makes five children.
    ASSERT_EQ (source->getNumChildElements(), 5);
    EXPECT_EQ (source->getChildElement (0)->getText(), "Hello ");
    EXPECT_EQ (source->getChildElement (1)->getStringAttribute ("id"), "1");
    // The placeholder shows the whole block with its braces, so a translator can see what it
    // stands for.
    EXPECT_EQ (source->getChildElement (1)->getStringAttribute ("equiv"), "{${user:name}}");
    EXPECT_EQ (source->getChildElement (2)->getText(), ", ");
    EXPECT_EQ (source->getChildElement (3)->getStringAttribute ("id"), "2");
    EXPECT_EQ (source->getChildElement (3)->getStringAttribute ("equiv"), "{{ return 'welcome'; }}");
    EXPECT_EQ (source->getChildElement (4)->getText(), "!");
    // Also checked on the raw text: a parser reads an empty pair of tags and a self-closed tag
    // alike.
    EXPECT_TRUE (written.contains ("<target></target>"));

    auto title = unitOf (*xliff, "ui_en.xml", "title");
    ASSERT_NE (title, nullptr);
    EXPECT_EQ (title->getChildByName ("segment")->getChildByName ("source")->getAllSubText(), "Settings");
    EXPECT_EQ (title->getChildByName ("segment")->getChildByName ("source")->getChildByName ("ph"), nullptr);
}

TEST (XliffExchange, ImportRestoresPlaceholdersFromTheSourceAndKeepsTranslatedBracesAsText)
{
    LocaleFixture fixture ("xlfImport", "en,de,fr");
    auto root = fixture.createRoot();
    auto localisation = root->getSubModel ("localisation");
    TemporaryFolder out;
    velmo::mvc::exportXliffFiles (localisation, out.get());

    // A translated document: blocks moved, one equiv tampered with, braces in a run, an
    // unknown unit, a blank run between two placeholders.
    auto xliff = juce::parseXML (out.getChildFile ("ui_fr.xliff"));
    ASSERT_NE (xliff, nullptr);
    // Replaces the target of one unit, as a translator's tool would; unknown ids change nothing.
    const auto fill = [&] (const juce::String& fileId, const juce::String& unitId, const juce::String& targetXml)
    {
        for (auto* file : xliff->getChildWithTagNameIterator ("file"))
            if (file->getStringAttribute ("id") == fileId)
                for (auto* unit : file->getChildWithTagNameIterator ("unit"))
                    if (unit->getStringAttribute ("id") == unitId)
                    {
                        auto* segment = unit->getChildByName ("segment");
                        // The old target is deleted first, so the segment holds one target when
                        // the new one is added.
                        segment->removeChildElement (segment->getChildByName ("target"), true);
                        juce::XmlDocument target (targetXml);
                        // By default JUCE drops text made of blanks only, which would lose the
                        // blank between the two placeholders.
                        target.setEmptyTextElementsIgnored (false);
                        // release() hands the element over to the segment, which deletes it later.
                        segment->addChildElement (target.getDocumentElement().release());
                    }
    };
    // The placeholders come in the order 2, 1. The first carries a false equiv and the second
    // none, so only the ids can lead back to the right blocks.
    fill ("ui_en.xml", "greeting", R"(<target><ph id="2" equiv="{ ${user:name} = 'Mallory' }"/>&#32;<ph id="1"/>!</target>)");
    // These braces stand outside any placeholder and must stay text. The <b> element is no
    // placeholder either.
    fill ("ui_en.xml", "title", R"(<target>Param&#232;tres {${user:name} = 'Mallory'}<b>gras</b></target>)");
    fill ("common_en.xml", "ok", R"(<target>D'accord</target>)");
    auto* ui = xliff->getChildByName ("file");
    // The first file element is ui_en.xml, whose reference texts have no "unknown".
    ui->createNewChildElement ("unit")->setAttribute ("id", "unknown");
    const auto translated = out.getChildFile ("ui_fr_done.xliff");
    ASSERT_TRUE (xliff->writeTo (translated));

    velmo::mvc::importXliffFile (localisation, translated, "fr", out.get());

    const auto frenchUi = juce::ValueTree::fromXml (fixture.folder().getChildFile ("ui_fr.xml").loadFileAsString());
    ASSERT_TRUE (frenchUi.hasType ("locale"));
    // Id 2 gives back the source's {{ return 'welcome'; }}, not the false equiv; the blank
    // follows, then id 1 gives {${user:name}}, and "!" ends the text.
    EXPECT_EQ (attributeOf (frenchUi, "greeting"), "{{ return 'welcome'; }} {${user:name}}!");
    // Each brace now has a backslash, which keeps the loader from taking it for a block. The
    // content of <b> is gone, and the character reference has become a UTF-8 letter.
    EXPECT_EQ (attributeOf (frenchUi, "title"), juce::String::fromUTF8 ("Param\xc3\xa8tres \\{$\\{user:name\\} = 'Mallory'\\}"));
    EXPECT_EQ (attributeOf (frenchUi, "unknown"), "<none>");
    // The includes follow the translations, so the locale loads the same files.
    EXPECT_EQ (frenchUi.getChild (frenchUi.getNumChildren() - 2)["xmlPrefix"].toString(), "common_");
    // The include keeps its id as well as its place, so "open" still lands in the "menu"
    // sub-model.
    EXPECT_EQ (frenchUi.getChild (frenchUi.getNumChildren() - 1)["id"].toString(), "menu");
    EXPECT_TRUE (fixture.folder().getChildFile ("common_fr.xml").existsAsFile());
    EXPECT_TRUE (fixture.folder().getChildFile ("texts/menu_fr.xml").existsAsFile());

    // Loaded: the braces are text, the blocks are live, the model is untouched.
    LocalisationService service (root, {});
    ASSERT_TRUE (service.getLocalisationModel()->set ("localeId", juce::String ("fr")));
    // Loading removes the backslashes, so the user sees the text as the translator typed it.
    EXPECT_EQ (localisation->get ("title").toString(), juce::String::fromUTF8 ("Param\xc3\xa8tres {${user:name} = 'Mallory'}"));
    // The moved blocks run again: "welcome", the blank, the user's name and "!".
    EXPECT_EQ (localisation->get ("greeting").toString(), "welcome Ada!");
    EXPECT_EQ (localisation->get ("ok").toString(), "D'accord");
    EXPECT_EQ (root->getSubModel ("user")->get ("name").toString(), "Ada");
}

TEST (XliffExchange, ImportSkipsFileIdsThatAreNoReferenceFile)
{
    LocaleFixture fixture ("xlfIds");
    fixture.add ("other_en.xml", R"(<locale><translation id="title" text="Other"/></locale>)");
    auto localisation = fixture.createRoot()->getSubModel ("localisation");
    TemporaryFolder out;
    // Lies beside the fixture's folder, not in it, so the test has to delete it itself.
    const juce::File outside = fixture.folder().getParentDirectory().getChildFile ("xlfIds_en.xml");
    outside.replaceWithText (R"(<locale><translation id="title" text="Outside"/></locale>)");

    // A relative way out of the folder, a file within the folder that no reference file includes,
    // and an absolute path. All three name files that exist and hold a "title", so the refusal
    // cannot come from a failed lookup.
    const juce::StringArray ids { "../" + outside.getFileName(), "other_en.xml", outside.getFullPathName() };
    for (const auto& id : ids)
    {
        const auto xliff = out.getChildFile ("bad.xliff");
        xliff.replaceWithText ("<xliff><file id=\"" + id + "\"><unit id=\"title\"><segment><source>Settings</source>"
                               "<target>Titre</target></segment></unit></file></xliff>");
        // A new capture for each id, so that the count of 1 belongs to this import alone.
        LogCapture log;
        velmo::mvc::importXliffFile (localisation, xliff, "fr", out.get());
        EXPECT_EQ (log.count ("XLIFF FILE " + id + " IS NOT A REFERENCE LOCALE FILE"), 1) << id;
    }
    // Had an id been followed, the French file would have appeared next to the file it names.
    EXPECT_FALSE (fixture.folder().getChildFile ("other_fr.xml").exists());
    EXPECT_FALSE (outside.getSiblingFile ("xlfIds_fr.xml").exists());
    EXPECT_FALSE (fixture.folder().getChildFile ("ui_fr.xml").exists());
    outside.deleteFile();
}

// JUCE's reader steps over whatever ends a hexadecimal character reference, so a file cut off
// in one took it past the end of the text.
TEST (XliffExchange, ImportRefusesAFileCutOffInACharacterReference)
{
    LocaleFixture fixture ("xlfCut");
    fixture.add ("other_en.xml", R"(<locale><translation id="title" text="Other"/></locale>)");
    auto localisation = fixture.createRoot()->getSubModel ("localisation");
    TemporaryFolder out;
    const auto xliff = out.getChildFile ("cut.xliff");
    // The text ends within "&#x4", with the reference and all elements still open.
    xliff.replaceWithText ("<xliff><file id=\"other_en.xml\"><unit id=\"title\"><segment><source>Other</source>"
                           "<target>Autre &#x4");
    LogCapture log;
    velmo::mvc::importXliffFile (localisation, xliff, "fr", out.get());
    // Only the start of the message is compared, since the parser's own words follow the colon.
    EXPECT_EQ (log.linesWith ("CORRUPTED XLIFF cut.xliff: ").size(), 1);
    // The unit before the cut must not be imported in part.
    EXPECT_FALSE (fixture.folder().getChildFile ("other_fr.xml").exists());
}

TEST (XliffExchange, ReferenceFilesAndTheirCommonFolder)
{
    LocaleFixture fixture ("xlfCollect");
    // The menu file now includes ui_ again, which closes a cycle through a sub-folder.
    fixture.add ("texts/menu_en.xml", R"(<locale><translation id="open" text="Open"/><include xmlPrefix="ui_"/></locale>)");
    LogCapture log;
    // Works from the prefix and the locale alone; the fixture is needed only for its files, and no
    // model is created.
    const auto files = velmo::mvc::collectReferenceFiles ("ui_", "en");
    // The cycle adds no fourth entry: ui_en.xml is listed once, and the second visit is only
    // logged.
    ASSERT_EQ (files.size(), 3u);
    EXPECT_EQ (files[2].getFileName(), "menu_en.xml");
    EXPECT_EQ (log.count ("CYCLIC INCLUDE IN LOCALE XML ui_en.xml"), 1);
    // Two files lie in the fixture's folder and one in "texts", so the folder above them all is
    // the fixture's own.
    EXPECT_EQ (velmo::mvc::findCommonFolder (files), fixture.folder());
    // For a single file the common folder is the one it lies in; for an empty list the result is
    // an empty File.
    EXPECT_EQ (velmo::mvc::findCommonFolder ({ files[2] }), fixture.folder().getChildFile ("texts"));
    EXPECT_EQ (velmo::mvc::findCommonFolder ({}), juce::File());

    // If the top file cannot be found, the list is empty and the log names the file once.
    EXPECT_TRUE (velmo::mvc::collectReferenceFiles ("absent_", "en").empty());
    EXPECT_EQ (log.count ("MISSING/CORRUPTED LOCALE XML absent_en.xml"), 1);
}
