// The unit's library over the simulated unit: held back while the unit boots, in the
// "directory" model after the lazy load, following the changes the unit reports; the
// directory shortcuts.
#include "MainControllerFixture.h"

#include "support/simulated_unit/SimulatedUnitLibrary.h"

#include "app/state/DirectoryStateController.h"
#include "app/state/DirectoryTraverser.h"
#include "velmo_mvc_controllers/shortcuts/KeyboardShortcutsManager.h"

using namespace malvor::test;
using velmo::malvor::common::DirectoryTraverser;
using Library = SimulatedUnitLibrary;

namespace
{
// Boots a unit that holds the stock library and checks how the "directory" model is filled, how it
// follows later reports, and what the directory's keys do. SetUp records each watched notification
// by name in posted and its payload in payloads, at the same index. connect teaches the library
// before the unit is plugged, and the lookup helpers then read folders out of the model by section
// and key. Changes are made by sending a report from the library helper and waiting for its
// effect, since reports are applied while the message loop runs.
class DirectoryBoot : public MainControllerFixture
{
protected:
    void SetUp() override
    {
        MainControllerFixture::SetUp();
        velmo::mvc::NotificationObserver observer;
        observer.ownerIdentifier = "DirectoryBoot";
        observer.notificationNames = { "didRequestFileDataLazyLoadingNotification", "folderCreatedNotification", "folderRenamedNotification",
                                       "folderDeletedNotification", "itemDeletedNotification", "copyShortcutKeysPressedNotification",
                                       "cutShortcutKeysPressedNotification", "pasteShortcutKeysPressedNotification",
                                       "backspaceKeyPressedNotification", "returnKeyPressedNotification" };
        // Each name gets its own copy of the observer, because the callback is not given the name
        // of the notification and has to carry it.
        for (const auto& name : observer.notificationNames)
        {
            auto one = observer;
            one.notificationNames = { name };
            one.callback = [this, name] (const velmo::mvc::NotificationManager&, const juce::var& payload)
            {
                // The model has to be looked at right here: once connect returns, the library has
                // been applied and the moment is past. The flag starts out false, so it also stays
                // false when the notification never comes.
                if (name == "didRequestFileDataLazyLoadingNotification")
                    heldBackUntilLoad = folder ("presets", "/media/p4/Presets/Live") == nullptr;
                // Both lists grow together, so an index found in posted is valid in payloads. A
                // test that clears one has to clear the other as well.
                posted.add (name);
                payloads.push_back (payload);
            };
            manager.getNotificationManager()->addObserver (one);
        }
    }

    void TearDown() override
    {
        // The owner identifier is shared by all the observers added in SetUp. They capture this
        // fixture, so they are removed before the base class takes the application down.
        velmo::mvc::NotificationObserver observer;
        observer.ownerIdentifier = "DirectoryBoot";
        manager.getNotificationManager()->removeObserver (observer);
        MainControllerFixture::TearDown();
    }

    /** Connects a unit that holds the stock library. */
    Main* connect()
    {
        library.stock();
        teachMore = [this] (SimulatedUnit& u) { library.teach (u); };
        return connectUnit();
    }

    std::shared_ptr<velmo::mvc::ModelNode> directory() { return mainModel().getSubModel ("directory"); }

    // Null both when the directory model is missing and when the section has no such folder, so
    // tests can use it to check that a folder is absent.
    std::shared_ptr<velmo::mvc::CollectionModelNode> folder (const char* section, const juce::String& key)
    {
        auto dir = directory();
        return dir != nullptr ? DirectoryTraverser::findFolder (key, dir->getSubModel (section)) : nullptr;
    }

    // For folders whose entries are a plain list. A folder of another node type gives null here,
    // as a missing one does.
    std::shared_ptr<velmo::mvc::ListModelNode> list (const char* section, const juce::String& key)
    {
        return std::dynamic_pointer_cast<velmo::mvc::ListModelNode> (folder (section, key));
    }

    // Preset setlists are array nodes with fixed slots, read by slot index, so list cannot be used
    // for them.
    std::shared_ptr<velmo::mvc::ArrayModelNode> setlist (const juce::String& key)
    {
        return std::dynamic_pointer_cast<velmo::mvc::ArrayModelNode> (folder ("presets", key));
    }

    /** The keys of a folder's entries, references by their own key. */
    static juce::String keysOf (const std::shared_ptr<velmo::mvc::ListModelNode>& folder)
    {
        // A missing folder gives the same empty text as an empty one. Comparing it with an
        // expected key then fails the check instead of dereferencing null.
        juce::StringArray keys;
        if (folder != nullptr)
            for (const auto& entry : folder->getItems())
                keys.add (entry->get ("key").toString());
        return keys.joinIntoString (",");
    }

