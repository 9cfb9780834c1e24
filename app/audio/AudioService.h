#pragma once

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_formats/juce_audio_formats.h>

#include <map>
#include <memory>

namespace velmo::malvor
{
namespace audio
{
    class Recorder;
}

/** The computer's audio interface as the application uses it for capture recordings: the
    device manager and format manager (the recorders borrow both), one entry per connected
    unit, and the recorders of the capture wizard. Made and deleted by the service
    provider; no device is opened until a recorder asks for one. Message thread only. */
class AudioService
{
public:
    /** The application's own instance, which the service provider publishes while it owns
        it, for the layers below the provider; null outside a running application. */
    static AudioService* getCurrent() noexcept;
    static void setCurrent (AudioService* service) noexcept;

    /** One connected unit's audio side. */
    class Device
    {
    public:
        Device (const juce::String& unitKey, const juce::String& deviceTypeName);
        ~Device();

        const juce::String& getUnitKey() const noexcept;
        const juce::String& getDeviceTypeName() const noexcept;
        double getSampleRate() const noexcept;
        int getBufferSize() const noexcept;
        const juce::BigInteger& getInputChannels() const noexcept;
        const juce::BigInteger& getOutputChannels() const noexcept;

        /** What keeps the unit from capturing audio; empty when nothing does. */
        juce::String getSetupProblem() const;

    private:
        struct Impl;
        std::unique_ptr<Impl> impl;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Device)
    };

    AudioService();
    ~AudioService();

    juce::AudioDeviceManager& getDeviceManager() noexcept { return *deviceManager; }
    juce::AudioFormatManager& getFormatManager() noexcept { return *formatManager; }

    /** Registers the unit's entry; nothing when the key has one. */
    void addDevice (const juce::String& unitKey, const juce::String& deviceTypeName);
    /** Removes the unit's entry; nothing when there is none. */
    void removeDevice (const juce::String& unitKey);
    /** Null when the key has no entry. */
    const Device* findDevice (const juce::String& unitKey) const;

    /** A new recorder over the two managers, configured by the document that the main
        model names for this platform ("audioRecorderConfigLinux" here, "…Mac" and "…Win"
        elsewhere; an empty name when the property is missing). Always a recorder: a missing
        document fails its initialisation. The caller owns it; it must not outlive the
        service. */
    std::unique_ptr<audio::Recorder> createRecorder() const;

    /** The main model property that names the recorder's document on this platform. */
    static const char* getRecorderConfigProperty() noexcept;

private:
    std::unique_ptr<juce::AudioDeviceManager> deviceManager;
    std::unique_ptr<juce::AudioFormatManager> formatManager;
    std::map<juce::String, std::unique_ptr<Device>> devices;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AudioService)
};
} // namespace velmo::malvor
