// The control base over the simulated unit: the name's case, the accent by panel kind, the
// disabled mask, the pedal button and toggle, the scene-mode menu's refusal for a pedal-driven
// parameter, a control with nothing to bind, and the footswitch of a control's tag.
#include "ParameterControlFixture.h"

#include "app/modelRepo/Model.h"
#include "app/modelRepo/Repository.h"
#include "app/ui/layout/ApplicationColours.h"
#include "velmo_layout/DrawableButton.h"
#include "velmo_layout/Images.h"
#include "velmo_layout/MultiTextLabel.h"
#include "velmo_layout/TextButton.h"
#include "velmo_layout/TextLabel.h"

using namespace malvor::test;
namespace ui = velmo::malvor::common::layout;

namespace
{
struct ControlBase : ParameterControlFixture
{
    /** The pedal assignments the unit received since the mark: (parameter index, pedal). */
    std::vector<std::pair<std::uint32_t, int>> pedalsSince (size_t since)
    {
        // Looks at the first model of the first chain in each message and skips messages that lack
        // either. The test on has_expression tells a pedal taken off, which arrives as an explicit
        // 0, from a parameter sent without pedal data. Pairs keep their order of arrival, so
        // presses that send 2 and then 0 give { index, 2 }, { index, 0 }.
        std::vector<std::pair<std::uint32_t, int>> found;
        for (const auto& message : gridSince (since))
            if (message.preset().chains_size() > 0 && message.preset().chains (0).models_size() > 0)
                for (const auto& param : message.preset().chains (0).models (0).params())
                    if (param.has_expression())
                        found.emplace_back (param.index(), param.expression());
        return found;
    }
};
} // namespace

TEST_F (ControlBase, NamesKeepTheirCaseForTheModelsThatAskAndAreCapitalsOtherwise)
{
    ASSERT_TRUE (openControlPanel());
    const struct
    {
        int column;
        unsigned long index;
        const char* expected;
    } cases[] = { { controlColumn, gain, "GAIN" }, { 4, 0, "Tone Shape" }, { 5, 0, "Depth Mix" } };
    for (const auto& row : cases)
    {
        // The slot is selected before the control opens, since a SlotModel control is given no
        // slot of its own and takes its parameter from the selected one.
        gridController->setSelectedSlot ({ 0, row.column });
        auto control = openControl (Panel::SlotModel, row.index);
        auto* label = part<velmo::layout::TextLabel> (*control, "name");
        ASSERT_NE (label, nullptr);
        EXPECT_EQ (label->getText(), row.expected) << row.column;
    }
}

// The first two rows share one panel type and still expect different colours, so the accent
// depends on the selected model as well as on the type.
TEST_F (ControlBase, TheAccentFollowsThePanelKind)
{
    ASSERT_TRUE (openControlPanel());
    auto* category = repositoryModel (controlBlock)->getSubCategory()->getCategory();
    const struct
    {
        const char* what;
        Panel::ModelType type;
        // Runs just before the row's control is opened. The first row's is empty because
        // openControlPanel has already selected the control block, so that row has to stay ahead
        // of those that move the selection.
        std::function<void()> select;
        juce::Colour expected;
    } cases[] = {
        { "block", Panel::SlotModel, [] {}, ui::getCategoryColour (category->getIndex()) },
        { "model 3008", Panel::SlotModel, [&] { gridController->setSelectedSlot ({ 0, 4 }); }, ui::paletteColour (14) },
        { "mixer", Panel::Mixer, [&] { gridController->setSelectedPoint ({ 0, -2 }); }, ui::paletteColour (22) },
        { "splitter", Panel::Splitter, [&] { gridController->setSelectedPoint ({ 0, -3 }); }, ui::paletteColour (19) },
        { "input", Panel::InputPort, [&] { gridController->setSelectedInputPort (0); }, ui::paletteColour (14) },
        { "output", Panel::OutputPort, [&] { gridController->setSelectedOutputPort (0); }, ui::paletteColour (14) },
    };
    for (const auto& row : cases)
    {
        row.select();
        auto control = openControl (row.type, 0);
        // A control that bound nothing also answers with palette 14, so without this check the
        // 3008, input and output rows could pass for the wrong reason.
        ASSERT_NE (control->getBoundRepositoryParameter(), nullptr) << row.what;
        EXPECT_EQ (control->getAccentColour(), row.expected) << row.what;
    }
    // A dedicated panel's colour wins.
    auto control = openControl (Panel::Mixer, 0);
    control->setAccentColourOverride (juce::Colours::red);
    EXPECT_EQ (control->getAccentColour(), juce::Colours::red);
}

