// The capture recorder over a fake audio device: device selection from its document, one
// play-and-record cycle block by block, the recorded WAV and every failure it reports.

#include "app/capture_recorder/RecorderFixture.h"
#include "support/ScreenLogGuard.h"
#include "support/TestSupport.h"

#include <atomic>
#include <cmath>
#include <thread>

namespace malvor::test
{
namespace
{
    // Adds nothing to the fixture and exists to give these tests their suite name. Each test gets
    // a new fixture, so device names, formats, events and log lines do not carry over from one
    // test to the next, though they do between the rounds of a loop inside one test.
    struct CaptureRecorder : RecorderFixture
    {
    };

    // Leaves room for about eight such steps of rounding between a float sample and its stored
    // value.
    constexpr float tolerance = 1.0e-6f; // a 24-bit step is 1.2e-7

    // Follows one whole cycle: initialise opens the device, start moves the recorder to Working,
    // and each step plays a block of the signal while both inputs are recorded. The cycle ends by
    // itself, after which the outputs and the WAV are compared sample by sample with what went in.
    TEST_F (CaptureRecorder, RecordsBothInputsFromWorkingThroughTheBlockWhereTheSignalEndsAndPlaysOnlyTheSignal)
    {
        // The lengths cover a signal shorter than one block, one that fills exactly two blocks
        // (4096 = 2 * 2048) and one that ends inside its fifth block.
        for (const int length : { 1000, 4096, 10000 })
        {
            SCOPED_TRACE (length);
            // The rounds share one fixture, so events of the round before must go before last() is
            // asked again.
            events.clear();
            makeStock();
            initialise();
            ASSERT_EQ (last(), Event (Status::Initialized, Error::NoError));
            ASSERT_NE (device(), nullptr);
            EXPECT_EQ (device()->getInputName(), "Pentar Malvor");
            EXPECT_EQ (device()->getOutputName(), "Pentar Malvor");
            // "110000" is binary, as in JUCE's own documents: device channels 4 and 5 (read
            // as a decimal number it would have been nine channels).
            EXPECT_EQ (device()->getActiveInputChannels().toString (2), "110000");
            EXPECT_EQ (device()->getActiveOutputChannels().toString (2), "110000");
            EXPECT_EQ (device()->getCurrentSampleRate(), 48000.0);
            EXPECT_EQ (device()->getCurrentBufferSizeSamples(), blockSize);
            EXPECT_EQ (recorder->getProgress(), 0.0);

            const auto played = audio::signal (length, 1);
            recorder->setTrainingData (audio::fileOf (played));
            recorder->start();
            ASSERT_EQ (last(), Event (Status::Working, Error::NoError));

            // The blocks that hold signal, rounded up, and one more before the recorder is done.
            // 1000 samples give 1 + 1 = 2 blocks, 4096 give 2 + 1 = 3, and 10000 give 5 + 1 = 6.
            const int expectedBlocks = (length + blockSize - 1) / blockSize + 1;
            // Two blocks longer than the cycle should last, so a recorder that ran on a little
            // would still be fed full blocks and fail on the block count.
            const FakeAudioDevice::Channels inputs { audio::signal ((expectedBlocks + 2) * blockSize, 2),
                                                     audio::signal ((expectedBlocks + 2) * blockSize, 3) };
            std::vector<FakeAudioDevice::Channels> outputs;
            // The blocks are stepped on the test's own thread, so Done is already there when this
            // returns and no message loop has to run.
            const int blocks = runCycle (inputs, outputs);
            EXPECT_EQ (blocks, expectedBlocks);
            EXPECT_EQ (last(), Event (Status::Done, Error::NoError));
            EXPECT_EQ (recorder->getProgress(), 1.0);
            EXPECT_FALSE (recorder->canStop());

            // Output 0 carries the signal and silence after it; every other output is silent,
            // although each block arrived holding the inputs.
            int mismatches = 0, noisy = 0;
            for (int b = 0; b < blocks; ++b)
                for (int i = 0; i < blockSize; ++i)
                {
                    // Position in the whole output: sample 5 of block 1 is 2048 + 5 = 2053.
                    const auto at = (size_t) (b * blockSize + i);
                    // With 1000 samples played over two blocks, positions 1000 to 4095 must be
                    // silent.
                    const float expected = at < played.size() ? played[at] : 0.0f;
                    // Each comparison adds 0 or 1. Counting gives one failure with a total instead
                    // of a line for every wrong sample.
                    mismatches += std::abs (outputs[(size_t) b][0][(size_t) i] - expected) > tolerance;
                    // Compared with exact zero, without the tolerance: nothing at all may reach
                    // the second output.
                    noisy += outputs[(size_t) b][1][(size_t) i] != 0.0f;
                }
            EXPECT_EQ (mismatches, 0);
            EXPECT_EQ (noisy, 0);

            const auto recording = audio::read (recorder->getRecordedData());
            EXPECT_EQ (recording.sampleRate, 48000.0);
            EXPECT_EQ (recording.numChannels, 2);
            EXPECT_EQ (recording.bitsPerSample, 24);
            EXPECT_FALSE (recording.floatingPoint);
            ASSERT_EQ (recording.channels.size(), 2u);
            // The recording is made of whole blocks and so runs on past the signal: 1000 played
            // samples give 2 * 2048 = 4096 recorded ones. The check also keeps the index into the
            // longer inputs in range below.
            ASSERT_EQ ((int) recording.channels[0].size(), expectedBlocks * blockSize);
            for (size_t channel = 0; channel < 2; ++channel)
            {
                int differing = 0;
                for (size_t i = 0; i < recording.channels[channel].size(); ++i)
                    differing += std::abs (recording.channels[channel][i] - inputs[channel][i]) > tolerance;
                EXPECT_EQ (differing, 0) << "input " << channel + 1;
            }
        }
    }

