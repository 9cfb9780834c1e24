/*
 * Shows a two-position parameter as two buttons, exactly one of which is toggled on.
 * connectToModel installs the callbacks: a value refresh runs updateButtons, a control refresh
 * runs refreshLook, and the pedal number is read back from the marker. viewDidLoad gives the
 * buttons their tags and names, and viewDidLayout places the parts from the current widths.
 * Components are looked up by id at each use and not kept between calls.
 */
#include "app/ui/panels/parameters/TextButtonSwitchViewController.h"

#include "app/modelRepo/Parameter.h"
#include "app/ui/layout/ExpAssignmentMarker.h"
#include "velmo_layout/TextButton.h"

namespace velmo::malvor::common
{
namespace
{
    constexpr const char* buttonIds[] = { "button0", "button1" };
    constexpr const char* indicatorIds[] = { "button0SelectedIndicator", "button1SelectedIndicator" };
} // namespace

TextButtonSwitchViewController::TextButtonSwitchViewController (ModelType type, unsigned long index, velmo::mvc::Manager& manager,
                                                                velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                                                const juce::String& viewFile)
    : ParameterViewController (type, index, manager, parent, identifier, viewFile)
{
}

TextButtonSwitchViewController::~TextButtonSwitchViewController() = default;

void TextButtonSwitchViewController::connectToModel()
{
    // The base call comes first, so the callbacks assigned below stand whatever it leaves in them.
    ParameterViewController::connectToModel();
    parameterRefreshCallback = [this] (unsigned long, bool) { updateButtons(); };
    controlRefreshCallback = [this] { refreshLook(); };
    expressionNumberCallback = [this]
    {
        // The number comes from the marker, where refreshLook last wrote it; a view without a
        // marker reports noPedal.
        auto* marker = dynamic_cast<layout::ExpAssignmentMarker*> (viewComponent ("expAssignmentMarker"));
        return marker != nullptr ? marker->getExpression() : noPedal;
    };
}

void TextButtonSwitchViewController::refreshLook()
{
    setComponentVisible ("expressionLine", isAssigningThis());
    for (const char* id : indicatorIds)
        setStyleColour (viewComponent (id), "normalBackgroundColour", getAccentColour());
    auto* marker = dynamic_cast<layout::ExpAssignmentMarker*> (viewComponent ("expAssignmentMarker"));
    // A null expressionParameter counts as no pedal, which hides the marker and gives the
    // indicators the accent colour.
    const int pedal = expressionParameter != nullptr ? expressionParameter->getExpression() : noPedal;
    if (marker != nullptr && expressionParameter != nullptr)
        marker->setExpression (pedal);
    updateSceneModeState();
    if (marker != nullptr)
        marker->setVisible (pedal != noPedal);
    // This last pass settles the indicator colour: "success" with a pedal assigned, the accent
    // colour without one.
    for (const char* id : indicatorIds)
        setStyleColour (viewComponent (id), "normalBackgroundColour", pedal != noPedal ? getColour ("success") : getAccentColour());
}

void TextButtonSwitchViewController::viewDidLoad()
{
    ParameterViewController::viewDidLoad();
    // Without a repository parameter the list is empty and the buttons keep the text they already
    // have.
    const auto names = repositoryParameter != nullptr ? repositoryParameter->getStepNames() : juce::StringArray();
    for (int i = 0; i < 2; ++i)
    {
        auto* button = dynamic_cast<velmo::layout::TextButton*> (viewComponent (buttonIds[i]));
        if (button == nullptr)
            continue;
        // Both buttons carry the same tag, the parameter's index, so the tag alone does not tell
        // them apart.
        button->setTag ((std::int64_t) parameterIndex);
        if (names.size() > i)
            button->setButtonText (names[i].toUpperCase());
    }
    updateButtons();
}

void TextButtonSwitchViewController::updateButtons()
{
    // A missing value reads as off, so button0 is then the chosen one.
    const bool on = parameterValue != nullptr && static_cast<bool> (parameterValue->get ("value"));
    for (int i = 0; i < 2; ++i)
        if (auto* button = dynamic_cast<juce::Button*> (viewComponent (buttonIds[i])))
        {
            // Off chooses button0 (false == false at i = 0) and on chooses button1 (true == true
            // at i = 1).
            const bool chosen = on == (i == 1);
            button->setToggleState (chosen, juce::dontSendNotification);
            // The mark is taken by position, so it has to be the button's first child.
            if (auto* mark = button->getChildComponent (0))
                mark->setVisible (chosen);
        }
}

void TextButtonSwitchViewController::viewDidAppear()
{
    ParameterViewController::viewDidAppear();
    viewDidLayout();
}

void TextButtonSwitchViewController::viewDidLayout()
{
    if (auto* slider = viewComponent ("sliderView"))
    {
        const int width = slider->getWidth();
        if (auto* button = viewComponent (expressionButtonId))
            button->setTopLeftPosition (width - 16, button->getY());
        if (auto* tooltip = viewComponent (parameterTooltipId))
            tooltip->setTopLeftPosition (width - 16, 0);
        if (auto* icon = viewComponent ("sceneIcon"))
            icon->setTopLeftPosition (width - (icon->getWidth() + 7), icon->getY());
    }
    auto* container = viewComponent ("buttonsContainer");
    if (container == nullptr)
        return;
    // A 200 wide container gives half = 100: buttons 92 wide at x 4 and 104, with 4 pixels at the
    // outer edges and 8 between them. A half below 9 gives width 0, so the width cannot go
    // negative.
    const int half = container->getWidth() / 2;
    const int width = half < 9 ? 0 : half - 8;
    const int x[] = { 4, half + 4 };
    for (int i = 0; i < 2; ++i)
        if (auto* button = viewComponent (buttonIds[i]))
            button->setBounds (x[i], button->getY(), width, button->getHeight());
}

// The scene icon stays hidden while this parameter is being assigned, even when scene mode asks
// for it.
void TextButtonSwitchViewController::updateSceneModeIndicator (bool shown) { setComponentVisible ("sceneIcon", shown && ! isAssigningThis()); }
} // namespace velmo::malvor::common
