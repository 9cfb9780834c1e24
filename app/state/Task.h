#pragma once

namespace velmo::malvor::common
{
/** A one-shot job: made on its caller's stack for one user action and executed at once; it
    sends its requests to the unit and returns without waiting for the answers. */
class Task
{
public:
    virtual ~Task() = default;
    virtual void execute() = 0;
};
} // namespace velmo::malvor::common
