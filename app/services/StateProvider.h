#pragma once

#include "app/state/ApplicationStateController.h"

#include <juce_events/juce_events.h>

#include <memory>

namespace velmo::mvc
{
class Manager;
}

namespace velmo::malvor
{
class ICurrentPresetState;
class IPresetsQueries;
namespace common
{
class DirectoryStateController;
}

/** Starts and stops the application state: the per-user folders, the services and the root
    application state controller. */
class StateProvider : public juce::DeletedAtShutdown
{
public:
    ~StateProvider() override;

    void start (velmo::mvc::Manager& manager);
    void stop();
    bool isStarted() const noexcept { return applicationStateController != nullptr; }

    // Between start and stop, on the message thread.
    common::IApplicationStateController& getApplicationStateController();
    common::IConnectionStateController& getConnectionStateController();
    /** The current unit's directory state controller; null while no unit is current. */
    common::DirectoryStateController* getDirectoryStateController();
    /** The current unit's library queries; null while no unit is current. */
    ICurrentPresetState* getCurrentPresetState();
    IPresetsQueries* getPresetsQueries();

    JUCE_DECLARE_SINGLETON (StateProvider, false)

private:
    StateProvider() = default;

    std::shared_ptr<common::ApplicationStateController> applicationStateController;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StateProvider)
};
} // namespace velmo::malvor
