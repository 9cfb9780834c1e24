/*
 * Connects sliders to model properties through functions the constructors choose by property type:
 * one reads the slider, one places its thumb, and stepValue works out where an arrow key leads. On
 * connect the range is set first, then finishConnect adds the listeners and shows the current
 * value. Drags go through the reader, while keys write the bound property on the node between the
 * pre and post actions. The curve variant converts between slider and property units, and the
 * two-thumb variant carries a second property with an observer of its own.
 */
#include "velmo_mvc_controllers/controls/SliderControls.h"

#include "velmo_mvc/mvc/properties/PropertyFactory.h"

#include "velmo_mvc/mvc/curves/CurveInterpolationFactory.h"
#include "velmo_layout/BaseSlider.h"
#include "velmo_layout/NumberEditor.h"

#include <cmath>
#include <optional>

namespace velmo::mvc
{
namespace
{
    // Returns -1 when no entry matches; the writers then leave the thumb where it is.
    int findFirst (const std::vector<EnumValueInfo>& entries, const juce::var& value)
    {
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].value == value)
                return static_cast<int> (i);
        return -1;
    }

    // Searching from the end lets an upward step leave a run of equal values: in 5, 5, 7 the value
    // 5 is found at index 1, so one step up reaches 7. From index 0 it would land on 5 again.
    int findLast (const std::vector<EnumValueInfo>& entries, const juce::var& value)
    {
        for (auto i = static_cast<int> (entries.size()) - 1; i >= 0; --i)
            if (entries[static_cast<size_t> (i)].value == value)
                return i;
        return -1;
    }

    juce::var entryAt (const std::vector<EnumValueInfo>& entries, double position)
    {
        // The position is truncated and then limited to the list: with four entries 2.9 picks
        // index 2 and 7 picks index 3. An empty list gives a void value.
        if (entries.empty())
            return {};
        const auto index = juce::jlimit (0, static_cast<int> (entries.size()) - 1, static_cast<int> (position));
        return entries[static_cast<size_t> (index)].value;
    }

    /** The entry that many steps from the last entry equal to the value (the first entry when none is). */
    juce::var stepEntry (const std::vector<EnumValueInfo>& entries, const juce::var& current, double steps)
    {
        if (entries.empty())
            return current;
        // An unknown value comes back as -1 and is raised to 0, so stepping starts at the first
        // entry.
        const auto from = juce::jmax (0, findLast (entries, current));
        // Fractional steps round to whole entries, so 2.5 moves three, and the result stops at
        // either end of the list.
        const auto index = juce::jlimit (0, static_cast<int> (entries.size()) - 1, from + static_cast<int> (std::round (steps)));
        return entries[static_cast<size_t> (index)].value;
    }

    /** A "min" or "max" the property sets itself. The number types store the unbounded ends of
        a property declared without them (infinities, the 64-bit integer limits); those leave the
        declaration's range in place, since no slider can travel over them. */
    std::optional<double> rangeBound (const PropertyDefinition& property, const juce::Identifier& name)
    {
        if (! property.hasAttribute (name))
            return std::nullopt;
        // The largest 64-bit integer becomes about 9.22e18 as a float, which lies above the 9.2e18
        // limit and is therefore treated as no bound.
        const auto value = static_cast<double> (static_cast<float> (property.getAttribute (name)));
        constexpr auto int64Limit = 9.2e18;
        if (! std::isfinite (value) || std::abs (value) >= int64Limit)
            return std::nullopt;
        return value;
    }

    double stepSizeOf (double incrementStep, const PropertyDefinition& property)
    {
        // A positive step from the declaration wins; zero or a negative one falls back to the
        // property's own step.
        return incrementStep > 0.0 ? incrementStep : static_cast<double> (property.getAttribute (PropertyAttributes::step));
    }

    juce::var stepNumber (const juce::Identifier& type, const juce::var& current, double steps, double stepSize)
    {
        // Integers move by whole steps and ignore the step size: 10 with 4 steps gives 14 even
        // when the size is 5. A double of 0.5 with 4 steps of 0.1 gives 0.9. Neither result is
        // limited to the range here.
        if (type == PropertyTypeKeys::intProperty)
            return juce::var (static_cast<juce::int64> (current) + static_cast<juce::int64> (std::round (steps)));
        return juce::var (static_cast<double> (current) + steps * stepSize);
    }
} // namespace

