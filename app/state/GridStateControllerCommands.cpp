// The grid's commands: auditioning forwarded to the audition state controller, the block
// clipboard, the keyboard commands on the selection, the preset commands and the grid's
// keyboard shortcuts.
#include "app/state/GridPresetSaveWatch.h"
#include "app/state/GridStateController.h"

#include "app/core/constants/NotificationNames.h"
#include "app/directory/DirectoryUtils.h"
#include "app/fitchecker/FitCheckState.h"
#include "app/modelRepo/Model.h"
#include "app/modelRepo/Repository.h"
#include "app/program/IOUtils.h"
#include "app/program/ProgramNodes.h"
#include "app/state/AuditionStateController.h"
#include "app/state/DirectoryStateController.h"
#include "app/state/GlobalSpinnerOptions.h"
#include "app/state/ICurrentPresetState.h"
#include "app/state/IPresetsQueries.h"
#include "app/state/MainStateController.h"
#include "app/state/PresetState.h"
#include "app/state/PresetTasks.h"
#include "app/state/StateServices.h"
#include "app/usb/UsbController.h"
#include "app/usb/records/DataRecords.h"
#include "app/usb/senders/GridMessageSender.h"
#include "app/usb/senders/SetlistPositionMessageSender.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_mvc/mvc/collections/ArrayModelNode.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"

#include <algorithm>

namespace velmo::malvor::common
{
namespace
{
    namespace names = notifications;
    using Slot = GridStateController::Slot;
    // Coordinates of "no slot". Code here compares against it by value before it reads a block,
    // and clearHover stores it to mean that nothing is hovered.
    const Slot noSlot { -1, -1 };
    constexpr int numScenes = 8;

    // Clamps before the cast, so a chain or column of -1 becomes 0; a bare cast would wrap it to
    // 4294967295 and put that in the message.
    std::uint32_t u32 (std::int64_t value) { return (std::uint32_t) juce::jmax<std::int64_t> (0, value); }

    // Builds a fresh node through the model factory. The result is null when there is no factory
    // or when the document yields a node of another type, so callers have to test it.
    template <typename Node>
    std::shared_ptr<Node> created (const char* documentName)
    {
        auto* factory = mvc::ModelFactory::getInstance();
        return factory != nullptr ? std::dynamic_pointer_cast<Node> (factory->createModel (documentName)) : nullptr;
    }

