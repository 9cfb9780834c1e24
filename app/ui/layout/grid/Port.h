#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmo::layout
{
class Grid;
}

namespace velmo::layout::grid
{
/** A chain's input or output port; the chain places it and keeps its hover and home flags. */
class Port : public juce::Component
{
public:
    Port (velmo::layout::Grid& grid, unsigned long chainIndex, bool isTopChain, bool isInput);
    ~Port() override;

    bool isInputPort() const noexcept { return input; }
    void setHovered (bool isHovered) noexcept { hovered = isHovered; }
    bool isHovered() const noexcept { return hovered; }
    /** No split (input) or mix (output) link of the pair uses this port. */
    void setStandalone (bool isStandalone);
    bool isStandalone() const noexcept { return standalone; }

    // The states the editor mirrors onto the port; each repaints it.
    void setName (const juce::String& text);
    const juce::String& getName() const noexcept { return name; }
    void setSelected (bool isSelected);
    bool isSelected() const noexcept { return selected; }
    void setClickable (bool canClick);
    bool isClickable() const noexcept { return clickable; }
    void setGateVisible (bool visible);
    bool isGateVisible() const noexcept { return gateVisible; }
    void setGateLevel (float level);
    float getGateLevel() const noexcept { return gateLevel; }
    void setMuted (bool isMuted);
    bool isMuted() const noexcept { return muted; }
    void setSoloed (bool isSoloed);
    bool isSoloed() const noexcept { return soloed; }
    /** Repaints only when the flag changes. */
    void setClipping (bool isClipping);
    bool isClipping() const noexcept { return clipping; }

private:
    velmo::layout::Grid& grid;
    unsigned long chainIndex;
    bool topChain;
    bool input;
    bool hovered = false;
    bool standalone = true;
    juce::String name;
    bool selected = false;
    bool clickable = true;
    bool gateVisible = false;
    float gateLevel = 0.0f;
    bool muted = false;
    bool soloed = false;
    bool clipping = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Port)
};
} // namespace velmo::layout::grid
