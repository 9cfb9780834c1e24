#pragma once

#include "app/ui/layout/gigview/Slot.h"

namespace velmo::malvor::common::layout::gigview
{
/** The tile of a footswitch that holds nothing. Its name box can preview, larger and
    bottom-centred, the name of something dragged over it (setDropPreview); while the name
    is edited or previewed the box is multi-line. The name takes the slot's default filter.
    Message thread. */
class EmptySlot : public Slot
{
public:
    EmptySlot (unsigned long id, velmo::layout::AnimationLayer& layer);
    ~EmptySlot() override;

    /** When the value differs: store it and lay the name box out again. */
    void setDropPreview (bool preview);
    bool isDropPreview() const noexcept { return dropPreview; }

    juce::Rectangle<int> getLetterBounds() const override;
    /** With the preview (W / 2 - 62, 36, 124, 63); else while editing the 140 x 78 box at the
        centre; else 80 x 29 at y 72, centred across. */
    juce::Rectangle<int> getNameEditorBounds() const override;
    void showEditor() override { updateNameLayout(); }
    void hideEditor() override { updateNameLayout(); }

private:
    /** Multi-line while editing or previewing; bottom-centred with the preview, centred
        otherwise; then a new layout. */
    void updateNameLayout();

    bool dropPreview = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EmptySlot)
};
} // namespace velmo::malvor::common::layout::gigview
