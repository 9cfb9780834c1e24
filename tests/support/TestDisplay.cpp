/*
 * Gives the process an X display of its own by taking an exclusive flock on one file per display,
 * then writes the winner into DISPLAY. The candidates are tried in their listed order without
 * blocking. When all of them are held, the process id selects one and the process sleeps on that
 * lock. If even that lock fails, a line goes to stderr and the display is used all the same.
 */
#include "support/TestDisplay.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace malvor::test
{
namespace
{
std::vector<std::string> displaysToShare()
{
    std::vector<std::string> displays;
    if (const auto* listed = std::getenv ("MALVOR_TEST_DISPLAYS"))
    {
        // Splits at any white space, so a list of blanks gives no entries and DISPLAY is used
        // instead.
        std::istringstream words (listed);
        for (std::string word; words >> word;)
            displays.push_back (word);
    }
    if (displays.empty())
        if (const auto* given = std::getenv ("DISPLAY"); given != nullptr && *given != '\0')
            displays.emplace_back (given);
    return displays;
}

std::string lockFileOf (const std::string& display)
{
    std::string name = "/tmp/malvor-test-display";
    // ":91" gives /tmp/malvor-test-display_91.lock. The cast keeps a negative char out of isalnum,
    // where it would be undefined.
    for (const char c : display)
        name += std::isalnum (static_cast<unsigned char> (c)) ? c : '_';
    return name + ".lock";
}

/** The open lock file of the display, or -1. The descriptor stays open for the process's life:
    closing it would give the display up. */
int openLock (const std::string& display)
{
    return ::open (lockFileOf (display).c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0666);
}

bool listsTestsOnly (int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strncmp (argv[i], "--gtest_list_tests", 18) == 0)
            return true;
    return false;
}
} // namespace

void TestDisplay::claimFor (int argc, char** argv)
{
    if (std::getenv ("MALVOR_TEST_OWNS_DISPLAY") == nullptr || listsTestsOnly (argc, argv))
        return;
    const auto displays = displaysToShare();
    if (displays.empty())
        return;

    for (const auto& display : displays)
    {
        const int lock = openLock (display);
        if (lock >= 0 && ::flock (lock, LOCK_EX | LOCK_NB) == 0)
        {
            ::setenv ("DISPLAY", display.c_str(), 1);
            return;
        }
        // Closing this descriptor leaves the holder's lock alone, since flock belongs to the
        // holder's own open file.
        if (lock >= 0)
            ::close (lock);
    }

    // Every display is taken: wait for one, spread over them by process.
    const auto& display = displays[static_cast<size_t> (::getpid()) % displays.size()];
    // With three displays, process 1234 waits for index 1234 % 3 = 1, the second one.
    const int lock = openLock (display);
    if (lock < 0 || ::flock (lock, LOCK_EX) != 0)
    {
        std::fprintf (stderr, "Test display %s: its lock file %s cannot be taken; running on it unshared\n", display.c_str(),
                      lockFileOf (display).c_str());
    }
    ::setenv ("DISPLAY", display.c_str(), 1);
}
} // namespace malvor::test
