#pragma once

#include <juce_core/juce_core.h>

#include <unordered_map>

namespace velmo
{
/** The identifiers of texts that views are built from again and again (component names,
    action ids, controller paths, observed property names), each made once per thread: a hash
    look-up in place of a search of JUCE's string pool. */
class IdentifierCache
{
public:
    /** The identifier of the text; the null identifier for an empty text. */
    static juce::Identifier get (const juce::String& text)
    {
        if (text.isEmpty())
            return {};
        thread_local std::unordered_map<juce::String, juce::Identifier> made;
        if (const auto found = made.find (text); found != made.end())
            return found->second;
        // Bounded: texts made from data (paths with indices) could otherwise pile up.
        if (made.size() >= maxEntries)
            made.clear();
        return made.emplace (text, juce::Identifier (text)).first->second;
    }

private:
    static constexpr size_t maxEntries = 8192;
};
} // namespace velmo
