/*
 * Brings a view's scene buttons in line with the model in one pass and builds their tooltips. The
 * update takes the scene entries from the main model and the labels from the loaded program, then
 * walks the scene letters and pairs button, entry and label by position. Without a view tree
 * nothing happens; a missing entry or label falls back to a letter, an empty text or the button's
 * own style. Nothing is remembered between calls, so it can simply run again after a change.
 */
#include "app/ui/grid/SceneButtons.h"

#include "app/program/ProgramNodes.h"
#include "app/state/GridStateController.h"
#include "app/state/MainStateController.h"
#include "velmo_layout/Images.h"
#include "velmo_layout/TextButton.h"
#include "velmo_layout/Tree.h"
#include "velmo_mvc/mvc/collections/CollectionModelNode.h"
#include "velmo_mvc_controllers/controllers/ViewController.h"

namespace velmo::malvor::common
{
namespace
{
    // A null node and an absent property both read as empty text, so callers can pass the raw
    // pointer of an empty shared pointer.
    juce::String textOf (const velmo::mvc::ModelNode* node, const char* property)
    {
        return node != nullptr && node->hasProperty (property) ? node->get (property).toString() : juce::String();
    }

    // The icon is expected as the button's first child; a button without one is left alone. The
    // file name goes into the image's style, and reapplyStyle then has to run for it to count.
    void showIcon (velmo::layout::TextButton& button, const juce::String& file)
    {
        if (button.getNumChildComponents() == 0)
            return;
        auto* image = dynamic_cast<velmo::layout::DrawableImage*> (button.getChildComponent (0));
        if (image == nullptr)
            return;
        if (auto* style = image->getComponentStyle())
        {
            style->setProperty ("backgroundImage", file);
            image->reapplyStyle();
        }
        image->repaint();
        image->setVisible (true);
    }
} // namespace

// Name "A" with neither icon nor label gives "Scene A: Undefined".
juce::String sceneButtonTooltip (const juce::String& name, const juce::String& icon, const juce::String& label)
{
    return "Scene " + name + (icon.isNotEmpty() ? " " + icon : juce::String()) + ": " + (label.isNotEmpty() ? label : juce::String ("Undefined"));
}

void updateSceneButtons (velmo::mvc::ViewController& controller, int selectedScene)
{
    auto view = controller.getView();
    auto* tree = view != nullptr ? view->getTree() : nullptr;
    if (tree == nullptr)
        return;
    auto* main = getMainStateController();
    auto* model = main != nullptr ? main->getMainModel() : nullptr;
    auto scenes = model != nullptr ? model->getSubModel<velmo::mvc::CollectionModelNode> ("scenes") : nullptr;
    auto* grid = main != nullptr ? main->getGridStateController() : nullptr;
    auto program = grid != nullptr ? grid->getProgram() : nullptr;

    const auto letters = GridStateController::getSceneLetters();
    for (int n = 0; n < letters.size(); ++n)
    {
        const auto& letter = letters[n];
        auto button = tree->getComponent<velmo::layout::TextButton> ("sceneButton" + letter);
        if (button == nullptr)
            continue;
        auto scene = scenes != nullptr && n < scenes->getNumItems() ? scenes->getItemUnchecked (n) : nullptr;
        // The letter stands in when the collection is absent or has no entry at this position.
        const auto name = scene != nullptr ? textOf (scene.get(), "name") : letter;
        const auto icon = textOf (scene.get(), "icon");
        // The button's tag is compared, not the loop position, so the tags must use the same
        // numbering as selectedScene.
        const bool selected = button->getTag() == selectedScene;
        // No notification: this only shows a state and must not act like a click.
        button->setToggleState (selected, juce::dontSendNotification);

        auto label = program != nullptr && n < program->getNumSceneLabels() ? program->getSceneLabel (n) : nullptr;
        button->setTooltip (sceneButtonTooltip (name, icon, textOf (label.get(), "text")));
        // A click leaves the keyboard focus where it is; the keyboard still reaches the button.
        button->setMouseClickGrabsKeyboardFocus (false);
        button->setWantsKeyboardFocus (true);
        // An icon named "Star" would load "StarBlack.svg" on the selected button and "Star.svg" on
        // the others.
        if (icon.isNotEmpty())
            showIcon (*button, icon + (selected ? "Black.svg" : ".svg"));
        button->setButtonText (name);
        // Without the unit's scene entry the button keeps its style's placement.
        if (auto* style = scene != nullptr ? button->getComponentStyle() : nullptr)
        {
            style->setProperty ("justification", textOf (scene.get(), "textJustification"));
            style->setProperty ("textIndentation", textOf (scene.get(), "textIndentation"));
            button->reapplyStyle();
            button->repaint();
        }
    }
}
} // namespace velmo::malvor::common
