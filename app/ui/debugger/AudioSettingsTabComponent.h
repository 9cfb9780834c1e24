#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmo::malvor::debugger
{
/** The debug panel's audio settings tab; its content comes with the debug panels. */
class AudioSettingsTabComponent : public juce::Component
{
public:
    AudioSettingsTabComponent() { setName ("Audio settings"); }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AudioSettingsTabComponent)
};
} // namespace velmo::malvor::debugger
