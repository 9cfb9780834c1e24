// The capture wizard's IR-loader step: stepping through the user's IRs, the slots' texts and
// sends in both capture versions, the second IR blocked until the first is loaded, the knobs
// by loader, page and IR, and parameters the repository lacks.
#include "CaptureStepsFixture.h"

#include "app/ui/capture/VelmoCaptureIRLoaderViewController.h"
#include "app/ui/panels/IrLoaderParameterIndices.h"
#include "velmo_layout/Meters.h"
#include "velmo_layout/MultiTextLabel.h"

using velmo::malvor::common::VelmoCaptureCabsimParameterViewController;
using velmo::malvor::common::VelmoCaptureIRLoaderViewController;
using Step = VelmoCaptureIRLoaderViewController;

namespace malvor::test
{
namespace
{
// Plays both sides of the IR-loader step: fire stands for the user's press, and a write to a
// capture element stands for the unit's report. A test opens the wizard, calls showStep with a
// loader's id, and then reads the step's components, its knob children and the {index, value}
// pairs that reached the unit. A press sends a request and leaves the elements alone, so a test
// that needs the new state writes the element itself. The second IR's parameters lie 8 above the
// first's: the key is 2 or 10, the knobs 3 to 7 or 11 to 15.
class CaptureIrLoader : public CaptureStepsProgram
{
protected:
    /** The knobs as "container=index", in the step's order. */
    static juce::String knobsOf (Step& step)
    {
        juce::StringArray knobs;
        // Direct children that are not knobs are skipped by the cast, and
        // "parameter1ViewController" is cut to "parameter1". Comparing one joined string checks
        // the set of knobs, their order and their parameter indices together.
        for (const auto& child : step.getChildren())
            if (auto knob = std::dynamic_pointer_cast<VelmoCaptureCabsimParameterViewController> (child))
                knobs.add (child->getIdentifier().toString().upToFirstOccurrenceOf ("ViewController", false, false) + "="
                           + knob->getParameter()->get ("index").toString());
        return knobs.joinIntoString (" ");
    }

    // Null when the step has no such child or the child is no knob, so check knobsOf or the
    // pointer before using the result.
    static std::shared_ptr<VelmoCaptureCabsimParameterViewController> knobIn (Step& step, const juce::String& container)
    {
        return std::dynamic_pointer_cast<VelmoCaptureCabsimParameterViewController> (step.findChild (container + "ViewController"));
    }

    // Reads the component's own visible flag, not its parents'. A name the screen does not have
    // counts as not shown.
    static bool shows (velmo::mvc::ViewController& screen, const char* name)
    {
        auto component = screen.getComponent (name);
        return component != nullptr && component->isVisible();
    }

