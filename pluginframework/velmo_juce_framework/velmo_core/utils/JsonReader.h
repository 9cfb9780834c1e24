#pragma once

#include <juce_core/juce_core.h>

namespace velmo
{
/** Reads JSON that comes from outside the program: a cloud answer, a body the unit
    forwards, a file. JUCE's parser descends once per level of nesting, so a document
    nested far deeper than any its writers make would overflow the stack of the thread
    that reads it; such a document is refused before it is parsed, as malformed. */
class JsonReader
{
public:
    /** Arrays and objects nested deeper than this are refused. */
    static constexpr int maxDepth = 64;

    /** The deepest nesting of arrays and objects in the text, outside strings; counting
        stops at maxDepth + 1. */
    static int depthOf (const juce::String& text);

    /** Like juce::JSON::parse: the result fails, with its reason, for a malformed or too
        deeply nested text, and `result` is then void. */
    static juce::Result parse (const juce::String& text, juce::var& result);

    /** The parsed value; void for a malformed or too deeply nested text. */
    static juce::var parse (const juce::String& text);

    /** The file's parsed contents; void when it is missing, malformed or too deeply nested. */
    static juce::var parse (const juce::File& file);
};
} // namespace velmo
