// The pages that lead away from the unit's settings, in the window over a booted simulated unit:
// the updates page's versions, offline notice and the updater's button; the storage page's
// counts, bars and warnings from the unit's report and its chevrons into the library; the two
// recovery options behind their warning; the support page's maker details and links, which open
// only https and mailto addresses; and the report page's request and three states.
#include "DeviceSettingsFixture.h"

#include "app/core/MakerContactSettings.h"
#include "app/state/DirectoryStateController.h"
#include "app/state/DirectoryTraverser.h"
#include "app/ui/layout/ApplicationColours.h"
#include "app/ui/layout/ProgressBar.h"
#include "app/ui/settings/DeviceSettingsDiskSpaceViewController.h"
#include "app/ui/settings/DeviceSettingsFactoryResetViewController.h"
#include "app/ui/settings/DeviceSettingsSendReportViewController.h"
#include "app/ui/shell/UrlOpener.h"
#include "support/simulated_unit/SimulatedCloudFamily.h"
#include "velmo_layout/WebView.h"
#include "velmo_mvc_controllers/controllers/GenericDialogViewController.h"

using namespace malvor::test;
using namespace velmo::malvor::common;

namespace
{
using Type = velmo::malvor::usb::MalvorMessageType;

/** A web page that loads nothing: the updater window the unit's reports open shows one. */
struct QuietBrowser : juce::Component, velmo::layout::IWebBrowser
{
    // The object is both the browser and its own component, so the reference stays valid for as
    // long as the browser itself lives. The empty methods below mean that nothing is loaded and no
    // script runs.
    juce::Component& getComponent() override { return *this; }
    void goToURL (const juce::String&) override {}
    void evaluateJavascript (const juce::String&) override {}
    void addUserScript (const juce::String&) override {}
};

// Adds to the booted program two process-wide replacements, for web pages and for opening links,
// and helpers that send a unit report or look at the recovery warning. The waiting helpers return
// a bool, so a test wraps them in an assertion and stops where the program did not follow.
struct DeviceSettingsSupport : DeviceSettingsProgram
{
    // Both replacements are in place before a test body boots the program, so web views made from
    // then on use the quiet browser and pressed links end up in the list instead of in the
    // computer's browser or mail program.
    DeviceSettingsSupport()
    {
        velmo::layout::WebView::setDefaultBrowserFactory ([] (const juce::WebBrowserComponent::Options&) { return std::make_unique<QuietBrowser>(); });
        // The text is taken with its query part, which is why a mail link is recorded with its
        // "?subject=Help". Returning true reports the address as opened.
        UrlOpener::setOpener ([this] (const juce::URL& url) {
            opened.add (url.toString (true));
            return true;
        });
    }

    // These settings are static and outlive the fixture. The opener holds a pointer to this
    // object, so it must be taken out before the object goes, and the contacts are put back
    // because one test leaves refused addresses in them.
    ~DeviceSettingsSupport() override
    {
        velmo::layout::WebView::setDefaultBrowserFactory ({});
        UrlOpener::setOpener ({});
        velmo::malvor::MakerContactSettings::setCurrent (velmo::malvor::MakerContactSettings::defaults());
    }

    static velmo::mvc::ModelNode& mainModel() { return *getMainStateController()->getMainModel(); }

    // Looks in the page shown at the moment of the call, so it follows a change of section. The
    // result is dereferenced unchecked: the name must belong to a button of the current page.
    juce::Button& button (const char* name) { return *widgetOf<juce::Button> (*page(), name); }

    /** The runs of a multi-text label as "text|style", in order. */
    static juce::StringArray runsOf (velmo::mvc::ViewController& screen, const char* name)
    {
        // A missing label gives an empty list, so a comparison with the expected runs fails
        // instead of crashing. Spaces and line breaks at a run's end are kept, as in "Factory
        // Reset |3".
        juce::StringArray runs;
        if (auto label = widgetOf<velmo::layout::MultiTextLabel> (screen, name))
            for (const auto& item : label->getTextItems())
                runs.add (item.text + "|" + juce::String (item.fontStyle));
        return runs;
    }

