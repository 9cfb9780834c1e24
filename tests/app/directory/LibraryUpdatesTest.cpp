// The unit's reports applied to the library: records held back while the unit boots and
// applied at the lazy load, folder renames and deletions, item deletions, recents and
// favourites, pins, capture defaults, the default folders and the search indexes.
#include "DirectoryFixture.h"

#include "app/core/NotificationService.h"
#include "app/modelRepo/Repository.h"
#include "app/state/DirectoryTraverser.h"
#include "support/BootingUnit.h"
#include "support/PostedNotifications.h"

using namespace malvor::test;
using velmo::malvor::common::DirectoryRegistry;
using velmo::malvor::common::DirectoryTraverser;
using velmo::malvor::usb::FileData;
using velmo::malvor::usb::FileFolderData;
using velmo::malvor::usb::RecentsFavoritesData;

namespace
{

// "ab" 32 times gives 64 characters, the length at which a pinned key is matched against capture
// keys.
const juce::String captureKey64 = juce::String::repeatedString ("ab", 32);

// Drives the controller from outside, through the notifications the unit's reports arrive as. The
// booting flag decides whether a record is held back or applied at once, so tests of the second
// kind clear it before posting.
class LibraryUpdates : public DirectoryFixture
{
protected:
    // Default parameters are laid out by a model's description, so these tests need a model
    // repository below the main model.
    juce::String extraSubmodels() const override { return R"(<submodel id="modelRepoRepository" definition="modelRepoRepository.xml"/>)"; }

    void SetUp() override
    {
        // The base goes first because it makes the main model the controller is given. The
        // recorder is in place before the controller, so a notification sent during construction
        // would be caught as well.
        DirectoryFixture::SetUp();
        posted = std::make_unique<PostedNotifications> (juce::StringArray { "folderCreatedNotification", "folderRenamedNotification",
                                                                            "folderDeletedNotification", "itemDeletedNotification" });
        controller = std::make_shared<velmo::malvor::common::DirectoryStateController> (&unit, nullptr, main.get());
    }

    void TearDown() override
    {
        // The reverse of SetUp: the controller goes while the unit and the main model it was given
        // still exist.
        controller.reset();
        posted.reset();
        DirectoryFixture::TearDown();
    }

    // The tests read the outcome on the very next line, so they count on the observers having run
    // by the time this returns.
    static void post (const juce::String& name, const juce::var& payload = {})
    {
        velmo::malvor::NotificationService::getInstance()->sendNotification (velmo::mvc::Notification().setName (name).setData (payload));
    }

    // By default the record has no parent and is not a factory folder. The old key and the
    // downloads flag are set by the tests that need them.
    static FileFolderData::Ptr folder (const juce::String& key, const juce::String& name, const juce::String& parent = {}, bool factory = false)
    {
        FileFolderData::Ptr record (new FileFolderData());
        record->key = key;
        record->name = name;
        record->parentKey = parent;
        record->isFactory = factory;
        return record;
    }

    // The name is the last part of the key up to its first dot: "/media/p4/Presets/Gig/Song.pb"
    // gives "Song". A key with neither slash nor dot, such as "cap-a", is its own name. Without an
    // index the file claims no slot.
    static FileData file (const juce::String& key, std::optional<int> index = {})
    {
        FileData made;
        made.key = key;
        made.name = key.fromLastOccurrenceOf ("/", false, false).upToFirstOccurrenceOf (".", false, false);
        made.index = index;
        return made;
    }

    // The var shares ownership of the record and does not copy it. A record held back during boot
    // therefore outlives the test's local pointer, but a later change to it would be seen by
    // whoever still holds it.
    static juce::var record (const FileFolderData::Ptr& data) { return juce::var (data.get()); }

    std::shared_ptr<velmo::mvc::CollectionModelNode> find (const char* sectionId, const juce::String& key) const
    {
        return DirectoryTraverser::findFolder (key, section (sectionId));
    }

    /** The captures library with items, a user captures folder referring to one, reported as the unit does. */
    void reportCaptures()
    {
        // The order of these files matters to the tests: cap-b is at index 1, which is where the
        // user folder's reference is expected to lead. The library is reported first, so the
        // target is there before the folder that refers to it.
        auto library = folder ("local_vc_root", "Library");
        library->files = { file ("cap-a"), file ("cap-b"), file (captureKey64) };
        post ("didReceiveVCsUpdateDataNotification", record (library));
        auto mine = folder ("1_q", "My Captures", "local_vc_root");
        mine->files = { file ("cap-b") };
        post ("didReceiveVCsUpdateDataNotification", record (mine));
    }

