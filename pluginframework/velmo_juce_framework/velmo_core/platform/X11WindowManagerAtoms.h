#pragma once

namespace velmo::platform
{
/** A bare X server (Xvfb without a window manager) lacks the window-manager atoms
    that JUCE 7 sets on new windows without checking, and the first window then
    dies with BadAtom. This creates them before JUCE opens its own connection and
    keeps one connection open for the life of the process, because the server
    forgets its atoms when its last client leaves. Does nothing without a display;
    safe to call more than once. */
void ensureWindowManagerAtoms();
} // namespace velmo::platform
