#pragma once

#include "velmo_layout/TreeComponent.h"

#include <array>
#include <utility>

namespace velmo::malvor::common::layout
{
/** The "statedProgressBar" layout type: a pill showing one of four states: 0 the empty
    track ("trackOffColour"), 1 working (three segments lit in turn, "loadingColour" over
    "loadingOffColour", one step every 150 ms: 1, 2, 3, none, ...), 2 loaded
    ("loadingColour"), 3 done ("trackColour"); any other state draws nothing. The timer
    runs for the widget's whole life; only state 1 moves the step. */
class StatedProgressBar final : public velmo::mvc::TreeComponent<juce::Component>,
                                private juce::Timer
{
public:
    static constexpr int stepIntervalMs = 150;

    explicit StatedProgressBar (const velmo::layout::Factory::BuilderCallbackArgs& args);
    ~StatedProgressBar() override;

    void setState (int newState);
    int getState() const noexcept { return state; }
    /** The lit segment, 1 to 3, or 0 for none. */
    int getStep() const noexcept { return step; }

    /** The three working segments as (start, width) along the bar. */
    std::array<std::pair<float, float>, 3> getSegments() const;

    /** One step of the working animation (what the timer runs). */
    void advanceStep();

    std::shared_ptr<velmo::layout::StylePainter> createDefaultStylePainter() override;
    void styleApplied (bool usesDefaultPainter) override;

private:
    void timerCallback() override { advanceStep(); }

    int state = 0;
    int step = 1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StatedProgressBar)
};
} // namespace velmo::malvor::common::layout
