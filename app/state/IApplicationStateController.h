#pragma once

namespace velmo::malvor::common
{
/** The root state controller as the rest of the application sees it. */
class IApplicationStateController
{
public:
    virtual ~IApplicationStateController() = default;

    /** True when the application may quit now; otherwise posts
        "applicationQuitRequestedNotification" and answers false. */
    virtual bool requestQuit() = 0;
};
} // namespace velmo::malvor::common
