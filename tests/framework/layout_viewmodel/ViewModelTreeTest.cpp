// View models follow the component tree: a node child's view model is a sub-model of its
// parent's under the child's name, through renames, moves and removals.
#include "ProbeNode.h"
#include "velmo_layout/TreeComponent.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using velmo::mvc::ViewModel;

class Node : public velmo::mvc::TreeComponent<juce::Component>
{
public:
    explicit Node (const juce::String& name) : TreeComponent (malvor::test::probeBuilderArgs())
    {
        setName (name);
        createViewModel();
    }
};

class ViewModelTree : public ::testing::Test
{
protected:
    static std::shared_ptr<velmo::mvc::ModelNode> sub (Node& parent, const juce::String& name)
    {
        return parent.getViewModel()->getSubModel (name);
    }

    Node left { "left" }, right { "right" }, knob { "knob" };
};

TEST_F (ViewModelTree, AChildsViewModelMovesWithTheChild)
{
    left.addAndMakeVisible (knob);
    EXPECT_EQ (sub (left, "knob"), knob.getViewModel());
    EXPECT_EQ (knob.getViewModel()->getParent(), left.getViewModel().get());

    right.addAndMakeVisible (knob); // taken from one parent to the other
    EXPECT_EQ (sub (left, "knob"), nullptr);
    EXPECT_EQ (sub (right, "knob"), knob.getViewModel());

    right.removeChildComponent (&knob);
    EXPECT_EQ (sub (right, "knob"), nullptr);
    EXPECT_EQ (knob.getViewModel()->getParent(), nullptr);

    // Components that are not nodes have no place in the view-model tree.
    juce::Component plain;
    plain.setName ("plain");
    left.addAndMakeVisible (plain);
    EXPECT_EQ (left.getViewModel()->subModels.size(), 0u);
}

TEST_F (ViewModelTree, EachParentHoldsTheViewModelsOfExactlyItsNodeChildren)
{
    // Children added one after another, then moved, reordered and deleted, with the two
    // parents' changes interleaved: after every step each parent's view model holds
    // the view models of the node children it has then, and no others.
    std::vector<std::unique_ptr<Node>> nodes;
    for (const auto* name : { "a", "b", "c", "d" })
        nodes.push_back (std::make_unique<Node> (name));
    juce::Component plain;
    const auto expectChildren = [this] (Node& parent, std::vector<Node*> expected, const char* step) {
        SCOPED_TRACE (step);
        EXPECT_EQ (parent.getViewModel()->subModels.size(), expected.size());
        for (auto* child : expected)
        {
            EXPECT_EQ (sub (parent, child->getName()), child->getViewModel()) << child->getName();
            EXPECT_EQ (child->getViewModel()->getParent(), parent.getViewModel().get()) << child->getName();
        }
    };
    auto &a = *nodes[0], &b = *nodes[1], &c = *nodes[2], &d = *nodes[3];

    left.addAndMakeVisible (a);
    left.addAndMakeVisible (plain);
    left.addAndMakeVisible (b);
    right.addAndMakeVisible (knob);
    left.addAndMakeVisible (c);
    expectChildren (left, { &a, &b, &c }, "added one after another");
    expectChildren (right, { &knob }, "added to the other parent meanwhile");

    right.addAndMakeVisible (b);
    left.addAndMakeVisible (d);
    expectChildren (left, { &a, &c, &d }, "one moved away, one added");
    expectChildren (right, { &knob, &b }, "one moved in");

    a.toBack();
    left.addAndMakeVisible (plain, 0);
    right.addAndMakeVisible (c);
    expectChildren (left, { &a, &d }, "reordered, one moved away");
    expectChildren (right, { &knob, &b, &c }, "one more moved in");

    nodes[3].reset();
    Node e ("e");
    left.addAndMakeVisible (e);
    expectChildren (left, { &a, &e }, "one deleted, one added");
}

