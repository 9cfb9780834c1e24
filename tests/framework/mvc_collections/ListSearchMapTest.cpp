/*
 * Checks the search maps that let a list find items by a property value through an index instead
 * of a scan. A flat map serves the list's own finders; a recursive one also covers nested lists
 * and is asked directly. The tests take a list through insertions, renames, removals and undo and
 * compare the answers after the steps, then count observers to see that replaced, removed or
 * destroyed maps leave none behind.
 */
#include "CollectionTestSupport.h"

#include "velmo_mvc/mvc/collections/ListSearchMap.h"

using namespace velmo::mvc;
using malvor::test::CollectionDocuments;
using malvor::test::labelsOf;

namespace
{
std::shared_ptr<ListModelNode> makeList (std::initializer_list<const char*> labels)
{
    auto list = CollectionDocuments::create<ListModelNode> ("colList.xml");
    for (auto label : labels)
        list->addListItem (CollectionDocuments::item (label), nullptr);
    return list;
}

// Sorted, because the holders of one key need not come back in list order.
juce::String labelsFound (ListModelNode& list, const juce::var& value)
{
    juce::StringArray labels;
    for (auto& item : list.findListItemsByProperty ("label", value))
        labels.add (item->get ("label").toString());
    labels.sort (false);
    return labels.joinIntoString (" ");
}

// Adds up a node's observers over the phases, for collections and for properties by name, so a
// test can compare totals before and after a map comes or goes.
size_t observerCount (ModelNode& node)
{
    size_t n = 0;
    for (auto& list : node.observable->collectionObservers)
        n += list.size();
    for (auto& byName : node.observable->propertyObservers)
        for (auto& [name, list] : byName)
            n += list.size();
    return n;
}
} // namespace

TEST (ListSearchMaps, FollowInsertRemoveValueChangeAndUndo)
{
    CollectionDocuments docs;
    auto list = makeList ({ "a", "b", "a" });
    list->addSearchMap ("label", false);
    // A plain pointer to the map inside the list; the test makes no use of it after
    // removeSearchMap.
    auto* map = list->getSearchMap ("label", false);
    ASSERT_NE (map, nullptr);

    EXPECT_EQ (list->findListItemsByProperty ("label", "a").size(), 2u);
    auto foundA = list->findListItemByProperty ("label", "a");
    // Two items share the key, and either may be the one the map gives.
    EXPECT_TRUE (foundA == list->getListItem (0) || foundA == list->getListItem (2));
    EXPECT_EQ (list->findListItemByProperty ("label", "c"), nullptr);

    // Insert, at once and in a transaction.
    list->addListItem (CollectionDocuments::item ("c"), nullptr);
    EXPECT_EQ (list->findListItemByProperty ("label", "c"), list->getListItem (3));

    ModelTransaction insert;
    auto d = CollectionDocuments::item ("d");
    list->addListItem (0, d, &insert);
    EXPECT_EQ (list->findListItemByProperty ("label", "d"), nullptr) << "not yet performed";
    insert.perform();
    EXPECT_EQ (list->findListItemByProperty ("label", "d"), d);
    insert.undo();
    EXPECT_EQ (list->findListItemByProperty ("label", "d"), nullptr);
    insert.perform();
    EXPECT_EQ (list->findListItemByProperty ("label", "d"), d) << "redo";

    // A value change moves the item to its new key; the last holder of a key takes the key away.
    auto b = list->findListItemByProperty ("label", "b");
    b->set ("label", "e");
    EXPECT_EQ (list->findListItemByProperty ("label", "b"), nullptr);
    EXPECT_FALSE (map->hasKey ("b"));
    EXPECT_EQ (list->findListItemByProperty ("label", "e"), b);

    ModelTransaction rename;
    b->set ("label", "f", &rename);
    rename.perform();
    EXPECT_EQ (labelsFound (*list, "f"), "f");
    EXPECT_EQ (labelsFound (*list, "e"), "");
    rename.undo();
    EXPECT_EQ (list->findListItemByProperty ("label", "e"), b);
    EXPECT_FALSE (map->hasKey ("f"));

    // Removal takes the item out of the index before the late phases hear of it.
    bool indexedWhenTold = true;
    list->addObserver (ModelObserverSpec (ModelObserverSpec::didChange, {},
                                          [&] (int) { indexedWhenTold = list->findListItemByProperty ("label", "c") != nullptr; }, {}));
    auto c = list->findListItemByProperty ("label", "c");
    list->removeListItem (c, nullptr);
    EXPECT_FALSE (indexedWhenTold);
    EXPECT_EQ (list->findListItemByProperty ("label", "c"), nullptr);

    // A clear in a transaction, and its undo.
    ModelTransaction clear;
    list->clearListItems (&clear);
    clear.perform();
    // The list held d, a, e and a at this point, so the clear takes out four items under three
    // keys.
    EXPECT_EQ (map->getNumKeys(), 0u);
    EXPECT_EQ (map->getNumIndexedItems(), 0u);
    clear.undo();
    EXPECT_EQ (labelsFound (*list, "a"), "a a");
    EXPECT_EQ (list->findListItemByProperty ("label", "e"), b);

    // Without a map the finder scans; the index no longer has a say.
    EXPECT_TRUE (list->removeSearchMap ("label", false));
    EXPECT_FALSE (list->removeSearchMap ("label", false));
    EXPECT_EQ (list->findListItemByProperty ("label", "e"), b);
}

