#pragma once

#include "velmo_layout/Animation.h"
#include "velmo_layout/AnimationLayer.h"
#include "velmo_layout/ListCell.h"

#include <array>
#include <functional>
#include <memory>

namespace velmo::malvor::common::layout
{
/** What the two rows of the library's directory lists share (DirectoryCell and
    DirectoryEntryCell, the Derived class): the drag-and-drop callbacks, a fill and an
    outline colour per display state painted as a rounded background inset by the
    background insets, the selection outline, and the "notify" animation that pulses the
    selected fill between FF121212 and FF17291A, 400 ms each way, until it is stopped.
    Rows take key presses and start a drag only when canDrag answers true. Message
    thread. */
template <typename Derived>
class DirectoryCellBase : public velmo::layout::ListCell,
                          public juce::DragAndDropTarget
{
public:
    struct StateColours
    {
        juce::Colour fill, outline;
    };

    using DragCallback = std::function<void (const Derived&, const juce::var& description)>;

    DirectoryCellBase (const velmo::IndexPath& indexPath, velmo::layout::AnimationLayer& animationLayer);
    ~DirectoryCellBase() override;

    std::function<bool (const Derived&)> canDrag;
    DragCallback onItemDropped, onItemDragEnter, onItemDragExit;
    std::function<bool (const Derived&, const juce::var& description)> isInterestedInDrag;
    /** Modifier keys changed while this row is dragged; the row may change itself. */
    std::function<void (Derived&, const juce::var& currentDragDescription)> onDragModifiersChanged;
    std::function<void()> onFocusGained;

    /** Fill and outline per display state, in state order. */
    std::array<StateColours, 3> stateColours;
    float cornerSize = 6.0f;
    bool outlineVisible = false;

    /** "directoryCell{section,row}". */
    juce::Identifier getAnimationKey() const;

    /** Selected when the selected flag or the multi-selection mark is set, else
        highlighted or normal from the highlighted flag. */
    State getDisplayState() const;
    /** The state whose colours paint the row: the hover colours win over selection. */
    State getPaintState() const;

    /** Pulses the selected fill (see above), selects the row and tells its state. */
    void startNotifyAnimation();
    /** Stops the pulse; the selected fill keeps the value it last received. */
    void stopNotifyAnimation();
    bool isNotifying() const noexcept { return notifyAnimation != nullptr; }

    /** With a drag of this row running: a fresh drag image from the drag-image function. */
    void refreshDragImage();

    bool isKeyboardEnabled() const override { return true; }
    bool isDraggable() const override;

    bool isInterestedInDragSource (const SourceDetails& details) override;
    void itemDropped (const SourceDetails& details) override;
    void itemDragEnter (const SourceDetails& details) override;
    void itemDragExit (const SourceDetails& details) override;

    void modifierKeysChanged (const juce::ModifierKeys& modifiers) override;
    void focusGained (juce::Component::FocusChangeType cause) override;

protected:
    /** The background area: the local bounds less the background insets on both sides. */
    juce::Rectangle<float> getBackgroundArea() const;
    void paintBackground (juce::Graphics& g) const;
    void paintOutline (juce::Graphics& g) const;

    /** Builds the 400 ms back-and-forth pulse over the range (an ease-in-out sine), repeating
        until stopped, and commits it under the key. */
    std::shared_ptr<velmo::layout::VariantAnimation<float>> commitPulse (const juce::Identifier& key, juce::Range<float> range,
                                                                         std::function<void (float)> onValue);
    /** Stops the animation under the key without letting its stop write a value. */
    void stopQuietly (std::shared_ptr<velmo::layout::VariantAnimation<float>>& animation, const juce::Identifier& key);

    velmo::layout::AnimationLayer& animationLayer;
    std::shared_ptr<velmo::layout::VariantAnimation<float>> notifyAnimation;

private:
    Derived& self() noexcept { return static_cast<Derived&> (*this); }
    const Derived& self() const noexcept { return static_cast<const Derived&> (*this); }
    bool dragOfThisRowActive() const;

    JUCE_DECLARE_NON_COPYABLE (DirectoryCellBase)
};
} // namespace velmo::malvor::common::layout
