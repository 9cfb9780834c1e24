// The Sevrin panel under the grid over the simulated unit: its section buttons and what they
// show, the sections' switches and their masks, the title, the panel's heights, and the cabinet
// section embedded with its own checks and its IR list.
#include "SevrinPanelProgram.h"

#include "gui/ir_loader_panels/IrLoaderPanelsProgram.h"
#include "app/ui/layout/MicBackground.h"

using namespace malvor::test;

namespace
{
// Runs the Sevrin panel against the simulated unit in both directions: button presses must send
// the right parameters, and switches reported by the unit must change the masks. Each test boots
// the preset with the block, selects its slot to get the panel, and picks a section before looking
// at what that section shows. The chosen section lives in the grid's state, not in the panel, so
// it carries over when a panel is replaced. For the same reason a test fetches the panel again
// after changing the slot or the view.
struct SevrinPanel : SevrinPanelProgram
{
};
} // namespace

TEST_F (SevrinPanel, EachSectionButtonShowsItsSectionAndTitleAndTheChoiceOutlivesThePanel)
{
    ASSERT_TRUE (bootSevrin());
    // Starts after the boot, so the fault check at the end covers what is logged while the panels
    // are in use.
    LogCapture log;
    auto shown = showSevrin();
    ASSERT_NE (shown, nullptr);
    EXPECT_EQ (gridText ("bigPanelVisible"), "1");
    EXPECT_EQ (gridText ("bigPanelHeight"), "536");
    EXPECT_EQ (gridText ("bigPanelCollapsedHeight"), "48");

    struct Case
    {
        int section;
        const char* subtitle;
        bool cabinet;
    };
    // The cabinet comes first and last: the second visit shows that it can be built again after
    // being removed, and it leaves section 1 as the choice to be remembered below.
    for (const auto& c : { Case { 1, " Cab", true }, Case { 2, " EQ", false }, Case { 0, " Distortion", false }, Case { 1, " Cab", true } })
    {
        pressSection (*shown, c.section);
        EXPECT_EQ (gridText ("selectedSevrinSection"), juce::String (c.section));
        EXPECT_EQ (titleOf (*shown), juce::String ("Sevrin|") + c.subtitle) << c.section;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ (part<juce::Button> (*shown, "section" + juce::String (i) + "Button")->getToggleState(), i == c.section) << c.section << " " << i;
        // The cabinet needs time to appear with its channels, so it is waited for. The other
        // sections get no wait: the child must already be gone after the press.
        auto cabinet = c.cabinet ? cabinetOf (*shown) : nullptr;
        EXPECT_EQ (cabinet != nullptr, c.cabinet) << c.section;
        if (! c.cabinet)
        {
            EXPECT_EQ (shown->findChild (Sevrin::cabinetChildId), nullptr) << c.section;
        }
        if (cabinet != nullptr)
        {
            // Compared in window coordinates, since the container and the cabinet's root do not
            // share a parent.
            EXPECT_TRUE (inWindow (part (*shown, "modelPanelContainer").get()).contains (inWindow (cabinet->getView()->getRootNode().get())))
                << inWindow (part (*shown, "modelPanelContainer").get()).toString() << " " << inWindow (cabinet->getView()->getRootNode().get()).toString() << " in " << cabinet->getView()->getRootNode()->getParentComponent()->getName() << " " << cabinet->getView()->getRootNode()->getBounds().toString();
        }
    }

    // Away and back: the cabinet section again.
    grid()->setSelectedSlot (slotOf (plain));
    // Waits for the other block's panel before going back; otherwise showSevrin could accept the
    // old Sevrin panel that is still attached.
    stepUntil ([&] { return panel() != nullptr && panel()->isViewAttached(); }, clock.now - start + 5000.0);
    EXPECT_EQ (gridText ("bigPanelVisible"), "0");
    shown = showSevrin();
    ASSERT_NE (shown, nullptr);
    EXPECT_NE (cabinetOf (*shown), nullptr);
    EXPECT_EQ (titleOf (*shown), "Sevrin| Cab");
    EXPECT_EQ (IrLoaderPanelsProgram::documentFaults (log).joinIntoString ("\n"), "");
}

