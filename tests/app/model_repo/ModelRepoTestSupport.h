#pragma once

#include "app/modelRepo/ModelRepositoryBuilder.h"
#include "support/ApplicationModels.h"
#include "support/LogCapture.h"
#include "support/ModelDocuments.h"

#include <gtest/gtest.h>

namespace malvor::test
{
/** The bytes as they are, gzipped: also text that is not UTF-8. */
inline juce::MemoryBlock gzipBytes (const std::string& raw)
{
    juce::MemoryOutputStream bytes;
    {
        juce::GZIPCompressorOutputStream zipper (bytes, 6, juce::GZIPCompressorOutputStream::windowBitsGZIP);
        zipper.write (raw.data(), raw.size());
    }
    return bytes.getMemoryBlock();
}

inline juce::MemoryBlock gzip (const juce::String& text)
{
    return gzipBytes (text.toStdString());
}

inline juce::ValueTree element (const juce::String& xml)
{
    if (auto parsed = juce::XmlDocument::parse (xml))
        return juce::ValueTree::fromXml (*parsed);
    return {};
}

/** A stop function that answers true at its n-th call (0: never) and counts its calls. */
struct CountingStop
{
    explicit CountingStop (int stopAtCall = 0) : stopAt (stopAtCall) {}

    std::function<bool()> function()
    {
        return [this] { return ++calls == stopAt; };
    }

    int stopAt;
    int calls = 0;
};
} // namespace malvor::test
