// The capture screen in the program over a booted simulated unit: the host's top bar follows
// the chosen version and sends the headphone level to it; closing waits for the running
// capture's announcement or asks first; the version picker's second card says why version 2
// is unavailable, asks the unit to open a version and offers the cloud folder; an unexpected
// cloud answer shows its error on the root; the capture error alert keeps only the newest.
#include "CaptureScreenFixture.h"

#include "app/audio/AudioService.h"
#include "app/core/IRecordPermissionSource.h"
#include "app/core/MicrophoneSettings.h"
#include "app/services/ServiceProvider.h"
#include "app/state/DirectoryBrowserState.h"
#include "app/state/GlobalSpinnerOptions.h"
#include "app/ui/shell/UrlOpener.h"
#include "app/usb/UsbController.h"
#include "velmo_mvc_controllers/controllers/ViewControllerCreator.h"

namespace malvor::test
{
/** A capture wizard with nothing of its own. */
class StandInWizard final : public velmo::malvor::common::BaseMalvorViewController<velmo::mvc::ViewController>
{
public:
    using BaseMalvorViewController::BaseMalvorViewController;
};
// A template argument of this kind needs an array with static storage, hence a named constant
// rather than a literal. The text equals the element name in the document that the fixture's
// constructor adds, which ties the wizard class to its XML.
constexpr char standInVersion1Type[] = "velmoCaptureVersion1ViewController";
constexpr char standInVersion2Type[] = "velmoCaptureVersion2ViewController";
} // namespace malvor::test

// An explicit instantiation emits the template's members although nothing here calls them. It has
// to stand outside malvor::test, because that namespace does not enclose velmo::mvc.
template struct velmo::mvc::ViewControllerCreator<malvor::test::standInVersion1Type, malvor::test::StandInWizard>;
template struct velmo::mvc::ViewControllerCreator<malvor::test::standInVersion2Type, malvor::test::StandInWizard>;

namespace
{
using namespace malvor::test;
using namespace velmo::malvor::common;
using velmo::malvor::usb::MalvorMessageType;
namespace pb = malvor_protobuf_v2;

// Adds what these tests share: reading the capture frames the unit received, choosing a version,
// and setting the four model values the second card is judged by.
struct CaptureScreen : CaptureScreenProgram
{
    /** The last headphone level the unit got for the capture version's message type. */
    template <typename Message>
    std::optional<float> lastHeadphoneLevel (int type) const
    {
        // There is no early exit, so a later parameter 12 overwrites an earlier one and the newest
        // stays. Empty if no frame of this type carried that parameter.
        std::optional<float> level;
        for (const auto& message : framesOf<Message> (type))
            for (const auto& parameter : message.parameters())
                if (parameter.index() == 12)
                    level = parameter.value();
        return level;
    }

    size_t captureFrames() const
    {
        // Both versions' frames are counted, so a level sent to either of them shows up.
        return unit->framesOfType ((int) MalvorMessageType::VelmoCapture).size() + unit->framesOfType ((int) MalvorMessageType::VelmoCapture2).size();
    }

    void setVersion (int version)
    {
        // Versions count from 0 and -1 means none, so 0 is the one labelled "VERSION 1". The short
        // step afterwards lets the host exchange picker and wizard before the caller looks.
        capture()->set ("selectedCaptureVersion", version);
        stepTo (clock.now - start + 30.0);
    }

