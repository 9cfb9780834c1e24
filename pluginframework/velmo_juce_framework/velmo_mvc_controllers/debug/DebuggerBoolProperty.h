/*
 * Binds a toggle to a property's value cell: a click changes the cell, the cell then notifies this
 * class as its listener, and valueChanged passes the new state on to the model node.
 */
#pragma once

#include "velmo_mvc_controllers/debug/DebuggerProperty.h"

namespace velmo::mvc
{
/** A bool as a toggle. */
class DebuggerBoolProperty : public DebuggerProperty, private juce::Value::Listener
{
public:
    DebuggerBoolProperty (const juce::String& propertyName, const juce::String& typeName, std::shared_ptr<ModelNode> node);
    ~DebuggerBoolProperty() override;

    class InternalBoolPropertyComponent : public juce::BooleanPropertyComponent
    {
    public:
        InternalBoolPropertyComponent (const juce::Value& cell, const juce::String& label);
    };

private:
    void valueChanged (juce::Value& changed) override;
};
} // namespace velmo::mvc
