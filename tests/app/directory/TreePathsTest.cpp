// The sidebar's tree paths against folder keys, both ways, and the browser selection state.
#include "DirectoryFixture.h"

#include "app/state/DirectoryBrowserState.h"
#include "app/state/DirectoryTraverser.h"
#include "velmo_mvc/mvc/observers/ModelObserver.h"

using namespace malvor::test;
using velmo::malvor::common::DirectoryBrowserState;
using velmo::malvor::common::DirectoryTraverser;

namespace
{
// Checks the translation between folder keys, the sidebar's slash-separated tree paths and the
// folders themselves, and then the browser state that stores such paths as its selection.
// DirectoryTraverser does the translation in static calls; some need only a key or a folder,
// others search the directory passed in. The tree rows are kept in DirectoryRegistry, where
// replaceTreeEntry can change them. The browser state keeps the selected section apart from the
// selected path of each section, so a change of selection touches more than one property.
class TreePaths : public DirectoryFixture
{
};
} // namespace

TEST_F (TreePaths, FolderKeysAndTreePathsMapBothWays)
{
    auto gig = addSetlist (section ("presets"), "/media/p4/Presets/Gig");
    auto myPresets = addSetlist (section ("presets"), "/media/p4/Presets/My Presets", "embedded");
    auto plugin = addFolder (section ("pluginPresets"), "/opt/brantel/Plugins/P", "localFactory", "embedded");
    auto user = addFolder (plugin, "/opt/brantel/Plugins/P/User");
    auto r = addFolder (user, "/opt/brantel/Plugins/P/User/R");
    auto library = addFolder (section ("vcs"), "local_vc_root", "library");
    auto f1 = addFolder (section ("vcs"), "1_f", "localFactory");
    auto below = addFolder (f1, "x7");
    auto deeper = addFolder (below, "y8");

    struct Case
    {
        const char* key;
        const char* path;
    };
    // A path is made of the titles shown in the sidebar, not of the key: local_vc_root becomes
    // LIBRARY and cloud-0-1 becomes Downloads. A key without a place in the tree gives an empty
    // string.
    for (const auto& c : { Case { "/media/p4/Presets/Gig", "/treeRoot/PRESETS/Gig" },
                           Case { "/opt/brantel/Plugins/P/User/R", "/treeRoot/PLUGIN PRESETS/P/User/R" },
                           Case { "local_vc_root", "/treeRoot/VELMO CAPTURES/LIBRARY" },
                           Case { "cloud-0-1", "/treeRoot/PRESETS/Downloads" },
                           Case { "nowhere", "" } })
        EXPECT_EQ (DirectoryTraverser::getTreePathForFolderKey (c.key), c.path) << c.key;

    // Despite their names, both find functions take a tree path here. findFolderItemsByKey also
    // returns setlists, while findFolderByKey returns null for them, so a caller that may meet a
    // setlist needs the first.
    EXPECT_EQ (DirectoryTraverser::findFolderItemsByKey (directory.get(), "/treeRoot/PRESETS/Gig"), gig);
    EXPECT_EQ (DirectoryTraverser::findFolderByKey (directory.get(), "/treeRoot/PLUGIN PRESETS/P/User/R"), r);
    EXPECT_EQ (DirectoryTraverser::findFolderByKey (directory.get(), "/treeRoot/PRESETS/My Presets"), nullptr) << "a setlist is no list";
    EXPECT_EQ (DirectoryTraverser::findFolderItemsByKey (directory.get(), "/treeRoot/PRESETS/My Presets"), myPresets);
    EXPECT_EQ (DirectoryTraverser::findFolderByKey (directory.get(), "/treeRoot/VELMO CAPTURES/LIBRARY"), library);
    EXPECT_EQ (DirectoryTraverser::findFolderByKey (directory.get(), "/treeRoot/VELMO CAPTURES/LIBRARY/1_f/x7"), below)
        << "below a table row the last component is the key";
    // A folder with the key x7 exists, but the path must also start in a known section, so the
    // last component alone is not enough.
    EXPECT_EQ (DirectoryTraverser::findFolderByKey (directory.get(), "/treeRoot/ELSEWHERE/x7"), nullptr);

    EXPECT_EQ (DirectoryTraverser::getTreePathForFolder (r), "/treeRoot/PLUGIN PRESETS/P/User/R");
    EXPECT_EQ (DirectoryTraverser::getTreePathForFolder (below), "/treeRoot/VELMO CAPTURES/LIBRARY/1_f/x7") << "from its parent's key";
    EXPECT_EQ (DirectoryTraverser::getTreePathForFolder (deeper), "/treeRoot/VELMO CAPTURES/LIBRARY/1_f/x7/y8");
    EXPECT_EQ (DirectoryTraverser::getParentFolder (deeper), below);
    EXPECT_EQ (DirectoryTraverser::getParentFolder (f1), section ("vcs"));
    EXPECT_EQ (DirectoryTraverser::getParentFolder (section ("vcs")), nullptr);
}

TEST_F (TreePaths, SectionsOfTreePaths)
{
    struct Case
    {
        const char* path;
        int section;
    };
    // The section's title must match as a whole path component, which is why PRESETSX has no
    // section. It must also come directly below the root: Presets further down a favourites or
    // search path does not count.
    for (const auto& c : { Case { "/treeRoot/PRESETS", 3 }, Case { "/treeRoot/PRESETS/Gig", 3 }, Case { "/treeRoot/PRESETSX", -1 },
                           Case { "/treeRoot/PLUGIN PRESETS/P", 2 }, Case { "/treeRoot/VELMO CAPTURES/LIBRARY/1_f", 4 },
                           Case { "/treeRoot/IMPULSE RESPONSES", 5 }, Case { "/treeRoot/FAVORITES AND RECENT/Presets", -1 },
                           Case { "/treeRoot/SEARCH/presets", -1 } })
        EXPECT_EQ (DirectoryBrowserState::getSectionOfTreePath (c.path).value_or (-1), c.section) << c.path;
}

