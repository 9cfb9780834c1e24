#pragma once

#include "velmo_layout/TreeComponent.h"

namespace velmo::layout
{
/** The base of the on/off switch: the expression-assignment state its painter shows and a
    "mouseCursor" setup property for switches built without a view model. */
template <typename ComponentBase>
class BaseSwitch : public velmo::mvc::TreeComponent<ComponentBase>
{
public:
    explicit BaseSwitch (const Factory::BuilderCallbackArgs& args) : velmo::mvc::TreeComponent<ComponentBase> (args) {}
    ~BaseSwitch() override = default;

    NodeComponent::SetupPropertyMap getSetupPropertyMap() override;

    bool assignModeEnabled = false;
    int expressionNumber = 1;
    bool expAssignmentSelected = false;

private:
    JUCE_LEAK_DETECTOR (BaseSwitch)
};

extern template class BaseSwitch<juce::Component>;

/** The "switch" layout type. Its presses, releases, painting and listener calls belong to
    the widget itself; here: its members and its construction. */
class Switch final : public BaseSwitch<juce::Component>
{
public:
    /** Told of every mouse release of the switch. */
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void switchClicked (Switch* source) = 0;
    };

    explicit Switch (const Factory::BuilderCallbackArgs& args);
    ~Switch() override;

    void addListener (Listener* listener) { listeners.add (listener); }
    void removeListener (Listener* listener) { listeners.remove (listener); }
    bool getState() const noexcept { return state; }

    std::function<void()> onMousePress;

protected:
    juce::ListenerList<Listener> listeners;
    bool state = false;

private:
    JUCE_LEAK_DETECTOR (Switch)
};
} // namespace velmo::layout
