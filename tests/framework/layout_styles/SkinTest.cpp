// Skins documents: base documents, skin inheritance, style extension, the default and
// current skin, platform variants, and every failure with its exact log text.
#include "TestStyleTypes.h"
#include "support/FixtureDocumentFolder.h"
#include "support/LogCapture.h"
#include "velmo_layout/SkinManager.h"

#include <gtest/gtest.h>

namespace
{
using malvor::test::tree;
using velmo::layout::Skin;
using velmo::layout::SkinManager;

// Two base documents. The application document lists one, then two, so two wins over one
// and the application document over both. Base one names its own base, "skinsBaseRoot.xml".
const char* const baseOne = R"(<skins name="One" extend="skinsBaseRoot.xml">
  <skin name="Default">
    <colourPalette><colours/><defaultColours/></colourPalette>
    <styles>
      <image name="badge" backgroundImage="one.png" opacity="1"/>
      <textLabel name="caption" fontHeight="12" fontName="One"><colours textColour="N40"/></textLabel>
    </styles>
  </skin>
</skins>)";

// The badge leaves out opacity on purpose: base one's value must survive the merge, which shows
// that styles of the same type and name merge attribute by attribute. "fromTwo" is written in no
// other document, so finding it proves that this one was read.
const char* const baseTwo = R"(<skins name="Two">
  <skin name="Default">
    <styles>
      <image name="badge" backgroundImage="two.png"/>
      <textLabel name="fromTwo" fontHeight="10"/>
    </styles>
  </skin>
</skins>)";

// Reached through base one's extend attribute, not through the application document's list.
// "rootBadge" stands nowhere else, so finding it in a loaded skin shows that bases of bases are
// followed.
const char* const baseRoot = R"(<skins name="Root">
  <skin name="Default"><styles><image name="rootBadge" backgroundImage="root.png"/></styles></skin>
</skins>)";

// The tests count skins, index them by position and count log lines, so an element added, removed
// or moved here changes their numbers. The extend list holds stray spaces, an empty entry and a
// name without ".xml" to exercise its splitting. "early" stands before the "late" it extends, and
// "cross" names a base of another type; both must fail while the styles around them load.
const char* const application = R"(<skins name="Skins" extend=" skinsBaseOne.xml, skinsBaseTwo.xml ,, notADocument">
  <skin name="Default">
    <colourPalette fallbackColour="FFFFFFFF">
      <colours N0="FF000000" N40="FF2E2E2E" N100="FFFFFFFF" cta="FF1A3AF8"/>
      <defaultColours><textLabel textColour="N100" backgroundColour="N0"/></defaultColours>
    </colourPalette>
    <styles>
      <textLabel name="caption" fontHeight="16"/>
      <malvorMenuItem name="mainMenuItem" leftIcon="none" rightIcons=""/>
      <malvorMenuItem name="mainUndoMenuItemMac" extend="mainMenuItem" rightIcons="command.svg,z.svg"/>
      <malvorMenuItem name="mainUndoMenuItemWin" extend="mainMenuItem" rightIcons="ctrl.svg,z.svg"/>
      <textButton name="early" extend="late" x="1"/>
      <textButton name="late" x="2"/>
      <textButton name="cross" extend="caption"/>
      <textLabel name="sevrin" extend="caption"><colour textColour="cta"/></textLabel>
      <textButton name="twice" x="first"/>
      <textButton name="twice" x="second"/>
      <notAStyleType name="unknown"/>
    </styles>
  </skin>
  <skin name="Dark" extend="Default" defaultSkin="true">
    <colourPalette><colours N0="FF050505"/></colourPalette>
    <styles><textLabel name="caption" fontHeight="20"/></styles>
  </skin>
  <skin name="LoopA" extend="LoopB"><colourPalette><colours/><defaultColours/></colourPalette></skin>
  <skin name="LoopB" extend="LoopA"><colourPalette><colours/><defaultColours/></colourPalette></skin>
  <skin name="Orphan" extend="Nobody"><colourPalette><colours/><defaultColours/></colourPalette></skin>
  <skin name="Bare"/>
  <notASkin/>
</skins>)";

