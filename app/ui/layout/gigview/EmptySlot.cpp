/*
 * Places the letter and name box of an empty tile, switching the box between three layouts. The
 * drop preview and the editing state choose the layout, and each change of either goes through
 * updateNameLayout, which ends in resized().
 */
#include "app/ui/layout/gigview/EmptySlot.h"

namespace velmo::malvor::common::layout::gigview
{
EmptySlot::EmptySlot (unsigned long slotId, velmo::layout::AnimationLayer& layer) : Slot (slotId, layer)
{
    updateNameLayout();
}

EmptySlot::~EmptySlot() = default;

void EmptySlot::setDropPreview (bool preview)
{
    if (dropPreview == preview)
        return;
    // Must be stored first, since updateNameLayout reads it.
    dropPreview = preview;
    updateNameLayout();
}

void EmptySlot::updateNameLayout()
{
    auto& editor = getNameEditor();
    editor.setMultiLine (isEditing() || dropPreview, true);
    editor.setJustification (dropPreview ? juce::Justification::centredBottom : juce::Justification::centred);
    resized();
}

juce::Rectangle<int> EmptySlot::getLetterBounds() const
{
    return { 3, 1, 30, 30 };
}

juce::Rectangle<int> EmptySlot::getNameEditorBounds() const
{
    const auto local = getLocalBounds();
    // The preview is tested first, so it wins over editing.
    if (dropPreview)
        return { getWidth() / 2 - 62, 36, 124, 63 };
    // Half of 140 x 78 is taken off the centre: a tile 200 wide gives x 30.
    if (isEditing())
        return { local.getX() + local.getWidth() / 2 - 70, local.getY() + local.getHeight() / 2 - 39, 140, 78 };
    return { local.getX() + (local.getWidth() - 80) / 2, 72, 80, 29 };
}
} // namespace velmo::malvor::common::layout::gigview
