#pragma once

#include "velmo_layout/ListCell.h"

namespace velmo::malvor::common::layout
{
/** A list header of the model browser: one label (IBM Plex Sans Regular 17) on nothing.
    Message thread. */
class CategoryListHeaderCell final : public velmo::layout::ListCell
{
public:
    CategoryListHeaderCell (const velmo::IndexPath& indexPath, int width, int height);
    ~CategoryListHeaderCell() override;

    void setText (const juce::String& text);
    void setTextColour (juce::Colour colour);
    juce::Label& getLabel() noexcept { return label; }

    void stateChanged() override { repaint(); }
    void resized() override;
    void paint (juce::Graphics& g) override;

private:
    juce::Label label;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CategoryListHeaderCell)
};
} // namespace velmo::malvor::common::layout
