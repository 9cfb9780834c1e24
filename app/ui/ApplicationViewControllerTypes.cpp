/*
 * Lists the application's screens as pairs of an identifier string and the view controller class
 * that stands behind it. The strings come first, as named arrays in an unnamed namespace; after
 * them one explicit instantiation of ViewControllerCreator per string joins it to its class, and
 * for nine of them to a definition class too. The rows keep the order of the constants, and each
 * constant is used in exactly one row. The rows are declarations, not calls, so the registration
 * function near the end names none of them and only asks for the factory. A new screen needs an
 * include, a constant and a row.
 */
#include "app/ui/ApplicationViewControllerTypes.h"

#include "app/ui/shell/ApplicationSuspendedViewController.h"
#include "app/ui/shell/ApplicationViewController.h"
#include "app/ui/shell/ConnectionStateViewController.h"
#include "app/ui/shell/IntroScreenViewController.h"
#include "app/ui/shell/MalvorDialogViewController.h"
#include "app/ui/shell/ToastViewController.h"
// Disconnected and booting screens, version mismatch dialog.
#include "app/ui/shell/BootingStateViewController.h"
#include "app/ui/shell/DisconnectedStateViewController.h"
#include "app/ui/shell/VersionMismatchViewController.h"
// Device list.
#include "app/ui/shell/ConnectionStateListViewController.h"
// Sections and bulk operation progress dialog.
#include "app/ui/shell/BulkOpInfoViewController.h"
#include "app/ui/shell/SectionsViewController.h"
#include "velmo_mvc_controllers/controllers/MultiplexerViewController.h"
// Main view.
#include "app/ui/shell/MainViewController.h"
// Top bar.
#include "app/ui/shell/MasterVolumeAssignmentPopupViewController.h"
#include "app/ui/shell/TopBarViewController.h"
// Bottom bar.
#include "app/ui/shell/BottomBarViewController.h"
// Cloud section: the cloud screen, its library page and the sign-in prompt.
#include "app/ui/cloud/CloudBrowserViewController.h"
#include "app/ui/cloud/CloudNeedToLoginViewController.h"
#include "app/ui/cloud/CloudViewController.h"
// Library sections: the select-all checkbox.
#include "app/ui/directory/GlobalCheckboxViewController.h"
// Firmware updater screen.
#include "app/ui/shell/UpdaterViewController.h"
// About, help and developer-options dialogs.
#include "app/ui/shell/AboutViewController.h"
#include "app/ui/shell/DeveloperOptionsViewController.h"
#include "app/ui/shell/HelpViewController.h"
// User profile popup.
#include "app/ui/shell/UserProfileViewController.h"
#include "app/ui/grid/GridEditorViewController.h"
// Capture screen: the host, the version picker and the error alert.
#include "app/ui/capture/CaptureErrorMessageViewController.h"
#include "app/ui/capture/CaptureVersionPickerViewController.h"
#include "app/ui/capture/VelmoCaptureViewController.h"
#include "app/ui/directory/SortModeViewController.h"
#include "app/ui/directory/SortModeViewControllerDefinition.h"
// Settings, I/O, global EQ and account screens.
#include "app/ui/settings/DeviceSettingsAboutUsViewController.h"
#include "app/ui/settings/DeviceSettingsBackupsViewController.h"
#include "app/ui/settings/DeviceSettingsBrightnessViewController.h"
#include "app/ui/settings/DeviceSettingsConnectionViewController.h"
#include "app/ui/settings/DeviceSettingsDeviceInfoViewController.h"
#include "app/ui/settings/DeviceSettingsDiskSpaceViewController.h"
#include "app/ui/settings/DeviceSettingsDomainSettingsViewController.h"
#include "app/ui/settings/DeviceSettingsDynamicLatencyCompensationViewController.h"
#include "app/ui/settings/DeviceSettingsFactoryResetViewController.h"
#include "app/ui/settings/DeviceSettingsGigviewAccessViewController.h"
#include "app/ui/settings/DeviceSettingsGlobalBypassViewController.h"
#include "app/ui/settings/DeviceSettingsHoldTimingViewController.h"
#include "app/ui/settings/DeviceSettingsMasterVolumeKnobAssignmentViewController.h"
#include "app/ui/settings/DeviceSettingsMidiSettingsViewController.h"
#include "app/ui/settings/DeviceSettingsMyAccountEditProfileViewController.h"
#include "app/ui/settings/DeviceSettingsMyAccountPasswordResetViewController.h"
#include "app/ui/settings/DeviceSettingsMyAccountProfileViewController.h"
#include "app/ui/settings/DeviceSettingsMyAccountSigninViewController.h"
#include "app/ui/settings/DeviceSettingsMyAccountSignupViewController.h"
#include "app/ui/settings/DeviceSettingsMyAccountViewController.h"
#include "app/ui/settings/DeviceSettingsPowerFunctionsViewController.h"
#include "app/ui/settings/DeviceSettingsPowerOnModeViewController.h"
#include "app/ui/settings/DeviceSettingsReloadActiveViewController.h"
#include "app/ui/settings/DeviceSettingsSceneBypassViewController.h"
#include "app/ui/settings/DeviceSettingsScreenLockViewController.h"
#include "app/ui/settings/DeviceSettingsSendReportViewController.h"
#include "app/ui/settings/DeviceSettingsStompModeBypassAssignmentViewController.h"
#include "app/ui/settings/DeviceSettingsTunerTempoSwapAssignmentViewController.h"
#include "app/ui/settings/DeviceSettingsUpdatesViewController.h"
#include "app/ui/settings/DeviceSettingsViewController.h"
#include "app/ui/iosettings/GlobalEQSettingViewController.h"
#include "app/ui/iosettings/GlobalEQSettingViewControllerDefinition.h"
#include "app/ui/iosettings/GlobalEQViewController.h"
#include "app/ui/iosettings/IOSettingViewController.h"
#include "app/ui/iosettings/IOSettingViewControllerDefinition.h"
#include "app/ui/iosettings/IOSettingsPortsPanelViewController.h"
#include "app/ui/iosettings/IOSettingsViewController.h"
// Capture wizard: its I/O panel and connection diagram.
#include "app/ui/capture/VelmoCaptureConnectionDiagramViewController.h"
#include "app/ui/capture/VelmoCaptureIOPanelViewController.h"
#include "app/ui/capture/VelmoCaptureIRLoaderViewController.h"
// Bulk rename and capture filter dialogs.
#include "app/ui/directory/DirectoryBulkRenameViewController.h"
#include "app/ui/directory/DirectoryCaptureFilterViewController.h"
// Input, output and expression-pedal browsers.
#include "app/ui/expressionBrowser/ExpressionBrowserViewController.h"
#include "app/ui/portBrowser/InputBrowserViewController.h"
#include "app/ui/portBrowser/OutputBrowserViewController.h"
// Capture flows: the two versions' wizards.
#include "app/ui/capture/VelmoCaptureVersion1ViewController.h"
#include "app/ui/capture/VelmoCaptureVersion2ViewController.h"
// Panel headers and the save-special-preset dialog.
#include "app/ui/grid/SaveSpecialPresetViewController.h"
#include "app/ui/panels/CategoryAndModelNameViewController.h"
// Library presets section.
#include "app/ui/directory/DirectoryPresetsViewController.h"
#include "app/ui/directory/PresetWindowViewController.h"
// Model panel.
#include "app/ui/panels/ModelPanelViewController.h"
// Library sidebar.
#include "app/ui/directory/DirectoryBrowserViewController.h"
// Library captures section.
#include "app/ui/directory/DirectoryCapturesViewController.h"
// Preset edit window.
#include "app/ui/directory/DirectoryPresetEditWindowViewController.h"
// Library plug-in presets section.
#include "app/ui/directory/DirectoryPluginPresetsViewController.h"
// Port panels.
#include "app/ui/panels/InputPanelViewController.h"
#include "app/ui/panels/MinivoicerPanelViewController.h"
#include "app/ui/panels/OutputPanelViewController.h"
#include "app/ui/panels/PortsPanelViewController.h"
// Library impulse-response section.
#include "app/ui/directory/DirectoryIRsViewController.h"
#include "velmo_mvc_controllers/controllers/ViewControllerCreator.h"
// IR loading window.
#include "app/ui/directory/DirectoryIRLoadingWindowViewController.h"
// Plug-in preset converter window.
#include "app/ui/directory/DirectoryPluginPresetConverterWindowViewController.h"
// Model browser.
#include "app/ui/modelBrowser/DeviceBrowserViewController.h"
// Grid screen.
#include "app/ui/grid/GridModelPanelViewController.h"
#include "app/ui/grid/GridViewController.h"
#include "app/ui/panels/FalkoDelayPanelViewController.h"
// Directory screen: the screen and its bank column.
#include "app/ui/directory/DirectoryBankBrowserViewController.h"
#include "app/ui/directory/DirectoryViewController.h"
// Library search and favourites: the search results, the search field, the favourites and recents.
#include "app/ui/directory/DirectorRecentFavoritesViewController.h"
#include "app/ui/directory/DirectorySearchFieldViewController.h"
#include "app/ui/directory/DirectorySearchViewController.h"
// Grid top bar.
#include "app/ui/grid/GridPresetWindowViewController.h"
#include "app/ui/grid/GridTopBarViewController.h"
#include "app/ui/grid/SceneSelectorViewController.h"
// Tuner, tempo and preset MIDI out dialogs; Odrins, single IR loader and Sevrin panels.
#include "app/ui/dialogs/PresetMidiOutViewController.h"
#include "app/ui/dialogs/TempoViewController.h"
#include "app/ui/dialogs/TunerViewController.h"
#include "app/ui/panels/IrLoaderSinglePanelViewController.h"
#include "app/ui/panels/OdrinsAmpPanelViewController.h"
#include "app/ui/panels/SevrinPanelViewController.h"
#include "app/ui/panels/SevrinEqGraphViewController.h"
#include "app/ui/panels/SevrinFilterPanelViewController.h"
#include "app/ui/panels/SevrinParametricEqViewController.h"
// Custom IR browser and the capture's IR picker.
#include "app/ui/capture/VelmoCapturePickIrViewController.h"
#include "app/ui/panels/CustomIrBrowserViewController.h"
// Capture cabinet step.
#include "app/ui/capture/VelmoCaptureCabsimViewController.h"
// Special presets window.
#include "app/ui/shell/SpecialPresetWindowViewController.h"
// Dual IR loader panel.
#include "app/ui/panels/IrLoaderDualPanelViewController.h"
// Parametric and graphic EQ panels.
#include "app/ui/panels/GraphicEqPanelViewController.h"
#include "app/ui/panels/ParametricEqBandViewController.h"
#include "app/ui/panels/ParametricEqPanelViewController.h"
// Gig view: the strip, its preset and scene panels, the modes configuration and the scene swap window.
#include "app/ui/gigview/GigviewHybridModeViewController.h"
#include "app/ui/gigview/GigviewPanelViewController.h"
#include "app/ui/gigview/GigviewPresetPanelViewController.h"
#include "app/ui/gigview/GigviewScenePanelViewController.h"
#include "app/ui/gigview/GigviewSceneSwapModalViewController.h"
#include "app/ui/gigview/GigviewStompPanelViewController.h"
// Cabinet panels: the cabinet block's panel and the Sevrin block's cabinet part.
#include "app/ui/panels/CabsimPanelViewController.h"
#include "app/ui/panels/SevrinCabsimPanelViewController.h"
// Mono synth panel and the synth top bars.
#include "app/ui/panels/synth/DrawbarOrganCabinetViewController.h"
#include "app/ui/panels/synth/DrawbarOrganDrawbarViewController.h"
#include "app/ui/panels/synth/DrawbarOrganGlobalViewController.h"
#include "app/ui/panels/synth/DrawbarOrganPanelViewController.h"
#include "app/ui/panels/synth/DrawbarOrganRotorViewController.h"
#include "app/ui/panels/synth/DrawbarOrganTopBarViewController.h"
#include "app/ui/panels/synth/MonosynthArpeggiatorViewController.h"
#include "app/ui/panels/synth/MonosynthFilterViewController.h"
#include "app/ui/panels/synth/MonosynthGlobalSettingsViewController.h"
#include "app/ui/panels/synth/MonosynthOscillatorViewController.h"
#include "app/ui/panels/synth/MonosynthPanelViewController.h"
#include "app/ui/panels/synth/MonosynthTopBarViewController.h"
#include "app/ui/panels/synth/MultivoicerGlobalSettingsViewController.h"
#include "app/ui/panels/synth/MultivoicerPanelViewController.h"
#include "app/ui/panels/synth/MultivoicerVoicePanelViewController.h"
#include "app/ui/panels/synth/MultivoicerVoicesViewController.h"
// Effect panels: the splitter and mixer of a chain pair, the pattern tremolo.
#include "app/ui/panels/PatternTremoloPanelViewController.h"
#include "app/ui/panels/SplitterMixerPanelViewController.h"
// Effect panels: the symphonic reverb, its layers and its settings.
#include "app/ui/panels/SymphonicReverbGlobalSettingsPanelViewController.h"
#include "app/ui/panels/SymphonicReverbLayerPanelViewController.h"
#include "app/ui/panels/SymphonicReverbPanelViewController.h"
// Effect panels: the pitch delay and its taps.
#include "app/ui/panels/PitchDelayPanelViewController.h"
#include "app/ui/panels/PitchDelayTapPanelViewController.h"
// Looper panel and its transport strip.
#include "app/ui/panels/LooperPanelViewController.h"
#include "app/ui/panels/LooperTransportViewController.h"

