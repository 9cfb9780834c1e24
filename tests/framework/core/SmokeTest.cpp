#include <gtest/gtest.h>
#include "velmo_core/logmessage/Logger.h"

TEST (Build, LevelNamesAreFiveCharacters)
{
    EXPECT_EQ (velmo::logmessage::getLevelName (4), "INFO ");
    EXPECT_EQ (velmo::logmessage::getLevelName (3), "UNKNO");
}
