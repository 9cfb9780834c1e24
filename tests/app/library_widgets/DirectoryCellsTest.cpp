// The directory rows: the fills and the outline of the layout-backed row by state, its hover
// components, its layout attached only on demand (and a file that does not load), the notify
// pulse on the stepped clock; the entry row's elements, its text blink, its button presses,
// its state limits, and the drag-and-drop answers of both.
#include "app/library_widgets/LibraryWidgetsFixture.h"
#include "app/ui/layout/DirectoryCell.h"
#include "app/ui/layout/DirectoryEntryCell.h"
#include "velmo_layout/BaseView.h"
#include "support/ScreenLogGuard.h"

#include <stdexcept>

namespace
{
using namespace velmo::malvor::common::layout;
using velmo::layout::ListCell;

// The expected colours are n30 for a normal row, `hover` for a highlighted one and n20 for a
// selected one. `green` is the outline, and notifyGreen the far end of the notify pulse that
// starts from n20.
const juce::Colour n30 (0xff1e1e1e), hover (0xff2e2e2e), n20 (0xff121212), green (0xff45f862), notifyGreen (0xff17291a);

// The cells take the fixture's animation layer, which moves when the test steps the clock, so
// pulses can be read at exact times. In setStateFlag(), 1 stands for highlighted and 2 for
// selected.
struct DirectoryCells : malvor::test::LibraryWidgetsFixture
{
    /** Channel distance, alpha included. */
    static int distance (juce::Colour a, juce::Colour b)
    {
        // The sum of the four channel differences: 0 means equal colours, and a small limit allows
        // for rounding in a blended one.
        return std::abs (a.getRed() - b.getRed()) + std::abs (a.getGreen() - b.getGreen()) + std::abs (a.getBlue() - b.getBlue())
               + std::abs (a.getAlpha() - b.getAlpha());
    }

    static juce::var description (const juce::String& text) { return juce::var (text); }

    static juce::DragAndDropTarget::SourceDetails details (juce::Component& source, const juce::String& text)
    {
        return { description (text), &source, { 1, 1 } };
    }
};

// Fill and reported state follow different rules. A row both highlighted and selected is filled
// with the hover colour while its callback is told Selected; a marked row counts as selected even
// though its flag is not set.
TEST_F (DirectoryCells, TheRowFillsByStatePreferringTheHoverColourWhileItsCallbackIsToldSelected)
{
    DirectoryCell cell ({ 0, 12 }, 200, 40, layer);
    EXPECT_EQ (cell.getBounds(), juce::Rectangle<int> (0, 0, 200, 40));
    EXPECT_EQ (cell.getBackgroundInsets(), juce::Point<int> (6, 1));
    EXPECT_FLOAT_EQ (cell.cornerSize, 6.0f);

    juce::Array<int> told;
    cell.onStateChanged = [&told] (const DirectoryCell&, ListCell::State state) { told.add (state); };

    struct Case
    {
        bool highlighted, selected, marked;
        juce::Colour fill;
        int state;
    } cases[] = {
        { false, false, false, n30, ListCell::Normal },
        { true, false, false, hover, ListCell::Highlighted },
        { false, true, false, n20, ListCell::Selected },
        { true, true, false, hover, ListCell::Selected },
        { false, false, true, n20, ListCell::Selected },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.highlighted ? "highlighted " : "") + (c.selected ? "selected " : "") + (c.marked ? "marked" : ""));
        // The same cell goes through all the cases, so each pass sets all three inputs and leaves
        // nothing over from the one before.
        cell.setStateFlag (1, c.highlighted);
        cell.setStateFlag (2, c.selected);
        cell.setMarked (c.marked);
        // Called directly because the first case changes none of the three values and might
        // otherwise report nothing.
        cell.stateChanged();
        ASSERT_FALSE (told.isEmpty());
        EXPECT_EQ (told.getLast(), c.state);

        const auto picture = draw (cell);
        EXPECT_EQ (picture.getPixelAt (100, 20), c.fill);
        EXPECT_EQ (picture.getPixelAt (5, 20).getAlpha(), 0) << "inset by 6 at the sides";
        EXPECT_EQ (picture.getPixelAt (100, 0).getAlpha(), 0) << "and by 1 at top and bottom";
        EXPECT_EQ (picture.getPixelAt (100, 1), c.fill);
        // The corner pixel of the filled area is at least partly uncovered by the rounding, so its
        // alpha is below 255, while the middle of the same top line is solid.
        EXPECT_EQ (picture.getPixelAt (6, 1).getAlpha() < 255, true) << "corners rounded";
    }

    // A change of the multi-selection mark tells the state again.
    told.clear();
    cell.setMarked (false);
    // The whole array is compared, so a mark that told the state twice would fail as well.
    EXPECT_EQ (told, juce::Array<int> ({ ListCell::Normal }));
}

