// The process entry: hands the platform's application runner the factory of the application
// object and runs its event loop.
#include "Product/Resources/ApplicationResources.h"
#include "app/application/MalvorManager.h"
#include "velmo_application/Application.h"
#include "velmo_application/X11StartUpAids.h"

namespace
{
juce::JUCEApplicationBase* createApplication()
{
    // Before the runner asks the application anything, so the configuration finds its document.
    velmo::application::setResourceLookupFunction (velmo::malvor::getApplicationResource);
    return new velmo::application::Application<velmo::malvor::MalvorManager>();
}
} // namespace

int main (int argc, char* argv[])
{
    velmo::platform::ensureWindowManagerAtoms(); // a close request must be recognisable without a window manager
    juce::JUCEApplicationBase::createInstance = &createApplication;
    return juce::JUCEApplicationBase::main (argc, (const char**) argv);
}
