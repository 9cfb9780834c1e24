// The disconnected and booting screens and the version mismatch dialog over the shipped
// documents, without a unit: the booting messages and durations, the connection-change lines,
// the icons' clip and the lagging message, the disconnected screen's lines and logo, the
// mismatch sentence, and the downloads page that opens only at an https address.
#include "RootViewFixture.h"

#include "app/ui/shell/BootingStateViewController.h"
#include "app/ui/shell/DisconnectedStateViewController.h"
#include "app/ui/shell/ShellChildren.h"
#include "app/ui/shell/UrlOpener.h"
#include "app/ui/shell/VersionMismatchViewController.h"
#include "support/LogCapture.h"
#include "support/TestSupport.h"
#include "velmo_layout/Images.h"
#include "velmo_layout/MultiTextLabel.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_mvc/mvc/configuration/Configuration.h"

#include <cmath>
#include <limits>

using namespace malvor::test;
using namespace velmo::malvor::common;

namespace
{
// Finds a text label by its component name in the screen's view tree. Callers use the result
// directly, so the name must be that of a text label in that screen's document.
std::shared_ptr<velmo::layout::TextLabel> label (velmo::mvc::ViewController& screen, const char* name)
{
    return screen.getView()->getTree()->getComponent<velmo::layout::TextLabel> (name);
}

// A message holds from its threshold up to the next one, so 0.39 and 0.4 fall on different sides
// of a step. Zero, negative values and NaN all give the first message. NaN needs its own row
// because every ordered comparison with it is false, which can lead a chain of range checks into
// the wrong branch.
TEST (BootingMessages, FollowTheProgressAndTheDurationTheUnitsContent)
{
    const std::pair<float, const char*> messages[] = {
        { 0.0f, "Booting..." },
        { -0.5f, "Booting..." },
        { std::numeric_limits<float>::quiet_NaN(), "Booting..." },
        { 0.05f, "Loading Virtual Devices..." },
        { 0.39f, "Loading Virtual Devices..." },
        { 0.4f, "Loading Settings..." },
        { 0.5f, "Loading Files..." },
        { 0.6f, "Loading Favorites and Recent..." },
        { 0.65f, "Loading Favorites and Recent..." },
        { 0.7f, "Loading Preset..." },
        { 1.0f, "Loading Preset..." },
    };
    for (const auto& [progress, text] : messages)
        EXPECT_EQ (BootingStateViewController::getBootingMessage (progress), text) << progress;

    // The flag lengthens the animation for the same content, here from 8000 to 14000 ms. Without
    // any content there still remain 2000 ms.
    EXPECT_FLOAT_EQ (BootingStateViewController::getAnimationDurationMs (10000.0f, false), 8000.0f);
    EXPECT_FLOAT_EQ (BootingStateViewController::getAnimationDurationMs (10000.0f, true), 14000.0f);
    EXPECT_FLOAT_EQ (BootingStateViewController::getAnimationDurationMs (0.0f, false), 2000.0f);
}

// Works on the whole root view after its intro, since the connection screen shows the disconnected
// screen only then. The three accessors fetch their controllers from that tree.
struct ConnectionScreens : RootView
{
    ConnectionScreens() { passIntro(); }

    // Only looks up the child and never creates it, so a null result means that the connection
    // screen has not shown it.
    std::shared_ptr<DisconnectedStateViewController> disconnected() const
    {
        return std::dynamic_pointer_cast<DisconnectedStateViewController> (connectionScreen()->findChild ("disconnectedStateViewController"));
    }

    // Without a unit nothing leads to the booting screen, so it is created on demand.
    std::shared_ptr<BootingStateViewController> booting() const
    {
        return connectionScreen()->getOrCreateChild<BootingStateViewController> (shell::plainChildOptions());
    }