TEST_F (ViewModelTree, AChildInsertedBeforeTheLastOrAddedAfterAnUntoldRemovalIsSeen)
{
    // Each add here has one child more than the last look: only an append may be taken as
    // one, not an insertion, nor an add that follows a removal JUCE did not tell of.
    Node a ("a"), b ("b"), c ("c"), d ("d");
    left.addAndMakeVisible (a);
    left.addAndMakeVisible (b);
    left.addAndMakeVisible (c, 1);
    EXPECT_EQ (sub (left, "c"), c.getViewModel()) << "inserted before the last child";
    EXPECT_EQ (sub (left, "b"), b.getViewModel());

    left.removeChildComponent (&a); // off screen: the parent is not told
    left.addAndMakeVisible (d);
    EXPECT_EQ (sub (left, "d"), d.getViewModel()) << "added after an untold removal";
    EXPECT_EQ (sub (left, "a"), nullptr);
    EXPECT_EQ (left.getViewModel()->subModels.size(), 3u);
}

TEST_F (ViewModelTree, AChildTakenAwayAndGivenBackIsUnderItsParentAgain)
{
    // Off screen, as here, JUCE tells the parent nothing of the removal itself.
    left.addAndMakeVisible (knob);
    left.removeChildComponent (&knob);
    EXPECT_EQ (sub (left, "knob"), nullptr);
    left.addAndMakeVisible (knob);
    EXPECT_EQ (sub (left, "knob"), knob.getViewModel()) << "removed and added again";
    EXPECT_EQ (knob.getViewModel()->getParent(), left.getViewModel().get());

    right.addAndMakeVisible (knob);
    left.addAndMakeVisible (knob);
    EXPECT_EQ (sub (left, "knob"), knob.getViewModel()) << "moved away and back";
    EXPECT_EQ (sub (right, "knob"), nullptr);
    EXPECT_EQ (left.getViewModel()->subModels.size(), 1u);
}

TEST_F (ViewModelTree, RenamingMovesTheViewModelToTheNewName)
{
    left.addAndMakeVisible (knob);

    knob.setName ("gain"); // on the component
    EXPECT_EQ (sub (left, "knob"), nullptr);
    EXPECT_EQ (sub (left, "gain"), knob.getViewModel());
    EXPECT_EQ (knob.getViewModel()->get ("name").toString(), "gain");
    EXPECT_EQ (knob.getViewModel()->getName(), "gain");

    knob.getViewModel()->set ("name", "level"); // through the view model
    EXPECT_EQ (knob.getName(), "level");
    EXPECT_EQ (sub (left, "gain"), nullptr);
    EXPECT_EQ (sub (left, "level"), knob.getViewModel());
    EXPECT_EQ (knob.getViewModel()->getName(), "level");
    EXPECT_EQ (left.getViewModel()->subModels.size(), 1u);
}

TEST_F (ViewModelTree, AChildDeletedWhileAttachedLeavesNothingBehind)
{
    auto doomed = std::make_unique<Node> ("doomed");
    std::weak_ptr<ViewModel> doomedModel = doomed->getViewModel();
    left.addAndMakeVisible (*doomed);
    left.addAndMakeVisible (knob);
    ASSERT_NE (sub (left, "doomed"), nullptr);

    doomed.reset();
    EXPECT_EQ (sub (left, "doomed"), nullptr);
    EXPECT_TRUE (doomedModel.expired());
    EXPECT_EQ (sub (left, "knob"), knob.getViewModel());

    // Visibility, enablement and alpha changes made on the component reach its view model.
    knob.setVisible (false);
    knob.setEnabled (false);
    knob.setAlpha (0.0f);
    const auto model = knob.getViewModel();
    EXPECT_FALSE ((bool) model->get ("visible"));
    EXPECT_FALSE ((bool) model->get ("enabled"));
    EXPECT_EQ ((double) model->get ("alpha"), 0.0);
}
} // namespace
