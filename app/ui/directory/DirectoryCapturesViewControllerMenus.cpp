// The captures section's context menu, its edit windows (one capture's details, the bulk form)
// and the routing of its deletions to the delete windows.
#include "app/ui/directory/DirectoryCapturesViewController.h"

#include "app/directory/IFileTypeInfoProvider.h"
#include "app/state/DirectoryCloudTransferState.h"
#include "app/state/DirectorySectionCloudTransferState.h"
#include "app/state/DirectoryStateController.h"
#include "app/state/EditCaptureTask.h"
#include "app/state/MainStateController.h"
#include "app/ui/directory/DirectoryMediaWindows.h"
#include "app/ui/directory/DirectoryModals.h"
#include "app/ui/directory/DirectoryPresetEditWindowViewController.h"
#include "app/ui/directory/PresetSectionRows.h"
#include "app/ui/layout/MalvorMenuItem.h"
#include "app/ui/shell/MalvorDialogViewController.h"
#include "velmo_layout/MultiTextLabel.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_layout/Tree.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"
#include "velmo_mvc/mvc/properties/PropertyDefinition.h"
#include "velmo_mvc/mvc/properties/PropertyTypeModel.h"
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

// The lookup yields null both when the dialog's view is not loaded and when the view has no
// component of that name, and either case is passed over silently. Callers can therefore name
// parts without checking first.
void setVisible (Dialog& dialog, const char* name, bool visible)
{
    if (auto component = dialog.isViewLoaded() ? dialog.getComponent (name) : nullptr)
        component->setVisible (visible);
}

/** Whether some, and all, items have the flag; "all" is false for no items. */
struct Flags
{
    // Both start false, so a default value reads as "no item has the flag".
    bool any = false, all = false;
};

Flags flagsOf (const DirectorySectionViewControllerBase::Items& items, const char* name)
{
    // The second value starts true only for a non-empty list, because the loop can only lower it.
    // For two items, one set and one not, any goes false to true and stays there, while all ends
    // false. For an empty list the loop never runs and both remain false, so entries gated on
    // "all" stay disabled.
    Flags flags { false, ! items.empty() };
    for (const auto& item : items)
    {
        const bool set = flagOf (item.get(), name);
        flags.any = flags.any || set;
        flags.all = flags.all && set;
    }
    return flags;
}
} // namespace

//==============================================================================
// The context menu.
void DirectoryCapturesViewController::performShowContextMenu (juce::Component* component, int cellIndex)
{
    // The base class opens the menu and hands back the targets, their folder and the browser
    // model; this section supplies only the filling, so the rules for its entries live in
    // fillContextMenu.
    openContextMenuAtPointer (component, cellIndex,
                              [this] (juce::PopupMenu& menu, const Items& targets, std::shared_ptr<ModelNode> folder, std::shared_ptr<ModelNode> directoryBrowser)
                              { fillContextMenu (menu, targets, folder, directoryBrowser); });
}

