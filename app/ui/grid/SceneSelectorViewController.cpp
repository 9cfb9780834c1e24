/*
 * Connects the row of scene buttons to the grid state in both directions. A click arrives as the
 * "selectStomp" action and hands the button's tag to the grid state, while property observers on
 * the grid model and the scene labels call refresh, which redraws the whole row through
 * updateSceneButtons. The grid state is looked up anew on each use and may be null.
 */
#include "app/ui/grid/SceneSelectorViewController.h"

#include "app/program/ProgramNodes.h"
#include "app/state/GridStateController.h"
#include "app/state/MainStateController.h"
#include "app/ui/grid/SceneButtons.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/TextButton.h"
#include "velmo_mvc/mvc/collections/ArrayModelNode.h"

namespace velmo::malvor::common
{
namespace
{
    GridStateController* gridState()
    {
        auto* main = getMainStateController();
        return main != nullptr ? main->getGridStateController() : nullptr;
    }
} // namespace

SceneSelectorViewController::~SceneSelectorViewController() = default;

void SceneSelectorViewController::registerActions()
{
    registerAction ("selectStomp", [this] (const ActionArguments& arguments) { selectScene (arguments.source); });
}

void SceneSelectorViewController::viewDidAppear()
{
    BaseMalvorViewController::viewDidAppear();
    refresh();
}

void SceneSelectorViewController::refresh()
{
    auto* grid = gridState();
    // Scene 0 counts as selected while there is no grid state.
    updateSceneButtons (*this, grid != nullptr ? grid->getSelectedScene() : 0);
}

void SceneSelectorViewController::connectToModel()
{
    auto* grid = gridState();
    auto* gridModel = grid != nullptr ? grid->getGridModel() : nullptr;
    if (gridModel == nullptr)
        return;
    // The flag is read again in the callback because the observer also runs when it is cleared;
    // only a finished load redraws the row.
    registerPropertyObserver (ModelObservation::ofProperties (*gridModel, { "presetLoaded" }, [this] {
        auto* state = gridState();
        auto* node = state != nullptr ? state->getGridModel() : nullptr;
        if (node != nullptr && node->hasProperty ("presetLoaded") && node->get<bool> ("presetLoaded"))
            refresh();
    }));
    registerPropertyObserver (ModelObservation::ofProperties (*gridModel, { "selectedScene" }, [this] { refresh(); }));
    // The observers sit on the label nodes the program holds at this moment; without a program
    // only the two grid properties are followed.
    if (auto program = grid->getProgram())
        for (int n = 0; n < program->getNumSceneLabels(); ++n)
            if (auto label = program->getSceneLabel (n))
                registerPropertyObserver (ModelObservation::ofProperties (*label, { "text" }, [this] { refresh(); }));
}

void SceneSelectorViewController::selectScene (juce::Component* source)
{
    auto* button = dynamic_cast<velmo::layout::TextButton*> (source);
    if (button == nullptr)
    {
        VELMO_LOG_ERROR ("CANNOT CAST COMPONENT: " << (source != nullptr ? source->getName() : juce::String()));
        return;
    }
    auto* grid = gridState();
    if (grid == nullptr)
        return;
    const int scene = (int) button->getTag();
    // A click can flip the button's own toggle. On the scene already selected nothing would change
    // in the model to redraw it, so the button is switched back on here.
    if (scene != grid->getSelectedScene())
        grid->setSelectedScene (scene, true);
    else
        button->setToggleState (true, juce::dontSendNotification);
}
} // namespace velmo::malvor::common
