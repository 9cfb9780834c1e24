// The firmware updater screen in the program over a booted simulated unit: the unit's updater
// reports open and move it, its panes follow the (status, state) table, its buttons send the
// updater commands, the release notes reach a recording browser as one sanitised page, and
// pictures of the window under Xvfb show the panes where they belong. With
// MALVOR_SCREENSHOT_DIR set, the pictures are kept there.
#include "gui/root_view/ProgramScreenshot.h"

#include "app/services/StateProvider.h"
#include "app/state/IConnectionStateController.h"
#include "app/state/IDeviceStateController.h"
#include "app/state/MainStateController.h"
#include "app/ui/layout/ProgressBar.h"
#include "app/ui/shell/MainViewController.h"
#include "app/ui/shell/ToastViewController.h"
#include "app/ui/shell/UpdaterViewController.h"
#include "app/usb/protocol/MessageCatalogue.h"
#include "gui/root_view/ConnectionScreensSupport.h"
#include "support/simulated_unit/SimulatedCloudFamily.h"
#include "velmo_layout/DrawableButton.h"
#include "velmo_layout/MultiTextLabel.h"
#include "velmo_layout/TextButton.h"
#include "velmo_layout/WebView.h"

#include <ProductionAutomation.pb.h>

using namespace malvor::test;
using namespace velmo::malvor::common;

namespace
{
namespace pb = malvor_protobuf_v2;
using Type = velmo::malvor::usb::MalvorMessageType;

/** A browser that loads nothing and keeps every address it was sent to. */
struct RecordingBrowser : juce::Component, velmo::layout::IWebBrowser
{
    juce::Component& getComponent() override { return *this; }
    void goToURL (const juce::String& url) override
    {
        urls.add (url);
        // The address is recorded before the decision, so urls holds what was asked for and loaded
        // what the browser's own rule let through. A refused page shows up as a difference between
        // the two lists.
        if (decidePageLoad (url))
            loaded.add (url);
    }
    void evaluateJavascript (const juce::String&) override {}
    void addUserScript (const juce::String&) override {}

    juce::StringArray urls, loaded;
};

// The panes that visiblePane looks through. Their order here is the order in which it joins the
// names if more than one is visible.
const char* const panes[] = { "updateAvailableWindow", "updateDownloadInProgressView", "updateDownloadedView",
                              "updateInstallInProgressView", "updateFailedView" };

// Boots the program with a simulated unit and gives the tests two ways to move the updater: report
// and reportProgress send real frames through the unit, so the main view decides about the screen,
// while setPhase writes to the model directly and refreshes a screen that is already open.
struct UpdaterScreen : ProgramScreenshot
{
    UpdaterScreen()
    {
        // The default factory is shared by the whole process and has to be in place before a
        // screen creates its web view, so it is set before any test body boots the program.
        velmo::layout::WebView::setDefaultBrowserFactory ([this] (const juce::WebBrowserComponent::Options&) {
            auto made = std::make_unique<RecordingBrowser>();
            // Ownership goes to the caller of the factory. The pointer kept here is good only
            // while that owner keeps the browser, so use it while its screen is open.
            browsers.push_back (made.get());
            return made;
        });
    }

    // The factory captures this fixture, so it is taken out again before the fixture's members go.
    ~UpdaterScreen() override { velmo::layout::WebView::setDefaultBrowserFactory ({}); }

    // Must come before the other helpers: it sets unit, and they use the unit and the updater
    // model without checking. False means that the main view did not appear in time or that there
    // is no updater model.
    bool boot()
    {
        startProgram();
        stepTo (4600);
        unit = program.plug (pathA);
        if (stepUntil ([&] { return screenOf<MainViewController> ("mainViewController") != nullptr; }, 30000) < 0.0)
            return false;
        // stepTo takes a time counted from start, so clock.now - start + 200.0 means 200 beyond
        // the present moment. The same form is used throughout.
        stepTo (clock.now - start + 200.0);
        return updaterModel() != nullptr;
    }

    // Looked up anew at each call, so the answer belongs to the current main state controller;
    // null when there is none. Callers should not keep the pointer across a change of unit.
    velmo::mvc::ModelNode* updaterModel() const
    {
        auto* main = getMainStateController();
        return main != nullptr ? main->getMainModel()->getSubModel ("updaterModel").get() : nullptr;
    }

    // The open updater screen is a direct child of the root controller, so null here is how the
    // tests recognise a closed screen. The shared pointer keeps the controller alive for as long
    // as a caller holds it.
    std::shared_ptr<UpdaterViewController> screen() const
    {
        auto root = program.getRoot();
        if (root == nullptr)
            return nullptr;
        for (const auto& child : root->getChildControllers())
            if (auto found = std::dynamic_pointer_cast<UpdaterViewController> (child))
                return found;
        return nullptr;
    }

    /** The unit's updater report with the offer's fields; waits until the program has read it. */
    bool report (int status, int state, const char* version = nullptr, const char* notes = nullptr, std::optional<float> download = {})
    {
        // The count has to be read before sending. Status and state can be the same as in the
        // previous report, so a growing count is what shows that this one was read.
        const auto before = (int) updaterModel()->get ("updaterStateChangeMessageReceived");
        if (version == nullptr && notes == nullptr && ! download.has_value())
            unit->send (SimulatedCloudFamily::updaterReport (status, state));
        else
        {
            // Starts from the plain report and adds only the fields that were given, so a field
            // left out stays absent from the message instead of arriving empty or as zero.
            auto message = SimulatedCloudFamily::updaterReport (status, state).parsed<pb::UpdaterMessage>();
            if (version != nullptr)
                message.set_new_version_id (version);
            if (notes != nullptr)
                message.set_changelog (notes);
            if (download.has_value())
                message.set_download_progress (*download);
            unit->send (UnitFrame::of (Type::Updater, message));
        }
        return stepUntil ([&] { return (int) updaterModel()->get ("updaterStateChangeMessageReceived") > before; }, 30000) >= 0.0;
    }

