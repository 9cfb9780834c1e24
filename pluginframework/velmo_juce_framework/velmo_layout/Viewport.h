/*
 * Adds listeners, end flags and a key switch to juce::Viewport by overriding four of its
 * callbacks. The flags change only in updateEnds, so they describe the last area it was given.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace velmo::layout
{
/** A juce::Viewport that tells listeners about scrolling and about reaching or leaving the
    horizontal ends of the viewed component, and can leave arrow keys to other components. */
class Viewport : public juce::Viewport
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        // Comes before the end flags are updated for this area, so isAtStart and isAtEnd may still
        // give the previous answers here.
        virtual void visibleAreaChanged (Viewport& viewport, const juce::Rectangle<int>& newVisibleArea) = 0;
        virtual void atStartChanged (bool) {}
        virtual void atEndChanged (bool) {}
        virtual void scrollBarMoved() {}
    };

    Viewport();
    ~Viewport() override;

    void addListener (Listener* listener);
    void removeListener (Listener* listener);

    void setArrowKeysEnabled (bool enabled) noexcept { arrowKeysEnabled = enabled; }
    bool areArrowKeysEnabled() const noexcept { return arrowKeysEnabled; }
    bool isAtStart() const noexcept { return atStart; }
    bool isAtEnd() const noexcept { return atEnd; }

    void visibleAreaChanged (const juce::Rectangle<int>& newVisibleArea) override;
    void componentMovedOrResized (juce::Component& component, bool wasMoved, bool wasResized) override;
    void scrollBarMoved (juce::ScrollBar* bar, double newRangeStart) override;
    bool keyPressed (const juce::KeyPress& key) override;

private:
    void updateEnds (const juce::Rectangle<int>& area);

    template <typename Call>
    void callListeners (Call&& call);

    // Not owned: a listener must be removed before it is destroyed. Adding null or a duplicate
    // changes nothing.
    std::vector<Listener*> listeners;
    // Both start false, so a first area at x 0 is reported as atStartChanged (true).
    bool atStart = false;
    bool atEnd = false;
    bool arrowKeysEnabled = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Viewport)
};
} // namespace velmo::layout
