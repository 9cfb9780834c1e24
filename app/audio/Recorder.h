#pragma once

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_formats/juce_audio_formats.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace velmo::malvor::audio
{
/** Plays one audio signal through the computer's audio interface and records two input
    channels at the same time into a WAV file held in memory (PCM, 48000 Hz, 2 channels, 24
    bits). The device is chosen from a device-configuration document (root DEVICESETUP)
    read from the resources by the name given at construction. The device manager and the
    format manager are borrowed: they must outlive the recorder.

    Message thread: construction, initialise, setTrainingData, start, stop and the getters.
    The audio device's thread: the three AudioSource calls. A cycle that ends on the audio
    thread is finished (the recording completed, the player detached) on the message thread,
    where the status callback then hears of the end; other status changes reach the callback
    on whichever thread made them. Whoever owns a recorder whose canStop is true
    calls stop before destroying it. */
class Recorder : public juce::AudioSource
{
public:
    enum class Status : std::uint8_t
    {
        Idle = 0,
        Initialized = 1,
        Working = 2,
        Error = 3,
        Done = 4,
        Unknown = 5
    };

    enum class Error : std::uint8_t
    {
        NoError = 0,
        TooManyDevices = 1,
        AudioDeviceSetupFailed = 2,
        NullInputDataReader = 3,
        CannotOpenOutputStream = 4,
        AudioDeviceSetupChangedWhileWorking = 5,
        StartedWithoutInputData = 6,
        Unknown = 7
    };

    using StatusCallback = std::function<void (Status, Error)>;

    static constexpr double recordingSampleRate = 48000.0;
    static constexpr int recordingChannels = 2;
    static constexpr int recordingBitsPerSample = 24;
    static constexpr int writerFifoSamples = 32768;

    Recorder (juce::AudioDeviceManager& deviceManager, juce::AudioFormatManager& formatManager, const juce::String& configurationName);
    ~Recorder() override;

    /** Stores the callback (replacing an earlier one) and selects and opens the audio
        device; ends Initialized or Error. */
    void initialise (StatusCallback callback);
    /** A copy of the audio file to play (any format the format manager reads). */
    void setTrainingData (const juce::MemoryBlock& data);
    /** One play-and-record cycle; only when Initialized. */
    void start();
    /** Ends the cycle as Done, whatever the status. */
    void stop();

    const juce::MemoryBlock& getRecordedData() const noexcept { return recordedData; }
    /** How much of the signal has played, 0 to 1. */
    double getProgress() const;
    /** The details of the last device-selection failure, once. */
    std::optional<juce::String> takeErrorText();
    bool canStop() const noexcept { return getStatus() != Status::Done; }

    Status getStatus() const noexcept { return status.load(); }
    Error getError() const noexcept { return error.load(); }

    static juce::String getStatusName (Status value);
    static juce::String getErrorName (Error value);

    // juce::AudioSource, called by the player on the device's behalf.
    void prepareToPlay (int samplesPerBlockExpected, double sampleRate) override;
    void releaseResources() override;
    void getNextAudioBlock (const juce::AudioSourceChannelInfo& block) override;

private:
    void configureAudioDevice();
    bool prepareTrainingDataReader();
    bool prepareOutputWriter();
    void writeInputBlock (const juce::AudioSourceChannelInfo& block);
    void readTrainingBlock (const juce::AudioSourceChannelInfo& block);
    void stopWithStatus (Status newStatus, Error newError);
    /** Message thread: flushes and completes the recording, detaches from the device; once
        per cycle. */
    void finishCycle();
    void setStatus (Status newStatus, Error newError);
    void notifyStatus (Status newStatus, Error newError);
    void setErrorText (const juce::String& text);

    juce::AudioDeviceManager& deviceManager;
    juce::AudioFormatManager& formatManager;
    juce::AudioSourcePlayer player;

    juce::CriticalSection callbackLock;
    StatusCallback statusCallback;
    std::atomic<Status> status { Status::Idle };
    std::atomic<Error> error { Error::NoError };

    juce::CriticalSection errorTextLock;
    std::optional<juce::String> errorText;

    std::unique_ptr<juce::AudioFormatReader> trainingDataReader;
    juce::MemoryBlock trainingData;
    std::atomic<juce::int64> readPosition { 0 };
    std::atomic<int> totalSamples { 0 };
    std::atomic<int> remainingSamples { 0 };

    // The recorded bytes outlive the stream and writers that fill them.
    juce::MemoryBlock recordedData;
    std::unique_ptr<juce::OutputStream> outputStream;
    juce::TimeSliceThread writerThread { "Audio Recorder Thread" };
    std::unique_ptr<juce::AudioFormatWriter::ThreadedWriter> threadedWriter;
    juce::CriticalSection writerLock;
    std::atomic<juce::AudioFormatWriter::ThreadedWriter*> activeWriter { nullptr };
    std::unique_ptr<juce::AudioBuffer<float>> writeBuffer;

    juce::CriticalSection releaseLock;
    bool released = false;

    /** Whether a cycle is running and not yet finished; the first to clear it finishes it. */
    std::atomic<bool> cycleOpen { false };
    juce::WeakReference<Recorder> selfReference;

    const juce::String configurationName;
    std::unique_ptr<juce::XmlElement> configuration;

    JUCE_DECLARE_WEAK_REFERENCEABLE (Recorder)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Recorder)
};
} // namespace velmo::malvor::audio
