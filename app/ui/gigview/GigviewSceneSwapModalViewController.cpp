/*
 * Runs the modal window that copies one scene of the preset onto another, by swap or by replace.
 * Source scene and mode both live in the grid model, which connectToModel fetches and the other
 * methods read afresh each time they need a value. A mode click writes the model, and the observer
 * on that property then repaints the mode buttons. A scene click goes through chooseScene, which
 * hands source, target and mode to the grid state controller and closes the window. Without a grid
 * model the source reads as scene 0 and the mode as empty.
 */
#include "app/ui/gigview/GigviewSceneSwapModalViewController.h"

#include "app/state/GridStateController.h"
#include "app/state/MainStateController.h"
#include "app/ui/grid/SceneButtons.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/TextButton.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_layout/Tree.h"
#include "velmo_mvc/mvc/collections/CollectionModelNode.h"

namespace velmo::malvor::common
{
namespace
{
    constexpr int numScenes = 8;
    const juce::String swapMode ("swap"), replaceMode ("replace");

    velmo::mvc::ModelNode* mainModel()
    {
        auto* main = getMainStateController();
        return main != nullptr ? main->getMainModel() : nullptr;
    }

    juce::String textOf (const velmo::mvc::ModelNode* node, const char* property)
    {
        return node != nullptr && node->hasProperty (property) ? node->get (property).toString() : juce::String();
    }
} // namespace

GigviewSceneSwapModalViewController::~GigviewSceneSwapModalViewController() { gridModel.reset(); }

void GigviewSceneSwapModalViewController::registerActions()
{
    registerAction ("setMode", [this] (const ActionArguments& arguments) {
        // Repaints from the mode still stored; the new mode shows once the set below reaches the
        // observer. The button's component name is the stored value, so it must stay equal to
        // swapMode or replaceMode.
        updateModeButtons();
        if (arguments.source != nullptr && gridModel != nullptr)
            gridModel->set<juce::String> ("gigviewSceneModalMode", arguments.source->getName());
    });
    registerAction ("selectStomp", [this] (const ActionArguments& arguments) {
        // An action without a source component becomes -1, which chooseScene rejects before it
        // sends anything.
        chooseScene (arguments.source != nullptr ? (int) getNodeTag (*arguments.source) : -1);
    });
}

void GigviewSceneSwapModalViewController::connectToModel()
{
    if (auto* main = mainModel())
        gridModel = main->getSubModel ("grid");
    if (gridModel != nullptr)
        registerPropertyObserver (ModelObservation::ofProperties (*gridModel, { "gigviewSceneModalMode" }, [this] { updateModeButtons(); }));
}

void GigviewSceneSwapModalViewController::viewDidAppear()
{
    BaseMalvorViewController::viewDidAppear();
    updateSceneButtons (*this, -1);
    auto view = getView();
    auto* tree = view != nullptr ? view->getTree() : nullptr;
    if (auto label = tree != nullptr ? tree->getComponent<velmo::layout::TextLabel> ("selectedSceneLabel") : nullptr)
        label->setText (getSourceSceneText(), juce::dontSendNotification);
    updateModeButtons();
}

int GigviewSceneSwapModalViewController::sourceScene() const
{
    const auto value = gridModel != nullptr && gridModel->hasProperty ("swapSourceScene") ? gridModel->get ("swapSourceScene") : juce::var();
    // A missing property gives scene 0, not "no scene"; a caller that means no scene has to store
    // a number outside 0 to 7, such as -1.
    return value.isVoid() ? 0 : (int) value;
}

juce::String GigviewSceneSwapModalViewController::getSourceSceneText() const
{
    const int source = sourceScene();
    auto* main = mainModel();
    auto scenes = main != nullptr ? std::dynamic_pointer_cast<velmo::mvc::CollectionModelNode> (main->getSubModel ("scenes")) : nullptr;
    // The collection may hold fewer than eight scenes, so its own count is tested too before the
    // unchecked access.
    if (source < 0 || source >= numScenes || scenes == nullptr || source >= scenes->getNumItems())
        return "Scene";
    auto scene = scenes->getItemUnchecked (source);
    return "Scene " + textOf (scene.get(), "name") + textOf (scene.get(), "icon");
}

void GigviewSceneSwapModalViewController::chooseScene (int scene)
{
    const int source = sourceScene();
    if (source < 0 || source >= numScenes || scene < 0 || scene >= numScenes)
    {
        // Opened without a scene to copy (or by a button that names none): nothing to send.
        VELMO_LOG_WARN ("SCENE SWAP WINDOW: NO COPY FROM SCENE " << source << " TO SCENE " << scene);
    }
    else if (auto* main = getMainStateController(); main != nullptr && main->getGridStateController() != nullptr)
    {
        // Whatever differs from "swap", an empty mode included, is sent as a replace.
        const bool swap = textOf (gridModel.get(), "gigviewSceneModalMode") == swapMode;
        main->getGridStateController()->requestSceneCopy (source, scene, swap);
    }
    // Reached on every path, so the window also closes when nothing was copied.
    closeSelf (AllowClosing::TopLevelOnly);
}

void GigviewSceneSwapModalViewController::updateModeButtons()
{
    auto view = getView();
    // The mode observer can be connected while no view is loaded; the tree is therefore fetched
    // only for a loaded view.
    auto* tree = isViewLoaded() && view != nullptr ? view->getTree() : nullptr;
    if (tree == nullptr)
        return;
    const auto mode = textOf (gridModel.get(), "gigviewSceneModalMode");
    // Each pass sets both the bar and the button of one mode, so "swap" shows the first pair and
    // hides the second; an empty mode leaves both off.
    for (const auto& [name, bar] : { std::pair { swapMode, "swapButtonSelected" }, std::pair { replaceMode, "replaceButtonSelected" } })
    {
        if (auto selected = getComponent (bar))
            selected->setVisible (mode == name);
        if (auto button = tree->getComponent<velmo::layout::TextIconButton> (name))
            button->setToggleState (mode == name, juce::dontSendNotification);
    }
}
} // namespace velmo::malvor::common
