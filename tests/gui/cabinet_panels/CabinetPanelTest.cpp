// The cabinet panel under the grid over the simulated unit: its sections and room controls per
// cabinet family, its channels' IR names, menus, masks and phase, the microphone pads, the
// filters' graph, trying user IRs from its IR list, and the global bypass of its row.
#include "CabinetPanelsProgram.h"

#include "app/ui/layout/MicBackground.h"
#include "app/ui/layout/MicSlider.h"
#include "app/ui/panels/CategoryAndModelNameViewController.h"
#include "app/ui/panels/cabsim/CabsimPanelStrategy.h"
#include "app/ui/panels/parameters/DistanceButtonsViewController.h"
#include "velmo_layout/DrawableButton.h"

using namespace malvor::test;

namespace
{
using velmo::malvor::common::layout::MicBackground;
using velmo::malvor::common::layout::MicSlider;

// Adds two helpers to the shared program: one to change the section as a click would, one to turn
// a channel's IR menu into text that a single comparison can check.
struct CabinetPanel : CabinetPanelsProgram
{
    // Goes through the panel's action with the section's button as the sender. Sections count from
    // 0, so section 1 is "section1Button".
    void selectSection (Panel& shown, int section) { act (shown, "selectPanelSection", "section" + juce::String (section) + "Button"); }

    /** The IR menu as the channel fills it: "n:text" per item (a tick as "*"), headers as "[text]",
        "-" for the separator. */
    static juce::String menuOf (Channel& channel, unsigned long parameter)
    {
        // The channel fills a fresh menu that is not opened, so reading it leaves the panel as it
        // was.
        juce::PopupMenu menu;
        channel.fillIrMenu (menu, parameter);
        juce::StringArray shown;
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            // The custom entry is written as a word, so the expected texts do not depend on its
            // item number. A ticked third item named z reads "3:z*".
            const auto& item = it.getItem();
            if (item.isSectionHeader)
                shown.add ("[" + item.text + "]");
            else if (item.isSeparator)
                shown.add ("-");
            else
                shown.add ((item.itemID == Channel::customIrItem ? juce::String ("custom") : juce::String (item.itemID)) + ":" + item.text
                           + (item.isTicked ? "*" : ""));
        }
        return shown.joinIntoString (" ");
    }
};
} // namespace

