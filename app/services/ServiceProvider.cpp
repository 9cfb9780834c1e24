#include "app/services/ServiceProvider.h"

#include "app/audio/AudioService.h"
#include "app/cloud/CloudService.h"
#include "app/cloud/DeploymentSettings.h"
#include "app/core/MakerContactSettings.h"
#include "app/core/NotificationService.h"
#include "app/core/SettingsService.h"
#include "app/core/ShortcutsService.h"
#include "app/program/ModelService.h"
#include "app/usb/UsbService.h"
#include "velmo_mvc_controllers/manager/Manager.h"

namespace velmo::malvor
{
JUCE_IMPLEMENT_SINGLETON (ServiceProvider)

ServiceProvider::ServiceProvider() = default;

ServiceProvider::~ServiceProvider()
{
    // Gone as a whole: no service is reached through the provider or as the current one
    // while they are deleted.
    clearSingletonInstance();
    ModelService::setCurrent (nullptr);
    CloudService::setCurrent (nullptr);
    AudioService::setCurrent (nullptr);
    UsbService::setCurrent (nullptr);
    ShortcutsService::setCurrent (nullptr);
    SettingsService::setCurrent (nullptr);
    deleteServices();
}

void ServiceProvider::initialize (velmo::mvc::Manager& manager)
{
    if (auto* notifications = NotificationService::getInstance())
        notifications->setNotificationManager (manager.getNotificationManager().get());

    settings = std::make_unique<SettingsService> ([&manager] { return manager.getSizeSelector(); });
    SettingsService::setCurrent (settings.get());
    shortcuts = std::make_unique<ShortcutsService> (*manager.getKeyboardShortcutsManager());
    ShortcutsService::setCurrent (shortcuts.get());
    usb = std::make_unique<UsbService>();
    UsbService::setCurrent (usb.get());
    audio = std::make_unique<AudioService>();
    AudioService::setCurrent (audio.get());
    // The cloud deployment's addresses and key are the user's settings.
    if (auto* file = settings->getApplicationSettings()->getUserSettingsFile())
    {
        cloud::DeploymentSettings::setCurrent (cloud::DeploymentSettings::read (*file));
        // The maker's addresses the settings pages show: the user's settings, or our defaults.
        MakerContactSettings::setCurrent (MakerContactSettings::read (*file));
    }
    cloud = std::make_unique<CloudService>();
    CloudService::setCurrent (cloud.get());
    manager.loadApplicationModel();
    model = std::make_unique<ModelService> (manager.getApplicationModel());
    ModelService::setCurrent (model.get());
}

void ServiceProvider::deleteServices()
{
    // Each service stops being the current one before it goes, so the layers below never
    // reach a service being destroyed.
    ModelService::setCurrent (nullptr);
    model.reset();
    CloudService::setCurrent (nullptr);
    cloud.reset();
    AudioService::setCurrent (nullptr);
    audio.reset();
    UsbService::setCurrent (nullptr);
    usb.reset();
    ShortcutsService::setCurrent (nullptr);
    shortcuts.reset();
    SettingsService::setCurrent (nullptr);
    settings.reset();
}

void ServiceProvider::shutdown()
{
    deleteServices();
    if (auto* notifications = NotificationService::getInstanceWithoutCreating())
        notifications->setNotificationManager (nullptr);
}
} // namespace velmo::malvor
