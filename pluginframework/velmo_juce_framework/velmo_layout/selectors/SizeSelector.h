#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace velmo::layout
{
/** The current named window size, shared between the window and the views that offer sizes. */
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

    explicit SizeSelector (Callback onChange) : callback (std::move (onChange)) {}

    /** Stores the size when it differs from the current one; notifies only when asked to. */
    void setSize (const Size& size, bool notify)
    {
        if (size == current)
            return;
        current = size;
        if (notify && callback)
            callback (current);
    }

    bool isCurrentSize (const Size& size) const { return size == current; }
    const Size& getCurrentSize() const noexcept { return current; }

private:
    Callback callback;
    Size current;

    JUCE_LEAK_DETECTOR (SizeSelector)
};
} // namespace velmo::layout
