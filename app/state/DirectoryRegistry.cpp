/*
 * Supplies the starting tables of the directory code and the single object that holds their
 * working copies. The first call of get builds that object, and its constructor goes through
 * reset, so start-up and a later reset run the same steps. The make functions return fresh tables
 * by value, which reset copies over whatever the running program has changed. The default folders
 * stand apart: they are constant, are built on first use and are not touched by reset.
 */
#include "app/state/DirectoryRegistry.h"

namespace velmo::malvor::common
{
DirectoryRegistry::DirectoryRegistry() { reset(); }

DirectoryRegistry& DirectoryRegistry::get()
{
    // A function-local static is built on the first call and lives until the program ends, so the
    // reference stays valid for callers that keep it.
    static DirectoryRegistry registry;
    return registry;
}

void DirectoryRegistry::reset()
{
    // The caches hold weak pointers, so clearing them frees no node that is still owned elsewhere;
    // it only forces the next lookup to start afresh.
    folderCache.clear();
    itemCache.clear();
    treeEntries = makeTreeEntries();
    // Both keys go back together with the tables, because the tree rows and the embedded folders
    // are built from the same initial keys. Restoring only one side would leave, for example, a
    // moved captures key beside a row that still says "1_q".
    defaultUserVCsKey = initialUserVCsKey;
    defaultUserIRsKey = initialUserIRsKey;
    embeddedFolders = makeEmbeddedFolders();
}

// The outer key is the section id and the inner one the folder key. Folders marked as references
// show items that also belong elsewhere, such as recents and favorites, and only two preset
// folders are setlists. The plugin section has an entry without folders, so looking it up finds an
// empty map and not a missing one.
std::map<juce::String, DirectoryRegistry::EmbeddedFolders> DirectoryRegistry::makeEmbeddedFolders()
{
    constexpr auto unique = EmbeddedFolder::uniqueItems;
    constexpr auto references = EmbeddedFolder::references;
    constexpr auto list = EmbeddedFolder::list;
    constexpr auto setlist = EmbeddedFolder::setlist;
    return {
        { "presets",
          { { "cloud-0-1", { "Downloads", unique, list } },
            { "/opt/brantel/Factory Library", { "Factory Presets", unique, setlist } },
            { "/media/p4/Presets/My Presets", { "My Presets", unique, setlist } },
            { "cloudPresets", { "Cloud Presets", unique, list } },
            { "recentPresets", { "Recent", references, list } },
            { "presetsFavorites", { "Favorites", references, list } } } },
        { "pluginPresets", {} },
        { "vcs",
          { { "cloud-2-1", { "Downloads", unique, list } },
            { "local_vc_root", { "Captures Library", unique, list } },
            { "1_f", { "Factory Captures V1", references, list } },
            { "2_f", { "Factory Captures V2", references, list } },
            { initialUserVCsKey, { "My Captures", references, list } },
            { "cloudVCs", { "Cloud Captures", unique, list } },
            { "recentVCs", { "Recent", references, list } },
            { "vcsFavorites", { "Favorites", references, list } } } },
        { "irs",
          { { "local_ir_root", { "IRs Library", unique, list } },
            { "/opt/brantel/impulse_responses", { "Factory IRs", unique, list } },
            { initialUserIRsKey, { "My IRs", references, list } },
            { "cloudIRs", { "Cloud IRs", unique, list } },
            { "recentIRs", { "Recent", references, list } },
            { "irsFavorites", { "Favorites", references, list } } } },
    };
}

const std::vector<DirectoryItem::FolderInfo>& DirectoryRegistry::getDefaultFolders (const juce::String& sectionId)
{
    using Info = DirectoryItem::FolderInfo;
    // Builds the same three folders in the same order for a section: cloud, recent, favorites.
    // Only the keys and the cloud folder's name differ.
    const auto three = [] (const char* cloud, const char* cloudName, const char* recent, const char* favourites)
    {
        return std::vector<Info> { { cloud, cloudName, DirectoryItem::embeddedClass, DirectoryItem::cloudFolder, {} },
                                   { recent, "Recent", DirectoryItem::embeddedClass, DirectoryItem::recentFolder, {} },
                                   { favourites, "Favorites", DirectoryItem::embeddedClass, DirectoryItem::favoritesFolder, {} } };
    };
    static const std::map<juce::String, std::vector<Info>> table {
        { "presets", three ("cloudPresets", "Cloud Presets", "recentPresets", "presetsFavorites") },
        { "vcs", three ("cloudVCs", "Cloud Captures", "recentVCs", "vcsFavorites") },
        { "irs", three ("cloudIRs", "Cloud IRs", "recentIRs", "irsFavorites") },
    };
    static const std::vector<Info> none;
    // The result is a reference into static storage, so it outlives the call. A section without a
    // row, such as "pluginPresets", gets the shared empty list.
    const auto found = table.find (sectionId);
    return found != table.end() ? found->second : none;
}

// The user folders' paths end in their initial keys, so the captures row reads "/treeRoot/VELMO
// CAPTURES/LIBRARY/1_q". The plugin row is the only prefix one: it covers the keys below its
// folder, while the other rows match a single key.
std::vector<DirectoryRegistry::TreeEntry> DirectoryRegistry::makeTreeEntries()
{
    const juce::String root { "/treeRoot/" };
    return {
        { root + "PRESETS/Downloads", "cloud-0-1", "presets", TreeEntry::exact },
        { root + "PRESETS/Cloud Presets", "cloudPresets", "presets", TreeEntry::exact },
        { root + "PRESETS/Factory Presets", "/opt/brantel/Factory Library", "presets", TreeEntry::exact },
        { root + "PRESETS/My Presets", "/media/p4/Presets/My Presets", "presets", TreeEntry::exact },
        { root + "PRESETS", "presets", "presets", TreeEntry::exact },
        { root + "PLUGIN PRESETS", "/opt/brantel/Plugins", "pluginPresets", TreeEntry::prefix },
        { root + "VELMO CAPTURES/capturesDownloads", "cloud-2-1", "vcs", TreeEntry::exact },
        { root + "VELMO CAPTURES/LIBRARY", "local_vc_root", "vcs", TreeEntry::exact },
        { root + "VELMO CAPTURES/LIBRARY/1_f", "1_f", "vcs", TreeEntry::exact },
        { root + "VELMO CAPTURES/LIBRARY/2_f", "2_f", "vcs", TreeEntry::exact },
        { root + "VELMO CAPTURES/LIBRARY/" + initialUserVCsKey, initialUserVCsKey, "vcs", TreeEntry::exact },
        { root + "VELMO CAPTURES/Cloud Captures", "cloudVCs", "vcs", TreeEntry::exact },
        { root + "VELMO CAPTURES", "vcs", "vcs", TreeEntry::exact },
        { root + "IMPULSE RESPONSES/LIBRARY", "local_ir_root", "irs", TreeEntry::exact },
        { root + "IMPULSE RESPONSES/LIBRARY/" + initialUserIRsKey, initialUserIRsKey, "irs", TreeEntry::exact },
        { root + "IMPULSE RESPONSES/Cloud IRs", "cloudIRs", "irs", TreeEntry::exact },
        { root + "IMPULSE RESPONSES", "irs", "irs", TreeEntry::exact },
        { root + "FAVORITES AND RECENT/Presets", "recentPresets", "presets", TreeEntry::exact },
        { root + "FAVORITES AND RECENT/Velmo Captures", "recentVCs", "vcs", TreeEntry::exact },
        { root + "FAVORITES AND RECENT/Impulse Responses", "recentIRs", "irs", TreeEntry::exact },
    };
}
} // namespace velmo::malvor::common