    // The numbers are the file types the providers give: 0 for presets, 2 for captures. Unlike
    // file(), an entry's name keeps its extension, so "B.pb" is what the log lines show.
    static juce::var entries (int type, bool isFavorites, std::initializer_list<std::pair<const char*, const char*>> items)
    {
        RecentsFavoritesData::Ptr data (new RecentsFavoritesData());
        data->type = type;
        data->isFavorites = isFavorites;
        for (const auto& [key, folderKey] : items)
            data->items.push_back ({ juce::String (key).fromLastOccurrenceOf ("/", false, false), folderKey, {}, key, false, false });
        return juce::var (data.get());
    }

    // Does not end the boot by itself; the callers clear unit.booting before it.
    void lazyLoad() { post ("didRequestFileDataLazyLoadingNotification"); }

    // Declared before the controller, which holds its address: members are destroyed in reverse,
    // so the unit is the last of the two to go.
    BootingUnit unit;
    std::unique_ptr<PostedNotifications> posted;
    std::shared_ptr<velmo::malvor::common::DirectoryStateController> controller;
};
} // namespace

TEST_F (LibraryUpdates, BootRecordsWaitForTheLazyLoadAndApplyInArrivalOrder)
{
    auto gig = folder ("/media/p4/Presets/Gig", "Gig", "presets");
    // One file with a usable slot and two without. Slots run from 0 to 255, so 256 is the first
    // index past the end, and NoIndex names none at all.
    gig->files = { file ("/media/p4/Presets/Gig/Song.pb", 3), file ("/media/p4/Presets/Gig/Late.pb", 256), file ("/media/p4/Presets/Gig/NoIndex.pb") };
    post ("didReceivePresetsUpdateDataNotification", record (gig));
    auto live = folder ("/media/p4/Presets/Live", "Live", "presets");
    live->files = { file ("/media/p4/Presets/Live/Intro.pb", 0), file ("/media/p4/Presets/Live/Outro.pb", 1) };
    post ("didReceivePresetsUpdateDataNotification", record (live));
    // Made just to be taken away further down: the test can then tell a deletion applied after its
    // create from one applied too early, which would leave the folder standing.
    post ("didReceivePresetsFolderCreateDataNotification", record (folder ("/media/p4/Presets/Old", "Old", "presets")));
    reportCaptures();
    // A payload of the wrong kind must do no harm to the records waiting around it.
    post ("didReceivePresetsUpdateDataNotification", juce::var ("not a record"));

    // Deletions reported while booting: applied in their place, not before the creates.
    post ("didReceivePresetsFolderDeleteDataNotification", record (folder ("/media/p4/Presets/Old", "Old")));
    // Had this been applied before the fill, it would have found nothing and Outro would still be
    // in slot 1 at the end.
    auto outro = folder ("/media/p4/Presets/Live", "Live");
    outro->files = { file ("/media/p4/Presets/Live/Outro.pb", 1) };
    post ("didReceivePresetsDeleteDataNotification", record (outro));

    EXPECT_EQ (find ("presets", "/media/p4/Presets/Gig"), nullptr) << "nothing applied while the unit boots";
    EXPECT_TRUE (posted->names.isEmpty());

    unit.booting = false;
    lazyLoad();

    auto gigList = std::dynamic_pointer_cast<ArrayModelNode> (find ("presets", "/media/p4/Presets/Gig"));
    ASSERT_NE (gigList, nullptr);
    EXPECT_EQ (gigList->getNumItems(), 256);
    // The file landed in slot 3 by its index, not in slot 0 as the first of the record.
    EXPECT_EQ (gigList->getItemUnchecked (3)->get ("name").toString(), "Song");
    EXPECT_EQ (gigList->getItemUnchecked (0)->get ("name").toString(), "") << "no index, or one past the slots: nothing";
    auto liveList = std::dynamic_pointer_cast<ArrayModelNode> (find ("presets", "/media/p4/Presets/Live"));
    ASSERT_NE (liveList, nullptr);
    EXPECT_EQ (liveList->getItemUnchecked (0)->get ("name").toString(), "Intro");
    EXPECT_FALSE (liveList->getItemUnchecked (1)->get<bool> ("isSaved")) << "the boot's item deletion applied after the fill";
    EXPECT_EQ (find ("presets", "/media/p4/Presets/Old"), nullptr) << "the boot's folder deletion applied after the create";

    // The three preset records made three folders before any item: the first notifications.
    ASSERT_GE (posted->names.size(), 3);
    // Cut at the first deletion, the text must hold exactly the creates of Gig, Live and Old. It
    // proves that Old did exist for a moment and was not merely skipped.
    EXPECT_EQ (posted->names.joinIntoString (",").upToFirstOccurrenceOf (",folderDeletedNotification", false, false),
               "folderCreatedNotification,folderCreatedNotification,folderCreatedNotification");

    // Captures: the library holds items, the user folder references to them.
    auto library = std::dynamic_pointer_cast<ListModelNode> (find ("vcs", "local_vc_root"));
    ASSERT_NE (library, nullptr);
    EXPECT_EQ (library->getNumItems(), 3);
    EXPECT_EQ (library->get ("folderType").toString(), "library");
    auto mine = std::dynamic_pointer_cast<ListModelNode> (find ("vcs", "1_q"));
    ASSERT_NE (mine, nullptr);
    ASSERT_EQ (mine->getNumItems(), 1);
    // Compares pointers: the user folder's entry has to lead to the library's own cap-b, not to an
    // equal copy.
    EXPECT_EQ (controller->getReferenceResolver().resolve (mine->getListItem (0)), library->getListItem (1));

    // The built-in folders, and the search indexes.
    for (const auto& [sectionId, key] : std::vector<std::pair<const char*, const char*>> {
             { "presets", "cloudPresets" }, { "presets", "recentPresets" }, { "presets", "presetsFavorites" }, { "vcs", "cloudVCs" },
             { "vcs", "recentVCs" }, { "vcs", "vcsFavorites" }, { "irs", "cloudIRs" }, { "irs", "recentIRs" }, { "irs", "irsFavorites" } })
        EXPECT_NE (find (sectionId, key), nullptr) << key;
    EXPECT_NE (library->getSearchMap ("key", false), nullptr);
    EXPECT_NE (mine->getSearchMap ("key", false), nullptr);

    // Taking the index off by hand makes a repeated installation visible. Left in place, it would
    // be found after the second load either way.
    library->removeSearchMap ("key", false);
    lazyLoad();
    EXPECT_EQ (library->getSearchMap ("key", false), nullptr) << "a second lazy load installs nothing";

    // Once booted, records apply as they come.
    auto more = folder ("/media/p4/Presets/Gig", "Gig", "presets");
    // The list fetched before is still the one looked at below, so a record for a known folder
    // must fill the existing model and not replace it. Song in slot 3 is not mentioned in this
    // record.
    more->files = { file ("/media/p4/Presets/Gig/Encore.pb", 4) };
    post ("didReceivePresetsUpdateDataNotification", record (more));
    EXPECT_EQ (gigList->getItemUnchecked (4)->get ("name").toString(), "Encore");
}

