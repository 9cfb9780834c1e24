#pragma once

#include "app/conversion/PresetOutcomeWarning.h"

#include <optional>

namespace velmo::malvor::common
{
/** One converted preset's path on the unit and at most one impulse-response warning per
    channel: each side keeps the first warning of its channel. Written by the conversion job,
    read by the window once the job is reported complete. */
struct PresetOutcomeWarningLatchPair
{
    juce::String presetPath;
    std::optional<PresetOutcomeWarning> left;
    std::optional<PresetOutcomeWarning> right;

    /** Stores the warning on its channel's side when that side is still empty; answers whether
        it was stored. */
    bool latch (const PresetOutcomeWarning& warning)
    {
        auto& side = warning.channel == PresetOutcomeWarning::left ? left : right;
        if (side.has_value())
            return false;
        side = warning;
        return true;
    }
};
} // namespace velmo::malvor::common
