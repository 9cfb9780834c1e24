// The model browser's state over a small catalogue and a captures library: legacy rows, the
// model and capture behind an index path, the next capture, and the header toggles.
#include "BrowserStateFixture.h"

using namespace malvor::test;

namespace
{
using DeviceBrowserStates = BrowserStateFixture;
} // namespace

TEST_F (DeviceBrowserStates, TheLegacyModelIsShownJustBeforeItsReplacement)
{
    auto state = makeState();
    EXPECT_EQ (state->getLegacyModel(), nullptr);
    EXPECT_EQ (rowsOf (*state, ampCategory, 0), "Alpha,Bravo,Charlie,Delta");

    // Searching and showing are separate steps: findLegacyModel looks up the id in modelToReplace,
    // and the extra row appears only once setLegacyModel has been given the result.
    grid->set ("modelToReplace", 1001);
    EXPECT_EQ (state->findLegacyModel(), nullptr) << "a model that is not replaced is no legacy model";
    grid->set ("modelToReplace", 1100);
    state->setLegacyModel (state->findLegacyModel());
    ASSERT_NE (state->getLegacyModel(), nullptr);
    EXPECT_EQ ((int) state->getLegacyModel()->get ("id"), 1100);
    EXPECT_EQ (rowsOf (*state, ampCategory, 0), "Alpha,Bravo,Charlie Old (Legacy),Charlie,Delta");

    const auto amps = repository->getCategory (ampCategory)->getSubCategory (0);
    // The legacy row makes five rows, 0 to 4, so 5 is the first index past the end. Out of range
    // gives null at both ends.
    EXPECT_EQ (state->getSubCategoryModel (amps.get(), 5), nullptr);
    EXPECT_EQ (state->getSubCategoryModel (amps.get(), -1), nullptr);
    EXPECT_EQ (rowsOf (*state, cabCategory, 0), "Cab GM") << "other subcategories have no legacy row";

    grid->set ("selectedDevice", ampCategory);
    // The section counts the subcategories of the selected category. Row 2 is now the legacy model
    // 1100, which pushes its replacement 1003 down to row 3.
    EXPECT_EQ ((int) state->getModelAtIndexPath ({ 0, 2 }).first->get ("id"), 1100);
    EXPECT_EQ ((int) state->getModelAtIndexPath ({ 0, 3 }).first->get ("id"), 1003);
    EXPECT_EQ (state->getModelAtIndexPath ({ 9, 0 }).first, nullptr);
    // No category has this number, so the lookup must stop at the null category instead of reading
    // a subcategory from it.
    grid->set ("selectedDevice", 99);
    EXPECT_EQ (state->getSelectedCategory(), nullptr);
    EXPECT_EQ (state->getModelAtIndexPath ({ 0, 0 }).first, nullptr);
}

TEST_F (DeviceBrowserStates, CapturesArePlacedByVersionAndNextWrapsWithinTheSection)
{
    auto a = folder (localRoot, "A");
    // The subfolder takes row 0 of the section, so the captures start at row 1 and each row below
    // is one more than the position in the sorted items.
    folder (a, "sub");
    // The keys count up in the order of creation: One is key-1, Two key-2, Three key-3. Sorted by
    // name they stand in rows 1, 3 and 2.
    capture (a, "One", { { "version", 2 } });
    capture (a, "Two", { { "version", 1 } });
    capture (a, "Three", { { "version", 7 } });
    auto empty = folder (localRoot, "Empty");
    // Both are open, so that collapsing A later leaves Empty as the first expanded section.
    for (const auto& shown : { a, empty })
        shown->set ("collapsed", false);
    grid->set ("selectedDevice", captureCategory);
    auto state = makeState();
    auto& captures = state->getCapturesList();
    captures.refreshAllSections();
    ASSERT_EQ (namesOf (captures.getSection (0)->items), "One,Three,Two");

    // Joins the model's id and the capture's key into one text, so that a single comparison checks
    // both halves of the pair.
    const auto at = [&state] (juce::int64 section, juce::int64 row)
    {
        const auto [model, key] = state->getModelAtIndexPath ({ section, row });
        return (model != nullptr ? model->get ("id").toString() : juce::String ("none")) + " " + key;
    };
    EXPECT_EQ (at (0, 1), "14001 key-1") << "row 0 is the folder row";
    EXPECT_EQ (at (0, 2), "14000 key-3") << "any version but 2 is placed as version 1";
    EXPECT_EQ (at (0, 0), "none ");
    EXPECT_EQ (at (0, 4), "none ");
    EXPECT_EQ (at (7, 1), "none ");

    EXPECT_EQ (state->findAdjacentCapture (1, "key-2"), velmo::IndexPath ({ 0, 1 })) << "next on the last capture wraps to the first, after the folders";
    // One step back from row 1 would land on the folder row, so it wraps to the last capture, Two
    // in row 3.
    EXPECT_EQ (state->findAdjacentCapture (-1, "key-1"), velmo::IndexPath ({ 0, 3 }));
    EXPECT_EQ (state->findAdjacentCapture (1, "key-1"), velmo::IndexPath ({ 0, 2 }));
    EXPECT_EQ (state->findAdjacentCapture (1, "nowhere"), velmo::IndexPath());
    EXPECT_EQ (state->findAdjacentCapture (1, {}), velmo::IndexPath());
    a->set ("collapsed", true);
    EXPECT_EQ (state->findAdjacentCapture (1, "key-1"), velmo::IndexPath()) << "the first expanded section (Empty) has no captures";
    EXPECT_EQ (state->findAdjacentModel (1), velmo::IndexPath()) << "no slot selected";
}

