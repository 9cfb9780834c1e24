#pragma once

#include "app/ui/layout/grid/State.h"
#include "app/ui/shell/BaseMalvorViewController.h"

#include <array>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace velmo::mvc
{
class ArrayModelNode;
class ModelNode;
} // namespace velmo::mvc

namespace velmo::layout
{
class Grid;
}

namespace velmo::malvor::program
{
class Program;
class Chain;
class Model;
} // namespace velmo::malvor::program

namespace velmo::malvor::modelRepo
{
class Repository;
class Model;
}

namespace velmo::malvor::common
{
class GridStateController;

/** The grid editor: shows the edited preset on the grid widget (chains, ports, split and mix
    points, blocks with their pictures, bypass, stomp labels, audition and hover looks) and
    turns the widget's gestures into grid-model changes and requests to the unit. It is the
    grid's state. Message thread. */
class GridEditorViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>, public velmo::layout::grid::State
{
public:
    static constexpr const char* defaultChildType = "gridEditorViewController";
    static constexpr const char* defaultChildDefinition = "gridEditorViewController.xml";
    /** The grid model holds this many chains of this many slots; a larger preset shows its first ones. */
    static constexpr unsigned long maxChains = 4;
    static constexpr unsigned long maxSlotsPerChain = 8;
    static constexpr const char* globallyBypassedSuffix = " - GLOBALLY BYPASSED";

    /** Positions ordered by chain, then column. */
    struct PositionOrder
    {
        bool operator() (const velmo::IndexPath& a, const velmo::IndexPath& b) const noexcept
        {
            return a.first != b.first ? a.first < b.first : a.second < b.second;
        }
    };
    using PositionSet = std::set<velmo::IndexPath, PositionOrder>;

    GridEditorViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                              const juce::String& viewFile);
    GridEditorViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                              const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~GridEditorViewController() override;

    void connectToModel() override;
    void disconnectFromModel() override;
    void viewDidLoad() override;
    void viewDidUnload() override;
    void viewDidAppear() override;
    void viewDidDisappear() override;
    void viewDidLayout() override;

    //==============================================================================
    // The grid's state.
    void beginDragAndDrop() override;
    void endDragAndDrop() override;
    void clearHover() override;
    void cancelAuditioning() override;
    void selectInputPort (int port) override;
    void setChainInput (int chain, int input) override;
    bool canDropInput (int chain, int input) override;
    void selectOutputPort (int port) override;
    void setChainOutput (int chain, int output) override;
    bool canDropOutput (unsigned long chain, unsigned output) override;
    /** The slot's context menu: defaults, the pedal and footswitch assignments, copy and paste. */
    void showSlotMenu (juce::Component& slot, const velmo::IndexPath& position, bool hasModel) override;
    void registerActions() override;

    /** What the slot menu offers, taken when it is asked for. */
    struct SlotMenuFlags
    {
        bool hasModel = false;
        bool canPaste = false;
        bool oneCopied = false;
        bool looperCopied = false;
    };
    /** Fills the slot menu's items for the position. */
    void fillSlotMenu (juce::PopupMenu& menu, const velmo::IndexPath& position, const SlotMenuFlags& flags);
    /** What the footswitch item of the slot menu shows for the position. */
    struct StompsItemState
    {
        juce::String title { "Assign footswitch" };
        int stompIndex = -1;
        bool isMomentary = false;
        bool momentaryAllowed = true;
        bool hasMomentaryFootswitches = false;
    };
    StompsItemState getStompsItemState (const velmo::IndexPath& position) const;
    juce::String getSlotTooltip (const velmo::IndexPath& position) override;
    void setHoveredSlot (const velmo::IndexPath& position) override;
    void selectSlot (const velmo::IndexPath& position, bool addToSelection) override;
    void toggleSlotBypass (const velmo::IndexPath& position) override;
    void setSlotModel (const velmo::IndexPath& position, unsigned modelId, juce::String key) override;
    void clearSlot (const velmo::IndexPath& position) override;
    /** Opens the unit's settings on their global bypass page, as a modal above the root. */
    void showGlobalBypassSettings (const velmo::IndexPath& position) override;
    void moveSlots (const Moves& moves, const velmo::IndexPath& target) override;
    void dropDevice (const Moves& moves, const DeviceDragAndDropData& device, const velmo::IndexPath& target) override;
    bool canStartSlotDrag (const velmo::IndexPath& position) override;
    bool canDropDevice (const velmo::IndexPath& position, const DeviceDragAndDropData& device) override;
    void selectPoint (const velmo::IndexPath& point) override;
    void clearPointSelection() override;
    bool moveSplitMixPoint (unsigned long chain, bool split, int column) override;
    bool resetSplitMixPoint (unsigned long chain, bool split) override;
    void selectChainSplit (unsigned long chain) override;

