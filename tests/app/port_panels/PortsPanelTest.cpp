// The rear panel over the simulated unit: what each jack sends with and without Shift and
// Command, in both layouts and both directions; the jacks' menus; plugged and hovered looks;
// the Shift tooltips of the outputs; the output links reaching the unit.
#include "PortPanelsFixture.h"

#include "app/program/IOUtils.h"
#include "app/program/ProgramNodes.h"
#include "app/ui/shell/InputState.h"
#include "support/LogCapture.h"
#include "velmo_layout/Menu.h"

namespace malvor::test
{
namespace
{
namespace IOUtils = velmo::malvor::common::IOUtils;
using velmo::malvor::common::InputState;
using velmo::malvor::common::PortsPanelViewController;

// Checks a jack press by what reaches the unit: a test marks the grid messages, performs the
// action and compares the port changes that came after the mark.
class PortsPanelTest : public PortPanelsFixture
{
protected:
    /** "in N" or "out N" for every port change the unit received since the mark. */
    juce::StringArray portChangesSince (size_t since)
    {
        juce::StringArray lines;
        for (const auto& message : gridSince (since))
            for (const auto& chain : message.preset().chains())
            {
                // Tests for presence and not for a value, so a port explicitly set to 0 is listed
                // as "in 0", while a chain that says nothing about its ports adds no line.
                if (chain.has_in_portid())
                    lines.add ("in " + juce::String ((int) chain.in_portid()));
                if (chain.has_out_portid())
                    lines.add ("out " + juce::String ((int) chain.out_portid()));
            }
        return lines;
    }
};

// Runs the same steps for each row of the table: open the panel, compare the jack's enabled state,
// perform the action under the given modifiers and compare the port sent.
TEST_F (PortsPanelTest, EachJackSendsItsPortAndTheOtherDirectionsJacksSendNothing)
{
    const auto shift = juce::ModifierKeys::shiftModifier;
    const auto command = juce::ModifierKeys::commandModifier;
    struct Case
    {
        bool input;
        const char* layout;
        const char* jack;
        int modifiers;
        const char* sent; // empty: nothing
    };
    // The modifiers pick between a jack's ports. On output1 no key sends 4, that jack alone; Shift
    // sends 1, the pair made of 4 and 5; Shift with Command sends 19, which breaks down into the
    // same two. On the Udra layout send1 and return1 send the ids 3 and 6 without any key, where
    // the Pm layout needs Shift on send2 to send 3.
    const Case cases[] {
        { false, "portsPanelPmView.xml", "output1", 0, "out 4" },
        { false, "portsPanelPmView.xml", "output1", shift, "out 1" },
        { false, "portsPanelPmView.xml", "output1", shift | command, "out 19" },
        { false, "portsPanelPmView.xml", "output4", shift, "out 2" },
        { false, "portsPanelPmView.xml", "send2", shift, "out 3" },
        { false, "portsPanelPmView.xml", "usb", shift, "out 22" },
        { true, "portsPanelPmView.xml", "input1", shift, "in 3" },
        { true, "portsPanelPmView.xml", "return2", 0, "in 5" },
        { true, "portsPanelPmView.xml", "usb", 0, "in 8" },
        { true, "portsPanelUdraView.xml", "return1", 0, "in 6" },
        { false, "portsPanelUdraView.xml", "send1", 0, "out 3" },
        // An input panel never changes the path's output, nor an output panel its input.
        { true, "portsPanelPmView.xml", "output1", shift | command, "" },
        { true, "portsPanelUdraView.xml", "send1", 0, "" },
        { false, "portsPanelPmView.xml", "input1", 0, "" },
    };
    for (const auto& c : cases)
    {
        auto panel = openPorts (c.input, 0, c.layout);
        ASSERT_NE (panel, nullptr) << c.jack;
        auto* button = jack (*panel, c.jack);
        ASSERT_NE (button, nullptr) << c.jack << " in " << c.layout;
        // A jack is enabled exactly when the case expects a port from it.
        EXPECT_EQ (button->isEnabled(), juce::String (c.sent).isNotEmpty()) << c.jack;

        // Taken before the action, so that messages from opening the panel are not counted.
        const auto since = gridMark();
        // Replaces the keyboard state until the end of this pass. The function refers to the
        // loop's case, which outlives it.
        const InputState::ScopedSource keys ([&c] { return juce::ModifierKeys (c.modifiers); });
        // Performed directly and not through a click, so the disabled jacks reach the handler too
        // and it has to refuse them itself.
        panel->performAction ("selectPort", { button, {} });
        if (juce::String (c.sent).isNotEmpty())
        {
            ASSERT_TRUE (gridArrived (since, 1)) << c.jack;
            // Comparing the whole list also fails when a second port change comes along with the
            // expected one.
            EXPECT_EQ (portChangesSince (since), juce::StringArray (c.sent)) << c.jack << " " << c.modifiers;
        }
        else
        {
            // There is no message to wait for, so pending work is run before the list is expected
            // to be empty.
            flush();
            EXPECT_TRUE (portChangesSince (since).isEmpty()) << c.jack;
        }
        // Taken down here so that the next case opens a panel with its own direction and layout.
        // Clearing the list keeps the teardown from removing this one again.
        manager.getRootViewController()->removeChild (panel);
        openedPanels.clear();
    }
}

// Reads the static menu table alone, so no panel is opened.
TEST_F (PortsPanelTest, TheMenusHoldTheMonoAndStereoChoicesOfTheirJack)
{
    // Flattens a jack's groups into one string, such as "MONO style: 8 9 | STEREO style: 3", so
    // one comparison covers headings, item styles, ids and their order. A button missing from the
    // table gives an empty string.
    const auto ids = [] (bool input, const char* button)
    {
        juce::StringArray groups;
        const auto table = PortsPanelViewController::buildPortMenuTable (input);
        const auto found = table.find (button);
        if (found != table.end())
            for (const auto& group : found->second)
            {
                juce::String line = group.heading + " " + group.itemStyle + ":";
                for (int id : group.ids)
                    line << " " << id;
                groups.add (line);
            }
        return groups.joinIntoString (" | ");
    };
    EXPECT_EQ (ids (true, "usbButton"), "MONO portsPanelUsbMenuItem: 8 9 10 11 | STEREO portsPanelUsbMenuItem: 12 13");
    EXPECT_EQ (ids (true, "return1Button"), "MONO portsPanelFxReturnMenuItem: 4 5 | STEREO portsPanelFxReturnMenuItem: 6");
    // The order is part of the check: the pair 22, made of 20 and 21, comes before 14 (10 and 11)
    // and 15 (12 and 13), as their mono parts do.
    EXPECT_EQ (ids (false, "usbButton"), "MONO portsPanelUsbMenuItem: 20 21 10 11 12 13 | STEREO portsPanelUsbMenuItem: 22 14 15");
    EXPECT_EQ (ids (false, "send1Button"), "MONO portsPanelFxSendMenuItem: 8 9 | STEREO portsPanelFxSendMenuItem: 3");
    // This jack has no menu, so its ports are reached by the modifier keys.
    EXPECT_EQ (ids (false, "output1Button"), "");
}

// Intercepts the popup menu, compares its texts with the names from the io model, then runs one
// item's action and checks the port that arrives.
TEST_F (PortsPanelTest, AJacksMenuShowsTheLongNamesOfItsGroupsAndAChoiceSendsIt)
{
    struct Case
    {
        bool input;
        const char* button;
        std::vector<int> ids; // 0: a group heading
        int chosen;
        const char* sent;
    };
    // The ids repeat the groups of the menu table, with a 0 where each heading stands. The first
    // case thus expects MONO, six names, STEREO and three names.
    const Case cases[] = { { false, "usbButton", { 0, 20, 21, 10, 11, 12, 13, 0, 22, 14, 15 }, 21, "out 21" },
                           { true, "usbButton", { 0, 8, 9, 10, 11, 0, 12, 13 }, 13, "in 13" } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.button + juce::String (c.input ? " in" : " out"));
        auto panel = openPorts (c.input);
        ASSERT_NE (panel, nullptr);
        auto io = mainModel().getSubModel ("io");
        juce::StringArray expected, shown;
        const char* headings[] = { "MONO", "STEREO" };
        int heading = 0;
        // Each 0 takes the next heading, so a case can hold at most two of them.
        for (int id : c.ids)
            expected.add (id == 0 ? juce::String (headings[heading++])
                                  : c.input ? IOUtils::getInputLongName (io.get(), id) : IOUtils::getOutputLongName (io.get(), id));
        std::function<void()> choice;
        int menus = 0;
        // Called in place of showing the menu. It captures the locals by reference, so it must not
        // stay installed once they are gone.
        velmo::layout::Menu::setPresenter ([&] (juce::PopupMenu& menu, const juce::PopupMenu::Options&, std::function<void (int)> done) {
            ++menus;
            for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            {
                const auto& item = it.getItem();
                shown.add (item.text);
                const auto chosenText = c.input ? IOUtils::getInputLongName (io.get(), c.chosen) : IOUtils::getOutputLongName (io.get(), c.chosen);
                // Headings are skipped, and the action is copied out because it is run after the
                // menu itself is gone.
                if (! item.isSectionHeader && item.text == chosenText)
                    choice = item.action;
            }
            // A result of 0 means the menu was dismissed, so nothing is chosen until the test runs
            // the action itself.
            done (0);
        });
        const auto since = gridMark();
        // The jack is fixed to usb, as in both cases; the button name in the table only labels the
        // trace.
        panel->performAction ("showSelectPortMenu", { jack (*panel, "usb"), {} });
        // Reset before the first assertion that follows, since a failed one returns from the test
        // while the presenter still refers to its locals.
        velmo::layout::Menu::setPresenter ({});
        ASSERT_EQ (menus, 1);
        // An id without a name would give the same empty text in both lists, and the comparison
        // below would pass.
        EXPECT_FALSE (expected.contains ({})) << "every id has a long name";
        EXPECT_EQ (shown, expected);
        ASSERT_TRUE (choice != nullptr);
        choice();
        ASSERT_TRUE (gridArrived (since, 1));
        EXPECT_EQ (portChangesSince (since), juce::StringArray (c.sent));
        manager.getRootViewController()->removeChild (panel);
        openedPanels.clear();
    }
}

// Opens the output panel on a path without an output, where the ports panel appears as its child,
// and tries each layout name on it.
TEST_F (PortsPanelTest, OnlyTheTwoShippedDiagramsLoadAndAnotherNameShowsNone)
{
    struct Case
    {
        const char* file;
        bool shown;
    };
    // The match is on the whole name: a shipped file name with a relative path in front is refused
    // like an unknown or empty one.
    for (const auto& c : { Case { "portsPanelPmView.xml", true }, Case { "portsPanelUdraView.xml", true }, Case { "portsPanelOther.xml", false },
                           Case { "../portsPanelPmView.xml", false }, Case { "", false } })
    {
        SCOPED_TRACE (c.file);
        // Begins before the panel is opened, because the line about the layout is written during
        // the load.
        LogCapture log;
        auto output = openPanel ("outputPanelViewController.xml", false, 1, c.file); // path 2 has no output
        ASSERT_NE (output, nullptr);
        auto ports = output->findChild ("portsPanelViewController");
        // A child that is absent and a child whose view did not load both count as not shown.
        EXPECT_EQ (ports != nullptr && ports->isViewLoaded(), c.shown);
        if (c.shown) // the second return is on the two-loop diagram only
            EXPECT_EQ (jack (*ports, "return2") != nullptr, juce::String (c.file) == "portsPanelPmView.xml");
        EXPECT_EQ (log.linesWith ("UNKNOWN LAYOUT FILE").size(), c.shown ? 0 : 1) << log.lines().joinIntoString ("\n");
        manager.getRootViewController()->removeChild (output);
        openedPanels.clear();
    }
}

// Covers how the two looks combine: hovering wins over plugged, and the plugged look comes back
// when the hover moves on.
TEST_F (PortsPanelTest, APluggedJackShowsPressedAndAHoveredPairHighlightsBothJacks)
{
    auto panel = openPorts (true);
    ASSERT_NE (panel, nullptr);
    auto* input1 = jack (*panel, "input1");
    auto* input2 = jack (*panel, "input2");
    ASSERT_NE (input1, nullptr);
    ASSERT_NE (input2, nullptr);

    deviceSettings()->getSubModel ("input2Settings")->set ("plugged", true);
    flush();
    EXPECT_EQ (input2->getState(), juce::Button::buttonDown);
    EXPECT_EQ (input1->getState(), juce::Button::buttonNormal);

    auto grid = mainModel().getSubModel ("grid");
    // Input 3 is the pair that Shift sends from input1, so both jacks light up. The plugged input2
    // goes from down to over.
    grid->set ("hoverInputPort", 3);
    flush();
    EXPECT_EQ (input1->getState(), juce::Button::buttonOver);
    EXPECT_EQ (input2->getState(), juce::Button::buttonOver);

    // Moving to another input gives the old pair's jacks their own look before the new one lights.
    grid->set ("hoverInputPort", 1);
    flush();
    EXPECT_EQ (input1->getState(), juce::Button::buttonOver);
    EXPECT_EQ (input2->getState(), juce::Button::buttonDown);

    // Port -1 stands for no hover, which leaves just the plugged state to show.
    grid->set ("hoverInputPort", -1);
    flush();
    EXPECT_EQ (input1->getState(), juce::Button::buttonNormal);
    EXPECT_EQ (input2->getState(), juce::Button::buttonDown);
}

// Sends the modifier change by hand and checks the text and the widths of both output tooltips,
// first with Shift and then without it.
TEST_F (PortsPanelTest, ShiftOverAnOutputJackOffersMultipleOutputsWithTheCommandSign)
{
    auto panel = openPorts (false);
    ASSERT_NE (panel, nullptr);
    struct Case
    {
        bool shift;
        const char* text;
        int label;
        int view;
        int icon;
    };
    // The widths belong together: with Shift the label grows by 109 - 75 = 34 and the icon by 21,
    // and the tooltip by their sum, 298 - 243 = 55. The second case shows that releasing Shift
    // takes all three back.
    for (const Case c : { Case { true, "Multiple outputs", 109, 298, 21 }, Case { false, "Stereo pair", 75, 243, 0 } })
    {
        const InputState::ScopedSource keys ([&c] { return c.shift ? juce::ModifierKeys (juce::ModifierKeys::shiftModifier) : juce::ModifierKeys(); });
        // The action names output1 alone, yet output4's tooltip has to follow as well.
        panel->performAction ("modifierKeysChanged", { jack (*panel, "output1"), {} });
        for (const char* o : { "output1", "output4" })
        {
            auto* label = part<velmo::layout::TextLabel> (*panel, juce::String (o) + "TooltipLabel");
            ASSERT_NE (label, nullptr) << o;
            EXPECT_EQ (label->getText(), c.text) << o;
            EXPECT_EQ (label->getWidth(), c.label) << o;
            EXPECT_EQ (part<juce::Component> (*panel, juce::String (o) + "Tooltip")->getWidth(), c.view) << o;
            EXPECT_EQ (part<juce::Component> (*panel, juce::String (o) + "ttCmd")->getWidth(), c.icon) << o;
        }
    }
}

// Clicks the link button of outputs 1 and 2 and follows the new state to the unit and back to the
// button.
TEST_F (PortsPanelTest, TheOutputLinksSendTheirNewState)
{
    auto panel = openPorts (false);
    ASSERT_NE (panel, nullptr);
    auto* link = part<velmo::layout::DrawableButton> (*panel, "linked12Button");
    ASSERT_NE (link, nullptr);
    ASSERT_TRUE (link->isEnabled());
    // Read before the click, so the test holds whichever state the settings start in.
    const bool before = deviceSettings()->get<bool> ("output12Linked");

    const auto since = mark (Type::IOSettings);
    // triggerClick posts the click to the message loop instead of running it at once, so the
    // message has to be waited for.
    link->triggerClick();
    ASSERT_TRUE (unitReceived (Type::IOSettings, since + 1));
    const auto sent = received<pb::IOSettingsMessage> (Type::IOSettings, since);
    ASSERT_FALSE (sent.empty());
    // An absent flag would read as false and could pass for a link that was switched off, so its
    // presence is checked first.
    ASSERT_TRUE (sent.back().has_xlr1_2_linked());
    EXPECT_EQ (sent.back().xlr1_2_linked(), ! before);
    EXPECT_EQ (link->getToggleState(), ! before);
}
} // namespace
} // namespace malvor::test
