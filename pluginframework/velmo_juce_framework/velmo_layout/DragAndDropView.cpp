/*
 * Turns mouse events into node actions while the view is enabled, and paints a styled box. The
 * default painter has two functions: one draws the box, the other covers it with a colour while
 * the view is disabled. Changes of style or enablement only ask for a repaint, since the painter
 * reads both afresh each time.
 */
#include "velmo_layout/DragAndDropView.h"

#include "velmo_layout/Action.h"
#include "velmo_layout/FlexContainer.h"
#include "velmo_layout/PopupClick.h"
#include "velmo_layout/Style.h"

namespace velmo::layout
{
DragAndDropView::DragAndDropView (const Factory::BuilderCallbackArgs& args) : TreeComponent<juce::Component> (args) {}

DragAndDropView::~DragAndDropView() = default;

void DragAndDropView::mouseEnter (const juce::MouseEvent&)
{
    // JUCE delivers mouse events to disabled components too, so each handler checks for itself.
    if (isEnabled())
        triggerAction (Action::mouseEnter);
}

void DragAndDropView::mouseExit (const juce::MouseEvent&)
{
    if (isEnabled())
        triggerAction (Action::mouseExit);
}

void DragAndDropView::mouseDown (const juce::MouseEvent& e)
{
    // A popup click sends mousePopupMenu in place of mouseDown, but its release still sends
    // mouseUp.
    if (isEnabled())
        triggerAction (isPopupClick (e.mods) ? Action::mousePopupMenu : Action::mouseDown);
}

void DragAndDropView::mouseUp (const juce::MouseEvent&)
{
    // If the view is disabled between press and release, the mouseDown action gets no matching
    // mouseUp.
    if (isEnabled())
        triggerAction (Action::mouseUp);
}

void DragAndDropView::mouseDoubleClick (const juce::MouseEvent&)
{
    if (isEnabled())
        triggerAction (Action::mouseDoubleClick);
}

void DragAndDropView::enablementChanged()
{
    // The second painter function depends on isEnabled(), so the cover appears or goes only with a
    // repaint.
    repaint();
}

void DragAndDropView::styleApplied (bool)
{
    repaint();
}

std::shared_ptr<StylePainter> DragAndDropView::createDefaultStylePainter()
{
    return std::make_shared<StylePainter> (
        [] (juce::Graphics& g, juce::Component& component) {
            if (typeid (component) != typeid (DragAndDropView))
                return;
            const auto* style = static_cast<DragAndDropView&> (component).getComponentStyle();
            // Without a style no box is drawn at all.
            if (style == nullptr)
                return;
            paintStyleBox (g, component, style, style->getColour ("normalBackgroundColour"), style->getColour ("normalBorderColour"), false);
        },
        [] (juce::Graphics& g, juce::Component& component) {
            if (typeid (component) != typeid (DragAndDropView) || component.isEnabled())
                return;
            const auto* style = static_cast<DragAndDropView&> (component).getComponentStyle();
            // A missing style gives transparent black, so the fill below then changes nothing.
            g.setColour (style != nullptr ? style->getColour ("disabledBackgroundColour") : juce::Colours::transparentBlack);
            g.fillRect (component.getLocalBounds());
        });
}
} // namespace velmo::layout
