// The resources service: names to identifiers, disk copies over embedded ones,
// trees, merging, and the error lines of a missing resource.
#include "support/InPlaceRewrite.h"
#include "support/LogCapture.h"
#include "Product/Resources/ApplicationResources.h"
#include "support/TestSupport.h"
#include "velmo_core/data/Resources.h"

#include <gtest/gtest.h>

namespace
{
using velmo::data::Resources;

// Gives each test its own service instance, since folders, index functions and kept documents
// would otherwise carry over from one test to the next.
class ResourcesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Resources::deleteInstance(); // a fresh service: no functions, no folders
        // The pointer has to be fetched again after the deletion, because the former instance is
        // gone.
        resources = Resources::getInstance();
    }

    void TearDown() override
    {
        // Leave a service as the running application has it, for the tests that follow.
        Resources::deleteInstance();
        Resources::getInstance()->addNamedResourceFunction (velmo::data::getFontResource);
        Resources::getInstance()->addNamedResourceFunction (velmo::malvor::getApplicationResource);
    }

    // Called by the tests that need embedded entries. SetUp leaves it out so that a service
    // without any index can be tested too.
    void registerIndexes()
    {
        resources->addNamedResourceFunction (velmo::malvor::getApplicationResource);
        resources->addNamedResourceFunction (velmo::data::getFontResource);
    }

    // Not owned. It is valid from SetUp until TearDown deletes the instance.
    Resources* resources = nullptr;
    malvor::test::LogCapture log;
};

TEST_F (ResourcesTest, IdentifierOfAName)
{
    // Spaces and dots become underscores, other characters outside the identifier set are dropped,
    // and a leading digit gets an underscore in front. In the sixth name the accented letter and
    // both brackets vanish while the space and the dot stay as underscores, giving caf_2_png.
    // Different names may meet in one identifier, as "a b.c" and "a.b c" do.
    const std::pair<const char*, const char*> cases[] = {
        { "configuration.xml", "configuration_xml" },
        { "IBMPlexSans-Medium.ttf", "IBMPlexSansMedium_ttf" },
        { "1.svg", "_1_svg" },
        { "a b.c", "a_b_c" },
        { "a.b c", "a_b_c" },
        { "caf\xc3\xa9 (2).png", "caf_2_png" },
        { "", "" },
    };
    // The name is decoded as UTF-8 first, so the two bytes of the accented letter count as one
    // character.
    for (const auto& [name, identifier] : cases)
        EXPECT_EQ (resources->toResourceIdentifier (juce::String::fromUTF8 (name)), identifier) << name;
}

TEST_F (ResourcesTest, WithoutAnIndexNothingLoadsEvenFromDisk)
{
    malvor::test::TemporaryFolder folder;
    folder.getChildFile ("configuration.xml").replaceWithText ("<configuration/>");
    // The file is in a searched folder and would be found if an index were registered. The empty
    // result below therefore comes from the missing index alone.
    resources->getSearchFolders().add (folder.get().getFullPathName());

    EXPECT_TRUE (resources->getResource ("configuration.xml").isEmpty());
    EXPECT_EQ (log.count ("Empty named resources!"), 1);
}

TEST_F (ResourcesTest, EveryKindOfEntryLoadsByName)
{
    registerIndexes();
    EXPECT_EQ (resources->getResource ("factory_content_version.txt").toString(), "4.2.0");

    const auto png = resources->getResource ("velmo_cloudenv_stg.png");
    ASSERT_GE (png.getSize(), 8u);
    // A PNG file starts with one non-text byte followed by the letters PNG, hence the offset of
    // one.
    EXPECT_EQ (juce::String::fromUTF8 (static_cast<const char*> (png.getData()) + 1, 3), "PNG");

    const auto font = resources->getResource ("IBMPlexSans-Bold.ttf");
    ASSERT_GE (font.getSize(), 4u);
    // Font files store their numbers with the high byte first, so the read must be big-endian
    // whatever the host: the bytes are 00 01 00 00.
    EXPECT_EQ (juce::ByteOrder::bigEndianInt (font.getData()), 0x00010000u) << "a TrueType file";

    int size = 0;
    EXPECT_NE (resources->getNamedResource ("IBMPlexSans-LightItalic.ttf", size), nullptr);
    EXPECT_GT (size, 0);
    // Successful loads are silent, both through getResource and through getNamedResource.
    EXPECT_EQ (log.lines().size(), 0);
}

