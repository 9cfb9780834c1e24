#pragma once
// The one program a benchmark file drives, made on first use and shut down before the
// process' own statics go (JUCE's among them).
#include <cstdlib>

namespace malvor::bench
{
template <typename Program>
Program& sharedProgram()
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
