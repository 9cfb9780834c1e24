#pragma once

#include "app/ui/layout/grid/PointImageSet.h"
#include "velmo_mvc/mvc/properties/IndexPath.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace velmo::layout
{
class Grid;
}

namespace velmo::layout::grid
{
/** A split or mix point: a bottom chain's home point (-3 split, -2 mix) or one of a top
    chain's insertion points (0 to numSlots). Shows itself, is selected by a click and dragged
    to another position; the chain pair's container takes the drop. Message thread. */
class SplitMixPoint : public juce::Component
{
public:
    SplitMixPoint (velmo::layout::Grid& grid, unsigned long chainIndex, juce::int64 position, bool isTop);
    ~SplitMixPoint() override;

    void setSplitImages (const PointImageSet& images);
    void setMixImages (const PointImageSet& images);

    const velmo::IndexPath& getPosition() const noexcept { return position; }
    bool isTopPoint() const noexcept { return isTop; }
    /** Holds the split or the mix now (a home point always does). */
    bool isActive() const noexcept;
    /** The point stands for the pair's split (else its mix). */
    bool isSplitPoint() const noexcept;

    void setPointSelected (bool anySelected);
    void setSelected (bool isSelected);
    void setSplit (int splitPosition);
    void setMix (int mixPosition);
    void setHovered (bool isHovered);
    void setDragging (bool isDragging);
    void setDropHighlighted (bool highlighted);

    bool isPointSelected() const noexcept { return pointSelected; }
    bool isSelected() const noexcept { return selected; }
    int getSplit() const noexcept { return split; }
    int getMix() const noexcept { return mix; }
    bool isHovered() const noexcept { return hovered; }
    bool isDragging() const noexcept { return dragging; }
    bool isDropHighlighted() const noexcept { return dropHighlighted; }

    /** The drawable paint would draw now, or null. */
    const juce::Drawable* getCurrentDrawable() const;

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

private:
    const juce::Drawable* chooseDrawable (const PointImageSet* images, bool active) const;

    velmo::layout::Grid& grid;
    velmo::IndexPath position;
    bool isTop;
    std::unique_ptr<PointImageSet> splitImages;
    std::unique_ptr<PointImageSet> mixImages;
    bool pointSelected = false;
    bool selected = false;
    int split = -1;
    int mix = -1;
    bool hovered = false;
    bool dragging = false;
    bool dropHighlighted = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SplitMixPoint)
};
} // namespace velmo::layout::grid
