#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmo::layout
{
class Grid;
}

namespace velmo::layout::grid
{
/** A chain's input port (left) or output port (right): a rounded tile naming the chain's input
    or output on two lines, or a plus sign when none is named, with its selection, clip, mute,
    solo and input-gate marks. A click selects it; an input or output dragged from a browser
    and dropped on it is assigned to the chain. Message thread. */
class Port : public juce::Component,
             public juce::DragAndDropTarget
{
public:
    Port (velmo::layout::Grid& grid, unsigned long chainIndex, bool isTopChain, bool isInput);
    ~Port() override;

    bool isInputPort() const noexcept { return input; }
    void setHovered (bool isHovered) noexcept { hovered = isHovered; }
    bool isHovered() const noexcept { return hovered; }
    /** No split (input) or mix (output) link of the pair uses this port. */
    void setStandalone (bool isStandalone);
    bool isStandalone() const noexcept { return standalone; }

    // The states the editor mirrors onto the port; each repaints it.
    void setName (const juce::String& text);
    const juce::String& getName() const noexcept { return name; }
    void setSelected (bool isSelected);
    bool isSelected() const noexcept { return selected; }
    void setClickable (bool canClick);
    bool isClickable() const noexcept { return clickable; }
    void setGateVisible (bool visible);
    bool isGateVisible() const noexcept { return gateVisible; }
    void setGateLevel (float level);
    float getGateLevel() const noexcept { return gateLevel; }
    void setMuted (bool isMuted);
    bool isMuted() const noexcept { return muted; }
    void setSoloed (bool isSoloed);
    bool isSoloed() const noexcept { return soloed; }
    /** Repaints only when the flag changes. */
    void setClipping (bool isClipping);
    bool isClipping() const noexcept { return clipping; }
    bool isDragHovered() const noexcept { return dragHover; }

    /** Shows a two-word text over the two labels; other word counts keep the labels' texts. */
    void updateLabels (const juce::String& text);
    const juce::Label& getLabel (int index) const noexcept { return labels[index == 0 ? 0 : 1]; }

    bool isInterestedInDragSource (const SourceDetails& details) override;
    void itemDragEnter (const SourceDetails& details) override;
    void itemDragMove (const SourceDetails& details) override;
    void itemDragExit (const SourceDetails& details) override;
    void itemDropped (const SourceDetails& details) override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseUp (const juce::MouseEvent& e) override;

private:
    void setDragHover (const SourceDetails& details);
    void endDragHover();

    velmo::layout::Grid& grid;
    unsigned long chainIndex;
    bool topChain;
    bool input;
    bool hovered = false;
    bool gateVisible = false;
    juce::Label labels[2];
    juce::String name;
    juce::String draggedName;
    bool showDraggedName = false;
    bool selected = false;
    bool clickable = true;
    bool muted = false;
    bool soloed = false;
    bool standalone = true;
    bool clipping = false;
    bool dragHover = false;
    float gateLevel = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Port)
};
} // namespace velmo::layout::grid
