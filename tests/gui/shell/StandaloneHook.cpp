// These tests drive the application object as the program does, so JUCE sees a stand-alone
// application: among other things it then installs its X error handlers (without them a
// harmless X error from a query with no window manager running ends the process).
#include <juce_events/juce_events.h>

namespace
{
juce::JUCEApplicationBase* noApplication() { return nullptr; }
const bool standalone = (juce::JUCEApplicationBase::createInstance = &noApplication, true);
} // namespace
