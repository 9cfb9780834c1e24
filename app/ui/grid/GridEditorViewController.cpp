#include "app/ui/grid/GridEditorViewController.h"

#include "app/modelRepo/Repository.h"
#include "app/program/ProgramNodes.h"
#include "app/state/DirectoryStateController.h"
#include "app/state/GlobalSpinnerOptions.h"
#include "app/state/GridStateController.h"
#include "app/state/LooperStateController.h"
#include "app/state/MainStateController.h"
#include "app/state/StateServices.h"
#include "app/ui/layout/ApplicationColours.h"
#include "app/ui/layout/grid/Grid.h"
#include "app/ui/layout/grid/PointImageSet.h"
#include "app/ui/layout/grid/SlotModelStyle.h"
#include "app/usb/UsbController.h"
#include "app/usb/records/GridDataRecords.h"
#include "app/usb/senders/GridMessageSender.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/LayoutImages.h"
#include "velmo_layout/Tree.h"
#include "velmo_mvc/mvc/collections/ArrayModelNode.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"

namespace velmo::malvor::common
{
namespace
{
namespace ui = layout;
using velmo::layout::grid::SlotModelStyle;

bool readBool (const velmo::mvc::ModelNode* node, const char* property)
{
    const auto value = node != nullptr ? node->get (property) : juce::var();
    return ! value.isVoid() && static_cast<bool> (value);
}

int readInt (const velmo::mvc::ModelNode* node, const char* property, int fallback = 0)
{
    const auto value = node != nullptr ? node->get (property) : juce::var();
    return value.isVoid() ? fallback : static_cast<int> (value);
}

bool holdsModel (const program::Model* block) { return block != nullptr && block->get<int> ("id") > 0; }

bool isCaptureId (int id) { return id == 14000 || id == 14001; }

int categoryIndexOf (const modelRepo::Model& model)
{
    auto* sub = model.getSubCategory();
    auto* category = sub != nullptr ? sub->getCategory() : nullptr;
    return category != nullptr ? category->getIndex() : 19;
}

int subCategoryIdOf (const modelRepo::Model& model)
{
    auto* sub = model.getSubCategory();
    return sub != nullptr ? sub->getId() : -1;
}

/** The step at the scene of a block's parameter: (steps - 1) times its normalised value, rounded. */
int stepAtScene (const program::Model& block, int parameter, int scene)
{
    auto node = block.getParameter (parameter);
    auto value = node != nullptr ? node->getValue (scene) : nullptr;
    auto* repository = node != nullptr ? node->getRepositoryParameter() : nullptr;
    if (value == nullptr || repository == nullptr)
        return 0;
    return repository->getStepForNormalisedValue (value->getNormalisedValue());
}
} // namespace

GridEditorViewController::GridEditorViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                    const juce::Identifier& identifier, const juce::String& viewFile)
    : BaseMalvorViewController (manager, parent, identifier, viewFile)
{
    takeModels();
}

GridEditorViewController::GridEditorViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                    const juce::Identifier& identifier, const juce::String& viewFile,
                                                    std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : BaseMalvorViewController (manager, parent, identifier, viewFile, std::move (definition))
{
    takeModels();
}

GridEditorViewController::~GridEditorViewController()
{
    if (auto* grid = getGrid(); grid != nullptr && grid->getState() == this)
        grid->setState (nullptr);
    setSelectedDeviceStyle (nullptr);
}

void GridEditorViewController::takeModels()
{
    auto* main = mainModel();
    if (main == nullptr)
        return;
    deviceSettingsModel = main->getSubModel ("deviceSettings");
    directoryModel = main->getSubModel ("directory");
    gridModel = main->getSubModel<velmo::mvc::ArrayModelNode> ("grid");
    modelRepository = main->getSubModel<modelRepo::Repository> ("modelRepoRepository");
}

GridStateController* GridEditorViewController::gridState() const
{
    auto* main = getMainStateController();
    return main != nullptr ? main->getGridStateController() : nullptr;
}

velmo::mvc::ModelNode* GridEditorViewController::mainModel() const
{
    auto* main = getMainStateController();
    return main != nullptr ? main->getMainModel() : nullptr;
}

juce::var GridEditorViewController::readGrid (const char* name) const { return gridModel != nullptr ? gridModel->get (name) : juce::var(); }

void GridEditorViewController::observeGrid (const juce::StringArray& names, std::function<void()> callback)
{
    if (gridModel != nullptr)
        registerPropertyObserver (ModelObservation::ofProperties (*gridModel, names, std::move (callback)));
}

//==============================================================================
void GridEditorViewController::connectToModel()
{
    observeGrid ({ "presetLoaded" }, [this] { presetLoadedChanged(); });
    observeGrid ({ "selectedSlot", "selectedInputPort", "selectedOutputPort" }, [this] {
        updateSlotSelection();
        auto* grid = getGrid();
        auto* state = gridState();
        if (grid == nullptr || state == nullptr)
            return;
        for (unsigned long c = 0; c < numChains; ++c)
        {
            grid->setInputPortSelected (c, (int) c == state->getSelectedInputPort());
            grid->setOutputPortSelected (c, (int) c == state->getSelectedOutputPort());
        }
    });
    observeGrid ({ "selectedPoint" }, [this] {
        if (auto* grid = getGrid(); grid != nullptr && gridState() != nullptr)
            grid->setSelectedPoint (gridState()->getSelectedPoint());
    });
    observeGrid ({ "gridAuditioningMode", "auditioningCaptureKey", "auditioningIrKey" }, [this] { updateAuditioningState(); });
    observeGrid ({ "selectedScene" }, [this] {
        for (unsigned long c = 0; c < numChains; ++c)
            for (unsigned long s = 0; s < numSlotsPerChain; ++s)
                updateSlotBypass ({ (juce::int64) c, (juce::int64) s });
    });
    if (gridModel != nullptr && gridModel->get<bool> ("presetLoaded"))
        connectToPresetModels();
}

void GridEditorViewController::disconnectFromModel()
{
    disconnectFromPresetModels();
    BaseMalvorViewController::disconnectFromModel();
}

