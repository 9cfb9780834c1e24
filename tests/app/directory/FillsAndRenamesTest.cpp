// Items filled from the unit's file records, folder renames and folder deletions per section.
#include "DirectoryFixture.h"

#include "app/directory/IDirectoryItemHandlingStrategy.h"
#include "app/directory/IDirectorySectionModelDeletionStrategy.h"
#include "app/directory/IDirectorySectionModelModificationStrategy.h"
#include "app/state/DirectoryTraverser.h"
#include "velmo_mvc/mvc/transactions/ModelTransaction.h"

using namespace malvor::test;
using velmo::malvor::common::DirectoryItem;
using velmo::malvor::common::DirectoryTraverser;
using velmo::malvor::usb::FileData;
using velmo::malvor::usb::FileFolderData;

namespace
{
// Runs the per-section strategies that the controller's info providers create: filling items from
// file records, renaming folders and clearing up after deletions. The two helpers keep the records
// short and wrap each fill in a complete transaction, so a test can read the item as soon as the
// call returns.
class FillsAndRenames : public DirectoryControllerFixture
{
protected:
    /** Fills the item from the record, in a transaction of its own. */
    static void fill (const velmo::malvor::common::IFileTypeInfoProvider& provider, ModelNode& item, const FileFolderData& folder, const FileData& file)
    {
        // A transaction per fill keeps successive fills of one item apart. It has to be performed
        // before returning, since the tests read the item straight afterwards.
        velmo::mvc::ModelTransaction transaction;
        provider.createItemHandlingStrategy()->updateItemModel (item, { folder, file, transaction });
        transaction.perform();
    }

    // Sets only the key, the name and the factory mark. Everything else keeps its default,
    // including the previous key, which the rename test relies on being absent at first.
    static FileFolderData folderRecord (const juce::String& key, const juce::String& name, bool factory = false)
    {
        FileFolderData record;
        record.key = key;
        record.name = name;
        record.isFactory = factory;
        return record;
    }
};
} // namespace

TEST_F (FillsAndRenames, PresetRecordsFillSlots)
{
    const auto& presets = *controller->getPresetsInfoProvider();
    auto setlist = addSetlist (section ("presets"), "/media/p4/Presets/Gig");
    auto slot = setlist->getItemUnchecked (5);
    const auto folder = folderRecord ("/media/p4/Presets/Gig", "Gig");

    FileData file;
    file.key = "/media/p4/Presets/Gig/Song.pb";
    file.name = "Song";
    file.instrument = 2;
    file.date = "2024-05-06T07:08:09.250Z";
    fill (presets, *slot, folder, file);
    EXPECT_TRUE (slot->get<bool> ("isSaved"));
    // A record without an index overwrites whatever index the slot had with -1, and does not leave
    // the old one standing.
    EXPECT_EQ (slot->get<int> ("index"), -1) << "no index in the record";
    EXPECT_EQ (slot->get ("instrument").toString(), "Bass");
    EXPECT_EQ ((juce::int64) slot->get ("date"), juce::Time::fromISO8601 ("2024-05-06T07:08:09.250Z").toMilliseconds());
    EXPECT_EQ (slot->get ("folder").toString() + " " + slot->getName(), "Gig Song");

    // The index is put back by hand so that the next fill can show that an empty record leaves it
    // alone.
    slot->set ("index", 5);
    // A default record has neither key nor name, which is how an empty slot is reported. The fill
    // resets the saved mark and the name.
    FileData empty;
    fill (presets, *slot, folder, empty);
    EXPECT_FALSE (slot->get<bool> ("isSaved"));
    EXPECT_EQ (slot->get ("name").toString(), "");
    EXPECT_EQ (slot->get<int> ("index"), 5) << "an empty slot keeps its index";

    // Clearing and removing by key.
    setlist->getItemUnchecked (1)->set ("key", "one");
    // The slot is marked as saved first, since otherwise clearing it would make no visible
    // difference.
    setlist->getItemUnchecked (1)->set ("isSaved", true);
    velmo::mvc::ModelTransaction transaction;
    const auto strategy = presets.createItemHandlingStrategy();
    // Clearing resets the slot in place, so the setlist still has its 256 slots afterwards. A key
    // that is not there is ignored.
    strategy->clearItemsWithKeys (*setlist, { "one", "absent" }, transaction);
    transaction.perform();
    EXPECT_FALSE (setlist->getItemUnchecked (1)->get<bool> ("isSaved"));
    EXPECT_EQ (setlist->getNumItems(), 256);

    auto list = addFolder (section ("presets"), "list");
    for (const auto* key : { "a", "b", "c", "d" })
        addItem (list, "presetModel.xml", key);
    velmo::mvc::ModelTransaction removal;
    // Removing takes the items out of the list, unlike clearing. Taking out "b" moves "d" from
    // index 3 to 2, so the strategy has to cope with shifting positions; "ac" shows that the right
    // two remain.
    strategy->removeItemsWithKeys (*list, { "b", "d", "zz" }, removal);
    removal.perform();
    EXPECT_EQ (list->getNumItems(), 2);
    EXPECT_EQ (list->getItemUnchecked (0)->get ("key").toString() + list->getItemUnchecked (1)->get ("key").toString(), "ac");
    // Plug-in presets have no single library folder: the folder's own key comes back.
    EXPECT_EQ (controller->getPluginPresetsInfoProvider()->createItemHandlingStrategy()->getLibraryFolderKey (folder), "/media/p4/Presets/Gig");
}

