// The application's view-controller and control tables: every screen identifier and control
// type name of the program, with the names whose classes have not landed yet; the creators'
// build filter, identifier and view file as the stand-alone program sees them; and the debug
// panel's application tabs.
#include "app/application/ApplicationTypes.h"
#include "app/application/MalvorManager.h"
#include "app/shell/ShellTestSupport.h"
#include "app/ui/debugger/AudioSettingsTabComponent.h"
#include "app/ui/debugger/DirectoryTabComponent.h"
#include "app/ui/dialogs/TunerViewController.h"
#include "app/ui/grid/GridEditorViewController.h"
#include "app/ui/layout/GreyComboBoxControl.h"
#include "framework/screens/ScreensFixture.h"
#include "support/ScreenLogGuard.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_mvc_controllers/controls/ControlFactory.h"

#include <typeindex>

namespace
{
using namespace velmo::mvc;

const char* const applicationScreens[] = {
    // The dialog, capture and directory screens.
    "malvorDialogViewController", "specialPresetWindowViewController", "customIrBrowserViewController", "velmoCaptureViewController",
    "captureVersionPickerViewController", "captureErrorMessageViewController", "velmoCapturePickIrViewController",
    "velmoCaptureCabsimViewController", "velmoCaptureIRLoaderViewController", "velmoCaptureVersion1ViewController",
    "velmoCaptureVersion2ViewController", "velmoCaptureIOPanelViewController", "velmoCaptureConnectionDiagramViewController",
    "directoryCaptureFilterViewController", "directoryViewController", "globalCheckboxViewController",
    "directorySearchFieldViewController", "directoryBulkRenameViewController", "sortModeViewController", "directorySearchViewController",
    "directoryBrowserViewController", "directoryBankBrowserViewController", "directoryFileReferencesViewController",
    "directoryPresetsViewController", "directoryCapturesViewController", "directoryIRsViewController", "presetWindowViewController",
    "directoryIRLoadingWindowViewController", "directoryPluginPresetConverterWindowViewController", "directoryPluginPresetsViewController",
    "directoryPresetEditWindowViewController",
    // The browser, block panel and preset window screens.
    "deviceBrowserViewController", "inputBrowserViewController", "outputBrowserViewController", "expressionBrowserViewController",
    "categoryAndModelNameViewController", "modelPanelViewController", "inputPanelViewController", "outputPanelViewController",
    "portsPanelViewController", "minivoicerPanelViewController", "cabsimPanelViewController", "falkoDelayPanelViewController",
    "odrinsAmpPanelViewController", "patternTremoloPanelViewController", "looperPanelViewController", "looperTransportViewController",
    "monosynthPanelViewController", "monosynthTopbarViewController", "monosynthArpeggiatorViewController",
    "monosynthOscillatorViewController", "monosynthFilterViewController", "monosynthGlobalSettingsViewController",
    "drawbarOrganPanelViewController", "drawbarOrganTopbarViewController", "drawbarOrganDrawbarViewController",
    "drawbarOrganRotorViewController", "drawbarOrganCabinetViewController", "drawbarOrganGlobalViewController",
    "gridPresetWindowViewController",
    // The effect-panel, gig-view, grid and special-preset screens.
    "multivoicerPanelViewController", "multivoicerVoicePanelViewController", "multivoicerVoicesViewController",
    "multivoicerGlobalSettingsViewController", "symphonicReverbGlobalSettingsPanelViewController",
    "symphonicReverbLayerPanelViewController", "symphonicReverbPanelViewController", "pitchDelayPanelViewController",
    "pitchDelayTapPanelViewController", "parametricEqBandViewController", "parametricEqPanelViewController",
    "graphicEqPanelViewController", "irLoaderDualPanelViewController", "irLoaderSinglePanelViewController",
    "splitterMixerPanelViewController", "sevrinEqGraphViewController", "sevrinPanelViewController", "sevrinFilterPanelViewController",
    "sevrinCabsimPanelViewController", "sevrinParametricEqViewController", "gigviewHybridModeViewController",
    "gigviewPresetPanelViewController", "gigviewScenePanelViewController", "gigviewStompPanelViewController",
    "gigviewPanelViewController", "gigviewSceneSwapModalViewController", "gridModelPanelViewController", "gridViewController",
    "sceneSelectorViewController", "saveSpecialPresetViewController",
    // The cloud, device-settings, account and I/O screens.
    "cloudViewController", "cloudBrowserViewController", "cloudNeedToLoginViewController", "deviceSettingsViewController",
    "deviceSettingsConnectionViewController", "deviceSettingsDeviceInfoViewController", "deviceSettingsBackupsViewController",
    "deviceSettingsBrightnessViewController", "deviceSettingsHoldTimingViewController", "deviceSettingsScreenLockViewController",
    "deviceSettingsSceneBypassViewController", "deviceSettingsMasterVolumeKnobAssignmentViewController",
    "deviceSettingsReloadActiveViewController", "deviceSettingsStompModeBypassAssignmentViewController",
    "deviceSettingsPowerOnModeViewController", "deviceSettingsTunerTempoSwapAssignmentViewController",
    "deviceSettingsDynamicLatencyCompensationViewController", "deviceSettingsMidiSettingsViewController",
    "deviceSettingsGigviewAccessViewController", "deviceSettingsPowerFunctionsViewController", "deviceSettingsGlobalBypassViewController",
    "deviceSettingsUpdatesViewController", "deviceSettingsDiskSpaceViewController", "deviceSettingsFactoryResetViewController",
    "deviceSettingsAboutUsViewController", "deviceSettingsSendReportViewController", "deviceSettingsDomainSettingsViewController",
    "deviceSettingsMyAccountViewController", "deviceSettingsMyAccountSigninViewController", "deviceSettingsMyAccountSignupViewController",
    "deviceSettingsMyAccountProfileViewController", "deviceSettingsMyAccountEditProfileViewController",
    "deviceSettingsMyAccountPasswordResetViewController", "ioSettingsViewController", "ioSettingViewController",
    "ioSettingsPortsPanelViewController", "globalEQViewController", "globalEQSettingViewController",
};

// Screens whose controller classes have not landed: no row yet. A change that lands a screen
// adds its row to the application's view-controller table and takes it off this list
// ("sortModeViewController" with its own definition class). Until "gridViewController" lands,
// the build filter below is shown on a landed framework type.
const juce::StringArray notLandedScreens = [] {
    juce::StringArray names (applicationScreens, static_cast<int> (std::size (applicationScreens)));
    names.removeString ("malvorDialogViewController"); // root view and connection screen
    names.removeString ("globalCheckboxViewController"); // library sections: the select-all checkbox
    for (auto* cloud : { "cloudViewController", "cloudBrowserViewController", "cloudNeedToLoginViewController" })
        names.removeString (cloud); // cloud section
    // Capture screen: the host, the version picker and the error alert.
    names.removeString ("velmoCaptureViewController");
    names.removeString ("captureVersionPickerViewController");
    names.removeString ("captureErrorMessageViewController");
    names.removeString ("sortModeViewController"); // library sections: the sort-mode selector
    // Settings, I/O, global EQ and account screens: every device-settings, account and I/O identifier.
    for (auto* identifier : applicationScreens)
        if (juce::String (identifier).startsWith ("deviceSettings") || juce::String (identifier).startsWith ("ioSetting")
            || juce::String (identifier).startsWith ("globalEQ"))
            names.removeString (identifier);
    // Capture wizard: its I/O panel and connection diagram.
    names.removeString ("velmoCaptureIOPanelViewController");
    names.removeString ("velmoCaptureConnectionDiagramViewController");
    names.removeString ("velmoCaptureIRLoaderViewController"); // capture wizard: the IR-loader step
    // Bulk rename and capture filter dialogs.
    names.removeString ("directoryBulkRenameViewController");
    names.removeString ("directoryCaptureFilterViewController");
    // Input, output and expression-pedal browsers.
    for (auto* browser : { "inputBrowserViewController", "outputBrowserViewController", "expressionBrowserViewController" })
        names.removeString (browser);
    // Capture flows: the two versions' wizards.
    names.removeString ("velmoCaptureVersion1ViewController");
    names.removeString ("velmoCaptureVersion2ViewController");
    // Panel headers and the save-special-preset dialog.
    names.removeString ("categoryAndModelNameViewController");
    names.removeString ("saveSpecialPresetViewController");
    names.removeString ("directoryPresetsViewController"); // library presets section
    // Model panel.
    names.removeString ("modelPanelViewController");
    names.removeString ("directoryBrowserViewController"); // library sidebar
    names.removeString ("directoryCapturesViewController"); // library captures section
    names.removeString ("deviceBrowserViewController"); // model browser
    names.removeString ("directoryPresetEditWindowViewController"); // preset edit window
    names.removeString ("directoryPluginPresetsViewController"); // library plug-in presets section
    // Port panels.
    names.removeString ("portsPanelViewController");
    names.removeString ("inputPanelViewController");
    names.removeString ("outputPanelViewController");
    names.removeString ("minivoicerPanelViewController");
    names.removeString ("directoryIRsViewController"); // library impulse-response section
    names.removeString ("directoryIRLoadingWindowViewController"); // IR loading window
    names.removeString ("directoryPluginPresetConverterWindowViewController"); // plug-in preset converter window
    // Grid screen.
    names.removeString ("gridViewController");
    names.removeString ("gridModelPanelViewController");
    names.removeString ("falkoDelayPanelViewController");
    // Directory screen: the screen and its bank column.
    names.removeString ("directoryViewController");
    names.removeString ("directoryBankBrowserViewController");
    // Library search and favourites.
    for (auto* screen : { "directorySearchViewController", "directorySearchFieldViewController", "directoryFileReferencesViewController" })
        names.removeString (screen);
    // Grid top bar: the scene buttons and the grid preset window.
    names.removeString ("sceneSelectorViewController");
    names.removeString ("gridPresetWindowViewController");
    // Odrins, single IR loader and Sevrin panels.
    names.removeString ("odrinsAmpPanelViewController");
    names.removeString ("irLoaderSinglePanelViewController");
    names.removeString ("sevrinPanelViewController");
    for (auto* section : { "sevrinEqGraphViewController", "sevrinFilterPanelViewController", "sevrinParametricEqViewController" })
        names.removeString (section);
    // Custom IR browser and the capture's IR picker.
    names.removeString ("customIrBrowserViewController");
    names.removeString ("velmoCapturePickIrViewController");
    names.removeString ("velmoCaptureCabsimViewController"); // capture cabinet step
    names.removeString ("specialPresetWindowViewController"); // special presets window
    names.removeString ("irLoaderDualPanelViewController"); // dual IR loader panel
    // Parametric and graphic EQ panels.
    for (auto* panel : { "parametricEqPanelViewController", "parametricEqBandViewController", "graphicEqPanelViewController" })
        names.removeString (panel);
    // Gig view: the strip, its preset, scene and stomp panels, the modes configuration and the scene swap window.
    for (auto* screen : { "gigviewPanelViewController", "gigviewPresetPanelViewController", "gigviewScenePanelViewController",
                          "gigviewStompPanelViewController", "gigviewHybridModeViewController", "gigviewSceneSwapModalViewController" })
        names.removeString (screen);
    // Cabinet panels: the cabinet block's panel and the Sevrin block's cabinet part.
    names.removeString ("cabsimPanelViewController");
    names.removeString ("sevrinCabsimPanelViewController");
    // Mono synth panel, its sections and the synth top bars.
    for (auto* screen : { "monosynthPanelViewController", "monosynthTopbarViewController", "monosynthArpeggiatorViewController",
                          "monosynthOscillatorViewController", "monosynthFilterViewController", "monosynthGlobalSettingsViewController",
                          "drawbarOrganTopbarViewController" })
        names.removeString (screen);
    // Multivoicer panel: the panel, its voice columns, voice pad and global settings.
    for (auto* screen : { "multivoicerPanelViewController", "multivoicerVoicePanelViewController", "multivoicerVoicesViewController",
                          "multivoicerGlobalSettingsViewController" })
        names.removeString (screen);
    // Drawbar organ panel and its sections.
    for (auto* screen : { "drawbarOrganPanelViewController", "drawbarOrganDrawbarViewController", "drawbarOrganRotorViewController",
                          "drawbarOrganCabinetViewController", "drawbarOrganGlobalViewController" })
        names.removeString (screen);
    // Effect panels: the splitter and mixer, the pattern tremolo.
    for (auto* screen : { "splitterMixerPanelViewController", "patternTremoloPanelViewController" })
        names.removeString (screen);
    // Effect panels: the symphonic reverb, its layers and its settings.
    for (auto* screen : { "symphonicReverbPanelViewController", "symphonicReverbLayerPanelViewController",
                          "symphonicReverbGlobalSettingsPanelViewController" })
        names.removeString (screen);
    // Effect panels: the pitch delay and its taps.
    for (auto* screen : { "pitchDelayPanelViewController", "pitchDelayTapPanelViewController" })
        names.removeString (screen);
    // Looper panel and its transport strip.
    for (auto* screen : { "looperPanelViewController", "looperTransportViewController" })
        names.removeString (screen);
    names.removeString ("presetWindowViewController"); // the library's preset slot window
    return names;
}();

// The application's control types; none waits for its control class.
const char* const applicationControlTypes[] = { "greyComboBoxControl" };
const juce::StringArray notLandedApplicationControlTypes {};

struct ScreenTable : malvor::test::ScreensFixture
{
    ScreenTable()
    {
        velmo::malvor::registerApplicationTypes();
        // The screens made here run without the application's resources (their rows are what
        // these tests look at): the grid editor's pictures are not found.
        malvor::test::ScreenLogGuard::expect ("pluginBase.svg");
    }