TEST_F (CabinetPanel, EachFamilyHasItsSectionsAndItsRoomControlsFollowTheChannelAndRoomSwitches)
{
    ASSERT_TRUE (boot());
    // Opened after the boot and read at the end of the test, so an error logged while any of the
    // panels below is shown or switched fails it.
    LogCapture log;

    struct Case
    {
        int id;
        unsigned long pages;
        int roomSection; // -1: none
        int eqSection;
    };
    // With two pages the equalizer is section 1; where a room section exists it takes 1 and moves
    // the equalizer to 2. A room section of -1 equals no section, so the room controls are
    // expected hidden throughout.
    for (const auto& c : { Case { plain, 2, -1, 1 }, Case { plugin, 3, 1, 2 }, Case { sevrinCab, 2, -1, 1 }, Case { merrowX, 3, 1, 2 } })
    {
        SCOPED_TRACE (c.id);
        auto shown = show (c.id);
        ASSERT_NE (shown, nullptr);
        EXPECT_EQ (shown->getNumberOfPages(), c.pages);
        // The third button belongs to three-page panels alone.
        EXPECT_EQ (visible (*shown, "section2Button"), c.pages == 3);
        for (int section = 0; section < (int) c.pages; ++section)
        {
            selectSection (*shown, section);
            EXPECT_EQ (visible (*shown, "cabEqParams"), section == c.eqSection) << section;
            EXPECT_EQ (visible (*shown, "cabRoomReverbParams"), section == c.roomSection) << section;
            // Checks all the buttons for each chosen section, so a button that stays lit after
            // another was chosen is caught as well. Three pages make nine checks.
            for (int n = 0; n < (int) c.pages; ++n)
            {
                EXPECT_EQ (part<juce::Button> (*shown, "section" + juce::String (n) + "Button")->getToggleState(), n == section);
                EXPECT_EQ (visible (*shown, "section" + juce::String (n) + "ButtonTopHorizontalLine"), n == section);
            }
        }
        selectSection (*shown, 0);
    }

    // The plug-in rooms: a bypassed channel masks its room and level, a room off only its level.
    auto shown = show (plugin);
    ASSERT_NE (shown, nullptr);
    // Parameter 0 bypasses the left channel, and 24 below switches its room. The level is free
    // only with the channel playing and the room on, so ending the bypass frees the switch but not
    // yet the level.
    reportSwitch (plugin, 0, true);
    EXPECT_TRUE (masked (*shown, "roomLeftActive"));
    EXPECT_TRUE (masked (*shown, "roomLeftLevel"));
    reportSwitch (plugin, 0, false);
    EXPECT_FALSE (masked (*shown, "roomLeftActive"));
    EXPECT_TRUE (masked (*shown, "roomLeftLevel")) << "the left room is off";
    reportSwitch (plugin, 24, true);
    EXPECT_FALSE (masked (*shown, "roomLeftLevel"));
    // The right room has a switch of its own, still off, so turning on the left one must not free
    // the right level.
    EXPECT_TRUE (masked (*shown, "roomRightLevel"));

    // MerrowX: the rooms switched by 19 and 21, the distances CLOSE, MID and FAR on 24 and 25.
    shown = show (merrowX);
    ASSERT_NE (shown, nullptr);
    // Left first, then right. The masks of level and distance follow these two switches.
    EXPECT_EQ (shown->roomActiveParameters, (std::array<int, 2> { 19, 21 }));
    const std::pair<const char*, int> merrowControls[] = { { "roomLeftActive", 19 }, { "roomRightActive", 21 }, { "roomLeftLevel", 20 },
                                                           { "roomRightLevel", 22 }, { "roomLeftDistance", 24 }, { "roomRightDistance", 25 } };
    // Ties each control to its parameter by place: a container's controller is its name with
    // "ViewController" added. Swapped sides would show here as a wrong index.
    for (const auto& [container, index] : merrowControls)
    {
        auto control = std::dynamic_pointer_cast<velmo::malvor::common::ParameterViewController> (shown->findChild (juce::String (container) + "ViewController"));
        ASSERT_NE (control, nullptr) << container;
        EXPECT_EQ ((int) control->getParameterIndex(), index) << container;
    }
    auto distance = shown->findChild ("roomLeftDistanceViewController");
    ASSERT_NE (std::dynamic_pointer_cast<velmo::malvor::common::DistanceButtonsViewController> (distance), nullptr);
    // The three captions are joined so that one comparison covers a missing, wrong or exchanged
    // one.
    EXPECT_EQ (buttonText (*distance, "buttonClose") + buttonText (*distance, "buttonMid") + buttonText (*distance, "buttonFar"), "CLOSEMIDFAR");
    EXPECT_TRUE (masked (*shown, "roomLeftDistance")) << "room 19 is off";
    reportSwitch (merrowX, 19, true);
    EXPECT_FALSE (masked (*shown, "roomLeftDistance"));
    EXPECT_FALSE (masked (*shown, "roomLeftLevel"));

    // Tolvar: "ROOM SIZE" masked while both rooms are off or both channels bypassed.
    shown = show (tolvar);
    ASSERT_NE (shown, nullptr);
    auto size = shown->findChild ("roomSizeViewController");
    ASSERT_NE (size, nullptr);
    // This family has a single size for both rooms, so its mask depends on both sides together,
    // unlike the levels above.
    EXPECT_EQ (part<juce::Label> (*size, "name")->getText(), "ROOM SIZE");
    EXPECT_TRUE (masked (*shown, "roomSize")) << "both rooms off";
    // One room on is enough to free the size. Bypassing channel 0 then leaves it free, and
    // bypassing 8 as well masks it again although the room is still on.
    reportSwitch (tolvar, 26, true);
    EXPECT_FALSE (masked (*shown, "roomSize"));
    reportSwitch (tolvar, 0, true);
    EXPECT_FALSE (masked (*shown, "roomSize")) << "one channel still plays";
    reportSwitch (tolvar, 8, true);
    EXPECT_TRUE (masked (*shown, "roomSize")) << "both channels bypassed";
    EXPECT_TRUE (log.linesWith ("ERROR").isEmpty()) << log.linesWith ("ERROR").joinIntoString ("\n");
}

