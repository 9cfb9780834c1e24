#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

namespace velmo::malvor::common
{
/** One backup as the backups page lists it. */
struct BackupListEntry
{
    juce::String name;
    /** The cloud backup's key or the local backup's file. */
    juce::String key;
    juce::String dateText;
    juce::String downloadDateText;
    std::int64_t timestamp = 0;
    std::int64_t downloadTime = 0;
};
} // namespace velmo::malvor::common
