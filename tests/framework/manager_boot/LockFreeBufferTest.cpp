// The debugger's MIDI buffer: every slot allocated and empty from the start.
#include "velmo_mvc_controllers/manager/LockFreeBuffer.h"

#include <gtest/gtest.h>

TEST (LockFreeBuffer, HoldsThirtyTwoEmptySystemExclusiveSlotsAndAZeroPosition)
{
    velmo::mvc::LockFreeBuffer buffer;
    EXPECT_EQ (buffer.getPositionState(), 0u);
    ASSERT_EQ (buffer.getNumSlots(), 32);
    for (int i = 0; i < buffer.getNumSlots(); ++i)
    {
        const auto* slot = buffer.getSlot (i);
        ASSERT_NE (slot, nullptr);
        // In MIDI 0xf0 starts a system exclusive message and 0xf7 ends it, so two bytes are one
        // with no payload. The size is asserted first because the next lines index both bytes.
        ASSERT_EQ (slot->getRawDataSize(), 2) << i;
        EXPECT_EQ (slot->getRawData()[0], 0xf0);
        EXPECT_EQ (slot->getRawData()[1], 0xf7);
        EXPECT_EQ (slot->getTimeStamp(), 0.0);
    }
}
