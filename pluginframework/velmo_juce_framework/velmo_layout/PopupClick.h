#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmo::layout
{
/** Whether a press opens a popup menu rather than clicking: JUCE's isPopupMenu, the right
    button (and on macOS a click with ctrl held). On Linux and Windows ctrl is the command
    key, so a ctrl-click stays a click. Every widget of the framework asks this. */
bool isPopupClick (const juce::ModifierKeys& modifiers) noexcept;
} // namespace velmo::layout