TEST_F (ControlBase, AControlWithNothingToBindTakesTheDefaultAccentAndShowsNoName)
{
    ASSERT_TRUE (openControlPanel());
    const struct
    {
        const char* what;
        Panel::ModelType type;
        std::pair<int, int> slot;
        unsigned long index;
    } cases[] = {
        { "an empty slot", Panel::SlotModel, { 0, 6 }, 0 },
        { "a parameter the block lacks", Panel::SlotModel, { 0, controlColumn }, 40 },
        { "a parameter the mixer lacks", Panel::Mixer, { 0, controlColumn }, 40 },
    };
    gridController->setSelectedPoint ({ 0, -2 });
    for (const auto& row : cases)
    {
        gridController->setSelectedSlot ({ row.slot.first, row.slot.second });
        auto control = openControl (row.type, row.index);
        EXPECT_EQ (control->getBoundRepositoryParameter(), nullptr) << row.what;
        EXPECT_EQ (control->getAccentColour(), ui::paletteColour (14)) << row.what;
        EXPECT_EQ (part<velmo::layout::TextLabel> (*control, "name")->getText(), "") << row.what;
        EXPECT_FALSE (control->isExpAssignable()) << row.what;
        // The always-registered actions are there and do nothing harmful.
        const auto since = gridMark();
        // The results differ: the scene-mode action reports true with no parameter to act on,
        // while toggleExpression must report false. The mark above is taken after the control has
        // opened, so messages from selecting the slot or opening the view do not count.
        EXPECT_TRUE (control->performAction ("setParameterSceneMode", {})) << row.what;
        EXPECT_FALSE (control->performAction ("toggleExpression", {})) << row.what;
        control->refreshControl (true);
        control->updateDisabledMask();
        EXPECT_TRUE (gridSince (since).empty()) << row.what;
    }
}

// Outside assignment mode the mask shows when either toggledState or the control's own predicate
// is false. The second and third rows differ in assignment mode alone and expect the mask on and
// then off.
TEST_F (ControlBase, AFalseToggledStateShowsTheMaskExceptInPedalAssignment)
{
    ASSERT_TRUE (openControlPanel());
    auto control = openControl (Panel::SlotModel, gain);
    auto value = control->getParameterValue();
    const struct
    {
        bool toggled, assigning, extraCondition, masked;
    } cases[] = {
        { true, false, true, false }, { false, false, true, true }, { false, true, true, false }, { true, false, false, true },
    };
    for (const auto& row : cases)
    {
        // Mode and predicate are in place before the value changes, because the change is what
        // makes the control work out its mask again. In the last row toggledState goes to false
        // and back to true, and the mask stays up for the predicate alone.
        gridController->setExpAssignmentSelected (row.assigning);
        control->enabledPredicate = [&] { return row.extraCondition; };
        value->set ("toggledState", ! row.toggled); // a change, so that the observation runs
        value->set ("toggledState", row.toggled);
        flush();
        EXPECT_EQ (shown (*control, "disabledMask"), row.masked) << row.toggled << row.assigning << row.extraCondition;
    }
}

