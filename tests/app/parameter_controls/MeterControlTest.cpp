// The level meter over the simulated unit: full scale while the block is bypassed in the
// selected scene, positions outside 0..1 held at the range's ends, a missing value at the
// minimum, and no repaint for an unchanged level.
#include "ParameterControlFixture.h"

#include "app/ui/panels/parameters/MeterViewController.h"
#include "velmo_layout/Meters.h"
#include "velmo_layout/MultiTextLabel.h"

using namespace malvor::test;
using velmo::malvor::common::MeterViewController;

namespace
{
// Opens the meter on the gain reduction view and reads it back as a level and a label, so each
// test can compare both.
struct MeterControl : ParameterControlFixture
{
    std::shared_ptr<MeterViewController> openMeter (unsigned long index = reduction)
    {
        // The last argument is the meter's range, -20 to 0, against which the clamped and missing
        // values below are judged.
        return openControl<MeterViewController> (Panel::SlotModel, index, "grMeterView.xml", std::pair { -20.0f, 0.0f });
    }

    static float level (MeterViewController& meter) { return part<velmo::layout::BarMeter> (meter, "meter")->getValue(); }

    static juce::String label (MeterViewController& meter)
    {
        // Joins the label's items, so the tests do not depend on how number and unit are split.
        juce::String text;
        for (const auto& item : part<velmo::layout::MultiTextLabel> (meter, "meterValue")->getTextItems())
            text << item.text;
        return text;
    }

    std::shared_ptr<velmo::malvor::program::ParameterValue> reductionValue()
    {
        // Looked up on each call for the scene selected at that moment.
        return controlParameter (reduction)->getValue (gridController->getSelectedScene());
    }
};
} // namespace

TEST_F (MeterControl, PositionsOutsideTheRangeStopAtItsEnds)
{
    ASSERT_TRUE (openControlPanel());
    auto meter = openMeter();
    auto* bar = part<velmo::layout::BarMeter> (*meter, "meter");
    EXPECT_EQ (bar->minimum, -20.0f);
    EXPECT_EQ (bar->maximum, 0.0f);
    const struct
    {
        double value;
        float expected;
        const char* text;
    } cases[] = { { -10.0, -10.0f, "-10.0 dB" }, { 4.0, 0.0f, "0.0 dB" }, { -22.0, -20.0f, "-20.0 dB" }, { -5.0, -5.0f, "-5.0 dB" } };
    for (const auto& row : cases)
    {
        reductionValue()->set ("value", row.value);
        flush();
        EXPECT_FLOAT_EQ (level (*meter), row.expected) << row.value;
        EXPECT_EQ (label (*meter), row.text) << row.value;
    }
}

TEST_F (MeterControl, ABypassedBlockShowsFullScaleAndAnUnchangedLevelIsNotRepainted)
{
    ASSERT_TRUE (openControlPanel());
    reductionValue()->set ("value", -15.0);
    auto meter = openMeter();
    EXPECT_FLOAT_EQ (level (*meter), -15.0f);

    // The bypass is kept per column and scene, so it must be the control's column and the selected
    // scene.
    auto scene = program().getBypass (0)->getColBypass (controlColumn)->getSceneBypass (gridController->getSelectedScene());
    ASSERT_NE (scene, nullptr);
    scene->set ("bypass", true);
    flush();
    EXPECT_FLOAT_EQ (level (*meter), 0.0f);
    EXPECT_EQ (label (*meter), "0.0 dB");
    scene->set ("bypass", false);
    flush();
    // The level returns without the value being set again: bypass changes what is shown, not the
    // stored reduction.
    EXPECT_FLOAT_EQ (level (*meter), -15.0f);

    // A direct update and a repeated -15 must leave the count alone; -14 then adds exactly one
    // write.
    const int writes = meter->getNumMeterWrites();
    meter->updateMeter();
    reductionValue()->set ("value", -15.0);
    flush();
    EXPECT_EQ (meter->getNumMeterWrites(), writes);
    reductionValue()->set ("value", -14.0);
    flush();
    EXPECT_EQ (meter->getNumMeterWrites(), writes + 1);
}

TEST_F (MeterControl, AMeterWithoutAValueShowsItsMinimum)
{
    ASSERT_TRUE (openControlPanel());
    // The block has no parameter 40: nothing to read, so the bottom of the range.
    auto meter = openMeter (40);
    // The bottom of the range, unlike a bypassed block, which shows the top.
    EXPECT_FLOAT_EQ (level (*meter), -20.0f);
    EXPECT_EQ (label (*meter), "-20.0 dB");
}
