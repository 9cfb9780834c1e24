// The standby dialog and the OK alert as the window shows them under Xvfb, in the program over
// a booted simulated unit, each opened on the root the way the main view and the alert ask for
// it. With MALVOR_SCREENSHOT_DIR set, the pictures are kept there.
#include "ProgramScreenshot.h"

#include "app/state/MainStateController.h"
#include "velmo_mvc/mvc/model/ModelNode.h"
#include "velmo_mvc_controllers/controllers/GenericDialogViewController.h"

#include <gtest/gtest.h>

using namespace malvor::test;
using velmo::mvc::GenericDialogViewController;
using velmo::mvc::ModalWrapperControllerOptions;

namespace
{
bool near (juce::Colour c, juce::uint32 argb, int tolerance = 6)
{
    const juce::Colour want (argb);
    return std::abs (c.getRed() - want.getRed()) <= tolerance && std::abs (c.getGreen() - want.getGreen()) <= tolerance
           && std::abs (c.getBlue() - want.getBlue()) <= tolerance;
}
bool isWhite (juce::Colour c) { return c.getRed() > 200 && c.getGreen() > 200 && c.getBlue() > 200; }
bool isBorder (juce::Colour c) { return near (c, 0xff2e2e2e, 3); }
bool isAlertFill (juce::Colour c) { return near (c, 0xff1e1e1e, 2); }
bool isCallToAction (juce::Colour c) { return near (c, 0xff1a3af8, 10); }
bool isGreen (juce::Colour c) { return near (c, 0xff45f862, 12); }

void expectNear (juce::Rectangle<int> actual, juce::Rectangle<int> expected, int tolerance)
{
    EXPECT_NEAR (actual.getX(), expected.getX(), tolerance) << actual.toString() << " vs " << expected.toString();
    EXPECT_NEAR (actual.getY(), expected.getY(), tolerance) << actual.toString() << " vs " << expected.toString();
    EXPECT_NEAR (actual.getRight(), expected.getRight(), tolerance) << actual.toString() << " vs " << expected.toString();
    EXPECT_NEAR (actual.getBottom(), expected.getBottom(), tolerance) << actual.toString() << " vs " << expected.toString();
}

void setLabel (velmo::mvc::ViewController& dialog, const char* name, const juce::String& text)
{
    if (auto label = dialog.getView()->getTree()->getComponent<velmo::layout::TextLabel> (name))
        label->setText (text, juce::dontSendNotification);
}

struct MainViewWindowsScreenshot : ProgramScreenshot
{
    /** A booted unit on the main screen, the intro over. */
    void bootToMain()
    {
        program.plug (pathA);
        startProgram();
        ASSERT_GE (stepUntil ([&] { return connectionScreen()->getCurrentScreen() == velmo::malvor::common::ConnectionStateViewController::main; },
                              20000),
                   0.0);
        stepTo (clock.now - start + 4700);
    }

