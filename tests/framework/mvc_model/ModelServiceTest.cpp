#include "ModelTestSupport.h"

#include "app/core/ModelService.h"

using namespace velmo::mvc;
using velmo::malvor::ModelContext;
using velmo::malvor::ModelService;
using malvor::test::CallLog;
using malvor::test::ModelDocuments;

namespace
{
void addApplicationDocuments (ModelDocuments& docs)
{
    docs.add ("svcVersion.xml", R"(<modelDefinition class="model"><properties>
            <stringProperty id="name"/><intProperty id="build"/></properties></modelDefinition>)")
        .add ("svcMain.xml", R"(<modelDefinition class="model"><submodels>
            <submodel id="version" definition="svcVersion.xml"/>
            <submodel id="directory" definition="svcVersion.xml"/>
          </submodels></modelDefinition>)")
        .add ("svcApplication.xml", R"(<modelDefinition class="model">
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
    EXPECT_EQ (service.getUndoRedoModel(), nullptr);
    EXPECT_EQ (service.getUpdaterModel(), nullptr);

    // One context per unit key, each with a model of its own.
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
    service.removeContext ("unitA");
    EXPECT_EQ (service.getContext ("unitA"), nullptr);
    service.clearContexts();
    EXPECT_EQ (service.getContext ("unitB"), nullptr);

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
    version->addObserver ({ juce::StringArray { "name", "build" }, ModelObserverSpec::didChangeLate, log.record ("told") });

    context.commitTransaction(); // no batch: nothing
    EXPECT_TRUE (context.set ("name", "direct"));
    EXPECT_EQ (log.joined(), "told");
    log.clear();

    context.beginTransaction();
    context.beginTransaction(); // still one batch
    EXPECT_TRUE (context.set ("name", "batched"));
    EXPECT_TRUE (context.set ("build", 42));
    EXPECT_FALSE (context.set ("missing", 1));
    EXPECT_EQ (version->get ("name").toString(), "direct");
    context.commitTransaction();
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
    EXPECT_EQ (version->get<int> ("build"), 42);
}
