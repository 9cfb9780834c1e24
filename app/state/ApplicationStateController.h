#pragma once

#include "app/state/ConnectionStateController.h"
#include "app/state/IApplicationStateController.h"

#include <memory>

namespace velmo::malvor::common
{
/** The root of the application state: owns the connection state controller, decides whether
    the application may quit now, and applies the configured window sizes (ctrl+5 to ctrl+9).
    Made with std::make_shared; message thread only. */
class ApplicationStateController : public MalvorStateController, public IApplicationStateController
{
public:
    ApplicationStateController();
    ~ApplicationStateController() override;

    /** The running application's root, which the state provider publishes between its start
        and stop, for the state controllers that need the current unit's; null otherwise.
        Message thread only. */
    static ApplicationStateController* getCurrent() noexcept;
    static void setCurrent (ApplicationStateController* controller) noexcept;

    bool requestQuit() override;
    std::vector<juce::String> getWindowSizeList() const override { return windowSizeNames; }
    bool isWindowSizeSelected (size_t index) const override;
    bool setWindowSize (size_t index) override;

    IConnectionStateController& getConnectionStateController() noexcept { return *connectionStateController; }

private:
    void registerShortcuts();

    std::shared_ptr<ConnectionStateController> connectionStateController;
    std::vector<juce::String> windowSizeNames;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ApplicationStateController)
};
} // namespace velmo::malvor::common
