// Disconnecting a widget control over a multi-text label: the control leaves exactly the
// observers it registered, its table empties, its widget reference goes, and a model node
// that only its table held is destroyed during the disconnection.
#include "framework/controls/ControlsFixture.h"
#include "velmo_layout/MultiTextLabel.h"
#include "velmo_mvc_controllers/controls/WidgetControlBase.h"
#include "velmo_mvc/mvc/observers/ModelObserver.h"

namespace
{
using velmo::mvc::ModelNode;
using velmo::mvc::ModelObserverSpec;

/** A control over a multi-text label that watches every node it is given. */
struct WatchingLabelControl final : velmo::mvc::WidgetControlBase<velmo::layout::MultiTextLabel, velmo::mvc::MultiTextLabelControlDefinition>
{
    using WidgetControlBase::WidgetControlBase;
    // Counts only the late change notifications that come through watch(). The lambda captures the
    // raw this, so its observer must be gone before the control is destroyed.
    int heard = 0;

    void watch (const std::shared_ptr<ModelNode>& node, const juce::String& property)
    {
        // One test watches a node without calling connect(), so the flag is raised here and
        // disconnect() runs on a control that counts as connected.
        connected = true;
        addObserver (node, ModelObserverSpec (property, ModelObserverSpec::didChangeLate, [this] { ++heard; }));
    }
};

struct LabelControlDisconnectTest : malvor::test::ControlsFixture
{
    // Builds a node with a single integer property, count, which starts at 0. The caller gets the
    // strong reference; the test on node lifetime depends on nothing else keeping the node alive.
    std::shared_ptr<ModelNode> second()
    {
        documents.add ("twDisconnect.xml", R"(<modelDefinition class="model"><properties><intProperty id="count" default="0"/></properties></modelDefinition>)");
        return documents.create ("twDisconnect.xml");
    }
};

TEST_F (LabelControlDisconnectTest, LeavesExactlyItsTwoObserversAndEmptiesItsTable)
{
    const velmo::layout::Factory::BuilderCallbackArgs args { &manager->getLayoutFactory()->getAnimationManager(), {} };
    auto label = std::make_shared<velmo::layout::MultiTextLabel> (args);
    auto definition = definitionFor<velmo::mvc::MultiTextLabelControlDefinition> ("gain", label);
    auto control = std::make_shared<WatchingLabelControl> (definition, *owner);
    control->connect(); // watches the node of "gain"
    ASSERT_EQ (control->getWidget(), label.get());
    auto other = second();
    ASSERT_NE (other, nullptr);
    control->watch (other, "count");
    // One observer comes from connect() on "gain" and one from watch() on "count".
    ASSERT_EQ (control->getObserverCount(), 2u);

    // These observers are added directly to the nodes, so the control's table knows nothing of
    // them and must leave them in place.
    int othersHeard = 0;
    model()->addObserver (ModelObserverSpec ("gain", ModelObserverSpec::didChangeLate, [&] { ++othersHeard; }));
    other->addObserver (ModelObserverSpec ("count", ModelObserverSpec::didChangeLate, [&] { ++othersHeard; }));

    control->disconnect();
    EXPECT_FALSE (control->isConnected());
    EXPECT_EQ (control->getObserverCount(), 0u);
    // The local label still holds the widget, so a null here means the control dropped its
    // reference, not that the widget died.
    EXPECT_EQ (control->getWidget(), nullptr);

    // The comparison uses a snapshot instead of zero, so only notifications after the
    // disconnection can fail the test.
    const int heardBefore = control->heard;
    model()->set ("gain", 0.25);
    other->set ("count", 3);
    EXPECT_EQ (control->heard, heardBefore) << "the control's observer of the second node is gone";
    EXPECT_EQ (othersHeard, 2) << "the nodes' other observers stay";

    control->disconnect();
    EXPECT_EQ (control->getObserverCount(), 0u) << "a second disconnection only clears the flag";
}

TEST_F (LabelControlDisconnectTest, ANodeHeldOnlyByTheTableGoesDuringTheDisconnection)
{
    auto definition = definitionFor<velmo::mvc::MultiTextLabelControlDefinition> ("gain");
    auto control = std::make_shared<WatchingLabelControl> (definition, *owner);
    std::weak_ptr<ModelNode> watched;
    {
        auto node = second();
        ASSERT_NE (node, nullptr);
        control->watch (node, "count");
        // A weak reference can report the node's end without prolonging its life. When the block
        // closes, the local strong reference goes and the control's table is the last holder.
        watched = node;
    }
    EXPECT_FALSE (watched.expired()) << "the table's reference keeps it";
    control->disconnect();
    // The control itself is still alive here, so the node's end is the work of disconnect() and
    // not of the control's destruction.
    EXPECT_TRUE (watched.expired());
    EXPECT_EQ (control->getObserverCount(), 0u);
}
} // namespace
