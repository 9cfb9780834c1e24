// The top bar's section button with the shipped skin: its caption area, the section radio
// group, the selected line of a toggled-on button, and the volume value's rounding.
#include "Product/Resources/ApplicationResources.h"
#include "app/ui/layout/TopBarButton.h"
#include "app/ui/shell/TopBarViewController.h"
#include "support/LayoutTrees.h"
#include "support/LayoutTypes.h"
#include "support/LogCapture.h"
#include "support/TestSupport.h"
#include "velmo_core/data/Resources.h"
#include "velmo_layout/Factory.h"
#include "velmo_layout/SkinManager.h"

#include <gtest/gtest.h>

namespace
{
using velmo::malvor::common::layout::TopBarButton;

// Loads a small layout of two section buttons through the real factory and the shipped styles,
// then checks the live buttons and the pixels they paint. The constructor sets up in order:
// resources, bounds, skins, then the tree, whose load messages are kept in loadLog so that a test
// can show them when loading failed. The two plain TEST cases below need none of this and run
// tables of numbers through static functions of the button and of the view controller.
struct TopBarButtons : ::testing::Test
{
    TopBarButtons()
    {
        velmo::data::Resources::getInstance()->addNamedResourceFunction (velmo::malvor::getApplicationResource);
        rootView.setBounds (0, 0, 1000, 800);
        parent.setBounds (0, 0, 300, 53);
        factory.getSkinManager().loadSkins (juce::ValueTree::fromXml (
            malvor::test::sourceRoot().getChildFile ("Product/Resources/mvc/styles/styles.xml").loadFileAsString()));
        // Opened after the skins are loaded, so loadLog holds just what building the tree reports,
        // and the test can demand that it is empty.
        malvor::test::LogCapture log;
        tree = malvor::test::loadTreeInto (parent, "topBarButtons.xml", factory, nullptr, juce::ValueTree::fromXml (R"(
            <layout><view name="root" styleName="blackView" bounds="rx:0%, ry:0%, w:100%, h:100%"><subviews>
              <topBarButton name="grid" styleName="topBarButton" bounds="rx:0px, ry:0px, w:128px, h:53px" toggle="true"
                            sectionSelector="true" text="GRID"/>
              <topBarButton name="directory" styleName="topBarButton" bounds="rx:128px, ry:0px, w:128px, h:53px" toggle="true"
                            sectionSelector="true" text="DIRECTORY"/>
            </subviews></view></layout>)"));
        loadLog = log.lines().joinIntoString ("\n");
    }

    // Frees the tree while parent, rootView and factory, which it was loaded with, still exist.
    ~TopBarButtons() override { tree.reset(); }

    std::shared_ptr<TopBarButton> button (const char* name) const { return tree->getComponent<TopBarButton> (name); }

    static juce::Image draw (juce::Component& component)
    {
        juce::Image image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
        juce::Graphics g (image);
        component.paintEntireComponent (g, false);
        return image;
    }

    malvor::test::LayoutTypes types;
    juce::Component parent, rootView;
    velmo::layout::Factory factory { rootView };
    std::unique_ptr<velmo::layout::Tree> tree;
    juce::String loadLog;
};

TEST (TopBarButtonCaption, IsPaddedByTheSmallerOfFourAndThirtyPercentOfTheHeight)
{
    // At height 53, 30% is 15.9, so the pad is 4 and 53 - 8 = 45 remains. At 10 it is 3, leaving
    // 4. At 12 the 3.6 comes out as 4 whole pixels, again leaving 4.
    const struct { int w, h; juce::Rectangle<int> area; } cases[] {
        { 128, 53, { 0, 4, 128, 45 } }, { 50, 10, { 0, 3, 50, 4 } }, { 50, 12, { 0, 4, 50, 4 } }, { 0, 48, { 0, 4, 0, 40 } } };
    for (const auto& c : cases)
        EXPECT_EQ (TopBarButton::captionArea (c.w, c.h), c.area) << c.w << "x" << c.h;
}

TEST (TopBarVolumeValue, IsTheNearestWholePercentWithHalvesToEven)
{
    // 0.125 is 12.5% and goes down to 12, 0.375 is 37.5% and goes up to 38: both end on the even
    // number, where rounding halves up would give 13 for the first.
    const struct { double volume; const char* text; } cases[] {
        { 0.125, "12" }, { 0.375, "38" }, { 1.0, "100" }, { 0.0, "0" }, { 0.5, "50" }, { 0.994, "99" } };
    for (const auto& c : cases)
        EXPECT_EQ (velmo::malvor::common::TopBarViewController::masterVolumeText (c.volume), c.text) << c.volume;
}

TEST_F (TopBarButtons, SectionButtonsSwitchEachOtherOffAndTheOnOneDrawsTheGreenLine)
{
    ASSERT_TRUE (tree->isLoaded()) << loadLog;
    EXPECT_EQ (loadLog, "");
    auto grid = button ("grid");
    auto directory = button ("directory");
    ASSERT_NE (grid, nullptr);
    ASSERT_NE (directory, nullptr);
    EXPECT_EQ (grid->getButtonText(), "GRID");
    EXPECT_EQ (grid->getRadioGroupId(), TopBarButton::sectionRadioGroup);

    grid->setToggleState (true, juce::sendNotification);
    directory->setToggleState (true, juce::sendNotification);
    EXPECT_FALSE (grid->getToggleState()) << "one section at a time";

    // The on button: a 60 px line in "success" centred on its top edge; the off one has none.
    const auto on = draw (*directory);
    const auto off = draw (*grid);
    EXPECT_EQ (on.getPixelAt (64, 1), juce::Colour (0xff45f862));
    // The button is 128 wide, so its centre is 64 and the line spans about 34 to 94: 35 lies
    // inside it, 24 outside.
    EXPECT_EQ (on.getPixelAt (64 - 29, 1), juce::Colour (0xff45f862));
    EXPECT_EQ (on.getPixelAt (64 - 40, 1).getAlpha(), 0);
    EXPECT_EQ (off.getPixelAt (64, 1).getAlpha(), 0);
}
} // namespace
