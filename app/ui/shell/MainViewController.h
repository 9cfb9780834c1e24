#pragma once

#include "app/ui/shell/BaseMalvorViewController.h"
#include "velmo_mvc_controllers/controllers/GenericDialogViewController.h"

#include <list>
#include <map>
#include <memory>

namespace velmo::mvc
{
class ModelNode;
}

namespace velmo::malvor::common
{
class DirectoryDownloadBatchData;
namespace specialPresets
{
class SpecialPresetNotificationData;
}

/** The text with "DEVICE_NAME" replaced by the node's "deviceTypeName" (the empty text when
    the node is missing or has none). */
juce::String replaceDeviceName (const juce::String& text, const velmo::mvc::ModelNode* versionModel);

/** The main window's content while a unit is connected: the top bar, the sections and the
    bottom bar, and the coordinator of the shell. It follows the main model and the
    application's notifications and turns them into modal windows, toasts, alerts and the
    answers to the unit's confirmation questions. Every callback it leaves with a dialog, a
    toast or the clock holds it weakly: once the main view has gone they do nothing.
    Message thread. */
class MainViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>
{
public:
    static constexpr const char* defaultChildType = "mainViewController";
    static constexpr const char* defaultChildDefinition = "mainViewController.xml";

    /** Library file types. */
    enum FileType
    {
        presets = 0,
        impulseResponses = 1,
        captures = 2
    };

    using BaseMalvorViewController::BaseMalvorViewController;
    ~MainViewController() override;

    void registerActions() override;
    void viewDidLoad() override;
    void viewDidUnload() override;
    void viewDidAppear() override;
    void connectToModel() override;
    /** A tuner, tempo or preset MIDI out window that closed, whatever closed it, sets its
        selection back (and so tells the unit), as a user closing it does. */
    void didRemoveChild() override;

    // Windows.
    void showAboutPanel();
    void showTunerWindow();
    void showTempoWindow();
    void showPresetMidiOutWindow();
    void updatePMMultiSelectionModalVisibility();
    void updateStandbyModeModalVisibility();
    void updateVelmoCaptureVisibility();
    void updateVelmoCaptureCantOpenModalVisibility();
    void updateApplicationSuspendedVisibility();
    void updateModesConfigurationModalVisibility();
    void updateBulkOpInfoVisibility();
    void updateUpdaterVisibility();
    void closeOpenDialogs();
    void showRenameSpecialPresetWindow (const specialPresets::SpecialPresetNotificationData& data);
    void showSaveSpecialPresetWindow (const specialPresets::SpecialPresetNotificationData& data);
    /** The save-special-preset dialog, opened afresh over the window; none when it cannot be. */
    std::shared_ptr<class SaveSpecialPresetViewController> openSaveSpecialPresetWindow();
    void confirmOverwriteSpecialPreset (const specialPresets::SpecialPresetNotificationData& data);
    void confirmDeleteSpecialPreset (const specialPresets::SpecialPresetNotificationData& data);
    void setDefaultSpecialPreset (const specialPresets::SpecialPresetNotificationData& data);
    void loadSpecialPreset (const specialPresets::SpecialPresetNotificationData& data);

    // Toasts, alerts and confirmations.
    void showReportSentToast();
    void showBackupLoadedToast();
    void showMidiClockSourceToast();
    void showMidiClockOutToast();
    void showDownloadStartedToast (const DirectoryDownloadBatchData& batch);
    void showDownloadFinishedToast (const DirectoryDownloadBatchData& batch);
    void showLibraryFullToast (FileType fileType);
    void showLocalBackupErrorAlert();
    void showConfirmationMessageWindow (int index);

    // The rest.
    void observeSpecialPresetNotifications();
    void setupDragAndDrop();
    void postDragAndDropNotification (const juce::String& name, const juce::DragAndDropTarget::SourceDetails& details);
    void updateInternetConnectionCheck();
    void updateInternalMidiClock();
    /** Follows "midiClockOut" of the unit's MIDI settings: the unit's device definition adds
        them to "deviceSettings" (and replaces them for a unit of another type), so the observer
        moves to the settings now there. */
    void observeMidiClockOut();

    /** The open confirmation windows, oldest first. */
    const std::list<std::shared_ptr<velmo::mvc::GenericDialogViewController>>& getConfirmationWindows() const noexcept
    {
        return confirmationWindows;
    }
    std::shared_ptr<velmo::mvc::GenericDialogViewController> getStandbyDialog() const noexcept { return standbyDialog; }
    /** How many times updateUpdaterVisibility has run. */
    int getNumUpdaterUpdates() const noexcept { return updaterUpdates; }

    /** The noun of a download toast: by file type, singular for one. */
    static juce::String getDownloadNoun (int fileType, bool singular);

private:
    /** A window of a screen the program does not have yet: logs one error and answers
        false, so nothing opens. */
    bool isWindowAvailable (const juce::String& type, const juce::String& what) const;
    velmo::mvc::ModelNode* getMainModel() const;
    std::shared_ptr<velmo::mvc::ModelNode> getSubModel (const char* name) const;
    bool readMain (const char* property) const;
    /** Holds the tool window that the selection property opened; none opened sets the
        property back. */
    void keepToolWindow (const juce::String& selection, const std::shared_ptr<velmo::mvc::ViewController>& window);
    bool isShownToolWindow() const;
    /** Sets the selection back once the tool window is no longer shown. */
    void followToolWindow();
    void deselectToolWindow (const juce::String& selection);
    void answerConfirmation (const std::shared_ptr<velmo::mvc::GenericDialogViewController>& window,
                             const std::shared_ptr<velmo::mvc::ModelNode>& item, bool ok);
    void closeConfirmationWindows();
    void setKeyboardShortcutsSuspended (bool suspended);
    void toast (int level, const juce::String& title, const juce::String& message);
    void post (const juce::String& name, const juce::var& payload = {});
    /** Wraps a callback so that it runs only while this controller exists. */
    std::function<void()> whileAlive (std::function<void (MainViewController&)> callback);
    velmo::mvc::GenericDialogViewController::DialogCallback dialogWhileAlive (
        std::function<void (MainViewController&, velmo::mvc::ViewController&)> callback);

    velmo::mvc::Controller::AsyncMethod<&MainViewController::updateUpdaterVisibility> updateUpdaterVisibilityAsync;
    std::weak_ptr<velmo::mvc::ViewController> toolWindow;
    juce::String toolWindowSelection; // the main model's property that opened toolWindow
    std::weak_ptr<velmo::mvc::ViewController> multiSelectionWindow;
    std::shared_ptr<velmo::mvc::ViewController> modesConfigurationDialog;
    std::weak_ptr<velmo::mvc::ViewController> captureWindow;
    std::weak_ptr<velmo::mvc::ModelNode> observedMidiSettings;
    std::shared_ptr<velmo::mvc::GenericDialogViewController> standbyDialog;
    std::list<std::shared_ptr<velmo::mvc::GenericDialogViewController>> confirmationWindows;
    int updaterUpdates = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainViewController)
};
} // namespace velmo::malvor::common
