/*
 * Keeps the grid widget in step with the loaded preset and turns the widget's gestures into calls
 * on the grid state and messages to the unit. connectToModel attaches the observers that live as
 * long as the connection; "presetLoaded" then leads to connectToPresetModels, connectToChainModels
 * and connectToChainModelParameters, and disconnect methods undo these. The callbacks carry no
 * values: they call small update methods that read the model afresh, so refreshGrid can rebuild
 * the whole picture with the same methods. A non-null programModel marks the preset as bound, and
 * numChains and numSlotsPerChain bound the loops over it, so they may be reset only after the
 * observers are gone.
 */
#include "app/ui/grid/GridEditorViewController.h"

#include "app/modelRepo/Repository.h"
#include "app/program/IOUtils.h"
#include "app/program/ProgramNodes.h"
#include "app/state/DirectoryStateController.h"
#include "app/state/GlobalSpinnerOptions.h"
#include "app/state/GridStateController.h"
#include "app/state/IGigViewModeStateController.h"
#include "app/state/LooperStateController.h"
#include "app/state/MainStateController.h"
#include "app/state/StateServices.h"
#include "app/ui/layout/ApplicationColours.h"
#include "app/ui/layout/MalvorStompsMenuItem.h"
#include "app/state/SpecialPresetController.h"
#include "app/modelRepo/Model.h"
#include "velmo_layout/Skin.h"
#include "velmo_layout/SkinManager.h"
#include "app/ui/layout/grid/Grid.h"
#include "app/ui/layout/grid/PointImageSet.h"
#include "app/ui/layout/grid/SlotModelStyle.h"
#include "app/ui/layout/grid/SplitMixPoint.h"
#include "app/ui/shell/AppDragAndDropData.h"
#include "velmo_mvc_controllers/controllers/ModalWrapperOptions.h"
#include "app/usb/UsbController.h"
#include "app/usb/records/GridDataRecords.h"
#include "app/usb/senders/GridMessageSender.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/LayoutImages.h"
#include "velmo_layout/Tree.h"
#include "velmo_mvc/mvc/collections/ArrayModelNode.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"

#include <algorithm>
#include <tuple>

namespace velmo::malvor::common
{
namespace
{
namespace ui = layout;
using velmo::layout::grid::SlotModelStyle;

// A missing node and a property that was not set both come back as a void var and read as false,
// so callers can pass the result of a lookup without testing it first.
bool readBool (const velmo::mvc::ModelNode* node, const char* property)
{
    const auto value = node != nullptr ? node->get (property) : juce::var();
    return ! value.isVoid() && static_cast<bool> (value);
}

// The fallback stands for a missing node or an unset property. It matters where 0 is a real value:
// updateGigviewHover passes -1 because 0 is the index of a footswitch.
int readInt (const velmo::mvc::ModelNode* node, const char* property, int fallback = 0)
{
    const auto value = node != nullptr ? node->get (property) : juce::var();
    return value.isVoid() ? fallback : static_cast<int> (value);
}

// An empty slot still has a block node, with an id of 0 or below, so a null test alone does not
// tell whether a slot is occupied. A block that is taken out keeps its node and changes its id,
// which is why the observers sit on "id".
bool holdsModel (const program::Model* block) { return block != nullptr && block->get<int> ("id") > 0; }

// 14001 is the id used for version 2 captures and 14000 the one for the others; selectSlot and
// updateSlotFits choose between the two in the same way.
bool isCaptureId (int id) { return id == 14000 || id == 14001; }

// A model without a sub-category, or whose sub-category has no category, gets 19. buildSlotLook
// hands the result straight to the icon and colour lookups, so those have to accept 19 as well.
int categoryIndexOf (const modelRepo::Model& model)
{
    auto* sub = model.getSubCategory();
    auto* category = sub != nullptr ? sub->getCategory() : nullptr;
    return category != nullptr ? category->getIndex() : 19;
}

// The -1 of a model without a sub-category matches none of the ids tested in this code, so such a
// model falls through to the tests by model id.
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
    // A missing parameter, a missing value for the scene and a missing repository entry all give
    // step 0, which buildSlotLook takes as "not active". With two steps, a normalised value of 0.6
    // gives 1 times 0.6, rounded to 1, and the block shows as active.
    if (value == nullptr || repository == nullptr)
        return 0;
    return repository->getStepForNormalisedValue (value->getNormalisedValue());
}
} // namespace

GridEditorViewController::GridEditorViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                    const juce::Identifier& identifier, const juce::String& viewFile)
    : BaseMalvorViewController (manager, parent, identifier, viewFile)
{
    // The nodes are looked up during construction, so connectToModel and the refresh can rely on
    // the members being as complete as the main model allows.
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
    // The grid may have been given another state object in the meantime; the comparison keeps this
    // destructor from taking that one away. Without the reset the grid would go on calling into a
    // destroyed controller.
    if (auto* grid = getGrid(); grid != nullptr && grid->getState() == this)
        grid->setState (nullptr);
    // The selected device's style is handed out as a bare pointer into dragContent. It has to be
    // withdrawn here, before the members are destroyed.
    setSelectedDeviceStyle (nullptr);
}

// Without a main model the members stay null. The methods that use them test for null, so the
// controller then simply shows and observes nothing.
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

// Without a grid model this returns a void var, whose toString is empty. The tests for an
// auditioning key therefore read "no audition" in that case.
juce::var GridEditorViewController::readGrid (const char* name) const { return gridModel != nullptr ? gridModel->get (name) : juce::var(); }

void GridEditorViewController::observeGrid (const juce::StringArray& names, std::function<void()> callback)
{
    if (gridModel != nullptr)
        registerPropertyObserver (ModelObservation::ofProperties (*gridModel, names, std::move (callback)));
}

// The stage decides whether the callback runs before the change, while the old value can still be
// read, or after it. A null node is accepted and ignored, so optional sub-models can be passed as
// they are looked up. Observers registered here are removed per node with removeModelObservers,
// which takes all of this controller's callbacks on the node at once.
void GridEditorViewController::observe (velmo::mvc::ModelNode* node, const juce::StringArray& names, std::uint8_t stage,
                                        std::function<void()> callback)
{
    if (node == nullptr)
        return;
    auto observation = ModelObservation::ofProperties (*node, names, std::move (callback));
    observation.eventMask = stage;
    registerPropertyObserver (observation);
}

// Runs zero times while no preset is bound, because numChains is 0 then. Callbacks that outlive a
// preset can use it without testing programModel.
void GridEditorViewController::forEveryChain (const std::function<void (unsigned long)>& action) const
{
    for (unsigned long c = 0; c < numChains; ++c)
        action (c);
}

// Walks the chains in order and the slots of a chain from left to right, over the bound counts and
// not over the preset's own. Once disconnectFromPresetModels has zeroed the counts, it does
// nothing, so code that has to reach the slots must run before that.
void GridEditorViewController::forEverySlot (const std::function<void (const velmo::IndexPath&)>& action) const
{
    for (unsigned long c = 0; c < numChains; ++c)
        for (unsigned long s = 0; s < numSlotsPerChain; ++s)
            action ({ (juce::int64) c, (juce::int64) s });
}

//==============================================================================
void GridEditorViewController::connectToModel()
{
    using Stage = velmo::mvc::ModelObserverSpec;
    // At the first stage the node still holds the old value, at the second it holds the new one.
    // The pairs below detach or switch off something with the first and build its replacement with
    // the second.
    constexpr auto before = (std::uint8_t) Stage::willChangeLate;
    constexpr auto after = (std::uint8_t) Stage::didChangeLate;

    // ioMetersEnabled makes the enabling and the disabling of the unit's meters a matched pair:
    // connecting twice enables them once, and disconnectFromModel disables them just when this
    // controller had enabled them.
    if (auto* main = getMainStateController(); main != nullptr && main->getUsbController() != nullptr && ! ioMetersEnabled)
    {
        main->getUsbController()->enableIOMeters();
        ioMetersEnabled = true;
    }
    // Before a preset is bound chain 0 is null and the call leaves the range as it is;
    // connectToPresetModels repeats it once there is a chain to read.
    updateInputMeterRange();

    auto* main = mainModel();
    // The gig view changes more than the mode: the stomp labels, the highlighted slots and,
    // through isGridShiftNeeded, how far the grid is pushed up all depend on "gigviewSelected", so
    // each is worked out again here.
    observe (main, { "gigviewSelected", "selectedMode" }, after, [this] {
        updateGigviewMode();
        forEverySlot ([this] (const velmo::IndexPath& p) { updateSlotStompLabel (p); });
        updateGigviewHover();
        layoutGrid();
    });
    // The load observers are taken off before the flag changes and put back after it.
    // connectToGridSlotModels reads the new flag and attaches nothing when the display was
    // switched off, so the slots are followed just while their load is shown.
    observe (main, { "cpuLoadSelected" }, before, [this] { disconnectFromGridSlotModels(); });
    observe (main, { "cpuLoadSelected" }, after, [this] {
        connectToGridSlotModels();
        auto* grid = getGrid();
        const bool shown = readBool (mainModel(), "cpuLoadSelected");
        forEverySlot ([this, grid, shown] (const velmo::IndexPath& p) {
            if (grid != nullptr)
                grid->setSlotCpuLoadVisible (p, shown);
            updateSlotCpuLoad (p);
        });
    });
    observe (main, { "inputGateControlDisabled" }, after, [this] { forEveryChain ([this] (unsigned long c) { updateInputGateState (c); }); });
    // Blinking is suppressed during a drag, because updateSlotBlinking reads "dragAndDropActive"
    // too. The call therefore both stops the blinking at the start and resumes it at the end.
    observe (main, { "dragAndDropActive" }, after, [this] {
        if (auto* grid = getGrid())
            grid->setDragAndDropActive (programModel != nullptr && readBool (mainModel(), "dragAndDropActive"));
        updateSlotBlinking (false);
    });

    auto* grid = gridModel.get();
    observe (grid, { "presetLoaded" }, after, [this] { presetLoadedChanged(); });
    // Bypass, input gate, output mute and solo are stored per scene, and so are the impulse
    // response keys behind the missing state. The block's picture can change as well, for example
    // a freeze that is on in one scene and off in another; updateSlotMissingState redraws it as
    // its last step, so no separate content update is needed.
    observe (grid, { "selectedScene" }, after, [this] {
        forEveryChain ([this] (unsigned long c) {
            for (unsigned long s = 0; s < numSlotsPerChain; ++s)
            {
                const velmo::IndexPath p { (juce::int64) c, (juce::int64) s };
                updateSlotBypass (p);
                updateSlotMute (p);
                updateSlotMissingState (p);
            }
            updateInputGateState (c);
            updateChainSidechainSource (c);
            updateOutputPortMuted (c);
            updateOutputPortSoloed (c);
        });
    });
    // Before the change the old selection is still stored: it stops blinking.
    observe (grid, { "selectedSlot" }, before, [this] {
        auto* widget = getGrid();
        auto* state = gridState();
        if (widget != nullptr && state != nullptr && programModel != nullptr && state->getSelectedSlot() != velmo::layout::grid::noPosition)
            widget->setSlotBlinking (state->getSelectedSlot(), false);
    });
    // The grid's shift depends on the chain of the selected slot and on the kind of its block, so
    // a new selection also needs a new layout. A slot in chain 0 or 1 without a tall editor leaves
    // the grid where it is.
    observe (grid, { "selectedSlot" }, after, [this] {
        updateSlotSelection();
        updateSlotBlinking (false);
        layoutGrid();
    });
    observe (grid, { "selectedPoint" }, after, [this] {
        if (auto* widget = getGrid(); widget != nullptr && gridState() != nullptr && programModel != nullptr)
            widget->setSelectedPoint (gridState()->getSelectedPoint());
    });
    // The order matters: the shared style points into dragContent, so the pointer is cleared
    // before its object is freed. The observer after the change builds the style of the new
    // device.
    observe (grid, { "selectedDevice" }, before, [this] {
        setSelectedDeviceStyle (nullptr);
        dragContent.reset();
    });
    observe (grid, { "selectedDevice" }, after, [this] { updateSelectedDeviceStyle(); });
    // The stored port is compared with the index of each chain, so the value -1 deselects all of
    // them without a case of its own.
    observe (grid, { "selectedInputPort" }, after, [this] {
        auto* widget = getGrid();
        auto* state = gridState();
        if (widget != nullptr && state != nullptr)
            forEveryChain ([widget, state] (unsigned long c) { widget->setInputPortSelected (c, (int) c == state->getSelectedInputPort()); });
    });
    observe (grid, { "selectedOutputPort" }, after, [this] {
        auto* widget = getGrid();
        auto* state = gridState();
        if (widget != nullptr && state != nullptr)
            forEveryChain ([widget, state] (unsigned long c) { widget->setOutputPortSelected (c, (int) c == state->getSelectedOutputPort()); });
    });
    // An audition changes the blinking of the selected slot and the picture laid over it. Both are
    // worked out from the current state, so starting, switching and ending an audition share this
    // callback.
    observe (grid, { "auditioningModel", "auditioningDevice" }, after, [this] {
        updateSlotBlinking (false);
        updateAuditionPreview();
    });
    observe (grid, { "hoverDevice" }, after, [this] {
        updateSlotBlinking (false);
        updateHoverPreview();
    });
    observe (grid, { "hoverGigviewStomp" }, after, [this] { updateGigviewHover(); });
    observe (grid, { "parameterEditorVisibleSetting", "parameterEditorHiddenTemporarily" }, after, [this] { layoutGrid(); });

    // A preset that was loaded before this connection brings no change of "presetLoaded", so its
    // observers are attached here. The preset comes first because connectToGridSlotModels loops
    // over the counts that connectToPresetModels sets.
    if (gridModel != nullptr && gridModel->get<bool> ("presetLoaded"))
    {
        connectToPresetModels();
        connectToGridSlotModels();
    }
    // refreshGrid returns at once while the application is suspended. One observer therefore
    // serves both directions: on suspending nothing happens, on resuming the whole grid is
    // rebuilt.
    observe (main, { "applicationSuspended" }, after, [this] { refreshGrid(); });
    // The observer sits on the "usbSettings" node, which can also carry output meter observers. It
    // stays for the whole connection and not just for one preset, hence the test for a bound
    // preset in the callback.
    if (deviceSettingsModel != nullptr)
        observe (deviceSettingsModel->getSubModel ("usbSettings").get(), { "dryWet" }, after, [this] {
            if (programModel != nullptr)
                forEveryChain ([this] (unsigned long c) { updateChainOutput (c); });
        });
    observeVCsListForCaptureRemovals();
}

