/*
 * Lets a block, capture, impulse response or virtual device preset be tried on the grid and then
 * kept or undone. The state of the first three lives in properties of the grid model, while
 * savedBlock holds a copy of the replaced block and touchedModels the repository models whose
 * values need resetting. A model audition runs from auditionModel to completeModelAuditioning or
 * cancelModelAuditioning, both ending in stopModelAuditioning. Virtual device presets have their
 * own record and their own end and cancel. Changes reach the unit through GridMessageSender, and
 * other parts of the program through posted notifications.
 */
#include "app/state/AuditionStateController.h"

#include "app/core/constants/NotificationNames.h"
#include "app/modelRepo/Model.h"
#include "app/modelRepo/Parameter.h"
#include "app/modelRepo/Repository.h"
#include "app/program/ProgramNodes.h"
#include "app/state/StateServices.h"
#include "app/usb/UsbController.h"
#include "app/usb/records/SpecialPresetNotificationData.h"
#include "app/usb/senders/GridMessageSender.h"
#include "velmo_mvc/mvc/collections/ArrayModelNode.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"
#include "velmo_mvc/mvc/properties/PropertyTypeModel.h"
#include "velmo_mvc/mvc/transactions/ModelTransaction.h"

namespace velmo::malvor::common
{
namespace
{
    namespace names = notifications;
    // Stands for no selection; callers compare with it before they touch a slot.
    const IndexPath noSlot { -1, -1 };

    // Null when there is no factory or when the document yields a node of another type, so callers
    // check the result.
    template <typename Node>
    std::shared_ptr<Node> created (const char* documentName)
    {
        auto* factory = mvc::ModelFactory::getInstance();
        return factory != nullptr ? std::dynamic_pointer_cast<Node> (factory->createModel (documentName)) : nullptr;
    }

    // Negative numbers become 0 instead of wrapping: -1 gives 0, not 4294967295.
    std::uint32_t u32 (std::int64_t value) { return (std::uint32_t) juce::jmax<std::int64_t> (0, value); }

    modelRepo::Repository* repository()
    {
        auto* models = services::models();
        return models != nullptr ? models->getModelRepository() : nullptr;
    }

    std::shared_ptr<modelRepo::Model> repositoryModel (int id)
    {
        auto* repo = repository();
        return repo != nullptr ? repo->getModel (id) : nullptr;
    }

    // A null model, or one without a subcategory, gives false.
    bool isCaptureSubCategory (const modelRepo::Model* model)
    {
        auto* subCategory = model != nullptr ? model->getSubCategory() : nullptr;
        return subCategory != nullptr && subCategory->get<int> ("id") == 14;
    }

    juce::String textOf (const mvc::ModelNode* node, const char* property)
    {
        return node != nullptr ? node->get (property).toString() : juce::String();
    }

    // A missing parameter or value gives empty text, the same as a value that is empty.
    juce::String firstValueText (const program::Model& block, int parameterIndex)
    {
        auto parameter = block.getParameter (parameterIndex);
        auto value = parameter != nullptr ? parameter->getValue (0) : nullptr;
        return textOf (value.get(), "value");
    }

