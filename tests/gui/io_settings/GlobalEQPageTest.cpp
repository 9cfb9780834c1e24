// The global EQ page of the I/O settings window over the simulated unit, opened from the bottom
// bar: the selected band's type menu, on switch, knobs and masks, the graph's drag and wheel,
// the output level and the output assignments, each edit as the one parameter the unit
// receives; and the page as the display shows it on both units.
#include "IOSettingsFixture.h"

#include "app/ui/iosettings/GlobalEQSettingViewController.h"
#include "app/ui/iosettings/GlobalEQViewController.h"
#include "app/ui/layout/EqResponse.h"
#include "support/MenuAnswer.h"
#include "velmo_layout/MultiTextLabel.h"
#include "velmo_layout/Skin.h"
#include "velmo_layout/SkinManager.h"

using namespace malvor::test;
using velmo::malvor::common::GlobalEQSettingViewController;
using velmo::malvor::common::GlobalEQViewController;
using velmo::malvor::usb::MalvorMessageType;

namespace
{
// Parameter indexes run in blocks of five per band, bands counted from zero: gain, frequency, Q,
// type, switch. Band 3's type is therefore 2 * 5 + 3 = 13. Index 25 is the output level and 26 the
// assignment to outputs 1/2. A test opens the page first, takes a mark, makes an edit, then reads
// what was sent since that mark; the helpers that reach the page or the model rely on a successful
// open().
struct GlobalEQPage : IOSettingsProgram
{
    /** Boots, opens the window from the bottom bar and waits for the page's graph. */
    bool open (int deviceType = pm)
    {
        if (! boot ({ 1, 0, 0, 0 }, deviceType))
            return false;
        // The bottom bar's entry is there once the load display is.
        velmo::malvor::common::getMainStateController()->getMainModel()->set ("cpuLoadSelected", true);
        if (! openFromBottomBar())
            return false;
        // openFromBottomBar() is content with an attached window, so the page, its graph and its
        // rows are waited for here. The null check on the page comes first because isShown() takes
        // a reference.
        return settleUntil ([&] { return page() != nullptr && isShown (*page(), "eqResponse") && row ("gainViewController") != nullptr; });
    }

    // Null while the window is closed or while its current child is another kind of page.
    std::shared_ptr<GlobalEQViewController> page() const
    {
        return window() != nullptr ? std::dynamic_pointer_cast<GlobalEQViewController> (window()->getCurrentChild()) : nullptr;
    }

    // Hides the fixture's row(), which casts to a different controller type. Null when the page or
    // the child is absent, or when the child is not a global EQ row.
    std::shared_ptr<GlobalEQSettingViewController> row (const char* name) const
    {
        auto shown = page();
        return shown != nullptr ? std::dynamic_pointer_cast<GlobalEQSettingViewController> (shown->findChild (name)) : nullptr;
    }

    // Needs a booted unit: the device settings are dereferenced without a check.
    std::shared_ptr<velmo::mvc::ArrayModelNode> eq() const
    {
        return std::dynamic_pointer_cast<velmo::mvc::ArrayModelNode> (deviceSettings()->getSubModel ("globalEQ"));
    }

    // The value as the unit counts it, from 0 to 1, unlike the model's "gain" or "frequency",
    // which hold decibels and hertz for the selected band.
    double element (int parameter) const { return (double) eq()->getItemUnchecked (parameter)->get ("value"); }

    /** The unit reports these parameters of its global EQ; waits until the model holds them. */
    void unitReports (std::map<int, float> values)
    {
        // The changed copy goes back into the simulated unit before it is reported, so the unit's
        // own state and the program's model agree afterwards.
        auto state = settings.state();
        for (auto& parameter : *state.eq.mutable_parameters())
            if (auto found = values.find ((int) parameter.parameter_index()); found != values.end())
                parameter.set_value (found->second);
        settings.setState (state);
        unit->send (SimulatedSettingsFamily::report ((int) MalvorMessageType::GlobalEQ, state));
        ASSERT_TRUE (settleUntil ([&] {
            // Indexes above 24 lie past the five bands and count as settled at once, so a caller
            // that reports 25 or 26 has to wait for its effect itself. The tolerance absorbs the
            // step from float to double.
            for (const auto& [index, value] : values)
                if (index <= 24 ? std::abs (element (index) - value) > 1.0e-6 : false)
                    return false;
            return true;
        }));
    }

