#pragma once

#include "velmo_layout/ListCell.h"

namespace velmo::malvor::common::layout
{
/** A placeholder row shown while a list loads: a fill with one rounded bar. Message thread. */
class SkeletonListCell final : public velmo::layout::ListCell
{
public:
    SkeletonListCell (const velmo::IndexPath& indexPath, int width, int height);
    ~SkeletonListCell() override;

    void setBackgroundColour (juce::Colour colour);
    void setBarColour (juce::Colour colour);
    void setBarWidth (int width);

    float cornerRadius = 6.0f;

    void paint (juce::Graphics& g) override;

private:
    juce::Colour background, bar;
    int barWidth;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SkeletonListCell)
};
} // namespace velmo::malvor::common::layout