// The application's view-controller table: an identifier constant and one
// velmo::mvc::ViewControllerCreator row per screen, at file scope, e.g.
//
//     constexpr char gridViewControllerType[] = "gridViewController";
//     template struct velmo::mvc::ViewControllerCreator<gridViewControllerType, velmo::malvor::common::GridViewController>;
//
// A screen gets its row when its controller class lands ("sortModeViewController" with its
// own definition class as the third argument).

namespace velmo::malvor::common
{
namespace
{
// Root view and connection screen: the root, the connection screen, the intro, the suspended
// screen and the application's dialog base.
constexpr char applicationViewControllerType[] = "applicationViewController";
// A named array is needed because a string literal cannot itself be a template argument, while an
// array with static storage can.
constexpr char connectionStateViewControllerType[] = "connectionStateViewController";
// A template argument of this kind is told apart by the array, not by its text. A second array
// holding the same text would count as a different argument, so the compiler would not report a
// duplicated identifier.
constexpr char introScreenViewControllerType[] = "introScreenViewController";
// The suspended screen is an entry of its own beside the connection screen, with its own
// controller class, and not a state of that screen.
constexpr char applicationSuspendedViewControllerType[] = "applicationSuspendedViewController";
// Stands for the dialog base itself. Dialogs such as about, help and tuner have their own
// constants further down.
constexpr char malvorDialogViewControllerType[] = "malvorDialogViewController";
// Toasts.
constexpr char toastViewControllerType[] = "toastViewController";
// Disconnected and booting screens, version mismatch dialog.
constexpr char bootingStateViewControllerType[] = "bootingStateViewController";
// Easily confused with "connectionStateViewController": the two identifiers differ only in the
// prefix, and both name a screen in this table.
constexpr char disconnectedStateViewControllerType[] = "disconnectedStateViewController";
// The controller's header sits with the connection screens in the shell folder, and its row
// follows theirs.
constexpr char versionMismatchViewControllerType[] = "versionMismatchViewController";
// Device list.
constexpr char connectionStateListViewControllerType[] = "connectionStateListViewController";
// Sections and bulk operation progress dialog.
constexpr char sectionsViewControllerType[] = "sectionsViewController";
// Keeps the shortened "bulkOp" of its class name. Writing it out in full would make another
// identifier that no row carries.
constexpr char bulkOpInfoViewControllerType[] = "bulkOpInfoViewController";
// Main view.
constexpr char mainViewControllerType[] = "mainViewController";
// Top bar.
constexpr char topBarViewControllerType[] = "topBarViewController";
// Bottom bar.
constexpr char bottomBarViewControllerType[] = "bottomBarViewController";
// Belongs with the top bar, where its header is included, although it stands after the bottom
// bar's constant. Its row keeps the same place. The settings page for the volume knob is a
// separate entry, "deviceSettingsMasterVolumeKnobAssignmentViewController".
constexpr char masterVolumeAssignmentPopupViewControllerType[] = "masterVolumeAssignmentPopupViewController";
// Cloud section: the cloud screen, its library page and the sign-in prompt.
constexpr char cloudViewControllerType[] = "cloudViewController";
// The library page inside the cloud section. It is not the local library's sidebar, which is
// "directoryBrowserViewController".
constexpr char cloudBrowserViewControllerType[] = "cloudBrowserViewController";
// The cloud section's sign-in prompt, kept apart from the account settings' sign-in page,
// "deviceSettingsMyAccountSigninViewController".
constexpr char cloudNeedToLoginViewControllerType[] = "cloudNeedToLoginViewController";
// Library sections: the select-all checkbox.
constexpr char globalCheckboxViewControllerType[] = "globalCheckboxViewController";
// Firmware updater screen.
constexpr char updaterViewControllerType[] = "updaterViewController";
// About, help and developer-options dialogs.
constexpr char aboutViewControllerType[] = "aboutViewController";
// Of the three dialogs in this group only help has a row with a definition class, so its row must
// not be shortened to match its neighbours.
constexpr char helpViewControllerType[] = "helpViewController";
// The same plain form as the about dialog: an identifier and a class, with no definition class in
// the row.
constexpr char developerOptionsViewControllerType[] = "developerOptionsViewController";
// User profile popup.
constexpr char userProfileViewControllerType[] = "userProfileViewController";
// Grid editor.
constexpr char gridEditorViewControllerType[] = "gridEditorViewController";
// Capture screen: the host, the version picker and the error alert.
constexpr char velmoCaptureViewControllerType[] = "velmoCaptureViewController";
// Begins with "capture", not with "velmoCapture" as the host does; the class name has the same
// shorter prefix.
constexpr char captureVersionPickerViewControllerType[] = "captureVersionPickerViewController";
// Shares the shorter "capture" prefix with the version picker. The wizard steps further down use
// "velmoCapture", so the prefix alone does not find all the capture screens.
constexpr char captureErrorMessageViewControllerType[] = "captureErrorMessageViewController";
// Library sections: the sort-mode selector.
constexpr char sortModeViewControllerType[] = "sortModeViewController";
// Settings, I/O, global EQ and account screens (the multiple-choice pages' base has no row).
constexpr char deviceSettingsViewControllerType[] = "deviceSettingsViewController";
// From here to the password reset page the identifiers share the prefix "deviceSettings" and
// mirror their class names with a small first letter. This one is the settings page; the
// connection screen at start-up is "connectionStateViewController".
constexpr char deviceSettingsConnectionViewControllerType[] = "deviceSettingsConnectionViewController";
// "DeviceInfo" follows a prefix that already contains "device"; the doubled word is part of the
// identifier.
constexpr char deviceSettingsDeviceInfoViewControllerType[] = "deviceSettingsDeviceInfoViewController";
// A settings page, and so unrelated by name to the receivers that handle the unit's backup
// messages.
constexpr char deviceSettingsBackupsViewControllerType[] = "deviceSettingsBackupsViewController";
// One of the many settings pages whose row needs no definition class.
constexpr char deviceSettingsBrightnessViewControllerType[] = "deviceSettingsBrightnessViewController";
// Spelled "HoldTiming" in the constant, the text and the class alike.
constexpr char deviceSettingsHoldTimingViewControllerType[] = "deviceSettingsHoldTimingViewController";
// Locking the screen is a settings page and has nothing to do with the suspended screen, which has
// its own entry near the top.
constexpr char deviceSettingsScreenLockViewControllerType[] = "deviceSettingsScreenLockViewController";
// One of three identifiers with "Bypass" in them; the others are the global bypass and the stomp
// mode bypass assignment.
constexpr char deviceSettingsSceneBypassViewControllerType[] = "deviceSettingsSceneBypassViewController";
// The longer of the two master volume identifiers. The popup that belongs to the top bar has its
// own constant above.
constexpr char deviceSettingsMasterVolumeKnobAssignmentViewControllerType[] = "deviceSettingsMasterVolumeKnobAssignmentViewController";
// The text ends in "ReloadActive" without saying what is reloaded; the class name does the same,
// so search for this exact form.
constexpr char deviceSettingsReloadActiveViewControllerType[] = "deviceSettingsReloadActiveViewController";
// Carries both "Bypass" and "Assignment", so it turns up next to the scene bypass page as well as
// the knob assignment page in a search.
constexpr char deviceSettingsStompModeBypassAssignmentViewControllerType[] = "deviceSettingsStompModeBypassAssignmentViewController";
// "PowerOnMode" and "PowerFunctions" are two pages with two controllers; the shared word "Power"
// does not make them one.
constexpr char deviceSettingsPowerOnModeViewControllerType[] = "deviceSettingsPowerOnModeViewController";
// Names the tuner and the tempo together, but is separate from the dialogs "tunerViewController"
// and "tempoViewController".
constexpr char deviceSettingsTunerTempoSwapAssignmentViewControllerType[] = "deviceSettingsTunerTempoSwapAssignmentViewController";
// The longest of the settings texts that has no account prefix; the words are written in full here
// and in the class name.
constexpr char deviceSettingsDynamicLatencyCompensationViewControllerType[] = "deviceSettingsDynamicLatencyCompensationViewController";
// Says "Settings" twice, once in the shared prefix and once for the page. The preset's MIDI out
// dialog is another entry.
constexpr char deviceSettingsMidiSettingsViewControllerType[] = "deviceSettingsMidiSettingsViewController";
// Writes "Gigview" as one word with a single capital, as the gig view's own panels do with
// "gigview".
constexpr char deviceSettingsGigviewAccessViewControllerType[] = "deviceSettingsGigviewAccessViewController";
// The second of the two "Power" pages; its row stands some way from the first one's, with the same
// gap as here.
constexpr char deviceSettingsPowerFunctionsViewControllerType[] = "deviceSettingsPowerFunctionsViewController";
// Differs from "deviceSettingsSceneBypassViewController" in one word, so a row copied from that
// page needs both its arguments changed.
constexpr char deviceSettingsGlobalBypassViewControllerType[] = "deviceSettingsGlobalBypassViewController";
// The settings page about updates. The firmware updater screen is the separate entry
// "updaterViewController".
constexpr char deviceSettingsUpdatesViewControllerType[] = "deviceSettingsUpdatesViewController";
// Plain page, matched by a row without a definition class.
constexpr char deviceSettingsDiskSpaceViewControllerType[] = "deviceSettingsDiskSpaceViewController";
// The identifier only names the page; nothing in this table starts a reset.
constexpr char deviceSettingsFactoryResetViewControllerType[] = "deviceSettingsFactoryResetViewController";
// "AboutUs" is the settings page, while the about dialog is registered as "aboutViewController".
constexpr char deviceSettingsAboutUsViewControllerType[] = "deviceSettingsAboutUsViewController";
// The last word is "Report", not "Logs", although log messages have receivers of their own
// elsewhere in the program.
constexpr char deviceSettingsSendReportViewControllerType[] = "deviceSettingsSendReportViewController";
// Like the MIDI page it ends in "Settings" after a prefix that has the word already.
constexpr char deviceSettingsDomainSettingsViewControllerType[] = "deviceSettingsDomainSettingsViewController";
// The account page. The five constants after it extend its prefix with the name of one account
// screen each.
constexpr char deviceSettingsMyAccountViewControllerType[] = "deviceSettingsMyAccountViewController";
// Spelled "Signin" with one capital, in the text as in the class. UnlinkUserTask describes the
// sign-in screen as the one the account settings show after signing out.
constexpr char deviceSettingsMyAccountSigninViewControllerType[] = "deviceSettingsMyAccountSigninViewController";
// One letter pair away from the sign-in page: "Signup" against "Signin". A mix-up between the two
// still gives a valid constant name, so the compiler would not notice.
constexpr char deviceSettingsMyAccountSignupViewControllerType[] = "deviceSettingsMyAccountSignupViewController";
// The account's profile screen, not the profile popup, which is "userProfileViewController".
constexpr char deviceSettingsMyAccountProfileViewControllerType[] = "deviceSettingsMyAccountProfileViewController";
// The verb comes first, "EditProfile", so it does not sort next to the plain profile page.
constexpr char deviceSettingsMyAccountEditProfileViewControllerType[] = "deviceSettingsMyAccountEditProfileViewController";
// The last of the "deviceSettings" identifiers, thirty in all with the settings screen itself.
constexpr char deviceSettingsMyAccountPasswordResetViewControllerType[] = "deviceSettingsMyAccountPasswordResetViewController";
// Here two capitals become small: class IOSettingsViewController, identifier "ioSettings...".
// Lowering only the first letter of the class name would give a string that is not in the table.
constexpr char ioSettingsViewControllerType[] = "ioSettingsViewController";
// One letter shorter than the constant before it. The plural names the screen, the singular a
// controller with a definition class of its own, so a slip between them joins the wrong pair.
constexpr char ioSettingViewControllerType[] = "ioSettingViewController";
// Uses the plural "ioSettings" form. The panel of ports on the grid side is
// "portsPanelViewController".
constexpr char ioSettingsPortsPanelViewControllerType[] = "ioSettingsPortsPanelViewController";
// "EQ" is in capitals here, while the parametric, graphic and Sevrin equaliser identifiers write
// "Eq".
constexpr char globalEQViewControllerType[] = "globalEQViewController";
// Relates to "globalEQViewController" as the single I/O setting does to its screen: a separate
// controller with its own definition class.
constexpr char globalEQSettingViewControllerType[] = "globalEQSettingViewController";
// Capture wizard: its I/O panel and connection diagram.
constexpr char velmoCaptureIOPanelViewControllerType[] = "velmoCaptureIOPanelViewController";
// Not to be taken for the connection screens at the top of the table; this one is a part of the
// capture wizard.
constexpr char velmoCaptureConnectionDiagramViewControllerType[] = "velmoCaptureConnectionDiagramViewController";
// Capture wizard: the IR-loader step.
constexpr char velmoCaptureIRLoaderViewControllerType[] = "velmoCaptureIRLoaderViewController";
// Bulk rename and capture filter dialogs.
constexpr char directoryBulkRenameViewControllerType[] = "directoryBulkRenameViewController";
// Filters captures in the library, hence the "directory" prefix and not one of the capture
// prefixes.
constexpr char directoryCaptureFilterViewControllerType[] = "directoryCaptureFilterViewController";
// Input, output and expression-pedal browsers.
constexpr char inputBrowserViewControllerType[] = "inputBrowserViewController";
// The browser for output ports; the panel for an output is "outputPanelViewController".
constexpr char outputBrowserViewControllerType[] = "outputBrowserViewController";
// Its header lies in a folder of its own, expressionBrowser, while the input and output browsers
// share portBrowser.
constexpr char expressionBrowserViewControllerType[] = "expressionBrowserViewController";
// Capture flows: the two versions' wizards.
constexpr char velmoCaptureVersion1ViewControllerType[] = "velmoCaptureVersion1ViewController";
// Only the digit differs from version 1. Both flows are in the table at the same time, so neither
// replaces the other.
constexpr char velmoCaptureVersion2ViewControllerType[] = "velmoCaptureVersion2ViewController";
// Panel headers and the save-special-preset dialog.
constexpr char saveSpecialPresetViewControllerType[] = "saveSpecialPresetViewController";
// Names both things the header shows, in the order category, then model name; the class uses the
// same order.
constexpr char categoryAndModelNameViewControllerType[] = "categoryAndModelNameViewController";
// Library presets section.
constexpr char directoryPresetsViewControllerType[] = "directoryPresetsViewController";
// Model panel.
constexpr char modelPanelViewControllerType[] = "modelPanelViewController";
// Library sidebar.
constexpr char directoryBrowserViewControllerType[] = "directoryBrowserViewController";
// Library captures section.
constexpr char directoryCapturesViewControllerType[] = "directoryCapturesViewController";
// Model browser.
constexpr char deviceBrowserViewControllerType[] = "deviceBrowserViewController";
// Preset edit window.
constexpr char directoryPresetEditWindowViewControllerType[] = "directoryPresetEditWindowViewController";
// Library plug-in presets section.
constexpr char directoryPluginPresetsViewControllerType[] = "directoryPluginPresetsViewController";
// Port panels.
constexpr char portsPanelViewControllerType[] = "portsPanelViewController";
// The panel for an input, as opposed to "inputBrowserViewController", which names a browser.
constexpr char inputPanelViewControllerType[] = "inputPanelViewController";
// Follows the input panel in constants, includes and rows alike.
constexpr char outputPanelViewControllerType[] = "outputPanelViewController";
// Grouped with the port panels and included from the panels folder, whereas the similarly named
// multivoicer lives in panels/synth.
constexpr char minivoicerPanelViewControllerType[] = "minivoicerPanelViewController";
// Library impulse-response section.
constexpr char directoryIRsViewControllerType[] = "directoryIRsViewController";
// IR loading window.
constexpr char directoryIRLoadingWindowViewControllerType[] = "directoryIRLoadingWindowViewController";
// Plug-in preset converter window.
constexpr char directoryPluginPresetConverterWindowViewControllerType[] = "directoryPluginPresetConverterWindowViewController";
// Grid screen.
constexpr char gridViewControllerType[] = "gridViewController";
// Distinct from "modelPanelViewController": the grid has its own controller for its model panel.
constexpr char gridModelPanelViewControllerType[] = "gridModelPanelViewController";
// Listed with the grid screen although it is a single effect's panel; look for it here and not
// among the effect panels further down.
constexpr char falkoDelayPanelViewControllerType[] = "falkoDelayPanelViewController";
// Directory screen: the screen and its bank column.
constexpr char directoryViewControllerType[] = "directoryViewController";
// The bank column's identifier adds "Bank" to the sidebar's "directoryBrowserViewController".
constexpr char directoryBankBrowserViewControllerType[] = "directoryBankBrowserViewController";
// Library search and favourites: the search results, the search field, the favourites and recents.
constexpr char directorySearchViewControllerType[] = "directorySearchViewController";
// The field the search text is typed into; the results are shown by
// "directorySearchViewController", without "Field".
constexpr char directorySearchFieldViewControllerType[] = "directorySearchFieldViewController";
// The identifier and the class disagree here: the text says "directoryFileReferences", while its
// row names DirectorRecentFavoritesViewController, spelled "Director" without the final "y".
// Searching for one will not find the other, so keep both forms in mind when changing either.
constexpr char directoryFileReferencesViewControllerType[] = "directoryFileReferencesViewController";
// Grid top bar.
constexpr char gridTopBarViewControllerType[] = "gridTopBarViewController";
// The scene selector is included from the grid folder along with the top bar it is grouped with.
constexpr char sceneSelectorViewControllerType[] = "sceneSelectorViewController";
// One of several preset windows. This is the grid's; the library's is "presetWindowViewController"
// and the special presets have theirs further down.
constexpr char gridPresetWindowViewControllerType[] = "gridPresetWindowViewController";
// The library's preset slot window.
constexpr char presetWindowViewControllerType[] = "presetWindowViewController";
// Tuner, tempo and preset MIDI out dialogs; Odrins, single IR loader and Sevrin panels.
constexpr char tunerViewControllerType[] = "tunerViewController";
// The tempo dialog has a short name without a "Dialog" suffix, as the tuner has.
constexpr char tempoViewControllerType[] = "tempoViewController";
// Spelled "Midi" with one capital, as in the settings page and unlike the MIDISettings message
// type.
constexpr char presetMidiOutViewControllerType[] = "presetMidiOutViewController";
// From here on the group holds panels, not dialogs, which is why the names gain "Panel".
constexpr char odrinsAmpPanelViewControllerType[] = "odrinsAmpPanelViewController";
// The single loader. The dual one has its own constant and controller rather than a variant of
// this one.
constexpr char irLoaderSinglePanelViewControllerType[] = "irLoaderSinglePanelViewController";
// First of the Sevrin identifiers; the block's cabinet part is not in this group but with the
// cabinet panels.
constexpr char sevrinPanelViewControllerType[] = "sevrinPanelViewController";
// Names the graph alone. The controls of the parametric equaliser have the separate identifier two
// lines below.
constexpr char sevrinEqGraphViewControllerType[] = "sevrinEqGraphViewController";
// Has "Panel" in its name, which the graph and the parametric equaliser of the same block do not.
constexpr char sevrinFilterPanelViewControllerType[] = "sevrinFilterPanelViewController";
// Lacks the "Panel" that the general "parametricEqPanelViewController" has; the prefix "sevrin"
// and this ending tell the two apart.
constexpr char sevrinParametricEqViewControllerType[] = "sevrinParametricEqViewController";
// Custom IR browser and the capture's IR picker.
constexpr char customIrBrowserViewControllerType[] = "customIrBrowserViewController";
// Writes "Ir" with a small "r", while the wizard's loader step is
// "velmoCaptureIRLoaderViewController" with both letters in capitals. The spelling is part of the
// identifier.
constexpr char velmoCapturePickIrViewControllerType[] = "velmoCapturePickIrViewController";
// Capture cabinet step.
constexpr char velmoCaptureCabsimViewControllerType[] = "velmoCaptureCabsimViewController";
// Special presets window.
constexpr char specialPresetWindowViewControllerType[] = "specialPresetWindowViewController";
// Dual IR loader panel.
constexpr char irLoaderDualPanelViewControllerType[] = "irLoaderDualPanelViewController";
// Parametric and graphic EQ panels.
constexpr char parametricEqPanelViewControllerType[] = "parametricEqPanelViewController";
// One band of the equaliser has its own controller, apart from the panel named by the constant
// above.
constexpr char parametricEqBandViewControllerType[] = "parametricEqBandViewController";
// The graphic equaliser has a single entry here, with no counterpart to the parametric one's band.
constexpr char graphicEqPanelViewControllerType[] = "graphicEqPanelViewController";
// Gig view: the strip, its preset and scene panels, the modes configuration and the scene swap window.
constexpr char gigviewPanelViewControllerType[] = "gigviewPanelViewController";
// The gig view's preset panel; none of the preset windows elsewhere in the table starts with
// "gigview".
constexpr char gigviewPresetPanelViewControllerType[] = "gigviewPresetPanelViewController";
// Paired by its row with the scene panel, which differs from the preset panel's name in one word.
constexpr char gigviewScenePanelViewControllerType[] = "gigviewScenePanelViewController";
// The modes configuration of the gig view goes under the name "HybridMode", in the class as well.
constexpr char gigviewHybridModeViewControllerType[] = "gigviewHybridModeViewController";
// The only identifier in the table that contains "Modal"; the other windows and dialogs say
// "Window" or have no such word.
constexpr char gigviewSceneSwapModalViewControllerType[] = "gigviewSceneSwapModalViewController";
// Named last here but comes alphabetically before none of its panel siblings' includes; its header
// lies in the same gigview folder.
constexpr char gigviewStompPanelViewControllerType[] = "gigviewStompPanelViewController";
// Cabinet panels: the cabinet block's panel and the Sevrin block's cabinet part.
constexpr char cabsimPanelViewControllerType[] = "cabsimPanelViewController";
// The cabinet part of the Sevrin block, kept here beside the general cabinet panel and not with
// the other Sevrin constants.
constexpr char sevrinCabsimPanelViewControllerType[] = "sevrinCabsimPanelViewController";
// Mono synth panel and the synth top bars.
constexpr char monosynthPanelViewControllerType[] = "monosynthPanelViewController";
// The text says "Topbar", while the class in its row is MonosynthTopBarViewController with a
// capital "B". The constant's name follows the text, not the class.
constexpr char monosynthTopbarViewControllerType[] = "monosynthTopbarViewController";
// Its row gives the arpeggiator a controller of its own, separate from the panel's.
constexpr char monosynthArpeggiatorViewControllerType[] = "monosynthArpeggiatorViewController";
// Singular, in contrast to "multivoicerVoicesViewController", which has a plural.
constexpr char monosynthOscillatorViewControllerType[] = "monosynthOscillatorViewController";
// The mono synth's filter; the Sevrin block's filter is a different entry and has "Panel" in its
// name.
constexpr char monosynthFilterViewControllerType[] = "monosynthFilterViewController";
// Three identifiers in the table contain "GlobalSettings": this one, the multivoicer's and the
// symphonic reverb's. The prefix is what separates them.
constexpr char monosynthGlobalSettingsViewControllerType[] = "monosynthGlobalSettingsViewController";
// Also written "Topbar" against TopBar in the class name. It stands with the mono synth's
// constants because the two top bars are grouped together; the organ's other constants follow the
// multivoicer's.
constexpr char drawbarOrganTopbarViewControllerType[] = "drawbarOrganTopbarViewController";
// Multivoicer panel: the panel, its voice columns, voice pad and global settings.
constexpr char multivoicerPanelViewControllerType[] = "multivoicerPanelViewController";
// One voice column, in the singular and with "Panel". The next constant is the voice pad, in the
// plural and without it.
constexpr char multivoicerVoicePanelViewControllerType[] = "multivoicerVoicePanelViewController";
// Easy to swap with the voice column above, and such a swap would still compile, since both names
// exist.
constexpr char multivoicerVoicesViewControllerType[] = "multivoicerVoicesViewController";
// Follows the mono synth in naming: the instrument first, then "GlobalSettings".
constexpr char multivoicerGlobalSettingsViewControllerType[] = "multivoicerGlobalSettingsViewController";
// The organ's main panel, listed below the multivoicer heading without a heading of its own.
constexpr char drawbarOrganPanelViewControllerType[] = "drawbarOrganPanelViewController";
// "Drawbar" occurs twice, first in the instrument's name and then for the part; dropping one of
// them gives no identifier of this table.
constexpr char drawbarOrganDrawbarViewControllerType[] = "drawbarOrganDrawbarViewController";
// Named after the rotor, with the cabinet as a separate entry right after it.
constexpr char drawbarOrganRotorViewControllerType[] = "drawbarOrganRotorViewController";
// Uses "Cabinet" in full, where the guitar cabinet panels use "Cabsim".
constexpr char drawbarOrganCabinetViewControllerType[] = "drawbarOrganCabinetViewController";
// Ends in plain "Global", not in "GlobalSettings" as the same part of the two other synths does.
constexpr char drawbarOrganGlobalViewControllerType[] = "drawbarOrganGlobalViewController";
// Effect panels: the splitter and mixer of a chain pair, the pattern tremolo.
constexpr char splitterMixerPanelViewControllerType[] = "splitterMixerPanelViewController";
// Shares its heading with the splitter and mixer but has nothing else in common with that entry.
constexpr char patternTremoloPanelViewControllerType[] = "patternTremoloPanelViewController";
// Effect panels: the symphonic reverb, its layers and its settings.
constexpr char symphonicReverbPanelViewControllerType[] = "symphonicReverbPanelViewController";
// One layer of the reverb, in the singular; the table has one entry for layers, not one for each.
constexpr char symphonicReverbLayerPanelViewControllerType[] = "symphonicReverbLayerPanelViewController";
// Ends in "GlobalSettingsPanel", while the synths' identifiers stop at "GlobalSettings".
constexpr char symphonicReverbGlobalSettingsPanelViewControllerType[] = "symphonicReverbGlobalSettingsPanelViewController";
// Effect panels: the pitch delay and its taps.
constexpr char pitchDelayPanelViewControllerType[] = "pitchDelayPanelViewController";
// "Tap" here is a tap of the delay line; the tap tempo belongs to TempoStateController.
constexpr char pitchDelayTapPanelViewControllerType[] = "pitchDelayTapPanelViewController";
// Looper panel and its transport strip.
constexpr char looperPanelViewControllerType[] = "looperPanelViewController";
// The transport strip has its own controller and so its own entry, apart from the looper panel.
constexpr char looperTransportViewControllerType[] = "looperTransportViewController";
} // namespace
} // namespace velmo::malvor::common

