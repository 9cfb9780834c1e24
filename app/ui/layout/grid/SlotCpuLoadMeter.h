#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmo::layout
{
class Grid;
}

namespace velmo::layout::grid
{
/** A block's DSP load: the bottom part of the block's rounded square filled in the block's
    outline colour, as high as the load (never thinner than the style's minimum). Hidden while
    its block is dragged; never takes the mouse. Message thread. */
class SlotCpuLoadMeter : public juce::Component
{
public:
    explicit SlotCpuLoadMeter (velmo::layout::Grid& grid);
    ~SlotCpuLoadMeter() override;

    /** The load as a fraction, 0 to 1. */
    void setLoad (float newLoad);
    float getLoad() const noexcept { return load; }
    void setColour (juce::Colour newColour);
    juce::Colour getColour() const noexcept { return colour; }
    void setDragging (bool isDragging);
    bool isDragging() const noexcept { return dragging; }

    void paint (juce::Graphics& g) override;

private:
    velmo::layout::Grid& grid;
    float load = 0.0f;
    juce::Colour colour;
    bool dragging = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SlotCpuLoadMeter)
};
} // namespace velmo::layout::grid