// The slot observers go first: their loop needs numChains and numSlotsPerChain, which
// disconnectFromPresetModels sets to 0. In the other order the loop would visit no slot and the
// "cpuLoad" observers would stay on the grid items.
void GridEditorViewController::disconnectFromModel()
{
    disconnectFromGridSlotModels();
    disconnectFromPresetModels();
    if (auto* main = getMainStateController(); main != nullptr && main->getUsbController() != nullptr && ioMetersEnabled)
        main->getUsbController()->disableIOMeters();
    ioMetersEnabled = false;
    BaseMalvorViewController::disconnectFromModel();
}

void GridEditorViewController::viewDidLoad()
{
    // Each reaction is moved into its own observer and gets just the payload.
    // removeAllNotificationObservers in viewDidUnload drops them together, so none has to be
    // remembered here.
    const auto notify = [this] (juce::StringArray names, std::function<void (const juce::var&)> reaction) {
        addNotificationObserver (velmo::mvc::NotificationObserver (this).forNotifications (names).setCallback (
            [reaction = std::move (reaction)] (const velmo::mvc::NotificationManager&, const juce::var& payload) { reaction (payload); }));
    };
    notify ({ "didStartDragAndDropNotification" }, [this] (const juce::var& payload) { handleDragStarted (payload); });
    notify ({ "didEndDragAndDropNotification" }, [this] (const juce::var& payload) { handleDragEnded (payload); });
    notify ({ "didCancelGridDragAndDropNotification" }, [this] (const juce::var&) {
        if (auto* grid = getGrid())
            grid->cancelDrags();
    });
    notify ({ "didStartDeviceDragAndDropNotification" }, [this] (const juce::var& payload) { handleDeviceDragStarted (payload); });
    notify ({ "didEndDeviceDragAndDropNotification" }, [this] (const juce::var&) { handleDeviceDragEnded(); });
    // The observers on the chains capture slot positions and, for the blocks' ids, the block too.
    // They are removed before blocks change places and attached again afterwards; otherwise a
    // change in a moved block would redraw the slot it came from.
    notify ({ "willMoveGridModelsNotification" }, [this] (const juce::var&) { disconnectFromChainModels(); });
    notify ({ "didMoveGridModelsNotification" }, [this] (const juce::var&) {
        connectToChainModels();
        refreshGrid();
    });
    // An entry of the stomp modes can move from one slot to another, so all the labels are read
    // again. A slot that lost its entry has its label cleared by the same call.
    notify ({ "didChangeStompModesNotification" }, [this] (const juce::var&) {
        forEverySlot ([this] (const velmo::IndexPath& p) { updateSlotStompLabel (p); });
    });
    notify ({ "didEnableCaptureAuditioning", "didDisableCaptureAuditioning", "didEnableIrAuditioning", "didDisableIrAuditioning",
              "didStartNotification", "didEndNotification" },
            [this] (const juce::var&) { updateAuditioningState(); });
    notify ({ "stateChangedNotification" }, [this] (const juce::var&) { queueLooperUpdate(); });

    // The grid gets its state object before the first refresh, and the destructor takes it back.
    // refreshGrid then fills the widget from the preset, or with empty chains when none is bound.
    if (auto* grid = getGrid())
        grid->setState (this);
    refreshGrid();
    updateSelectedDeviceStyle();
}

void GridEditorViewController::viewDidUnload() { removeAllNotificationObservers(); }

void GridEditorViewController::viewDidAppear() { refreshGrid(); }

void GridEditorViewController::viewDidDisappear()
{
    // A drag in progress cannot be finished by a view that is gone from the screen, so it is given
    // up here.
    if (auto* grid = getGrid())
        grid->cancelDrags();
}

void GridEditorViewController::viewDidLayout() { layoutGrid(); }

// Null while the view is not loaded or has no tree, and also when the component named "grid" is of
// another type. The update methods test the result, so model changes that arrive before the view
// exists are harmless: viewDidLoad reads the current state later.
velmo::layout::Grid* GridEditorViewController::getGrid() const
{
    if (! isViewLoaded() || getView() == nullptr || getView()->getTree() == nullptr)
        return nullptr;
    return dynamic_cast<velmo::layout::Grid*> (getComponent ("grid").get());
}

// Null covers three cases: no preset, a position outside it (such as the { -1, -1 } of "nothing
// selected") and an empty slot. Code that needs the node of an empty slot has to ask the chain for
// it. The upper bounds are the preset's own, which may exceed the shown counts.
std::shared_ptr<program::Model> GridEditorViewController::getSlotModel (const velmo::IndexPath& position) const
{
    if (programModel == nullptr || position.first < 0 || position.second < 0 || position.first >= programModel->getNumChains())
        return {};
    auto chain = programModel->getChain ((int) position.first);
    auto block = chain != nullptr && position.second < chain->getNumModels() ? chain->getModel ((int) position.second) : nullptr;
    return holdsModel (block.get()) ? block : nullptr;
}

//==============================================================================
// The preset's bindings.

void GridEditorViewController::presetLoadedChanged()
{
    // Attaching comes before the refresh, which needs programModel and the counts. On the way out
    // the slot observers are dropped first, for the same reason as in disconnectFromModel.
    if (gridModel != nullptr && gridModel->get<bool> ("presetLoaded"))
    {
        connectToPresetModels();
        connectToGridSlotModels();
        refreshGrid();
        layoutGrid();
    }
    else
    {
        disconnectFromGridSlotModels();
        disconnectFromPresetModels();
    }
}

// Searches the input control of chain 0 for the first parameter of type 7 and turns its repository
// entry into the range of the input meters. The range of chain 0 then serves all the chains. If
// there is no such parameter, the previous range stays.
void GridEditorViewController::updateInputMeterRange()
{
    auto chain = chainAt (0);
    auto control = chain != nullptr ? chain->getInputControl (0) : nullptr;
    if (control == nullptr)
        return;
    for (int i = 0; i < control->getNumParameters(); ++i)
    {
        auto parameter = control->getParameter (i);
        auto* repository = parameter != nullptr ? parameter->getRepositoryParameter() : nullptr;
        if (repository == nullptr || readInt (repository, "type") != 7)
            continue;
        const auto start = (float) (double) repository->get ("min"), end = (float) (double) repository->get ("max");
        const int steps = readInt (repository, "steps");
        const auto names = juce::StringArray::fromTokens (repository->get ("stepNames").toString(), ",", {});
        // The interval is derived just for parameters with named steps. At least two steps are
        // required, because the division is by steps - 1: a range from 0 to 10 with 11 names gives
        // an interval of 1, while an unnamed one gets 0, which means continuous.
        const bool named = steps >= 2 && names.size() > 0 && repository->get ("stepNames").toString().isNotEmpty();
        const float interval = named ? std::abs (end - start) / (float) (steps - 1) : 0.0f;
        const auto skewValue = repository->get ("skew");
        // A NormalisableRange needs a skew above zero, so an absent or non-positive value is
        // replaced by 1, which is linear. The range itself is assigned just when its end lies
        // above its start.
        const float skew = ! skewValue.isVoid() && (double) skewValue > 0.0 ? (float) (double) skewValue : 1.0f;
        if (end > start)
            inputMeterRange = juce::NormalisableRange<float> (start, end, interval, skew, false);
        // The first parameter of the type decides, even if its limits were unusable; later ones
        // are not looked at.
        return;
    }
}

void GridEditorViewController::observeRowBypassFlags()
{
    // Each chain's row flags of the unit's global cabinet and IR bypass.
    for (unsigned long c = 0; c < numChains; ++c)
    {
        // The property names count the rows from 1 while chains count from 0: chain 0 listens to
        // "row1CabBypassed" and "row1IrBypassed".
        const auto row = juce::String (c + 1);
        observe (deviceSettingsModel.get(), { "row" + row + "CabBypassed", "row" + row + "IrBypassed" },
                 (std::uint8_t) velmo::mvc::ModelObserverSpec::didChangeLate, [this, c] {
                     // The whole chain is gone through, because which of its slots a flag concerns
                     // depends on the blocks in them at that moment; isSlotGloballyBypassed
                     // decides that.
                     auto* grid = getGrid();
                     for (unsigned long s = 0; grid != nullptr && s < numSlotsPerChain; ++s)
                     {
                         const velmo::IndexPath p { (juce::int64) c, (juce::int64) s };
                         grid->setSlotGloballyBypassed (p, isSlotGloballyBypassed (p));
                     }
                 });
    }
}

void GridEditorViewController::connectToPresetModels()
{
    auto* state = gridState();
    // A bound preset makes the call return without doing anything. That keeps the observers from
    // being registered twice, since both connectToModel and a change of "presetLoaded" lead here.
    // Another preset can be taken after disconnectFromPresetModels has run.
    if (programModel != nullptr || state == nullptr || state->getProgram() == nullptr)
        return;
    programModel = state->getProgram();
    updateInputMeterRange();
    auto chains = (unsigned long) programModel->getNumChains();
    // The number of slots is read from chain 0 and used for all the chains, so the loops test for
    // a null block where a chain is shorter.
    auto slots = chains > 0 && programModel->getChain (0) != nullptr ? (unsigned long) programModel->getChain (0)->getNumModels() : 0ul;
    if (chains > maxChains || slots > maxSlotsPerChain)
        VELMO_LOG_WARN ("The preset has " + juce::String (chains) + " chains of " + juce::String (slots)
                        + " blocks; the grid shows its first " + juce::String (maxChains) + " of " + juce::String (maxSlotsPerChain));
    // The counts are capped at what the grid can show and must be set before connectToChainModels,
    // whose loops and array accesses depend on them. A preset with more chains than maxChains
    // stays complete in the model; its surplus is just not displayed.
    numChains = juce::jmin (chains, maxChains);
    numSlotsPerChain = juce::jmin (slots, maxSlotsPerChain);

    // A capture gone from the library shows its blocks bypassed.
    if (auto* directory = getMainStateController() != nullptr ? getMainStateController()->getDirectoryStateController() : nullptr)
        for (auto folder : { directory->getLocalVCsRootFolder(), directory->getCloudVCsRootFolder() })
            if (folder != nullptr)
            {
                // The observer's id is stored with a weak reference to the folder. The local
                // folder carries other observers of this controller, among them those of
                // observeVCsListForCaptureRemovals, so a removal by node would take too much.
                const velmo::mvc::ModelObserverSpec observer (velmo::mvc::ModelObserverSpec::didChangeLate, nullptr, [this] (int) {
                    forEverySlot ([this] (const velmo::IndexPath& p) { updateSlotBypass (p); });
                }, nullptr);
                const auto [id, registered] = observeModel (folder, observer, 0);
                if (registered)
                    captureFolderObservers.emplace_back (folder, id);
            }

    connectToChainModels();
    observeRowBypassFlags();

    // The flags of the multiple selection are properties of the grid model's chain items and not
    // of the slots: slot 3 of a chain is "multiSelectedSlot3" on the item of that chain. The grid
    // model may hold fewer chains than the preset, hence the second bound.
    for (unsigned long c = 0; gridModel != nullptr && c < numChains && c < (unsigned long) gridModel->getNumItems(); ++c)
        if (auto item = gridModel->getItemUnchecked ((int) c))
            for (unsigned long s = 0; s < numSlotsPerChain; ++s)
            {
                const velmo::IndexPath position { (juce::int64) c, (juce::int64) s };
                observe (item.get(), { "multiSelectedSlot" + juce::String (s) }, (std::uint8_t) velmo::mvc::ModelObserverSpec::didChangeLate,
                         [this, position] { updateSlotMultiSelected (position); });
            }
}

// Works through the same nodes as connectToPresetModels while the preset and the counts are still
// there. Resetting programModel or the counts earlier would leave observers behind on nodes that
// can no longer be reached from here.
void GridEditorViewController::disconnectFromPresetModels()
{
    if (programModel == nullptr)
        return;
    for (unsigned long c = 0; gridModel != nullptr && c < numChains && c < (unsigned long) gridModel->getNumItems(); ++c)
        if (auto item = gridModel->getItemUnchecked ((int) c))
            removeModelObservers (item.get());
    disconnectFromChainModels();
    // These observers are removed by id. A folder that no longer exists took its observers with
    // it, so a failed lock needs no further work.
    for (const auto& [folder, id] : captureFolderObservers)
        if (auto held = folder.lock())
            removeModelObserver (held, id);
    captureFolderObservers.clear();
    // Takes the row bypass flags off the device settings. Observers on its sub-models, such as
    // "dryWet" on "usbSettings", belong to other nodes and stay.
    removeModelObservers (deviceSettingsModel.get());
    programModel.reset();
    numChains = numSlotsPerChain = 0;
    captureSlots.clear();
    // Each call erases the entry it is given, so the loop takes the first one until the map is
    // empty. An iterator kept across the call would be invalid.
    while (! missingCaptureObservers.empty())
        detachMissingCaptureObserver (missingCaptureObservers.begin()->first);
    looperSlot = { -1, -1 };
}

