/*
 * Builds the application's services from the framework's manager and takes them down again.
 * Settings come first, because the cloud addresses and key are read from the settings file before
 * the cloud service is made. Teardown runs the other way round, and both shutdown and the
 * destructor go through it.
 */
#include "app/core/ServiceProvider.h"

#include "app/audio/AudioService.h"
#include "app/cloud/DeploymentSettings.h"
#include "app/core/MakerContactSettings.h"
#include "app/core/CloudService.h"
#include "app/core/ModelService.h"
#include "app/core/NotificationService.h"
#include "app/core/SettingsService.h"
#include "app/core/ShortcutsService.h"
#include "app/core/UsbService.h"
#include "velmo_mvc_controllers/manager/Manager.h"

namespace velmo::malvor
{
JUCE_IMPLEMENT_SINGLETON (ServiceProvider)

ServiceProvider::ServiceProvider() = default;

ServiceProvider::~ServiceProvider()
{
    clearSingletonInstance();
    deleteServices();
}

void ServiceProvider::initialize (velmo::mvc::Manager& manager)
{
    if (auto* notifications = NotificationService::getInstance())
        notifications->setNotificationManager (manager.getNotificationManager().get());

    // The lambda keeps a reference to the manager and asks for the size selector on each call, so
    // the manager must outlive the settings.
    settings = std::make_unique<SettingsService> ([&manager] { return manager.getSizeSelector(); });
    shortcuts = std::make_unique<ShortcutsService> (*manager.getKeyboardShortcutsManager());
    usb = std::make_unique<UsbService>();
    audio = std::make_unique<AudioService>();
    // The cloud deployment's addresses and key are the user's settings.
    if (auto* file = settings->getApplicationSettings()->getUserSettingsFile())
    {
        cloud::DeploymentSettings::setCurrent (cloud::DeploymentSettings::read (*file));
        // The maker's addresses the settings pages show: the user's settings, or our defaults.
        MakerContactSettings::setCurrent (MakerContactSettings::read (*file));
    }
    cloud = std::make_unique<CloudService>();
    // The model has to be loaded before the next line hands it to the model service.
    manager.loadApplicationModel();
    model = std::make_unique<ModelService> (manager.getApplicationModel());
}

void ServiceProvider::deleteServices()
{
    // Reverse order of creation. Resetting an empty pointer does nothing, so the destructor may
    // run this again after shutdown.
    model.reset();
    cloud.reset();
    audio.reset();
    usb.reset();
    shortcuts.reset();
    settings.reset();
}

void ServiceProvider::shutdown()
{
    deleteServices();
    // Does not create the notification service just to clear its manager while the program is
    // closing.
    if (auto* notifications = NotificationService::getInstanceWithoutCreating())
        notifications->setNotificationManager (nullptr);
}
} // namespace velmo::malvor
