// The mode selector from its layout element and the shipped style: the buttons' heights in
// units (two hybrid modes included), the page pill on the selected mode's button, the
// toggle states set from outside and by clicks, and the painted buttons.
#include "GigviewFixture.h"

namespace
{
using namespace malvor::test;
using Mode = GigviewMode;

// Each test starts with a selector built from the layout element at 156 x 146. The heights, rows
// and columns expected below are worked out from that size, except where a test sets its own.
struct GigviewModeSelector : GigviewFixture
{
    void SetUp() override
    {
        load ("<gigviewModeSelector name=\"gigviewModeSelector\" styleName=\"gigviewModeSelector\" bounds=\"rx:0px, ry:34px, w:156px, h:146px\"/>");
        selector = widget<ModeSelector> ("gigviewModeSelector");
        // A fatal failure in SetUp keeps googletest from running the test body, which uses
        // selector without a null check.
        ASSERT_NE (selector, nullptr) << loadLog.joinIntoString ("\n");
        EXPECT_TRUE (loadedCleanly()) << loadLog.joinIntoString ("\n");
        EXPECT_EQ (selector->getBounds(), juce::Rectangle<int> (0, 34, 156, 146));
    }

    // The bounds are collected in button order, so one comparison checks the number of buttons as
    // well as their places.
    std::vector<juce::Rectangle<int>> buttonBounds() const
    {
        std::vector<juce::Rectangle<int>> bounds;
        for (size_t i = 0; i < selector->getNumberOfButtons(); ++i)
            bounds.push_back (selector->getButton (i)->getBounds());
        return bounds;
    }

    /** The topmost row of the area holding a pixel other than the colour. */
    static int topmostRowNot (const juce::Image& picture, juce::Rectangle<int> area, juce::Colour background)
    {
        // Each step looks at a strip one pixel high. A colour within 20 of the background still
        // counts as background, and -1 means that no row differed.
        for (int y = area.getY(); y < area.getBottom(); ++y)
            if (countPixels (picture, { area.getX(), y, area.getWidth(), 1 }, [&] (juce::Colour c) { return ! near (c, background, 20); }) > 0)
                return y;
        return -1;
    }

