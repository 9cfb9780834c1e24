// The sidebar rows' more-button menus and the folder and setlist dialogs over a booted unit
// with the stock library: the entries per folder kind, the closing of a menu, default names,
// name checks, the delete texts and fitted message, and the requests the unit receives.
#include "SidebarFixture.h"
#include "app/library_sections/DialogReading.h"

#include "app/state/StateServices.h"
#include "app/ui/layout/MalvorNameTextEditor.h"
#include "app/ui/shell/MalvorDialogViewController.h"
#include "velmo_layout/LambdaTreeView.h"
#include "velmo_layout/Menu.h"
#include "velmo_layout/MultiTextLabel.h"
#include "velmo_layout/TextButton.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_layout/Tree.h"

using namespace malvor::test;
namespace pb = malvor_protobuf_v2;
using Action = velmo::malvor::usb::MessageAction;
using Dialog = velmo::malvor::common::MalvorDialogViewController;

namespace
{
// Replaces the popup menu by a presenter that records the entries and answers at once with the one
// named in pick. The member called row hides the base fixture's row() lookup, so these tests
// search the tree directly.
class SidebarMenus : public SidebarFixture, public DialogReading
{
protected:
    void SetUp() override
    {
        SidebarFixture::SetUp();
        // Installed after the base SetUp() and called in place of showing a menu. It reports its
        // choice before returning, so the chosen entry's action has started by the time the show
        // call comes back.
        velmo::layout::Menu::setPresenter ([this] (juce::PopupMenu& menu, const juce::PopupMenu::Options&, std::function<void (int)> done)
        {
            juce::StringArray entries;
            // Zero is what JUCE reports for a dismissed menu, so a pick that matches no entry
            // closes the menu without a choice.
            int chosen = 0;
            for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            {
                const auto& item = it.getItem();
                // Disabled entries are put in parentheses, as in "(Paste here)", so one string
                // comparison checks the texts, their order and their enabled state.
                entries.add (item.isEnabled ? item.text : "(" + item.text + ")");
                // Compared with the bare text, without the parentheses, so callers name an entry
                // as the user reads it.
                if (item.text == pick)
                    chosen = item.itemID;
            }
            // Stored before done() runs, because the chosen action may itself open a dialog or
            // change the model.
            shownEntries = entries.joinIntoString (", ");
            done (chosen);
        });
        // The button needs a parent: closing a menu clears "moreButtonVisible" on the row that
        // holds it.
        row.addAndMakeVisible (more);
        row.getProperties().set ("moreButtonVisible", true);
    }

    void TearDown() override
    {
        // The presenter captures this fixture, so it is removed before anything is torn down.
        velmo::layout::Menu::setPresenter ({});
        SidebarFixture::TearDown();
    }

    /** Opens the folder's menu, choosing the entry (none: dismissed); answers its entries. */
    juce::String folderMenu (const std::shared_ptr<velmo::mvc::ModelNode>& folder, int fileType, const juce::String& choose = {})
    {
        // The choice and the marker text must be in place before the menu is shown, since the
        // presenter reads one and overwrites the other. If "(not shown)" comes back, the presenter
        // was not called.
        pick = choose;
        shownEntries = "(not shown)";
        // The sidebar opens a menu only for a button that is toggled on, and closing it toggles
        // the button off, so it is turned on anew for each call.
        more.setToggleState (true, juce::dontSendNotification);
        sidebar->showFolderMenu (more, folder, fileType);
        flush();
        return shownEntries;
    }

    // The setlist counterpart of folderMenu(). The index counts in the order of
    // getAllPresetsFolders(), where 0 is "My Presets".
    juce::String presetMenu (int index, const juce::String& choose = {})
    {
        pick = choose;
        shownEntries = "(not shown)";
        more.setToggleState (true, juce::dontSendNotification);
        sidebar->showPresetMenu (more, index);
        flush();
        return shownEntries;
    }

    std::shared_ptr<velmo::mvc::ModelNode> vcs (const juce::String& key) { return folder ("vcs", key); }

    /** The entries of a captures folder; -1 without the folder. */
    int capturesIn (const juce::String& key)
    {
        // A missing folder gives -1 and an empty one 0, so a wait for a count cannot mistake one
        // for the other.
        auto found = folder ("vcs", key);
        return found != nullptr ? found->getNumItems() : -1;
    }

    std::shared_ptr<Dialog> window (const char* name)
    {
        // Flushed first so that a dialog just opened or closed is already in place or gone. A null
        // result is also how the tests check that a dialog has closed.
        flush();
        return std::dynamic_pointer_cast<Dialog> (manager.getRootViewController()->findChild (juce::Identifier (name)));
    }

