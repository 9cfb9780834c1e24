#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace velmo::mvc
{
/** Watches keyboard focus over the whole interface: keeps one pending focus request (a
    focus group and the component to focus), draws corner brackets around the focused
    component when the configuration and the component ask for them, and takes focus away
    from a component marked "outsideClicksLosesFocus" when the mouse goes down outside it.
    Components name their group with the property "focusGroup", on themselves or on an
    ancestor. */
class FocusManager : public juce::FocusChangeListener
{
public:
    /** Listens to every mouse-down on the desktop for its manager. */
    class GlobalMouseListener : public juce::MouseListener
    {
    public:
        void mouseDown (const juce::MouseEvent& event) override;
    };

    /** Four corner brackets 3 pixels outside the outlined component, drawn over the root
        component; follows the component as it moves (by polling inside a viewport). */
    class HighlighterImpl : public juce::Component,
                            public juce::ComponentListener,
                            public juce::Timer
    {
    public:
        static constexpr int outsetPixels = 3;
        static constexpr int armPixels = 8;
        static constexpr int viewportPollMs = 20;

        HighlighterImpl (juce::Component& parent, juce::Component& target);
        ~HighlighterImpl() override;

        void paint (juce::Graphics& g) override;
        void timerCallback() override;
        void componentMovedOrResized (juce::Component& component, bool wasMoved, bool wasResized) override;
        void componentBeingDeleted (juce::Component& component) override;

        juce::Component* getTargetComponent() const noexcept { return targetComponent; }
        juce::Rectangle<int> getTargetArea() const noexcept { return targetArea; }

    private:
        juce::Rectangle<int> computeTargetArea() const;

        juce::Component* parentComponent;
        juce::Component* targetComponent;
        juce::String outlineColour { "FF616161" };
        juce::String fillColour { "transparent" };
        juce::Rectangle<int> targetArea;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HighlighterImpl)
    };

    explicit FocusManager (juce::Component& rootComponent);
    ~FocusManager() override;

    /** Records the request (a new one replaces the old one) and forgets both remembered groups.
        redirectOnFocusChange 1: the first focus change outside the group pulls focus back;
        keepAfterApplying 1: the request stays pending after it has been applied. */
    void requestFocus (const juce::Identifier& group, juce::Component* component, int redirectOnFocusChange, int keepAfterApplying);
    void requestFocusForComponent (juce::Component* component, int keepAfterApplying);
    /** While the group has the focus, asks for its focus again (as requestFocus with no
        component, redirect 1 and keep 0); nothing otherwise. */
    void refocusGroup (const juce::Identifier& group);
    /** Gives focus to the pending component now (when it is showing or on the desktop). */
    void applyPendingFocus();
    void applyPendingFocusForGroup (const juce::Identifier& group);

    /** The component's "focusGroup", else its nearest ancestor's, which it then stores. */
    static juce::Identifier getFocusGroup (juce::Component* component);

    void globalFocusChanged (juce::Component* focusedComponent) override;

    const juce::Identifier& getPendingGroup() const noexcept { return pendingGroup; }
    juce::Component* getPendingComponent() const noexcept { return pendingComponent.get(); }
    HighlighterImpl* getHighlighter() const noexcept { return currentHighlighter.get(); }

private:
    void clearRequest();
    void dropUnrelatedRequest();
    void updateHighlight (juce::Component* focusedComponent);
    static juce::Component* chooseOutlinedComponent (juce::Component& focusedComponent);

    juce::Identifier pendingGroup;
    juce::WeakReference<juce::Component> pendingComponent;
    int redirectOnFocusChange = 0;
    int keepAfterApplying = 0;
    GlobalMouseListener mouseListener;
    juce::Identifier currentGroup;
    juce::Identifier previousGroup;
    juce::Component& rootComponent;
    std::unique_ptr<HighlighterImpl> currentHighlighter;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FocusManager)
};
} // namespace velmo::mvc
