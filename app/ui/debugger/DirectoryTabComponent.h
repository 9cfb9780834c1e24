#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <memory>

namespace velmo::mvc
{
class DebuggerProperty;
class ModelNode;
} // namespace velmo::mvc

namespace velmo::malvor::debugger
{
/** The debug panel's "Directory" tab: the directory model as a tree filled as items open, and
    the selected node's properties, editable; a reference also shows the node it resolves to,
    so that a developer can see what each reference points at. */
class DirectoryTabComponent : public juce::Component
{
public:
    /** One titled box of live property editors. */
    struct PropertySection
    {
        std::unique_ptr<juce::Label> title;
        std::map<juce::String, std::unique_ptr<velmo::mvc::DebuggerProperty>> editors;
        juce::PropertyPanel panel; // after the editors: its components go first
        juce::Rectangle<int> area;
    };

    DirectoryTabComponent();
    ~DirectoryTabComponent() override;

    /** Shows the application's directory model from its root (empty without a service provider). */
    void rebuildTree();
    /** Fills the sections for a selected node. */
    void showModelNode (std::shared_ptr<velmo::mvc::ModelNode> node);
    void populatePropertyPanel (const std::shared_ptr<velmo::mvc::ModelNode>& node, PropertySection& section);

    /** "REF [.../c] -> X (model)", "REF [k] -> HOLLOW", "[name]: model": a tree item's text. */
    static juce::String getItemText (const velmo::mvc::ModelNode& node);

    juce::TreeView& getTreeView() noexcept { return treeView; }
    const PropertySection& getNodeSection() const noexcept { return nodeSection; }
    const PropertySection& getTargetSection() const noexcept { return targetSection; }
    bool isTargetVisible() const noexcept { return targetVisible; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    juce::TreeView treeView;
    PropertySection nodeSection;
    PropertySection targetSection;
    std::unique_ptr<juce::TreeViewItem> rootItem;
    bool targetVisible = false;
    juce::LookAndFeel_V4 lookAndFeel;
    juce::Rectangle<int> treeArea;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DirectoryTabComponent)
};
} // namespace velmo::malvor::debugger
