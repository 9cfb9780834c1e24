#pragma once
// A recorder over a device manager whose only device type is the test's: the test steps
// the open device block by block.

#include "support/FixtureDocumentFolder.h"
#include "support/LogCapture.h"
#include "support/audio/FakeAudioDeviceType.h"
#include "support/audio/TestAudio.h"

#include "app/audio/Recorder.h"

#include <gtest/gtest.h>

namespace malvor::test
{
class RecorderFixture : public ::testing::Test
{
protected:
    using Recorder = velmo::malvor::audio::Recorder;
    using Status = Recorder::Status;
    using Error = Recorder::Error;
    using Event = std::pair<Status, Error>;

    static constexpr int blockSize = 2048;

    RecorderFixture()
    {
        formats.registerBasicFormats();
        type.setDeviceNames ({ "Pentar Malvor", "Desk In" }, { "Pentar Malvor", "Desk Out" });
        // Enough channels that a mask misread as a decimal number would show.
        type.setChannelCounts (18, 18);
    }

    /** A recorder over a new document of this text (names are never reused in a run). */
    Recorder& make (const juce::String& document)
    {
        static int serial = 0;
        const auto name = "recorder_setup_" + juce::String (++serial) + ".xml";
        documents.add (name, document);
        return makeNamed (name);
    }

    Recorder& makeNamed (const juce::String& name)
    {
        recorder = std::make_unique<Recorder> (manager, formats, name);
        return *recorder;
    }

    /** The stock documents' form, over the fake type. */
    Recorder& makeStock() { return make (audio::deviceSetup (FakeAudioDeviceType::defaultName, "Pentar Malvor.*")); }

    void initialise()
    {
        recorder->initialise ([this] (Status status, Error error) { events.emplace_back (status, error); });
    }

    Event last() const { return events.empty() ? Event { Status::Idle, Error::NoError } : events.back(); }

    FakeAudioDevice* device() const { return type.getOpenDevice(); }

    /** Steps the device with the inputs from `from` on, until the recorder no longer
        works (at most `limit` blocks), keeping what each block sent out. */
    int runCycle (const FakeAudioDevice::Channels& inputs, std::vector<FakeAudioDevice::Channels>& outputs, int limit = 64)
    {
        int blocks = 0;
        while (recorder->getStatus() == Status::Working && blocks < limit)
        {
            FakeAudioDevice::Channels block;
            for (const auto& channel : inputs)
            {
                const auto start = std::min (channel.size(), (size_t) (blocks * blockSize));
                const auto end = std::min (channel.size(), start + (size_t) blockSize);
                block.emplace_back (channel.begin() + (long) start, channel.begin() + (long) end);
            }
            outputs.push_back (device()->step (block));
            ++blocks;
        }
        return blocks;
    }

    juce::AudioDeviceManager manager;
    FakeAudioDeviceType& type = FakeAudioDeviceType::install (manager);
    juce::AudioFormatManager formats;
    FixtureDocumentFolder documents;
    LogCapture log;
    std::vector<Event> events;
    std::unique_ptr<Recorder> recorder;
};
} // namespace malvor::test
