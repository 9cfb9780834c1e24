/*
 * Gives each notification one juce::String, shared by the whole program through its inline
 * definition, and then gathers them into one array. Names are matched by text, so using the
 * constant on both the posting and the observing side turns a misspelling into a compile error
 * instead of a post that reaches no observer. Each text repeats its constant's name; as C++
 * forbids two constants of one name in a namespace, the texts stay distinct as long as that holds.
 * The array takes its 196 entries, one for each constant, from variables initialised before it, so
 * it has to stay last.
 */
#pragma once
// Notification names, posted and observed by exact, case-sensitive text. A name
// beginning with "will" is posted before a change, its "did" partner after it.

#include <juce_core/juce_core.h>

namespace velmo::malvor::notifications
{

// General interface, confirmation messages, drag and drop, grid moves
inline const juce::String microphonePermissionChangedNotification { "microphonePermissionChangedNotification" };
// Separate from closeDeviceSettingsNotification, which stands with the interface requests: this
// text reports a closing, that one belongs to the things asked for.
inline const juce::String audioSettingsClosedNotification { "audioSettingsClosedNotification" };
// The text does not say what started, and the same goes for didEndNotification. Being so general,
// the pair would clash with another use that picked the same plain words, so a new kind of start
// or end needs a more specific text.
inline const juce::String didStartNotification { "didStartNotification" };
inline const juce::String didEndNotification { "didEndNotification" };
// This text and the next two share the beginning "confirmationMessage". A test on that beginning
// would catch all three, so the full text has to be compared to tell a received message from an
// answer to it.
inline const juce::String confirmationMessageReceivedNotification { "confirmationMessageReceivedNotification" };
inline const juce::String confirmationMessageOkSelectedNotification { "confirmationMessageOkSelectedNotification" };
inline const juce::String confirmationMessageCancelSelectedNotification { "confirmationMessageCancelSelectedNotification" };
// A second pair with the word Device, didStartDeviceDragAndDropNotification and
// didEndDeviceDragAndDropNotification, stands with the interface requests. Observing one pair
// brings nothing from the other.
inline const juce::String didStartDragAndDropNotification { "didStartDragAndDropNotification" };
inline const juce::String didEndDragAndDropNotification { "didEndDragAndDropNotification" };
// Carries the word Grid, which the start and end texts above do not. Swapping Start for Cancel in
// the text therefore does not lead to this name.
inline const juce::String didCancelGridDragAndDropNotification { "didCancelGridDragAndDropNotification" };
// First half of a before-and-after pair. An observer that needs the grid as it was before the move
// has to read it here, because didMoveGridModelsNotification comes after the change.
inline const juce::String willMoveGridModelsNotification { "willMoveGridModelsNotification" };
// Not the same as didMovePresetModelsNotification in the preset group; code interested in both has
// to observe both texts.
inline const juce::String didMoveGridModelsNotification { "didMoveGridModelsNotification" };
// Plural and without the word Preset, whereas didChangePresetStompModeNotification is singular.
// Exact matching treats them as two unrelated names.
inline const juce::String didChangeStompModesNotification { "didChangeStompModesNotification" };

// Cloud account, cloud and local backups
inline const juce::String cloudUserProfileLoadedNotification { "cloudUserProfileLoadedNotification" };
// Cloud and local backups have parallel texts for a completed install and for a deletion, which
// differ in the first word. An observer that handles both kinds needs the cloudBackup text and the
// localBackup text.
inline const juce::String cloudBackupInstallCompletedNotification { "cloudBackupInstallCompletedNotification" };
inline const juce::String cloudBackupDeletedNotification { "cloudBackupDeletedNotification" };
// This text and the error text after it share the beginning "cloudUserLogin" and part where one
// goes on with Notification and the other with Error. A comparison cut short at the shared part
// would take a failed login for a login.
inline const juce::String cloudUserLoginNotification { "cloudUserLoginNotification" };
inline const juce::String cloudUserLoginErrorNotification { "cloudUserLoginErrorNotification" };
inline const juce::String cloudUserLogoutNotification { "cloudUserLogoutNotification" };
inline const juce::String cloudForwardRequestNotification { "cloudForwardRequestNotification" };
// The next text inserts WithNoAction before Notification. An observer of this one is not called
// for the longer one, so code that waits for either has to observe both.
inline const juce::String cloudUploadCompletedNotification { "cloudUploadCompletedNotification" };
inline const juce::String cloudUploadCompletedWithNoActionNotification { "cloudUploadCompletedWithNoActionNotification" };
// One of the texts without the closing Notification, although its neighbours have it. Adding the
// word in a hand-written string would give a name that matches nothing in this list.
inline const juce::String cloudBackupsDownloadRequestForward { "cloudBackupsDownloadRequestForward" };
inline const juce::String cloudBackupsProductForwardNotification { "cloudBackupsProductForwardNotification" };
// The cloud and local sets are not mirror images: this text and localBackupRenamedOldNotification
// have no cloudBackup counterpart, so replacing the first word does not work for them.
inline const juce::String localBackupErrorMessageNotification { "localBackupErrorMessageNotification" };
inline const juce::String localBackupInstallCompletedNotification { "localBackupInstallCompletedNotification" };
inline const juce::String localBackupDeletedNotification { "localBackupDeletedNotification" };
inline const juce::String localBackupRenamedOldNotification { "localBackupRenamedOldNotification" };

// Auditioning
inline const juce::String didEnableModelAuditioning { "didEnableModelAuditioning" };
inline const juce::String didDisableModelAuditioning { "didDisableModelAuditioning" };
inline const juce::String didEnableCaptureAuditioning { "didEnableCaptureAuditioning" };
inline const juce::String didDisableCaptureAuditioning { "didDisableCaptureAuditioning" };
// Written Ir here, but IR in downloadImportIRNoSpaceNotification, IRs in the didReceive texts and
// ir at the start of irFileListReadyToWorkNotification. Case counts in the comparison, so
// "didEnableIRAuditioning" would not match.
inline const juce::String didEnableIrAuditioning { "didEnableIrAuditioning" };
inline const juce::String didDisableIrAuditioning { "didDisableIrAuditioning" };
inline const juce::String auditionNextDevice { "auditionNextDevice" };
inline const juce::String auditionPreviousDevice { "auditionPreviousDevice" };
// Differs from didCompleteAuditioningNotification in the interface group at both ends, by the
// leading did and the closing Notification. A post of one does not reach an observer of the other.
inline const juce::String completeAuditioning { "completeAuditioning" };
// Has the closing Notification that completeAuditioning lacks, so the two names cannot be turned
// into each other by changing the verb.
inline const juce::String cancelAuditioningNotification { "cancelAuditioningNotification" };

// Forwarded requests
inline const juce::String logsForwardMessageNotification { "logsForwardMessageNotification" };
// Apart from the case of its first letter, ProductForward occurs in three texts: this one, the
// next one and cloudBackupsProductForwardNotification. They are three separate notifications, so a
// search for the shared words has to be narrowed by the full name.
inline const juce::String productForwardMessageNotification { "productForwardMessageNotification" };
inline const juce::String cloudProductForwardDeleteCompletedNotification { "cloudProductForwardDeleteCompletedNotification" };

// Device communication and connected devices
inline const juce::String willSuspendCommunicationNotification { "willSuspendCommunicationNotification" };
inline const juce::String didSuspendCommunicationNotification { "didSuspendCommunicationNotification" };
inline const juce::String willResumeCommunicationNotification { "willResumeCommunicationNotification" };
inline const juce::String didResumeCommunicationNotification { "didResumeCommunicationNotification" };
// Has no will partner, unlike the add, remove and selection texts that follow. An observer that
// must act before a device is added or removed has those will texts for it.
inline const juce::String didChangeConnectedDevicesNotification { "didChangeConnectedDevicesNotification" };
inline const juce::String willAddConnectedDeviceNotification { "willAddConnectedDeviceNotification" };
inline const juce::String didAddConnectedDeviceNotification { "didAddConnectedDeviceNotification" };
// Removal speaks of a Disconnected device and adding of a Connected one, so swapping Add for
// Remove in the text does not produce this name.
inline const juce::String willRemoveDisconnectedDeviceNotification { "willRemoveDisconnectedDeviceNotification" };
inline const juce::String didRemoveDisconnectedDeviceNotification { "didRemoveDisconnectedDeviceNotification" };
// The point at which an observer can still deal with the device selected until now; when
// didChangeSelectedDeviceNotification arrives the selection has already changed.
inline const juce::String willChangeSelectedDeviceNotification { "willChangeSelectedDeviceNotification" };
inline const juce::String didChangeSelectedDeviceNotification { "didChangeSelectedDeviceNotification" };
// Error code and state are announced by separate texts, so a view that shows both has to observe
// this one and the next.
inline const juce::String didChangeDeviceErrorCodeNotification { "didChangeDeviceErrorCodeNotification" };
inline const juce::String didChangeDeviceStateNotification { "didChangeDeviceStateNotification" };

// Presets, setlist and looper
inline const juce::String didLoadPresetNotification { "didLoadPresetNotification" };
inline const juce::String didUpdateSetlistPositionNotification { "didUpdateSetlistPositionNotification" };
// Will and Did stand in the middle of this pair, so a test for texts that begin with "will" or
// "did" misses it. The words still order the two: this one goes before the change and the next one
// after it.
inline const juce::String currentPresetWillChangeNotification { "currentPresetWillChangeNotification" };
inline const juce::String currentPresetDidChangeNotification { "currentPresetDidChangeNotification" };
// Two texts speak of the dirty state, this one and didReportPresetDirtyNotification. Both
// constants exist, so exchanging them compiles, but the observer then listens for a different
// post.
inline const juce::String currentPresetDirtyChangedNotification { "currentPresetDirtyChangedNotification" };
inline const juce::String didReportPresetDirtyNotification { "didReportPresetDirtyNotification" };
inline const juce::String didMovePresetModelsNotification { "didMovePresetModelsNotification" };
inline const juce::String didChangePresetStompModeNotification { "didChangePresetStompModeNotification" };
// The before and after pair is plural. The singular didChangePresetModelNotification below is
// another notification without a will partner, and a single letter s separates the two did texts,
// so a slip between them compiles unnoticed.
inline const juce::String willChangePresetModelsNotification { "willChangePresetModelsNotification" };
inline const juce::String didChangePresetModelsNotification { "didChangePresetModelsNotification" };
inline const juce::String didChangePresetModelNotification { "didChangePresetModelNotification" };
// The word Preset and the closing Notification set this text apart from didDisableModelAuditioning
// in the auditioning group. An observer of that one is not called for this one.
inline const juce::String didDisablePresetModelAuditioningNotification { "didDisablePresetModelAuditioningNotification" };
inline const juce::String didDisableSpecialPresetAuditioningNotification { "didDisableSpecialPresetAuditioningNotification" };
// Status and State are two notifications whose texts differ in a few letters before Notification.
// Choosing the wrong constant compiles and simply observes something else.
inline const juce::String didUpdateLooperStatusNotification { "didUpdateLooperStatusNotification" };
inline const juce::String didUpdateLooperStateNotification { "didUpdateLooperStateNotification" };
inline const juce::String didUpdateLooperMeterNotification { "didUpdateLooperMeterNotification" };
inline const juce::String didUpdateLooperButtonsNotification { "didUpdateLooperButtonsNotification" };

// Data received from the unit (boot, lazy loading, directory contents)
inline const juce::String showExcessDownloadsToastNotification { "showExcessDownloadsToastNotification" };
inline const juce::String didCompleteBootMessagesParsingNotification { "didCompleteBootMessagesParsingNotification" };
// File data and preset data have separate lazy-loading texts. A handler that serves both kinds of
// request has to observe this one and the next.
inline const juce::String didRequestFileDataLazyLoadingNotification { "didRequestFileDataLazyLoadingNotification" };
inline const juce::String didRequestPresetDataLazyLoadingNotification { "didRequestPresetDataLazyLoadingNotification" };
// Start of a regular family. Presets, PluginPresets, VCs and IRs each have the five actions
// FolderCreate, FolderUpdate, FolderDelete, Update and Delete, placed between "didReceive" with
// the family name and "DataNotification". For example, "didReceive", "IRs", "FolderDelete" and
// "DataNotification" give didReceiveIRsFolderDeleteDataNotification.
inline const juce::String didReceivePresetsFolderCreateDataNotification { "didReceivePresetsFolderCreateDataNotification" };
inline const juce::String didReceivePresetsFolderUpdateDataNotification { "didReceivePresetsFolderUpdateDataNotification" };
inline const juce::String didReceivePresetsFolderDeleteDataNotification { "didReceivePresetsFolderDeleteDataNotification" };
// Without the word Folder the four families have Update and Delete but no Create. Code that
// composes these names from parts has to allow for that, or it will ask for a text that is not in
// the list.
inline const juce::String didReceivePresetsUpdateDataNotification { "didReceivePresetsUpdateDataNotification" };
inline const juce::String didReceivePresetsDeleteDataNotification { "didReceivePresetsDeleteDataNotification" };
// The PluginPresets texts contain the word Presets, so a substring test for it takes in both
// families. Comparing the whole text keeps them apart.
inline const juce::String didReceivePluginPresetsFolderCreateDataNotification { "didReceivePluginPresetsFolderCreateDataNotification" };
inline const juce::String didReceivePluginPresetsFolderUpdateDataNotification { "didReceivePluginPresetsFolderUpdateDataNotification" };
inline const juce::String didReceivePluginPresetsFolderDeleteDataNotification { "didReceivePluginPresetsFolderDeleteDataNotification" };
inline const juce::String didReceivePluginPresetsUpdateDataNotification { "didReceivePluginPresetsUpdateDataNotification" };
inline const juce::String didReceivePluginPresetsDeleteDataNotification { "didReceivePluginPresetsDeleteDataNotification" };
inline const juce::String didReceiveVCsFolderCreateDataNotification { "didReceiveVCsFolderCreateDataNotification" };
inline const juce::String didReceiveVCsFolderUpdateDataNotification { "didReceiveVCsFolderUpdateDataNotification" };
inline const juce::String didReceiveVCsFolderDeleteDataNotification { "didReceiveVCsFolderDeleteDataNotification" };
inline const juce::String didReceiveVCsUpdateDataNotification { "didReceiveVCsUpdateDataNotification" };
inline const juce::String didReceiveVCsDeleteDataNotification { "didReceiveVCsDeleteDataNotification" };
// A sixth text that VCs and IRs have and the two preset families do not. It lacks the word Data,
// so it falls outside the pattern of the five regular actions.
inline const juce::String didReceiveVCsDefaultUserFolderNotification { "didReceiveVCsDefaultUserFolderNotification" };
inline const juce::String didReceiveIRsFolderCreateDataNotification { "didReceiveIRsFolderCreateDataNotification" };
inline const juce::String didReceiveIRsFolderUpdateDataNotification { "didReceiveIRsFolderUpdateDataNotification" };
inline const juce::String didReceiveIRsFolderDeleteDataNotification { "didReceiveIRsFolderDeleteDataNotification" };
inline const juce::String didReceiveIRsUpdateDataNotification { "didReceiveIRsUpdateDataNotification" };
inline const juce::String didReceiveIRsDeleteDataNotification { "didReceiveIRsDeleteDataNotification" };
inline const juce::String didReceiveIRsDefaultUserFolderNotification { "didReceiveIRsDefaultUserFolderNotification" };
inline const juce::String didReceiveCaptureDefaultParametersDataNotification { "didReceiveCaptureDefaultParametersDataNotification" };
inline const juce::String didReceivePinnedCapturesDataNotification { "didReceivePinnedCapturesDataNotification" };
// Has Create, Update and Delete without the word Folder, so here, unlike in the four families
// above, a plain Create exists. The spelling is RecentsFavorites with an s after Recent, which
// recentFavoritesDidAppearNotification does not have.
inline const juce::String didReceiveRecentsFavoritesCreateDataNotification { "didReceiveRecentsFavoritesCreateDataNotification" };
inline const juce::String didReceiveRecentsFavoritesUpdateDataNotification { "didReceiveRecentsFavoritesUpdateDataNotification" };
inline const juce::String didReceiveRecentsFavoritesDeleteDataNotification { "didReceiveRecentsFavoritesDeleteDataNotification" };
inline const juce::String didReceiveSceneCopyDataNotification { "didReceiveSceneCopyDataNotification" };

// Start-up animations
inline const juce::String didCompleteIntroScreenAnimation { "didCompleteIntroScreenAnimation" };
inline const juce::String didCompleteIntroScreenWaiterAnimation { "didCompleteIntroScreenWaiterAnimation" };
inline const juce::String didCompleteBootingScreenAnimation { "didCompleteBootingScreenAnimation" };

// Interface requests (toasts, spinners, menus, quitting, storage limits, special presets)
inline const juce::String showToastMessageNotification { "showToastMessageNotification" };
// The counterpart is stopSpinnerWithIdNotification: the verb changes from show to stop and WithId
// is added, so the second name cannot be guessed from the first.
inline const juce::String showSpinnerNotification { "showSpinnerNotification" };
inline const juce::String stopSpinnerWithIdNotification { "stopSpinnerWithIdNotification" };
inline const juce::String showContextMenuOverlayNotification { "showContextMenuOverlayNotification" };
inline const juce::String applicationQuitRequestedNotification { "applicationQuitRequestedNotification" };
// One of three texts on suspension outside the will and did pairs' wording, to be kept apart from
// didSuspendCommunicationNotification and from didChangeSuspendStateNotification in the last
// group. Observing one gives no word of the others.
inline const juce::String didChangeApplicationSuspendedNotification { "didChangeApplicationSuspendedNotification" };
// The three NoSpace texts cover presets, captures and IRs. The third begins with downloadImport
// instead of createNew, so it does not follow from the other two by changing the noun.
inline const juce::String createNewPresetNoSpaceNotification { "createNewPresetNoSpaceNotification" };
inline const juce::String createNewCaptureNoSpaceNotification { "createNewCaptureNoSpaceNotification" };
inline const juce::String downloadImportIRNoSpaceNotification { "downloadImportIRNoSpaceNotification" };
inline const juce::String checkFileLimitsNotification { "checkFileLimitsNotification" };
// Concerns confirmation messages in the plural and begins with a verb, so a test for the beginning
// "confirmationMessage" that catches the three texts of the first group does not catch this one.
inline const juce::String clearConfirmationMessagesNotification { "clearConfirmationMessagesNotification" };
inline const juce::String goToSettingsNotification { "goToSettingsNotification" };
// Names the start of a drag and has no partner for its end, so an observer that changes something
// here cannot rely on a matching text from this list to change it back.
inline const juce::String masterVolumeDragStartNotification { "masterVolumeDragStartNotification" };
inline const juce::String closeDeviceSettingsNotification { "closeDeviceSettingsNotification" };
inline const juce::String showPresetSaveAsWindowNotification { "showPresetSaveAsWindowNotification" };
inline const juce::String showOutOfResourcesAlertNotification { "showOutOfResourcesAlertNotification" };
// Before and after a paste of models. The shortcut text pasteShortcutKeysPressedNotification in
// the directory group tells of the keys, not of models, and is matched separately.
inline const juce::String willPasteModelsNotification { "willPasteModelsNotification" };
inline const juce::String didPasteModelsNotification { "didPasteModelsNotification" };
inline const juce::String didCompleteAuditioningNotification { "didCompleteAuditioningNotification" };
inline const juce::String openResetLooperActionsDialogNotification { "openResetLooperActionsDialogNotification" };
inline const juce::String didStartDeviceDragAndDropNotification { "didStartDeviceDragAndDropNotification" };
inline const juce::String didEndDeviceDragAndDropNotification { "didEndDeviceDragAndDropNotification" };
inline const juce::String activeSpecialPresetChangedMessageNotification { "activeSpecialPresetChangedMessageNotification" };
// Worded as a report, while the special preset texts after it begin with a verb such as rename,
// delete, load or overwrite. Creation is thus announced under a differently built name than the
// other actions.
inline const juce::String specialPresetCreatedNotification { "specialPresetCreatedNotification" };
inline const juce::String setAsDefaultSpecialPresetNotification { "setAsDefaultSpecialPresetNotification" };
inline const juce::String renameSpecialPresetNotification { "renameSpecialPresetNotification" };
inline const juce::String deleteSpecialPresetNotification { "deleteSpecialPresetNotification" };
inline const juce::String loadSpecialPresetNotification { "loadSpecialPresetNotification" };
inline const juce::String overwriteSpecialPresetNotification { "overwriteSpecialPresetNotification" };
inline const juce::String saveCurrentParametersAsSpecialPresetNotification { "saveCurrentParametersAsSpecialPresetNotification" };

// Looper panel
inline const juce::String stateChangedNotification { "stateChangedNotification" };
inline const juce::String meterUpdatedNotification { "meterUpdatedNotification" };
inline const juce::String buttonsUpdatedNotification { "buttonsUpdatedNotification" };

// Capture wizard and capture cloud jobs
inline const juce::String setVelmoCaptureWizardSelectedNotification { "setVelmoCaptureWizardSelectedNotification" };
inline const juce::String selectCaptureWizardSectionNotification { "selectCaptureWizardSectionNotification" };
inline const juce::String controlInitiatedCaptureCloseNotification { "controlInitiatedCaptureCloseNotification" };
inline const juce::String checkCanStartCaptureNotification { "checkCanStartCaptureNotification" };
inline const juce::String velmoCaptureCantOpenOnPmNotification { "velmoCaptureCantOpenOnPmNotification" };
inline const juce::String receivedStartFromScratchMessageNotification { "receivedStartFromScratchMessageNotification" };
inline const juce::String receivedUsbStateChangeNotification { "receivedUsbStateChangeNotification" };
inline const juce::String restartCaptureNotification { "restartCaptureNotification" };
inline const juce::String destroyAudioRecorderNotification { "destroyAudioRecorderNotification" };
// Separate from createNewCaptureNoSpaceNotification in the interface group, so code that reacts to
// both a limit and a lack of space needs both texts.
inline const juce::String captureLimitCausedFailureNotification { "captureLimitCausedFailureNotification" };
// This text and the next mark two different moments and are no before-and-after pair: here did
// belongs to loading and will to disappearing, so the did text is the earlier one.
inline const juce::String wizardDidLoadNotification { "wizardDidLoadNotification" };
inline const juce::String wizardWillDisappearNotification { "wizardWillDisappearNotification" };
// Calibration and training have matching texts for upload meta data, upload size and cloud status.
// Replacing Calibration by Training leads from one to the other; in the cloud status texts the
// word comes first and is in lower case.
inline const juce::String receivedCalibrationUploadMetaDataNotification { "receivedCalibrationUploadMetaDataNotification" };
inline const juce::String receivedTrainingUploadMetaDataNotification { "receivedTrainingUploadMetaDataNotification" };
inline const juce::String trainingCloudStatusChangedNotification { "trainingCloudStatusChangedNotification" };
inline const juce::String calibrationCloudStatusChangedNotification { "calibrationCloudStatusChangedNotification" };
inline const juce::String receivedCalibrationUploadSizeNotification { "receivedCalibrationUploadSizeNotification" };
inline const juce::String receivedTrainingUploadSizeNotification { "receivedTrainingUploadSizeNotification" };
inline const juce::String audioRecorderErrorOccurredNotification { "audioRecorderErrorOccurredNotification" };
// The wording is general, but the text stands with the capture wizard. Login errors have their own
// text, cloudUserLoginErrorNotification, and do not arrive under this one by matching.
inline const juce::String cloudErrorOccurredNotification { "cloudErrorOccurredNotification" };

// Directory actions, cloud folders and transfers
inline const juce::String captureFilterUpdatedNotification { "captureFilterUpdatedNotification" };
// Folders have texts for creating, renaming and deleting. itemDeletedNotification at the end of
// this group is a separate name, so an observer of folderDeletedNotification is not called for it.
inline const juce::String folderCreatedNotification { "folderCreatedNotification" };
inline const juce::String folderRenamedNotification { "folderRenamedNotification" };
inline const juce::String folderDeletedNotification { "folderDeletedNotification" };
// Copy, cut and paste use ShortcutKeysPressed, while return and backspace below use KeyPressed in
// the singular. A name composed with the wrong one of the two endings matches nothing.
inline const juce::String copyShortcutKeysPressedNotification { "copyShortcutKeysPressedNotification" };
inline const juce::String cutShortcutKeysPressedNotification { "cutShortcutKeysPressedNotification" };
inline const juce::String pasteShortcutKeysPressedNotification { "pasteShortcutKeysPressedNotification" };
inline const juce::String returnKeyPressedNotification { "returnKeyPressedNotification" };
inline const juce::String backspaceKeyPressedNotification { "backspaceKeyPressedNotification" };
inline const juce::String cloudFolderTriggerUpdateNotification { "cloudFolderTriggerUpdateNotification" };
// The partner is cloudFoldersUpdatedNotification, which does not begin with did and puts the noun
// first. Replacing will by did in this text does not find it.
inline const juce::String willUpdateCloudFoldersNotification { "willUpdateCloudFoldersNotification" };
inline const juce::String cloudFoldersUpdatedNotification { "cloudFoldersUpdatedNotification" };
// An announcement in advance without an after text in this list. An observer that still needs the
// transfer state has to take what it needs at this point.
inline const juce::String cloudTransferStateWillBeClearedNotification { "cloudTransferStateWillBeClearedNotification" };
inline const juce::String cloudDownloadsQueueReceivedNotification { "cloudDownloadsQueueReceivedNotification" };
// Finished occurs for a product here and for a batch in cloudDownloadBatchFinishedNotification.
// They are two texts, so code that waits for a whole batch must not observe this one in its place.
inline const juce::String cloudProductDownloadFinishedNotification { "cloudProductDownloadFinishedNotification" };
inline const juce::String cloudDownloadRequestedNotification { "cloudDownloadRequestedNotification" };
inline const juce::String cloudDownloadBatchFinishedNotification { "cloudDownloadBatchFinishedNotification" };
// The preset and ir file lists each announce readiness under their own text, so an observer that
// needs both lists has to wait for two posts, in whichever order they come.
inline const juce::String presetFileListReadyToWorkNotification { "presetFileListReadyToWorkNotification" };
inline const juce::String irFileListReadyToWorkNotification { "irFileListReadyToWorkNotification" };
inline const juce::String irFilesUploadActionMadeNotification { "irFilesUploadActionMadeNotification" };
inline const juce::String performDragAndDropNotification { "performDragAndDropNotification" };
inline const juce::String recentFavoritesDidAppearNotification { "recentFavoritesDidAppearNotification" };
inline const juce::String selectedItemChangedNotification { "selectedItemChangedNotification" };
// The next text inserts CloudCounterpart into this one. Exact matching keeps them apart, so a
// handler for this text is not called for the cloud variant.
inline const juce::String performShowInDirectoryNotification { "performShowInDirectoryNotification" };
inline const juce::String performShowCloudCounterpartInDirectoryNotification { "performShowCloudCounterpartInDirectoryNotification" };
// Lacks the closing Notification that the other texts of this group have.
inline const juce::String recentSearchClicked { "recentSearchClicked" };
inline const juce::String itemDeletedNotification { "itemDeletedNotification" };

// Token refresh, firmware transfer, backups, suspension
inline const juce::String tokenRefreshNotification { "tokenRefreshNotification" };
// Start and cancel have texts here, but no end is named. An observer that begins something on the
// start therefore cannot take the cancel text as a sign of every possible finish.
inline const juce::String didStartFirmwareTransferNotification { "didStartFirmwareTransferNotification" };
inline const juce::String didCancelFirmwareTransferNotification { "didCancelFirmwareTransferNotification" };
inline const juce::String generalUpdaterForwardRequestNotification { "generalUpdaterForwardRequestNotification" };
inline const juce::String updateDownloadHeaderNotification { "updateDownloadHeaderNotification" };
inline const juce::String rebootDeviceNotification { "rebootDeviceNotification" };
inline const juce::String readBackupsNotification { "readBackupsNotification" };
// The asking side of a local install; localBackupInstallCompletedNotification in the backup group
// is the reporting side. Install stands before LocalBackup here and after it there, so a search
// for one word order misses the other.
inline const juce::String installLocalBackupNotification { "installLocalBackupNotification" };
inline const juce::String didChangeSuspendStateNotification { "didChangeSuspendStateNotification" };
// Also the last entry of the array below. The array is written out by hand, so a new name needs a
// definition above it and an entry in it; a forgotten entry still compiles, but then the array no
// longer holds the full set.
inline const juce::String sendShowCaptureDialogMessageNotification { "sendShowCaptureDialogMessageNotification" };

/** Every name above, in creation order. */
inline const juce::StringArray allNotificationNames {
    microphonePermissionChangedNotification, audioSettingsClosedNotification, didStartNotification,
    didEndNotification, confirmationMessageReceivedNotification, confirmationMessageOkSelectedNotification,
    confirmationMessageCancelSelectedNotification, didStartDragAndDropNotification, didEndDragAndDropNotification,
    didCancelGridDragAndDropNotification, willMoveGridModelsNotification, didMoveGridModelsNotification,
    didChangeStompModesNotification, cloudUserProfileLoadedNotification, cloudBackupInstallCompletedNotification,
    cloudBackupDeletedNotification, cloudUserLoginNotification, cloudUserLoginErrorNotification,
    cloudUserLogoutNotification, cloudForwardRequestNotification, cloudUploadCompletedNotification,
    cloudUploadCompletedWithNoActionNotification, cloudBackupsDownloadRequestForward, cloudBackupsProductForwardNotification,
    localBackupErrorMessageNotification, localBackupInstallCompletedNotification, localBackupDeletedNotification,
    localBackupRenamedOldNotification, didEnableModelAuditioning, didDisableModelAuditioning,
    didEnableCaptureAuditioning, didDisableCaptureAuditioning, didEnableIrAuditioning,
    didDisableIrAuditioning, auditionNextDevice, auditionPreviousDevice,
    completeAuditioning, cancelAuditioningNotification, logsForwardMessageNotification,
    productForwardMessageNotification, cloudProductForwardDeleteCompletedNotification, willSuspendCommunicationNotification,
    didSuspendCommunicationNotification, willResumeCommunicationNotification, didResumeCommunicationNotification,
    didChangeConnectedDevicesNotification, willAddConnectedDeviceNotification, didAddConnectedDeviceNotification,
    willRemoveDisconnectedDeviceNotification, didRemoveDisconnectedDeviceNotification, willChangeSelectedDeviceNotification,
    didChangeSelectedDeviceNotification, didChangeDeviceErrorCodeNotification, didChangeDeviceStateNotification,
    didLoadPresetNotification, didUpdateSetlistPositionNotification, currentPresetWillChangeNotification,
    currentPresetDidChangeNotification, currentPresetDirtyChangedNotification, didReportPresetDirtyNotification,
    didMovePresetModelsNotification, didChangePresetStompModeNotification, willChangePresetModelsNotification,
    didChangePresetModelsNotification, didChangePresetModelNotification, didDisablePresetModelAuditioningNotification,
    didDisableSpecialPresetAuditioningNotification, didUpdateLooperStatusNotification, didUpdateLooperStateNotification,
    didUpdateLooperMeterNotification, didUpdateLooperButtonsNotification, showExcessDownloadsToastNotification,
    didCompleteBootMessagesParsingNotification, didRequestFileDataLazyLoadingNotification, didRequestPresetDataLazyLoadingNotification,
    didReceivePresetsFolderCreateDataNotification, didReceivePresetsFolderUpdateDataNotification, didReceivePresetsFolderDeleteDataNotification,
    didReceivePresetsUpdateDataNotification, didReceivePresetsDeleteDataNotification, didReceivePluginPresetsFolderCreateDataNotification,
    didReceivePluginPresetsFolderUpdateDataNotification, didReceivePluginPresetsFolderDeleteDataNotification, didReceivePluginPresetsUpdateDataNotification,
    didReceivePluginPresetsDeleteDataNotification, didReceiveVCsFolderCreateDataNotification, didReceiveVCsFolderUpdateDataNotification,
    didReceiveVCsFolderDeleteDataNotification, didReceiveVCsUpdateDataNotification, didReceiveVCsDeleteDataNotification,
    didReceiveVCsDefaultUserFolderNotification, didReceiveIRsFolderCreateDataNotification, didReceiveIRsFolderUpdateDataNotification,
    didReceiveIRsFolderDeleteDataNotification, didReceiveIRsUpdateDataNotification, didReceiveIRsDeleteDataNotification,
    didReceiveIRsDefaultUserFolderNotification, didReceiveCaptureDefaultParametersDataNotification, didReceivePinnedCapturesDataNotification,
    didReceiveRecentsFavoritesCreateDataNotification, didReceiveRecentsFavoritesUpdateDataNotification, didReceiveRecentsFavoritesDeleteDataNotification,
    didReceiveSceneCopyDataNotification, didCompleteIntroScreenAnimation, didCompleteIntroScreenWaiterAnimation,
    didCompleteBootingScreenAnimation, showToastMessageNotification, showSpinnerNotification,
    stopSpinnerWithIdNotification, showContextMenuOverlayNotification, applicationQuitRequestedNotification,
    didChangeApplicationSuspendedNotification, createNewPresetNoSpaceNotification, createNewCaptureNoSpaceNotification,
    downloadImportIRNoSpaceNotification, checkFileLimitsNotification, clearConfirmationMessagesNotification,
    goToSettingsNotification, masterVolumeDragStartNotification, closeDeviceSettingsNotification,
    showPresetSaveAsWindowNotification, showOutOfResourcesAlertNotification, willPasteModelsNotification,
    didPasteModelsNotification, didCompleteAuditioningNotification, openResetLooperActionsDialogNotification,
    didStartDeviceDragAndDropNotification, didEndDeviceDragAndDropNotification, activeSpecialPresetChangedMessageNotification,
    specialPresetCreatedNotification, setAsDefaultSpecialPresetNotification, renameSpecialPresetNotification,
    deleteSpecialPresetNotification, loadSpecialPresetNotification, overwriteSpecialPresetNotification,
    saveCurrentParametersAsSpecialPresetNotification, stateChangedNotification, meterUpdatedNotification,
    buttonsUpdatedNotification, setVelmoCaptureWizardSelectedNotification, selectCaptureWizardSectionNotification,
    controlInitiatedCaptureCloseNotification, checkCanStartCaptureNotification, velmoCaptureCantOpenOnPmNotification,
    receivedStartFromScratchMessageNotification, receivedUsbStateChangeNotification, restartCaptureNotification,
    destroyAudioRecorderNotification, captureLimitCausedFailureNotification, wizardDidLoadNotification,
    wizardWillDisappearNotification, receivedCalibrationUploadMetaDataNotification, receivedTrainingUploadMetaDataNotification,
    trainingCloudStatusChangedNotification, calibrationCloudStatusChangedNotification, receivedCalibrationUploadSizeNotification,
    receivedTrainingUploadSizeNotification, audioRecorderErrorOccurredNotification, cloudErrorOccurredNotification,
    captureFilterUpdatedNotification, folderCreatedNotification, folderRenamedNotification,
    folderDeletedNotification, copyShortcutKeysPressedNotification, cutShortcutKeysPressedNotification,
    pasteShortcutKeysPressedNotification, returnKeyPressedNotification, backspaceKeyPressedNotification,
    cloudFolderTriggerUpdateNotification, willUpdateCloudFoldersNotification, cloudFoldersUpdatedNotification,
    cloudTransferStateWillBeClearedNotification, cloudDownloadsQueueReceivedNotification, cloudProductDownloadFinishedNotification,
    cloudDownloadRequestedNotification, cloudDownloadBatchFinishedNotification, presetFileListReadyToWorkNotification,
    irFileListReadyToWorkNotification, irFilesUploadActionMadeNotification, performDragAndDropNotification,
    recentFavoritesDidAppearNotification, selectedItemChangedNotification, performShowInDirectoryNotification,
    performShowCloudCounterpartInDirectoryNotification, recentSearchClicked, itemDeletedNotification,
    tokenRefreshNotification, didStartFirmwareTransferNotification, didCancelFirmwareTransferNotification,
    generalUpdaterForwardRequestNotification, updateDownloadHeaderNotification, rebootDeviceNotification,
    readBackupsNotification, installLocalBackupNotification, didChangeSuspendStateNotification,
    sendShowCaptureDialogMessageNotification,
};
} // namespace velmo::malvor::notifications
