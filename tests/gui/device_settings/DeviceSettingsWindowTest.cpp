// The device settings window over a booted simulated unit, opened where the program opens it:
// the browser of the unit type's sections under their headers, the page and row of the
// section shown whoever writes it, a click on a row writing it once, the browser built anew
// on every opening with the cloud backup list asked for, every way of closing the window, a
// section the browser model names wrongly, and the pages' actions once the unit has gone.
#include "DeviceSettingsFixture.h"

#include "app/core/NotificationService.h"

using namespace malvor::test;
using namespace velmo::malvor::common;

namespace
{
struct DeviceSettingsWindow : DeviceSettingsProgram
{
};

struct DeviceSettingsByUnit : DeviceSettingsProgram, ::testing::WithParamInterface<int>
{
};

const juce::String pmRows = "myAccount, backups, "
                            "SYSTEM: [wifi, updates, brightness, power, lockPM, masterVolumeKnobAssignment, disk, factoryReset], "
                            "DEVICE: [globalBypass, sceneBypass, stompModeBypassAssignment, holdTiming, gigviewAccess, "
                            "tunerTempoSwapAssignment, dynamicLatencyCompensation, midi], "
                            "SUPPORT: [about, info, report]";

TEST_P (DeviceSettingsByUnit, TheBrowserListsTheUnitTypesSectionsUnderTheirHeaders)
{
    const bool small = GetParam() == udra;
    ASSERT_TRUE (boot (unitOfType (GetParam())));
    LogCapture log;
    ASSERT_TRUE (openFromMenu());

    EXPECT_EQ (browserRows(), small ? pmRows.replace ("power, lockPM", "power, powerOnMode, lockPM") : pmRows);
    EXPECT_EQ (window()->getSectionItems().size(), small ? 22u : 21u);
    // Shown with the section the browser model holds: My Account at first.
    EXPECT_EQ (pageName(), "deviceSettingsMyAccountViewController");
    EXPECT_EQ (selectedRows(), juce::StringArray ({ "myAccount" }));
    EXPECT_TRUE (missingThings (log).isEmpty()) << missingThings (log).joinIntoString ("\n");
}

INSTANTIATE_TEST_SUITE_P (Units, DeviceSettingsByUnit, ::testing::Values (DeviceSettingsProgram::pm, DeviceSettingsProgram::udra));

TEST (DeviceSettingsSections, AUnitTypeHidesOnlyTheSectionsThatNameItExactly)
{
    const struct
    {
        const char* disabledDevices;
        const char* deviceType;
        bool hidden;
    } cases[] {
        { "PM", "PM", true },       { "pm", "PM", false },          { "UDRA,PM", "PM", true }, { "UDRA, PM", "PM", false },
        { "PM ", "PM", false },     { "", "PM", false },            { "PM", "", false },       { "PM,", "", false },
        { "UDRA", "PM", false },    { "\"PM\"", "PM", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ (DeviceSettingsViewController::isSectionHiddenOn (c.disabledDevices, c.deviceType), c.hidden)
            << "'" << c.disabledDevices << "' on '" << c.deviceType << "'";
}

TEST_F (DeviceSettingsWindow, TheLogoShowsContactSupportAndARowClickWritesTheSectionOnce)
{
    ASSERT_TRUE (boot());
    LogCapture log;
    ASSERT_TRUE (openFromLogo());
    EXPECT_EQ (section(), "about");
    EXPECT_EQ (pageName(), "deviceSettingsAboutUsViewController");
    EXPECT_EQ (selectedRows(), juce::StringArray ({ "about" }));

    // A click on a row writes its section once; the page and the row follow without a second write.
    int writes = 0;
    const auto counter = browserModel()->addObserver (
        velmo::mvc::ModelObserverSpec ("selectedSettingsSection", velmo::mvc::ModelObserverSpec::didChangeLate, [&] { ++writes; }));
    clickRow ("brightness");
    EXPECT_EQ (writes, 1);
    EXPECT_EQ (section(), "brightness");
    EXPECT_EQ (pageName(), "deviceSettingsBrightnessViewController");
    EXPECT_EQ (selectedRows(), juce::StringArray ({ "brightness" }));
    EXPECT_EQ (textOf (*page(), "titleLabel"), "BRIGHTNESS");

    // Any other writer switches page and row the same way.
    browserModel()->set ("selectedSettingsSection", "info");
    EXPECT_EQ (pageName(), "deviceSettingsDeviceInfoViewController");
    EXPECT_EQ (selectedRows(), juce::StringArray ({ "info" }));
    EXPECT_EQ (writes, 2);
    browserModel()->removeObserver (counter);

    // Every page opens in the window without a missing style, component, document or picture.
    for (const auto& [value, item] : window()->getSectionItems())
    {
        SCOPED_TRACE (value);
        clickRow (value);
        EXPECT_EQ (section(), value);
        EXPECT_TRUE (page() != nullptr && page()->isViewAttached());
    }
    window()->setSelectedChild ("deviceSettingsReloadActiveViewController");
    EXPECT_EQ (pageName(), "deviceSettingsReloadActiveViewController");
    EXPECT_TRUE (missingThings (log).isEmpty()) << missingThings (log).joinIntoString ("\n");

    // A section this unit leaves out still shows its page; the browser keeps its row.
    clickRow ("info");
    browserModel()->set ("selectedSettingsSection", "powerOnMode");
    EXPECT_EQ (pageName(), "deviceSettingsPowerOnModeViewController");
    EXPECT_EQ (selectedRows(), juce::StringArray ({ "info" }));
}

TEST_F (DeviceSettingsWindow, EveryOpeningBuildsTheBrowserAnewAndAsksForTheCloudBackups)
{
    ASSERT_TRUE (boot());
    const auto listRequests = [&] {
        int reads = 0;
        for (const auto& frame : unit->framesOfType ((int) velmo::malvor::usb::MalvorMessageType::CloudBackup))
        {
            const auto message = frame.frame.parsed<pb::CloudBackupMessage>();
            reads += message.action() == pb::MessageAction::READ && message.backups_size() == 0 ? 1 : 0;
        }
        return reads;
    };
    const int before = listRequests();
    ASSERT_TRUE (openFromMenu());
    EXPECT_TRUE (unit->waitUntil ([&] { return listRequests() == before + 1; }));
    ASSERT_TRUE (choose ("sceneBypass"));
    auto* firstRoot = window()->getRootItem();
    ASSERT_NE (firstRoot, nullptr);
    EXPECT_EQ (tree().getRootItem(), firstRoot);

    // Closed by its button, the window's tree keeps no item; reopened, the browser is new and
    // the section shown is the last one.
    auto browser = std::dynamic_pointer_cast<velmo::layout::TreeView> (window()->getComponent ("deviceSettingsBrowser"));
    click (*window()->getComponent ("closeButton"));
    ASSERT_TRUE (settleUntil ([&] { return window() == nullptr; }));
    EXPECT_EQ (browser->getTreeView().getRootItem(), nullptr);
    browser.reset();

    ASSERT_TRUE (openFromMenu());
    EXPECT_TRUE (unit->waitUntil ([&] { return listRequests() == before + 2; }));
    EXPECT_EQ (pageName(), "deviceSettingsSceneBypassViewController");
    EXPECT_EQ (selectedRows(), juce::StringArray ({ "sceneBypass" }));
    EXPECT_EQ (window()->getSectionItems().size(), 21u);
    EXPECT_EQ (browserRows(), pmRows);
}

TEST_F (DeviceSettingsWindow, TheWindowClosesByItsButtonItsMaskItsActionAndThePagesNotification)
{
    ASSERT_TRUE (boot());
    const struct
    {
        const char* way;
        std::function<void (DeviceSettingsWindow&)> close;
    } ways[] {
        { "close button", [] (DeviceSettingsWindow& t) { t.click (*t.window()->getComponent ("closeButton")); } },
        { "mask", [] (DeviceSettingsWindow& t) {
             // Beside the box, on the dimmed window.
             auto box = t.window()->getComponent ("settingsWindow");
             const auto at = t.program.getWindow()->getLocalPoint (box.get(), juce::Point<int> (-20, 20));
             EXPECT_EQ (t.program.getWindow()->getComponentAt (at), t.window()->getComponent ("modalMask").get());
             t.clickAt (at);
         } },
        { "closeDialog", [] (DeviceSettingsWindow& t) { EXPECT_TRUE (t.window()->performAction ("closeDialog", {})); } },
        { "notification", [] (DeviceSettingsWindow&) {
             velmo::mvc::Notification notification;
             notification.setName ("closeDeviceSettingsNotification");
             velmo::malvor::NotificationService::getInstance()->sendNotification (notification);
         } },
    };
    for (const auto& way : ways)
    {
        SCOPED_TRACE (way.way);
        ASSERT_TRUE (openFromMenu());
        way.close (*this);
        EXPECT_TRUE (settleUntil ([&] { return window() == nullptr; }));
    }

    // Closed, the window hears the notification no more.
    velmo::mvc::Notification notification;
    notification.setName ("closeDeviceSettingsNotification");
    velmo::malvor::NotificationService::getInstance()->sendNotification (notification);
    stepTo (clock.now - start + 100.0);
    EXPECT_EQ (window(), nullptr);
}

TEST_F (DeviceSettingsWindow, ASectionThatNamesNoEntryShowsMyAccount)
{
    ASSERT_TRUE (boot());
    // Only a stored value gets past the enumeration's check.
    browserModel()->getPropertyInfo ("selectedSettingsSection")->value = "noSuchSection";
    LogCapture log;
    ASSERT_TRUE (openFromMenu());
    EXPECT_EQ (pageName(), "deviceSettingsMyAccountViewController");
    EXPECT_EQ (selectedRows(), juce::StringArray ({ "myAccount" }));
    EXPECT_EQ (log.linesWith ("no settings section \"noSuchSection\"").size(), 1);
}

TEST_F (DeviceSettingsWindow, WithoutAUnitThePagesSendNothingAndKeepTheirWidgets)
{
    ASSERT_TRUE (boot());
    ASSERT_TRUE (openFromMenu());
    program.unplug (pathA);
    ASSERT_TRUE (settleUntil ([&] { return getMainStateController() == nullptr && window() == nullptr; })) << "the window goes with the unit";

    // Asked for by a screen while no unit is there, the window opens without a browser, and
    // its pages without the unit's settings.
    LogCapture log;
    program.getRoot()->getOrCreateChild (
        velmo::mvc::ModalWrapperControllerOptions().attachedToRoot().withDefinition ("deviceSettingsViewController.xml").withName ("modalSettingsViewController").asModal());
    ASSERT_TRUE (settleUntil ([&] { return window() != nullptr && window()->isViewAttached(); }));
    EXPECT_EQ (log.linesWith ("Device settings: no browser model").size(), 1);
    EXPECT_EQ (window()->getSectionItems().size(), 0u);

    const struct
    {
        const char* page;
        const char* action;
        const char* component;
    } actions[] { { "deviceSettingsStompModeBypassAssignmentViewController", "toggleAutoAssignStompModeToBypass", "autoAssignSwitch" },
                  { "deviceSettingsSceneBypassViewController", "optionToggle", "option1Button" },
                  { "deviceSettingsConnectionViewController", "resetWifi", "resetButton" },
                  { "deviceSettingsConnectionViewController", "toggleAautoConnectivityCheck", "autoConnectivityCheckSwitch" },
                  { "deviceSettingsScreenLockViewController", "toggleLock", "lockSwitch" },
                  { "deviceSettingsGigviewAccessViewController", "toggleGigviewAccess", "toggleGigviewAccessSwitch" } };
    for (const auto& a : actions)
    {
        SCOPED_TRACE (a.action);
        window()->setSelectedChild (a.page);
        ASSERT_TRUE (settleUntil ([&] { return page() != nullptr && pageName() == a.page && page()->isViewAttached(); }));
        auto component = componentOf (*page(), a.component);
        ASSERT_NE (component, nullptr);
        const auto state = [&] {
            if (auto toggle = std::dynamic_pointer_cast<velmo::layout::Switch> (component))
                return toggle->getState();
            auto button = std::dynamic_pointer_cast<juce::Button> (component);
            return button != nullptr && button->getToggleState();
        };
        const auto before = state();
        log.clear();
        click (*component);
        EXPECT_EQ (log.linesWith ("Device settings: no unit connected").size(), 1);
        EXPECT_EQ (log.linesWith ("[WARN ").size(), 1) << log.lines().joinIntoString ("\n");
        EXPECT_EQ (state(), before);
    }
    EXPECT_TRUE (takeToasts().isEmpty()) << "no unlock toast for a lock that was not sent";

    // The pages that only show do so with nothing to show.
    for (const auto* shownPage : { "deviceSettingsDeviceInfoViewController", "deviceSettingsTunerTempoSwapAssignmentViewController",
                                   "deviceSettingsReloadActiveViewController" })
    {
        SCOPED_TRACE (shownPage);
        window()->setSelectedChild (shownPage);
        EXPECT_TRUE (page() != nullptr && page()->isViewAttached());
    }
}
} // namespace
