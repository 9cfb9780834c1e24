#pragma once

#include <juce_core/juce_core.h>

#include <deque>

namespace velmo::malvor::usb
{
/** A first-in first-out queue of frames between two threads, guarded by its own lock. */
class MessageQueue
{
public:
    void push (const juce::MemoryBlock& block);
    void push (juce::MemoryBlock&& block);

    /** Moves the oldest block into the caller's; false when the queue is empty. */
    bool pop (juce::MemoryBlock& block);

private:
    juce::CriticalSection lock;
    std::deque<juce::MemoryBlock> blocks;
};
} // namespace velmo::malvor::usb