// The rows stand at file scope, with full names, because an explicit instantiation has to appear
// in a namespace that encloses its template; velmo::malvor::common does not enclose velmo::mvc.
// The constants can still be named from here, since the unnamed namespace is in the same source
// file. The keyword template without angle brackets makes the compiler generate the class with its
// members at this point, even though nothing else mentions it.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::applicationViewControllerType,
                                                  velmo::malvor::common::ApplicationViewController>;
// The class must be complete here for the template's members to compile, which is what the long
// include list is for.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::connectionStateViewControllerType,
                                                  velmo::malvor::common::ConnectionStateViewController>;
// Repeating a row with the same arguments is an error, so a screen cannot be listed twice under
// one constant.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::introScreenViewControllerType,
                                                  velmo::malvor::common::IntroScreenViewController>;
// First the identifier, then the class. Nothing in the row checks that the two belong together;
// only the matching names show it.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::applicationSuspendedViewControllerType,
                                                  velmo::malvor::common::ApplicationSuspendedViewController>;
// Makes the dialog base available under an identifier like any other screen, with no definition
// class given.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::malvorDialogViewControllerType,
                                                  velmo::malvor::common::MalvorDialogViewController>;
// Toasts.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::toastViewControllerType,
                                                  velmo::malvor::common::ToastViewController>;
