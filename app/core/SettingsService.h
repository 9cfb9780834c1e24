#pragma once

#include "app/core/ApplicationSettings.h"
#include "app/core/ServiceEnvironment.h"
#include "app/core/SystemSettings.h"

#include <memory>

namespace velmo::malvor
{
/** Holds the application's per-user settings and the system settings. */
class SettingsService
{
public:
    /** The application's own instance, which the service provider publishes while it owns
        it, for the layers below the provider; null outside a running application. */
    static SettingsService* getCurrent() noexcept;
    static void setCurrent (SettingsService* service) noexcept;

    explicit SettingsService (ApplicationSettings::SizeSelectorProvider sizeSelectorProvider,
                              std::vector<velmo::layout::SizeSelector::Size> windowSizes = serviceEnvironment::getConfiguredWindowSizes());
    ~SettingsService();

    ApplicationSettings* getApplicationSettings() const noexcept { return applicationSettings.get(); }
    SystemSettings* getSystemSettings() const noexcept { return systemSettings.get(); }

private:
    std::unique_ptr<ApplicationSettings> applicationSettings;
    std::unique_ptr<SystemSettings> systemSettings;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SettingsService)
};
} // namespace velmo::malvor
