/*
 * Holds the state behind the grid: the selection, the blocks of the program's chains, stomp
 * assignments and scenes. Edits made here change the program, send a message to the unit, or do
 * both, depending on the method. Reports from the unit arrive as notifications;
 * observeNotifications hands them to applyMovedModels, applyChangedModel and the stomp and scene
 * methods, which bring the program into line. The grid and main models are looked up on each call
 * and may be missing, in which case the getters give a neutral value. Positions reported for
 * moves, models and stomps pass isSlotInGrid before they are used.
 */
#include "app/state/GridStateController.h"

#include "app/usb/records/GridDataRecords.h"

#include "app/core/constants/NotificationNames.h"
#include "app/fitchecker/FitCheckState.h"
#include "app/modelRepo/Model.h"
#include "app/modelRepo/Parameter.h"
#include "app/modelRepo/Repository.h"
#include "app/program/ProgramNodes.h"
#include "app/state/AuditionStateController.h"
#include "app/state/DirectoryStateController.h"
#include "app/state/DualDelayParametersLogic.h"
#include "app/state/DualReverseDelayParametersLogic.h"
#include "app/state/GlobalSpinnerOptions.h"
#include "app/state/GridPresetSaveWatch.h"
#include "app/state/LooperStateController.h"
#include "app/state/MainStateController.h"
#include "app/state/PresetState.h"
#include "app/state/StateServices.h"
#include "app/usb/IPluggedDevice.h"
#include "app/usb/UsbController.h"
#include "app/usb/senders/DefaultParametersMessageSender.h"
#include "app/usb/senders/GeneralSettingsMessageSender.h"
#include "app/usb/senders/GridMessageSender.h"
#include "app/usb/senders/SceneCopyMessageSender.h"
#include "app/usb/senders/SceneMessageSender.h"
#include "app/usb/senders/ShowGigViewMessageSender.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_mvc/mvc/collections/ArrayModelNode.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"
#include "velmo_mvc/mvc/properties/PropertyDefinition.h"

#include "Preset.pb.h"

#include <map>

namespace velmo::malvor::common
{
namespace
{
    namespace names = notifications;
    using Slot = GridStateController::Slot;
    using MeterSource = GridStateController::MeterSource;

    constexpr int numGridChains = 4;
    constexpr int numGridColumns = 8;
    constexpr int numScenes = 8;

    // Maps a chain's input number to the meters that show it, each given as a node name and a
    // property in that node. Input 3 takes the meters of inputs 1 and 2 together, and 6 those of 4
    // and 5.
    const std::map<int, std::vector<MeterSource>>& inputMeterTable()
    {
        static const std::map<int, std::vector<MeterSource>> table {
            { 1, { { "input1Settings", "levelMeter" } } },
            { 2, { { "input2Settings", "levelMeter" } } },
            { 3, { { "input1Settings", "levelMeter" }, { "input2Settings", "levelMeter" } } },
            { 4, { { "return1Settings", "levelMeter" } } },
            { 5, { { "return2Settings", "levelMeter" } } },
            { 6, { { "return1Settings", "levelMeter" }, { "return2Settings", "levelMeter" } } },
        };
        return table;
    }

    // The same for a chain's output number. Outputs 1 and 19 share one pair of meters. Outputs 16,
    // 17 and 18 have no row; isChainFedByOtherChain reads them as routes into another chain.
    const std::map<int, std::vector<MeterSource>>& outputMeterTable()
    {
        static const std::map<int, std::vector<MeterSource>> table {
            { 4, { { "meter", "gridXlr1" } } },
            { 5, { { "meter", "gridXlr2" } } },
            { 1, { { "meter", "gridXlr1" }, { "meter", "gridXlr2" } } },
            { 19, { { "meter", "gridXlr1" }, { "meter", "gridXlr2" } } },
            { 6, { { "meter", "gridOut3" } } },
            { 7, { { "meter", "gridOut4" } } },
            { 2, { { "meter", "gridOut3" }, { "meter", "gridOut4" } } },
            { 8, { { "meter", "gridSend1" } } },
            { 9, { { "meter", "gridSend2" } } },
            { 3, { { "meter", "gridSend1" }, { "meter", "gridSend2" } } },
            { 20, { { "usbSettings", "out2lMeter" } } },
            { 21, { { "usbSettings", "out2rMeter" } } },
            { 22, { { "usbSettings", "out2lMeter" }, { "usbSettings", "out2rMeter" } } },
            { 10, { { "usbSettings", "out3lMeter" } } },
            { 11, { { "usbSettings", "out3rMeter" } } },
            { 14, { { "usbSettings", "out3lMeter" }, { "usbSettings", "out3rMeter" } } },
            { 12, { { "usbSettings", "out4lMeter" } } },
            { 13, { { "usbSettings", "out4rMeter" } } },
            { 15, { { "usbSettings", "out4lMeter" }, { "usbSettings", "out4rMeter" } } },
        };
        return table;
    }

    // Maps a model id to the number of rows its parameter editor takes. Models outside the table
    // get 0 from getParameterEditorRowSpan.
    const std::map<int, int>& tallEditorTable()
    {
        static const std::map<int, int> table { { 6031, 3 }, { 3008, 3 }, { 7040, 2 }, { 30001, 3 },
                                                { 18012, 3 }, { 30002, 3 }, { 8043, 2 } };
        return table;
    }

    const Slot noSlot { -1, -1 };

    // A missing model gives 0, the id that setModelAtSlot and sendModelAtSlot take as a request to
    // empty the slot.
    int idOf (const modelRepo::Model* model) { return model != nullptr ? model->get<int> ("id") : 0; }

    // Builds a fresh node that belongs to no program, for use as scratch space. The result is null
    // without a factory or when the document makes another type of node, so callers must test it.
    template <typename Node>
    std::shared_ptr<Node> created (const char* documentName)
    {
        auto* factory = mvc::ModelFactory::getInstance();
        return factory != nullptr ? std::dynamic_pointer_cast<Node> (factory->createModel (documentName)) : nullptr;
    }

    std::shared_ptr<mvc::ModelNode> itemAt (const mvc::ModelNode* node, std::int64_t index)
    {
        auto* collection = dynamic_cast<const mvc::CollectionModelNode*> (node);
        // The index is tested here because the unchecked read below relies on it, and in 64 bits,
        // before the cast to int.
        if (collection == nullptr || index < 0 || index >= collection->getNumItems())
            return {};
        return collection->getItemUnchecked ((int) index);
    }

    /** Copies one node into another after giving the target the source's model. */
    void copyBlock (program::Model& target, const program::Model& source)
    {
        // A scratch block starts without a repository and borrows the source's, so that the id set
        // next can be looked up.
        if (target.repository == nullptr)
            target.repository = source.repository;
        // The id goes in before the values, so the block already stands for the right model when
        // they are copied.
        target.setId (source.getId(), true);
        target.copyFrom (source, true, nullptr);
    }

    void clearBlock (program::Model& block)
    {
        if (block.getId() != 0)
            block.clear();
    }

    // Run on a column whose block has moved away, so that the next block put there does not start
    // out bypassed by the old one's settings.
    void unbypassAllScenes (program::ColBypass& column)
    {
        for (int scene = 0; scene < numScenes; ++scene)
            if (auto sceneBypass = column.getSceneBypass (scene))
                sceneBypass->set ("bypass", false);
    }