TEST_F (ResourcesTest, MissingAndEmptyNames)
{
    registerIndexes();
    juce::MemoryBlock block ("x", 1);
    EXPECT_FALSE (resources->loadResource ("", block));
    EXPECT_EQ (log.lines().size(), 0) << "an empty name logs nothing";

    EXPECT_TRUE (resources->getResource ("noSuchView.xml").isEmpty());
    // Counted before the next two calls, which ask for the same missing name: loadValueTree logs
    // this line as well.
    EXPECT_EQ (log.count ("Resource not found: noSuchView.xml"), 1);
    EXPECT_EQ (resources->parseXml ("noSuchView.xml"), nullptr);
    // A missing document yields a tree of type "error" and not an invalid one, so callers must
    // check the type to notice the failure.
    EXPECT_EQ (resources->loadValueTree ("noSuchView.xml", {}).getType().toString(), "error");

    // A name whose identifier shares the hash of an entry is still missing.
    int size = 7;
    EXPECT_EQ (resources->getNamedResource ("gBctory_content_version.txt", size), nullptr);
    EXPECT_TRUE (resources->getResource ("gBctory_content_version.txt").isEmpty());
    // Exactly one line although the name was asked for twice: getNamedResource reports a miss by
    // its return value and logs nothing.
    EXPECT_EQ (log.count ("Resource not found: gBctory_content_version.txt"), 1);
}

// An index is registered as a plain function pointer, which can carry no state, so the count lives
// outside it.
int countingCalls = 0;
// Reports a miss on each call, so a service holding it twice would go on to ask it a second time.
const char* countingIndex (const char*, int& size)
{
    ++countingCalls;
    size = 0;
    return nullptr;
}

TEST_F (ResourcesTest, AnIndexIsRegisteredOnce)
{
    // Reset here because the counter outlives the fixture, for instance when the tests are
    // repeated in one process.
    countingCalls = 0;
    resources->addNamedResourceFunction (countingIndex);
    resources->addNamedResourceFunction (countingIndex);
    EXPECT_TRUE (resources->getResource ("anything.xml").isEmpty());
    EXPECT_EQ (countingCalls, 1);
}

TEST_F (ResourcesTest, ACopyInASearchFolderWinsOverTheEmbeddedOne)
{
    registerIndexes();
    // The first folder stays empty, so the search has to move on to the second one.
    malvor::test::TemporaryFolder first, second;
    second.getChildFile ("factory_content_version.txt").replaceWithText ("9.9.9");
    // create() also makes the missing parent folders, which must exist before the text can be
    // written.
    second.getChildFile ("deep/er/styles.xml").create();
    second.getChildFile ("deep/er/styles.xml").replaceWithText ("<styles/>");
    resources->getSearchFolders().addArray ({ first.get().getFullPathName(), second.get().getFullPathName() });

    EXPECT_EQ (resources->findResourceFile ("factory_content_version.txt"), second.getChildFile ("factory_content_version.txt"));
    EXPECT_EQ (resources->getResource ("factory_content_version.txt").toString(), "9.9.9");
    // The old content is longer than the new: nine bytes against five. Appending, or overwriting
    // without shrinking, would leave some of it behind.
    juce::MemoryBlock used ("old bytes", 9);
    ASSERT_TRUE (resources->loadResource ("factory_content_version.txt", used));
    EXPECT_EQ (used.toString(), "9.9.9") << "the block holds the file alone";
    // The name is given without its path, so the search must descend into subfolders, here two
    // levels.
    EXPECT_EQ (resources->findResourceFile ("styles.xml"), second.getChildFile ("deep/er/styles.xml"));
    EXPECT_EQ (resources->loadValueTree ("styles.xml", {}).getType().toString(), "styles");
    // findResourceFile looks at the disk only, so an entry that exists just in an index gives an
    // empty File, while getResource still finds it.
    EXPECT_EQ (resources->findResourceFile ("velmo_releasestage_rc.png"), juce::File());
    EXPECT_GT (resources->getResource ("velmo_releasestage_rc.png").getSize(), 0u) << "falls back to the index";
}