    // Reads the dialog's message as one string, with the runs of font style 3 between asterisks,
    // as in "Deleting folder: *Spare*". Without a message label the result is empty.
    static juce::String runs (velmo::mvc::ViewController& dialog)
    {
        juce::StringArray parts;
        if (auto label = dialog.getView()->getTree()->getComponent<velmo::layout::MultiTextLabel> ("message"))
            for (const auto& item : label->getTextItems())
                parts.add ((item.fontStyle == 3 ? "*" : "") + item.text + (item.fontStyle == 3 ? "*" : ""));
        return parts.joinIntoString ("");
    }

    // Dereferences the lookup directly, so the dialog passed in must have a text editor named
    // "nameEditor".
    static juce::TextEditor& editor (velmo::mvc::ViewController& dialog)
    {
        return *dynamic_cast<juce::TextEditor*> (dialog.getComponent ("nameEditor").get());
    }

    // As with editor(), the named button must exist; a test for an absent button asks
    // getComponent() instead.
    static juce::Button& button (velmo::mvc::ViewController& dialog, const char* name)
    {
        return *dynamic_cast<juce::Button*> (dialog.getComponent (name).get());
    }

    static void type (velmo::mvc::ViewController& dialog, const juce::String& name)
    {
        // The second argument asks for a change notification, which is what makes the dialog check
        // the name; the flush lets that check finish before the Create button is read.
        editor (dialog).setText (name, true);
        flush();
    }

    /** A folder made by hand with subfolders of those names. */
    static std::shared_ptr<velmo::mvc::ModelNode> madeFolder (const juce::String& name, const juce::String& key, const juce::String& folderType,
                                                              const juce::StringArray& subfolders)
    {
        auto made = velmo::mvc::ModelFactory::getInstance()->createModel ("folderModel.xml");
        made->set ("folderName", name);
        made->set ("folderKey", key);
        made->set ("folderType", folderType);
        auto list = made->getSubModel<velmo::mvc::ListModelNode> ("subfolders");
        for (const auto& sub : subfolders)
        {
            // A child's key is the parent's key with its name appended: "Set 3" in "1_q/Gigs" gets
            // "1_q/Gigs/Set 3".
            auto child = velmo::mvc::ModelFactory::getInstance()->createModel ("folderModel.xml");
            child->set ("folderName", sub);
            child->set ("folderKey", key + "/" + sub);
            child->set ("folderType", juce::String ("localUser"));
            list->addListItem (child, nullptr);
        }
        // The folder belongs to no list yet and the unit does not know it. It serves to open a
        // dialog on, or to be added to a list by the test.
        return made;
    }

    juce::Component row;
    juce::ToggleButton more;
    juce::String pick, shownEntries;
};
} // namespace

TEST_F (SidebarMenus, EachRowKindOffersItsEntriesAndClosingHidesTheMoreButton)
{
    ASSERT_NE (openOn ("captures"), nullptr);
    // Makes "1_q" the current destination, so its own entry must come out disabled while the
    // impulse response folder "2_q" still offers it.
    directoryModel()->set ("vcSavingDestination", juce::String ("1_q"));
    // Plug-in preset folders are keyed by their full path, unlike the short keys of the captures
    // and impulse response folders.
    auto plugin = folder ("pluginPresets", "/opt/brantel/Plugins/Grit/User/Mine");
    ASSERT_NE (plugin, nullptr);
    const struct
    {
        std::shared_ptr<velmo::mvc::ModelNode> folder;
        int fileType;
        const char* entries;
    } cases[] = {
        { vcs ("1_q"), 2, "Duplicate, New Subfolder, (Paste here), (Set as saving destination)" },
        { vcs ("1_f"), 2, "(Paste here)" },
        { vcs ("Amps"), 2, "Duplicate, New Subfolder, Edit name, (Paste here), Delete" },
        { folder ("irs", "2_q"), 1, "Duplicate, New Subfolder, (Paste here), Set as saving destination" },
        { plugin, 0, "New Subfolder, Edit name, Delete" },
    };
    for (const auto& c : cases)
    {
        ASSERT_NE (c.folder, nullptr);
        // Closing the previous case's menu cleared the property, so it is set again; otherwise the
        // check below would pass without the menu doing anything.
        row.getProperties().set ("moreButtonVisible", true);
        EXPECT_EQ (folderMenu (c.folder, c.fileType), c.entries) << c.folder->get ("folderKey").toString();
        EXPECT_FALSE ((bool) row.getProperties()["moreButtonVisible"]);
        EXPECT_FALSE (more.getToggleState());
    }
    EXPECT_EQ (folderMenu (vcs ("1_q"), 7), "(not shown)") << "no menu for another file type";

    // Setlists: "My Presets" only duplicates; a setlist edits and deletes as well.
    EXPECT_EQ (presetMenu (0), "Duplicate setlist");
    // Index 1 is the first setlist after the user root, and unlike the root it can be edited and
    // deleted.
    EXPECT_EQ (presetMenu (1), "Duplicate setlist, Edit setlist details, Delete setlist");
    // Calls the sidebar directly because presetMenu() would turn the button on first, and this
    // case needs it off.
    more.setToggleState (false, juce::dontSendNotification);
    shownEntries = "(not shown)";
    sidebar->showPresetMenu (more, 1);
    EXPECT_EQ (shownEntries, "(not shown)") << "a click that turns the button off opens nothing";
}