// The action reads the wanted state from the button it gets as its source: on sends a pedal
// number, off sends 0. The number is 1 while the parameter has no pedal and comes from
// expressionNumberCallback once it has one.
TEST_F (ControlBase, ThePedalButtonAssignsPedalOneAndTakesThePedalOffAgain)
{
    ASSERT_TRUE (openControlPanel());
    gridController->setExpAssignmentSelected (true);
    auto control = openControl (Panel::SlotModel, gain);
    auto* button = part<velmo::layout::DrawableButton> (*control, "expressionButton");
    ASSERT_NE (button, nullptr);
    EXPECT_TRUE (button->isVisible());
    EXPECT_FALSE (button->getToggleState());

    auto since = gridMark();
    // The state is set by hand and without a notification, so that the one message awaited below
    // comes from performAction and not from the button's own click handling.
    button->setToggleState (true, juce::dontSendNotification);
    ASSERT_TRUE (control->performAction ("toggleExpression", { button, {} }));
    ASSERT_TRUE (gridArrived (since, 1));
    EXPECT_EQ (pedalsSince (since), (std::vector<std::pair<std::uint32_t, int>> { { (std::uint32_t) gain, 1 } }));

    // With pedal 2 on it, the control's own pedal number is the one sent; off sends 0.
    controlParameter (gain)->set ("expression", 2);
    control->expressionNumberCallback = [] { return 2; };
    // A fresh mark leaves out the first assignment. The button is still on from that press, so the
    // next action sends 2, and the one after switching it off sends 0.
    since = gridMark();
    ASSERT_TRUE (control->performAction ("toggleExpression", { button, {} }));
    button->setToggleState (false, juce::dontSendNotification);
    ASSERT_TRUE (control->performAction ("toggleExpression", { button, {} }));
    ASSERT_TRUE (gridArrived (since, 2));
    EXPECT_EQ (pedalsSince (since), (std::vector<std::pair<std::uint32_t, int>> { { (std::uint32_t) gain, 2 }, { (std::uint32_t) gain, 0 } }));
}

TEST_F (ControlBase, APedalDrivenParameterRefusesTheSceneModeMenuAndOffersThePedalToggle)
{
    ASSERT_TRUE (openControlPanel());
    controlParameter (gain)->set ("sceneMode", true);
    auto control = openControl (Panel::SlotModel, gain);
    auto* toggle = part<velmo::layout::TextButton> (*control, "parameterExpressionToggle");
    ASSERT_NE (toggle, nullptr);
    EXPECT_FALSE (toggle->isVisible());
    count ("showContextMenuOverlayNotification");

    controlParameter (gain)->set ("expression", 1);
    gridController->setExpAssignmentSelected (true);
    control->refreshControl (true);
    EXPECT_TRUE (toggle->isVisible());
    EXPECT_EQ (toggle->getTooltip(), "Click to change between X1 and X2");
    // The action reports true even when it refuses, so the refusal has to be read from the
    // notification count. The flush comes before the count because a notification still in the
    // queue would be missed.
    ASSERT_TRUE (control->performAction ("setParameterSceneMode", { toggle, {} }));
    flush();
    EXPECT_EQ (countOf ("showContextMenuOverlayNotification"), 0);

    // Outside assignment mode the pedal toggle changes nothing; inside it swaps 1 and 2.
    gridController->setExpAssignmentSelected (false);
    // This mark serves both presses below. The first must leave the list empty, so the single pair
    // found after the second is gain moving from pedal 1 to pedal 2.
    auto since = gridMark();
    ASSERT_TRUE (control->performAction ("toggleExpressionType", { toggle, {} }));
    flush();
    EXPECT_TRUE (gridSince (since).empty());
    gridController->setExpAssignmentSelected (true);
    ASSERT_TRUE (control->performAction ("toggleExpressionType", { toggle, {} }));
    ASSERT_TRUE (gridArrived (since, 1));
    EXPECT_EQ (pedalsSince (since), (std::vector<std::pair<std::uint32_t, int>> { { (std::uint32_t) gain, 2 } }));

    // Without a pedal the toggle has no tooltip, and the menu opens.
    controlParameter (gain)->set ("expression", 0);
    control->refreshControl (true);
    EXPECT_EQ (toggle->getTooltip(), "");
}

