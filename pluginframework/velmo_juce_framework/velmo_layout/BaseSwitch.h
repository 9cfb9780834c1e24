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

/** The "switch" layout type: a rounded track with a round thumb at one end, or the
    expression-assignment pill. It never changes its state by itself: a click runs the
    node's actions and tells the listeners, and whoever listens sets the state. */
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
    /** Stores the state and repaints when it changed; runs no action, calls no listener. */
    void setState (bool newState);

    void mouseDown (const juce::MouseEvent& e) override;
    /** Runs "mouseUp" and calls the listeners, except for a disabled switch, a switch in
        assign mode and the release of a popup click. */
    void mouseUp (const juce::MouseEvent& e) override;
    void propertiesLoaded() override;
    void styleApplied (bool usesDefaultPainter) override;
    std::shared_ptr<StylePainter> createDefaultStylePainter() override;

    /** The default painter's drawing of a switch. */
    static void paintSwitch (juce::Graphics& g, Switch& sw);
    /** The thumb disc's bounds in a switch of the size. */
    static juce::Rectangle<float> thumbDisc (float width, float height, bool horizontal, bool on);

    std::function<void()> onMousePress;

protected:
    juce::ListenerList<Listener> listeners;
    bool state = false;

private:
    JUCE_LEAK_DETECTOR (Switch)
};
} // namespace velmo::layout