TEST_F (CabinetPanel, AChannelNamesItsIrMasksAMissingOneAndListsItsCabinetsIrsBySpeaker)
{
    ASSERT_TRUE (boot());

    // Stock IRs: the third token, after the family strategy's prefix.
    auto shown = show (tolvar);
    ASSERT_NE (shown, nullptr);
    // An IR's value has its parts joined by underscores: "Brenn Cab1_GR25_y" splits into cabinet,
    // speaker and name, and the name is what the button shows.
    EXPECT_EQ (buttonText (*channel (*shown, 0), "irButton"), "[GL25] Dyn");
    // Speakers GR25 {x, y} and VN30 {z}: headers, each group last item first, the custom entry ticked.
    auto left = channel (*shown, 0);
    // Numbers run on across the groups and headers take none: y is 1, x is 2 and z is 3. The
    // custom entry has the tick because the current IR is none of the three.
    EXPECT_EQ (menuOf (*left, 1), "[SPEAKER: Greenleaf 25] 1:y 2:x [SPEAKER: Vintner 30] 3:z - custom:Load custom IR...*");
    // A choice is given by its number in the menu. Item 1 therefore writes y, although x comes
    // first in the speaker's own order.
    EXPECT_EQ (sentBy ([&] { left->applyIrMenuChoice (1, 1); }), "1=Brenn Cab1_GR25_y");
    EXPECT_EQ (sentBy ([&] { left->applyIrMenuChoice (3, 1); }), "1=Brenn Cab1_VN30_z");
    // The unit's echoes of both writes, the last one last.
    stepUntil ([&] { return valueText (tolvar, 1) == "Brenn Cab1_VN30_z"; }, clock.now - start + 2000.0);
    // Lets the panel take in the value before the menu is read, so that the tick has moved from
    // the custom entry to z.
    settle (300.0);
    EXPECT_EQ (menuOf (*left, 1), "[SPEAKER: Greenleaf 25] 1:y 2:x [SPEAKER: Vintner 30] 3:z* - custom:Load custom IR...");
    // The last argument of sentBy() is the number of writes to expect. The menu ends at 3, so 7
    // must be dropped without one.
    EXPECT_EQ (sentBy ([&] { left->applyIrMenuChoice (7, 1); }, 0), "") << "no such item";
    EXPECT_FALSE (part<juce::Button> (*left, "irMenuButton")->getToggleState());

    shown = show (plain);
    ASSERT_NE (shown, nullptr);
    left = channel (*shown, 0);
    EXPECT_EQ (buttonText (*left, "irButton"), "Green 25");
    EXPECT_EQ (menuOf (*left, 1), "1:Blue 30 2:Green 25* - custom:Load custom IR...") << "one group without header";

    // User IRs, on the plug-in cabinet whose names of missing IRs are 29 and 30.
    shown = show (plugin);
    ASSERT_NE (shown, nullptr);
    left = channel (*shown, 0);
    // One reported IR with the name kept for it, and what the left channel must make of the pair.
    struct Case
    {
        const char* ir;
        const char* keptName;
        const char* button;
        const char* missingFile; // empty: the missing-IR view hidden
        bool alert, distanceMasked;
    };
    // CIR_A is in the library and shows its name. CIR_Z is not, so the kept "Studio" stands in and
    // "Studio.wav" is missing; a kept "default" counts as no name and brings the alert. The path's
    // file name is cut at its first dot, so "Room.A.wav" becomes "Room". The last case goes back
    // to a stock IR and must clear what the others left.
    const Case cases[] = {
        { "CIR_A", "", "IR A", "", false, true },
        { "CIR_Z", "Studio", "Studio", "Studio.wav", false, false },
        { "/media/p4/CustomIRs/Impulse Responses/Room.A.wav", "", "Room", "Room.wav", false, false },
        { "CIR_Z", "default", "Missing IR File", "", true, true },
        { "1_PLAIN_Green 25", "", "Green 25", "", false, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.ir + juce::String (" ") + c.keptName);
        // The name goes first, so it is already in place when the IR's change makes the channel
        // look for it.
        report (plugin, 29, c.keptName);
        report (plugin, 1, c.ir);
        EXPECT_EQ (buttonText (*left, "irButton"), c.button);
        EXPECT_EQ (visible (*left, "missingIRMaskLeft"), juce::String (c.missingFile).isNotEmpty());
        if (juce::String (c.missingFile).isNotEmpty())
        {
            EXPECT_EQ (part<juce::Label> (*left, "missingIrName")->getText(), c.missingFile);
        }
        EXPECT_EQ (visible (*left, "missingIrIcon"), c.alert);
        // The missing-IR view covers the knobs; otherwise a user IR masks distance and position.
        if (juce::String (c.missingFile).isEmpty())
        {
            // 4 and 5 are the left channel's distance and position, the same two values its
            // microphone pad sets.
            EXPECT_EQ (masked (*left, "parameter4"), c.distanceMasked);
            EXPECT_EQ (masked (*left, "parameter5"), c.distanceMasked);
        }
        // Only the "CIR_" form counts here. The case with a file path leaves the pad enabled at
        // full strength, although its IR is missing too.
        const bool user = juce::String (c.ir).startsWith ("CIR_");
        auto pad = part<MicSlider> (*shown, "cabsimLeftMic");
        EXPECT_EQ (pad->isEnabled(), ! user);
        EXPECT_NEAR (pad->getAlpha(), user ? 0.5f : 1.0f, 0.01f);
    }
    // The right channel is untouched: its own IR, no masks.
    EXPECT_EQ (buttonText (*channel (*shown, 1), "irButton"), "Green 25");
    EXPECT_FALSE (visible (*channel (*shown, 1), "missingIRMaskRight"));
    // A user IR the library has names the custom entry, ticked.
    report (plugin, 1, "CIR_B");
    // Just the end is compared, as the stock items before it do not matter. The IR's own name
    // replaces "Load custom IR..." in the entry.
    EXPECT_TRUE (menuOf (*left, 1).endsWith ("- custom:IR B*"));
    // The knobs' names: BALANCE on no cabinet here but the stereo ones.
    EXPECT_EQ (part<juce::Label> (*shown->findChild ("cabsimLeftChannelPanelViewController")->findChild ("parameter3ViewController"), "name")->getText(), "PAN");
    shown = show (merrowX);
    EXPECT_EQ (part<juce::Label> (*channel (*shown, 1)->findChild ("parameter11ViewController"), "name")->getText(), "BALANCE");
}

