// What the grid editor pushes into the grid: block pictures by model and capture type, the
// plug-in tint, the looper's halo, and the size of the grid it sets up.
#include "GridEditorFixture.h"

#include "app/ui/layout/ApplicationColours.h"
#include "support/LogCapture.h"

using namespace malvor::test;
using velmo::IndexPath;

namespace
{
// Each look is built through slot (3, 0), so a call replaces the block of the call before. The
// tests compare the returned look or the editor's state, and drain the message queue where the
// editor defers its work.
struct GridEditorContent : GridEditorFixture
{
    // The capture type is set after the model, on the block the slot then holds. Captures also get
    // a 64-character string, other models an empty one.
    Editor::SlotLook lookOf (int id, const juce::String& captureType = {})
    {
        editor->setSlotModel ({ 3, 0 }, (unsigned) id, isCapture (id) ? juce::String::repeatedString ("c", 64) : juce::String());
        if (captureType.isNotEmpty())
            block (3, 0)->setCaptureType (captureType);
        return editor->buildSlotLook (block (3, 0).get());
    }
    static bool isCapture (int id) { return id == 14000 || id == 14001; }
};
} // namespace

TEST_F (GridEditorContent, CapturesShowTheirTypesPictureAndOtherModelsTheirOwn)
{
    ASSERT_NE (openEditor(), nullptr);
    // Rows with the flag false fall back to a general picture. Names are case sensitive: "amp"
    // gets captureBase.svg, "Amp" its own. Model 3008 shares its picture with the Overdrive
    // capture, but without the flag, as it is no capture.
    const struct
    {
        int id;
        const char* type;
        const char* image;
        bool typeFlag;
    } rows[] = {
        { 14000, "Amp", "ampBase.svg", true },         { 14000, "ComboAmp", "comboAmpBase.svg", true },
        { 14000, "AmpCab", "ampCabBase.svg", true },   { 14000, "Cab", "cabBase.svg", true },
        { 14000, "Pedal", "pedalBase.svg", true },     { 14000, "Fuzz", "fuzzBase.svg", true },
        { 14001, "Compressor", "compressorBase.svg", true }, { 14001, "Overdrive", "overdriveBase.svg", true },
        { 14000, "Default", "captureBase.svg", false }, { 14001, "amp", "captureBase.svg", false },
        { 3008, "", "overdriveBase.svg", false },
    };
    for (const auto& row : rows)
    {
        auto look = lookOf (row.id, row.type);
        EXPECT_EQ (look.imageName, row.image) << row.type;
        EXPECT_EQ (look.captureTypeFlag, row.typeFlag) << row.type;
        // The version follows the model id, whatever the type says.
        EXPECT_EQ (look.captureVersion2, row.id == 14001) << row.type;
        EXPECT_NE (look.style->icon, nullptr) << row.image << " is not embedded";
    }
    // "AmpCab" takes the cab category's colours.
    EXPECT_EQ (lookOf (14000, "AmpCab").style->outlineColour, velmo::malvor::common::layout::getCategoryColours (3).first);
    EXPECT_EQ (lookOf (14000, "Default").style->outlineColour, velmo::malvor::common::layout::getCategoryColours (2).first);

    // An empty slot still gets a style object, just without icon and image name.
    auto empty = editor->buildSlotLook (block (2, 7).get());
    EXPECT_EQ (empty.style->icon, nullptr);
    EXPECT_TRUE (empty.imageName.isEmpty());
}

TEST_F (GridEditorContent, APlugInIdTintsTheFillAndTheSelectedFill)
{
    ASSERT_NE (openEditor(), nullptr);
    auto plain = lookOf (1001);
    EXPECT_EQ (plain.style->fillColour, juce::Colours::transparentBlack); // the grid's content colour
    // Model 3100 carries a plugin_id in the fixture's catalogue; 1001 serves as the model without
    // a tint.
    auto plugged = lookOf (3100);
    const auto first = plugged.style->outlineColour;
    const auto content = widget().getComponentStyle()->getColour ("slotContentColour");
    // The tint is the outline colour at 30 percent laid over the content colour. As the content is
    // transparent here, the result is the outline colour at alpha 0.3.
    EXPECT_EQ (plugged.style->fillColour, content.overlaidWith (first.withAlpha (0.3f)));
    EXPECT_EQ (plugged.style->selectedFillColour, plugged.style->fillColour);
}

TEST_F (GridEditorContent, TwoLoopersRefreshedInARowQueueOneLooperUpdate)
{
    ASSERT_NE (openEditor(), nullptr);
    // Empties the queue of what opening the editor left, so that a pending update can only come
    // from the calls below.
    flush();
    ASSERT_FALSE (editor->isLooperUpdatePending());
    // A second looper beside the fixture's own at (1, 2). Both are refreshed, and the later one,
    // (2, 5), becomes the looper slot.
    editor->setSlotModel ({ 2, 5 }, 27000, {});
    editor->updateSlotContent ({ 1, 2 });
    editor->updateSlotContent ({ 2, 5 });
    EXPECT_TRUE (editor->isLooperUpdatePending());
    EXPECT_EQ (editor->getLooperSlot(), (IndexPath { 2, 5 }));
    // Set while the update still waits; once the queue is drained the editor must show this state.
    gridModel().getSubModel ("looper")->set ("currentState", 3);
    flush();
    EXPECT_FALSE (editor->isLooperUpdatePending());
    EXPECT_EQ (editor->getLooperState(), 3);
}

TEST_F (GridEditorContent, TheLoadedPresetSetsTheGridUpAndALargerOneShowsItsFirstFourByEight)
{
    ASSERT_NE (openEditor(), nullptr);
    EXPECT_EQ (editor->getNumChains(), 4u);
    EXPECT_EQ (editor->getNumSlotsPerChain(), 8u);
    ASSERT_NE (widget().getChain (3), nullptr);

    // Must exist before the recall, or the line logged while the preset loads would be missed.
    LogCapture log;
    auto large = preset();
    // Every chain gets one model beyond the eight columns. All four are too long, yet the log
    // names it once for the whole grid.
    for (int row = 0; row < 4; ++row)
        *large.mutable_chains (row)->add_models() = ::Model();
    ASSERT_TRUE (recall (family().reportRecall (std::nullopt, large)));
    flush();
    EXPECT_EQ (editor->getNumSlotsPerChain(), 8u);
    EXPECT_EQ (log.linesWith ("the grid shows its first").size(), 1);
}
