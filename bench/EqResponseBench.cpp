// Cost of the EQ panels' curve: one band change on a 785-pixel grid (786 frequencies from
// 20 Hz to 20 kHz, five bands), which designs the band and updates the running sum and the
// pixel points for that band alone, beside the peer JUCE offers for the same question: a
// peak design with juce::dsp::IIR::Coefficients<float> and its getMagnitudeForFrequencyArray
// on the same frequencies (magnitudes only: no decibels, no sum, no points). Both run in one
// program run; the ratio is the band change's time over the peer's.
//
// And one frame of the parametric EQ's drawing at 785 x 271: the frequency grid with its
// labels under the response widget with five handles, painted into an image with the
// shipped styles; "ofFrame" is the time of one frame over the 16.7 ms of a 60 Hz display.

#include "app/ui/eq/EqResponseCalculator.h"
#include "app/ui/layout/EqResponse.h"
#include "app/ui/layout/FrequencyResponseGrid.h"
#include "support/ShippedSkinLayout.h"

#include <juce_dsp/juce_dsp.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
using velmo::malvor::common::EqResponseCalculator;
namespace types = velmo::malvor::common::eqFilterTypes;

constexpr int width = 785, height = 271;
constexpr double frameSeconds = 1.0 / 60.0;
constexpr double sampleRate = 48000.0;

/** The panels' five bands: low shelf, three peaks, high shelf. */
void setUpBands (EqResponseCalculator& calculator)
{
    calculator.setBand (0, true, types::lowShelf, 4.0f, 100.0f, 0.7f);
    calculator.setBand (1, true, types::peak, -3.0f, 400.0f, 1.2f);
    calculator.setBand (2, true, types::peak, 6.0f, 1500.0f, 2.0f);
    calculator.setBand (3, true, types::peak, -2.0f, 5000.0f, 0.9f);
    calculator.setBand (4, true, types::highShelf, 3.0f, 10000.0f, 0.7f);
}

/** The gain a drag step gives the band: a sweep, so that no two designs in a row match. */
float gainAt (benchmark::IterationCount i)
{
    return -12.0f + (float) (i % 97) * 0.25f;
}

void BM_JucePeakMagnitudes (benchmark::State& state)
{
    EqResponseCalculator grid (0, 1);
    grid.setGraphArea ((float) width, (float) height, 20.0f, 20000.0f, -18.0f, 18.0f);
    std::vector<double> frequencies (grid.getNumPoints()), magnitudes (grid.getNumPoints());
    for (std::size_t k = 0; k < frequencies.size(); ++k)
        frequencies[k] = grid.getFrequencyAt (k);
    benchmark::IterationCount i = 0;
    for (auto _ : state)
    {
        const auto gain = juce::Decibels::decibelsToGain (gainAt (i++));
        auto coefficients = juce::dsp::IIR::Coefficients<float>::makePeakFilter (sampleRate, 1500.0f, 2.0f, gain);
        coefficients->getMagnitudeForFrequencyArray (frequencies.data(), magnitudes.data(), frequencies.size(), sampleRate);
        benchmark::DoNotOptimize (magnitudes.data());
    }
    state.counters["points"] = (double) frequencies.size();
}
BENCHMARK (BM_JucePeakMagnitudes)->Unit (benchmark::kMicrosecond);

void BM_CalculatorBandChange (benchmark::State& state)
{
    EqResponseCalculator calculator (0, 5);
    calculator.setGraphArea ((float) width, (float) height, 20.0f, 20000.0f, -18.0f, 18.0f);
    setUpBands (calculator);
    benchmark::IterationCount i = 0;
    for (auto _ : state)
    {
        calculator.setBandGain (2, gainAt (i++));
        benchmark::DoNotOptimize (calculator.getResponsePoints().data());
    }
    state.counters["points"] = (double) calculator.getNumPoints();
}
BENCHMARK (BM_CalculatorBandChange)->Unit (benchmark::kMicrosecond);

/** The response widget over the grid, as the parametric EQ lays them out, fed by a calculator. */
struct Drawing : velmo::malvor::common::layout::EqResponse::DataSource, velmo::malvor::common::layout::EqResponse::StateSource
{
    juce::ScopedJuceInitialiser_GUI juce;
    malvor::bench::ShippedSkinLayout layout { "eqBench.xml", width, height, R"(
        <frequencyResponseGrid name="grid" styleName="parametricEqGrid" bounds="mx:50%, my:50%, w:100%, h:100%"/>
        <eqResponse name="eqResponse" styleName="eqResponse" bounds="mx:50%, my:50%, w:100%, h:100%" dragAreaScaler="2"
                    dragDistanceThreshold="6"/>)" };
    std::shared_ptr<velmo::malvor::common::layout::FrequencyResponseGrid> grid
        = layout.get<velmo::malvor::common::layout::FrequencyResponseGrid> ("grid");
    std::shared_ptr<velmo::malvor::common::layout::EqResponse> response = layout.get<velmo::malvor::common::layout::EqResponse> ("eqResponse");
    EqResponseCalculator calculator { 0, 5 };
    juce::Image canvas { juce::Image::ARGB, width, height, true, juce::SoftwareImageType() };

    Drawing()
    {
        if (response == nullptr || grid == nullptr)
            return;
        setUpBands (calculator);
        response->setDataSource (this);
        response->setStateSource (this);
        grid->setBounds (0, 0, width, height);
        response->setBounds (0, 0, width, height);
        response->reloadBands();
        response->refreshBandStates();
    }

    int getNumberOfBands() override { return (int) calculator.getNumBands(); }
    bool isBandOff (int band) override { return ! calculator.getBand ((std::size_t) band).enabled; }
    bool isBandSelected (int band) override { return band == 2; }
    bool isBandGainAdjustable (int) override { return true; }
    juce::Point<float> getBandPoint (int band) override { return calculator.getBandPoint ((std::size_t) band); }
    std::vector<juce::Point<float>> getResponseData() override { return calculator.getResponsePoints(); }
    void setGraphSize (int w, int h) override
    {
        calculator.setGraphArea ((float) w, (float) h, 20.0f, 20000.0f, -18.0f, 18.0f);
        if (response != nullptr)
            response->refreshBandStates();
    }
    void setSelectedBand (int, bool) override {}

    void paint()
    {
        canvas.clear (canvas.getBounds());
        juce::Graphics g (canvas);
        grid->paintEntireComponent (g, true);
        response->paintEntireComponent (g, true);
    }
};

void BM_GridAndResponseFrame (benchmark::State& state)
{
    static Drawing drawing;
    if (drawing.response == nullptr || drawing.grid == nullptr)
    {
        state.SkipWithError ("the layout did not load");
        return;
    }
    for (auto _ : state)
        drawing.paint();
    state.counters["ofFrame"] = benchmark::Counter ((double) state.iterations() * frameSeconds, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["curvePoints"] = (double) drawing.calculator.getNumPoints();
}
BENCHMARK (BM_GridAndResponseFrame)->Unit (benchmark::kMillisecond);
} // namespace
