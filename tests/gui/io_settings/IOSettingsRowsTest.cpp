// The I/O settings window's rows and ports panel over the simulated unit, and the window as the
// display shows it on both units: the DRY - WET routing's names and tooltips, a level's "OFF" at
// its minimum, the jack pictures of a linked, muted pair, and the window's places and colours.
#include "IOSettingsFixture.h"

#include "velmo_layout/Skin.h"
#include "velmo_layout/SkinManager.h"

using namespace malvor::test;

namespace
{
// Reads the tooltip of the row's "parameterTooltip" component. If that is missing or has no
// settable tooltip, the text "(no tooltip)" comes back, so a comparison fails with a readable
// message instead of a null access.
juce::String tooltipOf (const velmo::mvc::ViewController& row)
{
    auto* client = dynamic_cast<juce::SettableTooltipClient*> (IOSettingsProgram::componentOf (row, "parameterTooltip").get());
    return client != nullptr ? client->getTooltip() : juce::String ("(no tooltip)");
}

// The port is an index into the io model's outputs, not a number printed on the unit, and it must
// be in range. The name is empty if the model has no outputs list.
juce::String outputName (const velmo::mvc::ModelNode& io, int port, const char* which)
{
    auto outputs = io.getSubModel<velmo::mvc::ArrayModelNode> ("outputs");
    return outputs != nullptr ? outputs->getItemUnchecked (port)->get (which).toString() : juce::String();
}
} // namespace

TEST_F (IOSettingsProgram, TheDryWetRoutingRenamesTheUsbOutputsAndTheirTooltips)
{
    ASSERT_TRUE (boot());
    ASSERT_TRUE (openFromTopBar());
    clickJack ("usbButton");
    ASSERT_TRUE (settleUntil ([&] { return pageName() == "usbViewController"; }));
    // The tooltips are read before the routing changes, as the reference for the check at the end.
    auto meter12 = row ("meter12OutViewController");
    ASSERT_NE (meter12, nullptr);
    EXPECT_EQ (tooltipOf (*meter12), "DI signal from analog Inputs 1/2 to Host (non-selectable on grid). Select Input 1/2 on your host to record DI tracks with your PM.");
    EXPECT_EQ (tooltipOf (*row ("meter34OutViewController")),
               "Manual route from the host to grid selectable lane output. Select Input 3/4 on your Host to route signal from the grid Output.");

    clickOn (*portsPanel(), "usbPanel2Button");
    ASSERT_TRUE (settleUntil ([&] { return pageName() == "usb2ViewController"; }));
    auto dryWet = row ("dryWet");
    ASSERT_NE (dryWet, nullptr);
    // The routing starts switched off, so the click below turns it on.
    EXPECT_TRUE (isShown (*dryWet, "settingValueLabelOff"));
    EXPECT_FALSE (isShown (*dryWet, "settingValueOn"));
    clickOn (*dryWet, "settingSwitch");
    const auto io = subModel ("io");
    // The names are looked at only once the setting has taken its new value "3412". Indices 20 and
    // 21 are the single outputs and 22 is the pair of both.
    ASSERT_TRUE (settleUntil ([&] { return subModel ("deviceSettings")->getSubModel ("usbSettings")->get ("dryWet").toString() == "3412"; }));
    EXPECT_EQ (outputName (*io, 20, "longName"), "USB Output 1");
    EXPECT_EQ (outputName (*io, 21, "longName"), "USB Output 2");
    EXPECT_EQ (outputName (*io, 22, "longName"), "USB Output 1/2");
    EXPECT_EQ (outputName (*io, 22, "shortName"), "USB 1/2");
    clickOn (*portsPanel(), "usbPanel1Button");
    ASSERT_TRUE (settleUntil ([&] { return pageName() == "usbViewController"; }));
    // The row is fetched again because the page was changed in between. Its tooltip has gone from
    // the DI text to the manual route text, which the 3/4 row had before, now with 1/2 in it.
    EXPECT_EQ (tooltipOf (*row ("meter12OutViewController")),
               "Manual route from the host to grid selectable lane output. Select Input 1/2 on your Host to route signal from the grid Output.");
}

TEST_F (IOSettingsProgram, ALevelReadsOffOnlyAtItsMinimum)
{
    ASSERT_TRUE (boot());
    // The level is set to 0 before the window opens, so the row has to show "OFF" from its first
    // display and not just after a change.
    unitChangesPorts ([] (auto& io) {
        io.set_xlr1_2_linked (true);
        outputOf (io, 1).set_level (0.0f);
        outputOf (io, 1).set_mute (false);
    });
    ASSERT_TRUE (openFromTopBar());
    clickJack ("xlrOut1Button");
    ASSERT_TRUE (settleUntil ([&] { return pageName() == "outputs12LinkedViewController"; })) << pageName();
    auto level = row ("outLevel");
    ASSERT_NE (level, nullptr);
    EXPECT_TRUE (settleUntil ([&] { return isShown (*level, "settingKnobValueOFF"); }));
    EXPECT_FALSE (isShown (*level, "settingKnobValue"));
    // The way back: at 0.5 the value label returns and the "OFF" label goes, so the two are never
    // accepted together.
    unitChangesPorts ([] (auto& io) { outputOf (io, 1).set_level (0.5f); });
    EXPECT_TRUE (settleUntil ([&] { return isShown (*level, "settingKnobValue"); }));
    EXPECT_FALSE (isShown (*level, "settingKnobValueOFF"));
}

