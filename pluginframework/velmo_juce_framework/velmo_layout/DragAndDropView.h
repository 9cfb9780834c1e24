#pragma once

#include "velmo_core/gui/VelmoDragAndDropContainer.h"
#include "velmo_layout/TreeComponent.h"

namespace velmo::layout
{
/** "dragAndDropView": a view that is also a drag-and-drop container, so components inside
    it can start drags; it turns mouse events into node actions and paints a box. */
class DragAndDropView final : public velmo::mvc::TreeComponent<juce::Component>,
                              public velmo::VelmoDragAndDropContainer
{
public:
    explicit DragAndDropView (const Factory::BuilderCallbackArgs& args);
    ~DragAndDropView() override;

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    void enablementChanged() override;

    std::shared_ptr<StylePainter> createDefaultStylePainter() override;
    void styleApplied (bool usesDefaultPainter) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DragAndDropView)
};
} // namespace velmo::layout
