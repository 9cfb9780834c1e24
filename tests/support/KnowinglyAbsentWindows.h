#pragma once
// The windows that the program opens, or names, before the subsystem that builds them has
// landed. Their missing controllers, layouts and documents are the only missing names that
// ScreenLogGuard and the shipped-resources test excuse. Remove a row when its window lands
// (and the tests then check that window like any other).

#include <juce_core/juce_core.h>

#include <vector>

namespace malvor::test
{
struct KnowinglyAbsentWindow
{
    /** What the window is called in the program's log lines: its controller type, its
        definition or layout document. A log line or name holding one of them is excused. */
    juce::StringArray names;
    /** The subsystem that builds it. */
    const char* waitsFor;
};

inline const std::vector<KnowinglyAbsentWindow>& knowinglyAbsentWindows()
{
    static const std::vector<KnowinglyAbsentWindow> table {
    };
    return table;
}

/** The row whose names the text holds; null when none does. */
inline const KnowinglyAbsentWindow* findKnowinglyAbsentWindow (const juce::String& text)
{
    for (const auto& row : knowinglyAbsentWindows())
        for (const auto& name : row.names)
            if (text.contains (name))
                return &row;
    return nullptr;
}
} // namespace malvor::test
