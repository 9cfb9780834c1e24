/*
 * Supplies the default link clock over steady_clock, whose readings are useful only as
 * differences, not as dates.
 */
#include "app/usb/HidBackend.h"

#include <thread>

namespace velmo::malvor::usb
{
namespace
{
class SystemLinkClock final : public LinkClock
{
public:
    std::chrono::nanoseconds now() override
    {
        return std::chrono::duration_cast<std::chrono::nanoseconds> (std::chrono::steady_clock::now().time_since_epoch());
    }

    void sleep (int milliseconds) override { std::this_thread::sleep_for (std::chrono::milliseconds (milliseconds)); }
};
} // namespace

LinkClock& LinkClock::system()
{
    // Built on the first call; C++ makes that initialisation thread-safe, and callers share the
    // object.
    static SystemLinkClock clock;
    return clock;
}
} // namespace velmo::malvor::usb