void GridEditorViewController::connectToChainModels()
{
    using Stage = velmo::mvc::ModelObserverSpec;
    constexpr auto before = (std::uint8_t) Stage::willChangeLate;
    constexpr auto after = (std::uint8_t) Stage::didChangeLate;

    // The index is rebuilt first, which also drops the watches for missing captures: both are
    // filed under slot positions that a move may have changed. The following
    // updateSlotMissingState calls set up the watches that are still needed.
    rebuildCaptureSlotIndex();
    if (programModel == nullptr)
        return;
    // The meters are observed once for all ports, independent of the chains. Which chains a
    // reading concerns is looked up when it arrives, so it does no harm that the chains are filed
    // under their ports further down.
    connectInputPortMeters();
    connectOutputPortMeters();
    for (unsigned long i = 0; i < numChains; ++i)
    {
        auto chain = programModel->getChain ((int) i);
        if (chain == nullptr)
            continue;
        // The meter sources are emptied while the old port is still set, so that the callback
        // after the change can file the chains anew. All the chains are treated, not just the one
        // that changed.
        observe (chain.get(), { "input" }, before, [this] { forEveryChain ([this] (unsigned long c) { clearInputPortMeterSources (c); }); });
        observe (chain.get(), { "input" }, after, [this] {
            forEveryChain ([this] (unsigned long c) {
                updateInputPortMeterSources (c);
                updateChainInput (c);
                updateInputGateState (c);
                updateInputPortClipping (c);
            });
        });
        observe (chain.get(), { "output" }, before, [this] { forEveryChain ([this] (unsigned long c) { clearOutputPortMeterSources (c); }); });
        observe (chain.get(), { "output" }, after, [this] {
            forEveryChain ([this] (unsigned long c) {
                updateOutputPortMeterSources (c);
                updateChainOutput (c);
                updateOutputPortClipping (c);
            });
        });
        for (unsigned long j = 0; j < numSlotsPerChain; ++j)
        {
            auto block = chain->getModel ((int) j);
            if (block == nullptr)
                continue;
            const velmo::IndexPath p { (juce::int64) i, (juce::int64) j };
            // The callbacks are stored with the block they observe. A shared pointer captured in
            // them would make the block keep itself alive, so they hold it weakly and pass on null
            // if it is gone.
            std::weak_ptr<program::Model> weakBlock = block;
            // Before the id changes, the observers on the parameter values are removed, while the
            // old block's parameters are still in place. After the change they are attached
            // afresh, according to the new kind of block.
            observe (block.get(), { "id" }, before, [this, weakBlock] { disconnectFromChainModelParameters (weakBlock.lock()); });
            // A changed id means a block was placed, replaced or removed. The parameters are
            // connected first; updateSlotMissingState then redraws the content as well, and the
            // rest refreshes what hangs on the kind of block: the chain's occupancy, the fit, the
            // flags, the previews and the shift of the grid.
            observe (block.get(), { "id" }, after, [this, p, i, j, weakBlock] {
                connectToChainModelParameters (weakBlock.lock(), i, j);
                updateChainOccupancy (i);
                updateSlotMissingState (p);
                updateSlotBlinking (false);
                updateAuditionPreview();
                updateSlotFits (p);
                updateSlotUpdateFlag (p);
                updateSlotSidechain (p);
                if (auto* grid = getGrid())
                    grid->setSlotGloballyBypassed (p, isSlotGloballyBypassed (p));
                layoutGrid();
            });
            observe (block.get(), { "notify_flag" }, after, [this, p] { updateSlotUpdateFlag (p); });
            observe (block.get(), { "captureType" }, after, [this, p] {
                updateSlotContent (p);
                updateAuditionPreview();
            });
            observe (block.get(), { "sidechainSourceActive", "sidechainSinkActive" }, after, [this, p] { updateSlotSidechain (p); });
            connectToChainModelParameters (block, i, j);
        }
        // Split and mix points belong to a pair of chains and are stored at its even one: the
        // point of chain 2 describes the pair of chains 2 and 3. An odd chain has none to observe.
        if (chain->isEvenIndex())
            if (auto point = chain->getSplitControlPoint (0))
            {
                observe (point.get(), { "split" }, after, [this, i] { updateSplitPosition (i); });
                observe (point.get(), { "mix" }, after, [this, i] { updateMixPosition (i); });
            }
        auto input = chain->getInputControl (0);
        if (input != nullptr)
        {
            observe (input.get(), { "sidechainSourceActive" }, after, [this, i] { updateChainSidechainSource (i); });
            // Parameter 1 of the input control switches the gate off, with one value per scene.
            // All the values are observed, but a change redraws just when it belongs to the
            // selected scene; a change of scene has its own observer.
            if (auto gate = input->getParameter (1))
                for (int k = 0; k < gate->getNumValues(); ++k)
                    if (auto value = gate->getValue (k))
                        observe (value.get(), { "value" }, after, [this, i, k] {
                            if (gridState() != nullptr && gridState()->getSelectedScene() == k)
                                updateInputGateState (i);
                        });
        }
        // Parameter 2 of the output control is the mute and parameter 3 the solo, both with a
        // value per scene. The same index selects the update in the callback.
        if (auto output = chain->getOutputControl (0))
            for (int index : { 2, 3 })
                if (auto parameter = output->getParameter (index))
                    for (int k = 0; k < parameter->getNumValues(); ++k)
                        if (auto value = parameter->getValue (k))
                            observe (value.get(), { "value" }, after, [this, i, k, index] {
                                if (gridState() == nullptr || gridState()->getSelectedScene() != k)
                                    return;
                                if (index == 2)
                                    updateOutputPortMuted (i);
                                else
                                    updateOutputPortSoloed (i);
                            });
        // Files the chain under its current ports, so that the shared meter observers can find it.
        // Until this has run, a meter reading reaches no port of this chain.
        updateInputPortMeterSources (i);
        updateOutputPortMeterSources (i);
    }
    // The preset may hold fewer bypass rows than there are chains, hence the smaller of the two. A
    // column carries one mute for all scenes but a bypass for each scene, so the mute is followed
    // on the column and the bypass on its scene entries.
    for (int r = 0; r < juce::jmin ((int) numChains, programModel->getNumBypasses()); ++r)
        if (auto bypass = programModel->getBypass (r))
            for (unsigned long c = 0; c < numSlotsPerChain; ++c)
                if (auto column = bypass->getColBypass ((int) c))
                {
                    const velmo::IndexPath p { r, (juce::int64) c };
                    observe (column.get(), { "mute" }, after, [this, p] { updateSlotMute (p); });
                    for (int s = 0; s < column->getNumItems(); ++s)
                        if (auto scene = column->getSceneBypass (s))
                            observe (scene.get(), { "bypass" }, after, [this, p, s] {
                                if (gridState() != nullptr && gridState()->getSelectedScene() == s)
                                    updateSlotBypass (p);
                            });
                }
}

// Retraces the steps of connectToChainModels and removes the observers node by node. It has to run
// while the blocks are still where they were connected, which is why a move of blocks calls it
// before anything changes.
void GridEditorViewController::disconnectFromChainModels()
{
    if (programModel == nullptr)
        return;
    for (int r = 0; r < juce::jmin ((int) numChains, programModel->getNumBypasses()); ++r)
        if (auto bypass = programModel->getBypass (r))
            for (unsigned long c = 0; c < numSlotsPerChain; ++c)
                if (auto column = bypass->getColBypass ((int) c))
                {
                    removeModelObservers (column.get());
                    for (int s = 0; s < column->getNumItems(); ++s)
                        if (auto scene = column->getSceneBypass (s))
                            removeModelObservers (scene.get());
                }
    for (unsigned long i = 0; i < numChains; ++i)
    {
        auto chain = programModel->getChain ((int) i);
        if (chain == nullptr)
            continue;
        clearOutputPortMeterSources (i);
        clearInputPortMeterSources (i);
        // The observers on the gate level are attached by updateInputGateState during a refresh
        // and not by connectToChainModels, so they need this step of their own.
        checkInputGateListener (i, false);
        if (auto input = chain->getInputControl (0))
        {
            removeModelObservers (input.get());
            if (auto parameter = input->getParameter (1))
                for (int k = 0; k < parameter->getNumValues(); ++k)
                    if (auto value = parameter->getValue (k))
                        removeModelObservers (value.get());
        }
        if (auto output = chain->getOutputControl (0))
            for (int index : { 2, 3 })
                if (auto parameter = output->getParameter (index))
                    for (int k = 0; k < parameter->getNumValues(); ++k)
                        if (auto value = parameter->getValue (k))
                            removeModelObservers (value.get());
        if (chain->isEvenIndex())
            if (auto point = chain->getSplitControlPoint (0))
                removeModelObservers (point.get());
        for (unsigned long j = 0; j < numSlotsPerChain; ++j)
            if (auto block = chain->getModel ((int) j))
            {
                disconnectFromChainModelParameters (block);
                removeModelObservers (block.get());
            }
        removeModelObservers (chain.get());
    }
    // Comes after the loop because the meter observers are shared by all the chains. It also
    // empties the lists that file the chains under their ports.
    disconnectInputPortMeters();
    disconnectOutputPortMeters();
}

namespace
{
/** What a block's parameter change redraws. */
enum class ParameterRedraw
{
    // The icon, colours and halo alone, for a parameter that switches a look, such as that of a
    // freeze.
    content,
    // The picture and also whether the block's capture is there, which in turn decides how its
    // bypass is shown.
    contentMissingBypass,
    // For impulse responses: whether they are in the library and the bypass.
    // updateSlotMissingState redraws the content too, so it is not asked for separately.
    missingBypass
};

// One parameter to follow, whether just its first value or the values of all scenes count, and
// what a change redraws. An entry with firstValueOnly costs one observer, one without it costs one
// per value.
struct ParameterWatch
{
    int parameter;
    bool firstValueOnly;
    ParameterRedraw redraw;
};

/** The parameters whose values change a block's picture, by the block's kind; a looper has none. */
std::vector<ParameterWatch> parameterWatches (const modelRepo::Model& model)
{
    // The tests run from the special kinds to the general ones and the first match decides: a
    // capture, for example, is not asked for a secondary stomp parameter. -1 means that the model
    // has none.
    const int secondary = model.hasProperty ("secondaryStompParameter") ? model.getSecondaryStompParameter() : -1;
    const auto id = model.get<int> ("id");
    // A capture is followed through the first value of its parameter 5 alone. A change there can
    // bring another capture, so the picture, the missing state and the bypass are all renewed.
    if (model.isCapture())
        return { { 5, true, ParameterRedraw::contentMissingBypass } };
    // Parameter 0 is also the one buildSlotLook reads for the halo of a freeze; the two have to
    // name the same parameter, or the halo would not follow the switch.
    if (model.isFreeze())
        return { { 0, false, ParameterRedraw::content } };
    // A looper's halo comes from the unit's looper state and not from a parameter, so there is
    // nothing to follow here.
    if (model.isLooper())
        return {};
    // Parameters 2 and 10 of a loader, and 1 and 9 of a cabinet below, are the same pairs that
    // isIrMissing reads. A change on one side needs the same change on the other.
    if (model.isIrLoader())
        return { { 2, false, ParameterRedraw::missingBypass }, { 10, false, ParameterRedraw::missingBypass } };
    if (auto* sub = model.getSubCategory(); sub != nullptr && sub->isCab())
        return { { 1, false, ParameterRedraw::missingBypass }, { 9, false, ParameterRedraw::missingBypass } };
    std::vector<ParameterWatch> watches;
    // Model 3008 carries two impulse responses of its own: the missing test reads them.
    if (id == 3008)
        watches = { { 15, false, ParameterRedraw::missingBypass }, { 23, false, ParameterRedraw::missingBypass } };
    // Appended to what was collected above, so model 3008 keeps its two impulse responses and
    // gains a third watch if it also has a secondary stomp parameter.
    if (secondary != -1)
        watches.push_back ({ secondary, false, ParameterRedraw::content });
    return watches;
}
} // namespace

void GridEditorViewController::connectToChainModelParameters (const std::shared_ptr<program::Model>& block, unsigned long chain,
                                                              unsigned long column)
{
    // An empty slot and a block that the repository does not know have no parameters worth
    // following. The observer on the block's id brings the call back when a model arrives.
    auto* repository = holdsModel (block.get()) ? block->getRepositoryModel() : nullptr;
    if (repository == nullptr)
        return;
    const velmo::IndexPath p { (juce::int64) chain, (juce::int64) column };
    // A looper's slot is remembered instead of observing parameters, because updateLooperState
    // needs it to find the tile to light. The return skips the watches, which are empty for a
    // looper.
    if (repository->isLooper())
    {
        looperSlot = p;
        looperState = readInt (gridModel != nullptr ? gridModel->getSubModel ("looper").get() : nullptr, "currentState");
        queueLooperUpdate();
        return;
    }
    // The callbacks capture the slot's position and the kind of redraw but not the block, so they
    // act on whatever the slot holds when they run. With firstValueOnly at most one value is
    // observed, and none if the parameter has no values.
    for (const auto& watch : parameterWatches (*repository))
        if (auto parameter = block->getParameter (watch.parameter))
            for (int k = 0; k < (watch.firstValueOnly ? juce::jmin (1, parameter->getNumValues()) : parameter->getNumValues()); ++k)
                if (auto value = parameter->getValue (k))
                    observe (value.get(), { "value" }, (std::uint8_t) velmo::mvc::ModelObserverSpec::didChangeLate, [this, p, redraw = watch.redraw] {
                        if (redraw != ParameterRedraw::missingBypass)
                            updateSlotContent (p);
                        if (redraw == ParameterRedraw::content)
                            return;
                        // Renews the missing state and then the bypass, because a missing capture
                        // is shown as bypassed whatever the scene says.
                        updateSlotMissingState (p);
                        updateSlotBypass (p);
                    });
}

void GridEditorViewController::disconnectFromChainModelParameters (const std::shared_ptr<program::Model>& block)
{
    if (block == nullptr)
        return;
    // The looper's place is forgotten with its block, whatever the block has just become.
    auto* repository = block->getRepositoryModel();
    // The block is compared with the one at the remembered slot as well as asked for its kind.
    // That also catches a looper whose id has already changed to something else.
    auto looperChain = looperSlot.first >= 0 ? chainAt ((unsigned long) looperSlot.first) : nullptr;
    if ((repository != nullptr && repository->isLooper()) || (looperChain != nullptr && looperChain->getModel ((int) looperSlot.second) == block))
    {
        looperSlot = { -1, -1 };
        looperState = 0;
    }
    // Every value: the block's kind may have changed since its observers were attached.
    for (int i = 0; i < block->getNumParameters(); ++i)
        if (auto parameter = block->getParameter (i))
            for (int k = 0; k < parameter->getNumValues(); ++k)
                if (auto value = parameter->getValue (k))
                    removeModelObservers (value.get());
}

