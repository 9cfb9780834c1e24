// The captures and impulse-response sections' context menus by folder kind, the capture details
// window and its bulk form, the IR rename window, and the delete windows, over a booted unit
// with the stock library: the requests that reach the unit and the library models after its
// answers; the cloud window closing once the cloud reports one of its products deleted.

#include "DialogReading.h"
#include "SectionFixture.h"

#include "app/cloud/CloudService.h"
#include "app/cloud_rest/CloudRestFixture.h"
#include "app/state/CloudStateController.h"
#include "app/state/EditCaptureTask.h"
#include "app/ui/directory/DirectoryCapturesViewController.h"
#include "app/ui/directory/DirectoryIRsViewController.h"
#include "app/ui/directory/DirectoryModals.h"
#include "support/simulated_cloud/SimulatedProductsCloud.h"
#include "velmo_layout/MultiTextLabel.h"
#include "velmo_layout/TextButton.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_layout/Tree.h"
#include "velmo_mvc_controllers/controllers/GenericDialogViewController.h"

using namespace malvor::test;
namespace pb = malvor_protobuf_v2;
using Action = velmo::malvor::usb::MessageAction;
using Captures = velmo::malvor::common::DirectoryCapturesViewController;
using IRs = velmo::malvor::common::DirectoryIRsViewController;
using Pairs = std::vector<velmo::malvor::common::DirectoryUtils::FolderModelPair>;

namespace
{
// The later paths are built from vcTree in the same declaration, so it has to stay first.
const juce::String vcTree ("/treeRoot/VELMO CAPTURES/"), vcLibrary = vcTree + "LIBRARY", vcFactory = vcTree + "LIBRARY/1_f",
    vcUser = vcTree + "LIBRARY/1_q", vcCloud = vcTree + "Cloud Captures";
const juce::String irTree ("/treeRoot/IMPULSE RESPONSES/"), irLibrary = irTree + "LIBRARY", irUser = irTree + "LIBRARY/2_q", irCloud = irTree + "Cloud IRs";

// Opens the captures and IR sections as modals, each at most once per test, and reads their menus
// and windows. The helpers for menus use vcs or irs directly, so a test calls capturesAt or irsAt
// before them.
class MediaWindows : public SectionFixture, public DialogReading
{
protected:
    // The controllers are released before the base fixture takes the program down; these pointers
    // would otherwise keep them alive beyond it.
    void TearDown() override
    {
        vcs.reset();
        irs.reset();
        SectionFixture::TearDown();
    }

    /** The second IR user folder and a factory folder the IR tree can name. */
    void beforeConnect() override
    {
        // A copy of the stock folder, so the new key and name leave the original "2_q" alone while
        // the copy keeps its other contents.
        auto second = library.folders (Library::impulseResponses).at ("2_q");
        second.set_key ("3_q");
        second.set_name ("Rooms");
        library.addFolder (Library::impulseResponses, second);
        // The same contents under a second, short key; the original stays in the library under its
        // path.
        auto factory = library.folders (Library::impulseResponses).at ("/opt/brantel/impulse_responses");
        factory.set_key ("1_f");
        library.addFolder (Library::impulseResponses, factory);
    }

    // Selects the path first, so a newly made controller finds its folder already chosen. Later
    // calls reuse the controller and only change the path, which is how a test moves to another
    // folder.
    std::shared_ptr<Captures> capturesAt (const juce::String& path)
    {
        browser()->set ("selectedCaptureItem", path);
        if (vcs == nullptr)
            vcs = std::dynamic_pointer_cast<Captures> (manager.getRootViewController()->getOrCreateChild (
                velmo::mvc::ModalWrapperControllerOptions().withDefinition ("directoryCapturesViewController.xml").attachedToRoot().asModal()));
        flush();
        return vcs;
    }

    // Works as capturesAt does, with the IR section's own path and controller.
    std::shared_ptr<IRs> irsAt (const juce::String& path)
    {
        browser()->set ("selectedIRItem", path);
        if (irs == nullptr)
            irs = std::dynamic_pointer_cast<IRs> (manager.getRootViewController()->getOrCreateChild (
                velmo::mvc::ModalWrapperControllerOptions().withDefinition ("directoryIRsViewController.xml").attachedToRoot().asModal()));
        flush();
        return irs;
    }

    std::shared_ptr<velmo::mvc::ModelNode> browser() const { return main->getMainModel()->getSubModel ("directoryBrowser"); }
    velmo::mvc::ModelNode& directoryModel() const { return *main->getMainModel()->getSubModel ("directory"); }
    // The clipboard that the section itself consults: what a test copies into it turns on "Paste"
    // in the menu.
    Clipboards::Clipboard& vcClipboard() { return directory().getClipboardsState().getClipboard (*directory().getVCsInfoProvider(), 0); }
    Clipboards::Clipboard& irClipboard() { return directory().getClipboardsState().getClipboard (*directory().getIRsInfoProvider(), 0); }

    /** The library's capture n (1 to 4). */
    std::shared_ptr<velmo::mvc::ModelNode> capture (int n)
    {
        for (const auto& item : captures ("local_vc_root"))
            if (item->get ("name").toString() == "Capture " + juce::String (n))
                return item;
        return nullptr;
    }