// Checks the type and class read from a record. The factory and downloads flags give types 3 and
// 1; without them the key decides. A key need not equal the library root's to count as type 5, as
// "my_local_x_root_y" shows, but its class is then 1, not 0. Type 4 comes with either class: 1 for
// "local_stuff", 0 for "1_q".
TEST_F (LibraryUpdates, FolderTypesFromRecords)
{
    using Controller = velmo::malvor::common::DirectoryFolderStateController;
    const auto& captures = *controller->getVCsInfoProvider();
    struct Case
    {
        const char* key;
        bool factory, downloads;
        int type, folderClass;
    };
    for (const auto& c : { Case { "1_f", true, false, 3, 0 }, Case { "x", true, false, 3, 0 }, Case { "cloud-2-1", false, true, 1, 0 },
                           Case { "local_vc_root", false, false, 5, 0 }, Case { "local_stuff", false, false, 4, 1 },
                           Case { "my_local_x_root_y", false, false, 5, 1 }, Case { "1_q", false, false, 4, 0 } })
    {
        auto data = folder (c.key, "n");
        data->isFactory = c.factory;
        data->isDownloads = c.downloads;
        // Needs just the record and the provider, no controller state, so the cases cannot
        // influence one another.
        const auto info = Controller::makeFolderInfo (*data, captures);
        EXPECT_EQ (info.folderType, c.type) << c.key;
        EXPECT_EQ (info.folderClass, c.folderClass) << c.key;
    }
}