TEST_F (FillsAndRenames, CaptureAndImpulseResponseRecords)
{
    const auto& captures = *controller->getVCsInfoProvider();
    auto capture = documents.create ("captureModel.xml");
    // The type is set beforehand so that the first fill can be seen to leave it untouched.
    capture->set ("type", "Pedal");
    FileData file;
    file.key = "k";
    file.name = "Plexi";
    // This number matches no device type, and it must neither change the type nor stop the other
    // fields from being filled.
    file.device = 42;
    file.isReadonly = true;
    fill (captures, *capture, folderRecord ("1_q", "My Captures"), file);
    // The record gives neither a version nor a gain, and both read 1.
    EXPECT_EQ (capture->get<int> ("version"), 1);
    EXPECT_EQ (capture->get<int> ("gain"), 1);
    // The folder record is not marked as factory, so this value can only come from the file's own
    // read-only mark.
    EXPECT_TRUE (capture->get<bool> ("isFactory")) << "marked read-only";
    EXPECT_EQ (capture->get ("type").toString(), "Pedal") << "a device type beyond the enumeration leaves the type";

    file.device = 3;
    file.gain = 7;
    // The version arrives as text and is read back as a number.
    file.version = "2";
    // Without a mark of its own the file follows its folder, which is not factory, so the true
    // left by the first fill has to be replaced by false.
    file.isReadonly.reset();
    fill (captures, *capture, folderRecord ("1_q", "My Captures"), file);
    EXPECT_EQ (capture->get ("type").toString(), "AmpCab");
    EXPECT_EQ (capture->get<int> ("gain"), 7);
    EXPECT_EQ (capture->get<int> ("version"), 2);
    EXPECT_FALSE (capture->get<bool> ("isFactory"));

    auto ir = controller->getIRsInfoProvider()->createItemHandlingStrategy();
    velmo::mvc::ModelTransaction transaction;
    FileData irFile;
    irFile.key = "ir";
    irFile.name = "Room";
    const auto factory = folderRecord ("/opt/brantel/impulse_responses", "Factory IRs", true);
    // Creating returns the new item directly, but its properties are read only after the
    // transaction has been performed.
    auto made = ir->createItemModel ({ factory, irFile, transaction });
    transaction.perform();
    ASSERT_NE (made, nullptr);
    EXPECT_EQ (made->get ("name").toString(), "Room");
    EXPECT_TRUE (made->get<bool> ("isFactory"));
    // Whatever the folder's own key, impulse responses belong to the one library root, unlike the
    // plug-in presets above.
    EXPECT_EQ (ir->getLibraryFolderKey (factory), "local_ir_root");
}

