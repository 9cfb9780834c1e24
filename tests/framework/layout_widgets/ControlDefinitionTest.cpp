// Control definitions: each type's fields from its element, the defaults of missing
// attributes, inherited attributes, curve points, and copies equal to their originals.
#include "velmo_mvc_controllers/controls/ControlDefinition.h"
#include "velmo_mvc_controllers/controls/ControlFactory.h"

#include <gtest/gtest.h>

namespace
{
using namespace velmo::mvc;

// Turns small XML elements into typed control definitions and checks the resulting fields.
// `parse()` creates a definition, expects `parseAttributes` to succeed, and hands it back; its
// second argument is the enclosing element, from which inherited attributes are taken. The factory
// covers the other two ways to get a definition: an empty one when given no original, and a copy
// when given one.
template <typename Definition>
std::shared_ptr<Definition> parse (const juce::String& xml, const juce::String& enclosingXml = "<viewController/>")
{
    const auto element = juce::ValueTree::fromXml (xml);
    auto definition = std::make_shared<Definition>();
    EXPECT_TRUE (definition->parseAttributes (element, juce::ValueTree::fromXml (enclosingXml)));
    return definition;
}

TEST (ControlDefinitions, EmptyDefinitionsCarryTheirTypeAndDefaults)
{
    // The factory returns a base pointer, so the cast doubles as a check that the type name led to
    // the right class.
    auto slider = std::dynamic_pointer_cast<SliderControlDefinition> (ControlFactory::getInstance()->createDefinition ("sliderControl", {}));
    ASSERT_NE (slider, nullptr);
    EXPECT_EQ (slider->typeName, "sliderControl");
    EXPECT_FALSE (slider->useTextConversion);
    EXPECT_EQ (slider->rangeEnd, 1.0f);
    EXPECT_EQ (slider->bigIncrementMult, 5.0);
    EXPECT_EQ (slider->numDecimals, -1);
    EXPECT_TRUE (slider->doubleClickEnabled);
}

TEST (ControlDefinitions, AttributesBecomeFields)
{
    auto widget = parse<WidgetControlDefinition> (
        R"(<buttonOnOffControl widget="w" property="/main/masterVolume:masterVolume" preAction="a" postActionTarget="t" textConversion="db"/>)");
    // The type name follows the element's tag, not the C++ class: `WidgetControlDefinition`
    // reports "buttonOnOffControl" here.
    EXPECT_EQ (widget->typeName, "buttonOnOffControl");
    EXPECT_EQ (widget->widget, "w");
    EXPECT_EQ (widget->property, "/main/masterVolume:masterVolume");
    EXPECT_EQ (widget->preAction, "a");
    EXPECT_EQ (widget->postActionTarget, "t");
    EXPECT_EQ (widget->textConversion, "db");
    // The element does not mention `useTextConversion`, yet it is true after parsing, whereas the
    // unparsed slider definition above has false. An explicit "false" is respected, as the next
    // check shows.
    EXPECT_TRUE (widget->useTextConversion);
    EXPECT_FALSE (parse<WidgetControlDefinition> (R"(<buttonOnOffControl useTextConversion="false"/>)")->useTextConversion);

    auto slider = parse<SliderControlDefinition> (R"(<sliderControl rangeStart="-1" rangeEnd="2.5" incrementStep="0.1" numDecimals="2" ignoreDoubleClick="true"/>)");
    EXPECT_EQ (slider->rangeStart, -1.0f);
    EXPECT_EQ (slider->rangeEnd, 2.5f);
    EXPECT_EQ (slider->incrementStep, 0.1);
    EXPECT_EQ (slider->numDecimals, 2);
    // The attribute has the opposite sense to the field: `ignoreDoubleClick="true"` gives
    // `doubleClickEnabled` false, and leaving it out keeps double clicks on.
    EXPECT_FALSE (slider->doubleClickEnabled);
    EXPECT_TRUE (parse<SliderControlDefinition> ("<sliderControl/>")->doubleClickEnabled);

    auto twoValue = parse<TwoValueSliderControlDefinition> (R"(<twoValueSliderControl bypassMinMaxPush="false" secondaryProperty="high" rangeEnd="4"/>)");
    EXPECT_FALSE (twoValue->bypassMinMaxPush);
    EXPECT_EQ (twoValue->secondaryProperty, "high");
    // The two-value slider reads the ordinary slider range as well as its own attributes.
    EXPECT_EQ (twoValue->rangeEnd, 4.0f);

    auto editor = parse<TextEditorControlDefinition> (R"(<textEditorControl readonly="true" suffix=" Hz"/>)");
    EXPECT_FALSE (editor->continuousUpdate);
    EXPECT_FALSE (editor->resetOnFocusLoss);
    EXPECT_TRUE (editor->readonly);
    EXPECT_EQ (editor->suffix, " Hz");

    EXPECT_EQ (parse<MultiTextLabelControlDefinition> ("<multiTextLabelControl/>")->textItemIndex, 0);
    EXPECT_EQ (parse<MultiTextLabelControlDefinition> (R"(<multiTextLabelControl textItemIndex="3"/>)")->textItemIndex, 3);

    auto radio = parse<ButtonRadioControlDefinition> (R"(<buttonRadioControl radioValue="2" valuesWhenOn="1, 2" displayOnly="true"/>)");
    EXPECT_EQ (radio->radioValue.toString(), "2");
    // A missing attribute leaves the value void, which differs from an empty string or a zero.
    EXPECT_TRUE (radio->radioValueOnReclick.isVoid());
    // The list is split at commas without trimming, so "1, 2" becomes "1" and " 2" with its
    // leading space.
    EXPECT_EQ (radio->valuesWhenOn, juce::StringArray ({ "1", " 2" }));
    EXPECT_TRUE (radio->displayOnly);

    auto meter = parse<DualPropertyMeterControlDefinition> ("<dualPropertyMeterControl/>");
    EXPECT_TRUE (meter->repaintOnValueChange);
    EXPECT_TRUE (meter->secondaryProperty.isEmpty());
    EXPECT_EQ (parse<GraphSliderControlDefinition> (R"(<graphSliderControl xAxisScale="2" yAxisProperty="gain"/>)")->xAxisScale, 2);
    EXPECT_EQ (parse<ButtonTextControlDefinition> (R"(<buttonTextControl buttonOnTextValue="ON"/>)")->buttonOnTextValue, "ON");
    // A boolean attribute may be written as "1" as well as "true".
    EXPECT_EQ (parse<MeterControlDefinition> (R"(<meterControl invertRange="1"/>)")->invertRange, true);
}

TEST (ControlDefinitions, SwitchValuesAreReadOnlyAllTogether)
{
    // `valuesWhenOn` is the missing one here, and without it the given `valueOn` and `valueOff`
    // are dropped. The same two are kept below once all three are present.
    auto partial = parse<SwitchControlDefinition> (R"(<switchControl valueOn="1" valueOff="0"/>)");
    EXPECT_TRUE (partial->valuesWhenOn.isEmpty());
    EXPECT_TRUE (partial->valueOn.isEmpty());
    EXPECT_TRUE (partial->valueOff.isEmpty());
    auto full = parse<SwitchControlDefinition> (R"(<switchControl valuesWhenOn="1,2" valueOn="1" valueOff="0"/>)");
    EXPECT_EQ (full->valuesWhenOn, juce::StringArray ({ "1", "2" }));
    EXPECT_EQ (full->valueOn, "1");
    EXPECT_EQ (full->valueOff, "0");
}

TEST (ControlDefinitions, CurvePointsAndInheritedAttributes)
{
    // The `other` element lies between two points to show that it is skipped: its pair (5, 5) does
    // not appear, and the real points keep their document order.
    auto curve = parse<SliderCurveMapControlDefinition> (R"(<sliderCurveMapControl rangeEnd="3">
        <controlCurvePoints curveInterpolationType="linear">
          <curvePoint widget="0" value="10"/><other widget="5" value="5"/><curvePoint widget="1" value="20.5"/>
        </controlCurvePoints></sliderCurveMapControl>)");
    EXPECT_EQ (curve->curveInterpolationType, "linear");
    // Each pair is the widget position followed by the value.
    EXPECT_EQ (curve->curvePoints, (std::vector<std::pair<double, double>> { { 0.0, 10.0 }, { 1.0, 20.5 } }));
    EXPECT_EQ (curve->rangeEnd, 3.0f);

    // Of the three names listed, the enclosing element has only `property`. The other two are
    // passed over without failing the parse, and `widget` stays empty.
    auto inherited = parse<WidgetControlDefinition> (R"(<buttonOnOffControl inheritedAttributes="property,widget,missing"/>)",
                                                     R"(<viewController property="volume"/>)");
    EXPECT_EQ (inherited->property, "volume");
    EXPECT_TRUE (inherited->widget.isEmpty());
    auto own = parse<WidgetControlDefinition> (R"(<buttonOnOffControl property="mine" inheritedAttributes="property"/>)",
                                               R"(<viewController property="volume"/>)");
    EXPECT_EQ (own->property, "volume"); // the enclosing element's value is copied over the element's own
}

TEST (ControlDefinitions, CopiesEqualTheirOriginals)
{
    auto original = parse<SliderCurveMapControlDefinition> (R"(<sliderCurveMapControl widget="w" property="p" numDecimals="3">
        <controlCurvePoints curveInterpolationType="none"><curvePoint widget="0.5" value="2"/></controlCurvePoints></sliderCurveMapControl>)");
    int calls = 0;
    // The callback captures a local counter, so calling it through the copy shows whether the
    // function itself was carried over.
    original->beforeChange = [&calls] { ++calls; };
    // Compared by pointer below: the copy shares the referenced object and does not clone it.
    original->firstReference = std::make_shared<int> (7);
    auto& factory = *ControlFactory::getInstance();
    auto copy = std::dynamic_pointer_cast<SliderCurveMapControlDefinition> (factory.createDefinition ("sliderCurveMapControl", original));
    ASSERT_NE (copy, nullptr);
    // Equal fields would prove nothing if the factory had returned the original itself.
    ASSERT_NE (copy, original);
    EXPECT_EQ (copy->typeName, original->typeName);
    EXPECT_EQ (copy->widget, "w");
    EXPECT_EQ (copy->property, "p");
    EXPECT_EQ (copy->numDecimals, 3);
    EXPECT_EQ (copy->curveInterpolationType, "none");
    EXPECT_EQ (copy->curvePoints, original->curvePoints);
    EXPECT_EQ (copy->firstReference, original->firstReference);
    copy->beforeChange();
    EXPECT_EQ (calls, 1);

    auto radio = parse<ButtonRadioControlDefinition> (R"(<buttonRadioControl radioValue="x" valuesWhenOn="a,b"/>)");
    auto radioCopy = std::dynamic_pointer_cast<ButtonRadioControlDefinition> (factory.createDefinition ("buttonRadioControl", radio));
    ASSERT_NE (radioCopy, nullptr);
    EXPECT_EQ (radioCopy->radioValue, radio->radioValue);
    // Radio definitions are copied through their own branch of fields, so their variant value and
    // string list are checked separately from the curve's.
    EXPECT_EQ (radioCopy->valuesWhenOn, radio->valuesWhenOn);

    // A definition of another class copies to nothing.
    EXPECT_EQ (factory.createDefinition ("sliderCurveMapControl", radio), nullptr);
}
} // namespace
