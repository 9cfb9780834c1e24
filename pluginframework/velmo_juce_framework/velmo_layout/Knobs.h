#pragma once

#include "velmo_layout/BaseKnob.h"
#include "velmo_layout/FilmStrip.h"
#include "velmo_layout/WidgetFrame.h"

namespace velmo::layout
{
/** "knob": a rotary control drawn from its style: a disc, a track arc (or a ring of dots
    for few steps), the value and a thumb line; in assign mode the expression input. */
class Knob final : public BaseKnob<juce::Slider>
{
public:
    class KnobLookAndFeel final : public juce::LookAndFeel_V4
    {
    public:
        void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float position, float startAngle,
                               float endAngle, juce::Slider& slider) override;
    };

    explicit Knob (const Factory::BuilderCallbackArgs& args);
    ~Knob() override;

    void setLookAndFeel (const Style&) override { juce::Component::setLookAndFeel (nullptr); }
    std::shared_ptr<StylePainter> createDefaultStylePainter() override;
    void styleApplied (bool usesDefaultPainter) override;
    juce::LookAndFeel* getOwnedLookAndFeel() const noexcept { return ownedLookAndFeel.get(); }

private:
    OwnedLookAndFeel ownedLookAndFeel;

    JUCE_LEAK_DETECTOR (Knob)
};

/** "rotaryFilmStripKnob": a knob showing one frame of a strip of pictures. */
class RotaryFilmStripKnob final : public BaseKnob<juce::Slider>
{
public:
    class KnobLookAndFeel final : public juce::LookAndFeel_V4
    {
    public:
        /** The strip cut into frames stacked top to bottom; a strip without a width or a
            height has no frames (logged). */
        KnobLookAndFeel (const juce::Image& strip, int numImages);
        void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float position, float startAngle,
                               float endAngle, juce::Slider& slider) override;

        FilmStrip filmStrip;
    };

    explicit RotaryFilmStripKnob (const Factory::BuilderCallbackArgs& args);
    ~RotaryFilmStripKnob() override;

    void createViewModel() override;
    void setLookAndFeel (const Style&) override { juce::Component::setLookAndFeel (nullptr); }
    std::shared_ptr<StylePainter> createDefaultStylePainter() override;
    void styleApplied (bool usesDefaultPainter) override;

    static const velmo::mvc::ViewModel::Data& getViewModelData();
    KnobLookAndFeel* getFilmStripLookAndFeel() const noexcept { return dynamic_cast<KnobLookAndFeel*> (ownedLookAndFeel.get()); }

    bool active = true;

private:
    void applyDragDirection();

    OwnedLookAndFeel ownedLookAndFeel;

    JUCE_LEAK_DETECTOR (RotaryFilmStripKnob)
};

/** "drawableKnob": a vector picture turned by the value's angle. */
class DrawableKnob final : public BaseKnob<juce::Slider>
{
public:
    class DrawableKnobLookAndFeel final : public juce::LookAndFeel_V4
    {
    public:
        void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float position, float startAngle,
                               float endAngle, juce::Slider& slider) override;
    };

    explicit DrawableKnob (const Factory::BuilderCallbackArgs& args);
    ~DrawableKnob() override;

    NodeComponent::SetupPropertyMap getSetupPropertyMap() override;
    std::shared_ptr<StylePainter> createDefaultStylePainter() override;
    void styleApplied (bool usesDefaultPainter) override;

    std::unique_ptr<juce::Drawable> normalDrawable;
    std::unique_ptr<juce::Drawable> overDrawable;
    float travelAngleDegrees = 0.0f;
    float offsetAngleDegrees = 0.0f;

private:
    std::unique_ptr<DrawableKnobLookAndFeel> lookAndFeel;

    JUCE_LEAK_DETECTOR (DrawableKnob)
};
} // namespace velmo::layout
