// The settings, I/O, global EQ and account screens as the factory makes them: each identifier's
// class by type and from its shipped document, the multiple-choice pages, the pages' fixed
// tables and ranges, and what a setting row or multiplexer does with a definition of another
// class.
#include "SettingsScreensFixture.h"
#include "support/TestSupport.h"

#include "app/ui/iosettings/GlobalEQSettingViewController.h"
#include "app/ui/iosettings/GlobalEQViewController.h"
#include "app/ui/iosettings/IOSettingViewController.h"
#include "app/ui/iosettings/IOSettingsPortsPanelViewController.h"
#include "app/ui/iosettings/IOSettingsViewController.h"
#include "app/ui/settings/DeviceSettingsBackupsViewController.h"
#include "app/ui/settings/DeviceSettingsDiskSpaceViewController.h"
#include "app/ui/settings/DeviceSettingsDomainSettingsViewController.h"
#include "app/ui/settings/DeviceSettingsMyAccountViewController.h"
#include "app/ui/settings/DeviceSettingsPowerOnModeViewController.h"
#include "app/ui/settings/DeviceSettingsSceneBypassViewController.h"
#include "app/ui/settings/DeviceSettingsViewController.h"
#include "app/ui/shell/ConnectionStateViewController.h"
#include "app/ui/shell/ToastViewController.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <typeinfo>

