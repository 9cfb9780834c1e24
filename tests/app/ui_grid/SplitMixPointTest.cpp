// Split and mix points over a pair: the positions a dragged point is offered, drops home
// and on insertion points, a drop on no target, the drag threshold, the background's long
// press, and the pictures each look chooses.
#include "GridFixture.h"

namespace
{
using malvor::test::GridFixture;
using velmo::layout::grid::PointImageSet;
using velmo::layout::grid::SplitMixPoint;

// The two chains of eight slots form one pair, and the tests send mouse and drag events straight
// to it. What comes of them is read from the shared state: the drop target, the dragged point and
// the list of recorded calls.
struct Points : GridFixture
{
    Points()
    {
        setup (2, 8);
        // These are borrowed pointers into the grid, so they can be taken only once setup has
        // built the chains.
        pair = grid->getContainers()[0].get();
        top = &pair->getTopChain();
        bottom = &pair->getBottomChain();
    }

    /** The container point over insertion point k, on the top chain's centre line. */
    juce::Point<int> over (int k) const { return { top->getInsertionPoint (k)->getX(), 43 }; }

    /** Which insertion points a drag of point offers, as "k k k". */
    juce::String offered (SplitMixPoint& point)
    {
        // The dragged point has to be in the state before the moves, and it is taken out again at
        // the end so that one probe does not affect the next.
        state.setDraggedPoint (&point);
        juce::StringArray ks;
        // Eight slots have nine insertion points, 0 to 8: one before each slot and one after the
        // last.
        for (int k = 0; k <= 8; ++k)
        {
            pair->itemDragMove (pointDrag (over (k), point));
            // No target means that position was not offered and it is left out of the list.
            if (state.dropTargetPoint.get() != nullptr)
                ks.add (juce::String (state.dropTargetPoint.get()->getPosition().second));
        }
        pair->itemDragExit (pointDrag ({}, point));
        state.setDraggedPoint (nullptr);
        return ks.joinIntoString (" ");
    }

