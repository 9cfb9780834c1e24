#pragma once

#include "velmo_layout/Action.h"
#include "velmo_layout/BaseSlider.h"
#include "velmo_layout/SliderGeometry.h"
#include "velmo_layout/WidgetFrame.h"

namespace velmo::layout
{
/** A painter that paints a slider through the JUCE slider's own paint, which calls the
    installed look-and-feel. */
std::shared_ptr<StylePainter> sliderPainter();

/** What every slider of the family does with its look-and-feel: the style-change hook
    clears it, the default painter installs a new one and paints through the JUCE slider,
    a style with its own painter drops it. */
class StyledSlider : public BaseSlider<juce::Slider>
{
public:
    StyledSlider (const Factory::BuilderCallbackArgs& args, juce::Slider::SliderStyle style)
        : BaseSlider<juce::Slider> (args, style, juce::Slider::NoTextBox)
    {
        onValueChange = [this] {
            if (isEnabled())
                triggerActionWithValue (Action::valueChange, getValue());
        };
    }
    ~StyledSlider() override { ownedLookAndFeel.drop(); }

    void setLookAndFeel (const Style&) override { juce::Component::setLookAndFeel (nullptr); }
    std::shared_ptr<StylePainter> createDefaultStylePainter() override
    {
        ownedLookAndFeel.install (*this, makeLookAndFeel());
        return sliderPainter();
    }
    /** A new look-and-feel of the widget's class. */
    virtual std::unique_ptr<juce::LookAndFeel> makeLookAndFeel() = 0;
    void styleApplied (bool usesDefaultPainter) override
    {
        if (! usesDefaultPainter)
            ownedLookAndFeel.drop();
        repaint();
    }

    juce::LookAndFeel* getOwnedLookAndFeel() const noexcept { return ownedLookAndFeel.get(); }

protected:
    OwnedLookAndFeel ownedLookAndFeel;
};

//==============================================================================
/** "slider": a linear slider, horizontal or vertical, with one value or two. */
class Slider final : public StyledSlider
{
public:
    class SliderLookAndFeel final : public juce::LookAndFeel_V4
    {
    public:
        void drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float position, float minPosition,
                               float maxPosition, juce::Slider::SliderStyle style, juce::Slider& slider) override;
    };

    explicit Slider (const Factory::BuilderCallbackArgs& args);
    std::unique_ptr<juce::LookAndFeel> makeLookAndFeel() override;
    ~Slider() override;

    /** The one press every slider makes, plus "mouseDown" for a popup press or a disabled
        slider; a right press on a two-value slider is ignored. */
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    std::shared_ptr<StylePainter> createDefaultStylePainter() override;
    void styleApplied (bool usesDefaultPainter) override;

    void setThumbText (const juce::String& text);
    void setFillProportion (float proportion);
    juce::Rectangle<float> getThumbBounds() const noexcept { return thumbBounds; }
    /** Sets the JUCE slider style from the style's "vertical" and "isTwoValue". */
    void applySliderStyle();

    juce::String thumbText;
    float fillProportion = 0.0f;
    juce::Rectangle<float> thumbBounds;

private:
    JUCE_LEAK_DETECTOR (Slider)
};

//==============================================================================
/** "tickSlider": a vertical fader drawn as a lit scale with ticks. */
class TickSlider final : public StyledSlider
{
public:
    class SliderLookAndFeel final : public juce::LookAndFeel_V4
    {
    public:
        void drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float position, float minPosition,
                               float maxPosition, juce::Slider::SliderStyle style, juce::Slider& slider) override;
    };

    explicit TickSlider (const Factory::BuilderCallbackArgs& args);
    std::unique_ptr<juce::LookAndFeel> makeLookAndFeel() override;
    ~TickSlider() override;
    std::shared_ptr<StylePainter> createDefaultStylePainter() override;

private:
    JUCE_LEAK_DETECTOR (TickSlider)
};

//==============================================================================
/** "archSlider": a rotary slider drawn as the upper half circle. */
class ArchSlider final : public StyledSlider
{
public:
    class ArchSliderLookAndFeel final : public juce::LookAndFeel_V4
    {
    public:
        void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float position, float startAngle,
                               float endAngle, juce::Slider& slider) override;
    };

    explicit ArchSlider (const Factory::BuilderCallbackArgs& args);
    std::unique_ptr<juce::LookAndFeel> makeLookAndFeel() override;
    ~ArchSlider() override;
    std::shared_ptr<StylePainter> createDefaultStylePainter() override;

private:
    JUCE_LEAK_DETECTOR (ArchSlider)
};

