// The model browser's quick scroll over the captures: the strip's rows and size per sort mode,
// the scroll to the picked row, the overlay, and the panel widened while the strip shows.
#include "BrowserStateFixture.h"

#include "app/ui/modelBrowser/DeviceBrowserScrollState.h"
#include "velmo_layout/BaseView.h"
#include "velmo_layout/ColourPalette.h"
#include "velmo_layout/List.h"
#include "velmo_layout/Style.h"
#include "velmo_layout/StylePainterFactory.h"

using namespace malvor::test;

namespace
{
using velmo::malvor::common::DeviceBrowserScrollState;
namespace widgets = velmo::malvor::common::layout;

// Builds the widgets by hand: the panel holds the browser, the strip and the overlay, and the
// browser holds the captures' list. The scroll state is not made in SetUp but by start(), which a
// test calls before pickAt().
class QuickScrollStates : public BrowserStateFixture
{
protected:
    void SetUp() override
    {
        BrowserStateFixture::SetUp();
        a = folder (localRoot, "A");
        a->set ("collapsed", false);
        grid->set ("selectedDevice", captureCategory);
        panel = std::make_shared<velmo::layout::View> (args);
        browser = std::make_shared<widgets::DeviceBrowser> (args);
        bar = std::make_shared<widgets::QuickScroll> (args);
        overlay = std::make_shared<widgets::QuickScrollOverlay> (args);
        captures = std::make_unique<velmo::layout::MultiList> (animations, 0);
        // A style of transparent colours: the strip reads its rows as it paints.
        barStyle.loadFromData (juce::ValueTree::fromXml (R"(<quickScroll name="s"><colours backgroundColour="00000000" textColour="00000000"
            activeTextColour="00000000"/></quickScroll>)"));
        bar->setStyle (barStyle);
        panel->setBounds (0, 0, 256, 600);
        browser->setBounds (0, 0, 256, 600);
        panel->addAndMakeVisible (*browser);
        panel->addChildComponent (*bar);
        panel->addChildComponent (*overlay);
        // The captures' list, tall enough to scroll anywhere.
        browser->addAndMakeVisible (*captures);
        captures->setBounds (0, 0, 256, 600);
        // A viewport cannot scroll past its content, so a short one would cut off the positions
        // that pickAt() answers.
        content.setSize (256, 100000);
        // The false keeps ownership here: content is a member, and the viewport must not delete
        // it.
        captures->getViewport().setViewedComponent (&content, false);
    }

    void TearDown() override
    {
        // The scroll state goes first, because it was given plain pointers to the widgets and a
        // reference to the state.
        scroll.reset();
        captures->getViewport().setViewedComponent (nullptr, false);
        BrowserStateFixture::TearDown();
    }

    // Captures that the list must show are made before this call or followed by another refresh.
    // The returned reference lasts until TearDown.
    DeviceBrowserScrollState& start()
    {
        state = makeState();
        state->getCapturesList().refreshAllSections();
        scroll = std::make_unique<DeviceBrowserScrollState> (*state, panel.get(), browser.get(), bar.get(), overlay.get());
        return *scroll;
    }

    void sortBy (const juce::String& mode, bool ascending = false)
    {
        filter->set ("sortMode", mode);
        filter->set ("sortAscending", ascending);
        // Before start() only the settings are stored, and start() then refreshes with them; later
        // the list has to be refreshed here.
        if (state != nullptr)
            state->getCapturesList().refreshAllSections();
    }

    /** Picks the row at y on the strip and answers the list's scroll position. */
    int pickAt (float y)
    {
        // The order matters: the strip needs its size before it is painted, and has to be painted
        // before the click, since painting is when it reads the rows that mouseDown picks from.
        scroll->showQuickScroll();
        // An image needs at least one pixel each way, even if the strip has no size.
        juce::Image image (juce::Image::ARGB, juce::jmax (1, bar->getWidth()), juce::jmax (1, bar->getHeight()), true);
        juce::Graphics g (image);
        bar->paintEntireComponent (g, true);
        bar->mouseDown (mouseOn (*bar, y));
        return captures->getViewPosition().y;
    }

    // A single click without a drag: the press and the current event share one position and time,
    // and y is local to the target.
    static juce::MouseEvent mouseOn (juce::Component& target, float y)
    {
        auto source = juce::Desktop::getInstance().getMainMouseSource();
        const juce::Point<float> at { 5.0f, y };
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (source, at, {}, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &target, &target, now, at, now, 1, false);
    }

    // Members are initialised in this order, so the palette and painters exist before barStyle
    // uses them, and animations before args takes its address.
    velmo::layout::ColourPalette palette;
    velmo::layout::StylePainterFactory painters;
    velmo::layout::Style barStyle { "quickScroll", painters, palette };
    velmo::layout::LayoutClock& clock = velmo::layout::LayoutClock::getSystemClock();
    velmo::layout::AnimationManager animations { clock };
    velmo::layout::Factory::BuilderCallbackArgs args { &animations, {} };
    std::shared_ptr<ListModelNode> a;
    std::shared_ptr<velmo::layout::View> panel;
    std::shared_ptr<widgets::DeviceBrowser> browser;
    std::shared_ptr<widgets::QuickScroll> bar;
    std::shared_ptr<widgets::QuickScrollOverlay> overlay;
    std::unique_ptr<velmo::layout::MultiList> captures;
    juce::Component content;
    std::unique_ptr<State> state;
    std::unique_ptr<DeviceBrowserScrollState> scroll;
};
} // namespace

TEST_F (QuickScrollStates, TheStripsRowsAndSizeFollowTheSortMode)
{
    // Kim and Kate share the initial K, so three authors give two rows. No capture has a type,
    // which gives the single row Default.
    capture (a, "Low", { { "gain", 2 }, { "instrument", "Bass" }, { "author", "Kim" } });
    capture (a, "High", { { "gain", 8 }, { "instrument", "Other" }, { "author", "Kate" } });
    capture (a, "Odd", { { "gain", 8 }, { "instrument", "Other" }, { "author", "Lee" } });
    auto& quick = start();

    struct Case
    {
        const char* mode;
        juce::int64 kind;
        const char* labels;
        juce::Point<int> size;
    };
    // Name and gain offer their whole range, even values no capture has, while instrument lists
    // only those present. With 16 for each row and 32 for both ends, 26 letters make 26 * 16 + 32
    // = 448 and ten gains 192. The sizes with two labels do not follow that sum, which would give
    // 64.
    const Case cases[] = {
        { "name", 1, "A,B,C,D,E,F,G,H,I,J,K,L,M,N,O,P,Q,R,S,T,U,V,W,X,Y,Z", { 27, 448 } },
        { "gain", 1, "1,2,3,4,5,6,7,8,9,10", { 30, 192 } },
        { "instrument", 0, "Bass,Other", { 32, 80 } },
        { "type", 0, "Default", { 32, 48 } },
        { "author", 1, "K,L", { 27, 80 } },
    };
    for (const auto& c : cases)
    {
        sortBy (c.mode, true);
        widgets::QuickScroll::ScrollInfo info;
        quick.getData (info);
        EXPECT_EQ (info.mode, c.kind) << c.mode;
        EXPECT_EQ (info.labels.joinIntoString (","), c.labels) << c.mode;
        EXPECT_TRUE (info.reversed) << c.mode;
        EXPECT_EQ (quick.getQuickScrollBarSize(), c.size) << c.mode;
    }
}

TEST_F (QuickScrollStates, ThirtyDaysGiveTwentyRowsAndTheDaysOldestFirst)
{
    for (int day = 0; day < 30; ++day)
        capture (a, "Day " + juce::String (day), { { "date", nowMillis - (juce::int64) day * dayMillis } });
    // This date has twelve digits and the others thirteen: as text it would sort after them, as a
    // number it is the oldest.
    capture (a, "Before 2001", { { "date", (juce::int64) 999000000000 } });
    auto& quick = start();
    sortBy ("date");
    widgets::QuickScroll::ScrollInfo info;
    quick.getData (info);
    EXPECT_EQ (info.mode, widgets::QuickScroll::dateRows);
    ASSERT_EQ (info.labels.size(), 31);
    EXPECT_EQ (info.labels[0], velmo::malvor::common::CapturesList::localMidnightText (999000000000));
    // A 16 pixel row for each of the 31 labels would need 31 * 16 + 32 = 528, so 372 shows that
    // the strip is kept shorter than its list of days.
    EXPECT_EQ (quick.getQuickScrollBarSize(), juce::Point<int> (33, 372));
}

TEST_F (QuickScrollStates, PickingARowScrollsPastTheCapturesBeforeItAndThePinned)
{
    folder (localRoot, "B")->set ("collapsed", false);
    folder (a, "sub one");
    folder (a, "sub two");
    capture (a, "Gamma");
    // By character code a small b comes after C, so the count of two captures before C holds only
    // if case is ignored.
    capture (a, "beta");
    capture (a, "Alpha");
    auto& quick = start();
    // The expected position is 34 for each subfolder, 44 for each capture passed and 44 more: 68 +
    // 88 + 44 = 200. At y 50 the row is (50 - 16) / 16 = 2, counted from 0, hence C.
    sortBy ("name");

    // "C" is the third row: its top at 16 + 2 * 16.
    EXPECT_EQ (pickAt (50.0f), 34 * 2 + 44 * (0 + 2) + 44) << "Alpha and beta lie before C";
    EXPECT_TRUE (overlay->isVisible());
    EXPECT_EQ (overlay->getLabel(), "C");
    EXPECT_EQ (overlay->getCategory(), widgets::QuickScrollOverlay::letter);
    bar->mouseUp (mouseOn (*bar, 50.0f));
    EXPECT_FALSE (overlay->isVisible());

    capture (a, "Zed pinned", { { "pinned", true } });
    capture (a, "Yan pinned", { { "pinned", true } });
    state->getCapturesList().refreshAllSections();
    // Row (18 - 16) / 16 = 0 is A, and no name here lies before A, so the two captures passed are
    // the pinned ones.
    EXPECT_EQ (pickAt (18.0f), 34 * 2 + 44 * 2 + 44) << "the pinned head the list and are passed over";

    a->set ("collapsed", true);
    state->getCapturesList().refreshAllSections();
    // The strip is 448 high, so y 500 lies below its last row and is taken as Z.
    EXPECT_EQ (pickAt (500.0f), 34 * 0 + 44 * 1 + 44) << "B is the first expanded section: no captures before Z there";

    a->set ("collapsed", false);
    sortBy ("gain", true);
    EXPECT_EQ (pickAt (16.0f + 6 * 16 + 2), 34 * 2 + 44 * 2 + 44) << "descending, 4 (the seventh row read backwards) passes the pinned only";
    (void) quick;
}

TEST_F (QuickScrollStates, PredicatesRankUnknownValuesLastAndDatesAsNumbers)
{
    auto& quick = start();
    const auto node = [this] (const std::map<juce::String, juce::var>& properties) { return capture (a, "n", properties); };
    const auto mystery = node ({ { "instrument", "Theremin" }, { "type", "Kazoo" } });
    const auto empty = node ({ { "instrument", "" }, { "type", "" } });
    const auto bass = node ({ { "instrument", "Bass" }, { "type", "Amp" } });
    const auto old = node ({ { "date", (juce::int64) 999000000000 } });
    // One hour before the epoch, which is midnight of 1 January 1970 in a zone one hour east of
    // Greenwich. The value is negative, so its sign has to count against 0.
    const auto epochEast = node ({ { "date", (juce::int64) -3600000 } });

    struct Case
    {
        const char* mode;
        bool descending;
        const char* label;
        std::shared_ptr<ModelNode> node;
        // True when the capture comes before the row with this label in the given direction.
        bool before;
    };
    // The mystery capture holds values outside the known ones: ascending, it does not come before
    // Undefined or Default; descending, it comes before Undefined.
    const Case cases[] = {
        { "instrument", false, "Undefined", mystery, false }, { "instrument", false, "Theremin", empty, true },
        { "instrument", true, "Undefined", mystery, true },   { "instrument", false, "Guitar", bass, false },
        { "type", false, "Default", mystery, false },         { "type", false, "Kazoo", empty, true },
        { "type", false, "Pedal", bass, true },               { "date", false, "1000000000000", old, true },
        { "date", true, "1000000000000", old, false },        { "date", false, "0", epochEast, true },
    };
    for (const auto& c : cases)
        EXPECT_EQ (quick.getCompareFunction (c.mode, c.descending, { 0, c.label }) (c.node), c.before)
            << c.mode << " " << c.label << (c.descending ? " descending" : "");
}

TEST_F (QuickScrollStates, ThePanelWidensForTheStripOnlyWhileItIsAvailable)
{
    capture (a, "One");
    auto& quick = start();
    EXPECT_TRUE (bar->isVisible());
    browser->mouseMove (mouseOn (*browser, 100.0f).withNewPosition (juce::Point<float> (250.0f, 100.0f)));
    EXPECT_EQ (panel->getWidth(), 292);
    // The strip starts 4 past the browser's width of 256 and is centred in the height of 600: 600
    // / 2 - 448 / 2 = 76.
    EXPECT_EQ (bar->getBounds(), juce::Rectangle<int> (260, 300 - 224, 27, 448));
    EXPECT_TRUE (panel->isAlwaysOnTop());
    browser->mouseMove (mouseOn (*browser, 100.0f).withNewPosition (juce::Point<float> (20.0f, 100.0f)));
    EXPECT_EQ (panel->getWidth(), 256);
    EXPECT_FALSE (panel->isAlwaysOnTop());

    for (const auto& child : state->getCapturesList().getRoot().children)
        if (child->node != nullptr)
            child->node->set ("collapsed", true);
    addFolder (vcs, "cloud-2-1", "downloads")->set ("collapsed", true);
    addFolder (vcs, "recentVCs", "recent")->set ("collapsed", true);
    addFolder (vcs, "vcsFavorites", "favorites")->set ("collapsed", true);
    // The tree is built again so that the folders just added take part, collapsed like the rest.
    state->getCapturesList().buildFolderTree();
    a->set ("collapsed", true);
    EXPECT_FALSE (quick.isQuickScrollAvailable());
    // Filled with marker values, so that an untouched result can be told from a cleared one.
    widgets::QuickScroll::ScrollInfo info { 2, 3, 4, { "kept" }, true };
    quick.getData (info);
    EXPECT_EQ (info.labels.joinIntoString (","), "kept") << "all collapsed: the strip keeps its rows";
    quick.showQuickScroll();
    EXPECT_EQ (panel->getWidth(), 256);

    capture (localRoot, "In the library");
    grid->set ("captureLibrarySelectedDeviceBrowser", true);
    state->getCapturesList().refreshAllSections();
    EXPECT_TRUE (quick.isQuickScrollAvailable()) << "the library has a capture";
    grid->set ("captureLibrarySelectedDeviceBrowser", false);
    // A is open again, so only the category can make the strip unavailable in the last check.
    a->set ("collapsed", false);
    grid->set ("selectedDevice", ampCategory);
    EXPECT_FALSE (quick.isQuickScrollAvailable()) << "only for the captures";
}