// Disconnected and booting screens, version mismatch dialog.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::bootingStateViewControllerType,
                                                  velmo::malvor::common::BootingStateViewController>;
// The class says Disconnected, where the row two places after the table's start says Connection;
// the constant has to change along with it.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::disconnectedStateViewControllerType,
                                                  velmo::malvor::common::DisconnectedStateViewController>;
// Ends the group of connection-related screens that began with the booting screen.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::versionMismatchViewControllerType,
                                                  velmo::malvor::common::VersionMismatchViewController>;
// Device list.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::connectionStateListViewControllerType,
                                                  velmo::malvor::common::ConnectionStateListViewController>;
// Sections and bulk operation progress dialog.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::sectionsViewControllerType,
                                                  velmo::malvor::common::SectionsViewController,
                                                  velmo::mvc::MultiplexerViewControllerDefinition>;
// Takes two arguments, unlike the sections row right before it, whose third argument belongs to
// that row alone.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::bulkOpInfoViewControllerType,
                                                  velmo::malvor::common::BulkOpInfoViewController>;
// Main view.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::mainViewControllerType,
                                                  velmo::malvor::common::MainViewController>;
// Top bar.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::topBarViewControllerType,
                                                  velmo::malvor::common::TopBarViewController>;
// Bottom bar.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::bottomBarViewControllerType,
                                                  velmo::malvor::common::BottomBarViewController>;
