#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace velmo::layout::grid
{
/** A status picture on a slot (missing model, CPU error, capture, swap, sidechain) or at a
    chain's input (its sidechain). The picture is shared by the same icon of every slot. It
    never takes the mouse. Message thread. */
class SlotIcon : public juce::Component
{
public:
    SlotIcon();
    ~SlotIcon() override;

    void setDrawable (std::shared_ptr<const juce::Drawable> picture);
    const juce::Drawable* getDrawable() const noexcept { return drawable.get(); }
    void setOpacity (float newOpacity);
    float getOpacity() const noexcept { return opacity; }
    void setBlackBackground (bool black);
    bool hasBlackBackground() const noexcept { return blackBackground; }
    /** A white line through the middle (a bypassed block's sidechain icons). */
    void setThroughLine (bool line);
    bool hasThroughLine() const noexcept { return throughLine; }
    void setPlacement (juce::RectanglePlacement newPlacement);

    void paint (juce::Graphics& g) override;

private:
    std::shared_ptr<const juce::Drawable> drawable;
    float opacity = 1.0f;
    bool blackBackground = true;
    bool throughLine = false;
    juce::RectanglePlacement placement { juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SlotIcon)
};
} // namespace velmo::layout::grid
