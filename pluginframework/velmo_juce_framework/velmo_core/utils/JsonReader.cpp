/*
 * Parses JSON into a juce::var after measuring its nesting, so the recursive JUCE parser only
 * meets text of bounded depth. The overloads for plain text and for files end in the parse that
 * returns a Result, and so share its depth check and its void value on failure.
 */
#include "velmo_core/utils/JsonReader.h"

namespace velmo
{
int JsonReader::depthOf (const juce::String& text)
{
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const auto c = *p;
        if (inString)
        {
            // A backslash shields the one character after it, so an escaped quote does not end the
            // string and brackets after it stay uncounted.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c)
        {
            case '"': inString = true; break;
            case '[':
            case '{':
                deepest = juce::jmax (deepest, ++depth);
                if (deepest > maxDepth)
                    return deepest;
                break;
            case ']':
            case '}':
                // A stray closer must not push the count below zero: "]][" still gives 1.
                if (depth > 0)
                    --depth;
                break;
            default: break;
        }
    }
    return deepest;
}

juce::Result JsonReader::parse (const juce::String& text, juce::var& result)
{
    if (depthOf (text) > maxDepth)
    {
        result = juce::var();
        return juce::Result::fail ("JSON nested deeper than " + juce::String (maxDepth) + " levels");
    }
    const auto parsed = juce::JSON::parse (text, result);
    if (parsed.failed())
        result = juce::var();
    return parsed;
}

juce::var JsonReader::parse (const juce::String& text)
{
    juce::var result;
    parse (text, result);
    return result;
}

juce::var JsonReader::parse (const juce::File& file)
{
    return parse (file.loadFileAsString());
}
} // namespace velmo
