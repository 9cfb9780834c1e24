// The impulse-response section's context menu, its rename windows (one IR, several at once)
// and the routing of its deletions to the delete windows.
#include "app/ui/directory/DirectoryIRsViewController.h"

#include "app/directory/IFileTypeInfoProvider.h"
#include "app/state/AuditionIrOnGridTask.h"
#include "app/state/DirectoryCloudTransferState.h"
#include "app/state/DirectorySectionCloudTransferState.h"
#include "app/state/DirectoryStateController.h"
#include "app/state/EditIRTask.h"
#include "app/state/MainStateController.h"
#include "app/ui/directory/DirectoryMediaWindows.h"
#include "app/ui/directory/DirectoryModals.h"
#include "app/ui/directory/PresetSectionRows.h"
#include "app/ui/layout/MalvorMenuItem.h"
#include "app/ui/shell/MalvorDialogViewController.h"
#include "velmo_layout/BoundsShiftingSiblings.h"
#include "velmo_layout/MultiTextLabel.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_layout/Tree.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"
#include "velmo_mvc_controllers/controllers/GenericDialogViewController.h"
#include "velmo_mvc_controllers/controllers/ModalWrapperOptions.h"

namespace velmo::malvor::common
{
using velmo::mvc::ListModelNode;
using velmo::mvc::ModelNode;
using namespace DirectoryMediaWindows;

namespace
{
using Dialog = velmo::mvc::ViewController;
using Key = velmo::mvc::GenericDialogViewController::KeyPressSpec;
using Pairs = std::vector<DirectoryUtils::FolderModelPair>;

// Passes a missing browser on as a null list, which the callers either test for or hand on.
std::shared_ptr<ListModelNode> selectedPathsOf (const std::shared_ptr<ModelNode>& browser)
{
    return browser != nullptr ? browser->getSubModel<ListModelNode> ("selectedPaths") : nullptr;
}
} // namespace

//==============================================================================
// The context menu.
void DirectoryIRsViewController::performShowContextMenu (juce::Component* component, int cellIndex)
{
    // The helper delivers the targets before the folder, whereas fillContextMenu takes the folder
    // first, so the arguments change places here.
    openContextMenuAtPointer (component, cellIndex,
                              [this] (juce::PopupMenu& menu, const Items& targets, std::shared_ptr<ModelNode> folder, std::shared_ptr<ModelNode> directoryBrowser)
                              { fillContextMenu (menu, folder, targets, directoryBrowser); });
}

// The folder's kind decides which entries exist, and the targets decide which of them are
// available. The cloud gets Download and Delete; downloads and factory folders get no entries of
// their own; user folders, and other kinds such as the root, get the full set. The actions run
// after this method has returned, so they hold copies of the targets, folder and browser.
void DirectoryIRsViewController::fillContextMenu (juce::PopupMenu& menu, std::shared_ptr<ModelNode> folder, const Items& targets,
                                                  std::shared_ptr<ModelNode> directoryBrowser)
{
    const auto kind = textOf (folder.get(), "folderType");
    const bool inCloud = kind == "cloud", inDownloads = kind == "downloads", inFactory = kind == "localFactory", inUser = kind == "localUser";
    const bool restricted = inCloud || inDownloads || inFactory;
    // Reads as two cases: for cloud and downloads the answer is whether it is the cloud, for the
    // rest whether it is not the factory folder. So cloud and user folders show Delete, downloads
    // and factory do not.
    const bool deleteShown = inCloud || inDownloads ? inCloud : ! inFactory;
    const bool any = ! targets.empty(), single = targets.size() == 1;
    // The test for a non-empty list is needed because all_of is true for an empty range, which
    // would make Download available with nothing to fetch.
    const bool allCloud = any && std::all_of (targets.begin(), targets.end(), [] (const auto& t) { return flagOf (t.get(), "isCloud"); });
    // Paste needs a clipboard, something on it, and its consent to this folder, tested in that
    // order so that a null board is not touched. The result is fixed when the menu is built.
    auto* board = getSectionClipboard (0);
    const bool canPaste = board != nullptr && board->getNumCopiedItems() > 0 && board->canPaste (folder);
    // Taken while the menu is built, so copied or cut items are recorded with the folder they were
    // shown in, even if the selection changes before an entry is chosen.
    const auto folderKey = getSelectedFolderKey();

    using layout::addMalvorMenuItem;
    if (inCloud)
        addMalvorMenuItem (menu, menuItemStyle (*this, "directoryDownloadMenuItem"), "Download", false, allCloud, guarded (*this, [this, targets, directoryBrowser]
        {
            // Looked up again, since the state present when the menu was built may be gone when
            // the entry is chosen.
            auto* state = directoryState();
            if (state == nullptr || getDirectoryQueries() == nullptr)
                return;
            // The selection is cleared only after the transfer has been accepted; a refusal keeps
            // the IRs selected.
            if (state->getCloudTransferState().getSectionState (*getDirectoryQueries()).downloadModels (targets, {}, {}))
                if (auto selection = selectedPathsOf (directoryBrowser))
                    selection->clearListItems (nullptr);
        }));
    // The test for a single target must stand first: front() on an empty list is undefined, and
    // the short circuit keeps it from being reached. The action relies on the same condition when
    // it takes the first target.
    if (! restricted)
        addMalvorMenuItem (menu, menuItemStyle (*this, "directoryOpenOnGridMenuItem"), "Open on Grid", false, single && ! flagOf (targets.front().get(), "isCloud"),
                           guarded (*this, [this, targets] { auditionIr (targets.front()); }));
    menu.addSeparator();
    if (! restricted)
    {
        addAddRemoveFavoritesMenuItem (menu, targets, any);
        // Available as soon as one target is local: two local IRs and one cloud IR pass, a
        // selection of cloud IRs alone does not.
        addMalvorMenuItem (menu, menuItemStyle (*this, "gridMenuItem"), "Edit details", false, any && ! allCloud,
                           guarded (*this, [this, targets, directoryBrowser]
                           {
                               // One IR gets the simple name window. For several, the models are
                               // first stored in the browser model under "editedModels", and only
                               // then is the bulk window opened.
                               if (targets.size() == 1)
                                   showEditIrWindow (directoryBrowser, targets.front());
                               else if (directoryBrowser != nullptr)
                               {
                                   fillEditedModels ("editedModels", targets, *directoryBrowser);
                                   auto selection = selectedPathsOf (directoryBrowser);
                                   // The number comes from the browser's selected paths, not from
                                   // the targets, and 0 stands for a missing list, which
                                   // performEditSelection turns away.
                                   performEditSelection (selection != nullptr ? (unsigned long) selection->getNumItems() : 0ul);
                               }
                           }));
        // Shared by Copy and Cut, which differ only in the flag. The toast appears only when the
        // clipboard took the items, so it does not announce a copy that failed.
        const auto toClipboard = [this, targets, folderKey] (bool cut)
        {
            auto* retained = getSectionClipboard (0);
            if (retained != nullptr && (cut ? retained->cutItems (targets, folderKey) : retained->copyItems (targets, folderKey)))
                showCopiedToClipboardToast (*retained);
        };
        addMalvorMenuItem (menu, menuItemStyle (*this, "directoryCopyMenuItem", true), "Copy", false, any, guarded (*this, [toClipboard] { toClipboard (false); }));
        // Cut would take the IR out of its folder, so it needs a user folder as well as a target;
        // at the library root the entry is displayed but unavailable.
        addMalvorMenuItem (menu, menuItemStyle (*this, "directoryCutMenuItem", true), "Cut", false, any && inUser,
                           guarded (*this, [toClipboard] { toClipboard (true); }));
        // Pastes into the folder the menu was opened for, while the pasteItems command uses the
        // folder selected at that moment.
        addMalvorMenuItem (menu, menuItemStyle (*this, "directoryPasteMenuItem", true), "Paste", false, canPaste,
                           guarded (*this, [this, folder] { pasteClipboardIntoFolder (folder); }));
    }
    // The selection list and the pairs of folder and item are put together when the entry is
    // chosen, from the targets and folder the menu was built with.
    if (deleteShown)
        addMalvorMenuItem (menu, menuItemStyle (*this, "directoryDeleteMenuItem"), "Delete", false, any, guarded (*this, [this, targets, folder, directoryBrowser]
        { showDeleteIRsModal (selectedPathsOf (directoryBrowser), pairsOf (folder, targets)); }));
}

//==============================================================================
// Renaming.
void DirectoryIRsViewController::editSelectedItems()
{
    const auto selected = getSelectedCellModels();
    auto browser = getDirectoryBrowserModel();
    // Makes the same split as the menu's "Edit details", but works on the selected cells instead
    // of the menu's targets. A missing browser stops only the bulk path here, as the name window
    // is handed the browser as it is.
    if (selected.size() == 1)
    {
        showEditIrWindow (browser, selected.front());
        return;
    }
    if (browser == nullptr)
        return;
    fillEditedModels ("editedModels", selected, *browser);
    auto selection = selectedPathsOf (browser);
    performEditSelection (selection != nullptr ? (unsigned long) selection->getNumItems() : 0ul);
}

void DirectoryIRsViewController::performEditSelection (unsigned long count)
{
    // Expects the edited models to be in the browser model already; both callers fill them before
    // calling.
    auto browser = getDirectoryBrowserModel();
    if (count < 2 || browser == nullptr)
        return;
    // Set before the dialog is created, so the value is in place by the time the window is built.
    browser->set<int> ("editedFileType", 1);
    auto dialog = DirectoryModals::createDialog (*this, velmo::mvc::ModalWrapperControllerOptions()
                                                            .attachedToRoot()
                                                            .withName ("renameIRsView")
                                                            .withDefinition ("directoryBulkRenameViewController.xml")
                                                            .withType ("directoryBulkRenameViewController")
                                                            .asModal());
    if (dialog == nullptr)
        return;
    // The callback runs once the window appears, after this method has returned, so it keeps its
    // own copy of the count; 3 gives "Rename 3 Impulse Responses". The height test on the metadata
    // section also makes repeated appearances harmless: once collapsed to 0, it does not shift the
    // parts below a second time.
    dialog->setAppearCallback ([count] (Dialog& shown)
    {
        if (! shown.isViewLoaded())
            return;
        if (auto title = shown.getView()->getTree()->getComponent<velmo::layout::TextLabel> ("titleLabel"))
            title->setText ("Rename " + juce::String ((juce::int64) count) + " Impulse Responses", juce::dontSendNotification);
        // No metadata for impulse responses: the parts below it move up.
        if (auto section = shown.getComponent ("metadataViewSection"); section != nullptr && section->getHeight() > 0)
            velmo::layout::setBoundsShiftingSiblings (*section, section->getX(), section->getY(), section->getWidth(), 0);
    });
    // Escape and the cancel button share one action, so both leave the window in the same way,
    // without renaming anything here.
    dialog->addKeyPressAction (Key { juce::KeyPress::escapeKey, 0 }, close);
    dialog->setButtonAction ("cancelButton", close);
}

// The name window is shared, and this method supplies the IR's part: a function giving the local
// root folder, the title, and what to do with the entered name. The last function holds the IR
// itself, so the node stays alive for as long as the window keeps that function.
void DirectoryIRsViewController::showEditIrWindow (std::shared_ptr<ModelNode> browser, std::shared_ptr<ModelNode> ir)
{
    auto dialog = openNameWindow (
        *this, "directoryRenameWindowViewController.xml", "editIRView", browser, ir,
        [] { return directoryState() != nullptr ? directoryState()->getLocalIRsRootFolder() : nullptr; },
        [] (Dialog& shown)
        {
            if (auto title = shown.getView()->getTree()->getComponent<velmo::layout::TextLabel> ("titleLabel"))
                title->setText ("Rename Impulse Response", juce::dontSendNotification);
        },
        [ir] (const juce::String& name)
        {
            // Without a unit there is nothing to send to: the window closes all the same.
            if (auto* main = getMainStateController())
                EditIRTask (*main, ir, name).execute();
        });
    // Everything below attaches to the window, so it ends here when none was opened.
    if (dialog == nullptr)
        return;
    dialog->addKeyPressAction (Key { juce::KeyPress::escapeKey, 0 }, close);
    // An IR deleted while its window is open takes the window with it.
    observeItemDeletedForModal (dialog, { { getSelectedIRFolder(), ir } });
}

//==============================================================================
// Deleting.
void DirectoryIRsViewController::deleteSelectedItems()
{
    // Takes the folder and cells as they are now and then joins the menu's Delete, so both ways
    // lead to the same choice of window.
    showDeleteIRsModal (getDirectoryBrowserSelectedPaths(), pairsOf (getSelectedIRFolder(), getSelectedCellModels()));
}

void DirectoryIRsViewController::showDeleteIRsModal (std::shared_ptr<ListModelNode> selection, const Pairs& pairs)
{
    auto* queries = getDirectoryQueries();
    // The empty case must leave here, because the folder and name are read from pairs.front()
    // below.
    if (pairs.empty() || queries == nullptr)
        return;
    // The first pair can speak for all of them, since the callers pair one folder with every item.
    // The root is tested before the cloud flag, so at the root the library window opens even if an
    // item is a cloud one.
    if (textOf (pairs.front().folder.get(), "folderKey") == "local_ir_root")
    {
        // Only a window that was really opened is tied to its IRs, so that it goes away if they
        // are deleted in the meantime.
        if (auto modal = DirectoryModals::showDeleteFromLibraryModal (*this, selection, pairs, *queries))
            observeItemDeletedForModal (modal, pairs);
        return;
    }
    // Any cloud IR among them, not only the first, needs the cloud's window.
    if (std::any_of (pairs.begin(), pairs.end(), [] (const auto& pair) { return flagOf (pair.item.get(), "isCloud"); }))
    {
        if (auto modal = DirectoryModals::showDeleteFromCloudFolderModal (*this, selection, pairs, *queries))
            observeItemDeletedForModal (modal, pairs);
        return;
    }

    // Count and names are worked out now and copied into the callback below, so the window
    // describes the IRs as they were when deletion was requested, even if a name changes before it
    // appears.
    const int n = (int) pairs.size();
    const auto name = textOf (pairs.front().item.get(), "name");
    const auto folderName = folderDisplayName (pairs.front().folder);
    // This window gets its pairs as the last argument, where the two cases above attach the
    // observer themselves after opening.
    DirectoryModals::showRemoveFromFolderModal (*this, "deleteIRsView", selection, pairs, 1, [=] (Dialog& shown)
    {
        const auto colour = shown.getColour ("N100");
        using DirectoryModals::textRun;
        std::vector<velmo::layout::MultiTextLabel::TextItem> runs;
        // The names are runs of their own so they can be set in style 3 between wording in style
        // 1. For an IR "Room" in a folder "Live" the text begins "This will remove Room from the
        // Live folder". With several IRs only the folder is named.
        if (n == 1)
            runs = { textRun ("This will remove ", 1, colour), textRun (name, 3, colour), textRun (" from the ", 1, colour), textRun (folderName, 3, colour),
                     textRun (" folder, but it will still remain in the IRs Library and any other folders.\n\nDo you want to delete ", 1, colour),
                     textRun (name, 3, colour), textRun (" from the IRs Library as well?", 1, colour) };
        else
            runs = { textRun ("This will remove the selected Impulse Responses from the ", 1, colour), textRun (folderName, 3, colour),
                     textRun (" folder, but it will still remain in the IRs Library and any other folders.\n\nDo you want to delete the selected Impulse "
                              "Responses from the IRs Library as well?",
                              1, colour) };
        if (auto title = shown.getView()->getTree()->getComponent<velmo::layout::TextLabel> ("titleLabel"))
            title->setText (n == 1 ? juce::String ("Are you sure you want to remove this IR?")
                                   : "Are you sure you want to remove " + juce::String (n) + " Impulse Responses?",
                            juce::dontSendNotification);
        if (auto message = shown.getView()->getTree()->getComponent<velmo::layout::MultiTextLabel> ("message"))
            message->setTextItems (runs);
        // The message offers two outcomes, removal from this folder or deletion from the library
        // too, so the remove button and the separator are made visible for it. A name absent from
        // the window's definition is skipped.
        for (const char* shownName : { "removeButton", "separator" })
            if (auto component = shown.getComponent (shownName))
                component->setVisible (true);
    }, pairs);
}
} // namespace velmo::malvor::common
