#pragma once

#include "velmo_core/gui/DragDropFocusStrategy.h"

namespace velmo
{
/** Gives the focus to one chosen component when a drag ends, while that component still exists. */
class TargetFocusStrategy : public DragDropFocusStrategy
{
public:
    explicit TargetFocusStrategy (juce::Component& focusTarget) : target (&focusTarget) {}

    void applyFocus (const juce::DragAndDropTarget::SourceDetails&) override
    {
        if (auto* component = target.getComponent(); component != nullptr && component->isShowing())
            component->grabKeyboardFocus();
    }

private:
    juce::Component::SafePointer<juce::Component> target;
};
} // namespace velmo
