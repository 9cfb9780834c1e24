#include "app/ui/grid/GridPresetWindowViewController.h"

#include "app/state/DirectoryStateController.h"
#include "app/state/ICurrentPresetState.h"
#include "app/state/IGigViewModeStateController.h"
#include "app/state/MainStateController.h"
#include "app/ui/layout/DirectoryEntryBrowser.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/LambdaTreeView.h"
#include "velmo_layout/LayoutImages.h"
#include "velmo_layout/List.h"
#include "velmo_layout/ListCell.h"
#include "velmo_layout/TextButton.h"
#include "velmo_layout/Tree.h"
#include "velmo_layout/TreeView.h"
#include "velmo_mvc/mvc/collections/ArrayModelNode.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"
#include "velmo_mvc_controllers/controllers/ModalWrapperController.h"
#include "velmo_mvc_controllers/controllers/ModalWrapperOptions.h"

namespace velmo::malvor::common
{
namespace
{
    using AllowClosing = velmo::mvc::ViewController::AllowClosing;
    constexpr const char* treeRoot = "/treeRoot/";
    constexpr int rowHeight = 32;
    /** The mode the next window starts in: it has to be known before the window first shows,
        or its first selection would overwrite the save place being edited. */
    bool nextWindowEditsDetails = false;

    juce::String textOf (const velmo::mvc::ModelNode* node, const char* property)
    {
        return node != nullptr && node->hasProperty (property) ? node->get (property).toString() : juce::String();
    }

    int intOf (const velmo::mvc::ModelNode* node, const char* property)
    {
        const auto value = node != nullptr ? node->get (property) : juce::var();
        return value.isVoid() ? 0 : static_cast<int> (value);
    }

    velmo::mvc::ModelNode* mainModel()
    {
        auto* main = getMainStateController();
        return main != nullptr ? main->getMainModel() : nullptr;
    }

    DirectoryStateController* directory()
    {
        auto* main = getMainStateController();
        return main != nullptr ? main->getDirectoryStateController() : nullptr;
    }

    bool hasModeWithPreset()
    {
        auto* main = getMainStateController();
        auto* modes = main != nullptr ? main->getGigViewModeStateController() : nullptr;
        return modes != nullptr && modes->hasAvailableModeWithPreset();
    }

    std::vector<std::shared_ptr<velmo::mvc::ModelNode>> itemsOf (const std::shared_ptr<velmo::mvc::ModelNode>& folder)
    {
        auto* collection = dynamic_cast<velmo::mvc::CollectionModelNode*> (folder.get());
        return collection != nullptr ? collection->getItems() : std::vector<std::shared_ptr<velmo::mvc::ModelNode>>();
    }
} // namespace

/** The list's rows: the sections' presets, drawn by name. */
struct GridPresetWindowViewController::ListSource final : velmo::layout::NavigationList::DataSource
{
    explicit ListSource (GridPresetWindowViewController& window) : owner (window) {}

    struct Cell final : velmo::layout::ListCell
    {
        Cell (const velmo::IndexPath& path, juce::String text, int width) : ListCell (path), name (std::move (text))
        {
            setCellSize (width, rowHeight);
        }

        void paint (juce::Graphics& g) override
        {
            g.fillAll (juce::Colour (isSelected() ? 0xff3a3a3au : 0xff1e1e1eu));
            g.setColour (juce::Colours::white);
            g.setFont (13.0f);
            g.drawText (name, getLocalBounds().reduced (10, 0), juce::Justification::centredLeft, true);
        }

        juce::String name;
    };

    size_t getNumSections (velmo::layout::NavigationList&) override { return owner.sections.size(); }
    size_t getNumRows (velmo::layout::NavigationList&, size_t section) override
    {
        return section < owner.sections.size() ? owner.sections[section].cells.size() : 0;
    }
    std::unique_ptr<velmo::layout::ListCell> getCell (velmo::layout::NavigationList& list, const velmo::IndexPath& path) override
    {
        if (path.first < 0 || (size_t) path.first >= owner.sections.size())
            return {};
        const auto& cells = owner.sections[(size_t) path.first].cells;
        if (path.second < 0 || (size_t) path.second >= cells.size())
            return {};
        // A row is as wide as the list.
        return std::make_unique<Cell> (path, textOf (cells[(size_t) path.second].get(), "name"), list.getWidth());
    }

