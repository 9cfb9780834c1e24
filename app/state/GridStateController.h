#pragma once

#include "app/state/GridClipboardEntry.h"
#include "app/state/MalvorStateController.h"
#include "velmo_mvc/mvc/properties/IndexPath.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace velmo::mvc
{
class ModelNode;
class ArrayModelNode;
} // namespace velmo::mvc

namespace velmo::malvor
{
class PresetState;
class ICurrentPresetState;
class IPresetsQueries;
class IFitCheckState;
namespace modelRepo
{
    class Model;
    class Category;
}
namespace program
{
    class Program;
    class Chain;
    class Model;
    class ColBypass;
    class ParameterValue;
    class StompMode;
} // namespace program
namespace usb
{
    class IPluggedDevice;
    class DataSender;
    class RecallPresetData;
    class GridMoveData;
    class GridModelData;
} // namespace usb
} // namespace velmo::malvor

namespace velmo::malvor::common
{
class UsbController;
class AuditionStateController;
class LooperStateController;

/** The preset being edited on the grid of one connected unit: the grid model's selection and
    view state, the program's queries and block edits, stomp modes, and the program updates
    that follow what the unit reports. It owns the preset state and asks its fit check.
    Made by the unit's main state controller; message thread only. */
class GridStateController : public MalvorStateController
{
public:
    /** (chain, column); (-1, -1) is no slot. */
    using Slot = IndexPath;
    /** A level meter: model name and property name. */
    using MeterSource = std::pair<juce::String, juce::String>;

    /** A block dropped on the grid that waits for the unit's move report. */
    struct PendingGridDrag
    {
        std::int64_t chain = -1;
        std::int64_t column = -1;
        int modelId = 0;
        juce::String captureKey;
    };

    /** What a block's parameter panel asks after each parameter it writes. */
    class ModelParametersLogic
    {
    public:
        using Parameters = std::vector<std::shared_ptr<mvc::ModelNode>>;
        using Setter = std::function<void (std::uint64_t index, juce::var value)>;

        explicit ModelParametersLogic (const Parameters* list) : parameters (list) {}
        virtual ~ModelParametersLogic() = default;

        virtual void onParameterChanged (std::uint64_t index, Setter& setter) = 0;

    protected:
        const Parameters* parameters;
    };

    GridStateController (usb::IPluggedDevice& pluggedDevice, UsbController& dataSender, AuditionStateController& audition);
    ~GridStateController() override;

    //==============================================================================
    mvc::ArrayModelNode* getGridModel() const;
    std::shared_ptr<program::Program> getProgram() const;
    std::shared_ptr<program::Chain> getChainAt (std::uint64_t chain) const;
    std::shared_ptr<program::Model> getModelAtSlot (const Slot& slot) const;
    bool hasModelAtSlot (const Slot& slot) const;
    /** Every slot of the program's chains the grid shows (at most 8 columns), chain by chain. */
    std::vector<Slot> getSlotPositions() const;
    std::shared_ptr<mvc::ModelNode> getTempoValueNode (int scene) const;
    LooperStateController* getLooperStateController() const noexcept { return looperStateController.get(); }
    std::shared_ptr<PresetState> getPresetState() const noexcept { return presetState; }

    //==============================================================================
    Slot getSelectedSlot() const;
    void setSelectedSlot (const Slot& slot);
    Slot getSelectedPoint() const;
    void setSelectedPoint (const Slot& point);
    bool isSplitPointSelected() const;
    bool isMixPointSelected() const;
    bool isUnsetSplitPointSelected() const;
    bool isUnsetMixPointSelected() const;
    int getSelectedInputPort() const;
    void setSelectedInputPort (int port);
    int getSelectedOutputPort() const;
    void setSelectedOutputPort (int port);
    int getSelectedScene() const;
    void setSelectedScene (int scene, bool notify);
    int getSelectedDevice() const;
    void setSelectedDevice (int device);
    void resetSelectedDevice();
    /** Writes "selectedDevice" again as it is, so that its observers run. */
    void refreshSelectedDevice();
    bool isExpAssignmentSelected() const;
    void setExpAssignmentSelected (bool selected);
    void clearMultiSelectedSlots();
    bool hasMultiSelectedSlots() const;
    std::vector<Slot> getMultiSelectedSlots() const;
    void toggleMultiSelectedSlot (const Slot& slot);
    void deselectMultiSelectedSlot (const Slot& slot);

