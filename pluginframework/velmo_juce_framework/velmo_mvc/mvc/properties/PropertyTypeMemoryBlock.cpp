/*
 * Holds binary values and turns them to and from Base64 text. An empty block and empty text stand
 * for each other in both directions.
 */
#include "velmo_mvc/mvc/properties/PropertyTypeMemoryBlock.h"

#include "velmo_mvc/mvc/properties/PropertyDefinition.h"

namespace velmo::mvc
{

PropertyBuildResult PropertyTypeMemoryBlock::buildFromData (juce::ValueTree element) const
{
    return buildWithDefault (element, initFunctions);
}

void PropertyTypeMemoryBlock::initFunctions (PropertyDefinition& definition)
{
    definition.validator = [] (juce::var&) { return true; };
}

void PropertyTypeMemoryBlock::sanitiseValue (juce::var& value) const
{
    // Numbers, strings and void values become an empty block; nothing is converted to bytes.
    if (! value.isBinaryData())
        value = juce::MemoryBlock();
}

juce::String PropertyTypeMemoryBlock::valueToString (std::shared_ptr<const PropertyDefinition>, const juce::var& value) const
{
    // The pointer is null for a value that is not binary, which therefore writes as empty text.
    // The bytes 1, 2, 3 write as "AQID".
    if (auto* block = value.getBinaryData(); block != nullptr && block->getSize() > 0)
        return juce::Base64::toBase64 (block->getData(), block->getSize());
    return {};
}

juce::var PropertyTypeMemoryBlock::valueFromString (std::shared_ptr<const PropertyDefinition>, const juce::String& text) const
{
    juce::MemoryOutputStream decoded;
    if (text.isEmpty() || ! juce::Base64::convertFromBase64 (decoded, text))
        return juce::MemoryBlock();   // text that is no Base64 gives nothing rather than a part
    return decoded.getMemoryBlock();
}
} // namespace velmo::mvc