TEST_F (LibraryUpdates, RenamesDeletionsAndClearedSlotsAfterBoot)
{
    unit.booting = false;
    auto gig = folder ("/media/p4/Presets/Gig", "Gig", "presets");
    // Two filled slots, so that clearing one later can be told from clearing the setlist.
    gig->files = { file ("/media/p4/Presets/Gig/Song.pb", 3), file ("/media/p4/Presets/Gig/Other.pb", 5) };
    post ("didReceivePresetsUpdateDataNotification", record (gig));
    auto setlist = std::dynamic_pointer_cast<ArrayModelNode> (find ("presets", "/media/p4/Presets/Gig"));
    ASSERT_NE (setlist, nullptr);

    // A create record for a folder that exists leaves it as it is.
    post ("didReceivePresetsFolderCreateDataNotification", record (folder ("/media/p4/Presets/Gig", "Changed", "presets")));
    EXPECT_EQ (setlist->get ("folderName").toString(), "Gig");

    // A setlist renamed: the notification with old and new key, the slots re-keyed.
    posted->clear();
    auto renamed = folder ("/media/p4/Presets/Tour", "Tour", "presets");
    // The old key finds the existing folder; the record's key and name are what it becomes. The
    // setlist pointer taken earlier stays valid, as the model is changed in place.
    renamed->oldKey = "/media/p4/Presets/Gig";
    post ("didReceivePresetsFolderUpdateDataNotification", record (renamed));
    ASSERT_EQ (posted->names.joinIntoString (","), "folderRenamedNotification");
    EXPECT_EQ (posted->payloads[0][0].toString() + " > " + posted->payloads[0][1].toString(), "/media/p4/Presets/Gig > /media/p4/Presets/Tour");
    EXPECT_EQ (setlist->get ("folderKey").toString(), "/media/p4/Presets/Tour");
    // The slot's key is rebuilt from the new folder key and the file's own name. Without that the
    // deletion below, which names the file by its new path, would match no slot.
    EXPECT_EQ (setlist->getItemUnchecked (3)->get ("key").toString(), "/media/p4/Presets/Tour/Song.pb");
    EXPECT_EQ (setlist->getItemUnchecked (3)->get ("folderKey").toString(), "/media/p4/Presets/Tour");

    // Slots cleared; a deletion naming no folder posts nothing.
    posted->clear();
    auto gone = folder ("/media/p4/Presets/Tour", "Tour");
    // A deletion goes by key, so no index is given. The empty key is there to match nothing: it
    // must not reach the payload or clear an unused slot's neighbour.
    gone->files = { file ("/media/p4/Presets/Tour/Song.pb"), file ("") };
    post ("didReceivePresetsDeleteDataNotification", record (gone));
    EXPECT_FALSE (setlist->getItemUnchecked (3)->get<bool> ("isSaved"));
    EXPECT_TRUE (setlist->getItemUnchecked (5)->get<bool> ("isSaved"));
    ASSERT_EQ (posted->names.joinIntoString (","), "itemDeletedNotification");
    // Comparing the payload as text also checks its length: one key, with no entry for the empty
    // one.
    EXPECT_EQ (juce::JSON::toString (posted->payloads[0], true), "[\"/media/p4/Presets/Tour/Song.pb\"]");
    posted->clear();
    // The slots were cleared under a folder that exists; this one does not, so there is nothing to
    // delete and nobody to tell.
    auto elsewhere = folder ("/media/p4/Presets/Nowhere", "N");
    elsewhere->files = { file ("k") };
    post ("didReceivePresetsDeleteDataNotification", record (elsewhere));
    EXPECT_TRUE (posted->names.isEmpty());

    // The setlist deleted.
    post ("didReceivePresetsFolderDeleteDataNotification", record (folder ("/media/p4/Presets/Tour", "Tour")));
    EXPECT_EQ (find ("presets", "/media/p4/Presets/Tour"), nullptr);
    ASSERT_EQ (posted->names.joinIntoString (","), "folderDeletedNotification");
    // The payload is the section id followed by the folder key, unlike a rename, which sends the
    // old and the new key.
    EXPECT_EQ (posted->payloads[0][0].toString() + " " + posted->payloads[0][1].toString(), "presets /media/p4/Presets/Tour");

    // The captures library root keeps its factory items and itself.
    auto library = folder ("local_vc_root", "Library");
    // The factory item lies between two user items, so items have to be removed on both sides of
    // one that stays.
    library->files = { file ("user-1"), file ("factory-1"), file ("user-2") };
    post ("didReceiveVCsUpdateDataNotification", record (library));
    auto root = std::dynamic_pointer_cast<ListModelNode> (find ("vcs", "local_vc_root"));
    ASSERT_NE (root, nullptr);
    // file() leaves the factory flag alone, so it is set on the model directly.
    root->getListItem (1)->set ("isFactory", true);
    posted->clear();
    // For the library root a deletion means removing the user's items. The folder stays, and since
    // neither a folder nor an item deletion is announced, listeners hear nothing of it.
    post ("didReceiveVCsFolderDeleteDataNotification", record (folder ("local_vc_root", "Library")));
    ASSERT_EQ (root->getNumItems(), 1);
    EXPECT_EQ (root->getListItem (0)->get ("key").toString(), "factory-1");
    EXPECT_NE (find ("vcs", "local_vc_root"), nullptr);
    EXPECT_TRUE (posted->names.isEmpty());
}

