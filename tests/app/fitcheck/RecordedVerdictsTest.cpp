// Verdicts and layout codes of the full check over random presets of 2 to 20 modules per core
// set, compared with a table recorded once. The placement search may get faster; what it
// answers may not change.
#include "FitCheckTestSupport.h"

#include <array>
#include <cstdint>
#include <random>
#include <sstream>
#include <thread>

using namespace malvor::test::fitcheck;
using velmo::malvor::dsp::Compiler;

namespace
{
/** Fixed-seed integers (the raw engine output, which is the same on every platform). */
struct Dice
{
    explicit Dice (std::uint32_t seed) : engine (seed) {}
    int below (int bound) { return (int) (engine() % (std::uint32_t) bound); }
    std::mt19937 engine;
};

struct RandomCase
{
    StatsConfiguration statistics;
    PresetData preset = grid();
};

/** Modules whose costs put the sets near a core set's capacity, so that every round of the
    search, the last one included, gets its turn; above 16 modules a set also splits and mixes. */
RandomCase makeCase (std::uint32_t seed, int modulesPerSet)
{
    Dice dice (seed);
    RandomCase result;
    const float share = (float) (110 + dice.below (130)) / (float) modulesPerSet;
    for (std::uint32_t id = 1; id <= 24; ++id)
    {
        const float cpu = share * (float) (50 + dice.below (100)) / 100.0f;
        result.statistics.stats[id] = cost (cpu, (std::uint32_t) (2000 + dice.below (14000)), dice.below (4) != 0,
                                            dice.below (12) == 0);
    }
    result.statistics.stats[10004] = cost (1.0f);
    result.statistics.stats[11000] = cost (1.0f);
    for (int i = 0; i < 4; ++i)
        result.statistics.coreStats.push_back (coreLimit());

    auto& preset = result.preset;
    const int cells = std::min (modulesPerSet, 16);
    for (int pair = 0; pair < 2; ++pair)
    {
        for (int k = 0; k < cells; ++k)
            place (preset, 2 * pair + k / 8, k % 8, 1 + dice.below (24));
        if (modulesPerSet > 16)
        {
            auto& first = preset.chains[(size_t) (2 * pair)];
            first.splitColumn = 1 + dice.below (3);
            first.mixColumn = first.splitColumn + 2 + dice.below (3);
            first.splitterModelId = 10004;
            first.mixerModelId = 11000;
        }
    }
    preset.dirty1 = preset.dirty2 = true;
    return result;
}

/** With cpuLimits, the cores' processor limits in order instead of the usual ones. */
std::string verdictOf (std::uint32_t seed, int modulesPerSet, const std::array<float, 4>* cpuLimits = nullptr)
{
    auto c = makeCase (seed, modulesPerSet);
    if (cpuLimits != nullptr)
        for (std::size_t core = 0; core < cpuLimits->size(); ++core)
            c.statistics.coreStats[core].cpuPercent = (*cpuLimits)[core];
    const Compiler compiler (c.statistics);
    std::ostringstream text;
    text << (compiler.fullCheck (c.preset) ? "fits" : "no") << ' ' << c.preset.layoutCode1 << ' ' << c.preset.layoutCode2 << ' '
         << c.preset.recompileCode1 << ' ' << c.preset.recompileCode2;
    return text.str();
}
} // namespace

