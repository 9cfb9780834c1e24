// The panel header over the simulated unit: the bypass and mute buttons, a pedal on the
// bypass, the scene-mode menu, pedal assignments, the pedal type combo and the layout of
// pedal-assignment mode.
#include "BlockPanelFixture.h"

#include "app/program/ProgramNodes.h"
#include "velmo_layout/DrawableSwitch.h"
#include "velmo_layout/TextButton.h"

using namespace malvor::test;

namespace
{
// Small accessors over the base fixture for the tests of the header. Each test opens the panel,
// selects a slot or a split point, writes the state it needs into the program model and then binds
// the panel before it looks at components or sent messages.
struct PanelHeader : BlockPanelFixture
{
    // The node holds what belongs to a grid column: its mute and one bypass per scene. The pedal
    // is not here; it sits on the block's own bypass parameter.
    std::shared_ptr<velmo::malvor::program::ColBypass> columnBypass (int chain, int column)
    {
        return program().getBypass (chain)->getColBypass (column);
    }

    // Writes the three inputs of the header for slot (0, 0): mute for the whole column, bypass for
    // the selected scene only, and the pedal number, where 0 means none. It changes the model
    // only, so the tests bind again before they check the buttons.
    void setBlockState (bool bypassed, bool muted, int pedal)
    {
        auto column = columnBypass (0, 0);
        column->setMute (muted);
        column->getSceneBypass (gridController->getSelectedScene())->set ("bypass", bypassed);
        testParameter (bypass)->set ("expression", pedal);
    }

    // A component that is not in the layout reads as hidden. isVisible() is the component's own
    // flag, so a visible button inside a hidden wrapper still counts as shown.
    bool shown (const juce::String& id)
    {
        auto* c = component<juce::Component> (id);
        return c != nullptr && c->isVisible();
    }

    // The marker text keeps a missing button apart from one whose text is empty.
    juce::String textOf (const juce::String& id)
    {
        auto* button = component<juce::Button> (id);
        return button != nullptr ? button->getButtonText() : juce::String ("<none>");
    }
};
} // namespace

// Three states are tried in turn on one slot: bypassed and muted without a pedal, playing with
// pedal 2, bypassed with pedal 2. In each of them updateBypassExpressionControls() answers the
// bypass state: true, false, true.
TEST_F (PanelHeader, TheBypassButtonsFollowBypassMuteAndThePedal)
{
    ASSERT_NE (openPanel(), nullptr);
    gridController->setSelectedSlot ({ 0, 0 });

    // A muted, bypassed block shows only the mute button among the buttons without a pedal.
    setBlockState (true, true, 0);
    bind (Panel::SlotModel, 0, numTestParameters);
    // The panel has to hold the very parameter object that setBlockState() writes the pedal to,
    // not an equal one.
    EXPECT_EQ (panel->getBypassParameter(), testParameter (bypass));
    EXPECT_TRUE (panel->updateBypassExpressionControls());
    EXPECT_TRUE (shown ("bypassButtonNoExpressionWrapper"));
    EXPECT_FALSE (shown ("bypassButtonNoExpressionOff"));
    EXPECT_FALSE (shown ("bypassButtonNoExpressionOnWrapper"));
    EXPECT_TRUE (shown ("bypassMuteButtonNoExpression"));
    EXPECT_FALSE (shown ("bypassButtonExpressionAssignedWrapper"));

    // X2 switches the block: while it plays, the header names the pedal; bypassed, the pedal's button.
    setBlockState (false, false, 2);
    // Bound again because the state changed after the last binding.
    bind (Panel::SlotModel, 0, numTestParameters);
    EXPECT_FALSE (panel->updateBypassExpressionControls());
    EXPECT_FALSE (shown ("bypassButtonNoExpressionWrapper"));
    EXPECT_TRUE (shown ("bypassButtonExpressionAssignedWrapper"));
    EXPECT_TRUE (shown ("bypassButtonExpressionAssignedOff"));
    // Pedal number 2 reads "Assigned to X2" while the block plays and just "X2" on the other
    // button once it is bypassed.
    EXPECT_EQ (textOf ("bypassButtonExpressionAssignedOff"), "Assigned to X2");
    EXPECT_FALSE (shown ("X1X2Button"));

    setBlockState (true, false, 2);
    bind (Panel::SlotModel, 0, numTestParameters);
    EXPECT_TRUE (panel->updateBypassExpressionControls());
    EXPECT_TRUE (shown ("X1X2Button"));
    EXPECT_EQ (textOf ("X1X2Button"), "X2");
    EXPECT_FALSE (shown ("bypassButtonExpressionAssignedOff"));
    EXPECT_FALSE (shown ("bypassMuteButtonExpressionAssignedOff"));
}

