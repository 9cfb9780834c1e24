// The model browser's folder navigation, its device-view buttons, the column's collapsed
// state and the capture bar (search field, filter button, filters, sort menu), over a set of
// stand-in components named as in the browser's view.
#include "BrowserListsFixture.h"

#include "framework/layout_animation/ManualClock.h"
#include "velmo_mvc/mvc/properties/PropertyTypeModel.h"

#include <algorithm>
#include <map>

namespace malvor::test
{
namespace
{
    using velmo::layout::CollapsableList;
    using velmo::layout::MultiList;
    using velmo::layout::NavigationList;

    class BrowserView : public BrowserListsFixture
    {
    protected:
        void SetUp() override
        {
            BrowserListsFixture::SetUp();
            for (const auto* name : { "deviceBrowserDeviceView", "deviceBrowserMonoStereoToggleView", "deviceBrowserSearchFilterView",
                                      "searchIcon", "filterEnabledIcon", "deviceBrowserSearchCancelButton", "eraseTextFieldButton",
                                      "deviceBrowserDisabledMask" })
                components[name] = std::make_unique<juce::Component>();
            for (const auto* name : { "leftButton", "rightButton", "monoStereoSwitch", "deviceBrowserFilterButton", "deviceBrowserSortModeButton" })
            {
                // These must be real buttons, because button() casts the stored component to
                // juce::Button and the tests read its text, tooltip and toggle state.
                auto button = std::make_unique<juce::TextButton>();
                button->setClickingTogglesState (true);
                components[name] = std::move (button);
            }
            components["monoStereoLabel"] = std::make_unique<juce::Label>();
            components["deviceBrowserSearchField"] = std::make_unique<juce::TextEditor>();
            // These are the resting places the capture bar test measures against: the field 142 x
            // 24, the search icon at y 5. The device view starts at y 35, its place when no bar
            // lies above it.
            components["deviceBrowserSearchField"]->setBounds (48, 12, 142, 24);
            components["searchIcon"]->setBounds (6, 5, 14, 14);
            components["deviceBrowserDeviceView"]->setBounds (8, 35, 200, 24);
        }

        void attach (ListsState& lists)
        {
            // The finder captures the fixture and hands out pointers that stay owned by the map,
            // so the lists may use them only while the fixture lives.
            lists.setComponentFinder ([this] (const juce::String& name) {
                // A lookup with find leaves the map unchanged for an unknown name and answers
                // null, where operator[] would add an empty entry.
                const auto found = components.find (name);
                return found != components.end() ? found->second.get() : nullptr;
            });
        }

        // An unknown name throws std::out_of_range here, so a misspelt one fails the test rather
        // than being dereferenced as null.
        juce::Component& at (const char* name) { return *components.at (name); }
        // The cast is to a reference, so a component of another type throws std::bad_cast.
        juce::Button& button (const char* name) { return dynamic_cast<juce::Button&> (at (name)); }

        // Writes the same flag that collapseRequested and expandRequested change for the whole
        // column.
        void setSidebarCollapsed (bool collapsed) { main->getSubModel ("modelRepoRepository")->set ("collapsed", collapsed); }