    // Belongs to the root and not to the connection screen, and is wrapped as a modal dialog.
    std::shared_ptr<VersionMismatchViewController> mismatch() const
    {
        return root()->getOrCreateChild<VersionMismatchViewController> (velmo::mvc::ModalWrapperControllerOptions().attachedToRoot());
    }
};

// The two lines share the places at y 638 and y 661. Without a lost unit the request stands at
// 638; with one, the lost line takes 638 and the request moves down to 661.
TEST_F (ConnectionScreens, TheDisconnectedScreenMovesItsLinesAndShowsTheLogoOnlyForALostUnit)
{
    auto screen = disconnected();
    ASSERT_NE (screen, nullptr) << "no unit: the connection screen shows the disconnected screen after the intro";
    auto request = label (*screen, "disconnectedLabel");
    auto lost = label (*screen, "lastConnectedDeviceLabel");
    auto logo = screen->getComponent ("drawableLogo");
    EXPECT_EQ (request->getText(), "Please connect one of your devices to your computer via USB and turn it on.");
    EXPECT_EQ (request->getY(), 638);
    EXPECT_FALSE (lost->isVisible());
    EXPECT_FALSE (logo->isVisible());
    EXPECT_EQ (screen->getComponent ("disconnectedImageWithCables")->getBounds(), juce::Rectangle<int> (176, 130, 712, 437));

    // Setting the name changes nothing on the screen until updateLastConnectedDevice is called.
    // The quotes and the DEVICE_NAME inside the name must come out unchanged in the sentence.
    screen->lastConnectedDeviceName = "Stage \"Left\" DEVICE_NAME";
    screen->updateLastConnectedDevice();
    EXPECT_TRUE (lost->isVisible());
    EXPECT_TRUE (logo->isVisible());
    EXPECT_EQ (lost->getY(), 638);
    EXPECT_EQ (request->getY(), 661);
    EXPECT_EQ (lost->getText(), "The connection with \"Stage \"Left\" DEVICE_NAME\" has been lost.");

    // A new layout pass (a window resize) keeps the places.
    screen->layoutView();
    EXPECT_EQ (lost->getY(), 638);
    EXPECT_EQ (request->getY(), 661);

    // An empty name means no lost unit, and has to undo the move of the request line as well as
    // hide the line and the logo.
    screen->lastConnectedDeviceName = {};
    screen->updateLastConnectedDevice();
    EXPECT_EQ (request->getY(), 638);
    EXPECT_FALSE (lost->isVisible());
    EXPECT_FALSE (logo->isVisible());
}

// Unlike on the disconnected screen, both lines have fixed places here, and only their visibility
// changes.
TEST_F (ConnectionScreens, TheConnectionChangeLinesShowOnlyWithBothNames)
{
    auto screen = booting();
    ASSERT_NE (screen, nullptr);
    auto lost = label (*screen, "lastConnectedDeviceLabel");
    auto connecting = label (*screen, "bootedDeviceLabel");
    EXPECT_EQ (lost->getY(), 638);
    EXPECT_EQ (connecting->getY(), 661);

    // These cases run before any complete pair was given, so the texts are still empty and would
    // reveal a call that writes a text with one name missing.
    for (const auto& [last, next] : { std::pair<const char*, const char*> { "", "" }, { "Stage Left", "" }, { "", "Stage Right" } })
    {
        screen->setConnectionChangeLabels (last, next);
        EXPECT_FALSE (lost->isVisible()) << last << "/" << next;
        EXPECT_FALSE (connecting->isVisible()) << last << "/" << next;
        EXPECT_TRUE (lost->getText().isEmpty()) << "texts unchanged";
    }

    screen->setConnectionChangeLabels ("Stage Left", "Rack \"B\"");
    EXPECT_TRUE (lost->isVisible());
    EXPECT_TRUE (connecting->isVisible());
    EXPECT_EQ (lost->getText(), "The connection with \"Stage Left\" has been lost.");
    EXPECT_EQ (connecting->getText(), "Connecting to \"Rack \"B\"\"...");

    // One name gone hides both again and leaves their texts.
    screen->setConnectionChangeLabels ("Stage Left", "");
    EXPECT_FALSE (lost->isVisible());
    EXPECT_FALSE (connecting->isVisible());
    // The old sentence stays in the hidden label, so visibility, not text, tells whether a
    // connection change is being reported.
    EXPECT_EQ (lost->getText(), "The connection with \"Stage Left\" has been lost.");
}

// setBootingProgress moves the clip at once but changes the message through a queued update. The
// clip can therefore be checked after each call, while the message needs the message loop.
TEST_F (ConnectionScreens, TheIconsClipFollowsTheProgressAndTheMessageLagsAtMostOneStep)
{
    auto screen = booting();
    ASSERT_NE (screen, nullptr);
    // Without a unit's state the screen starts no animation and keeps its progress.
    EXPECT_FALSE (screen->isBootingAnimationRunning());
    EXPECT_EQ (screen->getBootingProgress(), 0.0f);

    auto icons = screen->getView()->getTree()->getComponent<velmo::layout::DrawableImage> ("iconsSaturated");
    ASSERT_NE (icons, nullptr);
    EXPECT_EQ (icons->getBounds(), juce::Rectangle<int> (322, 336, 420, 86));
    EXPECT_EQ (label (*screen, "bootingLabel")->getText(), "Booting...");

    for (const float p : { 0.0f, 0.05f, 0.333f, 0.999f, 1.0f })
    {
        screen->setBootingProgress (p);
        // The width is cut, not rounded: 420 * 0.333 = 139.86 gives 139, and 420 * 0.999 = 419.58
        // gives 419. The full 420 is reached only at 1.0.
        EXPECT_EQ (icons->getClipRectangle(), juce::Rectangle<int> (0, 0, (int) std::trunc (420.0f * p), 86)) << p;
        EXPECT_EQ (screen->getBootingProgress(), p);
    }

    // Values given while an update is queued queue no other: the text shows the first.
    drainMessageQueue();
    EXPECT_EQ (label (*screen, "bootingLabel")->getText(), "Booting...");
    screen->setBootingProgress (0.05f);
    // The progress is now 0.65, but the update queued for 0.05 is still waiting, so the text shows
    // the message for 0.05.
    screen->setBootingProgress (0.65f);
    runMessageLoopUntil ([&] { return label (*screen, "bootingLabel")->getText() != "Booting..."; }, 2000);
    EXPECT_EQ (label (*screen, "bootingLabel")->getText(), "Loading Virtual Devices...");
    // Nothing is queued any more, so giving the same value again queues a new update and the
    // message catches up.
    screen->setBootingProgress (0.65f);
    runMessageLoopUntil ([&] { return label (*screen, "bootingLabel")->getText() == "Loading Favorites and Recent..."; }, 2000);
    EXPECT_EQ (label (*screen, "bootingLabel")->getText(), "Loading Favorites and Recent...");
}

// The sentence is built from four pieces, so that both versions can be white between grey words. A
// second call has to replace the pieces: appending would leave eight.
TEST_F (ConnectionScreens, TheMismatchSentenceNamesBothVersionsAndASecondCallReplacesIt)
{
    auto dialog = mismatch();
    ASSERT_NE (dialog, nullptr);
    auto info = dialog->getView()->getTree()->getComponent<velmo::layout::MultiTextLabel> ("versionMismatchInfo");
    ASSERT_NE (info, nullptr);

    dialog->setDeviceOsVersion ("3.9.1-a0f2");
    dialog->setDeviceOsVersion ("3.9.2-77aa");
    const auto& items = info->getTextItems();
    ASSERT_EQ (items.size(), 4u);
    const std::pair<const char*, juce::uint32> expected[] = { { "Pentar Malvor Control version ", 0xff959595 },
                                                              { "4.2.0", 0xffffffff },
                                                              { " does not support Brisko version ", 0xff959595 },
                                                              { "3.9.2-77aa", 0xffffffff } };
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ (items[i].text, expected[i].first) << i;
        EXPECT_EQ (items[i].colour.getARGB(), expected[i].second) << i;
        EXPECT_EQ (items[i].fontHeight, -1.0f) << i;
        EXPECT_FALSE (items[i].underlined) << i;
    }