TEST_F (LibraryUpdates, RecentsAndFavouritesFollowTheUnit)
{
    unit.booting = false;
    // The lazy load makes the recents and favourites folders this test looks up. The records after
    // it then apply as they arrive, with their targets in place before any entry refers to them.
    lazyLoad();
    reportCaptures();
    auto gig = folder ("/media/p4/Presets/Gig", "Gig", "presets");
    gig->files = { file ("/media/p4/Presets/Gig/A.pb", 0), file ("/media/p4/Presets/Gig/B.pb", 1), file ("/media/p4/Presets/Gig/C.pb", 2) };
    post ("didReceivePresetsUpdateDataNotification", record (gig));
    auto setlist = std::dynamic_pointer_cast<ArrayModelNode> (find ("presets", "/media/p4/Presets/Gig"));
    auto recents = std::dynamic_pointer_cast<ListModelNode> (find ("vcs", "recentVCs"));
    auto favourites = std::dynamic_pointer_cast<ListModelNode> (find ("presets", "presetsFavorites"));
    ASSERT_TRUE (setlist != nullptr && recents != nullptr && favourites != nullptr);
    // Gives the keys in list order, so the comparisons below check the order as well as the
    // content.
    const auto keys = [this] (const std::shared_ptr<ListModelNode>& list)
    {
        juce::StringArray k;
        for (const auto& entry : list->getItems())
            k.add (entry->get ("key").toString());
        return k.joinIntoString (",");
    };

    LogCapture log;
    post ("didReceiveRecentsFavoritesCreateDataNotification", entries (2, false, { { "cap-a", "local_vc_root" }, { "cap-b", "local_vc_root" } }));
    EXPECT_EQ (keys (recents), "cap-a,cap-b");
    EXPECT_NE (log.lineWithMessage ("Added a reference to a file to Recent - key: cap-a, name: cap-a, folder: local_vc_root"), "");
    // Had cap-b been added without taking out its older entry, the list would read
    // "cap-b,cap-a,cap-b". The entry for a capture that does not exist is skipped alone; the valid
    // one beside it still counts.
    post ("didReceiveRecentsFavoritesCreateDataNotification", entries (2, false, { { "cap-b", "local_vc_root" }, { "missing", "local_vc_root" } }));
    EXPECT_EQ (keys (recents), "cap-b,cap-a") << "a pushed recent moves to the top, a missing target takes no place";
    EXPECT_NE (log.lineWithMessage ("Skipped creating a directory reference - target not found - key: missing, folder: local_vc_root"), "");

    const auto slot = [&] (int i) { return setlist->getItemUnchecked (i); };
    post ("didReceiveRecentsFavoritesCreateDataNotification",
          entries (0, true, { { "/media/p4/Presets/Gig/A.pb", "/media/p4/Presets/Gig" }, { "/media/p4/Presets/Gig/B.pb", "/media/p4/Presets/Gig" } }));
    EXPECT_EQ (keys (favourites), "/media/p4/Presets/Gig/A.pb,/media/p4/Presets/Gig/B.pb");
    // The flag is set on the setlist's own slots, not just on the entries in the favourites, so
    // both places have to be kept in step.
    EXPECT_TRUE (slot (0)->get<bool> ("isFavorite") && slot (1)->get<bool> ("isFavorite"));

    // An update replaces the entries; A left the favourites and loses its flag.
    post ("didReceiveRecentsFavoritesUpdateDataNotification",
          entries (0, true, { { "/media/p4/Presets/Gig/C.pb", "/media/p4/Presets/Gig" }, { "/media/p4/Presets/Gig/B.pb", "/media/p4/Presets/Gig" } }));
    EXPECT_EQ (keys (favourites), "/media/p4/Presets/Gig/C.pb,/media/p4/Presets/Gig/B.pb");
    EXPECT_FALSE (slot (0)->get<bool> ("isFavorite"));
    // B was in the old list and is in the new one, so it must come out of the replacement still
    // flagged; C gains its flag here.
    EXPECT_TRUE (slot (1)->get<bool> ("isFavorite") && slot (2)->get<bool> ("isFavorite"));

    // A deletion takes out the entries it names and leaves the rest, whereas an update replaces
    // the list.
    post ("didReceiveRecentsFavoritesDeleteDataNotification", entries (0, true, { { "/media/p4/Presets/Gig/B.pb", "/media/p4/Presets/Gig" } }));
    EXPECT_EQ (keys (favourites), "/media/p4/Presets/Gig/C.pb");
    EXPECT_FALSE (slot (1)->get<bool> ("isFavorite"));
    EXPECT_NE (log.lineWithMessage ("Deleted a reference to a file from Favorites - key: /media/p4/Presets/Gig/B.pb, name: B.pb, folder: /media/p4/Presets/Gig"), "");
}

