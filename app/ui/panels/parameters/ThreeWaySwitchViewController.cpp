/*
 * Keeps a three-way switch and its three labels in step with one parameter. The constructor
 * installs the callbacks, and each looks the switch up by id when it runs. A value refresh moves
 * the switch and recolours the labels, while a control refresh updates the scene-mode state and
 * the pedal display. The labels are set once per view load.
 */
#include "app/ui/panels/parameters/ThreeWaySwitchViewController.h"

#include "app/ui/layout/ApplicationColours.h"
#include "velmo_layout/ThreeWaySwitch.h"

namespace velmo::malvor::common
{
ThreeWaySwitchViewController::ThreeWaySwitchViewController (ModelType type, unsigned long index, velmo::mvc::Manager& manager,
                                                            velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                                            const juce::String& viewFile)
    : ParameterViewController (type, index, manager, parent, identifier, viewFile)
{
    setupController();
}

ThreeWaySwitchViewController::~ThreeWaySwitchViewController() = default;

void ThreeWaySwitchViewController::setupController()
{
    parameterRefreshCallback = [this] (unsigned long, bool)
    {
        // Read once and handed to both calls, so the switch and the highlighted label agree on
        // whether the default is shown.
        const bool shownDefault = useDefault();
        syncThreeWaySwitchWithParameter (switchId, 0, shownDefault);
        highlightThreeWaySwitchLabels ("valueMin", "valueMid", "valueMax", layout::paletteColour (10), layout::paletteColour (14), 0,
                                       shownDefault);
    };
    controlRefreshCallback = [this]
    {
        updateSceneModeState();
        showExpressionOn (findComponent<velmo::layout::ThreeWaySwitch> (switchId).get());
    };
    expressionNumberCallback = [this] { return expressionNumberOf (findComponent<velmo::layout::ThreeWaySwitch> (switchId)); };
}

void ThreeWaySwitchViewController::viewDidLoad()
{
    ParameterViewController::viewDidLoad();
    setComponentVisible (containerId, true);
    // These label ids are also passed to the highlight call in setupController, so the two lists
    // have to change together.
    setThreeWaySwitchLabels ("valueMin", "valueMid", "valueMax", 0);
}

void ThreeWaySwitchViewController::updateSceneModeIndicator (bool shown)
{
    showSwitchSceneMode (sceneIconId, findComponent<velmo::layout::ThreeWaySwitch> (switchId).get(), shown);
}
} // namespace velmo::malvor::common
