// The tree view: its setup properties and painter, its scroll bar when the pointer leaves, the
// ready-made rows drawn into images (heights, looks by state, tooltips, the search hint), mouse
// events on the row components, the search row's reports, drag-hover opening and the lambda
// components.
#include "ListsFixture.h"
#include "velmo_layout/TreeView.h"

namespace
{
using namespace velmo::layout;
using malvor::test::ListsFixture;
using malvor::test::squareSvg;

// The pixel checks tell states apart by these colours, so they have to stay distinct: a selected
// background is dark blue, a hovered one grey, and itemSelectedTextColour is the one pure green.
const char* treeStyle = R"(<treeView name="s" treeDownIcon="down.svg" treeDownIconExpanded="downOn.svg" chevronArrow="chev.svg" disabledItemOpacity="0.3">
    <colours normalBackgroundColour="FF101010" itemOverBackgroundColour="FF303030" itemSelectedBackgroundColour="FF0000A0"
             itemNormalTextColour="FFC0C0C0" itemOverTextColour="FFFFFFFF" itemSelectedTextColour="FF00FF00"
             collapsibleItemOverTextColour="FFFFFFFF" itemNormalAddTextColour="FF808080" scrollBarColour="FFFF0000"/></treeView>)";

// Gives each test one styled tree of 200 x 190 and helpers that build a row component without
// adding its item to that tree, so a row can be drawn or sent mouse events directly.
struct TreeViewTest : ListsFixture
{
    std::shared_ptr<TreeView> view;

    TreeViewTest()
    {
        // All icons are yellow squares, a colour the style does not use, so a yellow pixel in a
        // picture means an icon was drawn there.
        for (const auto* name : { "plusIcon.svg", "moreIconOn.svg", "moreIconOff.svg", "directorySearch.svg", "clear.svg", "down.svg",
                                  "downOn.svg", "chev.svg", "icon.svg" })
            writeResource (name, squareSvg ("#FFFF00", 16));
    }

    void SetUp() override
    {
        ListsFixture::SetUp();
        // A skip raised in the base SetUp only returns from that call, so this method has to stop
        // by itself. view then stays null, which the TearDown of DragTest allows for.
        if (IsSkipped())
            return;
        view = make<TreeView> (R"(<treeView name="t" indentSize="5" rootItemVisible="false"/>)");
        applyStyle (*view, treeStyle);
        view->setBounds (0, 0, 200, 190);
    }

    /** The item's row component, sized as the tree would size it. */
    static std::unique_ptr<juce::Component> component (LambdaTreeViewItem& item, int width = 200)
    {
        auto c = item.createItemComponent();
        // No tree lays this component out, so it gets its size here. Spacer items return no
        // component, and the null is passed on to the caller.
        if (c != nullptr)
            c->setBounds (0, 0, width, item.getItemHeight());
        return c;
    }

    static TreeView::ItemMetadata entry (const juce::String& text)
    {
        TreeView::ItemMetadata m;
        m.name = text;
        m.text = text;
        return m;
    }
};

TEST_F (TreeViewTest, SetupPropertiesAndTheDefaultPainter)
{
    // This is the full number of setup properties, so adding or removing one in TreeView changes
    // it.
    EXPECT_EQ (view->getSetupPropertyMap().size(), 7u);
    EXPECT_EQ (view->getTreeView().getIndentSize(), 5);
    EXPECT_FALSE (view->getTreeView().isRootItemVisible());
    EXPECT_EQ (view->getTreeView().getBounds(), view->getLocalBounds());
    const auto picture = draw (*view);
    EXPECT_PIXEL (picture, 100, 100, juce::Colour (0xff101010));
    EXPECT_EQ (view->getTreeView().getViewport()->getVerticalScrollBar().findColour (juce::ScrollBar::thumbColourId), juce::Colour (0xffff0000));
    EXPECT_NE (view->getOwnedLookAndFeel(), nullptr);
}

