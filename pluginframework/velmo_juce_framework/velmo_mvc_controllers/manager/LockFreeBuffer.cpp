/*
 * Fills the slot array at construction, reserving first so that the adds don't reallocate.
 */
#include "velmo_mvc_controllers/manager/LockFreeBuffer.h"

namespace velmo::mvc
{
LockFreeBuffer::LockFreeBuffer()
{
    messageSlots.ensureStorageAllocated (numSlots);

    for (int i = 0; i < numSlots; ++i)
        messageSlots.add (new juce::MidiMessage());
}
} // namespace velmo::mvc
