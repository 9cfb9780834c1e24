/*
 * Stores the property values of one node of the model tree and carries out writes to them. A write
 * finds the property's slot, coerces and validates the value, then takes the cheapest route that
 * still tells everyone concerned: a quiet assignment, a direct commit with change observers, or a
 * transaction. Rarely used state sits in side records made on first use, and an absent record is
 * what opens the cheap routes. Construction fills in defaults and builds the sub-models;
 * initialise starts the behaviours afterwards, once a shared pointer owns the node. Transaction
 * marks and observers are looked up along the parent links, so these must stay current.
 */
#include "velmo_mvc/mvc/model/ModelNode.h"

#include "velmo_mvc/mvc/properties/MakeIdentifier.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_mvc/mvc/collections/CollectionModelNode.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"
#include "velmo_mvc/mvc/observers/ModelObservable.h"
#include "velmo_mvc/mvc/observers/ObserverCallbacks.h"
#include "velmo_mvc/mvc/properties/NumericRangeValidator.h"
#include "velmo_mvc/mvc/state/ModelStateTree.h"
#include "velmo_mvc/mvc/transactions/TransactionChain.h"

#include <cstring>

namespace velmo::mvc
{
namespace
{
    // A static inside a function is made on the first call, so the maker can be installed or read
    // while other static objects are still being set up.
    ModelNode::EnvironmentMaker& environmentMaker()
    {
        static ModelNode::EnvironmentMaker maker;
        return maker;
    }

    ModelNode::BehaviourStarter& behaviourStarter()
    {
        static ModelNode::BehaviourStarter starter;
        return starter;
    }

    bool alwaysFires (const PropertyDefinition& property)
    {
        // Most properties carry no tag at all: no look-up for them.
        return ! property.tags.empty() && property.hasTag (PropertyAttributes::alwaysFire);
    }

    /** Coerces the value by the property's type, then asks its validator (which may adjust it). */
    bool sanitiseAndValidate (const PropertyDefinition& property, juce::var& value)
    {
        // A double for a plain number property is snapped in plain doubles, as the type and
        // the range validator would snap it through the var.
        if (value.isDouble())
        {
            // The original is kept beside the working copy so their bytes can be compared
            // afterwards. Comparing bytes tells -0.0 from 0.0, which == would not.
            const auto given = static_cast<double> (value);
            auto number = given;
            if (NumericRangeValidator::prepare (property, number))
            {
                // A number the validator keeps as it is (bit for bit) is already the var's.
                if (property.validator && std::memcmp (&number, &given, sizeof (double)) != 0)
                    value = number;
                return true;
            }
        }
        // The order matters: the validator is given a value already coerced to the property's
        // type. Both may change the caller's var in place, even when the answer is false.
        if (property.type != nullptr)
            property.type->sanitiseValue (value);
        return ! property.validator || property.validator (value);
    }
} // namespace

// An int 1 and a double 1.0 are different here, so writing one over the other counts as a change.
bool isSameValue (const juce::var& a, const juce::var& b)
{
    // Each kind of value (void, undefined, bool, int, int64, double, string, array, binary
    // data, method, object) has a type of its own, so the same kind is the same type.
    return a.equalsWithSameType (b);
}

// Replaces the maker for the whole process. A node that has already asked for its environment
// keeps what it got.
void ModelNode::setEnvironmentMaker (EnvironmentMaker maker)
{
    environmentMaker() = std::move (maker);
}

void ModelNode::setBehaviourStarter (BehaviourStarter starter)
{
    behaviourStarter() = std::move (starter);
}

const ModelNode::EnvironmentMaker& ModelNode::getEnvironmentMaker()
{
    return environmentMaker();
}

const ModelNode::BehaviourStarter& ModelNode::getBehaviourStarter()
{
    return behaviourStarter();
}

//==============================================================================
namespace
{
    using Extras = ModelNode::PropertyInfo::Extras;

    /** Empty side records kept for reuse: every write without a transaction queues its value in
        one for the moment of its commit, so reusing them (and their queue's room) spares two
        allocations per write. */
    class SpareExtras
    {
    public:
        SpareExtras() { spare.reserve (capacity); }
        ~SpareExtras()
        {
            // Cleared before the records are deleted; from then on take and giveBack on this
            // thread leave the list alone.
            alive = false;
            for (auto* extras : spare)
                delete extras;
        }

        static Extras* take()
        {
            // The flag is a plain bool and can still be read after the thread's list has been
            // destroyed, whereas get() would then reach a dead object. It has to be tested first.
            if (alive)
            {
                auto& kept = get().spare;
                if (! kept.empty())
                {
                    auto* extras = kept.back();
                    kept.pop_back();
                    return extras;
                }
            }
            return new Extras();
        }

        /** Keeps an empty record for later, deletes any other. */
        static void giveBack (Extras* extras) noexcept
        {
            // Null is accepted so that the storage destructor can pass table entries that were
            // never made.
            if (extras == nullptr)
                return;
            // Only empty records are kept, so take can hand one out without clearing it. The
            // record joins the list of the calling thread, which need not be the thread that took
            // it.
            if (alive && extras->isEmpty())
            {
                auto& kept = get().spare;
                if (kept.size() < capacity)
                {
                    kept.push_back (extras); // within the reserved room: cannot throw
                    return;
                }
            }
            delete extras;
        }

