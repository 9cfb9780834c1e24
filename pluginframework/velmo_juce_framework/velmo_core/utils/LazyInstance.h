#pragma once

#include <atomic>
#include <mutex>
#include <thread>

namespace velmo
{
/** The one instance of a process-wide object, made on first use from any thread. Threads that
    ask while another one is making it wait for that instance; a call made from inside its own
    constructor (on the making thread) gets nullptr instead of a second instance. The object
    clears the slot from its destructor. */
template <typename T>
class LazyInstance
{
public:
    template <typename Make>
    T* get (Make&& make)
    {
        if (auto* made = instance.load (std::memory_order_acquire))
            return made;

        if (makingThread.load() == std::this_thread::get_id())
            return nullptr;

        const std::lock_guard<std::mutex> guard (lock);

        if (auto* made = instance.load (std::memory_order_acquire))
            return made;

        makingThread = std::this_thread::get_id();
        auto* made = make();
        makingThread = std::thread::id();
        instance.store (made, std::memory_order_release);
        return made;
    }

    void clear() noexcept { instance = nullptr; }

private:
    std::atomic<T*> instance { nullptr };
    std::atomic<std::thread::id> makingThread {};
    std::mutex lock;
};
} // namespace velmo
