/*
 * Binds a juce::Slider to its view model in both directions. The setters and getters registered in
 * fillData carry property values into the slider and answer what it holds now, while valueChanged
 * and the drag callbacks push changes made on the slider back out. SliderComponentBase holds what
 * knobs and linear sliders share, including the mirrored travel, which is done purely in the two
 * proportion conversions so that the value itself is never altered. BaseSlider adds the mouse,
 * wheel and focus handling of the linear styles.
 */
#include "velmo_layout/BaseSlider.h"

#include "velmo_layout/Action.h"
#include "velmo_layout/DefaultViewModel.h"
#include "velmo_mvc/mvc/properties/PropertyTypeBool.h"
#include "velmo_mvc/mvc/properties/PropertyTypeDouble.h"

#include <limits>

namespace velmo::layout
{
namespace
{
// The setup attributes' names, made once rather than for every component built.
namespace setupKeys
{
const juce::Identifier mouseWheelOnlyWhenFocused ("mouseWheelOnlyWhenFocused");
} // namespace setupKeys
} // namespace

using Event = Action::EventType;

namespace SliderProperties
{
    // Made once: a property name turned into an identifier on every value change would
    // cost a string-pool look-up each time.
    const juce::Identifier value { "value" }, min { "min" }, max { "max" }, interval { "interval" }, isDragging { "isDragging" };
} // namespace SliderProperties

bool InvertibleSlider::isInverted (const juce::Slider& slider)
{
    // The flag sits in a class beside juce::Slider, not above it, so only a run-time cast across
    // the two bases can find it.
    if (const auto* invertible = dynamic_cast<const InvertibleSlider*> (&slider))
        return invertible->isInverted();
    return false;
}

const velmo::mvc::ViewModel::Data& BaseSliderViewModel::getData()
{
    return velmo::mvc::DefaultViewModel::sharedData (&fillData);
}

void BaseSliderViewModel::fillData (velmo::mvc::ViewModel::Data& data)
{
    using S = juce::Slider;
    // Negating the largest double gives the lowest one; numeric_limits' min() would be the
    // smallest positive number instead.
    constexpr auto highest = std::numeric_limits<double>::max();
    const std::shared_ptr<const velmo::mvc::PropertyDefinition> number =
        velmo::mvc::PropertyTypeDouble::createDefinition (0.0, -highest, highest, 1.0);

    // The asynchronous notification means slider listeners hear of the new value later, from the
    // message loop, and not inside the property's setter.
    data.addProperty<S> (
        "value", number, [] (S& s, NodeComponent&, const juce::var& v) { s.setValue (static_cast<double> (v), juce::sendNotificationAsync); },
        [] (S& s, NodeComponent&) -> juce::var {
            // juce::Slider::getValue() is not meant for the two-value styles, so these answer an
            // empty var.
            const auto style = s.getSliderStyle();
            if (style == S::TwoValueHorizontal || style == S::TwoValueVertical)
                return {};
            return s.getValue();
        });
    // setRange takes all three numbers at once, so the setters of "min", "max" and "interval" each
    // read the other two back from the slider. With a range of 0 to 10 in steps of 1, setting
    // "min" to 2 calls setRange (2, 10, 1), and JUCE then moves a value of 1 up to 2.
    data.addProperty<S> (
        "min", number, [] (S& s, NodeComponent&, const juce::var& v) { s.setRange (static_cast<double> (v), s.getMaximum(), s.getInterval()); },
        [] (S& s, NodeComponent&) -> juce::var { return s.getMinimum(); });
    data.addProperty<S> (
        "max", number, [] (S& s, NodeComponent&, const juce::var& v) { s.setRange (s.getMinimum(), static_cast<double> (v), s.getInterval()); },
        [] (S& s, NodeComponent&) -> juce::var { return s.getMaximum(); });
    data.addProperty<S> (
        "interval", number, [] (S& s, NodeComponent&, const juce::var& v) { s.setRange (s.getMinimum(), s.getMaximum(), static_cast<double> (v)); },
        [] (S& s, NodeComponent&) -> juce::var { return s.getInterval(); });
    data.addProperty<S> (
        "invert", velmo::mvc::PropertyTypeBool::createDefinition (false),
        [] (S& s, NodeComponent&, const juce::var& v) {
            // setInverted only stores the flag, hence the repaint below. A slider without the flag
            // ignores the value.
            if (auto* invertible = dynamic_cast<InvertibleSlider*> (&s))
                invertible->setInverted (static_cast<bool> (v));
            s.repaint();
        },
        [] (S& s, NodeComponent&) -> juce::var { return InvertibleSlider::isInverted (s); });
    // There is no setter or getter because the slider is not asked for this one: startedDragging
    // and stoppedDragging write it.
    data.addProperty<S> ("isDragging", velmo::mvc::PropertyTypeBool::createDefinition (false), nullptr, nullptr);
}

template <typename SliderBase>
SliderComponentBase<SliderBase>::SliderComponentBase (const Factory::BuilderCallbackArgs& args, juce::Slider::SliderStyle style,
                                                      juce::Slider::TextEntryBoxPosition textBox)
    : velmo::mvc::TreeComponent<SliderBase> (args, style, textBox)
{
}

template <typename SliderBase>
SliderComponentBase<SliderBase>::~SliderComponentBase() = default;

template <typename SliderBase>
void SliderComponentBase<SliderBase>::refreshValueAndRange (bool withInterval)
{
    // A value change can arrive while there is no view model to tell.
    if (this->viewModel == nullptr)
        return;

    // Each number is what the getter of BaseSliderViewModel would answer at its refresh (an
    // observer told of one may change the next); a two-value slider's "value" getter answers
    // no number.
    const auto style = this->getSliderStyle();
    // The two-value styles must go through the property's getter, since getValue() may not be
    // called for them.
    if (style == juce::Slider::TwoValueHorizontal || style == juce::Slider::TwoValueVertical)
        this->viewModel->refreshProperty (SliderProperties::value);
    else
        this->viewModel->refreshNumber (SliderProperties::value, this->getValue());

    this->viewModel->refreshNumber (SliderProperties::min, this->getMinimum());
    this->viewModel->refreshNumber (SliderProperties::max, this->getMaximum());

    if (withInterval)
        this->viewModel->refreshNumber (SliderProperties::interval, this->getInterval());
}

template <typename SliderBase>
bool SliderComponentBase<SliderBase>::wheelAllowed (juce::Component& slider, bool onlyWhenFocused)
{
    if (! onlyWhenFocused || slider.hasKeyboardFocus (true))
        return true;
    auto* parent = slider.getParentComponent();
    // Only the direct parent is looked at, and the property's presence counts, not its value.
    // hasKeyboardFocus (true) includes children, so focus on a sibling of the slider is enough.
    return parent != nullptr && parent->getProperties().contains ("focusControlStrategy") && parent->hasKeyboardFocus (true);
}

template <typename SliderBase>
void SliderComponentBase<SliderBase>::startedDragging()
{
    SliderBase::startedDragging();
    this->writeViewModel (SliderProperties::isDragging, true);
}

template <typename SliderBase>
void SliderComponentBase<SliderBase>::stoppedDragging()
{
    SliderBase::stoppedDragging();
    this->writeViewModel (SliderProperties::isDragging, false);
}

template <typename SliderBase>
double SliderComponentBase<SliderBase>::proportionOfLengthToValue (double proportion)
{
    // Mirrors the position before the base turns it into a value. On an unskewed range of 0 to
    // 100, an inverted slider at proportion 0.25 gives 0.75 and so the value 75.
    return SliderBase::proportionOfLengthToValue (this->isInverted() ? 1.0 - proportion : proportion);
}

template <typename SliderBase>
double SliderComponentBase<SliderBase>::valueToProportionOfLength (double value)
{
    const auto proportion = SliderBase::valueToProportionOfLength (value);
    // The inverse of proportionOfLengthToValue: 75 of 100 gives 0.75, mirrored to 0.25. Both must
    // mirror alike, or the thumb would leave the pointer during a drag. The limit comes before the
    // mirroring, so an out-of-range 1.2 ends at 0.0 and not at -0.2; without inversion the base's
    // answer passes unlimited.
    return this->isInverted() ? 1.0 - juce::jlimit (0.0, 1.0, proportion) : proportion;
}

template <typename SliderBase>
NodeComponent::SetupPropertyMap SliderComponentBase<SliderBase>::getSetupPropertyMap()
{
    NodeComponent::SetupPropertyMap map;
    // The callback captures this, so the map must not be used after the slider is gone.
    map[setupKeys::mouseWheelOnlyWhenFocused] = [this] (const juce::var& v) { mouseWheelOnlyWhenFocused = static_cast<bool> (v); };
    return map;
}

template <typename SliderBase>
void SliderComponentBase<SliderBase>::propertiesLoaded()
{
    if (this->getWantsKeyboardFocus())
        this->setMouseClickGrabsKeyboardFocus (true);
}

template <typename SliderBase>
void SliderComponentBase<SliderBase>::styleApplied (bool)
{
    this->repaint();
}

template <typename SliderBase>
BaseSlider<SliderBase>::BaseSlider (const Factory::BuilderCallbackArgs& args, juce::Slider::SliderStyle style,
                                    juce::Slider::TextEntryBoxPosition textBox)
    : SliderComponentBase<SliderBase> (args, style, textBox)
{
}

template <typename SliderBase>
BaseSlider<SliderBase>::~BaseSlider() = default;

template <typename SliderBase>
void BaseSlider<SliderBase>::mouseDown (const juce::MouseEvent& e)
{
    if (e.getNumberOfClicks() >= 2)
        SliderBase::mouseDoubleClick (e);
    SliderBase::mouseDown (e);
    if (this->isEnabled())
        this->triggerAction (e.mods.isPopupMenu() ? Event::mousePopupMenu : Event::mouseDown);
}

template <typename SliderBase>
void BaseSlider<SliderBase>::mouseUp (const juce::MouseEvent& e)
{
    SliderBase::mouseUp (e);
    if (this->isEnabled())
        this->triggerAction (Event::mouseUp);
}

template <typename SliderBase>
void BaseSlider<SliderBase>::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // When the wheel is refused the event is dropped, not handed to the parent. Unlike the knob,
    // no action follows an accepted turn.
    if (this->wheelAllowed (*this, this->mouseWheelOnlyWhenFocused))
        SliderBase::mouseWheelMove (e, wheel);
}

template <typename SliderBase>
void BaseSlider<SliderBase>::focusLost (juce::Component::FocusChangeType cause)
{
    // Runs for a disabled slider too, and passes JUCE's focus-change cause as an integer.
    this->triggerActionWithValue (Event::focusLost, static_cast<int> (cause));
}

template <typename SliderBase>
void BaseSlider<SliderBase>::valueChanged()
{
    SliderBase::valueChanged();
    this->refreshValueAndRange (false);
}

template <typename SliderBase>
void BaseSlider<SliderBase>::createViewModel()
{
    this->createViewModelFrom (BaseSliderViewModel::getData());
}

// The knobs derive from this class in another source file and rely on this instantiation, as the
// header declares it extern.
template class SliderComponentBase<juce::Slider>;
template class BaseSlider<juce::Slider>;
} // namespace velmo::layout
