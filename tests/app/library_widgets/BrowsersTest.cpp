// The six library browsers: the default skin's fonts and backgrounds, the fallbacks without a
// style, the width and collapsing properties of their element, the press actions of the
// entry and loading-file browsers, a style that brings its own painter, and a second pass
// over the style that keeps the browser's font.
#include "app/ui/layout/BackupBrowser.h"
#include "app/ui/layout/DirectoryBankBrowser.h"
#include "app/ui/layout/DirectoryBrowser.h"
#include "app/ui/layout/DirectoryEntryBrowser.h"
#include "app/ui/layout/DirectoryLoadingFilesBrowser.h"
#include "app/ui/layout/PresetMidiOutBrowser.h"
#include "app/library_widgets/LibraryWidgetsFixture.h"
#include "support/LayoutTrees.h"
#include "velmo_core/data/FontResources.h"
#include "velmo_layout/SkinManager.h"
#include "velmo_layout/StylePainterFactory.h"

namespace
{
using namespace velmo::malvor::common::layout;
using velmo::layout::List;
using velmo::layout::NavigationList;

/** Counts the rebuilds of a navigation list by the sections it is asked for. */
struct CountingSource : NavigationList::DataSource
{
    int rebuilds = 0;
    // The count relies on the list asking for its number of sections once per rebuild; a list that
    // asked twice would make the exact counts in the tests below fail.
    size_t getNumSections (NavigationList&) override
    {
        ++rebuilds;
        return 1;
    }
};

// The tree's components are laid out inside `parent`. Members are destroyed in reverse order, so
// `tree` goes first and `parent` must stay declared above it. Until loadWithShippedSkin() has run,
// `tree` is null and browser() returns null.
struct Browsers : malvor::test::LibraryWidgetsFixture
{
    juce::Component parent;
    std::unique_ptr<velmo::layout::Tree> tree;

    /** The six browsers laid out from one document, styled by the shipped skin. */
    void loadWithShippedSkin()
    {
        // The width is six browsers of 100 pixels side by side. `x` grows by 100 per element, so
        // the third one, directoryBrowser, gets "rx:200px".
        parent.setBounds (0, 0, 600, 100);
        // The skin is loaded before the layout, whose elements refer to its styles by name.
        factory.getSkinManager().loadSkins (
            juce::ValueTree::fromXml (malvor::test::sourceRoot().getChildFile ("Product/Resources/mvc/styles/styles.xml").loadFileAsString()));
        juce::String subviews;
        int x = 0;
        // One string serves as element type, component name and style name, so the tests can look
        // up a browser by its type. A new type needs a wider parent as well.
        for (const char* type : { "directoryEntryBrowser", "directoryLoadingFilesBrowser", "directoryBrowser", "directoryBankBrowser",
                                  "presetMidiOutBrowser", "backupBrowser" })
        {
            subviews << "<" << type << " name=\"" << type << "\" styleName=\"" << type << "\" bounds=\"rx:" << x
                     << "px, ry:0px, w:100px, h:100px\"/>";
            x += 100;
        }
        tree = malvor::test::loadTreeInto (parent, "browsers.xml", factory, nullptr,
                                           juce::ValueTree::fromXml ("<layout><view name=\"root\" styleName=\"transparentView\" "
                                                                     "bounds=\"rx:0px, ry:0px, w:100%, h:100%\"><subviews>"
                                                                     + subviews + "</subviews></view></layout>"));
    }

    template <typename Browser>
    std::shared_ptr<Browser> browser (const char* name)
    {
        return tree != nullptr ? tree->getComponent<Browser> (name) : nullptr;
    }

    /** The font the browser's own look-and-feel gives a label; none without one. */
    template <typename Browser>
    static std::optional<juce::Font> labelFont (Browser& b)
    {
        juce::Label label;
        auto* lookAndFeel = b.getBrowserLookAndFeel();
        // Having a look-and-feel is not enough; the browser must also be using it. Without the
        // second condition, one that was made but never set would still yield a font, and the
        // tests would miss it.
        if (lookAndFeel == nullptr || &b.getLookAndFeel() != lookAndFeel)
            return std::nullopt;
        return lookAndFeel->getLabelFont (label);
    }

