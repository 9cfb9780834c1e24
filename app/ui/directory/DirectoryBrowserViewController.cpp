/*
 * Builds and runs the tree of folders for the tab chosen in the directory's sidebar, and keeps its
 * selection, open rows and scroll position in step with the model. A rebuild goes in two stages:
 * makeTreeItems describes the rows as plain BrowserTreeItem values, then updateBrowserTreeView
 * turns them into tree nodes with callbacks. Model observers and notifications ask for a rebuild
 * followed by a new selection, while clicks in the tree write back to the model. Callbacks that
 * come from tree items go through runTreeCallback, whose depth count postpones a rebuild that
 * would delete the item still running. Paths such as "/treeRoot/PRESETS/Downloads" tie the two
 * sides together, so group names and row keys are part of the stored state. The same controller
 * also refreshes cloud folders, downloads and plug-in presets, and scrolls the tree during a drag.
 */
#include "app/ui/directory/DirectoryBrowserViewController.h"

#include "app/core/constants/NotificationNames.h"
#include "app/directory/DirectoryUtils.h"
#include "app/directory/IFileTypeInfoProvider.h"
#include "app/directory/SupportedPluginsTable.h"
#include "app/state/AddSetlistTask.h"
#include "app/state/CloudStateController.h"
#include "app/state/CloudUserProductsBackgroundFetchController.h"
#include "app/state/DirectoryBrowserState.h"
#include "app/state/DirectoryStateController.h"
#include "app/state/DirectoryTraverser.h"
#include "app/state/MainStateController.h"
#include "app/state/ToastMessageData.h"
#include "app/ui/directory/DirectoryModals.h"
#include "app/ui/shell/MalvorDialogViewController.h"
#include "app/usb/UsbController.h"
#include "app/usb/senders/FileMessageSender.h"
#include "velmo_core/data/FontResources.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/DrawableButton.h"
#include "velmo_layout/LambdaTreeView.h"
#include "velmo_layout/LayoutImages.h"
#include "velmo_layout/Tree.h"
#include "velmo_layout/TreeView.h"
#include "velmo_mvc/mvc/collections/ArrayModelNode.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"
#include "velmo_mvc/mvc/notifications/NotificationManager.h"
#include "velmo_mvc/mvc/notifications/ToastMessageBuilder.h"
#include "velmo_mvc/mvc/properties/IndexPath.h"

#include <algorithm>
#include <map>

