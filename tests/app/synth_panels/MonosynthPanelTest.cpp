// The mono synth panel in the grid section, over the simulated unit: its pages, heights and top
// bar, the decay/attack fields, the oscillator, filter, arpeggiator and global sections as the
// user and the unit drive them, a block of fewer parameters and a longer pattern list, and the
// two pages as drawn.
#include "app/synth_panels/SynthPanelFixture.h"
#include "support/MenuCounter.h"

#include "app/state/MainStateController.h"
#include "app/ui/layout/AmplifierFilterNode.h"
#include "app/ui/layout/AmplifierVisualisationHandle.h"
#include "app/ui/panels/parameters/KnobViewController.h"
#include "app/ui/panels/synth/DrawbarOrganTopBarViewController.h"
#include "app/ui/panels/synth/MonosynthArpeggiatorViewController.h"
#include "app/ui/panels/synth/MonosynthFilterViewController.h"
#include "app/ui/panels/synth/MonosynthGlobalSettingsViewController.h"
#include "app/ui/panels/synth/MonosynthOscillatorViewController.h"
#include "app/ui/panels/synth/MonosynthTopBarViewController.h"
#include "velmo_layout/ComboBox.h"
#include "velmo_layout/Graph.h"
#include "velmo_layout/Style.h"
#include "velmo_layout/TextButton.h"
#include "velmo_layout/TextEditor.h"
#include "velmo_mvc/mvc/collections/ArrayModelNode.h"

namespace
{
using namespace malvor::test;
using namespace velmo::malvor::common;

// These identifiers serve twice: they find a section's controller in the panel, and they are the
// strings sectionsOf collects and the page tests compare. They must match the controllers' own
// identifiers exactly.
const char* const arpeggiatorId = "monosynthArpeggiatorViewController";
const char* const oscillatorId = "monosynthOscillatorViewController";
const char* const filterId = "monosynthFilterViewController";
const char* const globalId = "monosynthGlobalSettingsViewController";
const char* const topBarId = "monosynthTopbarViewController";

// Adds to the shared fixture what several tests here need: visibility measured up to the panel's
// root, the list of sections on show, and typing into an editor. The methods are static where they
// work on the panel or editor they are given; gridInt reads the fixture's grid model.
struct MonosynthPanel : SynthPanelFixture
{
    /** Whether the component and everything between it and the panel's root are visible. */
    static bool showsInPanel (SynthPanel& panel, juce::Component& component)
    {
        auto root = panel.getView()->getRootNode();
        for (auto* at = &component; at != nullptr; at = at->getParentComponent())
        {
            // Visibility is tested before the root is recognised, so a hidden root also gives
            // false. A component that is not under the root runs the loop to the topmost parent
            // and gives false as well, even if everything on its way is visible.
            if (! at->isVisible())
                return false;
            if (at == root.get())
                return true;
        }
        return false;
    }

    /** The sections the panel shows, in order (it keeps those of the other page hidden). */
    static juce::StringArray sectionsOf (SynthPanel& panel)
    {
        juce::StringArray held;
        // The order of the conditions matters: the null check comes before the casts, and
        // isViewLoaded before getView()->getRootNode() is dereferenced. The SynthPanel cast leaves
        // out a child that is itself a panel, even if it shares the sections' base class. A
        // section kept for the other page passes these tests and falls out at showsInPanel.
        for (const auto& child : panel.getChildControllers())
            if (child != nullptr && std::dynamic_pointer_cast<MonosynthBaseViewController> (child) != nullptr
                && std::dynamic_pointer_cast<SynthPanel> (child) == nullptr && child->isViewLoaded()
                && showsInPanel (panel, *child->getView()->getRootNode()))
                held.add (child->getIdentifier().toString());
        return held;
    }

    // Reads the grid model afresh at each call, so a test sees the value the panel has published
    // by then, not an earlier copy.
    int gridInt (const char* name) { return (int) gridController->getGridModel()->get (name); }

