#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmo
{
/** Decides where the keyboard focus goes when a drag ends. */
class DragDropFocusStrategy
{
public:
    virtual ~DragDropFocusStrategy() = default;
    virtual void applyFocus (const juce::DragAndDropTarget::SourceDetails& details) = 0;
};

/** Gives the focus back to the drag's source component while it still exists and is showing. */
class ReturningFocusStrategy : public DragDropFocusStrategy
{
public:
    void applyFocus (const juce::DragAndDropTarget::SourceDetails& details) override
    {
        if (auto* source = details.sourceComponent.get(); source != nullptr && source->isShowing())
            source->grabKeyboardFocus();
    }
};
} // namespace velmo
