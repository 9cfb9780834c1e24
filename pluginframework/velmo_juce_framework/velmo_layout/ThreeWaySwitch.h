#pragma once

#include "velmo_layout/BaseSlider.h"
#include "velmo_layout/WidgetFrame.h"

namespace velmo::layout
{
/** "threeWaySwitch": a slider of the values 0, 1 and 2 drawn as a pill with a round thumb,
    or the expression-assignment display. */
class ThreeWaySwitch final : public velmo::mvc::TreeComponent<juce::Slider>
{
public:
    class SwitchLookAndFeel final : public juce::LookAndFeel_V4
    {
    public:
        void drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float position, float minPosition,
                               float maxPosition, juce::Slider::SliderStyle style, juce::Slider& slider) override;
    };

    explicit ThreeWaySwitch (const Factory::BuilderCallbackArgs& args);
    ~ThreeWaySwitch() override;

    void mouseDown (const juce::MouseEvent& e) override;
    /** The JUCE slider's release first, so that its drag ends and drag listeners hear it. */
    void mouseUp (const juce::MouseEvent& e) override;
    void propertiesLoaded() override;
    void setLookAndFeel (const Style&) override { juce::Component::setLookAndFeel (nullptr); }
    std::shared_ptr<StylePainter> createDefaultStylePainter() override;
    void styleApplied (bool usesDefaultPainter) override;

    void setAssignModeEnabled (bool enabled);
    void setAssignedExpression (int expression);
    void setExpressionMarkersVisible (bool visible);
    int getAssignedExpression() const noexcept { return expressionNumber; }
    juce::LookAndFeel* getOwnedLookAndFeel() const noexcept { return ownedLookAndFeel.get(); }

    bool assignModeEnabled = false;
    int expressionNumber = 1;
    bool expAssignmentSelected = false;

private:
    void applyOrientation();

    OwnedLookAndFeel ownedLookAndFeel;

    JUCE_LEAK_DETECTOR (ThreeWaySwitch)
};

/** "threeWayImageSwitch": a slider of the values 0, 1 and 2 showing one picture each. */
class ThreeWayImageSwitch final : public BaseSlider<juce::Slider>
{
public:
    class SwitchLookAndFeel final : public juce::LookAndFeel_V4
    {
    public:
        void drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float position, float minPosition,
                               float maxPosition, juce::Slider::SliderStyle style, juce::Slider& slider) override;
    };

    explicit ThreeWayImageSwitch (const Factory::BuilderCallbackArgs& args);
    ~ThreeWayImageSwitch() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void setLookAndFeel (const Style&) override { juce::Component::setLookAndFeel (nullptr); }
    std::shared_ptr<StylePainter> createDefaultStylePainter() override;
    void styleApplied (bool usesDefaultPainter) override;

    /** The picture index of a value: 0 below 1, 1 below 2, else 2 (also below 0). */
    static int imageIndex (double value);

private:
    void applyOrientation();

    OwnedLookAndFeel ownedLookAndFeel;

    JUCE_LEAK_DETECTOR (ThreeWayImageSwitch)
};
} // namespace velmo::layout
