// How a block content, its load meter and its stomp letter paint, read off images painted by
// the software renderer with the shipped "grid" style: the square's size, the opacities, the
// drag and drop looks, the fill rules, the mute marker and the meter's strip.
#include "GridFixture.h"

#include "app/ui/layout/ApplicationColours.h"
#include "app/ui/layout/grid/SlotCpuLoadMeter.h"
#include "app/ui/layout/grid/SlotIcon.h"
#include "app/ui/layout/grid/SlotStompLetter.h"
#include "velmo_layout/LayoutImages.h"
#include "support/ScreenLogGuard.h"

namespace
{
using malvor::test::GridFixture;
using velmo::layout::grid::SlotContent;
using velmo::layout::grid::SlotModelStyle;
using velmo::layout::grid::State;

// Paints the component and its children into a fresh image of exactly its size, so the pixel
// coordinates used below are local to that component. It needs non-empty bounds first, because the
// image takes its size from them.
juce::Image paintOf (juce::Component& c)
{
    // The last argument clears the image. Without it, untouched pixels could hold arbitrary values
    // and the transparency checks would mean nothing.
    juce::Image image (juce::Image::ARGB, c.getWidth(), c.getHeight(), true);
    juce::Graphics g (image);
    // Passing true ignores the component's own alpha level, so an opacity read off the image comes
    // from what is drawn, not from that setting.
    c.paintEntireComponent (g, true);
    return image;
}

// Stops at the first pixel with a non-zero alpha. Colour plays no part, so an opaque black pixel
// counts as painted.
bool allTransparent (const juce::Image& image)
{
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() != 0)
                return false;
    return true;
}

/** The coverage of a row between two columns: the sum of the red channel, in whole pixels. */
float rowCoverage (const juce::Image& image, int y)
{
    // A partly covered edge pixel adds its fraction: 54 full white pixels and two half-covered
    // ones give 55. This needs a white block on a background with next to no red, since the whole
    // width is summed.
    float sum = 0.0f;
    for (int x = 0; x < image.getWidth(); ++x)
        sum += image.getPixelAt (x, y).getFloatRed();
    return sum;
}

std::unique_ptr<SlotModelStyle> white (juce::Colour outline = juce::Colours::transparentBlack)
{
    auto style = SlotModelStyle::withColour (juce::Colours::white);
    style->outlineColour = outline;
    return style;
}

struct SlotLooks : GridFixture
{
    SlotLooks()
    {
        // Positions run from { 0, 0 } to { 1, 3 }. Slots 0 to 2 of the first chain get a white
        // block, while { 0, 3 } stays without a model for the tests of the empty look.
        setup (2, 4);
        for (int i : { 0, 1, 2 })
        {
            grid->setSlotHasModel ({ 0, i }, true);
            grid->setSlotIcon ({ 0, i }, white());
        }
    }

    // Looks the content up afresh on each call and dereferences it unchecked, so the position has
    // to exist in the grid.
    SlotContent& content (int i) { return *grid->getSlotContent ({ 0, i }); }
    // Repaints on each call, so a reading shows the state left by the statement before it.
    juce::Colour at (int i, int x, int y) { return paintOf (content (i)).getPixelAt (x, y); }
    juce::Colour palette (const juce::String& key) const { return grid->styleColour (key); }
};

TEST_F (SlotLooks, TheBlockSquareIs55PixelsAnd56WhenSelectedAlone)
{
    EXPECT_EQ (content (1).getIconBounds().getWidth(), 55.0f);
    EXPECT_NEAR (rowCoverage (paintOf (content (1)), 20), 55.0f, 0.3f) << "anti-aliased edges";
    grid->setSlotSelected ({ 0, 1 }, true);
    EXPECT_EQ (content (1).getIconBounds().getWidth(), 56.0f);
    EXPECT_NEAR (rowCoverage (paintOf (content (1)), 20), 56.0f, 0.3f);
    // The slot was selected on its own just before. Multi-selecting it takes the square back from
    // 56 to 55 pixels, and the meter follows the same bounds rounded to whole pixels.
    grid->setSlotMultiSelected ({ 0, 1 }, true);
    EXPECT_EQ (content (1).getIconBounds().getWidth(), 55.0f);
    EXPECT_EQ (content (1).getMeter().getBounds(), content (1).getIconBounds().toNearestInt());
    grid->clearSlotSelection();
    EXPECT_FALSE (content (1).isSelected());
    EXPECT_FALSE (content (1).isMultiSelected());
}

