#pragma once

#include "velmo_core/logmessage/Logger.h"
#include "velmo_mvc/mvc/properties/PropertyDefinition.h"
#include "velmo_mvc/mvc/properties/PropertyFactory.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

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

/** Collects the log lines written while it lives (the logger echoes them on standard error). */
class LogCapture
{
public:
    LogCapture()
    {
        auto* logger = velmo::logmessage::Logger::getInstance();
        logger->start (velmo::logmessage::Logger::Options ("Test", "Test", "0").withLevelMask (velmo::logmessage::allLevelsMask)
                                                                               .withFileOutput (false));
        previous = std::cerr.rdbuf (captured.rdbuf());
    }

    ~LogCapture() { std::cerr.rdbuf (previous); }

    juce::String text() const { return juce::String (captured.str()); }

private:
    std::stringstream captured;
    std::streambuf* previous = nullptr;
};
} // namespace malvor::test
