#pragma once

#include "velmo_mvc_controllers/shortcuts/KeyboardShortcutsManager.h"

#include <gtest/gtest.h>

namespace malvor::test
{
/** Whether the shortcut registered under the identifier is active now; a test failure (and
    false) when nothing is registered under it. */
inline bool isShortcutActive (velmo::mvc::KeyboardShortcutsManager& shortcuts, const juce::String& identifier)
{
    const auto& list = shortcuts.getShortcuts();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].identifier == identifier)
            return shortcuts.isShortcutActive (i);
    ADD_FAILURE() << "not registered: " << identifier;
    return false;
}
} // namespace malvor::test
