/*
 * Tests the model debugger's tree, property panel and state files on a small model: a root with
 * three properties and a list of leaf nodes. The tree is filled a second late through the layout
 * clock, which the fixture replaces with one the tests step by hand. From then on list changes
 * reach the tree items, selecting an item decides which node the panel shows, and the root item
 * saves and loads its state as XML through scripted dialogs.
 */
#include "DebugPanelsFixture.h"

#include "support/LayoutStepClock.h"
#include "support/ScriptedFileChooser.h"

#include "velmo_mvc_controllers/debug/DebuggerProperty.h"
#include "velmo_mvc_controllers/debug/ModelDebugger.h"
#include "velmo_mvc_controllers/debug/ModelPropertyPanel.h"
#include "velmo_mvc_controllers/debug/ModelTreeViewItem.h"

#include "velmo_mvc/mvc/collections/ListModelNode.h"

using namespace velmo::mvc;
using namespace malvor::test;

namespace
{
// Installs the stepped clock for one test and registers three linked definitions: the root names
// the list as its submodel, and the list names the leaf as its element.
struct ModelDebuggerFixture : ::testing::Test
{
    ModelDebuggerFixture()
    {
        velmo::layout::LayoutClock::setInterfaceClock (&clock);
        docs.add ("debugTreeLeaf.xml", debugNodeDefinition);
        docs.add ("debugTreeList.xml", R"(<modelDefinition class="listModel" elementDefinition="debugTreeLeaf.xml"/>)");
        // zeta stands before alpha so that sorted order differs from declared order, and cpuLoad
        // is there to be left out by the panel.
        docs.add ("debugTreeRoot.xml", R"(<modelDefinition class="model"><properties>
            <intProperty id="zeta" default="1"/><intProperty id="alpha" default="2"/><doubleProperty id="cpuLoad" default="0"/>
            </properties><submodels><submodel id="items" definition="debugTreeList.xml"/></submodels></modelDefinition>)");
    }
    // The destructor's body runs before the members go, so LayoutClock lets go of the clock while
    // it still exists.
    ~ModelDebuggerFixture() override { velmo::layout::LayoutClock::setInterfaceClock (nullptr); }

    // Needs a tree that has its root item, so the clock must have been stepped by 1000 first.
    // Until then getRootItem returns null and must not be dereferenced.
    ModelTreeViewItem& rootItem (ModelDebugger& debugger) { return dynamic_cast<ModelTreeViewItem&> (*debugger.getTreeView().getRootItem()); }

    LayoutStepClock clock;
    ModelDocuments docs;
};
} // namespace

TEST_F (ModelDebuggerFixture, TreeLabelsFollowTheListAndThePanelShowsSortedEditors)
{
    auto root = docs.create ("debugTreeRoot.xml");
    auto list = root->getSubModel<ListModelNode> ("items");
    ASSERT_NE (list, nullptr);
    for (int i = 0; i < 3; ++i)
        list->addListItem (docs.create ("debugTreeLeaf.xml"), nullptr);

    ModelDebugger debugger ([root] { return root; });
    EXPECT_EQ (debugger.getTreeView().getRootItem(), nullptr) << "the tree shows a second later";
    clock.step (1000);
    auto& panel = debugger.getPropertyPanel();
    EXPECT_EQ (panel.getNodeName(), "default, no nodeNameArgument");
    juce::StringArray shown;
    // The editors are keyed by property id, and the order of this loop is the order compared
    // below.
    for (const auto& entry : panel.getEditors())
        shown.add (entry.first);
    EXPECT_EQ (shown.joinIntoString (","), "alpha,zeta"); // sorted, cpuLoad never shown

    auto& listItem = dynamic_cast<ModelTreeViewItem&> (*rootItem (debugger).getSubItem (0));
    ASSERT_EQ (listItem.getNumSubItems(), 3);
    // An element's label starts with its index, hence [2] for the third. Props(10) counts cpuLoad
    // too, while the panel shows nine editors for the same kind of node.
    EXPECT_TRUE (dynamic_cast<ModelTreeViewItem&> (*listItem.getSubItem (2)).getLabel().startsWith ("[2][unnamed]: model - Props(10), Submodels(0)"));
    EXPECT_EQ (rootItem (debugger).getLabel(), "[unnamed]: model - Props(3), Submodels(1)");

    // The list's changes show in place.
    auto second = list->getListItem (1);
    // The former second element moves to index 0. Comparing nodes shows that the right item went,
    // which the count alone would not.
    list->removeListItem (0, nullptr);
    ASSERT_EQ (listItem.getNumSubItems(), 2);
    EXPECT_EQ (dynamic_cast<ModelTreeViewItem&> (*listItem.getSubItem (0)).getNode(), second);
    auto inserted = docs.create ("debugTreeLeaf.xml");
    list->addListItem (1, inserted, nullptr);
    ASSERT_EQ (listItem.getNumSubItems(), 3);
    EXPECT_EQ (dynamic_cast<ModelTreeViewItem&> (*listItem.getSubItem (1)).getNode(), inserted);

    // Selecting an element shows it, with its node's name as header.
    listItem.getSubItem (1)->setSelected (true, true);
    // The panel follows a selection at once, without a step of the clock.
    EXPECT_EQ (panel.getNode(), inserted);
    EXPECT_EQ (panel.getEditors().count ("cpuLoad"), 0u);
    EXPECT_EQ (panel.getEditors().size(), 9u);
}

