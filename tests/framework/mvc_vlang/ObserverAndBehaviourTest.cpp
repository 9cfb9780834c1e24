// Observers of the properties code reads, and behaviours that run when those properties change.
#include "MvcVlangTestSupport.h"

#include "velmo_mvc/mvc/behaviours/VLangBehaviour.h"
#include "velmo_mvc/mvc/observers/ModelObservable.h"
#include "velmo_mvc/mvc/vlang/MVCASTPreprocessor.h"
#include "velmo_mvc/mvc/vlang/ReferencedPropertiesObserver.h"

namespace mv = velmo::mvc::vlang;
using velmo::mvc::ModelNode;
using velmo::mvc::ModelTransaction;
using namespace malvor::test;

namespace
{
// Keeps the parsed code together with the references found in it. The references are raw pointers
// into the tree, so they are valid only while the code is held.
struct ObservedCode
{
    std::shared_ptr<velmo::vlang::ASTStatementList> code;
    std::unordered_set<mv::ASTExprProperty*> references;

    explicit ObservedCode (const juce::String& text) : code (parseMvcCode (text))
    {
        mv::MVCASTPreprocessor preprocessor;
        // The walk fills the set with one entry for each reference node, so two mentions of a
        // property are two entries. Merging them into one observer is left to the observing class.
        preprocessor.walk (*code);
        references = preprocessor.referencedProperties;
    }
};

struct ObserverFixture : ::testing::Test
{
    ObserverFixture()
    {
        mv::installModelVLangBinding();
        addLevelDocuments (docs, "observed");
        root = docs.create ("observedRoot.xml");
        in = root->getSubModel ("in");
        out = root->getSubModel ("out");
    }

    ModelDocuments docs;
    std::shared_ptr<ModelNode> root, in, out;
};
} // namespace

TEST_F (ObserverFixture, ReferencedPropertiesAreObservedAndReleased)
{
    struct Case
    {
        const char* code;
        size_t observers; // registered in all
        int callsOnLevelChange;
    };

    // Two mentions of in:level share one observer, but an aboutToChange reference needs a second,
    // earlier one, so a change then calls twice. An unresolved reference registers nothing, and a
    // property that is only written is not observed, or code would react to its own output.
    const Case cases[] {
        { "${in:level} + ${in:level};", 1, 1 },
        { "${in:level}.aboutToChange || ${in:level};", 2, 2 },
        { "${nowhere:level} + ${in:name};", 1, 0 },
        { "${out:level} = 1;", 0, 0 },
        { "", 0, 0 },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.code);
        ObservedCode code (c.code);
        int calls = 0;
        {
            // The inner scope ends the observer's life before the second change, which must then
            // reach nobody.
            mv::ReferencedPropertiesObserver observer (root->getEnvironment());
            observer.callback = [&] { ++calls; };
            observer.update (code.references);
            EXPECT_EQ (observer.registry.observerIds.size(), c.observers);

            // Setting a value equal to the current one notifies nobody, so each change adds 1 to
            // whatever the previous row left.
            in->set ("level", (double) in->get ("level") + 1.0);
            EXPECT_EQ (calls, c.callsOnLevelChange);
        }

        // Gone with the observer object.
        calls = 0;
        in->set ("level", (double) in->get ("level") + 1.0);
        EXPECT_EQ (calls, 0);
    }
}

TEST_F (ObserverFixture, EarlyReferencesAreToldFirst)
{
    ObservedCode code ("${in:level} + ${in:level}.aboutToChange;");
    mv::ReferencedPropertiesObserver observer (root->getEnvironment());
    juce::StringArray order;
    // Records the level as it stands at each call, which shows both the order of the calls and the
    // side of the commit they fall on.
    observer.callback = [&] { order.add (in->get ("level").toString()); };
    observer.update (code.references);

    in->set ("level", 4.0);
    // Before the commit the old value is read, after it the new one.
    EXPECT_EQ (order.joinIntoString (" "), "0.0 4.0");
}

