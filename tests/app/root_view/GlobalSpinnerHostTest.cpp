// The root view as the global spinner's host: the busy layer over the whole window with the
// pulsing logo in the top-left corner, its id, and its removal by id or by anyone.
#include "RootViewFixture.h"

#include "app/state/GlobalSpinnerStateController.h"

using namespace malvor::test;
using velmo::malvor::common::GlobalSpinnerOptions;
using velmo::malvor::common::GlobalSpinnerStateController;

namespace
{
struct GlobalSpinnerHost : RootView
{
    GlobalSpinnerHost() { passIntro(); }

    // The spinner occupies the root's overlay slot, so this is null while none is shown.
    std::shared_ptr<velmo::mvc::ViewController> spinnerView() const { return root()->getOverlayChild(); }
    // A missing view or logo gives -1, outside the range of a real alpha. The checks near 0 then
    // fail instead of taking an absent logo for a faded one.
    float logoAlpha() const
    {
        auto view = spinnerView();
        auto logo = view != nullptr ? view->getComponent ("logo") : nullptr;
        return logo != nullptr ? logo->getAlpha() : -1.0f;
    }
};

TEST_F (GlobalSpinnerHost, CoversTheWindowAndPulsesTheLogoEvery800MsUntilHidden)
{
    GlobalSpinnerStateController spinner;
    spinner.showSpinner (GlobalSpinnerOptions ("loading"), root());
    ASSERT_TRUE (spinner.isSpinnerShown());
    auto view = spinnerView();
    ASSERT_NE (view, nullptr);
    EXPECT_EQ (view->getView()->getRootNode()->getBounds(), juce::Rectangle<int> (0, 0, 1064, 758));
    EXPECT_EQ (view->getComponent ("logo")->getBounds(), juce::Rectangle<int> (12, 11, 20, 26));
    EXPECT_TRUE (view->getView()->getRootNode()->getParentComponent() != nullptr);

    // The times below count from the moment the spinner is up, not from the start of the test,
    // since passing the intro has already moved the clock.
    const auto shownAt = clock.now - start;
    stepTo (shownAt + 400);
    EXPECT_NEAR (logoAlpha(), 0.0f, 0.05f) << "faded out after 400 ms";
    stepTo (shownAt + 600);
    // Halfway through the fade back in, between 400 and 800 ms. The wide range accepts an eased
    // curve as well as a straight one.
    EXPECT_GT (logoAlpha(), 0.2f);
    EXPECT_LT (logoAlpha(), 0.8f);
    stepTo (shownAt + 800);
    EXPECT_NEAR (logoAlpha(), 1.0f, 0.05f) << "back after 800 ms";
    stepTo (shownAt + 1200);
    EXPECT_NEAR (logoAlpha(), 0.0f, 0.05f) << "and again, without end";

    // Another id leaves it; its own id takes it away.
    spinner.hideSpinnerWithId ("other");
    EXPECT_TRUE (spinner.isSpinnerShown());
    spinner.hideSpinnerWithId ("loading");
    EXPECT_FALSE (spinner.isSpinnerShown());
    // The spinner has to leave both the overlay slot and the root's children; one left among the
    // children would stay alive unseen.
    EXPECT_EQ (spinnerView(), nullptr);
    EXPECT_EQ (root()->findChild ("globalSpinner"), nullptr);
}

TEST_F (GlobalSpinnerHost, ASecondShowLeavesOneSpinnerCarryingTheSecondId)
{
    GlobalSpinnerStateController spinner;
    spinner.showSpinner (GlobalSpinnerOptions ("first"), root());
    spinner.showSpinner (GlobalSpinnerOptions ("second"), root());
    int spinners = 0;
    // The overlay slot can return only one view, so the children are counted to find a first
    // spinner that was left behind.
    for (const auto& child : root()->getChildControllers())
        spinners += child != nullptr && child->getIdentifier() == juce::Identifier ("globalSpinner") ? 1 : 0;
    EXPECT_EQ (spinners, 1);
    EXPECT_EQ (root()->getSpinnerId(), "second");
    spinner.hideSpinnerWithId ("");
    EXPECT_TRUE (spinner.isSpinnerShown()) << "an empty id matches only a spinner without one";
    // Without an id the spinner goes whatever id it carries, here "second".
    spinner.hideSpinner();
    EXPECT_FALSE (root()->hasSpinnerView());
}
} // namespace