    // Goes through the updater frames the unit has received so far, not only the new ones, so
    // callers compare with a count taken earlier. Messages without a command are left out, since
    // reading the field would give its default value as if it had been sent.
    std::vector<int> updaterCommands() const
    {
        std::vector<int> commands;
        for (const auto& received : unit->framesOfType (Type::Updater))
            if (const auto message = received.frame.parsed<pb::UpdaterMessage>(); message.has_command())
                commands.push_back ((int) message.command());
        return commands;
    }

    /** The unit's updater report, read by the program. */
    bool reportUpdater (int status, int state)
    {
        // The wait is for the counter of received reports, not for the status, because a report
        // that repeats the current status would change nothing else. The counter is read before
        // sending, or a quick answer could be missed.
        const auto updater = subModel ("updaterModel");
        const auto before = (int) updater->get ("updaterStateChangeMessageReceived");
        unit->send (SimulatedCloudFamily::updaterReport (status, state));
        return settleUntil ([&] { return (int) updater->get ("updaterStateChangeMessageReceived") > before; });
    }

    /** The unit reports that many presets of that limit. */
    bool reportPresets (int count, int limit)
    {
        // The changed copy goes back into the simulated settings before the report is sent, so the
        // unit's own state and its report agree. The other storage kinds keep their numbers.
        // Without an entry for presets nothing would change and the wait would fail.
        auto state = settings.state();
        for (auto& entity : *state.general.mutable_storage_info()->mutable_storage_entities())
            if (entity.entity_type() == pb::StorageInfoType::PRESETS)
            {
                entity.set_size_current (count);
                entity.set_size_maximum (limit);
            }
        settings.setState (state);
        unit->send (SimulatedSettingsFamily::report (Type::GeneralSettings, state));
        const auto settingsModel = subModel ("deviceSettings");
        // Count and limit are both compared, as successive cases often change just one: going from
        // 1536 to 1535 of 2048, the limit already matches before the report has arrived. When both
        // already match, this returns true without proving that the report came in.
        return settleUntil ([&] {
            return (int) settingsModel->get ("deviceStoragePresetsCount") == count && (int) settingsModel->get ("deviceStoragePresetsMax") == limit;
        });
    }

    // Searches the root's children by name at each call and gives null when there is none or it is
    // of another type. Tests call it anew instead of keeping the pointer, because its absence is
    // what tells that the warning has closed.
    std::shared_ptr<velmo::mvc::GenericDialogViewController> warning() const
    {
        return std::dynamic_pointer_cast<velmo::mvc::GenericDialogViewController> (
            program.getRoot()->findChild (DeviceSettingsFactoryResetViewController::warningDialogName));
    }

    // The dialog can be found before its view exists, so this also waits for the attached view and
    // the reset button. Callers read its labels and press its buttons straight afterwards.
    bool warningShown()
    {
        return settleUntil ([&] { return warning() != nullptr && warning()->isViewAttached() && warning()->getComponent ("resetButton") != nullptr; });
    }

    bool warningGone() { return settleUntil ([&] { return warning() == nullptr; }); }