    // An empty version keeps its piece, so there are still four and the sentence ends with the
    // space before the missing version.
    dialog->setDeviceOsVersion ({});
    ASSERT_EQ (info->getTextItems().size(), 4u);
    EXPECT_EQ (info->getText(), "Pentar Malvor Control version 4.2.0 does not support Brisko version ");

    // No unit plugged: the mask and the close button close the dialog as usual.
    bool onSelf = false, onChildren = false;
    dialog->getComponent ("modalMask")->getInterceptsMouseClicks (onSelf, onChildren);
    EXPECT_TRUE (onSelf);
    EXPECT_TRUE (dialog->getComponent ("closeButton")->isVisible());
    // Centred: (758 - 383) / 2 = 187.5 places the window at y 188.
    EXPECT_EQ (dialog->getComponent ("versionMismatchWindow")->getBounds(), juce::Rectangle<int> (237, 188, 590, 383));
    EXPECT_EQ (label (*dialog, "versionMismatchTitleLabel")->getText(), "Brisko Version Mismatch");
}

TEST (DownloadsPage, OpensOnlyAnHttpsAddressAndWarnsOfAnyOther)
{
    juce::StringArray opened;
    // Records the address instead of opening a browser, and reports success as a real opening
    // would.
    UrlOpener::setOpener ([&] (const juce::URL& url) { opened.add (url.toString (false)); return true; });

    EXPECT_TRUE (VersionMismatchViewController::openDownloadsPage ("https://www.brantel.com/downloads"));
    EXPECT_EQ (opened, juce::StringArray ("https://www.brantel.com/downloads"));

    // Besides other schemes, the list holds near misses: https without a host, a space before or
    // inside the address, and a scheme that merely begins with the letters of https.
    for (const auto* address : { "", "http://www.brantel.com/downloads", "file:///etc/passwd", "javascript:alert(1)",
                                 "https://", " https://www.brantel.com/downloads", "https://www.brantel.com/a b",
                                 "HTTPS-like://www.brantel.com", "ftp://www.brantel.com/downloads" })
    {
        // Made anew for each address, so that exactly one warning must come from this call and
        // earlier ones do not count.
        LogCapture log;
        EXPECT_FALSE (VersionMismatchViewController::openDownloadsPage (address)) << address;
        const auto lines = log.linesWith ("Downloads page not opened");
        ASSERT_EQ (lines.size(), 1) << address;
        EXPECT_TRUE (lines[0].contains ("[WARN ]")) << address << ": " << lines[0];
    }
    // Still only the address from the first call: none of the refused ones reached the opener.
    EXPECT_EQ (opened.size(), 1);
    // The opener is set for the whole program and its callback refers to a local list, so it must
    // be taken back before the test ends.
    UrlOpener::setOpener ({});
}

TEST (DownloadsPage, TheShippedConfigurationNamesAnHttpsPage)
{
    const auto* configuration = useConfiguration();
    ASSERT_NE (configuration, nullptr);
    EXPECT_TRUE (configuration->getDownloadsUrl().startsWith ("https://")) << configuration->getDownloadsUrl();
    EXPECT_TRUE (configuration->getDownloadsUrl().endsWith ("/downloads"));
    EXPECT_TRUE (UrlOpener::isSecureWebAddress (configuration->getDownloadsUrl()));
}
} // namespace