// On a row of 200 by 40 with insets of 6 and 1, the filled area covers x 6 to 193 and y 1 to 38,
// and the outline is expected on exactly those border pixels. The half-pixel inset centres the
// one-pixel stroke on them; drawn on the edge itself, it would spread over two pixels in a mixed
// colour.
TEST_F (DirectoryCells, TheOutlineIsOnePixelOfGreenInsetByHalfAPixelOnlyWhenShownAndSelected)
{
    DirectoryCell cell ({ 0, 1 }, 200, 40, layer);
    cell.setMarked (true);
    EXPECT_EQ (draw (cell).getPixelAt (6, 20), n20) << "hidden at first";

    cell.outlineVisible = true;
    const auto picture = draw (cell);
    EXPECT_EQ (picture.getPixelAt (6, 20), green);
    EXPECT_EQ (picture.getPixelAt (193, 20), green);
    EXPECT_EQ (picture.getPixelAt (100, 1), green);
    EXPECT_EQ (picture.getPixelAt (100, 38), green);
    EXPECT_EQ (picture.getPixelAt (7, 20), n20) << "one pixel wide";
    EXPECT_EQ (picture.getPixelAt (100, 2), n20);
    EXPECT_EQ (picture.getPixelAt (5, 20).getAlpha(), 0);

    cell.setMarked (false);
    EXPECT_EQ (draw (cell).getPixelAt (6, 20), n30) << "no outline on an unselected row";
}

TEST_F (DirectoryCells, HoverComponentsShowOnlyWhileTheMouseIsOverTheRowOrOneOfItsChildren)
{
    DirectoryCell cell ({ 0, 0 }, 200, 40, layer);
    juce::Component more, pin;
    // addChildComponent() adds a child without showing it, so both start hidden and a visible one
    // has been shown by the row.
    cell.addChildComponent (more);
    cell.addChildComponent (pin);
    more.setBounds (150, 5, 30, 30);
    cell.hoverComponents = { &more, &pin };

    cell.mouseEnter (mouseAt (cell, { 10.0f, 10.0f }));
    EXPECT_TRUE (more.isVisible() && pin.isVisible());
    EXPECT_TRUE (cell.isHighlighted());

    // The event carries the child's coordinates: (5, 5) there is (155, 10) in the row, still
    // within its 200 by 40. The row must convert the position before deciding whether the mouse
    // has left.
    cell.mouseExit (mouseAt (more, { 5.0f, 5.0f })); // into its own child: still over the row
    EXPECT_TRUE (more.isVisible() && pin.isVisible());

    // y 45 lies below the row's height of 40, so this is a real exit.
    cell.mouseExit (mouseAt (cell, { 10.0f, 45.0f }));
    EXPECT_FALSE (more.isVisible() || pin.isVisible());
    EXPECT_FALSE (cell.isHighlighted());
}

