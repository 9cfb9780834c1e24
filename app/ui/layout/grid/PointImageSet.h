#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace velmo::layout::grid
{
/** The pictures of a split or a mix point in its five looks, and the image its drag shows. */
struct PointImageSet
{
    std::unique_ptr<juce::Drawable> normal;
    std::unique_ptr<juce::Drawable> highlighted;
    std::unique_ptr<juce::Drawable> selected;
    std::unique_ptr<juce::Drawable> candidate;
    std::unique_ptr<juce::Drawable> dropTarget;
    juce::Image dragImage;

    /** The set drawn from the pictures of a point kind ("splitPoint" or "mixPoint"): normal
        "Normal", highlighted "Hover", selected "Selected", candidate "Dragging", drop target
        "Dragged", and the "Selected" picture at 60 x 60 as the drag image. A missing picture
        leaves its look empty (drawn as nothing). */
    static std::unique_ptr<PointImageSet> fromPictures (const juce::String& kind);

    /** A deep copy: every drawable copied, the image shared. */
    std::unique_ptr<PointImageSet> copy() const
    {
        auto result = std::make_unique<PointImageSet>();
        const auto dup = [] (const std::unique_ptr<juce::Drawable>& d) { return d != nullptr ? d->createCopy() : nullptr; };
        result->normal = dup (normal);
        result->highlighted = dup (highlighted);
        result->selected = dup (selected);
        result->candidate = dup (candidate);
        result->dropTarget = dup (dropTarget);
        result->dragImage = dragImage;
        return result;
    }
};
} // namespace velmo::layout::grid
