/*
 * Shows a split or mix point and turns mouse gestures into selection and drags. Position and kind
 * are fixed at construction, while split, mix and the flags are set from outside and decide which
 * picture is drawn. A drag registers the point with the grid's state, which sets its dragging
 * flag, and then starts the drag and drop. The release is handled here only when no drop target
 * point is set.
 */
#include "app/ui/layout/grid/SplitMixPoint.h"

#include "app/ui/layout/grid/Grid.h"
#include "app/ui/layout/grid/RepaintingSetter.h"
#include "velmo_core/gui/VelmoDragAndDropContainer.h"

namespace velmo::layout::grid
{
namespace
{
constexpr int dragThreshold = 6;

bool isPopupClick (const juce::MouseEvent& e)
{
    return e.mods.isPopupMenu();
}
} // namespace

SplitMixPoint::SplitMixPoint (velmo::layout::Grid& owner, unsigned long chainIndex, juce::int64 pointPosition, bool top)
    : grid (owner), position { static_cast<juce::int64> (chainIndex), pointPosition }, isTop (top)
{
    // The point doesn't take keyboard focus itself, but a click still asks for it, so JUCE can
    // offer it to a parent that wants it.
    setWantsKeyboardFocus (false);
    setMouseClickGrabsKeyboardFocus (true);
}

SplitMixPoint::~SplitMixPoint() = default;

void SplitMixPoint::setSplitImages (const PointImageSet& images)
{
    splitImages = images.copy();
    repaint();
}

void SplitMixPoint::setMixImages (const PointImageSet& images)
{
    mixImages = images.copy();
    repaint();
}

bool SplitMixPoint::isActive() const noexcept
{
    if (! isTop)
        return position.second == splitHome || position.second == mixHome;
    // A negative split or mix means that it isn't on the top chain. With split 2 and mix -1, only
    // the top point at 2 is active.
    return (split >= 0 && split == position.second) || (mix >= 0 && mix == position.second);
}

bool SplitMixPoint::isSplitPoint() const noexcept
{
    if (! isTop)
        return position.second == splitHome;
    return split >= 0 && split == position.second;
}

VELMO_GRID_REPAINTING_SETTER (SplitMixPoint, setPointSelected, pointSelected)
VELMO_GRID_REPAINTING_SETTER (SplitMixPoint, setSelected, selected)
VELMO_GRID_REPAINTING_SETTER (SplitMixPoint, setSplit, split)
VELMO_GRID_REPAINTING_SETTER (SplitMixPoint, setMix, mix)
VELMO_GRID_REPAINTING_SETTER (SplitMixPoint, setHovered, hovered)
VELMO_GRID_REPAINTING_SETTER (SplitMixPoint, setDragging, dragging)
VELMO_GRID_REPAINTING_SETTER (SplitMixPoint, setDropHighlighted, dropHighlighted)

const juce::Drawable* SplitMixPoint::chooseDrawable (const PointImageSet* images, bool active) const
{
    if (images == nullptr)
        return nullptr;
    // The picture follows the point being dragged, not the one underneath: a split dragged over
    // the mix's position shows the split's drop target picture. This comes first, so it overrides
    // the dragging, selected and hover looks.
    if (dropHighlighted)
    {
        const auto* state = grid.getState();
        const auto* dragged = state != nullptr ? state->draggedPoint.get() : nullptr;
        const bool draggingSplit = dragged != nullptr && dragged->isSplitPoint();
        const auto* set = draggingSplit ? splitImages.get() : mixImages.get();
        return set != nullptr ? set->dropTarget.get() : nullptr;
    }
    if (dragging)
        return images->candidate.get();
    if (active)
    {
        if (selected)
            return images->selected.get();
        if (hovered || pointSelected)
            return images->highlighted.get();
        return images->normal.get();
    }
    return pointSelected ? images->candidate.get() : images->normal.get();
}

const juce::Drawable* SplitMixPoint::getCurrentDrawable() const
{
    const auto at = position.second;
    if (isTop)
    {
        // Split is tested before mix, so a position holding both shows the split, in line with
        // isSplitPoint(). A top point holding neither is drawn only while pointSelected is set.
        if (split >= 0 && split == at)
            return chooseDrawable (splitImages.get(), true);
        if (mix >= 0 && mix == at)
            return chooseDrawable (mixImages.get(), true);
        if (pointSelected)
            return chooseDrawable (splitImages.get(), false);
        return nullptr;
    }
    // A home point is drawn as active only while its own value is negative. With mix 4, the mix
    // home gets the inactive look, though isActive() still returns true for it.
    if (at == mixHome)
        return chooseDrawable (mixImages.get(), mix < 0);
    return chooseDrawable (splitImages.get(), split < 0);
}

void SplitMixPoint::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::transparentBlack);
    if (const auto* drawable = getCurrentDrawable())
    {
        const auto size = drawable->getDrawableBounds();
        const auto area = juce::Rectangle<float> (size.getWidth(), size.getHeight()).withCentre (getLocalBounds().toFloat().getCentre());
        drawable->drawWithin (g, area, juce::RectanglePlacement::centred, 1.0f);
    }
}

void SplitMixPoint::mouseDown (const juce::MouseEvent& e)
{
    if (isPopupClick (e))
        return;
    // Clears a drag still registered from before; its dragging flag would otherwise make mouseDrag
    // ignore that point.
    if (auto* state = grid.getState(); state != nullptr && state->draggedPoint.get() != nullptr)
        state->setDraggedPoint (nullptr);
}

void SplitMixPoint::mouseDrag (const juce::MouseEvent& e)
{
    // The dragging test lets a gesture start one drag only, since setDraggedPoint() below sets the
    // flag. A movement of 5 pixels is still a click, 6 starts the drag.
    if (isPopupClick (e) || ! e.mouseWasDraggedSinceMouseDown() || e.getDistanceFromDragStart() < dragThreshold || dragging || ! isActive())
        return;
    auto* container = velmo::VelmoDragAndDropContainer::findParentDragContainerFor (this);
    auto* state = grid.getState();
    if (container == nullptr || state == nullptr)
        return;
    state->setDraggedPoint (this);
    state->selectPoint (position);

    const PointImageSet* images = isTop ? (split == position.second ? splitImages.get() : mixImages.get())
                                        : (position.second == splitHome ? splitImages.get() : mixImages.get());
    if (images == nullptr)
        return;
    State::DragAndDropData::startDrag (*container, State::DragAndDropData::pointKind, position, images->dragImage, *this, e);
}

void SplitMixPoint::mouseUp (const juce::MouseEvent& e)
{
    if (isPopupClick (e))
        return;
    auto* state = grid.getState();
    if (state == nullptr)
        return;
    // Released over no target point: the drag ends here and the point stays selected where it was.
    // With a target set, this handler leaves the state as it is.
    if (dragging && state->dropTargetPoint.get() == nullptr)
    {
        state->setDraggedPoint (nullptr);
        state->selectPoint (position);
        return;
    }
    if (! dragging && isActive())
        state->selectPoint (position);
}
} // namespace velmo::layout::grid
