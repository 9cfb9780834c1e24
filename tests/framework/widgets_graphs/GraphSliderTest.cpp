/*
 * Checks sliders on a 200 by 100 graph through the GraphSliderContainer that receives their mouse
 * events. The container finds the slider under the pointer and passes the interaction on; the
 * slider then moves, tells its listener and runs its own actions. Two records are compared:
 * calls.seen holds the listener callbacks in order, and received the names of the actions. The
 * helper slider() gives each slider the limits 0.2 to 0.8 and places it by its value along the
 * active axis and by crossPosition on the other.
 */
#include "GraphsFixture.h"
#include "velmo_layout/GraphSlider.h"

using namespace malvor::test;
using velmo::layout::Graph;
using velmo::layout::GraphBarSlider;
using velmo::layout::GraphSlider;
using velmo::layout::GraphSliderContainer;

namespace
{
// Keeps the callbacks as words in order of arrival, so that a whole gesture can be compared as one
// string.
struct Calls final : GraphSlider::Listener
{
    juce::StringArray seen;
    void graphSliderDragStarted() override { seen.add ("started"); }
    void graphSliderValueChanged() override { seen.add ("changed"); }
    void graphSliderDragEnded() override { seen.add ("ended"); }
    void graphSliderResetRequested() override { seen.add ("reset"); }
};
} // namespace

struct GraphSliderTest : GraphsFixture
{
    std::shared_ptr<GraphSliderContainer> container;
    Calls calls;

    std::shared_ptr<GraphSlider> slider (const juce::String& style, float value, float cross)
    {
        auto s = make<GraphSlider> (R"(<graphSlider name="s"/>)", { "mouseEnter", "mouseExit", "mouseDrag" });
        container->addAndMakeVisible (*s);
        applyStyle (*s, style);
        s->graph = graph.get();
        s->crossPosition = cross;
        s->normalWidth = s->normalHeight = 10.0f;
        s->setSize (10, 10);
        s->minimum = 0.2f;
        s->maximum = 0.8f;
        s->setValue (value);
        // The position comes from the value, the cross position and the graph, so it is brought up
        // to date only after all of them are set.
        s->updatePosition();
        s->addListener (&calls);
        container->addSlider (*s);
        return s;
    }

    void SetUp() override
    {
        GraphsFixture::SetUp();
        if (IsSkipped())
            return;
        // The graph has to exist before the container, which is added to it and then takes its
        // size from it.
        makeGraph (200, 100);
        container = std::make_shared<GraphSliderContainer> (args);
        graph->addAndMakeVisible (*container);
        applyStyle (*container, R"(<graphSliderContainer name="c"/>)");
        container->fitToGraph();
    }

    // Each event is a left-button drag with one click, also when it is handed to mouseMove or
    // mouseDoubleClick; which handler is called decides the gesture.
    juce::MouseEvent at (juce::Point<float> p, juce::Point<float> down)
    {
        auto source = juce::Desktop::getInstance().getMainMouseSource();
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (source, p, left(), 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, container.get(), container.get(), now, down, now, 1, true);
    }
};

TEST_F (GraphSliderTest, CentresFollowTheValueAndDragsClampToAxisAndLimits)
{
    auto s = slider (R"(<graphSlider name="s" offsetPixelsOnActiveAxis="3"/>)", 0.5f, 40.0f);
    // Value 0.5 on the 200 pixel wide axis is x 100, and the offset of 3 makes it 103; the cross
    // position 40 is y.
    EXPECT_EQ (s->getBounds().getCentre(), juce::Point<int> (103, 40));

    auto v = slider (R"(<graphSlider name="s" isVertical="true"/>)", 0.25f, 150.0f);
    // A vertical slider counts from the bottom: 0.25 of 100 pixels puts it at y 75, and the cross
    // position becomes x.
    EXPECT_EQ (v->getBounds().getCentre(), juce::Point<int> (150, 75));

    struct Case
    {
        float dx, value;
    };
    const juce::Point<float> press (103.0f, 40.0f);
    // 20 pixels are 20 / 200 = 0.1 of the axis, which takes 0.5 to 0.6. The 500 pixel drags leave
    // the graph and stop at the limits 0.8 and 0.2, not at 1 and 0.
    for (const auto& c : { Case { 20.0f, 0.6f }, Case { 500.0f, 0.8f }, Case { -500.0f, 0.2f } })
    {
        calls.seen.clear();
        container->mouseDown (at (press, press));
        container->mouseDrag (at (press + juce::Point<float> (c.dx, 0.0f), press));
        container->mouseUp (at (press + juce::Point<float> (c.dx, 0.0f), press));
        EXPECT_NEAR (s->getValue(), c.value, 1e-4f) << c.dx;
        EXPECT_EQ (calls.seen.joinIntoString (","), "started,changed,ended");
        // Puts the slider back under the press point; after a long drag the next press at (103,
        // 40) would miss it.
        s->setValue (0.5f);
        s->updatePosition();
    }
    EXPECT_TRUE (received.contains ("mouseDrag"));
}