    /** The picker's second card after the models give these answers. */
    void answer (bool internet, bool loggedIn, int canUse, int products)
    {
        // The values are written one after another, so the card passes through mixtures of old and
        // new answers; only its state after the fourth write belongs to the case. No time is
        // stepped, so the checks that follow rely on the picker reacting within the writes.
        main().set ("internetAvailable", internet);
        subModel ("cloud")->set ("loggedIn", loggedIn);
        capture2()->set ("captureJobCanUse", canUse);
        subModel ("cloud")->set ("numCloudCaptureProducts", products);
    }
};

// The values of captureJobCanUse: no shows the daily limit, yes leaves the decision to the number
// of products, loading shows the spinner, and badResponse brings up the error alert.
constexpr int no = 0, yes = 1, loading = 2, badResponse = 3;

// Turns the knob by performing its layout action with a value in decibels, then reads the level
// back from the frames that reached the unit.
TEST_F (CaptureScreen, TheTopBarFollowsTheVersionAndTheHeadphoneKnobReachesTheOpenVersionOnly)
{
    ASSERT_TRUE (bootToCapture());
    auto screen = host();
    ASSERT_NE (picker(), nullptr) << "no version chosen: the picker";
    EXPECT_FALSE (isVisible (*screen, "versionLabel"));
    EXPECT_FALSE (isVisible (*screen, "volumeControls"));

    // No version: nothing is sent.
    const auto before = captureFrames();
    // The action counts as handled even with no version chosen; it just has nowhere to send the
    // level.
    EXPECT_TRUE (screen->performAction ("setTopBarHpValue", { screen->getComponent ("hpKnob").get(), juce::var (0.0) }));
    // Waits for pending output first, so that a frame sent by mistake would already be counted in
    // the comparison below.
    ASSERT_TRUE (unit->waitUntilSent());
    EXPECT_EQ (captureFrames(), before);

    struct Case
    {
        // Zero-based, so version 0 goes with the label "VERSION 1" and with version1Controller.
        int version;
        const char* label;
        const char* colour;
    };
    for (const auto& c : { Case { 0, "VERSION 1", "filter" }, Case { 1, "VERSION 2", "pitch" } })
    {
        SCOPED_TRACE (c.version);
        setVersion (c.version);
        // Choosing a version removes the picker; it does not stay behind the wizard.
        EXPECT_EQ (picker(), nullptr);
        if (c.version == 0)
        {
            // The first version's wizard keeps the volume hidden through its early steps.
            EXPECT_FALSE (isVisible (*screen, "volumeControls"));
            // Step 6 is late enough for the first version's volume controls to show.
            capture()->set ("uiState", 6);
        }
        EXPECT_TRUE (isVisible (*screen, "volumeControls"));
        EXPECT_TRUE (isVisible (*screen, "versionLabel"));
        EXPECT_EQ (textOf (*screen, "versionLabel"), c.label);
        EXPECT_EQ (textColourOf (*screen, "versionLabel"), paletteColour (c.colour));
        // Only the chosen version's wizard: the other one would keep sending.
        EXPECT_NE (screen->findChild (c.version == 0 ? "version1Controller" : "version2Controller"), nullptr);
        EXPECT_EQ (screen->findChild (c.version == 0 ? "version2Controller" : "version1Controller"), nullptr);

        // The knob's range of -40 to 12 dB is mapped linearly onto 0 to 1: 0 dB gives (0 + 40) /
        // 52 = 0.7692308.
        for (const auto& [decibels, sent] : { std::pair { -40.0, 0.0f }, std::pair { 12.0, 1.0f }, std::pair { 0.0, 0.7692308f } })
        {
            screen->performAction ("setTopBarHpValue", { screen->getComponent ("hpKnob").get(), juce::var (decibels) });
            // Frames arrive with a delay, so this waits for the level. An older one cannot satisfy
            // it: neighbouring values differ, and the second version is read from its own message
            // type.
            ASSERT_TRUE (unit->waitUntil ([&] {
                const auto level = c.version == 0 ? lastHeadphoneLevel<pb::VelmoCaptureMessage> (MalvorMessageType::VelmoCapture)
                                                  : lastHeadphoneLevel<pb::VelmoCapture2Message> (MalvorMessageType::VelmoCapture2);
                return level.has_value() && std::abs (*level - sent) < 1.0e-6f;
            })) << decibels << " dB";
        }
    }

    // The main volume's value label.
    for (const auto& [volume, shown] : { std::pair { 0.125, "12" }, std::pair { 0.375, "38" } })
    {
        subModel ("masterVolume")->set ("masterVolume", volume);
        // 0.125 is 12.5 percent and shows "12", while 0.375 is 37.5 percent and shows "38": a half
        // goes to the even neighbour. Cutting off would give 37 for the second, rounding halves up
        // would give 13 for the first.
        EXPECT_EQ (textOf (*screen, "mainVolValueLabel"), shown);
    }
    // An empty value, as before the model has a volume, reads as zero rather than as blank text.
    EXPECT_EQ (VelmoCaptureViewController::getMasterVolumeText ({}), "0");

    // Focusing the main volume knob shows its value instead of the close button.
    screen->performAction ("setTopBarMainVolumeKnobOn", { screen->getComponent ("mainVolKnob").get(), {} });
    // Label and close button take turns: exactly one of them is visible, both while the knob is
    // focused and after it is released.
    EXPECT_TRUE (isVisible (*screen, "mainVolValueLabel"));
    EXPECT_FALSE (isVisible (*screen, "closeButton"));
    screen->performAction ("setTopBarMainVolumeKnobOff", { screen->getComponent ("mainVolKnob").get(), {} });
    EXPECT_FALSE (isVisible (*screen, "mainVolValueLabel"));
    EXPECT_TRUE (isVisible (*screen, "closeButton"));

    // Back to no version: the picker again, no wizard.
    setVersion (-1);
    // A picker is found again, and the wizard that was open last is gone rather than hidden.
    EXPECT_NE (picker(), nullptr);
    EXPECT_EQ (screen->findChild ("version2Controller"), nullptr);
}

// Goes through four closes in a row: delayed, immediate, cancelled and confirmed. The counter runs
// on through all of them, so each expected number is the total so far.
TEST_F (CaptureScreen, ClosingWaitsForTheAnnouncementOrAsksWhileACaptureRuns)
{
    ASSERT_TRUE (bootToCapture());
    auto& announced = count ("controlInitiatedCaptureCloseNotification");

    // Step 6 with a version: announced, closed 2000 ms later; the capture's leftovers reset.
    setVersion (0);
    capture()->set ("uiState", 6);
    capture()->set ("captureName", juce::String ("Plexi"));
    host()->performAction ("closeWizard", {});
    // The announcement is made within the action itself; only the closing waits.
    EXPECT_EQ (announced, 1);
    // Stops 100 ms short of the delay to prove that the screen is still open; the wait after it
    // then allows up to 2900 ms in all.
    stepTo (clock.now - start + 1900.0);
    EXPECT_TRUE ((bool) main().get ("velmoCaptureSelected")) << "not before the 2000 ms";
    ASSERT_GE (stepUntil ([&] { return host() == nullptr; }, clock.now - start + 1000.0), 0.0);
    EXPECT_FALSE ((bool) main().get ("velmoCaptureSelected"));
    // Closing puts the step back to -1 and clears the name, so the next opening does not start
    // from the old capture's state.
    EXPECT_EQ ((int) capture()->get ("uiState"), -1);
    EXPECT_EQ (capture()->get ("captureName").toString(), "");

    // No version: at once, without an announcement.
    capture()->set ("selectedCaptureVersion", -1);
    ASSERT_TRUE (open());
    host()->performAction ("closeWizard", {});
    // Checked without stepping time, since this close clears the flag within the action. Removing
    // the host takes a little longer, hence the wait further down.
    EXPECT_FALSE ((bool) main().get ("velmoCaptureSelected"));
    EXPECT_EQ (announced, 1);
    ASSERT_GE (stepUntil ([&] { return host() == nullptr; }, clock.now - start + 1000.0), 0.0);

    // Step 7: the question first. Cancel closes only the question.
    ASSERT_TRUE (open());
    setVersion (1);
    // Step 7 is a running capture: closing now creates a confirmation instead of announcing
    // anything.
    capture()->set ("uiState", 7);
    host()->performAction ("closeWizard", {});
    auto question = host()->getExitConfirmation();
    ASSERT_NE (question, nullptr);
    // The question exists at once but its view loads later; reading its texts or clicking before
    // that would find no components.
    ASSERT_GE (stepUntil ([&] { return question->isViewLoaded() && question->getComponent ("quitButton") != nullptr; }, clock.now - start + 1000.0), 0.0);
    EXPECT_EQ (textOf (*question, "titleLabel"), "Capture in progress");
    EXPECT_EQ (textOf (*question, "messageLabel"), "A capture is in progress, are you sure you want to\nquit?");
    // A real click through the window, so the button's connection in the layout is tested along
    // with the controller.
    click (*question->getComponent ("cancelButton"));
    ASSERT_GE (stepUntil ([&] { return host()->findChild ("captureExitConfirmationView") == nullptr; }, clock.now - start + 1000.0), 0.0);
    // Still 1 from the first close: neither the question nor its Cancel announces a close.
    EXPECT_EQ (announced, 1);
    EXPECT_TRUE ((bool) main().get ("velmoCaptureSelected"));

    // Quit reaches the host through the layout: announced, closed later.
    host()->performAction ("closeWizard", {});
    // Fetched anew, because Cancel removed the earlier question and the old pointer still refers
    // to that one.
    question = host()->getExitConfirmation();
    ASSERT_GE (stepUntil ([&] { return question->isViewLoaded() && question->getComponent ("quitButton") != nullptr; }, clock.now - start + 1000.0), 0.0);
    click (*question->getComponent ("quitButton"));
    EXPECT_EQ (announced, 2);
    // Has to exceed the 2000 ms between announcement and close, which applies after Quit as well.
    ASSERT_GE (stepUntil ([&] { return host() == nullptr; }, clock.now - start + 2500.0), 0.0);
    EXPECT_EQ ((int) capture()->get ("uiState"), -1);
}

// Each case writes the four model values and checks the card's text, spinner, colour, warning and
// button together, so a leftover from the case before would be noticed.
TEST_F (CaptureScreen, TheSecondCardSaysWhyVersion2IsUnavailable)
{
    ASSERT_TRUE (bootToCapture());
    auto shown = picker();
    ASSERT_NE (shown, nullptr);
    // The cloud never answers here, so the values the picker sets on loading, loading and -1, stay
    // until the test replaces them.
    EXPECT_EQ ((int) capture2()->get ("captureJobCanUse"), loading) << "asked again when the picker loads";
    EXPECT_EQ ((int) subModel ("cloud")->get ("numCloudCaptureProducts"), -1);

    struct Case
    {
        bool internet, loggedIn;
        int canUse, products;
        const char* text; // null: the spinner alone
        bool enabled;
    };
    // The order shows which reason wins. The first row lacks both internet and login and names
    // only the internet; the second has a usable count and still asks for the login. The last two
    // rows are the edge of the folder limit: 2048 products are full, 2047 still leave the card
    // enabled.
    const Case cases[] = {
        { false, false, yes, 10, "Please connect to the internet", false },
        { true, false, yes, 10, "Please log in to your Brantel account", false },
        { true, true, loading, 10, nullptr, false },
        { true, true, yes, -1, nullptr, false },
        { true, true, no, 10, "Daily Capture limit reached. You can create up to 40 Captures per day.", false },
        { true, true, yes, 2048, "Your Velmo Capture Cloud folder is full.", false },
        { true, true, yes, 2047, "Processed on the Cloud", true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.text != nullptr ? c.text : "spinner") + ", products " + juce::String (c.products));
        answer (c.internet, c.loggedIn, c.canUse, c.products);
        // Spinner and text exclude each other: a case without text expects the spinner, every
        // other case expects it hidden.
        EXPECT_EQ (isVisible (*shown, "loadingCapture2"), c.text == nullptr);
        EXPECT_EQ (isVisible (*shown, "version2ProcessedText"), c.text != nullptr);
        if (c.text != nullptr)
        {
            EXPECT_EQ (textOf (*shown, "version2ProcessedText"), c.text);
        }
        EXPECT_EQ (shown->getComponent ("version2Button")->isEnabled(), c.enabled);
        // Only the row with 2048 products is full; the icon and the extra button must be hidden
        // again in the row after it.
        const bool full = c.products == 2048;
        EXPECT_EQ (isVisible (*shown, "warningIcon"), full);
        EXPECT_EQ (isVisible (*shown, "capturesFullButton"), full);
        // White for the full folder, N90 when the card can be used, N100 otherwise. The colour is
        // checked in the spinner rows too, where the text itself is hidden.
        EXPECT_EQ (textColourOf (*shown, "version2ProcessedText"),
                   full ? juce::Colour (0xFFFFFFFF) : paletteColour (c.enabled ? "N90" : "N100"));
    }
    EXPECT_TRUE (host() != nullptr);