// Each menu item is a pair of its text and the scene mode that choosing it would write: with the
// mode off the item carries true, with the mode on it carries false.
TEST_F (PanelHeader, TheSceneModeMenuOffersToAssignOrToRestoreTheMainScene)
{
    ASSERT_NE (openPanel(), nullptr);
    gridController->setSelectedSlot ({ 0, 0 });
    bind (Panel::SlotModel, 0, numTestParameters);
    program().set ("defaultScene", 9); // outside the eight scenes: read as A

    using Items = std::vector<std::pair<juce::String, bool>>;
    testParameter (level)->setSceneMode (false);
    EXPECT_EQ (panel->getParameterSceneModeMenuItems (level), (Items { { "Assign to Scenes", true } }));
    testParameter (level)->setSceneMode (true);
    EXPECT_EQ (panel->getParameterSceneModeMenuItems (level), (Items { { "Unassign (restore Main Scene A)", false } }));
    program().set ("defaultScene", 2);
    // Scenes count from 0, so index 2 is named C.
    EXPECT_EQ (panel->getParameterSceneModeMenuItems (level), (Items { { "Unassign (restore Main Scene C)", false } }));
    // The valid indexes end at numTestParameters - 1, so this is the first one outside and must
    // give an empty list instead of an item.
    EXPECT_TRUE (panel->getParameterSceneModeMenuItems (numTestParameters).empty());

    // Choosing an item writes the scene mode, on the column bypass too, and sends it.
    const auto since = gridMark();
    // The parameter was left in scene mode above, so writing false is a real change.
    panel->setParameterSceneMode (level, false);
    EXPECT_FALSE (testParameter (level)->get<bool> ("sceneMode"));
    EXPECT_FALSE (columnBypass (0, 0)->get<bool> ("sceneMode"));
    ASSERT_TRUE (gridArrived (since, 1));
    // Held as a copy because param below refers into it and must stay valid after this statement.
    const auto last = gridSince (since).back();
    const auto& param = last.preset().chains (0).models (0).params (0);
    EXPECT_EQ (param.index(), (std::uint32_t) level);
    EXPECT_FALSE (param.scene_mode());
}

// With nine parameters bound, the indexes run from 0 to 8: 0 to 6 are the splitter's own, 7 is
// mute and 8 is bypass. Setting index 8 must therefore reach the bypass parameter of the mixer
// with the same index in the chain as well.
TEST_F (PanelHeader, AssigningScenesToTheSplittersLastParameterAlsoAssignsTheMixers)
{
    ASSERT_NE (openPanel(), nullptr);
    gridController->setSelectedPoint ({ 0, 3 });
    bind (Panel::Splitter, 0, 9); // seven of its own, then mute and bypass
    auto splitter = program().getChain (0)->getSplitter (0);
    auto mixer = program().getChain (0)->getMixer (0);
    const auto since = gridMark();
    panel->setParameterSceneMode (8, true);
    EXPECT_TRUE (splitter->getParameter (8)->get<bool> ("sceneMode"));
    EXPECT_TRUE (mixer->getBypassParameter()->get<bool> ("sceneMode"));
    ASSERT_TRUE (gridArrived (since, 1));
    const auto last = gridSince (since).back();
    const auto& chain = last.preset().chains (0);
    // A splitter's parameter travels in the chain's combined_splitter list, not among its models
    // as a block's parameter does.
    ASSERT_EQ (chain.combined_splitter_size(), 1);
    EXPECT_EQ (chain.combined_splitter (0).params (0).index(), 8u);
    EXPECT_TRUE (chain.combined_splitter (0).params (0).scene_mode());

    // Another parameter leaves the mixer as it is.
    panel->setParameterSceneMode (8, false);
    // The call for index 8 has just cleared the mixer's flag, so if it were true afterwards, that
    // could only come from parameter 1.
    panel->setParameterSceneMode (1, true);
    EXPECT_FALSE (mixer->getBypassParameter()->get<bool> ("sceneMode"));
}