TEST_F (SidebarMenus, ANewFolderProposesTheNextNameAndRefusesTakenReservedAndPathNames)
{
    ASSERT_NE (openOn ("captures"), nullptr);
    const struct
    {
        std::shared_ptr<velmo::mvc::ModelNode> parent;
        const char* proposed;
    } names[] = {
        { madeFolder ("Gigs", "1_q/Gigs", "localUser", { "Set 3", "Set 4" }), "Set 5" },
        { madeFolder ("Old", "1_q/Old", "localUser", { "Factory Captures V2" }), "Factory Captur 2" },
        { madeFolder ("Riffs", "1_q/Riffs", "localUser", {}), "Riffs 1" },
        { madeFolder ("Library", "local_vc_root", "library", {}), "My Captures 2" },
    };
    // "Set 3" and "Set 4" lead to "Set 5". "Factory Captures V2" is cut to 14 characters, so that
    // with " 2" the name fills the 16 allowed. A parent without subfolders lends its own name,
    // "Riffs 1". The library root proposes "My Captures 2", since plain "My Captures" is reserved
    // there.
    for (const auto& n : names)
    {
        auto dialog = sidebar->showNewFolderModal (n.parent, 2);
        ASSERT_NE (dialog, nullptr);
        flush();
        EXPECT_EQ (editor (*dialog).getText(), n.proposed);
        EXPECT_EQ (text (*dialog, "nameLabel"), "Folder Name");
        EXPECT_EQ (text (*dialog, "createButton"), "Create");
        // Cancelling closes the dialog, so the next round does not find this one still on the root
        // view.
        click (*dialog, "cancelButton");
        EXPECT_EQ (window ("modalView"), nullptr);
    }

    // Taken, reserved under the library root, unsafe as a path part: Create off with the tooltip.
    auto root = madeFolder ("Library", "local_vc_root", "library", { "Rock" });
    auto dialog = sidebar->showNewFolderModal (root, 2);
    ASSERT_NE (dialog, nullptr);
    flush();
    // Taken before the refused names are tried, so the same mark shows that none of them sent a
    // request and later finds the first one that was sent.
    const auto files = mark (Type::File);
    // "Rock" is an existing subfolder; "My Captures" is refused although this parent has no such
    // child; "a/b" and "up.." are unfit as path parts. The empty name also disables Create, but
    // its tooltip is left unchecked.
    for (const auto* refused : { "Rock", "My Captures", "a/b", "up..", "" })
    {
        type (*dialog, refused);
        EXPECT_FALSE (button (*dialog, "createButton").isEnabled()) << refused;
        if (juce::String (refused).isNotEmpty())
        {
            EXPECT_EQ (button (*dialog, "createButton").getTooltip(), "An item with this name already exists") << refused;
        }
    }
    // Return is a second way to confirm and must respect the disabled button. The editor still
    // holds the last refused name, the empty one.
    dialog->keyPressed (juce::KeyPress (juce::KeyPress::returnKey), nullptr);
    flush();
    EXPECT_EQ (mark (Type::File), files) << "Return with Create off sends nothing";
    type (*dialog, "rock");
    EXPECT_TRUE (button (*dialog, "createButton").isEnabled()) << "the check is case-sensitive";
    EXPECT_EQ (button (*dialog, "createButton").getTooltip(), "");

    // The editor takes 16 characters at most.
    editor (*dialog).setText ({}, true);
    // Inserted at the caret like typed text, so the editor's input limit applies: of the 17
    // letters, the last is dropped.
    editor (*dialog).insertTextAtCaret ("ABCDEFGHIJKLMNOPQ");
    EXPECT_EQ (editor (*dialog).getText().length(), 16);

    // Extra blanks are cleaned; the request names the parent; the plug-in flag only for presets.
    type (*dialog, "  Live   Set  ");
    // Leading and trailing blanks go and inner runs shrink to one, so "  Live   Set  " is sent as
    // "Live Set".
    click (*dialog, "createButton");
    ASSERT_TRUE (unitReceived (Type::File, files + 1));
    const auto created = sent<pb::FileMessage> (Type::File, files).front();
    EXPECT_EQ (created.action(), Action::CREATE);
    // The new folder has no key yet. The sidebar sends the parent's key and the name, and the unit
    // assigns the key it reports back.
    EXPECT_EQ (created.folder().key(), "");
    EXPECT_EQ (created.folder().parent_key(), "local_vc_root");
    EXPECT_EQ (created.folder().name(), "Live Set");
    EXPECT_FALSE (created.folder().is_plugin());
    EXPECT_EQ (window ("modalView"), nullptr);
    ASSERT_TRUE (until ([&] { return vcs ("Live Set") != nullptr; })) << "the folder under the key the unit gave it";
    EXPECT_EQ (vcs ("Live Set")->get ("parentKey").toString(), "local_vc_root");

    // A folder of the booted library this time, not one made by hand, because the unit has to
    // create the subfolder in it and report it under the parent's path plus "/Fresh".
    auto plugin = sidebar->showNewFolderModal (folder ("pluginPresets", "/opt/brantel/Plugins/Grit/User/Mine"), 0);
    ASSERT_NE (plugin, nullptr);
    type (*plugin, "Fresh");
    const auto before = mark (Type::File);
    // With an accepted name Return sends the request just as the Create button does.
    plugin->keyPressed (juce::KeyPress (juce::KeyPress::returnKey), nullptr);
    ASSERT_TRUE (unitReceived (Type::File, before + 1));
    EXPECT_TRUE (sent<pb::FileMessage> (Type::File, before).front().folder().is_plugin());
    EXPECT_TRUE (until ([&] { return folder ("pluginPresets", "/opt/brantel/Plugins/Grit/User/Mine/Fresh") != nullptr; }));
}

