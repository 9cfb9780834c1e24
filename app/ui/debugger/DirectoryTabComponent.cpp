/*
 * Shows the directory model as a tree beside editors for the selected node. Opening an item builds
 * its children, and from then on a list item follows insertions and removals in its list.
 * Selecting an item calls back into the tab, which fills one section with the node's properties
 * and, for a reference that resolves, a second one with the target's. The layout depends on how
 * many editors were made, so it is redone after filling. Teardown order matters: tree items go
 * before the tab, and panel components before their editors.
 */
#include "app/ui/debugger/DirectoryTabComponent.h"

#include "app/program/ModelService.h"
#include "app/services/ServiceProvider.h"

#include "velmo_mvc/mvc/collections/ArrayModelNode.h"
#include "velmo_mvc/mvc/collections/CollectionModelNode.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"
#include "velmo_mvc/mvc/model/ModelNode.h"
#include "velmo_mvc/mvc/properties/PropertyTypeModel.h"
#include "velmo_mvc_controllers/debug/DebuggerProperty.h"

namespace velmo::malvor::debugger
{
namespace
{
const juce::Colour selectedItemColour (0x301111ee);
constexpr int sectionInset = 6;
constexpr int titleHeight = 20;

// The property's presence makes a node a reference, whether or not it leads anywhere.
bool isReference (const mvc::ModelNode& node) { return node.hasProperty ("referencedModel"); }

// Null both for a node that is no reference and for a reference without a target.
std::shared_ptr<mvc::ModelNode> targetOf (const mvc::ModelNode& node)
{
    return isReference (node) ? mvc::PropertyTypeModel::getNode (node.get ("referencedModel")) : nullptr;
}

// The "name" property wins over the node's own name, even when its text is empty; "unnamed" stands
// in for an empty node name.
juce::String labelOf (const mvc::ModelNode& node)
{
    if (node.hasProperty ("name"))
        return node.get ("name").toString();
    const auto name = node.getName();
    return name.isEmpty() ? juce::String ("unnamed") : name;
}

// "a/b/c" becomes ".../c"; a key without a slash is kept whole.
juce::String shortenedKey (const juce::String& key)
{
    return key.containsChar ('/') ? ".../" + key.fromLastOccurrenceOf ("/", false, false) : key;
}

// The area less 6 pixels on every side: 100 wide gives 88. Anything under 13 wide or high gets 0,
// so no child receives a negative size.
juce::Rectangle<int> insideOf (juce::Rectangle<int> area)
{
    auto inside = area.reduced (sectionInset);
    if (area.getWidth() < 2 * sectionInset + 1)
        inside.setWidth (0);
    if (area.getHeight() < 2 * sectionInset + 1)
        inside.setHeight (0);
    return inside;
}

/** One node of the directory tree; its children are made the first time it opens. */
class DirectoryModelTreeViewItem : public juce::TreeViewItem
{
public:
    DirectoryModelTreeViewItem (DirectoryTabComponent& ownerTab, std::shared_ptr<mvc::ModelNode> shown)
        : owner (ownerTab), node (std::move (shown))
    {
    }

    // The observer's callbacks hold this item, so they must go before it does.
    ~DirectoryModelTreeViewItem() override
    {
        if (observing)
            node->removeObserver (listObserverId);
    }

    // Answers from the model, not from the child items, so the tree can offer to open an item
    // whose children are not built yet.
    bool mightContainSubItems() override
    {
        if (! node->subModels.empty())
            return true;
        auto* collection = dynamic_cast<mvc::CollectionModelNode*> (node.get());
        return collection != nullptr && collection->getNumItems() > 0;
    }

    void itemOpennessChanged (bool isNowOpen) override
    {
        if (! isNowOpen || childrenBuilt)
            return;
        // Set before building, so closing and reopening the item adds no duplicates. addSubItem
        // takes ownership of the new items.
        childrenBuilt = true;
        for (const auto& entry : node->subModels)
            if (entry.second != nullptr)
                addSubItem (new DirectoryModelTreeViewItem (owner, entry.second));
        if (auto* collection = dynamic_cast<mvc::CollectionModelNode*> (node.get()))
            for (const auto& element : collection->getItems())
                addSubItem (new DirectoryModelTreeViewItem (owner, element));
        // Observed after the present elements were added, so that these are not reported and added
        // once more. Before the first opening nothing is observed, as there are no child items to
        // keep in step.
        if (auto* list = dynamic_cast<mvc::ListModelNode*> (node.get()))
            observeListChanges (*list);
    }

    void paintItem (juce::Graphics& g, int width, int height) override
    {
        // The reference test comes first, so a reference is red whatever kind of node it is
        // otherwise; arrays are blue, lists green and the rest black.
        const auto colour = isReference (*node)                                   ? juce::Colours::darkred
                          : dynamic_cast<mvc::ArrayModelNode*> (node.get()) != nullptr ? juce::Colours::darkblue
                          : dynamic_cast<mvc::ListModelNode*> (node.get()) != nullptr  ? juce::Colours::darkgreen
                                                                                       : juce::Colours::black;
        g.setColour (colour);
        g.drawText (DirectoryTabComponent::getItemText (*node), 0, 0, width, height, juce::Justification::centredLeft, true);
    }

