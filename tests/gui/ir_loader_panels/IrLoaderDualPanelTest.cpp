// The dual IR loader's channels: a button of the other channel only selects it, the selection
// colours the area and the selectors, the second channel waits for the first IR, and the
// channels' bypasses mask the knobs or dim the other selector.
#include "IrLoaderPanelsProgram.h"

using namespace malvor::test;

namespace
{
struct IrLoaderDual : IrLoaderPanelsProgram
{
    static constexpr int id = 29003;

    /** Which of the bypass masks show: "bypassMask", then the selectors' "0" and "1". */
    static juce::String bypassMasks (Panel& shown)
    {
        juce::StringArray masks;
        for (const char* mask : { "bypassMask", "maskBypassNonSelected0", "maskBypassNonSelected1" })
            if (visible (shown, mask))
                masks.add (juce::String (mask).replace ("maskBypassNonSelected", "other"));
        return masks.joinIntoString (" ");
    }
};
} // namespace

TEST_F (IrLoaderDual, AButtonOfTheOtherChannelOnlySelectsItAndTheSelectionColoursTheChannels)
{
    ASSERT_TRUE (boot());
    auto shown = show (id);
    ASSERT_NE (shown, nullptr);
    report (id, 10, "CIR_B");
    ASSERT_EQ (selectedChannel (id), 0);

    const auto colours = [&] (int channel) {
        SCOPED_TRACE (channel);
        const juce::Colour ground (channel == 0 ? 0xff1b182a : 0xff2a2515), other (0xff121212), black (0xff000000);
        const juce::String selected ("selectorContainer" + juce::String (channel)), unselected ("selectorContainer" + juce::String (1 - channel));
        EXPECT_EQ (styleColour (*shown, "irLoaderPanelContainer", "normalBackgroundColour"), ground);
        EXPECT_EQ (styleColour (*shown, selected, "normalBackgroundColour"), ground);
        EXPECT_EQ (styleColour (*shown, selected, "normalBorderColour"), ground);
        EXPECT_EQ (styleColour (*shown, unselected, "normalBackgroundColour"), other);
        EXPECT_EQ (styleColour (*shown, unselected, "normalBorderColour"), black);
        EXPECT_EQ (visible (*shown, "mask0"), channel == 1);
        EXPECT_EQ (visible (*shown, "mask1"), channel == 0);
    };
    colours (0);

    // The other channel's load button selects it; a second press opens the list.
    click (*shown, "loadButton1");
    EXPECT_EQ (selectedChannel (id), 1);
    EXPECT_FALSE (listOpen());
    colours (1);
    click (*shown, "loadButton1");
    EXPECT_TRUE (listOpen());
    EXPECT_TRUE (visible (*shown, "maskListOpen0")) << "the other channel is masked while the list is open";
    EXPECT_FALSE (visible (*shown, "maskListOpen1"));
    click (*shown, "cancelSelection");

    // The other channel's arrow selects it and steps nothing; pressed again it steps.
    EXPECT_EQ (sentBy (id, [&] { click (*shown, "loadNextButton0"); }, 0).joinIntoString (" "), "");
    EXPECT_EQ (selectedChannel (id), 0);
    EXPECT_EQ (valueText (id, 2), "CIR_A");
    colours (0);
    EXPECT_EQ (sentBy (id, [&] { click (*shown, "loadNextButton0"); }).joinIntoString (" "), "2=CIR_B");

    // A pick on channel 1 goes to its IR parameter.
    selectChannel (*shown, 1);
    click (*shown, "loadButton1");
    EXPECT_EQ (sentBy (id, [&] { clickIr (*shown, "C"); }).joinIntoString (" "), "10=CIR_C");
    EXPECT_EQ (gridText ("irLoaderIrToReplace"), "CIR_B");
    EXPECT_EQ (buttonText (*shown, "loadButton1"), "IR C");
    EXPECT_TRUE (part<juce::Button> (*shown, "loadButton1")->getToggleState());
    click (*shown, "saveSelection");
}