// Same place as its constant, after the bottom bar, though the popup is part of the top bar's
// includes.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::masterVolumeAssignmentPopupViewControllerType,
                                                  velmo::malvor::common::MasterVolumeAssignmentPopupViewController>;
// Cloud section: the cloud screen, its library page and the sign-in prompt.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::cloudViewControllerType,
                                                  velmo::malvor::common::CloudViewController,
                                                  velmo::mvc::MultiplexerViewControllerDefinition>;
// The cloud screen above has the multiplexer definition; its library page has none.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::cloudBrowserViewControllerType,
                                                  velmo::malvor::common::CloudBrowserViewController>;
// A plain row, like the library page: of the three cloud entries only the first names a definition
// class.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::cloudNeedToLoginViewControllerType,
                                                  velmo::malvor::common::CloudNeedToLoginViewController>;
// Library sections: the select-all checkbox.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::globalCheckboxViewControllerType,
                                                  velmo::malvor::common::GlobalCheckboxViewController>;
// Firmware updater screen.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::updaterViewControllerType,
                                                  velmo::malvor::common::UpdaterViewController>;
// About, help and developer-options dialogs.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::aboutViewControllerType,
                                                  velmo::malvor::common::AboutViewController>;
// One of six rows that give the framework's MultiplexerViewControllerDefinition as the third
// argument; the others are the sections, cloud, settings, account and I/O settings screens.
// Leaving it out would still be a two-argument row like most here, but it would make a different
// specialisation, without that definition.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::helpViewControllerType,
                                                  velmo::malvor::common::HelpViewController,
                                                  velmo::mvc::MultiplexerViewControllerDefinition>;
