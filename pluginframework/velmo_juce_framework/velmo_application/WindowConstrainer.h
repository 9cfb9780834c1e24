#pragma once

#include "velmo_application/WindowDock.h"

#include <optional>

namespace velmo::application
{
/** JUCE's bounds rule applied to the window's content area (the native frame left out), with
    the usable area of the window's display as a further upper limit. */
class WindowDock::WindowConstrainer : public juce::ComponentBoundsConstrainer
{
public:
    explicit WindowConstrainer (juce::Component* host);

    void checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previousBounds,
                      const juce::Rectangle<int>& limits, bool isStretchingTop, bool isStretchingLeft,
                      bool isStretchingBottom, bool isStretchingRight) override;
    void resizeStart() override;
    void resizeEnd() override;

    /** The frame of the host's native window, none while it has no peer; tests give their own. */
    std::function<std::optional<juce::BorderSize<int>>()> getFrameSize;
    /** The usable size of the display holding the given bounds; tests give their own. */
    std::function<juce::Rectangle<int> (juce::Rectangle<int>)> getUsableArea;

    std::function<void()> onResizeStart;
    std::function<void()> onResizeEnd;

private:
    juce::Component* host;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WindowConstrainer)
};
} // namespace velmo::application
