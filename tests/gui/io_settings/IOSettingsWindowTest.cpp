// The I/O settings window over a simulated unit: the page it opens on, the pages the ports
// panel's jacks show, the muted outputs' overlays and rows, the headphone feeds the program's
// chains give, the global EQ header and the unit's preset-update subscriptions.
#include "IOSettingsFixture.h"

using namespace malvor::test;
using velmo::malvor::usb::MalvorMessageType;

namespace
{
/** The special-preset subscriptions sent, as "+31000" / "-4004". */
juce::StringArray subscriptionsOf (const std::vector<malvor_protobuf_v2::ModelPresetMessage>& sent)
{
    // Messages without a loaded hash are skipped, and the order sent is kept. Action 0 gives the
    // plus sign and any other action the minus sign, so a hash of 4004 with action 1 reads
    // "-4004".
    juce::StringArray out;
    for (const auto& message : sent)
        if (message.has_loaded_hash())
            out.add ((message.action() == 0 ? "+" : "-") + juce::String ((int) message.loaded_hash()));
    return out;
}
} // namespace

TEST_F (IOSettingsProgram, OpensOnInput1AndTheJacksShowTheirPages)
{
    // Boot and opening are asserted, not expected, because window() is dereferenced right after
    // and a missing window would crash the test.
    ASSERT_TRUE (boot());
    ASSERT_TRUE (openFromTopBar());
    EXPECT_EQ (pageName(), "input1ViewController");
    auto& screen = *window();
    EXPECT_EQ (textOf (screen, "titleLabel"), "I/O Settings");
    EXPECT_EQ (textOf (screen, "titleSelectedIOLabel"), "Input 1");
    EXPECT_EQ (textColourOf (screen, "titleSelectedIOLabel"), juce::Colour (0xff45f862));
    // Both rows carry the same caption, so the caption cannot tell them apart; the checks after
    // the loop do so by the widget shown, a knob in one and a meter in the other.
    for (const auto* name : { "inputLevelViewController", "meterViewController" })
    {
        auto setting = row (name);
        ASSERT_NE (setting, nullptr) << name;
        EXPECT_EQ (setting->getSettingName(), "INPUT 1 LEVEL");
        EXPECT_EQ (textOf (*setting, "settingNameLabel"), "INPUT 1 LEVEL");
    }
    EXPECT_TRUE (isShown (*row ("inputLevelViewController"), "settingKnob"));
    EXPECT_TRUE (isShown (*row ("meterViewController"), "settingMeter"));

    struct Jack
    {
        const char* button;
        const char* page;
        const char* title;
    };
    // USB has to stay last: the click on "usbPanel2Button" after the loop needs the USB buttons
    // that its jack brings up.
    for (const auto& jack : { Jack { "input2Button", "input2ViewController", "Input 2" }, Jack { "xlrOut1Button", "outputs12ViewController", "Output 1/2" },
                              Jack { "headphonesButton", "hpViewController", "Headphones" }, Jack { "exp2Button", "exp2ViewController", "Expression 2" },
                              Jack { "usbButton", "usbViewController", "USB" } })
    {
        SCOPED_TRACE (jack.button);
        clickJack (jack.button);
        // The page is read again on every try until it matches, since a click need not have
        // changed it by the time clickJack returns. The title is compared only after that wait.
        EXPECT_TRUE (settleUntil ([&] { return pageName() == jack.page; })) << pageName();
        EXPECT_EQ (textOf (screen, "titleSelectedIOLabel"), jack.title);
        // Checked for each jack, so the USB panel's button must be hidden for the first four
        // entries and shown for the fifth.
        EXPECT_EQ (isShown (*portsPanel(), "usbPanel1Button"), juce::String (jack.button) == "usbButton");
    }
    clickOn (*portsPanel(), "usbPanel2Button");
    EXPECT_TRUE (settleUntil ([&] { return pageName() == "usb2ViewController"; })) << pageName();
}

