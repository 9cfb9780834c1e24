#pragma once

#include "velmo_layout/TreeComponent.h"

namespace velmo::malvor::common::layout
{
/** The "looperPrerollProgressBar" layout widget of the looper transport: the count-in
    before recording, a row of beat cells above a row of bar cells split by the middle line.
    It reads no model and takes no mouse: the transport pushes the count-in with setState.

    Painting (W x H its size): the middle line in "lineColour"; for barCount > 0, barCount
    cells in the lower half inset by 3 pixels, those before currentBar in "barColour" and the
    rest in "barInactiveColour", with lines between them; for beatsPerBar > 0, the beat
    cells 0 .. currentBeat of the upper half in "beatColour" (none for a negative beat),
    with lines between all the cells. Message thread. */
class LooperPrerollProgressBar final : public velmo::mvc::TreeComponent<juce::Component>
{
public:
    struct State
    {
        /** The count-in bar reached: count-in bars minus the bars remaining. */
        int currentBar = 0;
        int currentBeat = 0;
        /** The time signature's numerator. */
        int beatsPerBar = 7;
        /** The count-in length in bars. */
        int barCount = 4;
    };

    explicit LooperPrerollProgressBar (const velmo::layout::Factory::BuilderCallbackArgs& args);
    ~LooperPrerollProgressBar() override;

    /** Copies the state and repaints. */
    void setState (const State& newState);
    const State& getState() const noexcept { return state; }

    std::shared_ptr<velmo::layout::StylePainter> createDefaultStylePainter() override;
    void styleApplied (bool usesDefaultPainter) override;

private:
    void paintBar (juce::Graphics& g);

    State state;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LooperPrerollProgressBar)
};
} // namespace velmo::malvor::common::layout
