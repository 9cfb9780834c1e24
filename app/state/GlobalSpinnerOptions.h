#pragma once

#include <juce_core/juce_core.h>

namespace velmo::malvor::common
{
/** How the global spinner is shown: its id, the delay after which it hides itself (0: never)
    and whether the keyboard shortcuts are blocked while it is up. */
class GlobalSpinnerOptions : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<GlobalSpinnerOptions>;

    GlobalSpinnerOptions() = default;
    explicit GlobalSpinnerOptions (const juce::String& id) : spinnerId (id) {}

    GlobalSpinnerOptions& withDelayMs (int ms)
    {
        delayMs = ms;
        return *this;
    }

    juce::String spinnerId;
    int delayMs = 0;
    bool blocksShortcuts = true;
};
} // namespace velmo::malvor::common
