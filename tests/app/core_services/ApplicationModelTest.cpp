/*
 * Checks the application model that ModelFactory builds from the embedded XML documents, and the
 * ModelService that works on it. Both tests get their root from makeApplicationModel, which
 * registers the resource lookup and the model types before it asks the factory for the tree. The
 * first test inspects the bare tree. The second hands such a root to a service and compares
 * pointers between the two, so the service has to work on that very tree and not on a copy.
 */
#include "Product/Resources/ApplicationResources.h"
#include "app/core/ApplicationEnums.h" // the enumerations the main model's documents name
#include "app/program/ModelService.h"
#include "app/program/ProgramModelTypes.h"
#include "support/LogCapture.h"
#include "velmo_core/data/Resources.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"
#include "velmo_mvc/mvc/model/ModelDefinition.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"

#include <gtest/gtest.h>

using velmo::malvor::ModelService;
using velmo::mvc::ListModelNode;
using velmo::mvc::ModelFactory;

namespace
{
/** The application model as the manager builds it, from the embedded documents. */
std::shared_ptr<velmo::mvc::ModelNode> makeApplicationModel()
{
    // The initialiser of a function-local static runs on the first call and not again, so the
    // second test does not add the resource function twice. It has to finish before createModel,
    // which needs the documents and the node types they name.
    static const bool registered = []
    {
        velmo::data::Resources::getInstance()->addNamedResourceFunction (velmo::malvor::getApplicationResource);
        velmo::malvor::registerProgramModelTypes(); // the main model holds the repository and the program
        return true;
    }();
    juce::ignoreUnused (registered);
    return ModelFactory::getInstance()->createModel (juce::String ("applicationModel.xml"));
}
} // namespace

TEST (ApplicationModel, IsAListWithTheMainModelAndTheLastDeviceName)
{
    // Created ahead of the model, so that errors logged while the tree is built are part of what
    // the last check reads.
    malvor::test::LogCapture log;
    auto root = makeApplicationModel();
    ASSERT_NE (root, nullptr);
    EXPECT_NE (dynamic_cast<ListModelNode*> (root.get()), nullptr);
    EXPECT_EQ (root->getTypeIdentifier().toString(), "listModel");
    ASSERT_TRUE (root->hasProperty ("lastConnectedDeviceName"));
    EXPECT_TRUE (root->get ("lastConnectedDeviceName").isString());
    EXPECT_EQ (root->get ("lastConnectedDeviceName").toString(), "");
    ASSERT_NE (root->getSubModel ("main"), nullptr);
    EXPECT_EQ (root->getSubModel ("main")->getPath(), "/main");
    EXPECT_TRUE (log.linesWith ("ERROR").isEmpty()) << log.lines().joinIntoString ("\n");
}

TEST (ApplicationModel, ModelServiceAnswersFromTheEmbeddedDocuments)
{
    auto root = makeApplicationModel();
    ASSERT_NE (root, nullptr);
    ModelService service (root);

    ASSERT_NE (service.getMainModel(), nullptr);
    EXPECT_EQ (service.getMainModel(), root->getSubModel ("main").get());
    // Written through the service's root context and read back from the tree, which proves that
    // both reach the same node.
    EXPECT_TRUE (service.getRootContext()->set ("lastConnectedDeviceName", "Malvor One"));
    EXPECT_EQ (root->get ("lastConnectedDeviceName").toString(), "Malvor One");

    // Unit models are made from "mainModel.xml" and kept as items of the root list.
    auto* list = dynamic_cast<ListModelNode*> (root.get());
    ASSERT_NE (list, nullptr);
    service.addContext ("unit-1");
    // The repeated name is deliberate: three calls with two distinct names must leave two list
    // items.
    service.addContext ("unit-1");
    service.addContext ("unit-2");
    auto* first = service.getContext ("unit-1");
    ASSERT_NE (first, nullptr);
    ASSERT_NE (first->getModel(), nullptr);
    EXPECT_EQ (first->getModel()->definition->name, "mainModel.xml");
    EXPECT_NE (first->getModel(), service.getMainModel());
    ASSERT_EQ (list->getNumItems(), 2);
    EXPECT_EQ (list->getItemUnchecked (0).get(), first->getModel());

    service.removeContext ("unit-1");
    // A fatal check, because the unchecked read of index 0 needs an item to be there. With
    // "unit-1" gone, "unit-2" has moved from index 1 to index 0.
    ASSERT_EQ (list->getNumItems(), 1);
    EXPECT_EQ (list->getItemUnchecked (0).get(), service.getContext ("unit-2")->getModel());
    service.clearContexts();
    EXPECT_EQ (list->getNumItems(), 0);
    EXPECT_NE (service.getMainModel(), nullptr); // the fixed sub-model is no list item
}
