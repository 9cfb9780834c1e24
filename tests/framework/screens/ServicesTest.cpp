#include "ScreensFixture.h"

#include "velmo_mvc/mvc/observers/ModelObserver.h"

namespace malvor::test
{
namespace
{
using velmo::mvc::ViewController;

struct ServicesTest : ScreensFixture
{
};

class NamingController : public ViewController
{
public:
    using ViewController::ViewController;

    void registerActions() override
    {
        registerAction ("taken", [] (const ActionArguments&) {});
        result = registerActionForNames ({ "first", "taken", "third" }, [this] (const ActionArguments&) { ++runs; });
    }

    bool result = true;
    int runs = 0;
};

TEST_F (ServicesTest, ActionsUnderSeveralNamesStopAtTheFirstTakenName)
{
    addView ("svNames.xml", R"(<view name="svBody" styleName="plain"/>)");
    auto controller = std::make_shared<NamingController> (*manager, nullptr, "namer", "svNames.xml");
    controller->loadViewIfNeeded();

    EXPECT_FALSE (controller->result);
    EXPECT_EQ (log.count ("INVALID DATA MAP! Key: taken was not found!"), 1);
    EXPECT_TRUE (controller->performAction ("first", {}));
    EXPECT_FALSE (controller->performAction ("third", {}));
    EXPECT_EQ (controller->runs, 1);
}

TEST_F (ServicesTest, ObservationKeepsNodesAliveOnlyWhenAskedAndTagsNeedALoadedView)
{
    addView ("svTags.xml", R"(<view name="tagged" styleName="plain"/>)");
    auto controller = makeController ("observer", "svTags.xml");
    auto node = in();
    const auto owners = node.use_count();

    int changes = 0;
    velmo::mvc::ModelObserverSpec levelObserver ("level", velmo::mvc::ModelObserverSpec::didChangeImmediate, [&changes] { ++changes; });
    const auto [id, registered] = controller->observeModel (node, levelObserver, 0);
    EXPECT_TRUE (registered);
    EXPECT_EQ (node.use_count(), owners);
    EXPECT_EQ (controller->getModelObserverIds (node.get()), std::vector<unsigned long> { id });
    controller->observeModel (node, levelObserver, 1);
    EXPECT_EQ (node.use_count(), owners + 1);
    EXPECT_FALSE (controller->retainModel (node.get(), 1)); // already kept
    node->set ("level", 7.0);
    EXPECT_EQ (changes, 2);
    controller->removeModelObservers (node.get());
    EXPECT_TRUE (controller->getModelObserverIds (node.get()).empty());

    // Tags: nothing before a load, remembered for no later load; -1 for what the view lacks.
    controller->setViewTag (5);
    controller->loadViewIfNeeded();
    EXPECT_EQ (controller->getComponentTag ("tagged"), -1);
    controller->setViewTag (9);
    EXPECT_EQ (controller->getComponentTag ("tagged"), 9);
    EXPECT_EQ (controller->getComponentTag ("absent"), -1);
    EXPECT_EQ (log.count ("CANNOT FIND LAYOUT NODE: absent"), 1);
}
} // namespace
} // namespace malvor::test
