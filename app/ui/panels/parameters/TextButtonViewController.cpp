/*
 * Drives one toggling button whose text, colours and pedal display follow an on/off parameter. The
 * constructor installs the refresh callbacks, which find the button by id each time they run. A
 * value refresh sets the toggle and then the text, either through customTextCallback or
 * updateButtonText. The registered actions change the pedal assignment through expressionParameter
 * and exist only when there is one.
 */
#include "app/ui/panels/parameters/TextButtonViewController.h"

#include "app/modelRepo/Parameter.h"
#include "velmo_layout/TextButton.h"
#include "velmo_layout/TextLabel.h"

namespace velmo::malvor::common
{
TextButtonViewController::TextButtonViewController (ModelType type, unsigned long index, velmo::mvc::Manager& manager,
                                                    velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                                    const juce::String& viewFile)
    : ParameterViewController (type, index, manager, parent, identifier, viewFile)
{
    // The qualified call runs this class's version; an override in a subclass is not reached from
    // here, so a subclass has to run its own setup.
    TextButtonViewController::setupController();
}

TextButtonViewController::~TextButtonViewController() = default;

void TextButtonViewController::setButtonToggles (std::initializer_list<const char*> ids)
{
    // The step is read once, so the buttons named in one call all get the same state.
    const bool on = isStepOn();
    for (const char* id : ids)
        if (auto* button = dynamic_cast<juce::Button*> (viewComponent (id)))
            button->setToggleState (on, juce::dontSendNotification);
}

void TextButtonViewController::setupController()
{
    showsName = false;
    parameterRefreshCallback = [this] (unsigned long, bool)
    {
        setButtonToggles ({ buttonId });
        auto button = findComponent<velmo::layout::TextButton> (buttonId);
        // The toggle has already been set by now; without a TextButton under this id there is no
        // text to write.
        if (button == nullptr)
            return;
        if (customTextCallback)
            customTextCallback (*button);
        else
            updateButtonText (*button);
    };
    controlRefreshCallback = [this]
    {
        auto button = findComponent<velmo::layout::TextButton> (buttonId);
        setStyleColour (button.get(), "selectedBackgroundColour", getAccentColour());
        // The selected text turns to the "success" colour while a pedal is assigned, and the
        // selected background keeps the accent colour.
        setStyleColour (button.get(), "selectedTextColour", getColour (hasAssignedPedal() ? "success" : "N20"));
        showExpressionOn (button.get());
        updateSceneModeState();
    };
    expressionNumberCallback = [this] { return expressionNumberOf (findComponent<velmo::layout::TextButton> (buttonId)); };
}

void TextButtonViewController::updateButtonText (velmo::layout::TextButton& button)
{
    // With no parameter or no values the present text stays.
    if (repositoryParameter == nullptr || parameterValues.empty())
        return;
    // The button names what a click gives: step 0 shows the text of value 1, with its units.
    const bool on = static_cast<bool> (getParameterIntValue (0));
    // On (1) asks for the text of value 0, and off (0) for the text of value 1. The units are
    // appended directly, with no space added here.
    const auto [value, units] = repositoryParameter->getText (juce::var (on ? 0 : 1), true);
    const auto text = value + units;
    // When the view has a separate text label, that label takes the text and the button's own text
    // is left alone.
    if (auto* label = dynamic_cast<velmo::layout::TextLabel*> (viewComponent (textLabelId)))
        label->setText (text, juce::dontSendNotification);
    else
        button.setButtonText (text);
}

void TextButtonViewController::registerActions()
{
    ParameterViewController::registerActions();
    // The actions below use expressionParameter without checking it again, so they are registered
    // only when it is set.
    if (expressionParameter == nullptr)
        return;
    registerAction ("toggleMuteSoloExpression", [this] (const ActionArguments& arguments)
    {
        // Pedal 1 is the choice when none is assigned yet; otherwise the number in use is passed
        // on, and the action ends if nothing can supply it.
        int number = 1;
        if (hasAssignedPedal())
        {
            if (! expressionNumberCallback)
                return;
            number = expressionNumberCallback();
        }
        // The source's component name goes along with the request; it is empty when the action has
        // no source.
        const auto name = arguments.source != nullptr ? arguments.source->getName() : juce::String();
        applyExpressionSoloMuteButton (name, *expressionParameter, number);
    });
    registerAction ("toggleMuteSoloExpressionType", [this] (const ActionArguments&)
    {
        if (! isExpAssignmentMode())
            return;
        // Swaps the two pedals, 2 to 1 and 1 to 2. With any other value, such as no pedal, nothing
        // is sent.
        const int pedal = expressionParameter->getExpression();
        if (pedal == 2)
            sendExpressionSoloMuteAssignment (*expressionParameter, 1);
        else if (pedal == 1)
            sendExpressionSoloMuteAssignment (*expressionParameter, 2);
    });
}

void TextButtonViewController::viewDidLoad()
{
    ParameterViewController::viewDidLoad();
    setComponentVisible (containerId, true);
}

void TextButtonViewController::prepareSceneModeMenu() { redrawValues(); }

void TextButtonViewController::updateSceneModeIndicator (bool shown) { setComponentVisible (sceneIconId, shown); }
} // namespace velmo::malvor::common