    TEST_F (CaptureRecorder, ProgressGrowsWithThePlayedSignal)
    {
        makeStock();
        initialise();
        recorder->setTrainingData (audio::fileOf (audio::signal (4 * blockSize, 1)));
        recorder->start();
        std::vector<double> seen;
        while (recorder->getStatus() == Status::Working)
        {
            // No input channels are given, as progress follows the played signal and not what is
            // recorded.
            device()->step ({});
            seen.push_back (recorder->getProgress());
        }
        // Each block is 2048 of 8192 samples, a step of 0.25. The fourth block reaches 1.0 while
        // the recorder is still Working, and the fifth ends the cycle without moving progress
        // further. Quarters are exact in a double, so the values can be compared directly.
        EXPECT_EQ (seen, (std::vector<double> { 0.25, 0.5, 0.75, 1.0, 1.0 }));
    }

    // Each case sets the device names and a document, then expects one error, one text for the
    // user and one log line. The texts differ even where the error is the same, so the text shows
    // which check refused the set-up.
    TEST_F (CaptureRecorder, DeviceSelectionFailuresEndInAnErrorWithTheirText)
    {
        struct Case
        {
            const char* what;
            juce::StringArray inputs, outputs;
            juce::String document;
            Error error;
            // nullopt means that the recorder has no text to offer, which is not the same as an
            // empty text.
            std::optional<juce::String> text;
            juce::String logLine;
        };
        const juce::String fake = FakeAudioDeviceType::defaultName;
        const juce::String noDriver = "No compatible devices found. Please ensure you have downloaded the latest drivers for the ";
        // The first two cases differ in their inputs: with a single matching input the selection
        // gets as far as the outputs and finds two there. A type with inputs but no outputs is
        // reported just like a type that does not exist. The invalid expression has a parenthesis
        // that is never closed.
        const std::vector<Case> cases {
            { "two matching inputs", { "Pentar Malvor", "Pentar Malvor 2" }, { "Pentar Malvor", "Pentar Malvor 2" },
              audio::deviceSetup (fake, "Pentar Malvor.*"), Error::TooManyDevices,
              "Multiple devices found. Please ensure only the device you intend to capture on is connected.",
              "Too many matching input device names! Ensure that only one compatible device is plugged in." },
            { "two matching outputs", { "Pentar Malvor" }, { "Pentar Malvor", "Pentar Malvor 2" }, audio::deviceSetup (fake, "Pentar Malvor.*"),
              Error::TooManyDevices, "Multiple devices found. Please ensure only the device you intend to capture on is connected.",
              "Too many matching output device names! Ensure that only one compatible device is plugged in." },
            { "no device of the type", { "Pentar Malvor" }, { "Pentar Malvor" }, audio::deviceSetup ("CoreAudio", "Pentar Malvor.*"),
              Error::AudioDeviceSetupFailed, noDriver + "CoreAudio from our website.", "No devices of type found: CoreAudio" },
            { "inputs but no outputs", { "Pentar Malvor" }, {}, audio::deviceSetup (fake, "Pentar Malvor.*"), Error::AudioDeviceSetupFailed,
              noDriver + fake + " from our website.", "No devices of type found: " + fake },
            { "no name matches", { "Desk In" }, { "Desk Out" }, audio::deviceSetup (fake, "Pentar Malvor.*"), Error::AudioDeviceSetupFailed,
              juce::String ("No available devices for input or output"), "Audio setup initialization failed : No available devices for input or output!" },
            { "an invalid expression", { "Pentar Malvor" }, { "Pentar Malvor" }, audio::deviceSetup (fake, "Pentar (Malvor"),
              Error::AudioDeviceSetupFailed, juce::String ("The audio device configuration names its device with an invalid expression."),
              "invalid device name expression" },
            { "not a device document", { "Pentar Malvor" }, { "Pentar Malvor" }, "<SOMETHING/>", Error::AudioDeviceSetupFailed, std::nullopt,
              "Cannot load audio device configuration file." },
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.what);
            log.clear();
            events.clear();
            // Set before initialise, which picks the device from these names. The fake type is
            // shared by all the cases, so each one replaces both lists.
            type.setDeviceNames (c.inputs, c.outputs);
            make (c.document);
            initialise();
            EXPECT_EQ (last(), Event (Status::Error, c.error));
            EXPECT_EQ (recorder->takeErrorText(), c.text);
            EXPECT_EQ (recorder->takeErrorText(), std::nullopt) << "taken once";
            EXPECT_EQ (log.linesWith (c.logLine).size(), 1);
            // Holds for the first case alone. Its outputs are ambiguous too, yet the selection
            // must stop at the inputs and log nothing about them.
            if (c.error == Error::TooManyDevices && c.inputs.size() > 1)
            {
                EXPECT_EQ (log.linesWith ("output device names").size(), 0) << "the outputs are not examined";
            }
            // A failed selection must leave no device open.
            EXPECT_EQ (device(), nullptr);
        }

