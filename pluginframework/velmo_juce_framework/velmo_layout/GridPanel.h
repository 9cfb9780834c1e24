#pragma once

#include "velmo_layout/TreeComponent.h"

#include <map>
#include <vector>

namespace velmo::layout
{
/** "gridPanel": lines its children whose style marks them "isReordable" up in a row (or a
    column), draws a drag handle for each and lets the user reorder them by dragging a
    handle; the others make room for the dragged child. */
class GridPanel final : public velmo::mvc::TreeComponent<juce::Component>,
                        public juce::ComponentListener
{
public:
    struct Handle
    {
        juce::Rectangle<int> bounds;
        juce::Component* component = nullptr;
    };

    explicit GridPanel (const Factory::BuilderCallbackArgs& args);
    ~GridPanel() override;

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void componentMovedOrResized (juce::Component& component, bool wasMoved, bool wasResized) override;
    /** A child that goes leaves the items and the handles at once: nothing keeps its address. */
    void componentBeingDeleted (juce::Component& component) override;

    std::shared_ptr<StylePainter> createDefaultStylePainter() override;
    void styleApplied (bool usesDefaultPainter) override;

    /** The items' rectangles after the last layout, by item index. */
    const std::vector<juce::Rectangle<int>>& getSlots() const noexcept { return slots; }
    const std::map<juce::String, Handle>& getHandles() const noexcept { return handles; }
    /** The children in item order. */
    std::vector<juce::Component*> getItemComponents() const;
    juce::Component* getDragged() const noexcept { return dragged; }

private:
    void rebuildItems();
    void updateDragHandles();
    int findSwapTarget (juce::Point<int> probe) const;
    void bufferItemsForDrag();
    void unbufferItems();
    void rebuildSlots();
    void repaintHandles();
    float onDragAlpha() const;

    juce::Component* dragged = nullptr;
    std::map<juce::String, Handle> handles;
    std::vector<juce::WeakReference<juce::Component>> bufferedForDrag;
    std::vector<juce::Rectangle<int>> slots;
    int draggedIndex = -1;
    juce::Point<float> grabOffset;
    juce::Point<float> smoothedMouse;
    std::unique_ptr<juce::Drawable> handleDrawable;
    bool shrinkDragged = false;
    bool draggedIsTransperant = false;
    bool layoutSuspended = true;
    int lastTarget = -1;
    int direction = 0;
    bool isHorizontal = true;
    float overlapPercentageThreshold = 0.5f;
    juce::FlexBox flexBox;
    juce::Rectangle<int> itemsBounds;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GridPanel)
};
} // namespace velmo::layout