    GridPresetWindowViewController& owner;
};

//==============================================================================
juce::String GridPresetWindowViewController::bankButtonText (int button, int presetsPerButton)
{
    const int perButton = std::max (1, presetsPerButton);
    if (perButton == 1)
        return juce::String (button);
    return juce::String (1 + (button - 1) * perButton) + "-" + juce::String (button * perButton);
}

std::optional<int> GridPresetWindowViewController::bankButtonFontHeight (const juce::String& text)
{
    if (text.length() > 5)
        return 8;
    if (text.length() == 5)
        return 10;
    return std::nullopt;
}

velmo::IndexPath GridPresetWindowViewController::bankSelection (int index, int presetsPerBank)
{
    if (presetsPerBank < 1 || index < 0)
        return { -1, -1 };
    return { index / presetsPerBank, index % presetsPerBank };
}

int GridPresetWindowViewController::presetsPerBank()
{
    auto* main = mainModel();
    auto scenes = main != nullptr ? main->getSubModel ("scenes") : nullptr;
    return intOf (scenes.get(), hasModeWithPreset() ? "numFootswitchesPerRow" : "numFootswitches");
}

//==============================================================================
GridPresetWindowViewController::GridPresetWindowViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                                const juce::Identifier& identifier, const juce::String& viewFile)
    : BaseMalvorViewController (manager, parent, identifier, viewFile), editDetails (nextWindowEditsDetails),
      listSource (std::make_unique<ListSource> (*this))
{
}

GridPresetWindowViewController::GridPresetWindowViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                                const juce::Identifier& identifier, const juce::String& viewFile,
                                                                std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : BaseMalvorViewController (manager, parent, identifier, viewFile, std::move (definition)), editDetails (nextWindowEditsDetails),
      listSource (std::make_unique<ListSource> (*this))
{
}

GridPresetWindowViewController::~GridPresetWindowViewController()
{
    if (auto* list = getPresetsList())
        list->setDataSource (nullptr);
    if (auto* tree = getBrowserTree())
        tree->getTreeView().setRootItem (nullptr);
}

std::shared_ptr<GridPresetWindowViewController> GridPresetWindowViewController::findPresetWindow (velmo::mvc::ViewController& from)
{
    auto* root = from.getRoot();
    auto found = root != nullptr ? root->findChild (windowName) : nullptr;
    if (auto* wrapper = dynamic_cast<velmo::mvc::ModalWrapperController*> (found.get()))
        found = wrapper->getContent();
    return std::dynamic_pointer_cast<GridPresetWindowViewController> (found);
}

void GridPresetWindowViewController::closePresetWindow (velmo::mvc::ViewController& from)
{
    if (auto window = findPresetWindow (from))
        window->closeSelfNow ({});
}

std::shared_ptr<GridPresetWindowViewController> GridPresetWindowViewController::showPresetWindow (velmo::mvc::ViewController& from, bool edit,
                                                                                                 bool, int)
{
    closePresetWindow (from);
    nextWindowEditsDetails = edit;
    auto made = from.getOrCreateChild (velmo::mvc::ModalWrapperControllerOptions()
                                           .attachedToRoot()
                                           .withDefinition (defaultChildDefinition)
                                           .withName (windowName)
                                           .asModal());
    nextWindowEditsDetails = false;
    auto window = std::dynamic_pointer_cast<GridPresetWindowViewController> (made);
    if (window == nullptr)
    {
        VELMO_LOG_ERROR ("Grid preset window: the window could not be made");
        return nullptr;
    }
    return window;
}

void GridPresetWindowViewController::togglePresetWindow (velmo::mvc::ViewController& from, bool edit, bool selectSavePath, int mode)
{
    if (findPresetWindow (from) != nullptr)
        closePresetWindow (from);
    else
        showPresetWindow (from, edit, selectSavePath, mode);
}

