/*
 * Checks the order of phases in a model transaction, and what is left after undo, repeated
 * changes, writes made from an observer, exceptions and re-entry. The fixture subscribes to the
 * numbered events of two properties and to begin and end of a child and its parent, and logs the
 * values visible at each call. The tests record changes in a transaction, perform it or take it
 * back, and compare the log. Most of them then ask the fixture whether pending values or flags are
 * left over, which would mean that the run did not finish.
 */
#include "ModelTestSupport.h"

#include <stdexcept>

using namespace velmo::mvc;
using malvor::test::CallLog;
using malvor::test::LogCapture;
using malvor::test::ModelDocuments;

namespace
{
/** A parent with one child holding a and b; every event of a and b, and the begin and end
    of both nodes, is written to the log with the values visible at that moment. */
struct Batch
{
    explicit Batch (ModelDocuments& docs)
    {
        docs.add ("txChild.xml", R"(<modelDefinition class="model"><properties>
                <intProperty id="a"/><intProperty id="b"/></properties></modelDefinition>)")
            .add ("txParent.xml", R"(<modelDefinition class="model">
                <submodels><submodel id="child" definition="txChild.xml"/></submodels></modelDefinition>)");
        parent = docs.create ("txParent.xml");
        child = parent->getSubModel ("child");

        // These callbacks capture this, so a Batch must stay where it was built. A copy or a move
        // would leave them writing to the old object.
        for (std::uint8_t event = 0; event < ModelObserverSpec::numEvents; ++event)
            for (auto name : { "a", "b" })
                child->addObserver ({ name, event, [this, event, name]
                {
                    ++counts[event];
                    // An entry such as 3a(1,0) reads: event 3 of a, told while a is 1 and b is
                    // still 0.
                    log.calls.add (juce::String (event) + name + "(" + child->get ("a").toString() + "," + child->get ("b").toString() + ")");
                } });

        for (auto [node, name] : { std::pair { child.get(), "C" }, std::pair { parent.get(), "P" } })
        {
            auto observer = std::make_shared<ModelNode::TransactionObserver>();
            observer->onBegin = log.record (juce::String ("begin") + name);
            observer->onEnd = log.record (juce::String ("end") + name);
            node->addTransactionObserver (observer);
        }
    }

    void clear()
    {
        log.clear();
        counts.fill (0);
    }

    // True when nothing of a run is left over: no queued value or notified flag on a or b, and no
    // begin or end still owed. The parent is checked too, since a change in the child also begins
    // and ends a transaction there.
    bool settled() const
    {
        for (auto name : { "a", "b" })
        {
            auto* info = child->getPropertyInfo (name);
            if (! info->pendingValues.empty() || info->willChangeNotified || info->didChangeNotified)
                return false;
        }
        return ! child->transactionBeginPending && ! child->transactionEndPending
            && ! parent->transactionBeginPending && ! parent->transactionEndPending;
    }

    std::shared_ptr<ModelNode> parent, child;
    CallLog log;
    std::array<int, ModelObserverSpec::numEvents> counts {};
};
} // namespace