TEST_F (GraphSliderTest, HitAreasAndInteractionsFromOneSliderToTheNext)
{
    auto a = slider (R"(<graphSlider name="s" interactionAreaPadding="4" scaleOnInteraction="true" scaledWidth="20" scaledHeight="20"/>)", 0.5f, 25.0f);
    a->setBounds (20, 20, 10, 10);
    struct Case
    {
        float x, y;
        bool hit;
    };
    // Padding of 4 widens the bounds from 20..30 to 16..34. The lower edge belongs to the area and
    // the upper one does not, so 16 hits and 34 misses.
    for (const auto& c : { Case { 16, 16, true }, Case { 15.9f, 20, false }, Case { 33.9f, 33.9f, true }, Case { 34, 25, false }, Case { 25, 34, false } })
        EXPECT_EQ (container->sliderAt ({ c.x, c.y }) == a.get(), c.hit) << c.x << ", " << c.y;

    auto b = slider (R"(<graphSlider name="s"/>)", 0.5f, 80.0f);
    b->setBounds (60, 70, 10, 10);
    container->mouseMove (at ({ 25, 25 }, { 25, 25 }));
    EXPECT_FALSE (a->isStandby());
    // Scaling keeps the centre at (25, 25): 20 by 20 around it starts at 15.
    EXPECT_EQ (a->getBounds(), juce::Rectangle<int> (15, 15, 20, 20));
    container->mouseMove (at ({ 65, 75 }, { 65, 75 }));
    EXPECT_TRUE (a->isStandby());
    EXPECT_EQ (a->getBounds().getWidth(), 10);
    EXPECT_FALSE (b->isStandby());
    EXPECT_EQ (b->getBounds().getWidth(), 10); // no scaling without the flag
    // The old slider is left before the new one is entered, and b runs its enter action though it
    // does not scale.
    EXPECT_EQ (received.joinIntoString (","), "mouseEnter,mouseExit,mouseEnter");

    container->mouseDoubleClick (at ({ 65, 75 }, { 65, 75 }));
    // The moves before this told the listener nothing, so the reset is its only entry.
    EXPECT_EQ (calls.seen.joinIntoString (","), "reset");
    container->mouseExit (at ({ 65, 75 }, { 65, 75 }));
    EXPECT_TRUE (b->isStandby());
    EXPECT_EQ (container->getCurrentSlider(), nullptr);
}

TEST_F (GraphSliderTest, StandbyBoxAndBar)
{
    auto s = slider (R"(<graphSlider name="s" showValueOnStandby="false">
        <colours standByBackgroundColour="FF202020" backgroundColour="FF2080FF" textColour="FFFFFFFF"/></graphSlider>)", 0.5f, 40.0f);
    s->valueText = "8888";
    s->setSize (40, 20);
    auto picture = draw (*s);
    EXPECT_EQ (picture.getPixelAt (8, 10), juce::Colour (0xff202020)); // only the box
    s->startInteraction();
    picture = draw (*s);
    bool text = false;
    // The interaction background has a red of only 0x20, so a red above 200 in this row can come
    // only from the white text.
    for (int x = 0; x < 30; ++x)
        text = text || picture.getPixelAt (x, 10).getRed() > 200;
    EXPECT_TRUE (text);

    auto bar = make<GraphBarSlider> (R"(<graphBarSlider name="b"/>)");
    applyStyle (*bar, R"(<graphBarSlider name="b" barBounds="x:2px, y:4px, w:10px, h:6px"><colours barColour="FFFF0000"/></graphBarSlider>)");
    EXPECT_EQ (bar->getBarBounds(), juce::Rectangle<int> (2, 4, 10, 6));
}
