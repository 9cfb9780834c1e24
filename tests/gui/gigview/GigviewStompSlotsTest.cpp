// The gig view's stomp tiles over the simulated unit: the footswitches of the page and half
// shown with their blocks' icons, names and colours, on and off by the selected scene, clicks
// pressing latching and momentary footswitches (a looper's also selecting its slot), the trash
// clearing a footswitch, a grid block dropped on an empty tile, the hover report, the smaller
// unit's second page, and a panel that lets go of every preset node when it goes.
#include "GigviewStompProgram.h"

#include "app/program/ProgramNodes.h"
#include "app/ui/layout/ApplicationColours.h"
#include "app/ui/layout/gigview/EmptySlot.h"

using namespace malvor::test;

namespace
{
using velmo::malvor::common::layout::paletteColour;
using Colours = GigviewStompPanelViewController::StompColours;

struct GigviewStompSlots : GigviewStompProgram
{
    /** The presses sent from the mark on. */
    std::vector<std::pair<std::uint64_t, bool>> pressesSince (size_t mark) const
    {
        const auto all = presses();
        return { all.begin() + (std::ptrdiff_t) juce::jmin (mark, all.size()), all.end() };
    }

    static std::vector<int> paletteOf (const Colours& colours)
    {
        std::vector<int> indices;
        for (auto colour : { colours.a, colours.b, colours.c })
            for (int i = 0; i < 42; ++i)
                if (paletteColour (i) == colour)
                {
                    indices.push_back (i);
                    break;
                }
        return indices;
    }

