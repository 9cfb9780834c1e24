#pragma once

#include "velmo_core/gui/IFileChooser.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace velmo::layout
{
class TickDriver;
}

namespace velmo::mvc
{
class ModelNode;
class ModelPropertyPanel;

/** The developer panel of the model tree: the tree on the left, the selected node's properties
    with live editors on the right. Each tree item saves its node's state to an XML file and
    loads such a file back (its context menu). The root comes from a provider, which may yield
    nothing before the model exists: the tree then shows a second later (on the layout clock). */
class ModelDebugger : public juce::Component, private juce::Button::Listener
{
public:
    using RootProvider = std::function<std::shared_ptr<ModelNode>()>;
    using FileChooserFactory = std::function<std::unique_ptr<IFileChooser>()>;

    explicit ModelDebugger (RootProvider rootProvider);
    ~ModelDebugger() override;

    /** The root; asks the provider while none is held, and keeps what it yields. */
    std::shared_ptr<ModelNode> getRootModel();
    /** Shows the root in the tree, or asks again a second later when there is none yet. */
    void rebuildTree();
    void showModelNode (std::shared_ptr<ModelNode> node);

    /** The dialogs the tree items' save and load commands open (the native ones by default). */
    void setFileChooserFactory (FileChooserFactory factory) { fileChooserFactory = std::move (factory); }
    std::unique_ptr<IFileChooser> makeFileChooser() const;

    juce::TreeView& getTreeView() noexcept { return treeView; }
    ModelPropertyPanel& getPropertyPanel() noexcept { return *propertyPanel; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void buttonClicked (juce::Button*) override {}

    std::unique_ptr<ModelPropertyPanel> propertyPanel;
    juce::LookAndFeel_V4 lookAndFeel;
    RootProvider rootProvider;
    std::shared_ptr<ModelNode> root;
    juce::TreeView treeView;
    std::unique_ptr<velmo::layout::TickDriver> retry;
    FileChooserFactory fileChooserFactory;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModelDebugger)
};
} // namespace velmo::mvc