TEST_F (ModelDebuggerFixture, ARootThatComesLateShowsInThePanelASecondLater)
{
    std::shared_ptr<ModelNode> root;
    int asked = 0;
    // Captures by reference, so a root assigned later is what the next call returns.
    ModelDebugger debugger ([&] { ++asked; return root; });
    EXPECT_EQ (debugger.getTreeView().getRootItem(), nullptr);
    EXPECT_EQ (debugger.getPropertyPanel().getNode(), nullptr);

    root = docs.create ("debugTreeRoot.xml");
    // 999 and then 1 make up the full 1000: the first step must show nothing, the second triggers
    // the retry.
    clock.step (999);
    EXPECT_EQ (debugger.getPropertyPanel().getNode(), nullptr);
    clock.step (1);
    // The panel's one retry shows the root; the tree's asked too late and stays empty.
    EXPECT_EQ (debugger.getPropertyPanel().getNode(), root);
    EXPECT_EQ (debugger.getTreeView().getRootItem(), nullptr);
    // A root shown by the retry has the header "root", whereas one present from the start has the
    // default text seen in the test above.
    EXPECT_EQ (debugger.getPropertyPanel().getNodeName(), "root");
    clock.step (5000); // no further retries
    // Two is the least possible: the early request that got null and the retry that got the root.
    EXPECT_GE (asked, 2);
}

TEST_F (ModelDebuggerFixture, StateXmlRoundTripsAndACancelledDialogWritesNothing)
{
    TemporaryFolder folder;
    auto root = docs.create ("debugTreeRoot.xml");
    auto script = std::make_shared<FileChooserScript>();
    ModelDebugger debugger ([root] { return root; });
    clock.step (1000);
    debugger.setFileChooserFactory ([script] { return std::make_unique<ScriptedFileChooser> (script); });

    // Cancelled: nothing written.
    rootItem (debugger).saveStateXml();
    // The script has no answer yet, which acts as a cancelled dialog. Emptying the queue gives a
    // wrong write the chance to happen before the folder is inspected.
    ASSERT_TRUE (drainMessageQueue());
    ASSERT_EQ (script->requests.size(), 1u);
    EXPECT_EQ (script->requests[0].mode, velmo::IFileChooser::Mode::save);
    EXPECT_EQ (script->requests[0].title, "Select a location to save the model state XML");
    EXPECT_EQ (folder.get().getNumberOfChildFiles (juce::File::findFiles), 0);

    const auto file = folder.getChildFile ("state.xml");
    script->answer = { file };
    // 11 differs from the default of 2, so a load that merely reset the property would not pass
    // for a restored value.
    root->set ("alpha", 11);
    rootItem (debugger).saveStateXml();
    ASSERT_TRUE (runMessageLoopUntil ([&] { return file.existsAsFile(); }));
    EXPECT_TRUE (file.loadFileAsString().startsWith ("<?xml"));

    // Change, then load back: the saved value returns and the open editor follows.
    root->set ("alpha", 99);
    rootItem (debugger).loadStateXml();
    ASSERT_TRUE (runMessageLoopUntil ([&] { return root->get<int> ("alpha") == 11; }));
    EXPECT_EQ (script->requests.back().mode, velmo::IFileChooser::Mode::open);
    EXPECT_EQ (script->requests.back().startFolder, file); // the last file chosen
    EXPECT_EQ ((int) debugger.getPropertyPanel().getEditors().at ("alpha")->value->getValue(), 11);

    // A file without the attribute leaves the property as it is; a file that is no XML changes nothing.
    file.replaceWithText ("<whatever zeta=\"5\"/>");
    // Set to 4 so that a load which put back the default 2 or the earlier 11 would show. The
    // file's root tag has an unrelated name and its zeta is still taken.
    root->set ("alpha", 4);
    rootItem (debugger).loadStateXml();
    // The arrival of zeta marks the load as done; checking alpha any earlier would prove nothing.
    ASSERT_TRUE (runMessageLoopUntil ([&] { return root->get<int> ("zeta") == 5; }));
    EXPECT_EQ (root->get<int> ("alpha"), 4);
    file.replaceWithText ("not xml <");
    rootItem (debugger).loadStateXml();
    // No change is expected that could be waited for, so the queue is drained to let the load run
    // its course.
    ASSERT_TRUE (drainMessageQueue());
    EXPECT_EQ (root->get<int> ("zeta"), 5);
}