    // Both ends belong to the range, which makes nine ids. Blocks with these ids need a second
    // placement check in clipboardEntryFitsAt.
    bool isFxLoopModel (int id) { return id >= 13000 && id <= 13008; }
} // namespace

//==============================================================================
bool GridStateController::isAuditioning() const { return auditionStateController->isAuditioningModel(); }

void GridStateController::auditionModel (const modelRepo::Model* model, const juce::String& captureKey,
                                         std::shared_ptr<mvc::ModelNode> virtualDevicePreset)
{
    // Capture and IR auditioning end before the checks below, so in grid auditioning mode this
    // call stops them even when it then returns without auditioning the model.
    if (isGridAuditioningMode())
    {
        auditionStateController->disableCaptureAuditioning();
        auditionStateController->disableIrAuditioning();
    }
    if (getSelectedSlot() == noSlot)
        return;
    auto* subCategory = model != nullptr ? model->getSubCategory() : nullptr;
    // Models of subcategory 14 need a capture key to be auditioned; without one the request is
    // dropped. A null model, or one with no subcategory, passes this test and goes on to the
    // audition controller.
    if (subCategory != nullptr && subCategory->get<int> ("id") == 14 && captureKey.isEmpty())
        return;
    auditionStateController->auditionModel (model, captureKey, std::move (virtualDevicePreset));
}

void GridStateController::cancelModelAuditioning() { auditionStateController->cancelModelAuditioning(); }

bool GridStateController::isModelToReplace (const modelRepo::Model* model) const { return auditionStateController->isModelToReplace (model); }

bool GridStateController::isCaptureToReplace (const juce::String& key) const
{
    // The key is compared only while a capture is being auditioned; otherwise the answer is false
    // for every key.
    return isAuditioningCapture() && auditionStateController->isCaptureKeyToReplace (key);
}

bool GridStateController::isNewAuditionTarget (const modelRepo::Model* model, const juce::String& captureKey) const
{
    return auditionStateController->isNewAuditionTarget (model, captureKey);
}

bool GridStateController::isGridAuditioningMode() const { return auditionStateController->isGridAuditioningMode(); }
// There is no separate flag in this class: a non-empty key is what counts as auditioning, here and
// for the IR below.
bool GridStateController::isAuditioningCapture() const { return getAuditioningCaptureKey().isNotEmpty(); }
bool GridStateController::isAuditioningIr() const { return getAuditioningIrKey().isNotEmpty(); }

std::shared_ptr<modelRepo::Category> GridStateController::getAuditioningCategory() const
{
    return auditionStateController->getAuditioningCategory();
}

std::shared_ptr<modelRepo::Model> GridStateController::getAuditioningModel() const { return auditionStateController->getAuditioningModel(); }
juce::String GridStateController::getAuditioningCaptureKey() const { return auditionStateController->getAuditioningCaptureKey(); }
int GridStateController::getAuditioningCaptureVersion() const { return auditionStateController->getAuditioningCaptureVersion(); }
juce::String GridStateController::getAuditioningIrKey() const { return auditionStateController->getAuditioningIrKey(); }

void GridStateController::enableCaptureAuditioning (const juce::String& captureKey, int version)
{
    auditionStateController->enableCaptureAuditioning (captureKey, version);
}

void GridStateController::enableIrAuditioning (const juce::String& irKey) { auditionStateController->enableIrAuditioning (irKey); }
void GridStateController::disableCaptureAuditioning() { auditionStateController->disableCaptureAuditioning(); }
void GridStateController::disableIrAuditioning() { auditionStateController->disableIrAuditioning(); }

//==============================================================================
void GridStateController::addClipboardEntry (const Slot& slot)
{
    // Either pointer can be null, for instance for an empty slot. The entry is built all the same
    // and the matching copy step is skipped.
    auto block = getModelAtSlot (slot);
    auto column = getColBypass (slot);
    auto entry = std::make_unique<GridClipboardEntry>();
    // The entry stores unsigned coordinates, so a negative one is clamped to 0. They record where
    // the block came from, and a paste of several entries puts each block back at them.
    entry->chain = (std::uint64_t) juce::jmax<std::int64_t> (0, slot.first);
    entry->column = (std::uint64_t) juce::jmax<std::int64_t> (0, slot.second);
    // The entry gets new nodes of its own rather than pointers to the program's nodes, so it does
    // not depend on the block staying on the grid after the copy.
    entry->model = created<program::Model> ("programModel.xml");
    entry->columnBypasses = created<program::ColBypass> ("programColBypass.xml");
    if (entry->model != nullptr && block != nullptr)
    {
        // The new node takes over the repository and the id before the contents are copied.
        // applyClipboardEntry keeps the same order of id first, contents second.
        entry->model->repository = block->repository;
        entry->model->setId (block->getId(), true);
        entry->model->copyFrom (*block, true, nullptr);
    }
    if (entry->columnBypasses != nullptr && column != nullptr)
        entry->columnBypasses->copyFrom (*column, true, nullptr);
    // One entry is added per call, even for a slot without a block, so the clipboard's order and
    // size match the slots that were passed in.
    clipboard.push_back (std::move (entry));
}

// Decides whether an entry could be placed on a slot, without changing anything. Every paste path
// goes through it, and an entry whose model node is null is refused here, before its repository
// model is read.
bool GridStateController::clipboardEntryFitsAt (const GridClipboardEntry& entry, const Slot& slot) const
{
    if (entry.model == nullptr || slot == noSlot || ! modelFitsAtSlot (entry.model->getRepositoryModel(), slot))
        return false;
    const int id = entry.model->getId();
    // For ids outside 13000 to 13008 the general fit check is enough. The ones inside are also
    // checked against the whole program.
    if (! isFxLoopModel (id))
        return true;
    auto program = getProgram();
    auto current = getModelAtSlot (slot);
    juce::String message;
    // The check is given the id of the block now on the slot, or 0 when the slot is empty, next to
    // the id to place. The message argument is required by the call, but its text is not used
    // here. Without a program the answer is false.
    return program != nullptr && IOUtils::canPlaceFxLoopModel (current != nullptr ? current->getId() : 0, id, *program, message);
}

// Overwrites the slot's existing program nodes in place. Nothing is sent to the unit from here, so
// the paste methods send the model themselves afterwards.
void GridStateController::applyClipboardEntry (const GridClipboardEntry& entry, const Slot& slot)
{
    auto block = getModelAtSlot (slot);
    if (block != nullptr && entry.model != nullptr)
    {
        block->setId (entry.model->getId(), true);
        block->copyFrom (*entry.model, true, nullptr);
    }
    // The bypass states are handled apart from the block, so they are written even if the slot has
    // no block node.
    auto column = getColBypass (slot);
    if (column == nullptr)
        return;
    for (int scene = 0; scene < numScenes; ++scene)
    {
        // A scene for which the entry has no bypass node is written as not bypassed, so the target
        // column does not keep the state of the block it held before.
        auto source = entry.columnBypasses != nullptr ? entry.columnBypasses->getSceneBypass (scene) : nullptr;
        if (auto target = column->getSceneBypass (scene))
            target->set ("bypass", source != nullptr && source->get<bool> ("bypass"));
    }
}

bool GridStateController::clipboardContainsLooper() const
{
    // The looper is recognised by model id 27000. Entries without a model are skipped, and an
    // empty clipboard gives false.
    return std::any_of (clipboard.begin(), clipboard.end(), [] (const auto& entry)
                        { return entry->model != nullptr && entry->model->getId() == 27000; });
}

//==============================================================================
void GridStateController::abortAuditioning()
{
    // The two tests are independent: a model and a capture can both be under audition, and then
    // both are ended.
    if (auditionStateController->isAuditioningModel())
        auditionStateController->stopModelAuditioning (true);
    if (auditionStateController->getAuditioningCaptureKey().isNotEmpty())
        auditionStateController->disableCaptureAuditioning();
}

bool GridStateController::moveSelection (int direction)
{
    // False tells the shortcut code that the key was not handled. The arrows are left alone
    // outside the grid section and while the IR loader list is visible.
    if (! isGridSectionSelected())
        return false;
    auto* grid = getGridModel();
    if (grid != nullptr && grid->get<bool> ("irLoaderListVisible"))
        return false;
    // Auditioning ends before the selection is read, so the step starts from the slot that is
    // selected once the audition is over. It ends even if no slot turns out to be selected.
    abortAuditioning();
    const auto slot = getSelectedSlot();
    if (slot == noSlot)
        return false;
    auto chain = slot.first;
    auto column = slot.second;
    // The grid is 4 chains by 8 columns and the selection wraps at each edge. Adding 3 and masking
    // with 3 steps back by one without going negative: chain 2 gives 5 & 3 = 1 and chain 0 gives
    // 3. In the same way column 0 moves left to 7, and column 7 moves right to 8 & 7 = 0. Any
    // other direction selects the same slot again.
    switch (direction)
    {
        case 0: chain = (chain + 3) & 3; break;
        case 1: chain = (chain + 1) & 3; break;
        case 2: column = (column + 7) & 7; break;
        case 3: column = (column + 1) & 7; break;
        default: break;
    }
    setSelectedSlot ({ chain, column });
    return true;
}

bool GridStateController::toggleDeviceBypass()
{
    if (! isGridSectionSelected())
        return false;
    auto* grid = getGridModel();
    // A hovered block takes precedence over the selected one. Without a grid model, or when the
    // hovered slot is empty, the selection decides.
    const auto hovered = grid != nullptr ? IndexPath::fromVar (grid->get ("hoveredSlot")) : noSlot;
    if (hovered != noSlot && hasModelAtSlot (hovered))
    {
        toggleModelBypass (hovered);
        return true;
    }
    const auto selected = getSelectedSlot();
    if (selected != noSlot && hasModelAtSlot (selected))
        toggleModelBypass (selected);
    // The key counts as handled in the grid section even when there was no block to toggle.
    return true;
}

bool GridStateController::removeSelection()
{
    if (! isGridSectionSelected())
        return false;
    // A selected split or mix point is removed in preference to the selected block, which is
    // considered only when neither is selected.
    const bool split = isSplitPointSelected();
    const bool mix = isMixPointSelected();
    if (! split && ! mix)
    {
        // With an unset split or mix point selected, the command does nothing and leaves any
        // selected block in place, but the key still counts as handled.
        if (! isUnsetSplitPointSelected() && ! isUnsetMixPointSelected())
        {
            const auto selected = getSelectedSlot();
            if (selected != noSlot && hasModelAtSlot (selected))
                removeModelAtSlot (selected);
        }
        return true;
    }

    // The point's chain is what matters here: the current split and mix columns are read from that
    // chain's first control point.
    const auto point = getSelectedPoint();
    auto chain = getChainAt ((std::uint64_t) juce::jmax<std::int64_t> (0, point.first));
    auto control = chain != nullptr && chain->getNumSplitControlPoints() > 0 ? chain->getSplitControlPoint (0) : nullptr;
    const int splitAt = control != nullptr ? control->get<int> ("split") : 0;
    const int mixAt = control != nullptr ? control->get<int> ("mix") : 0;
    // Both values travel in one message, so the point that stays is sent along with its current
    // column while the removed one becomes -1. With split 2 and mix 6, removing the split sends
    // (-1, 6). The program's own nodes are not edited here.
    GridMessageSender (dataSender).updateSplitControlPoints (u32 (point.first), split ? -1 : splitAt, mix ? -1 : mixAt);
    // The selection is dropped along with the point, so that pressing the key again does not send
    // the same removal.
    setSelectedPoint (noSlot);
    return true;
}

bool GridStateController::auditionAdjacentDevice (bool previous)
{
    if (! isGridSectionSelected())
        return false;
    const auto selected = getSelectedSlot();
    if (selected == noSlot || ! hasModelAtSlot (selected))
        return false;
    // Only a notification goes out; choosing and auditioning the neighbouring model is left to its
    // observers. True therefore means that the request was posted.
    services::post (previous ? names::auditionPreviousDevice : names::auditionNextDevice);
    return true;
}

bool GridStateController::copySelection()
{
    if (! isGridSectionSelected())
        return false;
    // A multi-selection wins over the single selected slot, and its blocks replace the clipboard
    // as a group.
    if (hasMultiSelectedSlots())
    {
        copySlotsToClipboard (getMultiSelectedSlots());
        services::postToast ("CopyPaste", "Devices copied to clipboard.");
        return true;
    }
    const auto selected = getSelectedSlot();
    // Without a block to copy, the key still counts as handled and the earlier clipboard contents
    // are kept.
    if (selected == noSlot || ! hasModelAtSlot (selected))
        return true;
    copySlotToClipboard (selected);
    services::postToast ("CopyPaste", "Device copied to clipboard.");
    return true;
}

void GridStateController::copySlotsToClipboard (const std::vector<Slot>& slots)
{
    // A copy replaces the previous contents instead of adding to them. The first slot becomes the
    // front entry, which is the one canPasteAt and pasteEntryAt use.
    emptyClipboard();
    for (const auto& slot : slots)
        addClipboardEntry (slot);
}

void GridStateController::copySlotToClipboard (const Slot& slot)
{
    // Leaves exactly one entry, which makes pasteFromClipboard target the selected slot instead of
    // the slot the block came from.
    emptyClipboard();
    addClipboardEntry (slot);
}

bool GridStateController::pasteFromClipboard()
{
    if (! isGridSectionSelected())
        return false;
    // Several entries go back to the chain and column they were copied from, whatever slot is
    // selected. This suits pasting a group into another preset: blocks from (0, 2) and (1, 5) land
    // on (0, 2) and (1, 5) again.
    if (clipboard.size() > 1)
    {
        // Every entry is checked before the first is written, so one that does not fit stops the
        // whole paste and no part of the group is placed.
        for (const auto& entry : clipboard)
            if (! clipboardEntryFitsAt (*entry, { (std::int64_t) entry->chain, (std::int64_t) entry->column }))
            {
                services::postToast ("CopyPaste", "CPU load is too high to paste from the clipboard, remove a few blocks and try again.");
                return true;
            }
        pasteAllEntries();
        return true;
    }
    // A single entry goes to the selected slot. If no slot is selected or the block does not fit,
    // nothing changes and no toast is shown.
    if (clipboard.size() == 1)
    {
        const auto selected = getSelectedSlot();
        if (selected != noSlot && clipboardEntryFitsAt (*clipboard.front(), selected))
            pasteEntryAt (selected);
    }
    return true;
}

bool GridStateController::canPasteAt (const Slot& slot) const
{
    // Looks at the front entry alone, matching pasteEntryAt, which pastes just that one even when
    // the clipboard holds more.
    return ! clipboard.empty() && clipboardEntryFitsAt (*clipboard.front(), slot);
}

void GridStateController::postSpinner (int ms) const
{
    GlobalSpinnerOptions::Ptr options (new GlobalSpinnerOptions());
    options->withDelayMs (ms);
    // The var holds its own reference to the options object, so the options stay alive for as long
    // as an observer keeps the payload.
    services::post (names::showSpinnerNotification, juce::var (options.get()));
}

void GridStateController::pasteAllEntries()
{
    if (clipboard.empty())
        return;
    // Repeats the check of pasteFromClipboard because this method is public and can be called
    // directly. It returns silently, before any state is touched.
    for (const auto& entry : clipboard)
        if (! clipboardEntryFitsAt (*entry, { (std::int64_t) entry->chain, (std::int64_t) entry->column }))
            return;

    // Expression assignment is switched off while the blocks are overwritten and put back only if
    // it was on, so a paste leaves the mode as it found it.
    const bool expAssignment = isExpAssignmentSelected();
    if (expAssignment)
        setExpAssignmentSelected (false);
    // Auditioning ends before the first slot is written, so the paste is not made on top of a
    // block that is still being tried out.
    auditionStateController->stopAllAuditioning();
    // This notification and the one for the finished paste enclose the local edits. Observers of
    // the second find all blocks written and the expression assignment mode restored, but nothing
    // sent yet.
    services::post (names::willPasteModelsNotification);
    for (const auto& entry : clipboard)
        applyClipboardEntry (*entry, { (std::int64_t) entry->chain, (std::int64_t) entry->column });
    if (expAssignment)
        setExpAssignmentSelected (true);
    services::post (names::didPasteModelsNotification);

    // Sending starts after every local edit is done. Each entry gets its own spinner and its own
    // message, which carries the clipboard's nodes rather than the program's.
    for (const auto& entry : clipboard)
    {
        postSpinner (500);
        if (entry->model != nullptr)
            GridMessageSender (dataSender).updateModel ((std::uint32_t) entry->chain, (std::uint32_t) entry->column, *entry->model,
                                                        entry->columnBypasses, std::nullopt);
    }
}

void GridStateController::pasteEntryAt (const Slot& slot)
{
    // Same condition as canPasteAt, tested again here because the slot comes from the caller.
    if (clipboard.empty() || ! clipboardEntryFitsAt (*clipboard.front(), slot))
        return;
    // This refers into the clipboard and is still read for the message at the end, so nothing that
    // runs in between, observers of the two notifications included, may empty or replace the
    // clipboard.
    const auto& entry = *clipboard.front();
    const bool expAssignment = isExpAssignmentSelected();
    if (expAssignment)
        setExpAssignmentSelected (false);
    auditionStateController->stopAllAuditioning();
    services::post (names::willPasteModelsNotification);
    applyClipboardEntry (entry, slot);
    if (expAssignment)
        setExpAssignmentSelected (true);
    // The order matches pasteAllEntries: restore the mode, announce the finished paste, then show
    // the spinner and send.
    services::post (names::didPasteModelsNotification);
    postSpinner (500);
    if (entry.model != nullptr)
        GridMessageSender (dataSender).updateModel (u32 (slot.first), u32 (slot.second), *entry.model, entry.columnBypasses, std::nullopt);
}

bool GridStateController::toggleGigView()
{
    if (isGridSectionSelected())
    {
        // Within the grid section this flips between grid and gig view. The notify argument is
        // true only while the view is linked on the device, so an unlinked view changes here
        // alone.
        setGigviewSelected (! isGigviewSelected(), isGigviewLinkedOnDevice());
        return true;
    }
    // From another section the command does not toggle: it turns the gig view on, cancels a
    // running drag and then brings the grid section to the front.
    setGigviewSelected (true, isGigviewLinkedOnDevice());
    cancelGridDragAndDrop();
    if (auto* main = getMainModel())
        main->set ("selectedSection", 1);
    return true;
}

void GridStateController::clearHover()
{
    auto* grid = getGridModel();
    if (grid == nullptr)
        return;
    // All four properties are reset together, so no hover target is left over. With hoveredSlot
    // cleared, toggleDeviceBypass falls back to the selected slot.
    grid->set ("hoverDevice", -1);
    grid->set ("hoverInputPort", -1);
    grid->set ("hoverOutputPort", -1);
    grid->set ("hoveredSlot", noSlot.toVar());
}

//==============================================================================
void GridStateController::setDirectoryQueriesSource (std::function<std::optional<DirectoryQueries>()> source)
{
    // Replaces the earlier source. Passing an empty function brings back the default lookup
    // through the main state controller.
    directoryQueriesSource = std::move (source);
}

std::optional<GridStateController::DirectoryQueries> GridStateController::directoryQueries() const
{
    // A source that was set has the last word: if it returns no value, the default lookup is not
    // tried.
    if (directoryQueriesSource)
        return directoryQueriesSource();
    auto* main = getMainStateController();
    auto* directory = main != nullptr ? main->getDirectoryStateController() : nullptr;
    if (directory == nullptr)
        return std::nullopt;
    // The pointers are borrowed from the directory state controller, so they are fetched anew for
    // each command instead of being kept.
    return DirectoryQueries { directory->getCurrentPresetState(), directory->getPresetsQueries() };
}

namespace
{
    std::shared_ptr<mvc::ModelNode> currentPresetOf (const std::optional<GridStateController::DirectoryQueries>& queries)
    {
        // A result that is not null also proves that the queries exist and hold a current preset
        // state. The callers rely on this when they use queries->currentPreset without testing it
        // again.
        return queries.has_value() && queries->currentPreset != nullptr ? queries->currentPreset->getCurrentPresetModel() : nullptr;
    }

