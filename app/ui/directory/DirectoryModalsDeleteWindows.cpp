// The library's delete windows for captures and impulse responses: from the library (every
// folder holding the items) and from a cloud or downloads folder.
#include "app/ui/directory/DirectoryModals.h"

#include "app/directory/IFileTypeInfoProvider.h"
#include "app/state/DirectoryItemStateController.h"
#include "app/state/DirectoryStateController.h"
#include "app/state/MainStateController.h"
#include "app/ui/directory/DirectorySectionViewControllerBase.h"
#include "app/ui/shell/MalvorDialogViewController.h"
#include "velmo_layout/MultiTextLabel.h"
#include "velmo_layout/TextButton.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_layout/Tree.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"
#include "velmo_mvc_controllers/controllers/ModalWrapperOptions.h"

namespace velmo::malvor::common::DirectoryModals
{
namespace
{
using Dialog = velmo::mvc::ViewController;
using Key = velmo::mvc::GenericDialogViewController::KeyPressSpec;
using Pairs = std::vector<DirectoryUtils::FolderModelPair>;

// It has the signature of a dialog action, so the windows below can hand it by name to the escape
// key and the cancel button.
void closeWindow (Dialog& dialog) { dialog.closeSelf (velmo::mvc::ViewController::AllowClosing::TopLevelOnly); }

// Gives null while the view isn't loaded, so callers test the result before they set a text.
template <typename T>
std::shared_ptr<T> component (Dialog& dialog, const char* name)
{
    return dialog.isViewLoaded() ? dialog.getView()->getTree()->getComponent<T> (name) : nullptr;
}

// A null item or a missing property gives empty text, which can go straight into a message. Code
// that compares the result must rule out empty text itself, as the cloud observer at the end does.
juce::String textOf (const std::shared_ptr<velmo::mvc::ModelNode>& item, const char* name)
{
    return item != nullptr && item->hasProperty (name) ? item->get (name).toString() : juce::String();
}

// An item without the flag counts as not factory and so stays in a delete request.
bool isFactory (const std::shared_ptr<velmo::mvc::ModelNode>& item) { return item != nullptr && item->hasProperty ("isFactory") && item->get<bool> ("isFactory"); }

/** The singular name of an item of the file type in the cloud window. */
juce::String typeName (int fileType)
{
    // The title and message add an "s" for several items, so each name here must take a plain
    // plural: "Presets", "Impulse Responses".
    switch (fileType)
    {
        case 0: return "Preset";
        case 1: return "Impulse Response";
        case 2: return "Velmo Capture";
        default: return "Item";
    }
}

// The isShowing test matters because JUCE expects a component to be on screen when it grabs the
// focus. A button hidden by the window's setup is passed over.
void giveFocus (Dialog& dialog, const char* name)
{
    if (auto button = dialog.isViewLoaded() ? dialog.getComponent (name) : nullptr; button != nullptr && button->isShowing())
        button->grabKeyboardFocus();
}

/** Asks the unit to delete the pairs (from the folder, or from the library too) and empties
    the selection; the window closes. */
void deleteAndClose (Dialog& dialog, const Pairs& pairs, int fileType, std::shared_ptr<velmo::mvc::ListModelNode> selection, bool fromLibrary = false)
{
    // The observers go first. Otherwise the deletion asked for below could come back as a
    // notification and close the window a second time.
    dialog.removeAllNotificationObservers();
    auto* main = getMainStateController();
    auto* directory = main != nullptr ? main->getDirectoryStateController() : nullptr;
    const IFileTypeInfoProvider* provider = nullptr;
    // Type 2 takes the captures' provider and type 1 the impulse responses'. Any other number
    // falls to the presets' provider.
    if (directory != nullptr)
        provider = fileType == 2 ? directory->getVCsInfoProvider() : fileType == 1 ? directory->getIRsInfoProvider() : directory->getPresetsInfoProvider();
    // An empty list makes no request, for instance when a selection held nothing but factory
    // captures. The selection is still emptied and the window still closes.
    if (provider != nullptr && ! pairs.empty())
    {
        DirectoryItemStateController::ItemPairs items;
        for (const auto& pair : pairs)
            items.emplace_back (pair.folder, pair.item);
        directory->getItemStateController().requestItemsDeletion (*provider, items, fromLibrary);
    }
    if (selection != nullptr)
        selection->clearListItems (nullptr);
    // Closing comes last. The pairs refer to the copy inside the dialog's own button action, so
    // nothing may read them once the dialog can go.
    closeWindow (dialog);
}
} // namespace

// Returns null when the dialog can't be made. The lambdas below copy the pairs and share the
// selection, so the caller's own list may change or go while the window is open.
std::shared_ptr<MalvorDialogViewController> showDeleteFromLibraryModal (velmo::mvc::ViewController& controller,
                                                                        std::shared_ptr<velmo::mvc::ListModelNode> selection, const Pairs& pairs,
                                                                        const IFileTypeInfoProvider& provider)
{
    auto dialog = createDialog (controller, windowOptions ("deleteCapturesView", "directoryDeleteFromLibraryWindow.xml"));
    if (dialog == nullptr)
        return nullptr;
    const int fileType = provider.getFileType();
    const bool captures = fileType == 2;
    const juce::String type = captures ? "Velmo Capture" : "Impulse Response";

    dialog->setAppearCallback ([pairs, captures, type] (Dialog& shown)
    {
        // With no pairs there is no front item to name, so the texts of the layout are left as
        // they are.
        if (! shown.isViewLoaded() || pairs.empty())
            return;
        const auto colour = shown.getColour ("N100");
        // The first item speaks for the whole selection: its name is used when it is alone, and
        // its folder is named in both forms of the message.
        const auto& first = pairs.front().item;
        const bool one = pairs.size() == 1;
        // One impulse response gives "delete this IR?", while three give "delete 3 Impulse
        // Responses?". The short form "IR" appears in the single title alone.
        if (auto title = component<velmo::layout::TextLabel> (shown, "titleLabel"))
            title->setText (one ? "Are you sure you want to delete this " + juce::String (captures ? "Velmo Capture" : "IR") + "?"
                                : "Are you sure you want to delete " + juce::String ((int) pairs.size()) + " " + type + "s?",
                            juce::dontSendNotification);
        if (auto message = component<velmo::layout::MultiTextLabel> (shown, "message"))
        {
            if (one)
                message->setTextItems ({ textRun ("This will delete ", 1, colour), textRun (textOf (first, "name"), 3, colour), textRun (" from the ", 1, colour),
                                         textRun (textOf (first, "folder"), 1, colour),
                                         textRun (" and any folders that contain it.\n\nThis action is permanent.", 1, colour) });
            else
            {
                std::vector<velmo::layout::MultiTextLabel::TextItem> runs { textRun ("This will delete the selected ", 1, colour), textRun (type, 1, colour),
                                                                            textRun ("s from the ", 1, colour), textRun (textOf (first, "folder"), 1, colour),
                                                                            textRun (" and any folders that contain them.\n\nThis action is permanent.", 1, colour) };
                // The note belongs to the message for several captures and matches the filter that
                // fills the request below.
                if (captures)
                    runs.push_back (textRun ("\n\nFactory Captures will be omitted", 5, colour));
                message->setTextItems (runs);
            }
        }
        if (! one)
            fitMessage (shown);
        giveFocus (shown, "removeButton");
    });
    dialog->addKeyPressAction (Key { juce::KeyPress::escapeKey, 0 }, closeWindow);
    dialog->setButtonAction ("cancelButton", closeWindow);

    // The window says factory captures are omitted: they are kept out of the request.
    Pairs sent;
    // Of five captures with two factory ones, three are sent. Impulse responses all pass, because
    // the factory test is made for captures alone.
    for (const auto& pair : pairs)
        if (! captures || ! isFactory (pair.item))
            sent.push_back (pair);
    dialog->setButtonAction ("removeButton", [sent, fileType, selection] (Dialog& shown) { deleteAndClose (shown, sent, fileType, selection); });
    return dialog;
}

// Works like the library window, but sends the pairs unfiltered and closes by itself when one of
// its cloud products is reported deleted.
std::shared_ptr<MalvorDialogViewController> showDeleteFromCloudFolderModal (velmo::mvc::ViewController& controller,
                                                                            std::shared_ptr<velmo::mvc::ListModelNode> selection, const Pairs& pairs,
                                                                            const IFileTypeInfoProvider& provider)
{
    auto dialog = createDialog (controller, windowOptions ("deletePresetView", "directoryDeleteFileWindow.xml"));
    if (dialog == nullptr)
        return nullptr;
    observeCloudProductDeletedForModal (dialog, pairs);
    const int fileType = provider.getFileType();
    const auto type = typeName (fileType);

    dialog->setAppearCallback ([pairs, type] (Dialog& shown)
    {
        if (! shown.isViewLoaded() || pairs.empty())
            return;
        // showRemoveFromFolderModal loads the same layout and can use its remove button. Here
        // deletion is the one choice, so that button and its separator are hidden.
        for (const char* name : { "removeButton", "separator" })
            if (auto hidden = shown.getComponent (name))
                hidden->setVisible (false);
        if (auto button = component<velmo::layout::TextButton> (shown, "deleteButton"))
            button->setButtonText ("Delete");
        const auto colour = shown.getColour ("N100");
        const bool one = pairs.size() == 1;
        // Two captures give "Deleting Velmo Captures", and a type that typeName doesn't know gives
        // "Deleting Items".
        if (auto title = component<velmo::layout::TextLabel> (shown, "titleLabel"))
            title->setText ("Deleting " + type + (one ? "" : "s"), juce::dontSendNotification);
        if (auto message = component<velmo::layout::MultiTextLabel> (shown, "message"))
        {
            if (one)
                message->setTextItems ({ textRun ("Are you sure you want to delete ", 1, colour), textRun (textOf (pairs.front().item, "name"), 3, colour),
                                         textRun (" " + type + "?\n\nThis action is permanent.", 1, colour) });
            else
                message->setTextItems ({ textRun ("Are you sure you want to delete ", 1, colour),
                                         textRun (juce::String ((int) pairs.size()) + " " + type + "s", 3, colour),
                                         textRun ("?\n\nThis action is permanent.", 1, colour) });
        }
        fitMessage (shown);
        giveFocus (shown, "deleteButton");
    });
    dialog->addKeyPressAction (Key { juce::KeyPress::escapeKey, 0 }, closeWindow);
    dialog->setButtonAction ("cancelButton", closeWindow);
    dialog->setButtonAction ("deleteButton", [pairs, fileType, selection] (Dialog& shown) { deleteAndClose (shown, pairs, fileType, selection); });
    return dialog;
}

// The caller supplies the texts through the appear function and decides with the optional library
// pairs whether the remove button gets an action. The delete button acts on the plain pairs.
std::shared_ptr<MalvorDialogViewController> showRemoveFromFolderModal (DirectorySectionViewControllerBase& section, const char* name,
                                                                       std::shared_ptr<velmo::mvc::ListModelNode> selection, const Pairs& pairs,
                                                                       int fileType, std::function<void (Dialog&)> appear,
                                                                       std::optional<Pairs> libraryPairs)
{
    auto dialog = createDialog (section, windowOptions (name, "directoryDeleteFileWindow.xml"));
    if (dialog == nullptr)
        return nullptr;
    section.observeItemDeletedForModal (dialog, pairs);
    section.observeFolderDeletedForModal (dialog);
    // The caller's function may be empty. It runs before the focus is set, because giveFocus looks
    // at whether the button is showing at that moment.
    dialog->setAppearCallback ([appear] (Dialog& shown)
    {
        if (! shown.isViewLoaded())
            return;
        if (appear)
            appear (shown);
        giveFocus (shown, "deleteButton");
    });
    // This window has observers from the section, so cancelling takes them off before the close,
    // in the same order as deleteAndClose.
    const auto cancel = [] (Dialog& shown)
    {
        shown.removeAllNotificationObservers();
        closeWindow (shown);
    };
    dialog->addKeyPressAction (Key { juce::KeyPress::escapeKey, 0 }, cancel);
    dialog->setButtonAction ("cancelButton", cancel);
    // The true at the end sets fromLibrary, which the delete button leaves false. The pairs are
    // copied out of the optional, so they live as long as the action.
    if (libraryPairs.has_value())
        dialog->setButtonAction ("removeButton", [sent = *libraryPairs, fileType, selection] (Dialog& shown)
                                 { deleteAndClose (shown, sent, fileType, selection, true); });
    dialog->setButtonAction ("deleteButton", [pairs, fileType, selection] (Dialog& shown) { deleteAndClose (shown, pairs, fileType, selection); });
    return dialog;
}

// Closes the dialog when the deleted product named in the notification belongs to one of the
// pairs. Other products leave it open.
void observeCloudProductDeletedForModal (const std::shared_ptr<MalvorDialogViewController>& dialog, const Pairs& pairs)
{
    if (dialog == nullptr)
        return;
    // The dialog stores the observer, so a shared pointer in the callback would make the dialog
    // keep itself alive.
    std::weak_ptr<MalvorDialogViewController> weak (dialog);
    velmo::mvc::NotificationObserver observer (dialog.get());
    observer.forNotification ("cloudProductForwardDeleteCompletedNotification")
        .setCallback ([weak, pairs] (const velmo::mvc::NotificationManager&, const juce::var& payload)
        {
            auto held = weak.lock();
            if (held == nullptr)
                return;
            const auto product = payload.toString();
            // The payload must not be empty, since items without a product id give empty text too
            // and would match it.
            for (const auto& pair : pairs)
                if (product.isNotEmpty() && textOf (pair.item, "cloudProductId") == product)
                {
                    // Removing the observers may destroy this callback with its captured pairs.
                    // The local shared pointer keeps the dialog alive for the close, and the
                    // return leaves the loop before the pairs are read again.
                    held->removeAllNotificationObservers();
                    // AnyLevel, unlike closeWindow, because this close follows a notification and
                    // not a click in the window, so another window may lie on top.
                    held->closeSelf (velmo::mvc::ViewController::AllowClosing::AnyLevel);
                    return;
                }
        });
    dialog->addNotificationObserver (observer);
}
} // namespace velmo::malvor::common::DirectoryModals
