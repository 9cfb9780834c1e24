#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace velmo::mvc
{
class ModelNode;
class PropertyDefinition;

/** One property of one model node, shown and edited live in a developer property panel. The
    editor owns the value cell its component edits: edits go from the cell into the node, and
    the node's changes come back through the property observer its owner registers (see
    connectToModel). The component belongs to the juce::PropertyPanel it is handed to, so an
    owner clears its panel before it destroys its editors. */
class DebuggerProperty
{
public:
    DebuggerProperty (const juce::String& propertyName, const juce::String& typeName, std::shared_ptr<ModelNode> node);
    /** Removes the observer stored in observerId from the node. */
    virtual ~DebuggerProperty();

    /** Takes a value the node reports, when it differs from the cell's. */
    virtual void setValueFromModel (const juce::var& newValue);

    /** Writes the cell into the node when the two differ. */
    void pushValueToModel();

    /** Puts the property's current value into the cell and registers the property observer
        (last phase) that keeps the editor in step with the node; its id goes into observerId. */
    void connectToModel();

    /** "[int] gain     ": the label the component shows left of its control. */
    static juce::String makeLabel (const juce::String& typeName, const juce::String& propertyName, bool withPadding = true);

    juce::String name;
    juce::String typeName;
    std::shared_ptr<juce::Value> value = std::make_shared<juce::Value>();
    std::shared_ptr<ModelNode> node;
    /** Not owned: the property panel that shows it owns it. */
    juce::PropertyComponent* component = nullptr;
    std::shared_ptr<const PropertyDefinition> definition;
    unsigned long observerId = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DebuggerProperty)
};

/** The editor that fits the property (ownership to the caller): a text field for an index path,
    a combo box for an enumeration, a slider for a number with both limits given, a toggle for a
    bool, and a text field for everything else. */
std::unique_ptr<DebuggerProperty> createDebuggerProperty (const juce::String& propertyName, std::shared_ptr<ModelNode> node);
} // namespace velmo::mvc
