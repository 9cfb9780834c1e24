// The section info providers and the folder models a folder record becomes.
#include "DirectoryFixture.h"

#include "app/core/NotificationService.h"
#include "app/directory/DirectorySectionModelBuilder.h"
#include "app/directory/IDirectoryPasteRequestStrategy.h"
#include "app/directory/IDirectorySectionModelCreationStrategy.h"
#include "app/state/DirectoryTraverser.h"
#include "support/PostedNotifications.h"

using namespace malvor::test;
using velmo::malvor::common::DirectoryItem;
using velmo::malvor::common::DirectorySectionModelBuilder;
using velmo::malvor::common::DirectoryTraverser;
using velmo::malvor::common::IFileTypeInfoProvider;

namespace
{
// Builds folders straight from a provider and a record, with no report from the unit in between.
// The tests then look the folder up by key in its section, so what they check is the model tree
// itself.
class FolderBuilder : public DirectoryControllerFixture
{
protected:
    // The section comes from the provider's own id, so a record cannot be built into another
    // type's section by mistake. The strategy is kept in a named local because the builder is
    // handed a reference to it, not the owning pointer.
    void build (const IFileTypeInfoProvider& provider, const DirectoryItem::FolderInfo& record)
    {
        const auto strategy = provider.createModelCreationStrategy();
        DirectorySectionModelBuilder (*strategy).createOrUpdateFolder (record, section (provider.getSectionId().toRawUTF8()));
    }

    // Gives a null pointer for a key the section does not hold; describe() turns that into
    // "missing", so a failed lookup shows as a readable mismatch and not as a crash.
    std::shared_ptr<velmo::mvc::CollectionModelNode> find (const char* sectionId, const juce::String& key)
    {
        return DirectoryTraverser::findFolder (key, section (sectionId));
    }

    // Joins name, type, class, parent key and open state with single spaces. A name may hold
    // spaces itself, as in "Cloud Captures cloud embedded vcs closed", so the result is meant for
    // comparing whole, not for splitting.
    static juce::String describe (const std::shared_ptr<velmo::mvc::CollectionModelNode>& folder)
    {
        if (folder == nullptr)
            return "missing";
        return folder->get ("folderName").toString() + " " + folder->get ("folderType").toString() + " " + folder->get ("folderClass").toString()
               + " " + folder->get ("parentKey").toString() + " " + (folder->get<bool> ("open") ? "open" : "closed");
    }
};
} // namespace

TEST_F (FolderBuilder, ProvidersOfTheFourSections)
{
    const IFileTypeInfoProvider* providers[] = { controller->getPresetsInfoProvider(), controller->getPluginPresetsInfoProvider(),
                                                 controller->getVCsInfoProvider(), controller->getIRsInfoProvider() };
    juce::StringArray answers;
    // A flag that is false adds no word, so a missing word in the expected text is a check too:
    // "irs" has cloudList but no cloudFolder. A provider without an item limit shows -1, as
    // presets does.
    for (const auto* p : providers)
        answers.add (p->getSectionId() + " " + juce::String (p->getFileType()) + " " + p->getRecentListId() + " " + p->getFavoritesListId() + " "
                     + (p->hasCloudFolder() ? "cloudFolder " : "") + (p->hasCloudList() ? "cloudList " : "")
                     + (p->hasLocalRootFolder() ? "localRoot " : "") + juce::String (p->getItemLimit().value_or (-1)));
    EXPECT_EQ (answers.joinIntoString ("|"), "presets 0 recentPresets presetsFavorites cloudFolder cloudList -1"
                                             "|pluginPresets 0 recentPresets presetsFavorites 512"
                                             "|vcs 2 recentVCs vcsFavorites cloudFolder cloudList localRoot 2048"
                                             "|irs 1 recentIRs irsFavorites cloudList localRoot 2048");
    EXPECT_EQ (providers[1]->getNoSpaceNotificationId(), "");
    EXPECT_EQ (providers[2]->getSavingDestinationId(), "vcSavingDestination");
    // Both strategies stay alive until the comparison is done, so different addresses do mean
    // different objects.
    EXPECT_NE (providers[0]->createPasteRequestStrategy().get(), providers[0]->createPasteRequestStrategy().get()) << "a new one each call";
}

