/*
 * Checks how the directory tab labels model nodes and lays out its sections. The fixture registers
 * three small model definitions, a target, a reference and a plain node, and the tests build nodes
 * from them. A plain node fills one section, while a reference adds a second one below for the
 * node it resolves to. The tab is given a fixed size so that the areas can be compared with exact
 * numbers.
 */
#include "app/ui/debugger/DirectoryTabComponent.h"

#include "support/ModelDocuments.h"
#include "support/TestSupport.h"

#include "velmo_mvc/mvc/properties/PropertyTypeModel.h"
#include "velmo_mvc_controllers/debug/DebuggerProperty.h"

#include <gtest/gtest.h>

using namespace malvor::test;
using velmo::malvor::debugger::DirectoryTabComponent;
using velmo::mvc::ModelNode;

namespace
{
struct DirectoryTabFixture : ::testing::Test
{
    DirectoryTabFixture()
    {
        docs.add ("dbgDirTarget.xml", R"(<modelDefinition class="model"><properties>
                    <stringProperty id="name" default="X"/><intProperty id="size" default="3"/></properties></modelDefinition>)")
            .add ("dbgDirRef.xml", R"(<modelDefinition class="model"><properties>
                    <stringProperty id="key" default=""/><modelProperty id="referencedModel"/><boolProperty id="flag" default="false"/>
                    </properties></modelDefinition>)")
            .add ("dbgDirPlain.xml", R"(<modelDefinition class="model"><properties><intProperty id="a" default="1"/></properties></modelDefinition>)");
    }

    std::shared_ptr<ModelNode> reference (const juce::String& key, std::shared_ptr<ModelNode> target)
    {
        auto node = docs.create ("dbgDirRef.xml");
        node->set ("key", key);
        // With a null target the property is left unset, which is the case shown as HOLLOW.
        if (target != nullptr)
            node->set ("referencedModel", velmo::mvc::PropertyTypeModel::makeValue (std::move (target)));
        return node;
    }

    ModelDocuments docs;
};
} // namespace

TEST_F (DirectoryTabFixture, ItemsNameReferencesByTheirShortKeyAndWhatTheyResolveTo)
{
    auto target = docs.create ("dbgDirTarget.xml");
    // Only the last part of a key with slashes is shown, so "a/b/c" becomes ".../c", while "k"
    // stays as it is.
    EXPECT_EQ (DirectoryTabComponent::getItemText (*reference ("a/b/c", target)), "REF [.../c] -> X (model)");
    EXPECT_EQ (DirectoryTabComponent::getItemText (*reference ("k", nullptr)), "REF [k] -> HOLLOW");

    auto plain = docs.create ("dbgDirPlain.xml");
    EXPECT_EQ (DirectoryTabComponent::getItemText (*plain), "[unnamed]: model");
    plain->setName ("folder");
    EXPECT_EQ (DirectoryTabComponent::getItemText (*plain), "[folder]: model");
    EXPECT_EQ (DirectoryTabComponent::getItemText (*target), "[X]: model"); // a "name" property over the node's name
}

TEST_F (DirectoryTabFixture, APlainNodeShowsOneSectionAndAReferenceItsTargetBelow)
{
    DirectoryTabComponent tab; // no service provider: the tree stays empty
    EXPECT_EQ (tab.getTreeView().getRootItem(), nullptr);
    tab.setSize (800, 600);

    tab.showModelNode (docs.create ("dbgDirPlain.xml"));
    EXPECT_EQ (tab.getNodeSection().title->getText(), "NODE: model");
    EXPECT_FALSE (tab.isTargetVisible());
    EXPECT_FALSE (tab.getTargetSection().panel.isVisible());
    // The lone section takes the full height of 600 less a margin of 8 at the top and at the
    // bottom.
    EXPECT_EQ (tab.getNodeSection().area.getHeight(), 600 - 16);

    auto target = docs.create ("dbgDirTarget.xml");
    auto ref = reference ("a/b/c", target);
    tab.showModelNode (ref);
    EXPECT_EQ (tab.getNodeSection().title->getText(), "REFERENCE NODE");
    ASSERT_TRUE (tab.isTargetVisible());
    EXPECT_EQ (tab.getTargetSection().title->getText(), "RESOLVED TARGET");
    // The reference property gets no editor, since its target has its own section. That leaves
    // two, key and flag.
    EXPECT_EQ (tab.getNodeSection().editors.count ("referencedModel"), 0u);
    ASSERT_EQ (tab.getNodeSection().editors.size(), 2u);
    // Two editors of 30 plus 32 give a height of 92. The section starts at x = 447 and is 345
    // wide, ending at 792, which is 8 short of the tab's right edge.
    EXPECT_EQ (tab.getNodeSection().area, juce::Rectangle<int> (8 + 431 + 8, 8, 784 - 431 - 8, 30 * 2 + 32));
    // The target section starts at 100, directly below the node section.
    EXPECT_EQ (tab.getTargetSection().area.getY(), 8 + 92);
    EXPECT_EQ (tab.getTargetSection().editors.size(), 2u);

    // The editors follow the nodes they show.
    target->set ("size", 9);
    // The tab was not asked to show the node again, so the 9 can only come from the editor
    // following the change.
    EXPECT_EQ ((int) tab.getTargetSection().editors.at ("size")->value->getValue(), 9);
}