    // The version 2 description only while version 2 is available.
    shown->performAction ("showCaptureInfoTooltip", { shown->getComponent ("version2InfoButton").get(), {} });
    // The last row of the table left version 2 available, which this tooltip depends on.
    EXPECT_TRUE (isVisible (*shown, "captureInfoTooltipVersion2"));
    shown->performAction ("hideCaptureInfoTooltip", { shown->getComponent ("version2InfoButton").get(), {} });
    EXPECT_FALSE (isVisible (*shown, "captureInfoTooltipVersion2"));

    // A second unit.
    program.plug (pathB);
    // The models still hold the answers that made the card available, so the new text can only
    // come from the second unit. Noticing that unit takes time, hence the 5000 ms.
    ASSERT_GE (stepUntil ([&] { return textOf (*shown, "version2ProcessedText") == "Disconnect additional Pentar Malvor devices"; },
                          clock.now - start + 5000.0),
               0.0);
    EXPECT_FALSE (shown->getComponent ("version2Button")->isEnabled());
    shown->performAction ("showCaptureInfoTooltip", { shown->getComponent ("version2InfoButton").get(), {} });
    // The same action that opened this tooltip before now leaves it hidden, while the first
    // version's tooltip below is unaffected by the second unit.
    EXPECT_FALSE (isVisible (*shown, "captureInfoTooltipVersion2"));
    shown->performAction ("showCaptureInfoTooltip", { shown->getComponent ("version1InfoButton").get(), {} });
    EXPECT_TRUE (isVisible (*shown, "captureInfoTooltipVersion1"));
}