// Clicking the tree's own "New Folder" row has to register the dialog as the current one, as the
// menu does; a reported deletion would otherwise leave it open.
TEST_F (SidebarMenus, ANewFolderRowKeepsItsDialogForTheDeletionToClose)
{
    for (const juce::String tab : { "captures", "pluginPresets" })
    {
        ASSERT_NE (openOn (tab), nullptr);
        juce::String path;
        // The row is found by the end of its path because the part before it differs between the
        // two tabs. If several match, the last is used.
        for (const auto& shown : rows())
            if (shown.endsWith ("/New Folder"))
                path = shown;
        auto* item = dynamic_cast<velmo::layout::LambdaTreeViewItem*> (tree().findItemFromIdentifierString (path));
        ASSERT_NE (item, nullptr) << tab << ": " << rows().joinIntoString (" ");
        // Builds the row's component apart from the tree and gives it a size, so the click at (20,
        // 10) falls inside it whether or not the row is scrolled into view.
        auto made = item->componentMaker (*item);
        made->setSize (200, 34);
        const auto at = juce::Point<float> (20.0f, 10.0f);
        const auto now = juce::Time::getCurrentTime();
        // The release is delivered straight to the component, marked as a single click without a
        // drag: the press and release positions are the same.
        made->mouseUp (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at, juce::ModifierKeys(), 1.0f, 0.0f, 0.0f, 0.0f,
                                         0.0f, made.get(), made.get(), now, at, now, 1, false));
        auto dialog = window ("modalView");
        ASSERT_NE (dialog, nullptr) << tab;
        EXPECT_EQ (sidebar->currentDialog, dialog) << tab;
        // The payload is the tab followed by a folder key. The key "gone" belongs to no folder
        // here, so the dialog closes because the tab matches.
        velmo::malvor::common::services::post ("folderDeletedNotification", juce::StringArray { tab, "gone" });
        EXPECT_TRUE (until ([&] { return window ("modalView") == nullptr; })) << tab;
    }
}

