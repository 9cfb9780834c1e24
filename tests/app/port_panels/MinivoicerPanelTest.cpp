// The minivoicer's panel over the simulated unit: its two sections, the voice mode and the mode of
// parameter 2 swapping and masking views, the voices' note names, and a block with fewer
// parameters than the panel addresses.
#include "PortPanelsFixture.h"

#include "app/program/ProgramNodes.h"
#include "app/ui/panels/MinivoicerPanelViewController.h"

namespace malvor::test
{
namespace
{
using velmo::malvor::common::MinivoicerPanelViewController;

// Drives the minivoicer panel by writing parameter values into its models and then reading back
// what the views show. A test opens the panel on a grid slot, sets values through a helper that
// also flushes, and checks visibility, label text or masks. The editor has to exist and the slot
// has to be selected before the panel is opened, which the opening helper takes care of.
// Parameters are addressed by index throughout.
class MinivoicerPanelTest : public PortPanelsFixture
{
protected:
    std::shared_ptr<MinivoicerPanelViewController> openMinivoicer (velmo::IndexPath slot)
    {
        // The editor is opened only when there is no grid controller yet, so an editor that a test
        // has already opened is kept.
        if (gridController == nullptr && openEditor (portPreset()) == nullptr)
            return nullptr;
        gridController->setSelectedSlot (slot);
        auto made = std::dynamic_pointer_cast<MinivoicerPanelViewController> (openPanel ("minivoicerPanelViewController.xml", false, -1));
        if (made == nullptr)
            ADD_FAILURE() << "the minivoicer panel did not load";
        return made;
    }

    // The index is not checked, so a caller must first know that the block has that many
    // parameters. The flush lets the views catch up before the next expectation.
    void setValue (MinivoicerPanelViewController& panel, unsigned long index, juce::var value)
    {
        panel.getParameterValues()[index]->set ("value", value);
        flush();
    }

    juce::String text (MinivoicerPanelViewController& panel, const juce::String& id)
    {
        auto* label = part<velmo::layout::TextLabel> (panel, id);
        return label != nullptr ? label->getText() : "(none)";
    }

    // Searches the panel's direct children by parameter index. A control that is absent fails the
    // test, so a false result cannot pass for an unmasked control.
    bool masked (MinivoicerPanelViewController& panel, unsigned long index)
    {
        for (const auto& child : panel.getChildren())
            if (auto control = std::dynamic_pointer_cast<velmo::malvor::common::ParameterViewController> (child))
                if (control->getParameterIndex() == index)
                    return shown (*control, "disabledMask");
        ADD_FAILURE() << "no control of parameter " << index;
        return false;
    }
};

TEST_F (MinivoicerPanelTest, NotesAreNamedWithMiddleCInOctaveFive)
{
    // The octave is the note divided by 12: 61 is 5 * 12 + 1, hence C#5, and 127 is 10 * 12 + 7,
    // hence G10. 128 and -1 lie just outside the range and give a dash.
    const std::pair<int, const char*> cases[] { { 60, "C5" }, { 61, "C#5" }, { 0, "C0" }, { 127, "G10" }, { 128, "-" }, { -1, "-" } };
    for (const auto& [note, name] : cases)
        EXPECT_EQ (MinivoicerPanelViewController::getNoteName (note), name) << note;
}

TEST_F (MinivoicerPanelTest, TheVoiceModeSwapsPositionsThreeAndEightForTheNotes)
{
    auto panel = openMinivoicer (minivoicerSlot);
    ASSERT_NE (panel, nullptr);
    ASSERT_GE (panel->getParameterValues().size(), (size_t) numMinivoicerParameters);
    // Both modes are set explicitly so that the starting layout does not depend on the preset's
    // values.
    setValue (*panel, 2, 0);
    setValue (*panel, 15, false);
    EXPECT_TRUE (shown (*panel, "parameter3"));
    EXPECT_TRUE (shown (*panel, "parameter8"));
    EXPECT_FALSE (shown (*panel, "v1Note"));

    setValue (*panel, 23, 60);
    setValue (*panel, 24, 61);
    setValue (*panel, 15, true);
    EXPECT_FALSE (shown (*panel, "parameter3"));
    EXPECT_FALSE (shown (*panel, "parameter8"));
    EXPECT_TRUE (shown (*panel, "v1Note"));
    EXPECT_TRUE (shown (*panel, "v2Note"));
    EXPECT_EQ (text (*panel, "v1Value"), "C5");
    EXPECT_EQ (text (*panel, "v2Value"), "C#5");
    setValue (*panel, 24, 128);
    EXPECT_EQ (text (*panel, "v2Value"), "-");

    // Off again with parameter 2 at 4: positions 10 and 11 instead, and parameter 1 masked.
    setValue (*panel, 15, false);
    setValue (*panel, 2, 4);
    EXPECT_TRUE (shown (*panel, "parameter10"));
    EXPECT_TRUE (shown (*panel, "parameter11"));
    EXPECT_FALSE (shown (*panel, "parameter3"));
    EXPECT_FALSE (shown (*panel, "v1Note"));

    // Parameter 1 lives in the second section.
    panel->performAction ("selectPanelSection", { part<juce::Component> (*panel, "section1Button"), {} });
    flush();
    EXPECT_TRUE (masked (*panel, 1));
    EXPECT_FALSE (shown (*panel, "v1Note"));
    setValue (*panel, 2, 0);
    EXPECT_FALSE (masked (*panel, 1));
}

TEST_F (MinivoicerPanelTest, ABlockWithFewerParametersShowsWhatItHas)
{
    auto panel = openMinivoicer (ampSlot);
    ASSERT_NE (panel, nullptr);
    EXPECT_LT (panel->getParameterValues().size(), 15u);
    EXPECT_EQ (text (*panel, "v1Value"), "-");
    EXPECT_FALSE (shown (*panel, "v1Note"));
    // Index 23 is past the end of this block's values, so the call has to leave the dash in place.
    panel->setNoteLabel (23, "v1Value");
    EXPECT_EQ (text (*panel, "v1Value"), "-");
}
} // namespace
} // namespace malvor::test