    /** (parameter, value) of every global EQ parameter the program sent from the mark on. */
    std::vector<std::pair<int, float>> sentParameters (size_t from)
    {
        std::vector<std::pair<int, float>> sent;
        // sentSince() first lets 200 ms of program time pass, so an edit sent with a short delay
        // is still caught. The messages are flattened into one list: order survives, the grouping
        // into messages does not.
        for (const auto& message : sentSince<malvor_protobuf_v2::GlobalEQMessage> (from, MalvorMessageType::GlobalEQ))
        {
            EXPECT_EQ (message.action(), malvor_protobuf_v2::MessageAction::UPDATE);
            EXPECT_TRUE (message.has_request_id());
            for (const auto& parameter : message.parameters())
                sent.emplace_back ((int) parameter.parameter_index(), parameter.value());
        }
        return sent;
    }

    // The modifiers carry the button state: the left button held makes a press or a drag, empty
    // ones a release or a plain move. The queue is drained so that the effects have landed on
    // return.
    void mouse (juce::Point<float> at, juce::ModifierKeys buttons)
    {
        auto* peer = program.getWindow()->getPeer();
        ASSERT_NE (peer, nullptr);
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, buttons, juce::MouseInputSource::defaultPressure,
                                juce::MouseInputSource::defaultOrientation, juce::Time::currentTimeMillis());
        drainMessageQueue();
    }

    /** The band's handle centre in the window. */
    juce::Point<float> handleOf (int band) const
    {
        auto graph = std::dynamic_pointer_cast<velmo::malvor::common::layout::EqResponse> (componentOf (*page(), "eqResponse"));
        // The graph gives the handle's centre in its own coordinates, while mouse() expects window
        // coordinates. The band counts from zero.
        const auto centre = graph->getHandleCentre (graph->getBandStates()[(size_t) band]);
        return program.getWindow()->getLocalPoint (graph.get(), centre);
    }

    juce::String valueText (const char* name) const
    {
        // The label may split its text into several items, so they are joined before comparing. A
        // missing label yields a text that no expected value matches, which makes the failure
        // readable.
        auto label = std::dynamic_pointer_cast<velmo::layout::MultiTextLabel> (componentOf (*row (name), "settingKnobValue"));
        if (label == nullptr)
            return "(no value)";
        juce::String text;
        for (const auto& item : label->getTextItems())
            text += item.text;
        return text;
    }
};

TEST_F (GlobalEQPage, TheTypeMenuWritesTheSelectedBandsTypeAndAPassFilterMasksGainAndQ)
{
    ASSERT_TRUE (open());
    auto& screen = *page();
    // The unit's factory EQ: every value 0.5, so every band is an enabled low pass.
    EXPECT_EQ (textOf (screen, "typeButton"), "Lo pass");
    // A low pass has neither gain nor Q to set, so both cells are masked, yet their values still
    // read as 0.5 translates: 0 dB and 0.707.
    EXPECT_TRUE (isShown (screen, "gainDisabledMask"));
    EXPECT_TRUE (isShown (screen, "qDisabledMask"));
    EXPECT_FALSE (isShown (screen, "bandBypassMask"));
    EXPECT_EQ (valueText ("gainViewController"), "0.00 dB");
    EXPECT_EQ (valueText ("qViewController"), "0.71");
    EXPECT_NEAR ((double) eq()->get ("q"), 0.707, 1.0e-9);

    // The model counts bands from zero and the labels from one, so 2 shows as "3:".
    eq()->set ("selectedBand", 2);
    ASSERT_TRUE (settleUntil ([&] { return textOf (screen, "controlName0") == "3: TYPE"; }));
    EXPECT_EQ (row ("gainViewController")->getSettingName(), "3: GAIN");
    EXPECT_EQ (textOf (*row ("frequencyViewController"), "globalEQSettingNameLabel"), "3: FREQUENCY");
    EXPECT_EQ (textOf (*row ("qViewController"), "globalEQSettingNameLabel"), "3: Q");

    // Marked after the band is selected, so that nothing sent by the selection counts as the
    // menu's edit.
    auto before = mark();
    {
        // Answers the menu with its fourth entry. It has to exist before the click that opens the
        // menu.
        MenuAnswer answer (4);
        clickOn (screen, "typeButton");
        // The asterisk marks the current type: 0.5 over five types is position 2 counted from
        // zero, the third entry.
        EXPECT_EQ (answer.entries, juce::StringArray ({ "1 Peak", "2 Hi pass", "3 Lo pass *", "4 Hi shelf", "5 Lo shelf" }));
    }
    // Five types spread evenly over 0 to 1, so the fourth entry is (4 - 1) / 4 = 0.75.
    EXPECT_NEAR (element (13), 0.75, 1.0e-9);
    auto sent = sentParameters (before);
    ASSERT_EQ (sent.size(), 1u);
    EXPECT_EQ (sent[0], std::make_pair (13, 0.75f));
    ASSERT_TRUE (settleUntil ([&] { return textOf (screen, "typeButton") == "Hi shelf"; }));
    EXPECT_FALSE (isShown (screen, "gainDisabledMask"));
    EXPECT_FALSE (isShown (screen, "qDisabledMask"));
    // The arrow button beside the type must not stay pressed once the menu has closed.
    EXPECT_FALSE (std::dynamic_pointer_cast<juce::Button> (componentOf (screen, "typeMenuButton"))->getToggleState());
    {
        // Zero stands for closing the menu without a choice; the asterisk has moved to the new
        // type.
        MenuAnswer dismissed (0);
        before = mark();
        clickOn (screen, "typeButton");
        EXPECT_TRUE (dismissed.entries.contains ("4 Hi shelf *"));
    }
    EXPECT_TRUE (sentParameters (before).empty()) << "a dismissed menu changes nothing";
}

