// The directory walks, the look-ups by key with their caches, references and the
// sidebar's tree paths, over a library built from the application's model documents.
#include "DirectoryFixture.h"

#include "app/state/DirectoryTraverser.h"
#include "app/state/ReferenceResolver.h"

using namespace malvor::test;
using velmo::malvor::common::DirectoryTraverser;
using velmo::malvor::common::ReferenceResolver;

namespace
{
// Adds nothing to the base fixture and only gives these tests a suite of their own. Each test
// builds the small tree it needs, since the expected results depend on the exact nesting and on
// the order in which folders are added.
class Traversal : public DirectoryFixture
{
};
} // namespace

TEST_F (Traversal, WalksDepthFirstAndAnswersHowItEnded)
{
    // A { B { C }, D }, with items a1 a2 in A, b1 in B, c1 in C, d1 in D.
    auto a = addFolder (section ("vcs"), "A");
    auto b = addFolder (a, "B");
    auto c = addFolder (b, "C");
    auto d = addFolder (a, "D");
    for (auto [folder, key] : { std::pair { a, "a1" }, { a, "a2" }, { b, "b1" }, { c, "c1" }, { d, "d1" } })
        addItem (folder, "irModel.xml", key);

    // The starting folder is left out of its own result, so a folder without subfolders gives an
    // empty list.
    EXPECT_EQ (keysOf (DirectoryTraverser::collectFolders (section ("vcs"))), "A,B,C,D");
    EXPECT_EQ (keysOf (DirectoryTraverser::collectFolders (c)), "");

    juce::StringArray visited;
    // Runs one walk from A and records the keys offered. The list is cleared first so that runs do
    // not mix, and a key is added before the answer is given, so the item that ends a walk is
    // recorded as well.
    const auto walk = [&] (std::function<DirectoryTraverser::Result (const juce::String&)> answer)
    {
        visited.clear();
        return DirectoryTraverser::traverseItems (a, [&] (std::shared_ptr<velmo::mvc::ModelNode> item)
        {
            visited.add (item->get ("key").toString());
            return answer (visited.strings.getLast());
        });
    };
    EXPECT_EQ (walk ([] (auto&) { return DirectoryTraverser::NoMatch; }), DirectoryTraverser::NoMatch);
    // A folder's own items come before those of its subfolders, and B's whole branch, c1 included,
    // comes before D.
    EXPECT_EQ (visited.joinIntoString (","), "a1,a2,b1,c1,d1");
    // A single Continue among NoMatch answers is enough to make the whole walk report Continue.
    // Only the result is checked here, not which items were offered after b1.
    EXPECT_EQ (walk ([] (auto& n) { return n == "b1" ? DirectoryTraverser::Continue : DirectoryTraverser::NoMatch; }), DirectoryTraverser::Continue);
    EXPECT_EQ (walk ([] (auto&) { return DirectoryTraverser::Stop; }), DirectoryTraverser::Stop);
    EXPECT_EQ (visited.joinIntoString (","), "a1");
    // The callback would answer Stop if it were called, so NoMatch shows that a null root offers
    // no item.
    EXPECT_EQ (DirectoryTraverser::traverseItems (nullptr, [] (auto) { return DirectoryTraverser::Stop; }), DirectoryTraverser::NoMatch);

    juce::StringArray folders;
    EXPECT_EQ (DirectoryTraverser::traverseFolders (a, [&] (std::shared_ptr<velmo::mvc::CollectionModelNode> f)
    {
        folders.add (f->get ("folderKey").toString());
        return f->get ("folderKey").toString() == "C" ? DirectoryTraverser::Stop : DirectoryTraverser::NoMatch;
    }), DirectoryTraverser::Stop);
    // Stop at C also ends the walk for the levels above it: D, the next child of A, is not
    // offered.
    EXPECT_EQ (folders.joinIntoString (","), "B,C") << "the root itself is not offered";
}

TEST_F (Traversal, FindsFoldersByKeyBelowTheRootOnly)
{
    auto local = addFolder (section ("vcs"), "local_vc_root", "library");
    auto first = addFolder (local, "twin");
    // A second folder with the same key, this time directly under the section. It is not kept in a
    // variable and is recognised at the end of the test by its position.
    addFolder (section ("vcs"), "twin");
    // The root is given a key so that the search for it below could succeed if the root were
    // compared too.
    section ("vcs")->set ("folderKey", "vcsRoot");

    EXPECT_EQ (DirectoryTraverser::findFolder ("local_vc_root", section ("vcs")), local);
    // The nested twin wins because the walk finishes the library's branch before it reaches the
    // later sibling. A level-by-level search would return the other one.
    EXPECT_EQ (DirectoryTraverser::findFolder ("twin", section ("vcs")), first) << "the first in depth-first order";
    EXPECT_EQ (DirectoryTraverser::findFolder ("vcsRoot", section ("vcs")), nullptr) << "the root is never a match";
    EXPECT_EQ (DirectoryTraverser::findFolder ("", section ("vcs")), nullptr);
    EXPECT_EQ (DirectoryTraverser::findFolder ("local_vc_root", nullptr), nullptr);
    EXPECT_EQ (DirectoryTraverser::findFolder ("local_vc_root", section ("irs")), nullptr) << "a cached folder outside the root is not answered";

    // A folder taken out of the tree is found no more.
    section ("vcs")->getSubModel<ListModelNode> ("subfolders")->removeListItem (local, nullptr);
    // The test still holds the removed folder, so a cached pointer to it would be alive. The
    // look-up must therefore check that the folder is still below the root, not merely that it
    // exists.
    EXPECT_EQ (DirectoryTraverser::findFolder ("local_vc_root", section ("vcs")), nullptr);
    local.reset();
    first.reset();
    // The remaining twin is identified by its parents: one step up is the section's list of
    // subfolders, two steps up the section itself. The nested twin would have the library folder
    // there.
    EXPECT_EQ (DirectoryTraverser::findFolder ("twin", section ("vcs"))->getParent()->getParent(), section ("vcs").get());
}

