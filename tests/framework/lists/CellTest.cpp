// List cells: click against double click on the fixture clock, gestures that drop the
// click, drags through the drag container, the state flags and the separator cell.
#include "ListsFixture.h"

namespace
{
using namespace velmo::layout;
using malvor::test::ListsFixture;

// Sends synthetic events to list cells and checks the callbacks, state flags and layout that
// follow. Cells from makeCell report into calls as short texts such as "click@7" or "double", so
// one string shows both what ran and in which order. They use the fixture's clock, so a click held
// back for a possible double click arrives only when a test moves time on with run. The
// double-click interval is a JUCE setting for the whole process, so the fixture sets it to 300 ms
// and puts the old value back.
struct CellTest : ListsFixture
{
    juce::StringArray calls;
    // Initialised before the constructor's body runs, so it holds the earlier interval and not the
    // 300 set there.
    int savedTimeout = juce::MouseEvent::getDoubleClickTimeout();

    CellTest() { juce::MouseEvent::setDoubleClickTimeout (300); }
    ~CellTest() override { juce::MouseEvent::setDoubleClickTimeout (savedTimeout); }

    // The callbacks capture the fixture, so the returned cell must not outlive the test that asked
    // for it.
    std::unique_ptr<ListCell> makeCell (bool doubleClicks)
    {
        auto cell = std::make_unique<ListCell> (velmo::IndexPath { 1, 2 });
        cell->setClock (clock);
        cell->setDoubleClickEnabled (doubleClicks);
        // The x position in the text ties the click to its event: a deferred click must still
        // report where the mouse was.
        cell->onClick = [this] (const ListCell&, const juce::MouseEvent& e) { calls.add ("click@" + juce::String (e.x)); };
        cell->onDoubleClick = [this] (const ListCell&, const juce::MouseEvent&) { calls.add ("double"); };
        cell->setBounds (0, 0, 100, 20);
        return cell;
    }
};

struct DraggableCell : ListCell
{
    using ListCell::ListCell;
    bool isDraggable() const override { return true; }
};

TEST_F (CellTest, SingleAndDoubleClicksAreToldApart)
{
    // steps: d = mouse down, u = mouse up, D = double-click event, w = wait past the interval
    const struct
    {
        bool doubleClicks;
        const char* steps;
        // Compared at the first release only, which tells an immediate click from one that is held
        // back.
        const char* afterUp;
        // In "duduDw" the double click swallows both single clicks. In "duDduw" it swallows only
        // the first, and the later press gives its own click once the wait is over.
        const char* atEnd;
    } cases[] = {
        { false, "du", "click@7", "click@7" },
        { true, "du", "", "" },
        { true, "duw", "", "click@7" },
        { true, "duduDw", "", "double" },
        { true, "duDduw", "", "double,click@7" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.steps) + (c.doubleClicks ? " with double clicks" : ""));
        calls.clear();
        auto cell = makeCell (c.doubleClicks);
        bool firstUp = true;
        for (const char* s = c.steps; *s != 0; ++s)
        {
            const auto e = at (*cell, { 7.0f, 5.0f });
            if (*s == 'd')
                cell->mouseDown (e);
            else if (*s == 'u')
            {
                cell->mouseUp (e);
                // The exchange returns true once and clears the flag, so later releases in the
                // same row skip this check.
                if (std::exchange (firstUp, false))
                {
                    EXPECT_EQ (calls.joinIntoString (","), c.afterUp);
                }
            }
            else if (*s == 'D')
                cell->mouseDoubleClick (at (*cell, { 7.0f, 5.0f }, 2));
            else if (*s == 'w')
                run (301);
        }
        EXPECT_EQ (calls.joinIntoString (","), c.atEnd);
    }
}

TEST_F (CellTest, TheDeferredClickWaitsForTheConfiguredInterval)
{
    auto cell = makeCell (true);
    click (*cell);
    // One millisecond short of the 300 set by the fixture. The next run brings the total to 301,
    // just past it.
    run (299);
    EXPECT_TRUE (calls.isEmpty());
    run (2);
    EXPECT_EQ (calls, juce::StringArray ("click@5"));
    // A timer left running would deliver the click again within this second.
    run (1000);
    EXPECT_EQ (calls.size(), 1);
    EXPECT_FALSE (cell->hasPendingClick());
}