    // Checks one browser of the loaded tree: the list's size and colour, the label font and a
    // painted pixel. The fatal checks return from this function alone, so a failure in one browser
    // does not keep the test from going on to the next.
    template <typename Browser>
    void expectShippedStyle (const char* name, juce::Colour background)
    {
        SCOPED_TRACE (name);
        auto b = browser<Browser> (name);
        ASSERT_NE (b, nullptr);
        EXPECT_EQ (b->getList().getBounds(), juce::Rectangle<int> (0, 0, 100, 100)) << "the list fills the browser";
        EXPECT_EQ (b->getList().findColour (List::backgroundColourId), background);

        const auto font = labelFont (*b);
        ASSERT_TRUE (font.has_value());
        const auto light = velmo::font::FontResources::getInstance()->getFont ("IBMPlexSans-Light.ttf");
        // The font is compared by family, style and height. The family name alone would not tell
        // the light cut from another weight of the same family.
        EXPECT_EQ (font->getTypefaceName(), light.getTypefaceName());
        EXPECT_EQ (font->getTypefaceStyle(), light.getTypefaceStyle());
        EXPECT_FLOAT_EQ (font->getHeight(), 13.0f);

        // The list paints its colour over the browser's own background of the same colour.
        const auto picture = draw (*b);
        EXPECT_EQ (picture.getPixelAt (50, 50), background);
    }
};

TEST_F (Browsers, TheShippedSkinGivesEveryBrowserLightThirteenAndItsBackground)
{
    // The capture starts before the skin is loaded, so that a message about an undefined colour
    // during loading is caught as well.
    malvor::test::LogCapture log;
    loadWithShippedSkin();
    ASSERT_TRUE (tree != nullptr && tree->isLoaded());

    const juce::Colour transparent (0x00000000);
    expectShippedStyle<DirectoryEntryBrowser> ("directoryEntryBrowser", transparent);
    expectShippedStyle<DirectoryLoadingFilesBrowser> ("directoryLoadingFilesBrowser", juce::Colour (0xff121212));
    expectShippedStyle<DirectoryBrowser> ("directoryBrowser", juce::Colour (0xff1e1e1e));
    expectShippedStyle<DirectoryBankBrowser> ("directoryBankBrowser", transparent);
    expectShippedStyle<PresetMidiOutBrowser> ("presetMidiOutBrowser", transparent);
    expectShippedStyle<BackupBrowser> ("backupBrowser", transparent);
    EXPECT_TRUE (log.linesWith ("undefined colour").isEmpty()) << log.lines().joinIntoString ("\n");
}

TEST_F (Browsers, WithoutAStyleTheFontIsTheDefaultAtElevenAndTheBackgroundTransparent)
{
    auto b = make<DirectoryBrowser> ("<directoryBrowser name=\"b\"/>");
    // Red is put in first so that the transparent colour found afterwards must have been written
    // by createDefaultStylePainter(). That call does more than return a painter: it also sets the
    // list's background and gives the browser its look-and-feel.
    b->getList().setColour (List::backgroundColourId, juce::Colours::red);
    const auto painter = b->createDefaultStylePainter();
    ASSERT_NE (painter, nullptr);

    EXPECT_EQ (b->getList().findColour (List::backgroundColourId), juce::Colour (0x00000000));
    const auto font = labelFont (*b);
    ASSERT_TRUE (font.has_value());
    EXPECT_FLOAT_EQ (font->getHeight(), 11.0f);
    EXPECT_EQ (font->getTypefaceName(), velmo::font::FontResources::getInstance()->getFont ({}).getTypefaceName());

    // The painter draws only a browser of its own class.
    juce::Component other;
    other.setBounds (0, 0, 10, 10);
    // The image starts out cleared, so an alpha of 0 after paint() means that nothing was drawn on
    // the plain component.
    juce::Image picture (juce::Image::ARGB, 10, 10, true);
    juce::Graphics g (picture);
    painter->paint (g, other);
    EXPECT_EQ (picture.getPixelAt (5, 5).getAlpha(), 0);
}

// maxWidth is the expanded width and minWidth the collapsed one; an element without attributes
// gets 256 and 40. With collapsable="false" a request to collapse has no effect, which is why the
// second case expects 48 both times in spite of its minWidth of 0.
TEST_F (Browsers, WidthsAndCollapsingComeFromTheElementWithTheListsDefaultsOtherwise)
{
    struct Case
    {
        const char* attributes;
        int expanded, collapsed;
    } cases[] = {
        { "", 256, 40 },                                               // a collapsable list of 40 to 256
        { "minWidth=\"0\" maxWidth=\"48\" collapsable=\"false\"", 48, 48 }, // the bank strip's: never narrower
        { "minWidth=\"542\" maxWidth=\"693\" collapsable=\"true\"", 693, 542 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.attributes);
        auto b = make<DirectoryEntryBrowser> (juce::String ("<directoryEntryBrowser name=\"b\" ") + c.attributes + "/>");
        auto& list = b->getList();
        list.setCollapsed (true, false);
        EXPECT_EQ (list.getCurrentWidth(), c.collapsed);
        list.setCollapsed (false, false);
        EXPECT_EQ (list.getCurrentWidth(), c.expanded);
    }

    // The same "collapsable" again does not rebuild the list; another value does.
    auto b = make<DirectoryBankBrowser> ("<directoryBankBrowser name=\"b\"/>");
    CountingSource source;
    b->getList().setDataSource (&source);
    // The map pairs each property name with a setter, so calling an entry does what the attribute
    // of that name would do. "collapsable" is already true by default, hence the first call
    // changes nothing and the count stays at 0.
    auto map = b->getSetupPropertyMap();
    map.at ("collapsable") (true);
    EXPECT_EQ (source.rebuilds, 0);
    map.at ("collapsable") (false);
    EXPECT_EQ (source.rebuilds, 1);
    // The source is declared after the browser and so is destroyed before it; detaching it keeps
    // the list from holding a dangling pointer.
    b->getList().setDataSource (nullptr);

    auto backups = make<BackupBrowser> ("<backupBrowser name=\"b\"/>");
    EXPECT_TRUE (backups->getSetupPropertyMap().empty()) << "the backup browser's element takes no property";
}

// The entry and loading-file browsers choose the event by the button pressed: the popup button
// gives "mousePopupMenu" alone, not both events. The sidebar browser is given the same two events
// to show that it runs neither.
TEST_F (Browsers, APopupClickRunsTheMenuActionsAPressTheMouseDownOnesAndADisabledParentNeither)
{
    const juce::StringArray events { "mouseDown", "mousePopupMenu" };
    auto entries = make<DirectoryEntryBrowser> ("<directoryEntryBrowser name=\"e\"/>", events);
    auto files = make<DirectoryLoadingFilesBrowser> ("<directoryLoadingFilesBrowser name=\"f\"/>", events);
    auto sidebar = make<DirectoryBrowser> ("<directoryBrowser name=\"s\"/>", events);

    struct Case
    {
        juce::Component* browser;
        juce::ModifierKeys mods;
        const char* expected;
    } cases[] = {
        { entries.get(), right(), "mousePopupMenu" },
        { entries.get(), left(), "mouseDown" },
        { files.get(), right(), "mousePopupMenu" },
        { files.get(), left(), "mouseDown" },
        { sidebar.get(), right(), "" }, // the other browsers run no press actions
    };
    for (const auto& c : cases)
    {
        received.clear();
        c.browser->mouseDown (mouse (*c.browser, c.mods));
        EXPECT_EQ (received.joinIntoString (" "), c.expected) << c.browser->getName();
    }

    // Only the window is disabled, not the browsers. JUCE counts a component as disabled when one
    // of its parents is, so the browsers have to ask for their effective state.
    window.setEnabled (false);
    received.clear();
    entries->mouseDown (mouse (*entries, right()));
    files->mouseDown (mouse (*files, left()));
    EXPECT_TRUE (received.isEmpty()) << received.joinIntoString (" ");
}

// Both lists are given the same two rows of section 0. The entry browser keeps both, while the
// loading-files list is limited to one row and drops the other.
TEST_F (Browsers, TheEntryBrowserSelectsSeveralRowsTheLoadingFilesBrowserOne)
{
    auto entries = make<DirectoryEntryBrowser> ("<directoryEntryBrowser name=\"e\"/>");
    auto files = make<DirectoryLoadingFilesBrowser> ("<directoryLoadingFilesBrowser name=\"f\"/>");
    const std::vector<velmo::IndexPath> two { { 0, 1 }, { 0, 2 } };
    entries->getList().setSelectedIndexPaths (two);
    files->getList().setSelectedIndexPaths (two);
    EXPECT_EQ (entries->getList().getSelectedIndexPaths().size(), 2u);
    EXPECT_EQ (files->getList().getSelectedIndexPaths().size(), 1u);
}

TEST_F (Browsers, AStyleWithItsOwnPainterLeavesNoLookAndFeelOfTheBrowsersWhileTheListFollowsItsBackground)
{
    // The palette and the painter factory are passed to both styles, so they are declared before
    // them and outlive them.
    velmo::layout::ColourPalette palette;
    velmo::layout::StylePainterFactory painters;
    int painted = 0;
    painters.registerStylePainter ("directoryEntryBrowser", "ownPainter", [&painted] {
        return std::make_shared<velmo::layout::StylePainter> ([&painted] (juce::Graphics&, juce::Component&) { ++painted; });
    });
    const auto element = [] (const juce::String& painter) {
        return juce::ValueTree::fromXml ("<directoryEntryBrowser name=\"s\" fontName=\"IBMPlexSans-Light.ttf\" fontHeight=\"13\" " + painter
                                         + "><colours backgroundColour=\"FF336699\"/></directoryEntryBrowser>");
    };
    // The two styles come from the same element and differ in the painter attribute alone, so a
    // difference in behaviour between them is due to the painter.
    velmo::layout::Style plain ("directoryEntryBrowser", painters, palette);
    plain.loadFromData (element ({}));
    velmo::layout::Style own ("directoryEntryBrowser", painters, palette);
    own.loadFromData (element ("painter=\"ownPainter\""));

    juce::LookAndFeel_V4 parentLookAndFeel;
    // The window gets a look-and-feel of its own, so that "inherits its parent's" can be checked
    // against a known object and not the application default.
    window.setLookAndFeel (&parentLookAndFeel);
    auto b = make<DirectoryEntryBrowser> ("<directoryEntryBrowser name=\"b\"/>");

    b->setStyle (plain);
    ASSERT_NE (b->getBrowserLookAndFeel(), nullptr);
    EXPECT_EQ (&b->getLookAndFeel(), b->getBrowserLookAndFeel());

    b->setStyle (own);
    EXPECT_EQ (b->getBrowserLookAndFeel(), nullptr);
    EXPECT_EQ (&b->getLookAndFeel(), &parentLookAndFeel) << "it inherits its parent's";
    EXPECT_EQ (b->getList().findColour (List::backgroundColourId), juce::Colour (0xff336699));
    draw (*b);
    EXPECT_GT (painted, 0) << "the style's own painter draws the browser";

    // A second pass over a style whose default painter the browser made keeps its font.
    b->setStyle (plain);
    b->reapplyStyle();
    ASSERT_NE (b->getBrowserLookAndFeel(), nullptr);
    EXPECT_EQ (&b->getLookAndFeel(), b->getBrowserLookAndFeel());
    EXPECT_FLOAT_EQ (labelFont (*b)->getHeight(), 13.0f);

    // The window belongs to the fixture and outlives this function, while its look-and-feel is a
    // local. The browser is let go and the pointer cleared before parentLookAndFeel is destroyed.
    b.reset();
    window.removeAllChildren();
    window.setLookAndFeel (nullptr);
}
} // namespace