TEST_F (IOSettingsProgram, AMutedOutputCoversItsRowAndDisablesItsSettings)
{
    ASSERT_TRUE (boot());
    // The pair starts unlinked with both outputs unmuted, whatever state the unit booted with.
    // Otherwise the later mute of output 5 might change nothing, and the check that no overlay is
    // shown could fail from the start.
    unitChangesPorts ([] (auto& io) {
        io.set_xlr1_2_linked (false);
        outputOf (io, 4).set_mute (false);
        outputOf (io, 5).set_mute (false);
    });
    ASSERT_TRUE (openFromTopBar());
    clickJack ("xlrOut2Button");
    ASSERT_TRUE (settleUntil ([&] { return pageName() == "outputs12ViewController"; })) << pageName();
    // The page is held here because the same page is examined before and after the mute. It has to
    // be fetched again further down, once linking has put another page in its place.
    auto page = window()->getCurrentChild();
    EXPECT_FALSE (isShown (*page, "mutedOverlayBottom"));

    // Output 5 belongs to the lower row, so the bottom overlay is the one to wait for; once it is
    // shown, the top one must still be hidden.
    unitChangesPorts ([] (auto& io) { outputOf (io, 5).set_mute (true); });
    ASSERT_TRUE (settleUntil ([&] { return isShown (*page, "mutedOverlayBottom"); }));
    EXPECT_FALSE (isShown (*page, "mutedOverlayTop"));
    for (const auto* name : { "outLevel1", "groundLift1", "outLevelMeter1", "limiterMeter1", "mute1", "outLevel2", "groundLift2", "outLevelMeter2",
                              "limiterMeter2", "mute2" })
    {
        auto setting = row (name);
        ASSERT_NE (setting, nullptr) << name;
        ASSERT_NE (setting->getActiveContainer(), nullptr) << name;
        // The row is told by the last digit, and the mute setting is exempt because it must stay
        // usable to lift the mute. "outLevel2" is expected disabled; "mute2" ends in 2 but
        // contains "mute", so it is expected enabled, as is "limiterMeter1".
        const bool disabled = juce::String (name).endsWith ("2") && ! juce::String (name).contains ("mute");
        EXPECT_EQ (setting->getActiveContainer()->isEnabled(), ! disabled) << name;
    }

    // Linked, the pair's own mute covers the upper row.
    unitChangesPorts ([] (auto& io) {
        io.set_xlr1_2_linked (true);
        outputOf (io, 1).set_mute (true);
    });
    ASSERT_TRUE (settleUntil ([&] { return pageName() == "outputs12LinkedViewController"; })) << pageName();
    // The linked page is a different object, so the overlays are looked up on it and not on the
    // page held before. Its settings drop the digit: "mute" and "outLevel" stand for the pair.
    page = window()->getCurrentChild();
    EXPECT_TRUE (settleUntil ([&] { return isShown (*page, "mutedOverlayTop"); }));
    EXPECT_FALSE (isShown (*page, "mutedOverlayBottom"));
    // The same exemption as on the unlinked page: the level is disabled under the overlay while
    // the mute can still be switched off.
    EXPECT_TRUE (row ("mute")->getActiveContainer()->isEnabled());
    EXPECT_FALSE (row ("outLevel")->getActiveContainer()->isEnabled());
}

TEST_F (IOSettingsProgram, TheHeadphonesPageFeedsFromTheChainsOutputs)
{
    // Outputs 1/2 twice, the multiple outputs and none: two feeds, in the chains' order.
    ASSERT_TRUE (boot ({ 1, 1, 19, 0 }));
    ASSERT_TRUE (openFromTopBar());
    clickJack ("headphonesButton");
    ASSERT_TRUE (settleUntil ([&] { return pageName() == "hpViewController"; })) << pageName();
    auto page = window()->getCurrentChild();

    struct Feed
    {
        const char* name;
        const char* place;
        const char* caption;
        const char* widget;
    };
    // Knobs fill the places from "control1" and meters those from "control6", both in feed order.
    // Output 19 is the second feed, so its knob sits in "control2" and its meter in "control7".
    // The captions differ in case between knob and meter.
    for (const auto& feed : { Feed { "hpFeed1", "control1", "OUT 1/2", "knob" }, Feed { "hpFeed19", "control2", "MULTI OUT", "knob" },
                              Feed { "hpFeedMeter1", "control6", "Out 1/2", "dualMeter" }, Feed { "hpFeedMeter19", "control7", "Multi Out", "dualMeter" } })
    {
        auto setting = row (feed.name);
        ASSERT_NE (setting, nullptr) << feed.name;
        EXPECT_EQ (setting->getDefinition()->view, feed.place);
        EXPECT_EQ (setting->getSettingName(), feed.caption);
        EXPECT_EQ (setting->getWidgetType(), feed.widget);
        EXPECT_TRUE (isShown (*setting, "settingNameLabel")) << feed.name;
        // Both areas are taken in window coordinates, so a feed that has the right place name but
        // is laid out elsewhere or in another size still fails.
        EXPECT_EQ (windowArea (*setting, "settingView"), windowArea (*page, feed.place)) << feed.name;
    }
    // The meter is bound to the output's own settings node, not to an entry of the headphone
    // settings.
    EXPECT_EQ (row ("hpFeedMeter1")->getProperty()->node, deviceSettings()->getSubModel ("output1Settings"));
    // The chain with output 0 adds no feed, and the repeated output 1 adds only one. That leaves
    // two feeds with a knob and a meter each, hence four child controllers.
    EXPECT_EQ (row ("hpFeed0"), nullptr);
    EXPECT_EQ (window()->getNumIOChildControllers(), 4u);

    // The feed knob edits the feed of its output and tells the unit.
    const auto before = mark();
    // The cast gives null if the component is missing or is no slider, which the next line catches
    // before the value is set.
    auto knob = std::dynamic_pointer_cast<juce::Slider> (componentOf (*row ("hpFeed19"), "settingKnob"));
    ASSERT_NE (knob, nullptr);
    // A synchronous notification runs the slider's listeners before setValue returns, as a user's
    // drag would reach them; a silent change would leave the model and the unit untouched.
    knob->setValue (-6.0, juce::sendNotificationSync);
    // In the model the feeds are indexed by output port, so output 19 is item 19 although it is
    // the second feed on the page.
    EXPECT_TRUE (settleUntil ([&] { return (double) deviceSettings()->getSubModel<velmo::mvc::ArrayModelNode> ("hpSettings")->getItemUnchecked (19)->get ("level") == -6.0; }));
    const auto sent = sentSince<malvor_protobuf_v2::IOSettingsMessage> (before, MalvorMessageType::IOSettings);
    ASSERT_FALSE (sent.empty());
    // The size is asserted before the first feed is read. In the message a feed is found by its
    // port id and not by its position: entry 0 is the one for port 19.
    ASSERT_GT (sent.back().settings().hp_port().hp_feed_size(), 0);
    EXPECT_EQ (sent.back().settings().hp_port().hp_feed (0).output_port_id(), 19u);
}

