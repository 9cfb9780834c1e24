// The panel base's value writes: conversions, the write into the program, the send to the
// unit by the panel's kind, enabled-state dependencies and the out-of-range toast.

#include "app/ui/panels/BasePanelViewController.h"

#include "app/modelRepo/Model.h"
#include "app/modelRepo/Parameter.h"
#include "app/program/ProgramNodes.h"
#include "app/state/GridStateController.h"
#include "app/state/MainStateController.h"
#include "app/ui/panels/parameters/OutOfRangeToast.h"
#include "app/usb/UsbController.h"
#include "app/usb/senders/GridMessageSender.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"

#include <cmath>
#include <utility>
#include <vector>

namespace velmo::malvor::common
{
namespace
{
    // Reads a comma-separated property into trimmed, non-empty entries: "3, 5,," gives "3" and
    // "5". A missing property gives an empty list.
    juce::StringArray listOf (const modelRepo::Parameter& parameter, const char* name)
    {
        juce::StringArray items;
        items.addTokens (parameter.get (name).toString(), ",", "");
        items.trim();
        items.removeEmptyStrings();
        return items;
    }

    /** A position of 0..1; anything else that is not finite reads as 0. */
    float finitePosition (double position) { return std::isfinite (position) ? juce::jlimit (0.0f, 1.0f, (float) position) : 0.0f; }
} // namespace

//==============================================================================
juce::var BasePanelViewController::getParameterDefaultValue (unsigned long index) const
{
    auto* value = valueAt (index, "getParameterDefaultValue");
    auto* parameter = value != nullptr ? value->getRepositoryParameter() : nullptr;
    // Void stands for both a missing value and a value without a repository parameter.
    return parameter != nullptr ? parameter->get ("defaultValue") : juce::var();
}

juce::var BasePanelViewController::getParameterNormalisedValue (unsigned long index) const
{
    auto* value = valueAt (index, "getParameterNormalisedValue");
    auto* parameter = value != nullptr ? value->getRepositoryParameter() : nullptr;
    return parameter != nullptr ? parameter->convertTo0to1 (value->get ("value")) : juce::var();
}

juce::var BasePanelViewController::getParameterIntValue (unsigned long index) const
{
    auto* value = valueAt (index, "getParameterIntValue");
    auto* parameter = value != nullptr ? value->getRepositoryParameter() : nullptr;
    // Goes by way of the 0..1 position: the stored value is normalised first and then turned into
    // its step. Without a value or a repository parameter the result is 0.
    return parameter != nullptr ? parameter->getStepForNormalisedValue (parameter->convertTo0to1 (value->get ("value"))) : 0;
}

//==============================================================================
int BasePanelViewController::getPointChainNumber() const
{
    auto* grid = gridState();
    if (grid == nullptr)
        return -1;
    auto number = (int) grid->getSelectedPoint().first;
    auto pointChain = program != nullptr && number >= 0 ? program->getChain (number) : nullptr;
    // A chain with an odd index is reported as the one before it, so selected chain 3 gives 2. If
    // the chain cannot be looked up, the number is passed on unchanged, and a negative one tells
    // sendValue to send nothing.
    if (pointChain != nullptr && pointChain->isOddIndex())
        --number;
    return number;
}

// Sends one value to the unit, addressed by what is selected in the grid state: slot, chain number
// or port, depending on the panel's kind. A negative selection sends nothing, which also keeps it
// from being cast to a large unsigned address.
void BasePanelViewController::sendValue (unsigned long index, const program::ParameterValue& node, const juce::var& value)
{
    auto* main = mainState();
    auto* grid = gridState();
    if (main == nullptr || grid == nullptr || modelType == None)
        return;

    const GridMessageSender sender (main->getUsbController());
    const auto parameter = (std::uint32_t) index;
    switch (modelType)
    {
        case SlotModel:
        {
            const auto slot = grid->getSelectedSlot();
            if (slot.first >= 0 && slot.second >= 0)
                sender.updateParameter ((std::uint32_t) slot.first, (std::uint32_t) slot.second, parameter, node, value);
            break;
        }
        case Splitter:
        case Mixer:
        {
            const int number = getPointChainNumber();
            if (number < 0)
                break;
            if (modelType == Splitter)
            {
                auto splitter = chain != nullptr ? chain->getSplitter (0) : nullptr;
                const int id = splitter != nullptr ? splitter->getId() : 0;
                // The last argument is true for splitter ids 10000 to 10002, both ends included. A
                // missing splitter counts as id 0 and gives false.
                sender.updateSplitterParameter ((std::uint32_t) number, parameter, node, value, id >= 10000 && id <= 10002);
            }
            else
                sender.updateMixerParameter ((std::uint32_t) number, parameter, node, value);
            break;
        }
        case InputPort:
            if (const int port = grid->getSelectedInputPort(); port >= 0)
                sender.updateInputParameter ((std::uint32_t) port, parameter, node, value);
            break;
        case OutputPort:
            if (const int port = grid->getSelectedOutputPort(); port >= 0)
                sender.updateOutputParameter ((std::uint32_t) port, parameter, node, value);
            break;
        case None:
            break;
    }
}

// The single path by which values reach the program and the unit. It does not run the parameters
// logic; that is left to setParameterValue. Returns false, with nothing written, when there is no
// value at the index.
bool BasePanelViewController::writeParameterValue (unsigned long index, juce::var value)
{
    if (valueAt (index, "writeParameterValue") == nullptr)
        return false;
    const auto node = parameterValues[index]; // kept alive for the call

    willSetParameterValue (index, value);

    auto* parameter = node->getRepositoryParameter();
    if (parameter != nullptr && parameter->get<bool> ("dynamic"))
    {
        // The caller gives a step of the block's own list of steps; fewer than two steps
        // leave one position only: the start.
        auto source = getSourceModel();
        auto programParameter = source != nullptr ? source->getParameter ((int) index) : nullptr;
        auto steps = programParameter != nullptr ? programParameter->getSubModel<velmo::mvc::ListModelNode> ("dynamicSteps") : nullptr;
        const int count = steps != nullptr ? steps->getNumItems() : 0;
        // With five steps, step 2 gives 2 / 4 = 0.5 and step 7 is held at 1. The position is then
        // converted to the parameter's range, so what gets stored and sent is a value and not a
        // step.
        const float position = count >= 2 ? finitePosition ((double) ((float) (double) value / (float) (count - 1))) : 0.0f;
        value = parameter->convertFrom0to1 (position);
    }

    // The value is stored before the hook, the send and the toggled states, because
    // computeToggledState reads it back from the node and would otherwise judge the old one.
    node->set ("value", value);
    didSetParameterValue (index);
    sendValue (index, *node, value);
    updateToggledStates (index);
    return true;
}

bool BasePanelViewController::setParameterValue (unsigned long index, juce::var value)
{
    if (! writeParameterValue (index, std::move (value)))
        return false;
    if (parametersLogic != nullptr)
    {
        // The logic may change further parameters in response. Its setter calls
        // writeParameterValue directly, so those changes are stored and sent but do not start the
        // logic again, which could otherwise recurse without end.
        GridStateController::ModelParametersLogic::Setter setter = [this] (std::uint64_t changed, juce::var changedValue)
        { writeParameterValue ((unsigned long) changed, std::move (changedValue)); };
        parametersLogic->onParameterChanged (index, setter);
    }
    return true;
}

bool BasePanelViewController::setParameterNormalisedValue (unsigned long index, juce::var position)
{
    auto* value = valueAt (index, "setParameterNormalisedValue");
    if (value == nullptr)
        return false;
    auto* parameter = value->getRepositoryParameter();
    // Without a repository parameter there is no range to convert to, and the position is written
    // as it is.
    return setParameterValue (index, parameter != nullptr ? parameter->convertFrom0to1 (position) : position);
}

bool BasePanelViewController::setParameterStep (unsigned long index, juce::var step)
{
    auto* value = valueAt (index, "setParameterStep");
    if (value == nullptr)
        return false;
    auto* parameter = value->getRepositoryParameter();
    // A parameter without a "steps" property counts as having none. With three steps, step 1
    // becomes 1 / 2 = 0.5 and step 2 becomes 1.
    const int steps = parameter != nullptr && parameter->hasProperty ("steps") ? parameter->get<int> ("steps") : 0;
    // One step (or none) has no second position to divide by: the start. The position is the
    // step's place in the parameter's range, written as the value it stands for.
    const float position = steps >= 2 ? finitePosition ((double) ((float) (double) step / (float) (steps - 1))) : 0.0f;
    return setParameterValue (index, parameter != nullptr ? parameter->convertFrom0to1 ((double) position) : juce::var ((double) position));
}

bool BasePanelViewController::setParameterLegalValue (unsigned long index, juce::var value)
{
    auto* node = valueAt (index, "setParameterLegalValue");
    if (node == nullptr)
        return false;
    auto* parameter = node->getRepositoryParameter();
    // Snaps to a value the parameter allows before writing; without a repository parameter the
    // value goes through unchanged.
    return setParameterValue (index, parameter != nullptr ? parameter->snapToLegalValue (value) : value);
}

// Takes text as the user would enter it. A void conversion means the text stands for no acceptable
// value, and nothing is written.
bool BasePanelViewController::setParameterValue (unsigned long index, const juce::String& text)
{
    auto* node = valueAt (index, "setParameterValue");
    if (node == nullptr)
        return false;
    auto* parameter = node->getRepositoryParameter();
    const auto value = parameter != nullptr ? parameter->getValueForText (text) : juce::var();
    if (value.isVoid())
    {
        // The stored value has not changed, so no model update would replace the rejected text.
        // The refresh is therefore run by hand, on this panel and then on the control bound to the
        // parameter, before the toast shows the allowed range.
        willRefreshParameter (index, false);
        if (parameterRefreshCallback)
            parameterRefreshCallback (index, false);
        didRefreshParameter (index, false);
        refreshParameterViewController (index);
        if (parameter != nullptr)
            showValueOutOfRangeToast (*parameter);
        return false;
    }
    return setParameterValue (index, value);
}

// Flips an on/off parameter by negating the stored value read as a bool.
bool BasePanelViewController::setParameterValue (unsigned long index)
{
    auto* node = valueAt (index, "setParameterValue");
    if (node == nullptr)
        return false;
    auto* grid = gridState();
    // While expression assignment is selected, a parameter that already has an expression assigned
    // is not flipped, and the caller gets false.
    if (grid != nullptr && grid->isExpAssignmentSelected() && ! programParameters.empty())
        if (index < programParameters.size() && programParameters[index] != nullptr && programParameters[index]->getExpression() != 0)
            return false;
    return setParameterValue (index, juce::var (! static_cast<bool> (node->get ("value"))));
}

//==============================================================================
bool BasePanelViewController::computeToggledState (unsigned long index) const
{
    auto* parameter = repositoryParameterAt (index);
    if (parameter == nullptr)
        return true;
    const auto on = listOf (*parameter, "toggleOn");
    const auto off = listOf (*parameter, "toggleOff");
    if (on.isEmpty() && off.isEmpty())
        return true;

    // "toggleStep" says which steps count as on; without it only step 1 does. With toggleOn "3"
    // and toggleStep "1,2", parameter 3 must be at step 1 or 2.
    const auto steps = listOf (*parameter, "toggleStep");
    const auto isOn = [&] (const juce::String& name)
    {
        const auto named = (unsigned long) name.getLargeIntValue();
        auto* other = repositoryParameterAt (named);
        // A named parameter that does not exist reads as step 0. The check also guards the index
        // into parameterValues.
        const int step = other != nullptr ? other->getStepIndex (other->convertTo0to1 (parameterValues[named]->get ("value"))) : 0;
        return steps.isEmpty() ? step == 1 : steps.contains (juce::String (step));
    };

    for (const auto& name : on)
        if (! isOn (name))
            return false;
    for (const auto& name : off)
        if (isOn (name))
            return false;
    return true;
}

// Turns the lists round: the parameters name what they depend on, while a write needs to know who
// depends on the changed one. Run it again when the set of parameter values changes.
void BasePanelViewController::buildToggleDependents()
{
    const auto count = (unsigned long) parameterValues.size();
    // Each parameter's lists are read once, not once for every parameter they might name.
    std::vector<std::pair<juce::StringArray, juce::StringArray>> named (count);
    for (unsigned long j = 0; j < count; ++j)
        if (auto* parameter = repositoryParameterAt (j))
            named[j] = { listOf (*parameter, "toggleOn"), listOf (*parameter, "toggleOff") };
    for (unsigned long i = 0; i < count; ++i)
    {
        const auto text = juce::String ((juce::uint64) i);
        std::vector<unsigned long> dependents;
        // Indexes are compared as whole text, so "1" does not match "10". Only entries with a
        // repository parameter have lists, so each dependent found has a value node to write to.
        for (unsigned long j = 0; j < count; ++j)
            if (named[j].first.contains (text) || named[j].second.contains (text))
                dependents.push_back (j);
        toggleDependents[i] = dependents;
        for (auto j : dependents)
            parameterValues[j]->set ("toggledState", computeToggledState (j));
    }
}

void BasePanelViewController::updateToggledStates (unsigned long index)
{
    const auto found = toggleDependents.find (index);
    if (found == toggleDependents.end())
        return;
    // The map holds plain indexes, so each is checked against the current values. The state is set
    // straight on the node, so nothing is sent to the unit and no further dependents are followed.
    for (auto j : found->second)
        if (j < parameterValues.size() && parameterValues[j] != nullptr)
            parameterValues[j]->set ("toggledState", computeToggledState (j));
}

//==============================================================================
void BasePanelViewController::refreshParameterViewController (unsigned long index)
{
    // Finds the first child control bound to this parameter and runs its refresh steps. The inner
    // loop counts the control's own values from 0, which are separate from the panel's index.
    for (const auto& child : getChildren())
    {
        auto* control = dynamic_cast<BasePanelViewController*> (child.get());
        if (control == nullptr || control->boundParameterIndex != index)
            continue;
        for (unsigned long i = 0; i < control->parameterValues.size(); ++i)
        {
            control->willRefreshParameter (i, false);
            if (control->parameterRefreshCallback)
                control->parameterRefreshCallback (i, false);
            control->didRefreshParameter (i, false);
        }
        return;
    }
}

void BasePanelViewController::showValueOutOfRangeToast (const modelRepo::Parameter& parameter)
{
    // Uses the parameter's own texts for the limits, where the overload below turns plain numbers
    // into text.
    postOutOfRangeToast (*this, parameter.getMinText(), parameter.getMaxText());
}

void BasePanelViewController::showValueOutOfRangeToast (float min, float max) { postOutOfRangeToast (*this, juce::String (min), juce::String (max)); }
} // namespace velmo::malvor::common
