#pragma once

#include "app/ui/layout/grid/SlotCpuLoadMeter.h"
#include "app/ui/layout/grid/SlotModelStyle.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace velmo::layout
{
class Grid;
}

namespace velmo::layout::grid
{
class Slot;

/** What occupies a slot: the block (a rounded square in the model's colours with its picture,
    top text and status marks) or the empty look, with the selection, bypass, mute, update,
    drop and halo states. It holds the display state the editor pushes for its slot, hands the
    decorations' part of it to the slot, and owns the slot's load meter. It travels between
    slots while a drag opens room. Never takes the mouse. Message thread. */
class SlotContent : public juce::Component
{
public:
    SlotContent (velmo::layout::Grid& grid, unsigned long chainIndex);
    ~SlotContent() override;

    /** Binds the content to the slot it is shown in and hands the slot its state. */
    void setSlot (Slot& newSlot);
    Slot* getSlot() const noexcept { return slot; }
    juce::int64 getSlotIndex() const noexcept { return slotIndex; }

    void setHasModel (bool hasModel);
    bool hasModel() const noexcept { return occupied; }
    /** The block is lifted out by a drag: it and its meter draw nothing. */
    void setDragging (bool isDragging);
    bool isDragging() const noexcept { return dragging; }
    void setAuditioning (bool active);
    bool isAuditioning() const noexcept { return auditioning; }
    void setFits (bool fit);
    bool getFits() const noexcept { return fits; }
    void setGigviewMode (bool gigview);
    void setGigviewHover (bool hover);
    bool isGigviewHover() const noexcept { return gigviewHover; }
    void setStompLetters (const juce::String& letter, const juce::String& subscript);
    void setBypassed (bool isBypassed);
    bool isBypassed() const noexcept { return bypassed; }
    void setMuted (bool isMuted);
    void setSelected (bool isSelected);
    bool isSelected() const noexcept { return selected; }
    void setMultiSelected (bool isMultiSelected);
    bool isMultiSelected() const noexcept { return multiSelected; }
    void setUpdateMarkerVisible (bool visible);
    void setMissingVisible (bool visible);
    bool isMissingVisible() const noexcept { return missingVisible; }
    void setCaptureVisible (bool visible);
    void setSidechainSourceVisible (bool visible);
    void setSidechainSinkVisible (bool visible);
    void setGloballyBypassed (bool bypassed);
    bool isGloballyBypassed() const noexcept { return globallyBypassed; }
    void setInnerBorderVisible (bool visible);
    void setCpuLoadVisible (bool visible);
    bool isCpuLoadVisible() const noexcept { return cpuLoadVisible; }
    void setCpuLoad (float load);
    void setHaloVisible (bool visible);
    bool isHaloVisible() const noexcept { return haloVisible; }
    void setCaptureVersionFlag (bool flag);
    bool getCaptureVersionFlag() const noexcept { return captureVersionFlag; }
    /** While blinking the block is drawn at the given opacity too. */
    void setBlinking (bool isBlinking);
    bool isBlinking() const noexcept { return blinking; }
    void setBlinkOpacity (float opacity);

    void setModelStyle (std::unique_ptr<SlotModelStyle> style);
    void setAuditionStyle (std::unique_ptr<SlotModelStyle> style);
    void setPreviewStyle (std::unique_ptr<SlotModelStyle> style);
    SlotModelStyle* getModelStyle() const noexcept { return modelStyle.get(); }
    SlotModelStyle* getAuditionStyle() const noexcept { return auditionStyle.get(); }
    SlotModelStyle* getPreviewStyle() const noexcept { return previewStyle.get(); }

    SlotCpuLoadMeter& getMeter() noexcept { return meter; }
    /** The local bounds less the style's slotContentOffset on every side. */
    juce::Rectangle<float> getContentBounds() const;
    /** The block's square: 55 pixels normally, 56 selected, with the shipped style. */
    juce::Rectangle<float> getIconBounds() const;
    /** The opacity blocks are drawn with now. */
    float getOpacity() const;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void enablementChanged() override;

private:
    void paintBackground (juce::Graphics& g) const;
    void paintEmpty (juce::Graphics& g, float alpha) const;
    void paintBlock (juce::Graphics& g, const SlotModelStyle* style, float alpha, bool dropLook) const;
    void applyStompLetter();
    void applyInteractive();
    bool slotHovered() const;

    velmo::layout::Grid& grid;
    unsigned long chainIndex;
    juce::int64 slotIndex = -1;
    Slot* slot = nullptr;
    bool auditioning = false;
    bool gigviewMode = false;
    bool gigviewHover = false;
    juce::String letter, subscript;
    bool occupied = false;
    bool selected = false;
    bool multiSelected = false;
    bool bypassed = false;
    bool muted = false;
    bool fits = true;
    bool updateMarkerVisible = false;
    bool missingVisible = false, captureVisible = false, sidechainSourceVisible = false, sidechainSinkVisible = false;
    bool globallyBypassed = false;
    bool innerBorderVisible = false;
    bool cpuLoadVisible = false;
    float cpuLoad = 0.0f;
    SlotCpuLoadMeter meter;
    std::unique_ptr<SlotModelStyle> modelStyle;
    std::unique_ptr<SlotModelStyle> auditionStyle;
    std::unique_ptr<SlotModelStyle> previewStyle;
    bool dragging = false;
    bool haloVisible = false;
    bool captureVersionFlag = false;
    bool blinking = false;
    float blinkOpacity = 1.0f;
    juce::Font font;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SlotContent)
};
} // namespace velmo::layout::grid
