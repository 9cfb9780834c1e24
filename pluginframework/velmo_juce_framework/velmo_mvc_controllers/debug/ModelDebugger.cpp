/*
 * Shows a model as a tree beside an editor panel for one node. Selecting a tree item passes its
 * node through the debugger to the property panel, which drops its old editors and builds new
 * ones. Tree and panel both get the root from the debugger, which asks its provider while it holds
 * none. When no root is there yet, each side sets up one retry on the layout clock. List and
 * dynamic items observe their nodes, so children come and go with the model, while menu commands
 * exchange a node's state with an XML file.
 */
#include "velmo_mvc_controllers/debug/ModelDebugger.h"

#include "velmo_mvc_controllers/debug/DebuggerProperty.h"
#include "velmo_mvc_controllers/debug/ModelPropertyPanel.h"
#include "velmo_mvc_controllers/debug/ModelTreeViewItem.h"

#include "velmo_core/gui/NativeFileChooser.h"
#include "velmo_layout/LayoutClock.h"
#include "velmo_mvc/mvc/collections/ArrayModelNode.h"
#include "velmo_mvc/mvc/collections/DynamicModelNode.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"
#include "velmo_mvc/mvc/model/ModelDefinition.h"
#include "velmo_mvc/mvc/model/ModelNode.h"

namespace velmo::mvc
{
namespace
{
constexpr int retryIntervalMs = 1000;
const juce::Colour selectedItemColour (0x301111ee);

/** Where the save and load dialogs of every tree item start: the desktop, then the last file chosen. */
juce::File& lastFileLocation()
{
    // The static is set up on the first call and then shared, so a folder chosen in one item's
    // dialog is where the next item's dialog opens, whether saving or loading.
    static juce::File location = juce::File::getSpecialLocation (juce::File::userDesktopDirectory);
    return location;
}

bool isCollection (const ModelNode* node)
{
    // A null node gives false, because dynamic_cast of a null pointer yields null.
    return dynamic_cast<const ArrayModelNode*> (node) != nullptr || dynamic_cast<const ListModelNode*> (node) != nullptr;
}

/** Runs the callback once, intervalMs from now, on the interface's clock. */
std::unique_ptr<velmo::layout::TickDriver> startRetry (std::function<void()> callback)
{
    // The callers keep the driver in their retry member and clear that member from the callback,
    // which is what limits the ticking to one run.
    auto driver = velmo::layout::LayoutClock::getInterfaceClock().createTickDriver (std::move (callback));
    driver->startTicking (retryIntervalMs);
    return driver;
}
} // namespace

//==============================================================================
ModelDebugger::ModelDebugger (RootProvider provider) : rootProvider (std::move (provider))
{
    lookAndFeel.setColour (juce::TreeView::selectedItemBackgroundColourId, selectedItemColour);
    addAndMakeVisible (treeView);
    // Runs before the property panel exists, so nothing in rebuildTree may touch propertyPanel.
    // The panel's constructor below calls getRootModel in turn, which needs rootProvider to be set
    // already.
    rebuildTree();
    treeView.setLookAndFeel (&lookAndFeel);
    propertyPanel = std::make_unique<ModelPropertyPanel> (*this);
    addAndMakeVisible (*propertyPanel);
}

ModelDebugger::~ModelDebugger()
{
    // The retry goes first, as its callback captures this and would build a new tree during
    // teardown. TreeView does not own its root item, so the item is detached and then deleted by
    // hand, which takes its children with it. The look-and-feel is a member the tree merely points
    // to, so that link is cut before the members are destroyed.
    retry.reset();
    auto* item = treeView.getRootItem();
    treeView.setRootItem (nullptr);
    delete item;
    treeView.setLookAndFeel (nullptr);
}

std::shared_ptr<ModelNode> ModelDebugger::getRootModel()
{
    // Once the provider has yielded a node it is not asked again: the shared pointer keeps that
    // root alive, and a different root offered later is not picked up.
    if (root == nullptr && rootProvider)
        root = rootProvider();
    return root;
}

void ModelDebugger::rebuildTree()
{
    if (root != nullptr)
    {
        // The new item is installed before the old one is deleted, so the view does not point to a
        // deleted item in between. Building the item builds its whole subtree.
        auto* old = treeView.getRootItem();
        treeView.setRootItem (new ModelTreeViewItem (*this, root));
        delete old;
        return;
    }
    // The result is kept in root rather than shown here. At construction, a root found by this
    // call reaches the tree at the tick 1000 ms later, when rebuildTree takes the branch above.
    getRootModel();
    retry = startRetry ([this]
    {
        // One retry: the root the provider yielded by now is shown, else the tree stays empty.
        auto done = std::move (retry);
        // This call may assign retry. The running driver was moved into done, so the assignment
        // cannot destroy it inside its own callback, and the reset afterwards drops whatever was
        // newly installed.
        rebuildTree();
        retry.reset();
        juce::ignoreUnused (done);
    });
}

void ModelDebugger::showModelNode (std::shared_ptr<ModelNode> node)
{
    // The name is read before the node is moved away. A null node gives an empty name, and the
    // panel then falls back to its retry with the root.
    const auto name = node != nullptr ? node->getName() : juce::String();
    propertyPanel->setModelNode (std::move (node), name);
}

std::unique_ptr<IFileChooser> ModelDebugger::makeFileChooser() const
{
    return fileChooserFactory ? fileChooserFactory() : std::make_unique<NativeFileChooser>();
}

void ModelDebugger::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xffd3d3d3));
}

