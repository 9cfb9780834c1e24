/*
 * Gives the synth panel sections their shared groundwork: parameter access by panel index, actions
 * that edit the parameter their sender is tagged with, and lookup of view components by name.
 * connectToModel sets the panel's source and parameter range, so derived classes call it before
 * adding their own observers. Reads turn an index the block lacks into a void value, zero or null,
 * and the component helpers ignore a name the view lacks. For the envelope parameters, one signed
 * value stands for decay below zero and attack above it, and two methods convert between it and a
 * time.
 */
#include "app/ui/panels/synth/MonosynthBaseViewController.h"

#include "app/modelRepo/Model.h"
#include "app/program/ProgramNodes.h"
#include "velmo_core/utils/IdentifierCache.h"
#include "velmo_layout/Tree.h"
#include "velmo_mvc/mvc/observers/ModelObserver.h"
#include "velmo_mvc_controllers/controllers/ModalWrapperController.h"

namespace velmo::malvor::common
{
namespace
{
    using Observation = velmo::mvc::ModelObserverSpec;

    bool approximatelyEqual (float a, float b)
    {
        // The allowed difference grows with the numbers compared: near 1000 it is about 0.00012.
        // The first test covers values next to zero, where that relative allowance shrinks to
        // almost nothing.
        const float difference = std::abs (a - b);
        return difference <= std::numeric_limits<float>::min()
               || difference <= std::max (std::abs (a), std::abs (b)) * std::numeric_limits<float>::epsilon();
    }
} // namespace

MonosynthBaseViewController::MonosynthBaseViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                          const juce::Identifier& identifier, const juce::String& viewFile)
    : BasePanelViewController (manager, parent, identifier, viewFile)
{
}

MonosynthBaseViewController::MonosynthBaseViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                          const juce::Identifier& identifier, const juce::String& viewFile,
                                                          std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : BasePanelViewController (manager, parent, identifier, viewFile, std::move (definition))
{
}

MonosynthBaseViewController::~MonosynthBaseViewController() = default;

void MonosynthBaseViewController::connectToModel()
{
    BasePanelViewController::connectToModel();
    setPanelSource (SlotModel, true);
    connectToBypassParameter();
    const int count = repositoryModel != nullptr ? repositoryModel->getNumParameters() : 0;
    // The last two repository parameters stay out of the bounds: a count of 12 passes 0 and 10.
    // The check also keeps a count of 0 or 1 from going negative and turning into a huge unsigned
    // number.
    if (count > 2)
        addParameterRange ({ 0ul, (unsigned long) (count - 2) }, true);
    // updateDisabledMasks is virtual, so a change of the scene bypass redraws the masks of the
    // derived section.
    if (sceneBypass != nullptr)
        observeModelNode (sceneBypass.get(), Observation ("bypass", Observation::didChangeLate, [this] { updateDisabledMasks(); }), 0);
}

void MonosynthBaseViewController::registerActions()
{
    BasePanelViewController::registerActions();

    // Each action's sender is tagged with the panel parameter it edits; a block that lacks
    // the parameter gets no write.
    const auto tagged = [this] (std::function<void (unsigned long, const juce::var&)> write)
    {
        // write is captured by value because the returned lambda is used after tagged has
        // returned.
        return [this, write] (const ActionArguments& arguments)
        {
            const auto index = parameterTagOf (arguments);
            if (index < parameterValues.size())
                write (index, arguments.value);
        };
    };
    registerAction ("toggleParameterValue", tagged ([this] (unsigned long index, const juce::var&) { setParameterValue (index); }));
    registerAction ("setParameterValueOn", tagged ([this] (unsigned long index, const juce::var&) { setParameterValue (index, juce::var (1)); }));
    registerAction ("setParameterValueOff", tagged ([this] (unsigned long index, const juce::var&) { setParameterValue (index, juce::var (0)); }));
    registerAction ("setParameterValue", tagged ([this] (unsigned long index, const juce::var& value) { setParameterValue (index, value); }));
    registerAction ("setParameterValueFromText", tagged ([this] (unsigned long index, const juce::var& value)
    {
        // Text for the two envelope parameters is a signed time that must first be converted to
        // the parameter's scale; other parameters receive the text as it is.
        if (index == filterEnvelopeParameter || index == amplifierEnvelopeParameter)
            setDecayAttackFromText (index, value.toString());
        else
            setParameterValue (index, value.toString());
    }));
}

void MonosynthBaseViewController::updateDisabledMasks() {}

std::unordered_map<int, juce::String> MonosynthBaseViewController::getSceneModeIcons() { return {}; }

//==============================================================================
MonosynthBaseViewController::DecayAttackDisplay MonosynthBaseViewController::getDecayAttackDisplay (float value) const
{
    // The scale runs from -100 to 100, with the decay half reversed: -25 gives position 0.75 in
    // decayRange and -100 gives 0, while 40 gives position 0.4 in attackRange. Values beyond the
    // scale are held at the end of their range.
    if (std::abs (value) < std::numeric_limits<float>::min())
        return { "DECAY/ATTACK", 0.0f };
    if (value < 0.0f)
        return { "DECAY", decayRange.convertFrom0to1 (juce::jlimit (0.0f, 1.0f, std::abs (std::abs (value) - 100.0f) * 0.01f)) };
    return { "ATTACK", attackRange.convertFrom0to1 (juce::jlimit (0.0f, 1.0f, value * 0.01f)) };
}