// Back to two arguments after the help dialog.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::developerOptionsViewControllerType,
                                                  velmo::malvor::common::DeveloperOptionsViewController>;
// User profile popup.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::userProfileViewControllerType,
                                                  velmo::malvor::common::UserProfileViewController>;
// Grid editor.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::gridEditorViewControllerType,
                                                  velmo::malvor::common::GridEditorViewController>;
// Capture screen: the host, the version picker and the error alert.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::velmoCaptureViewControllerType,
                                                  velmo::malvor::common::VelmoCaptureViewController>;
// The class name starts with Capture, as its constant does, and not with VelmoCapture.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::captureVersionPickerViewControllerType,
                                                  velmo::malvor::common::CaptureVersionPickerViewController>;
// The error alert of the capture screen is created as a controller of its own and not by the
// host's row.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::captureErrorMessageViewControllerType,
                                                  velmo::malvor::common::CaptureErrorMessageViewController>;
// Library sections: the sort-mode selector.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::sortModeViewControllerType,
                                                  velmo::malvor::common::SortModeViewController,
                                                  velmo::malvor::common::SortModeViewControllerDefinition>;
// Settings, I/O, global EQ and account screens.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::deviceSettingsViewControllerType,
                                                  velmo::malvor::common::DeviceSettingsViewController,
                                                  velmo::mvc::MultiplexerViewControllerDefinition>;
// The settings screen's row just before has the multiplexer definition. From here to the report
// and domain pages the rows need only an identifier and a class.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::deviceSettingsConnectionViewControllerType,
                                                  velmo::malvor::common::DeviceSettingsConnectionViewController>;
// The constants and the classes run in step through the settings pages, so a missing or doubled
// page shows when the two lists are read side by side.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::deviceSettingsDeviceInfoViewControllerType,
                                                  velmo::malvor::common::DeviceSettingsDeviceInfoViewController>;
// The page is joined to DeviceSettingsBackupsViewController, whose header comes from the settings
// folder as for the other pages here.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::deviceSettingsBackupsViewControllerType,
                                                  velmo::malvor::common::DeviceSettingsBackupsViewController>;
// To rename such a class, change its include and the second argument; the identifier text can stay
// as it is.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::deviceSettingsBrightnessViewControllerType,
                                                  velmo::malvor::common::DeviceSettingsBrightnessViewController>;
// To rename the identifier instead, change the text of the constant; the row refers to the array
// and needs no edit.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::deviceSettingsHoldTimingViewControllerType,
                                                  velmo::malvor::common::DeviceSettingsHoldTimingViewController>;
// Taking a page out means removing the row and its constant together, or the constant is left
// without a use.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::deviceSettingsScreenLockViewControllerType,
                                                  velmo::malvor::common::DeviceSettingsScreenLockViewController>;
// Scene bypass; the row for the global bypass is further down with the same shape.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::deviceSettingsSceneBypassViewControllerType,
                                                  velmo::malvor::common::DeviceSettingsSceneBypassViewController>;
// The knob assignment page, not the popup MasterVolumeAssignmentPopupViewController from the top
// bar group.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::deviceSettingsMasterVolumeKnobAssignmentViewControllerType,
                                                  velmo::malvor::common::DeviceSettingsMasterVolumeKnobAssignmentViewController>;
// The class has no definition of its own in this row, like the pages around it.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::deviceSettingsReloadActiveViewControllerType,
                                                  velmo::malvor::common::DeviceSettingsReloadActiveViewController>;
// The longest pair of names among the assignment pages; the stomp mode page has no link in this
// table to the gig view's stomp panel.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::deviceSettingsStompModeBypassAssignmentViewControllerType,
                                                  velmo::malvor::common::DeviceSettingsStompModeBypassAssignmentViewController>;
// Power-on mode only. The power functions have their own row below.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::deviceSettingsPowerOnModeViewControllerType,
                                                  velmo::malvor::common::DeviceSettingsPowerOnModeViewController>;
// One page covers the swap of tuner and tempo, so there is one row and not one for each.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::deviceSettingsTunerTempoSwapAssignmentViewControllerType,
                                                  velmo::malvor::common::DeviceSettingsTunerTempoSwapAssignmentViewController>;
// Constant and class agree word for word after the first letter, which is the quickest check of a
// row this long.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::deviceSettingsDynamicLatencyCompensationViewControllerType,
                                                  velmo::malvor::common::DeviceSettingsDynamicLatencyCompensationViewController>;
// The MIDI page of the unit's settings; PresetMidiOutViewController has its row after the
// registration function.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::deviceSettingsMidiSettingsViewControllerType,
                                                  velmo::malvor::common::DeviceSettingsMidiSettingsViewController>;
// Settings page about access to the gig view; the view itself is made of the "gigview" rows near
// the end.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::deviceSettingsGigviewAccessViewControllerType,
                                                  velmo::malvor::common::DeviceSettingsGigviewAccessViewController>;
// Second of the two power pages, and like the first a plain row.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::deviceSettingsPowerFunctionsViewControllerType,
                                                  velmo::malvor::common::DeviceSettingsPowerFunctionsViewController>;
// A copy of the scene bypass row would differ from this one in exactly the two argument names.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::deviceSettingsGlobalBypassViewControllerType,
                                                  velmo::malvor::common::DeviceSettingsGlobalBypassViewController>;
// Pairs the settings page, while UpdaterViewController has its own row above.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::deviceSettingsUpdatesViewControllerType,
                                                  velmo::malvor::common::DeviceSettingsUpdatesViewController>;
// No definition class, as for the updates page before it.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::deviceSettingsDiskSpaceViewControllerType,
                                                  velmo::malvor::common::DeviceSettingsDiskSpaceViewController>;
// The row only makes the page known under its identifier; what the page does is up to its
// controller.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::deviceSettingsFactoryResetViewControllerType,
                                                  velmo::malvor::common::DeviceSettingsFactoryResetViewController>;
// AboutUs with the settings prefix; AboutViewController is the dialog.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::deviceSettingsAboutUsViewControllerType,
                                                  velmo::malvor::common::DeviceSettingsAboutUsViewController>;
// The send-report page keeps the settings prefix in both names.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::deviceSettingsSendReportViewControllerType,
                                                  velmo::malvor::common::DeviceSettingsSendReportViewController>;
// Last of the plain settings pages before the account screens begin.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::deviceSettingsDomainSettingsViewControllerType,
                                                  velmo::malvor::common::DeviceSettingsDomainSettingsViewController>;
// Of the six account rows this is the only one with the multiplexer definition. The screens after
// it, sign-in to password reset, are plain controllers with identifiers of their own.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::deviceSettingsMyAccountViewControllerType,
                                                  velmo::malvor::common::DeviceSettingsMyAccountViewController,
                                                  velmo::mvc::MultiplexerViewControllerDefinition>;
// Pairs "Signin" with Signin. The sign-up row below differs only in those last two letters, in
// both arguments.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::deviceSettingsMyAccountSigninViewControllerType,
                                                  velmo::malvor::common::DeviceSettingsMyAccountSigninViewController>;
// If only one of the two arguments were changed after copying the row above, it would still
// compile and join the wrong pair.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::deviceSettingsMyAccountSignupViewControllerType,
                                                  velmo::malvor::common::DeviceSettingsMyAccountSignupViewController>;
// The profile page and the edit page are two controllers, so they need two rows.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::deviceSettingsMyAccountProfileViewControllerType,
                                                  velmo::malvor::common::DeviceSettingsMyAccountProfileViewController>;
// The edit page does not reuse the profile page's identifier with a flag; it has its own.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::deviceSettingsMyAccountEditProfileViewControllerType,
                                                  velmo::malvor::common::DeviceSettingsMyAccountEditProfileViewController>;
// Ends the settings part of the table; the I/O and global EQ rows that follow use three different
// forms.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::deviceSettingsMyAccountPasswordResetViewControllerType,
                                                  velmo::malvor::common::DeviceSettingsMyAccountPasswordResetViewController>;
