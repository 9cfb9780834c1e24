#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace velmo::malvor::common
{
/** The root state controller as the rest of the application sees it. */
class IApplicationStateController
{
public:
    virtual ~IApplicationStateController() = default;

    /** True when the application may quit now; otherwise posts
        "applicationQuitRequestedNotification" (delivered later) and answers false. */
    virtual bool requestQuit() = 0;
    /** The configured window sizes' names, in configuration order. */
    virtual std::vector<juce::String> getWindowSizeList() const = 0;
    /** Whether the window has the configured size at the index; false without window or
        for an index out of range. */
    virtual bool isWindowSizeSelected (size_t index) const = 0;
    /** Applies the configured size at the index and shows a toast; false, without toast,
        without window or for an index out of range. */
    virtual bool setWindowSize (size_t index) = 0;
};
} // namespace velmo::malvor::common