void ModelDebugger::resized()
{
    // At 800 by 600 the tree covers x 5 to 405 and the panel x 405 to 800, both from y 5 to the
    // bottom edge.
    const auto w = getWidth();
    const auto h = getHeight();
    treeView.setBounds (5, 5, w / 2, h - 5);
    if (propertyPanel != nullptr)
        propertyPanel->setBounds (w / 2 + 5, 5, w / 2 - 5, h - 5);
}

//==============================================================================
ModelTreeViewItem::ModelTreeViewItem (ModelDebugger& owner, std::shared_ptr<ModelNode> shown)
    : debugger (owner), node (std::move (shown))
{
    // The node must not be null. Without a definition both counts stay 0. Counts and type are
    // taken once here, so the label does not follow later changes to them.
    if (node->definition != nullptr)
    {
        numPropertyDefinitions = (int) node->definition->properties.size();
        numSubModelDefinitions = (int) node->definition->submodels.size();
    }
    typeIdentifier = node->getTypeIdentifier().toString();

    // Children are built recursively and at once, not when the item is opened. addSubItem takes
    // ownership of each new item.
    for (const auto& entry : node->subModels)
        if (entry.second != nullptr)
            addSubItem (new ModelTreeViewItem (debugger, entry.second));

    if (auto* array = dynamic_cast<ArrayModelNode*> (node.get()))
        for (const auto& element : array->getItems())
            addSubItem (new ModelTreeViewItem (debugger, element));

    if (auto* list = dynamic_cast<ListModelNode*> (node.get()))
    {
        for (const auto& element : list->getItems())
            addSubItem (new ModelTreeViewItem (debugger, element));

        // The observer's lambdas capture this, so the id is kept for the destructor to unregister.
        // Capturing the raw list pointer works because the item's node member keeps the list
        // alive.
        listObserverId = node->addObserver (ModelObserverSpec (
            ModelObserverSpec::didChangeLate,
            [this, list] (int index)
            {
                // The list index doubles as the child index, which relies on the list having no
                // sub-model items ahead of its elements. An index outside the list's current range
                // is ignored.
                if (index >= 0 && index < list->getNumItems())
                    if (auto element = list->getListItem (index))
                        addSubItem (new ModelTreeViewItem (debugger, element), index);
            },
            [this] (int index) { removeSubItem (index, true); },
            [] {}));
    }

    if (auto* dynamic = dynamic_cast<DynamicModelNode*> (node.get()))
    {
        // The cast serves as a type test; the sub-models are reached through node itself.
        juce::ignoreUnused (dynamic);
        dynamicObserverId = node->addObserver (ModelObserverSpec::forSubModels (
            ModelObserverSpec::didChangeLate,
            [this] (const juce::String& name)
            {
                if (auto added = node->getSubModel (name))
                    addSubItem (new ModelTreeViewItem (debugger, added));
            },
            [this] (const juce::String& name)
            {
                // The notice carries a name and no index, so children are matched by name. Walking
                // from the back keeps the indexes still to visit valid after a removal.
                for (int i = getNumSubItems(); --i >= 0;)
                    if (auto* child = dynamic_cast<ModelTreeViewItem*> (getSubItem (i)); child != nullptr && child->node->getName() == name)
                        removeSubItem (i, true);
            }));
    }
}