    // The addresses given to the opener, in the order of the presses. It grows through a test
    // until the test clears it.
    juce::StringArray opened;
};

// A type of its own for the tests that depend on the unit: those run once for each unit type,
// while the tests of the base fixture run once.
struct DeviceSettingsSupportByUnit : DeviceSettingsSupport, ::testing::WithParamInterface<int>
{
};

TEST_F (DeviceSettingsSupport, TheUpdatesPageOffersTheUpdatersButtonOnlyOnlineAndOnlyWhileItIsIdle)
{
    // The log is captured only after the page is open, so messages from booting do not count in
    // the check for missing things at the end.
    ASSERT_TRUE (openOn ("updates"));
    LogCapture log;
    auto updates = page();
    EXPECT_EQ (textOf (*updates, "pmVersionTitle"), "Pentar Malvor software version:");
    EXPECT_EQ (textOf (*updates, "pmVersionLabel"), "Brisko 4.2.0-b7c1");
    EXPECT_EQ (textOf (*updates, "controlVersionLabel"), "Pentar Malvor Control 4.2.0");
    EXPECT_EQ (textOf (*updates, "infoOff"), "Pentar Malvor is using your computer's internet connection");

    // Offline: the notice in the button's place.
    EXPECT_TRUE (isShown (*updates, "connectionStatusOffView"));
    EXPECT_FALSE (isShown (*updates, "checkButton"));
    ASSERT_TRUE (goOnline (true));
    EXPECT_FALSE (isShown (*updates, "connectionStatusOffView"));
    ASSERT_TRUE (isShown (*updates, "checkButton"));
    EXPECT_EQ (textOf (*updates, "checkButton"), "Check for updates");
    EXPECT_TRUE (button ("checkButton").isEnabled());

    // Idle: a press marks the check as the user's and asks the unit.
    const auto updater = subModel ("updaterModel");
    // Cleared first, so that finding it true after the press proves the press set it.
    updater->set ("firmwareUpdateActionTriggeredByUser", false);
    // Counts the check commands since the start. The program may have asked by itself before, for
    // instance on going online, so the test looks for one more than before the press and not for a
    // total of one.
    const auto checks = [&] {
        const auto commands = updaterCommands();
        return std::count (commands.begin(), commands.end(), (int) pb::UpdaterCommand::CHECK);
    };
    const auto checksBefore = checks();
    click (button ("checkButton"));
    EXPECT_TRUE ((bool) updater->get ("firmwareUpdateActionTriggeredByUser"));
    ASSERT_TRUE (settleUntil ([&] { return checks() == checksBefore + 1; }));

    // Downloading: unusable, and a press (the action, since the button takes none) changes nothing.
    ASSERT_TRUE (reportUpdater (1, 2));
    // The state decides here, not the status: status 1 with state 2 keeps the plain text and
    // disables the button, while the same status with state 0 below reads "Brisko Update
    // Available".
    EXPECT_EQ (textOf (*updates, "checkButton"), "Check for updates");
    EXPECT_FALSE (button ("checkButton").isEnabled());
    // The earlier press left this true; it has to be false for the check below to notice a wrong
    // change.
    updater->set ("firmwareUpdateActionTriggeredByUser", false);
    const auto commandsBefore = updaterCommands().size();
    updates->performAction ("checkForUpdates", {});
    // There is no event to wait for when nothing should happen, so the clock is moved on by a
    // fixed amount that would let a wrongly sent command reach the unit.
    stepTo (clock.now - start + 300.0);
    EXPECT_EQ (updaterCommands().size(), commandsBefore);
    EXPECT_FALSE ((bool) updater->get ("firmwareUpdateActionTriggeredByUser"));

    // The updater's other states name the button.
    const struct
    {
        int status, state;
        const char* text;
    } states[] { { 2, 0, "Install Brisko Update" }, { 1, 0, "Brisko Update Available" }, { 0, 0, "Check for updates" } };
    // With state 0 the status alone picks the text: 2 offers the installation, 1 the available
    // update and 0 the check. The last row brings the updater back to idle before the connection
    // is dropped.
    for (const auto& s : states)
    {
        ASSERT_TRUE (reportUpdater (s.status, s.state));
        EXPECT_EQ (textOf (*updates, "checkButton"), s.text);
        EXPECT_TRUE (button ("checkButton").isEnabled()) << s.text;
    }

    // The button is enabled at this point, so its disappearance comes from the connection alone.
    ASSERT_TRUE (goOnline (false));
    EXPECT_TRUE (isShown (*updates, "connectionStatusOffView"));
    EXPECT_FALSE (isShown (*updates, "checkButton"));
    EXPECT_TRUE (missingThings (log).isEmpty()) << missingThings (log).joinIntoString ("\n");
}

TEST_F (DeviceSettingsSupport, TheStorageRowsShowTheUnitsReportAndWarnFromThreeQuartersOfTheLimit)
{
    // Booting and opening stay outside the capture below, so that only messages caused by choosing
    // the page are examined.
    ASSERT_TRUE (boot());
    ASSERT_TRUE (openFromMenu());
    // The page asks the unit for its settings as it loads.
    const auto sent = sentBy ([&] { ASSERT_TRUE (choose ("disk")); });
    ASSERT_FALSE (sent.empty());
    // The last message is the one examined, since choosing a section may send others before it. A
    // read without fields asks for the settings and changes none.
    EXPECT_EQ (sent.back().action(), pb::MessageAction::READ);
    EXPECT_TRUE (fieldsOf (sent.back()).isEmpty());

    auto storage = page();
    // Writes a count label as its texts with their colour names. A colour other than the two
    // expected becomes " ?", so a failure shows which part is wrong.
    const auto items = [&] (const char* kind) {
        auto label = widgetOf<velmo::layout::MultiTextLabel> (*storage, juce::String (kind) + "CountMultiText");
        juce::StringArray texts;
        for (const auto& item : label->getTextItems())
            texts.add (item.text + (item.colour == palette ("N100") ? " N100" : item.colour == palette ("N94") ? " N94" : " ?"));
        return texts.joinIntoString (", ");
    };
    EXPECT_EQ (items ("presets"), "120 N100, /2048 N94");
    EXPECT_EQ (items ("captures"), "12 N100, /2048 N94");
    EXPECT_EQ (items ("irs"), "30 N100, /2048 N94");

    const struct
    {
        // Three quarters of 2048 is 1536, so 1536 warns and 1535 does not. From 2048 on the text
        // is the one for full storage, also above the limit. With 0 of 0 the count has reached the
        // limit as well, so that is full too. The last row returns to the starting count and shows
        // that the warning goes away again.
        int count, limit;
        const char* warning; // none when empty
    } cases[] { { 1536, 2048, DeviceSettingsDiskSpaceViewController::nearingText },
                { 1535, 2048, "" },
                { 2048, 2048, DeviceSettingsDiskSpaceViewController::fullText },
                { 2100, 2048, DeviceSettingsDiskSpaceViewController::fullText },
                { 0, 0, DeviceSettingsDiskSpaceViewController::fullText },
                { 120, 2048, "" } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.count) + "/" + juce::String (c.limit));
        ASSERT_TRUE (reportPresets (c.count, c.limit));
        // The model already holds the new numbers here; the extra time lets the page take them up
        // and lay out its rows before they are measured.
        stepTo (clock.now - start + 50.0);
        const bool warned = juce::String (c.warning).isNotEmpty();
        EXPECT_EQ (items ("presets"), juce::String (c.count) + " N100, /" + juce::String (c.limit) + " N94");
        auto bar = widgetOf<layout::ProgressBar> (*storage, "presetsProgressBar");
        // The bar works in presets, not in a fraction: 1536 of 2048 gives a range end of 2048 and
        // a progress of 1536. A count over the limit is kept as it is, so 2100 stays 2100.
        EXPECT_EQ (bar->getRangeEnd(), (float) c.limit);
        EXPECT_EQ (bar->getProgress(), (float) c.count);
        EXPECT_EQ (isShown (*storage, "presetsStorageFullLabel"), warned);
        EXPECT_EQ (isShown (*storage, "presetsStorageWarningIcon"), warned);
        if (warned)
        {
            EXPECT_EQ (textOf (*storage, "presetsStorageFullLabel"), c.warning);
        }
        // A hidden warning takes no room: the next row closes up.
        const auto rowTop = componentOf (*storage, "capturesRowDivider")->getY();
        EXPECT_EQ (rowTop, warned ? componentOf (*storage, "presetsStorageFullLabel")->getBottom() + 4 + 16
                                  : componentOf (*storage, "presetsRowDivider")->getBottom() + 16);
        EXPECT_FALSE (isShown (*storage, "capturesStorageFullLabel")) << "the other kinds keep theirs";
    }
}

