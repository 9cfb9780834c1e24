/*
 * Draws a switch in one of six looks, set by whether it is normal, pressed or hovered and whether
 * it is toggled. Applying a style loads the six pictures and their names; a button change only
 * asks for a repaint. The painter then works out the current state and reads its colours and
 * opacity from the style afresh, so only pictures and names are kept here.
 */
#include "velmo_layout/DrawableSwitch.h"

#include "velmo_layout/GenericNodeProperties.h"
#include "velmo_layout/LayoutImages.h"
#include "velmo_layout/WidgetFrame.h"

namespace velmo::layout
{
namespace
{
// Indexed by DisplayState, so the order must match the enum: key (3, "Image") gives
// "downSelectedImage".
const char* const stateNames[6] { "normal", "normalSelected", "down", "downSelected", "over", "overSelected" };

juce::String key (int index, const char* suffix)
{
    return juce::String (stateNames[index]) + suffix;
}
} // namespace

DrawableSwitch::DrawableSwitch (const Factory::BuilderCallbackArgs& args) : BaseButton<juce::Button> (args)
{
    setLayoutComponentId (*this, "DrawableSwitch");
}

DrawableSwitch::~DrawableSwitch() = default;

DrawableSwitch::DisplayState DrawableSwitch::getDisplayState() const
{
    const bool t = getToggleState();
    // juce::Button counts a pressed button as over too, so down has to be tested first or its look
    // would never show.
    if (isDown())
        return t ? downSelected : down;
    if (isOver())
        return t ? overSelected : over;
    return t ? normalSelected : normal;
}

void DrawableSwitch::loadImage (int index)
{
    stateImageNames[index] = styleText (getComponentStyle(), key (index, "Image"));
    stateImages[index] = getSharedDrawable (stateImageNames[index]);
}

void DrawableSwitch::reapplyStyle (const juce::Identifier& property)
{
    for (int i = 0; i < 6; ++i)
        if (property.toString() == key (i, "Image"))
        {
            loadImage (i);
            repaint();
        }
}

void DrawableSwitch::buttonStateChanged()
{
    repaint();
}

void DrawableSwitch::styleApplied (bool)
{
    for (int i = 0; i < 6; ++i)
        loadImage (i);
    repaint();
}

std::shared_ptr<StylePainter> DrawableSwitch::createDefaultStylePainter()
{
    return makeExactPainter<DrawableSwitch> ([] (juce::Graphics& g, DrawableSwitch& sw) { paintLook (g, sw); });
}

void DrawableSwitch::paintLook (juce::Graphics& g, DrawableSwitch& sw)
{
    const auto* s = sw.getComponentStyle();
    const int state = sw.getDisplayState();
    auto background = styleColour (s, key (state, "BackgroundColour"));
    auto imageColour = styleColour (s, key (state, "ImageColour"));
    auto border = styleColour (s, key (state, "BorderColour"));
    float opacity = styleNumber (s, key (state, "Opacity").toRawUTF8(), 1.0f);
    // disabledOpacity replaces the state's own opacity and does not multiply it: 0.8 and 0.4 give
    // 0.4. It also fades the colours, which the state's opacity leaves alone.
    if (! sw.isEnabled() && getBoolProperty (s, "useDisabledOpacity", false))
    {
        opacity = styleNumber (s, "disabledOpacity", 1.0f);
        background = background.withMultipliedAlpha (opacity);
        imageColour = imageColour.withMultipliedAlpha (opacity);
        border = border.withMultipliedAlpha (opacity);
    }

    const auto bounds = sw.getLocalBounds().toFloat();
    const float corner = styleNumber (s, "borderCorner", 0.0f);
    g.setColour (background);
    if (corner > 0.0f)
        g.fillPath (styleRoundedRectangle (s, bounds, corner));
    else
        g.fillAll();

    auto shown = sw.stateImages[state];
    // The recoloured picture is fetched at paint time and not stored, so stateImages keeps the
    // plain one.
    if (shown != nullptr && getBoolProperty (s, "replaceImageColour", false))
        shown = getSharedDrawable (sw.stateImageNames[state], std::pair { styleColour (s, "originalImageColour"), imageColour });
    if (auto* image = shown.get())
    {
        // The picture is shared, so a transform left on it elsewhere would otherwise carry into
        // this drawing.
        image->setTransform ({});
        if (getBoolProperty (s, "useViewBounds", false))
        {
            drawDrawableWithin (g, image, bounds, juce::RectanglePlacement (164), opacity, 0.0f);
        }
        else
        {
            // Keeps the picture's own size and only centres it: 20 by 20 in a 100 by 40 switch
            // lands at (40, 10).
            const auto own = image->getDrawableBounds();
            image->drawWithin (g, own.withCentre (bounds.getCentre()), juce::RectanglePlacement (164), opacity);
        }
    }

    const float th = styleNumber (s, "borderThickness", 0.0f);
    if (th > 0.0f)
    {
        // A stroke straddles its path, so the path is inset by half the thickness to keep the
        // border inside: th 2 on 100 by 40 gives 98 by 38 at (1, 1), and a corner of 8 becomes 7.
        g.setColour (border);
        g.strokePath (styleRoundedRectangle (s, { th / 2.0f, th / 2.0f, juce::jmax (0.0f, bounds.getWidth() - th), juce::jmax (0.0f, bounds.getHeight() - th) },
                                             corner - th / 2.0f),
                      juce::PathStrokeType (th));
    }
}
} // namespace velmo::layout