void GridEditorViewController::viewDidLoad()
{
    const auto notify = [this] (juce::StringArray names, std::function<void()> reaction) {
        addNotificationObserver (velmo::mvc::NotificationObserver (this).forNotifications (names).setCallback (
            [reaction = std::move (reaction)] (const velmo::mvc::NotificationManager&, const juce::var&) { reaction(); }));
    };
    notify ({ "didMoveGridModelsNotification" }, [this] {
        disconnectFromPresetModels();
        connectToPresetModels();
        refreshGrid();
    });
    notify ({ "didChangeStompModesNotification" }, [this] {
        for (unsigned long c = 0; c < numChains; ++c)
            for (unsigned long s = 0; s < numSlotsPerChain; ++s)
                updateSlotStompLabel ({ (juce::int64) c, (juce::int64) s });
    });
    notify ({ "didEnableCaptureAuditioning", "didDisableCaptureAuditioning", "didEnableIrAuditioning", "didDisableIrAuditioning",
              "didStartNotification", "didEndNotification" },
            [this] { updateAuditioningState(); });
    notify ({ "stateChangedNotification" }, [this] { queueLooperUpdate(); });

    if (auto* grid = getGrid())
        grid->setState (this);
    refreshGrid();
}

void GridEditorViewController::viewDidDisappear()
{
    if (auto* grid = getGrid())
        grid->cancelDrags();
}

velmo::layout::Grid* GridEditorViewController::getGrid() const
{
    if (! isViewLoaded() || getView() == nullptr || getView()->getTree() == nullptr)
        return nullptr;
    return dynamic_cast<velmo::layout::Grid*> (getComponent ("grid").get());
}

std::shared_ptr<program::Model> GridEditorViewController::getSlotModel (const velmo::IndexPath& position) const
{
    if (programModel == nullptr || position.first < 0 || position.second < 0 || position.first >= programModel->getNumChains())
        return {};
    auto chain = programModel->getChain ((int) position.first);
    auto block = chain != nullptr && position.second < chain->getNumModels() ? chain->getModel ((int) position.second) : nullptr;
    return holdsModel (block.get()) ? block : nullptr;
}

//==============================================================================
void GridEditorViewController::presetLoadedChanged()
{
    if (gridModel != nullptr && gridModel->get<bool> ("presetLoaded"))
    {
        connectToPresetModels();
        refreshGrid();
    }
    else
    {
        disconnectFromPresetModels();
    }
}

void GridEditorViewController::connectToPresetModels()
{
    auto* state = gridState();
    if (programModel != nullptr || state == nullptr || state->getProgram() == nullptr)
        return;
    programModel = state->getProgram();
    auto chains = (unsigned long) programModel->getNumChains();
    auto slots = chains > 0 && programModel->getChain (0) != nullptr ? (unsigned long) programModel->getChain (0)->getNumModels() : 0ul;
    if (chains > maxChains || slots > maxSlotsPerChain)
        VELMO_LOG_WARN ("The preset has " + juce::String (chains) + " chains of " + juce::String (slots)
                        + " blocks; the grid shows its first " + juce::String (maxChains) + " of " + juce::String (maxSlotsPerChain));
    numChains = juce::jmin (chains, maxChains);
    numSlotsPerChain = juce::jmin (slots, maxSlotsPerChain);
    rebuildCaptureSlotIndex();

    // Each chain's ports and points, each block's id, bypass and flags.
    for (unsigned long c = 0; c < numChains; ++c)
    {
        auto chain = programModel->getChain ((int) c);
        if (chain == nullptr)
            continue;
        registerPropertyObserver (ModelObservation::ofProperties (*chain, { "input" }, [this, c] {
            updateChainInput (c);
            updateInputGateState (c);
        }));
        registerPropertyObserver (ModelObservation::ofProperties (*chain, { "output" }, [this, c] { updateChainOutput (c); }));
        if (auto point = chain->getSplitControlPoint (0))
            registerPropertyObserver (ModelObservation::ofProperties (*point, { "split", "mix" }, [this, c] {
                updateSplitPosition (c);
                updateMixPosition (c);
            }));
        for (unsigned long s = 0; s < numSlotsPerChain; ++s)
        {
            const velmo::IndexPath position { (juce::int64) c, (juce::int64) s };
            if (auto block = chain->getModel ((int) s))
                registerPropertyObserver (ModelObservation::ofProperties (*block, { "id", "notify_flag", "sidechainSourceActive", "sidechainSinkActive" },
                                                                          [this, position, c] {
                                                                              updateChainOccupancy (c);
                                                                              updateSlotContent (position);
                                                                              updateSlotBypass (position);
                                                                              updateSlotUpdateFlag (position);
                                                                              updateSlotSidechain (position);
                                                                          }));
            if (gridModel != nullptr && c < (unsigned long) gridModel->getNumItems())
                if (auto item = gridModel->getItemUnchecked ((int) c))
                    registerPropertyObserver (ModelObservation::ofProperties (*item, { "multiSelectedSlot" + juce::String (s) },
                                                                              [this, position] { updateSlotMultiSelected (position); }));
        }
    }
    for (int b = 0; b < juce::jmin ((int) numChains, programModel->getNumBypasses()); ++b)
        if (auto bypass = programModel->getBypass (b))
            for (unsigned long s = 0; s < numSlotsPerChain; ++s)
                if (auto column = bypass->getColBypass ((int) s))
                {
                    const velmo::IndexPath position { b, (juce::int64) s };
                    registerPropertyObserver (ModelObservation::ofProperties (*column, { "mute" }, [this, position] { updateSlotMute (position); }));
                    for (int scene = 0; scene < column->getNumItems(); ++scene)
                        if (auto sceneBypass = column->getSceneBypass (scene))
                            registerPropertyObserver (ModelObservation::ofProperties (*sceneBypass, { "bypass" },
                                                                                      [this, position] { updateSlotBypass (position); }));
                }
}