    /** What the user types into an editor, then Return. */
    static void type (velmo::layout::TextEditor& editor, const juce::String& text)
    {
        // The text is set without a notification and the Return callback is then called directly,
        // so the commit happens once, through onReturnKey. The callback must be set on the editor.
        // The flush comes last so that what the commit queued is handled before the caller checks
        // it.
        editor.setText (text, juce::dontSendNotification);
        editor.onReturnKey();
        flush();
    }
};

TEST_F (MonosynthPanel, ShowsOnePageAtATimeReportsItsHeightAndDrawsItsTopBar)
{
    auto panel = showSynth();
    ASSERT_NE (panel, nullptr);
    EXPECT_TRUE ((bool) gridController->getGridModel()->get ("bigPanelVisible"));
    EXPECT_EQ (gridInt ("bigPanelHeight"), 536);
    EXPECT_EQ (gridInt ("bigPanelCollapsedHeight"), 0);
    EXPECT_EQ (panel->getView()->getRootNode()->getHeight(), 536);

    // The order counts: page 1 first, then the number that has no page, which must leave page 1's
    // section standing, then page 0, which shows that the panel recovers from the unknown number.
    // It also leaves page 0 selected for the button states checked below.
    const struct
    {
        int page;
        juce::StringArray held;
    } cases[] {
        { 1, { globalId } },
        { 2, { globalId } }, // no such page: nothing changes
        { 0, { arpeggiatorId, oscillatorId, filterId } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.page);
        if (c.page == 2)
        {
            // There is no button for page 2, so the number is written straight into the slot's
            // model. The grid model holds one array per chain: synthSlot.first picks the chain and
            // synthSlot.second the slot in it. The flush lets the panel react before its sections
            // are read.
            auto* chain = dynamic_cast<velmo::mvc::ArrayModelNode*> (gridController->getGridModel()->getItemUnchecked ((int) synthSlot.first).get());
            ASSERT_NE (chain, nullptr);
            chain->getItemUnchecked ((int) synthSlot.second)->set ("selectedPanelSection", 2);
            flush();
        }
        else
            choosePage (*panel, c.page);
        EXPECT_EQ (sectionsOf (*panel), c.held);
    }

    // The top bar: two labelled page buttons of their widths, the selected one on, and the
    // block menu's groups.
    auto bar = controller<MonosynthTopBarViewController> (*panel, topBarId);
    ASSERT_NE (bar, nullptr);
    const struct
    {
        const char* id;
        const char* text;
        int width;
        bool on;
    } buttons[] { { "section0Button", "Parameters", 92, true }, { "section1Button", "Global & Amp", 105, false } };
    // The expected on states rest on the loop above having ended on page 0: section0Button is on
    // and section1Button off. Changing the order of those cases changes what must be expected
    // here.
    for (const auto& b : buttons)
    {
        SCOPED_TRACE (b.id);
        auto* button = part<juce::TextButton> (*bar, b.id);
        ASSERT_NE (button, nullptr);
        EXPECT_TRUE (button->isVisible());
        EXPECT_EQ (button->getButtonText(), b.text);
        EXPECT_EQ (button->getWidth(), b.width);
        EXPECT_EQ (button->getToggleState(), b.on);
    }
    EXPECT_FALSE (shown (*bar, "section2Button"));
    EXPECT_EQ (bar->getMenuOptions(), 507u);
    EXPECT_EQ (bar->getView()->getRootNode()->getHeight(), 32);
}

TEST_F (MonosynthPanel, DoesNotKeepTheCollapsedHeightAnotherPanelLeft)
{
    // The panel is shown once and then left for another block. The 32 is written by hand in place
    // of what another panel would leave, and the second showSynth must set it back to 0, so the
    // height has to be written each time the panel is shown and not just the first time.
    ASSERT_NE (showSynth(), nullptr);
    select (odrinsSlot);
    gridController->getGridModel()->set ("bigPanelCollapsedHeight", 32);
    ASSERT_NE (showSynth(), nullptr);
    EXPECT_EQ (gridInt ("bigPanelCollapsedHeight"), 0);
    EXPECT_TRUE ((bool) gridController->getGridModel()->get ("bigPanelVisible"));
}

TEST_F (MonosynthPanel, InTheGigViewReportsItsTallerHeightAndHidesThePictures)
{
    ASSERT_NE (showSynth(), nullptr);
    // The synth is left before the gig view is switched on, so the test covers a panel being shown
    // in the gig view and not one that is open while the view changes.
    select (odrinsSlot);
    mainModel().set ("gigviewSelected", true);
    flush();
    auto panel = showSynth();
    ASSERT_NE (panel, nullptr);
    // The two heights differ in the gig view: the grid is told 632 while the panel's own root is
    // 415 high. Outside it both are 536, so code that takes one for the other goes unnoticed
    // there.
    EXPECT_EQ (gridInt ("bigPanelHeight"), 632);
    EXPECT_EQ (panel->getView()->getRootNode()->getHeight(), 415);
    auto arpeggiator = controller (*panel, arpeggiatorId);
    ASSERT_NE (arpeggiator, nullptr);
    EXPECT_FALSE (shown (*arpeggiator, "arpeggiatorVisualization"));
    EXPECT_EQ (part<juce::Component> (*arpeggiator, "monosynthSubPanelWrapper")->getY(), 32) << "the controls move up";
    mainModel().set ("gigviewSelected", false);
    flush();
}

TEST_F (MonosynthPanel, TheOrgansTopBarDescribesTheOrganAndHasPagesOnlyInTheGigView)
{
    auto panel = showSynth();
    ASSERT_NE (panel, nullptr);
    // The same bar is made once outside and once inside the gig view, so the loop's flag doubles
    // as the expected visibility of both page buttons.
    for (bool gigview : { false, true })
    {
        SCOPED_TRACE (gigview);
        mainModel().set ("gigviewSelected", gigview);
        flush();
        // The organ's bar is made from its own definition as a child of the root controller, while
        // the synth's block stays the selected one. No organ panel is needed for it.
        auto made = manager.getRootViewController()->getOrCreateChild (
            velmo::mvc::ModalWrapperControllerOptions().withDefinition ("drawbarOrganTopbarViewController.xml").attachedToRoot());
        auto bar = std::dynamic_pointer_cast<DrawbarOrganTopBarViewController> (made);
        ASSERT_NE (bar, nullptr);
        flush();
        EXPECT_TRUE (shown (*bar, "topBarInfoIcon"));
        auto* image = part<juce::SettableTooltipClient> (*bar, "topBarInfoIconImage");
        ASSERT_NE (image, nullptr);
        EXPECT_EQ (image->getTooltip(), DrawbarOrganTopBarViewController::infoText);
        // Looks across the blank line between two paragraphs, so the tooltip has to carry real
        // line breaks and both paragraphs in this order.
        EXPECT_TRUE (image->getTooltip().contains ("level.\n\nThe drawbars"));
        EXPECT_EQ (shown (*bar, "section0Button"), gigview);
        EXPECT_EQ (shown (*bar, "section1Button"), gigview);
        if (gigview)
        {
            EXPECT_EQ (part<juce::TextButton> (*bar, "section1Button")->getButtonText(), "2");
        }
        // The bar goes away at the end of each round, so that getOrCreateChild in the next round
        // builds one under the new gig view setting and does not find this one.
        manager.getRootViewController()->removeChild (made);
        flush();
    }
    mainModel().set ("gigviewSelected", false);
    flush();
}

TEST_F (MonosynthPanel, DecayAttackShowsItsTimeAndTakesTypedTimesWithinItsRanges)
{
    auto panel = showSynth();
    ASSERT_NE (panel, nullptr);
    // Values below zero are decay, from 10 ms at -100 rising towards 2000 ms near 0: -50 gives 10
    // + 0.5 * 1990 = 1005, and -0.5 gives 10 + 0.995 * 1990 = 1990.05. Values above zero are
    // attack at 50 ms a step, so 50 gives 2500. Exactly 0 belongs to neither, has the joint label
    // and shows 0.
    const struct
    {
        float value;
        const char* label;
        float time;
    } shownTimes[] {
        { -50.0f, "DECAY", 1005.0f }, { 50.0f, "ATTACK", 2500.0f }, { -100.0f, "DECAY", 10.0f },
        { 100.0f, "ATTACK", 5000.0f }, { 0.0f, "DECAY/ATTACK", 0.0f }, { -0.5f, "DECAY", 1990.05f },
    };
    for (const auto& c : shownTimes)
    {
        SCOPED_TRACE (c.value);
        const auto display = panel->getDecayAttackDisplay (c.value);
        EXPECT_EQ (display.label, c.label);
        EXPECT_NEAR (display.time, c.time, 0.01f);
    }

    // The amplifier's decay/attack knob, as the user types into it.
    choosePage (*panel, 1);
    auto global = controller (*panel, globalId);
    ASSERT_NE (global, nullptr);
    auto knob = std::dynamic_pointer_cast<KnobViewController> (global->findChild ("parameter7ViewController"));
    ASSERT_NE (knob, nullptr);
    auto* editor = part<velmo::layout::TextEditor> (*knob, KnobViewController::editorId);
    ASSERT_NE (editor, nullptr);

    // Typing is the inverse, with a minus sign marking a decay time: -1005 gives -(2000 - 1005) /
    // 1990 * 100 = -50, and 2500 / 50 gives 50. Both -2000 and text without a number end at the
    // neutral 0. A negative time between -10 and 0 lies in neither range, so -5 is refused with
    // the decay range in the message.
    const struct
    {
        const char* text;
        // Zero cannot mark a refused entry, because it is a value two of the cases write. NaN
        // never equals anything, itself included, so the loop has to ask std::isnan and not
        // compare.
        double written; // NaN: not written, the toast shows
        const char* toast;
    } typed[] {
        { "-10", -100.0, nullptr },
        { "-2000", 0.0, nullptr },
        { "-1005", -50.0, nullptr },
        { "2500", 50.0, nullptr },
        { "5000", 100.0, nullptr },
        { "abc", 0.0, nullptr },
        { "6000", std::nan (""), "Value out of range. Please enter values from 0 to 5000." },
        { "-2500", std::nan (""), "Value out of range. Please enter values from -2000 to -10." },
        { "-5", std::nan (""), "Value out of range. Please enter values from -2000 to -10." },
    };
    // Each case starts from a value of its own, so that no report of an earlier one is on its way.
    double before = 40.0;
    for (const auto& c : typed)
    {
        SCOPED_TRACE (c.text);
        // The cases start from 41, 42 and so on up to 49, none of which is a value that a case
        // writes. A refused entry can therefore be recognised by the parameter still holding its
        // start value.
        before += 1.0;
        ASSERT_TRUE (report (32, before));
        drainMessageQueue();
        // The last two cases expect the same message, so the earlier toast must be gone before
        // typing, or the second of them would be satisfied by it. The mark is taken after the
        // report is drained, so that sentValues looks at what the typing caused.
        toasts.clear();
        const auto since = gridMark();
        type (*editor, c.text);
        if (std::isnan (c.written))
        {
            // The toast is waited for, as it need not be up when type returns. Once it shows, the
            // entry has been judged, and the checks that the value stayed and nothing was sent
            // come after that point.
            ASSERT_TRUE (until ([&] { return toasts.joinIntoString ("|").contains (c.toast); })) << toasts.joinIntoString ("|");
            EXPECT_NEAR (valueOf (32), before, 1.0e-4);
            EXPECT_TRUE (sentValues (since, 0).empty());
            continue;
        }
        // An accepted entry has to appear in two places: in the model, and as exactly one message
        // to the unit for parameter 32. The sent number is given a wider tolerance than the
        // model's.
        EXPECT_NEAR (valueOf (32), c.written, 1.0e-4);
        const auto sent = sentValues (since);
        ASSERT_EQ (sent.size(), 1u);
        EXPECT_EQ (sent.front().first, 32);
        EXPECT_NEAR (sent.front().second, c.written, 1.0e-3);
    }

    // The knob names what the value is and shows its time.
    ASSERT_TRUE (report (32, -50.0));
    auto* name = part<juce::Label> (*knob, "name");
    ASSERT_NE (name, nullptr);
    EXPECT_EQ (name->getText(), "DECAY");
    EXPECT_EQ (editor->getText(), "1005");
}

TEST_F (MonosynthPanel, OscillatorTypeUnisonAndNoiseFollowTheUserAndTheUnit)
{
    auto panel = showSynth();
    ASSERT_NE (panel, nullptr);
    auto oscillator = controller<MonosynthOscillatorViewController> (*panel, oscillatorId);
    ASSERT_NE (oscillator, nullptr);

    // A type button writes its type; only that waveform's picture shows.
    auto since = gridMark();
    // The digit at the end of the button's name is the type it writes: button 4 writes 4.0 to
    // parameter 10. The same digit numbers the picture, so of the seven pictures 0 to 6 the one
    // with k == 4 must show.
    auto* pulse = part<juce::Button> (*oscillator, "osc1Button4");
    ASSERT_NE (pulse, nullptr);
    click (*pulse);
    EXPECT_EQ (sentValues (since), (std::vector<std::pair<int, double>> { { 10, 4.0 } }));
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ (shown (*oscillator, "oscillatorGridLeftVisualization" + juce::String (k)), k == 4) << k;
    EXPECT_TRUE (pulse->getToggleState());

    // From both unison sources off, each click flips one.
    ASSERT_TRUE (report (19, 0.0));
    // The value of parameter 19 acts as two bits, 1 for oscillator 1 and 2 for oscillator 2, and a
    // click flips its own bit. From 0 the clicks give 0 ^ 1 = 1, 1 ^ 2 = 3, 3 ^ 1 = 2 and 2 ^ 2 =
    // 0. Each result is reported back before the next click, which starts from it.
    for (auto [button, written] : { std::pair { "osc1ActiveButton", 1 }, { "osc2ActiveButton", 3 }, { "osc1ActiveButton", 2 }, { "osc2ActiveButton", 0 } })
    {
        SCOPED_TRACE (juce::String (button) + " " + juce::String (written));
        since = gridMark();
        click (*part<juce::Button> (*oscillator, button));
        const auto sent = sentValues (since);
        ASSERT_EQ (sent.size(), 1u);
        EXPECT_EQ (sent.front(), std::make_pair (19, (double) written));
        ASSERT_TRUE (report (19, written));
    }

    // Amount 3 of both sources shows the one picture of that count.
    ASSERT_TRUE (report (19, 3.0));
    ASSERT_TRUE (report (20, 3.0));
    EXPECT_TRUE (shown (*oscillator, "unisonsDouble3"));
    EXPECT_FALSE (shown (*oscillator, "unisonsSingle3"));
    EXPECT_FALSE (shown (*oscillator, "unisonsDouble2"));

    // A noise waveform dims its oscillator's steps and detune, not its level.
    const auto masked = [&] (const char* knob)
    {
        auto control = std::dynamic_pointer_cast<ParameterViewController> (oscillator->findChild (knob));
        return control != nullptr && shown (*control, ParameterViewController::disabledMaskId);
    };
    // Parameter 15 is the second oscillator's type. The two noise types come first and an ordinary
    // one last, so the masks must also go away again. The first oscillator's steps knob is checked
    // each time, to keep the dimming on its own side.
    for (auto [type, noise] : { std::pair { 5, true }, { 6, true }, { 2, false } })
    {
        SCOPED_TRACE (type);
        ASSERT_TRUE (report (15, type));
        EXPECT_EQ (masked ("osc2Param0ViewController"), noise);
        EXPECT_EQ (masked ("osc2Param1ViewController"), noise);
        EXPECT_FALSE (masked ("osc2Param2ViewController"));
        EXPECT_FALSE (masked ("osc1Param0ViewController"));
    }

    // The type buttons as the user clicks them: the type written, the noises dimming their
    // oscillator's steps and detune.
    const struct
    {
        const char* button;
        int parameter, type;
        const char* stepsKnob;
        const char* detuneKnob;
        bool dimmed;
    } types[] {
        { "osc2Button3", 15, 3, "osc2Param0ViewController", "osc2Param1ViewController", false },
        { "osc1Button6", 10, 6, "osc1Param0ViewController", "osc1Param1ViewController", true },
    };
    for (const auto& t : types)
    {
        SCOPED_TRACE (t.button);
        since = gridMark();
        click (*part<juce::Button> (*oscillator, t.button));
        EXPECT_EQ (sentValues (since), (std::vector<std::pair<int, double>> { { t.parameter, (double) t.type } }));
        // No report follows the click here, so the masks are polled until both knobs agree with
        // the type just written.
        EXPECT_TRUE (until ([&] { return masked (t.stepsKnob) == t.dimmed && masked (t.detuneKnob) == t.dimmed; }));
    }

    // From oscillator 1 alone, each source button flips its own source.
    for (auto [button, written] : { std::pair { "osc2ActiveButton", 3 }, { "osc1ActiveButton", 0 } })
    {
        SCOPED_TRACE (button);
        ASSERT_TRUE (report (19, 1.0));
        since = gridMark();
        click (*part<juce::Button> (*oscillator, button));
        EXPECT_EQ (sentValues (since), (std::vector<std::pair<int, double>> { { 19, (double) written } }));
        ASSERT_TRUE (report (19, written));
    }

    // The unison picture: one of the fifteen, for the active sources and the amount.
    for (auto [source, picture] : { std::pair { 2.0, "unisonsSingle3" }, { 0.0, "unisonsOff3" }, { 3.0, "unisonsDouble3" } })
    {
        SCOPED_TRACE (picture);
        ASSERT_TRUE (report (19, source));
        ASSERT_TRUE (report (20, 3.0));
        for (const char* kind : { "unisonsOff", "unisonsSingle", "unisonsDouble" })
            for (int c = 1; c <= 5; ++c)
            {
                const auto name = juce::String (kind) + juce::String (c);
                EXPECT_EQ (shown (*oscillator, name), name == picture) << name;
            }
    }

    // The knobs carry their names and colours; an oscillator that is off is dimmed.
    auto steps = std::dynamic_pointer_cast<ParameterViewController> (oscillator->findChild ("osc2Param0ViewController"));
    ASSERT_NE (steps, nullptr);
    EXPECT_EQ (part<juce::Label> (*steps, "name")->getText(), "O2 STEPS");
    EXPECT_EQ (steps->getAccentColour(), juce::Colour (0xFF6954FF));
    // Parameter 14 switches the second oscillator, which is the right section. The left mask is
    // checked as well, so that the switch dims one side alone.
    ASSERT_TRUE (report (14, 0.0));
    EXPECT_TRUE (shown (*oscillator, "rightSectionDisabledMask"));
    EXPECT_FALSE (shown (*oscillator, "leftSectionDisabledMask"));
}

TEST_F (MonosynthPanel, FilterNodeWritesTheClampedCutoffAndTheCurveStopsBelowHalfTheSampleRate)
{
    auto panel = showSynth();
    ASSERT_NE (panel, nullptr);
    auto filter = controller<MonosynthFilterViewController> (*panel, filterId);
    ASSERT_NE (filter, nullptr);
    auto* node = part<layout::AmplifierFilterNode> (*filter, "filterNode");
    auto* curve = part<velmo::layout::GraphCurve> (*filter, "filterCurve");
    ASSERT_NE (node, nullptr);
    ASSERT_NE (curve, nullptr);

    // Dragging the node to either end writes the end of the control's range.
    for (auto [x, written] : { std::pair { 0.0f, 20.0 }, { 1.0f, 20000.0 } })
    {
        SCOPED_TRACE (x);
        // The grip is taken anew in each round, because the report at the end of the last one has
        // moved the node. The drag keeps the grip's height, so the pointer moves sideways only.
        const auto grip = node->nodeBounds().getCentre();
        const auto since = gridMark();
        node->mouseDown (mouse (*node, grip));
        node->mouseDrag (mouse (*node, { x * (float) node->getWidth(), grip.y }));
        // The release is given at the place where the drag began, yet the last value sent must
        // still be the dragged one. So the drag decides the value and letting go must not take the
        // pointer's place as a new one.
        node->mouseUp (mouse (*node, grip));
        flush();
        const auto sent = sentValues (since);
        ASSERT_FALSE (sent.empty());
        EXPECT_EQ (sent.back().first, 25);
        // The tolerance is relative, as the range spans a factor of a thousand: 0.002 at 20 and 2
        // at 20000.
        EXPECT_NEAR (sent.back().second, written, written * 1.0e-4);
        ASSERT_TRUE (report (25, written));
    }

    // Slope "18" writes 2; a cutoff the unit reports beyond the control is drawn at its end.
    const auto since = gridMark();
    click (*part<juce::Button> (*filter, "mode2Button"));
    EXPECT_EQ (sentValues (since), (std::vector<std::pair<int, double>> { { 24, 2.0 } }));
    // The slope and the resonance are fixed by reports first, because the node's height checked in
    // the loop depends on them. With these two held, the expected height is the same for each
    // cutoff: 3 * 20 * log10 (0.5), about -18.06.
    ASSERT_TRUE (report (24, 2.0));
    ASSERT_TRUE (report (27, 0.0));
    // The first two cutoffs lie outside 20 to 20000 and must be drawn at the nearer end; 1000 lies
    // inside and passes unchanged. As it comes last, the curve examined below is the one for 1000.
    for (auto [reported, drawn] : { std::pair { 25000.0, 20000.0f }, { 12.0, 20.0f }, { 1000.0, 1000.0f } })
    {
        SCOPED_TRACE (reported);
        ASSERT_TRUE (report (25, reported));
        EXPECT_FLOAT_EQ (node->xValue, drawn);
        // Q 0.5 at resonance 0: the node sits at 20 log10 (0.5) three times over.
        EXPECT_NEAR (node->yValue, 3.0f * 20.0f * std::log10 (0.5f), 0.05f);
    }
    const auto x = curve->getXValues();
    // The list must hold something before max_element is dereferenced and front is read, hence the
    // ASSERT. Points at 24000 or above are left out, so the curve has fewer than numCurvePoints.
    // It begins at 12, below the control's own lower end of 20.
    ASSERT_FALSE (x.empty());
    EXPECT_LT (x.size(), (size_t) MonosynthFilterViewController::numCurvePoints);
    EXPECT_LT (*std::max_element (x.begin(), x.end()), 24000.0f);
    EXPECT_NEAR (x.front(), 12.0f, 0.01f);

    // The envelope's decay/attack slider names the kind of time and shows it.
    auto envelope = std::dynamic_pointer_cast<ParameterViewController> (filter->findChild ("attackSliderContainerViewController"));
    ASSERT_NE (envelope, nullptr);
    // The envelope's parameter 30 follows the same rule as the amplifier's decay/attack: -100 is a
    // decay of 10, 100 an attack of 5000, and 0 has the joint name with time 0. The slider shows
    // these as whole numbers without a sign.
    for (auto [value, label, time] : { std::tuple { -100.0, "DECAY", "10" }, { 0.0, "DECAY/ATTACK", "0" }, { 100.0, "ATTACK", "5000" } })
    {
        SCOPED_TRACE (label);
        ASSERT_TRUE (report (30, value));
        EXPECT_EQ (part<juce::Label> (*envelope, "name")->getText(), label);
        EXPECT_EQ (part<juce::TextEditor> (*envelope, "sliderValue")->getText(), time);
    }

    // Switching the section off is done last, after the checks that need its controls in use.
    ASSERT_TRUE (report (23, 0.0));
    EXPECT_TRUE (shown (*filter, "sectionDisabledMask"));
}

TEST_F (MonosynthPanel, ArpeggiatorPatternPictureNoteSceneModesAndItsMasks)
{
    auto panel = showSynth();
    ASSERT_NE (panel, nullptr);
    auto arpeggiator = controller<MonosynthArpeggiatorViewController> (*panel, arpeggiatorId);
    ASSERT_NE (arpeggiator, nullptr);

    // Two different patterns in turn, so that the first picture has to disappear when the second
    // shows. Going through the whole list checks that the others stay hidden.
    for (int pattern : { 4, 1 })
    {
        ASSERT_TRUE (report (39, pattern));
        for (int k = 0; k < arpeggiator->patternImages.size(); ++k)
            EXPECT_EQ (shown (*arpeggiator, arpeggiator->patternImages[k]), k == pattern) << pattern << " " << k;
    }

    // The pattern items take the pattern styles; the root's last item the rounded one.
    auto* patterns = part<velmo::layout::ComboBox> (*arpeggiator, "arpPatternCombobox");
    auto* roots = part<velmo::layout::ComboBox> (*arpeggiator, "rootComboBox");
    ASSERT_NE (patterns, nullptr);
    ASSERT_NE (roots, nullptr);
    EXPECT_EQ (patterns->getNumItems(), 5);
    EXPECT_EQ (patterns->getItemText (4), "RANDOM");
    EXPECT_EQ (roots->getNumItems(), 8);
    EXPECT_EQ (itemStyleProperties (*patterns, "leftIcons"),
               juce::StringArray ({ "arpMenuUp.svg", "arpMenuDown.svg", "arpMenuUpAndDown.svg", "arpMenuDownAndUp.svg", "arpMenuRandom.svg" }));
    const auto rounded = itemStyleProperties (*roots, "roundTopLeft");
    ASSERT_EQ (rounded.size(), 8);
    EXPECT_EQ (rounded[7], "false") << "the last item's rounded bottom";
    EXPECT_EQ (rounded[0], "");

    // A scene mode chosen for note 5 goes to all seven notes, each to the unit.
    const auto since = gridMark();
    // Parameter 43 is one of the seven notes at 41 to 47 and not at either end, so the choice has
    // to spread in both directions. The unit must get a message for each note, as the model
    // showing the flag does not prove that it was sent.
    arpeggiator->setParameterSceneMode (43, true);
    flush();
    for (int note = 41; note <= 47; ++note)
        EXPECT_TRUE (synthParameter (note)->get<bool> ("sceneMode")) << note;
    EXPECT_TRUE (gridArrived (since, 7)) << "one grid message per note";
    EXPECT_TRUE (shown (*arpeggiator, "notesSceneIcon"));
    // Note 4's scene mode changed in the model alone (as a report sets it) spreads as well;
    // the unit's answers to the writes above may still come, so the test waits for the end.
    synthParameter (43)->set ("sceneMode", false);
    // True only when all seven notes have lost the flag and the icon is gone. It is asked again
    // and again by until, since a late answer to the earlier writes may set a note back for a
    // while.
    const auto allOff = [&] {
        for (int note = 41; note <= 47; ++note)
            if (synthParameter (note)->get<bool> ("sceneMode"))
                return false;
        return ! shown (*arpeggiator, "notesSceneIcon");
    };
    // Waits for the state to settle instead of looking once, because the change was made in the
    // model and the spreading to the other six notes follows from it.
    EXPECT_TRUE (until (allOff));

    // Off, the arpeggiator dims all but its switch strip; sync swaps the rate sliders.
    ASSERT_TRUE (report (38, 0.0));
    EXPECT_TRUE (shown (*arpeggiator, "sectionDisabledMask"));
    EXPECT_TRUE (shown (*arpeggiator, "rateSliderDisabledMask"));
    // Exactly one of the two rate containers shows at a time. Sync is turned on and then off, so
    // the plain slider must also come back.
    for (auto [sync, synced] : { std::pair { 1.0, true }, { 0.0, false } })
    {
        ASSERT_TRUE (report (49, sync));
        EXPECT_EQ (shown (*arpeggiator, "rateSyncSliderContainer"), synced);
        EXPECT_EQ (shown (*arpeggiator, "rateSliderContainer"), ! synced);
    }
}

TEST_F (MonosynthPanel, GlobalHandleWritesTheMiddleAndOneParameterDimsFourControls)
{
    auto panel = showSynth();
    ASSERT_NE (panel, nullptr);
    choosePage (*panel, 1);
    auto global = controller<MonosynthGlobalSettingsViewController> (*panel, globalId);
    ASSERT_NE (global, nullptr);
    auto* handle = part<layout::AmplifierVisualisationHandle> (*global, "amplifierVisualisationHandle");
    ASSERT_NE (handle, nullptr);

    // The handle's middle is neutral; the left end is the shortest decay.
    ASSERT_TRUE (report (32, -100.0));
    EXPECT_FLOAT_EQ (handle->getValue(), 0.0f);
    EXPECT_EQ (handle->getValueText(), "10 ms");
    const auto grip = handle->handleBounds().getCentre();
    const auto since = gridMark();
    handle->mouseDown (mouse (*handle, grip));
    handle->mouseDrag (mouse (*handle, { grip.x + 0.5f * (float) handle->getWidth(), grip.y }));
    handle->mouseUp (mouse (*handle, grip));
    flush();
    const auto sent = sentValues (since);
    ASSERT_FALSE (sent.empty());
    EXPECT_EQ (sent.back().first, 32);
    // The drag goes through pixel positions, so the middle is compared with a tolerance. The ends
    // further down are clamped and can be compared exactly.
    EXPECT_NEAR (sent.back().second, 0.0, 1.0e-3);

    // Past either end the drag stops at the end of the range; a double click is neutral.
    ASSERT_TRUE (report (32, -50.0));
    EXPECT_EQ (handle->getValueText(), "1005 ms");
    // Two widths are more than the whole range, so both drags run past an end. The first starts
    // from -50, a quarter of the way in, and stops at -100; after that value is reported the
    // second starts from the left end and stops at 100.
    for (auto [by, written] : { std::pair { -2.0f, -100.0 }, { 2.0f, 100.0 } })
    {
        SCOPED_TRACE (by);
        const auto from = handle->handleBounds().getCentre();
        const auto mark = gridMark();
        handle->mouseDown (mouse (*handle, from));
        handle->mouseDrag (mouse (*handle, { from.x + by * (float) handle->getWidth(), from.y }));
        handle->mouseUp (mouse (*handle, from));
        flush();
        const auto dragged = sentValues (mark);
        ASSERT_FALSE (dragged.empty());
        EXPECT_EQ (dragged.back(), std::make_pair (32, written));
        ASSERT_TRUE (report (32, written));
    }
    const auto doubled = gridMark();
    // The handle stands at 100 after the last report, so returning to neutral is a real change and
    // must produce one message, with no values on the way.
    handle->mouseDoubleClick (mouse (*handle, handle->handleBounds().getCentre(), 2));
    flush();
    EXPECT_EQ (sentValues (doubled), (std::vector<std::pair<int, double>> { { 32, 0.0 } }));

    // A slot whose control was not made counts as not dimmed, so just a true result also shows
    // that the control is there.
    const auto dimmed = [&] (int slot)
    {
        auto control = std::dynamic_pointer_cast<ParameterViewController> (global->findChild ("parameter" + juce::String (slot) + "ViewController"));
        return control != nullptr && shown (*control, ParameterViewController::disabledMaskId);
    };
    // One parameter dims slots 1, 3, 4 and 5 together. All ten slots are checked in both rounds,
    // so the six others must stay clear while it is on, and the four must clear again when it goes
    // off.
    for (auto [value, dims] : { std::pair { 1.0, true }, { 0.0, false } })
    {
        ASSERT_TRUE (report (51, value));
        for (int slot = 0; slot < 10; ++slot)
            EXPECT_EQ (dimmed (slot), dims && (slot == 1 || slot == 3 || slot == 4 || slot == 5)) << value << " slot " << slot;
    }
    // Two slots stand for the two kinds of colouring: slot 8 carries a colour of its own and slot
    // 2 is plain white.
    auto accent = std::dynamic_pointer_cast<ParameterViewController> (global->findChild ("parameter8ViewController"));
    auto plain = std::dynamic_pointer_cast<ParameterViewController> (global->findChild ("parameter2ViewController"));
    ASSERT_NE (accent, nullptr);
    ASSERT_NE (plain, nullptr);
    EXPECT_EQ (accent->getAccentColour(), juce::Colour (0xFFE44A5D));
    EXPECT_EQ (plain->getAccentColour(), juce::Colour (0xFFFFFFFF));
}

TEST_F (MonosynthPanel, APageShownAgainShowsWhatTheUnitChangedWhileItWasHiddenAndStillEdits)
{
    auto panel = showSynth();
    ASSERT_NE (panel, nullptr);
    // The global page once, then back: it is hidden while the unit changes its parameters.
    choosePage (*panel, 1);
    choosePage (*panel, 0);
    ASSERT_TRUE (report (32, -100.0));
    ASSERT_TRUE (report (51, 1.0));

    // Nothing is reported after this change of page, so the handle, the knob's name and the mask
    // can be right only through the two reports that came while the page was hidden.
    choosePage (*panel, 1);
    ASSERT_EQ (sectionsOf (*panel), juce::StringArray (globalId));
    auto global = controller<MonosynthGlobalSettingsViewController> (*panel, globalId);
    ASSERT_NE (global, nullptr);
    auto* handle = part<layout::AmplifierVisualisationHandle> (*global, "amplifierVisualisationHandle");
    auto knob = std::dynamic_pointer_cast<KnobViewController> (global->findChild ("parameter7ViewController"));
    ASSERT_NE (handle, nullptr);
    ASSERT_NE (knob, nullptr);
    EXPECT_TRUE (showsInPanel (*panel, *handle));
    EXPECT_FLOAT_EQ (handle->getValue(), 0.0f);
    EXPECT_EQ (handle->getValueText(), "10 ms");
    EXPECT_EQ (part<juce::Label> (*knob, "name")->getText(), "DECAY");
    auto dimmed = std::dynamic_pointer_cast<ParameterViewController> (global->findChild ("parameter1ViewController"));
    ASSERT_NE (dimmed, nullptr);
    EXPECT_TRUE (shown (*dimmed, ParameterViewController::disabledMaskId));

    // Its controls still edit and send: the handle's middle, then a typed attack time.
    auto since = gridMark();
    const auto grip = handle->handleBounds().getCentre();
    handle->mouseDown (mouse (*handle, grip));
    handle->mouseDrag (mouse (*handle, { grip.x + 0.5f * (float) handle->getWidth(), grip.y }));
    handle->mouseUp (mouse (*handle, grip));
    flush();
    auto sent = sentValues (since);
    ASSERT_FALSE (sent.empty());
    EXPECT_EQ (sent.back(), std::make_pair (32, 0.0));
    // The value just written is reported back before the typing, so that the handle's edit is
    // settled. The mark is taken afterwards, which leaves the typed value as the one message
    // expected: 2500 / 50 = 50.
    ASSERT_TRUE (report (32, 0.0));
    since = gridMark();
    auto* editor = part<velmo::layout::TextEditor> (*knob, KnobViewController::editorId);
    ASSERT_NE (editor, nullptr);
    type (*editor, "2500");
    EXPECT_EQ (sentValues (since), (std::vector<std::pair<int, double>> { { 32, 50.0 } }));

    // The same for the first page, hidden while the arpeggiator is turned off and changed.
    ASSERT_TRUE (report (38, 0.0));
    ASSERT_TRUE (report (39, 4.0));
    ASSERT_TRUE (report (41, 1.0));
    choosePage (*panel, 0);
    ASSERT_EQ (sectionsOf (*panel), juce::StringArray ({ arpeggiatorId, oscillatorId, filterId }));
    auto arpeggiator = controller<MonosynthArpeggiatorViewController> (*panel, arpeggiatorId);
    ASSERT_NE (arpeggiator, nullptr);
    EXPECT_TRUE (shown (*arpeggiator, "sectionDisabledMask"));
    for (int k = 0; k < arpeggiator->patternImages.size(); ++k)
        EXPECT_EQ (shown (*arpeggiator, arpeggiator->patternImages[k]), k == 4) << k;
    auto* note = part<juce::Button> (*arpeggiator, "arpButton2");
    ASSERT_NE (note, nullptr);
    EXPECT_TRUE (showsInPanel (*panel, *note));
    // The button shows the reported 1, so the click below has to write 0. A button that had missed
    // the report would be off and would write 1. It also shows that the notes can be edited while
    // the arpeggiator is switched off.
    EXPECT_TRUE (note->getToggleState());
    since = gridMark();
    click (*note);
    EXPECT_EQ (sentValues (since), (std::vector<std::pair<int, double>> { { 41, 0.0 } }));
}

TEST_F (MonosynthPanel, TheTopBarsPagesBypassSceneModeAndMenuGroups)
{
    auto panel = showSynth();
    ASSERT_NE (panel, nullptr);
    auto bar = controller<MonosynthTopBarViewController> (*panel, topBarId);
    ASSERT_NE (bar, nullptr);
    auto* chain = dynamic_cast<velmo::mvc::ArrayModelNode*> (gridController->getGridModel()->getItemUnchecked ((int) synthSlot.first).get());
    ASSERT_NE (chain, nullptr);
    // The model of the synth's slot is fetched once and used down to the end of the test. It is
    // where the page buttons write, in the synth's bar and later in the organ's.
    auto slotModel = chain->getItemUnchecked ((int) synthSlot.second);

    // The page buttons write their tag; the buttons then show the page.
    for (int page : { 1, 0 })
    {
        SCOPED_TRACE (page);
        choosePage (*panel, page);
        EXPECT_EQ ((int) slotModel->get ("selectedPanelSection"), page);
        EXPECT_TRUE (part<juce::Button> (*bar, "section" + juce::String (page) + "Button")->getToggleState());
        EXPECT_FALSE (part<juce::Button> (*bar, "section" + juce::String (1 - page) + "Button")->getToggleState());
    }

    // The bypass's scene-mode marks show only without a pedal; so does its scene-mode menu.
    auto bypass = block ((int) synthSlot.first, (int) synthSlot.second)->getBypassParameter();
    ASSERT_NE (bypass, nullptr);
    auto bypassButton = bar->getComponent ("bypassButton");
    ASSERT_NE (bypassButton, nullptr);
    const struct
    {
        int expression;
        // The marks need both conditions: scene mode set and expression 0. The rows give both
        // expression values above 0 with scene mode set, and expression 0 without it, so each
        // condition is seen to fail alone.
        bool sceneMode, marked;
    } marks[] { { 0, true, true }, { 1, true, false }, { 2, true, false }, { 0, false, false } };
    for (const auto& m : marks)
    {
        SCOPED_TRACE (juce::String (m.expression) + " " + juce::String ((int) m.sceneMode));
        bypass->set ("expression", m.expression);
        bypass->set ("sceneMode", m.sceneMode);
        flush();
        EXPECT_EQ (shown (*bar, "bypassSceneModeIcon"), m.marked);
        EXPECT_EQ (shown (*bar, "bypassMuteSceneModeIcon"), m.marked);
        // The counter is new in each round, so its count is 0 or 1 and not a running total. The
        // action returns true in each case; whether a menu opens is what depends on the
        // expression, and scene mode being off does not prevent it.
        MenuCounter menus;
        EXPECT_TRUE (bar->performAction ("setBypassSceneMode", { bypassButton.get(), {} }));
        EXPECT_EQ (menus.shown, m.expression == 0 ? 1 : 0);
    }
    bypass->set ("expression", 0);
    flush();

    // The menu's groups follow the block: freeze, capture, any other.
    const struct
    {
        velmo::IndexPath slot;
        unsigned options;
    } blocks[] { { freezeSlot, 475u }, { captureSlot, 127u }, { synthSlot, 507u } };
    // The block is selected before its bar is made, so the options are those of the selected
    // block. The synth's slot is last on purpose for what follows: the next loop relies on it
    // being selected, because it checks slotModel.
    for (const auto& b : blocks)
    {
        SCOPED_TRACE (b.options);
        select (b.slot);
        auto made = manager.getRootViewController()->getOrCreateChild (
            velmo::mvc::ModalWrapperControllerOptions().withDefinition ("drawbarOrganTopbarViewController.xml").attachedToRoot());
        auto organBar = std::dynamic_pointer_cast<DrawbarOrganTopBarViewController> (made);
        ASSERT_NE (organBar, nullptr);
        flush();
        EXPECT_EQ (organBar->getMenuOptions(), b.options);
        EXPECT_FALSE (organBar->performAction ("selectPanelSection", { organBar->getComponent ("section1Button").get(), {} }))
            << "outside the gig view the organ has one page";
        manager.getRootViewController()->removeChild (made);
        flush();
    }

    // The gig view's parameter-editor switch works in the gig view only; there the organ's
    // page buttons write their page.
    for (const bool gigview : { false, true })
    {
        SCOPED_TRACE (gigview);
        mainModel().set ("gigviewSelected", gigview);
        flush();
        auto made = manager.getRootViewController()->getOrCreateChild (
            velmo::mvc::ModalWrapperControllerOptions().withDefinition ("drawbarOrganTopbarViewController.xml").attachedToRoot());
        ASSERT_NE (made, nullptr);
        flush();
        const bool before = gridController->getParameterEditorVisibleSetting();
        // The action counts as handled in both rounds, but it flips the setting only in the gig
        // view. The setting is therefore read just before and compared with itself, whatever it
        // was at the start.
        EXPECT_TRUE (made->performAction ("toggleParamEditorInGigview", { made->getComponent ("toggleParamEditorGigviewButton").get(), {} }));
        EXPECT_EQ (gridController->getParameterEditorVisibleSetting(), gigview ? ! before : before);
        // The page is set back to 0 first, so that a 1 afterwards can come only from the button.
        // Outside the gig view the action must return false and leave the 0 in place.
        slotModel->set ("selectedPanelSection", 0);
        EXPECT_EQ (made->performAction ("selectPanelSection", { made->getComponent ("section1Button").get(), {} }), gigview);
        EXPECT_EQ ((int) slotModel->get ("selectedPanelSection"), gigview ? 1 : 0);
        manager.getRootViewController()->removeChild (made);
        flush();
    }
    mainModel().set ("gigviewSelected", false);
    flush();
}

TEST_F (MonosynthPanel, BothPagesDrawTheirColumnsUnderTheTopBar)
{
    auto panel = showSynth();
    ASSERT_NE (panel, nullptr);
    auto root = panel->getView()->getRootNode();
    ASSERT_NE (root, nullptr);
    ASSERT_EQ (root->getBounds().getWidth(), 785);

    // The expected colour is read from the node's own style, so a change of the theme does not
    // break the pixel checks. A part that is no styled node gives the default transparent colour.
    const auto colourOf = [] (velmo::mvc::ViewController& owner, const char* id)
    {
        auto* node = dynamic_cast<velmo::layout::NodeComponent*> (part<juce::Component> (owner, id));
        return node != nullptr && node->getComponentStyle() != nullptr ? node->getComponentStyle()->getColour ("normalBackgroundColour")
                                                                        : juce::Colour();
    };
    // Positions are taken through the screen, as a section's view may lie several parents below
    // the panel's root, and getPosition would be relative to its direct parent alone.
    const auto in = [&] (juce::Component& component) { return component.getScreenPosition() - root->getScreenPosition(); };

    // Page 0: three columns side by side, 507 high, under the 32-pixel top bar and its line.
    auto image = root->createComponentSnapshot (root->getLocalBounds());
    ASSERT_EQ (image.getHeight(), 536);
    // The columns leave one pixel between them for a line: 0 + 220 + 1 = 221 and 221 + 342 + 1 =
    // 564. The last one ends at 564 + 220 = 784, one pixel short of the root's 785.
    const struct
    {
        const char* section;
        const char* view;
        int x, width;
    } columns[] {
        { arpeggiatorId, "monosynthArpeggiatorView", 0, 220 },
        { oscillatorId, "monosynthOscillatorView", 221, 342 },
        { filterId, "monosynthFilterView", 564, 220 },
    };
    for (const auto& c : columns)
    {
        SCOPED_TRACE (c.section);
        auto section = controller (*panel, c.section);
        ASSERT_NE (section, nullptr);
        auto* view = part<juce::Component> (*section, c.view);
        ASSERT_NE (view, nullptr);
        EXPECT_EQ (in (*view), juce::Point<int> (c.x, 33));
        EXPECT_EQ (view->getWidth(), c.width);
        EXPECT_EQ (view->getHeight(), 507);
    }
    auto arpeggiator = controller (*panel, arpeggiatorId);
    // The column is 220 wide from 0, so its last pixel is 219. Below, row 16 is the middle of the
    // 32-pixel bar and row 32 the line under it, which is why the sections start at 33.
    EXPECT_EQ (image.getPixelAt (219, 300), colourOf (*arpeggiator, "verticalLine")) << "the column's right edge";
    auto bar = controller (*panel, topBarId);
    EXPECT_EQ (image.getPixelAt (400, 16), colourOf (*bar, "modelPanelTopBar")) << "the top bar";
    EXPECT_EQ (image.getPixelAt (400, 32), colourOf (*panel, "horizontalLineBetweenTopbarAndBottomPanel"));

    // Page 1: the global settings fill the area, the amplifier strip at its top.
    choosePage (*panel, 1);
    // A snapshot is a still picture, so a new one is needed after the page changes. The sections'
    // bounds are read live.
    image = root->createComponentSnapshot (root->getLocalBounds());
    auto global = controller (*panel, globalId);
    ASSERT_NE (global, nullptr);
    auto* view = part<juce::Component> (*global, "monosynthGlobalSettingsView");
    ASSERT_NE (view, nullptr);
    EXPECT_EQ (view->getBounds().withPosition (in (*view)), juce::Rectangle<int> (0, 33, 785, 507));
    EXPECT_EQ (image.getPixelAt (10, 40), colourOf (*global, "amplifierContainer")) << "the amplifier strip";
    EXPECT_EQ (image.getPixelAt (400, 16), colourOf (*bar, "modelPanelTopBar"));
}

//==============================================================================
struct ShortMonosynthPanel : SynthPanelFixture
{
    // Thirty parameters are numbers 0 to 29. Everything the other tests address above that, such
    // as the decay/attack at 30 and 32, the arpeggiator at 38 to 49 and the switch at 51, does not
    // exist for this block.
    int synthParameters() const override { return 30; }
    juce::String patternSteps() const override { return "Up,Down,Up,Down,Random,Chord"; }
};

TEST_F (ShortMonosynthPanel, MakesNoControlObserverOrWriteForParametersTheBlockLacks)
{
    auto panel = showSynth();
    ASSERT_NE (panel, nullptr);
    // The list holds 0 to 29: the filter's envelope sliders, the arpeggiator's switches and
    // most global slots have nothing to edit.
    auto filter = controller (*panel, filterId);
    ASSERT_NE (filter, nullptr);
    // The resonance slider edits a parameter inside the list and must be made, which shows that
    // the filter section itself was built. The sliders after it belong to missing parameters and
    // must have no controller at all.
    EXPECT_NE (filter->findChild ("resonanceSliderContainerViewController"), nullptr);
    EXPECT_EQ (filter->findChild ("attackSliderContainerViewController"), nullptr);
    EXPECT_EQ (filter->findChild ("sustainSliderContainerViewController"), nullptr);
    auto arpeggiator = controller (*panel, arpeggiatorId);
    ASSERT_NE (arpeggiator, nullptr);
    EXPECT_EQ (arpeggiator->findChild ("monosynthSwitchContainerViewViewController"), nullptr);
    EXPECT_EQ (arpeggiator->findChild ("rateSliderContainerViewController"), nullptr);

    const auto since = gridMark();
    // The note button is part of the view and still exists, but its parameter 41 does not.
    // Clicking it must be harmless and send nothing.
    click (*part<juce::Button> (*arpeggiator, "arpButton2"));
    EXPECT_TRUE (sentValues (since, 0).empty());

    choosePage (*panel, 1);
    auto global = controller (*panel, globalId);
    ASSERT_NE (global, nullptr);
    // Just slots 0, 1 and 2 have parameters below 30, so these three controllers are made and the
    // other seven are not.
    for (int slot = 0; slot < 10; ++slot)
        EXPECT_EQ (global->findChild ("parameter" + juce::String (slot) + "ViewController") != nullptr, slot < 3) << slot;
    // Checked last, so that it covers both pages and the click: nothing may have asked for a
    // parameter beyond the list along the way. The lines found are printed on failure.
    EXPECT_TRUE (log.linesWith ("OUT OF RANGE").isEmpty()) << log.linesWith ("OUT OF RANGE").joinIntoString ("\n");
}

struct LongPatternMonosynthPanel : SynthPanelFixture
{
    // Seven steps instead of the usual five. The first five keep their order, so each still
    // matches its picture, and the two extra ones come after them.
    juce::String patternSteps() const override { return "Up,Down,Up+Down,Down+Up,Random,Chord,Walk"; }
};

TEST_F (LongPatternMonosynthPanel, PatternItemsPastThePicturedFiveAreOrdinaryItems)
{
    auto panel = showSynth();
    ASSERT_NE (panel, nullptr);
    auto arpeggiator = controller (*panel, arpeggiatorId);
    auto* patterns = part<velmo::layout::ComboBox> (*arpeggiator, "arpPatternCombobox");
    ASSERT_NE (patterns, nullptr);
    ASSERT_EQ (patterns->getNumItems(), 7);
    EXPECT_EQ (patterns->getItemText (6), "WALK");
    // The icons go by position, and there are five of them. Position 4 is the last with one; 5 and
    // 6 must take none, which would fail if the lookup wrapped round or ran on past the list.
    const auto icons = itemStyleProperties (*patterns, "leftIcons");
    ASSERT_EQ (icons.size(), 7);
    EXPECT_EQ (icons[4], "arpMenuRandom.svg");
    EXPECT_EQ (icons[5], "") << "an ordinary item";
    EXPECT_EQ (icons[6], "");
    // A step past the pictures shows none of them.
    ASSERT_TRUE (report (39, 6.0));
    // The cast yields a temporary pointer that may be gone once the loop has taken its range. The
    // list stays valid because arpeggiator holds the controller itself for the whole loop.
    for (const auto& picture : std::dynamic_pointer_cast<MonosynthArpeggiatorViewController> (arpeggiator)->patternImages)
        EXPECT_FALSE (shown (*arpeggiator, picture)) << picture;
}
} // namespace