    // Message fields are unsigned. A negative number becomes 0 here, where a plain cast would turn
    // -1 into 4294967295.
    std::uint32_t u32 (std::int64_t value) { return (std::uint32_t) juce::jmax<std::int64_t> (0, value); }
} // namespace

//==============================================================================
GridStateController::GridStateController (usb::IPluggedDevice& device, UsbController& sender, AuditionStateController& audition)
    : presetState (std::make_shared<PresetState> ([] (const dsp::StatsConfiguration& statistics) -> std::shared_ptr<IFitCheckState>
                                                  { return std::make_shared<FitCheckState> (statistics); })),
      pluggedDevice (&device),
      dataSender (&sender),
      auditionStateController (&audition),
      looperStateController (std::make_shared<LooperStateController> (sender))
{
    observeNotifications();
    registerShortcuts();
}

GridStateController::~GridStateController()
{
    // Shortcuts go first, so that no key press reaches a controller that is half taken down. The
    // members are then released by hand in a fixed order, with presetState last.
    if (auto* shortcuts = services::shortcuts())
        shortcuts->unregisterShortcuts (*this);
    pendingRecalledPreset = {};
    presetSaveWatch.reset();
    emptyClipboard();
    looperStateController.reset();
    pendingGridDrag.reset();
    slotPositions.clear();
    presetState.reset();
}

//==============================================================================
mvc::ModelNode* GridStateController::getMainModel() const { return services::mainModel(); }

mvc::ArrayModelNode* GridStateController::getGridModel() const
{
    auto* models = services::models();
    return models != nullptr ? models->getGridModel() : nullptr;
}

std::shared_ptr<program::Program> GridStateController::getProgram() const
{
    auto* grid = getGridModel();
    return grid != nullptr ? grid->getSubModel<program::Program> ("program") : nullptr;
}

std::shared_ptr<program::Chain> GridStateController::getChainAt (std::uint64_t chain) const
{
    auto program = getProgram();
    // The bound is tested in 64 bits before the cast to int, so a negative index that was cast to
    // unsigned is far too large and gives null.
    if (program == nullptr || chain >= (std::uint64_t) program->getNumChains())
        return {};
    return program->getChain ((int) chain);
}

// Lists the slots chain by chain, at most eight per chain. Missing chains are skipped without
// renumbering the others, so the first part of a slot is the real chain index.
std::vector<GridStateController::Slot> GridStateController::getSlotPositions() const
{
    std::vector<Slot> positions;
    auto program = getProgram();
    for (int c = 0; program != nullptr && c < program->getNumChains(); ++c)
        if (auto chain = program->getChain (c))
            for (int s = 0; s < juce::jmin (numGridColumns, chain->getNumModels()); ++s)
                positions.push_back ({ c, s });
    return positions;
}

// Gives the block node of a slot, which is there even when the slot is empty. Null means that the
// position itself does not exist; use hasModelAtSlot to ask whether it holds a model.
std::shared_ptr<program::Model> GridStateController::getModelAtSlot (const Slot& slot) const
{
    if (slot.first < 0 || slot.second < 0)
        return {};
    auto chain = getChainAt ((std::uint64_t) slot.first);
    if (chain == nullptr || slot.second >= chain->getNumModels())
        return {};
    return chain->getModel ((int) slot.second);
}

bool GridStateController::hasModelAtSlot (const Slot& slot) const
{
    auto block = getModelAtSlot (slot);
    return block != nullptr && block->getRepositoryModel() != nullptr;
}

// Tempo is kept as parameter 0 of tempo program 0, with one value node per scene. Any missing link
// on the way gives null.
std::shared_ptr<mvc::ModelNode> GridStateController::getTempoValueNode (int scene) const
{
    auto program = getProgram();
    auto tempo = program != nullptr ? program->getTempoProgram (0) : nullptr;
    auto parameter = tempo != nullptr ? tempo->getParameter (0) : nullptr;
    return parameter != nullptr ? parameter->getValue (scene) : nullptr;
}

// Looks in the grid's own list, not in the program: these elements carry the multi-selection
// flags, while getChainAt gives the chain with its blocks.
std::shared_ptr<mvc::ModelNode> GridStateController::getChainElement (std::int64_t chain) const { return itemAt (getGridModel(), chain); }

std::shared_ptr<program::ColBypass> GridStateController::getColBypass (const Slot& slot) const
{
    auto program = getProgram();
    if (program == nullptr || slot.first < 0 || slot.second < 0 || slot.first >= program->getNumBypasses())
        return {};
    auto bypass = program->getBypass ((int) slot.first);
    return bypass != nullptr ? bypass->getColBypass ((int) slot.second) : nullptr;
}

// Gate for positions the unit reports. A slot passes when its chain exists, its column is below
// eight and below the chain's model count, and it has a column bypass. Anything else is logged
// under the given name and refused, and the caller drops the report.
bool GridStateController::isSlotInGrid (const Slot& slot, const char* report) const
{
    auto chain = slot.first >= 0 ? getChainAt ((std::uint64_t) slot.first) : nullptr;
    if (chain != nullptr && slot.second >= 0 && slot.second < juce::jmin (numGridColumns, chain->getNumModels())
        && getColBypass (slot) != nullptr)
        return true;
    VELMO_LOG_ERROR (juce::String (report) + " OUTSIDE THE GRID IGNORED: " + juce::String (slot.first) + ", " + juce::String (slot.second));
    return false;
}

std::shared_ptr<IFitCheckState> GridStateController::fitCheckState() const
{
    return presetState != nullptr ? presetState->getFitCheckState() : nullptr;
}

//==============================================================================
Slot GridStateController::getSelectedSlot() const
{
    auto* grid = getGridModel();
    return grid != nullptr ? IndexPath::fromVar (grid->get ("selectedSlot")) : noSlot;
}

// Moving the selection drops the multi-selection, then has the fit checker look at the slot for
// the selected device. Passing noSlot clears the selection and checks nothing.
void GridStateController::setSelectedSlot (const Slot& slot)
{
    clearMultiSelectedSlots();
    if (auto* grid = getGridModel())
        grid->set ("selectedSlot", slot.toVar());
    if (slot == noSlot)
        return;
    if (auto* fit = dynamic_cast<FitCheckState*> (fitCheckState().get()))
        fit->checkCategoryAt ({ slot.first, slot.second }, getSelectedDevice());
}

Slot GridStateController::getSelectedPoint() const
{
    auto* grid = getGridModel();
    return grid != nullptr ? IndexPath::fromVar (grid->get ("selectedPoint")) : noSlot;
}

void GridStateController::setSelectedPoint (const Slot& point)
{
    if (auto* grid = getGridModel())
        grid->set ("selectedPoint", point.toVar());
}

namespace
{
    // Compares a column with the first split control point of a chain. A negative split or mix
    // means that the point is unset and matches no column. With split 3 and mix 8, column 3 is the
    // split point and column 8 the mix point.
    bool isPointOf (const program::Chain* chain, std::int64_t column, const char* property)
    {
        auto point = chain != nullptr && chain->getNumSplitControlPoints() > 0 ? chain->getSplitControlPoint (0) : nullptr;
        if (point == nullptr)
            return false;
        const int at = point->get<int> (property);
        return at >= 0 && column == at;
    }
} // namespace

bool GridStateController::isSplitPointSelected() const
{
    const auto point = getSelectedPoint();
    return point.first >= 0 && isPointOf (getChainAt ((std::uint64_t) point.first).get(), point.second, "split");
}

bool GridStateController::isMixPointSelected() const
{
    const auto point = getSelectedPoint();
    return point.first >= 0 && isPointOf (getChainAt ((std::uint64_t) point.first).get(), point.second, "mix");
}

bool GridStateController::isUnsetSplitPointSelected() const
{
    const auto point = getSelectedPoint();
    auto chain = point.first >= 0 ? getChainAt ((std::uint64_t) point.first) : nullptr;
    // An unset point has no column, so the selection uses marks instead: -3 for the split and -2
    // for the mix. They count just on chains with an odd index.
    return chain != nullptr && (chain->get<int> ("index") % 2) != 0 && point.second == -3;
}

bool GridStateController::isUnsetMixPointSelected() const
{
    const auto point = getSelectedPoint();
    auto chain = point.first >= 0 ? getChainAt ((std::uint64_t) point.first) : nullptr;
    return chain != nullptr && (chain->get<int> ("index") % 2) != 0 && point.second == -2;
}

int GridStateController::getSelectedInputPort() const
{
    auto* grid = getGridModel();
    return grid != nullptr ? grid->get<int> ("selectedInputPort") : 0;
}

void GridStateController::setSelectedInputPort (int port)
{
    if (auto* grid = getGridModel())
        grid->set ("selectedInputPort", port);
}

int GridStateController::getSelectedOutputPort() const
{
    auto* grid = getGridModel();
    return grid != nullptr ? grid->get<int> ("selectedOutputPort") : 0;
}

void GridStateController::setSelectedOutputPort (int port)
{
    if (auto* grid = getGridModel())
        grid->set ("selectedOutputPort", port);
}

int GridStateController::getSelectedScene() const
{
    auto* grid = getGridModel();
    return grid != nullptr ? grid->get<int> ("selectedScene") : 0;
}

void GridStateController::setSelectedScene (int scene, bool notify)
{
    if (auto* grid = getGridModel())
        grid->set ("selectedScene", scene);
    // Without notify the change stays in the model. With it the unit is told too, and a spinner
    // covers the change, hiding itself after 400 ms.
    if (! notify)
        return;

    GlobalSpinnerOptions::Ptr options (new GlobalSpinnerOptions (juce::String()));
    options->withDelayMs (400);
    services::post (names::showSpinnerNotification, juce::var (options.get()));
    SceneMessageSender (dataSender).updateSelectedScene (u32 (scene));
}

int GridStateController::getSelectedDevice() const
{
    auto* grid = getGridModel();
    return grid != nullptr ? grid->get<int> ("selectedDevice") : 0;
}

void GridStateController::setSelectedDevice (int device)
{
    if (auto* grid = getGridModel())
        grid->set ("selectedDevice", device);
    // The fit check depends on slot and device, so a new device needs a new check, just as a new
    // slot does in setSelectedSlot.
    const auto slot = getSelectedSlot();
    if (slot == noSlot)
        return;
    if (auto* fit = dynamic_cast<FitCheckState*> (fitCheckState().get()))
        fit->checkCategoryAt ({ slot.first, slot.second }, device);
}

void GridStateController::resetSelectedDevice()
{
    auto* grid = getGridModel();
    auto definition = grid != nullptr ? grid->getPropertyDefinition ("selectedDevice") : nullptr;
    const auto declared = definition != nullptr ? definition->getDefaultValue() : juce::var();
    setSelectedDevice (declared.isVoid() ? -1 : (int) declared);
}

void GridStateController::refreshSelectedDevice()
{
    auto* grid = getGridModel();
    auto* info = grid != nullptr ? grid->getPropertyInfo ("selectedDevice") : nullptr;
    if (info != nullptr)
        grid->internalSet ("selectedDevice", info, grid->get ("selectedDevice"), nullptr, true);
}

bool GridStateController::isExpAssignmentSelected() const
{
    auto* grid = getGridModel();
    return grid != nullptr && grid->get<bool> ("expAssignmentSelected");
}

void GridStateController::setExpAssignmentSelected (bool selected)
{
    if (auto* grid = getGridModel())
        grid->set ("expAssignmentSelected", selected);
}

namespace
{
    juce::String multiSelectedName (std::int64_t column) { return "multiSelectedSlot" + juce::String (column); }
} // namespace

void GridStateController::clearMultiSelectedSlots()
{
    // A flag that was not set so far is left out, so clearing adds no properties.
    for (int chain = 0; chain < numGridChains; ++chain)
        if (auto element = getChainElement (chain))
            for (int column = 0; column < numGridColumns; ++column)
                if (element->hasProperty (multiSelectedName (column)))
                    element->set (multiSelectedName (column), false);
}

bool GridStateController::hasMultiSelectedSlots() const
{
    for (int chain = 0; chain < numGridChains; ++chain)
        if (auto element = getChainElement (chain))
            for (int column = 0; column < numGridColumns; ++column)
                if (element->get<bool> (multiSelectedName (column)))
                    return true;
    return false;
}

std::vector<Slot> GridStateController::getMultiSelectedSlots() const
{
    std::vector<Slot> slots;
    for (int chain = 0; chain < numGridChains; ++chain)
        if (auto element = getChainElement (chain))
            for (int column = 0; column < numGridColumns; ++column)
                if (element->get<bool> (multiSelectedName (column)))
                    slots.push_back ({ chain, column });
    return slots;
}

void GridStateController::toggleMultiSelectedSlot (const Slot& slot)
{
    // The selected slot cannot join the multi-selection through here: it is the main selection
    // already.
    if (slot == getSelectedSlot())
        return;
    if (auto element = getChainElement (slot.first))
    {
        const auto name = multiSelectedName (slot.second);
        // A flag that does not exist yet counts as off, so the first toggle turns it on.
        element->set (name, element->hasProperty (name) ? ! element->get<bool> (name) : true);
    }
}

void GridStateController::deselectMultiSelectedSlot (const Slot& slot)
{
    if (auto element = getChainElement (slot.first))
        element->set (multiSelectedName (slot.second), false);
}

//==============================================================================
bool GridStateController::getParameterEditorVisibleSetting() const
{
    auto* grid = getGridModel();
    return grid != nullptr && grid->get<bool> ("parameterEditorVisibleSetting");
}

void GridStateController::setParameterEditorVisibleSetting (bool visible)
{
    if (auto* grid = getGridModel())
        grid->set ("parameterEditorVisibleSetting", visible);
}

bool GridStateController::isParameterEditorHiddenTemporarily() const
{
    auto* grid = getGridModel();
    return grid != nullptr && grid->get<bool> ("parameterEditorHiddenTemporarily");
}

void GridStateController::setParameterEditorHiddenTemporarily (bool hidden)
{
    if (auto* grid = getGridModel())
        grid->set ("parameterEditorHiddenTemporarily", hidden);
}

bool GridStateController::toggleParameterEditorVisible()
{
    if (! isGridSectionSelected() || ! isGigviewSelected())
        return false;
    setParameterEditorVisibleSetting (! getParameterEditorVisibleSetting());
    return true;
}

bool GridStateController::isGridSectionSelected() const
{
    auto* main = getMainModel();
    return main != nullptr && main->get<int> ("selectedSection") == 1;
}

void GridStateController::showGrid()
{
    cancelGridDragAndDrop();
    if (auto* main = getMainModel())
        main->set ("selectedSection", 1);
}

void GridStateController::setDragAndDropActive (bool active)
{
    if (auto* main = getMainModel())
        main->set ("dragAndDropActive", active);
}

bool GridStateController::isGigviewSelected() const
{
    auto* main = getMainModel();
    return main != nullptr && main->get<bool> ("gigviewSelected");
}

void GridStateController::setGigviewSelected (bool selected, bool notify)
{
    if (auto* main = getMainModel())
        main->set ("gigviewSelected", selected);
    if (notify)
        ShowGigViewMessageSender (dataSender).updateVisibility (selected);
}

bool GridStateController::isGigviewLinkedOnDevice() const
{
    auto* main = getMainModel();
    return main != nullptr && main->get<bool> ("gigviewLinkedOnDevice");
}

void GridStateController::setGigviewLinkedOnDevice (bool linked, bool notify)
{
    if (auto* main = getMainModel())
        main->set ("gigviewLinkedOnDevice", linked);
    // On linking, the unit is sent the present visibility so that both sides start out equal.
    // Unlinking sends nothing.
    if (linked && notify)
        ShowGigViewMessageSender (dataSender).updateVisibility (isGigviewSelected());
}

bool GridStateController::isGigviewVisibleOnDevice() const
{
    auto* main = getMainModel();
    return main != nullptr && main->get<bool> ("gigviewVisibleOnDevice");
}

void GridStateController::cancelGridDragAndDrop()
{
    pendingGridDrag.reset();
    services::post (names::didCancelGridDragAndDropNotification);
}

// Remembers what was dropped and where. applyMovedModels uses it once, after the unit has reported
// its moves, to send the model to that slot. A new drag replaces an older one.
void GridStateController::setPendingGridDrag (const Slot& slot, int modelId, const juce::String& captureKey)
{
    pendingGridDrag = std::make_unique<PendingGridDrag> (PendingGridDrag { slot.first, slot.second, modelId, captureKey });
}

//==============================================================================
bool GridStateController::modelFitsAtSlot (const modelRepo::Model* model, const Slot& slot) const
{
    // The shared pointer is kept in a local because fit is a bare pointer into it; the state
    // therefore lives at least as long as the check.
    auto state = fitCheckState();
    auto* fit = dynamic_cast<FitCheckState*> (state.get());
    if (fit == nullptr || slot == noSlot)
        return false;
    // The check is asked for first and its verdict read after. Without a fit checker or with
    // noSlot the answer is no.
    fit->checkModelAt ({ slot.first, slot.second }, model);
    return ! fit->mayNotFitAt ({ slot.first, slot.second }, model);
}

bool GridStateController::splitMixFits (int split, int mix, std::uint64_t chain) const
{
    auto state = fitCheckState();
    auto* fit = dynamic_cast<FitCheckState*> (state.get());
    // A true result of checkPlacement means that the placement does not fit, hence the negation.
    // Without a fit checker the answer is no.
    return fit != nullptr && ! fit->checkPlacement (chain, split, mix);
}

bool GridStateController::isFitCheckPending() const
{
    auto state = fitCheckState();
    auto* fit = dynamic_cast<FitCheckState*> (state.get());
    // With no fit checker there is no verdict yet, and this counts as still pending.
    return fit == nullptr || fit->isChecking();
}

//==============================================================================
int GridStateController::getChainInputType (std::uint64_t chain) const
{
    auto node = getChainAt (chain);
    return node != nullptr ? node->get<int> ("input") : 0;
}

int GridStateController::getChainOutputType (std::uint64_t chain) const
{
    auto node = getChainAt (chain);
    return node != nullptr ? node->get<int> ("output") : 0;
}

std::vector<MeterSource> GridStateController::getInputMeterSources (std::uint64_t chain) const
{
    const auto& table = inputMeterTable();
    const auto row = table.find (getChainInputType (chain));
    return row != table.end() ? row->second : std::vector<MeterSource>();
}

std::vector<MeterSource> GridStateController::getOutputMeterSources (std::uint64_t chain) const
{
    const auto& table = outputMeterTable();
    const auto row = table.find (getChainOutputType (chain));
    return row != table.end() ? row->second : std::vector<MeterSource>();
}

const GridStateController::MeterSourceTable& GridStateController::getInputMeterTable() { return inputMeterTable(); }
const GridStateController::MeterSourceTable& GridStateController::getOutputMeterTable() { return outputMeterTable(); }

bool GridStateController::isChainFedByOtherChain (std::uint64_t chain) const
{
    if (getChainAt (chain) == nullptr || (chain != 2 && chain != 3))
        return false;
    // Only chains 2 and 3 can be fed, by chains 0 and 1. Output 16 leads to chain 2, 17 to chain 3
    // and 18 to both. With chain 0 on output 1 and chain 1 on output 17, chain 3 is fed and chain
    // 2 is not.
    const int a = chain == 2 ? 16 : 17;
    const int b = 18;
    for (std::uint64_t feeding : { 0, 1 })
    {
        const int output = getChainOutputType (feeding);
        if (output == a || output == b)
            return true;
    }
    return false;
}

bool GridStateController::isLooperAtSlot (const Slot& slot) const
{
    // Model 27000 is the looper. Other methods depend on this test: a looper takes no bypass, and
    // its stomp index is mirrored in the grid model.
    auto block = getModelAtSlot (slot);
    return block != nullptr && idOf (block->getRepositoryModel()) == 27000;
}

bool GridStateController::isFreezeAtSlot (const Slot& slot) const
{
    auto block = getModelAtSlot (slot);
    return block != nullptr && idOf (block->getRepositoryModel()) == 26001;
}

namespace
{
    /** The unit's captures library; null while no unit's directory state controller exists. */
    IVCsQueries* captureLibrary()
    {
        auto* main = getMainStateController();
        auto* directory = main != nullptr ? main->getDirectoryStateController() : nullptr;
        return directory != nullptr ? directory->getVCsQueries() : nullptr;
    }
} // namespace

bool GridStateController::isCaptureMissingAtSlot (const Slot& slot) const
{
    // Empty slots and blocks whose model is no capture give false. The library is searched with
    // the first 64 characters of the block's capture key.
    auto block = getModelAtSlot (slot);
    auto* repositoryModel = block != nullptr && block->get<int> ("id") > 0 ? block->getRepositoryModel() : nullptr;
    auto* library = captureLibrary();
    // Before the unit has reported its capture library no capture counts as missing from it.
    return repositoryModel != nullptr && repositoryModel->isCapture() && library != nullptr && library->getLocalVCsRootFolder() != nullptr
           && library->findLocalOrDownloadedVC (block->getCaptureKey().substring (0, 64)) == nullptr;
}

bool GridStateController::hasTallParameterEditor (const modelRepo::Model* model) const
{
    return model != nullptr && tallEditorTable().count (idOf (model)) > 0;
}

int GridStateController::getParameterEditorRowSpan (const modelRepo::Model* model) const
{
    // This test keeps at() below from throwing for an id that has no row. Model 6031 gives 3 and
    // model 7040 gives 2.
    if (! hasTallParameterEditor (model))
        return 0;
    return tallEditorTable().at (idOf (model));
}

juce::StringArray GridStateController::getSceneLetters() { return { "A", "B", "C", "D", "E", "F", "G", "H" }; }

juce::String GridStateController::getSceneLetter (int scene)
{
    // Scene 2 gives C; a number outside 0 to 7 gives an empty string instead of reading past the
    // list.
    return juce::isPositiveAndBelow (scene, numScenes) ? getSceneLetters()[scene] : juce::String();
}

//==============================================================================
void GridStateController::setModelAtSlot (const Slot& slot, int modelId, const juce::String& key, int origin)
{
    // Origin 0 is a change made here, the one kind that is sent to the unit. applyChangedModel
    // passes 1, or 2 while a model is being auditioned, for changes that the unit reported;
    // sending those back would echo them.
    if (modelId == 0)
    {
        removeModelAtSlot (slot);
        return;
    }

    if (auto slotElement = itemAt (getChainElement (slot.first).get(), slot.second))
        slotElement->resetToDefault (true, nullptr);

    auto block = getModelAtSlot (slot);
    if (block == nullptr)
        return;

    // A plain report ends an audition in progress. Origin 2 skips this step, so that the running
    // audition goes on.
    if (origin == 1)
    {
        if (auditionStateController->isAuditioningModel())
            auditionStateController->stopModelAuditioning (false);
        if (auto* grid = getGridModel(); grid != nullptr && grid->get ("auditioningCaptureKey").toString().isNotEmpty())
            auditionStateController->disableCaptureAuditioning();
    }

    block->setId (modelId, false);
    // Reported changes end here; capture key, capture type and message are for origin 0.
    if (origin != 0)
        return;

    auto* repository = block->repository;
    auto repositoryModel = repository != nullptr && repository->hasModel (modelId) ? repository->getModel (modelId) : nullptr;
    if (repositoryModel != nullptr && repositoryModel->isCapture())
    {
        // The key must be in the block before the refresh, which reads it back from there to find
        // the type.
        block->setCaptureKey (key);
        refreshCaptureAtSlot (slot);
    }
    else
    {
        // A type left by a capture that was in the slot before would not fit the new model.
        block->setCaptureType ({});
    }
    sendModelAtSlot (slot, modelId, key);
}

void GridStateController::setModelAtSelectedSlot (const modelRepo::Model* model, const juce::String& captureKey)
{
    const auto slot = getSelectedSlot();
    if (slot == noSlot || model == nullptr)
        return;
    auto* subCategory = model->getSubCategory();
    // A model of subcategory 14 needs a capture key; without one the slot is left as it is.
    if (subCategory != nullptr && subCategory->get<int> ("id") == 14 && captureKey.isEmpty())
        return;
    setModelAtSlot (slot, idOf (model), captureKey, 0);
}

void GridStateController::sendModelAtSlot (const Slot& slot, int modelId, const juce::String& key)
{
    if (modelId == 0)
    {
        removeModelAtSlot (slot);
        return;
    }

    // A model being auditioned is taken over by completing the audition if it is for the selected
    // slot; otherwise an add message goes out.
    if (auditionStateController->isAuditioningModel() && slot == getSelectedSlot())
        auditionStateController->completeModelAuditioning();
    else
        GridMessageSender (dataSender).addModel (u32 (slot.first), u32 (slot.second), (std::uint32_t) modelId, key);

    auto block = getModelAtSlot (slot);
    auto* repositoryModel = block != nullptr ? block->getRepositoryModel() : nullptr;
    if (repositoryModel == nullptr || ! repositoryModel->isIrLoader() || key.isEmpty())
        return;

    // The key belongs in parameter 2, and for an IR loader that is not a single one in parameter
    // 10 as well.
    std::vector<int> parameters { 2 };
    if (! repositoryModel->isSingleIrLoader())
        parameters.push_back (10);
    for (const int index : parameters)
    {
        auto parameter = block->getParameter (index);
        auto value = parameter != nullptr ? parameter->getValue (0) : nullptr;
        if (value == nullptr)
            continue;
        value->set ("value", key);
        GridMessageSender (dataSender).updateParameter (u32 (slot.first), u32 (slot.second), (std::uint32_t) index, *value, key);
    }
}

void GridStateController::removeModelAtSlot (const Slot& slot)
{
    if (isExpAssignmentSelected())
        setExpAssignmentSelected (false);
    // Just the request is sent here. The block stays in the program until the unit reports model 0
    // for the slot, which applyChangedModel turns into a clear.
    GridMessageSender (dataSender).removeModel (u32 (slot.first), u32 (slot.second));
}

void GridStateController::replaceModelAtSlot (const Slot& slot, int newModelId)
{
    auto block = getModelAtSlot (slot);
    // transferModelParameters rewrites the block in place, so its old content is first copied into
    // a scratch block to serve as the source.
    auto old = created<program::Model> ("programModel.xml");
    if (block == nullptr || old == nullptr)
        return;

    old->repository = block->repository;
    copyBlock (*old, *block);
    transferModelParameters (old, newModelId, block);
    // The whole block goes out with its column bypasses, so the unit gets the carried-over values
    // and not just the new id.
    GridMessageSender (dataSender).updateModel (u32 (slot.first), u32 (slot.second), *block, getColBypass (slot), std::nullopt);
}

namespace
{
    juce::String textOf (const modelRepo::Parameter* parameter, const char* property)
    {
        return parameter != nullptr ? parameter->get (property).toString() : juce::String();
    }