// The log capture is declared before the manager, so it is constructed first and destroyed last,
// and is in place for whatever the manager logs during its life. Each test gets a new log and a
// new manager; the document folder is shared by the suite.
class SkinTest : public ::testing::Test
{
protected:
    // Runs once, before the first test of the suite. "skinsSelf.xml" lists itself as its base and
    // "skinsNotSkins.xml" has the wrong root element; both serve the table in
    // BrokenDocumentsAndBases. "skinsMissing.xml", also named there, must stay out of this folder.
    static void SetUpTestSuite()
    {
        documents = std::make_unique<malvor::test::FixtureDocumentFolder>();
        documents->add ("skinsBaseOne.xml", baseOne);
        documents->add ("skinsBaseTwo.xml", baseTwo);
        documents->add ("skinsBaseRoot.xml", baseRoot);
        documents->add ("skinsSelf.xml", R"(<skins extend="skinsSelf.xml"><skin name="S"><colourPalette><colours/><defaultColours/></colourPalette></skin></skins>)");
        documents->add ("skinsNotSkins.xml", "<layout/>");
    }

    // Ends the folder's life with the suite. Left to the static pointer, it would last until
    // static destruction at program exit.
    static void TearDownTestSuite() { documents.reset(); }

    static juce::String property (const std::shared_ptr<velmo::layout::Style>& style, const char* name)
    {
        return style != nullptr ? style->getProperties().getValue (name, "<none>") : "<no style>";
    }

    // Static because the suite's set-up and tear-down are static functions, and inline so that the
    // definition can stand inside the class.
    inline static std::unique_ptr<malvor::test::FixtureDocumentFolder> documents;
    malvor::test::LogCapture log;
    SkinManager skins;
};

TEST_F (SkinTest, BaseDocumentsMergeUnderTheApplicationDocument)
{
    skins.loadSkins (tree (application));
    // The first skin is taken from the list because getSkin() would return "Dark", which the
    // document marks as its default.
    const auto skin = skins.getSkins().front();
    ASSERT_EQ (skin->getName(), "Default");

    // The badge of base one, its image replaced by base two, its opacity kept.
    const auto badge = skin->getStyle ("image", "badge");
    // Both bases write this attribute. The list is applied from left to right, so base two, named
    // second, replaces "one.png".
    EXPECT_EQ (property (badge, "backgroundImage"), "two.png");
    EXPECT_EQ (property (badge, "opacity"), "1");
    EXPECT_NE (skin->getStyle ("image", "rootBadge"), nullptr); // base one's own base
    EXPECT_NE (skin->getStyle ("textLabel", "fromTwo"), nullptr);

    // The application repeats base one's caption: only what it writes changes.
    const auto caption = skin->getStyle ("textLabel", "caption");
    EXPECT_EQ (property (caption, "fontHeight"), "16");
    EXPECT_EQ (property (caption, "fontName"), "One");
    // Base one's own palette is empty, so its textColour="N40" can resolve only if style colours
    // are read after the documents' palettes have been merged.
    EXPECT_EQ (caption->getColours().getColour ("textColour").getARGB(), 0xff2e2e2eU); // N40 of the merged palette
    // No caption writes a background. The colour comes from the application's default colours for
    // textLabel, where backgroundColour is N0, which is FF000000.
    EXPECT_EQ (caption->getColours().getColour ("backgroundColour").getARGB(), 0xff000000U);

    // "notADocument" does not end in ".xml" and is skipped without a word.
    EXPECT_TRUE (log.linesWith ("notADocument").isEmpty());
    // The searched word occurs both in "Circular skin inheritance" and in "Circular skins
    // inheritance", so a total of two also shows that no cycle among the documents was reported.
    EXPECT_EQ (log.linesWith ("inheritance").size(), 2); // the two skin cycles below, nothing else
}