TEST_F (SidebarMenus, RenameKeepsTheOwnNameOffAndTheTreeFollowsTheUnit)
{
    ASSERT_NE (openOn ("captures"), nullptr);
    ASSERT_TRUE (folderMenu (vcs ("Amps"), 2, "Edit name").contains ("Edit name"));
    auto dialog = window ("modalView");
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (sidebar->currentDialog, dialog);
    EXPECT_EQ (editor (*dialog).getText(), "Amps");
    EXPECT_EQ (text (*dialog, "createButton"), "Rename");
    // The name is checked when the text changes, so the untouched own name leaves Rename on,
    // whereas typing it back below turns it off.
    EXPECT_TRUE (button (*dialog, "createButton").isEnabled()) << "enabled until the text changes";

    // The new sibling has to go into the very list that holds "Amps", because a rename is checked
    // against the names beside the folder.
    auto* siblings = dynamic_cast<velmo::mvc::ListModelNode*> (vcs ("Amps")->getParent());
    ASSERT_NE (siblings, nullptr);
    siblings->addListItem (madeFolder ("Cabinet", "Cabinet", "localUser", {}), nullptr);
    type (*dialog, "Cabinet");
    EXPECT_FALSE (button (*dialog, "createButton").isEnabled()) << "a sibling's name";
    type (*dialog, "Amps");
    EXPECT_FALSE (button (*dialog, "createButton").isEnabled()) << "its own name, edited back";
    type (*dialog, "Cabs");
    ASSERT_TRUE (button (*dialog, "createButton").isEnabled());
    // Marked after the refused names have been typed, so the request found next comes from the
    // click.
    const auto files = mark (Type::File);
    click (*dialog, "createButton");
    ASSERT_TRUE (unitReceived (Type::File, files + 1));
    const auto renamed = sent<pb::FileMessage> (Type::File, files).front();
    EXPECT_EQ (renamed.action(), Action::UPDATE);
    EXPECT_EQ (renamed.type(), 2);
    // The request names the folder by its old key and carries the new name; the type 2 is the same
    // file type the menu was opened with.
    EXPECT_EQ (renamed.folder().key(), "Amps");
    EXPECT_EQ (renamed.folder().name(), "Cabs");
    EXPECT_EQ (window ("modalView"), nullptr);

    // The unit reports the folder by its own path ("1_q/Amps"): the tree's folder takes the
    // new name and keeps its key and captures; no second folder appears.
    auto amps = vcs ("Amps");
    // The tree is to change on the unit's report, which arrives later, so its texts are polled
    // rather than read once.
    ASSERT_TRUE (until ([&] { return treeTexts().contains ("Cabs"); })) << treeTexts().joinIntoString (" ");
    EXPECT_EQ (amps->get ("folderName").toString(), "Cabs");
    // Comparing the pointers shows that the existing node was updated, not replaced by a new one
    // under the same key.
    EXPECT_EQ (vcs ("Amps"), amps);
    EXPECT_EQ (capturesIn ("Amps"), 1);
    EXPECT_FALSE (treeTexts().contains ("Amps")) << treeTexts().joinIntoString (" ");
    EXPECT_EQ (vcs ("1_q/Amps"), nullptr);
}

