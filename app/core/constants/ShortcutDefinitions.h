/*
 * Builds one constant lookup table, keyed by number, whose rows carry a key, its modifiers and the
 * groups the shortcut belongs to. The enumerators serve as the keys, and each row copies the
 * modifier and group constants above it. Those constants must stay declared before the table,
 * because initialisation follows declaration order here.
 */
#pragma once
// The fixed application-wide shortcuts (window sizes, undo, redo), with the
// modifier constants and the shortcut group names their rows use. Command is
// ctrl on Linux: the constants come from juce::ModifierKeys names.

#include <juce_gui_basics/juce_gui_basics.h>

#include <unordered_map>
#include <vector>

namespace velmo::malvor::shortcuts
{
inline const juce::ModifierKeys noModifier { juce::ModifierKeys::noModifiers };
inline const juce::ModifierKeys optionModifier { juce::ModifierKeys::altModifier };
inline const juce::ModifierKeys commandModifier { juce::ModifierKeys::commandModifier };
inline const juce::ModifierKeys shiftModifier { juce::ModifierKeys::shiftModifier };
// The two flags are ORed into one value, so redo can share the 'z' key with undo and differ only
// by shift.
inline const juce::ModifierKeys commandShiftModifier { juce::ModifierKeys::commandModifier | juce::ModifierKeys::shiftModifier };

inline const juce::String globalGroup { "global" };
inline const juce::String gridGroup { "grid" };
inline const juce::String directoryGroup { "directory" };
inline const juce::String looperPanelGroup { "looperPanel" };
inline const juce::String blockingModalGroup { "blockingModal" };
inline const juce::String blockingLooperGroup { "blockingLooper" };
inline const juce::String sceneGroup { "scene" };
inline const juce::String deviceGroup { "device" };
inline const juce::String sectionGroup { "section" };

/** The numbers callers ask the shortcuts service for. */
enum FixedShortcut : juce::int64
{
    // The enum is unscoped with the map's key type underneath, so an enumerator converts to a key
    // without a cast.
    smallWindowSize = 1,
    medWindowSize = 2,
    largeWindowSize = 3,
    xlargeWindowSize = 4,
    xxlargeWindowSize = 5,
    undo = 6,
    redo = 7
};

// Rows fill this aggregate by position, so reordering fields means reordering every row.
struct ShortcutDefinition
{
    juce::String identifier;
    juce::String displayName;
    int keyCode = 0;
    juce::ModifierKeys modifiers;
    std::vector<juce::String> groups;
};

// Keys must be unique: a repeated number would be dropped silently. The map is const, so look up
// with find() or at(), not operator[].
inline const std::unordered_map<juce::int64, ShortcutDefinition> shortcutDefinitions {
    { smallWindowSize, { "smallWindowSize", "Make Small", '5', commandModifier, { globalGroup } } },
    { medWindowSize, { "medWindowSize", "Make Medium", '6', commandModifier, { globalGroup } } },
    { largeWindowSize, { "largeWindowSize", "Make Large", '7', commandModifier, { globalGroup } } },
    { xlargeWindowSize, { "xlargeWindowSize", "Make X Large", '8', commandModifier, { globalGroup } } },
    { xxlargeWindowSize, { "xxlargeWindowSize", "Make XX Large", '9', commandModifier, { globalGroup } } },
    { undo, { "undo", "Undo", 'z', commandModifier, { gridGroup, directoryGroup, blockingModalGroup } } },
    { redo, { "redo", "Redo", 'z', commandShiftModifier, { gridGroup, directoryGroup, blockingModalGroup } } },
};
} // namespace velmo::malvor::shortcuts