// Works in two steps: the folder's kind decides which entries appear, then the flags of the
// targets decide which of those are enabled. The actions run after this method has returned, so
// they capture the targets, folder and keys by value and fetch the directory state, queries and
// clipboard afresh when chosen.
void DirectoryCapturesViewController::fillContextMenu (juce::PopupMenu& menu, const Items& targets, std::shared_ptr<ModelNode> folder,
                                                       std::shared_ptr<ModelNode> directoryBrowser)
{
    const auto kind = textOf (folder.get(), "folderType");
    // The library counts as "other", since that flag excludes just the four named kinds. A folder
    // of an unknown or missing type is handled the same way, except that the stricter delete rule
    // for the library does not apply to it.
    const bool inCloud = kind == "cloud", inDownloads = kind == "downloads", inFactory = kind == "localFactory", inUser = kind == "localUser",
               inLibrary = kind == "library", other = ! inCloud && ! inDownloads && ! inFactory && ! inUser;

    // Visibility by folder kind. In the library, for example, other is true, so Download, Save to,
    // favourites, Edit, Upload, Copy and Delete appear but Cut and Paste do not; in a factory
    // folder only favourites, Copy and the grid entry remain.
    const bool showDownload = inCloud || other, showSaveTo = inDownloads || other, showFavourites = inUser || inFactory || other,
               showEdit = inUser || other, showUpload = inUser || other, showCopy = inUser || inFactory || other, showCut = inUser,
               showDelete = ! inFactory;

    const auto cloud = flagsOf (targets, "isCloud"), downloads = flagsOf (targets, "isDownloads"), factory = flagsOf (targets, "isFactory");
    const bool any = ! targets.empty(), single = targets.size() == 1;
    // True for at least one target with none from the cloud, the downloads or the factory. One
    // factory capture among five user captures is enough to make it false, which disables editing
    // and uploading for the whole selection.
    const bool allPlain = any && ! cloud.any && ! downloads.any && ! factory.any;
    auto cloudModel = getMainSubModel ("cloud");
    // Combines the account's state with the targets: it is false for a signed-in user too when the
    // targets are not all plain. It gates the upload entry and nothing else.
    const bool loggedIn = allPlain && flagOf (cloudModel.get(), "loggedIn");
    auto* retained = getSectionClipboard (0);
    // Evaluated once while the menu is built. The null test must stay first, since the later terms
    // dereference the clipboard, and the clipboard itself has the last word on whether this folder
    // accepts its items.
    const bool canPaste = retained != nullptr && retained->getNumCopiedItems() >= 1 && retained->canPaste (folder);
    const auto destinationKey = textOf (getMainSubModel ("directory").get(), "vcSavingDestination");
    auto* directory = directoryState();
    const auto destination = directory != nullptr ? directory->getVCsFolder (destinationKey) : nullptr;
    const auto folderKey = getSelectedFolderKey();

    using layout::addMalvorMenuItem;
    // Download and "Open on Grid" exclude each other. The cloud, the library and other kinds get
    // Download, enabled only when every target is a cloud capture; downloads, factory and user
    // folders get the grid entry, which needs exactly one target that is not in the cloud.
    if (showDownload)
        addMalvorMenuItem (menu, menuItemStyle (*this, "directoryDownloadMenuItem"), "Download", false, cloud.all, guarded (*this, [this, targets, directoryBrowser]
        {
            if (auto* state = directoryState(); state != nullptr && getDirectoryQueries() != nullptr)
                state->getCloudTransferState().getSectionState (*getDirectoryQueries()).downloadModels (targets, {}, {});
            // The selection is cleared once the download has been asked for, and also when there
            // was no state or no queries to ask.
            if (auto selection = directoryBrowser != nullptr ? directoryBrowser->getSubModel<ListModelNode> ("selectedPaths") : nullptr)
                selection->clearListItems (nullptr);
        }));
    else if (! inCloud)
        addMalvorMenuItem (menu, menuItemStyle (*this, "directoryOpenOnGridMenuItem"), "Open on Grid", false, single && ! cloud.any,
                           guarded (*this, [this, targets] { auditionCapture (targets.front()); }));
    // The label carries the name of the folder the saving destination key resolves to, and the
    // action moves into that same key, so both must come from destinationKey. The toast appears
    // only if the move was really asked of the unit.
    if (showSaveTo)
        addMalvorMenuItem (menu, menuItemStyle (*this, "directorySaveToMenuItem"), "Save to " + textOf (destination.get(), "folderName"), false,
                           downloads.all, guarded (*this, [this, targets, destinationKey]
                           {
                               if (moveItemsToFolder (targets, destinationKey))
                                   showItemsMovedToast (destinationKey, (int) targets.size());
                           }));
    menu.addSeparator();
    if (showFavourites)
        addAddRemoveFavoritesMenuItem (menu, targets, any);
    if (showEdit)
        addMalvorMenuItem (menu, menuItemStyle (*this, "gridMenuItem"), "Edit details", false, allPlain,
                           guarded (*this, [this, targets] { showEditCapturesModal (targets); }));
    menu.addSeparator();
    if (showUpload)
    {
        addMalvorMenuItem (menu, menuItemStyle (*this, "gridMenuItem"), "Upload to Cloud", false, loggedIn,
                           guarded (*this, [this, targets, folder] { runUpload (pairsOf (folder, targets)); }));
        menu.addSeparator();
    }
    // Shared by Copy and Cut, which differ only in the flag. The folder key is recorded with the
    // items, and the toast is shown only when the clipboard accepted them.
    const auto toClipboard = [this, targets, folderKey] (bool cut)
    {
        auto* board = getSectionClipboard (0);
        if (board != nullptr && (cut ? board->cutItems (targets, folderKey) : board->copyItems (targets, folderKey)))
            showCopiedToClipboardToast (*board);
    };
    if (showCopy)
        addMalvorMenuItem (menu, menuItemStyle (*this, "directoryCopyMenuItem", true), "Copy", false, any, guarded (*this, [toClipboard] { toClipboard (false); }));
    // Cut and Paste are offered in user folders alone, while Copy also appears in factory folders
    // and the library, where captures may be taken from but not removed by a cut.
    if (showCut)
    {
        addMalvorMenuItem (menu, menuItemStyle (*this, "directoryCutMenuItem", true), "Cut", false, any, guarded (*this, [toClipboard] { toClipboard (true); }));
        addMalvorMenuItem (menu, menuItemStyle (*this, "directoryPasteMenuItem", true), "Paste", false, canPaste,
                           guarded (*this, [this, folder] { pasteClipboardIntoFolder (folder); }));
    }
    // The library demands that every target be plain, so a single factory or cloud capture there
    // disables the entry. In the other folders any target is enough, and showDeleteCapturesModal
    // sorts out the mixtures.
    if (showDelete)
        addMalvorMenuItem (menu, menuItemStyle (*this, "directoryDeleteMenuItem"), "Delete", false, any && (! inLibrary || allPlain),
                           guarded (*this, [this, targets, folder, directoryBrowser]
                           {
                               showDeleteCapturesModal (directoryBrowser != nullptr ? directoryBrowser->getSubModel<ListModelNode> ("selectedPaths") : nullptr,
                                                        pairsOf (folder, targets));
                           }));
}

