/*
 * Drives the dialog that edits the name and instrument of one directory item, with an option to
 * save and step to the next. The item and its unsaved values live as metadataEditor properties on
 * directoryBrowserModel: populateFields copies the item's values in, and saving reads them back.
 * performSave looks for another item of the same name; with none, sendEdit issues the edit and
 * finishSave moves on or closes. On a clash it asks first, then overwrite requests a deletion and
 * onItemsDeleted resumes the save once that deletion is announced. pendingOverwrite links those
 * two halves and blocks further saves in between.
 */
#include "app/ui/directory/DirectoryPresetEditWindowViewController.h"

#include "app/core/RepeatedWhitespace.h"
#include "app/state/DirectoryItemStateController.h"
#include "app/state/DirectoryStateController.h"
#include "app/state/EditPresetTask.h"
#include "app/state/MainStateController.h"
#include "app/ui/directory/DirectoryModals.h"
#include "app/ui/directory/DirectoryPluginPresetsViewController.h"
#include "app/ui/directory/DirectoryPresetsViewController.h"
#include "app/ui/layout/MalvorNameTextEditor.h"
#include "app/usb/UsbController.h"
#include "app/usb/senders/SetlistPositionMessageSender.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/ComboBox.h"
#include "velmo_layout/TextButton.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_layout/Tree.h"
#include "velmo_mvc/mvc/collections/ArrayModelNode.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"
#include "velmo_mvc/mvc/properties/PropertyTypeModel.h"
#include "velmo_mvc_controllers/manager/Manager.h"