//==============================================================================
/** "twoToneSlider": a bar filled in two tones from an end or from the middle. */
class TwoToneSlider final : public StyledSlider
{
public:
    class TwoToneSliderLookAndFeel final : public juce::LookAndFeel_V4
    {
    public:
        void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float position, float startAngle,
                               float endAngle, juce::Slider& slider) override;
        static void drawAssignment (juce::Graphics& g, TwoToneSlider& slider);
    };

    explicit TwoToneSlider (const Factory::BuilderCallbackArgs& args);
    std::unique_ptr<juce::LookAndFeel> makeLookAndFeel() override;
    ~TwoToneSlider() override;

    NodeComponent::SetupPropertyMap getSetupPropertyMap() override;
    void createViewModel() override;
    std::shared_ptr<StylePainter> createDefaultStylePainter() override;
    void styleApplied (bool usesDefaultPainter) override;
    double proportionOfLengthToValue (double proportion) override;
    double valueToProportionOfLength (double value) override;

    void setStartFromCentre (bool shouldStartFromCentre);
    /** Writes "vertical", takes "reverseValues" and makes the slider drag like a knob. */
    void applySliderStyle();

    static const velmo::mvc::ViewModel::Data& getViewModelData();

    bool startFromCentre = false;
    bool reverseValues = false;

private:
    JUCE_LEAK_DETECTOR (TwoToneSlider)
};

//==============================================================================
/** "imageSlider": a vertical slider shown as a handle picture. */
class ImageSlider final : public StyledSlider
{
public:
    class ImageSliderLookAndFeel final : public juce::LookAndFeel_V4
    {
    public:
        void drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float position, float minPosition,
                               float maxPosition, juce::Slider::SliderStyle style, juce::Slider& slider) override;
        int getSliderThumbRadius (juce::Slider& slider) override;

        int handleHeight = 0;
        int handleWidth = 0;
        juce::Rectangle<float> handleBounds;
    };

    explicit ImageSlider (const Factory::BuilderCallbackArgs& args);
    std::unique_ptr<juce::LookAndFeel> makeLookAndFeel() override;
    ~ImageSlider() override;

    void createViewModel() override;
    void mouseDown (const juce::MouseEvent& e) override;
    std::shared_ptr<StylePainter> createDefaultStylePainter() override;

    static const velmo::mvc::ViewModel::Data& getViewModelData();
    ImageSliderLookAndFeel* getImageLookAndFeel() const noexcept;

    bool active = true;

private:
    JUCE_LEAK_DETECTOR (ImageSlider)
};

//==============================================================================
/** "voiceSlider": a round thumb on a vertical track with a horizontal value of its own;
    only the thumb takes the mouse, through a child that follows it. */
class VoiceSlider final : public StyledSlider
{
public:
    class ThumbMouseArea final : public juce::Component
    {
    public:
        void mouseDown (const juce::MouseEvent& e) override;
        void mouseDrag (const juce::MouseEvent& e) override;
        void mouseUp (const juce::MouseEvent& e) override;
        void mouseDoubleClick (const juce::MouseEvent& e) override;

    private:
        VoiceSlider* owner() const;
    };

    class VoiceSliderLookAndFeel final : public juce::LookAndFeel_V4
    {
    public:
        void drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float position, float minPosition,
                               float maxPosition, juce::Slider::SliderStyle style, juce::Slider& slider) override;
        int getSliderThumbRadius (juce::Slider& slider) override;
    };

    explicit VoiceSlider (const Factory::BuilderCallbackArgs& args);
    std::unique_ptr<juce::LookAndFeel> makeLookAndFeel() override;
    ~VoiceSlider() override;

    NodeComponent::SetupPropertyMap getSetupPropertyMap() override;
    void propertiesLoaded() override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    std::shared_ptr<StylePainter> createDefaultStylePainter() override;

    void setHorizontalRange (juce::Range<float> range);
    void setHorizontalStepCount (int count);
    void updateHorizontalValue (const juce::MouseEvent& e);
    SliderGeometry::VoiceRange horizontalRange() const;
    /** The look-and-feel's thumb radius R (0 without a style). */
    float thumbRadius();
    ThumbMouseArea& getThumbMouseArea() noexcept { return thumbArea; }

    bool canMoveHorizontally = true;
    float minHorizontalValue = 0.0f;
    float bottomLimitHorizontalValue = 0.0f;
    float maxHorizontalValue = 100.0f;
    float topLimitHorizontalValue = 100.0f;
    int horizontalStepCount = 100;
    float horizontalValue = 50.0f;
    bool selected = false;
    bool startFromCentreVertical = false;
    juce::String thumbText;
    juce::String thumbImage;
    juce::Font thumbFont { 14.0f };
    std::unique_ptr<juce::Drawable> thumbDrawable;

private:
    ThumbMouseArea thumbArea;

    JUCE_LEAK_DETECTOR (VoiceSlider)
};
} // namespace velmo::layout
