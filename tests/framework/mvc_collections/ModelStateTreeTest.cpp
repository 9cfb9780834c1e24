/*
 * Checks how a model node is written to a value tree and read back. Writing walks properties,
 * sub-models, arrays and lists, optionally keeping just what carries a tag; reading takes such a
 * tree back into a node, directly or through a transaction, and leaves locked properties alone.
 * The helpers build one state model with sample values and turn trees into name lists, so the
 * tests can compare structure and order as text. The last test covers how children are matched to
 * array elements and how mixed lists find the definition of an item.
 */
#include "CollectionTestSupport.h"

#include "velmo_mvc/mvc/state/ModelStateTree.h"

using namespace velmo::mvc;
using malvor::test::CollectionDocuments;
using malvor::test::labelsOf;

namespace
{
const juce::Identifier preset { "preset" };

// Builds one state model with a case for each rule tested: names that differ in case alone, tagged
// and untagged properties, a lock through a sub-model and one on the node itself, a fixed array, a
// list with one element definition and a mixed list. colStateItem.xml carries the tag on its root,
// and the labels of its items are saved along with the tagged values.
void addStateDocuments (CollectionDocuments& docs)
{
    docs.add ("colStateSub.xml", R"(<modelDefinition class="model"><properties>
                <boolProperty id="locked" default="false"/>
                <stringProperty id="note" default="" tags="preset"/>
              </properties></modelDefinition>)")
        .add ("colStateItem.xml", R"(<modelDefinition class="model" tags="preset"><properties>
                <stringProperty id="label" default=""/>
              </properties></modelDefinition>)")
        .add ("colStateList.xml", R"(<modelDefinition class="listModel" elementDefinition="colStateItem.xml"/>)")
        .add ("colStateArray.xml", R"(<modelDefinition class="arrayModel" elementDefinition="colStateItem.xml" numElements="3"/>)")
        .add ("colState.xml", R"(<modelDefinition class="model"><properties>
                <stringProperty id="beta" default="b" tags="preset"/>
                <stringProperty id="Alpha" default="A" tags="preset"/>
                <intProperty id="alpha" default="1" tags="preset" lockedToProperty="settings:locked,ignored"/>
                <stringProperty id="Zed" default="z"/>
                <boolProperty id="ownLock" default="false"/>
                <stringProperty id="selfLocked" default="s" tags="preset" lockedToProperty="ownLock"/>
              </properties><submodels>
                <submodel id="settings" definition="colStateSub.xml"/>
                <submodel id="grid" definition="colStateArray.xml"/>
                <submodel id="items" definition="colStateList.xml"/>
                <submodel id="Mixed" definition="colMixedList.xml"/>
              </submodels></modelDefinition>)");
}

// Keeps the order of the tree, so comparing the text also checks the order of writing.
juce::String propertyNamesOf (const juce::ValueTree& tree)
{
    juce::StringArray names;
    for (int i = 0; i < tree.getNumProperties(); ++i)
        names.add (tree.getPropertyName (i).toString());
    return names.joinIntoString (" ");
}

juce::String childTypesOf (const juce::ValueTree& tree)
{
    juce::StringArray types;
    for (const auto& child : tree)
        types.add (child.getType().toString());
    return types.joinIntoString (" ");
}

// Fills the list and the array but leaves the mixed list empty, which the check on left-out
// sub-models relies on.
std::shared_ptr<ModelNode> makeState()
{
    auto node = CollectionDocuments::create ("colState.xml");
    auto items = node->getSubModel<ListModelNode> ("items");
    for (auto label : { "one", "two" })
        items->addListItem (CollectionDocuments::item (label, "colStateItem.xml"), nullptr);
    auto grid = node->getSubModel<ArrayModelNode> ("grid");
    for (int i = 0; i < 3; ++i)
        grid->getItemUnchecked (i)->set ("label", "g" + juce::String (i));
    return node;
}
} // namespace