TEST_F (LibraryUpdates, RecordsForItemsNotThereYetWaitForTheLoad)
{
    // Recents during boot wait for the lazy load.
    post ("didReceiveRecentsFavoritesCreateDataNotification", entries (2, false, { { "cap-a", "local_vc_root" } }));
    // The recent entry for cap-a was posted before this, when no such capture was known. It can be
    // resolved at the load just because the folders are filled before recents are applied.
    reportCaptures();
    auto downloads = folder ("cloud-2-1", "Downloads");
    downloads->isDownloads = true;
    // This item has a key of its own, "dl-1", which the pins do not mention. It can be matched by
    // its cloud id alone.
    FileData downloaded = file ("dl-1");
    downloaded.cloudId = "prod-7";
    downloads->files = { downloaded };
    post ("didReceiveVCsUpdateDataNotification", record (downloads));

    // The record is built from an empty message and then filled by hand, so the test needs no
    // encoded data from the unit.
    velmo::malvor::usb::PinnedCapturesData::Ptr pins (new velmo::malvor::usb::PinnedCapturesData (malvor_protobuf_v2::PinnedModelsMessage()));
    pins->pinned = true;
    // One key for each case: a full-length capture key, a cloud product id, and a capture's real
    // key that is too short to be taken for one.
    pins->captureKeys = { captureKey64, "prod-7", "cap-a" };
    post ("didReceivePinnedCapturesDataNotification", juce::var (pins.get()));

    unit.booting = false;
    lazyLoad();
    auto library = std::dynamic_pointer_cast<ListModelNode> (find ("vcs", "local_vc_root"));
    ASSERT_NE (library, nullptr);
    EXPECT_EQ (std::dynamic_pointer_cast<ListModelNode> (find ("vcs", "recentVCs"))->getNumItems(), 1);
    EXPECT_TRUE (library->findListItemByProperty ("key", captureKey64)->get<bool> ("pinned")) << "64 characters: a capture key";
    EXPECT_FALSE (library->findListItemByProperty ("key", "cap-a")->get<bool> ("pinned")) << "shorter: a cloud product id only";
    auto downloadsList = std::dynamic_pointer_cast<ListModelNode> (find ("vcs", "cloud-2-1"));
    ASSERT_NE (downloadsList, nullptr);
    EXPECT_TRUE (downloadsList->getListItem (0)->get<bool> ("pinned"));

    // Default parameters: a record whose capture is missing does not hold back the others,
    // and an applied record is not applied again.
    auto repository = main->getSubModel<velmo::malvor::modelRepo::Repository> ("modelRepoRepository");
    ASSERT_NE (repository, nullptr);
    // Two parameters with a range of 0 to 10, so that a value between 0 and 1 and its scaled
    // result cannot be confused.
    auto catalogue = juce::XmlDocument::parse (R"(<Models><Category id="1" name="Guitar Amplifier"><Model id="1003" name="Capture" blob="c">
        <Parameter name="GAIN" type="float" min="0" max="10"/><Parameter name="TONE" type="float" min="0" max="10"/></Model></Category></Models>)");
    repository->buildFromCatalogue (juce::ValueTree::fromXml (*catalogue), {});
    ASSERT_TRUE (repository->hasModel (1003));

    // The values are fractions of a parameter's range, given in the order of the model's
    // parameters. The model hash has to be one the repository knows.
    const auto defaults = [] (const juce::String& key, std::vector<double> values)
    {
        malvor_protobuf_v2::DefaultParametersModel model;
        model.set_id (key.toStdString());
        velmo::malvor::usb::CaptureDefaultParametersData::Ptr data (new velmo::malvor::usb::CaptureDefaultParametersData (model));
        data->modelHash = 1003;
        for (auto v : values)
            data->values.push_back (v);
        return juce::var (data.get());
    };
    // Posted first on purpose: its capture is missing, and the next record has to be applied in
    // spite of it.
    post ("didReceiveCaptureDefaultParametersDataNotification", defaults ("not-yet", { 0.1 }));
    // Six values for four places. The surplus must be dropped, not turned into parameters the
    // model does not have.
    post ("didReceiveCaptureDefaultParametersDataNotification", defaults ("cap-a", { 0.5, 0.2, 0.9, 0.9, 0.9, 0.9 }));
    auto capture = std::dynamic_pointer_cast<ListModelNode> (library->findListItemByProperty ("key", "cap-a"));
    ASSERT_NE (capture, nullptr);
    ASSERT_EQ (capture->getNumItems(), 4) << "no more values than the model has parameters (two and its own controls)";
    EXPECT_DOUBLE_EQ ((double) capture->getListItem (0)->get ("value"), 5.0);
    EXPECT_DOUBLE_EQ ((double) capture->getListItem (1)->get ("value"), 2.0);

    // Emptied by hand so that a second application would show: if the record for cap-a were still
    // waiting, one of the posts below would fill the list again.
    capture->clearListItems (nullptr);
    auto later = folder ("local_vc_root", "Library");
    // The capture the first defaults record was waiting for arrives at last.
    later->files = { file ("not-yet") };
    post ("didReceiveVCsUpdateDataNotification", record (later));
    post ("didReceivePinnedCapturesDataNotification", juce::var (pins.get()));
    EXPECT_EQ (capture->getNumItems(), 0) << "applied records left the list";
    auto arrived = std::dynamic_pointer_cast<ListModelNode> (library->findListItemByProperty ("key", "not-yet"));
    ASSERT_NE (arrived, nullptr);
    // One value was sent, so one parameter is made, fewer than the model has.
    EXPECT_EQ (arrived->getNumItems(), 1);
}