//==============================================================================
// Editing.
void DirectoryCapturesViewController::editSelectedItems() { showEditCapturesModal (getSelectedCellModels()); }

// Touches only the enum entries whose minVersion is 2 and that carry a comboBoxIndex; all other
// types keep their state. The index is passed as the box's item id, so the box's ids must match
// the property definition.
void DirectoryCapturesViewController::updateCaptureTypeItems (juce::ComboBox& box, const ModelNode& directoryBrowser, const juce::String& property,
                                                              bool hasVersion1, bool mixed)
{
    for (const auto& entry : velmo::mvc::getEnumValues (directoryBrowser.getPropertyDefinition (property)))
        if (entry.properties.contains ("minVersion") && (int) entry.properties["minVersion"] == 2 && entry.properties.contains ("comboBoxIndex"))
            box.setItemEnabled ((int) entry.properties["comboBoxIndex"], ! hasVersion1 && ! mixed);
}

// Fills the browser's editedModels list first, as both windows are opened on that state, then
// picks the window by the number of captures. With no captures or no browser model nothing is
// changed and no window opens.
void DirectoryCapturesViewController::showEditCapturesModal (const Items& captures)
{
    auto browser = getDirectoryBrowserModel();
    if (captures.empty() || browser == nullptr)
        return;
    bool hasVersion1 = false, hasVersion2 = false;
    if (auto edited = browser->getSubModel<ListModelNode> ("editedModels"))
    {
        // The list lives in the browser model and outlasts a window, so entries of an earlier edit
        // have to go before new ones are added.
        edited->clearListItems (nullptr);
        for (const auto& capture : captures)
        {
            auto entry = velmo::mvc::ModelFactory::getInstance()->createModel ("editedFileModel.xml");
            if (entry == nullptr || capture == nullptr)
                continue;
            // The entry refers to the capture and holds the proposed name beside it, starting from
            // the current name, so a pending rename does not alter the capture.
            entry->set ("fileModel", velmo::mvc::PropertyTypeModel::makeValue (capture));
            entry->set ("newName", textOf (capture.get(), "name"));
            edited->addListItem (entry, nullptr);
            // A capture without a version reads as 0 and counts as neither, so it does not
            // restrict the types by itself.
            const int version = capture->hasProperty ("version") ? (int) capture->get ("version") : 0;
            hasVersion1 = hasVersion1 || version == 1;
            hasVersion2 = hasVersion2 || version == 2;
        }
    }
    // Versions 1 and 2 together give true, and the type controls are then hidden. Versions 2 and 2
    // give false with hasVersion1 false, so the version-2 types are enabled; 1 and 1 leave the box
    // visible with those types disabled.
    const bool mixed = hasVersion1 && hasVersion2;
    const auto typeBoxOf = [] (Dialog& dialog, const char* name) -> juce::ComboBox*
    { return dialog.isViewLoaded() ? dynamic_cast<juce::ComboBox*> (dialog.getComponent (name).get()) : nullptr; };

    if (captures.size() > 1)
    {
        browser->set<int> ("editedFileType", 2);
        auto dialog = DirectoryModals::createDialog (*this, velmo::mvc::ModalWrapperControllerOptions()
                                                                .attachedToRoot()
                                                                .withDefinition ("directoryBulkRenameViewController.xml")
                                                                .withName ("bulkEditCaptureView")
                                                                .withType ("directoryBulkRenameViewController")
                                                                .asModal());
        if (dialog == nullptr)
            return;
        const int count = (int) captures.size();
        // Runs when the window appears, after this method has returned, so everything is captured
        // by value. The components are looked up only then, and only if the view is loaded.
        dialog->setAppearCallback ([browser, count, hasVersion1, mixed, typeBoxOf] (Dialog& shown)
        {
            // Both choices are kept in the browser model, so they are reset on each appearance;
            // otherwise a choice from an earlier bulk edit would show up for these captures.
            browser->set ("bulkMetadataEditorNextInstrument", "KEEP CURRENT");
            browser->set ("bulkMetadataEditorNextCaptureType", "KEEP CURRENT");
            if (! shown.isViewLoaded())
                return;
            if (auto title = shown.getView()->getTree()->getComponent<velmo::layout::TextLabel> ("titleLabel"))
                title->setText ("Edit " + juce::String (count) + " Velmo Captures", juce::dontSendNotification);
            setVisible (shown, "metadataViewSection", true);
            if (auto* box = typeBoxOf (shown, "editCaptureTypeBox"))
            {
                setVisible (shown, "captureTypeLabel", ! mixed);
                box->setVisible (! mixed);
                updateCaptureTypeItems (*box, *browser, "bulkMetadataEditorNextCaptureType", hasVersion1, mixed);
            }
            setVisible (shown, "captureMetadataView", true);
            setVisible (shown, "presetMetadataView", false);
        });
        dialog->addKeyPressAction (Key { juce::KeyPress::escapeKey, 0 }, close);
        dialog->setButtonAction ("cancelButton", close);
        return;
    }

    // The name window takes three callbacks: one that finds the captures' root folder, one that
    // fills the window when it appears, and one that receives the entered name and runs the edit.
    auto capture = captures.front();
    auto dialog = openNameWindow (
        *this, "directoryCaptureEditWindowViewController.xml", "editCaptureView", browser, capture,
        [] { return directoryState() != nullptr ? directoryState()->getLocalVCsRootFolder() : nullptr; },
        [browser, capture, hasVersion1, mixed, typeBoxOf] (Dialog& shown)
        {
            // Seeds the choices with the capture's own values. The edit reads these two properties
            // back, so leaving the boxes alone sends the current instrument and type again.
            browser->set ("metadataEditorNextCaptureInstrument", textOf (capture.get(), "instrument"));
            browser->set ("metadataEditorNextCaptureType", textOf (capture.get(), "type"));
            if (auto created = shown.getView()->getTree()->getComponent<velmo::layout::TextLabel> ("createdLabel"))
                created->setText (DirectoryPresetEditWindowViewController::formatDateAdded (capture->hasProperty ("date") ? (juce::int64) capture->get ("date") : 0),
                                  juce::dontSendNotification);
            if (auto* box = typeBoxOf (shown, "typeBox"))
            {
                setVisible (shown, "typeLabel", ! mixed);
                box->setVisible (! mixed);
                updateCaptureTypeItems (*box, *browser, "metadataEditorNextCaptureType", hasVersion1, mixed);
            }
        },
        [browser, capture] (const juce::String& name)
        {
            // Without a unit there is nothing to send to: the window closes all the same.
            EditCaptureTask (getMainStateController(), capture, name, browser->get ("metadataEditorNextCaptureInstrument").toString(),
                             browser->get ("metadataEditorNextCaptureType").toString())
                .execute();
        });
    if (dialog == nullptr)
        return;
    // A capture deleted while its window is open takes the window with it.
    observeItemDeletedForModal (dialog, { { getSelectedCapturesFolder(), capture } });
}

