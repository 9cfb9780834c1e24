#pragma once

#include "app/ui/layout/grid/State.h"
#include "app/ui/shell/BaseMalvorViewController.h"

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
    void viewDidDisappear() override;

    //==============================================================================
    // The grid's state.
    void clearHover() override;
    void cancelAuditioning() override;
    void selectInputPort (int port) override;
    void setChainInput (int chain, int input) override;
    bool canDropInput (int chain, int input) override;
    void selectOutputPort (int port) override;
    void setChainOutput (int chain, int output) override;
    bool canDropOutput (unsigned long chain, unsigned output) override;
    juce::String getSlotTooltip (const velmo::IndexPath& position) override;
    void setHoveredSlot (const velmo::IndexPath& position) override;
    void selectSlot (const velmo::IndexPath& position, bool addToSelection) override;
    void toggleSlotBypass (const velmo::IndexPath& position) override;
    void setSlotModel (const velmo::IndexPath& position, unsigned modelId, juce::String key) override;
    void clearSlot (const velmo::IndexPath& position) override;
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

    void connectToPresetModels();
    void disconnectFromPresetModels();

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
    void endCaptureAuditioning();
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
    std::unique_ptr<velmo::layout::grid::SlotModelStyle> dragContent;
    velmo::IndexPath looperSlot { -1, -1 };
    std::int64_t looperState = 0;
    velmo::mvc::Controller::AsyncMethod<&GridEditorViewController::updateLooperState> updateLooperStateAsync;
    velmo::IndexPath contextMenuSlot { -1, -1 };
    std::map<juce::String, PositionSet> captureSlots;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GridEditorViewController)
};
} // namespace velmo::malvor::common