TEST_F (SidebarMenus, DeleteTextsFitTheMessageAndSendTheChosenRemoval)
{
    ASSERT_NE (openOn ("captures"), nullptr);

    // A folder with captures: both removals, the library one relabelled.
    ASSERT_TRUE (folderMenu (vcs ("Amps"), 2, "Delete").contains ("Delete")) << shownEntries;
    auto dialog = window ("deleteFolderView");
    ASSERT_NE (dialog, nullptr);
    // The view depends on the content: a folder holding captures gets the window with both
    // removals, an empty one the shorter window checked further down.
    EXPECT_EQ (dialog->getViewFile(), "directoryDeleteFolderWindow.xml");
    EXPECT_EQ (runs (*dialog), "This will delete the *Amps* folder. Do you also want to delete the Velmo Captures it contains from your VCs Library?");
    EXPECT_EQ (text (*dialog, "removeButton"), "Delete Folder + VCs");
    EXPECT_EQ (text (*dialog, "deleteButton"), "Delete Folder");
    auto view = dialog->getView();
    auto label = view->getTree()->getComponent<velmo::layout::MultiTextLabel> ("message");
    // The message height is the text height rounded up plus 16. A text 60.3 high would give 61 +
    // 16 = 77.
    const double height = std::ceil (label->getTextHeight()) + 16.0;
    EXPECT_EQ (view->getNodeBounds ("message").items[3].number, height);
    // The window is 260 high for a message of 120 and changes by the difference: a message of 77
    // would give 260 + 77 - 120 = 217.
    EXPECT_EQ (view->getNodeBounds ("directoryDeleteFolderView").items[3].number, 260.0 + height - 120.0);
    // The buttons sit inside the window, the two answers 16 px from its right and bottom edges.
    const auto expectInside = [] (velmo::mvc::View& shown, const char* windowName, const juce::StringArray& buttons)
    {
        auto frame = shown.getTree()->getComponent<juce::Component> (windowName);
        ASSERT_NE (frame, nullptr);
        for (const auto& name : buttons)
        {
            auto button = shown.getTree()->getComponent<juce::Component> (name);
            ASSERT_NE (button, nullptr) << name;
            // Converted to the window's coordinates first, since a button's own bounds are
            // relative to its direct parent.
            const auto area = frame->getLocalArea (button.get(), button->getLocalBounds());
            EXPECT_TRUE (frame->getLocalBounds().contains (area)) << name << " at " << area.toString() << " in " << frame->getLocalBounds().toString();
        }
        // Both windows have "deleteButton" in the corner, so its right and bottom edges stand for
        // the margin of the answers.
        auto confirm = shown.getTree()->getComponent<juce::Component> ("deleteButton");
        const auto area = frame->getLocalArea (confirm.get(), confirm->getLocalBounds());
        EXPECT_EQ (frame->getWidth() - area.getRight(), 16);
        EXPECT_EQ (frame->getHeight() - area.getBottom(), 16);
    };
    // The new heights must be laid out before the buttons are measured.
    flush();
    expectInside (*view, "directoryDeleteFolderView", { "removeButton", "cancelButton", "deleteButton" });
    auto files = mark (Type::File);
    // This button removes the captures from the library too, which is the flag checked below;
    // "deleteButton" sends the same kind of request without it.
    click (*dialog, "removeButton");
    ASSERT_TRUE (unitReceived (Type::File, files + 1));
    const auto removed = sent<pb::FileMessage> (Type::File, files).front();
    EXPECT_EQ (removed.action(), Action::DELETE);
    EXPECT_EQ (removed.type(), 2);
    EXPECT_EQ (removed.folder().key(), "Amps");
    EXPECT_FALSE (removed.folder().is_factory());
    EXPECT_TRUE (removed.delete_from_library());
    // The folder leaves the model on the unit's report, not on the click.
    EXPECT_TRUE (until ([&] { return vcs ("Amps") == nullptr; }));

    // An empty folder: the short text and only "Delete Folder", which keeps the captures.
    auto empty = madeFolder ("Spare", "2_q/Spare", "localUser", {});
    // The unit doesn't know this folder, so the test stops at the request and does not wait for a
    // removal. File type 1 must come back as the request's type.
    dialog = sidebar->showDeleteFolderModal (empty, 1);
    ASSERT_NE (dialog, nullptr);
    flush();
    EXPECT_EQ (dialog->getViewFile(), "directoryDeleteEmptyFolderWindow.xml");
    EXPECT_EQ (runs (*dialog), "Deleting folder: *Spare*");
    // The empty window has no such button at all, whereas the setlist dialog has it but keeps it
    // hidden.
    EXPECT_EQ (dialog->getComponent ("removeButton"), nullptr);
    expectInside (*dialog->getView(), "directoryDeleteFolderView", { "cancelButton", "deleteButton" });
    files = mark (Type::File);
    click (*dialog, "deleteButton");
    ASSERT_TRUE (unitReceived (Type::File, files + 1));
    EXPECT_FALSE (sent<pb::FileMessage> (Type::File, files).front().delete_from_library());
    EXPECT_EQ (sent<pb::FileMessage> (Type::File, files).front().type(), 1);

    // A deletion reported for the open tab closes the dialog opened from the menu.
    folderMenu (vcs ("1_q"), 2, "New Subfolder");
    // A subfolder dialog opened through the menu is tracked like one opened from a row, so the
    // same notification closes it.
    ASSERT_NE (window ("modalView"), nullptr);
    velmo::malvor::common::services::post ("folderDeletedNotification", juce::StringArray { "captures", "gone" });
    EXPECT_TRUE (until ([&] { return window ("modalView") == nullptr; }));
}

