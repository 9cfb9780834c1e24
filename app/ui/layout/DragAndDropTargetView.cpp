/*
 * Forwards JUCE drag events to callbacks that the owner assigns, and paints its area from the
 * component style. The container first asks whether the target is interested; a yes lets enter,
 * exit and drop events follow for that drag. Each handler passes this view and the drag's
 * description, so one callback can serve several views. No drag state is kept here.
 */
#include "app/ui/layout/DragAndDropTargetView.h"

#include "velmo_layout/WidgetFrame.h"

namespace velmo::malvor::common::layout
{
DragAndDropTargetView::DragAndDropTargetView (const velmo::layout::Factory::BuilderCallbackArgs& args)
    : velmo::mvc::TreeComponent<juce::Component> (args)
{
}

DragAndDropTargetView::~DragAndDropTargetView() = default;

bool DragAndDropTargetView::isInterestedInDragSource (const SourceDetails& details)
{
    return isInterestedCallback ? isInterestedCallback (*this, details.description) : false;
}

void DragAndDropTargetView::itemDropped (const SourceDetails& details)
{
    // JUCE may send no exit after a drop, so a highlight set by the enter callback has to be
    // cleared in the drop callback too.
    if (itemDroppedCallback)
        itemDroppedCallback (*this, details.description);
}

void DragAndDropTargetView::itemDragEnter (const SourceDetails& details)
{
    if (itemDragEnterCallback)
        itemDragEnterCallback (*this, details.description);
}

void DragAndDropTargetView::itemDragExit (const SourceDetails& details)
{
    if (itemDragExitCallback)
        itemDragExitCallback (*this, details.description);
}

void DragAndDropTargetView::styleApplied (bool)
{
    // Colour and corner are read from the style at paint time, so a repaint is enough.
    repaint();
}

std::shared_ptr<velmo::layout::StylePainter> DragAndDropTargetView::createDefaultStylePainter()
{
    return velmo::layout::makeExactPainter<DragAndDropTargetView> ([] (juce::Graphics& g, DragAndDropTargetView& target) {
        const auto* style = target.getComponentStyle();
        const auto background = style != nullptr ? velmo::layout::styleColour (style, "backgroundColour") : juce::Colours::transparentBlack;
        const auto corner = velmo::layout::styleNumber (style, "borderCorner", 0.0f);
        const auto area = target.getLocalBounds().toFloat();

        g.setColour (background);
        g.fillRect (area);
        if (corner > 0.0f)
            g.fillRoundedRectangle (area, corner);
        else
            g.fillRect (area);
    });
}
} // namespace velmo::malvor::common::layout