TEST_F (SlotLooks, BypassAuditionAndAPointSelectionDimTheBlock)
{
    // The block is white, so the red channel at a point inside it reads directly as the opacity it
    // was painted with.
    const auto level = [&] { return at (1, 20, 20).getFloatRed(); };
    EXPECT_NEAR (level(), 1.0f, 0.01f);
    grid->setSlotBypassed ({ 0, 1 }, true);
    EXPECT_NEAR (content (1).getOpacity(), 0.6f, 1e-6f);
    EXPECT_NEAR (level(), 0.6f, 0.01f);
    grid->setAuditioningMode (true);
    grid->setSlotFits ({ 0, 1 }, false);
    // The two dimmings multiply: 0.6 for the bypass times 0.6 for a model that does not fit gives
    // 0.36.
    EXPECT_NEAR (content (1).getOpacity(), 0.36f, 1e-6f);
    EXPECT_NEAR (level(), 0.36f, 0.01f);
    grid->setAuditioningMode (false);
    grid->setSelectedPoint ({ 0, 2 });
    // A selected point replaces the bypass dimming instead of multiplying with it, which would
    // give 0.6 x 0.5 = 0.3.
    EXPECT_NEAR (content (1).getOpacity(), 0.5f, 1e-6f) << "bypassed or not";
    EXPECT_NEAR (level(), 0.5f, 0.01f);
    EXPECT_FALSE (grid->getSlot ({ 0, 1 })->isEnabled());
    grid->setSelectedPoint (velmo::layout::grid::noPosition);
    // The slot is still marked as not fitting, but auditioning is off, so the value returns to 0.6
    // and not to 0.36.
    EXPECT_NEAR (content (1).getOpacity(), 0.6f, 1e-6f);
}

TEST_F (SlotLooks, ADraggedBlocksSlotPaintsNothingAndASlotUnderADragPaintsTheDraggedStyleInTheDropColour)
{
    auto& source = *grid->getSlot ({ 0, 1 });
    state.setDraggedSlot (&source, content (1).getModelStyle());
    content (1).setDragging (true);
    EXPECT_TRUE (allTransparent (paintOf (content (1)))) << "not even the background";

    const auto drag = dragOf (juce::var (new State::DragAndDropData (0, { 0, 1 })), &source, { 60, 40 });
    // Slot 3 is empty and slot 2 holds a block, so both kinds of target are tried with the same
    // drag.
    for (int target : { 3, 2 })
    {
        auto& slot = *grid->getSlot ({ 0, target });
        slot.itemDragEnter (drag);
        // over a filled slot the blocks slide aside: the content now shown there paints the drop look
        EXPECT_EQ (paintOf (*slot.getContent()).getPixelAt (20, 20), palette ("slotContentDropColour")) << target;
        slot.itemDragExit (drag);
    }
    // Ends the slot drag, so that the browser drag below has to take its style from the selected
    // device.
    state.setDraggedSlot (nullptr, nullptr);

    // a browser model: the style of the model selected in the browser
    auto selected = SlotModelStyle::withColour (juce::Colours::red);
    selected->icon = std::make_unique<juce::DrawableRectangle>();
    state.setSelectedDeviceStyle (selected.get());
    auto& empty = *grid->getSlot ({ 0, 3 });
    empty.itemDragEnter (dragOf (State::DeviceDragAndDropData::build (5, {}), nullptr, { 60, 40 }));
    EXPECT_EQ (at (3, 20, 20), palette ("slotContentDropColour"));
    // The state was lent a raw pointer to a local style, so it is cleared before that style is
    // destroyed.
    state.setSelectedDeviceStyle (nullptr);
}

TEST_F (SlotLooks, AZeroFillMeansTheContentColourAndTransparentWhiteStaysTransparent)
{
    auto zero = white();
    // A fill of exactly zero reads as "not set" and falls back to the palette's content colour.
    zero->fillColour = juce::Colour (0x00000000);
    grid->setSlotIcon ({ 0, 1 }, std::move (zero));
    EXPECT_EQ (at (1, 20, 20), palette ("slotContentColour"));
    auto clear = white();
    // This fill also has zero alpha, but its value is not zero. It is therefore painted as given,
    // and the slot background shows through.
    clear->fillColour = juce::Colour (0x00ffffff);
    grid->setSlotIcon ({ 0, 1 }, std::move (clear));
    EXPECT_EQ (at (1, 20, 20), palette ("slotBackgroundColour"));

    // the empty look: only while hovered, or while auditioning where the model fits
    EXPECT_TRUE (allTransparent (paintOf (content (3))));
    grid->getSlot ({ 0, 3 })->setHovered (true);
    EXPECT_EQ (at (3, 20, 20), palette ("selectorOnColour"));
    // The hover is taken back first, so that what is painted below can come from auditioning
    // alone.
    grid->getSlot ({ 0, 3 })->setHovered (false);
    grid->setAuditioningMode (true);
    grid->setSlotFits ({ 0, 3 }, false);
    EXPECT_TRUE (allTransparent (paintOf (content (3))));
    grid->setSlotFits ({ 0, 3 }, true);
    EXPECT_EQ (at (3, 20, 20), palette ("slotContentColour"));
}

