// A chain's ports: their two-line labels, the directions they take from a browser drag,
// the dragged name they preview, the clicks that select them and how their marks paint.
#include "GridFixture.h"

namespace
{
using malvor::test::GridFixture;
using velmo::layout::grid::Port;
using velmo::layout::grid::State;

// Builds one pair of four-slot chains before each test. Chain 0 is the top chain, which the port
// accessors return by default, and chain 1 the bottom one.
struct Ports : GridFixture
{
    Ports() { setup (2, 4); }

    Port& input (int chain = 0) { return grid->getChain (chain)->getInputPort(); }
    Port& output (int chain = 0) { return grid->getChain (chain)->getOutputPort(); }

    // Puts both labels into one string for comparison, such as "shown In|1". The visibility word
    // is that of the first label alone, while the texts are reported even when hidden, which lets
    // a test see that old text was kept.
    static juce::String labels (Port& p)
    {
        return (p.getLabel (0).isVisible() ? "shown " : "hidden ") + p.getLabel (0).getText() + "|" + p.getLabel (1).getText();
    }

    // Paints the component and its children into a cleared image of its own size, without a
    // window. Pixel coordinates in the image are therefore the component's local coordinates.
    static juce::Image paintOf (juce::Component& c)
    {
        juce::Image image (juce::Image::ARGB, c.getWidth(), c.getHeight(), true);
        juce::Graphics g (image);
        c.paintEntireComponent (g, true);
        return image;
    }

