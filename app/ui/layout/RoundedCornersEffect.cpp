/*
 * Draws a component's rendered image through a clip whose corners are rounded one by one. The clip
 * has to be set before the image is drawn, because it limits only later drawing.
 */
#include "app/ui/layout/RoundedCornersEffect.h"

namespace velmo::malvor::common::layout
{
RoundedCornersEffect::RoundedCornersEffect (bool topLeft, bool topRight, bool bottomLeft, bool bottomRight, float size)
    : cornerSize (size), roundTopLeft (topLeft), roundTopRight (topRight), roundBottomLeft (bottomLeft), roundBottomRight (bottomRight)
{
}

RoundedCornersEffect::~RoundedCornersEffect() = default;

void RoundedCornersEffect::applyEffect (juce::Image& sourceImage, juce::Graphics& g, float, float alpha)
{
    if (cornerSize > 0.0f)
    {
        // The path is a member reused between calls; without clearing it, outlines of earlier
        // image sizes would pile up.
        path.clear();
        const auto bounds = sourceImage.getBounds().toFloat();
        path.addRoundedRectangle (bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight(), cornerSize, cornerSize,
                                  roundTopLeft, roundTopRight, roundBottomLeft, roundBottomRight);
        g.reduceClipRegion (path);
    }

    g.setOpacity (alpha);
    g.drawImageAt (sourceImage, 0, 0, false);
}
} // namespace velmo::malvor::common::layout
