/*
 * Checks the dock that puts the application's content into a host component, and the constrainer
 * that limits how a window may be resized. The dock tests attach a bare component, look at the
 * content, the size selector and the manager, then detach and read what the manager was told. A
 * manager that records its calls takes the place of the real one, and its saved state is set
 * before attaching because attaching reads it. The constrainer tests need no window: frame and
 * screen come from callbacks that the fixture answers with its own fields.
 */
#include "ShellTestSupport.h"
#include "velmo_application/WindowComponent.h"
#include "velmo_application/WindowConstrainer.h"
#include "velmo_application/WindowDock.h"

#include <gtest/gtest.h>

using velmo::application::WindowDock;
using Size = velmo::layout::SizeSelector::Size;

namespace
{
// Hands out the saved state that a test has set and logs the two ways a state can come back:
// stored for states to be saved, changed for states only reported. Only the string half of a
// stored state is kept.
class RecordingManager : public velmo::mvc::Manager
{
public:
    WindowState getSavedWindowState() override { return saved; }
    void saveWindowState (const WindowState& state) override { stored.add (state.first); }
    void windowStateChanged (const juce::String& state) override { changed.add (state); }

    WindowState saved;
    juce::StringArray stored, changed;
};

struct DockFixture : ::testing::Test
{
    // Members are built in this order, so the configuration is in place before the manager and the
    // dock. The host is declared last and destroyed first, so a test that attaches it detaches it
    // before it ends.
    malvor::test::ShippedConfiguration configuration;

    RecordingManager manager;
    WindowDock dock { manager };
    juce::Component host;
};
} // namespace

TEST_F (DockFixture, NamedSizesFollowTheHostsExactSize)
{
    struct Case
    {
        const char* name;
        float scale;
        int width, height;
    };
    // The sizes are the design size 1064 x 758 times the scale, rounded to the nearest pixel. For
    // Small, 1064 x 0.715 = 760.76 gives 761 and 758 x 0.715 = 541.97 gives 542.
    for (const auto& c : { Case { "Small", 0.715f, 761, 542 }, Case { "Medium", 1.0f, 1064, 758 },
                           Case { "Large", 1.285f, 1367, 974 }, Case { "X Large", 1.5f, 1596, 1137 },
                           Case { "XX Large", 1.725f, 1835, 1308 } })
    {
        EXPECT_EQ (dock.getSizeForScale (c.scale), std::pair (c.width, c.height)) << c.name;
        host.setSize (c.width, c.height);
        dock.updateSelectedSize (host);
        EXPECT_EQ (dock.getSizeSelector().getCurrentSize(), (Size { c.name, c.scale }));
    }

    // No named size is 1000 x 700, so the selection becomes the empty name with scale 0 and does
    // not stay at the last match.
    host.setSize (1000, 700);
    dock.updateSelectedSize (host);
    EXPECT_EQ (dock.getSizeSelector().getCurrentSize(), (Size { "", 0.0f }));
    EXPECT_EQ (dock.getSizeForScale (30.0f), std::pair (31920, 22740));
}

TEST_F (DockFixture, PlainHostIsMovedToTheOriginAndOnlyReportsItsState)
{
    // The host starts away from the origin so that the move to 0, 0 shows and there is a position
    // to remember.
    host.setBounds (40, 50, 10, 10);
    dock.attachToWindow (host);
    auto* content = dock.getWindowComponent();
    ASSERT_NE (content, nullptr);
    EXPECT_EQ (content->getBounds(), juce::Rectangle<int> (0, 0, 1064, 758));
    EXPECT_EQ (content->getViewport().getBounds(), juce::Rectangle<int> (0, 0, 1064, 758));
    EXPECT_EQ (host.getPosition(), juce::Point<int> (0, 0));
    EXPECT_EQ (dock.getConstrainer(), nullptr);
    EXPECT_TRUE (manager.isUserInterfaceLoaded());
    EXPECT_EQ (manager.getSizeSelector(), &dock.getSizeSelector());
    EXPECT_EQ (dock.getSizeSelector().getCurrentSize(), (Size { "Medium", 1.0f }));

    const auto [x, y] = dock.getSavedPosition(); // where the host stood before it was moved
    dock.detachFromWindow (host);
    EXPECT_TRUE (manager.stored.isEmpty());
    // The reported state joins the position from before the move to the size at detaching, and
    // stored stays empty: a plain host reports its state but does not save it.
    EXPECT_EQ (manager.changed, juce::StringArray (x + " " + y + " 1064 758"));
    EXPECT_FALSE (manager.isUserInterfaceLoaded());
    EXPECT_EQ (manager.getSizeSelector(), nullptr);
}