    // Takes the expected colours from the grid's own style, so the paint checks name a style key
    // instead of repeating colour values.
    juce::Colour palette (const juce::String& key) const { return grid->styleColour (key); }
};

TEST_F (Ports, ATwoWordNameSplitsOverTheLabelsAndOtherWordCountsKeepThem)
{
    struct Case
    {
        const char* name;
        const char* shown;
    };
    // The order of the cases matters, because they all rename the same port without a reset. One
    // word or three leave the texts of the case before; a newline separates words like a space
    // does. An empty name hides the labels but keeps "Mic" and "2", and the next two-word name
    // shows them again.
    const Case cases[] = {
        { "In 1", "shown In|1" },          { "Guitar", "shown In|1" }, { "USB  3\t4", "shown In|1" },
        { "Mic\n2", "shown Mic|2" },       { "", "hidden Mic|2" },    { "Out L", "shown Out|L" },
    };
    for (const auto& c : cases)
    {
        grid->setInputPortName (0, c.name);
        EXPECT_EQ (labels (input()), c.shown) << c.name;
    }
    EXPECT_EQ (labels (input (1)), "hidden |") << "only the named chain's port";
}

TEST_F (Ports, EachPortRefusesTheOtherDirectionWithoutAskingTheState)
{
    // The last argument is the direction: 1 builds an input drag and 0 an output drag. The first
    // is the port number, which comes back as the last number of the recorded calls.
    const auto anInput = dragOf (State::PortDragAndDropData::build (3, "In 3", 1), nullptr, {});
    const auto anOutput = dragOf (State::PortDragAndDropData::build (5, "Out 5", 0), nullptr, {});
    const auto aModel = dragOf (State::DeviceDragAndDropData::build (401, {}), nullptr, {});
    EXPECT_FALSE (input().isInterestedInDragSource (anOutput));
    EXPECT_FALSE (output().isInterestedInDragSource (anInput));
    EXPECT_FALSE (input().isInterestedInDragSource (aModel));
    EXPECT_TRUE (state.calls.isEmpty()) << state.calls.joinIntoString ("; ");

    EXPECT_TRUE (input (1).isInterestedInDragSource (anInput));
    EXPECT_TRUE (output (1).isInterestedInDragSource (anOutput));
    // The direction matches now, so the state is asked again and its answer decides. The refusal
    // is recorded like the two accepted calls, with the chain first and the port number second.
    state.allowDrops = false;
    EXPECT_FALSE (input (1).isInterestedInDragSource (anInput));
    EXPECT_EQ (state.calls, juce::StringArray ({ "canDropInput 1 3", "canDropOutput 1 5", "canDropInput 1 3" }));
}

TEST_F (Ports, ADraggedInputPreviewsItsNameAndTheDropAssignsIt)
{
    grid->setInputPortName (1, "In 1");
    auto& port = input (1);
    const auto drag = dragOf (State::PortDragAndDropData::build (4, "Mic 4", 1), nullptr, { 10, 10 });
    // Entering shows the dragged name through the same two-word split as a real name, so "Mic 4"
    // reads "Mic|4". Leaving has to bring back the port's own name, not a blank.
    port.itemDragEnter (drag);
    EXPECT_EQ (labels (port), "shown Mic|4");
    EXPECT_TRUE (port.isDragHovered());
    port.itemDragExit (drag);
    EXPECT_EQ (labels (port), "shown In|1");
    EXPECT_FALSE (port.isDragHovered());

    port.itemDragEnter (drag);
    port.itemDragMove (drag);
    // The drop reports chain 1 and port 4 to the state and ends the preview. The port does not
    // adopt the dragged name itself; it goes back to "In 1" until a name update arrives.
    port.itemDropped (drag);
    EXPECT_EQ (state.calls, juce::StringArray ("setChainInput 1 4"));
    EXPECT_EQ (labels (port), "shown In|1") << "the new name comes from the editor";

    output().itemDropped (dragOf (State::PortDragAndDropData::build (2, "Out 2", 0), nullptr, {}));
    EXPECT_EQ (state.calls[1], "setChainOutput 0 2");
}

TEST_F (Ports, ARightClickSelectsLikeALeftClickAndAnUnconnectedInputTakesNoClick)
{
    const auto at = juce::Point<float> (10.0f, 10.0f);
    input().mouseUp (mouse (input(), at, at, juce::ModifierKeys::rightButtonModifier));
    output().mouseUp (mouse (output(), at, at));
    // Disconnecting makes the input unclickable, so the third click must leave the list at two
    // calls.
    grid->setInputPortConnected (1, false);
    input (1).mouseUp (mouse (input (1), at, at));
    EXPECT_EQ (state.calls, juce::StringArray ({ "selectInputPort 0", "selectOutputPort 0" }));
}

TEST_F (Ports, TheGateBarFillsFromTheLevelAndTheLinkedBottomPortIsDrawnOff)
{
    grid->setInputPortName (0, "In 1");
    grid->setInputPortGateEnabled (0, true);
    // Repaints for every sample, since a changed level shows only in a new image. Row 10 is the
    // middle of the bar.
    const auto gateAt = [&] (float level, int x) {
        grid->setInputPortGateLevel (0, level);
        return paintOf (input()).getPixelAt (x, 10);
    };
    // the bar is 24 x 4 pixels centred at (22, 10): x 10 to 34
    EXPECT_EQ (gateAt (0.0f, 12), palette ("portGateColour"));
    EXPECT_EQ (gateAt (0.0f, 32), palette ("portGateColour"));
    EXPECT_EQ (gateAt (1.0f, 12), palette ("portGateOffColour"));
    EXPECT_EQ (gateAt (1.0f, 32), palette ("portGateOffColour"));
    EXPECT_EQ (gateAt (0.5f, 14), palette ("portGateOffColour"));
    EXPECT_EQ (gateAt (0.5f, 30), palette ("portGateColour"));

    // without a name: the on colour and a plus sign whose bars lie on whole pixels (row 38 and
    // column 22 of the 44 x 76 tile) in the full text colour, green while selected
    auto& bottom = input (1);
    const auto unnamed = paintOf (bottom);
    EXPECT_EQ (unnamed.getPixelAt (6, 38), palette ("selectorOnColour"));
    EXPECT_EQ (unnamed.getPixelAt (16, 38), palette ("textOnColour"));
    EXPECT_EQ (unnamed.getPixelAt (22, 30), palette ("textOnColour"));
    // The pixels right beside each bar must have the plain background colour. A bar placed between
    // two pixel rows or columns would be blended over both and fail here.
    for (const auto beside : { juce::Point<int> (16, 37), juce::Point<int> (16, 39), juce::Point<int> (21, 30), juce::Point<int> (23, 30) })
        EXPECT_EQ (unnamed.getPixelAt (beside.x, beside.y), palette ("selectorOnColour")) << beside.toString();
    grid->setInputPortSelected (1, true);
    const auto green = paintOf (bottom).getPixelAt (16, 38);
    // Checks that the sign is clearly green, with green above 96 and more than twice the red,
    // rather than one exact colour.
    EXPECT_TRUE (green.getGreen() > 0x60 && green.getGreen() > 2 * green.getRed()) << green.toDisplayString (true);
    // named and linked by the pair's split: the off colour
    grid->setInputPortSelected (1, false);
    grid->setInputPortName (1, "In 2");
    // Deselected and named first, so that neither the selection nor the plus sign affects the
    // colours. The split on chain 0 then links the bottom input, whose tile and text lose their on
    // colours.
    grid->setSplitPosition (0, 2);
    EXPECT_EQ (paintOf (bottom).getPixelAt (6, 38), palette ("selectorOffColour"));
    EXPECT_EQ (bottom.getLabel (0).findColour (juce::Label::textColourId), palette ("textColour"));
    grid->setInputPortClipping (1, true);
    // The image is not needed: painting comes before the colour is read, so a text colour assigned
    // while painting is already in place.
    paintOf (bottom);
    EXPECT_EQ (bottom.getLabel (0).findColour (juce::Label::textColourId), palette ("portClipColour"));

    // solo on top, mute at the bottom of an output
    grid->setOutputPortName (0, "Out 1");
    grid->setOutputPortSoloed (0, true);
    grid->setOutputPortMuted (0, true);
    const auto out = paintOf (output());
    // The solo mark is sampled 10 pixels below the top, where an input has its gate bar, and the
    // mute mark 10 pixels above the bottom, at 76 - 10 = 66.
    EXPECT_EQ (out.getPixelAt (22, 10), palette ("portSoloedColour"));
    EXPECT_EQ (out.getPixelAt (22, 66), palette ("portMutedColour"));
}
} // namespace