TEST_F (FolderBuilder, PluginPresetPathsBecomeThreeLevels)
{
    PostedNotifications posted ({ "folderCreatedNotification" });
    // The record describes the deepest folder alone. The levels P and User are worked out from its
    // path, and just R takes the record's custom class; the two levels above it are embedded.
    const DirectoryItem::FolderInfo record { "/opt/brantel/Plugins/P/User/R", "R", DirectoryItem::customClass, DirectoryItem::localUserFolder, {} };
    build (*controller->getPluginPresetsInfoProvider(), record);
    EXPECT_EQ (describe (find ("pluginPresets", "/opt/brantel/Plugins/P")), "P localFactory embedded /opt/brantel/Plugins closed");
    EXPECT_EQ (describe (find ("pluginPresets", "/opt/brantel/Plugins/P/User")), "User localUser embedded /opt/brantel/Plugins/P closed");
    EXPECT_EQ (describe (find ("pluginPresets", "/opt/brantel/Plugins/P/User/R")), "R localUser custom /opt/brantel/Plugins/P/User closed");
    EXPECT_EQ (DirectoryTraverser::getParentFolder (find ("pluginPresets", "/opt/brantel/Plugins/P/User/R")), find ("pluginPresets", "/opt/brantel/Plugins/P/User"));
    // One notification for each level made: P, User and R. The payload is the section id, not the
    // folder's key.
    EXPECT_EQ (posted.names.size(), 3);
    EXPECT_EQ (posted.payloads[0].toString(), "pluginPresets");

    posted.clear();
    build (*controller->getPluginPresetsInfoProvider(), record);
    EXPECT_TRUE (posted.names.isEmpty()) << "built twice, made once";
    // The top level is counted as well, since a second P beside the first would not show in a
    // lookup by key.
    EXPECT_EQ (section ("pluginPresets")->getSubModel<ListModelNode> ("subfolders")->getNumItems(), 1);
}

