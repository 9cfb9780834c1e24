/*
 * Plays a training signal out of an audio device while recording its inputs as a WAV in memory.
 * initialise opens the device described by an XML resource; start, which needs that to have
 * succeeded, makes the reader and writer and attaches the recorder to a player. The device's
 * callback then drives getNextAudioBlock, which queues the input for a writer thread and
 * overwrites it with the signal. The signal's end, stop and device failures go through
 * stopWithStatus, which cuts the audio thread off from the writer and leaves the slower teardown
 * to finishCycle. The owner hears of changes through one callback.
 */
#include "app/audio/Recorder.h"

#include "velmo_core/data/Resources.h"
#include "velmo_core/logmessage/Logger.h"

#include <algorithm>
#include <cmath>
#include <regex>

namespace velmo::malvor::audio
{
namespace
{
    const juce::String tooManyDevicesText { "Multiple devices found. Please ensure only the device you intend to capture on is connected." };

    /** The device names the expression is found in (anywhere in the name). */
    juce::StringArray matchingNames (const juce::StringArray& names, const std::regex& expression)
    {
        juce::StringArray found;
        // Equal names are kept as separate entries, so two identical units count as two matches
        // and not as one.
        for (const auto& name : names)
            if (std::regex_search (name.toStdString(), expression))
                found.add (name);
        return found;
    }

