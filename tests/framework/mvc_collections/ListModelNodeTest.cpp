/*
 * Checks how a list node changes its items and what its observers hear of it. A table of changes
 * is run twice, once directly with a null transaction and once recorded, performed, undone and
 * redone, with the log text and the labels compared along the way. Other tests look at the list
 * from inside the observer phases, at a common ancestor of two lists, at initial items, reset and
 * copying, at the finders and replay, and at refused empty items. A CollectionDocuments object is
 * set up first in each test, before a list is made from a document name.
 */
#include "CollectionTestSupport.h"

using namespace velmo::mvc;
using malvor::test::CallLog;
using malvor::test::CollectionDocuments;
using malvor::test::labelsOf;

namespace
{
/** A list holding items made from labels; a label ending in "*" is made from a definition
    carrying the tag "preset". */
std::shared_ptr<ListModelNode> makeList (const juce::String& labels)
{
    auto list = CollectionDocuments::create<ListModelNode> ("colMixedList.xml");
    for (auto label : juce::StringArray::fromTokens (labels, " ", ""))
    {
        // The star is a marker for the test alone: "a* b" gives the labels "a" and "b", with just
        // the first item made from colTaggedItem.xml.
        const bool tagged = label.endsWith ("*");
        list->addListItem (CollectionDocuments::item (label.trimCharactersAtEnd ("*"), tagged ? "colTaggedItem.xml" : "colItem.xml"), nullptr);
    }
    return list;
}

// Hands out a shared pointer, so a caller can keep the node through its removal and put it back.
std::shared_ptr<ModelNode> itemLabelled (ListModelNode& list, const juce::String& label)
{
    return list.findListItemByProperty ("label", label);
}

// Checks the parent link of the items now held, so an empty list passes without a check.
void expectParentsAreTheList (ListModelNode& list)
{
    for (auto& item : list.getItems())
        EXPECT_EQ (item->getParent(), &list);
}

// One row of the table. The log strings give what was heard, in order, as phase, colon and event:
// "4:+2" is an insertion at index 2 heard in phase 4, "1:-0" a removal at index 0 heard in phase
// 1, and "changed" a call without an index.
struct ListCase
{
    const char* name;
    // Labels in the notation of makeList, stars included; the stars are stripped before the text
    // is compared with the list's labels.
    const char* initial;
    // Called with null for the direct run and with a transaction for the recorded one. While
    // recording, the list stays as it was, so a change must not count on the effect of its own
    // earlier steps.
    std::function<void (ListModelNode&, ModelTransaction*)> change;
    const char* direct;  // what observers hear without a transaction
    const char* after;   // the labels afterwards
    const char* perform; // in a transaction (a redo hears the same)
    const char* undo;
};

// The rows show how a transaction folds notices together: two appends to "a" make two pairs of
// "changed" when done directly, but one pair around both insertions when performed. Undo takes the
// steps backwards, so +1 +2 is answered by -2 -1. A full clear goes from the last index to the
// first, which keeps the remaining indices valid, and when performed, phase 1 hears all removals
// before phase 4 hears the first. Its undo reports the insertions to phase 4 alone, while the undo
// of the tagged clear reports them to both phases.
const std::vector<ListCase> listCases = {
    { "append", "a b",
      [] (ListModelNode& l, ModelTransaction* t) { l.addListItem (CollectionDocuments::item ("d"), t); },
      "1:changed 1:+2 4:+2 4:changed", "a b d",
      "begin 1:changed 1:+2 4:+2 4:changed end", "begin 1:changed 1:-2 4:-2 4:changed end" },

    { "two appends", "a",
      [] (ListModelNode& l, ModelTransaction* t)
      {
          l.addListItem (CollectionDocuments::item ("d"), t);
          l.addListItem (CollectionDocuments::item ("e"), t);
      },
      "1:changed 1:+1 4:+1 4:changed 1:changed 1:+2 4:+2 4:changed", "a d e",
      "begin 1:changed 1:+1 4:+1 1:+2 4:+2 4:changed end", "begin 1:changed 1:-2 4:-2 1:-1 4:-1 4:changed end" },

    { "insert at an index", "a b c",
      [] (ListModelNode& l, ModelTransaction* t) { l.addListItem (1, CollectionDocuments::item ("d"), t); },
      "1:changed 1:+1 4:+1 4:changed", "a d b c",
      "begin 1:changed 1:+1 4:+1 4:changed end", "begin 1:changed 1:-1 4:-1 4:changed end" },

    { "remove at an index", "a b c",
      [] (ListModelNode& l, ModelTransaction* t) { l.removeListItem (1, t); },
      "1:changed 1:-1 4:-1 4:changed", "a c",
      "begin 1:changed 1:-1 4:-1 4:changed end", "begin 1:changed 1:+1 4:+1 4:changed end" },

    { "remove a node", "a b c",
      [] (ListModelNode& l, ModelTransaction* t) { l.removeListItem (itemLabelled (l, "c"), t); },
      "1:changed 1:-2 4:-2 4:changed", "a b",
      "begin 1:changed 1:-2 4:-2 4:changed end", "begin 1:changed 1:+2 4:+2 4:changed end" },

    { "remove a node the list does not hold", "a b c",
      [] (ListModelNode& l, ModelTransaction* t) { l.removeListItem (CollectionDocuments::item ("x"), t); },
      "", "a b c",
      "begin 1:changed 4:changed end", "begin 1:changed 4:changed end" },

    { "move (remove, then insert in front)", "a b c",
      [] (ListModelNode& l, ModelTransaction* t)
      {
          // Looked up before the removal, since the direct run takes the node out of the list at
          // once; the local pointer keeps it alive in between.
          auto b = itemLabelled (l, "b");
          l.removeListItem (b, t);
          // Index 0 means the same place whether the removal has happened or is merely recorded.
          l.addListItem (0, b, t);
      },
      "1:changed 1:-1 4:-1 4:changed 1:changed 1:+0 4:+0 4:changed", "b a c",
      "begin 1:changed 1:-1 4:-1 1:+0 4:+0 4:changed end", "begin 1:changed 1:-0 4:-0 1:+1 4:+1 4:changed end" },

    { "clear", "a b c",
      [] (ListModelNode& l, ModelTransaction* t) { l.clearListItems (t); },
      "1:changed 1:-2 4:-2 4:changed 1:changed 1:-1 4:-1 4:changed 1:changed 1:-0 4:-0 4:changed", "",
      "begin 1:changed 1:-2 1:-1 1:-0 4:-2 4:-1 4:-0 4:changed end", "begin 1:changed 4:+0 4:+1 4:+2 4:changed end" },

    { "clear with a tag", "a* b c*",
      [] (ListModelNode& l, ModelTransaction* t) { l.clearListItems (t, "preset"); },
      "1:changed 1:-2 4:-2 4:changed 1:changed 1:-0 4:-0 4:changed", "b",
      "begin 1:changed 1:-2 1:-0 4:-2 4:-0 4:changed end", "begin 1:changed 1:+0 4:+0 1:+2 4:+2 4:changed end" },
};
} // namespace

