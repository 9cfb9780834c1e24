// The sidebar rows' more-button menus and the folder and setlist dialogs they open.

#include "app/ui/directory/DirectoryBrowserViewController.h"

#include "app/core/UniqueName.h"
#include "app/state/DirectoryFolderStateController.h"
#include "app/state/DirectoryStateController.h"
#include "app/state/DuplicateFolderTask.h"
#include "app/state/DuplicateSetlistTask.h"
#include "app/state/MainStateController.h"
#include "app/ui/directory/DirectoryModals.h"
#include "app/ui/layout/MalvorNameTextEditor.h"
#include "app/ui/shell/MalvorDialogViewController.h"
#include "app/usb/UsbController.h"
#include "app/usb/senders/FileMessageSender.h"
#include "app/usb/senders/GeneralSettingsMessageSender.h"
#include "velmo_layout/MultiTextLabel.h"
#include "velmo_layout/TextButton.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"
#include "velmo_mvc_controllers/controllers/ModalWrapperOptions.h"

namespace velmo::malvor::common
{
namespace
{
using velmo::mvc::ModelNode;
using Dialog = velmo::mvc::ViewController;
using KeySpec = velmo::mvc::GenericDialogViewController::KeyPressSpec;

// These values run without gaps from pluginFiles to captureFiles, and showFolderMenu rejects
// anything outside those two ends. A new type placed after captureFiles would need that check
// moved, as well as the choices below that treat "not captures" as impulse responses.
constexpr int pluginFiles = 0;
constexpr int irFiles = 1;
constexpr int captureFiles = 2;
// Callers fold reserved and unsendable names into the same flag as duplicates, so this text
// appears for those cases too.
const juce::String takenTooltip { "An item with this name already exists" };

// Looked up afresh on each call and null while there is no main controller, so callers test the
// result before using it.
DirectoryStateController* directory()
{
    auto* main = getMainStateController();
    return main != nullptr ? main->getDirectoryStateController() : nullptr;
}

// A null node or a missing property reads as an empty string. That lets callers compare properties
// without checking first, but it also means an empty result does not tell which of the two was
// missing.
juce::String textOf (const std::shared_ptr<ModelNode>& node, const char* property)
{
    return node != nullptr && node->hasProperty (property) ? node->get (property).toString() : juce::String();
}

// Gives null until the dialog's view is loaded, and callers treat a null component as nothing to
// do.
template <typename T>
std::shared_ptr<T> find (Dialog& dialog, const char* name)
{
    return dialog.isViewLoaded() ? dialog.getView()->getTree()->getComponent<T> (name) : nullptr;
}

// Takes just the dialog, so it can be passed directly as a button or key action as well as called
// at the end of a handler.
void close (Dialog& dialog) { dialog.closeSelf (velmo::mvc::ViewController::AllowClosing::TopLevelOnly); }

using DirectoryModals::textRun;
using DirectoryModals::windowOptions;

/** A closed menu hides its row's more button (the row may have gone meanwhile). */
void hideMoreButton (const juce::Component::SafePointer<juce::Button>& button)
{
    // The safe pointer turns null once the button is deleted. The flag is kept on the button's
    // parent, not on the button, so a button that has been detached from its row is skipped as
    // well.
    if (auto* stillThere = button.getComponent(); stillThere != nullptr && stillThere->getParentComponent() != nullptr)
    {
        stillThere->getParentComponent()->getProperties().set ("moreButtonVisible", false);
        stillThere->getParentComponent()->repaint();
    }
}

// The result may be null, and the handlers below pass it to the message senders as it is.
usb::DataSender* unitSender()
{
    auto* main = getMainStateController();
    return main != nullptr ? main->getUsbController() : nullptr;
}

std::shared_ptr<velmo::mvc::ListModelNode> subfoldersOf (const std::shared_ptr<ModelNode>& folder)
{
    return folder != nullptr ? folder->getSubModel<velmo::mvc::ListModelNode> ("subfolders") : nullptr;
}

// Accepts null and returns a vector by value. This lets loops take the raw pointer from a
// temporary subfolder list: the temporary is gone once the loop starts, but the returned vector
// still holds shared ownership of its nodes.
std::vector<std::shared_ptr<ModelNode>> itemsOf (const velmo::mvc::CollectionModelNode* list)
{
    return list != nullptr ? list->getItems() : std::vector<std::shared_ptr<ModelNode>>();
}

// The comparison is exact and case-sensitive, so "Rock" and "rock" do not clash.
bool hasName (const std::vector<std::shared_ptr<ModelNode>>& folders, const juce::String& name)
{
    return std::any_of (folders.begin(), folders.end(), [&] (const auto& folder) { return textOf (folder, "folderName") == name; });
}

// Everything except captures maps to the impulse response root, pluginFiles included, so callers
// rule out pluginFiles before using the key.
juce::String rootKeyOf (int fileType) { return fileType == captureFiles ? "local_vc_root" : "local_ir_root"; }
// The name that may not be given to a folder directly under the root of that type. Plugin folders
// have none, which shows as an empty string.
juce::String reservedNameOf (int fileType) { return fileType == captureFiles ? "My Captures" : fileType == irFiles ? "My IRs" : juce::String(); }

/** A cleaned name the unit cannot take as a path part. */
bool isUnsafeName (const juce::String& name) { return name.containsChar ('/') || name.contains (".."); }

// Looks at the whole tree below the folder. Files are the folder node's own items, while
// subfolders sit in a separate list, so both are examined. A folder holding nothing but empty
// subfolders counts as empty; if A holds B and B holds one file, B returns false and so does A. A
// null folder counts as empty.
bool isFolderEmpty (const std::shared_ptr<ModelNode>& folder)
{
    if (folder == nullptr)
        return true;
    // A node that is not a collection has no items of its own to count, so the answer then rests
    // on its subfolders.
    if (auto* entries = dynamic_cast<const velmo::mvc::CollectionModelNode*> (folder.get()); entries != nullptr && entries->getNumItems() > 0)
        return false;
    for (const auto& sub : itemsOf (subfoldersOf (folder).get()))
        if (! isFolderEmpty (sub))
            return false;
    return true;
}

// The node's own name wins and the folderName property is the fallback. Display and duplicate
// checks both go through here, so that a name is compared in the form in which it is shown.
juce::String setlistName (const std::shared_ptr<ModelNode>& setlist)
{
    if (setlist == nullptr)
        return {};
    return setlist->getName().isNotEmpty() ? setlist->getName() : textOf (setlist, "folderName");
}

std::shared_ptr<ModelNode> setlistAt (int index)
{
    auto* state = directory();
    if (state == nullptr)
        return nullptr;
    // The index refers to the list as it is at this moment. The lower bound is tested before the
    // cast to size_t, since a negative index would otherwise become a huge one.
    const auto folders = state->getAllPresetsFolders();
    return index >= 0 && index < (int) folders.size() ? std::shared_ptr<ModelNode> (folders[(size_t) index]) : nullptr;
}

/** Whether the setlist is still one of the presets collections. */
bool isStillListed (const std::shared_ptr<ModelNode>& setlist)
{
    auto* state = directory();
    if (state == nullptr || setlist == nullptr)
        return false;
    // Compares node identity, not name or position, so another setlist that has taken over the
    // same name or index does not match.
    for (const auto& folder : state->getAllPresetsFolders())
        if (folder.get() == setlist.get())
            return true;
    return false;
}

// The button's enabled state is also the gate that the confirm handlers read, because the Return
// key reaches them without going through the button. A name that is merely too short disables the
// button with no tooltip; a taken one disables it and says why.
void setCreateState (Dialog& shown, bool longEnough, bool taken)
{
    if (auto create = find<velmo::layout::TextButton> (shown, "createButton"))
    {
        create->setEnabled (longEnough && ! taken);
        create->setTooltip (taken ? takenTooltip : juce::String());
    }
}

void setLabel (Dialog& shown, const char* name, const juce::String& text)
{
    if (auto label = find<velmo::layout::TextLabel> (shown, name))
        label->setText (text, juce::dontSendNotification);
}

void focus (const std::shared_ptr<juce::Component>& component)
{
    // In JUCE a component has to be showing on screen before it can take the keyboard focus.
    if (component != nullptr && component->isShowing())
        component->grabKeyboardFocus();
}

enum MenuEntry
{
    // Starts at 1 because JUCE uses 0 for a menu dismissed without a choice. Both menu handlers
    // let 0 fall through without an action.
    duplicateEntry = 1,
    newSubfolderEntry,
    editNameEntry,
    pasteEntry,
    deleteEntry,
    savingDestinationEntry,
    editSetlistEntry,
    deleteSetlistEntry
};
} // namespace

//==============================================================================
// Menus.
void DirectoryBrowserViewController::showPresetMenu (juce::Button& button, int collectionIndex)
{
    auto* state = directory();
    bool canDuplicate = false;
    // Duplicating adds one setlist, so the presets section is asked whether its model can hold one
    // more. The answer is captured when the menu is opened and is not worked out again when an
    // entry is chosen.
    if (state != nullptr && state->getPresetsInfoProvider() != nullptr)
        canDuplicate = state->getLimitsState().getSection (*state->getPresetsInfoProvider()).canFolderHold (state->getPresetsModel(), 1);

    // The row may be rebuilt while the menu is open, so the callback keeps a pointer that clears
    // itself when the button is deleted.
    juce::Component::SafePointer<juce::Button> safeButton (&button);
    showToggleButtonMenu (
        button, getDefaultMenuOptions().withTargetComponent (&button).withDeletionCheck (button), "malvorMenu",
        [canDuplicate, collectionIndex] (juce::PopupMenu& menu)
        {
            if (canDuplicate)
                menu.addItem (duplicateEntry, "Duplicate setlist");
            // The collection at index 0 can be duplicated but neither edited nor deleted from
            // here.
            if (collectionIndex != 0)
            {
                menu.addItem (editSetlistEntry, "Edit setlist details");
                menu.addItem (deleteSetlistEntry, "Delete setlist");
            }
        },
        [this, weak = weak_from_this(), safeButton, collectionIndex] (int chosen)
        {
            // The choice arrives after this method has returned, when the controller may already
            // be destroyed. The captured this may be used only once the weak pointer has been
            // locked successfully.
            if (weak.lock() == nullptr)
                return;
            // Runs before the choice is examined, so that a dismissed menu hides the button too.
            hideMoreButton (safeButton);
            if (chosen == duplicateEntry)
            {
                // Raised before the task is executed, so the flag is already set should the new
                // setlist turn up while the task is running.
                selectNewSetlist = true;
                if (auto* main = getMainStateController())
                    DuplicateSetlistTask (*main, collectionIndex).execute();
            }
            else if (chosen == editSetlistEntry)
                currentDialog = showEditSetlistModal (collectionIndex);
            else if (chosen == deleteSetlistEntry)
                currentDialog = showDeleteSetlistModal (collectionIndex);
        });
}

// Derives the menu's permissions from facts the caller has already put into data: folder, isTop
// and clipboard must be filled in first. Within the method isFactory has to come first, as later
// lines read it.
void DirectoryBrowserViewController::completeFolderMenuData (SubfoldersToggleButtonData& data, const juce::String& rootKey, bool hasSavingDestination,
                                                             bool hasItemLimit, const DirectorySectionLimitsState* limits)
{
    data.isFactory = textOf (data.folder, "folderType") == "localFactory";
    // Just the top user folder and its direct children qualify. For captures, a folder whose
    // parentKey is "local_vc_root" passes, while one nested a level deeper has another parentKey
    // and fails.
    data.canBeSavingDestination = hasSavingDestination && ! data.isFactory && (data.isTop || textOf (data.folder, "parentKey") == rootKey);
    // Plugin folders arrive without a clipboard, which leaves this false for them.
    data.canPaste = data.clipboard != nullptr && data.clipboard->canPaste (data.folder);
    data.canAddItems = limits != nullptr && limits->canFolderHold (data.folder, 1);
    // Duplicating copies the subfolders too, so the limit is checked against the whole folder
    // tree, whereas canAddItems asks about a single item.
    data.canDuplicate = hasItemLimit && limits != nullptr && limits->canAddFolderTree (data.folder);
    data.canDelete = ! data.isTop && ! data.isFactory;
}

// Gathers what the menu needs to know about the folder, has completeFolderMenuData work out the
// permissions, and then hands the result to prepareAndShowToggleButton. Without state, folder,
// provider or a known file type no menu is shown.
void DirectoryBrowserViewController::showFolderMenu (juce::Button& button, std::shared_ptr<ModelNode> folder, int fileType)
{
    auto* state = directory();
    if (state == nullptr || folder == nullptr || fileType < pluginFiles || fileType > captureFiles)
        return;
    auto* provider = fileType == captureFiles ? state->getVCsInfoProvider() : fileType == irFiles ? state->getIRsInfoProvider()
                                                                                                  : state->getPluginPresetsInfoProvider();
    if (provider == nullptr)
        return;

    SubfoldersToggleButtonData data;
    data.button = &button;
    data.fileType = fileType;
    data.folder = folder;
    juce::String rootKey;
    // A plugin folder is recognised as top by its properties. The other two types compare the node
    // itself with the default user folder, and they alone get a clipboard and a root key.
    if (fileType == pluginFiles)
        data.isTop = textOf (folder, "folderType") == "localUser" && textOf (folder, "folderClass") == "embedded";
    else
    {
        // Kept as a pointer, not a copy, so a later paste works on the clipboard as it is when the
        // entry is chosen, although canPaste was decided when the menu opened.
        data.clipboard = &state->getClipboardsState().getActiveClipboard (*provider);
        rootKey = rootKeyOf (fileType);
        const std::shared_ptr<ModelNode> top = fileType == captureFiles ? std::shared_ptr<ModelNode> (state->getDefaultUserVCsFolder())
                                                                        : std::shared_ptr<ModelNode> (state->getDefaultUserIRsFolder());
        data.isTop = top != nullptr && top.get() == folder.get();
    }
    // For plugin folders both flags passed below become false, which removes "Duplicate" and "Set
    // as saving destination" from their menu whatever the provider reports.
    const bool managed = fileType != pluginFiles;
    completeFolderMenuData (data, rootKey, managed && provider->hasSavingDestination(), managed && provider->getItemLimit().has_value(),
                            &state->getLimitsState().getSection (*provider));
    prepareAndShowToggleButton (std::move (data));
}

// Builds the menu from the finished data and carries out the chosen entry. Both callbacks hold
// their own copy of data, which keeps the folder node alive until the menu is done with it.
void DirectoryBrowserViewController::prepareAndShowToggleButton (SubfoldersToggleButtonData data)
{
    if (data.button == nullptr)
        return;
    auto directoryModel = getMainSubModel ("directory");
    // Plugin files read the impulse response destination here, which has no effect because
    // canBeSavingDestination is false for them.
    const auto destination = textOf (directoryModel, data.fileType == captureFiles ? "vcSavingDestination" : "irSavingDestination");
    const bool isDestination = textOf (data.folder, "folderKey") == destination;

    juce::Component::SafePointer<juce::Button> safeButton (data.button);
    showToggleButtonMenu (
        *data.button, getDefaultMenuOptions().withTargetComponent (data.button), "malvorMenu",
        [data, isDestination] (juce::PopupMenu& menu)
        {
            // Top and factory folders can be neither renamed nor deleted. A factory folder also
            // loses the duplicate and subfolder entries, while a top user folder keeps them if the
            // limits allow.
            const bool fixed = data.isTop || data.isFactory;
            if (data.canDuplicate && ! data.isFactory)
                menu.addItem (duplicateEntry, "Duplicate");
            if (data.canAddItems && ! data.isFactory)
                menu.addItem (newSubfolderEntry, "New Subfolder");
            if (! fixed)
                menu.addItem (editNameEntry, "Edit name");
            // Shown greyed out when nothing can be pasted, unlike the entries above, which are
            // left out when they do not apply.
            if (data.fileType == irFiles || data.fileType == captureFiles)
                menu.addItem (pasteEntry, "Paste here", data.canPaste);
            if (! fixed)
                menu.addItem (deleteEntry, "Delete", data.canDelete);
            // The folder that is already the destination keeps the entry, but disabled.
            if (data.canBeSavingDestination)
                menu.addItem (savingDestinationEntry, "Set as saving destination", ! isDestination);
        },
        [this, weak = weak_from_this(), safeButton, data] (int chosen)
        {
            if (weak.lock() == nullptr)
                return;
            hideMoreButton (safeButton);
            const auto key = textOf (data.folder, "folderKey");
            switch (chosen)
            {
                case duplicateEntry:
                    if (auto* main = getMainStateController())
                        DuplicateFolderTask (*main, key, data.fileType).execute();
                    break;
                case newSubfolderEntry: currentDialog = showNewFolderModal (data.folder, data.fileType); break;
                case editNameEntry: currentDialog = showRenameFolderModal (data.folder, data.fileType); break;
                case pasteEntry:
                    if (data.clipboard != nullptr && data.folder != nullptr)
                        data.clipboard->paste (data.folder, {});
                    break;
                case deleteEntry: currentDialog = showDeleteFolderModal (data.folder, data.fileType); break;
                case savingDestinationEntry: GeneralSettingsMessageSender (unitSender()).updateDownloadDestination (data.fileType, key); break;
                default: break;
            }
        });
}

//==============================================================================
// Folder dialogs.
std::shared_ptr<MalvorDialogViewController> DirectoryBrowserViewController::showNewFolderModal (std::shared_ptr<ModelNode> parentFolder, int fileType)
{
    // Reuses the setlist naming window. Both the text change handler and the create action judge
    // the name through refused, so the button state and the final decision follow the same rules.
    auto dialog = DirectoryModals::createDialog (*this, windowOptions ("modalView", "directoryAddSetlistWindow.xml"));
    if (dialog == nullptr || parentFolder == nullptr)
        return dialog;

    // The check ends up stored in the dialog's own editor. A shared pointer there would make the
    // dialog own itself, and it would not be freed.
    std::weak_ptr<MalvorDialogViewController> weak = dialog;
    // Taken or reserved, and whether the name may be sent at all.
    const auto refused = [parentFolder, fileType] (const juce::String& clean)
    {
        // The subfolders are read again on every call, so a folder that appears while the dialog
        // is open is taken into account.
        const bool taken = hasName (itemsOf (subfoldersOf (parentFolder).get()), clean);
        // The reserved name is refused only directly under the root. With captures, "My Captures"
        // is refused when the parent's key is "local_vc_root" but allowed in a folder further
        // down.
        const bool reserved = fileType != pluginFiles && textOf (parentFolder, "folderKey") == rootKeyOf (fileType) && clean == reservedNameOf (fileType);
        return taken || reserved || isUnsafeName (clean);
    };
    const auto check = [weak, refused]
    {
        auto shown = weak.lock();
        if (shown == nullptr)
            return;
        if (auto editor = find<layout::MalvorNameTextEditor> (*shown, "nameEditor"))
            setCreateState (*shown, editor->isNameLongEnough(), refused (editor->getCleanText()));
    };
    const auto create = [parentFolder, fileType, refused, check] (Dialog& shown)
    {
        auto editor = find<layout::MalvorNameTextEditor> (shown, "nameEditor");
        auto button = find<velmo::layout::TextButton> (shown, "createButton");
        if (editor == nullptr || button == nullptr)
            return;
        // A folder with this name may have arrived since the last keystroke, leaving the button
        // enabled. Running the check again disables it, and the test below then stops the request,
        // so this has to come before that test.
        if (refused (editor->getCleanText()))
            check();
        const auto clean = editor->getCleanText();
        if (! button->isEnabled() || clean.isEmpty())
            return;
        FileMessageSender (unitSender()).addUserFolder (fileType, {}, textOf (parentFolder, "folderKey"), clean, fileType == pluginFiles);
        close (shown);
    };

    dialog->setAppearCallback ([parentFolder, fileType, check] (Dialog& shown)
    {
        if (auto editor = find<layout::MalvorNameTextEditor> (shown, "nameEditor"))
        {
            // Attached before the text is set, so the suggested name goes through the same check
            // as a typed one.
            editor->onTextChange = check;
            std::vector<std::string> names;
            // The sibling names are collected so that the suggestion can avoid them.
            for (const auto& sub : itemsOf (subfoldersOf (parentFolder).get()))
                names.push_back (textOf (sub, "folderName").toStdString());
            const auto made = makeUniqueName (names, {}, fileType, textOf (parentFolder, "folderType") == "library",
                                              textOf (parentFolder, "folderName").toStdString(),
                                              textOf (parentFolder, "folderKey").startsWith ("/opt/brantel/Plugins/"));
            editor->setText (juce::String (made), juce::sendNotification);
            focus (editor);
        }
        // Sets the button state for the suggestion directly, without depending on when the editor
        // delivers its change notification.
        check();
        setLabel (shown, "nameLabel", "Folder Name");
    });
    dialog->addKeyPressAction (KeySpec { juce::KeyPress::escapeKey, 0 }, close);
    dialog->setButtonAction ("cancelButton", close);
    dialog->setButtonAction ("createButton", create);
    dialog->addKeyPressAction (KeySpec { juce::KeyPress::returnKey, 0 }, create);
    return dialog;
}

// Uses the same window as a new folder, but starts from the folder's present name and sends an
// edit for its existing key.
std::shared_ptr<MalvorDialogViewController> DirectoryBrowserViewController::showRenameFolderModal (std::shared_ptr<ModelNode> folder, int fileType)
{
    auto dialog = DirectoryModals::createDialog (*this, windowOptions ("modalView", "directoryAddSetlistWindow.xml"));
    if (dialog == nullptr || folder == nullptr)
        return dialog;

    std::weak_ptr<MalvorDialogViewController> weak = dialog;
    const auto check = [weak, folder, fileType]
    {
        auto shown = weak.lock();
        if (shown == nullptr)
            return;
        auto editor = find<layout::MalvorNameTextEditor> (*shown, "nameEditor");
        if (editor == nullptr)
            return;
        const auto clean = editor->getCleanText();
        // The folder's parent node is the list that holds it and its siblings, and the list's
        // parent is the enclosing folder. Hence the two steps up: one for the duplicate check, one
        // for the reserved name.
        auto* list = dynamic_cast<velmo::mvc::CollectionModelNode*> (folder->getParent());
        // The list contains the folder itself, so typing its present name back counts as taken.
        const bool taken = hasName (itemsOf (list), clean);
        auto* parent = list != nullptr ? list->getParent() : nullptr;
        // The list may hang under a node that is not a folder. Testing for the parentKey
        // definition first avoids reading a folderKey from such a node.
        const bool reserved = parent != nullptr && parent->getPropertyDefinition ("parentKey") != nullptr && fileType != pluginFiles
                              && parent->get ("folderKey").toString() == rootKeyOf (fileType) && clean == reservedNameOf (fileType);
        setCreateState (*shown, editor->isNameLongEnough(), taken || reserved || isUnsafeName (clean));
    };
    const auto rename = [folder, fileType] (Dialog& shown)
    {
        auto editor = find<layout::MalvorNameTextEditor> (shown, "nameEditor");
        auto button = find<velmo::layout::TextButton> (shown, "createButton");
        if (editor == nullptr || button == nullptr || ! button->isEnabled() || editor->getCleanText().isEmpty())
            return;
        FileMessageSender (unitSender()).editUserFolder (fileType, textOf (folder, "folderKey"), editor->getCleanText());
        close (shown);
    };

    dialog->setAppearCallback ([folder] (Dialog& shown)
    {
        if (auto editor = find<layout::MalvorNameTextEditor> (shown, "nameEditor"))
        {
            // Filled in without a notification, because the check would find the folder's own name
            // among its siblings and report it as taken straight away.
            editor->setText (textOf (folder, "folderName"), juce::dontSendNotification);
            focus (editor);
        }
        setLabel (shown, "nameLabel", "Folder Name");
        if (auto button = find<velmo::layout::TextButton> (shown, "createButton"))
            button->setButtonText ("Rename");
    });
    dialog->addKeyPressAction (KeySpec { juce::KeyPress::escapeKey, 0 }, close);
    dialog->setButtonAction ("cancelButton", close);
    dialog->setButtonAction ("createButton", rename);
    dialog->addKeyPressAction (KeySpec { juce::KeyPress::returnKey, 0 }, rename);
    if (auto editor = find<layout::MalvorNameTextEditor> (*dialog, "nameEditor"))
        editor->onTextChange = check;
    return dialog;
}

std::shared_ptr<MalvorDialogViewController> DirectoryBrowserViewController::showDeleteFolderModal (std::shared_ptr<ModelNode> folder, int fileType)
{
    // Decided once on opening and captured below, so that the window, its buttons and its message
    // stay in agreement even if the folder's contents change meanwhile.
    const bool empty = isFolderEmpty (folder);
    // The simple window offers one way to delete. It serves empty folders and also plugin folders,
    // whose presets go with them; a non-empty impulse response or capture folder gets the larger
    // window, with a choice about its contents.
    const bool simple = empty || fileType == pluginFiles;
    auto dialog = DirectoryModals::createDialog (
        *this, windowOptions ("deleteFolderView", simple ? "directoryDeleteEmptyFolderWindow.xml" : "directoryDeleteFolderWindow.xml"));
    if (dialog == nullptr || folder == nullptr)
        return dialog;

    dialog->setAppearCallback ([folder, fileType, empty] (Dialog& shown)
    {
        const auto colour = shown.getColour ("N100");
        const auto name = textOf (folder, "folderName");
        if (auto message = find<velmo::layout::MultiTextLabel> (shown, "message"))
        {
            if (empty)
                message->setTextItems ({ textRun ("Deleting folder: ", 1, colour), textRun (name, 3, colour) });
            else
            {
                // For an impulse response folder called "Cabs" the text reads: This will delete
                // the Cabs folder. Do you also want to delete the Impulse Responses it contains
                // from your IRs Library?
                juce::String rest = " folder. ";
                if (fileType == pluginFiles)
                    rest << "It will also delete the Presets it contains.";
                else
                    rest << "Do you also want to delete the " << (fileType == irFiles ? "Impulse Responses" : "Velmo Captures") << " it contains from your "
                         << (fileType == irFiles ? "IRs Library" : "VCs Library") << "?";
                message->setTextItems ({ textRun ("This will delete the ", 1, colour), textRun (name, 3, colour), textRun (rest, 1, colour) });
            }
        }
        // The same condition as the larger window, the one in which the remove button is given an
        // action.
        if (! empty && fileType != pluginFiles)
            if (auto remove = find<velmo::layout::TextButton> (shown, "removeButton"))
                remove->setButtonText (fileType == irFiles ? "Delete Folder + IRs" : "Delete Folder + VCs");
        DirectoryModals::fitMessage (shown);
    });
    // Makes the handler for either button. True asks for the contents to be removed from the
    // library as well, false for the folder alone. The folder's key is read when the button is
    // pressed.
    const auto removal = [folder, fileType] (bool fromLibrary)
    {
        return [folder, fileType, fromLibrary] (Dialog& shown)
        {
            if (auto* state = directory())
                state->getFolderStateController().requestFolderDeletion (fileType, textOf (folder, "folderKey"), fromLibrary);
            close (shown);
        };
    };
    dialog->addKeyPressAction (KeySpec { juce::KeyPress::escapeKey, 0 }, close);
    if (! simple)
        dialog->setButtonAction ("removeButton", removal (true));
    dialog->setButtonAction ("deleteButton", removal (false));
    return dialog;
}

//==============================================================================
// Setlist dialogs. Both hold the setlist itself, so a setlist added or removed meanwhile does
// not redirect them; one that has gone closes the dialog without a request.
std::shared_ptr<MalvorDialogViewController> DirectoryBrowserViewController::showEditSetlistModal (int collectionIndex)
{
    auto dialog = DirectoryModals::createDialog (*this, windowOptions ("modalView", "directoryAddSetlistWindow.xml"));
    if (dialog == nullptr)
        return dialog;
    // Resolved from the index once. It may be null, in which case the dialog still opens, but
    // confirming closes it without a request because a null setlist is not listed.
    const auto setlist = setlistAt (collectionIndex);

    std::weak_ptr<MalvorDialogViewController> weak = dialog;
    const auto check = [weak, setlist]
    {
        auto shown = weak.lock();
        if (shown == nullptr)
            return;
        auto editor = find<layout::MalvorNameTextEditor> (*shown, "nameEditor");
        if (editor == nullptr)
            return;
        const auto clean = editor->getCleanText();
        bool taken = false;
        // The setlist's own current name is exempt, so an unchanged "Live" is not reported as
        // taken. Any other text is compared with the names of all presets collections.
        if (auto* state = directory(); state != nullptr && setlist != nullptr && clean != setlistName (setlist))
            for (const auto& folder : state->getAllPresetsFolders())
                taken = taken || setlistName (folder) == clean;
        setCreateState (*shown, editor->isNameLongEnough(), taken || isUnsafeName (clean));
    };
    const auto rename = [setlist] (Dialog& shown)
    {
        auto button = find<velmo::layout::TextButton> (shown, "createButton");
        if (button != nullptr && ! button->isEnabled())
            return;
        auto editor = find<layout::MalvorNameTextEditor> (shown, "nameEditor");
        // Setlists are sent as folders of the pluginFiles type, for renaming here and for deletion
        // below.
        if (editor != nullptr && isStillListed (setlist))
            FileMessageSender (unitSender()).editUserFolder (pluginFiles, textOf (setlist, "folderKey"), editor->getCleanText());
        close (shown);
    };

    dialog->setAppearCallback ([setlist, check] (Dialog& shown)
    {
        if (auto editor = find<layout::MalvorNameTextEditor> (shown, "nameEditor"))
        {
            editor->onTextChange = check;
            if (setlist != nullptr)
            {
                // Set without a notification, so the check first runs when the user edits the
                // name.
                editor->setText (setlistName (setlist), juce::dontSendNotification);
                focus (editor);
            }
        }
        if (auto button = find<velmo::layout::TextButton> (shown, "createButton"))
            button->setButtonText ("Rename");
    });
    dialog->addKeyPressAction (KeySpec { juce::KeyPress::escapeKey, 0 }, close);
    dialog->setButtonAction ("cancelButton", close);
    dialog->setButtonAction ("createButton", rename);
    dialog->addKeyPressAction (KeySpec { juce::KeyPress::returnKey, 0 }, rename);
    return dialog;
}

// Unlike the edit dialog, this one does not open at all when the index matches no setlist, so the
// handlers below can count on a node being there.
std::shared_ptr<MalvorDialogViewController> DirectoryBrowserViewController::showDeleteSetlistModal (int collectionIndex)
{
    const auto setlist = setlistAt (collectionIndex);
    if (setlist == nullptr)
        return nullptr;
    auto dialog = DirectoryModals::createDialog (*this, windowOptions ("deleteFolderView", "directoryDeleteFileWindow.xml"));
    if (dialog == nullptr)
        return dialog;

    dialog->setAppearCallback ([setlist] (Dialog& shown)
    {
        setLabel (shown, "titleLabel", "Deleting Setlist");
        // The window is shared with file deletion, and a setlist has no use for its second delete
        // option or the separator.
        for (const char* name : { "removeButton", "separator" })
            if (auto component = shown.getComponent (name))
                component->setVisible (false);
        if (auto button = find<velmo::layout::TextButton> (shown, "deleteButton"))
            button->setButtonText ("Delete");
        if (auto message = find<velmo::layout::MultiTextLabel> (shown, "message"))
        {
            const auto colour = shown.getColour ("N100");
            message->setTextItems ({ textRun ("Are you sure you want to delete ", 1, colour), textRun (setlistName (setlist), 3, colour),
                                     textRun (" Setlist?\n\nThis action is permanent.", 1, colour) });
        }
        // Comes after the message is set, as the text's length varies with the setlist's name.
        DirectoryModals::fitMessage (shown);
        // No Return key action is registered for this dialog, so the focus is what puts the delete
        // button within reach of the keyboard.
        focus (shown.getComponent ("deleteButton"));
    });
    dialog->addKeyPressAction (KeySpec { juce::KeyPress::escapeKey, 0 }, close);
    dialog->setButtonAction ("cancelButton", close);
    dialog->setButtonAction ("deleteButton", [setlist] (Dialog& shown)
    {
        // Looked up again when the button is pressed, since the setlist may have gone while the
        // question was on screen. The dialog closes either way.
        if (auto* state = directory(); state != nullptr && isStillListed (setlist))
            state->getFolderStateController().requestFolderDeletion (pluginFiles, textOf (setlist, "folderKey"), false);
        close (shown);
    });
    return dialog;
}
} // namespace velmo::malvor::common