TEST_F (SevrinPanel, ADoubleClickSwitchesTheClickedSectionAndEachSwitchMasksItsOwnButton)
{
    ASSERT_TRUE (bootSevrin());
    auto shown = showSevrin();
    ASSERT_NE (shown, nullptr);
    // One digit per button, in section order, 1 meaning masked: "001" is section 2, the EQ, alone.
    const auto masks = [&] {
        juce::String text;
        for (int i = 0; i < 3; ++i)
            text << (visible (*shown, "sectionButton" + juce::String (i) + "DisabledMask") ? "1" : "0");
        return text;
    };
    EXPECT_EQ (masks(), "000");

    // From section 0, a double click on the EQ button selects the EQ, then switches it off and on.
    EXPECT_EQ (sentBy ([&] { pressSection (*shown, 2, true); }), "37=0");
    // The press sent just "37=0", so selecting a section is kept in the grid and writes no
    // parameter to the unit.
    EXPECT_EQ (gridText ("selectedSevrinSection"), "2");
    EXPECT_TRUE (sevrinHoldsSoon (37, 0.0));
    EXPECT_EQ (masks(), "001");
    // The unit's echo of that write comes back before the next one.
    settle (500.0);
    // Section 2 is already selected, so only the switching action is performed. A late echo of the
    // earlier 0 could otherwise undo this 1.
    EXPECT_EQ (sentBy ([&] { act (*shown, "disablePanelSection", "section2Button"); }), "37=1");
    EXPECT_TRUE (sevrinHoldsSoon (37, 1.0));
    EXPECT_EQ (masks(), "000");

    // The unit's switches: 39, 40 and 37 each mask their button; 38 and 41 none.
    struct Case
    {
        int index;
        const char* masked;
    };
    // The parameter order is not the button order: 39 is button 0, 40 is button 1 and 37 is button
    // 2. The neighbours 38 and 41 would show up a mapping by range.
    for (const auto& c : { Case { 39, "100" }, Case { 40, "010" }, Case { 37, "001" }, Case { 38, "000" }, Case { 41, "000" } })
    {
        // The change comes from the unit, not from a click. Each switch is turned on again before
        // the next case, so at most one digit can be 1.
        reportSevrinSwitch (c.index, false);
        EXPECT_EQ (masks(), juce::String (c.masked)) << c.index;
        reportSevrinSwitch (c.index, true);
        EXPECT_EQ (masks(), "000") << c.index;
    }
}