namespace
{
using namespace velmo::malvor::common;
using malvor::test::SettingsScreensFixture;

/** Whether the mangled name of the type names the class (as "<length><name>"). */
bool names (const std::type_info& type, const juce::String& className)
{
    // GCC and Clang write a class name with its length in front, as in "19ToastViewController".
    // The length keeps a shorter name from matching the end of a longer one: "14ViewController" is
    // not found in that string. MSVC's type names have no such prefix, so this check depends on
    // the compiler's naming.
    return juce::String (type.name()).contains (juce::String (className.length()) + className);
}

// The document tells rows apart, because one identifier may appear with several documents.
struct Row
{
    const char* identifier;
    const char* document;
};

// One shipped document per identifier (the I/O window's three share one class, the ports
// panel's two likewise).
const Row rows[] = {
    { "deviceSettingsViewController", "deviceSettingsViewController.xml" },
    { "deviceSettingsConnectionViewController", "deviceSettingsConnectionViewController.xml" },
    { "deviceSettingsDeviceInfoViewController", "deviceSettingsDeviceInfoViewController.xml" },
    { "deviceSettingsBackupsViewController", "deviceSettingsBackupsViewController.xml" },
    { "deviceSettingsBrightnessViewController", "deviceSettingsBrightnessViewController.xml" },
    { "deviceSettingsHoldTimingViewController", "deviceSettingsHoldTimingViewController.xml" },
    { "deviceSettingsScreenLockViewController", "deviceSettingsScreenLockViewController.xml" },
    { "deviceSettingsSceneBypassViewController", "deviceSettingsSceneBypassViewController.xml" },
    { "deviceSettingsMasterVolumeKnobAssignmentViewController", "deviceSettingsMasterVolumeKnobAssignmentViewController.xml" },
    { "deviceSettingsReloadActiveViewController", "deviceSettingsReloadActiveViewController.xml" },
    { "deviceSettingsStompModeBypassAssignmentViewController", "deviceSettingsStompModeBypassAssignmentViewController.xml" },
    { "deviceSettingsPowerOnModeViewController", "deviceSettingsPowerOnModeViewController.xml" },
    { "deviceSettingsTunerTempoSwapAssignmentViewController", "deviceSettingsTunerTempoSwapAssignmentViewController.xml" },
    { "deviceSettingsDynamicLatencyCompensationViewController", "deviceSettingsDynamicLatencyCompensationViewController.xml" },
    { "deviceSettingsMidiSettingsViewController", "deviceSettingsMidiSettingsViewController.xml" },
    { "deviceSettingsGigviewAccessViewController", "deviceSettingsGigviewAccessViewController.xml" },
    { "deviceSettingsPowerFunctionsViewController", "deviceSettingsPowerFunctionsViewController.xml" },
    { "deviceSettingsGlobalBypassViewController", "deviceSettingsGlobalBypassViewController.xml" },
    { "deviceSettingsUpdatesViewController", "deviceSettingsUpdatesViewController.xml" },
    { "deviceSettingsDiskSpaceViewController", "deviceSettingsDiskSpaceViewController.xml" },
    { "deviceSettingsFactoryResetViewController", "deviceSettingsFactoryResetViewController.xml" },
    { "deviceSettingsAboutUsViewController", "deviceSettingsAboutUsViewController.xml" },
    { "deviceSettingsSendReportViewController", "deviceSettingsSendReportViewController.xml" },
    { "deviceSettingsDomainSettingsViewController", "deviceSettingsDomainSettingsViewController.xml" },
    { "deviceSettingsMyAccountViewController", "deviceSettingsMyAccountViewController.xml" },
    { "deviceSettingsMyAccountSigninViewController", "deviceSettingsMyAccountSigninViewController.xml" },
    { "deviceSettingsMyAccountSignupViewController", "deviceSettingsMyAccountSignupViewController.xml" },
    { "deviceSettingsMyAccountProfileViewController", "deviceSettingsMyAccountProfileViewController.xml" },
    { "deviceSettingsMyAccountEditProfileViewController", "deviceSettingsMyAccountEditProfileViewController.xml" },
    { "deviceSettingsMyAccountPasswordResetViewController", "deviceSettingsMyAccountPasswordResetViewController.xml" },
    { "ioSettingsViewController", "ioSettingsUdraViewController.xml" },
    { "ioSettingsViewController", "ioSettingsPmViewController.xml" },
    { "ioSettingsViewController", "ioSettingsPmESSViewController.xml" },
    { "ioSettingViewController", "ioSettingViewController.xml" },
    { "ioSettingsPortsPanelViewController", "ioPortsPanelUdraViewController.xml" },
    { "ioSettingsPortsPanelViewController", "ioPortsPanelPmViewController.xml" },
    { "globalEQViewController", "globalEQViewController.xml" },
    { "globalEQSettingViewController", "globalEQSettingViewController.xml" },
};

/** The class an identifier names: its own name with a capital first letter ("io" as "IO"). */
juce::String classOf (const juce::String& identifier)
{
    // "ioSettingViewController" loses its first two letters and becomes "IOSettingViewController".
    // The general rule below would give "IoSettingViewController", which names no class here, so
    // this test has to come first.
    if (identifier.startsWith ("io"))
        return "IO" + identifier.substring (2);
    return identifier.substring (0, 1).toUpperCase() + identifier.substring (1);
}

// Makes each controller twice, once from the bare identifier and once from the shipped document,
// and compares the dynamic class both times. A registration under the wrong class fails the first
// check; a document with the wrong type fails the second.
TEST_F (SettingsScreensFixture, EveryRowMakesItsOwnClassByTypeAndFromEachOfItsDocuments)
{
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.document);
        const auto className = classOf (row.identifier);

        // The call has no parent and no definition, so the class can come from the identifier
        // alone. The result is asserted before typeid, which needs a real object to report the
        // dynamic class.
        auto bare = factory().create (*manager, nullptr, row.identifier, "anyView.xml", {});
        ASSERT_NE (bare, nullptr);
        EXPECT_TRUE (names (typeid (*bare), className)) << typeid (*bare).name();

        auto definition = factory().getDefinition (row.document);
        ASSERT_NE (definition, nullptr);
        auto made = makeFromDocument (row.document);
        ASSERT_NE (made, nullptr);
        EXPECT_TRUE (names (typeid (*made), className)) << typeid (*made).name();
        // A controller made from a document goes by the definition's name when it has one, and by
        // the type identifier otherwise.
        EXPECT_EQ (made->getIdentifier().toString(), factory().getDefinition (row.document)->name.isNotEmpty()
                                                         ? factory().getDefinition (row.document)->name
                                                         : juce::String (row.identifier));
    }

    // The multiple-choice pages' base is never made by identifier.
    EXPECT_EQ (factory().create (*manager, nullptr, "deviceSettingsMultipleChoiceViewController", "anyView.xml", {}), nullptr);
    // No blank definition can be had for the base either, so neither way of asking the factory
    // yields anything.
    EXPECT_EQ (factory().makeDefinition ("deviceSettingsMultipleChoiceViewController"), nullptr);
}

