// The model browser's cells and the port row, painted into images: the device column's
// collapse and fade, its state entries, selection bar and badge; the heading's label room,
// arrow transform and narrow background; the model row's fit, tooltip, hover button, menu
// and marks; the skeleton bar, the port row's colours by state and the fade.
#include "app/browser_widgets/BrowserWidgetsFixture.h"
#include "app/modelRepo/Model.h"
#include "app/ui/layout/ApplicationColours.h"
#include "app/ui/layout/CategoryListCell.h"
#include "app/ui/layout/CategoryListHeaderCell.h"
#include "app/ui/layout/DevicesListCell.h"
#include "app/ui/layout/GradientComponent.h"
#include "app/ui/layout/ModelListCell.h"
#include "app/ui/layout/PortListCell.h"
#include "app/ui/layout/SkeletonListCell.h"
#include "support/ApplicationModels.h"

#include <stdexcept>

namespace
{
using namespace velmo::malvor::common::layout;

// Fully opaque colours, so a pixel inside a painted area can be compared exactly. Pixels on
// smoothed edges are blends and are tested with thresholds instead.
const juce::Colour red (0xffff0000), blue (0xff0000ff), green (0xff00ff00), grey (0xff404040), white (0xffffffff);

/** A square picture of one colour. */
std::unique_ptr<juce::Drawable> square (juce::Colour colour, float side = 16.0f)
{
    // The rectangle starts at the origin and has no transform, so a cell alone decides where the
    // picture lands. The caller owns the result.
    auto path = std::make_unique<juce::DrawablePath>();
    juce::Path p;
    p.addRectangle (0.0f, 0.0f, side, side);
    path->setPath (p);
    path->setFill (colour);
    return path;
}

using BrowserCells = malvor::test::BrowserWidgetsFixture;

TEST_F (BrowserCells, TheDeviceColumnRowCollapsesAtItsWidthAndFadesItsNameInOverOneCellWidth)
{
    juce::Component column;
    // The two widths are the one at which the row collapses, 40, and its full width, 256. The last
    // argument is its height.
    DevicesListCell cell ({ 0, 3 }, { 40, 256 }, 48);
    cell.setText ("Amplifiers");
    column.addAndMakeVisible (cell);
    EXPECT_FALSE (cell.getWantsKeyboardFocus());

    // The expected alpha is (parent width - 40) / 256, never below 0: 41 gives 1/256, 296 gives 1
    // and 600 gives 560/256. The name moves to the tooltip while the label is hidden.
    struct Case
    {
        int parentWidth;
        bool collapsed;
        float alpha;
        bool labelShown;
        const char* tooltip;
    } cases[] = {
        { 40, true, 0.0f, false, "Amplifiers" },
        { 30, true, 0.0f, false, "Amplifiers" },
        { 41, false, 1.0f / 256.0f, true, "" },
        { 296, false, 1.0f, true, "" },
        { 600, false, 560.0f / 256.0f, true, "" }, // above 1: the label shows fully
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.parentWidth);
        // Only the parent is resized. JUCE tells its children, and the row must work out its state
        // from that.
        column.setSize (c.parentWidth, 100);
        EXPECT_EQ (cell.isCollapsed(), c.collapsed);
        EXPECT_FLOAT_EQ (cell.getLabelAlpha(), c.alpha);
        // A component keeps its alpha in 8 bits and no higher than 1, so the label's value is
        // compared with a limit and a tolerance, while getLabelAlpha gives the unlimited number.
        EXPECT_NEAR (cell.getLabel().getAlpha(), juce::jmin (1.0f, c.alpha), 1.0f / 255.0f) << "a component alpha";
        EXPECT_EQ (cell.getLabel().isVisible(), c.labelShown);
        EXPECT_EQ (cell.getTooltip(), juce::String (c.tooltip));
    }
}