TEST_F (LibraryUpdates, ANewDefaultCapturesFolderMovesItsEntriesAndIndexesComeOffWhereTheyWent)
{
    reportCaptures();
    // The key is a path from the library root; the folder itself is then known as "K".
    auto other = folder ("local_vc_root/K", "Mine", "local_vc_root");
    post ("didReceiveVCsFolderCreateDataNotification", record (other));
    unit.booting = false;
    lazyLoad();
    // Held by pointer because the test later asks this very folder, which by then is no longer the
    // default one.
    auto oldDefault = std::dynamic_pointer_cast<ListModelNode> (find ("vcs", "1_q"));
    ASSERT_NE (oldDefault, nullptr);
    ASSERT_NE (oldDefault->getSearchMap ("key", false), nullptr);

    post ("didReceiveVCsDefaultUserFolderNotification", juce::var ("K"));
    // The default is kept in two places, the directory model and the registry, and both have to
    // change together.
    EXPECT_EQ (directory->get ("defaultUserVCFolder").toString(), "K");
    auto& registry = DirectoryRegistry::get();
    EXPECT_EQ (registry.defaultUserVCsKey, "K");
    // The old default leaves the set of embedded folders as the new one enters it. If it stayed,
    // two folders would count as the built-in captures folder.
    EXPECT_EQ (registry.embeddedFolders["vcs"].count ("1_q"), 0u);
    EXPECT_EQ (registry.embeddedFolders["vcs"].count ("K"), 1u);
    // The path ends with the folder's key, not with its name "Mine".
    EXPECT_EQ (DirectoryTraverser::getTreePathForFolderKey ("K"), "/treeRoot/VELMO CAPTURES/LIBRARY/K");

    // The same key again changes nothing.
    post ("didReceiveVCsDefaultUserFolderNotification", juce::var ("K"));
    EXPECT_EQ (DirectoryTraverser::getTreePathForFolderKey ("K"), "/treeRoot/VELMO CAPTURES/LIBRARY/K");

    // Letting the controller go takes its indexes off. Looking up the default folder at that point
    // would find K and leave the index on "1_q", so the folder it was put on has to be remembered.
    controller.reset();
    EXPECT_EQ (oldDefault->getSearchMap ("key", false), nullptr) << "removed from the folder it was installed on";
}

