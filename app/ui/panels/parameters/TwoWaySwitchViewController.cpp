/*
 * Keeps a switch and its two labels in step with one parameter. The constructor installs the
 * callbacks, which find the switch by id whenever they run. A value refresh sets the switch and
 * recolours the labels, while a control refresh updates the scene-mode state and the pedal
 * display. The labels are set on view load.
 */
#include "app/ui/panels/parameters/TwoWaySwitchViewController.h"

#include "app/ui/layout/ApplicationColours.h"
#include "velmo_layout/BaseSwitch.h"

namespace velmo::malvor::common
{
TwoWaySwitchViewController::TwoWaySwitchViewController (ModelType type, unsigned long index, velmo::mvc::Manager& manager,
                                                        velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                                        const juce::String& viewFile)
    : ParameterViewController (type, index, manager, parent, identifier, viewFile)
{
    setupController();
}

TwoWaySwitchViewController::~TwoWaySwitchViewController() = default;

void TwoWaySwitchViewController::setupController()
{
    parameterRefreshCallback = [this] (unsigned long, bool)
    {
        // One reading serves both calls, so the switch and the labels cannot differ on whether the
        // default is shown.
        const bool shownDefault = useDefault();
        syncSwitchWithParameter (switchId, 0, shownDefault);
        highlightTwoWaySwitchLabels ("valueOff", "valueOn", layout::paletteColour (10), layout::paletteColour (14), 0, shownDefault);
    };
    controlRefreshCallback = [this]
    {
        updateSceneModeState();
        showExpressionOn (findComponent<velmo::layout::Switch> (switchId).get());
    };
    expressionNumberCallback = [this] { return expressionNumberOf (findComponent<velmo::layout::Switch> (switchId)); };
}

void TwoWaySwitchViewController::viewDidLoad()
{
    ParameterViewController::viewDidLoad();
    setComponentVisible (containerId, true);
    // The highlight call in setupController uses the same two ids in the same order, off before
    // on.
    setTwoWaySwitchLabels ("valueOff", "valueOn", 0);
}

void TwoWaySwitchViewController::updateSceneModeIndicator (bool shown)
{
    showSwitchSceneMode (sceneIconId, findComponent<velmo::layout::Switch> (switchId).get(), shown);
}
} // namespace velmo::malvor::common
