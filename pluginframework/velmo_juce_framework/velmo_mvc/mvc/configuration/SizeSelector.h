#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace velmo::layout
{
/** Holds the current named window size and reports changes to one callback. */
class SizeSelector
{
public:
    struct Size
    {
        juce::String name;
        float scale = 0.0f;

        bool operator== (const Size& other) const { return name == other.name && scale == other.scale; }
        bool operator!= (const Size& other) const { return ! operator== (other); }
    };

    using Callback = std::function<void (Size)>;

    explicit SizeSelector (Callback onChange = {}) : callback (std::move (onChange)) {}

    /** Stores the size when it differs from the current one (name or exact scale) and,
        with notify, tells the callback. Selecting the current size again is silent. */
    void setSize (const Size& size, bool notify)
    {
        if (isCurrent (size))
            return;
        current = size;
        if (notify && callback)
            callback (current);
    }

    /** Whether name and scale both equal the current ones (the scale compared exactly). */
    bool isCurrent (const Size& size) const { return size == current; }
    const Size& getCurrentSize() const noexcept { return current; }

private:
    Callback callback;
    Size current;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SizeSelector)
};
} // namespace velmo::layout
