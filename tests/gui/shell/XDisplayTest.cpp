// The X helpers share the display with every other test that puts up a window: a window that
// closes between the listing of the windows and a question about it is passed over, never the
// end of the test program (Xlib's default error handler exits on BadWindow).
#include "XDisplay.h"

#include <gtest/gtest.h>

TEST (XDisplayHelpers, AWindowThatWentIsPassedOver)
{
    malvor::test::XDisplay x;
    if (! x.isOpen())
        GTEST_SKIP() << "no X display";

    const auto kept = x.createWindow ("XDisplay kept");
    const auto gone = x.createWindow ("XDisplay gone");
    ASSERT_TRUE (x.describe (gone).has_value());
    EXPECT_EQ (x.describe (gone)->title, "XDisplay gone");

    x.destroyWindow (gone);
    EXPECT_FALSE (x.describe (gone).has_value());
    EXPECT_FALSE (x.findWindow ("XDisplay gone").has_value());
    EXPECT_EQ (x.findWindow ("XDisplay kept"), std::optional<malvor::test::XDisplay::WindowId> (kept));
    EXPECT_TRUE (x.getGeometry (gone).isEmpty());

    x.destroyWindow (kept);
    EXPECT_FALSE (x.findWindow ("XDisplay kept").has_value());
}
