#pragma once

#include <juce_events/juce_events.h>

#include <mutex>

namespace velmo
{
/** A process-wide T that holds JUCE objects (cursors, drawables, images, property records): made
    on first use and deleted with JUCE's other DeletedAtShutdown objects, while JUCE still runs,
    instead of by a static destructor after JUCE has shut down. Asked for again after that, it
    is made afresh. */
template <typename T>
class ShutdownHeld : private juce::DeletedAtShutdown
{
public:
    static T& get()
    {
        const std::scoped_lock lock (creation());
        if (instance == nullptr)
            instance = new ShutdownHeld();
        return instance->value;
    }

    ~ShutdownHeld() override
    {
        const std::scoped_lock lock (creation());
        if (instance == this)
            instance = nullptr;
    }

private:
    ShutdownHeld() = default;

    static std::mutex& creation()
    {
        static std::mutex mutex;
        return mutex;
    }

    T value;
    static inline ShutdownHeld* instance = nullptr;

    JUCE_DECLARE_NON_COPYABLE (ShutdownHeld)
};
} // namespace velmo
