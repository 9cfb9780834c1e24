// The model panel's actions as its views fire them over the simulated unit: the value actions by
// the sender's tag, a tag that names no parameter, a menu asked for by the wrong kind of
// component, and the bypass scene-mode menu refused while a pedal holds the bypass.
#include "ModelPanelFixture.h"

#include "app/program/ProgramNodes.h"
#include "app/state/MainStateController.h"
#include "app/ui/panels/CategoryAndModelNameViewController.h"
#include "velmo_mvc/mvc/properties/PropertyTypeModel.h"
#include "velmo_layout/Knobs.h"
#include "support/LogCapture.h"
#include "support/MenuCounter.h"

namespace malvor::test
{
namespace
{
// Each test opens a panel through the fixture and fires actions by name on it, or on its header's
// name view, in place of mouse events. What went to the unit is judged from the messages that
// arrived after a gridMark() taken before the action.
class ModelPanelActions : public ModelPanelFixture
{
protected:
    /** The amplifier's panel and the knob of its fourth parameter (tag 3). */
    velmo::layout::Knob* openAmpKnob()
    {
        // The raw pointer returned belongs to the open panel's view, so it must not be used after
        // another openModelPanel(). It is null when the panel, the view or the knob is missing,
        // and callers assert on that.
        auto panel = openModelPanel (ampSlot);
        if (panel == nullptr)
            return nullptr;
        auto view = viewAt (3);
        return view != nullptr ? part<velmo::layout::Knob> (*view, "knob") : nullptr;
    }