TEST_F (FillsAndRenames, ASetlistRenameReKeysItsPresetsAndWhatNamedIt)
{
    auto setlist = addSetlist (section ("presets"), "/media/p4/Presets/Old");
    setlist->set ("folderName", "Old");
    auto saved = setlist->getItemUnchecked (0);
    // Only this slot is marked as saved, and its key begins with the setlist's key. The next slot
    // stays empty and has an unrelated key, to show which keys a rename rewrites.
    saved->set ("isSaved", true);
    saved->set ("name", "Song");
    saved->set ("key", "/media/p4/Presets/Old/Song.pb");
    auto empty = setlist->getItemUnchecked (1);
    empty->set ("key", "kept");
    auto current = directory->getSubModel ("currentPreset");
    current->set ("folderKey", "/media/p4/Presets/Old");
    browser->set ("selectedPresetItem", "/treeRoot/PRESETS/Old");
    browser->set ("selectedPasteItem", "/treeRoot/PRESETS/Old");
    browser->set ("selectedSearchItem", "/treeRoot/PRESETS/Old/more");
    // This look-up also puts the old key into the folder cache, so that the search for it after
    // the rename would expose a stale entry.
    ASSERT_EQ (DirectoryTraverser::findFolder ("/media/p4/Presets/Old", section ("presets")), setlist);

    auto record = folderRecord ("/media/p4/Presets/New", "New");
    const auto strategy = controller->getPresetsInfoProvider()->createModelModificationStrategy();
    // The record names only the new key. Without the previous one there is no telling which
    // setlist was meant, so the call must leave everything alone.
    strategy->modifyFolder (record, directory.get(), main.get());
    EXPECT_EQ (setlist->get ("folderKey").toString(), "/media/p4/Presets/Old") << "without the previous key nothing changes";

    record.oldKey = "/media/p4/Presets/Old";
    strategy->modifyFolder (record, directory.get(), main.get());
    EXPECT_EQ (setlist->get ("folderKey").toString() + " " + setlist->get ("folderName").toString() + " " + setlist->getName(),
               "/media/p4/Presets/New New New");
    // The folder part of the key is exchanged and the file name kept: Old/Song.pb becomes
    // New/Song.pb.
    EXPECT_EQ (saved->get ("key").toString(), "/media/p4/Presets/New/Song.pb");
    EXPECT_EQ (empty->get ("key").toString(), "kept");
    // The empty slot keeps its own key but still has to name its folder correctly, so the folder's
    // key and name are updated in it too.
    EXPECT_EQ (empty->get ("folderKey").toString() + " " + empty->get ("folder").toString(), "/media/p4/Presets/New New");
    // The current preset is a separate node outside the setlist, and it has to follow the rename
    // as well.
    EXPECT_EQ (current->get ("folderKey").toString(), "/media/p4/Presets/New");
    EXPECT_EQ (browser->get ("selectedPresetItem").toString(), "/treeRoot/PRESETS/New");
    EXPECT_EQ (browser->get ("selectedPasteItem").toString(), "/treeRoot/PRESETS/New");
    EXPECT_EQ (browser->get ("selectedSearchItem").toString(), "/treeRoot/PRESETS/Old/more") << "only an exact match moves";
    EXPECT_EQ (DirectoryTraverser::findFolder ("/media/p4/Presets/Old", section ("presets")), nullptr);
    EXPECT_EQ (DirectoryTraverser::findFolder ("/media/p4/Presets/New", section ("presets")), setlist);

    // A capture folder keeps its key and items; only its name changes.
    auto folder = addFolder (section ("vcs"), "7_u", "localUser", "custom", "Before");
    auto item = addItem (folder, "captureModel.xml", "c");
    // A capture folder's key is an identifier that does not contain its name. The rename can find
    // the folder by that key and needs no previous one.
    controller->getVCsInfoProvider()->createModelModificationStrategy()->modifyFolder (folderRecord ("7_u", "After"), directory.get(), main.get());
    EXPECT_EQ (folder->get ("folderName").toString() + " " + folder->get ("folderKey").toString(), "After 7_u");
    EXPECT_EQ (item->get ("folderKey").toString(), "7_u");
}

