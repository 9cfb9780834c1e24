#pragma once

#include "velmo_core/gui/IFileChooser.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace velmo::mvc
{
class ModelDebugger;
class ModelNode;

/** One node of the model debugger's tree. Its children are the node's sub-models, then the
    elements of an array or list; a list's and a dynamic node's later changes are followed. */
class ModelTreeViewItem : public juce::TreeViewItem
{
public:
    ModelTreeViewItem (ModelDebugger& owner, std::shared_ptr<ModelNode> node);
    ~ModelTreeViewItem() override;

    bool mightContainSubItems() override;
    void paintItem (juce::Graphics& g, int width, int height) override;
    void itemClicked (const juce::MouseEvent& e) override;
    void itemSelectionChanged (bool isNowSelected) override;

    /** "[2][unnamed]: model - Props(3), Submodels(1)". */
    juce::String getLabel() const;
    const std::shared_ptr<ModelNode>& getNode() const noexcept { return node; }

    /** The context menu's commands: ask for a file, then write or read the node's state XML. */
    void saveStateXml();
    void loadStateXml();

private:
    int numPropertyDefinitions = 0;
    int numSubModelDefinitions = 0;
    juce::String typeIdentifier;
    ModelDebugger& debugger;
    std::shared_ptr<ModelNode> node;
    unsigned long listObserverId = 0;
    unsigned long dynamicObserverId = 0;
    std::unique_ptr<IFileChooser> fileChooser;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModelTreeViewItem)
};
} // namespace velmo::mvc
