/*
 * Drives one channel of a cabinet panel: its bypass, impulse response choice, phase switch and
 * four knobs. Parameters are addressed by a channel-relative number k, where 0 is bypass, 1 the
 * response name, 2 to 5 the knobs and 6 phase. Model changes reach refreshValue through node
 * observers, and the callback from setupController passes them to the matching update method; user
 * input goes the other way through registered actions that set parameter values. viewDidAppear
 * builds the response list and the knobs before its first refresh, because updateIrDisplay uses
 * both. The menu numbers its entries by walking channelList, and the choice is decoded by the same
 * walk.
 */
#include "app/ui/panels/CabsimChannelPanelViewController.h"

#include "app/modelRepo/Model.h"
#include "app/modelRepo/Parameter.h"
#include "app/modelRepo/Repository.h"
#include "app/program/ProgramNodes.h"
#include "app/state/DirectoryStateController.h"
#include "app/state/MainStateController.h"
#include "app/ui/layout/ApplicationColours.h"
#include "app/ui/panels/CabsimPanelViewController.h"
#include "app/ui/panels/IrUtils.h"
#include "app/ui/panels/SevrinCabsimPanelViewController.h"
#include "app/ui/panels/parameters/KnobViewController.h"
#include "app/ui/shell/ModelObservation.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/DrawableButton.h"
#include "velmo_layout/Images.h"
#include "velmo_layout/Meters.h"
#include "velmo_layout/TextButton.h"
#include "velmo_mvc/mvc/collections/ArrayModelNode.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"
#include "velmo_mvc/mvc/observers/ModelObserver.h"

namespace velmo::malvor::common
{
namespace
{
    using Observation = velmo::mvc::ModelObserverSpec;

    // Pi, as image rotation is given in radians.
    constexpr float halfTurn = 3.1415927f;
    // Palette indexes for the knob accents. Under a Sevrin parent one colour serves both channels.
    constexpr int leftKnobColour = 21, rightKnobColour = 28, sevrinKnobColour = 14;

    // The button and the menu entries both take their text from here, so a response reads the same
    // in both places.
    juce::String shownNameOf (const juce::String& irName) { return IrChannelDataFillStrategy::tokenOf (irName, 2); }

