// The model panel over the simulated unit: its pages and their controls, the section buttons and
// the header's layout, the menu's groups by block, the disabled mask, the Freeze block's looper
// mask, and an edit that reaches the unit.
#include "ModelPanelFixture.h"

#include "app/program/ProgramNodes.h"
#include "app/state/StateServices.h"
#include "app/ui/panels/parameters/ComboBoxViewController.h"
#include "app/ui/panels/parameters/KnobViewController.h"
#include "app/ui/panels/parameters/MeterViewController.h"
#include "app/ui/panels/parameters/TextButtonViewController.h"
#include "app/ui/panels/parameters/ThreeWaySwitchViewController.h"
#include "app/ui/panels/parameters/TwoWaySwitchViewController.h"
#include "velmo_layout/ComboBox.h"
#include "velmo_layout/Knobs.h"

#include <typeindex>

namespace malvor::test
{
namespace
{
using namespace velmo::malvor::common;

/** The model panel with its page list and sections open to the test. */
struct PagesPanel : ModelPanelViewController
{
    using ModelPanelViewController::ModelPanelViewController;

    // Changes only the length of the list, by repeating its first entry, so page counts can be
    // tried without a block of that size. The entry is copied first because assign() overwrites
    // the list. From an empty list the new entries are null, as happens when 25 follows the case
    // of 0.
    void showParameters (size_t count)
    {
        auto first = displayParameters.empty() ? nullptr : displayParameters.front();
        displayParameters.assign (count, first);
    }
    void setSections (std::vector<PanelSection> made) { sections = std::move (made); }
    void setKind (ModelType type) { modelType = type; }
};

// Tests use either the program's own panel, from openModelPanel(), or a PagesPanel built directly,
// whose parameter list, sections and kind can be set by hand. The second sort is kept apart in
// pagesPanels because one test has two of them open at once.
class ModelPanelTest : public ModelPanelFixture
{
protected:
    std::shared_ptr<PagesPanel> openPagesPanel (const juce::String& viewFile = "modelPanelView.xml")
    {
        if (! openUnit())
            return nullptr;
        gridController->setSelectedSlot ({ 0, 0 });
        auto root = manager.getRootViewController();
        auto made = std::make_shared<PagesPanel> (manager, root.get(), juce::Identifier ("pagesPanel"), viewFile);
        root->addAndShowChild (made, {});
        flush();
        // Stored before the load check, so a panel that failed to load is still removed in
        // TearDown().
        pagesPanels.push_back (made);
        return made->isViewLoaded() ? made : nullptr;
    }

    void TearDown() override
    {
        // These panels must leave the root view while the manager is still up, so they go before
        // the base TearDown(). When the unit never opened the list is empty and the root is not
        // touched.
        for (auto& made : pagesPanels)
            manager.getRootViewController()->removeChild (made);
        pagesPanels.clear();
        ModelPanelFixture::TearDown();
    }

    static juce::Component* partOf (velmo::mvc::ViewController& controller, const juce::String& id)
    {
        return part<juce::Component> (controller, id);
    }