//==============================================================================
// Deleting.
void DirectoryCapturesViewController::deleteSelectedItems()
{
    showDeleteCapturesModal (getDirectoryBrowserSelectedPaths(), pairsOf (getSelectedCapturesFolder(), getSelectedCellModels()));
}

void DirectoryCapturesViewController::showDeleteCapturesModal (std::shared_ptr<ListModelNode> selection, const Pairs& pairs)
{
    // The first pair is read below for the folder key, the name and the folder's title, so an
    // empty list must stop here.
    if (pairs.empty())
        return;
    // The first pair's folder stands for all of them. This holds because callers here build the
    // pairs with pairsOf from a single folder.
    const auto key = textOf (pairs.front().folder.get(), "folderKey");
    if (key == "1_f" || key == "2_f")
        return;
    auto* queries = getDirectoryQueries();
    if (queries == nullptr)
        return;

    // Collects everything that is not a factory capture, including cloud and downloaded ones. The
    // order of the branches below matters: the library root is tested first, then remote captures,
    // and only what is left reaches the removal window.
    Pairs plain;
    bool anyFactory = false, anyRemote = false;
    for (const auto& pair : pairs)
    {
        const bool factory = flagOf (pair.item.get(), "isFactory");
        anyFactory = anyFactory || factory;
        anyRemote = anyRemote || flagOf (pair.item.get(), "isDownloads") || flagOf (pair.item.get(), "isCloud");
        if (! factory)
            plain.push_back (pair);
    }
    // Only the non-factory pairs are passed on and watched for deletion. If the selection holds
    // nothing but factory captures, no window opens.
    if (key == "local_vc_root")
    {
        if (! plain.empty())
            if (auto modal = DirectoryModals::showDeleteFromLibraryModal (*this, selection, plain, *queries))
                observeItemDeletedForModal (modal, plain);
        return;
    }
    // One cloud or downloaded capture sends the whole selection here, and with all its pairs, not
    // the reduced list.
    if (anyRemote)
    {
        if (auto modal = DirectoryModals::showDeleteFromCloudFolderModal (*this, selection, pairs, *queries))
            observeItemDeletedForModal (modal, pairs);
        return;
    }

    // With three captures of which one is factory, plain holds two, so allFactory is false and
    // anyFactory true: the library question is asked and the omission note added. With three
    // factory captures plain is empty, and the window offers removal from the folder only.
    const bool allFactory = plain.empty();
    const int n = (int) pairs.size();
    const auto name = textOf (pairs.front().item.get(), "name");
    const auto folder = folderDisplayName (pairs.front().folder);
    DirectoryModals::showRemoveFromFolderModal (*this, "deleteCapturesView", selection, pairs, 2, [=] (Dialog& shown)
    {
        const auto colour = shown.getColour ("N100");
        using DirectoryModals::textRun;
        std::vector<velmo::layout::MultiTextLabel::TextItem> runs;
        if (n == 1)
        {
            runs = { textRun ("This will remove ", 1, colour), textRun (name, 3, colour), textRun (" from the ", 1, colour), textRun (folder, 3, colour),
                     textRun (allFactory ? " folder, but it will still remain in the Captures Library and any other folders."
                                         : " folder, but it will still remain in the Captures Library and any other folders.\n\nDo you want to delete ",
                              1, colour) };
            // Finishes the sentence that the last run left open at "Do you want to delete ", so
            // the two texts must be changed together. A lone factory capture gets no question and
            // ends after the first sentence.
            if (! allFactory)
                runs.insert (runs.end(), { textRun (name, 3, colour), textRun (" from the Captures Library as well?", 1, colour) });
        }
        else
        {
            runs = { textRun ("This will remove the selected Velmo Captures from the ", 1, colour), textRun (folder, 3, colour),
                     textRun (allFactory ? " folder, but they will still remain in the Captures Library and any other folders."
                                         : " folder, but it will still remain in the Captures Library and any other folders.\n\nDo you want to delete the "
                                           "selected Velmo Captures from the Captures Library as well?",
                              1, colour) };
            // Needed only for several captures, since a single one is either factory or not and
            // cannot be a mixture.
            if (! allFactory && anyFactory)
                runs.push_back (textRun ("\n\nFactory Captures will be omitted", 5, colour));
        }
        if (auto title = shown.getView()->getTree()->getComponent<velmo::layout::TextLabel> ("titleLabel"))
            title->setText (n == 1 ? juce::String ("Are you sure you want to remove this Velmo Capture?")
                                   : "Are you sure you want to remove " + juce::String (n) + " Velmo Captures?",
                            juce::dontSendNotification);
        if (auto message = shown.getView()->getTree()->getComponent<velmo::layout::MultiTextLabel> ("message"))
            message->setTextItems (runs);
        if (n != 1 || allFactory)
            DirectoryModals::fitMessage (shown);
        // The button and its separator go together with the library question in the text. For
        // factory captures alone they are hidden, and the window receives no list of captures for
        // the library in its last argument.
        setVisible (shown, "removeButton", ! allFactory);
        setVisible (shown, "separator", ! allFactory);
    }, allFactory ? std::nullopt : std::optional<Pairs> (plain));
}
} // namespace velmo::malvor::common
