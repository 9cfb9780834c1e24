// Styles, their component copies, painters, the two factories with their registrations,
// and the look-and-feel that draws from a style.
#include "TestStyleTypes.h"
#include "support/LogCapture.h"
#include "velmo_layout/StyleFactory.h"
#include "velmo_layout/StylePainterFactory.h"

#include <gtest/gtest.h>

namespace
{
using malvor::test::TagPainter;
using malvor::test::tree;
using namespace velmo::layout;

// Declaration order matters: the factory is constructed from the painter factory and the palette,
// so both must stand before it, and being destroyed in reverse order they also outlive it. The log
// comes first so that it covers the construction of all three.
class StyleTest : public ::testing::Test
{
protected:
    // The palette is filled after the style factory has been given it. The tests still see these
    // colours in their styles, so the factory must consult the palette when it creates a style and
    // not at its own construction.
    void SetUp() override
    {
        palette.loadFromData (tree (R"(<colourPalette>
          <colours N0="FF000000" N40="FF2E2E2E" N100="FFFFFFFF" cta="FF1A3AF8"/>
          <defaultColours><textButton textColour="N100" backgroundColour="N40" borderColour="N0"/></defaultColours>
        </colourPalette>)"));
    }

    // Returns null for an element that cannot be read, such as one of an unregistered type, so a
    // test that dereferences the result depends on valid XML.
    std::shared_ptr<Style> read (const juce::String& xml) { return styles.createFromData (tree (xml)); }

    malvor::test::LogCapture log;
    StylePainterFactory painters;
    ColourPalette palette;
    StyleFactory styles { painters, palette };
};

TEST_F (StyleTest, ReadsNamePropertiesAsTextAndColoursOverTheTypeDefaults)
{
    const auto style = read (R"(<textButton name="primary" fontHeight="14" FontHeight="9" bold="true">
      <colours textColour="cta" hoverColour="80FFFFFF"/>
    </textButton>)");
    ASSERT_NE (style, nullptr);

    EXPECT_EQ (style->getName(), "primary");
    EXPECT_EQ (style->getComponentType(), juce::Identifier ("textButton"));
    const auto properties = style->getProperties();
    EXPECT_EQ (properties.getValue ("fontHeight"), "14");
    EXPECT_EQ (properties.getValue ("FontHeight"), "9"); // keys are case-sensitive
    // The name is kept apart, behind getName(), and must not show up a second time among the
    // properties.
    EXPECT_FALSE (properties.containsKey ("name"));

    const auto& colours = style->getColours();
    EXPECT_EQ (colours.getColour ("textColour").getARGB(), 0xff1a3af8U);       // own entry over the default
    EXPECT_EQ (colours.getColour ("backgroundColour").getARGB(), 0xff2e2e2eU); // default kept
    // The type has no default for this key. A style may add colours of its own, and eight digits
    // are read as AARRGGBB, here with alpha 0x80.
    EXPECT_EQ (colours.getColour ("hoverColour").getARGB(), 0x80ffffffU);
    EXPECT_TRUE (log.linesWith ("[ERROR]").isEmpty());
}

TEST_F (StyleTest, UnreadableElements)
{
    EXPECT_EQ (styles.createFromData (juce::ValueTree()), nullptr);
    EXPECT_EQ (log.count ("Invalid style data."), 1);

    EXPECT_EQ (read (R"(<notAStyleType name="x"/>)"), nullptr);
    EXPECT_EQ (log.count ("create(notAStyleType) invalid component type."), 1);
    // The direct way into the factory refuses an unregistered type as well, also by returning
    // null.
    EXPECT_EQ (styles.create ("notAStyleType"), nullptr);

    // loadFromData refuses an extending element: the style ends with nothing.
    const auto style = read (R"(<textButton name="base" a="1"/>)");
    // The style already holds a="1" from its first load. A refused load must not leave those old
    // values behind, so the checks below expect no properties and no colours at all.
    style->loadFromData (tree (R"(<textButton name="other" extend="base" b="2"/>)"));
    // The count is two because the log still holds the line from the invalid tree at the start of
    // this test.
    EXPECT_EQ (log.count ("Invalid style data."), 2);
    EXPECT_EQ (style->getProperties().getAllProperties().size(), 0);
    EXPECT_TRUE (style->getColours().getColours().empty());
}

TEST_F (StyleTest, AnExtendedStyleOverridesOnlyWhatItWrites)
{
    // Property "b" is written here and again in the derived style, "a" here alone and "c" there
    // alone, which covers replaced, inherited and added values in one pair.
    const auto base = read (R"(<textButton name="base" a="1" b="1"><colours textColour="cta"/></textButton>)");
    const auto extended = base->createExtendedFromData (
        tree (R"(<textButton name="derived" extend="base" b="2" c="3"><colours borderColour="N100"/></textButton>)"));

    EXPECT_EQ (extended->getName(), "derived");
    EXPECT_EQ (extended->getComponentType(), base->getComponentType());
    const auto properties = extended->getProperties();
    EXPECT_EQ (properties.getValue ("a"), "1");
    EXPECT_EQ (properties.getValue ("b"), "2");
    EXPECT_EQ (properties.getValue ("c"), "3");
    EXPECT_FALSE (properties.containsKey ("extend"));
    EXPECT_EQ (extended->getColours().getColour ("textColour").getARGB(), 0xff1a3af8U);
    // Neither element writes this colour. It is the textButton default N40, which reached the
    // derived style through its base.
    EXPECT_EQ (extended->getColours().getColour ("backgroundColour").getARGB(), 0xff2e2e2eU);
    // The derived element's N100 replaces the type default N0, so a palette name is resolved while
    // extending too.
    EXPECT_EQ (extended->getColours().getColour ("borderColour").getARGB(), 0xffffffffU);

    // The base is unchanged.
    EXPECT_EQ (base->getName(), "base");
    EXPECT_EQ (base->getProperties().getValue ("b"), "1");
    EXPECT_FALSE (base->getProperties().containsKey ("c"));
    // Still the type default N0. Had the two styles shared their colours, the derived N100 would
    // show here as FFFFFFFF.
    EXPECT_EQ (base->getColours().getColour ("borderColour").getARGB(), 0xff000000U);

    // An extending element without a name gets an empty one. Taking over "base" would leave two
    // styles of one type with the same name.
    EXPECT_EQ (base->createExtendedFromData (tree (R"(<textButton extend="base"/>)"))->getName(), "");
}

TEST_F (StyleTest, EveryCloneIsItsOwnCopy)
{
    const auto style = read (R"(<textButton name="s" fontHeight="14"/>)");
    auto first = style->clone();
    auto second = style->clone();

    // All writes go to the first clone. The second clone and the style itself are read afterwards,
    // and a value shared between any of them would show there.
    first->setColour ("textColour", juce::Colours::red);
    first->setProperty ("fontHeight", 20.5);
    first->setColour ("newColour", juce::Colours::blue);

    EXPECT_EQ (first->getString ("fontHeight"), "20.5"); // stored as text
    EXPECT_EQ (first->getColour ("newColour"), juce::Colours::blue);
    EXPECT_EQ (second->getString ("fontHeight"), "14");
    EXPECT_EQ (second->getColour ("textColour").getARGB(), 0xffffffffU);
    EXPECT_EQ (style->getProperties().getValue ("fontHeight"), "14");
    EXPECT_EQ (style->getColours().getColour ("textColour").getARGB(), 0xffffffffU);

    // A missing key gives the caller's fallback here, while getString() on the next line gives an
    // empty string.
    EXPECT_EQ (second->getStringProperty ("missing", "dflt"), "dflt");
    EXPECT_EQ (second->getString ("missing"), "");
    // The fallback 3 differs from the stored 14, so this shows that the text was converted and the
    // fallback not used.
    EXPECT_EQ (second->getProperties().getIntValue ("fontHeight", 3), 14);
    EXPECT_EQ (second->getPainter(), nullptr);

    // Application code may put in a painter of its own.
    auto own = std::make_shared<StylePainter>();
    second->setPainter (own);
    EXPECT_EQ (second->getPainter(), own);
}

TEST_F (StyleTest, CloneMakesTheNamedPainterAndDropsThePainterProperty)
{
    // The rows differ in where the lookup fails. "noSuchPainter" is unknown for textButton, which
    // has a painter registered; "tagPainter" exists, but for textButton and not for textLabel. The
    // two failures have different messages.
    const struct
    {
        const char* xml;
        bool painted;
        const char* error; // nullptr: none
    } cases[] = {
        { R"(<textButton name="tagged" painter="tagPainter" x="1"/>)", true, nullptr },
        { R"(<textButton name="unknown" painter="noSuchPainter" x="1"/>)", false,
          "create(textButton, noSuchPainter) invalid style painter type" },
        { R"(<textLabel name="untyped" painter="tagPainter" x="1"/>)", false,
          "create(textLabel, tagPainter) invalid style painter" },
    };

    for (const auto& c : cases)
    {
        log.clear();
        // The style is a temporary that is released at the end of this statement, so the clone has
        // to hold its own values to be usable in the checks below.
        const auto clone = read (c.xml)->clone();
        EXPECT_EQ (clone->getPainter() != nullptr, c.painted) << c.xml;
        EXPECT_EQ (clone->getString ("painter"), "") << c.xml;
        // getString() also returns an empty text for a key that is present but empty, so the
        // absence of the key needs a check of its own.
        EXPECT_FALSE (clone->getProperties().containsKey ("painter")) << c.xml;
        // A painter that could not be made does not spoil the clone: the other properties are
        // still copied.
        EXPECT_EQ (clone->getString ("x"), "1") << c.xml;
        if (c.error != nullptr)
            EXPECT_EQ (log.count (c.error), 1) << c.xml;
        else
            EXPECT_TRUE (log.linesWith ("[ERROR]").isEmpty()) << c.xml;
    }

    // Each clone gets a painter of its own from the creator.
    const auto tagged = read (R"(<textButton name="tagged" painter="tagPainter"/>)");
    // Both temporary clones live until the comparison is done, so their painters exist at the same
    // time and two equal pointers could only mean one shared painter.
    EXPECT_NE (tagged->clone()->getPainter(), tagged->clone()->getPainter());
}

TEST (StylePainterTest, CallsTheFunctionsThatAreSet)
{
    juce::Image image (juce::Image::ARGB, 4, 4, true);
    juce::Graphics g (image);
    juce::Component component;

    int paints = 0, overs = 0;
    // The first function adds 1 for the very component passed in and 100 for any other, so a wrong
    // component gives a wrong sum instead of going unnoticed.
    const StylePainter both ([&] (juce::Graphics&, juce::Component& c) { paints += &c == &component ? 1 : 100; },
                             [&] (juce::Graphics&, juce::Component&) { ++overs; });
    both.paint (g, component);
    both.paintOverChildren (g, component);
    EXPECT_EQ (paints, 1);
    EXPECT_EQ (overs, 1);

    const StylePainter none;
    none.paint (g, component); // nothing set: nothing happens
    none.paintOverChildren (g, component);
}

TEST (StyleRegistrationTest, QueuedRegistrationsReachEveryNewFactoryAndRepeatsKeepTheFirst)
{
    malvor::test::LogCapture log;
    StylePainterFactory painters; // replays the queued painter of TestStyleTypes.cpp
    ColourPalette palette;
    StyleFactory styles (painters, palette);

    // Nothing has been registered in this test so far. The cast succeeds only for the TagPainter
    // made by the queued creator, not for some other painter.
    EXPECT_NE (std::dynamic_pointer_cast<TagPainter> (painters.create ("textButton", "tagPainter")), nullptr);
    EXPECT_NE (styles.create ("textButton"), nullptr);
    EXPECT_TRUE (log.linesWith ("[ERROR]").isEmpty());

    EXPECT_FALSE (styles.registerComponentStyle ("textButton"));
    EXPECT_EQ (log.count ("Component Style registration failed: textButton is already registered"), 1);
    // "webView" is not among the types queued by TestStyleTypes.cpp. A factory that already exists
    // accepts it and can create it at once.
    EXPECT_TRUE (styles.registerComponentStyle ("webView"));
    EXPECT_NE (styles.create ("webView"), nullptr);

    // The creator offered here makes a plain StylePainter. If it replaced the first one, the cast
    // to TagPainter two checks further down would give null.
    EXPECT_FALSE (painters.registerStylePainter ("textButton", "tagPainter", [] { return std::make_shared<StylePainter>(); }));
    EXPECT_EQ (log.count ("Registration failed: tagPainter is already registered for component: textButton"), 1);
    EXPECT_NE (std::dynamic_pointer_cast<TagPainter> (painters.create ("textButton", "tagPainter")), nullptr);

    // A null creator is refused at registration, so create() finds no entry for it later and has
    // nothing empty to call.
    EXPECT_FALSE (painters.registerStylePainter ("menu", "nullPainter", nullptr));
    EXPECT_EQ (log.linesWith ("Registration failed: nullPainter").size(), 1);
    EXPECT_EQ (painters.create ("menu", "nullPainter"), nullptr);

    // The refused attempt above must not block this component type: a proper creator for "menu" is
    // still accepted.
    EXPECT_TRUE (painters.registerStylePainter ("menu", "plain", [] { return std::make_shared<StylePainter>(); }));
    EXPECT_NE (painters.create ("menu", "plain"), nullptr);
}

// The base template takes the derived type as its argument. Inheriting its constructors lets the
// test build the object straight from a style.
struct TestLookAndFeel : Style::LookAndFeel<TestLookAndFeel>
{
    using Style::LookAndFeel<TestLookAndFeel>::LookAndFeel;
};

TEST_F (StyleTest, ALookAndFeelKeepsItsOwnCopyForItsWholeLife)
{
    auto style = read (R"(<textButton name="tip" fontHeight="13"><colours textColour="cta"/></textButton>)");
    TestLookAndFeel lookAndFeel (*style);
    // Gives up the test's own reference. The look-and-feel was built from a plain reference to the
    // style, so it must have copied what it needs by now.
    style.reset(); // the skin may let its style go

    // Bound as a reference because the last check reads the change back through a second call; a
    // copy made here would take the write with it.
    auto& copy = lookAndFeel.getComponentStyle();
    EXPECT_EQ (copy.getString ("fontHeight"), "13");
    EXPECT_EQ (copy.getColour ("textColour").getARGB(), 0xff1a3af8U);
    copy.setColour ("textColour", juce::Colours::red);
    EXPECT_EQ (lookAndFeel.getComponentStyle().getColour ("textColour"), juce::Colours::red);
}
} // namespace
