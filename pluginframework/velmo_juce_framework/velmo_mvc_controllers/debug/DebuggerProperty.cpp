/*
 * Turns one property of a model node into an editable row, with a toggle, combo box, slider or
 * text field picked by createDebuggerProperty from the property's type and limits. A shared
 * juce::Value, the cell, sits between control and node: the bool, choice and numeric editors
 * listen to it and call pushValueToModel, while the two text editors push from their setText.
 * Changes in the node come back through the observer that connectToModel registers. Both
 * directions compare before they write, which ends the round trip. Each editor allocates its
 * component but does not delete it.
 */
#include "velmo_mvc_controllers/debug/DebuggerProperty.h"

#include "velmo_mvc_controllers/controls/ControlDefinition.h"
#include "velmo_mvc_controllers/debug/DebuggerBoolProperty.h"
#include "velmo_mvc_controllers/debug/DebuggerChoiceProperty.h"
#include "velmo_mvc_controllers/debug/DebuggerIndexPathProperty.h"
#include "velmo_mvc_controllers/debug/DebuggerNumericProperty.h"
#include "velmo_mvc_controllers/debug/DebuggerTextProperty.h"

#include "velmo_core/logmessage/Logger.h"
#include "velmo_mvc/mvc/model/ModelNode.h"
#include "velmo_mvc/mvc/properties/PropertyDefinition.h"
#include "velmo_mvc/mvc/properties/PropertyTypeBase.h"
#include "velmo_mvc/mvc/textconversion/TextConversionBase.h"

#include <limits>

