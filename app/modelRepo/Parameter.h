#pragma once
// One parameter of one repository model as the unit's catalogue declares it: name, kind,
// range, steps, skew, display strings and flags. Every conversion of a parameter value goes
// through it: to and from 0..1, steps, display text and typed text.

#include "velmo_mvc/mvc/curves/CurveInterpolationLinear.h"
#include "velmo_mvc/mvc/model/ModelNode.h"

#include <utility>

namespace velmo::malvor::program
{
class ParameterValue;
}

namespace velmo::malvor::modelRepo
{
class Model;

class Parameter : public mvc::ModelNode
{
public:
    static inline const juce::Identifier classIdentifier { "modelRepoParameter" };

    explicit Parameter (std::shared_ptr<const mvc::ModelDefinition> definition);
    ~Parameter() override;
    juce::Identifier getTypeIdentifier() const override { return classIdentifier; }

    /** Takes the "parameterValue" sub-model as the own value and binds it to this parameter. */
    void initParameterValue();
    /** Fills the properties from one catalogue "Parameter" element. */
    void readFromElement (const juce::ValueTree& element, int defaultDisplayPosition);
    /** Rebuilds the value curve from "xValues" and "yValues". */
    void updateValueCurve();
    /** Copies every property, and the own value's state, into the target. */
    void copyTo (Parameter& target) const;

    std::shared_ptr<program::ParameterValue> getParameterValue() const { return parameterValue; }
    Model* getRepositoryModel() const noexcept { return repositoryModel; }

    bool isString() const;
    bool isInt() const;
    bool isSwitch() const;
    bool isMeter() const;
    bool isToggleButton() const;
    bool isComboBox() const;
    bool isEmpty() const;
    bool hasSteps() const;
    bool isTwoStepSwitch() const;
    bool isNotificationMarker() const;
    bool isDummy() const;
    bool isBypass() const;
    bool isCabDistanceParameter() const;
    /** With an empty device name the "hidden" flag; "UDRA" also honours "hiddenOnPmMini". */
    bool isHidden (const juce::String& deviceTypeName) const;
    bool isValueInRange (double x) const;

    juce::StringArray getStepNames() const;
    float getStepSize() const;
    int getStepIndex (const juce::var& normalised) const;
    juce::var getNormalisedValueForStep (int step) const;
    int getStepForNormalisedValue (const juce::var& normalised) const;

    juce::Range<float> getRange() const;
    juce::NormalisableRange<float> getNormalisableRange() const;
    /** A range of zero width normalises every value to 0 and maps every position to its start. */
    juce::var convertTo0to1 (const juce::var& value) const;
    juce::var convertFrom0to1 (const juce::var& normalised) const;

    /** convertFrom0to1 with what it reads of the parameter read once, for converting many
        positions of one parameter (a preset's scenes). It answers as the parameter would
        while the parameter is not changed. */
    class PositionConverter
    {
    public:
        juce::var convertTo0to1 (const juce::var& value) const;
        juce::var convertFrom0to1 (const juce::var& normalised) const;

    private:
        friend class Parameter;
        bool passThrough = true;
        bool curved = false;
        juce::NormalisableRange<float> range;
    };
    PositionConverter getPositionConverter() const;

    /** The position converter of the last parameter asked for, read again only for another
        one: the values of one parameter (a preset's scenes) follow each other. */
    class LastPositionConverter
    {
    public:
        const PositionConverter& of (const Parameter& parameter);

    private:
        const Parameter* last = nullptr;
        PositionConverter converter;
    };

    juce::var snapToLegalValue (const juce::var& value) const;

    /** The display text of the value and, where it applies, its units text. */
    std::pair<juce::String, juce::String> getText (const juce::var& value, bool withUnits) const;
    juce::String getUnitsText() const;
    juce::String getMinText() const;
    juce::String getMaxText() const;
    /** Reads typed text: a step name typed exactly (in any case) wins over one it only contains. */
    juce::var parseText (const juce::String& text, bool snap) const;
    /** The value the text stands for; void when it is not a valid value. */
    juce::var getValueForText (const juce::String& text) const;
    /** True when the text holds something a value can be read from: a digit, one of the step
        names or one of the min, mid and max texts. Anything else cannot be used as a value. */
    bool textNamesAValue (const juce::String& text) const;

    Model* repositoryModel = nullptr;
    std::shared_ptr<program::ParameterValue> parameterValue;
    std::unique_ptr<mvc::CurveInterpolationLinear> valueCurve;

private:
    /** Pass-through parameters (notification markers, "DUMMY", text kinds) convert nothing. */
    bool isPassThrough() const;
    /** The value of a property named by a text constant; void when there is none. */
    juce::var read (const char* name) const;
    int getInt (const char* name) const;
    double getDouble (const char* name) const;
    juce::String getString (const char* name) const;
    float getMidValue() const;
    /** Writes the property of a catalogue name (one of the reader's names) through its slot. */
    void writeNamed (int name, juce::var value, const int* slots, bool quietly);

    JUCE_LEAK_DETECTOR (Parameter)
};

/** The range a slider or knob of the parameter gets: the parameter's normalisable range
    (steps only with step names, its skew, no conversion functions) in double precision. */
juce::NormalisableRange<double> makeParameterRange (const Parameter& parameter);
} // namespace velmo::malvor::modelRepo