namespace
{
/** A captures library of thousands reported while booting, with a user folder referring to
    every third, and the lazy load asked for. */
class BigLibraryLoad : public LibraryUpdates
{
protected:
    // Large enough that the load is still going on when the lazy load request returns, which both
    // tests check first.
    static constexpr int captures = 2000;

    static juce::String key (int n) { return "big-" + juce::String (n); }

    void reportAndLoad()
    {
        auto library = folder ("local_vc_root", "Library");
        auto mine = folder ("1_q", "My Captures", "local_vc_root");
        for (int n = 0; n < captures; ++n)
        {
            // The references are to n = 0, 3, 6 and so on up to 1998. The last capture, 1999, is
            // not among them, so it can be deleted without breaking a reference.
            library->files.push_back (file (key (n)));
            if (n % 3 == 0)
                mine->files.push_back (file (key (n)));
        }
        post ("didReceiveVCsUpdateDataNotification", record (library));
        post ("didReceiveVCsUpdateDataNotification", record (mine));
        unit.booting = false;
        lazyLoad();
    }

    // Gives 0 while the library folder has not been made, so it can be asked at any point of the
    // load.
    int libraryItems() const
    {
        auto library = std::dynamic_pointer_cast<ListModelNode> (find ("vcs", "local_vc_root"));
        return library != nullptr ? library->getNumItems() : 0;
    }

    // The library's count is passed in because a deletion may have followed the load. The user
    // folder's count is fixed: (2000 + 2) / 3 is 667, one third rounded up. The last reference is
    // resolved because it would be the first to suffer if the load stopped early.
    void expectWhole (int libraryCount) const
    {
        EXPECT_FALSE (controller->isLoading());
        EXPECT_EQ (libraryItems(), libraryCount);
        auto mine = std::dynamic_pointer_cast<ListModelNode> (find ("vcs", "1_q"));
        ASSERT_NE (mine, nullptr);
        ASSERT_EQ (mine->getNumItems(), (captures + 2) / 3);
        EXPECT_NE (controller->getReferenceResolver().resolve (mine->getListItem (mine->getNumItems() - 1)), nullptr);
        EXPECT_NE (find ("vcs", "vcsFavorites"), nullptr) << "the built-in folders come last";
    }
};
} // namespace

TEST_F (BigLibraryLoad, GoesOnInTurnsOfTheMessageLoopShowingWhatHasArrived)
{
    reportAndLoad();
    ASSERT_TRUE (controller->isLoading()) << "a library of thousands is not applied in one step";
    // The load may have begun within the request, but it must not have finished there.
    EXPECT_LT (libraryItems(), captures);

    // A limit of 20 seconds, so a load that stalls ends as a failed test and not as a hang.
    const auto end = juce::Time::getMillisecondCounter() + 20000;
    int seen = libraryItems(), grew = 0;
    while (controller->isLoading() && juce::Time::getMillisecondCounter() < end)
    {
        // The remaining steps run from the message loop, so without this call the count would
        // stand still.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
        const int now = libraryItems();
        // The count may stand still during a turn but must not drop: what has been shown is not
        // taken back while the rest comes in.
        EXPECT_GE (now, seen);
        grew += now > seen ? 1 : 0;
        seen = now;
    }
    EXPECT_GT (grew, 0) << "the library grows between turns";
    expectWhole (captures);
}

TEST_F (BigLibraryLoad, ARecordArrivingBeforeTheLastTurnFollowsTheWholeLoad)
{
    reportAndLoad();
    ASSERT_TRUE (controller->isLoading());
    auto gone = folder ("local_vc_root", "Library");
    // The last capture of the record, so it is the least likely to be there already when the
    // deletion arrives.
    gone->files = { file (key (captures - 1)) };
    // The message loop is not run here, so the post itself has to finish the load before the
    // deletion is applied. Applied at once, the deletion would miss a capture still to come, and
    // the count would end at 2000, not 1999.
    post ("didReceiveVCsDeleteDataNotification", record (gone));
    expectWhole (captures - 1);
}
