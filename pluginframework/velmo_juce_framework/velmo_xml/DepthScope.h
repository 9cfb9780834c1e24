#pragma once

namespace velmo::xml
{
/** Counts one more level of element nesting while a recursive step runs, and one less when it
    returns, whichever way it returns. */
class DepthScope
{
public:
    explicit DepthScope (int& counter) noexcept : depth (counter) { ++depth; }
    ~DepthScope() { --depth; }

    DepthScope (const DepthScope&) = delete;
    DepthScope& operator= (const DepthScope&) = delete;

private:
    int& depth;
};
} // namespace velmo::xml
