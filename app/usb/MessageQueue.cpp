#include "app/usb/MessageQueue.h"

namespace velmo::malvor::usb
{
void MessageQueue::push (const juce::MemoryBlock& block)
{
    const juce::ScopedLock sl (lock);
    blocks.push_back (block);
}

void MessageQueue::push (juce::MemoryBlock&& block)
{
    const juce::ScopedLock sl (lock);
    blocks.push_back (std::move (block));
}

bool MessageQueue::pop (juce::MemoryBlock& block)
{
    const juce::ScopedLock sl (lock);
    if (blocks.empty())
        return false;
    block = std::move (blocks.front());
    blocks.pop_front();
    return true;
}
} // namespace velmo::malvor::usb
