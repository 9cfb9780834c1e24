// The capture wizard in the program over a booted simulated unit: what shows on load, the
// connection diagram's pages by step and per unit, the cabinet switch sliding its panels, the
// cabinet chooser and its coalesced type update, the preferred instruments and capture
// types, the A/B alternation on the stepped clock, the error alert, the volume controls by
// step, and the I/O panel's sends, texts and device layouts.
#include "CaptureWizardFixture.h"

#include "support/LogCapture.h"
#include "velmo_layout/BaseSwitch.h"
#include "velmo_layout/ComboBox.h"
#include "velmo_layout/DrawableButton.h"
#include "velmo_layout/Meters.h"
#include "velmo_layout/MultiTextLabel.h"
#include "velmo_layout/Style.h"
#include "velmo_layout/TextEditor.h"
#include "velmo_mvc_controllers/controllers/ViewControllerCreator.h"

template struct velmo::mvc::ViewControllerCreator<malvor::test::testCaptureWizardType, malvor::test::TestCaptureWizard>;

namespace
{
using namespace malvor::test;
using velmo::malvor::common::VelmoCaptureIOPanelViewController;
using velmo::malvor::common::VelmoCaptureWizardViewController;
namespace pb = malvor_protobuf_v2;

// Adds readers that turn a component's state into plain values, so a failed expectation prints
// something legible. They fall back to false, an empty string or a marker when the component is
// absent or of another kind, so a false answer does not tell an off switch from a missing one.
struct CaptureWizard : CaptureWizardProgram
{
    // Looks at direct children only, and at each child's own visible flag, so a child counts even
    // inside a hidden parent. The names are sorted with regard to case, which makes the result
    // independent of the order in which the children were added or stacked.
    static juce::String visibleChildren (juce::Component& parent)
    {
        juce::StringArray names;
        for (auto* child : parent.getChildren())
            if (child->isVisible())
                names.add (child->getName());
        names.sort (false);
        return names.joinIntoString (" ");
    }

    // Null until the screen's view is loaded, so callers dereference it only once openWizard has
    // succeeded. The pointer does not own the node.
    static juce::Component* rootOf (velmo::mvc::ViewController& screen)
    {
        return screen.isViewLoaded() ? screen.getView()->getRootNode().get() : nullptr;
    }

    static bool switchOn (velmo::mvc::ViewController& screen, const char* name)
    {
        auto control = std::dynamic_pointer_cast<velmo::layout::Switch> (screen.getComponent (name));
        return control != nullptr && control->getState();
    }

    static bool toggled (velmo::mvc::ViewController& screen, const juce::String& name)
    {
        auto button = std::dynamic_pointer_cast<juce::Button> (screen.getComponent (name));
        return button != nullptr && button->getToggleState();
    }

    // Puts each run of text in its own brackets, so the expected string also fixes where the label
    // is split, spaces included: "[Connect ][Capture Out ]" is two runs, while the same words in
    // one run would fail.
    static juce::String itemsOf (velmo::mvc::ViewController& screen, const char* name)
    {
        juce::String text;
        if (auto label = std::dynamic_pointer_cast<velmo::layout::MultiTextLabel> (screen.getComponent (name)))
            for (const auto& item : label->getTextItems())
                text << "[" << item.text << "]";
        return text;
    }

    // Reads the picture's name from the node's style instead of comparing pixels. The marker keeps
    // a missing component or style from looking like a style whose picture is unset.
    static juce::String pictureOf (velmo::mvc::ViewController& screen, const char* name)
    {
        auto* node = dynamic_cast<velmo::layout::NodeComponent*> (screen.getComponent (name).get());
        auto* style = node != nullptr ? node->getComponentStyle() : nullptr;
        return style != nullptr ? style->getString ("backgroundImage") : juce::String ("(no style)");
    }