TEST_F (GlobalEQPage, TheBandSwitchTurnsOffFromAnyValueButZeroAndABypassedBandIsMasked)
{
    ASSERT_TRUE (open());
    auto& screen = *page();
    EXPECT_TRUE (std::dynamic_pointer_cast<juce::Button> (componentOf (screen, "bandBypassButton"))->getToggleState());

    auto before = mark();
    clickOn (screen, "bandBypassButton");
    auto sent = sentParameters (before);
    ASSERT_EQ (sent.size(), 1u);
    // Any value but zero counts as on, so the switch goes from 0.5 straight to 0, not to its
    // complement 0.5, which would leave the band on.
    EXPECT_EQ (sent[0], std::make_pair (4, 0.0f)) << "from 0.5";
    ASSERT_TRUE (settleUntil ([&] { return isShown (screen, "bandBypassMask"); }));
    // Band 1 is still a low pass, whose gain mask would show if the band were on.
    EXPECT_FALSE (isShown (screen, "gainDisabledMask")) << "the band's mask covers a bypassed band";
    EXPECT_FALSE (std::dynamic_pointer_cast<juce::Button> (componentOf (screen, "bandBypassButton"))->getToggleState());

    before = mark();
    clickOn (screen, "bandBypassButton");
    sent = sentParameters (before);
    ASSERT_EQ (sent.size(), 1u);
    // Switching on writes a full 1, not the 0.5 the band had before.
    EXPECT_EQ (sent[0], std::make_pair (4, 1.0f));
    EXPECT_TRUE (settleUntil ([&] { return ! isShown (screen, "bandBypassMask"); }));
}

