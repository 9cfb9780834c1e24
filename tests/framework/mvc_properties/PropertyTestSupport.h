#pragma once

#include "velmo_core/logmessage/Logger.h"
#include "velmo_mvc/mvc/properties/PropertyDefinition.h"
#include "velmo_mvc/mvc/properties/PropertyFactory.h"

#include <gtest/gtest.h>

#include <iostream>
#include <mutex>
#include <string>

namespace malvor::test
{
/** A property element as the model-definition reader hands it over: attributes as text. */
inline juce::ValueTree element (const juce::Identifier& tag,
                                std::initializer_list<juce::NamedValueSet::NamedValue> attributes,
                                std::initializer_list<juce::ValueTree> children = {})
{
    return juce::ValueTree (tag, attributes, children);
}

inline velmo::mvc::PropertyBuildResult build (const juce::ValueTree& tree)
{
    return velmo::mvc::PropertyFactory::getInstance()->createPropertyDefinition (tree);
}

/** What a model node does with a new value: the type's coercion, then the validator. */
struct Applied
{
    bool accepted;
    juce::var value;
};

inline Applied applyValue (const std::shared_ptr<velmo::mvc::PropertyDefinition>& definition, juce::var value)
{
    definition->type->sanitiseValue (value);
    const bool accepted = definition->validator (value);
    return { accepted, value };
}

/** Collects what the logger writes while it lives. The logger echoes its lines on the console
    (possibly from a thread of its own), so both console streams are captured through a locked
    buffer, and contains() waits a little for a line that is still on its way. */
class LogCapture
{
public:
    LogCapture()
    {
        auto* logger = velmo::logmessage::Logger::getInstance();
        if (! logger->isLevelEnabled (velmo::logmessage::ERROR))
            logger->start (velmo::logmessage::Logger::Options ("Test", "Test", "0").withFileOutput (false));
        previousError = std::cerr.rdbuf (&buffer);
        previousOutput = std::cout.rdbuf (&buffer);
    }

    ~LogCapture()
    {
        std::cerr.rdbuf (previousError);
        std::cout.rdbuf (previousOutput);
    }

    juce::String text() const { return buffer.text(); }

    bool contains (const juce::String& part) const
    {
        for (int waited = 0; ! text().contains (part); waited += 10)
        {
            if (waited >= 2000)
                return false;
            juce::Thread::sleep (10);
        }
        return true;
    }

private:
    class LockedBuffer : public std::streambuf
    {
    public:
        juce::String text() const
        {
            const std::lock_guard<std::mutex> lock (mutex);
            return juce::String (captured);
        }

    protected:
        int_type overflow (int_type c) override
        {
            if (c != traits_type::eof())
            {
                const std::lock_guard<std::mutex> lock (mutex);
                captured += (char) c;
            }
            return c;
        }

        std::streamsize xsputn (const char* data, std::streamsize count) override
        {
            const std::lock_guard<std::mutex> lock (mutex);
            captured.append (data, (size_t) count);
            return count;
        }

    private:
        mutable std::mutex mutex;
        std::string captured;
    };

    LockedBuffer buffer;
    std::streambuf* previousError = nullptr;
    std::streambuf* previousOutput = nullptr;
};
} // namespace malvor::test