TEST_F (BrowserCells, TheDeviceColumnRowPrefersItsHighlightedEntryAndMarksTheSelectedRowWhenCollapsed)
{
    juce::Component column;
    DevicesListCell cell ({ 0, 0 }, { 40, 256 }, 48);
    column.addAndMakeVisible (cell);
    // Entry 0 is the plain state, 1 the highlighted and 2 the selected one. Each gets its own
    // colour and icon, so the picture shows which entry was used.
    cell.setStateColour (0, grey);
    cell.setStateColour (1, juce::Colour (0xff303030));
    cell.setStateColour (2, juce::Colour (0xff101010));
    cell.setStateIcon (0, square (red));
    cell.setStateIcon (1, square (blue));
    cell.setStateIcon (2, square (green));
    cell.setSelectionMarkerColour (white);
    // There are three entries, so index 3 is the first one out of range, and it must throw rather
    // than write past them.
    EXPECT_THROW (cell.setStateColour (3, red), std::out_of_range);
    EXPECT_THROW (cell.setStateIcon (3, square (red)), std::out_of_range);

    cell.setStateFlag (2, true);
    cell.setStateFlag (1, true);
    EXPECT_EQ (cell.getCurrentState(), (size_t) 1) << "highlight wins over selection";

    // At a parent width of 40 the row is collapsed but keeps its full 256 pixels in the image, so
    // the area right of the icon can be checked for being empty.
    column.setSize (40, 100);
    auto picture = draw (cell);
    // (20, 24) is the middle of the 40 x 48 collapsed area. The selection bar is 24 high and
    // centred in 48, so it covers rows 12 to 35: row 13 is white, row 10 clear.
    EXPECT_EQ (picture.getPixelAt (20, 24), blue) << "the highlighted icon centred on the collapse width";
    EXPECT_EQ (picture.getPixelAt (1, 24), white) << "the 2 x 24 selection bar";
    EXPECT_EQ (picture.getPixelAt (1, 13), white);
    EXPECT_EQ (picture.getPixelAt (1, 10).getAlpha(), 0);
    EXPECT_EQ (picture.getPixelAt (3, 24).getAlpha(), 0);
    EXPECT_EQ (picture.getPixelAt (100, 24).getAlpha(), 0) << "nothing else while collapsed";

    // The highlight stays on, which shows that the bar depends on the selection flag and not on
    // the state being painted.
    cell.setStateFlag (2, false);
    EXPECT_EQ (draw (cell).getPixelAt (1, 24).getAlpha(), 0) << "no bar unless selected";
}

TEST_F (BrowserCells, TheExpandedDeviceRowFillsItsStateShowsItsIconsAndTheNewBadge)
{
    juce::Component column;
    DevicesListCell cell ({ 0, 0 }, { 40, 256 }, 48);
    column.addAndMakeVisible (cell);
    cell.setContentOffset (8, 0);
    cell.setStateColour (0, grey);
    cell.setLeftIcon (square (red, 24.0f));
    cell.setRightIcon (square (blue, 6.0f));
    cell.setBadgeColours (green, white);
    // 40 + 256 is the width at which the row is fully expanded.
    column.setSize (296, 100);

    // The label begins after the offset on both sides of the 24 pixel icon, at 8 + 24 + 8 = 40.
    // Its width is 256 - 40 - 24 - 6 = 186, which leaves room for the right icon.
    EXPECT_EQ (cell.getLabel().getBounds(), juce::Rectangle<int> (2 * 8 + 24, 0, 256 - 40 - 24 - 6, 48));
    auto picture = draw (cell);
    EXPECT_EQ (picture.getPixelAt (200, 24), grey);
    EXPECT_EQ (picture.getPixelAt (10, 24), red) << "the left icon at the content offset";
    EXPECT_EQ (picture.getPixelAt (256 - 16 - 3, 24), grey) << "the right icon only while highlighted or selected";
    EXPECT_EQ (picture.getPixelAt (212, 24), grey) << "no badge yet";

    // The right icon is 6 wide and ends 16 before the edge, so 256 - 16 - 3 = 237 is its middle.
    // The same pixel was grey before the highlight.
    cell.setStateFlag (1, true);
    EXPECT_EQ (draw (cell).getPixelAt (256 - 16 - 3, 24), blue);
    cell.setBadgeVisible (true);
    picture = draw (cell);
    // The badge covers x 210 to 244 and, centred in 48, y 15 to 32. That is why row 16 is green,
    // while row 14 and x 247 are not.
    EXPECT_EQ (picture.getPixelAt (212, 24), green) << "the 35 x 18 badge from x 210";
    EXPECT_EQ (picture.getPixelAt (227, 16), green);
    EXPECT_NE (picture.getPixelAt (227, 14), green) << "18 high, centred";
    EXPECT_NE (picture.getPixelAt (247, 24), green);
    bool text = false;
    for (int x = 215; x < 240; ++x)
        text = text || picture.getPixelAt (x, 24).getBrightness() > 0.9f;
    EXPECT_TRUE (text) << "\"New\" in the badge's text colour";
}

