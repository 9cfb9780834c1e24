// The four sections' folder deletion rules.
#include "app/directory/IRsModelDeletionStrategy.h"
#include "app/directory/PluginPresetsModelDeletionStrategy.h"
#include "app/directory/PresetsModelDeletionStrategy.h"
#include "app/directory/VCsModelDeletionStrategy.h"

#include "app/directory/DirectoryUtils.h"
#include "app/state/DirectoryTraverser.h"
#include "velmo_mvc/mvc/properties/PropertyTypeModel.h"
#include "velmo_mvc/mvc/transactions/ModelTransaction.h"

namespace velmo::malvor::common
{
namespace
{
    // Passes a null main model on as a null submodel, so the callers can chain lookups without
    // testing each one.
    std::shared_ptr<mvc::ModelNode> subModelOf (mvc::ModelNode* main, const char* name)
    {
        return main != nullptr ? main->getSubModel (name) : nullptr;
    }

    // Empty text stands for a missing model or property as well as for an empty value.
    juce::String textOf (const std::shared_ptr<mvc::ModelNode>& model, const char* property)
    {
        return model != nullptr && model->hasProperty (property) ? model->get (property).toString() : juce::String();
    }

    /** Sets the property to the new text when it holds one; nothing for a missing model or property. */
    void setText (const std::shared_ptr<mvc::ModelNode>& model, const char* property, const juce::String& text, mvc::ModelTransaction& transaction)
    {
        if (model != nullptr && model->hasProperty (property))
            model->set (property, text, &transaction);
    }

    /** A selected tree path naming the folder key as one of its components. */
    bool namesKey (const juce::String& path, const juce::String& key)
    {
        // Whole components are compared: the key "ab" is not found in "/treeRoot/LIBRARY/abc". The
        // empty key is ruled out first, because the leading slash yields an empty component that
        // would match it.
        return key.isNotEmpty() && juce::StringArray::fromTokens (path, "/", {}).contains (key);
    }

