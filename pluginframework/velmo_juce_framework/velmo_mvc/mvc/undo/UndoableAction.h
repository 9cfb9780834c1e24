#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace velmo::mvc
{
class ModelNode;
class ModelTransaction;

/** One user edit that can perform itself again, revert itself and describe itself as a
    small record node. Message thread only. */
class UndoableAction
{
public:
    UndoableAction (const juce::Identifier& actionType, const juce::String& recordDefinitionFile);
    virtual ~UndoableAction();

    /** Performs the edit again; whether something was performed. */
    virtual bool redo() = 0;
    virtual void undo() = 0;
    /** Writes "type", "uuid", "creationTime" and "description" into the record node. */
    virtual void writeToModel (std::shared_ptr<ModelNode> target);

    /** The uuid as 32 lower-case hexadecimal digits. */
    juce::String getUuidText() const { return uuid.toString(); }

    const juce::Identifier type;
    const juce::String modelDefinitionFile;
    const juce::Uuid uuid;
    const juce::Time creationTime;
    juce::String description;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UndoableAction)
};

/** An action that performs and reverts through recorded model transactions. */
class ModelTransactionActionBase : public UndoableAction
{
public:
    using UndoableAction::UndoableAction;
    ~ModelTransactionActionBase() override;

    /** Performs the transaction when there is one; whether there is. */
    bool redo() override;
    /** Performs the inverse transaction, else undoes the transaction, else nothing. */
    void undo() override;

    std::shared_ptr<ModelTransaction> transaction;
    std::shared_ptr<ModelTransaction> inverseTransaction;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModelTransactionActionBase)
};

/** The edit of one property of one node from an old value to a new one. Undo writes the
    old value as a fresh change, so observers hear it like any other. A node that lacks the
    property gives an action that records nothing (and a logged error). */
class PropertyChangeAction : public ModelTransactionActionBase
{
public:
    PropertyChangeAction (std::shared_ptr<ModelNode> changedNode, const juce::String& changedProperty,
                          const juce::var& valueBefore, const juce::var& valueAfter);
    ~PropertyChangeAction() override;

    /** The base record, then "oldValue" and "newValue" as the property type writes them. */
    void writeToModel (std::shared_ptr<ModelNode> target) override;

    /** The text of a value as the description shows it: "ON"/"OFF" for a bool property,
        the entry's text for an enum property (the plain text of a value without entry),
        else the definition's text conversion, else the plain text. */
    static juce::String describeValue (const ModelNode& node, const juce::String& propertyName, const juce::var& value);

    std::shared_ptr<ModelNode> node;
    juce::String propertyName;
    juce::var oldValue;
    juce::var newValue;

private:
    JUCE_DECLARE_NON_COPYABLE (PropertyChangeAction)
};
} // namespace velmo::mvc