// Loading and attaching are separate steps: loadLayout() builds the tree, attachLayout() makes its
// root a child of the row. A row whose file fails to load has no tree, and the later layout calls
// must then do nothing, leaving a row that paints its plain background.
TEST_F (DirectoryCells, TheLayoutAttachesOnlyWhenAskedAndAFileThatDoesNotLoadLeavesAnEmptyRow)
{
    malvor::test::ScreenLogGuard::expect ("missingRow.xml"); // named on purpose: the test is of what a missing one does
    writeLayout ("directoryRow.xml", R"(<view name="container" styleName="plain" bounds="rx:0px, ry:0px, w:100%, h:100%"/>)");
    DirectoryCell cell ({ 0, 3 }, 200, 40, layer);
    cell.loadLayout ("directoryRow.xml", factory, "/", nullptr);
    ASSERT_NE (cell.getLayoutTree(), nullptr);
    EXPECT_FALSE (cell.isLayoutAttached()) << "loaded with the row, attached when shown";
    EXPECT_EQ (cell.getNumChildComponents(), 0);

    cell.attachLayout();
    cell.applySkin();
    cell.updateLayout();
    EXPECT_TRUE (cell.isLayoutAttached());
    const auto root = cell.getLayoutTree()->getRootComponent();
    EXPECT_EQ (root->getParentComponent(), &cell);
    EXPECT_EQ (root->getBounds(), cell.getLocalBounds());
    // A second attach must not add the root again, so callers need not check isLayoutAttached()
    // first.
    cell.attachLayout();
    EXPECT_EQ (cell.getNumChildComponents(), 1) << "attached once";

    cell.detachLayout();
    EXPECT_FALSE (cell.isLayoutAttached());
    EXPECT_EQ (cell.getNumChildComponents(), 0);

    malvor::test::LogCapture log;
    DirectoryCell broken ({ 0, 4 }, 200, 40, layer);
    broken.loadLayout ("missingRow.xml", factory, "/", nullptr);
    EXPECT_EQ (log.count ("CANNOT LOAD DIR LIST ITEM VIEW LAYOUT: missingRow.xml"), 1) << log.lines().joinIntoString ("\n");
    EXPECT_EQ (broken.getLayoutTree(), nullptr);
    // The full sequence runs with a null layout tree, since code that shows and hides rows would
    // not know that this one has none.
    broken.attachLayout();
    broken.applySkin();
    broken.updateLayout();
    broken.detachLayout();
    EXPECT_FALSE (broken.isLayoutAttached());
    EXPECT_EQ (broken.getNumChildComponents(), 0);
    EXPECT_EQ (draw (broken).getPixelAt (100, 20), n30) << "an empty row";
}

// The pulse writes into the Selected fill itself: n20 at the start, notifyGreen at 400, n20 again
// at 800. Because it changes the stored colour, stopping it halfway leaves that blend behind, and
// the row is painted with it the next time it is selected.
TEST_F (DirectoryCells, TheNotifyPulseRunsBetweenDarkAndGreenOnTheSteppedClockAndItsLastColourStays)
{
    DirectoryCell cell ({ 0, 12 }, 200, 40, layer);
    cell.onStateChanged = [] (const DirectoryCell&, ListCell::State) {};
    // The key is built from the row's index path, so rows at different paths can pulse in the same
    // layer without replacing each other's animation.
    EXPECT_EQ (cell.getAnimationKey().toString(), "directoryCell{0,12}");

    cell.startNotifyAnimation();
    EXPECT_TRUE (cell.isSelected());
    EXPECT_TRUE (layer.hasAnimation ("directoryCell{0,12}"));
    EXPECT_EQ (cell.stateColours[ListCell::Selected].fill, n20);

    clock.advance (400.0);
    EXPECT_EQ (cell.stateColours[ListCell::Selected].fill, notifyGreen);
    EXPECT_EQ (draw (cell).getPixelAt (100, 20), notifyGreen);
    clock.advance (400.0);
    EXPECT_EQ (cell.stateColours[ListCell::Selected].fill, n20) << "and back";
    clock.advance (200.0);
    const auto halfway = cell.stateColours[ListCell::Selected].fill;
    // At 200 into the next rise the colour is midway between 0x121212 and 0x17291a: red 20.5,
    // green 29.5 and blue 22, rounded to 0x151e16. The limit of 3 takes up rounding.
    EXPECT_LE (distance (halfway, juce::Colour (0xff151e16)), 3) << halfway.toDisplayString (true);

    // Deselecting stops the pulse; the next selection paints the last colour it gave.
    cell.setStateFlag (2, false);
    EXPECT_FALSE (cell.isNotifying());
    // Time goes on while the row is deselected; a pulse still running would move the colour away
    // from `halfway`.
    clock.advance (200.0);
    cell.setStateFlag (2, true);
    EXPECT_EQ (draw (cell).getPixelAt (100, 20), halfway);
}