    // Reads the value the program holds for the selected scene, so an action is checked at the
    // model and not at the widget that fired it.
    double written (int parameter) { return (double) block ((int) ampSlot.first, (int) ampSlot.second)->getParameter (parameter)->getValue (gridController->getSelectedScene())->get ("value"); }
};

// The cases run in order on one parameter and write 3, 1, 0, 2, 1, 0, 4. No two neighbours are
// equal, so a value left by the case before can't satisfy the check.
TEST_F (ModelPanelActions, ValueActionsWriteTheTaggedParameterAndSendItOnce)
{
    auto* knob = openAmpKnob();
    ASSERT_NE (knob, nullptr);
    struct Case
    {
        const char* action;
        juce::var value;
        double written;
    };
    // Only the first and last cases take their value from the sender; the others pass an empty var
    // and the action itself decides. The results don't come from the knob's range: it runs from 0
    // to 10, yet Max writes 2 and Mid writes 1.
    const Case cases[] = {
        { "setParameterValue", 3.0, 3.0 },  { "setParameterValueMid", {}, 1.0 }, { "setParameterValueMin", {}, 0.0 },
        { "setParameterValueMax", {}, 2.0 }, { "setParameterValueOn", {}, 1.0 },  { "setParameterValueOff", {}, 0.0 },
        { "chooseParameterValue", 4.0, 4.0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.action);
        const auto since = gridMark();
        ASSERT_TRUE (modelPanel->performAction (c.action, { knob, c.value }));
        EXPECT_DOUBLE_EQ (written (3), c.written);
        // The wait is met by the first message. The flush after it lets a second one show up
        // before the count is checked, which is how a double send would be caught.
        ASSERT_TRUE (gridArrived (since, 1));
        flush();
        const auto messages = gridSince (since);
        ASSERT_EQ (messages.size(), 1u);
        // The message holds just the edited part, so the positions 0 are places in the message and
        // not on the grid: chains (0) carries row 1 and models (0) carries column 5.
        const auto& chain = messages.front().preset().chains (0);
        EXPECT_EQ (chain.row(), (std::uint32_t) ampSlot.first);
        EXPECT_EQ (chain.models (0).column(), (std::uint32_t) ampSlot.second);
        ASSERT_EQ (chain.models (0).params_size(), 1);
        EXPECT_EQ (chain.models (0).params (0).index(), 3u);
        // The unit takes the value as its place in the parameter's range (0 to 10).
        EXPECT_FLOAT_EQ (chain.models (0).params (0).param_values (0).float_value(), (float) (c.written / 10.0));
    }
}

TEST_F (ModelPanelActions, ATagThatNamesNoParameterWritesAndSendsNothingWithAWarning)
{
    auto* knob = openAmpKnob();
    ASSERT_NE (knob, nullptr);
    juce::Component untagged; // no layout node: tag -1
    // The knob to be mistagged comes from position 9, so the one at position 3 keeps its valid tag
    // for the edit that ends each round.
    auto last = viewAt (9);
    ASSERT_NE (last, nullptr);
    const auto count = (std::int64_t) modelPanel->getParameterValues().size();
    last->setViewTag (count); // one past the list's end
    auto* pastTheEnd = part<velmo::layout::Knob> (*last, "knob");
    ASSERT_NE (pastTheEnd, nullptr);

    struct Case
    {
        juce::Component* sender;
        juce::String index;
    };
    // The first index is -1 seen as an unsigned 64-bit number, 2^64 - 1, which is how the warning
    // prints it. The second is the smallest tag beyond the valid 0 to count - 1.
    for (const auto& c : { Case { &untagged, "18446744073709551615" }, Case { pastTheEnd, juce::String (count) } })
    {
        SCOPED_TRACE (c.index);
        LogCapture log;
        const auto since = gridMark();
        for (const char* action : { "setParameterValue", "setParameterValueMax", "toggleParameterValue", "setParameterValueFromText" })
            modelPanel->performAction (action, { c.sender, juce::var ("1") });
        const auto warnings = log.linesWith ("PARAMETER INDEX OUT OF RANGE: " + c.index);
        // Four actions are fired, so at least four lines are due. The total is what is checked,
        // and an action may log more than once.
        ASSERT_GE (warnings.size(), 4);
        for (const auto& line : warnings)
            EXPECT_TRUE (line.contains ("WARN")) << line;

        // Nothing reached the unit: the next message is the edit that follows.
        ASSERT_TRUE (modelPanel->performAction ("setParameterValue", { knob, 6.0 }));
        // The second round writes 6.0 over the 6.0 of the first and still waits for a message, so
        // this relies on an unchanged value being sent as well.
        ASSERT_TRUE (gridArrived (since, 1));
        flush();
        EXPECT_EQ (gridSince (since).size(), 1u);
    }
}

TEST_F (ModelPanelActions, AMenuFromAnotherKindOfComponentIsLoggedAndAPedalOnTheBypassKeepsItsSceneMenuShut)
{
    auto* knob = openAmpKnob();
    ASSERT_NE (knob, nullptr);
    // One counter spans the whole test, so its last expected value, 1, is the total: nothing for
    // the knob, nothing under the pedal, one menu at the end.
    MenuCounter menus;
    {
        LogCapture log;
        modelPanel->performAction ("showMenu", { knob, {} });
        EXPECT_EQ (log.linesWith ("CANNOT CAST COMPONENT: " + knob->getName()).size(), 1) << log.lines().joinIntoString ("\n");
        EXPECT_EQ (menus.shown, 0);
    }

    auto bypass = modelPanel->getBypassParameter();
    ASSERT_NE (bypass, nullptr);
    auto* bypassButton = part<juce::Component> (*modelPanel, "bypassButton");
    ASSERT_NE (bypassButton, nullptr);
    // The same action from the same button is fired with the pedal set and then cleared, so the
    // refusal can only come from "expression" and not from the kind of sender.
    bypass->set ("expression", 1);
    modelPanel->performAction ("setBypassSceneMode", { bypassButton, {} });
    EXPECT_EQ (menus.shown, 0);
    bypass->set ("expression", 0);
    modelPanel->performAction ("setBypassSceneMode", { bypassButton, {} });
    EXPECT_EQ (menus.shown, 1) << "without a pedal the scene-mode menu opens";
}
TEST_F (ModelPanelActions, HoveringTheHeaderShowsTheActiveVirtualDevicePresetUnlessTheBlockHasNone)
{
    using NameView = velmo::malvor::common::CategoryAndModelNameViewController;
    // The placeholder text makes a missing name view fail the comparisons with a readable message
    // instead of a null access.
    const auto nameShown = [] (ModelPanel& panel) {
        auto view = std::dynamic_pointer_cast<NameView> (panel.findChild (NameView::defaultChildType));
        return view != nullptr ? view->getLabelText ("modelName") : juce::String ("(no name view)");
    };
    const auto hover = [] (ModelPanel& panel, const char* action) {
        if (auto view = panel.findChild (NameView::defaultChildType))
            view->performAction (action, {});
    };

    ASSERT_NE (openModelPanel (ampSlot), nullptr);
    auto presets = velmo::malvor::common::getCurrentMainModelNode ("specialPresets");
    ASSERT_NE (presets, nullptr);
    EXPECT_EQ (nameShown (*modelPanel), "Test Amp");
    hover (*modelPanel, "hoverStart");
    EXPECT_EQ (nameShown (*modelPanel), "Virtual Device Presets") << "none active";
    auto active = ModelDocuments::factory().createModel ("modelRepoModelPreset.xml");
    ASSERT_NE (active, nullptr);
    active->set ("name", "Crunch Rhythm");
    presets->set ("activeVirtualDevicePreset", velmo::mvc::PropertyTypeModel::makeValue (active));
    EXPECT_EQ (nameShown (*modelPanel), "Crunch Rhythm") << "the header follows the active preset while hovered";
    hover (*modelPanel, "hoverEnd");
    EXPECT_EQ (nameShown (*modelPanel), "Test Amp");

    // A capture has no virtual-device presets: hovering leaves its header alone.
    ASSERT_NE (openModelPanel (captureSlot), nullptr);
    // "Crunch Rhythm" is still the active preset here, so a header that reacted to hovering would
    // visibly change.
    const auto before = nameShown (*modelPanel);
    hover (*modelPanel, "hoverStart");
    EXPECT_EQ (nameShown (*modelPanel), before);
    // The presets node is found through a global lookup and isn't the panel's own, so the active
    // preset is taken back explicitly.
    presets->set ("activeVirtualDevicePreset", velmo::mvc::PropertyTypeModel::makeValue (nullptr));
}
} // namespace
} // namespace malvor::test