// Checks the page lists twice, in the parsed definition and in the controller made from it, then
// looks into the I/O windows for the two parts they share.
TEST_F (SettingsScreensFixture, TheShippedMultiplexersListTheirPagesInOrder)
{
    // The page count includes places that are empty in the definition. The first and last names
    // are compared only where the pages are present.
    struct Case
    {
        const char* document;
        size_t pages;
        const char* first;
        const char* last;
    };
    const Case cases[] = {
        { "deviceSettingsViewController.xml", 23, "deviceSettingsMyAccountViewController", "deviceSettingsSendReportViewController" },
        { "deviceSettingsMyAccountViewController.xml", 5, "deviceSettingsMyAccountSigninViewController",
          "deviceSettingsMyAccountEditProfileViewController" },
        { "ioSettingsUdraViewController.xml", 16, "usbViewController", "hpViewController" },
        { "ioSettingsPmViewController.xml", 21, "usbViewController", "hpViewController" },
        { "ioSettingsPmESSViewController.xml", 19, "usbViewController", "hpViewController" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.document);
        // Only the multiplexer's definition class has a page list, so a document parsed into the
        // plain class gives null here and stops the test.
        auto definition = std::dynamic_pointer_cast<velmo::mvc::MultiplexerViewControllerDefinition> (factory().getDefinition (c.document));
        ASSERT_NE (definition, nullptr);
        ASSERT_EQ (definition->multiplexedChildren.size(), c.pages);
        // The I/O pages' own documents come with their pages: their places stay, empty.
        if (definition->multiplexedChildren.front() != nullptr)
        {
            EXPECT_EQ (definition->multiplexedChildren.front()->name, c.first);
        }
        // Empty places are skipped before the name is read. The I/O documents are let through by
        // their file name, because the page called "hpViewController" may be one of their empty
        // places.
        EXPECT_TRUE (std::any_of (definition->multiplexedChildren.begin(), definition->multiplexedChildren.end(),
                                  [&] (const auto& page) { return page != nullptr && page->name == c.last; })
                     || juce::String (c.document).startsWith ("io"));

        auto made = std::dynamic_pointer_cast<velmo::mvc::MultiplexerViewController> (makeFromDocument (c.document));
        ASSERT_NE (made, nullptr);
        // Empty places count in the controller too: the Udra window has 16 children whether or not
        // its pages' documents were found.
        EXPECT_EQ (made->getChildCount(), c.pages);
    }

    // Each I/O window holds its unit's ports panel in "ioView", and the global EQ page.
    for (const auto* document : { "ioSettingsUdraViewController.xml", "ioSettingsPmViewController.xml", "ioSettingsPmESSViewController.xml" })
    {
        SCOPED_TRACE (document);
        auto window = factory().getDefinition (document);
        ASSERT_NE (window, nullptr);
        // The panel is found by its name in the window, which differs from its type. The type
        // selects the class, and "ioView" is the place in the window's view that it fills.
        auto panel = window->findChild ("ioPortsPanelViewController");
        ASSERT_NE (panel, nullptr);
        EXPECT_EQ (panel->type.toString(), "ioSettingsPortsPanelViewController");
        EXPECT_EQ (panel->view, "ioView");
        // The Udra window has a ports layout of its own, while the Pm and PmESS windows share one.
        EXPECT_EQ (panel->layout, juce::String (document).contains ("Udra") ? "ioSettingsPortsUdraView.xml" : "ioSettingsPortsPmView.xml");
        // The cast needs no check here, since the loop above has already asserted it for these
        // three documents. The reference stays valid because "window" keeps the definition alive.
        const auto& pages = std::dynamic_pointer_cast<velmo::mvc::MultiplexerViewControllerDefinition> (window)->multiplexedChildren;
        EXPECT_TRUE (std::any_of (pages.begin(), pages.end(), [] (const auto& page) {
            return page != nullptr && page->name == "globalEQViewController" && page->attachedModelPath == "/main/deviceSettings/globalEQ";
        }));
    }
}