    // A folder's items are references, so each is resolved to its model before the name is
    // compared. The result is null both when the folder is missing and when it holds no such IR,
    // which lets a test wait for a deletion.
    std::shared_ptr<velmo::mvc::ModelNode> ir (const char* folderKey, const char* name)
    {
        if (auto found = folder ("irs", folderKey))
            for (const auto& item : found->getItems())
                if (auto resolved = directory().resolveReference (item); resolved->get ("name").toString() == name)
                    return resolved;
        return nullptr;
    }

    // Makes an item that is in no library folder, with the given flags set to true. The key and
    // the product id come from the name: "Shared" gets "key-Shared" and "cloud-Shared", and the
    // cloud test registers its products under such ids.
    std::shared_ptr<velmo::mvc::ModelNode> made (const char* definition, const juce::String& name, std::initializer_list<const char*> flags = {})
    {
        auto item = velmo::mvc::ModelFactory::getInstance()->createModel (definition);
        item->set ("name", name);
        item->set ("key", "key-" + name);
        item->set ("cloudProductId", "cloud-" + name);
        for (const char* set : flags)
            item->set (set, true);
        return item;
    }

    // A folder with nothing but its kind set, so a menu case depends on the kind and the targets
    // alone.
    std::shared_ptr<velmo::mvc::ModelNode> folderOfKind (const char* kind)
    {
        auto made = velmo::mvc::ModelFactory::getInstance()->createModel ("folderModel.xml");
        made->set ("folderType", kind);
        return made;
    }

    // Describes the menu as one line, with disabled items in parentheses and "|" between groups.
    // Without a folder the section's selected one is used.
    juce::String captureMenu (const Items& targets, std::shared_ptr<velmo::mvc::ModelNode> in = nullptr)
    {
        juce::PopupMenu menu;
        vcs->fillContextMenu (menu, targets, in != nullptr ? in : vcs->getSelectedCapturesFolder(), browser());
        return describeMenu (menu);
    }

    // The IR section takes the folder before the targets, the other way round from the captures
    // section.
    juce::String irMenu (const Items& targets, std::shared_ptr<velmo::mvc::ModelNode> in = nullptr)
    {
        juce::PopupMenu menu;
        irs->fillContextMenu (menu, in != nullptr ? in : irs->getSelectedIRFolder(), targets, browser());
        return describeMenu (menu);
    }

    /** Chooses the menu's item of that text. */
    static void choose (juce::PopupMenu& menu, const juce::String& text)
    {
        // Runs the action of the matching item without showing the menu. Submenus are not
        // searched, and when no item has the text nothing happens, so the caller's next check on
        // the window is what fails.
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            if (it.getItem().text == text && it.getItem().action)
                it.getItem().action();
        flush();
    }

    // Flushes first, so windows that are about to open or close have done so. Null means that no
    // such window is open.
    std::shared_ptr<velmo::mvc::ViewController> window (const char* name)
    {
        flush();
        return manager.getRootViewController()->findChild (juce::Identifier (name));
    }

    static void press (velmo::mvc::ViewController& dialog, int key)
    {
        // Only generic dialogs take the key; for another kind of controller this does nothing but
        // flush.
        if (auto* generic = dynamic_cast<velmo::mvc::GenericDialogViewController*> (&dialog))
            generic->keyPressed (juce::KeyPress (key), nullptr);
        flush();
    }

    void typeName (const juce::String& name)
    {
        // Writes the model value behind the name field instead of typing into the editor; the
        // buttons and labels follow it.
        browser()->set ("metadataEditorNextName", name);
        flush();
    }

    /** The combo box's enabled item ids, as "1-6,9". */
    static juce::String enabledItems (velmo::mvc::ViewController& dialog, const char* name)
    {
        // Each enabled id is written out by itself, so six enabled types read "1,2,3,4,5,6". A
        // missing box gives a text that matches no list of ids.
        auto* box = dynamic_cast<juce::ComboBox*> (dialog.getComponent (name).get());
        if (box == nullptr)
            return "(missing)";
        juce::StringArray ids;
        for (int i = 0; i < box->getNumItems(); ++i)
            if (box->isItemEnabled (box->getItemId (i)))
                ids.add (juce::String (box->getItemId (i)));
        return ids.joinIntoString (",");
    }

    // Replaces the selection with one entry for each row. The delete windows empty this list after
    // a deletion, which tests check through its item count.
    void select (std::initializer_list<int> rows)
    {
        selection()->clearListItems (nullptr);
        for (int row : rows)
            selection()->addListItem (SectionBase::makeSelectionEntry ({ 0, row }, false), nullptr);
        flush();
    }

    // The file messages the unit got after a count taken with mark, oldest first.
    std::vector<pb::FileMessage> filesSince (size_t since) { return sent<pb::FileMessage> (Type::File, since); }

    std::shared_ptr<Captures> vcs;
    std::shared_ptr<IRs> irs;
};
} // namespace