namespace velmo::malvor::common
{
namespace
{
using velmo::mvc::ModelNode;

// Null-tolerant read: a missing node gives a void value, which flagOf turns into false and textOf
// into an empty string. Callers can therefore pass a null item or model without checking first.
juce::var valueOf (const ModelNode* node, const char* property) { return node != nullptr ? node->get (property) : juce::var(); }

bool flagOf (const ModelNode* node, const char* property)
{
    const auto value = valueOf (node, property);
    return ! value.isVoid() && static_cast<bool> (value);
}

juce::String textOf (const ModelNode* node, const char* property)
{
    const auto value = valueOf (node, property);
    return value.isVoid() ? juce::String() : value.toString();
}

/** A name that would climb out of, or into another, folder of the unit once it is a path. */
bool isUnsafePathName (const juce::String& name) { return name.containsChar ('/') || name.contains (".."); }
} // namespace

DirectoryPresetEditWindowViewController::~DirectoryPresetEditWindowViewController() = default;

// performSave and onItemsDeleted both pass the typed name through here, so the name tested for a
// clash and the name sent after a deletion follow the same rule. For example, " Lead " becomes
// "Lead".
juce::String DirectoryPresetEditWindowViewController::cleanName (const juce::String& name) { return removeRepeatedWhitespace (name).trim(); }

// The year is taken in local time, and 1970 or earlier counts as no date. An item without a "date"
// reads as 0 and gives "DATE ADDED: --", while 1700000000000 gives "DATE ADDED: NOV 14, 2023" in
// UTC.
juce::String DirectoryPresetEditWindowViewController::formatDateAdded (juce::int64 millisecondsSince1970)
{
    const juce::Time time (millisecondsSince1970);
    const auto date = time.getYear() > 1970 ? time.formatted ("%b %d, %Y").toUpperCase() : juce::String ("--");
    return "DATE ADDED: " + date;
}

//==============================================================================
void DirectoryPresetEditWindowViewController::registerActions()
{
    MalvorDialogViewController::registerActions();
    // These two handlers do nothing: saving takes the name and the instrument from the model's
    // properties, not from an action's arguments.
    registerAction ("updateName", [] (const ActionArguments&) {});
    registerAction ("updateInstrument", [] (const ActionArguments&) {});
    registerAction ("saveAndEditNext", [this] (const ActionArguments&) { performSave (true); });
    registerAction ("save", [this] (const ActionArguments&) { performSave (false); });
    registerAction ("keyPressed", [this] (const ActionArguments& arguments) {
        const auto* values = arguments.value.getArray();
        if (values == nullptr || values->isEmpty())
            return;
        // The array holds the key code, then optionally the modifier flags and the typed text,
        // whose first character is used. Absent entries count as 0, so a one-element array is a
        // plain key press.
        const auto key = juce::KeyPress ((int) (*values)[0], juce::ModifierKeys (values->size() > 1 ? (int) (*values)[1] : 0),
                                         values->size() > 2 ? (*values)[2].toString()[0] : 0);
        // Plain Return acts as the save button and obeys its enabled state. With the button
        // missing or disabled the key is still used up here and does not reach the key mappings
        // below.
        if (key.getKeyCode() == juce::KeyPress::returnKey && ! key.getModifiers().isAnyModifierKeyDown())
        {
            auto save = getComponent ("saveButton");
            if (save != nullptr && save->isEnabled())
                performSave (false);
            return;
        }
        // Other keys, including Return with a modifier, go to the command manager's mappings so
        // that application shortcuts still get a chance to run.
        getManager().getCommandManager().getKeyMappings()->keyPressed (key, arguments.source);
    });
}

void DirectoryPresetEditWindowViewController::connectToModel()
{
    MalvorDialogViewController::connectToModel();
    // The node may be null, and later methods check for that. The observer re-evaluates the
    // buttons whenever the edited name changes, including when populateFields writes it.
    directoryBrowserModel = getCurrentMainModelNode ("directoryBrowser");
    if (directoryBrowserModel != nullptr)
        registerPropertyObserver (ModelObservation::ofProperties (*directoryBrowserModel, { "metadataEditorNextName" }, [this] { updateSaveButtons(); }));
}

void DirectoryPresetEditWindowViewController::viewDidLoad()
{
    MalvorDialogViewController::viewDidLoad();
    using Observer = velmo::mvc::NotificationObserver;
    // Needed for the second half of an overwrite: the save resumes from this notification. It is
    // removed again in viewDidUnload, before the base class unloads.
    addNotificationObserver (Observer (this).forNotification ("itemDeletedNotification").setCallback (
        [this] (const velmo::mvc::NotificationManager&, const juce::var& keys) { onItemsDeleted (keys); }));
}

void DirectoryPresetEditWindowViewController::viewDidUnload()
{
    removeAllNotificationObservers();
    MalvorDialogViewController::viewDidUnload();
}

void DirectoryPresetEditWindowViewController::viewDidAppear()
{
    MalvorDialogViewController::viewDidAppear();
    populateFields();
}

void DirectoryPresetEditWindowViewController::viewWillDisappear()
{
    MalvorDialogViewController::viewWillDisappear();
    if (directoryBrowserModel != nullptr)
    {
        // Both flags describe one showing of the window. Left set, they would carry over to the
        // next one, where the first keeps the next button disabled and the second makes the clash
        // search look in the plug-in folders.
        directoryBrowserModel->set ("metadataEditorSingleFileMode", false);
        directoryBrowserModel->set ("metadataEditorChangingPluginPreset", false);
    }
}

//==============================================================================
std::shared_ptr<ModelNode> DirectoryPresetEditWindowViewController::currentItem() const
{
    // Read afresh on every call and not cached, so once finishSave changes this property the
    // methods that follow work on the new item.
    return directoryBrowserModel != nullptr ? velmo::mvc::PropertyTypeModel::getNode (directoryBrowserModel->get ("metadataEditorCurrentModel"))
                                            : nullptr;
}

void DirectoryPresetEditWindowViewController::populateFields()
{
    if (directoryBrowserModel == nullptr || ! isViewLoaded())
        return;
    const auto item = currentItem();
    // Overwrites whatever was typed before with the item's own values, or with empty text when
    // there is no item. This must come before the editor is filled, because the editor takes its
    // text from this property.
    directoryBrowserModel->set<juce::String> ("metadataEditorNextName", textOf (item.get(), "name"));
    directoryBrowserModel->set<juce::String> ("metadataEditorNextPresetInstrument", textOf (item.get(), "instrument"));

    auto* tree = getView()->getTree();
    if (auto editor = tree->getComponent<layout::MalvorNameTextEditor> ("nameEditor"))
        editor->setText (directoryBrowserModel->get ("metadataEditorNextName").toString(), false);
    if (auto box = tree->getComponent<velmo::layout::ComboBox> ("instrumentBox"))
        setWidgetMenuLookAndFeel ("malvorMenu", *box);
    if (auto label = tree->getComponent<velmo::layout::TextLabel> ("createdLabel"))
        label->setText (formatDateAdded (static_cast<juce::int64> (valueOf (item.get(), "date"))), juce::dontSendNotification);
    // Comes last because the button state depends on the editor's text, which has just been
    // replaced.
    setupEditPresetMetadataWindowButtons();
}

void DirectoryPresetEditWindowViewController::setupEditPresetMetadataWindowButtons()
{
    if (directoryBrowserModel == nullptr)
        return;
    // The result is stored on the model because updateSaveButtons needs it on each name change and
    // would otherwise have to search the list again. The enabling below is then narrowed by
    // updateSaveButtons, which also considers the name length and single file mode.
    const bool hasMore = findNextItem (currentItem()) != nullptr;
    directoryBrowserModel->set ("metadataEditorHasMoreItems", hasMore);
    if (auto next = getComponent ("saveAndEditNextButton"))
        next->setEnabled (hasMore);
    updateSaveButtons();
}

void DirectoryPresetEditWindowViewController::updateSaveButtons()
{
    if (! isViewLoaded())
        return;
    auto save = getComponent ("saveButton");
    if (save == nullptr)
        return;
    auto editor = getView()->getTree()->getComponent<layout::MalvorNameTextEditor> ("nameEditor");
    // The length is judged by the editor itself, not by the model's property. Without an editor
    // the name counts as too short and both buttons are disabled.
    const bool longEnough = editor != nullptr && editor->isNameLongEnough();
    save->setEnabled (longEnough);
    if (auto next = getComponent ("saveAndEditNextButton"))
        next->setEnabled (longEnough && flagOf (directoryBrowserModel.get(), "metadataEditorHasMoreItems")
                          && ! flagOf (directoryBrowserModel.get(), "metadataEditorSingleFileMode"));
}

// The answer comes from the section controller that shows the list, so "next" follows its rows.
// Null means no further item, no current item or no matching controller in the view tree.
std::shared_ptr<ModelNode> DirectoryPresetEditWindowViewController::findNextItem (const std::shared_ptr<ModelNode>& current) const
{
    // The method is const, but the lookup goes through the non-const getRoot; nothing in this
    // object is changed here.
    auto* self = const_cast<DirectoryPresetEditWindowViewController*> (this);
    auto* root = self->getRoot();
    if (root == nullptr || current == nullptr)
        return nullptr;
    // The plug-in section is used when it exists and the item is a plug-in preset. In other cases,
    // even for a plug-in item whose section is absent, the search goes on to the presets section.
    if (auto found = root->findDescendant (juce::Identifier (DirectoryPluginPresetsViewController::defaultChildType));
        found != nullptr && flagOf (current.get(), "isPlugin"))
    {
        if (auto plugins = std::dynamic_pointer_cast<DirectoryPluginPresetsViewController> (found))
            return plugins->findNextSavedItem (current);
        VELMO_LOG_ERROR ("CANNOT CAST CONTROLLER TO TYPE " << DirectoryPluginPresetsViewController::defaultChildType);
        return nullptr;
    }
    if (auto presets = std::dynamic_pointer_cast<DirectoryPresetsViewController> (root->findDescendant (juce::Identifier ("directoryPresetsViewController"))))
        return presets->findNextSavedItem (current);
    return nullptr;
}

//==============================================================================
std::shared_ptr<ModelNode> DirectoryPresetEditWindowViewController::findClashingItem (const ModelNode& item, const juce::String& name,
                                                                                      bool& folderFound) const
{
    // folderFound lets the caller tell "the folder has no such name" from "there is no folder",
    // since both return null.
    folderFound = false;
    auto* main = getMainStateController();
    auto* directory = main != nullptr ? main->getDirectoryStateController() : nullptr;
    if (directory == nullptr)
        return nullptr;
    const auto folderKey = textOf (&item, "folderKey");
    if (flagOf (directoryBrowserModel.get(), "metadataEditorChangingPluginPreset"))
    {
        auto folder = directory->getPluginPresetsFolder (folderKey);
        folderFound = folder != nullptr;
        // Names are compared exactly, including case. Here any entry in the folder counts, while
        // the presets branch below counts only entries marked "isSaved".
        return folder != nullptr ? folder->findItem ([&name] (std::shared_ptr<ModelNode> entry) { return textOf (entry.get(), "name") == name; })
                                 : nullptr;
    }
    auto folder = directory->getPresetsFolder (folderKey);
    folderFound = folder != nullptr;
    return folder != nullptr ? folder->findItem ([&name] (std::shared_ptr<ModelNode> entry)
                                                 { return flagOf (entry.get(), "isSaved") && textOf (entry.get(), "name") == name; })
                             : nullptr;
}

void DirectoryPresetEditWindowViewController::performSave (bool editNext)
{
    const auto item = currentItem();
    // While a deletion is awaited a second save is ignored, so it cannot replace the key and the
    // editNext choice that onItemsDeleted will use.
    if (item == nullptr || pendingOverwrite.has_value())
        return;
    const auto name = cleanName (textOf (directoryBrowserModel.get(), "metadataEditorNextName"));

    bool folderFound = false;
    const auto clashing = findClashingItem (*item, name, folderFound);
    // Without its folder a preset cannot be checked for a clash, so nothing is sent. A plug-in
    // preset may go on without one, and is then treated as having no clash.
    if (! folderFound && ! flagOf (directoryBrowserModel.get(), "metadataEditorChangingPluginPreset"))
    {
        VELMO_LOG_WARN ("Edit preset: no presets folder " << textOf (item.get(), "folderKey").quoted() << "; nothing saved");
        return;
    }

    // The search can return the edited item itself. Changing just the instrument of "Lead" finds
    // "Lead" again, which is no conflict and is saved without asking.
    if (clashing != nullptr && clashing != item)
    {
        // The modal's answer may come after this controller is gone. The callback holds a raw
        // this, so it checks the weak pointer before touching it; item and clashing are kept alive
        // by the captured shared pointers.
        const std::weak_ptr<ViewController> weak = weak_from_this();
        DirectoryModals::Presets::showReplacePresetModal (
            *this, { clashing },
            [this, weak, item, clashing, editNext]
            {
                if (! weak.expired())
                    overwrite (item, clashing, editNext);
            },
            {}, "Preset named '" + name + "' already exists. Do you want to overwrite it?", {});
        return;
    }

    if (sendEdit (item, name))
        finishSave (editNext);
}

void DirectoryPresetEditWindowViewController::overwrite (const std::shared_ptr<ModelNode>& item, const std::shared_ptr<ModelNode>& clashing,
                                                         bool editNext)
{
    auto* main = getMainStateController();
    auto* directory = main != nullptr ? main->getDirectoryStateController() : nullptr;
    if (directory == nullptr)
        return;
    // The flag must select the provider and the folder together, as the deletion request pairs the
    // clashing item with a folder of the same kind.
    const bool plugin = flagOf (directoryBrowserModel.get(), "metadataEditorChangingPluginPreset");
    auto* provider = plugin ? directory->getPluginPresetsInfoProvider() : directory->getPresetsInfoProvider();
    const auto folderKey = textOf (item.get(), "folderKey");
    std::shared_ptr<ModelNode> folder = plugin ? std::shared_ptr<ModelNode> (directory->getPluginPresetsFolder (folderKey))
                                               : std::shared_ptr<ModelNode> (directory->getPresetsFolder (folderKey));
    if (provider == nullptr || folder == nullptr)
        return;

    // The rename waits for the unit's report that the other preset is gone: sent together, a
    // refused delete would leave two presets of one name.
    pendingOverwrite = PendingOverwrite { textOf (clashing.get(), "key"), editNext };
    directory->getItemStateController().requestItemsDeletion (*provider, { { folder, clashing } }, false);
}

void DirectoryPresetEditWindowViewController::onItemsDeleted (const juce::var& keys)
{
    if (! pendingOverwrite.has_value())
        return;
    // Deletions started elsewhere arrive here too. The save resumes only when the reported keys
    // include the one being waited for; other reports leave the pending overwrite in place.
    const auto* array = keys.getArray();
    if (array == nullptr || ! array->contains (juce::var (pendingOverwrite->clashingKey)))
        return;
    const auto editNext = pendingOverwrite->editNext;
    // Cleared before sending, so saving is possible again even if sendEdit refuses. The item and
    // the name are then read from the model as they stand now, not as they were when the user
    // confirmed.
    pendingOverwrite.reset();
    const auto item = currentItem();
    if (item != nullptr && sendEdit (item, cleanName (textOf (directoryBrowserModel.get(), "metadataEditorNextName"))))
        finishSave (editNext);
}

// Returns true once the edit has been issued, not once the unit has confirmed it. False means
// nothing was sent, and the callers then leave the window open.
bool DirectoryPresetEditWindowViewController::sendEdit (const std::shared_ptr<ModelNode>& item, const juce::String& name)
{
    auto* main = getMainStateController();
    if (main == nullptr || item == nullptr)
        return false;
    auto* directory = main->getDirectoryStateController();
    const bool isCurrentPluginPreset = flagOf (item.get(), "isPlugin") && directory != nullptr
                                       && directory->getCurrentPresetStateController().getCurrentPresetModel() == item;
    // Must run before the edit task: for the current plug-in preset the name also becomes part of
    // a path below, and refusing later would leave the edit sent without the path update. Names
    // such as "A/B" or "A..B" are refused here; for other items this test does not apply.
    if (isCurrentPluginPreset && isUnsafePathName (name))
    {
        VELMO_LOG_WARN ("Edit preset: the name " << name.quoted() << " of the current plug-in preset would become a path; nothing sent");
        return false;
    }

    EditPresetTask (*main, item, name, textOf (directoryBrowserModel.get(), "metadataEditorNextPresetInstrument")).execute();
    // The unit is told the current preset's new path: folder key "Amps" and name "Lead" give
    // "Amps/Lead.pb".
    if (isCurrentPluginPreset)
        SetlistPositionMessageSender::sendUpdatePluginsSetlist (main->getUsbController(), textOf (item.get(), "folderKey") + "/" + name + ".pb");
    return true;
}

void DirectoryPresetEditWindowViewController::finishSave (bool editNext)
{
    // The next item is looked up from the one just saved, before the current model is switched. If
    // there is none, the window closes even when editNext was asked for.
    auto next = findNextItem (currentItem());
    if (editNext && next != nullptr && directoryBrowserModel != nullptr)
    {
        directoryBrowserModel->set ("metadataEditorCurrentModel", velmo::mvc::PropertyTypeModel::makeValue (next));
        populateFields();
        return;
    }
    closeSelf (AllowClosing::AnyLevel);
}
} // namespace velmo::malvor::common
