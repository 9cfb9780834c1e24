#include "app/ui/portBrowser/PortBrowserViewController.h"

#include "app/program/IOUtils.h"
#include "app/program/ProgramNodes.h"
#include "app/state/GridStateController.h"
#include "app/state/MainStateController.h"
#include "app/ui/layout/CategoryListCell.h"
#include "app/ui/layout/IOBrowser.h"
#include "app/ui/layout/PortListCell.h"
#include "app/ui/layout/grid/State.h"
#include "app/usb/UsbController.h"
#include "app/usb/senders/GridMessageSender.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/LayoutImages.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_layout/Tree.h"
#include "velmo_mvc/mvc/collections/ArrayModelNode.h"
#include "velmo_mvc/mvc/collections/CollectionModelNode.h"

namespace velmo::malvor::common
{
namespace
{
    std::shared_ptr<mvc::ModelNode> subModel (const std::shared_ptr<mvc::ModelNode>& node, const juce::String& name)
    {
        return node != nullptr ? node->getSubModel (name) : nullptr;
    }

    /** The items of a list or array node; none for anything else. */
    std::vector<std::shared_ptr<mvc::ModelNode>> itemsOf (const std::shared_ptr<mvc::ModelNode>& node)
    {
        if (auto* collection = dynamic_cast<mvc::CollectionModelNode*> (node.get()))
            return collection->getItems();
        return {};
    }

    bool isExactly (const juce::Component* component, const std::type_info& type) { return component != nullptr && typeid (*component) == type; }

