#pragma once

#include "velmo_layout/TreeComponent.h"

namespace velmo::layout
{
class ComponentStyle;

/** A style property read as a bool: "true" or "1" is true, "false" or "0" false, anything
    else (and no style) the default. */
bool getBoolProperty (const ComponentStyle* style, juce::StringRef name, bool defaultValue);

/** Fills the box of the given size, rounded by `corner` at the corners the style's
    "roundTopLeft", "roundTopRight", "roundBottomLeft" and "roundBottomRight" leave on
    (all by default), with the context's current fill; then, for a thickness above 0,
    strokes the same outline in `border` along `inner`. */
void paintCornerRoundedBox (juce::Graphics& g, const ComponentStyle* style, float width, float height, float corner,
                            float thickness, juce::Rectangle<float> inner, juce::Colour border);

/** The plain container of layout files: draws a background, a border, rounded corners, a
    gradient or an ellipse from its style, turns mouse, key and focus events into node
    actions and can show a tooltip. */
class BaseView : public velmo::mvc::TreeComponent<juce::Component>,
                 public juce::SettableTooltipClient
{
public:
    explicit BaseView (const Factory::BuilderCallbackArgs& args);
    ~BaseView() override;

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    void enablementChanged() override;
    bool keyPressed (const juce::KeyPress& key) override;
    void modifierKeysChanged (const juce::ModifierKeys& modifiers) override;
    void focusGained (juce::Component::FocusChangeType cause) override;
    void focusLost (juce::Component::FocusChangeType cause) override;

    void styleApplied (bool usesDefaultPainter) override;
    /** Sets the context's fill for the next drawing call: the gradient of the style's
        "gradient" ("horizontal" or "vertical"), else the solid colour. */
    virtual void setupFill (juce::Graphics& g, juce::Colour solid, juce::Colour gradientStart, juce::Colour gradientEnd);
    std::shared_ptr<StylePainter> createDefaultStylePainter() override;

    /** The view's drawing with four colours: background, border, gradient start and end. */
    void drawWithColours (juce::Graphics& g, juce::Colour background, juce::Colour border, juce::Colour gradientStart,
                          juce::Colour gradientEnd);

private:
    void triggerPress (const juce::MouseEvent& e);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BaseView)
};

/** "view": the base view under its own name, base of the richer views. */
class View : public BaseView
{
public:
    explicit View (const Factory::BuilderCallbackArgs& args);
    ~View() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (View)
};

/** A view holding voice sliders; it takes clicks and wheel events itself. */
class VoiceSliderContainer : public View
{
public:
    explicit VoiceSliderContainer (const Factory::BuilderCallbackArgs& args);
    ~VoiceSliderContainer() override;

    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void propertiesLoaded() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VoiceSliderContainer)
};
} // namespace velmo::layout