    // The "(none)" keeps a missing button apart from one whose text is empty.
    static juce::String textOf (velmo::mvc::ViewController& screen, const char* name)
    {
        auto button = componentOf<juce::Button> (screen, name);
        return button != nullptr ? button->getButtonText() : juce::String ("(none)");
    }
};

TEST_F (CaptureIrLoader, TheArrowsWrapAroundTheUserIrsAndTheSlotsSendInBothVersions)
{
    ASSERT_TRUE (openStepsWizard());
    // Name order is natural: IR 2, IR 3, IR 10.
    addUserIr ("CIR_b", "IR 10");
    // The IRs go in out of order on purpose for the comparison: by name the list is CIR_a, CIR_c,
    // CIR_b, which differs from the order of adding, from the order of the keys and from plain
    // text order, where "IR 10" would come first.
    addUserIr ("CIR_a", "IR 2");
    addUserIr ("CIR_c", "IR 3");
    for (int version : { 0, 1 })
    {
        SCOPED_TRACE (version);
        if (version == 1)
        {
            // This replaces the wizard, so the step has to be fetched again below. The IRs stay,
            // as they are in the library and not in the wizard.
            ASSERT_TRUE (switchToSecondVersion());
        }
        auto step = showStep<Step> (29003);
        ASSERT_NE (step, nullptr);
        // These hold only before a key has been written. The first pass writes element 2, so the
        // second cannot start from them.
        if (version == 0)
        {
            // The elements' 0.0 before the unit reports any IR is no IR.
            EXPECT_EQ (textOf (*step, "loadButton1"), "Choose IR file");
            EXPECT_FALSE (shows (*step, "clearIRButton0"));
            EXPECT_FALSE (shows (*step, "clearIRButton1"));
            // Hidden and disabled are separate states: this button is hidden because its slot is
            // empty, but it is disabled only while the second slot holds a key.
            EXPECT_TRUE (componentOf (*step, "clearIRButton0")->isEnabled());
            EXPECT_FALSE (componentOf (*step, "invertButton1")->isEnabled());
        }
        ASSERT_EQ (step->getUserIrs().size(), 3u);
        EXPECT_EQ (step->getUserIrs().front()->get ("key").toString(), "CIR_a");

        element (2)->set ("value", juce::String ("CIR_b"));
        EXPECT_EQ (textOf (*step, "loadButton1"), "IR 10");
        // CIR_b is last of the three, so next wraps to CIR_a. The press only sends the key; the
        // slot moves on when element 2 is written below.
        EXPECT_EQ (cabinetSends ([&] { fire (*step, "nextIR", "loadNextButton0"); }), (std::vector<Sent> { { 2, juce::String ("CIR_a") } }))
            << "next on the last gives the first";
        element (2)->set ("value", juce::String ("CIR_a"));
        EXPECT_EQ (cabinetSends ([&] { fire (*step, "prevIR", "loadPrevButton0"); }), (std::vector<Sent> { { 2, juce::String ("CIR_b") } }))
            << "previous on the first gives the last";
        EXPECT_TRUE (cabinetSends ([&] { fire (*step, "nextIR", "loadNextButton1"); }).empty()) << "an empty slot is in no list";

        // Slot texts: a key the library lacks reads as an empty slot.
        element (10)->set ("value", juce::String ("CIR_gone"));
        EXPECT_EQ (textOf (*step, "loadButton2"), Step::emptySlotText);
        // The slot's text depends on finding the key in the library, the clear button on there
        // being a key at all. CIR_gone therefore reads as empty and can still be cleared.
        EXPECT_TRUE (shows (*step, "clearIRButton1"));
        EXPECT_FALSE (componentOf (*step, "clearIRButton0")->isEnabled()) << "IR 1 stays while IR 2 is loaded";
        element (10)->set ("value", juce::String());
        EXPECT_EQ (textOf (*step, "loadButton2"), "Choose IR file");
        EXPECT_FALSE (shows (*step, "clearIRButton1"));

        // Switches and buttons ask the unit; nothing changes before its echo.
        EXPECT_EQ (cabinetSends ([&] {
                       fire (*step, "toggleIRBypass", "dualIR2BypassButton");
                       fire (*step, "toggleIRPhase", "invertButton0");
                       fire (*step, "clearIr", "clearIRButton0");
                   }),
                   (std::vector<Sent> { { 8, 1.0f }, { 1, 1.0f }, { 2, juce::String() } }));
        EXPECT_EQ (textOf (*step, "loadButton1"), "IR 2");
        element (1)->set ("value", true);
        // The button and its LED follow the element, so they turn on with the report and not with
        // the press.
        EXPECT_TRUE (componentOf<juce::Button> (*step, "invertButton0")->getToggleState());
        EXPECT_TRUE (componentOf<velmo::layout::DrawableLed> (*step, "invertLed0")->getState());
        EXPECT_EQ (cabinetSends ([&] { fire (*step, "toggleIRPhase", "invertButton0"); }), (std::vector<Sent> { { 1, 0.0f } }))
            << "a phase that is on asks for off";
        // Back to off, or the second pass would ask for 0.0 where the list above expects 1.0.
        element (1)->set ("value", false);
    }
}

TEST_F (CaptureIrLoader, EmptyingTheFirstIrWhileTheSecondIsShownMovesTheKnobsToTheFirst)
{
    ASSERT_TRUE (openStepsWizard());
    addUserIr ("CIR_a", "Room");
    addUserIr ("CIR_c", "Hall");
    // Both slots are filled before the step shows, because the second IR can be chosen only with
    // the first loaded.
    element (2)->set ("value", juce::String ("CIR_a"));
    element (10)->set ("value", juce::String ("CIR_c"));
    auto step = showStep<Step> (29003);
    ASSERT_NE (step, nullptr);
    fire (*step, "setIRSection", "loadButton2");
    EXPECT_EQ ((int) capture()->get ("selectedDualIR"), 2);
    // The same five containers serve both IRs; choosing the second swaps the indices behind them
    // from 3 to 7 to 11 to 15, and the knob colour with them.
    EXPECT_EQ (knobsOf (*step), "parameter1=11 parameter2=12 parameter3=13 parameter4=14 parameter5=15");
    EXPECT_EQ (knobIn (*step, "parameter1")->getKnobColour(), (int) 0xffffd236);
    EXPECT_FALSE (shows (*step, "ir2DisabledMask"));
    // The masks count from 0 and lie on the IR that is not selected: mask0 here, mask1 once the
    // first is selected again.
    EXPECT_TRUE (shows (*step, "mask0"));

    // The second key is still in element 10, but without a first IR the second is blocked, so the
    // selection cannot stay on it.
    element (2)->set ("value", juce::String());
    EXPECT_EQ ((int) capture()->get ("selectedDualIR"), 1);
    EXPECT_TRUE (shows (*step, "ir2DisabledMask"));
    EXPECT_EQ (knobsOf (*step), "parameter1=3 parameter2=4 parameter3=5 parameter4=6 parameter5=7");
    EXPECT_EQ (knobIn (*step, "parameter1")->getKnobColour(), (int) 0xff6954ff);
    EXPECT_FALSE (shows (*step, "mask0"));
    EXPECT_TRUE (shows (*step, "mask1"));
}

TEST_F (CaptureIrLoader, TheKnobsFollowTheLoaderAndThePage)
{
    ASSERT_TRUE (openStepsWizard());
    struct Case
    {
        int model, page;
        const char* knobs;
        bool pageButtons;
    };
    // The second set's single loaders have one page; the first set's dual loader puts its
    // shared knobs over the slots from "parameter6" on.
    for (const auto& c : { Case { 29005, 1, "parameter1=3 parameter2=4 parameter3=5 parameter4=6 parameter5=7", false },
                           Case { 29006, 1, "parameter1=3 parameter2=4 parameter3=5 parameter4=7", false },
                           Case { 29002, 2, "parameter1=16 parameter2=17 parameter3=18 parameter4=19 parameter5=20", true },
                           Case { 29003, 2, "parameter6=16 parameter7=17 parameter8=18 parameter9=19 parameter10=20 parameter11=21", true },
                           Case { 29007, 2, "parameter6=21", true } })
    {
        SCOPED_TRACE (c.model);
        auto step = showStep<Step> (c.model);
        ASSERT_NE (step, nullptr);
        // The page is set after the step shows, and put back to 1 at the end of the case so that
        // the next loader does not start on the second page.
        capture()->set ("irParamsPage", c.page);
        EXPECT_EQ (knobsOf (*step), c.knobs);
        EXPECT_EQ (shows (*step, "irPage1Button"), c.pageButtons);
        EXPECT_EQ (shows (*step, "irPage2Button"), c.pageButtons);
        // Having page buttons is not enough for this panel: 29002 has them but, as a single
        // loader, reuses the slots from "parameter1" on, while 29003 and 29007 show the panel.
        EXPECT_EQ (shows (*step, "irPage2Params"), c.page == 2 && step->getIrLoaderModel()->isDualIrLoader());
        capture()->set ("irParamsPage", 1);
    }

    auto step = showStep<Step> (29003);
    fire (*step, "toggleIRParamsPage", "irPage2Button");
    EXPECT_EQ ((int) capture()->get ("irParamsPage"), 2);
    EXPECT_TRUE (componentOf<juce::Button> (*step, "irPage2Button")->getToggleState());
    for (int container = 6; container <= 11; ++container)
    {
        auto knob = knobIn (*step, "parameter" + juce::String (container));
        ASSERT_NE (knob, nullptr) << container;
        EXPECT_EQ (knob->getKnobColour(), (int) 0xffffffff) << container;
        // The dividing line appears on containers 6 to 9 and not on 10 and 11.
        EXPECT_EQ (shows (*knob, "irVertLine"), container < 10) << container;
    }
    // The second page's knobs are children of the step itself, which is why knobsOf, looking at
    // direct children, finds them.
    EXPECT_EQ (knobIn (*step, "parameter6")->getParent(), step.get());

    // A loader of one page, chosen while the second page shows, starts on its first, once.
    step = showStep<Step> (29005);
    // The page was left at 2 by the button press above, so the 1 read here comes from showing the
    // one-page loader.
    EXPECT_EQ ((int) capture()->get ("irParamsPage"), 1);
    EXPECT_EQ (knobsOf (*step), "parameter1=3 parameter2=4 parameter3=5 parameter4=6 parameter5=7");
    EXPECT_TRUE (componentOf<juce::Button> (*step, "irPage1Button")->getToggleState());
}

TEST_F (CaptureIrLoader, ParametersTheRepositoryLacksGetNoKnob)
{
    ASSERT_TRUE (openStepsWizard());
    // With the first IR loaded, the selection can be moved to the second below without being sent
    // back.
    element (2)->set ("value", juce::String ("CIR_x"));
    auto step = showStep<Step> (29004);
    ASSERT_NE (step, nullptr);
    EXPECT_EQ (knobsOf (*step), "parameter1=3 parameter2=4 parameter3=5 parameter4=6 parameter5=7");
    capture()->set ("selectedDualIR", 2);
    // 29004 ends at index 10 with the two appended parameters, so 11 to 15 do not exist and no
    // container is filled.
    EXPECT_EQ (knobsOf (*step), "");
    // Back to the first IR before the page changes, so that the empty result below is due to the
    // page's missing 16 to 21 and not to the second IR.
    capture()->set ("selectedDualIR", 1);
    capture()->set ("irParamsPage", 2);
    EXPECT_EQ (knobsOf (*step), "");
    EXPECT_TRUE (shows (*step, "irPage2Params"));

    // What a page shows, by loader.
    auto dual = repository()->getModel (29008);
    // These are the indices the step shows for the second IR on the first page. A model that is no
    // IR loader, such as the cabinet 12027, yields an empty list.
    EXPECT_EQ (velmo::malvor::common::getIrLoaderParameterIndices (*dual, true, false), (std::vector<int> { 11, 12, 13, 14, 15 }));
    EXPECT_TRUE (velmo::malvor::common::getIrLoaderParameterIndices (*repository()->getModel (12027), true, true).empty());
}
} // namespace
} // namespace malvor::test