TEST_F (BrowserCells, TheHeadingLeavesRoomForItsIconAndArrowAndItsArrowSlidesOrTurns)
{
    // Without pictures the label is the 225 x 44 cell less 8 on each side: 209 x 28. An icon or an
    // arrow takes 20 pixels from the width, and one on the left also moves the label from x 8 to
    // 28.
    struct Case
    {
        bool icon, arrow, arrowOnLeft;
        juce::Rectangle<int> label;
    } cases[] = {
        { false, false, false, { 8, 8, 209, 28 } },
        { true, false, false, { 28, 8, 189, 28 } },
        { false, true, false, { 8, 8, 189, 28 } },
        { true, true, false, { 28, 8, 169, 28 } },
        { false, true, true, { 28, 8, 189, 28 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.icon ? "icon " : "") + (c.arrow ? (c.arrowOnLeft ? "left arrow" : "right arrow") : ""));
        CategoryListCell cell ({ 2, -1 }, 225, 44, 14.3f);
        cell.setContentOffset (4, 8);
        cell.setBackgroundInsets (8, 1);
        if (c.icon)
            cell.setIcon (square (red));
        if (c.arrow)
            cell.setArrow (square (white, 8.0f), false);
        cell.setArrowOnLeft (c.arrowOnLeft);
        EXPECT_EQ (cell.getLabel().getBounds(), c.label);
        // A minimum scale of 1 keeps JUCE from squeezing a long heading, which is cut short with
        // an ellipsis instead.
        EXPECT_EQ (cell.getLabel().getMinimumHorizontalScale(), 1.0f);
    }

    CategoryListCell cell ({ 0, -1 }, 225, 44, 14.3f);
    // The flag says whether the arrow is set in its expanded position. A negative mat11 mirrors
    // the picture top to bottom, and the collapsed position has no transform.
    cell.setArrow (square (white, 8.0f), true);
    EXPECT_FLOAT_EQ (cell.getArrowTransform().mat11, -1.0f) << "flipped: shown in its expanded position, its mirror image";
    cell.setArrow (square (white, 8.0f), false);
    EXPECT_TRUE (cell.getArrowTransform().isIdentity());
    // At a quarter turn the slide maps y to 12 - y, so an 8 pixel picture that covered 0 to 8 now
    // covers 4 to 12, upside down.
    cell.setArrowRotation (juce::MathConstants<float>::halfPi);
    EXPECT_FLOAT_EQ (cell.getArrowTransform().mat11, -1.0f) << "slid into its mirror image";
    EXPECT_FLOAT_EQ (cell.getArrowTransform().mat12, 12.0f);
    // Measures the rows the arrow really covers in the painted cell, which the transform alone
    // does not show.
    const auto whiteRows = [&]
    {
        const auto picture = draw (cell);
        // An empty range starts at 0, and joining it with the first white row would stretch the
        // result up to row 0. The first row found therefore replaces it.
        juce::Range<int> rows;
        for (int y = 0; y < picture.getHeight(); ++y)
            for (int x = 0; x < picture.getWidth(); ++x)
                if (picture.getPixelAt (x, y) == white)
                    rows = rows.isEmpty() ? juce::Range<int> (y, y + 1) : rows.getUnionWith (juce::Range<int> (y, y + 1));
        return rows;
    };
    for (const float angle : { juce::MathConstants<float>::halfPi, 0.0f })
    {
        // Slid or not, the arrow is drawn centred on the cell's middle: rows 18 to 25 of 44; a
        // picture fitted into 10 x 6 by its own transform rows 19 to 24.
        cell.setArrowRotation (angle);
        // The end of the range is exclusive: (44 - 8) / 2 = 18, up to but not including 26.
        EXPECT_EQ (whiteRows(), juce::Range<int> (18, 26)) << angle;
    }
    // This picture brings a transform of its own, 24 x 24 fitted into 10 x 6. The cell has to
    // combine it with the arrow's transform, and the result must stay centred: (44 - 6) / 2 = 19,
    // up to 25.
    auto fitted = square (white, 24.0f);
    fitted->setTransformToFit ({ 0.0f, 0.0f, 10.0f, 6.0f }, juce::RectanglePlacement::stretchToFit);
    cell.setArrow (std::move (fitted), true);
    EXPECT_EQ (whiteRows(), juce::Range<int> (19, 25)) << "expanded";
    cell.setArrowRotation (0.0f);
    EXPECT_EQ (whiteRows(), juce::Range<int> (19, 25)) << "collapsed";
    cell.setArrow (square (white, 8.0f), false);
    EXPECT_TRUE (cell.getArrowTransform().isIdentity());

    auto composite = std::make_unique<juce::DrawableComposite>();
    // The composite deletes its child components, so ownership is released to it. Its bounding box
    // is reset only after the child is in, because it is taken from the content.
    composite->addAndMakeVisible (square (white, 8.0f).release());
    composite->resetBoundingBoxToContentArea();
    cell.setArrow (std::move (composite), false);
    // In this mode the arrow turns instead of sliding. A half turn makes both mat00 and mat11 -1,
    // where the slide above mirrors mat11, and the tolerance allows for rounding in the sine and
    // cosine.
    cell.setArrowRotates (true);
    const auto turned = cell.getArrowTransform();
    EXPECT_NEAR (turned.mat00, -1.0f, 1.0e-5f) << "a half turn";
    EXPECT_NEAR (turned.mat11, -1.0f, 1.0e-5f);
}