TEST_F (DockFixture, PlainHostTakesItsSavedBounds)
{
    // The leading word is skipped when the numbers are read, so 12 and 34 are the position. They
    // do not move the host, which still goes to the origin, but they come back in the state
    // reported on detaching.
    manager.saved = { "fs 12 34 1367 974", {} };
    dock.attachToWindow (host);
    // the rectangle reader takes the first four numbers; the position is kept aside
    EXPECT_EQ (dock.getSavedPosition(), std::pair (juce::String ("12"), juce::String ("34")));
    EXPECT_EQ (host.getPosition(), juce::Point<int> (0, 0));
    dock.detachFromWindow (host);
    ASSERT_EQ (manager.changed.size(), 1);
    EXPECT_TRUE (manager.changed[0].startsWith ("12 34 "));
}

TEST_F (DockFixture, UnusableSavedStateLeavesTheHostAtItsDesignSize)
{
    // Three ways to be unusable: no numbers at all, a size of zero, and a prefix with nothing
    // after it. The host is made 10 x 10 again in each round, so the design size must come from
    // that round's attach.
    for (const char* state : { "nonsense", "1 2 0 0", "fs" })
    {
        manager.saved = { state, {} };
        host.setBounds (5, 6, 10, 10);
        dock.attachToWindow (host);
        EXPECT_EQ (host.getWidth(), 1064) << state;
        EXPECT_EQ (host.getHeight(), 758) << state;
        dock.detachFromWindow (host);
    }
}

TEST_F (DockFixture, ParsingWindowStates)
{
    struct Case
    {
        const char* state;
        const char *x, *y, *w, *h;
    };
    // A leading word is dropped in either case, extra spaces do not count, and text after the
    // fourth number is ignored. With fewer than four numbers none of the outputs is written, which
    // the letters put in beforehand reveal.
    for (const auto& c : { Case { "10 20 30 40", "10", "20", "30", "40" },
                           Case { "FS 1 2 3 4", "1", "2", "3", "4" },
                           Case { "  5  6 7 8 frame 1 2 3 4", "5", "6", "7", "8" },
                           Case { "1 2 3", "a", "b", "c", "d" },
                           Case { "fs 1 2 3", "a", "b", "c", "d" },
                           Case { "", "a", "b", "c", "d" } })
    {
        juce::String x ("a"), y ("b"), w ("c"), h ("d");
        WindowDock::parseWindowState (c.state, x, y, w, h);
        EXPECT_EQ (x + "," + y + "," + w + "," + h, juce::String (c.x) + "," + c.y + "," + c.w + "," + c.h) << c.state;
    }
}

TEST_F (DockFixture, ContentScalesTheViewportUniformly)
{
    dock.attachToWindow (host);
    auto* content = dock.getWindowComponent();
    // 1596 / 1064 and 1137 / 758 are both 1.5, so the content is filled exactly. The viewport
    // keeps its design bounds and the scale sits in its transform alone.
    content->setSize (1596, 1137);
    auto& viewport = content->getViewport();
    EXPECT_EQ (viewport.getBounds(), juce::Rectangle<int> (0, 0, 1064, 758));
    EXPECT_NEAR (velmo::application::getScaleFactorOf (viewport.getTransform()), 1.5f, 0.001f);
    EXPECT_EQ (viewport.getBoundsInParent(), juce::Rectangle<int> (0, 0, 1596, 1137));

    // The width would allow 2000 / 1064 = 1.88 but the height only 1.5, and the smaller factor
    // wins.
    content->setSize (2000, 1137); // wider than the ratio: bands left and right
    EXPECT_NEAR (velmo::application::getScaleFactorOf (viewport.getTransform()), 1137.0f / 758.0f, 0.001f);
    dock.detachFromWindow (host);
}