TEST_F (ObserverFixture, UpdatesReplaceAndNoResolverMeansNothing)
{
    ObservedCode code ("${in:level};");
    mv::ReferencedPropertiesObserver observer (root->getEnvironment());
    observer.update (code.references);
    in->set ("level", 1.0); // no callback set: nothing happens
    EXPECT_EQ (observer.registry.observerIds.size(), 1u);
    // An update replaces the whole set, so an empty one releases every observer.
    observer.update ({});
    EXPECT_TRUE (observer.registry.observerIds.empty());

    // Without a model no reference can be resolved, so the same code that gave one observer above
    // gives none.
    mv::MVCVarEnvironment unattached (nullptr);
    mv::ReferencedPropertiesObserver detached (&unattached);
    detached.update (code.references);
    EXPECT_TRUE (detached.registry.observerIds.empty());
}

TEST_F (ObserverFixture, ObserverOutlivingItsModelIsHarmless)
{
    ObservedCode code ("${in:level};");
    auto observer = std::make_unique<mv::ReferencedPropertiesObserver> (root->getEnvironment());
    auto other = docs.create ("observedRoot.xml");
    mv::MVCVarEnvironment environment (other.get());
    // Points the observer at a second root, which can be destroyed while the fixture's own root
    // stays alive.
    observer->environment = &environment;
    observer->update (code.references);
    EXPECT_EQ (observer->registry.observerIds.size(), 1u);

    other.reset();
    // The registry drops its entry when the model goes, so the observer holds no id of a dead
    // model when it is destroyed later.
    EXPECT_TRUE (observer->registry.observerIds.empty());
    // Locals go in reverse order, so without this the environment would be destroyed before the
    // observer that points to it.
    observer.reset();
}

//==============================================================================
namespace
{
// One behaviour carries its code as element text, the other as an attribute, so both spellings are
// covered. Together they form a loop that must settle after one copy.
const char* copyingBehaviours = R"(<behaviour id="copyInToOut">${out:level} = ${in:level};</behaviour>
                                    <behaviour id="copyOutToIn" code="${in:level} = ${out:level};"/>)";

struct BehaviourFixture : ::testing::Test
{
    BehaviourFixture()
    {
        mv::installModelVLangBinding();
        // Only the "linked" documents contain behaviours. The "plain" ones let a test attach its
        // own without others interfering.
        addLevelDocuments (docs, "linked", copyingBehaviours);
        addLevelDocuments (docs, "plain");
        root = docs.create ("linkedRoot.xml");
        in = root->getSubModel ("in");
        out = root->getSubModel ("out");
    }

    ModelDocuments docs;
    std::shared_ptr<ModelNode> root, in, out;
};

/** A behaviour on a plain model counting its runs into the model's "count" property. */
std::shared_ptr<mv::VLangBehaviour> makeCounting (ModelNode& node, const juce::String& code, bool reactive = true)
{
    // The observers are derived from the references in the code, so the code is set before they
    // are added. The caller must keep the returned pointer, since the behaviour stops when its
    // last owner lets go.
    auto behaviour = std::make_shared<mv::VLangBehaviour> (node.getEnvironment(), reactive);
    EXPECT_TRUE (behaviour->setCode (code));
    behaviour->referencedAddObs();
    behaviour->observersAdded = true;
    return behaviour;
}
} // namespace

TEST_F (BehaviourFixture, DefinitionBehavioursCopyInsideTheTransactionAndUndoRestoresBoth)
{
    ASSERT_EQ (root->behaviours.size(), 2u);

    ModelTransaction transaction;
    // Only the input is written here. The copy to the output joins the same transaction, which is
    // why one undo() brings both back to 0.
    in->set ("level", -12.0, &transaction);
    transaction.perform();

    // Done by the time perform() returns.
    EXPECT_EQ ((double) in->get ("level"), -12.0);
    EXPECT_EQ ((double) out->get ("level"), -12.0);

    transaction.undo();
    EXPECT_EQ ((double) in->get ("level"), 0.0);
    EXPECT_EQ ((double) out->get ("level"), 0.0);

    // A plain set without a transaction has to trigger the copy too, here in the other direction.
    out->set ("level", 3.0);
    EXPECT_EQ ((double) in->get ("level"), 3.0);
}

