// The directory walks over a small folder tree, and the folder lookups by key.
#include "LibraryFixture.h"

#include "support/ModelDocuments.h"

#include "app/state/DirectoryTraverser.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"

using namespace malvor::test;
using velmo::malvor::common::DirectoryTraverser;
using velmo::mvc::ListModelNode;
using velmo::mvc::ModelNode;

namespace
{
// Builds small folder trees from model definitions made for these tests and checks the order, the
// stopping and the answers of the directory walks, then the lookup of a folder by key. Tree
// registers the definitions before any node is made from them; folder() makes a new folder, and
// fill() also serves a list that exists already, such as the one in a section. A folder's items
// are its own list entries, while the folders below it sit in the list of its "subfolders"
// submodel.
struct Tree
{
    Tree()
    {
        prepareModelKinds();
        // The subfolders list is a plain list without a subfolders submodel of its own; if its
        // definition named the folder's again, the definitions would nest without end.
        documents.add ("libraryTestFolder.xml", R"(<modelDefinition class="listModel">
              <properties><stringProperty id="key" default=""/></properties>
              <submodels><submodel id="subfolders" definition="libraryTestSubfolders.xml"/></submodels>
            </modelDefinition>)")
            .add ("libraryTestSubfolders.xml", R"(<modelDefinition class="listModel"/>)")
            .add ("libraryTestItem.xml", R"(<modelDefinition class="model"><properties><stringProperty id="name" default=""/></properties></modelDefinition>)")
            .add ("libraryTestSection.xml", R"(<modelDefinition class="model"><submodels><submodel id="vcs" definition="libraryTestFolder.xml"/></submodels></modelDefinition>)");
    }

    std::shared_ptr<ListModelNode> folder (const juce::String& key, const juce::StringArray& items, const std::vector<std::shared_ptr<ListModelNode>>& below = {})
    {
        auto made = std::dynamic_pointer_cast<ListModelNode> (documents.create ("libraryTestFolder.xml"));
        EXPECT_NE (made, nullptr);
        made->set ("key", key, nullptr);
        fill (*made, items, below);
        return made;
    }

    void fill (ListModelNode& target, const juce::StringArray& items, const std::vector<std::shared_ptr<ListModelNode>>& below)
    {
        for (const auto& name : items)
        {
            auto item = documents.create ("libraryTestItem.xml");
            item->set ("name", name, nullptr);
            target.addListItem (item, nullptr);
        }
        auto subfolders = std::dynamic_pointer_cast<ListModelNode> (target.getSubModel ("subfolders"));
        for (const auto& child : below)
            subfolders->addListItem (child, nullptr);
    }

    ModelDocuments documents;
};

juce::String keys (const DirectoryTraverser::Folders& folders)
{
    juce::StringArray out;
    for (const auto& f : folders)
        out.add (f->get ("key").toString());
    return out.joinIntoString (",");
}
} // namespace

TEST (DirectoryTraverser, OrdersAndAnswers)
{
    Tree tree;
    // A { B { C }, D }, with items a1 a2 in A, b1 in B, c1 in C, d1 in D.
    auto a = tree.folder ("A", { "a1", "a2" }, { tree.folder ("B", { "b1" }, { tree.folder ("C", { "c1" }) }), tree.folder ("D", { "d1" }) });

    // Depth first: C, which lies in B, comes before B's sibling D, and the starting folder A is
    // left out.
    EXPECT_EQ (keys (DirectoryTraverser::collectSubfolders (a)), "B,C,D");
    EXPECT_EQ (keys (DirectoryTraverser::collectSubfolders (tree.folder ("leaf", {}))), "");

    juce::StringArray visited;
    const auto walk = [&] (std::function<DirectoryTraverser::Result (const juce::String&)> answer)
    {
        visited.clear();
        return DirectoryTraverser::traverseItems (a, [&] (std::shared_ptr<ModelNode> item)
        {
            visited.add (item->get ("name").toString());
            return answer (visited.strings.getLast());
        });
    };
    EXPECT_EQ (walk ([] (auto&) { return DirectoryTraverser::goOn; }), DirectoryTraverser::goOn);
    EXPECT_EQ (visited.joinIntoString (","), "a1,a2,b1,c1,d1");
    // One goOnCounted is enough for the whole walk to answer it, although c1 and d1 answer goOn
    // afterwards.
    EXPECT_EQ (walk ([] (auto& n) { return n == "b1" ? DirectoryTraverser::goOnCounted : DirectoryTraverser::goOn; }), DirectoryTraverser::goOnCounted);
    EXPECT_EQ (walk ([] (auto&) { return DirectoryTraverser::stop; }), DirectoryTraverser::stop);
    EXPECT_EQ (visited.joinIntoString (","), "a1") << "stopped before any subfolder";
    // Without a folder the visitor is not called; if it were, the answer here would be stop.
    EXPECT_EQ (DirectoryTraverser::traverseItems (nullptr, [] (auto) { return DirectoryTraverser::stop; }), DirectoryTraverser::goOn);

    juce::StringArray folders;
    EXPECT_EQ (DirectoryTraverser::traverseFolders (a, [&] (std::shared_ptr<velmo::mvc::CollectionModelNode> f)
    {
        folders.add (f->get ("key").toString());
        return f->get ("key").toString() == "C" ? DirectoryTraverser::stop : DirectoryTraverser::goOn;
    }), DirectoryTraverser::stop);
    // The stop at C reaches through B up to the top, so D is not visited.
    EXPECT_EQ (folders.joinIntoString (","), "B,C") << "the root itself is not visited";
}

TEST (DirectoryTraverser, FindsFoldersInASection)
{
    Tree tree;
    auto root = tree.documents.create ("libraryTestSection.xml");
    auto captures = std::dynamic_pointer_cast<ListModelNode> (root->getSubModel ("vcs"));
    ASSERT_NE (captures, nullptr);
    auto local = tree.folder ("local_vc_root", {});
    tree.fill (*captures, {}, { tree.folder ("factory", {}), local });

    DirectoryTraverser traverser;
    EXPECT_EQ (traverser.findFolderInSection (root, "local_vc_root", "vcs"), local);
    EXPECT_EQ (traverser.findFolderInSection (root, "local_vc_root", "vcs"), local) << "from the cache";
    EXPECT_EQ (traverser.findFolderInSection (root, "nowhere", "vcs"), nullptr);
    // The section defines only the submodel "vcs". Asking for one it lacks gives null, just as an
    // unknown key does in the line before.
    EXPECT_EQ (traverser.findFolderInSection (root, "local_vc_root", "irs"), nullptr);

    // A folder taken out of the tree is no longer found there.
    std::dynamic_pointer_cast<ListModelNode> (captures->getSubModel ("subfolders"))->removeListItem (local, nullptr);
    // The variable local still keeps the node alive, so a cache that only asked whether the node
    // exists would answer it here. The cached folder has to be checked against the tree.
    EXPECT_EQ (traverser.findFolderInSection (root, "local_vc_root", "vcs"), nullptr);
}