//==============================================================================
velmo::mvc::ModelNode* GridPresetWindowViewController::browserModel() const
{
    auto* main = mainModel();
    auto browser = main != nullptr ? main->getSubModel ("gridPresetBrowser") : nullptr;
    return browser.get();
}

velmo::layout::NavigationList* GridPresetWindowViewController::getPresetsList() const
{
    auto view = isViewLoaded() ? getView() : nullptr;
    auto* tree = view != nullptr ? view->getTree() : nullptr;
    auto browser = tree != nullptr ? tree->getComponent<layout::DirectoryEntryBrowser> ("presetsList") : nullptr;
    return browser != nullptr ? &browser->getList() : nullptr;
}

bool GridPresetWindowViewController::showsBanks() const
{
    const auto selected = textOf (browserModel(), "selectedItem");
    for (const char* other : { "SEARCH", "Downloads", "PLUGIN PRESETS", "Recent", "Favorites" })
        if (selected == treeRoot + juce::String (other))
            return false;
    return true;
}

velmo::layout::TreeView* GridPresetWindowViewController::getBrowserTree() const
{
    auto view = isViewLoaded() ? getView() : nullptr;
    auto* tree = view != nullptr ? view->getTree() : nullptr;
    auto browser = tree != nullptr ? tree->getComponent<velmo::layout::TreeView> ("presetsBrowser") : nullptr;
    return browser.get();
}

void GridPresetWindowViewController::registerActions()
{
    BaseMalvorViewController::registerActions();
    // A key press on the mask (or one that no widget of the window took): Escape closes the
    // window, every other key goes to the application's shortcuts, which keep working.
    registerAction ("keyPressed", [this] (const ActionArguments& arguments) {
        const auto* values = arguments.value.getArray();
        if (values == nullptr || values->isEmpty())
            return;
        const juce::KeyPress key ((int) (*values)[0], juce::ModifierKeys (values->size() > 1 ? (int) (*values)[1] : 0),
                                  values->size() > 2 ? (*values)[2].toString()[0] : 0);
        if (key.getKeyCode() == juce::KeyPress::escapeKey)
        {
            closeSelf (AllowClosing::AnyLevel);
            return;
        }
        if (auto* mappings = getManager().getCommandManager().getKeyMappings())
            mappings->keyPressed (key, arguments.source);
    });
}

void GridPresetWindowViewController::viewDidAppear()
{
    BaseMalvorViewController::viewDidAppear();
    if (auto* list = getPresetsList())
        list->setDataSource (listSource.get());
    updateBankButtons();
    updateBrowserTreeView();
    rebuildBrowserList();
    revealSelectedTreeItem();
    // The mask takes the keys, so that Escape reaches the window however it was opened: again
    // once the click or key that opened it has been handled, which may have moved the focus.
    focusMask();
    safeCallAsync ([this] { focusMask(); });
}

void GridPresetWindowViewController::focusMask()
{
    auto view = isViewLoaded() ? getView() : nullptr;
    auto mask = view != nullptr && view->getTree() != nullptr ? view->getTree()->findComponent ("modalMask") : nullptr;
    if (mask != nullptr && mask->isShowing() && ! mask->hasKeyboardFocus (true))
        mask->grabKeyboardFocus();
}