TEST_F (CellTest, GesturesThatDropTheClick)
{
    {
        SCOPED_TRACE ("disabled");
        auto cell = makeCell (false);
        cell->setEnabled (false);
        click (*cell);
        EXPECT_FALSE (cell->isPressed());
    }
    {
        SCOPED_TRACE ("dragged");
        auto cell = makeCell (false);
        cell->mouseDown (at (*cell, { 5, 5 }));
        // The release comes 25 pixels to the right of the press and is flagged as a drag, so it
        // must not count as a click.
        cell->mouseUp (at (*cell, { 30, 5 }, 1, true));
    }
    {
        SCOPED_TRACE ("press without release stays pressed");
        auto cell = makeCell (false);
        cell->mouseDown (at (*cell, { 5, 5 }));
        EXPECT_TRUE (cell->isPressed());
    }
    {
        SCOPED_TRACE ("click cleared before the interval ran out");
        auto cell = makeCell (true);
        click (*cell);
        // The callback goes away while the click is still pending, so the cell must cope with
        // finding none when the interval ends.
        cell->onClick = nullptr;
        run (400);
    }
    // One check is enough for all the blocks, because calls is never cleared between them.
    EXPECT_TRUE (calls.isEmpty()) << calls.joinIntoString (",").toStdString();
}

TEST_F (CellTest, HighlightAndStateFlags)
{
    struct Counting : ListCell
    {
        using ListCell::ListCell;
        int changes = 0;
        void stateChanged() override { ++changes; }
    } cell ({ 0, 0 });
    int entered = 0;
    cell.onMouseEnter = [&] (const ListCell&, const juce::MouseEvent&) { ++entered; };
    cell.mouseEnter (at (cell, { 1, 1 }));
    cell.mouseEnter (at (cell, { 1, 1 }));
    EXPECT_TRUE (cell.isHighlighted());
    // The second enter finds the cell already highlighted, so the state changes once, while the
    // enter callback runs both times.
    EXPECT_EQ (cell.changes, 1);
    EXPECT_EQ (entered, 2);

    cell.setStateFlag (2, true);
    cell.setStateFlag (2, true);
    EXPECT_TRUE (cell.isSelected());
    // One change came from the highlight and one from the selection. Setting the same flag again
    // adds nothing.
    EXPECT_EQ (cell.changes, 2);

    malvor::test::LogCapture log;
    // An unknown flag is logged and otherwise ignored: no exception, no state change, and the
    // selection stays.
    EXPECT_NO_THROW (cell.setStateFlag (3, false));
    EXPECT_EQ (log.count ("Invalid list cell state flag: 3"), 1);
    EXPECT_EQ (cell.changes, 2);
    EXPECT_TRUE (cell.isSelected());

    cell.setMarked (true); // no marking support: the font stays
    EXPECT_TRUE (cell.isMarked());
    EXPECT_FALSE (cell.getCustomLookAndFeel().useAlternateFont);
}

TEST_F (CellTest, DragsStartThroughTheContainerAboveTheCell)
{
    malvor::test::RecordingDragContainer container;
    DraggableCell cell ({ 0, 3 });
    container.addAndMakeVisible (cell);
    cell.setBounds (0, 0, 100, 20);
    juce::StringArray seen;
    cell.onDragStarted = [&] (const ListCell&, const juce::MouseEvent&) { seen.add ("started"); };
    cell.dragDescriptionFunction = [] (const ListCell&) { return juce::var ("preset 3"); };

    cell.mouseDown (at (cell, { 5, 5 }));
    // The fractions show how the offset is made: 12.7 and 9.2 become 12 and 9, so they are cut
    // off. Rounding would give 13 for x.
    cell.mouseDrag (at (cell, { 12.7f, 9.2f }, 1, true));
    // Stops the test here if no drag was recorded, because the lines below index into the list.
    ASSERT_EQ (container.started.size(), 1u);
    EXPECT_EQ (seen, juce::StringArray ("started"));
    EXPECT_EQ (container.started[0].description.toString(), "preset 3");
    EXPECT_EQ (container.started[0].source, &cell);
    EXPECT_FALSE (container.started[0].hadImage);
    ASSERT_TRUE (container.started[0].offset.has_value());
    EXPECT_EQ (*container.started[0].offset, juce::Point<int> (12, 9));

    DraggableCell withImage ({ 0, 4 });
    container.addAndMakeVisible (withImage);
    // With an image of its own, the drag is expected to carry a scale of 2 and no offset, unlike
    // the first cell's.
    withImage.dragImageFunction = [] (const ListCell&, juce::var) { return juce::Image (juce::Image::ARGB, 4, 4, true); };
    withImage.mouseDown (at (withImage, { 5, 5 }));
    withImage.mouseDrag (at (withImage, { 20, 5 }, 1, true));
    ASSERT_EQ (container.started.size(), 2u);
    EXPECT_TRUE (container.started[1].hadImage);
    EXPECT_DOUBLE_EQ (container.started[1].scale, 2.0);
    EXPECT_FALSE (container.started[1].offset.has_value());
}