    layout::PortListCell* asPortCell (velmo::layout::ListCell* cell)
    {
        return isExactly (cell, typeid (layout::PortListCell)) ? static_cast<layout::PortListCell*> (cell) : nullptr;
    }
} // namespace

//==============================================================================
PortBrowserViewController::BrowserState::BrowserState (PortBrowserViewController& o, std::int64_t chain) : owner (o), chainIndex (chain)
{
    ++liveInstances;
}

PortBrowserViewController::BrowserState::~BrowserState()
{
    for (const auto& node : getObservedNodes())
        owner.removeModelObservers (node.get());
    --liveInstances;
}

std::shared_ptr<mvc::ModelNode> PortBrowserViewController::BrowserState::getPortModel() const
{
    auto* main = owner.mainModel();
    auto grid = main != nullptr ? main->getSubModel<mvc::ArrayModelNode> ("grid") : nullptr;
    if (grid == nullptr || ! juce::isPositiveAndBelow (chainIndex, (std::int64_t) grid->getNumItems()))
        return nullptr;
    auto element = grid->getItemUnchecked ((int) chainIndex);
    return element != nullptr ? element->getSubModel (owner.side.portModel) : nullptr;
}

std::shared_ptr<mvc::ModelNode> PortBrowserViewController::BrowserState::getDeviceSettingsModel (const juce::String& name) const
{
    auto* main = owner.mainModel();
    return main != nullptr ? subModel (main->getSubModel ("deviceSettings"), name) : nullptr;
}

std::vector<std::shared_ptr<mvc::ModelNode>> PortBrowserViewController::BrowserState::getObservedNodes() const
{
    std::vector<std::shared_ptr<mvc::ModelNode>> nodes;
    if (auto port = getPortModel())
        nodes.push_back (port);
    for (const auto& item : itemsOf (subModel (owner.ioModel, owner.side.assignableList)))
        if (item != nullptr)
            if (auto settings = getDeviceSettingsModel (item->get ("port").toString() + "Settings"))
                nodes.push_back (settings);
    if (auto chain = owner.getChain (chainIndex))
    {
        nodes.push_back (chain);
        for (int i = 0; i < chain->getNumModels(); ++i)
            if (auto model = chain->getModel (i))
                nodes.push_back (model);
    }
    // The output browser follows the USB routing too; its observer goes with this state.
    if (! owner.side.input)
        if (auto usb = getDeviceSettingsModel ("usbSettings"))
            nodes.push_back (usb);
    return nodes;
}

void PortBrowserViewController::BrowserState::observeNodes (const ObserverTable& table)
{
    for (const auto& node : getObservedNodes())
        if (const auto found = table.find (node.get()); found != table.end())
            owner.observeModelNodeWithSpecs (node.get(), found->second, 0);
}

//==============================================================================
PortBrowserViewController::CategoryListState::CategoryListState (PortBrowserViewController& o, BrowserState& state, const CategoryTable& t)
    : owner (o), browserState (state), table (t)
{
}

const PortBrowserViewController::Category* PortBrowserViewController::CategoryListState::findCategory (size_t listIndex) const
{
    const auto found = table.find (listIndex);
    return found != table.end() ? &found->second : nullptr;
}

int PortBrowserViewController::CategoryListState::findPort (size_t listIndex, juce::int64 row) const
{
    const auto* category = findCategory (listIndex);
    if (category == nullptr || ! juce::isPositiveAndBelow (row, (juce::int64) category->ports.size()))
        return -1;
    return category->ports[(size_t) row];
}

std::unique_ptr<velmo::layout::ListCell> PortBrowserViewController::CategoryListState::getHeaderCell (velmo::layout::CollapsableList& list)
{
    const auto* category = findCategory (list.getListIndex());
    if (category == nullptr || category->name.isEmpty())
        return nullptr;

    auto header = std::make_unique<layout::CategoryListCell> (velmo::IndexPath { -1, -1 }, 216, 44, 14.3f);
    header->setText (category->name);
    const auto colour = [this] (const char* name) { return owner.getColour (name); };
    header->setOutline (colour ("N40"), 1.0f);
    header->setStateColours (0, colour ("transparent"), colour ("N80"));
    header->setStateColours (1, colour ("transparent"), colour ("N100"));
    header->setStateColours (2, colour ("N40"), colour ("N80"));
    header->setStateFlag (2, ! list.isCollapsed());
    if (auto arrow = velmo::layout::getDrawable ("arrowDown.svg"))
    {
        arrow->setTransformToFit ({ 0.0f, 0.0f, 10.0f, 6.0f }, juce::RectanglePlacement::stretchToFit);
        header->setArrow (std::move (arrow), true);
    }
    header->setBackgroundInsets (8, 4);
    header->setContentOffset (8, 8);
    return header;
}

size_t PortBrowserViewController::CategoryListState::getNumCells (velmo::layout::CollapsableList& list)
{
    const auto* category = findCategory (list.getListIndex());
    return category != nullptr ? category->ports.size() : 0;
}

std::unique_ptr<velmo::layout::ListCell> PortBrowserViewController::CategoryListState::getCell (velmo::layout::CollapsableList& list,
                                                                                              const velmo::IndexPath& path)
{
    const int port = findPort (list.getListIndex(), path.second);
    if (port < 0)
        return nullptr;

    auto ports = owner.ioModel != nullptr ? owner.ioModel->getSubModel<mvc::ArrayModelNode> (owner.side.portArray) : nullptr;
    auto element = ports != nullptr && port < ports->getNumItems() ? ports->getItemUnchecked (port) : nullptr;

    auto cell = std::make_unique<layout::PortListCell> (velmo::IndexPath { (juce::int64) list.getListIndex(), path.second }, 256, 34);
    cell->setDoubleClickEnabled (false);
    cell->setContentOffset (8, 8);
    cell->setBackgroundInsets (8, 1);
    cell->setText (element != nullptr ? element->get ("longName").toString() : juce::String());
    cell->setIcon (getPortIcon (element != nullptr ? element->get ("iconName").toString() : juce::String()));
    cell->setIconSize (16, 16);

    const auto colour = [this] (const char* name) { return owner.getColour (name); };
    cell->setStateColours (0, colour ("transparent"), colour ("N100"), colour ("N100"));
    cell->setStateColours (1, colour ("N40"), colour ("N100"), colour ("N100"));
    cell->setStateColours (2, colour ("N20"), colour ("success"), colour ("N100"));

    const bool input = owner.side.input;
    const auto shortName = input ? IOUtils::getInputShortName (owner.ioModel.get(), port) : IOUtils::getOutputShortName (owner.ioModel.get(), port);
    cell->dragDescriptionFunction = [port, shortName, input] (const velmo::layout::ListCell&) {
        return velmo::layout::grid::State::PortDragAndDropData::build (port, shortName, input ? 1 : 0);
    };
    return cell;
}

void PortBrowserViewController::CategoryListState::cellActivated (velmo::layout::CollapsableList& list, juce::int64, juce::int64 row, bool)
{
    auto chain = owner.getChain (browserState.getChainIndex());
    const int port = findPort (list.getListIndex(), row);
    auto* main = getMainStateController();
    if (chain == nullptr || port < 0)
        return;

    chain->set (owner.side.chainProperty, port);
    if (main == nullptr)
        return;
    GridMessageSender sender (main->getUsbController());
    const auto number = (std::uint32_t) juce::jmax (0, chain->get<int> ("index"));
    if (owner.side.input)
        sender.updateInput (number, (std::uint32_t) port);
    else
        sender.updateOutput (number, (std::uint32_t) port);
}

void PortBrowserViewController::CategoryListState::cellMouseEntered (velmo::layout::CollapsableList& list, juce::int64 section, juce::int64 row)
{
    auto* main = owner.mainModel();
    auto grid = main != nullptr ? main->getSubModel ("grid") : nullptr;
    if (grid == nullptr)
        return;
    if (section == -1 && row == -1)
    {
        grid->set (owner.side.hoverProperty, -1);
        return;
    }
    if (const int port = findPort (list.getListIndex(), row); port >= 0)
        grid->set (owner.side.hoverProperty, port);
}

void PortBrowserViewController::CategoryListState::storeCollapsedState (velmo::layout::CollapsableList& list, bool collapsed)
{
    const auto* category = findCategory (list.getListIndex());
    const auto property = category != nullptr ? collapsedPropertyName (*category) : juce::String();
    if (auto port = browserState.getPortModel(); port != nullptr && property.isNotEmpty())
        port->set (property, collapsed);
}

//==============================================================================
PortBrowserViewController::CategoriesListState::CategoriesListState (PortBrowserViewController& o, BrowserState& state,
                                                                     velmo::layout::MultiList& list, CategoryTable t)
    : owner (o), browserState (state), multiList (list), table (std::move (t)), categoryListState (o, state, table)
{
    multiList.setDataSource (this);
    multiList.setStateSource (this);
    multiList.rebuild();
    multiList.setVerticalScrollBarShown (true);
    multiList.setScrollBarColour (owner.getColour ("N60"));
    for (size_t i = 0; i + 1 < table.size(); ++i)
        applyCollapsedState (i, false);
    updateSelection();
    updatePluggedStates();
    updateEnabledStates();
}

std::unique_ptr<velmo::layout::CollapsableList> PortBrowserViewController::CategoriesListState::createList (velmo::layout::MultiList&, long,
                                                                                                          size_t index)
{
    auto* factory = owner.getManager().getLayoutFactory();
    if (factory == nullptr)
        return nullptr;
    auto list = std::make_unique<velmo::layout::CollapsableList> (factory->getAnimationManager(), index);
    list->setDataSource (&categoryListState);
    list->setStateSource (&categoryListState);
    list->rebuild();
    return list;
}

std::vector<velmo::layout::CollapsableList*> PortBrowserViewController::CategoriesListState::getCollapsableLists() const
{
    std::vector<velmo::layout::CollapsableList*> lists;
    for (size_t i = 0; i < multiList.getNumLists(); ++i)
        if (auto* list = multiList.getList (i); isExactly (list, typeid (velmo::layout::CollapsableList)))
            lists.push_back (list);
    return lists;
}

void PortBrowserViewController::CategoriesListState::applyCollapsedState (size_t listIndex, bool animated)
{
    auto* list = multiList.getList (listIndex);
    if (! isExactly (list, typeid (velmo::layout::CollapsableList)))
        return;
    bool collapsed = false;
    const auto* category = categoryListState.findCategory (listIndex);
    if (auto port = browserState.getPortModel(); port != nullptr && category != nullptr)
        if (const auto property = collapsedPropertyName (*category); property.isNotEmpty())
            collapsed = port->get<bool> (property);
    if (list->isCollapsed() != collapsed)
        list->setCollapsed (collapsed, animated);
    // The header shows the expanded look while its list is open.
    if (auto* header = dynamic_cast<velmo::layout::ListCell*> (list->getHeader()))
        header->setStateFlag (2, ! collapsed);
}

void PortBrowserViewController::CategoriesListState::forEachPortCell (const std::function<void (layout::PortListCell&, int)>& call)
{
    for (auto* list : getCollapsableLists())
    {
        const auto* category = categoryListState.findCategory (list->getListIndex());
        if (category == nullptr)
            continue;
        for (size_t row = 0; row < category->ports.size(); ++row)
            if (auto* cell = asPortCell (list->getCell (row)))
                call (*cell, category->ports[row]);
    }
}

void PortBrowserViewController::CategoriesListState::updatePluggedStates()
{
    forEachPortCell ([this] (layout::PortListCell& cell, int port) {
        const auto jacks = owner.side.input ? IOUtils::getInputPorts (owner.ioModel.get(), port) : IOUtils::getOutputPorts (owner.ioModel.get(), port);
        bool plugged = false;
        for (const auto& jack : jacks)
            if (auto settings = browserState.getDeviceSettingsModel (jack + "Settings"))
                plugged = plugged || settings->get<bool> ("plugged");
        cell.setDotVisible (plugged);
    });
}

void PortBrowserViewController::CategoriesListState::updateSelection()
{
    const auto lists = getCollapsableLists();
    for (auto* list : lists)
        list->setCurrentIndex ((size_t) -1);
    if (owner.isChainDisabled (browserState.getChainIndex()))
        return;
    auto chain = owner.getChain (browserState.getChainIndex());
    if (chain == nullptr)
        return;
    for (auto* list : lists)
    {
        const auto* category = categoryListState.findCategory (list->getListIndex());
        if (category == nullptr)
            continue;
        for (size_t row = 0; row < category->ports.size(); ++row)
        {
            const int port = category->ports[row];
            if (owner.side.input ? chain->hasInput (port) : chain->hasOutput (port))
            {
                list->setCurrentIndex (row);
                return;
            }
        }
    }
}

void PortBrowserViewController::CategoriesListState::updateEnabledStates()
{
    auto program = owner.getProgram();
    auto chain = owner.getChain (browserState.getChainIndex());
    if (program == nullptr || chain == nullptr)
        return;
    forEachPortCell ([this, &program] (layout::PortListCell& cell, int port) {
        juce::String reason; // the browsers show the conflict by the cell's look only
        const bool available = owner.side.input ? IOUtils::canSelectInputPort (port, *program, reason)
                                                : IOUtils::canSelectOutputPort (port, *program, reason);
        cell.setEnabled (available);
        cell.setAlpha (available ? 1.0f : 0.7f);
    });
}

void PortBrowserViewController::CategoriesListState::rebuild()
{
    multiList.rebuild();
    updateSelection();
    updatePluggedStates();
    updateEnabledStates();
}

//==============================================================================
PortBrowserViewController::PortBrowserViewController (const Side& s, velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                      const juce::Identifier& identifier, const juce::String& viewFile)
    : BaseMalvorViewController (manager, parent, identifier, viewFile), side (s), ioModel (getCurrentMainModelNode ("io"))
{
}

PortBrowserViewController::PortBrowserViewController (const Side& s, velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                      const juce::Identifier& identifier, const juce::String& viewFile,
                                                      std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : BaseMalvorViewController (manager, parent, identifier, viewFile, std::move (definition)), side (s),
      ioModel (getCurrentMainModelNode ("io"))
{
}

PortBrowserViewController::~PortBrowserViewController()
{
    listState.reset();
    browserState.reset();
    ioModel.reset();
}

GridStateController* PortBrowserViewController::gridState() const
{
    auto* main = getMainStateController();
    return main != nullptr ? main->getGridStateController() : nullptr;
}

velmo::mvc::ModelNode* PortBrowserViewController::mainModel() const
{
    auto* main = getMainStateController();
    return main != nullptr ? main->getMainModel() : nullptr;
}

std::shared_ptr<program::Program> PortBrowserViewController::getProgram() const
{
    auto* grid = gridState();
    return grid != nullptr ? grid->getProgram() : nullptr;
}

std::shared_ptr<program::Chain> PortBrowserViewController::getChain (std::int64_t chainIndex) const
{
    auto program = getProgram();
    if (program == nullptr || ! juce::isPositiveAndBelow (chainIndex, (std::int64_t) program->getNumChains()))
        return nullptr;
    return program->getChain ((int) chainIndex);
}

bool PortBrowserViewController::isChainDisabled (std::int64_t) const { return false; }

juce::String PortBrowserViewController::collapsedPropertyName (const Category& category)
{
    return category.name.isEmpty() ? juce::String() : category.name.toLowerCase() + "CategoryCollapsed";
}

std::unique_ptr<juce::Drawable> PortBrowserViewController::getPortIcon (const juce::String& iconName)
{
    // The name comes from a device's model: only a plain name of an embedded picture is taken.
    if (iconName.containsAnyOf ("/\\") || iconName.contains (".."))
    {
        VELMO_LOG_ERROR ("Port icon name " << iconName.quoted() << " is not a plain picture name");
        return nullptr;
    }
    return velmo::layout::getDrawable (iconName + "Port.svg");
}

void PortBrowserViewController::connectToModel()
{
    auto* grid = gridState();
    browserState.reset();
    browserState = std::make_unique<BrowserState> (*this, grid != nullptr ? readChainIndex (*grid) : -1);

    // Every callback holds this controller and does nothing while no list state exists.
    const auto observer = [this] (const juce::String& property, std::function<void (CategoriesListState&)> call) {
        return velmo::mvc::ModelObserverSpec (property, velmo::mvc::ModelObserverSpec::didChangeLate, [this, call] {
            if (listState != nullptr)
                call (*listState);
        });
    };

    BrowserState::ObserverTable table;
    const auto enter = [&table] (velmo::mvc::ModelNode* node, velmo::mvc::ModelObserverSpec observer) { table[node].push_back (std::move (observer)); };

    if (auto port = browserState->getPortModel())
    {
        const auto categories = makeCategoryTable (browserState->getChainIndex());
        for (const auto& [index, category] : categories)
            if (const auto property = collapsedPropertyName (category); property.isNotEmpty())
                enter (port.get(), observer (property, [listIndex = index] (CategoriesListState& s) { s.applyCollapsedState (listIndex, true); }));
    }
    for (const auto& item : itemsOf (subModel (ioModel, side.assignableList)))
        if (item != nullptr)
            if (auto settings = browserState->getDeviceSettingsModel (item->get ("port").toString() + "Settings"))
                if (table.find (settings.get()) == table.end())
                    enter (settings.get(), observer ("plugged", [] (CategoriesListState& s) { s.updatePluggedStates(); }));
    if (auto chain = getChain (browserState->getChainIndex()))
    {
        enter (chain.get(), observer (side.chainProperty, [] (CategoriesListState& s) { s.updateSelection(); }));
        for (int i = 0; i < chain->getNumModels(); ++i)
            if (auto model = chain->getModel (i); model != nullptr && table.find (model.get()) == table.end())
                enter (model.get(), observer ("id", [] (CategoriesListState& s) { s.updateEnabledStates(); }));
    }
    if (! side.input)
        if (auto usb = browserState->getDeviceSettingsModel ("usbSettings"))
            enter (usb.get(), observer ("dryWet", [] (CategoriesListState& s) { s.rebuild(); }));
    browserState->observeNodes (table);
}

void PortBrowserViewController::disconnectFromModel() { browserState.reset(); }

void PortBrowserViewController::viewDidLoad()
{
    if (auto title = std::dynamic_pointer_cast<velmo::layout::TextLabel> (getComponent ("titleLabel")))
        title->setText (side.title, juce::dontSendNotification);

    const auto chainIndex = browserState != nullptr ? browserState->getChainIndex() : -1;
    if (auto mask = getComponent ("ioBrowserDisabledMask"))
        mask->setVisible (isChainDisabled (chainIndex));

    listState.reset();
    auto* tree = getView() != nullptr ? getView()->getTree() : nullptr;
    auto browser = tree != nullptr ? tree->getComponent<layout::IOBrowser> ("ioBrowser") : nullptr;
    if (browser == nullptr || browserState == nullptr)
        return;
    listState = std::make_unique<CategoriesListState> (*this, *browserState, browser->getList(), makeCategoryTable (chainIndex));
}

void PortBrowserViewController::viewDidUnload()
{
    // The lists go with the view: no observer reaches them afterwards.
    listState.reset();
}
} // namespace velmo::malvor::common