    std::shared_ptr<ModeSelector> selector;
};

TEST_F (GigviewModeSelector, ButtonsTakeUnitsOfTheHeightAndTwoHybridModesStillFit)
{
    using R = juce::Rectangle<int>;
    struct Case
    {
        const char* name;
        std::vector<Mode> modes;
        std::vector<R> bounds;
    };
    // A single mode takes one unit and a hybrid takes two; a unit is the height divided by the
    // number of units, rounded down. At 146 high, three units give 48 each with 2 pixels left
    // over, four give 36 and so 72 per hybrid, and two give 73 with nothing left over. A lone
    // hybrid holds both units, so 146.
    const Case cases[] = {
        { "three single modes", { Mode::Preset, Mode::Scene, Mode::Stomp }, { R (0, 0, 156, 48), R (0, 48, 156, 48), R (0, 96, 156, 48) } },
        { "a hybrid and a single mode", { Mode::PresetScene, Mode::Stomp }, { R (0, 0, 156, 96), R (0, 96, 156, 48) } },
        { "a lone hybrid mode", { Mode::SceneStomp }, { R (0, 0, 156, 146) } },
        { "two hybrid modes in quarters", { Mode::PresetScene, Mode::StompPreset }, { R (0, 0, 156, 72), R (0, 72, 156, 72) } },
        { "two single modes", { Mode::Preset, Mode::Stomp }, { R (0, 0, 156, 73), R (0, 73, 156, 73) } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // One selector runs through all the cases, so each call must also replace the buttons of
        // the case before.
        selector->setAvailableModes (c.modes, false);
        EXPECT_EQ (buttonBounds(), c.bounds);
        EXPECT_LE (buttonBounds().back().getBottom(), selector->getHeight()) << "no button leaves the selector";
        EXPECT_EQ (selector->getButton (0)->isOnlyModeButton(), c.modes.size() == 1);
    }
}

TEST_F (GigviewModeSelector, ThePagePillSitsOnTheSelectedButtonUnlessItIsPresetAndClicksReportModeAndPage)
{
    // Two single modes at a height of 60 give buttons 30 high, so page buttons 20 high sit 5 from
    // the top and the bottom. They are 28 wide with one pixel between them (95 + 28 = 123) and end
    // at 152, 4 short of the right edge.
    selector->setSize (156, 60);
    selector->setAvailableModes ({ Mode::Preset, Mode::Scene }, true);
    // The pointers are taken after the modes are set, because the buttons belong to that list; the
    // list must not be set again while they are in use.
    auto* preset = selector->getButton (0);
    auto* scene = selector->getButton (1);
    ASSERT_EQ (scene->getHeight(), 30);
    EXPECT_EQ (scene->getPageButton (0)->getBounds(), juce::Rectangle<int> (95, 5, 28, 20));
    EXPECT_EQ (scene->getPageButton (1)->getBounds(), juce::Rectangle<int> (124, 5, 28, 20));
    EXPECT_EQ (scene->getPageButton (0)->getCaption(), "I");
    EXPECT_EQ (scene->getPageButton (1)->getCaption(), "II");

    selector->setSelectedMode (Mode::Preset);
    EXPECT_TRUE (preset->getToggleState());
    EXPECT_FALSE (preset->getPageButton (0)->isVisible());
    EXPECT_FALSE (scene->getPageButton (0)->isVisible());
    selector->setSelectedMode (Mode::Scene);
    EXPECT_FALSE (preset->getToggleState());
    EXPECT_TRUE (scene->getToggleState());
    EXPECT_TRUE (scene->getPageButton (0)->isVisible());
    EXPECT_TRUE (scene->getPageButton (1)->isVisible());
    EXPECT_FALSE (preset->getPageButton (1)->isVisible());
    selector->setSelectedPage (1);
    EXPECT_FALSE (scene->getPageButton (0)->getToggleState());
    EXPECT_TRUE (scene->getPageButton (1)->getToggleState());
    // Pages count from 0, so 2 fits neither page button, and the one that was on must turn off.
    selector->setSelectedPage (2);
    EXPECT_FALSE (scene->getPageButton (1)->getToggleState());

    // The owner hears clicks; the clicked selected button turns off until told otherwise.
    juce::StringArray heard;
    // The handlers go in after the setters above, so the list holds clicks only.
    selector->onModeSelected = [&heard] (Mode mode) { heard.add ("mode " + juce::String ((int) mode)); };
    selector->onPageSelected = [&heard] (int page) { heard.add ("page " + juce::String (page)); };
    // triggerClick only posts the click. Both handlers run while the message queue is drained, in
    // the order of posting.
    scene->triggerClick();
    scene->getPageButton (1)->triggerClick();
    ASSERT_TRUE (drainMessageQueue());
    EXPECT_EQ (heard, (juce::StringArray { "mode 1", "page 1" }));
    EXPECT_FALSE (scene->getToggleState());

    // A mode no button has: everything off and hidden.
    selector->setSelectedMode (Mode::Stomp);
    for (auto* button : { preset, scene })
    {
        EXPECT_FALSE (button->getToggleState());
        EXPECT_FALSE (button->getPageButton (0)->isVisible());
    }
}

TEST_F (GigviewModeSelector, TheSelectedButtonIsDrawnDownWithLinesBetweenAndALoneHybridFurtherIn)
{
    selector->setAvailableModes ({ Mode::Preset, Mode::Scene, Mode::Stomp }, false);
    selector->setSelectedMode (Mode::Scene);
    auto picture = paintedImage (*selector);
    keepPicture (picture, "gigviewModeSelector.png");
    const juce::Colour n30 (0xff1e1e1e), n40 (0xff2e2e2e), n80 (0xff959595), white (0xffffffff);
    // Three buttons of 48 cover rows 0-47, 48-95 and 96-143, which leaves rows 144 and 145 bare.
    // The dividing line takes the bottom row of a button, here row 47, so row 143 shows whether
    // the last button has one.
    EXPECT_EQ (picture.getPixelAt (150, 20), n30);
    EXPECT_EQ (picture.getPixelAt (150, 47), juce::Colour (0xff000000)) << "the line under the first button";
    EXPECT_EQ (picture.getPixelAt (150, 60), n40) << "the selected button";
    EXPECT_EQ (picture.getPixelAt (150, 143), n30) << "no line under the last";
    EXPECT_EQ (picture.getPixelAt (150, 145).getAlpha(), 0) << "the 2 pixels below stay empty";
    // Icons at x 12, captions from x 44: grey on the others, white on the selected one.
    EXPECT_GT (countPixels (picture, { 12, 12, 24, 24 }, [&] (juce::Colour c) { return near (c, n80, 30); }), 5);
    // The second button starts at row 48, so row 60 is 12 pixels into it, the same inset as row 12
    // in the first button.
    EXPECT_GT (countPixels (picture, { 44, 60, 60, 24 }, [&] (juce::Colour c) { return near (c, white, 30); }), 5);
    EXPECT_EQ (countPixels (picture, { 0, 60, 43, 24 }, [&] (juce::Colour c) { return near (c, n80, 10); }), 0);

    // A lone hybrid mode fills the selector; its rows start 13 x 1.7 = 22.1 pixels down, so the
    // first row's icon box lies at 22.1 + 146 / 6 - 12 = 34.4.
    selector->setAvailableModes ({ Mode::PresetScene }, false);
    picture = paintedImage (*selector);
    const auto top = topmostRowNot (picture, { 0, 0, 156, 146 }, n30);
    // The icon box starts at 34.4, so row 34 is the first it can touch; the limit of 42 leaves
    // room for blank rows at the top of the icon. A result of -1 for an empty picture fails here.
    EXPECT_GE (top, 34);
    EXPECT_LT (top, 42);
    selector->setAvailableModes ({ Mode::PresetScene, Mode::Stomp }, false);
    picture = paintedImage (*selector);
    // The area stops at row 96, the bottom of the hybrid button, so the second button's content is
    // not searched.
    EXPECT_LT (topmostRowNot (picture, { 0, 0, 156, 96 }, n30), 30) << "with another mode the inset is 13";
}
} // namespace