TEST_F (GlobalEQPage, AGraphDragSendsFrequencyThenGainAndTheWheelTurnsTheHoveredBandsQ)
{
    ASSERT_TRUE (open());
    // Type 0 is a peak, which has a gain to drag; the factory low pass has none.
    unitReports ({ { 3, 0.0f }, { 13, 0.0f } }); // bands 1 and 3 are peaks
    auto& screen = *page();
    ASSERT_TRUE (settleUntil ([&] { return textOf (screen, "typeButton") == "Peak"; }));

    auto graph = componentOf (screen, "eqResponse");
    const auto top = program.getWindow()->getLocalPoint (graph.get(), juce::Point<float> (0.0f, 0.0f));
    const auto from = handleOf (0);
    auto before = mark();
    mouse (from, juce::ModifierKeys::leftButtonModifier);
    for (int step = 1; step <= 4; ++step)
    {
        // Four equal moves straight up, ending 20 px above the graph so that the gain must stop at
        // its limit. From y = 100 with the graph's top at 0, they go to 70, 40, 10 and -20.
        mouse ({ from.x, from.y + (top.y - 20.0f - from.y) * (float) step / 4.0f }, juce::ModifierKeys::leftButtonModifier);
        stepTo (clock.now - start + 40.0);
    }
    mouse ({ from.x, top.y - 20.0f }, {});
    auto sent = sentParameters (before);
    // How many updates a drag makes is left open; what counts is that they come in pairs and end
    // on a gain.
    ASSERT_GE (sent.size(), 2u);
    for (size_t i = 0; i + 1 < sent.size(); i += 2)
    {
        EXPECT_EQ (sent[i].first, 1) << "frequency first";
        EXPECT_EQ (sent[i + 1].first, 0) << "then gain";
    }
    EXPECT_EQ (sent.back(), std::make_pair (0, 1.0f)) << "the top of the graph is +12 dB";
    EXPECT_NEAR (element (0), 1.0, 1.0e-9);
    // 1.0 is +12 dB, as 0.5 was 0 dB.
    EXPECT_NEAR ((double) eq()->get ("gain"), 12.0, 1.0e-9);

    // The wheel over band 3's handle, while band 1 stays selected.
    const auto over = handleOf (2);
    // A move without buttons puts the pointer on the handle first, since the wheel acts on the
    // hovered band.
    mouse (over, {});
    before = mark();
    auto* peer = program.getWindow()->getPeer();
    juce::MouseWheelDetails wheel {};
    wheel.deltaY = 1.0f;
    peer->handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse, over, juce::Time::currentTimeMillis(), wheel);
    drainMessageQueue();
    sent = sentParameters (before);
    ASSERT_EQ (sent.size(), 1u);
    // Band 3's Q is 2 * 5 + 2 = 12, and a wheel delta of 1 raises it by 0.125 from 0.5.
    EXPECT_EQ (sent[0].first, 12);
    EXPECT_FLOAT_EQ (sent[0].second, 0.625f);
    // Hovering and turning the wheel must not change the selection.
    EXPECT_EQ ((int) eq()->get ("selectedBand"), 0);
}

TEST_F (GlobalEQPage, TheKnobsOutputAndAssignmentsSendTheirParameters)
{
    ASSERT_TRUE (open());
    EXPECT_EQ (textOf (*row ("output12AssignmentViewController"), "textButton"), "ASSIGNED") << "the unit's factory EQ is on outputs 1/2";
    EXPECT_EQ (textOf (*row ("output34AssignmentViewController"), "textButton"), "ASSIGN");
    unitReports ({ { 26, 0.0f } });
    // unitReports() does not wait for index 26, so the model is awaited here and the button's text
    // after it.
    ASSERT_TRUE (settleUntil ([&] { return ! (bool) eq()->get ("out12assigned"); }));
    auto& screen = *page();
    auto out12 = row ("output12AssignmentViewController");
    ASSERT_NE (out12, nullptr);
    ASSERT_TRUE (settleUntil ([&] { return textOf (*out12, "textButton") == "ASSIGN"; }));
    EXPECT_TRUE (isShown (*out12, "parameterTooltip"));

    auto before = mark();
    clickOn (*out12, "textButton");
    auto sent = sentParameters (before);
    ASSERT_EQ (sent.size(), 1u);
    EXPECT_EQ (sent[0], std::make_pair (26, 1.0f));
    EXPECT_EQ (textOf (*out12, "textButton"), "ASSIGNED");
    EXPECT_TRUE ((bool) eq()->get ("out12assigned"));

    // The frequency knob's edit on band 2: 100 Hz is 0.1908747 of the skewed range.
    eq()->set ("selectedBand", 1);
    // The model is set directly and the mark taken afterwards, so the action alone accounts for
    // what is counted.
    eq()->set ("frequency", 100.0);
    before = mark();
    screen.performAction ("setFrequency", {});
    sent = sentParameters (before);
    ASSERT_EQ (sent.size(), 1u);
    // Band 2's frequency: 1 * 5 + 1 = 6.
    EXPECT_EQ (sent[0].first, 6);
    EXPECT_NEAR (sent[0].second, 0.1908747f, 1.0e-6f);

    eq()->set ("output", 10.0);
    before = mark();
    screen.performAction ("updateOutput", {});
    screen.performAction ("updateGlobalEQUsb", {});
    sent = sentParameters (before);
    ASSERT_EQ (sent.size(), 2u);
    EXPECT_EQ (sent[0], std::make_pair (25, 0.75f));
    // Both actions send the output level, so the same pair arrives twice.
    EXPECT_EQ (sent[1], sent[0]);

    // The value editor opens over the frequency's value and Escape closes it.
    auto frequency = row ("frequencyViewController");
    clickOn (*frequency, "settingKnobValue");
    EXPECT_TRUE (frequency->isKnobEditorShown());
    EXPECT_FALSE (isShown (*frequency, "settingKnobValue"));
    auto editor = std::dynamic_pointer_cast<juce::TextEditor> (componentOf (*frequency, "settingKnobValueEditor"));
    ASSERT_NE (editor, nullptr);
    // The key goes straight to the editor, so the test does not depend on keyboard focus.
    editor->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    drainMessageQueue();
    EXPECT_FALSE (frequency->isKnobEditorShown());
    EXPECT_TRUE (isShown (*frequency, "settingKnobValue"));
}

