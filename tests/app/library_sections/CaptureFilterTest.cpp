// The captures filter window over a booted unit: it edits the pending copy, "Apply" copies the
// eleven values and announces only a change, "Clear all" resets the pending values, closing
// keeps the applied filter, the value label names the chosen types, and the icon group follows
// the version or the selected factory folder.
#include "SectionFixture.h"

#include "app/state/MainStateController.h"
#include "app/ui/directory/DirectoryCaptureFilterViewController.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_layout/Tree.h"
#include "velmo_mvc_controllers/controllers/ModalWrapperController.h"

using namespace malvor::test;
using Filter = velmo::malvor::common::DirectoryCaptureFilterViewController;

namespace
{
// Each test drives the window through these helpers and reads the result back from the browser
// model, the label, the visible icon groups or the posted notifications.
class CaptureFilter : public SectionFixture
{
protected:
    // The base set-up runs first, since the observing relies on the fixture it prepares. The tests
    // then check the updated notification through posted.
    void SetUp() override
    {
        SectionFixture::SetUp();
        observe ({ Filter::updatedNotification });
    }

    std::shared_ptr<velmo::mvc::ModelNode> browser() const { return velmo::malvor::common::getCurrentMainModelNode ("directoryBrowser"); }

    // Opens the window as a modal under the root controller and flushes before handing it over, so
    // the tests look at a settled view. The cast gives null if the controller is of another type,
    // which is why the tests assert on the result before dereferencing it.
    std::shared_ptr<Filter> openFilter()
    {
        auto made = manager.getRootViewController()->getOrCreateChild (velmo::mvc::ModalWrapperControllerOptions()
                                                                           .withDefinition ("directoryCaptureFilterWindowViewController.xml")
                                                                           .attachedToRoot()
                                                                           .asModal());
        flush();
        return std::dynamic_pointer_cast<Filter> (made);
    }

    // Sends the action straight to the controller with the named button as its source, instead of
    // simulating a click. The flush lets the results settle, so callers can check the model and
    // closed() right after.
    void perform (Filter& filter, const char* action, const char* button)
    {
        filter.performAction (action, { filter.getComponent (button).get(), {} });
        flush();
    }

    static juce::String valueLabel (Filter& filter)
    {
        return filter.getView()->getTree()->getComponent<velmo::layout::TextLabel> ("valueLabel")->getText();
    }

    // Joins the suffixes of all visible groups, so comparing with one name also proves the other
    // two are hidden: V1 and V2 showing together would give "V1,V2", and none would give an empty
    // string.
    static juce::String shownGroups (Filter& filter)
    {
        juce::StringArray shown;
        for (auto* group : { "All", "V1", "V2" })
            if (filter.getComponent (juce::String ("captureTypeIconsContainer") + group)->isVisible())
                shown.add (group);
        return shown.joinIntoString (",");
    }

    // Searches from the root rather than asking the controller, so it holds for any filter window
    // still in the tree.
    bool closed() const { return manager.getRootViewController()->findDescendant ("filterCapturesView") == nullptr; }
};
} // namespace

TEST_F (CaptureFilter, ApplyCopiesThePendingValuesAndAnnouncesOnlyAChange)
{
    auto model = browser();
    // With no factory item selected, the icon group depends on the version alone.
    model->set ("selectedCaptureItemIsFactory", false);
    model->set ("captureFilterVersion", 2);
    model->set ("captureFilterFuzz", true);

    auto filter = openFilter();
    ASSERT_NE (filter, nullptr);
    EXPECT_EQ ((int) model->get ("nextCaptureFilterVersion"), 2) << "the opening starts from the applied filter";
    EXPECT_TRUE (model->get<bool> ("nextCaptureFilterFuzz"));
    EXPECT_EQ (valueLabel (*filter), "Fuzz");
    EXPECT_EQ (shownGroups (*filter), "V2");
    EXPECT_TRUE (filter->getView()->getTree()->getComponent<juce::Button> ("version2Button")->getToggleState());

    // Nothing changed: no announcement, and the window closes.
    perform (*filter, "applyFilters", "applyButton");
    EXPECT_TRUE (closed());
    EXPECT_FALSE (posted.contains (Filter::updatedNotification));

    // Every one of the eleven values is copied.
    filter = openFilter();
    // Moving from 2 to 1 clears the pending types, so this must come before the loop that switches
    // them all on; afterwards it would undo the loop.
    model->set ("nextCaptureFilterVersion", 1);
    EXPECT_FALSE (model->get<bool> ("nextCaptureFilterFuzz")) << "another version clears the chosen types";
    EXPECT_EQ (shownGroups (*filter), "V1");
    for (const auto& pair : Filter::getFilterPairs())
        model->set (pair.pending, true);
    EXPECT_EQ (valueLabel (*filter), "Amp, Combo Amp, Amp+Cab, Cab, Pedal, Fuzz, Compressor, Overdrive, Default");
    perform (*filter, "applyFilters", "applyButton");
    EXPECT_TRUE (closed());
    // The count spans both applies: the unchanged one added nothing, and the second posts once for
    // the whole set, not once per value.
    EXPECT_EQ (posted.size(), 1);
    EXPECT_EQ ((int) model->get ("captureFilterVersion"), 1);
    for (const auto& pair : Filter::getFilterPairs())
    {
        // Names the pair in a failure message, as the expectation reads the same on every pass.
        SCOPED_TRACE (pair.applied);
        EXPECT_TRUE (model->get<bool> (pair.applied));
    }
}