TEST_F (FolderBuilder, PresetRecordsBecomeSetlistsOrLists)
{
    PostedNotifications posted ({ "folderCreatedNotification" });
    const auto& presets = *controller->getPresetsInfoProvider();
    // The name in the record is not used here: the folder is called "Gig" after the last part of
    // its path.
    build (presets, { "/media/p4/Presets/Gig", "ignored", DirectoryItem::customClass, DirectoryItem::localUserFolder, {} });
    build (presets, { "/media/p4/Presets/My Presets", "x", DirectoryItem::embeddedClass, DirectoryItem::localUserFolder, {} });
    // A downloads folder becomes a growing list, not a setlist with fixed slots, and is named
    // "Downloads" whatever the record says.
    build (presets, { "cloud-0-1", "x", DirectoryItem::embeddedClass, DirectoryItem::downloadsFolder, {} });

    auto gig = std::dynamic_pointer_cast<ArrayModelNode> (find ("presets", "/media/p4/Presets/Gig"));
    ASSERT_NE (gig, nullptr);
    // Cutting at the last space drops the open or closed word, so this line makes no claim about
    // it.
    EXPECT_EQ (describe (gig).upToLastOccurrenceOf (" ", false, false), "Gig localUser custom presets");
    EXPECT_EQ (gig->getName(), "Gig");
    // The slots exist as soon as the folder does, though the record brought no files. They carry
    // the folder's key and name from the start, so an empty slot can already tell where it
    // belongs.
    ASSERT_EQ (gig->getNumItems(), 256);
    for (const auto& slot : gig->getItems())
        ASSERT_EQ (slot->get ("folderKey").toString() + "|" + slot->get ("folder").toString(), "/media/p4/Presets/Gig|Gig");
    EXPECT_NE (std::dynamic_pointer_cast<ArrayModelNode> (find ("presets", "/media/p4/Presets/My Presets")), nullptr);
    EXPECT_EQ (find ("presets", "/media/p4/Presets/My Presets")->get ("folderName").toString(), "My Presets");
    auto downloads = std::dynamic_pointer_cast<ListModelNode> (find ("presets", "cloud-0-1"));
    ASSERT_NE (downloads, nullptr);
    EXPECT_EQ (downloads->get ("folderName").toString(), "Downloads");
    EXPECT_EQ (posted.payloads[0].toString(), "presets");

    // The built-in folders: only a library folder starts open.
    const auto strategy = controller->getVCsInfoProvider()->createModelCreationStrategy();
    // The default folders come from the strategy itself, and one strategy serves the whole loop.
    for (const auto& record : strategy->getDefaultFolders())
        DirectorySectionModelBuilder (*strategy).createOrUpdateFolder (record, section ("vcs"));
    // Here too the given name "lib" gives way to a fixed one, "Captures Library".
    build (*controller->getVCsInfoProvider(), { "local_vc_root", "lib", DirectoryItem::embeddedClass, DirectoryItem::libraryFolder, {} });
    EXPECT_EQ (describe (find ("vcs", "cloudVCs")), "Cloud Captures cloud embedded vcs closed");
    EXPECT_EQ (describe (find ("vcs", "vcsFavorites")), "Favorites favorites embedded vcs closed");
    EXPECT_EQ (describe (find ("vcs", "local_vc_root")), "Captures Library library embedded vcs open");
}

TEST_F (FolderBuilder, UserCaptureFoldersGoBelowTheirParentLevelByLevel)
{
    const auto& captures = *controller->getVCsInfoProvider();
    build (captures, { "local_vc_root", "lib", DirectoryItem::embeddedClass, DirectoryItem::libraryFolder, {} });
    // The path is split into levels: "1_q" goes below the parent the record names, and F goes
    // below "1_q". Unlike in the preset sections, a capture folder's key is the bare part, "F",
    // not the path up to it.
    build (captures, { "1_q/F", "F", DirectoryItem::customClass, DirectoryItem::localUserFolder, "local_vc_root" });
    auto mine = find ("vcs", "1_q");
    EXPECT_EQ (describe (mine), "My Captures localUser custom local_vc_root closed");
    EXPECT_EQ (DirectoryTraverser::getParentFolder (mine), find ("vcs", "local_vc_root"));
    EXPECT_EQ (describe (find ("vcs", "F")), "F localUser custom 1_q closed");
    EXPECT_EQ (DirectoryTraverser::getParentFolder (find ("vcs", "F")), mine);

    // The level found is the one built into, whatever its name: after a rename of "My
    // Captures", and beside a sibling that bears the level's name.
    mine->set ("folderName", "Renamed");
    // Were the level looked up by its shown name, the renamed folder would be missed and G would
    // end up below a second "1_q".
    build (captures, { "1_q/G", "G", DirectoryItem::customClass, DirectoryItem::localUserFolder, "local_vc_root" });
    EXPECT_EQ (DirectoryTraverser::getParentFolder (find ("vcs", "G")), mine);

    addFolder (section ("vcs"), "decoy", "localUser", "custom", "X");
    // With an empty parent key the first level, A, hangs from the section. X is still made below
    // A, although a folder of that name already stands elsewhere in the section.
    build (captures, { "A/X", "X", DirectoryItem::customClass, DirectoryItem::localUserFolder, {} });
    EXPECT_EQ (find ("vcs", "A")->get ("parentKey").toString(), "vcs") << "no parent found: the top of the section";
    EXPECT_EQ (DirectoryTraverser::getParentFolder (find ("vcs", "X")), find ("vcs", "A"));
}
