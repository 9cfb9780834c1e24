// The preset MIDI out dialog as the window shows it under Xvfb, on both units (with
// MALVOR_SCREENSHOT_DIR set, the pictures are kept there): the 1000 x 640 box centred in the
// window with its header, footswitch A shown with its 500 x 69 rows beside the drawing and the
// indicator centred on its button; the scroll bar and the seventh row brought into view by the
// wheel; the smaller unit on page II.
#include "PresetMidiOutProgram.h"

using namespace malvor::test;

namespace
{
constexpr juce::uint32 chosenBlue = 0xff1a3af8;

struct PresetMidiOutPicture : PresetMidiOutProgram
{
    /** The window area of a dialog component. */
    juce::Rectangle<int> area (const char* name) const
    {
        auto found = component (name);
        return found != nullptr ? inWindow (found.get()) : juce::Rectangle<int>();
    }

    void expectShownSection (const juce::Image& picture, const char* button)
    {
        // The box centred in the window, its dark header across the top (looked for inside the
        // box: the window behind the mask has that dark colour too).
        const juce::Rectangle<int> box { 32, 59, 1000, 640 };
        expectNear (areaIn (picture, box.expanded (20), opaquely (juce::Colour (0xff252525))).withTop (box.getY()), box, 2);
        expectNear (areaIn (picture, box.withHeight (60), opaquely (juce::Colour (0xff161616))), box.withHeight (53), 2);

        // The rows: 500 x 69 each, one under the other, beside the drawing.
        for (int row = 0; row < 3; ++row)
        {
            auto* cell = dialog()->getRow (row);
            ASSERT_NE (cell, nullptr);
            const auto bounds = inWindow (cell);
            EXPECT_EQ (bounds.getWidth(), 500) << row;
            EXPECT_EQ (bounds.getHeight(), 69) << row;
            EXPECT_EQ (bounds.getX(), 32 + 492) << row;
            EXPECT_EQ (bounds.getY(), 59 + 69 + 48 + 69 * row) << row;
        }

        // The chosen button drawn on, the indicator beside it with its centre on the button's.
        const auto chosen = area (button);
        const auto indicator = area ("rombusIndicator");
        EXPECT_EQ (indicator.getCentreY(), chosen.getCentreY()) << indicator.toString() << " " << chosen.toString();
        const auto blue = areaIn (picture, indicator.expanded (4), opaquely (juce::Colour (chosenBlue)));
        ASSERT_FALSE (blue.isEmpty());
        EXPECT_NEAR (blue.getCentreY(), chosen.getCentreY(), 2) << blue.toString();
        EXPECT_FALSE (areaIn (picture, chosen.reduced (4), opaquely (juce::Colour (chosenBlue))).isEmpty()) << "the button is on";
        EXPECT_EQ (juce::Colour (picture.getPixelAt (area ("deviceKnobButtonD").getCentreX(), area ("deviceKnobButtonD").getY() + 6)).withAlpha ((juce::uint8) 255),
                   juce::Colour (0xff2e2e2e)) << "another button is off";
    }
};

TEST_F (PresetMidiOutPicture, ScreenshotFootswitchAWithItsRowsAndTheIndicatorOnItsButton)
{
    ASSERT_TRUE (bootAndOpen());
    clickButton ("deviceKnobButtonA");
    ASSERT_EQ (selectedSection(), 0);
    runFor (600.0);
    const auto picture = grab();
    keepPicture (picture, "presetMidiOut.png");
    ASSERT_EQ (picture.getWidth(), 1064);
    ASSERT_EQ (picture.getHeight(), 758);
    expectShownSection (picture, "deviceKnobButtonA");
    EXPECT_EQ (labelText ("deviceKnobButtonALabel"), "CCT CH5");
}

TEST_F (PresetMidiOutPicture, TheScrollBarShowsAndTheWheelBringsTheSeventhRowIntoView)
{
    ASSERT_TRUE (bootAndOpen());
    clickButton ("deviceKnobButtonA");
    ASSERT_EQ (selectedSection(), 0);
    moveTo ({ 2, 2 });
    runFor (300.0);

    // Six rows and a part of the seventh fit: the scroll bar shows at the list's right while the
    // pointer is away, its thumb light on the dialog's grey, at the top and shorter than the bar.
    auto* list = dialog()->getMessagesList();
    ASSERT_NE (list, nullptr);
    const auto shown = area ("messagesListView");
    auto& bar = list->getVerticalScrollBar();
    ASSERT_TRUE (bar.isShowing());
    const auto barArea = inWindow (&bar);
    EXPECT_EQ (barArea.getRight(), shown.getRight());
    EXPECT_EQ (barArea.getWidth(), 4);
    auto picture = grab();
    keepPicture (picture, "presetMidiOutScrollBar.png");
    const auto thumb = areaIn (picture, barArea, [] (juce::Colour c) { return c.getBrightness() > 0.25f; });
    ASSERT_FALSE (thumb.isEmpty());
    EXPECT_NEAR (thumb.getY(), barArea.getY(), 3) << thumb.toString();
    EXPECT_LT (thumb.getHeight(), barArea.getHeight() * 3 / 4) << thumb.toString();
    ASSERT_NE (dialog()->getRow (6), nullptr);
    EXPECT_FALSE (shown.contains (inWindow (dialog()->getRow (6)))) << "the seventh row is cut at first";

    // The wheel over the rows, as the user turns it, brings the seventh row wholly into view.
    auto* peer = program.getWindow()->getPeer();
    ASSERT_NE (peer, nullptr);
    for (int notch = 0; notch < 20 && ! (dialog()->getRow (6) != nullptr && shown.contains (inWindow (dialog()->getRow (6)))); ++notch)
    {
        juce::MouseWheelDetails wheel {};
        wheel.deltaY = -0.25f;
        peer->handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse, shown.getCentre().toFloat(), juce::Time::currentTimeMillis(), wheel);
        runFor (30.0);
    }
    auto* seventh = dialog()->getRow (6);
    ASSERT_NE (seventh, nullptr);
    EXPECT_TRUE (shown.contains (inWindow (seventh))) << inWindow (seventh).toString() << " in " << shown.toString();
    EXPECT_TRUE (seventh->getComboBox ("midiTypeComboBox")->isShowing());
    picture = grab();
    keepPicture (picture, "presetMidiOutScrolled.png");
    const auto moved = areaIn (picture, barArea, [] (juce::Colour c) { return c.getBrightness() > 0.25f; });
    EXPECT_GT (moved.getY(), thumb.getY()) << "the thumb follows the rows";
}

TEST_F (PresetMidiOutPicture, ScreenshotTheSmallerUnitOnPageTwo)
{
    ASSERT_TRUE (bootAndOpen (true));
    auto state = settings.state();
    state.mode.set_udra_page (1);
    settings.setState (state);
    unit->send (SimulatedSettingsFamily::report (MalvorMessageType::Mode, state));
    ASSERT_TRUE (waitFor ([&] { return mainModel()->get<int> ("gigviewSelectedPage") == 1; }));
    clickButton ("deviceKnobButtonA");
    ASSERT_EQ (selectedSection(), 4);
    runFor (600.0);
    const auto picture = grab();
    keepPicture (picture, "presetMidiOutMini.png");
    expectShownSection (picture, "deviceKnobButtonA");
    // Page II's button chosen, page I's not.
    EXPECT_FALSE (areaIn (picture, area ("pageButton2").reduced (3), opaquely (juce::Colour (chosenBlue))).isEmpty());
    EXPECT_TRUE (areaIn (picture, area ("pageButton1").reduced (3), opaquely (juce::Colour (chosenBlue))).isEmpty());
}
} // namespace