TEST (ModelTransactions, PerformUndoAndRedoTellEveryPhaseInOrder)
{
    ModelDocuments docs;
    Batch batch (docs);

    ModelTransaction transaction;
    batch.child->set ("a", 1, &transaction);
    batch.child->set ("b", 2, &transaction);
    EXPECT_TRUE (batch.log.calls.isEmpty());

    transaction.perform();
    EXPECT_TRUE (transaction.isPerformed());
    // Events 0 to 2 see the old values, 4 and 5 see all the new ones. Event 3 directly follows the
    // commit of its own property, so 3a sees (1,0) with b not yet written, and 3b sees (1,2).
    // Begin comes after event 0 and, like end, reaches the child before the parent.
    EXPECT_EQ (batch.log.joined(),
               "0a(0,0) 0b(0,0) beginC beginP 1a(0,0) 1b(0,0) 2a(0,0) 2b(0,0) "
               "3a(1,0) 3b(1,2) 4a(1,2) 4b(1,2) 5a(1,2) 5b(1,2) endC endP");
    for (int event = 0; event < ModelObserverSpec::numEvents; ++event)
        EXPECT_EQ (batch.counts[(size_t) event], 2) << event; // once per property and event
    EXPECT_TRUE (batch.settled());

    // Undo takes the changes back last first.
    batch.clear();
    transaction.undo();
    EXPECT_FALSE (transaction.isPerformed());
    // b is put back first, so 3b sees (1,0) and 3a then sees (0,0). The phases run as in perform,
    // and only the order of the properties is reversed.
    EXPECT_EQ (batch.log.joined(),
               "0b(1,2) 0a(1,2) beginC beginP 1b(1,2) 1a(1,2) 2b(1,2) 2a(1,2) "
               "3b(1,0) 3a(0,0) 4b(0,0) 4a(0,0) 5b(0,0) 5a(0,0) endC endP");
    EXPECT_TRUE (batch.settled());

    batch.clear();
    transaction.undo(); // not performed: nothing
    EXPECT_TRUE (batch.log.calls.isEmpty());

    // Redo replays them in recording order.
    transaction.perform();
    EXPECT_EQ (batch.child->get<int> ("a"), 1);
    EXPECT_EQ (batch.child->get<int> ("b"), 2);
    EXPECT_EQ (batch.log.calls[0], "0a(0,0)");
    // Entries 0 to 3 are 0a, 0b and the two begins, and 4 to 7 are 1a to 2b. Index 8 is therefore
    // the commit of a and index 9 that of b; in undo order it would be 3a.
    EXPECT_EQ (batch.log.calls[9], "3b(1,2)");
    for (auto count : batch.counts)
        EXPECT_EQ (count, 2);
}

TEST (ModelTransactions, UnchangedEmptyAndRepeatedChanges)
{
    ModelDocuments docs;
    Batch batch (docs);

    ModelTransaction empty;
    empty.perform();
    EXPECT_TRUE (empty.isPerformed());

    ModelTransaction same;
    // a is already 0. The change is still recorded as an item, but performing it tells nobody, not
    // even the begin and end observers.
    batch.child->set ("a", 0, &same);
    same.perform();
    EXPECT_EQ (same.items.size(), 1u);
    EXPECT_TRUE (batch.log.calls.isEmpty());

    // A to B to C in one batch: each event once, the immediate one after the first commit.
    ModelTransaction twice;
    batch.child->set ("a", 1, &twice);
    batch.child->set ("a", 2, &twice);
    twice.perform();
    // The immediate event 3 sees the intermediate value 1 and does not come again for 2. Events 4
    // and 5 see the final 2.
    EXPECT_EQ (batch.log.joined(), "0a(0,0) beginC beginP 1a(0,0) 2a(0,0) 3a(1,0) 4a(2,0) 5a(2,0) endC endP");
    EXPECT_EQ (batch.child->get<int> ("a"), 2);
    // Undo goes back over both recorded changes, so a ends at 0 and not at the intermediate 1.
    twice.undo();
    EXPECT_EQ (batch.child->get<int> ("a"), 0);
    EXPECT_TRUE (batch.settled());
}

TEST (ModelTransactions, ChangesMadeWhileBeingToldRunToTheirEndAndTheLastWins)
{
    ModelDocuments docs;
    Batch batch (docs);

    bool nested = false;
    batch.child->addObserver ({ "a", ModelObserverSpec::willChangeImmediate, [&]
    {
        // The flag is set before the inner write, so if that write calls this observer again, the
        // second call does nothing and the recursion ends.
        if (! std::exchange (nested, true))
            batch.child->set ("a", 7);
    } });

    batch.child->set ("a", 3);
    // The inner write of 7 starts while the write of 3 is still under way. The outer one must not
    // put its older value on top when it goes on.
    EXPECT_EQ (batch.child->get<int> ("a"), 7);
    EXPECT_TRUE (batch.settled());
}

