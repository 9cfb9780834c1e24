// A row of text buttons in four states on the X server, captured as the screen shows it:
// the window's size and each button's centre. With MALVOR_SCREENSHOT_DIR set, the capture
// is also saved there as widgets-text-buttons.png.
#include "BasicWidgetsFixture.h"
#include "gui/shell/XDisplay.h"
#include "velmo_layout/TextButton.h"

#include <unistd.h>

namespace
{
using namespace velmo::layout;
using malvor::test::BasicWidgetsFixture;

// Puts four styled buttons side by side in one desktop window, then reads that window back through
// a separate X connection and checks pixels. The parse of the style, the buttons and the host all
// come first; the window is then looked up by title and process, and grabbed repeatedly until
// painting has arrived. Only that last grab is checked and optionally written out, so the saved
// picture is the one the expectations saw.
struct Host : juce::Component
{
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }
};

using CaptureTest = BasicWidgetsFixture;

TEST_F (CaptureTest, ARowOfTextButtonsInFourStates)
{
    malvor::test::XDisplay x;
    if (! x.isOpen())
        GTEST_SKIP() << "no X display";

    Host host;
    host.setName ("Widget capture");
    // Opaque promises that paint covers the whole area, which the black fill in Host does; the
    // corner checks below rely on that black.
    host.setOpaque (true);
    host.setBounds (60, 60, 400, 30);

    auto s = style (R"(<textButton name="s" borderThickness="2" borderCorner="4" fontHeight="13">
        <colours normalBackgroundColour="FF303030" overBackgroundColour="FF2050D0" selectedBackgroundColour="FF20A040"
                 normalBorderColour="FF808080" overBorderColour="FFFFFFFF" selectedBorderColour="FFFFFFFF"
                 normalTextColour="FFFFFFFF" overTextColour="FFFFFFFF" selectedTextColour="FF000000"/></textButton>)");
    ASSERT_NE (s, nullptr);
    // "Down" and "On" expect the same colour: a pressed button and a toggled one both take
    // selectedBackgroundColour, 20A040.
    const struct
    {
        const char* text;
        juce::Button::ButtonState state;
        bool toggled;
        juce::Colour background;
    } buttons[] = {
        { "Normal", juce::Button::buttonNormal, false, juce::Colour (0xff303030) },
        { "Over", juce::Button::buttonOver, false, juce::Colour (0xff2050d0) },
        { "Down", juce::Button::buttonDown, false, juce::Colour (0xff20a040) },
        { "On", juce::Button::buttonNormal, true, juce::Colour (0xff20a040) },
    };
    // The host does not own its children. Declared after it, this vector is destroyed first, so
    // the buttons detach while the host still exists.
    std::vector<std::shared_ptr<TextButton>> made;
    for (int i = 0; i < 4; ++i)
    {
        auto b = std::make_shared<TextButton> (args);
        b->setupFromNode (juce::ValueTree::fromXml ("<textButton name=\"b\" text=\"" + juce::String (buttons[i].text) + "\"/>"), actions, "/", {}, nullptr);
        b->setStyle (*s);
        b->setToggleState (buttons[i].toggled, juce::dontSendNotification);
        b->setBounds (i * 100, 0, 100, 30);
        host.addAndMakeVisible (*b);
        // Set after the button becomes visible, because a JUCE button recomputes its state when
        // its visibility changes.
        b->setState (buttons[i].state);
        made.push_back (b);
    }

    host.addToDesktop (0);
    host.setVisible (true);
    std::optional<malvor::test::XDisplay::WindowId> id;
    ASSERT_TRUE (malvor::test::runMessageLoopUntil ([&] { return (id = x.findWindow ("Widget capture", (int) getpid())).has_value(); }, 5000));

    juce::Image picture;
    ASSERT_TRUE (malvor::test::runMessageLoopUntil (
        [&] {
            picture = x.grab (*id);
            // A grab may come before the first paint, so it is retried for up to 5 seconds until
            // the last button's centre, x = 3 * 100 + 50, is within 12 of its colour.
            return picture.isValid() && picture.getWidth() == 400 && distance (picture.getPixelAt (350, 15), buttons[3].background) < 12;
        },
        5000));

    EXPECT_EQ (picture.getWidth(), 400);
    EXPECT_EQ (picture.getHeight(), 30);
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE (buttons[i].text);
        EXPECT_PIXEL (picture, i * 100 + 50, 15, buttons[i].background);
        EXPECT_PIXEL (picture, i * 100, 0, juce::Colours::black) << "outside the rounded corner";
    }

    if (const auto dir = juce::SystemStats::getEnvironmentVariable ("MALVOR_SCREENSHOT_DIR", {}); dir.isNotEmpty())
    {
        const auto file = juce::File (dir).getChildFile ("widgets-text-buttons.png");
        // A JUCE file stream continues at the end of an existing file, so an old capture has to go
        // first.
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat().writeImageToStream (picture, out);
    }
    host.removeFromDesktop();
}
} // namespace
