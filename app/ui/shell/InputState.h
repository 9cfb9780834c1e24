#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <utility>

namespace velmo::malvor::common
{
/** Where the shell reads the keyboard's modifier keys at the moment an action runs: JUCE's
    current modifiers, or what a test sets in their place. JUCE's command modifier is the
    Ctrl key on Linux. Message thread only. */
class InputState
{
public:
    using Source = std::function<juce::ModifierKeys()>;

    static juce::ModifierKeys getCurrentModifiers()
    {
        const auto& source = sourceSlot();
        return source ? source() : juce::ModifierKeys::getCurrentModifiers();
    }

    static bool isCommandDown() { return getCurrentModifiers().isCommandDown(); }

    /** Replaces the source while it lives; an empty source gives JUCE's back. */
    class ScopedSource
    {
    public:
        explicit ScopedSource (Source source) : previous (std::exchange (sourceSlot(), std::move (source))) {}
        ~ScopedSource() { sourceSlot() = std::move (previous); }

    private:
        Source previous;
        JUCE_DECLARE_NON_COPYABLE (ScopedSource)
    };

private:
    static Source& sourceSlot()
    {
        static Source source;
        return source;
    }
};
} // namespace velmo::malvor::common
