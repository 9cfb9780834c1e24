#include "app/core/SettingsService.h"

namespace velmo::malvor
{
SettingsService::SettingsService (ApplicationSettings::SizeSelectorProvider provider, std::vector<velmo::layout::SizeSelector::Size> windowSizes)
    : applicationSettings (std::make_unique<ApplicationSettings> (std::move (provider), std::move (windowSizes))),
      systemSettings (std::make_unique<SystemSettings>())
{
}

// Members go in reverse order of creation.
SettingsService::~SettingsService()
{
    systemSettings.reset();
    applicationSettings.reset();
}
} // namespace velmo::malvor
