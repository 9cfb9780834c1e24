// The gig view strip under the grid over both kinds of simulated unit: where it sits, its mode
// selector sending the user's mode and page to the unit and the slot panels following only the
// unit's answer, the menu with the modes configuration and the link to the unit, and the
// parts a mode is shown as.
#include "GigviewProgram.h"

#include "app/ui/layout/MalvorMenuItem.h"
#include "support/LogCapture.h"

using namespace malvor::test;

namespace
{
// Runs each test twice, once per kind of unit: the parameter is false for the standard unit and
// true for the smaller one. The menu tests further down use the same fixture under a second name.
struct GigviewStripModes : GigviewProgram, ::testing::WithParamInterface<bool>
{
    bool smaller() const { return GetParam(); }

    /** The unit stays silent on mode messages (it hears them, it does not answer). */
    void silenceModes()
    {
        // An empty list of frames is the answer to every mode message from here on, so a mode
        // report reaches the program only when the test sends one itself with reportModes.
        unit->answer (MalvorMessageType::Mode, [] (const UnitFrame&) { return std::vector<UnitFrame>(); });
    }

    // One flag per mode button, in the selector's order. Without a selector the list is empty, so
    // a comparison with the expected flags fails instead of dereferencing null.
    std::vector<bool> selectorToggles() const
    {
        std::vector<bool> toggles;
        if (auto* shown = selector())
            for (size_t i = 0; i < shown->getNumberOfButtons(); ++i)
                toggles.push_back (shown->getButton (i)->getToggleState());
        return toggles;
    }
};

// After each click the test first checks that nothing moved, then plays the unit's answer itself
// and checks that the panels follow it.
TEST_P (GigviewStripModes, AChoiceGoesToTheUnitAndThePanelsFollowItsAnswerTheSameChoiceSendsNothing)
{
    ASSERT_TRUE (bootToGigview (smaller(), Mode::Preset));
    auto strip = panel();
    EXPECT_EQ (inSection (strip->getView()->getRootNode().get()), juce::Rectangle<int> (271, 467, 785, 209));
    ASSERT_NE (selector(), nullptr);
    ASSERT_EQ (selector()->getNumberOfButtons(), 3u);
    EXPECT_EQ (selectorToggles(), (std::vector<bool> { true, false, false }));
    ASSERT_NE (presets(), nullptr);
    // A mode with a single part lies in the undivided container; the top and bottom containers are
    // for the hybrid modes.
    EXPECT_EQ (presets()->getView()->getRootNode()->getParentComponent()->getName(), "gigviewModeContainerView");

    // A choice the unit does not answer changes nothing but what it was sent.
    silenceModes();
    // Counted before the click, so that mode messages already sent while booting are not taken for
    // the one the click causes.
    const auto before = modeRequests().size();
    click (*selector()->getButton (1));
    ASSERT_TRUE (sentAtLeast (MalvorMessageType::Mode, before + 1));
    const auto request = modeRequests().back();
    EXPECT_EQ (request.mode(), 1u);
    // A choice carries the mode alone; the list of available modes must not travel with it.
    EXPECT_FALSE (request.has_available_modes());
    // That nothing happens cannot be waited for, so the loop runs for a fixed time before the
    // unchanged state is checked.
    runFor (200.0);
    EXPECT_NE (presets(), nullptr) << "the panels wait for the unit";
    EXPECT_EQ (scenes(), nullptr);
    // The clicked button must not keep a toggle of its own: Preset stays on until a report says
    // otherwise.
    EXPECT_EQ (selectorToggles(), (std::vector<bool> { true, false, false })) << "the selector shows the unit's mode";

    // The unit's answer changes the panels.
    ASSERT_TRUE (reportModes (Mode::Scene, 0, { Mode::Preset, Mode::Scene, Mode::Stomp }));
    // Waits for the attached view as well, since the panel can be found before its view is in
    // place.
    ASSERT_TRUE (waitFor ([&] { return scenes() != nullptr && scenes()->isViewAttached(); }));
    EXPECT_EQ (presets(), nullptr);
    EXPECT_EQ (selectorToggles(), (std::vector<bool> { false, true, false }));

    // The selected mode again: nothing is sent, the button stays on.
    const auto sentSoFar = modeRequests().size();
    click (*selector()->getButton (1));
    runFor (200.0);
    EXPECT_EQ (modeRequests().size(), sentSoFar);
    EXPECT_EQ (selectorToggles(), (std::vector<bool> { false, true, false }));

    // Pages: only the smaller unit's selected button has them.
    auto* sceneButton = selector()->getButton (1);
    // The page button must exist exactly when the unit is the smaller one, so both a missing and a
    // surplus one fail.
    ASSERT_EQ (sceneButton->getPageButton (1) != nullptr, smaller());
    // The standard unit's run ends here; everything below is about pages.
    if (! smaller())
        return;
    ASSERT_TRUE (sceneButton->getPageButton (1)->isVisible());
    click (*sceneButton->getPageButton (1));
    // The earlier count still holds as the mark, because the repeated click was just shown to send
    // nothing.
    ASSERT_TRUE (sentAtLeast (MalvorMessageType::Mode, sentSoFar + 1));
    EXPECT_EQ (modeRequests().back().udra_page(), 1u);
    // A page choice sends the page without a mode, the counterpart of the mode choice above.
    EXPECT_FALSE (modeRequests().back().has_mode());
    runFor (200.0);
    EXPECT_EQ (scenes()->getFirstIndex(), 0u) << "the page waits for the unit too";

    ASSERT_TRUE (reportModes (Mode::Scene, 1, { Mode::Preset, Mode::Scene, Mode::Stomp }));
    // The smaller unit shows four scenes to a page, so page index 1 starts at scene index 4.
    ASSERT_TRUE (waitFor ([&] { return scenes() != nullptr && scenes()->getFirstIndex() == 4u; }));
    // The button is looked up again instead of reusing sceneButton, so the check does not depend
    // on the old button outliving the report.
    EXPECT_TRUE (selector()->getButton (1)->getPageButton (1)->getToggleState());
    const auto afterPage = modeRequests().size();
    click (*selector()->getButton (1)->getPageButton (1));
    runFor (200.0);
    EXPECT_EQ (modeRequests().size(), afterPage) << "the selected page again sends nothing";
    EXPECT_TRUE (selector()->getButton (1)->getPageButton (1)->getToggleState());
}

// Goes from a single mode to a hybrid one, then to a reordered list, then to an invalid mode,
// comparing panel pointers to tell a new panel from a kept one.
TEST_P (GigviewStripModes, AHybridModeShowsItsPartsInTheHalvesAndANewListMakesThePanelsAgain)
{
    ASSERT_TRUE (bootToGigview (smaller(), Mode::Scene));
    auto singleScenes = scenes();
    ASSERT_NE (singleScenes, nullptr);

    // StompScene: the stomps take the upper half, the scenes the lower half.
    LogCapture log;
    ASSERT_TRUE (reportModes (Mode::StompScene, 0, { Mode::Preset, Mode::StompScene }));
    ASSERT_TRUE (waitFor ([&] { return hasPanelsOf (Mode::StompScene); }));
    EXPECT_FALSE (component<juce::Component> (*panel(), "gigviewModeContainerView")->isVisible());
    for (const char* hybridOnly : { "gigviewModeTopContainerView", "gigviewModeBottomContainerView", "gigviewModeContainersSeparator" })
        EXPECT_TRUE (component<juce::Component> (*panel(), hybridOnly)->isVisible()) << hybridOnly;
    auto lower = scenes();
    ASSERT_NE (lower, nullptr);
    // The scene panel of the single mode is not moved into the half; another one is made.
    EXPECT_NE (lower, singleScenes);
    EXPECT_EQ (lower->getView()->getRootNode()->getParentComponent()->getName(), "gigviewModeBottomContainerView");
    EXPECT_TRUE (lower->isSecondPartShown());
    const auto perRow = smaller() ? 2u : 4u;
    // The lower half shows the second part of the slots: indices 4 to 7 on the standard unit, 2
    // and 3 on the smaller one. The end index is exclusive, hence 8 and 4.
    EXPECT_EQ (lower->getFirstIndex(), perRow);
    EXPECT_EQ (lower->getEndIndex(), 2 * perRow);
    auto upper = slotPanel<velmo::malvor::common::GigviewStompPanelViewController> ("gigviewStompPanelViewController");
    ASSERT_NE (upper, nullptr);
    EXPECT_EQ (upper->getView()->getRootNode()->getParentComponent()->getName(), "gigviewModeTopContainerView");
    EXPECT_FALSE (upper->isSecondPartShown());
    // The capture began before the report, so it covers the making of both hybrid panels.
    EXPECT_TRUE (log.linesWith ("NO PANEL OF TYPE").isEmpty());
    EXPECT_EQ (selector()->getNumberOfButtons(), 2u);

    // A new list with the same mode still makes the panels anew.
    ASSERT_TRUE (reportModes (Mode::StompScene, 0, { Mode::StompScene, Mode::Preset }));
    // Only the order of the list differs from the last report, so a changed pointer shows that the
    // list alone is enough to remake the panels.
    ASSERT_TRUE (waitFor ([&] { return scenes() != nullptr && scenes() != lower && scenes()->isViewAttached(); }));
    EXPECT_EQ (selector()->getButton (0)->getMode(), Mode::StompScene);

    // A mode the unit reports that is none of the nine is refused by the main model: the strip stays.
    const auto shown = scenes();
    auto state = settings.state();
    // The modes run from 0 to 8, so 9 is the first value outside them.
    state.mode.set_mode (9);
    unit->send (SimulatedSettingsFamily::report (MalvorMessageType::Mode, state));
    // The scene report serves as a marker: it is sent after the bad mode, so once scene 3 is
    // selected the mode message has had its turn and the unchanged mode means something.
    unit->send (family.reportScene (3));
    ASSERT_TRUE (waitFor ([&] { return grid()->getSelectedScene() == 3; }));
    EXPECT_EQ (mainModel()->get<int> ("selectedMode"), (int) Mode::StompScene);
}

// The generator turns the parameter into a readable suffix, so a failure names the unit rather
// than an index.
INSTANTIATE_TEST_SUITE_P (BothUnits, GigviewStripModes, ::testing::Values (false, true),
                          [] (const ::testing::TestParamInfo<bool>& info) { return info.param ? "SmallerUnit" : "StandardUnit"; });

//==============================================================================
struct MenuEntry
{
    juce::String text;
    // Not owned: it points at the component held by the menu's item, so the menu must outlive the
    // entry. Null when the item has no component of this type.
    const velmo::malvor::common::layout::MalvorMenuItem* item = nullptr;
    std::function<void()> action;
};

// Flattens the menu into its entries without showing it. The separator is reported as the number
// of entries before it; the caller's value stays untouched if there is none, and the last one wins
// if there are several.
std::vector<MenuEntry> entriesOf (juce::PopupMenu& menu, int& separatorAfter)
{
    std::vector<MenuEntry> entries;
    // The iterator stands before the first item until next() is called, and by default it does not
    // descend into submenus.
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        auto& item = it.getItem();
        if (item.isSeparator)
        {
            separatorAfter = (int) entries.size();
            continue;
        }
        entries.push_back ({ item.text, dynamic_cast<const velmo::malvor::common::layout::MalvorMenuItem*> (item.customComponent.get()), item.action });
    }
    return entries;
}