    velmo::layout::grid::ChainsContainer* pair = nullptr;
    velmo::layout::grid::Chain* top = nullptr;
    velmo::layout::grid::Chain* bottom = nullptr;
};

TEST_F (Points, TheSplitIsOfferedLeftOfTheMixAndTheMixRightOfTheSplit)
{
    // Both points are at home. The split may take 0 to 7 and the mix 1 to 8, which leaves room for
    // at least one slot between them.
    EXPECT_EQ (offered (*bottom->getSplitHome()), "0 1 2 3 4 5 6 7");
    EXPECT_EQ (offered (*bottom->getMixHome()), "1 2 3 4 5 6 7 8");
    grid->setSplitPosition (0, 2);
    grid->setMixPosition (1, 6);
    // With the split at 2 and the mix at 6, the split stops at 5 and the mix starts at 3. The
    // position a point already holds is among those offered.
    EXPECT_EQ (offered (*top->getInsertionPoint (2)), "0 1 2 3 4 5");
    EXPECT_EQ (offered (*top->getInsertionPoint (6)), "3 4 5 6 7 8");

    // the zones reach 42 pixels either side of a point's left edge
    state.setDraggedPoint (top->getInsertionPoint (2));
    pair->itemDragMove (pointDrag (over (4) + juce::Point<int> (42, 0), *top->getInsertionPoint (2)));
    EXPECT_EQ (state.dropTargetPoint.get(), top->getInsertionPoint (4));
    // One pixel more leaves the zone of point 4 and lands in that of point 5, the last position
    // open to the split while the mix is at 6.
    pair->itemDragMove (pointDrag (over (4) + juce::Point<int> (43, 0), *top->getInsertionPoint (2)));
    EXPECT_EQ (state.dropTargetPoint.get(), top->getInsertionPoint (5));
}

TEST_F (Points, TheSplitDroppedHomeIsResetAndSelectedAnInsertionPointMovesIt)
{
    grid->setSplitPosition (0, 2);
    auto& split = *top->getInsertionPoint (2);
    state.setDraggedPoint (&split);
    pair->itemDragMove (pointDrag ({ 20, 150 }, split));
    EXPECT_EQ (state.dropTargetPoint.get(), bottom->getSplitHome());
    // The move above has already put the home point into the state as the target. Dropping there
    // first resets the split and then selects its home position, and it also ends the drag and the
    // highlight.
    pair->itemDropped (pointDrag ({ 20, 150 }, split));
    EXPECT_EQ (state.calls, juce::StringArray ({ "resetSplitMixPoint 1 split", "selectPoint (1,-3)" }));
    EXPECT_EQ (state.draggedPoint.get(), nullptr);
    EXPECT_FALSE (split.isDragging());
    EXPECT_FALSE (bottom->getSplitHome()->isDropHighlighted());

    state.calls.clear();
    // Makes the state refuse the move. The request is still recorded, but the selection that
    // follows a successful drop must be absent.
    state.answerMoves = false;
    state.setDraggedPoint (&split);
    pair->itemDragMove (pointDrag (over (4), split));
    pair->itemDropped (pointDrag (over (4), split));
    EXPECT_EQ (state.calls, juce::StringArray ("moveSplitMixPoint 0 split 4")) << "a refused move selects nothing";
}

TEST_F (Points, APointDroppedOnNoTargetCallsNothing)
{
    grid->setSplitPosition (0, 2);
    grid->setMixPosition (1, 6);
    auto& mix = *top->getInsertionPoint (6);
    state.setDraggedPoint (&mix);
    pair->itemDragMove (pointDrag (over (1), mix)); // left of the split: not offered
    EXPECT_EQ (state.dropTargetPoint.get(), nullptr);
    pair->itemDropped (pointDrag (over (1), mix));
    EXPECT_TRUE (state.calls.isEmpty()) << state.calls.joinIntoString ("; ");
    // The drag is over even though nothing was moved, so no dragged point lingers in the state.
    EXPECT_EQ (state.draggedPoint.get(), nullptr);
}

TEST_F (Points, FivePixelsNeverDragAPointSixDoOnAnActivePointOnly)
{
    PointImageSet images;
    images.dragImage = juce::Image (juce::Image::ARGB, 60, 60, true);
    grid->setSplitPointImages (images);
    grid->setSplitPosition (0, 2);
    auto& split = *top->getInsertionPoint (2);

    // The second position is where the button went down: 20 - 15 = 5 pixels of travel starts no
    // drag and selects nothing.
    split.mouseDrag (mouse (split, { 20.0f, 15.0f }, { 15.0f, 15.0f }));
    EXPECT_TRUE (container.started.empty());
    EXPECT_TRUE (state.calls.isEmpty());

    top->getInsertionPoint (3)->mouseDrag (mouse (*top->getInsertionPoint (3), { 21.0f, 15.0f }, { 15.0f, 15.0f }));
    EXPECT_TRUE (container.started.empty()) << "an inactive point does not drag";

    // 21 - 15 = 6 pixels passes the threshold. Starting the drag selects the point and records it
    // as the dragged one.
    split.mouseDrag (mouse (split, { 21.0f, 15.0f }, { 15.0f, 15.0f }));
    ASSERT_EQ (container.started.size(), 1u);
    EXPECT_EQ (state.calls, juce::StringArray ("selectPoint (0,2)"));
    EXPECT_EQ (state.draggedPoint.get(), &split);
    auto* data = dynamic_cast<velmo::layout::grid::State::DragAndDropData*> (container.started[0].sourceDescription.getObject());
    // The cast gives null if the description holds some other object, so the test has to stop here
    // before reading the fields.
    ASSERT_NE (data, nullptr);
    EXPECT_EQ (data->kind, 1);
    EXPECT_EQ (data->source, (velmo::IndexPath { 0, 2 }));
    // At a scale of 2 the 60 x 60 image is shown 30 x 30 logical pixels large.
    EXPECT_EQ (container.started[0].dragImage.getScale(), 2.0);

    // released where no position is highlighted: a click
    state.calls.clear();
    // The release is 6 pixels from the press and still counts as a click, since no drop position
    // was highlighted. It selects the point again and clears the dragged one.
    split.mouseUp (mouse (split, { 21.0f, 15.0f }, { 15.0f, 15.0f }));
    EXPECT_EQ (state.draggedPoint.get(), nullptr);
    EXPECT_EQ (state.calls, juce::StringArray ("selectPoint (0,2)"));
}

TEST_F (Points, AHalfSecondPressOnThePairsBackgroundSelectsItsSplitOnce)
{
    const auto press = mouse (*pair, { 400.0f, 90.0f }, { 400.0f, 90.0f });
    pair->mouseDown (press);
    clock.advance (499.0);
    EXPECT_TRUE (state.calls.isEmpty());
    // 499 + 1 reaches the 500 milliseconds of a long press. The further second shows that holding
    // on does not fire it again.
    clock.advance (1.0);
    clock.advance (1000.0);
    EXPECT_EQ (state.calls, juce::StringArray ("selectChainSplit 0"));

    state.calls.clear();
    pair->mouseDown (press);
    clock.advance (300.0);
    pair->mouseUp (press);
    clock.advance (1000.0);
    EXPECT_TRUE (state.calls.isEmpty()) << "released early";

    pair->mouseDown (press);
    // 406 - 400 = 6 pixels of movement cancels the press, although the button is not released.
    pair->mouseMove (mouse (*pair, { 406.0f, 90.0f }, { 400.0f, 90.0f }));
    clock.advance (1000.0);
    EXPECT_TRUE (state.calls.isEmpty()) << "wandered more than 5 pixels";
}

TEST_F (Points, EachLookChoosesItsPicture)
{
    PointImageSet split, mix;
    for (auto [set, kind] : { std::pair { &split, "split" }, std::pair { &mix, "mix" } })
    {
        // The kind is copied into a string of the lambda's own, because C++17 does not allow a
        // structured binding to be captured directly.
        const auto picture = [kind = juce::String (kind)] (const char* look) {
            auto d = std::make_unique<juce::DrawableRectangle>();
            // The component ID serves as a label, so that the drawable a point chooses can be
            // recognised later as, say, "split normal".
            d->setComponentID (kind + " " + look);
            return d;
        };
        set->normal = picture ("normal");
        set->highlighted = picture ("highlighted");
        set->selected = picture ("selected");
        set->candidate = picture ("candidate");
        set->dropTarget = picture ("dropTarget");
    }
    grid->setSplitPointImages (split);
    grid->setMixPointImages (mix);
    grid->setSplitPosition (0, 2);
    auto& at2 = *top->getInsertionPoint (2);
    auto& at3 = *top->getInsertionPoint (3);
    auto& home = *bottom->getSplitHome();
    auto& mixHome = *bottom->getMixHome();
    const auto look = [] (const SplitMixPoint& p) -> juce::String {
        const auto* d = p.getCurrentDrawable();
        return d == nullptr ? "none" : d->getComponentID();
    };

    EXPECT_EQ (look (at2), "split normal");
    EXPECT_EQ (look (at3), "none") << "no split, no mix, nothing selected: nothing drawn";
    EXPECT_EQ (look (home), "split normal") << "the split moved into the top chain: home is inactive";
    EXPECT_EQ (look (mixHome), "mix normal");
    // The hover is not taken back in this test, so the selected and dragged looks expected below
    // also show that they outrank it.
    at2.setHovered (true);
    EXPECT_EQ (look (at2), "split highlighted");

    grid->setSelectedPoint ({ 0, 2 });
    // The selected point is the split, so the free positions show the split's candidate picture,
    // while the mix, still active at its home, is highlighted.
    EXPECT_EQ (look (at2), "split selected");
    EXPECT_EQ (look (at3), "split candidate") << "any point selected: candidate positions show";
    EXPECT_EQ (look (home), "split candidate");
    EXPECT_EQ (look (mixHome), "mix highlighted");
    EXPECT_TRUE (home.isVisible()) << "a selection shows the home point";

    state.setDraggedPoint (&at2);
    state.setDropTargetPoint (&at3);
    EXPECT_EQ (look (at2), "split candidate") << "dragged";
    EXPECT_EQ (look (at3), "split dropTarget");
    // The target stays the same and only the dragged point changes, which is enough to switch the
    // picture from split to mix.
    state.setDraggedPoint (&mixHome);
    EXPECT_EQ (look (at3), "mix dropTarget") << "the target takes the dragged point's kind";

    state.setDraggedPoint (nullptr);
    state.setDropTargetPoint (nullptr);
    grid->setSelectedPoint (velmo::layout::grid::noPosition);
    // Without a selection the split's home is hidden because the split sits in the top chain. The
    // mix has not left its home, so that one stays visible.
    EXPECT_FALSE (home.isVisible());
    EXPECT_TRUE (mixHome.isVisible());
}
} // namespace
