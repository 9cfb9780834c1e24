#pragma once
// Small operations on the "directory" model: the library browser's cloud folders, folder key
// paths and trees, the plug-in preset section (unit paths below "/opt/brantel/Plugins/" and the
// desktop folders of the plug-ins' own presets), and cloud product lists made into items.

#include "app/cloud/ProductType.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"

#include <vector>

namespace velmo::malvor::common::DirectoryUtils
{
/** A folder and an item in it. */
struct FolderModelPair
{
    std::shared_ptr<mvc::ModelNode> folder;
    std::shared_ptr<mvc::ModelNode> item;
};

inline const juce::String pluginsRoot { "/opt/brantel/Plugins/" };
/** Where desktop plug-ins keep their presets, one folder per plug-in. */
inline const juce::String hostPresetsRoot { "/Library/Audio/Presets/Brantel/" };

//==============================================================================
bool isCloudFolderPath (const juce::String& folderPath);
/** The local folder shown in place of a cloud folder; empty text for any other path. */
juce::String getCloudFolderFallback (const juce::String& folderPath);
/** The cloud list of the directory that receives products of the type: presets first, then
    captures, then impulse responses; empty when none matches or the folder is not a list. */
std::shared_ptr<mvc::ListModelNode> getCloudProductsFolder (const mvc::ModelNode* directory, cloud::ProductType type);

std::shared_ptr<mvc::ListModelNode> findCloudVCsFolder (const mvc::ModelNode* directory);
std::shared_ptr<mvc::ListModelNode> findCloudIRsFolder (const mvc::ModelNode* directory);
std::shared_ptr<mvc::ListModelNode> findLocalVCsRootFolder (const mvc::ModelNode* directory);

/** The folder keys from the top folder down to the folder, joined by "/" (a top folder keyed
    "_root" is left out). */
juce::String getFolderKeyPath (const std::shared_ptr<mvc::ModelNode>& folder);
/** No item in the folder nor in any folder below it. */
bool isFolderTreeEmpty (const std::shared_ptr<mvc::ModelNode>& folder);
/** The first folder with that "folderKey", searched level by level from the given folders. */
std::shared_ptr<mvc::ModelNode> findFolderBreadthFirst (const std::vector<std::shared_ptr<mvc::ModelNode>>& folders, const juce::String& key);
/** A recents or favourites folder, whose items are references. */
bool isReferencesFolder (const std::shared_ptr<mvc::ModelNode>& folder);

//==============================================================================
/** Every folder below each plug-in's "User" folder, depth first. */
std::vector<std::shared_ptr<mvc::ListModelNode>> getAllPluginPresetsUserFolders (const mvc::ModelNode* directory);
/** The deepest folder reached from the folder along the "folderName"s. */
std::shared_ptr<mvc::ModelNode> findSubfolderByNames (const juce::StringArray& names, const std::shared_ptr<mvc::ModelNode>& folder);
/** The plug-in preset folder of a unit path (its deepest existing folder). */
std::shared_ptr<mvc::ModelNode> getPluginPresetFolder (const mvc::ModelNode* mainModel, const juce::String& unitPath);
std::shared_ptr<mvc::ModelNode> findPluginPresetByProperty (const mvc::ModelNode* mainModel, const juce::String& unitPath,
                                                            const juce::String& property, const juce::var& value);
std::shared_ptr<mvc::ModelNode> findPluginPresetByName (const mvc::ModelNode* mainModel, const juce::String& unitPath, const juce::String& name);
/** The plug-in preset `step` places from the preset in its own folder, wrapping around; empty
    when the preset is not found there. */
std::shared_ptr<mvc::ModelNode> getAdjacentPluginPreset (const mvc::ModelNode* mainModel, const std::shared_ptr<mvc::ModelNode>& preset,
                                                         int step);
/** The text after the first "/opt/brantel/Plugins/"; empty when there is none. */
juce::String getPluginRelativePath (const juce::String& unitPath);
juce::String getPluginFolderName (const juce::String& unitPath);
juce::String getPluginFolderNameFromTreePath (const juce::String& treePath);
/** The plug-in's name in a plug-in folder key: its folder below the plug-ins root, without ":". */
juce::String getPluginName (const juce::String& folderKey);
/** The desktop folder of the plug-in's own presets: its folder in the common folder when
    there is one, else the common folder, else the home folder. A plug-in name that could
    leave the common folder ("/", "\" or "..") gives the common folder. */
juce::File getHostPresetFolder (const juce::String& folderKey, const juce::File& commonFolder = juce::File (hostPresetsRoot));
/** A factory folder of artists' presets. */
bool isArtistsFactoryFolder (const std::shared_ptr<mvc::ModelNode>& folder);
/** The file name without folders and without anything from its first ".". */
juce::String getFileBaseName (const juce::String& path);

//==============================================================================
/** Appends one item per product of a cloud product list (a JSON array) to the list: presets,
    captures (only with their "metadata") and impulse responses; other entries are skipped.
    The items are added at once and filled in one transaction. */
void addCloudProducts (mvc::ListModelNode& list, const juce::var& products);
/** An ISO 8601 date with any number of fraction digits, in milliseconds since 1970. */
juce::int64 parseCloudDate (const juce::String& text);
} // namespace velmo::malvor::common::DirectoryUtils
