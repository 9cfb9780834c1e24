/*
 * Adds a small model catalogue to the hand-built captures library and gives tests device browser
 * states over both. SetUp runs the captures set-up first, takes the repository submodel out of
 * main and fills it from the XML text. States from makeState share main and the controller, and
 * the helpers read or change the category nodes of that same repository.
 */
#pragma once
// A small catalogue (amps with a legacy model, the four cab subcategories, the two capture
// models) in the main model's repository, beside the captures library.

#include "CapturesFixture.h"

#include "app/modelRepo/Model.h"
#include "app/ui/modelBrowser/DeviceBrowserState.h"

namespace malvor::test
{

inline const char* const browserCatalogue = R"xml(<Models>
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

class BrowserStateFixture : public CapturesFixture
{
protected:
    using State = velmo::malvor::common::DeviceBrowserState;
    using Repository = velmo::malvor::modelRepo::Repository;

    // Positions for getCategory, not catalogue ids: the captures have id 14 but sit at 2, and the
    // cab ids 12, 21, 32 and 33 share position 3 as subcategories.
    static constexpr int ampCategory = 1, captureCategory = 2, cabCategory = 3;

    void SetUp() override
    {
        CapturesFixture::SetUp();
        repository = main->getSubModel<Repository> ("modelRepoRepository");
        ASSERT_NE (repository, nullptr);
        auto parsed = juce::XmlDocument::parse (browserCatalogue);
        ASSERT_NE (parsed, nullptr);
        repository->buildFromCatalogue (juce::ValueTree::fromXml (*parsed), {});
        // The helpers index by these fixed positions, so a different category order stops the test
        // here.
        ASSERT_TRUE (repository->getCategory (cabCategory)->isCab());
        ASSERT_TRUE (repository->getCategory (captureCategory)->isCapture());
    }

    std::unique_ptr<State> makeState() { return std::make_unique<State> (nullptr, main.get(), controller.get(), nullptr); }

    // Joins the display names in row order as the state reports them; a subcategory without rows
    // gives an empty string. Both positions must exist, since the result is used unchecked.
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

    // Writes the flag on each cab subcategory, so expanding one collapses the rest: after
    // expandCab (2), only a subcategory whose index is 2 stays open. An index that matches none
    // collapses them all.
    void expandCab (int index)
    {
        const auto cabs = repository->getCategory (cabCategory);
        for (int i = 0; i < cabs->getNumSubCategories(); ++i)
            cabs->getSubCategory (i)->set ("collapsed", (int) cabs->getSubCategory (i)->get ("index") != index);
    }

    std::shared_ptr<Repository> repository;
};
} // namespace malvor::test