TEST (Compiler, VerdictsOfRandomPresetsMatchTheRecordedTable)
{
    struct Recorded
    {
        std::uint32_t seed;
        int modulesPerSet;
        const char* verdict;
    };
    const Recorded table[] = {
        { 1, 9, "fits 496 31 0 0" },
        { 3, 4, "no -1 -1 0 0" },
        { 8, 20, "fits 2047 1 0 0" },
        { 15, 12, "fits 3968 255 0 0" },
        { 22, 4, "no -1 -1 0 0" },
        { 29, 15, "no -1 -1 0 0" },
        { 36, 7, "fits 7 7 0 0" },
        { 43, 18, "fits 2047 2047 0 0" },
        { 50, 10, "fits 992 31 0 0" },
        { 57, 2, "no -1 -1 0 0" },
        { 64, 13, "no -1 -1 0 0" },
        { 71, 5, "no -1 -1 0 0" },
        { 78, 16, "no -1 -1 0 0" },
        { 79, 4, "no -1 -1 0 0" },
        { 82, 6, "no -1 -1 0 0" },
        { 85, 8, "fits 7 15 0 0" },
        { 92, 19, "no -1 -1 0 0" },
        { 99, 11, "fits 1920 255 0 0" },
        { 106, 3, "no -1 -1 0 0" },
        { 113, 14, "no -1 -1 0 0" },
        { 120, 6, "fits 56 14 0 0" },
        { 127, 17, "fits 2047 2047 0 0" },
        { 134, 9, "fits 248 31 0 0" },
        { 137, 11, "no -1 -1 0 0" },
        { 141, 20, "fits 2047 2047 0 0" },
        { 144, 3, "fits 2 1 0 0" },
        { 147, 5, "no -1 -1 0 0" },
        { 148, 12, "no -1 -1 0 0" },
        { 155, 4, "fits 12 3 0 0" },
        { 162, 15, "fits 32512 255 0 0" },
        { 169, 7, "no -1 -1 0 0" },
        { 170, 14, "no -1 -1 0 0" },
        { 172, 9, "no -1 -1 0 0" },
        { 176, 18, "fits 2047 2047 0 0" },
        { 182, 3, "no -1 -1 0 0" },
        { 183, 10, "fits 992 15 0 0" },
        { 190, 2, "fits 1 1 0 0" },
        { 197, 13, "no -1 -1 0 0" },
        { 204, 5, "no -1 -1 0 0" },
        { 211, 16, "no -1 -1 0 0" },
        { 218, 8, "fits 15 15 0 0" },
        { 220, 3, "no -1 -1 0 0" },
        { 222, 17, "no -1 -1 0 0" },
        { 225, 19, "no -1 -1 0 0" },
        { 232, 11, "fits 1984 255 0 0" },
        { 239, 3, "fits 4 3 0 0" },
        { 246, 14, "no -1 -1 0 0" },
        { 253, 6, "fits 48 63 0 0" },
        { 260, 17, "no -1 -1 0 0" },
        { 267, 9, "no -1 -1 0 0" },
        { 274, 20, "fits 2047 2047 0 0" },
        { 277, 3, "no -1 -1 0 0" },
        { 281, 12, "fits 3968 255 0 0" },
        { 288, 4, "fits 3 3 0 0" },
        { 295, 15, "no -1 -1 0 0" },
        { 302, 7, "fits 120 7 0 0" },
        { 304, 2, "no -1 -1 0 0" },
        { 309, 18, "no -1 -1 0 0" },
        { 315, 3, "no -1 -1 0 0" },
        { 316, 10, "no -1 -1 0 0" },
        { 323, 2, "no -1 -1 0 0" },
        { 326, 4, "fits 6 3 0 0" },
        { 330, 13, "fits 8128 127 0 0" },
        { 334, 3, "no -1 -1 0 0" },
        { 337, 5, "no -1 -1 0 0" },
        { 344, 16, "fits 65280 255 0 0" },
        { 348, 6, "no -1 -1 0 0" },
        { 351, 8, "no -1 -1 0 0" },
        { 358, 19, "fits 1048572 7 0 0" },
        { 365, 11, "fits 1984 63 0 0" },
        { 372, 3, "no -1 -1 0 0" },
        { 379, 14, "fits 16129 255 0 0" },
        { 380, 2, "no -1 -1 0 0" },
        { 383, 4, "no -1 -1 0 0" },
        { 386, 6, "fits 56 7 0 0" },
        { 393, 17, "no -1 -1 0 0" },
        { 399, 2, "no -1 -1 0 0" },
        { 400, 9, "fits 15 15 0 0" },
    };

    const DiagnosticLines quiet;
    for (const auto& row : table)
    {
        SCOPED_TRACE ("seed " + std::to_string (row.seed) + ", " + std::to_string (row.modulesPerSet) + " modules per set");
        EXPECT_EQ (verdictOf (row.seed, row.modulesPerSet), row.verdict);
    }
}

// The search keeps the routings it traced for the searches after it on the same thread; a
// grid checked with one slot's module getting heavier, as a sweep of candidates does, answers
// as each check alone on a fresh thread.
TEST (Compiler, RoutingsKeptFromEarlierChecksChangeNoVerdict)
{
    const DiagnosticLines quiet;
    for (const std::uint32_t seed : { 3u, 11u, 29u })
        for (const int modulesPerSet : { 12, 16, 20 })
        {
            const auto base = makeCase (seed, modulesPerSet);
            const auto slotModel = (std::uint32_t) base.preset.chains[0].slots[3].modelId;
            const auto kept = base.statistics.stats.at (slotModel);
            for (int step = 0; step < 8; ++step)
            {
                auto c = base;
                c.statistics.stats[slotModel] = cost (kept.cpuPercent * (0.5f + 0.25f * (float) step), kept.pmcoBytes, kept.reusePmco, kept.hasSidechain);
                const auto answer = [&c]
                {
                    auto preset = c.preset;
                    const Compiler compiler (c.statistics);
                    std::ostringstream text;
                    text << compiler.fullCheck (preset) << ' ' << preset.layoutCode1 << ' ' << preset.layoutCode2;
                    return text.str();
                };
                const auto here = answer();
                std::string alone;
                std::thread fresh ([&] { alone = answer(); });
                fresh.join();
                SCOPED_TRACE ("seed " + std::to_string (seed) + ", " + std::to_string (modulesPerSet) + " modules, step "
                              + std::to_string (step));
                EXPECT_EQ (here, alone);
            }
        }
}

