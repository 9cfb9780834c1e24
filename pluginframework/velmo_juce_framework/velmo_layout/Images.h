#pragma once

#include "velmo_layout/LayoutClock.h"
#include "velmo_layout/TreeComponent.h"

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace velmo::layout
{
/** The "activityIndicator" layout type: a ring with a quarter arc that turns 1.2 times a
    second by the layout clock; it repaints on its timer only while it is visible. */
class ActivityIndicator final : public velmo::mvc::TreeComponent<juce::Component>
{
public:
    /** Radians per millisecond of the clock. */
    static constexpr double turnRate = 0.007539823;

    explicit ActivityIndicator (const Factory::BuilderCallbackArgs& args);
    ~ActivityIndicator() override;

    /** The arc's rotation now, in radians. */
    float getIndicatorAngle() const;
    bool isAnimating() const { return timer != nullptr && timer->isTicking(); }

    void visibilityChanged() override;
    std::shared_ptr<StylePainter> createDefaultStylePainter() override;

private:
    std::unique_ptr<TickDriver> timer;

    JUCE_LEAK_DETECTOR (ActivityIndicator)
};

/** The "drawableImage" layout type: a background and one vector picture, the style's
    "backgroundImage" or one set in code until the next style. */
class DrawableImage final : public velmo::mvc::TreeComponent<juce::Component>,
                            public juce::SettableTooltipClient
{
public:
    explicit DrawableImage (const Factory::BuilderCallbackArgs& args);
    ~DrawableImage() override;

    /** The picture shown, the image's own to change (the style's shared one is copied first). */
    juce::Drawable* getDrawable() const;
    void setDrawable (std::unique_ptr<juce::Drawable> newDrawable);
    /** Shows a picture shared with other images (getSharedDrawable's), only drawn until a
        caller asks for it to change. */
    void setSharedDrawable (std::shared_ptr<juce::Drawable> sharedDrawable);
    void setClipRectangle (juce::Rectangle<int> area);
    juce::Rectangle<int> getClipRectangle() const noexcept { return clipRectangle; }
    void loadDrawable();

    void styleApplied (bool usesDefaultPainter) override;
    void enablementChanged() override;
    std::shared_ptr<StylePainter> createDefaultStylePainter() override;

private:
    void loadStyleDrawable (bool recoloured);
    juce::Drawable* shownDrawable() const noexcept { return drawable != nullptr ? drawable.get() : styleDrawable.get(); }

    // The picture set in code or copied for a caller to change; else the style's, shared with
    // every image of the same picture and colours and only drawn.
    mutable std::unique_ptr<juce::Drawable> drawable;
    mutable std::shared_ptr<juce::Drawable> styleDrawable;
    juce::Rectangle<int> clipRectangle;

    JUCE_LEAK_DETECTOR (DrawableImage)
};

/** The "interchangeableDrawableImage" layout type: shows one picture of the set its style
    names in "images" ("key;name" entries joined by ","). */
class InterchangeableDrawableImage final : public velmo::mvc::TreeComponent<juce::Component>
{
public:
    explicit InterchangeableDrawableImage (const Factory::BuilderCallbackArgs& args);
    ~InterchangeableDrawableImage() override;

    /** Adds the style's entries to the table (a key met before takes the new name). */
    void loadImages();
    /** Shows the picture of the key (none for a key the table lacks) and repaints. */
    void showImage (const std::string& imageKey);
    void setHidden (bool shouldBeHidden);
    const std::map<std::string, std::string>& getImageNames() const noexcept { return imageNames; }
    juce::Drawable* getCurrentDrawable() const noexcept { return currentDrawable.get(); }

    void styleApplied (bool usesDefaultPainter) override;
    void enablementChanged() override;
    std::shared_ptr<StylePainter> createDefaultStylePainter() override;

private:
    std::unique_ptr<juce::Drawable> currentDrawable;
    bool hidden = false;
    std::map<std::string, std::string> imageNames;

    JUCE_LEAK_DETECTOR (InterchangeableDrawableImage)
};

/** The "image" layout type: one bitmap fitted by a placement ("objectFit"); with "rescale"
    the bitmap is resampled to the physical pixel size once after each change of size or
    image, and that copy is drawn until the next change. */
class Image final : public velmo::mvc::TreeComponent<juce::Component>,
                    public juce::SettableTooltipClient
{
public:
    explicit Image (const Factory::BuilderCallbackArgs& args);
    ~Image() override;

    /** From now on only this call changes the bitmap. */
    void setImage (const juce::Image& newImage);
    const juce::Image& getImage() const noexcept { return image; }
    int getPlacement() const noexcept { return placement; }
    bool getNeedsRescale() const noexcept { return needsRescale; }
    /** The resampled copy the paints draw (null until one was made). */
    const juce::Image& getRescaledImage() const noexcept { return rescaled; }
    /** How many times a paint resampled the bitmap. */
    int getRescaleCount() const noexcept { return rescaleCount; }

    NodeComponent::SetupPropertyMap getSetupPropertyMap() override;
    void styleApplied (bool usesDefaultPainter) override;
    void resized() override;
    std::shared_ptr<StylePainter> createDefaultStylePainter() override;

private:
    static void paintLook (juce::Graphics& g, Image& widget);

    bool rescale = false;
    bool needsRescale = false;
    bool imageSetFromCode = false;
    int placement = 64;
    juce::Image image;
    juce::Image rescaled;
    int rescaleCount = 0;

    JUCE_LEAK_DETECTOR (Image)
};

/** The "imageSequence" layout type: numbered bitmaps "<frameName>0.png" ... shown one per
    tick of its timer; when the last frame was shown the sequence stops and, after
    "completionDelay", runs its completion once. */
class ImageSequence final : public velmo::mvc::TreeComponent<juce::Component>
{
public:
    struct Frame
    {
        juce::String name;
        juce::Image image;
    };

    explicit ImageSequence (const Factory::BuilderCallbackArgs& args);
    ~ImageSequence() override;

    /** Plays from the first frame at "fps" frames a second (at least 1). */
    void start();
    /** Stops the timer; a completion callback runs through the animation layer. */
    void stop();
    bool isRunning() const { return timer != nullptr && timer->isTicking(); }
    size_t getCurrentFrame() const noexcept { return currentFrame.load(); }
    const std::vector<Frame>& getFrames() const noexcept { return frames; }
    int getFps() const noexcept { return fps; }

    std::function<void()> onComplete;

    NodeComponent::SetupPropertyMap getSetupPropertyMap() override;
    void styleApplied (bool usesDefaultPainter) override;
    void resized() override;
    std::shared_ptr<StylePainter> createDefaultStylePainter() override;

private:
    static void paintLook (juce::Graphics& g, ImageSequence& sequence);
    void tick();

    int fps = 0;
    int completionDelay = 0;
    bool rescale = false;
    bool rewindOnStop = true;
    std::vector<Frame> frames;
    std::atomic<size_t> currentFrame { 0 };
    std::atomic<bool> needsRescale { false };
    std::unique_ptr<TickDriver> timer;

    JUCE_LEAK_DETECTOR (ImageSequence)
};
} // namespace velmo::layout
