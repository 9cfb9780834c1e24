// The bottom bar's live tuner: one meter update as the bar makes it for each pitch the unit
// reports (the note search over the table, the cents, and the meter and note label set), and
// the rebuild of the note table that a new reference frequency asks for. The limit is 20 µs
// per meter update; run both and divide.
#include "app/ui/shell/BottomBarViewController.h"
#include "velmo_layout/AnimationManager.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_layout/Tuner.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
using velmo::malvor::common::BottomBarViewController;

/** Pitches across the guitar's and bass's range, a few of them between notes. */
std::vector<float> pitches()
{
    std::vector<float> result;
    for (float hz = 30.0f; hz < 1400.0f; hz *= 1.0137f)
        result.push_back (hz);
    return result;
}

void BM_LiveTunerMeterUpdate (benchmark::State& state)
{
    // The bar's two widgets, sized as in the bar, inside a parent as they are there.
    juce::ScopedJuceInitialiser_GUI juce;
    velmo::layout::AnimationManager animations;
    const velmo::layout::Factory::BuilderCallbackArgs args { &animations, {} };
    juce::Component bar;
    bar.setBounds (0, 0, 106, 32);
    velmo::layout::LiveTuner tuner (args);
    velmo::layout::TextLabel label (args);
    bar.addAndMakeVisible (tuner);
    bar.addAndMakeVisible (label);
    tuner.setBounds (23, 4, 72, 24);
    label.setBounds (1, 4, 26, 24);
    BottomBarViewController::NoteFrequencies table {};
    BottomBarViewController::fillNoteFrequencies (table, 0.0f);
    const auto meter = pitches();
    size_t i = 0;
    for (auto _ : state)
    {
        const auto reading = BottomBarViewController::readTuning (table, meter[i]);
        BottomBarViewController::showTuning (reading, &tuner, &label);
        benchmark::DoNotOptimize (reading.position);
        i = (i + 1) % meter.size();
    }
    state.SetItemsProcessed (state.iterations());
}
BENCHMARK (BM_LiveTunerMeterUpdate);

void BM_LiveTunerTableRebuild (benchmark::State& state)
{
    BottomBarViewController::NoteFrequencies table {};
    float offset = -40.0f;
    for (auto _ : state)
    {
        BottomBarViewController::fillNoteFrequencies (table, offset);
        benchmark::DoNotOptimize (table.data());
        offset = offset >= 40.0f ? -40.0f : offset + 0.5f;
    }
    state.SetItemsProcessed (state.iterations());
}
BENCHMARK (BM_LiveTunerTableRebuild);
} // namespace
