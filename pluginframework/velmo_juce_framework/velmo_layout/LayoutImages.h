#pragma once

#include <juce_graphics/juce_graphics.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>
#include <utility>

namespace velmo::layout
{
/** The named picture (an on-disk copy wins over the embedded one) through JUCE's
    image cache; a null image when the name is empty or no readable picture exists. */
juce::Image getImage (const juce::String& name);

/** A new drawable from the named SVG document or raster picture; null on failure. Each
    document is parsed once (until releaseUnusedImages); every call returns its own copy. */
std::unique_ptr<juce::Drawable> getDrawable (const juce::String& name);

/** The named picture as getDrawable makes it, with one colour replaced by another when
    asked, shared by every caller asking for the same name and colours: to be drawn only,
    never changed or added to a component. Null on failure (logged as getDrawable does). */
std::shared_ptr<juce::Drawable> getSharedDrawable (const juce::String& name, std::optional<std::pair<juce::Colour, juce::Colour>> replaceColour = {});

/** Drops every cached picture that nobody else holds, and the parsed drawables. */
void releaseUnusedImages();
} // namespace velmo::layout