    /** The toggles of the A/B comparison among the messages, oldest first. */
    static std::vector<bool> abToggles (const std::vector<pb::VelmoCaptureMessage>& messages)
    {
        // The presence check carries the meaning here: an unset protobuf bool reads as false, so
        // without it each unrelated capture message would count as a switch to false.
        std::vector<bool> toggles;
        for (const auto& message : messages)
            if (message.has_toggle_ab_model())
                toggles.push_back (message.toggle_ab_model());
        return toggles;
    }
};

TEST_F (CaptureWizard, OnLoadOnlyTheDiagramTheInformationAndTheStartShow)
{
    ASSERT_TRUE (openWizard());
    auto shown = wizard();
    auto* root = rootOf (*shown);
    ASSERT_NE (root, nullptr);
    EXPECT_EQ (visibleChildren (*root), "connectionDiagram diagramButton progressLabel section5View");
    EXPECT_EQ (visibleChildren (*shown->getComponent ("section5View")), "captureParametersView generalInfoView startCaptureButton");

    auto next = std::dynamic_pointer_cast<juce::Button> (shown->getComponent ("nextABCompareButton"));
    ASSERT_NE (next, nullptr);
    EXPECT_FALSE (next->isVisible());
    EXPECT_FALSE (next->isEnabled());
    EXPECT_EQ (next->getButtonText(), "CAPTURE IN PROGRESS...");

    // The unit's name in the texts, the compare switch on, the cabinet mark dimmed.
    EXPECT_EQ (textOf (*shown, "PMLabel"), "Pentar Malvor");
    EXPECT_TRUE (textOf (*shown, "threeTextLabel").contains ("ground loops between\nPentar Malvor and the target"));
    EXPECT_EQ (itemsOf (*shown, "oneTextLabel"), "[Please verify your Pentar Malvor is properly connected to the target device.]");
    EXPECT_TRUE (switchOn (*shown, "compareSwitch"));
    // JUCE keeps a component's alpha in eight bits, so one half comes back as 127/255 or 128/255,
    // about 0.498 or 0.502. The tolerance absorbs that.
    EXPECT_NEAR (shown->getComponent ("cabsimTypeImage")->getAlpha(), 0.5f, 0.01f);
    // Its two children in their places, the panel on its first page.
    EXPECT_TRUE (diagram()->isViewAttached());
    // Being attached is not enough: each child screen's root must sit in the container meant for
    // it, so these compare the parent by identity.
    EXPECT_EQ (rootOf (*diagram())->getParentComponent(), shown->getComponent ("connectionDiagram").get());
    EXPECT_EQ (rootOf (*ioPanel())->getParentComponent(), shown->getComponent ("ioPanel").get());
    EXPECT_TRUE (isVisible (*ioPanel(), "parametersPage1"));
    EXPECT_FALSE (isVisible (*ioPanel(), "parametersPage2"));
}

TEST_F (CaptureWizard, TheDiagramShowsThePageOfTheStepAndADotAsksTheWizardForItsPage)
{
    ASSERT_TRUE (openWizard());
    auto page = diagram();

    // Pages count from 0 and steps from 1, so step 3 shows section2View. The diagram follows
    // inside set(), which is why no clock step stands between this line and the checks.
    capture()->set ("uiState", 3);
    for (int i = 0; i < 5; ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (isVisible (*page, juce::String::formatted ("section%dView", i).toRawUTF8()), i == 2);
        EXPECT_TRUE (isVisible (*page, juce::String::formatted ("section%dButton", i).toRawUTF8()));
        EXPECT_EQ (toggled (*page, juce::String::formatted ("section%dButton", i)), i == 2);
    }
    for (const auto* name : { "prevButton", "nextButton", "skipButton", "instrumentArrowUp", "headphonesLabel", "captureDeviceArrowDown" })
        EXPECT_TRUE (isVisible (*page, name)) << name;
    for (const auto* name : { "micAmpArrowDown", "micAmpLabel", "backButton" })
        EXPECT_FALSE (isVisible (*page, name)) << name;
    EXPECT_EQ (itemsOf (*page, "section2Title"), "[Connect ][Capture Out ][to the input of your target device]");

    // The pages end at section4View, which belongs to step 5. At step 6 no page is left and
    // everything under the diagram's root is hidden.
    capture()->set ("uiState", 6);
    EXPECT_EQ (visibleChildren (*rootOf (*page)), "");

    // A dot asks; the page changes only with the step.
    capture()->set ("uiState", 2);
    ASSERT_TRUE (fire (*page, "toggleSectionButton", "section4Button"));
    EXPECT_TRUE (toggled (*page, "section4Button"));
    stepTo (clock.now - start + 30.0);
    EXPECT_EQ (wizard()->sections, std::vector<int> { 4 });
    EXPECT_TRUE (isVisible (*page, "section1View"));

    // This unit's pictures, places and texts.
    EXPECT_EQ (pictureOf (*page, "diagram1"), "PM_capture_wizard_diagram1.svg");
    EXPECT_EQ (pictureOf (*page, "tubesWarning"), "PM_tubes_warning.svg");
    EXPECT_EQ (boundsOf (*page, "diagram0"), juce::Rectangle<int> (184, 269, 696, 156));
    EXPECT_EQ (boundsOf (*page, "instrumentLabel"), juce::Rectangle<int> (817, 460, 90, 17));
    EXPECT_EQ (itemsOf (*page, "section0Subtitle"),
               "[For best results, please disconnect any devices from\n][Send 1, Send 2, ][and ][Return 1, Return 2.]");
}

// Device type 1 in the connection script selects the Mini's pictures, positions and panel layout.
// It has to be set before openWizard, which plugs the unit in with this script.
TEST_F (CaptureWizard, OnAMiniTheDiagramAndThePanelAreTheMinis)
{
    auto script = UnitConnection::bootable();
    script.deviceType = 1;
    ASSERT_TRUE (openWizard (script));
    auto page = diagram();
    EXPECT_EQ (pictureOf (*page, "diagram3"), "UDRA_capture_wizard_diagram3.svg");
    EXPECT_EQ (boundsOf (*page, "diagram3"), juce::Rectangle<int> (182, 263, 706, 163));
    EXPECT_EQ (boundsOf (*page, "headphonesArrowDown"), juce::Rectangle<int> (191, 230, 24, 24));
    EXPECT_EQ (itemsOf (*page, "section0Subtitle"), "[For best results, please disconnect any devices from\n][Send ][and ][Return.]");

    // Page 1: the two levels and input 2's phantom power; page 2: three ground lifts.
    auto panel = ioPanel();
    // Lists the visible setting boxes of a page in child order, unsorted, unlike visibleChildren.
    // The suffix filter leaves out children of the page that are not setting boxes.
    const auto containers = [&] (const char* pageName) {
        juce::StringArray names;
        for (auto* child : panel->getComponent (pageName)->getChildren())
            if (child->isVisible() && child->getName().endsWith ("Container"))
                names.add (child->getName());
        return names.joinIntoString (" ");
    };
    EXPECT_EQ (containers ("parametersPage1"), "in1LevelContainer in2LevelContainer in2PhantomContainer");
    // Input 2's level starts one quarter of the way across the page, so the expected position is
    // computed from the page's width and holds if that width changes.
    EXPECT_EQ (boundsOf (*panel, "in2LevelContainer").getX(), panel->getComponent ("parametersPage1")->getWidth() / 4);
    EXPECT_EQ (containers ("parametersPage2"), "in2GroundLiftContainer out1GroundLiftContainer out2GroundLiftContainer");
    // Input 2's phantom power is never greyed on this unit.
    EXPECT_FALSE (isVisible (*panel, "in2PhantomOverlay"));
}

TEST_F (CaptureWizard, TheCabinetSwitchSlidesThePanelsOnceTheUnitReportsIt)
{
    ASSERT_TRUE (openWizard());
    auto shown = wizard();

    // Asking sends the opposite of the switch and changes nothing yet.
    const auto sent = sentBy ([&] { fire (*shown, "toggleCabsim", "cabsimSwitch"); });
    ASSERT_EQ (sent.size(), 1u);
    EXPECT_TRUE (sent[0].has_model_ab_bypass());
    EXPECT_FALSE (sent[0].model_ab_bypass()) << "on: the bypass off";

    // The resting y positions for one state of the switch. Turning it on moves the information
    // from 0 to -320, out at the top, the parameters and the comparison up by 200 (246 to 46, 320
    // to 120), and the cabinet panel up by 192 (564 to 372).
    struct Case
    {
        bool active;
        int general, parameters, compare, panel;
    };
    // The second row brings everything back, so the reverse slide is checked from the moved
    // positions and not from a fresh screen.
    for (const auto& c : { Case { true, -320, 46, 120, 372 }, Case { false, 0, 246, 320, 564 } })
    {
        SCOPED_TRACE (c.active);
        capture()->set ("cabsimActive", c.active);
        // Gives the slide and the fade time to finish; the positions and alpha below are end
        // values and would differ midway.
        stepTo (clock.now - start + 800.0);
        EXPECT_EQ (boundsOf (*shown, "generalInfoView").getY(), c.general);
        EXPECT_EQ (boundsOf (*shown, "captureParametersView").getY(), c.parameters);
        EXPECT_EQ (boundsOf (*shown, "captureCompareView").getY(), c.compare);
        EXPECT_EQ (boundsOf (*shown, "cabsimPanelView").getY(), c.panel);
        EXPECT_EQ (isVisible (*shown, "cabsimPanelView"), c.active);
        EXPECT_NEAR (shown->getComponent ("generalInfoView")->getAlpha(), c.active ? 0.0f : 1.0f, 0.01f);
        EXPECT_EQ (switchOn (*shown, "cabsimSwitch"), c.active);
        EXPECT_EQ (isVisible (*shown, "cabsimOffOverlay"), ! c.active);
        EXPECT_EQ (textColourOf (*shown, c.active ? "cabsimOnLabel" : "cabsimOffLabel"), juce::Colour (0xffffffff));
        EXPECT_EQ (textColourOf (*shown, c.active ? "cabsimOffLabel" : "cabsimOnLabel"), juce::Colour (0xff959595));
    }
}

TEST_F (CaptureWizard, TheCabinetChooserSendsTheRepositoryIdsAndOneUpdateFollowsABurst)
{
    ASSERT_TRUE (openWizard());
    auto shown = wizard();
    auto box = std::dynamic_pointer_cast<juce::ComboBox> (shown->getComponent ("cabsimTypeComboBox"));
    ASSERT_NE (box, nullptr);

    juce::StringArray items;
    for (int i = 0; i < box->getNumItems(); ++i)
        items.add (box->getItemText (i) + "=" + juce::String (box->getItemId (i)));
    EXPECT_EQ (items.joinIntoString (", "), "G Cab (M)=12027, G Cab (ST)=32027, B Cab (M)=21005, B Cab (ST)=33005, Single (M)=29001, "
                                            "Single (M) Lite=29005, Single (ST)=29002, Single (ST) Lite=29006, Dual (M)=29003, "
                                            "Dual (M) Lite=29007, Dual (ST)=29004, Dual (ST) Lite=29008");

    // Nothing chosen: nothing sent; a choice sends its model.
    EXPECT_TRUE (sentBy ([&] { fire (*shown, "setCabsimType", "cabsimTypeComboBox", 0); }).empty());
    // Selecting without a notification keeps the box from firing the action by itself, so the
    // explicit fire is the one cause of the message. The item id is the model's hash: 29002 goes
    // out as 29002.
    box->setSelectedId (29002, juce::dontSendNotification);
    const auto sent = sentBy ([&] { fire (*shown, "setCabsimType", "cabsimTypeComboBox", box->getSelectedItemIndex()); });
    ASSERT_EQ (sent.size(), 1u);
    EXPECT_EQ (sent[0].model_ab().hash(), 29002u);

    // Two changes before the loop turns: one look-up of the new model.
    LogCapture log;
    // Both changes come before the clock is stepped, so the look-up they ask for is still pending
    // and runs once with the last value. The log therefore names 12027, and the single repository
    // line shows that 33005 got no look-up of its own.
    capture()->set ("cabsimUUID", 33005);
    capture()->set ("cabsimUUID", 12027);
    stepTo (clock.now - start + 30.0);
    EXPECT_EQ (log.linesWith ("the repository has no cabinet or IR loader model").size(), 1) << "this unit's repository holds no cabinets";
    EXPECT_EQ (log.linesWith ("model 12027").size(), 1);
    EXPECT_EQ (shown->getCabsimStepChild(), nullptr) << "an unknown cabinet gets no step";

    // The first argument matches the thousands of the chooser's ids: 33005 gives 33 and "B Cab
    // (ST)". With the flag false, the name passed in, "x", is ignored for these four; with it
    // true, as below, the given name comes back.
    for (const auto& [subCategory, text] : { std::pair { 33, "B Cab (ST)" }, std::pair { 12, "G Cab (M)" }, std::pair { 32, "G Cab (ST)" },
                                             std::pair { 21, "B Cab (M)" } })
        EXPECT_EQ (VelmoCaptureWizardViewController::getCabsimTypeText (subCategory, false, "x"), text);
    EXPECT_EQ (VelmoCaptureWizardViewController::getCabsimTypeText (0, true, "Dual (ST)"), "Dual (ST)");
}

TEST_F (CaptureWizard, InstrumentsWidenTheChosenOneAndTypesStepThroughTheTable)
{
    ASSERT_TRUE (openWizard());
    auto shown = wizard();
    // Writes each button's x, and its width only when it is not 32. At rest the buttons stand 48
    // apart. With Bass chosen, "341w76" means x 341 and width 76; the buttons up to Bass move 24
    // left and the later ones 24 right, so the row keeps its centre at 429.
    const auto xs = [&] {
        juce::String text;
        for (const auto* name : VelmoCaptureWizardViewController::preferredInstrumentNames)
        {
            const auto bounds = boundsOf (*shown, (juce::String ("preferred") + name + "Button").toRawUTF8());
            text << bounds.getX() << (bounds.getWidth() == 32 ? "" : "w" + juce::String (bounds.getWidth())) << " ";
        }
        return text.trim();
    };
    EXPECT_EQ (xs(), "317 365 413 461 509");

    ASSERT_TRUE (fire (*shown, "setPreferredInstrument", "preferredBassButton"));
    EXPECT_EQ ((int) capture()->get ("preferredInstrument"), 2);
    stepTo (clock.now - start + 300.0);
    EXPECT_EQ (xs(), "293 341w76 437 485 533");
    EXPECT_TRUE (toggled (*shown, "preferredBassButton"));

    // Pressing the chosen instrument again clears the choice: the value returns to 0, no button
    // stays on and the row regains its resting places.
    ASSERT_TRUE (fire (*shown, "setPreferredInstrument", "preferredBassButton"));
    EXPECT_EQ ((int) capture()->get ("preferredInstrument"), 0);
    stepTo (clock.now - start + 300.0);
    EXPECT_EQ (xs(), "317 365 413 461 509");
    for (const auto* name : VelmoCaptureWizardViewController::preferredInstrumentNames)
        EXPECT_FALSE (toggled (*shown, juce::String ("preferred") + name + "Button"));

    // The table's order, with nothing before the first row or after the last.
    ASSERT_TRUE (fire (*shown, "previousCaptureType", "leftCaptureTypeSwitch"));
    EXPECT_EQ ((int) capture()->get ("captureType"), 0);
    ASSERT_TRUE (fire (*shown, "nextCaptureType", "rightCaptureTypeSwitch"));
    EXPECT_EQ ((int) capture()->get ("captureType"), 1);
    stepTo (clock.now - start + 600.0);
    EXPECT_EQ (boundsOf (*shown, "captureTypeArray").getX(), 53);
    EXPECT_TRUE (toggled (*shown, "captureAmpButton"));
    EXPECT_FALSE (toggled (*shown, "captureDefaultButton"));
    EXPECT_EQ (textOf (*shown, "selectedCaptureTypeLabel"), "AMP");
    EXPECT_TRUE (isVisible (*shown, "leftCaptureTypeSwitch"));
    capture()->set ("captureType", 5);
    ASSERT_TRUE (fire (*shown, "nextCaptureType", "rightCaptureTypeSwitch"));
    EXPECT_EQ ((int) capture()->get ("captureType"), 5);
    EXPECT_FALSE (isVisible (*shown, "rightCaptureTypeSwitch"));
    EXPECT_TRUE (isVisible (*shown, "capturePedalButton"));
    EXPECT_FALSE (isVisible (*shown, "captureFuzzButton")) << "not in this table";
}

// Uses the stepped clock, so the ticks come from the test and not from real time. Button 1 sets
// alternateTime to 1, and the slider shows the same position.
TEST_F (CaptureWizard, AlternationSwitchesFirstAtTheThirdTickThenEverySecondOne)
{
    ASSERT_TRUE (openWizard());
    auto shown = wizard();
    ASSERT_TRUE (fire (*shown, "setAlternateSeconds", "alternate1Button"));
    EXPECT_EQ ((int) capture()->get ("alternateTime"), 1);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (toggled (*shown, juce::String::formatted ("alternate%dButton", i)), i == 1) << i;
    EXPECT_EQ (std::dynamic_pointer_cast<juce::Slider> (shown->getComponent ("alternateSlider"))->getValue(), 1.0);

    std::vector<int> switchedAt;
    for (int tick = 1; tick <= 7; ++tick)
    {
        // Read before the clock moves, because the tick itself may turn the switch. The expected
        // message is the opposite of this value, and comparing a whole vector also rejects two
        // toggles within one tick.
        const auto wasOn = switchOn (*shown, "compareSwitch");
        const auto toggles = abToggles (sentBy ([&] { stepTo (clock.now - start + 1000.0); }));
        if (! toggles.empty())
        {
            switchedAt.push_back (tick);
            EXPECT_EQ (toggles, std::vector<bool> { ! wasOn }) << "tick " << tick;
        }
    }
    EXPECT_EQ (switchedAt, (std::vector<int> { 3, 5, 7 }));

    // While the version does not allow it, nothing switches.
    shown->alternationAllowed = false;
    // Three seconds is longer than the two-tick spacing seen above, so a switch would fall within
    // this window if alternation were still running.
    EXPECT_TRUE (abToggles (sentBy ([&] { stepTo (clock.now - start + 3000.0); })).empty());
}

TEST_F (CaptureWizard, AFailureShowsTheAlertWhoseRestartEmptiesTheMessage)
{
    ASSERT_TRUE (openWizard());
    auto shown = wizard();
    // Setting an empty message must not open the alert. This matters because the restart below
    // empties the message as well, which would otherwise bring up a new alert.
    capture()->set ("errorMessage", juce::String());
    EXPECT_EQ (shown->findChild ("captureErrorMessageViewController"), nullptr);

    capture()->set ("errorMessage", "Signal too loud, clipping!");
    stepTo (clock.now - start + 100.0);
    auto alert = shown->findChild ("captureErrorMessageViewController");
    ASSERT_NE (alert, nullptr);
    EXPECT_EQ (textOf (*alert, "errorMessageContent"), "Signal too loud, clipping!");
    EXPECT_EQ (textOf (*alert, "okButton"), "Restart Capture");
    click (*alert->getComponent ("okButton"));
    stepTo (clock.now - start + 100.0);
    EXPECT_EQ (shown->restarts, 1);
    EXPECT_EQ (capture()->get ("errorMessage").toString(), "");
}

TEST_F (CaptureWizard, FromStepSixTheStepsAndTheHostsVolumeControlsShow)
{
    ASSERT_TRUE (openWizard());
    auto shown = wizard();
    shown->followsSteps = true;
    for (const auto& [state, visible] : { std::pair { 5, false }, std::pair { 6, true }, std::pair { 5, false } })
    {
        capture()->set ("uiState", state);
        EXPECT_EQ (isVisible (*shown, "section5View"), visible) << state;
        EXPECT_EQ (isVisible (*host(), "volumeControls"), visible) << state;
    }
}

TEST_F (CaptureWizard, ThePanelSendsEachSettingAsOneParameterAndShowsWhatTheUnitReports)
{
    ASSERT_TRUE (openWizard());
    auto panel = ioPanel();
    EXPECT_EQ (panel->getLevelRange().start, -12.0f);
    EXPECT_EQ (panel->getLevelRange().end, 60.0f);

    auto editor = std::dynamic_pointer_cast<velmo::layout::TextEditor> (panel->getComponent ("in1LevelValueEditor"));
    ASSERT_NE (editor, nullptr);
    // Puts the text in the editor without a change notification, then fires the action once and
    // returns what went out. The text has to be in the editor as well, since the later checks look
    // at how a rejected entry is replaced.
    const auto typed = [&] (const juce::String& text) {
        return portsOf (sentBy ([&] {
            editor->setText (text, false);
            fire (*panel, "setInLevelValueFromText", "in1LevelValueEditor", text);
        }));
    };
    using Ports = std::vector<std::pair<int, float>>;
    // Levels go out as a fraction of the range from -12 to 60. Entries beyond it are clamped: 100
    // becomes 60 and sends 1.0, -20 becomes -12 and sends 0.0. 6.004 is rounded to 6 first, giving
    // (6 + 12) / 72 = 0.25 exactly, which the exact comparison relies on.
    EXPECT_EQ (typed ("100"), (Ports { { 0, 1.0f } }));
    EXPECT_EQ (typed ("6.004"), (Ports { { 0, 0.25f } }));
    EXPECT_EQ (typed ("-20"), (Ports { { 0, 0.0f } }));
    capture()->set ("in1Level", 0.25);
    EXPECT_EQ (editor->getText(), "6.0");
    // No number: nothing goes, the level shows again.
    for (const auto* text : { "abc", "", "1-2" })
    {
        EXPECT_TRUE (typed (text).empty()) << text;
        EXPECT_EQ (editor->getText(), "6.0") << text;
    }
    // A range without length would mean dividing by zero when the fraction is formed, so the
    // answer is no level at all.
    EXPECT_FALSE (VelmoCaptureIOPanelViewController::levelForText ("5", juce::NormalisableRange<float> (0.0f, 0.0f)).has_value())
        << "a range of no length";

    // Impedance by list position, ground lifts by port, the input from the tag.
    const auto fired = [&] (const char* action, const char* component) {
        return portsOf (sentBy ([&] { fire (*panel, action, component); }));
    };
    auto impedance = std::dynamic_pointer_cast<juce::Slider> (panel->getComponent ("in1ImpedanceKnob"));
    // The knob's value is a list position from 0 to 8 and is sent divided by 8: position 7 gives
    // 0.875 and position 8 gives 1.0.
    impedance->setValue (7.0, juce::dontSendNotification);
    EXPECT_EQ (fired ("setInImpedance", "in1ImpedanceKnob"), (Ports { { 13, 0.875f } }));
    impedance->setValue (8.0, juce::dontSendNotification);
    EXPECT_EQ (fired ("setInImpedance", "in1ImpedanceKnob"), (Ports { { 13, 1.0f } }));
    // The switch is turned on by a reported value first, so the toggle has to ask for off, 0.0 on
    // index 8. Output 1's lift was never reported on, so the same kind of press asks for 1.0.
    capture()->set ("in2Ground", true);
    EXPECT_TRUE (switchOn (*panel, "in2GroundSwitch"));
    EXPECT_EQ (fired ("toggleGround", "in2GroundSwitch"), (Ports { { 8, 0.0f } }));
    EXPECT_TRUE (switchOn (*panel, "in2GroundSwitch")) << "until the unit reports it";
    EXPECT_EQ (fired ("toggleOutGround", "out1GroundSwitch"), (Ports { { 10, 1.0f } }));
    EXPECT_EQ (fired ("setInMic", "in2TypeOnLabel"), (Ports { { 7, 1.0f } }));
    EXPECT_EQ (fired ("togglePhantom", "in1PhantomSwitch"), (Ports { { 4, 1.0f } }));
    EXPECT_EQ (textColourOf (*panel, "in2GroundOnLabel"), paletteColour ("N100"));
    EXPECT_EQ (textColourOf (*panel, "in2GroundOffLabel"), paletteColour ("N80"));

    // The meters, as -40 to 0 dB.
    capture()->set ("in1Meter", 0.5);
    EXPECT_EQ (textOf (*panel, "in1MeterValue"), "-20.0\ndB");
    EXPECT_FLOAT_EQ (std::dynamic_pointer_cast<velmo::layout::BarMeter> (panel->getComponent ("in1Meter"))->getValue(), 0.5f);
    for (const auto& [value, text] : { std::pair { 1.5f, "0.0\ndB" }, std::pair { -5.0f, "-40.0\ndB" }, std::pair { std::nanf (""), "-40.0\ndB" } })
        EXPECT_EQ (VelmoCaptureIOPanelViewController::meterText (value), text);

    // This unit (with ESS converters): no type switches, phantom power and impedance never greyed.
    EXPECT_FALSE (isVisible (*panel, "in1TypeContainer"));
    for (const auto type : { 0, 1 })
    {
        capture()->set ("in1Type", type);
        EXPECT_FALSE (isVisible (*panel, "in1PhantomOverlay")) << type;
        EXPECT_FALSE (isVisible (*panel, "in1ImpedanceOverlay")) << type;
    }

    // With no version open nothing goes to the unit.
    capture()->set ("selectedCaptureVersion", -1);
    // The count is taken after the version is closed, so messages before that do not matter.
    // settle() lets pending sends arrive before the second count; without it, a message still on
    // its way would go unnoticed.
    const auto from = captureMessages();
    fire (*panel, "togglePhantom", "in1PhantomSwitch");
    settle();
    EXPECT_EQ (captureMessages(), from);
}
} // namespace