// One parameter gets a pedal for the first time and goes out with the range 0 to 1. The other
// already has pedal 1 with 0.25 to 0.75; swapping sends pedal 2 with that same range.
TEST_F (PanelHeader, AFirstPedalAssignmentCoversTheWholeRangeAndAReassignmentKeepsItsOwn)
{
    ASSERT_NE (openPanel(), nullptr);
    gridController->setSelectedSlot ({ 0, 0 });
    auto first = testParameter (level);
    auto second = testParameter (stepped);
    // Written before the panel is bound, so that the swap below finds an existing pedal and range.
    second->set ("expression", 1);
    second->set ("expressionMin", 0.25);
    second->set ("expressionMax", 0.75);
    bind (Panel::SlotModel, 0, numTestParameters);

    const auto since = gridMark();
    panel->sendExpressionAssignment (*first, 1);
    panel->swapExpressionPedal (stepped);
    ASSERT_TRUE (gridArrived (since, 2));
    const auto messages = gridSince (since);
    // In the order of the two calls above, since the messages are compared by position.
    const struct
    {
        std::uint32_t index;
        int pedal;
        float min, max;
    } expected[] = { { (std::uint32_t) level, 1, 0.0f, 1.0f }, { (std::uint32_t) stepped, 2, 0.25f, 0.75f } };
    // Fatal on a mismatch, because the loop below indexes messages by the size of expected.
    ASSERT_EQ (messages.size(), std::size (expected));
    for (size_t i = 0; i < std::size (expected); ++i)
    {
        const auto& model = messages[i].preset().chains (0).models (0);
        EXPECT_EQ (model.column(), 0u);
        const auto& param = model.params (0);
        EXPECT_EQ (param.index(), expected[i].index);
        EXPECT_EQ (param.expression(), expected[i].pedal);
        EXPECT_FLOAT_EQ (param.expression_min(), expected[i].min);
        EXPECT_FLOAT_EQ (param.expression_max(), expected[i].max);
    }
}

// Entering and leaving the mode is done by flipping the flag on the grid controller and then
// calling setupPanelChrome(), which applies it. The control's position is checked against where it
// stood at first, over two round trips.
TEST_F (PanelHeader, LeavingPedalAssignmentPutsTheBypassControlBack)
{
    ASSERT_NE (openPanel(), nullptr);
    gridController->setSelectedSlot ({ 0, 0 });
    bind (Panel::SlotModel, 0, numTestParameters);
    auto* bypassControl = component<velmo::layout::TextButton> ("bypassButton");
    auto* expressionButton = component<velmo::layout::DrawableSwitch> ("expressionBypassButton");
    ASSERT_NE (bypassControl, nullptr);
    ASSERT_NE (expressionButton, nullptr);
    // Read before the mode is first entered; all later positions are measured from it.
    const int home = bypassControl->getX();

    gridController->setExpAssignmentSelected (true);
    panel->setupPanelChrome ("expressionBypassButton", "expressionBypassComboBox");
    EXPECT_TRUE (panel->isExpressionLayoutActive());
    EXPECT_EQ (bypassControl->getX(), home - Panel::expressionHeaderShift);
    EXPECT_FALSE (bypassControl->isEnabled());
    EXPECT_TRUE (expressionButton->isVisible());
    EXPECT_TRUE (component<juce::Component> ("expressionBypassComboBox")->isVisible());

    // The expression-bypass button turned on meanwhile: leaving still puts the control back.
    expressionButton->setToggleState (true, juce::dontSendNotification);
    gridController->setExpAssignmentSelected (false);
    panel->setupPanelChrome ("expressionBypassButton", "expressionBypassComboBox");
    EXPECT_FALSE (panel->isExpressionLayoutActive());
    EXPECT_EQ (bypassControl->getX(), home);
    EXPECT_TRUE (bypassControl->isEnabled());
    EXPECT_FALSE (expressionButton->isVisible());

    // A second round trip moves it by the same amount, never further.
    gridController->setExpAssignmentSelected (true);
    // The first trip ended with this button on, so the second one leaves with it off and both
    // cases are covered. Without a notification only the state changes and no click handler runs.
    expressionButton->setToggleState (false, juce::dontSendNotification);
    panel->setupPanelChrome ("expressionBypassButton", "expressionBypassComboBox");
    gridController->setExpAssignmentSelected (false);
    panel->setupPanelChrome ("expressionBypassButton", "expressionBypassComboBox");
    // A shift applied twice, or taken back only once, would show here as a distance from home.
    EXPECT_EQ (bypassControl->getX(), home);
}