// The dialogs are opened by index but must hold on to the setlist itself, because the list can
// change while they are open.
TEST_F (SidebarMenus, SetlistDialogsActOnTheSetlistTheyOpenedWith)
{
    ASSERT_NE (openOn ("presets"), nullptr);
    const auto setlists = directory().getAllPresetsFolders();
    // Entry 0 is the user root and entry 1 the setlist that is edited, so there must be at least
    // two.
    ASSERT_GE (setlists.size(), 2u);
    // Key and name are copied out before the rename, which changes both on the node.
    const auto liveKey = setlists[1]->get ("folderKey").toString();
    const auto liveName = setlists[1]->getName();
    auto list = directory().getPresetsSubfoldersNode();
    ASSERT_NE (list, nullptr);
    // Makes a setlist known only to the model, which lets the test add and remove entries without
    // the unit taking part.
    const auto customSetlist = [] (const juce::String& key)
    {
        auto made = velmo::mvc::ModelFactory::getInstance()->createModel ("presetSetlistModel.xml");
        made->set ("folderKey", key);
        made->set ("folderClass", juce::String ("custom"));
        return made;
    };

    // Edit: the name, a taken name refused, the rename sent for the setlist's key.
    auto edit = sidebar->showEditSetlistModal (1);
    ASSERT_NE (edit, nullptr);
    flush();
    EXPECT_EQ (text (*edit, "createButton"), "Rename");
    EXPECT_EQ (editor (*edit).getText(), liveName);
    type (*edit, "My Presets");
    EXPECT_FALSE (button (*edit, "createButton").isEnabled()) << "the user root's name";
    EXPECT_EQ (button (*edit, "createButton").getTooltip(), "An item with this name already exists");
    // Unlike a folder rename, a setlist's own name stays acceptable after it has been typed back.
    type (*edit, liveName);
    EXPECT_TRUE (button (*edit, "createButton").isEnabled()) << "its own name";
    type (*edit, "Fresh");
    auto files = mark (Type::File);
    click (*edit, "createButton");
    ASSERT_TRUE (unitReceived (Type::File, files + 1));
    const auto renamed = sent<pb::FileMessage> (Type::File, files).front();
    EXPECT_EQ (renamed.action(), Action::UPDATE);
    EXPECT_EQ (renamed.type(), 0);
    EXPECT_EQ (renamed.folder().key(), liveKey);
    EXPECT_EQ (renamed.folder().name(), "Fresh");
    // The unit's report re-keys the setlist, whose key is its path.
    const juce::String freshKey ("/media/p4/Presets/Fresh");
    // For a setlist the rename changes the key as well, so the test waits for the new path and
    // uses that key from here on.
    ASSERT_TRUE (until ([&] { return directory().getAllPresetsFolders()[1]->get ("folderKey").toString() == freshKey; }));
    EXPECT_EQ (directory().getAllPresetsFolders()[1]->getName(), "Fresh");

    // A setlist gone meanwhile: the dialog closes without a request.
    auto gone = customSetlist ("/media/p4/Presets/Gone");
    list->addListItem (gone, nullptr);
    flush();
    // The setlist was appended, so it is the last one in the combined list.
    edit = sidebar->showEditSetlistModal ((int) directory().getAllPresetsFolders().size() - 1);
    ASSERT_NE (edit, nullptr);
    flush();
    list->removeListItem (gone, nullptr);
    flush();
    // Marked after the setlist has been removed, so an unchanged count means that the click itself
    // sent nothing.
    files = mark (Type::File);
    click (*edit, "createButton");
    EXPECT_EQ (window ("modalView"), nullptr);
    EXPECT_EQ (mark (Type::File), files);

    // Delete: the texts, no library removal.
    presetMenu (1, "Delete setlist");
    auto dialog = window ("deleteFolderView");
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (sidebar->currentDialog, dialog);
    EXPECT_EQ (text (*dialog, "titleLabel"), "Deleting Setlist");
    // Cuts out the name between the asterisks, "delete *Fresh*" giving "Fresh", and compares it
    // with the setlist at the menu's index.
    EXPECT_EQ (runs (*dialog).fromFirstOccurrenceOf ("delete *", false, false).upToFirstOccurrenceOf ("*", false, false),
               directory().getAllPresetsFolders()[1]->getName());
    EXPECT_TRUE (runs (*dialog).startsWith ("Are you sure you want to delete *"));
    EXPECT_TRUE (runs (*dialog).endsWith ("* Setlist?\n\nThis action is permanent."));
    EXPECT_EQ (text (*dialog, "deleteButton"), "Delete");
    // The separate library removal does not apply to setlists, so its button and separator exist
    // in the view but stay hidden.
    EXPECT_FALSE (dialog->getComponent ("removeButton")->isVisible());
    EXPECT_FALSE (dialog->getComponent ("separator")->isVisible());

    // A setlist put in front of it meanwhile does not redirect the deletion.
    list->addListItem (0, customSetlist ("/media/p4/Presets/Other"), nullptr);
    flush();
    files = mark (Type::File);
    // The insertion at the front moved the setlist one place on, so an index remembered from the
    // opening would now hit another. The key in the request has to be the one the dialog opened
    // with.
    click (*dialog, "deleteButton");
    ASSERT_TRUE (unitReceived (Type::File, files + 1));
    const auto deleted = sent<pb::FileMessage> (Type::File, files).front();
    EXPECT_EQ (deleted.action(), Action::DELETE);
    EXPECT_EQ (deleted.type(), 0);
    EXPECT_EQ (deleted.folder().key(), freshKey);
    EXPECT_FALSE (deleted.delete_from_library());
}