TEST_F (DeviceSettingsSupport, EachChevronClosesTheWindowAndShowsTheLibraryAtItsKindsOwnFolder)
{
    // Has to be set before booting, as it decides what the simulated unit offers when the program
    // starts.
    withLibrary = true;
    ASSERT_TRUE (boot());
    // The folders arrive some time after booting. Without this wait a chevron could be pressed
    // before the program knows the folder it leads to.
    ASSERT_TRUE (settleUntil ([&] { return getMainStateController()->getDirectoryStateController()->getDefaultUserIRsFolder() != nullptr; }));
    const struct
    {
        // Each kind keeps its selected folder in a property of its own, so the table names the
        // property to read as well as the path expected in it.
        const char* chevron;
        const char* sidebarItem;
        const char* itemProperty;
        juce::String path;
    } chevrons[] { { "presetsActionButton", "presets", "selectedPresetItem", DirectoryTraverser::treeRoot + "PRESETS/My Presets" },
                   { "capturesActionButton", "captures", "selectedCaptureItem", DirectoryTraverser::treeRoot + "VELMO CAPTURES/LIBRARY/1_q" },
                   { "irsActionButton", "irs", "selectedIRItem", DirectoryTraverser::treeRoot + "IMPULSE RESPONSES/LIBRARY/2_q" } };
    for (const auto& c : chevrons)
    {
        SCOPED_TRACE (c.chevron);
        // Leaves the library first. Otherwise the selected section could still be 0 from the round
        // before, and the last check would pass without the chevron doing anything.
        getMainStateController()->selectSection (1);
        // The chevron of the round before closed the window, so it is opened again for each one.
        ASSERT_TRUE (openFromMenu());
        ASSERT_TRUE (choose ("disk"));
        click (*componentOf (*page(), c.chevron));
        ASSERT_TRUE (settleUntil ([&] { return window() == nullptr; })) << "closeDeviceSettingsNotification closes the window";
        const auto browser = subModel ("directoryBrowser");
        EXPECT_EQ (browser->get ("selectedSidebarItem").toString(), c.sidebarItem);
        EXPECT_EQ (browser->get (c.itemProperty).toString(), c.path);
        EXPECT_EQ (getMainStateController()->getSelectedSection(), 0) << "the library";
    }
}

