// The full and simple checks through the compiler: verdicts and layout codes of preset
// fixtures, stored layout codes and the recompile rule, and what each compiler keeps.
#include "FitCheckTestSupport.h"

#include "support/LogCapture.h"

#include <thread>

using namespace malvor::test::fitcheck;
using velmo::malvor::dsp::Compiler;

namespace
{
PresetData userPreset (bool dirty = true)
{
    auto preset = grid();
    preset.dirty1 = preset.dirty2 = dirty;
    return preset;
}
} // namespace

TEST (Compiler, VerdictsOfPresetFixtures)
{
    struct Case
    {
        const char* name;
        std::function<void (PresetData&)> fill;
        bool simple, full;
    };
    const Case cases[] = {
        { "empty preset", [] (PresetData&) {}, true, true },
        { "one module per set", [] (PresetData& p) { place (p, 0, 0, 1); place (p, 2, 0, 1); }, true, true },
        // 190 per cent passes the whole-set check, but no placement fits two 95 per cent modules.
        { "passes the simple check, does not fit", [] (PresetData& p) { place (p, 0, 0, 95); place (p, 0, 1, 95); }, true, false },
        { "over the whole-set limit", [] (PresetData& p) { place (p, 2, 0, 95); place (p, 2, 1, 96); }, false, false },
        { "two loopers", [] (PresetData& p) { place (p, 0, 0, 27000, 27); place (p, 3, 0, 27000, 27); }, false, false },
        { "relaxed: chain 0 takes input 16",
          [] (PresetData& p)
          {
              p.chains[0].input = 16;
              place (p, 0, 0, 95);
              place (p, 0, 1, 96);
          },
          true, false },
    };
    const Compiler compiler (statistics ({ { 1, cost (20.0f) }, { 95, cost (95.0f) }, { 96, cost (96.0f) } }));

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto preset = userPreset();
        c.fill (preset);
        EXPECT_EQ (compiler.simpleCheck (preset), c.simple);
        const auto before = preset;
        EXPECT_EQ (compiler.fullCheck (preset), c.full);
        if (c.full)
        {
            EXPECT_FALSE (preset.dirty1);
            EXPECT_FALSE (preset.dirty2);
        }
        else
        {
            EXPECT_EQ (preset.layoutCode1, before.layoutCode1);
            EXPECT_TRUE (preset.dirty1);
            EXPECT_TRUE (preset.dirty2);
        }
    }
}

TEST (Compiler, LayoutCodesOfTheChosenPlacement)
{
    // Two heavy modules in chain 0 must go to different cores; the input stage rides with
    // the lighter load.
    const Compiler compiler (statistics ({ { 60, cost (60.0f) } }));
    auto preset = userPreset();
    place (preset, 0, 0, 60);
    place (preset, 0, 1, 60);
    place (preset, 2, 0, 60);
    place (preset, 2, 1, 60);
    preset.recompileCode1 = 5;
    ASSERT_TRUE (compiler.fullCheck (preset));
    EXPECT_TRUE (preset.layoutCode1 == 0b01 || preset.layoutCode1 == 0b10) << preset.layoutCode1;
    EXPECT_TRUE (preset.layoutCode2 == 0b01 || preset.layoutCode2 == 0b10) << preset.layoutCode2;
    EXPECT_EQ (preset.recompileCode1, 5);

    // A stored code that still validates is kept as it is.
    auto stored = userPreset (false);
    place (stored, 0, 0, 60);
    place (stored, 0, 1, 60);
    stored.layoutCode1 = 0b01;
    stored.layoutCode2 = 0;
    DiagnosticLines lines;
    ASSERT_TRUE (compiler.fullCheck (stored));
    EXPECT_EQ (stored.layoutCode1, 0b01);
    EXPECT_TRUE (lines.output().empty());

    // One that no longer validates is reported and searched again.
    stored.layoutCode1 = 0b00;
    stored.dirty1 = false;
    ASSERT_TRUE (compiler.fullCheck (stored));
    EXPECT_NE (stored.layoutCode1, 0b00);
    EXPECT_EQ (lines.output(), (std::vector<std::string> { "Failed to import solution for coreSet 0!\n" }));
}

