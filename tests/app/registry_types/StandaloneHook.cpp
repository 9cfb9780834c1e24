// The program runs as a stand-alone application: so do these tests, for the build filter of
// the view-controller creators.
#include <juce_events/juce_events.h>

namespace
{
juce::JUCEApplicationBase* noApplication() { return nullptr; }
const bool standalone = (juce::JUCEApplicationBase::createInstance = &noApplication, true);
} // namespace