    int indexOf (const modelRepo::Parameter* parameter)
    {
        return parameter != nullptr ? parameter->get<int> ("index") : 0;
    }

    /** Where a parameter of the old block lands in the new one; -1 when nowhere. */
    int targetIndexOf (const program::Parameter& sourceParameter, const program::Model& target)
    {
        // Three rules are tried in order: fixed index, declared replacement, then equal name and
        // units. The first hit wins.
        auto* source = sourceParameter.getRepositoryParameter();
        auto* sourceModel = source != nullptr ? dynamic_cast<modelRepo::Model*> (source->getParent()) : nullptr;
        auto* subCategory = sourceModel != nullptr ? sourceModel->getSubCategory() : nullptr;
        const int subCategoryId = subCategory != nullptr ? subCategory->get<int> ("id") : -1;
        // In subcategories 12 and 21 the parameters 0 to 14 keep their place, whatever their
        // names. Index 15 and up go through the name rules.
        if ((subCategoryId == 12 || subCategoryId == 21) && indexOf (source) < 15)
            return indexOf (source);

        const auto name = textOf (source, "name");
        const auto replaces = textOf (source, "replaces");
        const auto units = textOf (source, "units");
        // A replacement may be declared on either side: the new parameter names the old one as
        // replaced, or the other way round. This loop goes through the whole target before plain
        // names are tried, so a declared link beats an equal name further up.
        for (int j = 0; j < target.getNumParameters(); ++j)
            if (auto candidate = target.getParameter (j))
                if (auto* repo = candidate->getRepositoryParameter())
                    if ((name.isNotEmpty() && textOf (repo, "replaces") == name) || (replaces.isNotEmpty() && textOf (repo, "name") == replaces))
                        return indexOf (repo);
        // Units must agree as well, so a value is not carried between parameters that share a name
        // but measure in different units.
        for (int j = 0; j < target.getNumParameters(); ++j)
            if (auto candidate = target.getParameter (j))
                if (auto* repo = candidate->getRepositoryParameter())
                    if (textOf (repo, "name") == name && textOf (repo, "units") == units)
                        return indexOf (repo);
        return -1;
    }
} // namespace

void GridStateController::transferModelParameters (const std::shared_ptr<program::Model>& source, int newModelId,
                                                   const std::shared_ptr<program::Model>& target)
{
    if (source == nullptr || target == nullptr)
        return;

    // The new id goes in first, so the copies below land in the new model's parameters and not in
    // the old ones.
    target->setId (newModelId, true);

    auto* sourceModel = source->getRepositoryModel();
    // Parameter values carry over just between models where one replaces the other. Between
    // unrelated models this step copies none.
    const bool related = sourceModel != nullptr && (sourceModel->replacesModel (newModelId) || sourceModel->isReplacedBy (newModelId));
    if (related)
    {
        const int count = juce::jmin (source->getNumParameters(), target->getNumParameters());
        for (int k = 0; k < count; ++k)
        {
            auto from = source->getParameter (k);
            if (from == nullptr)
                continue;
            const int t = targetIndexOf (*from, *target);
            if (t < 0)
                continue;
            // The rules may name an index that the target does not have, so the parameter is
            // looked up and tested before the copy.
            if (auto to = target->getParameter (t))
                to->copyFrom (*from, true, nullptr);
        }
    }

    // When the new model stands in for the old one, it is told which of its predecessors it came
    // from.
    if (auto* targetModel = target->getRepositoryModel(); targetModel != nullptr && targetModel->replacesModel (source->getId()))
        target->selectReplacedModel (source->getId());

    // Bypass, mute and solo settings for expression carry over whether or not the models are
    // related.
    const std::pair<std::shared_ptr<program::ExpressionBypassInfo>, std::shared_ptr<program::ExpressionBypassInfo>> infos[] {
        { target->getExpressionBypassInfo(), source->getExpressionBypassInfo() },
        { target->getExpressionSwitchMuteInfo(), source->getExpressionSwitchMuteInfo() },
        { target->getExpressionSwitchSoloInfo(), source->getExpressionSwitchSoloInfo() },
    };
    for (const auto& [to, from] : infos)
        if (to != nullptr && from != nullptr)
            to->copyFrom (*from, false, nullptr);

    // Set last, when id, values and expression settings are in place, so whoever watches the flag
    // sees the finished block.
    target->set ("notify_flag", true);
}

void GridStateController::setModelBypass (const Slot& slot, bool bypass)
{
    // A looper and a capture missing from the unit's library take no bypass: neither the model nor
    // the unit is changed.
    if (isLooperAtSlot (slot) || isCaptureMissingAtSlot (slot))
        return;
    auto column = getColBypass (slot);
    if (column == nullptr)
        return;

    // In scene mode the change is for the selected scene alone. Otherwise the eight scenes are
    // kept equal, so switching scene does not change the bypass.
    if (column->get<bool> ("sceneMode"))
    {
        if (auto scene = column->getSceneBypass (getSelectedScene()))
            scene->set ("bypass", bypass);
    }
    else
    {
        for (int scene = 0; scene < numScenes; ++scene)
            if (auto sceneBypass = column->getSceneBypass (scene))
                sceneBypass->set ("bypass", bypass);
    }
    GridMessageSender (dataSender).updateModelBypass (u32 (slot.first), u32 (slot.second), bypass);
}

void GridStateController::toggleModelBypass (const Slot& slot)
{
    auto column = getColBypass (slot);
    auto scene = column != nullptr ? column->getSceneBypass (getSelectedScene()) : nullptr;
    // The selected scene decides. A missing column or scene counts as not bypassed, so the toggle
    // asks for bypass; setModelBypass still does nothing without a column.
    setModelBypass (slot, ! (scene != nullptr && scene->get<bool> ("bypass")));
}

void GridStateController::refreshCaptureAtSlot (const Slot& slot)
{
    auto block = getModelAtSlot (slot);
    auto* repositoryModel = block != nullptr ? block->getRepositoryModel() : nullptr;
    if (repositoryModel == nullptr || ! repositoryModel->isCapture())
        return;

    const auto key = block->getCaptureKey();
    // The type comes from the library and is empty when the library or the capture is not there,
    // which clears an older type.
    const auto type = getCaptureTypeForKey (key);
    block->setCaptureType (type);
    if (auto parameter = repositoryModel->getParameter (5))
        if (auto value = parameter->getParameterValue())
            value->set ("value", key.substring (0, 64));
    repositoryModel->set ("captureType", type);
}

juce::String GridStateController::getCaptureTypeForKey (const juce::String& key) const
{
    auto* library = captureLibrary();
    auto capture = library != nullptr ? library->findLocalOrDownloadedVC (key) : nullptr;
    return capture != nullptr ? capture->get ("type").toString() : juce::String();
}

void GridStateController::resetSlotToDefaultParameters (const Slot& slot)
{
    DefaultParametersMessageSender sender (dataSender);
    auto options = sender.getParametersMessageBuilder ((int) slot.first, (int) slot.second);
    options.action = usb::MessageAction::UPDATE;
    sender.send (options);
}

void GridStateController::saveSlotParametersAsDefaults (const Slot& slot)
{
    DefaultParametersMessageSender sender (dataSender);
    auto options = sender.getParametersMessageBuilder ((int) slot.first, (int) slot.second);
    options.action = usb::MessageAction::CREATE;
    sender.send (options);
}

void GridStateController::requestSceneCopy (std::int64_t from, std::int64_t to, bool swap)
{
    // The change is applied here without waiting for the unit. Scene copies that the unit reports
    // come in through an observer and end in the same two methods.
    SceneCopyMessageSender (dataSender).copyScene ((int) from, (int) to, swap);
    if (swap)
        swapScenes (from, to);
    else
        copyScene (from, to);
}

//==============================================================================
std::vector<std::shared_ptr<program::StompMode>> GridStateController::getStompModesForIndex (int stompIndex) const
{
    // The list holds its own shared pointers, so callers may remove modes from the program while
    // they go through it.
    std::vector<std::shared_ptr<program::StompMode>> found;
    if (auto program = getProgram())
        for (int i = 0; i < program->getNumStompModes(); ++i)
            if (auto mode = program->getStompMode (i); mode != nullptr && mode->getStompIndex() == stompIndex)
                found.push_back (mode);
    return found;
}

bool GridStateController::hasStompModeAt (const Slot& slot, int stompIndex) const
{
    for (const auto& mode : getStompModesForIndex (stompIndex))
        if (mode->getPosition() == slot)
            return true;
    return false;
}

std::shared_ptr<program::StompMode> GridStateController::findStompMode (const Slot& slot, int stompType) const
{
    if (auto program = getProgram())
        for (int i = 0; i < program->getNumStompModes(); ++i)
            if (auto mode = program->getStompMode (i); mode != nullptr && mode->getPosition() == slot && mode->getStompType() == stompType)
                return mode;
    return {};
}

void GridStateController::addStompMode (const Slot& slot, int stompIndex, int stompType)
{
    auto program = getProgram();
    if (program == nullptr)
        return;
    // A slot holds one assignment per type. An older one is removed first, so assigning again
    // moves it to the new index instead of adding a second.
    if (auto existing = findStompMode (slot, stompType))
        program->removeStompMode (existing);
    if (auto mode = program->addStompMode())
    {
        mode->setPosition (slot);
        mode->set ("stompIndex", stompIndex);
        mode->set ("stompType", stompType);
    }
    if (isLooperAtSlot (slot))
        if (auto* grid = getGridModel())
            grid->set ("looperStompIndex", stompIndex);
    services::post (names::didChangeStompModesNotification);
}

void GridStateController::removeStompModeAt (const Slot& slot, int stompType)
{
    auto program = getProgram();
    if (program == nullptr)
        return;
    if (auto existing = findStompMode (slot, stompType))
        program->removeStompMode (existing);
    if (isLooperAtSlot (slot))
        if (auto* grid = getGridModel())
            grid->set ("looperStompIndex", -1);
    services::post (names::didChangeStompModesNotification);
}

void GridStateController::removeStompModesForIndex (int stompIndex)
{
    auto program = getProgram();
    if (program == nullptr)
        return;
    for (const auto& mode : getStompModesForIndex (stompIndex))
        program->removeStompMode (mode);
    services::post (names::didChangeStompModesNotification);
}

void GridStateController::toggleStompMode (const Slot& slot, int stompIndex, int stompType, bool send)
{
    // Messages take unsigned positions, so a negative row or column would go out as 0;
    // toggleStompModeAtSlot keeps noSlot away from here.
    const GridMessageSender::Slot position { u32 (slot.first), u32 (slot.second) };
    const auto type = (::StompModeAssignment_Type) stompType;
    // An assignment to this same index is taken away; one of the same type on another index is
    // moved, since addStompMode replaces it. With the slot on index 2, toggling 2 removes it and
    // toggling 5 leaves it on 5.
    if (hasStompModeAt (slot, stompIndex))
    {
        if (send)
            GridMessageSender (dataSender).removeStompMode ((std::uint32_t) stompIndex, type, { position });
        removeStompModeAt (slot, stompType);
    }
    else
    {
        addStompMode (slot, stompIndex, stompType);
        if (send)
            GridMessageSender (dataSender).updateStompMode ((std::uint32_t) stompIndex, type, position);
    }
    services::post (names::didChangeStompModesNotification);
}

void GridStateController::toggleStompModeAtSlot (const Slot& slot, int stompIndex, int stompType)
{
    if (slot != noSlot)
        toggleStompMode (slot, stompIndex, stompType, true);
}

void GridStateController::toggleStompBehaviourAtSlot (const Slot& slot, int stompType)
{
    if (slot == noSlot)
        return;
    auto mode = findStompMode (slot, stompType);
    if (mode == nullptr || mode->getStompIndex() < 0)
        return;
    auto program = getProgram();
    auto entry = program != nullptr ? program->getStompMomentaryEntry (mode->getStompIndex()) : nullptr;
    if (entry == nullptr)
    {
        VELMO_LOG_ERROR ("NO STOMP MOMENTARY ENTRY FOR STOMP INDEX " + juce::String (mode->getStompIndex()));
        return;
    }
    // Just the wish for the opposite behaviour is sent. The entry itself is not changed here.
    GridMessageSender (dataSender).updateStompBehaviour (mode->getStompIndex(), ! entry->isMomentary());
}

namespace
{
    std::vector<int> looperDefaults (mvc::ModelNode* main)
    {
        std::vector<int> defaults;
        auto buttons = main != nullptr ? main->getSubModel<mvc::CollectionModelNode> ("looperButtons") : nullptr;
        // A missing button still adds a 0, so the list positions stay in step with the
        // assignments.
        if (buttons != nullptr)
            for (const auto& item : buttons->getItems())
                defaults.push_back (item != nullptr ? item->get<int> ("defaultParameter") : 0);
        return defaults;
    }
} // namespace

bool GridStateController::areLooperStompAssignmentsCustomised() const
{
    const auto defaults = looperDefaults (getMainModel());
    auto* grid = getGridModel();
    auto looper = grid != nullptr ? grid->getSubModel ("looper") : nullptr;
    auto assignments = looper != nullptr ? looper->getSubModel ("stompAssignment") : nullptr;
    // Compared place by place, where a missing assignment counts as 0. The first difference
    // settles it; with no defaults to compare the answer is no.
    for (size_t i = 0; i < defaults.size(); ++i)
    {
        auto element = itemAt (assignments.get(), (std::int64_t) i);
        if ((element != nullptr ? element->get<int> ("assignedParameterId") : 0) != defaults[i])
            return true;
    }
    return false;
}

void GridStateController::resetLooperStompAssignments()
{
    const auto defaults = looperDefaults (getMainModel());
    // The message goes out for a full set of eight; with any other number of buttons in the model
    // nothing is sent.
    if (defaults.size() == 8)
        GeneralSettingsMessageSender (dataSender).updateLooperStompAssignments (defaults);
}

//==============================================================================
void GridStateController::observe (const char* name, std::function<void (const juce::var&)> callback)
{
    auto* notifications = NotificationService::getInstanceWithoutCreating();
    if (notifications == nullptr)
        return;
    // The base removes every observer of this controller before its members go.
    auto observer = NotificationService::makeObserver (*this);
    observer.notificationNames = { name };
    observer.callback = [callback = std::move (callback)] (const mvc::NotificationManager&, const juce::var& payload) { callback (payload); };
    notifications->addObserver (observer);
}

void GridStateController::observeNotifications()
{
    observeRecalledPresets();

    observe ("didMovePresetModelsNotification", [this] (const juce::var& payload)
    {
        if (auto* moves = dynamic_cast<usb::GridMoveData*> (payload.getObject()))
            applyMovedModels (*moves);
    });

    observe ("didChangePresetStompModeNotification", [this] (const juce::var& payload)
    {
        auto* stomp = dynamic_cast<usb::GridStompModeData*> (payload.getObject());
        if (stomp == nullptr)
            return;
        const Slot slot { (juce::int64) stomp->row, (juce::int64) stomp->column };
        if (! isSlotInGrid (slot, "STOMP MODE REPORT"))
            return;
        // A negative index reports a removal. A reported assignment that is already in the program
        // is skipped, so the answer to a toggle made here adds nothing.
        if (stomp->stompIndex < 0)
            removeStompModeAt (slot, stomp->type);
        else if (! hasStompModeAt (slot, stomp->stompIndex))
            addStompMode (slot, stomp->stompIndex, stomp->type);
    });

    observe ("willChangePresetModelsNotification", [this] (const juce::var&)
    {
        cancelGridDragAndDrop();
        if (presetState != nullptr)
            presetState->refreshFitCheck();
    });

    observe ("didChangePresetModelsNotification", [this] (const juce::var&)
    {
        const auto slot = getSelectedSlot();
        if (slot == noSlot)
            return;
        if (auto* fit = dynamic_cast<FitCheckState*> (fitCheckState().get()))
            fit->checkCategoryAt ({ slot.first, slot.second }, getSelectedDevice());
    });

    observe ("didChangePresetModelNotification", [this] (const juce::var& payload)
    {
        if (auto* change = dynamic_cast<usb::GridModelData*> (payload.getObject()))
            applyChangedModel (*change);
    });

    observe ("didChangeSuspendStateNotification", [this] (const juce::var&)
    {
        auto* main = getMainModel();
        // Reason 1 empties the clipboard; other reasons, or a model without the property, leave
        // it.
        if (main != nullptr && main->hasProperty ("applicationSuspendReason") && main->get<int> ("applicationSuspendReason") == 1)
            emptyClipboard();
    });

    observe ("didReceiveSceneCopyDataNotification", [this] (const juce::var& payload)
    {
        auto* copy = dynamic_cast<usb::SceneCopyData*> (payload.getObject());
        if (copy == nullptr)
            return;
        // The unit reported this copy, so it is applied and not sent, in contrast to
        // requestSceneCopy.
        if (copy->isSwap)
            swapScenes ((std::int64_t) copy->fromIndex, (std::int64_t) copy->toIndex);
        else
            copyScene ((std::int64_t) copy->fromIndex, (std::int64_t) copy->toIndex);
    });
}

void GridStateController::emptyClipboard()
{
    while (! clipboard.empty())
        clipboard.pop_back();
}

//==============================================================================
void GridStateController::applyMovedModels (const usb::GridMoveData& moves)
{
    // Read first, because auditioning is stopped a few lines down and the question would then get
    // another answer.
    Slot auditionedSlot = auditionStateController->isAuditioningModel() ? getSelectedSlot() : noSlot;
    auto savedBlock = created<program::Model> ("programModel.xml");
    auto savedBypasses = created<program::ColBypass> ("programColBypass.xml");

    auditionStateController->clearVirtualDevicePresetAudition();
    auditionStateController->stopAllAuditioning();

    if (getProgram() == nullptr)
    {
        // With no program there is nothing to move, but an open drag must still end.
        cancelGridDragAndDrop();
        return;
    }

    // Every position the report names must be a slot of the program.
    for (const auto& move : moves.moves)
        if (! isSlotInGrid ({ (juce::int64) move.fromRow, (juce::int64) move.fromColumn }, "MOVE SOURCE")
            || ! isSlotInGrid ({ (juce::int64) move.toRow, (juce::int64) move.toColumn }, "MOVE TARGET"))
            return;

    GlobalSpinnerOptions::Ptr options (new GlobalSpinnerOptions());
    options->withDelayMs (500);
    services::post (names::showSpinnerNotification, juce::var (options.get()));
    // Posted directly: cancelGridDragAndDrop would also drop pendingGridDrag, which is still
    // needed below.
    services::post (names::didCancelGridDragAndDropNotification);
    services::post (names::willMoveGridModelsNotification);

    Slot auditionedDestination = noSlot;
    moveBlocks (moves, auditionedSlot, auditionedDestination);

    services::post (names::didMoveGridModelsNotification);

    std::optional<Slot> newSelection;
    if (pendingGridDrag != nullptr)
    {
        const auto drag = *pendingGridDrag;
        // The moves have been applied; now the dragged model is sent to its slot, which also
        // becomes the selection.
        newSelection = Slot { drag.chain, drag.column };
        sendModelAtSlot (*newSelection, drag.modelId, drag.captureKey);
        pendingGridDrag.reset();
    }
    else
    {
        // Without a pending drag the selection follows the dropped block if that was the selected
        // one. Dropped from 0, 2 to 0, 5 it selects 0, 5. Blocks that merely shifted do not pull
        // it along.
        const auto selected = getSelectedSlot();
        for (const auto& move : moves.moves)
            if (move.isDrop && Slot { (juce::int64) move.fromRow, (juce::int64) move.fromColumn } == selected)
            {
                newSelection = Slot { (juce::int64) move.toRow, (juce::int64) move.toColumn };
                break;
            }
    }
    if (newSelection.has_value())
    {
        // Off while the selection jumps to its new place and on again after, so that the jump is
        // not animated.
        if (auto* grid = getGridModel())
            grid->set ("selectionAnimated", false);
        setSelectedSlot (*newSelection);
        if (auto* grid = getGridModel())
            grid->set ("selectionAnimated", true);
    }

    if (auditionedDestination != noSlot && savedBlock != nullptr)
    {
        auto block = getModelAtSlot (auditionedDestination);
        auto column = getColBypass (auditionedDestination);
        if (block != nullptr && block->getId() > 0 && savedBlock->getId() > 0)
        {
            copyBlock (*block, *savedBlock);
            if (column != nullptr && savedBypasses != nullptr)
                column->copyFrom (*savedBypasses, true, nullptr);
            GridMessageSender (dataSender).updateModel (u32 (auditionedDestination.first), u32 (auditionedDestination.second), *block, column,
                                                        std::nullopt);
        }
    }

    // The looper may have been among the moved blocks, and the fit depends on where the blocks
    // are, so both are worked out again.
    looperStateController->findLooperBlock();
    if (presetState != nullptr)
        presetState->refreshFitCheck();
}

void GridStateController::moveBlocks (const usb::GridMoveData& moves, const Slot& auditionedSlot, Slot& auditionedDestination)
{
    // Holds the dropped block between the two passes. Take blocks A, B and C in columns 0 to 2 and
    // the moves 1 to 0, 2 to 1 and a drop 0 to 2. A goes to scratch, B and C shift left, and A
    // then lands in column 2. Without the scratch copy B would have overwritten A.
    auto scratchBlock = created<program::Model> ("programModel.xml");
    auto scratchBypasses = created<program::ColBypass> ("programColBypass.xml");

    // First pass: the dropped block is lifted out before anything moves.
    for (const auto& move : moves.moves)
    {
        const Slot from { (juce::int64) move.fromRow, (juce::int64) move.fromColumn };
        if (from == auditionedSlot)
            auditionedDestination = { (juce::int64) move.toRow, (juce::int64) move.toColumn };
        if (! move.isDrop)
            continue;

        auto source = getModelAtSlot (from);
        auto sourceColumn = getColBypass (from);
        if (scratchBlock != nullptr && source != nullptr)
        {
            scratchBlock->repository = source->repository;
            copyBlock (*scratchBlock, *source);
            // Emptied at once: the slot may be the target of a later move, or stay empty.
            clearBlock (*source);
        }
        if (scratchBypasses != nullptr && sourceColumn != nullptr)
        {
            scratchBypasses->copyFrom (*sourceColumn, true, nullptr);
            unbypassAllScenes (*sourceColumn);
        }
        // There is one scratch copy, so one dropped block per report is lifted out and the search
        // ends with it.
        break;
    }

    // Second pass: every move in order, with the split and mix points repaired.
    for (const auto& move : moves.moves)
    {
        // The moves run in the order given. A block must have left a slot before another is copied
        // in, since a copy overwrites what is there.
        const Slot from { (juce::int64) move.fromRow, (juce::int64) move.fromColumn };
        const Slot to { (juce::int64) move.toRow, (juce::int64) move.toColumn };
        auto source = getModelAtSlot (from);
        auto target = getModelAtSlot (to);
        auto sourceColumn = getColBypass (from);
        auto targetColumn = getColBypass (to);
        if (source == nullptr || target == nullptr || sourceColumn == nullptr || targetColumn == nullptr)
            continue;

        if (move.isDrop)
        {
            if (scratchBlock != nullptr)
                copyBlock (*target, *scratchBlock);
            if (scratchBypasses != nullptr)
                targetColumn->copyFrom (*scratchBypasses, true, nullptr);
        }
        else
        {
            // Copy first, then clear: the source slot is empty afterwards unless a later move
            // fills it.
            copyBlock (*target, *source);
            clearBlock (*source);
            targetColumn->copyFrom (*sourceColumn, true, nullptr);
            unbypassAllScenes (*sourceColumn);
        }

        auto sourceChain = getChainAt (move.fromRow);
        auto targetChain = getChainAt (move.toRow);
        if (sourceChain == nullptr || targetChain == nullptr)
            continue;
        // Chains work in pairs: an even index and the odd one after it, 0 with 1 and 2 with 3. The
        // split control point is read from the even chain.
        const int sourceIndex = sourceChain->get<int> ("index");
        const int targetIndex = targetChain->get<int> ("index");

        // A block went down into the odd chain of its pair, so that chain needs a way in and out.
        // If it has no input and is not fed, an unset split becomes 0; if it has no output, an
        // unset mix becomes 8, one past column 7. From -1 and -1 this gives 0 and 8.
        if (sourceIndex % 2 == 0 && targetIndex == sourceIndex + 1)
        {
            auto point = sourceChain->getNumSplitControlPoints() > 0 ? sourceChain->getSplitControlPoint (0) : nullptr;
            int split = point != nullptr ? point->get<int> ("split") : 0;
            int mix = point != nullptr ? point->get<int> ("mix") : 0;
            if (split < 0 && targetChain->hasNoInput() && ! isChainFedByOtherChain (move.toRow))
                split = 0;
            if (mix < 0 && targetChain->hasNoOutput())
                mix = 8;
            if (point != nullptr && (split != point->get<int> ("split") || mix != point->get<int> ("mix")))
            {
                point->set ("split", split);
                point->set ("mix", mix);
            }
        }
        else if (sourceIndex % 2 != 0 && targetIndex + 1 == sourceIndex && ! sourceChain->hasAnyModel())
        {
            // The last block has gone up out of the odd chain. The pair needs no split any more,
            // and both points go back to -1, unset.
            if (auto point = targetChain->getNumSplitControlPoints() > 0 ? targetChain->getSplitControlPoint (0) : nullptr)
            {
                point->set ("split", -1);
                point->set ("mix", -1);
            }
        }
    }
}

void GridStateController::applyChangedModel (const usb::GridModelData& change)
{
    const Slot slot { (juce::int64) change.row, (juce::int64) change.column };
    if (! isSlotInGrid (slot, "MODEL REPORT"))
        return;

    if (change.modelId == 0)
    {
        // Cleared directly and not through removeModelAtSlot, which would send a removal back to
        // the unit.
        if (auto block = getModelAtSlot (slot))
            clearBlock (*block);
    }
    else
    {
        // Both origins keep the change from being sent back. The key is passed empty and is not
        // used for them.
        setModelAtSlot (slot, (int) change.modelId, {}, auditionStateController->isAuditioningModel() ? 2 : 1);
    }
    looperStateController->findLooperBlock();
}

namespace
{
    template <typename Node>
    void exchange (Node* a, Node* b, const char* property, bool swap)
    {
        if (a == nullptr || b == nullptr)
            return;
        // Both values are read before either is written, so a swap loses nothing. With 3 in a and
        // 5 in b, a swap gives 5 and 3, a copy 3 and 3.
        const auto first = a->get (property);
        const auto second = b->get (property);
        b->set (property, first);
        if (swap)
            a->set (property, second);
    }