TEST_F (DeviceSettingsSupport, EachRecoveryOptionWarnsFirstAndOnlyItsResetSendsTheCommand)
{
    ASSERT_TRUE (openOn ("factoryReset"));
    LogCapture log;
    auto reset = page();
    EXPECT_EQ (runsOf (*reset, "resetSettingsDescriptionLabel"),
               juce::StringArray ({ "Reset Settings |3",
                                    "will restore Pentar Malvor to its default settings. User data (Presets, Captures, etc.) will not be removed.|1" }));
    EXPECT_EQ (runsOf (*reset, "factoryResetDescriptionLabel"),
               juce::StringArray ({ "Factory Reset |3", "will remove all user data and the device will be restored to factory\nsettings.|1" }));

    const struct
    {
        const char* button;
        const char* title;
        juce::StringArray runs;
        const char* field;
        // The getter of the option's own command field, kept as a member pointer so that one loop
        // can read a different field for each option.
        bool (pb::GeneralSettingsMessage::*sent)() const;
    } options[] {
        { "factoryResetButton", "Factory Reset - Warning!",
          { "Warning! |3", "After pressing Reset, the device will be restored\nto factory settings, and |1", "all data will be lost. |3",
            "Your Brantel\naccount will also be logged out of this unit.|1" },
          "factory_reset", &pb::GeneralSettingsMessage::factory_reset },
        { "resetSettingsButton", "Reset Settings - Warning!",
          { "This will restore Pentar Malvor to its default settings.\n|1", "User data (Presets, Captures, etc...) will not be removed.|1" },
          "reset_settings", &pb::GeneralSettingsMessage::reset_settings },
    };
    for (const auto& o : options)
    {
        SCOPED_TRACE (o.button);
        // Cancel and Escape close the warning and send nothing.
        for (const auto* way : { "cancel", "escape" })
        {
            SCOPED_TRACE (way);
            // The capture spans the whole way from the press to the closed warning, so a command
            // sent already on opening the warning would be found too. A failed assertion inside
            // leaves only this lambda.
            const auto sent = sentBy ([&] {
                click (button (o.button));
                ASSERT_TRUE (warningShown());
                EXPECT_EQ (textOf (*warning(), "nameLabel"), o.title);
                EXPECT_EQ (runsOf (*warning(), "descLabel"), o.runs);
                // Cancel goes through the dialog's button, Escape straight to its key handler,
                // whose true result means that the key was used.
                if (juce::String (way) == "cancel")
                    click (*componentOf (*warning(), "cancelButton"));
                else
                    EXPECT_TRUE (warning()->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey), nullptr));
                EXPECT_TRUE (warningGone());
            });
            EXPECT_TRUE (sent.empty());
        }

        // Reset sends the option's command once and closes the warning.
        const auto sent = sentBy ([&] {
            click (button (o.button));
            ASSERT_TRUE (warningShown());
            click (*componentOf (*warning(), "resetButton"));
            EXPECT_TRUE (warningGone());
        });
        // One message, with one field, and that field true: the last check is needed because a
        // field can be present and still hold false.
        ASSERT_EQ (sent.size(), 1u);
        EXPECT_EQ (fieldsOf (sent[0]), juce::StringArray ({ o.field }));
        EXPECT_TRUE ((sent[0].*o.sent)());
    }
    EXPECT_EQ (settings.resets(), 1);
    EXPECT_TRUE (missingThings (log).isEmpty()) << missingThings (log).joinIntoString ("\n");
}