namespace malvor::test
{
namespace
{
TEST_F (CaptureIrLoader, TheOverlayNamesTheLoaderOrWhileHoveredItsPresetAndTheButtonOpensItsPresets)
{
    ASSERT_TRUE (openStepsWizard());
    auto step = showStep<Step> (29007);
    ASSERT_NE (step, nullptr);
    const auto items = [&] (const char* name) {
        auto label = componentOf<velmo::layout::MultiTextLabel> (*step, name);
        return label != nullptr ? label->getText() : juce::String ("(none)");
    };
    EXPECT_EQ (items ("irPresetCategoryLabel"), "IR Loader ");
    EXPECT_EQ (items ("irActivePresetLabel"), "Dual (M) Lite");
    // No width is left for the icon while the loader's name is shown.
    EXPECT_EQ (componentOf (*step, "irPresetIcon")->getWidth(), 0);
    fire (*step, "irConfigHoverStart", "irConfigHotspot");
    EXPECT_TRUE (step->isPresetHovered());
    // No preset is active, so hovering gives the general text in place of a preset's name.
    EXPECT_EQ (items ("irActivePresetLabel"), "Virtual Device Presets");
    fire (*step, "irConfigHoverEnd", "irConfigHotspot");
    EXPECT_EQ (items ("irActivePresetLabel"), "Dual (M) Lite");

    // The browser's preset type follows the selected version, so the version is set before the
    // press: 0 gives "velmoCapturePreset".
    capture()->set ("selectedCaptureVersion", 0);
    fire (*step, "showSpecialPresetsWindow", "specialPresetsButton");
    auto browser = subModel ("specialPresets")->getSubModel ("specialPresetsBrowser");
    EXPECT_EQ (browser->get ("specialPresetType").toString(), "velmoCapturePreset");
    EXPECT_EQ (browser->get ("headerCategory").toString(), "IR Loader");
    EXPECT_EQ (browser->get ("headerTitle").toString(), "Dual (M) Lite");
}
} // namespace
} // namespace malvor::test