    //==============================================================================
    bool getParameterEditorVisibleSetting() const;
    void setParameterEditorVisibleSetting (bool visible);
    bool isParameterEditorHiddenTemporarily() const;
    void setParameterEditorHiddenTemporarily (bool hidden);
    bool toggleParameterEditorVisible();
    bool isGridSectionSelected() const;
    void showGrid();
    void setDragAndDropActive (bool active);
    bool isGigviewSelected() const;
    void setGigviewSelected (bool selected, bool notify);
    bool isGigviewLinkedOnDevice() const;
    void setGigviewLinkedOnDevice (bool linked, bool notify);
    bool isGigviewVisibleOnDevice() const;
    void cancelGridDragAndDrop();
    void setPendingGridDrag (const Slot& slot, int modelId, const juce::String& captureKey);

    //==============================================================================
    bool modelFitsAtSlot (const modelRepo::Model* model, const Slot& slot) const;
    bool splitMixFits (int split, int mix, std::uint64_t chain) const;
    bool isFitCheckPending() const;

    //==============================================================================
    int getChainInputType (std::uint64_t chain) const;
    int getChainOutputType (std::uint64_t chain) const;
    std::vector<MeterSource> getInputMeterSources (std::uint64_t chain) const;
    std::vector<MeterSource> getOutputMeterSources (std::uint64_t chain) const;
    /** Every port's level meters, by the value of a chain's "input" ("output"). */
    using MeterSourceTable = std::map<int, std::vector<MeterSource>>;
    static const MeterSourceTable& getInputMeterTable();
    static const MeterSourceTable& getOutputMeterTable();
    bool isChainFedByOtherChain (std::uint64_t chain) const;
    bool isLooperAtSlot (const Slot& slot) const;
    bool isFreezeAtSlot (const Slot& slot) const;
    bool isCaptureMissingAtSlot (const Slot& slot) const;
    bool hasTallParameterEditor (const modelRepo::Model* model) const;
    int getParameterEditorRowSpan (const modelRepo::Model* model) const;
    static juce::StringArray getSceneLetters();
    static juce::String getSceneLetter (int scene);

    //==============================================================================
    // Block edits. Origins of a placement: 0 the user, 1 the unit, 2 the unit while auditioning.
    void setModelAtSlot (const Slot& slot, int modelId, const juce::String& key, int origin);
    void setModelAtSelectedSlot (const modelRepo::Model* model, const juce::String& captureKey);
    void sendModelAtSlot (const Slot& slot, int modelId, const juce::String& key);
    void removeModelAtSlot (const Slot& slot);
    void replaceModelAtSlot (const Slot& slot, int newModelId);
    void transferModelParameters (const std::shared_ptr<program::Model>& source, int newModelId,
                                  const std::shared_ptr<program::Model>& target);
    void setModelBypass (const Slot& slot, bool bypass);
    void toggleModelBypass (const Slot& slot);
    void refreshCaptureAtSlot (const Slot& slot);
    juce::String getCaptureTypeForKey (const juce::String& captureKey) const;
    void resetSlotToDefaultParameters (const Slot& slot);
    void saveSlotParametersAsDefaults (const Slot& slot);
    void requestSceneCopy (std::int64_t from, std::int64_t to, bool swap);

    //==============================================================================
    // Stomp modes (stomp type 0 primary, 1 secondary) and the looper's footswitches.
    std::vector<std::shared_ptr<program::StompMode>> getStompModesForIndex (int stompIndex) const;
    bool hasStompModeAt (const Slot& slot, int stompIndex) const;
    std::shared_ptr<program::StompMode> findStompMode (const Slot& slot, int stompType) const;
    void addStompMode (const Slot& slot, int stompIndex, int stompType);
    void removeStompModeAt (const Slot& slot, int stompType);
    void removeStompModesForIndex (int stompIndex);
    void toggleStompMode (const Slot& slot, int stompIndex, int stompType, bool send);
    void toggleStompModeAtSlot (const Slot& slot, int stompIndex, int stompType);
    void toggleStompBehaviourAtSlot (const Slot& slot, int stompType);
    bool areLooperStompAssignmentsCustomised() const;
    void resetLooperStompAssignments();

    //==============================================================================
    // What the unit reports. Positions and scenes outside the grid are logged and ignored.
    void applyRecalledPreset (const usb::RecallPresetData& recalled);
    void applyMovedModels (const usb::GridMoveData& moves);
    void applyChangedModel (const usb::GridModelData& change);
    void swapScenes (std::int64_t a, std::int64_t b);
    void copyScene (std::int64_t a, std::int64_t b);