// The folder kind chooses which items the menu has, and the targets decide which of them are
// enabled. A second capture of another sort turns off the single-item actions, as "(Open on Grid)"
// shows.
TEST_F (MediaWindows, CaptureMenusFollowTheFolderKind)
{
    // The name of the destination folder becomes part of the menu text, as in "Save to Amps".
    directoryModel().set ("vcSavingDestination", "Amps");
    auto cloudOne = made ("captureModel.xml", "Shared", { "isCloud" }), local = capture (2);
    auto downloaded = made ("captureModel.xml", "Borrowed", { "isDownloads" });
    auto factory = made ("captureModel.xml", "Stock", { "isFactory" });
    ASSERT_NE (capturesAt (vcUser), nullptr);
    ASSERT_NE (local, nullptr);

    struct Case
    {
        const char* kind;
        Items targets;
        const char* menu;
    };
    // In a user folder a factory capture among the targets turns off "Edit details" but leaves Cut
    // and Delete on, while in the library the same kind of capture cannot be deleted.
    const std::vector<Case> cases {
        { "cloud", { cloudOne }, "Download | Delete" },
        { "cloud", { cloudOne, local }, "(Download) | Delete" },
        { "downloads", { downloaded }, "Open on Grid Save to Amps | Delete" },
        { "downloads", { downloaded, local }, "(Open on Grid) (Save to Amps) | Delete" },
        { "localFactory", { factory }, "Open on Grid | Favorites | Copy" },
        { "localUser", { local }, "Open on Grid | Favorites Edit details | (Upload to Cloud) | Copy Cut (Paste) Delete" },
        { "localUser", { factory, local }, "(Open on Grid) | Favorites (Edit details) | (Upload to Cloud) | Copy Cut (Paste) Delete" },
        { "localUser", { cloudOne }, "(Open on Grid) | Favorites (Edit details) | (Upload to Cloud) | Copy Cut (Paste) Delete" },
        { "library", { factory }, "(Download) (Save to Amps) | Favorites (Edit details) | (Upload to Cloud) | Copy (Delete)" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.kind) + " " + c.menu);
        EXPECT_EQ (captureMenu (c.targets, folderOfKind (c.kind)), c.menu);
    }

    // Signed in: plain captures upload; the empty list offers only a paste of what was copied.
    main->getMainModel()->getSubModel ("cloud")->set ("loggedIn", true);
    EXPECT_EQ (captureMenu ({ local }), "Open on Grid | Favorites Edit details | Upload to Cloud | Copy Cut (Paste) Delete");
    ASSERT_TRUE (vcClipboard().copyItems ({ capture (4) }, "local_vc_root"));
    EXPECT_EQ (captureMenu ({}), "(Open on Grid) | (Favorites) (Edit details) | (Upload to Cloud) | (Copy) (Cut) Paste (Delete)");

    // No destination: the fixed prefix alone.
    directoryModel().set ("vcSavingDestination", "nowhere");
    EXPECT_EQ (captureMenu ({ downloaded }, folderOfKind ("downloads")), "Open on Grid Save to  | Delete");
}

TEST_F (MediaWindows, IRMenusFollowTheFolderKind)
{
    ASSERT_NE (irsAt (irUser), nullptr);
    auto room = ir ("2_q", "Room"), shared = made ("irModel.xml", "Shared", { "isCloud" });
    ASSERT_NE (room, nullptr);
    struct Case
    {
        const char* kind;
        Items targets;
        const char* menu;
    };
    // Factory and downloads folders have no IR menu at all. In the library "(Cut)" is disabled,
    // while a user folder offers it.
    const std::vector<Case> cases {
        { "localFactory", { room }, "" },
        { "downloads", { room }, "" },
        { "cloud", { shared }, "Download | Delete" },
        { "cloud", { shared, room }, "(Download) | Delete" },
        { "localUser", { room }, "Open on Grid | Favorites Edit details Copy Cut (Paste) Delete" },
        { "library", { room }, "Open on Grid | Favorites Edit details Copy (Cut) (Paste) Delete" },
        { "localUser", {}, "(Open on Grid) | (Favorites) (Edit details) (Copy) (Cut) (Paste) (Delete)" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.kind) + " " + c.menu);
        EXPECT_EQ (irMenu (c.targets, folderOfKind (c.kind)), c.menu);
    }

    // "Edit details" on several: the bulk rename window, titled with the selection's count.
    auto hall = ir ("local_ir_root", "Hall");
    select ({ 0, 1, 2 });
    juce::PopupMenu menu;
    // The same IR is passed twice, and the title still counts three.
    irs->fillContextMenu (menu, irs->getSelectedIRFolder(), { room, hall, room }, browser());
    choose (menu, "Edit details");
    auto bulk = window ("renameIRsView");
    ASSERT_NE (bulk, nullptr);
    EXPECT_EQ (text (*bulk, "titleLabel"), "Rename 3 Impulse Responses");
    EXPECT_EQ (browser()->get<int> ("editedFileType"), 1);
    press (*bulk, juce::KeyPress::escapeKey);
    EXPECT_EQ (window ("renameIRsView"), nullptr);
    // With a count of one the action opens no bulk window.
    irs->performEditSelection (1);
    EXPECT_EQ (window ("renameIRsView"), nullptr) << "one IR is no bulk rename";
}