// Two ways to the same half turn: animated when the switch arrives at a visible panel, at once
// when the panel is built with the switch already on.
TEST_F (CabinetPanel, ThePhaseTurnsHalfARoundWhenTheUnitSwitchesItAndStandsTurnedWhenShown)
{
    ASSERT_TRUE (boot());
    auto shown = show (plain);
    ASSERT_NE (shown, nullptr);
    auto left = channel (*shown, 0);
    auto button = part<velmo::layout::DrawableButton> (*left, "phaseButton");
    EXPECT_FLOAT_EQ (button->getImageRotation(), 0.0f);
    reportSwitch (plain, 6, true);
    ASSERT_NE (left->getPhaseAnimation(), nullptr);
    // The button's state changes with the report itself; only the picture takes its time to
    // follow.
    EXPECT_TRUE (button->getToggleState());
    settle (200.0);
    // The turn runs to minus pi. The bounds leave out both ends, so a picture that has not started
    // or has already arrived after 200 ms fails.
    EXPECT_LT (button->getImageRotation(), -0.1f);
    EXPECT_GT (button->getImageRotation(), -3.1f) << "half way";
    settle (400.0);
    EXPECT_NEAR (button->getImageRotation(), -3.1415927f, 1.0e-4f);

    // Shown again: turned at once.
    show (plugin);
    shown = show (plain);
    // The channel has to be fetched again, since the earlier pointer belongs to the panel shown
    // before.
    left = channel (*shown, 0);
    EXPECT_NEAR (part<velmo::layout::DrawableButton> (*left, "phaseButton")->getImageRotation(), -3.1415927f, 1.0e-4f);
    // No animation may exist here, or the picture would turn each time the user came back to the
    // cabinet.
    EXPECT_EQ (left->getPhaseAnimation(), nullptr);
}

