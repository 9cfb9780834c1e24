#pragma once

#include "velmo_mvc_controllers/debug/DebuggerProperty.h"

namespace velmo::mvc
{
/** A property edited as text (at most 90 characters, one line); the node converts what is typed. */
class DebuggerTextProperty : public DebuggerProperty
{
public:
    DebuggerTextProperty (const juce::String& propertyName, const juce::String& typeName, std::shared_ptr<ModelNode> node);

    class InternalTextPropertyComponent : public juce::TextPropertyComponent
    {
    public:
        InternalTextPropertyComponent (DebuggerTextProperty& editor, const juce::String& label);
        /** A committed edit: into the cell, then into the node. */
        void setText (const juce::String& newText) override;
        /** The node's current value as text. */
        juce::String getText() const override;

    private:
        DebuggerTextProperty& editor;
    };
};
} // namespace velmo::mvc
