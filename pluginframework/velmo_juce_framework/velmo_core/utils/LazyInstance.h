#pragma once

#include <atomic>
#include <mutex>

namespace velmo
{
/** The one instance of a process-wide object, made on first use from any thread. A call made
    while the instance is being constructed (from inside its constructor) gets nullptr instead
    of a second instance. The object clears the slot from its destructor. */
template <typename T>
class LazyInstance
{
public:
    template <typename Make>
    T* get (Make&& make)
    {
        if (auto* made = instance.load())
            return made;

        if (constructing.load())
            return nullptr;

        const std::lock_guard<std::mutex> guard (lock);

        if (auto* made = instance.load())
            return made;

        constructing = true;
        auto* made = make();
        constructing = false;
        instance = made;
        return made;
    }

    void clear() noexcept { instance = nullptr; }

private:
    std::atomic<T*> instance { nullptr };
    std::atomic<bool> constructing { false };
    std::mutex lock;
};
} // namespace velmo