TEST (ListModelNodes, ChangesTellCollectionObserversInPhaseOrderAndUndoAndRedo)
{
    CollectionDocuments docs;

    for (const auto& c : listCases)
    {
        SCOPED_TRACE (c.name);

        // At once.
        {
            auto list = makeList (c.initial);
            CallLog log;
            log.observeCollection (*list, { 1, 4 });
            // Adds "begin" and "end" to the log. None of the direct strings holds them, so a
            // change without a transaction must not send them.
            log.observeTransactions (*list);
            c.change (*list, nullptr);
            EXPECT_EQ (log.joined(), c.direct);
            EXPECT_EQ (labelsOf (*list), c.after);
            expectParentsAreTheList (*list);
        }

        // Recorded, performed, undone and redone.
        {
            auto list = makeList (c.initial);
            // Copies the shared pointers, which keeps removed nodes alive and lets the check after
            // undo compare identity and order, not just labels.
            std::vector<std::shared_ptr<ModelNode>> before (list->getItems().begin(), list->getItems().end());
            CallLog log;
            log.observeCollection (*list, { 1, 4 });
            log.observeTransactions (*list);

            ModelTransaction transaction;
            c.change (*list, &transaction);
            EXPECT_EQ (log.joined(), "") << "recording changes nothing";
            EXPECT_EQ (labelsOf (*list), juce::String (c.initial).removeCharacters ("*"));

            transaction.perform();
            EXPECT_EQ (log.joined(), c.perform);
            EXPECT_EQ (labelsOf (*list), c.after);
            expectParentsAreTheList (*list);

            log.clear();
            transaction.undo();
            EXPECT_EQ (log.joined(), c.undo);
            EXPECT_EQ (list->getItems(), before) << "the same nodes, back in their places";
            expectParentsAreTheList (*list);

            log.clear();
            // The same transaction can be performed again after its undo, and must then send the
            // same notices as the first time.
            transaction.perform();
            EXPECT_EQ (log.joined(), c.perform) << "redo";
            EXPECT_EQ (labelsOf (*list), c.after);
        }
    }
}