    private:
        static constexpr size_t capacity = 16;
        static SpareExtras& get()
        {
            thread_local SpareExtras spareExtras;
            return spareExtras;
        }

        // Cleared when the thread's list goes, so that nodes outliving it delete their records.
        static inline thread_local bool alive = true;
        std::vector<Extras*> spare;
    };
} // namespace

ModelNode::PropertyInfo::~PropertyInfo() = default;

// The header holds nothing, one record, or a table with a pointer per slot. Say a node has five
// properties: slot 2 asks first and its record hangs directly on the header with singleSlot 2.
// When slot 4 asks, a table of five is made, the first record moves to entry 2 and a new one goes
// into entry 4.
ModelNode::PropertyInfo::Extras& ModelNode::PropertyInfo::getExtras()
{
    auto& header = PropertyStorage::headerOf (*this);
    if (! header.isTable)
    {
        if (header.extras == nullptr)
        {
            header.extras = SpareExtras::take();
            header.singleSlot = (std::int16_t) slot;
            return *static_cast<Extras*> (header.extras);
        }
        if (header.singleSlot == (std::int16_t) slot)
            return *static_cast<Extras*> (header.extras);

        // A second property needs one: from now on, a table.
        auto* table = new Extras*[(size_t) header.count]();
        // The array is value-initialised, so the other entries are null, which the look-up below
        // relies on.
        table[header.singleSlot] = static_cast<Extras*> (header.extras);
        header.extras = table;
        header.isTable = true;
    }
    auto*& made = static_cast<Extras**> (header.extras)[slot];
    if (made == nullptr)
        made = SpareExtras::take();
    return *made;
}

void ModelNode::PropertyInfo::releaseExtrasIfEmpty() noexcept
{
    auto& header = PropertyStorage::headerOf (*this);
    auto* made = header.extrasAt (slot);
    if (made == nullptr || ! made->isEmpty())
        return;
    SpareExtras::giveBack (made);
    // A table stays for the life of the node and only this entry is cleared. A lone record leaves
    // the header empty, so another slot may be the single one next time.
    if (header.isTable)
        static_cast<Extras**> (header.extras)[slot] = nullptr;
    else
        header.extras = nullptr;
}

// Makes the oldest queued value the current one. With value 1 and 2, 3 queued, a call leaves value
// 2, previous value 1 and 3 in the queue. False means nothing was queued.
bool ModelNode::PropertyInfo::commitPendingValue()
{
    if (extras == nullptr || extras->pendingValues.empty())
        return false;

    auto& record = *extras;
    auto& queue = record.pendingValues;
    previousValue = std::move (value);
    value = std::move (queue.front());
    // Leave the queue before telling anyone, so a callback that throws cannot jam it.
    queue.erase (queue.begin());
    if (record.onCommit)
    {
        // Held for the call: the callback may replace itself.
        const auto callback = record.onCommit;
        callObserver (callback, value);
    }
    // Looks the record up again instead of using the reference above, because the callback may
    // have queued another value or changed the record.
    releaseExtrasIfEmpty();
    return true;
}

//==============================================================================
ModelNode::PropertyStorage::PropertyStorage (const PropertySlots* slots)
{
    // A node without properties allocates nothing, and its null header is what the destructor
    // tests for.
    const auto count = slots != nullptr ? slots->size() : 0;
    if (count == 0)
        return;
    // One block holds the header and, behind it, a record per slot. The slot number given to each
    // record is also its index in the side table.
    auto* memory = static_cast<char*> (::operator new (sizeof (Header) + (size_t) count * sizeof (PropertyInfo)));
    header = new (memory) Header { slots, nullptr, count, 0, false };
    auto* first = records();
    for (int i = 0; i < count; ++i)
        new (first + i) PropertyInfo ((std::uint16_t) i);
}

ModelNode::PropertyStorage::~PropertyStorage()
{
    if (header == nullptr)
        return;
    auto* first = records();
    // The records go before the side records. Both they and the header were placed into raw
    // memory, so their destructors are called by hand and the block is released last.
    for (int i = header->count; --i >= 0;)
        first[i].~PropertyInfo();
    if (header->isTable)
    {
        auto* table = static_cast<Extras**> (header->extras);
        for (int i = header->count; --i >= 0;)
            SpareExtras::giveBack (table[i]);
        delete[] table;
    }
    else
    {
        SpareExtras::giveBack (static_cast<Extras*> (header->extras));
    }
    header->~Header();
    ::operator delete (static_cast<void*> (header));
}

//==============================================================================
ModelObservable& ModelNode::LazyObservable::get() const
{
    // Makes the observable on first use. Code that only notifies or removes should ask getIfMade,
    // since making one already stops writesAllQuietly from answering true.
    auto& made = owner().getNodeExtras().observable;
    if (made == nullptr)
        made = std::make_shared<ModelObservable>();
    return *made;
}

ModelNode::LazyObservable::operator std::shared_ptr<ModelObservable>() const
{
    get();
    // The call above has made the side record and the observable, so the pointer handed out is not
    // null.
    return owner().nodeExtras->observable;
}

//==============================================================================
vlang::MVCVarEnvironment* ModelNode::getEnvironment() const
{
    auto& extras = getNodeExtras();
    // The maker is asked once in a node's life. If none is installed at the first request, the
    // node stays without an environment even when one is installed later.
    if (! extras.environmentMade)
    {
        // Marked first: a maker that asks for the environment again gets none rather than a loop.
        extras.environmentMade = true;
        if (auto& maker = environmentMaker())
        {
            auto made = maker (const_cast<ModelNode&> (*this));
            // The maker may have used the side record; it is still this node's.
            nodeExtras->environment = std::move (made);
        }
    }
    return nodeExtras->environment.get();
}

//==============================================================================
namespace
{
    const PropertySlots* slotsOf (const ModelDefinition* definition)
    {
        return definition != nullptr ? &definition->getPropertySlots() : nullptr;
    }
} // namespace

// propertyInfos has to be initialised before definition, which moves the parameter away. The slot
// table it points to belongs to the definition, so the node must hold that definition as long as
// it lives.
ModelNode::ModelNode (std::shared_ptr<const ModelDefinition> modelDefinition)
    : propertyInfos (slotsOf (modelDefinition.get())),
      root (this), definition (std::move (modelDefinition))
{
    if (! environmentMaker())
        VELMO_LOG_ERROR ("MODEL NODE MADE BEFORE registerFrameworkTypes() INSTALLED THE VLANG HOOKS: NO ENVIRONMENT, "
                         "NO PROPERTY REFERENCES AND NO BEHAVIOURS FOR "
                         << (definition != nullptr ? definition->name : juce::String ("(no definition)")));

    if (definition == nullptr)
        return;

    // A new node takes its defaults directly, with no transaction and no observer told. A default
    // function wins over the default attribute. A slot without a definition is logged and keeps a
    // void value.
    for (int slot = 0; slot < propertyInfos.size(); ++slot)
    {
        const auto& property = propertyInfos.getSlots()[slot];
        if (property.definition == nullptr)
        {
            VELMO_LOG_ERROR ("MISSING DEFINITION FOR PROPERTY " << property.name);
            continue;
        }

        // The default copied straight from the definition's attributes: the node made most
        // often has dozens of properties.
        if (property.definition->defaultValueFunction)
            propertyInfos[slot].value = property.definition->defaultValueFunction();
        else if (const auto* defaultValue = property.definition->attributes.getVarPointer (PropertyAttributes::defaultValue))
            propertyInfos[slot].value = *defaultValue;
    }

    // Sub-models are built depth first: each is complete with its own sub-models before the next
    // is started.
    for (auto& [subModelName, subDefinition] : definition->submodels)
    {
        if (subDefinition == nullptr)
        {
            VELMO_LOG_ERROR ("MISSING DEFINITION FOR SUBMODEL " << subModelName.toString());
            subModels[subModelName] = nullptr;
            continue;
        }

        std::shared_ptr<ModelNode> subModel;
        if (auto* factory = ModelFactory::getInstance())
            subModel = factory->createModel (std::shared_ptr<const ModelDefinition> (subDefinition));
        if (subModel != nullptr)
        {
            // A node made by createNodeOfKind has started its behaviours by now, so they began
            // while it was still unnamed and its own root.
            subModel->setName (subModelName.toString());
            subModel->setParent (this);
        }
        // A sub-model that could not be made is stored as null under its name, which is why loops
        // over subModels test each entry.
        subModels[subModelName] = std::move (subModel);
    }
}

// A sub-model that has meanwhile been given another parent keeps it. The others are detached
// first, because their parent and root pointers would otherwise outlive this node.
ModelNode::~ModelNode()
{
    // Sub-models shared elsewhere live on as roots of their own subtrees.
    for (auto& [subModelName, subModel] : subModels)
        if (subModel != nullptr && subModel->parent == this)
            subModel->setParent (nullptr);

    if (auto* made = observable.getIfMade())
        made->notifyDestroyObservers();

    // The side record's members go in the order they would as members of the node: the
    // environment, the transaction observers and the behaviours before the name, definition
    // and property records; the sub-models and the observable after them.
    if (nodeExtras != nullptr)
    {
        nodeExtras->environment.reset();
        // Swapping with a temporary empties the list before its old contents are destroyed. A
        // destructor that reaches back to this node then finds nothing in it.
        TransactionObserverList().swap (nodeExtras->transactionObservers);
        BehaviourMap().swap (nodeExtras->behaviours);
    }
}

// Must run once, after a shared pointer owns the node. A second call would start each behaviour
// again and overwrite the stored results. A behaviour that cannot be started leaves a null entry
// under its identifier.
void ModelNode::initialise()
{
    if (definition == nullptr)
        return;

    for (auto& [identifier, behaviour] : definition->behaviours)
    {
        if (behaviour == nullptr)
        {
            VELMO_LOG_ERROR ("MISSING DEFINITION FOR MODEL BEHAVIOUR " << identifier.toString());
            behaviours[identifier] = nullptr;
            continue;
        }

        auto& starter = behaviourStarter();
        if (! starter)
            VELMO_LOG_ERROR ("MODEL BEHAVIOUR NOT STARTED, registerFrameworkTypes() HAS NOT INSTALLED THE VLANG HOOKS: "
                             << identifier.toString());
        behaviours[identifier] = starter ? starter (*this, *behaviour) : nullptr;
    }
}

juce::Identifier ModelNode::getTypeIdentifier() const
{
    static const juce::Identifier model { "model" };
    return model;
}

//==============================================================================
unsigned long ModelNode::addObserver (const ModelObserverSpec& observerRequest, unsigned long owner)
{
    // The first request makes the observable, and from then on writesAllQuietly answers false for
    // this node, even after the observer has been removed.
    return observable->addObserver (observerRequest, owner);
}

std::vector<unsigned long> ModelNode::addObservers (const std::vector<ModelObserverSpec>& requests, unsigned long owner)
{
    return observable->addObservers (requests, owner);
}

void ModelNode::removeObserver (unsigned long id)
{
    // Without an observable no observer can have been added, so none is made just to remove one.
    if (auto* made = observable.getIfMade())
        made->removeObserver (id);
}

void ModelNode::writeElementsState (juce::ValueTree&, const juce::Identifier&) const {}

bool ModelNode::readElementsState (const juce::ValueTree&, const juce::Identifier&, ModelTransaction*)
{
    return true;
}

//==============================================================================
std::shared_ptr<ModelNode> ModelNode::getRoot() const
{
    // The root is held as a plain pointer, and this throws std::bad_weak_ptr when no shared
    // pointer owns it, for example while it is still being constructed.
    return root->shared_from_this();
}

juce::String ModelNode::getPath() const
{
    // Built from the node upwards: for env inside osc the text is first "/env" and then
    // "/osc/env". The root's own name is left out, and the root itself answers "/".
    juce::String path;
    for (auto* node = this; node != nullptr && node != root && node->parent != nullptr; node = node->parent)
        path = "/" + node->name + path;
    return path.isEmpty() ? juce::String ("/") : path;
}

// The root is set before going down, because each sub-model copies it from its parent. The whole
// subtree is visited, so after this the path and root of each node in it agree.
void ModelNode::setParent (ModelNode* newParent)
{
    parent = newParent;
    root = newParent != nullptr ? newParent->root : this;
    for (auto& [subModelName, subModel] : subModels)
        if (subModel != nullptr)
            subModel->setParent (this);
}

//==============================================================================
bool ModelNode::hasProperty (const juce::String& propertyName) const
{
    return propertyInfos.findSlot (propertyName) != PropertySlots::notFound;
}

ModelNode::PropertyInfo* ModelNode::getPropertyInfo (const juce::String& propertyName) const
{
    return getPropertyInfoAt (propertyInfos.findSlot (propertyName));
}

// Called after a value is stored and before the change observers are told. Quiet writes skip it,
// so a kind that overrides it needs mirrorsCommits set.
void ModelNode::propertyCommitted (PropertyInfo&) {}

std::shared_ptr<const PropertyDefinition> ModelNode::getPropertyDefinition (const juce::String& propertyName) const
{
    if (auto* info = getPropertyInfo (propertyName))
        return info->definition;
    return {};
}

juce::StringArray ModelNode::getPropertyNames() const
{
    juce::StringArray names;
    names.ensureStorageAllocated (propertyInfos.size());
    for (const auto& [propertyName, info] : propertyInfos)
        names.add (propertyName);
    return names;
}

// The value is coerced in place, so the caller's var may come back changed, for instance snapped
// to the property's range.
bool ModelNode::set (const juce::String& propertyName, juce::var& value, ModelTransaction* transaction)
{
    const auto slot = propertyInfos.findSlot (propertyName);
    if (slot == PropertySlots::notFound)
    {
        VELMO_LOG_ERROR ("ATTEMPTING TO SET MISSING PROPERTY " << propertyName);
        return false;
    }
    return setAtSlot (slot, value, transaction);
}

bool ModelNode::set (const char* propertyName, juce::var& value, ModelTransaction* transaction)
{
    const auto slot = propertyInfos.findSlot (propertyName);
    if (slot == PropertySlots::notFound)
    {
        VELMO_LOG_ERROR ("ATTEMPTING TO SET MISSING PROPERTY " << juce::String (propertyName));
        return false;
    }
    return setAtSlot (slot, value, transaction);
}

// True stands for a committed change, or for a write of the same value to a property that always
// fires. A refused value, an unchanged one and a change recorded in a transaction all give false.
bool ModelNode::setAtSlot (int slot, juce::var& value, ModelTransaction* transaction)
{
    auto* info = getPropertyInfoAt (slot);
    if (info == nullptr)
        return false;

    const auto& property = *info->definition;
    if (! sanitiseAndValidate (property, value))
        return false;

    // With a transaction the change is only recorded: false, as internalSet answers.
    return internalSet (info->getName(), info, value, transaction, alwaysFires (property));
}

// Lets a caller test once and then write many slots through setQuietlyAtSlot. One transaction
// observer on an ancestor is enough for false, and so is a node that no shared pointer owns.
bool ModelNode::writesAllQuietly() const noexcept
{
    if (mirrorsCommits || observable.getIfMade() != nullptr)
        return false;
    // With no marks pending on the way to the root, the marks a quiet write sets and clears
    // leave every node as it was.
    for (const auto* node = this; node != nullptr; node = node->parent)
    {
        if (node->transactionBeginPending || node->transactionEndPending)
            return false;
        if (const auto* extras = node->getNodeExtrasIfMade(); extras != nullptr && ! extras->transactionObservers.empty())
            return false;
    }
    return ! weak_from_this().expired();
}

bool ModelNode::setQuietlyAtSlot (int slot, juce::var& value)
{
    // Checked in debug builds only; the caller has to make sure of it.
    jassert (writesAllQuietly());
    auto* info = getPropertyInfoAt (slot);
    if (info == nullptr)
        return false;
    // A side record may hold queued values or a commit callback, which the plain assignment below
    // would bypass, so this property takes the ordinary route.
    if (info->extras != nullptr)
        return setAtSlot (slot, value, nullptr);

    const auto& property = *info->definition;
    if (! sanitiseAndValidate (property, value))
        return false;

    // What internalSet's quiet write does.
    if (isSameValue (info->value, value))
        return alwaysFires (property);
    info->previousValue = std::move (info->value);
    info->value = value;
    info->willChangeNotified = false;
    info->didChangeNotified = false;
    return true;
}

juce::var ModelNode::get (const juce::String& propertyName) const
{
    // A missing property gives a void var, as does a property whose value is void. Ask hasProperty
    // where the difference matters.
    if (auto* info = getPropertyInfo (propertyName))
        return info->getValue();
    return {};
}

juce::var ModelNode::get (const char* propertyName) const
{
    if (auto* info = getPropertyInfoAt (propertyInfos.findSlot (propertyName)))
        return info->getValue();
    return {};
}

// Tries the routes from cheapest to dearest: a quiet assignment, a direct commit with change
// observers, then a transaction of one item. A given transaction rules out the first two, because
// the change then has to wait until it is performed. The value must already have been coerced and
// validated.
bool ModelNode::internalSet (const juce::String&, PropertyInfo* info, const juce::var& value,
                             ModelTransaction* transaction, bool alwaysFire)
{
    if (info == nullptr)
        return false;

    const bool direct = transaction == nullptr && commitsDirectly (*info);
    if (direct && writesQuietly (*info))
    {
        if (weak_from_this().expired())
            throw std::bad_weak_ptr(); // as a write through a transaction would

        if (isSameValue (info->value, value))
            return alwaysFire; // a forced write of the same value changes and tells nothing

        // What the item's phases would leave: the flags they set and clear on the way to the
        // root, the value committed and the property's notified marks clear.
        TransactionChain::markPending (*this);
        // The walk stops at the first ancestor whose mark is not set.
        for (auto* node = this; node != nullptr && node->transactionBeginPending; node = node->parent)
            node->transactionBeginPending = false;
        info->previousValue = std::move (info->value);
        info->value = value;
        info->willChangeNotified = false;
        info->didChangeNotified = false;
        for (auto* node = this; node != nullptr && node->transactionEndPending; node = node->parent)
            node->transactionEndPending = false;
        return true;
    }

    if (direct)
        return commitDirectly (*info, value, alwaysFire);

    // Throws for a node without an owner. The step recorded below holds the node and its property
    // record as plain pointers, so both have to outlive the transaction; self is handed over along
    // with it.
    auto self = shared_from_this();

    if (transaction != nullptr)
    {
        // The old value is read when the transaction is performed, not now.
        transaction->addItem (self, [node = this, info, value] (ModelTransaction&) -> std::unique_ptr<ModelTransaction::Item>
        {
            return std::make_unique<PropertyChangeTransactionItem> (node, info, info->getIdentifier(), info->getValue(), value);
        });
        return false;
    }

    // A transaction of one item, performed at once: the item lives here rather than on the
    // heap, and self keeps the node alive until the transaction is over.
    ModelTransaction local;
    // Stays empty when the value equals the current one and the property does not always fire.
    // Nothing is performed then and the answer is false.
    std::optional<PropertyChangeTransactionItem> item;
    ModelTransaction::runGuardedStep ("makeItem", [&]
    {
        auto current = info->getValue();
        if (! alwaysFire && isSameValue (current, value))
            return;
        item.emplace (this, info, info->getIdentifier(), std::move (current), value);
    });
    if (! item.has_value())
        return false;
    local.performItem (*item);
    return true;
}

bool ModelNode::writesQuietly (const PropertyInfo& info) const noexcept
{
    // Called once commitsDirectly holds: what is left is whom the commit tells.
    if (mirrorsCommits)
        return false;
    // An existing observable is no obstacle here, unlike in writesAllQuietly: it is asked about
    // this property alone.
    const auto* made = observable.getIfMade();
    return made == nullptr
        || ! made->hasPropertyObservers (info.getIdentifier(), ModelObserverSpec::didChangeImmediate, ModelObserverSpec::didChangeLate);
}

// A direct write skips the phases before the commit, so it is allowed only when nobody would
// notice. It needs no side record, no observer of the coming change, and no transaction observer
// from here up to the root.
bool ModelNode::commitsDirectly (const PropertyInfo& info) const noexcept
{
    // With values still queued in the side record, a direct write would overtake them.
    if (info.extras != nullptr)
        return false;

    if (const auto* made = observable.getIfMade())
        if (made->hasPropertyObservers (info.getIdentifier(), ModelObserverSpec::willChangeImmediate, ModelObserverSpec::willChangeLate))
            return false;

    for (const auto* node = this; node != nullptr; node = node->parent)
        if (const auto* extras = node->getNodeExtrasIfMade(); extras != nullptr && ! extras->transactionObservers.empty())
            return false;
    return true;
}

bool ModelNode::commitDirectly (PropertyInfo& info, const juce::var& value, bool alwaysFire)
{
    // It also keeps the node, and the property record inside it, alive if an observer drops the
    // last other owner.
    const auto self = shared_from_this(); // throws for a node nobody owns, as a transaction's write does

    // Making the item: a write of the same value changes and tells nothing, forced or not.
    if (isSameValue (info.value, value))
        return alwaysFire;

    // Applying it and beginning: nobody is told before the commit (no transaction observer,
    // no observer of the coming change), so the begin marks are set and cleared at once.
    TransactionChain::markPending (*this);
    for (auto* node = this; node != nullptr && node->transactionBeginPending; node = node->parent)
        node->transactionBeginPending = false;
    info.willChangeNotified = false;

    // The commit, then the observers of the change as the item tells them.
    info.previousValue = std::move (info.value);
    info.value = value;
    // The value is already stored here, so the hook and the observers after it read the new value.
    callObserver ([this, &info] { propertyCommitted (info); });

    const auto& property = info.getIdentifier();
    // The observable is asked for again at each step, because a callback may have added the node's
    // first observer in between.
    if (auto* made = observable.getIfMade())
        made->markPropertyObserversPending (property, ModelObserverSpec::didChange);
    if (! info.didChangeNotified)
    {
        // Set before the observers run, so a write of the same property that comes back here while
        // it is set does not start another immediate round.
        info.didChangeNotified = true;
        if (auto* made = observable.getIfMade())
            made->notifyPropertyObservers (property, ModelObserverSpec::didChangeImmediate);
    }
    if (auto* made = observable.getIfMade())
    {
        // The late observers are marked before the ordinary ones run but told after them, which
        // makes the order immediate, ordinary, late.
        made->markPropertyObserversPending (property, ModelObserverSpec::didChangeLate);
        made->notifyPendingPropertyObservers (property, ModelObserverSpec::didChange);
    }
    if (auto* made = observable.getIfMade())
        made->notifyPendingPropertyObservers (property, ModelObserverSpec::didChangeLate);
    info.didChangeNotified = false;

    // The begin marks were cleared before the commit, but the end of the transaction comes only
    // once the observers have been told.
    TransactionChain::runEnd (*this);
    return true;
}

bool ModelNode::prepareValue (const PropertyDefinition& property, juce::var& value)
{
    return sanitiseAndValidate (property, value);
}

juce::var ModelNode::makeDefaultValue (const PropertyDefinition& property)
{
    auto value = property.defaultValueFunction ? property.defaultValueFunction() : property.getDefaultValue();
    sanitiseAndValidate (property, value); // the default is kept whatever the validator answers
    return value;
}

bool ModelNode::resetProperty (const juce::String& propertyName, ModelTransaction* transaction)
{
    auto* info = getPropertyInfo (propertyName);
    if (info == nullptr || info->definition == nullptr)
    {
        VELMO_LOG_ERROR ("ATTEMPTING TO RESET MISSING PROPERTY " << propertyName);
        return false;
    }

    // This value has been through the type and the validator, so it goes to internalSet directly;
    // set would run both again.
    const auto value = makeDefaultValue (*info->definition);
    return internalSet (propertyName, info, value, transaction, alwaysFires (*info->definition));
}

bool ModelNode::setNormalised (const juce::String& propertyName, ModelTransaction* transaction, double position)
{
    auto* info = getPropertyInfo (propertyName);
    if (info == nullptr || info->definition == nullptr)
    {
        VELMO_LOG_ERROR ("ATTEMPTING TO SET MISSING NORMALIZABLE PROPERTY " << propertyName);
        return false;
    }

    const auto& property = *info->definition;
    if (! property.fromNormalised)
        return false;

    // A position outside the range is clamped first: 1.3 is treated as 1.0 and -0.2 as 0.0. The
    // converted value then passes through the same checks as a plain set.
    auto value = property.fromNormalised (juce::jlimit (0.0, 1.0, position));
    if (! sanitiseAndValidate (property, value))
        return false;

    return internalSet (propertyName, info, value, transaction, alwaysFires (property));
}

void ModelNode::resetToDefault (bool deep, ModelTransaction* transaction)
{
    if (definition == nullptr)
        return;

    // The table is unordered, so the order in which properties are reset is not fixed. Each write
    // stands alone unless a transaction gathers them.
    for (auto& [propertyName, property] : definition->properties)
    {
        if (property == nullptr)
            continue;
        auto value = makeDefaultValue (*property);
        set (propertyName.toString(), value, transaction);
    }

    if (deep)
        for (auto& [subModelName, subDefinition] : definition->submodels)
            if (auto subModel = getSubModel (subModelName.toString()))
                subModel->resetToDefault (true, transaction);
}

void ModelNode::resetPropertyToDefault (const juce::Identifier& tag, bool deep, ModelTransaction* transaction)
{
    // Tagged and unlocked properties only; locks are read from the state-tree rules.
    ModelStateTree::resetPropertiesToDefault (*this, tag, deep, transaction);
}

void ModelNode::copyFrom (const ModelNode& other, bool deep, ModelTransaction* transaction)
{
    for (const auto& [propertyName, info] : other.propertyInfos)
    {
        if (info == nullptr)
            continue;
        // A local copy, because set coerces its argument in place. A property this node lacks is
        // logged by set and passed over.
        auto value = info->getValue();
        set (propertyName, value, transaction);
    }

    if (! deep || other.definition == nullptr)
        return;

    // Sub-models are matched by name, and one missing on either side is skipped.
    for (auto& [subModelName, subDefinition] : other.definition->submodels)
    {
        auto mine = getSubModel (subModelName.toString());
        auto theirs = other.getSubModel (subModelName.toString());
        if (mine != nullptr && theirs != nullptr)
            mine->copyFrom (*theirs, true, transaction);
    }
}

//==============================================================================
void ModelNode::beginGesture (const juce::String& propertyName)
{
    auto* info = getPropertyInfo (propertyName);
    if (info == nullptr)
        return;

    // The side record made here also takes the property off the direct write routes for as long as
    // it lasts.
    auto& extras = info->getExtras();
    // Gestures nest: for begin, begin, end, end the observers hear the first begin and the last
    // end.
    if (extras.gestureCount++ != 0)
        return;

    // Copied because an observer may add or remove observers during the loop. The shared pointers
    // in the copy keep each one alive until it has been called.
    const auto observers = extras.gestureObservers;
    for (auto& observer : observers)
        if (observer != nullptr && observer->onGestureBegin)
            observer->onGestureBegin (*this);
}

void ModelNode::endGesture (const juce::String& propertyName)
{
    auto* info = getPropertyInfo (propertyName);
    if (info == nullptr)
        return;

    auto& extras = info->getExtras();
    // Compares the count before the decrement: going from 2 to 1 is still inside a gesture, going
    // from 1 to 0 ends it.
    const bool ended = extras.gestureCount-- == 1;
    // The observers are copied before the next line, which may give the record back and leave
    // extras dangling.
    const auto observers = ended ? extras.gestureObservers : decltype (extras.gestureObservers) {};
    info->releaseExtrasIfEmpty();
    if (! ended)
        return;

    for (auto& observer : observers)
        if (observer != nullptr && observer->onGestureEnd)
            observer->onGestureEnd (*this);
}

ModelNode::GestureObserverData* ModelNode::addGestureObserver (const juce::String& propertyName,
                                                               std::function<void (ModelNode&)> onGestureBegin,
                                                               std::function<void (ModelNode&)> onGestureEnd)
{
    auto* info = getPropertyInfo (propertyName);
    if (info == nullptr)
        return nullptr;

    auto observer = std::make_shared<GestureObserverData>();
    // Kept so that removeGestureObserver can find the right list from the handle alone.
    observer->propertyName = makeIdentifier (propertyName);
    observer->onGestureBegin = std::move (onGestureBegin);
    observer->onGestureEnd = std::move (onGestureEnd);
    info->getExtras().gestureObservers.push_back (observer);
    // The list owns the observer; the plain pointer is only a handle for removal. It is good until
    // the observer is removed or the node goes.
    return observer.get();
}

void ModelNode::removeGestureObserver (GestureObserverData* handle)
{
    if (handle == nullptr)
        return;

    // The handle is read for its property name, so it must still be registered when it is passed
    // in.
    auto* info = getPropertyInfo (handle->propertyName.toString());
    if (info == nullptr)
        return;

    if (info->extras == nullptr)
        return;

    auto& list = info->extras->gestureObservers;
    for (auto it = list.begin(); it != list.end(); ++it)
    {
        if (it->get() == handle)
        {
            list.erase (it);
            // May give back the record that list belongs to, so the loop has to end here.
            info->releaseExtrasIfEmpty();
            return;
        }
    }
}

//==============================================================================
std::shared_ptr<ModelNode> ModelNode::getSubModel (const juce::String& subModelName) const
{
    if (subModelName.isEmpty())
        return {};
    // A name held with a null node gives null at once; only a name that is not held goes on to
    // makeSubModelOnDemand.
    const auto& held = subModels.read();
    if (held.size() <= 8)
    {
        // A few names are compared as text: making an identifier of the name would search the
        // whole identifier pool under its lock.
        const auto* text = subModelName.toRawUTF8();
        for (const auto& [subName, subModel] : held)
            if (std::strcmp (subName.getCharPointer().getAddress(), text) == 0)
                return subModel;
        return makeSubModelOnDemand (subModelName);
    }
    const juce::Identifier key (subModelName);
    if (auto found = held.find (key); found != held.end())
        return found->second;
    return makeSubModelOnDemand (subModelName);
}

// A plain node makes nothing on demand. An override is called for names that subModels does not
// hold.
std::shared_ptr<ModelNode> ModelNode::makeSubModelOnDemand (const juce::String&) const
{
    return {};
}

// For "/mixer/tracks[2][0]/eq" the walk goes from the root to mixer, to tracks, to its item 2, to
// item 0 of that, and then to eq. Without the leading slash it starts at this node. Empty pieces
// are skipped, so "/" gives the root and an empty path gives this node.
std::shared_ptr<ModelNode> ModelNode::findSubModel (const juce::String& path)
{
    auto current = path.startsWithChar ('/') ? getRoot() : shared_from_this();

    juce::StringArray pieces;
    pieces.addTokens (path, "/", {});

    for (auto& piece : pieces)
    {
        if (piece.isEmpty())
            continue;

        const auto open = piece.indexOfChar ('[');
        if (open < 0)
        {
            current = current->getSubModel (piece);
            if (current == nullptr)
                return {};
            continue;
        }

        // A piece that starts with the bracket, such as "[1]", has no name and indexes the current
        // node itself.
        if (open > 0)
        {
            current = current->getSubModel (piece.substring (0, open));
            if (current == nullptr)
                return {};
        }

        for (int i = open; i < piece.length() && piece[i] == '[';)
        {
            const auto close = piece.indexOfChar (i, ']');
            if (close < 0)
                return {};

            const auto index = piece.substring (i + 1, close).getIntValue();
            // The range is tested here because getItemUnchecked expects an index that exists. A
            // node that is not a collection cannot be indexed and ends the search.
            auto* collection = dynamic_cast<CollectionModelNode*> (current.get());
            if (collection == nullptr || index < 0 || index >= collection->getNumItems())
                return {};

            current = collection->getItemUnchecked (index);
            if (current == nullptr)
                return {};
            i = close + 1;
        }
    }

    return current;
}

// Accepts a property name alone, "path:name", or three pieces, of which the first is ignored. So
// "level" is looked up on this node, while "osc/env:attack" looks for attack on the node found at
// osc/env.
std::optional<ModelNode::PropertyData> ModelNode::resolvePropertyPath (const juce::String& reference)
{
    if (reference.isEmpty())
        return std::nullopt;

    juce::StringArray pieces;
    pieces.addTokens (reference, ":", {});
    // Runs backwards so that a removal does not shift pieces still to be looked at. ":level" is
    // left with one piece and reads as "level".
    for (int i = pieces.size(); --i >= 0;)
        if (pieces[i].trim().isEmpty())
            pieces.remove (i);

    if (pieces.size() == 1)
    {
        if (pieces[0].containsChar ('/') || ! hasProperty (pieces[0]))
            return std::nullopt;
        return PropertyData { shared_from_this(), pieces[0], getPropertyDefinition (pieces[0]) };
    }

    if (pieces.size() == 2 || pieces.size() == 3)
    {
        const auto& path = pieces[pieces.size() - 2];
        const auto& propertyName = pieces[pieces.size() - 1];
        auto node = findSubModel (path);
        if (node == nullptr)
            return std::nullopt;
        // The property itself is not checked in this form: a node without it still gives a result,
        // whose definition is then null.
        return PropertyData { node, propertyName, node->getPropertyDefinition (propertyName) };
    }

    return std::nullopt;
}

// Stricter than the longer forms of resolvePropertyPath: a missing property gives no result, so
// the definition in a result is not null.
std::optional<ModelNode::PropertyData> ModelNode::getPropertyData (const juce::String& path, const juce::String& propertyName)
{
    auto node = findSubModel (path);
    if (node == nullptr)
        return std::nullopt;
    auto* info = node->getPropertyInfo (propertyName);
    if (info == nullptr || info->definition == nullptr)
        return std::nullopt;
    return PropertyData { node, propertyName, info->definition };
}

//==============================================================================
void ModelNode::addTransactionObserver (std::shared_ptr<TransactionObserver> observer)
{
    // Once a node has a transaction observer, writes to it and to the nodes below it take the full
    // transaction route, because commitsDirectly looks at all ancestors.
    if (observer != nullptr)
        transactionObservers.push_back (std::move (observer));
}

void ModelNode::removeTransactionObserver (const std::shared_ptr<TransactionObserver>& observer)
{
    if (transactionObservers.empty())
        return;
    auto& list = transactionObservers.write();
    for (auto it = list.begin(); it != list.end(); ++it)
    {
        if (*it == observer)
        {
            // Removes one entry per call, so an observer added twice has to be removed twice.
            list.erase (it);
            return;
        }
    }
}
} // namespace velmo::mvc