TEST_F (ResourcesTest, ValueTreesFromDocuments)
{
    registerIndexes();
    malvor::test::TemporaryFolder folder;
    resources->getSearchFolders().add (folder.get().getFullPathName());
    // Holds the three shapes that matter for text: an element with text alone, one without text,
    // and one with text beside a child element.
    folder.getChildFile ("fooModel.xml").replaceWithText (
        "<modelDefinition id=\"foo\"><behaviour>a = 1;</behaviour><property id=\"x\"/>"
        "<group>outer<item>inner</item></group></modelDefinition>");
    folder.getChildFile ("broken.xml").replaceWithText ("<layout><unclosed></layout>");

    const auto plain = resources->loadValueTree ("fooModel.xml", {});
    EXPECT_EQ (plain.getType().toString(), "modelDefinition");
    EXPECT_EQ (plain.getProperty ("id").toString(), "foo");

    // The second argument names the property that receives the text of an element.
    const auto model = resources->loadValueTree ("fooModel.xml", "__text");
    const auto behaviour = model.getChildWithName ("behaviour");
    EXPECT_EQ (behaviour.getProperty ("__text").toString(), "a = 1;");
    // The text is moved, not copied: no text node remains as a child.
    EXPECT_EQ (behaviour.getNumChildren(), 0);
    // Only its id: an element without text gets no empty text property.
    EXPECT_EQ (model.getChildWithName ("property").getNumProperties(), 1);
    const auto group = model.getChildWithName ("group");
    EXPECT_EQ (group.getProperty ("__text").toString(), "outer");
    EXPECT_EQ (group.getChildWithName ("item").getProperty ("__text").toString(), "inner");

    // A document that cannot be parsed ends in the same "error" type as a missing one.
    EXPECT_EQ (resources->loadValueTree ("broken.xml", {}).getType().toString(), "error");
}

TEST_F (ResourcesTest, KeptDocumentTreesAreHandedOutAsCopiesAndFollowTheirSource)
{
    registerIndexes();
    malvor::test::TemporaryFolder folder;
    resources->getSearchFolders().add (folder.get().getFullPathName());
    const auto layout = folder.getChildFile ("keptLayout.xml");
    layout.replaceWithText ("<layout a=\"1\"><view name=\"v\"/></layout>");

    // A ValueTree is a handle to shared data, so changing this one would alter the kept tree if it
    // were handed out directly. The child is changed as well, to catch a copy of the root alone.
    auto first = resources->loadValueTree ("keptLayout.xml", {});
    first.setProperty ("a", 9, nullptr);
    first.getChild (0).setProperty ("name", "changed", nullptr);
    const auto second = resources->loadValueTree ("keptLayout.xml", {});
    EXPECT_EQ (second.getProperty ("a").toString(), "1") << "a change to one tree reaches no other";
    EXPECT_EQ (second.getChild (0).getProperty ("name").toString(), "v");

    // No cache call is needed after this rewrite: the next load must notice the change by itself.
    layout.replaceWithText ("<layout a=\"22\"/>");
    EXPECT_EQ (resources->loadValueTree ("keptLayout.xml", {}).getProperty ("a").toString(), "22") << "a rewritten file is read again";

    const auto embedded = resources->loadValueTree ("styles.xml", {}).getType();
    // If the embedded document had failed to load, the comparison further down would only match
    // one error with another.
    ASSERT_NE (embedded.toString(), "error");
    folder.getChildFile ("styles.xml").replaceWithText ("<styles/>");
    EXPECT_EQ (resources->loadValueTree ("styles.xml", {}).getType().toString(), "styles") << "a file that appears wins over the kept tree";
    folder.getChildFile ("styles.xml").deleteFile();
    EXPECT_EQ (resources->loadValueTree ("styles.xml", {}).getType(), embedded) << "and the embedded one is back once it goes";

    // The new text is exactly as long as the old one, 22 becoming 33, so the size of the file
    // gives no hint of the change. The cache is cleared explicitly before the next load.
    ASSERT_TRUE (malvor::test::rewriteInPlace (layout, "<layout a=\"33\"/>"));
    resources->clearDocumentCache();
    EXPECT_EQ (resources->loadValueTree ("keptLayout.xml", {}).getProperty ("a").toString(), "33") << "read again once forgotten";

    folder.getChildFile ("broken.xml").replaceWithText ("<layout><unclosed></layout>");
    // The second round checks that a failed parse is still reported as an error when the same
    // document is asked for again.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ (resources->loadValueTree ("broken.xml", {}).getType().toString(), "error");
    // The file still exists and its tree was loaded before, but the lookup must follow the current
    // folders. No index holds this name, so the result is a miss, and the only one logged for it.
    resources->getSearchFolders().removeString (folder.get().getFullPathName());
    EXPECT_EQ (resources->loadValueTree ("keptLayout.xml", {}).getType().toString(), "error") << "a folder no longer searched is not read";
    EXPECT_EQ (log.count ("Resource not found: keptLayout.xml"), 1);
}