// The inverse of getDecayAttackDisplay, with decay passed as a negative time: a decay at position
// 0.75 of its range gives 75 - 100 = -25. A time outside the limits gives no value, while zero and
// NaN give 0.
std::optional<float> MonosynthBaseViewController::getDecayAttackValueForTime (float time) const
{
    if (std::isnan (time))
        return 0.0f;
    if (time < 0.0f)
    {
        const float decay = std::abs (time);
        // The end of the limits has its own test, so the longest time is accepted even when a
        // rounding error puts it slightly past the end.
        if (std::isinf (decay) || ! (decayLimits.contains (decay) || approximatelyEqual (decay, decayLimits.getEnd())))
            return std::nullopt;
        return 100.0f * decayRange.convertTo0to1 (decay) - 100.0f;
    }
    if (time > 0.0f)
    {
        if (std::isinf (time) || ! (attackLimits.contains (time) || approximatelyEqual (time, attackLimits.getEnd())))
            return std::nullopt;
        return 100.0f * attackRange.convertTo0to1 (time);
    }
    return 0.0f;
}

void MonosynthBaseViewController::setDecayAttackFromText (unsigned long index, const juce::String& text)
{
    // Text that does not start with a number reads as 0, which is accepted and stored as 0.
    const float time = text.getFloatValue();
    if (const auto value = getDecayAttackValueForTime (time))
    {
        setParameterValue (index, juce::var ((double) *value));
        return;
    }
    // The view shows the unchanged value again; the toast names the accepted times.
    refreshParameterViewController (index);
    if (parameterRefreshCallback)
        parameterRefreshCallback (index, false);
    // Decay limits are negated and swapped so that the smaller number comes first: limits of 2 to
    // 30 would be shown as -30 to -2, matching the sign the user types.
    if (time < 0.0f)
        showValueOutOfRangeToast (-decayLimits.getEnd(), -decayLimits.getStart());
    else
        showValueOutOfRangeToast (attackLimits.getStart(), attackLimits.getEnd());
}

//==============================================================================
juce::var MonosynthBaseViewController::valueOf (unsigned long index) const
{
    if (index >= parameterValues.size() || parameterValues[index] == nullptr)
        return {};
    return parameterValues[index]->get ("value");
}

int MonosynthBaseViewController::roundedValueOf (unsigned long index) const
{
    const auto value = valueOf (index);
    return value.isVoid() ? 0 : juce::roundToInt ((double) value);
}

std::shared_ptr<program::Parameter> MonosynthBaseViewController::programParameterAt (unsigned long index) const
{
    // The count is raised to at least 0 before the cast, since a negative one would become a huge
    // unsigned number and let any index through.
    if (model == nullptr || index >= (unsigned long) std::max (0, model->getNumParameters()))
        return nullptr;
    return model->getParameter ((int) index);
}

bool MonosynthBaseViewController::showsSceneMode (unsigned long index) const
{
    auto parameter = programParameterAt (index);
    // An assigned pedal hides the scene-mode mark even while the parameter's scene mode is on.
    return parameter != nullptr && parameter->hasNoExpression() && parameter->get<bool> ("sceneMode");
}

void MonosynthBaseViewController::updateSceneModeIcon (int index)
{
    const auto icons = getSceneModeIcons();
    const auto found = icons.find (index);
    if (found != icons.end() && index >= 0)
        showComponent (found->second, showsSceneMode ((unsigned long) index));
}

void MonosynthBaseViewController::observeSceneMode (unsigned long index, std::function<void()> changed)
{
    if (auto parameter = programParameterAt (index))
        observeModelNode (parameter.get(), Observation ("sceneMode", Observation::didChangeLate, std::move (changed)), 0);
}

void MonosynthBaseViewController::swapPedalOf (const program::Parameter& parameter)
{
    // Pedals 1 and 2 change places; any other value, such as no pedal, sends nothing.
    const int pedal = parameter.getExpression();
    if (pedal == 2)
        sendExpressionAssignment (parameter, 1);
    else if (pedal == 1)
        sendExpressionAssignment (parameter, 2);
}

void MonosynthBaseViewController::removeSection (const char* identifier)
{
    if (auto child = findChild (juce::Identifier (identifier)))
        removeChild (child);
}

std::shared_ptr<velmo::mvc::ViewController> MonosynthBaseViewController::showSection (const char* identifier)
{
    // One identifier serves as the child's name, its type and, with ".xml" added, its view
    // definition, so the three must match.
    auto options = velmo::mvc::ModalWrapperControllerOptions().withName (identifier).withType (identifier).withDefinition (juce::String (identifier) + ".xml");
    options.wrapInModal = false;
    return getOrCreateChild (options);
}

//==============================================================================
juce::Component* MonosynthBaseViewController::componentOf (const velmo::mvc::ViewController& controller, const juce::String& id)
{
    auto view = controller.getView();
    auto* tree = view != nullptr ? view->getTree() : nullptr;
    if (tree == nullptr)
        return nullptr;
    const auto name = velmo::IdentifierCache::get (id);
    return tree->hasComponent (name) ? tree->findComponent (name).get() : nullptr;
}

void MonosynthBaseViewController::showComponent (const juce::String& id, bool visible) const
{
    if (auto* component = headerComponent (id))
        component->setVisible (visible);
}

void MonosynthBaseViewController::selectButton (const juce::String& id, bool selected) const
{
    auto* button = dynamic_cast<juce::Button*> (headerComponent (id));
    if (button == nullptr)
        return;
    button->setToggleState (selected, juce::dontSendNotification);
    // Just the first direct child whose name contains "SelectedIndicator" follows the selection;
    // indicators nested deeper are not reached.
    for (auto* child : button->getChildren())
        if (child->getName().contains ("SelectedIndicator"))
        {
            child->setVisible (selected);
            break;
        }
}
} // namespace velmo::malvor::common
