/*
 * Holds what two kinds of directory row share: state colours, a pulsing notify animation, drag and
 * drop, and background painting. The pulse rewrites the selected fill and repaints, so
 * paintBackground needs no knowledge of it. Drag events are handed to optional callbacks together
 * with the derived row, and an unset callback means refusal or no action. The animation layer is
 * held by reference and must outlive the row.
 */
#include "app/ui/layout/DirectoryCellBase.h"

#include "app/ui/layout/ApplicationColours.h"
#include "app/ui/layout/DirectoryCell.h"
#include "app/ui/layout/DirectoryEntryCell.h"
#include "velmo_core/gui/VelmoDragAndDropContainer.h"

namespace velmo::malvor::common::layout
{
namespace
{
constexpr double pulseDurationMs = 400.0;

/** The colour t of the way from a to b, channel by channel, opaque. */
juce::Colour mix (juce::Colour a, juce::Colour b, float t)
{
    // A channel going from 0.2 to 0.6 is 0.3 at t 0.25.
    const auto channel = [t] (float from, float to) { return from * (1.0f - t) + to * t; };
    return juce::Colour::fromFloatRGBA (channel (a.getFloatRed(), b.getFloatRed()), channel (a.getFloatGreen(), b.getFloatGreen()),
                                        channel (a.getFloatBlue(), b.getFloatBlue()), 1.0f);
}
} // namespace

template <typename Derived>
DirectoryCellBase<Derived>::DirectoryCellBase (const velmo::IndexPath& indexPath, velmo::layout::AnimationLayer& layer)
    : velmo::layout::ListCell (indexPath),
      animationLayer (layer)
{
}

template <typename Derived>
DirectoryCellBase<Derived>::~DirectoryCellBase()
{
    // The pulse's callback captures this row, so it must not run after the row is gone.
    if (notifyAnimation != nullptr)
        stopQuietly (notifyAnimation, getAnimationKey());
}

template <typename Derived>
juce::Identifier DirectoryCellBase<Derived>::getAnimationKey() const
{
    const auto& path = getIndexPath();
    // Path (2, 5) gives "directoryCell{2,5}". The key is built anew at each call, so start and
    // stop agree only while the index path stays the same.
    return juce::Identifier ("directoryCell{" + juce::String (path.first) + "," + juce::String (path.second) + "}");
}

template <typename Derived>
velmo::layout::ListCell::State DirectoryCellBase<Derived>::getDisplayState() const
{
    // A marked row counts as selected, and selection wins over highlight; this is the state
    // DirectoryCell reports to its callback.
    if (isSelected() || isMarked())
        return Selected;
    return isHighlighted() ? Highlighted : Normal;
}

template <typename Derived>
velmo::layout::ListCell::State DirectoryCellBase<Derived>::getPaintState() const
{
    // Here highlight wins, the reverse of getDisplayState: a selected row under the pointer is
    // reported as Selected but painted as Highlighted.
    if (isHighlighted())
        return Highlighted;
    return isSelected() || isMarked() ? Selected : Normal;
}

template <typename Derived>
void DirectoryCellBase<Derived>::startNotifyAnimation()
{
    // Ends a pulse that is already running, so a second start does not leave two under one key.
    stopNotifyAnimation();
    notifyAnimation = commitPulse (getAnimationKey(), { 0.0f, 1.0f }, [this] (float t) {
        stateColours[Selected].fill = mix (paletteColour (2), paletteColour (33), t);
        repaint();
    });

    // The row has to be selected by now, because DirectoryCell::stateChanged stops the pulse of a
    // row in another display state.
    if (isSelected())
        stateChanged();
    else
        setStateFlag (Selected, true);
}

template <typename Derived>
std::shared_ptr<velmo::layout::VariantAnimation<float>>
    DirectoryCellBase<Derived>::commitPulse (const juce::Identifier& key, juce::Range<float> range, std::function<void (float)> onValue)
{
    // The pointer is returned so that the caller can later silence the animation through onValue;
    // repeat and reverse are set before the layer receives it.
    auto animation = std::make_shared<velmo::layout::VariantAnimation<float>> (key, range, pulseDurationMs, velmo::layout::Animation::easeInOutSine,
                                                                               std::move (onValue), std::function<void()>());
    animation->setRepeat (true);
    animation->setReverse (true);
    animationLayer.commitAnimation (animation);
    return animation;
}

template <typename Derived>
void DirectoryCellBase<Derived>::stopNotifyAnimation()
{
    // May be called with no pulse running: stopQuietly accepts a null pointer and still asks the
    // layer to stop the key.
    stopQuietly (notifyAnimation, getAnimationKey());
}

// The pointer is taken by reference, so the caller's own pointer is null afterwards.
template <typename Derived>
void DirectoryCellBase<Derived>::stopQuietly (std::shared_ptr<velmo::layout::VariantAnimation<float>>& animation, const juce::Identifier& key)
{
    // A stopped animation hands its start value to its callback once more: the colour it
    // last gave must stay.
    if (animation != nullptr)
        animation->onValue = [] (float) {};
    animationLayer.stopAnimation (key);
    animation.reset();
}

template <typename Derived>
bool DirectoryCellBase<Derived>::dragOfThisRowActive() const
{
    // Checks only that the parent container has a drag running, not which row began it. The cast
    // is needed because the lookup takes a non-const component.
    auto* container = VelmoDragAndDropContainer::findParentDragContainerFor (const_cast<DirectoryCellBase*> (this));
    return container != nullptr && container->isDragAndDropActive();
}

template <typename Derived>
void DirectoryCellBase<Derived>::refreshDragImage()
{
    auto* container = VelmoDragAndDropContainer::findParentDragContainerFor (this);
    if (container == nullptr || ! container->isDragAndDropActive() || ! dragImageFunction)
        return;
    // Scale 2 means two image pixels for each unit on screen: an image of 400 by 80 is shown at
    // 200 by 40.
    container->setCurrentDragImage (juce::ScaledImage (dragImageFunction (*this, container->getCurrentDragDescription()), 2.0));
}

template <typename Derived>
bool DirectoryCellBase<Derived>::isDraggable() const
{
    // Without a canDrag callback the row cannot be dragged.
    return canDrag ? canDrag (self()) : false;
}

template <typename Derived>
bool DirectoryCellBase<Derived>::isInterestedInDragSource (const SourceDetails& details)
{
    return isInterestedInDrag ? isInterestedInDrag (self(), details.description) : false;
}

template <typename Derived>
void DirectoryCellBase<Derived>::itemDropped (const SourceDetails& details)
{
    if (onItemDropped)
        onItemDropped (self(), details.description);
}

template <typename Derived>
void DirectoryCellBase<Derived>::itemDragEnter (const SourceDetails& details)
{
    if (onItemDragEnter)
        onItemDragEnter (self(), details.description);
}

template <typename Derived>
void DirectoryCellBase<Derived>::itemDragExit (const SourceDetails& details)
{
    if (onItemDragExit)
        onItemDragExit (self(), details.description);
}

template <typename Derived>
void DirectoryCellBase<Derived>::modifierKeysChanged (const juce::ModifierKeys& modifiers)
{
    if (isDraggable() && dragOfThisRowActive())
    {
        // The image is redrawn before the callback hears of the new modifiers.
        refreshDragImage();
        if (onDragModifiersChanged)
            if (auto* container = VelmoDragAndDropContainer::findParentDragContainerFor (this))
                onDragModifiersChanged (self(), container->getCurrentDragDescription());
    }
    // Runs whether or not a drag is active, because the JUCE default passes the change on to the
    // parent component.
    juce::Component::modifierKeysChanged (modifiers);
}

template <typename Derived>
void DirectoryCellBase<Derived>::focusGained (juce::Component::FocusChangeType)
{
    if (onFocusGained)
        onFocusGained();
}

template <typename Derived>
juce::Rectangle<float> DirectoryCellBase<Derived>::getBackgroundArea() const
{
    const auto insets = getBackgroundInsets();
    const auto bounds = getLocalBounds();
    // A row of 200 by 40 with insets (6, 1) gives an area of 188 by 38 at (6, 1). Insets larger
    // than the row give a size of 0, not a negative one.
    return juce::Rectangle<int> (insets.x, insets.y, juce::jmax (0, bounds.getWidth() - 2 * insets.x),
                                 juce::jmax (0, bounds.getHeight() - 2 * insets.y))
        .toFloat();
}

template <typename Derived>
void DirectoryCellBase<Derived>::paintBackground (juce::Graphics& g) const
{
    // Uses the paint state, so the pulse in the selected fill is hidden while the row is
    // highlighted.
    g.setColour (stateColours[(size_t) getPaintState()].fill);
    g.fillRoundedRectangle (getBackgroundArea(), cornerSize);
}

template <typename Derived>
void DirectoryCellBase<Derived>::paintOutline (juce::Graphics& g) const
{
    if (! outlineVisible || ! (isSelected() || isMarked()))
        return;
    const auto area = getBackgroundArea();
    // Half a unit in on each side keeps the 1 wide stroke within the background: for an area from
    // x 6 to 194 the path runs from 6.5 to 193.5.
    const juce::Rectangle<float> outline (area.getX() + 0.5f, area.getY() + 0.5f, juce::jmax (0.0f, area.getWidth() - 1.0f),
                                          juce::jmax (0.0f, area.getHeight() - 1.0f));
    g.setColour (stateColours[Selected].outline);
    g.drawRoundedRectangle (outline, cornerSize, 1.0f);
}

// The member functions are defined in this source file, so each row type must be instantiated
// here; another type without its own line would fail to link.
template class DirectoryCellBase<DirectoryCell>;
template class DirectoryCellBase<DirectoryEntryCell>;
} // namespace velmo::malvor::common::layout