TEST_F (IrLoaderDual, TheSecondChannelWaitsForTheFirstIrAndTheFirstStaysWhileTheSecondIsLoaded)
{
    ASSERT_TRUE (boot());
    auto shown = show (id);
    ASSERT_NE (shown, nullptr);
    EXPECT_FALSE (visible (*shown, "maskListOpen1"));
    EXPECT_TRUE (visible (*shown, "clearIRButton0"));
    EXPECT_FALSE (visible (*shown, "clearIRButton1"));
    EXPECT_FALSE (part (*shown, "bypassButton1")->isEnabled());
    selectChannel (*shown, 1);
    ASSERT_EQ (selectedChannel (id), 1);

    // The unit empties the first IR: channel 0 is selected again and channel 1 masked.
    report (id, 2, "");
    EXPECT_EQ (selectedChannel (id), 0);
    EXPECT_FALSE (visible (*shown, "clearIRButton0"));
    EXPECT_FALSE (part (*shown, "bypassButton0")->isEnabled());
    EXPECT_FALSE (part (*shown, "invertButton0")->isEnabled());
    EXPECT_TRUE (visible (*shown, "maskListOpen1"));
    EXPECT_EQ (buttonText (*shown, "loadButton0"), "Choose IR file");
    EXPECT_EQ (views (*shown), "5:3 6:4 7:5 8:6 9:7") << "the first channel's knobs";

    // Both loaded: the second channel's controls come, the first IR cannot be cleared.
    report (id, 2, "CIR_A");
    report (id, 10, "CIR_B");
    EXPECT_FALSE (visible (*shown, "maskListOpen1"));
    EXPECT_TRUE (visible (*shown, "clearIRButton0"));
    EXPECT_FALSE (part (*shown, "clearIRButton0")->isEnabled());
    EXPECT_TRUE (visible (*shown, "clearIRButton1"));
    EXPECT_TRUE (part (*shown, "bypassButton1")->isEnabled());
    EXPECT_TRUE (part (*shown, "invertButton1")->isEnabled());
    EXPECT_EQ (buttonText (*shown, "loadButton1"), "IR B");

    // Shown again with channel 1 kept and the first IR emptied meanwhile: it opens on channel 0,
    // its knobs made once.
    selectChannel (*shown, 1);
    shown.reset();
    show (29004);
    report (id, 2, "");
    LogCapture log;
    shown = show (id);
    ASSERT_NE (shown, nullptr);
    EXPECT_EQ (selectedChannel (id), 0);
    EXPECT_EQ (views (*shown), "5:3 6:4 7:5 8:6 9:7");
    EXPECT_EQ (log.linesWith ("[ERROR]").joinIntoString ("\n"), "");
}

TEST_F (IrLoaderDual, TheSelectedChannelsBypassMasksTheKnobsTheOthersDimsItsSelector)
{
    ASSERT_TRUE (boot());
    auto shown = show (id);
    ASSERT_NE (shown, nullptr);
    report (id, 10, "CIR_B");
    const struct
    {
        bool first, second;
        int selected;
        const char* masks;
    } cases[] {
        { false, false, 0, "" },
        { true, false, 1, "other0" },
        { true, false, 0, "bypassMask" },
        { false, true, 0, "other1" },
        { false, true, 1, "bypassMask" },
        { true, true, 0, "bypassMask" },
        { true, true, 1, "bypassMask" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String ((int) c.first) + juce::String ((int) c.second) + " selected " + juce::String (c.selected));
        selectChannel (*shown, c.selected);
        reportSwitch (id, 0, c.first);
        reportSwitch (id, 8, c.second);
        EXPECT_EQ (bypassMasks (*shown), c.masks);
        EXPECT_EQ (part<juce::Button> (*shown, "bypassButton0")->getToggleState(), c.first);
        EXPECT_EQ (part<juce::Button> (*shown, "bypassButton1")->getToggleState(), c.second);
    }

    // The switch toggles its channel's bypass on the unit.
    reportSwitch (id, 8, false);
    EXPECT_EQ (sentBy (id, [&] { click (*shown, "bypassButton1"); }).joinIntoString (" "), "8=1");
}

TEST_F (IrLoaderDual, TheSceneModeIconsFollowTheUnitsSceneModesOfBothLoaders)
{
    ASSERT_TRUE (boot());
    const struct
    {
        int id, index;
        const char* icon;
    } cases[] {
        { id, 2, "irSceneModeIcon0" },        { id, 10, "irSceneModeIcon1" },        { id, 1, "invertSceneModeIcon0" },
        { id, 9, "invertSceneModeIcon1" },    { id, 0, "muteSceneModeIcon0" },       { id, 8, "muteSceneModeIcon1" },
        { 29001, 2, "irSceneModeIcon" },      { 29001, 1, "invertSceneModeIcon" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.icon);
        auto shown = show (c.id);
        ASSERT_NE (shown, nullptr);
        EXPECT_FALSE (visible (*shown, c.icon));
        reportSceneMode (c.id, c.index, true);
        EXPECT_TRUE (visible (*shown, c.icon));
        reportSceneMode (c.id, c.index, false);
        EXPECT_FALSE (visible (*shown, c.icon));
    }
}