TEST_F (FillsAndRenames, DeletedFoldersAndTheSelectionsThatNamedThem)
{
    const auto vcs = controller->getVCsInfoProvider()->createModelDeletionStrategy();
    // Whether a capture folder may be removed depends on its class: the factory and library
    // folders are refused, a user's folder is allowed.
    EXPECT_FALSE (vcs->canRemoveFolder (addFolder (section ("vcs"), "1_f", "localFactory")));
    EXPECT_FALSE (vcs->canRemoveFolder (addFolder (section ("vcs"), "local_vc_root", "library")));
    auto user = addFolder (section ("vcs"), "9_u");
    EXPECT_TRUE (vcs->canRemoveFolder (user));
    browser->set ("selectedCaptureItem", "/treeRoot/VELMO CAPTURES/LIBRARY/1_q/9_u");
    vcs->resetSelectionsOfFolder (folderRecord ("9_u", "Mine"), user, main.get());
    // The selection does not move to the parent 1_q from the old path but to 1_f, the factory
    // folder added above.
    EXPECT_EQ (browser->get ("selectedCaptureItem").toString(), "/treeRoot/VELMO CAPTURES/LIBRARY/1_f");

    const auto presets = controller->getPresetsInfoProvider()->createModelDeletionStrategy();
    browser->set ("selectedPresetItem", "/treeRoot/PRESETS/Gig");
    browser->set ("selectedPasteItem", "/treeRoot/PRESETS/Gig");
    // The folder's model may be null here, so the reset has to work from the record alone.
    presets->resetSelectionsOfFolder (folderRecord ("/media/p4/Presets/Gig", "Gig"), nullptr, main.get());
    EXPECT_EQ (browser->get ("selectedPresetItem").toString(), "/treeRoot/PRESETS/Factory Presets");
    // The two selections fall back to different setlists: the shown one to Factory Presets, the
    // paste target to My Presets.
    EXPECT_EQ (browser->get ("selectedPasteItem").toString(), "/treeRoot/PRESETS/My Presets");
    EXPECT_TRUE (presets->canRemoveFolder (nullptr));

    const auto plugins = controller->getPluginPresetsInfoProvider()->createModelDeletionStrategy();
    browser->set ("selectedPluginItem", "/treeRoot/PLUGIN PRESETS/P/User/R");
    plugins->resetSelectionsOfFolder (folderRecord ("/opt/brantel/Plugins/P/User/R", "R"), nullptr, main.get());
    // For plug-in presets the selection moves one level up, from R to the User folder that
    // contained it.
    EXPECT_EQ (browser->get ("selectedPluginItem").toString(), "/treeRoot/PLUGIN PRESETS/P/User");

    // The default user folder is a property of the directory. It matches the parent in the
    // selected path below, and the selection ends there once "x" is gone.
    directory->set ("defaultUserIRFolder", "2_q");
    browser->set ("selectedIRItem", "/treeRoot/IMPULSE RESPONSES/LIBRARY/2_q/x");
    controller->getIRsInfoProvider()->createModelDeletionStrategy()->resetSelectionsOfFolder (folderRecord ("x", "X"), nullptr, main.get());
    EXPECT_EQ (browser->get ("selectedIRItem").toString(), "/treeRoot/IMPULSE RESPONSES/LIBRARY/2_q");
}