TEST_F (SkinTest, StylesExtendEarlierStylesOfTheirOwnType)
{
    skins.loadSkins (tree (application));
    const auto skin = skins.getSkins().front();

    const auto mac = skin->getStyle ("malvorMenuItem", "mainUndoMenuItemMac");
    // The name is given without a suffix, and no style in the document is called exactly that. The
    // expectations below want the variant whose name ends in "Win".
    const auto win = skin->getPlatformStyle ("malvorMenuItem", "mainUndoMenuItem");
    EXPECT_EQ (property (mac, "rightIcons"), "command.svg,z.svg");
    EXPECT_EQ (property (win, "rightIcons"), "ctrl.svg,z.svg");
    // "leftIcon" is written on mainMenuItem alone, so this value has come through the extension,
    // while rightIcons above was replaced by the variant's own text.
    EXPECT_EQ (property (win, "leftIcon"), "none");
    EXPECT_EQ (property (win, "extend"), "<none>");
    // The lines above tolerate a null style through property(). The next one dereferences it, so
    // the test has to stop here if the lookup failed.
    ASSERT_NE (win, nullptr);
    EXPECT_EQ (win->getName(), "mainUndoMenuItemWin");

    // A child other than "colours" is ignored: a plain copy of the base under its own name.
    const auto sevrin = skin->getStyle ("textLabel", "sevrin");
    // The height is 16, the application's value, and not base one's 12: the style was extended
    // from the caption as it stood after the documents were merged.
    EXPECT_EQ (property (sevrin, "fontHeight"), "16");
    EXPECT_EQ (sevrin->getColours().getColour ("textColour").getARGB(), 0xff2e2e2eU);

    // The later of two equal (type, name) pairs replaces the earlier.
    EXPECT_EQ (property (skin->getStyle ("textButton", "twice"), "x"), "second");

    // Loading has already logged "Cannot find style" lines for the missing bases. Clearing them
    // leaves only what the three lookups below write.
    log.clear();
    EXPECT_EQ (skin->getStyle ("textButton", "early"), nullptr); // its base came later
    // A base is searched by type and name together. A "caption" exists, but as a textLabel, so a
    // textButton cannot extend it and is left out of the skin.
    EXPECT_EQ (skin->getStyle ("textButton", "cross"), nullptr); // its base is a textLabel
    EXPECT_EQ (skin->getStyle ("textLabel", "unknown"), nullptr);
    // A lookup logs the name that was asked for, "early", whereas loading logged the base that was
    // missing, "late".
    EXPECT_EQ (log.count ("Cannot find style: early"), 1);
    EXPECT_EQ (log.count ("Cannot find style: cross"), 1);
}

TEST_F (SkinTest, ReadingTheDocumentLogsEachUnusableStyleAfterItsCause)
{
    skins.loadSkins (tree (application));

    juce::StringArray styleFaults;
    for (const auto& line : log.lines())
    {
        // Strips the log line down to its message. The two cuts at "] " drop the bracketed fields
        // in front, and the cut at the last " {" drops the tail: "[a] [b] Cannot find style: late
        // {c}" becomes "Cannot find style: late". A line without two such brackets becomes empty
        // and fails the filter below.
        const auto message = line.fromFirstOccurrenceOf ("] ", false, false)
                                 .fromFirstOccurrenceOf ("] ", false, false)
                                 .upToLastOccurrenceOf (" {", false, false);
        // Loading this document also logs the skin cycles, the missing base skin and the missing
        // palette. The prefixes keep the style faults and leave those out.
        if (message.startsWith ("Cannot find style") || message.startsWith ("Invalid style")
            || message.startsWith ("create("))
            styleFaults.add (message);
    }

    // In document order, each cause before the skin's line; Dark inherits Default's styles,
    // and with them the same three faults.
    juce::StringArray expected;
    // Two skins, three causes and two lines for each make 12 expected lines. The causes belong, in
    // order, to "early", "cross" and the unknown element type; the first two name the base that
    // was not found, not the style that needed it.
    for (const juce::String skinName : { "Default", "Dark" })
        for (const auto* cause : { "Cannot find style: late", "Cannot find style: caption",
                                   "create(notAStyleType) invalid component type." })
            expected.addArray (juce::StringArray { cause, "Invalid style in skin: " + skinName });
    // Comparing the joined text checks order and number at once, and a failure prints both
    // sequences in full.
    EXPECT_EQ (styleFaults.joinIntoString ("\n"), expected.joinIntoString ("\n"));
}

