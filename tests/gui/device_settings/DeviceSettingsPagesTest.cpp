// The device settings pages in the window over a booted simulated unit that keeps its settings:
// each switch asks the unit for the state it does not show, in one general-settings message of
// one field, and follows the unit's answer with its captions; the lock page's toast and
// pictures; the reload page, which only writes the model; the option pages' marks, choices and
// answers; the connection page with its domain settings panel; the device information rows;
// and what the pages show of the unit's type.
#include "DeviceSettingsFixture.h"

#include "app/ui/layout/ApplicationColours.h"
#include "app/ui/settings/DeviceSettingsGigviewAccessViewController.h"

using namespace malvor::test;
using namespace velmo::malvor::common;

namespace
{
struct DeviceSettingsPages : DeviceSettingsProgram
{
};

struct DeviceSettingsPagesByUnit : DeviceSettingsPages, ::testing::WithParamInterface<int>
{
};

const juce::Colour white = layout::paletteColour (14), grey = layout::paletteColour (10);

TEST_F (DeviceSettingsPages, EachSwitchAsksForTheOtherStateInOneFieldAndFollowsTheUnitsAnswer)
{
    const struct
    {
        const char* section;
        const char* toggle;
        const char* enabled;
        const char* disabled;
        const char* field;
        bool (*sent) (const pb::GeneralSettingsMessage&);
        bool unitState; // the factory unit's, or the model's default where it reports none
        bool gigView;   // its captions in the skin's N100 and N80
    } pages[] {
        { "stompModeBypassAssignment", "autoAssignSwitch", "autoAssignEnabledLabel", "autoAssignDisabledLabel", "stomp_mode_auto_assign",
          [] (const pb::GeneralSettingsMessage& m) { return m.stomp_mode_auto_assign(); }, true, false },
        { "tunerTempoSwapAssignment", "swapTunerTempoSwitch", "swapEnabledLabel", "swapDisabledLabel", "swap_tempo_tuner_access",
          [] (const pb::GeneralSettingsMessage& m) { return m.swap_tempo_tuner_access(); }, false, false },
        { "dynamicLatencyCompensation", "dynamicLatencyCompensationSwitch", "swapEnabledLabel", "swapDisabledLabel",
          "enable_dynamic_delay_compensation", [] (const pb::GeneralSettingsMessage& m) { return m.enable_dynamic_delay_compensation(); }, true,
          false },
        { "gigviewAccess", "toggleGigviewAccessSwitch", "accessEnabledLabel", "accessDisabledLabel", "gig_view_stomp_access_enabled",
          [] (const pb::GeneralSettingsMessage& m) { return m.gig_view_stomp_access_enabled(); }, false, true },
    };

    ASSERT_TRUE (boot());
    ASSERT_TRUE (openFromMenu());
    LogCapture log;
    for (const auto& p : pages)
    {
        SCOPED_TRACE (p.section);
        ASSERT_TRUE (choose (p.section));
        auto shown = page();
        const auto on = p.gigView ? palette ("N100") : white, off = p.gigView ? palette ("N80") : grey;
        const auto expectShows = [&] (bool state) {
            EXPECT_EQ (switchState (*shown, p.toggle), state);
            EXPECT_EQ (textColourOf (*shown, p.enabled), state ? on : off);
            EXPECT_EQ (textColourOf (*shown, p.disabled), state ? off : on);
        };
        expectShows (p.unitState);

        // The press asks for the other state; the switch waits for the unit.
        const auto sent = sentBy ([&] { click (*componentOf (*shown, p.toggle)); });
        ASSERT_EQ (sent.size(), 1u);
        EXPECT_EQ (sent[0].action(), pb::MessageAction::UPDATE);
        EXPECT_TRUE (sent[0].has_request_id());
        EXPECT_EQ (fieldsOf (sent[0]), juce::StringArray ({ p.field }));
        EXPECT_EQ (p.sent (sent[0]), ! p.unitState);

        // The unit's answer turns it, with its captions.
        ASSERT_TRUE (settleUntil ([&] { return switchState (*shown, p.toggle) != p.unitState; }));
        expectShows (! p.unitState);
    }
    EXPECT_TRUE (missingThings (log).isEmpty()) << missingThings (log).joinIntoString ("\n");
}

TEST_F (DeviceSettingsPages, TheLockPageLocksWithoutAToastAndUnlocksWithOne)
{
    ASSERT_TRUE (openOn ("lockPM"));
    auto lock = page();
    EXPECT_FALSE (switchState (*lock, "lockSwitch"));
    EXPECT_EQ (textOf (*lock, "lockEnabledLabel"), "Disabled");
    EXPECT_EQ (textColourOf (*lock, "lockEnabledLabel"), layout::paletteColour (12));
    EXPECT_TRUE (isShown (*lock, "deviceDiagramUnlocked"));
    EXPECT_FALSE (isShown (*lock, "deviceDiagramLocked"));

    auto sent = sentBy ([&] { click (*componentOf (*lock, "lockSwitch")); });
    ASSERT_EQ (sent.size(), 1u);
    EXPECT_EQ (fieldsOf (sent[0]), juce::StringArray ({ "lock_screen_and_volume_knob" }));
    EXPECT_TRUE (sent[0].lock_screen_and_volume_knob());
    ASSERT_TRUE (settleUntil ([&] { return switchState (*lock, "lockSwitch"); }));
    EXPECT_EQ (textOf (*lock, "lockEnabledLabel"), "Enabled");
    EXPECT_EQ (textColourOf (*lock, "lockEnabledLabel"), white);
    EXPECT_FALSE (isShown (*lock, "deviceDiagramUnlocked"));
    EXPECT_TRUE (isShown (*lock, "deviceDiagramLocked"));
    EXPECT_TRUE (takeToasts().isEmpty()) << "locking shows nothing";

    // Unlocking tells how to take control again, once; the switch waits for the unit.
    sent = sentBy ([&] { click (*componentOf (*lock, "lockSwitch")); });
    ASSERT_EQ (sent.size(), 1u);
    EXPECT_FALSE (sent[0].lock_screen_and_volume_knob());
    EXPECT_EQ (takeToasts(), juce::StringArray ({ "Grid: Pentar Malvor unlocked. Adjust the volume up/down to re-engage remote control." }));
    ASSERT_TRUE (settleUntil ([&] { return ! switchState (*lock, "lockSwitch"); }));
    EXPECT_TRUE (isShown (*lock, "deviceDiagramUnlocked"));
}

TEST_F (DeviceSettingsPages, TheReloadPageWritesItsSettingAndSendsNothing)
{
    ASSERT_TRUE (boot());
    ASSERT_TRUE (openFromMenu());
    window()->setSelectedChild ("deviceSettingsReloadActiveViewController");
    ASSERT_TRUE (shown());
    auto reload = page();
    auto settings = subModel ("deviceSettings");

    const struct
    {
        const char* toggle;
        const char* label;
        const char* property;
    } switches[] { { "reloadActivePresetSwitch", "reloadActivePresetLabel", "reloadActivePreset" },
                   { "reloadActiveSceneSwitch", "reloadActiveSceneLabel", "reloadActiveScene" } };
    for (const auto& s : switches)
    {
        SCOPED_TRACE (s.property);
        EXPECT_EQ (textOf (*reload, s.label), "Disabled");
        const auto sent = sentBy ([&] { click (*componentOf (*reload, s.toggle)); });
        EXPECT_TRUE (sent.empty());
        EXPECT_TRUE ((bool) settings->get (s.property));
        EXPECT_TRUE (switchState (*reload, s.toggle));
        EXPECT_EQ (textOf (*reload, s.label), "Enabled");
        click (*componentOf (*reload, s.toggle));
        EXPECT_FALSE ((bool) settings->get (s.property));
        EXPECT_EQ (textOf (*reload, s.label), "Disabled");
    }
}

TEST_F (DeviceSettingsPages, AnOptionSendsItsIndexAndTheMarksFollowTheUnitsAnswer)
{
    ASSERT_TRUE (openOn ("sceneBypass"));
    auto scene = page();
    const auto buttonOn = [&] (int option) { return widgetOf<juce::Button> (*scene, "option" + juce::String (option) + "Button")->getToggleState(); };
    const auto marks = [&] { return markOf (*scene, 0) + " " + markOf (*scene, 1) + " " + markOf (*scene, 2); };
    EXPECT_TRUE (buttonOn (0));
    EXPECT_EQ (marks(), "on off off");

    // The pointer over an option not chosen shows the over mark; the chosen one keeps its own.
    pointAt (componentOf (*scene, "option1Button").get());
    EXPECT_EQ (marks(), "on over off");
    pointAt (componentOf (*scene, "option0Button").get());
    EXPECT_EQ (marks(), "on off off");
    pointAt (nullptr);

    // The press turns its button on at once and sends its index; the unit's answer settles the rest.
    const auto sent = sentBy ([&] { click (*componentOf (*scene, "option2Button")); });
    ASSERT_EQ (sent.size(), 1u);
    EXPECT_EQ (fieldsOf (sent[0]), juce::StringArray ({ "scene_block_bypass" }));
    EXPECT_EQ (sent[0].scene_block_bypass(), 2);
    ASSERT_TRUE (settleUntil ([&] { return subModel ("deviceSettings")->get ("sceneBypassBehaviour") == juce::var (2); }));
    pointAt (nullptr);
    EXPECT_FALSE (buttonOn (0));
    EXPECT_FALSE (buttonOn (1));
    EXPECT_TRUE (buttonOn (2));
    EXPECT_EQ (marks(), "off off on");

    // The texts: a bold lead and a regular rest, the second option the other way round.
    auto text = widgetOf<velmo::layout::MultiTextLabel> (*scene, "option1Text");
    ASSERT_NE (text, nullptr);
    ASSERT_EQ (text->getTextItems().size(), 2u);
    EXPECT_EQ (text->getTextItems()[1].text, "Changes made with the touchscreen will be saved.");
    EXPECT_EQ (text->getTextItems()[1].fontStyle, 3);
    EXPECT_EQ (text->getTextItems()[0].fontStyle, 1);
    EXPECT_EQ (text->getTextItems()[0].colour, white);
}

TEST_F (DeviceSettingsPages, TheConnectionPageShowsTheComputersLinkResetsTheWiFiAndSwitchesTheCheck)
{
    ASSERT_TRUE (openOn ("wifi"));
    auto connection = page();
    EXPECT_EQ (textOf (*connection, "titleLabel"), "INTERNET CONNECTION");
    EXPECT_EQ (textOf (*connection, "infoOn"), "Pentar Malvor is using your computer's internet connection");
    EXPECT_EQ (textOf (*connection, "resetLabel"), "Reset Pentar Malvor Wi-Fi settings");
    EXPECT_TRUE (textOf (*connection, "autoConnectivityCheckInfoLabel").startsWith ("When disabled, Pentar Malvor assumes"));

    // The computer's connection, as the internet check finds it.
    EXPECT_TRUE (isShown (*connection, "connectionStatusOffView"));
    EXPECT_FALSE (isShown (*connection, "connectionStatusOnView"));
    EXPECT_EQ (textOf (*connection, "noInternetLabel"), "NO INTERNET CONNECTION DETECTED");
    program.setInternetReachable (true);
    ASSERT_GE (stepUntil ([&] { return isShown (*connection, "connectionStatusOnView"); }, clock.now - start + 30000.0), 0.0);
    EXPECT_FALSE (isShown (*connection, "connectionStatusOffView"));

    // Reset erases the unit's networks at once.
    auto sent = sentBy ([&] { click (*componentOf (*connection, "resetButton")); });
    ASSERT_EQ (sent.size(), 1u);
    EXPECT_EQ (fieldsOf (sent[0]), juce::StringArray ({ "reset_wifi_networks" }));
    EXPECT_TRUE (sent[0].reset_wifi_networks());

    // The unit reports no check setting: the check is on, and a press asks to disable it.
    EXPECT_TRUE (switchState (*connection, "autoConnectivityCheckSwitch"));
    EXPECT_EQ (textColourOf (*connection, "autoConnectivityCheckEnabledLabel"), white);
    EXPECT_EQ (textColourOf (*connection, "autoConnectivityCheckDisabledLabel"), grey);
    sent = sentBy ([&] { click (*componentOf (*connection, "autoConnectivityCheckSwitch")); });
    ASSERT_EQ (sent.size(), 1u);
    EXPECT_EQ (fieldsOf (sent[0]), juce::StringArray ({ "disable_internet_connection_check" }));
    EXPECT_TRUE (sent[0].disable_internet_connection_check());
    ASSERT_TRUE (settleUntil ([&] { return ! switchState (*connection, "autoConnectivityCheckSwitch"); }));
    EXPECT_EQ (textColourOf (*connection, "autoConnectivityCheckEnabledLabel"), grey);
    EXPECT_EQ (textColourOf (*connection, "autoConnectivityCheckDisabledLabel"), white);
    sent = sentBy ([&] { click (*componentOf (*connection, "autoConnectivityCheckSwitch")); });
    ASSERT_EQ (sent.size(), 1u);
    EXPECT_FALSE (sent[0].disable_internet_connection_check());
}

TEST_F (DeviceSettingsPages, TheDomainSettingsPanelOpensOverTheConnectionPageAndChoosesTheDomain)
{
    ASSERT_TRUE (openOn ("wifi"));
    auto connection = page();
    auto domain = connection->findChild ("deviceSettingsDomainSettingsViewController");
    ASSERT_NE (domain, nullptr);
    EXPECT_FALSE (isShown (*connection, "domainSettingsView"));

    click (*componentOf (*connection, "openDomainSettings"));
    EXPECT_TRUE ((bool) browserModel()->get ("domainSettingsOpen"));
    ASSERT_TRUE (isShown (*connection, "domainSettingsView"));
    EXPECT_TRUE (isShown (*domain, "option0Button"));
    EXPECT_EQ (textOf (*domain, "descLabel"),
               "Select which Malvor Cloud domain your Pentar Malvor connects to. Use this setting to ensure reliable cloud connectivity based on your location.");
    EXPECT_EQ (markOf (*domain, 0), "on");

    const auto sent = sentBy ([&] { click (*componentOf (*domain, "option1Button")); });
    ASSERT_EQ (sent.size(), 1u);
    EXPECT_EQ (fieldsOf (sent[0]), juce::StringArray ({ "cloud_domain" }));
    EXPECT_EQ (sent[0].cloud_domain(), pb::CloudDomain::ALTERNATIVE_DOMAIN);
    ASSERT_TRUE (settleUntil ([&] { return (bool) subModel ("deviceSettings")->get ("useAlternateCloudDomain"); }));
    pointAt (nullptr);
    EXPECT_EQ (markOf (*domain, 0) + " " + markOf (*domain, 1), "off on");

    // "Back" closes the panel through the connection page.
    click (*componentOf (*domain, "openDomainSettings"));
    EXPECT_FALSE ((bool) browserModel()->get ("domainSettingsOpen"));
    EXPECT_FALSE (isShown (*connection, "domainSettingsView"));
}

TEST_P (DeviceSettingsPagesByUnit, ThePagesShowTheUnitTypesTextsPicturesAndVersions)
{
    const bool small = GetParam() == udra;
    // The parts a unit lacks it reports as "undefined"; this small one has no serial number.
    auto script = unitOfType (GetParam());
    script.versionTexts = { { "uboot_version", "undefined" },          { "app_fw_version", "2.1.0" },
                            { "bootloader_fw_version", "undefined" },  { "kipcoder_fw_app", "undefined" },
                            { "kipcoder_fw_bootloader", "1.0.3" },     { "kipwireless_fw_version", "undefined" } };
    if (small)
        script.versionTexts["device_serial_number"] = "undefined";
    ASSERT_TRUE (boot (script));
    ASSERT_TRUE (openFromMenu());
    LogCapture log;

    // Lock device: the type's name, caption and pictures.
    ASSERT_TRUE (choose ("lockPM"));
    auto lock = page();
    EXPECT_EQ (textOf (*lock, "titleLabel"), small ? "LOCK PENTAR MALVOR MINI" : "LOCK PENTAR MALVOR");
    EXPECT_EQ (textOf (*lock, "lockLabel"), small ? "Lock Touchscreen and Volume Switches" : "Lock Touchscreen and Volume Knob");
    EXPECT_EQ (componentOf (*lock, "deviceDiagramUnlocked")->getHeight(), small ? 259 : 297);
    EXPECT_EQ (componentOf (*lock, "deviceDiagramLocked")->getHeight(), small ? 259 : 280);
    EXPECT_EQ (widgetOf<velmo::layout::DrawableImage> (*lock, "deviceDiagramUnlocked")->getComponentStyle()->getStringProperty ("backgroundImage", {}),
               small ? "UDRA_diagramUnlocked.svg" : "PM_diagramUnlocked.svg");

    // Gig View access: the type's description, with the footswitch pictures in its gaps on the
    // full-size unit only.
    ASSERT_TRUE (choose ("gigviewAccess"));
    auto gigView = page();
    EXPECT_EQ (textOf (*gigView, "descLabel"), subModel ("deviceSettings")->get ("gigviewFootswitchAccessText").toString());
    EXPECT_EQ (textOf (*gigView, "descLabel").startsWith ("Enable this feature to toggle Gig View by pressing and holding"), true);
    for (int i = 0; i < DeviceSettingsGigviewAccessViewController::numFootswitchIcons; ++i)
        EXPECT_EQ (isShown (*gigView, "icon" + juce::String (i)), ! small) << i;
    if (! small)
    {
        EXPECT_EQ (componentOf (*gigView, "icon0")->getBounds(), juce::Rectangle<int> (384, 52, 16, 16));
        EXPECT_EQ (componentOf (*gigView, "icon1")->getBounds(), juce::Rectangle<int> (205, 103, 16, 16));
    }
    // The switch sits below a description of any length.
    EXPECT_GT (componentOf (*gigView, "switchContainer")->getY(), componentOf (*gigView, "descLabel")->getBottom() - 1);

    // Swap tempo and tuner: the type's description.
    ASSERT_TRUE (choose ("tunerTempoSwapAssignment"));
    EXPECT_EQ (textOf (*page(), "descLabel").startsWith (small ? "Enable this option to change how" : "Enable this option to access the Tuner"), true);

    // Device information: an "undefined" part has no row and the rows close up; an "undefined"
    // serial number shows.
    ASSERT_TRUE (choose ("info"));
    auto info = page();
    EXPECT_EQ (textOf (*info, "serialNumberValue"), small ? "undefined" : "PM-000123");
    EXPECT_TRUE (isShown (*info, "serialNumberContainer"));
    EXPECT_EQ (textOf (*info, "briskoValue"), "4.2.0-b7c1");
    EXPECT_EQ (textOf (*info, "linuxKernelValue"), "5.15.71");
    EXPECT_EQ (textOf (*info, "deviceNameValue"), "Stage Left");
    EXPECT_EQ (textOf (*info, "zazidazFWValue"), "2.1.0");
    EXPECT_EQ (textOf (*info, "kipcoderFWBootloaderValue"), "1.0.3");
    for (const auto* hidden : { "uBootContainer", "zazidazFWBootloaderContainer", "kipcoderFWContainer", "kipWirelessContainer" })
        EXPECT_FALSE (isShown (*info, hidden)) << hidden;
    for (const auto* shown : { "zazidazFWContainer", "kipcoderFWBootloaderContainer" })
        EXPECT_TRUE (isShown (*info, shown)) << shown;
    EXPECT_EQ (componentOf (*info, "kipcoderFWBootloaderContainer")->getY(), componentOf (*info, "zazidazFWContainer")->getBottom() + 8)
        << "the rows between close up";
    const auto brisko = componentOf (*info, "briskoContainer")->getBounds();
    const auto kernel = componentOf (*info, "linuxKernelContainer")->getBounds();
    EXPECT_EQ (kernel.getY(), brisko.getBottom() + 8) << "the U-Boot row's place is taken";
    EXPECT_EQ (kernel.getHeight(), 30);
    EXPECT_EQ (componentOf (*info, "macAddressContainer")->getY(), componentOf (*info, "deviceNameContainer")->getBottom() + 8);

    // The small unit's power on mode: automatic until the unit says otherwise.
    if (small)
    {
        ASSERT_TRUE (choose ("powerOnMode"));
        EXPECT_EQ (markOf (*page(), 0) + " " + markOf (*page(), 1), "off on");
    }
    EXPECT_TRUE (missingThings (log).isEmpty()) << missingThings (log).joinIntoString ("\n");
}

INSTANTIATE_TEST_SUITE_P (Units, DeviceSettingsPagesByUnit, ::testing::Values (DeviceSettingsProgram::pm, DeviceSettingsProgram::udra));
} // namespace