void GridEditorViewController::disconnectFromPresetModels()
{
    if (programModel == nullptr)
        return;
    for (unsigned long c = 0; c < numChains; ++c)
    {
        auto chain = programModel->getChain ((int) c);
        if (chain == nullptr)
            continue;
        removeModelObservers (chain.get());
        if (auto point = chain->getSplitControlPoint (0))
            removeModelObservers (point.get());
        for (unsigned long s = 0; s < numSlotsPerChain; ++s)
            if (auto block = chain->getModel ((int) s))
                removeModelObservers (block.get());
        if (gridModel != nullptr && c < (unsigned long) gridModel->getNumItems())
            if (auto item = gridModel->getItemUnchecked ((int) c))
                removeModelObservers (item.get());
    }
    for (int b = 0; b < juce::jmin ((int) numChains, programModel->getNumBypasses()); ++b)
        if (auto bypass = programModel->getBypass (b))
            for (unsigned long s = 0; s < numSlotsPerChain; ++s)
                if (auto column = bypass->getColBypass ((int) s))
                {
                    removeModelObservers (column.get());
                    for (int scene = 0; scene < column->getNumItems(); ++scene)
                        if (auto sceneBypass = column->getSceneBypass (scene))
                            removeModelObservers (sceneBypass.get());
                }
    programModel.reset();
    numChains = numSlotsPerChain = 0;
    captureSlots.clear();
    looperSlot = { -1, -1 };
}

//==============================================================================
// The grid's state.

void GridEditorViewController::endCaptureAuditioning()
{
    if (auto* state = gridState())
    {
        state->disableCaptureAuditioning();
        state->disableIrAuditioning();
    }
}

bool GridEditorViewController::isModelAuditionRunning() const
{
    auto* state = gridState();
    return state != nullptr && state->isAuditioning();
}

void GridEditorViewController::clearHover()
{
    if (auto* state = gridState())
        state->clearHover();
}

void GridEditorViewController::cancelAuditioning()
{
    endCaptureAuditioning();
    if (auto* main = getMainStateController())
        main->showDirectory();
}

void GridEditorViewController::cancelModelAudition()
{
    if (auto* state = gridState())
        state->cancelModelAuditioning();
}

void GridEditorViewController::selectInputPort (int port)
{
    auto* state = gridState();
    if (state == nullptr)
        return;
    endCaptureAuditioning();
    if (isModelAuditionRunning())
        cancelModelAudition();
    state->setSelectedOutputPort (-1);
    state->setSelectedPoint ({ -1, -1 });
    state->setSelectedSlot ({ -1, -1 });
    state->setSelectedInputPort (port);
}

void GridEditorViewController::selectOutputPort (int port)
{
    auto* state = gridState();
    if (state == nullptr)
        return;
    endCaptureAuditioning();
    if (isModelAuditionRunning())
        cancelModelAudition();
    state->setSelectedInputPort (-1);
    state->setSelectedPoint ({ -1, -1 });
    state->setSelectedSlot ({ -1, -1 });
    state->setSelectedOutputPort (port);
}

void GridEditorViewController::setChainInput (int chain, int input)
{
    auto* main = getMainStateController();
    if (programModel == nullptr || chain < 0 || chain >= programModel->getNumChains() || main == nullptr)
        return;
    programModel->getChain (chain)->set ("input", input);
    GridMessageSender (main->getUsbController()).updateInput ((std::uint32_t) chain, (std::uint32_t) input);
}

void GridEditorViewController::setChainOutput (int chain, int output)
{
    auto* main = getMainStateController();
    if (programModel == nullptr || chain < 0 || chain >= programModel->getNumChains() || main == nullptr)
        return;
    programModel->getChain (chain)->set ("output", output);
    GridMessageSender (main->getUsbController()).updateOutput ((std::uint32_t) chain, (std::uint32_t) output);
}

bool GridEditorViewController::canDropInput (int chain, int)
{
    // A chain whose input is 7 is fed by the chain before it and takes no input of its own.
    auto node = chain >= 0 ? chainAt ((unsigned long) chain) : nullptr;
    return node != nullptr && readInt (node.get(), "input") != 7;
}

bool GridEditorViewController::canDropOutput (unsigned long chain, unsigned output)
{
    if (programModel == nullptr)
        return false;
    return chain < 2 || (output != 16 && output != 17 && output != 18);
}

juce::String GridEditorViewController::getSlotTooltip (const velmo::IndexPath& position)
{
    auto block = getSlotModel (position);
    auto* repository = block != nullptr ? block->getRepositoryModel() : nullptr;
    if (repository == nullptr)
        return {};
    juce::String text;
    if (repository->isCapture())
    {
        auto* main = getMainStateController();
        auto* directory = main != nullptr ? main->getDirectoryStateController() : nullptr;
        auto found = directory != nullptr ? directory->findLocalVC (block->getCaptureKey()) : nullptr;
        text = found != nullptr ? found->get ("name").toString() : block->getCaptureName();
    }
    else
    {
        text = repository->get ("name").toString();
    }
    if (isSlotGloballyBypassed (position))
        text << globallyBypassedSuffix;
    return text;
}

bool GridEditorViewController::isSlotGloballyBypassed (const velmo::IndexPath& position) const
{
    auto block = getSlotModel (position);
    auto* repository = block != nullptr ? block->getRepositoryModel() : nullptr;
    if (repository == nullptr)
        return false;
    const auto row = juce::String (position.first + 1);
    const auto sub = subCategoryIdOf (*repository);
    const auto id = repository->get<int> ("id");
    const bool cab = sub == 12 || sub == 21 || sub == 32 || sub == 33 || (sub == 14 && block->getCaptureType() == "Cab");
    if (cab)
        return readBool (deviceSettingsModel.get(), ("row" + row + "CabBypassed").toRawUTF8());
    if (id >= 29001 && id <= 29008)
        return readBool (deviceSettingsModel.get(), ("row" + row + "IrBypassed").toRawUTF8());
    return false;
}

void GridEditorViewController::setHoveredSlot (const velmo::IndexPath& position)
{
    if (gridModel != nullptr)
        gridModel->set ("hoveredSlot", position.toVar());
}

