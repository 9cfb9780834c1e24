#include "support/LogCapture.h"

#include "support/ScreenLogGuard.h"

#include "velmo_core/logmessage/Logger.h"


// A text that a test looks up and finds counts as expected for the ScreenLogGuard: the test
// checks those lines itself.
namespace malvor::test
{
namespace
{
bool holdsMessage (const juce::String& line, const juce::String& message)
{
    return line.contains ("] " + message + " {");
}
} // namespace

int countContaining (const juce::StringArray& lines, const juce::String& text)
{
    int n = 0;
    for (const auto& line : lines)
        n += line.contains (text) ? 1 : 0;
    if (n > 0)
        ScreenLogGuard::expect (text);
    return n;
}

bool isLogStartedLine (const juce::String& line)
{
    // "2026-12-21_12-00-00.123 [    1a2b] [WARN ] Pentar Malvor Control: Log started. {MalvorManager: MalvorManager.cpp,56}"
    // In the time stamp '9' stands for any digit.
    static const juce::String stamp ("9999-99-99_99-99-99.999 [");
    static const juce::String message ("] [WARN ] Pentar Malvor Control: Log started. {MalvorManager: MalvorManager.cpp,");

    auto text = line.getCharPointer();
    for (auto expected : stamp)
    {
        const auto c = *text++;
        if (expected == '9' ? ! juce::CharacterFunctions::isDigit (c) : c != expected)
            return false;
    }

    int threadDigits = 0; // the thread id: spaces and lower-case hex digits, at least eight
    for (; *text == ' ' || juce::CharacterFunctions::isDigit (*text) || (*text >= 'a' && *text <= 'f'); ++text)
        ++threadDigits;
    if (threadDigits < 8 || ! juce::String (text).startsWith (message))
        return false;

    text += message.length();
    int lineDigits = 0;
    for (; juce::CharacterFunctions::isDigit (*text); ++text)
        ++lineDigits;
    return lineDigits > 0 && juce::String (text) == "}";
}

void flushLogger()
{
    if (auto* logger = velmo::logmessage::Logger::getInstance())
    {
        logger->suspend(); // the console and file threads write out their queues before they stop
        logger->resume();
    }
}

LogCapture::LogCapture()
    : file (juce::File::createTempFile (".malvor-log")) // random name: tests run in parallel processes
{
    using namespace velmo::logmessage;
    if (auto* logger = Logger::getInstance())
        logger->start (Logger::Options ("Test", "Test", "0").withLevelMask (allLevelsMask));
    flushLogger();
    capture.emplace (file);
}

LogCapture::~LogCapture()
{
    flushLogger();
    capture.reset();
    file.deleteFile();
}

juce::StringArray LogCapture::lines() const
{
    flushLogger();
    juce::FileInputStream in (file);
    juce::StringArray result;
    if (in.openedOk())
    {
        in.setPosition (startOffset);
        result.addLines (in.readEntireStreamAsString());
    }
    result.removeEmptyStrings();
    return result;
}

juce::StringArray LogCapture::linesWith (const juce::String& needle) const
{
    juce::StringArray result;
    for (const auto& line : lines())
        if (line.contains (needle))
            result.add (line);
    if (! result.isEmpty())
        ScreenLogGuard::expect (needle); // the test looks for these lines: they are expected
    return result;
}

juce::String LogCapture::lineWithMessage (const juce::String& message) const
{
    for (const auto& line : lines())
        if (holdsMessage (line, message))
        {
            ScreenLogGuard::expect (message);
            return line;
        }
    return {};
}

int LogCapture::count (const juce::String& message) const
{
    int n = 0;
    for (const auto& line : lines())
        n += holdsMessage (line, message) ? 1 : 0;
    if (n > 0)
        ScreenLogGuard::expect (message);
    return n;
}

void LogCapture::clear()
{
    flushLogger();
    startOffset = file.getSize();
}
} // namespace malvor::test
