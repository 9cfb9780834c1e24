/*
 * Drives a text button and a second switch from one on/off parameter and mirrors the assigned
 * pedal on the button. The callbacks are installed by connectToModel, after the base has
 * connected, and a subclass can add to the control refresh through onRefreshCallback.
 */
#include "app/ui/panels/parameters/MonosynthSwitchViewController.h"

#include "velmo_layout/TextButton.h"
#include "velmo_layout/TextLabel.h"

namespace velmo::malvor::common
{
MonosynthSwitchViewController::MonosynthSwitchViewController (ModelType type, unsigned long index, velmo::mvc::Manager& manager,
                                                              velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                                              const juce::String& viewFile, const juce::String& text)
    : TextButtonViewController (type, index, manager, parent, identifier, viewFile), switchText (text)
{
}

MonosynthSwitchViewController::~MonosynthSwitchViewController() = default;

void MonosynthSwitchViewController::setupController()
{
    showsName = false;
    parameterRefreshCallback = [this] (unsigned long, bool) { setButtonToggles ({ buttonId, switchId }); };
    controlRefreshCallback = [this]
    {
        auto button = findComponent<velmo::layout::TextButton> (buttonId);
        showExpressionOn (button.get());
        if (expressionParameter != nullptr && button != nullptr)
        {
            // Pedal 2 turns both flags on and shows 2; noPedal turns them off. These are plain
            // assignments, hence the repaint.
            const int pedal = expressionParameter->getExpression();
            button->assignModeEnabled = pedal != noPedal;
            button->expAssignmentSelected = pedal != noPedal;
            button->expressionNumber = pedal;
            button->repaint();
        }
        // Runs even when the button or the expression parameter is missing, so the hook must check
        // for itself, and it runs before the scene state is updated.
        if (onRefreshCallback)
            onRefreshCallback();
        updateSceneModeState();
    };
    expressionNumberCallback = [this] { return expressionNumberOf (findComponent<velmo::layout::TextButton> (buttonId)); };
}

void MonosynthSwitchViewController::connectToModel()
{
    TextButtonViewController::connectToModel();
    // Called after the base connect so that these callbacks are the ones that remain.
    setupController();
}

void MonosynthSwitchViewController::viewDidLoad()
{
    TextButtonViewController::viewDidLoad();
    // A separate label takes the text if the view has one; otherwise it goes on the button itself.
    if (auto* label = dynamic_cast<velmo::layout::TextLabel*> (viewComponent (textLabelId)))
        label->setText (switchText, juce::dontSendNotification);
    else if (auto button = findComponent<velmo::layout::TextButton> (buttonId))
        button->setButtonText (switchText);
}
} // namespace velmo::malvor::common
