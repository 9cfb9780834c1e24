/*
 * Shows one stepped parameter as a row of toggles and turns button actions into new values.
 * Actions hand 0, 1 or 2 to the parent panel, and the parameter refresh lights the row matching
 * the stored value. The control refresh handles the pedal marks and scene state. The callbacks are
 * installed at construction.
 */
#include "app/ui/panels/parameters/DistanceButtonsViewController.h"

#include "app/ui/layout/ExpAssignmentMarker.h"

namespace velmo::malvor::common
{
namespace
{
    struct DistanceRow
    {
        const char* button;
        const char* room;
        const char* arrow;
    };

    // A row's position is the parameter value it stands for, so reordering rows here means
    // changing the numbers in registerActions as well.
    constexpr DistanceRow distances[] = {
        { "buttonClose", "roomClose", nullptr },
        { "buttonMid", "roomMid", "merrowCabArrowMid" },
        { "buttonFar", "roomFar", "merrowCabArrowFar" },
    };
} // namespace

DistanceButtonsViewController::DistanceButtonsViewController (ModelType type, unsigned long index, velmo::mvc::Manager& manager,
                                                              velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                                              const juce::String& viewFile)
    : ParameterViewController (type, index, manager, parent, identifier, viewFile)
{
    setupController();
}

DistanceButtonsViewController::~DistanceButtonsViewController() = default;

void DistanceButtonsViewController::setupController()
{
    showsName = false;
    parameterRefreshCallback = [this] (unsigned long, bool)
    {
        // Without a value node the -1 matches no row, so all three go dark. A value of 1 lights
        // buttonMid and roomMid, shows the mid arrow and hides the far one.
        const double value = parameterValue != nullptr ? (double) parameterValue->get ("value") : -1.0;
        for (int i = 0; i < (int) std::size (distances); ++i)
        {
            const bool on = value == (double) i;
            // The toggles are set without notification, so a refresh does not write the value back
            // through the buttons.
            for (const char* id : { distances[i].button, distances[i].room })
                if (auto* button = dynamic_cast<juce::Button*> (viewComponent (id)))
                    button->setToggleState (on, juce::dontSendNotification);
            if (distances[i].arrow != nullptr)
                setComponentVisible (distances[i].arrow, on);
        }
    };
    controlRefreshCallback = [this]
    {
        if (expressionParameter == nullptr)
            return;
        setComponentVisible ("expAssignmentLine", isAssigningThis() || expressionParameter->getExpression() != noPedal);
        showPedalMarker ("expAssignmentMarker", "expAssignmentLabel");
        updateSceneModeState();
    };
    // The pedal number is read back from the marker in the view; a view without that marker
    // reports noPedal.
    expressionNumberCallback = [this]
    {
        auto* marker = dynamic_cast<layout::ExpAssignmentMarker*> (viewComponent ("expAssignmentMarker"));
        return marker != nullptr ? marker->getExpression() : noPedal;
    };
}

// Does nothing when the parent is not a BasePanelViewController. The toggles are not touched here;
// they change in the parameter refresh.
void DistanceButtonsViewController::setDistance (double distance)
{
    if (auto* panel = dynamic_cast<BasePanelViewController*> (getParent()))
        panel->setParameterValue (parameterIndex, juce::var (distance));
}

void DistanceButtonsViewController::registerActions()
{
    ParameterViewController::registerActions();
    registerAction ("setDistanceClose", [this] (const ActionArguments&) { setDistance (0.0); });
    registerAction ("setDistanceMid", [this] (const ActionArguments&) { setDistance (1.0); });
    registerAction ("setDistanceFar", [this] (const ActionArguments&) { setDistance (2.0); });
}

void DistanceButtonsViewController::updateSceneModeIndicator (bool shown) { setComponentVisible ("sceneIcon", shown && ! isAssigningThis()); }
} // namespace velmo::malvor::common