using GigviewStripMenu = GigviewStripModes;

// Fills the menu and calls the entries' actions directly, so no popup has to open.
TEST_P (GigviewStripMenu, TheModesConfigurationASeparatorAndTheLinkToTheUnitAsItStandsWhenTheMenuOpens)
{
    ASSERT_TRUE (bootToGigview (smaller(), Mode::Preset));
    // The icon name is this prefix plus the state, for example "gigviewShowOnPmOn.svg" for a
    // linked standard unit.
    const juce::String unitPrefix = smaller() ? "UDRA_gigviewShow" : "gigviewShowOnPm";
    struct LinkState
    {
        const char* text;
        juce::String icon;
        // The link after the entry's action has run, so the opposite of the state the text and
        // icon stand for.
        bool linkedAfter;
    };
    const LinkState linked { "Unlink Gig View on Device", unitPrefix + "On.svg", false };
    const LinkState unlinked { "Link Gig View on Device", unitPrefix + "Off.svg", true };
    // The link is the user's setting: the menu starts from whatever it is and goes both ways.
    const bool startsLinked = grid()->isGigviewLinkedOnDevice();
    // The start is read once, before any action. Starting linked, the first round unlinks and the
    // second links again, so both directions are covered and the setting ends as it began.
    for (const auto& state : { startsLinked ? linked : unlinked, startsLinked ? unlinked : linked })
    {
        SCOPED_TRACE (state.text);
        juce::PopupMenu menu;
        // A new menu is filled in each round, because the text and icon must reflect the link as
        // the previous round left it.
        panel()->fillMenu (menu);
        int separatorAfter = -1;
        auto entries = entriesOf (menu, separatorAfter);
        ASSERT_EQ (entries.size(), 2u);
        EXPECT_EQ (entries[0].text, "Modes Configuration");
        EXPECT_EQ (separatorAfter, 1);
        EXPECT_EQ (entries[1].text, state.text);
        // Has to stop the test when null, since the next checks read through the pointer.
        ASSERT_NE (entries[1].item, nullptr) << "drawn in its own style";
        EXPECT_EQ (entries[1].item->getStyle().getString ("leftIcons"), state.icon);
        EXPECT_EQ (entries[1].item->getLeftIcons().size(), 1u) << "the picture is in the program";
        EXPECT_EQ (entries[1].item->getStyle().getString ("preferredWidth"), "290") << "the link items' width";

        const auto shows = unit->framesOfType (MalvorMessageType::ShowGigView).size();
        entries[1].action();
        // Checked without waiting: the action changes the setting before it returns.
        EXPECT_EQ (grid()->isGigviewLinkedOnDevice(), state.linkedAfter);
        if (state.linkedAfter)
        {
            ASSERT_TRUE (sentAtLeast (MalvorMessageType::ShowGigView, shows + 1)) << "linking tells the unit the gig view is shown";
            EXPECT_TRUE (sent<pb::ShowGigViewMessage> (MalvorMessageType::ShowGigView).back().show());
        }
        else
        {
            runFor (200.0);
            EXPECT_EQ (unit->framesOfType (MalvorMessageType::ShowGigView).size(), shows) << "unlinking sends nothing";
        }
    }

    // The modes configuration opens over the root, as every opener opens it.
    juce::PopupMenu menu;
    panel()->fillMenu (menu);
    int separatorAfter = -1;
    entriesOf (menu, separatorAfter)[0].action();
    // Waited for, so the window may also appear only after the action has returned.
    ASSERT_TRUE (waitFor ([&] { return window<GigviewHybridModeViewController>() != nullptr; }));
    EXPECT_EQ (window<GigviewHybridModeViewController>()->getIdentifier().toString(), "modalView");
}

