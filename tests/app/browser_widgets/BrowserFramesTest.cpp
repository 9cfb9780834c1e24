// The three browser frames: the style's background and font (11 without "fontHeight"), a
// style with its own painter leaving no look-and-feel of theirs, the expression browser's
// pedal picture and typed look-up, and the model browser's right-edge reports.
#include "app/browser_widgets/BrowserWidgetsFixture.h"
#include "app/ui/layout/DeviceBrowser.h"
#include "app/ui/layout/ExpressionBrowser.h"
#include "app/ui/layout/IOBrowser.h"
#include "app/ui/layout/QuickScroll.h"
#include "app/ui/layout/QuickScrollOverlay.h"
#include "support/LogCapture.h"

namespace
{
using namespace velmo::malvor::common::layout;
using velmo::layout::List;

// Paints browser frames into images and reads back pixels, look-and-feels and logged lines. The
// styles it hands out are kept by the base fixture, so a reference to one stays good while a
// browser wears it and while further styles are made.
struct BrowserFrames : malvor::test::BrowserWidgetsFixture
{
    // Counts paints by the style's own painter. It is raised through a captured "this", so the
    // painter must not run after the fixture is gone.
    int ownPainted = 0;

    /** A style of the type with "fontName" but no "fontHeight", with or without a painter of its own. */
    velmo::layout::Style& style (const juce::String& type, bool ownPainter)
    {
        // The painter is registered under the style's type and name, also for the plain style,
        // which does not ask for it: only the "painter" attribute below makes the difference
        // between the two.
        painters.registerStylePainter (type, "ownPainter", [this] {
            return std::make_shared<velmo::layout::StylePainter> ([this] (juce::Graphics&, juce::Component&) { ++ownPainted; });
        });
        return makeStyle (type, "<" + type + " name=\"s\" fontName=\"IBMPlexSans-Medium.ttf\" " + (ownPainter ? "painter=\"ownPainter\"" : "")
                                    + "><colours backgroundColour=\"FF336699\"/></" + type + ">");
    }

