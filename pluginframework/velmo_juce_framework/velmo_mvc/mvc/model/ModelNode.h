#pragma once

#include <mutex>

#include "velmo_mvc/mvc/model/ModelDefinition.h"
#include "velmo_mvc/mvc/observers/ModelObserver.h"
#include "velmo_mvc/mvc/transactions/ModelTransaction.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace velmo::mvc
{
class ModelObservable;

namespace vlang
{
    class MVCVarEnvironment;
    class VLangBehaviour;
} // namespace vlang

/** A node of the observable model tree: one record per declared property, named sub-models,
    parent and root links, a VLang environment and the behaviours of its definition.
    Always owned by a std::shared_ptr (the model factory's creators see to that). Every value
    change goes through internalSet and becomes an item of a model transaction, whose phases
    tell the observers. Message thread only. */
class ModelNode : public std::enable_shared_from_this<ModelNode>
{
public:
    /** Called when a gesture (a drag, say) on one property begins and ends. */
    struct GestureObserverData
    {
        juce::Identifier propertyName;
        std::function<void (ModelNode&)> onGestureBegin;
        std::function<void (ModelNode&)> onGestureEnd;
    };

    /** Told when a transaction that changes this node or a descendant begins and ends its
        notifications; behaviours use it to run once per transaction. */
    struct TransactionObserver
    {
        std::function<void()> onBegin;
        std::function<void()> onEnd;
    };

    /** The state of one property of one node. */
    class PropertyInfo
    {
    public:
        PropertyInfo (std::shared_ptr<const PropertyDefinition> propertyDefinition, const juce::Identifier& propertyName);

        /** The getter's result when one is installed, else the committed value. */
        juce::var getValue() const { return getter ? getter() : value; }

        /** Makes the oldest queued value the committed one and tells onCommit. */
        void commitPendingValue();

        std::shared_ptr<const PropertyDefinition> definition;
        int gestureCount = 0;
        std::vector<std::shared_ptr<GestureObserverData>> gestureObservers;
        bool willChangeNotified = false;
        bool didChangeNotified = false;
        std::function<void (const juce::var&)> onCommit;
        std::function<juce::var()> getter;
        juce::var value;
        juce::var previousValue;
        // Values waiting to be committed, oldest first; rarely more than one, and empty for
        // almost every property (a vector makes no allocation until it is used).
        std::vector<juce::var> pendingValues;

        /** The property's name as an identifier, kept so that writes need no pool look-up. */
        const juce::Identifier identifier;

    private:
        JUCE_DECLARE_NON_COPYABLE (PropertyInfo)
    };

    /** A resolved property reference: the node holding it, its name and its definition
        (empty when that node has no such property). */
    struct PropertyData
    {
        std::shared_ptr<ModelNode> node;
        juce::String name;
        std::shared_ptr<const PropertyDefinition> definition;
    };

    /** The transaction item of one property change. */
    class PropertyChangeTransactionItem;

    explicit ModelNode (std::shared_ptr<const ModelDefinition> modelDefinition);
    virtual ~ModelNode();

    /** Starts the behaviours; called once by the creator after the node is owned. */
    virtual void initialise();
    virtual juce::Identifier getTypeIdentifier() const;
    virtual void copyFrom (const ModelNode& other, bool deep, ModelTransaction* transaction);
    virtual void resetToDefault (bool deep, ModelTransaction* transaction);
    /** Resets the properties carrying the tag (all of them for the empty tag). */
    virtual void resetPropertyToDefault (const juce::Identifier& tag, bool deep, ModelTransaction* transaction);
    virtual unsigned long addObserver (const ModelObserverSpec& observerRequest, unsigned long owner = 0);
    virtual std::vector<unsigned long> addObservers (const std::vector<ModelObserverSpec>& requests, unsigned long owner = 0);
    virtual void removeObserver (unsigned long id);
    virtual void writeElementsState (juce::ValueTree& state, const juce::Identifier& tag) const;
    virtual bool readElementsState (const juce::ValueTree& state, const juce::Identifier& tag, ModelTransaction* transaction);

    //==============================================================================
    // State trees, tags and locks (implemented with ModelStateTree).
    /** The node's tagged property values and subtree as a tree; an empty name lets the node name itself. */
    static juce::ValueTree writeState (const ModelNode& node, const juce::Identifier& tag, const juce::String& name = {});
    /** Applies a state tree to the node and its subtree; true when anything was applied. */
    static bool readState (ModelNode& node, const juce::ValueTree& state, const juce::Identifier& tag, ModelTransaction* transaction);
    /** Whether the property is held by its "lockedToProperty" boolean now. */
    static bool isLocked (ModelNode& node, const PropertyDefinition& property);

    //==============================================================================
    juce::String getName() const { return name; }
    void setName (const juce::String& newName) { name = newName; }

    /** The root's shared pointer; throws std::bad_weak_ptr when the root is not owned. */
    std::shared_ptr<ModelNode> getRoot() const;
    /** "/a/b" for sub-model b of sub-model a of a root; "/" for a root. */
    juce::String getPath() const;
    /** Attaches the node (and, through its named sub-models, its subtree) below a parent;
        null detaches it. */
    void setParent (ModelNode* newParent);
    ModelNode* getParent() const noexcept { return parent; }

    //==============================================================================
    bool hasProperty (const juce::String& propertyName) const;
    std::shared_ptr<const PropertyDefinition> getPropertyDefinition (const juce::String& propertyName) const;
    juce::StringArray getPropertyNames() const;
    /** The record of a property; null when the node has none or it has no definition. */
    PropertyInfo* getPropertyInfo (const juce::String& propertyName) const;

    /** Coerces the value in place (so the caller's variable may change), validates it and
        changes the property: recorded in the transaction when one is given, else at once.
        Answers as internalSet does: whether the property changed now, so false for a change
        only recorded in a transaction. False too when the property is missing (logged) or
        the validator refuses the value. */
    bool set (const juce::String& propertyName, juce::var& value, ModelTransaction* transaction = nullptr);

    template <typename T>
    bool set (const juce::String& propertyName, const T& value, ModelTransaction* transaction = nullptr)
    {
        juce::var wrapped (value);
        return set (propertyName, wrapped, transaction);
    }

    /** The property's current value; void when the node has no such property. */
    juce::var get (const juce::String& propertyName) const;

    template <typename T>
    T get (const juce::String& propertyName) const
    {
        if (getPropertyInfo (propertyName) == nullptr)
            return T {};
        return static_cast<T> (get (propertyName));
    }

    /** The single path by which a property value changes. With a transaction only records
        the change and returns false; without, performs it at once and returns whether it
        was made. */
    bool internalSet (const juce::String& propertyName, PropertyInfo* info, const juce::var& value,
                      ModelTransaction* transaction, bool alwaysFire);

    bool resetProperty (const juce::String& propertyName, ModelTransaction* transaction = nullptr);
    bool setNormalised (const juce::String& propertyName, ModelTransaction* transaction, double position);

    /** The default of a property: fresh from its function when it has one, else "default",
        coerced by its type and passed through its validator (whose answer is not used). */
    static juce::var makeDefaultValue (const PropertyDefinition& property);

    void beginGesture (const juce::String& propertyName);
    void endGesture (const juce::String& propertyName);
    GestureObserverData* addGestureObserver (const juce::String& propertyName,
                                             std::function<void (ModelNode&)> onGestureBegin,
                                             std::function<void (ModelNode&)> onGestureEnd);
    void removeGestureObserver (GestureObserverData* handle);

    //==============================================================================
    std::shared_ptr<ModelNode> getSubModel (const juce::String& subModelName) const;

    template <typename T>
    std::shared_ptr<T> getSubModel (const juce::String& subModelName) const
    {
        return std::dynamic_pointer_cast<T> (getSubModel (subModelName));
    }

    /** Follows "/"-separated sub-model names ("[n]" selects an item of a collection node);
        a leading "/" starts at the root. Empty when a step is missing. */
    std::shared_ptr<ModelNode> findSubModel (const juce::String& path);
    /** "name", "path:name" or "ignored:path:name" to the property it names. */
    std::optional<PropertyData> resolvePropertyPath (const juce::String& reference);
    /** Property name of the node the path leads to; empty unless that record has a definition. */
    std::optional<PropertyData> getPropertyData (const juce::String& path, const juce::String& propertyName);

    static std::optional<PropertyData> resolvePropertyPath (ModelNode* node, const juce::String& reference)
    {
        return node != nullptr ? node->resolvePropertyPath (reference) : std::nullopt;
    }

    //==============================================================================
    void addTransactionObserver (std::shared_ptr<TransactionObserver> observer);
    void removeTransactionObserver (const std::shared_ptr<TransactionObserver>& observer);

    /** The node's VLang environment, made on first use (most nodes never run code); null when the
        VLang layer has not installed its environment maker. */
    vlang::MVCVarEnvironment* getEnvironment() const;

    //==============================================================================
    // Seams for the VLang layer, installed by registerFrameworkTypes() at start-up. A node made
    // without them logs an ERROR, has no environment and records its behaviours without running them.
    using EnvironmentMaker = std::function<std::shared_ptr<vlang::MVCVarEnvironment> (ModelNode&)>;
    using BehaviourStarter = std::function<std::shared_ptr<vlang::VLangBehaviour> (ModelNode&, const BehaviourDefinition&)>;
    static void setEnvironmentMaker (EnvironmentMaker maker);
    static void setBehaviourStarter (BehaviourStarter starter);
    static const EnvironmentMaker& getEnvironmentMaker();
    static const BehaviourStarter& getBehaviourStarter();

    //==============================================================================
    std::shared_ptr<ModelObservable> observable;
    std::unordered_map<juce::Identifier, std::shared_ptr<ModelNode>, velmo::vlang::IdentifierHash> subModels;
    std::unordered_map<juce::String, std::unique_ptr<PropertyInfo>> propertyInfos;
    ModelNode* parent = nullptr;
    ModelNode* root = nullptr;
    std::shared_ptr<const ModelDefinition> definition;
    juce::String name;
    std::unordered_map<juce::Identifier, std::shared_ptr<vlang::VLangBehaviour>, velmo::vlang::IdentifierHash> behaviours;
    bool transactionBeginPending = false;

    bool transactionEndPending = false;
    std::vector<std::shared_ptr<TransactionObserver>> transactionObservers;

    /** Different for every node made in this process, so that a remembered look-up can be keyed
        by a node without holding it: a node made later at the same address has another one. */
    const std::uint64_t serialNumber = serialNumbers.fetch_add (1, std::memory_order_relaxed);

private:
    mutable std::shared_ptr<vlang::MVCVarEnvironment> environment;
    mutable std::once_flag environmentMade;

    static inline std::atomic<std::uint64_t> serialNumbers { 1 };
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModelNode)
};

/** Records one property change of a transaction and tells its observers phase by phase. */
class ModelNode::PropertyChangeTransactionItem : public ModelTransaction::Item
{
public:
    PropertyChangeTransactionItem (ModelNode* changedNode, PropertyInfo* info, const juce::Identifier& name,
                                   juce::var oldValueToKeep, juce::var newValueToSet);

    void apply (ModelTransaction&, bool undo) override;
    void beginNotification (ModelTransaction&) override;
    void deliverWillChange (ModelTransaction&) override;
    void deliverWillChangeLate (ModelTransaction&) override;
    void performChange (ModelTransaction&) override;
    void undoChange (ModelTransaction&) override;
    void deliverDidChange (ModelTransaction&) override;
    void deliverDidChangeLate (ModelTransaction&) override;
    void endNotification (ModelTransaction&) override;

    ModelNode* node;
    PropertyInfo* propertyInfo;
    juce::Identifier propertyName;
    juce::var oldValue;
    juce::var newValue;
    bool changed = false;

private:
    void commit();
};

/** Same kind and equal: what a write must differ by to count as a change (1 over 1.0 does). */
bool isSameValue (const juce::var& a, const juce::var& b);
} // namespace velmo::mvc