// Covers the ways on from the picker in one session: asking the unit, a failed audio check, a
// denied microphone and a full cloud folder. The order matters, since each part undoes what it
// changed before the next one starts.
TEST_F (CaptureScreen, CardsAskTheUnitAndTheCardOffersItsWayOut)
{
    ASSERT_TRUE (bootToCapture());
    auto shown = picker();
    ASSERT_NE (shown, nullptr);
    // Counting has to begin before the card is pressed, or the notification would be missed.
    auto& spinners = count ("showSpinnerNotification");

    // Card 1: the unit is asked whether its dialog may open; the spinner shows meanwhile.
    shown->performAction ("selectCaptureVersion", { shown->getComponent ("version1Button").get(), {} });
    ASSERT_TRUE (unit->waitUntil ([&] {
        // Looks through all frames for one that has the field and has it set to true; presence
        // alone would also accept a false.
        for (const auto& message : framesOf<pb::VelmoCaptureMessage> (MalvorMessageType::VelmoCapture))
            if (message.has_try_to_show_dialog() && message.try_to_show_dialog())
                return true;
        return false;
    }));
    EXPECT_EQ (spinners, 1);
    // The payload carries an options object inside a juce::var. The pointer stays valid as long as
    // the payloads entry holds that var.
    auto* options = dynamic_cast<GlobalSpinnerOptions*> (payloads["showSpinnerNotification"].getObject());
    ASSERT_NE (options, nullptr);
    EXPECT_EQ (options->spinnerId, "captureLoadingSpinner");
    // The spinner is requested at once but with a delay of 2500 ms.
    EXPECT_EQ (options->delayMs, 2500);

    // The audio driver check fails: the card says so, the log keeps why, the toast offers the downloads.
    answer (true, true, yes, 10);
    // Empties the queue, so that the single toast expected below is the one from the audio check.
    takeToasts();
    auto* audio = velmo::malvor::ServiceProvider::getInstance()->getAudioService();
    const auto unitKey = getMainStateController()->getUsbController()->getDevicePath();
    ASSERT_NE (audio->findDevice (unitKey), nullptr) << "the unit's audio side is known";
    // Read before the device is removed, because afterwards findDevice() has nothing to give and
    // the type is needed to add the device back.
    const auto typeName = audio->findDevice (unitKey)->getDeviceTypeName();
    audio->removeDevice (unitKey);
    {
        // Lives only in this block, so just the messages written during the failed check are
        // counted.
        LogCapture log;
        std::vector<juce::String> opened;
        // Replaces the opener, so that the toast's action records its address instead of starting
        // a browser. The lambda refers to the local list, so it must be unset before the block
        // ends.
        UrlOpener::setOpener ([&] (const juce::URL& url) { opened.push_back (url.toString (true)); return true; });
        // Called directly, so that the check runs here, while the log is captured and the device
        // is gone. The four model values are all good, which leaves the audio device as the reason
        // shown.
        shown->updateAvailability();
        EXPECT_EQ (textOf (*shown, "version2ProcessedText"), "Audio driver issue.");
        // Exactly once: neither missing from the log nor repeated.
        EXPECT_EQ (log.count ("CaptureVersionPickerViewController::updateCapture2Availability: PM Audio Driver check failed: "
                              "Audio device setup failed. Please check that you have the required drivers installed."),
                   1);
        const auto toasts = takeToasts();
        ASSERT_EQ (toasts.size(), 1);
        EXPECT_EQ (toasts[0], "VelmoCapture: Audio device setup failed. Please check that you have the required drivers installed. [Go to downloads.]");
        EXPECT_EQ (lastLevel, 2) << "critical";
        // Calling an empty std::function throws, so the test stops here if the toast brought no
        // action.
        ASSERT_TRUE (lastAction);
        lastAction();
        const auto* configuration = velmo::mvc::Configuration::getInstance();
        // What is expected depends on the configured address: a secure web address is opened once,
        // any other must not be opened at all.
        if (UrlOpener::isSecureWebAddress (configuration->getDownloadsUrl()))
            EXPECT_EQ (opened.size(), 1u);
        else
            EXPECT_TRUE (opened.empty()) << "only an https downloads page opens";
        UrlOpener::setOpener ({});
    }
    // Restores the device under the same key and type, so that the audio check no longer stands in
    // the way of the parts below.
    audio->addDevice (unitKey, typeName);

    // A denied microphone permission toasts.
    struct Denied : velmo::malvor::IRecordPermissionSource
    {
        // The source has to report itself available and the permission denied. A request is
        // answered with false at once, so nothing waits for a system dialog.
        bool isAvailable() const override { return true; }
        std::uint32_t getRecordPermission() const override { return denied; }
        void requestRecordPermission (std::function<void (bool)> completion) override { completion (false); }
    };
    velmo::malvor::MicrophoneSettings::setRecordPermissionSource (std::make_shared<Denied>());
    shown->handleMicrophonePermission();
    // Comparing whole arrays also proves that there is only this one toast and that it has no
    // action, which would appear in brackets at the end.
    EXPECT_EQ (takeToasts(), juce::StringArray ("VelmoCapture: To access Velmo Capture Version 2, please grant microphone access for the Pentar "
                                                "Malvor Control app in macOS Settings > Privacy & Security > Microphone."));
    velmo::malvor::MicrophoneSettings::setRecordPermissionSource (nullptr);

    // The full cloud folder: the card opens the dialog, whose confirmation shows the cloud
    // captures in the library and leaves the capture screen.
    answer (true, true, yes, 2048);
    // Ends the spinner requested by the first card. click() reports anything covering its target,
    // so the spinner must not lie over the dialog's button.
    ASSERT_TRUE (stopSpinner());
    shown->performAction ("showCloudFoldersFullDialog", {});
    // Here the dialog is a child of the picker and is looked up there; the alert in the next test
    // hangs on the root under the same identifier.
    auto dialog = shown->findChild ("modalView");
    ASSERT_NE (dialog, nullptr);
    ASSERT_GE (stepUntil ([&] { return dialog->isViewLoaded() && dialog->getComponent ("confirmButton") != nullptr; }, clock.now - start + 1000.0), 0.0);
    EXPECT_EQ (textOf (*dialog, "titleLabel"), "Your Malvor Cloud is full");
    EXPECT_EQ (textOf (*dialog, "confirmButton"), "Show Cloud Folder");
    click (*dialog->getComponent ("confirmButton"));
    // With no version chosen there is no 2000 ms delay, so 1000 ms are enough.
    ASSERT_GE (stepUntil ([&] { return host() == nullptr; }, clock.now - start + 1000.0), 0.0);
    EXPECT_FALSE ((bool) main().get ("velmoCaptureSelected"));
    EXPECT_EQ ((int) main().get ("selectedSection"), 0);
    auto& browser = getMainStateController()->getDirectoryStateController()->getBrowserState();
    // The section alone is not enough: the library also has to stand on the cloud captures folder,
    // which is the item selected at index 4.
    EXPECT_EQ (browser.getSelectedItem (4), "/treeRoot/VELMO CAPTURES/Cloud Captures");
}

