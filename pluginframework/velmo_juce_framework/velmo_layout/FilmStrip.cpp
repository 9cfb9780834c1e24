/*
 * Picks the picture of a knob position: getFrameIndex turns the position into a frame number, and
 * getFrame cuts that frame from a strip or takes a separate picture. Names are used only while
 * images is empty.
 */
#include "velmo_layout/FilmStrip.h"

#include "velmo_layout/LayoutImages.h"

#include <cmath>

namespace velmo::layout
{
FilmStrip::FilmStrip (const juce::Image& strip, int frames, bool isHorizontal)
    : mode (stripInMemory), horizontal (isHorizontal), numFrames (frames)
{
    if (! strip.isValid())
        return;
    images.push_back (strip);
    frameWidth = strip.getWidth();
    frameHeight = strip.getHeight();
    if (numFrames > 0)
    {
        // Whole-number division: a strip 100 wide with 3 frames gives 33, and the last column is
        // unused.
        if (horizontal)
            frameWidth /= numFrames;
        else
            frameHeight /= numFrames;
    }
}

int FilmStrip::getFrameIndex (bool interpolate, float proportion) const
{
    if (numFrames == 0)
        return 0;
    // With 5 frames, 0.99 gives 3 here but 4 below: interpolation reaches the last frame only at
    // 1.
    if (interpolate)
        return (int) std::floor ((float) (numFrames - 1) * std::max (proportion, 0.0f));
    return std::min ((int) std::floor ((float) numFrames * proportion), numFrames - 1);
}

juce::Rectangle<int> FilmStrip::frameBounds (int index) const
{
    return horizontal ? juce::Rectangle<int> (index * frameWidth, 0, frameWidth, frameHeight)
                      : juce::Rectangle<int> (0, index * frameHeight, frameWidth, frameHeight);
}

juce::Image FilmStrip::getFrame (int index) const
{
    if (index < 0)
        return {};

    if (images.empty())
    {
        if (imageNames.isEmpty())
            return {};
        if (mode == stripByName)
            return getImage (imageNames[0]).getClippedImage (frameBounds (index));
        return index < imageNames.size() ? getImage (imageNames[index]) : juce::Image();
    }

    // The clipped image shares the strip's pixels, and is null when the frame lies outside it.
    if (mode == stripInMemory)
        return images.front().getClippedImage (frameBounds (index));
    return index < (int) images.size() ? images[(size_t) index] : juce::Image();
}
} // namespace velmo::layout