TEST_F (BehaviourFixture, RunsOncePerTransactionAndNotForItsOwnWrites)
{
    auto plain = docs.create ("plainRoot.xml");
    auto plainIn = plain->getSubModel ("in");
    auto plainOut = plain->getSubModel ("out");

    // The default is 3, so the counter is put to 0 before the behaviour exists and the counts
    // below start from there.
    plain->set ("count", 0);
    // Reads and writes the count itself: its own write must not make it run again.
    auto behaviour = makeCounting (*plain, "${count} = ${count} + 1 + ${in:level} * 0 + ${out:level} * 0;");

    plainIn->set ("level", 1.0);
    EXPECT_EQ ((int) plain->get ("count"), 1);

    // Two observed properties change in one transaction, yet the behaviour runs once, so the count
    // goes from 1 to 2 and not to 3.
    ModelTransaction both;
    plainIn->set ("level", 2.0, &both);
    plainOut->set ("level", 2.0, &both);
    both.perform();
    EXPECT_EQ ((int) plain->get ("count"), 2);

    plainIn->set ("level", 2.0); // unchanged: nothing
    EXPECT_EQ ((int) plain->get ("count"), 2);

    // This behaviour is not reactive, so it stays idle although its observers are added, and the
    // name keeps its default. The counting one still reacts to the same change, taking the count
    // from 2 to 3.
    auto idle = makeCounting (*plain, "${out:name} = ${in:level};", false);
    plainIn->set ("level", 5.0);
    EXPECT_EQ (plainOut->get ("name").toString(), "amp");
    EXPECT_EQ ((int) plain->get ("count"), 3);
}

TEST_F (BehaviourFixture, EarlyReferencesRunBeforeTheCommit)
{
    auto plain = docs.create ("plainRoot.xml");
    auto plainIn = plain->getSubModel ("in");
    // The aboutToChange reference makes the behaviour run ahead of the commit, where it reads true
    // and writes 5. A run after the commit would write -1.
    auto behaviour = makeCounting (*plain, "${out:level} = ${in:level}.aboutToChange ? 5 : -1;");

    juce::var levelWhenItRan;
    // Fires at the moment the behaviour writes out:level and notes what in:level holds just then.
    // 0 means the 7 was not yet in place.
    velmo::mvc::ModelObserverSpec observerRequest ("level", velmo::mvc::ModelObserverSpec::didChangeImmediate,
                                        [&] { levelWhenItRan = plainIn->get ("level"); });
    plain->getSubModel ("out")->addObserver (observerRequest);

    plainIn->set ("level", 7.0);
    EXPECT_EQ ((double) plain->getSubModel ("out")->get ("level"), 5.0);
    // It ran while the old value was still current.
    EXPECT_EQ ((double) levelWhenItRan, 0.0);
}

TEST_F (BehaviourFixture, NewCodeLeavesExactlyItsOwnObservers)
{
    auto plain = docs.create ("plainRoot.xml");
    auto plainIn = plain->getSubModel ("in");
    auto plainOut = plain->getSubModel ("out");
    auto behaviour = makeCounting (*plain, "${out:name} = ${in:level};");

    // The old code observed in:level, the new one reads out:level and out:mode. That leaves two
    // observers on the output and none on the input, as in:name is only written.
    EXPECT_TRUE (behaviour->setCode ("${in:name} = ${out:level} + ${out:mode};"));
    EXPECT_EQ (behaviour->registry.getObserverIds (plainIn.get()).size(), 0u);
    EXPECT_EQ (behaviour->registry.getObserverIds (plainOut.get()).size(), 2u);

    plainIn->set ("level", 9.0);
    EXPECT_EQ (plainOut->get ("name").toString(), "amp");
    plainOut->set ("level", 2.0);
    // Level 2.0 plus mode 0 is the double 2.0, which the string property stores as text.
    EXPECT_EQ (plainIn->get ("name").toString(), juce::String ("2.0"));

    // Code that does not parse also removes what was there: the old statements and their observers
    // go, so the behaviour cannot go on running its previous code.
    EXPECT_FALSE (behaviour->setCode ("${in:name} = ;"));
    EXPECT_EQ (behaviour->code, nullptr);
    EXPECT_TRUE (behaviour->registry.observerIds.empty());
}

