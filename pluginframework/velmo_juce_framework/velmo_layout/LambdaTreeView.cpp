/*
 * Forwards tree row events to optional functions and lets a drag open the row it rests on.
 * itemDragMove marks the row under the pointer and starts a delay, timerCallback selects and opens
 * that row if the pointer is still over it, and a drop or exit ends the hover. The hovered and
 * opened rows are held as plain pointers, so forgetItems must run before rows are deleted.
 */
#include "velmo_layout/LambdaTreeView.h"

namespace velmo::layout
{
std::unique_ptr<juce::Component> LambdaTreeViewItem::createItemComponent()
{
    // With no component the tree draws the row through paintItem.
    return componentMaker ? componentMaker (*this) : nullptr;
}

void LambdaTreeViewItem::paintItem (juce::Graphics& g, int w, int h)
{
    if (itemPainter)
        itemPainter (g, w, h);
}

void LambdaTreeViewItem::paintOpenCloseButton (juce::Graphics& g, const juce::Rectangle<float>& area, juce::Colour background, bool over)
{
    // Without a painter nothing is drawn, not even JUCE's default arrow.
    if (openCloseButtonPainter)
        openCloseButtonPainter (g, area, background, over);
}

void LambdaTreeViewItem::itemClicked (const juce::MouseEvent& e)
{
    if (onClick)
        onClick (e);
}

void LambdaTreeViewItem::itemDoubleClicked (const juce::MouseEvent& e)
{
    if (onDoubleClick)
        onDoubleClick (e);
}

void LambdaTreeViewItem::itemSelectionChanged (bool isNowSelected)
{
    if (onSelectionChanged)
        onSelectionChanged (*this, isNowSelected);
}

void LambdaTreeViewItem::itemOpennessChanged (bool isNowOpen)
{
    if (onOpennessChanged)
        onOpennessChanged (isNowOpen);
}

//==============================================================================
LambdaTreeView::LambdaTreeView (const juce::String& name) : juce::TreeView (name)
{
    getViewport()->getVerticalScrollBar().addListener (this);
    getViewport()->getHorizontalScrollBar().addListener (this);
}

LambdaTreeView::~LambdaTreeView()
{
    // The viewport belongs to the base class and still exists here, so its scroll bars can be
    // reached.
    stopTimer();
    getViewport()->getVerticalScrollBar().removeListener (this);
    getViewport()->getHorizontalScrollBar().removeListener (this);
}

void LambdaTreeView::viewportChanged()
{
    if (onViewportChanged)
        onViewportChanged (*getViewport());
}

LambdaTreeViewItem* LambdaTreeView::lambdaItemAt (int y) const
{
    // Null below the last row, and for a row of another class.
    return dynamic_cast<LambdaTreeViewItem*> (getItemAt (y));
}

void LambdaTreeView::itemDragMove (const SourceDetails& details)
{
    lastDragY = details.localPosition.y;
    auto* item = lambdaItemAt (lastDragY);
    if (item == nullptr)
        return;
    if (item->canBeSelected())
    {
        // Moves within one row must not restart the delay: entering at 0 ms and moving at 500 ms
        // still fires at 800 ms.
        if (item == dragOverItem)
            return;
        if (dragOverItem != nullptr)
        {
            dragOverItem->dragHighlight = false;
            dragOverItem->repaintItem();
        }
        if (! item->isSelected())
        {
            item->dragHighlight = true;
            item->repaintItem();
        }
        dragOverItem = item;
        startTimer (800);
        lastDragY = details.localPosition.y;
    }
    else if (dragOverItem != nullptr && dragOverItem != item)
    {
        // The timer may still be running, but with no hovered row its callback opens nothing.
        dragOverItem->dragHighlight = false;
        dragOverItem->repaintItem();
        dragOverItem = nullptr;
    }
}

void LambdaTreeView::timerCallback()
{
    auto* item = lambdaItemAt (lastDragY);
    if (item != nullptr && item == dragOverItem && item->onSelectionChanged)
    {
        // Only the row opened last keeps the dragSelected mark.
        if (dragOpenedItem != nullptr)
            dragOpenedItem->dragSelected = false;
        item->dragHighlight = false;
        item->dragSelected = true;
        // Calls the function directly, without changing the tree's own selection.
        item->onSelectionChanged (*item, true);
        if (item->getNumSubItems() > 0)
            item->setOpen (true);
        dragOpenedItem = item;
    }
    // JUCE timers repeat, so stopping here gives one opening per hover.
    stopTimer();
}

void LambdaTreeView::itemDragExit (const SourceDetails&)
{
    stopTimer();
    if (dragOverItem != nullptr)
    {
        dragOverItem->dragHighlight = false;
        dragOverItem->repaintItem();
    }
    dragOverItem = nullptr;
}

void LambdaTreeView::itemDropped (const SourceDetails& details)
{
    // the row under the drop loses its drop-target look before it is forgotten
    if (dragOverItem != nullptr)
    {
        dragOverItem->dragHighlight = false;
        dragOverItem->repaintItem();
    }
    // The target comes from the drop position, so rows that can't be selected receive drops too,
    // and a drop below the last row is ignored. No row is touched after the callback.
    if (onItemDropped)
        if (auto* item = lambdaItemAt (details.localPosition.y))
            onItemDropped (*item, details.description);
    dragOverItem = nullptr;
    stopTimer();
}
} // namespace velmo::layout
