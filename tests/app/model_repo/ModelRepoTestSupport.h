#pragma once

#include "app/modelRepo/ModelRepositoryBuilder.h"
#include "app/program/ProgramModelTypes.h"
#include "Product/Resources/ApplicationResources.h"
#include "support/LogCapture.h"
#include "support/ModelDocuments.h"
#include "velmo_core/data/Resources.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"
#include "velmo_mvc/mvc/registry/FrameworkRegistration.h"

#include <gtest/gtest.h>

namespace malvor::test
{
/** The application's embedded model documents and every node class, ready once per run. */
inline void prepareModelKinds()
{
    static const bool ready = []
    {
        velmo::data::Resources::getInstance()->addNamedResourceFunction (velmo::malvor::getApplicationResource);
        velmo::malvor::registerProgramModelTypes();
        velmo::mvc::registerFrameworkTypes();
        return true;
    }();
    (void) ready;
}

template <typename Node>
std::shared_ptr<Node> createNode (const juce::String& documentName)
{
    prepareModelKinds();
    return std::dynamic_pointer_cast<Node> (velmo::mvc::ModelFactory::getInstance()->createModel (documentName));
}

inline juce::MemoryBlock gzip (const juce::String& text)
{
    juce::MemoryOutputStream bytes;
    {
        juce::GZIPCompressorOutputStream zipper (bytes, 6, juce::GZIPCompressorOutputStream::windowBitsGZIP);
        zipper.write (text.toRawUTF8(), text.getNumBytesAsUTF8());
    }
    return bytes.getMemoryBlock();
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
