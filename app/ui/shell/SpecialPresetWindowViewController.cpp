/*
 * Drives the modal list of stored presets: rebuildList() turns the chosen folder's source model
 * into rows, the list asks getCell() for their cells, and refreshCellStates() marks them from the
 * active preset and the audition. A folder click only writes "selectedFolderId"; the observer set
 * in connectToModel() then reselects the tree item and rebuilds. A click on a block preset goes
 * through selectPreset() to an audition, other kinds go to loadPreset(), which posts a
 * notification. waitingForUnit holds back further selections until refreshCellStates() runs. The
 * browser model must be filled before the view appears: kind, folder, header and subscription are
 * read from it.
 */
#include "app/ui/shell/SpecialPresetWindowViewController.h"

#include "app/core/NotificationService.h"
#include "app/core/constants/NotificationNames.h"
#include "app/state/AuditionStateController.h"
#include "app/state/GridStateController.h"
#include "app/state/IGlobalSpinnerStateController.h"
#include "app/state/MainStateController.h"
#include "app/program/ProgramNodes.h"
#include "app/state/SpecialPresetController.h"
#include "app/ui/layout/ApplicationColours.h"
#include "app/ui/layout/DirectoryEntryBrowser.h"
#include "app/ui/layout/DirectoryEntryCell.h"
#include "app/ui/layout/MalvorSpecialPresetContextMenu.h"
#include "app/usb/records/SpecialPresetNotificationData.h"
#include "velmo_core/data/FontResources.h"
#include "velmo_layout/LayoutImages.h"
#include "velmo_layout/MultiTextLabel.h"
#include "velmo_layout/TreeView.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"
#include "velmo_mvc/mvc/properties/PropertyTypeModel.h"

#include <algorithm>

