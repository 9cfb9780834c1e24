/*
 * Keeps the loaded views of the library screen in step with the selected tree path and passes
 * show-in-directory requests on to a section. Appearing on screen and changes to the observed
 * selection or sort-mode properties lead to updateVisibleSection, which works everything out
 * afresh from the current state instead of remembering the last section. Requests take the other
 * path, through showItemInSection, which brings the screen up and then asks the child controllers
 * in turn.
 */
#include "app/ui/directory/DirectoryViewController.h"

#include "app/directory/DirectoryItem.h"
#include "app/state/DirectoryStateController.h"
#include "app/state/MainStateController.h"
#include "app/ui/directory/DirectoryPluginPresetsViewController.h"
#include "app/ui/directory/DirectoryPresetsViewController.h"
#include "velmo_core/logmessage/Logger.h"

namespace velmo::malvor::common
{
namespace
{
using velmo::mvc::ModelObserverSpec;
using velmo::mvc::ViewController;

/** The sections by the prefix of the selected tree path, in the order they are tested, with
    the sort-mode property of "directory" each reads (none for the plug-in presets). */
struct SectionRow
{
    // Compared with startsWith, so case counts and a closing slash matters: "/treeRoot/PRESETS"
    // alone matches no row, while "/treeRoot/PRESETS/A" matches the presets. The two prefixes
    // without a closing slash also match their own node.
    const char* prefix;
    const char* sortModeProperty;
    const char* child;
};

constexpr SectionRow sectionRows[] = {
    { "/treeRoot/SEARCH", "sortModeSearch", "directorySearchViewController" },
    { "/treeRoot/FAVORITES AND RECENT/", "sortModeReferences", "directoryRecentFavoritesViewController" },
    { "/treeRoot/PRESETS/", "sortModePresets", "directoryPresetsViewController" },
    { "/treeRoot/VELMO CAPTURES/", "sortModeCaptures", "directoryCapturesViewController" },
    { "/treeRoot/IMPULSE RESPONSES/", "sortModeIRs", "directoryIRsViewController" },
    { "/treeRoot/PLUGIN PRESETS", "", "directoryPluginPresetsViewController" },
};

// These values index both sectionRows and the matched array, so their order must stay that of the
// table, and a new section needs an entry in both places.
enum Row
{
    searchRow = 0,
    favoritesRow,
    presetsRow,
    capturesRow,
    irsRow,
    pluginPresetsRow,
    numRows
};

constexpr const char* bankBrowserChild = "directoryBankBrowserViewController";

/** The child of exactly that class; logged when it is missing or of another class. */
template <typename T>
std::shared_ptr<T> findSectionChild (const ViewController& parent, const char* identifier)
{
    auto typed = std::dynamic_pointer_cast<T> (parent.findChild (juce::Identifier (identifier)));
    if (typed == nullptr)
        VELMO_LOG_ERROR ("CANNOT FIND CHILD VIEW CONTROLLER: " << identifier);
    return typed;
}
} // namespace

DirectoryViewController::DirectoryViewController (velmo::mvc::Manager& manager, ViewController* parent, const juce::Identifier& identifier,
                                                  const juce::String& viewFile)
    : BaseMalvorViewController (manager, parent, identifier, viewFile)
{
    // Subscribed at construction and not when the view appears, because a request may be the very
    // thing that brings this screen up.
    observerNotifications();
}

DirectoryViewController::DirectoryViewController (velmo::mvc::Manager& manager, ViewController* parent, const juce::Identifier& identifier,
                                                  const juce::String& viewFile,
                                                  std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : BaseMalvorViewController (manager, parent, identifier, viewFile, std::move (definition))
{
    observerNotifications();
}

DirectoryViewController::~DirectoryViewController()
{
    // The callbacks capture this, so they must be gone before the object is.
    removeAllNotificationObservers();
}

void DirectoryViewController::viewDidAppear()
{
    BaseMalvorViewController::viewDidAppear();
    // The observers report changes only; this call sets the sections for a path that was already
    // selected when the screen appears.
    updateVisibleSection();
}

void DirectoryViewController::connectToModel()
{
    BaseMalvorViewController::connectToModel();
    auto* main = getMainStateController();
    auto* model = main != nullptr ? main->getMainModel() : nullptr;
    if (model == nullptr)
        return;

    // The path shown belongs to the current section, so a change of the sidebar item or of one
    // section's own item can alter it. Each of them runs the same full update.
    if (auto browser = model->getSubModel ("directoryBrowser"))
        observeModel (browser,
                      ModelObserverSpec (juce::StringArray { "selectedSidebarItem", "selectedSearchItem", "selectedRecentFavoritesItem",
                                                             "selectedPresetItem", "selectedCaptureItem", "selectedIRItem", "selectedPluginItem" },
                                         ModelObserverSpec::didChangeLate, [this] { updateVisibleSection(); }),
                      0);

    // "sortModeSearch" is read but not heard: the search results sort themselves.
    if (auto directory = model->getSubModel ("directory"))
        observeModel (directory,
                      ModelObserverSpec (juce::StringArray { "sortModeIsDescending", "sortModePresets", "sortModeCaptures", "sortModeIRs",
                                                             "sortModeReferences" },
                                         ModelObserverSpec::didChangeLate, [this] { updateVisibleSection(); }),
                      0);
}

void DirectoryViewController::observerNotifications()
{
    using velmo::mvc::NotificationObserver;
    // The two notifications differ only in the flag, which is handed through to the section that
    // takes the item.
    addNotificationObserver (NotificationObserver (this).forNotification ("performShowInDirectoryNotification").setCallback (
        [this] (const velmo::mvc::NotificationManager&, const juce::var& payload) { showItemInSection (payload, false); }));
    addNotificationObserver (NotificationObserver (this).forNotification ("performShowCloudCounterpartInDirectoryNotification").setCallback (
        [this] (const velmo::mvc::NotificationManager&, const juce::var& payload) { showItemInSection (payload, true); }));
}

void DirectoryViewController::updateVisibleSection()
{
    // Without a main or directory state controller the path is empty. It then matches no prefix,
    // and the sections and the bank column are unloaded.
    auto* main = getMainStateController();
    auto* directoryState = main != nullptr ? main->getDirectoryStateController() : nullptr;
    const auto path = directoryState != nullptr ? directoryState->getBrowserState().getSelectedItemOfCurrentSection() : juce::String();

    bool matched[numRows] {};
    const SectionRow* sortRow = nullptr;
    for (int row = 0; row < numRows; ++row)
    {
        // The rows are all tested, since the flags of the unmatched ones drive the unloading
        // below. No prefix begins another, so at most one row matches. For the plug-in presets the
        // empty property leaves sortRow null and the sort mode empty.
        matched[row] = path.startsWith (sectionRows[row].prefix);
        if (matched[row] && sortRow == nullptr && *sectionRows[row].sortModeProperty != 0)
            sortRow = &sectionRows[row];
    }

    juce::String sortMode;
    // A sortRow exists only when a non-empty path matched, and such a path needs main, so main is
    // not null here.
    if (sortRow != nullptr)
        if (auto directory = main->getMainModel()->getSubModel ("directory"))
            sortMode = directory->get (sortRow->sortModeProperty).toString();

    // Looked up by class, because the bank column's test below asks the presets controller about
    // its folder.
    auto presets = findSectionChild<DirectoryPresetsViewController> (*this, sectionRows[presetsRow].child);
    auto pluginPresets = findSectionChild<DirectoryPluginPresetsViewController> (*this, sectionRows[pluginPresetsRow].child);

    // A section comes with its children (the list headers' sort selectors and checkboxes):
    // the sections are lazy children of the screen, whose own children would stay detached.
    const auto show = [this] (const std::shared_ptr<ViewController>& child, bool wanted)
    {
        if (child == nullptr)
            return;
        // This runs on every observed change, so a section that is already attached is left alone:
        // moving from one captures folder to another does not load its view again. Unloading is
        // likewise skipped for a view that is not loaded.
        if (wanted && ! child->isViewAttached())
            loadAndAttachChild (child, {}, true);
        else if (! wanted && child->isViewLoaded())
            child->unloadView();
    };

    // Sections are switched in table order, so going from presets to captures unloads before it
    // loads, while going back loads the presets first and both views exist for a moment.
    for (int row : { searchRow, favoritesRow })
        show (findChild (juce::Identifier (sectionRows[row].child)), matched[row]);
    show (presets, matched[presetsRow]);
    for (int row : { capturesRow, irsRow })
        show (findChild (juce::Identifier (sectionRows[row].child)), matched[row]);

    if (auto banks = findChild (juce::Identifier (bankBrowserChild)))
    {
        // With the presets matched, sortMode holds the value of "sortModePresets". "Banks" in an
        // ordinary folder brings the column up; "Name", a cloud or downloads folder, or a missing
        // presets controller takes it away.
        const bool wanted = matched[presetsRow] && sortMode == "Banks" && presets != nullptr && ! presets->isCloudFolder()
                            && ! presets->isDownloadsFolder();
        if (wanted)
            loadAndAttachChild (banks, {}, false);
        else
            banks->unloadView();
    }

    show (pluginPresets, matched[pluginPresetsRow]);
}

void DirectoryViewController::showItemInSection (const juce::var& payload, bool cloudCounterpart)
{
    // getObject gives null for a payload that holds no object, and the cast then gives null too.
    // The checks come before showDirectory, so an unusable payload does not switch the screen.
    auto* data = dynamic_cast<DirectoryItem::NotificationData*> (payload.getObject());
    auto* main = getMainStateController();
    if (data == nullptr || data->getItem() == nullptr || main == nullptr)
        return;

    // Done before a section is sought, so the directory comes up even when no section takes the
    // item.
    main->showDirectory();

    for (const auto& child : getChildControllers())
    {
        // Children that are not sections give null here and are passed over. A section must accept
        // both the file type and the item itself; the first to do so ends the search, so child
        // order decides between several.
        auto section = std::dynamic_pointer_cast<DirectorySectionViewControllerBase> (child);
        if (section != nullptr && section->handlesItemType (data->getFileType()) && section->acceptsItem (data->getItem()))
        {
            section->triggerShowInDirectory (data->getItem(), cloudCounterpart);
            return;
        }
    }
}
} // namespace velmo::malvor::common
