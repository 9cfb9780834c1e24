#pragma once
// The one running program of a bench process, made when a benchmark first asks for it and shut
// down at exit, before the process' own statics go (JUCE's among them).

#include <cstdlib>

namespace malvor::bench
{
template <typename Program>
Program& programOnFirstUse()
{
    static Program* shared = nullptr;
    if (shared == nullptr)
    {
        shared = new Program();
        std::atexit ([] {
            delete shared;
            shared = nullptr;
        });
    }
    return *shared;
}
} // namespace malvor::bench
