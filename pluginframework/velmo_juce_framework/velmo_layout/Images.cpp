/*
 * Implements the layout components that show pictures: a turning ring, vector drawables, a bitmap
 * and a sequence of numbered bitmaps. Setup attributes and styles fill member fields, and the
 * painter made by createDefaultStylePainter reads those fields when it draws. Bitmaps with rescale
 * on are resampled inside the paint, because the pixel scale comes from the graphics context;
 * resized and styleApplied merely mark that work as due. The ring and the sequence take their
 * ticks from the layout clock, and the end of a sequence goes through the animation layer.
 */
#include "velmo_layout/Images.h"

#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/Animation.h"
#include "velmo_layout/AnimationLayer.h"
#include "velmo_layout/GenericNodeProperties.h"
#include "velmo_layout/LayoutImages.h"
#include "velmo_layout/WidgetFrame.h"

namespace velmo::layout
{
namespace
{
// The setup attributes' names, made once rather than for every component built.
namespace setupKeys
{
const juce::Identifier completionDelay ("completionDelay");
const juce::Identifier fps ("fps");
const juce::Identifier objectFit ("objectFit");
const juce::Identifier rescale ("rescale");
const juce::Identifier rewindOnStop ("rewindOnStop");
} // namespace setupKeys
} // namespace

namespace
{
LayoutClock& clockOf (LayoutClock* clock)
{
    return clock != nullptr ? *clock : LayoutClock::getSystemClock();
}

/** The image resampled, with high quality, to the size times the context's pixel scale. */
juce::Image resampled (const juce::Image& source, juce::Graphics& g, double width, double height)
{
    if (! source.isValid())
        return source;
    const double scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    // The size is in physical pixels: 100 by 50 at a scale of 2 gives 200 by 100. At least one
    // pixel is kept, since a component of zero size would otherwise ask for an empty image.
    const int w = juce::jmax (1, juce::roundToInt (scale * width)), h = juce::jmax (1, juce::roundToInt (scale * height));
    return source.rescaled (w, h, juce::Graphics::highResamplingQuality);
}
} // namespace

//==============================================================================
ActivityIndicator::ActivityIndicator (const Factory::BuilderCallbackArgs& args) : velmo::mvc::TreeComponent<juce::Component> (args)
{
    setLayoutComponentId (*this, "ActivityIndicator");
    // A tick just asks for a repaint; the angle comes from the clock, so a late tick makes the
    // motion less smooth but not slower. Ticking starts in visibilityChanged.
    timer = clockOf (clock).createTickDriver ([this] { repaint(); });
}

ActivityIndicator::~ActivityIndicator()
{
    timer.reset();
}

float ActivityIndicator::getIndicatorAngle() const
{
    // Whole milliseconds times turnRate: 1000 ms give about 7.54 radians, which is 1.2 turns. The
    // angle needs no reduction to one turn, as a rotation is periodic.
    const auto ms = static_cast<juce::uint32> (clockOf (clock).getMillisecondCounterHiRes());
    return static_cast<float> (turnRate * static_cast<double> (ms));
}

void ActivityIndicator::visibilityChanged()
{
    velmo::mvc::TreeComponent<juce::Component>::visibilityChanged();
    if (isVisible())
        timer->startTicking (20);
    else
        timer->stopTicking();
}

std::shared_ptr<StylePainter> ActivityIndicator::createDefaultStylePainter()
{
    return makeExactPainter<ActivityIndicator> ([] (juce::Graphics& g, ActivityIndicator& a) {
        const auto* s = a.getComponentStyle();
        const auto b = a.getLocalBounds().toFloat();
        const float strokeWidth = styleNumber (s, "strokeWidth", 8.0f);
        const float cx = b.getX() + 0.5f * b.getWidth(), cy = b.getY() + 0.5f * b.getHeight();
        // At 100 by 100, r is 40 and the default stroke of 8 is kept; at 20 by 20, r is 8 and the
        // stroke is cut to 2.8. With that cap the ring's outer edge lies at most 0.47 of the
        // shorter side from the centre, inside the bounds.
        const float r = 0.4f * juce::jmin (b.getWidth(), b.getHeight());
        const float t = juce::jmin (0.35f * r, strokeWidth);

        juce::Path path;
        path.addCentredArc (cx, cy, r, r, 0.0f, -juce::MathConstants<float>::pi, juce::MathConstants<float>::pi, true);
        g.setColour (styleColour (s, "normalBackgroundColour"));
        g.strokePath (path, juce::PathStrokeType (t, juce::PathStrokeType::curved, juce::PathStrokeType::butt));

        path.clear();
        path.addCentredArc (cx, cy, r, r, a.getIndicatorAngle(), 0.0f, juce::MathConstants<float>::halfPi, true);
        g.setColour (styleColour (s, "normalIndicatorColour"));
        g.strokePath (path, juce::PathStrokeType (0.9f * t, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    });
}

//==============================================================================
DrawableImage::DrawableImage (const Factory::BuilderCallbackArgs& args) : velmo::mvc::TreeComponent<juce::Component> (args)
{
    setLayoutComponentId (*this, "DrawableImage");
    setTooltip ({});
    setInterceptsMouseClicks (false, true);
}

DrawableImage::~DrawableImage() = default;

juce::Drawable* DrawableImage::getDrawable() const
{
    // A caller may change the result, while the shared picture may be drawn by other images too,
    // hence the copy on first request. Afterwards the copy is what gets drawn; with neither
    // picture set the result is null.
    if (drawable == nullptr && styleDrawable != nullptr)
        drawable = styleDrawable->createCopy();
    styleDrawable.reset();
    return drawable.get();
}

void DrawableImage::setDrawable (std::unique_ptr<juce::Drawable> newDrawable)
{
    // At most one of the two pointers is set. shownDrawable prefers drawable, so setSharedDrawable
    // must clear that one or its picture would stay hidden.
    styleDrawable.reset();
    drawable = std::move (newDrawable);
    if (drawable != nullptr)
        repaint();
}

void DrawableImage::setSharedDrawable (std::shared_ptr<juce::Drawable> sharedDrawable)
{
    drawable.reset();
    styleDrawable = std::move (sharedDrawable);
    if (styleDrawable != nullptr)
        repaint();
}

void DrawableImage::setClipRectangle (juce::Rectangle<int> area)
{
    clipRectangle = area;
    repaint();
}

void DrawableImage::loadDrawable()
{
    loadStyleDrawable (false);
}

void DrawableImage::loadStyleDrawable (bool recoloured)
{
    const auto* s = getComponentStyle();
    const auto name = styleText (s, "backgroundImage");
    // A style without a picture is one whose image the controller gives (a row's pictures).
    auto shared = name.isNotEmpty() ? getSharedDrawable (name) : nullptr;
    // The colours are read only for a picture there is.
    if (shared != nullptr && recoloured && getBoolProperty (s, "replaceImageColours", false))
        shared = getSharedDrawable (name, std::pair { styleColour (s, "originalColour"), styleColour (s, "imageColour") });
    // A picture set in code is given up here, also when the style names none, so the controller
    // has to set its picture again after a style change.
    drawable.reset();
    styleDrawable = std::move (shared);
    if (styleDrawable != nullptr)
        repaint();
}

void DrawableImage::styleApplied (bool)
{
    loadStyleDrawable (true);
}

void DrawableImage::enablementChanged()
{
    repaint();
}

std::shared_ptr<StylePainter> DrawableImage::createDefaultStylePainter()
{
    return makeExactPainter<DrawableImage> ([] (juce::Graphics& g, DrawableImage& d) {
        const auto* s = d.getComponentStyle();
        // The clip comes first so that it cuts the background as well as the picture. The
        // rectangle is in local coordinates and starts empty, so with useClipRectangle on nothing
        // is drawn until setClipRectangle gives an area.
        if (getBoolProperty (s, "useClipRectangle", false))
            g.reduceClipRegion (d.clipRectangle);
        g.setColour (styleColour (s, "normalBackgroundColour"));
        g.fillRoundedRectangle (d.getLocalBounds().toFloat(), styleNumber (s, "borderCorner", 0.0f));
        if (auto* shown = d.shownDrawable())
        {
            const float opacity = d.isEnabled() ? styleNumber (s, "normalOpacity", 1.0f) : styleNumber (s, "disabledOpacity", 0.1f);
            drawDrawableWithin (g, shown, d.getLocalBounds().toFloat(), juce::RectanglePlacement (164), opacity, 0.0f);
        }
    });
}

//==============================================================================
InterchangeableDrawableImage::InterchangeableDrawableImage (const Factory::BuilderCallbackArgs& args)
    : velmo::mvc::TreeComponent<juce::Component> (args)
{
    setLayoutComponentId (*this, "InterchangeableDrawableImage");
    setInterceptsMouseClicks (false, true);
    loadImages();
}

InterchangeableDrawableImage::~InterchangeableDrawableImage() = default;

void InterchangeableDrawableImage::loadImages()
{
    const auto* s = getComponentStyle();
    if (s == nullptr)
        return;
    // "on;a.svg,off;b.svg" maps on to a.svg and off to b.svg. Entries are not trimmed, so a space
    // after the comma becomes part of the key; an entry without ";" becomes a key with an empty
    // name.
    for (const auto& entry : juce::StringArray::fromTokens (styleText (s, "images"), ",", {}))
    {
        if (entry.isEmpty())
            continue;
        const auto k = entry.upToFirstOccurrenceOf (";", false, false);
        const auto name = entry.fromFirstOccurrenceOf (";", false, false);
        imageNames[k.toStdString()] = name.toStdString();
    }
}

void InterchangeableDrawableImage::showImage (const std::string& imageKey)
{
    const auto found = imageNames.find (imageKey);
    // The name is looked up at this moment, so a later style that gives the key another name has
    // no effect on the picture until showImage runs again.
    currentDrawable = found == imageNames.end() ? nullptr : velmo::layout::getDrawable (juce::String (found->second));
    repaint();
}

void InterchangeableDrawableImage::setHidden (bool shouldBeHidden)
{
    // This suppresses the drawing alone: the component keeps its JUCE visibility, and its picture
    // is back after setHidden (false).
    hidden = shouldBeHidden;
    repaint();
}

void InterchangeableDrawableImage::styleApplied (bool)
{
    loadImages();
    repaint();
}

void InterchangeableDrawableImage::enablementChanged()
{
    repaint();
}

std::shared_ptr<StylePainter> InterchangeableDrawableImage::createDefaultStylePainter()
{
    return makeExactPainter<InterchangeableDrawableImage> ([] (juce::Graphics& g, InterchangeableDrawableImage& d) {
        if (! d.hidden && d.currentDrawable != nullptr)
            drawDrawableWithin (g, d.currentDrawable.get(), d.getLocalBounds().toFloat(), juce::RectanglePlacement (164), 1.0f, 0.0f);
    });
}

//==============================================================================
Image::Image (const Factory::BuilderCallbackArgs& args) : velmo::mvc::TreeComponent<juce::Component> (args)
{
    setLayoutComponentId (*this, "Image");
    setTooltip ({});
    setInterceptsMouseClicks (false, true);
}

Image::~Image() = default;

void Image::setImage (const juce::Image& newImage)
{
    imageSetFromCode = true;
    image = newImage;
    needsRescale = true;
    repaint();
}

NodeComponent::SetupPropertyMap Image::getSetupPropertyMap()
{
    NodeComponent::SetupPropertyMap map;
    map[setupKeys::rescale] = [this] (const juce::var& v) {
        const bool wanted = static_cast<bool> (v);
        if (wanted != rescale)
        {
            rescale = wanted;
            needsRescale = true;
        }
    };
    map[setupKeys::objectFit] = [this] (const juce::var& v) {
        placement = placementFromString (v.toString());
        needsRescale = true;
        repaint();
    };
    return map;
}

void Image::styleApplied (bool)
{
    if (! imageSetFromCode)
    {
        const auto name = styleText (getComponentStyle(), "backgroundImage");
        image = name.isEmpty() ? juce::Image() : velmo::layout::getImage (name);
        needsRescale = true;
    }
    repaint();
}

void Image::resized()
{
    if (rescale)
        needsRescale = true;
    repaint();
}

void Image::paintLook (juce::Graphics& g, Image& w)
{
    // The bitmap's own size is fitted into the bounds here, so the target carries the placement
    // and is also the size to resample to.
    const auto target = juce::RectanglePlacement (w.placement)
                            .appliedTo (juce::Rectangle<double> (0.0, 0.0, (double) w.image.getWidth(), (double) w.image.getHeight()),
                                        w.getLocalBounds().toDouble());
    auto picture = w.image;
    if (w.rescale)
    {
        // The copy is made from the original rather than from the previous copy, so repeated
        // resizing does not degrade it.
        if (w.needsRescale || ! w.rescaled.isValid())
        {
            w.rescaled = resampled (w.image, g, target.getWidth(), target.getHeight());
            ++w.rescaleCount;
        }
        picture = w.rescaled;
    }
    // Cleared with rescale off too; turning rescale on marks the copy as stale again.
    w.needsRescale = false;
    if (! picture.isValid())
        return;

    g.setOpacity (styleNumber (w.getComponentStyle(), "opacity", 1.0f));
    g.drawImage (picture, target.toFloat(), juce::RectanglePlacement (64), false);
    g.setOpacity (1.0f);
}

std::shared_ptr<StylePainter> Image::createDefaultStylePainter()
{
    return makeExactPainter<Image> ([] (juce::Graphics& g, Image& w) { paintLook (g, w); });
}

//==============================================================================
ImageSequence::ImageSequence (const Factory::BuilderCallbackArgs& args) : velmo::mvc::TreeComponent<juce::Component> (args)
{
    setLayoutComponentId (*this, "ImageSequence");
    setInterceptsMouseClicks (false, false);
    timer = clockOf (clock).createTickDriver ([this] { tick(); });
}

ImageSequence::~ImageSequence()
{
    timer->stopTicking();
    timer.reset();
}

NodeComponent::SetupPropertyMap ImageSequence::getSetupPropertyMap()
{
    NodeComponent::SetupPropertyMap map;
    // The values are just stored: start reads fps, stop reads completionDelay, and styleApplied
    // and resized read rescale, so a change counts from the next such call.
    map[setupKeys::fps] = [this] (const juce::var& v) { fps = static_cast<int> (v); };
    map[setupKeys::completionDelay] = [this] (const juce::var& v) { completionDelay = static_cast<int> (v); };
    map[setupKeys::rescale] = [this] (const juce::var& v) { rescale = static_cast<bool> (v); };
    map[setupKeys::rewindOnStop] = [this] (const juce::var& v) { rewindOnStop = static_cast<bool> (v); };
    return map;
}

void ImageSequence::styleApplied (bool usesDefaultPainter)
{
    frames.clear();
    const auto* s = getComponentStyle();
    const int n = styleInt (s, "numFrames", 0);
    if (s == nullptr || n <= 0)
    {
        VELMO_LOG_ERROR ("styleApplied(" << (usesDefaultPainter ? 1 : 0) << ") invalid number of frames for image sequence: " << getName());
        return;
    }
    const auto stem = styleText (s, "frameName");
    for (int i = 0; i < n; ++i)
    {
        // A frameName of "spin" with numFrames 3 gives spin0.png, spin1.png and spin2.png. With
        // rescale on the images stay null here, and the next paint loads them at the size it
        // needs.
        Frame frame { stem + juce::String (i) + ".png", {} };
        if (! rescale)
            frame.image = velmo::layout::getImage (frame.name);
        frames.push_back (std::move (frame));
    }
    if (rescale)
        needsRescale = true;
}

void ImageSequence::resized()
{
    if (rescale)
        needsRescale = true;
}

void ImageSequence::start()
{
    currentFrame = 0;
    // The interval is in whole milliseconds: 30 fps gives 33, and an fps left at 0 counts as 1 and
    // gives 1000.
    timer->startTicking (1000 / juce::jmax (1, fps));
    repaint();
}

void ImageSequence::tick()
{
    // Each frame gets one interval: with 3 frames the ticks raise currentFrame to 1, 2 and 3, and
    // the third stops the timer. The index then equals the frame count, which is why paintLook
    // limits it. Without frames the first tick stops.
    if (currentFrame.fetch_add (1) + 1 >= frames.size())
        stop();
    repaint();
}

void ImageSequence::stop()
{
    timer->stopTicking();
    if (! onComplete)
        return;
    // The animation changes nothing and serves as the delay. It may outlive the sequence, hence
    // the safe pointer, and onComplete is tested again at the end because it may have been cleared
    // meanwhile.
    juce::Component::SafePointer<ImageSequence> safe (this);
    getAnimationLayer().commitAnimation (std::make_shared<VariantAnimation<float>> (
        "completionAnim", juce::Range<float> (0.0f, 1.0f), static_cast<double> (completionDelay), Animation::easeInOutSine,
        [] (float) {},
        [safe] {
            if (safe == nullptr || ! safe->onComplete)
                return;
            // Taken out before the call, so that it runs once and may itself set a new onComplete
            // or delete the sequence. A moved-from std::function has unspecified content, so the
            // member is cleared explicitly.
            auto callback = std::move (safe->onComplete);
            safe->onComplete = nullptr;
            callback();
        }));
}

void ImageSequence::paintLook (juce::Graphics& g, ImageSequence& q)
{
    // The request is cleared before the work, so one that arrives during it leads to another pass.
    // Images are fetched again by name, so an already resampled copy is not resampled.
    if (q.needsRescale.exchange (false))
        for (auto& frame : q.frames)
            frame.image = resampled (velmo::layout::getImage (frame.name), g, q.getWidth(), q.getHeight());

    const auto bounds = q.getLocalBounds().toFloat();
    const auto draw = [&] (const Frame& frame) { g.drawImage (frame.image, bounds, juce::RectanglePlacement (64), false); };
    if (q.frames.empty())
        return;
    // While the sequence is not running, rewindOnStop means that nothing is drawn; without it the
    // last frame stands, even before the first start.
    if (q.isRunning())
    {
        const auto k = q.currentFrame.load();
        draw (q.frames[juce::jmin (k, q.frames.size() - 1)]);
    }
    else if (! q.rewindOnStop)
    {
        draw (q.frames.back());
    }
}

std::shared_ptr<StylePainter> ImageSequence::createDefaultStylePainter()
{
    return makeExactPainter<ImageSequence> ([] (juce::Graphics& g, ImageSequence& q) { paintLook (g, q); });
}
} // namespace velmo::layout
