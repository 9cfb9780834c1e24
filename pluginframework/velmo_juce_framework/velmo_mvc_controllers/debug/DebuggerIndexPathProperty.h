#pragma once

#include "velmo_mvc_controllers/debug/DebuggerProperty.h"

namespace velmo::mvc
{
/** An index path edited as its text form ("3,7", "undefined,undefined"). A text that does not
    come back the same once parsed is logged and stored as parsed; the field then shows what
    was stored. */
class DebuggerIndexPathProperty : public DebuggerProperty
{
public:
    DebuggerIndexPathProperty (const juce::String& propertyName, const juce::String& typeName, std::shared_ptr<ModelNode> node);

    void setValueFromModel (const juce::var& newValue) override;

    /** The text form of an index-path value. */
    juce::String toText (const juce::var& path) const;

    class InternalTextPropertyComponent : public juce::TextPropertyComponent
    {
    public:
        InternalTextPropertyComponent (DebuggerIndexPathProperty& editor, const juce::String& label);
        void setText (const juce::String& newText) override;
        juce::String getText() const override;
        /** Shows the text without treating it as an edit. */
        void showText (const juce::String& text);

    private:
        DebuggerIndexPathProperty& editor;
    };

private:
    InternalTextPropertyComponent* field = nullptr;
};
} // namespace velmo::mvc