    // Both canRemoveFolder methods return the opposite of this. A null folder, or one without
    // "folderType", has empty text as its type and therefore counts as removable.
    bool isKeptFolder (const std::shared_ptr<mvc::ModelNode>& folder)
    {
        const auto type = textOf (folder, "folderType");
        return type == "localFactory" || type == "library";
    }
} // namespace

//==============================================================================
void PresetsModelDeletionStrategy::resetSelectionsOfFolder (const usb::FileFolderData& record, const std::shared_ptr<mvc::ModelNode>&,
                                                            mvc::ModelNode* mainModel) const
{
    const juce::String prefix { "/treeRoot/PRESETS/" };
    // Each row holds the submodel, its property and the folder to fall back to. The paste target
    // goes to the user's folder, the two browsing selections to the factory one.
    const std::tuple<const char*, const char*, const char*> selections[] = { { "gridPresetBrowser", "selectedItem", "Factory Presets" },
                                                                             { "directoryBrowser", "selectedPasteItem", "My Presets" },
                                                                             { "directoryBrowser", "selectedPresetItem", "Factory Presets" } };
    mvc::ModelTransaction transaction;
    for (const auto& [modelName, property, fallback] : selections)
    {
        auto model = subModelOf (mainModel, modelName);
        // What remains after the prefix must equal the name. With the folder "Live" deleted,
        // "/treeRoot/PRESETS/Live" becomes "/treeRoot/PRESETS/Factory Presets", while a longer
        // path such as "/treeRoot/PRESETS/Live/x" stays.
        if (textOf (model, property).replace (prefix, {}) == record.name)
            setText (model, property, prefix + fallback, transaction);
    }
    // The resets share one transaction, performed once after all three selections have been
    // tested.
    transaction.perform();
}

//==============================================================================
void PluginPresetsModelDeletionStrategy::resetSelectionsOfFolder (const usb::FileFolderData& record, const std::shared_ptr<mvc::ModelNode>&,
                                                                  mvc::ModelNode* mainModel) const
{
    const juce::String prefix { "/treeRoot/PLUGIN PRESETS/" };
    // The fallback stays within the same plug-in: if the key's plug-in folder name is "Amp", this
    // is "/treeRoot/PLUGIN PRESETS/Amp/User".
    const auto userRoot = prefix + DirectoryUtils::getPluginFolderName (record.key) + "/User";
    auto grid = subModelOf (mainModel, "gridPresetBrowser");
    auto browser = subModelOf (mainModel, "directoryBrowser");
    mvc::ModelTransaction transaction;
    // The grid's selection is compared with the record's name, the browser's below with the
    // relative path taken from its key, so the two tests can differ for one record.
    if (textOf (grid, "selectedItem").replace (prefix, {}) == record.name)
        setText (grid, "selectedItem", userRoot, transaction);
    if (textOf (browser, "selectedPluginItem").replace (prefix, {}) == DirectoryUtils::getPluginRelativePath (record.key))
        setText (browser, "selectedPluginItem", userRoot, transaction);
    // A paste target that named the folder goes to the plug-in's own user folder too (the
    // presets' fallback, "My Presets", names no plug-in folder).
    if (textOf (browser, "selectedPasteItem").replace (prefix, {}) == record.name)
        setText (browser, "selectedPasteItem", userRoot, transaction);
    transaction.perform();
}

//==============================================================================
void VCsModelDeletionStrategy::resetSelectionsOfFolder (const usb::FileFolderData& record, const std::shared_ptr<mvc::ModelNode>& folder,
                                                        mvc::ModelNode* mainModel) const
{
    auto browser = subModelOf (mainModel, "directoryBrowser");
    auto grid = subModelOf (mainModel, "grid");
    mvc::ModelTransaction transaction;
    // Capture paths are searched for the folder's key, not its name, and a match at any depth
    // counts, so a selection below the folder is reset too.
    if (namesKey (textOf (browser, "selectedCaptureItem"), record.key))
        setText (browser, "selectedCaptureItem", "/treeRoot/VELMO CAPTURES/LIBRARY/1_f", transaction);
    // The grid's capture browser showing the folder shows the capture library instead.
    if (grid != nullptr && grid->hasProperty ("captureBrowserFolder") && folder != nullptr
        && mvc::PropertyTypeModel::getNode (grid->get ("captureBrowserFolder")) == folder)
    {
        // The property holds a reference to a node rather than a path. The test above therefore
        // compares node identity, and the replacement is a node wrapped by makeValue. A null
        // folder skips this step.
        auto directory = subModelOf (mainModel, "directory");
        auto library = DirectoryUtils::findLocalVCsRootFolder (directory.get());
        auto value = mvc::PropertyTypeModel::makeValue (library);
        grid->set ("captureBrowserFolder", value, &transaction);
    }
    transaction.perform();
}

bool VCsModelDeletionStrategy::canRemoveFolder (const std::shared_ptr<mvc::ModelNode>& folder) const { return ! isKeptFolder (folder); }

//==============================================================================
void IRsModelDeletionStrategy::resetSelectionsOfFolder (const usb::FileFolderData& record, const std::shared_ptr<mvc::ModelNode>&,
                                                        mvc::ModelNode* mainModel) const
{
    auto directory = subModelOf (mainModel, "directory");
    auto browser = subModelOf (mainModel, "directoryBrowser");
    auto grid = subModelOf (mainModel, "grid");
    // This browser model sits inside the grid model, one level deeper than the others.
    auto irBrowser = grid != nullptr ? grid->getSubModel ("irBrowserModel") : nullptr;
    mvc::ModelTransaction transaction;
    // The target is built from the directory's present default: if "defaultUserIRFolder" holds
    // "user", the path ends in "LIBRARY/user".
    if (namesKey (textOf (browser, "selectedIRItem"), record.key))
        setText (browser, "selectedIRItem", "/treeRoot/IMPULSE RESPONSES/LIBRARY/" + textOf (directory, "defaultUserIRFolder"), transaction);
    // The grid's own browser has a tree without a section level, so its library path is shorter
    // than the one above.
    if (namesKey (textOf (irBrowser, "selectedIRItem"), record.key))
        setText (irBrowser, "selectedIRItem", "/treeRoot/LIBRARY", transaction);
    transaction.perform();
}

bool IRsModelDeletionStrategy::canRemoveFolder (const std::shared_ptr<mvc::ModelNode>& folder) const { return ! isKeptFolder (folder); }
} // namespace velmo::malvor::common