    /** Sends the unit's report and waits until the notification has come (or the condition holds). */
    bool report (const UnitFrame& frame, const std::function<bool()>& done)
    {
        // The condition is tested against whatever is already recorded. A test that waits for a
        // notification name must therefore clear posted first, or be sure that the name has not
        // come before.
        unit->send (frame);
        return until (done);
    }

    SimulatedUnitLibrary library;
    juce::StringArray posted;
    std::vector<juce::var> payloads;
    bool heldBackUntilLoad = false;
};
} // namespace

TEST_F (DirectoryBoot, TheBootedUnitsLibraryIsInTheDirectoryModel)
{
    ASSERT_NE (connect(), nullptr);
    EXPECT_TRUE (heldBackUntilLoad) << "nothing applied before the lazy load";
    ASSERT_TRUE (posted.contains ("folderCreatedNotification"));
    // Compares the first occurrence of each. A lazy-load request that never came would have index
    // -1 and count as earlier, but the flag checked above is set only when it did come.
    EXPECT_LT (posted.indexOf ("didRequestFileDataLazyLoadingNotification"), posted.indexOf ("folderCreatedNotification"));

    // Setlists by slot.
    auto mine = setlist ("/media/p4/Presets/My Presets");
    ASSERT_NE (mine, nullptr);
    // The setlist has its full 256 slots, 0 to 255, however few are filled. Clean sits in slot 5
    // and, in Live, Closer sits in the last slot, so entries are placed by their slot and not
    // packed together.
    ASSERT_EQ (mine->getNumItems(), 256);
    EXPECT_EQ (mine->getItemUnchecked (0)->get ("name").toString(), "Crunch");
    EXPECT_EQ (mine->getItemUnchecked (5)->get ("name").toString(), "Clean");
    auto live = setlist ("/media/p4/Presets/Live");
    ASSERT_NE (live, nullptr);
    EXPECT_EQ (live->getItemUnchecked (255)->get ("name").toString(), "Closer");
    EXPECT_EQ (live->get ("folderClass").toString(), "custom");
    ASSERT_NE (setlist ("/opt/brantel/Factory Library"), nullptr);
    EXPECT_EQ (setlist ("/opt/brantel/Factory Library")->get ("folderType").toString(), "localFactory");
    EXPECT_EQ (keysOf (list ("presets", "cloud-0-1")), "cloud-0-1/Shared.pb");

    // Plug-in presets.
    const auto plugins = velmo::malvor::common::DirectoryTraverser::collectFolders (directory()->getSubModel ("pluginPresets"));
    EXPECT_FALSE (plugins.empty());

    // Captures: the library, its references, the factory and user folders, pins.
    auto vcs = list ("vcs", "local_vc_root");
    ASSERT_NE (vcs, nullptr);
    // The root holds the four captures themselves. The folders checked next hold references, which
    // carry the key of the capture they refer to, so the same captureKey values appear again
    // there.
    EXPECT_EQ (vcs->getNumItems(), 4);
    EXPECT_EQ (keysOf (list ("vcs", "1_q")), juce::String (Library::captureKey (2)));
    EXPECT_EQ (keysOf (list ("vcs", "1_f")), juce::String (Library::captureKey (1)));
    EXPECT_EQ (list ("vcs", "1_f")->get ("folderType").toString(), "localFactory");
    EXPECT_EQ (keysOf (list ("vcs", "Amps")), juce::String (Library::captureKey (3)));
    EXPECT_TRUE (vcs->findListItemByProperty ("key", juce::String (Library::captureKey (4)))->get<bool> ("pinned"));
    EXPECT_TRUE (list ("vcs", "cloud-2-1")->getListItem (0)->get<bool> ("pinned")) << "pinned by its cloud product id";
    EXPECT_EQ (directory()->get ("defaultUserVCFolder").toString(), "1_q");

    // Impulse responses.
    EXPECT_EQ (keysOf (list ("irs", "local_ir_root")), "ir-room,ir-hall");
    EXPECT_EQ (keysOf (list ("irs", "2_q")), "ir-room");

    // Recents and favourites per type, the cloud folders.
    EXPECT_EQ (keysOf (list ("presets", "recentPresets")), "/media/p4/Presets/Live/Opener.pb");
    // Only the first favourite is compared: the text is cut at the first comma, and what follows
    // it is left open.
    EXPECT_EQ (keysOf (list ("presets", "presetsFavorites")).upToFirstOccurrenceOf (",", false, false), "/media/p4/Presets/My Presets/Crunch.pb");
    // The favourite mark must reach the entry in the setlist as well as the favourites list.
    EXPECT_TRUE (mine->getItemUnchecked (0)->get<bool> ("isFavorite"));
    EXPECT_EQ (keysOf (list ("vcs", "recentVCs")), juce::String (Library::captureKey (2)));
    EXPECT_EQ (keysOf (list ("vcs", "vcsFavorites")), juce::String (Library::captureKey (3)));
    EXPECT_EQ (keysOf (list ("irs", "recentIRs")), "ir-hall");
    // These folders are only required to exist; their contents are not checked.
    for (const auto& [section, key] : std::vector<std::pair<const char*, const char*>> { { "presets", "cloudPresets" }, { "vcs", "cloudVCs" }, { "irs", "cloudIRs" }, { "irs", "irsFavorites" } })
        EXPECT_NE (folder (section, key), nullptr) << key;
}