    //==============================================================================
    // Auditioning, forwarded to the unit's audition state controller.
    bool isAuditioning() const;
    void auditionModel (const modelRepo::Model* model, const juce::String& captureKey, std::shared_ptr<mvc::ModelNode> virtualDevicePreset);
    void cancelModelAuditioning();
    bool isModelToReplace (const modelRepo::Model* model) const;
    bool isCaptureToReplace (const juce::String& key) const;
    bool isNewAuditionTarget (const modelRepo::Model* model, const juce::String& captureKey) const;
    bool isGridAuditioningMode() const;
    bool isAuditioningCapture() const;
    bool isAuditioningIr() const;
    std::shared_ptr<modelRepo::Category> getAuditioningCategory() const;
    std::shared_ptr<modelRepo::Model> getAuditioningModel() const;
    juce::String getAuditioningCaptureKey() const;
    int getAuditioningCaptureVersion() const;
    juce::String getAuditioningIrKey() const;
    void enableCaptureAuditioning (const juce::String& captureKey, int version);
    void enableIrAuditioning (const juce::String& irKey);
    void disableCaptureAuditioning();
    void disableIrAuditioning();

    //==============================================================================
    // The block clipboard.
    void addClipboardEntry (const Slot& slot);
    bool clipboardEntryFitsAt (const GridClipboardEntry& entry, const Slot& slot) const;
    void applyClipboardEntry (const GridClipboardEntry& entry, const Slot& slot);
    bool clipboardContainsLooper() const;

    //==============================================================================
    // Keyboard commands on the selection and the blocks; each answers whether it was handled.
    bool moveSelection (int direction);
    void abortAuditioning();
    bool toggleDeviceBypass();
    bool removeSelection();
    bool auditionAdjacentDevice (bool previous);
    bool copySelection();
    void copySlotsToClipboard (const std::vector<Slot>& slots);
    void copySlotToClipboard (const Slot& slot);
    bool pasteFromClipboard();
    int getClipboardSize() const { return (int) clipboard.size(); }
    bool canPasteAt (const Slot& slot) const;
    void pasteAllEntries();
    void pasteEntryAt (const Slot& slot);
    bool toggleGigView();
    void clearHover();

    //==============================================================================
    // Commands on the preset as a whole.
    bool savePreset();
    bool savePresetAs();
    bool editPresetDetails();
    bool showPresetMidiInfo();
    bool recallAdjacentPreset (bool previous);
    /** Runs a CreateNewPresetTask on the library's queries; false when there is no library. */
    bool createNewPreset();

    /** Where the preset commands find the library's queries; by default the current unit's
        directory state. */
    struct DirectoryQueries
    {
        ICurrentPresetState* currentPreset = nullptr;
        IPresetsQueries* presets = nullptr;
    };
    void setDirectoryQueriesSource (std::function<std::optional<DirectoryQueries>()> source);

    /** How long the save waits for the unit's confirmation before it warns. */
    static constexpr int presetSaveTimeoutMs = 2000;

    void registerShortcuts();

    /** The logic of the dual delays (6012, 6014); null for any other model. */
    static std::unique_ptr<ModelParametersLogic> createModelParametersLogic (int modelId, const ModelParametersLogic::Parameters* parameters);


private:
    struct PendingRecalledPreset
    {
        juce::MemoryBlock presetData;
        std::optional<int> reason;
    };

    void observeNotifications();
    void observeRecalledPresets();
    void observe (const char* name, std::function<void (const juce::var&)> callback);
    std::shared_ptr<IFitCheckState> fitCheckState() const;
    mvc::ModelNode* getMainModel() const;
    std::shared_ptr<mvc::ModelNode> getChainElement (std::int64_t chain) const;
    std::shared_ptr<program::ColBypass> getColBypass (const Slot& slot) const;
    bool isSlotInGrid (const Slot& slot, const char* report) const;
    void emptyClipboard();
    std::optional<DirectoryQueries> directoryQueries() const;
    void watchPresetSave (const juce::String& folderKey, int index);
    void postSpinner (int ms) const;
    void moveBlocks (const usb::GridMoveData& moves, const Slot& auditionedSlot, Slot& auditionedDestination);

    std::shared_ptr<PresetState> presetState;
    std::vector<Slot> slotPositions;
    usb::IPluggedDevice* pluggedDevice;
    UsbController* dataSender;
    AuditionStateController* auditionStateController;
    std::unique_ptr<PendingGridDrag> pendingGridDrag;
    std::shared_ptr<LooperStateController> looperStateController;
    std::vector<std::unique_ptr<GridClipboardEntry>> clipboard;
    PendingRecalledPreset pendingRecalledPreset;
    std::function<std::optional<DirectoryQueries>()> directoryQueriesSource;
    struct PresetSaveWatch;
    std::unique_ptr<PresetSaveWatch> presetSaveWatch;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GridStateController)
};
} // namespace velmo::malvor::common
