// The folder helpers, the plug-in preset section's paths and desktop folders, and cloud
// product lists made into items.
#include "DirectoryFixture.h"

#include "app/directory/DirectoryUtils.h"

using namespace malvor::test;
namespace utils = velmo::malvor::common::DirectoryUtils;

namespace
{
// Adds nothing to the base fixture and only names the suite. The tests range from pure string
// helpers, which need no tree, to functions that search the directory or the main model, for which
// each test builds its own folders.
class DirectoryUtilities : public DirectoryFixture
{
};

// JUCE's parser answers text it cannot read with a void value and no exception, so a typing
// mistake in a literal below would show up as missing items.
juce::var json (const char* text) { return juce::JSON::parse (juce::String (text)); }
} // namespace

TEST_F (DirectoryUtilities, CloudDatesKeepMilliseconds)
{
    // The expected values come from JUCE's own parser, given text with exactly three fraction
    // digits or with none.
    const auto ms = [] (const char* iso) { return juce::Time::fromISO8601 (iso).toMilliseconds(); };
    // The fraction is brought to three digits: extra ones are cut, so .123456 becomes .123, and
    // short ones are padded on the right, so .1 means 100 ms and .12 means 120 ms. The zone after
    // the fraction has to survive this.
    EXPECT_EQ (utils::parseCloudDate ("2024-05-06T07:08:09.123456Z"), ms ("2024-05-06T07:08:09.123Z"));
    EXPECT_EQ (utils::parseCloudDate ("2024-05-06T07:08:09.1+02:00"), ms ("2024-05-06T07:08:09.100+02:00"));
    EXPECT_EQ (utils::parseCloudDate ("2024-05-06T07:08:09.12"), ms ("2024-05-06T07:08:09.120"));
    EXPECT_EQ (utils::parseCloudDate ("2024-05-06T07:08:09Z"), ms ("2024-05-06T07:08:09Z"));
    // Comparing two parsed dates would also succeed if both had lost their fraction. The remainder
    // of 123 shows that the milliseconds are really there.
    EXPECT_EQ (utils::parseCloudDate ("2024-05-06T07:08:09.123456Z") % 1000, 123);
}

TEST_F (DirectoryUtilities, CloudProductsBecomeItemsOfTheirKind)
{
    auto cloud = addFolder (section ("vcs"), "cloudVCs", "cloud");
    // The list's name is copied into each item's "folder" property, which is checked further down.
    cloud->setName ("Cloud Captures");
    // The products arrive as one change: the list's observers see each item filled in.
    juce::StringArray seen;
    // The observer reads the name at the moment it is notified, so an item inserted first and
    // filled in later would be recorded with an empty name.
    cloud->addObserver (velmo::mvc::ModelObserverSpec (5, [&] (int i) { seen.add (cloud->getItemUnchecked (i)->get ("name").toString()); }, {}, {}));
    auto transactions = std::make_shared<velmo::mvc::ModelNode::TransactionObserver>();
    int begun = 0;
    transactions->onBegin = [&] { ++begun; };
    cloud->addTransactionObserver (transactions);
    // Seven entries, of which four are usable: c3 is a capture without metadata, x1 has a type
    // that is not handled, and the last entry is not an object. One bad entry must not stop those
    // around it.
    utils::addCloudProducts (*cloud, json (R"([
        {"id": "c1", "type": "velmo_capture", "name": "Plexi", "author_username": "ann", "created": "2024-05-06T07:08:09.5Z",
         "metadata": {"instrument_type": "bass", "device_type": "amp_and_cab", "gain_type": 7, "version": 2}},
        {"id": "c2", "type": "velmo_capture", "name": "Odd", "metadata": {"device_type": "theremin"}},
        {"id": "c3", "type": "velmo_capture", "name": "Bare"},
        {"id": "p1", "type": "preset", "name": "Song"},
        {"id": "i1", "type": "impulse_response", "name": "Room"},
        {"id": "x1", "type": "plugin", "name": "Other"},
        "not an object"
    ])"));
    // Valid JSON, but an object instead of an array. It must add nothing and must not even begin a
    // transaction, which the count of one below confirms.
    utils::addCloudProducts (*cloud, json (R"({"id": "not a list"})"));

    ASSERT_EQ (cloud->getNumItems(), 4) << "the capture without metadata, the unknown type and the text are skipped";
    EXPECT_EQ (seen.joinIntoString (","), "Plexi,Odd,Song,Room");
    EXPECT_EQ (begun, 1) << "one change for the list, none for a text that is no list";
    auto plexi = cloud->getItemUnchecked (0);
    EXPECT_EQ (plexi->getPropertyDefinition ("type") != nullptr, true);
    // Cloud names are translated into the application's own: "amp_and_cab" becomes "AmpCab" and
    // "bass" becomes "Bass".
    EXPECT_EQ (plexi->get ("type").toString(), "AmpCab");
    EXPECT_EQ (plexi->get ("instrument").toString(), "Bass");
    EXPECT_EQ (plexi->get<int> ("gain"), 7);
    EXPECT_EQ (plexi->get<int> ("version"), 2);
    EXPECT_EQ (plexi->get ("author").toString(), "ann");
    EXPECT_EQ ((juce::int64) plexi->get ("date"), utils::parseCloudDate ("2024-05-06T07:08:09.5Z"));
    EXPECT_TRUE (plexi->get<bool> ("isCloud"));
    EXPECT_EQ (plexi->get ("cloudProductId").toString(), "c1");
    // The folder's name and key come from the list that receives the product, not from the
    // product's JSON.
    EXPECT_EQ (plexi->get ("folder").toString(), "Cloud Captures");
    EXPECT_EQ (plexi->get ("folderKey").toString(), "cloudVCs");

    auto odd = cloud->getItemUnchecked (1);
    // Metadata is present but incomplete. The capture is kept, with "Default" for the unknown
    // device, version 1, an empty instrument and, as it has no creation date, 0 for the date.
    EXPECT_EQ (odd->get ("type").toString(), "Default") << "an unknown device type";
    EXPECT_EQ (odd->get<int> ("version"), 1) << "no version in the metadata";
    EXPECT_EQ (odd->get ("instrument").toString(), "");
    EXPECT_EQ ((juce::int64) odd->get ("date"), 0);

    auto song = cloud->getItemUnchecked (2);
    EXPECT_TRUE (song->get<bool> ("isSaved"));
    EXPECT_EQ (song->get ("instrument").toString(), "") << "a preset needs no metadata";
    EXPECT_EQ (cloud->getItemUnchecked (3)->get ("name").toString(), "Room");
    // An impulse response lacks the instrument property altogether, whereas the preset above has
    // it with an empty value.
    EXPECT_FALSE (cloud->getItemUnchecked (3)->hasProperty ("instrument"));
}

