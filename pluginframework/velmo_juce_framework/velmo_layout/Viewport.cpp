/*
 * Turns juce::Viewport's callbacks into listener calls and keeps the two end flags current.
 * Scrolling arrives through visibleAreaChanged and layout changes through componentMovedOrResized;
 * both finish in updateEnds, which reports a flag only when it flips.
 */
#include "velmo_layout/Viewport.h"

namespace velmo::layout
{
Viewport::Viewport() : juce::Viewport (juce::String())
{
    getProperties().set ("LayoutComponentId", "Viewport");
}

Viewport::~Viewport() = default;

void Viewport::addListener (Listener* listener)
{
    if (listener != nullptr && std::find (listeners.begin(), listeners.end(), listener) == listeners.end())
        listeners.push_back (listener);
}

void Viewport::removeListener (Listener* listener)
{
    listeners.erase (std::remove (listeners.begin(), listeners.end(), listener), listeners.end());
}

// Over a copy, skipping listeners removed meanwhile.
template <typename Call>
void Viewport::callListeners (Call&& call)
{
    const auto copy = listeners;
    for (auto* listener : copy)
        if (std::find (listeners.begin(), listeners.end(), listener) != listeners.end())
            call (*listener);
}

// The start is reached at x 0, the end when the right edges meet: content 500 wide seen through a
// 200 wide area is at its end at x 300.
void Viewport::updateEnds (const juce::Rectangle<int>& area)
{
    const bool start = area.getX() == 0;
    if (start != atStart)
    {
        // Stored before the call, so a listener asking isAtStart gets the new answer.
        atStart = start;
        callListeners ([start] (Listener& l) { l.atStartChanged (start); });
    }
    // Without a viewed component atEnd keeps its last value.
    if (auto* viewed = getViewedComponent())
    {
        const bool end = area.getRight() == viewed->getWidth();
        if (end != atEnd)
        {
            atEnd = end;
            callListeners ([end] (Listener& l) { l.atEndChanged (end); });
        }
    }
}

void Viewport::visibleAreaChanged (const juce::Rectangle<int>& newVisibleArea)
{
    callListeners ([this, &newVisibleArea] (Listener& l) { l.visibleAreaChanged (*this, newVisibleArea); });
    updateEnds (newVisibleArea);
}

void Viewport::componentMovedOrResized (juce::Component& component, bool wasMoved, bool wasResized)
{
    // The base class goes first, so that getViewArea answers for the new layout.
    juce::Viewport::componentMovedOrResized (component, wasMoved, wasResized);
    updateEnds (getViewArea());
}

void Viewport::scrollBarMoved (juce::ScrollBar* bar, double newRangeStart)
{
    juce::Viewport::scrollBarMoved (bar, newRangeStart);
    callListeners ([] (Listener& l) { l.scrollBarMoved(); });
}

bool Viewport::keyPressed (const juce::KeyPress& key)
{
    // While switched off, the key is answered as unused without reaching the base class.
    return arrowKeysEnabled && juce::Viewport::keyPressed (key);
}
} // namespace velmo::layout