    std::vector<std::shared_ptr<PagesPanel>> pagesPanels;
};

TEST_F (ModelPanelTest, PagesOfTenAtMostThreeWithTheirSectionButtonsRightOfTheNameAndNoDividerAfterARowsEnd)
{
    auto panel = openPagesPanel();
    ASSERT_NE (panel, nullptr);

    // Pages hold ten, so 25 makes three and 11 makes two; 31 would need a fourth but stops at
    // three. The button row ends at 701, one past the bypass line: 701 - 3 * 32 = 605 and 701 - 2
    // * 32 = 637. The -1 is never compared, because a single page shows no buttons.
    struct PageCase
    {
        size_t parameters;
        unsigned long pages;
        bool thirdButton;
        int firstX;
    };
    // The buttons stand left of the bypass line at 700, 32 wide each.
    const PageCase cases[] = { { 25, 3, true, 605 }, { 31, 3, true, 605 }, { 11, 2, false, 637 }, { 10, 1, false, -1 }, { 0, 0, false, -1 } };
    for (const auto& row : cases)
    {
        SCOPED_TRACE (row.parameters);
        panel->showParameters (row.parameters);
        EXPECT_EQ (panel->getNumberOfPages(), row.pages);
        panel->layoutBypassAndSectionControls (0);
        EXPECT_EQ (partOf (*panel, "section0Button")->isVisible(), row.pages > 1);
        EXPECT_EQ (partOf (*panel, "section2Button")->isVisible(), row.thirdButton);
        if (row.pages > 1)
        {
            EXPECT_EQ (partOf (*panel, "section0Button")->getX(), row.firstX);
            EXPECT_EQ (partOf (*panel, "section1Button")->getX(), row.firstX + 32);
            // The divider takes the last pixel column of its 32 wide button: with the button at
            // 605 it stands at 636, and the next button starts at 637.
            EXPECT_EQ (partOf (*panel, "section0ButtonVerticalLine")->getX(), row.firstX + 31);
        }
    }

    // Pedal-assignment modes move the buttons left.
    panel->showParameters (25);
    // Both offsets are measured from the normal place and don't add up: mode 1 gives 569 and mode
    // 2, applied right after it, gives 536.
    for (const auto& [mode, x] : { std::pair { 1, 605 - 36 }, std::pair { 2, 605 - 69 } })
    {
        panel->applyLayoutMode (mode);
        EXPECT_EQ (partOf (*panel, "section0Button")->getX(), x) << mode;
    }

    // Sections of their own widths and titles.
    panel->setSections ({ { "Amp", 60 }, { "Cab", 80 } });
    // Given sections take the place of counted pages: 25 parameters would need three buttons, yet
    // two sections leave the third hidden. The row still ends at 701, so it starts at 701 - 60 -
    // 80 = 561 and the second button at 561 + 60 = 621.
    panel->layoutBypassAndSectionControls (0);
    // withHeight (0) on the actual bounds takes the height out of the comparison; x, y and width
    // still count.
    EXPECT_EQ (partOf (*panel, "section0Button")->getBounds().withHeight (0), juce::Rectangle<int> (561, 0, 60, 0));
    EXPECT_EQ (partOf (*panel, "section1Button")->getBounds().withHeight (0), juce::Rectangle<int> (621, 0, 80, 0));
    EXPECT_EQ (dynamic_cast<juce::Button*> (partOf (*panel, "section1Button"))->getButtonText(), "Cab");
    EXPECT_FALSE (partOf (*panel, "section2Button")->isVisible());
    panel->setSections ({});

    // The fifth view of a row and the last of the page have no divider.
    for (unsigned long n = 0; n < 10; ++n)
        panel->setParameterComponentVisible (n, true);
    // All ten views have been made visible before this loop, so a missing divider at 4 or 9 comes
    // from the place in the row and not from a hidden view.
    for (unsigned long n = 0; n < 10; ++n)
    {
        const auto id = "parameter" + juce::String ((int) n);
        EXPECT_TRUE (partOf (*panel, id)->isVisible()) << n;
        EXPECT_EQ (partOf (*panel, id + "VerticalLine")->isVisible(), n != 4 && n != 9) << n;
    }

    // Split and mix panels move their button group instead.
    viewDocuments.add ("splitMixTestView.xml", R"xml(<?xml version="1.0" encoding="utf-8"?>
<layout><view name="splitMixTestView" styleName="transparentView" bounds="rx:0px, ry:0px, w:785px, h:40px"><subviews>
  <view name="splitMixButtons" styleName="transparentView" bounds="rx:466px, ry:4px, w:100px, h:24px"/>
  <comboBox name="expressionBypassComboBox" styleName="parameterComboBox" bounds="rx:604px, ry:4px, w:60px, h:24px" visible="false"/>
  <textButton name="bypassButton" styleName="panelBypassButton" bounds="rx:710px, ry:4px, w:34px, h:24px"/>
  <drawableSwitch name="toggleParamEditorGigviewButton" styleName="panelParameterEditorToggle" bounds="rx:670px, ry:4px, w:24px, h:24px" visible="false"/>
</subviews></view></layout>)xml");
    auto point = openPagesPanel ("splitMixTestView.xml");
    ASSERT_NE (point, nullptr);
    // The kind is set by hand because this panel sits on the ordinary block at (0, 0); without it
    // the layout would not treat the panel as a splitter's.
    point->setKind (Panel::Splitter);
    // The group moves by 32 and 65 from its 466 in the view file. Going 1, 2, 0 shows that each
    // mode starts from that place: mode 2 gives 401 and not 434 - 65, and mode 0 brings back 466.
    for (const auto& [mode, x] : { std::pair { 1, 434 }, std::pair { 2, 401 }, std::pair { 0, 466 } })
    {
        point->applyLayoutMode (mode);
        EXPECT_EQ (partOf (*point, "splitMixButtons")->getBounds(), juce::Rectangle<int> (x, 4, 100, 24)) << mode;
    }
}

TEST_F (ModelPanelTest, EachParameterGetsTheControlOfItsKindAndASectionShowsOnlyItsOwnViews)
{
    auto panel = openModelPanel ({ 0, kindsColumn });
    ASSERT_NE (panel, nullptr);
    ASSERT_EQ (panel->getParameterValues().size(), (size_t) numKindsParameters);
    ASSERT_EQ (panel->getNumberOfPages(), 2ul);

    const std::type_index knob = typeid (KnobViewController);
    // The entries follow K0 to K9 in the catalogue. K6 is of type "empty" and gets no control, but
    // it keeps its position: K7 stays at 7 and doesn't move up.
    const std::optional<std::type_index> firstPage[] = { knob,
                                                         typeid (TwoWaySwitchViewController),
                                                         typeid (ThreeWaySwitchViewController),
                                                         typeid (MeterViewController),
                                                         typeid (TextButtonViewController),
                                                         typeid (ComboBoxViewController),
                                                         std::nullopt,
                                                         knob,
                                                         knob,
                                                         knob };
    for (unsigned long p = 0; p < 10; ++p)
    {
        SCOPED_TRACE (p);
        auto view = viewAt (p);
        EXPECT_EQ (panelShows ("parameter" + juce::String ((int) p)), firstPage[p].has_value());
        if (! firstPage[p].has_value())
        {
            EXPECT_EQ (view, nullptr);
            continue;
        }
        ASSERT_NE (view, nullptr);
        // typeid on the object gives its exact class, so a controller derived from the expected
        // one would not pass, as it would with a dynamic cast.
        EXPECT_EQ (std::type_index (typeid (*view)), *firstPage[p]);
        EXPECT_TRUE (view->isViewAttached());
    }
    EXPECT_TRUE (dynamic_cast<juce::Button*> (panelPart ("section0Button"))->getToggleState());
    EXPECT_TRUE (panelShows ("section0ButtonTopHorizontalLine"));
    EXPECT_FALSE (panelShows ("section1ButtonBottomHorizontalLine"));

    // The second page: its three views, the rest of the page hidden.
    ASSERT_TRUE (panel->performAction ("selectPanelSection", { panelPart ("section1Button"), {} }));
    flush();
    // The chosen page is kept on the slot's node in the grid model, here row 0 and column 6, and
    // not only in the panel.
    auto chainSlots = std::dynamic_pointer_cast<velmo::mvc::ArrayModelNode> (gridController->getGridModel()->getItemUnchecked (0));
    EXPECT_EQ (chainSlots->getItemUnchecked (kindsColumn)->get<int> ("selectedPanelSection"), 1);
    for (unsigned long p = 0; p < 10; ++p)
    {
        SCOPED_TRACE (p);
        // Positions are reused from page to page: 0, 1 and 2 now hold K10, K11 and K12, all of
        // them floats and so knobs. For the other seven, the child of the first page must be gone
        // and not just hidden.
        auto view = std::dynamic_pointer_cast<KnobViewController> (viewAt (p));
        EXPECT_EQ (panelShows ("parameter" + juce::String ((int) p)), p < 3);
        if (p < 3)
        {
            ASSERT_NE (view, nullptr);
            EXPECT_EQ (view->getParameterIndex(), 10 + p);
        }
        else
        {
            EXPECT_EQ (viewAt (p), nullptr);
        }
    }
    EXPECT_TRUE (dynamic_cast<juce::Button*> (panelPart ("section1Button"))->getToggleState());
    EXPECT_FALSE (dynamic_cast<juce::Button*> (panelPart ("section0Button"))->getToggleState());
    EXPECT_TRUE (panelShows ("section1ButtonBottomHorizontalLine"));
}

TEST_F (ModelPanelTest, OnePageRegistersNoSectionChoiceAndABlockOfTwoParametersHasNone)
{
    auto panel = openModelPanel ({ 0, 0 });
    ASSERT_NE (panel, nullptr);
    ASSERT_EQ (panel->getNumberOfPages(), 1ul);
    EXPECT_FALSE (panel->performAction ("selectPanelSection", { panelPart ("section1Button"), {} }));
    // Holding this reference keeps the view alive, so the equal pointers checked later really mean
    // the same view and not a new one at a reused address.
    auto first = viewAt (0);
    ASSERT_NE (first, nullptr);
    // The slot's page setting changes: nothing is rebuilt.
    auto slotModel = std::dynamic_pointer_cast<velmo::mvc::ArrayModelNode> (gridController->getGridModel()->getItemUnchecked (0))->getItemUnchecked (0);
    // Writes the setting straight to the slot, past the action that was just refused, to show that
    // a panel with one page doesn't follow it either.
    slotModel->set ("selectedPanelSection", 1);
    flush();
    EXPECT_EQ (viewAt (0), first);

    // The block has only MUTE and BYPASS, which getParameterValues() leaves out, so the list is
    // empty and there are zero pages, not one.
    auto bare = openModelPanel (bareSlot);
    ASSERT_NE (bare, nullptr);
    EXPECT_TRUE (bare->getParameterValues().empty());
    EXPECT_EQ (bare->getNumberOfPages(), 0ul);
    EXPECT_EQ (viewAt (0), nullptr);
    EXPECT_FALSE (panelShows ("parameter0"));
}

TEST_F (ModelPanelTest, TheMenuGroupsFollowTheBlock)
{
    struct MenuCase
    {
        velmo::IndexPath slot;
        unsigned options;
        bool capture;
        bool freeze;
    };
    // The option mask is compared as a whole number, so a change to any one bit fails the row. The
    // Freeze block's 475 is the ordinary block's 507 less 32.
    const MenuCase cases[] = { { freezeSlot, 475, false, true }, { captureSlot, 127, true, false }, { { 0, 0 }, 507, false, false } };
    for (const auto& row : cases)
    {
        SCOPED_TRACE (juce::String (row.slot.first) + "," + juce::String (row.slot.second));
        auto panel = openModelPanel (row.slot);
        ASSERT_NE (panel, nullptr);
        EXPECT_EQ (panel->getMenuOptions(), row.options);
        EXPECT_EQ (panel->getIsCaptureModel(), row.capture);
        EXPECT_EQ (panel->getIsFreezeModel(), row.freeze);
    }
}

TEST_F (ModelPanelTest, ABypassedBlockIsMaskedUnlessAPedalAssignmentIsSelectedAndAPedalHidesTheSceneMarks)
{
    auto panel = openModelPanel ({ 0, 0 });
    ASSERT_NE (panel, nullptr);
    auto sceneBypass = gridController->getProgram()->getBypass (0)->getColBypass (0)->getSceneBypass (gridController->getSelectedScene());
    ASSERT_NE (sceneBypass, nullptr);

    struct MaskCase
    {
        bool bypassed;
        bool assigning;
        bool masked;
    };
    // Together the rows show that the mask needs both a bypassed block and no pedal assignment
    // selected: the second differs from the first only in the assignment, the third only in the
    // bypass.
    for (const auto& row : { MaskCase { true, false, true }, MaskCase { true, true, false }, MaskCase { false, false, false } })
    {
        SCOPED_TRACE (juce::String ((int) row.bypassed) + (row.assigning ? " assigning" : ""));
        // This comes before the bypass is changed, because the panel works out its mask when it
        // hears that change and must find the assignment state already in place.
        gridController->setExpAssignmentSelected (row.assigning);
        // Writing the opposite value first makes the next write a real change, even when the scene
        // already holds the value the row asks for.
        sceneBypass->set ("bypass", ! row.bypassed);
        sceneBypass->set ("bypass", row.bypassed); // the panel hears the change
        flush();
        EXPECT_EQ (panelShows ("disabledMask"), row.masked);
    }
    gridController->setExpAssignmentSelected (false);

    auto bypass = panel->getBypassParameter();
    ASSERT_NE (bypass, nullptr);
    bypass->set ("sceneMode", true);
    EXPECT_TRUE (panelShows ("bypassSceneModeIcon"));
    EXPECT_TRUE (panelShows ("bypassMuteSceneModeIcon"));
    // With the pedal set, scene mode is switched off and on again, so the panel hears a change of
    // the scene mode while the pedal is in place. The marks that the same setting showed a moment
    // ago must then stay hidden.
    bypass->set ("expression", 1);
    bypass->set ("sceneMode", false);
    bypass->set ("sceneMode", true);
    EXPECT_FALSE (panelShows ("bypassSceneModeIcon"));
    EXPECT_FALSE (panelShows ("bypassMuteSceneModeIcon"));
}

TEST_F (ModelPanelTest, TheFreezeBlocksLooperFootswitchMasksItsSecondView)
{
    auto panel = openModelPanel (freezeSlot);
    ASSERT_NE (panel, nullptr);
    auto second = viewAt (1);
    ASSERT_NE (second, nullptr);
    // Looks the mask up afresh at each call, so until() can poll it.
    const auto masked = [&] { return shown (*second, "disabledMask"); };

    // The mask appears when the looper's footswitch is one the block is assigned to: both are 3
    // here. Moving the looper to 5 clears it, and assigning the block to 5 as well brings it back.
    gridModel().set ("looperStompIndex", 3);
    gridController->addStompMode (freezeSlot, 3, 0);
    panel->updateLooperStompMask(); // as the stomp modes' notification does
    EXPECT_TRUE (masked());
    gridModel().set ("looperStompIndex", 5); // the looper's footswitch moves: at once
    EXPECT_FALSE (masked());
    gridController->addStompMode (freezeSlot, 5, 0);
    velmo::malvor::common::services::post ("didChangeStompModesNotification");
    // The notification may be handled later than the post, so the result is waited for. The checks
    // above follow a direct call and a property change, and need no wait.
    ASSERT_TRUE (until (masked));
    EXPECT_FALSE (shown (*viewAt (0), "disabledMask"));
}

TEST_F (ModelPanelTest, AKnobTurnedOrANameChosenThereSendsItsParameterToTheUnit)
{
    auto panel = openModelPanel ({ 0, 2 });
    ASSERT_NE (panel, nullptr);
    ASSERT_EQ (panel->getParameterValues().size(), 3u); // GAIN, VOICE, NOTE: all but the last two (MUTE, BYPASS)
    auto knob = std::dynamic_pointer_cast<KnobViewController> (viewAt (0));
    ASSERT_NE (knob, nullptr);
    auto* widget = part<velmo::layout::Knob> (*knob, "knob");
    ASSERT_NE (widget, nullptr);

    const auto since = gridMark();
    // The synchronous notification runs the knob's listeners before setValue() returns, so the
    // edit takes the path of a user's turn and not a direct call to an action.
    widget->setValue (7.0, juce::sendNotificationSync);
    ASSERT_TRUE (gridArrived (since, 1));
    const auto sent = gridSince (since).front().preset().chains (0).models (0);
    EXPECT_EQ (sent.column(), 2u);
    EXPECT_EQ (sent.params (0).index(), 0u);
    EXPECT_DOUBLE_EQ ((double) block (0, 2)->getParameter (0)->getValue (gridController->getSelectedScene())->get ("value"), 7.0);

    // A name chosen from a list control is written as its step and sent too.
    ASSERT_NE (openModelPanel ({ 0, kindsColumn }), nullptr);
    auto combo = std::dynamic_pointer_cast<ComboBoxViewController> (viewAt (5));
    ASSERT_NE (combo, nullptr);
    auto* box = part<velmo::layout::ComboBox> (*combo, "comboBox");
    ASSERT_NE (box, nullptr);
    // A new mark is needed here, or front() would give the knob's message again.
    const auto before = gridMark();
    // Ids in a JUCE combo box start at 1, since 0 means no selection. Id 3 is therefore the third
    // name, "Z", which is written as step 2.
    box->setSelectedId (3, juce::sendNotificationSync);
    ASSERT_TRUE (gridArrived (before, 1));
    const auto chosen = gridSince (before).front().preset().chains (0).models (0);
    EXPECT_EQ (chosen.column(), (std::uint32_t) kindsColumn);
    EXPECT_EQ (chosen.params (0).index(), 5u);
    EXPECT_DOUBLE_EQ ((double) block (0, kindsColumn)->getParameter (5)->getValue (gridController->getSelectedScene())->get ("value"), 2.0);
}
} // namespace
} // namespace malvor::test

