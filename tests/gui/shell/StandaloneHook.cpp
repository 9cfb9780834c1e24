// These tests drive the application object as the program does, so JUCE sees a stand-alone
// application: it installs its X error handlers, and the window's viewport takes keyboard focus.
#include <juce_events/juce_events.h>

namespace
{
juce::JUCEApplicationBase* noApplication() { return nullptr; }
const bool standalone = (juce::JUCEApplicationBase::createInstance = &noApplication, true);
} // namespace