TEST_F (BrowserCells, TheHeadingFillsItsInsetBackgroundByStateAndANarrowOneNothing)
{
    CategoryListCell cell ({ 0, -1 }, 225, 44, 14.3f);
    cell.setBackgroundInsets (8, 1);
    // Each state gets a fill and a text colour. Only state 2 has a visible fill, so the blue pixel
    // shows that the selected entry is the one painted.
    cell.setStateColours (0, juce::Colours::transparentBlack, grey);
    cell.setStateColours (1, juce::Colours::transparentBlack, white);
    cell.setStateColours (2, blue, grey);
    cell.setOutline (red, 1.0f);
    EXPECT_THROW (cell.setStateColours (3, red, red), std::out_of_range);

    cell.setStateFlag (2, true);
    auto picture = draw (cell);
    EXPECT_EQ (picture.getPixelAt (100, 22), blue);
    EXPECT_EQ (picture.getPixelAt (4, 22).getAlpha(), 0) << "inset by 8";
    // A one pixel outline on the edge of the inset area may be blended with its neighbours, so
    // only a clear share of red is required.
    EXPECT_GT (picture.getPixelAt (100, 1).getRed(), 100) << "the outline";
    EXPECT_EQ (cell.getLabel().findColour (juce::Label::textColourId), grey);
    // The highlighted entry has white text, so grey here means that the selection still decides.
    // The device column's rows order the two the other way round.
    cell.setStateFlag (1, true);
    EXPECT_EQ (cell.getLabel().findColour (juce::Label::textColourId), grey) << "selection wins over highlight";

    // Insets of 8 on both sides take 16 from a width of 10. The area must stop at 0 rather than
    // become -6 wide, and nothing is painted although state 0 is blue.
    CategoryListCell narrow ({ 0, -1 }, 10, 44, 14.3f);
    narrow.setBackgroundInsets (8, 1);
    narrow.setStateColours (0, blue, white);
    EXPECT_EQ (narrow.getBackgroundArea().getWidth(), 0);
    EXPECT_EQ (draw (narrow).getPixelAt (5, 22).getAlpha(), 0);
}