TEST_F (IOSettingsProgram, ALinkedMutedPairShowsItsCabledJackPluggedAndMuted)
{
    ASSERT_TRUE (boot());
    // The two conditions sit on different outputs. Output 1 carries the linked pair's mute, and
    // output 4 the jack's cable with its own mute off. The picture must combine both while the
    // pair is linked.
    unitChangesPorts ([] (auto& io) {
        io.set_xlr1_2_linked (true);
        outputOf (io, 1).set_mute (true);
        outputOf (io, 4).set_mute (false);
        outputOf (io, 4).set_plugged (true);
    });
    ASSERT_TRUE (openFromTopBar());
    // Collects every variant of the jack's picture that is showing, so comparing with a single
    // name also proves that the other three are hidden.
    const auto pictures = [&] {
        juce::StringArray shown;
        for (const auto* state : { "", "Plugged", "Muted", "PluggedMuted" })
            if (isShown (*portsPanel(), juce::String ("xlrOut1Button") + state))
                shown.add (juce::String ("xlrOut1Button") + state);
        return shown;
    };
    EXPECT_TRUE (settleUntil ([&] { return pictures() == juce::StringArray ({ "xlrOut1ButtonPluggedMuted" }); })) << pictures().joinIntoString (",");
    // Once unlinked, the jack follows output 4 alone: plugged and not muted.
    unitChangesPorts ([] (auto& io) { io.set_xlr1_2_linked (false); });
    EXPECT_TRUE (settleUntil ([&] { return pictures() == juce::StringArray ({ "xlrOut1ButtonPlugged" }); })) << pictures().joinIntoString (",");
}

// The parameter is the unit to boot, so the same places and colours are checked on each unit.
struct IOSettingsScreenshot : IOSettingsProgram, ::testing::WithParamInterface<int>
{
    juce::Colour palette (const char* name) const
    {
        auto skin = program.getManager().getLayoutFactory()->getSkinManager().getSkin();
        return skin->getColourPalette().getColour (name);
    }
};

TEST_P (IOSettingsScreenshot, TheWindowsPlacesAndColours)
{
    ASSERT_TRUE (boot ({ 1, 0, 0, 0 }, GetParam()));
    ASSERT_TRUE (openFromTopBar());
    auto& screen = *window();
    const auto mask = windowArea (screen, "modalMask");
    const auto box = windowArea (screen, "settingsWindow");
    EXPECT_EQ (box.getWidth(), 803);
    EXPECT_EQ (box.getHeight(), 519);
    EXPECT_NEAR (box.getCentreX(), mask.getCentreX(), 1);
    EXPECT_NEAR (box.getCentreY(), mask.getCentreY(), 1);
    const auto at = [&] (int x, int y, int w, int h) { return juce::Rectangle<int> (box.getX() + x, box.getY() + y, w, h); };
    // The content is 801 wide in a window of 803, which leaves 1 px at each side. Vertically the
    // parts join up: the header ends at 1 + 53 = 54, where the ports view starts, and that ends at
    // 54 + 186 = 240, where the controls start.
    EXPECT_EQ (windowArea (screen, "topHeaderBackground"), at (1, 1, 801, 53));
    EXPECT_EQ (windowArea (screen, "ioView"), at (1, 54, 801, 186));
    EXPECT_EQ (windowArea (screen, "controlsContainer"), at (8, 240, 785, 212));
    EXPECT_EQ (windowArea (screen, "doneButton"), at (646, 460, 140, 36));
    EXPECT_EQ (windowArea (*portsPanel(), "ioSettingsPortsView"), at (1, 54, 801, 186));
    EXPECT_EQ (windowArea (*window()->getCurrentChild(), "control0"), at (8, 240, 157, 106));

    auto picture = grab();
    ASSERT_TRUE (picture.isValid());
    // Takes positions relative to the settings window, like at above, so a pixel can be matched
    // with the places checked before.
    const auto pixel = [&] (int x, int y) { return picture.getPixelAt (box.getX() + x, box.getY() + y); };
    EXPECT_EQ (pixel (600, 5), palette ("N30")) << "the header";
    EXPECT_EQ (pixel (400, 57), palette ("N20")) << "the ports panel";
    EXPECT_EQ (pixel (651, 464), palette ("cta")) << "DONE";
    EXPECT_EQ (pixel (400, 53), palette ("N0")) << "the line below the header";
    // The input's impedance and phantom power rows show their info icons whole.
    if (GetParam() == IOSettingsProgram::pm)
        for (const auto* name : { "impedanceViewController", "phantomViewController" })
        {
            SCOPED_TRACE (name);
            ASSERT_NE (row (name), nullptr);
            expectInfoIconWhole (picture, *row (name));
        }

    // The global EQ page covers all below the header.
    clickOn (screen, "openGlobalEQButton");
    ASSERT_TRUE (settleUntil ([&] { return isShown (screen, "globalEQContainer"); }));
    // 53 + 465 = 518, so the page stops 1 px above the window's bottom edge at 519. It starts at
    // 53 and so covers the line below the header as well.
    EXPECT_EQ (windowArea (screen, "globalEQContainer"), at (1, 53, 801, 465));
    // The picture was taken before the global EQ page was opened, so the file shows the ports and
    // controls. The unit's number in its name keeps the two runs from sharing a file.
    if (const auto dir = juce::SystemStats::getEnvironmentVariable ("MALVOR_SCREENSHOT_DIR", {}); dir.isNotEmpty())
    {
        juce::FileOutputStream out (juce::File (dir).getChildFile ("ioSettings" + juce::String (GetParam()) + ".png"));
        if (out.openedOk())
            juce::PNGImageFormat().writeImageToStream (picture, out);
    }
}

INSTANTIATE_TEST_SUITE_P (BothUnits, IOSettingsScreenshot, ::testing::Values (IOSettingsProgram::pm, IOSettingsProgram::udra));
