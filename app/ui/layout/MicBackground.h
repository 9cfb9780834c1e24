#pragma once

#include "velmo_layout/TreeComponent.h"

#include <cstddef>

namespace velmo::malvor::common::layout
{
/** The "micBackground" layout widget: the picture of a speaker that a MicSlider is laid
    over. Mouse clicks pass through it.

    Painting (W x H its size): the background in "backgroundColour"; then circles 1 to 5,
    each of the style's "circleNRadius" (0: not drawn) centred on the top-right corner
    (top-left when "mirrored"), filled in "circleNColour" and, for a "circleNBorderWidth"
    other than 0, outlined that thick in "circleNBorderColour"; later circles paint over
    earlier ones, so circle 1 is the outermost. Then, in "gridColour" at "lineWidth" (0):
    for "numCells" other than 0 and 1, the lines k W / numCells (k = 1 .. numCells - 1)
    down and across with the same step, and the outline of the bounds with corners of
    "borderCorner" (0). Message thread. */
class MicBackground final : public velmo::mvc::TreeComponent<juce::Component>
{
public:
    explicit MicBackground (const velmo::layout::Factory::BuilderCallbackArgs& args);
    ~MicBackground() override;

    bool isMirrored() const noexcept { return mirrored; }
    std::size_t getNumCells() const noexcept { return numCells; }

    /** "mirrored" (true or false) and "numCells" (a whole number; a negative one counts as 0). */
    velmo::layout::NodeComponent::SetupPropertyMap getSetupPropertyMap() override;
    std::shared_ptr<velmo::layout::StylePainter> createDefaultStylePainter() override;
    void styleApplied (bool usesDefaultPainter) override;

private:
    void paintBackground (juce::Graphics& g);

    bool mirrored = false;
    std::size_t numCells = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MicBackground)
};
} // namespace velmo::malvor::common::layout