TEST_F (DirectoryCells, ARowWithoutCallbacksNeitherDragsNorTakesDropsAndOneWithThemReportsEach)
{
    juce::Component source;
    DirectoryCell plain ({ 0, 0 }, 200, 40, layer);
    EXPECT_FALSE (plain.isDraggable());
    EXPECT_FALSE (plain.isInterestedInDragSource (details (source, "preset")));
    // The callbacks are unset here. Calling an empty std::function throws, so the cell has to test
    // each one before it forwards the event.
    plain.itemDropped (details (source, "preset"));
    plain.itemDragEnter (details (source, "preset"));

    DirectoryEntryCell entry ({ 0, 2 }, 200, 40, layer);
    juce::StringArray seen;
    // The callback gets the cell itself and decides by its index path, so one function can serve a
    // whole list. Here row 2 may be dragged.
    entry.canDrag = [] (const DirectoryEntryCell& c) { return c.getIndexPath().second == 2; };
    entry.isInterestedInDrag = [] (const DirectoryEntryCell&, const juce::var& d) { return d.toString() == "ir"; };
    entry.onItemDropped = [&seen] (const DirectoryEntryCell&, const juce::var& d) { seen.add ("drop " + d.toString()); };
    entry.onItemDragEnter = [&seen] (const DirectoryEntryCell&, const juce::var& d) { seen.add ("enter " + d.toString()); };
    entry.onItemDragExit = [&seen] (const DirectoryEntryCell&, const juce::var& d) { seen.add ("exit " + d.toString()); };
    EXPECT_TRUE (entry.isDraggable());
    EXPECT_TRUE (entry.isInterestedInDragSource (details (source, "ir")));
    EXPECT_FALSE (entry.isInterestedInDragSource (details (source, "preset")));
    entry.itemDragEnter (details (source, "ir"));
    entry.itemDragExit (details (source, "ir"));
    entry.itemDropped (details (source, "ir"));
    EXPECT_EQ (seen.joinIntoString (", "), "enter ir, exit ir, drop ir");
}

TEST_F (DirectoryCells, EveryCellAnswersItsHooks)
{
    DirectoryCell row ({ 0, 0 }, 200, 40, layer);
    DirectoryEntryCell entry ({ 0, 0 }, 200, 40, layer);
    // The answers are read through base-class pointers, as the list would ask, so they come from
    // the virtual overrides.
    const ListCell* cells[] = { &row, &entry };
    for (const auto* cell : cells)
    {
        EXPECT_TRUE (cell->isKeyboardEnabled());
        EXPECT_TRUE (cell->isMouseDownEnabled());
        EXPECT_TRUE (cell->isClickEnabled());
        EXPECT_FALSE (cell->isDoubleClickEnabled());
        EXPECT_FALSE (cell->isDraggable()) << "no canDrag callback";
    }
    EXPECT_TRUE (row.supportsMarking());
    EXPECT_FALSE (entry.supportsMarking());

    // The framework's own rows of the same table: the base cell and the separator.
    ListCell base ({ 0, 0 });
    velmo::layout::SeparatorCell separator ({ 0, 0 }, 200, 20);
    EXPECT_FALSE (base.isKeyboardEnabled() || base.isDraggable() || base.supportsMarking());
    EXPECT_TRUE (separator.isKeyboardEnabled() && separator.isDraggable());
    EXPECT_FALSE (separator.supportsMarking());

    // Key presses reach the key callback of both.
    int keys = 0;
    // The lambda returns true, meaning the key was handled, and counts its calls; a total of 2
    // after one press on each cell means that each press arrived once.
    const auto countKey = [&keys] (const ListCell&, const juce::KeyPress&) { return ++keys > 0; };
    row.onKeyPressed = countKey;
    entry.onKeyPressed = countKey;
    row.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    entry.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_EQ (keys, 2);
}