TEST_F (Traversal, AReferenceLookedUpFirstDoesNotStandInForTheLibraryItem)
{
    // The user's captures folder, beside the library, holds references carrying the library
    // captures' keys.
    auto library = addFolder (section ("vcs"), "local_vc_root", "library");
    auto user = addFolder (section ("vcs"), "1_q", "localUser");
    auto capture = addItem (library, "captureModel.xml", "k");
    auto reference = addReference (user, "k", capture);

    // Looking in the user's folder first puts the reference into the cache under the key it shares
    // with the capture.
    EXPECT_EQ (DirectoryTraverser::findItem ("k", user), reference);
    EXPECT_EQ (DirectoryTraverser::findItem ("k", user), reference) << "from the cache";
    // A cached entry counts only if it lies below the folder being searched. Here it does not, so
    // the library is walked and its capture takes the entry's place.
    EXPECT_EQ (DirectoryTraverser::findItem ("k", library), capture) << "the cached reference lies outside the library";
    EXPECT_EQ (DirectoryTraverser::findItem ("k", std::dynamic_pointer_cast<velmo::mvc::CollectionModelNode> (section ("vcs"))), capture) << "now the library's capture is cached";

    auto controller = makeController();
    // The result is dropped on purpose. The call makes the reference the cached entry again just
    // before the controller is asked for the local capture.
    DirectoryTraverser::findItem ("k", user);
    EXPECT_EQ (controller->findLocalVC ("k"), capture);

    // The same with the user's folder built below the library, as the unit reports it.
    DirectoryTraverser::clearCache();
    // With the reference's folder inside the library, checking that the cached entry lies below
    // the root no longer tells the two nodes apart. The local query must still answer with the
    // capture itself.
    auto nested = addFolder (library, "1_q/F", "localUser");
    auto nestedReference = addReference (nested, "k", capture);
    EXPECT_EQ (DirectoryTraverser::findItem ("k", nested), nestedReference);
    EXPECT_EQ (controller->findLocalVC ("k"), capture);
    EXPECT_EQ (DirectoryTraverser::findItem ("k", nested), nestedReference) << "the remembered target is not below that folder";
}

TEST_F (Traversal, ForgettingAFolderDropsTheKeysBelowIt)
{
    auto plugins = section ("pluginPresets");
    auto a = addFolder (plugins, "a");
    auto ab = addFolder (a, "a/b");
    auto other = addFolder (plugins, "ab");
    // These look-ups fill the folder cache as well as checking the tree, so there are entries to
    // forget below.
    for (const auto* key : { "a", "a/b", "ab" })
        ASSERT_NE (DirectoryTraverser::findFolder (key, plugins), nullptr);

    auto& cache = velmo::malvor::common::DirectoryRegistry::get().folderCache;
    // Forgetting "a" also drops "a/b", since that key continues with a separator. "ab" is a
    // sibling's key and has to survive.
    DirectoryTraverser::forgetFolder ("a");
    EXPECT_EQ (cache.count ("a"), 0u);
    EXPECT_EQ (cache.count ("a/b"), 0u);
    EXPECT_EQ (cache.count ("ab"), 1u) << "a key that merely begins with the same letters stays";

    // A search that finds nothing comes before the item is added. The miss must not keep the new
    // item from being found afterwards.
    DirectoryTraverser::findItem ("x", a);
    addItem (a, "presetModel.xml", "a/x");
    ASSERT_NE (DirectoryTraverser::findItem ("a/x", a), nullptr);
    DirectoryTraverser::forgetItem ("a/x");
    EXPECT_EQ (velmo::malvor::common::DirectoryRegistry::get().itemCache.count ("a/x"), 0u);
    DirectoryTraverser::clearCache();
    // "ab" was still cached up to this point, so an empty map shows that clearing reaches entries
    // the earlier call left in place.
    EXPECT_TRUE (cache.empty());
}

TEST_F (Traversal, ReferencesResolveToTheirTargetOrThemselves)
{
    auto favourites = addFolder (section ("presets"), "presetsFavorites", "favorites");
    // The target lives in a folder of its own and shares its key with the reference, so only
    // comparing pointers shows which node was returned.
    auto target = addItem (addFolder (section ("presets"), "list"), "presetModel.xml", "p");
    auto good = addReference (favourites, "p", target);
    auto dangling = addReference (favourites, "K", nullptr);
    auto plain = addItem (favourites, "presetModel.xml", "plain");

    LogCapture log;
    const ReferenceResolver resolver;
    EXPECT_EQ (resolver.resolve (good), target);
    EXPECT_EQ (resolver.resolve (plain), plain);
    EXPECT_EQ (resolver.resolve (nullptr), nullptr);
    // Checked before the dangling reference is resolved: a good reference, a plain item and null
    // all pass without a message.
    EXPECT_TRUE (log.linesWith ("Resolved a directory reference").isEmpty());
    // A reference without a target comes back as itself rather than as null, and the failure is
    // visible only in the log.
    EXPECT_EQ (resolver.resolve (dangling), dangling);
    EXPECT_EQ (log.count ("Resolved a directory reference with no target - key: K"), 1);
    EXPECT_TRUE (log.linesWith ("Resolved a directory reference")[0].contains ("ERROR"));
}
