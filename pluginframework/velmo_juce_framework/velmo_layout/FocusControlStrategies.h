#pragma once

#include "velmo_layout/NodeComponent.h"

#include <unordered_map>
#include <vector>

namespace velmo::layout
{
/** Arrow keys move the focus through the owner's children in child order; children that are
    arrow navigators themselves are entered, not focused. "cycleSubviewFocus" (default true)
    wraps around at the ends; otherwise the focus leaves the owner for its sibling, or the
    key goes to an enclosing navigator. */
class ArrowKeyNavigatorStrategy : public FocusControlStrategy
{
public:
    ArrowKeyNavigatorStrategy();

    bool handleKeyPress (juce::Component& owner, const juce::KeyPress& key) override;
    /** Focuses the first eligible child, else what the owner's traverser gives after it. */
    bool focusInitialComponent (juce::Component& owner) override;

protected:
    /** The strategy's name, as its owners carry it in "focusControlStrategy". */
    virtual juce::String getName() const { return "arrowKeyNavigator"; }
    virtual void collect (juce::Component& component, std::vector<juce::Component*>& list) const;
    virtual std::vector<juce::Component*> collectList (juce::Component& owner) const;
    /** The next position with wrap-around; -1 when none can take the focus. */
    virtual int wrappedPosition (const std::vector<juce::Component*>& list, int start, int step) const;

    /** Key code to direction: 1 back, 0 forward. */
    std::unordered_map<int, int> keyTable;
    int currentIndex = -1;
};

/** As the arrow navigator, through the components that carry "arrowKeyNavigationIndex", in
    the order of that index; wrap-around does not test whether a component can take the
    focus. */
class IndexedArrowKeyNavigatorStrategy : public ArrowKeyNavigatorStrategy
{
protected:
    juce::String getName() const override { return "indexedArrowKeyNavigator"; }
    void collect (juce::Component& component, std::vector<juce::Component*>& list) const override;
    std::vector<juce::Component*> collectList (juce::Component& owner) const override;
    int wrappedPosition (const std::vector<juce::Component*>& list, int start, int step) const override;
};

/** A knob made of a slider, a text editor and a value label: its arrow keys turn the
    slider, typing opens the editor. */
class KnobLabelStrategy : public FocusControlStrategy
{
public:
    bool handleKeyPress (juce::Component& owner, const juce::KeyPress& key) override;
};

/** A control made of number editors and a button: up and down go to the number editor,
    typing opens its text box, return clicks the button. */
class MultiWidgetStrategy : public FocusControlStrategy
{
public:
    bool handleKeyPress (juce::Component& owner, const juce::KeyPress& key) override;
};

/** A new strategy of the named kind; none for a name outside the four. */
std::unique_ptr<FocusControlStrategy> createFocusControlStrategyNamed (const juce::String& name);
} // namespace velmo::layout