// The grid model is an array of chains that are arrays of slot items. The bounds are tested on
// both levels because the unchecked accessors do not do it, and the grid model need not be as
// large as the preset. An item that is not an array gives null.
std::shared_ptr<velmo::mvc::ModelNode> GridEditorViewController::gridSlotItem (const velmo::IndexPath& position) const
{
    if (gridModel == nullptr || position.first < 0 || position.first >= gridModel->getNumItems())
        return {};
    auto chain = std::dynamic_pointer_cast<velmo::mvc::ArrayModelNode> (gridModel->getItemUnchecked ((int) position.first));
    if (chain == nullptr || position.second < 0 || position.second >= chain->getNumItems())
        return {};
    return chain->getItemUnchecked ((int) position.second);
}

void GridEditorViewController::connectToGridSlotModels()
{
    // While the load is not displayed no slot is observed at all. The observer of
    // "cpuLoadSelected" calls this again when that changes.
    if (! readBool (mainModel(), "cpuLoadSelected"))
        return;
    forEverySlot ([this] (const velmo::IndexPath& p) {
        if (auto item = gridSlotItem (p))
            observe (item.get(), { "cpuLoad" }, (std::uint8_t) velmo::mvc::ModelObserverSpec::didChangeLate, [this, p] { updateSlotCpuLoad (p); });
    });
}

// Does not look at "cpuLoadSelected", so it works the same before and after the flag has changed.
// On slots without an observer it has no effect.
void GridEditorViewController::disconnectFromGridSlotModels()
{
    forEverySlot ([this] (const velmo::IndexPath& p) {
        if (auto item = gridSlotItem (p))
            removeModelObservers (item.get());
    });
}

// A removal is handled in two stages. Before it, the item can still be read and its key is noted;
// after it, the blocks that use a noted key are examined, when the library really lacks the
// capture. One stage alone would have either no key or a library that still contains it.
void GridEditorViewController::observeVCsListForCaptureRemovals()
{
    auto* main = getMainStateController();
    auto* directory = main != nullptr ? main->getDirectoryStateController() : nullptr;
    auto folder = directory != nullptr ? directory->getLocalVCsRootFolder() : nullptr;
    if (folder == nullptr)
        return;
    // The callbacks hold the folder weakly: the folder holds them.
    std::weak_ptr<velmo::mvc::ListModelNode> weakFolder = folder;
    ModelObservation note;
    note.node = folder;
    note.eventMask = (std::uint8_t) velmo::mvc::ModelObserverSpec::willChangeLate;
    note.onItemRemoved = [this, weakFolder] (int index) {
        auto held = weakFolder.lock();
        auto item = held != nullptr ? held->getListItem (index) : nullptr;
        const auto key = item != nullptr ? item->get ("key").toString() : juce::String();
        // Keys that no block uses are not noted, so clearing out unrelated captures costs no pass
        // over the grid afterwards.
        if (captureSlots.count (key) > 0)
            removedCaptureKeys.insert (key);
    };
    registerNodeObserver (note, registerPropertyObserver (note));

    ModelObservation sweep;
    sweep.node = folder;
    sweep.eventMask = (std::uint8_t) velmo::mvc::ModelObserverSpec::didChangeLate;
    sweep.onItemRemoved = [this] (int) {
        auto* state = gridState();
        // While suspended the grid waits; its resume re-examines every block.
        if (isApplicationSuspended())
        {
            removedCaptureKeys.clear();
            return;
        }
        for (const auto& key : removedCaptureKeys)
        {
            // The index may have changed between the two stages, so a key that no slot holds any
            // more is passed over.
            if (captureSlots.count (key) == 0)
                continue;
            forEverySlot ([this, state, &key] (const velmo::IndexPath& p) {
                auto block = getSlotModel (p);
                if (state != nullptr && block != nullptr && isCaptureId (block->getId()) && block->getCaptureKey() == key)
                {
                    // The grid state is brought up to date first, since updateSlotMissingState
                    // asks it whether the capture is missing.
                    state->refreshCaptureAtSlot (p);
                    updateSlotMissingState (p);
                }
            });
        }
        removedCaptureKeys.clear();
    };
    registerNodeObserver (sweep, registerPropertyObserver (sweep));
}

// Copies the meters of the chain's port and files the chain under the port's number. Chains 0 and
// 2 on input 1, for example, give the entry 1 with the set { 0, 2 }. The earlier filing is not
// removed here, so when a port changes clearMeterSources has to run first, or the chain would also
// be found under its old port.
void GridEditorViewController::assignMeterSources (unsigned long chain, bool input)
{
    auto* state = gridState();
    auto node = chainAt (chain);
    // The bound comes before the access to chainMeterSources, which is indexed by the chain.
    if (state == nullptr || node == nullptr || chain >= maxChains)
        return;
    if (chain >= numChains)
        return;
    auto& sources = input ? chainMeterSources[chain].input : chainMeterSources[chain].output;
    sources = input ? state->getInputMeterSources (chain) : state->getOutputMeterSources (chain);
    // A port without meters is not filed. clearMeterSources relies on this: empty sources tell it
    // that there is no entry to look for.
    if (! sources.empty())
        (input ? inputMeterChains : outputMeterChains)[readInt (node.get(), input ? "input" : "output")].insert (chain);
}

void GridEditorViewController::clearMeterSources (unsigned long chain, bool input)
{
    if (chain >= maxChains)
        return;
    auto& sources = input ? chainMeterSources[chain].input : chainMeterSources[chain].output;
    if (sources.empty())
        return;
    sources.clear();
    auto& chains = input ? inputMeterChains : outputMeterChains;
    // All the ports are searched instead of the chain's current one, which may already have
    // changed since the chain was filed. erase returns the next entry, so the loop stays valid
    // while ports without chains are dropped.
    for (auto it = chains.begin(); it != chains.end();)
    {
        it->second.erase (chain);
        it = it->second.empty() ? chains.erase (it) : std::next (it);
    }
}

void GridEditorViewController::updateInputPortMeterSources (unsigned long chain) { assignMeterSources (chain, true); }
void GridEditorViewController::updateOutputPortMeterSources (unsigned long chain) { assignMeterSources (chain, false); }
void GridEditorViewController::clearInputPortMeterSources (unsigned long chain) { clearMeterSources (chain, true); }
void GridEditorViewController::clearOutputPortMeterSources (unsigned long chain) { clearMeterSources (chain, false); }

// A source is a pair of sub-model name and property name. Input meters and those under
// "usbSettings" lie in the device settings; the other output meters share the main model's "meter"
// node, whatever their first part says.
std::shared_ptr<velmo::mvc::ModelNode> GridEditorViewController::meterNode (const std::pair<juce::String, juce::String>& source,
                                                                           bool input) const
{
    if (input || source.first == "usbSettings")
        return deviceSettingsModel != nullptr ? deviceSettingsModel->getSubModel (source.first) : nullptr;
    auto* main = mainModel();
    return main != nullptr ? main->getSubModel ("meter") : nullptr;
}

void GridEditorViewController::connectPortMeters (bool input)
{
    using Source = GridStateController::MeterSource;
    // The table goes from a port to its meters and is turned round here, from a meter to its
    // ports. If ports 1 and 2 both list the same meter, the result is one observer for the set {
    // 1, 2 } instead of two on the same property.
    const auto& table = input ? GridStateController::getInputMeterTable() : GridStateController::getOutputMeterTable();
    // Each meter is observed once, with every port that lists it.
    std::map<Source, std::set<int>> portsBySource;
    for (const auto& [port, sources] : table)
        for (const auto& source : sources)
            portsBySource[source].insert (port);

    auto& held = input ? inputMeterObservers : outputMeterObservers;
    for (const auto& [source, ports] : portsBySource)
    {
        auto node = meterNode (source, input);
        if (node == nullptr)
            continue;
        // The ports are captured by copy, since the loop's map is gone when the callback runs. The
        // chains are looked up at that moment instead, so a chain that gets another port needs no
        // new meter observers.
        const velmo::mvc::ModelObserverSpec observer (source.second, velmo::mvc::ModelObserverSpec::didChangeLate, [this, ports = ports, input] {
            const auto& chainsByPort = input ? inputMeterChains : outputMeterChains;
            for (int port : ports)
            {
                const auto found = chainsByPort.find (port);
                if (found == chainsByPort.end())
                    continue;
                const auto chains = found->second; // a refresh may refile chains
                for (auto chain : chains)
                    input ? updateInputPortClipping (chain) : updateOutputPortClipping (chain);
            }
        });
        // The id and a weak reference are kept for disconnectPortMeters, and just for observers
        // that were really registered.
        const auto [id, registered] = observeModel (node, observer, 0);
        if (registered)
            held.emplace_back (node, id);
    }
}

void GridEditorViewController::disconnectPortMeters (bool input)
{
    // By id: the same nodes carry other observers of the editor ("usbSettings" "dryWet").
    auto& held = input ? inputMeterObservers : outputMeterObservers;
    for (const auto& [node, id] : held)
        if (auto locked = node.lock())
            removeModelObserver (locked, id);
    held.clear();
    (input ? inputMeterChains : outputMeterChains).clear();
}

void GridEditorViewController::connectInputPortMeters() { connectPortMeters (true); }
void GridEditorViewController::connectOutputPortMeters() { connectPortMeters (false); }
void GridEditorViewController::disconnectInputPortMeters() { disconnectPortMeters (true); }
void GridEditorViewController::disconnectOutputPortMeters() { disconnectPortMeters (false); }

// One meter at full scale is enough, so a port with two channels clips when either does. A chain
// without sources never clips. The chain has to be below maxChains; both callers test that.
bool GridEditorViewController::portClips (unsigned long chain, bool input) const
{
    const auto& sources = input ? chainMeterSources[chain].input : chainMeterSources[chain].output;
    for (const auto& source : sources)
    {
        auto node = meterNode (source, input);
        if (isAtFullScale (node != nullptr ? node->get (source.second) : juce::var()))
            return true;
    }
    return false;
}

void GridEditorViewController::updateInputPortClipping (unsigned long chain)
{
    auto* grid = getGrid();
    if (grid != nullptr && chain < numChains && chain < maxChains)
        grid->setInputPortClipping (chain, portClips (chain, true));
}

void GridEditorViewController::updateOutputPortClipping (unsigned long chain)
{
    auto* grid = getGrid();
    if (grid != nullptr && chain < numChains && chain < maxChains)
        grid->setOutputPortClipping (chain, portClips (chain, false));
}

//==============================================================================
// The grid's state.