TEST_F (IOSettingsProgram, AtMostFourHeadphoneFeedsAndTheirActionsExistForEveryPort)
{
    // A preset of five chains to five outputs: the page has places for four feeds, and a fifth
    // would run over the page's own meter in "control5".
    ASSERT_TRUE (boot ({ 1, 2, 3, 4, 8 }));
    // Confirms that five chains were really loaded, so that the missing fifth feed below is due to
    // the page's limit and not to a shorter program.
    ASSERT_EQ (grid()->getProgram()->getNumChains(), 5);
    ASSERT_TRUE (openFromTopBar());
    clickJack ("headphonesButton");
    ASSERT_TRUE (settleUntil ([&] { return pageName() == "hpViewController"; }));
    // Four feeds with a knob and a meter each make eight controllers. The fifth chain's output, 8,
    // must have neither.
    EXPECT_EQ (window()->getNumIOChildControllers(), 8u);
    EXPECT_EQ (row ("hpFeed4")->getDefinition()->view, "control4");
    EXPECT_EQ (row ("hpFeed8"), nullptr);
    EXPECT_EQ (row ("hpFeedMeter8"), nullptr);
    // Goes through the page's children themselves, so a feed placed in "control5" is found
    // whatever port it belongs to.
    for (const auto& child : window()->getCurrentChild()->getChildren())
        if (child->getIdentifier().toString().startsWith ("hpFeed"))
        {
            EXPECT_NE (child->getDefinition()->view, "control5") << child->getIdentifier().toString();
        }

    int found = 0;
    // performAction returns whether an action of that name was handled. Ports 0 to 22 must all
    // answer, including those without a feed on this page such as 8, and 23 is the first that must
    // not.
    for (int port = 0; port < 23; ++port)
        found += window()->performAction ("updateIOHPFeed" + juce::String (port), {}) ? 1 : 0;
    EXPECT_EQ (found, 23);
    EXPECT_FALSE (window()->performAction ("updateIOHPFeed23", {}));
}

