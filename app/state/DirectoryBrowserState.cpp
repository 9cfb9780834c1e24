/*
 * Keeps the sidebar selection as text in the browser model and works out which sidebar node shows
 * a given item or folder. A lookup goes from item to folder, from folder to tree path and from the
 * path's root to a section, and ends with an empty result at the first step that fails. Its result
 * can go to applySelection(), which writes section and path together. Section indices have to
 * agree between the name list, the property table and the root table.
 */
#include "app/state/DirectoryBrowserState.h"

#include "app/directory/DirectoryUtils.h"
#include "app/state/DirectoryTraverser.h"
#include "app/state/ReferenceResolver.h"
#include "velmo_mvc/mvc/transactions/ModelTransaction.h"

namespace velmo::malvor::common
{
namespace
{
    // Indexed by section, so the order must match getSectionNames(): index 3 is "presets" there
    // and "selectedPresetItem" here.
    const char* const selectedItemProperties[] = { "selectedSearchItem", "selectedRecentFavoritesItem", "selectedPluginItem",
                                                   "selectedPresetItem",  "selectedCaptureItem",         "selectedIRItem" };
    // Bounds the indexing of both tables, so it has to change together with them.
    constexpr int numSections = 6;
} // namespace

// The directory is held as a reference to the caller's pointer, so a switch to another directory
// is seen here without a call. That pointer variable must outlive this object. The resolver and
// the browser model may be null.
DirectoryBrowserState::DirectoryBrowserState (mvc::ModelNode* const& activeDirectoryModel, const ReferenceResolver* resolver, mvc::ModelNode* browserModel)
    : activeDirectory (activeDirectoryModel), referenceResolver (resolver), browser (browserModel)
{
}

const juce::StringArray& DirectoryBrowserState::getSectionNames()
{
    static const juce::StringArray names { "search", "recentFavorites", "pluginPresets", "presets", "captures", "irs" };
    return names;
}

int DirectoryBrowserState::getSelectedSidebarSection() const
{
    // Gives -1 without a browser model or when the stored name is not in the list, which is
    // compared case-sensitively. The item getters and setters treat -1 as no section.
    return browser != nullptr ? getSectionNames().indexOf (browser->get ("selectedSidebarItem").toString()) : -1;
}

bool DirectoryBrowserState::isSidebarItemSelected (int section) const { return getSelectedSidebarSection() == section; }

juce::String DirectoryBrowserState::getSelectedItemPropertyName (int section)
{
    // An index out of range yields an empty name, which getSelectedItem() and setSelectedItem()
    // take as the sign to do nothing.
    return section >= 0 && section < numSections ? juce::String (selectedItemProperties[section]) : juce::String();
}

juce::String DirectoryBrowserState::getSelectedItem (int section) const
{
    const auto property = getSelectedItemPropertyName (section);
    return browser != nullptr && property.isNotEmpty() ? browser->get (property).toString() : juce::String();
}

juce::String DirectoryBrowserState::getSelectedItemOfCurrentSection() const { return getSelectedItem (getSelectedSidebarSection()); }

void DirectoryBrowserState::setSelectedSidebarSection (int section, mvc::ModelTransaction* transaction)
{
    if (browser != nullptr && section >= 0 && section < numSections)
        browser->set ("selectedSidebarItem", getSectionNames()[section], transaction);
}

void DirectoryBrowserState::setSelectedItem (int section, const juce::String& treePath, mvc::ModelTransaction* transaction)
{
    const auto property = getSelectedItemPropertyName (section);
    if (browser != nullptr && property.isNotEmpty())
        browser->set (property, treePath, transaction);
}

void DirectoryBrowserState::selectItem (int section, const juce::String& treePath, mvc::ModelTransaction* transaction)
{
    setSelectedSidebarSection (section, transaction);
    setSelectedItem (section, treePath, transaction);
}

void DirectoryBrowserState::replaceSelectedItem (const juce::String& propertyName, const juce::String& oldText, const juce::String& newText,
                                                 mvc::ModelTransaction* transaction)
{
    // Checking hasProperty() first keeps an empty old text from matching a property that was never
    // set.
    if (browser != nullptr && browser->hasProperty (propertyName) && browser->get (propertyName).toString() == oldText)
        browser->set (propertyName, newText, transaction);
}

std::shared_ptr<mvc::ModelNode> DirectoryBrowserState::getItemFolder (const std::shared_ptr<mvc::ModelNode>& item) const
{
    auto* parent = item != nullptr ? item->getParent() : nullptr;
    if (parent == nullptr)
        return {};
    auto folder = parent->shared_from_this();
    if (! DirectoryUtils::isReferencesFolder (folder))
        return folder;
    // Here the parent only collects references, so the folder of the resolved target is used
    // instead; an unresolved or parentless target gives null. Without a shared resolver, a default
    // one serves this single call.
    auto target = referenceResolver != nullptr ? referenceResolver->resolve (item) : ReferenceResolver().resolve (item);
    auto* targetFolder = target != nullptr ? target->getParent() : nullptr;
    return targetFolder != nullptr ? targetFolder->shared_from_this() : nullptr;
}

std::optional<DirectoryBrowserState::Selection> DirectoryBrowserState::getSelectionForItem (const std::shared_ptr<mvc::ModelNode>& item) const
{
    if (item == nullptr)
        return std::nullopt;
    return getSelectionForFolder (getItemFolder (item));
}

std::optional<DirectoryBrowserState::Selection> DirectoryBrowserState::getSelectionForFolder (const std::shared_ptr<mvc::ModelNode>& folder) const
{
    if (folder == nullptr)
        return std::nullopt;
    const auto path = DirectoryTraverser::getTreePathForFolder (folder);
    // Only sections 2 to 5 can come out, because search and recents have no entry in the root
    // table.
    if (const auto section = getSectionOfTreePath (path))
        return Selection { *section, path };
    return std::nullopt;
}

std::optional<DirectoryBrowserState::Selection> DirectoryBrowserState::getSelectionForFolderKey (const juce::String& folderKey,
                                                                                                 const juce::String& sectionModelName) const
{
    if (activeDirectory == nullptr)
        return std::nullopt;
    return getSelectionForFolder (DirectoryTraverser::findFolder (folderKey, activeDirectory->getSubModel (sectionModelName)));
}

bool DirectoryBrowserState::isDetachedCloudItem (const std::shared_ptr<mvc::ModelNode>& item)
{
    return item != nullptr && item->getParent() == nullptr && item->hasProperty ("isCloud") && item->get<bool> ("isCloud");
}

void DirectoryBrowserState::applySelection (const Selection& selection)
{
    mvc::ModelTransaction transaction;
    selectItem (selection.section, selection.path, &transaction);
    transaction.perform();
}

std::optional<int> DirectoryBrowserState::getSectionOfTreePath (const juce::String& treePath)
{
    static const std::pair<const char*, int> roots[] = {
        { "/treeRoot/PRESETS", 3 }, { "/treeRoot/PLUGIN PRESETS", 2 }, { "/treeRoot/VELMO CAPTURES", 4 }, { "/treeRoot/IMPULSE RESPONSES", 5 }
    };
    // The added slash limits the prefix match to whole path parts: "/treeRoot/PRESETS/Live" gives
    // 3, while "/treeRoot/PRESETS OLD" gives nothing.
    for (const auto& [root, section] : roots)
        if (treePath == root || treePath.startsWith (juce::String (root) + "/"))
            return section;
    return std::nullopt;
}
} // namespace velmo::malvor::common