namespace
{
// With isEss off the input has a type switch, and the type decides what is greyed: type 0, the
// instrument, greys phantom power, and type 1, the microphone, greys the impedance.
TEST_F (CaptureWizard, OnAStandardUnitTheInputTypeGreysPhantomPowerOrImpedance)
{
    auto script = UnitConnection::bootable();
    script.isEss = false;
    ASSERT_TRUE (openWizard (script));
    auto panel = ioPanel();
    EXPECT_TRUE (isVisible (*panel, "in1TypeContainer"));
    struct Case
    {
        int type;
        bool phantomGreyed, impedanceGreyed;
    };
    // The return to type 0 shows that both overlays change back. It also leaves the input on
    // instrument, which the toggle after the loop depends on to ask for 1.0 on index 7.
    for (const auto& c : { Case { 0, true, false }, Case { 1, false, true }, Case { 0, true, false } })
    {
        capture()->set ("in2Type", c.type);
        EXPECT_EQ (isVisible (*panel, "in2PhantomOverlay"), c.phantomGreyed) << c.type;
        EXPECT_EQ (isVisible (*panel, "in2ImpedanceOverlay"), c.impedanceGreyed) << c.type;
        EXPECT_EQ (switchOn (*panel, "in2TypeSwitch"), c.type == 1);
    }
    EXPECT_EQ (portsOf (sentBy ([&] { fire (*panel, "toggleInType", "in2TypeSwitch"); })), (std::vector<std::pair<int, float>> { { 7, 1.0f } }))
        << "instrument now: the microphone asked for";
}
} // namespace

namespace
{
TEST_F (CaptureWizard, ACaptureNameThatWrapsLiftsTheTypeInEveryCard)
{
    ASSERT_TRUE (openWizard());
    auto shown = wizard();
    capture()->set ("captureType", 3);
    for (const auto& [name, typeY] : { std::pair { "Plexi", 22 }, std::pair { "A capture of my plexi with all of its gain up", 15 } })
    {
        capture()->set ("captureName", juce::String (name));
        // Called directly after the name is set, so that all three cards are refreshed before
        // their labels are read without stepping the clock.
        shown->updateCaptureQueueViews();
        for (const auto& [nameLabel, typeLabel] : { std::pair { "captureNameLabel", "captureTypeNameLabel" },
                                                    std::pair { "queueCaptureNameLabel", "queueCaptureTypeNameLabel" },
                                                    std::pair { "capturingCaptureNameLabel", "capturingCaptureTypeNameLabel" } })
        {
            SCOPED_TRACE (nameLabel);
            EXPECT_EQ (textOf (*shown, nameLabel), name);
            EXPECT_EQ (textOf (*shown, typeLabel), "AMP + CAB");
            EXPECT_EQ (boundsOf (*shown, typeLabel).getY(), typeY);
        }
    }
}
} // namespace
