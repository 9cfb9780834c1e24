// The screen catalogue: every registered screen identifier of the cloud, device-settings,
// account, I/O, capture, library, browser and panel screens with the class it makes, its
// definition kind and its definition documents with their layouts. A screen whose class has
// not landed is only listed; once the factory makes it, its row is checked.
#include "app/core/ApplicationTypes.h"
#include "framework/screens/ScreensFixture.h"
#include "velmo_mvc_controllers/controllers/MultiplexerViewController.h"

#include <cstring>
#include <set>
#include <typeinfo>
#include <vector>

namespace
{
using namespace velmo::mvc;

enum class Kind
{
    plain,
    multiplexer,
    sortMode,
    ioSetting,
    globalEQSetting
};

struct Document
{
    const char* file;
    const char* layout; // empty: the parent's child entry gives it
    const char* name;   // empty: not fixed here
};

struct ScreenRow
{
    const char* identifier;
    const char* className;
    Kind kind;
    std::vector<Document> documents; // none: made by type with the caller's layout
};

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
    return juce::String (type.name()).contains (juce::String ((int) std::strlen (className)) + className);
}

const char* kindClassName (Kind kind)
{
    switch (kind)
    {
        case Kind::plain: return "ViewControllerDefinition";
        case Kind::multiplexer: return "MultiplexerViewControllerDefinition";
        case Kind::sortMode: return "SortModeViewControllerDefinition";
        case Kind::ioSetting: return "IOSettingViewControllerDefinition";
        case Kind::globalEQSetting: return "GlobalEQSettingViewControllerDefinition";
    }
    return "";
}

struct ScreenCatalogue : malvor::test::ScreensFixture
{
    ScreenCatalogue()
    {
        velmo::malvor::registerApplicationTypes();
        // The shipped definition documents, where the factory reads them.
        const auto folder = juce::File (juce::SystemStats::getEnvironmentVariable ("MALVOR_SOURCE_DIR", {}))
                                .getChildFile ("Product/Resources/mvc/controllers");
        for (const auto& document : folder.findChildFiles (juce::File::findFiles, false, "*.xml"))
            files.add (document.getFileName(), document.loadFileAsString());
    }
};

TEST_F (ScreenCatalogue, HoldsEveryIdentifierOnceWithACompleteRow)
{
    EXPECT_EQ (catalogue.size(), 105u);
    std::set<juce::String> seen;
    for (const auto& row : catalogue)
    {
        SCOPED_TRACE (row.identifier);
        EXPECT_TRUE (seen.insert (row.identifier).second) << "listed twice";
        EXPECT_TRUE (juce::String (row.identifier).endsWith ("ViewController"));
        EXPECT_TRUE (juce::String (row.className).endsWith ("ViewController"));
        for (const auto& document : row.documents)
            EXPECT_TRUE (juce::String (document.file).endsWith ("ViewController.xml")) << document.file;
    }

    // The rows the naming rules do not give.
    const auto rowOf = [] (const char* identifier) {
        for (const auto& row : catalogue)
            if (juce::String (row.identifier) == identifier)
                return &row;
        return static_cast<const ScreenRow*> (nullptr);
    };
    ASSERT_NE (rowOf ("directoryCaptureFilterViewController"), nullptr);
    EXPECT_STREQ (rowOf ("directoryCaptureFilterViewController")->documents.at (0).file, "directoryCaptureFilterWindowViewController.xml");
    EXPECT_STREQ (rowOf ("directoryCaptureFilterViewController")->documents.at (0).name, "filterCapturesView");
    EXPECT_STREQ (rowOf ("ioSettingViewController")->className, "IOSettingViewController");
    EXPECT_STREQ (rowOf ("directoryFileReferencesViewController")->className, "DirectorRecentFavoritesViewController");
    EXPECT_STREQ (rowOf ("monosynthTopbarViewController")->className, "MonosynthTopBarViewController");
    EXPECT_STREQ (rowOf ("deviceSettingsConnectionViewController")->documents.at (0).layout, "deviceSettingsConnectionView.xml");
    EXPECT_EQ (rowOf ("ioSettingsViewController")->documents.size(), 3u);
    EXPECT_EQ (rowOf ("sortModeViewController")->documents.size(), 7u);
    EXPECT_TRUE (rowOf ("malvorDialogViewController")->documents.empty());
    EXPECT_TRUE (rowOf ("captureErrorMessageViewController")->documents.empty());
}

TEST_F (ScreenCatalogue, ALandedScreenMakesItsClassWithItsDefinitionKindFromItsDocuments)
{
    int landed = 0;
    for (const auto& row : catalogue)
    {
        SCOPED_TRACE (row.identifier);
        auto made = factory().create (*manager, nullptr, row.identifier, "anyView.xml", {});
        if (made == nullptr)
        {
            EXPECT_EQ (factory().makeDefinition (row.identifier), nullptr) << "a definition creator without its controller";
            continue;
        }
        ++landed;
        EXPECT_TRUE (names (typeid (*made), row.className)) << typeid (*made).name();
        auto definition = factory().makeDefinition (row.identifier);
        ASSERT_NE (definition, nullptr);
        EXPECT_TRUE (names (typeid (*definition), kindClassName (row.kind))) << typeid (*definition).name();

        for (const auto& document : row.documents)
        {
            SCOPED_TRACE (document.file);
            auto read = factory().getDefinition (document.file);
            ASSERT_NE (read, nullptr);
            EXPECT_EQ (read->type.toString(), row.identifier) << "the root element is the identifier";
            EXPECT_EQ (read->layout, document.layout);
            if (*document.name != 0)
            {
                EXPECT_EQ (read->name, document.name);
            }
        }
    }
    EXPECT_GE (landed, 5) << "the cloud screens, the dialog base and the select-all checkbox have landed";
}
} // namespace