    static bool hasPalette (const Colours& colours, int a, int b, int c)
    {
        return colours.a == paletteColour (a) && colours.b == paletteColour (b) && colours.c == paletteColour (c);
    }
};

TEST_F (GigviewStompSlots, TheStandardUnitsEightFootswitchesShowTheirBlocksAndFollowTheSelectedScene)
{
    ASSERT_TRUE (bootToGigview (false, Mode::Stomp));
    ASSERT_TRUE (shows (0, 8));
    auto& shown = *tiles();
    EXPECT_EQ (shown.getNumberOfRows(), 2u);
    EXPECT_FALSE (shown.arePagesVisible());
    for (size_t k = 0; k < 8; ++k)
    {
        EXPECT_EQ (shown.getSlot (k).getId(), k);
        EXPECT_EQ (shown.getSlot (k).getLetter(), juce::String::charToString ((juce::juce_wchar) ('A' + k)));
    }

    auto* lead = stompTile (0);
    ASSERT_NE (lead, nullptr);
    EXPECT_EQ (lead->getText(), "Lead");
    EXPECT_EQ (lead->getNameLabel().getText(), "Lead");
    EXPECT_FALSE (lead->hasMultipleModels());
    EXPECT_NE (lead->getIcon (1), nullptr);
    EXPECT_NE (lead->getModeSelector(), nullptr) << "the standard unit's footswitches can be momentary";
    EXPECT_EQ (lead->getDefaultName(), "Plexi");

    auto* four = stompTile (2);
    ASSERT_NE (four, nullptr);
    EXPECT_TRUE (four->hasMultipleModels());
    EXPECT_EQ (four->getNameLabel().getText(), "Multiple (4)");
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NE (four->getIcon (i), nullptr) << "icon " << i;

    auto* hall = stompTile (3);
    ASSERT_NE (hall, nullptr);
    EXPECT_TRUE (hall->isSecondary());
    EXPECT_EQ (hall->getNameLabel().getText(), "Hall (Freeze)");

    auto* freeze = stompTile (4);
    ASSERT_NE (freeze, nullptr);
    EXPECT_TRUE (freeze->getModeSelector()->isEnabled()) << "only a looper's selector is disabled";
    EXPECT_FALSE (stompTile (5)->getModeSelector()->isEnabled()) << "the looper's";
    EXPECT_NE (dynamic_cast<velmo::malvor::common::layout::gigview::EmptySlot*> (&shown.getSlot (7)), nullptr);
    EXPECT_EQ (shown.getSlot (7).getText(), "Empty");

    // Scene A: A and C on, B off with its mark (its amplifier is bypassed), D on by its freeze
    // parameter, E's freeze off.
    EXPECT_EQ (selectedTiles (shown), (std::vector<size_t> { 0, 2, 3, 5, 6 }));
    EXPECT_TRUE (stompTile (1)->isInactiveMarkShown());
    EXPECT_FALSE (lead->isInactiveMarkShown());
    EXPECT_TRUE (stompTile (1)->isUnderlineShown());

    // The column's mute shows on the bypassed single block.
    grid()->getProgram()->getBypass (0)->getColBypass (1)->setMute (true);
    ASSERT_TRUE (waitFor ([&] { return ! stompTile (1)->isUnderlineShown(); }));

    // The unit recalls scene B: B is on, and so is the freeze.
    const auto panelBefore = stomps();
    unit->send (family.reportScene (1));
    // (The strip may make its panels anew meanwhile: the tiles are looked up each time.)
    const std::vector<size_t> allOn { 0, 1, 2, 3, 4, 5, 6 };
    EXPECT_TRUE (waitFor ([&] { return tiles() != nullptr && selectedTiles (*tiles()) == allOn; }))
        << (stomps() != panelBefore ? "a new panel; " : "the same panel; ") << "scene " << grid()->getSelectedScene() << ", on: " << ::testing::PrintToString (selectedTiles (*tiles()));

    // A footswitch outside both ranges touches no tile.
    const auto before = selectedTiles (*tiles());
    stomps()->updateSlotState (12);
    stomps()->updatePageSlotState (12);
    EXPECT_EQ (selectedTiles (*tiles()), before);
}

TEST_F (GigviewStompSlots, IconsAndColoursComeFromTheBlockAndTheStompPanelsOwnTable)
{
    ASSERT_TRUE (bootToGigview (false, Mode::Stomp));
    ASSERT_TRUE (shows (0, 8));
    auto panelShown = stomps();
    auto program = grid()->getProgram();
    const auto entryOf = [&] (int stomp) { return grid()->getStompModesForIndex (stomp).front(); };
    struct Case
    {
        int stomp;
        const char* normal;
        const char* selected;
    };
    for (const auto& c : { Case { 0, "ampNormal.svg", "ampSelected.svg" }, Case { 3, "freezeNormal.svg", "freezeSelected.svg" },
                           Case { 4, "freezeNormal.svg", "freezeActive.svg" }, Case { 5, "looperNormal.svg", "looperSelected.svg" } })
    {
        const auto entry = entryOf (c.stomp);
        const auto* model = panelShown->getBlockAt (entry->getPosition());
        ASSERT_NE (model, nullptr);
        const auto names = panelShown->getBlockIconNames (*model, *entry);
        EXPECT_EQ (names.normal, c.normal) << c.stomp;
        EXPECT_EQ (names.selected, c.selected) << c.stomp;
    }

    // Category rows, and a row the table does not have takes the last one's.
    struct Row
    {
        int row, a, b, c;
    };
    for (const auto& r : { Row { 0, 0, 14, 0 }, Row { 1, 40, 23, 14 }, Row { 4, 39, 25, 14 }, Row { 12, 34, 18, 0 }, Row { 18, 6, 10, 0 },
                           Row { 19, 6, 10, 0 }, Row { -1, 6, 10, 0 } })
        EXPECT_TRUE (hasPalette (GigviewStompPanelViewController::getCategoryColours (r.row), r.a, r.b, r.c)) << "row " << r.row;
    // Capture kinds, and an unknown kind takes "Default"'s.
    struct Kind
    {
        const char* type;
        int a, b, c;
    };
    for (const auto& k : { Kind { "ComboAmp", 40, 23, 14 }, Kind { "AmpCab", 38, 21, 14 }, Kind { "Compressor", 33, 15, 14 },
                           Kind { "Default", 6, 14, 0 }, Kind { "Theremin", 6, 14, 0 }, Kind { "comboamp", 6, 14, 0 } })
        EXPECT_TRUE (hasPalette (GigviewStompPanelViewController::getCaptureTypeColours (k.type), k.a, k.b, k.c)) << k.type;

    // A capture the library does not know: its stored name, "Default", version 1.
    auto capture = program->getChain (0)->getModel (6);
    const auto info = panelShown->getCaptureInfo (*capture);
    EXPECT_EQ (info.name, captureName);
    EXPECT_EQ (info.type, "Default");
    EXPECT_EQ (info.version, 1);
}

TEST_F (GigviewStompSlots, ClicksPressLatchingAndMomentaryFootswitchesAndALooperSelectsItsSlot)
{
    ASSERT_TRUE (bootToGigview (false, Mode::Stomp));
    ASSERT_TRUE (shows (0, 8));
    using Presses = std::vector<std::pair<std::uint64_t, bool>>;

    // Latching stomp F (the looper): press and release, both on mouse up; the looper is selected.
    auto mark = presses().size();
    const auto f = centreOf (*stompTile (5));
    mouseAt (f, {});
    mouseAt (f, juce::ModifierKeys::leftButtonModifier);
    EXPECT_TRUE (pressesSince (mark).empty()) << "nothing on mouse down";
    mouseAt (f, {});
    ASSERT_TRUE (sentAtLeast (MalvorMessageType::GigViewButton, mark + 2));
    EXPECT_EQ (pressesSince (mark), (Presses { { 5, true }, { 5, false } }));
    EXPECT_EQ (velmo::IndexPath::fromVar (grid()->getGridModel()->get ("selectedSlot")), (velmo::IndexPath { 0, 4 }));

    // Momentary stomp G: the press on mouse down, the release on mouse up.
    mark = presses().size();
    const auto g = centreOf (*stompTile (6));
    mouseAt (g, {});
    mouseAt (g, juce::ModifierKeys::leftButtonModifier);
    ASSERT_TRUE (sentAtLeast (MalvorMessageType::GigViewButton, mark + 1));
    EXPECT_EQ (pressesSince (mark), (Presses { { 6, true } }));
    mouseAt (g, {});
    ASSERT_TRUE (sentAtLeast (MalvorMessageType::GigViewButton, mark + 2));
    EXPECT_EQ (pressesSince (mark), (Presses { { 6, true }, { 6, false } }));

    // G's selector asks the unit to make it latching; the tile changes when the unit says so.
    const auto before = gridMark();
    auto* selector = stompTile (6)->getModeSelector();
    ASSERT_NE (selector, nullptr);
    selector->selectorSwitch.triggerClick();
    ASSERT_TRUE (waitFor ([&] { return ! gridSince (before).empty(); }));
    const auto behaviour = gridSince (before).back().preset().stomp_is_momentary();
    ASSERT_EQ (behaviour.count (6), 1u);
    EXPECT_FALSE (behaviour.at (6));
    // The unit takes the change and sends its state back, which the tile follows (on a busy
    // machine the answer can already be in by the time the request is seen to leave).
    EXPECT_TRUE (waitFor ([&] { return ! stompTile (6)->isMomentary(); })) << "the tile follows the unit's answer";

    // The hover is reported to the grid, and taken back when the mouse leaves.
    hover (*stompTile (3), { 40, 70 });
    EXPECT_EQ (grid()->getGridModel()->get<int> ("hoverGigviewStomp"), 3);
    mouseAt ({ 5, 5 }, {});
    EXPECT_EQ (grid()->getGridModel()->get<int> ("hoverGigviewStomp"), -1);
}

TEST_F (GigviewStompSlots, TheTrashClearsAFootswitchAndADroppedGridBlockIsAssigned)
{
    ASSERT_TRUE (bootToGigview (false, Mode::Stomp));
    ASSERT_TRUE (shows (0, 8));

    // Clearing the four blocks: one removal of four primary positions, then an empty label.
    auto mark = gridMark();
    auto* four = stompTile (2);
    ASSERT_NE (four, nullptr);
    hover (*four, { 40, 70 });
    ASSERT_TRUE (four->isTrashShown());
    clickIn (*four, four->getTrashIconBounds().getCentre());
    ASSERT_TRUE (waitFor ([&] { return gridSince (mark).size() >= 2; }));
    auto sent = gridSince (mark);
    EXPECT_EQ (sent[0].action(), pb::MessageAction::DELETE);
    ASSERT_EQ (sent[0].preset().stomp_mode_assignments_size(), 4);
    std::vector<std::pair<int, int>> positions;
    for (const auto& assignment : sent[0].preset().stomp_mode_assignments())
    {
        EXPECT_EQ (assignment.stomp_index(), 2u);
        EXPECT_EQ (assignment.type(), ::StompModeAssignment_Type_PRIMARY);
        positions.emplace_back ((int) assignment.row(), (int) assignment.column());
    }
    EXPECT_EQ (positions, (std::vector<std::pair<int, int>> { { 1, 0 }, { 0, 5 }, { 1, 1 }, { 1, 2 } }));
    ASSERT_EQ (sent[1].preset().single_stomp_labels().count (2), 1u);
    EXPECT_EQ (sent[1].preset().single_stomp_labels().at (2), "");
    EXPECT_TRUE (presses().empty()) << "the trash presses no footswitch";
    ASSERT_TRUE (waitFor ([&] { return dynamic_cast<velmo::malvor::common::layout::gigview::EmptySlot*> (&tiles()->getSlot (2)) != nullptr; }));
    EXPECT_TRUE (grid()->getStompModesForIndex (2).empty());

    // The capture dropped from the grid on H: sent and assigned; H becomes the capture's tile.
    auto* source = gridSlot ({ 0, 6 });
    ASSERT_NE (source, nullptr);
    mark = gridMark();
    auto& empty = tiles()->getSlot (7);
    const juce::DragAndDropTarget::SourceDetails details ({}, source, {});
    EXPECT_TRUE (empty.isInterestedInDragSource (details));
    EXPECT_FALSE (empty.isInterestedInDragSource (juce::DragAndDropTarget::SourceDetails ({}, &tiles()->getSlot (0), {})))
        << "only grid blocks";
    empty.itemDragEnter (details);
    EXPECT_EQ (empty.getText(), captureName);
    empty.itemDragExit (details);
    EXPECT_EQ (empty.getText(), "Empty");
    EXPECT_TRUE (empty.getBackgroundColour (0).isTransparent());
    empty.itemDropped (details);
    ASSERT_TRUE (waitFor ([&] { return ! gridSince (mark).empty() && stompTile (7) != nullptr; }));
    sent = gridSince (mark);
    EXPECT_EQ (sent[0].action(), pb::MessageAction::UPDATE);
    ASSERT_EQ (sent[0].preset().stomp_mode_assignments_size(), 1);
    EXPECT_EQ (sent[0].preset().stomp_mode_assignments (0).stomp_index(), 7u);
    EXPECT_EQ (sent[0].preset().stomp_mode_assignments (0).type(), ::StompModeAssignment_Type_PRIMARY);
    EXPECT_EQ (sent[0].preset().stomp_mode_assignments (0).column(), 6u);
    auto* h = stompTile (7);
    EXPECT_EQ (h->getNameLabel().getText(), captureName);
    EXPECT_EQ (h->getBackgroundColour (0), paletteColour (6)) << "an unknown capture's colours";
    EXPECT_EQ (h->getBackgroundColour (2), paletteColour (14));
    const auto names = stomps()->getBlockIconNames (*stomps()->getBlockAt ({ 0, 6 }), *grid()->getStompModesForIndex (7).front());
    EXPECT_EQ (names.normal, "captureIconDefaultOff.svg");
    EXPECT_EQ (names.selected, "captureIconDefaultOn.svg");
}

TEST_F (GigviewStompSlots, TheSmallerUnitsSecondPageShowsItsFootswitchesBelowThePageStripsWithoutASelector)
{
    ASSERT_TRUE (bootToGigview (true, Mode::Stomp, 1));
    ASSERT_TRUE (shows (4, 8));
    auto& shown = *tiles();
    EXPECT_TRUE (shown.arePagesVisible());
    EXPECT_EQ (shown.getSelectedPage(), 1);
    EXPECT_EQ (shown.getSlot (0).getId(), 4u);
    EXPECT_EQ (shown.getSlot (0).getLetterSuffix(), "II");
    ASSERT_NE (stompTile (0), nullptr);
    EXPECT_EQ (stompTile (0)->getModeSelector(), nullptr) << "the smaller unit has no momentary footswitches";
    EXPECT_TRUE (stompTile (0)->isCompact());
    ASSERT_EQ (shown.getNumberOfPageSlots(), 4u);
    EXPECT_TRUE (shown.getPageSlot (0)->isRoundedTop()) << "the strips lie above on page II";
    EXPECT_EQ (shown.getPageSlot (0)->getText(), "Lead");
    EXPECT_EQ (shown.getPageSlot (2)->getText(), "Multiple (4)");

    const auto mark = presses().size();
    click (shown.getSlot (0));
    ASSERT_TRUE (sentAtLeast (MalvorMessageType::GigViewButton, mark + 2));
    EXPECT_EQ (pressesSince (mark), (std::vector<std::pair<std::uint64_t, bool>> { { 0, true }, { 0, false } }));
}

TEST_F (GigviewStompSlots, LeavingThePanelLetsGoOfEveryPresetNodeAndOfTheHover)
{
    ASSERT_TRUE (bootToGigview (false, Mode::Stomp));
    ASSERT_TRUE (shows (0, 8));
    auto leaving = stomps();
    const auto nodes = leaving->getObservedPresetNodes();
    EXPECT_GT (nodes.size(), 8u * 4u * 8u) << "the blocks, the bypasses of every scene, the labels";
    hover (*stompTile (1), { 40, 70 });
    ASSERT_EQ (grid()->getGridModel()->get<int> ("hoverGigviewStomp"), 1);

    ASSERT_TRUE (reportModes (Mode::Scene, 0, { Mode::Preset, Mode::Scene, Mode::Stomp }));
    ASSERT_TRUE (waitFor ([&] { return stomps() == nullptr && ! leaving->isViewLoaded(); }));
    for (const auto& node : nodes)
        EXPECT_TRUE (leaving->getModelObserverIds (node.get()).empty()) << node->getTypeIdentifier().toString();
    EXPECT_EQ (leaving->getProgram(), nullptr);
    EXPECT_EQ (grid()->getGridModel()->get<int> ("hoverGigviewStomp"), -1);
}
} // namespace
