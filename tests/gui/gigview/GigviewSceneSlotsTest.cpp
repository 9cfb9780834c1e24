// The gig view's scene tiles over the simulated unit: the scenes of the page and half shown,
// their labels (or default names), colours and letters, a click recalling the scene on the
// unit, the smaller unit's strips of the other page, renaming, drops that swap or copy scenes,
// and the scene swap window (on the smaller unit its letters whole beside their page
// numerals); with the ranges of the panels' base and the faults of an empty row, a rebuild
// that comes after the page moved and a swap window without a source.
#include "GigviewProgram.h"

#include "gui/root_view/SceneButtonInk.h"

#include "app/ui/layout/ApplicationColours.h"
#include "app/ui/layout/gigview/SceneSlot.h"
#include "support/LogCapture.h"
#include "velmo_layout/TextButton.h"
#include "velmo_layout/TextLabel.h"

using namespace malvor::test;

namespace
{
using velmo::malvor::common::layout::paletteColour;

// Drives the scene tiles with real mouse input and reports from the simulated unit, then checks
// both what the unit was sent and what the program shows. A test boots with bootToGigview, waits
// with shows() until the tiles match the range, and only then takes references from editor().
// Panel, tiles and swap window are looked up anew on each call, because a mode change or a closed
// window replaces or removes them.
struct GigviewSceneSlots : GigviewProgram
{
    // Null while the strip holds no scene panel, so the waiting conditions test it before they use
    // it.
    GigviewEditor* editor() const { return scenes() != nullptr ? scenes()->getEditor() : nullptr; }

    /** The scene panel shows [first, end) with its tiles made. */
    bool shows (unsigned long first, unsigned long end)
    {
        // The panel's range moves as soon as the page does, while the tiles are made later;
        // comparing the tile count with end - first also waits for a set of tiles of the right
        // size.
        return waitFor ([&] {
            auto shown = scenes();
            return shown != nullptr && shown->getFirstIndex() == first && shown->getEndIndex() == end && shown->getEditor() != nullptr
                   && shown->getEditor()->getNumberOfSlots() == end - first;
        });
    }

    /** The scene copies the unit was sent, as (from, to, swap). */
    std::vector<std::tuple<int, int, bool>> copies() const
    {
        // In the order sent, so back() is the latest copy.
        std::vector<std::tuple<int, int, bool>> made;
        for (const auto& copy : sceneCopies())
            made.emplace_back (copy.from_index(), copy.to_index(), copy.is_swap());
        return made;
    }

    // Null means that the window is closed, which the tests wait for after a choice or Cancel.
    std::shared_ptr<GigviewSceneSwapModalViewController> swapWindow() const { return window<GigviewSceneSwapModalViewController>(); }

    /** The tile's swap icon clicked, as the user hovers the tile and clicks the icon. */
    void clickSwapIcon (GigviewSlot& tile)
    {
        // The icon's bounds are in the tile's own coordinates, which is what clickIn expects. The
        // result of the wait below is dropped, so a caller has to check swapWindow() for null
        // itself.
        clickIn (tile, tile.getSwapIconBounds().getCentre());
        waitFor ([&] { return swapWindow() != nullptr && swapWindow()->isViewAttached(); });
    }

    // The component names run from A to H by scene index on both units; on the smaller one "E"
    // still names scene 4 although its text is "A".
    std::shared_ptr<velmo::layout::TextButton> sceneButton (const char* letter) const
    {
        auto shown = swapWindow();
        return shown != nullptr ? component<velmo::layout::TextButton> (*shown, juce::String ("sceneButton") + letter) : nullptr;
    }