TEST_F (TreeViewTest, TheScrollBarHidesWhenThePointerLeavesUnlessItIsKept)
{
    for (const bool kept : { false, true })
    {
        SCOPED_TRACE (kept ? "kept" : "not kept");
        auto tree = make<TreeView> (juce::String (R"(<treeView name="k" rootItemVisible="false" keepScrollBarVisible=")") + (kept ? "true" : "false") + "\"/>");
        applyStyle (*tree, treeStyle);
        tree->setBounds (0, 0, 200, 190);
        auto root = std::make_unique<LambdaTreeViewItem>();
        tree->getTreeView().setRootItem (root.get());
        // Twenty entries of 34 pixels make 680, well over the tree's 190, so the scroll bar is
        // needed. addSubItem takes ownership, hence the release().
        for (int i = 0; i < 20; ++i)
            root->addSubItem (tree->createItem (entry ("Row " + juce::String (i)), {}).release());
        // The tree lays out its rows asynchronously; until the posted messages are delivered, the
        // bar's visibility does not reflect the new rows.
        deliverPostedMessages();
        auto& bar = tree->getTreeView().getViewport()->getVerticalScrollBar();
        ASSERT_TRUE (bar.isVisible()) << "the rows overflow the tree";
        tree->mouseExit (at (*tree, { 5.0f, 5.0f }));
        EXPECT_EQ (bar.isVisible(), kept);
        tree->mouseEnter (at (*tree, { 5.0f, 5.0f }));
        EXPECT_TRUE (bar.isVisible());
        // The tree does not own its root item, and root, declared after tree, is destroyed first.
        // Without this call the tree would be left pointing at a deleted item.
        tree->getTreeView().setRootItem (nullptr);
    }
}

