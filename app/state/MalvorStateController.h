#pragma once

#include "app/core/Object.h"

#include <juce_core/juce_core.h>

#include <functional>

namespace velmo::malvor::common
{
/** Base of the application's state controllers: made with std::make_shared only. When
    it goes, every notification observer it registered goes with it, so the notification
    manager never calls a destroyed controller. */
class MalvorStateController : public Object
{
public:
    MalvorStateController() = default;
    ~MalvorStateController() override;

protected:
    /** Registers the handler, under this controller, for the notification of the name with
        the application's notification service; nothing while there is no service. */
    void observeNotification (const char* name, std::function<void (const juce::var&)> handler);
};
} // namespace velmo::malvor::common