TEST_F (IOSettingsProgram, TheGlobalEQHeaderAndDoneReturnToThePortShown)
{
    ASSERT_TRUE (boot());
    ASSERT_TRUE (openFromTopBar());
    auto& screen = *window();
    // Input 2 is chosen because the window opens on Input 1: a return to the opening page could
    // otherwise pass for a return to the port shown.
    clickJack ("input2Button");
    ASSERT_TRUE (settleUntil ([&] { return pageName() == "input2ViewController"; }));
    // Measured from the header's left edge, so the window's own position does not matter. The
    // switch moves 30 pixels to the left when the global EQ opens, from 653 to 623.
    EXPECT_EQ (windowArea (screen, "globalEQBypassSwitch").getX() - windowArea (screen, "topHeaderBackground").getX(), 653);

    clickOn (screen, "openGlobalEQButton");
    ASSERT_TRUE (settleUntil ([&] { return browser()->get ("selectedIO").toString() == "globalEQ"; }));
    // The port being left is remembered here, and it is what the close button goes back to.
    EXPECT_EQ (deviceSettings()->get ("previousSelectedIO").toString(), "input2");
    EXPECT_EQ (textOf (screen, "titleLabel"), "Global EQ");
    EXPECT_EQ (textOf (screen, "titleSelectedIOLabel"), "Parametric-5");
    EXPECT_EQ (textColourOf (screen, "titleSelectedIOLabel"), juce::Colour (0xff0a74e0));
    EXPECT_TRUE (isShown (screen, "closeGlobalEQButton"));
    EXPECT_FALSE (isShown (screen, "openGlobalEQButton"));
    EXPECT_TRUE (isShown (screen, "globalEQContainer"));
    EXPECT_EQ (windowArea (screen, "globalEQBypassSwitch").getX() - windowArea (screen, "topHeaderBackground").getX(), 623);

    velmo::malvor::common::getMainStateController()->getMainModel()->set ("globalEQDisabled", true);
    EXPECT_TRUE (settleUntil ([&] { return textOf (screen, "titleSelectedIOLabel") == "Global EQ is disabled, please free up some CPU capacity"; }));
    EXPECT_EQ (textColourOf (screen, "titleSelectedIOLabel"), juce::Colour (0xffffbb68));
    // Cleared before closing, so the way back is tested with the global EQ available.
    velmo::malvor::common::getMainStateController()->getMainModel()->set ("globalEQDisabled", false);

    clickOn (screen, "closeGlobalEQButton");
    ASSERT_TRUE (settleUntil ([&] { return pageName() == "input2ViewController"; })) << pageName();
    // Closing also records what was left, so the two selections have changed places: "input2" is
    // selected and "globalEQ" is the previous one.
    EXPECT_EQ (deviceSettings()->get ("previousSelectedIO").toString(), "globalEQ");
    EXPECT_EQ (textOf (screen, "titleLabel"), "I/O Settings");
    EXPECT_FALSE (isShown (screen, "globalEQContainer"));
    EXPECT_NE (window(), nullptr);
}

TEST_F (IOSettingsProgram, FromTheBottomBarDoneClosesTheWindow)
{
    ASSERT_TRUE (boot());
    velmo::malvor::common::getMainStateController()->getMainModel()->set ("cpuLoadSelected", true);
    ASSERT_TRUE (openFromBottomBar()) << "no window";
    // From this bar the window opens straight on the global EQ. No jack was clicked, yet "input1"
    // is stored as the previous selection, and closing restores it.
    EXPECT_EQ (browser()->get ("selectedIO").toString(), "globalEQ");
    EXPECT_EQ (deviceSettings()->get ("previousSelectedIO").toString(), "input1");
    EXPECT_TRUE (window()->isCloseOnGlobalEQToggle());
    clickOn (*window(), "closeGlobalEQButton");
    // Here the same button closes the whole window, so window() turns null and must not be
    // dereferenced afterwards.
    EXPECT_TRUE (settleUntil ([&] { return window() == nullptr; }));
    EXPECT_EQ (browser()->get ("selectedIO").toString(), "input1");
}

TEST_F (IOSettingsProgram, OnePresetSubscriptionIsHeldForTheKindShownAndReleasedOnClose)
{
    ASSERT_TRUE (boot());
    // Taken before the window opens, since opening already sends the first subscription.
    const auto before = mark();
    ASSERT_TRUE (openFromTopBar());
    clickJack ("xlrOut1Button");
    ASSERT_TRUE (settleUntil ([&] { return pageName() == "outputs12ViewController"; }));
    // Both XLR jacks share one page and one preset kind, so this click must add nothing to the
    // list.
    clickJack ("xlrOut2Button");
    clickOn (*window(), "openGlobalEQButton");
    ASSERT_TRUE (settleUntil ([&] { return browser()->get ("selectedIO").toString() == "globalEQ"; }));
    clickOn (*window(), "closeGlobalEQButton");
    ASSERT_TRUE (settleUntil ([&] { return pageName() == "outputs12ViewController"; }));
    clickOn (*window(), "doneButton");
    ASSERT_TRUE (settleUntil ([&] { return window() == nullptr; }));
    // The order matters as much as the content: the old kind is released before the new one is
    // taken. Opening gives +31000, the global EQ -31000 and +4004, going back -4004 and +31000,
    // and closing the last -31000.
    EXPECT_EQ (subscriptionsOf (sentSince<malvor_protobuf_v2::ModelPresetMessage> (before, MalvorMessageType::ModelPreset)),
               juce::StringArray ({ "+31000", "-31000", "+4004", "-4004", "+31000", "-31000" }));

    // Both counts are back at zero: opening again subscribes again.
    const auto again = mark();
    ASSERT_TRUE (openFromTopBar());
    EXPECT_EQ (subscriptionsOf (sentSince<malvor_protobuf_v2::ModelPresetMessage> (again, MalvorMessageType::ModelPreset)),
               juce::StringArray ({ "+31000" }));
}