void GridPresetWindowViewController::updateBrowserTreeView()
{
    auto* browser = getBrowserTree();
    auto* state = directory();
    if (browser == nullptr)
        return;
    auto& tree = browser->getTreeView();
    tree.forgetItems();
    tree.setRootItem (nullptr);
    treeRootItem = std::make_unique<velmo::layout::LambdaTreeViewItem>();
    treeRootItem->uniqueName = "treeRoot";
    tree.setRootItem (treeRootItem.get());
    tree.setRootItemVisible (false);
    if (state == nullptr)
        return;

    const auto add = [this, browser] (const juce::String& key, const juce::String& text, const char* icon) {
        velmo::layout::TreeView::ItemMetadata metadata;
        metadata.name = key;
        metadata.text = text;
        velmo::layout::TreeView::ItemDrawables drawables;
        if (icon != nullptr)
        {
            drawables.normalIcon = velmo::layout::getDrawable (juce::String (icon) + ".svg");
            drawables.selectedIcon = velmo::layout::getDrawable (juce::String (icon) + "On.svg");
        }
        auto item = browser->createItem (std::move (metadata), std::move (drawables));
        item->onSelectionChanged = [this] (velmo::layout::LambdaTreeViewItem& self, bool isNowSelected) {
            if (! isNowSelected)
                return;
            if (auto* model = browserModel(); model != nullptr && model->get ("selectedItem").toString() != self.getItemIdentifierString())
                model->set ("selectedItem", self.getItemIdentifierString());
        };
        treeRootItem->addSubItem (item.release());
    };
    add ("Recent", "Recent", "directoryRecent");
    add ("Favorites", "Favorites", "directoryLike");
    add ("Downloads", "Downloads", "directoryDownload");
    for (const auto& folder : state->getAllPresetsFolders())
        if (const auto name = textOf (folder.get(), "folderName"); folder != nullptr && name.isNotEmpty())
            add (name, name, "directoryPreset");
}

void GridPresetWindowViewController::connectToModel()
{
    auto* main = mainModel();
    auto browser = main != nullptr ? main->getSubModel ("gridPresetBrowser") : nullptr;
    if (browser != nullptr)
        registerPropertyObserver (ModelObservation::ofProperties (*browser, { "selectedItem", "searchText" }, [this] {
            rebuildBrowserList();
            revealSelectedTreeItem();
        }));
    if (auto device = main != nullptr ? main->getSubModel ("gridDevice") : nullptr)
        registerPropertyObserver (ModelObservation::ofProperties (*device, { "numPresetBanksPerBankButton" }, [this] { updateBankButtons(); }));
}

void GridPresetWindowViewController::updateBankButtons()
{
    auto view = isViewLoaded() ? getView() : nullptr;
    auto* tree = view != nullptr ? view->getTree() : nullptr;
    if (tree == nullptr)
        return;
    auto* main = mainModel();
    auto device = main != nullptr ? main->getSubModel ("gridDevice") : nullptr;
    // A unit that reports no count shows one bank per button.
    int perButton = std::max (1, intOf (device.get(), "numPresetBanksPerBankButton"));
    if (hasModeWithPreset())
        perButton *= 2;
    for (int i = 1; i <= numBankButtons; ++i)
    {
        auto button = tree->getComponent<velmo::layout::TextButton> ("bank" + juce::String (i) + "Button");
        if (button == nullptr)
            continue;
        const auto text = bankButtonText (i, perButton);
        button->setButtonText (text);
        if (const auto height = bankButtonFontHeight (text); height.has_value() && button->getComponentStyle() != nullptr)
        {
            button->getComponentStyle()->setProperty ("fontHeight", *height);
            if (*height == 8)
                button->getComponentStyle()->setProperty ("fontName", "IBMPlexSans-Medium.ttf");
            button->reapplyStyle();
        }
    }
}

void GridPresetWindowViewController::updatePresetSelection()
{
    auto* list = getPresetsList();
    auto* browser = browserModel();
    if (list == nullptr || ! isViewAttached())
        return;
    velmo::IndexPath selection { -1, -1 };
    if (editDetails)
    {
        // A stored place of any other size clears the selection.
        selection = velmo::IndexPath::fromVar (browser != nullptr ? browser->get ("selectedSavePath") : juce::var());
    }
    else
    {
        auto* state = directory();
        auto* current = state != nullptr ? state->getCurrentPresetState() : nullptr;
        auto preset = current != nullptr ? current->getCurrentPresetModel() : nullptr;
        auto folder = current != nullptr ? current->getCurrentPresetFolder() : nullptr;
        const bool search = textOf (browser, "selectedItem") == treeRoot + juce::String ("SEARCH");
        if (! search && preset != nullptr)
        {
            if (showsBanks())
            {
                if (! sections.empty() && folder != nullptr && sections.front().folderName == textOf (folder.get(), "folderName"))
                    selection = bankSelection (intOf (preset.get(), "index"), presetsPerBank());
            }
            else
            {
                for (size_t s = 0; s < sections.size() && selection.first < 0; ++s)
                    for (size_t r = 0; r < sections[s].cells.size(); ++r)
                        if (sections[s].cells[r] == preset)
                        {
                            selection = { (std::int64_t) s, (std::int64_t) r };
                            break;
                        }
            }
        }
    }
    list->setSelectedIndexPath (selection.first, selection.second);
    if (! editDetails && browser != nullptr)
        browser->set ("selectedSavePath", selection.toVar());
}