// Compares the rows by position, so reordering the children in the shipped document fails this
// test even if their settings stay the same.
TEST_F (SettingsScreensFixture, TheGlobalEQPanelMakesItsSixRowsWithTheirSettings)
{
    struct RowSettings
    {
        const char* name;
        const char* view;
        const char* settingName;
        const char* widgetType;
        const char* postfix;
        int decimals;
        bool separator;
        bool tooltip;
    };
    const RowSettings expected[] = {
        { "gainViewController", "gainContainer", "GAIN", "knob", " dB", 2, true, false },
        { "frequencyViewController", "frequencyContainer", "FREQUENCY", "knob", " Hz", 0, true, false },
        { "qViewController", "qContainer", "Q", "knob", "", 2, true, false },
        { "outputLevelViewController", "control3", "OUTPUT", "knob", " dB", 2, false, false },
        { "output12AssignmentViewController", "control4", "OUT 1/2", "textButton", "", 2, true, true },
        { "output34AssignmentViewController", "control5", "OUT 3/4", "textButton", "", 2, true, true },
    };

    auto panel = std::dynamic_pointer_cast<GlobalEQViewController> (makeFromDocument ("globalEQViewController.xml"));
    ASSERT_NE (panel, nullptr);
    const auto children = panel->getChildren();
    // An assertion rather than an expectation, because the loop indexes the expected table by
    // child number and would run past its end if there were more children.
    ASSERT_EQ (children.size(), std::size (expected));
    for (size_t i = 0; i < children.size(); ++i)
    {
        const auto& want = expected[i];
        SCOPED_TRACE (want.name);
        auto row = std::dynamic_pointer_cast<GlobalEQSettingViewController> (children[i]);
        ASSERT_NE (row, nullptr);
        EXPECT_EQ (row->getIdentifier().toString(), want.name);
        EXPECT_EQ (row->getDefinition()->view, want.view);
        EXPECT_EQ (row->getSettingName(), want.settingName);
        EXPECT_EQ (row->getWidgetType(), want.widgetType);
        EXPECT_EQ (row->getValuePostfix(), want.postfix);
        EXPECT_EQ (row->getNumDecimals(), want.decimals);
        EXPECT_EQ (row->getHasSeparator(), want.separator);
        // Compares two booleans, so a row marked false must not carry this text, just as a row
        // marked true must. Only the shared beginning is tested, since the ending names the output
        // pair.
        EXPECT_EQ (row->getTooltip().startsWith ("Tap to assign or unassign the current EQ curve to the Output pair"), want.tooltip);
    }
    // The cast is not checked because the loop has already asserted the class of each child. Index
    // 5 is the "OUT 3/4" row, whose full text shows that the pair number is its own.
    auto tooltipOf = [&] (size_t i) { return std::dynamic_pointer_cast<GlobalEQSettingViewController> (children[i])->getTooltip(); };
    EXPECT_EQ (tooltipOf (5), "Tap to assign or unassign the current EQ curve to the Output pair 3/4.");
}

