// The four sections' queries of the directory state controller over a hand-built library.
#include "DirectoryFixture.h"

#include "app/state/DirectoryTraverser.h"

using namespace malvor::test;

namespace
{
// Extends the base fixture with one presets section that mixes setlists and list folders at two
// depths, so that each query has near misses to reject as well as a node to find. The controller
// is created last, over the finished library, and the tests compare returned pointers with the
// nodes kept here or compare key lists, where the order counts too. Tests that need captures,
// plug-in presets or impulse responses add those folders themselves after set-up.
class DirectoryQueries : public DirectoryFixture
{
protected:
    // Overriding SetUp replaces the base version, so it has to be called explicitly before any
    // section is used.
    void SetUp() override
    {
        DirectoryFixture::SetUp();
        auto presets = section ("presets");
        factory = addSetlist (presets, "/opt/brantel/Factory Library", "embedded");
        user = addSetlist (presets, "/media/p4/Presets/My Presets", "embedded");
        gig = addSetlist (presets, "/media/p4/Presets/Gig");
        // Shipped is embedded but is neither the factory nor the user setlist. No member keeps it,
        // because it matters only by its absence from the custom list and by its presence among
        // all collections.
        addSetlist (presets, "/media/p4/Presets/Shipped", "embedded");
        recent = addFolder (presets, "recentPresets", "recent");
        auto lists = addFolder (presets, "lists");
        // This setlist sits one level deeper, inside a list folder, so a query that looked only at
        // the section's direct children would miss it.
        nested = addSetlist (lists, "/media/p4/Presets/Nested");
        downloads = addFolder (presets, "cloud-0-1", "downloads");
        controller = makeController();
    }

    std::shared_ptr<ArrayModelNode> factory, user, gig, nested;
    std::shared_ptr<ListModelNode> recent, downloads;
    std::shared_ptr<velmo::malvor::common::DirectoryStateController> controller;
};
} // namespace

TEST_F (DirectoryQueries, PresetFoldersByKindAndClass)
{
    // The key exists in the section, but on a list folder. The setlist query checks the kind of
    // node as well as the key and answers null.
    EXPECT_EQ (controller->getPresetsFolder ("recentPresets"), nullptr) << "a list is no setlist";
    EXPECT_EQ (controller->getRecentPresetsFolder(), recent);
    EXPECT_EQ (controller->getPresetsFolder ("/media/p4/Presets/Gig"), gig);
    EXPECT_EQ (controller->getFactoryPresetsRootFolder(), factory);
    EXPECT_EQ (controller->getUserPresetsRootFolder(), user);
    // The downloads folder answers as the cloud root, while the other cloud query finds nothing in
    // this library, so the two are not interchangeable.
    EXPECT_EQ (controller->getCloudPresetsRootFolder(), downloads);
    EXPECT_EQ (controller->getCloudPresetsFolder(), nullptr);
    EXPECT_EQ (controller->getPresetsModel(), section ("presets"));
    EXPECT_EQ (controller->getPresetsSubfoldersNode(), section ("presets")->getSubModel ("subfolders"));

    EXPECT_EQ (keysOf (controller->getPresetsCustomSetlists()), "/media/p4/Presets/Gig,/media/p4/Presets/Nested")
        << "an embedded setlist is not custom; one inside a list folder is";
    // The user's setlist joins the customs here, at the front. Factory Library and Shipped are in
    // neither list.
    EXPECT_EQ (keysOf (controller->getAllPresetsFolders()), "/media/p4/Presets/My Presets,/media/p4/Presets/Gig,/media/p4/Presets/Nested");
    EXPECT_EQ (controller->getAllPresetsFolderKeys().joinIntoString (","), keysOf (controller->getAllPresetsFolders()));
    // Setlists and list folders both count as collections, and the order is depth first: Nested
    // follows its parent "lists" and comes before "cloud-0-1", the next sibling of "lists".
    EXPECT_EQ (keysOf (controller->getAllPresetsCollections()),
               "/opt/brantel/Factory Library,/media/p4/Presets/My Presets,/media/p4/Presets/Gig,/media/p4/Presets/Shipped,"
               "recentPresets,lists,/media/p4/Presets/Nested,cloud-0-1");

    // Without the user's setlist only the customs remain.
    section ("presets")->getSubModel<ListModelNode> ("subfolders")->removeListItem (user, nullptr);
    EXPECT_EQ (keysOf (controller->getAllPresetsFolders()), "/media/p4/Presets/Gig,/media/p4/Presets/Nested");

    const auto* presets = controller->getPresetsQueries();
    // Only the low eight bits come through: 7 is unchanged, 256 has none of them set and gives 0,
    // and -1 has all of them set and gives 255.
    EXPECT_EQ (presets->passPresetsFlag (7), 7);
    EXPECT_EQ (presets->passPresetsFlag (256), 0);
    EXPECT_EQ (presets->passPresetsFlag (-1), 255);
}