TEST_F (BehaviourFixture, DestroyedBehaviourIsNeverCalledAndModelMayGoFirst)
{
    auto plain = docs.create ("plainRoot.xml");
    auto plainIn = plain->getSubModel ("in");
    auto behaviour = makeCounting (*plain, "${count} = ${count} + ${in:level};");

    // This was the only owner, so the behaviour is destroyed here. Had an observer survived, the
    // change below would have made the count 0 + 1 = 1.
    behaviour.reset();
    plain->set ("count", 0);
    plainIn->set ("level", 1.0);
    EXPECT_EQ ((int) plain->get ("count"), 0);

    // The other way round: the model tree goes while a behaviour still observes it.
    auto other = docs.create ("plainRoot.xml");
    mv::MVCVarEnvironment environment (other.get());
    auto survivor = std::make_shared<mv::VLangBehaviour> (&environment, true);
    survivor->setCode ("${count} = ${in:level};");
    survivor->referencedAddObs();
    survivor->observersAdded = true;
    other.reset();
    // The environment lets go of the destroyed model first, so the behaviour, which still refers
    // to the environment, finds no stale model while it is torn down.
    environment.setAttachedModel (nullptr);
    survivor.reset();
}

TEST_F (BehaviourFixture, FaultyRunIsClearedForTheNext)
{
    auto plain = docs.create ("plainRoot.xml");
    // The first statement succeeds and sets the count to 4, the second fails on an unresolved
    // target. The work done before the error stays, and the error itself is gone once the run is
    // over.
    auto behaviour = makeCounting (*plain, "${count} = ${in:level}; ${nowhere:x} = 1;");
    plain->getSubModel ("in")->set ("level", 4.0);
    EXPECT_EQ ((int) plain->get ("count"), 4);
    EXPECT_FALSE (behaviour->interpreter->hasErrors());
}

TEST_F (BehaviourFixture, IndexedOutputsStayLinked)
{
    docs.add ("linkedOutput.xml", R"(<modelDefinition class="model"><properties><doubleProperty id="level" default="0"/></properties></modelDefinition>)")
        .add ("linkedOutputs.xml", R"(<modelDefinition class="arrayModel" elementDefinition="linkedOutput.xml" numElements="20">
                <behaviours>
                  <behaviour id="linkXLR12toMultiOut">${[1]:level} = ${[19]:level};</behaviour>
                  <behaviour id="linkMultiOuttoXLR12">${[19]:level} = ${[1]:level};</behaviour>
                </behaviours></modelDefinition>)");

    auto outputs = docs.create ("linkedOutputs.xml");
    ASSERT_NE (outputs, nullptr);
    // Array elements are found by their bracketed index, the same form the behaviours use in their
    // references.
    auto first = outputs->findSubModel ("[1]");
    auto last = outputs->findSubModel ("[19]");
    ASSERT_NE (first, nullptr);
    ASSERT_NE (last, nullptr);

    ModelTransaction transaction;
    last->set ("level", -3.0, &transaction);
    transaction.perform();
    EXPECT_EQ ((double) first->get ("level"), -3.0);

    transaction.undo();
    EXPECT_EQ ((double) first->get ("level"), 0.0);
    EXPECT_EQ ((double) last->get ("level"), 0.0);

    // The link must still work after the undo, and in the opposite direction.
    first->set ("level", 6.0);
    EXPECT_EQ ((double) last->get ("level"), 6.0);
    // An element that neither behaviour names keeps its default, so the index picks out one
    // element and not the whole array.
    EXPECT_EQ ((double) outputs->findSubModel ("[2]")->get ("level"), 0.0);
}

TEST_F (BehaviourFixture, BehavioursThatNeverSettleStillStop)
{
    // Each behaviour writes one more than it reads, so no pair of values satisfies both. From 5,
    // up writes 5 + 1 = 6 to the output and down writes 6 + 1 = 7 back to the input. Running up
    // again would make the output 8, so the 6 expected below shows that the chain stopped.
    addLevelDocuments (docs, "racing", R"(<behaviour id="up">${out:level} = ${in:level} + 1;</behaviour>
                                          <behaviour id="down">${in:level} = ${out:level} + 1;</behaviour>)");
    auto racing = docs.create ("racingRoot.xml");
    ASSERT_NE (racing, nullptr);

    // Each runs at most once per outside change: a running behaviour is not marked again.
    racing->getSubModel ("in")->set ("level", 5.0);
    EXPECT_EQ ((double) racing->getSubModel ("out")->get ("level"), 6.0);
    EXPECT_EQ ((double) racing->getSubModel ("in")->get ("level"), 7.0);
}
