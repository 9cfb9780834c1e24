// The expression browser's rows: a pedal's header painted in its state's colour, the two
// shipped assignment layouts with their widgets found by class, the fill line following the
// pedal, and a layout that does not load.
#include "app/browser_widgets/BrowserWidgetsFixture.h"
#include "app/ui/layout/ApplicationColours.h"
#include "app/ui/layout/ExpressionListCell.h"
#include "support/LogCapture.h"
#include "velmo_layout/BaseSwitch.h"
#include "velmo_layout/ComboBox.h"
#include "velmo_layout/DrawableButton.h"
#include "velmo_layout/DrawableSwitch.h"
#include "velmo_layout/MultiTextLabel.h"
#include "velmo_layout/Sliders.h"
#include "velmo_layout/TextLabel.h"
#include "support/ScreenLogGuard.h"

namespace
{
using namespace velmo::malvor::common::layout;

// Builds assignment rows from layout files the way the browser does; header rows are built by hand
// in their test, as they load no layout.
struct ExpressionCells : malvor::test::BrowserWidgetsFixture
{
    /** An assignment row as the browser makes it, its layout attached and laid out. */
    std::unique_ptr<ExpressionListCell> assignment (const char* file, int height)
    {
        auto cell = std::make_unique<ExpressionListCell> (velmo::IndexPath { 1, 0 }, 40, 256, height);
        cell->setContentOffset (7, 4);
        // The layout is loaded, attached, skinned and then laid out, each step working on what the
        // one before left. There is no stop after a failed load: with a missing file the later
        // calls run on a row without a layout, and the last test relies on their bearing that.
        cell->loadLayout (file, factory, "/", nullptr);
        cell->attachLayout();
        cell->applySkin();
        cell->updateLayout();
        return cell;
    }
};

TEST_F (ExpressionCells, AHeaderPaintsItsTitleOnTheStatesColourAndAnAssignmentNothingOfItsOwn)
{
    // Row -1 of a section is its header, while assignments count from 0.
    ExpressionListCell header ({ 1, -1 }, 40, 256, 32);
    header.setContentOffset (4, 8);
    header.setBackgroundInsets (8, 1);
    header.setHeader (true);
    header.setTitle (juce::String::formatted ("Expression Pedal %d (X%d)", 2, 2));
    header.setTitleColour (paletteColour (14));
    header.setStateColour (0, paletteColour (6));
    header.setStateColour (1, juce::Colour (0xff3a3a3a));
    header.setStateColour (2, juce::Colour (0xff101010));

    EXPECT_EQ (header.getTitleLabel().getText(), "Expression Pedal 2 (X2)");
    // The title starts at the content offset (4, 8) and takes the rest of the width, 256 - 4 =
    // 252. In height the offset counts above and below: 32 - 2 * 8 = 16.
    EXPECT_EQ (header.getTitleLabel().getBounds(), juce::Rectangle<int> (4, 8, 252, 16));
    // Both start as true, so false must have been written by the call. A title that took clicks
    // would keep them from the row beneath it.
    bool clicks = true, childClicks = true;
    header.getTitleLabel().getInterceptsMouseClicks (clicks, childClicks);
    EXPECT_FALSE (clicks || childClicks);
    // y 2 is above the title, which starts at y 8, so the pixel shows the state's colour without
    // any text.
    EXPECT_EQ (draw (header).getPixelAt (128, 2), paletteColour (6));
    header.setStateFlag (2, true);
    EXPECT_EQ (draw (header).getPixelAt (128, 2), juce::Colour (0xff101010));
    // Flag 2 is still set here, so this is about precedence between two flags and not about the
    // latest one set.
    header.setStateFlag (1, true);
    EXPECT_EQ (header.getCurrentState(), (size_t) 1) << "highlight wins";
    EXPECT_EQ (draw (header).getPixelAt (128, 2), juce::Colour (0xff3a3a3a));

    // The same kind of row without setHeader: even with a state colour given it must stay
    // transparent, as its look comes from its layout.
    ExpressionListCell plain ({ 1, 0 }, 40, 256, 76);
    plain.setStateColour (0, juce::Colours::red);
    EXPECT_EQ (draw (plain).getPixelAt (128, 30).getAlpha(), 0);
}

TEST_F (ExpressionCells, TheBypassLayoutHoldsEveryWidgetItsFillLineFollowsThePedalAndTheSliderCountsToAHundred)
{
    useShippedSkin();
    malvor::test::LogCapture log;
    auto cell = assignment ("expAssignListBypassView.xml", 184);
    ASSERT_NE (cell->getLayoutTree(), nullptr);
    // Drawn before the log is read, so that a picture or colour missing at paint time would be in
    // it.
    draw (*cell);
    EXPECT_TRUE (log.lines().isEmpty()) << "its styles and pictures all ship: " << log.lines().joinIntoString ("\n");
    EXPECT_NE (cell->getParameterNameLabel(), nullptr);
    EXPECT_NE (cell->getCloseButton(), nullptr);
    EXPECT_NE (cell->getInvertButton(), nullptr);
    EXPECT_NE (cell->getSwitchTypeComboBox(), nullptr);
    EXPECT_NE (cell->getLatchSwitch(), nullptr);
    EXPECT_NE (cell->getTextLabel ("switchDelayValue"), nullptr);
    EXPECT_EQ (cell->getTextLabel ("switchOnTextLabel")->getText(), "Switch on...");
    EXPECT_EQ (cell->getTextLabel ("closeButton"), nullptr) << "not a text label";

    auto slider = cell->getSlider();
    ASSERT_NE (slider, nullptr);
    EXPECT_EQ (slider->getMinimum(), 0.0);
    EXPECT_EQ (slider->getMaximum(), 100.0);
    EXPECT_EQ (slider->getInterval(), 1.0);
    EXPECT_TRUE (slider->getViewportIgnoreDragFlag());

    auto fill = cell->getLayoutTree()->findComponent ("expressionFillLine");
    ASSERT_NE (fill, nullptr);
    const auto before = fill->getBounds();
    // The position is a fraction of the full length of 224: 0.5 gives 112. Going from 0.5 up to 1
    // shows that the width is worked out from the full length and not from the current one, which
    // would stay at 112. Left edge, top and height must not move.
    for (const auto& [position, width] : { std::pair { 0.5f, 112 }, std::pair { 1.0f, 224 }, std::pair { 0.0f, 0 } })
    {
        cell->setFillLinePosition (position);
        EXPECT_EQ (fill->getBounds(), before.withWidth (width)) << position;
    }
}

TEST_F (ExpressionCells, TheParameterLayoutHasOnlyItsNameSliderAndCrossAndABadFileLeavesTheRowEmpty)
{
    // Announced before the file is asked for, so that the line about it is already expected when
    // it comes.
    malvor::test::ScreenLogGuard::expect ("noSuchExpressionRow.xml"); // named on purpose: the test is of what a missing one does
    useShippedSkin();
    malvor::test::LogCapture shippedLog;
    auto parameter = assignment ("expAssignListItemView.xml", 76);
    draw (*parameter);
    EXPECT_TRUE (shippedLog.lines().isEmpty()) << shippedLog.lines().joinIntoString ("\n");
    EXPECT_NE (parameter->getParameterNameLabel(), nullptr);
    EXPECT_NE (parameter->getCloseButton(), nullptr);
    ASSERT_NE (parameter->getSlider(), nullptr);
    // Two thumbs, one for each end of a range.
    EXPECT_EQ (parameter->getSlider()->getSliderStyle(), juce::Slider::TwoValueHorizontal);
    EXPECT_EQ (parameter->getLatchSwitch(), nullptr);
    EXPECT_EQ (parameter->getSwitchTypeComboBox(), nullptr);
    parameter->setFillLinePosition (0.5f); // no fill line: nothing happens

    // A capture of its own, begun after the good row was checked, so that it tells of the missing
    // file alone.
    malvor::test::LogCapture log;
    auto broken = assignment ("noSuchExpressionRow.xml", 76);
    EXPECT_EQ (broken->getLayoutTree(), nullptr);
    EXPECT_FALSE (log.linesWith ("CANNOT LOAD EXPRESSION LIST ITEM VIEW LAYOUT: noSuchExpressionRow.xml").isEmpty())
        << log.lines().joinIntoString ("\n");
    EXPECT_EQ (broken->getSlider(), nullptr);
    EXPECT_EQ (broken->getCloseButton(), nullptr);
    EXPECT_EQ (broken->getTextLabel ("parameterName"), nullptr);
    // Without a layout there is no line to resize, and the call must simply return.
    broken->setFillLinePosition (0.5f);
    EXPECT_EQ (broken->getNumChildComponents(), 1) << "only its title";
}
} // namespace