    //==============================================================================
    /** The view's component "grid"; null while the view is not loaded. */
    velmo::layout::Grid* getGrid() const;
    /** The bound program's block at the position when it holds a model; empty otherwise. */
    std::shared_ptr<program::Model> getSlotModel (const velmo::IndexPath& position) const;
    std::shared_ptr<program::Program> getProgram() const noexcept { return programModel; }
    unsigned long getNumChains() const noexcept { return numChains; }
    unsigned long getNumSlotsPerChain() const noexcept { return numSlotsPerChain; }

    /** Binds the loaded preset: program, counts, capture folders, chains and multi-selection. */
    void connectToPresetModels();
    void disconnectFromPresetModels();
    /** Every chain's ports, blocks, points, controls and bypasses, rebuilt around block moves. */
    void connectToChainModels();
    void disconnectFromChainModels();
    /** The CPU load of every grid slot item, while the loads are shown. */
    void connectToGridSlotModels();
    void disconnectFromGridSlotModels();
    /** Captures removed from the local captures folder refresh the slots that use them. */
    void observeVCsListForCaptureRemovals();
    void connectToChainModelParameters (const std::shared_ptr<program::Model>& block, unsigned long chain, unsigned long column);
    void disconnectFromChainModelParameters (const std::shared_ptr<program::Model>& block);
    /** The range of chain 0's input meter parameter. */
    void updateInputMeterRange();
    const juce::NormalisableRange<float>& getInputMeterRange() const noexcept { return inputMeterRange; }

    /** The meter sources of a chain's ports, from its "input" and "output". */
    struct PortMeterSources
    {
        std::vector<std::pair<juce::String, juce::String>> input, output;
    };
    void updateInputPortMeterSources (unsigned long chain);
    void updateOutputPortMeterSources (unsigned long chain);
    void clearInputPortMeterSources (unsigned long chain);
    void clearOutputPortMeterSources (unsigned long chain);
    const PortMeterSources& getPortMeterSources (unsigned long chain) const { return chainMeterSources.at (chain); }
    /** The chains each input (output) port feeds meters to. */
    const std::map<int, std::set<unsigned long>>& getInputMeterChains() const noexcept { return inputMeterChains; }
    const std::map<int, std::set<unsigned long>>& getOutputMeterChains() const noexcept { return outputMeterChains; }
    /** One observer per meter property of the input (output) ports' table, refreshing the
        clip flag of the chains filed under the ports that list it. */
    void connectInputPortMeters();
    void connectOutputPortMeters();
    void disconnectInputPortMeters();
    void disconnectOutputPortMeters();
    /** A port clips while one of its meters reads 0 dB or more; a meter not reported yet reads
        as the meters' floor. */
    void updateInputPortClipping (unsigned long chain);
    void updateOutputPortClipping (unsigned long chain);
    static constexpr double meterFloor = -40.0;
    /** Whether a meter's level is at full scale; a level not reported reads as the floor. */
    static bool isAtFullScale (const juce::var& level) { return (level.isVoid() ? meterFloor : static_cast<double> (level)) >= 0.0; }

    /** Follows (or stops following) the gate level of the chain's input at every scene. */
    void checkInputGateListener (unsigned long chain, bool enable);
    void updateInputGateLevel (unsigned long chain);

    /** A slot waiting for a capture of the library: the watch on the local captures folder. */
    struct MissingCaptureObserver
    {
        unsigned long id = 0;
        bool registered = false;
        velmo::IndexPath position { -1, -1 };
        std::weak_ptr<velmo::mvc::ModelNode> folder;
    };
    /** Watches the local captures folder for the key on the slot's behalf; once per key and slot. */
    void attachMissingCaptureObserverForSlot (const juce::String& captureKey, const velmo::IndexPath& position);
    /** Ends every watch for the key. */
    void detachMissingCaptureObserver (const juce::String& captureKey);
    const std::map<juce::String, std::vector<MissingCaptureObserver>>& getMissingCaptureObservers() const noexcept
    {
        return missingCaptureObservers;
    }