void GridEditorViewController::endCaptureAuditioning()
{
    // Ends both kinds of audition without asking which one runs, so callers need not tell them
    // apart.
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

void GridEditorViewController::beginDragAndDrop()
{
    if (auto* state = gridState())
        state->setDragAndDropActive (true);
}

void GridEditorViewController::endDragAndDrop()
{
    if (auto* state = gridState())
        state->setDragAndDropActive (false);
}

// Opens the context menu of a slot. The contents are filled in through a callback and the end is
// reported through another, so everything they need is copied: the position, the flags and a token
// that tells whether this controller still exists.
void GridEditorViewController::showSlotMenu (juce::Component& slot, const velmo::IndexPath& position, bool hasModel)
{
    auto* state = gridState();
    if (state == nullptr || isModelAuditionRunning())
        return;
    const int copied = state->getClipboardSize();
    // An empty slot has nothing to offer but a paste, which works with exactly one copied block.
    // With none or several in the clipboard no menu opens there.
    if (! hasModel && copied != 1)
        return;
    // The clipboard is judged once, when the menu opens, so the entries and their wording agree
    // with each other.
    const SlotMenuFlags flags { hasModel, state->canPasteAt (position), copied == 1, state->clipboardContainsLooper() };
    // The footswitch buttons inside the menu reach this controller as named actions without a
    // position. menuSlot tells those actions which slot is meant and is reset when the menu
    // closes.
    menuSlot = position;
    sendNotification (velmo::mvc::Notification().setName ("showContextMenuOverlayNotification").setData (true));

    // The menu outlives this call, and the controller may be destroyed while it is open. The
    // callbacks hold the token weakly and do nothing once it has expired; capturing this alone
    // would not reveal that.
    auto alive = std::weak_ptr<bool> (aliveToken);
    const auto mouse = juce::Desktop::getInstance().getMainMouseSource().getScreenPosition().roundToInt();
    // The target area has no size and lies at the mouse, so the menu opens at the pointer instead
    // of beside the slot.
    showMenu (getDefaultMenuOptions().withTargetComponent (&slot).withTargetScreenArea ({ mouse.x, mouse.y, 0, 0 }), "malvorMenu",
              [this, alive, position, flags] (juce::PopupMenu& menu) {
                  if (alive.lock() != nullptr)
                      fillSlotMenu (menu, position, flags);
              },
              [this, alive] (int) {
                  if (alive.lock() == nullptr)
                      return;
                  menuSlot = velmo::layout::grid::noPosition;
                  // Balances the notification sent when the menu opened, whichever way it was
                  // closed, so the overlay does not stay behind.
                  sendNotification (velmo::mvc::Notification().setName ("showContextMenuOverlayNotification").setData (false));
              });
}

void GridEditorViewController::fillSlotMenu (juce::PopupMenu& menu, const velmo::IndexPath& position, const SlotMenuFlags& flags)
{
    auto alive = std::weak_ptr<bool> (aliveToken);
    // Wraps an action so that the controller and the grid state are tested when the entry is
    // clicked and not when the menu is built. If either is gone, the click has no effect.
    const auto onState = [this, alive] (std::function<void (GridStateController&)> action) {
        return [this, alive, action = std::move (action)] {
            if (alive.lock() != nullptr)
                if (auto* state = gridState())
                    action (*state);
        };
    };
    const auto addPaste = [&] {
        // The wording explains why the entry is disabled. A copied looper that cannot be pasted is
        // reported as the reason before the CPU is.
        const juce::String text = flags.canPaste       ? "Paste Virtual Device"
                                  : flags.looperCopied ? "Only one 'Didovi D' block can be used per Preset"
                                                       : "Not enough CPU to paste";
        menu.addItem (text, flags.canPaste, false, [this, alive, position] {
            if (alive.lock() == nullptr)
                return;
            if (auto* state = gridState())
                state->pasteEntryAt (position);
            updateSlotContent (position);
        });
    };
    // On an empty slot the paste entry is the whole menu. showSlotMenu has made sure that there is
    // one copied block to paste.
    if (! flags.hasModel)
    {
        addPaste();
        return;
    }

    auto block = getSlotModel (position);
    auto* repository = block != nullptr ? block->getRepositoryModel() : nullptr;
    // Models with presets of their own are reset by loading their default preset; the others go
    // back to their default parameters. The same flag hides "Set Parameters as Defaults" further
    // down for the models with presets.
    const bool presets = repository != nullptr && repository->hasVirtualDevicePresets();
    menu.addItem ("Reset to Defaults", true, false, onState ([repository, presets, position] (GridStateController& state) {
                      if (! presets)
                      {
                          state.resetSlotToDefaultParameters (position);
                          return;
                      }
                      auto* main = getMainStateController();
                      if (auto* special = main != nullptr ? main->getSpecialPresetController() : nullptr)
                          special->loadDefaultModelPreset (repository, position);
                  }));
    if (! presets)
        menu.addItem ("Set Parameters as Defaults", true, false,
                      onState ([position] (GridStateController& state) { state.saveSlotParametersAsDefaults (position); }));

    auto* state = gridState();
    const bool selected = state != nullptr && state->getSelectedSlot() == position;
    // The entry is disabled just when the assignment is already running for this very slot. When
    // it runs for another slot, a click moves it here.
    const bool assigning = state != nullptr && state->isExpAssignmentSelected();
    menu.addItem ("Assign Expression Pedal", ! (assigning && selected), false, [this, alive, position] {
        if (alive.lock() == nullptr || gridState() == nullptr)
            return;
        // The slot is selected before the assignment is switched on, because the assignment works
        // with the selected slot. An already selected slot is left alone.
        if (gridState()->getSelectedSlot() != position)
            selectSlot (position, false);
        gridState()->setExpAssignmentSelected (true);
    });

    if (programModel != nullptr)
        addStompsSubMenu (menu, position);
    menu.addSeparator();
    menu.addItem ("Copy Virtual Device", true, false, onState ([position] (GridStateController& g) { g.copySlotToClipboard (position); }));
    if (flags.oneCopied)
        addPaste();
}

// Collects what the footswitch entry of the menu says and allows. A slot without an assignment
// keeps the defaults of the struct and gets just the information about the unit's footswitches.
GridEditorViewController::StompsItemState GridEditorViewController::getStompsItemState (const velmo::IndexPath& position) const
{
    StompsItemState item;
    auto* state = gridState();
    auto* main = mainModel();
    if (auto mode = state != nullptr ? state->findStompMode (position, 0) : nullptr)
    {
        const auto index = mode->get ("stompIndex");
        item.stompIndex = index.isVoid() ? 0 : static_cast<int> (index);
        auto scenes = main != nullptr ? main->getSubModel<velmo::mvc::ListModelNode> ("scenes") : nullptr;
        // The index comes from the preset and is tested against the list of names. If it lies
        // outside, the name and the icon stay empty and the title ends after "footswitch".
        auto entry = scenes != nullptr && juce::isPositiveAndBelow (item.stompIndex, (int) scenes->getItems().size())
                         ? scenes->getListItem (item.stompIndex)
                         : nullptr;
        const auto name = entry != nullptr ? entry->get ("name").toString() : juce::String();
        const auto icon = entry != nullptr ? entry->get ("icon").toString() : juce::String();
        item.title = "Assigned to footswitch " + name + (icon.isNotEmpty() ? " " + icon : juce::String());
        auto momentary = programModel != nullptr ? programModel->getStompMomentaryEntry (item.stompIndex) : nullptr;
        item.isMomentary = readBool (momentary.get(), "isMomentary");
        // The footswitch that operates the looper cannot be changed between momentary and
        // latching, so its switch is disabled in the menu.
        item.momentaryAllowed = item.stompIndex != readInt (gridModel.get(), "looperStompIndex");
    }
    auto device = main != nullptr ? main->getSubModel ("gridDevice") : nullptr;
    item.hasMomentaryFootswitches = readBool (device.get(), "hasMomentaryFootswitches");
    return item;
}

void GridEditorViewController::addStompsSubMenu (juce::PopupMenu& menu, const velmo::IndexPath& position)
{
    const auto item = getStompsItemState (position);
    juce::PopupMenu footswitches;
    auto* factory = getManager().getLayoutFactory();
    auto skin = factory != nullptr ? factory->getSkinManager().getSkin() : nullptr;
    auto style = skin != nullptr ? skin->getStyle ("malvorStompsMenuItem", item.hasMomentaryFootswitches ? "stompsMenuItem" : "stompsMenuItemNoMomentary")
                                 : nullptr;
    auto scenes = mainModel() != nullptr ? mainModel()->getSubModel<velmo::mvc::CollectionModelNode> ("scenes") : nullptr;
    auto view = getView();
    auto* interpreter = view != nullptr && view->getTree() != nullptr ? view->getTree()->getInterpreter() : nullptr;
    // Each of these is needed to build the custom entry. If one is missing the submenu still
    // appears with its title, but without contents.
    if (style != nullptr && scenes != nullptr && interpreter != nullptr && factory != nullptr)
    {
        std::vector<juce::String> buttonIds;
        // The buttons are found in the view by these names: the letter A gives "sceneButtonA". The
        // view's definition has to use the same names.
        for (const auto& letter : GridStateController::getSceneLetters())
            buttonIds.push_back ("sceneButton" + letter);
        ui::MalvorStompsMenuItem::MomentaryStompData data;
        data.selectedIndex = item.stompIndex;
        data.isMomentary = item.isMomentary;
        data.switchEnabled = item.momentaryAllowed;
        data.hasMomentaryFootswitches = item.hasMomentaryFootswitches;
        juce::PopupMenu::Item entry (item.title);
        // PopupMenu reserves the id 0 for a menu closed without a choice, so the entry needs
        // another one.
        entry.itemID = 1;
        // The item holds its custom component through a reference-counted pointer, which takes
        // over the new object; nothing has to be deleted here.
        entry.customComponent = new ui::MalvorStompsMenuItem (*style,
                                                              item.hasMomentaryFootswitches ? "stompsMenuItemViewMomentary.xml" : "stompsMenuItemView.xml",
                                                              *factory, juce::Identifier (getPath()), buttonIds, data, *scenes, *interpreter);
        footswitches.addItem (std::move (entry));
    }
    menu.addSubMenu (item.title, footswitches, true);
}

// These actions come from the buttons of the footswitch menu. They work on menuSlot and do nothing
// when no menu is open, since the slot is reset on closing.
void GridEditorViewController::registerActions()
{
    registerAction ("selectStomp", [this] (const ActionArguments& arguments) {
        auto* state = gridState();
        auto* sender = arguments.source;
        if (state == nullptr || sender == nullptr || menuSlot == velmo::layout::grid::noPosition)
            return;
        // Only a footswitch of the unit reaches it; a component without a tag reads -1.
        const auto stompIndex = getNodeTag (*sender);
        // The tag serves as the footswitch's index, so it has to lie within the list of letters.
        // With letters A to H the values 0 to 7 pass, and an untagged component is turned away.
        if (stompIndex < 0 || stompIndex >= GridStateController::getSceneLetters().size())
        {
            VELMO_LOG_ERROR ("selectStomp: NO FOOTSWITCH " << stompIndex);
            return;
        }
        state->toggleStompModeAtSlot (menuSlot, (int) stompIndex, 0);
    });
    registerAction ("toggleMomentaryLatching", [this] (const ActionArguments&) {
        if (auto* state = gridState(); state != nullptr && menuSlot != velmo::layout::grid::noPosition)
            state->toggleStompBehaviourAtSlot (menuSlot, 0);
    });
}

void GridEditorViewController::showGlobalBypassSettings (const velmo::IndexPath&)
{
    auto* main = mainModel();
    // The section is chosen before the settings are opened, so that the dialog finds it already
    // set when it appears.
    if (auto browser = main != nullptr ? main->getSubModel ("deviceSettingsBrowser") : nullptr)
        browser->set ("selectedSettingsSection", "globalBypass");
    getOrCreateChild (velmo::mvc::ModalWrapperControllerOptions()
                          .attachedToRoot()
                          .withDefinition ("deviceSettingsViewController.xml")
                          .withName ("modalSettingsViewController")
                          .asModal());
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

// Selects a port and makes sure that it is the sole selection: a running audition ends, then the
// other port, the point and the slot are set to -1. selectOutputPort does the same with the ports
// exchanged. Without these resets two kinds of selection could be shown at once.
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
    // The preset is changed first, which lets the observers of "input" update the grid at once,
    // and then the unit is told. The grid does not wait for the unit's answer.
    programModel->getChain (chain)->set ("input", input);
    GridMessageSender (main->getUsbController()).updateInput ((std::uint32_t) chain, (std::uint32_t) input);
}

void GridEditorViewController::setChainOutput (int chain, int output)
{
    auto* main = getMainStateController();
    if (programModel == nullptr || chain < 0 || chain >= programModel->getNumChains() || main == nullptr)
        return;
    // The same order as for the input: the model and with it the display, then the unit.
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
    // The first two chains accept any output. From chain 2 on the outputs 16, 17 and 18 are
    // refused, so chain 1 may take output 17 and chain 2 may not.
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
        // The local library is asked first, so a capture that was renamed there shows its current
        // name. If it is not found, the name stored with the block is used.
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

// Tells whether the unit's global bypass for the row of this slot applies to the block in it. Just
// two kinds of block are concerned, cabinets and impulse response loaders, and each has its own
// flag. An empty slot gives false.
bool GridEditorViewController::isSlotGloballyBypassed (const velmo::IndexPath& position) const
{
    auto block = getSlotModel (position);
    auto* repository = block != nullptr ? block->getRepositoryModel() : nullptr;
    if (repository == nullptr)
        return false;
    const auto row = juce::String (position.first + 1);
    const auto sub = subCategoryIdOf (*repository);
    const auto id = repository->get<int> ("id");
    // Besides the four sub-categories, a capture (sub-category 14) counts as a cabinet when its
    // type is "Cab". A capture of type "AmpCab" does not.
    const bool cab = sub == 12 || sub == 21 || sub == 32 || sub == 33 || (sub == 14 && block->getCaptureType() == "Cab");
    if (cab)
        return readBool (deviceSettingsModel.get(), ("row" + row + "CabBypassed").toRawUTF8());
    // A block with id 29001 in chain 0 reads "row1IrBypassed"; the same block in chain 3 reads
    // "row4IrBypassed".
    if (id >= 29001 && id <= 29008)
        return readBool (deviceSettingsModel.get(), ("row" + row + "IrBypassed").toRawUTF8());
    return false;
}

void GridEditorViewController::setHoveredSlot (const velmo::IndexPath& position)
{
    if (gridModel != nullptr)
        gridModel->set ("hoveredSlot", position.toVar());
}

// What a click on a slot means depends on what is going on, and the cases are tested in this
// order: extending the selection, placing an auditioned capture or impulse response, ending a
// model audition and, if none applies, selecting the slot.
void GridEditorViewController::selectSlot (const velmo::IndexPath& position, bool addToSelection)
{
    auto* state = gridState();
    if (state == nullptr || gridModel == nullptr)
        return;
    if (addToSelection)
    {
        // The selected slot cannot be toggled in the multiple selection, and adding other slots
        // does not change which one is selected.
        if (position != state->getSelectedSlot())
            state->toggleMultiSelectedSlot (position);
        return;
    }
    const bool capture = readGrid ("auditioningCaptureKey").toString().isNotEmpty();
    const bool ir = readGrid ("auditioningIrKey").toString().isNotEmpty();
    if (readBool (gridModel.get(), "gridAuditioningMode"))
    {
        // The values start out for an impulse response and are replaced if a capture is being
        // auditioned. A capture therefore wins if both keys are set.
        int modelId = 29001, device = 14;
        juce::String key = readGrid ("auditioningIrKey").toString();
        if (capture)
        {
            modelId = readGrid ("auditioningCaptureVersion").toString().getIntValue() == 2 ? 14001 : 14000;
            key = readGrid ("auditioningCaptureKey").toString();
            device = 2;
        }
        state->setSelectedDevice (device);
        // The key and the id were copied before this call, because ending the audition may clear
        // the properties they came from. The block is placed afterwards.
        endCaptureAuditioning();
        setSlotModel (position, (unsigned) modelId, key);
        return;
    }
    if (capture || ir)
        endCaptureAuditioning();
    // The click just ends the audition; selecting the slot takes another click. canStartSlotDrag
    // makes use of this branch to cancel an audition.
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
    // The block is read back after the placing, so the index of captures gets the key that the
    // slot really holds. If the grid state refused the model, the slot has no capture and nothing
    // is filed.
    auto block = getSlotModel (position);
    if (block != nullptr && isCaptureId (block->getId()))
        addCaptureSlot (block->getCaptureKey(), position);
    // One capture can replace another without a change of id, for instance 14000 by 14000. The
    // observer of "id" need not run then, so a block with a key is redrawn here.
    if (key.isNotEmpty())
        updateSlotContent (position);
}

void GridEditorViewController::clearSlot (const velmo::IndexPath& position)
{
    auto* state = gridState();
    if (state == nullptr)
        return;
    // The key has to be read before the block is removed, since afterwards the slot no longer
    // knows it.
    if (auto block = getSlotModel (position); block != nullptr && isCaptureId (block->getId()))
    {
        const auto key = block->getCaptureKey();
        auto found = captureSlots.find (key);
        if (found != captureSlots.end())
        {
            found->second.erase (position);
            // When the last slot with this key is cleared, nobody waits for the capture any more,
            // so its index entry and its watch go together. While other slots hold the key both
            // stay.
            if (found->second.empty())
            {
                captureSlots.erase (found);
                detachMissingCaptureObserver (key);
            }
        }
    }
    // The slot leaves the multiple selection before it loses its block, so no empty slot stays
    // marked.
    state->deselectMultiSelectedSlot (position);
    state->removeModelAtSlot (position);
    // When the first chain has lost its last block, the selection goes to its first slot.
    if (position.first == 0 && programModel != nullptr)
    {
        auto chain = programModel->getChain (0);
        if (chain != nullptr && ! chain->hasAnyModel())
            selectSlot ({ 0, 0 }, false);
    }
}

// Sends the moves together with the ids of the blocks as they are now. The preset is not touched
// here: the blocks change places when the move is reported, which the "willMove" and "didMove"
// notifications in viewDidLoad accompany.
void GridEditorViewController::sendMoves (const Moves& moves)
{
    usb::GridMoveData data;
    for (const auto& move : moves)
        data.moves.push_back ({ (std::uint64_t) move.from.first, (std::uint64_t) move.from.second, (std::uint64_t) move.to.first,
                                (std::uint64_t) move.to.second, move.isDropMove });
    // One row per chain with an id per slot, over the whole preset and not just the shown part. An
    // empty slot is written as 0, so a chain with a single block of id 3008 in its second slot
    // starts 0, 3008, 0. Negative ids become 0 too, since the values are unsigned.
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
    // The spinner shows when the unit takes longer than 500 ms to answer; without a unit to
    // ask nothing is sent and no spinner waits for an answer.
    auto* main = getMainStateController();
    auto* usb = main != nullptr ? main->getUsbController() : nullptr;
    if (usb == nullptr)
        return;
    // The options are reference-counted; the pointer held here keeps them alive until the
    // notification has been posted.
    GlobalSpinnerOptions::Ptr spinner (new GlobalSpinnerOptions());
    spinner->withDelayMs (500);
    spinner->blocksShortcuts = true;
    // The spinner is announced just when the request was accepted. Otherwise no answer would come
    // to take it away again.
    if (usb->moveGridModels (data, layout))
        services::post ("showSpinnerNotification", juce::var (spinner.get()));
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
    // If no block has to make room, the device goes straight into the slot. Otherwise it has to
    // wait until the blocks have moved.
    if (moves.empty())
    {
        setSlotModel (target, device.modelId, device.key);
        return;
    }
    // The device is stored as pending before the moves are sent, so that it is already known when
    // the unit answers.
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
    // A drag during a model audition just ends the audition. Selecting the position { -1, -1 }
    // takes the branch of selectSlot that cancels it, and the remembered slot is set again in case
    // the cancelling changed the selection. The drag itself is refused.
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
    // Asks for all the empty slots of the chain and not just the one under the pointer: a single
    // empty slot where the model does not fit refuses the drop. Occupied slots are skipped, so a
    // full chain accepts it. Slots beyond the shown ones do not count.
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
    // Selecting a point clears the ports but leaves the selected slot as it is, unlike the
    // selection of a port. clearPointSelection can therefore return to that slot.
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
    // If no slot was selected either, the first slot of the first chain is taken, so that
    // something is selected afterwards.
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

// Moves one of the two points of a pair of chains and keeps the other. The result tells whether
// the new place is acceptable: false means refused and unchanged, true means moved or already
// there.
bool GridEditorViewController::moveSplitMixPoint (unsigned long chain, bool split, int column)
{
    auto* state = gridState();
    auto point = splitPoint (chain);
    auto* main = getMainStateController();
    if (state == nullptr || point == nullptr || main == nullptr)
        return false;
    const int currentSplit = readInt (point.get(), "split"), currentMix = readInt (point.get(), "mix");
    // Both columns are worked out because the fit and the message concern the pair. With the split
    // at 2 and the mix at 5, moving the split to 3 gives 3 and 5; moving the mix to 6 gives 2 and
    // 6.
    const int newSplit = split ? column : currentSplit, newMix = split ? currentMix : column;
    // The resources are tested before anything is written, so a refusal leaves both the preset and
    // the unit as they were.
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
    // The chain given is the second of a pair, whose points are stored at the chain before it. The
    // column -1 takes the point out of the row: for chain 3 the point of chain 2 is set to -1.
    return moveSplitMixPoint (chain - 1, split, -1);
}

void GridEditorViewController::selectChainSplit (unsigned long chain)
{
    if (programModel == nullptr || chain >= (unsigned long) programModel->getNumChains())
        return;
    // An odd chain belongs to the pair that starts one chain earlier, so chain 3 is treated as
    // chain 2.
    if (programModel->getChain ((int) chain)->isOddIndex() && chain > 0)
        --chain;
    const int column = readInt (splitPoint (chain).get(), "split");
    // A split that is not placed in the row is selected at the second chain under the special
    // column -3. For chain 3 that gives { 3, -3 } if the split is at -1, and { 2, 4 } if it is at
    // 4.
    selectPoint (column == -1 ? velmo::IndexPath { (juce::int64) chain + 1, -3 } : velmo::IndexPath { (juce::int64) chain, column });
}

//==============================================================================
// The refresh.

juce::var GridEditorViewController::sceneValue (const program::Model* control, int parameter) const
{
    // Returns the value of the selected scene, or a void var if the control, the parameter, the
    // value or the grid state is missing. Callers have to decide what void means; for mute and
    // solo it is "off".
    auto node = control != nullptr ? control->getParameter (parameter) : nullptr;
    auto* state = gridState();
    auto value = node != nullptr && state != nullptr ? node->getValue (state->getSelectedScene()) : nullptr;
    return value != nullptr ? value->get ("value") : juce::var();
}

void GridEditorViewController::setDecorationPictures (velmo::layout::Grid& grid)
{
    using Kind = velmo::layout::Grid::Indicator;
    // Each indicator is matched with its picture here. The grid owns the drawables it is given, so
    // the sidechain picture is fetched again for the icon set below instead of being shared.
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
    // Comes from the style of the grid, so it is not known before the view is loaded; until then
    // transparent black is returned.
    return style != nullptr ? style->getColour ("slotContentColour") : juce::Colours::transparentBlack;
}

// Builds the complete picture from the model. It can be called at any time and as often as needed,
// since it relies on nothing that was drawn before. The single update methods do the same work in
// small pieces when something changes.
void GridEditorViewController::refreshGrid()
{
    auto* grid = getGrid();
    auto* main = getMainStateController();
    // While the application is suspended the grid waits: it is rebuilt on resume.
    if (grid == nullptr || main == nullptr || main->isApplicationSuspended())
        return;
    if (programModel == nullptr)
    {
        // No preset on the unit yet: the grid's empty chains, which take no gesture until one
        // loads.
        grid->setup (maxChains, maxSlotsPerChain);
        grid->setEnabled (false);
        return;
    }
    grid->setEnabled (true);
    // The chains and slots have to exist before anything can be set on them, so the setup comes
    // ahead of all the updates below.
    grid->setup (numChains, numSlotsPerChain);
    grid->setMultiSelectionEnabled (true);
    // The grid keeps its pictures and hands them to the chains it builds: once per grid.
    if (picturedGrid.getComponent() != grid)
    {
        // A picture set that cannot be loaded is skipped, and the grid keeps what it had.
        if (auto images = velmo::layout::grid::PointImageSet::fromPictures ("splitPoint"))
            grid->setSplitPointImages (*images);
        if (auto images = velmo::layout::grid::PointImageSet::fromPictures ("mixPoint"))
            grid->setMixPointImages (*images);
        setDecorationPictures (*grid);
        // Remembers which grid got its pictures. When the view is built again its grid is another
        // object, or the reference has become null, and the comparison above lets the pictures be
        // set once more.
        picturedGrid = grid;
    }

    updateGigviewMode();
    auto* state = gridState();
    for (unsigned long c = 0; c < numChains; ++c)
    {
        updateChainOccupancy (c);
        updateChainInput (c);
        updateInputGateState (c);
        updateInputPortClipping (c);
        updateOutputPortClipping (c);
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
    // The audition may clear the selection and mark slots as unfit, so it follows after the slots
    // have been filled. updateSlotSelection comes last and leaves the selection cleared while a
    // capture or an impulse response is auditioned.
    updateAuditioningState();
    if (state != nullptr)
        grid->setSelectedPoint (state->getSelectedPoint());
    updateSlotSelection();
}

std::shared_ptr<program::Chain> GridEditorViewController::chainAt (unsigned long chain) const
{
    // Tested against the preset's own number of chains, not numChains, and null without a preset.
    // That makes it usable before the counts are set, as updateInputMeterRange needs.
    return programModel != nullptr && chain < (unsigned long) programModel->getNumChains() ? programModel->getChain ((int) chain) : nullptr;
}

juce::String GridEditorViewController::portShortName (const char* listName, int port) const
{
    auto io = mainModel() != nullptr ? mainModel()->getSubModel ("io") : nullptr;
    if (io == nullptr)
        return {};
    return juce::String (listName) == "inputs" ? IOUtils::getInputShortName (io.get(), port)
                                               : IOUtils::getOutputShortName (io.get(), port);
}

void GridEditorViewController::updateChainInput (unsigned long chain)
{
    auto* grid = getGrid();
    auto node = chainAt (chain);
    if (grid == nullptr || node == nullptr)
        return;
    const int input = readInt (node.get(), "input");
    // Two values of "input" are special. With 0 the chain has no input; with 7 it is fed by the
    // chain before it, so it counts as connected while its port does not. With 1 both are
    // connected.
    grid->setChainInputConnected (chain, input != 0);
    grid->setInputPortConnected (chain, input != 7);
    // A chain that takes no input has none assigned: its port shows the plus sign.
    grid->setInputPortName (chain, input != 0 ? portShortName ("inputs", input) : juce::String());
}

void GridEditorViewController::updateChainOutput (unsigned long chain)
{
    auto* grid = getGrid();
    auto node = chainAt (chain);
    if (grid == nullptr || node == nullptr)
        return;
    const int output = readInt (node.get(), "output");
    // 0 means that no output is assigned; the port then gets an empty name. There is no special
    // value for the port here, unlike at the input.
    grid->setChainOutputConnected (chain, output != 0);
    grid->setOutputPortName (chain, output != 0 ? portShortName ("outputs", output) : juce::String());
}

void GridEditorViewController::updateChainOccupancy (unsigned long chain)
{
    auto* grid = getGrid();
    auto node = chainAt (chain);
    if (grid == nullptr || node == nullptr)
        return;
    // One pass yields both answers. A chain with one block among eight slots gives true and false,
    // a full one true and true, an empty one false and false.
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
    // Just the even chain of a pair has the points. For an odd one the call is ignored, so
    // refreshGrid can go through all the chains alike.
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
    // The gate is shown unless the chain is fed by the one before it, the gate is switched off in
    // this scene, or the control is disabled as a whole. The parameter says "off", hence the
    // negation; a missing value counts as a gate that is on.
    const bool shown = readInt (node.get(), "input") != 7 && ! (! gateOff.isVoid() && (bool) gateOff)
                       && ! readBool (mainModel(), "inputGateControlDisabled");
    grid->setInputPortGateEnabled (chain, shown);
    // The level is followed just while the gate is shown. The level is then set once, since it may
    // have changed while nobody was listening.
    checkInputGateListener (chain, shown);
    updateInputGateLevel (chain);
}

void GridEditorViewController::checkInputGateListener (unsigned long chain, bool enable)
{
    auto node = chainAt (chain);
    auto control = node != nullptr ? node->getInputControl (0) : nullptr;
    auto parameter = control != nullptr ? control->getParameter (2) : nullptr;
    if (parameter == nullptr)
        return;
    // The values of all scenes are observed, because the selected scene can change without this
    // being called for. updateInputGateLevel picks the value of the current scene itself.
    for (int k = 0; k < parameter->getNumValues(); ++k)
        if (auto value = parameter->getValue (k))
        {
            // Only the gate level is observed on these values: a repeated enable never stacks.
            removeModelObservers (value.get());
            if (enable)
                observe (value.get(), { "value" }, (std::uint8_t) velmo::mvc::ModelObserverSpec::didChangeLate,
                         [this, chain] { updateInputGateLevel (chain); });
        }
}

void GridEditorViewController::updateInputGateLevel (unsigned long chain)
{
    auto* grid = getGrid();
    auto node = chainAt (chain);
    auto* state = gridState();
    if (grid == nullptr || node == nullptr || state == nullptr)
        return;
    auto control = node->getInputControl (0);
    auto parameter = control != nullptr ? control->getParameter (2) : nullptr;
    auto value = parameter != nullptr ? parameter->getValue (state->getSelectedScene()) : nullptr;
    // The level is passed on normalised, between 0 and 1. A control without this parameter, or
    // without a value for the scene, shows 0.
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
    // Pairs each type with its picture and with the row of colours it takes. The names have to
    // match the stored types exactly, including upper and lower case.
    static const std::pair<const char*, std::pair<const char*, int>> table[] = {
        { "Amp", { "ampBase.svg", 1 } },           { "ComboAmp", { "comboAmpBase.svg", 1 } }, { "AmpCab", { "ampCabBase.svg", 3 } },
        { "Cab", { "cabBase.svg", 3 } },           { "Pedal", { "pedalBase.svg", 4 } },       { "Fuzz", { "fuzzBase.svg", 4 } },
        { "Compressor", { "compressorBase.svg", 7 } }, { "Overdrive", { "overdriveBase.svg", 4 } },
    };
    for (const auto& [type, image] : table)
        if (captureType == type)
            return { image.first, image.second };
    // The fallback also serves as a marker: buildSlotLook recognises a capture of unknown type by
    // this picture, so a change of the name has to be made there as well.
    return { "captureBase.svg", 2 };
}

// Works out everything a slot shows for its block: picture, colours, halo and label. It does not
// touch the grid, so updateSlotContent and the audition preview can share it. An empty slot gets a
// style without a picture, which clears what was there.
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
    // Two rows of colours are kept apart: one for the outline and the fills, one for the label at
    // the top. They start out equal, and some kinds change just the first, so a capture of a pedal
    // takes row 4 for the outline but row 2 for the label.
    int colours = categoryIndex;
    int textColours = categoryIndex;
    bool secondary = false;

    // The first matching test decides, from the particular to the general. The freeze has to come
    // before the test for a secondary stomp parameter, for example, because it has its own picture
    // and reads its state from parameter 0.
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
        // The halo shows whether the freeze is on in the selected scene. Step 0 is off, any other
        // is on.
        look.active = stepAtScene (*block, 0, scene) != 0;
    }
    else if (repository->getSecondaryStompParameter() != -1)
    {
        image = ui::getCategoryBaseIconName (categoryIndex);
        secondary = true;
        // Model 30002 has a secondary stomp parameter but no halo for it; it keeps the fainter
        // halo style set further down.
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
        // Just marks the looper; its halo depends on what the looper is doing, which
        // updateLooperState reads from the grid model.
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
        // A secondary state is shown more softly than a main one: the halo has three tenths of the
        // colour's opacity and lies further out.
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
        // Blocks that belong to a plugin are tinted: three tenths of the category colour over the
        // content colour of the grid. The tint replaces both the transparent fill and the selected
        // fill set above; the hover fill keeps its colour.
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
    // For other blocks the halo is final here. A looper's halo is left alone and set by the queued
    // update, so that a redraw of the content does not switch it off for a moment.
    if (! look.looper)
    {
        grid->setSlotHaloVisible (position, look.active);
        return;
    }
    looperSlot = position;
    queueLooperUpdate();
}

// Lights the looper's tile according to the state the unit reports. It runs after having been
// queued, so the view may be detached or the looper gone by then; in those cases nothing is drawn.
void GridEditorViewController::updateLooperState()
{
    auto* grid = getGrid();
    if (grid == nullptr || ! isViewAttached() || looperSlot == velmo::IndexPath { -1, -1 } || gridModel == nullptr)
        return;
    auto looper = gridModel->getSubModel ("looper");
    const auto state = (std::int64_t) readInt (looper.get(), "currentState");
    if (state != looperState)
        looperState = state;
    // States above 1 light the tile, 0 and 1 leave it dark. A missing looper node reads as 0.
    grid->setSlotHaloVisible (looperSlot, state > 1);
}

void GridEditorViewController::updateSlotBypass (const velmo::IndexPath& position)
{
    auto* grid = getGrid();
    auto* state = gridState();
    if (grid == nullptr || state == nullptr || programModel == nullptr)
        return;
    // A missing capture overrides the scene's bypass. Whoever finds out that a capture has come
    // back therefore has to call this again, or the block would stay shown as bypassed.
    if (state->isCaptureMissingAtSlot (position))
    {
        grid->setSlotBypassed (position, true);
        return;
    }
    // The row is tested because a preset may have fewer bypass rows than chains. Any missing part
    // along the way reads as "not bypassed".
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
        // Entries without a footswitch, with a negative one or for another slot are passed over.
        // The first that is left gives the label, so a slot with several entries shows just that
        // one.
        if (mode == nullptr || mode->get ("stompIndex").isVoid() || mode->getStompIndex() < 0 || mode->getPosition() != position)
            continue;
        auto entry = scenes != nullptr && (size_t) mode->getStompIndex() < scenes->getItems().size() ? scenes->getListItem (mode->getStompIndex()) : nullptr;
        grid->setSlotStompLabel (position, entry != nullptr ? entry->get ("name").toString() : juce::String(),
                                 entry != nullptr ? entry->get ("icon").toString() : juce::String());
        return;
    }
    // No entry points to this slot: the label is cleared, which removes the one of an assignment
    // that no longer exists.
    grid->setSlotStompLabel (position, {}, {});
}

void GridEditorViewController::updateSlotCpuLoad (const velmo::IndexPath& position)
{
    auto* grid = getGrid();
    if (grid == nullptr)
        return;
    // While the load is not displayed the item is not even looked up, and the slot gets 0. That
    // also clears the last value after switching off.
    auto item = readBool (mainModel(), "cpuLoadSelected") ? gridSlotItem (position) : nullptr;
    grid->setSlotCpuLoad (position, item != nullptr ? (float) (double) item->get ("cpuLoad") : 0.0f);
}

void GridEditorViewController::updateSlotFits (const velmo::IndexPath& position)
{
    auto* grid = getGrid();
    auto* state = gridState();
    if (grid == nullptr || state == nullptr)
        return;
    const bool capture = state->isAuditioningCapture(), ir = state->isAuditioningIr();
    // Outside an audition of a capture or an impulse response the question does not arise, and the
    // slot counts as fitting so that nothing is marked.
    if (programModel == nullptr || (! capture && ! ir))
    {
        grid->setSlotFits (position, true);
        return;
    }
    // Until the outstanding check has been answered no slot is offered. This errs on the side of
    // refusing.
    if (state->isFitCheckPending())
    {
        grid->setSlotFits (position, false);
        return;
    }
    // The fit is asked for the model that a click would place, with the same ids as in selectSlot.
    // A model that the repository does not have fits nowhere.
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
    // During an audition a click places something instead of selecting, so the selection is taken
    // off the display. The selected slot stays stored in the grid state.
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
    // The counterpart of the observers in connectToPresetModels: the same property name with the
    // slot's index, on the item of the chain.
    grid->setSlotMultiSelected (position, readBool (item.get(), ("multiSelectedSlot" + juce::String (position.second)).toRawUTF8()));
}

void GridEditorViewController::updateSlotUpdateFlag (const velmo::IndexPath& position)
{
    auto* grid = getGrid();
    if (grid == nullptr)
        return;
    auto block = getSlotModel (position);
    auto* repository = block != nullptr ? block->getRepositoryModel() : nullptr;
    // The flag appears for a block whose model has been replaced by another, as long as
    // "notify_flag" is not set on it. Setting that property takes the flag away through the
    // observer on the block.
    grid->setSlotUpdateFlag (position, repository != nullptr && repository->isReplaced() && ! readBool (block.get(), "notify_flag"));
}

void GridEditorViewController::updateSlotSidechain (const velmo::IndexPath& position)
{
    auto* grid = getGrid();
    if (grid == nullptr)
        return;
    auto block = getSlotModel (position);
    // An empty slot has no block to read, so both marks are taken off.
    grid->setSlotSidechainSource (position, readBool (block.get(), "sidechainSourceActive"));
    grid->setSlotSidechainSink (position, readBool (block.get(), "sidechainSinkActive"));
}

bool GridEditorViewController::isApplicationSuspended() const
{
    auto* main = getMainStateController();
    return main != nullptr && main->isApplicationSuspended();
}

// Checks up to two impulse responses of a block in the selected scene against the local library.
// One that is missing is enough for the whole block to count as missing.
bool GridEditorViewController::isIrMissing (const program::Model& block, const modelRepo::Model& repository) const
{
    auto* main = getMainStateController();
    auto* directory = main != nullptr ? main->getDirectoryStateController() : nullptr;
    auto irs = directory != nullptr ? directory->getLocalIRsRootFolder() : nullptr;
    // Before the unit has reported its IR library no impulse response counts as missing from it.
    if (irs == nullptr)
        return false;
    const bool loader = repository.isIrLoader();
    const bool boost = repository.get<int> ("id") == 3008;
    // The two parameters that hold the keys depend on the kind: 2 and 10 for a loader, 15 and 23
    // for model 3008, and 1 and 9 for a cabinet. They have to agree with parameterWatches, or a
    // change of the key would go unnoticed.
    const std::pair<int, int> parameters = loader ? std::pair { 2, 10 } : boost ? std::pair { 15, 23 } : std::pair { 1, 9 };
    for (int parameter : { parameters.first, parameters.second })
    {
        const auto key = sceneValue (&block, parameter).toString();
        // A cabinet's factory impulse responses live in the unit, not in the library.
        if (key.isEmpty() || (! loader && ! key.startsWith ("CIR_")))
            continue;
        if (irs->findListItem ([&key] (std::shared_ptr<velmo::mvc::ModelNode> item) { return item != nullptr && item->get ("key").toString() == key; })
            == nullptr)
            return true;
    }
    return false;
}

void GridEditorViewController::updateSlotMissingState (const velmo::IndexPath& position)
{
    auto* grid = getGrid();
    auto* state = gridState();
    // During a suspension the library may be incomplete, so nothing is judged. The refresh on
    // resuming makes up for it.
    if (grid == nullptr || state == nullptr || isApplicationSuspended())
        return;
    auto block = getSlotModel (position);
    auto* repository = block != nullptr ? block->getRepositoryModel() : nullptr;
    // A slot waits for at most its current capture: a watch for a key it no longer holds goes.
    const auto heldKey = repository != nullptr && repository->isCapture() ? block->getCaptureKey() : juce::String();
    dropCaptureWatchesOf (position, heldKey);
    bool missing = false;
    if (repository != nullptr)
    {
        // Three kinds of block can miss something: those with impulse responses, which are
        // compared with the library here, and captures, for which the grid state is asked. Any
        // other block is never missing.
        auto* sub = repository->getSubCategory();
        if (repository->isIrLoader() || (sub != nullptr && sub->isCab()) || repository->get<int> ("id") == 3008)
        {
            missing = isIrMissing (*block, *repository);
        }
        else if (repository->isCapture())
        {
            const auto key = block->getCaptureKey();
            missing = state->isCaptureMissingAtSlot (position);
            // While the capture is missing the slot waits for it to arrive in the library. Once it
            // is there, the watches for this key are dropped for all slots together, because it is
            // present for all of them.
            if (missing)
                attachMissingCaptureObserverForSlot (key, position);
            else
                detachMissingCaptureObserver (key);
        }
    }
    grid->setSlotModelMissing (position, missing);
    // The redraw belongs to this method, so callers that need both do not have to ask for the
    // content separately.
    updateSlotContent (position);
}

void GridEditorViewController::attachMissingCaptureObserverForSlot (const juce::String& captureKey, const velmo::IndexPath& position)
{
    // The access creates the list for a new key. It does not stay empty, because a record is added
    // at the end.
    auto& records = missingCaptureObservers[captureKey];
    // One watch per key and slot, however often the slot is found missing again.
    if (std::any_of (records.begin(), records.end(), [&position] (const MissingCaptureObserver& r) { return r.position == position; }))
        return;
    auto* main = getMainStateController();
    auto* directory = main != nullptr ? main->getDirectoryStateController() : nullptr;
    auto folder = directory != nullptr ? directory->getLocalVCsRootFolder() : nullptr;
    MissingCaptureObserver record;
    record.position = position;
    record.folder = folder;
    if (folder != nullptr)
    {
        // The folder holds the callback: the callback holds the folder weakly.
        std::weak_ptr<velmo::mvc::ListModelNode> weakFolder = folder;
        const velmo::mvc::ModelObserverSpec observer (velmo::mvc::ModelObserverSpec::didChangeLate, [this, weakFolder, captureKey, position] (int index) {
            auto held = weakFolder.lock();
            auto item = held != nullptr ? held->getListItem (index) : nullptr;
            auto* state = gridState();
            // The folder reports additions of any capture, so the key of the added item is
            // compared first. Nothing is examined during a suspension.
            if (item == nullptr || state == nullptr || isApplicationSuspended() || item->get ("key").toString() != captureKey)
                return;
            state->refreshCaptureAtSlot (position);
            updateSlotMissingState (position);
            updateSlotBypass (position); // a missing capture showed its block bypassed
        }, nullptr, nullptr);
        // The id is kept in the record, so that exactly this observer can be removed later from a
        // folder with several.
        std::tie (record.id, record.registered) = observeModel (folder, observer, 0);
    }
    records.push_back (record);
}

// Removes the watches of one slot for keys it no longer holds. If slot { 0, 2 } changes from one
// capture to another, the record under the old key goes and the one under the new key stays. With
// an empty key, as for a slot without a capture, all the slot's watches go.
void GridEditorViewController::dropCaptureWatchesOf (const velmo::IndexPath& position, const juce::String& keptKey)
{
    for (auto entry = missingCaptureObservers.begin(); entry != missingCaptureObservers.end();)
    {
        auto& records = entry->second;
        if (entry->first != keptKey)
            for (auto record = records.begin(); record != records.end();)
            {
                // Other slots may wait for the same key; their records are left in place. erase
                // returns the next record, so the loop advances either way.
                if (record->position != position)
                {
                    ++record;
                    continue;
                }
                if (auto folder = record->folder.lock(); folder != nullptr && record->registered)
                    removeModelObserver (folder, record->id);
                record = records.erase (record);
            }
        entry = records.empty() ? missingCaptureObservers.erase (entry) : std::next (entry);
    }
}

void GridEditorViewController::detachMissingCaptureObserver (const juce::String& captureKey)
{
    const auto found = missingCaptureObservers.find (captureKey);
    if (found == missingCaptureObservers.end())
        return;
    // The records are moved out before the entry is erased. After that captureKey must not be used
    // any more: callers pass the key of the first entry by reference, and it disappears with the
    // entry.
    const auto records = std::move (found->second);
    missingCaptureObservers.erase (found);
    for (const auto& record : records)
        if (auto folder = record.folder.lock(); folder != nullptr && record.registered)
            removeModelObserver (folder, record.id);
}

void GridEditorViewController::updateSlotSelection()
{
    auto* grid = getGrid();
    auto* state = gridState();
    // While a capture or an impulse response is auditioned nothing is shown as selected, which
    // matches the clearing in updateAuditioningState.
    if (grid == nullptr || state == nullptr || programModel == nullptr || state->isAuditioningCapture() || state->isAuditioningIr())
        return;
    // All the marks are removed first, because the slot selected before is not known here any
    // more.
    grid->clearSlotSelection();
    const auto selected = state->getSelectedSlot();
    if (selected != velmo::IndexPath { -1, -1 })
        grid->setSlotSelected (selected, true);
}

void GridEditorViewController::updateGigviewMode()
{
    auto* main = getMainStateController();
    auto* modes = main != nullptr ? main->getGigViewModeStateController() : nullptr;
    // Three things are needed: a bound preset, the gig view, and a gig view mode that shows
    // stomps. A mode with scenes alone leaves the grid as usual.
    if (auto* grid = getGrid())
        grid->setGigviewMode (programModel != nullptr && readBool (mainModel(), "gigviewSelected") && modes != nullptr && modes->hasStompPart());
}

void GridEditorViewController::addCaptureSlot (const juce::String& key, const velmo::IndexPath& position) { captureSlots[key].insert (position); }

// The index leads from the key of a capture to the slots that hold it, so the removal of a library
// item can be checked without going through the grid. It is built from the preset, and
// setSlotModel and clearSlot keep it up to date in between.
void GridEditorViewController::rebuildCaptureSlotIndex()
{
    captureSlots.clear();
    while (! missingCaptureObservers.empty())
        detachMissingCaptureObserver (missingCaptureObservers.begin()->first);
    auto* state = gridState();
    if (state == nullptr)
        return;
    for (const auto& position : state->getSlotPositions())
        if (auto block = getSlotModel (position); block != nullptr && isCaptureId (block->getId()))
            addCaptureSlot (block->getCaptureKey(), position);
}

//==============================================================================
// Following the application.

bool GridEditorViewController::isGridShiftNeeded() const
{
    // Decides whether the parameter editor calls for the grid to be pushed up. Without a block in
    // the selected slot the answer is no.
    auto* state = gridState();
    auto block = state != nullptr ? getSlotModel (state->getSelectedSlot()) : nullptr;
    auto* repository = block != nullptr ? block->getRepositoryModel() : nullptr;
    if (repository == nullptr)
        return false;
    const bool visible = state->getParameterEditorVisibleSetting(), hidden = state->isParameterEditorHiddenTemporarily();
    const bool gigview = readBool (mainModel(), "gigviewSelected");
    // Two combinations are left after these tests: the editor is switched on and not hidden, or it
    // is switched off outside the gig view and not hidden either. Hiding it for a drag thus takes
    // the shift away in both.
    if (visible && hidden)
        return false;
    if (! visible && (gigview || hidden))
        return false;
    // A tall editor needs the shift in whichever chain the block is. How far the grid moves is
    // then limited by the chain in getParameterEditorOverlap.
    if (state->hasTallParameterEditor (repository))
        return true;
    // With an editor of normal height the first two chains stay where they are. From chain 2 on
    // the grid moves just in the gig view with the editor switched on.
    if (state->getSelectedSlot().first < 2)
        return false;
    return gigview && visible;
}

int GridEditorViewController::getParameterEditorOverlap() const
{
    auto* grid = getGrid();
    if (grid == nullptr || ! isGridShiftNeeded())
        return 0;
    auto* state = gridState();
    const auto selected = state->getSelectedSlot();
    // isGridShiftNeeded returned true, so the selected slot has a block and the repository knows
    // it; no further test is needed.
    auto* repository = getSlotModel (selected)->getRepositoryModel();
    // The shift is counted in rows of a quarter of the height. At a height of 400 a normal editor
    // gives 2 times 100. A tall one with a span of 3 gives 100 for a block in chain 1 and 0 in
    // chain 0, because the selected row must not leave the view at the top.
    const int rows = state->hasTallParameterEditor (repository)
                         ? juce::jmin (state->getParameterEditorRowSpan (repository), (int) selected.first)
                         : 2;
    return rows * (grid->getHeight() / 4);
}

void GridEditorViewController::layoutGrid()
{
    auto* grid = getGrid();
    if (grid == nullptr)
        return;
    const int overlap = getParameterEditorOverlap();
    // A shift that changes under a slot press: the next drag start brings the pointer along.
    pointerFollowPending = isSlotPressActive() && ((overlap == 0) != gridUnshifted.load());
    // Stored after the comparison above, which needs the former value. A shift that merely changes
    // its size does not count as a change there, just one that begins or ends.
    gridUnshifted = overlap == 0;
    // Only the vertical place is changed: an overlap of 200 puts the top edge at -200.
    grid->setTopLeftPosition (grid->getX(), -overlap);
}

bool GridEditorViewController::isDragSourceInGrid (juce::Component& source) const
{
    auto* grid = getGrid();
    if (grid == nullptr)
        return false;
    const auto g = grid->getScreenBounds();
    const auto s = source.getScreenPosition();
    const int shift = getParameterEditorOverlap();
    // The bounds on the screen contain the current shift, which is added back, so the source is
    // tested against the place of the unshifted grid. Horizontally the left edge counts as inside
    // and the right one as outside, after moving the source by one pixel; vertically it is the
    // other way round.
    return g.getX() <= s.x - 1 && s.x - 1 < g.getRight() && g.getY() + shift < s.y && s.y <= g.getY() + shift + g.getHeight();
}

void GridEditorViewController::movePointerToSelectedSlot()
{
    auto* grid = getGrid();
    auto* state = gridState();
    if (grid == nullptr || state == nullptr)
        return;
    const auto selected = state->getSelectedSlot();
    if (getSlotModel (selected) == nullptr)
        return;
    // The slots begin after the port and one point. With 40 for the port, 20 for the point and
    // slots 60 wide, column 2 has its centre at 60 + 60 * 2.5 = 210.
    const int x = grid->styleInt ("portWidth") + grid->styleInt ("pointSize")
                  + juce::roundToInt ((double) grid->styleInt ("slotWidth") * ((double) selected.second + 0.5));
    // Each chain takes a quarter of the height. At 400 the centre of chain 1 lies at 100 * 1.5 =
    // 150. The conversion to the screen that follows accounts for the grid's present position.
    const int y = juce::roundToInt ((double) (grid->getHeight() / 4) * ((double) selected.first + 0.5));
    const auto target = grid->localPointToGlobal (juce::Point<int> (x, y)).toFloat();
    // A mover that has been set replaces the real one, so the target can be taken over without
    // moving the system's pointer.
    if (pointerMover)
        pointerMover (target);
    else
        juce::Desktop::setMousePosition (target.roundToInt());
}

void GridEditorViewController::handleDragStarted (const juce::var& payload)
{
    dragInProgress = true;
    auto* data = dynamic_cast<AppDragAndDropData*> (payload.getObject());
    auto* state = gridState();
    if (data == nullptr || state == nullptr)
        return;
    // Hiding the editor frees the slots it covers as drop targets. Its observer lays the grid out
    // again, which may set pointerFollowPending, so this has to come before the test below.
    if (auto block = getSlotModel (state->getSelectedSlot()))
        if (readBool (mainModel(), "gigviewSelected") || state->hasTallParameterEditor (block->getRepositoryModel()))
            state->setParameterEditorHiddenTemporarily (true);
    auto* source = data->sourceComponent.getComponent();
    // The exchange stands last, so the pending flag is used up just when the other conditions
    // hold. The pointer is brought to the slot once per shift; a drag of a split or mix point does
    // not move it.
    if (source != nullptr && isDragSourceInGrid (*source) && dynamic_cast<velmo::layout::grid::SplitMixPoint*> (source) == nullptr
        && pointerFollowPending.exchange (false))
        movePointerToSelectedSlot();
}

void GridEditorViewController::handleDragEnded (const juce::var& payload)
{
    // The editor comes back whatever the payload contains, because it was hidden for this drag.
    auto* state = gridState();
    if (state != nullptr)
        state->setParameterEditorHiddenTemporarily (false);
    auto* data = dynamic_cast<AppDragAndDropData*> (payload.getObject());
    if (data == nullptr)
        return;
    // If the drag ended over the application, just the marks of the dragged parts and the target
    // are cleared. Anywhere else the grid has to give up its drags itself.
    if (data->overApplication)
    {
        setDraggedSlot (nullptr, nullptr);
        setDraggedPoint (nullptr);
        setDropTargetSlot (nullptr);
    }
    else if (auto* grid = getGrid())
    {
        grid->cancelDrags();
    }
    // The blocks and points are drawn from the preset again, so a drag without a result leaves
    // nothing displaced.
    refreshGrid();
    dragInProgress = false;
}

void GridEditorViewController::markDropTargetsForDevice (const DeviceDragAndDropData& device)
{
    auto* grid = getGrid();
    auto* state = gridState();
    // The repository is asked whether it has the model before the model is fetched. An unknown
    // device marks no slot at all.
    auto model = modelRepository != nullptr && modelRepository->hasModel ((int) device.modelId) ? modelRepository->getModel ((int) device.modelId)
                                                                                                : nullptr;
    if (grid == nullptr || state == nullptr || model == nullptr)
        return;
    // Empty slots show where the model fits and, with the CPU error, where it does not.
    for (const auto& position : state->getSlotPositions())
    {
        const bool empty = getSlotModel (position) == nullptr;
        // Occupied slots get neither mark. An empty slot gets exactly one of the two, depending on
        // whether the model fits there.
        const bool fits = empty && state->modelFitsAtSlot (model.get(), position);
        grid->setSlotDropMarkerVisible (position, fits);
        grid->setSlotCpuError (position, empty && ! fits);
    }
}

void GridEditorViewController::handleDeviceDragStarted (const juce::var& payload)
{
    if (auto* device = dynamic_cast<DeviceDragAndDropData*> (payload.getObject()))
        markDropTargetsForDevice (*device);
}

void GridEditorViewController::handleDeviceDragEnded()
{
    auto* grid = getGrid();
    auto* state = gridState();
    if (grid == nullptr || state == nullptr)
        return;
    // All the slots are cleared and not just the marked ones, since the blocks may have changed
    // places through the drop itself.
    for (const auto& position : state->getSlotPositions())
    {
        grid->setSlotDropMarkerVisible (position, false);
        grid->setSlotCpuError (position, false);
    }
}

//==============================================================================
// Previews.

std::unique_ptr<SlotModelStyle> GridEditorViewController::buildCategoryStyle (int category) const
{
    // The look of a device that is chosen or pointed at but not yet a block: picture and colours
    // of its category alone. Unlike buildSlotLook it sets the content colour directly, because the
    // style is also used away from a slot.
    auto style = std::make_unique<SlotModelStyle>();
    const auto [first, second] = ui::getCategoryColours (category);
    style->outlineColour = style->haloColour = first;
    style->selectedFillColour = style->hoverFillColour = second;
    style->fillColour = slotContentColour();
    style->icon = velmo::layout::getDrawable (ui::getCategoryBaseIconName (category));
    return style;
}

void GridEditorViewController::updateSelectedDeviceStyle()
{
    const int device = readInt (gridModel.get(), "selectedDevice");
    // First the shared pointer, then the object it points to. With a device below 0 both stay
    // empty.
    setSelectedDeviceStyle (nullptr);
    dragContent.reset();
    if (device < 0)
        return;
    // dragContent owns the style while others read it through the bare pointer, so it has to stay
    // unchanged until the pointer is withdrawn again.
    dragContent = buildCategoryStyle (device);
    setSelectedDeviceStyle (dragContent.get());
}

void GridEditorViewController::updateAuditionPreview()
{
    auto* grid = getGrid();
    auto* state = gridState();
    if (grid == nullptr || state == nullptr)
        return;
    // All the slots are cleared, because the selection may have moved since the preview was set
    // and its former slot is not known here.
    forEverySlot ([grid] (const velmo::IndexPath& p) { grid->setSlotBaseImage (p, nullptr); });
    const auto selected = state->getSelectedSlot();
    if (! isModelAuditionRunning() || selected == velmo::layout::grid::noPosition)
        return;
    auto block = getSlotModel (selected);
    if (block == nullptr)
        return;
    // The block under audition is already in the slot, so the preview is built like any other
    // look. It is laid over the slot and taken away when the audition ends.
    auto look = buildSlotLook (block.get());
    grid->setSlotIsCapture (selected, look.captureTypeFlag);
    grid->setSlotBaseImage (selected, std::move (look.style));
}

void GridEditorViewController::updateHoverPreview()
{
    auto* grid = getGrid();
    auto* state = gridState();
    if (grid == nullptr || state == nullptr)
        return;
    // Cleared everywhere first, as with the audition preview; then just the selected slot shows
    // the category of the device under the mouse.
    forEverySlot ([grid] (const velmo::IndexPath& p) { grid->setSlotHoverImage (p, nullptr); });
    const auto selected = state->getSelectedSlot();
    const int device = readInt (gridModel.get(), "hoverDevice");
    if (programModel == nullptr || selected == velmo::layout::grid::noPosition || device < 0)
        return;
    grid->setSlotHoverImage (selected, buildCategoryStyle (device));
}

void GridEditorViewController::updateSlotBlinking (bool forceOff)
{
    auto* grid = getGrid();
    auto* state = gridState();
    if (grid == nullptr || state == nullptr || programModel == nullptr)
        return;
    const auto selected = state->getSelectedSlot();
    if (selected == velmo::layout::grid::noPosition)
        return;
    // Blinking draws attention to the slot that a choice would change, and happens just while the
    // model list is collapsed. A device under the mouse counts only if the selected slot is empty;
    // an audition counts in any case. A drag suppresses both.
    const bool collapsed = readBool (modelRepository.get(), "collapsed");
    const bool hovering = getSlotModel (selected) == nullptr && readInt (gridModel.get(), "hoverDevice") >= 0;
    const bool blinking = ! forceOff && ! readBool (mainModel(), "dragAndDropActive") && collapsed && (isModelAuditionRunning() || hovering);
    grid->setSlotBlinking (selected, blinking);
}

void GridEditorViewController::updateGigviewHover()
{
    auto* grid = getGrid();
    if (grid == nullptr)
        return;
    const int stomp = readInt (gridModel.get(), "hoverGigviewStomp", -1);
    // With no footswitch under the mouse all the slots get true. With one, all get false first,
    // and the loop below gives true back to the slots assigned to it, so footswitch 0 with two
    // blocks leaves exactly those two.
    forEverySlot ([grid, stomp] (const velmo::IndexPath& p) { grid->setSlotGigviewHover (p, stomp < 0); });
    if (programModel == nullptr || stomp < 0)
        return;
    for (int i = 0; i < programModel->getNumStompModes(); ++i)
        if (auto mode = programModel->getStompMode (i); mode != nullptr && mode->getStompIndex() == stomp)
        {
            const auto position = mode->getPosition();
            // An entry without a valid slot has a negative position and is left out.
            if (position.first >= 0 && position.second >= 0)
                grid->setSlotGigviewHover (position, true);
        }
}
} // namespace velmo::malvor::common
