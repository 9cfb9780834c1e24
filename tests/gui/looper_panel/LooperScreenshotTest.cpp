// The looper panel on the grid in the program's window: its size, the transport strip's, the
// footswitch containers' places, their shortcuts clear of the slots' edges and the red state
// word while recording; and an unchanged refresh of the strip repaints nothing. With
// MALVOR_SCREENSHOT_DIR set, the picture is kept there (looperPanel.png).
#include "LooperPanelProgram.h"

#include "gui/ir_loader_panels/IrLoaderPanelsProgram.h"
#include "gui/shell/WindowPictures.h"

using namespace malvor::test;
namespace pb = malvor_protobuf_v2;

namespace
{
/** Counts the paints of the area it lies over (it takes no mouse and draws nothing). */
struct PaintCounter : juce::Component
{
    PaintCounter()
    {
        setInterceptsMouseClicks (false, false);
        setOpaque (false);
    }
    void paint (juce::Graphics&) override { ++paints; }
    int paints = 0;
};
} // namespace

TEST_F (LooperPanelProgram, ThePanelAndItsStripStandInTheirPlaces)
{
    ASSERT_TRUE (bootLooper());
    LogCapture log;
    auto shown = showLooper();
    ASSERT_NE (shown, nullptr);
    auto strip = transportOf (*shown);
    ASSERT_NE (strip, nullptr);
    reportLooper (4, [] (pb::LooperStatus& s) {
        s.set_loop_length (960000);
        s.set_progress (0.4f);
    });
    strip->timerCallback();
    settle (300.0);
    auto taken = grab();
    ASSERT_TRUE (taken.isValid());
    keepPicture (taken, "looperPanel.png");

    const auto panelArea = inWindow (shown->getView()->getRootNode().get());
    EXPECT_EQ (panelArea.getWidth(), 785);
    EXPECT_EQ (panelArea.getHeight(), 246);
    const auto stripArea = inWindow (strip->getView()->getRootNode().get());
    EXPECT_EQ (stripArea.getWidth(), 785);
    EXPECT_EQ (stripArea.getHeight(), 106);
    EXPECT_EQ (stripArea.getY() - panelArea.getY(), 32);
    for (const auto& [function, item] : Transport::swapMenuItems())
    {
        const auto container = inWindow (part (*strip, item.container).get()) - stripArea.getPosition();
        EXPECT_EQ (container.getY(), 41) << item.container;
        EXPECT_EQ (container.getHeight(), 65) << item.container;
        EXPECT_TRUE (container.getWidth() == 98 || container.getWidth() == 97) << item.container;
    }
    EXPECT_EQ (inWindow (part (*strip, "recordContainer").get()) - stripArea.getPosition(), juce::Rectangle<int> (0, 41, 98, 65));

    // Each slot's shortcut, "Option+" and its number in grey, whole and clear of the slot's right
    // edge and of its swap button.
    for (const juce::String function : { "record", "play", "reverse", "undoRedo", "duplicate", "oneShot", "halfSpeed", "punch" })
    {
        SCOPED_TRACE (function);
        auto label = std::dynamic_pointer_cast<velmo::layout::TextLabel> (part (*strip, function + "ShortcutLabel"));
        ASSERT_NE (label, nullptr);
        EXPECT_TRUE (label->getText().startsWith ("Option+")) << label->getText();
        const auto slot = inWindow (part (*strip, function + "Container").get());
        const auto text = areaIn (taken, inWindow (label.get()), [] (juce::Colour c) { return c.getBrightness() > 0.18f; });
        ASSERT_FALSE (text.isEmpty());
        EXPECT_LE (text.getRight(), juce::jmin (slot.getX() + 98, stripArea.getRight()) - 6) << text.toString() << " in " << slot.toString();
        EXPECT_GE (text.getX(), slot.getX() + 30) << text.toString() << " beside the swap button";
        EXPECT_LT (text.getWidth(), label->getWidth()) << "not squeezed to the label's width";
    }

    // "RECORDING" in the palette's red.
    const auto word = inWindow (part (*strip, "stateText").get());
    const auto redText = [] (juce::Colour c) { return c.getRed() > 200 && c.getGreen() < 90 && c.getBlue() < 90; };
    EXPECT_FALSE (areaIn (taken, word, redText).isEmpty()) << "the red state word";
    EXPECT_EQ (IrLoaderPanelsProgram::documentFaults (log).joinIntoString ("\n"), "");
}

TEST_F (LooperPanelProgram, AnUnchangedRefreshRepaintsNothing)
{
    ASSERT_TRUE (bootLooper());
    auto shown = showLooper();
    ASSERT_NE (shown, nullptr);
    auto strip = transportOf (*shown);
    ASSERT_NE (strip, nullptr);
    reportLooper (6, [] (pb::LooperStatus& s) {
        s.set_loop_length (960000);
        s.set_progress (0.25f);
        s.set_num_duplicate_cycles (2);
        s.set_max_write_displacement (0.1f);
    });
    strip->timerCallback();
    strip->timerCallback();
    settle (300.0);

    auto root = strip->getView()->getRootNode();
    PaintCounter counter;
    counter.setBounds (root->getLocalBounds());
    root->addAndMakeVisible (counter);
    settle (300.0);
    counter.paints = 0;
    for (int tick = 0; tick < 5; ++tick)
        strip->timerCallback();
    settle (300.0);
    EXPECT_EQ (counter.paints, 0);

    // A changed progress repaints.
    reportLooper (6, [] (pb::LooperStatus& s) {
        s.set_loop_length (960000);
        s.set_progress (0.5f);
        s.set_num_duplicate_cycles (2);
        s.set_max_write_displacement (0.1f);
    });
    strip->timerCallback();
    EXPECT_GE (stepUntil ([&] { return counter.paints > 0; }, clock.now - start + 2000.0), 0.0);
    root->removeChildComponent (&counter);
}
