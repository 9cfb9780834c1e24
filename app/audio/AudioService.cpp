/*
 * Owns one device manager and one format manager, keeps an entry per unit key and builds recorders
 * that work on the two managers. An atomic pointer gives other code the published service without
 * owning it. The entries hold settings and open nothing; the audio work is left to the recorder,
 * which takes its configuration name from the main model.
 */
#include "app/audio/AudioService.h"

#include "app/audio/Recorder.h"
#include "app/program/ModelService.h"
#include "velmo_mvc/mvc/model/ModelNode.h"

#include <atomic>

namespace velmo::malvor
{
namespace
{
    // Starts as null and does not own the service: whoever publishes one must store null or
    // another pointer before deleting it, or getCurrent() would hand out a dangling pointer.
    std::atomic<AudioService*> currentAudioService { nullptr };
}

AudioService* AudioService::getCurrent() noexcept { return currentAudioService.load(); }
void AudioService::setCurrent (AudioService* service) noexcept { currentAudioService.store (service); }

struct AudioService::Device::Impl
{
    juce::String unitKey;
    juce::String deviceTypeName;
    double sampleRate = 48000.0;
    // With these defaults one buffer lasts 2048 / 48000 s, about 43 ms.
    int bufferSize = 2048;
    // The stock documents' masks: device channels 4 and 5.
    juce::BigInteger inputChannels { 0b110000 };
    juce::BigInteger outputChannels { 0b110000 };
};

AudioService::Device::Device (const juce::String& unitKey, const juce::String& deviceTypeName) : impl (std::make_unique<Impl>())
{
    impl->unitKey = unitKey;
    impl->deviceTypeName = deviceTypeName;
}

AudioService::Device::~Device() = default;

const juce::String& AudioService::Device::getUnitKey() const noexcept { return impl->unitKey; }
const juce::String& AudioService::Device::getDeviceTypeName() const noexcept { return impl->deviceTypeName; }
double AudioService::Device::getSampleRate() const noexcept { return impl->sampleRate; }
int AudioService::Device::getBufferSize() const noexcept { return impl->bufferSize; }
const juce::BigInteger& AudioService::Device::getInputChannels() const noexcept { return impl->inputChannels; }
const juce::BigInteger& AudioService::Device::getOutputChannels() const noexcept { return impl->outputChannels; }

juce::String AudioService::Device::getSetupProblem() const
{
    // The recorder finds and opens the device itself and reports what goes wrong there.
    return {};
}

//==============================================================================
AudioService::AudioService()
    : deviceManager (std::make_unique<juce::AudioDeviceManager>()),
      formatManager (std::make_unique<juce::AudioFormatManager>())
{
    formatManager->registerBasicFormats();
}

AudioService::~AudioService()
{
    devices.clear();
    formatManager.reset();
    deviceManager.reset();
}

void AudioService::addDevice (const juce::String& unitKey, const juce::String& deviceTypeName)
{
    // The first entry wins: a second call with the same key but another type name changes nothing,
    // and pointers from findDevice() stay valid.
    if (devices.count (unitKey) > 0)
        return;
    devices.emplace (unitKey, std::make_unique<Device> (unitKey, deviceTypeName));
}

void AudioService::removeDevice (const juce::String& unitKey)
{
    // Destroys the Device, so a pointer that findDevice() gave out for this key must not be used
    // afterwards.
    devices.erase (unitKey);
}

const AudioService::Device* AudioService::findDevice (const juce::String& unitKey) const
{
    const auto found = devices.find (unitKey);
    return found != devices.end() ? found->second.get() : nullptr;
}

const char* AudioService::getRecorderConfigProperty() noexcept
{
#if JUCE_MAC
    return "audioRecorderConfigMac";
#elif JUCE_WINDOWS
    return "audioRecorderConfigWin";
#else
    return "audioRecorderConfigLinux";
#endif
}

std::unique_ptr<audio::Recorder> AudioService::createRecorder() const
{
    // Stays empty when no model service is published, there is no main model or the property is
    // missing.
    juce::String configuration;
    auto* models = ModelService::getCurrent();
    if (auto* main = models != nullptr ? models->getMainModel() : nullptr)
        if (main->hasProperty (getRecorderConfigProperty()))
            configuration = main->get (getRecorderConfigProperty()).toString();
    return std::make_unique<audio::Recorder> (*deviceManager, *formatManager, configuration);
}
} // namespace velmo::malvor
