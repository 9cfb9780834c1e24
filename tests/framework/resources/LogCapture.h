#pragma once

#include "velmo_core/logmessage/Logger.h"

#include <iostream>
#include <sstream>

namespace malvor::test
{
/** Enables every log level and collects what the logger writes to the standard
    error stream while the object lives. */
class LogCapture
{
public:
    LogCapture()
    {
        velmo::logmessage::Logger::getInstance()->start (
            velmo::logmessage::Logger::Options ("Test", "Test", "0").withLevelMask (velmo::logmessage::allLevelsMask));
        previous = std::cerr.rdbuf (buffer.rdbuf());
    }

    ~LogCapture() { std::cerr.rdbuf (previous); }

    juce::StringArray lines() const
    {
        juce::StringArray result;
        result.addLines (juce::String (buffer.str()));
        result.removeEmptyStrings();
        return result;
    }

    /** How many lines hold the text as their message (between "] " and " {"). */
    int count (const juce::String& message) const
    {
        int n = 0;
        for (const auto& line : lines())
            if (line.contains ("] " + message + " {"))
                ++n;
        return n;
    }

    void clear() { buffer.str ({}); }

private:
    std::ostringstream buffer;
    std::streambuf* previous = nullptr;
};
} // namespace malvor::test
