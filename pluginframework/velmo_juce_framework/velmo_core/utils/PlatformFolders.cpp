/*
 * Finds the per-user folders by taking an environment variable when it holds an absolute path and
 * otherwise falling back to a folder below the user's home, which itself comes from HOME first and
 * from JUCE second. The folders are only named here, not created.
 */
#include "velmo_core/utils/PlatformFolders.h"

#include <cstdlib>

namespace velmo::core
{
namespace
{
juce::File fromEnvironment (const char* variable, const char* fallbackBelowHome)
{
    // XDG says a relative path in these variables is invalid and must be ignored.
    if (const auto* value = std::getenv (variable); value != nullptr && juce::File::isAbsolutePath (value))
        return juce::File (value);
    return PlatformFolders::userHome().getChildFile (fallbackBelowHome);
}
} // namespace

juce::File PlatformFolders::userHome()
{
    // A relative HOME names no fixed folder, so JUCE's own answer is used instead.
    if (const auto* home = std::getenv ("HOME"); home != nullptr && juce::File::isAbsolutePath (home))
        return juce::File (home);
    return juce::File::getSpecialLocation (juce::File::userHomeDirectory);
}

juce::File PlatformFolders::userDataHome() { return fromEnvironment ("XDG_DATA_HOME", ".local/share"); }
juce::File PlatformFolders::userStateHome() { return fromEnvironment ("XDG_STATE_HOME", ".local/state"); }
juce::File PlatformFolders::userConfigHome() { return fromEnvironment ("XDG_CONFIG_HOME", ".config"); }
} // namespace velmo::core