// The alert has to outlive the picker that caused it, so the test looks for it on the root and
// closes the capture only through its button.
TEST_F (CaptureScreen, AnUnexpectedCloudAnswerShowsItsErrorOnTheRootAndEndsTheCaptureOnOk)
{
    ASSERT_TRUE (bootToCapture());
    answer (true, true, badResponse, 10);
    auto alert = program.getRoot()->findChild ("modalView");
    ASSERT_NE (alert, nullptr) << "on the root, not over the picker it closes";
    ASSERT_GE (stepUntil ([&] { return alert->isViewLoaded() && alert->getComponent ("okButton") != nullptr; }, clock.now - start + 1000.0), 0.0);
    // Leaves another 200 ms in which the capture could close by itself, so that the next check
    // proves it waits.
    stepTo (clock.now - start + 200.0);
    EXPECT_TRUE ((bool) main().get ("velmoCaptureSelected")) << "the capture waits for the Ok";
    EXPECT_EQ (textOf (*alert, "titleLabel"), "Error");
    EXPECT_EQ (textOf (*alert, "message"),
               "An unexpected issue occurred. Our team has been notified. If the issue continues, contact support for assistance.");
    // isShowing() also needs every parent to be visible, which is stricter than the isVisible()
    // used for the cancel button. That button exists in the view but is hidden.
    EXPECT_TRUE (alert->getComponent ("okButton")->isShowing());
    EXPECT_FALSE (alert->getComponent ("cancelButton")->isVisible());
    click (*alert->getComponent ("okButton"));
    // The flag is already cleared when click() returns; taking down the host and the alert may
    // need the wait that follows.
    EXPECT_FALSE ((bool) main().get ("velmoCaptureSelected"));
    ASSERT_GE (stepUntil ([&] { return host() == nullptr && program.getRoot()->findChild ("modalView") == nullptr; }, clock.now - start + 1000.0), 0.0);
}