TEST_F (SkinTest, SkinInheritanceCyclesAndMissingBases)
{
    skins.loadSkins (tree (application));
    // The list keeps the order of the document, which the fixed positions below rely on: 1 is
    // "Dark", 4 is "Orphan" and 6 is the child that is not a skin.
    const auto& all = skins.getSkins();
    // A fatal check, because all[6] is read further down and a shorter list would be indexed past
    // its end.
    ASSERT_EQ (all.size(), 7u); // the non-skin child becomes an empty skin in the list

    // Dark extends Default: its palette entry and its caption win, the rest is Default's.
    const auto dark = all[1];
    EXPECT_EQ (dark->getName(), "Dark");
    EXPECT_EQ (dark->getColourPalette().getColour ("N0").getARGB(), 0xff050505U);
    EXPECT_EQ (dark->getColourPalette().getColour ("cta").getARGB(), 0xff1a3af8U);
    EXPECT_EQ (property (dark->getStyle ("textLabel", "caption"), "fontHeight"), "20");
    EXPECT_EQ (property (dark->getStyle ("textLabel", "caption"), "fontName"), "One");
    // Neither caption writes a background, so the textLabel default applies, and that default
    // names N0. Dark redefines N0, and the result is FF050505 and not Default's FF000000:
    // inherited colour names are resolved again against the extending skin's palette.
    EXPECT_EQ (dark->getStyle ("textLabel", "caption")->getColours().getColour ("backgroundColour").getARGB(),
               0xff050505U);
    EXPECT_EQ (property (dark->getStyle ("image", "badge"), "backgroundImage"), "two.png");

    // Marked "defaultSkin", Dark is both default and current.
    EXPECT_EQ (skins.getDefaultSkin(), dark);
    // These are comparisons of pointers, so the manager must hand out the very skin that stands in
    // its list, not an equal copy.
    EXPECT_EQ (skins.getSkin(), dark);

    // The two skins name each other. One line for each name shows that following the cycle stops
    // when it closes and that the same cycle is not reported again and again.
    EXPECT_EQ (log.count ("Circular skin inheritance: LoopA"), 1);
    EXPECT_EQ (log.count ("Circular skin inheritance: LoopB"), 1);
    EXPECT_EQ (log.count ("Could not find base skin: Nobody"), 1);
    // A skin whose base is missing still takes its place in the list, so the positions of the
    // skins after it do not shift.
    EXPECT_EQ (all[4]->getName(), "Orphan");
    EXPECT_EQ (log.count ("Colour palette not found in skin: Bare"), 1);
    EXPECT_EQ (log.count ("velmo::layout::Skin::loadFromData() invalid skin data."), 1);
    EXPECT_EQ (all[6]->getName(), "");
}