    /** Asks the main view for the grid preset window in save-as mode, where the user names the
        preset and chooses its slot (the first free one when asNew); nothing is saved yet. */
    bool askForSaveWindow (bool asNew)
    {
        // Callers return this false as their own answer, so a save command that merely opened the
        // window reports that it did not save.
        services::post (names::showPresetSaveAsWindowNotification, asNew);
        return false;
    }
} // namespace

bool GridStateController::savePreset()
{
    const auto queries = directoryQueries();
    auto preset = currentPresetOf (queries);
    if (preset == nullptr)
        return askForSaveWindow (false);
    auto* current = queries->currentPreset;
    // Factory, cloud folder and plugin presets are not overwritten in place, even if marked as
    // saved, so this test has to come before the isSaved branch.
    if (current->isCurrentPresetFactory() || current->isCurrentPresetInCloudFolder() || current->isCurrentPresetPluginPreset())
        return savePresetAs();

    if (preset->get<bool> ("isSaved"))
    {
        SaveGridToPresetTask task (dataSender, current);
        task.execute();
        // Known only after execute. If nothing was sent, no confirmation can follow, so no watch
        // is started.
        if (! task.wasSent())
            return false;
        watchPresetSave (task.getFolderKey(), task.getIndex());
        return true;
    }
    return askForSaveWindow (false);
}

void GridStateController::watchPresetSave (const juce::String& folderKey, int index)
{
    // The pointer is null before the first save, so the observer is registered once. Registering
    // on each save would add observers and repeat the toast. The callback reads the member instead
    // of capturing a watch, so it serves whichever save is current.
    if (presetSaveWatch == nullptr)
        observe (names::didReceivePresetsUpdateDataNotification.toRawUTF8(), [this] (const juce::var& payload)
        {
            // A payload of another type casts to null and is ignored. Reports that the watch does
            // not confirm show no toast either.
            auto* report = dynamic_cast<usb::FileFolderData*> (payload.getObject());
            if (report != nullptr && presetSaveWatch != nullptr && presetSaveWatch->confirms (*report))
                services::postToast ("Grid", "Preset saved.");
        });
    // Has to come after the null test above, which uses the pointer to recognise the first save. A
    // new save destroys the watch of the previous one, so one save is tracked at a time.
    presetSaveWatch = std::make_unique<PresetSaveWatch> (folderKey, index);
}

bool GridStateController::savePresetAs()
{
    // The drag is cancelled and the grid section shown first, so both happen even when there is no
    // current preset and the method returns false.
    cancelGridDragAndDrop();
    if (auto* main = getMainModel())
        main->set ("selectedSection", 1);
    auto preset = currentPresetOf (directoryQueries());
    if (preset == nullptr)
        return false;
    // A preset that already has a slot is offered a new one, while an unsaved preset asks for the
    // window without that option.
    return askForSaveWindow (preset->get<bool> ("isSaved"));
}

bool GridStateController::editPresetDetails()
{
    const auto queries = directoryQueries();
    auto preset = currentPresetOf (queries);
    if (preset == nullptr)
        return false;
    if (queries->currentPreset->isCurrentPresetFactory())
    {
        services::postToast ("Grid", "Factory Presets details cannot be edited.");
        return false;
    }
    // Details are edited in the same window as a save, and only for a saved preset that is not a
    // factory one. The other cases explain themselves in a toast and return false.
    if (preset->get<bool> ("isSaved"))
        return askForSaveWindow (false);
    services::postToast ("Grid", "Unsaved Presets details cannot be edited.");
    return false;
}

bool GridStateController::showPresetMidiInfo()
{
    const auto queries = directoryQueries();
    auto preset = currentPresetOf (queries);
    if (preset == nullptr)
        return false;
    const int index = preset->get<int> ("index");
    const auto folderKey = preset->get ("folderKey").toString();
    // Bank 0 is what is shown when the folder is not found or there are no preset queries. Found
    // folders count from 1.
    int bank = 0;
    if (queries->presets != nullptr)
    {
        const auto folders = queries->presets->getAllPresetsFolders();
        for (size_t i = 0; i < folders.size(); ++i)
            if (folders[i] != nullptr && folders[i]->get ("folderKey").toString() == folderKey)
            {
                // Counted by position in the full list, so a null folder before the match still
                // takes up a number: a match at i = 2 gives bank 3.
                bank = (int) i + 1;
                break;
            }
    }
    // A program number covers 0 to 127, so the upper half of the indexes is marked by CC#0. Index
    // 200 shows CC#0 = 1 and Program# = 72; index 127 shows 0 and 127.
    services::postToast ("PresetMidiCC", "Preset MIDI Info:   CC#0 = " + juce::String (index > 127 ? 1 : 0) + "   CC#32 = " + juce::String (bank)
                                             + "   Program# = " + juce::String (index % 128));
    return true;
}

bool GridStateController::recallAdjacentPreset (bool previous)
{
    const auto queries = directoryQueries();
    if (! queries.has_value() || queries->currentPreset == nullptr)
        return false;
    auto* current = queries->currentPreset;
    const int step = previous ? -1 : 1;

    // The current preset's origin decides how its neighbour is found and which message is sent: by
    // key for plugin presets, by product id for cloud presets, and by folder and position for the
    // rest.
    if (current->isCurrentPresetPluginPreset())
    {
        auto preset = current->getCurrentPresetModel();
        if (preset == nullptr)
            return false;
        // With no adjacent preset nothing is sent and no spinner appears, yet the key counts as
        // handled.
        if (auto adjacent = DirectoryUtils::getAdjacentPluginPreset (getMainModel(), preset, step))
        {
            postSpinner (1000);
            SetlistPositionMessageSender (dataSender).updatePluginsSetlist (adjacent->get ("key").toString());
        }
        return true;
    }

    if (current->isCurrentPresetInCloudFolder())
    {
        auto folder = queries->presets != nullptr ? queries->presets->getCloudPresetsRootFolder() : nullptr;
        auto preset = current->getCurrentPresetModel();
        auto* items = dynamic_cast<mvc::CollectionModelNode*> (folder.get());
        if (items == nullptr || preset == nullptr)
            return false;

        // This is a copy, so the sort below does not reorder the folder's own items.
        auto list = items->getItems();
        auto* browser = getMainModel() != nullptr ? getMainModel()->getSubModel ("gridPresetBrowser").get() : nullptr;
        // Steps follow the sort mode and direction set in the preset browser. Without a browser
        // model the order gets an empty mode and ascending direction.
        SetlistPositionMessageSender::DownloadsOrder order { browser != nullptr ? browser->get ("sortModeDownloads").toString() : juce::String(),
                                                             browser != nullptr && browser->get<bool> ("sortModeIsDescending") };
        // A stable sort keeps items that compare equal in folder order, so repeated steps see the
        // same sequence and do not skip or revisit presets.
        std::stable_sort (list.begin(), list.end(), order);
        // An empty list has nothing to step to; a current preset missing from it steps to the first.
        if (list.empty())
            return true;
        const auto productId = preset->get ("cloudProductId").toString();
        const auto found = std::find_if (list.begin(), list.end(), [&] (const auto& item)
                                         { return item != nullptr && item->get ("cloudProductId").toString() == productId; });
        const int n = (int) list.size();
        // Wraps at both ends. The extra + n is needed because % keeps the sign in C++: with n = 5,
        // stepping back from 0 gives -1 % 5 = -1, then -1 + 5 = 4. Stepping on from 4 gives 5 % 5
        // = 0.
        const int target = found == list.end() ? 0 : (((int) (found - list.begin()) + step) % n + n) % n;
        postSpinner (1000);
        SetlistPositionMessageSender (dataSender).updateDownloadsSetlist (list[(size_t) target]->get ("cloudProductId").toString());
        return true;
    }

    auto preset = current->getCurrentPresetModel();
    if (preset == nullptr)
        return false;
    postSpinner (1000);
    const int index = preset->get<int> ("index");
    // Without preset queries the position wraps within 0 to 255: back from 0 gives -1 & 0xff =
    // 255, and on from 255 gives 0. The mask also keeps the value from being negative before the
    // unsigned cast below.
    const int position = queries->presets != nullptr ? queries->presets->passPresetsFlag (index + step) : ((index + step) & 0xff);
    SetlistPositionMessageSender (dataSender).updateSetlist (preset->get ("folderKey").toString(), (std::uint32_t) position);
    return true;
}

bool GridStateController::createNewPreset()
{
    const auto queries = directoryQueries();
    if (! queries.has_value())
        return false;
    CreateNewPresetTask (dataSender, queries->currentPreset, queries->presets).execute();
    // True says that the task was run; its outcome is not looked at here.
    return true;
}

//==============================================================================
void GridStateController::registerShortcuts()
{
    using Keys = juce::ModifierKeys;
    using Press = juce::KeyPress;
    const std::vector<juce::String> groups { "grid", "blockingModal" };
    // Scene keys carry one group more than the other shortcuts, "blockingLooper".
    const std::vector<juce::String> sceneGroups { "grid", "blockingModal", "blockingLooper" };
    // In JUCE this is Cmd on macOS and Ctrl on other platforms, so the list needs no separate
    // entries for each.
    const int command = Keys::commandModifier;
    const int shift = Keys::shiftModifier;
    const int alt = Keys::altModifier;

    std::vector<mvc::KeyboardShortcut> list;
    // Collects the shortcuts in the local list; they are registered together at the end. Entries
    // that share a throttle key, such as the eight scene keys, are throttled as one group, and an
    // empty key names no group.
    const auto add = [&] (const char* id, const char* name, int key, int modifiers, std::function<bool()> action,
                          const char* throttle = "", const std::vector<juce::String>* withGroups = nullptr)
    {
        list.push_back (mvc::KeyboardShortcut (id)
                            .setDisplayName (name)
                            .setKeyCode (key)
                            .setModifiers (Keys (modifiers))
                            .setGroups (withGroups != nullptr ? *withGroups : groups)
                            .setAction (std::move (action))
                            .setThrottleKey (throttle));
    };

    // The actions here and below capture this, so the registrations must not outlive the
    // controller. Each returns whether the key was handled.
    add ("gridSave", "Save", 's', command, [this] { return savePreset(); });
    add ("gridSaveAs", "Save As", 's', command | shift, [this] { return savePresetAs(); });
    add ("gridShowPresetMidiCC", "Show Preset Midi CC", 'm', command | shift, [this] { return showPresetMidiInfo(); });
    add ("gridEdit", "Edit Preset", 'e', command, [this] { return editPresetDetails(); });
    add ("gridCreatePreset", "Create Preset", 'n', command, [this] { return createNewPreset(); });
    add ("gridNextPreset", "Next Preset", Press::rightKey, command | shift, [this] { return recallAdjacentPreset (false); });
    add ("gridPreviousPreset", "Previous Preset", Press::leftKey, command | shift, [this] { return recallAdjacentPreset (true); });
    for (int scene = 0; scene < numScenes; ++scene)
    {
        const auto letter = getSceneLetter (scene);
        const auto id = "gridScene" + letter;
        const auto name = "Go to Scene " + letter;
        // Key codes are consecutive digits, so scene 0 is Alt+1 and scene 7 is Alt+8.
        add (id.toRawUTF8(), name.toRawUTF8(), '1' + scene, alt, [this, scene]
             {
                 // Choosing the scene that is already selected reports the key as not handled and
                 // sends no notification again.
                 if (getSelectedScene() == scene)
                     return false;
                 setSelectedScene (scene, true);
                 return true;
             }, "scene", &sceneGroups);
    }
    // The numbers are the cases of the switch in moveSelection, so both places have to change
    // together.
    add ("gridUp", "Move Up on The Grid", Press::upKey, 0, [this] { return moveSelection (0); });
    add ("gridDown", "Move Down on The Grid", Press::downKey, 0, [this] { return moveSelection (1); });
    add ("gridLeft", "Move Left on The Grid", Press::leftKey, 0, [this] { return moveSelection (2); });
    add ("gridRight", "Move Right on The Grid", Press::rightKey, 0, [this] { return moveSelection (3); });
    add ("bypassDevice", "Bypass Virtual Device", 'b', 0, [this] { return toggleDeviceBypass(); });
    add ("removeDevice", "Remove Virtual Device", Press::backspaceKey, 0, [this] { return removeSelection(); });
    // The same arrow keys without the modifier move the selection. Both directions share the
    // throttle key "device", so they are limited together.
    add ("previousDevice", "Previous Virtual Device", Press::upKey, command, [this] { return auditionAdjacentDevice (true); }, "device");
    add ("nextDevice", "Next Virtual Device", Press::downKey, command, [this] { return auditionAdjacentDevice (false); }, "device");
    add ("copy", "Copy", 'c', command, [this] { return copySelection(); });
    add ("paste", "Paste", 'v', command, [this] { return pasteFromClipboard(); });
    add ("toggleParameterEditor", "Toggle Parameter Editor in Gigview", '.', command, [this] { return toggleParameterEditorVisible(); });
    add ("cancelAuditioning", "Cancel Auditioning", Press::escapeKey, 0, [this]
         {
             // Escape, like Return below, is claimed only while a model is being auditioned in the
             // grid section. At other times it is reported as not handled.
             if (! isGridSectionSelected() || ! auditionStateController->isAuditioningModel())
                 return false;
             services::post (names::cancelAuditioningNotification);
             return true;
         });
    add ("completeAuditioning", "Complete Auditioning", Press::returnKey, 0, [this]
         {
             if (! isGridSectionSelected() || ! auditionStateController->isAuditioningModel())
                 return false;
             // The shortcut does not finish the audition itself; it posts the request and leaves
             // the work to the observers.
             services::post (names::completeAuditioning);
             return true;
         });
    add ("gridToggleGigView", "Toggle Gig View", 'g', alt, [this] { return toggleGigView(); });

    // Without a shortcut service the list is dropped and the commands remain reachable through the
    // methods alone.
    if (auto* shortcuts = services::shortcuts())
        shortcuts->registerShortcuts (*this, list);
}
} // namespace velmo::malvor::common
