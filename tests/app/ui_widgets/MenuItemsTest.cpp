// The application's menu items and section titles drawn from their styles (background
// insets and corners, state colours, icon runs), how they join a menu (numbers, actions, the
// title's result) and the rounded-corners effect. Items are drawn into images; the state
// tests show the menu, since an item learns its text and flags from the menu that holds it.
#include "Product/Resources/ApplicationResources.h"
#include "app/ui/layout/LayoutTypes.h"
#include "app/ui/layout/MalvorMenuItem.h"
#include "app/ui/layout/MalvorMenuSectionText.h"
#include "app/ui/layout/RoundedCornersEffect.h"
#include "support/LayoutTypes.h"
#include "support/LogCapture.h"
#include "support/TestSupport.h"
#include "velmo_core/data/Resources.h"
#include "velmo_layout/Factory.h"
#include "velmo_layout/LayoutBuilders.h"
#include "velmo_layout/Skin.h"
#include "velmo_layout/SkinManager.h"
#include "support/ScreenLogGuard.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
using namespace velmo::malvor::common::layout;

// These must equal the palette of the skin loaded in the fixture (R, G, B, W, K), since the pixel
// checks compare against them exactly.
const juce::Colour red { 0xffff0000 }, green { 0xff00ff00 }, blue { 0xff0000ff }, white { 0xffffffff }, grey { 0xff808080 };

// One 10 x 10 icon, "redIcon.svg", filled red.
const char* iconResource (const char* key, int& size)
{
    static const char* icon = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10"><rect x="0" y="0" width="10" height="10" fill="#ff0000"/></svg>)";
    // The key has an underscore where the styles write "redIcon.svg" with a dot, so the comparison
    // is made on the resource form of the name. Any other key gives null and size 0, which the
    // missing icon test relies on.
    const char* found = std::strcmp (key, "redIcon_svg") == 0 ? icon : nullptr;
    size = found != nullptr ? static_cast<int> (std::strlen (found)) : 0;
    return found;
}

// Every state colour of a style: background, text, marker, prefix.
juce::String stateColours (const char* disabled, const char* normal, const char* highlighted, const char* ticked, const char* both)
{
    // Builds 20 attributes, four roles by five states, each with a leading space so that the text
    // can be spliced straight after "<colours". The arguments colour the background role only; the
    // other three roles are W in every state, so a pixel of text cannot be mistaken for a state's
    // background.
    juce::String colours;
    for (const char* role : { "item", "itemText", "itemMarker", "itemPrefixText" })
    {
        const bool background = std::strcmp (role, "item") == 0;
        colours << " " << role << "DisabledColour=\"" << (background ? disabled : "W") << "\"";
        colours << " " << role << "NormalColour=\"" << (background ? normal : "W") << "\"";
        colours << " " << role << "HighlightedColour=\"" << (background ? highlighted : "W") << "\"";
        colours << " " << role << "TickedColour=\"" << (background ? ticked : "W") << "\"";
        colours << " " << role << "TickedHighlightedColour=\"" << (background ? both : "W") << "\"";
    }
    return colours;
}