TEST_F (SevrinPanel, TheCabinetSectionMasksWhileSwitchedOffDimsABypassedPadAndGrowsWithItsIrList)
{
    ASSERT_TRUE (bootSevrin());
    LogCapture log;
    auto shown = showSevrin();
    ASSERT_NE (shown, nullptr);
    // The cabinet child exists only while section 1 is selected, so this has to come before
    // cabinetOf.
    pressSection (*shown, 1);
    auto cabinet = cabinetOf (*shown);
    ASSERT_NE (cabinet, nullptr);

    // Parameter 40 switches the cabinet: its mask over the whole section.
    EXPECT_FALSE (visible (*cabinet, "disabledMask"));
    // One parameter drives two masks, the one inside the cabinet and the one on the panel's
    // section button.
    reportSevrinSwitch (40, false);
    EXPECT_TRUE (visible (*cabinet, "disabledMask"));
    EXPECT_TRUE (visible (*shown, "sectionButton1DisabledMask"));
    reportSevrinSwitch (40, true);
    EXPECT_FALSE (visible (*cabinet, "disabledMask"));

    // Parameter 14 is the left channel's bypass: on dims the left pad only.
    using velmo::malvor::common::layout::MicBackground;
    // The preset already holds 0 here, so the helper returns without sending. A bypass works the
    // other way round from the section switches: 1 means that the channel is out.
    reportSevrinSwitch (14, false);
    EXPECT_NEAR (part<MicBackground> (*cabinet, "cabsimLeftMicBackground")->getAlpha(), 1.0f, 0.01f);
    reportSevrinSwitch (14, true);
    // JUCE stores alpha in 255 steps, so a half does not read back exactly; the tolerance covers
    // that.
    EXPECT_NEAR (part<MicBackground> (*cabinet, "cabsimLeftMicBackground")->getAlpha(), 0.5f, 0.01f);
    EXPECT_NEAR (part<MicBackground> (*cabinet, "cabsimRightMicBackground")->getAlpha(), 1.0f, 0.01f);
    reportSevrinSwitch (14, false);

    // The IR list open: the panel takes the cabinet's expanded height, its container from the top;
    // closed, the panel is back where it stood, wholly in the window.
    const juce::Rectangle<int> window (0, 0, 1064, 758);
    // Kept in window coordinates for the comparison after the list closes.
    const auto closedArea = inWindow (shown->getView()->getRootNode().get());
    EXPECT_TRUE (window.contains (closedArea)) << closedArea.toString();
    auto left = channel (*cabinet, 0);
    ASSERT_NE (left, nullptr);
    // Makes the menu choice on channel 0, the left one, which opens the list without a real popup
    // menu.
    left->applyIrMenuChoice (Channel::customIrItem, 1);
    settle (200.0);
    EXPECT_TRUE (listOpen());
    // 630 against 536 closed: the panel grows by 94 px, and its container gives up the 290 px
    // offset to fill it all.
    EXPECT_EQ (shown->getView()->getRootNode()->getBounds(), juce::Rectangle<int> (0, 0, 785, 630));
    EXPECT_EQ (part (*shown, "modelPanelContainer")->getBounds(), juce::Rectangle<int> (0, 0, 785, 630));
    EXPECT_FALSE (visible (*shown, "parametersMask"));
    EXPECT_TRUE (window.contains (inWindow (shown->getView()->getRootNode().get()))) << inWindow (shown->getView()->getRootNode().get()).toString();
    act (*cabinet, "cancelSelection", "cancelSelection");
    settle (200.0);
    EXPECT_FALSE (listOpen());
    EXPECT_EQ (shown->getView()->getRootNode()->getBounds(), juce::Rectangle<int> (0, 0, 785, 536));
    // 290 + 246 = 536, so the closed container ends exactly at the panel's lower edge.
    EXPECT_EQ (part (*shown, "modelPanelContainer")->getBounds(), juce::Rectangle<int> (0, 290, 785, 246));
    // The bounds above are relative to the parent; this also catches a parent that stayed moved.
    EXPECT_EQ (inWindow (shown->getView()->getRootNode().get()), closedArea);
    EXPECT_EQ (IrLoaderPanelsProgram::documentFaults (log).joinIntoString ("\n"), "");
}