TEST_F (TreePaths, TheUsersDefaultFolderRowIsReKeyed)
{
    auto moved = addFolder (section ("vcs"), "9_q");
    // The row gets both a new path and a new key. The lookups below therefore find 9_q in either
    // direction, and the old key no longer has a path.
    DirectoryTraverser::replaceTreeEntry ("/treeRoot/VELMO CAPTURES/LIBRARY/1_q", "/treeRoot/VELMO CAPTURES/LIBRARY/9_q", "9_q");
    EXPECT_EQ (DirectoryTraverser::getTreePathForFolderKey ("9_q"), "/treeRoot/VELMO CAPTURES/LIBRARY/9_q");
    EXPECT_EQ (DirectoryTraverser::getTreePathForFolderKey ("1_q"), "");
    EXPECT_EQ (DirectoryTraverser::findFolderByKey (directory.get(), "/treeRoot/VELMO CAPTURES/LIBRARY/9_q"), moved);

    const auto rows = velmo::malvor::common::DirectoryRegistry::get().treeEntries.size();
    DirectoryTraverser::replaceTreeEntry ("/treeRoot/NOT A ROW", "/treeRoot/ANOTHER", "k");
    // The new path belongs to the library's row already, so the 9_q row is dropped and the library
    // keeps its own key instead of taking k. The call before it matches no row and changes
    // nothing, which leaves one row fewer in total.
    DirectoryTraverser::replaceTreeEntry ("/treeRoot/VELMO CAPTURES/LIBRARY/9_q", "/treeRoot/VELMO CAPTURES/LIBRARY", "k");
    EXPECT_EQ (velmo::malvor::common::DirectoryRegistry::get().treeEntries.size(), rows - 1) << "a row already holding the new path stays as it is";
    EXPECT_EQ (DirectoryTraverser::getTreePathForFolderKey ("local_vc_root"), "/treeRoot/VELMO CAPTURES/LIBRARY");
}

TEST_F (TreePaths, TheBrowserSelectsWhereAnItemIsShown)
{
    auto controller = makeController();
    auto& state = controller->getBrowserState();
    EXPECT_EQ (state.getSelectedSidebarSection(), 3);
    EXPECT_EQ (state.getSelectedItemOfCurrentSection(), "/treeRoot/PRESETS/Factory Presets");

    // A favourite selects its target's folder, not the favourites.
    auto list = addFolder (section ("presets"), "/media/p4/Presets/Lists");
    auto preset = addItem (list, "presetModel.xml", "p1");
    auto favourites = addFolder (section ("presets"), "presetsFavorites", "favorites");
    auto favourite = addReference (favourites, "p1", preset);
    const auto selection = state.getSelectionForItem (favourite);
    // An assertion that ends the test, because the lines below dereference the optional.
    ASSERT_TRUE (selection.has_value());
    EXPECT_EQ (selection->section, 3);
    EXPECT_EQ (selection->path, "/treeRoot/PRESETS/Lists");
    EXPECT_FALSE (state.getSelectionForItem (addItem (favourites, "presetModel.xml", "plain")).has_value())
        << "an entry that is no reference shows in the favourites, which have no section";

    // Observers see the section and its node change together.
    juce::String seenItem;
    // The observer watches the section but reads the capture path. It sees the new path only if
    // both properties are set before late observers run, so writing and notifying them one after
    // the other would fail the check below.
    const auto id = browser->addObserver (velmo::mvc::ModelObserverSpec ("selectedSidebarItem", velmo::mvc::ModelObserverSpec::didChangeLate,
                                                                          [&] { seenItem = browser->get ("selectedCaptureItem").toString(); }));
    state.applySelection ({ 4, "/treeRoot/VELMO CAPTURES/LIBRARY/2_f" });
    EXPECT_TRUE (state.isSidebarItemSelected (4));
    EXPECT_EQ (state.getSelectedItem (4), "/treeRoot/VELMO CAPTURES/LIBRARY/2_f");
    EXPECT_EQ (seenItem, "/treeRoot/VELMO CAPTURES/LIBRARY/2_f");
    // The callback holds a reference to the local seenItem, so it must not stay registered on the
    // fixture's browser node after the test returns.
    browser->removeObserver (id);

    auto cloud = addFolder (section ("vcs"), "cloudVCs", "cloud");
    EXPECT_EQ (state.getSelectionForFolderKey ("cloudVCs", "vcs")->path, "/treeRoot/VELMO CAPTURES/Cloud Captures");

    state.replaceSelectedItem ("selectedCaptureItem", "/treeRoot/other", "/treeRoot/new", nullptr);
    EXPECT_EQ (state.getSelectedItem (4), "/treeRoot/VELMO CAPTURES/LIBRARY/2_f") << "only while it holds the old text";
    state.replaceSelectedItem ("selectedCaptureItem", "/treeRoot/VELMO CAPTURES/LIBRARY/2_f", "/treeRoot/new", nullptr);
    EXPECT_EQ (state.getSelectedItem (4), "/treeRoot/new");

    // This document is created on its own and belongs to no folder. With isCloud set it counts as
    // detached, while the item placed in the cloud folder does not.
    auto detached = documents.create ("captureModel.xml");
    detached->set ("isCloud", true);
    EXPECT_TRUE (DirectoryBrowserState::isDetachedCloudItem (detached));
    EXPECT_FALSE (DirectoryBrowserState::isDetachedCloudItem (addItem (cloud, "captureModel.xml", "c")));
}