    /** A definition of a landed type, as a document with these attributes would give. */
    std::shared_ptr<ViewControllerDefinition> definitionOf (const juce::Identifier& type, const juce::String& name, const juce::String& layout,
                                                           const juce::String& build)
    {
        auto definition = factory().makeDefinition (type);
        if (definition != nullptr)
        {
            definition->type = type;
            definition->name = name;
            definition->layout = layout;
            definition->build = build;
        }
        return definition;
    }
};

TEST_F (ScreenTable, EveryScreenIdentifierIsRegisteredOrNamedAsNotLanded)
{
    EXPECT_EQ (std::size (applicationScreens), 128u);
    for (auto* identifier : applicationScreens)
    {
        SCOPED_TRACE (identifier);
        auto bare = factory().create (*manager, nullptr, identifier, "anyView.xml", {});
        if (notLandedScreens.contains (identifier))
        {
            EXPECT_EQ (bare, nullptr);
            EXPECT_EQ (factory().makeDefinition (identifier), nullptr);
            continue;
        }
        ASSERT_NE (bare, nullptr);
        EXPECT_EQ (bare->getIdentifier().toString(), identifier);
        EXPECT_EQ (bare->getViewFile(), "anyView.xml");
        EXPECT_EQ (bare->getDefinition(), nullptr);
    }

    // The two top bars are spelled "Topbar": the class's spelling names no screen.
    for (auto* misspelt : { "monosynthTopBarViewController", "drawbarOrganTopBarViewController" })
    {
        EXPECT_EQ (factory().create (*manager, nullptr, misspelt, "containerTopbarView.xml", {}), nullptr) << misspelt;
        EXPECT_EQ (factory().makeDefinition (misspelt), nullptr) << misspelt;
    }
    EXPECT_TRUE (log.linesWith ("Skipping creation of").isEmpty());
}

TEST_F (ScreenTable, DefinitionsForAnotherBuildAreSkippedWithOneWarningNamingTheType)
{
    ASSERT_EQ (getBuildType(), "standalone");
    const juce::Identifier type ("gridEditorViewController");

    struct BuildCase
    {
        const char* build;
        const char* name;
        bool created;
    };
    const BuildCase cases[] = {
        { "plugin", "", false }, { "plugin", "ownName", false }, { "Standalone", "", false },
        { "standalone", "", true }, { "", "", true },
    };

    for (const auto& buildCase : cases)
    {
        SCOPED_TRACE (juce::String (buildCase.build) + " / " + buildCase.name);
        log.clear();
        auto definition = definitionOf (type, buildCase.name, "skipView.xml", buildCase.build);
        ASSERT_NE (definition, nullptr);
        auto made = factory().createWithDefinition (definition, *manager, nullptr, {});

        if (buildCase.created)
        {
            ASSERT_NE (dynamic_cast<velmo::malvor::common::GridEditorViewController*> (made.get()), nullptr);
            EXPECT_TRUE (log.linesWith ("Skipping creation of").isEmpty());
            continue;
        }
        EXPECT_EQ (made, nullptr);
        EXPECT_EQ (log.linesWith ("Skipping creation of").size(), 1);
        EXPECT_EQ (log.count ("Skipping creation of gridEditorViewController"), 1); // the type, not the definition's name
        EXPECT_TRUE (log.lineWithMessage ("Skipping creation of gridEditorViewController").contains ("WARN"));
    }

    // With WARN off the skip is silent, and still makes nothing.
    using namespace velmo::logmessage;
    Logger::getInstance()->start (Logger::Options ("Test", "Test", "0").withLevelMask (allLevelsMask & ~WARN));
    log.clear();
    EXPECT_EQ (factory().createWithDefinition (definitionOf (type, "quiet", "skipView.xml", "plugin"), *manager, nullptr, {}), nullptr);
    EXPECT_TRUE (log.linesWith ("Skipping creation of").isEmpty());
    Logger::getInstance()->start (Logger::Options ("Test", "Test", "0").withLevelMask (allLevelsMask));
}

TEST_F (ScreenTable, TheDefinitionsNameIsTheIdentifierAndTheFirstRegistrationStays)
{
    // As the pitch delay's taps: three children of one document, each named apart.
    auto tap = factory().createWithDefinition (definitionOf ("gridEditorViewController", "tap1Controller", "tapView.xml", {}), *manager,
                                               nullptr, {});
    ASSERT_NE (tap, nullptr);
    EXPECT_EQ (tap->getIdentifier().toString(), "tap1Controller");

    // A second registration of a landed identifier changes none of its functions.
    const auto plainCreate = [] (Manager& m, ViewController* parent, const juce::Identifier& id, const juce::String& file) {
        return std::shared_ptr<ViewController> (std::make_shared<ViewController> (m, parent, id, file));
    };
    const auto plainFromDefinition = [] (std::shared_ptr<const ViewControllerDefinition>, Manager&, ViewController*) {
        return std::shared_ptr<ViewController>();
    };
    const auto plainDefinition = [] { return std::make_shared<ViewControllerDefinition>(); };
    const auto plainCopy = [] (std::shared_ptr<const ViewControllerDefinition>) { return std::shared_ptr<ViewControllerDefinition>(); };
    factory().registerClass ("tunerViewController", +plainCreate, +plainFromDefinition, +plainDefinition, +plainCopy);
    EXPECT_NE (std::dynamic_pointer_cast<velmo::malvor::common::TunerViewController> (
                   factory().create (*manager, nullptr, "tunerViewController", "tunerView.xml", {})),
               nullptr);
}

TEST_F (ScreenTable, TheIdentifierIsTheNameElseTheTypeAndTheViewFileIsTheLayout)
{
    // A plain layout of the program's name: once another test of the process has read the
    // program's documents, its own would be found, and drawn with this fixture's skin.
    addView ("directoryRecentFavoritesView.xml", {});

    // As "directoryFileReferencesViewController" is named "directoryRecentFavoritesViewController".
    auto named = factory().createWithDefinition (
        definitionOf ("genericDialogViewController", "directoryRecentFavoritesViewController", "directoryRecentFavoritesView.xml", {}),
        *manager, nullptr, {});
    ASSERT_NE (named, nullptr);
    EXPECT_EQ (named->getIdentifier().toString(), "directoryRecentFavoritesViewController");
    EXPECT_EQ (named->getViewFile(), "directoryRecentFavoritesView.xml");
    EXPECT_NE (named->getDefinition(), nullptr);

    // As "customIrBrowserViewController": neither name nor layout.
    auto unnamed = factory().createWithDefinition (definitionOf ("viewController", {}, {}, {}), *manager, nullptr, {});
    ASSERT_NE (unnamed, nullptr);
    EXPECT_EQ (unnamed->getIdentifier().toString(), "viewController");
    EXPECT_TRUE (unnamed->getViewFile().isEmpty());

    // A bare request takes the requested identifier and view file, checks no build and logs nothing.
    auto bare = factory().create (*manager, nullptr, "genericDialogViewController", "dialogView.xml", "captureErrorMessageViewController");
    ASSERT_NE (dynamic_cast<GenericDialogViewController*> (bare.get()), nullptr);
    EXPECT_EQ (bare->getIdentifier().toString(), "captureErrorMessageViewController");
    EXPECT_EQ (bare->getViewFile(), "dialogView.xml");
    EXPECT_EQ (bare->getDefinition(), nullptr);
    EXPECT_TRUE (log.linesWith ("Skipping creation of").isEmpty());
}

TEST (ApplicationControlTable, EveryTypeNameIsRegisteredOrNamedAsNotLanded)
{
    velmo::malvor::registerApplicationTypes();
    auto& factory = *ControlFactory::getInstance();
    for (auto* typeName : applicationControlTypes)
    {
        SCOPED_TRACE (typeName);
        auto made = factory.createDefinition (typeName, {});
        if (notLandedApplicationControlTypes.contains (typeName))
        {
            EXPECT_EQ (made, nullptr);
            continue;
        }
        // A combo-box definition tagged with the type, copied by the combo box's copier.
        ASSERT_NE (made, nullptr);
        EXPECT_EQ (std::type_index (typeid (*made)), std::type_index (typeid (ComboBoxControlDefinition)));
        EXPECT_EQ (made->typeName, typeName);
        auto copy = factory.createDefinition ("comboBoxControl", made);
        ASSERT_NE (copy, nullptr);
        EXPECT_EQ (std::type_index (typeid (*copy)), std::type_index (typeid (ComboBoxControlDefinition)));
        EXPECT_EQ (copy->typeName, typeName);
        auto plainCopy = factory.createDefinition (typeName, factory.createDefinition ("comboBoxControl", {}));
        ASSERT_NE (plainCopy, nullptr);
        EXPECT_EQ (plainCopy->typeName, "comboBoxControl");
        EXPECT_EQ (factory.createDefinition (typeName, factory.createDefinition ("sliderControl", {})), nullptr);
    }

    // The control creator makes the grey combo box from its definition.
    malvor::test::ShippedConfiguration configuration;
    velmo::mvc::Manager manager;
    ViewController owner (manager, nullptr, juce::Identifier ("greyOwner"), juce::String());
    auto control = factory.createControl (factory.createDefinition ("greyComboBoxControl", {}), owner);
    EXPECT_NE (std::dynamic_pointer_cast<velmo::malvor::common::layout::GreyComboBoxControl> (control), nullptr);
    auto plain = factory.createControl (factory.createDefinition ("comboBoxControl", {}), owner);
    ASSERT_NE (plain, nullptr);
    EXPECT_EQ (std::dynamic_pointer_cast<velmo::malvor::common::layout::GreyComboBoxControl> (plain), nullptr);
}

TEST (DebugPanelTabs, TheManagerGivesAudioSettingsThenDirectoryNewEachTime)
{
    malvor::test::ShippedConfiguration configuration;
    velmo::malvor::MalvorManager manager;

    auto first = manager.getDebugPanelTabs();
    juce::StringArray titles;
    for (const auto& [title, component] : first)
        titles.add (title);
    EXPECT_EQ (titles, juce::StringArray ({ "Audio settings", "Directory" }));
    EXPECT_NE (dynamic_cast<velmo::malvor::debugger::AudioSettingsTabComponent*> (first.at ("Audio settings").get()), nullptr);
    EXPECT_NE (dynamic_cast<velmo::malvor::debugger::DirectoryTabComponent*> (first.at ("Directory").get()), nullptr);

    auto second = manager.getDebugPanelTabs();
    EXPECT_NE (second.at ("Audio settings").get(), first.at ("Audio settings").get());
    EXPECT_NE (second.at ("Directory").get(), first.at ("Directory").get());
}
} // namespace
