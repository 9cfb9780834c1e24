#pragma once

#include "velmo_layout/TreeComponent.h"

#include <functional>

namespace velmo::malvor::common::layout
{
/** The "dragAndDropTargetView" layout widget: a plain area that takes drops and hands every
    drag event to the callbacks its view controller installs. Without isInterestedCallback
    it refuses every drag; an event whose callback is empty is ignored. Style:
    "backgroundColour" and "borderCorner" (0 when missing): the area is filled once, then
    once more inside the rounded rectangle of that corner size (or whole when it is 0), so a
    translucent colour shows two coats with single-coat corners. Message thread. */
class DragAndDropTargetView final : public velmo::mvc::TreeComponent<juce::Component>, public juce::DragAndDropTarget
{
public:
    using DragCallback = std::function<void (const DragAndDropTargetView&, const juce::var& description)>;
    using InterestCallback = std::function<bool (const DragAndDropTargetView&, const juce::var& description)>;

    explicit DragAndDropTargetView (const velmo::layout::Factory::BuilderCallbackArgs& args);
    ~DragAndDropTargetView() override;

    DragCallback itemDroppedCallback;
    DragCallback itemDragEnterCallback;
    DragCallback itemDragExitCallback;
    InterestCallback isInterestedCallback;

    bool isInterestedInDragSource (const SourceDetails& details) override;
    void itemDropped (const SourceDetails& details) override;
    void itemDragEnter (const SourceDetails& details) override;
    void itemDragExit (const SourceDetails& details) override;

    std::shared_ptr<velmo::layout::StylePainter> createDefaultStylePainter() override;
    void styleApplied (bool usesDefaultPainter) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DragAndDropTargetView)
};
} // namespace velmo::malvor::common::layout
