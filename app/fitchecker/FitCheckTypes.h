#pragma once
// The records that pass between the fit-check state, its runners and its pool.

#include "app/fitchecker/PresetData.h"

#include <cstdint>
#include <functional>
#include <set>

namespace velmo::malvor::modelRepo
{
class Repository;
}

namespace velmo::malvor::dsp
{
class Compiler;
}

namespace velmo::malvor::fitchecker
{
/** A grid position: chain 0 to 3 and column 0 to 7; (-1, -1) is no slot. */
struct Slot
{
    std::int64_t chain = -1;
    std::int64_t column = -1;

    bool operator== (const Slot&) const = default;
};

/** One answer of a check. The generation is that of the check that produced it: the
    state drops an answer whose generation its results have left behind. */
struct EmitInfo
{
    Slot slot;
    std::uint32_t modelId = 0;
    bool fits = false;
    std::uint64_t generation = 0;
};

/** What every runner of one fit-check state shares. */
struct RunnerConfiguration
{
    modelRepo::Repository* repository = nullptr;
    const dsp::Compiler* compiler = nullptr;
    std::function<void (const EmitInfo&)> emitInfo;
};

/** One check request. */
struct CheckInfo
{
    dsp::PresetData preset;
    Slot slot;
    std::set<std::uint32_t> candidates;
    std::uint64_t generation = 0;
};
} // namespace velmo::malvor::fitchecker