// Phases 1 and 2 run while the list still holds the item and the item still names its parent;
// phases 4 and 5 run when both are up to date.
TEST (ListModelNodes, EarlyPhasesSeeTheListBeforeAndLatePhasesAfter)
{
    CollectionDocuments docs;
    auto list = makeList ("a b c");
    // Keeps the node alive after the removal, so the observers and the last check can read its
    // parent.
    auto removed = itemLabelled (*list, "b");
    juce::StringArray seen;
    for (int phase : { 1, 2, 4, 5 })
        list->addObserver (ModelObserverSpec ((std::uint8_t) phase, {},
                                              [&, phase] (int i)
                                              {
                                                  seen.add (juce::String (phase) + ":" + juce::String (list->getNumItems())
                                                            + (removed->getParent() == list.get() ? " held" : " gone"));
                                                  juce::ignoreUnused (i);
                                              },
                                              {}));

    list->removeListItem (1, nullptr);
    EXPECT_EQ (seen.joinIntoString (", "), "1:3 held, 2:3 held, 4:2 gone, 5:2 gone");
    EXPECT_EQ (labelsOf (*list), "a c");
    EXPECT_EQ (removed->getParent(), nullptr);
}

// Two lists below one parent change in one transaction, yet the parent's observers hear a single
// "begin end" pair.
TEST (ListModelNodes, TransactionObserversOfACommonAncestorRunOncePerTransaction)
{
    CollectionDocuments docs;
    docs.add ("colTwoLists.xml", R"(<modelDefinition class="model"><submodels>
                <submodel id="first" definition="colList.xml"/><submodel id="second" definition="colList.xml"/>
              </submodels></modelDefinition>)");
    auto parent = CollectionDocuments::create ("colTwoLists.xml");
    CallLog log;
    log.observeTransactions (*parent);

    ModelTransaction transaction;
    parent->getSubModel<ListModelNode> ("first")->addListItem (CollectionDocuments::item ("a"), &transaction);
    parent->getSubModel<ListModelNode> ("second")->addListItem (CollectionDocuments::item ("b"), &transaction);
    transaction.perform();
    EXPECT_EQ (log.joined(), "begin end");
    EXPECT_EQ (parent->getSubModel<ListModelNode> ("first")->getNumItems(), 1);
    EXPECT_EQ (parent->getSubModel<ListModelNode> ("second")->getNumItems(), 1);
}

