/*
 * Implements edits that can be repeated, reverted and written out as a record. A property change
 * builds two transactions up front, one setting the new value and one setting the old, and neither
 * touches the node until redo or undo performs it. When no such transactions could be built, redo
 * reports false, which is how a history learns that nothing was performed. The description is
 * composed once, at construction, from the property's label and both values.
 */
#include "velmo_mvc/mvc/undo/UndoableAction.h"

#include "velmo_core/logmessage/Logger.h"
#include "velmo_mvc/mvc/model/ModelNode.h"
#include "velmo_mvc/mvc/properties/PropertyDefinition.h"
#include "velmo_mvc/mvc/properties/PropertyFactory.h"
#include "velmo_mvc/mvc/properties/PropertyTypeBase.h"
#include "velmo_mvc/mvc/textconversion/TextConversionBase.h"
#include "velmo_mvc/mvc/transactions/ModelTransaction.h"

namespace velmo::mvc
{
// The uuid is left to its default constructor, which generates a random one, so each action can be
// told apart in the records.
UndoableAction::UndoableAction (const juce::Identifier& actionType, const juce::String& recordDefinitionFile)
    : type (actionType), modelDefinitionFile (recordDefinitionFile), creationTime (juce::Time::getCurrentTime())
{
}

UndoableAction::~UndoableAction() = default;

void UndoableAction::writeToModel (std::shared_ptr<ModelNode> target)
{
    if (target == nullptr)
        return;
    target->set ("type", type.toString());
    target->set ("uuid", getUuidText());
    // Stored as milliseconds since the 1970 epoch, a plain 64-bit number.
    target->set ("creationTime", creationTime.toMilliseconds());
    target->set ("description", description);
}

ModelTransactionActionBase::~ModelTransactionActionBase()
{
    inverseTransaction.reset();
    transaction.reset();
}

// True says that a transaction was there to run, not that any value differed. Performing it again
// is fine, since perform makes fresh items from the same entries.
bool ModelTransactionActionBase::redo()
{
    if (transaction == nullptr)
        return false;
    transaction->perform();
    return true;
}

void ModelTransactionActionBase::undo()
{
    // With an inverse, the forward transaction is never undone itself; it stays marked as
    // performed, and a later redo simply performs it again.
    if (inverseTransaction != nullptr)
        inverseTransaction->perform();
    else if (transaction != nullptr)
        transaction->undo();
}

namespace
{
    const juce::Identifier labelAttribute { "label" };
    // Built from its code point, so the text does not depend on the encoding of the source.
    const juce::String arrow = juce::String (" ") + juce::String::charToString (static_cast<juce::juce_wchar> (0x2192)) + " ";
} // namespace

PropertyChangeAction::PropertyChangeAction (std::shared_ptr<ModelNode> changedNode, const juce::String& changedProperty,
                                            const juce::var& valueBefore, const juce::var& valueAfter)
    : ModelTransactionActionBase ("propertyChange", "undoableActionModelPropertyChange.xml"),
      node (std::move (changedNode)),
      propertyName (changedProperty),
      oldValue (valueBefore),
      newValue (valueAfter)
{
    // Both transactions stay null on this path and the next, so redo returns false and undo does
    // nothing.
    if (node == nullptr)
        return;
    const auto definition = node->getPropertyDefinition (propertyName);
    if (definition == nullptr)
    {
        VELMO_LOG_ERROR ("Cannot record a change of property " << propertyName << ": the node " << node->getName()
                                                                << " has no such property");
        return;
    }

    // Recorded only: the node changes when a transaction is performed.
    inverseTransaction = std::make_shared<ModelTransaction>();
    juce::var before (oldValue);
    node->set (propertyName, before, inverseTransaction.get());
    transaction = std::make_shared<ModelTransaction>();
    juce::var after (newValue);
    node->set (propertyName, after, transaction.get());

    // A property without a label is described by its name. For a bool labelled "Mute" going from
    // false to true, the result is "Mute: OFF → ON".
    const auto label = definition->getAttribute (labelAttribute).toString();
    description = (label.isNotEmpty() ? label : propertyName) + ": " + describeValue (*node, propertyName, oldValue) + arrow
                  + describeValue (*node, propertyName, newValue);
}

PropertyChangeAction::~PropertyChangeAction() = default;

// The cases are tried in order, so a bool or enum property never reaches its definition's text
// conversion.
juce::String PropertyChangeAction::describeValue (const ModelNode& owner, const juce::String& name, const juce::var& value)
{
    const auto definition = owner.getPropertyDefinition (name);
    if (definition == nullptr || definition->type == nullptr)
        return value.toString();

    const auto typeKey = definition->type->getTypeIdentifier();
    if (typeKey == PropertyTypeKeys::boolProperty)
        return static_cast<bool> (value) ? "ON" : "OFF";
    if (typeKey == PropertyTypeKeys::enumProperty)
    {
        // A value may have no matching entry; it is then shown as it is instead of leaving a gap
        // in the description.
        if (const auto entry = findEnumValue (definition, value))
            return entry->displayText;
        return value.toString();
    }
    if (definition->textConversion != nullptr && definition->textConversion->toText)
        return definition->textConversion->toText (value);
    return value.toString();
}

void PropertyChangeAction::writeToModel (std::shared_ptr<ModelNode> target)
{
    UndoableAction::writeToModel (target);
    // Checked after the base call, which handles a null target itself, so the common fields are
    // written even when the action has no node.
    if (target == nullptr || node == nullptr)
        return;
    const auto definition = node->getPropertyDefinition (propertyName);
    if (definition == nullptr || definition->type == nullptr)
        return;
    // The type writes these values, not describeValue, so the record does not carry the wording
    // meant for display.
    target->set ("oldValue", definition->type->valueToString (definition, oldValue));
    target->set ("newValue", definition->type->valueToString (definition, newValue));
}
} // namespace velmo::mvc
