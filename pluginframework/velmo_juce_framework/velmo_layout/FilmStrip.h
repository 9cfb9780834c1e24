#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace velmo::layout
{
/** The pictures of a film-strip knob: one strip cut into equal frames, or one
    picture per frame. */
struct FilmStrip
{
    enum Mode
    {
        stripInMemory = 0, // images[0] is the strip
        imagePerFrame = 1, // one picture (or name) per frame
        stripByName = 2    // imageNames[0] names the strip, fetched on every request
    };

    FilmStrip() = default;
    FilmStrip (const juce::Image& strip, int numFrames, bool horizontal);

    /** The frame for a position between 0 and 1. Without interpolation each frame
        covers an equal share; a position below 0 then gives a negative index. */
    int getFrameIndex (bool interpolate, float proportion) const;

    /** The frame's picture; null for a negative or out-of-range index. */
    juce::Image getFrame (int index) const;

    int mode = stripInMemory;
    int frameWidth = 0;
    int frameHeight = 0;
    bool horizontal = false;
    int numFrames = 0;
    std::vector<juce::Image> images;
    juce::StringArray imageNames;

private:
    juce::Rectangle<int> frameBounds (int index) const;
};
} // namespace velmo::layout
