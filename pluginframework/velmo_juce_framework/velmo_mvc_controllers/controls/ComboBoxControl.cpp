/*
 * Fills a combo box with the values a property can take and translates between the selected row
 * and the property's value. The constructor picks a reader and writer pair by the definition's
 * items or the property type, and fillItems picks its rows by the same order of cases. Row
 * position is the one link between the two, so row n must stand for the same value in both. On
 * connect the box is filled, then listened to, then shown the current value; a user's pick runs
 * through comboBoxChanged back to the model.
 */
#include "velmo_mvc_controllers/controls/ComboBoxControl.h"

#include "velmo_mvc/mvc/properties/PropertyFactory.h"

#include <cmath>
#include <limits>

namespace velmo::mvc
{
namespace
{
    /** A range longer than this is cut there: such a list is a broken definition (an int
        without "min" and "max" spans the whole 64-bit range). */
    constexpr juce::int64 maxItems = 1000;

    juce::int64 intAttribute (const PropertyDefinition& property, const juce::Identifier& name)
    {
        return static_cast<juce::int64> (property.getAttribute (name));
    }

    double doubleAttribute (const PropertyDefinition& property, const juce::Identifier& name)
    {
        return static_cast<double> (property.getAttribute (name));
    }

    /** The box position for a value; a position that has no item clears the selection. */
    void selectPosition (juce::ComboBox& box, juce::int64 position)
    {
        // The range check comes before the cast to int, so a large 64-bit position cannot wrap
        // round to a row that exists.
        const auto valid = position >= 0 && position < box.getNumItems();
        box.setSelectedItemIndex (valid ? static_cast<int> (position) : -1, juce::dontSendNotification);
    }

    template <typename Values, typename Compare>
    juce::int64 firstMatch (const Values& values, Compare&& matches)
    {
        // When two entries carry equal values the earlier row wins, and -1 stands for no match.
        for (size_t i = 0; i < values.size(); ++i)
            if (matches (values[i]))
                return static_cast<juce::int64> (i);
        return -1;
    }

