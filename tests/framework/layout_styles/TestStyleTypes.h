#pragma once

// The style types and the painter the tests of this folder register (TestStyleTypes.cpp),
// the way the program's type table registers its own.
#include "velmo_layout/StylePainter.h"

#include <juce_core/juce_core.h>

namespace malvor::test
{
/** The painter registered as ("textButton", "tagPainter"); it counts its paint calls. */
class TagPainter : public velmo::layout::StylePainter
{
public:
    TagPainter() : StylePainter ([this] (juce::Graphics&, juce::Component&) { ++paints; }) {}
    int paints = 0;
};

/** XML text as a tree (attributes in document order). */
inline juce::ValueTree tree (const juce::String& xml)
{
    return juce::ValueTree::fromXml (xml);
}
} // namespace malvor::test