// The I/O settings screen takes the framework's multiplexer definition, as the settings screen
// does.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::ioSettingsViewControllerType,
                                                  velmo::malvor::common::IOSettingsViewController,
                                                  velmo::mvc::MultiplexerViewControllerDefinition>;
// The singular form brings its own definition class, IOSettingViewControllerDefinition, from a
// header included beside the controller's. Only three rows have a definition class of the
// application: this one, the sort-mode selector's and the single global EQ setting's.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::ioSettingViewControllerType,
                                                  velmo::malvor::common::IOSettingViewController,
                                                  velmo::malvor::common::IOSettingViewControllerDefinition>;
// The third form: no definition class at all, although the names share the "ioSettings" prefix
// with the multiplexer row.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::ioSettingsPortsPanelViewControllerType,
                                                  velmo::malvor::common::IOSettingsPortsPanelViewController>;
// Unlike the I/O settings screen, the global EQ screen is a plain row.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::globalEQViewControllerType,
                                                  velmo::malvor::common::GlobalEQViewController>;
// Built like the single I/O setting, with a definition class named after the controller. Both
// headers have to be included for it.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::globalEQSettingViewControllerType,
                                                  velmo::malvor::common::GlobalEQSettingViewController,
                                                  velmo::malvor::common::GlobalEQSettingViewControllerDefinition>;
// Capture wizard: its I/O panel and connection diagram.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::velmoCaptureIOPanelViewControllerType,
                                                  velmo::malvor::common::VelmoCaptureIOPanelViewController>;
// The diagram is registered apart from the I/O panel, so each can be asked for by its own
// identifier.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::velmoCaptureConnectionDiagramViewControllerType,
                                                  velmo::malvor::common::VelmoCaptureConnectionDiagramViewController>;
// Capture wizard: the IR-loader step.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::velmoCaptureIRLoaderViewControllerType,
                                                  velmo::malvor::common::VelmoCaptureIRLoaderViewController>;
// Bulk rename and capture filter dialogs.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::directoryBulkRenameViewControllerType,
                                                  velmo::malvor::common::DirectoryBulkRenameViewController>;
// The filter dialog's class has the Directory prefix, which is also the folder its header comes
// from.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::directoryCaptureFilterViewControllerType,
                                                  velmo::malvor::common::DirectoryCaptureFilterViewController>;
// Input, output and expression-pedal browsers.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::inputBrowserViewControllerType,
                                                  velmo::malvor::common::InputBrowserViewController>;
// Input and output browsers are separate classes, not one class under two identifiers.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::outputBrowserViewControllerType,
                                                  velmo::malvor::common::OutputBrowserViewController>;
// Completes the three browsers; its class comes from the expressionBrowser folder.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::expressionBrowserViewControllerType,
                                                  velmo::malvor::common::ExpressionBrowserViewController>;
// Capture flows: the two versions' wizards.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::velmoCaptureVersion1ViewControllerType,
                                                  velmo::malvor::common::VelmoCaptureVersion1ViewController>;
// Check the digit in both arguments: version 1's constant with version 2's class would compile
// just as well.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::velmoCaptureVersion2ViewControllerType,
                                                  velmo::malvor::common::VelmoCaptureVersion2ViewController>;
// Panel headers and the save-special-preset dialog.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::saveSpecialPresetViewControllerType,
                                                  velmo::malvor::common::SaveSpecialPresetViewController>;
// A panel header, grouped with a dialog it is not related to by name.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::categoryAndModelNameViewControllerType,
                                                  velmo::malvor::common::CategoryAndModelNameViewController>;
// Library presets section.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::directoryPresetsViewControllerType,
                                                  velmo::malvor::common::DirectoryPresetsViewController>;
// Model panel.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::modelPanelViewControllerType,
                                                  velmo::malvor::common::ModelPanelViewController>;
// Library sidebar.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::directoryBrowserViewControllerType,
                                                  velmo::malvor::common::DirectoryBrowserViewController>;
// Library captures section.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::directoryCapturesViewControllerType,
                                                  velmo::malvor::common::DirectoryCapturesViewController>;
// Model browser.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::deviceBrowserViewControllerType,
                                                  velmo::malvor::common::DeviceBrowserViewController>;
// Preset edit window.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::directoryPresetEditWindowViewControllerType,
                                                  velmo::malvor::common::DirectoryPresetEditWindowViewController>;
// Library plug-in presets section.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::directoryPluginPresetsViewControllerType,
                                                  velmo::malvor::common::DirectoryPluginPresetsViewController>;
// Port panels.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::portsPanelViewControllerType,
                                                  velmo::malvor::common::PortsPanelViewController>;
// The ports panel before it and the three rows from here on are all plain pairs.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::inputPanelViewControllerType,
                                                  velmo::malvor::common::InputPanelViewController>;
// Output panel, in the same order after the input panel as in the constants.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::outputPanelViewControllerType,
                                                  velmo::malvor::common::OutputPanelViewController>;
// Mini, not multi: MultivoicerPanelViewController has a row of its own near the end.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::minivoicerPanelViewControllerType,
                                                  velmo::malvor::common::MinivoicerPanelViewController>;
// Library impulse-response section.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::directoryIRsViewControllerType,
                                                  velmo::malvor::common::DirectoryIRsViewController>;
// IR loading window.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::directoryIRLoadingWindowViewControllerType,
                                                  velmo::malvor::common::DirectoryIRLoadingWindowViewController>;
// Plug-in preset converter window.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::directoryPluginPresetConverterWindowViewControllerType,
                                                  velmo::malvor::common::DirectoryPluginPresetConverterWindowViewController>;
// Grid screen.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::gridViewControllerType,
                                                  velmo::malvor::common::GridViewController>;
// The grid's model panel class differs from ModelPanelViewController by its prefix, and both are
// in the table.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::gridModelPanelViewControllerType,
                                                  velmo::malvor::common::GridModelPanelViewController>;
// The only effect panel among the grid rows.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::falkoDelayPanelViewControllerType,
                                                  velmo::malvor::common::FalkoDelayPanelViewController>;
// Directory screen: the screen and its bank column.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::directoryViewControllerType,
                                                  velmo::malvor::common::DirectoryViewController>;
// The directory screen and its bank column are made from separate rows.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::directoryBankBrowserViewControllerType,
                                                  velmo::malvor::common::DirectoryBankBrowserViewController>;
// Library search and favourites: the search results, the search field, the favourites and recents.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::directorySearchViewControllerType,
                                                  velmo::malvor::common::DirectorySearchViewController>;
// The search field and the search results have one row each.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::directorySearchFieldViewControllerType,
                                                  velmo::malvor::common::DirectorySearchFieldViewController>;
// The one row whose class cannot be guessed from its constant: "directoryFileReferences" stands
// for the favourites and recents. The class is spelled Director..., as is its header; correcting
// the spelling here alone would not compile.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::directoryFileReferencesViewControllerType,
                                                  velmo::malvor::common::DirectorRecentFavoritesViewController>;
// Grid top bar.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::gridTopBarViewControllerType,
                                                  velmo::malvor::common::GridTopBarViewController>;
// The scene selector can be named independently of the top bar it is grouped with.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::sceneSelectorViewControllerType,
                                                  velmo::malvor::common::SceneSelectorViewController>;
// The grid's preset window. The library's follows under its own heading, with the shorter class
// name PresetWindowViewController.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::gridPresetWindowViewControllerType,
                                                  velmo::malvor::common::GridPresetWindowViewController>;
// The library's preset slot window.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::presetWindowViewControllerType,
                                                  velmo::malvor::common::PresetWindowViewController>;

namespace velmo::malvor::common
{
// Asks for the factory, which creates it if this is its first use, and drops the result. The call
// names none of the rows, yet it matters where it is defined: when the code is linked from a
// static library, a reference to this function is what brings in this object file and the table
// with it.
void registerApplicationViewControllerTypes()
{
    // Only the call counts; the rows are fixed at compile time, so there is no list to pass and no
    // order to keep here.
    velmo::mvc::ViewControllerFactory::getInstance();
}
} // namespace velmo::malvor::common
// Tuner, tempo and preset MIDI out dialogs; Odrins, single IR loader and Sevrin panels.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::tunerViewControllerType,
                                                  velmo::malvor::common::TunerViewController>;
// The rows from the tuner on stand after the function, but that makes no difference: they are
// declarations at file scope and are instantiated like the ones before it.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::tempoViewControllerType,
                                                  velmo::malvor::common::TempoViewController>;
// The namespace was closed again after the function, so these rows too are at file scope, as they
// must be.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::presetMidiOutViewControllerType,
                                                  velmo::malvor::common::PresetMidiOutViewController>;