    std::shared_ptr<GenericDialogViewController> open (const ModalWrapperControllerOptions& request)
    {
        auto dialog = program.getRoot()->getOrCreateChild<GenericDialogViewController> (request);
        stepTo (clock.now - start + 100);
        return dialog;
    }
};

TEST_F (MainViewWindowsScreenshot, TheStandbyDialogShowsTheSleepingUnitItsNameAndTheWakeButtonCentred)
{
    bootToMain();
    auto* main = velmo::malvor::common::getMainStateController()->getMainModel();
    auto version = main->getSubModel ("version");
    ASSERT_NE (version, nullptr);
    const auto unitName = version->get ("deviceTypeName").toString();
    ASSERT_TRUE (unitName.isNotEmpty());

    auto dialog = open (ModalWrapperControllerOptions().attachedToRoot().withName ("standbyWindow").withType ("genericDialogViewController").withView (
        "deviceSettingsStandbyWindow.xml"));
    ASSERT_NE (dialog, nullptr);
    dialog->setAppearCallback ([version] (velmo::mvc::ViewController& shown) {
        auto label = shown.getView()->getTree()->getComponent<velmo::layout::TextLabel> ("infoLabel");
        label->setText (label->getText().replace ("DEVICE_NAME", version->get ("deviceTypeName").toString()), juce::dontSendNotification);
    });
    EXPECT_EQ (dialog->getView()->getTree()->getComponent<velmo::layout::TextLabel> ("infoLabel")->getText(), unitName + " is in standby mode");

    const auto picture = grab();
    keepPicture (picture, "standby_dialog.png");
    ASSERT_EQ (picture.getWidth(), 1064);

    // The 420x260 panel centred in the window: (1064 - 420) / 2, (758 - 260) / 2; its border grey.
    const juce::Rectangle<int> panel (322, 249, 420, 260);
    expectNear (areaIn (picture, { 100, 100, 864, 560 }, isBorder), panel, 1);
    EXPECT_TRUE (isAlertFill (picture.getPixelAt (panel.getX() + 10, panel.getCentreY()))) << picture.getPixelAt (panel.getX() + 10, panel.getCentreY()).toDisplayString (true);
    // The dark mask around it.
    EXPECT_LT (picture.getPixelAt (100, 100).getBrightness(), 0.1f);
    EXPECT_LT (picture.getPixelAt (900, 700).getBrightness(), 0.1f);
    // The sleeping unit in its 160x104 place at the top, its green moon disc at its top right.
    const juce::Rectangle<int> image (panel.getX() + 130, panel.getY() + 28, 160, 104);
    expectNear (areaIn (picture, image.expanded (10), isGreen), { image.getX() + 112, image.getY() + 2, 44, 44 }, 2);
    // The unit's name in white, centred, and the blue 120x34 wake button below it.
    const auto name = areaIn (picture, { panel.getX() + 1, panel.getY() + 140, 418, 36 }, isWhite);
    EXPECT_FALSE (name.isEmpty());
    EXPECT_NEAR (name.getCentreX(), 532, 3) << name.toString();
    EXPECT_NEAR (name.getCentreY(), panel.getY() + 148 + 10, 4) << name.toString();
    expectNear (areaIn (picture, panel, isCallToAction), { 472, 443, 120, 34 }, 1);
    EXPECT_FALSE (areaIn (picture, { 472, 443, 120, 34 }, isWhite).isEmpty()) << "the button's text";
}

TEST_F (MainViewWindowsScreenshot, TheOkAlertFitsItsTextsAndStaysCentredWithItsButtonBelow)
{
    bootToMain();
    auto dialog = open (ModalWrapperControllerOptions().attachedToRoot().withName ("okAlert").withType ("genericDialogViewController").withView (
        "directoryOkAlert.xml").asModal());
    ASSERT_NE (dialog, nullptr);
    dialog->setAppearCallback ([] (velmo::mvc::ViewController& shown) {
        setLabel (shown, "titleLabel1", {});
        setLabel (shown, "titleLabel2", "An error occurred while saving your local backup.");
        setLabel (shown, "messageLabel", "Please try again and if the issue persists, contact support.");
    });
    stepTo (clock.now - start + 100);

    // The screens under the alert not drawn: the preset's chains cross the alert's place.
    program.hideScreensUnderModals();
    const auto picture = grab();
    keepPicture (picture, "ok_alert.png");
    ASSERT_EQ (picture.getWidth(), 1064);

    // 402 px wide, centred both ways, as high as its texts and button need.
    const auto box = areaIn (picture, { 100, 100, 864, 560 }, isBorder);
    EXPECT_NEAR (box.getX(), 331, 1) << box.toString();
    EXPECT_NEAR (box.getWidth(), 402, 1) << box.toString();
    EXPECT_NEAR (box.getCentreY(), 379, 1) << box.toString();
    EXPECT_GT (box.getHeight(), 100) << box.toString();
    EXPECT_LT (box.getHeight(), 200) << box.toString();
    // The blue 60x32 OK button centred, 24 px above the bottom edge.
    const auto ok = areaIn (picture, box, isCallToAction);
    EXPECT_NEAR (ok.getWidth(), 60, 1) << ok.toString();
    EXPECT_NEAR (ok.getHeight(), 32, 1) << ok.toString();
    EXPECT_NEAR (ok.getCentreX(), 532, 1) << ok.toString();
    EXPECT_NEAR (box.getBottom() - ok.getBottom(), 24, 2) << ok.toString() << " in " << box.toString();
    // The white line centred above the grey message; nothing where the empty first title is.
    const auto title = areaIn (picture, box.withBottom (ok.getY()).reduced (2), isWhite);
    EXPECT_FALSE (title.isEmpty());
    EXPECT_NEAR (title.getCentreX(), 532, 3) << title.toString();
    const auto message = areaIn (picture, box.withTop (title.getBottom() + 2).withBottom (ok.getY()).reduced (2),
                                 [] (juce::Colour c) { return c.getBrightness() > 0.45f && c.getBrightness() < 0.75f; });
    EXPECT_FALSE (message.isEmpty());
    EXPECT_NEAR (message.getCentreX(), 532, 4) << message.toString();
}
} // namespace
