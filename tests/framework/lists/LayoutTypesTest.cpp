// The list box and the tree view build from a layout file by their type names, take their
// setup attributes and their styles.
#include "ListsFixture.h"
#include "velmo_layout/ListBox.h"
#include "velmo_layout/Tree.h"
#include "velmo_layout/TreeView.h"

namespace
{
using namespace velmo::layout;

// The factory is constructed from rootView, so that member has to stay declared above it.
struct LayoutTypesTest : malvor::test::ListsFixture
{
    juce::Component rootView, parent;
    Factory factory { rootView };
    std::unique_ptr<Tree> tree;

    // A destructor body runs before the members are destroyed, so the tree goes while the factory
    // and the parent holding its root component still exist.
    ~LayoutTypesTest() override { tree.reset(); }
};

TEST_F (LayoutTypesTest, ListBoxAndTreeViewBuildFromALayout)
{
    rootView.setBounds (0, 0, 400, 300);
    parent.setBounds (0, 0, 400, 300);
    // Three styles share the name "plain", so a style has to be found by element type as well as
    // by name. The row height is set here and not in the layout, which makes the later check for
    // 24 a check of the style.
    factory.getSkinManager().loadSkins (juce::ValueTree::fromXml (R"(
        <skins name="Skins"><skin name="Default" defaultSkin="true"><colourPalette><colours/><defaultColours/></colourPalette>
          <styles><view name="plain"/><listBox name="plain" rowHeight="24"/><treeView name="plain"/></styles>
        </skin></skins>)"));
    tree = std::make_unique<Tree> ("fixture.xml", factory, juce::Identifier ("/"), nullptr, juce::ValueTree::fromXml (R"(
        <layout><view name="root" styleName="plain" bounds="rx:0%, ry:0%, w:100%, h:100%"><subviews>
          <listBox name="searchResults" styleName="plain" noItemsText="No results" hoverSelectsItem="true" bounds="rx:0px, ry:0px, w:200px, h:100px"/>
          <treeView name="browser" styleName="plain" indentSize="0" defaultOpen="true" multiSelect="false" openCloseButtonsVisible="false"
                    rootItemVisible="false" scrollBarThickness="5" bounds="rx:200px, ry:0px, w:200px, h:300px"/>
        </subviews></view></layout>)"));
    tree->load();
    // Stops the test before the root component is dereferenced on a failed load.
    ASSERT_TRUE (tree->isLoaded());
    parent.addAndMakeVisible (*tree->getRootComponent());
    tree->applySkin();
    tree->updateLayout();

    auto list = tree->getComponent<ListBox> ("searchResults");
    ASSERT_NE (list, nullptr);
    EXPECT_EQ (list->getNoItemsText(), "No results");
    EXPECT_EQ (list->getRowHeight(), 24);
    EXPECT_EQ (list->getProperties()["LayoutComponentId"].toString(), "ListBox");

    auto view = tree->getComponent<TreeView> ("browser");
    ASSERT_NE (view, nullptr);
    auto& inner = view->getTreeView();
    // Apart from multi-select, the layout's values differ from JUCE's defaults, so these checks
    // pass only if the attributes reached the inner tree view.
    EXPECT_EQ (inner.getIndentSize(), 0);
    EXPECT_TRUE (inner.areItemsOpenByDefault());
    EXPECT_FALSE (inner.isMultiSelectEnabled());
    EXPECT_FALSE (inner.areOpenCloseButtonsVisible());
    EXPECT_FALSE (inner.isRootItemVisible());
    EXPECT_EQ (inner.getViewport()->getScrollBarThickness(), 5);
    // The inner bounds are relative to the wrapper, so a full fit starts at 0, 0 although the
    // wrapper itself sits at x 200.
    EXPECT_EQ (inner.getBounds(), view->getLocalBounds());
}
} // namespace
