#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <mutex>

namespace velmo::malvor::common
{
/** The impulse-response files the conversion jobs found the unit lacks, in the order they were
    found, each once; the converter window uploads them. Any thread: every access holds the lock. */
class PendingIRUploads
{
public:
    enum class Queued
    {
        added,   // newly in the set
        already, // in the set before
        refused  // not in the set, and the reservation refused it
    };

    /** Adds the absolute path unless it is there already; a new path is added only when
        reserve (called under the lock, once) answers true. */
    Queued add (const juce::String& path, const std::function<bool()>& reserve)
    {
        const std::scoped_lock held (lock);
        if (files.contains (path))
            return Queued::already;
        if (reserve && ! reserve())
            return Queued::refused;
        files.add (path);
        return Queued::added;
    }

    juce::StringArray getFiles() const
    {
        const std::scoped_lock held (lock);
        return files;
    }

    void clear()
    {
        const std::scoped_lock held (lock);
        files.clear();
    }

private:
    mutable std::mutex lock;
    juce::StringArray files;
};
} // namespace velmo::malvor::common
