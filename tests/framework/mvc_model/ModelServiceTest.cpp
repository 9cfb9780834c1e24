/*
 * Checks that the getters of a service find their sub-models below the root it was given, that
 * unit contexts keep their models as items of the root list, and that a context can gather writes
 * into one transaction. The model trees are built from XML definitions held in a document store,
 * so a definition has to be added before the creation that needs it. The first test leads one
 * service through failed additions, two units, removal and clearing, and each step builds on the
 * state the last one left. The second works on a context alone, with no service around it.
 */
#include "ModelTestSupport.h"

#include "app/program/ModelService.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"

using namespace velmo::mvc;
using velmo::malvor::ModelContext;
using velmo::malvor::ModelService;
using malvor::test::CallLog;
using malvor::test::ModelDocuments;

namespace
{
// The root is a list that also carries a property and the submodel "main": unit models become its
// items, while the getters go through "main". The small svcVersion.xml is reused for "directory"
// and as the element of the arrays.
void addApplicationDocuments (ModelDocuments& docs)
{
    docs.add ("svcVersion.xml", R"(<modelDefinition class="model"><properties>
            <stringProperty id="name"/><intProperty id="build"/></properties></modelDefinition>)")
        .add ("svcMain.xml", R"(<modelDefinition class="model"><submodels>
            <submodel id="version" definition="svcVersion.xml"/>
            <submodel id="directory" definition="svcVersion.xml"/>
            <submodel id="tempo" definition="svcTempo.xml"/>
            <submodel id="grid" definition="svcGrid.xml"/>
            <submodel id="undoRedo" definition="svcGrid.xml"/>
          </submodels></modelDefinition>)")
        .add ("svcGrid.xml", R"(<modelDefinition class="arrayModel" elementDefinition="svcVersion.xml" numElements="2"/>)")
        .add ("svcTempo.xml", R"(<modelDefinition class="listModel"/>)")
        .add ("svcApplication.xml", R"(<modelDefinition class="listModel">
            <properties><stringProperty id="lastConnectedDeviceName"/></properties>
            <submodels><submodel id="main" definition="svcMain.xml"/></submodels></modelDefinition>)");
}
} // namespace