namespace malvor::test
{
namespace
{
TEST_F (ModelPanelTest, ALayoutPassKeepsTheHeadersPedalAssignmentModeAndAnUnknownModeLaysOutAsTheNormalOne)
{
    auto panel = openModelPanel ({ 0, kindsColumn });
    ASSERT_NE (panel, nullptr);
    // Thirteen parameters make two pages, so the first button normally stands at 701 - 2 * 32 =
    // 637, the base for the offsets below.
    const auto sectionX = [&] { return panelPart ("section0Button")->getX(); };
    ASSERT_EQ (sectionX(), 637);

    // Assignment mode with no pedal on the bypass: the bypass control moves 35 to the left and
    // the page buttons take mode 1's place; a layout pass keeps both (the header offset is a
    // position, not a layout mode).
    gridController->setExpAssignmentSelected (true);
    // The assignment flag is set first and the header is then set up again to take it in. That
    // puts the first page button at 601 and the bypass button at 675.
    panel->setupPanelChrome ("expressionBypassButton", "expressionBypassComboBox");
    ASSERT_TRUE (panel->isExpressionLayoutActive());
    EXPECT_EQ (sectionX(), 637 - 36);
    EXPECT_EQ (panelPart ("bypassButton")->getX(), 710 - 35);
    panel->viewDidLayout();
    EXPECT_EQ (sectionX(), 637 - 36);
    EXPECT_EQ (panelPart ("bypassButton")->getX(), 710 - 35);

    // 675 is the bypass button's position in assignment mode, passed where a layout mode is
    // expected. It matches no mode, so the page buttons return to 637 even though the assignment
    // is still selected.
    panel->layoutBypassAndSectionControls (675);
    EXPECT_EQ (sectionX(), 637);

    // Clearing the flag and setting up the header again, in that order, brings both controls back
    // to their normal places.
    gridController->setExpAssignmentSelected (false);
    panel->setupPanelChrome ("expressionBypassButton", "expressionBypassComboBox");
    EXPECT_EQ (sectionX(), 637);
    EXPECT_EQ (panelPart ("bypassButton")->getX(), 710);
}
} // namespace
} // namespace malvor::test
