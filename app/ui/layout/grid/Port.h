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
    /** The split point (input) or the mix point (output) sits at this port. */
    void setPointAtHome (bool atHome) noexcept { pointAtHome = atHome; }
    bool isPointAtHome() const noexcept { return pointAtHome; }

private:
    velmo::layout::Grid& grid;
    unsigned long chainIndex;
    bool topChain;
    bool input;
    bool hovered = false;
    bool pointAtHome = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Port)
};
} // namespace velmo::layout::grid