TEST_F (CabinetPanel, TheMicrophonePadsWritePositionAndDistanceAndFollowTheUnit)
{
    ASSERT_TRUE (boot());
    auto shown = show (plain);
    ASSERT_NE (shown, nullptr);
    // The pads' action names the panel by its place in the program.
    const auto path = "/connectionStateViewController/mainViewController/sectionsViewController/gridViewController/gridModelPanelViewController/"
                      "cabsimPanelViewController";
    // The action below is sent to whatever this path leads to, so it must be the very panel that
    // is on show.
    EXPECT_EQ (shown->getRoot()->findByPath (path), shown.get());

    struct Case
    {
        const char* pad;
        float x, y;
        const char* sent;
    };
    // The pad's x runs against the position: 0.25 is written as 1 - 0.25 = 0.75, while y goes out
    // unchanged as the distance. Position is sent before distance, and the right channel's
    // parameters lie 8 above the left's.
    for (const auto& c : { Case { "cabsimLeftMic", 0.25f, 0.8f, "5=0.75 4=0.8" }, Case { "cabsimRightMic", 0.25f, 0.8f, "13=0.75 12=0.8" } })
    {
        auto pad = part<MicSlider> (*shown, c.pad);
        ASSERT_NE (pad, nullptr);
        // Placing the pad writes nothing by itself; the action reads the place from the pad passed
        // as its sender.
        pad->setPosition (c.x, c.y);
        EXPECT_EQ (sentBy ([&] { shown->getRoot()->findByPath (path)->performAction ("setMic", { pad.get(), {} }); }, 2), c.sent) << c.pad;
    }
    // The unit's position and distance move the pad back.
    report (plain, 5, 0.4f, "0.4");
    report (plain, 4, 0.1f, "0.1");
    auto pad = part<MicSlider> (*shown, "cabsimLeftMic");
    // The same reversal on the way back: a position of 0.4 puts the pad at x 0.6. A sign wrong in
    // one direction would make the pad jump after a drag.
    EXPECT_NEAR (pad->getPosition().x, 0.6f, 1.0e-4f);
    EXPECT_NEAR (pad->getPosition().y, 0.1f, 1.0e-4f);

    // A bypassed channel dims its pad, still usable.
    reportSwitch (plain, 8, true);
    auto right = part<MicSlider> (*shown, "cabsimRightMic");
    // Differs from a user IR, which dims the pad to the same 0.5 but also disables it.
    EXPECT_TRUE (right->isEnabled());
    EXPECT_NEAR (right->getAlpha(), 0.5f, 0.01f);
    EXPECT_NEAR (part<MicBackground> (*shown, "cabsimRightMicBackground")->getAlpha(), 0.5f, 0.01f);
    // The mask covers the channel's controls and leaves its top bar free.
    EXPECT_TRUE (visible (*channel (*shown, 1), "panelDisabledMask"));
    EXPECT_FALSE (visible (*channel (*shown, 1), "topBarDisabledMask"));
    // A wrong sender is refused.
    LogCapture log;
    // The sender is a component of another type. The action must notice the failed cast and log it
    // once instead of using the pointer.
    act (*shown, "setMic", "cabEqResponse");
    EXPECT_EQ (log.linesWith ("CANNOT CAST COMPONENT: cabEqResponse").size(), 1);
}