TEST_F (SkinTest, TheFirstSkinIsTheDefaultWhenNoneIsMarked)
{
    // Skin B writes the attribute with the value "false". It must be judged by its value and not
    // by its presence, or B would become the default here.
    skins.loadSkins (tree (R"(<skins><skin name="A"><colourPalette><colours/><defaultColours/></colourPalette></skin>
                                     <skin name="B" defaultSkin="false"><colourPalette><colours/><defaultColours/></colourPalette></skin></skins>)"));
    ASSERT_NE (skins.getDefaultSkin(), nullptr);
    EXPECT_EQ (skins.getDefaultSkin()->getName(), "A");
    EXPECT_EQ (skins.getSkin(), skins.getDefaultSkin());

    // Clearing has to drop the default and the current skin together with the list; otherwise
    // either pointer would keep a removed skin alive.
    skins.clear();
    EXPECT_TRUE (skins.getSkins().empty());
    EXPECT_EQ (skins.getSkin(), nullptr);
    EXPECT_EQ (skins.getDefaultSkin(), nullptr);
}

TEST_F (SkinTest, BrokenDocumentsAndBases)
{
    // Each row holds a document, the log line it must cause and the number of skins left
    // afterwards. A faulty base does not stop the load: "M" survives both bad bases. In the
    // "skinsSelf.xml" row the application document has no skin of its own, so the one skin counted
    // comes from the base.
    const struct
    {
        const char* xml;
        const char* message;
        size_t skinCount;
    } cases[] = {
        { "<error/>", "Invalid skins data.", 0 },
        { R"(<skins name="Empty"/>)", "Undefined skins.", 0 },
        { R"(<skins extend="skinsSelf.xml"/>)", "Circular skins inheritance: skinsSelf.xml", 1 },
        { R"(<skins extend="skinsMissing.xml"><skin name="M"/></skins>)", "Invalid base skins data: skinsMissing.xml", 1 },
        { R"(<skins extend="skinsNotSkins.xml"><skin name="M"/></skins>)", "Invalid base skins data: skinsNotSkins.xml", 1 },
    };

    for (const auto& c : cases)
    {
        // One manager and one log serve all rows. The log is cleared to count each row alone,
        // while the skins are left in place on purpose: three rows in a row expect exactly one
        // skin, so a load must replace the earlier list and not add to it.
        log.clear();
        skins.loadSkins (tree (c.xml));
        EXPECT_EQ (log.count (c.message), 1) << c.xml;
        EXPECT_EQ (skins.getSkins().size(), c.skinCount) << c.xml;
        // There is a current skin exactly when the list is not empty.
        EXPECT_EQ (skins.getSkin() != nullptr, c.skinCount > 0) << c.xml;
    }

    // A base named without ".xml" is no base at all.
    log.clear();
    // The skin writes out an empty palette because a skin without one logs "Colour palette not
    // found", and the next check wants a log with no lines at all.
    skins.loadSkins (tree (R"(<skins extend="skinsBaseTwo"><skin name="Default"><colourPalette><colours/><defaultColours/></colourPalette></skin></skins>)"));
    // This must come before the lookup below, since asking for a style that does not exist writes
    // a log line itself.
    EXPECT_TRUE (log.lines().isEmpty()) << log.lines().joinIntoString ("\n");
    EXPECT_EQ (skins.getSkin()->getStyle ("textLabel", "fromTwo"), nullptr);

    // A base reached on two paths (directly, and through base one) is no cycle.
    log.clear();
    // "skinsBaseRoot.xml" is read twice here. Only a document met again on the chain being
    // followed is a cycle, so a plain list of documents already seen would give a wrong report.
    skins.loadSkins (tree (R"(<skins extend="skinsBaseRoot.xml,skinsBaseOne.xml"><skin name="Default"/></skins>)"));
    EXPECT_TRUE (log.linesWith ("inheritance").isEmpty()) << log.lines().joinIntoString ("\n");
    EXPECT_NE (skins.getSkin()->getStyle ("image", "rootBadge"), nullptr);
}

TEST_F (SkinTest, ASixDigitColourKeepsAlphaZeroAndIsReportedOnceWithItsOwner)
{
    // The document mixes five six-digit texts with an eight-digit one and with palette names,
    // spread over the fallback colour, the palette, the default colours and two styles, because
    // the owner named in the message differs for each place.
    skins.loadSkins (tree (R"(<skins><skin name="Default">
      <colourPalette fallbackColour="FFFFFF">
        <colours N0="FF000000" accent="45F862" wide="FF45F862"/>
        <defaultColours><textButton textColour="N0" glow="102030"/></defaultColours>
      </colourPalette>
      <styles>
        <textButton name="primary"><colours hover="ABCDEF" named="accent" tag="N40"/></textButton>
        <textButton name="secondary" extend="primary"><colours press="#123456"/></textButton>
      </styles>
    </skin></skins>)"));
    const auto skin = skins.getSkin();
    ASSERT_NE (skin, nullptr);

    // The colours are looked up while the table is being built, so the skin must have been checked
    // for null before this point. Six digits fill the lower three bytes and leave the alpha byte
    // zero: "45F862" reads as 0x0045F862. A leading "#" does not change the value, but the message
    // quotes it as written.
    const struct
    {
        const char* message;
        juce::uint32 argb;
        juce::Colour colour;
    } cases[] = {
        { "Six-digit colour fallbackColour=\"FFFFFF\" in palette of skin \"Default\" reads with alpha 0 (transparent); write it as AARRGGBB.",
          0x00ffffff, skin->getColourPalette().getColours().getFallbackColour() },
        { "Six-digit colour accent=\"45F862\" in palette of skin \"Default\" reads with alpha 0 (transparent); write it as AARRGGBB.",
          0x0045f862, skin->getColourPalette().getColour ("accent") },
        { "Six-digit colour glow=\"102030\" in default colours of textButton in palette of skin \"Default\" reads with alpha 0 (transparent); write it as AARRGGBB.",
          0x00102030, skin->getColourPalette().getDefaultColours ("textButton").getColour ("glow") },
        { "Six-digit colour hover=\"ABCDEF\" in style \"primary\" of textButton reads with alpha 0 (transparent); write it as AARRGGBB.",
          0x00abcdef, skin->getStyle ("textButton", "primary")->getColours().getColour ("hover") },
        { "Six-digit colour press=\"#123456\" in style \"secondary\" of textButton reads with alpha 0 (transparent); write it as AARRGGBB.",
          0x00123456, skin->getStyle ("textButton", "secondary")->getColours().getColour ("press") },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (c.colour.getARGB(), c.argb) << c.message;
        EXPECT_EQ (log.count (c.message), 1) << c.message;
        // The level field is five characters wide, so the blank before the bracket belongs to the
        // text searched for.
        EXPECT_TRUE (log.lineWithMessage (c.message).contains ("[WARN ]")) << c.message;
    }

    // One line per six-digit text: a palette name resolving to one ("named"), eight digits,
    // and a name read as hex ("N40") say nothing; the extended style's inherited "hover" is
    // not read again.
    EXPECT_EQ (log.linesWith ("Six-digit colour").size(), 5) << log.lines().joinIntoString ("\n");
    // "named" takes over the value of "accent", alpha zero included, although the warning was
    // given once, for the palette entry.
    EXPECT_EQ (skin->getStyle ("textButton", "primary")->getColours().getColour ("named").getARGB(), 0x0045f862U);
    // The six-digit form is a warning and must not add a line at error level.
    EXPECT_TRUE (log.linesWith ("[ERROR]").isEmpty()) << log.lines().joinIntoString ("\n");
}
} // namespace
