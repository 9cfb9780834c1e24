#pragma once

#include <juce_events/juce_events.h>

#include <memory>

namespace velmo::mvc
{
class Manager;
}

namespace velmo::malvor
{
class SettingsService;
class ShortcutsService;
class UsbService;
class AudioService;
class CloudService;
class ModelService;

/** Owns the application services and hands them out. Services are made in a fixed order by
    initialize and deleted in the reverse order by shutdown. */
class ServiceProvider : public juce::DeletedAtShutdown
{
public:
    ~ServiceProvider() override;

    void initialize (velmo::mvc::Manager& manager);
    void shutdown();

    // Null before initialize and after shutdown.
    SettingsService* getSettingsService() const noexcept { return settings.get(); }
    ShortcutsService* getShortcutsService() const noexcept { return shortcuts.get(); }
    UsbService* getUsbService() const noexcept { return usb.get(); }
    AudioService* getAudioService() const noexcept { return audio.get(); }
    CloudService* getCloudService() const noexcept { return cloud.get(); }
    ModelService* getModelService() const noexcept { return model.get(); }

    JUCE_DECLARE_SINGLETON (ServiceProvider, false)

private:
    ServiceProvider();
    void deleteServices();

    std::unique_ptr<SettingsService> settings;
    std::unique_ptr<ShortcutsService> shortcuts;
    std::unique_ptr<UsbService> usb;
    std::unique_ptr<AudioService> audio;
    std::unique_ptr<CloudService> cloud;
    std::unique_ptr<ModelService> model;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ServiceProvider)
};
} // namespace velmo::malvor