    // Sets repository, id and contents in that order. A repository the target already has is kept;
    // only a missing one is taken from the source.
    void copyBlockInto (program::Model& target, const program::Model& source)
    {
        if (target.repository == nullptr)
            target.repository = source.repository;
        target.setId (source.getId(), true);
        target.copyFrom (source, true, nullptr);
    }
} // namespace

//==============================================================================
AuditionStateController::SavedBlock::SavedBlock (const program::Program* program)
    : block (created<program::Model> ("programModel.xml")),
      columnBypass (created<program::ColBypass> ("programColBypass.xml"))
{
    // Without a program the copy uses the model service's repository. If that is null too,
    // copyBlockInto fills it in from the source block.
    if (block != nullptr)
        block->repository = program != nullptr ? program->repository : repository();
}

AuditionStateController::AuditionStateController (UsbController& sender) : dataSender (&sender)
{
    observeNotifications();
}

// Only lets go of the held copies; a running audition is neither restored nor reported to the
// unit.
AuditionStateController::~AuditionStateController()
{
    virtualDevicePresetAudition.previousPreset.reset();
    virtualDevicePresetAudition.auditionedPreset.reset();
    virtualDevicePresetAudition.saved.reset();
    touchedModels.clear();
    savedBlock.reset();
}

void AuditionStateController::observeNotifications()
{
    // Without a notification service at construction no observer is added, and the two callbacks
    // below never run.
    auto* notifications = NotificationService::getInstanceWithoutCreating();
    if (notifications == nullptr)
        return;

    auto disabled = NotificationService::makeObserver (*this);
    disabled.notificationNames = { names::didDisablePresetModelAuditioningNotification };
    disabled.callback = [this] (const mvc::NotificationManager&, const juce::var&)
    {
        // The auditioned block stays in its slot. Stopping does not clear the capture key, so the
        // next test still sees it and ends the capture audition as well.
        if (isAuditioningModel())
            stopModelAuditioning (false);
        if (getAuditioningCaptureKey().isNotEmpty())
            disableCaptureAuditioning();
    };
    notifications->addObserver (disabled);

    auto active = NotificationService::makeObserver (*this);
    active.notificationNames = { names::activeSpecialPresetChangedMessageNotification };
    active.callback = [this] (const mvc::NotificationManager&, const juce::var& payload)
    {
        // A payload of another type, or none, is ignored.
        if (auto* data = dynamic_cast<specialPresets::SpecialPresetNotificationData*> (payload.getObject()))
            onActiveSpecialPresetChanged (*data);
    };
    notifications->addObserver (active);
}

//==============================================================================
mvc::ArrayModelNode* AuditionStateController::getGridModel() const
{
    // Looked up on each call and not kept, so it follows the current model service. Null without
    // one, which the methods here treat as nothing to do or as a default.
    auto* models = services::models();
    return models != nullptr ? models->getGridModel() : nullptr;
}

bool AuditionStateController::isGridAuditioningMode() const
{
    auto* grid = getGridModel();
    return grid != nullptr && grid->get<bool> ("gridAuditioningMode");
}

std::shared_ptr<program::Program> AuditionStateController::getProgram() const
{
    auto* grid = getGridModel();
    return grid != nullptr ? grid->getSubModel<program::Program> ("program") : nullptr;
}

AuditionStateController::Slot AuditionStateController::getSelectedSlot() const
{
    auto* grid = getGridModel();
    return grid != nullptr ? IndexPath::fromVar (grid->get ("selectedSlot")) : noSlot;
}

int AuditionStateController::getSelectedScene() const
{
    auto* grid = getGridModel();
    return grid != nullptr ? grid->get<int> ("selectedScene") : 0;
}

int AuditionStateController::getSelectedDevice() const
{
    auto* grid = getGridModel();
    return grid != nullptr ? grid->get<int> ("selectedDevice") : 0;
}

// Gives the program's block at a row and column, or null when either is out of range. In a chain
// of 8 blocks column 7 is the last, and column 8 gives null.
std::shared_ptr<program::Model> AuditionStateController::getModelAtSlot (const Slot& slot) const
{
    auto program = getProgram();
    if (program == nullptr || slot.first < 0 || slot.second < 0 || slot.first >= program->getNumChains())
        return {};
    auto chain = program->getChain ((int) slot.first);
    if (chain == nullptr || slot.second >= chain->getNumModels())
        return {};
    return chain->getModel ((int) slot.second);
}

std::shared_ptr<program::ColBypass> AuditionStateController::getColBypass (const Slot& slot) const
{
    auto program = getProgram();
    // Bypass rows are a collection apart from the chains, so the row is checked against their own
    // count.
    if (program == nullptr || slot.first < 0 || slot.second < 0 || slot.first >= program->getNumBypasses())
        return {};
    auto bypass = program->getBypass ((int) slot.first);
    return bypass != nullptr ? bypass->getColBypass ((int) slot.second) : nullptr;
}

// Resets the item the grid itself holds at the slot, reached through the grid's rows and not
// through the program. Slots out of range are ignored.
void AuditionStateController::resetSlotElement (const Slot& slot) const
{
    auto* grid = getGridModel();
    if (grid == nullptr || slot.first < 0 || slot.first >= grid->getNumItems())
        return;
    auto* chain = dynamic_cast<mvc::CollectionModelNode*> (grid->getItemUnchecked ((int) slot.first).get());
    if (chain != nullptr && slot.second >= 0 && slot.second < chain->getNumItems())
        if (auto element = chain->getItemUnchecked ((int) slot.second))
            element->resetToDefault (true, nullptr);
}

// Readies the slot while the block still has its old id, so auditionModel must call this before it
// sets the new one. It keeps a copy of the replaced block, carries over two values between impulse
// response loaders and then marks the audition as running.
void AuditionStateController::prepareSlotForAudition (const Slot& slot, const std::shared_ptr<modelRepo::Model>& model)
{
    auto* grid = getGridModel();
    // Switched off even when no slot is selected, as this comes before the slot check.
    if (grid != nullptr)
        grid->set ("expAssignmentSelected", false);
    if (slot == noSlot)
        return;

    const int device = getSelectedDevice();
    auto block = getModelAtSlot (slot);
    auto column = getColBypass (slot);

    // Only the block the first audition replaced is kept: over an empty slot, the next
    // audition finds the previous auditioned block there, which is not to come back.
    if (block != nullptr && block->getId() > 0 && savedBlock == nullptr && ! isAuditioningModel())
    {
        auto program = getProgram();
        savedBlock = std::make_unique<SavedBlock> (program.get());
        if (savedBlock->block != nullptr)
            copyBlockInto (*savedBlock->block, *block);
        if (savedBlock->columnBypass != nullptr && column != nullptr)
            savedBlock->columnBypass->copyFrom (*column, true, nullptr);
    }

    // From one impulse response loader to another, the first values of parameters 2 and 10 are
    // kept. They are written into the repository model, from which auditionModel then fills the
    // block, so they would be lost if written straight into the block here.
    auto* current = block != nullptr ? block->getRepositoryModel() : nullptr;
    if (current != nullptr && model != nullptr && current->isIrLoader() && model->isIrLoader())
        for (const int index : { 2, 10 })
        {
            auto target = model->getParameter (index);
            auto value = target != nullptr ? target->getParameterValue() : nullptr;
            if (value != nullptr)
                value->set ("value", firstValueText (*block, index));
        }

    if (grid != nullptr)
    {
        // isAuditioningModel reads both properties, so they change in one transaction. From here
        // on it returns true, which is why the saving above has to come first.
        mvc::ModelTransaction transaction;
        grid->set ("auditioningDevice", device, &transaction);
        grid->set ("auditioningModel", mvc::PropertyTypeModel::makeValue (model), &transaction);
        transaction.perform();
    }
}

//==============================================================================
bool AuditionStateController::isAuditioningModel() const
{
    // An audition needs both a model node and a device that is not negative. Device 0 is valid, -1
    // is what stopModelAuditioning writes, and a missing device property counts as running.
    auto* grid = getGridModel();
    if (grid == nullptr || mvc::PropertyTypeModel::getNode (grid->get ("auditioningModel")) == nullptr)
        return false;
    return ! grid->hasProperty ("auditioningDevice") || grid->get<int> ("auditioningDevice") >= 0;
}

// Puts a model into the selected slot for trial. It notes what is replaced, prepares the slot,
// changes the block's id and fills its values from the repository. Calls may follow each other
// without a stop between them; only the first one notes the original. A null model is taken as id
// 0.
void AuditionStateController::auditionModel (const modelRepo::Model* model, const juce::String& captureKey,
                                             std::shared_ptr<mvc::ModelNode> virtualDevicePreset)
{
    auto* grid = getGridModel();
    const auto slot = getSelectedSlot();
    if (grid == nullptr || slot == noSlot)
        return;

    // Written for models that are not captures too, so a key from an earlier audition does not
    // linger.
    grid->set ("auditioningCaptureKey", captureKey);
    auto block = getModelAtSlot (slot);
    if (block == nullptr)
        return;

    // Only the first audition in a row records what to go back to. With block 5 in the slot,
    // auditioning 7 and then 9 leaves modelToReplace at 5. This must run before
    // prepareSlotForAudition marks the audition as running and before the id changes.
    if (! isAuditioningModel())
    {
        grid->set ("modelToReplace", block->getId());
        auto* current = block->getRepositoryModel();
        // At most the first 64 characters of the key are kept; a block that is not a capture
        // records an empty key.
        grid->set ("captureKeyToReplace", current != nullptr && current->isCapture() ? block->getCaptureKey().substring (0, 64) : juce::String());
    }

    resetSlotElement (slot);
    const int id = model != nullptr ? model->get<int> ("id") : 0;
    auto auditioned = repositoryModel (id);
    prepareSlotForAudition (slot, auditioned);

    block->setId (id, false);
    const bool capture = auditioned != nullptr && auditioned->isCapture();
    if (capture)
        block->setCaptureKey (captureKey);
    else
        block->setCaptureType ({});

    services::post (names::didEnableModelAuditioning);

    // A capture is sent as an added model with its key. The return skips the parameter filling
    // below, so its id does not enter touchedModels.
    if (capture)
    {
        GridMessageSender (dataSender).addModel (u32 (slot.first), u32 (slot.second), (std::uint32_t) id, captureKey);
        return;
    }

    // Each value of a block parameter gets the one value its repository parameter holds: a
    // parameter with four values ends with the same value in all four. Parameters without a
    // repository value keep what they have.
    for (int p = 0; p < block->getNumParameters(); ++p)
    {
        auto parameter = block->getParameter (p);
        auto* repositoryParameter = parameter != nullptr ? parameter->getRepositoryParameter() : nullptr;
        auto source = repositoryParameter != nullptr ? repositoryParameter->getParameterValue() : nullptr;
        if (source == nullptr)
            continue;
        const auto value = source->get ("value");
        for (int v = 0; v < parameter->getNumValues(); ++v)
            if (auto item = parameter->getValue (v))
                item->set ("value", value);
    }
    // Remembered so that resetAuditionedModelDefaults can put the repository model's values back
    // to their defaults.
    touchedModels.insert (id);

    // With a virtual device preset given, the block changes only in memory and this update is not
    // sent.
    if (virtualDevicePreset == nullptr)
        GridMessageSender (dataSender).updateAuditioningModel (u32 (slot.first), u32 (slot.second), *block, getColBypass (slot));
}

// Ends the audition. With restore the replaced block goes back into the slot and to the unit;
// without it the slot is left as it is. The auditioning capture key is not cleared here, so
// callers do that themselves.
void AuditionStateController::stopModelAuditioning (bool restore)
{
    auto* grid = getGridModel();
    if (grid == nullptr)
        return;
    // Marked as ended before the notification and the restoring, so observers that ask
    // isAuditioningModel already get false.
    grid->set ("auditioningDevice", -1);
    grid->set ("auditioningModel", mvc::PropertyTypeModel::makeValue (nullptr));
    services::post (names::didDisableModelAuditioning);

    const auto slot = getSelectedSlot();
    if (restore && slot != noSlot)
    {
        auto block = getModelAtSlot (slot);
        auto column = getColBypass (slot);
        if (block != nullptr && block->getId() > 0)
        {
            // Read before the end of this method sets it to 0. If block 5 was replaced, the block
            // becomes 5 again; if the slot was empty, the id becomes 0 and the unit is told to
            // remove the model.
            const int replaced = grid->get<int> ("modelToReplace");
            block->setId (replaced, false);
            resetSlotElement (slot);
            // Copied after the reset, so that the saved contents are what remains. There is no
            // saved block when the slot was empty.
            if (savedBlock != nullptr && savedBlock->block != nullptr)
            {
                copyBlockInto (*block, *savedBlock->block);
                if (column != nullptr && savedBlock->columnBypass != nullptr)
                    column->copyFrom (*savedBlock->columnBypass, true, nullptr);
            }

            GridMessageSender sender (dataSender);
            if (block->getId() <= 0)
            {
                // The audition went into an empty slot: the unit empties it again.
                sender.removeModel (u32 (slot.first), u32 (slot.second));
            }
            else
            {
                // A restored capture is first added with its key and then updated with its
                // parameters and column bypass. The key comes from the grid property, which is
                // cleared further down.
                auto* restored = block->getRepositoryModel();
                if (restored != nullptr && restored->isCapture())
                    sender.addModel (u32 (slot.first), u32 (slot.second), (std::uint32_t) block->getId(),
                                     grid->get ("captureKeyToReplace").toString());
                sender.updateModel (u32 (slot.first), u32 (slot.second), *block, column, std::nullopt);
            }
        }
        resetAuditionedModelDefaults();
    }
    else if (restore)
    {
        // With no slot selected there is nothing to put back, but the repository values changed by
        // the auditions still have to be reset.
        resetAuditionedModelDefaults();
    }

    // Clears what the audition had recorded. prepareSlotForAudition saves a block only while
    // savedBlock is null, so a copy left here would keep the next audition from saving its own.
    grid->set ("captureKeyToReplace", juce::String());
    grid->set ("modelToReplace", 0);
    savedBlock.reset();
}

// Keeps the auditioned model. The block is sent to the unit before the audition is stopped without
// restoring, and the completion notice follows the one for the end of the audition.
void AuditionStateController::completeModelAuditioning()
{
    if (! isAuditioningModel())
        return;
    // Drops the virtual device preset record only; nothing is restored or sent for it.
    if (virtualDevicePresetAudition.saved.has_value())
        clearVirtualDevicePresetAudition();
    const auto slot = getSelectedSlot();
    if (slot != noSlot)
        commitAuditionedModel (slot);
    if (auto* grid = getGridModel())
        grid->set ("auditioningCaptureKey", juce::String());
    stopModelAuditioning (false);
    services::post (names::didCompleteAuditioningNotification);
}

// Gives the slot back its earlier block. Emptying the auditioning key does no harm to that,
// because the replaced capture's key is held in captureKeyToReplace.
void AuditionStateController::cancelModelAuditioning()
{
    if (! isAuditioningModel())
        return;
    if (virtualDevicePresetAudition.saved.has_value())
        clearVirtualDevicePresetAudition();
    if (auto* grid = getGridModel())
        grid->set ("auditioningCaptureKey", juce::String());
    stopModelAuditioning (true);
}

// Ends the model, capture and impulse response auditions without putting a replaced block back.
// Each is tested by its own grid property, so more than one may end in a single call. The virtual
// device preset record is not touched.
void AuditionStateController::stopAllAuditioning()
{
    if (isAuditioningModel())
        stopModelAuditioning (false);
    if (getAuditioningCaptureKey().isNotEmpty())
        disableCaptureAuditioning();
    if (getAuditioningIrKey().isNotEmpty())
        disableIrAuditioning();
}

// Sends the block as it now stands with its column bypass. The repository defaults are reset even
// when the slot has no block.
void AuditionStateController::commitAuditionedModel (const Slot& slot)
{
    if (auto block = getModelAtSlot (slot))
        GridMessageSender (dataSender).updateAuditioningModel (u32 (slot.first), u32 (slot.second), *block, getColBypass (slot));
    resetAuditionedModelDefaults();
}

void AuditionStateController::resetAuditionedModelDefaults()
{
    // Ids the repository no longer knows are skipped. The list is emptied afterwards, so a second
    // call changes nothing until another model is auditioned.
    for (const int id : touchedModels)
        if (auto model = repositoryModel (id))
            for (int p = 0; p < model->getNumParameters(); ++p)
                if (auto parameter = model->getParameter (p))
                    if (auto value = parameter->getParameterValue())
                        value->set ("value", parameter->get ("defaultValue"));
    touchedModels.clear();
}

bool AuditionStateController::isModelToReplace (const modelRepo::Model* model) const
{
    auto* grid = getGridModel();
    // A null model counts as id 0, which matches when the audition began on an empty slot or when
    // nothing is recorded.
    const int id = model != nullptr ? model->get<int> ("id") : 0;
    return id == (grid != nullptr ? grid->get<int> ("modelToReplace") : 0);
}

bool AuditionStateController::isCaptureKeyToReplace (const juce::String& key) const
{
    // An empty key matches when the replaced block was not a capture.
    return key == textOf (getGridModel(), "captureKeyToReplace");
}

// Tells whether choosing this model would change what is heard. The replaced model is not new, but
// captures may share a model id, so their keys must match too. If capture 30 with key "A" was
// replaced, 30 with "A" gives false, and 30 with "B" gives true unless "B" is already auditioned.
// A null model gives true.
bool AuditionStateController::isNewAuditionTarget (const modelRepo::Model* model, const juce::String& captureKey) const
{
    const bool sameKey = isCaptureKeyToReplace (captureKey);
    if (model != nullptr)
    {
        const bool capture = isCaptureSubCategory (model);
        if (isModelToReplace (model) && (! capture || sameKey))
            return false;
        if (capture)
            return captureKey != getAuditioningCaptureKey();
    }
    auto auditioned = getAuditioningModel();
    // Compares objects, not ids, so the caller must pass the repository's own instance.
    return auditioned == nullptr || auditioned.get() != model;
}

std::shared_ptr<modelRepo::Category> AuditionStateController::getAuditioningCategory() const
{
    auto* grid = getGridModel();
    // The device number serves as the category index in the repository; the -1 of an ended
    // audition gives null.
    const int index = grid != nullptr ? grid->get<int> ("auditioningDevice") : 0;
    auto* repo = repository();
    return index >= 0 && repo != nullptr ? repo->getCategory (index) : nullptr;
}

std::shared_ptr<modelRepo::Model> AuditionStateController::getAuditioningModel() const
{
    auto* grid = getGridModel();
    auto model = grid != nullptr ? mvc::PropertyTypeModel::getNode (grid->get ("auditioningModel")) : nullptr;
    // The grid's node only supplies the id; the model returned is the one the repository has for
    // it now, or null if it has none.
    return model != nullptr ? repositoryModel (model->get<int> ("id")) : nullptr;
}

juce::String AuditionStateController::getAuditioningCaptureKey() const { return textOf (getGridModel(), "auditioningCaptureKey"); }

// The version is stored as text: "3" gives 3, and empty text gives 0.
int AuditionStateController::getAuditioningCaptureVersion() const { return textOf (getGridModel(), "auditioningCaptureVersion").getIntValue(); }

juce::String AuditionStateController::getAuditioningIrKey() const { return textOf (getGridModel(), "auditioningIrKey"); }

// Replaces a running model audition by a capture audition, putting the replaced block back first.
// A key left by that audition is cleared before the new one is written, as clearing afterwards
// would wipe the new key and switch the mode off.
void AuditionStateController::enableCaptureAuditioning (const juce::String& captureKey, int version)
{
    if (isAuditioningModel())
    {
        stopModelAuditioning (true);
        if (getAuditioningCaptureKey().isNotEmpty())
            disableCaptureAuditioning();
    }
    if (auto* grid = getGridModel())
    {
        grid->set ("auditioningCaptureKey", captureKey);
        grid->set ("auditioningCaptureVersion", juce::String (version));
        grid->set ("gridAuditioningMode", true);
    }
    services::post (names::didEnableCaptureAuditioning);
}

void AuditionStateController::disableCaptureAuditioning()
{
    if (auto* grid = getGridModel())
    {
        grid->set ("auditioningCaptureKey", juce::String());
        // The version goes back to "1", not to empty text.
        grid->set ("auditioningCaptureVersion", juce::String ("1"));
        grid->set ("gridAuditioningMode", false);
    }
    services::post (names::didDisableCaptureAuditioning);
}

void AuditionStateController::enableIrAuditioning (const juce::String& irKey)
{
    if (isAuditioningModel())
    {
        stopModelAuditioning (true);
        if (getAuditioningCaptureKey().isNotEmpty())
            disableCaptureAuditioning();
    }
    if (auto* grid = getGridModel())
    {
        grid->set ("auditioningIrKey", irKey);
        // Capture and impulse response auditions share this one flag, and disabling either of them
        // turns it off.
        grid->set ("gridAuditioningMode", true);
    }
    services::post (names::didEnableIrAuditioning);
}

void AuditionStateController::disableIrAuditioning()
{
    if (auto* grid = getGridModel())
    {
        grid->set ("auditioningIrKey", juce::String());
        grid->set ("gridAuditioningMode", false);
    }
    services::post (names::didDisableIrAuditioning);
}

//==============================================================================
bool AuditionStateController::isAuditioning() const
{
    // True only with both a saved block and an auditioned preset; ending and cancelling do nothing
    // otherwise.
    return virtualDevicePresetAudition.saved.has_value() && virtualDevicePresetAudition.auditionedPreset != nullptr;
}

void AuditionStateController::auditionVirtualDevicePreset (std::shared_ptr<mvc::ModelNode> preset)
{
    const auto slot = getSelectedSlot();
    if (preset == nullptr || slot == noSlot)
        return;
    auto& record = virtualDevicePresetAudition;
    // While an audition runs, trying another preset keeps the slot and block recorded for the
    // first one, so cancelling goes back to the original and not to the preset tried in between.
    if (! (record.saved.has_value() && record.auditionedPreset != nullptr))
    {
        record.chain = slot.first;
        record.column = slot.second;
        saveSlotForVirtualDevicePreset();
        auto* main = services::mainModel();
        auto special = main != nullptr ? main->getSubModel ("specialPresets") : nullptr;
        record.previousPreset = special != nullptr ? mvc::PropertyTypeModel::getNode (special->get ("activeVirtualDevicePreset")) : nullptr;
    }
    record.auditionedPreset = preset;
    GridMessageSender (dataSender).sendVirtualDevicePresetMessage (GridMessageSender::Audition, record.auditionedPreset, slot);
}

// Reads the slot from the record, so chain and column must be set before the call. A slot without
// a block saves nothing.
void AuditionStateController::saveSlotForVirtualDevicePreset()
{
    auto& record = virtualDevicePresetAudition;
    const Slot slot { record.chain, record.column };
    auto program = getProgram();
    if (slot == noSlot || program == nullptr)
        return;
    auto block = getModelAtSlot (slot);
    auto column = getColBypass (slot);
    if (block == nullptr || block->getId() <= 0)
        return;
    SavedBlock saved (program.get());
    if (saved.block != nullptr)
        copyBlockInto (*saved.block, *block);
    if (saved.columnBypass != nullptr && column != nullptr)
        saved.columnBypass->copyFrom (*column, true, nullptr);
    // The pair shares ownership of the two nodes, so they outlive the local SavedBlock.
    record.saved = std::make_pair (saved.block, saved.columnBypass);
}

void AuditionStateController::endVirtualDevicePresetAudition()
{
    if (! isAuditioning())
        return;
    auto& record = virtualDevicePresetAudition;
    // Loads the preset into the recorded slot, even if another slot has been selected since. The
    // record is cleared only after this, because clearing drops both the preset and the slot.
    GridMessageSender (dataSender).sendVirtualDevicePresetMessage (GridMessageSender::Load, record.auditionedPreset,
                                                                    Slot { record.chain, record.column });
    clearVirtualDevicePresetAudition();
}

void AuditionStateController::cancelVirtualDevicePresetAudition()
{
    if (! isAuditioning())
        return;
    // Must come before the clearing, which discards the saved block and its slot.
    restoreSavedSlotModel();
    clearVirtualDevicePresetAudition();
}

// Sends the saved block and column bypass to the unit; the program in memory is not written here.
// Nothing is sent unless both copies exist.
void AuditionStateController::restoreSavedSlotModel()
{
    const auto& record = virtualDevicePresetAudition;
    if (! record.saved.has_value() || record.saved->first == nullptr || record.saved->second == nullptr)
        return;
    GridMessageSender (dataSender).updateModel (u32 (record.chain), u32 (record.column), *record.saved->first, record.saved->second,
                                                std::nullopt);
}

void AuditionStateController::clearVirtualDevicePresetAudition()
{
    auto& record = virtualDevicePresetAudition;
    record.saved.reset();
    record.auditionedPreset.reset();
    record.previousPreset.reset();
    // Row and column -1 equal noSlot, which saveSlotForVirtualDevicePreset turns away.
    record.chain = -1;
    record.column = -1;
}

void AuditionStateController::onActiveSpecialPresetChanged (const specialPresets::SpecialPresetNotificationData& data)
{
    // This is a reference into the record, so it is null once the record has been cleared below.
    const auto& auditioned = virtualDevicePresetAudition.auditionedPreset;
    // A notice about the auditioned preset itself keeps the audition going. A different value
    // means another preset has become active, so the record is dropped without restoring the old
    // block over it.
    if (auditioned != nullptr && data.value != auditioned->get ("value").toString())
        clearVirtualDevicePresetAudition();
}
} // namespace velmo::malvor::common