// The same markup takes two forms, by what the view holds: without a multiTextTooltip part the
// image's tooltip keeps the raw tags, and with one the text is cut into styled runs.
TEST_F (ControlBase, AParameterTooltipShowsItsMarkOutsideAssignmentModeAsTextOrStyledRuns)
{
    viewDocuments.add ("controlTooltipTestView.xml", R"xml(<?xml version="1.0" encoding="utf-8"?>
<layout>
  <view name="controlTooltipTestView" styleName="transparentView" bounds="rx:0px, ry:0px, w:100px, h:60px">
    <subviews>
      <textLabel name="name" styleName="parameterName" bounds="rx:0px, ry:0px, w:60px, h:16px"/>
      <drawableImage styleName="parameterTooltipIcon" name="parameterTooltip" visible="false" bounds="rx:0px, ry:0px, w:16px, h:16px"/>
      <multiTextLabel styleName="dynamicTooltip" name="multiTextTooltip" visible="false" bounds="rx:0px, ry:20px, w:100px, h:40px"/>
    </subviews>
  </view>
</layout>)xml");
    ASSERT_TRUE (openControlPanel());
    // In assignment mode the mark stays hidden.
    gridController->setExpAssignmentSelected (true);
    EXPECT_FALSE (shown (*openControl (Panel::SlotModel, gain), "parameterTooltip"));
    gridController->setExpAssignmentSelected (false);

    auto plain = openControl (Panel::SlotModel, gain);
    auto* image = part<velmo::layout::DrawableImage> (*plain, "parameterTooltip");
    ASSERT_NE (image, nullptr);
    EXPECT_TRUE (image->isVisible());
    EXPECT_EQ (image->getTooltip(), "Drive <b>amount</b>");

    auto styled = openControl (Panel::SlotModel, gain, "controlTooltipTestView.xml");
    EXPECT_TRUE (shown (*styled, "parameterTooltip"));
    const auto items = part<velmo::layout::MultiTextLabel> (*styled, "multiTextTooltip")->getTextItems();
    // The size is asserted first because the lines below index the list. The text splits at the
    // opening tag: "Drive " keeps its trailing space and has style 1, while "amount" has style 3.
    ASSERT_EQ (items.size(), 2u);
    EXPECT_EQ (items[0].text, "Drive ");
    EXPECT_EQ (items[0].fontStyle, 1);
    EXPECT_EQ (items[1].text, "amount");
    EXPECT_EQ (items[1].fontStyle, 3);

    // A parameter without a tooltip leaves the mark hidden.
    EXPECT_FALSE (shown (*openControl (Panel::SlotModel, mode), "parameterTooltip"));
}

// A press puts the selected slot on the footswitch that the source's tag names, or takes it off
// when it is already there. Of the five presses here the first two send a message, and the other
// three have no valid footswitch or no selected slot.
TEST_F (ControlBase, SelectStompTogglesTheSecondaryFootswitchOfItsTagAndATagThatIsNoFootswitchSendsNothing)
{
    ASSERT_TRUE (openControlPanel());
    // Every node of a control's view carries its parameter index as tag: the control of
    // parameter 2 speaks for footswitch 2, the one of parameter 9 for none.
    auto control = openControl (Panel::SlotModel, range);
    auto outside = openControl (Panel::SlotModel, 9);
    // The assertion leaves this lambda and not the whole test, and it compiles because the lambda
    // returns nothing. The action reports true for the silent presses as well, so their silence
    // has to be read from the messages.
    const auto select = [] (Control& on, juce::Component* source) {
        ASSERT_NE (source, nullptr);
        EXPECT_TRUE (on.performAction ("selectStomp", { source, {} }));
    };
    auto* name = part<juce::Component> (*control, "name");
    juce::Component stray; // no layout node: its tag reads -1

    const auto since = gridMark();
    select (*control, name);
    select (*control, name);
    select (*control, &stray);
    select (*outside, part<juce::Component> (*outside, "name"));
    gridController->setSelectedSlot ({ -1, -1 });
    select (*control, name);
    gridController->setSelectedSlot ({ 0, controlColumn });
    ASSERT_TRUE (panel->setParameterValue (gain, juce::var (1.0))); // a message to wait for
    // A silent press gives nothing to wait for. The gain message is sent last, so once it is in, a
    // message from one of the silent presses would have raised the count above three.
    ASSERT_TRUE (gridArrived (since, 3));
    flush();
    const auto sent = gridSince (since);
    ASSERT_EQ (sent.size(), 3u) << "the strays and the unselected grid sent nothing";
    for (size_t i = 0; i < 2; ++i)
    {
        ASSERT_EQ (sent[i].preset().stomp_mode_assignments_size(), 1) << i;
        const auto& assignment = sent[i].preset().stomp_mode_assignments (0);
        EXPECT_EQ (assignment.stomp_index(), (int) range) << i;
        EXPECT_EQ ((int) assignment.column(), controlColumn) << i;
        EXPECT_EQ (assignment.type(), ::StompModeAssignment::SECONDARY) << i;
    }
    EXPECT_EQ (sent[0].action(), pb::MessageAction::UPDATE);
    EXPECT_EQ (sent[1].action(), pb::MessageAction::DELETE);
    EXPECT_EQ (gridController->findStompMode ({ 0, controlColumn }, 1), nullptr);
}
