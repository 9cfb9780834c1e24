/*
 * Finds folders and presets in the directory model, turns unit paths into plugin names and host
 * folders, and fills a list from cloud data. The plugin lookups build on one another: a unit path
 * is cut down to its part below pluginsRoot, split into names, and followed through the
 * "subfolders" lists from the "pluginPresets" section. Cloud products go the other way, from
 * parsed data into new items that join a list in one transaction. The functions keep no changeable
 * state between calls; what they work on is passed in.
 */
#include "app/directory/DirectoryUtils.h"

#include "app/state/DirectoryTraverser.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"
#include "velmo_mvc/mvc/transactions/ModelTransaction.h"

#include <map>

namespace velmo::malvor::common::DirectoryUtils
{
namespace
{
    const juce::String treeRoot { "/treeRoot/" };

    /** Cloud folder path to its fallback folder path, compared exactly. */
    const std::map<juce::String, juce::String>& cloudFolders()
    {
        static const std::map<juce::String, juce::String> table {
            { treeRoot + "PRESETS/Cloud Presets", "/treeRoot/PRESETS/Factory Presets" },
            { treeRoot + "VELMO CAPTURES/Cloud Captures", "/treeRoot/VELMO CAPTURES/LIBRARY/1_f" },
            { treeRoot + "IMPULSE RESPONSES/Cloud IRs", "/treeRoot/IMPULSE RESPONSES/LIBRARY" },
        };
        return table;
    }

    // The result is empty when there is no directory, when no folder has the key, and also when
    // the folder found is not a list.
    std::shared_ptr<mvc::ListModelNode> listIn (const mvc::ModelNode* directory, const char* section, const juce::String& key)
    {
        if (directory == nullptr)
            return {};
        return std::dynamic_pointer_cast<mvc::ListModelNode> (DirectoryTraverser::findFolder (key, directory->getSubModel (section)));
    }

    juce::String textOf (const mvc::ModelNode& node, const char* property)
    {
        return node.hasProperty (property) ? node.get (property).toString() : juce::String();
    }

    std::shared_ptr<mvc::ListModelNode> subfoldersOf (const std::shared_ptr<mvc::ModelNode>& folder)
    {
        return folder != nullptr ? folder->getSubModel<mvc::ListModelNode> ("subfolders") : nullptr;
    }