TEST_F (ResourcesTest, MoveTextToAttributeIgnoresNullAndEmptyName)
{
    Resources::moveTextToAttribute (nullptr, "__text");
    auto element = juce::parseXML ("<a>text</a>");
    Resources::moveTextToAttribute (element.get(), {});
    // JUCE keeps text as a child element of its own, so a count of one means the text was left
    // where it was.
    EXPECT_EQ (element->getNumChildElements(), 1);
    EXPECT_FALSE (element->hasAttribute ("__text"));
}

// ---------------------------------------------------------------------------
juce::ValueTree tree (const char* xml)
{
    return juce::ValueTree::fromXml (xml);
}

TEST (MergeValueTrees, WithoutMatchesChildrenAreAppendedAsCopies)
{
    auto target = tree ("<s a=\"1\"><own/></s>");
    const auto source = tree ("<s a=\"2\" b=\"3\"><x k=\"1\"/><y/></s>");
    // The callback is asked for the counterpart of a source child within the target. An invalid
    // tree means there is none, and the child is then appended.
    velmo::data::mergeValueTrees (target, source, [] (const juce::ValueTree&, const juce::ValueTree&) { return juce::ValueTree(); });

    EXPECT_EQ (target.getProperty ("a").toString(), "2");
    EXPECT_EQ (target.getProperty ("b").toString(), "3");
    ASSERT_EQ (target.getNumChildren(), 3);
    // Existing children keep their place and the appended ones follow in the order of the source.
    EXPECT_EQ (target.getChild (0).getType().toString(), "own");
    EXPECT_EQ (target.getChild (1).getType().toString(), "x");
    EXPECT_EQ (target.getChild (2).getType().toString(), "y");
    target.getChild (1).setProperty ("k", 9, nullptr);
    EXPECT_EQ (source.getChild (0).getProperty ("k").toString(), "1") << "a deep copy, not shared";
}

TEST (MergeValueTrees, MatchesMergeRecursivelyAndAreFoundBeforeAppending)
{
    auto target = tree ("<s><style name=\"a\" c=\"red\"><part p=\"1\"/></style></s>");
    const auto source = tree ("<s><style name=\"a\" c=\"blue\"><part q=\"2\"/></style><style name=\"b\"/><style name=\"b\"/></s>");
    // Returns the first child of the same type and name. Elements without a name compare as equal,
    // since both properties are void, so the two part elements match by type alone.
    const auto byTypeAndName = [] (const juce::ValueTree& t, const juce::ValueTree& child)
    {
        for (const auto& candidate : t)
            if (candidate.getType() == child.getType() && candidate.getProperty ("name") == child.getProperty ("name"))
                return candidate;
        return juce::ValueTree();
    };
    velmo::data::mergeValueTrees (target, source, byTypeAndName);

    // One merged "a" and two appended "b" make three. If children were appended while matches were
    // still being sought, the second "b" would merge into the first and leave two.
    ASSERT_EQ (target.getNumChildren(), 3) << "both \"b\" styles are appended: the first is no match for the second";
    const auto a = target.getChild (0);
    EXPECT_EQ (a.getProperty ("c").toString(), "blue");
    // One part holding both p and q shows that the merge went a level down into the matched style
    // instead of appending a second part.
    ASSERT_EQ (a.getNumChildren(), 1);
    EXPECT_EQ (a.getChild (0).getProperty ("p").toString(), "1");
    EXPECT_EQ (a.getChild (0).getProperty ("q").toString(), "2");
}
} // namespace