TEST_F (CabinetPanel, TheFiltersGraphShowsTheirStatesAndADragMovesTheSelectedOneWithinItsRange)
{
    ASSERT_TRUE (boot());
    auto shown = show (plain);
    ASSERT_NE (shown, nullptr);
    act (*shown, "selectPanelSection", "section1Button");
    // A reference to the panel's own calculator, so the checks after each report see the bands as
    // they are then.
    const auto& eq = shown->getEqCalculator();
    // A filter at the bottom of its range counts as switched off and leaves the curve; any higher
    // value, as below, brings it back.
    report (plain, 16, 0.0f, "20");
    EXPECT_FALSE (eq.getBand (0).enabled) << "the high-pass filter at \"OFF\"";
    EXPECT_TRUE (eq.getBand (1).enabled);
    report (plain, 16, 0.5f, "1010");
    EXPECT_TRUE (eq.getBand (0).enabled);
    ASSERT_GT (eq.getNumPoints(), 0u) << "the graph told its size";

    // Band 1 selected: a drag moves 17 only; outside the graph it stops at the ends.
    shown->setSelectedBand (1, false);
    // There is no sender; the place is passed as fractions of the graph's width and height. The
    // height stays at 0.5, since these drags test the frequency.
    const auto drag = [&] (double x) { return sentBy ([&] { shown->performAction ("setResponse", { nullptr, juce::Array<juce::var> { x, 0.5 } }); }); };
    EXPECT_TRUE (drag (0.5).startsWith ("17=")) << "the low-pass filter";
    // The grid runs from 20 to 20000, and its middle lies under 1000, where this filter's range
    // begins, so the value is raised to 1000.
    EXPECT_TRUE (holdsSoon (plain, 17, 1000.0)) << "the middle of the grid, below the low-pass filter's minimum";
    // The other band's value is still the one reported above, so the drag did not touch it.
    EXPECT_EQ (valueText (plain, 16).getDoubleValue(), 1010.0);
    drag (1.7);
    // 1.7 is held at the right end, 1, which is the grid's 20000; -3 below is held at 0 and gives
    // 20.
    EXPECT_TRUE (holdsSoon (plain, 17, 20000.0));
    shown->setSelectedBand (0, false);
    drag (-3.0);
    EXPECT_TRUE (holdsSoon (plain, 16, 20.0)) << "the lowest grid frequency, at the parameter's minimum";
    // Before the graph has a size nothing is written.
    shown->setGraphSize (0, 0);
    // Without a size the grid has no points, so a place of 0.7 stands for no frequency and must
    // not turn into a write.
    EXPECT_EQ (sentBy ([&] { shown->performAction ("setResponse", { nullptr, juce::Array<juce::var> { 0.7, 0.5 } }); }, 0), "");

    // The knobs' names and values laid out about the middle of their 104-pixel places.
    for (const auto& [container, shift] : { std::pair<const char*, int> { "lpfParameter", 0 }, std::pair<const char*, int> { "hpfParameter", 4 } })
    {
        auto knob = shown->findChild (juce::String (container) + "ViewController");
        ASSERT_NE (knob, nullptr);
        EXPECT_EQ (part (*shown, container)->getWidth(), 104);
        EXPECT_EQ (part (*knob, "knob")->getWidth(), 60);
        auto name = part<juce::Label> (*knob, "name");
        const int t = (int) name->getFont().getStringWidthFloat (name->getText());
        // The places below hold for short names only, so the test stops here if the font makes the
        // name too wide.
        ASSERT_LT (t, 30) << "not wider than half the knob";
        // 52 is half of 104. A name 20 wide without shift starts at 52 - 20 - 8 = 24 and, being 32
        // wide with its margin, ends at 56. That end is the same for any length, which keeps the
        // name beside its value.
        EXPECT_EQ (name->getX(), 52 - t + shift - 8) << container;
        EXPECT_EQ (name->getWidth(), t + 12);
        EXPECT_EQ (part (*knob, "knobValueLabel")->getX(), 50 + shift) << container;
    }
    EXPECT_EQ (part<juce::Label> (*shown->findChild ("outputParameterViewController"), "name")->getText(), "OUTPUT VOLUME");
}

