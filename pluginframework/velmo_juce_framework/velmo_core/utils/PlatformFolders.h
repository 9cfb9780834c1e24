#pragma once

#include <juce_core/juce_core.h>

namespace velmo::core
{
/** The per-user roots on Linux (XDG base directories). They stand in for the
    macOS folders: "Application Support" is the data home, "Logs" the state home,
    and the per-user settings file lives in the config home. */
struct PlatformFolders
{
    /** $XDG_DATA_HOME, or ~/.local/share */
    static juce::File userDataHome();
    /** $XDG_STATE_HOME, or ~/.local/state */
    static juce::File userStateHome();
    /** $XDG_CONFIG_HOME, or ~/.config */
    static juce::File userConfigHome();
    /** The user's home folder ($HOME). */
    static juce::File userHome();
};
} // namespace velmo::core