TEST_F (SlotLooks, TheMuteMarkerShowsOnlyOnABypassedMutedBlockWithoutItsMeter)
{
    // the marker: 20 x 2 pixels centred on x 35, its centre 3 pixels above the content bounds' height
    const auto marked = [&] { return at (1, 35, 54).getGreen() < 0x80 && at (1, 35, 54).getRed() > 0xc0; };
    // Muted alone shows no marker, adding the bypass shows it, and the visible load meter hides it
    // again. The order matters because the flags build on each other.
    grid->setSlotMuted ({ 0, 1 }, true);
    EXPECT_FALSE (marked());
    grid->setSlotBypassed ({ 0, 1 }, true);
    EXPECT_TRUE (marked()) << at (1, 35, 54).toDisplayString (true);
    EXPECT_EQ (at (1, 35, 54), palette ("slotMutedColour"));
    grid->setSlotCpuLoadVisible ({ 0, 1 }, true);
    EXPECT_FALSE (marked());

    // the update marker: a 6-pixel square centred 18 pixels in from the top right
    grid->setSlotUpdateFlag ({ 0, 2 }, true);
    // With a content 70 pixels wide, 18 pixels in from the right is x 52.
    EXPECT_EQ (at (2, 52, 18), palette ("slotUpdateColour"));
}

TEST_F (SlotLooks, TheMeterFillsFromTheBottomWithATwoPixelMinimumAndAStompLetterNeedsItsLetter)
{
    velmo::layout::grid::SlotCpuLoadMeter meter (*grid);
    meter.setBounds (0, 0, 80, 80);
    meter.setColour (juce::Colours::white);
    EXPECT_TRUE (allTransparent (paintOf (meter)));
    // A load of 0.001 over 80 pixels is 0.08 of a pixel. The minimum raises it to two, so rows 78
    // and 79 are painted and row 77 is not.
    meter.setLoad (0.001f);
    auto image = paintOf (meter);
    EXPECT_GT (image.getPixelAt (40, 79).getAlpha(), 0);
    EXPECT_GT (image.getPixelAt (40, 78).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (40, 77).getAlpha(), 0);
    meter.setLoad (1.0f);
    EXPECT_GT (paintOf (meter).getPixelAt (40, 0).getAlpha(), 0);
    // The load is still 1.0 here, so the empty image is due to the drag and not to a missing load.
    meter.setDragging (true);
    EXPECT_TRUE (allTransparent (paintOf (meter)));

    velmo::layout::grid::SlotStompLetter letter (*grid);
    letter.setBounds (0, 0, 24, 24);
    // The second text alone does not make the letter appear; with the first one empty, not even
    // its background is painted.
    letter.setLetters ({}, "2");
    EXPECT_TRUE (allTransparent (paintOf (letter)));
    letter.setLetters ("A", "2");
    EXPECT_EQ (paintOf (letter).getPixelAt (4, 20), palette ("stompLetterBackgroundOnColour"));
    letter.setEnabled (false);
    EXPECT_EQ (paintOf (letter).getPixelAt (4, 20), palette ("stompLetterBackgroundOffColour"));

    velmo::layout::grid::SlotIcon icon;
    icon.setBounds (0, 0, 24, 24);
    icon.setThroughLine (true);
    EXPECT_TRUE (allTransparent (paintOf (icon))) << "no picture, nothing drawn";
}

TEST_F (SlotLooks, TheDecorationPicturesOfTheEditorLoadAndReachEverySlot)
{
    malvor::test::ScreenLogGuard::expect ("noSuchPicture.svg"); // named on purpose: the test is of what a missing one does
    // Seven kinds with six looks each make 42 pictures; kinds 4 and 5 are not asked for.
    for (int kind : { 0, 1, 2, 3, 6, 7, 8 })
        for (int look = 0; look < 6; ++look)
            EXPECT_NE (velmo::layout::getDrawable (velmo::malvor::common::layout::getGridIconName (kind, look)), nullptr) << kind << " " << look;
    auto cpu = velmo::layout::getDrawable ("cpuError.svg");
    ASSERT_NE (cpu, nullptr);
    grid->setIndicatorImage (velmo::layout::Grid::Indicator::cpuError, std::move (cpu));
    EXPECT_NE (grid->getSlot ({ 1, 3 })->getDecorations().cpuErrorIcon.getDrawable(), nullptr);
    grid->setup (4, 4);
    // Slot { 3, 3 } did not exist when the picture was set, so the grid itself has to keep it and
    // hand it to slots built later.
    EXPECT_NE (grid->getSlot ({ 3, 3 })->getDecorations().cpuErrorIcon.getDrawable(), nullptr) << "kept over a rebuild";

    // a picture that is missing is logged and leaves the buttons blank
    malvor::test::LogCapture log;
    grid->setIndicatorImage (velmo::layout::Grid::Indicator::remove, velmo::layout::getDrawable ("noSuchPicture.svg"));
    // One line in the log for the one call, not one for each of the 16 slots.
    EXPECT_EQ (log.linesWith ("Grid indicator 7 has no picture").size(), 1) << log.lines().joinIntoString ("\n");
    // The button still has an image object, but one with empty bounds, so code that asks for the
    // image does not meet a null pointer.
    auto* blank = grid->getSlot ({ 0, 0 })->getDecorations().removeButton.getNormalImage();
    ASSERT_NE (blank, nullptr);
    EXPECT_TRUE (blank->getDrawableBounds().isEmpty());
}
} // namespace
