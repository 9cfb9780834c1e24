// The screen catalogue: every registered screen identifier of the cloud, device-settings,
// account, I/O, capture, library, browser and panel screens with the class it makes, its
// definition kind and its definition documents with their layouts. A screen whose class has
// not landed is only listed; once the factory makes it, its row is checked.
#include "app/application/ApplicationTypes.h"
#include "framework/screens/ScreensFixture.h"
#include "velmo_mvc_controllers/controllers/MultiplexerViewController.h"
#include "velmo_mvc_controllers/controls/ControlDefinition.h"

#include <algorithm>
#include <iostream>

#include <cstring>
#include <set>
#include <typeinfo>
#include <vector>

namespace
{
using namespace velmo::mvc;

// The definition class a row expects, which is a separate matter from the controller class it
// names. Both tables below share this enum, and kindClassName turns a value into the class name
// that names looks for. A screen with its own definition class needs a new enumerator and a new
// case there before its row can be written.
enum class Kind
{
    // The base definition class itself, not merely something derived from it: the comparison by
    // mangled name rejects a subclass, so a screen that gains its own definition class no longer
    // passes as plain.
    plain,
    multiplexer,
    sortMode,
    ioSetting,
    globalEQSetting
};

// One definition document as the test expects to read it back: the name it is asked for by, and
// two attributes of its root element. The strings must never be null, because the checks read
// their first character or compare them as text; an empty string is how a row says there is no
// value.
struct Document
{
    // The bare file name without a folder, since that is both the key the fixture stores a
    // document under and the argument given to getDefinition.
    const char* file;
    const char* layout; // empty: the parent's child entry gives it
    const char* name;   // empty: not fixed here
};

// One screen of the catalogue. The identifier is what the factory is asked for, and the other
// members are what the answer is held against, so a wrong row shows up only once the factory can
// make the screen. Until then just the table's own consistency test looks at it.
struct ScreenRow
{
    // Serves twice: as the key for the factory's creators and as the type that each of the row's
    // documents must give. Documents of one row may have quite different file names, but they all
    // have to read back as this identifier.
    const char* identifier;
    // The class name without its namespace, spelled exactly as the class is declared. It cannot be
    // derived from the identifier by raising the first letter: "monosynthTopbarViewController"
    // makes MonosynthTopBarViewController, and "ioSettingViewController" makes
    // IOSettingViewController.
    const char* className;
    Kind kind;
    // The order matters for the first entry. The registry test compares the layout of the front
    // document with its own row for the same screen, and the consistency test looks at entry 0 of
    // some rows.
    std::vector<Document> documents; // none: made by type with the caller's layout
};

// Some screens, such as "gridTopBarViewController" and "sceneSelectorViewController", also have a
// row in registryRows further down. For those the class name and the first document's layout must
// agree in both tables, so change the two rows together. Adding or removing a row here also
// changes the count expected in the first test.
const std::vector<ScreenRow> catalogue {
    { "malvorDialogViewController", "MalvorDialogViewController", Kind::plain, {  } },
    { "specialPresetWindowViewController", "SpecialPresetWindowViewController", Kind::plain, { { "specialPresetWindowViewController.xml", "specialPresetWindowView.xml", "" } } },
    { "cloudViewController", "CloudViewController", Kind::multiplexer, { { "cloudViewController.xml", "cloudView.xml", "" } } },
    { "cloudBrowserViewController", "CloudBrowserViewController", Kind::plain, { { "cloudBrowserViewController.xml", "cloudBrowserView.xml", "cloudBrowserViewController" } } },
    { "cloudNeedToLoginViewController", "CloudNeedToLoginViewController", Kind::plain, { { "cloudNeedToLoginViewController.xml", "cloudNeedToLoginView.xml", "cloudNeedToLoginViewController" } } },
    { "deviceSettingsViewController", "DeviceSettingsViewController", Kind::multiplexer, { { "deviceSettingsViewController.xml", "deviceSettingsWindow.xml", "" } } },
    { "deviceSettingsConnectionViewController", "DeviceSettingsConnectionViewController", Kind::plain, { { "deviceSettingsConnectionViewController.xml", "deviceSettingsConnectionView.xml", "" } } },
    { "deviceSettingsDeviceInfoViewController", "DeviceSettingsDeviceInfoViewController", Kind::plain, { { "deviceSettingsDeviceInfoViewController.xml", "deviceSettingsDeviceInfoView.xml", "" } } },
    { "deviceSettingsBackupsViewController", "DeviceSettingsBackupsViewController", Kind::plain, { { "deviceSettingsBackupsViewController.xml", "deviceSettingsBackupsView.xml", "" } } },
    { "deviceSettingsBrightnessViewController", "DeviceSettingsBrightnessViewController", Kind::plain, { { "deviceSettingsBrightnessViewController.xml", "deviceSettingsBrightnessView.xml", "" } } },
    { "deviceSettingsHoldTimingViewController", "DeviceSettingsHoldTimingViewController", Kind::plain, { { "deviceSettingsHoldTimingViewController.xml", "deviceSettingsHoldTimingView.xml", "" } } },
    { "deviceSettingsScreenLockViewController", "DeviceSettingsScreenLockViewController", Kind::plain, { { "deviceSettingsScreenLockViewController.xml", "deviceSettingsScreenLockView.xml", "" } } },
    { "deviceSettingsSceneBypassViewController", "DeviceSettingsSceneBypassViewController", Kind::plain, { { "deviceSettingsSceneBypassViewController.xml", "deviceSettingsSceneBypassView.xml", "" } } },
    { "deviceSettingsMasterVolumeKnobAssignmentViewController", "DeviceSettingsMasterVolumeKnobAssignmentViewController", Kind::plain, { { "deviceSettingsMasterVolumeKnobAssignmentViewController.xml", "deviceSettingsMasterVolumeKnobAssignmentView.xml", "" } } },
    { "deviceSettingsReloadActiveViewController", "DeviceSettingsReloadActiveViewController", Kind::plain, { { "deviceSettingsReloadActiveViewController.xml", "deviceSettingsReloadActiveView.xml", "" } } },
    { "deviceSettingsStompModeBypassAssignmentViewController", "DeviceSettingsStompModeBypassAssignmentViewController", Kind::plain, { { "deviceSettingsStompModeBypassAssignmentViewController.xml", "deviceSettingsStompModeBypassAssignmentView.xml", "" } } },
    { "deviceSettingsPowerOnModeViewController", "DeviceSettingsPowerOnModeViewController", Kind::plain, { { "deviceSettingsPowerOnModeViewController.xml", "deviceSettingsPowerOnModeView.xml", "" } } },
    { "deviceSettingsTunerTempoSwapAssignmentViewController", "DeviceSettingsTunerTempoSwapAssignmentViewController", Kind::plain, { { "deviceSettingsTunerTempoSwapAssignmentViewController.xml", "deviceSettingsTunerTempoSwapAssignmentView.xml", "" } } },
    { "deviceSettingsDynamicLatencyCompensationViewController", "DeviceSettingsDynamicLatencyCompensationViewController", Kind::plain, { { "deviceSettingsDynamicLatencyCompensationViewController.xml", "deviceSettingsDynamicLatencyCompensationView.xml", "" } } },
    { "deviceSettingsMidiSettingsViewController", "DeviceSettingsMidiSettingsViewController", Kind::plain, { { "deviceSettingsMidiSettingsViewController.xml", "deviceSettingsMidiSettingsView.xml", "" } } },
    { "deviceSettingsGigviewAccessViewController", "DeviceSettingsGigviewAccessViewController", Kind::plain, { { "deviceSettingsGigviewAccessViewController.xml", "deviceSettingsGigviewAccessView.xml", "" } } },
    { "deviceSettingsPowerFunctionsViewController", "DeviceSettingsPowerFunctionsViewController", Kind::plain, { { "deviceSettingsPowerFunctionsViewController.xml", "deviceSettingsPowerFunctionsView.xml", "" } } },
    { "deviceSettingsGlobalBypassViewController", "DeviceSettingsGlobalBypassViewController", Kind::plain, { { "deviceSettingsGlobalBypassViewController.xml", "deviceSettingsGlobalBypassView.xml", "" } } },
    { "deviceSettingsUpdatesViewController", "DeviceSettingsUpdatesViewController", Kind::plain, { { "deviceSettingsUpdatesViewController.xml", "deviceSettingsUpdatesView.xml", "" } } },
    { "deviceSettingsDiskSpaceViewController", "DeviceSettingsDiskSpaceViewController", Kind::plain, { { "deviceSettingsDiskSpaceViewController.xml", "deviceSettingsDiskSpaceView.xml", "" } } },
    { "deviceSettingsFactoryResetViewController", "DeviceSettingsFactoryResetViewController", Kind::plain, { { "deviceSettingsFactoryResetViewController.xml", "deviceSettingsFactoryResetView.xml", "" } } },
    { "deviceSettingsAboutUsViewController", "DeviceSettingsAboutUsViewController", Kind::plain, { { "deviceSettingsAboutUsViewController.xml", "deviceSettingsAboutUsView.xml", "" } } },
    { "deviceSettingsSendReportViewController", "DeviceSettingsSendReportViewController", Kind::plain, { { "deviceSettingsSendReportViewController.xml", "deviceSettingsSendReportView.xml", "" } } },
    { "deviceSettingsDomainSettingsViewController", "DeviceSettingsDomainSettingsViewController", Kind::plain, { { "deviceSettingsDomainSettingsViewController.xml", "deviceSettingsDomainSettingsView.xml", "" } } },
    { "deviceSettingsMyAccountViewController", "DeviceSettingsMyAccountViewController", Kind::multiplexer, { { "deviceSettingsMyAccountViewController.xml", "deviceSettingsMyAccountView.xml", "" } } },
    { "deviceSettingsMyAccountSigninViewController", "DeviceSettingsMyAccountSigninViewController", Kind::plain, { { "deviceSettingsMyAccountSigninViewController.xml", "deviceSettingsMyAccountSigninView.xml", "deviceSettingsMyAccountSigninViewController" } } },
    { "deviceSettingsMyAccountSignupViewController", "DeviceSettingsMyAccountSignupViewController", Kind::plain, { { "deviceSettingsMyAccountSignupViewController.xml", "deviceSettingsMyAccountSignupView.xml", "deviceSettingsMyAccountSignupViewController" } } },
    { "deviceSettingsMyAccountProfileViewController", "DeviceSettingsMyAccountProfileViewController", Kind::plain, { { "deviceSettingsMyAccountProfileViewController.xml", "deviceSettingsMyAccountProfileView.xml", "deviceSettingsMyAccountProfileViewController" } } },
    { "deviceSettingsMyAccountEditProfileViewController", "DeviceSettingsMyAccountEditProfileViewController", Kind::plain, { { "deviceSettingsMyAccountEditProfileViewController.xml", "deviceSettingsMyAccountEditProfileView.xml", "deviceSettingsMyAccountEditProfileViewController" } } },
    { "deviceSettingsMyAccountPasswordResetViewController", "DeviceSettingsMyAccountPasswordResetViewController", Kind::plain, { { "deviceSettingsMyAccountPasswordResetViewController.xml", "deviceSettingsMyAccountPasswordResetView.xml", "deviceSettingsMyAccountPasswordResetViewController" } } },
    { "ioSettingsViewController", "IOSettingsViewController", Kind::multiplexer, { { "ioSettingsUdraViewController.xml", "ioSettingsWindow.xml", "" }, { "ioSettingsPmViewController.xml", "ioSettingsWindow.xml", "" }, { "ioSettingsPmESSViewController.xml", "ioSettingsWindow.xml", "" } } },
    { "ioSettingViewController", "IOSettingViewController", Kind::ioSetting, { { "ioSettingViewController.xml", "ioSettingView.xml", "" } } },
    { "ioSettingsPortsPanelViewController", "IOSettingsPortsPanelViewController", Kind::plain, { { "ioPortsPanelUdraViewController.xml", "ioSettingsPortsUdraView.xml", "" }, { "ioPortsPanelPmViewController.xml", "ioSettingsPortsPmView.xml", "" } } },
    { "globalEQViewController", "GlobalEQViewController", Kind::plain, { { "globalEQViewController.xml", "globalEQPanel.xml", "" } } },
    { "globalEQSettingViewController", "GlobalEQSettingViewController", Kind::globalEQSetting, { { "globalEQSettingViewController.xml", "globalEQSettingView.xml", "" } } },
    { "velmoCaptureViewController", "VelmoCaptureViewController", Kind::plain, { { "velmoCaptureViewController.xml", "velmoCaptureView.xml", "" } } },
    { "captureVersionPickerViewController", "CaptureVersionPickerViewController", Kind::plain, { { "captureVersionPickerViewController.xml", "captureVersionPickerView.xml", "" } } },
    { "captureErrorMessageViewController", "CaptureErrorMessageViewController", Kind::plain, {  } },
    { "velmoCapturePickIrViewController", "VelmoCapturePickIrViewController", Kind::plain, { { "velmoCapturePickIrViewController.xml", "velmoCapturePickIrView.xml", "" } } },
    { "velmoCaptureCabsimViewController", "VelmoCaptureCabsimViewController", Kind::plain, { { "velmoCaptureCabsimViewController.xml", "velmoCaptureCabsimView.xml", "" } } },
    { "customIrBrowserViewController", "CustomIrBrowserViewController", Kind::plain, { { "customIrBrowserViewController.xml", "", "" } } },
    { "velmoCaptureIRLoaderViewController", "VelmoCaptureIRLoaderViewController", Kind::plain, { { "velmoCaptureIRLoaderViewController.xml", "velmoCaptureIrLoaderView.xml", "" } } },
    { "velmoCaptureVersion1ViewController", "VelmoCaptureVersion1ViewController", Kind::plain, { { "velmoCaptureVersion1ViewController.xml", "velmoCaptureWizardView.xml", "" } } },
    { "velmoCaptureVersion2ViewController", "VelmoCaptureVersion2ViewController", Kind::plain, { { "velmoCaptureVersion2ViewController.xml", "velmoCaptureWizardView.xml", "" } } },
    { "velmoCaptureIOPanelViewController", "VelmoCaptureIOPanelViewController", Kind::plain, { { "velmoCaptureIOPanelViewController.xml", "velmoCaptureIOPanelView.xml", "" } } },
    { "velmoCaptureConnectionDiagramViewController", "VelmoCaptureConnectionDiagramViewController", Kind::plain, { { "velmoCaptureConnectionDiagramViewController.xml", "velmoCaptureConnectionDiagramView.xml", "" } } },
    { "directoryViewController", "DirectoryViewController", Kind::plain, { { "directoryViewController.xml", "directoryView.xml", "" } } },
    { "directoryBrowserViewController", "DirectoryBrowserViewController", Kind::plain, { { "directoryBrowserViewController.xml", "directoryBrowserView.xml", "" } } },
    { "directoryBankBrowserViewController", "DirectoryBankBrowserViewController", Kind::plain, { { "directoryBankBrowserViewController.xml", "directoryBankBrowserView.xml", "" } } },
    { "directorySearchViewController", "DirectorySearchViewController", Kind::plain, { { "directorySearchViewController.xml", "directorySearchView.xml", "" } } },
    { "directorySearchFieldViewController", "DirectorySearchFieldViewController", Kind::plain, { { "directorySearchFieldViewController.xml", "directorySearchFieldView.xml", "" } } },
    { "sortModeViewController", "SortModeViewController", Kind::sortMode, { { "directorySortModeViewController.xml", "directorySortModeSelectorView.xml", "sortModeViewController" }, { "customIrBrowserSortModeViewController.xml", "directorySortModeSelectorView.xml", "sortModeViewController" }, { "gridPresetWindowSortModeViewController.xml", "directorySortModeSelectorView.xml", "sortModeViewController" }, { "directorySortModeCapturesViewController.xml", "directorySortModeSelectorView.xml", "sortModeViewController" }, { "directorySortModeIRsViewController.xml", "directorySortModeSelectorView.xml", "sortModeViewController" }, { "directorySortModeReferencesViewController.xml", "directorySortModeSelectorView.xml", "sortModeViewController" }, { "directorySortModeSearchViewController.xml", "directorySortModeSelectorView.xml", "sortModeViewController" } } },
    { "globalCheckboxViewController", "GlobalCheckboxViewController", Kind::plain, { { "directoryGlobalCheckboxViewController.xml", "directoryGlobalCheckboxView.xml", "globalCheckboxViewController" } } },
    { "directoryFileReferencesViewController", "DirectorRecentFavoritesViewController", Kind::plain, { { "directoryRecentFavoritesViewController.xml", "directoryRecentFavoritesView.xml", "directoryRecentFavoritesViewController" } } },
    { "directoryPresetsViewController", "DirectoryPresetsViewController", Kind::plain, { { "directoryPresetsViewController.xml", "directoryPresetsView.xml", "" } } },
    { "directoryCapturesViewController", "DirectoryCapturesViewController", Kind::plain, { { "directoryCapturesViewController.xml", "directoryCapturesView.xml", "" } } },
    { "directoryIRsViewController", "DirectoryIRsViewController", Kind::plain, { { "directoryIRsViewController.xml", "directoryIRsView.xml", "" } } },
    { "directoryPluginPresetsViewController", "DirectoryPluginPresetsViewController", Kind::plain, { { "directoryPluginPresetsViewController.xml", "directoryPluginPresetsView.xml", "" } } },
    { "directoryCaptureFilterViewController", "DirectoryCaptureFilterViewController", Kind::plain, { { "directoryCaptureFilterWindowViewController.xml", "directoryCaptureFilterWindow.xml", "filterCapturesView" } } },
    { "directoryBulkRenameViewController", "DirectoryBulkRenameViewController", Kind::plain, { { "directoryBulkRenameViewController.xml", "directoryBulkRenameWindow.xml", "" } } },
    { "presetWindowViewController", "PresetWindowViewController", Kind::plain, { { "directoryPresetWindowViewController.xml", "directoryPresetSelectionWindow.xml", "" } } },
    { "directoryPresetEditWindowViewController", "DirectoryPresetEditWindowViewController", Kind::plain, { { "directoryPresetEditWindowViewController.xml", "directoryPresetEditWindow.xml", "" } } },
    { "directoryIRLoadingWindowViewController", "DirectoryIRLoadingWindowViewController", Kind::plain, { { "directoryIRLoadingWindowViewController.xml", "directoryIRLoadingWindowView.xml", "" } } },
    { "directoryPluginPresetConverterWindowViewController", "DirectoryPluginPresetConverterWindowViewController", Kind::plain, { { "directoryPluginPresetConverterWindowViewController.xml", "directoryPluginPresetConverterWindowView.xml", "" } } },
    { "gridPresetWindowViewController", "GridPresetWindowViewController", Kind::plain, { { "gridPresetWindowViewController.xml", "presetSaveEditWindow.xml", "" } } },
    { "inputBrowserViewController", "InputBrowserViewController", Kind::plain, { { "inputBrowserViewController.xml", "ioBrowserView.xml", "" } } },
    { "outputBrowserViewController", "OutputBrowserViewController", Kind::plain, { { "outputBrowserViewController.xml", "ioBrowserView.xml", "" } } },
    { "deviceBrowserViewController", "DeviceBrowserViewController", Kind::plain, { { "deviceBrowserViewController.xml", "deviceBrowserView.xml", "" } } },
    { "expressionBrowserViewController", "ExpressionBrowserViewController", Kind::plain, { { "expressionBrowserViewController.xml", "expressionBrowserView.xml", "" } } },
    { "categoryAndModelNameViewController", "CategoryAndModelNameViewController", Kind::plain, { { "categoryAndModelNameViewController.xml", "categoryAndModelNameView.xml", "" } } },
    { "portsPanelViewController", "PortsPanelViewController", Kind::plain, { { "portsPanelViewController.xml", "portsPanelPmView.xml", "" } } },
    { "inputPanelViewController", "InputPanelViewController", Kind::plain, { { "inputPanelViewController.xml", "inputPanelView.xml", "" } } },
    { "outputPanelViewController", "OutputPanelViewController", Kind::plain, { { "outputPanelViewController.xml", "outputPanelView.xml", "" } } },
    { "modelPanelViewController", "ModelPanelViewController", Kind::plain, { { "modelPanelViewController.xml", "modelPanelView.xml", "" } } },
    { "minivoicerPanelViewController", "MinivoicerPanelViewController", Kind::plain, { { "minivoicerPanelViewController.xml", "minivoicerPanelView.xml", "" } } },
    { "monosynthArpeggiatorViewController", "MonosynthArpeggiatorViewController", Kind::plain, { { "monosynthArpeggiatorViewController.xml", "monosynthArpeggiatorView.xml", "" } } },
    { "monosynthOscillatorViewController", "MonosynthOscillatorViewController", Kind::plain, { { "monosynthOscillatorViewController.xml", "monosynthOscillatorView.xml", "" } } },
    { "monosynthFilterViewController", "MonosynthFilterViewController", Kind::plain, { { "monosynthFilterViewController.xml", "monosynthFilterView.xml", "" } } },
    { "monosynthGlobalSettingsViewController", "MonosynthGlobalSettingsViewController", Kind::plain, { { "monosynthGlobalSettingsViewController.xml", "monosynthGlobalSettingsView.xml", "" } } },
    { "monosynthTopbarViewController", "MonosynthTopBarViewController", Kind::plain, { { "monosynthTopbarViewController.xml", "containerTopbarView.xml", "" } } },
    { "monosynthPanelViewController", "MonosynthPanelViewController", Kind::plain, { { "monosynthPanelViewController.xml", "monosynthPanelView.xml", "" } } },
    { "drawbarOrganRotorViewController", "DrawbarOrganRotorViewController", Kind::plain, { { "drawbarOrganRotorViewController.xml", "drawbarOrganRotorView.xml", "" } } },
    { "drawbarOrganCabinetViewController", "DrawbarOrganCabinetViewController", Kind::plain, { { "drawbarOrganCabinetViewController.xml", "drawbarOrganCabinetView.xml", "" } } },
    { "drawbarOrganGlobalViewController", "DrawbarOrganGlobalViewController", Kind::plain, { { "drawbarOrganGlobalViewController.xml", "drawbarOrganGlobalView.xml", "" } } },
    { "drawbarOrganDrawbarViewController", "DrawbarOrganDrawbarViewController", Kind::plain, { { "drawbarOrganDrawbarViewController.xml", "drawbarOrganDrawbarView.xml", "" } } },
    { "drawbarOrganTopbarViewController", "DrawbarOrganTopBarViewController", Kind::plain, { { "drawbarOrganTopbarViewController.xml", "containerTopbarView.xml", "" } } },
    { "drawbarOrganPanelViewController", "DrawbarOrganPanelViewController", Kind::plain, { { "drawbarOrganPanelViewController.xml", "drawbarOrganPanelView.xml", "" } } },
    { "cabsimPanelViewController", "CabsimPanelViewController", Kind::plain, { { "cabsimPanelViewController.xml", "cabsimPanelView.xml", "" } } },
    { "falkoDelayPanelViewController", "FalkoDelayPanelViewController", Kind::plain, { { "falkoDelayPanelViewController.xml", "modelPanelView.xml", "" } } },
    { "looperTransportViewController", "LooperTransportViewController", Kind::plain, { { "looperTransportViewController.xml", "looperTransportView.xml", "" } } },
    { "looperPanelViewController", "LooperPanelViewController", Kind::plain, { { "looperPanelViewController.xml", "looperPanelView.xml", "" } } },
    { "odrinsAmpPanelViewController", "OdrinsAmpPanelViewController", Kind::plain, { { "odrinsAmpPanelViewController.xml", "odrinsAmpPanelView.xml", "" } } },
    { "patternTremoloPanelViewController", "PatternTremoloPanelViewController", Kind::plain, { { "patternTremoloPanelViewController.xml", "patternTremoloPanelView.xml", "" } } },
    { "multivoicerPanelViewController", "MultivoicerPanelViewController", Kind::plain, { { "multivoicerPanelViewController.xml", "multivoicerPanelView.xml", "" } } },
    { "multivoicerVoicePanelViewController", "MultivoicerVoicePanelViewController", Kind::plain, { { "multivoicerVoicePanelViewController.xml", "multivoicerVoicePanelView.xml", "" } } },
    { "multivoicerVoicesViewController", "MultivoicerVoicesViewController", Kind::plain, { { "multivoicerVoicesViewController.xml", "multivoicerVoicesView.xml", "" } } },
    // Grid screen.
    { "gridViewController", "GridViewController", Kind::plain, { { "gridViewController.xml", "gridView.xml", "" } } },
    { "gridModelPanelViewController", "GridModelPanelViewController", Kind::plain, { { "gridModelPanelViewController.xml", "gridModelPanelView.xml", "" } } },
    // Grid top bar.
    { "gridTopBarViewController", "GridTopBarViewController", Kind::plain, { { "gridTopBarViewController.xml", "gridTopBarView.xml", "" } } },
    { "sceneSelectorViewController", "SceneSelectorViewController", Kind::plain, { { "sceneSelectorViewController.xml", "sceneSelectorView.xml", "" } } },
};

/** Whether the mangled name of the type names the class (as "<length><name>"). */
bool names (const std::type_info& type, const char* className)
{
    // GCC and Clang put the length of a name in front of it, so "GridViewController" is looked for
    // as "18GridViewController". The length is what keeps a class apart from one whose name merely
    // ends the same way: "24ViewControllerDefinition" does not occur in
    // "35MultiplexerViewControllerDefinition". The check depends on that form of type name.
    // Comparing by name also spares this test the headers of all the screen classes.
    return juce::String (type.name()).contains (juce::String ((int) std::strlen (className)) + className);
}

// Gives the second argument for names when a definition is checked. The results are string
// literals, so the pointer stays valid for the whole run and nobody has to free it.
const char* kindClassName (Kind kind)
{
    // There is no default case, so a compiler with switch warnings on can point out an enumerator
    // that was added without a class name.
    switch (kind)
    {
        case Kind::plain: return "ViewControllerDefinition";
        case Kind::multiplexer: return "MultiplexerViewControllerDefinition";
        case Kind::sortMode: return "SortModeViewControllerDefinition";
        case Kind::ioSetting: return "IOSettingViewControllerDefinition";
        case Kind::globalEQSetting: return "GlobalEQSettingViewControllerDefinition";
    }
    // Reached only by a value outside the enumerators. It is here so that every path through the
    // function returns something.
    return "";
}

// Adds the program's own types and its shipped definition documents to the general screens
// fixture. GoogleTest builds a new fixture object for each TEST_F, so the registration and the
// reading of the folder happen again before every test below, and registering the same types
// repeatedly in one process has to be harmless.
struct ScreenCatalogue : malvor::test::ScreensFixture
{
    // Everything is prepared here rather than in the tests, so each test body can assume that the
    // types are registered and the documents can be asked for by name.
    ScreenCatalogue()
    {
        // The row checks treat a screen the factory cannot make as not landed and move on. If
        // nothing had registered the types, they would skip the rows instead of failing on them,
        // which is why a floor on the number of landed screens is tested as well.
        velmo::malvor::registerApplicationTypes();
        // The shipped definition documents, where the factory reads them.
        const auto folder = malvor::test::sourceRoot().getChildFile ("Product/Resources/mvc/controllers");
        // The search does not go into subfolders, so a document placed in one is neither readable
        // by the tests nor counted as shipped. If the folder does not exist the loop simply runs
        // zero times, and the landed screens then fail for want of their documents.
        for (const auto& document : folder.findChildFiles (juce::File::findFiles, false, "*.xml"))
        {
            // The whole text is loaded up front and stored under the file name alone, the same
            // form the tables use, so that a lookup by a row's file name finds it.
            files.add (document.getFileName(), document.loadFileAsString());
            shipped.add (document.getFileName());
        }
    }