    // Adds a folder before the folders below it and leaves out the starting folder itself. An item
    // that is not a list is skipped together with whatever lies under it.
    void collectLists (const std::shared_ptr<mvc::ModelNode>& folder, std::vector<std::shared_ptr<mvc::ListModelNode>>& into)
    {
        auto subfolders = subfoldersOf (folder);
        if (subfolders == nullptr)
            return;
        for (const auto& item : subfolders->getItems())
            if (auto list = std::dynamic_pointer_cast<mvc::ListModelNode> (item))
            {
                into.push_back (list);
                collectLists (list, into);
            }
    }
} // namespace

//==============================================================================
bool isCloudFolderPath (const juce::String& folderPath) { return cloudFolders().count (folderPath) > 0; }

// The whole path has to match, including case: "/treeRoot/PRESETS/Cloud Presets" gives the factory
// presets path, while the same text with a slash at the end gives an empty string.
juce::String getCloudFolderFallback (const juce::String& folderPath)
{
    const auto found = cloudFolders().find (folderPath);
    return found != cloudFolders().end() ? found->second : juce::String();
}

std::shared_ptr<mvc::ListModelNode> getCloudProductsFolder (const mvc::ModelNode* directory, cloud::ProductType type)
{
    if (type.isPreset())
        return listIn (directory, "presets", "cloudPresets");
    if (type.isCapture())
        return findCloudVCsFolder (directory);
    if (type.isImpulseResponse())
        return findCloudIRsFolder (directory);
    return {};
}

std::shared_ptr<mvc::ListModelNode> findCloudVCsFolder (const mvc::ModelNode* directory) { return listIn (directory, "vcs", "cloudVCs"); }
std::shared_ptr<mvc::ListModelNode> findCloudIRsFolder (const mvc::ModelNode* directory) { return listIn (directory, "irs", "cloudIRs"); }
std::shared_ptr<mvc::ListModelNode> findLocalVCsRootFolder (const mvc::ModelNode* directory) { return listIn (directory, "vcs", "local_vc_root"); }

// Joins the keys from the top folder down: "c" below "b" below a top folder "a" gives "a/b/c". The
// walk runs upwards, so each key is inserted at the front. A null folder gives an empty text.
juce::String getFolderKeyPath (const std::shared_ptr<mvc::ModelNode>& folder)
{
    juce::StringArray keys;
    auto current = folder;
    // A folder without "parentKey" ends the loop before its key is added, which is why the top key
    // is handled separately afterwards.
    while (current != nullptr && textOf (*current, "parentKey").isNotEmpty())
    {
        keys.insert (0, textOf (*current, "folderKey"));
        current = DirectoryTraverser::getParentFolder (current);
    }
    // The walk ends at the top folder, or at the section model above it, which has no key.
    if (const auto top = current != nullptr ? textOf (*current, "folderKey") : juce::String(); top.isNotEmpty() && top != "_root")
        keys.insert (0, top);
    return keys.joinIntoString ("/");
}

// Looks at the folder's own items first and then goes down, stopping at the first item found.
// Subfolders that hold nothing do not make a tree count as filled, and a null folder counts as
// empty.
bool isFolderTreeEmpty (const std::shared_ptr<mvc::ModelNode>& folder)
{
    auto* items = dynamic_cast<const mvc::CollectionModelNode*> (folder.get());
    if (items != nullptr && items->getNumItems() > 0)
        return false;
    if (auto subfolders = subfoldersOf (folder))
        for (const auto& child : subfolders->getItems())
            if (! isFolderTreeEmpty (child))
                return false;
    return true;
}

// Searches one level completely before the next, so if a key occurs twice the folder nearer to the
// top wins, and on the same level the earlier one.
std::shared_ptr<mvc::ModelNode> findFolderBreadthFirst (const std::vector<std::shared_ptr<mvc::ModelNode>>& folders, const juce::String& key)
{
    auto level = folders;
    while (! level.empty())
    {
        std::vector<std::shared_ptr<mvc::ModelNode>> next;
        for (const auto& folder : level)
        {
            if (folder == nullptr)
                continue;
            if (textOf (*folder, "folderKey") == key)
                return folder;
            if (auto subfolders = subfoldersOf (folder))
                next.insert (next.end(), subfolders->getItems().begin(), subfolders->getItems().end());
        }
        level = std::move (next);
    }
    return {};
}

// A null folder or one without a "folderType" gives false, since its type reads as an empty text.
bool isReferencesFolder (const std::shared_ptr<mvc::ModelNode>& folder)
{
    const auto type = folder != nullptr ? textOf (*folder, "folderType") : juce::String();
    return type == "recent" || type == "favorites";
}

//==============================================================================
std::vector<std::shared_ptr<mvc::ListModelNode>> getAllPluginPresetsUserFolders (const mvc::ModelNode* directory)
{
    std::vector<std::shared_ptr<mvc::ListModelNode>> folders;
    auto plugins = subfoldersOf (directory != nullptr ? directory->getSubModel ("pluginPresets") : nullptr);
    if (plugins == nullptr)
        return folders;
    // Goes from the section to a plugin's folder, then to its subfolder named "User". That folder
    // itself is not in the result, just the lists below it; a plugin without one adds nothing.
    for (const auto& plugin : plugins->getItems())
        if (auto pluginSubfolders = subfoldersOf (plugin))
            if (auto user = pluginSubfolders->findListItemByProperty ("folderName", "User"))
                collectLists (user, folders);
    return folders;
}

// Follows the names downwards and returns the deepest folder reached, not an empty result, when a
// name is missing: { "A", "User", "X" } without an "X" gives "User". Callers that need the exact
// folder must compare it themselves.
std::shared_ptr<mvc::ModelNode> findSubfolderByNames (const juce::StringArray& names, const std::shared_ptr<mvc::ModelNode>& folder)
{
    auto current = folder;
    for (int i = 0; current != nullptr; ++i)
    {
        auto subfolders = subfoldersOf (current);
        // The guard matters for an empty name list, as the loop otherwise returns at the last
        // name. An empty name is then looked up, and if no subfolder has it, the starting folder
        // is returned.
        const auto name = i < names.size() ? names[i] : juce::String();
        auto next = subfolders != nullptr ? subfolders->findListItemByProperty ("folderName", name) : nullptr;
        if (next == nullptr)
            return current;
        if (i + 1 >= names.size())
            return next;
        current = next;
    }
    return current;
}

std::shared_ptr<mvc::ModelNode> getPluginPresetFolder (const mvc::ModelNode* mainModel, const juce::String& unitPath)
{
    auto directory = mainModel != nullptr ? mainModel->getSubModel ("directory") : nullptr;
    auto section = directory != nullptr ? directory->getSubModel ("pluginPresets") : nullptr;
    if (section == nullptr)
        return {};
    const auto relative = getPluginRelativePath (unitPath);
    juce::StringArray names;
    // A path outside pluginsRoot leaves the names empty, so the search starts and normally ends at
    // the section itself. With "A/User/" the final slash yields an empty last name, which normally
    // matches nothing, and the "User" folder is returned.
    if (relative.isNotEmpty())
        names.addTokens (relative, "/", {});
    return findSubfolderByNames (names, section);
}

// Searches the direct items of one folder, not the folders below it. Because getPluginPresetFolder
// settles for the deepest match, a path that exists only in part is searched in the last folder
// that was found.
std::shared_ptr<mvc::ModelNode> findPluginPresetByProperty (const mvc::ModelNode* mainModel, const juce::String& unitPath,
                                                            const juce::String& property, const juce::var& value)
{
    auto* folder = dynamic_cast<mvc::ListModelNode*> (getPluginPresetFolder (mainModel, unitPath).get());
    return folder != nullptr ? folder->findListItemByProperty (property, value) : nullptr;
}

std::shared_ptr<mvc::ModelNode> findPluginPresetByName (const mvc::ModelNode* mainModel, const juce::String& unitPath, const juce::String& name)
{
    return findPluginPresetByProperty (mainModel, unitPath, "name", name);
}

// The preset's own "folderKey" serves as the unit path of its folder. If the preset is not among
// the items of the folder found, there is no neighbour to return.
std::shared_ptr<mvc::ModelNode> getAdjacentPluginPreset (const mvc::ModelNode* mainModel, const std::shared_ptr<mvc::ModelNode>& preset, int step)
{
    if (preset == nullptr)
        return {};
    auto folder = getPluginPresetFolder (mainModel, preset->get ("folderKey").toString());
    auto* items = dynamic_cast<mvc::CollectionModelNode*> (folder.get());
    if (items == nullptr)
        return {};
    const auto position = items->indexOfItem (preset.get());
    if (! position.has_value())
        return {};
    const int n = items->getNumItems();
    // Wraps round at both ends. In C++ the remainder of a negative number is negative, hence the
    // added n: with 5 items, position 0 and step -1 give -1, then 4. n is at least 1 here, because
    // the preset was found in the list.
    return items->getItemUnchecked (((*position + step) % n + n) % n);
}

juce::String getPluginRelativePath (const juce::String& unitPath)
{
    return unitPath.contains (pluginsRoot) ? unitPath.fromFirstOccurrenceOf (pluginsRoot, false, false) : juce::String();
}

// The first name below pluginsRoot: "Amp/User/Lead" gives "Amp", and a path without a further
// slash is returned whole.
juce::String getPluginFolderName (const juce::String& unitPath) { return getPluginRelativePath (unitPath).upToFirstOccurrenceOf ("/", false, false); }

juce::String getPluginFolderNameFromTreePath (const juce::String& treePath)
{
    const juce::String root { "/treeRoot/PLUGIN PRESETS/" };
    return treePath.contains (root) ? treePath.fromFirstOccurrenceOf (root, false, false).upToFirstOccurrenceOf ("/", false, false) : juce::String();
}

juce::String getPluginName (const juce::String& folderKey)
{
    // Cuts at "/User" rather than at the first slash, so "A/B/User/Lead" gives "A/B" where
    // getPluginFolderName gives "A". Colons are dropped as well: "My: Amp/User" becomes "My Amp".
    return getPluginRelativePath (folderKey).upToFirstOccurrenceOf ("/User", false, false).removeCharacters (":");
}

juce::File getHostPresetFolder (const juce::String& folderKey, const juce::File& commonFolder)
{
    // Without a common folder there is nothing to look below, so the user's home directory is the
    // last resort.
    if (! commonFolder.isDirectory())
        return juce::File::getSpecialLocation (juce::File::userHomeDirectory);
    const auto name = getPluginName (folderKey);
    // The name comes from the unit: one that could climb out of the common folder stays in it.
    if (name.containsAnyOf ("/\\") || name.contains (".."))
        return commonFolder;
    const auto candidate = commonFolder.getChildFile (name);
    // A plugin that has no folder of its own on the host gets the common folder, so that the
    // result is a directory that was there when checked.
    return candidate.isDirectory() ? candidate : commonFolder;
}

bool isArtistsFactoryFolder (const std::shared_ptr<mvc::ModelNode>& folder)
{
    // The key may hold "Artists" anywhere, but the case must match.
    return folder != nullptr && textOf (*folder, "folderType") == "localFactory" && textOf (*folder, "folderKey").contains ("Artists");
}

juce::String getFileBaseName (const juce::String& path)
{
    const auto name = path.containsChar ('/') ? path.fromLastOccurrenceOf ("/", false, false) : path;
    // Cuts at the first dot, not the last: "a/b/Lead.v2.xml" gives "Lead", and a name that begins
    // with a dot gives an empty text.
    return name.upToFirstOccurrenceOf (".", false, false);
}

//==============================================================================
namespace
{
    // An unknown or missing instrument becomes an empty text, unlike captureTypeText, which falls
    // back to "Default".
    juce::String instrumentText (const juce::String& cloudText)
    {
        static const std::map<juce::String, juce::String> table {
            { "guitar", "Guitar" }, { "bass", "Bass" }, { "synth", "Synth" }, { "vocal", "Vocal" }, { "other", "Other" }
        };
        const auto found = table.find (cloudText);
        return found != table.end() ? found->second : juce::String();
    }