    void exchangeParameters (const program::Model* block, int a, int b, bool swap)
    {
        if (block == nullptr)
            return;
        // A parameter holds one value node per scene, so two scenes of a block are exchanged by
        // exchanging nodes a and b of each parameter. Missing nodes are skipped in exchange().
        for (int p = 0; p < block->getNumParameters(); ++p)
            if (auto parameter = block->getParameter (p))
                exchange (parameter->getValue (a).get(), parameter->getValue (b).get(), "value", swap);
    }

    void exchangeScenes (GridStateController& grid, std::int64_t from, std::int64_t to, bool swap)
    {
        auto program = grid.getProgram();
        if (program == nullptr)
            return;
        // Scene numbers can come from the unit, so they are tested as 64-bit numbers before the
        // casts. Anything outside 0 to 7 leaves the program untouched.
        if (! juce::isPositiveAndBelow (from, (std::int64_t) numScenes) || ! juce::isPositiveAndBelow (to, (std::int64_t) numScenes))
        {
            VELMO_LOG_ERROR ("SCENE COPY OUTSIDE THE SCENES IGNORED: " + juce::String (from) + ", " + juce::String (to));
            return;
        }
        const int a = (int) from, b = (int) to;
        exchange (program->getSceneLabel (a).get(), program->getSceneLabel (b).get(), "text", swap);
        exchange (grid.getTempoValueNode (a).get(), grid.getTempoValueNode (b).get(), "value", swap);
        exchange (program->getSceneColour (a).get(), program->getSceneColour (b).get(), "colour", swap);

        for (int c = 0; c < program->getNumChains(); ++c)
        {
            auto chain = program->getChain (c);
            if (chain == nullptr)
                continue;
            for (int i = 0; i < chain->getNumModels(); ++i)
                exchangeParameters (chain->getModel (i).get(), a, b, swap);
            // Splitters and mixers are handled on the even chain of a pair; a chain without an
            // index is treated as even. Odd chains skip this step, while the input and output
            // controls below are done for both kinds.
            if (! chain->hasProperty ("index") || chain->get<int> ("index") % 2 == 0)
            {
                for (int i = 0; i < chain->getNumSplitters(); ++i)
                    exchangeParameters (chain->getSplitter (i).get(), a, b, swap);
                for (int i = 0; i < chain->getNumMixers(); ++i)
                    exchangeParameters (chain->getMixer (i).get(), a, b, swap);
            }
            for (int i = 0; i < chain->getNumInputControls(); ++i)
                exchangeParameters (chain->getInputControl (i).get(), a, b, swap);
            for (int i = 0; i < chain->getNumOutputControls(); ++i)
                exchangeParameters (chain->getOutputControl (i).get(), a, b, swap);
        }
    }
} // namespace

void GridStateController::swapScenes (std::int64_t a, std::int64_t b) { exchangeScenes (*this, a, b, true); }

// Overwrites scene b with scene a and leaves a as it was; swapScenes differs just in the last
// argument.
void GridStateController::copyScene (std::int64_t a, std::int64_t b) { exchangeScenes (*this, a, b, false); }

//==============================================================================
std::unique_ptr<GridStateController::ModelParametersLogic>
    GridStateController::createModelParametersLogic (int modelId, const ModelParametersLogic::Parameters* parameters)
{
    // Two models get a logic object of their own, which the caller then owns. For any other id the
    // result is null, so callers must allow for it.
    if (modelId == 6012)
        return std::make_unique<DualDelayParametersLogic> (parameters);
    if (modelId == 6014)
        return std::make_unique<DualReverseDelayParametersLogic> (parameters);
    return {};
}

} // namespace velmo::malvor::common
