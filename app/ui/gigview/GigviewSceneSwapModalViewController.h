#pragma once

#include "app/ui/shell/BaseMalvorViewController.h"

namespace velmo::malvor::common
{
/** The small window a scene tile's swap icon opens over the root: it names the source scene
    (the grid's "swapSourceScene"), offers the preset's eight scenes as buttons and the choice
    between Swap and Replace (the grid's "gigviewSceneModalMode", kept from one opening to the
    next). A scene button sends the copy to the unit and changes the preset
    (GridStateController::requestSceneCopy), then closes the window; Cancel and a click on the
    mask close it without a change. Message thread. */
class GigviewSceneSwapModalViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>
{
public:
    static constexpr const char* defaultChildType = "gigviewSceneSwapModalViewController";
    static constexpr const char* defaultChildDefinition = "gigviewSceneSwapModalViewController.xml";

    using BaseMalvorViewController::BaseMalvorViewController;
    ~GigviewSceneSwapModalViewController() override;

    /** "setMode" (the firing button's name becomes the mode) and "selectStomp" (the firing
        button's tag is the target scene). */
    void registerActions() override;
    /** The scene buttons, the source's label, the mode buttons. */
    void viewDidAppear() override;
    /** The grid model and its mode's observer. */
    void connectToModel() override;

    /** The copy of the source scene onto the scene, by the mode; a source that names no scene
        (0 to 7) copies nothing. Then the window closes. */
    void chooseScene (int scene);
    /** "Scene " + the source's letter and page icon; "Scene" alone for no scene. */
    juce::String getSourceSceneText() const;

private:
    void updateModeButtons();
    int sourceScene() const;

    std::shared_ptr<velmo::mvc::ModelNode> gridModel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GigviewSceneSwapModalViewController)
};
} // namespace velmo::malvor::common