TEST_F (CabinetPanel, AUserIrTriedFromTheListIsPutBackByCancelAndOnlyAChannelsIrTakesAPick)
{
    ASSERT_TRUE (boot());
    auto shown = show (plain);
    ASSERT_NE (shown, nullptr);
    report (plain, 1, "CIR_A");

    // Shown: the list loads into no IR until a channel's menu opens it.
    EXPECT_EQ ((int) grid()->getGridModel()->get ("cabsimChannelToLoadIrOn"), 0);
    {
        LogCapture log;
        // Shows the list without going through a channel's menu, which leaves the target at 0. A
        // pick and a cancel then have nothing to write, but the cancel still has to close the
        // list.
        grid()->getGridModel()->set ("irLoaderListVisible", true);
        settle();
        EXPECT_EQ (sentBy ([&] { shown->irSelected (ir (*shown, "B"), false); }, 0), "");
        EXPECT_EQ (sentBy ([&] { act (*shown, "cancelSelection", "cancelSelection"); }, 0), "");
        EXPECT_FALSE (log.linesWith ("\"cabsimChannelToLoadIrOn\" is 0").isEmpty());
        EXPECT_FALSE (listOpen());
    }

    // The left channel's custom entry opens the list on its IR.
    channel (*shown, 0)->applyIrMenuChoice (Channel::customIrItem, 1);
    settle();
    ASSERT_TRUE (listOpen());
    EXPECT_EQ ((int) grid()->getGridModel()->get ("cabsimChannelToLoadIrOn"), 1);
    EXPECT_EQ (part (*shown, "customIrView")->getHeight(), 415);
    EXPECT_TRUE (visible (*shown, "customIrView"));
    // The panel moves down by 383 to make room, 32 less than the list's height of 415. Both go
    // back to 0 on closing.
    EXPECT_EQ (part (*shown, "cabsimPanelContainer")->getY(), 383);
    EXPECT_TRUE (visible (*shown, "cancelSelection") && visible (*shown, "saveSelection"));

    // A pick is written at once so that it can be heard. The flag tells a double click from a
    // single one.
    EXPECT_EQ (sentBy ([&] { shown->irSelected (ir (*shown, "B"), false); }), "1=CIR_B");
    EXPECT_EQ (gridText ("irLoaderIrToReplace"), "CIR_A");
    EXPECT_EQ (gridText ("irLoaderAuditionedIr"), "CIR_B");
    // The IR to go back to and the one being tried are both marked in the list, and the audition
    // mark tells them apart.
    EXPECT_TRUE (shown->isItemSelected (ir (*shown, "A")) && shown->isItemSelected (ir (*shown, "B")));
    EXPECT_TRUE (shown->isItemAuditioned (ir (*shown, "B")));
    EXPECT_EQ (sentBy ([&] { shown->irSelected (ir (*shown, "C"), false); }), "1=CIR_C");
    // The second pick must not replace this with CIR_B, or cancelling would return to an IR that
    // was merely tried.
    EXPECT_EQ (gridText ("irLoaderIrToReplace"), "CIR_A");
    EXPECT_EQ (sentBy ([&] { act (*shown, "cancelSelection", "cancelSelection"); }), "1=CIR_A");
    // Both texts are joined, so an empty result proves both are cleared and the next opening
    // starts afresh.
    EXPECT_EQ (gridText ("irLoaderIrToReplace") + gridText ("irLoaderAuditionedIr"), "");
    EXPECT_FALSE (listOpen());
    EXPECT_EQ (part (*shown, "cabsimPanelContainer")->getY(), 0);
    EXPECT_EQ (part (*shown, "customIrView")->getHeight(), 0);

    // The right channel's, kept with "Done"; a double click keeps and closes half a second later.
    channel (*shown, 1)->applyIrMenuChoice (Channel::customIrItem, 9);
    settle();
    EXPECT_EQ (sentBy ([&] { shown->irSelected (ir (*shown, "B"), false); }), "9=CIR_B");
    // The pick is already in the unit, so keeping it sends nothing; it just drops the way back and
    // closes the list.
    EXPECT_EQ (sentBy ([&] { act (*shown, "saveSelection", "saveSelection"); }, 0), "");
    EXPECT_EQ (valueText (plain, 9), "CIR_B");
    EXPECT_FALSE (listOpen());
    channel (*shown, 1)->applyIrMenuChoice (Channel::customIrItem, 9);
    settle();
    EXPECT_EQ (sentBy ([&] { shown->irSelected (ir (*shown, "C"), true); }), "9=CIR_C");
    // The list is still open after 300 ms and closed after 600, which brackets the delay of half a
    // second without resting on its exact end.
    settle (300.0);
    EXPECT_TRUE (listOpen());
    settle (300.0);
    EXPECT_FALSE (listOpen());
}