//==============================================================================
template <typename D>
bool SliderControlBase<D>::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    // Returning false leaves the key to whoever handles it next; true ends its handling.
    if (this->propertyDefinition == nullptr || this->node == nullptr)
        return false;

    const auto code = key.getKeyCode();
    if (code == juce::KeyPress::upKey || code == juce::KeyPress::downKey)
    {
        auto steps = key.getModifiers().isCommandDown() ? this->widgetDefinition->bigIncrementMult : 1.0;
        if (code == juce::KeyPress::downKey)
            steps = -steps;
        // Inversion flips the sign once more, so the down key on an inverted slider gives a
        // positive step.
        if (this->widget != nullptr && velmo::layout::InvertibleSlider::isInverted (*this->widget))
            steps = -steps;
        // The arrow key is still consumed when the property type has no stepping rule, so it goes
        // no further.
        if (! stepValue)
            return true;
        // The target is computed before the pre action runs, so changes made by that action do not
        // shift it. On the two-thumb slider this call also writes the secondary property.
        auto reached = stepValue (this->node->get (this->propertyName), steps);
        this->runPreAction();
        this->node->set (this->propertyName, reached);
        this->runPostAction();
        return true;
    }

    if (code == juce::KeyPress::deleteKey)
    {
        this->runPreAction();
        this->node->resetProperty (this->propertyName);
        this->runPostAction();
        return true;
    }

    if (code == juce::KeyPress::returnKey && this->propertyType() == PropertyTypeKeys::boolProperty)
    {
        this->runPreAction();
        this->node->set (this->propertyName, ! this->node->template get<bool> (this->propertyName));
        this->runPostAction();
        return true;
    }
    return false;
}

template <typename D>
void SliderControlBase<D>::setNumericRange (double interval)
{
    // The definition and the widget are used unchecked, so callers must have made sure that both
    // exist.
    const auto& d = *this->widgetDefinition;
    const auto& p = *this->propertyDefinition;
    auto min = static_cast<double> (d.rangeStart);
    auto max = static_cast<double> (d.rangeEnd);
    // Each end is replaced on its own: a declared range of 0 to 1 and a property that sets just a
    // minimum of -60 give -60 to 1.
    if (auto bound = rangeBound (p, PropertyAttributes::min))
        min = *bound;
    if (auto bound = rangeBound (p, PropertyAttributes::max))
        max = *bound;
    // The property's step replaces the interval passed in, including the 1.0 given for integers.
    if (p.hasAttribute (PropertyAttributes::step))
        interval = static_cast<float> (p.getAttribute (PropertyAttributes::step));

    if (p.hasAttribute (PropertyAttributes::skew))
        this->widget->setNormalisableRange ({ min, max, interval, static_cast<float> (p.getAttribute (PropertyAttributes::skew)), false });
    else
        this->widget->setRange (min, max, interval);

    // A negative count leaves the slider's own choice of decimals alone.
    if (d.numDecimals >= 0)
        this->widget->setNumDecimalPlacesToDisplay (d.numDecimals);
}

// The template's longer methods are defined in this file and not in the header, so each definition
// type needs an instantiation here or its slider control will not link.
template class SliderControlBase<SliderControlDefinition>;
template class SliderControlBase<SliderCurveMapControlDefinition>;
template class SliderControlBase<TwoValueSliderControlDefinition>;

