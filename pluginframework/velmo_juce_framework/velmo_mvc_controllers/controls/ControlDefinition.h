#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace velmo::mvc
{
class PropertyDefinition;
class TextConversionBase;

/** The parsed configuration of one control of a view-controller definition: the control
    type name. Shared read-only by the view-controller definition and its controls. */
class ControlDefinition
{
public:
    ControlDefinition() = default;
    ControlDefinition (const ControlDefinition&) = default;
    virtual ~ControlDefinition() = default;

    /** Takes the type name from the element's name, then copies into the element every
        attribute its "inheritedAttributes" (comma-separated) names that the enclosing
        element has. Returns true. */
    virtual bool parseAttributes (juce::ValueTree element, const juce::ValueTree& enclosing);

    /** The text a control shows for a value under a conversion: the conversion's own rule
        (its end texts near the definition's "min" and "max" when a definition is given, then
        its curve, then its to-text function). */
    static juce::String getTextForValue (const TextConversionBase& conversion, const PropertyDefinition* definition,
                                         const juce::var& value);

    juce::String typeName;

private:
    JUCE_LEAK_DETECTOR (ControlDefinition)
};

/** The base of every control that drives one widget. */
class WidgetControlDefinition : public ControlDefinition
{
public:
    bool parseAttributes (juce::ValueTree element, const juce::ValueTree& enclosing) override;

    juce::String widget;
    juce::String property;
    juce::String referenceProperty;
    juce::String preAction;
    juce::String preActionTarget;
    juce::String postAction;
    juce::String postActionTarget;
    juce::String textConversion;
    bool useTextConversion = false;
    std::shared_ptr<void> firstReference;
    std::shared_ptr<void> secondReference;
    std::function<void()> beforeChange;
    std::function<void()> afterChange;
};

class SliderControlDefinition : public WidgetControlDefinition
{
public:
    bool parseAttributes (juce::ValueTree element, const juce::ValueTree& enclosing) override;

    float rangeStart = 0.0f;
    float rangeEnd = 1.0f;
    bool dragOverridesModel = false;
    double incrementStep = 0.0;
    double bigIncrementMult = 5.0;
    int numDecimals = -1;
    /** False when the element sets "ignoreDoubleClick". */
    bool doubleClickEnabled = true;
};

class SliderCurveMapControlDefinition : public WidgetControlDefinition
{
public:
    /** The curve points of the "controlCurvePoints" child first, then the slider fields. */
    bool parseAttributes (juce::ValueTree element, const juce::ValueTree& enclosing) override;

    float rangeStart = 0.0f;
    float rangeEnd = 1.0f;
    bool dragOverridesModel = false;
    double incrementStep = 0.0;
    double bigIncrementMult = 5.0;
    int numDecimals = -1;
    juce::String curveInterpolationType;
    /** (widget value, model value), in document order. */
    std::vector<std::pair<double, double>> curvePoints;
};

class TwoValueSliderControlDefinition : public SliderControlDefinition
{
public:
    bool parseAttributes (juce::ValueTree element, const juce::ValueTree& enclosing) override;

    bool bypassMinMaxPush = true;
    juce::String secondaryProperty;
};

class LabelControlDefinition : public WidgetControlDefinition
{
public:
    bool parseAttributes (juce::ValueTree element, const juce::ValueTree& enclosing) override;

    int numDecimals = -1;
    bool toUpperCase = false;
};

class TextEditorControlDefinition : public WidgetControlDefinition
{
public:
    bool parseAttributes (juce::ValueTree element, const juce::ValueTree& enclosing) override;

    bool toUpperCase = false;
    int numDecimals = -1;
    bool continuousUpdate = false;
    bool resetOnFocusLoss = false;
    bool readonly = false;
    juce::String suffix;
};

class MultiTextLabelControlDefinition : public WidgetControlDefinition
{
public:
    bool parseAttributes (juce::ValueTree element, const juce::ValueTree& enclosing) override;

    int textItemIndex = 0;
    int numDecimals = -1;
};

class ButtonRadioControlDefinition : public WidgetControlDefinition
{
public:
    bool parseAttributes (juce::ValueTree element, const juce::ValueTree& enclosing) override;

    juce::var radioValue;
    juce::var radioValueOnReclick;
    juce::StringArray valuesWhenOn;
    bool displayOnly = false;
};

class SwitchControlDefinition : public WidgetControlDefinition
{
public:
    /** "valuesWhenOn", "valueOn" and "valueOff" are read together or not at all. */
    bool parseAttributes (juce::ValueTree element, const juce::ValueTree& enclosing) override;

    juce::StringArray valuesWhenOn;
    juce::String valueOn;
    juce::String valueOff;
    /** The switch shows the property and never writes it: a click, Return or Delete leaves
        the property to whoever answers the switch's actions. */
    bool displayOnly = false;
};

class WidgetVisibilityControlDefinition : public WidgetControlDefinition
{
public:
    bool parseAttributes (juce::ValueTree element, const juce::ValueTree& enclosing) override;

    bool invert = false;
    juce::var radioValue;
};

class MultiSelectLabelControlDefinition : public WidgetControlDefinition
{
public:
    bool parseAttributes (juce::ValueTree element, const juce::ValueTree& enclosing) override;

    bool invert = false;
    juce::var selectStyles;
    juce::var radioValue;
};

class MeterControlDefinition : public WidgetControlDefinition
{
public:
    bool parseAttributes (juce::ValueTree element, const juce::ValueTree& enclosing) override;

    bool invertRange = false;
    bool repaintOnValueChange = true;
};

class DualPropertyMeterControlDefinition : public WidgetControlDefinition
{
public:
    bool parseAttributes (juce::ValueTree element, const juce::ValueTree& enclosing) override;

    bool invertMainPropertyRange = false;
    bool invertSecondaryPropertyRange = false;
    bool repaintOnValueChange = true;
    juce::String secondaryProperty;
};

class GraphSliderControlDefinition : public WidgetControlDefinition
{
public:
    bool parseAttributes (juce::ValueTree element, const juce::ValueTree& enclosing) override;

    juce::String xAxisProperty;
    juce::String yAxisProperty;
    int xAxisScale = 0;
    int yAxisScale = 0;
};

/** Its items are filled by the combo-box control, not by attributes. */
class ComboBoxControlDefinition : public WidgetControlDefinition
{
public:
    std::vector<std::pair<juce::String, juce::var>> items;
};

class ButtonTextControlDefinition : public WidgetControlDefinition
{
public:
    bool parseAttributes (juce::ValueTree element, const juce::ValueTree& enclosing) override;

    juce::String buttonOnTextValue;
    juce::String buttonOffTextValue;
};
} // namespace velmo::mvc
