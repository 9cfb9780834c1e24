/*
 * Exercises a view on its own, without a controller, and then a child view placed inside its
 * parent's view. The direct tests build a one-node layout tree, load it and check naming,
 * attachment and the answers given while nothing is loaded. The last test goes through
 * controllers, where the container name decides which component the child's root sits in.
 */
#include "VmlViewsFixture.h"

namespace malvor::test
{
namespace
{
using velmo::mvc::View;

struct ViewTest : VmlViewsFixture
{
    // The given name goes into the XML as it is, so it must not contain quotes or markup.
    juce::ValueTree layout (const juce::String& rootName) const
    {
        return juce::ValueTree::fromXml (R"(<layout><view name=")" + rootName + R"(" styleName="plain" bounds="rx:0px, ry:0px, w:10px, h:10px"/></layout>)");
    }

    void load (View& view, const juce::ValueTree& data) const
    {
        view.load ("viewTest.xml", data, *manager->getLayoutFactory(), "/", nullptr);
    }
};

TEST_F (ViewTest, AttachGivesTheRootANameUniqueAmongItsSiblings)
{
    juce::Component parent, first ("n"), second ("n_1");
    parent.addAndMakeVisible (first);
    parent.addAndMakeVisible (second);

    View view;
    load (view, layout ("n"));
    ASSERT_TRUE (view.isLoaded());
    view.attach (&parent);
    // "n" and "n_1" are taken by the siblings, so the suffix counts on to "n_2".
    EXPECT_EQ (view.getRootNode()->getName(), "n_2");
    EXPECT_EQ (view.getRootNode()->getParentComponent(), &parent);

    juce::Component other;
    view.attach (&other); // already placed: stays where it is
    EXPECT_EQ (view.getRootNode()->getParentComponent(), &parent);
    view.detach();
    EXPECT_FALSE (view.isAttached());
}

TEST_F (ViewTest, AnUnloadedViewAnswersEmptyAndLogs)
{
    View view;
    // Pairs a query, which returns true when the answer is the empty one, with the log line it
    // must leave. A null error means that the log is not checked.
    struct Case
    {
        std::function<bool()> empty;
        const char* error;
    };
    const Case cases[] { { [&view] { return ! view.getAnimationLayer().second; }, "View layout not loaded." },
                         { [&view] { return view.getRootNode() == nullptr; }, "View layout not loaded" },
                         { [&view] { return ! view.hasComponent ("x"); }, "hasComponent(x) view layout not loaded" },
                         { [&view] { return view.getComponent ("x") == nullptr; }, "getComponent(x) view layout not loaded" },
                         { [&view] { return view.getNodeBounds ("x").toString() == velmo::layout::BoundsSpec().toString(); }, nullptr } };
    for (const auto& c : cases)
    {
        log.clear();
        EXPECT_TRUE (c.empty());
        if (c.error != nullptr)
        {
            EXPECT_EQ (log.count (c.error), 1) << c.error;
        }
    }

    log.clear();
    // A default ValueTree is invalid and has its own message, distinct from that for a valid tree
    // of the wrong type below.
    load (view, {});
    EXPECT_EQ (log.count ("Cannot load invalid layout data!"), 1);
    load (view, layout ("n"));
    ASSERT_TRUE (view.isLoaded());
    load (view, juce::ValueTree ("notALayout"));
    EXPECT_FALSE (view.isLoaded()); // the old tree went with the failed load
    EXPECT_EQ (log.count ("Cannot load view layout!"), 1);
}

TEST_F (ViewTest, AChildWithoutItsContainerStaysDetached)
{
    addView ("viewParent.xml", R"(<view name="slot" styleName="plain"/>)");
    addView ("viewChild.xml", "");
    auto parent = makeController ("parent", "viewParent.xml");
    auto child = makeController ("child", "viewChild.xml", parent.get());
    // The child is added before the parent attaches, so attaching the parent brings the child up
    // with it, even though its layout text is empty.
    parent->addChild (child);
    parent->loadViewIfNeeded();
    parent->attachView (false);
    ASSERT_TRUE (child->isViewAttached());

    // The child is already attached, so a new container moves its root at once.
    child->setContainer ("slot");
    EXPECT_EQ (child->getView()->getRootNode()->getParentComponent(), parent->getComponent ("slot").get());

    // An unknown container does not leave the child in the old slot: it is detached, and the
    // failure is logged once.
    child->setContainer ("missing");
    EXPECT_FALSE (child->isViewAttached());
    EXPECT_EQ (log.count ("INVALID PARENT COMPONENT!"), 1);
}
} // namespace
} // namespace malvor::test