namespace velmo::malvor::common
{
using velmo::mvc::ListModelNode;
using velmo::mvc::ModelNode;
using velmo::mvc::ModelObserverSpec;

namespace
{
// Most observers here run once the new value is in the model, so that a rebuild reads the new
// state.
constexpr auto lateEvent = ModelObserverSpec::didChangeLate;
// Used where the old state has to be dropped before the new value arrives, as with the tree's old
// selection.
constexpr auto earlyEvent = ModelObserverSpec::willChangeLate;

// The values are compared with the browser state's selected sidebar section and with the index of
// a name in DirectoryBrowserState::getSectionNames, so they must keep the same order as those.
enum Section
{
    searchSection = 0,
    recentFavoritesSection = 1,
    pluginsSection = 2,
    presetsSection = 3,
    capturesSection = 4,
    irsSection = 5
};

// Chooses the limits provider in canAddFolderTo and is handed on to the folder menu and the new
// folder dialog. Here presetFiles stands for plug-in preset folders: setlists have their own check
// in canAddSetlist.
enum FileType
{
    presetFiles = 0,
    irFiles = 1,
    captureFiles = 2
};

// The properties of "directoryBrowser" that hold a selected path. They are observed as one group,
// so a change of one of them clears and then restores the tree's selection.
const juce::StringArray selectedItemProperties { "selectedSearchItem", "selectedRecentFavoritesItem", "selectedPresetItem",
                                                 "selectedCaptureItem", "selectedIRItem",       "selectedPluginItem" };

// Reads a property as text without demanding that it exists: a null node or a missing property
// both give an empty string. Callers that compare two such texts must therefore rule out the case
// where both are empty.
juce::String textOf (const std::shared_ptr<ModelNode>& node, const char* property)
{
    return node != nullptr && node->hasProperty (property) ? node->get (property).toString() : juce::String();
}

// Gives null both for a null folder and when there is no "subfolders" list, so callers need one
// check for the two.
std::shared_ptr<ListModelNode> subfoldersOf (const std::shared_ptr<ModelNode>& folder)
{
    return folder != nullptr ? folder->getSubModel<ListModelNode> ("subfolders") : nullptr;
}

/** The named picture, carrying its file name as its own. */
std::unique_ptr<juce::Drawable> picture (const juce::String& name)
{
    // A picture that cannot be found gives null, which is passed on: the row then simply has no
    // icon.
    auto drawable = velmo::layout::getDrawable (name);
    if (drawable != nullptr)
        drawable->setName (name);
    return drawable;
}

// The key is the row's part of its path in the tree, while the text is what the user reads. They
// differ where needed: the captures' downloads row reads "Downloads" but has the key
// "capturesDownloads", and getSelectedDownloadsSection compares the whole path with that key in
// it. Changing a key therefore also means changing the paths that name it.
BrowserTreeItem makeRow (const char* group, const juce::String& key, const juce::String& text, std::shared_ptr<juce::Drawable> icon,
                         std::shared_ptr<juce::Drawable> selected, std::shared_ptr<ModelNode> folder = {}, bool enabled = true)
{
    BrowserTreeItem item;
    item.group = group;
    item.key = key;
    item.text = text;
    item.icon = std::move (icon);
    item.selectedIcon = std::move (selected);
    item.folder = std::move (folder);
    item.enabled = enabled;
    return item;
}

/** A row with the icon base's picture and its "On" twin. */
BrowserTreeItem makeRow (const char* group, const juce::String& key, const juce::String& text, const juce::String& iconBase,
                         std::shared_ptr<ModelNode> folder = {}, bool enabled = true)
{
    // Loads two new drawables on each call, so these rows get fresh pictures at every rebuild.
    // Rows that can be numerous, such as library folders and setlists, take theirs from sharedIcon
    // instead.
    return makeRow (group, key, text, picture (iconBase + ".svg"), picture (iconBase + "On.svg"), std::move (folder), enabled);
}

/** The New Setlist or New Folder row at the end of its header. */
BrowserTreeItem newEntry (const char* group)
{
    // Text, click action and enabled state are left unset here: addTreeViewItem works them out
    // from the group, and for plug-ins from pluginName too.
    BrowserTreeItem item;
    item.group = group;
    item.isNewEntry = true;
    return item;
}

/** The plug-in part of a unit path: what follows "/opt/brantel/Plugins/" up to the next "/". */
juce::String pluginOf (const juce::String& parentKey)
{
    // The check comes first so that a path outside the plug-in root gives an empty name instead of
    // depending on how the cut treats a missing marker.
    if (! parentKey.contains (DirectoryUtils::pluginsRoot))
        return {};
    // For "/opt/brantel/Plugins/Foo/User" this gives "Foo". A path that ends at the plug-in,
    // "/opt/brantel/Plugins/Foo", gives "Foo" as well, since a missing "/" leaves the rest whole.
    return parentKey.fromFirstOccurrenceOf (DirectoryUtils::pluginsRoot, false, false).upToFirstOccurrenceOf ("/", false, false);
}

// Looked up afresh at each use instead of being kept, because the main controller can be absent.
// Null is an ordinary answer that callers have to handle.
DirectoryStateController* directoryState()
{
    auto* main = getMainStateController();
    return main != nullptr ? main->getDirectoryStateController() : nullptr;
}

// The shared way to show a result of this browser: success messages pass false for the warning
// flag, and a failed cloud fetch passes true with the error's own text.
void postToast (velmo::mvc::ViewController& controller, const juce::String& message, bool warning)
{
    velmo::mvc::ToastMessageBuilder toast;
    toast.withTitle ("Directory").withMessage (message);
    if (warning)
        toast.warning();
    velmo::mvc::Notification notification;
    notification.setName ("showToastMessageNotification").setData (juce::var (new ToastMessageData (toast))).setAsync();
    controller.sendNotification (notification);
}
} // namespace

//==============================================================================
DirectoryBrowserViewController::DirectoryBrowserViewController (velmo::mvc::Manager& managerToUse, velmo::mvc::ViewController* parentController,
                                                                const juce::Identifier& identifierToUse, const juce::String& viewFileToUse)
    : BaseMalvorViewController (managerToUse, parentController, identifierToUse, viewFileToUse)
{
    // The timer is only created here. updateDragAutoScroll starts it when a drag enters one of the
    // scroll zones.
    autoScrollTimer = getShellClock().createTickDriver ([this] { timerCallback(); });
}

DirectoryBrowserViewController::DirectoryBrowserViewController (velmo::mvc::Manager& managerToUse, velmo::mvc::ViewController* parentController,
                                                                const juce::Identifier& identifierToUse, const juce::String& viewFileToUse,
                                                                std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definitionToUse)
    : BaseMalvorViewController (managerToUse, parentController, identifierToUse, viewFileToUse, std::move (definitionToUse))
{
    autoScrollTimer = getShellClock().createTickDriver ([this] { timerCallback(); });
}

// Takes apart what could still call back into this object, then the tree. The callbacks stored in
// the widget capture this controller, and the widget may outlive it, so they are emptied before
// the items go.
DirectoryBrowserViewController::~DirectoryBrowserViewController()
{
    // Comes first so that no postponed rebuild, scroll or selection change is left waiting for a
    // controller that is being taken down.
    cancelAsyncCalls();
    autoScrollTimer.reset();
    if (auto* view = getTreeViewWidget())
    {
        view->getTreeView().onViewportChanged = nullptr;
        view->getTreeView().onItemDropped = nullptr;
        view->getTreeView().forgetItems();
        // A JUCE tree view does not own its root item and keeps a plain pointer to it. It has to
        // let go before rootItem is destroyed, or it would point at freed memory.
        view->getTreeView().setRootItem (nullptr);
    }
    rootItem.reset();
}

//==============================================================================
ModelNode* DirectoryBrowserViewController::getMainModel() const
{
    auto* main = getMainStateController();
    return main != nullptr ? main->getMainModel() : nullptr;
}

std::shared_ptr<ModelNode> DirectoryBrowserViewController::getMainSubModel (const char* name) const
{
    auto* model = getMainModel();
    return model != nullptr ? model->getSubModel (name) : nullptr;
}

// Null while the view is not loaded, has no tree or has no "directoryBrowser" widget. Observers
// can fire in those states, so each user of the widget checks the result and does nothing when it
// is null.
velmo::layout::TreeView* DirectoryBrowserViewController::getTreeViewWidget() const
{
    if (! isViewLoaded() || getView() == nullptr || getView()->getTree() == nullptr)
        return nullptr;
    auto* tree = getView()->getTree();
    return tree->hasComponent ("directoryBrowser") ? tree->getComponent<velmo::layout::TreeView> ("directoryBrowser").get() : nullptr;
}

// Needs both a logged-in user and an internet connection. A model or property that is not there
// yet counts as not available, so cloud rows start out disabled instead of failing on a missing
// value.
bool DirectoryBrowserViewController::isCloudAvailable() const
{
    auto* main = getMainModel();
    auto cloud = getMainSubModel ("cloud");
    return main != nullptr && cloud != nullptr && cloud->hasProperty ("loggedIn") && main->hasProperty ("internetAvailable")
           && cloud->get<bool> ("loggedIn") && main->get<bool> ("internetAvailable");
}

bool DirectoryBrowserViewController::isDragAndDropActive() const
{
    auto* main = getMainModel();
    return main != nullptr && main->hasProperty ("dragAndDropActive") && main->get<bool> ("dragAndDropActive");
}

// Asks the limits whether one more folder fits into the presets. Both the New Setlist row and the
// add button in the header depend on it, as does the menu button of the first setlist.
bool DirectoryBrowserViewController::canAddSetlist()
{
    auto* directory = directoryState();
    if (directory == nullptr || directory->getPresetsInfoProvider() == nullptr)
        return false;
    return directory->getLimitsState().getSection (*directory->getPresetsInfoProvider()).canAddFolders (directory->getPresetsModel(), 1);
}

// Whether one more subfolder fits into the given folder under the limits of its file type. A null
// folder gives false, which lets callers pass the result of a failed lookup straight in.
bool DirectoryBrowserViewController::canAddFolderTo (const std::shared_ptr<ModelNode>& folder, int fileType)
{
    auto* directory = directoryState();
    if (directory == nullptr || folder == nullptr)
        return false;
    // File types other than captures and IRs fall through to the plug-in presets, which is what
    // presetFiles relies on.
    auto* provider = fileType == captureFiles ? directory->getVCsInfoProvider()
                   : fileType == irFiles      ? directory->getIRsInfoProvider()
                                              : directory->getPluginPresetsInfoProvider();
    return provider != nullptr && directory->getLimitsState().getSection (*provider).canAddFolders (folder, 1);
}

//==============================================================================
std::unique_ptr<juce::Drawable> DirectoryBrowserViewController::createNumberedIcon (int number, const juce::String& svgName)
{
    // Picture, text and outer box share this 16 by 16 space, so the number keeps its place on the
    // picture when the icon is drawn at another size.
    const juce::Rectangle<float> square (0.0f, 0.0f, 16.0f, 16.0f);
    auto composite = std::make_unique<juce::DrawableComposite>();
    if (auto base = picture (svgName))
    {
        base->setTransformToFit (square, juce::RectanglePlacement::centred);
        // The composite deletes its children when it is destroyed, hence the release. The same
        // holds for the text below.
        composite->addAndMakeVisible (base.release());
    }

    auto text = std::make_unique<juce::DrawableText>();
    text->setText (juce::String (number));
    text->setColour (juce::Colour (0xff000000));
    text->setFont (velmo::font::FontResources::getInstance()->getWithStyle (3, "IBMPlexSans").withHeight (11.7f), false);
    text->setJustification (juce::Justification (36));
    // Starts 2.5 below the top and is 13.5 high, so it ends at the lower edge of the square (2.5 +
    // 13.5 = 16). The number thus sits a little below the middle of the icon.
    const juce::Rectangle<float> area (0.0f, 2.5f, 16.0f, 13.5f);
    text->setBoundingBox (juce::Parallelogram<float> (area));
    text->setFontHeight (11.7f);
    composite->addAndMakeVisible (text.release());
    composite->setContentArea (square);
    composite->setBoundingBox (square);
    composite->setName (svgName);
    return composite;
}

// Keeps one drawable per pair of number and file name and hands the same one to every row that
// asks, across rebuilds. A number of 0 or more is drawn onto the picture; a negative one gives the
// plain picture. A picture that failed to load is stored as null and so is tried again at the next
// request.
std::shared_ptr<juce::Drawable> DirectoryBrowserViewController::sharedIcon (const juce::String& svgName, int number)
{
    auto& icon = icons[{ number, svgName }];
    if (icon == nullptr)
        icon = number >= 0 ? std::shared_ptr<juce::Drawable> (createNumberedIcon (number, svgName)) : std::shared_ptr<juce::Drawable> (picture (svgName));
    return icon;
}

//==============================================================================
// The rows of each tab.
std::vector<BrowserTreeItem> DirectoryBrowserViewController::makeTreeItems()
{
    // An empty list is a valid answer: the tree is then left with its bare root. The methods
    // called from the switch use the directory controller without a check of their own, so they
    // rely on the early return here.
    std::vector<BrowserTreeItem> items;
    auto* directory = directoryState();
    if (directory == nullptr)
        return items;

    switch (directory->getBrowserState().getSelectedSidebarSection())
    {
        case searchSection:
            // The keys of the search rows are also the values of "searchType": selecting a row
            // stores its key, and selectCurrentTreeItem builds the path back from it.
            items.push_back (makeRow ("SEARCH", "presets", "Presets", "directorySearchPresets"));
            items.push_back (makeRow ("SEARCH", "captures", "Velmo Captures", "directorySearchCaptures"));
            items.push_back (makeRow ("SEARCH", "irs", "Impulse Responses", "directorySearchIRs"));
            break;
        case recentFavoritesSection:
            items.push_back (makeRow ("FAVORITES AND RECENT", "Presets", "Presets", "directorySearchPresets"));
            items.push_back (makeRow ("FAVORITES AND RECENT", "Velmo Captures", "Velmo Captures", "directoryCapture"));
            items.push_back (makeRow ("FAVORITES AND RECENT", "Impulse Responses", "Impulse Responses", "directoryIR"));
            break;
        case pluginsSection: addPluginItems (items); break;
        case presetsSection: addPresetsItems (items); break;
        case capturesSection: addCapturesItems (items); break;
        case irsSection: addIRsItems (items); break;
        default: break;
    }
    return items;
}

// True for a drag that began in a user's own folder. The rows use it to stay enabled as drop
// targets for such a drag while they are disabled for one that began elsewhere.
bool DirectoryBrowserViewController::isUserDrag() const
{
    auto directoryModel = getMainSubModel ("directory");
    return isDragAndDropActive() && directoryModel != nullptr && textOf (directoryModel, "dragSourceFolderType") == "localUser";
}

// Lists the fixed folders, then one numbered row per setlist, then the New Setlist row. During a
// drag the download and factory rows are disabled, so they cannot be taken for targets.
void DirectoryBrowserViewController::addPresetsItems (std::vector<BrowserTreeItem>& items)
{
    auto* directory = directoryState();
    const bool dragging = isDragAndDropActive();
    items.push_back (makeRow ("PRESETS", "Downloads", "Downloads", "directoryDownload", directory->getCloudPresetsRootFolder(), ! dragging));
    // Needs a reachable cloud, and during a drag also a source in a user folder. Online, a drag
    // from a "localFactory" folder therefore disables this row, and one from "localUser" leaves it
    // enabled.
    items.push_back (makeRow ("PRESETS", "Cloud Presets", "Cloud Presets", "directoryCloud", directory->getCloudPresetsFolder(),
                              isCloudAvailable() && (! dragging || isUserDrag())));
    items.push_back (makeRow ("PRESETS", "Factory Presets", "Factory Presets", sharedIcon ("directoryPreset.svg", 0),
                              sharedIcon ("directoryPresetOn.svg", 0), directory->getFactoryPresetsRootFolder(), ! dragging));

    const bool roomForSetlist = canAddSetlist();
    const auto collections = directory->getAllPresetsFolders();
    for (size_t i = 0; i < collections.size(); ++i)
    {
        const auto& collection = collections[i];
        if (collection == nullptr)
            continue;
        const auto name = textOf (collection, "folderName");
        // The number comes from the position in the whole list, so a null entry that is skipped
        // leaves a gap instead of shifting the others: with entry 1 missing, entries 0 and 2 show
        // 1 and 3.
        const int number = (int) i + 1;
        auto item = makeRow ("PRESETS", name, name, sharedIcon ("directoryPreset.svg", number),
                             sharedIcon ("directoryPresetOn.svg", number), collection);
        // The first setlist gets its menu button only while another setlist can be added; later
        // ones have it at all times. The index is copied into the callback because the loop
        // variable is gone when the button is clicked.
        if (i > 0 || roomForSetlist)
            item.onButton = [this, index = (int) i] (juce::Button& button) { showPresetMenu (button, index); };
        items.push_back (std::move (item));
    }
    items.push_back (newEntry ("PRESETS"));
}

void DirectoryBrowserViewController::addCapturesItems (std::vector<BrowserTreeItem>& items)
{
    auto* directory = directoryState();
    const bool dragging = isDragAndDropActive();
    items.push_back (makeRow ("VELMO CAPTURES", "capturesDownloads", "Downloads", "directoryDownload", directory->getCloudVCsRootFolder(), ! dragging));
    items.push_back (makeRow ("VELMO CAPTURES", "Cloud Captures", "Cloud Captures", "directoryCloud", directory->getCloudVCsFolder(),
                              isCloudAvailable() && (! dragging || isUserDrag())));
    auto library = makeRow ("VELMO CAPTURES", "LIBRARY", "Capture Library", "directoryLibrary", directory->getLocalVCsRootFolder(),
                            ! dragging || isUserDrag());
    // The children are added before the row is moved into the list: afterwards the local row is
    // empty.
    addLibraryChildren (library, directory->getVCsModel(), captureFiles);
    items.push_back (std::move (library));
    items.push_back (newEntry ("VELMO CAPTURES"));
}

void DirectoryBrowserViewController::addIRsItems (std::vector<BrowserTreeItem>& items)
{
    auto* directory = directoryState();
    const bool dragging = isDragAndDropActive();
    items.push_back (makeRow ("IMPULSE RESPONSES", "Cloud IRs", "Cloud IRs", "directoryCloud", directory->getCloudIRsFolder(),
                              isCloudAvailable() && ! dragging));
    auto library = makeRow ("IMPULSE RESPONSES", "LIBRARY", "IRs Library", "directoryLibrary", directory->getLocalIRsRootFolder(),
                            ! dragging || isUserDrag());
    addLibraryChildren (library, directory->getIRsModel(), irFiles);
    items.push_back (std::move (library));
    items.push_back (newEntry ("IMPULSE RESPONSES"));
}

// Collects the top folders to show under the library row and leaves the recursion to
// addFolderChildren. The root itself is in the same list, and is left out so that the library does
// not appear as its own child.
void DirectoryBrowserViewController::addLibraryChildren (BrowserTreeItem& library, const std::shared_ptr<ModelNode>& section, int fileType)
{
    // The library's top folders are kept beside its root in the section: its factory and user
    // folders.
    std::vector<std::shared_ptr<ModelNode>> folders;
    if (auto beside = subfoldersOf (section))
        for (const auto& entry : beside->getItems())
            if (const auto type = textOf (entry, "folderType"); entry != library.folder && (type == "localFactory" || type == "localUser"))
                folders.push_back (entry);
    addFolderChildren (library, folders, fileType);
}

// Adds one row per folder and calls itself for the folders below, so the rows mirror the whole
// depth of the model. The rows are plain values and nothing here touches the tree widget.
void DirectoryBrowserViewController::addFolderChildren (BrowserTreeItem& parent, const std::vector<std::shared_ptr<ModelNode>>& folders, int fileType)
{
    auto directoryModel = getMainSubModel ("directory");
    if (directoryModel == nullptr)
        return;
    const bool dragging = isDragAndDropActive();
    // The folder where new files of this type are saved gets a picture of its own. A change of
    // either destination property rebuilds the tree, which is how the mark moves.
    const auto destination = textOf (directoryModel, fileType == captureFiles ? "vcSavingDestination" : "irSavingDestination");

    for (const auto& entry : folders)
    {
        auto child = std::dynamic_pointer_cast<ListModelNode> (entry);
        if (child == nullptr)
            continue;
        BrowserTreeItem item;
        item.key = textOf (child, "folderKey");
        item.text = textOf (child, "folderName");
        // The check for an empty key matters because textOf gives an empty text for a missing
        // property: without it, a folder with no key would be marked as the default while no
        // destination is set.
        const juce::String base = item.key.isNotEmpty() && item.key == destination ? "directoryFolderDefault" : "directoryFolder";
        item.icon = sharedIcon (base + ".svg");
        item.selectedIcon = sharedIcon (base + "On.svg");
        item.folder = child;
        item.expandable = true;
        // While captures are dragged, factory folders are disabled and the others stay available.
        // Outside a drag they are all enabled.
        item.enabled = fileType != captureFiles || ! dragging || textOf (child, "folderType") != "localFactory";
        // The callback stays in the tree after the row value has gone. Its weak pointer keeps a
        // deleted folder from being held alive by its button, and a click on such a row does
        // nothing.
        item.onButton = [this, weak = std::weak_ptr<ModelNode> (child), fileType] (juce::Button& button)
        {
            if (auto held = weak.lock())
                showFolderMenu (button, held, fileType);
        };
        if (auto below = subfoldersOf (child))
            addFolderChildren (item, below->getItems(), fileType);
        parent.children.push_back (std::move (item));
    }
}

// Walks the table of supported plug-ins and keeps those that have a folder on the unit, so a
// folder for a plug-in outside the table is not shown. Several table entries may carry the same
// name, which is added once. The sort is case-sensitive, so capitals come before small letters.
juce::StringArray DirectoryBrowserViewController::shownPluginNames (const ListModelNode& subfolders)
{
    juce::StringArray names;
    for (const auto& [id, plugin] : supportedPluginsTable())
        if (subfolders.findListItemByProperty ("folderName", plugin.name) != nullptr)
            names.addIfNotAlreadyThere (plugin.name);
    std::sort (names.begin(), names.end(), [] (const juce::String& a, const juce::String& b) { return a.compare (b) < 0; });
    return names;
}

void DirectoryBrowserViewController::addPluginItems (std::vector<BrowserTreeItem>& items)
{
    auto* directory = directoryState();
    auto plugins = directory->getPluginPresetsModel();
    // Without a list of plug-in folders the tab has no rows at all, and so no header either, since
    // headers are made from the rows' groups.
    auto subfolders = subfoldersOf (plugins);
    if (subfolders == nullptr)
        return;
    const bool dragging = isDragAndDropActive();

    for (const auto& name : shownPluginNames (*subfolders))
    {
        auto item = makeRow ("PLUGIN PRESETS", name, name, "directoryPreset", subfolders->findListItemByProperty ("folderName", name), ! dragging);
        item.expandable = true;
        addPluginFolderChildren (item, item.folder);
        items.push_back (std::move (item));
    }
}

// Adds the folders below a plug-in, at any depth, through calls to itself. Folders of the user get
// a menu and stay available as targets for drags from the same plug-in.
void DirectoryBrowserViewController::addPluginFolderChildren (BrowserTreeItem& parent, const std::shared_ptr<ModelNode>& folder)
{
    auto subfolders = subfoldersOf (folder);
    auto directoryModel = getMainSubModel ("directory");
    const bool dragging = isDragAndDropActive();
    const auto dragSourcePlugin = textOf (directoryModel, "dragSourcePlugin");

    if (subfolders != nullptr)
        for (const auto& entry : subfolders->getItems())
        {
            auto child = std::dynamic_pointer_cast<ListModelNode> (entry);
            if (child == nullptr)
                continue;
            const auto name = textOf (child, "folderName");
            const auto type = textOf (child, "folderType");
            const auto parentKey = textOf (child, "parentKey");
            const auto plugin = pluginOf (parentKey);
            // True only for the "Artists" folder directly under a plug-in. With the parent
            // "/opt/brantel/Plugins/Foo" the plug-in is "Foo" and the two texts match; with
            // "/opt/brantel/Plugins/Foo/Artists" the plug-in is still "Foo" but the parent is
            // longer, so a nested folder of that name stays selectable.
            const bool topArtists = name == "Artists" && parentKey == DirectoryUtils::pluginsRoot + plugin;
            const bool userFolder = type == "localUser" || name == "User";

            // A drag may end in a user folder only if it began in the same plug-in: presets of
            // "Foo" leave the user folders of "Bar" disabled.
            auto item = makeRow ("PLUGIN PRESETS", name, name, "directoryPreset", child, ! dragging || (userFolder && dragSourcePlugin == plugin));
            item.selectable = ! topArtists;
            item.expandable = true;
            if (userFolder)
                item.onButton = [this, weak = std::weak_ptr<ModelNode> (child)] (juce::Button& button)
                {
                    if (auto held = weak.lock())
                        showFolderMenu (button, held, presetFiles);
                };
            addPluginFolderChildren (item, child);
            parent.children.push_back (std::move (item));
        }

    const auto ownPlugin = pluginOf (textOf (folder, "parentKey"));
    // Puts a New Folder row at the end of the plug-in's top "User" folder, and not in a deeper
    // folder with the same name, whose parent path is longer. It stands outside the check for
    // subfolders, so an empty "User" folder gets the row too.
    if (parent.key == "User" && textOf (folder, "parentKey") == DirectoryUtils::pluginsRoot + ownPlugin)
    {
        auto newFolder = newEntry ("PLUGIN PRESETS");
        newFolder.pluginName = ownPlugin;
        parent.children.push_back (std::move (newFolder));
    }
}

//==============================================================================
// The tree.
void DirectoryBrowserViewController::runTreeCallback (const std::function<void()>& callback)
{
    // Marks that a tree item's callback is on the stack. While the count is above zero,
    // updateBrowserTreeView postpones its work, because a rebuild would delete the item and the
    // callback being run. A count is used instead of a flag because callbacks nest: storing a
    // selection can notify observers that select a row again.
    ++treeCallbackDepth;
    // The callback may end in the destruction of this controller. The weak pointer is a local copy
    // that can still be asked afterwards, so the count is touched only if the object still exists.
    const auto alive = std::weak_ptr<bool> (aliveToken);
    callback();
    if (alive.lock() != nullptr)
        --treeCallbackDepth;
}

// The two steps belong together: a new tree has no selected row until the stored path is looked up
// in it.
void DirectoryBrowserViewController::rebuildAndSelect()
{
    updateBrowserTreeView();
    selectCurrentTreeItem();
}

// Repeats both steps, since the selection made right after a postponed rebuild still went to the
// old tree.
void DirectoryBrowserViewController::deferredRebuild() { rebuildAndSelect(); }

// Replaces the whole tree by one made from the current model. Rows are not updated in place, so
// pointers to tree items do not survive this call; stored paths are used to find the rows again.
void DirectoryBrowserViewController::updateBrowserTreeView()
{
    if (treeCallbackDepth > 0)
    {
        // The item whose callback runs would go with the old tree: rebuild once it has returned.
        rebuildTrigger.trigger (*this);
        return;
    }
    // A detached view is left alone: viewDidAppear builds the tree, so changes made in the
    // meantime are picked up then.
    if (! isViewAttached())
        return;
    auto* view = getTreeViewWidget();
    auto* directory = directoryState();
    if (view == nullptr || directory == nullptr)
        return;

    const auto section = directory->getBrowserState().getSelectedSidebarSection();
    auto& tree = view->getTreeView();
    // Removed before the tree is emptied. Otherwise the jump to the top of the empty tree could
    // reach the listener and overwrite the stored scroll position. setScrollListener puts the
    // right one back at the end.
    tree.onViewportChanged = nullptr;
    tree.forgetItems();
    // The view lets go of the old root before the next line destroys it through the assignment to
    // rootItem.
    tree.setRootItem (nullptr);
    rootItem = std::make_unique<velmo::layout::LambdaTreeViewItem>();
    // This name begins the path of every row, so it must match the "/treeRoot/" in the paths
    // compared elsewhere.
    rootItem->uniqueName = "treeRoot";
    tree.setRootItem (rootItem.get());

    auto items = makeTreeItems();
    updateRefreshPluginsControls();
    // One header per group, made when the group's first row turns up. For the presets tab,
    // "Downloads" creates the "PRESETS" header and the rows after it find it in the map.
    std::map<juce::String, velmo::layout::LambdaTreeViewItem*> headers;
    for (auto& item : items)
    {
        auto& header = headers[item.group];
        if (header == nullptr)
        {
            std::function<void (juce::Button&)> onAdd;
            // The header has an add button only for setlists, and only while one more fits. It is
            // judged at build time, so it changes with the next rebuild.
            if (item.group == "PRESETS" && canAddSetlist())
                onAdd = [this] (juce::Button&) { runTreeCallback ([this] { DirectoryModals::Presets::showAddSetlistModal (*this); }); };
            auto made = view->createHeaderItem (item.group, onAdd, false);
            // The plain pointer stays valid after the release below, because the parent item owns
            // the header and lives as long as the root.
            header = made.get();
            if (item.group == "SEARCH")
                made->addSubItem (view->createSpacerItem ("spacing", 40).release());
            rootItem->addSubItem (made.release());
        }
        addTreeViewItem (*view, item, *header, 0, section);
    }

    // Requested before the listener is set, so that the listener finds the restore pending and
    // does not store the new tree's position at the top.
    if (! scrollRestoreTrigger.isPending())
        scrollRestoreTrigger.trigger (*this);
    setScrollListener (section);
    // The cloud rows are disabled now, so a selection that stands on one of them has to move. This
    // happens later instead of here because it writes to the browser state, whose observers work
    // on this same tree.
    if (! isCloudAvailable() && ! fleeTrigger.isPending())
        fleeTrigger.trigger (*this);
}

// Turns one described row and its children into tree nodes. It moves the icons out of the item, so
// each item can be used once. Callbacks are set only after the node has its starting state.
void DirectoryBrowserViewController::addTreeViewItem (velmo::layout::TreeView& view, BrowserTreeItem& item, juce::TreeViewItem& parent,
                                                      int depth, int section)
{
    if (item.isNewEntry)
    {
        auto* directory = directoryState();
        juce::String text ("New Folder");
        bool enabled = false;
        int indent = 0;
        std::function<void()> click;
        if (item.group == "PRESETS")
        {
            text = "New Setlist";
            enabled = canAddSetlist();
            click = [this]
            {
                // Asked again at the click: the limit may have been reached since the row was
                // built.
                if (canAddSetlist())
                    DirectoryModals::Presets::showAddSetlistModal (*this);
            };
        }
        else if (item.group == "VELMO CAPTURES" || item.group == "IMPULSE RESPONSES")
        {
            const int type = item.group == "VELMO CAPTURES" ? captureFiles : irFiles;
            auto root = directory == nullptr ? nullptr
                        : type == captureFiles ? std::shared_ptr<ModelNode> (directory->getLocalVCsRootFolder())
                                               : std::shared_ptr<ModelNode> (directory->getLocalIRsRootFolder());
            enabled = canAddFolderTo (root, type);
            click = [this, type]
            {
                // The root folder is fetched at the click instead of being captured, so the dialog
                // works on the folder the model holds at that moment. The dialog is kept so that
                // the folder-deleted notification can close it.
                if (auto* state = directoryState())
                    currentDialog = showNewFolderModal (type == captureFiles ? std::shared_ptr<ModelNode> (state->getLocalVCsRootFolder())
                                                                             : std::shared_ptr<ModelNode> (state->getLocalIRsRootFolder()),
                                                        type);
            };
        }
        else if (item.group == "PLUGIN PRESETS")
        {
            auto directoryModel = getMainSubModel ("directory");
            // Looks up the plug-in's user folder by its path in the tree. Without it the row is
            // still shown, but disabled and with no click action.
            auto user = DirectoryTraverser::findFolderByKey (directoryModel.get(), "/treeRoot/PLUGIN PRESETS/" + item.pluginName + "/User");
            // The row stands inside the user folder: the plug-in is at depth 0, "User" at 1 and
            // this row at 2, which gives an indent of 4.
            indent = depth + 2;
            enabled = user != nullptr && canAddFolderTo (user, presetFiles);
            if (user != nullptr)
                click = [this, weak = std::weak_ptr<ModelNode> (user)]
                {
                    if (auto held = weak.lock())
                        currentDialog = showNewFolderModal (held, presetFiles);
                };
        }
        std::function<void()> guarded;
        // An empty action stays empty. Wrapping it regardless would give a callable that fails
        // when it runs the empty function inside.
        if (click)
            guarded = [this, click] { runTreeCallback (click); };
        parent.addSubItem (view.createSimpleIconItem (text, guarded, "plus.svg", "plusHover.svg", enabled, indent).release());
        return;
    }

    velmo::layout::TreeView::ItemMetadata metadata;
    metadata.name = item.key;
    metadata.text = item.text;
    metadata.enabled = item.enabled;
    metadata.level = depth;
    metadata.collapsible = item.expandable;
    // A folder without children can still be expandable, but shows no arrow.
    metadata.showArrow = item.expandable && ! item.children.empty();
    metadata.selectable = item.selectable;
    // The action is copied into the callback because the item it comes from is a temporary value.
    // It is passed on by reference inside, which is fine as runTreeCallback runs it before
    // returning.
    if (item.onButton)
        metadata.onMore = [this, action = item.onButton] (juce::Button& button) { runTreeCallback ([&] { action (button); }); };
    velmo::layout::TreeView::ItemDrawables drawables;
    drawables.normalIcon = std::move (item.icon);
    drawables.selectedIcon = std::move (item.selectedIcon);
    auto node = view.createItem (std::move (metadata), std::move (drawables));

    // Restores the open state kept on the folder. It comes before onOpennessChanged is set, so
    // restoring does not write the value back. Rows of the presets tab have no children and are
    // left out.
    if (section != presetsSection)
        node->setOpen (item.folder != nullptr && item.folder->hasProperty ("open") && item.folder->get<bool> ("open"));

    if (item.selectable)
    {
        if (section == searchSection)
        {
            // Only the row that becomes selected names the search type: the row losing the
            // selection would name its own again and the two would take turns for ever.
            node->onSelectionChanged = [this, key = item.key] (velmo::layout::LambdaTreeViewItem&, bool isNowSelected)
            {
                if (! isNowSelected)
                    return;
                runTreeCallback ([this, &key]
                {
                    if (auto browser = getMainSubModel ("directoryBrowser"))
                        browser->set ("searchType", key);
                });
            };
        }
        else
        {
            // Stores opening and closing on the folder, from where the next rebuild reads it. A
            // folder that has gone, or has no "open" property, is skipped.
            if (section != presetsSection)
                node->onOpennessChanged = [this, weak = std::weak_ptr<ModelNode> (item.folder)] (bool isOpen)
                {
                    runTreeCallback ([&]
                    {
                        if (auto folder = weak.lock(); folder != nullptr && folder->hasProperty ("open"))
                            folder->set<bool> ("open", isOpen);
                    });
                };
            node->onSelectionChanged = [this, section] (velmo::layout::LambdaTreeViewItem& self, bool)
            {
                runTreeCallback ([this, &self, section]
                {
                    // Gives the keyboard focus to the row's first child component. The row may
                    // have no component while it is scrolled out of sight, and JUCE expects a
                    // component to be showing when it takes the focus, hence the checks.
                    if (auto* owner = self.getOwnerView())
                        if (auto* holder = owner->getItemComponent (&self); holder != nullptr && holder->getNumChildComponents() > 0
                                                                            && holder->isShowing())
                            holder->getChildComponent (0)->grabKeyboardFocus();
                    if (auto* directory = directoryState())
                        directory->getBrowserState().setSelectedItem (section, self.getItemIdentifierString(), nullptr);
                });
            };
        }
    }

    for (auto& child : item.children)
        addTreeViewItem (view, child, *node, depth + 1, section);
    // The parent takes ownership of the node. This comes last because the node pointer is still
    // needed while the children are added.
    parent.addSubItem (node.release());
}

// Gives the tab its use of the scroll position: on the plug-in tab it shows or hides the refresh
// control, on the captures and IR tabs it is remembered, and on the others nothing listens.
void DirectoryBrowserViewController::setScrollListener (int section)
{
    auto* view = getTreeViewWidget();
    if (view == nullptr)
        return;
    auto& tree = view->getTreeView();
    if (section == pluginsSection)
    {
        tree.onViewportChanged = [this] (const juce::Viewport& viewport) { updateRefreshPluginsVisibility (viewport); };
        return;
    }
    if (section != capturesSection && section != irsSection)
    {
        tree.onViewportChanged = nullptr;
        return;
    }
    const juce::String property (section == irsSection ? "irBrowserScrollPosition" : "captureBrowserScrollPosition");
    tree.onViewportChanged = [this, property, weak = std::weak_ptr<ModelNode> (getMainSubModel ("directoryBrowser"))] (const juce::Viewport& viewport)
    {
        // A rebuilt tree starts at the top: what it stored is put back first.
        if (scrollRestoreTrigger.isPending())
            return;
        auto* content = viewport.getViewedComponent();
        auto browser = weak.lock();
        // The content's y is negative when scrolled down, so it is stored with the sign turned:
        // content at -120 is kept as 120. Content without a size is skipped, since it would store
        // 0 over a useful position.
        if (browser != nullptr && content != nullptr && content->getWidth() > 0 && content->getHeight() > 0)
            browser->set<int> (property, -content->getY());
    };
}

// Finds the row for the stored path and selects it. On the search tab the path is made from the
// search type: "captures" gives "/treeRoot/SEARCH/captures". A path with no row in the tree
// changes nothing.
void DirectoryBrowserViewController::selectCurrentTreeItem()
{
    auto* view = getTreeViewWidget();
    auto* directory = directoryState();
    auto browser = getMainSubModel ("directoryBrowser");
    if (view == nullptr || directory == nullptr || browser == nullptr)
        return;
    const auto section = directory->getBrowserState().getSelectedSidebarSection();
    const auto path = section == searchSection ? "/treeRoot/SEARCH/" + browser->get ("searchType").toString()
                                               : directory->getBrowserState().getSelectedItem (section);
    // Sends a notification, so the row's own handler runs as it would for a click, including the
    // move of the keyboard focus.
    if (auto* item = view->getTreeView().findItemFromIdentifierString (path))
        item->setSelected (true, true, juce::sendNotification);
}

// Deselects quietly. The selection handler ignores whether the row gained or lost the selection
// and stores the row's path in both cases, so a notification here would write back the path that
// is being left.
void DirectoryBrowserViewController::clearTreeSelection()
{
    if (auto* view = getTreeViewWidget())
        if (auto* selected = view->getTreeView().getSelectedItem (0))
            selected->setSelected (false, false, juce::dontSendNotification);
}

void DirectoryBrowserViewController::updateBrowserScrollPosition()
{
    auto* view = getTreeViewWidget();
    auto* directory = directoryState();
    auto browser = getMainSubModel ("directoryBrowser");
    if (view == nullptr || directory == nullptr || browser == nullptr)
        return;
    const auto property = directory->getBrowserState().getSelectedSidebarSection() == irsSection ? "irBrowserScrollPosition"
                                                                                                 : "captureBrowserScrollPosition";
    // The value is the distance from the top as setScrollListener stored it, so it goes in
    // unchanged. A tab never scrolled before starts at 0.
    const int y = browser->hasProperty (property) ? browser->get<int> (property) : 0;
    view->getTreeView().getViewport()->setViewPosition (0, y);
}

// Moves the selection of the current tab from a cloud folder to its fallback. Other selections
// stay, and so does a cloud folder for which there is no fallback.
void DirectoryBrowserViewController::fleeFromCloudFolder()
{
    auto* directory = directoryState();
    if (directory == nullptr)
        return;
    auto& state = directory->getBrowserState();
    const auto selected = state.getSelectedItemOfCurrentSection();
    if (! DirectoryUtils::isCloudFolderPath (selected))
        return;
    const auto fallback = DirectoryUtils::getCloudFolderFallback (selected);
    if (fallback.isNotEmpty())
        state.setSelectedItem (state.getSelectedSidebarSection(), fallback, nullptr);
}

// Loads the search field's view for the search tab and unloads it for the others. The child
// controller itself stays and is found again by name. The attached check makes repeated calls
// harmless, which matters because both viewDidAppear and tab changes call this.
void DirectoryBrowserViewController::updateSearchFieldChild()
{
    auto* directory = directoryState();
    auto field = getComponent ("searchField");
    auto child = findChild ("searchFieldViewController");
    if (directory == nullptr || field == nullptr || child == nullptr)
        return;
    const bool searching = directory->getBrowserState().getSelectedSidebarSection() == searchSection;
    if (searching && ! child->isViewAttached())
    {
        field->setVisible (true);
        loadAndAttachChild (child, {}, false);
    }
    else if (! searching && child->isViewAttached())
    {
        child->unloadView();
        field->setVisible (false);
    }
}

//==============================================================================
// Drag auto-scroll.
bool DirectoryBrowserViewController::isTimerRunning() const { return autoScrollTimer != nullptr && autoScrollTimer->isTicking(); }

void DirectoryBrowserViewController::updateDragAutoScroll()
{
    // Reset first, so each call decides from the current position alone and a pointer that has
    // left the zones stops the scrolling.
    autoScrollMode = noAutoScroll;
    if (autoScrollTimer == nullptr)
        return;
    if (! isDragAndDropActive())
    {
        autoScrollTimer->stopTicking();
        return;
    }
    auto directoryModel = getMainSubModel ("directory");
    const auto position = directoryModel != nullptr ? velmo::IndexPath::fromVar (directoryModel->get ("dragPosition")) : velmo::IndexPath();
    // The drag position travels as an index path: its first part is x and its second is y. Both
    // are screen coordinates, as they are compared with screen bounds.
    const juce::Point<int> point ((int) position.first, (int) position.second);
    const auto inside = [this, point] (const char* name)
    {
        auto zone = getComponent (name);
        return zone != nullptr && zone->getScreenBounds().contains (point);
    };
    if (inside ("scrollUpView"))
        autoScrollMode = scrollingUp;
    else if (inside ("scrollDownView"))
        autoScrollMode = scrollingDown;

    if (autoScrollMode == noAutoScroll)
        autoScrollTimer->stopTicking();
    else if (! autoScrollTimer->isTicking())
        autoScrollTimer->startTicking (autoScrollIntervalMs);
}

// One step of the drag scrolling. The position is read at each tick, so the tree keeps scrolling
// while the pointer rests inside a zone and no new position arrives.
void DirectoryBrowserViewController::timerCallback()
{
    auto* view = getTreeViewWidget();
    auto directoryModel = getMainSubModel ("directory");
    if (view == nullptr || directoryModel == nullptr)
        return;
    const auto y = (int) velmo::IndexPath::fromVar (directoryModel->get ("dragPosition")).second;
    int step = 0;
    if (autoScrollMode == scrollingUp)
    {
        if (auto zone = getComponent ("scrollUpView"))
            step = y - zone->getScreenBounds().getBottom();
    }
    else if (auto zone = getComponent ("scrollDownView"))
    {
        step = std::abs (y - zone->getScreenBounds().getY());
    }
    auto* viewport = view->getTreeView().getViewport();
    const auto current = viewport->getViewPosition();
    // Scrolls by 0.7 of the step. From 100, a step of -20 leads to 86, and a step of 30 in the
    // lower zone leads to 121.
    viewport->setViewPosition (current.x, (int) ((double) current.y + step * 0.7));
}

//==============================================================================
// The plug-in tab's refresh control.
DirectoryBrowserViewController::PluginsRefreshState DirectoryBrowserViewController::getPluginsRefreshState() const
{
    auto* main = getMainModel();
    auto cloud = getMainSubModel ("cloud");
    const auto flag = [] (const ModelNode* node, const char* property) { return node != nullptr && node->hasProperty (property) && node->get<bool> (property); };
    if (! flag (main, "internetAvailable") || flag (main, "applicationSuspended"))
        return PluginsRefreshState::offline;
    if (! flag (cloud.get(), "loggedIn"))
        return PluginsRefreshState::loggedOut;
    return pluginsRefreshRound != 0 ? PluginsRefreshState::refreshing : PluginsRefreshState::ready;
}

// Without a viewport the tree counts as being at its top, so the refresh control is not hidden for
// want of a view.
bool DirectoryBrowserViewController::isTreeAtTop() const
{
    auto* view = getTreeViewWidget();
    auto* viewport = view != nullptr ? view->getTreeView().getViewport() : nullptr;
    return viewport == nullptr || viewport->getViewPositionY() == 0;
}

// Brings the whole control up to date: it is shown on the plug-in tab while the tree is at its
// top, and the button and the spinner take turns. Later scrolling is followed by
// updateRefreshPluginsVisibility, which can leave out the tab because it is called on the plug-in
// tab alone.
void DirectoryBrowserViewController::updateRefreshPluginsControls()
{
    auto* directory = directoryState();
    const bool onPluginsTab = directory != nullptr && directory->getBrowserState().getSelectedSidebarSection() == pluginsSection;
    setComponentVisible ("refreshPluginsView", onPluginsTab && isTreeAtTop());

    const auto state = getPluginsRefreshState();
    if (auto button = findInView<velmo::layout::DrawableButton> ("refreshPluginsButton"))
    {
        button->setVisible (state != PluginsRefreshState::refreshing);
        button->setEnabled (state == PluginsRefreshState::ready);
        button->setTooltip (state == PluginsRefreshState::loggedOut ? "Log in to refresh the plugins"
                            : state == PluginsRefreshState::offline ? "No internet connection"
                                                                    : "Refresh");
    }
    setComponentVisible ("refreshPluginsSpinner", state == PluginsRefreshState::refreshing);
}

void DirectoryBrowserViewController::updateRefreshPluginsVisibility (const juce::Viewport& viewport)
{
    setComponentVisible ("refreshPluginsView", viewport.getViewPositionY() == 0);
}

// Asks the unit for its plug-in presets and shows the spinner until an answer or the timeout. A
// second click during a refresh ends at the first check, as the state is then no longer ready.
void DirectoryBrowserViewController::refreshPlugins()
{
    if (getPluginsRefreshState() != PluginsRefreshState::ready)
        return;
    auto* main = getMainStateController();
    if (main == nullptr || ! FileMessageSender (main->getUsbController()).requestPluginPresetsListing())
    {
        VELMO_LOG_WARN ("Plugin refresh: the unit could not be asked for its plugin presets");
        return;
    }
    // Each refresh gets a new number, and 0 means that none is running. If refresh 1 was answered
    // and refresh 2 has begun, the timeout of the first still carries 1, does not match, and so
    // cannot end the second.
    const int round = pluginsRefreshRound = ++pluginsRefreshCount;
    updateRefreshPluginsControls();
    safeCallAfterDelay (pluginsRefreshTimeoutMs, [this, round]
    {
        if (pluginsRefreshRound == round)
            VELMO_LOG_WARN ("Plugin refresh: no answer from the unit within " << pluginsRefreshTimeoutMs << " ms");
        endPluginsRefresh (round);
    });
}

void DirectoryBrowserViewController::endPluginsRefresh (int round)
{
    // A round of 0 comes from a plug-in report that arrives while no refresh is waiting; a round
    // that differs comes from the timeout of an earlier refresh. Both are ignored.
    if (round == 0 || pluginsRefreshRound != round)
        return;
    pluginsRefreshRound = 0;
    updateRefreshPluginsControls();
}

//==============================================================================
// Cloud folders and downloads.
IFileTypeInfoProvider* DirectoryBrowserViewController::getSelectedDownloadsSection()
{
    // Tells by path which downloads folder is selected, if one is. Null covers all other
    // selections, so callers can use this as the test for being on a downloads row.
    auto* directory = directoryState();
    if (directory == nullptr)
        return nullptr;
    const auto selected = directory->getBrowserState().getSelectedItemOfCurrentSection();
    if (selected == "/treeRoot/PRESETS/Downloads")
        return directory->getPresetsInfoProvider();
    if (selected == "/treeRoot/VELMO CAPTURES/capturesDownloads")
        return directory->getVCsInfoProvider();
    return nullptr;
}

// The answer to the user's own request, and so confirmed with a message. The observers in
// connectToModel start the same refresh without one when a downloads row becomes selected.
void DirectoryBrowserViewController::triggerDownloadAction()
{
    auto* directory = directoryState();
    auto* provider = getSelectedDownloadsSection();
    // Only a refresh that was asked of a downloads folder is reported.
    if (directory == nullptr || provider == nullptr || ! directory->getDownloadsState().getSectionState (*provider).refreshDownloads())
        return;
    postToast (*this, "Downloads updated successfully.", false);
}

// Decides from the selection and the reason which of the three product lists to fetch, then starts
// one fetch for them. With a cloud presets folder selected and a refresh asked for by the user,
// only the first of the three flags passed to the fetch is true.
void DirectoryBrowserViewController::updateCloudFolders (int reason)
{
    auto* main = getMainStateController();
    auto* directory = directoryState();
    if (main == nullptr || directory == nullptr)
        return;
    const auto selected = directory->getBrowserState().getSelectedItemOfCurrentSection();
    const bool inSearch = selected.startsWith ("/treeRoot/SEARCH");
    const bool inPresets = selected.startsWith ("/treeRoot/PRESETS/");
    const bool inCaptures = selected.startsWith ("/treeRoot/VELMO CAPTURES/");
    const bool inIRs = selected.startsWith ("/treeRoot/IMPULSE RESPONSES/");
    const bool isCloud = DirectoryUtils::isCloudFolderPath (selected);

    if (! isCloudAvailable())
    {
        // Offline or logged out, the cloud lists are emptied, so that they do not keep showing
        // files that cannot be reached.
        if (auto directoryModel = getMainSubModel ("directory"))
            for (auto* list : { directory->getCloudPresetsFolder().get(), directory->getCloudVCsFolder().get(), directory->getCloudIRsFolder().get() })
                if (list != nullptr)
                    list->clearListItems (nullptr);
        return;
    }

    // The search tab looks into all three kinds, so it counts for each side. On other tabs at most
    // one side is true, because the path prefixes exclude each other.
    const bool presetsSide = inSearch || inPresets, capturesSide = inSearch || inCaptures, irSide = inSearch || inIRs;
    const bool usualReason = reason == noReason || reason == userRefresh || reason == selectedItemChanged || reason == sidebarTabChanged;
    // In search, opening the tab or a call without a reason fetches everything, even when the
    // selected path is not a cloud folder.
    const bool refreshAll = inSearch && (reason == noReason || reason == sidebarTabChanged);
    const bool refreshPresets = isCloud && presetsSide && usualReason;
    const bool refreshCaptures = isCloud && capturesSide && usualReason;
    // Tests a range of reasons instead of naming them, so it depends on the numeric order of the
    // reason constants.
    const bool refreshIRs = isCloud && irSide && reason >= noReason && reason <= sidebarTabChanged;

    VELMO_LOG_INFO ("updateCloudFolders: needToRefreshAll = " << (int) refreshAll << ", needToRefreshPresets = " << (int) refreshPresets
                                                              << ", needToRefreshCaptures = " << (int) refreshCaptures
                                                              << ", needToRefreshIRs = " << (int) refreshIRs);
    if (! (refreshAll || refreshPresets || refreshCaptures || refreshIRs))
    {
        VELMO_LOG_INFO ("exiting updateCloudFolders: no need to update");
        return;
    }
    if (isCloud)
    {
        velmo::mvc::Notification notification;
        notification.setName ("willUpdateCloudFoldersNotification");
        sendNotification (notification);
    }

    auto* cloud = main->getCloudStateController();
    auto* fetch = cloud != nullptr ? cloud->getBackgroundFetchController() : nullptr;
    if (fetch == nullptr)
    {
        VELMO_LOG_ERROR ("updateCloudFolders: the unit has no cloud environment");
        return;
    }

    // The fetch answers on its own thread: each answer hops to the message thread and is
    // dropped once this controller has gone.
    const auto alive = std::weak_ptr<bool> (aliveToken);
    // Taken now, because by the time of the answer the reason of this call would be gone. It later
    // limits the success message to refreshes the user asked for.
    const bool userAsked = reason == userRefresh;
    fetch->fetchCloudUserProducts (
        refreshAll || refreshPresets, refreshAll || refreshCaptures, refreshAll || refreshIRs,
        [this, alive, userAsked, presetsSide, capturesSide, irSide] (bool updated)
        {
            juce::MessageManager::callAsync ([this, alive, userAsked, presetsSide, capturesSide, irSide, updated]
            {
                // Asked on the message thread, before any member is used. The pointer to this
                // controller may be stale by now, while the weak pointer can be asked regardless.
                if (alive.lock() == nullptr)
                    return;
                velmo::mvc::Notification done;
                done.setName ("cloudFoldersUpdatedNotification").setAsync();
                if (auto manager = getNotificationManager())
                    manager->sendNotification (done);
                // The notification above goes out in any case, so that listeners learn that the
                // fetch has ended. The message is for the user and needs both a real update and a
                // request.
                if (! updated || ! userAsked)
                    return;
                juce::String message;
                if (presetsSide)
                    message = "Cloud Presets updated successfully.";
                if (capturesSide)
                    message = "Cloud Captures updated successfully.";
                if (irSide)
                    message = "Cloud Impulse Responses updated successfully.";
                postToast (*this, message, false);
            });
        },
        [this, alive, isCloud] (const juce::String& error)
        {
            juce::MessageManager::callAsync ([this, alive, isCloud, error]
            {
                // Unlike the success message, an error is also shown for a fetch the user did not
                // ask for, as long as a cloud folder was selected when it started.
                if (alive.lock() != nullptr && isCloud)
                    postToast (*this, error, true);
            });
        });
}

void DirectoryBrowserViewController::updateRecentFavoritesModeButtons()
{
    auto browser = getMainSubModel ("directoryBrowser");
    if (browser == nullptr)
        return;
    const bool recent = browser->get ("selectedRecentFavoritesMode").toString() == "recent";
    // Sets the state without a notification, since this only mirrors the model and must not act
    // like a click. Any mode other than "recent" lights the favorites button.
    if (auto* button = dynamic_cast<juce::Button*> (getComponent ("recentModeButton").get()))
        button->setToggleState (recent, juce::dontSendNotification);
    if (auto* button = dynamic_cast<juce::Button*> (getComponent ("favoritesModeButton").get()))
        button->setToggleState (! recent, juce::dontSendNotification);
}

// Watches the names of all folders that can appear as rows, because names are shown and also form
// part of many paths. It is run again whenever folders may have been added, as new ones have no
// observer yet.
void DirectoryBrowserViewController::updateListObservers()
{
    auto* directory = directoryState();
    auto directoryModel = getMainSubModel ("directory");
    if (directory == nullptr)
        return;
    std::vector<std::shared_ptr<ModelNode>> folders;
    for (const auto& folder : directory->getAllPresetsFolders())
        folders.push_back (folder);
    for (const auto& folder : DirectoryUtils::getAllPluginPresetsUserFolders (directoryModel.get()))
        folders.push_back (folder);
    for (const auto& folder : directory->getAllVCsFolders())
        folders.push_back (folder);
    for (const auto& folder : directory->getAllIRsFolders())
        folders.push_back (folder);

    for (const auto& folder : folders)
    {
        if (folder == nullptr)
            continue;
        // Removed before it is added, so that repeated calls leave one observer per folder instead
        // of one rebuild per call for each renaming.
        removeModelObservers (folder.get());
        observeModel (folder, ModelObserverSpec ("folderName", lateEvent, [this] { rebuildAndSelect(); }), 0);
    }
}

//==============================================================================
// Life cycle.
void DirectoryBrowserViewController::registerActions()
{
    registerAction ("addCustomPresetFolder", [this] (const ActionArguments&)
    {
        if (auto* main = getMainStateController())
            AddSetlistTask (*main, DirectoryModals::Presets::getNewSetlistName()).execute();
    });
    registerAction ("updateCloudFolders", [this] (const ActionArguments&) { updateCloudFolders (userRefresh); });
    registerAction ("triggerDownload", [this] (const ActionArguments&) { triggerDownloadAction(); });
    registerAction ("refreshPlugins", [this] (const ActionArguments&) { refreshPlugins(); });
    registerAction ("selectRecentFavoritesMode", [this] (const ActionArguments& arguments)
    {
        auto browser = getMainSubModel ("directoryBrowser");
        if (browser == nullptr)
            return;
        const auto* sender = arguments.source;
        // The two mode buttons share one action and are told apart by name. A missing sender, or
        // one with another name, selects the favorites.
        const juce::String mode (sender != nullptr && sender->getName() == "recentModeButton" ? "recent" : "favorites");
        if (browser->get ("selectedRecentFavoritesMode").toString() != mode)
            browser->set ("selectedRecentFavoritesMode", mode);
    });
}

void DirectoryBrowserViewController::connectToModel()
{
    BaseMalvorViewController::connectToModel();
    auto* main = getMainModel();
    auto* directory = directoryState();
    auto browser = getMainSubModel ("directoryBrowser");
    auto directoryModel = getMainSubModel ("directory");
    auto cloud = getMainSubModel ("cloud");
    // Without these nodes none of the observers below are set, and the browser does not follow the
    // model.
    if (main == nullptr || directory == nullptr || browser == nullptr || directoryModel == nullptr)
        return;

    const auto refreshDownloads = [this]
    {
        if (auto* provider = getSelectedDownloadsSection())
            if (auto* state = directoryState())
                state->getDownloadsState().getSectionState (*provider).refreshDownloads();
    };

    // Runs before the new path is stored: the old multiple selection is emptied and the old row
    // deselected while both still belong together. The second observer then selects the new row.
    observeModel (browser, ModelObserverSpec (selectedItemProperties, earlyEvent, [this]
    {
        if (auto paths = getMainSubModel ("directoryBrowser"); paths != nullptr)
            if (auto selected = paths->getSubModel<ListModelNode> ("selectedPaths"))
                selected->clearListItems (nullptr);
        clearTreeSelection();
    }), 0);
    observeModel (browser, ModelObserverSpec (selectedItemProperties, lateEvent, [this, refreshDownloads]
    {
        selectCurrentTreeItem();
        updateCloudFolders (selectedItemChanged);
        refreshDownloads();
    }), 0);
    observeModel (browser, ModelObserverSpec ("searchType", lateEvent, [this] { selectCurrentTreeItem(); }), 0);
    // The tree is rebuilt first, so that the steps after it meet the rows and the selection of the
    // new tab.
    observeModel (browser, ModelObserverSpec ("selectedSidebarItem", lateEvent, [this, refreshDownloads]
    {
        rebuildAndSelect();
        updateCloudFolders (sidebarTabChanged);
        updateSearchFieldChild();
        refreshDownloads();
    }), 0);
    observeModel (directoryModel, ModelObserverSpec (juce::StringArray { "vcSavingDestination", "irSavingDestination" }, lateEvent,
                                                     [this] { rebuildAndSelect(); }), 0);
    // Logging in or out and losing or regaining the connection change which cloud rows are enabled
    // as well as the state of the plug-in refresh button.
    const auto cloudReachChanged = [this]
    {
        rebuildAndSelect();
        updateRefreshPluginsControls();
    };
    if (cloud != nullptr)
        observeModel (cloud, ModelObserverSpec ("loggedIn", lateEvent, cloudReachChanged), 0);
    observeModelNode (main, ModelObserverSpec (juce::StringArray { "internetAvailable", "applicationSuspended" }, lateEvent, cloudReachChanged), 0);
    if (auto collections = directory->getPresetsSubfoldersNode())
        observeModel (collections, ModelObserverSpec (lateEvent,
                                                      [this] (int)
                                                      {
                                                          // A new setlist has no name observer yet, so the
                                                          // observers are renewed before the rebuild.
                                                          updateListObservers();
                                                          rebuildAndSelect();
                                                          if (! selectNewSetlist)
                                                              return;
                                                          // Cleared before the selection is written, because
                                                          // that write sets off further observers, and the
                                                          // flag is meant for one new setlist only.
                                                          selectNewSetlist = false;
                                                          const auto folders = directoryState() != nullptr ? directoryState()->getAllPresetsFolders()
                                                                                                           : std::vector<IPresetsQueries::Setlist>();
                                                          if (auto paths = getMainSubModel ("directoryBrowser"); paths != nullptr && ! folders.empty()
                                                                                                               && folders.back() != nullptr)
                                                              paths->set ("selectedPresetItem", "/treeRoot/PRESETS/" + folders.back()->getName());
                                                      },
                                                      [this] (int) { rebuildAndSelect(); }, {}),
                      0);
    updateListObservers();
    // Which rows are enabled depends on the drag, so its start and its end both need a rebuild. At
    // the end no further position arrives, so the scrolling has to be stopped from here.
    observeModelNode (main, ModelObserverSpec ("dragAndDropActive", lateEvent, [this]
    {
        rebuildAndSelect();
        if (! isDragAndDropActive())
            updateDragAutoScroll();
    }), 0);
    observeModel (directoryModel, ModelObserverSpec ("dragPosition", lateEvent, [this] { updateDragAutoScroll(); }), 0);
    observeModel (browser, ModelObserverSpec ("selectedRecentFavoritesMode", lateEvent, [this] { updateRecentFavoritesModeButtons(); }), 0);
}

void DirectoryBrowserViewController::disconnectFromModel()
{
    BaseMalvorViewController::disconnectFromModel();
}

void DirectoryBrowserViewController::viewDidLoad()
{
    BaseMalvorViewController::viewDidLoad();
    updateListObservers();

    using Observer = velmo::mvc::NotificationObserver;
    addNotificationObserver (Observer (this).forNotification ("folderCreatedNotification").setCallback (
        [this] (const velmo::mvc::NotificationManager&, const juce::var&)
        {
            updateListObservers();
            rebuildAndSelect();
        }));
    addNotificationObserver (Observer (this).forNotification ("folderDeletedNotification").setCallback (
        [this] (const velmo::mvc::NotificationManager&, const juce::var& payload)
        {
            // The payload is expected to be an array whose first element is a section name.
            // Anything else is ignored, including the rebuild.
            const auto* elements = payload.getArray();
            if (elements == nullptr || elements->isEmpty())
                return;
            const auto first = elements->getReference (0);
            auto* directory = directoryState();
            // A dialog that has closed already keeps no live parent: only an open one is closed.
            if (first.isString() && directory != nullptr && currentDialog != nullptr && currentDialog->isViewLoaded()
                && DirectoryBrowserState::getSectionNames().indexOf (first.toString()) == directory->getBrowserState().getSelectedSidebarSection())
                std::exchange (currentDialog, nullptr)->closeSelf (velmo::mvc::ViewController::AllowClosing (1));
            rebuildAndSelect();
        }));
    addNotificationObserver (Observer (this).forNotification ("cloudFolderTriggerUpdateNotification").setCallback (
        [this] (const velmo::mvc::NotificationManager&, const juce::var& payload) { updateCloudFolders (payload.isVoid() ? noReason : (int) payload); }));
    // The unit's first plug-in report after a refresh is its answer.
    namespace names = velmo::malvor::notifications;
    // Whichever of these reports comes first ends the refresh. The round is read when the report
    // arrives, so a report outside a refresh passes 0 and has no effect.
    for (const auto& report : { names::didReceivePluginPresetsFolderCreateDataNotification, names::didReceivePluginPresetsFolderUpdateDataNotification,
                                names::didReceivePluginPresetsUpdateDataNotification })
        addNotificationObserver (Observer (this).forNotification (report).setCallback (
            [this] (const velmo::mvc::NotificationManager&, const juce::var&) { endPluginsRefresh (pluginsRefreshRound); }));
    addNotificationObserver (Observer (this).forNotification ("recentFavoritesDidAppearNotification").setCallback (
        [this] (const velmo::mvc::NotificationManager&, const juce::var&) { updateRecentFavoritesModeButtons(); }));
}

void DirectoryBrowserViewController::viewDidAppear()
{
    BaseMalvorViewController::viewDidAppear();
    // The first build of the tree, since updateBrowserTreeView turns back while the view is not
    // attached. The selection follows because it needs the rows.
    updateBrowserTreeView();
    selectCurrentTreeItem();
    updateSearchFieldChild();
    updateRecentFavoritesModeButtons();
    if (auto* view = getTreeViewWidget())
        view->getTreeView().onItemDropped = [this] (const velmo::layout::LambdaTreeViewItem& item, const juce::var& description)
        {
            // Rows that cannot be selected, such as a plug-in's top "Artists" folder, are no drop
            // targets either.
            if (! item.canBeSelected())
                return;
            // Copied out before the notification is sent, so the drop's receivers work from a path
            // and not from the tree item.
            auto path = item.getItemIdentifierString();
            runTreeCallback ([this, &path, &description]
            {
                velmo::mvc::Notification notification;
                notification.setName ("performDragAndDropNotification").setData (juce::var (new DragAndDropNotificationData (path, description)));
                sendNotification (notification);
            });
        };
}

// Empties the tree while its widget still exists, in the same order as the destructor: callbacks,
// then the view's hold on the items, then the items. The base class comes last for that reason.
void DirectoryBrowserViewController::viewWillUnload()
{
    autoScrollTimer->stopTicking();
    if (auto* view = getTreeViewWidget())
    {
        auto& tree = view->getTreeView();
        tree.onViewportChanged = nullptr;
        tree.onItemDropped = nullptr;
        tree.forgetItems();
        tree.setRootItem (nullptr);
    }
    rootItem.reset();
    BaseMalvorViewController::viewWillUnload();
}

void DirectoryBrowserViewController::viewDidUnload()
{
    // Mirrors viewDidLoad, which adds these observers at every load. Left in place, they would
    // pile up and each notification would be handled several times.
    removeAllNotificationObservers();
    BaseMalvorViewController::viewDidUnload();
}
} // namespace velmo::malvor::common