// Shows alerts one after another on the same host and counts what their button sets off, first
// with callbacks of its own and then with the two ready-made forms.
TEST_F (CaptureScreen, TheErrorAlertKeepsOnlyTheNewestAndEachFormPostsOnce)
{
    ASSERT_TRUE (bootToCapture());
    auto screen = host();
    auto& restarts = count ("restartCaptureNotification");
    auto& closes = count ("controlInitiatedCaptureCloseNotification");

    // Finds the alert and waits until its button exists. Gives null both when there is no alert
    // and when its view did not load in 1000 ms, so callers need a single check.
    const auto shownAlert = [&] {
        auto alert = std::dynamic_pointer_cast<CaptureErrorMessageViewController> (screen->findChild ("captureErrorMessageViewController"));
        if (alert == nullptr || stepUntil ([&] { return alert->isViewLoaded() && alert->getComponent ("okButton") != nullptr; },
                                           clock.now - start + 1000.0)
                                    < 0.0)
            return std::shared_ptr<CaptureErrorMessageViewController>();
        return alert;
    };

    int firstCalls = 0, secondCalls = 0;
    // The second alert follows with no time step between them, so it has to replace the first
    // before that one could even finish loading.
    CaptureErrorMessageViewController::showCustomAlert (*screen, "First failure", "Try Again", [&] { ++firstCalls; });
    CaptureErrorMessageViewController::showCustomAlert (*screen, "Second failure\nwith a second line", "Go On", [&] { ++secondCalls; });
    auto alert = shownAlert();
    ASSERT_NE (alert, nullptr);
    int alerts = 0;
    // Counted over the list of children, because findChild() returns a single match and would not
    // reveal a second alert.
    for (const auto& child : screen->getChildControllers())
        alerts += child->getIdentifier().toString() == "captureErrorMessageViewController" ? 1 : 0;
    EXPECT_EQ (alerts, 1);
    EXPECT_EQ (textOf (*alert, "errorMessageContent"), "Second failure\nwith a second line");
    EXPECT_EQ (textOf (*alert, "okButton"), "Go On");
    // The button keeps this width with a caption as short as "Go On".
    EXPECT_EQ (alert->getComponent ("okButton")->getWidth(), 108);
    click (*alert->getComponent ("okButton"));
    // Replacing an alert drops its callback; it is neither run at once nor passed on to the newer
    // alert.
    EXPECT_EQ (firstCalls, 0);
    EXPECT_EQ (secondCalls, 1);

    struct Form
    {
        // Both forms share this signature, so one loop can drive them through a function pointer.
        void (*show) (velmo::mvc::ViewController&, const juce::String&);
        const char* caption;
        // Totals since the start of the test, not counts per form. The exit form brings the closes
        // to 1; the restart form then brings the restarts to 1 and leaves the closes as they are,
        // so a form that posted twice or posted both would fail.
        int expectedRestarts, expectedCloses;
    };
    // The exit form first: a restart shows the global spinner over the window for a while.
    for (const auto& form : { Form { &CaptureErrorMessageViewController::showExitCaptureAlert, "Exit Capture", 0, 1 },
                              Form { &CaptureErrorMessageViewController::showRestartCaptureAlert, "Restart Capture", 1, 1 } })
    {
        SCOPED_TRACE (form.caption);
        // The alert clicked last has to be gone first, or shownAlert() could return that one
        // instead of the new one.
        ASSERT_GE (stepUntil ([&] { return screen->findChild ("captureErrorMessageViewController") == nullptr; }, clock.now - start + 1000.0), 0.0);
        form.show (*screen, "The cloud could not train the capture.");
        alert = shownAlert();
        ASSERT_NE (alert, nullptr);
        EXPECT_EQ (textOf (*alert, "okButton"), form.caption);
        // The button itself must have the focus; false leaves its children out of the question.
        EXPECT_TRUE (alert->getComponent ("okButton")->hasKeyboardFocus (false));
        click (*alert->getComponent ("okButton"));
        EXPECT_EQ (restarts, form.expectedRestarts);
        EXPECT_EQ (closes, form.expectedCloses);
    }
}
} // namespace
