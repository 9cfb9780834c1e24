#pragma once

#include "velmo_layout/TreeComponent.h"

#include <vector>

namespace velmo::layout
{
/** The "amplifierVisualisation" layout type: the curve of an amplitude envelope, falling for
    values below 0.5 and rising from 0.5 up; a change of kind morphs the line from the old
    curve to the new one in 20 steps of 10 ms. */
class AmplifierVisualisation final : public velmo::mvc::TreeComponent<juce::Component>,
                                     public juce::Timer
{
public:
    explicit AmplifierVisualisation (const Factory::BuilderCallbackArgs& args);
    ~AmplifierVisualisation() override;

    void setValue (float newValue);
    float getValue() const noexcept { return value; }
    bool isRising() const noexcept { return rising; }
    float getMorphProgress() const noexcept { return morphProgress; }
    const std::vector<float>& getRisingCurve() const noexcept { return risingCurve; }
    const std::vector<float>& getFallingCurve() const noexcept { return fallingCurve; }
    const juce::Path& getMorphPath() const noexcept { return morphPath; }

    void timerCallback() override;
    std::shared_ptr<StylePainter> createDefaultStylePainter() override;

private:
    float lineThickness() const;

    float value = 0.0f;
    bool rising = false;
    float morphProgress = 0.0f;
    juce::Path risingPath, fallingPath, morphPath;
    std::vector<float> risingCurve, fallingCurve;
    bool firstPaint = true;

    JUCE_LEAK_DETECTOR (AmplifierVisualisation)
};
} // namespace velmo::layout
