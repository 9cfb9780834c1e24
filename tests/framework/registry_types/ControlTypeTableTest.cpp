// The control type table: every type name of the framework's table with the exact definition
// class it makes, reads and copies, the names whose control classes have not landed yet, the
// defaults of new and read definitions, and the member-wise copier.
#include "velmo_mvc_controllers/controls/ControlDefinition.h"
#include "velmo_mvc_controllers/controls/ControlFactory.h"

#include <gtest/gtest.h>

#include <typeindex>

namespace
{
using namespace velmo::mvc;

struct ControlRow
{
    const char* typeName;
    std::type_index definitionClass;
};

const ControlRow controlTable[] = {
    { "sliderControl", typeid (SliderControlDefinition) },
    { "sliderCurveMapControl", typeid (SliderCurveMapControlDefinition) },
    { "labelControl", typeid (LabelControlDefinition) },
    { "buttonOnOffControl", typeid (WidgetControlDefinition) },
    { "momentaryButtonOnOffControl", typeid (WidgetControlDefinition) },
    { "buttonRadioControl", typeid (ButtonRadioControlDefinition) },
    { "buttonTextControl", typeid (WidgetControlDefinition) },
    { "comboBoxControl", typeid (ComboBoxControlDefinition) },
    { "textEditorControl", typeid (TextEditorControlDefinition) },
    { "multiTextLabelControl", typeid (MultiTextLabelControlDefinition) },
    { "meterControl", typeid (MeterControlDefinition) },
    { "dualPropertyMeterControl", typeid (DualPropertyMeterControlDefinition) },
    { "switchControl", typeid (SwitchControlDefinition) },
    { "widgetVisibilityControl", typeid (WidgetVisibilityControlDefinition) },
    { "multiSelectLabelControl", typeid (MultiSelectLabelControlDefinition) },
    { "twoValueSliderControl", typeid (TwoValueSliderControlDefinition) },
    { "graphSliderControl", typeid (GraphSliderControlDefinition) },
};

// Type names whose control classes have not landed: they have no row yet. A change that lands
// one adds its row and takes its name off this list. Every framework control has landed.
const juce::StringArray notLandedControlTypes {};

ControlFactory& factory() { return *ControlFactory::getInstance(); }

std::shared_ptr<ControlDefinition> parsed (const juce::String& xml)
{
    return factory().parseDefinition (juce::ValueTree::fromXml (xml), juce::ValueTree ("viewController"));
}

TEST (ControlTypeTable, EveryTypeNameMakesReadsAndCopiesItsExactDefinitionClassOrHasNotLanded)
{
    for (const auto& row : controlTable)
    {
        SCOPED_TRACE (row.typeName);
        auto made = factory().createDefinition (row.typeName, {});
        auto read = parsed ("<" + juce::String (row.typeName) + "/>");

        if (notLandedControlTypes.contains (row.typeName))
        {
            EXPECT_EQ (made, nullptr);
            EXPECT_EQ (read, nullptr); // an element of an unknown type gets no definition
            continue;
        }

        ASSERT_NE (made, nullptr);
        EXPECT_EQ (std::type_index (typeid (*made)), row.definitionClass);
        EXPECT_EQ (made->typeName, row.typeName);
        ASSERT_NE (read, nullptr);
        EXPECT_EQ (std::type_index (typeid (*read)), row.definitionClass);
        auto copy = factory().createDefinition (row.typeName, made);
        ASSERT_NE (copy, nullptr);
        EXPECT_NE (copy, made);
        EXPECT_EQ (std::type_index (typeid (*copy)), row.definitionClass);
        EXPECT_EQ (copy->typeName, row.typeName);
    }

    // Type names are matched exactly.
    EXPECT_EQ (factory().createDefinition ("SliderControl", {}), nullptr);
    EXPECT_EQ (parsed ("<slidercontrol/>"), nullptr);
}

TEST (ControlTypeTable, NewAndReadDefinitionsHoldTheirDefaults)
{
    auto slider = std::dynamic_pointer_cast<SliderControlDefinition> (factory().createDefinition ("sliderControl", {}));
    ASSERT_NE (slider, nullptr);
    EXPECT_EQ (slider->rangeStart, 0.0f);
    EXPECT_EQ (slider->rangeEnd, 1.0f);
    EXPECT_FALSE (slider->dragOverridesModel);
    EXPECT_EQ (slider->incrementStep, 0.0);
    EXPECT_EQ (slider->bigIncrementMult, 5.0);
    EXPECT_EQ (slider->numDecimals, -1);
    EXPECT_TRUE (slider->doubleClickEnabled);
    EXPECT_FALSE (slider->useTextConversion); // new: off; read from an element without the attribute: on
    EXPECT_TRUE (std::dynamic_pointer_cast<WidgetControlDefinition> (parsed ("<sliderControl/>"))->useTextConversion);
    EXPECT_FALSE (std::dynamic_pointer_cast<WidgetControlDefinition> (parsed (R"(<sliderControl useTextConversion="0"/>)"))->useTextConversion);

    auto twoValue = std::dynamic_pointer_cast<TwoValueSliderControlDefinition> (factory().createDefinition ("twoValueSliderControl", {}));
    ASSERT_NE (twoValue, nullptr);
    EXPECT_TRUE (twoValue->bypassMinMaxPush);
    EXPECT_EQ (twoValue->bigIncrementMult, 5.0);
    EXPECT_TRUE (twoValue->secondaryProperty.isEmpty());

    // "buttonTextControl" reads a plain widget definition: the richer button-text attributes stay unread.
    auto buttonText = parsed (R"(<buttonTextControl widget="b" buttonOnTextValue="ON"/>)");
    ASSERT_NE (buttonText, nullptr);
    EXPECT_EQ (std::dynamic_pointer_cast<ButtonTextControlDefinition> (buttonText), nullptr);
    EXPECT_EQ (std::dynamic_pointer_cast<WidgetControlDefinition> (buttonText)->widget, "b");

    for (auto* meterType : { "meterControl", "dualPropertyMeterControl" })
    {
        auto meter = factory().createDefinition (meterType, {});
        ASSERT_NE (meter, nullptr) << meterType;
        if (auto* single = dynamic_cast<MeterControlDefinition*> (meter.get()))
            EXPECT_TRUE (single->repaintOnValueChange);
        else
            EXPECT_TRUE (dynamic_cast<DualPropertyMeterControlDefinition&> (*meter).repaintOnValueChange);
    }

    // A multi-text label shows text item 0, new or read without "textItemIndex".
    for (const auto& multiText : { factory().createDefinition ("multiTextLabelControl", {}), parsed ("<multiTextLabelControl/>") })
    {
        ASSERT_NE (std::dynamic_pointer_cast<MultiTextLabelControlDefinition> (multiText), nullptr);
        EXPECT_EQ (std::dynamic_pointer_cast<MultiTextLabelControlDefinition> (multiText)->textItemIndex, 0);
        EXPECT_EQ (std::dynamic_pointer_cast<MultiTextLabelControlDefinition> (multiText)->numDecimals, -1);
    }
}

TEST (ControlTypeTable, CopiersCopyEveryMemberAndRefuseOtherClasses)
{
    int before = 0, after = 0;
    auto original = std::dynamic_pointer_cast<WidgetControlDefinition> (
        parsed (R"(<buttonOnOffControl widget="w" property="p" referenceProperty="r" preAction="a" preActionTarget="at"
                    postAction="b" postActionTarget="bt" textConversion="db" useTextConversion="false"/>)"));
    ASSERT_NE (original, nullptr);
    original->firstReference = std::make_shared<int> (1);
    original->secondReference = std::make_shared<int> (2);
    original->beforeChange = [&before] { ++before; };
    original->afterChange = [&after] { ++after; };

    // The three button types share one copier: each copies the others' definitions, keeping their type.
    for (auto* copier : { "buttonOnOffControl", "momentaryButtonOnOffControl", "buttonTextControl" })
    {
        SCOPED_TRACE (copier);
        auto copy = std::dynamic_pointer_cast<WidgetControlDefinition> (factory().createDefinition (copier, original));
        ASSERT_NE (copy, nullptr);
        EXPECT_EQ (copy->typeName, "buttonOnOffControl");
        const std::vector<juce::String> texts { copy->widget,     copy->property,         copy->referenceProperty, copy->preAction,
                                                copy->preActionTarget, copy->postAction, copy->postActionTarget,  copy->textConversion };
        EXPECT_EQ (texts, (std::vector<juce::String> { "w", "p", "r", "a", "at", "b", "bt", "db" }));
        EXPECT_FALSE (copy->useTextConversion);
        EXPECT_EQ (copy->firstReference, original->firstReference); // shared, not cloned
        EXPECT_EQ (copy->secondReference, original->secondReference);
        copy->beforeChange();
        copy->afterChange();
    }
    EXPECT_EQ (before, 3);
    EXPECT_EQ (after, 3);
    EXPECT_EQ (original->firstReference.use_count(), 1); // the copies are gone

    // A derived class is copied whole, with its base's fields.
    auto twoValue = std::dynamic_pointer_cast<TwoValueSliderControlDefinition> (
        parsed (R"(<twoValueSliderControl rangeEnd="4" numDecimals="2" bypassMinMaxPush="false" secondaryProperty="high"/>)"));
    ASSERT_NE (twoValue, nullptr);
    auto twoValueCopy = std::dynamic_pointer_cast<TwoValueSliderControlDefinition> (factory().createDefinition ("twoValueSliderControl", twoValue));
    ASSERT_NE (twoValueCopy, nullptr);
    EXPECT_EQ (twoValueCopy->rangeEnd, 4.0f);
    EXPECT_EQ (twoValueCopy->numDecimals, 2);
    EXPECT_FALSE (twoValueCopy->bypassMinMaxPush);
    EXPECT_EQ (twoValueCopy->secondaryProperty, "high");

    // Nothing, or a definition of another class, copies to nothing.
    EXPECT_EQ (factory().createDefinition ("sliderControl", original), nullptr);
    EXPECT_EQ (factory().createDefinition ("switchControl", twoValue), nullptr);
    EXPECT_EQ (factory().createDefinition ("buttonRadioControl", std::make_shared<const ControlDefinition>()), nullptr);
}
} // namespace
