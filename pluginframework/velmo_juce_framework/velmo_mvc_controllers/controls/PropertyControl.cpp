/*
 * Keeps a list of model observations registered while a control is connected. Connecting registers
 * each entry that has a node and runs its callback once; disconnecting removes the observers but
 * keeps the entries, so the control can connect again. The focus rule shared by widgets is here
 * too.
 */
#include "velmo_mvc_controllers/controls/WidgetControlBase.h"

namespace velmo::mvc
{
void applyControlFocusRule (juce::Component& widget)
{
    // The widget's own setting wins; failing that, a parent with a focus strategy switches focus
    // off, and otherwise the widget stays as it was.
    const auto& properties = widget.getProperties();
    if (properties.contains (ControlTags::wantsKeyboardFocus))
        widget.setWantsKeyboardFocus (static_cast<bool> (properties[ControlTags::wantsKeyboardFocus]));
    else if (auto* parent = widget.getParentComponent(); parent != nullptr && parent->getProperties().contains (ControlTags::focusControlStrategy))
        widget.setWantsKeyboardFocus (false);
}

PropertyControl::PropertyControl (std::shared_ptr<const ControlDefinition> definitionToUse, ViewController& controller)
    : Control (std::move (definitionToUse), controller)
{
}

PropertyControl::PropertyControl (ViewController& controller, std::shared_ptr<ModelNode> observedNode, const juce::String& name,
                                  std::function<void()> callback, int phase)
    : Control ([] {
          auto made = std::make_shared<ControlDefinition>();
          made->typeName = "propertyControl";
          return made;
      }(),
               controller)
{
    Observation observation;
    observation.node = std::move (observedNode);
    observation.propertyNames.add (name);
    // Limited before the narrowing cast, since a phase of 256 would otherwise wrap to 0.
    observation.phase = static_cast<std::uint8_t> (juce::jlimit (0, ModelObserverSpec::numEvents - 1, phase));
    observation.callback = std::move (callback);
    observations.push_back (std::move (observation));
}

PropertyControl::~PropertyControl()
{
    PropertyControl::disconnect();
}

void PropertyControl::connect()
{
    connected = true;
    for (auto& observation : observations)
    {
        if (observation.node == nullptr)
            continue;
        observation.observerId = observation.node->addObserver (ModelObserverSpec (observation.propertyNames, observation.phase, observation.callback));
        // Run at once so the callback sees the present state without waiting for a change.
        if (observation.callback)
            observation.callback();
    }
}

void PropertyControl::disconnect()
{
    connected = false;
    for (auto& observation : observations)
    {
        if (observation.observerId != 0 && observation.node != nullptr)
            observation.node->removeObserver (observation.observerId);
        // Zero means not registered, so a repeated disconnect, such as the destructor's, removes
        // nothing twice.
        observation.observerId = 0;
    }
}
} // namespace velmo::mvc