// Three routes are checked one after the other, each with its own mark so that only its own
// messages count: a block's bypass, a block's mute, and the bypass of a split pair.
TEST_F (PanelHeader, BypassAndMuteAreWrittenAndSent)
{
    ASSERT_NE (openPanel(), nullptr);
    const int scene = gridController->getSelectedScene();

    // A block's bypass goes through the grid; its mute sets every scene of its mute parameter.
    gridController->setSelectedSlot ({ 0, 0 });
    bind (Panel::SlotModel, 0, numTestParameters);
    auto since = gridMark();
    panel->toggleBypass();
    EXPECT_TRUE (panel->isBypassed());
    ASSERT_TRUE (gridArrived (since, 1));
    {
        const auto last = gridSince (since).back();
        // The bypass travels in the preset's bypass list, by column and scene, while the mute
        // further down is sent as a model parameter.
        ASSERT_EQ (last.preset().bypass_size(), 1);
        EXPECT_TRUE (last.preset().bypass (0).colbypass (0).scenebypass (0).bypass());
    }

    since = gridMark();
    const bool wasMuted = panel->isMuted(); // the unit's preset gives the mute parameter half way: on
    panel->toggleMute();
    // Compared with the state read before, so the check holds whichever way the mute stood at the
    // start.
    EXPECT_EQ (panel->isMuted(), ! wasMuted);
    // The mute is not tied to the selected scene: the values of all eight must have changed.
    for (int s = 0; s < 8; ++s)
        EXPECT_EQ ((bool) testParameter (mute)->getValue (s)->get ("value"), ! wasMuted) << s;
    ASSERT_TRUE (gridArrived (since, 1));
    {
        const auto last = gridSince (since).back();
        EXPECT_EQ (last.preset().chains (0).models (0).params (0).index(), (std::uint32_t) mute);
    }

    // A split point on a bottom chain bypasses the pair's split and mix together.
    gridController->setSelectedPoint ({ 1, -3 });
    bind (Panel::Splitter, 0, 9);
    since = gridMark();
    panel->toggleBypass();
    EXPECT_TRUE (panel->isBypassed());
    // The selected point is on chain 1, but the state is kept on chain 0, the upper one of the
    // pair, and the message names row 0 too.
    EXPECT_TRUE (program().getChain (0)->getMixBypass (scene)->get<bool> ("bypass"));
    ASSERT_TRUE (gridArrived (since, 1));
    const auto last = gridSince (since).back();
    EXPECT_EQ (last.preset().chains (0).row(), 0u);
    ASSERT_EQ (last.preset().chains (0).splitbypass_size(), 1);
    EXPECT_TRUE (last.preset().chains (0).splitbypass (0).bypass());
}

// The combo is first changed without a pedal on the bypass and then with one. Silence can't be
// waited for, so the first half sends a parameter value afterwards and checks that this is the
// only message to arrive.
TEST_F (PanelHeader, ThePedalTypeComboSendsTheAssignmentOnlyWithAPedalOnTheBypass)
{
    ASSERT_NE (openPanel(), nullptr);
    gridController->setSelectedSlot ({ 0, 2 }); // the Plexi
    auto plexiBypass = block (0, 2)->getBypassParameter();
    bind (Panel::SlotModel, 0, 3);
    panel->setupBypassExpressionTypeComboBox ("expressionBypassComboBox");
    auto* box = component<juce::ComboBox> ("expressionBypassComboBox");
    ASSERT_NE (box, nullptr);
    EXPECT_EQ (box->getNumItems(), 2);

    // No pedal on the bypass: nothing; the value written after it is the first message.
    auto since = gridMark();
    plexiBypass->set ("expression", 0);
    // The synchronous notification runs the change handler before this call returns, so anything
    // it sent would come ahead of the value written next.
    box->setSelectedId (2, juce::sendNotificationSync);
    ASSERT_TRUE (panel->setParameterValue (0, juce::var (3.0)));
    ASSERT_TRUE (gridArrived (since, 1));
    flush();
    ASSERT_EQ (gridSince (since).size(), 1u);
    EXPECT_EQ (gridSince (since)[0].preset().chains (0).models (0).bypass_expression_size(), 0);

    // A pedal on it: the assignment of the chosen type, then its switching.
    since = gridMark();
    plexiBypass->set ("expression", 1);
    // Item 2 is still selected, so this is a real change; JUCE does not notify when the selected
    // id stays the same.
    box->setSelectedId (1, juce::sendNotificationSync);
    ASSERT_TRUE (gridArrived (since, 2));
    const auto sent = gridSince (since);
    ASSERT_EQ (sent.size(), 2u);
    const auto& assigned = sent[0].preset().chains (0);
    EXPECT_EQ (assigned.row(), 0u);
    EXPECT_EQ (assigned.models (0).column(), 2u);
    ASSERT_EQ (assigned.models (0).bypass_expression_size(), 1);
    EXPECT_EQ (assigned.models (0).bypass_expression (0).expression(), 1);
    ASSERT_EQ (sent[1].preset().chains (0).models (0).expression_bypass_info_size(), 1);
    const auto& info = sent[1].preset().chains (0).models (0).expression_bypass_info (0);
    // The item id is not the type that is sent: item 1 goes out as type 2, not inverted, with a
    // delay of 600 ms.
    EXPECT_EQ (info.type(), 2u);
    EXPECT_FALSE (info.invert());
    EXPECT_EQ (info.delay_ms(), 600u);
    EXPECT_FALSE (info.latch_emulation());
}