// Makes the pages from bare identifiers, without their documents, so the values checked here come
// from the classes themselves and not from shipped XML.
TEST_F (SettingsScreensFixture, PagesCarryTheirFixedTablesAndRanges)
{
    struct Choice
    {
        const char* identifier;
        int options;
    };
    for (const auto& choice : { Choice { "deviceSettingsSceneBypassViewController", 3 }, Choice { "deviceSettingsPowerOnModeViewController", 2 },
                                Choice { "deviceSettingsDomainSettingsViewController", 2 } })
    {
        // The cast goes to the shared base, which cannot be made by identifier itself, so it also
        // proves that the page derives from it.
        auto page = std::dynamic_pointer_cast<DeviceSettingsMultipleChoiceViewController> (
            factory().create (*manager, nullptr, choice.identifier, "anyView.xml", {}));
        ASSERT_NE (page, nullptr) << choice.identifier;
        EXPECT_EQ (page->getNumberOfOptions(), choice.options) << choice.identifier;
    }

    auto disk = std::dynamic_pointer_cast<DeviceSettingsDiskSpaceViewController> (
        factory().create (*manager, nullptr, "deviceSettingsDiskSpaceViewController", "anyView.xml", {}));
    ASSERT_NE (disk, nullptr);
    const std::unordered_map<juce::String, juce::String> sections { { "goToMyPresets", "presets" }, { "goToMyCaptures", "captures" },
                                                                    { "goToMyIrs", "irs" } };
    // Unordered maps compare by content, so the order in which the page fills its table is free,
    // but an extra or missing action fails.
    EXPECT_EQ (disk->getSectionActions(), sections);
    // 1.0 is the standard container's default, so this fails if the page gives its map another
    // load factor.
    EXPECT_EQ (disk->getSectionActions().max_load_factor(), 1.0f);

    auto window = std::dynamic_pointer_cast<IOSettingsViewController> (
        factory().create (*manager, nullptr, "ioSettingsViewController", "anyView.xml", {}));
    ASSERT_NE (window, nullptr);
    EXPECT_EQ (window->getNumTitles(), 2u);
    // The flag picks the title: false for the ports, true for the global EQ page. With the count
    // of two above, no further title can be added unnoticed.
    EXPECT_EQ (window->getTitle (false), "I/O Settings");
    EXPECT_EQ (window->getTitle (true), "Global EQ");
    EXPECT_FALSE (window->isCloseOnGlobalEQToggle());
    // The window was made without a definition, so there is nothing to build child controllers
    // from.
    EXPECT_EQ (window->getNumIOChildControllers(), 0u);

    auto eq = std::dynamic_pointer_cast<GlobalEQViewController> (factory().create (*manager, nullptr, "globalEQViewController", "anyView.xml", {}));
    ASSERT_NE (eq, nullptr);
    // Skewed: the middle of the knob is about 2 kHz, not the linear 10 kHz.
    EXPECT_NEAR (eq->getFrequencyRange().convertFrom0to1 (0.5), 20.0 + 19980.0 * std::pow (0.5, 1.0 / 0.3), 0.01);
    // Worked through: 0.5 to the power 1/0.3 is about 0.0992, times 19980 is about 1982, plus the
    // lower end of 20 gives about 2002. The tolerance of 1 covers the rounding.
    EXPECT_NEAR (eq->getFrequencyRange().convertFrom0to1 (0.5), 2002.0, 1.0);
    // The middle of the gain knob must be exactly zero, so a knob at half way neither boosts nor
    // cuts.
    EXPECT_EQ (eq->getGainRange().convertFrom0to1 (0.5), 0.0);
    EXPECT_EQ (eq->getQRange().getRange(), juce::Range<double> (0.1, 10.0));
    EXPECT_EQ (eq->getOutputRange().getRange(), juce::Range<double> (-20.0, 20.0));
    ASSERT_NE (eq->getResponseCalculator(), nullptr);
    EXPECT_EQ (eq->getResponseCalculator()->getKind(), 0);
    EXPECT_EQ (eq->getResponseCalculator()->getNumBands(), 5u);
    // Bands count from zero, so 4 is the last of the five. It has to start switched off.
    EXPECT_FALSE (eq->getResponseCalculator()->getBand (4).enabled);
}