TEST_F (CellTest, ADragWithoutContainerIsLogged)
{
    malvor::test::LogCapture log;
    // This cell has no parent component, so the search for a container above it finds nothing.
    DraggableCell cell ({ 0, 0 });
    cell.mouseDown (at (cell, { 5, 5 }));
    cell.mouseDrag (at (cell, { 20, 5 }, 1, true));
    EXPECT_EQ (log.count ("No available drag container."), 1);
}

TEST_F (CellTest, KeysReachTheCallbackOnlyWhenTheCellTakesKeys)
{
    ListCell plain ({ 0, 0 });
    SeparatorCell keyed ({ 0, 0 }, 100, 20);
    int calls = 0;
    // The callback returns true whenever it runs, so a false result from the plain cell means that
    // it was never asked. The count of 1 confirms this.
    for (ListCell* c : { &plain, static_cast<ListCell*> (&keyed) })
        c->onKeyPressed = [&] (const ListCell&, const juce::KeyPress&) { return ++calls > 0; };
    EXPECT_FALSE (plain.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_TRUE (keyed.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_EQ (calls, 1);
}

TEST_F (CellTest, SeparatorLabelPlace)
{
    const struct
    {
        bool icon;
        int labelX;
        // Without an icon the label loses 18 on each side: 256 - 36 = 220. The icon's width of 20
        // plus 9 moves the left edge to 47 and leaves 191, so the right edge stays at 47 + 191 =
        // 238.
        int labelWidth;
    } cases[] = { { false, 18, 256 - 36 }, { true, 18 + 9 + 20, 256 - 36 - 29 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.icon);
        SeparatorCell cell ({ 0, 1 }, 256, 48);
        cell.setContentOffset (18, 4);
        if (c.icon)
            cell.setIcon (std::make_unique<juce::DrawableRectangle>(), 20, 20);
        // Set last, so the layout already knows the offset and the icon. The label's height is 48
        // less 4 above and below, which gives 40.
        cell.setBounds (0, 0, 256, 48);
        EXPECT_EQ (cell.getLabel().getX(), c.labelX);
        EXPECT_EQ (cell.getLabel().getWidth(), c.labelWidth);
        EXPECT_EQ (cell.getLabel().getHeight(), 40);
        EXPECT_EQ (cell.getLabel().getY(), 4);
        ASSERT_TRUE (cell.getCustomLookAndFeel().fontFunction);
        EXPECT_FLOAT_EQ (cell.getCustomLookAndFeel().fontFunction().getHeight(), 17.0f);
        EXPECT_TRUE (cell.isDoubleClickEnabled());
    }
}

TEST_F (CellTest, ACellsOwnLookAndFeelChangesNoOtherCell)
{
    auto first = makeCell (false);
    auto second = makeCell (false);
    // Taken before the cell has a look and feel of its own, so this is the one the cells share.
    auto* untouched = &first->getLookAndFeel();
    EXPECT_NE (dynamic_cast<ListCell::CustomLookAndFeel*> (untouched), nullptr);

    // The first call gives the cell its own object and later calls return the same one, so
    // settings made here are kept.
    auto& own = first->getCustomLookAndFeel();
    own.setFontFunction ([] { return juce::Font (30.0f); });
    own.setColour (juce::Label::textColourId, juce::Colours::red);
    EXPECT_EQ (&first->getLookAndFeel(), &own);
    EXPECT_EQ (&first->getCustomLookAndFeel(), &own) << "made once";

    // Must come before getCustomLookAndFeel is called on the second cell, since that call would
    // give it an object of its own too.
    EXPECT_EQ (&second->getLookAndFeel(), untouched);
    EXPECT_NE (second->getLookAndFeel().findColour (juce::Label::textColourId), juce::Colours::red);
    EXPECT_FALSE (second->getCustomLookAndFeel().fontFunction);
}
} // namespace