//==============================================================================
TEST_F (DirectoryCells, EntryElementsSitInsideTheInsetsButtonsAtTheirOwnBoundsAndTextsFollowTheState)
{
    DirectoryEntryCell cell ({ 0, 5 }, 300, 40, layer);
    cell.setBounds (0, 0, 300, 40);
    cell.setBackgroundInsets (4, 2);
    for (int s = 0; s < 3; ++s)
        EXPECT_EQ (cell.stateColours[(size_t) s].fill, juce::Colour (0x00000000));

    cell.addElement (DirectoryEntryCell::ElementType::Text, "name", { 10, 5, 100, 20 }, false);
    cell.addElement (DirectoryEntryCell::ElementType::Button, "more", { 250, 5, 30, 30 }, true);
    cell.addElement (DirectoryEntryCell::ElementType::Rectangle, "mark", { 200, 10, 8, 8 }, false);
    cell.addElement (static_cast<DirectoryEntryCell::ElementType> (7), "odd", { 0, 0, 1, 1 }, false);
    cell.setText ("name", "Clean Lead");
    cell.setTextColour ("name", 0, juce::Colours::white);
    cell.setTextColour ("name", 2, green);
    cell.setRectangleColour ("mark", juce::Colours::red);
    // A name with no element behind it is passed over, so callers may set texts a row does not
    // have.
    cell.setText ("nothing", "ignored");

    auto* label = cell.getLabel ("name");
    ASSERT_NE (label, nullptr);
    EXPECT_EQ (label->getText(), "Clean Lead");
    EXPECT_EQ (label->getBounds(), juce::Rectangle<int> (14, 7, 100, 20));
    EXPECT_EQ (cell.getButton ("more")->getBounds(), juce::Rectangle<int> (250, 5, 30, 30));
    // The label and the button are child components. The rectangle is painted by the cell itself
    // and does not count.
    EXPECT_EQ (cell.getNumChildComponents(), 2) << "the odd type made nothing";
    EXPECT_EQ (label->findColour (juce::Label::textColourId), juce::Colours::white);
    cell.setStateFlag (2, true);
    EXPECT_EQ (label->findColour (juce::Label::textColourId), green);

    const auto picture = draw (cell);
    // The rectangle's x of 200 plus the inset of 4 makes it start at 204, so 206 is red and 203 is
    // still clear.
    EXPECT_EQ (picture.getPixelAt (206, 14), juce::Colours::red) << "rectangles inside the insets";
    EXPECT_EQ (picture.getPixelAt (203, 14).getAlpha(), 0);

    // The hover-only button shows under the mouse; re-adding it drops the old one everywhere.
    auto* button = cell.getButton ("more");
    EXPECT_FALSE (button->isVisible());
    cell.mouseEnter (mouseAt (cell, { 5.0f, 5.0f }));
    EXPECT_TRUE (button->isVisible());
    cell.mouseExit (mouseAt (cell, { 5.0f, 50.0f }));
    EXPECT_FALSE (button->isVisible());
    // Adding an element under a used name replaces the old one, so `button` must not be touched
    // after this call and is fetched again below. The old entry also has to leave the hover list,
    // which would otherwise refer to a component that has been dropped.
    cell.addElement (DirectoryEntryCell::ElementType::Button, "more", { 250, 5, 30, 30 }, false);
    EXPECT_TRUE (cell.getHoverElements().empty());
    EXPECT_EQ (cell.getNumChildComponents(), 2);
    cell.mouseEnter (mouseAt (cell, { 5.0f, 5.0f }));
    EXPECT_TRUE (cell.getButton ("more")->isVisible());
}

// The valid states are 0, 1 and 2, and the setters treat others in two ways: those for texts
// ignore them, those for colours throw std::out_of_range. The test takes the first value beyond
// each end, 3 and -1, for the texts.
TEST_F (DirectoryCells, EntryStatesOutsideTheRangeChangeNothingForTextsAndThrowForColours)
{
    DirectoryEntryCell cell ({ 0, 0 }, 200, 40, layer);
    cell.addElement (DirectoryEntryCell::ElementType::Text, "name", { 0, 0, 100, 20 }, false);
    cell.setTextColour ("name", 1, juce::Colours::blue);
    const juce::Font small (9.0f);
    cell.setStateFont ("name", 1, small);

    for (const int state : { 3, -1 })
    {
        SCOPED_TRACE (state);
        cell.setTextColour ("name", state, juce::Colours::red);
        cell.setStateFont ("name", state, juce::Font (30.0f));
        // All three states are looked at, so a bad index that was clamped or wrapped onto a valid
        // state would be noticed.
        for (int s = 0; s < 3; ++s)
        {
            EXPECT_NE (cell.getTextStyle ("name", s)->colour, juce::Colours::red);
            EXPECT_NE (cell.getTextStyle ("name", s)->font.getHeight(), 30.0f);
        }
    }
    EXPECT_EQ (cell.getTextStyle ("name", 1)->colour, juce::Colours::blue);
    EXPECT_EQ (cell.getTextStyle ("name", 1)->font.getHeight(), 9.0f);

    // Wrapping both setters in the same std::function type lets one loop run them, since two
    // lambdas have different types and cannot share a braced list.
    for (const auto& set : { std::function<void()> ([&] { cell.setStateColour (3, juce::Colours::red); }),
                             std::function<void()> ([&] { cell.setStateOutlineColour (3, juce::Colours::red); }) })
    {
        try
        {
            set();
            ADD_FAILURE() << "no exception";
        }
        catch (const std::out_of_range& e)
        {
            // The start of the message is checked too, so an out_of_range thrown by another kind
            // of container would not pass.
            EXPECT_TRUE (juce::String (e.what()).startsWith ("array::at")) << e.what();
        }
    }
    cell.setStateColour (2, juce::Colours::red);
    EXPECT_EQ (cell.stateColours[2].fill, juce::Colours::red);
}