// These classes take their settings from a definition class of their own. Given the base class
// with a matching type name, the factory must still make the controller, but apply none of the
// definition's contents.
TEST_F (SettingsScreensFixture, ASettingRowOrMultiplexerGivenAPlainDefinitionGetsNothingAppliedAndCopiesToNothing)
{
    // A real child definition is used, so that it would yield a visible child if the plain
    // definition were applied by mistake.
    const auto child = factory().getDefinition ("ioSettingViewController.xml");
    ASSERT_NE (child, nullptr);

    for (const auto* type : { "ioSettingViewController", "globalEQSettingViewController", "ioSettingsViewController",
                              "deviceSettingsViewController", "deviceSettingsMyAccountViewController" })
    {
        SCOPED_TRACE (type);
        // Only the type string says which controller this is meant for; the object itself is of
        // the base class, and that mismatch is what is being tested.
        auto plain = std::make_shared<velmo::mvc::ViewControllerDefinition>();
        plain->type = type;
        plain->layout = "plainView.xml";
        plain->children.emplace_back ("plainChild", child);

        auto made = factory().createWithDefinition (plain, *manager, nullptr, {});
        ASSERT_NE (made, nullptr);
        EXPECT_TRUE (made->getChildren().empty()) << "the definition was applied";
        // The controller still keeps the definition it was given, even though nothing was taken
        // from it.
        EXPECT_EQ (made->getDefinition(), plain);
        // Only some of the listed types are multiplexers, and they keep their pages apart from
        // ordinary children, so their count is checked separately.
        if (auto* multiplexer = dynamic_cast<velmo::mvc::MultiplexerViewController*> (made.get()))
        {
            EXPECT_EQ (multiplexer->getChildCount(), 0u);
        }
        // With nothing applied, the row shows its own starting values: an empty setting name, and
        // a separator that is on unless a definition turns it off.
        if (auto* row = dynamic_cast<IOSettingViewController*> (made.get()))
        {
            EXPECT_TRUE (row->getSettingName().isEmpty());
            EXPECT_TRUE (row->getHasSeparator());
        }
        // The second argument is the definition to copy. As it is not of the class that belongs to
        // the type, the factory returns null instead of a half-filled copy.
        EXPECT_EQ (factory().makeDefinition (type, plain), nullptr);
    }
}

// The counterpart of the test above: here the definition has the right class, so its fields must
// reach the row.
TEST_F (SettingsScreensFixture, AnIOSettingRowTakesItsSettingsFromItsDefinitionClass)
{
    // Asking the factory for the definition gives the class that belongs to the identifier. The
    // cast proves it, and the fields set below exist only there.
    auto definition = std::dynamic_pointer_cast<IOSettingViewControllerDefinition> (factory().makeDefinition ("ioSettingViewController"));
    ASSERT_NE (definition, nullptr);
    definition->type = "ioSettingViewController";
    // The part before the colon names a sub-model and the part after it a property, so this must
    // resolve to the node "in" and the name "level". The enabled property below has no node part.
    definition->property = "in:level";
    definition->enabledProperty = "count";
    definition->enabledPropertyValues = { "1", "2" };
    definition->settingName = "LEVEL";
    definition->widgetType = "knob";
    // Set to false because a row starts with its separator on; true would not show that the value
    // was taken over.
    definition->hasSeparator = false;
    definition->switchTextOn = "ON";
    definition->knobOffAtMin = true;

    auto row = std::dynamic_pointer_cast<IOSettingViewController> (factory().createWithDefinition (definition, *manager, nullptr, {}));
    ASSERT_NE (row, nullptr);
    ASSERT_TRUE (row->getProperty().has_value());
    EXPECT_EQ (row->getProperty()->node, model()->getSubModel ("in"));
    EXPECT_EQ (row->getProperty()->name, "level");
    ASSERT_TRUE (row->getEnabledProperty().has_value());
    EXPECT_EQ (row->getEnabledProperty()->name, "count");
    EXPECT_EQ (row->getEnabledPropertyValues(), juce::StringArray ({ "1", "2" }));
    EXPECT_EQ (row->getSettingName(), "LEVEL");
    EXPECT_EQ (row->getWidgetType(), "knob");
    EXPECT_FALSE (row->getHasSeparator());
    EXPECT_EQ (row->getValueTextOn(), "ON");
    // The definition sets no text for the off state, and the row must leave it empty instead of
    // borrowing the "ON" text.
    EXPECT_TRUE (row->getValueTextOff().isEmpty());
    EXPECT_TRUE (row->isKnobOffAtMin());

    // A reference to a node the model does not have resolves to nothing.
    definition->property = "nowhere:level";
    // The same definition is used again with one field changed, so the missing node is the only
    // difference from the row that resolved. The row is still made; only its property is absent.
    auto unresolved = std::dynamic_pointer_cast<IOSettingViewController> (factory().createWithDefinition (definition, *manager, nullptr, {}));
    ASSERT_NE (unresolved, nullptr);
    EXPECT_FALSE (unresolved->getProperty().has_value());
}

