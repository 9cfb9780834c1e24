#pragma once
// Names of models, of their properties and of their model-definition files,
// one namespace per model or state area. The same text may appear in several
// areas; each area is its own set, and `all` lists an area's names in creation
// order (repeats included).

#include <juce_core/juce_core.h>

namespace velmo::malvor::properties
{

// Application and connection state
namespace application
{
inline const juce::String lastConnectedDeviceName { "lastConnectedDeviceName" };
inline const juce::String selectedSection { "selectedSection" };
inline const juce::String applicationSuspended { "applicationSuspended" };
inline const juce::String internetAvailable { "internetAvailable" };
inline const juce::String backupInstallationProgress { "backupInstallationProgress" };
inline const juce::String gridMoveRequestId { "gridMoveRequestId" };
inline const juce::String availableModes { "availableModes" };
inline const juce::String selectedMode { "selectedMode" };
inline const juce::String gigviewSelectedPage { "gigviewSelectedPage" };
inline const juce::String gigviewVisibleOnDevice { "gigviewVisibleOnDevice" };
inline const juce::String gigviewSelected { "gigviewSelected" };
inline const juce::String gigviewLinkedOnDevice { "gigviewLinkedOnDevice" };
inline const juce::String modesConfigurationSelected { "modesConfigurationSelected" };
inline const juce::String gigviewPagesVisible { "gigviewPagesVisible" };
inline const juce::String tunerSelected { "tunerSelected" };
inline const juce::String newConnectedDevices { "newConnectedDevices" };
inline const juce::String customMLURL { "customMLURL" };
inline const juce::String renderEngine { "renderEngine" };
inline const juce::StringArray all {
    lastConnectedDeviceName, selectedSection, applicationSuspended, internetAvailable,
    backupInstallationProgress, gridMoveRequestId, availableModes, selectedMode,
    gigviewSelectedPage, gigviewVisibleOnDevice, gigviewSelected, gigviewLinkedOnDevice,
    modesConfigurationSelected, gigviewPagesVisible, tunerSelected, newConnectedDevices,
    customMLURL, renderEngine,
};
} // namespace application

// Bulk operations
namespace bulkOperations
{
inline const juce::String isBulkOpRunning { "isBulkOpRunning" };
inline const juce::String isBulkOpBlocking { "isBulkOpBlocking" };
inline const juce::String isBulkOpCancellable { "isBulkOpCancellable" };
inline const juce::String bulkOpProgress { "bulkOpProgress" };
inline const juce::String bulkOpMessage { "bulkOpMessage" };
inline const juce::String postBulkOpToastMessage { "postBulkOpToastMessage" };
inline const juce::String wasBulkOpCompleted { "wasBulkOpCompleted" };
inline const juce::StringArray all {
    isBulkOpRunning, isBulkOpBlocking, isBulkOpCancellable, bulkOpProgress,
    bulkOpMessage, postBulkOpToastMessage, wasBulkOpCompleted,
};
} // namespace bulkOperations

// Connected unit
namespace connectedDevice
{
inline const juce::String deviceType { "deviceType" };
inline const juce::String deviceIdentifier { "deviceIdentifier" };
inline const juce::String deviceTypeName { "deviceTypeName" };
inline const juce::String deviceIconName { "deviceIconName" };
inline const juce::String deviceIconBounds { "deviceIconBounds" };
inline const juce::String deviceTopBarIconName { "deviceTopBarIconName" };
inline const juce::String deviceName { "deviceName" };
inline const juce::String deviceCustomName { "deviceCustomName" };
inline const juce::String deviceVersion { "deviceVersion" };
inline const juce::String deviceState { "deviceState" };
inline const juce::String deviceErrorCode { "deviceErrorCode" };
inline const juce::String linuxKernelVersion { "linuxKernelVersion" };
inline const juce::String kiposGitHash { "kiposGitHash" };
inline const juce::String kipwirelessFwVersion { "kipwirelessFwVersion" };
inline const juce::String ubootVersion { "ubootVersion" };
inline const juce::String appFwVersion { "appFwVersion" };
inline const juce::String bootloaderFwVersion { "bootloaderFwVersion" };
inline const juce::String deviceSerialNumber { "deviceSerialNumber" };
inline const juce::String commsVersion { "commsVersion" };
inline const juce::String macAddress { "macAddress" };
inline const juce::String kipcoderFwApp { "kipcoderFwApp" };
inline const juce::String kipcoderFwBootloader { "kipcoderFwBootloader" };
inline const juce::StringArray all {
    deviceType, deviceIdentifier, deviceTypeName, deviceIconName,
    deviceIconBounds, deviceTopBarIconName, deviceName, deviceCustomName,
    deviceVersion, deviceState, deviceErrorCode, linuxKernelVersion,
    kiposGitHash, kipwirelessFwVersion, ubootVersion, appFwVersion,
    bootloaderFwVersion, deviceSerialNumber, commsVersion, macAddress,
    kipcoderFwApp, kipcoderFwBootloader,
};
} // namespace connectedDevice

// Unit diagnostics counters
namespace diagnostics
{
inline const juce::String soc1ToSoc2DroppedCount { "soc1ToSoc2DroppedCount" };
inline const juce::String usbConnected { "usbConnected" };
inline const juce::String usbAudioInReadIdx { "usbAudioInReadIdx" };
inline const juce::String usbAudioInWriteIdx { "usbAudioInWriteIdx" };
inline const juce::String usbAudioOutReadIdx { "usbAudioOutReadIdx" };
inline const juce::String usbAudioOutWriteIdx { "usbAudioOutWriteIdx" };
inline const juce::String usbAudioRxFrame { "usbAudioRxFrame" };
inline const juce::String usbAudioTxFrame { "usbAudioTxFrame" };
inline const juce::String usbAudioTxFrameSkipped { "usbAudioTxFrameSkipped" };
inline const juce::String usbAudioTxFrameAborted { "usbAudioTxFrameAborted" };
inline const juce::String usbAudioOutRdWrDistanceAverage { "usbAudioOutRdWrDistanceAverage" };
inline const juce::String usbAudioRdWrMinNumSamples { "usbAudioRdWrMinNumSamples" };
inline const juce::String usbAudioRdWrMaxNumSamples { "usbAudioRdWrMaxNumSamples" };
inline const juce::String usbAudioPlusOneSampleCount { "usbAudioPlusOneSampleCount" };
inline const juce::String usbAudioMinusOneSampleCount { "usbAudioMinusOneSampleCount" };
inline const juce::String usbAudioFeedbackState { "usbAudioFeedbackState" };
inline const juce::String usbAudioStreamingEPEnabled { "usbAudioStreamingEPEnabled" };
inline const juce::String usbAudioStreamingEPDisabled { "usbAudioStreamingEPDisabled" };
inline const juce::String usbMidiOutCount { "usbMidiOutCount" };
inline const juce::String usbMidiInCount { "usbMidiInCount" };
inline const juce::String usbHIDInCount { "usbHIDInCount" };
inline const juce::String usbHIDOutCount { "usbHIDOutCount" };
inline const juce::String usbHIDInDroppedCount { "usbHIDInDroppedCount" };
inline const juce::String usbHIDOutDroppedCount { "usbHIDOutDroppedCount" };
inline const juce::String usbAudioInRdWrDistanceAverage { "usbAudioInRdWrDistanceAverage" };
inline const juce::String usbAudioOutGapsDetected { "usbAudioOutGapsDetected" };
inline const juce::String usbAudioOutGapResets { "usbAudioOutGapResets" };
inline const juce::String usbAudioOUTBufferResets { "usbAudioOUTBufferResets" };
inline const juce::String status1 { "status1" };
inline const juce::String status2 { "status2" };
inline const juce::String status3 { "status3" };
inline const juce::String status4 { "status4" };
inline const juce::String processCpu { "processCpu" };
inline const juce::String internalHeapUsage { "internalHeapUsage" };
inline const juce::String externalHeapUsage { "externalHeapUsage" };
inline const juce::String internalPmHeapUsage { "internalPmHeapUsage" };
inline const juce::String processCpuMax { "processCpuMax" };
inline const juce::String extDmaUsage { "extDmaUsage" };
inline const juce::String errorFlags { "errorFlags" };
inline const juce::StringArray all {
    soc1ToSoc2DroppedCount, usbConnected, usbAudioInReadIdx, usbAudioInWriteIdx,
    usbAudioOutReadIdx, usbAudioOutWriteIdx, usbAudioRxFrame, usbAudioTxFrame,
    usbAudioTxFrameSkipped, usbAudioTxFrameAborted, usbAudioOutRdWrDistanceAverage, usbAudioRdWrMinNumSamples,
    usbAudioRdWrMaxNumSamples, usbAudioPlusOneSampleCount, usbAudioMinusOneSampleCount, usbAudioFeedbackState,
    usbAudioStreamingEPEnabled, usbAudioStreamingEPDisabled, usbMidiOutCount, usbMidiInCount,
    usbHIDInCount, usbHIDOutCount, usbHIDInDroppedCount, usbHIDOutDroppedCount,
    usbAudioInRdWrDistanceAverage, usbAudioOutGapsDetected, usbAudioOutGapResets, usbAudioOUTBufferResets,
    status1, status2, status3, status4,
    processCpu, internalHeapUsage, externalHeapUsage, internalPmHeapUsage,
    processCpuMax, extDmaUsage, errorFlags,
};
} // namespace diagnostics

// Request to add a model to a dynamic model
namespace dynamicModelRequest
{
inline const juce::String path { "path" };
inline const juce::String name { "name" };
inline const juce::String definition { "definition" };
inline const juce::StringArray all {
    path, name, definition,
};
} // namespace dynamicModelRequest

// Undo and redo
namespace undoRedo
{
inline const juce::String undoFrames { "undoFrames" };
inline const juce::String redoFrames { "redoFrames" };
inline const juce::StringArray all {
    undoFrames, redoFrames,
};
} // namespace undoRedo

// Firmware updater
namespace updater
{
inline const juce::String updaterStatus { "updaterStatus" };
inline const juce::String updaterState { "updaterState" };
inline const juce::StringArray all {
    updaterStatus, updaterState,
};
} // namespace updater

// User content destinations
namespace userContent
{
inline const juce::String defaultUserVCFolder { "defaultUserVCFolder" };
inline const juce::String defaultUserIRFolder { "defaultUserIRFolder" };
inline const juce::String vcSavingDestination { "vcSavingDestination" };
inline const juce::String irSavingDestination { "irSavingDestination" };
inline const juce::String userContentSizeEstimate { "userContentSizeEstimate" };
inline const juce::StringArray all {
    defaultUserVCFolder, defaultUserIRFolder, vcSavingDestination, irSavingDestination,
    userContentSizeEstimate,
};
} // namespace userContent

// Directory folders
namespace directoryFolder
{
inline const juce::String folderName { "folderName" };
inline const juce::String folderKey { "folderKey" };
inline const juce::String parentKey { "parentKey" };
inline const juce::String folderType { "folderType" };
inline const juce::String folderClass { "folderClass" };
inline const juce::String lastScrollPosition { "lastScrollPosition" };
inline const juce::String open { "open" };
inline const juce::String collapsed { "collapsed" };
inline const juce::String subfolders { "subfolders" };
inline const juce::StringArray all {
    folderName, folderKey, parentKey, folderType,
    folderClass, lastScrollPosition, open, collapsed,
    subfolders,
};
} // namespace directoryFolder

// Current preset
namespace currentPreset
{
inline const juce::String currentPreset { "currentPreset" };
inline const juce::String currentPresetModel_xml { "currentPresetModel.xml" };
inline const juce::String folderKey { "folderKey" };
inline const juce::String index { "index" };
inline const juce::String downloadedKey { "downloadedKey" };
inline const juce::String keyInPluginFolder { "keyInPluginFolder" };
inline const juce::String dirty { "dirty" };
inline const juce::StringArray all {
    currentPreset, currentPresetModel_xml, folderKey, index,
    downloadedKey, keyInPluginFolder, dirty,
};
} // namespace currentPreset

// Directory items
namespace directoryItem
{
inline const juce::String key { "key" };
inline const juce::String name { "name" };
inline const juce::String isFavorite { "isFavorite" };
inline const juce::String folder { "folder" };
inline const juce::String folderKey { "folderKey" };
inline const juce::String isCloud { "isCloud" };
inline const juce::String isFactory { "isFactory" };
inline const juce::String cloudProductId { "cloudProductId" };
inline const juce::String isDownloads { "isDownloads" };
inline const juce::String isDownloading { "isDownloading" };
inline const juce::StringArray all {
    key, name, isFavorite, folder,
    folderKey, isCloud, isFactory, cloudProductId,
    isDownloads, isDownloading,
};
} // namespace directoryItem

// Item references
namespace itemReference
{
inline const juce::String key { "key" };
inline const juce::String referencedModel { "referencedModel" };
inline const juce::String fileModel { "fileModel" };
inline const juce::StringArray all {
    key, referencedModel, fileModel,
};
} // namespace itemReference

// Grid and panel interface state
namespace gridInterface
{
inline const juce::String cpuLoad { "cpuLoad" };
inline const juce::String presetLoaded { "presetLoaded" };
inline const juce::String selectionAnimated { "selectionAnimated" };
inline const juce::String selectedScene { "selectedScene" };
inline const juce::String selectedSlot { "selectedSlot" };
inline const juce::String hoveredSlot { "hoveredSlot" };
inline const juce::String selectedPoint { "selectedPoint" };
inline const juce::String selectedInputPort { "selectedInputPort" };
inline const juce::String selectedOutputPort { "selectedOutputPort" };
inline const juce::String selectedDevice { "selectedDevice" };
inline const juce::String expAssignmentSelected { "expAssignmentSelected" };
inline const juce::String looperStompIndex { "looperStompIndex" };
inline const juce::String auditioningDevice { "auditioningDevice" };
inline const juce::String auditioningModel { "auditioningModel" };
inline const juce::String auditioningCaptureKey { "auditioningCaptureKey" };
inline const juce::String auditioningCaptureVersion { "auditioningCaptureVersion" };
inline const juce::String gridAuditioningMode { "gridAuditioningMode" };
inline const juce::String auditioningIrKey { "auditioningIrKey" };
inline const juce::String hoverDevice { "hoverDevice" };
inline const juce::String hoverInputPort { "hoverInputPort" };
inline const juce::String hoverOutputPort { "hoverOutputPort" };
inline const juce::String hoverGigviewStomp { "hoverGigviewStomp" };
inline const juce::String irLoaderAuditionedIr { "irLoaderAuditionedIr" };
inline const juce::String irLoaderIrToReplace { "irLoaderIrToReplace" };
inline const juce::String cabsimChannelToLoadIrO { "cabsimChannelToLoadIrO" };
inline const juce::String swapSourceScene { "swapSourceScene" };
inline const juce::String gigviewSceneModalMode { "gigviewSceneModalMode" };
inline const juce::String irLoaderListVisible { "irLoaderListVisible" };
inline const juce::String parameterEditorVisibleSetting { "parameterEditorVisibleSetting" };
inline const juce::String parameterEditorHiddenTemporarily { "parameterEditorHiddenTemporarily" };
inline const juce::String bigPanelVisible { "bigPanelVisible" };
inline const juce::String bigPanelHeight { "bigPanelHeight" };
inline const juce::String bigPanelCollapsedHeight { "bigPanelCollapsedHeight" };
inline const juce::String selectedSevrinSection { "selectedSevrinSection" };
inline const juce::String selectedSevrinEqBand { "selectedSevrinEqBand" };
inline const juce::String modelToReplace { "modelToReplace" };
inline const juce::String captureKeyToReplace { "captureKeyToReplace" };
inline const juce::String captureBrowserFolder { "captureBrowserFolder" };
inline const juce::String lastCaptureBrowserFolder { "lastCaptureBrowserFolder" };
inline const juce::String captureLibrarySelectedDeviceBrowser { "captureLibrarySelectedDeviceBrowser" };
inline const juce::String needsCaptureScroll { "needsCaptureScroll" };
inline const juce::String needsFolderScroll { "needsFolderScroll" };
inline const juce::String selectedPanelSection { "selectedPanelSection" };
inline const juce::String scrollPosition { "scrollPosition" };
inline const juce::StringArray all {
    cpuLoad, presetLoaded, selectionAnimated, selectedScene,
    selectedSlot, hoveredSlot, selectedPoint, selectedInputPort,
    selectedOutputPort, selectedDevice, expAssignmentSelected, looperStompIndex,
    auditioningDevice, auditioningModel, auditioningCaptureKey, auditioningCaptureVersion,
    gridAuditioningMode, auditioningIrKey, hoverDevice, hoverInputPort,
    hoverOutputPort, hoverGigviewStomp, irLoaderAuditionedIr, irLoaderIrToReplace,
    cabsimChannelToLoadIrO, swapSourceScene, gigviewSceneModalMode, irLoaderListVisible,
    parameterEditorVisibleSetting, parameterEditorHiddenTemporarily, bigPanelVisible, bigPanelHeight,
    bigPanelCollapsedHeight, selectedSevrinSection, selectedSevrinEqBand, modelToReplace,
    captureKeyToReplace, captureBrowserFolder, lastCaptureBrowserFolder, captureLibrarySelectedDeviceBrowser,
    needsCaptureScroll, needsFolderScroll, selectedPanelSection, scrollPosition,
};
} // namespace gridInterface

// Grid device
namespace gridDevice
{
inline const juce::String gridDevice { "gridDevice" };
inline const juce::String gridDeviceModel_xml { "gridDeviceModel.xml" };
inline const juce::String gigviewLinkOnIcon { "gigviewLinkOnIcon" };
inline const juce::String gigviewLinkOffIcon { "gigviewLinkOffIcon" };
inline const juce::StringArray all {
    gridDevice, gridDeviceModel_xml, gigviewLinkOnIcon, gigviewLinkOffIcon,
};
} // namespace gridDevice

// Special preset entries
namespace specialPresetEntry
{
inline const juce::String value { "value" };
inline const juce::String isFactory { "isFactory" };
inline const juce::String name { "name" };
inline const juce::String isDefault { "isDefault" };
inline const juce::String hash { "hash" };
inline const juce::StringArray all {
    value, isFactory, name, isDefault,
    hash,
};
} // namespace specialPresetEntry

// Scenes
namespace scenes
{
inline const juce::String scenes { "scenes" };
inline const juce::String scenesModel_xml { "scenesModel.xml" };
inline const juce::String numFootswitches { "numFootswitches" };
inline const juce::String numFootswitchesPerRow { "numFootswitchesPerRow" };
inline const juce::StringArray all {
    scenes, scenesModel_xml, numFootswitches, numFootswitchesPerRow,
};
} // namespace scenes

// Model browser categories and models
namespace modelBrowser
{
inline const juce::String collapsed { "collapsed" };
inline const juce::String unsortedCategory { "unsortedCategory" };
inline const juce::String categories { "categories" };
inline const juce::String hiddenCategories { "hiddenCategories" };
inline const juce::String index { "index" };
inline const juce::String id { "id" };
inline const juce::String replaces { "replaces" };
inline const juce::String replacesSwitch { "replacesSwitch" };
inline const juce::String replaced { "replaced" };
inline const juce::String name { "name" };
inline const juce::String blob { "blob" };
inline const juce::String style { "style" };
inline const juce::String hidden { "hidden" };
inline const juce::String disabled { "disabled" };
inline const juce::String skipSelfTest { "skipSelfTest" };
inline const juce::String newModel { "newModel" };
inline const juce::String captureType { "captureType" };
inline const juce::String pinned { "pinned" };
inline const juce::String pluginId { "pluginId" };
inline const juce::String sidechainMode { "sidechainMode" };
inline const juce::String sidechainParameter { "sidechainParameter" };
inline const juce::StringArray all {
    collapsed, unsortedCategory, categories, hiddenCategories,
    index, id, replaces, replacesSwitch,
    replaced, name, blob, style,
    hidden, disabled, skipSelfTest, newModel,
    captureType, pinned, pluginId, sidechainMode,
    sidechainParameter,
};
} // namespace modelBrowser

// Preset sources
namespace presetSources
{
inline const juce::String factoryPresets { "factoryPresets" };
inline const juce::String userPresets { "userPresets" };
inline const juce::StringArray all {
    factoryPresets, userPresets,
};
} // namespace presetSources

// Category entries
namespace categoryEntry
{
inline const juce::String index { "index" };
inline const juce::String id { "id" };
inline const juce::String subCategories { "subCategories" };
inline const juce::String hiddenModels { "hiddenModels" };
inline const juce::StringArray all {
    index, id, subCategories, hiddenModels,
};
} // namespace categoryEntry

// Tempo
namespace tempo
{
inline const juce::String tapTempo { "tapTempo" };
inline const juce::StringArray all {
    tapTempo,
};
} // namespace tempo

// Metronome and count-in
namespace metronome
{
inline const juce::String enabled { "enabled" };
inline const juce::String prerollEnabled { "prerollEnabled" };
inline const juce::String currentBeat { "currentBeat" };
inline const juce::String currentBar { "currentBar" };
inline const juce::String currentTick { "currentTick" };
inline const juce::String countInBeatsRemaining { "countInBeatsRemaining" };
inline const juce::String countInBarsRemaining { "countInBarsRemaining" };
inline const juce::StringArray all {
    enabled, prerollEnabled, currentBeat, currentBar,
    currentTick, countInBeatsRemaining, countInBarsRemaining,
};
} // namespace metronome

// Device settings
namespace deviceSettings
{
inline const juce::String deviceSettings { "deviceSettings" };
inline const juce::String gigviewStompAccessEnabled { "gigviewStompAccessEnabled" };
inline const juce::String gigviewFootswitchAccessText { "gigviewFootswitchAccessText" };
inline const juce::String gigviewFootswitchAccessIconBounds { "gigviewFootswitchAccessIconBounds" };
inline const juce::String midiClockOut { "midiClockOut" };
inline const juce::String midiClockIn { "midiClockIn" };
inline const juce::String internalMidiClockEnabled { "internalMidiClockEnabled" };
inline const juce::String externalMidiClockTempoValue { "externalMidiClockTempoValue" };
inline const juce::String externalMidiClockOutOfRange { "externalMidiClockOutOfRange" };
inline const juce::String midiOverUSB { "midiOverUSB" };
inline const juce::String ignoreDuplicatePC { "ignoreDuplicatePC" };
inline const juce::String midiThru { "midiThru" };
inline const juce::String midiChannel { "midiChannel" };
inline const juce::StringArray all {
    deviceSettings, gigviewStompAccessEnabled, gigviewFootswitchAccessText, gigviewFootswitchAccessIconBounds,
    midiClockOut, midiClockIn, internalMidiClockEnabled, externalMidiClockTempoValue,
    externalMidiClockOutOfRange, midiOverUSB, ignoreDuplicatePC, midiThru,
    midiChannel,
};
} // namespace deviceSettings

// Device settings browser
namespace deviceSettingsBrowser
{
inline const juce::String deviceSettingsBrowser { "deviceSettingsBrowser" };
inline const juce::String deviceSettingsBrowserModel_xml { "deviceSettingsBrowserModel.xml" };
inline const juce::String selectedIO { "selectedIO" };
inline const juce::String selectedCaptureVersion { "selectedCaptureVersion" };
inline const juce::StringArray all {
    deviceSettingsBrowser, deviceSettingsBrowserModel_xml, selectedIO, selectedCaptureVersion,
};
} // namespace deviceSettingsBrowser

// Capture items
namespace captureItem
{
inline const juce::String name { "name" };
inline const juce::String author { "author" };
inline const juce::String authorId { "authorId" };
inline const juce::String instrument { "instrument" };
inline const juce::String date { "date" };
inline const juce::String type { "type" };
inline const juce::String version { "version" };
inline const juce::String gain { "gain" };
inline const juce::String key { "key" };
inline const juce::String folder { "folder" };
inline const juce::String folderKey { "folderKey" };
inline const juce::String isFactory { "isFactory" };
inline const juce::String isDownloads { "isDownloads" };
inline const juce::String isCloud { "isCloud" };
inline const juce::String isDownloading { "isDownloading" };
inline const juce::String pinned { "pinned" };
inline const juce::String cloudProductId { "cloudProductId" };
inline const juce::String captureJobCanUse { "captureJobCanUse" };
inline const juce::StringArray all {
    name, author, authorId, instrument,
    date, type, version, gain,
    key, folder, folderKey, isFactory,
    isDownloads, isCloud, isDownloading, pinned,
    cloudProductId, captureJobCanUse,
};
} // namespace captureItem

// Capture browser filters and sorting
namespace captureBrowserFilter
{
inline const juce::String sortMode { "sortMode" };
inline const juce::String searchString { "searchString" };
inline const juce::String captureJobCanUse { "captureJobCanUse" };
inline const juce::String sortAscending { "sortAscending" };
inline const juce::String timeFilter { "timeFilter" };
inline const juce::String captureFilterVersion { "captureFilterVersion" };
inline const juce::String guitar { "guitar" };
inline const juce::String bass { "bass" };
inline const juce::String synth { "synth" };
inline const juce::String vocal { "vocal" };
inline const juce::String other { "other" };
inline const juce::String amp { "amp" };
inline const juce::String combo { "combo" };
inline const juce::String ampCab { "ampCab" };
inline const juce::String cab { "cab" };
inline const juce::String pedal { "pedal" };
inline const juce::String compressor { "compressor" };
inline const juce::String fuzz { "fuzz" };
inline const juce::String overdrive { "overdrive" };
inline const juce::String nextTimeFilter { "nextTimeFilter" };
inline const juce::String nextCaptureFilterVersion { "nextCaptureFilterVersion" };
inline const juce::String nextGuitar { "nextGuitar" };
inline const juce::String nextBass { "nextBass" };
inline const juce::String nextSynth { "nextSynth" };
inline const juce::String nextVocal { "nextVocal" };
inline const juce::String nextOther { "nextOther" };
inline const juce::String nextAmp { "nextAmp" };
inline const juce::String nextCombo { "nextCombo" };
inline const juce::String nextAmpCab { "nextAmpCab" };
inline const juce::String nextCab { "nextCab" };
inline const juce::String nextPedal { "nextPedal" };
inline const juce::String nextCompressor { "nextCompressor" };
inline const juce::String nextFuzz { "nextFuzz" };
inline const juce::String nextOverdrive { "nextOverdrive" };
inline const juce::String deviceBrowserSortModeButton { "deviceBrowserSortModeButton" };
inline const juce::StringArray all {
    sortMode, searchString, captureJobCanUse, sortAscending,
    timeFilter, captureFilterVersion, guitar, bass,
    synth, vocal, other, amp,
    combo, ampCab, cab, pedal,
    compressor, fuzz, overdrive, nextTimeFilter,
    nextCaptureFilterVersion, nextGuitar, nextBass, nextSynth,
    nextVocal, nextOther, nextAmp, nextCombo,
    nextAmpCab, nextCab, nextPedal, nextCompressor,
    nextFuzz, nextOverdrive, deviceBrowserSortModeButton,
};
} // namespace captureBrowserFilter

// Capture default parameters
namespace captureDefaultParameters
{
inline const juce::String captureDefaultParametersModel_xml { "captureDefaultParametersModel.xml" };
inline const juce::String value { "value" };
inline const juce::StringArray all {
    captureDefaultParametersModel_xml, value,
};
} // namespace captureDefaultParameters

// Preset items
namespace presetItem
{
inline const juce::String preset { "preset" };
inline const juce::String presetModel_xml { "presetModel.xml" };
inline const juce::String name { "name" };
inline const juce::String author { "author" };
inline const juce::String authorId { "authorId" };
inline const juce::String instrument { "instrument" };
inline const juce::String date { "date" };
inline const juce::String isSaved { "isSaved" };
inline const juce::String index { "index" };
inline const juce::String key { "key" };
inline const juce::String folder { "folder" };
inline const juce::String folderKey { "folderKey" };
inline const juce::String isFactory { "isFactory" };
inline const juce::String isDownloads { "isDownloads" };
inline const juce::String isCloud { "isCloud" };
inline const juce::String isDownloading { "isDownloading" };
inline const juce::String cloudProductId { "cloudProductId" };
inline const juce::String isFavorite { "isFavorite" };
inline const juce::String isPlugin { "isPlugin" };
inline const juce::String briskoVersion { "briskoVersion" };
inline const juce::StringArray all {
    preset, presetModel_xml, name, author,
    authorId, instrument, date, isSaved,
    index, key, folder, folderKey,
    isFactory, isDownloads, isCloud, isDownloading,
    cloudProductId, isFavorite, isPlugin, briskoVersion,
};
} // namespace presetItem

// Impulse-response items
namespace irItem
{
inline const juce::String ir { "ir" };
inline const juce::String irModel_xml { "irModel.xml" };
inline const juce::String name { "name" };
inline const juce::String author { "author" };
inline const juce::String authorId { "authorId" };
inline const juce::String date { "date" };
inline const juce::String key { "key" };
inline const juce::String folder { "folder" };
inline const juce::String folderKey { "folderKey" };
inline const juce::String isFactory { "isFactory" };
inline const juce::String isCloud { "isCloud" };
inline const juce::String cloudProductId { "cloudProductId" };
inline const juce::StringArray all {
    ir, irModel_xml, name, author,
    authorId, date, key, folder,
    folderKey, isFactory, isCloud, cloudProductId,
};
} // namespace irItem

// Grid preset browser
namespace gridPresetBrowser
{
inline const juce::String gridPresetBrowser { "gridPresetBrowser" };
inline const juce::String gridPresetBrowserModel_xml { "gridPresetBrowserModel.xml" };
inline const juce::String sortModeDownloads { "sortModeDownloads" };
inline const juce::String sortModeIsDescending { "sortModeIsDescending" };
inline const juce::String selectedItem { "selectedItem" };
inline const juce::StringArray all {
    gridPresetBrowser, gridPresetBrowserModel_xml, sortModeDownloads, sortModeIsDescending,
    selectedItem,
};
} // namespace gridPresetBrowser

// Cloud account state
namespace cloud
{
inline const juce::String cloud { "cloud" };
inline const juce::String malvorCloudModel_xml { "malvorCloudModel.xml" };
inline const juce::String selectedScreen { "selectedScreen" };
inline const juce::String loggedIn { "loggedIn" };
inline const juce::String loginEventFromPM { "loginEventFromPM" };
inline const juce::String signupNewsOffersAccepted { "signupNewsOffersAccepted" };
inline const juce::String lastLoginEmail { "lastLoginEmail" };
inline const juce::String userHasAvatarImage { "userHasAvatarImage" };
inline const juce::String downloadsRefreshLedShouldBeLit { "downloadsRefreshLedShouldBeLit" };
inline const juce::String numCloudCaptureProducts { "numCloudCaptureProducts" };
inline const juce::String cloudProductId { "cloudProductId" };
inline const juce::StringArray all {
    cloud, malvorCloudModel_xml, selectedScreen, loggedIn,
    loginEventFromPM, signupNewsOffersAccepted, lastLoginEmail, userHasAvatarImage,
    downloadsRefreshLedShouldBeLit, numCloudCaptureProducts, cloudProductId,
};
} // namespace cloud

// Directory browser
namespace directoryBrowser
{
inline const juce::String directoryBrowser { "directoryBrowser" };
inline const juce::String directoryBrowserModel_xml { "directoryBrowserModel.xml" };
inline const juce::String searchText { "searchText" };
inline const juce::String selectedSidebarItem { "selectedSidebarItem" };
inline const juce::String selectedSearchItem { "selectedSearchItem" };
inline const juce::String selectedPresetItem { "selectedPresetItem" };
inline const juce::String selectedPluginItem { "selectedPluginItem" };
inline const juce::String selectedPasteItem { "selectedPasteItem" };
inline const juce::String selectedCaptureItem { "selectedCaptureItem" };
inline const juce::String selectedIRItem { "selectedIRItem" };
inline const juce::String selectedRecentFavoritesItem { "selectedRecentFavoritesItem" };
inline const juce::String selectedRecentFavoritesMode { "selectedRecentFavoritesMode" };
inline const juce::String captureFilterVersion { "captureFilterVersion" };
inline const juce::String captureFilterAmp { "captureFilterAmp" };
inline const juce::String captureFilterComboAmp { "captureFilterComboAmp" };
inline const juce::String captureFilterAmpCab { "captureFilterAmpCab" };
inline const juce::String captureFilterCab { "captureFilterCab" };
inline const juce::String captureFilterPedal { "captureFilterPedal" };
inline const juce::String captureFilterOverdrive { "captureFilterOverdrive" };
inline const juce::String captureFilterFuzz { "captureFilterFuzz" };
inline const juce::String captureFilterCompressor { "captureFilterCompressor" };
inline const juce::String captureFilterDefault { "captureFilterDefault" };
inline const juce::String captureFilterOwn { "captureFilterOwn" };
inline const juce::StringArray all {
    directoryBrowser, directoryBrowserModel_xml, searchText, selectedSidebarItem,
    selectedSearchItem, selectedPresetItem, selectedPluginItem, selectedPasteItem,
    selectedCaptureItem, selectedIRItem, selectedRecentFavoritesItem, selectedRecentFavoritesMode,
    captureFilterVersion, captureFilterAmp, captureFilterComboAmp, captureFilterAmpCab,
    captureFilterCab, captureFilterPedal, captureFilterOverdrive, captureFilterFuzz,
    captureFilterCompressor, captureFilterDefault, captureFilterOwn,
};
} // namespace directoryBrowser

// Directory clipboards
namespace directoryClipboards
{
inline const juce::String directoryClipboards { "directoryClipboards" };
inline const juce::String directoryClipboardsModel_xml { "directoryClipboardsModel.xml" };
inline const juce::String activeSourceRole { "activeSourceRole" };
inline const juce::String presetsRetainedClipboard { "presetsRetainedClipboard" };
inline const juce::String presetsConsumedClipboard { "presetsConsumedClipboard" };
inline const juce::String pluginPresetsRetainedClipboard { "pluginPresetsRetainedClipboard" };
inline const juce::String pluginPresetsConsumedClipboard { "pluginPresetsConsumedClipboard" };
inline const juce::String capturesRetainedClipboard { "capturesRetainedClipboard" };
inline const juce::String capturesConsumedClipboard { "capturesConsumedClipboard" };
inline const juce::String irsRetainedClipboard { "irsRetainedClipboard" };
inline const juce::String irsConsumedClipboard { "irsConsumedClipboard" };
inline const juce::String directoryClipboardModel_xml { "directoryClipboardModel.xml" };
inline const juce::String sourceFolderKey { "sourceFolderKey" };
inline const juce::String pasteMethod { "pasteMethod" };
inline const juce::String hasBeenPasted { "hasBeenPasted" };
inline const juce::String copiedItems { "copiedItems" };
inline const juce::StringArray all {
    directoryClipboards, directoryClipboardsModel_xml, activeSourceRole, presetsRetainedClipboard,
    presetsConsumedClipboard, pluginPresetsRetainedClipboard, pluginPresetsConsumedClipboard, capturesRetainedClipboard,
    capturesConsumedClipboard, irsRetainedClipboard, irsConsumedClipboard, directoryClipboardModel_xml,
    sourceFolderKey, pasteMethod, hasBeenPasted, copiedItems,
};
} // namespace directoryClipboards

// Looper
namespace looper
{
inline const juce::String looper { "looper" };
inline const juce::String gridLooperModel_xml { "gridLooperModel.xml" };
inline const juce::String state { "state" };
inline const juce::String currentState { "currentState" };
inline const juce::String progress { "progress" };
inline const juce::String duplicateCycle { "duplicateCycle" };
inline const juce::String minWriteDisplacement { "minWriteDisplacement" };
inline const juce::String maxWriteDisplacement { "maxWriteDisplacement" };
inline const juce::String loopLength { "loopLength" };
inline const juce::String freeSamples { "freeSamples" };
inline const juce::String currentClock { "currentClock" };
inline const juce::String eventsWaitingForQuantize { "eventsWaitingForQuantize" };
inline const juce::String syncStartWaiting { "syncStartWaiting" };
inline const juce::String fixedDuplicateCycles { "fixedDuplicateCycles" };
inline const juce::String waitingForCycle { "waitingForCycle" };
inline const juce::String numDuplicateCycles { "numDuplicateCycles" };
inline const juce::String redoAvailable { "redoAvailable" };
inline const juce::String undoProgress { "undoProgress" };
inline const juce::String halfSpeed { "halfSpeed" };
inline const juce::String inReverse { "inReverse" };
inline const juce::String oneShotPlay { "oneShotPlay" };
inline const juce::String armed { "armed" };
inline const juce::String playArmed { "playArmed" };
inline const juce::StringArray all {
    looper, gridLooperModel_xml, state, currentState,
    progress, duplicateCycle, minWriteDisplacement, maxWriteDisplacement,
    loopLength, freeSamples, currentClock, eventsWaitingForQuantize,
    syncStartWaiting, fixedDuplicateCycles, waitingForCycle, numDuplicateCycles,
    redoAvailable, undoProgress, halfSpeed, inReverse,
    oneShotPlay, armed, playArmed,
};
} // namespace looper

// Browser list entries
namespace browserListEntry
{
inline const juce::String irBrowserModel { "irBrowserModel" };
inline const juce::String index { "index" };
inline const juce::String id { "id" };
inline const juce::String name { "name" };
inline const juce::String hidden { "hidden" };
inline const juce::String pluginId { "pluginId" };
inline const juce::String collapsed { "collapsed" };
inline const juce::String hiddenModels { "hiddenModels" };
inline const juce::StringArray all {
    irBrowserModel, index, id, name,
    hidden, pluginId, collapsed, hiddenModels,
};
} // namespace browserListEntry

// Special presets
namespace specialPresets
{
inline const juce::String specialPresets { "specialPresets" };
inline const juce::String activeVirtualDevicePreset { "activeVirtualDevicePreset" };
inline const juce::String activeIOSettingsPreset { "activeIOSettingsPreset" };
inline const juce::String activeGlobalEQPreset { "activeGlobalEQPreset" };
inline const juce::String activeVelmoCapturePreset { "activeVelmoCapturePreset" };
inline const juce::String activeVelmoCapture2Preset { "activeVelmoCapture2Preset" };
inline const juce::String specialPresetsBrowser { "specialPresetsBrowser" };
inline const juce::String virtualDeviceIndexPathOnGrid { "virtualDeviceIndexPathOnGrid" };
inline const juce::String selectedFolderId { "selectedFolderId" };
inline const juce::String userPresetsSourceModel { "userPresetsSourceModel" };
inline const juce::String factoryPresetsSourceModel { "factoryPresetsSourceModel" };
inline const juce::String specialPresetType { "specialPresetType" };
inline const juce::String activeSpecialPresetProperty { "activeSpecialPresetProperty" };
inline const juce::StringArray all {
    specialPresets, activeVirtualDevicePreset, activeIOSettingsPreset, activeGlobalEQPreset,
    activeVelmoCapturePreset, activeVelmoCapture2Preset, specialPresetsBrowser, virtualDeviceIndexPathOnGrid,
    selectedFolderId, userPresetsSourceModel, factoryPresetsSourceModel, specialPresetType,
    activeSpecialPresetProperty,
};
} // namespace specialPresets

// Input and output settings and meters
namespace ioSettings
{
inline const juce::String plugged { "plugged" };
inline const juce::String level { "level" };
inline const juce::String select { "select" };
inline const juce::String in1lMeter { "in1lMeter" };
inline const juce::String in1rMeter { "in1rMeter" };
inline const juce::String in2lMeter { "in2lMeter" };
inline const juce::String in3lMeter { "in3lMeter" };
inline const juce::String in3rMeter { "in3rMeter" };
inline const juce::String in4lMeter { "in4lMeter" };
inline const juce::String in4rMeter { "in4rMeter" };
inline const juce::String out1lMeter { "out1lMeter" };
inline const juce::String out1rMeter { "out1rMeter" };
inline const juce::String out2lMeter { "out2lMeter" };
inline const juce::String out2rMeter { "out2rMeter" };
inline const juce::String out3lMeter { "out3lMeter" };
inline const juce::String out3rMeter { "out3rMeter" };
inline const juce::String out4lMeter { "out4lMeter" };
inline const juce::String out4rMeter { "out4rMeter" };
inline const juce::String dryWet { "dryWet" };
inline const juce::String selectedSection { "selectedSection" };
inline const juce::StringArray all {
    plugged, level, select, in1lMeter,
    in1rMeter, in2lMeter, in3lMeter, in3rMeter,
    in4lMeter, in4rMeter, out1lMeter, out1rMeter,
    out2lMeter, out2rMeter, out3lMeter, out3rMeter,
    out4lMeter, out4rMeter, dryWet, selectedSection,
};
} // namespace ioSettings

// Parameter values
namespace parameterValue
{
inline const juce::String type { "type" };
inline const juce::String value { "value" };
inline const juce::String ledValue { "ledValue" };
inline const juce::String toggledState { "toggledState" };
inline const juce::String defaultValue { "defaultValue" };
inline const juce::StringArray all {
    type, value, ledValue, toggledState,
    defaultValue,
};
} // namespace parameterValue

// Preset program model
namespace program
{
inline const juce::String name { "name" };
inline const juce::String icon { "icon" };
inline const juce::String metadata { "metadata" };
inline const juce::String dynamicSteps { "dynamicSteps" };
inline const juce::String index { "index" };
inline const juce::String expression { "expression" };
inline const juce::String expressionMin { "expressionMin" };
inline const juce::String expressionMax { "expressionMax" };
inline const juce::String sceneMode { "sceneMode" };
inline const juce::String parameterIndex { "parameterIndex" };
inline const juce::String type { "type" };
inline const juce::String code { "code" };
inline const juce::String dirty { "dirty" };
inline const juce::String text { "text" };
inline const juce::String channel { "channel" };
inline const juce::String param1 { "param1" };
inline const juce::String param2 { "param2" };
inline const juce::String param3 { "param3" };
inline const juce::String source { "source" };
inline const juce::String colour { "colour" };
inline const juce::String bypass { "bypass" };
inline const juce::String column { "column" };
inline const juce::String mute { "mute" };
inline const juce::String row { "row" };
inline const juce::String split { "split" };
inline const juce::String mix { "mix" };
inline const juce::String assigned { "assigned" };
inline const juce::String invert { "invert" };
inline const juce::String delayMs { "delayMs" };
inline const juce::String latchEmulation { "latchEmulation" };
inline const juce::String stompIndex { "stompIndex" };
inline const juce::String stompType { "stompType" };
inline const juce::String multipleText { "multipleText" };
inline const juce::String isMomentary { "isMomentary" };
inline const juce::String parameters { "parameters" };
inline const juce::String expressionBypassInfo { "expressionBypassInfo" };
inline const juce::String expressionSwitchMuteInfo { "expressionSwitchMuteInfo" };
inline const juce::String expressionSwitchSoloInfo { "expressionSwitchSoloInfo" };
inline const juce::String id { "id" };
inline const juce::String notify_flag { "notify_flag" };
inline const juce::String captureType { "captureType" };
inline const juce::String sidechainSourceActive { "sidechainSourceActive" };
inline const juce::String sidechainSinkActive { "sidechainSinkActive" };
inline const juce::String models { "models" };
inline const juce::String splitControlPoints { "splitControlPoints" };
inline const juce::String splitters { "splitters" };
inline const juce::String mixers { "mixers" };
inline const juce::String inputControls { "inputControls" };
inline const juce::String outputControls { "outputControls" };
inline const juce::String splitBypasses { "splitBypasses" };
inline const juce::String mixBypasses { "mixBypasses" };
inline const juce::String input { "input" };
inline const juce::String output { "output" };
inline const juce::String tags { "tags" };
inline const juce::String layoutCodes1 { "layoutCodes1" };
inline const juce::String layoutCodes2 { "layoutCodes2" };
inline const juce::String chains { "chains" };
inline const juce::String bypasses { "bypasses" };
inline const juce::String tempoPrograms { "tempoPrograms" };
inline const juce::String midiMessages { "midiMessages" };
inline const juce::String sceneLabels { "sceneLabels" };
inline const juce::String sceneColours { "sceneColours" };
inline const juce::String stompLabels { "stompLabels" };
inline const juce::String stompModes { "stompModes" };
inline const juce::String stompMomentaryEntries { "stompMomentaryEntries" };
inline const juce::String hash { "hash" };
inline const juce::String date { "date" };
inline const juce::String volume { "volume" };
inline const juce::String pan { "pan" };
inline const juce::String defaultScene { "defaultScene" };
inline const juce::String authorName { "authorName" };
inline const juce::String authorId { "authorId" };
inline const juce::String createdVersion { "createdVersion" };
inline const juce::String modifiedVersion { "modifiedVersion" };
inline const juce::String oldestCompatibleVersion { "oldestCompatibleVersion" };
inline const juce::String cloudId { "cloudId" };
inline const juce::String description { "description" };
inline const juce::String recompileCode1 { "recompileCode1" };
inline const juce::String recompileCode2 { "recompileCode2" };
inline const juce::StringArray all {
    name, icon, metadata, dynamicSteps,
    index, expression, expressionMin, expressionMax,
    sceneMode, parameterIndex, type, code,
    dirty, text, type, channel,
    param1, param2, param3, source,
    colour, text, bypass, column,
    sceneMode, mute, row, split,
    mix, assigned, type, invert,
    delayMs, latchEmulation, row, column,
    stompIndex, stompType, index, text,
    multipleText, isMomentary, stompIndex, parameters,
    expressionBypassInfo, expressionSwitchMuteInfo, expressionSwitchSoloInfo, id,
    column, notify_flag, captureType, sidechainSourceActive,
    sidechainSinkActive, models, splitControlPoints, splitters,
    mixers, inputControls, outputControls, splitBypasses,
    mixBypasses, index, input, output,
    tags, layoutCodes1, layoutCodes2, chains,
    bypasses, tempoPrograms, midiMessages, sceneLabels,
    sceneColours, stompLabels, stompModes, stompMomentaryEntries,
    name, hash, date, volume,
    pan, defaultScene, authorName, authorId,
    createdVersion, modifiedVersion, oldestCompatibleVersion, cloudId,
    description, recompileCode1, recompileCode2,
};
} // namespace program
} // namespace velmo::malvor::properties