TEST_F (CaptureFilter, ClearAllResetsThePendingValuesAndCancelKeepsTheAppliedOnes)
{
    auto model = browser();
    model->set ("selectedCaptureItemIsFactory", false);
    model->set ("captureFilterPedal", true);
    // This value is applied too, yet the label expected below reads only "Pedal, Fuzz", so it
    // isn't named there.
    model->set ("captureFilterOwn", true);

    auto filter = openFilter();
    ASSERT_NE (filter, nullptr);
    // Only the pending copy is touched, so the applied fuzz value must still be false after the
    // cancel.
    model->set ("nextCaptureFilterFuzz", true);
    EXPECT_EQ (valueLabel (*filter), "Pedal, Fuzz");
    EXPECT_EQ (shownGroups (*filter), "All");
    perform (*filter, "resetFilters", "resetButton");
    EXPECT_FALSE (closed()) << "the window stays open";
    // The clearing also covers pedal and own, which came from the applied filter, not just the
    // fuzz set here.
    for (const auto& pair : Filter::getFilterPairs())
        EXPECT_FALSE (model->get<bool> (pair.pending)) << pair.pending;
    EXPECT_EQ (valueLabel (*filter), "");

    perform (*filter, "closeModal", "cancelButton");
    EXPECT_TRUE (closed());
    // Clearing emptied the pending copy, so finding these still true shows that closing wrote
    // nothing back.
    EXPECT_TRUE (model->get<bool> ("captureFilterPedal"));
    EXPECT_TRUE (model->get<bool> ("captureFilterOwn"));
    EXPECT_FALSE (model->get<bool> ("captureFilterFuzz"));
    EXPECT_TRUE (posted.isEmpty());
}

TEST_F (CaptureFilter, TheIconGroupsHoldTheirVersionsTypesAndFollowAFactoryFolder)
{
    auto filter = openFilter();
    ASSERT_NE (filter, nullptr);
    // Lists child names in child order, so the comparisons below fail on a reordered icon as well
    // as on a missing or extra one.
    const auto membersOf = [&] (const char* group) {
        juce::StringArray names;
        for (auto* child : filter->getComponent (group)->getChildren())
            names.add (child->getName());
        return names.joinIntoString (",");
    };
    EXPECT_EQ (membersOf ("captureTypeIconsContainerV1"), "captureAmp,captureCombo,captureAmpCab,captureCab,capturePedal,captureDefault");
    EXPECT_EQ (membersOf ("captureTypeIconsContainerV2"),
               "captureAmpV2,captureComboV2,captureAmpCabV2,captureCabV2,captureOverdriveV2,captureFuzzV2,captureCompressorV2,captureDefaultV2");
    EXPECT_EQ (filter->getComponent ("captureTypeIconsContainerAll")->getNumChildComponents(), 9);

    // A factory folder outside search decides the group, whatever the version.
    auto model = browser();
    struct Case
    {
        bool factory;
        const char* sidebar;
        const char* folder;
        // 0 means no version is chosen, which shows the "All" group when no factory folder
        // decides.
        int version;
        const char* shown;
    };
    // The first two rows let the folder win over the version: 1_f gives V1 despite version 2, and
    // 2_f gives V2 despite version 0. The last two keep the 1_f folder but switch to search or to
    // a non-factory item, so the version decides again.
    const std::vector<Case> cases {
        { true, "captures", "/treeRoot/VELMO CAPTURES/LIBRARY/1_f", 2, "V1" },
        { true, "captures", "/treeRoot/VELMO CAPTURES/LIBRARY/2_f", 0, "V2" },
        { true, "search", "/treeRoot/VELMO CAPTURES/LIBRARY/1_f", 2, "V2" },
        { false, "captures", "/treeRoot/VELMO CAPTURES/LIBRARY/1_f", 0, "All" },
    };
    for (const auto& c : cases)
    {
        // The juce::String in the middle makes this a string concatenation, as two plain char
        // pointers can't be added.
        SCOPED_TRACE (c.folder + juce::String (" ") + c.sidebar);
        model->set ("selectedCaptureItemIsFactory", c.factory);
        model->set<juce::String> ("selectedSidebarItem", c.sidebar);
        model->set<juce::String> ("selectedCaptureItem", c.folder);
        // Sets a different version first, so the next line is a real change in every row: 2 goes
        // through 0, and 0 goes through 1. The last change thus comes after the row's other three
        // values are in place.
        model->set ("nextCaptureFilterVersion", c.version == 0 ? 1 : 0);
        model->set ("nextCaptureFilterVersion", c.version);
        EXPECT_EQ (shownGroups (*filter), c.shown);
    }
}
