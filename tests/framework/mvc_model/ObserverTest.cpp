/*
 * Checks how observers of a model node are called and removed: delivery order, merging of late
 * calls, removal during a delivery, removal by predicate, and a registry that ties observer ids to
 * nodes. Observers write a word to a call log, and the joined log is compared after a write. Some
 * tests also look into the lists of the observable itself, because a silent log cannot tell
 * whether an entry is really gone.
 */
#include "ModelTestSupport.h"

#include "velmo_mvc/mvc/observers/ModelObserversRegistry.h"

#include <stdexcept>

using namespace velmo::mvc;
using malvor::test::CallLog;
using malvor::test::ModelDocuments;

namespace
{
std::shared_ptr<ModelNode> makeNode (ModelDocuments& docs)
{
    docs.add ("obsNode.xml", R"(<modelDefinition class="model"><properties>
            <intProperty id="p"/><intProperty id="q"/></properties></modelDefinition>)");
    return docs.create ("obsNode.xml");
}
} // namespace

TEST (ModelObservers, DeliveryOrderAndOneDeferredCallPerTransaction)
{
    ModelDocuments docs;
    auto node = makeNode (docs);
    CallLog log;

    for (auto name : { "A", "B", "C" })
        node->addObserver ({ "p", ModelObserverSpec::didChangeLate, log.record (name) });
    node->set ("p", 1);
    EXPECT_EQ (log.joined(), "C B A"); // last registered first
    log.clear();

    // A fresh node keeps the observers A, B and C out of the second half.
    auto both = docs.create ("obsNode.xml");
    both->addObserver ({ juce::StringArray { "p", "q" }, ModelObserverSpec::didChangeLate, log.record ("late") });
    both->addObserver ({ juce::StringArray { "p", "q" }, ModelObserverSpec::didChangeImmediate, log.record ("now") });
    ModelTransaction transaction;
    both->set ("p", 1, &transaction);
    both->set ("q", 2, &transaction);
    transaction.perform();
    // Both properties change in one transaction. The immediate observer is called after each
    // commit, which gives two "now", while the late one is called once at the end for both names.
    EXPECT_EQ (log.joined(), "now now late");
}

TEST (ModelObservers, RemovalDuringDeliveryAndBadEvents)
{
    ModelDocuments docs;
    auto node = makeNode (docs);
    CallLog log;

    unsigned long second = 0;
    second = node->addObserver ({ "p", ModelObserverSpec::didChangeLate, log.record ("second") });
    // Registered after "second" and therefore called before it, this observer removes it while the
    // delivery is still under way. The removed one must be skipped in that same round.
    node->addObserver ({ "p", ModelObserverSpec::didChangeLate, [&]
    {
        log.calls.add ("first");
        node->removeObserver (second);
    } });
    node->set ("p", 1);
    EXPECT_EQ (log.joined(), "first");

    node->removeObserver (second); // again: nothing
    node->removeObserver (12345);

    // Events are numbered 0 to 5, so 6 is the first value out of range. Adding and notifying both
    // refuse it, and the write below shows that "bad" was not stored.
    EXPECT_THROW (node->addObserver ({ "p", 6, log.record ("bad") }), std::out_of_range);
    EXPECT_THROW (node->observable->notifyPropertyObservers ("p", 6), std::out_of_range);
    log.clear();
    // The value has to differ from the 1 written before, since an unchanged value tells nobody.
    node->set ("p", 2);
    EXPECT_EQ (log.joined(), "first");

    // One observer of several names goes from every list at once.
    const auto id = node->addObserver ({ juce::StringArray { "p", "q" }, ModelObserverSpec::willChange, log.record ("pq") });
    node->removeObserver (id);
    log.clear();
    // Only q is written, because a write to p would also log "first" from the observer added
    // earlier.
    node->set ("q", 5);
    EXPECT_EQ (log.joined(), "");
}

