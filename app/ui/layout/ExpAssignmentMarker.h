#pragma once

#include "velmo_layout/TreeComponent.h"

#include <array>
#include <utility>

namespace velmo::malvor::common::layout
{
/** The "expAssignmentMarker" layout type: the "X1" / "X2" badge with two dots beside a
    control assigned to expression pedal 1 or 2; expression 0 draws nothing, any value but
    1 shows pedal 2. In a row ("alignment" "row", the default) the text fills the left half
    and the dots sit at the right edge, in a column the text is centred and the dots sit at
    the top. Style: "fontName", "fontHeight" (20), "markerSize" (the dot diameter),
    "expAssignmentColour", "dotActiveColor", "dotInactiveColor". */
class ExpAssignmentMarker final : public velmo::mvc::TreeComponent<juce::Component>
{
public:
    explicit ExpAssignmentMarker (const velmo::layout::Factory::BuilderCallbackArgs& args);
    ~ExpAssignmentMarker() override;

    void setExpression (int newExpression);
    int getExpression() const noexcept { return expression; }

    /** Where the two dots go, first then second, in local coordinates. */
    std::pair<juce::Rectangle<float>, juce::Rectangle<float>> getDotBounds() const;
    /** The area of the text. */
    juce::Rectangle<int> getTextBounds() const;
    bool isRow() const;

    std::shared_ptr<velmo::layout::StylePainter> createDefaultStylePainter() override;

private:
    int expression = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ExpAssignmentMarker)
};
} // namespace velmo::malvor::common::layout
