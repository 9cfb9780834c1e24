/*
 * Draws buttons from pictures named in their style. DrawableButton keeps five drawables, loaded
 * when the style is applied; on painting, chooseLayer picks one with its background and opacity,
 * and drawLayer draws it. A toggle moves toggleAnimationProgress between 0 and 1, and paintLook
 * blends the untoggled and toggled layers by it. ImageButton keeps no picture and looks up its
 * current image at each paint, and FourWayPushPullImageButton chooses among four image names by
 * press and toggle state.
 */
#include "velmo_layout/DrawableButton.h"

#include "velmo_layout/Animation.h"
#include "velmo_layout/AnimationLayer.h"
#include "velmo_layout/GenericNodeProperties.h"
#include "velmo_layout/LayoutImages.h"
#include "velmo_layout/WidgetFrame.h"

namespace velmo::layout
{
namespace
{
// The position is the slot number in images: 0 normal, 1 down, 2 over, 3 over and down, 4
// disabled. chooseLayer uses these numbers directly and loadImage reads both arrays with one
// index, so their order must stay the same.
const char* const imageKeys[5] { "normalImage", "downImage", "overImage", "overDownImage", "disabledImage" };
const char* const imageColourKeys[5] { "normalImageColour", "downImageColour", "overImageColour", "overDownImageColour",
                                       "disabledImageColour" };
} // namespace

DrawableButton::DrawableButton (const Factory::BuilderCallbackArgs& args) : BaseButton<juce::Button> (args)
{
    setLayoutComponentId (*this, "DrawableButton");
}

DrawableButton::~DrawableButton() = default;

// Takes ownership of the drawable. A null one empties the slot without a repaint of its own. A
// later loadImage replaces the picture if the style names one for this slot.
void DrawableButton::setNormalImage (std::unique_ptr<juce::Drawable> image)
{
    images[0] = std::move (image);
    if (images[0] != nullptr)
        repaint();
}

void DrawableButton::setDownImage (std::unique_ptr<juce::Drawable> image)
{
    images[1] = std::move (image);
    if (images[1] != nullptr)
        repaint();
}

void DrawableButton::setOverImage (std::unique_ptr<juce::Drawable> image)
{
    images[2] = std::move (image);
    if (images[2] != nullptr)
        repaint();
}

void DrawableButton::setImageRotation (float radians)
{
    imageRotation = radians;
    repaint();
}

void DrawableButton::loadImage (int index)
{
    const auto* s = getComponentStyle();
    const auto name = styleText (s, imageKeys[index]);
    // A style without this key leaves the slot alone, so a picture given through a setter
    // survives.
    if (name.isEmpty())
        return;
    images[index] = getSharedDrawable (name);
    // The colours are read only for a picture there is.
    if (images[index] != nullptr && getBoolProperty (s, "replaceImageColours", false))
        images[index] = getSharedDrawable (name, std::pair { styleColour (s, "originalImageColour"), styleColour (s, imageColourKeys[index]) });
}

void DrawableButton::styleApplied (bool)
{
    for (int i = 0; i < 5; ++i)
        loadImage (i);
    repaint();
}

// Reloads just the slot whose image name changed: "overImage" reloads slot 2. Backgrounds,
// opacities and offsets need nothing here, because they are read from the style at each paint.
void DrawableButton::reapplyStyle (const juce::Identifier& property)
{
    for (int i = 0; i < 5; ++i)
        if (property.toString() == imageKeys[i])
            loadImage (i);
}

void DrawableButton::buttonStateChanged()
{
    const bool t = getToggleState();
    // JUCE also calls this for hover and press changes; comparing with lastToggleState lets only a
    // real toggle start the animation.
    if (t != lastToggleState)
    {
        lastToggleState = t;
        const float duration = styleNumber (getComponentStyle(), "toggleAnimMillis", 0.0f);
        if (duration <= 0.0f)
        {
            toggleAnimationProgress = t ? 1.0f : 0.0f;
        }
        else
        {
            // Starting from the current progress avoids a jump when the button is toggled again in
            // mid-animation.
            const float p = toggleAnimationProgress;
            const juce::Identifier name (getName() + "_DrawableButtonToggleAnimation");
            // The animation may outlive the button, so its callbacks check this pointer first.
            juce::Component::SafePointer<DrawableButton> safe (this);
            std::shared_ptr<VariantAnimation<float>> animation;
            if (t)
                animation = std::make_shared<VariantAnimation<float>> (
                    name, juce::Range<float> (p, juce::jmax (1.0f, p)), duration, Animation::easeInOutSine,
                    [safe] (float v) {
                        if (safe != nullptr) { safe->toggleAnimationProgress = v; safe->repaint(); }
                    },
                    nullptr);
            else
                animation = std::make_shared<VariantAnimation<float>> (
                    name, juce::Range<float> (-p, 0.0f), duration, Animation::easeInOutSine,
                    [safe] (float v) {
                        if (safe != nullptr) { safe->toggleAnimationProgress = -v; safe->repaint(); }
                    },
                    nullptr);
            getAnimationLayer().commitAnimation (animation);
        }
    }
    // Hover and press changes are not animated and show through this repaint.
    repaint();
}

// Picks the layer for a given toggle state, not the button's own, so that paintLook can ask for
// both sides of a blend. The order of the tests sets the priority: disabled, then toggled or
// pressed, then hover, then normal.
DrawableButton::Layer DrawableButton::chooseLayer (bool t) const
{
    const auto* s = getComponentStyle();
    Layer layer;
    const bool over = isOver(), down = isDown();
    const bool toggleable = getClickingTogglesState() || getBoolProperty (s, "alwaysDrawToggleState", true);
    const bool drawToggled = t && toggleable;

    // Without a disabled picture, a disabled button falls through to the other cases.
    if (! isEnabled() && images[4] != nullptr)
        return { images[4].get(), "disabledBackgroundColour", styleNumber (s, "disabledOpacity", 1.0f), false };
    // Toggled and pressed share their pictures. With the mouse over and slot 3 empty, slot 1 is
    // used; with both empty, only the normal background is drawn.
    if (drawToggled || (down && ! getBoolProperty (s, "ignoreDownState", false)))
    {
        if (over && images[3] != nullptr)
            return { images[3].get(), "overBackgroundColour", styleNumber (s, "overOpacity", 1.0f), true };
        if (images[1] != nullptr)
            return { images[1].get(), "downBackgroundColour", styleNumber (s, "downOpacity", 1.0f), true };
        return { nullptr, "normalBackgroundColour", 1.0f, true };
    }
    const Layer normal { images[0].get(), "normalBackgroundColour", styleNumber (s, "normalOpacity", 1.0f), false };
    // Here t can be true only if toggleable is false, since the branch above has taken the other
    // case.
    if (! over || (t && ! getBoolProperty (s, "allowOverWhenToggled", true)))
        return normal;
    // A toggleable button without an over picture keeps its normal look on hover; one that is not
    // toggleable gets the over background with no picture.
    if (images[2] == nullptr && toggleable)
        return normal;
    return { images[2].get(), "overBackgroundColour", styleNumber (s, "overOpacity", 1.0f), true };
}

// The weight is this layer's share of the blend and scales both the background's alpha and the
// picture's opacity.
void DrawableButton::drawLayer (juce::Graphics& g, const Layer& layer, float weight)
{
    const auto* s = getComponentStyle();
    const auto bounds = getLocalBounds().toFloat();
    g.setColour (styleColour (s, layer.background).withMultipliedAlpha (weight));
    const float corner = styleNumber (s, "borderCorner", 0.0f);
    if (corner > 0.0f)
        g.fillPath (styleRoundedRectangle (s, bounds, corner));
    else
        g.fillAll();

    if (layer.image == nullptr)
        return;
    const float opacity = weight * layer.opacity;
    // With "useViewBounds" the picture ignores both the hover offset and the style's
    // "imagePlacement".
    if (getBoolProperty (s, "useViewBounds", false))
    {
        drawDrawableWithin (g, layer.image, bounds, juce::RectanglePlacement (164), opacity, imageRotation);
        return;
    }
    auto area = bounds;
    // The offset moves only the picture; the background stays in place.
    if (layer.highlighted)
        area = area.translated (styleNumber (s, "overOffsetX", 0.0f), styleNumber (s, "overOffsetY", 0.0f));
    const auto placementText = styleText (s, "imagePlacement");
    const int placement = placementText.isEmpty() ? 804 : placementFromString (placementText);
    drawDrawableWithin (g, layer.image, area, juce::RectanglePlacement (placement), opacity, imageRotation);
}

void DrawableButton::paintLook (juce::Graphics& g, DrawableButton& b)
{
    const float progress = b.toggleAnimationProgress;
    // At progress 0.25 the untoggled layer is drawn with weight 0.75 and the toggled one over it
    // with 0.25. At 0 or 1 just one layer is drawn.
    if (progress < 1.0f)
        b.drawLayer (g, b.chooseLayer (false), 1.0f - progress);
    if (progress > 0.0f)
        b.drawLayer (g, b.chooseLayer (true), progress);

    const auto* s = b.getComponentStyle();
    const float th = styleNumber (s, "borderThickness", 0.0f);
    // The border comes after both layers, so it does not fade with the toggle.
    if (th > 0.0f && (! getBoolProperty (s, "drawBorderOnlyHover", false) || b.isOver()))
    {
        const float corner = styleNumber (s, "borderCorner", 0.0f);
        g.setColour (styleColour (s, "borderColour"));
        // A stroke is centred on its path, so the rectangle is inset by half the thickness. With
        // thickness 2 and width 100 it starts at 1 and is 98 wide, and the stroke reaches exactly
        // from 0 to 100; a corner of 8 becomes 7.
        g.strokePath (styleRoundedRectangle (s, { th / 2.0f, th / 2.0f, (float) b.getWidth() - th, (float) b.getHeight() - th }, corner - th / 2.0f),
                      juce::PathStrokeType (th));
    }
}

std::shared_ptr<StylePainter> DrawableButton::createDefaultStylePainter()
{
    return makeExactPainter<DrawableButton> ([] (juce::Graphics& g, DrawableButton& b) { paintLook (g, b); });
}

//==============================================================================
ImageButton::ImageButton (const Factory::BuilderCallbackArgs& args) : BaseButton<juce::Button> (args)
{
    setLayoutComponentId (*this, "ImageButton");
}

ImageButton::~ImageButton() = default;

juce::Image ImageButton::getCurrentImage()
{
    const auto* s = getComponentStyle();
    const bool toggleable = getClickingTogglesState() || getBoolProperty (s, "alwaysDrawToggleState", true);
    // A toggleable button shows its toggle state, and pressing alone does not change the picture.
    // "alwaysDrawToggleState" defaults to true, so a style must turn it off for the pressed state
    // to count.
    const bool downKey = toggleable ? getToggleState() : isDown();
    const auto name = styleText (s, downKey ? "downImage" : "normalImage");
    // An empty name gives a null image, for which JUCE draws nothing.
    return name.isEmpty() ? juce::Image() : getImage (name);
}

void ImageButton::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    const auto* s = getComponentStyle();
    if (s == nullptr || ! getBoolProperty (s, "enableMouseWheelToggle", false) || wheel.deltaY == 0.0f)
        return;
    // By default a positive deltaY means on; "ScrollDownForTrue" swaps this and isReversed swaps
    // it again. A deltaY of 0.2 gives on, but off if the wheel is reversed.
    bool on = getBoolProperty (s, "ScrollDownForTrue", false) ? wheel.deltaY < 0.0f : wheel.deltaY > 0.0f;
    if (wheel.isReversed)
        on = ! on;
    // Further movement in the same direction changes nothing and sends no notification.
    if (on != getToggleState())
        setToggleState (on, juce::sendNotification);
}

