#pragma once

#include <atomic>

namespace velmo::malvor::cloud::rest::details
{
/** The requests of one owner (an environment's manager, a transport): ending it cancels
    every exchange running in it at once (its stream is closed) and refuses any opened
    later, and nothing they would still answer is delivered. Shared by the owner and its
    running requests. */
class RequestScope
{
public:
    RequestScope() = default;

    bool hasEnded() const noexcept { return ended.load(); }

    /** Any thread; ends the scope once and for all. */
    void end();

private:
    std::atomic<bool> ended { false };

    RequestScope (const RequestScope&) = delete;
    RequestScope& operator= (const RequestScope&) = delete;
};
} // namespace velmo::malvor::cloud::rest::details
