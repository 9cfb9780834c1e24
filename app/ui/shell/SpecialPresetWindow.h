#pragma once
// The stored-preset window that block panels and capture steps open over the whole
// interface: a modal child of the root controller that lists the sources the main model's
// "specialPresets/specialPresetsBrowser" names. The caller fills that model, then opens it.

#include <juce_graphics/juce_graphics.h>

namespace velmo::mvc
{
class ViewController;
}

namespace velmo::malvor::common
{
inline constexpr const char* specialPresetWindowName = "specialPresetWindowViewController";

/** Closes the root controller's stored-preset window when one is open. */
void closeSpecialPresetWindow (velmo::mvc::ViewController& controller);

/** Closes an open stored-preset window and opens a new one for the browser model the caller
    has filled, with that header (written into the browser model, where the window reads it:
    "headerCategory", "headerTitle", "headerColour" as ARGB hex, "headerSuffix"). Answers
    whether a window was asked for; a program without the window class logs and opens none. */
bool openSpecialPresetWindow (velmo::mvc::ViewController& controller, const juce::String& category, const juce::String& title,
                              juce::Colour colour, const juce::String& suffix);
} // namespace velmo::malvor::common
