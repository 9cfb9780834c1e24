#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>
#include <cstdint>

namespace velmo::mvc
{
/** The developer debugger's store of MIDI messages: a fixed set of slots, all allocated when
    the buffer is made (each an empty system-exclusive message, time stamp 0), with a position
    state that starts at zero. Nothing writes or reads it yet. */
class LockFreeBuffer
{
public:
    static constexpr int numSlots = 32;

    LockFreeBuffer();
    ~LockFreeBuffer() = default;

    int getNumSlots() const noexcept { return messageSlots.size(); }
    const juce::MidiMessage* getSlot (int index) const noexcept { return messageSlots[index]; }
    std::uint64_t getPositionState() const noexcept { return positionState.load(); }

private:
    std::atomic<std::uint64_t> positionState { 0 };
    juce::OwnedArray<juce::MidiMessage> messageSlots;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LockFreeBuffer)
};
} // namespace velmo::mvc