TEST_F (DirectoryUtilities, PluginPresetPathsAndStepping)
{
    // The plug-in's name is the path segment directly after the plug-ins folder, with the colon
    // removed. A path outside that folder gives an empty name.
    EXPECT_EQ (utils::getPluginName ("/opt/brantel/Plugins/A:B/User/X"), "AB");
    EXPECT_EQ (utils::getPluginName ("/opt/brantel/Plugins/Solo"), "Solo");
    EXPECT_EQ (utils::getPluginName ("elsewhere"), "");
    EXPECT_EQ (utils::getPluginRelativePath ("/opt/brantel/Plugins/P/User/R"), "P/User/R");
    EXPECT_EQ (utils::getPluginFolderName ("/opt/brantel/Plugins/P/User/R"), "P");
    EXPECT_EQ (utils::getPluginFolderNameFromTreePath ("/treeRoot/PLUGIN PRESETS/P/User"), "P");
    // The name is cut at its first dot, not its last, so "name.tar.gz" gives "name" and not
    // "name.tar".
    EXPECT_EQ (utils::getFileBaseName ("/a/b/name.tar.gz"), "name");
    EXPECT_EQ (utils::getFileBaseName ("plain"), "plain");

    auto p = addFolder (section ("pluginPresets"), "/opt/brantel/Plugins/P", "localFactory", "embedded", "P");
    auto user = addFolder (p, "/opt/brantel/Plugins/P/User", "localUser", "embedded", "User");
    auto r = addFolder (user, "/opt/brantel/Plugins/P/User/R", "localUser", "custom", "R");
    auto s = addFolder (r, "/opt/brantel/Plugins/P/User/R/S", "localUser", "custom", "S");
    auto t = addFolder (user, "/opt/brantel/Plugins/P/User/T", "localUser", "custom", "T");
    addFolder (section ("pluginPresets"), "/opt/brantel/Plugins/Q", "localFactory", "embedded", "Q");
    // Only the folders below User are listed, neither User itself nor the plug-ins, and depth
    // first: S follows its parent R and comes before T.
    EXPECT_EQ (keysOf (utils::getAllPluginPresetsUserFolders (directory.get())),
               "/opt/brantel/Plugins/P/User/R,/opt/brantel/Plugins/P/User/R/S,/opt/brantel/Plugins/P/User/T");

    EXPECT_EQ (utils::getPluginPresetFolder (main.get(), "/opt/brantel/Plugins/P/User/R"), r);
    // The path is followed as far as it exists. "Missing" has no folder, so the answer is User,
    // the last one matched, rather than null.
    EXPECT_EQ (utils::getPluginPresetFolder (main.get(), "/opt/brantel/Plugins/P/User/Missing/Deeper"), user) << "the deepest existing folder";

    std::vector<std::shared_ptr<ModelNode>> presets;
    for (const auto* name : { "one", "two", "three" })
        presets.push_back (addItem (r, "presetModel.xml", "/opt/brantel/Plugins/P/User/R/" + juce::String (name), name));
    EXPECT_EQ (utils::findPluginPresetByName (main.get(), "/opt/brantel/Plugins/P/User/R", "two"), presets[1]);
    // Stepping wraps around within the folder: one step on from the third preset gives the first,
    // and one step back from the first gives the third.
    EXPECT_EQ (utils::getAdjacentPluginPreset (main.get(), presets[2], 1), presets[0]);
    EXPECT_EQ (utils::getAdjacentPluginPreset (main.get(), presets[0], -1), presets[2]);
    // This preset was created from its document but never added to a folder, so it has no
    // neighbours to step to.
    EXPECT_EQ (utils::getAdjacentPluginPreset (main.get(), documents.create ("presetModel.xml"), 1), nullptr);
    juce::ignoreUnused (s, t);
}