    // Returns null when the view is not loaded, the id is unknown or the component is not a label.
    // The pointer does not own the label, so use it at once and do not store it.
    juce::Label* labelOf (velmo::mvc::ViewController& controller, const char* id)
    {
        auto component = controller.isViewLoaded() ? controller.getComponent (id) : nullptr;
        return dynamic_cast<juce::Label*> (component.get());
    }
} // namespace

// A channel other than 1 becomes 0, so channelIndex is safe to use in the 8 * channelIndex
// arithmetic and in the choice between left and right view names.
CabsimChannelPanelViewController::CabsimChannelPanelViewController (int channel, velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                                    const juce::Identifier& identifier, const juce::String& viewFile)
    : BasePanelViewController (manager, parent, identifier, viewFile), channelIndex (channel == 1 ? 1 : 0)
{
    setupController();
}

// The animation's callback captures this, so it has to be cut off before the controller goes away.
CabsimChannelPanelViewController::~CabsimChannelPanelViewController() { endPhaseAnimation(); }

void CabsimChannelPanelViewController::setupController()
{
    setPanelSource (SlotModel, true);
    const auto block = getSourceModel();
    const auto count = block != nullptr ? (unsigned long) block->getNumParameters() : 0ul;
    // The count is unsigned, so count - 2 would wrap to a huge number for a model with no
    // parameters or just one.
    if (count > 2)
        addParameterRange ({ 0ul, count - 2 }, true);
    // Handles the three parameters this controller draws itself. Other indexes fall through, as
    // the knobs are child controllers of their own. The index is compared at call time, so a
    // changed channel offset is picked up.
    parameterRefreshCallback = [this] (unsigned long index, bool animated)
    {
        if (index == channelParameter (0))
            updateBypass();
        else if (index == channelParameter (1))
            updateIrDisplay();
        else if (index == channelParameter (6))
            updatePhase (animated);
    };
}

// Where this channel's block starts in the model's parameter list. A parent that is not a
// CabsimPanelViewController gives 0.
int CabsimChannelPanelViewController::getChannelOffset() const
{
    auto* cabinet = dynamic_cast<CabsimPanelViewController*> (getParent());
    return cabinet != nullptr ? cabinet->getChannelParameterOffset() : 0;
}

// Looks the parameter up in the program model, not among the panel's values, and gives null when
// there is no model or k lies past its end.
std::shared_ptr<program::Parameter> CabsimChannelPanelViewController::programParameter (int k) const
{
    const auto index = (int) channelParameter (k);
    return model != nullptr && index < model->getNumParameters() ? model->getParameter (index) : nullptr;
}

// A pedal takes precedence: a parameter driven by one gets no scene mark even if its sceneMode
// property is set.
bool CabsimChannelPanelViewController::sceneModeMarked (int k) const
{
    const auto parameter = programParameter (k);
    return parameter != nullptr && parameter->getExpression() == noPedal && parameter->get<bool> ("sceneMode");
}

// A value that is not a string gives empty text rather than its digits, so a number is not
// mistaken for a response name.
juce::String CabsimChannelPanelViewController::parameterText (unsigned long index) const
{
    if (index >= parameterValues.size() || parameterValues[index] == nullptr)
        return {};
    const auto value = parameterValues[index]->get ("value");
    return value.isString() ? value.toString() : juce::String();
}

bool CabsimChannelPanelViewController::parameterFlag (unsigned long index) const
{
    if (index >= parameterValues.size() || parameterValues[index] == nullptr)
        return false;
    const auto value = parameterValues[index]->get ("value");
    // The threshold is one half: 0.5 is on, 0.49 is off, and a void value is off.
    return ! value.isVoid() && static_cast<double> (value) >= 0.5;
}

std::shared_ptr<velmo::mvc::ModelNode> CabsimChannelPanelViewController::findLocalIr (const juce::String& key) const
{
    auto* main = getMainStateController();
    auto* directory = main != nullptr ? main->getDirectoryStateController() : nullptr;
    return directory != nullptr && key.isNotEmpty() ? directory->findLocalIR (key) : nullptr;
}

// Index of the parameter holding the name to show when a user response cannot be found. Each model
// family keeps the left name at its own index and the right one directly after it, so a Sevrin cab
// gives 19 for channel 0 and 20 for channel 1. Without a model the left index is 19 as well.
unsigned long CabsimChannelPanelViewController::missingNameParameter() const
{
    const int id = repositoryModel != nullptr ? repositoryModel->get<int> ("id") : 0;
    int left = 19;
    // The tests run from specific to general and the first match wins, so this id gets 42 or 43
    // even if a later test would also fit.
    if (id == 3008)
        left = 42;
    else if (repositoryModel != nullptr && repositoryModel->isSevrinCab())
        left = 19;
    else if (repositoryModel != nullptr && repositoryModel->isMerrowXCab())
        left = 26;
    else if (repositoryModel != nullptr && repositoryModel->hasProperty ("pluginId") && repositoryModel->getPluginId() >= 0)
        left = 29;
    return (unsigned long) (left + channelIndex);
}

//==============================================================================
void CabsimChannelPanelViewController::toggleIrButtons (bool on)
{
    for (const char* id : { "irButton", "irMenuButton" })
        if (auto* button = dynamic_cast<juce::Button*> (getComponent (id).get()))
            button->setToggleState (on, juce::dontSendNotification);
}

void CabsimChannelPanelViewController::registerActions()
{
    // Hover look for the button and its caret together. If either is toggled both stay pressed, so
    // leaving with the mouse does not undo the look of an open menu. The actions copy this lambda,
    // since the local one ends with the method.
    const auto highlight = [this] (juce::Button::ButtonState state) {
        auto* ir = dynamic_cast<juce::Button*> (getComponent ("irButton").get());
        auto* caret = dynamic_cast<juce::Button*> (getComponent ("irMenuButton").get());
        const bool down = (ir != nullptr && ir->getToggleState()) || (caret != nullptr && caret->getToggleState());
        for (auto* button : { ir, caret })
            if (button != nullptr)
                button->setState (down ? juce::Button::buttonDown : state);
    };
    registerAction ("highlightIrButtons", [highlight] (const ActionArguments&) { highlight (juce::Button::buttonOver); });
    registerAction ("unhighlightIrButtons", [highlight] (const ActionArguments&) { highlight (juce::Button::buttonNormal); });
    registerAction ("showIrMenu", [this] (const ActionArguments& arguments) {
        if (arguments.source != nullptr)
            showIrMenu (*arguments.source);
    });
    // Tags in the view are relative to the channel block, so the offset is added: offset 10 and
    // tag 1 address parameter 11. A missing source or negative tag gives the largest unsigned
    // long, which equals none of the indexes compared below.
    const auto offsetTag = [this] (const ActionArguments& arguments) {
        const auto tag = arguments.source != nullptr ? getNodeTag (*arguments.source) : -1;
        return tag < 0 ? ~0ul : (unsigned long) (getChannelOffset() + tag);
    };
    registerAction ("toggleParameterValue", [this, offsetTag] (const ActionArguments& arguments) { setParameterValue (offsetTag (arguments)); });
    registerAction ("setParameterValue", [this] (const ActionArguments& arguments) { setParameterValue (parameterTagOf (arguments), arguments.value); });
    // Converts to a string so that the parameter receives text and not whatever type the widget
    // supplied.
    registerAction ("setParameterValueFromText",
                    [this] (const ActionArguments& arguments) { setParameterValue (parameterTagOf (arguments), arguments.value.toString()); });
    // Opens the scene mode menu for bypass, response or phase. Other tags leave k at -1 and end
    // early.
    registerAction ("setParameterSceneMode", [this, offsetTag] (const ActionArguments& arguments) {
        const auto a = offsetTag (arguments);
        int k = -1;
        if (a == channelParameter (0))
        {
            // Puts the bypass button back to the stored value, so that asking for the menu does
            // not leave it showing a state the parameter does not have.
            updateBypass();
            k = 0;
        }
        else if (a == channelParameter (1))
        {
            toggleIrButtons (false);
            k = 1;
        }
        else if (a == channelParameter (6))
        {
            k = 6;
        }
        if (k < 0 || arguments.source == nullptr)
            return;
        // A parameter driven by a pedal gets no scene mode menu, matching the rule in
        // sceneModeMarked.
        if (auto parameter = programParameter (k); parameter != nullptr && parameter->getExpression() == noPedal)
            handleParameterSceneModeMenu (*arguments.source, a);
    });
}

// Common path for first display and later changes: the two hooks always surround the callback in
// this order. The animated flag matters to phase alone among the updates made here.
void CabsimChannelPanelViewController::refreshValue (unsigned long index, bool animated)
{
    willRefreshParameter (index, animated);
    if (parameterRefreshCallback)
        parameterRefreshCallback (index, animated);
    didRefreshParameter (index, animated);
}

void CabsimChannelPanelViewController::connectToModel()
{
    BasePanelViewController::connectToModel();
    if (sceneBypass != nullptr)
        observeModelNode (sceneBypass.get(), Observation ("bypass", Observation::didChangeLate, [this] { updateBypass(); }), 0);
    // Pairs each self-drawn parameter with the update of its own scene mark, so a change of
    // sceneMode touches one icon.
    const std::pair<int, std::function<void()>> marks[] = { { 0, [this] { updateBypassSceneModeIcon(); } },
                                                           { 1, [this] { updateIrSceneModeIcon(); } },
                                                           { 6, [this] { updatePhaseSceneModeIcon(); } } };
    for (const auto& [k, callback] : marks)
        if (auto parameter = programParameter (k))
            observeModelNode (parameter.get(), Observation ("sceneMode", Observation::didChangeLate, callback), 0);
    for (const int k : { 0, 1, 6 })
    {
        // The index is captured by value, so each observer stays tied to the parameter it was
        // registered for. Later changes are animated, unlike the first fill in viewDidAppear.
        const auto index = channelParameter (k);
        if (index < parameterValues.size() && parameterValues[index] != nullptr)
            observeModelNode (parameterValues[index].get(), Observation ("value", Observation::didChangeLate, [this, index] { refreshValue (index, true); }), 0);
    }
    auto* main = getMainStateController();
    auto* directory = main != nullptr ? main->getDirectoryStateController() : nullptr;
    if (auto folder = directory != nullptr ? directory->getLocalIRsRootFolder() : nullptr)
    {
        // Adding or removing a local file can turn a missing response into a found one, or the
        // reverse, without the parameter changing. The name is therefore refreshed on folder
        // changes too.
        ModelObservation observation;
        observation.node = folder;
        observation.onItemsChanged = [this] { refreshValue (channelParameter (1), false); };
        observation.onItemAdded = [this] (int) { refreshValue (channelParameter (1), false); };
        observation.onItemRemoved = [this] (int) { refreshValue (channelParameter (1), false); };
        registerNodeObserver (observation, false);
    }
}

void CabsimChannelPanelViewController::disconnectFromModel()
{
    removeAllNotificationObservers();
    BasePanelViewController::disconnectFromModel();
}

//==============================================================================
void CabsimChannelPanelViewController::viewDidAppear()
{
    BasePanelViewController::viewDidAppear();
    // Clears the target left by an earlier custom load; applyIrMenuChoice writes it again when the
    // user asks for the loader.
    if (gridModel != nullptr)
        gridModel->set ("cabsimChannelToLoadIrOn", 0);
    // updatePhase acts only on a difference from lastPhaseState, so the starting point has to be
    // what the button really shows in this view.
    if (auto* phase = dynamic_cast<juce::Button*> (getComponent ("phaseButton").get()))
        lastPhaseState = phase->getToggleState();

    auto* main = getMainStateController();
    auto* directory = main != nullptr ? main->getDirectoryStateController() : nullptr;
    const auto folder = directory != nullptr ? directory->getImpulseResponsesFolder() : nullptr;
    const auto items = folder != nullptr ? folder->getItems() : IrChannelDataFillStrategy::Items();
    const auto current = parameterText (channelParameter (1));
    // The strategy and list must exist before the refresh at the end, which asks the strategy for
    // the name prefix. The menu later reads the same list.
    irChannelStrategy = createIrChannelDataFillStrategy (current);
    irChannelStrategy->fillChannelList (channelList, items, current);

    const auto* sub = repositoryModel != nullptr ? repositoryModel->getSubCategory() : nullptr;
    const int subId = sub != nullptr ? sub->getId() : 0;
    // Subcategories 32 and 33 label the second knob BALANCE; viewDidLayout tests the same two ids
    // to make room for the longer word.
    const juce::StringArray labels { "LEVEL", subId == 32 || subId == 33 ? "BALANCE" : "PAN", "DIST", "POSITION" };
    const bool sevrin = dynamic_cast<SevrinCabsimPanelViewController*> (getParent()) != nullptr;
    const int colour = sevrin ? sevrinKnobColour : channelIndex == 0 ? leftKnobColour : rightKnobColour;
    // Container ids step by 8 per channel: parameter2 to parameter5 for channel 0 and parameter10
    // to parameter13 for channel 1.
    for (int k = 2; k <= 5; ++k)
    {
        const auto index = channelParameter (k);
        auto* parameter = repositoryParameterAt (index);
        const auto id = "parameter" + juce::String (8 * channelIndex + k);
        // The view can appear more than once, so the knob from the previous time is removed first.
        // This comes before the null test, so a parameter that no longer exists does not leave its
        // old knob behind.
        if (auto old = findChild (juce::Identifier (id + "ViewController")))
            removeChild (old);
        if (parameter == nullptr)
            continue;
        // The child is given the index the repository parameter itself reports, with a negative
        // one raised to 0 before the unsigned cast.
        auto knob = std::make_shared<KnobViewController> (SlotModel, (unsigned long) std::max (0, parameter->get<int> ("index")), getManager(), this,
                                                          juce::Identifier (id + "ViewController"), "cabsimKnobView.xml");
        knob->setAccentColourOverride (layout::paletteColour (colour));
        // The container has to be known before the child is shown. The name label below needs the
        // reverse order, as labelOf finds nothing until the child's view is loaded.
        knob->setContainer (id);
        addAndShowChild (knob, {});
        if (auto* name = labelOf (*knob, "name"))
            name->setText (labels[k - 2], juce::dontSendNotification);
        knob->updateSceneModeState();
    }

    updateBypass();
    updateBypassSceneModeIcon();
    updateIrSceneModeIcon();
    updatePhaseSceneModeIcon();
    // This first pass is not animated, so opening the panel does not spin the phase button.
    for (unsigned long index = 0; index < parameterValues.size(); ++index)
        if (parameterValues[index] != nullptr)
            refreshValue (index, false);
    // Repeats the layout step because the knobs have only just been created and an earlier layout
    // could not have placed their labels.
    viewDidLayout();
}

void CabsimChannelPanelViewController::viewDidLayout()
{
    BasePanelViewController::viewDidLayout();
    const auto* sub = repositoryModel != nullptr ? repositoryModel->getSubCategory() : nullptr;
    const bool stereo = sub != nullptr && (sub->getId() == 32 || sub->getId() == 33);
    // Horizontal positions of name and value for knobs 2 to 5. BALANCE starts further left than
    // PAN, 18 against 32, and its value moves right from 55 to 70 to clear it.
    const std::pair<int, int> places[] = { { 27, 60 }, stereo ? std::pair<int, int> { 18, 70 } : std::pair<int, int> { 32, 55 }, { 29, 57 }, { 16, 72 } };
    for (int k = 2; k <= 5; ++k)
    {
        auto child = findChild (juce::Identifier ("parameter" + juce::String (8 * channelIndex + k) + "ViewController"));
        // Layout may run before viewDidAppear has built the knobs.
        if (child == nullptr || ! child->isViewLoaded())
            continue;
        const auto [nameX, valueX] = places[k - 2];
        // Moves a part sideways and keeps its height. Parts the knob view lacks are skipped.
        const auto moveX = [&child] (const char* id, int x) {
            if (auto part = child->getComponent (id))
                part->setTopLeftPosition (x, part->getY());
        };
        moveX ("name", nameX);
        moveX ("knobValue", valueX);
        moveX ("knobValueLabel", valueX);
    }
}

//==============================================================================
void CabsimChannelPanelViewController::updateBypass()
{
    const bool blocked = sceneBypass != nullptr && isBypassed();
    const bool off = parameterFlag (channelParameter (0));
    if (auto part = getComponent ("topBarDisabledMask"))
        part->setVisible (blocked);
    if (auto* button = dynamic_cast<juce::Button*> (getComponent ("bypassButton").get()))
        button->setToggleState (off, juce::dontSendNotification);
    if (auto part = getComponent ("panelDisabledMask"))
        part->setVisible (blocked || off);
}

void CabsimChannelPanelViewController::updateBypassSceneModeIcon()
{
    if (auto part = getComponent ("bypassSceneModeIcon"))
        part->setVisible (sceneModeMarked (0));
}

void CabsimChannelPanelViewController::updateIrSceneModeIcon()
{
    if (auto part = getComponent ("irSceneModeIcon"))
        part->setVisible (sceneModeMarked (1));
}

void CabsimChannelPanelViewController::updatePhaseSceneModeIcon()
{
    if (auto part = getComponent ("phaseSceneModeIcon"))
        part->setVisible (sceneModeMarked (6));
}

// Shows the response in one of four ways: a found user file, a missing user file with a name, no
// user file chosen, or a factory response.
void CabsimChannelPanelViewController::updateIrDisplay()
{
    if (! isViewLoaded())
        return;
    // Both missing marks are hidden first, so the branches below only need to show the one that
    // applies.
    const auto missingView = juce::String (channelIndex == 0 ? "missingIRMaskLeft" : "missingIRMaskRight");
    if (auto part = getComponent (missingView))
        part->setVisible (false);
    if (auto part = getComponent ("missingIrIcon"))
        part->setVisible (false);

    auto* button = dynamic_cast<juce::Button*> (getComponent ("irButton").get());
    const auto show = [button] (const juce::String& text) {
        if (button != nullptr)
            button->setButtonText (text);
    };
    const auto text = parameterText (channelParameter (1));
    // A value counts as a user response by its key form, by the folder prefix or by the literal
    // "CustomIR". Anything else is treated as a factory name.
    const bool custom = IrUtils::isUserIrKey (text) || text.startsWith (userIrFolderPrefix) || text == "CustomIR";
    bool masked = false;
    if (custom)
    {
        if (auto found = findLocalIr (text))
        {
            show (found->get ("name").toString());
            masked = true;
        }
        else
        {
            juce::String name;
            // The name is what follows the prefix, up to the first dot: after the prefix,
            // "room.v2.wav" gives "room". Keys without the prefix carry no name, so it is read
            // from the separate parameter instead.
            if (text.startsWith (userIrFolderPrefix))
                name = text.substring (juce::String (userIrFolderPrefix).length()).upToFirstOccurrenceOf (".", false, false);
            else
                name = parameterText (missingNameParameter());
            // "default" stands for no file chosen and takes the branch with the icon. Any other
            // name gets the missing mask, and the return leaves the knob masks and an open menu as
            // they were.
            if (name != "default")
            {
                show (name);
                if (auto part = getComponent (missingView))
                    part->setVisible (true);
                if (auto* label = labelOf (*this, "missingIrName"))
                    label->setText (name + ".wav", juce::dontSendNotification);
                return;
            }
            show (missingIrText);
            if (auto part = getComponent ("missingIrIcon"))
                part->setVisible (true);
            masked = true;
        }
    }
    else
    {
        // The strategy is null until the view has appeared; the name is then shown without a
        // prefix.
        const auto prefix = irChannelStrategy != nullptr ? irChannelStrategy->getIrNamePrefix (text) : juce::String();
        show (prefix.isEmpty() ? shownNameOf (text) : "[" + prefix + "] " + shownNameOf (text));
    }
    // Knobs 4 and 5, DIST and POSITION, are masked for a user response and freed for a factory
    // one. The mask must stop taking clicks when hidden from use, so both settings follow the same
    // flag.
    for (const int k : { 5, 4 })
        if (auto child = findChild (juce::Identifier ("parameter" + juce::String (8 * channelIndex + k) + "ViewController")); child != nullptr && child->isViewLoaded())
            if (auto mask = child->getComponent ("disabledMask"))
            {
                mask->setVisible (masked);
                mask->setInterceptsMouseClicks (masked, masked);
            }
    // An open menu was filled with the previous name ticked, so it is closed once the name
    // changes.
    if (irMenuOpen)
        dismissAllMenus();
}

// The animation layer was handed the same shared object, so releasing it here need not destroy it.
// Clearing onValue makes sure that no later frame calls into this controller.
void CabsimChannelPanelViewController::endPhaseAnimation()
{
    if (phaseAnimation != nullptr)
    {
        phaseAnimation->stop();
        phaseAnimation->onValue = nullptr;
        phaseAnimation.reset();
    }
}

void CabsimChannelPanelViewController::updatePhase (bool animated)
{
    const bool on = parameterFlag (channelParameter (6));
    // Repeated refreshes with the same value stop here, so they neither restart a running turn nor
    // jump to its end.
    if (on == lastPhaseState)
        return;
    // An earlier turn must end first, or two animations would write the rotation of the same
    // button.
    endPhaseAnimation();
    if (auto led = findComponent<velmo::layout::DrawableLed> ("phaseLed"))
        led->setState (on);
    auto button = findComponent<velmo::layout::DrawableButton> ("phaseButton");
    // The toggle state is set before the animation starts because each frame reads it to choose
    // the direction.
    if (button != nullptr)
        button->setToggleState (on, juce::dontSendNotification);
    auto* layer = isViewLoaded() ? getAnimationLayer() : nullptr;
    if (animated && layer != nullptr)
    {
        phaseAnimation = std::make_shared<velmo::layout::VariantAnimation<float>> (
            juce::Identifier (phaseAnimationName), juce::Range<float> (0.0f, halfTurn), (double) phaseAnimationMs,
            velmo::layout::Animation::easeInOutSine,
            [this] (float v) {
                // v runs from 0 to pi. Switching on turns from 0 to -pi, switching off from -pi
                // back to 0, so both ends match the angles set directly in the branch without
                // animation.
                if (auto turned = findComponent<velmo::layout::DrawableButton> ("phaseButton"))
                    turned->setImageRotation (turned->getToggleState() ? -v : v - halfTurn);
            },
            std::function<void()>());
        layer->commitAnimation (phaseAnimation);
    }
    else if (button != nullptr)
    {
        button->setImageRotation (on ? -halfTurn : 0.0f);
    }
    lastPhaseState = on;
}

//==============================================================================
void CabsimChannelPanelViewController::fillIrMenu (juce::PopupMenu& menu, unsigned long parameter)
{
    const auto current = parameterText (parameter);
    int number = 0;
    bool ticked = false;
    for (const auto& [key, items] : channelList)
    {
        if (key.isNotEmpty())
            menu.addSectionHeader ("SPEAKER: " + (irChannelStrategy != nullptr ? irChannelStrategy->getGroupDisplayName (key) : key));
        for (auto it = items.rbegin(); it != items.rend(); ++it)
        {
            const auto name = IrChannelDataFillStrategy::nameOf (*it);
            const bool isCurrent = name == current;
            ticked = ticked || isCurrent;
            menu.addItem (++number, shownNameOf (name), true, isCurrent);
        }
    }
    menu.addSeparator();
    juce::String customText (loadCustomIrText);
    // With no listed response current, the custom entry carries the tick, and shows the user
    // file's name if that file is found.
    if (! ticked)
        if (auto found = findLocalIr (current); found != nullptr && found->get ("name").toString().isNotEmpty())
            customText = found->get ("name").toString();
    menu.addItem (customIrItem, customText, true, ! ticked);
}

// Opens the menu from the name button, its caret or the missing-file button. It is always attached
// to the name button, whose toggle state is brought into line first when another component was
// clicked.
void CabsimChannelPanelViewController::showIrMenu (juce::Component& component)
{
    auto* irButton = dynamic_cast<juce::Button*> (getComponent ("irButton").get());
    if (irButton == nullptr)
        return;
    const auto name = component.getName();
    unsigned long parameter = 0;
    if (name == "irMenuButton")
    {
        if (auto* caret = dynamic_cast<juce::Button*> (&component))
            irButton->setToggleState (caret->getToggleState(), juce::dontSendNotification);
        parameter = (unsigned long) (getChannelOffset() + getNodeTag (component));
    }
    else if (name == "missingIrButton")
    {
        irButton->setToggleState (true, juce::dontSendNotification);
        auto mask = getComponent (channelIndex == 0 ? "missingIRMaskLeft" : "missingIRMaskRight");
        // Here the tag comes from the mask rather than the clicked button. Without a mask the
        // response parameter is worked out directly: 1 for channel 0, 9 for channel 1, plus the
        // offset.
        parameter = (unsigned long) (getChannelOffset() + (mask != nullptr ? getNodeTag (*mask) : 8 * channelIndex + 1));
    }
    else
    {
        parameter = (unsigned long) (getChannelOffset() + getNodeTag (component));
    }
    irMenuOpen = true;
    // The menu answers later, perhaps after this controller is gone. The weak pointer lets the
    // callback notice that before it touches any member.
    std::weak_ptr<bool> weak = alive;
    showToggleButtonMenu (*irButton, getDefaultMenuOptions().withTargetComponent (irButton), "malvorCabIrMenu",
                          [this, parameter] (juce::PopupMenu& menu) { fillIrMenu (menu, parameter); },
                          [this, weak, parameter] (int choice) {
                              if (weak.lock() == nullptr)
                                  return;
                              // irMenuOpen is still true while the choice is applied, so a name
                              // change that arrives during the call also closes the menus.
                              applyIrMenuChoice (choice, parameter);
                              irMenuOpen = false;
                          });
}

void CabsimChannelPanelViewController::applyIrMenuChoice (int number, unsigned long parameter)
{
    if (number == customIrItem)
    {
        if (gridModel != nullptr)
        {
            // The target parameter is written before the list is made visible, so an observer of
            // the visibility already finds where to load.
            gridModel->set ("cabsimChannelToLoadIrOn", (int) parameter);
            gridModel->set ("irLoaderListVisible", true);
        }
        return;
    }
    // Repeats the walk of fillIrMenu, backwards within each group, until the count reaches the
    // chosen number.
    int counted = 0;
    if (number >= 1)
        for (const auto& [key, items] : channelList)
            for (auto it = items.rbegin(); it != items.rend(); ++it)
                if (++counted == number)
                {
                    setParameterValue (parameter, juce::var (IrChannelDataFillStrategy::nameOf (*it)));
                    return;
                }
    // Reached when the menu was dismissed or the number matches no entry; the caret is released
    // and the parameter stays as it was.
    if (auto* caret = dynamic_cast<juce::Button*> (getComponent ("irMenuButton").get()))
        caret->setToggleState (false, juce::dontSendNotification);
}
} // namespace velmo::malvor::common