TEST_F (GlobalEQPage, TheMasksFollowTheEQsBypassAndTheUnitsCapacity)
{
    ASSERT_TRUE (open());
    auto& screen = *page();
    EXPECT_FALSE (isShown (screen, "disabledMask"));
    EXPECT_FALSE (isShown (screen, "autoDisabledMask"));
    eq()->set ("bypass", true);
    // Checked without settling: the mask has to follow the model at once.
    EXPECT_TRUE (isShown (screen, "disabledMask"));
    // This flag lives in the main model, not in the EQ, and its mask covers the page's whole
    // container.
    velmo::malvor::common::getMainStateController()->getMainModel()->set ("globalEQDisabled", true);
    EXPECT_TRUE (isShown (screen, "autoDisabledMask"));
    EXPECT_EQ (windowArea (screen, "autoDisabledMask"), windowArea (*window(), "globalEQContainer"));
}

// The parameter is the unit's type, handed on to open().
struct GlobalEQScreenshot : GlobalEQPage, ::testing::WithParamInterface<int>
{
};

TEST_P (GlobalEQScreenshot, ThePagesPlacesAndMasks)
{
    ASSERT_TRUE (open (GetParam()));
    auto& screen = *page();
    const auto box = windowArea (*window(), "settingsWindow");
    // Places are relative to the settings window's corner, so they hold wherever each unit's
    // screen puts the window.
    const auto at = [&] (int x, int y, int w, int h) { return juce::Rectangle<int> (box.getX() + x, box.getY() + y, w, h); };
    EXPECT_EQ (windowArea (*window(), "globalEQContainer"), at (1, 53, 801, 465));
    EXPECT_EQ (windowArea (screen, "eqResponse"), at (9, 61, 785, 236));
    EXPECT_EQ (windowArea (screen, "globalEQControls"), at (9, 305, 785, 211));
    EXPECT_EQ (windowArea (screen, "gainContainer"), at (166, 305, 157, 105));
    EXPECT_EQ (windowArea (screen, "control4"), at (166, 411, 157, 105));
    EXPECT_EQ (windowArea (*row ("output12AssignmentViewController"), "textButton").getWidth(), 120);
    EXPECT_EQ (textOf (*row ("output12AssignmentViewController"), "textButton"), "ASSIGNED");

    auto picture = grab();
    ASSERT_TRUE (picture.isValid());
    const auto pixel = [&] (int x, int y) { return picture.getPixelAt (box.getX() + x, box.getY() + y); };
    // The low pass's gain cell is masked, the frequency cell beside it is not.
    EXPECT_LT (pixel (170, 400).getBrightness(), pixel (330, 400).getBrightness());
    // The output assignments show their info icons whole.
    for (const auto* name : { "output12AssignmentViewController", "output34AssignmentViewController" })
    {
        SCOPED_TRACE (name);
        ASSERT_NE (row (name), nullptr);
        expectInfoIconWhole (picture, *row (name));
    }
    // The file name carries the unit's type, so the two runs keep separate pictures.
    if (const auto dir = juce::SystemStats::getEnvironmentVariable ("MALVOR_SCREENSHOT_DIR", {}); dir.isNotEmpty())
    {
        juce::FileOutputStream out (juce::File (dir).getChildFile ("globalEQ" + juce::String (GetParam()) + ".png"));
        if (out.openedOk())
            juce::PNGImageFormat().writeImageToStream (picture, out);
    }
}

INSTANTIATE_TEST_SUITE_P (BothUnits, GlobalEQScreenshot, ::testing::Values (IOSettingsProgram::pm, IOSettingsProgram::udra));
} // namespace
