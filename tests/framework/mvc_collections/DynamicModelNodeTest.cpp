/*
 * Checks nodes whose sub-models can be added and removed by name at run time, beside those their
 * definition declares. A table of changes is run directly and through a transaction with undo and
 * redo, comparing what observers hear with what the node holds afterwards. A second test looks at
 * the node from inside the observers and at the replacement of a sub-model.
 */
#include "CollectionTestSupport.h"

using namespace velmo::mvc;
using malvor::test::CallLog;
using malvor::test::CollectionDocuments;

namespace
{
// One change together with the notifications expected on each path. In the expected strings the
// number is the observer phase, and plus or minus tells whether the named sub-model is added or
// removed.
struct DynamicCase
{
    const char* name;
    std::function<void (DynamicModelNode&, ModelTransaction*)> change;
    const char* direct;  // without a transaction
    const char* perform; // in a transaction (a redo hears the same)
    const char* undo;
    bool heldAfter;      // whether "x" is held after the change
};
} // namespace

TEST (DynamicModelNodes, SubModelsComeAndGoAtOnceAndInTransactions)
{
    CollectionDocuments docs;
    // Removing a name that is not held records nothing, so not even begin and end are heard.
    // Adding under the declared name fixed is still announced, but the node keeps its own
    // sub-model; with nothing stored, the undo is an empty begin and end.
    const std::vector<DynamicCase> cases = {
        { "add", [] (DynamicModelNode& n, ModelTransaction* t) { n.addSubModel ("x", CollectionDocuments::item ("x"), t); },
          "2:+x 5:+x", "begin 2:+x 5:+x end", "begin 2:-x 5:-x end", true },
        { "remove by name", [] (DynamicModelNode& n, ModelTransaction* t) { n.removeSubModel ("held", t); },
          "2:-held 5:-held", "begin 2:-held 5:-held end", "begin 2:+held 5:+held end", false },
        { "remove by node", [] (DynamicModelNode& n, ModelTransaction* t) { n.removeSubModel (n.getSubModel ("held"), t); },
          "2:-held 5:-held", "begin 2:-held 5:-held end", "begin 2:+held 5:+held end", false },
        { "remove a name not held", [] (DynamicModelNode& n, ModelTransaction* t) { n.removeSubModel ("nothing", t); },
          "", "", "", false },
        { "add under a declared name", [] (DynamicModelNode& n, ModelTransaction* t) { n.addSubModel ("fixed", CollectionDocuments::item ("x"), t); },
          "2:+fixed 5:+fixed", "begin 2:+fixed 5:+fixed end", "begin end", false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        for (bool recorded : { false, true })
        {
            // Each path starts from a fresh node, so the direct run leaves nothing behind for the
            // recorded one.
            auto node = CollectionDocuments::create<DynamicModelNode> ("colDynamic.xml");
            ASSERT_NE (node, nullptr);
            EXPECT_EQ (node->getTypeIdentifier().toString(), "dynamicModel");
            auto held = CollectionDocuments::item ("held");
            node->addSubModel ("held", held, nullptr);
            auto fixed = node->getSubModel ("fixed");

            // Observed only after held has been added, so that this preparation does not appear in
            // the log.
            CallLog log;
            log.observeSubModels (*node, { 2, 5 });
            log.observeCollection (*node, { 1, 2, 4, 5 });
            log.observeTransactions (*node);

            if (! recorded)
            {
                c.change (*node, nullptr);
                EXPECT_EQ (log.joined(), c.direct);
            }
            else
            {
                ModelTransaction transaction;
                c.change (*node, &transaction);
                // Recording alone must notify nobody; the entries appear only at perform.
                EXPECT_EQ (log.joined(), "");
                transaction.perform();
                EXPECT_EQ (log.joined(), c.perform);

                log.clear();
                transaction.undo();
                EXPECT_EQ (log.joined(), c.undo);
                // Undo has to restore the very same node under held, including its parent, and not
                // an equal copy.
                EXPECT_EQ (node->getSubModel ("held"), held);
                EXPECT_EQ (held->getParent(), node.get());
                EXPECT_EQ (node->getSubModel ("x"), nullptr);

                log.clear();
                transaction.perform();
                EXPECT_EQ (log.joined(), c.perform) << "redo";
            }

            EXPECT_EQ (node->getSubModel ("x") != nullptr, c.heldAfter);
            if (auto x = node->getSubModel ("x"))
            {
                EXPECT_EQ (x->getParent(), node.get());
            }
            EXPECT_EQ (node->getSubModel ("fixed"), fixed) << "declared sub-models are protected";
            EXPECT_EQ (fixed->getParent(), node.get());
        }
    }
}

// Phase 2 observers run while the node is still unchanged and phase 5 observers once it is stored.
// Code that needs the new sub-model must therefore listen in the later phase.
TEST (DynamicModelNodes, EarlyObserversHearBeforeTheStoreAndReplacingDetachesTheOld)
{
    CollectionDocuments docs;
    auto node = CollectionDocuments::create<DynamicModelNode> ("colDynamic.xml");
    juce::StringArray seen;
    // The phase is captured by value because it changes with the loop. The node is captured by
    // reference, since a copied shared pointer would make the node's own observer keep it alive.
    for (int phase : { 2, 5 })
        node->addObserver (ModelObserverSpec::forSubModels ((std::uint8_t) phase,
                                                            [&, phase] (const juce::String& name)
                                                            { seen.add (juce::String (phase) + (node->getSubModel (name) ? " held" : " absent")); },
                                                            {}));

    auto first = CollectionDocuments::item ("first");
    node->addSubModel ("x", first, nullptr);
    EXPECT_EQ (seen.joinIntoString (", "), "2 absent, 5 held");

    auto second = CollectionDocuments::item ("second");
    // Adding under a name already in use replaces the earlier sub-model. The old one must lose its
    // parent pointer, because the test still holds it and the pointer would otherwise name a node
    // that no longer contains it.
    node->addSubModel ("x", second, nullptr);
    EXPECT_EQ (first->getParent(), nullptr);
    EXPECT_EQ (second->getParent(), node.get());
    EXPECT_EQ (node->getSubModel ("x"), second);
    EXPECT_EQ (second->getRoot(), node);
}