TEST_F (DirectoryBoot, TheLibraryFollowsWhatTheUnitReports)
{
    ASSERT_NE (connect(), nullptr);
    // This node is kept across the rename. The checks on it below show that the rename changes the
    // existing node in place, which matters to whoever already holds it.
    auto live = setlist ("/media/p4/Presets/Live");
    ASSERT_NE (live, nullptr);

    posted.clear();
    payloads.clear();
    ASSERT_TRUE (report (library.renameFolder (Library::presets, "/media/p4/Presets/Live", "/media/p4/Presets/Tour", "Tour"),
                         [&] { return posted.contains ("folderRenamedNotification"); }));
    // The payload is an array with the old key first and the new key second.
    const auto& renamed = payloads[(size_t) posted.indexOf ("folderRenamedNotification")];
    EXPECT_EQ (renamed[0].toString() + " > " + renamed[1].toString(), "/media/p4/Presets/Live > /media/p4/Presets/Tour");
    EXPECT_EQ (live->get ("folderKey").toString(), "/media/p4/Presets/Tour");
    EXPECT_EQ (live->get ("folderName").toString(), "Tour");
    // The keys of the entries contain the folder's path, so a rename has to rewrite them too:
    // Live/Closer.pb becomes Tour/Closer.pb, even in the last slot.
    EXPECT_EQ (live->getItemUnchecked (255)->get ("key").toString(), "/media/p4/Presets/Tour/Closer.pb");

    // posted is not cleared between these steps. That works because each step waits for a
    // different notification, whose first occurrence is then the one just caused.
    ASSERT_TRUE (report (library.deleteFiles (Library::presets, "/media/p4/Presets/My Presets", { "/media/p4/Presets/My Presets/Crunch.pb" }),
                         [&] { return posted.contains ("itemDeletedNotification"); }));
    auto mine = setlist ("/media/p4/Presets/My Presets");
    // Deleting a file empties its slot and does not move the others up: slot 0 is no longer saved,
    // while Clean is still found in slot 5.
    EXPECT_FALSE (mine->getItemUnchecked (0)->get<bool> ("isSaved"));
    EXPECT_TRUE (mine->getItemUnchecked (5)->get<bool> ("isSaved"));

    ASSERT_TRUE (report (library.deleteFolder (Library::presets, "/media/p4/Presets/Tour"), [&] { return posted.contains ("folderDeletedNotification"); }));
    const auto& deleted = payloads[(size_t) posted.indexOf ("folderDeletedNotification")];
    // The payload names the section first, then the key of the deleted folder.
    EXPECT_EQ (deleted[0].toString() + " " + deleted[1].toString(), "presets /media/p4/Presets/Tour");
    EXPECT_EQ (setlist ("/media/p4/Presets/Tour"), nullptr);

    // The captures library root stays, with nothing but factory items.
    auto vcs = list ("vcs", "local_vc_root");
    // One of the four captures is marked as a factory item directly in the model. Deleting the
    // root then takes the other three, so the count goes from 4 to 1 and the root folder itself
    // remains.
    vcs->getListItem (0)->set ("isFactory", true);
    ASSERT_TRUE (report (library.deleteFolder (Library::captures, "local_vc_root"), [&] { return vcs->getNumItems() == 1; }));
    EXPECT_NE (list ("vcs", "local_vc_root"), nullptr);

    // Favourites added and removed, a recent pushed.
    LogCapture log;
    // The item is the preset Clean, which sits in slot 5 of My Presets. That is why slot 5 is
    // checked for the favourite mark below.
    const auto closer = Library::item ("/media/p4/Presets/My Presets/Clean.pb", "/media/p4/Presets/My Presets", "Clean");
    auto favourites = list ("presets", "presetsFavorites");
    // A new favourite goes to the front of the list, which is why the wait looks at how the keys
    // start.
    ASSERT_TRUE (report (library.addFavorites (Library::presets, { closer }), [&] { return keysOf (favourites).startsWith ("/media/p4/Presets/My Presets/Clean.pb"); }));
    EXPECT_TRUE (mine->getItemUnchecked (5)->get<bool> ("isFavorite"));
    // Removing the favourite has to take the entry off the list and also clear the mark on the
    // setlist entry.
    ASSERT_TRUE (report (library.removeFavorites (Library::presets, { closer }), [&] { return ! keysOf (favourites).contains ("Clean.pb"); }));
    EXPECT_FALSE (mine->getItemUnchecked (5)->get<bool> ("isFavorite"));

    auto recents = list ("presets", "recentPresets");
    ASSERT_TRUE (report (library.pushRecent (Library::presets, closer), [&] { return keysOf (recents).startsWith ("/media/p4/Presets/My Presets/Clean.pb"); }));
    // The pushed entry goes in front and the older one moves back. Opener's entry keeps its key
    // under Live, although that folder has been renamed and deleted by now.
    EXPECT_EQ (keysOf (recents), "/media/p4/Presets/My Presets/Clean.pb,/media/p4/Presets/Live/Opener.pb");
    EXPECT_NE (log.lineWithMessage ("Added a reference to a file to Recent - key: /media/p4/Presets/My Presets/Clean.pb, name: Clean, "
                                    "folder: /media/p4/Presets/My Presets"),
               "");
}

