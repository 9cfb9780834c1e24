// The grid's recalled presets. Apart from the other grid handlers because the recall record
// lives with the application's general data records.
#include "app/state/GridStateController.h"

#include "app/modelRepo/Model.h"
#include "app/program/ProgramNodes.h"
#include "app/state/AuditionStateController.h"
#include "app/state/LooperStateController.h"
#include "app/state/PresetState.h"
#include "app/state/StateServices.h"
#include "app/usb/IPluggedDevice.h"
#include "app/usb/records/DataRecords.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_mvc/mvc/collections/ArrayModelNode.h"

#include "Preset.pb.h"

#include <limits>

namespace velmo::malvor::common
{
namespace
{
    // Takes in recalled presets and makes them the grid's program. A recall notification is either
    // applied at once or parked in pendingRecalledPreset until the lazy loading request arrives;
    // both routes end in applyRecalledPreset. That method checks the data, clears the transient
    // grid state, loads the preset and then rebuilds what the controller derives from the program.
    constexpr int numGridChains = 4;
    constexpr int numGridColumns = 8;
    const GridStateController::Slot noSlot { -1, -1 };

    // Gives an empty pointer for a null node, a node that is not a collection, or an index outside
    // it, which makes the unchecked access valid. With 5 items, columns 5 to 7 come back empty.
    std::shared_ptr<mvc::ModelNode> itemAt (const mvc::ModelNode* node, int index)
    {
        auto* collection = dynamic_cast<const mvc::CollectionModelNode*> (node);
        if (collection == nullptr || index < 0 || index >= collection->getNumItems())
            return {};
        return collection->getItemUnchecked (index);
    }
} // namespace

void GridStateController::observeRecalledPresets()
{
    observe ("didLoadPresetNotification", [this] (const juce::var& payload)
    {
        auto* recalled = dynamic_cast<usb::RecallPresetData*> (payload.getObject());
        if (recalled == nullptr)
            return;
        // Kind 0 applies immediately. Otherwise the data waits, and a newer recall overwrites one
        // still waiting, so the last one wins.
        if (pluggedDevice->getKind() == 0)
            applyRecalledPreset (*recalled);
        else
            pendingRecalledPreset = { recalled->presetData, recalled->reason };
    });

    observe ("didRequestPresetDataLazyLoadingNotification", [this] (const juce::var&)
    {
        if (pendingRecalledPreset.presetData.getSize() == 0)
            return;
        // Read before applying, because applyRecalledPreset ends by selecting the program's
        // default scene. With scene 3 selected and default 0, the grid goes to 0 and is then set
        // back to 3.
        const int scene = getSelectedScene();
        const usb::RecallPresetData pending (pendingRecalledPreset.presetData, pendingRecalledPreset.reason);
        applyRecalledPreset (pending);
        // An empty block means nothing is pending, so a repeated request returns at the size check
        // above.
        pendingRecalledPreset.presetData.reset();
        if (auto* grid = getGridModel())
            grid->set ("selectedScene", scene);
    });

}

void GridStateController::applyRecalledPreset (const usb::RecallPresetData& recalled)
{
    // A preset that does not read changes nothing: the grid keeps the program it shows.
    ::BinaryPreset check;
    // The parser takes an int length, so the size is tested first; the short circuit keeps an
    // oversized block from reaching the cast.
    if (recalled.presetData.getSize() > (size_t) std::numeric_limits<int>::max()
        || ! check.ParseFromArray (recalled.presetData.getData(), (int) recalled.presetData.getSize()))
    {
        VELMO_LOG_ERROR ("USB PRESET DATA PARSING FAILED");
        return;
    }

    auto* grid = getGridModel();
    if (grid == nullptr || presetState == nullptr)
        return;
    // Must be read before the flag is lowered below, as a failed load puts this value back.
    const bool wasLoaded = grid->get<bool> ("presetLoaded");

    setExpAssignmentSelected (false);
    auditionStateController->stopAllAuditioning();
    cancelGridDragAndDrop();
    grid->set ("presetLoaded", false);

    // A recall without a reason counts as not keeping the selection.
    const bool keepsSelection = recalled.reason.has_value() && (*recalled.reason == 1 || *recalled.reason == 2);
    if (! keepsSelection)
    {
        for (int chain = 0; chain < numGridChains; ++chain)
            if (auto element = getChainElement (chain))
                for (int column = 0; column < numGridColumns; ++column)
                    if (auto slotElement = itemAt (element.get(), column))
                        slotElement->resetToDefault (true, nullptr);
        setSelectedInputPort (-1);
        setSelectedOutputPort (-1);
        setSelectedPoint (noSlot);
        setSelectedSlot (noSlot);
    }

    // The repository may have been replaced since the program last loaded (the catalogue is
    // installed after the controller was made): the preset reads against the current one.
    if (auto program = getProgram())
        if (auto* models = services::models())
            program->setRepository (models->getModelRepository());
    if (presetState->loadFromMemoryBlock (recalled.presetData) != presetDone)
    {
        VELMO_LOG_ERROR ("RECALLED PRESET NOT APPLIED: THE GRID KEEPS ITS PROGRAM");
        grid->set ("presetLoaded", wasLoaded);
        return;
    }

    // The preset still shown keeps its slot positions until another one has loaded.
    slotPositions.clear();

    auto program = getProgram();
    // Runs after the load, since it reads the new chains. Chains of 2 and 3 models yield {0,0},
    // {0,1}, {1,0}, {1,1}, {1,2}; a null chain adds nothing, but later chains keep their own
    // index.
    for (int c = 0; program != nullptr && c < program->getNumChains(); ++c)
    {
        auto chain = program->getChain (c);
        if (chain == nullptr)
            continue;
        for (int column = 0; column < chain->getNumModels(); ++column)
        {
            // Added before the block is examined, so a column with a null block still gets a
            // position.
            slotPositions.push_back ({ c, column });
            auto block = chain->getModel (column);
            auto* repositoryModel = block != nullptr ? block->getRepositoryModel() : nullptr;
            if (block != nullptr && block->getId() > 0 && repositoryModel != nullptr && repositoryModel->isCapture())
                block->setCaptureType (getCaptureTypeForKey (block->getCaptureKey()));
        }
        if (isChainFedByOtherChain ((std::uint64_t) c))
            chain->set ("input", 7);
    }

    looperStateController->findLooperBlock();
    // Raised only once positions, capture types and chain inputs are in place, so whoever reacts
    // to the flag finds them complete.
    grid->set ("presetLoaded", true);
    grid->set ("selectedScene", program != nullptr ? program->get<int> ("defaultScene") : 0);
}

} // namespace velmo::malvor::common