TEST_F (DeviceSettingsSupport, TheSupportPageShowsTheMakersDetailsAndOpensOnlyHttpsAndMailtoAddresses)
{
    ASSERT_TRUE (boot());
    // The logo leads directly to the support page, so no section is chosen before the page is
    // read.
    ASSERT_TRUE (openFromLogo());
    auto about = page();
    auto info = widgetOf<velmo::layout::MultiTextLabel> (*about, "companyInfo");
    ASSERT_NE (info, nullptr);
    // Asserted, not merely expected, because the lines below index both items.
    ASSERT_EQ (info->getTextItems().size(), 2u);
    EXPECT_EQ (info->getTextItems()[0].text, "Brantel\n");
    EXPECT_EQ (info->getTextItems()[0].colour, palette ("N100"));
    EXPECT_EQ (info->getTextItems()[1].text, "1 Example Street\n12345 Example City\nExample Country");
    EXPECT_EQ (info->getTextItems()[1].colour, palette ("N94"));
    EXPECT_EQ (textOf (*about, "supportMailTo"), "support@example.com");
    EXPECT_EQ (textOf (*about, "forumsURL"), "forums.example.com");

    click (button ("supportMailTo"));
    click (button ("forumsURL"));
    EXPECT_EQ (opened, juce::StringArray ({ "mailto:support@example.com?subject=Help", "https://forums.example.com" }));

    // Whatever the settings file holds, only an https page or a mail to one mailbox opens.
    const struct
    {
        // The two columns are independent and share rows only to save rounds: both addresses of a
        // row must be refused. The forum ones have another scheme than https or a space inside;
        // the mail ones carry a further header, a space or a second @ sign.
        const char* forums;
        const char* mail;
    } refused[] { { "http://forums.example.com", "support@example.com?cc=everyone@example.com" },
                  { "javascript:alert(1)", "support@example.com&body=x" },
                  { "file:///etc/passwd", "two words@example.com" },
                  { "https://forums.example.com/a b", "support@@example.com" } };
    for (const auto& r : refused)
    {
        SCOPED_TRACE (r.forums);
        auto contacts = velmo::malvor::MakerContactSettings::defaults();
        contacts.forumsAddress = r.forums;
        contacts.supportMailAddress = r.mail;
        // The page is already open with the good contacts, so a refusal also shows that a press
        // uses the settings current at that moment and not those from when the page was loaded.
        velmo::malvor::MakerContactSettings::setCurrent (contacts);
        opened.clear();
        LogCapture log;
        click (button ("supportMailTo"));
        click (button ("forumsURL"));
        EXPECT_TRUE (opened.isEmpty()) << opened.joinIntoString (" ");
        // One log line for the mail and one for the forum: this tells a refusal from a press that
        // did not reach its button.
        EXPECT_EQ (log.linesWith ("not opened").size(), 2) << log.lines().joinIntoString ("\n");
    }
}

