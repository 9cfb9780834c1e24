#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmo::malvor::debugger
{
/** The debug panel's directory tab; its content comes with the debug panels. */
class DirectoryTabComponent : public juce::Component
{
public:
    DirectoryTabComponent() { setName ("Directory"); }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DirectoryTabComponent)
};
} // namespace velmo::malvor::debugger