    /** The unit's report of a phase with the progress of its transfer and installation. */
    bool reportProgress (int status, int state, float download, float installation)
    {
        const auto before = (int) updaterModel()->get ("updaterStateChangeMessageReceived");
        auto message = SimulatedCloudFamily::updaterReport (status, state).parsed<pb::UpdaterMessage>();
        message.set_download_progress (download);
        message.set_installation_progress (installation);
        unit->send (UnitFrame::of (Type::Updater, message));
        // Being read is not enough for callers that look at widgets next, so this also waits for a
        // loaded view. The pair (0, 0) is exempt because it closes the screen; another phase that
        // leaves the screen closed would run into the limit.
        return stepUntil ([&] { return (int) updaterModel()->get ("updaterStateChangeMessageReceived") > before; }, 30000) >= 0.0
               && stepUntil ([&] { return (screen() != nullptr && screen()->isViewLoaded()) || (status == 0 && state == 0); }, 30000) >= 0.0;
    }

    /** Asks for an update as the menu does, and answers with an available version. */
    std::shared_ptr<UpdaterViewController> openWithOffer (const char* notes = "<h3>New</h3><p>Faster boot.</p>")
    {
        // The request has to be in the model before the report arrives: an offer that nobody asked
        // for leaves the screen closed.
        updaterModel()->set ("firmwareUpdateActionTriggeredByUser", true);
        if (! report (1, 0, "3.2.1", notes))
            return nullptr;
        if (stepUntil ([&] { return screen() != nullptr && screen()->isViewLoaded(); }, 30000) < 0.0)
            return nullptr;
        stepTo (clock.now - start + 100.0);
        return screen();
    }

    /** The commands of the updater requests the unit received, in order. */
    std::vector<int> commands() const
    {
        std::vector<int> result;
        for (const auto& received : unit->framesOfType (Type::Updater))
        {
            // Updater messages without a command are skipped, so the list holds requests only. It
            // is rebuilt from everything the unit has received, including what came before the
            // test's own actions.
            const auto message = received.frame.parsed<pb::UpdaterMessage>();
            if (message.has_command())
                result.push_back ((int) message.command());
        }
        return result;
    }

    // The count is a total since the unit was plugged in, not a number of new commands. Callers
    // note commands().size() first and wait for that plus one, plus two and so on.
    bool commandArrives (size_t count)
    {
        return stepUntil ([&] { return commands().size() >= count; }, 30000) >= 0.0;
    }

    // Null while the screen is closed or its view is not loaded yet, so a test checks the result
    // before using it unless it has just seen the pane.
    template <typename T = juce::Component>
    std::shared_ptr<T> widget (const char* name) const
    {
        auto shown = screen();
        return shown != nullptr && shown->isViewLoaded() ? shown->getView()->getTree()->getComponent<T> (name) : nullptr;
    }

    // Gives an empty string when no pane is visible. Two visible panes give both names, such as
    // "updateAvailableWindow+updateFailedView", so a comparison with one name also proves that the
    // others are hidden.
    juce::String visiblePane() const
    {
        juce::String shown;
        for (const char* pane : panes)
            if (auto component = widget (pane); component != nullptr && component->isVisible())
                shown << (shown.isEmpty() ? "" : "+") << pane;
        return shown;
    }

    juce::String text (const char* name) const
    {
        auto label = widget<velmo::layout::TextLabel> (name);
        // A label that is missing must not look like one whose text is empty.
        return label != nullptr ? label->getText() : juce::String ("<missing>");
    }

    /** Sets the state without a report (the main view keeps the screen) and refreshes it. */
    void setPhase (int status, int state, bool triggered)
    {
        // The screen must be open, as it is used unchecked at the end. The refresh comes after the
        // three values are set, so the final check sees them together and not a mixture of old and
        // new phase.
        auto* model = updaterModel();
        model->set ("firmwareUpdateActionTriggeredByUser", triggered);
        model->set ("updaterStatus", status);
        model->set ("updaterState", state);
        screen()->updateView();
    }