// Runs the task without its window and checks the numbers sent for the names: "Bass" goes out as 2
// and "AmpCab" as 3, while an empty instrument and the type "Default" both go out as 0.
TEST_F (MediaWindows, EditCaptureTaskWireValues)
{
    struct Case
    {
        const char* instrument;
        const char* type;
        int sentInstrument, sentDevice;
    };
    const Case cases[] = { { "Bass", "AmpCab", 2, 3 }, { "", "Overdrive", 0, 8 }, { "Other", "Default", 5, 0 } };
    auto item = capture (2);
    ASSERT_NE (item, nullptr);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.type);
        const auto since = mark (Type::File);
        // Each pass renames the same capture to a name that contains its type, so waiting for the
        // name tells this pass's report from the one before.
        velmo::malvor::common::EditCaptureTask (main, item, juce::String ("Renamed ") + c.type, juce::String (c.instrument), juce::String (c.type)).execute();
        ASSERT_TRUE (unitReceived (Type::File, since + 1));
        const auto request = filesSince (since).front();
        EXPECT_EQ (request.action(), Action::UPDATE);
        EXPECT_EQ (request.type(), 2);
        ASSERT_EQ (request.folder().files_size(), 1);
        const auto& file = request.folder().files (0);
        EXPECT_EQ (juce::String (file.key()), item->get ("key").toString());
        EXPECT_EQ (file.instrument(), c.sentInstrument);
        EXPECT_EQ (file.device(), c.sentDevice);
        ASSERT_TRUE (until ([&] { return item->get ("name").toString() == juce::String ("Renamed ") + c.type; })) << "the model follows the unit's report";
        // Read without a wait of its own: the type has to arrive together with the name.
        EXPECT_EQ (item->get ("type").toString(), c.type);
    }
}

// Follows one capture through the window's life: the name rule, a save by button, a second opening
// with other values, and the capture's deletion while the window is open. Each part relies on the
// state that the one before it left.
TEST_F (MediaWindows, TheCaptureDetailsWindow)
{
    ASSERT_NE (capturesAt (vcUser), nullptr);
    auto item = capture (2);
    // Months count from 0 in juce::Time, so 2 is March and the label reads "MAR 05, 2024".
    item->set ("date", juce::Time (2024, 2, 5, 12, 0, 0, 0, true).toMilliseconds());
    item->set ("version", 1);
    vcs->showEditCapturesModal ({ item });
    auto details = window ("editCaptureView");
    ASSERT_NE (details, nullptr);
    EXPECT_EQ (text (*details, "titleLabel"), "Edit Capture Details");
    EXPECT_EQ (text (*details, "createdLabel"), "DATE ADDED: MAR 05, 2024");
    EXPECT_EQ (browser()->get ("metadataEditorNextName").toString(), "Capture 2");
    EXPECT_EQ (enabledItems (*details, "typeBox"), "1,2,3,4,5,6") << "a version-1 capture takes no version-2 type";

    // The name rule: four characters, and no other capture of the library with the name as stored.
    struct NameCase
    {
        const char* name;
        bool saves, taken;
    };
    // " abc " has five characters but only three once trimmed, so it is too short. "Capture  3" is
    // stored with one space and is therefore taken. Letter case counts, so "capture 3" is free,
    // and the capture's own name does not block it.
    const NameCase names[] = { { "abc", false, false },     { " abc ", false, false },     { "abcd", true, false },  { "Capture 3", false, true },
                               { "Capture  3", false, true }, { "capture 3", true, false }, { "Capture 2", true, false } };
    for (const auto& c : names)
    {
        SCOPED_TRACE (c.name);
        typeName (c.name);
        EXPECT_EQ (enabled (*details, "saveButton"), c.saves);
        EXPECT_EQ (shown (*details, "nameTakenLabel"), c.taken);
    }

    // Return with Save off does nothing; Save sends the cleaned name and closes.
    typeName ("abc");
    // Taken before Return is pressed, so the first message after it being the one for "New Name"
    // also shows that Return sent nothing.
    auto since = mark (Type::File);
    press (*details, juce::KeyPress::returnKey);
    EXPECT_NE (window ("editCaptureView"), nullptr);
    typeName ("New  Name");
    // The window's second value goes out in the same save, so the wait below covers the name and
    // the instrument together.
    browser()->set ("metadataEditorNextCaptureInstrument", "Bass");
    click (*details, "saveButton");
    EXPECT_EQ (window ("editCaptureView"), nullptr);
    ASSERT_TRUE (unitReceived (Type::File, since + 1));
    EXPECT_EQ (filesSince (since).front().folder().files (0).name(), "New Name");
    ASSERT_TRUE (until ([&] { return item->get ("name").toString() == "New Name" && item->get ("instrument").toString() == "Bass"; }));

    // Shown again: the capture's own values, the date before 1970 as "--", all types for version 2.
    item->set ("date", (juce::int64) 0);
    item->set ("version", 2);
    // A value left over in the model must not show up in the window, which loads the capture's own
    // name when it opens.
    browser()->set ("metadataEditorNextName", "unsaved");
    vcs->showEditCapturesModal ({ item });
    details = window ("editCaptureView");
    ASSERT_NE (details, nullptr);
    EXPECT_EQ (browser()->get ("metadataEditorNextName").toString(), "New Name");
    EXPECT_EQ (text (*details, "createdLabel"), "DATE ADDED: --");
    EXPECT_EQ (enabledItems (*details, "typeBox"), "1,2,3,4,5,6,7,8,9");

    // The capture deleted on the unit while the window is open: the window goes, nothing is sent.
    since = mark (Type::File);
    // The deletion comes from the unit's side, so the window has to notice it through the library
    // model.
    unit->send (library.deleteFiles (Library::captures, "1_q", { Library::captureKey (2) }));
    ASSERT_TRUE (until ([&] { return window ("editCaptureView") == nullptr; }));
    // The count has not moved: closing for this reason must not save the values in the window.
    EXPECT_EQ (mark (Type::File), since);
}