    // Puts one browser through both styles in turn. The plain style comes first so that a
    // look-and-feel exists, which the second style must then take away.
    template <typename Browser>
    void expectFrame (const char* type)
    {
        SCOPED_TRACE (type);
        auto b = make<Browser> (juce::String ("<") + type + " name=\"b\"/>");
        b->setBounds (0, 0, 120, 80);
        const auto& plain = style (type, false);
        b->setStyle (plain);

        ASSERT_NE (b->getBrowserLookAndFeel(), nullptr);
        EXPECT_EQ (&b->getLookAndFeel(), b->getBrowserLookAndFeel());
        // A fresh label has JUCE's own default height of 15, so 11 can only have come from the
        // browser's look-and-feel.
        juce::Label label;
        const auto font = b->getBrowserLookAndFeel()->getLabelFont (label);
        EXPECT_FLOAT_EQ (font.getHeight(), 11.0f) << "no \"fontHeight\"";
        EXPECT_EQ (font.getTypefaceName(), velmo::font::FontResources::getInstance()->getFont ("IBMPlexSans-Medium.ttf").getTypefaceName());
        EXPECT_EQ (b->getList().getBounds(), b->getLocalBounds());
        EXPECT_EQ (b->getList().findColour (List::backgroundColourId), juce::Colour (0xff336699));
        EXPECT_EQ (draw (*b).getPixelAt (60, 10), juce::Colour (0xff336699));

        // This makes a second style while "plain" is still referred to. The fixture's vector holds
        // pointers, so its growth moves no style.
        const auto& own = style (type, true);
        b->setStyle (own);
        EXPECT_EQ (b->getBrowserLookAndFeel(), nullptr);
        // With none set on the browser itself, JUCE falls back to an ancestor's look-and-feel or
        // the default one.
        EXPECT_NE (&b->getLookAndFeel(), static_cast<juce::LookAndFeel*> (nullptr));
        // Starts the count again, so that what setStyle may have painted does not pass for this
        // drawing.
        ownPainted = 0;
        draw (*b);
        EXPECT_GT (ownPainted, 0);
        b.reset();
    }
};

TEST_F (BrowserFrames, EachFrameTakesItsStylesBackgroundAndFontAtElevenAndDropsItsLookAndFeelForAnOwnPainter)
{
    expectFrame<DeviceBrowser> ("deviceBrowser");
    expectFrame<ExpressionBrowser> ("expressionBrowser");
    expectFrame<IOBrowser> ("ioBrowser");

    // Without a style: a transparent list and the default font.
    auto b = make<DeviceBrowser> ("<deviceBrowser name=\"b\"/>");
    // Red goes in first, so the transparent colour found afterwards must have been set by
    // createDefaultStylePainter and was not simply there from the start.
    b->getList().setColour (List::backgroundColourId, juce::Colours::red);
    ASSERT_NE (b->createDefaultStylePainter(), nullptr);
    EXPECT_EQ (b->getList().findColour (List::backgroundColourId), juce::Colour (0x00000000));
}

TEST_F (BrowserFrames, TheModelBrowserTellsWhetherThePointerIsWithinItsRightmostNineteenPixels)
{
    load (R"(<deviceBrowser name="deviceBrowser"><colours backgroundColour="N30"/></deviceBrowser>)",
          R"(<deviceBrowser name="browser" styleName="deviceBrowser" bounds="rx:0px, ry:0px, w:256px, h:400px"
                            minWidth="40" maxWidth="256" collapsable="true"/>)");
    auto browser = widget<DeviceBrowser> ("browser");
    ASSERT_NE (browser, nullptr);
    EXPECT_EQ (&browser->getNavigationList(), &browser->getList());

    // Writes down the calls in order, so that a case can compare the whole sequence and would also
    // notice a second call.
    struct Recorder : DeviceBrowser::StateSource
    {
        juce::StringArray calls;
        void pointerEnteredEdge (DeviceBrowser&) override { calls.add ("entered"); }
        void pointerLeftEdge (DeviceBrowser&) override { calls.add ("left"); }
    } recorder;

    // Without a state source nothing is told.
    browser->mouseMove (mouseAt (*browser, { 250.0f, 10.0f }));

    browser->setDataSource (&recorder);
    // The browser is 256 wide, so the edge is x 237 to 255: 256 - 19 = 237 is its first pixel and
    // 236 the last one outside. Two "left" cases follow each other on purpose: a move outside the
    // edge is told each time, not just when the pointer crosses over.
    struct Case
    {
        juce::Component* over;
        float x;
        const char* told;
    } cases[] = {
        { browser.get(), 256 - 19, "entered" },
        { browser.get(), 256 - 20, "left" },
        { browser.get(), 10, "left" },
        { &browser->getList(), 250, "entered" }, // moves over the list reach the browser
    };
    for (const auto& c : cases)
    {
        recorder.calls.clear();
        // The event belongs to the component in the case but goes to the browser's own mouseMove,
        // as a move over the list does when it is passed on.
        browser->mouseMove (mouseAt (*c.over, { c.x, 20.0f }));
        EXPECT_EQ (recorder.calls.joinIntoString (" "), c.told) << c.x;
    }
    // The recorder is declared after the browser pointer and so is destroyed first. Taking it away
    // here leaves the browser no pointer to a dead object.
    browser->setDataSource (nullptr);
}

TEST_F (BrowserFrames, TheExpressionBrowserShowsThePedalBehindItsListsAndIsFoundOnlyAsItself)
{
    // T0 is fully transparent in the test's palette, so a pixel with any alpha must come from the
    // pedal's picture and not from a background.
    load (R"(<expressionBrowser name="expressionBrowser"><colours backgroundColour="T0"/></expressionBrowser>)",
          R"(<expressionBrowser name="expressionBrowser" styleName="expressionBrowser" bounds="rx:0px, ry:0px, w:256px, h:560px"/>
             <view name="notABrowser" styleName="plain" bounds="rx:300px, ry:0px, w:10px, h:10px"/>)");
    auto browser = widget<ExpressionBrowser> ("expressionBrowser");
    ASSERT_NE (browser, nullptr);

    const auto picture = draw (*browser);
    // The pedal's place in a browser of 256 by 560. Its centre is x 77 + 51 = 128, the middle of
    // the width, and y 321 + 112 = 433; the empty point at y 300 below is 21 pixels above its top.
    const juce::Rectangle<int> pedal (77, 321, 103, 225);
    EXPECT_GT (picture.getPixelAt (pedal.getCentreX(), pedal.getCentreY()).getAlpha(), 0);
    EXPECT_EQ (picture.getPixelAt (40, 100).getAlpha(), 0) << "nothing outside the pedal";
    EXPECT_EQ (picture.getPixelAt (pedal.getCentreX(), 300).getAlpha(), 0);

    // Capturing starts after the drawing, so the log holds just what the two look-ups write.
    malvor::test::LogCapture log;
    EXPECT_EQ (tree->getComponent<ExpressionBrowser> ("notABrowser"), nullptr);
    EXPECT_TRUE (log.linesWith ("cannot find component").isEmpty()) << "another class is absent, without a line";
    EXPECT_EQ (tree->getComponent<ExpressionBrowser> ("missing"), nullptr);
    EXPECT_FALSE (log.linesWith ("getComponent(missing) cannot find component").isEmpty()) << log.lines().joinIntoString ("\n");
}

TEST_F (BrowserFrames, TheShippedSkinStylesEveryBrowserWidgetWithoutAMissingColour)
{
    // The skin is loaded before the capture begins: the log is about laying out and painting the
    // widgets, not about reading the styles.
    useShippedSkin();
    malvor::test::LogCapture log;
    tree = malvor::test::loadTreeInto (
        parent, "shippedBrowserWidgets.xml", factory, nullptr,
        juce::ValueTree::fromXml (R"(<layout><view name="root" styleName="transparentView" bounds="rx:0px, ry:0px, w:100%, h:100%"><subviews>
            <deviceBrowser name="deviceBrowser" styleName="deviceBrowser" bounds="rx:0px, ry:0px, w:256px, h:400px"/>
            <expressionBrowser name="expressionBrowser" styleName="expressionBrowser" bounds="rx:256px, ry:0px, w:256px, h:560px"/>
            <quickScroll name="quickScrollBar" styleName="quickScroll" bounds="rx:520px, ry:0px, w:27px, h:448px"/>
            <quickScrollOverlay name="quickScrollOverlay" styleName="quickScrollOverlay" bounds="rx:0px, ry:400px, w:112px, h:96px"/>
          </subviews></view></layout>)"));
    ASSERT_TRUE (tree != nullptr && tree->isLoaded());
    // Painting has to come before the log is checked, since a colour or picture may be looked up
    // no sooner than that.
    draw (parent);
    EXPECT_TRUE (log.lines().isEmpty()) << log.lines().joinIntoString ("\n");

    const juce::Colour n30 (0xff1e1e1e), n40 (0xff2e2e2e);
    EXPECT_EQ (draw (*widget<DeviceBrowser> ("deviceBrowser")).getPixelAt (100, 100), n30);
    // x 20 is left of the pedal, which starts at 77, so this is the plain background.
    EXPECT_EQ (draw (*widget<ExpressionBrowser> ("expressionBrowser")).getPixelAt (20, 100), n30);
    EXPECT_EQ (draw (*widget<QuickScroll> ("quickScrollBar")).getPixelAt (13, 200), n40) << "the strip's rounded N40";
    EXPECT_EQ (draw (*widget<QuickScroll> ("quickScrollBar")).getPixelAt (0, 2).getAlpha(), 0) << "its corners are round";
}
} // namespace