        std::map<juce::String, std::unique_ptr<juce::Component>> components;
    };
} // namespace

TEST_F (BrowserView, ASubfolderOpensAndCollapsingADeepFolderGoesUpOneLevelOrBackToTheRoot)
{
    // The tree is root > Amps > First > Deep, with Second beside First and Bass beside Amps. It
    // gives one folder two levels below a section and one directly below it, the two cases of
    // going up.
    auto amps = folder (localRoot, "Amps", "amps");
    auto first = folder (amps, "First", "first");
    auto deep = folder (first, "Deep", "deep");
    folder (amps, "Second", "second");
    auto bass = folder (localRoot, "Bass", "bass");
    amps->set ("collapsed", true);
    bass->set ("collapsed", false);
    first->set ("collapsed", true);
    grid->set ("selectedDevice", captureCategory);
    auto state = makeState();
    // The folders were added by hand, so the sections are refreshed before any list is made from
    // them.
    state->getCapturesList().refreshAllSections();
    NavigationList column (animations, 0);
    ListsState lists (*state, animations, palette, &column);
    // Reads the property afresh at each call, so one helper serves before and after the queue is
    // drained. It gives null as long as no folder has been set.
    const auto folderShown = [&] { return velmo::mvc::PropertyTypeModel::getNode (grid->get ("captureBrowserFolder")); };

    auto multi = makeMultiList (lists, column);
    EXPECT_EQ (multi->getPage(), 0);
    // Row 0 of list 0 is First, the first subfolder of Amps. The activation only queues the
    // change, hence the check for null before the queue is drained and for First after it.
    lists.cellActivated (*multi->getList (0), 0, 0, false);
    EXPECT_EQ (folderShown(), nullptr) << "the folder changes only after the lists' callback";
    ASSERT_TRUE (drainMessageQueue());
    EXPECT_EQ (folderShown(), first);
    EXPECT_TRUE ((bool) grid->get ("needsCaptureScroll"));

    // The browser follows the folder: one list at the next level, open whatever its flag says.
    state->getCapturesList().selectCaptureCategory (first);
    // A multi list is made anew after the folder changes, and its page gives the depth: 0 at the
    // root, 1 inside First. First's own flag is still collapsed here, yet its list has to be open.
    auto second = makeMultiList (lists, column);
    EXPECT_EQ (second->getPage(), 1);
    ASSERT_EQ (second->getNumLists(), 1u);
    EXPECT_FALSE (second->getList (0)->isCollapsed());

    // One collapse: the folder shown before, the folder expected after, and whether Amps ends up
    // open.
    struct Case
    {
        std::shared_ptr<velmo::mvc::ListModelNode> from, to;
        bool ampsOpen;
    };
    // Deep goes up to First, its parent. First lies directly in Amps, which is a section of the
    // root page, so collapsing it leads to the root and not to a page for Amps.
    for (const auto& c : { Case { deep, first, false }, Case { first, localRoot, true } })
    {
        SCOPED_TRACE (c.from->getName());
        // Each pass starts with Amps closed and Bass open, the reverse of what a return to the
        // root leaves. The Deep pass must keep both as they are, and the First pass must turn both
        // round.
        amps->set ("collapsed", true);
        bass->set ("collapsed", false);
        state->getCapturesList().selectCaptureCategory (c.from);
        auto shown = makeMultiList (lists, column);
        // Set beforehand, so that finding it false afterwards shows that the collapse cleared it.
        grid->set ("needsCaptureScroll", true);
        lists.collapseRequested (*shown->getList (0));
        ASSERT_TRUE (drainMessageQueue());
        EXPECT_EQ (folderShown(), c.to);
        EXPECT_FALSE ((bool) grid->get ("needsCaptureScroll"));
        EXPECT_TRUE ((bool) grid->get ("needsFolderScroll"));
        EXPECT_EQ (! (bool) amps->get ("collapsed"), c.ampsOpen);
        // One expected value serves both folders: true means Amps was opened and Bass closed,
        // false means neither was touched.
        EXPECT_EQ ((bool) bass->get ("collapsed"), c.ampsOpen) << "going back to the root opens only the folder left";
    }
}

TEST_F (BrowserView, TheDeviceViewButtonsFollowTheCategoryAndTheCollapsedLists)
{
    auto state = makeState();
    // No row of the column is selected in this first part, so captions, visibility and position
    // have to be right without a list to follow.
    NavigationList column (animations, 0);
    ListsState lists (*state, animations, palette, &column);
    attach (lists);
    const auto cabs = repository->getCategory (cabCategory);

    // Hidden while the column is open.
    grid->set ("selectedDevice", cabCategory);
    setSidebarCollapsed (false);
    lists.updateDeviceViewButtons();
    EXPECT_FALSE (at ("deviceBrowserDeviceView").isVisible());
    EXPECT_FALSE (at ("deviceBrowserMonoStereoToggleView").isVisible());

    setSidebarCollapsed (true);
    // What one category should give: whether each of the two views shows, the captions of the left
    // and right buttons, and the top edge of the device view.
    struct Case
    {
        int device;
        bool shown, monoStereo;
        const char *left, *right;
        int y;
    };
    // Captures move the device view down from 35 to 67, below the capture bar. The amp case comes
    // last and hides both views, yet its captions and position are still checked, so these are set
    // for a hidden view too.
    for (const auto& c : { Case { captureCategory, true, false, "FOLDER", "LIBRARY", 67 }, Case { cabCategory, true, true, "GUITAR", "BASS", 35 },
                           Case { ampCategory, false, false, "GUITAR", "BASS", 35 } })
    {
        SCOPED_TRACE (c.device);
        grid->set ("selectedDevice", c.device);
        lists.updateDeviceViewButtons();
        EXPECT_EQ (at ("deviceBrowserDeviceView").isVisible(), c.shown);
        EXPECT_EQ (at ("deviceBrowserMonoStereoToggleView").isVisible(), c.monoStereo);
        EXPECT_EQ (button ("leftButton").getButtonText(), c.left);
        EXPECT_EQ (button ("rightButton").getButtonText(), c.right);
        EXPECT_EQ (at ("deviceBrowserDeviceView").getY(), c.y);
    }

    grid->set ("selectedDevice", captureCategory);
    grid->set ("captureLibrarySelectedDeviceBrowser", true);
    lists.updateDeviceViewButtons();
    EXPECT_FALSE (button ("leftButton").getToggleState());
    EXPECT_TRUE (button ("rightButton").getToggleState()) << "LIBRARY is on in the library view";

    // Cabs: the guitar pair open on its stereo list, the bass pair closed.
    grid->set ("selectedDevice", cabCategory);
    // The column gets a size and a selected row so that the cab category's multi list exists, with
    // one list per subcategory.
    column.setBounds (0, 0, 256, 600);
    column.setSelectedIndexPath (0, cabCategory);
    auto* multi = lists.getMultiList();
    ASSERT_NE (multi, nullptr);
    ASSERT_EQ (multi->getNumLists(), 4u);
    // Lists 0 and 1 are the guitar pair, mono then stereo, and 2 and 3 the bass pair. Only list 1
    // is open, so the left button must be on, the right one off and the switch on its stereo side.
    for (const auto& [index, collapsed] : { std::pair { 0, true }, { 1, false }, { 2, true }, { 3, true } })
        cabs->getSubCategory (index)->set ("collapsed", collapsed);
    // The flags are set on the subcategories, and this call is what must bring the lists and the
    // buttons into line with them.
    lists.updateDeviceViewButtons();
    EXPECT_TRUE (button ("leftButton").getToggleState());
    EXPECT_FALSE (button ("rightButton").getToggleState());
    EXPECT_TRUE (multi->getList (0)->isCollapsed());
    EXPECT_FALSE (multi->getList (1)->isCollapsed());
    EXPECT_TRUE (multi->getList (3)->isCollapsed());
    // The switch is off for stereo, so its state and the label must change together.
    EXPECT_FALSE (button ("monoStereoSwitch").getToggleState());
    EXPECT_EQ (dynamic_cast<juce::Label&> (at ("monoStereoLabel")).getText(), "STEREO");

    // A last subcategory without a partner is shown as an ordinary one.
    auto parsed = juce::XmlDocument::parse (R"xml(<Models>
      <Category id="12" name="Cabsim Guitar (M)"><Model id="2001" name="Cab GM" blob="c"/></Category>
      <Category id="21" name="Cabsim Guitar (ST)"><Model id="2002" name="Cab GS" blob="c"/></Category>
      <Category id="32" name="Cabsim Bass (M)"><Model id="2003" name="Cab BM" blob="c"/></Category>
    </Models>)xml");
    // Rebuilding replaces the categories, so the cab category is searched for by its kind below
    // instead of being taken from the old index.
    repository->buildFromCatalogue (juce::ValueTree::fromXml (*parsed), {});
    std::shared_ptr<velmo::malvor::modelRepo::Category> odd;
    for (int i = 0; i < repository->getNumCategories() && odd == nullptr; ++i)
        if (repository->getCategory (i)->isCab())
            odd = repository->getCategory (i);
    ASSERT_NE (odd, nullptr);
    ASSERT_EQ (odd->getNumSubCategories(), 3);
    grid->set ("selectedDevice", odd->getIndex());
    setSidebarCollapsed (true);
    // The rows are rebuilt before the selection, since the index path has to be resolved against
    // the new categories. The multi list is then fetched again rather than used through the
    // earlier pointer.
    column.rebuild();
    column.setSelectedIndexPath (0, odd->getIndex());
    multi = lists.getMultiList();
    ASSERT_NE (multi, nullptr);
    ASSERT_EQ (multi->getNumLists(), 3u);
    for (const bool collapsed : { true, false })
    {
        // Subcategory 2 would pair with number 3, which does not exist. The update must not reach
        // for it, and list 2 must follow its own flag both when closed and when open.
        odd->getSubCategory (2)->set ("collapsed", collapsed);
        EXPECT_NO_THROW (lists.updateDeviceViewButtons());
        EXPECT_EQ (multi->getList (2)->isCollapsed(), collapsed);
    }
}

TEST_F (BrowserView, TheColumnKeepsItsCollapsedStateAndTheMaskFollowsTheSelectedPoint)
{
    auto state = makeState();
    NavigationList column (animations, 0);
    column.setBounds (0, 0, 256, 600);
    ListsState lists (*state, animations, palette, &column);
    attach (lists);
    // Passing the column itself, and not one of its lists, addresses the whole sidebar. The
    // request is checked in the stored flag, the column's own state only after
    // applySidebarCollapsedState.
    lists.collapseRequested (column);
    EXPECT_TRUE ((bool) main->getSubModel ("modelRepoRepository")->get ("collapsed"));
    lists.applySidebarCollapsedState (false);
    EXPECT_TRUE (column.isCollapsed());
    lists.expandRequested (column);
    EXPECT_FALSE ((bool) main->getSubModel ("modelRepoRepository")->get ("collapsed"));
    lists.applySidebarCollapsedState (false);
    EXPECT_FALSE (column.isCollapsed());

    grid->set ("selectedDevice", cabCategory);
    // The row comes from the grid's selectedDevice: section 0, with the category index as the row.
    lists.selectCurrentCategoryRow();
    ASSERT_EQ (column.getSelectedIndexPaths().size(), 1u);
    EXPECT_EQ (column.getSelectedIndexPaths()[0], (velmo::IndexPath { 0, cabCategory }));

    // A point with real coordinates shows the mask, while { -1, -1 } stands for no selected point
    // and hides it.
    grid->set ("selectedPoint", velmo::IndexPath { 1, 2 }.toVar());
    lists.updateDisabledMask();
    EXPECT_TRUE (at ("deviceBrowserDisabledMask").isVisible());
    grid->set ("selectedPoint", velmo::IndexPath { -1, -1 }.toVar());
    lists.updateDisabledMask();
    EXPECT_FALSE (at ("deviceBrowserDisabledMask").isVisible());
}

TEST_F (BrowserView, TheSearchFieldGrowsWhileFocusedAndTheBarSnapsBackWhenHidden)
{
    // The animations run on a clock the test moves by hand, so intermediate positions can be
    // checked without waiting. The clock is declared before the manager built over it and is
    // therefore destroyed after it.
    ManualClock clock;
    velmo::layout::AnimationManager manager (clock);
    grid->set ("selectedDevice", captureCategory);
    setSidebarCollapsed (true);
    // Set before the bar is first updated, which must copy the text into the field.
    filter->set ("searchString", "plexi");
    auto state = makeState();
    NavigationList column (manager, 0);
    column.setBounds (0, 0, 256, 600);
    ListsState lists (*state, manager, palette, &column);
    attach (lists);

    // Without a multi list nothing moves, not even the cancel button.
    at ("deviceBrowserSearchCancelButton").setVisible (false);
    lists.startTextFieldAnimation (true);
    EXPECT_FALSE (at ("deviceBrowserSearchCancelButton").isVisible());
    EXPECT_EQ (lists.getSearchFieldAnimation(), nullptr);

    lists.updateSearchFilterView();
    EXPECT_TRUE (at ("deviceBrowserSearchFilterView").isVisible());
    EXPECT_EQ (dynamic_cast<juce::TextEditor&> (at ("deviceBrowserSearchField")).getText(), "plexi");

    // Selecting the row creates the multi list, and from here on the same call that did nothing
    // above starts an animation.
    column.setSelectedIndexPath (0, captureCategory);
    ASSERT_NE (lists.getMultiList(), nullptr);
    lists.startTextFieldAnimation (true);
    EXPECT_TRUE (at ("deviceBrowserSearchCancelButton").isVisible());
    clock.advance (150.0);
    // One reference is kept for the rest of the test, so all later checks follow the same
    // component.
    const auto& field = at ("deviceBrowserSearchField");
    EXPECT_GT (field.getWidth(), 142);
    EXPECT_LT (field.getWidth(), 152);
    // At 350 ms in total the movement is over. The field has grown by 10 x 8, and the icon has
    // moved down 4, half of the added height, which keeps its 14 pixels centred: 5 + 7 is half of
    // 24, 9 + 7 half of 32.
    clock.advance (200.0);
    EXPECT_EQ (field.getBounds(), (juce::Rectangle<int> (48, 12, 152, 32)));
    EXPECT_EQ (at ("searchIcon").getY(), 9);
    EXPECT_EQ (at ("deviceBrowserDeviceView").getY(), 77);

    // The cancel button goes at once, before the clock moves, while the field needs the time to
    // shrink back.
    lists.startTextFieldAnimation (false);
    EXPECT_FALSE (at ("deviceBrowserSearchCancelButton").isVisible());
    clock.advance (350.0);
    EXPECT_EQ (field.getBounds(), (juce::Rectangle<int> (48, 12, 142, 24)));
    EXPECT_EQ (at ("searchIcon").getY(), 5);
    EXPECT_EQ (at ("deviceBrowserDeviceView").getY(), 67);

    // Focus lost while the bar is hidden: the toggle goes to 35 at the first step.
    at ("deviceBrowserSearchFilterView").setVisible (false);
    lists.startTextFieldAnimation (false);
    clock.advance (20.0);
    EXPECT_EQ (at ("deviceBrowserDeviceView").getY(), 35);
    // The animation is expected to be gone only once the message queue has run, so the queue is
    // drained before asking for it.
    ASSERT_TRUE (drainMessageQueue());
    EXPECT_EQ (lists.getSearchFieldAnimation(), nullptr);

    // Choosing a category snaps the bar to rest at once.
    at ("deviceBrowserSearchFilterView").setVisible (true);
    lists.startTextFieldAnimation (true);
    // Neither the clock nor the queue is moved after this call, so the animation must be dropped
    // and the bounds restored within it.
    lists.cellWillBeSelected (column, 0, ampCategory);
    EXPECT_EQ (lists.getSearchFieldAnimation(), nullptr);
    EXPECT_EQ (field.getBounds(), (juce::Rectangle<int> (48, 12, 142, 24)));

    // The text is held twice, in the filter model and in the editor, and both have to be emptied.
    lists.clearSearch (true);
    EXPECT_EQ (filter->get ("searchString").toString(), "");
    EXPECT_EQ (dynamic_cast<const juce::TextEditor&> (field).getText(), "");
}

TEST_F (BrowserView, TheFilterButtonAppliesOutsideVersionSubfoldersAndTheWindowEditsCopies)
{
    auto version = folder (localRoot, "Version 1", "1_f");
    auto below = folder (version, "Mine", "mine");
    grid->set ("selectedDevice", captureCategory);
    // One active filter is enough for the captures list to have a description, which the button
    // then uses as its tooltip.
    filter->set ("guitar", true);
    auto state = makeState();
    NavigationList column (animations, 0);
    ListsState lists (*state, animations, palette, &column);
    attach (lists);

    lists.updateFilterButton();
    const auto summary = state->getCapturesList().getFilterDescription();
    ASSERT_TRUE (summary.has_value());
    EXPECT_TRUE (at ("filterEnabledIcon").isVisible());
    EXPECT_EQ (button ("deviceBrowserFilterButton").getTooltip(), *summary);
    EXPECT_TRUE (button ("deviceBrowserFilterButton").isEnabled());

    // The guitar filter is still set here. Being below a version folder is what hides the icon,
    // empties the tooltip and disables the button.
    state->getCapturesList().selectCaptureCategory (below);
    lists.updateFilterButton();
    EXPECT_FALSE (at ("filterEnabledIcon").isVisible());
    EXPECT_EQ (button ("deviceBrowserFilterButton").getTooltip(), "");
    EXPECT_FALSE (button ("deviceBrowserFilterButton").isEnabled());
    // The subfolder stays selected, so the library flag alone has to enable the button again.
    grid->set ("captureLibrarySelectedDeviceBrowser", true);
    lists.updateFilterButton();
    EXPECT_TRUE (button ("deviceBrowserFilterButton").isEnabled()) << "the library view always filters";

    // Shown, the window edits copies; closing without applying keeps the filters in force.
    filter->set ("timeFilter", "week");
    // Showing copies each filter in force to its "next" twin: guitar to nextGuitar, timeFilter to
    // nextTimeFilter. The edits that follow touch only the twins.
    lists.copyFilters (true);
    EXPECT_TRUE ((bool) filter->get ("nextGuitar"));
    EXPECT_EQ (filter->get ("nextTimeFilter").toString(), "week");
    filter->set ("nextBass", true);
    filter->set ("nextGuitar", false);
    // The second showing overwrites the pending edits, so nextBass falls back to false and
    // nextGuitar to true. That is why guitar is still on at the end.
    lists.copyFilters (true);
    EXPECT_FALSE ((bool) filter->get ("nextBass")) << "shown again, the window shows the filters in force";
    filter->set ("nextBass", true);
    filter->set ("nextCaptureFilterVersion", 2);
    // With false the copy runs the other way, from the twins to the filters, and here carries over
    // nextBass and the version number 2.
    lists.copyFilters (false);
    EXPECT_TRUE ((bool) filter->get ("bass"));
    EXPECT_TRUE ((bool) filter->get ("guitar"));
    EXPECT_EQ ((int) filter->get ("captureFilterVersion"), 2);
}

TEST_F (BrowserView, TheSortMenuStartsWithTheCurrentModeThenListsEveryMode)
{
    auto state = makeState();
    NavigationList column (animations, 0);
    ListsState lists (*state, animations, palette, &column);
    // Lists the entries in menu order and adds a star to a ticked one, so order, text and tick can
    // be compared in one string.
    const auto texts = [&] (juce::PopupMenu& menu) {
        juce::StringArray all;
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            all.add (it.getItem().text + (it.getItem().isTicked ? "*" : ""));
        return all;
    };
    juce::PopupMenu menu;
    lists.fillSortModeMenu (menu);
    // Seven entries for six modes: the current mode stands first without a tick, then appears
    // again, ticked, in the full list.
    EXPECT_EQ (texts (menu).joinIntoString ("|"), "Name|Name*|Date Added|Author|Preferred Instrument|Capture Type|Gain");
    EXPECT_FALSE ((bool) filter->get ("sortAscending")) << "the default sorts down";

    juce::PopupMenu::MenuItemIterator it (menu);
    ASSERT_TRUE (it.next());
    // The action is called directly, so no menu has to be opened.
    it.getItem().action();
    EXPECT_TRUE ((bool) filter->get ("sortAscending")) << "the first item turns the order round";
    // The same iterator goes on from the second entry, so the first one, which would turn the
    // order round again, is not run.
    while (it.next())
        if (it.getItem().text == "Gain")
            it.getItem().action();
    EXPECT_EQ (filter->get ("sortMode").toString(), "gain");
    // Choosing a mode does not alter a menu already filled, so a new one is filled. Gain is the
    // sixth mode, and the entry in front moves it to index 6.
    juce::PopupMenu again;
    lists.fillSortModeMenu (again);
    EXPECT_EQ (texts (again)[0], "Gain");
    EXPECT_EQ (texts (again)[6], "Gain*");
}
TEST_F (BrowserView, SelectingTheSlotsCaptureMarksItsRowWhileAuditioningAndConsumesTheScrollFlags)
{
    // Amps holds a subfolder besides its captures, and Bass holds only a capture. The first
    // therefore has a folder row to count and the second has none.
    auto amps = folder (localRoot, "Amps", "amps");
    folder (amps, "Sub", "sub");
    capture (amps, "One");
    auto two = capture (amps, "Two");
    auto bass = folder (localRoot, "Bass", "bass");
    auto three = capture (bass, "Three");
    amps->set ("collapsed", false);
    bass->set ("collapsed", false);
    grid->set ("selectedDevice", captureCategory);
    auto state = makeState();
    state->getCapturesList().refreshAllSections();
    NavigationList column (animations, 0);
    column.setBounds (0, 0, 256, 600);
    ListsState lists (*state, animations, palette, &column);
    column.setSelectedIndexPath (0, captureCategory);
    auto* multi = lists.getMultiList();
    ASSERT_NE (multi, nullptr);
    ASSERT_GE (multi->getNumLists(), 2u);
    const auto& items = state->getCapturesList().getSection (0)->items;
    // The section's items leave out the folder row, so 1 is added. If Two is at position 1 of the
    // items, its row is 2.
    const auto rowOfTwo = 1 + (size_t) std::distance (items.begin(), std::find (items.begin(), items.end(), two));

    // Both flags are raised first, so that finding them false shows that selecting the capture
    // used them up.
    grid->set ("needsCaptureScroll", true);
    grid->set ("needsFolderScroll", true);
    lists.selectCapture (two->get ("key").toString(), true);
    EXPECT_EQ (multi->getSelectedListIndex(), 0u);
    EXPECT_EQ (multi->getList (0)->getCurrentIndex(), rowOfTwo) << "the folder row comes first";
    EXPECT_TRUE (multi->getList (0)->isMarkingMode());
    // The largest size_t stands for no current row, so the capture is selected in one list only.
    EXPECT_EQ (multi->getList (1)->getCurrentIndex(), (size_t) -1);
    EXPECT_FALSE ((bool) grid->get ("needsCaptureScroll"));
    EXPECT_FALSE ((bool) grid->get ("needsFolderScroll"));

    // Three is the only row of Bass, hence index 0. With false as the second argument its list is
    // not in marking mode, and the row in the first list must be given up.
    lists.selectCapture (three->get ("key").toString(), false);
    EXPECT_EQ (multi->getSelectedListIndex(), 1u);
    EXPECT_EQ (multi->getList (1)->getCurrentIndex(), 0u);
    EXPECT_FALSE (multi->getList (1)->isMarkingMode());
    EXPECT_EQ (multi->getList (0)->getCurrentIndex(), (size_t) -1);
}
} // namespace malvor::test
