/*
 * Reduces a juce::var to a hash by testing its kind in a fixed order and returning from the first
 * branch that fits, with arrays calling back into the operator for their elements.
 */
#include "velmo_mvc/mvc/properties/VarHash.h"

#include <juce_cryptography/juce_cryptography.h>

#include <cstring>

namespace velmo::mvc
{
size_t VarHash::operator() (const juce::var& value) const
{
    if (value.isInt() || value.isInt64() || value.isBool())
        return (size_t) static_cast<juce::int64> (value);

    if (value.isDouble())
    {
        auto number = static_cast<double> (value);
        if (number == 0.0)
            number = 0.0;   // both zeros alike
        juce::uint64 bits;
        std::memcpy (&bits, &number, sizeof (bits));
        return (size_t) bits;
    }

    if (value.isString())
        return std::hash<juce::String>() (value.toString());

    // Objects hash by address, so two separate objects with the same contents get separate hashes.
    if (value.isObject())
        return std::hash<const void*>() (value.getObject());

    if (auto* block = value.getBinaryData())
    {
        const auto digest = juce::MD5 (*block).getRawChecksumData();
        juce::uint64 firstBytes = 0;
        std::memcpy (&firstBytes, digest.getData(), sizeof (firstBytes));
        return (size_t) firstBytes;
    }

    if (auto* array = value.getArray())
    {
        // Element hashes are joined in order as decimal text: [1, 2] gives "12", as [12] does, and
        // VarEqual then tells the two apart.
        juce::String joined;
        for (auto& element : *array)
            joined << juce::String ((juce::uint64) operator() (element));
        return std::hash<juce::String>() (joined);
    }

    return 0;
}
} // namespace velmo::mvc
