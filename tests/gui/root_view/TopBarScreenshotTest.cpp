// The top bar as the screen shows it over a booted simulated unit: the black 48 px strip with
// the logo, the unit's picture and white name, the toggled "DIRECTORY" and "GRID" beside it,
// the popup a knob drag opens and a second unit's dot; and the right-hand row's buttons, the
// updater's LED and the avatar. With MALVOR_SCREENSHOT_DIR set, the pictures are kept there.
#include "TopBarProgram.h"

#include "support/LogCapture.h"
#include "velmo_layout/Images.h"
#include "velmo_layout/LayoutImages.h"
#include "velmo_layout/Meters.h"

using namespace malvor::test;
using namespace velmo::malvor::common;

namespace
{
bool isBlack (juce::Colour c) { return c.getRed() < 8 && c.getGreen() < 8 && c.getBlue() < 8; }
bool isNotBlack (juce::Colour c) { return ! isBlack (c); }
bool isWhite (juce::Colour c) { return c.getRed() > 230 && c.getGreen() > 230 && c.getBlue() > 230; }
bool isGreen (juce::Colour c) { return std::abs (c.getRed() - 0x45) < 12 && std::abs (c.getGreen() - 0xf8) < 12 && std::abs (c.getBlue() - 0x62) < 12; }

TEST_F (TopBarProgram, TheScreenShowsTheBarWithTheUnitTheSectionsThePopupAndASecondUnitsDot)
{
    auto bar = bootToTopBar();
    ASSERT_NE (bar, nullptr);
    getMainStateController()->getMainModel()->set ("selectedSection", 0);
    auto picture = grab();
    ASSERT_TRUE (picture.isValid());
    keepPicture (picture, "topBar.png");

    // Black where nothing is drawn: after the name and between the two sections.
    EXPECT_TRUE (areaIn (picture, { 200, 0, 150, 48 }, isNotBlack).isEmpty());
    EXPECT_TRUE (areaIn (picture, { 492, 0, 80, 48 }, isNotBlack).isEmpty());

    expectNear (areaIn (picture, { 0, 0, 40, 48 }, isNotBlack), { 12, 11, 20, 26 }, 2);  // the logo
    const auto unitPicture = areaIn (picture, { 40, 0, 34, 48 }, isNotBlack); // inside the unit's button at (48, 12)
    EXPECT_FALSE (unitPicture.isEmpty());
    EXPECT_TRUE (juce::Rectangle<int> (48, 12, 24, 24).contains (unitPicture)) << unitPicture.toString();
    const auto name = areaIn (picture, { 70, 7, 306, 32 }, isWhite);
    EXPECT_NEAR (name.getX(), 76, 2) << "the name in white from x 76";
    EXPECT_GT (name.getWidth(), 30);

    // "DIRECTORY" is on: white, with the green line; "GRID" is off: grey, no line.
    const auto directory = areaIn (picture, { 574, 8, 128, 40 }, isWhite);
    EXPECT_NEAR (directory.getCentreX(), 638, 3) << "centred at 60 %";
    expectNear (areaIn (picture, { 574, 0, 128, 8 }, isGreen), { 608, 0, 60, 2 }, 1); // the line of 5 centred on the top edge
    EXPECT_TRUE (areaIn (picture, { 362, 8, 128, 40 }, isWhite).isEmpty());
    const auto grid = areaIn (picture, { 362, 8, 128, 40 }, isNotBlack);
    EXPECT_NEAR (grid.getCentreX(), 426, 3) << "centred at 40 %";
    EXPECT_TRUE (areaIn (picture, { 362, 0, 128, 8 }, isGreen).isEmpty());

    // Signed out, the avatar at (1027, 10) is the grey silhouette on its dark disc, inside the
    // round mask: the user sees where the profile popup opens.
    const auto silhouette = areaIn (picture, { 1020, 0, 44, 48 }, [] (juce::Colour c) { return isColourNear (c, 0xff959595, 12); });
    EXPECT_FALSE (silhouette.isEmpty()) << "the avatar is there";
    EXPECT_TRUE (juce::Rectangle<int> (1027, 10, 28, 28).contains (silhouette)) << silhouette.toString();
    EXPECT_GT (silhouette.getHeight(), 14) << silhouette.toString();
    expectNear (areaIn (picture, { 1020, 0, 44, 48 }, isNotBlack), { 1027, 10, 28, 28 }, 2);

    // A knob drag opens the 280 x 78 popup at (783, 46).
    bar->performAction ("volumeDragStart", {});
    stepTo (clock.now - start + 100.0);
    auto withPopup = grab();
    keepPicture (withPopup, "topBarVolumePopup.png");
    const auto panel = areaIn (withPopup, { 700, 40, 364, 120 }, [] (juce::Colour c) {
        return std::abs (c.getRed() - 0x12) < 4 && std::abs (c.getGreen() - 0x12) < 4 && std::abs (c.getBlue() - 0x12) < 4;
    });
    expectNear (panel, { 783, 46, 280, 78 }, 2);
    // Its title row (the title and the close button at the top right, from y 8), then the
    // four 60 x 40 toggles stacked 8 px below it, 8 px apart from x 8.
    auto popup = program.getRoot()->findDescendant ("masterVolumeAssignmentPopupViewController");
    ASSERT_NE (popup, nullptr);
    const auto placed = [&] (const char* name) {
        auto component = popup->getComponent (name);
        return component != nullptr ? program.getWindow()->getLocalArea (component.get(), component->getLocalBounds()) : juce::Rectangle<int>();
    };
    EXPECT_EQ (placed ("title"), juce::Rectangle<int> (783, 46 + 8, 280, 16));
    EXPECT_EQ (placed ("closeButton"), juce::Rectangle<int> (783 + 256, 46 + 8, 16, 16));
    const char* toggles[] = { "masterVolumeKnobAssignOut12Button", "masterVolumeKnobAssignOut34Button", "masterVolumeKnobAssignSend12Button",
                              "masterVolumeKnobAssignHeadphonesButton" };
    for (int i = 0; i < 4; ++i)
    {
        const auto toggle = placed (toggles[i]);
        EXPECT_EQ (toggle, juce::Rectangle<int> (783 + 8 + 68 * i, 46 + 32, 60, 40)) << toggles[i];
        EXPECT_FALSE (toggle.intersects (placed ("title")));
        EXPECT_TRUE (juce::Rectangle<int> (783, 46, 280, 78).contains (toggle)) << "inside the popup";
        // Each toggle's outline is drawn where it is placed.
        EXPECT_FALSE (areaIn (withPopup, toggle, [] (juce::Colour c) { return c.getBrightness() > 0.15f; }).isEmpty()) << toggles[i];
    }

    // A second unit brings the 8 x 8 dot at (68, 11) and its toast.
    countToasts();
    program.plug (pathB);
    ASSERT_GE (stepUntil ([&] { return visible ("newDeviceAddedDot"); }, clock.now - start + 5000.0), 0.0);
    EXPECT_EQ (shownToast(), "New device connection detected.");
    auto withDot = grab();
    keepPicture (withDot, "topBarNewUnit.png");
    expectNear (areaIn (withDot, { 60, 0, 16, 24 }, isGreen), { 68, 11, 8, 8 }, 1);
}

TEST_F (TopBarProgram, TheRightHandRowHoldsTheKnobSettingsMenuAndAvatarWithTheUpdaterLed)
{
    auto bar = bootToTopBar();
    ASSERT_NE (bar, nullptr);
    // The flex row from x 771: undo and redo take what is left, then 28 px items.
    EXPECT_EQ (boundsOf ("masterVolumeKnob"), juce::Rectangle<int> (919, 10, 28, 28));
    EXPECT_EQ (boundsOf ("IOSettingsButton"), juce::Rectangle<int> (955, 10, 28, 28));
    EXPECT_EQ (boundsOf ("moreButton"), juce::Rectangle<int> (991, 10, 28, 28));
    EXPECT_EQ (boundsOf ("avatarButton"), juce::Rectangle<int> (1027, 0, 28, 48));
    EXPECT_EQ (boundsOf ("userAvatarImage"), juce::Rectangle<int> (1027, 10, 28, 28));
    EXPECT_EQ (boundsOf ("updaterLed"), juce::Rectangle<int> (1008, 12, 4, 4));

    // The LED is on while an update is available or downloaded and the updater is idle.
    auto led = std::dynamic_pointer_cast<velmo::layout::DrawableLed> (bar->getComponent ("updaterLed"));
    ASSERT_NE (led, nullptr);
    auto updater = subModel ("updaterModel");
    ASSERT_NE (updater, nullptr);
    const struct { int status, state; bool on; } cases[] { { 1, 0, true }, { 1, 2, false }, { 2, 0, true }, { 2, 3, false },
                                                           { 3, 0, false }, { 0, 4, false } };
    for (const auto& c : cases)
    {
        updater->set ("updaterStatus", c.status);
        updater->set ("updaterState", c.state);
        EXPECT_EQ (led->getState(), c.on) << c.status << "/" << c.state;
    }

    // Signed out, the avatar is the signed-out picture.
    auto avatar = std::dynamic_pointer_cast<velmo::layout::Image> (bar->getComponent ("userAvatarImage"));
    ASSERT_NE (avatar, nullptr);
    auto cloud = subModel ("cloud");
    ASSERT_NE (cloud, nullptr);
    cloud->set ("loggedIn", true);
    cloud->set ("loggedIn", false);
    const auto transparent = velmo::layout::getImage ("transparentAvatar.png");
    ASSERT_TRUE (avatar->getImage().isValid());
    EXPECT_EQ (avatar->getImage().getBounds(), transparent.getBounds());
    EXPECT_EQ (avatar->getImage().getPixelAt (avatar->getImage().getWidth() / 2, avatar->getImage().getHeight() / 2).getAlpha(), 255)
        << "a picture the user sees, not a transparent one";

    // Signing in changes the avatar only when the profile has loaded: then it is the account's.
    cloud->set ("loggedIn", true);
    EXPECT_EQ (avatar->getImage().getBounds(), transparent.getBounds()) << "still the transparent picture";
    velmo::malvor::NotificationService::getInstance()->sendNotification (
        velmo::mvc::Notification().setName ("cloudUserProfileLoadedNotification"));
    const auto account = getMainStateController()->getCloudStateController()->getUserAvatarImage();
    EXPECT_EQ (avatar->getImage().isValid(), account.isValid());
    EXPECT_EQ (avatar->getImage().getWidth(), account.getWidth());

    // The unit names its I/O settings window: the I/O button opens it, and it closes again.
    EXPECT_TRUE (bar->performAction ("ioSettings", {}));
    auto ioWindow = program.getRoot()->findChild ("modalIOSettingsViewController");
    ASSERT_NE (ioWindow, nullptr);
    ioWindow->closeSelf (velmo::mvc::ViewController::AllowClosing::AnyLevel);
    ioWindow.reset();
    stepTo (clock.now - start + 100.0);
    EXPECT_EQ (program.getRoot()->findChild ("modalIOSettingsViewController"), nullptr);

    // The avatar opens the user profile popup over the window.
    auto avatarButton = bar->getComponent ("avatarButton");
    ASSERT_NE (avatarButton, nullptr);
    EXPECT_TRUE (bar->performAction ("selectSection", { avatarButton.get(), {} }));
    auto root = program.getRoot();
    ASSERT_NE (root, nullptr);
    EXPECT_NE (root->findChild ("userProfileWindow"), nullptr);
}
} // namespace
