/*
 * Builds the modal windows that add a setlist, confirm deleting or overwriting presets, and filter
 * captures. The preset windows get their dialog from createDialog, then attach an appear callback
 * that fills the controls on each showing, and button and key actions that do the work and close.
 * Filtering and wording are settled from copies captured when the window is requested, while the
 * directory state is looked up when a callback runs. fitMessage belongs after the message text is
 * set, because it measures that text.
 */
#include "app/ui/directory/DirectoryModals.h"

#include "app/core/UniqueName.h"
#include "app/state/AddSetlistTask.h"
#include "app/state/DirectoryItemStateController.h"
#include "app/state/DirectoryStateController.h"
#include "app/state/MainStateController.h"
#include "app/ui/layout/MalvorNameTextEditor.h"
#include "app/ui/shell/MalvorDialogViewController.h"
#include "velmo_layout/ColourPalette.h"
#include "velmo_layout/MultiTextLabel.h"
#include "velmo_layout/TextButton.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_layout/Tree.h"
#include "velmo_mvc/mvc/collections/ArrayModelNode.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"
#include "velmo_mvc_controllers/controllers/ModalWrapperOptions.h"

namespace velmo::malvor::common::DirectoryModals
{
namespace
{
using Dialog = velmo::mvc::ViewController;
using KeySpec = velmo::mvc::GenericDialogViewController::KeyPressSpec;

void close (Dialog& dialog) { dialog.closeSelf (velmo::mvc::ViewController::AllowClosing::TopLevelOnly); }

// The component tree is reachable only once the view is loaded, so an early call gives null
// instead of touching a missing view. Callers test the result before use.
template <typename T>
std::shared_ptr<T> find (Dialog& dialog, const char* name)
{
    return dialog.isViewLoaded() ? dialog.getView()->getTree()->getComponent<T> (name) : nullptr;
}

// Callbacks call this when they run instead of capturing the pointer, so none holds a raw pointer
// for as long as a dialog stays open.
DirectoryStateController* directoryState()
{
    auto* main = getMainStateController();
    return main != nullptr ? main->getDirectoryStateController() : nullptr;
}

bool readBool (const velmo::mvc::ModelNode& item, const char* name) { return item.hasProperty (name) && item.get<bool> (name); }

/** The pairs the delete window may act on, in order. */
std::vector<DirectoryUtils::FolderModelPair> deletablePresets (const std::vector<DirectoryUtils::FolderModelPair>& pairs)
{
    std::vector<DirectoryUtils::FolderModelPair> kept;
    auto* main = getMainStateController();
    for (const auto& pair : pairs)
    {
        // Null items are dropped here, which is why the delete window can later dereference each
        // kept item without a test.
        if (pair.item == nullptr)
            continue;
        const auto& item = *pair.item;
        const bool plugin = readBool (item, "isPlugin");
        const auto key = item.get ("key").toString();
        // A missing property reads as false, so an item without "isSaved" is dropped. A saved
        // plug-in preset with the key "X/User/Lead" stays and one with "X/Other/Lead" goes, while
        // the key of a saved preset that is not a plug-in's does not matter.
        if (readBool (item, "isFactory") || ! readBool (item, "isSaved") || (plugin && ! key.contains ("/User")))
            continue;
        // A plug-in preset is paired with the folder derived from its key, not with the folder the
        // caller gave. Other presets keep their pair unchanged.
        if (plugin)
            kept.push_back ({ DirectoryUtils::getPluginPresetFolder (main != nullptr ? main->getMainModel() : nullptr, key), pair.item });
        else
            kept.push_back (pair);
    }
    return kept;
}
} // namespace

// Fills both the name and the view, the two fields createDialog needs before it can compare
// layouts.
velmo::mvc::ModalWrapperControllerOptions windowOptions (const char* name, const char* view)
{
    return velmo::mvc::ModalWrapperControllerOptions().attachedToRoot().withName (name).withView (view).asModal();
}

// Runs are shown one after another as a single message, so the spaces and line breaks between them
// have to be part of the texts.
velmo::layout::MultiTextLabel::TextItem textRun (const juce::String& text, int style, juce::Colour colour)
{
    velmo::layout::MultiTextLabel::TextItem item;
    item.text = text;
    item.fontStyle = (std::int16_t) style;
    item.colour = colour;
    return item;
}

std::shared_ptr<MalvorDialogViewController> createDialog (velmo::mvc::ViewController& parent, velmo::mvc::ModalWrapperControllerOptions options)
{
    // Filled in before the lookup, and only when empty, so a caller's own type is respected. The
    // options are taken by value, which leaves the caller's copy untouched.
    if (options.type.isEmpty())
        options.type = MalvorDialogViewController::defaultChildType;

    // Two windows share a name but not their layout: one left from the other layout is
    // replaced, not shown with the wrong buttons.
    if (options.view.isNotEmpty() && options.name.isNotEmpty())
    {
        // The search has to start at the parent getOrCreateChild will use, or a leftover window
        // would be missed.
        auto* presenter = options.useRootAsParent ? parent.getRoot() : &parent;
        // Closed at once, not through close: the old window must be gone before getOrCreateChild
        // runs below, since a child still present under that name would be found and returned.
        if (auto found = presenter != nullptr ? presenter->findChild (juce::Identifier (options.name)) : nullptr;
            found != nullptr && found->getViewFile() != options.view)
            found->closeSelfNow ({});
    }
    return std::dynamic_pointer_cast<MalvorDialogViewController> (parent.getOrCreateChild (options));
}

// Call it after the message text is set and with the view loaded; without the label or the view it
// changes nothing.
void fitMessage (velmo::mvc::ViewController& dialog)
{
    auto label = find<velmo::layout::MultiTextLabel> (dialog, "message");
    auto view = dialog.getView();
    if (label == nullptr || view == nullptr)
        return;
    auto bounds = view->getNodeBounds ("message");
    // The fourth entry of the bounds is the height. It is read before the message is resized,
    // because the window changes by the difference.
    const double previous = bounds.items[3].number;
    // Rounding up keeps a fraction of a pixel from cutting the last line. A text 50.3 high gives
    // 51 + 16 = 67; if the label was 40 high, the window grows by 27. A second call with the same
    // text finds 67 already there and adds 0, so repeated showings do not add up.
    const double height = std::ceil (label->getTextHeight()) + 16.0;
    view->setNodeBounds ("message", bounds.withHeight (height).toString());
    auto window = view->getNodeBounds ("directoryDeleteFolderView");
    view->setNodeBounds ("directoryDeleteFolderView", window.addHeight (height - previous).toString());
}

namespace Presets
{
juce::String getNewSetlistName()
{
    // Names are collected in the directory's folder order, which matters because the proposal
    // follows the last one. Without a directory the list stays empty.
    std::vector<std::string> names;
    if (auto* directory = directoryState())
        for (const auto& folder : directory->getAllPresetsFolders())
            if (folder != nullptr)
                names.push_back (folder->get ("folderName").toString().toStdString());
    return juce::String (makeUniqueName (names, {}, 0, false, {}, false));
}

void showAddSetlistModal (velmo::mvc::ViewController& controller)
{
    auto dialog = createDialog (controller, windowOptions ("modalView", "directoryAddSetlistWindow.xml"));
    if (dialog == nullptr)
        return;

    // The editor inside the dialog stores the check, so a shared pointer captured there would keep
    // the dialog alive through its own child.
    std::weak_ptr<MalvorDialogViewController> weak = dialog;
    // Runs after each edit and once per showing. onTextChange passes no arguments, so the dialog
    // and its controls are found again each time.
    const auto check = [weak]
    {
        auto shown = weak.lock();
        if (shown == nullptr)
            return;
        auto editor = find<layout::MalvorNameTextEditor> (*shown, "nameEditor");
        auto create = find<velmo::layout::TextButton> (*shown, "createButton");
        if (editor == nullptr || create == nullptr)
            return;
        // The same cleaned text that createSetlist passes on, so the name checked is the name
        // created.
        const auto name = editor->getCleanText();
        bool taken = false;
        // Once a match is found, taken stays true through the remaining folders. Null folders are
        // skipped.
        if (auto* directory = directoryState())
            for (const auto& folder : directory->getAllPresetsFolders())
                taken = taken || (folder != nullptr && folder->getName() == name);
        create->setEnabled (! taken && editor->isNameLongEnough());
        // Set in both cases, since the explanation would otherwise stay on the button after the
        // name has become free.
        create->setTooltip (taken ? "An item with this name already exists" : "");
    };
    const auto createSetlist = [] (Dialog& shown)
    {
        auto editor = find<layout::MalvorNameTextEditor> (shown, "nameEditor");
        auto create = find<velmo::layout::TextButton> (shown, "createButton");
        // Return calls this lambda directly, so a disabled "createButton" would not stop it
        // without this test.
        if (editor == nullptr || create == nullptr || ! create->isEnabled() || editor->getCleanText().isEmpty())
            return;
        if (auto* main = getMainStateController())
            AddSetlistTask (*main, editor->getCleanText()).execute();
        close (shown);
    };

    dialog->setAppearCallback ([check] (Dialog& shown)
    {
        auto editor = find<layout::MalvorNameTextEditor> (shown, "nameEditor");
        if (editor == nullptr)
            return;
        editor->onTextChange = check;
        // Set silently because check is already installed as onTextChange; the explicit call at
        // the end then runs it once, with the proposed name in place.
        editor->setText (getNewSetlistName(), juce::dontSendNotification);
        // JUCE expects a component to be showing when it grabs the keyboard focus.
        if (editor->isShowing())
            editor->grabKeyboardFocus();
        check();
    });
    dialog->addKeyPressAction (KeySpec { juce::KeyPress::escapeKey, 0 }, close);
    dialog->addKeyPressAction (KeySpec { juce::KeyPress::returnKey, 0 }, createSetlist);
    dialog->setButtonAction ("cancelButton", close);
    dialog->setButtonAction ("createButton", createSetlist);
}

std::shared_ptr<MalvorDialogViewController> showDeletePresetsModal (velmo::mvc::ViewController& controller,
                                                                    std::shared_ptr<velmo::mvc::ListModelNode> selection,
                                                                    const std::vector<DirectoryUtils::FolderModelPair>& pairs)
{
    // Filtered once, before any window exists. The appear and delete callbacks both hold this
    // list, so the presets counted in the question are the ones deleted, even if the selection
    // changes while the window is open.
    const auto kept = deletablePresets (pairs);
    if (kept.empty())
        return nullptr;
    auto dialog = createDialog (controller, windowOptions ("deletePresetView", "directoryDeleteFileWindow.xml"));
    if (dialog == nullptr)
        return nullptr;

    dialog->setAppearCallback ([kept] (Dialog& shown)
    {
        if (! shown.isViewLoaded())
            return;
        // The layout also has a remove choice, which does not apply here: this window offers only
        // deletion. Done on each showing, like the texts below.
        for (const char* name : { "removeButton", "separator" })
            if (auto component = shown.getComponent (name))
                component->setVisible (false);
        if (auto button = find<velmo::layout::TextButton> (shown, "deleteButton"))
            button->setButtonText ("Delete");
        // Counts the kept presets, not those passed in: of five selected presets, two of them
        // factory ones, the message names "3 Presets".
        const bool one = kept.size() == 1;
        if (auto title = find<velmo::layout::TextLabel> (shown, "titleLabel"))
            title->setText (one ? "Deleting Preset" : "Deleting Presets", juce::dontSendNotification);
        if (auto message = find<velmo::layout::MultiTextLabel> (shown, "message"))
        {
            const auto colour = shown.getColour ("N100");
            if (one)
                message->setTextItems ({ textRun ("Are you sure you want to delete ", 1, colour), textRun (kept.front().item->get ("name").toString(), 3, colour),
                                         textRun (" Preset?\n\nThis action is permanent.", 1, colour) });
            else
                message->setTextItems ({ textRun ("Are you sure you want to delete ", 1, colour), textRun (juce::String ((int) kept.size()) + " Presets", 3, colour),
                                         textRun ("?\n\nThis action is permanent.", 1, colour) });
        }
        // Needs the final text, so it follows setTextItems.
        fitMessage (shown);
        // This window registers no action for Return; a focused JUCE button answers that key
        // itself.
        if (auto button = shown.getComponent ("deleteButton"); button != nullptr && button->isShowing())
            button->grabKeyboardFocus();
    });
    const auto cancel = [] (Dialog& shown)
    {
        // Observers go first, because the dialog may live on a little after close is called and
        // could still react to a notification in that time.
        shown.removeAllNotificationObservers();
        close (shown);
    };
    dialog->addKeyPressAction (KeySpec { juce::KeyPress::escapeKey, 0 }, cancel);
    dialog->setButtonAction ("cancelButton", cancel);
    dialog->setButtonAction ("deleteButton", [kept, selection] (Dialog& shown)
    {
        // Removed before the request, so notifications caused by the deletion no longer reach a
        // dialog that is about to close.
        shown.removeAllNotificationObservers();
        // The provider is dereferenced for the request, so it is tested together with the
        // directory. If either is absent no request is made.
        if (auto* directory = directoryState(); directory != nullptr && directory->getPresetsInfoProvider() != nullptr)
        {
            DirectoryItemStateController::ItemPairs items;
            for (const auto& pair : kept)
                items.emplace_back (pair.folder, pair.item);
            directory->getItemStateController().requestItemsDeletion (*directory->getPresetsInfoProvider(), items, false);
        }
        // Emptied after the request, so the list does not go on naming presets that are being
        // deleted. The request uses kept and does not depend on the selection, which may be null.
        if (selection != nullptr)
            selection->clearListItems (nullptr);
        close (shown);
    });
    return dialog;
}

void showReplacePresetModal (velmo::mvc::ViewController& controller, const std::vector<std::shared_ptr<velmo::mvc::ModelNode>>& presets,
                             std::function<void()> onOverwrite, std::function<void()> onCancel, const juce::String& text,
                             std::function<void()> afterOverwrite)
{
    // The name differs by one letter from the delete window's "deletePresetView", so the two are
    // separate children and neither replaces the other.
    auto dialog = createDialog (controller, windowOptions ("deletePresetsView", "directoryOverwriteAlert.xml"));
    if (dialog == nullptr)
        return;

    dialog->setAppearCallback ([presets, text] (Dialog& shown)
    {
        auto label = find<velmo::layout::TextLabel> (shown, "titleLabel2");
        if (label == nullptr)
            return;
        // A copy, because captured values are const in this lambda. A text from the caller wins;
        // otherwise one preset is asked about by name and any other number by count, so three give
        // "Are you sure you want to overwrite 3 presets?".
        juce::String question = text;
        if (question.isEmpty() && presets.size() == 1)
            question = juce::String ("Are you sure you want to overwrite '%p1'?")
                           .replace ("%p1", presets.front() != nullptr ? presets.front()->get ("name").toString() : juce::String());
        else if (question.isEmpty())
            question = juce::String ("Are you sure you want to overwrite %p1 presets?").replace ("%p1", juce::String ((int) presets.size()));
        label->setText (question, juce::dontSendNotification);
    });
    // Shared by Escape and "cancelButton", so onCancel runs whichever way the user backs out.
    const auto cancel = [onCancel] (Dialog& shown)
    {
        if (onCancel)
            onCancel();
        close (shown);
    };
    dialog->addKeyPressAction (KeySpec { juce::KeyPress::escapeKey, 0 }, cancel);
    dialog->setButtonAction ("cancelButton", cancel);
    // The order is fixed: the overwrite comes first, then the request to close, then the
    // follow-up. Work the overwrite depends on belongs in onOverwrite, since afterOverwrite runs
    // when presets have already been replaced.
    dialog->setButtonAction ("overwriteButton", [onOverwrite, afterOverwrite] (Dialog& shown)
    {
        if (onOverwrite)
            onOverwrite();
        close (shown);
        if (afterOverwrite)
            afterOverwrite();
    });
}
} // namespace Presets

namespace Captures
{
std::shared_ptr<MalvorDialogViewController> showFilterCapturesModal (velmo::mvc::ViewController& controller)
{
    // Built from a definition instead of a view, so it goes straight to getOrCreateChild and skips
    // the layout comparison in createDialog. The cast gives null if the child is of another type.
    auto dialog = std::dynamic_pointer_cast<MalvorDialogViewController> (controller.getOrCreateChild (velmo::mvc::ModalWrapperControllerOptions()
                                                                                                         .attachedToRoot()
                                                                                                         .withDefinition ("directoryCaptureFilterWindowViewController.xml")
                                                                                                         .withName ("filterCapturesView")
                                                                                                         .asModal()));
    // Escape is the only action attached here, and closing this way runs no callback of the
    // caller.
    if (dialog != nullptr)
        dialog->addKeyPressAction (KeySpec { juce::KeyPress::escapeKey, 0 }, close);
    return dialog;
}
} // namespace Captures
} // namespace velmo::malvor::common::DirectoryModals
