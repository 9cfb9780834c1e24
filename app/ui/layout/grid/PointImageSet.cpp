/*
 * Loads the looks of one kind of point as separate drawables and renders the selected one into a
 * bitmap for dragging.
 */
#include "app/ui/layout/grid/PointImageSet.h"

#include "velmo_layout/LayoutImages.h"

namespace velmo::layout::grid
{
std::unique_ptr<PointImageSet> PointImageSet::fromPictures (const juce::String& kind)
{
    auto set = std::make_unique<PointImageSet>();
    const auto picture = [&kind] (const char* look) { return velmo::layout::getDrawable (kind + look + ".svg"); };
    set->normal = picture ("Normal");
    set->highlighted = picture ("Hover");
    set->selected = picture ("Selected");
    set->candidate = picture ("Dragging");
    set->dropTarget = picture ("Dragged");
    if (set->selected != nullptr)
    {
        constexpr int dragImageSize = 60;
        // The last argument clears the image, so pixels the picture leaves uncovered stay
        // transparent. With no selected picture, dragImage remains a null image.
        set->dragImage = juce::Image (juce::Image::ARGB, dragImageSize, dragImageSize, true);
        juce::Graphics g (set->dragImage);
        set->selected->drawWithin (g, { 0.0f, 0.0f, (float) dragImageSize, (float) dragImageSize }, juce::RectanglePlacement::centred, 1.0f);
    }
    return set;
}
} // namespace velmo::layout::grid