ModelTreeViewItem::~ModelTreeViewItem()
{
    // An id of 0 means no observer was added. The others must go before this item does, or the
    // node would call into a deleted item.
    if (listObserverId != 0)
        node->removeObserver (listObserverId);
    if (dynamicObserverId != 0)
        node->removeObserver (dynamicObserverId);
}

bool ModelTreeViewItem::mightContainSubItems()
{
    // The answer comes from the model's present contents, not from the child items already built.
    if (! node->subModels.empty())
        return true;
    if (auto* array = dynamic_cast<ArrayModelNode*> (node.get()))
        return array->getNumItems() > 0;
    if (auto* list = dynamic_cast<ListModelNode*> (node.get()))
        return list->getNumItems() > 0;
    return false;
}

juce::String ModelTreeViewItem::getLabel() const
{
    juce::String prefix;
    // The index is looked up at each call, so it stays right after elements before this one are
    // added or removed. isCollection has to come first, since static_cast checks nothing itself.
    // If the parent does not find the node, the prefix is left out.
    if (auto* parent = node->getParent(); parent != nullptr && isCollection (parent))
        if (const auto index = static_cast<const CollectionModelNode*> (parent)->indexOfItem (node.get()))
            prefix = "[" + juce::String (*index) + "]";

    const auto name = node->getName();
    return prefix + "[" + (name.isEmpty() ? juce::String ("unnamed") : name) + "]: " + typeIdentifier + " - Props("
           + juce::String (numPropertyDefinitions) + "), Submodels(" + juce::String (numSubModelDefinitions) + ")";
}

void ModelTreeViewItem::paintItem (juce::Graphics& g, int width, int height)
{
    g.setColour (juce::Colours::black);
    g.drawText (getLabel(), 0, 0, width, height, juce::Justification::centredLeft, true);
}

void ModelTreeViewItem::itemSelectionChanged (bool isNowSelected)
{
    // Deselecting does nothing, so the panel keeps the last node shown.
    if (isNowSelected)
        debugger.showModelNode (node);
}

void ModelTreeViewItem::itemClicked (const juce::MouseEvent& e)
{
    if (! e.mods.isPopupMenu() && ! e.mods.isCtrlDown())
        return;
    juce::PopupMenu menu;
    menu.addItem ("Save state XML", [this] { saveStateXml(); });
    menu.addItem ("Load state XML", [this] { loadStateXml(); });
    menu.showMenuAsync ({});
}

void ModelTreeViewItem::saveStateXml()
{
    IFileChooser::Request request;
    request.mode = IFileChooser::Mode::save;
    request.title = "Select a location to save the model state XML";
    request.startFolder = lastFileLocation();
    // The chooser is a member because the dialog is still open when this method returns.
    fileChooser = debugger.makeFileChooser();
    // The callback holds the node weakly and does not capture the item: a rebuild may delete the
    // item meanwhile, and an open dialog should not keep the node alive.
    fileChooser->launchAsync (request, [weakNode = std::weak_ptr<ModelNode> (node)] (const juce::Array<juce::File>& chosen)
    {
        const auto shown = weakNode.lock();
        // A cancelled dialog gives no file, and a node that went away meanwhile has no state to
        // write.
        if (chosen.isEmpty() || chosen.getFirst() == juce::File() || shown == nullptr)
            return;
        lastFileLocation() = chosen.getFirst();
        // A node without a name (the root) would give an element without a name, which no
        // XML reader takes back: it is written under its type identifier instead.
        const auto name = shown->getName().isEmpty() && shown->getParent() == nullptr ? shown->getTypeIdentifier().toString() : juce::String();
        if (const auto xml = ModelNode::writeState (*shown, {}, name).createXml())
            xml->writeTo (chosen.getFirst()); // a failed write is not reported
    });
}