TEST (ModelStateTrees, WritingNamesSortsAndChoosesByTag)
{
    CollectionDocuments docs;
    addStateDocuments (docs);
    auto node = makeState();

    auto all = ModelNode::writeState (*node, {}, "root");
    EXPECT_EQ (all.getType().toString(), "root");
    // Capitals sort before small letters, so "Zed" comes ahead of "alpha", and "Alpha" and "alpha"
    // stay two entries.
    EXPECT_EQ (propertyNamesOf (all), "Alpha Zed alpha beta ownLock selfLocked");
    EXPECT_EQ (all["alpha"].toString(), "1");
    // A boolean var would turn into "0" here, so "false" shows that the value was stored as text.
    EXPECT_EQ (all["ownLock"].toString(), "false");

    auto subModels = all.getChildWithName ("subModels");
    EXPECT_EQ (childTypesOf (subModels), "grid items settings") << "an empty mixed list writes nothing and is left out";
    EXPECT_EQ (childTypesOf (subModels.getChildWithName ("grid").getChildWithName ("arrayElements")), "_0 _1 _2");
    EXPECT_EQ (childTypesOf (subModels.getChildWithName ("items").getChildWithName ("items")), "item item");

    auto tagged = ModelNode::writeState (*node, preset, {});
    // Zed and ownLock lack the tag and drop out; naming a lock property does not keep alpha and
    // selfLocked from being written.
    EXPECT_EQ (propertyNamesOf (tagged), "Alpha alpha beta selfLocked");
    EXPECT_EQ (propertyNamesOf (tagged.getChildWithName ("subModels").getChildWithName ("settings")), "note");

    auto untagged = ModelNode::writeState (*node, "nothingCarriesThis", {});
    EXPECT_EQ (untagged.getNumProperties(), 0);
    // Empty sub-model elements are left out; an array always writes one child per element.
    EXPECT_EQ (childTypesOf (untagged.getChildWithName ("subModels")), "grid");
    // This node has no holder to take a name from, so the name is empty.
    EXPECT_EQ (ModelStateTree::nameForNode (*node), "");

    // Names taken from the holder: sub-model name, array position, list kind.
    EXPECT_EQ (ModelNode::writeState (*node->getSubModel ("settings"), {}).getType().toString(), "settings");
    auto grid = node->getSubModel<ArrayModelNode> ("grid");
    EXPECT_EQ (ModelNode::writeState (*grid->getItemUnchecked (2), {}).getType().toString(), "_2");
    auto items = node->getSubModel<ListModelNode> ("items");
    // Items of a list with one element definition share the name "item", whatever their index.
    EXPECT_EQ (ModelNode::writeState (*items->getListItem (1), {}).getType().toString(), "item");
}

// Writes by tag from one node and reads into another of the same definition through a transaction,
// so nothing may change before perform, and undo must bring back the former values and list.
TEST (ModelStateTrees, ARoundTripRestoresTaggedValuesSubModelsArraysAndLists)
{
    CollectionDocuments docs;
    addStateDocuments (docs);
    auto node = makeState();
    // Set away from the default "b", so a restored value can be told from an untouched one.
    node->set ("beta", "saved");
    node->set ("Zed", "untagged");
    node->getSubModel ("settings")->set ("note", "kept");
    const auto saved = ModelNode::writeState (*node, preset, {});

    auto other = CollectionDocuments::create ("colState.xml");
    // A tagged item with an empty label, there to be replaced by the two saved ones.
    other->getSubModel<ListModelNode> ("items")->addListItem (CollectionDocuments::factory().createModel ("colStateItem.xml"), nullptr);

    ModelTransaction transaction;
    EXPECT_TRUE (ModelNode::readState (*other, saved, preset, &transaction));
    EXPECT_EQ (other->get ("beta").toString(), "b") << "recorded, not yet performed";
    transaction.perform();

    EXPECT_EQ (other->get ("beta").toString(), "saved");
    EXPECT_EQ (other->get ("Zed").toString(), "z") << "untagged properties are neither written nor read";
    EXPECT_EQ (other->getSubModel ("settings")->get ("note").toString(), "kept");
    EXPECT_EQ (labelsOf (*other->getSubModel<ListModelNode> ("items")), "one two") << "tagged items replaced";
    EXPECT_EQ (labelsOf (*other->getSubModel<ArrayModelNode> ("grid")), "g0 g1 g2");
    for (auto& item : other->getSubModel<ListModelNode> ("items")->getItems())
        EXPECT_EQ (item->getParent(), other->getSubModel ("items").get());

    transaction.undo();
    EXPECT_EQ (other->get ("beta").toString(), "b");
    EXPECT_EQ (labelsOf (*other->getSubModel<ListModelNode> ("items")), "");
    // The count is needed here: the old item's label is empty, so the label text alone would look
    // the same for an empty list.
    EXPECT_EQ (other->getSubModel<ListModelNode> ("items")->getNumItems(), 1);
}