    int toId (juce::int64 position)
    {
        // JUCE keeps item id 0 for "nothing selected", so ids start at 1: position 0 becomes 1,
        // and a negative position is also held at 1.
        return static_cast<int> (juce::jlimit<juce::int64> (1, std::numeric_limits<int>::max(), position + 1));
    }
} // namespace

ComboBoxControl::ComboBoxControl (std::shared_ptr<const ComboBoxControlDefinition> definitionToUse, ViewController& controller)
    : WidgetControlBase (std::move (definitionToUse), controller)
{
    // Without a property there are no values to translate, so reader and writer stay unset;
    // fillItems returns early in the same case.
    if (propertyDefinition == nullptr)
        return;

    // Nothing selected (an editable box whose typed text matches no item) reads as a refusal:
    // the model keeps its value and the box shows it again.
    const auto selected = [this] (juce::ComboBox& box) -> std::optional<juce::int64> {
        const auto position = box.getSelectedItemIndex();
        if (position < 0 || position >= box.getNumItems())
        {
            // Tells the code that asked for the value that this read holds no usable pick. The
            // readers still have to return something, and return the model's present value.
            readRejected = true;
            return std::nullopt;
        }
        return position;
    };
    const auto current = [this] { return node != nullptr ? node->get (propertyName) : juce::var(); };

    const auto& property = *propertyDefinition;
    const auto type = propertyType();

    // The definition's own items win over the property type. Any change to the order or the
    // conditions here has to be matched in fillItems.
    if (! widgetDefinition->items.empty())
    {
        widgetValueReader = [selected, current, items = widgetDefinition->items] (juce::ComboBox& box) {
            const auto p = selected (box);
            // A row beyond the captured items, as a different fill could produce, reads as the
            // present value instead of indexing past the end.
            return p && static_cast<size_t> (*p) < items.size() ? items[static_cast<size_t> (*p)].second : current();
        };
        widgetValueWriter = [items = widgetDefinition->items] (juce::ComboBox& box, juce::var value) {
            selectPosition (box, firstMatch (items, [&] (const auto& item) { return item.second == value; }));
        };
    }
    else if (type == PropertyTypeKeys::enumProperty)
    {
        // The entries are captured at construction, while fillItems asks for them again on every
        // fill; both must give the same order.
        widgetValueReader = [selected, current, entries = getEnumValues (propertyDefinition)] (juce::ComboBox& box) {
            const auto p = selected (box);
            return p && static_cast<size_t> (*p) < entries.size() ? entries[static_cast<size_t> (*p)].value : current();
        };
        widgetValueWriter = [entries = getEnumValues (propertyDefinition)] (juce::ComboBox& box, juce::var value) {
            selectPosition (box, firstMatch (entries, [&] (const EnumValueInfo& entry) { return entry.value == value; }));
        };
    }
    else if (type == PropertyTypeKeys::intProperty && property.hasAttribute (PropertyAttributes::min) && property.hasAttribute (PropertyAttributes::max))
    {
        const auto min = intAttribute (property, PropertyAttributes::min);
        // The row is an offset from min: with min 5, the third row is position 2 and writes 7.
        widgetValueReader = [selected, current, min] (juce::ComboBox& box) {
            const auto p = selected (box);
            return p ? juce::var (min + *p) : current();
        };
        widgetValueWriter = [min] (juce::ComboBox& box, juce::var value) {
            // A range as wide as the whole 64-bit span has values whose distance from min
            // does not fit: they have no item.
            juce::int64 position = -1;
            // The builtin returns true when the true difference does not fit. With min at the
            // lowest 64-bit value, even value 0 is 2^63 away, one more than the type can hold.
            if (__builtin_sub_overflow (static_cast<juce::int64> (value), min, &position))
                position = -1;
            selectPosition (box, position);
        };
    }
    else if (type == PropertyTypeKeys::doubleProperty && property.hasAttribute (PropertyAttributes::min) && property.hasAttribute (PropertyAttributes::max)
             && property.hasAttribute (PropertyAttributes::step))
    {
        const auto min = doubleAttribute (property, PropertyAttributes::min);
        const auto step = doubleAttribute (property, PropertyAttributes::step);
        widgetValueReader = [selected, current, min, step] (juce::ComboBox& box) {
            const auto p = selected (box);
            return p ? juce::var (min + static_cast<double> (*p) * step) : current();
        };
        widgetValueWriter = [min, step] (juce::ComboBox& box, juce::var value) {
            // Guards the division below; with no step there is no row to work out, so the
            // selection is cleared.
            if (step == 0.0)
                return selectPosition (box, -1);
            // Rounds to the nearest row, so a value between steps still shows one. With min 0 and
            // step 0.25, the value 0.6 gives 2.4 and selects position 2, the row for 0.5.
            const auto position = std::round ((static_cast<double> (value) - min) / step);
            // Converting a NaN, an infinity or a double outside the 64-bit range to an integer is
            // undefined, so such results become -1 first.
            selectPosition (box, std::isfinite (position) && std::abs (position) < 1.0e15 ? static_cast<juce::int64> (position) : -1);
        };
    }
    else if (type == PropertyTypeKeys::boolProperty)
    {
        // Position 0 is false and position 1 is true, the order in which fillItems adds them.
        widgetValueReader = [selected, current] (juce::ComboBox& box) {
            const auto p = selected (box);
            return p ? juce::var (*p > 0) : current();
        };
        widgetValueWriter = [] (juce::ComboBox& box, juce::var value) { selectPosition (box, static_cast<bool> (value) ? 1 : 0); };
    }
}

ComboBoxControl::~ComboBoxControl()
{
    detachFromBox();
}

void ComboBoxControl::connect()
{
    WidgetControlBase::connect();
    // Rows must exist before updateWidget, since selecting a position in an empty box would just
    // clear the selection. This virtual call belongs here and not in the constructor, where an
    // override would not yet be reached.
    fillItems();
    if (widget != nullptr)
        widget->addListener (this);
    updateWidget();
}

void ComboBoxControl::detachFromBox()
{
    if (widget != nullptr)
        widget->removeListener (this);
}

void ComboBoxControl::disconnect()
{
    if (widget != nullptr)
    {
        // The box may outlive this link, so it loses both the listener and the rows, silently,
        // before the base disconnects.
        widget->removeListener (this);
        widget->clear (juce::dontSendNotification);
    }
    WidgetControlBase::disconnect();
}

void ComboBoxControl::comboBoxChanged (juce::ComboBox*)
{
    // The gesture encloses the write so that one pick counts as one change. Selections made by the
    // writers send no notification and so do not arrive here.
    beginValueGesture();
    applyWidgetValue();
    endValueGesture();
}

void ComboBoxControl::fillItems()
{
    if (propertyDefinition == nullptr || widget == nullptr)
        return;

    auto& box = *widget;
    // Starting from an empty box keeps a repeated fill from adding rows twice.
    box.clear (juce::dontSendNotification);
    const auto& property = *propertyDefinition;
    const auto type = propertyType();

    if (! widgetDefinition->items.empty())
    {
        // An override of an add method should still add exactly one row per call, because the
        // readers and writers count rows.
        for (size_t i = 0; i < widgetDefinition->items.size(); ++i)
            addDefinitionItem (box, propertyDefinition, i);
    }
    else if (type == PropertyTypeKeys::enumProperty)
    {
        const auto entries = getEnumValues (propertyDefinition);
        for (size_t i = 0; i < entries.size(); ++i)
            addEnumItem (box, propertyDefinition, entries, i);
    }
    else if (type == PropertyTypeKeys::intProperty)
    {
        const auto min = intAttribute (property, PropertyAttributes::min);
        const auto max = intAttribute (property, PropertyAttributes::max);
        // A reversed range leaves the box empty; the unsigned subtraction below would otherwise
        // turn it into a huge span.
        if (max < min)
            return;
        // Counted without overflow: the range may span all 64-bit values.
        const auto span = static_cast<juce::uint64> (max) - static_cast<juce::uint64> (min);
        // The span is one less than the number of values: 0 to 999 has span 999 and fits in full,
        // while 0 to 1000 is cut to its first 1000.
        if (span >= static_cast<juce::uint64> (maxItems))
            VELMO_LOG_ERROR ("Combo box range of " + propertyName + " is too long; listing its first values only");
        const auto count = span >= static_cast<juce::uint64> (maxItems) ? maxItems : static_cast<juce::int64> (span) + 1;
        for (juce::int64 n = 0; n < count; ++n)
            addIntItem (box, propertyDefinition, min + n);
    }
    else if (type == PropertyTypeKeys::doubleProperty)
    {
        const auto min = doubleAttribute (property, PropertyAttributes::min);
        const auto max = doubleAttribute (property, PropertyAttributes::max);
        const auto step = doubleAttribute (property, PropertyAttributes::step);
        // A zero or negative step would never reach max, so no rows are added.
        if (step > 0.0)
        {
            juce::int64 count = 0;
            // The count also ends the loop when step is too small beside x for the addition to
            // change it.
            for (auto x = min; x <= max && count < maxItems; x += step, ++count)
                addDoubleItem (box, propertyDefinition, x);
            if (count == maxItems)
                VELMO_LOG_ERROR ("Combo box range of " + propertyName + " is too long; listing its first values only");
        }
    }
    else if (type == PropertyTypeKeys::boolProperty)
    {
        addBoolItem (box, propertyDefinition, false);
        addBoolItem (box, propertyDefinition, true);
    }
}

juce::String ComboBoxControl::textForValue (const std::shared_ptr<const PropertyDefinition>& property, const juce::var& value,
                                            const juce::String& plainText) const
{
    // The plain text is built by the caller in either case and used when the control has no
    // conversion.
    return textConversion != nullptr ? textConversion->getTextForValue (property.get(), value) : plainText;
}

int ComboBoxControl::intItemId (const PropertyDefinition& property, juce::int64 value)
{
    // With min -2, the value 0 is two places in and gets id 3.
    return toId (value - intAttribute (property, PropertyAttributes::min));
}

int ComboBoxControl::doubleItemId (const PropertyDefinition& property, double value)
{
    const auto step = doubleAttribute (property, PropertyAttributes::step);
    // With min 1 and step 0.5, the value 2 is two steps in and gets id 3. Rounding absorbs the
    // small error that repeated addition leaves in the value; without a positive step the id is 1.
    const auto steps = step > 0.0 ? std::round ((value - doubleAttribute (property, PropertyAttributes::min)) / step) : 0.0;
    // Limiting the steps as a double keeps the cast to an integer in range, and a value below min
    // ends at id 1.
    return toId (static_cast<juce::int64> (juce::jlimit (0.0, 1.0e9, steps)));
}

void ComboBoxControl::addDefinitionItem (juce::ComboBox& box, std::shared_ptr<const PropertyDefinition>, size_t index)
{
    box.addItem (widgetDefinition->items[index].first, toId (static_cast<juce::int64> (index)));
}

void ComboBoxControl::addEnumItem (juce::ComboBox& box, std::shared_ptr<const PropertyDefinition>, const std::vector<EnumValueInfo>& entries,
                                   size_t index)
{
    // Enum rows take their display text directly and do not pass through the text conversion,
    // unlike int, double and bool rows.
    box.addItem (entries[index].displayText, toId (static_cast<juce::int64> (index)));
}

void ComboBoxControl::addIntItem (juce::ComboBox& box, std::shared_ptr<const PropertyDefinition> property, juce::int64 value)
{
    box.addItem (textForValue (property, juce::var (value), juce::String (value)), intItemId (*property, value));
}

void ComboBoxControl::addDoubleItem (juce::ComboBox& box, std::shared_ptr<const PropertyDefinition> property, double value)
{
    box.addItem (textForValue (property, juce::var (value), juce::String (value)), doubleItemId (*property, value));
}

void ComboBoxControl::addBoolItem (juce::ComboBox& box, std::shared_ptr<const PropertyDefinition> property, bool value)
{
    // The fixed ids equal position + 1 because false is added first.
    box.addItem (textForValue (property, juce::var (value), value ? "True" : "False"), value ? 2 : 1);
}
} // namespace velmo::mvc