//==============================================================================
SliderControl::SliderControl (std::shared_ptr<const SliderControlDefinition> definitionToUse, ViewController& controller)
    : SliderControlBase (std::move (definitionToUse), controller)
{
    if (propertyDefinition == nullptr)
        return;

    const auto type = propertyType();
    const auto asDouble = [] (juce::Slider& slider) { return juce::var (slider.getValue()); };
    // Placing the thumb without notification keeps a model change from coming back through
    // sliderValueChanged as a user edit.
    const auto showDouble = [] (juce::Slider& slider, juce::var value) { slider.setValue (static_cast<double> (value), juce::dontSendNotification); };

    if (type == PropertyTypeKeys::enumProperty)
    {
        entries = getEnumValues (propertyDefinition);
        // For an enum the slider works in entry indices, so reading turns the position into the
        // entry's value and writing turns the value into its index.
        widgetValueReader = [this] (juce::Slider& slider) { return entryAt (entries, slider.getValue()); };
        widgetValueWriter = [this] (juce::Slider& slider, juce::var value)
        {
            if (const auto index = findFirst (entries, value); index >= 0)
                slider.setValue (index, juce::dontSendNotification);
        };
        stepValue = [this] (const juce::var& current, double steps) { return stepEntry (entries, current, steps); };
        return;
    }

    widgetValueReader = asDouble;
    widgetValueWriter = showDouble;

    if (type == PropertyTypeKeys::doubleProperty || type == PropertyTypeKeys::intProperty)
    {
        const auto stepSize = stepSizeOf (widgetDefinition->incrementStep, *propertyDefinition);
        stepValue = [type, stepSize] (const juce::var& current, double steps) { return stepNumber (type, current, steps, stepSize); };
    }
    else if (type == PropertyTypeKeys::boolProperty)
    {
        // One step up gives true and one step down gives false, whatever the current state, so
        // repeated presses in one direction change nothing.
        stepValue = [] (const juce::var& current, double steps)
        {
            const auto on = static_cast<bool> (current);
            if (steps <= 0.5 && on)
                return juce::var (false);
            return juce::var (steps >= 0.5 || on);
        };
    }
}

void SliderControl::connect()
{
    SliderControlBase::connect();
    if (widget == nullptr)
        return;

    if (propertyDefinition != nullptr)
    {
        handPropertyToNumberEditor();
        const auto type = propertyType();
        const auto& d = *widgetDefinition;
        const auto defaultValue = propertyDefinition->getDefaultValue();

        if (type == PropertyTypeKeys::doubleProperty || type == PropertyTypeKeys::intProperty)
        {
            setNumericRange (type == PropertyTypeKeys::intProperty ? 1.0 : 0.0);
            if (d.doubleClickEnabled)
                widget->setDoubleClickReturnValue (true, static_cast<double> (defaultValue), juce::ModifierKeys::altModifier);
        }
        else if (type == PropertyTypeKeys::enumProperty)
        {
            // Four entries give 0 to 3 in whole steps; the lower limit keeps an empty list at 0 to
            // 0 instead of ending at -1.
            widget->setRange (0.0, juce::jmax (0.0, static_cast<double> (entries.size()) - 1.0), 1.0);
            // A default that is no entry resets nowhere: the slider would clamp it to the first entry.
            const auto index = indexOfEnumValue (propertyDefinition, defaultValue);
            widget->setDoubleClickReturnValue (d.doubleClickEnabled && index >= 0, juce::jmax (0, index), juce::ModifierKeys::altModifier);
        }
        else if (type == PropertyTypeKeys::boolProperty)
        {
            widget->setRange (0.0, 1.0, 1.0);
            if (d.doubleClickEnabled)
                widget->setDoubleClickReturnValue (true, static_cast<bool> (defaultValue) ? 1.0 : 0.0, juce::ModifierKeys::altModifier);
        }
    }

    // Comes after the range because a JUCE slider limits a new value to its current range: 20
    // placed while the range still ends at 10 would show as 10.
    finishConnect();
}

void SliderControl::handPropertyToNumberEditor()
{
    // Both the tag and the class must match; any other slider keeps its own text handling.
    if (widget->getProperties()["LayoutComponentId"].toString() != "NumberEditor")
        return;
    auto* editor = dynamic_cast<velmo::layout::NumberEditor*> (widget.get());
    if (editor == nullptr)
        return;

    // The editor shows and reads its text through the property's conversion.
    auto description = std::make_shared<velmo::layout::NumberEditor::ParameterDescription>();
    // The lambdas hold the conversion and the definition themselves, so the editor can call them
    // independently of this control. Without a conversion the plain number is shown and parsed.
    description->valueToText = [conversion = textConversion, property = propertyDefinition] (double value)
    { return conversion != nullptr ? conversion->getTextForValue (property.get(), value) : juce::String (value); };
    description->textToValue = [conversion = textConversion] (const juce::String& text)
    { return conversion != nullptr ? static_cast<double> (conversion->getValueForText (text)) : text.getDoubleValue(); };
    editor->setParameterDescription (std::move (description));
}