TEST_F (DirectoryQueries, CapturesPreferTheLibraryAndFollowTheDefaultFolder)
{
    auto vcs = section ("vcs");
    auto library = addFolder (vcs, "local_vc_root", "library");
    auto firstUser = addFolder (vcs, "1_q");
    auto movedUser = addFolder (vcs, "7_q");
    auto cloudDownloads = addFolder (vcs, "cloud-2-1", "downloads");
    auto inLibrary = addItem (library, "captureModel.xml", "both");
    // The same key is placed in the library and in the downloads, so comparing pointers shows
    // which of the two folders won.
    addItem (cloudDownloads, "captureModel.xml", "both");
    auto downloadedOnly = addItem (cloudDownloads, "captureModel.xml", "downloaded");

    EXPECT_EQ (controller->findLocalOrDownloadedVC ("both"), inLibrary);
    EXPECT_EQ (controller->findLocalOrDownloadedVC ("downloaded"), downloadedOnly);
    EXPECT_EQ (controller->findLocalOrDownloadedVC ("nowhere"), nullptr);
    // The local query does not fall back to the cloud downloads, even though the combined query
    // just found this key there.
    EXPECT_EQ (controller->findLocalVC ("downloaded"), nullptr);
    EXPECT_EQ (controller->findVC ("downloaded", "cloud-2-1"), downloadedOnly);
    EXPECT_EQ (controller->getLocalVCsRootFolder(), library);
    EXPECT_EQ (keysOf (controller->getAllVCsFolders()), "local_vc_root,1_q,7_q,cloud-2-1");

    EXPECT_EQ (controller->getDefaultUserVCsFolder(), firstUser);
    // The default folder's key is read from the shared registry when the query runs. Changing it
    // after the controller was built is enough to move the answer from 1_q to 7_q.
    velmo::malvor::common::DirectoryRegistry::get().defaultUserVCsKey = "7_q";
    EXPECT_EQ (controller->getDefaultUserVCsFolder(), movedUser);
}

TEST_F (DirectoryQueries, PluginFoldersLevelByLevelAndImpulseResponses)
{
    auto plugins = section ("pluginPresets");
    auto p = addFolder (plugins, "/opt/brantel/Plugins/P", "localFactory", "embedded");
    auto q = addFolder (plugins, "/opt/brantel/Plugins/Q", "localFactory", "embedded");
    // The inner call returns the new User folder, which becomes the parent of R, so R lies on the
    // third level.
    addFolder (addFolder (p, "/opt/brantel/Plugins/P/User"), "/opt/brantel/Plugins/P/User/R");
    addFolder (q, "/opt/brantel/Plugins/Q/Factory");
    // The order is breadth first: both plug-ins, then their children, then R. A depth-first walk
    // would put P/User before Q.
    EXPECT_EQ (keysOf (controller->getAllPluginPresetsFolders()),
               "/opt/brantel/Plugins/P,/opt/brantel/Plugins/Q,/opt/brantel/Plugins/P/User,/opt/brantel/Plugins/Q/Factory,"
               "/opt/brantel/Plugins/P/User/R");
    EXPECT_EQ (keysOf (controller->listPluginPresetsFolders()), keysOf (controller->getAllPluginPresetsFolders()));
    EXPECT_EQ (controller->getPluginPresetsFolder ("/opt/brantel/Plugins/Q"), q);

    auto irs = section ("irs");
    auto library = addFolder (irs, "local_ir_root", "library");
    auto factoryIRs = addFolder (irs, "/opt/brantel/impulse_responses", "localFactory");
    auto ir = addItem (library, "irModel.xml", "ir1");
    EXPECT_EQ (controller->findLocalIR ("ir1"), ir);
    // The search is confined to the folder named by the second argument, and "ir1" lies in the
    // library folder instead.
    EXPECT_EQ (controller->findIR ("ir1", "/opt/brantel/impulse_responses"), nullptr);
    EXPECT_EQ (controller->getImpulseResponsesFolder(), factoryIRs);
    // No user folder was added to this section. The query answers null and does not fall back to
    // the library or the factory folder.
    EXPECT_EQ (controller->getDefaultUserIRsFolder(), nullptr);
}

TEST_F (DirectoryQueries, FavouritesAndRecentsThroughTheSectionProviders)
{
    auto favourites = addFolder (section ("presets"), "presetsFavorites", "favorites");
    auto vcsRecents = addFolder (section ("vcs"), "recentVCs", "recent");
    EXPECT_EQ (controller->getFavoritesFolder (*controller->getPresetsInfoProvider()), favourites);
    EXPECT_EQ (controller->getRecentsFolder (*controller->getVCsInfoProvider()), vcsRecents);
    // The provider decides which section is searched. Presets and captures both have a recents
    // folder at this point, yet neither is returned for impulse responses.
    EXPECT_EQ (controller->getRecentsFolder (*controller->getIRsInfoProvider()), nullptr);

    // The capture has to exist before the reference is resolved, or the message counted below
    // would be missed.
    LogCapture log;
    auto dangling = addReference (favourites, "K", nullptr);
    EXPECT_EQ (controller->resolveReference (dangling), dangling);
    EXPECT_EQ (log.count ("Resolved a directory reference with no target - key: K"), 1);
    EXPECT_EQ (controller->getActiveDirectoryModel(), directory.get());
}