TEST (ModelService, GettersFollowTheNamedSubModels)
{
    ModelDocuments docs;
    addApplicationDocuments (docs);
    auto root = docs.create ("svcApplication.xml");
    ModelService service (root);

    ASSERT_NE (service.getMainModel(), nullptr);
    EXPECT_EQ (service.getMainModel(), root->getSubModel ("main").get());
    EXPECT_EQ (service.getVersionModel(), root->findSubModel ("main/version").get());
    EXPECT_EQ (service.getDirectoryModel(), root->findSubModel ("main/directory").get());
    // svcMain.xml declares no submodel for this getter, so the expected answer is null although
    // "main" itself is there.
    EXPECT_EQ (service.getUpdaterModel(), nullptr);
    EXPECT_EQ (service.getTempoModel(), root->findSubModel ("main/tempo").get());
    EXPECT_EQ (service.getGridModel(), root->findSubModel ("main/grid").get());
    EXPECT_NE (service.getUndoRedoModel(), nullptr);

    // A missing step, or one of another class, gives null.
    docs.add ("svcMainOther.xml", R"(<modelDefinition class="model"><submodels>
            <submodel id="grid" definition="svcVersion.xml"/><submodel id="tempo" definition="svcGrid.xml"/>
          </submodels></modelDefinition>)")
        .add ("svcApplicationOther.xml", R"(<modelDefinition class="model">
            <submodels><submodel id="main" definition="svcMainOther.xml"/></submodels></modelDefinition>)");
    ModelService other (docs.create ("svcApplicationOther.xml"));
    ASSERT_NE (other.getMainModel(), nullptr);
    // In this tree "grid" is a plain model and "tempo" an array, so these two getters meet the
    // wrong class, while "version" is left out altogether.
    EXPECT_EQ (other.getGridModel(), nullptr);
    EXPECT_EQ (other.getTempoModel(), nullptr);
    EXPECT_EQ (other.getVersionModel(), nullptr);
    {
        malvor::test::LogCapture log;
        other.addContext ("unit"); // the root is no list: there is no place for a unit model
        EXPECT_EQ (other.getContext ("unit"), nullptr);
        EXPECT_EQ (log.count ("ROOT MODEL IS NOT A LIST MODEL: NO UNIT MODEL FOR unit"), 1);
        // The root of this service is a list, so the addition gets further than the one above and
        // fails at creating the model. The failure leaves no context behind, and the same service
        // takes units normally below.
        service.addContext ("unit"); // "mainModel.xml" is not there yet
        EXPECT_EQ (service.getContext ("unit"), nullptr);
        EXPECT_EQ (log.count ("COULD NOT CREATE UNIT MODEL FOR unit"), 1);
    }

    // One context per unit key, each with a model of its own, kept as an item of the root list.
    auto* list = dynamic_cast<ListModelNode*> (root.get());
    ASSERT_NE (list, nullptr);
    // The class named here is another document, so a unit model gets the submodels of svcMain.xml.
    // The check for "version" below relies on that.
    docs.add ("mainModel.xml", R"(<modelDefinition class="svcMain.xml"/>)");
    service.addContext ("unitA");
    auto* first = service.getContext ("unitA");
    ASSERT_NE (first, nullptr);
    service.addContext ("unitA");
    EXPECT_EQ (service.getContext ("unitA"), first);
    ASSERT_NE (first->getModel(), nullptr);
    EXPECT_NE (first->getModel()->getSubModel ("version"), nullptr);
    service.addContext ("unitB");
    EXPECT_NE (service.getContext ("unitB")->getModel(), first->getModel());
    // Three additions were made, unitA twice and unitB once. Two items show that the repeated key
    // put no second model into the list.
    ASSERT_EQ (list->getNumItems(), 2);
    EXPECT_EQ (list->getItemUnchecked (0).get(), first->getModel());

    // Removal takes away both the context and its list item, so unitB moves from index 1 to index
    // 0. The raw pointer in first is not used after this.
    service.removeContext ("unitA");
    service.removeContext ("unknown");
    EXPECT_EQ (service.getContext ("unitA"), nullptr);
    ASSERT_EQ (list->getNumItems(), 1);
    EXPECT_EQ (list->getItemUnchecked (0).get(), service.getContext ("unitB")->getModel());
    service.clearContexts();
    EXPECT_EQ (service.getContext ("unitB"), nullptr);
    EXPECT_EQ (list->getNumItems(), 0);

    // A service without a root must still answer: getters and lookups give null.
    ModelService empty (nullptr);
    EXPECT_EQ (empty.getMainModel(), nullptr);
    EXPECT_EQ (empty.getVersionModel(), nullptr);
    EXPECT_EQ (empty.getContext ("unit"), nullptr);
    empty.removeContext ("unit"); // unknown key: nothing
}

TEST (ModelService, ContextBatchesChangesIntoOneTransaction)
{
    ModelDocuments docs;
    addApplicationDocuments (docs);
    auto version = docs.create ("svcVersion.xml");
    ModelContext context (version);

    CallLog log;
    // One observer watches both names, so the number of "told" entries shows how many deliveries
    // there were, not how many properties changed.
    version->addObserver ({ juce::StringArray { "name", "build" }, ModelObserverSpec::didChangeLate, log.record ("told") });

    context.commitTransaction(); // no batch: nothing
    EXPECT_TRUE (context.set ("name", "direct"));
    // A single entry also shows that the commit without a batch told nobody.
    EXPECT_EQ (log.joined(), "told");
    log.clear();

    context.beginTransaction();
    context.beginTransaction(); // still one batch
    // Inside a batch a change is only recorded: set answers false, as the model's set does.
    EXPECT_FALSE (context.set ("name", "batched"));
    EXPECT_FALSE (context.set ("build", 42));
    // No property has this name. The false answer looks the same as for a recorded change, and the
    // commit must still apply the other two.
    EXPECT_FALSE (context.set ("missing", 1));
    EXPECT_EQ (version->get ("name").toString(), "direct");
    context.commitTransaction();
    // Begin was called twice and commit once. If batches were counted as nested, one would still
    // be open here.
    EXPECT_FALSE (context.isTransactionOpen());
    EXPECT_EQ (version->get ("name").toString(), "batched");
    EXPECT_EQ (version->get<int> ("build"), 42);
    EXPECT_EQ (log.joined(), "told"); // once for the whole batch

    // A context destroyed with an open batch drops it.
    {
        ModelContext open (version);
        open.beginTransaction();
        open.set ("build", 7);
    }
    // 42 comes from the batch committed above; the recorded 7 never reached the model.
    EXPECT_EQ (version->get<int> ("build"), 42);
}