TEST (ListSearchMaps, KeyFunctionsReplacementAndTeardown)
{
    CollectionDocuments docs;
    auto list = makeList ({ "x,y", "z" });
    // Taken before a map exists; the later totals are measured against it.
    const auto baseline = observerCount (*list) + observerCount (*list->getListItem (0));

    // Gives several keys for one value: "x,y" is indexed under "x" and under "y", but not under
    // the whole text.
    auto split = [] (const juce::var& value)
    {
        std::vector<juce::var> keys;
        for (auto& piece : juce::StringArray::fromTokens (value.toString(), ",", ""))
            keys.emplace_back (piece);
        return keys;
    };
    list->addSearchMap ("label", false, split);
    EXPECT_EQ (list->findListItemByProperty ("label", "x"), list->getListItem (0));
    EXPECT_EQ (list->findListItemByProperty ("label", "y"), list->getListItem (0));
    EXPECT_EQ (list->findListItemByProperty ("label", "x,y"), nullptr) << "no fallback scan once a map exists";

    // Replacing leaves one set of observers: two on the list, two per indexed item.
    list->addSearchMap ("label", false, split);
    // Two on the list and two on item 0 make the 4; observers left over from the first map would
    // push the total higher.
    EXPECT_EQ (observerCount (*list) + observerCount (*list->getListItem (0)), baseline + 4);

    list->removeSearchMap ("label", false);
    EXPECT_EQ (observerCount (*list) + observerCount (*list->getListItem (0)), baseline);

    // An item without the property is never indexed.
    list->addListItem (CollectionDocuments::item ("t", "colTaggedItem.xml"), nullptr);
    list->addSearchMap ("level", false);
    // Three items are in the list, but the one made from colTaggedItem.xml has no level.
    EXPECT_EQ (list->getSearchMap ("level", false)->getNumIndexedItems(), 2u);

    // Destroying the list takes the maps' observers off items that live on.
    auto survivor = list->getListItem (0);
    const auto before = observerCount (*survivor);
    list.reset();
    // The label map was removed earlier, so the two observers that must disappear are those of the
    // level map.
    EXPECT_EQ (observerCount (*survivor), before - 2);
    EXPECT_EQ (survivor->getParent(), nullptr);
}

TEST (ListSearchMaps, RecursiveMapsIndexNestedLists)
{
    CollectionDocuments docs;
    docs.add ("colFolder.xml", R"(<modelDefinition class="listModel">
                <properties><stringProperty id="label" default=""/></properties></modelDefinition>)");

    auto root = CollectionDocuments::create<ListModelNode> ("colFolder.xml");
    auto folder = CollectionDocuments::create<ListModelNode> ("colFolder.xml");
    // The folder is both a nested list and an item with a label, so the recursive map finds it as
    // well as its contents.
    folder->set ("label", "folder");
    root->addListItem (CollectionDocuments::item ("top"), nullptr);
    root->addListItem (folder, nullptr);
    folder->addListItem (CollectionDocuments::item ("inner"), nullptr);

    root->addSearchMap ("label", true);
    auto* map = root->getSearchMap ("label", true);
    EXPECT_EQ (map->findFirst ("inner"), folder->getListItem (0));
    EXPECT_EQ (map->findFirst ("folder"), folder);
    EXPECT_EQ (map->getNumObservedLists(), 2u);

    auto later = CollectionDocuments::item ("later");
    // The map observes the nested list too, so an insertion there reaches it without a change in
    // root itself.
    folder->addListItem (later, nullptr);
    EXPECT_EQ (map->findFirst ("later"), later);
    EXPECT_EQ (root->findListItemByProperty ("label", "later"), nullptr) << "the finders read flat maps only";

    // Taking the folder out drops its contents from the map and ends the watch on it, which leaves
    // root as the one observed list.
    root->removeListItem (folder, nullptr);
    EXPECT_EQ (map->findFirst ("inner"), nullptr);
    EXPECT_EQ (map->getNumObservedLists(), 1u);
}
