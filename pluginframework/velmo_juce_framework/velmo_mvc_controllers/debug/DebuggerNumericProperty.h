#pragma once

#include "velmo_mvc_controllers/debug/DebuggerProperty.h"

namespace velmo::mvc
{
/** A number with both limits given, on a slider: whole numbers for an int, four decimals for a
    double, shown through the property's text conversion when it has one. */
class DebuggerNumericProperty : public DebuggerProperty, private juce::Value::Listener
{
public:
    DebuggerNumericProperty (const juce::String& propertyName, const juce::String& typeName, std::shared_ptr<ModelNode> node);
    ~DebuggerNumericProperty() override;

    class InternalNumericPropertyComponent : public juce::SliderPropertyComponent
    {
    public:
        struct SliderSettings
        {
            int kind = 0; // 0 int, 1 double
            double minimum = 0.0;
            double maximum = 1.0;
        };

        InternalNumericPropertyComponent (DebuggerNumericProperty& editor, const juce::String& label, const SliderSettings& settings);
        /** Nothing: the slider follows the value cell by itself. */
        void refresh() override {}

        juce::Slider& getSlider() noexcept { return slider; }

    private:
        DebuggerNumericProperty& editor;
        std::shared_ptr<juce::Value> cell;
    };

private:
    void valueChanged (juce::Value& changed) override;
};
} // namespace velmo::mvc