TEST (Compiler, StoredCodeThatOnlyFitsWithoutTheOutputStage)
{
    // 92 per cent on core 1 leaves no room for the output stage there. A single module is
    // only ever searched on core 1, so the search finds the same placement again.
    const Compiler compiler (statistics ({ { 92, cost (92.0f) } }));
    struct Case
    {
        const char* name;
        bool factory;
        std::int32_t recompileCode;
        std::int32_t layoutCode, recompileAfter;
        size_t lines;
    };
    const Case cases[] = {
        { "user preset without recompile code", false, 0, 1, 1, 1 },
        { "factory preset", true, 0, 1, 0, 0 },
        { "recompile code 1", false, 1, 1, 1, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        DiagnosticLines lines;
        auto preset = userPreset (false);
        place (preset, 0, 0, 92);
        preset.layoutCode1 = 1;
        preset.layoutCode2 = 0;
        preset.factoryPreset = c.factory;
        preset.recompileCode1 = c.recompileCode;
        ASSERT_TRUE (compiler.fullCheck (preset));
        EXPECT_EQ (preset.layoutCode1, c.layoutCode);
        EXPECT_EQ (preset.recompileCode1, c.recompileAfter);
        EXPECT_EQ (lines.output().size(), c.lines);
        if (c.lines == 1)
        {
            EXPECT_EQ (lines.output()[0], "Failed to import solution for coreSet 0!\n");
        }
    }
}

TEST (Compiler, EachCompilerKeepsItsOwnCoreLimits)
{
    const auto configuration = statistics ({ { 1, cost (20.0f) } });
    const Compiler first (configuration);
    auto preset = userPreset();
    place (preset, 0, 0, 1);
    ASSERT_TRUE (first.fullCheck (preset));

    malvor::test::LogCapture log;
    auto fewer = configuration;
    fewer.coreStats.resize (2);
    const Compiler second (fewer);
    EXPECT_EQ (log.count ("DSP core statistics for 2 of 4 cores; the others get zero limits"), 1);

    // Core set 1's cores have no room at all: even its routing overheads break them.
    auto again = userPreset();
    place (again, 2, 0, 1);
    EXPECT_FALSE (second.fullCheck (again));

    auto unchanged = userPreset();
    place (unchanged, 0, 0, 1);
    place (unchanged, 2, 0, 1);
    EXPECT_TRUE (first.fullCheck (unchanged));
}

TEST (Compiler, ChecksOnTwoThreadsShareNoPlannerState)
{
    // What core set 1 routes over cores 0 and 1 decides whether core set 0 still fits: a
    // 92 per cent module on core 1 fits beside an empty core set 1, not beside four FX-loop
    // returns. Two checks at once must each see their own core set 1.
    const Compiler compiler (statistics ({ { 92, cost (92.0f) } }));
    auto light = userPreset();
    place (light, 0, 0, 92);
    auto heavy = light;
    for (int column = 0; column < 4; ++column)
        place (heavy, 2, column, 13002, 13);

    auto lightReference = light, heavyReference = heavy;
    ASSERT_TRUE (compiler.fullCheck (lightReference));
    ASSERT_FALSE (compiler.fullCheck (heavyReference));

    std::atomic<int> mismatches { 0 }, ready { 0 };
    const auto hammer = [&] (const PresetData& preset, bool fits)
    {
        ++ready;
        while (ready.load() < 2)
            std::this_thread::yield();
        for (int i = 0; i < 5000; ++i)
        {
            auto copy = preset;
            if (compiler.fullCheck (copy) != fits)
                ++mismatches;
        }
    };
    std::thread other (hammer, std::cref (heavy), false);
    hammer (light, true);
    other.join();
    EXPECT_EQ (mismatches.load(), 0);
}

TEST (Compiler, APresetThatDidNotConvertNeverFits)
{
    const Compiler compiler (statistics ({}));
    auto preset = userPreset();
    preset.convertible = false;
    EXPECT_FALSE (compiler.simpleCheck (preset));
    EXPECT_FALSE (compiler.fullCheck (preset));
}
