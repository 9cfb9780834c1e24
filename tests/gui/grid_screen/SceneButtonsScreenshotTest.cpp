// The scene buttons of the bar above the grid as each unit shows them, over a booted simulated
// unit that answers with its settings: on the full-size unit the letters A to H, each whole and
// centred in its button; on the smaller one the letters A to D of its two pages, each whole and
// followed, clear of it, by the page's numeral I or II. The grid under the bar shows its empty
// chains' ports with their white plus on either unit. With MALVOR_SCREENSHOT_DIR set, the
// pictures are kept there ("gridSceneButtons.png", "gridSceneButtonsSmaller.png").
#include "GridScreenProgram.h"

#include "gui/root_view/SceneButtonInk.h"

#include "app/ui/grid/GridEditorViewController.h"
#include "app/ui/grid/GridTopBarViewController.h"
#include "velmo_layout/TextButton.h"
#include "velmo_layout/Tree.h"

using namespace malvor::test;
using namespace velmo::malvor::common;

namespace
{
struct SceneButtonsProgram : GridScreenProgram
{
    /** Boots the unit, the grid section showing its preset and the bar its scene buttons;
        scene A is the selected one. */
    bool bootAs (bool smallerUnit)
    {
        answerSettings (smallerUnit);
        if (! bootToGrid())
            return false;
        program.movePointerOffWindow();
        stepTo (clock.now - start + 300.0);
        return selector() != nullptr && selector()->isViewAttached();
    }

    std::shared_ptr<velmo::mvc::ViewController> bar() const { return child<velmo::mvc::ViewController> ("gridTopBarViewController"); }
    std::shared_ptr<velmo::mvc::ViewController> selector() const
    {
        auto shown = bar();
        return shown != nullptr ? shown->findChild ("sceneSelectorViewController") : nullptr;
    }
    std::shared_ptr<velmo::layout::TextButton> sceneButton (int scene) const
    {
        auto shown = selector();
        auto* tree = shown != nullptr && shown->isViewLoaded() ? shown->getView()->getTree() : nullptr;
        return tree != nullptr ? tree->getComponent<velmo::layout::TextButton> ("sceneButton" + GridStateController::getSceneLetters()[scene])
                               : nullptr;
    }

    /** The eight buttons in the bar, inside the window, with the selected one (A) filled white;
        each is handed to the check with its window area. */
    void expectEachButton (const juce::Image& picture, const std::function<void (velmo::layout::TextButton&, juce::Rectangle<int>)>& check)
    {
        const auto barArea = inWindow (bar()->getView()->getRootNode().get());
        EXPECT_TRUE (program.getWindow()->getLocalBounds().contains (barArea)) << barArea.toString();
        for (int scene = 0; scene < 8; ++scene)
        {
            SCOPED_TRACE ("scene " + juce::String (scene));
            auto button = sceneButton (scene);
            ASSERT_NE (button, nullptr);
            const auto area = inWindow (button.get());
            EXPECT_TRUE (barArea.contains (area)) << area.toString();
            const bool selected = button->getToggleState();
            EXPECT_EQ (selected, scene == 0);
            if (selected)
            {
                EXPECT_TRUE (isColourNear (picture.getPixelAt (area.getX() + 3, area.getY() + 3), 0xffffffff)) << "the selected button's fill";
            }
            check (*button, area);
        }
    }
};
} // namespace

TEST_F (SceneButtonsProgram, OnTheFullSizeUnitEachSceneLetterIsWholeAndCentredInItsButton)
{
    ASSERT_TRUE (bootAs (false));
    const auto picture = grab();
    ASSERT_TRUE (picture.isValid());
    keepPicture (picture, "gridSceneButtons.png");

    expectEachButton (picture, [&picture] (velmo::layout::TextButton& button, juce::Rectangle<int> area) {
        EXPECT_EQ (button.getButtonText(), GridStateController::getSceneLetters()[(int) button.getTag()]);
        EXPECT_FALSE (button.getChildComponent (0)->isVisible()) << "no page numeral";
        const auto runs = sceneButtonInk (picture, button, area);
        SCOPED_TRACE ("ink " + describeInk (runs) + "in " + area.toString());
        ASSERT_EQ (runs.size(), 1u) << "the letter alone";
        EXPECT_NEAR ((float) runs[0].getLength(), inkWidthOf (button.getButtonText(), button.getFont()), 1.5f) << "the whole letter";
        EXPECT_NEAR ((runs[0].getStart() + runs[0].getEnd()) / 2.0f, area.getX() + area.getWidth() / 2.0f, 1.5f) << "centred";
    });
    auto editor = child<GridEditorViewController> ("gridEditorViewController");
    ASSERT_NE (editor, nullptr);
    expectPlusOnEveryPort (picture, *program.getWindow(), *editor->getGrid());
}

TEST_F (SceneButtonsProgram, OnTheSmallerUnitEachSceneLetterIsWholeAndItsPageNumeralFollowsIt)
{
    ASSERT_TRUE (bootAs (true));
    const auto picture = grab();
    ASSERT_TRUE (picture.isValid());
    keepPicture (picture, "gridSceneButtonsSmaller.png");

    expectEachButton (picture, [this, &picture] (velmo::layout::TextButton& button, juce::Rectangle<int> area) {
        const int scene = (int) button.getTag();
        EXPECT_EQ (button.getButtonText(), juce::String::charToString ((juce::juce_wchar) ('A' + scene % 4))) << "the page's letter";
        auto* numeral = button.getChildComponent (0);
        ASSERT_NE (numeral, nullptr);
        EXPECT_TRUE (numeral->isVisible());
        expectLetterThenNumeral (picture, button, area, inWindow (numeral), scene >= 4);
    });
    auto editor = child<GridEditorViewController> ("gridEditorViewController");
    ASSERT_NE (editor, nullptr);
    expectPlusOnEveryPort (picture, *program.getWindow(), *editor->getGrid());
}
