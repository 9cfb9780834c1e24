// The EQ response computation: the log grid of one point per column, the five designs at
// 48 kHz (the 2 Hz floor of peak and shelves only), the band handles, the running sum that
// a band change updates for that band alone, the errors of a bad index, the ranges that
// leave the grid empty or flat, and the filter-type menu table with its pictures.
#include "Product/Resources/ApplicationResources.h"
#include "app/ui/eq/EqResponseCalculator.h"
#include "velmo_core/data/Resources.h"
#include "velmo_layout/LayoutImages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>

namespace
{
using velmo::malvor::common::EqFilterType;
using velmo::malvor::common::EqResponseCalculator;
namespace types = velmo::malvor::common::eqFilterTypes;

// With the -12 to 12 dB range that make() sets, 0 dB lies at y = 50 and one dB is 100 / 24, about
// 4.17 px; the expected handle positions below rely on both.
constexpr float graphHeight = 100.0f;

// The arguments of one setBand call, in its order, so that a table row can list its bands as plain
// braces.
struct BandSetting
{
    std::size_t index;
    bool enabled;
    EqFilterType type;
    float gainDb, frequency, q;
};

// Sets the graph area before the bands, so every setBand works on a grid that already exists. The
// index of each setting must be below count, 2 unless given, or setBand throws std::out_of_range.
EqResponseCalculator make (float width, float minFrequency, float maxFrequency, const std::vector<BandSetting>& bands, std::size_t count = 2)
{
    EqResponseCalculator calculator (0, count);
    calculator.setGraphArea (width, graphHeight, minFrequency, maxFrequency, -12.0f, 12.0f);
    for (const auto& b : bands)
        calculator.setBand (b.index, b.enabled, b.type, b.gainDb, b.frequency, b.q);
    return calculator;
}

/** The first grid index whose frequency reaches f; the last when none does. */
std::size_t firstIndexAtOrAbove (const EqResponseCalculator& calculator, float f)
{
    std::size_t k = 0;
    // Adding 1 to k, rather than taking 1 from the point count, keeps an empty grid from wrapping
    // round: 1 < 0 is false and 0 is returned without a call to getFrequencyAt. On 300 px from 20
    // Hz to 20 kHz, 1000 Hz lies at 300 * log10 (50) / 3 = 169.9, so the result is 170.
    while (k + 1 < calculator.getNumPoints() && calculator.getFrequencyAt (k) < f)
        ++k;
    return k;
}

TEST (EqResponseCalculator, GridPointsResponsesAndHandlesFollowTheirRules)
{
    // One row is a grid with its bands and the checks to run on it. An empty band list leaves both
    // bands as the constructor made them.
    struct Case
    {
        const char* what;
        float width, minFrequency, maxFrequency;
        std::vector<BandSetting> bands;
        std::function<void (const EqResponseCalculator&)> expect;
    };
    const Case cases[] = {
        { "300 px over 20 Hz to 20 kHz", 300.0f, 20.0f, 20000.0f, {},
          [] (const EqResponseCalculator& c) {
              // Columns 0 to 300 with both ends included make 301 points. The assertion leaves the
              // lambda before the indexing below could run past a shorter grid.
              ASSERT_EQ (c.getNumPoints(), 301u);
              EXPECT_EQ (c.getFrequencyAt (0), 20.0f);
              EXPECT_EQ (c.getFrequencyAt (300), 20000.0f) << "the last point is the maximum exactly";
              // The range spans three decades over 300 px, so every 100 px multiplies the
              // frequency by ten: 200 Hz here, 2000 Hz at 200.
              EXPECT_NEAR (c.getFrequencyAt (100), 200.0f, 0.05f);
              EXPECT_NEAR (c.getFrequencyAt (200), 2000.0f, 0.5f);
              ASSERT_EQ (c.getResponsePoints().size(), 301u);
              // The x of a point is its index, and its y is the middle row because 0 dB is halfway
              // between -12 and 12.
              EXPECT_EQ (c.getResponsePoints()[7], juce::Point<float> (7.0f, graphHeight / 2.0f)) << "flat while every band is off";
          } },
        { "a 1 kHz high pass at its corner, gain and Q ignored", 100.0f, 1000.0f, 20000.0f,
          { { 0, true, types::highPass, 12.0f, 1000.0f, 5.0f } },
          [] (const EqResponseCalculator& c) {
              // The grid starts at 1000 Hz, so index 0 is the corner itself. Half the power is 10
              // * log10 (0.5) = -3.0103 dB; a design that used the gain of 12 dB or the Q of 5
              // would miss it.
              EXPECT_NEAR (c.getSummedResponse()[0], -3.0103f, 0.005f);
              EXPECT_LT (c.getSummedResponse()[100], 0.0f);
              EXPECT_GT (c.getSummedResponse()[100], -0.01f) << "passes far above its corner";
          } },
        { "a 1 kHz low pass at its corner", 100.0f, 1000.0f, 20000.0f, { { 1, true, types::lowPass, -6.0f, 1000.0f, 0.1f } },
          [] (const EqResponseCalculator& c) {
              EXPECT_NEAR (c.getSummedResponse()[0], -3.0103f, 0.005f);
              EXPECT_LT (c.getSummedResponse()[100], -40.0f);
          } },
        { "a 0 dB peak adds exactly nothing", 300.0f, 20.0f, 20000.0f, { { 0, true, types::peak, 0.0f, 1000.0f, 0.7f } },
          [] (const EqResponseCalculator& c) {
              // The comparison is exact because numerator and denominator are the same polynomial
              // at 0 dB, which gives a ratio of 1 and a logarithm of 0.
              for (std::size_t k = 0; k < c.getNumPoints(); ++k)
                  ASSERT_EQ (c.getSummedResponse()[k], 0.0f) << k;
          } },
        { "0 dB outside 20 Hz to 20 kHz, the bounds evaluated", 300.0f, 10.0f, 30000.0f,
          { { 0, true, types::lowShelf, 12.0f, 1000.0f, 0.7f }, { 1, true, types::highShelf, 12.0f, 1000.0f, 0.7f } },
          [] (const EqResponseCalculator& c) {
              // The two shelves share a corner and a gain, so one takes over where the other
              // fades: about 12 + 0 dB at the ends and 6 + 6 dB at 1000 Hz. The sum therefore
              // stays above 10 dB at every evaluated point, and a column wrongly left at 0 stands
              // out.
              for (std::size_t k = 0; k < c.getNumPoints(); ++k)
              {
                  const auto f = c.getFrequencyAt (k);
                  if (f < 20.0f || f > 20000.0f)
                      ASSERT_EQ (c.getSummedResponse()[k], 0.0f) << f;
                  else
                      ASSERT_GT (c.getSummedResponse()[k], 10.0f) << f;
              }
              // A grid from 10 Hz to 30 kHz need not have a column on either bound, so a second
              // grid starts and ends exactly on them.
              auto bounds = make (300.0f, 20.0f, 20000.0f, { { 0, true, types::lowShelf, 12.0f, 1000.0f, 0.7f } });
              EXPECT_GT (bounds.getSummedResponse().front(), 10.0f) << "20 Hz itself is evaluated";
              // A low shelf at 1000 Hz has almost no effect at 20 kHz, so only a difference from
              // exactly 0 can be asked for.
              EXPECT_NE (bounds.getSummedResponse().back(), 0.0f) << "and so is 20 kHz";
          } },
        { "width 0 is one point, the maximum", 0.0f, 20.0f, 20000.0f, { { 0, true, types::peak, 6.0f, 100.0f, 1.0f } },
          [] (const EqResponseCalculator& c) {
              // The single index is both first and last, and the rule that the last point is the
              // maximum wins. The handle of the 100 Hz band then has only column 0 to sit on.
              ASSERT_EQ (c.getNumPoints(), 1u);
              EXPECT_EQ (c.getFrequencyAt (0), 20000.0f);
              EXPECT_EQ (c.getBandPoint (0).x, 0.0f);
          } },
        { "a disabled band's handle on the middle row where its frequency is reached", 300.0f, 20.0f, 20000.0f,
          { { 0, false, types::peak, 12.0f, 1000.0f, 1.0f }, { 1, true, types::peak, 12.0f, 1000.0f, 1.0f } },
          [] (const EqResponseCalculator& c) {
              // Index 170, about 1002 Hz: the first column at or above the band's frequency, not
              // the nearest one.
              const auto k = firstIndexAtOrAbove (c, 1000.0f);
              EXPECT_EQ (c.getBandPoint (0), juce::Point<float> ((float) k, graphHeight / 2.0f));
              // The enabled twin sits on its own response there, about +12 dB: near the top.
              EXPECT_EQ (c.getBandPoint (1).x, (float) k);
              // The handle follows the band's own response rather than the sum, at 100 / 24 px per
              // dB up from the middle: +12 dB gives 50 - 50 = 0.
              EXPECT_NEAR (c.getBandPoint (1).y, graphHeight / 2.0f - c.getBand (1).response[k] * graphHeight / 24.0f, 1.0e-3f);
              // Less than 2 px from the top means more than 12 - 0.48 = 11.52 dB at that column.
              EXPECT_LT (c.getBandPoint (1).y, 2.0f);
          } },
        { "a band above the grid sits on its last column", 300.0f, 20.0f, 20000.0f, { { 0, true, types::peak, -6.0f, 30000.0f, 1.0f } },
          [] (const EqResponseCalculator& c) { EXPECT_EQ (c.getBandPoint (0).x, 300.0f); } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        c.expect (make (c.width, c.minFrequency, c.maxFrequency, c.bands));
    }
}

TEST (EqResponseCalculator, ABandChangeMovesTheSumAsASumFromScratchWould)
{
    EqResponseCalculator changed (0, 3);
    // The area comes first here, so each later setter has to update the running sum. The other
    // calculator gets its area last and builds the sum in one go from the final settings.
    changed.setGraphArea (785.0f, 271.0f, 20.0f, 20000.0f, -18.0f, 18.0f);
    changed.setBand (0, true, types::peak, 9.0f, 300.0f, 2.0f);
    changed.setBand (1, true, types::highShelf, -6.0f, 4000.0f, 0.7f);
    changed.setBand (2, true, types::highPass, 0.0f, 80.0f, 0.7f);
    for (int i = 0; i < 50; ++i)
    {
        changed.setBandGain (0, -12.0f + (float) i * 0.5f);
        changed.setBandFrequency (1, 1000.0f + (float) i * 100.0f);
        // The band is already on when i is 0, so enabling it again must not add its share twice.
        // After that each pass removes or adds the share in turn.
        changed.setBandEnabled (2, i % 2 == 0);
    }
    changed.setBand (2, true, types::lowPass, 0.0f, 12000.0f, 0.7f);

    EqResponseCalculator fresh (0, 3);
    // These are the values the loop ends on with i = 49: a gain of -12 + 24.5 = 12.5 dB and a
    // frequency of 1000 + 4900 = 5900 Hz. The loop leaves band 2 off, and the last setBand turns
    // it on again as a low pass.
    fresh.setBand (0, true, types::peak, 12.5f, 300.0f, 2.0f);
    fresh.setBand (1, true, types::highShelf, -6.0f, 5900.0f, 0.7f);
    fresh.setBand (2, true, types::lowPass, 0.0f, 12000.0f, 0.7f);
    fresh.setGraphArea (785.0f, 271.0f, 20.0f, 20000.0f, -18.0f, 18.0f);
    ASSERT_EQ (changed.getNumPoints(), fresh.getNumPoints());
    for (std::size_t k = 0; k < fresh.getNumPoints(); ++k)
    {
        // Repeated adding and subtracting of floats leaves some rounding, hence a tolerance
        // instead of equality. At 271 px for 36 dB, about 7.5 px per dB, an error of 0.001 dB
        // moves a point by 0.0075 px, within the limit on y below.
        ASSERT_NEAR (changed.getSummedResponse()[k], fresh.getSummedResponse()[k], 1.0e-3f) << k;
        ASSERT_NEAR (changed.getResponsePoints()[k].y, fresh.getResponsePoints()[k].y, 1.0e-2f) << k;
    }

    // Two equal bands give twice one; switching one off takes exactly its share away.
    auto twins = make (300.0f, 20.0f, 20000.0f, { { 0, true, types::peak, 6.0f, 500.0f, 1.0f }, { 1, true, types::peak, 6.0f, 500.0f, 1.0f } });
    const auto k = firstIndexAtOrAbove (twins, 500.0f);
    EXPECT_NEAR (twins.getSummedResponse()[k], 2.0f * twins.getBand (0).response[k], 1.0e-5f);
    twins.setBandEnabled (1, false);
    for (std::size_t i = 0; i < twins.getNumPoints(); ++i)
        ASSERT_NEAR (twins.getSummedResponse()[i], twins.getBand (0).response[i], 1.0e-5f) << i;
    // Switching the band off also sends its handle back to the middle row, whatever its gain.
    EXPECT_EQ (twins.getBandPoint (1).y, graphHeight / 2.0f);
}

TEST (EqResponseCalculator, PeakAndShelvesAreFlooredAt2HzButPassesAreNotAndIgnoreGainAndQ)
{
    using Filter = EqResponseCalculator::BandFilter;
    // Starts from a new filter on each call, so nothing carries over between designs. The gain is
    // a factor here and not in dB: 1.0 is 0 dB.
    const auto designed = [] (EqFilterType type, float frequency, float gain = 2.0f, float q = 0.7f) {
        Filter filter;
        filter.type = type;
        filter.frequency = frequency;
        filter.gain = gain;
        filter.q = q;
        filter.computeCoefficients();
        return filter.coefficients;
    };
    for (const auto type : { types::peak, types::highShelf, types::lowShelf })
    {
        SCOPED_TRACE (type);
        EXPECT_EQ (designed (type, 0.5f), designed (type, 2.0f));
        // A frequency just above the floor must still count, or a filter that ignored low
        // frequencies altogether would pass the line before.
        EXPECT_NE (designed (type, 3.0f), designed (type, 2.0f));
    }
    for (const auto type : { types::highPass, types::lowPass })
    {
        SCOPED_TRACE (type);
        EXPECT_NE (designed (type, 0.5f), designed (type, 2.0f));
        // Only gain and Q differ between the two calls, and by a lot, so exact equality shows that
        // neither enters the design.
        EXPECT_EQ (designed (type, 500.0f, 2.0f, 0.7f), designed (type, 500.0f, 0.1f, 9.0f));
    }
    // A peak at 0 dB has b = a, so its response is exactly flat.
    const auto flat = designed (types::peak, 1000.0f, 1.0f);
    // The order is b0, b1, b2, a1, a2, all divided by a0. With b = a the first is 1 and the two
    // pairs match.
    EXPECT_EQ (flat[0], 1.0f);
    EXPECT_EQ (flat[1], flat[3]);
    EXPECT_EQ (flat[2], flat[4]);

    // A number outside the five designs leaves the coefficients as they were.
    Filter filter;
    filter.type = types::peak;
    filter.frequency = 1000.0f;
    filter.computeCoefficients();
    const auto before = filter.coefficients;
    filter.type = 7;
    // The frequency changes along with the type, so a design computed by mistake would give other
    // coefficients.
    filter.frequency = 50.0f;
    filter.computeCoefficients();
    EXPECT_EQ (filter.coefficients, before);
}

TEST (EqResponseCalculator, AnIndexOutsideTheSetThrowsAndChangesNothing)
{
    auto calculator = make (200.0f, 20.0f, 20000.0f, { { 0, true, types::peak, 6.0f, 1000.0f, 1.0f } });
    // Copies, taken before the failing calls, to compare with afterwards.
    const auto sum = calculator.getSummedResponse();
    const auto point = calculator.getBandPoint (0);
    // make() built two bands, so 2 is the first index outside the set.
    EXPECT_THROW (calculator.setBand (2, true, types::peak, 12.0f, 100.0f, 1.0f), std::out_of_range);
    EXPECT_THROW (calculator.setBandEnabled (2, false), std::out_of_range);
    EXPECT_THROW (calculator.setBandGain (5, 3.0f), std::out_of_range);
    // The largest index would wrap to 0 if a bounds check added 1 to it.
    EXPECT_THROW (calculator.setBandFrequency (std::numeric_limits<std::size_t>::max(), 3.0f), std::out_of_range);
    EXPECT_THROW (calculator.getBandPoint (2), std::out_of_range);
    // A width of 200 has the points 0 to 200, so 201 is the first one outside.
    EXPECT_THROW (calculator.getFrequencyAt (201), std::out_of_range);
    EXPECT_EQ (calculator.getSummedResponse(), sum);
    EXPECT_EQ (calculator.getBandPoint (0), point);
}

TEST (EqResponseCalculator, ARangeWithoutALogAxisLeavesTheGridEmptyAndAZeroGainSpanDrawsFlat)
{
    // Each ordered comparison with NaN is false, so a check that only looks for a minimum at or
    // below 0 would let it through.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Range
    {
        const char* what;
        float width, minFrequency, maxFrequency;
    };
    const Range empty[] = { { "minimum 0", 300.0f, 0.0f, 20000.0f },       { "negative minimum", 300.0f, -20.0f, 20000.0f },
                            { "maximum = minimum", 300.0f, 1000.0f, 1000.0f }, { "decreasing", 300.0f, 20000.0f, 20.0f },
                            { "not a number", 300.0f, nan, 20000.0f },     { "negative width", -4.0f, 20.0f, 20000.0f } };
    for (const auto& r : empty)
    {
        SCOPED_TRACE (r.what);
        EqResponseCalculator calculator (0, 1);
        // A valid area comes first, so the second call has to clear an existing grid and the
        // band's response, not merely leave them unfilled.
        calculator.setGraphArea (300.0f, graphHeight, 20.0f, 20000.0f, -12.0f, 12.0f);
        calculator.setGraphArea (r.width, graphHeight, r.minFrequency, r.maxFrequency, -12.0f, 12.0f);
        EXPECT_EQ (calculator.getNumPoints(), 0u);
        EXPECT_TRUE (calculator.getResponsePoints().empty());
        EXPECT_TRUE (calculator.getBand (0).response.empty());
        // The setters still store and design, with nothing to draw.
        calculator.setBand (0, true, types::peak, 6.0f, 1000.0f, 1.0f);
        EXPECT_NE (calculator.getBand (0).filter.coefficients[1], 0.0f);
        EXPECT_EQ (calculator.getBandPoint (0), juce::Point<float>());
    }

    EqResponseCalculator flat (0, 1);
    // Equal gain limits give a span of 0, by which a dB value cannot be scaled to a row. The
    // band's +12 dB shows that the middle row comes from the span and not from a flat response.
    flat.setGraphArea (100.0f, graphHeight, 20.0f, 20000.0f, 6.0f, 6.0f);
    flat.setBand (0, true, types::peak, 12.0f, 1000.0f, 1.0f);
    for (const auto& p : flat.getResponsePoints())
        ASSERT_EQ (p.y, graphHeight / 2.0f);

    // A design with no finite answer (a low pass at 0 Hz) counts as 0 dB and leaves the sum
    // sound for the next setting.
    auto poisoned = make (300.0f, 20.0f, 20000.0f, { { 0, true, types::peak, 6.0f, 300.0f, 1.0f }, { 1, true, types::lowPass, 0.0f, 0.0f, 0.7f } });
    // A NaN that entered the running sum would stay there, since subtracting it again gives NaN.
    for (std::size_t k = 0; k < poisoned.getNumPoints(); ++k)
        ASSERT_TRUE (std::isfinite (poisoned.getSummedResponse()[k])) << k;
    // The share taken away here must be the 0 dB that was counted for the failed design; only then
    // does the sum match one built with 5000 Hz from the start.
    poisoned.setBandFrequency (1, 5000.0f);
    const auto sound = make (300.0f, 20.0f, 20000.0f, { { 0, true, types::peak, 6.0f, 300.0f, 1.0f }, { 1, true, types::lowPass, 0.0f, 5000.0f, 0.7f } });
    for (std::size_t k = 0; k < sound.getNumPoints(); ++k)
        ASSERT_NEAR (poisoned.getSummedResponse()[k], sound.getSummedResponse()[k], 1.0e-4f) << k;
}

TEST (EqResponseCalculator, TheFilterTypeMenuListsTheFiveDesignsInTheirOrder)
{
    const auto items = velmo::malvor::common::getEqFilterTypeMenuItems();
    const char* const expected[][3] = { { "Peak", "eqPeakMenuItem", "eqPeakFilterType.svg" },
                                        { "Hi pass", "eqHiPassMenuItem", "eqHiPassFilterType.svg" },
                                        { "Lo pass", "eqLoPassMenuItem", "eqLoPassFilterType.svg" },
                                        { "Hi shelf", "eqHiShelfMenuItem", "eqHiShelfFilterType.svg" },
                                        { "Lo shelf", "eqLoShelfMenuItem", "eqLoShelfFilterType.svg" } };
    // Stops the test before the loop could index past the end of either list.
    ASSERT_EQ (items.size(), std::size (expected));
    ASSERT_EQ (items.size(), (std::size_t) types::count);
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        EXPECT_EQ (items[i].label, expected[i][0]);
        EXPECT_EQ (items[i].itemName, expected[i][1]);
        EXPECT_EQ (items[i].iconFile, expected[i][2]);
    }
    // Each picture is one of the program's own.
    velmo::data::Resources::getInstance()->addNamedResourceFunction (velmo::malvor::getApplicationResource);
    // The resource function is registered before the first lookup. EXPECT instead of ASSERT lets
    // one run name every picture that fails to load.
    for (const auto& item : items)
        EXPECT_NE (velmo::layout::getDrawable (item.iconFile), nullptr) << item.iconFile;
}
} // namespace
