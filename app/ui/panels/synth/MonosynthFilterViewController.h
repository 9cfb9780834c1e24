#pragma once

#include "app/ui/panels/synth/MonosynthBaseViewController.h"

#include <juce_dsp/juce_dsp.h>

namespace velmo::malvor::common
{
/** The right column of the mono synth's "Parameters" page: the low-pass filter's on/off,
    slope, cutoff, resonance and drive, its envelope (amount, decay/attack, sustain), and the
    filter's response drawn over a logarithmic frequency axis with a draggable node at the
    cutoff. Message thread. */
class MonosynthFilterViewController : public MonosynthBaseViewController
{
public:
    static constexpr const char* defaultChildType = "monosynthFilterViewController";
    static constexpr double sampleRate = 48000.0;
    static constexpr int numCurvePoints = 256;
    static constexpr float lowestCutoff = 20.0f;
    static constexpr float highestCutoff = 20000.0f;

    struct SliderEntry
    {
        unsigned long index;
        juce::String container;
        std::array<juce::String, 3> styles;
        juce::String label;
    };

    /** The curve's points: frequencies in Hz and levels in dB. */
    struct Curve
    {
        std::vector<float> x, y;
    };

    MonosynthFilterViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                   const juce::String& viewFile);
    MonosynthFilterViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                   const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~MonosynthFilterViewController() override;

    void registerActions() override;
    void viewDidAppear() override;
    void connectToModel() override;
    void updateDisabledMasks() override;
    std::unordered_map<int, juce::String> getSceneModeIcons() override;

    void setupFilterGraph();
    void updateFilterCurve();
    void updateEnvelopeTimeSlider();
    /** The low pass at that cutoff (clamped to 20 to 20000 Hz) and resonance (0 to 100). */
    static juce::dsp::IIR::Coefficients<double>::Ptr makeCoefficients (double cutoff, double resonance);
    /** The response cascaded slope + 1 times at frequencies the function gives for positions
        0 to 1; points at or above half the sample rate are left out. */
    static Curve computeFilterCurve (const juce::dsp::IIR::Coefficients<double>& coefficients, int slope,
                                     const std::function<float (float)>& frequencyAt);
    /** The level in dB of a magnitude cascaded slope + 1 times; -100 at the floor. */
    static float levelOf (double magnitude, int slope);

    const std::array<juce::String, 3> sliderStyles { "monosynthHorizontalSlider", "twoToneHorizontalSliderWhite", "twoToneHorizontalSliderExp" };
    const std::array<juce::String, 3> envelopeSliderStyles { "twoToneHorizontalSliderWhite", "twoToneHorizontalSliderWhite",
                                                             "twoToneHorizontalSliderExp" };
    const std::vector<SliderEntry> sliderEntries {
        { 25, "cutoffSliderContainer", sliderStyles, "CUTOFF" },
        { 27, "resonanceSliderContainer", sliderStyles, "RESONANCE" },
        { 28, "driveSliderContainer", sliderStyles, "DRIVE" },
        { 29, "envelopeSliderContainer", envelopeSliderStyles, "ENV. AMOUNT" },
        { 30, "attackSliderContainer", envelopeSliderStyles, "ENV. D/A" },
        { 31, "sustainSliderContainer", envelopeSliderStyles, "F.E. SUSTAIN" },
    };
    const juce::StringArray modeButtons { "mode0Button", "mode1Button", "mode2Button", "mode3Button" };
    const std::vector<float> gridFrequencies { 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 200, 300, 400, 500, 600,
                                               700, 800, 900, 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 10000, 20000 };

private:
    void setupController();
    void updateParameterView (unsigned long index);

    std::unordered_map<int, juce::String> sceneModeIcons;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MonosynthFilterViewController)
};
} // namespace velmo::malvor::common