TEST_F (DirectoryBoot, DirectoryShortcuts)
{
    auto* main = connect();
    ASSERT_NE (main, nullptr);
    // The keys fire only inside an applied shortcut group, so without this the presses below would
    // go unhandled.
    sendShortcutGroup ("shortcutGroupApply", "directory");
    constexpr int command = juce::ModifierKeys::commandModifier;
    // JUCE gives the two modifiers the same value except on Apple platforms, where the test would
    // stop here.
    ASSERT_EQ (command, juce::ModifierKeys::ctrlModifier) << "command is ctrl here";

    posted.clear();
    payloads.clear();
    EXPECT_TRUE (press ('c', command));
    EXPECT_TRUE (press ('x', command));
    EXPECT_TRUE (press ('v', command));
    EXPECT_TRUE (press (juce::KeyPress::backspaceKey, 0));
    // An unhandled press posts nothing, so the list compared below goes straight from backspace to
    // return.
    EXPECT_FALSE (press (juce::KeyPress::deleteKey, 0)) << "forward delete is no directory key";
    EXPECT_TRUE (press (juce::KeyPress::returnKey, 0));
    EXPECT_TRUE (press (juce::KeyPress::returnKey, juce::ModifierKeys::shiftModifier));
    EXPECT_EQ (posted.joinIntoString (","), "copyShortcutKeysPressedNotification,cutShortcutKeysPressedNotification,"
                                            "pasteShortcutKeysPressedNotification,backspaceKeyPressedNotification,"
                                            "returnKeyPressedNotification,returnKeyPressedNotification");
    // Copy, cut, paste and backspace fill indices 0 to 3, so 4 is the plain return and 5 the one
    // with shift. The payload is what tells the two apart, as the name is the same.
    EXPECT_EQ ((int) payloads[4], 0);
    EXPECT_EQ ((int) payloads[5], 1);

    // Command-F: the search, only while the directory is shown; the action's answer says
    // whether the press was handled.
    const velmo::mvc::KeyboardShortcut* search = nullptr;
    // The shortcut is looked up by its identifier so that its action can be called directly and
    // its answer read.
    for (const auto& s : manager.getKeyboardShortcutsManager()->getShortcuts())
        if (s.identifier == "search")
            search = &s;
    ASSERT_NE (search, nullptr);
    EXPECT_EQ (search->keyCode, 'f');
    EXPECT_EQ (search->groups, (std::vector<juce::String> { "directory", "blockingModal" }));
    auto& browser = main->getDirectoryStateController()->getBrowserState();
    // Starting from sidebar section 2 makes the outcomes distinct: a refused search leaves it at
    // 2, and a handled one moves it to 0.
    browser.setSelectedSidebarSection (2, nullptr);
    for (int section : { 1, 2 })
    {
        mainModel().set ("selectedSection", section);
        EXPECT_FALSE (search->action()) << section;
        EXPECT_EQ (browser.getSelectedSidebarSection(), 2);
    }
    // Section 0 is the directory. This time the search goes through a real key press, which covers
    // the key mapping and the group as well as the action.
    mainModel().set ("selectedSection", 0);
    EXPECT_TRUE (press ('f', command));
    EXPECT_EQ (browser.getSelectedSidebarSection(), 0);
}