// The window outlives the connection here: the unit is unplugged while it is open, and Save then
// has nobody to send to but still has to close it.
TEST_F (MediaWindows, SavingWithoutAUnitSendsNothingAndCloses)
{
    ASSERT_NE (capturesAt (vcUser), nullptr);
    auto item = capture (2);
    vcs->showEditCapturesModal ({ item });
    auto details = window ("editCaptureView");
    ASSERT_NE (details, nullptr);
    typeName ("Kept Name");
    const auto since = mark (Type::File);
    backend.unplug (pathA);
    // The main state controller goes away some time after the unplugging, so the click waits until
    // it is gone.
    ASSERT_TRUE (until ([] { return velmo::malvor::common::getMainStateController() == nullptr; }));
    click (*details, "saveButton");
    EXPECT_EQ (window ("editCaptureView"), nullptr);
    EXPECT_EQ (mark (Type::File), since);
}

// The type can be set for several captures only when they share a version. Mixed versions hide the
// box and its label.
TEST_F (MediaWindows, TheBulkCaptureForm)
{
    ASSERT_NE (capturesAt (vcLibrary), nullptr);
    struct Case
    {
        std::vector<int> versions;
        bool typeShown;
        const char* types;
    };
    // The lists have one id more than in the window for a single capture: seven against six for
    // version 1, and ten against nine for version 2.
    const Case cases[] = { { { 1, 2, 2 }, false, nullptr }, { { 2, 2, 2 }, true, "1,2,3,4,5,6,7,8,9,10" }, { { 1, 1, 1 }, true, "1,2,3,4,5,6,7" } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typeShown);
        Items edited;
        for (int i = 0; i < 3; ++i)
        {
            // Captures 2, 3 and 4 take the versions of the row, and each pass sets all three anew.
            edited.push_back (capture (i + 2));
            edited.back()->set ("version", c.versions[(size_t) i]);
        }
        // A choice left from an earlier edit, which opening the window has to reset to "KEEP
        // CURRENT".
        browser()->set ("bulkMetadataEditorNextCaptureType", "Amp");
        vcs->showEditCapturesModal (edited);
        auto bulk = window ("bulkEditCaptureView");
        ASSERT_NE (bulk, nullptr);
        EXPECT_EQ (text (*bulk, "titleLabel"), "Edit 3 Velmo Captures");
        EXPECT_EQ (browser()->get<int> ("editedFileType"), 2);
        EXPECT_EQ (browser()->getSubModel<velmo::mvc::ListModelNode> ("editedModels")->getNumItems(), 3);
        EXPECT_EQ (browser()->get ("bulkMetadataEditorNextCaptureType").toString(), "KEEP CURRENT");
        EXPECT_TRUE (shown (*bulk, "captureMetadataView"));
        EXPECT_FALSE (shown (*bulk, "presetMetadataView"));
        EXPECT_EQ (shown (*bulk, "editCaptureTypeBox"), c.typeShown);
        EXPECT_EQ (shown (*bulk, "captureTypeLabel"), c.typeShown);
        if (c.types != nullptr)
        {
            EXPECT_EQ (enabledItems (*bulk, "editCaptureTypeBox"), c.types);
        }
        // Nothing to edit: no window, the edited list as it was.
        vcs->showEditCapturesModal ({});
        EXPECT_EQ (window ("editCaptureView"), nullptr);
        EXPECT_EQ (browser()->getSubModel<velmo::mvc::ListModelNode> ("editedModels")->getNumItems(), 3);
        press (*bulk, juce::KeyPress::escapeKey);
        EXPECT_EQ (window ("bulkEditCaptureView"), nullptr);
    }
}