TEST_F (DeviceBrowserStates, HeaderTogglesSwitchCabsAndTheCaptureView)
{
    auto state = makeState();
    grid->set ("selectedDevice", cabCategory);
    struct Case
    {
        int tag;
        bool instrument;
        const char* expanded;
    };
    for (const auto& c : { Case { 0, false, "3" }, Case { 0, true, "0" }, Case { 1, true, "2" } })
    {
        // Puts cab 2 back before each case; otherwise the third would start from what the second
        // left open.
        expandCab (2);
        state->applyBrowserToggle (c.tag, c.instrument);
        EXPECT_EQ (expandedCabs(), c.expanded) << "tag " << c.tag << (c.instrument ? " instrument" : " mono/stereo");
    }

    grid->set ("selectedDevice", ampCategory);
    state->applyBrowserToggle (0, false);
    EXPECT_FALSE (static_cast<bool> (repository->getCategory (ampCategory)->getSubCategory (0)->get ("collapsed"))) << "no target: nothing changes";

    grid->set ("selectedDevice", captureCategory);
    state->applyBrowserToggle (1, true);
    EXPECT_TRUE (static_cast<bool> (grid->get ("captureLibrarySelectedDeviceBrowser")));
    EXPECT_TRUE (state->isLibraryMode());
    // Tag 0 switches the library off when the instrument flag is set, as the next call shows;
    // without the flag the captures ignore it.
    state->applyBrowserToggle (0, false);
    EXPECT_TRUE (state->isLibraryMode()) << "the mono/stereo switch changes nothing";
    state->applyBrowserToggle (0, true);
    EXPECT_FALSE (state->isLibraryMode());

    // The library mode is off at this point, so the toggle must not turn it on while no category
    // is selected.
    grid->set ("selectedDevice", -1);
    state->applyBrowserToggle (1, true);
    EXPECT_FALSE (state->isLibraryMode());
}

TEST_F (DeviceBrowserStates, ThePluginsAreOneGroupWhoseFlagLivesOnTheirCategory)
{
    auto state = makeState();
    auto& plugins = state->getPluginsList();
    ASSERT_EQ (plugins.getGroups().size(), 1u);
    EXPECT_EQ (plugins.getCategory(), repository->getCategory (0));
    EXPECT_EQ (plugins.getGroup (0)->subCategories.size(), (size_t) repository->getCategory (0)->getNumSubCategories());
    EXPECT_EQ (plugins.getGroup (1), nullptr);
    EXPECT_FALSE (plugins.isGroupCollapsed (0));
    plugins.setGroupCollapsed (0, true);
    EXPECT_TRUE (static_cast<bool> (repository->getCategory (0)->get ("pluginsGroupCollapsed")));
    EXPECT_TRUE (plugins.isGroupCollapsed (0));
    // Group 0 is collapsed by now, so false here shows that an index without a group does not get
    // the shared flag.
    EXPECT_FALSE (plugins.isGroupCollapsed (3));
}