void GridEditorViewController::selectSlot (const velmo::IndexPath& position, bool addToSelection)
{
    auto* state = gridState();
    if (state == nullptr || gridModel == nullptr)
        return;
    if (addToSelection)
    {
        if (position != state->getSelectedSlot())
            state->toggleMultiSelectedSlot (position);
        return;
    }
    const bool capture = readGrid ("auditioningCaptureKey").toString().isNotEmpty();
    const bool ir = readGrid ("auditioningIrKey").toString().isNotEmpty();
    if (readBool (gridModel.get(), "gridAuditioningMode"))
    {
        int modelId = 29001, device = 14;
        juce::String key = readGrid ("auditioningIrKey").toString();
        if (capture)
        {
            modelId = readGrid ("auditioningCaptureVersion").toString().getIntValue() == 2 ? 14001 : 14000;
            key = readGrid ("auditioningCaptureKey").toString();
            device = 2;
        }
        state->setSelectedDevice (device);
        endCaptureAuditioning();
        setSlotModel (position, (unsigned) modelId, key);
        return;
    }
    if (capture || ir)
        endCaptureAuditioning();
    if (isModelAuditionRunning())
    {
        cancelModelAudition();
        return;
    }
    state->setSelectedInputPort (-1);
    state->setSelectedOutputPort (-1);
    state->setSelectedPoint ({ -1, -1 });
    state->setSelectedSlot (position);
}

void GridEditorViewController::toggleSlotBypass (const velmo::IndexPath& position)
{
    if (auto* state = gridState())
        state->toggleModelBypass (position);
}

void GridEditorViewController::setSlotModel (const velmo::IndexPath& position, unsigned modelId, juce::String key)
{
    auto* state = gridState();
    if (state == nullptr)
        return;
    state->setModelAtSlot (position, (int) modelId, key, 0);
    auto block = getSlotModel (position);
    if (block != nullptr && isCaptureId (block->getId()))
        addCaptureSlot (block->getCaptureKey(), position);
    if (key.isNotEmpty())
        updateSlotContent (position);
}

void GridEditorViewController::clearSlot (const velmo::IndexPath& position)
{
    auto* state = gridState();
    if (state == nullptr)
        return;
    if (auto block = getSlotModel (position); block != nullptr && isCaptureId (block->getId()))
    {
        const auto key = block->getCaptureKey();
        auto found = captureSlots.find (key);
        if (found != captureSlots.end())
        {
            found->second.erase (position);
            if (found->second.empty())
                captureSlots.erase (found);
        }
    }
    state->deselectMultiSelectedSlot (position);
    state->removeModelAtSlot (position);
    if (position.first == 0 && programModel != nullptr)
    {
        auto chain = programModel->getChain (0);
        if (chain != nullptr && ! chain->hasAnyModel())
            selectSlot ({ 0, 0 }, false);
    }
}

void GridEditorViewController::sendMoves (const Moves& moves)
{
    usb::GridMoveData data;
    for (const auto& move : moves)
        data.moves.push_back ({ (std::uint64_t) move.from.first, (std::uint64_t) move.from.second, (std::uint64_t) move.to.first,
                                (std::uint64_t) move.to.second, move.isDropMove });
    std::vector<std::vector<std::uint32_t>> layout;
    if (programModel != nullptr)
        for (int c = 0; c < programModel->getNumChains(); ++c)
        {
            auto& row = layout.emplace_back();
            if (auto chain = programModel->getChain (c))
                for (int s = 0; s < chain->getNumModels(); ++s)
                {
                    auto block = chain->getModel (s);
                    row.push_back ((std::uint32_t) juce::jmax (0, readInt (block.get(), "id")));
                }
        }
    auto spinner = new GlobalSpinnerOptions();
    spinner->withDelayMs (500);
    spinner->blocksShortcuts = true;
    services::post ("showSpinnerNotification", juce::var (spinner));
    if (auto* main = getMainStateController(); main != nullptr && main->getUsbController() != nullptr)
        main->getUsbController()->moveGridModels (data, layout);
}

void GridEditorViewController::moveSlots (const Moves& moves, const velmo::IndexPath&)
{
    if (readBool (mainModel(), "velmoCaptureSelected"))
        return;
    sendMoves (moves);
}

void GridEditorViewController::dropDevice (const Moves& moves, const DeviceDragAndDropData& device, const velmo::IndexPath& target)
{
    if (readBool (mainModel(), "velmoCaptureSelected"))
        return;
    if (moves.empty())
    {
        setSlotModel (target, device.modelId, device.key);
        return;
    }
    if (auto* state = gridState())
        state->setPendingGridDrag (target, (int) device.modelId, device.key);
    sendMoves (moves);
}

bool GridEditorViewController::canStartSlotDrag (const velmo::IndexPath&)
{
    auto* state = gridState();
    if (state == nullptr || state->isFitCheckPending() || readGrid ("auditioningCaptureKey").toString().isNotEmpty()
        || readGrid ("auditioningIrKey").toString().isNotEmpty())
        return false;
    if (! isModelAuditionRunning())
        return true;
    const auto selected = state->getSelectedSlot();
    selectSlot ({ -1, -1 }, false);
    state->setSelectedSlot (selected);
    return false;
}

bool GridEditorViewController::canDropDevice (const velmo::IndexPath& position, const DeviceDragAndDropData& device)
{
    auto* state = gridState();
    auto model = modelRepository != nullptr ? modelRepository->getModel ((int) device.modelId) : nullptr;
    if (state == nullptr || model == nullptr || programModel == nullptr || position.first < 0 || position.first >= programModel->getNumChains())
        return false; // a model the unit does not offer cannot be placed
    auto chain = programModel->getChain ((int) position.first);
    for (int s = 0; s < juce::jmin (chain->getNumModels(), (int) maxSlotsPerChain); ++s)
        if (! holdsModel (chain->getModel (s).get()) && ! state->modelFitsAtSlot (model.get(), { position.first, s }))
            return false;
    return true;
}

