/*
 * Adds a focus strategy and two optional callbacks to JUCE's drag container. JUCE calls the start
 * and end hooks; the end hook applies the strategy before it tells the callback.
 */
#include "velmo_core/gui/VelmoDragAndDropContainer.h"

namespace velmo
{
VelmoDragAndDropContainer::VelmoDragAndDropContainer() : focusStrategy (std::make_unique<ReturningFocusStrategy>()) {}

VelmoDragAndDropContainer::~VelmoDragAndDropContainer()
{
    focusStrategy.reset();
}

void VelmoDragAndDropContainer::setFocusStrategy (std::unique_ptr<DragDropFocusStrategy> strategy)
{
    focusStrategy = std::move (strategy);
}

void VelmoDragAndDropContainer::startDragging (const DragRequest& r)
{
    juce::DragAndDropContainer::startDragging (r.sourceDescription, r.sourceComponent, r.dragImage,
                                               r.allowDraggingToOtherJuceWindows, r.imageOffsetFromMouse,
                                               r.inputSourceCausingDrag);
}

VelmoDragAndDropContainer* VelmoDragAndDropContainer::findParentDragContainerFor (juce::Component* component)
{
    // Only the nearest JUCE container is tested: if it is of another class the result is null,
    // even when one of this class sits further up.
    return dynamic_cast<VelmoDragAndDropContainer*> (juce::DragAndDropContainer::findParentDragContainerFor (component));
}

void VelmoDragAndDropContainer::dragOperationStarted (const SourceDetails& details)
{
    if (onDragStarted)
        onDragStarted (details);
}

void VelmoDragAndDropContainer::dragOperationEnded (const SourceDetails& details)
{
    // Focus is placed first, so that onDragEnded may still move it elsewhere.
    if (focusStrategy != nullptr)
        focusStrategy->applyFocus (details);
    if (onDragEnded)
        onDragEnded (details);
}
} // namespace velmo