    /** A channel mask as JUCE's own DEVICESETUP writes it: binary digits, the last one
        device channel 0 ("110000" is channels 4 and 5). */
    juce::BigInteger channelMask (const juce::String& text)
    {
        juce::BigInteger mask;
        mask.parseString (text.trim(), 2);
        return mask;
    }
} // namespace

// The device manager is held by reference and used again in the destructor, so it must outlive the
// recorder.
Recorder::Recorder (juce::AudioDeviceManager& manager, juce::AudioFormatManager& formats, const juce::String& configuration)
    : deviceManager (manager), formatManager (formats), configurationName (configuration)
{
    // Made here, so that the audio thread only copies it.
    selfReference = this;
}

Recorder::~Recorder()
{
    // The owner stops a running recorder first; should it not have, the device must not
    // go on calling into a destroyed source.
    player.setSource (nullptr);
    deviceManager.removeAudioCallback (&player);
    {
        const juce::ScopedLock lock (writerLock);
        activeWriter = nullptr;
    }
    // Destroying the threaded writer flushes its FIFO and completes the WAV, so it goes before the
    // thread it is registered with is stopped, and after the audio callback can no longer reach
    // it.
    threadedWriter.reset();
    writerThread.stopThread (2000);
}

juce::String Recorder::getStatusName (Status value)
{
    switch (value)
    {
        case Status::Idle: return "Idle";
        case Status::Initialized: return "Initialized";
        case Status::Working: return "Working";
        case Status::Error: return "Error";
        case Status::Done: return "Done";
        // Shares the return below with values outside the enumeration. Without a default label the
        // compiler can still warn about an enumerator that has no name here.
        case Status::Unknown: break;
    }
    return "Unknown";
}

juce::String Recorder::getErrorName (Error value)
{
    switch (value)
    {
        case Error::NoError: return "NoError";
        case Error::TooManyDevices: return "TooManyDevices";
        case Error::AudioDeviceSetupFailed: return "AudioDeviceSetupFailed";
        case Error::NullInputDataReader: return "NullInputDataReader";
        case Error::CannotOpenOutputStream: return "CannotOpenOutputStream";
        case Error::AudioDeviceSetupChangedWhileWorking: return "AudioDeviceSetupChangedWhileWorking";
        case Error::StartedWithoutInputData: return "StartedWithoutInputData";
        case Error::Unknown: break;
    }
    return "Unknown";
}

//==============================================================================
namespace
{
constexpr const char* wrongRateText = "The audio device cannot run at 48000 Hz, the rate the capture is recorded at.";

// Half a hertz of tolerance absorbs rounding in the reported rate: 47999.8 passes, 44100 does not,
// and neither does 0, which stands for no open device.
bool isRecordingRate (double rate) { return std::abs (rate - Recorder::recordingSampleRate) < 0.5; }
} // namespace

// The callback is stored first because configureAudioDevice reports its outcome through it.
void Recorder::initialise (StatusCallback callback)
{
    {
        const juce::ScopedLock lock (callbackLock);
        statusCallback = std::move (callback);
    }
    configureAudioDevice();
}

void Recorder::setTrainingData (const juce::MemoryBlock& data)
{
    // The reader made by prepareTrainingDataReader reads this block in place, so the data must not
    // be replaced while a cycle is running.
    trainingData = data;
}

// Called before stopWithStatus, so that the text is there when the owner hears of the error. A
// later text replaces one that was not taken.
void Recorder::setErrorText (const juce::String& text)
{
    const juce::ScopedLock lock (errorTextLock);
    errorText = text;
}

std::optional<juce::String> Recorder::takeErrorText()
{
    const juce::ScopedLock lock (errorTextLock);
    // Taking the text also clears it: a second call gives no value until another failure sets one.
    // Some failures set only an error code.
    return std::exchange (errorText, std::nullopt);
}

double Recorder::getProgress() const
{
    const auto total = totalSamples.load();
    // Covers the time before a signal is loaded and a signal of no samples, either of which would
    // divide by zero. Otherwise 24000 of 96000 samples played gives 0.25.
    if (total <= 0)
        return 0.0;
    return juce::jlimit (0.0, 1.0, (double) readPosition.load() / (double) total);
}

// Works from the resource to a device type, from the type to one input and one output name, and
// from those to an open device. Each failing step ends in Status::Error and returns, so
// Initialized is reached only when the device is open at the recording rate.
void Recorder::configureAudioDevice()
{
    configuration = configurationName.isNotEmpty() ? velmo::data::Resources::getInstance()->parseXml (configurationName) : nullptr;
    if (configuration == nullptr || ! configuration->hasTagName ("DEVICESETUP"))
    {
        configuration.reset();
        VELMO_LOG_ERROR ("Cannot load audio device configuration file.");
        stopWithStatus (Status::Error, Error::AudioDeviceSetupFailed);
        return;
    }
    VELMO_LOG_INFO ("Audio device configuration file loaded.");

    const auto deviceType = configuration->getStringAttribute ("deviceType");
    juce::StringArray inputNames, outputNames;
    for (auto* type : deviceManager.getAvailableDeviceTypes())
    {
        if (type == nullptr || type->getTypeName() != deviceType)
            continue;
        // JUCE requires a scan before the names of a type are asked for; it also picks up devices
        // connected since the last one.
        type->scanForDevices();
        inputNames = type->getDeviceNames (true);
        outputNames = type->getDeviceNames (false);
    }

    if (outputNames.isEmpty() || inputNames.isEmpty())
    {
        VELMO_LOG_ERROR ("No devices of type found: " << deviceType);
        setErrorText ("No compatible devices found. Please ensure you have downloaded the latest drivers for the " + deviceType + " from our website.");
        stopWithStatus (Status::Error, Error::AudioDeviceSetupFailed);
        return;
    }

    // Declared outside the try block because the matching below needs it; the constructor throws
    // when the pattern is malformed.
    std::regex expression;
    try
    {
        expression = std::regex (configuration->getStringAttribute ("deviceNameRegexp").toStdString(), std::regex::ECMAScript);
    }
    catch (const std::regex_error& failure)
    {
        VELMO_LOG_ERROR ("Audio setup initialization failed : invalid device name expression (" << failure.what() << ")");
        setErrorText ("The audio device configuration names its device with an invalid expression.");
        stopWithStatus (Status::Error, Error::AudioDeviceSetupFailed);
        return;
    }

    // Index 0 is the input side and index 1 the output side in all three arrays. Two matches on a
    // side are refused rather than guessed between; no match leaves the name empty, which the
    // check after the loop catches.
    juce::String chosen[2];
    const juce::StringArray* lists[2] = { &inputNames, &outputNames };
    const char* tooMany[2] = { "Too many matching input device names! Ensure that only one compatible device is plugged in.",
                               "Too many matching output device names! Ensure that only one compatible device is plugged in." };
    for (int side = 0; side < 2; ++side)
    {
        const auto found = matchingNames (*lists[side], expression);
        if (found.size() > 1)
        {
            VELMO_LOG_ERROR (tooMany[side]);
            setErrorText (tooManyDevicesText);
            stopWithStatus (Status::Error, Error::TooManyDevices);
            return;
        }
        if (found.size() == 1)
            chosen[side] = found[0];
    }

    if (chosen[0].isEmpty() || chosen[1].isEmpty())
    {
        VELMO_LOG_ERROR ("Audio setup initialization failed : No available devices for input or output!");
        setErrorText ("No available devices for input or output");
        stopWithStatus (Status::Error, Error::AudioDeviceSetupFailed);
        return;
    }

    // Starts from the manager's present setup, so an attribute the configuration leaves out keeps
    // its current value.
    auto setup = deviceManager.getAudioDeviceSetup();
    if (configuration->hasAttribute ("audioDeviceRate"))
        setup.sampleRate = configuration->getDoubleAttribute ("audioDeviceRate");
    if (configuration->hasAttribute ("audioDeviceBufferSize"))
        setup.bufferSize = configuration->getIntAttribute ("audioDeviceBufferSize");
    if (configuration->hasAttribute ("audioDeviceInChans"))
        setup.inputChannels = channelMask (configuration->getStringAttribute ("audioDeviceInChans"));
    if (configuration->hasAttribute ("audioDeviceOutChans"))
        setup.outputChannels = channelMask (configuration->getStringAttribute ("audioDeviceOutChans"));
    // With these flags left on, JUCE would ignore the channel masks set above and open its default
    // channels.
    setup.useDefaultInputChannels = false;
    setup.useDefaultOutputChannels = false;
    setup.inputDeviceName = chosen[0];
    setup.outputDeviceName = chosen[1];

    // Device names are looked up within the current type, so the type is switched before the
    // device is opened by name.
    deviceManager.setCurrentAudioDeviceType (deviceType, true);

    // Asks for two inputs and two outputs, with no saved state and no falling back to a default
    // device: another device than the chosen one would make the capture meaningless. An empty
    // string means success.
    const auto failure = deviceManager.initialise (2, 2, nullptr, false, {}, &setup);
    if (failure.isNotEmpty())
    {
        VELMO_LOG_ERROR ("Audio setup initialization failed : " << failure);
        setErrorText (failure);
        stopWithStatus (Status::Error, Error::AudioDeviceSetupFailed);
        return;
    }
    // The recording is written at 48 kHz: a device that runs at another rate would give a
    // file whose samples do not match its header.
    auto* opened = deviceManager.getCurrentAudioDevice();
    // The rate is read back from the opened device, as a driver may settle on another one than was
    // requested.
    const auto rate = opened != nullptr ? opened->getCurrentSampleRate() : 0.0;
    if (! isRecordingRate (rate))
    {
        VELMO_LOG_ERROR ("Audio setup initialization failed : the device runs at " << rate << " Hz, not " << recordingSampleRate << " Hz");
        setErrorText (wrongRateText);
        stopWithStatus (Status::Error, Error::AudioDeviceSetupFailed);
        return;
    }
    VELMO_LOG_INFO ("Audio setup initialization succeeded.");
    setStatus (Status::Initialized, Error::NoError);
}

//==============================================================================
void Recorder::start()
{
    // Only configureAudioDevice sets Initialized, so after a cycle has ended in Done or Error it
    // has to run again before the next start.
    if (getStatus() != Status::Initialized)
        return;
    // Each of the two reports its own failure, and the writer is not made when the reader could
    // not be.
    if (! prepareTrainingDataReader() || ! prepareOutputWriter())
        return;

    {
        // Each cycle hears of its own release: a device that stops during a later cycle
        // must end that cycle too.
        const juce::ScopedLock lock (releaseLock);
        released = false;
    }
    // Set before the player is attached: prepareToPlay can run inside the calls below and may
    // itself end the cycle, and finishCycle returns at once while this is false.
    cycleOpen = true;
    // Adding the player to the running device gives it the block size and rate; setSource then
    // uses them to call prepareToPlay on this thread, which moves the status on to Working.
    deviceManager.addAudioCallback (&player);
    player.setSource (this);
    VELMO_LOG_INFO ("Audio recorder started.");
}

void Recorder::stop()
{
    VELMO_LOG_INFO ("Audio recorder stopped.");
    // Stopping early counts as Done, and the recording keeps what was queued until then. Without
    // an open cycle the status still changes and the owner is still told.
    stopWithStatus (Status::Done, Error::NoError);
}

bool Recorder::prepareTrainingDataReader()
{
    if (trainingData.isEmpty())
    {
        status = Status::Error;
        error = Error::StartedWithoutInputData;
        notifyStatus (Status::Error, Error::StartedWithoutInputData);
        return false;
    }
    VELMO_LOG_INFO ("Audio Training file loaded in memory : size = " << (juce::int64) trainingData.getSize());

    // The stream refers to trainingData without copying it. The reader takes over the stream, and
    // is null when no registered format recognises the data.
    trainingDataReader.reset (formatManager.createReaderFor (std::make_unique<juce::MemoryInputStream> (trainingData, false)));
    if (trainingDataReader == nullptr)
    {
        VELMO_LOG_ERROR ("Cannot create format reader.");
        stopWithStatus (Status::Error, Error::NullInputDataReader);
        return false;
    }

    const auto length = trainingDataReader->lengthInSamples;
    // The counters below are ints: 2147483647 samples still fit, 2147483648 would overflow. A
    // length of 0 is accepted and ends as Done at the first block.
    if (length >= (juce::int64) 2147483648LL || length < 0)
    {
        VELMO_LOG_ERROR ("Input audio file too large or header corrupt: " << length << " samples file length found in header.");
        stopWithStatus (Status::Error, Error::StartedWithoutInputData);
        return false;
    }

    // From here on the read position and the remaining count add up to the total;
    // readTrainingBlock moves both by the same amount.
    readPosition = 0;
    totalSamples = (int) length;
    remainingSamples = (int) length;
    return true;
}

bool Recorder::prepareOutputWriter()
{
    recordedData.reset();
    // The stream writes straight into recordedData, and the WAV header is completed when the
    // writer is destroyed, so the block is a finished file only after finishCycle has reset the
    // writer.
    outputStream = std::make_unique<juce::MemoryOutputStream> (recordedData, false);
    if (outputStream == nullptr)
    {
        VELMO_LOG_ERROR ("Cannot open Memory Stream.");
        stopWithStatus (Status::Error, Error::CannotOpenOutputStream);
        return false;
    }

    // A recording nobody can read back is a failure, not an empty success.
    auto* wav = formatManager.findFormatForFileExtension ("wav");
    std::unique_ptr<juce::AudioFormatWriter> writer;
    if (wav != nullptr)
        writer.reset (wav->createWriterFor (outputStream.get(), recordingSampleRate, (unsigned int) recordingChannels, recordingBitsPerSample, {}, 0));
    if (writer == nullptr)
    {
        // A failed createWriterFor leaves the stream with its caller, which is why it is freed
        // here and released only once a writer exists.
        outputStream.reset();
        VELMO_LOG_ERROR ("Cannot create the WAV writer of the recording.");
        setErrorText ("No WAV writer could be made for the recording.");
        stopWithStatus (Status::Error, Error::CannotOpenOutputStream);
        return false;
    }
    outputStream.release(); // the writer owns the stream now

    // The threaded writer registers with this thread, which drains the FIFO and does the encoding
    // away from the audio callback.
    writerThread.startThread();
    auto made = std::make_unique<juce::AudioFormatWriter::ThreadedWriter> (writer.release(), writerThread, writerFifoSamples);
    const juce::ScopedLock lock (writerLock);
    threadedWriter = std::move (made);
    // Published last and under the lock, so the audio callback sees either no writer or a complete
    // one.
    activeWriter = threadedWriter.get();
    return true;
}

//==============================================================================
void Recorder::prepareToPlay (int samplesPerBlockExpected, double sampleRate)
{
    VELMO_LOG_WARN ("prepareToPlay(" << samplesPerBlockExpected << ", " << sampleRate << ")");
    // A second prepare during a capture means the device was reconfigured. The recording would no
    // longer line up with the signal, so the cycle ends as an error.
    if (getStatus() == Status::Working)
    {
        VELMO_LOG_ERROR ("called by audio Driver while already working");
        stopWithStatus (Status::Error, Error::AudioDeviceSetupChangedWhileWorking);
        return;
    }
    if (! isRecordingRate (sampleRate))
    {
        VELMO_LOG_ERROR ("called by audio Driver at " << sampleRate << " Hz, not " << recordingSampleRate << " Hz");
        setErrorText (wrongRateText);
        stopWithStatus (Status::Error, Error::AudioDeviceSetupFailed);
        return;
    }
    // Allocated here so that blocks of the expected size need no allocation in the audio callback.
    writeBuffer = std::make_unique<juce::AudioBuffer<float>> (recordingChannels, std::max (0, samplesPerBlockExpected));
    status = Status::Working;
    error = Error::NoError;
    notifyStatus (Status::Working, Error::NoError);
}

void Recorder::releaseResources()
{
    // The lock is re-entrant: when ending the cycle leads back here on the same thread, the nested
    // call gets through it and leaves at the flag.
    const juce::ScopedLock lock (releaseLock);
    if (released)
    {
        VELMO_LOG_WARN ("resources already released...");
        return;
    }
    // Marked first: ending the cycle detaches the recorder, and the player then calls here again.
    released = true;
    VELMO_LOG_WARN ("releasing resources...");
    // After a normal end the status is already Done, so this is reached with Working only when the
    // device stopped in the middle of a capture.
    if (getStatus() == Status::Working)
        stopWithStatus (Status::Error, Error::AudioDeviceSetupChangedWhileWorking);
    trainingDataReader.reset();
}

void Recorder::getNextAudioBlock (const juce::AudioSourceChannelInfo& block)
{
    if (getStatus() != Status::Working)
    {
        // The block arrives holding the inputs; leaving it untouched would play them back out.
        block.clearActiveBufferRegion();
        return;
    }
    if (trainingDataReader == nullptr || writeBuffer == nullptr)
    {
        VELMO_LOG_ERROR ("called by audio Driver with uninitialized formatReader|calibrator|writeBuffer.");
        block.clearActiveBufferRegion();
        stopWithStatus (Status::Error, Error::NullInputDataReader);
        return;
    }
    // The input must be saved first, because readTrainingBlock writes the signal into the same
    // buffer.
    writeInputBlock (block);
    readTrainingBlock (block);
}

void Recorder::writeInputBlock (const juce::AudioSourceChannelInfo& block)
{
    const int m = block.numSamples;
    // The last argument lets a smaller block reuse the memory already there; only a larger one
    // than before makes the buffer allocate.
    if (writeBuffer->getNumChannels() != recordingChannels || writeBuffer->getNumSamples() != m)
        writeBuffer->setSize (recordingChannels, m, false, false, true);

    // Held until the write has returned, so stopWithStatus waits for a block in progress before it
    // clears the pointer, and the writer is not destroyed under this call.
    const juce::ScopedLock lock (writerLock);
    auto* writer = activeWriter.load();
    if (writer == nullptr)
        return;
    if (m > 0)
    {
        const auto& source = *block.buffer;
        for (int channel = 0; channel < recordingChannels; ++channel)
        {
            // A device with a single input records silence on the second channel.
            if (source.hasBeenCleared() || channel >= source.getNumChannels())
                writeBuffer->clear (channel, 0, m);
            else
                writeBuffer->copyFrom (channel, 0, source, channel, block.startSample, m);
        }
    }
    // This only queues the samples in the FIFO; writerThread turns them into WAV data.
    writer->write (writeBuffer->getArrayOfReadPointers(), m);
}

void Recorder::readTrainingBlock (const juce::AudioSourceChannelInfo& block)
{
    const int m = block.numSamples;
    // With 1000 samples and blocks of 256, three full blocks leave 232, so the fourth plays 232
    // and clears 24. The fifth finds nothing left and ends the cycle, but its input was queued
    // already: 1280 samples went to the writer, and the recording runs on past the signal's end.
    const int n = std::min (remainingSamples.load(), m);
    if (n < 1)
    {
        VELMO_LOG_WARN ("trainingDataReader stopping (ok:done)");
        block.clearActiveBufferRegion();
        stopWithStatus (Status::Done, Error::NoError);
        return;
    }

    auto& buffer = *block.buffer;
    // The reader fills output channel 0 directly and is asked for one channel, so only the first
    // channel of the training file is played.
    float* destination = buffer.getWritePointer (0, block.startSample);
    trainingDataReader->read (&destination, 1, readPosition.load(), n);
    // Only the signal goes out: the block arrived holding the inputs, which would
    // otherwise play back out of every other output, and after the signal's end.
    if (n < m)
        juce::FloatVectorOperations::clear (destination + n, m - n);
    for (int channel = 1; channel < buffer.getNumChannels(); ++channel)
        buffer.clear (channel, block.startSample, m);

    readPosition += n;
    remainingSamples = std::max (0, remainingSamples.load() - n);
}

//==============================================================================
void Recorder::stopWithStatus (Status newStatus, Error newError)
{
    // Changed before anything else, so that following audio blocks are silent even while the
    // teardown is still waiting for the message thread.
    status = newStatus;
    error = newError;
    VELMO_LOG_WARN ("stopping with status : " << getStatusName (newStatus) << ", and arror: " << getErrorName (newError));
    {
        // From here on the audio callback writes nothing.
        const juce::ScopedLock lock (writerLock);
        activeWriter = nullptr;
    }

    auto* messages = juce::MessageManager::getInstanceWithoutCreating();
    // Without a message manager there is no queue to post to, so the teardown runs on the calling
    // thread.
    if (messages == nullptr || messages->isThisTheMessageThread())
    {
        finishCycle();
        notifyStatus (newStatus, newError);
        return;
    }

    // On the audio thread (the signal played out, a callback failed, the device stopped): the
    // writer's flush, the WAV's completion and the player's removal wait on the audio
    // callback's own locks, so they run on the message thread, and the owner hears of the end
    // once the file is complete.
    juce::MessageManager::callAsync ([alive = selfReference, newStatus, newError]
    {
        // Covers a recorder destroyed before the message is handled. The status and error were
        // captured by value, so the owner hears of this stop even if the fields have changed
        // since.
        if (auto* recorder = alive.get())
        {
            recorder->finishCycle();
            recorder->notifyStatus (newStatus, newError);
        }
    });
}

// Expects activeWriter to be cleared already, as stopWithStatus does, since the threaded writer is
// destroyed without taking writerLock. The guard covers only the teardown: each stopWithStatus
// still notifies, so the owner may be told twice about one cycle.
void Recorder::finishCycle()
{
    // stop() and the signal's end may both get here: the first one finishes the cycle. No lock
    // is held over the player's removal, which takes the device's callback lock: a callback
    // that ends the cycle holds that lock already.
    if (! cycleOpen.exchange (false))
        return;
    // Writes out what the FIFO still holds; the WAV writer then completes the file.
    threadedWriter.reset();
    // The player answers this by calling releaseResources, which frees the training reader. The
    // status is no longer Working by then, so no second stop follows.
    player.setSource (nullptr);
    deviceManager.removeAudioCallback (&player);
}

// For changes that leave the cycle alone; stopWithStatus is the one that also tears it down.
void Recorder::setStatus (Status newStatus, Error newError)
{
    status = newStatus;
    error = newError;
    notifyStatus (newStatus, newError);
}

void Recorder::notifyStatus (Status newStatus, Error newError)
{
    // Copied under the lock and called outside it, so a slow callback does not hold up a thread
    // that is setting a new one. It runs on the notifying thread, which for Working is whichever
    // one called prepareToPlay.
    StatusCallback callback;
    {
        const juce::ScopedLock lock (callbackLock);
        callback = statusCallback;
    }
    if (callback)
        callback (newStatus, newError);
}
} // namespace velmo::malvor::audio
