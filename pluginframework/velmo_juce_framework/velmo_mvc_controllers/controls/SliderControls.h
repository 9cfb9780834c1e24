#pragma once

#include "velmo_mvc_controllers/controls/WidgetControlBase.h"
#include "velmo_mvc/mvc/curves/CurveInterpolationBase.h"

namespace velmo::mvc
{
/** What the three slider controls share: the slider and key listener callbacks, the drag
    gesture, the arrow, Delete and Return keys, and dragOverridesModel. */
template <typename D>
class SliderControlBase : public WidgetControlBase<juce::Slider, D>,
                          public juce::Slider::Listener,
                          public juce::KeyListener
{
public:
    using Base = WidgetControlBase<juce::Slider, D>;
    using Base::Base;

    ~SliderControlBase() override { detachFromSlider(); }

    void disconnect() override
    {
        detachFromSlider();
        Base::disconnect();
    }

    bool canConnect() override
    {
        return ! this->widgetDefinition->dragOverridesModel || this->widget == nullptr || this->widget->getThumbBeingDragged() < 0;
    }

    void sliderValueChanged (juce::Slider*) override { this->applyWidgetValue(); }
    void sliderDragStarted (juce::Slider*) override { this->beginValueGesture(); }

    void sliderDragEnded (juce::Slider*) override
    {
        this->applyWidgetValue();
        this->endValueGesture();
    }

    using juce::KeyListener::keyPressed;
    bool keyPressed (const juce::KeyPress& key, juce::Component*) override;

    /** The value a key press of that many steps reaches from the current value. */
    std::function<juce::var (const juce::var&, double)> stepValue;

protected:
    /** Focus rule, listeners, then the current value. */
    void finishConnect()
    {
        applyControlFocusRule (*this->widget);
        this->widget->addListener (this);
        this->widget->addKeyListener (this);
        this->updateWidget();
    }

    /** Range of a double or int property: the declaration's range and interval, replaced by
        the property's "min", "max" and "step"; its "skew" makes a normalisable range. */
    void setNumericRange (double interval);

private:
    void detachFromSlider()
    {
        if (this->widget != nullptr)
        {
            this->widget->removeKeyListener (this);
            this->widget->removeListener (this);
        }
    }
};

class SliderControl : public SliderControlBase<SliderControlDefinition>
{
public:
    SliderControl (std::shared_ptr<const SliderControlDefinition> definitionToUse, ViewController& controller);
    void connect() override;

private:
    /** A number editor of the layout shows and reads its text through the property. */
    void handPropertyToNumberEditor();

    std::vector<EnumValueInfo> entries;
};

/** A slider moving in its own units, mapped to the property's through a curve. Without a
    curve (none named, or an unknown name) values pass through unchanged. */
class SliderCurveMapControl : public SliderControlBase<SliderCurveMapControlDefinition>
{
public:
    SliderCurveMapControl (std::shared_ptr<const SliderCurveMapControlDefinition> definitionToUse, ViewController& controller);
    void connect() override;

    double widgetToValue (double position) const { return curve != nullptr && curve->valueToUi ? curve->valueToUi (position) : position; }
    double valueToWidget (double value) const { return curve != nullptr && curve->uiToValue ? curve->uiToValue (value) : value; }

    std::vector<juce::Point<double>> curvePoints;
    std::shared_ptr<CurveInterpolationBase> curve;
};

/** The minimum thumb follows the bound property, the maximum thumb the secondary property of
    the same node. */
class TwoValueSliderControl : public SliderControlBase<TwoValueSliderControlDefinition>
{
public:
    TwoValueSliderControl (std::shared_ptr<const TwoValueSliderControlDefinition> definitionToUse, ViewController& controller);
    ~TwoValueSliderControl() override;
    void connect() override;
    void disconnect() override;

    unsigned long secondaryObserverId = 0;

private:
    /** Places the maximum thumb at the secondary property's value, telling nobody. */
    void showSecondary();
    /** Whether the value is one the secondary property takes (after its type coerced it). */
    bool acceptsSecondary (juce::var& value) const;
    void writeSecondary (juce::var value);

    std::vector<EnumValueInfo> entries;
    juce::String secondaryProperty;
};
} // namespace velmo::mvc
