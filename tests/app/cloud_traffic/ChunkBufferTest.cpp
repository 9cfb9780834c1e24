/*
 * Feeds a chunk buffer one piece at a time and checks when it hands out a joined body, when it
 * gives one up for its size, and that it can be used again afterwards.
 */
#include "app/usb/receivers/ForwardRequests.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace malvor::test
{
namespace
{
    using velmo::malvor::usb::ChunkBuffer;

    TEST (ChunkBuffer, ABodyPastTheBoundIsDroppedUpToItsLastPieceAndTheNextOneStartsAfresh)
    {
        LogCapture log;
        ChunkBuffer buffer ("backup upload");
        const std::string half (ChunkBuffer::maxBytes / 2, 'x');
        EXPECT_FALSE (buffer.add (half, false).has_value());
        EXPECT_FALSE (buffer.add (half, false).has_value()); // exactly at the bound
        EXPECT_FALSE (buffer.add ("y", false).has_value());  // past it
        EXPECT_FALSE (buffer.add ("tail", true).has_value());
        EXPECT_EQ (log.linesWith ("forwarded backup upload passed 67108864 bytes; it is dropped").size(), 1);

        // The length is passed because a literal read as a C string would end at its zero byte.
        const auto next = buffer.add (std::string ("a\0b", 3), true);
        ASSERT_TRUE (next.has_value());
        EXPECT_EQ (std::string (static_cast<const char*> (next->getData()), next->getSize()), std::string ("a\0b", 3));
        // An empty last piece still completes a body.
        const auto empty = buffer.add ({}, true);
        ASSERT_TRUE (empty.has_value());
        EXPECT_EQ (empty->getSize(), 0u);
    }
} // namespace
} // namespace malvor::test