// Holds one skin of small styles, each differing from "bare" in the few properties its test is
// about. Tests either build an item directly from a style, which draws it in the normal state
// without text, or add it to a menu and call show() when text, tick or enabled state matter.
struct MenuItems : ::testing::Test
{
    MenuItems()
    {
        // Registered before any item is built from a style, because the icon runs name redIcon.svg
        // and get its data through this function.
        velmo::data::Resources::getInstance()->addNamedResourceFunction (&iconResource);
        malvor::test::ScreenLogGuard::expect ("missingIcon.svg"); // an icon the resources lack, on purpose
        // Backgrounds by state: disabled green, normal blue, highlighted red, ticked grey, and red
        // again when both ticked and highlighted.
        const auto colours = stateColours ("G", "B", "R", "K", "R");
        factory.getSkinManager().loadSkins (juce::ValueTree::fromXml (R"(
            <skins name="S"><skin name="Default" defaultSkin="true">
              <colourPalette><colours R="ffff0000" G="ff00ff00" B="ff0000ff" W="ffffffff" K="ff808080"/><defaultColours/></colourPalette>
              <styles>
                <malvorMenuItem name="bare"><colours )" + colours + R"(/></malvorMenuItem>
                <malvorMenuItem name="rounded" cornerSize="8" lineWidth="2"><colours )" + colours + R"(/></malvorMenuItem>
                <malvorMenuItem name="roundedBottom" cornerSize="8" lineWidth="2" roundBottomLeft="true" roundBottomRight="true">
                  <colours )" + colours + R"(/></malvorMenuItem>
                <malvorMenuItem name="iconOnRight" rightIcons="redIcon.svg" margin="4"><colours )" + colours + R"(/></malvorMenuItem>
                <malvorMenuItem name="iconPulledIn" rightIcons="redIcon.svg" margin="4" rightIconsIndentation="-8"><colours )" + colours + R"(/></malvorMenuItem>
                <malvorMenuItem name="iconWhenTicked" rightIcons="redIcon.svg" showRightIconsWhenTicked="true"><colours )" + colours + R"(/></malvorMenuItem>
                <malvorMenuItem name="twoLeftIcons" leftIcons="missingIcon.svg,redIcon.svg" preferredWidth="120" preferredHeight="24"/>
                <malvorMenuSectionText name="title" margin="6" fontHeight="13" preferredWidth="120" preferredHeight="20">
                  <colours textColour="W"/></malvorMenuSectionText>
              </styles></skin></skins>)"));
    }

    // show() returns with the menu still open, so a test may end before anything was chosen. The
    // menus are dismissed here, in the destructor's body, while the factory and its styles still
    // exist.
    ~MenuItems() override { juce::PopupMenu::dismissAllActiveMenus(); }

    // Looks the style up in the current skin by type and name. Only "title" is a section text; a
    // further style of that type needs its name added to this choice, or it is searched for among
    // the menu items.
    std::shared_ptr<const velmo::layout::Style> style (const juce::String& name)
    {
        const juce::Identifier type (name == "title" ? "malvorMenuSectionText" : "malvorMenuItem");
        return factory.getSkinManager().getSkin()->getStyle (type, name);
    }

    /** Opens the menu, so that its items know their menu entries. */
    void show (juce::PopupMenu& menu, std::function<void (int)> onResult = {})
    {
        // Returns at once; the result reaches onResult later through the message loop, so a test
        // that needs it has to run the loop. Locals captured by reference in onResult must live
        // until then.
        menu.showMenuAsync (juce::PopupMenu::Options().withTargetScreenArea ({ 300, 300, 1, 1 }),
                            [onResult] (int result) {
                                // Most tests pass no callback, and calling an empty std::function
                                // would throw.
                                if (onResult)
                                    onResult (result);
                            });
    }

    // The index counts every entry, separators included, so it can differ from the item's number:
    // with a separator at index 1, the entry at index 2 has number 2. Returns null for an entry
    // without a custom component and for an index past the end. The menu keeps ownership, so the
    // pointer must not be used after the menu is gone.
    static juce::PopupMenu::CustomComponent* componentOf (juce::PopupMenu& menu, int index)
    {
        juce::PopupMenu::MenuItemIterator items (menu);
        for (int i = 0; items.next(); ++i)
            if (i == index)
                return items.getItem().customComponent.get();
        return nullptr;
    }

    /** The component drawn alone into an image of the given size. */
    static juce::Image draw (juce::Component& component, int w, int h)
    {
        // Replaces whatever size the menu gave the component, so one image pixel is one unit of
        // the component and the expected coordinates can be worked out from w and h.
        component.setSize (w, h);
        // Cleared to transparent, so alpha 0 in a check means that nothing was painted there.
        juce::Image image (juce::Image::ARGB, w, h, true);
        juce::Graphics g (image);
        component.paintEntireComponent (g, false);
        return image;
    }

    // Fills the same kind of image through the same kind of graphics context as draw(), so
    // antialiased edges can be compared pixel by pixel. Blue, the normal background, is set first;
    // the fill may choose another colour.
    static juce::Image fillReference (int w, int h, const std::function<void (juce::Graphics&)>& fill)
    {
        juce::Image image (juce::Image::ARGB, w, h, true);
        juce::Graphics g (image);
        g.setColour (blue);
        fill (g);
        return image;
    }

    // Exact comparison without tolerance. Only the bounds of a are scanned, so both images have to
    // be made with the same size.
    static bool sameImages (const juce::Image& a, const juce::Image& b)
    {
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return false;
        return true;
    }

    malvor::test::LayoutTypes types;
    // Declared before the factory because members are built in this order: root exists when the
    // factory receives it and is destroyed after it.
    juce::Component root;
    velmo::layout::Factory factory { root };
};

TEST_F (MenuItems, ABareStyleAsksForNoSizeAndFillsTheWholeItemWithTextFromTheLeftEdge)
{
    juce::PopupMenu menu;
    addMalvorMenuItem (menu, style ("bare"), "Wide", false, true, {});
    auto* item = dynamic_cast<MalvorMenuItem*> (componentOf (menu, 0));
    ASSERT_NE (item, nullptr);
    // Starting from -1 shows that the zeros below were written by getIdealSize and not left over.
    int w = -1, h = -1;
    item->getIdealSize (w, h);
    EXPECT_EQ (w, 0);
    EXPECT_EQ (h, 0);
    EXPECT_FLOAT_EQ (item->getFont().getHeight(), 11.0f);

    show (menu);
    ASSERT_NE (item->getItem(), nullptr);
    const auto image = draw (*item, 80, 20);
    // Scans column by column for the first pixel that is not background. The break leaves only the
    // inner loop; the outer one stops on its own condition. If nothing is found the value stays
    // -1, which the check for at least 0 reports.
    int firstTextColumn = -1;
    for (int x = 0; x < 80 && firstTextColumn < 0; ++x)
        for (int y = 0; y < 20; ++y)
            if (image.getPixelAt (x, y) != blue)
            {
                firstTextColumn = x;
                break;
            }
    EXPECT_EQ (image.getPixelAt (79, 0), blue);
    EXPECT_EQ (image.getPixelAt (0, 19), blue);
    EXPECT_EQ (image.getPixelAt (79, 10), blue);
    EXPECT_GE (firstTextColumn, 0) << "the text is drawn";
    // Up to two columns are allowed for the space a glyph keeps on its own left side.
    EXPECT_LE (firstTextColumn, 2) << "the text starts at the left edge";
}

TEST_F (MenuItems, TheLineWidthInsetsTheBackgroundAndReducesAnUnflaggedCornerRadius)
{
    // Never joins a menu, so there is no text and the whole picture can be compared with a plain
    // fill.
    MalvorMenuItem rounded (*style ("rounded"));
    const auto image = draw (rounded, 40, 20);

    // Inset 2 left and right, 1 top and bottom.
    EXPECT_EQ (image.getPixelAt (1, 10).getAlpha(), 0);
    // Columns 2 to 37 are filled: 40 less 2 on each side leaves 36. Rows 1 to 18 likewise: 20 less
    // 1 on each side leaves 18.
    EXPECT_EQ (image.getPixelAt (2, 10), blue);
    EXPECT_EQ (image.getPixelAt (37, 10), blue);
    EXPECT_EQ (image.getPixelAt (38, 10).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (20, 0).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (20, 1), blue);
    EXPECT_EQ (image.getPixelAt (20, 18), blue);
    EXPECT_EQ (image.getPixelAt (20, 19).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (2, 1).getAlpha(), 0) << "the corners are rounded";

    // Radius 6 (8 less the line width), not 8.
    const juce::Rectangle<float> inset (2.0f, 1.0f, 36.0f, 18.0f);
    EXPECT_TRUE (sameImages (image, fillReference (40, 20, [&] (juce::Graphics& g) { g.fillRoundedRectangle (inset, 6.0f); })));
    // The counter-check shows that the comparison can tell the two radii apart, so the match with
    // 6 means something.
    EXPECT_FALSE (sameImages (image, fillReference (40, 20, [&] (juce::Graphics& g) { g.fillRoundedRectangle (inset, 8.0f); })));
}

TEST_F (MenuItems, TheShippedMainMenuItemIsInsetByTwoAndOneWithCornersOfSix)
{
    velmo::data::Resources::getInstance()->addNamedResourceFunction (velmo::malvor::getApplicationResource);
    // A separate factory keeps the shipped skin apart from the fixture's small one.
    velmo::layout::Factory shipped { root };
    shipped.getSkinManager().loadSkins (juce::ValueTree::fromXml (
        malvor::test::sourceRoot().getChildFile ("Product/Resources/mvc/styles/styles.xml").loadFileAsString()));
    auto skin = shipped.getSkinManager().getSkin();
    ASSERT_NE (skin, nullptr);
    const auto mainMenuItem = skin->getStyle ("malvorMenuItem", "mainMenuItem");
    ASSERT_NE (mainMenuItem, nullptr);

    // Starts after the skin is loaded, so the check at the end covers only errors logged while the
    // item is created, measured and drawn.
    malvor::test::LogCapture log;
    juce::PopupMenu menu;
    // The empty text leaves only the background, which makes the full comparison below possible.
    addMalvorMenuItem (menu, mainMenuItem, {}, false, true, {});
    auto* item = componentOf (menu, 0);
    int w = 0, h = 0;
    item->getIdealSize (w, h);
    EXPECT_EQ (juce::Point<int> (w, h), juce::Point<int> (222, 38));

    const auto image = draw (*item, 222, 38);
    const juce::Colour n30 (0xff1e1e1e);
    const auto expected = fillReference (222, 38, [&] (juce::Graphics& g) {
        // Replaces the blue set by fillReference. The rectangle follows from the ideal size: 222 -
        // 2 x 2 = 218 wide and 38 - 2 x 1 = 36 high.
        g.setColour (n30);
        g.fillRoundedRectangle ({ 2.0f, 1.0f, 218.0f, 36.0f }, 6.0f);
    });
    EXPECT_TRUE (sameImages (image, expected));
    EXPECT_EQ (image.getPixelAt (1, 19).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (2, 19), n30);
    EXPECT_EQ (image.getPixelAt (111, 0).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (111, 1), n30);
    EXPECT_TRUE (log.linesWith ("[ERROR]").isEmpty()) << log.lines().joinIntoString ("\n");
}

TEST_F (MenuItems, CornerFlagsRoundOnlyTheirCornersByTheFullCornerSize)
{
    MalvorMenuItem rounded (*style ("roundedBottom"));
    const auto image = draw (rounded, 40, 20);
    EXPECT_EQ (image.getPixelAt (2, 1), blue) << "top corners stay square";
    EXPECT_EQ (image.getPixelAt (37, 1), blue);
    EXPECT_EQ (image.getPixelAt (2, 18).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (37, 18).getAlpha(), 0);

    EXPECT_TRUE (sameImages (image, fillReference (40, 20, [] (juce::Graphics& g) {
        juce::Path path;
        // The radius is the full 8 here, not 8 - 2 as for a style without corner flags. The four
        // flags stand for top left, top right, bottom left and bottom right.
        path.addRoundedRectangle (2.0f, 1.0f, 36.0f, 18.0f, 8.0f, 8.0f, false, false, true, true);
        g.fillPath (path);
    })));
}

TEST_F (MenuItems, TheStateColumnFollowsTheFlagsAndADisabledItemHidesItsIcons)
{
    // Disabled takes precedence: the last case is also ticked and highlighted, yet expects green
    // and no icon. Among enabled items the highlight wins over the tick.
    struct Case
    {
        bool enabled, ticked, highlighted;
        juce::Colour background;
        bool iconShown;
    };
    const Case cases[] = {
        { true, false, false, blue, true },   { true, false, true, red, true },     { true, true, false, grey, true },
        { true, true, true, red, true },      { false, false, false, green, false }, { false, true, true, green, false },
    };

    juce::PopupMenu menu;
    for (const auto& c : cases)
        addMalvorMenuItem (menu, style ("iconOnRight"), {}, c.ticked, c.enabled, {});
    show (menu);

    for (int i = 0; i < (int) std::size (cases); ++i)
    {
        const auto& c = cases[i];
        auto* item = componentOf (menu, i);
        ASSERT_NE (item, nullptr);
        // Ticked and enabled come from the menu entry, but the highlight belongs to the component
        // and is set by hand in place of the mouse.
        item->setHighlighted (c.highlighted);
        const auto image = draw (*item, 60, 20);
        SCOPED_TRACE (testing::Message() << "enabled " << c.enabled << ", ticked " << c.ticked << ", highlighted " << c.highlighted);
        EXPECT_EQ (image.getPixelAt (10, 10), c.background);
        // The icon's 10 x 10 square ends at the margin, 4 from the right edge.
        EXPECT_EQ (image.getPixelAt (50, 10), c.iconShown ? red : c.background);
        // The icon takes columns 46 to 55 (60 - 4 - 10 onwards), so column 57 lies in the margin
        // and has to show the background.
        EXPECT_EQ (image.getPixelAt (57, 10), c.background);
    }
}

TEST_F (MenuItems, IconRunsFollowTheirIndentationTheTickedRuleAndSkipMissingNames)
{
    {
        // The right edge is 100 - 4 - 8 = 88, so the 10 pixel icon covers columns 78 to 87; the
        // checks sit on both sides of each edge.
        MalvorMenuItem pulledIn (*style ("iconPulledIn"));
        const auto image = draw (pulledIn, 100, 20);
        EXPECT_EQ (image.getPixelAt (87, 10), red) << "the icon's right edge lies 8 inside the margin";
        EXPECT_EQ (image.getPixelAt (88, 10), blue);
        EXPECT_EQ (image.getPixelAt (78, 10), red);
        EXPECT_EQ (image.getPixelAt (77, 10), blue);
    }

    juce::PopupMenu menu;
    addMalvorMenuItem (menu, style ("iconWhenTicked"), "Ticked", true, true, {});
    addMalvorMenuItem (menu, style ("iconWhenTicked"), "Plain", false, true, {});
    show (menu);
    // This style has no margin, so the icon fills columns 50 to 59. The ticked background is grey,
    // so red at column 55 can only be the icon.
    EXPECT_EQ (draw (*componentOf (menu, 0), 60, 20).getPixelAt (55, 10), red);
    EXPECT_EQ (draw (*componentOf (menu, 1), 60, 20).getPixelAt (55, 10), blue);

    malvor::test::LogCapture log;
    MalvorMenuItem twoNames (*style ("twoLeftIcons"));
    EXPECT_EQ (twoNames.getLeftIcons().size(), 1u) << "the missing name gives no icon, the other loads";
    EXPECT_TRUE (twoNames.getRightIcons().empty());
    int w = 0, h = 0;
    twoNames.getIdealSize (w, h);
    EXPECT_EQ (juce::Point<int> (w, h), juce::Point<int> (120, 24));
}

TEST_F (MenuItems, OverridesChangeOnlyTheirItemsCopyOfTheStyle)
{
    const juce::Identifier preferredHeight ("preferredHeight");
    // The override refers to the identifier by address, so it must be a named object that is still
    // alive when the item is built.
    MalvorMenuItem tall (*style ("twoLeftIcons"), { { &preferredHeight, "40" } });
    MalvorMenuItem plain (*style ("twoLeftIcons"));
    int w = 0, h = 0;
    tall.getIdealSize (w, h);
    EXPECT_EQ (h, 40);
    plain.getIdealSize (w, h);
    EXPECT_EQ (h, 24);
    // The skin hands out one shared style, so an override written into it would also change every
    // item built from it later.
    EXPECT_EQ (style ("twoLeftIcons")->getProperties().getValue ("preferredHeight", {}), "24");
}

TEST_F (MenuItems, ItemsAreNumberedWithoutSeparatorsAndChoosingOneRunsItsAction)
{
    juce::PopupMenu menu;
    int actions = 0;
    addMalvorMenuItem (menu, style ("bare"), "First", false, true, [&] { ++actions; });
    menu.addSeparator();
    addMalvorMenuSectionText (menu, style ("title"), "SECTION");
    addMalvorMenuItem (menu, style ("bare"), "Second", true, false, {});
    // Without a style there is no custom component, but the entry still takes the next number.
    addMalvorMenuItem (menu, nullptr, "Unstyled", false, true, {});

    juce::Array<int> ids;
    juce::PopupMenu::MenuItemIterator items (menu);
    while (items.next())
        if (! items.getItem().isSeparator)
            ids.add (items.getItem().itemID);
    EXPECT_EQ (ids, juce::Array<int> ({ 1, 2, 3, 4 }));
    EXPECT_NE (dynamic_cast<MalvorMenuSectionText*> (componentOf (menu, 2)), nullptr);
    EXPECT_EQ (componentOf (menu, 4), nullptr) << "no style: a plain item";

    // -1 means no answer yet. A dismissed menu answers 0, which would end the wait below and then
    // fail the check for 1.
    int result = -1;
    show (menu, [&] (int chosen) { result = chosen; });
    componentOf (menu, 0)->triggerMenuItem();
    // Waits for both the result and the action, so the test does not depend on which of them
    // arrives first.
    EXPECT_TRUE (malvor::test::runMessageLoopUntil ([&] { return result >= 0 && actions > 0; }));
    EXPECT_EQ (result, 1);
    EXPECT_EQ (actions, 1);
}

TEST_F (MenuItems, ASectionTitleIsAChoosableItemDrawnFromTheMarginWithoutBackground)
{
    juce::PopupMenu menu;
    addMalvorMenuItem (menu, style ("bare"), "Item", false, true, {});
    addMalvorMenuSectionText (menu, style ("title"), "PRESETS");
    auto* title = dynamic_cast<MalvorMenuSectionText*> (componentOf (menu, 1));
    ASSERT_NE (title, nullptr);
    int w = 0, h = 0;
    title->getIdealSize (w, h);
    EXPECT_EQ (juce::Point<int> (w, h), juce::Point<int> (120, 20));
    EXPECT_FLOAT_EQ (title->getFont().getHeight(), 13.0f);

    int result = -1;
    show (menu, [&] (int chosen) { result = chosen; });
    ASSERT_NE (title->getItem(), nullptr);
    EXPECT_TRUE (title->getItem()->isEnabled);
    // A title carries no action, so a choice is visible only through the menu's result.
    EXPECT_EQ (title->getItem()->action, nullptr);

    const auto image = draw (*title, 120, 20);
    // Starts at the image width, so a title that draws nothing leaves 120 and fails the upper
    // bound of 8.
    int left = 120;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 120; ++x)
            if (image.getPixelAt (x, y).getAlpha() > 0)
                left = juce::jmin (left, x);
    EXPECT_GE (left, 6) << "the margin";
    EXPECT_LE (left, 8);
    EXPECT_EQ (image.getPixelAt (110, 18).getAlpha(), 0) << "no background";