void GridPresetWindowViewController::revealSelectedTreeItem()
{
    auto* browser = getBrowserTree();
    if (browser == nullptr)
        return;
    auto& treeView = browser->getTreeView();
    auto selected = textOf (browserModel(), "selectedItem");
    if (selected.isEmpty())
    {
        // No choice made yet: the folder of the current preset.
        auto* state = directory();
        auto* current = state != nullptr ? state->getCurrentPresetState() : nullptr;
        auto folder = current != nullptr ? current->getCurrentPresetFolder() : nullptr;
        selected = treeRoot + textOf (folder.get(), "folderName");
    }
    if (auto* item = treeView.findItemFromIdentifierString (selected))
    {
        item->setSelected (true, true, juce::dontSendNotification);
        treeView.scrollToKeepItemVisible (item);
    }
    else
    {
        treeView.clearSelectedItems();
    }
}

void GridPresetWindowViewController::rebuildBrowserList()
{
    sections.clear();
    auto* state = directory();
    auto* browser = browserModel();
    const auto selected = textOf (browser, "selectedItem");
    const auto search = textOf (browser, "searchText");
    auto* current = state != nullptr ? state->getCurrentPresetState() : nullptr;

    if (state != nullptr)
    {
        const auto addFolder = [this] (const std::shared_ptr<velmo::mvc::ModelNode>& folder, bool resolve) {
            if (folder == nullptr)
                return;
            Section section { folder, textOf (folder.get(), "folderName"), {} };
            for (const auto& item : itemsOf (folder))
                if (item != nullptr)
                    section.cells.push_back (resolve ? directory()->resolveReference (item) : item);
            sections.push_back (std::move (section));
        };
        if (search.isNotEmpty() || selected == treeRoot + juce::String ("SEARCH"))
        {
            Section found { nullptr, "SEARCH", {} };
            for (const auto& folder : state->getAllPresetsFolders())
                for (const auto& item : itemsOf (folder))
                    if (item != nullptr && search.isNotEmpty() && textOf (item.get(), "name").containsIgnoreCase (search))
                        found.cells.push_back (item);
            sections.push_back (std::move (found));
        }
        else if (selected == treeRoot + juce::String ("Downloads"))
            addFolder (state->getCloudPresetsRootFolder(), false);
        else if (selected == treeRoot + juce::String ("Recent"))
            addFolder (state->getRecentPresetsFolder(), true);
        else if (selected == treeRoot + juce::String ("Favorites"))
            addFolder (state->getFavoritePresetsFolder(), true);
        else
        {
            // A folder of the unit: its presets bank by bank.
            std::shared_ptr<velmo::mvc::ModelNode> folder;
            for (const auto& candidate : state->getAllPresetsFolders())
                if (candidate != nullptr && selected == treeRoot + textOf (candidate.get(), "folderName"))
                    folder = candidate;
            if (folder == nullptr && current != nullptr)
                folder = current->getCurrentPresetFolder();
            const int perBank = std::max (1, presetsPerBank());
            const auto items = itemsOf (folder);
            for (size_t i = 0; i < items.size(); i += (size_t) perBank)
            {
                Section bank { folder, textOf (folder.get(), "folderName"), {} };
                for (size_t r = i; r < std::min (items.size(), i + (size_t) perBank); ++r)
                    bank.cells.push_back (items[r]);
                sections.push_back (std::move (bank));
            }
        }
    }
    if (auto* list = getPresetsList())
    {
        list->setDataSource (listSource.get());
        list->rebuild();
    }
    updatePresetSelection();
}
} // namespace velmo::malvor::common