TEST_F (CabinetPanel, TheGlobalBypassOfTheCabinetsRowMarksItsName)
{
    ASSERT_TRUE (boot());
    // This cabinet stands in the second row, so the row 2 flag is the one that concerns it.
    auto shown = show (secondPlain);
    ASSERT_NE (shown, nullptr);
    auto name = std::dynamic_pointer_cast<velmo::malvor::common::CategoryAndModelNameViewController> (
        shown->getChildPanelController (velmo::malvor::common::CategoryAndModelNameViewController::defaultChildType));
    ASSERT_NE (name, nullptr);
    // Sends both flags together, waits until the settings hold them and tells whether the name's
    // tooltip has the bypass text.
    const auto rows = [&] (bool first, bool second) {
        pb::GeneralSettingsMessage message;
        message.set_action (pb::MessageAction::UPDATE);
        message.mutable_global_bypass_cab()->set_row1 (first);
        message.mutable_global_bypass_cab()->set_row2 (second);
        unit->send (UnitFrame::of (velmo::malvor::usb::MalvorMessageType::GeneralSettings, message));
        auto settings = velmo::malvor::common::getCurrentMainModelNode ("deviceSettings");
        // The limit counts from the start of the program's clock, so the time already passed is
        // added to the two seconds allowed.
        stepUntil ([&] { return static_cast<bool> (settings->get ("row1CabBypassed")) == first && static_cast<bool> (settings->get ("row2CabBypassed")) == second; },
                   clock.now - start + 2000.0);
        // The settings change first and the tooltip follows, so it is read after a short wait.
        settle (50.0);
        return name->getTooltipText().contains ("GLOBALLY BYPASSED");
    };
    EXPECT_FALSE (rows (true, false)) << "another row";
    EXPECT_TRUE (rows (false, true)) << "the second chain's row";
    // Run after the marked case, so this shows that the text is taken away again.
    EXPECT_FALSE (rows (false, false));
}
