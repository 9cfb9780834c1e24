#pragma once

#include "app/state/IVCsQueries.h"
#include "app/state/MalvorStateController.h"
#include "app/usb/IPluggedDevice.h"
#include "app/usb/receivers/MessageReceiver.h"

#include <functional>
#include <memory>
#include <optional>

namespace velmo::mvc
{
class ModelNode;
}

namespace velmo::malvor::cloud
{
class ForwardRequest;
}

namespace velmo::malvor::common
{
class AuditionStateController;
class CloudStateController;
class DirectoryStateController;
class FirmwareUpdaterStateController;
class GigViewModeStateController;
class GlobalSpinnerStateController;
class GridStateController;
class IGigViewModeStateController;
class IGlobalSpinnerStateController;
class ITempoStateController;
class IUndoRedoStateController;
class ModelParameterMap;
class SpecialPresetController;
class TempoStateController;
class UndoRedoStateController;
class UsbController;
namespace capture2
{
    class Capture2StateController;
}

/** The application state of one connected unit: its data sender, the state controllers that
    share it, the navigation state kept in the main model, the application's shortcuts and
    two user settings. Made by the unit's device state controller; message thread only. */
class MainStateController : public MalvorStateController
{
public:
    /** The receiver registered for a message type; null when there is none or its unit's
        device state controller is gone. */
    using ReceiverLookup = std::function<usb::MessageReceiver* (int messageType)>;

    /** Told, in order, each time a member is made ("made <name>") or released ("released <name>"). */
    using LifecycleListener = std::function<void (const juce::String& event)>;
    static void setLifecycleListener (LifecycleListener listener);

    /** The settings file's keys of the two user settings. */
    static inline const juce::String gigviewLinkSettingKey { "gigviewLinkedOnDevice" };
    static inline const juce::String liveTunerSettingKey { "liveTunerVisible" };

    MainStateController (usb::IPluggedDevice& pluggedDevice, ReceiverLookup receiverLookup);
    ~MainStateController() override;

    //==============================================================================
    UsbController* getUsbController() const noexcept { return usbController.get(); }
    IGlobalSpinnerStateController* getGlobalSpinnerStateController() const noexcept;
    IUndoRedoStateController* getUndoRedoStateController() const noexcept;
    ITempoStateController* getTempoStateController() const noexcept;
    SpecialPresetController* getSpecialPresetController() const noexcept { return specialPresetController.get(); }
    AuditionStateController* getAuditionStateController() const noexcept { return auditionStateController.get(); }
    IGigViewModeStateController* getGigViewModeStateController() const noexcept;
    DirectoryStateController* getDirectoryStateController() const noexcept { return directoryStateController.get(); }
    GridStateController* getGridStateController() const noexcept { return gridStateController.get(); }
    CloudStateController* getCloudStateController() const noexcept { return cloudStateController.get(); }
    FirmwareUpdaterStateController* getFirmwareUpdaterStateController() const noexcept { return firmwareUpdaterStateController.get(); }
    capture2::Capture2StateController* getCapture2StateController() const noexcept { return capture2StateController.get(); }
    /** The directory state controller's capture queries; null without one. */
    IVCsQueries* getCaptureQueries() const;
    mvc::ModelNode* getMainModel() const;

    /** The plug-in preset conversion's map of the unit's catalogue, made on the model builder
        thread and handed over with the repository it was made from; null before, and whenever
        the main model's repository no longer holds that catalogue tree. */
    std::shared_ptr<const ModelParameterMap> getCatalogueIndex() const;
    /** Keeps the map made from that catalogue tree (the repository's) for later file lists. */
    void setCatalogueIndex (std::shared_ptr<const ModelParameterMap> map, const juce::ValueTree& madeFrom);

    //==============================================================================
    bool isApplicationSuspended() const;
    bool isBulkOpRunning() const;
    int getSelectedSection() const;
    /** Cancels a pending grid drag and drop first. */
    void selectSection (int section);
    bool isCloudSectionSelected() const;
    void showCloud();
    void showDirectory (const std::optional<juce::String>& sidebarItem = {}, const std::optional<juce::String>& item = {});
    bool isTunerSelected() const;
    void setTunerSelected (bool selected);
    bool isLiveTunerVisible() const;
    void toggleLiveTunerVisible();
    bool isTempoSelected() const;
    /** Selecting asks the unit for its tempo; deselecting sends nothing. */
    void setTempoSelected (bool selected);
    bool isPresetMidiOutSelected() const;
    void setPresetMidiOutSelected (bool selected);
    bool isVelmoCaptureSelected() const;
    void setVelmoCaptureSelected (bool selected, bool notifyUnit);
    bool isCpuLoadSelected() const;
    void setCpuLoadSelected (bool selected);
    bool isModesConfigurationSelected() const;
    void setModesConfigurationSelected (bool selected);

private:
    void updateTunerState();
    void observeNotifications();
    /** The unit's sign-in, the HTTP requests it forwards, the capture dialog, the selected
        capture item and the suspend state (MainStateControllerNotifications.cpp). */
    void observeCloudNotifications();
    void forwardBackupCloudRequest (const cloud::ForwardRequest& request);
    void installLocalBackup();
    void updateSelectedCaptureItemFlags();
    void handleSuspendStateChange (bool suspended);
    void registerShortcuts();
    void registerUserSettings();
    void connectUndoRedoReplies (bool connect);
    bool readMain (const char* property) const;
    void writeMain (const char* property, const juce::var& value);

    ReceiverLookup lookup;
    std::shared_ptr<UsbController> usbController;
    std::shared_ptr<GlobalSpinnerStateController> globalSpinnerStateController;
    std::shared_ptr<UndoRedoStateController> undoRedoStateController;
    std::shared_ptr<TempoStateController> tempoStateController;
    std::shared_ptr<SpecialPresetController> specialPresetController;
    std::shared_ptr<AuditionStateController> auditionStateController;
    std::shared_ptr<GigViewModeStateController> gigViewModeStateController;
    std::shared_ptr<DirectoryStateController> directoryStateController;
    std::shared_ptr<GridStateController> gridStateController;
    std::shared_ptr<CloudStateController> cloudStateController;
    std::shared_ptr<FirmwareUpdaterStateController> firmwareUpdaterStateController;
    std::shared_ptr<capture2::Capture2StateController> capture2StateController;
    std::shared_ptr<const ModelParameterMap> catalogueIndex;
    juce::ValueTree catalogueIndexSource;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainStateController)
};

/** The current unit's main state controller, null when there is none. Not owned by the
    caller: use it at once on the message thread and do not keep it. */
MainStateController* getMainStateController();

/** The current unit's main model for "main", else the sub-model of that name; null without a
    unit or such a sub-model. */
std::shared_ptr<velmo::mvc::ModelNode> getCurrentMainModelNode (const char* name);
} // namespace velmo::malvor::common
