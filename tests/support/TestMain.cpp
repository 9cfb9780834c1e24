// Shared entry of every test executable: a private HOME (so no test touches the
// developer's folders), a fixed time zone, JUCE's GUI-side singletons, the framework's
// registrations and, for the application's screen and program tests, the guard against
// missing styles, components, documents and pictures (ScreenLogGuard).
#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include "support/ScreenLogGuard.h"
#include "velmo_application/X11StartUpAids.h"
#include "velmo_mvc/mvc/registry/FrameworkRegistration.h"

#include <cstdlib>
#include <ctime>
#include <string>

namespace
{
std::string makePrivateHome()
{
    std::string pattern = "/tmp/malvor-home-XXXXXX";
    if (::mkdtemp (pattern.data()) == nullptr)
        return {};
    return pattern;
}
} // namespace

int main (int argc, char** argv)
{
    const auto home = makePrivateHome();
    if (! home.empty())
    {
        ::setenv ("HOME", home.c_str(), 1);
        ::unsetenv ("XDG_DATA_HOME");
        ::unsetenv ("XDG_CONFIG_HOME");
        ::unsetenv ("XDG_STATE_HOME");
        ::unsetenv ("XDG_CACHE_HOME");
    }
    ::setenv ("TZ", "UTC", 1);
    ::tzset();

    velmo::platform::ensureWindowManagerAtoms(); // windows under a bare Xvfb
    testing::InitGoogleTest (&argc, argv);
    malvor::test::ScreenLogGuard::installFor (argc > 0 ? juce::String (argv[0]) : juce::String(),
                                              testing::UnitTest::GetInstance()->listeners());
    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        velmo::mvc::registerFrameworkTypes(); // as the application does at start-up
        result = RUN_ALL_TESTS();
    }
    if (! home.empty() && std::getenv ("MALVOR_KEEP_TEST_HOME") == nullptr)
        juce::File (home).deleteRecursively();
    return result;
}