void ImageButton::buttonStateChanged()
{
    repaint();
}

void ImageButton::styleApplied (bool)
{
    repaint();
}

std::shared_ptr<StylePainter> ImageButton::createDefaultStylePainter()
{
    return std::make_shared<StylePainter> ([] (juce::Graphics& g, juce::Component& c) {
        // The cast accepts derived classes too, so FourWayPushPullImageButton can use this
        // painter.
        auto* b = dynamic_cast<ImageButton*> (&c);
        if (b == nullptr)
            return;
        const auto* s = b->getComponentStyle();
        const auto bounds = b->getLocalBounds().toFloat();
        float opacity = 1.0f;
        if (! b->isEnabled())
        {
            g.setColour (styleColour (s, "disabledColour"));
            // The last argument makes the image a mask: its shape is filled with "disabledColour",
            // and the picture itself then goes faintly on top.
            g.drawImage (b->getCurrentImage(), bounds, juce::RectanglePlacement (64), true);
            opacity = styleNumber (s, "disabledOpacity", 0.3f);
        }
        g.setOpacity (opacity);
        g.drawImage (b->getCurrentImage(), bounds, juce::RectanglePlacement (64), false);
    });
}

FourWayPushPullImageButton::FourWayPushPullImageButton (const Factory::BuilderCallbackArgs& args) : ImageButton (args)
{
    setLayoutComponentId (*this, "FourWayPushPullImageButton");
}

FourWayPushPullImageButton::~FourWayPushPullImageButton() = default;

juce::Image FourWayPushPullImageButton::getCurrentImage()
{
    const bool t = getToggleState();
    // Press and toggle state each count here: a toggled button shows "normalSelectedImage", and
    // "downSelectedImage" while held down.
    const char* key = isDown() ? (t ? "downSelectedImage" : "downImage") : (t ? "normalSelectedImage" : "normalImage");
    const auto name = styleText (getComponentStyle(), key);
    return name.isEmpty() ? juce::Image() : getImage (name);
}
} // namespace velmo::layout
