#pragma once

#include <mutex>

#include "velmo_mvc/mvc/model/ModelDefinition.h"
#include "velmo_mvc/mvc/model/PropertySlots.h"
#include "velmo_mvc/mvc/observers/ModelObserver.h"
#include "velmo_mvc/mvc/transactions/ModelTransaction.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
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

    class PropertyStorage;

    /** The state of one property of one node: its value and previous value, in the node's
        array of records at the property's slot. What few properties need (gesture observers,
        a commit hook, a getter, values waiting to be committed) lives in a side record made on
        first use and dropped once nothing is left in it. definition, getter, onCommit and
        pendingValues read and write as the members they were; each is one byte that finds its
        record by its own address. */
    class PropertyInfo
    {
    public:
        /** The side record. */
        struct Extras
        {
            int gestureCount = 0;
            std::vector<std::shared_ptr<GestureObserverData>> gestureObservers;
            std::function<void (const juce::var&)> onCommit;
            std::function<juce::var()> getter;
            // Values waiting to be committed, oldest first; rarely more than one.
            std::vector<juce::var> pendingValues;

            bool isEmpty() const noexcept
            {
                return gestureCount == 0 && gestureObservers.empty() && ! onCommit && ! getter && pendingValues.empty();
            }
        };

        /** The side record, null until made; held by the node's storage, beside the records. */
        class ExtrasField
        {
        public:
            ExtrasField() = default;
            Extras* get() const noexcept;
            Extras* operator->() const noexcept { return get(); }
            Extras& operator*() const noexcept { return *get(); }
            operator Extras*() const noexcept { return get(); }
            friend bool operator== (const ExtrasField& e, std::nullptr_t) noexcept { return e.get() == nullptr; }
            friend bool operator!= (const ExtrasField& e, std::nullptr_t) noexcept { return e.get() != nullptr; }

        private:
            friend class PropertyInfo;
            PropertyInfo& owner() const noexcept;
            ExtrasField (const ExtrasField&) = delete;
            ExtrasField& operator= (const ExtrasField&) = delete;
        };

        /** The property's definition, from the slot table; null for a property declared without one. */
        class DefinitionField
        {
        public:
            const std::shared_ptr<const PropertyDefinition>& get() const noexcept;
            operator const std::shared_ptr<const PropertyDefinition>&() const noexcept { return get(); }
            const PropertyDefinition* operator->() const noexcept { return get().get(); }
            const PropertyDefinition& operator*() const noexcept { return *get(); }
            explicit operator bool() const noexcept { return get() != nullptr; }
            friend bool operator== (const DefinitionField& d, std::nullptr_t) noexcept { return d.get() == nullptr; }
            friend bool operator!= (const DefinitionField& d, std::nullptr_t) noexcept { return d.get() != nullptr; }
        };

        /** A callback kept in the side record: assigning one makes the record, reading never does. */
        template <typename Signature, std::function<Signature> Extras::*member>
        class CallbackField
        {
        public:
            template <typename F>
            CallbackField& operator= (F&& callback)
            {
                auto& info = owner();
                std::function<Signature> made (std::forward<F> (callback));
                if (made)
                    info.getExtras().*member = std::move (made);
                else if (info.extras != nullptr)
                {
                    info.extras->*member = nullptr;
                    info.releaseExtrasIfEmpty();
                }
                return *this;
            }

            explicit operator bool() const noexcept { return get() != nullptr && static_cast<bool> (*get()); }

            template <typename... Args>
            auto operator() (Args&&... args) const { return (*get()) (std::forward<Args> (args)...); }

            /** The callback, null when none is held. */
            const std::function<Signature>* get() const noexcept
            {
                const auto& info = owner();
                return info.extras != nullptr ? &(info.extras->*member) : nullptr;
            }

        private:
            PropertyInfo& owner() const noexcept;
        };

        /** The queue of values waiting to be committed, oldest first. */
        class PendingField
        {
        public:
            bool empty() const noexcept { return size() == 0; }
            size_t size() const noexcept;
            const juce::var& front() const noexcept;
            void push_back (const juce::var& value);

        private:
            PropertyInfo& owner() const noexcept;
        };

        explicit PropertyInfo (std::uint16_t slotInStorage) noexcept : slot (slotInStorage) {}
        ~PropertyInfo();

        /** The getter's result when one is installed, else the committed value. */
        juce::var getValue() const
        {
            if (auto* e = extras.get(); e != nullptr && e->getter)
                return e->getter();
            return value;
        }

        /** Makes the oldest queued value the committed one and tells onCommit; false when
            nothing was queued. */
        bool commitPendingValue();

        /** The property's name as an identifier, so that writes need no pool look-up. */
        const juce::Identifier& getIdentifier() const noexcept;
        const juce::String& getName() const noexcept;
        const std::shared_ptr<const PropertyDefinition>& getDefinition() const noexcept { return definition.get(); }

        /** The side record, made when missing. */
        Extras& getExtras();
        /** Drops the side record when nothing is left in it. */
        void releaseExtrasIfEmpty() noexcept;

        juce::var value;
        juce::var previousValue;
        const std::uint16_t slot;
        bool willChangeNotified : 1 = false;
        bool didChangeNotified : 1 = false;
        ExtrasField extras; ///< null for almost every property
        DefinitionField definition;
        CallbackField<juce::var(), &Extras::getter> getter;
        CallbackField<void (const juce::var&), &Extras::onCommit> onCommit;
        PendingField pendingValues;

    private:
        friend class PropertyStorage;
        const PropertySlots::Slot& getSlot() const noexcept;

        JUCE_DECLARE_NON_COPYABLE (PropertyInfo)
    };

    /** A node's property records: one contiguous block of records in slot order, behind a
        small header naming the slot table. Iterating gives each property's name and record
        (null for a property declared without a definition), in slot order. */
    class PropertyStorage
    {
    public:
        struct Entry
        {
            const juce::String& first;
            PropertyInfo* second;
        };

        class Iterator
        {
        public:
            Iterator (const PropertyStorage& s, int i) noexcept : storage (&s), index (i) {}
            Entry operator*() const noexcept { return { storage->getSlots()[index].name, storage->withDefinition (index) }; }
            Iterator& operator++() noexcept { ++index; return *this; }
            bool operator!= (const Iterator& other) const noexcept { return index != other.index; }
            bool operator== (const Iterator& other) const noexcept { return index == other.index; }

        private:
            const PropertyStorage* storage;
            int index;
        };

        PropertyStorage() = default;
        /** Records for every slot of the table, which must outlive them; none for null. */
        explicit PropertyStorage (const PropertySlots* slots);
        ~PropertyStorage();

        int size() const noexcept { return header != nullptr ? header->count : 0; }
        bool empty() const noexcept { return size() == 0; }
        /** The slot table the records follow; only valid when the storage is not empty. */
        const PropertySlots& getSlots() const noexcept { return *header->slots; }
        /** The record at a slot, whatever its definition. */
        PropertyInfo& operator[] (int slot) const noexcept { return records()[slot]; }
        /** The slot of a name; PropertySlots::notFound when there is none. */
        int findSlot (const juce::String& name) const noexcept { return header != nullptr ? header->slots->find (name) : PropertySlots::notFound; }
        int findSlot (const juce::Identifier& name) const noexcept { return header != nullptr ? header->slots->find (name) : PropertySlots::notFound; }
        int findSlot (const char* name) const noexcept { return header != nullptr ? header->slots->find (name) : PropertySlots::notFound; }
        /** The record at the slot when its property has a definition, else null. */
        PropertyInfo* withDefinition (int slot) const noexcept
        {
            auto& info = records()[slot];
            return (*header->slots)[slot].definition != nullptr ? &info : nullptr;
        }

        Iterator begin() const noexcept { return { *this, 0 }; }
        Iterator end() const noexcept { return { *this, size() }; }

    private:
        friend class PropertyInfo;
        /** Side records are owned here. While only one property has one, it is held alone
            (most writes queue their value in one for a moment); a second makes a table of one
            pointer per slot, kept from then on. */
        struct Header
        {
            const PropertySlots* slots;
            void* extras; ///< the single record or the table; null when none was made
            int count;
            std::int16_t singleSlot; ///< the slot of the single record
            bool isTable;

            PropertyInfo::Extras* extrasAt (int slot) const noexcept
            {
                if (isTable)
                    return static_cast<PropertyInfo::Extras**> (extras)[slot];
                return singleSlot == slot ? static_cast<PropertyInfo::Extras*> (extras) : nullptr;
            }
        };

        PropertyInfo* records() const noexcept { return reinterpret_cast<PropertyInfo*> (header + 1); }
        static Header& headerOf (const PropertyInfo& info) noexcept
        {
            return *(reinterpret_cast<Header*> (const_cast<PropertyInfo*> (&info - info.slot)) - 1);
        }

        Header* header = nullptr;
        JUCE_DECLARE_NON_COPYABLE (PropertyStorage)
    };

    struct NodeExtras;

    /** The node's observers, made when first asked for: most nodes are never observed. Reads
        as the shared pointer it was (never null); getIfMade answers without making it. It keeps
        them in the node's side record. */
    class LazyObservable
    {
    public:
        LazyObservable() = default;
        ModelObservable* operator->() const { return &get(); }
        ModelObservable& operator*() const { return get(); }
        ModelObservable& get() const;
        ModelObservable* getIfMade() const noexcept;
        operator std::shared_ptr<ModelObservable>() const;
        friend bool operator== (const LazyObservable&, std::nullptr_t) noexcept { return false; }
        friend bool operator!= (const LazyObservable&, std::nullptr_t) noexcept { return true; }

    private:
        ModelNode& owner() const noexcept;
        LazyObservable (const LazyObservable&) = delete;
        LazyObservable& operator= (const LazyObservable&) = delete;
    };

    /** A container the node keeps in its side record: reading an absent one reads an empty
        container and makes nothing; changing it makes the record. Reads and changes as the
        container itself does, and converts to it. */
    template <typename Container, Container NodeExtras::*member>
    class SideContainer
    {
    public:
        using key_type = typename Container::key_type;
        using value_type = typename Container::value_type;
        using iterator = typename Container::iterator;
        using const_iterator = typename Container::const_iterator;
        using size_type = typename Container::size_type;

        SideContainer() = default;

        /** The container; an empty one when none is made. */
        const Container& read() const noexcept;
        /** The container, made when missing. */
        Container& write();
        operator const Container&() const noexcept { return read(); }

        const_iterator begin() const noexcept { return read().begin(); }
        const_iterator end() const noexcept { return read().end(); }
        iterator begin() noexcept { return mutableRead().begin(); }
        iterator end() noexcept { return mutableRead().end(); }
        size_type size() const noexcept { return read().size(); }
        bool empty() const noexcept { return read().empty(); }
        size_type count (const key_type& key) const { return read().count (key); }
        bool contains (const key_type& key) const { return read().count (key) != 0; }
        const_iterator find (const key_type& key) const { return read().find (key); }
        iterator find (const key_type& key) { return mutableRead().find (key); }
        const auto& at (const key_type& key) const { return read().at (key); }
        auto& at (const key_type& key) { return mutableRead().at (key); }
        auto& operator[] (const key_type& key) { return write()[key]; }
        iterator erase (const_iterator position) { return write().erase (position); }
        iterator erase (iterator position) { return write().erase (position); }
        size_type erase (const key_type& key) { return isMade() ? write().erase (key) : 0; }
        template <typename... Args>
        auto emplace (Args&&... args) { return write().emplace (std::forward<Args> (args)...); }
        template <typename V>
        auto insert (V&& v) { return write().insert (std::forward<V> (v)); }
        void clear() noexcept { if (isMade()) write().clear(); }
        void max_load_factor (float) noexcept {} // kept at 1, as every map of the node is

    private:
        bool isMade() const noexcept;
        Container& mutableRead() noexcept;
        ModelNode& owner() const noexcept;
        static Container& none() noexcept
        {
            static Container empty; // never changed: every change goes to a made container
            return empty;
        }
        SideContainer (const SideContainer&) = delete;
        SideContainer& operator= (const SideContainer&) = delete;
    };

    /** The observers of transactions: a list in the node's side record, read as the vector it is. */
    template <typename Vector, Vector NodeExtras::*member>
    class SideList
    {
    public:
        using value_type = typename Vector::value_type;
        using const_iterator = typename Vector::const_iterator;
        using size_type = typename Vector::size_type;

        SideList() = default;
        const Vector& read() const noexcept;
        Vector& write();
        operator const Vector&() const noexcept { return read(); }
        const_iterator begin() const noexcept { return read().begin(); }
        const_iterator end() const noexcept { return read().end(); }
        size_type size() const noexcept { return read().size(); }
        bool empty() const noexcept { return read().empty(); }
        const value_type& operator[] (size_type i) const noexcept { return read()[i]; }
        void push_back (value_type v) { write().push_back (std::move (v)); }

    private:
        ModelNode& owner() const noexcept;
        SideList (const SideList&) = delete;
        SideList& operator= (const SideList&) = delete;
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
    /** The slot of a property in this node's definition (the same for every node of the
        definition); PropertySlots::notFound when there is none. */
    int getPropertySlot (const juce::Identifier& propertyName) const noexcept { return propertyInfos.findSlot (propertyName); }
    int getPropertySlot (const juce::String& propertyName) const noexcept { return propertyInfos.findSlot (propertyName); }
    /** The record at a slot; null when the slot is outside the node's or has no definition. */
    PropertyInfo* getPropertyInfoAt (int slot) const noexcept
    {
        return slot >= 0 && slot < propertyInfos.size() ? propertyInfos.withDefinition (slot) : nullptr;
    }

    /** Coerces the value in place (so the caller's variable may change), validates it and
        changes the property: recorded in the transaction when one is given, else at once.
        Answers as internalSet does: whether the property changed now, so false for a change
        only recorded in a transaction. False too when the property is missing (logged) or
        the validator refuses the value. */
    bool set (const juce::String& propertyName, juce::var& value, ModelTransaction* transaction = nullptr);
    /** The same for a name written as C text (a literal, say): found in place, without making a string. */
    bool set (const char* propertyName, juce::var& value, ModelTransaction* transaction = nullptr);

    template <typename T>
    bool set (const juce::String& propertyName, const T& value, ModelTransaction* transaction = nullptr)
    {
        juce::var wrapped (value);
        return set (propertyName, wrapped, transaction);
    }

    template <typename T>
    bool set (const char* propertyName, const T& value, ModelTransaction* transaction = nullptr)
    {
        juce::var wrapped (value);
        return set (propertyName, wrapped, transaction);
    }

    /** The property's current value; void when the node has no such property. */
    juce::var get (const juce::String& propertyName) const;
    /** The same for a name written as C text (a literal, say): found in place, without making a string. */
    juce::var get (const char* propertyName) const;

    template <typename T>
    T get (const juce::String& propertyName) const
    {
        if (getPropertyInfo (propertyName) == nullptr)
            return T {};
        return static_cast<T> (get (propertyName));
    }

    template <typename T>
    T get (const char* propertyName) const
    {
        if (auto* info = getPropertyInfoAt (propertyInfos.findSlot (propertyName)))
            return static_cast<T> (info->getValue());
        return T {};
    }

    /** The single path by which a property value changes. With a transaction only records
        the change and returns false; without, performs it at once and returns whether it
        was made. */
    bool internalSet (const juce::String& propertyName, PropertyInfo* info, const juce::var& value,
                      ModelTransaction* transaction, bool alwaysFire);

    bool resetProperty (const juce::String& propertyName, ModelTransaction* transaction = nullptr);
    bool setNormalised (const juce::String& propertyName, ModelTransaction* transaction, double position);

    /** What set does to a value before writing it: coerces it by the property's type, then asks
        the property's validator, which may adjust it. False when the validator refuses it. */
    static bool prepareValue (const PropertyDefinition& property, juce::var& value);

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

    /** Asked by the sub-model look-ups (getSubModel, findSubModel, compiled paths) for a name
        the node does not hold: a kind whose sub-models are made on first use (the view model,
        for the views inside its own) makes and holds it here. Null by default. */
    virtual std::shared_ptr<ModelNode> makeSubModelOnDemand (const juce::String& subModelName) const;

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
    using SubModelMap = std::unordered_map<juce::Identifier, std::shared_ptr<ModelNode>, velmo::vlang::IdentifierHash>;
    using BehaviourMap = std::unordered_map<juce::Identifier, std::shared_ptr<vlang::VLangBehaviour>, velmo::vlang::IdentifierHash>;
    using TransactionObserverList = std::vector<std::shared_ptr<TransactionObserver>>;

    /** What few nodes use, made on first use: the observable, the sub-models, the behaviours,
        the transaction observers and the VLang environment. Most nodes of a preset have none
        of them, so a node without them stays small. */
    struct NodeExtras
    {
        std::shared_ptr<ModelObservable> observable;
        SubModelMap subModels;
        BehaviourMap behaviours;
        TransactionObserverList transactionObservers;
        std::shared_ptr<vlang::MVCVarEnvironment> environment;
        bool environmentMade = false;
    };

    LazyObservable observable;
    SideContainer<SubModelMap, &NodeExtras::subModels> subModels;
    SideContainer<BehaviourMap, &NodeExtras::behaviours> behaviours;
    bool transactionBeginPending = false;
    bool transactionEndPending = false;

protected:
    /** Set by a kind whose propertyCommitted does something (the view model), so that a write
        nobody hears is never carried out without it. */
    bool mirrorsCommits = false;

public:
    SideList<TransactionObserverList, &NodeExtras::transactionObservers> transactionObservers;

private:
    friend class LazyObservable;
    std::unique_ptr<NodeExtras> nodeExtras;

public:
    PropertyStorage propertyInfos;
    ModelNode* parent = nullptr;
    ModelNode* root = nullptr;
    std::shared_ptr<const ModelDefinition> definition;
    juce::String name;

    /** Different for every node made in this process, so that a remembered look-up can be keyed
        by a node without holding it: a node made later at the same address has another one. */
    const std::uint64_t serialNumber = serialNumbers.fetch_add (1, std::memory_order_relaxed);

    /** The side record; null until something in it is used. */
    NodeExtras* getNodeExtrasIfMade() const noexcept { return nodeExtras.get(); }
    /** The side record, made when missing. */
    NodeExtras& getNodeExtras() const
    {
        if (nodeExtras == nullptr)
            const_cast<ModelNode*> (this)->nodeExtras = std::make_unique<NodeExtras>();
        return *nodeExtras;
    }

protected:
    /** What both sets do once the name is found: coerces, validates and writes the value of
        the property at the slot; false for a slot without definition. For a kind that writes
        many properties of each node it makes and keeps their slots (getPropertySlot). */
    bool setAtSlot (int slot, juce::var& value, ModelTransaction* transaction);

    /** Whether a write of any of the node's properties without a transaction would tell nobody
        and leave no mark: the node is owned, has no observers and no commit mirror, and no
        node on the way to the root has transaction observers or marks pending. A node a
        builder has just made is such a node, and stays one while only setQuietlyAtSlot
        writes it. */
    bool writesAllQuietly() const noexcept;

    /** setAtSlot without a transaction for a node that writesAllQuietly: the same coercion,
        validation and result, the value committed in place as the write would commit it,
        without asking for each write whom it tells. A property with a side record goes
        through setAtSlot. */
    bool setQuietlyAtSlot (int slot, juce::var& value);

private:
    /** Whether a write of the property without a transaction would tell nobody: no side record
        (gesture, commit hook, getter, queued values), no observer of the property, no
        commit mirror and no transaction observer on the way to the root. Such a write is
        committed in place, with the same result as running its one item. */
    bool writesQuietly (const PropertyInfo& info) const noexcept;

    /** Whether a write of the property without a transaction can skip the transaction's
        machinery: no side record (gesture, commit hook, getter, queued values), no observer
        told before the commit and no transaction observer on the way to the root. Nothing
        then runs before the value is committed, so nothing can see it queued. */
    bool commitsDirectly (const PropertyInfo& info) const noexcept;

    /** The steps a transaction of one item takes for such a write, in the same order, with
        the value committed in place instead of queued. */
    bool commitDirectly (PropertyInfo& info, const juce::var& value, bool alwaysFire);

protected:
    /** Called after a value of the property was committed and its onCommit told, before the
        observers hear of it; a kind that mirrors its values elsewhere (the view model) does it
        here rather than through a commit hook per property. */
    virtual void propertyCommitted (PropertyInfo& info);

private:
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

//==============================================================================
// The node's one-byte members find their node by their own offset in it (no virtual base, so
// the offset is fixed).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
inline ModelNode& ModelNode::LazyObservable::owner() const noexcept
{
    return *reinterpret_cast<ModelNode*> (const_cast<char*> (reinterpret_cast<const char*> (this)) - offsetof (ModelNode, observable));
}

template <typename Container, Container ModelNode::NodeExtras::*member>
ModelNode& ModelNode::SideContainer<Container, member>::owner() const noexcept
{
    auto* self = const_cast<char*> (reinterpret_cast<const char*> (this));
    if constexpr (std::is_same_v<Container, SubModelMap>)
        return *reinterpret_cast<ModelNode*> (self - offsetof (ModelNode, subModels));
    else
        return *reinterpret_cast<ModelNode*> (self - offsetof (ModelNode, behaviours));
}

template <typename Vector, Vector ModelNode::NodeExtras::*member>
ModelNode& ModelNode::SideList<Vector, member>::owner() const noexcept
{
    return *reinterpret_cast<ModelNode*> (const_cast<char*> (reinterpret_cast<const char*> (this)) - offsetof (ModelNode, transactionObservers));
}
#pragma GCC diagnostic pop

inline ModelObservable* ModelNode::LazyObservable::getIfMade() const noexcept
{
    auto* extras = owner().getNodeExtrasIfMade();
    return extras != nullptr ? extras->observable.get() : nullptr;
}

template <typename Container, Container ModelNode::NodeExtras::*member>
const Container& ModelNode::SideContainer<Container, member>::read() const noexcept
{
    auto* extras = owner().getNodeExtrasIfMade();
    return extras != nullptr ? extras->*member : none();
}

template <typename Container, Container ModelNode::NodeExtras::*member>
Container& ModelNode::SideContainer<Container, member>::mutableRead() noexcept
{
    auto* extras = owner().getNodeExtrasIfMade();
    return extras != nullptr ? extras->*member : none();
}

template <typename Container, Container ModelNode::NodeExtras::*member>
Container& ModelNode::SideContainer<Container, member>::write()
{
    return owner().getNodeExtras().*member;
}

template <typename Container, Container ModelNode::NodeExtras::*member>
bool ModelNode::SideContainer<Container, member>::isMade() const noexcept
{
    return owner().getNodeExtrasIfMade() != nullptr;
}

template <typename Vector, Vector ModelNode::NodeExtras::*member>
const Vector& ModelNode::SideList<Vector, member>::read() const noexcept
{
    static const Vector none;
    auto* extras = owner().getNodeExtrasIfMade();
    return extras != nullptr ? extras->*member : none;
}

template <typename Vector, Vector ModelNode::NodeExtras::*member>
Vector& ModelNode::SideList<Vector, member>::write()
{
    return owner().getNodeExtras().*member;
}

//==============================================================================
// The property record's one-byte members find their record by their own offset in it.
inline const std::shared_ptr<const PropertyDefinition>& ModelNode::PropertyInfo::DefinitionField::get() const noexcept
{
    const auto& info = *reinterpret_cast<const PropertyInfo*> (reinterpret_cast<const char*> (this) - offsetof (PropertyInfo, definition));
    return info.getSlot().definition;
}

template <typename Signature, std::function<Signature> ModelNode::PropertyInfo::Extras::*member>
ModelNode::PropertyInfo& ModelNode::PropertyInfo::CallbackField<Signature, member>::owner() const noexcept
{
    // The two callback fields differ in their signature.
    if constexpr (std::is_same_v<Signature, juce::var()>)
        return *reinterpret_cast<PropertyInfo*> (const_cast<char*> (reinterpret_cast<const char*> (this)) - offsetof (PropertyInfo, getter));
    else
        return *reinterpret_cast<PropertyInfo*> (const_cast<char*> (reinterpret_cast<const char*> (this)) - offsetof (PropertyInfo, onCommit));
}

inline ModelNode::PropertyInfo& ModelNode::PropertyInfo::PendingField::owner() const noexcept
{
    return *reinterpret_cast<PropertyInfo*> (const_cast<char*> (reinterpret_cast<const char*> (this)) - offsetof (PropertyInfo, pendingValues));
}

inline size_t ModelNode::PropertyInfo::PendingField::size() const noexcept
{
    const auto& info = owner();
    return info.extras != nullptr ? info.extras->pendingValues.size() : 0;
}

inline const juce::var& ModelNode::PropertyInfo::PendingField::front() const noexcept
{
    return owner().extras->pendingValues.front();
}

inline void ModelNode::PropertyInfo::PendingField::push_back (const juce::var& value)
{
    owner().getExtras().pendingValues.push_back (value);
}

inline ModelNode::PropertyInfo& ModelNode::PropertyInfo::ExtrasField::owner() const noexcept
{
    return *reinterpret_cast<PropertyInfo*> (const_cast<char*> (reinterpret_cast<const char*> (this)) - offsetof (PropertyInfo, extras));
}

inline ModelNode::PropertyInfo::Extras* ModelNode::PropertyInfo::ExtrasField::get() const noexcept
{
    const auto& info = owner();
    return PropertyStorage::headerOf (info).extrasAt (info.slot);
}

inline const PropertySlots::Slot& ModelNode::PropertyInfo::getSlot() const noexcept
{
    return (*PropertyStorage::headerOf (*this).slots)[slot];
}

inline const juce::Identifier& ModelNode::PropertyInfo::getIdentifier() const noexcept { return getSlot().identifier; }
inline const juce::String& ModelNode::PropertyInfo::getName() const noexcept { return getSlot().name; }

static_assert (sizeof (void*) != 8 || sizeof (ModelNode::PropertyInfo) == 40, "a property record stays at 40 bytes");

/** Same kind and equal: what a write must differ by to count as a change (1 over 1.0 does). */
bool isSameValue (const juce::var& a, const juce::var& b);
} // namespace velmo::mvc