TEST_F (IOSettingsProgram, TheBypassSwitchTogglesTheGlobalEQUnlessTheUnitCannotRunIt)
{
    ASSERT_TRUE (boot());
    ASSERT_TRUE (openFromTopBar());
    auto& screen = *window();
    auto globalEQ = deviceSettings()->getSubModel ("globalEQ");
    // The starting state is read and not assumed; the later checks compare with its opposite.
    const bool bypassed = (bool) globalEQ->get ("bypass");
    auto before = mark();
    clickOn (screen, "globalEQBypassSwitch");
    EXPECT_TRUE (settleUntil ([&] { return (bool) globalEQ->get ("bypass") != bypassed; }));
    auto sent = sentSince<malvor_protobuf_v2::GlobalEQMessage> (before, MalvorMessageType::GlobalEQ);
    // Exactly one message is allowed, and asserting the size also guards the access to the first
    // element.
    ASSERT_EQ (sent.size(), 1u);
    EXPECT_EQ (sent[0].bypassed(), ! bypassed);

    // The unit has no room for the global EQ: the switch stays on and nothing is sent.
    velmo::malvor::common::getMainStateController()->getMainModel()->set ("globalEQDisabled", true);
    // A new mark leaves out the message of the first click, so an empty result speaks for the
    // second click alone.
    before = mark();
    clickOn (screen, "globalEQBypassSwitch");
    EXPECT_EQ ((bool) globalEQ->get ("bypass"), ! bypassed);
    EXPECT_TRUE (sentSince<malvor_protobuf_v2::GlobalEQMessage> (before, MalvorMessageType::GlobalEQ).empty());
    auto toggle = std::dynamic_pointer_cast<juce::Button> (componentOf (screen, "globalEQBypassSwitch"));
    ASSERT_NE (toggle, nullptr);
    EXPECT_TRUE (toggle->getToggleState());
}

TEST_F (IOSettingsProgram, RecalibratingAPedalStopsWhenItsPageIsLeft)
{
    ASSERT_TRUE (boot());
    ASSERT_TRUE (openFromTopBar());
    clickJack ("exp1Button");
    ASSERT_TRUE (settleUntil ([&] { return pageName() == "exp1ViewController"; })) << pageName();
    auto page = window()->getCurrentChild();
    // Lists every pedal entry sent since the mark as port id and state, such as "1 on". Repeated
    // messages would show up as further entries and fail the comparison.
    const auto calibrations = [&] (size_t from) {
        juce::StringArray out;
        for (const auto& message : sentSince<malvor_protobuf_v2::IOSettingsMessage> (from, MalvorMessageType::IOSettings))
            for (const auto& port : message.settings().exp_port())
                out.add (juce::String (port.exp_port_id()) + (port.calibrating() ? " on" : " off"));
        return out;
    };
    auto pedal = deviceSettings()->getSubModel ("exp1Settings");

    auto before = mark();
    clickOn (*page, "recalibrateButton");
    EXPECT_EQ (calibrations (before), juce::StringArray ({ "1 on" }));
    EXPECT_TRUE ((bool) pedal->get ("recalibrating"));
    auto recalibrate = std::dynamic_pointer_cast<juce::Button> (componentOf (*page, "recalibrateButton"));
    ASSERT_NE (recalibrate, nullptr);
    // The button is disabled while calibration runs, so it cannot be started a second time.
    EXPECT_FALSE (recalibrate->isEnabled());

    // Marked again so that "1 on" is not counted; leaving the page must send a single "1 off" and
    // clear the flag in the model.
    before = mark();
    clickJack ("input1Button");
    ASSERT_TRUE (settleUntil ([&] { return pageName() == "input1ViewController"; }));
    EXPECT_EQ (calibrations (before), juce::StringArray ({ "1 off" }));
    EXPECT_FALSE ((bool) pedal->get ("recalibrating"));
}
