#pragma once

#include "velmo_layout/BaseButton.h"

#include <memory>

namespace velmo::layout
{
/** The "drawableButton" layout type: up to five vector pictures (normal, down, over,
    over-down, disabled) named by its style, drawn over a state-coloured background with an
    optional border. A change of the toggle state cross-fades the untoggled and the toggled
    look over the style's "toggleAnimMillis". */
class DrawableButton final : public BaseButton<juce::Button>
{
public:
    explicit DrawableButton (const Factory::BuilderCallbackArgs& args);
    ~DrawableButton() override;

    void setNormalImage (std::unique_ptr<juce::Drawable> image);
    void setOverImage (std::unique_ptr<juce::Drawable> image);
    void setDownImage (std::unique_ptr<juce::Drawable> image);
    /** Radians about the picture's centre. */
    void setImageRotation (float radians);
    float getImageRotation() const noexcept { return imageRotation; }

    /** Reloads the one picture a changed style property names; other properties change
        nothing. */
    void reapplyStyle (const juce::Identifier& property);

    float getToggleAnimationProgress() const noexcept { return toggleAnimationProgress; }

    void styleApplied (bool usesDefaultPainter) override;
    void buttonStateChanged() override;
    std::shared_ptr<StylePainter> createDefaultStylePainter() override;
    void paintButton (juce::Graphics&, bool, bool) override {}

    /** What one layer of the drawing shows. */
    struct Layer
    {
        juce::Drawable* image = nullptr;
        juce::String background { "normalBackgroundColour" };
        float opacity = 1.0f;
        bool highlighted = false;
    };
    Layer chooseLayer (bool toggledLayer) const;

private:
    static void paintLook (juce::Graphics& g, DrawableButton& b);
    void drawLayer (juce::Graphics& g, const Layer& layer, float weight);
    void loadImage (int index);

    float toggleAnimationProgress = 0.0f;
    bool lastToggleState = false;
    /** normal, down, over, over-down, disabled; those the style names are shared with
        every button of the same pictures and colours, and only drawn. */
    std::shared_ptr<juce::Drawable> images[5];
    float imageRotation = 0.0f;

    JUCE_LEAK_DETECTOR (DrawableButton)
};

/** The "imageButton" layout type: one of the style's bitmaps ("normalImage",
    "downImage") stretched over the button; disabled, a silhouette under a faint copy. The
    wheel may set the toggle state. Wheel movement never reaches the parents. */
class ImageButton : public BaseButton<juce::Button>
{
public:
    explicit ImageButton (const Factory::BuilderCallbackArgs& args);
    ~ImageButton() override;

    /** The bitmap to draw now. */
    virtual juce::Image getCurrentImage();

    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void buttonStateChanged() override;
    void styleApplied (bool usesDefaultPainter) override;
    std::shared_ptr<StylePainter> createDefaultStylePainter() override;
    void paintButton (juce::Graphics&, bool, bool) override {}

private:
    JUCE_LEAK_DETECTOR (ImageButton)
};

/** The "fourWayPushPullImageButton" layout type: an image button with a bitmap for each
    combination of pressed and toggled. */
class FourWayPushPullImageButton final : public ImageButton
{
public:
    explicit FourWayPushPullImageButton (const Factory::BuilderCallbackArgs& args);
    ~FourWayPushPullImageButton() override;

    juce::Image getCurrentImage() override;

private:
    JUCE_LEAK_DETECTOR (FourWayPushPullImageButton)
};
} // namespace velmo::layout