void GridEditorViewController::selectPoint (const velmo::IndexPath& point)
{
    auto* state = gridState();
    if (state == nullptr)
        return;
    endCaptureAuditioning();
    state->setSelectedInputPort (-1);
    state->setSelectedOutputPort (-1);
    state->setSelectedPoint (point);
}

void GridEditorViewController::clearPointSelection()
{
    auto* state = gridState();
    if (state == nullptr)
        return;
    state->setSelectedPoint ({ -1, -1 });
    if (state->getSelectedSlot() == velmo::IndexPath { -1, -1 })
        selectSlot ({ 0, 0 }, false);
}

std::shared_ptr<velmo::mvc::ModelNode> GridEditorViewController::splitPoint (unsigned long chain) const
{
    if (programModel == nullptr || chain >= (unsigned long) programModel->getNumChains())
        return {};
    auto node = programModel->getChain ((int) chain);
    return node != nullptr ? node->getSplitControlPoint (0) : nullptr;
}

bool GridEditorViewController::moveSplitMixPoint (unsigned long chain, bool split, int column)
{
    auto* state = gridState();
    auto point = splitPoint (chain);
    auto* main = getMainStateController();
    if (state == nullptr || point == nullptr || main == nullptr)
        return false;
    const int currentSplit = readInt (point.get(), "split"), currentMix = readInt (point.get(), "mix");
    const int newSplit = split ? column : currentSplit, newMix = split ? currentMix : column;
    if (! state->splitMixFits (newSplit, newMix, chain))
    {
        services::post ("showOutOfResourcesAlertNotification");
        return false;
    }
    if (newSplit != currentSplit || newMix != currentMix)
    {
        point->set ("split", newSplit);
        point->set ("mix", newMix);
        GridMessageSender (main->getUsbController()).updateSplitControlPoints ((std::uint32_t) chain, newSplit, newMix);
        return true;
    }
    // Nothing changes: the dragged point goes back where the preset has it.
    if (split)
        updateSplitPosition (chain);
    else
        updateMixPosition (chain);
    return true;
}

bool GridEditorViewController::resetSplitMixPoint (unsigned long chain, bool split)
{
    // Chain 0 has no chain before it to take the point.
    if (chain == 0)
        return false;
    return moveSplitMixPoint (chain - 1, split, -1);
}

void GridEditorViewController::selectChainSplit (unsigned long chain)
{
    if (programModel == nullptr || chain >= (unsigned long) programModel->getNumChains())
        return;
    if (programModel->getChain ((int) chain)->isOddIndex() && chain > 0)
        --chain;
    const int column = readInt (splitPoint (chain).get(), "split");
    selectPoint (column == -1 ? velmo::IndexPath { (juce::int64) chain + 1, -3 } : velmo::IndexPath { (juce::int64) chain, column });
}

//==============================================================================
// The refresh.

juce::var GridEditorViewController::sceneValue (const program::Model* control, int parameter) const
{
    auto node = control != nullptr ? control->getParameter (parameter) : nullptr;
    auto* state = gridState();
    auto value = node != nullptr && state != nullptr ? node->getValue (state->getSelectedScene()) : nullptr;
    return value != nullptr ? value->get ("value") : juce::var();
}

void GridEditorViewController::setDecorationPictures (velmo::layout::Grid& grid)
{
    using Kind = velmo::layout::Grid::Indicator;
    const std::pair<Kind, juce::String> pictures[] = {
        { Kind::missingModel, ui::getGridIconName (0, 0) },  { Kind::remove, ui::getGridIconName (1, 0) },
        { Kind::capture, ui::getGridIconName (2, 0) },       { Kind::swap, ui::getGridIconName (3, 0) },
        { Kind::globalBypass, ui::getGridIconName (6, 0) },  { Kind::sidechainSource, ui::getGridIconName (7, 0) },
        { Kind::sidechainSink, ui::getGridIconName (8, 0) }, { Kind::cpuError, "cpuError.svg" },
    };
    for (const auto& [kind, name] : pictures)
        grid.setIndicatorImage (kind, velmo::layout::getDrawable (name));
    grid.setSidechainSourceIcon (velmo::layout::getDrawable (ui::getGridIconName (7, 0)));
}

juce::Colour GridEditorViewController::slotContentColour() const
{
    auto* grid = getGrid();
    auto* style = grid != nullptr ? grid->getComponentStyle() : nullptr;
    return style != nullptr ? style->getColour ("slotContentColour") : juce::Colours::transparentBlack;
}

void GridEditorViewController::refreshGrid()
{
    auto* grid = getGrid();
    auto* main = getMainStateController();
    if (grid == nullptr || main == nullptr || programModel == nullptr)
        return;
    grid->setup (numChains, numSlotsPerChain);
    grid->setMultiSelectionEnabled (true);
    if (auto images = velmo::layout::grid::PointImageSet::fromPictures ("splitPoint"))
        grid->setSplitPointImages (*images);
    if (auto images = velmo::layout::grid::PointImageSet::fromPictures ("mixPoint"))
        grid->setMixPointImages (*images);
    setDecorationPictures (*grid);

    updateGigviewMode();
    auto* state = gridState();
    for (unsigned long c = 0; c < numChains; ++c)
    {
        updateChainOccupancy (c);
        updateChainInput (c);
        updateInputGateState (c);
        updateChainSidechainSource (c);
        grid->setInputPortSelected (c, state != nullptr && (int) c == state->getSelectedInputPort());
        updateChainOutput (c);
        updateOutputPortMuted (c);
        updateOutputPortSoloed (c);
        grid->setOutputPortSelected (c, state != nullptr && (int) c == state->getSelectedOutputPort());
        updateSplitPosition (c);
        updateMixPosition (c);
        for (unsigned long s = 0; s < numSlotsPerChain; ++s)
        {
            const velmo::IndexPath position { (juce::int64) c, (juce::int64) s };
            updateSlotMultiSelected (position);
            updateSlotUpdateFlag (position);
            updateSlotSidechain (position);
            grid->setSlotCpuLoadVisible (position, readBool (mainModel(), "cpuLoadSelected"));
            updateSlotCpuLoad (position);
            grid->setSlotGloballyBypassed (position, isSlotGloballyBypassed (position));
            updateSlotContent (position);
            updateSlotMissingState (position);
            updateSlotBypass (position);
            updateSlotMute (position);
            updateSlotStompLabel (position);
        }
    }
    updateAuditioningState();
    if (state != nullptr)
        grid->setSelectedPoint (state->getSelectedPoint());
    updateSlotSelection();
}