namespace velmo::malvor::common
{
namespace
{
using velmo::mvc::ModelNode;
using layout::DirectoryEntryCell;

const juce::Identifier nameKey { "nameLabelEntry" }, defaultKey { "defaultLabelEntry" }, moreKey { "moreButtonEntry" },
    headerKey { "headerLabelEntry" };
constexpr int rowHeight = 32;
constexpr const char* factoryPresetValue = "SpecialFactoryModelPresetID";

// The identifier does double duty: it is the tree item's name and the value of "selectedFolderId".
// selectFolderTreeItem() and getSectionHeader() rely on the two being equal.
struct Folder
{
    const char* identifier;
    const char* treeText;
    const char* headerText;
};
constexpr Folder folders[] { { "factory", "Factory Presets", "FACTORY PRESETS" }, { "user", "User Presets", "USER PRESETS" } };

juce::Font plexSans (short style, float height)
{
    return velmo::font::FontResources::getInstance()->getWithStyle (style, "IBMPlexSans").withHeight (height);
}

// A void property counts as false, so a preset without "isFactory" is taken as a user preset and
// one without "isDefault" shows no badge.
bool isTrue (const ModelNode& node, const char* property)
{
    const auto value = node.get (property);
    return ! value.isVoid() && static_cast<bool> (value);
}

// Accepts a null model and answers null, so callers can chain lookups and check once at the end.
std::shared_ptr<ModelNode> nodeOf (const std::shared_ptr<ModelNode>& model, const char* property)
{
    return model != nullptr ? velmo::mvc::PropertyTypeModel::getNode (model->get (property)) : nullptr;
}

SpecialPresetController* presetController()
{
    auto* main = getMainStateController();
    return main != nullptr ? main->getSpecialPresetController() : nullptr;
}

AuditionStateController* auditions()
{
    auto* main = getMainStateController();
    return main != nullptr ? main->getAuditionStateController() : nullptr;
}

// A true answer also proves that auditions() is not null, which is why callers use auditions()
// unchecked right after it.
bool isAuditioning()
{
    auto* audition = auditions();
    return audition != nullptr && audition->isAuditioning();
}

// Both capture kinds share one subscription, and their rows get no more button.
bool isCaptureKind (const juce::String& kind) { return kind == "velmoCapturePreset" || kind == "velmoCapture2Preset"; }
} // namespace

SpecialPresetWindowViewController::~SpecialPresetWindowViewController()
{
    // The tree and the list may outlive this controller for a moment: they must not hold us.
    if (auto* tree = getFolderTree())
    {
        // The root item is owned by rootItem, not by the tree, and dies after this body, so the
        // tree has to let go of it first.
        tree->getTreeView().forgetItems();
        tree->getTreeView().setRootItem (nullptr);
    }
    if (auto* list = getPresetList())
    {
        list->setDataSource (nullptr);
        list->setStateSource (nullptr);
    }
}

//==============================================================================
std::shared_ptr<ModelNode> SpecialPresetWindowViewController::browserModel() const
{
    // Looked up afresh on each call and null while the main model lacks the node, so each caller
    // checks the result.
    auto presets = getCurrentMainModelNode ("specialPresets");
    return presets != nullptr ? presets->getSubModel ("specialPresetsBrowser") : nullptr;
}

// Empty without a browser model. An empty kind is found in neither titles nor
// activePresetProperties, so lookups by kind then simply find nothing.
juce::String SpecialPresetWindowViewController::getPresetKind() const
{
    auto browser = browserModel();
    return browser != nullptr ? browser->get ("specialPresetType").toString() : juce::String();
}

// The kind picks the property to read: "ioPreset" leads to "activeIOSettingsPreset". Null for an
// unlisted kind or when the property holds no node.
std::shared_ptr<ModelNode> SpecialPresetWindowViewController::getActivePreset() const
{
    const auto property = activePresetProperties.find (getPresetKind());
    if (property == activePresetProperties.end())
        return nullptr;
    return nodeOf (getCurrentMainModelNode ("specialPresets"), property->second.toRawUTF8());
}

bool SpecialPresetWindowViewController::isSamePreset (const std::shared_ptr<ModelNode>& a, const std::shared_ptr<ModelNode>& b)
{
    // Two nulls are not a match; otherwise a row without an entry would be marked active whenever
    // there is no active preset.
    if (a == nullptr || b == nullptr)
        return false;
    // Compares content, not node identity, so the active preset may be a different node from the
    // one in the folder's list. The flag goes through isTrue(), so void and false are equal here.
    return static_cast<int> (a->get ("hash")) == static_cast<int> (b->get ("hash")) && isTrue (*a, "isFactory") == isTrue (*b, "isFactory")
           && a->get ("value").toString() == b->get ("value").toString();
}

// Rows named "Preset 10", "Preset 2" and the model's own "Zed" come out as "Zed", "Preset 2",
// "Preset 10". Rows that compare equal keep the order of the source list.
void SpecialPresetWindowViewController::sortFactorySpecialPresets (std::vector<CellInfo>& rows)
{
    std::stable_sort (rows.begin(), rows.end(), [] (const CellInfo& a, const CellInfo& b) {
        const bool ownA = a.entry != nullptr && a.entry->get ("value").toString() == factoryPresetValue;
        const bool ownB = b.entry != nullptr && b.entry->get ("value").toString() == factoryPresetValue;
        // Decides only when exactly one of the two is the model's own preset; otherwise the names
        // decide.
        if (ownA != ownB)
            return ownA;
        const auto nameA = a.entry != nullptr ? a.entry->get ("name").toString() : juce::String();
        const auto nameB = b.entry != nullptr ? b.entry->get ("name").toString() : juce::String();
        return nameA.compareNatural (nameB, false) < 0;
    });
}

//==============================================================================
void SpecialPresetWindowViewController::registerActions()
{
    BaseMalvorViewController::registerActions();
    // The argument is an array of key code, modifier flags and character text. The last two may be
    // left out and then count as 0, so [65] means key 65 with no modifiers; an empty array is
    // ignored.
    registerAction ("keyPressed", [this] (const ActionArguments& arguments) {
        const auto* values = arguments.value.getArray();
        if (values == nullptr || values->isEmpty())
            return;
        const juce::KeyPress key ((int) (*values)[0], juce::ModifierKeys (values->size() > 1 ? (int) (*values)[1] : 0),
                                  values->size() > 2 ? (*values)[2].toString()[0] : 0);
        // Escape stops here even without an audition: it neither closes the window nor reaches the
        // command mappings below.
        if (key.getKeyCode() == juce::KeyPress::escapeKey)
        {
            if (isAuditioning())
                revertAudition();
            return;
        }
        if (key.getKeyCode() == juce::KeyPress::returnKey)
        {
            if (isAuditioning())
            {
                auditions()->endVirtualDevicePresetAudition();
                // The rows are marked again at once, without waiting for a model observer to fire.
                refreshCellStates();
            }
            return;
        }
        // Other keys are passed on to the application's command mappings, so its shortcuts keep
        // working while this window has the keys.
        if (auto* mappings = getManager().getCommandManager().getKeyMappings())
            mappings->keyPressed (key, arguments.source);
    });
    registerAction ("closeSpecialPresetsModal", [this] (const ActionArguments&) {
        // Closing during an audition gives the slot its block back.
        if (isAuditioning())
            auditions()->cancelVirtualDevicePresetAudition();
        closeWindow (AllowClosing::TopLevelOnly);
    });
}

// The close action and a double click pass TopLevelOnly; closes forced by a model change (a loaded
// grid preset, a replaced block) pass AnyLevel.
void SpecialPresetWindowViewController::closeWindow (AllowClosing allow) { closeSelf (allow); }

void SpecialPresetWindowViewController::connectToModel()
{
    BaseMalvorViewController::connectToModel();
    connectObservers();

    // A newly loaded grid preset closes the window. The audition is cleared rather than cancelled,
    // since cancelling is the call that gives the slot its former block back.
    if (auto grid = getCurrentMainModelNode ("grid"))
        registerPropertyObserver (ModelObservation::ofProperties (*grid, { "presetLoaded" }, [this] {
            if (getPresetKind() == "virtualDevicePreset")
                if (auto* audition = auditions())
                    audition->clearVirtualDevicePresetAudition();
            // Observers go first, so that no further model change calls into a window that is
            // already closing.
            removeAllModelObservers();
            closeWindow (AllowClosing::AnyLevel);
        }));

    auto browser = browserModel();
    if (browser != nullptr)
    {
        // This property is the single source for the chosen folder: the tree's callback and
        // viewDidAppear() both write it, and the tree selection and the rows follow from here.
        registerPropertyObserver (ModelObservation::ofProperties (*browser, { "selectedFolderId" }, [this] {
            selectFolderTreeItem();
            rebuildList();
        }));
        // Both folders are watched, whichever is shown; rebuildList() reads only the chosen one.
        for (const char* source : { "userPresetsSourceModel", "factoryPresetsSourceModel" })
            if (auto list = std::dynamic_pointer_cast<velmo::mvc::ListModelNode> (nodeOf (browser, source)))
            {
                ModelObservation observation;
                observation.node = list;
                observation.onItemAdded = [this] (int) { rebuildList(); };
                // A removal is handled through the async trigger, so the rebuild runs later and
                // not inside the list's own removal; an added item rebuilds directly.
                observation.onItemRemoved = [this] (int) { rebuildTrigger.trigger (*this); };
                registerNodeObserver (observation, true);
            }
    }

    const auto property = activePresetProperties.find (getPresetKind());
    // Watches only the active-preset property of the current kind. A change alters which row is
    // marked, not which rows exist, so the states are refreshed without a rebuild.
    if (auto presets = getCurrentMainModelNode ("specialPresets"); presets != nullptr && property != activePresetProperties.end())
        registerPropertyObserver (ModelObservation::ofProperties (*presets, { property->second }, [this] { refreshCellStates(); }));

    connectToPresetModel();
}

// For block presets, ties the window to the block in the selected slot: the listed presets belong
// to that device, so the window closes once the block's "id" changes. Other kinds have no such
// block.
void SpecialPresetWindowViewController::connectToPresetModel()
{
    if (getPresetKind() != "virtualDevicePreset")
        return;
    auto* main = getMainStateController();
    auto* grid = main != nullptr ? main->getGridStateController() : nullptr;
    auto block = grid != nullptr ? grid->getModelAtSlot (grid->getSelectedSlot()) : nullptr;
    if (block == nullptr)
        return;
    const auto id = block->get ("id");
    // The id is copied as it was on opening, to compare against later. The block is held weakly,
    // so this observer does not keep it alive.
    registerPropertyObserver (ModelObservation::ofProperties (*block, { "id" }, [this, weak = std::weak_ptr<ModelNode> (block), id] {
        auto held = weak.lock();
        // A notification that leaves the id as it was keeps the window open.
        if (held == nullptr || held->get ("id") == id)
            return;
        if (auto* audition = auditions())
            audition->clearVirtualDevicePresetAudition();
        closeWindow (AllowClosing::AnyLevel);
    }));
}

// Watches each row's entry. The flag is set even when there are no rows, so after cells changes
// the new rows are watched only if disconnectObservers() ran before; rebuildList() keeps that
// order.
void SpecialPresetWindowViewController::connectObservers()
{
    if (observersConnected)
        return;
    observersConnected = true;
    for (const auto& row : cells)
        if (row.entry != nullptr)
        {
            // The name affects the factory order and "isDefault" the badge. The rebuild is
            // deferred because rebuildList() removes these very observers, one of which would
            // still be running.
            const velmo::mvc::ModelObserverSpec watched (juce::StringArray { "name", "isDefault" }, velmo::mvc::ModelObserverSpec::didChangeLate,
                                                      [this] { rebuildTrigger.trigger (*this); });
            // The weak pointer lets disconnectObservers() skip entries that have been deleted in
            // the meantime.
            rowObservers.emplace_back (row.entry, observeModel (row.entry, watched, 0).first);
        }
}

void SpecialPresetWindowViewController::disconnectObservers()
{
    if (! observersConnected)
        return;
    for (const auto& [weak, id] : rowObservers)
        if (auto node = weak.lock())
            removeModelObserver (node, id);
    rowObservers.clear();
    observersConnected = false;
}

void SpecialPresetWindowViewController::viewDidAppear()
{
    BaseMalvorViewController::viewDidAppear();
    if (auto browser = browserModel())
    {
        const auto active = getActivePreset();
        // Opens on the folder that holds the active preset: "user" if its "isFactory" is false,
        // "factory" if it is true or nothing is active.
        browser->set<juce::String> ("selectedFolderId", active == nullptr || isTrue (*active, "isFactory") ? "factory" : "user");
        // The opener's header, which it left in the browser model.
        TitleInfo title { browser->get ("headerCategory").toString(), browser->get ("headerTitle").toString(),
                          juce::Colour::fromString (browser->get ("headerColour").toString()), browser->get ("headerSuffix").toString() };
        setCategoryAndModelName (title);
    }
    // Tree and rows are built explicitly, because the observer on "selectedFolderId" cannot be
    // counted on when the value set above was already there.
    updateBrowserTreeView();
    rebuildList();
    subscribe (true);
}

void SpecialPresetWindowViewController::viewWillDisappear()
{
    subscribe (false);
    BaseMalvorViewController::viewWillDisappear();
}

void SpecialPresetWindowViewController::viewDidUnload()
{
    // The list and the tree go with the view: neither may keep asking this controller.
    if (auto* list = getPresetList())
    {
        list->setDataSource (nullptr);
        list->setStateSource (nullptr);
    }
    // These are plain pointers to cells the list owns, so they must not outlast the view.
    for (auto& row : cells)
        row.cell = nullptr;
    BaseMalvorViewController::viewDidUnload();
}

// Subscribes or unsubscribes for the kind shown. Kind and slot are remembered, and unsubscribing
// uses the remembered ones, since the browser model may name something else by then. A repeated
// call with the same argument subscribes or unsubscribes nothing more.
void SpecialPresetWindowViewController::subscribe (bool on)
{
    auto* presets = presetController();
    if (presets == nullptr)
        return;
    if (! on)
    {
        if (subscribedKind == "virtualDevicePreset" && subscribedSlot.has_value())
            presets->unsubscribeVirtualDevicePresets (*subscribedSlot);
        else if (subscribedKind == "ioPreset")
            presets->unsubscribeIOSettingsPresets();
        else if (subscribedKind == "globalEQPreset")
            presets->unsubscribeGlobalEQPresets();
        else if (isCaptureKind (subscribedKind))
            presets->unsubscribeCapturePresets();
        subscribedKind = {};
        subscribedSlot.reset();
        return;
    }
    // A remembered kind means the subscription was already made; a second one would be matched by
    // a single unsubscribe only.
    if (subscribedKind.isNotEmpty())
        return;
    subscribedKind = getPresetKind();
    if (subscribedKind == "virtualDevicePreset")
    {
        auto browser = browserModel();
        // The value is held while its block is read: the block lives inside it.
        const auto slot = browser != nullptr ? browser->get ("virtualDeviceIndexPathOnGrid") : juce::var();
        // A slot is stored as two 64-bit integers, 2 * 8 = 16 bytes. With a void value or another
        // size nothing is subscribed and subscribedSlot stays empty, so the later unsubscribe is
        // skipped too.
        if (const auto* block = slot.getBinaryData(); block != nullptr && block->getSize() == 2 * sizeof (juce::int64))
        {
            subscribedSlot = velmo::IndexPath::fromVar (slot);
            presets->subscribeVirtualDevicePresets (*subscribedSlot);
        }
    }
    else if (subscribedKind == "ioPreset")
        presets->subscribeIOSettingsPresets();
    else if (subscribedKind == "globalEQPreset")
        presets->subscribeGlobalEQPresets();
    else if (isCaptureKind (subscribedKind))
        presets->subscribeCapturePresets();
}

//==============================================================================
void SpecialPresetWindowViewController::setCategoryAndModelName (const TitleInfo& title)
{
    auto label = findInView<velmo::layout::MultiTextLabel> ("specialPresetCategoryAndModelNameLabel");
    if (label == nullptr)
        return;
    velmo::layout::MultiTextLabel::TextItem category, name;
    category.text = title.category;
    category.colour = layout::paletteColour (10);
    // The space parts the two items, which the label shows one after the other.
    name.text = " " + title.modelName;
    name.colour = title.modelColour;
    label->setTextItems ({ category, name });
}

velmo::layout::NavigationList* SpecialPresetWindowViewController::getPresetList() const
{
    auto browser = findInView<layout::DirectoryEntryBrowser> ("specialPresetEntryBrowser");
    return browser != nullptr ? &browser->getList() : nullptr;
}

velmo::layout::TreeView* SpecialPresetWindowViewController::getFolderTree() const
{
    return findInView<velmo::layout::TreeView> ("specialPresetsTreeView").get();
}

void SpecialPresetWindowViewController::showSpinner (bool shown) { setComponentVisible ("spinner", shown); }

//==============================================================================
void SpecialPresetWindowViewController::updateBrowserTreeView()
{
    auto* view = getFolderTree();
    if (view == nullptr)
        return;
    auto& tree = view->getTreeView();
    // The old root has to leave the tree before rootItem is reassigned below, because that
    // assignment destroys it.
    tree.forgetItems();
    tree.setRootItem (nullptr);
    const auto title = titles.find (getPresetKind());
    treeTitle = title != titles.end() ? title->second : juce::String();
    rootItem = view->createHeaderItem (treeTitle, {}, false);
    // First part of the path selectFolderTreeItem() searches for; the two must stay the same.
    rootItem->uniqueName = "treeRoot";
    rootItem->height = rowHeight;
    tree.setRootItem (rootItem.get());
    for (const auto& folder : folders)
    {
        velmo::layout::TreeView::ItemMetadata metadata;
        metadata.name = folder.identifier;
        metadata.text = folder.treeText;
        auto item = view->createItem (std::move (metadata), {});
        item->onSelectionChanged = [this, identifier = juce::String (folder.identifier)] (velmo::layout::LambdaTreeViewItem&, bool selected) {
            // Only the item being selected writes. The one losing the selection gets this callback
            // as well and would otherwise put the old folder back.
            if (auto browser = browserModel(); browser != nullptr && selected)
                browser->set<juce::String> ("selectedFolderId", identifier);
        };
        // The root item takes ownership of its sub-items, so releasing them here leaks nothing,
        // and resetting rootItem deletes them all.
        rootItem->addSubItem (item.release());
    }
    selectFolderTreeItem();
}

void SpecialPresetWindowViewController::selectFolderTreeItem()
{
    auto* view = getFolderTree();
    auto browser = browserModel();
    if (view == nullptr || browser == nullptr)
        return;
    // With "user" chosen the path is "/treeRoot/user". Other items are deselected, and the
    // notification makes the item's callback write back the value the property already holds.
    if (auto* item = view->getTreeView().findItemFromIdentifierString ("/treeRoot/" + browser->get ("selectedFolderId").toString()))
        item->setSelected (true, true, juce::sendNotification);
}

//==============================================================================
void SpecialPresetWindowViewController::rebuildList()
{
    // Must come before cells is replaced: it removes the observers of the old rows and resets the
    // flag that would make connectObservers() below return early.
    disconnectObservers();
    auto browser = browserModel();
    // Any folder value other than "factory" reads the user list. Without a browser model the
    // factory branch runs with no list and gives no rows.
    const bool factory = browser == nullptr || browser->get ("selectedFolderId").toString() == "factory";
    std::vector<CellInfo> rows;
    if (auto list = std::dynamic_pointer_cast<velmo::mvc::ListModelNode> (nodeOf (browser, factory ? "factoryPresetsSourceModel" : "userPresetsSourceModel")))
        for (const auto& item : list->getItems())
            rows.push_back ({ item, nullptr, 0 });
    // User presets are shown in reverse source order: A, B, C in the model appear as C, B, A.
    if (factory)
        sortFactorySpecialPresets (rows);
    else
        std::reverse (rows.begin(), rows.end());
    cells = std::move (rows);
    connectObservers();
    ++numRebuilds;

    if (auto* list = getPresetList())
    {
        list->setScrollBarsShown (true, false);
        list->setScrollBarThickness (8);
        list->getVerticalScrollBar().setColour (juce::ScrollBar::thumbColourId, layout::paletteColour (3));
        list->setWidthRange (439, 439);
        list->setTopPadding (0);
        list->setSectionSpacing (0);
        // Set on each rebuild, since viewDidUnload() clears both sources, and before rebuild(),
        // which needs them to ask for rows and cells.
        list->setDataSource (this);
        list->setStateSource (this);
        list->setScrollOnDragEnabled (false);
        list->rebuild();
    }
    // Has to follow the list's rebuild, as it links the rows to the cells that now exist and marks
    // them.
    refreshCellStates();
}

int SpecialPresetWindowViewController::getListWidth() const
{
    auto browserComponent = findInView<juce::Component> ("specialPresetEntryBrowser");
    return browserComponent != nullptr ? browserComponent->getWidth() : 439;
}

size_t SpecialPresetWindowViewController::getNumRows (velmo::layout::NavigationList&, size_t) { return cells.size(); }

// Arrow keys are held back while the global spinner is shown; without a main or spinner controller
// they stay enabled.
bool SpecialPresetWindowViewController::handlesKeyboardNavigation (velmo::layout::NavigationList&)
{
    auto* main = getMainStateController();
    auto* spinner = main != nullptr ? main->getGlobalSpinnerStateController() : nullptr;
    return spinner == nullptr || ! spinner->isSpinnerShown();
}

std::unique_ptr<velmo::layout::ListCell> SpecialPresetWindowViewController::getSectionHeader (velmo::layout::NavigationList&, size_t)
{
    auto* layer = getAnimationLayer();
    if (layer == nullptr)
        return {};
    // The cells leave the scroll bar's room at the list's right.
    const int width = getListWidth() - 8;
    // Row -1 sets the header apart from preset rows: refreshCellStates() takes only rows from 0
    // up.
    auto cell = std::make_unique<DirectoryEntryCell> (velmo::IndexPath { 0, -1 }, width, rowHeight, *layer);
    cell->setBackgroundInsets (6, 1);
    // One colour for all three states, so the header looks the same in each.
    for (int state = 0; state < 3; ++state)
        cell->setStateColour (state, layout::paletteColour (4));
    cell->addElement (DirectoryEntryCell::ElementType::Text, headerKey, { 0, 0, width, rowHeight }, false);
    if (auto* label = cell->getLabel (headerKey))
        label->setJustificationType (juce::Justification::centredLeft);
    cell->setTextColourForAllStates (headerKey, layout::paletteColour (8));
    cell->setFont (headerKey, plexSans (1, 14.3f));
    auto browser = browserModel();
    const auto folder = browser != nullptr ? browser->get ("selectedFolderId").toString() : juce::String();
    juce::String text;
    for (const auto& each : folders)
        if (folder == each.identifier)
            text = each.headerText;
    cell->setText (headerKey, text);
    return cell;
}

std::unique_ptr<velmo::layout::ListCell> SpecialPresetWindowViewController::getCell (velmo::layout::NavigationList&, const velmo::IndexPath& path)
{
    // Answers no cell for a path outside the single section or past the current rows.
    if (path.first != 0 || path.second < 0 || path.second >= static_cast<juce::int64> (cells.size()))
        return {};
    auto* layer = getAnimationLayer();
    if (layer == nullptr)
        return {};
    // The cell leaves the scroll bar's room at the list's right; the name, the badge and the
    // menu button are placed from the list's own width.
    const int listWidth = getListWidth();
    const auto row = (size_t) path.second;

    auto cell = std::make_unique<DirectoryEntryCell> (path, listWidth - 8, rowHeight, *layer);
    cell->setBackgroundInsets (6, 1);
    cell->setStateColour (0, layout::paletteColour (4));
    cell->setStateColour (1, layout::paletteColour (6));
    cell->setStateColour (2, layout::paletteColour (2));
    cell->addElement (DirectoryEntryCell::ElementType::Text, nameKey, { 8, 8, listWidth - 98, 17 }, false);
    if (auto* label = cell->getLabel (nameKey))
        label->setJustificationType (juce::Justification::centredLeft);
    cell->addElement (DirectoryEntryCell::ElementType::Text, defaultKey, { listWidth - 106, 8, 60, 17 }, false);
    if (auto* label = cell->getLabel (defaultKey))
        label->setJustificationType (juce::Justification::centred);
    cell->setTextColourForAllStates (defaultKey, layout::paletteColour (10));
    cell->setFont (defaultKey, plexSans (1, 17.0f));
    cell->setText (defaultKey, "DEFAULT");
    if (! isCaptureKind (getPresetKind()))
    {
        cell->addElement (DirectoryEntryCell::ElementType::Button, moreKey, { listWidth - 36, 4, 24, 24 }, true);
        const auto picture = velmo::layout::getDrawable ("dotdotdotVertical.svg");
        cell->setButtonImage (moreKey, picture.get());
        // The raw pointer is used only from the button inside that same cell, so the cell exists
        // whenever the callback runs. The row is an index, which showMoreMenu() checks again.
        cell->setButtonOnClick (moreKey, [this, row, raw = cell.get()] { showMoreMenu (row, raw->getButton (moreKey)); });
    }
    // The pointer has to be stored first: updateCell() does nothing for a row without a cell.
    cells[row].cell = cell.get();
    updateCell (cells[row]);
    bindCellCallbacks (*cell, row);
    return cell;
}

void SpecialPresetWindowViewController::bindCellCallbacks (DirectoryEntryCell& cell, size_t row)
{
    cell.onMouseDown = [this, row] (const velmo::layout::ListCell&, const juce::MouseEvent& event) {
        // A press that asks for a popup menu neither auditions nor loads the preset.
        if (event.mods.isPopupMenu())
            return;
        if (getPresetKind() == "virtualDevicePreset")
            selectPreset (row);
        else
            loadPreset (row);
    };
    cell.setDoubleClickEnabled (true);
    // The first press has already asked for an audition of a block preset; if it is running by
    // now, loadPreset() keeps it. The window then closes directly, not through the close action,
    // which would cancel a running audition.
    cell.onDoubleClick = [this, row] (const velmo::layout::ListCell&, const juce::MouseEvent&) {
        loadPreset (row);
        closeWindow (AllowClosing::TopLevelOnly);
    };
}

void SpecialPresetWindowViewController::selectionMovedByKeyboard (velmo::layout::NavigationList&, const velmo::IndexPath& newPath,
                                                                  const velmo::IndexPath&, bool)
{
    // Moving by keyboard acts like a click: block presets are auditioned, and for other kinds
    // selectPreset() passes the row on to loadPreset(). The upper bound is checked there.
    if (newPath.first == 0 && newPath.second >= 0)
        selectPreset ((size_t) newPath.second);
}

//==============================================================================
void SpecialPresetWindowViewController::refreshCellStates()
{
    showSpinner (false);
    waitingForUnit = false;
    // The list may have dropped or remade cells since the last call, so the old pointers are
    // discarded and taken again from the cells it holds now.
    for (auto& row : cells)
        row.cell = nullptr;
    if (auto* list = getPresetList())
        for (const auto& made : list->getCells())
            if (auto* cell = dynamic_cast<DirectoryEntryCell*> (made.get()))
                if (const auto index = cell->getIndexPath(); index.first == 0 && index.second >= 0 && index.second < (juce::int64) cells.size())
                    cells[(size_t) index.second].cell = cell;

    auto* audition = auditions();
    const bool auditioning = audition != nullptr && audition->isAuditioning();
    const auto active = getActivePreset();
    for (auto& row : cells)
    {
        // With preset A active and B on audition, B gets 2, A gets 1 and the rest 0. During an
        // audition state 1 comes from the remembered previous preset rather than the active one,
        // so the row to return to stays marked.
        if (auditioning && isSamePreset (row.entry, audition->getAuditionedVirtualDevicePreset()))
            row.state = 2;
        else if (auditioning ? isSamePreset (row.entry, audition->getPreviousVirtualDevicePreset()) : isSamePreset (row.entry, active))
            row.state = 1;
        else
            row.state = 0;
        updateCell (row);
    }
}

// Writes a row's state and texts into its cell; a row the list has no cell for is skipped and
// catches up when getCell() makes one.
void SpecialPresetWindowViewController::updateCell (CellInfo& row) const
{
    auto* cell = row.cell;
    if (cell == nullptr || row.entry == nullptr)
        return;
    const bool auditioned = row.state == 2;
    cell->setTextColour (nameKey, 0, layout::paletteColour (12));
    cell->setTextColour (nameKey, 1, layout::paletteColour (12));
    cell->setTextColour (nameKey, 2, layout::paletteColour (auditioned ? 13 : 15));
    cell->setFont (nameKey, plexSans (auditioned ? 5 : 1, 17.0f));
    cell->setStateFont (nameKey, 2, plexSans (auditioned ? 5 : 1, 17.0f));
    cell->setMarked (auditioned);
    if (auditioned)
    {
        // Refreshes can come repeatedly during one audition, so a running blink is left alone
        // instead of being started again.
        if (! cell->isBlinking())
            cell->startTextBlinkAnimation (nameKey);
    }
    else
        cell->stopTextBlinkAnimation();
    // Rows in state 1 and 2 both turn on the cell's state 2; only colour, font, mark and blinking
    // tell the auditioned one apart.
    cell->setStateFlag (2, row.state != 0);
    cell->setText (nameKey, row.entry->get ("name").toString());
    // I/O presets show no badge even when "isDefault" is set.
    if (auto* label = cell->getLabel (defaultKey))
        label->setVisible (isTrue (*row.entry, "isDefault") && getPresetKind() != "ioPreset");
}

//==============================================================================
void SpecialPresetWindowViewController::selectPreset (size_t row)
{
    // While an audition or its revert is under way, further selections are dropped, not queued.
    if (waitingForUnit || row >= cells.size())
        return;
    const auto entry = cells[row].entry;
    auto* audition = auditions();
    const bool auditioning = audition != nullptr && audition->isAuditioning();
    // Outside an audition, choosing the very node that is active has nothing to do. This compares
    // pointers, unlike isSamePreset().
    if (! auditioning && entry != nullptr && entry == getActivePreset())
        return;
    if (getPresetKind() != "virtualDevicePreset")
    {
        loadPreset (row);
        return;
    }
    if (audition == nullptr)
        return;
    if (auditioning)
    {
        // Choosing the preset that was active before the audition goes back to it instead of
        // auditioning it in turn.
        if (isSamePreset (entry, audition->getPreviousVirtualDevicePreset()))
        {
            revertAudition();
            return;
        }
        if (isSamePreset (entry, audition->getAuditionedVirtualDevicePreset()))
            return;
    }
    // Flag and spinner are set before the request: if refreshCellStates() runs during the call, it
    // can end the wait, and nothing sets it again afterwards.
    waitingForUnit = true;
    showSpinner (true);
    audition->auditionVirtualDevicePreset (entry);
}

void SpecialPresetWindowViewController::revertAudition()
{
    if (! isAuditioning())
        return;
    // Set before the cancel for the same reason as in selectPreset().
    waitingForUnit = true;
    showSpinner (true);
    auditions()->cancelVirtualDevicePresetAudition();
}

void SpecialPresetWindowViewController::loadPreset (size_t row)
{
    if (row >= cells.size() || cells[row].entry == nullptr)
        return;
    const auto entry = cells[row].entry;
    if (auto* audition = auditions(); audition != nullptr && audition->isAuditioning())
    {
        // The auditioned preset is already in the slot, so ending the audition is enough to keep
        // it and no load notification is posted.
        if (isSamePreset (entry, audition->getAuditionedVirtualDevicePreset()))
        {
            audition->endVirtualDevicePresetAudition();
            refreshCellStates();
            return;
        }
        // Loading a different preset drops the audition and ends any wait, as that audition's
        // outcome no longer matters.
        audition->clearVirtualDevicePresetAudition();
        showSpinner (false);
        waitingForUnit = false;
    }
    specialPresets::SpecialPresetNotificationData::Ptr record (new specialPresets::SpecialPresetNotificationData (*entry));
    const auto kind = getPresetKind();
    // Only the two capture kinds set a version; for the others the record stays as built from the
    // entry.
    if (kind == "velmoCapturePreset")
        record->captureVersion = 1;
    else if (kind == "velmoCapture2Preset")
        record->captureVersion = 2;
    // The var holds its own reference to the counted record, so the record lives as long as the
    // notification carries it, even after this function returns.
    if (auto* service = NotificationService::getInstance())
        service->sendNotification (velmo::mvc::Notification().setName (notifications::loadSpecialPresetNotification).setData (juce::var (record.get())));
}

void SpecialPresetWindowViewController::showMoreMenu (size_t row, juce::Component* anchor)
{
    auto* service = NotificationService::getInstance();
    if (row >= cells.size() || service == nullptr)
        return;
    const auto entry = cells[row].entry;
    std::optional<velmo::IndexPath> slot;
    // The type is derived from the entry's "hash", not from the window's kind. Only virtual device
    // presets hand the selected slot to the menu; for others it stays empty.
    if (entry != nullptr && SpecialPresetController::isVirtualDevicePresetType (SpecialPresetController::getSpecialPresetType (entry->get ("hash"))))
        if (auto* main = getMainStateController(); main != nullptr && main->getGridStateController() != nullptr)
            slot = main->getGridStateController()->getSelectedSlot();
    layout::MalvorSpecialPresetContextMenu::createMenu (*this, anchor, *service, {}, entry, getActivePreset(), slot);
}
} // namespace velmo::malvor::common
