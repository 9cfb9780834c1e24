/*
 * Owns the application settings and the system settings for as long as it lives, and keeps one
 * process-wide pointer through which other layers reach the published instance. That pointer owns
 * nothing.
 */
#include "app/core/SettingsService.h"

#include <atomic>

namespace velmo::malvor
{
namespace
{
    std::atomic<SettingsService*> currentSettingsService { nullptr };
}

SettingsService* SettingsService::getCurrent() noexcept { return currentSettingsService.load(); }
void SettingsService::setCurrent (SettingsService* service) noexcept { currentSettingsService.store (service); }

SettingsService::SettingsService (ApplicationSettings::SizeSelectorProvider provider, std::vector<velmo::layout::SizeSelector::Size> windowSizes)
    : applicationSettings (std::make_unique<ApplicationSettings> (std::move (provider), std::move (windowSizes))),
      systemSettings (std::make_unique<SystemSettings>())
{
}

// Members go in reverse order of creation.
SettingsService::~SettingsService()
{
    // Application settings can still be reached through the getter while the system settings are
    // being destroyed.
    systemSettings.reset();
    applicationSettings.reset();
}
} // namespace velmo::malvor