//==============================================================================
SliderCurveMapControl::SliderCurveMapControl (std::shared_ptr<const SliderCurveMapControlDefinition> definitionToUse, ViewController& controller)
    : SliderControlBase (std::move (definitionToUse), controller)
{
    if (propertyDefinition == nullptr)
        return;

    // Position and property value differ by the curve, so both directions must use the same one.
    // widgetToValue goes through the curve's valueToUi, and valueToWidget through its uiToValue.
    widgetValueReader = [this] (juce::Slider& slider) { return juce::var (widgetToValue (slider.getValue())); };
    widgetValueWriter = [this] (juce::Slider& slider, juce::var value)
    { slider.setValue (valueToWidget (static_cast<double> (value)), juce::dontSendNotification); };
    // Key steps are counted in property units, and the curve comes in when the new value is shown.
    const auto stepSize = stepSizeOf (widgetDefinition->incrementStep, *propertyDefinition);
    stepValue = [stepSize] (const juce::var& current, double steps) { return juce::var (static_cast<double> (current) + steps * stepSize); };
}

void SliderCurveMapControl::connect()
{
    SliderControlBase::connect();
    if (widget == nullptr)
        return;

    if (propertyDefinition != nullptr)
    {
        // Emptied first, since connecting again would otherwise append the same points a second
        // time.
        curvePoints.clear();
        for (const auto& [x, y] : widgetDefinition->curvePoints)
            curvePoints.emplace_back (x, y);

        // Cleared so that a definition without a curve type passes values through unchanged. The
        // curve must be settled before the default value is mapped below.
        curve = nullptr;
        if (auto* curves = CurveInterpolationFactory::getInstance(); curves != nullptr && widgetDefinition->curveInterpolationType.isNotEmpty())
            curve = curves->createInterpolation (juce::Identifier (widgetDefinition->curveInterpolationType), curvePoints);

        setNumericRange (0.0);
        // The slider expects its reset value as a position, so the property's default goes through
        // the curve first.
        widget->setDoubleClickReturnValue (true, valueToWidget (static_cast<double> (propertyDefinition->getDefaultValue())),
                                           juce::ModifierKeys::altModifier);
    }

    finishConnect();
}

//==============================================================================
TwoValueSliderControl::TwoValueSliderControl (std::shared_ptr<const TwoValueSliderControlDefinition> definitionToUse, ViewController& controller)
    : SliderControlBase (std::move (definitionToUse), controller), secondaryProperty (widgetDefinition->secondaryProperty)
{
    if (propertyDefinition == nullptr)
        return;

    const auto type = propertyType();

    // Both thumbs are coerced and validated before either property is written.
    const auto readBoth = [this] (juce::var primary, juce::var secondary) -> juce::var
    {
        // The coercion works on a copy used for the validator; the value handed back is the one
        // read from the slider.
        auto checked = primary;
        if (propertyDefinition->type != nullptr)
            propertyDefinition->type->sanitiseValue (checked);
        const auto primaryAccepted = ! propertyDefinition->validator || propertyDefinition->validator (checked);

        // acceptsSecondary coerces its argument in place, so the value written below is the
        // coerced one.
        if (! primaryAccepted || ! acceptsSecondary (secondary))
        {
            // On a refusal neither property is written here, and the maximum thumb returns to the
            // stored secondary value.
            readRejected = true;
            showSecondary();
            return primary;
        }
        writeSecondary (secondary);
        return primary;
    };

    if (type == PropertyTypeKeys::enumProperty)
    {
        entries = getEnumValues (propertyDefinition);
        widgetValueReader = [this, readBoth] (juce::Slider& slider)
        { return readBoth (entryAt (entries, slider.getMinValue()), entryAt (entries, slider.getMaxValue())); };
        widgetValueWriter = [this] (juce::Slider& slider, juce::var value)
        {
            if (const auto index = findFirst (entries, value); index >= 0)
                slider.setMinValue (index, juce::dontSendNotification, false);
        };
        // Both thumbs move by the same number of steps, each limited by itself: among five
        // entries, indices 1 and 3 go to 2 and 4, and then to 3 and 4. The secondary is written
        // here, while the caller writes the returned primary.
        stepValue = [this] (const juce::var& current, double steps)
        {
            writeSecondary (stepEntry (entries, node->get (secondaryProperty), steps));
            return stepEntry (entries, current, steps);
        };
        return;
    }

    widgetValueReader = [readBoth] (juce::Slider& slider) { return readBoth (slider.getMinValue(), slider.getMaxValue()); };
    // The last argument keeps this thumb from pushing the maximum thumb along.
    widgetValueWriter = [] (juce::Slider& slider, juce::var value)
    { slider.setMinValue (static_cast<double> (value), juce::dontSendNotification, false); };

    if (type == PropertyTypeKeys::doubleProperty || type == PropertyTypeKeys::intProperty)
    {
        const auto stepSize = stepSizeOf (widgetDefinition->incrementStep, *propertyDefinition);
        stepValue = [this, type, stepSize] (const juce::var& current, double steps)
        {
            const auto hasSecondary = node->hasProperty (secondaryProperty);
            // A node without the secondary property steps from zero, in the number type of the
            // bound property.
            const auto secondary = hasSecondary ? node->get (secondaryProperty) : juce::var (type == PropertyTypeKeys::intProperty ? juce::var (juce::int64 { 0 }) : juce::var (0.0));
            writeSecondary (stepNumber (type, secondary, steps, stepSize));
            return stepNumber (type, current, steps, stepSize);
        };
    }
}