    std::shared_ptr<SimulatedUnit> unit;
    std::vector<RecordingBrowser*> browsers;
};

// The screen is opened once by a real offer and then moved by setPhase. That keeps it open even in
// phases whose report would close it, so the table can cover pairs without a pane as well.
TEST_F (UpdaterScreen, EachStatusAndStateShowsItsPaneWithAndWithoutTheUsersRequest)
{
    ASSERT_TRUE (boot());
    ASSERT_NE (openWithOffer(), nullptr);

    struct Case
    {
        int status, state;
        // The pane expected when the user asked for the update, and below it the one expected when
        // nobody did; an empty string means no pane.
        const char* triggered;
        const char* untriggered;
    };
    // The user's request makes a difference in two rows only, (1, 0) and (2, 0), where the unit
    // waits for an answer. The remaining pairs give the same result either way.
    const Case cases[] = {
        { 1, 0, "updateAvailableWindow", "" },
        { 1, 1, "updateAvailableWindow", "updateAvailableWindow" },
        { 1, 2, "updateDownloadInProgressView", "updateDownloadInProgressView" },
        { 2, 0, "updateDownloadedView", "" },
        // The unit prepares the installation: the install pane, not a bare mask over the window.
        { 2, 1, "updateInstallInProgressView", "updateInstallInProgressView" },
        { 2, 3, "updateInstallInProgressView", "updateInstallInProgressView" },
        { 0, 5, "updateFailedView", "updateFailedView" },
        { 0, 0, "", "" },
        { 0, 4, "", "" },
        { 3, 0, "", "" },
        { 4, 0, "", "" },
        { 1, 3, "", "" },
        { 2, 2, "", "" },
        { 5, 3, "", "" },
    };
    for (const auto& c : cases)
        for (const bool triggered : { true, false })
        {
            SCOPED_TRACE (juce::String (c.status) + ", " + juce::String (c.state) + (triggered ? " asked" : " not asked"));
            setPhase (c.status, c.state, triggered);
            EXPECT_EQ (visiblePane(), triggered ? c.triggered : c.untriggered);
            ASSERT_NE (widget ("fwUpdaterModalMask"), nullptr);
            // The mask stays visible in each phase of the table, including those where no pane
            // lies on top of it.
            EXPECT_TRUE (widget ("fwUpdaterModalMask")->isVisible());
        }
}

TEST_F (UpdaterScreen, ProgressLabelsShowWholePercentsAndHideAtZero)
{
    ASSERT_TRUE (boot());
    ASSERT_NE (openWithOffer(), nullptr);
    auto* model = updaterModel();
    // The labels carry the same names as the model properties they show, so the first two entries
    // of each tuple are equal but serve different look-ups.
    for (const auto& [property, label, bar] : { std::tuple { "downloadProgress", "downloadProgress", "downloadProgressBar" },
                                                std::tuple { "installationProgress", "installationProgress", "installationProgressBar" } })
    {
        SCOPED_TRACE (property);
        // The text cuts the fraction off instead of rounding: 41.9 reads 41%, and 99.99 reads 99%,
        // so 100% does not appear before the end.
        for (const auto& [value, shown] : { std::pair { 41.9, "41%" }, std::pair { 99.99, "99%" } })
        {
            model->set (property, value);
            EXPECT_EQ (text (label), shown);
            EXPECT_TRUE (widget (label)->isVisible());
            // The bar gets the value with its fraction, unlike the label. The tolerance allows for
            // the step from double to float.
            EXPECT_NEAR (widget<layout::ProgressBar> (bar)->getProgress(), value, 0.01);
        }
        EXPECT_EQ (widget<layout::ProgressBar> (bar)->getRangeEnd(), 100.0f);
        // The label was visible with 99% just before, so this checks that a return to zero hides
        // it again.
        model->set (property, 0.0);
        EXPECT_FALSE (widget (label)->isVisible());
    }
}

TEST_F (UpdaterScreen, TheFirstTransferRefreshAfterConnectingShowsWifiThenUsbWithTheTallerText)
{
    ASSERT_TRUE (boot());
    ASSERT_NE (openWithOffer(), nullptr);
    auto* model = updaterModel();
    getMainStateController()->getMainModel()->getSubModel ("version")->set ("deviceTypeName", "Malvor mini");

    // The flag works once: the first refresh in the download phase shows the Wi-Fi variant and
    // clears it, so the second refresh with the very same phase shows the USB variant.
    model->set ("controlBootedWhilePMWasDownloadingUpdate", true);
    setPhase (1, 2, false);
    EXPECT_TRUE (widget ("wifiIcon")->isVisible());
    EXPECT_FALSE (widget ("usbIcon")->isVisible());
    EXPECT_EQ (text ("progressHeaderLabel"), "Malvor mini is downloading the Brisko update");
    EXPECT_TRUE (text ("downloadAndTransferLabel").startsWith ("To download via the Pentar Malvor Control connection, cancel and\n"));
    EXPECT_FALSE ((bool) model->get ("controlBootedWhilePMWasDownloadingUpdate"));

    setPhase (1, 2, false);
    EXPECT_FALSE (widget ("wifiIcon")->isVisible());
    EXPECT_TRUE (widget ("usbIcon")->isVisible());
    EXPECT_EQ (text ("progressHeaderLabel"), "USB Data Transfer");
    EXPECT_TRUE (text ("downloadAndTransferLabel").contains ("via USB.\n\nFor a faster installation"));
    // The taller text changes the sizes, and the heights below are valid only after a new layout.
    screen()->getView()->getTree()->updateLayout();
    EXPECT_EQ (widget ("downloadAndTransferLabel")->getHeight(), 102);
    EXPECT_EQ (widget ("updateDownloadInProgressView")->getHeight(), 282);
}

TEST_F (UpdaterScreen, ButtonsSendTheUpdaterCommandsAndHideLaterCloseCloseTheScreen)
{
    ASSERT_TRUE (boot());
    auto shown = openWithOffer();
    ASSERT_NE (shown, nullptr);
    // The unit may have received updater commands during boot and the offer, so the counts below
    // are relative to this one.
    const auto sent = commands().size();

    // Download before the download: CHECK_AND_DOWNLOAD, the spinner, both buttons disabled.
    auto download = widget ("cancelButton");
    // In the offer pane, cancelButton is the button that starts the download, while okButton
    // closes the screen, as the loop at the end shows. The action is called directly with the
    // button as its sender.
    ASSERT_TRUE (shown->performAction ("installUpdate", { download.get(), {} }));
    ASSERT_TRUE (commandArrives (sent + 1));
    EXPECT_EQ (commands().back(), (int) pb::UpdaterCommand::CHECK_AND_DOWNLOAD);
    EXPECT_TRUE (widget ("updatedRequestedSpinner")->isVisible());
    EXPECT_FALSE (widget ("cancelButton")->isEnabled());
    EXPECT_FALSE (widget ("okButton")->isEnabled());
    // The unit's answer (1, 1) keeps the offer pane, so the spinner stays in place until the
    // transfer itself begins.
    ASSERT_TRUE (report (1, 1));
    EXPECT_EQ (visiblePane(), "updateAvailableWindow");

    // Install once downloaded.
    setPhase (2, 0, true);
    // The same action as for the download now results in INSTALL: the update is in its downloaded
    // phase and another button is the sender.
    ASSERT_TRUE (shown->performAction ("installUpdate", { widget ("installButton").get(), {} }));
    ASSERT_TRUE (commandArrives (sent + 2));
    EXPECT_EQ (commands().back(), (int) pb::UpdaterCommand::INSTALL);

    // Cancel the transfer: the spinner and the disabled button.
    setPhase (1, 2, true);
    ASSERT_TRUE (shown->performAction ("cancelDownloadTransfer", { widget ("cancelModalButton").get(), {} }));
    ASSERT_TRUE (commandArrives (sent + 3));
    EXPECT_EQ (commands().back(), (int) pb::UpdaterCommand::CANCEL_DOWNLOAD);
    EXPECT_TRUE (widget ("cancelActionSpinner")->isVisible());
    EXPECT_FALSE (widget ("cancelModalButton")->isEnabled());

    // Try again.
    setPhase (0, 5, true);
    ASSERT_TRUE (shown->performAction ("retryUpdate", { widget ("retryUpdate").get(), {} }));
    ASSERT_TRUE (commandArrives (sent + 4));
    EXPECT_EQ (commands().back(), (int) pb::UpdaterCommand::CHECK);

    // The reboot choice comes from the check box alone.
    auto* model = updaterModel();
    setPhase (2, 0, true);
    auto box = widget<velmo::layout::DrawableButton> ("rebootSwitch");
    ASSERT_NE (box, nullptr);
    // The action reports itself as handled, yet it takes the choice from a sender with a toggle
    // state. A text button, and below it a null sender, leave the model as it was.
    EXPECT_TRUE (shown->performAction ("setAutomaticReboot", { widget ("installButton").get(), {} }));
    EXPECT_FALSE ((bool) model->get ("automaticReboot")) << "a text button changes nothing";
    EXPECT_TRUE (shown->performAction ("setAutomaticReboot", { nullptr, {} }));
    EXPECT_FALSE ((bool) model->get ("automaticReboot"));
    // Set without a notification so that the change does not trigger the button's own action; the
    // call below is then the one that writes the choice.
    box->setToggleState (true, juce::dontSendNotification);
    EXPECT_TRUE (shown->performAction ("setAutomaticReboot", { box.get(), {} }));
    EXPECT_TRUE ((bool) model->get ("automaticReboot"));
    model->set ("automaticReboot", false);
    // Choosing the reboot changes the model only and sends no updater command.
    EXPECT_EQ (commands().size(), sent + 4);
    // Gives up the test's own hold on the controller, so that nothing here keeps it alive when the
    // loop closes the screen.
    shown.reset();

    // Hide, Later and Close, clicked in the window, each close the screen.
    struct Close
    {
        int status, state;
        const char* button;
    };
    for (const auto& c : { Close { 1, 0, "okButton" }, Close { 2, 0, "remindLaterButton" }, Close { 0, 5, "cancelErrorButton" } })
    {
        SCOPED_TRACE (c.button);
        // The first round uses the screen that is still open; the later ones need a new offer
        // because the round before closed it.
        if (screen() == nullptr)
        {
            ASSERT_NE (openWithOffer(), nullptr);
        }
        setPhase (c.status, c.state, true);
        // The click goes to the button's centre, which is known only once the newly visible pane
        // has been laid out.
        screen()->getView()->getTree()->updateLayout();
        auto button = widget (c.button);
        ASSERT_NE (button, nullptr);
        ASSERT_TRUE (button->isShowing());
        // The download request above disabled okButton, and a disabled button would ignore the
        // click in the first round.
        button->setEnabled (true);
        clickAt (centreOf (*button));
        EXPECT_GE (stepUntil ([&] { return screen() == nullptr; }, 5000), 0.0);
        // The count is unchanged, so closing the screen tells the unit nothing.
        EXPECT_EQ (commands().size(), sent + 4);
    }
}

TEST_F (UpdaterScreen, TheCurrentAndOfferedVersionsAreTwoColouredRuns)
{
    ASSERT_TRUE (boot());
    // The running version comes from this model value, which is set before the screen opens. The
    // refresh after opening makes the labels take the texts checked below.
    getMainStateController()->getMainModel()->getSubModel ("version")->set ("kiposGitHash", "a1b2c3");
    auto shown = openWithOffer();
    ASSERT_NE (shown, nullptr);
    shown->updateView();

    auto current = widget<velmo::layout::MultiTextLabel> ("currentVersionLabel");
    auto offered = widget<velmo::layout::MultiTextLabel> ("briskoVersionLabel");
    ASSERT_NE (current, nullptr);
    ASSERT_NE (offered, nullptr);
    ASSERT_EQ (current->getTextItems().size(), 2u);
    ASSERT_EQ (offered->getTextItems().size(), 2u);
    const auto& items = current->getTextItems();
    EXPECT_EQ (items[0].text, "Current Brisko Version: ");
    EXPECT_EQ (items[0].colour, juce::Colour (0xffffffff));
    EXPECT_EQ (items[0].fontStyle, 3);
    EXPECT_EQ (items[1].text, "Brisko a1b2c3");
    EXPECT_EQ (items[1].colour, juce::Colour (0xffcdcdcd));
    const auto& offer = offered->getTextItems();
    // The version 3.2.1 is the one openWithOffer puts into its report, so this text has travelled
    // through the unit's message and the model.
    EXPECT_EQ (offer[0].text, "Brisko: 3.2.1 is available. ");
    EXPECT_EQ (offer[0].colour, juce::Colour (0xff45f862));
    EXPECT_EQ (offer[0].fontStyle, 3);
    EXPECT_EQ (offer[1].text, "Would you like to download it now?");
    EXPECT_EQ (offer[1].colour, juce::Colour (0xffcdcdcd));
    EXPECT_EQ (offer[1].fontStyle, 1);
}

TEST_F (UpdaterScreen, ReleaseNotesKeepOnlyPlainFormattingTags)
{
    // Allowed tags survive without their attributes, and <br/> becomes <br>. Other markup is
    // turned into visible text, including an unfinished tag and a name that merely begins like
    // another. A bare & becomes &amp;, while an existing &amp; is not escaped a second time. The
    // function is static, so no program is started.
    const struct
    {
        const char* notes;
        const char* page;
    } cases[] = {
        { "<h3>4.2</h3><p>Faster <b>boot</b>, <em>new</em> amps.</p><br/>", "<h3>4.2</h3><p>Faster <b>boot</b>, <em>new</em> amps.</p><br>" },
        { "<ul class=\"x\"><li style=\"color:red\">One</li></ul>", "<ul><li>One</li></ul>" },
        { "<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;" },
        { "<img src=x onerror=\"alert(1)\">", "&lt;img src=x onerror=&quot;alert(1)&quot;&gt;" },
        { "<p onclick=\"steal()\">Hi</p>", "<p>Hi</p>" },
        { "<a href=\"https://example.com\">link</a>", "&lt;a href=&quot;https://example.com&quot;&gt;link&lt;/a&gt;" },
        { "<!-- note --> 1 < 2 & 3 &amp; 4", "&lt;!-- note --&gt; 1 &lt; 2 &amp; 3 &amp; 4" },
        { "<p", "&lt;p" },
        { "<scriptx>", "&lt;scriptx&gt;" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (UpdaterViewController::sanitiseReleaseNotes (c.notes), c.page) << c.notes;
}

TEST_F (UpdaterScreen, ThePageIsOneDataUrlWithTheEmbeddedFontAndGoesNowhereElse)
{
    ASSERT_TRUE (boot());
    auto shown = openWithOffer ("<p>Fixes</p><script>fetch('https://evil.example')</script>");
    ASSERT_NE (shown, nullptr);
    ASSERT_FALSE (browsers.empty());
    auto* browser = browsers.back();
    // The address holds the whole page with its font, so a failure prints its first 400 characters
    // only.
    ASSERT_EQ (browser->urls.size(), 1) << browser->urls.joinIntoString ("\n").substring (0, 400);
    const auto url = browser->urls[0];
    EXPECT_TRUE (url.startsWith (velmo::layout::IWebBrowser::htmlDataUrlPrefix()));
    EXPECT_EQ (browser->loaded.size(), 1);
    // The page is percent-encoded inside the address. It is decoded before the searches below,
    // which look for plain HTML.
    const auto page = juce::URL::removeEscapeChars (url.fromFirstOccurrenceOf (velmo::layout::IWebBrowser::htmlDataUrlPrefix(), false, false));
    EXPECT_TRUE (page.contains ("<div id=\"content-container\"><p>Fixes</p>&lt;script&gt;fetch("));
    EXPECT_TRUE (page.contains ("src: url(\"data:font/ttf;base64,"));
    EXPECT_FALSE (page.contains ("http://")) << "the page fetches nothing";
    EXPECT_FALSE (page.contains ("https://fonts"));
    EXPECT_FALSE (page.contains ("PLEX_SANS"));

    // Only its own address loads: not an https page, not another data URL.
    for (const char* other : { "https://evil.example/", "http://example.com/", "data:text/html;charset=utf-8,%3Cp%3Ex", "file:///etc/passwd" })
        EXPECT_FALSE (browser->decidePageLoad (other)) << other;
    // The refusals above could also come from a browser that blocks everything; accepting its own
    // address shows that the rule tells them apart.
    EXPECT_TRUE (browser->decidePageLoad (url));

    // A report with the same notes does not reload the page; new notes do.
    ASSERT_TRUE (report (1, 0, "3.2.1", "<p>Fixes</p><script>fetch('https://evil.example')</script>"));
    EXPECT_EQ (browser->urls.size(), 1);
    // This report changes the version as well as the notes. The one before repeated both and left
    // the number of addresses at one.
    ASSERT_TRUE (report (1, 0, "3.2.2", "<p>More fixes</p>"));
    EXPECT_EQ (browser->urls.size(), 2);
    EXPECT_TRUE (juce::URL::removeEscapeChars (browser->urls[1]).contains ("<p>More fixes</p>"));
}

TEST_F (UpdaterScreen, UnitReportsOpenTheScreenAndMoveItToTheTransferAndFailedPanes)
{
    ASSERT_TRUE (boot());
    // Not asked for: an available version leaves the screen closed.
    ASSERT_TRUE (report (1, 0, "3.2.1", "<p>Notes</p>"));
    // Gives the program time to open the screen if it were going to, since its absence right after
    // the report would prove little.
    stepTo (clock.now - start + 100.0);
    EXPECT_EQ (screen(), nullptr);

    auto shown = openWithOffer();
    ASSERT_NE (shown, nullptr);
    EXPECT_EQ (visiblePane(), "updateAvailableWindow");

    // This report carries neither version nor notes, just the phase and a progress of 41.9, which
    // the pane shows as 41%.
    ASSERT_TRUE (report (1, 2, nullptr, nullptr, 41.9f));
    stepTo (clock.now - start + 100.0);
    ASSERT_NE (screen(), nullptr);
    EXPECT_EQ (visiblePane(), "updateDownloadInProgressView");
    EXPECT_EQ (text ("downloadProgress"), "41%");

    ASSERT_TRUE (report (0, 5));
    stepTo (clock.now - start + 100.0);
    ASSERT_NE (screen(), nullptr);
    EXPECT_EQ (visiblePane(), "updateFailedView");
}

TEST_F (UpdaterScreen, ThePaneAReportOpensShowsTheProgressItCarriesAndARepeatedValue)
{
    ASSERT_TRUE (boot());
    ASSERT_EQ (screen(), nullptr);
    // The parameter named text hides the member function, hence this->text. A failed ASSERT leaves
    // only this lambda, so the test itself goes on.
    const auto shows = [this] (const char* label, const char* bar, const char* text, float value) {
        SCOPED_TRACE (label);
        EXPECT_EQ (this->text (label), text);
        ASSERT_NE (widget (label), nullptr);
        EXPECT_TRUE (widget (label)->isVisible());
        ASSERT_NE (widget<layout::ProgressBar> (bar), nullptr);
        EXPECT_FLOAT_EQ (widget<layout::ProgressBar> (bar)->getProgress(), value);
    };

    // The transfer's first report opens the screen on its pane with the percentage it carries.
    ASSERT_TRUE (reportProgress (1, 2, 37.5f, 0.0f));
    EXPECT_EQ (visiblePane(), "updateDownloadInProgressView");
    shows ("downloadProgress", "downloadProgressBar", "37%", 37.5f);

    // The installation's first report moves to its pane with its own percentage.
    ASSERT_TRUE (reportProgress (2, 3, 100.0f, 60.0f));
    // Both progress values are in the report, 100 for the transfer and 60 for the installation, so
    // a mix-up between the two would show here.
    EXPECT_EQ (visiblePane(), "updateInstallInProgressView");
    shows ("installationProgress", "installationProgressBar", "60%", 60.0f);

    // The screen closes; when the unit opens it again with the same value (no change for the
    // model), the new screen shows it all the same.
    ASSERT_TRUE (reportProgress (0, 0, 100.0f, 60.0f));
    // The old screen has to be gone first, otherwise the next report could be answered by the
    // widgets that already show 60%.
    ASSERT_GE (stepUntil ([&] { return screen() == nullptr; }, clock.now - start + 30000.0), 0.0);
    ASSERT_TRUE (reportProgress (2, 3, 100.0f, 60.0f));
    EXPECT_EQ (visiblePane(), "updateInstallInProgressView");
    shows ("installationProgress", "installationProgressBar", "60%", 60.0f);
}

// ---- pictures ---------------------------------------------------------------

bool is (juce::Colour wanted, juce::Colour c) { return c.withAlpha ((juce::uint8) 255) == wanted; }

// Matches the colour exactly apart from its alpha, so the blended edges of text and shapes do not
// count. Where those matter, the tests use areaIn with a threshold.
juce::Rectangle<int> areaOf (const juce::Image& picture, juce::Rectangle<int> region, juce::Colour colour)
{
    return areaIn (picture, region, [colour] (juce::Colour c) { return is (colour, c); });
}

// In the pictures n20 is the body of the offer and transfer panes, n30 their top bar, n34 the
// notes area and the failed pane's body, and n25 the empty track of a progress bar.
const juce::Colour n20 (0xff121212), n25 (0xff161616), n30 (0xff1e1e1e), n34 (0xff252525), green (0xff45f862), yellow (0xffffd236);

TEST_F (UpdaterScreen, PicturesShowTheAvailableTransferAndFailedPanes)
{
    ASSERT_TRUE (boot());
    auto shown = openWithOffer();
    ASSERT_NE (shown, nullptr);
    stepTo (clock.now - start + 300.0);

    // The offer: 548x457 at (258,150) with its title, the green version run and the notes area.
    auto picture = grab();
    keepPicture (picture, "updater_available.png");
    ASSERT_EQ (picture.getWidth(), 1064);
    // Searched a little around where each pane belongs: the dimmed window behind has pixels
    // of these greys too.
    const auto near = [] (juce::Rectangle<int> expected) { return expected.expanded (8); };
    // The pane's dark body, below its top bar and the bar's line.
    expectNear (areaOf (picture, near ({ 258, 150, 548, 457 }), n20), { 258, 204, 548, 403 }, 2);
    // The region is 53 rows high but 52 are expected: the last row is the line under the bar,
    // which has another colour.
    expectNear (areaOf (picture, { 258, 150, 548, 53 }, n30), { 258, 150, 548, 52 }, 2);
    EXPECT_EQ (text ("updateAvailableLabel"), "Brisko Update Available");
    // The brightness limit separates the light title from the dark bar. Its left edge at 274 is
    // the pane's 258 plus a margin of 16.
    const auto title = areaIn (picture, { 274, 150, 500, 52 }, [] (juce::Colour c) { return c.getBrightness() > 0.6f; });
    EXPECT_FALSE (title.isEmpty());
    EXPECT_NEAR (title.getX(), 274, 3) << title.toString();
    // Low red together with high green keeps white text out, while the blended edges of the green
    // letters still pass.
    const auto run = areaIn (picture, { 258, 252, 548, 17 }, [] (juce::Colour c) { return c.getGreen() > 180 && c.getRed() < 140; });
    EXPECT_FALSE (run.isEmpty()) << "the offered version is green";
    EXPECT_NEAR (run.getX(), 274, 3) << run.toString();
    // The notes area keeps the margin of 16 on both sides: it starts at 258 + 16 = 274 and is 548
    // - 32 = 516 wide.
    expectNear (areaOf (picture, { 258, 300, 548, 240 }, n34), { 274, 316, 516, 210 }, 1);

    // The transfer: 434x282 at (315,238), "USB Data Transfer", the bar green to 41 %.
    setPhase (1, 2, true);
    updaterModel()->set ("downloadProgress", 41.0);
    stepTo (clock.now - start + 100.0);
    picture = grab();
    keepPicture (picture, "updater_download.png");
    EXPECT_EQ (text ("progressHeaderLabel"), "USB Data Transfer");
    expectNear (areaOf (picture, near ({ 315, 238, 434, 282 }), n20), { 315, 291, 434, 229 }, 2);
    expectNear (areaOf (picture, { 315, 238, 434, 52 }, n30), { 315, 238, 434, 52 }, 2);
    auto bar = widget ("downloadProgressBar");
    // The grabbed picture uses the window's coordinates, so the bar's bounds are converted to them
    // before they are compared with pixels.
    const auto barArea = program.getWindow()->getLocalArea (bar.get(), bar->getLocalBounds());
    const auto fill = areaOf (picture, barArea.expanded (2), green);
    EXPECT_NEAR (fill.getX(), barArea.getX(), 2) << fill.toString() << " in " << barArea.toString();
    // At 41 % of the 402 pixels the fill should be about 165 wide; the tolerance covers its
    // blended end.
    EXPECT_NEAR (fill.getWidth(), barArea.getWidth() * 0.41, 4) << fill.toString() << " in " << barArea.toString();
    // From the pane's top at 238: 53 for the top bar with its line, a margin of 16, the 102 high
    // text and another 16 put the bar at 425. Its width is 434 less a margin of 16 on each side.
    EXPECT_EQ (barArea, juce::Rectangle<int> (331, 238 + 53 + 16 + 102 + 16, 402, 6));

    // The failure: 434x192 at (315,283) with the yellow alert icon and its title.
    setPhase (0, 5, true);
    stepTo (clock.now - start + 100.0);
    picture = grab();
    keepPicture (picture, "updater_failed.png");
    // The body begins below the 53 rows of the top bar, at 283 + 53 = 336, which leaves 192 - 53 =
    // 139 rows.
    expectNear (areaOf (picture, near ({ 315, 336, 434, 139 }), n34), { 315, 336, 434, 139 }, 2);
    expectNear (areaOf (picture, { 315, 283, 434, 52 }, n30), { 315, 283, 434, 52 }, 2);
    const auto icon = areaOf (picture, { 315, 283, 80, 52 }, yellow);
    EXPECT_FALSE (icon.isEmpty());
    // Exact yellow leaves out the icon's blended edges, so the area found is checked to lie within
    // the 24x24 place and not to fill it.
    EXPECT_TRUE (juce::Rectangle<int> (331, 297, 24, 24).contains (icon)) << icon.toString();
    EXPECT_EQ (text ("updateFailedLabel"), "Brisko Update Failed.");
    // The search starts at 360, past the icon's right edge at 355, so that the bright icon is not
    // taken for the title.
    const auto failedTitle = areaIn (picture, { 360, 283, 380, 52 }, [] (juce::Colour c) { return c.getBrightness() > 0.6f; });
    EXPECT_NEAR (failedTitle.getX(), 365, 3) << failedTitle.toString();
}
TEST_F (UpdaterScreen, PicturesShowTheInstallationBarEmptyAtZeroAndTheRebootBoxUntickedAndTicked)
{
    ASSERT_TRUE (boot());

    // The installation at 0 %: the 434x248 pane at (315,255) with its bar's track and no fill.
    ASSERT_TRUE (reportProgress (2, 3, 100.0f, 0.0f));
    stepTo (clock.now - start + 300.0);
    auto picture = grab();
    keepPicture (picture, "updater_install_zero.png");
    auto bar = widget ("installationProgressBar");
    ASSERT_NE (bar, nullptr);
    const auto barArea = program.getWindow()->getLocalArea (bar.get(), bar->getLocalBounds());
    EXPECT_EQ (barArea, juce::Rectangle<int> (331, 255 + 181, 402, 6));
    EXPECT_TRUE (areaOf (picture, barArea.expanded (2), green).isEmpty()) << "no dot at 0 %";
    // The track's colour spans the whole bar, which confirms that nothing is drawn over it, in
    // green or any other colour.
    expectNear (areaOf (picture, barArea.expanded (2), n25), barArea, 1);
    EXPECT_FALSE (widget ("installationProgress")->isVisible());

    // At 45 % the fill runs from the bar's left end over 45 % of it.
    ASSERT_TRUE (reportProgress (2, 3, 100.0f, 45.0f));
    stepTo (clock.now - start + 100.0);
    picture = grab();
    const auto fill = areaOf (picture, barArea.expanded (2), green);
    EXPECT_NEAR (fill.getX(), barArea.getX(), 1) << fill.toString();
    // 45 % of 402 pixels is about 181.
    EXPECT_NEAR (fill.getWidth(), barArea.getWidth() * 0.45, 3) << fill.toString();
    EXPECT_EQ (text ("installationProgress"), "45%");

    // Downloaded, with the update asked for: the 548x279 pane at (258,240), its check box at
    // (274,479) a box the user sees, unticked; a click ticks it (green) and keeps the choice.
    updaterModel()->set ("firmwareUpdateActionTriggeredByUser", true); // the menu's update entry
    ASSERT_TRUE (reportProgress (2, 0, 100.0f, 0.0f));
    stepTo (clock.now - start + 300.0);
    EXPECT_EQ (visiblePane(), "updateDownloadedView");
    auto box = widget<velmo::layout::DrawableButton> ("rebootSwitch");
    ASSERT_NE (box, nullptr);
    const auto boxArea = program.getWindow()->getLocalArea (box.get(), box->getLocalBounds());
    EXPECT_EQ (boxArea, juce::Rectangle<int> (274, 479, 16, 16));
    picture = grab();
    keepPicture (picture, "updater_downloaded.png");
    // Picks the light grey of the box: the brightness limit leaves out the dark pane, the
    // saturation limit the green of a tick.
    const auto outline = [] (juce::Colour c) { return c.getBrightness() > 0.3f && c.getSaturation() < 0.1f; };
    // The drawn square lies 2 pixels inside the 16x16 component, so it measures 12x12 and starts
    // at (276, 481).
    expectNear (areaIn (picture, boxArea.expanded (2), outline), boxArea.reduced (2), 2);
    // Four dots in the corners would have the same bounding area as a full outline, so the pixels
    // are counted too. A 12x12 outline one pixel thick has 44 of them, which leaves some room
    // above the limit of 30.
    int outlinePixels = 0;
    for (int y = boxArea.getY(); y < boxArea.getBottom(); ++y)
        for (int x = boxArea.getX(); x < boxArea.getRight(); ++x)
            outlinePixels += outline (picture.getPixelAt (x, y)) ? 1 : 0;
    EXPECT_GE (outlinePixels, 30) << "four sides drawn, not four corner pixels";
    EXPECT_TRUE (areaOf (picture, boxArea, green).isEmpty());

    clickAt (centreOf (*box));
    EXPECT_TRUE (box->getToggleState());
    EXPECT_TRUE ((bool) updaterModel()->get ("automaticReboot"));
    // The click left the pointer over the box, and a hover look could change the colours in the
    // picture.
    program.movePointerOffWindow();
    picture = grab();
    keepPicture (picture, "updater_downloaded_reboot.png");
    const auto tick = areaIn (picture, boxArea, [] (juce::Colour c) { return c.getGreen() > 180 && c.getRed() < 140; });
    expectNear (tick, boxArea.reduced (2), 2);
}

/** The main view's updater decisions over the unit's reports: the screen and the two firmware
    toasts, read as the toast layer shows them. */
struct UpdaterDecisions : UpdaterScreen
{
    void SetUp() override
    {
        // The observer is only described here. It is registered in bootAndWatch, because the
        // notification manager belongs to the program, which the test has yet to start.
        toastObserver.ownerIdentifier = "UpdaterDecisionsToasts";
        toastObserver.notificationNames = { "newToastMessageAvailableNotification" };
        toastObserver.callback = [this] (const velmo::mvc::NotificationManager&, const juce::var&) { ++toastsQueued; };
    }

    void TearDown() override
    {
        // The callback writes to this fixture, so it must be removed before the fixture goes. The
        // flag covers tests whose boot failed before the observer was added.
        if (observing)
            program.getManager().getNotificationManager()->removeObserver (toastObserver);
    }

    bool bootAndWatch()
    {
        if (! boot())
            return false;
        // Added after the boot, so toasts queued while the program was starting are not counted.
        program.getManager().getNotificationManager()->addObserver (toastObserver);
        observing = true;
        return true;
    }

    /** Sets the two flags, then the unit reports the phase. */
    bool phase (int status, int state, bool triggered, bool automaticReboot = false)
    {
        // Both flags are set before the report, because the main view decides when the report
        // arrives and reads them then.
        updaterModel()->set ("firmwareUpdateActionTriggeredByUser", triggered);
        updaterModel()->set ("automaticReboot", automaticReboot);
        if (! report (status, state))
            return false;
        // Time for the decision to take effect, so that a test can also rely on a screen or toast
        // that did not appear.
        stepTo (clock.now - start + 200.0);
        return true;
    }

    const velmo::mvc::ToastMessage* shownToast()
    {
        auto root = program.getRoot();
        auto toasts = root != nullptr ? std::dynamic_pointer_cast<ToastViewController> (root->findChild ("toastViewController")) : nullptr;
        // A toast may be shown some time after it was queued, so this waits for it. The result is
        // null if none comes, and otherwise belongs to the toast layer: copy what is needed before
        // the toast can go.
        stepUntil ([&] { return toasts != nullptr && toasts->getCurrentToast() != nullptr; }, clock.now - start + 2000.0);
        return toasts != nullptr ? toasts->getCurrentToast() : nullptr;
    }

    juce::String deviceType() const
    {
        return getMainStateController()->getMainModel()->getSubModel ("version")->get ("deviceTypeName").toString();
    }

    /** How many restart requests (general settings, power option 1) a unit received. */
    static int restarts (const SimulatedUnit& target)
    {
        int count = 0;
        for (const auto& received : target.framesOfType (Type::GeneralSettings))
        {
            const auto message = received.frame.parsed<pb::GeneralSettingsMessage>();
            // An absent enum field reads as its default value, so its presence is checked before
            // the comparison.
            count += message.has_power_option() && message.power_option() == pb::PowerOptions::REBOOT ? 1 : 0;
        }
        return count;
    }

    velmo::mvc::NotificationObserver toastObserver;
    bool observing = false;
    int toastsQueued = 0;
};

// The rows run one after the other in a single program, so each starts from the screen the row
// before left behind. Their order makes the screen both open and close along the way.
TEST_F (UpdaterDecisions, TheFirstMatchingRuleShowsOrClosesTheScreen)
{
    ASSERT_TRUE (bootAndWatch());
    const struct
    {
        int status, state;
        bool triggered, automaticReboot, shown;
    } cases[] {
        { 1, 0, true, false, true },   // an offer the user asked for
        { 0, 1, true, false, false },  // a check runs: closed, whoever asked
        { 1, 0, false, false, false }, // an offer nobody asked for
        { 2, 0, true, false, true },   // downloaded, asked for
        { 2, 0, false, false, false },
        { 1, 2, false, false, true },  // downloading: always shown
        { 2, 3, false, false, true },  // installing
        { 0, 5, false, false, true },  // failed
        { 0, 4, false, true, false },  // restarting by itself: closed, no toast
        { 0, 0, false, false, false }, // anything else
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.status) + "/" + juce::String (c.state) + (c.triggered ? " asked" : ""));
        ASSERT_TRUE (phase (c.status, c.state, c.triggered, c.automaticReboot));
        ASSERT_GE (stepUntil ([&] { return (screen() != nullptr) == c.shown; }, clock.now - start + 30000.0), 0.0);
    }
    // Checked once for the whole table: none of its phases queues a toast, including the completed
    // update with the automatic restart chosen.
    EXPECT_EQ (toastsQueued, 0);
}

TEST_F (UpdaterDecisions, AnAskedCheckWithNothingNewWarnsOnceAndClearsTheRequest)
{
    ASSERT_TRUE (bootAndWatch());
    ASSERT_TRUE (phase (3, 0, true));
    const auto* toast = shownToast();
    ASSERT_NE (toast, nullptr);
    EXPECT_EQ (toast->getIdentifier(), "FirmwareUpdater");
    EXPECT_EQ (toast->getLevel(), 1);
    EXPECT_EQ (toast->getMessage(), "Your " + deviceType() + " is Running the most recent version of Brisko.");
    EXPECT_EQ (toastsQueued, 1);
    // The program itself clears the request that phase set, which is why the same state reported
    // again stays silent.
    EXPECT_FALSE ((bool) updaterModel()->get ("firmwareUpdateActionTriggeredByUser"));
    EXPECT_EQ (screen(), nullptr);

    // The same state again, now unasked: nothing more.
    ASSERT_TRUE (report (3, 0));
    stepTo (clock.now - start + 200.0);
    // The repeat was sent with report and not with phase, which would have written the flag itself
    // and hidden whether the program had cleared it.
    EXPECT_EQ (toastsQueued, 1);
}

TEST_F (UpdaterDecisions, TheCompletedUpdateOffersARestartThatReachesTheUnit)
{
    ASSERT_TRUE (bootAndWatch());
    ASSERT_TRUE (phase (0, 4, false, true));
    EXPECT_EQ (toastsQueued, 0) << "the unit restarts by itself";

    ASSERT_TRUE (phase (0, 4, false, false));
    const auto* toast = shownToast();
    ASSERT_NE (toast, nullptr);
    EXPECT_EQ (toast->getIdentifier(), "FirmwareUpdater");
    EXPECT_EQ (toast->getLevel(), 2);
    EXPECT_EQ (toast->getMessage(), "Brisko update complete.");
    EXPECT_EQ (toast->getFirstActionLabel(), "Restart your " + deviceType());
    EXPECT_EQ (toast->getFirstActionIcon(), "reboot.svg");
    EXPECT_FALSE ((bool) updaterModel()->get ("automaticReboot"));
    EXPECT_EQ (screen(), nullptr);

    ASSERT_TRUE (toast->getFirstActionCallback().has_value());
    // Copies the callback out of the toast, so that it can still be called if the toast has gone
    // by then.
    const auto restart = *toast->getFirstActionCallback();
    const int before = restarts (*unit); // the automatic restart above asked for one already
    restart();
    ASSERT_GE (stepUntil ([&] { return restarts (*unit) > before; }, clock.now - start + 30000.0), 0.0);
    EXPECT_EQ (restarts (*unit), before + 1);
}

TEST_F (UpdaterDecisions, TheRestartGoesOnlyToTheUnitThatUpdated)
{
    ASSERT_TRUE (bootAndWatch());
    ASSERT_TRUE (phase (0, 4, false, false));
    const auto* toast = shownToast();
    ASSERT_NE (toast, nullptr);
    ASSERT_TRUE (toast->getFirstActionCallback().has_value());
    const auto restart = *toast->getFirstActionCallback();

    // Another unit is plugged in and chosen in the device list before the press.
    auto first = unit;
    auto& connection = velmo::malvor::StateProvider::getInstance()->getConnectionStateController();
    // Remembered as the identity of the updated unit, to tell when the choice has really moved to
    // the other one.
    const auto updated = connection.getCurrentDevice();
    auto second = program.plug (pathB);
    ASSERT_GE (stepUntil ([&] { return connection.getNumDevices() == 2; }, clock.now - start + 30000.0), 0.0);
    // Does not assume in which order the devices are listed; the one that differs from the updated
    // unit is chosen.
    for (size_t index = 0; index < connection.getNumDevices(); ++index)
        if (connection.getDevice (index) != updated)
            connection.selectDevice (index);
    // Selecting a device takes effect over time. The press must come after the new unit is current
    // and has its main view, or it would still meet the old state.
    ASSERT_GE (stepUntil ([&] { return connection.getCurrentDevice() != updated && getMainStateController() != nullptr
                                       && screenOf<MainViewController> ("mainViewController") != nullptr; },
                          clock.now - start + 30000.0),
               0.0);
    stepTo (clock.now - start + 500.0);
    restart();
    stepTo (clock.now - start + 500.0);
    // The press has no effect on either unit: the second did not update, and the first is no
    // longer the chosen one. Automatic restart stayed off in this test, so both totals can be
    // compared with zero.
    EXPECT_EQ (restarts (*second), 0);
    EXPECT_EQ (restarts (*first), 0);
}
} // namespace
