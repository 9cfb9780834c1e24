#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace velmo::malvor::common
{
/** Puts text on the system clipboard. Tests put a recorder in its place. */
class ClipboardWriter
{
public:
    using Writer = std::function<void (const juce::String&)>;

    static void copy (const juce::String& text);
    /** Replaces the system clipboard; an empty writer puts it back. */
    static void setWriter (Writer writer);
};
} // namespace velmo::malvor::common