        events.clear();
        // Has to be announced before initialise tries to load the document.
        malvor::test::ScreenLogGuard::expect ("no_such_recorder_setup.xml"); // a set-up document that does not exist, on purpose
        // This name was never added to the document folder, unlike those that make() creates.
        makeNamed ("no_such_recorder_setup.xml");
        initialise();
        EXPECT_EQ (last(), Event (Status::Error, Error::AudioDeviceSetupFailed));
        EXPECT_EQ (recorder->takeErrorText(), std::nullopt);
    }

    // The stock document matches the fake device's name, so the selection succeeds and the failure
    // comes from opening the device. The manager's own words must reach both the user's text and
    // the log.
    TEST_F (CaptureRecorder, ADeviceThatRefusesToOpenGivesTheManagersText)
    {
        type.failOpeningWith ("the device is busy");
        makeStock();
        initialise();
        EXPECT_EQ (last(), Event (Status::Error, Error::AudioDeviceSetupFailed));
        EXPECT_EQ (recorder->takeErrorText(), juce::String ("the device is busy"));
        EXPECT_EQ (log.linesWith ("Audio setup initialization failed : the device is busy").size(), 1);
    }

    // The device is set up properly in every case and start is what fails. The recorder must then
    // be in Error without having been attached to the device, and a further start must do nothing.
    TEST_F (CaptureRecorder, StartFailuresReportWithoutTouchingTheDevice)
    {
        struct Case
        {
            const char* what;
            juce::MemoryBlock data;
            bool wavWriter;
            Error error;
        };
        // Since sizeof counts the closing zero, that byte is part of the data as well.
        const char garbage[] = "this is not an audio file at all";
        // The last case carries AIFF data because AIFF is the one format registered for it. The
        // signal can then be read, and the failure comes from the missing WAV writer rather than
        // from the reader, as in the second case.
        const std::vector<Case> cases {
            { "no training data", {}, true, Error::StartedWithoutInputData },
            { "data no format reads", juce::MemoryBlock (garbage, sizeof (garbage)), true, Error::NullInputDataReader },
            // No recording that nobody could read back: without a WAV writer the cycle does not run.
            { "no WAV writer", audio::fileOf (audio::signal (3000, 1), juce::AiffAudioFormat()), false, Error::CannotOpenOutputStream },
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.what);
            events.clear();
            // The fixture's constructor has registered the basic formats and the case before may
            // have changed them, so each case starts from an empty list. The manager takes
            // ownership of the format created below.
            formats.clearFormats();
            if (c.wavWriter)
                formats.registerBasicFormats();
            else
                formats.registerFormat (new juce::AiffAudioFormat(), true);
            makeStock();
            initialise();
            ASSERT_EQ (last(), Event (Status::Initialized, Error::NoError));
            recorder->setTrainingData (c.data);
            recorder->start();
            // The error arrives during start itself, on the calling thread.
            EXPECT_EQ (last(), Event (Status::Error, c.error));
            EXPECT_EQ (recorder->getStatus(), Status::Error);
            // The recorder never joined the device: a block passes through untouched by it.
            const auto out = device()->step ({ std::vector<float> (blockSize, 0.25f), std::vector<float> (blockSize, 0.25f) });
            EXPECT_EQ (out[0][0], 0.0f) << "the manager's silence, without the recorder as a callback";
            EXPECT_EQ (last(), Event (Status::Error, c.error));
            recorder->start();
            // The two events are Initialized and the Error from the first start. The second start
            // adds none.
            EXPECT_EQ (events.size(), 2u) << "start acts only when Initialized";
        }
        // After the loop the recorder is still the one from the last case, so this check depends
        // on the missing writer staying last in the list.
        EXPECT_TRUE (recorder->takeErrorText().has_value()) << "the missing writer has details for the user";
    }

    TEST_F (CaptureRecorder, ADeviceStoppingWhileWorkingEndsTheCycleInEveryCycleAndAReleaseOnlyLogsOnce)
    {
        // Made once, outside the loop: the same recorder must go from Error back to Initialized
        // and release its resources again in the second cycle.
        makeStock();
        for (int cycle = 0; cycle < 2; ++cycle)
        {
            SCOPED_TRACE (cycle);
            events.clear();
            log.clear();
            initialise();
            ASSERT_EQ (last(), Event (Status::Initialized, Error::NoError));
            // Six blocks of signal and a single step, so the signal's end cannot be what finishes
            // the cycle.
            recorder->setTrainingData (audio::fileOf (audio::signal (6 * blockSize, 1)));
            recorder->start();
            ASSERT_EQ (last(), Event (Status::Working, Error::NoError));
            device()->step ({});
            // Plays the part of a driver that stops by itself. The error and the release must both
            // have happened by the time this returns.
            device()->interrupt();
            EXPECT_EQ (last(), Event (Status::Error, Error::AudioDeviceSetupChangedWhileWorking));
            EXPECT_EQ (log.linesWith ("releasing resources...").size(), 1);
            // One block was stepped, so 2048 samples must be readable even though the cycle ended
            // in an error.
            EXPECT_EQ ((int) audio::read (recorder->getRecordedData()).channels[0].size(), blockSize) << "the file is complete up to the stop";

            log.clear();
            const auto seen = events.size();
            // The interruption has already released everything. This second release may log its
            // line but must not report another event to the owner.
            recorder->releaseResources();
            EXPECT_EQ (log.linesWith ("resources already released...").size(), 1);
            EXPECT_EQ (log.linesWith ("releasing resources...").size(), 0);
            EXPECT_EQ (events.size(), seen);
            // The driver comes back.
            manager.closeAudioDevice();
            // Opens the device again with the set-up it had before, ready for the next cycle's
            // initialise.
            manager.restartLastAudioDevice();
            ASSERT_NE (device(), nullptr);
        }
    }

    TEST_F (CaptureRecorder, StopEndsTheCycleAsDoneWithACompleteFile)
    {
        makeStock();
        initialise();
        // Ten blocks of signal with two stepped, so Done can come from stop alone.
        recorder->setTrainingData (audio::fileOf (audio::signal (10 * blockSize, 1)));
        recorder->start();
        device()->step ({});
        device()->step ({});
        recorder->stop();
        EXPECT_EQ (last(), Event (Status::Done, Error::NoError));
        EXPECT_FALSE (recorder->canStop());
        // The file holds what was recorded up to the stop, 2 * 2048 = 4096 samples, and not the
        // length of the signal.
        EXPECT_EQ ((int) audio::read (recorder->getRecordedData()).channels[0].size(), 2 * blockSize);
        EXPECT_EQ (device()->step ({ std::vector<float> (blockSize, 0.5f) })[0][0], 0.0f) << "detached from the device";

        // A new attempt after Done: set up again, then the next signal.
        events.clear();
        // start acts only when Initialized, so a recorder that is Done has to be initialised again
        // first.
        initialise();
        ASSERT_EQ (last(), Event (Status::Initialized, Error::NoError));
        recorder->setTrainingData (audio::fileOf (audio::signal (100, 1)));
        recorder->start();
        std::vector<FakeAudioDevice::Channels> outputs;
        // 100 samples take one block, and one more ends the cycle. Leaving out the inputs does not
        // change the count.
        EXPECT_EQ (runCycle ({}, outputs), 2);
        EXPECT_EQ (last(), Event (Status::Done, Error::NoError));
    }

    // Separates the two halves of finishing. The status leaves Working on the device's thread,
    // which ends the driver loop, while the Done callback must wait for the message thread.
    TEST_F (CaptureRecorder, ASignalEndingOnTheDevicesThreadIsFinishedOnTheMessageThread)
    {
        makeStock();
        // Atomic because the callback would run on the device's thread if the recorder got this
        // wrong, and the test must be able to count that.
        std::atomic<int> doneOnMessageThread { 0 }, doneElsewhere { 0 };
        recorder->initialise ([&] (Status status, Error error)
        {
            events.emplace_back (status, error);
            if (status == Status::Done)
                ++(juce::MessageManager::existsAndIsCurrentThread() ? doneOnMessageThread : doneElsewhere);
        });
        recorder->setTrainingData (audio::fileOf (audio::signal (3 * blockSize, 1)));
        recorder->start();
        ASSERT_EQ (recorder->getStatus(), Status::Working);

        // The device runs its blocks on a thread of its own, as a driver does.
        std::atomic<int> blocks { 0 };
        std::thread driver ([&]
        {
            // The limit of 64 keeps the thread from running forever, and the join below from
            // hanging, if the cycle never ends.
            while (recorder->getStatus() == Status::Working && blocks < 64)
            {
                device()->step ({ std::vector<float> (blockSize, 0.5f), std::vector<float> (blockSize, -0.5f) });
                ++blocks;
            }
        });
        driver.join();
        // Three blocks of signal and the one that ends the cycle.
        EXPECT_EQ (blocks.load(), 4);
        // The message loop has not run since start, so Done cannot have been delivered yet. A
        // count here would mean that the callback ran on the device's thread.
        EXPECT_EQ (doneOnMessageThread.load() + doneElsewhere.load(), 0) << "the owner hears of the end once the file is complete";
        // Runs the message loop so that the pending end of the cycle can be handled. The recording
        // is read only after this.
        ASSERT_TRUE (runMessageLoopUntil ([&] { return doneOnMessageThread.load() == 1; }));
        EXPECT_EQ (doneElsewhere.load(), 0);
        const auto recording = audio::read (recorder->getRecordedData());
        ASSERT_EQ (recording.channels.size(), 2u);
        EXPECT_EQ ((int) recording.channels[0].size(), 4 * blockSize);
        EXPECT_EQ (device()->step ({ std::vector<float> (blockSize, 0.5f) })[0][0], 0.0f) << "detached from the device";
    }

    // Lets stop on this thread and the signal's end on the device's thread compete to finish the
    // same recording. Which comes first depends on timing, hence twenty attempts and checks that
    // hold for either outcome.
    TEST_F (CaptureRecorder, StopAndTheSignalsEndAtOnceFinishTheRecordingOnce)
    {
        makeStock();
        for (int attempt = 0; attempt < 20; ++attempt)
        {
            SCOPED_TRACE (attempt);
            events.clear();
            initialise();
            ASSERT_EQ (last(), Event (Status::Initialized, Error::NoError));
            // Half a block, 1024 samples: the signal runs out inside the first block, and the
            // second would end the cycle, just as stop is called.
            recorder->setTrainingData (audio::fileOf (audio::signal (blockSize / 2, 1)));
            recorder->start();
            std::atomic<bool> stepped { false };
            std::thread driver ([&]
            {
                // One step more than the cycle needs, so blocks may also arrive after the recorder
                // has finished.
                for (int b = 0; b < 3; ++b)
                {
                    device()->step ({ std::vector<float> (blockSize, 0.25f), std::vector<float> (blockSize, 0.25f) });
                    stepped = true;
                }
            });
            // Waits for the first block to be through, which is why the recording can be expected
            // to hold at least one block.
            while (! stepped.load())
                juce::Thread::yield();
            recorder->stop(); // while the device's thread reaches the signal's end
            driver.join();
            // The device's thread may have left the end of the cycle waiting in the queue. It is
            // handled here, so that it cannot reach the next attempt after its events are cleared
            // and the recorder is initialised again.
            ASSERT_TRUE (drainMessageQueue());
            EXPECT_EQ (last(), Event (Status::Done, Error::NoError));
            const auto recording = audio::read (recorder->getRecordedData());
            ASSERT_EQ (recording.channels.size(), 2u) << "a complete WAV file";
            // The exact length depends on who finished first, but a block must be in the file
            // whole or not at all.
            EXPECT_EQ (recording.channels[0].size() % (size_t) blockSize, 0u);
            EXPECT_GE (recording.channels[0].size(), (size_t) blockSize);
        }
    }

    // The rate is checked at two moments, when the device is set up and when the recorder is
    // prepared, and both must give the same error and text.
    TEST_F (CaptureRecorder, ADeviceNotRunningAtTheRecordingRateIsRefused)
    {
        const juce::String expected ("The audio device cannot run at 48000 Hz, the rate the capture is recorded at.");
        // Opened at 44.1 kHz: refused when the device is set up.
        make (audio::deviceSetup (FakeAudioDeviceType::defaultName, "Pentar Malvor.*").replace ("48000.0", "44100.0"));
        initialise();
        EXPECT_EQ (last(), Event (Status::Error, Error::AudioDeviceSetupFailed));
        EXPECT_EQ (recorder->takeErrorText(), expected);

        // A device that changes to 44.1 kHz under a prepared recorder: refused when it prepares.
        events.clear();
        makeStock();
        initialise();
        ASSERT_EQ (last(), Event (Status::Initialized, Error::NoError));
        // Called directly, the way a device announces a new rate. The block size is unchanged, so
        // the rate alone is the reason for the refusal.
        recorder->prepareToPlay (blockSize, 44100.0);
        EXPECT_EQ (last(), Event (Status::Error, Error::AudioDeviceSetupFailed));
        EXPECT_EQ (recorder->takeErrorText(), expected);
    }
} // namespace
} // namespace malvor::test