std::shared_ptr<program::Chain> GridEditorViewController::chainAt (unsigned long chain) const
{
    return programModel != nullptr && chain < (unsigned long) programModel->getNumChains() ? programModel->getChain ((int) chain) : nullptr;
}

juce::String GridEditorViewController::portShortName (const char* listName, int port) const
{
    auto io = mainModel() != nullptr ? mainModel()->getSubModel ("io") : nullptr;
    auto ports = io != nullptr ? io->getSubModel<velmo::mvc::ListModelNode> (listName) : nullptr;
    auto entry = ports != nullptr ? ports->findListItemByProperty ("id", port) : nullptr;
    return entry != nullptr ? entry->get ("shortName").toString() : juce::String();
}

void GridEditorViewController::updateChainInput (unsigned long chain)
{
    auto* grid = getGrid();
    auto node = chainAt (chain);
    if (grid == nullptr || node == nullptr)
        return;
    const int input = readInt (node.get(), "input");
    grid->setChainInputConnected (chain, input != 0);
    grid->setInputPortConnected (chain, input != 7);
    grid->setInputPortName (chain, portShortName ("inputs", input));
}

void GridEditorViewController::updateChainOutput (unsigned long chain)
{
    auto* grid = getGrid();
    auto node = chainAt (chain);
    if (grid == nullptr || node == nullptr)
        return;
    const int output = readInt (node.get(), "output");
    grid->setChainOutputConnected (chain, output != 0);
    grid->setOutputPortName (chain, portShortName ("outputs", output));
}

void GridEditorViewController::updateChainOccupancy (unsigned long chain)
{
    auto* grid = getGrid();
    auto node = chainAt (chain);
    if (grid == nullptr || node == nullptr)
        return;
    bool any = false, all = true;
    for (unsigned long s = 0; s < numSlotsPerChain; ++s)
    {
        const bool held = holdsModel (node->getModel ((int) s).get());
        any = any || held;
        all = all && held;
    }
    grid->setChainOccupancy (chain, any, all);
}

void GridEditorViewController::updateChainSidechainSource (unsigned long chain)
{
    auto* grid = getGrid();
    auto node = chainAt (chain);
    auto control = node != nullptr ? node->getInputControl (0) : nullptr;
    if (grid != nullptr)
        grid->setSidechainSourceActive (chain, readBool (control.get(), "sidechainSourceActive"));
}

void GridEditorViewController::updateSplitPosition (unsigned long chain)
{
    auto* grid = getGrid();
    auto node = chainAt (chain);
    if (grid != nullptr && node != nullptr && node->isEvenIndex())
        grid->setSplitPosition (chain, readInt (splitPoint (chain).get(), "split"));
}

void GridEditorViewController::updateMixPosition (unsigned long chain)
{
    auto* grid = getGrid();
    auto node = chainAt (chain);
    if (grid != nullptr && node != nullptr && node->isEvenIndex())
        grid->setMixPosition (chain, readInt (splitPoint (chain).get(), "mix"));
}

void GridEditorViewController::updateInputGateState (unsigned long chain)
{
    auto* grid = getGrid();
    auto node = chainAt (chain);
    if (grid == nullptr || node == nullptr)
        return;
    auto control = node->getInputControl (0);
    const auto gateOff = sceneValue (control.get(), 1);
    const bool shown = readInt (node.get(), "input") != 7 && ! (! gateOff.isVoid() && (bool) gateOff)
                       && ! readBool (mainModel(), "inputGateControlDisabled");
    grid->setInputPortGateEnabled (chain, shown);
    auto parameter = control != nullptr ? control->getParameter (2) : nullptr;
    auto* state = gridState();
    auto value = parameter != nullptr && state != nullptr ? parameter->getValue (state->getSelectedScene()) : nullptr;
    grid->setInputPortGateLevel (chain, value != nullptr ? (float) value->getNormalisedValue() : 0.0f);
}

void GridEditorViewController::updateOutputPortMuted (unsigned long chain)
{
    auto* grid = getGrid();
    auto node = chainAt (chain);
    if (grid == nullptr || node == nullptr)
        return;
    const auto value = sceneValue (node->getOutputControl (0).get(), 2);
    grid->setOutputPortMuted (chain, ! value.isVoid() && (bool) value);
}

void GridEditorViewController::updateOutputPortSoloed (unsigned long chain)
{
    auto* grid = getGrid();
    auto node = chainAt (chain);
    if (grid == nullptr || node == nullptr)
        return;
    const auto value = sceneValue (node->getOutputControl (0).get(), 3);
    grid->setOutputPortSoloed (chain, ! value.isVoid() && (bool) value);
}

//==============================================================================
// Slots.

std::pair<juce::String, int> GridEditorViewController::captureBaseImage (const juce::String& captureType)
{
    static const std::pair<const char*, std::pair<const char*, int>> table[] = {
        { "Amp", { "ampBase.svg", 1 } },           { "ComboAmp", { "comboAmpBase.svg", 1 } }, { "AmpCab", { "ampCabBase.svg", 3 } },
        { "Cab", { "cabBase.svg", 3 } },           { "Pedal", { "pedalBase.svg", 4 } },       { "Fuzz", { "fuzzBase.svg", 4 } },
        { "Compressor", { "compressorBase.svg", 7 } }, { "Overdrive", { "overdriveBase.svg", 4 } },
    };
    for (const auto& [type, image] : table)
        if (captureType == type)
            return { image.first, image.second };
    return { "captureBase.svg", 2 };
}