TEST (ModelStateTrees, LocksHoldPropertiesAgainstReadingAndTaggedReset)
{
    CollectionDocuments docs;
    addStateDocuments (docs);
    auto node = makeState();
    // The values are text, as in a written state; "42" must still arrive as the integer 42 once
    // alpha is unlocked.
    juce::ValueTree state ("state");
    state.setProperty ("alpha", "42", nullptr).setProperty ("beta", "read", nullptr).setProperty ("selfLocked", "read", nullptr);

    // Locks alpha through "settings:locked", the sub-model's name followed by its property. The
    // next line does the same for selfLocked, whose lock is named without a path.
    node->getSubModel ("settings")->set ("locked", true);
    node->set ("ownLock", true);
    EXPECT_TRUE (ModelNode::isLocked (*node, *node->getPropertyDefinition ("alpha")));
    EXPECT_FALSE (ModelNode::isLocked (*node, *node->getPropertyDefinition ("beta")));

    // The result is true although two of the three values are held back; beta was still read.
    EXPECT_TRUE (ModelNode::readState (*node, state, preset, nullptr));
    EXPECT_EQ ((int) node->get ("alpha"), 1) << "locked through a sub-model path (text after the comma ignored)";
    EXPECT_EQ (node->get ("selfLocked").toString(), "s") << "locked by a property of its own node";
    EXPECT_EQ (node->get ("beta").toString(), "read");

    // The tagged reset leaves locked and untagged properties alone.
    node->set ("beta", "x");
    node->set ("Zed", "y");
    node->resetPropertyToDefault (preset, true, nullptr);
    EXPECT_EQ (node->get ("beta").toString(), "b");
    EXPECT_EQ (node->get ("Zed").toString(), "y");

    node->getSubModel ("settings")->set ("locked", false);
    node->set ("ownLock", false);
    // The locks are looked up at the time of reading, so the same state now gets through in full.
    EXPECT_TRUE (ModelNode::readState (*node, state, preset, nullptr));
    EXPECT_EQ ((int) node->get ("alpha"), 42);
    EXPECT_EQ (node->get ("selfLocked").toString(), "read");
}

TEST (ModelStateTrees, ElementContainersReadByPositionAndByDefinitionName)
{
    CollectionDocuments docs;
    addStateDocuments (docs);
    auto grid = CollectionDocuments::create<ArrayModelNode> ("colStateArray.xml");

    // Two children for three elements; an empty child is skipped.
    juce::ValueTree state ("grid");
    // The child names x and y differ from the "_0" and "_1" that writing uses, which is harmless
    // because children are matched to elements by position.
    juce::ValueTree container ("arrayElements");
    container.appendChild (juce::ValueTree ("x").setProperty ("label", "first", nullptr), nullptr);
    container.appendChild (juce::ValueTree ("y"), nullptr);
    state.appendChild (container, nullptr);
    grid->getItemUnchecked (1)->set ("label", "stays");
    EXPECT_TRUE (ModelNode::readState (*grid, state, {}, nullptr));
    // The second element keeps its value because its child is empty, the third because it has no
    // child; the third's empty label leaves the space at the end.
    EXPECT_EQ (labelsOf (*grid), "first stays ");
    EXPECT_FALSE (ModelNode::readState (*grid, juce::ValueTree ("grid"), {}, nullptr)) << "no container, no properties";

    // A mixed list names each item's definition and reads it back from that name.
    auto mixed = CollectionDocuments::create<ListModelNode> ("colMixedList.xml");
    mixed->addListItem (CollectionDocuments::item ("named"), nullptr);
    // A named item is written under its name, an unnamed one under an underscore and its index,
    // here "_1".
    mixed->getListItem (0)->setName ("first");
    mixed->addListItem (CollectionDocuments::item ("anonymous", "colTaggedItem.xml"), nullptr);
    auto written = ModelNode::writeState (*mixed, {});
    auto elements = written.getChildWithName ("listElements");
    EXPECT_EQ (childTypesOf (elements), "first _1");
    EXPECT_EQ (elements.getChild (1)["_xml_"].toString(), "colTaggedItem.xml");

    auto copy = CollectionDocuments::create<ListModelNode> ("colMixedList.xml");
    EXPECT_TRUE (ModelNode::readState (*copy, written, {}, nullptr));
    EXPECT_EQ (labelsOf (*copy), "named anonymous");
    EXPECT_EQ (copy->getListItem (1)->definition->name, "colTaggedItem.xml");

    // Children whose definition cannot be had are skipped.
    elements.getChild (0).setProperty ("_xml_", "colUnknown.xml", nullptr);
    EXPECT_TRUE (ModelNode::readState (*copy, written, {}, nullptr));
    // copy held two items before this read. They were replaced, so the skipped child does not
    // leave its old item behind.
    EXPECT_EQ (labelsOf (*copy), "anonymous");

    // Items with nothing to write leave no container.
    EXPECT_FALSE (ModelNode::writeState (*copy, "nothingCarriesThis").getChildWithName ("listElements").isValid());

    // A definition name that is a path or a pattern is refused, not looked up.
    {
        malvor::test::LogCapture log;
        elements.getChild (0).setProperty ("_xml_", "../colItem.xml", nullptr);
        elements.getChild (1).setProperty ("_xml_", "*.xml", nullptr);
        // The call still returns true with both children refused, and the item from the former
        // read is gone.
        EXPECT_TRUE (ModelNode::readState (*copy, written, {}, nullptr));
        EXPECT_EQ (copy->getNumItems(), 0);
        EXPECT_EQ (log.count ("INVALID LIST ELEMENT DEFINITION NAME ../colItem.xml"), 1);
        EXPECT_EQ (log.count ("INVALID LIST ELEMENT DEFINITION NAME *.xml"), 1);
    }
}