    //==============================================================================
    // Following the application.
    /** Places the grid above the parameter editor; notes a shift that changed under a slot press. */
    void layoutGrid();
    /** Pixels of the grid the open parameter editor covers. */
    int getParameterEditorOverlap() const;
    bool isGridShiftNeeded() const;
    /** Whether a drag that starts at the component began inside the (shifted) grid. */
    bool isDragSourceInGrid (juce::Component& source) const;
    /** Moves the mouse pointer to the centre of the selected block. */
    void movePointerToSelectedSlot();
    /** Where the pointer is moved, in screen coordinates; the desktop's by default. */
    using PointerMover = std::function<void (juce::Point<float>)>;
    void setPointerMover (PointerMover mover) { pointerMover = std::move (mover); }
    velmo::IndexPath getMenuSlot() const noexcept { return menuSlot; }
    bool isDragInProgress() const noexcept { return dragInProgress; }
    bool isPointerFollowPending() const noexcept { return pointerFollowPending.load(); }
    /** Marks the empty slots for a model dragged from the browser: where it fits, where it does not. */
    void markDropTargetsForDevice (const DeviceDragAndDropData& device);
    /** How many model observers the editor holds. */
    size_t getNumModelObservers() const noexcept { return modelObservers.observerIds.size(); }

    /** Sets the grid up from the bound program and pushes every chain, port and slot. */
    void refreshGrid();
    void updateChainInput (unsigned long chain);
    void updateChainOutput (unsigned long chain);
    void updateChainOccupancy (unsigned long chain);
    void updateChainSidechainSource (unsigned long chain);
    void updateSplitPosition (unsigned long chain);
    void updateMixPosition (unsigned long chain);
    void updateInputGateState (unsigned long chain);
    void updateOutputPortMuted (unsigned long chain);
    void updateOutputPortSoloed (unsigned long chain);

    /** Rebuilds the block's look (picture, colours, top text, capture flags) and hands it to the grid. */
    void updateSlotContent (const velmo::IndexPath& position);
    void updateSlotBypass (const velmo::IndexPath& position);
    void updateSlotMute (const velmo::IndexPath& position);
    void updateSlotStompLabel (const velmo::IndexPath& position);
    void updateSlotCpuLoad (const velmo::IndexPath& position);
    void updateSlotFits (const velmo::IndexPath& position);
    void updateSlotMultiSelected (const velmo::IndexPath& position);
    void updateSlotUpdateFlag (const velmo::IndexPath& position);
    void updateSlotSidechain (const velmo::IndexPath& position);
    void updateSlotMissingState (const velmo::IndexPath& position);
    void updateSlotSelection();
    void updateAuditioningState();
    void updateGigviewMode();
    void updateGigviewHover();
    /** The selected slot blinks while a model is auditioned or a browser model hovers its empty slot. */
    void updateSlotBlinking (bool forceOff);
    void updateSelectedDeviceStyle();
    void updateAuditionPreview();
    void updateHoverPreview();
    /** A block's look for a browser category: its picture and colours on the grid's content colour. */
    std::unique_ptr<velmo::layout::grid::SlotModelStyle> buildCategoryStyle (int category) const;
    bool isSlotGloballyBypassed (const velmo::IndexPath& position) const;
    /** The decoration pictures in their "Normal" state, and the chains' sidechain icon. */
    static void setDecorationPictures (velmo::layout::Grid& grid);
    void updateLooperState();
    /** Queues one looper update unless one is queued. */
    void queueLooperUpdate() { updateLooperStateAsync.trigger (*this); }

    /** What the block at the position looks like, with its two capture flags and whether it is
        a looper; a style with no picture for an empty slot. */
    struct SlotLook
    {
        std::unique_ptr<velmo::layout::grid::SlotModelStyle> style;
        /** The picture's file name; empty for an empty slot. */
        juce::String imageName;
        bool captureTypeFlag = false;
        bool captureVersion2 = false;
        bool active = false;
        bool looper = false;
    };
    SlotLook buildSlotLook (const program::Model* block) const;
    /** The picture a capture of that type shows, and its category. */
    static std::pair<juce::String, int> captureBaseImage (const juce::String& captureType);

