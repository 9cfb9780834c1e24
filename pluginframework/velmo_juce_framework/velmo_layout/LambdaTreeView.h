#pragma once

#include "velmo_core/utils/LazyFunction.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace velmo::layout
{
/** A tree item whose every answer to the tree comes from a member value or function. */
class LambdaTreeViewItem : public juce::TreeViewItem
{
public:
    LambdaTreeViewItem() = default;
    ~LambdaTreeViewItem() override = default;

    juce::String uniqueName;
    int width = -1;
    int height = 20;
    bool selectable = true;
    bool dragHighlight = false;
    bool dragSelected = false;
    bool isSearchItem = false;
    /** Set on every row but a spacer. */
    std::function<std::unique_ptr<juce::Component> (LambdaTreeViewItem&)> componentMaker;
    // A tree holds thousands of rows that set few of these or none, so each costs a pointer
    // until it is set.
    velmo::LazyFunction<void (juce::Graphics&, int, int)> itemPainter;
    velmo::LazyFunction<void (juce::Graphics&, const juce::Rectangle<float>&, juce::Colour, bool)> openCloseButtonPainter;
    velmo::LazyFunction<void (const juce::MouseEvent&)> onClick;
    velmo::LazyFunction<void (const juce::MouseEvent&)> onDoubleClick;
    velmo::LazyFunction<void (LambdaTreeViewItem&, bool)> onSelectionChanged;
    velmo::LazyFunction<void (bool)> onOpennessChanged;

    juce::String getUniqueName() const override { return uniqueName; }
    int getItemWidth() const override { return width; }
    int getItemHeight() const override { return height; }
    bool canBeSelected() const override { return selectable; }
    bool mightContainSubItems() override { return true; }
    std::unique_ptr<juce::Component> createItemComponent() override;
    void paintItem (juce::Graphics& g, int w, int h) override;
    void paintOpenCloseButton (juce::Graphics& g, const juce::Rectangle<float>& area, juce::Colour background, bool over) override;
    void itemClicked (const juce::MouseEvent& e) override;
    void itemDoubleClicked (const juce::MouseEvent& e) override;
    void itemSelectionChanged (bool isNowSelected) override;
    void itemOpennessChanged (bool isNowOpen) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LambdaTreeViewItem)
};

/** The platform tree with drag-hover opening of rows, a drop callback and a viewport
    callback run whenever the tree's scroll bars move. */
class LambdaTreeView : public juce::TreeView,
                       public juce::Timer,
                       private juce::ScrollBar::Listener
{
public:
    explicit LambdaTreeView (const juce::String& name = {});
    ~LambdaTreeView() override;

    std::function<void (const LambdaTreeViewItem&, const juce::var&)> onItemDropped;
    std::function<void (const juce::Viewport&)> onViewportChanged;

    /** Runs onViewportChanged with the tree's viewport. */
    virtual void viewportChanged();

    bool isInterestedInDragSource (const SourceDetails&) override { return true; }
    void itemDragMove (const SourceDetails& details) override;
    void itemDragExit (const SourceDetails& details) override;
    void itemDropped (const SourceDetails& details) override;
    void timerCallback() override;

    /** Forgets the rows a drag hovers or opened, before the rows are replaced. */
    void forgetItems() noexcept
    {
        stopTimer();
        dragOverItem = dragOpenedItem = nullptr;
    }

    LambdaTreeViewItem* getDragOverItem() const noexcept { return dragOverItem; }
    LambdaTreeViewItem* getDragOpenedItem() const noexcept { return dragOpenedItem; }

private:
    void scrollBarMoved (juce::ScrollBar*, double) override { viewportChanged(); }
    LambdaTreeViewItem* lambdaItemAt (int y) const;

    LambdaTreeViewItem* dragOpenedItem = nullptr;
    LambdaTreeViewItem* dragOverItem = nullptr;
    int lastDragY = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LambdaTreeView)
};
} // namespace velmo::layout
