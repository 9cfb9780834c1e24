#pragma once

#include "velmo_layout/TreeComponent.h"

namespace velmo::malvor::common::layout
{
/** The "micBackground" layout widget: the grid behind a microphone slider, "numCells" cells
    (a square number: 9 is three by three) in the style's "lineColour", with a ring for the
    speaker's cone at the centre of the side the slider's x starts from ("mirrored" puts it on
    the right). Message thread. */
class MicBackground final : public velmo::mvc::TreeComponent<juce::Component>
{
public:
    explicit MicBackground (const velmo::layout::Factory::BuilderCallbackArgs& args);
    ~MicBackground() override;

    int getNumCells() const noexcept { return numCells; }
    /** Cells per row: the whole square root of the cell count, at least 1. */
    int getCellsPerRow() const noexcept;

    velmo::layout::NodeComponent::SetupPropertyMap getSetupPropertyMap() override;
    std::shared_ptr<velmo::layout::StylePainter> createDefaultStylePainter() override;

private:
    int numCells = 9;
    bool mirrored = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MicBackground)
};
} // namespace velmo::malvor::common::layout