    void itemSelectionChanged (bool isNowSelected) override
    {
        if (isNowSelected)
            owner.showModelNode (node);
    }

private:
    void observeListChanges (mvc::ListModelNode& list)
    {
        // An insertion makes a child at the element's index, and a removal deletes the child at
        // that index. Capturing the list by reference holds because the item's shared pointer
        // keeps the same node alive.
        listObserverId = node->addObserver (mvc::ModelObserverSpec (
            mvc::ModelObserverSpec::didChangeLate,
            [this, &list] (int index)
            {
                if (auto element = list.getListItem (index))
                    addSubItem (new DirectoryModelTreeViewItem (owner, element), index);
            },
            [this] (int index) { removeSubItem (index, true); },
            [] {}));
        observing = true;
    }

    DirectoryTabComponent& owner;
    std::shared_ptr<mvc::ModelNode> node;
    bool childrenBuilt = false;
    unsigned long listObserverId = 0;
    bool observing = false;
};
} // namespace

DirectoryTabComponent::DirectoryTabComponent()
{
    setName ("Directory");
    nodeSection.title = std::make_unique<juce::Label> ("referenceSectionTitle", "REFERENCE NODE");
    targetSection.title = std::make_unique<juce::Label> ("targetSectionTitle", "RESOLVED TARGET");
    // Child components inherit this look, so the property editors made later get the dark colours
    // set below without being coloured one by one.
    setLookAndFeel (&lookAndFeel);

    for (auto* title : { nodeSection.title.get(), targetSection.title.get() })
        title->setColour (juce::Label::textColourId, juce::Colours::white);
    treeView.setColour (juce::TreeView::backgroundColourId, juce::Colours::lightgrey);
    treeView.setColour (juce::TreeView::linesColourId, juce::Colours::darkgrey);
    treeView.setColour (juce::TreeView::selectedItemBackgroundColourId, selectedItemColour);
    treeView.setDefaultOpenness (false);
    for (int id : { (int) juce::PropertyComponent::backgroundColourId, (int) juce::TextEditor::backgroundColourId, (int) juce::ComboBox::backgroundColourId,
                     (int) juce::Slider::backgroundColourId, (int) juce::Slider::textBoxBackgroundColourId })
        lookAndFeel.setColour (id, juce::Colours::black);
    for (int id : { (int) juce::PropertyComponent::labelTextColourId, (int) juce::TextEditor::textColourId, (int) juce::ComboBox::textColourId,
                     (int) juce::ToggleButton::textColourId, (int) juce::Slider::textBoxTextColourId })
        lookAndFeel.setColour (id, juce::Colours::white);
    for (int id : { (int) juce::TextEditor::outlineColourId, (int) juce::TextEditor::focusedOutlineColourId, (int) juce::ComboBox::outlineColourId,
                     (int) juce::Slider::textBoxOutlineColourId })
        lookAndFeel.setColour (id, juce::Colours::grey);

    addAndMakeVisible (treeView);
    addAndMakeVisible (*nodeSection.title);
    addAndMakeVisible (nodeSection.panel);
    addAndMakeVisible (*targetSection.title);
    addAndMakeVisible (targetSection.panel);
    // The second section stays hidden until a reference with a target is selected.
    targetSection.title->setVisible (false);
    targetSection.panel.setVisible (false);

    rebuildTree();
}

DirectoryTabComponent::~DirectoryTabComponent()
{
    // TreeView does not own its root item, so it has to let go of it before the item is deleted.
    treeView.setRootItem (nullptr);
    rootItem.reset();
    for (auto* section : { &nodeSection, &targetSection })
    {
        // The panel owns and deletes the property components, which belong to the editors'
        // objects, so it is emptied while those still exist.
        section->panel.clear();
        section->editors.clear();
    }
    // A component may not keep a look and feel that is destroyed before it, and this one is a
    // member.
    setLookAndFeel (nullptr);
}

void DirectoryTabComponent::rebuildTree()
{
    // The old root is detached before it is deleted, and the tree stays empty if any link of the
    // chain below is missing.
    treeView.setRootItem (nullptr);
    rootItem.reset();

    auto* provider = ServiceProvider::getInstanceWithoutCreating();
    auto* models = provider != nullptr ? provider->getModelService() : nullptr;
    auto* main = models != nullptr ? models->getMainModel() : nullptr;
    auto directory = main != nullptr ? main->getSubModel ("directory") : nullptr;
    if (directory == nullptr)
        return;

    rootItem = std::make_unique<DirectoryModelTreeViewItem> (*this, directory);
    treeView.setRootItem (rootItem.get());
    // Opening the root runs itemOpennessChanged, which builds the first level; deeper levels wait
    // until they are opened.
    rootItem->setOpen (true);
}

juce::String DirectoryTabComponent::getItemText (const mvc::ModelNode& node)
{
    if (isReference (node))
    {
        const auto prefix = "REF [" + shortenedKey (node.get ("key").toString()) + "] -> ";
        if (const auto target = targetOf (node))
            return prefix + labelOf (*target) + " (" + target->getTypeIdentifier().toString() + ")";
        // A reference without a target still shows its key, so it can be told from others.
        return prefix + "HOLLOW";
    }
    return "[" + labelOf (node) + "]: " + node.getTypeIdentifier().toString();
}

// Fills both sections and then lays out again. A null target still goes through
// populatePropertyPanel, which empties the second section, so no editors of an earlier target stay
// connected while it is hidden.
void DirectoryTabComponent::showModelNode (std::shared_ptr<mvc::ModelNode> node)
{
    populatePropertyPanel (node, nodeSection);
    const auto reference = node != nullptr && isReference (*node);
    nodeSection.title->setText (reference ? juce::String ("REFERENCE NODE")
                                          : "NODE: " + (node != nullptr ? node->getTypeIdentifier().toString() : juce::String()),
                                juce::dontSendNotification);

    const auto target = node != nullptr ? targetOf (*node) : nullptr;
    targetVisible = target != nullptr;
    targetSection.title->setVisible (targetVisible);
    targetSection.panel.setVisible (targetVisible);
    populatePropertyPanel (target, targetSection);
    resized();
}

void DirectoryTabComponent::populatePropertyPanel (const std::shared_ptr<mvc::ModelNode>& node, PropertySection& section)
{
    section.panel.clear();
    section.editors.clear();
    if (node == nullptr)
        return;

    juce::Array<juce::PropertyComponent*> components;
    for (const auto& name : node->getPropertyNames())
    {
        // The referenced node is shown by the target section, so it gets no editor here.
        if (name == "referencedModel")
            continue;
        auto editor = mvc::createDebuggerProperty (name, node);
        editor->connectToModel();
        // The component pointer is taken before the editor moves into the map. The panel then owns
        // the component and the map owns the editor, which is why both are cleared together, panel
        // first.
        components.add (editor->component);
        section.editors[name] = std::move (editor);
    }
    section.panel.addProperties (components, 10);
}

// Leaves an 8 pixel margin and gives the tree 55 percent of the rest. A width of 816 leaves 800:
// 440 for the tree, an 8 pixel gap and 352 for the right column. Both inner sizes stop at 0 in a
// tiny window.
void DirectoryTabComponent::resized()
{
    const auto bounds = getLocalBounds();
    const auto fullHeight = juce::jmax (0, bounds.getHeight() - 16);
    const auto inner = juce::jmax (0, bounds.getWidth() - 16);
    const auto treeWidth = inner * 55 / 100;
    treeArea = { bounds.getX() + 8, bounds.getY() + 8, treeWidth, fullHeight };

    const auto gap = juce::jmin (inner - treeWidth, 8);
    const auto columnX = bounds.getX() + 8 + treeWidth + gap;
    const auto columnWidth = inner - treeWidth - gap;
    if (! targetVisible)
    {
        nodeSection.area = { columnX, bounds.getY() + 8, columnWidth, fullHeight };
        targetSection.area = {};
    }
    else
    {
        // The first section gets 30 pixels per editor plus 32, capped at the full height, and the
        // target gets what remains. Three editors make 122, so a height of 500 leaves 378 for the
        // target.
        const auto nodeHeight = juce::jmin (fullHeight, 30 * (int) nodeSection.editors.size() + 32);
        nodeSection.area = { columnX, bounds.getY() + 8, columnWidth, nodeHeight };
        targetSection.area = { columnX, bounds.getY() + 8 + nodeHeight, columnWidth, fullHeight - nodeHeight };
    }

    treeView.setBounds (insideOf (treeArea));
    for (auto* section : { &nodeSection, &targetSection })
    {
        if (section == &targetSection && ! targetVisible)
            continue;
        auto inside = insideOf (section->area);
        // The title takes the top 20 pixels, or less if the box is lower, and the panel gets the
        // remainder.
        section->title->setBounds (inside.removeFromTop (juce::jmin (titleHeight, inside.getHeight())));
        section->panel.setBounds (inside);
    }
    repaint();
}

// Draws the boxes behind the children from the areas that resized worked out; resized ends with a
// repaint so the two agree.
void DirectoryTabComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
    g.setColour (juce::Colours::lightgrey);
    g.fillRect (treeArea);
    g.setColour (juce::Colours::grey);
    g.drawRect (treeArea, 2);
    for (auto* section : { &nodeSection, &targetSection })
    {
        if (section == &targetSection && ! targetVisible)
            continue;
        g.setColour (juce::Colours::black);
        g.fillRect (section->area);
        g.setColour (juce::Colours::grey);
        g.drawRect (section->area, 2);
    }
}
} // namespace velmo::malvor::debugger