    juce::String captureTypeText (const juce::String& cloudText)
    {
        static const std::map<juce::String, juce::String> table {
            { "default", "Default" }, { "amp_head", "Amp" },  { "amp_combo", "ComboAmp" }, { "amp_and_cab", "AmpCab" },
            { "cab", "Cab" },         { "pedal", "Pedal" },   { "fuzz", "Fuzz" },          { "compressor", "Compressor" },
            { "overdrive", "Overdrive" }
        };
        const auto found = table.find (cloudText);
        return found != table.end() ? found->second : juce::String ("Default");
    }

    juce::String textAt (const juce::var& object, const char* key)
    {
        const auto value = object.getProperty (key, {});
        return value.isVoid() ? juce::String() : value.toString();
    }
} // namespace

// Turns an array of products into list items and does nothing when the value is not an array. A
// product that cannot be used is passed over without stopping the rest. Ids are not compared with
// items already in the list.
void addCloudProducts (mvc::ListModelNode& list, const juce::var& products)
{
    const auto* array = products.getArray();
    if (array == nullptr)
        return;
    auto* factory = mvc::ModelFactory::getInstance();
    const auto folderName = list.getName();
    const auto folderKey = textOf (list, "folderKey");

    mvc::ModelTransaction transaction;
    for (const auto& product : *array)
    {
        if (! product.isObject())
            continue;
        if (! product["id"].isString() || ! product["name"].isString() || ! product["type"].isString())
        {
            VELMO_LOG_WARN ("Cloud product skipped: its \"id\", \"name\" or \"type\" is not text");
            continue;
        }
        const auto type = textAt (product, "type");
        const auto created = textAt (product, "created");
        const auto metadata = product.getProperty ("metadata", {});
        const bool hasMetadata = metadata.isObject();

        // A capture needs its metadata, since its type, gain and version are read from there, and
        // is skipped without it. A preset is accepted without metadata and then gets an empty
        // instrument. Other product types have no definition and are skipped without a log line.
        const char* definition = type == "preset" ? "presetModel.xml"
                                 : type == "velmo_capture" && hasMetadata ? "captureModel.xml"
                                 : type == "impulse_response"              ? "irModel.xml"
                                                                           : nullptr;
        if (definition == nullptr)
            continue;
        auto item = factory->createModel (juce::String (definition));
        if (item == nullptr)
            continue;

        // Every property goes into the shared transaction, so the order of these calls is the
        // order in which the changes are recorded.
        const auto set = [&] (const char* property, const juce::var& value) { item->set (property, value, &transaction); };
        set ("name", textAt (product, "name"));
        set ("author", textAt (product, "author_username"));
        // Stored as milliseconds since 1970, with 0 for a product that has no creation time. The
        // cast gives both branches the same 64-bit type.
        set ("date", created.isNotEmpty() ? parseCloudDate (created) : (juce::int64) 0);
        if (type == "preset" || type == "velmo_capture")
            set ("instrument", instrumentText (hasMetadata ? textAt (metadata, "instrument_type") : juce::String()));
        if (type == "preset")
            set ("isSaved", true);
        if (type == "velmo_capture")
        {
            set ("type", captureTypeText (textAt (metadata, "device_type")));
            set ("gain", (int) metadata.getProperty ("gain_type", 0));
        }
        set ("isFactory", false);
        set ("isCloud", true);
        set ("cloudProductId", textAt (product, "id"));
        // A capture whose metadata names no version counts as version 1.
        if (type == "velmo_capture")
            set ("version", metadata.hasProperty ("version") ? (int) metadata.getProperty ("version", 1) : 1);
        set ("folder", folderName);
        set ("folderKey", folderKey);
        // After its properties, so that the list's observers see the item filled in.
        list.addListItem (item, &transaction);
    }
    // Performed once after the loop, so the products arrive as one set of changes; if none was
    // usable, the transaction is empty.
    transaction.perform();
}

// Brings the fraction of a second to exactly three digits, which is what JUCE's ISO 8601 parser
// reads after the dot: ".5Z" becomes ".500Z" and ".123456Z" becomes ".123Z". Further digits are
// cut off, not rounded. A text without a dot is parsed as it is.
juce::int64 parseCloudDate (const juce::String& text)
{
    auto normalised = text;
    const auto dot = text.indexOfChar ('.');
    if (dot >= 0)
    {
        auto end = dot + 1;
        // The fraction ends at the time zone mark or at the end of the text. Searching from the
        // dot keeps the hyphens between year, month and day from being taken for a zone offset.
        while (end < text.length() && ! juce::String ("Z+-").containsChar (text[end]))
            ++end;
        auto fraction = text.substring (dot + 1, end);
        fraction = fraction.length() > 3 ? fraction.substring (0, 3) : fraction.paddedRight ('0', 3);
        normalised = text.substring (0, dot + 1) + fraction + text.substring (end);
    }
    // JUCE returns a default time for text it cannot parse, so a malformed date comes out as 0,
    // the same as a missing one.
    return juce::Time::fromISO8601 (normalised).toMilliseconds();
}
} // namespace velmo::malvor::common::DirectoryUtils