// Prints the rows of seeds 1 to 400 (the table keeps every seed whose search reaches the last
// round and every seventh of the others); run on a known-good engine to record them.
TEST (Compiler, DISABLED_PrintRecordedVerdicts)
{
    const DiagnosticLines quiet;
    for (std::uint32_t seed = 1; seed <= 400; ++seed)
    {
        const int modulesPerSet = 2 + (int) ((seed * 7) % 19);
        std::printf ("        { %u, %d, \"%s\" },\n", seed, modulesPerSet, verdictOf (seed, modulesPerSet).c_str());
    }
}

// Sixteen modules per set fill every cell without a split, the grid whose placements most
// often reach the last round of the search; seeds 401 to 440, recorded once, with the usual
// core limits and with processor limits that differ per core.
TEST (Compiler, VerdictsOfFullGridsMatchTheRecordedTable)
{
    struct Recorded
    {
        std::uint32_t seed;
        const char* verdict;
        const char* withUnequalLimits;
    };
    const Recorded table[] = {
        { 401, "fits 255 2044 0 0", "no -1 -1 0 0" },
        { 402, "fits 65280 255 0 0", "fits 65024 255 0 0" },
        { 403, "fits 65280 255 0 0", "fits 65280 255 0 0" },
        { 404, "no -1 -1 0 0", "no -1 -1 0 0" },
        { 405, "fits 255 255 0 0", "fits 65024 255 0 0" },
        { 406, "fits 65280 255 0 0", "no -1 -1 0 0" },
        { 407, "fits 65408 255 0 0", "no -1 -1 0 0" },
        { 408, "no -1 -1 0 0", "no -1 -1 0 0" },
        { 409, "no -1 -1 0 0", "no -1 -1 0 0" },
        { 410, "no -1 -1 0 0", "no -1 -1 0 0" },
        { 411, "fits 255 255 0 0", "fits 49400 255 0 0" },
        { 412, "no -1 -1 0 0", "no -1 -1 0 0" },
        { 413, "no -1 -1 0 0", "no -1 -1 0 0" },
        { 414, "fits 255 255 0 0", "no -1 -1 0 0" },
        { 415, "no -1 -1 0 0", "no -1 -1 0 0" },
        { 416, "fits 65280 255 0 0", "fits 243 127 0 0" },
        { 417, "fits 255 255 0 0", "fits 254 255 0 0" },
        { 418, "no -1 -1 0 0", "no -1 -1 0 0" },
        { 419, "fits 255 255 0 0", "fits 255 255 0 0" },
        { 420, "fits 255 65535 0 0", "fits 255 255 0 0" },
        { 421, "no -1 -1 0 0", "no -1 -1 0 0" },
        { 422, "no -1 -1 0 0", "no -1 -1 0 0" },
        { 423, "no -1 -1 0 0", "no -1 -1 0 0" },
        { 424, "no -1 -1 0 0", "no -1 -1 0 0" },
        { 425, "no -1 -1 0 0", "no -1 -1 0 0" },
        { 426, "no -1 -1 0 0", "no -1 -1 0 0" },
        { 427, "fits 255 255 0 0", "fits 255 255 0 0" },
        { 428, "no -1 -1 0 0", "no -1 -1 0 0" },
        { 429, "no -1 -1 0 0", "no -1 -1 0 0" },
        { 430, "no -1 -1 0 0", "no -1 -1 0 0" },
        { 431, "no -1 -1 0 0", "no -1 -1 0 0" },
        { 432, "fits 57592 255 0 0", "no -1 -1 0 0" },
        { 433, "fits 255 255 0 0", "fits 255 255 0 0" },
        { 434, "no -1 -1 0 0", "no -1 -1 0 0" },
        { 435, "fits 255 255 0 0", "fits 64512 255 0 0" },
        { 436, "no -1 -1 0 0", "no -1 -1 0 0" },
        { 437, "fits 65280 255 0 0", "fits 65280 255 0 0" },
        { 438, "no -1 -1 0 0", "no -1 -1 0 0" },
        { 439, "fits 65280 255 0 0", "fits 63 255 0 0" },
        { 440, "no -1 -1 0 0", "no -1 -1 0 0" },
    };

    const DiagnosticLines quiet;
    const std::array<float, 4> unequal { 90.0f, 70.0f, 96.0f, 80.0f };
    for (const auto& row : table)
    {
        SCOPED_TRACE ("seed " + std::to_string (row.seed));
        EXPECT_EQ (verdictOf (row.seed, 16), row.verdict);
        EXPECT_EQ (verdictOf (row.seed, 16, &unequal), row.withUnequalLimits);
    }
}
