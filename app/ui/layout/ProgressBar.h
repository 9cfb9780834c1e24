#pragma once

#include "velmo_layout/TreeComponent.h"

#include <optional>

namespace velmo::malvor::common::layout
{
/** The "progressBar" layout type: a pill-shaped bar whose fill shows the progress within
    its range (0 to 1 by default), clamped to the range's ends. The fill always shows its
    left cap, except in a bar whose range is empty, which shows no fill. Style:
    "orientation" ("horizontal"; a vertical bar fills from the bottom), "cornerRadius"
    (fully round ends by default), "trackColour" (the fill) and "trackOffColour". */
class ProgressBar final : public velmo::mvc::TreeComponent<juce::Component>
{
public:
    explicit ProgressBar (const velmo::layout::Factory::BuilderCallbackArgs& args);
    ~ProgressBar() override;

    /** Stores both ends as given and repaints. */
    void setRange (float start, float end);
    /** Stores and repaints only when the value differs (a NaN always does). */
    void setProgress (float newProgress);

    float getRangeStart() const noexcept { return rangeStart; }
    float getRangeEnd() const noexcept { return rangeEnd; }
    float getProgress() const noexcept { return progress; }

    /** The filled share of the bar, 0 to 1; none for an empty range. */
    std::optional<float> getProportion() const;
    /** The length of the fill along the bar; 0 for an empty range. */
    float getFillLength() const;

    std::shared_ptr<velmo::layout::StylePainter> createDefaultStylePainter() override;
    void styleApplied (bool usesDefaultPainter) override;

private:
    float rangeStart = 0.0f;
    float rangeEnd = 1.0f;
    float progress = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProgressBar)
};
} // namespace velmo::malvor::common::layout