TEST_F (DeviceSettingsSupport, TheReportPageSendsOneRequestAndShowsTheReportGoingOnlineOrOffline)
{
    ASSERT_TRUE (openOn ("report"));
    auto report = page();
    // Gives one digit for each part in the order of the list, 1 when shown. "0101" is no button,
    // the info box, no spinner and the icon. The page is captured by reference, so the same lambda
    // reads the new page after the window is opened again.
    const auto shown = [&] {
        juce::String state;
        for (const auto* name : { "sendReportButton", "infoContainer", "sendingLogsSpinner", "infoIcon" })
            state << (isShown (*report, name) ? "1" : "0");
        return state;
    };
    EXPECT_EQ (shown(), "0101") << "offline: the info box with its icon";
    EXPECT_EQ (textOf (*report, "infoDescription"), DeviceSettingsSendReportViewController::offlineText);
    ASSERT_TRUE (goOnline (true));
    EXPECT_EQ (shown(), "1000");

    // The checks inside run right after the press, before the unit's answer can be handled: the
    // page must change on sending, not on a reply.
    const auto sent = sentOfTypeBy<pb::LogsMessage> (Type::Logs, [&] {
        click (button ("sendReportButton"));
        EXPECT_TRUE ((bool) mainModel().get ("sendingLogs")) << "before any answer";
        EXPECT_EQ (shown(), "0110");
    });
    ASSERT_EQ (sent.size(), 1u);
    EXPECT_EQ (sent[0].action(), pb::MessageAction::CREATE);
    EXPECT_TRUE (sent[0].has_request_id());
    EXPECT_FALSE (sent[0].has_correlation_id());
    EXPECT_EQ (textOf (*report, "infoDescription"), DeviceSettingsSendReportViewController::sendingText);

    // Offline while sending: the icon as well, the text stays.
    ASSERT_TRUE (goOnline (false));
    // Compared with "0110" only the icon is added. The connection controls the icon, while a
    // report being sent keeps the spinner and its text in place of the offline text.
    EXPECT_EQ (shown(), "0111");
    EXPECT_EQ (textOf (*report, "infoDescription"), DeviceSettingsSendReportViewController::sendingText);

    // The state is the main model's: a new opening of the window shows the report going.
    window()->closeSelf (velmo::mvc::ViewController::AllowClosing::TopLevelOnly);
    ASSERT_TRUE (settleUntil ([&] { return window() == nullptr; }));
    ASSERT_TRUE (openFromMenu());
    ASSERT_TRUE (choose ("report"));
    // The old pointer still refers to the page of the closed window, so it must be replaced before
    // the state is read again.
    report = page();
    EXPECT_EQ (shown(), "0111");
    EXPECT_EQ (textOf (*report, "infoDescription"), DeviceSettingsSendReportViewController::sendingText);
}

TEST_P (DeviceSettingsSupportByUnit, TheSupportPagesNameTheUnitsType)
{
    const bool small = GetParam() == udra;
    ASSERT_TRUE (openOn ("factoryReset", unitOfType (GetParam())));
    const juce::String name (small ? "Pentar Malvor mini" : "Pentar Malvor");
    // Run 0 is the bold heading, so the unit's name is in run 1. Only its beginning is compared,
    // as the rest is the same for both units and checked in another test.
    EXPECT_TRUE (runsOf (*page(), "resetSettingsDescriptionLabel")[1].startsWith ("will restore " + name + " to its default settings."));
    click (button ("resetSettingsButton"));
    ASSERT_TRUE (warningShown());
    EXPECT_EQ (runsOf (*warning(), "descLabel")[0], "This will restore " + name + " to its default settings.\n|1");
    // Cancelled so that the warning is out of the way and the unit is not reset before the next
    // section is chosen.
    click (*componentOf (*warning(), "cancelButton"));
    EXPECT_TRUE (warningGone());

    ASSERT_TRUE (choose ("updates"));
    EXPECT_EQ (textOf (*page(), "pmVersionTitle"), name + " software version:");
    EXPECT_EQ (textOf (*page(), "infoOff"), name + " is using your computer's internet connection");
}

// Each type gets a fixture and a booted unit of its own, so nothing carries over from one to the
// other.
INSTANTIATE_TEST_SUITE_P (Units, DeviceSettingsSupportByUnit, ::testing::Values (DeviceSettingsProgram::pm, DeviceSettingsProgram::udra));
} // namespace
