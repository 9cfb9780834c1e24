#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <map>
#include <memory>

namespace velmo::layout
{
class TickDriver;
}

namespace velmo::mvc
{
class DebuggerProperty;
class ModelDebugger;
class ModelNode;

/** The model debugger's right-hand side: the node's name as a header over one live editor per
    property, sorted by name ("cpuLoad", which changes all the time, is left out). */
class ModelPropertyPanel : public juce::Component
{
public:
    explicit ModelPropertyPanel (ModelDebugger& owner);
    ~ModelPropertyPanel() override;

    /** Shows the node under the name; with no node, tries again with the debugger's root a
        second later. */
    void setModelNode (std::shared_ptr<ModelNode> node, const juce::String& name);
    void connectToModelAndCreateValues();

    const juce::String& getNodeName() const noexcept { return nodeName; }
    const std::shared_ptr<ModelNode>& getNode() const noexcept { return node; }
    const std::map<juce::String, std::unique_ptr<DebuggerProperty>>& getEditors() const noexcept { return editors; }
    juce::PropertyPanel& getPanel() noexcept { return propertyPanel; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void clearEditors();

    ModelDebugger& debugger;
    std::shared_ptr<ModelNode> node;
    juce::String nodeName { "root" };
    std::map<juce::String, std::unique_ptr<DebuggerProperty>> editors;
    juce::PropertyPanel propertyPanel; // after the editors: its components go first
    juce::Rectangle<int> headerArea;
    std::function<void()> pendingCall;
    std::unique_ptr<velmo::layout::TickDriver> retry;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModelPropertyPanel)
};
} // namespace velmo::mvc
