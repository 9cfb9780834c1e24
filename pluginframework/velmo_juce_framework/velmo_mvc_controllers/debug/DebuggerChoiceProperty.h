/*
 * Shows an enumeration as a combo box bound to the property's value cell; a pick changes the cell,
 * and valueChanged hands it on to the node.
 */
#pragma once

#include "velmo_mvc_controllers/debug/DebuggerProperty.h"

namespace velmo::mvc
{
/** An enumeration chosen from its display texts. */
class DebuggerChoiceProperty : public DebuggerProperty, private juce::Value::Listener
{
public:
    DebuggerChoiceProperty (const juce::String& propertyName, const juce::String& typeName, std::shared_ptr<ModelNode> node);
    ~DebuggerChoiceProperty() override;

    class InternalChoicePropertyComponent : public juce::ChoicePropertyComponent
    {
    public:
        // Expects texts and values to run in parallel: the text at index 2 stands for the value at
        // index 2.
        InternalChoicePropertyComponent (const juce::Value& cell, const juce::String& label, const juce::StringArray& texts,
                                         const juce::Array<juce::var>& values);
    };

private:
    void valueChanged (juce::Value& changed) override;
};
} // namespace velmo::mvc