bool TwoValueSliderControl::acceptsSecondary (juce::var& value) const
{
    // Needs a node, and may change the caller's value through the type's coercion before the
    // validator sees it.
    const auto secondary = node->getPropertyDefinition (secondaryProperty);
    if (secondary == nullptr)
        return true; // the write names a missing property and is logged as such
    if (secondary->type != nullptr)
        secondary->type->sanitiseValue (value);
    return ! secondary->validator || secondary->validator (value);
}

void TwoValueSliderControl::writeSecondary (juce::var value)
{
    // An empty name is replaced by a dash, so the write still carries a name.
    node->set (secondaryProperty.isNotEmpty() ? secondaryProperty : juce::String ("-"), value);
}

void TwoValueSliderControl::showSecondary()
{
    if (widget == nullptr || node == nullptr)
        return;

    // A missing secondary property is shown as 0.
    const auto value = node->hasProperty (secondaryProperty) ? node->get (secondaryProperty) : juce::var (0.0);
    if (propertyType() == PropertyTypeKeys::enumProperty)
    {
        if (const auto index = findFirst (entries, value); index >= 0)
            widget->setMaxValue (index, juce::dontSendNotification, false);
        return;
    }
    // Told to nobody: an outside change of the secondary property only moves the thumb, so
    // nothing is written back and no action runs.
    widget->setMaxValue (static_cast<double> (value), juce::dontSendNotification, false);
}

void TwoValueSliderControl::connect()
{
    SliderControlBase::connect();
    if (widget == nullptr)
        return;

    if (propertyDefinition != nullptr)
    {
        // The callback uses this object, so the id is kept for removing the observer on disconnect
        // or destruction.
        secondaryObserverId = node->addObserver (ModelObserverSpec (secondaryProperty, ModelObserverSpec::didChangeLate, [this] { showSecondary(); }),
                                                 ownerTag());
        const auto type = propertyType();
        if (type == PropertyTypeKeys::doubleProperty || type == PropertyTypeKeys::intProperty)
            setNumericRange (type == PropertyTypeKeys::intProperty ? 1.0 : 0.0);
        else if (type == PropertyTypeKeys::enumProperty)
            widget->setRange (0.0, juce::jmax (0.0, static_cast<double> (entries.size()) - 1.0), 1.0);
        else if (type == PropertyTypeKeys::boolProperty)
            widget->setRange (0.0, 1.0, 1.0);
        // Follows the range for the same clamping reason, and precedes the listeners;
        // finishConnect then refreshes the bound value.
        showSecondary();
    }

    finishConnect();
}

TwoValueSliderControl::~TwoValueSliderControl()
{
    // An observer left on the node could call into a destroyed control. After a disconnect the id
    // is 0 and this does nothing.
    if (secondaryObserverId != 0 && node != nullptr)
        node->removeObserver (secondaryObserverId);
}

void TwoValueSliderControl::disconnect()
{
    if (secondaryObserverId != 0 && node != nullptr)
        node->removeObserver (secondaryObserverId);
    // Zero marks the observer as gone, so the destructor does not remove it again.
    secondaryObserverId = 0;
    SliderControlBase::disconnect();
}
} // namespace velmo::mvc