    // The names of the documents found on disk. The registry test needs this list to tell a
    // document that is not there yet, which it tolerates for a screen that has not landed, from
    // one that is there but cannot be read, which is a failure. The lookup is case sensitive, so a
    // file name differing only in case counts as absent.
    juce::StringArray shipped;
};

// Checks the table alone and asks the factory for nothing, so its result does not depend on which
// screens have landed. It guards against rows that were lost, doubled or mistyped during an edit,
// which the factory-driven test could pass over silently.
TEST_F (ScreenCatalogue, HoldsEveryIdentifierOnceWithACompleteRow)
{
    // A fixed number, so a row that disappears by accident is noticed even though every remaining
    // row is still correct. It has to be changed along with each row added or removed.
    EXPECT_EQ (catalogue.size(), 105u);
    std::set<juce::String> seen;
    for (const auto& row : catalogue)
    {
        SCOPED_TRACE (row.identifier);
        // The second member of the result of insert is false when the identifier was already in
        // the set, so the failure is reported at the later of the two rows, with its identifier in
        // the trace.
        EXPECT_TRUE (seen.insert (row.identifier).second) << "listed twice";
        EXPECT_TRUE (juce::String (row.identifier).endsWith ("ViewController"));
        EXPECT_TRUE (juce::String (row.className).endsWith ("ViewController"));
        // The convention covers documents that are not named after their screen too:
        // "ioSettingsPmESSViewController.xml" belongs to "ioSettingsViewController" and still ends
        // as required. A row with no documents passes without a check.
        for (const auto& document : row.documents)
            EXPECT_TRUE (juce::String (document.file).endsWith ("ViewController.xml")) << document.file;
    }

    // The rows the naming rules do not give.
    const auto rowOf = [] (const char* identifier) {
        // The row is taken by reference because its address is returned. With a copy in the loop
        // variable the pointer would dangle as soon as the lambda ended, whereas the catalogue's
        // own rows live for the whole run.
        for (const auto& row : catalogue)
            if (juce::String (row.identifier) == identifier)
                return &row;
        // The cast gives both return statements the same type. A bare nullptr would have a type of
        // its own, and the lambda's return type could then not be deduced.
        return static_cast<const ScreenRow*> (nullptr);
    };
    // An ASSERT rather than an EXPECT: it leaves the test when the row is not found, before the
    // lines below follow the pointer.
    ASSERT_NE (rowOf ("directoryCaptureFilterViewController"), nullptr);
    // This file name has "Window" in it and the identifier does not, so it cannot be built by
    // adding ".xml" to the identifier. Its definition also carries a name unrelated to either,
    // "filterCapturesView", which the next check pins.
    EXPECT_STREQ (rowOf ("directoryCaptureFilterViewController")->documents.at (0).file, "directoryCaptureFilterWindowViewController.xml");
    EXPECT_STREQ (rowOf ("directoryCaptureFilterViewController")->documents.at (0).name, "filterCapturesView");
    // The string comparison is needed because both sides are plain character pointers; EXPECT_EQ
    // would compare their addresses. Raising only the first letter of the identifier would give
    // "IoSettingViewController", hence this check on the two capitals.
    EXPECT_STREQ (rowOf ("ioSettingViewController")->className, "IOSettingViewController");
    // The class name begins with "Director", without a "y", and matches neither the identifier nor
    // the document name. Because the class is recognised by its exact spelling, tidying the string
    // in the table alone would make the landed row fail.
    EXPECT_STREQ (rowOf ("directoryFileReferencesViewController")->className, "DirectorRecentFavoritesViewController");
    EXPECT_STREQ (rowOf ("monosynthTopbarViewController")->className, "MonosynthTopBarViewController");
    EXPECT_STREQ (rowOf ("deviceSettingsConnectionViewController")->documents.at (0).layout, "deviceSettingsConnectionView.xml");
    // One controller class serves three documents here, and all three give the layout
    // "ioSettingsWindow.xml". The count makes sure that none of the variants drops out of the row.
    EXPECT_EQ (rowOf ("ioSettingsViewController")->documents.size(), 3u);
    // The seven sort-mode documents share one layout and one name and differ only in their file
    // names here, so a lost entry would be easy to overlook in the long row.
    EXPECT_EQ (rowOf ("sortModeViewController")->documents.size(), 7u);
    // This screen and the next are made by type, with the layout supplied by the caller. An empty
    // list is the correct content for them and not an unfinished row; the document loop in the
    // following test then has nothing to do.
    EXPECT_TRUE (rowOf ("malvorDialogViewController")->documents.empty());
    EXPECT_TRUE (rowOf ("captureErrorMessageViewController")->documents.empty());
}

// Walks the catalogue and lets the factory decide how much of each row can be checked. A screen
// that cannot be made is passed over after one check; one that can be made must give the exact
// controller class, the exact definition class, and a matching definition from every document
// listed. A newly landed screen is thus covered without any edit to this test.
TEST_F (ScreenCatalogue, ALandedScreenMakesItsClassWithItsDefinitionKindFromItsDocuments)
{
    int landed = 0;
    for (const auto& row : catalogue)
    {
        SCOPED_TRACE (row.identifier);
        // Made by type, with no parent and no definition, so the result depends only on whether a
        // creator is registered. The view file name is arbitrary, and null is read as "not
        // landed".
        auto made = factory().create (*manager, nullptr, row.identifier, "anyView.xml", {});
        if (made == nullptr)
        {
            // The functions for a screen are registered together, so an identifier that cannot
            // make a controller must not offer a definition either. A result here would mean a
            // registration that is only half there.
            EXPECT_EQ (factory().makeDefinition (row.identifier), nullptr) << "a definition creator without its controller";
            continue;
        }
        ++landed;
        // Dereferencing the pointer makes typeid report the class of the object itself and not
        // ViewController. Unlike a dynamic_cast, this does not accept a subclass, so a screen
        // registered with a class derived from the right one fails.
        EXPECT_TRUE (names (typeid (*made), row.className)) << typeid (*made).name();
        auto definition = factory().makeDefinition (row.identifier);
        // An ASSERT leaves the whole test and not just this row, so the rows after a failing one
        // go unchecked until it passes. It is needed because the next line dereferences the
        // definition.
        ASSERT_NE (definition, nullptr);
        EXPECT_TRUE (names (typeid (*definition), kindClassName (row.kind))) << typeid (*definition).name();

        for (const auto& document : row.documents)
        {
            SCOPED_TRACE (document.file);
            // Reads from the documents that the fixture's constructor stored, so what is tested is
            // the shipped text and not a sample written for the test.
            auto read = factory().getDefinition (document.file);
            ASSERT_NE (read, nullptr);
            // The type comes from the content and not from the file name.
            // "directorySortModeSearchViewController.xml", for example, has to read back as
            // "sortModeViewController".
            EXPECT_EQ (read->type.toString(), row.identifier) << "the root element is the identifier";
            // Compared even when the row's layout is empty, unlike the name below.
            // "customIrBrowserViewController.xml" must therefore really have no layout of its own;
            // the panels that contain that browser give "customIrBrowserView.xml" in their child
            // entries, as the registry rows show.
            EXPECT_EQ (read->layout, document.layout);
            // Looks at the first character to see whether the string is empty. An empty name in
            // the row leaves the document's name unchecked; it does not demand that the document
            // has none.
            if (*document.name != 0)
            {
                EXPECT_EQ (read->name, document.name);
            }
        }
    }
    // Without this floor the test would pass if no screen at all were registered, because every
    // row would take the early way out of the loop. It is a lower bound, so it needs no change
    // when more screens land.
    EXPECT_GE (landed, 5) << "the cloud screens, the dialog base and the select-all checkbox have landed";
}
// Registered panel, gig-view, grid and shell screens: each row with the root attributes, the
// children and the controls of its definition document (the identifier followed by ".xml");
// no layout: no document, made by type only.
struct RegistryChild
{
    // The name a child goes by within its parent, which need not be its type. The pitch delay has
    // "tap1Controller", "tap2Controller" and "tap3Controller", all made from the same document.
    const char* name;
    const char* view;       // empty: placed by the child's own document
    // Used only to decide whether a child may be absent from its parent: it may while this
    // document is not shipped. The test does not compare this string with anything in the parent's
    // document.
    const char* definition;
    const char* layout;     // empty: the child document's own
};

// One control entry of a definition document. The entries are compared by position, so a row has
// to list them in the order in which the document does.
struct RegistryControl
{
    const char* type;
    const char* widget;
    const char* property;
};

// Goes deeper into the document than ScreenRow does, with its attributes, children and controls,
// but allows exactly one document, whose name is derived from the identifier. A screen with
// several documents, or with one named differently, can be described only in the catalogue.
struct RegistryRow
{
    const char* identifier;
    const char* className;
    Kind kind;
    // Null and empty mean different things here. Null says that the screen has no document and
    // switches the row to the check by type; any text is compared with the layout that was read.
    const char* layout;
    // Only what is listed gets checked, so an attribute that the document has and the row does not
    // name goes unnoticed. Names other than these four make the check fail, because attributeOf
    // cannot read them.
    std::vector<const char*> attributes; // "name=value", of "view", "visible", "attachedModelPath", "animated"
    std::vector<RegistryChild> children; // multiplexed children for a multiplexer
    std::vector<RegistryControl> controls;
    // When true, the document must carry the identifier as its name. When false, the name may be
    // absent or may equal the identifier, but any other name is an error.
    bool named; // the document repeats the identifier in "name"
};

// The entries are found by identifier and child name, so the order of rows and of children is
// free; only the controls are tied to an order. The expected number of rows stands at the start of
// the test that reads this table.
const std::vector<RegistryRow> registryRows {
    { "multivoicerGlobalSettingsViewController", "MultivoicerGlobalSettingsViewController", Kind::plain, "multivoicerGlobalSettingsView.xml", {}, {}, {}, false },
    { "symphonicReverbGlobalSettingsPanelViewController", "SymphonicReverbGlobalSettingsPanelViewController", Kind::plain, "symphonicReverbGlobalSettingsView.xml", {}, {}, {}, false },
    { "symphonicReverbLayerPanelViewController", "SymphonicReverbLayerPanelViewController", Kind::plain, "symphonicReverbLayerView.xml", {}, {}, {}, false },
    { "symphonicReverbPanelViewController", "SymphonicReverbPanelViewController", Kind::plain, "symphonicReverbPanelView.xml", { "view=gridModelContainerView" }, { { "categoryAndModelNameViewController", "", "categoryAndModelNameViewController.xml", "" }, { "globalSettingsController", "globalSettingsView", "symphonicReverbGlobalSettingsPanelViewController.xml", "" }, { "layer1Controller", "layerContainer0", "symphonicReverbLayerPanelViewController.xml", "" }, { "layer2Controller", "layerContainer1", "symphonicReverbLayerPanelViewController.xml", "" } }, {}, false },
    { "pitchDelayPanelViewController", "PitchDelayPanelViewController", Kind::plain, "pitchDelayPanelView.xml", { "view=gridModelContainerView" }, { { "categoryAndModelNameViewController", "", "categoryAndModelNameViewController.xml", "" }, { "tap1Controller", "tapContainer0", "pitchDelayTapPanelViewController.xml", "" }, { "tap2Controller", "tapContainer1", "pitchDelayTapPanelViewController.xml", "" }, { "tap3Controller", "tapContainer2", "pitchDelayTapPanelViewController.xml", "" } }, {}, false },
    { "pitchDelayTapPanelViewController", "PitchDelayTapPanelViewController", Kind::plain, "pitchDelayTapView.xml", {}, {}, {}, false },
    { "parametricEqBandViewController", "ParametricEqBandViewController", Kind::plain, "parametricEqBandView.xml", {}, {}, {}, false },
    { "parametricEqPanelViewController", "ParametricEqPanelViewController", Kind::plain, "parametricEqPanelView.xml", { "view=gridModelContainerView" }, { { "categoryAndModelNameViewController", "", "categoryAndModelNameViewController.xml", "" } }, {}, false },
    { "graphicEqPanelViewController", "GraphicEqPanelViewController", Kind::plain, "graphicEqPanelView.xml", { "view=gridModelContainerView" }, { { "categoryAndModelNameViewController", "", "categoryAndModelNameViewController.xml", "" } }, {}, false },
    { "irLoaderDualPanelViewController", "IrLoaderDualPanelViewController", Kind::plain, "irLoaderDualPanelView.xml", { "view=gridModelContainerView" }, { { "customIrBrowserViewController", "irBrowserView", "customIrBrowserViewController.xml", "customIrBrowserView.xml" }, { "categoryAndModelNameViewController", "", "categoryAndModelNameViewController.xml", "" } }, {}, false },
    { "irLoaderSinglePanelViewController", "IrLoaderSinglePanelViewController", Kind::plain, "irLoaderSinglePanelView.xml", { "view=gridModelContainerView" }, { { "customIrBrowserViewController", "irBrowserView", "customIrBrowserViewController.xml", "customIrBrowserView.xml" }, { "categoryAndModelNameViewController", "", "categoryAndModelNameViewController.xml", "" } }, {}, false },
    { "splitterMixerPanelViewController", "SplitterMixerPanelViewController", Kind::plain, "splitterMixerPanelView.xml", { "view=gridModelContainerView" }, {}, {}, false },
    { "sevrinEqGraphViewController", "SevrinEqGraphViewController", Kind::plain, "sevrinEqGraphView.xml", { "view=eqGraphView" }, {}, {}, false },
    { "sevrinPanelViewController", "SevrinPanelViewController", Kind::plain, "sevrinPanelView.xml", { "view=gridModelContainerView" }, { { "categoryAndModelNameViewController", "", "categoryAndModelNameViewController.xml", "" }, { "sevrinEqGraphViewController", "", "sevrinEqGraphViewController.xml", "" }, { "sevrinFilterPanelViewController", "", "sevrinFilterPanelViewController.xml", "" }, { "sevrinCabsimPanelViewController", "", "sevrinCabsimPanelViewController.xml", "" }, { "sevrinParametricEqViewController", "", "sevrinParametricEqViewController.xml", "" } }, {}, false },
    { "sevrinFilterPanelViewController", "SevrinFilterPanelViewController", Kind::plain, "sevrinFilterPanelView.xml", { "view=modelPanelContainer" }, {}, {}, false },
    { "sevrinCabsimPanelViewController", "SevrinCabsimPanelViewController", Kind::plain, "sevrinCabsimPanelView.xml", { "view=modelPanelContainer" }, { { "customIrBrowserViewController", "irBrowserView", "customIrBrowserViewController.xml", "customIrBrowserView.xml" } }, {}, false },
    { "sevrinParametricEqViewController", "SevrinParametricEqViewController", Kind::plain, "sevrinParametricEqPanelView.xml", { "view=modelPanelContainer" }, {}, {}, false },
    { "gridModelPanelViewController", "GridModelPanelViewController", Kind::plain, "gridModelPanelView.xml", {}, {}, {}, false },
    { "gigviewHybridModeViewController", "GigviewHybridModeViewController", Kind::plain, nullptr, {}, {}, {}, false },
    { "tunerViewController", "TunerViewController", Kind::plain, nullptr, {}, {}, {}, false },
    { "tempoViewController", "TempoViewController", Kind::plain, "tempoWindow.xml", {}, { { "sceneSelectorViewController", "sceneLabelsContainer", "sceneSelectorViewController.xml", "" } }, {}, false },
    { "presetMidiOutViewController", "PresetMidiOutViewController", Kind::plain, nullptr, {}, {}, {}, false },
    { "bulkOpInfoViewController", "BulkOpInfoViewController", Kind::plain, "bulkOpInfoView.xml", { "view=applicationView" }, {}, {}, true },
    { "userProfileViewController", "UserProfileViewController", Kind::plain, "userProfileWindow.xml", { "visible=false" }, {}, {}, true },
    { "versionMismatchViewController", "VersionMismatchViewController", Kind::plain, "versionMismatchView.xml", { "view=applicationView" }, {}, {}, true },
    { "helpViewController", "HelpViewController", Kind::multiplexer, "helpView.xml", { "view=applicationView" }, { { "keyboardShortcutsHelpViewController", "", "keyboardShortcutsHelpViewController.xml", "" }, { "splittersAndMixersHelpViewController", "", "splittersAndMixersHelpViewController.xml", "" }, { "globalMidiReservedHelpViewController", "", "globalMidiReservedHelpViewController.xml", "" }, { "looperMidiReservedHelpViewController", "", "looperMidiReservedHelpViewController.xml", "" } }, {}, true },
    { "sectionsViewController", "SectionsViewController", Kind::multiplexer, "sectionsView.xml", { "view=sectionsDragAndDropView", "visible=true", "animated=false" }, { { "directoryViewController", "", "directoryViewController.xml", "" }, { "gridViewController", "", "gridViewController.xml", "" }, { "cloudViewController", "", "cloudViewController.xml", "" } }, {}, false },
    { "gigviewPresetPanelViewController", "GigviewPresetPanelViewController", Kind::plain, "gigviewModePanelView.xml", {}, {}, {}, false },
    { "gigviewScenePanelViewController", "GigviewScenePanelViewController", Kind::plain, "gigviewModePanelView.xml", {}, {}, {}, false },
    { "gigviewStompPanelViewController", "GigviewStompPanelViewController", Kind::plain, "gigviewModePanelView.xml", {}, {}, {}, false },
    { "gigviewPanelViewController", "GigviewPanelViewController", Kind::plain, "gigviewPanelView.xml", {}, {}, {}, false },
    { "gigviewSceneSwapModalViewController", "GigviewSceneSwapModalViewController", Kind::plain, "gigviewSwapScenesModal.xml", { "attachedModelPath=/main/grid" }, {}, {}, false },
    { "gridTopBarViewController", "GridTopBarViewController", Kind::plain, "gridTopBarView.xml", {}, { { "sceneSelectorViewController", "sceneButtons", "sceneSelectorViewController.xml", "" } }, {}, false },
    { "gridEditorViewController", "GridEditorViewController", Kind::plain, "gridEditorView.xml", {}, {}, {}, false },
    { "gridViewController", "GridViewController", Kind::plain, "gridView.xml", {}, { { "deviceBrowserViewController", "", "deviceBrowserViewController.xml", "" }, { "gridEditorViewController", "", "gridEditorViewController.xml", "" }, { "gridTopBarViewController", "", "gridTopBarViewController.xml", "" }, { "gridModelPanelViewController", "", "gridModelPanelViewController.xml", "" } }, {}, false },
    { "sceneSelectorViewController", "SceneSelectorViewController", Kind::plain, "sceneSelectorView.xml", {}, {}, {}, false },
    { "saveSpecialPresetViewController", "SaveSpecialPresetViewController", Kind::plain, "saveSpecialPresetView.xml", {}, {}, {}, false },
    { "connectionStateListViewController", "ConnectionStateListViewController", Kind::plain, "connectionStateListView.xml", { "view=applicationView" }, {}, {}, true },
    { "applicationSuspendedViewController", "ApplicationSuspendedViewController", Kind::plain, "applicationSuspendedView.xml", {}, {}, {}, true },
    { "mainViewController", "MainViewController", Kind::plain, "mainView.xml", { "view=connectionStateView" }, { { "topBarViewController", "", "topBarViewController.xml", "" }, { "sectionsViewController", "", "sectionsViewController.xml", "" }, { "bottomBarViewController", "", "bottomBarViewController.xml", "" } }, {}, true },
    { "aboutViewController", "AboutViewController", Kind::plain, "aboutView.xml", { "view=applicationView" }, {}, {}, true },
    { "updaterViewController", "UpdaterViewController", Kind::plain, "updaterView.xml", {}, {}, {}, true },
    { "masterVolumeAssignmentPopupViewController", "MasterVolumeAssignmentPopupViewController", Kind::plain, "masterVolumeAssignmentPopupView.xml", { "attachedModelPath=/main/deviceSettings" }, {}, { { "buttonOnOffControl", "masterVolumeKnobAssignOut12Button", "masterVolumeKnobAssignOut12" }, { "buttonOnOffControl", "masterVolumeKnobAssignOut34Button", "masterVolumeKnobAssignOut34" }, { "buttonOnOffControl", "masterVolumeKnobAssignSend12Button", "masterVolumeKnobAssignSend12" }, { "buttonOnOffControl", "masterVolumeKnobAssignHeadphonesButton", "masterVolumeKnobAssignHeadphones" } }, false },
    { "topBarViewController", "TopBarViewController", Kind::plain, "topBarView.xml", { "view=topBarContainerView", "visible=true", "attachedModelPath=/main/masterVolume" }, {}, { { "sliderControl", "masterVolumeKnob", "masterVolume" } }, false },
    { "bottomBarViewController", "BottomBarViewController", Kind::plain, "bottomBarView.xml", { "view=bottomBarContainerView", "visible=true" }, {}, {}, false },
    { "bootingStateViewController", "BootingStateViewController", Kind::plain, "bootingStateView.xml", { "view=connectionStateView" }, {}, {}, true },
    { "disconnectedStateViewController", "DisconnectedStateViewController", Kind::plain, "disconnectedStateView.xml", { "view=connectionStateView" }, {}, {}, true },
    { "connectionStateViewController", "ConnectionStateViewController", Kind::plain, "connectionStateView.xml", { "view=connectionStateContainerView" }, {}, {}, true },
    { "developerOptionsViewController", "DeveloperOptionsViewController", Kind::plain, "developerOptionsWindow.xml", { "visible=true" }, {}, {}, false },
    { "introScreenViewController", "IntroScreenViewController", Kind::plain, "introScreenView.xml", { "view=connectionStateView" }, {}, {}, true },
    { "toastViewController", "ToastViewController", Kind::plain, "toastView.xml", { "view=toastContainerView", "visible=false" }, {}, {}, true },
    { "applicationViewController", "ApplicationViewController", Kind::plain, "applicationView.xml", {}, {}, {}, true },
};

/** Children that join their parent's document later, with the screens that make them work there. */
bool joinsLater (const juce::String& parent, const juce::String& child)
{
    // The shipped document of a child normally means that the parent must already contain it. This
    // pair is exempt: "tempoViewController" may leave out its scene selector even though
    // "sceneSelectorViewController.xml" is there. The entry is then merely listed as absent, and
    // once the child is added it is checked like any other.
    return parent == "tempoViewController" && child == "sceneSelectorViewController";
}

// Turns a field of a parsed definition back into the text a row uses, so that values of different
// types can all be compared as strings; the flags become "true" or "false". A new attribute in the
// table needs a branch here first.
juce::String attributeOf (const ViewControllerDefinition& definition, const juce::String& name)
{
    if (name == "view")
        return definition.view;
    if (name == "visible")
        return definition.visible ? "true" : "false";
    if (name == "attachedModelPath")
        return definition.attachedModelPath;
    // The flag exists only on the multiplexer's definition class. For any other definition the
    // cast gives null and the function falls through to the last line, so a row that asks for
    // "animated" on a plain screen fails.
    if (auto* multiplexer = dynamic_cast<const MultiplexerViewControllerDefinition*> (&definition); multiplexer != nullptr && name == "animated")
        return multiplexer->animated ? "true" : "false";
    // A text that no row uses as a value. A mistyped attribute name therefore fails the
    // comparison, where an empty result could have matched an empty expectation.
    return "<not read>";
}

/** The child definitions of a document as (name, definition) pairs, multiplexed ones for a multiplexer. */
std::vector<std::pair<juce::String, std::shared_ptr<ViewControllerDefinition>>> childrenOf (const ViewControllerDefinition& definition)
{
    // A multiplexer's definition keeps its pages in a list of their own, without names beside
    // them. They are brought into the same pair form as ordinary children, so the caller can treat
    // both alike. For a multiplexer only the pages are returned, not what its inherited child list
    // may hold.
    if (auto* multiplexer = dynamic_cast<const MultiplexerViewControllerDefinition*> (&definition))
    {
        std::vector<std::pair<juce::String, std::shared_ptr<ViewControllerDefinition>>> pages;
        // A page without a name goes by its type, the same rule by which a controller gets its
        // identifier. A page of type "gridViewController" with no name is thus listed as
        // "gridViewController", which is how the rows name it.
        for (const auto& page : multiplexer->multiplexedChildren)
            pages.emplace_back (page->name.isNotEmpty() ? page->name : page->type.toString(), page);
        return pages;
    }
    // Returned by value, so the caller gets its own list, but the pointers in it still refer to
    // the definitions that belong to the document.
    return definition.children;
}

// Each row ends in one of three ways. A row without a layout must have no document and is only
// made by type; a row whose document is not shipped must belong to a screen that is not
// registered; and a row with a document is compared with it in full, even before its class has
// landed. What is tolerated as absent is collected and reported, not failed.
TEST_F (ScreenCatalogue, EveryRegistryRowMatchesItsDocumentAndTheMissingOnesAreListed)
{
    EXPECT_EQ (registryRows.size(), 52u);
    juce::StringArray missing;
    for (const auto& row : registryRows)
    {
        SCOPED_TRACE (row.identifier);
        // Asks about the registration without making anything, so it works for rows whose
        // controller is never built here. The answer decides which of the later checks are strict.
        const bool landed = factory().isRegistered (row.identifier);
        for (const auto& other : catalogue)
            if (juce::String (other.identifier) == row.identifier)
            {
                // The same screen may stand in the catalogue as well, and these checks keep the
                // two tables from drifting apart. For "gridTopBarViewController" both must say
                // GridTopBarViewController and "gridTopBarView.xml".
                EXPECT_STREQ (other.className, row.className);
                // The first element is read next, and front on an empty vector is undefined, so an
                // empty list has to end the test here.
                ASSERT_FALSE (other.documents.empty());
                EXPECT_STREQ (other.documents.front().layout, row.layout);
            }

        const juce::String file = juce::String (row.identifier) + ".xml";
        if (row.layout == nullptr)
        {
            // A document that appears for such a screen, for example "tunerViewController.xml",
            // fails the row. That is the signal to give the row a layout and describe the new
            // document.
            EXPECT_FALSE (shipped.contains (file)) << "made by type only";
            if (landed)
            {
                auto made = factory().create (*manager, nullptr, row.identifier, "byTypeView.xml", {});
                ASSERT_NE (made, nullptr);
                EXPECT_TRUE (names (typeid (*made), row.className)) << typeid (*made).name();
            }
            continue;
        }
        if (! shipped.contains (file))
        {
            // An absent document is acceptable only while the class is not registered. Landing a
            // screen without shipping its document fails here, and so does shipping it under a
            // name other than the identifier followed by ".xml".
            EXPECT_FALSE (landed) << "a landed screen ships its document";
            missing.add (file);
            continue;
        }

        auto read = factory().getDefinition (file);
        // The file is known to be on disk at this point, so null means that its text did not give
        // a definition. Everything below reads through this pointer.
        ASSERT_NE (read, nullptr);
        EXPECT_EQ (read->type.toString(), row.identifier);
        EXPECT_EQ (read->layout, row.layout);
        if (row.named)
        {
            EXPECT_EQ (read->name, row.identifier);
        }
        else
        {
            // Both forms lead to the same controller, because an unnamed definition takes its type
            // as the identifier. The row therefore does not care which of them the document uses.
            EXPECT_TRUE (read->name.isEmpty() || read->name == row.identifier) << read->name; // either way the identifier
        }
        if (landed)
        {
            // The class of the parsed definition is held to the row only for a registered screen;
            // before that, just the content of the document is compared.
            EXPECT_TRUE (names (typeid (*read), kindClassName (row.kind))) << typeid (*read).name();
        }
        // Each entry is split at its first "=", so "attachedModelPath=/main/grid" gives the name
        // "attachedModelPath" and the value "/main/grid". A further "=" in the value would stay
        // part of it.
        for (const juce::String attribute : row.attributes)
            EXPECT_EQ (attributeOf (*read, attribute.upToFirstOccurrenceOf ("=", false, false)), attribute.fromFirstOccurrenceOf ("=", false, false))
                << attribute;

        // Every child of the document is one of the row's, placed and laid out as the row says;
        // a row's child is left out only while its document does not exist yet.
        const auto children = childrenOf (*read);
        for (const auto& [childName, child] : children)
        {
            SCOPED_TRACE (childName);
            const auto expected = std::find_if (row.children.begin(), row.children.end(), [&] (const RegistryChild& c) { return childName == c.name; });
            // The iterator is dereferenced right after this, so a child that the row does not know
            // has to stop the test here. A child added to a document must be added to the row too.
            ASSERT_NE (expected, row.children.end()) << "not a child of this screen";
            // An empty view in the row makes no statement, so the document may give one without
            // failing. The layout below works the same way: the IR loader panels name
            // "customIrBrowserView.xml" for their browser, while most children leave the layout to
            // their own document.
            if (*expected->view != 0)
            {
                EXPECT_EQ (child->view, expected->view);
            }
            if (*expected->layout != 0)
            {
                EXPECT_EQ (child->layout, expected->layout);
            }
        }
        // The loop above finds children that the row does not have; this one goes the other way
        // and finds those the document lacks. Both are needed, because each alone would let one
        // kind of difference through.
        for (const auto& expected : row.children)
        {
            const bool present = std::any_of (children.begin(), children.end(), [&] (const auto& c) { return c.first == expected.name; });
            if (! present)
            {
                // Leaving a child out is accepted while its own document is not shipped, or for
                // the pair that joinsLater names. As soon as the child's document appears, a
                // parent that still omits it fails.
                EXPECT_TRUE (! shipped.contains (expected.definition) || joinsLater (row.identifier, expected.name)) << expected.name << " is left out";
                missing.add (juce::String (row.identifier) + " > " + expected.name);
            }
        }

        // The loop indexes both lists with the same counter, so their sizes have to agree before
        // it starts. For the many rows with no controls this also demands that the document has
        // none.
        ASSERT_EQ (read->controls.size(), row.controls.size());
        for (size_t i = 0; i < row.controls.size(); ++i)
        {
            // Widget and property are read through the widget control definition, so a control of
            // another sort gives null here and ends the test at the next line.
            auto* control = dynamic_cast<const WidgetControlDefinition*> (read->controls[i].get());
            ASSERT_NE (control, nullptr);
            EXPECT_EQ (control->typeName, row.controls[i].type);
            EXPECT_EQ (control->widget, row.controls[i].widget);
            EXPECT_EQ (control->property, row.controls[i].property);
            // Applies only where the control is a slider, such as "masterVolumeKnob" of the top
            // bar; buttons pass by. The row has no fields for a range, so every slider is held to
            // 0 to 1. Both values are exact as floats, which makes plain equality suitable.
            if (auto* slider = dynamic_cast<const SliderControlDefinition*> (control))
            {
                EXPECT_EQ (slider->rangeStart, 0.0f);
                EXPECT_EQ (slider->rangeEnd, 1.0f);
            }
        }
    }
    // What the screens still to come ship: their documents and the children they add.
    RecordProperty ("missingDocuments", missing.joinIntoString (", ").toStdString());
    // Printed on every run, also when the test passes, because an absent document or child does
    // not fail by itself. The same list goes into the test's recorded properties for the report
    // file.
    std::cout << "Documents and children not shipped yet: " << missing.joinIntoString (", ") << std::endl;

    // The three gig-view mode panels share one layout.
    int sharing = 0;
    // The conditional takes in the whole condition before it, so each row adds 1 or 0. The null
    // test comes first because rows made by type only have no layout to compare.
    for (const auto& row : registryRows)
        sharing += row.layout != nullptr && juce::String (row.layout) == "gigviewModePanelView.xml" ? 1 : 0;
    EXPECT_EQ (sharing, 3);
}

// Covers a mismatch that the documents themselves should not produce: a multiplexer's identifier
// with a definition of the base class, which has no page list. The factory must still give a
// working controller instead of null, and must leave the definition's content unused.
TEST_F (ScreenCatalogue, TheMultiplexersFromAPlainDefinitionApplyNothing)
{
    for (const auto* identifier : { "helpViewController", "sectionsViewController" })
    {
        SCOPED_TRACE (identifier);
        // A plain definition naming a child: the controller is made, the definition is not applied.
        auto definition = std::make_shared<ViewControllerDefinition>();
        // The type picks the creator. No name is set, so the identifier expected further down has
        // to come from this type.
        definition->type = identifier;
        definition->layout = "plainView.xml";
        auto child = std::make_shared<ViewControllerDefinition>();
        child->type = "viewController";
        child->name = "plainChild";
        // Put into the ordinary child list, the only one a plain definition has. It gives the
        // definition something whose effect would show, so that the empty child list at the end
        // proves that nothing was applied.
        definition->children.emplace_back ("plainChild", child);
        auto made = factory().createWithDefinition (definition, *manager, nullptr, {});
        ASSERT_NE (made, nullptr);
        // A dynamic_cast is enough here, in contrast to the exact class checks above: the point is
        // that the controller is some multiplexer, and each of the two screens has its own
        // subclass.
        EXPECT_NE (dynamic_cast<MultiplexerViewController*> (made.get()), nullptr);
        EXPECT_EQ (made->getIdentifier().toString(), identifier);
        // Together with the checks above this pins the whole behaviour: the controller exists and
        // has its identifier, yet "plainChild" was not made.
        EXPECT_TRUE (made->getChildControllers().empty());
    }
}
} // namespace