TEST_F (TreeViewTest, RowHeights)
{
    // These three entries vary length and allowTwoLines separately: only a long text that may also
    // wrap gets the 40-pixel row, while either condition alone leaves it at 34.
    auto longText = entry ("A folder name long enough to need a second line of its own");
    longText.allowTwoLines = true;
    auto longOneLine = longText;
    longOneLine.allowTwoLines = false;
    auto shortWrapping = entry ("Short");
    shortWrapping.allowTwoLines = true;
    const struct
    {
        const char* what;
        std::unique_ptr<LambdaTreeViewItem> item;
        int height;
        bool selectable;
    } cases[] = {
        { "header", view->createHeaderItem ("Presets", {}, true), 32, false },
        { "icon row", view->createSimpleIconItem ("Add", [] {}, "icon.svg", "icon.svg", true, 0), 34, false },
        { "search row", view->createSearchItem ("search", "Find", {}, {}), 34, true },
        { "spacer", view->createSpacerItem ("gap", 12), 12, false },
        { "short entry", view->createItem (entry ("Clean"), {}), 34, true },
        { "two-line entry", view->createItem (longText, {}), 40, true },
        { "long one-line entry", view->createItem (longOneLine, {}), 34, true },
        { "short wrapping entry", view->createItem (shortWrapping, {}), 34, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EXPECT_EQ (c.item->getItemHeight(), c.height);
        EXPECT_EQ (c.item->canBeSelected(), c.selectable);
    }
    // The indexes 2 and 3 mean the search row and the spacer in the table above, so a case
    // inserted before them shifts both checks.
    EXPECT_TRUE (cases[2].item->isSearchItem);
    EXPECT_EQ (cases[3].item->createItemComponent(), nullptr);
}

TEST_F (TreeViewTest, EntryLooksByState)
{
    auto item = view->createItem (entry ("Clean"), {});
    auto row = component (*item);
    EXPECT_PIXEL (draw (*row), 100, 2, juce::Colours::transparentBlack) << "idle: no background";

    // Passing dontSendNotification changes the state without running the selection callback, and
    // the second argument leaves other items alone; only the drawing is under test here.
    item->setSelected (true, false, juce::dontSendNotification);
    auto picture = draw (*row);
    EXPECT_PIXEL (picture, 100, 2, juce::Colour (0xff0000a0));
    EXPECT_PIXEL (picture, 5, 17, juce::Colours::transparentBlack) << "left of the rounded background";
    // With a width of 200 the chevron starts at 200 - 32 = 168, so x = 175 falls inside it, and y
    // = 17 is the middle of the 34-pixel row.
    EXPECT_PIXEL (picture, 175, 17, juce::Colour (0xffffff00)) << "the chevron at w - 32";

    // Painting reads this property to know that the pointer is over the row. The item is still
    // selected at this point, so the check also shows that the hover background wins over the
    // selected one.
    row->getProperties().set ("moreButtonVisible", true); // hovered
    EXPECT_PIXEL (draw (*row), 100, 2, juce::Colour (0xff303030));

    // Selection and hover are both taken away, so what remains in the next picture comes from
    // dragSelected alone: an outline with nothing filled at the centre.
    item->dragSelected = true;
    item->setSelected (false, false, juce::dontSendNotification);
    row->getProperties().remove ("moreButtonVisible");
    picture = draw (*row);
    // Green gets only a lower bound, which lets a partly covered edge pixel pass, while zero red
    // rules out the greys, white and yellow used for other parts.
    EXPECT_GT (picture.getPixelAt (100, 1).getGreen(), 100) << "drag-selected outline";
    EXPECT_EQ (picture.getPixelAt (100, 1).getRed(), 0);
    EXPECT_PIXEL (picture, 100, 17, juce::Colours::transparentBlack);
}

TEST_F (TreeViewTest, ADisabledEntryIsFadedAndIgnoresTheMouse)
{
    auto m = entry ("Locked");
    // collapsible and onMore would normally bring mouse handling and a More button; they are set
    // to show that enabled = false overrides both.
    m.enabled = false;
    m.collapsible = true;
    m.onMore = [] (juce::Button&) {};
    auto item = view->createItem (m, {});
    auto row = component (*item);
    // JUCE stores a component's alpha in eight bits, so the 0.3 of disabledItemOpacity comes back
    // slightly off and needs the tolerance.
    EXPECT_NEAR (row->getAlpha(), 0.3f, 0.01f);
    EXPECT_FALSE (item->canBeSelected());
    EXPECT_EQ (row->getNumChildComponents(), 0) << "no More button";
    auto& lambda = static_cast<LambdaComponent&> (*row);
    EXPECT_FALSE (lambda.onMouseDown);
    EXPECT_FALSE (lambda.onMouseDoubleClick);
    // setSelected asks canBeSelected first and ignores the request when it is false, so the row
    // keeps its idle look.
    item->setSelected (true, false, juce::dontSendNotification);
    EXPECT_PIXEL (draw (*row), 100, 2, juce::Colours::transparentBlack) << "never highlighted";
}

TEST_F (TreeViewTest, TooltipsAndTheSearchHint)
{
    EXPECT_EQ (view->createMoreButton ({})->getTooltip(), "More");
    EXPECT_EQ (view->createAddButton()->getTooltip(), "Add new folder");

    auto m = entry ("A name that is far too long to fit into this narrow row at all");
    m.tooltip = "Given";
    auto item = view->createItem (m, {});
    auto row = component (*item, 120);
    auto& lambda = static_cast<LambdaComponent&> (*row);
    EXPECT_EQ (lambda.getTooltip(), "Given");
    // Drawing is what replaces the tooltip: until the row has been painted at this width it still
    // returns the given one, so the order of these checks matters.
    draw (*row);
    EXPECT_EQ (lambda.getTooltip(), m.text) << "a cut text shows in full as tooltip";

    juce::TextEditor* editor = nullptr;
    auto search = view->createSearchItem ("search", "Find", {}, [&] (juce::TextEditor* e) { editor = e; });
    auto searchRow = component (*search);
    ASSERT_NE (editor, nullptr);
    // The hint is not the "Find" passed to createSearchItem; the empty editor shows "Search"
    // instead.
    EXPECT_EQ (editor->getTextToShowWhenEmpty(), "Search");
    EXPECT_FALSE (editor->isVisible());
    EXPECT_EQ (editor->getX(), 38);
}

TEST_F (TreeViewTest, ACutEntryShowsItsWholeTextWhateverItsLengthAndCharacters)
{
    // The item keeps a text of up to 49 bytes itself and a longer one as given: each comes back
    // whole as the tooltip of a row too narrow for it.
    const juce::String texts[] {
        // The third literal is split before "e" and "ber" because a hex escape swallows every hex
        // digit after it. In the last text a plain cut after 49 bytes would fall inside the euro
        // sign, which takes three bytes.
        juce::String::repeatedString ("A", 49),
        juce::String::repeatedString ("B", 50),
        juce::String::fromUTF8 ("Gr\xc3\xb6\xc3\x9f" "e \xc3\xbc" "ber Caf\xc3\xa9 \xe2\x82\xac"),
        juce::String::repeatedString ("x", 46) + juce::String::fromUTF8 ("\xe2\x82\xac"), // 49 bytes, the last three one character
        juce::String::repeatedString ("y", 47) + juce::String::fromUTF8 ("\xe2\x82\xac"), // 50 bytes
    };
    for (const auto& text : texts)
    {
        SCOPED_TRACE (text);
        auto item = view->createItem (entry (text), {});
        EXPECT_EQ (item->getUniqueName(), text);
        auto row = component (*item, 60);
        draw (*row);
        EXPECT_EQ (static_cast<LambdaComponent&> (*row).getTooltip(), text);
    }
}

TEST_F (TreeViewTest, HeaderHalvesAndItsAddButton)
{
    LambdaTreeViewItem root;
    int added = 0;
    for (const bool withAdd : { false, true })
    {
        SCOPED_TRACE (withAdd ? "with add button" : "without");
        auto header = view->createHeaderItem ("Presets", withAdd ? std::function<void (juce::Button&)> ([&] (juce::Button&) { ++added; }) : nullptr, true);
        auto* item = header.get();
        // root takes ownership and, being declared outside the loop, outlives the row component;
        // item remains a valid pointer to the header after the release().
        root.addSubItem (header.release());
        auto c = component (*item);
        auto& row = static_cast<LambdaComponent&> (*c);
        EXPECT_FALSE (row.isEnabled());
        EXPECT_EQ (row.getNumChildComponents(), withAdd ? 1 : 0);

        const bool openBefore = item->isOpen();
        // Without an add button both halves toggle, so the two presses cancel out and the header
        // ends as it began. With one, the right half does nothing and only the left press toggles.
        row.mouseDown (at (row, { 150, 10 }));
        EXPECT_EQ (item->isOpen(), withAdd ? openBefore : ! openBefore) << "right half";
        row.mouseDown (at (row, { 50, 10 }));
        EXPECT_EQ (item->isOpen(), withAdd ? ! openBefore : openBefore) << "left half";

        // A header row uses its enabled flag as its hover state: it starts disabled, turns enabled
        // over a half that would toggle it, and is disabled again on exit.
        row.mouseMove (at (row, { 150, 10 }));
        EXPECT_EQ (row.isEnabled(), ! withAdd);
        row.mouseMove (at (row, { 50, 10 }));
        EXPECT_TRUE (row.isEnabled());
        row.mouseExit (at (row, { 50, 10 }));
        EXPECT_FALSE (row.isEnabled());

        if (withAdd)
        {
            auto* add = row.getChildComponent (0);
            // The 24-pixel button sits 4 pixels from the right edge (200 - 24 - 4 = 172) and is
            // centred in the 32-pixel header (4 + 24 + 4).
            EXPECT_EQ (add->getBounds(), juce::Rectangle<int> (172, 4, 24, 24));
            auto onButton = at (*add, { 5, 5 });
            // The event carries the button as its component although the row's mouseDown receives
            // it. The row runs the add callback within this call, so no message has to be
            // delivered before the count is checked.
            row.mouseDown (onButton.getEventRelativeTo (add));
            EXPECT_EQ (added, 1);
        }
    }
}

TEST_F (TreeViewTest, EntryChevronAreaDoubleClickAndMoreButton)
{
    LambdaTreeViewItem root;
    auto m = entry ("Folder");
    m.showArrow = true;
    m.collapsible = true;
    m.level = 1;
    int more = 0;
    m.onMore = [&] (juce::Button&) { ++more; };
    auto owned = view->createItem (m, {});
    auto* item = owned.get();
    root.addSubItem (owned.release());
    auto c = component (*item);
    auto& row = static_cast<LambdaComponent&> (*c);

    const bool open = item->isOpen();
    // For level 1 the chevron area ends at 1 x 8 + 40 = 48, inclusive: a press at 48 toggles the
    // folder, and one at 49 selects the row instead.
    row.mouseDown (at (row, { 48, 10 }));
    EXPECT_NE (item->isOpen(), open) << "inside the chevron area (level x 8 + 40)";
    row.mouseDown (at (row, { 49, 10 }));
    EXPECT_TRUE (item->isSelected()) << "past it: selects";
    row.mouseDoubleClick (at (row, { 100, 10 }, 2));
    // The press at 48 had flipped the open state once, so the double-click brings it back to its
    // starting value.
    EXPECT_EQ (item->isOpen(), open);

    ASSERT_EQ (row.getNumChildComponents(), 1);
    auto& button = static_cast<juce::Button&> (*row.getChildComponent (0));
    // This is the place the chevron takes in an entry without onMore: 200 - 32 = 168 across, and
    // (34 - 16) / 2 = 9 down.
    EXPECT_EQ (button.getBounds(), juce::Rectangle<int> (168, 9, 16, 16));
    button.triggerClick();
    // triggerClick only posts the click, so neither the callback nor the toggle state has changed
    // before the messages are delivered.
    deliverPostedMessages();
    EXPECT_EQ (more, 1);
    EXPECT_TRUE (button.getToggleState());
    button.triggerClick();
    deliverPostedMessages();
    EXPECT_FALSE (button.getToggleState());

    row.mouseEnter (at (row, { 100, 10 }));
    EXPECT_TRUE ((bool) row.getProperties()["moreButtonVisible"]);
    // x = 300 lies outside the 200-pixel row, as for a pointer that has really left and not one
    // that moved onto the More button within it.
    row.mouseExit (at (row, { 300, 10 }));
    EXPECT_FALSE ((bool) row.getProperties()["moreButtonVisible"]);
}

TEST_F (TreeViewTest, TheSearchRowReportsOnReturnAndWhenEmptied)
{
    juce::StringArray reported;
    juce::TextEditor* editor = nullptr;
    auto item = view->createSearchItem ("search", "Find", [&] (const juce::String& t) { reported.add ("[" + t + "]"); },
                                        [&] (juce::TextEditor* e) { editor = e; });
    auto row = component (*item);
    ASSERT_NE (editor, nullptr);
    // The row's children are taken by position: the editor comes first and the clear button
    // second, so a change of that order breaks this cast.
    auto& clear = static_cast<juce::Button&> (*row->getChildComponent (1));

    // The steps share one editor and must run in this order. Typing reports nothing; return and
    // emptying report once each. Clearing "x" reports twice, once for the emptied text and once
    // for the click itself, while clearing an already empty field leaves just the report of the
    // click.
    const struct
    {
        std::function<void()> act;
        const char* reported;
    } cases[] = {
        { [&] { editor->setText ("cru", true); }, "" },
        { [&] { editor->onReturnKey(); }, "[cru]" },
        { [&] { editor->setText ({}, true); }, "[]" },
        { [&] { editor->setText ("x", true); }, "" },
        { [&] { clear.onClick(); }, "[],[]" },
        { [&] { clear.onClick(); }, "[]" },
    };
    for (size_t i = 0; i < std::size (cases); ++i)
    {
        SCOPED_TRACE (i);
        reported.clear();
        cases[i].act();
        // A text editor announces its changes through a posted message, so a report caused by
        // setText arrives only after this call.
        deliverPostedMessages();
        EXPECT_EQ (reported.joinIntoString (","), cases[i].reported);
    }
}

//==============================================================================
struct DragTest : TreeViewTest
{
    // Logs each selection change of the three top rows as name plus " on" or " off", so a test can
    // check both what happened and that nothing else did.
    juce::StringArray selected;
    // The root item owns these three rows; the pointers are borrowed and become invalid when
    // TearDown deletes the root.
    LambdaTreeViewItem* header = nullptr;
    LambdaTreeViewItem* first = nullptr;
    LambdaTreeViewItem* second = nullptr;

    void SetUp() override
    {
        TreeViewTest::SetUp();
        if (IsSkipped())
            return;
        auto& tree = view->getTreeView();
        auto* root = new LambdaTreeViewItem();
        tree.setRootItem (root);
        header = view->createHeaderItem ("Section", {}, true).release();
        first = view->createItem (entry ("First"), {}).release();
        second = view->createItem (entry ("Second"), {}).release();
        // The child gives the row something to open, and setOpen (false) below keeps it closed at
        // first. Its line therefore takes no height, which keeps the second row at 66-99.
        first->addSubItem (view->createItem (entry ("Inside"), {}).release());
        for (auto* item : { header, first, second })
        {
            item->onSelectionChanged = [this] (LambdaTreeViewItem& i, bool now) { selected.add (i.uniqueName + (now ? " on" : " off")); };
            root->addSubItem (item);
        }
        first->setOpen (false);
        deliverPostedMessages();
        ASSERT_EQ (tree.getItemAt (40), first); // header 0-31, first 32-65, second 66-99
    }

    void TearDown() override
    {
        // After a skipped SetUp there is no view. Otherwise the root is detached before it is
        // deleted, since the tree does not own it but would still refer to it.
        if (view != nullptr)
        {
            auto* root = view->getTreeView().getRootItem();
            view->getTreeView().setRootItem (nullptr);
            delete root;
        }
    }

    // Describes a drag at height y inside the tree, with no source component. Its "preset" value
    // is what the drop callback receives.
    static juce::DragAndDropTarget::SourceDetails over (int y) { return { juce::var ("preset"), nullptr, { 20, y } }; }
};

TEST_F (DragTest, HoveringASelectableRowOpensItAfter800Ms)
{
    auto& tree = view->getTreeView();
    tree.itemDragMove (over (40));
    EXPECT_TRUE (first->dragHighlight);
    EXPECT_TRUE (tree.isTimerRunning());
    EXPECT_EQ (tree.getTimerInterval(), 800);
    // Calling the timer's callback directly stands for the elapsed wait, so the test neither
    // sleeps nor depends on real time.
    tree.timerCallback(); // the 800 ms are up
    EXPECT_EQ (selected, juce::StringArray ("First on"));
    EXPECT_TRUE (first->isOpen());
    // Once the wait is over the row passes from dragHighlight to dragSelected: the first marks a
    // pending row, the second one that the drag has opened.
    EXPECT_TRUE (first->dragSelected);
    EXPECT_FALSE (first->dragHighlight);
    EXPECT_FALSE (tree.isTimerRunning());
}

TEST_F (DragTest, AHeaderIsNeverHighlightedAndTakesTheHighlightAway)
{
    auto& tree = view->getTreeView();
    tree.itemDragMove (over (40));
    tree.itemDragMove (over (10));
    EXPECT_FALSE (header->dragHighlight);
    EXPECT_FALSE (first->dragHighlight);
    EXPECT_EQ (tree.getDragOverItem(), nullptr);
    // With no row under the drag any more, a late timer callback finds nothing to select and must
    // leave the selection log empty.
    tree.timerCallback();
    EXPECT_TRUE (selected.isEmpty());
}

TEST_F (DragTest, LeavingBeforeTheWaitOpensNothing)
{
    auto& tree = view->getTreeView();
    tree.itemDragMove (over (40));
    tree.itemDragMove (over (70)); // another row: the wait starts again for it
    EXPECT_FALSE (first->dragHighlight);
    EXPECT_TRUE (second->dragHighlight);
    // Leaving has to stop the timer as well as clear the highlight; otherwise the second row would
    // open after the pointer had gone.
    tree.itemDragExit (over (70));
    EXPECT_FALSE (tree.isTimerRunning());
    EXPECT_FALSE (second->dragHighlight);
    EXPECT_TRUE (selected.isEmpty());
    EXPECT_FALSE (first->isOpen());
}

TEST_F (DragTest, ADropClearsTheHighlightAndReportsTheRow)
{
    auto& tree = view->getTreeView();
    juce::StringArray dropped;
    tree.onItemDropped = [&] (const LambdaTreeViewItem& item, const juce::var& d) { dropped.add (item.uniqueName + ":" + d.toString()); };
    tree.itemDragMove (over (70));
    ASSERT_TRUE (second->dragHighlight);
    // A drop ends the pending wait just as leaving does, then hands the row and the dragged value
    // to onItemDropped. y = 70 lies in the second row, hence "Second:preset".
    tree.itemDropped (over (70));
    EXPECT_FALSE (second->dragHighlight);
    EXPECT_EQ (tree.getDragOverItem(), nullptr);
    EXPECT_FALSE (tree.isTimerRunning());
    EXPECT_EQ (dropped, juce::StringArray ("Second:preset"));
}

TEST_F (DragTest, ScrollingRunsTheViewportCallback)
{
    auto& tree = view->getTreeView();
    // Twenty more rows of 34 pixels take the content far past the tree's 190, without which a view
    // position of 50 could not be reached.
    for (int i = 0; i < 20; ++i)
        tree.getRootItem()->addSubItem (view->createItem (entry ("Row " + juce::String (i)), {}).release());
    deliverPostedMessages();
    int calls = 0;
    tree.onViewportChanged = [&] (const juce::Viewport& v) { calls += v.getViewPositionY() > 0 ? 1 : 0; };
    tree.getViewport()->setViewPosition (0, 50);
    deliverPostedMessages();
    // Only calls with a scrolled position are counted, and at least one is asked for because a
    // single scroll may report more than once.
    EXPECT_GE (calls, 1);
}

TEST_F (DragTest, SelectingTheSearchRowShowsAnEmptyFieldAndDeselectingEmptiesIt)
{
    juce::StringArray reported;
    juce::TextEditor* editor = nullptr;
    auto* search = view->createSearchItem ("search", "Find", [&] (const juce::String& t) { reported.add ("[" + t + "]"); },
                                           [&] (juce::TextEditor* e) { editor = e; })
                       .release();
    view->getTreeView().getRootItem()->addSubItem (search, 0);
    deliverPostedMessages();
    ASSERT_NE (editor, nullptr);
    search->setSelected (true, true);
    EXPECT_TRUE (editor->isVisible());
    EXPECT_TRUE (editor->getParentComponent()->getChildComponent (1)->isVisible()) << "the clear button";
    // Typed text alone is not reported, even after its change message has arrived; this keeps the
    // log empty up to the deselection.
    editor->setText ("lead", true);
    deliverPostedMessages();
    EXPECT_TRUE (reported.isEmpty());
    // Deselecting the search row empties its field, and that gives a single "[]". A click on the
    // clear button would report an emptied field twice.
    second->setSelected (true, true); // another row: the field empties and hides
    deliverPostedMessages();
    EXPECT_FALSE (editor->isVisible());
    EXPECT_TRUE (editor->isEmpty());
    EXPECT_EQ (reported, juce::StringArray ("[]"));
}

//==============================================================================
TEST (LambdaComponentTest, CallbacksReplaceTheBaseAndOwnedComponentsDie)
{
    // This test has no fixture to start JUCE. The initialiser is declared first so that it is
    // destroyed last, after the components that need it.
    juce::ScopedJuceInitialiser_GUI gui;
    int deleted = 0;
    struct Counted : juce::Component
    {
        int& counter;
        explicit Counted (int& c) : counter (c) {}
        ~Counted() override { ++counter; }
    };
    {
        LambdaComponent c;
        c.ownedComponents.push_back (std::make_unique<Counted> (deleted));
        auto child = std::make_unique<Counted> (deleted);
        // The child has to be added before the move, which leaves the pointer null. It is then
        // both a child and an owned component of c, yet must be deleted just once.
        c.addAndMakeVisible (*child);
        c.ownedComponents.push_back (std::move (child));
        juce::StringArray calls;
        c.onResized = [&] (LambdaComponent&) { calls.add ("resized"); };
        c.setBounds (0, 0, 10, 10);
        EXPECT_EQ (calls, juce::StringArray ("resized"));
    }
    // Each Counted adds one when destroyed, so 2 shows that c freed both the unattached component
    // and the attached child when its scope ended.
    EXPECT_EQ (deleted, 2);

    LambdaButton button;
    int clicks = 0, paints = 0;
    button.onClick = [&] { ++clicks; };
    button.onPaint = [&] (LambdaButton&, juce::Graphics&) { ++paints; };
    button.setBounds (0, 0, 20, 20);
    juce::Image picture (juce::Image::ARGB, 20, 20, true);
    juce::Graphics g (picture);
    // Paints the button straight into the image, so onPaint can be checked without a window or a
    // repaint message.
    button.paintEntireComponent (g, false);
    EXPECT_EQ (paints, 1);
    button.triggerClick();
    // The click is posted, not run at once, so the message loop has to turn until the callback has
    // been reached.
    malvor::test::runMessageLoopUntil ([&] { return clicks > 0; });
    EXPECT_EQ (clicks, 1);
}
} // namespace
