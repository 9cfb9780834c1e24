// The model browser's state over a small catalogue and a captures library: legacy rows, the
// model and capture behind an index path, the next capture, and the header toggles.
#include "CapturesFixture.h"

#include "app/modelRepo/Model.h"
#include "app/ui/browser/DeviceBrowserState.h"

using namespace malvor::test;

namespace
{
const char* const browserCatalogue = R"xml(<Models>
  <Category id="1" name="Guitar Amplifier">
    <Model id="1001" name="Alpha" blob="a"/>
    <Model id="1002" name="Bravo" blob="a"/>
    <Model id="1003" name="Charlie" blob="a" replaces="1100"/>
    <Model id="1004" name="Delta" blob="a"/>
    <Model id="1100" name="Charlie Old" blob="a"/>
  </Category>
  <Category id="12" name="Cabsim Guitar (M)"><Model id="2001" name="Cab GM" blob="c"/></Category>
  <Category id="21" name="Cabsim Guitar (ST)"><Model id="2002" name="Cab GS" blob="c"/></Category>
  <Category id="32" name="Cabsim Bass (M)"><Model id="2003" name="Cab BM" blob="c"/></Category>
  <Category id="33" name="Cabsim Bass (ST)"><Model id="2004" name="Cab BS" blob="c"/></Category>
  <Category id="14" name="Velmo Capture">
    <Model id="14000" name="Capture" blob="v"/><Model id="14001" name="Capture 2" blob="v"/>
  </Category>
</Models>)xml";

class DeviceBrowserStates : public CapturesFixture
{
protected:
    using State = velmo::malvor::common::DeviceBrowserState;
    using Repository = velmo::malvor::modelRepo::Repository;

    static constexpr int ampCategory = 1, captureCategory = 2, cabCategory = 3;

    void SetUp() override
    {
        CapturesFixture::SetUp();
        repository = main->getSubModel<Repository> ("modelRepoRepository");
        ASSERT_NE (repository, nullptr);
        auto parsed = juce::XmlDocument::parse (browserCatalogue);
        ASSERT_NE (parsed, nullptr);
        repository->buildFromCatalogue (juce::ValueTree::fromXml (*parsed), {});
        ASSERT_TRUE (repository->getCategory (cabCategory)->isCab());
        ASSERT_TRUE (repository->getCategory (captureCategory)->isCapture());
    }

    std::unique_ptr<State> makeState() { return std::make_unique<State> (nullptr, main.get(), controller.get(), nullptr); }

    juce::String rowsOf (const State& state, int category, int subCategory) const
    {
        const auto sub = repository->getCategory (category)->getSubCategory (subCategory);
        juce::StringArray names;
        for (int row = 0; row < state.getNumSubCategoryRows (sub.get()); ++row)
            names.add (State::getModelDisplayName (state.getSubCategoryModel (sub.get(), row).get()));
        return names.joinIntoString (",");
    }

    juce::String expandedCabs() const
    {
        const auto cabs = repository->getCategory (cabCategory);
        juce::StringArray expanded;
        for (int i = 0; i < cabs->getNumSubCategories(); ++i)
            if (! static_cast<bool> (cabs->getSubCategory (i)->get ("collapsed")))
                expanded.add (cabs->getSubCategory (i)->get ("index").toString());
        return expanded.joinIntoString (",");
    }

    void expandCab (int index)
    {
        const auto cabs = repository->getCategory (cabCategory);
        for (int i = 0; i < cabs->getNumSubCategories(); ++i)
            cabs->getSubCategory (i)->set ("collapsed", (int) cabs->getSubCategory (i)->get ("index") != index);
    }

    std::shared_ptr<Repository> repository;
};
} // namespace

TEST_F (DeviceBrowserStates, TheLegacyModelIsShownJustBeforeItsReplacement)
{
    auto state = makeState();
    EXPECT_EQ (state->getLegacyModel(), nullptr);
    EXPECT_EQ (rowsOf (*state, ampCategory, 0), "Alpha,Bravo,Charlie,Delta");

    grid->set ("modelToReplace", 1001);
    EXPECT_EQ (state->findLegacyModel(), nullptr) << "a model that is not replaced is no legacy model";
    grid->set ("modelToReplace", 1100);
    state->setLegacyModel (state->findLegacyModel());
    ASSERT_NE (state->getLegacyModel(), nullptr);
    EXPECT_EQ ((int) state->getLegacyModel()->get ("id"), 1100);
    EXPECT_EQ (rowsOf (*state, ampCategory, 0), "Alpha,Bravo,Charlie Old (Legacy),Charlie,Delta");

    const auto amps = repository->getCategory (ampCategory)->getSubCategory (0);
    EXPECT_EQ (state->getSubCategoryModel (amps.get(), 5), nullptr);
    EXPECT_EQ (state->getSubCategoryModel (amps.get(), -1), nullptr);
    EXPECT_EQ (rowsOf (*state, cabCategory, 0), "Cab GM") << "other subcategories have no legacy row";

    grid->set ("selectedDevice", ampCategory);
    EXPECT_EQ ((int) state->getModelAtIndexPath ({ 0, 2 }).first->get ("id"), 1100);
    EXPECT_EQ ((int) state->getModelAtIndexPath ({ 0, 3 }).first->get ("id"), 1003);
    EXPECT_EQ (state->getModelAtIndexPath ({ 9, 0 }).first, nullptr);
    grid->set ("selectedDevice", 99);
    EXPECT_EQ (state->getSelectedCategory(), nullptr);
    EXPECT_EQ (state->getModelAtIndexPath ({ 0, 0 }).first, nullptr);
}

TEST_F (DeviceBrowserStates, CapturesArePlacedByVersionAndNextWrapsWithinTheSection)
{
    auto a = folder (localRoot, "A");
    folder (a, "sub");
    capture (a, "One", { { "version", 2 } });
    capture (a, "Two", { { "version", 1 } });
    capture (a, "Three", { { "version", 7 } });
    auto empty = folder (localRoot, "Empty");
    for (const auto& shown : { a, empty })
        shown->set ("collapsed", false);
    grid->set ("selectedDevice", captureCategory);
    auto state = makeState();
    auto& captures = state->getCapturesList();
    captures.refreshAllSections();
    ASSERT_EQ (namesOf (captures.getSection (0)->items), "One,Three,Two");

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
    state->applyBrowserToggle (0, false);
    EXPECT_TRUE (state->isLibraryMode()) << "the mono/stereo switch changes nothing";
    state->applyBrowserToggle (0, true);
    EXPECT_FALSE (state->isLibraryMode());

    grid->set ("selectedDevice", -1);
    state->applyBrowserToggle (1, true);
    EXPECT_FALSE (state->isLibraryMode());
}