// The first panel after the three dialogs; it needs no definition class either.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::odrinsAmpPanelViewControllerType,
                                                  velmo::malvor::common::OdrinsAmpPanelViewController>;
// Written IrLoader in the class, so the constant has "irLoader" with a small "r" as well.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::irLoaderSinglePanelViewControllerType,
                                                  velmo::malvor::common::IrLoaderSinglePanelViewController>;
// The block's main panel. Graph, filter and parametric equaliser follow as separate rows, and the
// cabinet part comes later.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::sevrinPanelViewControllerType,
                                                  velmo::malvor::common::SevrinPanelViewController>;
// The graph is a controller in its own right, so it can be placed without the equaliser's
// controls.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::sevrinEqGraphViewControllerType,
                                                  velmo::malvor::common::SevrinEqGraphViewController>;
// Constant and class both have "FilterPanel" here.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::sevrinFilterPanelViewControllerType,
                                                  velmo::malvor::common::SevrinFilterPanelViewController>;
// Not the general ParametricEqPanelViewController, which has its row under the EQ panels.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::sevrinParametricEqViewControllerType,
                                                  velmo::malvor::common::SevrinParametricEqViewController>;
// Custom IR browser and the capture's IR picker.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::customIrBrowserViewControllerType,
                                                  velmo::malvor::common::CustomIrBrowserViewController>;
// The picker belongs to the capture screens and comes from the capture folder, while the custom
// browser above comes from the panels folder.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::velmoCapturePickIrViewControllerType,
                                                  velmo::malvor::common::VelmoCapturePickIrViewController>;
// Capture cabinet step.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::velmoCaptureCabsimViewControllerType,
                                                  velmo::malvor::common::VelmoCaptureCabsimViewController>;
// Special presets window.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::specialPresetWindowViewControllerType,
                                                  velmo::malvor::common::SpecialPresetWindowViewController>;
// Dual IR loader panel.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::irLoaderDualPanelViewControllerType,
                                                  velmo::malvor::common::IrLoaderDualPanelViewController>;
// Parametric and graphic EQ panels.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::parametricEqPanelViewControllerType,
                                                  velmo::malvor::common::ParametricEqPanelViewController>;
// The class stands for one band, and one row serves however many bands are shown, since a row
// describes a type and not an object.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::parametricEqBandViewControllerType,
                                                  velmo::malvor::common::ParametricEqBandViewController>;
// Uses the "Eq" spelling, as the parametric rows above do.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::graphicEqPanelViewControllerType,
                                                  velmo::malvor::common::GraphicEqPanelViewController>;
// Gig view: the strip, its preset and scene panels, the modes configuration and the scene swap window.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::gigviewPanelViewControllerType,
                                                  velmo::malvor::common::GigviewPanelViewController>;
// The preset panel of the gig view, from the gigview folder like the other rows in this group.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::gigviewPresetPanelViewControllerType,
                                                  velmo::malvor::common::GigviewPresetPanelViewController>;
// Scene panel and scene swap window are two entries; this is the panel.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::gigviewScenePanelViewControllerType,
                                                  velmo::malvor::common::GigviewScenePanelViewController>;
// HybridMode is the class name to look for when working on the modes configuration.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::gigviewHybridModeViewControllerType,
                                                  velmo::malvor::common::GigviewHybridModeViewController>;
// The swap window's class ends in ModalViewController, and the constant keeps that word.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::gigviewSceneSwapModalViewControllerType,
                                                  velmo::malvor::common::GigviewSceneSwapModalViewController>;
// Last of the six gig view rows.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::gigviewStompPanelViewControllerType,
                                                  velmo::malvor::common::GigviewStompPanelViewController>;
// Cabinet panels: the cabinet block's panel and the Sevrin block's cabinet part.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::cabsimPanelViewControllerType,
                                                  velmo::malvor::common::CabsimPanelViewController>;
// The Sevrin block's cabinet part has its own class and does not reuse CabsimPanelViewController.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::sevrinCabsimPanelViewControllerType,
                                                  velmo::malvor::common::SevrinCabsimPanelViewController>;
// Mono synth panel and the synth top bars.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::monosynthPanelViewControllerType,
                                                  velmo::malvor::common::MonosynthPanelViewController>;
// The constant says Topbar and the class TopBar. Copying one into the other's place gives a name
// that does not exist, so this slip at least is caught by the compiler.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::monosynthTopbarViewControllerType,
                                                  velmo::malvor::common::MonosynthTopBarViewController>;
// The mono synth's parts have a row each, so the main panel's row does not cover them.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::monosynthArpeggiatorViewControllerType,
                                                  velmo::malvor::common::MonosynthArpeggiatorViewController>;
// A single oscillator class; the constants have no numbered variants of it.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::monosynthOscillatorViewControllerType,
                                                  velmo::malvor::common::MonosynthOscillatorViewController>;
// The synth's filter, separate from SevrinFilterPanelViewController.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::monosynthFilterViewControllerType,
                                                  velmo::malvor::common::MonosynthFilterViewController>;
// Global settings of the mono synth; the multivoicer's row below has the same ending.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::monosynthGlobalSettingsViewControllerType,
                                                  velmo::malvor::common::MonosynthGlobalSettingsViewController>;
// The same Topbar and TopBar difference as in the mono synth's row.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::drawbarOrganTopbarViewControllerType,
                                                  velmo::malvor::common::DrawbarOrganTopBarViewController>;
// The multivoicer's rows start here without a heading, directly after the two top bars.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::multivoicerPanelViewControllerType,
                                                  velmo::malvor::common::MultivoicerPanelViewController>;
// VoicePanel, singular: the voice column.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::multivoicerVoicePanelViewControllerType,
                                                  velmo::malvor::common::MultivoicerVoicePanelViewController>;
// Voices, plural: the voice pad. Keep each with its own constant, as the two rows differ by
// little.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::multivoicerVoicesViewControllerType,
                                                  velmo::malvor::common::MultivoicerVoicesViewController>;
// Last of the four multivoicer rows.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::multivoicerGlobalSettingsViewControllerType,
                                                  velmo::malvor::common::MultivoicerGlobalSettingsViewController>;
// The organ's main panel; its top bar has its row further up, with the mono synth.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::drawbarOrganPanelViewControllerType,
                                                  velmo::malvor::common::DrawbarOrganPanelViewController>;
// The second "Drawbar" is the part, the first the instrument.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::drawbarOrganDrawbarViewControllerType,
                                                  velmo::malvor::common::DrawbarOrganDrawbarViewController>;
// The rotor's class is independent of the cabinet's, which has the next row.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::drawbarOrganRotorViewControllerType,
                                                  velmo::malvor::common::DrawbarOrganRotorViewController>;
// Takes the organ's own cabinet class and not one of the Cabsim panels.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::drawbarOrganCabinetViewControllerType,
                                                  velmo::malvor::common::DrawbarOrganCabinetViewController>;
// Ends the synths; both names stop at "Global".
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::drawbarOrganGlobalViewControllerType,
                                                  velmo::malvor::common::DrawbarOrganGlobalViewController>;
// Effect panels: the splitter and mixer of a chain pair, the pattern tremolo.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::splitterMixerPanelViewControllerType,
                                                  velmo::malvor::common::SplitterMixerPanelViewController>;
// The pattern tremolo is a plain pair from the panels folder, not from panels/synth as the rows
// before this group.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::patternTremoloPanelViewControllerType,
                                                  velmo::malvor::common::PatternTremoloPanelViewController>;
// Effect panels: the symphonic reverb, its layers and its settings.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::symphonicReverbPanelViewControllerType,
                                                  velmo::malvor::common::SymphonicReverbPanelViewController>;
// One row is enough for all layers, because it names their class.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::symphonicReverbLayerPanelViewControllerType,
                                                  velmo::malvor::common::SymphonicReverbLayerPanelViewController>;
// Here the class ends in GlobalSettingsPanelViewController, with the extra "Panel" that the synths
// lack.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::symphonicReverbGlobalSettingsPanelViewControllerType,
                                                  velmo::malvor::common::SymphonicReverbGlobalSettingsPanelViewController>;
// Effect panels: the pitch delay and its taps.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::pitchDelayPanelViewControllerType,
                                                  velmo::malvor::common::PitchDelayPanelViewController>;
// The taps have their own class beside the delay's panel, in the same way as the reverb's layers.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::pitchDelayTapPanelViewControllerType,
                                                  velmo::malvor::common::PitchDelayTapPanelViewController>;
// Looper panel and its transport strip.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::looperPanelViewControllerType,
                                                  velmo::malvor::common::LooperPanelViewController>;
// The last row. A new screen can go after it or into a fitting group, as long as its constant is
// declared above the rows.
template struct velmo::mvc::ViewControllerCreator<velmo::malvor::common::looperTransportViewControllerType,
                                                  velmo::malvor::common::LooperTransportViewController>;