TEST (ModelObservers, RemovingByPredicateRemovesEveryMatch)
{
    ModelDocuments docs;
    auto node = makeNode (docs);
    auto& observable = *node->observable;
    CallLog log;

    const unsigned long owner = 7;
    for (int i = 0; i < 3; ++i)
    {
        node->addObserver ({ "p", ModelObserverSpec::didChangeLate, log.record ("mine") }, owner);
        // A spec without a property name goes into collectionObservers, so the removal below has
        // to search both stores.
        node->addObserver ({ ModelObserverSpec::didChange, {}, {}, log.record ("items") }, owner);
    }
    node->addObserver ({ "p", ModelObserverSpec::didChangeLate, log.record ("other") }, 8);

    // The matches lie next to each other. A sweep that skipped the element after each removal
    // would leave the middle one of the three.
    observable.removeObserversIf ([owner] (const std::shared_ptr<ModelObserver>& o) { return o->owner == owner; });

    EXPECT_EQ (observable.propertyObservers[ModelObserverSpec::didChangeLate]["p"].size(), 1u);
    EXPECT_TRUE (observable.collectionObservers[ModelObserverSpec::didChange].empty());
    node->set ("p", 1);
    EXPECT_EQ (log.joined(), "other");
}

TEST (ModelObservers, RegistryForgetsDestroyedNodesAndCleansUpAfterItself)
{
    ModelDocuments docs;
    // Called just to register obsNode.xml for the later creations; the node it returns is dropped
    // at once.
    makeNode (docs);
    CallLog log;

    {
        auto node = docs.create ("obsNode.xml");
        ModelObserversRegistry registry;
        auto [id, registered] = registry.addObserver (node.get(), { "p", ModelObserverSpec::didChangeLate, log.record ("p") });
        EXPECT_TRUE (registered);
        EXPECT_NE (id, 0u);
        registry.addObserver (node.get(), { "q", ModelObserverSpec::didChangeLate, log.record ("q") });
        EXPECT_EQ (registry.getObserverIds (node.get()).size(), 2u);
        EXPECT_EQ (node->observable->destroyObservers.size(), 1u); // one per node and registry

        // The address is taken first because node.get() gives null after the reset. By the time of
        // the lookup the node is gone, so the pointer may serve as a key but must not be followed.
        auto* address = node.get();
        node.reset();
        EXPECT_TRUE (registry.getObserverIds (address).empty());
        EXPECT_TRUE (registry.destroyObserverIds.empty());
    } // and the registry's destructor touches no dead node

    auto node = docs.create ("obsNode.xml");
    {
        ModelObserversRegistry registry;
        registry.addObserver (node.get(), { "p", ModelObserverSpec::didChangeLate, log.record ("p") });
        registry.removeObservers (node.get());
        EXPECT_TRUE (registry.getObserverIds (node.get()).empty());
        // Removing the property observers keeps the destroy observer in place, ready for the next
        // registration on the same node.
        EXPECT_EQ (node->observable->destroyObservers.size(), 1u);
        registry.addObserver (node.get(), { "q", ModelObserverSpec::didChangeLate, log.record ("q") });
    }
    // The registry is gone: its observers and destroy observer went with it.
    EXPECT_TRUE (node->observable->destroyObservers.empty());
    node->set ("p", 1);
    node->set ("q", 1);
    EXPECT_EQ (log.joined(), "");

    ModelObserversRegistry registry;
    registry.addObserver (node.get(), { "p", ModelObserverSpec::didChangeLate, log.record ("p") });
    registry.removeAllObservers();
    node->set ("p", 2);
    EXPECT_EQ (log.joined(), "");
    // A null node and an empty list of names are both refused with id 0 and false. A successful
    // registration gave a nonzero id above, so 0 can stand for "no observer".
    EXPECT_EQ (registry.addObserver (nullptr, { "p", ModelObserverSpec::didChangeLate, {} }), std::make_pair (0ul, false));
    EXPECT_EQ (registry.addObserver (node.get(), { juce::StringArray(), ModelObserverSpec::didChangeLate, {} }), std::make_pair (0ul, false));
}
