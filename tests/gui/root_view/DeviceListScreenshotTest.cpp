// The device list in the program over simulated units, under Xvfb on a stepped clock: two
// plugged units, none chosen and no unit remembered, give the list window with its header,
// message line and two cells; a click on the second cell connects it and the booting screen
// follows. A single unit connects by itself without the list ever showing. With
// MALVOR_SCREENSHOT_DIR set, the picture is kept there.
#include "ProgramScreenshot.h"

#include "app/ui/shell/ConnectionStateListViewController.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using namespace malvor::test;
using namespace velmo::malvor::common;

namespace
{
bool isWhite (juce::Colour c) { return c.getRed() > 200 && c.getGreen() > 200 && c.getBlue() > 200; }
bool isLit (juce::Colour c) { return c.getBrightness() > 0.08f; }
/** Grey text of the message line and the descriptions, not the white names. */
bool isGreyText (juce::Colour c) { return c.getSaturation() < 0.1f && c.getBrightness() > 0.4f && c.getBrightness() < 0.8f; }
/** The unit pictures' blue screens. */
bool isPictureBlue (juce::Colour c) { return c.getBlue() > 180 && c.getRed() < 90 && c.getGreen() > 80 && c.getGreen() < 140; }

/** The open device list of the program's root, or null. */
std::shared_ptr<ConnectionStateListViewController> deviceListOf (const InProcessProgram& program)
{
    auto root = program.getRoot();
    return root != nullptr ? std::dynamic_pointer_cast<ConnectionStateListViewController> (root->findDescendant ("connectionStateListViewController"))
                           : nullptr;
}

struct DeviceListProgram : ConnectionScreensProgram
{
    std::shared_ptr<ConnectionStateListViewController> deviceList() const { return deviceListOf (program); }
};

struct DeviceListScreenshot : ProgramScreenshot
{
    std::shared_ptr<ConnectionStateListViewController> deviceList() const { return deviceListOf (program); }
};

TEST_F (DeviceListScreenshot, TwoUnitsGiveTheListWindowAndAClickOnTheSecondConnectsIt)
{
    program.plug (pathA);
    program.plug (pathB);
    startProgram();
    stepTo (4600);
    ASSERT_TRUE (InProcessProgram::until ([&] { return program.getConnection().getNumDevices() == 2; }));
    ASSERT_GE (stepUntil ([&] {
                   auto list = deviceList();
                   return list != nullptr && list->getDeviceCell (1) != nullptr && ! list->needsRefreshing();
               },
                          5000),
               0.0);
    ASSERT_EQ (program.getConnection().getCurrentDevice(), nullptr);
    ASSERT_TRUE (program.getConnection().getLastConnectedDeviceName().isEmpty());
    stepTo (clock.now - start + 100);

    const auto picture = grab();
    keepPicture (picture, "device_list.png");
    ASSERT_EQ (picture.getWidth(), 1064);

    // The 716x302 window, centred at (174, 228).
    const juce::Rectangle<int> window (174, 228, 716, 302);
    const auto lit = areaIn (picture, { 100, 100, 864, 560 }, isLit);
    EXPECT_NEAR (lit.getX(), window.getX(), 1) << lit.toString();
    EXPECT_NEAR (lit.getY(), window.getY(), 1) << lit.toString();
    EXPECT_NEAR (lit.getRight(), window.getRight(), 1) << lit.toString();
    EXPECT_NEAR (lit.getBottom(), window.getBottom(), 1) << lit.toString();

    // The header on N25, darker than the list below it, with the white title at its left.
    const auto header = picture.getPixelAt (window.getX() + 400, window.getY() + 10);
    EXPECT_EQ (header.getRed(), 0x16) << header.toDisplayString (true);
    const auto title = areaIn (picture, { window.getX() + 1, window.getY() + 1, 300, 53 }, isWhite);
    EXPECT_NEAR (title.getX(), window.getX() + 1 + 15, 2) << title.toString();
    EXPECT_NEAR (title.getCentreY(), window.getY() + 1 + 26, 3) << title.toString();
    const auto titleLabel = deviceList()->getView()->getTree()->getComponent<velmo::layout::TextLabel> ("titleLabel");
    EXPECT_EQ (titleLabel->getText(), juce::String (juce::CharPointer_UTF8 ("Brantel\xc2\xae Devices")));

    // The message line in grey between the header and the cells.
    const juce::Rectangle<int> messageBand (window.getX() + 1, window.getY() + 54, 714, 53);
    const auto message = areaIn (picture, messageBand, isGreyText);
    EXPECT_FALSE (message.isEmpty());
    EXPECT_NEAR (message.getX(), messageBand.getX() + 16, 2) << message.toString();

    // Two 714x98 cells: the picture at (16, 15) of the cell, the white name at (127, 27),
    // the grey description below it.
    for (int row = 0; row < 2; ++row)
    {
        SCOPED_TRACE (row);
        auto* cell = deviceList()->getDeviceCell ((size_t) row);
        ASSERT_NE (cell, nullptr);
        EXPECT_EQ (cell->getWidth(), 714);
        EXPECT_EQ (cell->getHeight(), 98);
        const auto cellTop = centreOf (*cell).getY() - 49;
        EXPECT_EQ (cellTop, window.getY() + 54 + 53 + row * 98);
        const juce::Rectangle<int> cellArea (window.getX() + 1, cellTop, 714, 98);

        const auto image = cell->getTree()->findComponent ("usbDeviceImage");
        const auto imageAt = program.getWindow()->getLocalPoint (image.get(), juce::Point<int>());
        // The unit's own bounds ("my:50%", 63 high) centre it in the 96-px row, 1 px below the cell top.
        EXPECT_EQ (imageAt - cellArea.getPosition(), juce::Point<int> (16, 1 + 17));
        EXPECT_FALSE (areaIn (picture, cellArea, isPictureBlue).isEmpty()) << "the unit picture";

        const auto name = areaIn (picture, cellArea.withTrimmedLeft (120).withWidth (320).withTrimmedTop (20).withHeight (30), isWhite);
        EXPECT_NEAR (name.getX(), cellArea.getX() + 127, 2) << name.toString();
        const auto description = areaIn (picture, cellArea.withTrimmedLeft (120).withWidth (320).withTrimmedTop (50).withHeight (22), isGreyText);
        EXPECT_NEAR (description.getX(), cellArea.getX() + 127, 2) << description.toString();
        EXPECT_FALSE (cell->getTree()->findComponent ("usbDeviceStateImage")->isVisible()) << "neither unit is connected";
    }

    // A click on the second cell chooses it; the booting screen follows.
    // The units are listed in the order the bus reported them.
    const auto secondPath = program.getConnection().getDevice (1)->getDevicePath();
    auto* second = deviceList()->getDeviceCell (1);
    clickAt (centreOf (*second->getTree()->findComponent ("backgroundView")));
    ASSERT_GE (stepUntil ([&] { return booting() != nullptr; }, 5000), 0.0);
    auto current = program.getConnection().getCurrentDevice();
    ASSERT_NE (current, nullptr);
    EXPECT_EQ (current->getDevicePath(), secondPath);
    EXPECT_EQ (deviceList(), nullptr);
}

TEST_F (DeviceListProgram, ASingleUnitConnectsByItselfWithoutTheListShowing)
{
    // Plugged after the intro, so that every decision of the connection screen shows.
    LogCapture log;
    startProgram();
    stepTo (4600);
    program.plug (pathA);
    bool listSeen = false;
    juce::String seenWith;
    const auto reached = stepUntil ([&] {
        if (! listSeen && deviceList() != nullptr)
        {
            listSeen = true;
            auto unit = program.getConnection().getDevice (0);
            seenWith << "state " << (unit != nullptr ? unit->getDeviceState() : -1) << " version " << (unit != nullptr ? unit->getDeviceVersion() : -1)
                     << " current " << (program.getConnection().getCurrentDevice() != nullptr ? 1 : 0) << " units "
                     << (int) program.getConnection().getNumDevices() << " screen " << (int) connectionScreen()->getCurrentScreen();
        }
        return connectionScreen() != nullptr && connectionScreen()->getCurrentScreen() == ConnectionStateViewController::main;
    },
                                    20000);
    ASSERT_GE (reached, 0.0);
    EXPECT_FALSE (listSeen) << seenWith;
}
} // namespace