TEST_F (SidebarMenus, DuplicateAndSavingDestinationReachTheUnit)
{
    ASSERT_NE (openOn ("captures"), nullptr);
    // Settings and file requests are counted separately, so this mark covers the settings messages
    // alone.
    auto settings = mark (Type::GeneralSettings);
    folderMenu (vcs ("1_q"), 2, "Set as saving destination");
    ASSERT_TRUE (unitReceived (Type::GeneralSettings, settings + 1));
    const auto destination = sent<pb::GeneralSettingsMessage> (Type::GeneralSettings, settings).front();
    // Asserted before the first entry is read, since indexing an empty list would be invalid.
    ASSERT_EQ (destination.download_destination_folders_size(), 1);
    EXPECT_EQ (destination.download_destination_folders (0).key(), "1_q");
    EXPECT_EQ (destination.download_destination_folders (0).type(), 2);

    // The unit reports the new destination; the tree marks the folder.
    ASSERT_TRUE (until ([&] { return directoryModel()->get ("vcSavingDestination").toString() == "1_q"; }));
    // Gathers "key:icon" for the rows one level below the top, so a failure prints every folder
    // with its icon.
    juce::StringArray folderIcons;
    for (const auto& top : sidebar->makeTreeItems())
        for (const auto& child : top.children)
            folderIcons.add (child.key + ":" + (child.icon != nullptr ? child.icon->getName() : juce::String()));
    EXPECT_TRUE (folderIcons.contains ("1_q:directoryFolderDefault.svg")) << folderIcons.joinIntoString (" ");

    auto files = mark (Type::File);
    folderMenu (vcs ("Amps"), 2, "Duplicate");
    ASSERT_TRUE (unitReceived (Type::File, files + 1));
    EXPECT_EQ (sent<pb::FileMessage> (Type::File, files).front().action(), Action::COPY);
    // The count is -1 until the copied folder arrives and 0 until it has a capture, so waiting for
    // 1 covers both steps.
    ASSERT_TRUE (until ([&] { return capturesIn ("Amps Copy") == 1; })) << "the copy and its capture";
    EXPECT_EQ (vcs ("Amps Copy")->get ("parentKey").toString(), "1_q");

    // A duplicated setlist is selected when the unit's copy arrives.
    browser()->set ("selectedSidebarItem", juce::String ("presets"));
    flush();
    // The count before duplicating; the copy has arrived once there is one more.
    const auto setlists = directory().getAllPresetsFolders().size();
    files = mark (Type::File);
    presetMenu (1, "Duplicate setlist");
    // The unit's copy may already have arrived (and been selected) while the menu closed.
    EXPECT_TRUE (sidebar->selectNewSetlist || directory().getAllPresetsFolders().size() == setlists + 1);
    ASSERT_TRUE (unitReceived (Type::File, files + 1));
    const auto copied = sent<pb::FileMessage> (Type::File, files).front();
    EXPECT_EQ (copied.action(), Action::COPY);
    EXPECT_EQ (copied.type(), 0);
    ASSERT_TRUE (until ([&] { return directory().getAllPresetsFolders().size() == setlists + 1; }));
    flush();
    // The selection is the path of the copy by its name, "Live Copy", under the presets root.
    EXPECT_EQ (browser()->get ("selectedPresetItem").toString(), "/treeRoot/PRESETS/Live Copy");
    // The request to select is used up by the copy; left on, it would apply to the next setlist
    // that arrives.
    EXPECT_FALSE (sidebar->selectNewSetlist);
    // The model's value was checked above; this checks that the tree row itself exists and shows
    // as selected.
    auto* shown = tree().findItemFromIdentifierString ("/treeRoot/PRESETS/Live Copy");
    ASSERT_NE (shown, nullptr);
    EXPECT_TRUE (shown->isSelected());
    auto copy = setlist ("/media/p4/Presets/Live Copy");
    ASSERT_NE (copy, nullptr);
    // The setlist can appear before its slots are filled, so the first slot's name is polled.
    EXPECT_TRUE (until ([&] { return copy->getItemUnchecked (0)->get ("name").toString() == "Opener"; })) << "the source's slots";
}