    const std::map<juce::String, PositionSet>& getCaptureSlots() const noexcept { return captureSlots; }
    velmo::IndexPath getLooperSlot() const noexcept { return looperSlot; }
    std::int64_t getLooperState() const noexcept { return looperState; }
    bool isLooperUpdatePending() const noexcept { return updateLooperStateAsync.isPending(); }


private:
    void takeModels();
    GridStateController* gridState() const;
    velmo::mvc::ModelNode* mainModel() const;
    void observeGrid (const juce::StringArray& names, std::function<void()> callback);
    void presetLoadedChanged();
    void observe (velmo::mvc::ModelNode* node, const juce::StringArray& names, std::uint8_t stage, std::function<void()> callback);
    void forEverySlot (const std::function<void (const velmo::IndexPath&)>& action) const;
    void forEveryChain (const std::function<void (unsigned long)>& action) const;
    void observeRowBypassFlags();
    void handleDragStarted (const juce::var& payload);
    void handleDragEnded (const juce::var& payload);
    void handleDeviceDragStarted (const juce::var& payload);
    void handleDeviceDragEnded();
    std::shared_ptr<velmo::mvc::ModelNode> gridSlotItem (const velmo::IndexPath& position) const;
    void assignMeterSources (unsigned long chain, bool input);
    void clearMeterSources (unsigned long chain, bool input);
    /** The node a meter source names: under the device settings, or the main model's meters. */
    std::shared_ptr<velmo::mvc::ModelNode> meterNode (const std::pair<juce::String, juce::String>& source, bool input) const;
    bool portClips (unsigned long chain, bool input) const;
    void connectPortMeters (bool input);
    void disconnectPortMeters (bool input);
    bool isApplicationSuspended() const;
    /** Ends the slot's watches for every capture key but the one it holds. */
    void dropCaptureWatchesOf (const velmo::IndexPath& position, const juce::String& keptKey);
    /** Whether an IR key of the block at the selected scene names no item of the local IRs folder. */
    bool isIrMissing (const program::Model& block, const modelRepo::Model& repository) const;
    void endCaptureAuditioning();
    void addStompsSubMenu (juce::PopupMenu& menu, const velmo::IndexPath& position);
    bool isModelAuditionRunning() const;
    /** Ends the model audition and puts back the block it replaced. */
    void cancelModelAudition();
    void sendMoves (const Moves& moves);
    void addCaptureSlot (const juce::String& key, const velmo::IndexPath& position);
    void rebuildCaptureSlotIndex();
    juce::Colour slotContentColour() const;
    std::shared_ptr<program::Chain> chainAt (unsigned long chain) const;
    juce::String portShortName (const char* listName, int port) const;
    juce::var readGrid (const char* name) const;
    std::shared_ptr<velmo::mvc::ModelNode> splitPoint (unsigned long chain) const;
    juce::var sceneValue (const program::Model* control, int parameter) const;

    std::shared_ptr<velmo::mvc::ModelNode> deviceSettingsModel;
    std::shared_ptr<velmo::mvc::ModelNode> directoryModel;
    std::shared_ptr<velmo::mvc::ArrayModelNode> gridModel;
    std::shared_ptr<modelRepo::Repository> modelRepository;
    std::shared_ptr<program::Program> programModel;
    unsigned long numChains = 0;
    unsigned long numSlotsPerChain = 0;
    /** The look of the browser's selected category, handed to the grid for drags. */
    std::unique_ptr<velmo::layout::grid::SlotModelStyle> dragContent;
    juce::NormalisableRange<float> inputMeterRange { 0.0f, 1.0f };
    velmo::IndexPath looperSlot { -1, -1 };
    std::int64_t looperState = 0;
    velmo::mvc::Controller::AsyncMethod<&GridEditorViewController::updateLooperState> updateLooperStateAsync;
    std::array<PortMeterSources, maxChains> chainMeterSources;
    std::map<int, std::set<unsigned long>> inputMeterChains, outputMeterChains;
    /** The meter observers, by node, input ones first. */
    std::vector<std::pair<std::weak_ptr<velmo::mvc::ModelNode>, unsigned long>> inputMeterObservers, outputMeterObservers;
    std::map<juce::String, std::vector<MissingCaptureObserver>> missingCaptureObservers;
    velmo::IndexPath menuSlot { -1, -1 };
    bool dragInProgress = false;
    std::atomic<bool> gridUnshifted { false };
    std::atomic<bool> pointerFollowPending { false };
    bool ioMetersEnabled = false;
    std::set<juce::String> removedCaptureKeys;
    /** The preset's observers of the capture folders, by folder. */
    std::vector<std::pair<std::weak_ptr<velmo::mvc::ModelNode>, unsigned long>> captureFolderObservers;
    std::map<juce::String, PositionSet> captureSlots;
    PointerMover pointerMover;
    juce::Component::SafePointer<velmo::layout::Grid> picturedGrid;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GridEditorViewController)
};
} // namespace velmo::malvor::common