GridEditorViewController::SlotLook GridEditorViewController::buildSlotLook (const program::Model* block) const
{
    SlotLook look;
    look.style = std::make_unique<SlotModelStyle>();
    auto* repository = holdsModel (block) ? block->getRepositoryModel() : nullptr;
    if (repository == nullptr)
        return look;

    const int id = repository->get<int> ("id");
    const int sub = subCategoryIdOf (*repository);
    const int categoryIndex = categoryIndexOf (*repository);
    auto* state = gridState();
    const int scene = state != nullptr ? state->getSelectedScene() : 0;
    juce::String image;
    int colours = categoryIndex;
    int textColours = categoryIndex;
    bool secondary = false;

    if (sub == 14)
    {
        const auto type = block->getCaptureType();
        std::tie (image, colours) = captureBaseImage (type);
        textColours = 2;
        look.captureTypeFlag = image != "captureBase.svg";
        look.captureVersion2 = id == 14001;
    }
    else if (id == 26003 || id == 26004) { image = "bitcrusherBase.svg"; colours = 4; }
    else if (id == 18012) { image = "multivoicerBase.svg"; colours = 8; }
    else if (id == 1184) { image = "threeInOneAmpBase.svg"; colours = textColours = 1; }
    else if (id == 1200) { image = "comboAmpBase.svg"; colours = textColours = 1; }
    else if (id == 26001)
    {
        image = "freezeBase.svg";
        colours = textColours = 12;
        look.active = stepAtScene (*block, 0, scene) != 0;
    }
    else if (repository->getSecondaryStompParameter() != -1)
    {
        image = ui::getCategoryBaseIconName (categoryIndex);
        secondary = true;
        if (id != 30002)
            look.active = stepAtScene (*block, repository->getSecondaryStompParameter(), scene) != 0;
    }
    else if (sub == 26) { image = "morphBase.svg"; colours = textColours = 10; }
    else if (id == 13000 || id == 13001 || id == 13006) { image = "fxLoopSendBase.svg"; colours = textColours = 16; }
    else if (id == 13002 || id == 13003 || id == 13007) { image = "fxLoopReturnBase.svg"; colours = textColours = 16; }
    else if (id == 16011 || id == 16012) { image = "doublerBase.svg"; colours = 18; }
    else if (id == 16008 || id == 16013) { image = "blendBase.svg"; colours = 18; }
    else if (id == 3008) { image = "overdriveBase.svg"; colours = 2; }
    else
    {
        image = ui::getCategoryBaseIconName (categoryIndex);
        look.looper = id == 27000;
    }

    auto& style = *look.style;
    const auto [first, second] = ui::getCategoryColours (colours);
    style.outlineColour = style.haloColour = first;
    style.selectedFillColour = style.hoverFillColour = second;
    look.imageName = image;
    style.icon = velmo::layout::getDrawable (image);
    // The content colour follows the grid's style ("slotContentColour"): transparent black stands for it.
    style.fillColour = juce::Colours::transparentBlack;
    if (secondary)
    {
        style.haloColour = first.withMultipliedAlpha (0.3f);
        style.haloMargin = 6.0f;
    }

    const int pluginId = repository->getPluginId();
    if (pluginId != -1)
    {
        auto* plugin = repository->getPluginSubCategory();
        if (plugin != nullptr && plugin->get ("name").toString().isNotEmpty())
        {
            style.topText = plugin->get ("name").toString();
            style.topTextColour = ui::getCategoryColour (textColours);
        }
        const auto tint = slotContentColour().overlaidWith (first.withAlpha (0.3f));
        style.fillColour = style.selectedFillColour = tint;
    }
    return look;
}

void GridEditorViewController::updateSlotContent (const velmo::IndexPath& position)
{
    auto* grid = getGrid();
    if (grid == nullptr || programModel == nullptr)
        return;
    auto chain = programModel->getChain ((int) position.first);
    auto block = chain != nullptr ? chain->getModel ((int) position.second) : nullptr;
    grid->setSlotHasModel (position, holdsModel (block.get()));
    auto look = buildSlotLook (block.get());
    grid->setSlotIcon (position, std::move (look.style));
    grid->setSlotIsCapture (position, look.captureTypeFlag);
    grid->setSlotCaptureVersionFlag (position, look.captureVersion2);
    if (! look.looper)
    {
        grid->setSlotHaloVisible (position, look.active);
        return;
    }
    looperSlot = position;
    queueLooperUpdate();
}

void GridEditorViewController::updateLooperState()
{
    auto* grid = getGrid();
    if (grid == nullptr || ! isViewAttached() || looperSlot == velmo::IndexPath { -1, -1 } || gridModel == nullptr)
        return;
    auto looper = gridModel->getSubModel ("looper");
    const auto state = (std::int64_t) readInt (looper.get(), "currentState");
    if (state != looperState)
        looperState = state;
    grid->setSlotHaloVisible (looperSlot, state > 1);
}

void GridEditorViewController::updateSlotBypass (const velmo::IndexPath& position)
{
    auto* grid = getGrid();
    auto* state = gridState();
    if (grid == nullptr || state == nullptr || programModel == nullptr)
        return;
    if (state->isCaptureMissingAtSlot (position))
    {
        grid->setSlotBypassed (position, true);
        return;
    }
    auto bypass = position.first < programModel->getNumBypasses() ? programModel->getBypass ((int) position.first) : nullptr;
    auto column = bypass != nullptr ? bypass->getColBypass ((int) position.second) : nullptr;
    auto scene = column != nullptr ? column->getSceneBypass (state->getSelectedScene()) : nullptr;
    grid->setSlotBypassed (position, readBool (scene.get(), "bypass"));
}

void GridEditorViewController::updateSlotMute (const velmo::IndexPath& position)
{
    auto* grid = getGrid();
    if (grid == nullptr || programModel == nullptr)
        return;
    auto bypass = position.first < programModel->getNumBypasses() ? programModel->getBypass ((int) position.first) : nullptr;
    auto column = bypass != nullptr ? bypass->getColBypass ((int) position.second) : nullptr;
    grid->setSlotMuted (position, readBool (column.get(), "mute"));
}