    title->triggerMenuItem();
    EXPECT_TRUE (malvor::test::runMessageLoopUntil ([&] { return result >= 0; }));
    // The title is the second entry, so it is numbered like an ordinary item.
    EXPECT_EQ (result, 2);
}

TEST_F (MenuItems, TheRoundedCornersEffectClipsTheFlaggedCornersAndKeepsTheOpacity)
{
    juce::Image source (juce::Image::ARGB, 20, 20, true);
    source.clear (source.getBounds(), red);

    // Source and output are both 20 x 20 although the scale passed is 2: the checks at (19, 19)
    // need the effect to cover the whole output without enlarging the source.
    const auto apply = [&] (RoundedCornersEffect& effect, float alpha) {
        juce::Image out (juce::Image::ARGB, 20, 20, true);
        juce::Graphics g (out);
        effect.applyEffect (source, g, 2.0f, alpha);
        return out;
    };

    // A radius of 0 clips nothing even with all four flags set, which leaves the opacity alone to
    // be measured: 0.5 x 255 is about 128 in the corners as in the middle.
    RoundedCornersEffect square (true, true, true, true, 0.0f);
    const auto unclipped = apply (square, 0.5f);
    for (const auto& at : { juce::Point<int> (0, 0), juce::Point<int> (19, 19), juce::Point<int> (10, 10) })
        EXPECT_NEAR (unclipped.getPixelAt (at.x, at.y).getAlpha(), 128, 1) << at.toString();

    RoundedCornersEffect all (true, true, true, true, 6.0f);
    const auto rounded = apply (all, 1.0f);
    EXPECT_EQ (rounded.getPixelAt (0, 0).getAlpha(), 0);
    EXPECT_EQ (rounded.getPixelAt (19, 0).getAlpha(), 0);
    EXPECT_EQ (rounded.getPixelAt (0, 19).getAlpha(), 0);
    EXPECT_EQ (rounded.getPixelAt (19, 19).getAlpha(), 0);
    // With radius 6 the top edge is straight from column 6 to 13, so column 10 must keep its full
    // colour.
    EXPECT_EQ (rounded.getPixelAt (10, 0), red);
    EXPECT_EQ (rounded.getPixelAt (10, 10), red);

    RoundedCornersEffect topLeftOnly (true, false, false, false, 6.0f);
    const auto one = apply (topLeftOnly, 1.0f);
    EXPECT_EQ (one.getPixelAt (0, 0).getAlpha(), 0);
    for (const auto& at : { juce::Point<int> (19, 0), juce::Point<int> (0, 19), juce::Point<int> (19, 19) })
        EXPECT_GE (one.getPixelAt (at.x, at.y).getAlpha(), 250) << at.toString() << " stays square";
}
} // namespace