// The cell also receives mouse events that began on its children and must look at where they came
// from: those from a button are the button's own business, those from a text count as a press on
// the row.
TEST_F (DirectoryCells, PressingAnEntryButtonNeitherSelectsNorClicksTheRow)
{
    DirectoryEntryCell cell ({ 0, 0 }, 200, 40, layer);
    cell.setBounds (0, 0, 200, 40);
    cell.addElement (DirectoryEntryCell::ElementType::Text, "name", { 0, 0, 100, 20 }, false);
    cell.addElement (DirectoryEntryCell::ElementType::Button, "more", { 150, 5, 30, 30 }, false);
    int presses = 0, clicks = 0;
    cell.onMouseDown = [&presses] (const ListCell&, const juce::MouseEvent&) { ++presses; };
    cell.onClick = [&clicks] (const ListCell&, const juce::MouseEvent&) { ++clicks; };

    auto& button = *cell.getButton ("more");
    cell.mouseDown (mouseAt (button, { 5.0f, 5.0f }));
    cell.mouseUp (mouseAt (button, { 5.0f, 5.0f }));
    // Both counters can only rise, so a sum of 0 means that neither callback ran.
    EXPECT_EQ (presses + clicks, 0);

    cell.mouseDown (mouseAt (*cell.getLabel ("name"), { 5.0f, 5.0f }));
    cell.mouseUp (mouseAt (*cell.getLabel ("name"), { 5.0f, 5.0f }));
    EXPECT_EQ (presses, 1);
    EXPECT_EQ (clicks, 1);
}

// The blink moves the alpha of the selected text between a half and one: 0.5 at the start, 1 at
// 400, and 0.75 at 600, halfway down again. Stopping it puts back the colour saved when it began.
TEST_F (DirectoryCells, TheTextBlinkPulsesTheSelectedAlphaAndRestoresTheColourSavedAtItsStart)
{
    DirectoryEntryCell cell ({ 0, 12 }, 200, 40, layer);
    cell.addElement (DirectoryEntryCell::ElementType::Text, "name", { 0, 0, 100, 20 }, false);
    cell.setTextColour ("name", 2, green);
    cell.setStateFlag (2, true);
    EXPECT_EQ (cell.getTextBlinkKey().toString(), "directoryCell{0,12}_textBlink");

    cell.startTextBlinkAnimation ("nothing");
    EXPECT_FALSE (cell.isBlinking());

    cell.startTextBlinkAnimation ("name");
    EXPECT_TRUE (layer.hasAnimation ("directoryCell{0,12}_textBlink"));
    auto* label = cell.getLabel ("name");
    EXPECT_EQ (label->findColour (juce::Label::textColourId), green.withAlpha (0.5f));
    clock.advance (400.0);
    EXPECT_EQ (label->findColour (juce::Label::textColourId), green);
    clock.advance (200.0);
    EXPECT_NEAR (label->findColour (juce::Label::textColourId).getFloatAlpha(), 0.75f, 0.01f);

    // Red is set while the blink runs, and stopping overwrites it with the saved green. A colour
    // meant to last must therefore be set after the blink has stopped.
    cell.setTextColour ("name", 2, juce::Colours::red); // changed meanwhile
    cell.stopTextBlinkAnimation();
    EXPECT_FALSE (cell.isBlinking());
    EXPECT_EQ (cell.getTextStyle ("name", 2)->colour, green);
    EXPECT_EQ (label->findColour (juce::Label::textColourId), green);
    clock.advance (400.0);
    EXPECT_EQ (label->findColour (juce::Label::textColourId), green) << "nothing runs any more";
}

TEST_F (DirectoryCells, AnEntryNotifyPulseStopsWhenTheRowIsNoLongerSelected)
{
    DirectoryEntryCell cell ({ 1, 2 }, 200, 40, layer);
    cell.startNotifyAnimation();
    EXPECT_TRUE (cell.isSelected());
    EXPECT_TRUE (cell.isNotifying());
    clock.advance (400.0);
    EXPECT_EQ (cell.stateColours[ListCell::Selected].fill, notifyGreen);
    cell.setStateFlag (2, false);
    EXPECT_FALSE (cell.isNotifying());
    // The clock moves on to show that the pulse has ended: if it were still running, the fill
    // would be halfway back by now instead of staying at notifyGreen.
    clock.advance (200.0);
    EXPECT_EQ (cell.stateColours[ListCell::Selected].fill, notifyGreen);
}
} // namespace