    // The ids are scene indices over all pages, not places in the grid: the first tile of the
    // second page gives 4.
    static std::vector<unsigned long> tileScenes (const GigviewEditor& tiles)
    {
        std::vector<unsigned long> ids;
        for (size_t k = 0; k < tiles.getNumberOfSlots(); ++k)
            ids.push_back (tiles.getSlot (k).getId());
        return ids;
    }
};

TEST_F (GigviewSceneSlots, TheStandardUnitsEightScenesWithLabelsColoursAndLettersAndAClickRecallsTheScene)
{
    ASSERT_TRUE (bootToGigview (false, Mode::Scene));
    ASSERT_TRUE (shows (0, 8));
    auto& tiles = *editor();
    EXPECT_EQ (tiles.getNumberOfRows(), 2u);
    EXPECT_EQ (tileScenes (tiles), (std::vector<unsigned long> { 0, 1, 2, 3, 4, 5, 6, 7 }));
    // preset() leaves the labels of scenes 0 and 2 empty: tile 0 shows "Default scene" and tile 2
    // the name made from its letter.
    EXPECT_EQ (tileTexts (tiles), juce::StringArray ({ "Default scene", "Verse", "Scene C", "Chorus", "Solo", "Bridge", "Outro", "Intro" }));
    EXPECT_EQ (tiles.getSlot (2).getLetter(), "C");
    EXPECT_EQ (tiles.getSlot (2).getLetterSuffix(), "");
    EXPECT_FALSE (tiles.arePagesVisible());
    EXPECT_EQ (selectedTiles (tiles), std::vector<size_t> { 0 });

    // Each scene's colour: its dark tint, the bright colour when selected; the letter faint.
    const std::pair<std::uint32_t, std::uint32_t> looks[] { { 0xFF2A1B10, 0xFFFFD236 }, { 0xFF2A2515, 0xFFFF7000 }, { 0xFF2A1414, 0xFFFF2727 },
                                                            { 0xFF2A1023, 0xFFE44A5D }, { 0xFF1B182A, 0xFF6954FF }, { 0xFF111C26, 0xFF0A74E0 },
                                                            { 0xFF102A26, 0xFF87DAFF }, { 0xFF17291A, 0xFF45F862 } };
    // The selected colour is not always the preset's own: scene 3 holds 0xFFFF02C2 but is drawn
    // 0xFFE44A5D, and scene 6 holds 0xFF00FFDD but is drawn 0xFF87DAFF. getSceneColour still
    // returns the value from the preset.
    for (size_t k = 0; k < 8; ++k)
    {
        SCOPED_TRACE (k);
        const auto& tile = tiles.getSlot (k);
        EXPECT_EQ (tile.getSceneColour(), presetSceneColours[k]);
        EXPECT_EQ (tile.getBackgroundColour (GigviewSlot::normalState), juce::Colour (looks[k].first));
        EXPECT_EQ (tile.getBackgroundColour (GigviewSlot::selectedState), juce::Colour (looks[k].second));
        EXPECT_EQ (tile.getLetterColour (GigviewSlot::normalState), juce::Colour (looks[k].second).withAlpha (0.1f));
    }

    // One click makes two messages, the press and the release, so the test waits for both before
    // it compares the whole list.
    click (tiles.getSlot (5));
    ASSERT_TRUE (sentAtLeast (MalvorMessageType::GigViewButton, 2));
    EXPECT_EQ (presses(), (std::vector<std::pair<std::uint64_t, bool>> { { 5, true }, { 5, false } }));
    // The selection comes back from the unit: the recall handler set in bootToGigview reports
    // scene 5, the grid takes it, and the tile follows.
    ASSERT_TRUE (waitFor ([&] { return grid()->getSelectedScene() == 5; })) << "the unit recalls the scene";
    ASSERT_TRUE (waitFor ([&] { return editor() != nullptr && selectedTiles (*editor()) == std::vector<size_t> { 5 }; }));
}

TEST_F (GigviewSceneSlots, TheSmallerUnitsSecondPageShowsItsScenesWithTheFirstPagesStripsAbove)
{
    // Pages count from 0, so page 1 is the second one; with four footswitches it starts at scene
    // 4.
    ASSERT_TRUE (bootToGigview (true, Mode::Scene, 1));
    ASSERT_TRUE (shows (4, 8));
    auto panelShown = scenes();
    // The other page's range is what the strips stand for, here scenes 0 to 3.
    EXPECT_EQ (panelShown->getOtherFirstIndex(), 0u);
    EXPECT_EQ (panelShown->getOtherEndIndex(), 4u);
    auto& tiles = *editor();
    EXPECT_EQ (tiles.getNumberOfRows(), 2u);
    EXPECT_EQ (tiles.getNumberOfColumns(), 2u);
    EXPECT_EQ (tileScenes (tiles), (std::vector<unsigned long> { 4, 5, 6, 7 }));
    // Letters start again on each page, so scene 4 is "A" and only the suffix tells it from scene
    // 0.
    for (size_t k = 0; k < 4; ++k)
        EXPECT_EQ (tiles.getSlot (k).getLetterSuffix(), "II") << k;
    EXPECT_EQ (tiles.getSlot (0).getLetter(), "A");

    ASSERT_EQ (tiles.getNumberOfPageSlots(), 4u);
    // A strip for a scene without a label names its page too, since "Scene C" alone would fit both
    // pages; scene 0 keeps "Default scene".
    const char* strips[] { "Default scene", "Verse", "Page I Scene C", "Chorus" };
    for (size_t k = 0; k < 4; ++k)
    {
        SCOPED_TRACE (k);
        auto* strip = tiles.getPageSlot (k);
        EXPECT_EQ (strip->getText(), strips[k]);
        EXPECT_TRUE (strip->isRoundedTop()) << "above the tiles on page II";
        EXPECT_LT (strip->getBounds().getY(), tiles.getSlot (k).getBounds().getY());
    }
    // The label follows the colon; without a label the tooltip ends after the letter.
    EXPECT_EQ (tiles.getPageSlot (1)->getTooltip(), "Page I Scene B: Verse");
    EXPECT_EQ (tiles.getPageSlot (2)->getTooltip(), "Page I Scene C");

    // The button index counts within the page: the tile of scene 4 sends 0, and with page 1 set
    // the unit recalls 1 * 4 + 0 = 4.
    click (tiles.getSlot (0));
    ASSERT_TRUE (sentAtLeast (MalvorMessageType::GigViewButton, 2));
    EXPECT_EQ (presses().front(), (std::pair<std::uint64_t, bool> { 0, true })) << "the page's own footswitch";
    ASSERT_TRUE (waitFor ([&] { return grid()->getSelectedScene() == 4; }));

    // A scene of the other page is selected in its strip, and no tile is.
    unit->send (family.reportScene (1));
    // Strip k stands for the scene at the same place on the other page, so scene 1 lights strip 1,
    // above the tile of scene 5.
    ASSERT_TRUE (waitFor ([&] { return editor() != nullptr && grid()->getSelectedScene() == 1 && editor()->getPageSlot (1) != nullptr
                                        && editor()->getPageSlot (1)->isSelected(); }));
    EXPECT_TRUE (selectedTiles (*editor()).empty());

    // The lower half of PresetScene on page I: the strips stand for the second page's lower row.
    ASSERT_TRUE (reportModes (Mode::PresetScene, 0, { Mode::Preset, Mode::PresetScene }));
    // The lower half on this unit is one row of two footswitches: scenes 2 and 3 on page I, with 6
    // and 7 as their counterparts. Tile 1 is scene 3, so its strip is scene 7, "Intro".
    ASSERT_TRUE (shows (2, 4));
    EXPECT_EQ (scenes()->getCounterpartIndex (1), 7u);
    EXPECT_EQ (scenes()->getOtherFirstIndex(), 6u);
    EXPECT_EQ (editor()->getPageSlot (1)->getText(), "Intro");
    EXPECT_FALSE (editor()->getPageSlot (1)->isRoundedTop());
}

TEST_F (GigviewSceneSlots, AsTheLowerHalfOfStompSceneTheTilesAreTheLowerFootswitches)
{
    ASSERT_TRUE (bootToGigview (false, Mode::StompScene));
    ASSERT_TRUE (shows (4, 8));
    EXPECT_EQ (editor()->getNumberOfRows(), 1u);
    EXPECT_EQ (tileScenes (*editor()), (std::vector<unsigned long> { 4, 5, 6, 7 }));
    // The index sent is the footswitch's place on the unit, not in the panel: the first tile of
    // the lower row sends 4.
    click (editor()->getSlot (0));
    ASSERT_TRUE (sentAtLeast (MalvorMessageType::GigViewButton, 2));
    EXPECT_EQ (presses(), (std::vector<std::pair<std::uint64_t, bool>> { { 4, true }, { 4, false } }));
}

TEST_F (GigviewSceneSlots, ADropSwapsTheTwoScenesAndWithOptionHeldCopiesTheDraggedOne)
{
    ASSERT_TRUE (bootToGigview (false, Mode::Scene));
    ASSERT_TRUE (shows (0, 8));
    // Scenes 1 "Verse" and 6 "Outro" change places; the third value of the copy, true, marks a
    // swap.
    dragBetween (editor()->getSlot (1), editor()->getSlot (6));
    ASSERT_TRUE (sentAtLeast (MalvorMessageType::SceneCopy, 1));
    EXPECT_EQ (copies().back(), std::make_tuple (1, 6, true));
    ASSERT_TRUE (waitFor ([&] { return editor() != nullptr && editor()->getSlot (6).getText() == "Verse"; })) << "the preset's scenes swapped";
    EXPECT_EQ (editor()->getSlot (1).getText(), "Outro");

    // After the swap tile 1 reads "Outro" and tile 6 "Verse", so "Outro" on tile 6 can only come
    // from this second drop.
    dragBetween (editor()->getSlot (1), editor()->getSlot (6), juce::ModifierKeys (juce::ModifierKeys::altModifier));
    ASSERT_TRUE (sentAtLeast (MalvorMessageType::SceneCopy, 2));
    EXPECT_EQ (copies().back(), std::make_tuple (1, 6, false));
    ASSERT_TRUE (waitFor ([&] { return editor() != nullptr && editor()->getSlot (6).getText() == "Outro"; })) << "scene 1 copied onto 6";
}

TEST_F (GigviewSceneSlots, TheSwapWindowNamesTheSourceAndSwapsOrReplacesByTheModeItKeeps)
{
    ASSERT_TRUE (bootToGigview (false, Mode::Scene));
    ASSERT_TRUE (shows (0, 8));
    clickSwapIcon (editor()->getSlot (2));
    auto modal = swapWindow();
    ASSERT_NE (modal, nullptr);
    // The window learns its source from this value in the grid model, which is -1 until a source
    // is chosen.
    EXPECT_EQ (grid()->getGridModel()->get<int> ("swapSourceScene"), 2);
    EXPECT_EQ (component<velmo::layout::TextLabel> (*modal, "selectedSceneLabel")->getText(), "Scene C");
    // The button's toggle and its highlight are separate components, so each is checked; swap is
    // the mode at the first opening.
    EXPECT_TRUE (component<juce::Button> (*modal, "swap")->getToggleState());
    EXPECT_TRUE (component<juce::Component> (*modal, "swapButtonSelected")->isVisible());
    EXPECT_FALSE (component<juce::Button> (*modal, "replace")->getToggleState());
    EXPECT_FALSE (component<juce::Component> (*modal, "replaceButtonSelected")->isVisible());
    for (const char* letter : { "A", "B", "C", "D", "E", "F", "G", "H" })
    {
        EXPECT_EQ (sceneButton (letter)->getButtonText(), letter);
        EXPECT_FALSE (sceneButton (letter)->getToggleState()) << letter;
    }
    // An unlabelled scene is "Undefined" here, while its tile shows the default name.
    EXPECT_EQ (sceneButton ("C")->getTooltip(), "Scene C: Undefined");
    EXPECT_EQ (sceneButton ("F")->getTooltip(), "Scene F: Bridge");

    // F is scene 5, and the choice itself sends the copy and closes the window.
    click (*sceneButton ("F"));
    ASSERT_TRUE (sentAtLeast (MalvorMessageType::SceneCopy, 1));
    EXPECT_EQ (copies().back(), std::make_tuple (2, 5, true));
    ASSERT_TRUE (waitFor ([&] { return swapWindow() == nullptr; }));

    // Replace is kept for the next opening.
    ASSERT_TRUE (waitFor ([&] { return editor() != nullptr; }));
    clickSwapIcon (editor()->getSlot (2));
    modal = swapWindow();
    ASSERT_NE (modal, nullptr);
    click (*component<juce::Component> (*modal, "replace"));
    // The mode lives in the grid model and not in the window, which is how it outlasts the
    // closing.
    EXPECT_EQ (grid()->getGridModel()->get ("gigviewSceneModalMode").toString(), "replace");
    EXPECT_TRUE (component<juce::Button> (*modal, "replace")->getToggleState());
    EXPECT_FALSE (component<juce::Button> (*modal, "swap")->getToggleState());
    // A is scene 0; in replace mode the copy goes from 2 to 0 with the swap flag false.
    click (*sceneButton ("A"));
    ASSERT_TRUE (sentAtLeast (MalvorMessageType::SceneCopy, 2));
    EXPECT_EQ (copies().back(), std::make_tuple (2, 0, false));
    ASSERT_TRUE (waitFor ([&] { return swapWindow() == nullptr && editor() != nullptr; }));
    clickSwapIcon (editor()->getSlot (2));
    ASSERT_NE (swapWindow(), nullptr);
    EXPECT_TRUE (component<juce::Button> (*swapWindow(), "replace")->getToggleState());

    // Cancel closes it without a copy.
    click (*component<juce::Component> (*swapWindow(), "cancelButton"));
    // The count stays at two, the swap and the replacement made above.
    ASSERT_TRUE (waitFor ([&] { return swapWindow() == nullptr; }));
    EXPECT_EQ (sceneCopies().size(), 2u);
}

TEST_F (GigviewSceneSlots, OnTheSmallerUnitTheSwapWindowsButtonsCarryThePageIcons)
{
    ASSERT_TRUE (bootToGigview (true, Mode::Scene, 0));
    ASSERT_TRUE (shows (0, 4));
    clickSwapIcon (editor()->getSlot (2));
    auto modal = swapWindow();
    ASSERT_NE (modal, nullptr);
    // The source label joins letter and page numeral without a space, unlike the tooltip "Scene A
    // II: Solo" further down.
    EXPECT_EQ (component<velmo::layout::TextLabel> (*modal, "selectedSceneLabel")->getText(), "Scene CI");
    const char* letters[] { "A", "B", "C", "D", "A", "B", "C", "D" };
    const char* buttons[] { "A", "B", "C", "D", "E", "F", "G", "H" };
    // Button k is named by its scene and shows the letter within its page: k = 4 is "sceneButtonE"
    // with the text "A" and the icon II.svg.
    for (int k = 0; k < 8; ++k)
    {
        SCOPED_TRACE (k);
        auto button = sceneButton (buttons[k]);
        EXPECT_EQ (button->getButtonText(), letters[k]);
        // The page icon is expected as the button's first child; another child added before it
        // would break this lookup.
        auto* icon = dynamic_cast<velmo::layout::NodeComponent*> (button->getChildComponent (0));
        ASSERT_NE (icon, nullptr);
        EXPECT_TRUE (button->getChildComponent (0)->isVisible());
        EXPECT_EQ (icon->getComponentStyle()->getString ("backgroundImage"), k < 4 ? "I.svg" : "II.svg");
    }
    EXPECT_EQ (sceneButton ("E")->getTooltip(), "Scene A II: Solo");

    // In the picture each button's letter is whole and its numeral follows it, clear of it.
    runFor (300.0);
    const auto shot = grab();
    ASSERT_TRUE (shot.isValid());
    for (int k = 0; k < 8; ++k)
    {
        SCOPED_TRACE (k);
        auto button = sceneButton (buttons[k]);
        expectLetterThenNumeral (shot, *button, inWindow (button.get()), inWindow (button->getChildComponent (0)), k >= 4);
    }
}

TEST_F (GigviewSceneSlots, AnEmptyNameIsSentEmptyAndTheSceneTakesItsDefaultName)
{
    ASSERT_TRUE (bootToGigview (false, Mode::Scene));
    ASSERT_TRUE (shows (0, 8));
    // The unit takes the label without echoing it, so what the program wrote stays to be read.
    unit->answer (MalvorMessageType::SceneLabel, [] (const UnitFrame&) { return std::vector<UnitFrame>(); });
    // The tile and its name editor are used only until Return is pressed; after that the tiles may
    // be rebuilt, so the last check asks editor() again.
    auto& tile = editor()->getSlot (3);
    clickIn (tile, tile.getEditIconBounds().getCentre());
    ASSERT_TRUE (tile.isEditing());
    auto& name = tile.getNameEditor();
    // Everything is selected first because a backspace would otherwise remove a single character
    // of "Chorus".
    name.selectAll();
    name.keyPressed (juce::KeyPress (juce::KeyPress::backspaceKey));
    name.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    ASSERT_TRUE (sentAtLeast (MalvorMessageType::SceneLabel, 1));
    auto label = scenes()->getProgram()->getSceneLabel (3);
    // The two sides differ on purpose: the program's model holds the default name "Scene D", while
    // the unit gets an empty label.
    EXPECT_EQ (label->get ("text").toString(), "Scene D") << "written as the scene's name";
    const auto sentLabel = sent<pb::SceneLabelMessage> (MalvorMessageType::SceneLabel).back();
    EXPECT_EQ (sentLabel.index(), 3);
    EXPECT_EQ (sentLabel.label(), "");
    // The colour is sent after the label even though it has not changed.
    ASSERT_TRUE (sentAtLeast (MalvorMessageType::SceneColor, 1)) << "then the colour";
    EXPECT_EQ (sent<pb::SceneColorMessage> (MalvorMessageType::SceneColor).back().color(), presetSceneColours[3]);
    ASSERT_TRUE (waitFor ([&] { return editor() != nullptr && editor()->getSlot (3).getText() == "Scene D"; }));
}

TEST_F (GigviewSceneSlots, ARebuildThatWaitedWhileThePageMovedIsDroppedAndARowOfNoFootswitchesMakesNoRows)
{
    ASSERT_TRUE (bootToGigview (true, Mode::Scene, 0));
    ASSERT_TRUE (shows (0, 4));

    // A label change of scene 1 queues its tile's rebuild and the page moves before it runs: the
    // two changes are made in one turn of the message loop here, as two reports of the unit
    // handled by one poll make them.
    LogCapture log;
    // Holding this pointer keeps the old panel alive, so the comparisons below cannot be misled by
    // a new panel at the same address.
    auto shown = scenes();
    shown->getProgram()->getSceneLabel (1)->set<juce::String> ("text", "Riff");
    auto state = settings.state();
    state.mode.set_udra_page (1);
    settings.setState (state);
    // Set straight in the model, because waiting for a report would run the message loop and let
    // the queued rebuild of tile 1 go first. The unit's state is moved to page 1 as well so that
    // the two agree.
    mainModel()->set ("gigviewSelectedPage", 1);
    ASSERT_EQ (shown->getFirstIndex(), 4u) << "the page's scenes at once";
    runFor (100.0);
    // A page change keeps the panel and renews its tiles; the mode changes further down make a new
    // panel.
    EXPECT_EQ (scenes(), shown);
    EXPECT_EQ (tileScenes (*editor()), (std::vector<unsigned long> { 4, 5, 6, 7 }));
    // Scene 1 lies outside 4 to 7 by the time its rebuild runs, so the rebuild is dropped and
    // logged once.
    EXPECT_EQ (log.linesWith ("FOOTSWITCH 1 IS NO LONGER SHOWN").size(), 1u);

    // A definition whose row holds no footswitch: no rows, no tiles.
    mainModel()->getSubModel ("scenes")->set ("numFootswitchesPerRow", 0);
    // Leaving Scene mode and coming back makes a new panel, which then builds its grid from the
    // changed definition.
    ASSERT_TRUE (reportModes (Mode::Preset, 1, { Mode::Preset, Mode::Scene }));
    ASSERT_TRUE (reportModes (Mode::Scene, 1, { Mode::Preset, Mode::Scene }));
    ASSERT_TRUE (waitFor ([&] { return scenes() != nullptr && scenes() != shown && editor() != nullptr; }));
    EXPECT_EQ (editor()->getNumberOfRows(), 0u);
    EXPECT_EQ (editor()->getNumberOfSlots(), 0u);
}

TEST_F (GigviewSceneSlots, ASwapWindowWithoutASourceSceneSaysSceneAndCopiesNothing)
{
    ASSERT_TRUE (bootToGigview (false, Mode::Scene));
    // Opening the window through the root skips the swap icon, so no source has been set.
    ASSERT_EQ (grid()->getGridModel()->get<int> ("swapSourceScene"), -1);
    program.getRoot()->getOrCreateChild<GigviewSceneSwapModalViewController> (velmo::mvc::ModalWrapperControllerOptions().asModal().attachedToRoot());
    ASSERT_TRUE (waitFor ([&] { return swapWindow() != nullptr && swapWindow()->isViewAttached(); }));
    EXPECT_EQ (component<velmo::layout::TextLabel> (*swapWindow(), "selectedSceneLabel")->getText(), "Scene");
    LogCapture log;
    click (*sceneButton ("D"));
    ASSERT_TRUE (waitFor ([&] { return swapWindow() == nullptr; }));
    // A message that must not come cannot be waited for, so the program runs on for a while before
    // the list is checked.
    runFor (200.0);
    EXPECT_TRUE (sceneCopies().empty());
    EXPECT_EQ (log.linesWith ("SCENE SWAP WINDOW: NO COPY FROM SCENE -1").size(), 1u);
}
} // namespace