TEST_F (DirectoryUtilities, TheDesktopFolderOfAPluginsPresets)
{
    // JUCE only picks an unused name here and creates nothing, so the common folder does not exist
    // for the first check.
    const juce::TemporaryFile temporary;
    const auto common = temporary.getFile();
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);
    // The answer falls back in steps: the home folder if the common folder is missing, the common
    // folder if the plug-in has none, and otherwise the plug-in's folder. The deeper part of the
    // key, User/R, is not followed.
    EXPECT_EQ (utils::getHostPresetFolder ("/opt/brantel/Plugins/P/User/R", common), home) << "no common folder";
    ASSERT_TRUE (common.createDirectory());
    EXPECT_EQ (utils::getHostPresetFolder ("/opt/brantel/Plugins/P/User/R", common), common) << "no folder of the plug-in";
    ASSERT_TRUE (common.getChildFile ("P").createDirectory());
    EXPECT_EQ (utils::getHostPresetFolder ("/opt/brantel/Plugins/P/User/R", common), common.getChildFile ("P"));

    // Names that would lead out of the common folder stay in it.
    ASSERT_TRUE (common.getChildFile ("inner").createDirectory());
    // The common folder is "inner" here because its parent exists. A ".." joined on as it stands
    // would lead to a real folder, so testing for existence alone would not keep the result
    // inside.
    for (const auto* key : { "/opt/brantel/Plugins/../../etc", "/opt/brantel/Plugins/..", "/opt/brantel/Plugins/a\\..\\b", "/opt/brantel/Plugins/x..y" })
        EXPECT_EQ (utils::getHostPresetFolder (key, common.getChildFile ("inner")), common.getChildFile ("inner")) << key;
    // The folder now has subfolders, and the temporary file's own clean-up does not delete
    // recursively.
    common.deleteRecursively();
}

TEST_F (DirectoryUtilities, FolderPathsTreesAndBreadthFirstSearch)
{
    auto top = addFolder (section ("vcs"), "top");
    auto middle = addFolder (top, "middle");
    auto bottom = addFolder (middle, "bottom");
    auto deepest = addFolder (bottom, "deepest");
    // The path joins the folder keys from the top folder down and leaves out the section.
    EXPECT_EQ (utils::getFolderKeyPath (bottom), "top/middle/bottom");
    auto unitRoot = addFolder (section ("irs"), "_root");
    // With an empty parent key, this folder counts as the root of the unit's own tree. It
    // contributes nothing to a path, so its child gives "below" and not "_root/below".
    unitRoot->set ("parentKey", juce::String());
    EXPECT_EQ (utils::getFolderKeyPath (unitRoot), "");
    EXPECT_EQ (utils::getFolderKeyPath (addFolder (unitRoot, "below")), "below");

    // Emptiness is about items: three nested subfolders without any still make an empty tree.
    EXPECT_TRUE (utils::isFolderTreeEmpty (top));
    addItem (deepest, "captureModel.xml", "c");
    EXPECT_FALSE (utils::isFolderTreeEmpty (top)) << "an item three levels down";

    auto sibling = addFolder (section ("vcs"), "bottom");
    const std::vector<std::shared_ptr<ModelNode>> tops { top, sibling };
    // The folders passed in are candidates themselves. The sibling on the first level is met
    // before the "bottom" two levels below "top", which a depth-first search would have returned.
    EXPECT_EQ (utils::findFolderBreadthFirst (tops, "bottom"), sibling) << "level by level";
    EXPECT_EQ (utils::findFolderBreadthFirst (tops, "deepest"), deepest);
    EXPECT_EQ (utils::findFolderBreadthFirst (tops, "none"), nullptr);

    EXPECT_TRUE (utils::isReferencesFolder (addFolder (section ("vcs"), "recentVCs", "recent")));
    EXPECT_FALSE (utils::isReferencesFolder (top));
    EXPECT_TRUE (utils::isArtistsFactoryFolder (addFolder (section ("presets"), "Artists Presets", "localFactory")));
    EXPECT_FALSE (utils::isArtistsFactoryFolder (addFolder (section ("presets"), "artists", "localFactory")));

    // Searching before the folder exists gives null, and that miss does not hide the folder once
    // it has been added.
    EXPECT_EQ (utils::findCloudVCsFolder (directory.get()), nullptr);
    auto cloudVCs = addFolder (section ("vcs"), "cloudVCs", "cloud");
    EXPECT_EQ (utils::findCloudVCsFolder (directory.get()), cloudVCs);
}