// The choice of window depends on the folder and on the captures. Nothing opens when only factory
// captures would be deleted from the library, a downloaded capture sends the whole set to the
// general delete window, and otherwise the folder decides between two layouts of the same window.
TEST_F (MediaWindows, CaptureDeletesGoToTheirWindow)
{
    ASSERT_NE (capturesAt (vcUser), nullptr);
    auto factoryFolder = folder ("vcs", "1_f"), root = folder ("vcs", "local_vc_root"), user = folder ("vcs", "1_q");
    auto stock = capture (1);
    // Flagging an ordinary library capture as factory is enough, since the windows go by this
    // flag.
    stock->set ("isFactory", true);
    auto downloaded = made ("captureModel.xml", "Borrowed", { "isDownloads" });
    struct Case
    {
        const char* label;
        Pairs pairs;
        const char* window;
        const char* layout;
    };
    const std::vector<Case> cases {
        { "factory folder", { { factoryFolder, stock } }, nullptr, nullptr },
        { "only factory at the root", { { root, stock } }, nullptr, nullptr },
        { "a downloaded one among them", { { user, capture (2) }, { user, downloaded } }, "deletePresetView", "directoryDeleteFileWindow.xml" },
        { "a user folder", { { user, capture (2) } }, "deleteCapturesView", "directoryDeleteFileWindow.xml" },
        { "the root", { { root, capture (2) } }, "deleteCapturesView", "directoryDeleteFromLibraryWindow.xml" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        vcs->showDeleteCapturesModal (selection(), c.pairs);
        // Both names are tried in each case, so the wrong window being open fails as well as the
        // right one missing. Whichever opened is closed before the next case.
        for (const char* name : { "deletePresetView", "deleteCapturesView" })
        {
            auto opened = window (name);
            EXPECT_EQ (opened != nullptr, c.window != nullptr && juce::String (name) == c.window) << name;
            if (opened != nullptr)
            {
                EXPECT_EQ (opened->getViewFile(), c.layout);
                press (*opened, juce::KeyPress::escapeKey);
            }
        }
        EXPECT_EQ (window ("deleteCapturesView"), nullptr);
    }

    // The root's window: factory captures are named in it and left out of the request.
    select ({ 0, 1, 2, 3 });
    const auto since = mark (Type::File);
    // Four captures are given and the title counts three, because the factory one is left out of
    // the count at the root.
    vcs->showDeleteCapturesModal (selection(), { { root, stock }, { root, capture (2) }, { root, capture (3) }, { root, capture (4) } });
    auto fromLibrary = window ("deleteCapturesView");
    ASSERT_NE (fromLibrary, nullptr);
    EXPECT_EQ (text (*fromLibrary, "titleLabel"), "Are you sure you want to delete 3 Velmo Captures?");
    auto runs = fromLibrary->getView()->getTree()->getComponent<velmo::layout::MultiTextLabel> ("message");
    ASSERT_GT ((int) runs->getTextItems().size(), 0);
    EXPECT_EQ (runs->getTextItem ((int) runs->getTextItems().size() - 1).text, "\n\nFactory Captures will be omitted");
    EXPECT_EQ (runs->getTextItem ((int) runs->getTextItems().size() - 1).fontStyle, 5);
    click (*fromLibrary, "removeButton");
    ASSERT_TRUE (unitReceived (Type::File, since + 1));
    const auto request = filesSince (since).front();
    EXPECT_EQ (request.action(), Action::DELETE);
    EXPECT_EQ (request.folder().key(), "local_vc_root");
    EXPECT_EQ (request.folder().files_size(), 3) << "no factory capture in the request";
    // A deletion at the library root also takes the captures out of the folders that held them, so
    // "1_q" and "Amps" are empty afterwards.
    ASSERT_TRUE (until ([&] { return captureKeys ("local_vc_root") == shortKey (1) && captureKeys ("1_q").isEmpty() && captureKeys ("Amps").isEmpty(); }));
    EXPECT_EQ (selection()->getNumItems(), 0);
}

// The component names do not match the effects in this window: "deleteButton" takes the captures
// out of the folder, with the folder's key in the request, and "removeButton" deletes them from
// the library, with the key "local_vc_root".
TEST_F (MediaWindows, RemoveFromAFolderOrDeleteFromTheLibrary)
{
    auto user = folder ("vcs", "1_q"), amps = folder ("vcs", "Amps");
    ASSERT_NE (capturesAt (vcUser), nullptr);

    // One user capture: the question names it and its folder; Remove takes it from the folder only.
    select ({ 0 });
    // Taken before the window is opened and cancelled, so the first message after it being the
    // request for "1_q" shows that Cancel sent nothing.
    auto since = mark (Type::File);
    vcs->deleteSelectedItems();
    auto removing = window ("deleteCapturesView");
    ASSERT_NE (removing, nullptr);
    EXPECT_EQ (text (*removing, "titleLabel"), "Are you sure you want to remove this Velmo Capture?");
    EXPECT_TRUE (text (*removing, "message").startsWith ("This will remove Capture 2 from the My Captures folder"));
    EXPECT_TRUE (shown (*removing, "removeButton"));
    click (*removing, "cancelButton");
    EXPECT_EQ (window ("deleteCapturesView"), nullptr);
    EXPECT_EQ (selection()->getNumItems(), 1) << "Cancel keeps the selection";
    vcs->deleteSelectedItems();
    click (*window ("deleteCapturesView"), "deleteButton");
    ASSERT_TRUE (unitReceived (Type::File, since + 1));
    EXPECT_EQ (filesSince (since).front().folder().key(), "1_q");
    ASSERT_TRUE (until ([&] { return captureKeys ("1_q").isEmpty(); }));
    // All four captures are still in the library, which tells a removal from a deletion.
    EXPECT_EQ (captureKeys ("local_vc_root"), shortKey (1) + "," + shortKey (2) + "," + shortKey (3) + "," + shortKey (4));
    EXPECT_EQ (selection()->getNumItems(), 0);

    // Several from a folder holding a factory capture: the note, and only the others leave the library.
    auto stock = capture (1);
    stock->set ("isFactory", true);
    since = mark (Type::File);
    // The window works from the pairs it is given. Unlike the window at the root, its title counts
    // the factory capture too: two are named, though one is sent.
    vcs->showDeleteCapturesModal (selection(), { { amps, capture (3) }, { amps, stock } });
    auto deleting = window ("deleteCapturesView");
    ASSERT_NE (deleting, nullptr);
    EXPECT_EQ (text (*deleting, "titleLabel"), "Are you sure you want to remove 2 Velmo Captures?");
    EXPECT_TRUE (text (*deleting, "message").endsWith ("\n\nFactory Captures will be omitted"));
    click (*deleting, "removeButton");
    ASSERT_TRUE (unitReceived (Type::File, since + 1));
    const auto request = filesSince (since).front();
    EXPECT_EQ (request.folder().key(), "local_vc_root");
    ASSERT_EQ (request.folder().files_size(), 1);
    ASSERT_TRUE (until ([&] { return captureKeys ("Amps").isEmpty(); }));
    EXPECT_EQ (captureKeys ("local_vc_root"), shortKey (1) + "," + shortKey (2) + "," + shortKey (4));

    // A folder of factory captures only: Remove and Cancel alone, the message says they stay.
    vcs->showDeleteCapturesModal (selection(), { { user, stock } });
    auto factoryOnly = window ("deleteCapturesView");
    ASSERT_NE (factoryOnly, nullptr);
    // A factory capture cannot leave the library, so with nothing else in the set the button for
    // that is hidden, along with the separator.
    EXPECT_FALSE (shown (*factoryOnly, "removeButton"));
    EXPECT_FALSE (shown (*factoryOnly, "separator"));
    EXPECT_TRUE (text (*factoryOnly, "message").endsWith ("but it will still remain in the Captures Library and any other folders."));
    click (*factoryOnly, "closeButton");
}

TEST_F (MediaWindows, IRDeletesAndTheRenameWindow)
{
    ASSERT_NE (irsAt (irUser), nullptr);
    auto user = folder ("irs", "2_q"), root = folder ("irs", "local_ir_root");
    auto room = ir ("2_q", "Room"), hall = ir ("local_ir_root", "Hall"), shared = made ("irModel.xml", "Shared", { "isCloud" });

    struct Case
    {
        Pairs pairs;
        const char* window;
        const char* title;
    };
    // The window for the root is the one used for captures, with an IR title. The middle row
    // passes the same IR twice and the title counts three, while a cloud item sends the set to the
    // general window.
    const std::vector<Case> cases {
        { { { user, room } }, "deleteIRsView", "Are you sure you want to remove this IR?" },
        { { { user, room }, { user, hall }, { user, room } }, "deleteIRsView", "Are you sure you want to remove 3 Impulse Responses?" },
        { { { root, hall } }, "deleteCapturesView", "Are you sure you want to delete this IR?" },
        { { { user, room }, { user, shared } }, "deletePresetView", "Deleting Impulse Responses" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.title);
        irs->showDeleteIRsModal (selection(), c.pairs);
        auto opened = window (c.window);
        ASSERT_NE (opened, nullptr);
        EXPECT_EQ (text (*opened, "titleLabel"), c.title);
        press (*opened, juce::KeyPress::escapeKey);
        EXPECT_EQ (window (c.window), nullptr);
    }

    // The rename window: four characters, no other IR of the library with the name as stored;
    // Escape sends nothing.
    irs->showEditIrWindow (browser(), hall);
    auto rename = window ("editIRView");
    ASSERT_NE (rename, nullptr);
    EXPECT_EQ (text (*rename, "titleLabel"), "Rename Impulse Response");
    EXPECT_EQ (text (*rename, "saveButton"), "Rename");
    EXPECT_EQ (browser()->get ("metadataEditorNextName").toString(), "Hall");
    struct NameCase
    {
        const char* name;
        bool renames;
    };
    // "Big" is a character short. "Room " is trimmed and so collides with the other IR, "room"
    // differs in case and is free, and "Hall" is the IR's own name.
    for (const auto& c : { NameCase { "Big", false }, NameCase { "Big Hall", true }, NameCase { "Room", false }, NameCase { "Room ", false },
                           NameCase { "room", true }, NameCase { "Hall", true } })
    {
        SCOPED_TRACE (c.name);
        typeName (c.name);
        EXPECT_EQ (enabled (*rename, "saveButton"), c.renames);
    }
    // Taken before Escape, so the first request after it being the rename also shows that Escape
    // sent none.
    auto since = mark (Type::File);
    press (*rename, juce::KeyPress::escapeKey);
    EXPECT_EQ (window ("editIRView"), nullptr);
    irs->showEditIrWindow (browser(), hall);
    rename = window ("editIRView");
    ASSERT_NE (rename, nullptr);
    typeName ("Big   Hall");
    // Return does the same as the button when the name is allowed. The three spaces become one
    // before the name is sent.
    press (*rename, juce::KeyPress::returnKey);
    EXPECT_EQ (window ("editIRView"), nullptr);
    ASSERT_TRUE (unitReceived (Type::File, since + 1));
    EXPECT_EQ (filesSince (since).front().type(), 1);
    ASSERT_TRUE (until ([&] { return hall->get ("name").toString() == "Big Hall"; }));

    // "Delete from Library" from a user folder takes the IR out of the library and every folder.
    since = mark (Type::File);
    irs->showDeleteIRsModal (selection(), { { user, room } });
    click (*window ("deleteIRsView"), "removeButton");
    ASSERT_TRUE (unitReceived (Type::File, since + 1));
    EXPECT_EQ (filesSince (since).front().folder().key(), "local_ir_root");
    // Looks in the folder and in the library root, since the request names only the root and the
    // folder has to follow.
    ASSERT_TRUE (until ([&] { return ir ("2_q", "Room") == nullptr && ir ("local_ir_root", "Room") == nullptr; }));
}

/** The unit's cloud: the program's cloud environment at a local server that plays the products
    service, and the unit forwarding product deletions to it. */
class MediaWindowsWithCloud : public MediaWindows
{
protected:
    void beforeConnect() override
    {
        // The base class adds its IR folders here, so it has to be called as well.
        MediaWindows::beforeConnect();
        server.setScript ([this] (const LocalHttpServer::Request& request) { return products.answer (request); });
        // The deployment is put in place before the unit's cloud environment is replaced, so the
        // new environment is made while the local server's address is in force.
        deployment = std::make_unique<ScopedDeployment> (deploymentAt (server.baseUrl()));
        auto* service = velmo::malvor::ServiceProvider::getInstance()->getCloudService();
        service->removeEnvironment (pathA);
        service->addEnvironment (pathA, velmo::malvor::cloud::Endpoint (2));
    }

    void TearDown() override
    {
        // The program goes down first, while the deployment still points to the local server; only
        // then is the deployment undone.
        MediaWindows::TearDown();
        deployment.reset();
    }

    // Declared before products, whose initialiser needs the server's address.
    LocalHttpServer server;
    SimulatedProductsCloud products { server.baseUrl() };
    std::unique_ptr<ScopedDeployment> deployment;
};

// Opens the question for two cloud captures and lets the cloud delete first a product that is not
// among them and then one that is. Only the second deletion may close the window.
TEST_F (MediaWindowsWithCloud, TheCloudWindowClosesOnceTheCloudDeletesOneOfItsItems)
{
    products.teach (*unit);
    // The ids are those that made gives to "Shared" and "Other"; "cloud-Elsewhere" belongs to no
    // item in the window.
    for (const char* id : { "cloud-Shared", "cloud-Other", "cloud-Elsewhere" })
        products.addProduct (id);
    auto cloudFolder = directory().getCloudVCsFolder();
    ASSERT_NE (cloudFolder, nullptr);
    auto shared = made ("captureModel.xml", "Shared", { "isCloud" }), other = made ("captureModel.xml", "Other", { "isCloud" });
    ASSERT_NE (capturesAt (vcCloud), nullptr);

    vcs->showDeleteCapturesModal (selection(), { { cloudFolder, shared }, { cloudFolder, other } });
    auto question = window ("deletePresetView");
    ASSERT_NE (question, nullptr);
    EXPECT_EQ (text (*question, "titleLabel"), "Deleting Velmo Captures");
    EXPECT_EQ (text (*question, "message"), "Are you sure you want to delete 2 Velmo Captures?\n\nThis action is permanent.");
    EXPECT_EQ (text (*question, "deleteButton"), "Delete");
    EXPECT_FALSE (shown (*question, "removeButton"));

    // Another product deleted through the cloud: the window stays.
    unit->send (products.forwardedDelete ("cloud-Elsewhere"));
    ASSERT_TRUE (until ([&] { return products.deleted().contains ("cloud-Elsewhere"); }));
    // Waits until the cloud's requests are done. Without this the window could still be open
    // merely because the news had not arrived yet.
    ASSERT_TRUE (settleCloudRequests (*main->getCloudStateController()->getEnvironment()));
    EXPECT_NE (window ("deletePresetView"), nullptr);

    // One of its items deleted elsewhere (the program's request, forwarded by the unit): it closes.
    auto* provider = directory().getVCsInfoProvider();
    // Asks for "Other" alone and goes past the window, as a deletion from another place would.
    directory().getItemStateController().requestItemsDeletion (*provider, { { cloudFolder, other } }, false);
    ASSERT_TRUE (until ([&] { return products.deleted().contains ("cloud-Other"); }));
    ASSERT_TRUE (until ([&] { return window ("deletePresetView") == nullptr; }));
    // Closing is not a confirmation: the item that was still in the question stays in the cloud.
    EXPECT_FALSE (products.deleted().contains ("cloud-Shared"));
}
