// How many folders and items each section holds, through the limits state.
#include "DirectoryFixture.h"

#include "app/directory/PluginPresetsLimitsStrategy.h"

using namespace malvor::test;

namespace
{
// Fills a section with folders and items and asks its limits state how much more fits. The three
// sections count differently: presets add up the free slots of their setlists, captures share one
// total held by the library, and plugin presets have a separate pool for each plugin's user tree.
// The state is fetched before the folders are added and queried afterwards, so its answers must
// follow the directory as it stands at each call.
class SectionLimits : public DirectoryControllerFixture
{
protected:
    velmo::malvor::common::DirectorySectionLimitsState& limitsOf (velmo::malvor::common::IFileTypeInfoProvider* provider)
    {
        return controller->getLimitsState().getSection (*provider);
    }

    // Marks the first count slots as saved. The slots must already exist, since they are fetched
    // unchecked; the tests go up to 256.
    static void save (const std::shared_ptr<ArrayModelNode>& setlist, int count)
    {
        for (int i = 0; i < count; ++i)
            setlist->getItemUnchecked (i)->set ("isSaved", true);
    }
};
} // namespace

TEST_F (SectionLimits, PresetsCountSetlistsAndFreeSlots)
{
    auto& presets = limitsOf (controller->getPresetsInfoProvider());
    auto mine = addSetlist (section ("presets"), "/media/p4/Presets/My Presets", "embedded");
    auto factory = addSetlist (section ("presets"), "/opt/brantel/Factory Library", "embedded");
    std::vector<std::shared_ptr<ArrayModelNode>> customs;
    for (int i = 0; i < 10; ++i)
        customs.push_back (addSetlist (section ("presets"), "/media/p4/Presets/S" + juce::String (i)));

    // Leaves 6 of the 256 slots free in My Presets and none in the customs, so the whole section
    // also has 6.
    save (mine, 250);
    save (factory, 256);
    for (const auto& custom : customs)
        save (custom, 256);
    EXPECT_EQ (presets.getRemainingCapacity (mine), 6);
    EXPECT_EQ (presets.getRemainingCapacity (section ("presets")), 6) << "the factory library does not count";
    EXPECT_TRUE (presets.canFolderHold (mine, 6));
    EXPECT_FALSE (presets.canFolderHold (mine, 7));
    EXPECT_FALSE (presets.canFolderHold (factory, 1)) << "the factory setlist takes no presets";
    EXPECT_FALSE (presets.canAddItemsToFolderKey ("/media/p4/Presets/Nowhere", 0));
    // The section holds what its setlists' free slots add up to, wherever they are.
    customs.back()->getItemUnchecked (3)->set ("isSaved", false);
    customs.back()->getItemUnchecked (200)->set ("isSaved", false);
    // My Presets still has 6 free slots and the last custom now has 2, which makes 8 for the
    // section.
    EXPECT_TRUE (presets.canFolderHold (section ("presets"), 8));
    EXPECT_FALSE (presets.canFolderHold (section ("presets"), 9));
    EXPECT_TRUE (presets.canFolderHold (customs.back(), 2));
    EXPECT_FALSE (presets.canFolderHold (customs.back(), 3));

    EXPECT_TRUE (presets.canAddFolders (section ("presets"), 1)) << "My Presets and 10 customs";
    // This is the twelfth setlist that counts, after My Presets and ten customs. The twelfth was
    // still allowed above; a thirteenth is not.
    customs.push_back (addSetlist (section ("presets"), "/media/p4/Presets/S10"));
    EXPECT_FALSE (presets.canAddFolders (section ("presets"), 1)) << "My Presets and 11 customs";
    EXPECT_FALSE (presets.canAddFolders (addFolder (section ("presets"), "list"), 0)) << "setlists only at the top";
    EXPECT_EQ (presets.getMaxItems(), std::nullopt);
}

TEST_F (SectionLimits, CapturesShareTheLibrarysPlaces)
{
    auto& captures = limitsOf (controller->getVCsInfoProvider());
    auto library = addFolder (section ("vcs"), "local_vc_root", "library");
    auto user = addFolder (section ("vcs"), "1_q");
    addItem (addFolder (section ("vcs"), "1_f", "localFactory"), "captureModel.xml", "in a reference folder");
    for (int i = 0; i < 2045; ++i)
        addItem (library, "captureModel.xml", "c" + juce::String (i));
    for (int i = 0; i < 5; ++i)
        addItem (library, "captureModel.xml", "f" + juce::String (i))->set ("isFactory", true);

    // 2048 places less the 2045 ordinary captures leave 3. The five factory captures and the item
    // in the reference folder take no place, and the empty user folder gets the library's figure.
    EXPECT_EQ (captures.getRemainingCapacity (user), 3) << "any capture folder counts the library, factory captures aside";
    EXPECT_TRUE (captures.canFolderHold (user, 3));
    EXPECT_FALSE (captures.canFolderHold (user, 4));
    EXPECT_TRUE (captures.canAddItemsToFolderKey ("1_q", 3));
    EXPECT_EQ (captures.getMaxItems(), 2048);

    // Thirty user folders fill the section.
    for (int i = 1; i < 30; ++i)
        addFolder (section ("vcs"), "u" + juce::String (i));
    // The folder 1_q and u1 to u29 make the thirty.
    EXPECT_FALSE (captures.canAddFolders (section ("vcs"), 1));
    EXPECT_FALSE (captures.canAddFolderTree (user));
}

TEST_F (SectionLimits, EachPluginsUserTreeIsAPoolOfItsOwn)
{
    auto& plugins = limitsOf (controller->getPluginPresetsInfoProvider());
    const auto tree = [&] (const juce::String& plugin)
    {
        auto top = addFolder (section ("pluginPresets"), "/opt/brantel/Plugins/" + plugin, "localFactory", "embedded");
        return addFolder (top, "/opt/brantel/Plugins/" + plugin + "/User", "localUser", "embedded");
    };
    auto pUser = tree ("P");
    auto qUser = tree ("Q");
    auto nested = addFolder (pUser, "/opt/brantel/Plugins/P/User/A");
    // Even numbers go to User and odd ones to the folder below it, 250 each. Only a count over the
    // whole tree gives 512 - 500 = 12 for the nested folder.
    for (int i = 0; i < 500; ++i)
        addItem (i % 2 == 0 ? pUser : nested, "presetModel.xml", "p" + juce::String (i));
    for (int i = 0; i < 100; ++i)
        addItem (qUser, "presetModel.xml", "q" + juce::String (i));

    EXPECT_EQ (plugins.getRemainingCapacity (nested), 12) << "counted through every folder of the user tree";
    EXPECT_EQ (plugins.getRemainingCapacity (qUser), 412);
    EXPECT_EQ (velmo::malvor::common::PluginPresetsLimitsStrategy::getUserRootKey ("/opt/brantel/Plugins/P/User/A"), "/opt/brantel/Plugins/P/User");

    // Five levels deep at most.
    auto level = nested; // depth 3: P, User, A
    // A child of A would be at depth 4 and a child of B at depth 5, both allowed. A child of C
    // would be at depth 6 and is refused.
    EXPECT_TRUE (plugins.canAddFolders (level, 1));
    level = addFolder (level, "/opt/brantel/Plugins/P/User/A/B");
    EXPECT_TRUE (plugins.canAddFolders (level, 1));
    level = addFolder (level, "/opt/brantel/Plugins/P/User/A/B/C");
    EXPECT_FALSE (plugins.canAddFolders (level, 1));
}