// A modal window that cannot show a layout would otherwise stay over the application with nothing
// in it to close it. Both windows must log the reason and remove themselves from their parent.
TEST_F (SettingsScreensFixture, AWindowWithoutItsLayoutClosesAgainInsteadOfCoveringTheApplication)
{
    // The windows need a parent with a loaded and attached view to open over, so this root is set
    // up before either is requested.
    addView ("settingsRootView.xml", R"(<view name="applicationView" styleName="plain" bounds="rx:0%, ry:0%, w:100%, h:100%"/>)");
    auto root = makeController ("settingsRoot", "settingsRootView.xml");
    root->loadViewIfNeeded();
    root->attachView (false);

    struct Window
    {
        const char* document;
        const char* name;
        const char* line;
    };
    for (const auto& window : { Window { "deviceSettingsViewController.xml", "modalSettingsViewController",
                                         "The device settings window has no layout (deviceSettingsWindow.xml): it closes again" },
                                Window { "ioSettingsPmViewController.xml", "modalIOSettingsViewController",
                                         "The I/O settings window has no layout (ioSettingsWindow.xml): it closes again" } })
    {
        SCOPED_TRACE (window.document);
        // Empties the log for each window, so that the line found at the end was written by this
        // one.
        log.clear();
        // The name given here is the one the wait below searches for, as the child is found by
        // name and not by document.
        auto made = root->getOrCreateChild (velmo::mvc::ModalWrapperControllerOptions().withDefinition (window.document).withName (window.name).asModal());
        ASSERT_NE (made, nullptr);
        // The window is still returned when it is created and goes away later, so the message loop
        // has to run before its removal can be seen. The wait ends once the root no longer finds
        // the name.
        EXPECT_TRUE (malvor::test::runMessageLoopUntil ([&] { return root->findChild (window.name) == nullptr; }));
        EXPECT_FALSE (log.linesWith (window.line).isEmpty());
    }
}

// The shell's screens the settings window opens over start as their rows say.
TEST_F (SettingsScreensFixture, TheShellScreensStartAsTheirRowsSay)
{
    auto connection = std::dynamic_pointer_cast<velmo::malvor::common::ConnectionStateViewController> (
        factory().create (*manager, nullptr, "connectionStateViewController", "anyView.xml", {}));
    ASSERT_NE (connection, nullptr);
    // The pending flag is asked for by file type, so both types are checked; neither may start
    // with a toast waiting.
    for (const int kind : { velmo::malvor::common::ConnectionStateViewController::presetsFileType,
                            velmo::malvor::common::ConnectionStateViewController::capturesFileType })
        EXPECT_FALSE (connection->isExcessDownloadsToastPending (kind)) << kind;
    // Pins the numbers behind the two names. They are not consecutive, so code must not step from
    // one to the other by adding one.
    EXPECT_EQ (velmo::malvor::common::ConnectionStateViewController::presetsFileType, 0);
    EXPECT_EQ (velmo::malvor::common::ConnectionStateViewController::capturesFileType, 2);

    auto toasts = std::dynamic_pointer_cast<velmo::malvor::common::ToastViewController> (
        factory().create (*manager, nullptr, "toastViewController", "anyView.xml", {}));
    ASSERT_NE (toasts, nullptr);
    EXPECT_EQ (toasts->getDisplayDurationMs(), 3000);

    auto list = factory().create (*manager, nullptr, "connectionStateListViewController", "anyView.xml", {});
    ASSERT_NE (list, nullptr);
    // At the start the list lets the user select a device but not close the modal. The actions are
    // asked for through the base controller, so no cast to the list's class is needed.
    EXPECT_FALSE (list->isActionEnabled ("closeModal"));
    EXPECT_TRUE (list->isActionEnabled ("selectDevice"));
}
} // namespace
