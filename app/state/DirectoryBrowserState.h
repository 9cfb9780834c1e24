#pragma once

#include "velmo_mvc/mvc/model/ModelNode.h"

#include <optional>

namespace velmo::mvc
{
class ModelTransaction;
}

namespace velmo::malvor::common
{
class ReferenceResolver;

/** The library window's sidebar state in the "directoryBrowser" model: which section is open
    ("selectedSidebarItem") and which tree node each section has selected. Also finds the
    sidebar node that shows an item or a folder. Message thread only. */
class DirectoryBrowserState
{
public:
    /** A sidebar section (0 search, 1 recents and favourites, 2 plug-in presets, 3 presets,
        4 captures, 5 impulse responses) and a tree path in it. */
    struct Selection
    {
        int section = 0;
        juce::String path;
    };

    DirectoryBrowserState (mvc::ModelNode* const& activeDirectoryModel, const ReferenceResolver* resolver, mvc::ModelNode* browserModel);

    /** The names "selectedSidebarItem" takes, by section index. */
    static const juce::StringArray& getSectionNames();

    int getSelectedSidebarSection() const;
    bool isSidebarItemSelected (int section) const;
    juce::String getSelectedItem (int section) const;
    juce::String getSelectedItemOfCurrentSection() const;
    static juce::String getSelectedItemPropertyName (int section);

    void setSelectedSidebarSection (int section, mvc::ModelTransaction* transaction);
    void setSelectedItem (int section, const juce::String& treePath, mvc::ModelTransaction* transaction);
    void selectItem (int section, const juce::String& treePath, mvc::ModelTransaction* transaction);
    /** Rewrites the property only while it holds the old text. */
    void replaceSelectedItem (const juce::String& propertyName, const juce::String& oldText, const juce::String& newText,
                              mvc::ModelTransaction* transaction);

    /** The folder that shows the item: its own, or for a recents or favourites entry the
        folder of the item it points to. */
    std::shared_ptr<mvc::ModelNode> getItemFolder (const std::shared_ptr<mvc::ModelNode>& item) const;
    std::optional<Selection> getSelectionForItem (const std::shared_ptr<mvc::ModelNode>& item) const;
    std::optional<Selection> getSelectionForFolder (const std::shared_ptr<mvc::ModelNode>& folder) const;
    std::optional<Selection> getSelectionForFolderKey (const juce::String& folderKey, const juce::String& sectionModelName) const;
    /** A cloud item shown outside any folder (no parent, "isCloud" true). */
    static bool isDetachedCloudItem (const std::shared_ptr<mvc::ModelNode>& item);
    /** Selects the section and its node in one transaction of its own. */
    void applySelection (const Selection& selection);
    static std::optional<int> getSectionOfTreePath (const juce::String& treePath);

private:
    mvc::ModelNode* const& activeDirectory;
    const ReferenceResolver* referenceResolver;
    mvc::ModelNode* browser;
};
} // namespace velmo::malvor::common
