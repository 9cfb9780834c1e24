// The rows of the model browser's category column: one record per category, its colours and
// pictures built once from the skin's palette and the category's names, copied onto each row.
#include "BrowserListsFixture.h"
#include "support/ScreenLogGuard.h"

namespace malvor::test
{
namespace
{
    using velmo::malvor::common::DeviceCellController;

    class DeviceCells : public BrowserListsFixture
    {
    protected:
        void SetUp() override
        {
            BrowserListsFixture::SetUp();
            // The rows' hover state has no picture here, on purpose: such a state shows none.
            malvor::test::ScreenLogGuard::expect ("testRowHoverCollapsed.svg");
            // Every picture of a row of its own icon name but its hover one (the shipped
            // category pictures are all there).
            for (const auto* name : { "arrowRight", "testRowNormal", "testRowNormalCollapsed", "testRowSelectedCollapsed" })
                writePicture (juce::String (name) + ".svg");
        }

        std::shared_ptr<velmo::malvor::modelRepo::Category> category (int index)
        {
            auto c = repository->getCategory (index);
            c->set ("iconName", "testRow");
            c->set ("outlineColour", "ampRed");
            return c;
        }

        void setNew (int categoryIndex, int subCategory, int model, bool isNew)
        {
            repository->getCategory (categoryIndex)->getSubCategory (subCategory)->getModel (model, false)->set ("newModel", isNew);
        }
    };
} // namespace

TEST_F (DeviceCells, ARowIsStyledFromThePaletteAndTheCategoryAndEveryRowOwnsCopiesOfOneLayout)
{
    DeviceCellController record (category (ampCategory), &palette);
    auto first = record.createCell ({ 0, ampCategory });
    ASSERT_NE (first, nullptr);
    const auto* layout = record.getLayout();
    ASSERT_NE (layout, nullptr);
    auto second = record.createCell ({ 0, ampCategory });
    ASSERT_NE (second, nullptr);
    EXPECT_EQ (record.getLayout(), layout) << "the layout is built once";

    EXPECT_EQ (first->getWidth(), 256);
    EXPECT_EQ (first->getHeight(), 76);
    EXPECT_EQ (first->getLabel().getText(), repository->getCategory (ampCategory)->get ("name").toString());
    EXPECT_EQ (first->getLabel().findColour (juce::Label::textColourId), juce::Colour (0xffffffff));
    EXPECT_EQ (layout->outlineColour, juce::Colour (0xffd02020));
    EXPECT_EQ (layout->pitchColour, juce::Colour (0xff00c060));
    EXPECT_EQ (layout->baseColour, juce::Colour (0xff000000));

    const juce::Colour backgrounds[] = { juce::Colour (0xff141414), juce::Colour (0xff1e1e1e), juce::Colour (0x00000000) };
    const bool hasIcon[] = { true, false, true }; // no "testRowHoverCollapsed.svg": that state has no picture
    for (size_t state = 0; state < 3; ++state)
    {
        SCOPED_TRACE (state);
        EXPECT_EQ (first->getStateColour (state), backgrounds[state]);
        EXPECT_EQ (first->getStateIcon (state) != nullptr, hasIcon[state]);
        if (hasIcon[state])
        {
            EXPECT_NE (first->getStateIcon (state), second->getStateIcon (state));
            EXPECT_NE (first->getStateIcon (state), layout->states[state].icon.get());
        }
    }
    ASSERT_NE (first->getLeftIcon(), nullptr);
    ASSERT_NE (first->getRightIcon(), nullptr);
    EXPECT_NE (first->getLeftIcon(), second->getLeftIcon());
    EXPECT_NE (first->getRightIcon(), layout->arrow.get());

    // A row rebuilt after the others are gone still has its pictures.
    first.reset();
    second.reset();
    EXPECT_NE (record.createCell ({ 0, ampCategory })->getLeftIcon(), nullptr);
}

TEST_F (DeviceCells, TheNewBadgeFollowsAnyNewModelOfAnySubcategoryAndNoCategoryGivesNoRow)
{
    EXPECT_EQ (DeviceCellController (nullptr, &palette).createCell ({ 0, 0 }), nullptr);
    EXPECT_FALSE (DeviceCellController (nullptr, &palette).hasNewModels());

    const auto cabs = repository->getCategory (cabCategory);
    const int last = cabs->getNumSubCategories() - 1;
    ASSERT_GT (last, 0);
    DeviceCellController record (category (cabCategory), &palette);
    EXPECT_FALSE (record.hasNewModels());
    EXPECT_FALSE (record.createCell ({ 0, cabCategory })->isBadgeVisible());

    setNew (cabCategory, last, 0, true); // only in the last subcategory
    EXPECT_TRUE (record.hasNewModels());
    EXPECT_TRUE (record.createCell ({ 0, cabCategory })->isBadgeVisible());

    setNew (cabCategory, last, 0, false);
    EXPECT_FALSE (record.hasNewModels());
    EXPECT_FALSE (record.createCell ({ 0, cabCategory })->isBadgeVisible());
}
} // namespace malvor::test