INSTANTIATE_TEST_SUITE_P (BothUnits, GigviewStripMenu, ::testing::Values (false, true),
                          [] (const ::testing::TestParamInfo<bool>& info) { return info.param ? "SmallerUnit" : "StandardUnit"; });

//==============================================================================
TEST (GigviewModeParts, EachModeIsShownAsItsPartsUpperFirstAndAnyOtherValueAsStompOverScene)
{
    // Raw numbers, so that values outside the modes can be tried too: 9 and -1 must give the same
    // parts as 8. The parts are compared in order, so 3 and 5, which swap Preset and Scene, are
    // told apart.
    const std::pair<int, std::vector<Mode>> rows[] {
        { 0, { Mode::Preset } },
        { 1, { Mode::Scene } },
        { 2, { Mode::Stomp } },
        { 3, { Mode::Preset, Mode::Scene } },
        { 4, { Mode::Preset, Mode::Stomp } },
        { 5, { Mode::Scene, Mode::Preset } },
        { 6, { Mode::Scene, Mode::Stomp } },
        { 7, { Mode::Stomp, Mode::Preset } },
        { 8, { Mode::Stomp, Mode::Scene } },
        { 9, { Mode::Stomp, Mode::Scene } },
        { -1, { Mode::Stomp, Mode::Scene } },
    };
    for (const auto& [mode, parts] : rows)
        EXPECT_EQ (velmo::malvor::common::GigviewModePanelViewController::partsOf (mode), parts) << mode;
    EXPECT_EQ (GigviewPanelViewController::panelIdentifierOf (Mode::Preset), "gigviewPresetPanelViewController");
    EXPECT_EQ (GigviewPanelViewController::panelIdentifierOf (Mode::Scene), "gigviewScenePanelViewController");
    EXPECT_EQ (GigviewPanelViewController::panelIdentifierOf (Mode::Stomp), "gigviewStompPanelViewController");
}
} // namespace