// Adds model nodes built from the application's own model definition, with just the id set by the
// test.
struct ModelCells : BrowserCells
{
    static std::shared_ptr<velmo::malvor::modelRepo::Model> model (int id)
    {
        auto made = malvor::test::createNode<velmo::malvor::modelRepo::Model> ("modelRepoModel.xml");
        // GoogleTest's ASSERT macros cannot be used in a function that returns a value, so a
        // failed creation is passed on as null for the caller to assert on.
        if (made != nullptr)
            made->set ("id", id);
        return made;
    }
};

TEST_F (ModelCells, ARowThatDoesNotFitIsDisabledFadedAndSaysWhy)
{
    ModelListCell cell ({ 0, 1 }, 218, 34, 1);
    cell.setName ("Clean Amp");
    EXPECT_EQ (cell.getTooltip(), "Clean Amp");
    EXPECT_TRUE (cell.isDoubleClickEnabled());

    // The same refusal has two reasons, and the model's id decides which one is shown: 1000 gives
    // the capacity message, 27000 the one block per preset message.
    struct Case
    {
        int id;
        const char* tooltip;
    } cases[] = {
        { 1000, "Not enough CPU capacity, remove some blocks from The Grid first" },
        { 27000, "Only one 'Didovi D' block can be used per Preset" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        auto shown = model (c.id);
        ASSERT_NE (shown, nullptr);
        cell.setModel (shown);
        cell.setFits (false);
        EXPECT_FALSE (cell.isEnabled());
        // 0.1 cannot be held exactly in the 8 bits of a component's alpha, hence the tolerance of
        // one step.
        EXPECT_NEAR (cell.getAlpha(), 0.1f, 1.0f / 255.0f);
        EXPECT_EQ (cell.getTooltip(), c.tooltip);

        // Fitting again must undo all three effects: the disabled state, the fade and the message.
        cell.setFits (true);
        EXPECT_TRUE (cell.isEnabled());
        EXPECT_FLOAT_EQ (cell.getAlpha(), 1.0f);
        EXPECT_EQ (cell.getTooltip(), "");
    }
    EXPECT_THROW (cell.setStateColours (3, red, red), std::out_of_range);
}

TEST_F (ModelCells, HoverShowsTheMoreButtonOverAWiderFadeWhichOpensTheMenuUnlessDisallowed)
{
    juce::Component list;
    list.setSize (218, 100);
    ModelListCell cell ({ 0, 1 }, 218, 34, 1);
    // The last constructor argument is what differs: with 0 the row gets no more button and its
    // fade stays narrow on hover.
    ModelListCell captureDownload ({ 0, 2 }, 218, 34, 0);
    for (auto* c : { &cell, &captureDownload })
    {
        list.addAndMakeVisible (*c);
        // Called by hand so that the fade is laid out before its resting bounds are checked.
        c->resized();
        EXPECT_EQ (c->getGradient().getBounds(), juce::Rectangle<int> (196, 0, 12, 34));
        c->mouseEnter (mouseAt (*c, { 50.0f, 10.0f }));
    }
    EXPECT_EQ (captureDownload.getMenuButton(), nullptr) << "more buttons disallowed";
    EXPECT_EQ (captureDownload.getGradient().getBounds().getWidth(), 12);

    auto* button = cell.getMenuButton();
    ASSERT_NE (button, nullptr);
    EXPECT_EQ (button->getName(), "moreButton");
    // The 16 pixel button is centred in 34: (34 - 16) / 2 = 9. It covers x 184 to 199, within the
    // widened fade.
    EXPECT_EQ (button->getBounds(), juce::Rectangle<int> (184, 9, 16, 16));
    EXPECT_TRUE (button->isVisible());
    EXPECT_FALSE (button->getWantsKeyboardFocus());
    // The fade keeps its right edge at 208 and grows to the left: 196 + 12 at rest, 168 + 40 while
    // hovered.
    EXPECT_EQ (cell.getGradient().getBounds(), juce::Rectangle<int> (168, 0, 40, 34));

    // x 250 is outside the 218 wide row, so this is a real exit and not a move onto the button.
    cell.mouseExit (mouseAt (cell, { 250.0f, 10.0f }));
    EXPECT_FALSE (button->isVisible());
    EXPECT_EQ (cell.getGradient().getBounds(), juce::Rectangle<int> (196, 0, 12, 34));

    // A release over the button without a callback does nothing; with one, the menu opens.
    cell.mouseEnter (mouseAt (cell, { 50.0f, 10.0f }));
    // The event belongs to the button but is handed to the row, whose mouseUp has to recognise the
    // button as its target.
    cell.mouseUp (mouseAt (*button, { 4.0f, 4.0f }));
    EXPECT_FALSE (cell.isMenuOpen());
    int opened = 0;
    cell.onMoreButton = [&opened] (ModelListCell&, const juce::MouseEvent&) { ++opened; };
    cell.mouseUp (mouseAt (*button, { 4.0f, 4.0f }));
    EXPECT_EQ (opened, 1);
    EXPECT_TRUE (cell.isMenuOpen());
    cell.mouseExit (mouseAt (cell, { 250.0f, 10.0f }));
    EXPECT_TRUE (button->isVisible()) << "kept while the menu is open";
    // The pointer has already left, so closing the menu must hide the button without waiting for
    // another exit.
    cell.setMenuOpen (false);
    EXPECT_FALSE (button->isVisible());
}

TEST_F (ModelCells, TheRowPaintsItsStateTheNewDotAndThePinAndPlacesItsName)
{
    ModelListCell cell ({ 0, 1 }, 218, 34, 1);
    cell.setContentOffset (4, 8);
    cell.setBackgroundInsets (8, 1);
    cell.setStateColours (0, grey, white);
    cell.setStateColours (1, juce::Colour (0xff2e2e2e), white);
    cell.setStateColours (2, juce::Colour (0xff121212), green);
    // The name starts at 16 without a picture. The 48 pixel icon moves it to 4 + 56 + 8 = 68, and
    // the pin adds 24 more, which gives 92.
    EXPECT_EQ (cell.getTextX(), 4 + 4 + 8);
    cell.setIcon (square (red, 48.0f));
    EXPECT_EQ (cell.getTextX(), 4 + 56 + 8);
    cell.setPinned (true);
    EXPECT_EQ (cell.getTextX(), 4 + 56 + 8 + 24);
    cell.setNewModel (true);

    // The highlight comes first. Without it a selected row uses entry 2, unless it is also marked:
    // a marked row falls back to the plain entry 0, as the last case shows.
    struct Case
    {
        bool highlighted, selected, current;
        size_t state;
    } cases[] = {
        { false, false, false, 0 }, { true, false, false, 1 }, { false, true, false, 2 },
        { true, true, true, 1 },    { false, true, true, 0 },
    };
    for (const auto& c : cases)
    {
        cell.setStateFlag (1, c.highlighted);
        cell.setStateFlag (2, c.selected);
        cell.setMarked (c.current);
        EXPECT_EQ (cell.getCurrentState(), c.state);
        // The fade hides the end of the name under the row's own fill, so a colour from another
        // state would show as a patch.
        EXPECT_EQ (cell.getGradient().getColour(), c.state == 0 ? grey : (c.state == 1 ? juce::Colour (0xff2e2e2e) : juce::Colour (0xff121212)))
            << "the fade follows the fill";
    }

    // The loop leaves the row selected and marked, so the flags are cleared to paint it in its
    // plain state.
    cell.setMarked (false);
    cell.setStateFlag (1, false);
    cell.setStateFlag (2, false);
    const auto picture = draw (cell);
    EXPECT_EQ (picture.getPixelAt (150, 17), grey);
    EXPECT_EQ (picture.getPixelAt (4, 17).getAlpha(), 0) << "inset by 8";
    EXPECT_EQ (picture.getPixelAt (8, 17), paletteColour (28)) << "the new dot centred on the inset";
    EXPECT_EQ (picture.getPixelAt (50, 17), red) << "the icon moved right by the pin";
    // The pin's outline is irregular and smoothed, so greenish pixels are counted instead of
    // testing one point. The limits leave out the grey fill, whose green is 64, and white or red,
    // whose red is 255.
    int pin = 0;
    for (int x = 16; x < 32; ++x)
        for (int y = 9; y < 25; ++y)
            pin += picture.getPixelAt (x, y).getGreen() > 150 && picture.getPixelAt (x, y).getRed() < 150 ? 1 : 0;
    EXPECT_GT (pin, 10) << "the green pin in the 16 x 16 box at x 16";
}

TEST_F (BrowserCells, TheSkeletonPortRowAndFadeDrawWhatTheyAreGiven)
{
    SkeletonListCell skeleton ({ 0, 2 }, 216, 34);
    skeleton.setContentOffset (4, 8);
    skeleton.setBackgroundInsets (8, 1);
    skeleton.setBackgroundColour (grey);
    skeleton.setBarColour (white);
    // The bar starts at 4 + 8 = 12 and covers x 12 to 133, so x 136 is already background. Its top
    // is 8 + 1 = 9, which leaves row 7 grey.
    skeleton.setBarWidth (122);
    auto picture = draw (skeleton);
    EXPECT_EQ (picture.getPixelAt (60, 17), white);
    EXPECT_EQ (picture.getPixelAt (12 + 124, 17), grey) << "122 wide from x 12";
    EXPECT_EQ (picture.getPixelAt (60, 7), grey) << "from y 9";

    PortListCell port ({ 0, 0 }, 218, 34);
    port.setBackgroundInsets (8, 1);
    // Each state has a fill, a text and a dot colour. Only the selected state uses green, so green
    // text and a green dot on a blue fill show that the two preferences differ.
    port.setStateColours (0, grey, white, white);
    port.setStateColours (1, blue, white, white);
    port.setStateColours (2, red, green, green);
    port.setDotVisible (true);
    EXPECT_THROW (port.setStateColours (3, red, red, red), std::out_of_range);
    port.setStateFlag (1, true);
    port.setStateFlag (2, true);
    picture = draw (port);
    EXPECT_EQ (picture.getPixelAt (100, 17), blue) << "the fill prefers the highlight";
    EXPECT_EQ (port.getLabel().findColour (juce::Label::textColourId), green) << "the text prefers the selection";
    EXPECT_EQ (picture.getPixelAt (8, 17), green) << "the dot at the inset";
    EXPECT_TRUE (port.isDoubleClickEnabled());

    GradientComponent fade;
    fade.setBounds (0, 0, 40, 10);
    fade.setColour (red);
    // Both start as true, so a false result can only have been written by the call. The fade lies
    // over the row and must let clicks through.
    bool clicks = true, childClicks = true;
    fade.getInterceptsMouseClicks (clicks, childClicks);
    EXPECT_FALSE (clicks);
    picture = draw (fade);
    // The left edge is almost clear and the colour is full from x 12 on, so a wider fade is solid
    // over the rest of its width.
    EXPECT_LT (picture.getPixelAt (0, 5).getAlpha(), 30);
    EXPECT_EQ (picture.getPixelAt (12, 5), red);
    EXPECT_EQ (picture.getPixelAt (39, 5), red);

    CategoryListHeaderCell header ({ 1, -1 }, 256, 32);
    header.setContentOffset (4, 8);
    header.setBackgroundInsets (8, 1);
    header.setText ("GUITAR");
    // Offset and inset add up on each side: 4 + 8 = 12 across and 8 + 1 = 9 down, which leaves 256
    // - 24 = 232 by 32 - 18 = 14.
    EXPECT_EQ (header.getLabel().getBounds(), juce::Rectangle<int> (12, 9, 232, 14));
    EXPECT_TRUE (header.getLabel().isVisible());
}
} // namespace
