#pragma once

#include "velmo_core/gui/DragDropFocusStrategy.h"

#include <functional>
#include <memory>

namespace velmo
{
/** A drag-and-drop container that reports the start and end of every drag and,
    when a drag ends, lets its focus strategy place the keyboard focus (by
    default back on the drag's source). */
class VelmoDragAndDropContainer : public juce::DragAndDropContainer
{
public:
    using SourceDetails = juce::DragAndDropTarget::SourceDetails;

    /** The arguments of juce::DragAndDropContainer::startDragging, in its order. */
    struct DragRequest
    {
        juce::var sourceDescription;
        juce::Component* sourceComponent = nullptr;
        juce::ScaledImage dragImage;
        bool allowDraggingToOtherJuceWindows = false;
        const juce::Point<int>* imageOffsetFromMouse = nullptr;
        const juce::MouseInputSource* inputSourceCausingDrag = nullptr;
    };

    VelmoDragAndDropContainer();
    ~VelmoDragAndDropContainer() override;

    /** Replaces the strategy; null leaves the focus alone when drags end. */
    void setFocusStrategy (std::unique_ptr<DragDropFocusStrategy> strategy);

    virtual void startDragging (const DragRequest& request);

    /** The container above the component, when it is one of this class. */
    static VelmoDragAndDropContainer* findParentDragContainerFor (juce::Component* component);

    std::function<void (const SourceDetails&)> onDragStarted;
    std::function<void (const SourceDetails&)> onDragEnded;

protected:
    void dragOperationStarted (const SourceDetails& details) override;
    void dragOperationEnded (const SourceDetails& details) override;

private:
    std::unique_ptr<DragDropFocusStrategy> focusStrategy;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VelmoDragAndDropContainer)
};
} // namespace velmo