namespace
{
struct ConstrainerFixture : ::testing::Test
{
    ConstrainerFixture()
    {
        // Both callbacks read the fixture's fields when called, so a test can change the frame or
        // the screen after construction. An empty frame means there is no native border to take
        // off.
        constrainer.getFrameSize = [this]() -> std::optional<juce::BorderSize<int>> { return frame; };
        constrainer.getUsableArea = [this] (juce::Rectangle<int>) { return screen; };
        constrainer.setSizeLimits (761, 542, 31920, 22740);
        constrainer.setFixedAspectRatio (1064.0 / 758.0);
    }

    juce::Rectangle<int> check (juce::Rectangle<int> proposed, juce::Rectangle<int> previous, bool top, bool left,
                                bool bottom, bool right)
    {
        // The constrainer corrects the rectangle in place; proposed is a copy, so returning it
        // leaves the caller's value alone. The four flags name the edges being dragged.
        constrainer.checkBounds (proposed, previous, screen, top, left, bottom, right);
        return proposed;
    }

    std::optional<juce::BorderSize<int>> frame;
    juce::Rectangle<int> screen { 0, 0, 4000, 3000 };
    WindowDock::WindowConstrainer constrainer { nullptr };
    const juce::Rectangle<int> start { 100, 100, 1064, 758 };
};
} // namespace

TEST_F (ConstrainerFixture, KeepsTheAspectRatioOfTheContent)
{
    // right edge only: the height follows
    const auto wide = check ({ 100, 100, 1367, 758 }, start, false, false, false, true);
    // 1367 x 758 / 1064 = 973.9, which rounds to 974.
    EXPECT_EQ (wide.getWidth(), 1367);
    EXPECT_EQ (wide.getHeight(), 974);
    EXPECT_EQ (wide.getX(), 100);
    // bottom edge only: the width follows
    const auto tall = check ({ 100, 100, 1064, 974 }, start, false, false, true, false);
    EXPECT_EQ (tall.getHeight(), 974);
    EXPECT_NEAR (tall.getWidth(), 1367, 1);
    // a corner: the proportion holds
    const auto corner = check ({ 100, 100, 1400, 900 }, start, false, false, true, true);
    EXPECT_NEAR ((double) corner.getWidth() / corner.getHeight(), 1064.0 / 758.0, 0.003);
    // never below the smallest size
    const auto small = check ({ 100, 100, 300, 200 }, start, false, false, true, true);
    EXPECT_EQ (small.getWidth(), 761);
    EXPECT_EQ (small.getHeight(), 542);
}

TEST_F (ConstrainerFixture, StaysWithinTheUsableScreenAndLeavesTheFrameOut)
{
    // Height is the tighter limit here: a width of 1920 would need a height of about 1368, more
    // than the 1050 available.
    screen = { 0, 0, 1920, 1050 };
    const auto big = check ({ 0, 0, 3000, 2200 }, start, false, false, true, true);
    EXPECT_LE (big.getWidth(), 1920);
    EXPECT_LE (big.getHeight(), 1050);
    EXPECT_NEAR ((double) big.getWidth() / big.getHeight(), 1064.0 / 758.0, 0.003);

    frame = juce::BorderSize<int> (30, 2, 2, 2); // title bar and borders of the native window
    screen = { 0, 0, 4000, 3000 };
    // The frame takes 4 pixels of width and 32 of height, so the proposal holds content of 1367 x
    // 972. The ratio applies to that content, which becomes 1367 x 974, and not to the outer
    // window.
    const auto framed = check ({ 100, 100, 1371, 1004 }, { 100, 100, 1068, 790 }, false, false, false, true);
    const auto content = frame->subtractedFrom (framed);
    EXPECT_EQ (content.getWidth(), 1367);
    EXPECT_EQ (content.getHeight(), 974);

    bool ended = false;
    constrainer.onResizeEnd = [&] { ended = true; };
    constrainer.resizeStart();
    constrainer.resizeEnd();
    EXPECT_TRUE (ended);
}
