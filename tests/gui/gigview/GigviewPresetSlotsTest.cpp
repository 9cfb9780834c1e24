// The gig view's preset tiles over the simulated unit: the bank of the current preset in the
// single Preset mode and as the lower half of ScenePreset, its colours by position, the names
// following the library, a click pressing and releasing the tile's footswitch; and the current
// presets that have no bank of their own (one without a place in its folder, a place beyond the
// folder).
#include "GigviewProgram.h"

#include "app/ui/layout/ApplicationColours.h"
#include "app/state/DirectoryStateController.h"
#include "app/ui/layout/gigview/PresetSlot.h"

using namespace malvor::test;

namespace
{
using velmo::malvor::common::layout::paletteColour;
using velmo::malvor::common::layout::gigview::PresetSlot;

/** The tiles' colours by position in a bank of eight, as palette indices. */
constexpr int positionPalette[] { 15, 19, 25, 22, 18, 21, 28, 23 };

struct GigviewPresetSlots : GigviewProgram
{
    GigviewEditor* editor() const { return presets() != nullptr ? presets()->getEditor() : nullptr; }

    /** The panel shows [first, end) with that many tiles. */
    bool shows (unsigned long first, unsigned long end)
    {
        return waitFor ([&] {
            auto shown = presets();
            return shown != nullptr && shown->getFirstIndex() == first && shown->getEndIndex() == end && shown->getEditor() != nullptr
                   && shown->getEditor()->getNumberOfSlots() == end - first;
        });
    }

    static juce::StringArray bankTexts (const GigviewEditor& tiles)
    {
        juce::StringArray texts;
        for (size_t k = 0; k < tiles.getNumberOfSlots(); ++k)
            if (auto* tile = dynamic_cast<const PresetSlot*> (&tiles.getSlot (k)))
                texts.add (tile->getBankLabel().getText());
        return texts;
    }

    static juce::StringArray letters (const GigviewEditor& tiles)
    {
        juce::StringArray texts;
        for (size_t k = 0; k < tiles.getNumberOfSlots(); ++k)
            texts.add (tiles.getSlot (k).getLetter());
        return texts;
    }
};

TEST_F (GigviewPresetSlots, TheCurrentPresetsBankWithItsTileSelectedAndAClickPressesItsFootswitch)
{
    ASSERT_TRUE (bootToGigview (false, Mode::Preset));
    ASSERT_TRUE (reportCurrentPreset (gigSetlistKey, 13));
    ASSERT_TRUE (shows (8, 16));
    auto& tiles = *editor();
    EXPECT_EQ (tiles.getNumberOfRows(), 2u);
    EXPECT_EQ (tiles.getNumberOfColumns(), 4u);
    EXPECT_EQ (tileTexts (tiles), juce::StringArray ({ "Song 8", "Song 9", "Song 10", "Song 11", "Song 12", "Song 13", "Unsaved", "Song 15" }));
    EXPECT_EQ (letters (tiles), juce::StringArray ({ "A", "B", "C", "D", "E", "F", "G", "H" }));
    EXPECT_EQ (bankTexts (tiles), juce::StringArray ({ "2", "2", "2", "2", "2", "2", "2", "2" }));
    EXPECT_EQ (selectedTiles (tiles), std::vector<size_t> { 5 });

    // Colours by the preset's place: its colour when selected, as the letter otherwise; the
    // selected name dark on an even footswitch, white on an odd one.
    for (size_t k = 0; k < 8; ++k)
    {
        SCOPED_TRACE (k);
        const auto& tile = tiles.getSlot (k);
        const auto position = paletteColour (positionPalette[(8 + k) % 8]);
        EXPECT_EQ (tile.getBackgroundColour (GigviewSlot::selectedState), position);
        EXPECT_EQ (tile.getBackgroundColour (GigviewSlot::normalState), juce::Colour (0x00000000));
        EXPECT_EQ (tile.getLetterColour (GigviewSlot::normalState), position);
        EXPECT_EQ (tile.getTextColour (GigviewSlot::selectedState), juce::Colour (k % 2 == 1 ? 0xFFFFFFFFu : 0xFF404040u));
    }

    click (tiles.getSlot (2));
    ASSERT_TRUE (sentAtLeast (MalvorMessageType::GigViewButton, 2));
    EXPECT_EQ (presses(), (std::vector<std::pair<std::uint64_t, bool>> { { 2, true }, { 2, false } }));

    // A preset stored in the empty slot by the unit: the tile takes its name.
    unit->send (library.addFiles (SimulatedUnitLibrary::presets, gigSetlistKey,
                                  { SimulatedUnitLibrary::product (std::string (gigSetlistKey) + "/Late.pb", "Late", 14) }));
    ASSERT_TRUE (waitFor ([&] { return editor() != nullptr && editor()->getSlot (6).getText() == "Late"; }));
}

TEST_F (GigviewPresetSlots, AsTheLowerHalfOfScenePresetTheBankIsOneRowOnTheLowerFootswitches)
{
    ASSERT_TRUE (bootToGigview (false, Mode::ScenePreset));
    ASSERT_TRUE (reportCurrentPreset (gigSetlistKey, 13));
    ASSERT_TRUE (shows (12, 16));
    auto& tiles = *editor();
    EXPECT_EQ (tiles.getNumberOfRows(), 1u);
    EXPECT_EQ (letters (tiles), juce::StringArray ({ "E", "F", "G", "H" }));
    EXPECT_EQ (bankTexts (tiles), juce::StringArray ({ "4", "4", "4", "4" }));
    EXPECT_EQ (selectedTiles (tiles), std::vector<size_t> { 1 });
    click (tiles.getSlot (0));
    ASSERT_TRUE (sentAtLeast (MalvorMessageType::GigViewButton, 2));
    EXPECT_EQ (presses(), (std::vector<std::pair<std::uint64_t, bool>> { { 4, true }, { 4, false } }));
}

TEST_F (GigviewPresetSlots, ACurrentPresetWithoutAPlaceShowsTheFirstBankAndAPlaceBeyondTheFolderNumbersByTheBank)
{
    ASSERT_TRUE (bootToGigview (false, Mode::Preset));

    // A download played from the setlist "Live": it has no place there (index -1).
    ASSERT_TRUE (reportCurrentPreset ("/media/p4/Presets/Live", 0, "product-11"));
    auto current = velmo::malvor::common::getMainStateController()->getDirectoryStateController()->getCurrentPresetStateController().getCurrentPresetModel();
    ASSERT_NE (current, nullptr);
    ASSERT_EQ (current->get<int> ("index"), -1);
    ASSERT_TRUE (shows (0, 8));
    EXPECT_EQ (editor()->getSlot (0).getText(), "Opener");
    EXPECT_TRUE (selectedTiles (*editor()).empty());
    EXPECT_EQ (bankTexts (*editor()).joinIntoString (","), "1,1,1,1,1,1,1,1");

    // A place the folder does not have: no current preset, no range; the tiles number by the bank.
    ASSERT_TRUE (reportCurrentPreset (gigSetlistKey, 300));
    ASSERT_TRUE (waitFor ([&] { return editor() != nullptr && editor()->getNumberOfSlots() == 8 && presets()->getEndIndex() == 0; }));
    EXPECT_TRUE (selectedTiles (*editor()).empty());
    EXPECT_EQ (bankTexts (*editor()).joinIntoString (","), "1,1,1,1,1,1,1,1");
    EXPECT_EQ (editor()->getSlot (0).getText(), "Unsaved");
}
} // namespace
