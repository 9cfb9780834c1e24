#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmo::malvor::common::layout
{
/** A component effect that clips what the component draws to a rectangle with rounded
    corners: each of the four corners is rounded by the corner size when its flag is set and
    square otherwise. A corner size of 0 leaves the image unclipped. */
class RoundedCornersEffect : public juce::ImageEffectFilter
{
public:
    RoundedCornersEffect (bool topLeft, bool topRight, bool bottomLeft, bool bottomRight, float cornerSize);
    ~RoundedCornersEffect() override;

    /** Draws the image at (0, 0) with the given opacity, clipped to the rounded outline of
        its bounds; the scale factor is not used. */
    void applyEffect (juce::Image& sourceImage, juce::Graphics& destContext, float scaleFactor, float alpha) override;

private:
    float cornerSize;
    bool roundTopLeft, roundTopRight, roundBottomLeft, roundBottomRight;
    juce::Path path;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RoundedCornersEffect)
};
} // namespace velmo::malvor::common::layout