namespace velmo::mvc
{
namespace
{
// Cuts the type identifier at the word "Property", whatever its case, so "boolProperty" gives
// "bool". The result is empty when there is no definition or type, which leads
// createDebuggerProperty to the text field.
juce::String typeNameOf (const PropertyDefinition* definition)
{
    if (definition == nullptr || definition->type == nullptr)
        return {};
    return definition->type->getTypeIdentifier().toString().upToFirstOccurrenceOf ("Property", false, true);
}

/** Both limits differ from the ones the property type fills in when a definition gives none. */
bool hasBothLimits (const PropertyDefinition& definition, bool integer)
{
    if (! definition.hasAttribute (PropertyAttributes::min) || ! definition.hasAttribute (PropertyAttributes::max))
        return false;
    const auto min = definition.getAttribute (PropertyAttributes::min);
    const auto max = definition.getAttribute (PropertyAttributes::max);
    // An int range of 0 to 10 passes, while 0 to the largest int64 does not, and the property gets
    // a text field instead of a slider.
    if (integer)
        return static_cast<juce::int64> (min) != std::numeric_limits<juce::int64>::min()
               && static_cast<juce::int64> (max) != std::numeric_limits<juce::int64>::max();
    // The lower limit is compared with lowest(), since min() of a double is its smallest positive
    // normal value, not its most negative one.
    return static_cast<double> (min) != std::numeric_limits<double>::lowest()
           && static_cast<double> (max) != std::numeric_limits<double>::max();
}
} // namespace

//==============================================================================
DebuggerProperty::DebuggerProperty (const juce::String& propertyName, const juce::String& type, std::shared_ptr<ModelNode> owner)
    : name (propertyName), typeName (type), node (std::move (owner))
{
    if (node != nullptr)
        definition = node->getPropertyDefinition (name);
}

DebuggerProperty::~DebuggerProperty()
{
    // The observer's callback captures this, so it has to go before the editor does; observerId is
    // still 0 if connectToModel has not run.
    if (node != nullptr && observerId != 0)
        node->removeObserver (observerId);
}

void DebuggerProperty::setValueFromModel (const juce::var& newValue)
{
    if (value->getValue() != newValue)
        value->setValue (newValue);
}

void DebuggerProperty::pushValueToModel()
{
    if (node == nullptr)
        return;
    auto wanted = value->getValue();
    // Equal values are not set, so a cell change that came from the node does not go back into it
    // as a new edit.
    if (node->get (name) != wanted)
        node->set (name, wanted);
}

void DebuggerProperty::connectToModel()
{
    if (node == nullptr)
        return;
    // The cell is filled before the observer exists. For the editors listening to the cell this
    // also triggers valueChanged, where pushValueToModel finds both sides equal and writes
    // nothing.
    value->setValue (node->get (name));
    // The callback reads the node again and calls the virtual setValueFromModel, so an index path
    // also refreshes its text. Call this once per editor: observerId has room for a single id, the
    // one the destructor removes.
    observerId = node->addObserver ({ name, ModelObserverSpec::didChangeLate, [this] { setValueFromModel (node->get (name)); } });
}

juce::String DebuggerProperty::makeLabel (const juce::String& type, const juce::String& propertyName, bool withPadding)
{
    return "[" + type + "] " + propertyName + (withPadding ? "     " : "");
}

std::unique_ptr<DebuggerProperty> createDebuggerProperty (const juce::String& propertyName, std::shared_ptr<ModelNode> node)
{
    // A null node gives no definition, hence an empty type name and the text field at the end.
    // This has to be read before node is moved into an editor.
    const auto definition = node != nullptr ? node->getPropertyDefinition (propertyName) : nullptr;
    const auto type = typeNameOf (definition.get());

    if (type == "indexPath")
        return std::make_unique<DebuggerIndexPathProperty> (propertyName, type, std::move (node));
    if (type == "enum")
        return std::make_unique<DebuggerChoiceProperty> (propertyName, type, std::move (node));
    // definition can be dereferenced here because typeNameOf returns "int" or "double" only for
    // one that exists. A number lacking a limit falls through to the text field.
    if ((type == "int" || type == "double") && hasBothLimits (*definition, type == "int"))
        return std::make_unique<DebuggerNumericProperty> (propertyName, type, std::move (node));
    if (type == "bool")
        return std::make_unique<DebuggerBoolProperty> (propertyName, type, std::move (node));
    return std::make_unique<DebuggerTextProperty> (propertyName, type, std::move (node));
}

//==============================================================================
DebuggerTextProperty::DebuggerTextProperty (const juce::String& propertyName, const juce::String& type, std::shared_ptr<ModelNode> owner)
    : DebuggerProperty (propertyName, type, std::move (owner))
{
    component = new InternalTextPropertyComponent (*this, makeLabel (typeName, name));
}

DebuggerTextProperty::InternalTextPropertyComponent::InternalTextPropertyComponent (DebuggerTextProperty& owner, const juce::String& label)
    : juce::TextPropertyComponent (*owner.value, label, 90, false, true), editor (owner)
{
}

void DebuggerTextProperty::InternalTextPropertyComponent::setText (const juce::String& newText)
{
    editor.value->setValue (newText);
    editor.pushValueToModel();
}

juce::String DebuggerTextProperty::InternalTextPropertyComponent::getText() const
{
    // Reading the node rather than the cell makes a refresh show what was really stored, even if
    // the node converted the typed text.
    return editor.node != nullptr ? editor.node->get (editor.name).toString() : juce::String();
}

//==============================================================================
DebuggerIndexPathProperty::DebuggerIndexPathProperty (const juce::String& propertyName, const juce::String& type,
                                                      std::shared_ptr<ModelNode> owner)
    : DebuggerProperty (propertyName, type, std::move (owner))
{
    // The field is not bound to the cell: the cell holds the path's bytes, the field its text.
    field = new InternalTextPropertyComponent (*this, makeLabel (typeName, name));
    component = field;
}

juce::String DebuggerIndexPathProperty::toText (const juce::var& path) const
{
    return definition != nullptr && definition->type != nullptr ? definition->type->valueToString (definition, path) : path.toString();
}

void DebuggerIndexPathProperty::setValueFromModel (const juce::var& newValue)
{
    DebuggerProperty::setValueFromModel (newValue);
    // This runs even when the cell already held the value, so leftover typing is replaced by the
    // stored path's text form.
    field->showText (toText (value->getValue()));
}

DebuggerIndexPathProperty::InternalTextPropertyComponent::InternalTextPropertyComponent (DebuggerIndexPathProperty& owner,
                                                                                        const juce::String& label)
    : juce::TextPropertyComponent (label, 90, false, true), editor (owner)
{
}

void DebuggerIndexPathProperty::InternalTextPropertyComponent::setText (const juce::String& newText)
{
    const auto& definition = editor.definition;
    if (definition == nullptr || definition->type == nullptr)
        return;
    const auto parsed = definition->type->valueFromString (definition, newText);
    // The comparison is exact: if "3, 7" were parsed and printed back as "3,7", the mismatch would
    // be logged, yet the parsed path is still stored.
    if (definition->type->valueToString (definition, parsed) != newText)
        VELMO_LOG_ERROR ("SERIALIZATION BETWEEN INDEX PATH AND VAR FAILED");
    editor.value->setValue (parsed);
    editor.pushValueToModel();
    showText (editor.toText (editor.value->getValue()));
}

juce::String DebuggerIndexPathProperty::InternalTextPropertyComponent::getText() const
{
    return editor.node != nullptr ? editor.toText (editor.node->get (editor.name)) : juce::String();
}

void DebuggerIndexPathProperty::InternalTextPropertyComponent::showText (const juce::String& text)
{
    // The qualified call uses the base version, which only fills the field. The override would
    // parse and store the text and then call showText again, without end.
    juce::TextPropertyComponent::setText (text);
}

//==============================================================================
namespace
{
// Walks the same list in the same order as enumValues, which keeps each display text at the index
// of its value.
juce::StringArray enumTexts (const std::shared_ptr<const PropertyDefinition>& definition)
{
    juce::StringArray texts;
    for (const auto& entry : getEnumValues (definition))
        texts.add (entry.displayText);
    return texts;
}

juce::Array<juce::var> enumValues (const std::shared_ptr<const PropertyDefinition>& definition)
{
    juce::Array<juce::var> values;
    for (const auto& entry : getEnumValues (definition))
        values.add (entry.value);
    return values;
}
} // namespace

DebuggerChoiceProperty::DebuggerChoiceProperty (const juce::String& propertyName, const juce::String& type, std::shared_ptr<ModelNode> owner)
    : DebuggerProperty (propertyName, type, std::move (owner))
{
    component = new InternalChoicePropertyComponent (*value, makeLabel (typeName, name), enumTexts (definition), enumValues (definition));
    // The combo box writes only to the cell; this listener is what carries a pick on to the node.
    value->addListener (this);
}

DebuggerChoiceProperty::~DebuggerChoiceProperty()
{
    // The cell belongs to the base class and outlives this part of the object, so it must drop its
    // pointer to this listener here.
    value->removeListener (this);
}

void DebuggerChoiceProperty::valueChanged (juce::Value& changed)
{
    value->setValue (changed.getValue());
    pushValueToModel();
}

DebuggerChoiceProperty::InternalChoicePropertyComponent::InternalChoicePropertyComponent (const juce::Value& cell, const juce::String& label,
                                                                                        const juce::StringArray& texts,
                                                                                        const juce::Array<juce::var>& values)
    : juce::ChoicePropertyComponent (cell, label, texts, values)
{
}

//==============================================================================
DebuggerBoolProperty::DebuggerBoolProperty (const juce::String& propertyName, const juce::String& type, std::shared_ptr<ModelNode> owner)
    : DebuggerProperty (propertyName, type, std::move (owner))
{
    component = new InternalBoolPropertyComponent (*value, makeLabel (typeName, name));
    value->addListener (this);
}

DebuggerBoolProperty::~DebuggerBoolProperty()
{
    value->removeListener (this);
}

void DebuggerBoolProperty::valueChanged (juce::Value& changed)
{
    value->setValue (changed.getValue());
    pushValueToModel();
}

DebuggerBoolProperty::InternalBoolPropertyComponent::InternalBoolPropertyComponent (const juce::Value& cell, const juce::String& label)
    : juce::BooleanPropertyComponent (cell, label, {})
{
}

//==============================================================================
DebuggerNumericProperty::DebuggerNumericProperty (const juce::String& propertyName, const juce::String& type,
                                                  std::shared_ptr<ModelNode> owner)
    : DebuggerProperty (propertyName, type, std::move (owner))
{
    InternalNumericPropertyComponent::SliderSettings settings;
    settings.kind = typeName == "double" ? 1 : 0;
    if (definition != nullptr)
    {
        settings.minimum = static_cast<double> (definition->getAttribute (PropertyAttributes::min));
        settings.maximum = static_cast<double> (definition->getAttribute (PropertyAttributes::max));
    }
    component = new InternalNumericPropertyComponent (*this, makeLabel (typeName, name, false), settings);
    value->addListener (this);
}

DebuggerNumericProperty::~DebuggerNumericProperty()
{
    value->removeListener (this);
}

void DebuggerNumericProperty::valueChanged (juce::Value& changed)
{
    value->setValue (changed.getValue());
    pushValueToModel();
}

// Binds the slider to the editor's cell, so dragging it changes the cell and reaches the node
// through valueChanged. The shared pointer in cell keeps the juce::Value alive as long as the
// component.
DebuggerNumericProperty::InternalNumericPropertyComponent::InternalNumericPropertyComponent (DebuggerNumericProperty& owner,
                                                                                          const juce::String& label,
                                                                                          const SliderSettings& settings)
    : juce::SliderPropertyComponent (*owner.value, label, settings.minimum, settings.maximum, 0.01, 1.0, false),
      editor (owner),
      cell (owner.value)
{
    slider.setNumDecimalPlacesToDisplay (settings.kind == 0 ? 0 : 4);

    const auto definition = editor.definition;
    if (definition != nullptr && definition->textConversion != nullptr)
    {
        // The functions capture copies instead of the editor, and the captured definition stays
        // alive as long as the slider can call them.
        const auto conversion = definition->textConversion;
        slider.textFromValueFunction = [conversion, definition] (double v)
        { return ControlDefinition::getTextForValue (*conversion, definition.get(), v); };
        slider.valueFromTextFunction = [conversion] (const juce::String& text)
        { return static_cast<double> (conversion->getValueForText (text)); };
        // The slider has already made its text without the conversion, and assigning the functions
        // does not redo it.
        slider.updateText();
    }
}
} // namespace velmo::mvc