void GridEditorViewController::updateSlotStompLabel (const velmo::IndexPath& position)
{
    auto* grid = getGrid();
    if (grid == nullptr || programModel == nullptr)
        return;
    auto scenes = mainModel() != nullptr ? mainModel()->getSubModel<velmo::mvc::ListModelNode> ("scenes") : nullptr;
    for (int i = 0; i < programModel->getNumStompModes(); ++i)
    {
        auto mode = programModel->getStompMode (i);
        if (mode == nullptr || mode->get ("stompIndex").isVoid() || mode->getStompIndex() < 0 || mode->getPosition() != position)
            continue;
        auto entry = scenes != nullptr && (size_t) mode->getStompIndex() < scenes->getItems().size() ? scenes->getListItem (mode->getStompIndex()) : nullptr;
        grid->setSlotStompLabel (position, entry != nullptr ? entry->get ("name").toString() : juce::String(),
                                 entry != nullptr ? entry->get ("icon").toString() : juce::String());
        return;
    }
    grid->setSlotStompLabel (position, {}, {});
}

void GridEditorViewController::updateSlotCpuLoad (const velmo::IndexPath& position)
{
    auto* grid = getGrid();
    if (grid == nullptr || gridModel == nullptr)
        return;
    float load = 0.0f;
    if (readBool (mainModel(), "cpuLoadSelected") && position.first < gridModel->getNumItems())
        if (auto item = gridModel->getItemUnchecked ((int) position.first))
            if (auto slots = std::dynamic_pointer_cast<velmo::mvc::ArrayModelNode> (item); slots != nullptr && position.second < slots->getNumItems())
                load = (float) (double) slots->getItemUnchecked ((int) position.second)->get ("cpuLoad");
    grid->setSlotCpuLoad (position, load);
}

void GridEditorViewController::updateSlotFits (const velmo::IndexPath& position)
{
    auto* grid = getGrid();
    auto* state = gridState();
    if (grid == nullptr || state == nullptr)
        return;
    const bool capture = state->isAuditioningCapture(), ir = state->isAuditioningIr();
    if (programModel == nullptr || (! capture && ! ir))
    {
        grid->setSlotFits (position, true);
        return;
    }
    if (state->isFitCheckPending())
    {
        grid->setSlotFits (position, false);
        return;
    }
    const int id = ir ? 29001 : state->getAuditioningCaptureVersion() == 2 ? 14001 : 14000;
    auto model = modelRepository != nullptr ? modelRepository->getModel (id) : nullptr;
    grid->setSlotFits (position, model != nullptr && state->modelFitsAtSlot (model.get(), position));
}

void GridEditorViewController::updateAuditioningState()
{
    auto* grid = getGrid();
    if (grid == nullptr)
        return;
    const bool auditioning = programModel != nullptr && readBool (gridModel.get(), "gridAuditioningMode");
    grid->setAuditioningMode (auditioning);
    if (auditioning)
        grid->clearSlotSelection();
    for (unsigned long c = 0; c < numChains; ++c)
        for (unsigned long s = 0; s < numSlotsPerChain; ++s)
        {
            const velmo::IndexPath position { (juce::int64) c, (juce::int64) s };
            if (auditioning)
                updateSlotFits (position);
            else
                grid->setSlotFits (position, true);
        }
}

void GridEditorViewController::updateSlotMultiSelected (const velmo::IndexPath& position)
{
    auto* grid = getGrid();
    if (grid == nullptr || gridModel == nullptr || position.first >= gridModel->getNumItems())
        return;
    auto item = gridModel->getItemUnchecked ((int) position.first);
    grid->setSlotMultiSelected (position, readBool (item.get(), ("multiSelectedSlot" + juce::String (position.second)).toRawUTF8()));
}

void GridEditorViewController::updateSlotUpdateFlag (const velmo::IndexPath& position)
{
    auto* grid = getGrid();
    if (grid == nullptr)
        return;
    auto block = getSlotModel (position);
    auto* repository = block != nullptr ? block->getRepositoryModel() : nullptr;
    grid->setSlotUpdateFlag (position, repository != nullptr && repository->isReplaced() && ! readBool (block.get(), "notify_flag"));
}

void GridEditorViewController::updateSlotSidechain (const velmo::IndexPath& position)
{
    auto* grid = getGrid();
    if (grid == nullptr)
        return;
    auto block = getSlotModel (position);
    grid->setSlotSidechainSource (position, readBool (block.get(), "sidechainSourceActive"));
    grid->setSlotSidechainSink (position, readBool (block.get(), "sidechainSinkActive"));
}

void GridEditorViewController::updateSlotMissingState (const velmo::IndexPath& position)
{
    auto* grid = getGrid();
    auto* state = gridState();
    if (grid == nullptr || state == nullptr)
        return;
    grid->setSlotModelMissing (position, state->isCaptureMissingAtSlot (position));
}

void GridEditorViewController::updateSlotSelection()
{
    auto* grid = getGrid();
    auto* state = gridState();
    if (grid == nullptr || state == nullptr || programModel == nullptr || state->isAuditioningCapture() || state->isAuditioningIr())
        return;
    grid->clearSlotSelection();
    const auto selected = state->getSelectedSlot();
    if (selected != velmo::IndexPath { -1, -1 })
        grid->setSlotSelected (selected, true);
}

void GridEditorViewController::updateGigviewMode()
{
    if (auto* grid = getGrid())
        grid->setGigviewMode (programModel != nullptr && readBool (mainModel(), "gigviewSelected"));
}

void GridEditorViewController::addCaptureSlot (const juce::String& key, const velmo::IndexPath& position) { captureSlots[key].insert (position); }

void GridEditorViewController::rebuildCaptureSlotIndex()
{
    captureSlots.clear();
    auto* state = gridState();
    if (state == nullptr)
        return;
    for (const auto& position : state->getSlotPositions())
        if (auto block = getSlotModel (position); block != nullptr && isCaptureId (block->getId()))
            addCaptureSlot (block->getCaptureKey(), position);
}
} // namespace velmo::malvor::common