TEST (ListModelNodes, InitialItemsResetAndCopy)
{
    CollectionDocuments docs;
    docs.add ("colDefaultsList.xml", R"(<modelDefinition class="listModel" elementDefinition="colItem.xml">
                <listElements><listElement label="x" level="3"/><listElement label="y"/></listElements>
              </modelDefinition>)");

    auto list = CollectionDocuments::create<ListModelNode> ("colDefaultsList.xml");
    ASSERT_NE (list, nullptr);
    EXPECT_EQ (list->getTypeIdentifier().toString(), "listModel");
    EXPECT_EQ (labelsOf (*list), "x y");
    EXPECT_EQ ((int) list->getListItem (0)->get ("level"), 3);
    // Two items take indices 0 and 1, so index 2 is just past the end and gives null.
    EXPECT_EQ (list->getListItem (2), nullptr);
    expectParentsAreTheList (*list);

    // A deep reset in a transaction rebuilds the items at once; undo does not bring the old ones back.
    list->addListItem (CollectionDocuments::item ("z"), nullptr);
    // Holding the old node keeps its address from being reused, so the later inequality proves
    // that a new node was made.
    auto formerFirst = list->getListItem (0);
    ModelTransaction transaction;
    list->resetToDefault (true, &transaction);
    EXPECT_EQ (labelsOf (*list), "x y");
    EXPECT_NE (list->getListItem (0), formerFirst);
    transaction.perform();
    transaction.undo();
    EXPECT_EQ (labelsOf (*list), "x y");

    // Copying items: into an empty list, into one of another size, from an empty one.
    auto empty = CollectionDocuments::create<ListModelNode> ("colList.xml");
    empty->copyFrom (*list, true, nullptr);
    EXPECT_EQ (labelsOf (*empty), "x y");
    // The copy made nodes of its own instead of sharing those of the source.
    EXPECT_NE (empty->getListItem (0), list->getListItem (0));

    auto three = makeList ("p q r");
    three->copyFrom (*list, true, nullptr);
    // Three items against two: the sizes differ, so the target keeps its own items.
    EXPECT_EQ (labelsOf (*three), "p q r");

    auto none = CollectionDocuments::create<ListModelNode> ("colList.xml");
    list->copyFrom (*none, true, nullptr);
    // An empty source does not empty the target.
    EXPECT_EQ (labelsOf (*list), "x y");
}

TEST (ListModelNodes, FindersAndReplayToChosenObservers)
{
    CollectionDocuments docs;
    auto list = makeList ("a b a");
    // Sets the second "a" apart from the first, so the predicate search below must reach index 2.
    list->getListItem (2)->set ("level", 7);

    EXPECT_EQ (list->findListItemByProperty ("label", "a"), list->getListItem (0));
    EXPECT_EQ (list->findListItemsByProperty ("label", "a").size(), 2u);
    EXPECT_EQ (list->findListItemByProperty ("label", "c"), nullptr);
    EXPECT_EQ (list->findListItemByProperty ("missing", 1), nullptr);

    auto found = list->findListItemWithIndex ([] (auto item) { return (int) item->get ("level") == 7; });
    ASSERT_TRUE (found.has_value());
    EXPECT_EQ (found->first, 2);
    EXPECT_FALSE (list->findListItemWithIndex ([] (auto) { return false; }).has_value());

    CallLog chosen, other, early;
    chosen.observeCollection (*list, { 5 });
    other.observeCollection (*list, { 5 });
    early.observeCollection (*list, { 1 });
    // Relies on chosen being registered before other: the front entry for phase 5 is taken to be
    // its observer.
    const auto chosenId = list->observable->collectionObservers[5].front()->id;

    list->replayItemsInserted ({ chosenId });
    list->replayItemsRemoved ({ chosenId });
    // A replay leaves the list as it is, so removals are told in rising order, unlike a clear,
    // which works from the back.
    EXPECT_EQ (chosen.joined(), "5:+0 5:+1 5:+2 5:-0 5:-1 5:-2");
    EXPECT_EQ (other.joined(), "");
    EXPECT_EQ (early.joined(), "");
}

TEST (ListModelNodes, AnEmptyItemIsRefusedWithAnError)
{
    CollectionDocuments docs;
    auto list = makeList ("a");
    malvor::test::LogCapture log;
    CallLog calls;
    calls.observeCollection (*list, { 1, 4 });

    // Both overloads are tried, one directly and one through a transaction, which accounts for the
    // two log lines expected.
    list->addListItem (nullptr, nullptr);
    ModelTransaction transaction;
    list->addListItem (0, nullptr, &transaction);
    transaction.perform();

    EXPECT_EQ (labelsOf (*list), "a");
    // Not even "changed" is heard, unlike a recorded removal of a node the list does not hold.
    EXPECT_EQ (calls.joined(), "");
    EXPECT_EQ (log.count ("ATTEMPTING TO ADD AN EMPTY ITEM TO LIST colMixedList.xml"), 2);
}
