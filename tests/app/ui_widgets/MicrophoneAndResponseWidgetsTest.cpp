// The microphone pad, its speaker and the response graph from a layout document with their
// styles: the pad's position through a plain and a mirrored pad, held while a drag lasts and
// kept inside 0..1; the graph's band handles and the press that selects one; and the EQ
// calculator's grid, band points and filter curves.
#include "app/ui/eq/EqResponseCalculator.h"
#include "app/ui/layout/EqResponse.h"
#include "app/ui/layout/FrequencyResponseGrid.h"
#include "app/ui/layout/MicBackground.h"
#include "app/ui/layout/MicSlider.h"
#include "support/LayoutTrees.h"
#include "support/LayoutTypes.h"
#include "support/LogCapture.h"
#include "velmo_layout/Factory.h"
#include "velmo_layout/SkinManager.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace velmo::malvor::common::layout;
using velmo::malvor::common::EqResponseCalculator;

// Builds one component tree from an inline skin and layout, then serves as the response graph's
// data source and state source itself. A test can therefore set the band points directly and read
// back what the graph reported in graphSize and selected. GoogleTest makes a new fixture for each
// test, so positions and bands set in one never reach the next.
struct MicrophoneAndResponseWidgets : ::testing::Test, EqResponse::DataSource, EqResponse::StateSource
{
    MicrophoneAndResponseWidgets()
    {
        // Both parents are sized before the load, because the root view's bounds are percentages
        // of its parent.
        rootView.setBounds (0, 0, 1000, 800);
        parent.setBounds (0, 0, 400, 300);
        // The skin goes in before the layout, whose styleName attributes refer to these styles.
        // The handle size of 20 and the point size of 16 are the numbers behind the pixel
        // arithmetic in the tests.
        factory.getSkinManager().loadSkins (juce::ValueTree::fromXml (R"(
            <skins name="S"><skin name="Default" defaultSkin="true">
              <colourPalette><colours N30="ff1e1e1e"/><defaultColours/></colourPalette>
              <styles>
                <view name="plain"/>
                <micSlider name="pad" handle3Size="20"/>
                <micBackground name="padGrid"/>
                <frequencyResponseGrid name="grid"/>
                <eqResponse name="graph" pointSize="16"/>
              </styles></skin></skins>)"));
        // Lives only for this constructor, so it gathers the lines of the load and nothing a test
        // logs later.
        malvor::test::LogCapture log;
        // The left pad lies exactly over the background, and the graph over the frequency grid,
        // since each pair has the same bounds. Only the left pad sets dragAreaScaler, which the
        // drag steps rely on.
        tree = malvor::test::loadTreeInto (parent, "microphoneWidgets.xml", factory, nullptr, juce::ValueTree::fromXml (R"(
            <layout><view name="root" styleName="plain" bounds="rx:0%, ry:0%, w:100%, h:100%"><subviews>
              <micBackground name="background" styleName="padGrid" bounds="rx:0px, ry:0px, w:120px, h:120px" numCells="9"/>
              <micSlider name="left" styleName="pad" bounds="rx:0px, ry:0px, w:120px, h:120px" dragAreaScaler="2"/>
              <micSlider name="right" styleName="pad" bounds="rx:120px, ry:0px, w:120px, h:120px" mirrored="true"/>
              <frequencyResponseGrid name="cabsimGrid" styleName="grid" bounds="rx:0px, ry:120px, w:216px, h:116px"/>
              <eqResponse name="response" styleName="graph" bounds="rx:0px, ry:120px, w:216px, h:116px" dragDistanceThreshold="6"/>
            </subviews></view></layout>)"));
        // Copied out before the capture ends, so that a failed assertion can still print why the
        // load went wrong.
        loadLog = log.lines().joinIntoString ("\n");
    }

    // The destructor body runs before any member is destroyed, so the graph, which was given this
    // fixture as its sources, goes while points and the factory still exist.
    ~MicrophoneAndResponseWidgets() override { tree.reset(); }

    // Makes a left-button event in the component's own coordinates. The last argument marks it as
    // dragged whenever the pointer is away from where it was pressed, so a press passes the same
    // point twice.
    juce::MouseEvent mouse (juce::Component& component, juce::Point<float> at, juce::Point<float> downAt) const
    {
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
                                 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &component, &component, now, downAt, now, 1, at != downAt);
    }

    // The graph's sources: two bands whose points the test sets.
    int getNumberOfBands() override { return 2; }
    bool isBandOff (int band) override { return band == 1; }
    bool isBandSelected (int) override { return false; }
    bool isBandGainAdjustable (int) override { return false; }
    // Valid for bands 0 and 1 only, in step with getNumberOfBands; the index is not checked.
    juce::Point<float> getBandPoint (int band) override { return points[(size_t) band]; }
    std::vector<juce::Point<float>> getResponseData() override { return { { 0.0f, 50.0f }, { 216.0f, 50.0f } }; }
    void setGraphSize (int width, int height) override { graphSize = { width, height }; }
    // Keeps just the band; the flag that comes with it is ignored.
    void setSelectedBand (int band, bool) override { selected = band; }

    malvor::test::LayoutTypes types;
    juce::Component parent;
    juce::Component rootView;
    // Takes rootView by reference, so it is declared after it, and before tree so that it outlives
    // the tree.
    velmo::layout::Factory factory { rootView };
    std::unique_ptr<velmo::layout::Tree> tree;
    juce::String loadLog;
    std::array<juce::Point<float>, 2> points { juce::Point<float> (100.0f, 40.0f), juce::Point<float> (180.0f, 40.0f) };
    juce::Point<int> graphSize;
    // Starts at -1 so that selecting band 0 can be told from selecting nothing.
    int selected = -1;
};

// Follows one pad through a whole press, drag and release. Each step starts from the position the
// last one left, so the order of the steps matters.
TEST_F (MicrophoneAndResponseWidgets, APadGivesItsPositionMirroredOrNotAndHoldsItWhileDragged)
{
    ASSERT_TRUE (tree->isLoaded()) << loadLog;
    auto left = tree->getComponent<MicSlider> ("left");
    auto right = tree->getComponent<MicSlider> ("right");
    ASSERT_NE (left, nullptr);
    ASSERT_NE (right, nullptr);
    EXPECT_FALSE (left->isMirrored());
    EXPECT_TRUE (right->isMirrored());
    EXPECT_EQ (left->getDragAreaScaler(), 2.0f);
    EXPECT_EQ (tree->getComponent<MicBackground> ("background")->getNumCells(), 9u);

    // The handle of 20 pixels travels over 100: x 0.25 stands 25 pixels from the left end; the
    // mirrored pad draws the same position from the right.
    left->setPosition (0.25f, 0.6f);
    right->setPosition (0.25f, 0.6f);
    // Half a handle plus the travel: 10 + 0.25 * 100 = 35 across and 10 + 0.6 * 100 = 70 down.
    EXPECT_EQ (left->getThumbCentre(), juce::Point<float> (35.0f, 70.0f));
    // Only x is flipped: 10 + (1 - 0.25) * 100 = 85, which is 120 - 35. The position read back
    // below is still the 0.25 that was set.
    EXPECT_EQ (right->getThumbCentre(), juce::Point<float> (85.0f, 70.0f));
    EXPECT_EQ (right->getPosition(), juce::Point<float> (0.25f, 0.6f));
    right->setPosition (1.7f, -3.0f);
    EXPECT_EQ (right->getPosition(), juce::Point<float> (1.0f, 0.0f)) << "kept inside 0..1";

    // A press beside the thumb, within twice its size, takes it; the drag follows the pointer
    // and a position coming back meanwhile is ignored.
    const juce::Point<float> grab (35.0f + 15.0f, 70.0f);
    // The pointer is 15 pixels from the centre, outside the thumb's own half width of 10 but
    // inside the 20 that a scaler of 2 allows.
    left->mouseDown (mouse (*left, grab, grab));
    EXPECT_TRUE (left->isHeld());
    left->mouseDrag (mouse (*left, grab + juce::Point<float> (-25.0f, 20.0f), grab));
    // The centre moves from (35, 70) to (10, 90), so x is (10 - 10) / 100 = 0 and y is (90 - 10) /
    // 100 = 0.8. The 15 pixels between pointer and centre do not count.
    EXPECT_EQ (left->getPosition(), juce::Point<float> (0.0f, 0.8f));
    left->setPosition (0.5f, 0.5f);
    EXPECT_EQ (left->getPosition(), juce::Point<float> (0.0f, 0.8f)) << "ignored while dragged";
    // The release point moves the handle too: y goes on from 0.8 to the bottom edge, although no
    // drag event came between.
    left->mouseUp (mouse (*left, grab + juce::Point<float> (-200.0f, 200.0f), grab));
    EXPECT_FALSE (left->isHeld());
    EXPECT_EQ (left->getPosition(), juce::Point<float> (0.0f, 1.0f)) << "a release past the pad takes its edge";
    left->setPosition (0.5f, 0.5f);
    EXPECT_EQ (left->getPosition(), juce::Point<float> (0.5f, 0.5f));

    // A press far from the thumb takes nothing.
    left->mouseDown (mouse (*left, { 110.0f, 110.0f }, { 110.0f, 110.0f }));
    // At 0.5 the thumb's centre is (60, 60), so this press is 50 pixels off on each axis, well
    // past the 20 allowed.
    EXPECT_FALSE (left->isHeld());
}

TEST_F (MicrophoneAndResponseWidgets, TheGraphDrawsItsBandsInsideItsInsetsAndSelectsTheOnePressed)
{
    ASSERT_TRUE (tree->isLoaded()) << loadLog;
    auto graph = tree->getComponent<EqResponse> ("response");
    ASSERT_NE (graph, nullptr);
    graph->setDataSource (static_cast<EqResponse::DataSource*> (this));
    graph->setStateSource (this);
    EXPECT_EQ (graphSize, juce::Point<int> (216, 116)) << "the state source hears the size";
    // The bands are loaded first, as the state refresh and the label below work on bands that must
    // already exist.
    graph->reloadBands();
    graph->refreshBandStates();
    graph->setBandLabel (0, "H");
    ASSERT_EQ (graph->getBandStates().size(), 2u);
    EXPECT_EQ (graph->getBandStates()[0].label, "H");
    // A band without a label of its own shows its number counted from one, so index 1 reads "2".
    EXPECT_EQ (graph->getBandStates()[1].label, "2");
    // The curve at (L - d) * (v / L) + d / 2: 200 * 100 / 216 + 8 across, 100 * 40 / 116 + 8 down.
    EXPECT_NEAR (graph->toDrawingPosition (points[0].x, 216.0f), 200.0f * 100.0f / 216.0f + 8.0f, 1.0e-4);
    // With a point size of 16 this comes to about 42.5, while the handle below stands at about
    // 42.8: the curve and the handles use slightly different insets.
    EXPECT_NEAR (graph->toDrawingPosition (points[0].y, 116.0f), 100.0f * 40.0f / 116.0f + 8.0f, 1.0e-4);
    // The handle inset by trunc (d / 2) + 1 = 9: 9 + (100 / 216) * 198 across, 9 + (40 / 116) * 98 down.
    const auto handle = graph->getHandleCentre (graph->getBandStates()[0]);
    // The 198 is the width less an inset of 9 on both sides, 216 - 18, which puts the handle at
    // about 100.7.
    EXPECT_NEAR (handle.x, 9.0f + 100.0f / 216.0f * 198.0f, 1.0e-4);
    EXPECT_NEAR (handle.y, 9.0f + 40.0f / 116.0f * 98.0f, 1.0e-4);

    graph->mouseDown (mouse (*graph, handle, handle));
    EXPECT_EQ (selected, 0);
    auto grid = tree->getComponent<FrequencyResponseGrid> ("cabsimGrid");
    ASSERT_NE (grid, nullptr);
    const auto lines = grid->getGridLines();
    ASSERT_FALSE (lines.empty());
    EXPECT_EQ (lines.front().frequency, 20);
    EXPECT_EQ (lines.front().x, 0) << "20 Hz at the left edge without padding";
    EXPECT_EQ (lines.back().frequency, 20000);
}

TEST_F (MicrophoneAndResponseWidgets, TheCalculatorsFiltersCutOnTheirSideOfTheFrequencyOnItsGrid)
{
    EqResponseCalculator calculator (0, 2);
    calculator.setGraphArea (200.0f, 100.0f, 20.0f, 20000.0f, -12.0f, 12.0f);
    // One point for each pixel step of the width plus the closing one, so the valid indices are 0
    // to 200.
    ASSERT_EQ (calculator.getNumPoints(), 201u);
    EXPECT_EQ (calculator.getFrequencyAt (0), 20.0f);
    EXPECT_EQ (calculator.getFrequencyAt (200), 20000.0f);
    EXPECT_THROW (calculator.getFrequencyAt (201), std::out_of_range);

    // Flat while off: every point at the middle height.
    for (const auto& point : calculator.getResponsePoints())
        EXPECT_EQ (point.y, 50.0f);

    // The third argument picks the filter: by the checks below, 1 cuts the lows and 2 cuts the
    // highs. The corners at 200 and 5000 Hz leave a flat stretch between them to measure.
    calculator.setBand (0, true, 1, 0.0f, 200.0f, 0.1f);
    calculator.setBand (1, true, 2, 0.0f, 5000.0f, 0.1f);
    // Turns a height back into decibels: 100 pixels span 24 dB, with 0 dB at y 50 and y growing
    // downwards. So y 62.5 is -3 dB, and anything under -12 dB needs a y beyond 100, below the
    // graph's bottom edge. It reads the points afresh on every call and so sees later band
    // changes.
    const auto dbAt = [&] (std::size_t index) { return (calculator.getResponsePoints()[index].y - 50.0f) / (-100.0f / 24.0f); };
    const auto indexOf = [&] (float frequency) {
        std::size_t index = 0;
        // Finds the first grid point at or above the frequency. Stopping at 200 keeps the loop off
        // index 201, which throws.
        while (index < 200 && calculator.getFrequencyAt (index) < frequency)
            ++index;
        return index;
    };
    EXPECT_LT (dbAt (indexOf (50.0f)), -12.0) << "the high pass cuts below its frequency";
    EXPECT_NEAR (dbAt (indexOf (1000.0f)), 0.0, 0.5) << "between the two, nothing";
    EXPECT_LT (dbAt (indexOf (15000.0f)), -12.0) << "the low pass cuts above its frequency";
    // The tolerance leaves room for the grid point found, which may lie a little above 200 Hz.
    EXPECT_NEAR (dbAt (indexOf (200.0f)), -3.0, 0.3) << "-3 dB at the corner";

    const auto point = calculator.getBandPoint (1);
    // The x of a band point is a grid index, not a frequency, so it can be compared with the
    // search result directly.
    EXPECT_EQ ((std::size_t) point.x, indexOf (5000.0f));
    calculator.setBandFrequency (1, 30000.0f);
    EXPECT_EQ (calculator.getBandPoint (1).x, 200.0f) << "above the grid: its last index";
    calculator.setBandEnabled (0, false);
    // With the high pass off, only the low pass is left, now set far above 50 Hz, so the level
    // there returns to zero.
    EXPECT_NEAR (dbAt (indexOf (50.0f)), 0.0, 1.0e-3);
    EXPECT_THROW (calculator.getBandPoint (5), std::out_of_range) << "a band outside the set";
}
} // namespace