void ModelTreeViewItem::loadStateXml()
{
    IFileChooser::Request request;
    request.title = "Select a model state XML file to load";
    request.startFolder = lastFileLocation();
    fileChooser = debugger.makeFileChooser();
    fileChooser->launchAsync (request, [weakNode = std::weak_ptr<ModelNode> (node)] (const juce::Array<juce::File>& chosen)
    {
        const auto shown = weakNode.lock();
        if (chosen.isEmpty() || ! chosen.getFirst().existsAsFile() || shown == nullptr)
            return;
        lastFileLocation() = chosen.getFirst();
        // A file that does not parse as XML gives null, and the node is left as it was.
        if (const auto xml = juce::parseXML (chosen.getFirst()))
            ModelNode::readState (*shown, juce::ValueTree::fromXml (*xml), {}, nullptr);
    });
}

//==============================================================================
ModelPropertyPanel::ModelPropertyPanel (ModelDebugger& owner) : debugger (owner)
{
    // The name given here takes effect if the root exists already. Otherwise nodeName keeps its
    // initial "root", and the retry uses that.
    setModelNode (debugger.getRootModel(), "default, no nodeNameArgument");
    addAndMakeVisible (propertyPanel);
}

ModelPropertyPanel::~ModelPropertyPanel()
{
    retry.reset();
    propertyPanel.clear();
    editors.clear();
}

void ModelPropertyPanel::clearEditors()
{
    // PropertyPanel owns and deletes the components it was given, while the editors merely point
    // to them. The components therefore go first, and the editors after them.
    propertyPanel.clear();
    editors.clear();
}

void ModelPropertyPanel::setModelNode (std::shared_ptr<ModelNode> newNode, const juce::String& name)
{
    if (newNode == nullptr)
    {
        // The name argument is not used on this path: the later call passes the nodeName held at
        // that time. Until then the node and editors on show stay in place.
        pendingCall = [this] { setModelNode (debugger.getRootModel(), nodeName); };
        retry = startRetry ([this]
        {
            // Driver and call are both moved into locals, because setModelNode may assign retry
            // and pendingCall again while they are still running.
            auto done = std::move (retry);
            auto call = std::move (pendingCall);
            pendingCall = nullptr;
            if (call)
                call();
            // A retry the call installed is dropped: one retry only.
            retry.reset();
            pendingCall = nullptr;
            juce::ignoreUnused (done);
        });
        return;
    }

    // The editors belong to the old node, so they are cleared before node is replaced.
    clearEditors();
    node = std::move (newNode);
    nodeName = name;
    connectToModelAndCreateValues();

    juce::Array<juce::PropertyComponent*> components;
    // The map yields the components in name order. addProperties then takes over their ownership,
    // while the editors keep their pointers.
    for (const auto& entry : editors)
        components.add (entry.second->component);
    propertyPanel.addProperties (components, 10);
    repaint();
    propertyPanel.refreshAll();
}

void ModelPropertyPanel::connectToModelAndCreateValues()
{
    // Expects node to be set and the editors to be cleared. Assigning over an existing entry would
    // delete an editor whose component the panel still shows.
    for (const auto& name : node->getPropertyNames())
    {
        if (name == "cpuLoad")
            continue;
        auto editor = createDebuggerProperty (name, node);
        editor->connectToModel();
        editors[name] = std::move (editor);
    }
}

void ModelPropertyPanel::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
    g.setColour (juce::Colours::white);
    g.drawText (nodeName, headerArea, juce::Justification::centred, true);
}

void ModelPropertyPanel::resized()
{
    auto area = getLocalBounds();
    // In a panel 30 high the header takes all 30 and the property list gets no height.
    headerArea = area.removeFromTop (juce::jmin (50, area.getHeight()));
    propertyPanel.setBounds (area);
}
} // namespace velmo::mvc