TEST (ModelTransactions, AThrowingObserverNeitherStopsNorHalfAppliesTheBatch)
{
    ModelDocuments docs;

    struct Case
    {
        const char* where;
        // Plants one failing callback in a fresh Batch, so that no case inherits observers from
        // the one before.
        std::function<void (Batch&)> install;
    };
    const Case cases[] = {
        { "willChangeImmediate", [] (Batch& b) { b.child->addObserver ({ "a", ModelObserverSpec::willChangeImmediate, [] { throw std::runtime_error ("boom"); } }); } },
        { "didChangeImmediate", [] (Batch& b) { b.child->addObserver ({ "a", ModelObserverSpec::didChangeImmediate, [] { throw std::runtime_error ("boom"); } }); } },
        { "didChange", [] (Batch& b) { b.child->addObserver ({ "a", ModelObserverSpec::didChange, [] { throw std::runtime_error ("boom"); } }); } },
        { "onBegin", [] (Batch& b)
          {
              auto observer = std::make_shared<ModelNode::TransactionObserver>();
              observer->onBegin = [] { throw std::runtime_error ("boom"); };
              b.child->addTransactionObserver (observer);
          } },
        { "onCommit", [] (Batch& b) { b.child->getPropertyInfo ("a")->onCommit = [] (const juce::var&) { throw 42; }; } },
    };

    for (auto& c : cases)
    {
        Batch batch (docs);
        // Installed after the observers of the Batch, the failing one is called before them for
        // the same event. The counts of 2 below thus show that delivery goes on after the
        // exception.
        c.install (batch);

        LogCapture log;
        ModelTransaction transaction;
        batch.child->set ("a", 1, &transaction);
        batch.child->set ("b", 2, &transaction);
        transaction.perform();

        EXPECT_EQ (batch.child->get<int> ("a"), 1) << c.where;
        EXPECT_EQ (batch.child->get<int> ("b"), 2) << c.where;
        EXPECT_TRUE (batch.settled()) << c.where;
        for (auto count : batch.counts)
            EXPECT_EQ (count, 2) << c.where; // every other observer was still told
        EXPECT_TRUE (batch.log.calls.contains ("endP")) << c.where;
        // Counted before the undo, whose run can call the failing callback again. Comparing with a
        // juce::String compares the text of the label, not two pointers.
        EXPECT_EQ (log.count (c.where == juce::String ("onCommit") ? "MODEL OBSERVER THREW AN EXCEPTION: unknown exception"
                                                                  : "MODEL OBSERVER THREW AN EXCEPTION: boom"),
                   1)
            << c.where;

        // The model goes on working: undo, and a plain write afterwards.
        transaction.undo();
        EXPECT_EQ (batch.child->get<int> ("a"), 0) << c.where;
        EXPECT_EQ (batch.child->get<int> ("b"), 0) << c.where;
        EXPECT_TRUE (batch.child->set ("a", 5)) << c.where;
        EXPECT_EQ (batch.child->get<int> ("a"), 5) << c.where;
        EXPECT_TRUE (batch.settled()) << c.where;
    }
}

TEST (ModelTransactions, PerformingTheRunningTransactionAgainIsRefused)
{
    ModelDocuments docs;
    Batch batch (docs);

    ModelTransaction transaction;
    // This event comes after the commit of a and before that of b, so both calls below arrive
    // while the outer run is halfway through its items.
    batch.child->addObserver ({ "a", ModelObserverSpec::didChangeImmediate, [&]
    {
        transaction.perform(); // would rebuild the items the outer run is walking
        transaction.undo();
    } });
    batch.child->set ("a", 1, &transaction);
    batch.child->set ("b", 2, &transaction);

    LogCapture log;
    transaction.perform();
    // Only the inner perform leaves this message. The inner undo takes nothing back either, as a
    // and b end at 1 and 2.
    EXPECT_EQ (log.count ("MODEL TRANSACTION PERFORMED WHILE RUNNING"), 1);
    EXPECT_EQ (batch.child->get<int> ("a"), 1);
    EXPECT_EQ (batch.child->get<int> ("b"), 2);
    EXPECT_TRUE (batch.settled());
}