TEST_F (SevrinPanel, InTheGigViewThePanelDropsItsGraphAndShrinksToTheEditor)
{
    ASSERT_TRUE (bootSevrin());
    LogCapture log;
    auto shown = showSevrin();
    ASSERT_NE (shown, nullptr);
    pressSection (*shown, 1);
    ASSERT_NE (cabinetOf (*shown), nullptr);

    grid()->toggleGigView();
    stepUntil ([&] { return grid()->isGigviewSelected(); }, clock.now - start + 3000.0);
    settle (200.0);
    // Fetched again because the switch to the gig view may have replaced the panel.
    shown = sevrinPanel();
    ASSERT_NE (shown, nullptr);
    // The gig view shows the parameter editor unless the user hid it.
    ASSERT_TRUE (grid()->getParameterEditorVisibleSetting());
    // The panel loses 536 - 294 = 242 px, nearly all of it above the container, which moves up
    // from 290 to 49.
    EXPECT_EQ (shown->getView()->getRootNode()->getBounds(), juce::Rectangle<int> (0, 22, 785, 294));
    EXPECT_EQ (part (*shown, "modelPanelContainer")->getY(), 49);
    EXPECT_TRUE (visible (*shown, "modelPanelContainerMask"));
    // The graph child is removed, not just hidden, so nothing is found under its id.
    EXPECT_EQ (shown->findChild (Sevrin::graphChildId), nullptr);

    grid()->toggleGigView();
    stepUntil ([&] { return ! grid()->isGigviewSelected(); }, clock.now - start + 3000.0);
    settle (200.0);
    shown = sevrinPanel();
    ASSERT_NE (shown, nullptr);
    // Going back must restore the full height and the container's place, not keep the gig view's
    // layout.
    EXPECT_EQ (shown->getView()->getRootNode()->getBounds(), juce::Rectangle<int> (0, 0, 785, 536));
    EXPECT_EQ (part (*shown, "modelPanelContainer")->getY(), 290);
    EXPECT_FALSE (visible (*shown, "modelPanelContainerMask"));
    EXPECT_EQ (IrLoaderPanelsProgram::documentFaults (log).joinIntoString ("\n"), "");
}

TEST_F (SevrinPanel, WhileTheBlockIsAuditionedTheTitleIsMarkedAndTheSectionsAreNotSwitched)
{
    ASSERT_TRUE (bootSevrin());
    LogCapture log;
    auto shown = showSevrin();
    ASSERT_NE (shown, nullptr);
    // Chosen before the audition, so the title of the auditioned panel shows whether the choice
    // carried over.
    pressSection (*shown, 2);
    // The pointer is used after this panel has gone, so the test relies on the repository model
    // outliving the panel.
    auto* repository = shown->getRepositoryModel();
    ASSERT_NE (repository, nullptr);

    // The Sevrin block auditioned in another slot.
    grid()->setSelectedSlot (slotOf (plain));
    stepUntil ([&] { return panel() != nullptr && panel()->isViewAttached(); }, clock.now - start + 5000.0);
    grid()->auditionModel (repository, {}, nullptr);
    std::shared_ptr<Sevrin> auditioned;
    // An attached Sevrin panel is not enough: the audited state is reached once it also has an
    // auditioned model.
    stepUntil ([&] {
        auditioned = sevrinPanel();
        return auditioned != nullptr && auditioned->isViewAttached() && auditioned->getAuditionedModel() != nullptr;
    },
               clock.now - start + 3000.0);
    ASSERT_NE (auditioned, nullptr);
    ASSERT_NE (auditioned->getAuditionedModel(), nullptr);
    settle (100.0);
    EXPECT_EQ (titleOf (*auditioned), "Sevrin| EQ*");
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE (visible (*auditioned, "section" + juce::String (i) + "ButtonSceneModeIcon")) << i;
    // A double click selects but switches nothing.
    const auto mark = gridMark();
    pressSection (*auditioned, 0, true);
    settle (300.0);
    EXPECT_EQ (parametersSentSince (mark).joinIntoString (" "), "");
    // The selection still moves during an audition, from EQ to Distortion, and the star stays at
    // the end of the title.
    EXPECT_EQ (titleOf (*auditioned), "Sevrin| Distortion*");

    // Cancelled: the slot's own block and its panel come back.
    grid()->cancelModelAuditioning();
    // Both conditions are needed: in mid-change the Sevrin panel can be gone while the slot's own
    // panel is not yet attached.
    stepUntil ([&] { return sevrinPanel() == nullptr && panel() != nullptr && panel()->isViewAttached(); }, clock.now - start + 3000.0);
    EXPECT_EQ (sevrinPanel(), nullptr);
    EXPECT_EQ (gridText ("bigPanelVisible"), "0");
    EXPECT_EQ (IrLoaderPanelsProgram::documentFaults (log).joinIntoString ("\n"), "");
}
