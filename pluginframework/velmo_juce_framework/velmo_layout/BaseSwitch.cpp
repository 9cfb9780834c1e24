#include "velmo_layout/BaseSwitch.h"

#include "velmo_layout/GenericNodeProperties.h"

namespace velmo::layout
{
template <typename ComponentBase>
NodeComponent::SetupPropertyMap BaseSwitch<ComponentBase>::getSetupPropertyMap()
{
    NodeComponent::SetupPropertyMap map;
    map["mouseCursor"] = [this] (const juce::var& v) {
        this->setMouseCursor (juce::MouseCursor (static_cast<juce::MouseCursor::StandardCursorType> (mouseCursorFromString (v.toString()))));
    };
    return map;
}

template class BaseSwitch<juce::Component>;

Switch::Switch (const Factory::BuilderCallbackArgs& args) : BaseSwitch<juce::Component> (args)
{
    setRepaintsOnMouseActivity (true);
}

Switch::~Switch()
{
    listeners.clear();
}
} // namespace velmo::layout
