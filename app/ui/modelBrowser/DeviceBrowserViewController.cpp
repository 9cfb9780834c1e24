/*
 * Ties the device browser's lists to the model tree: property observers and notifications come in,
 * and either rows are rebuilt or the marks on existing cells are refreshed. connectToModel makes
 * deviceBrowserState, which the other methods ask for the shown category, the captures and the
 * plug-ins; viewDidLoad then builds the scroll and lists states over it, so both must be released
 * before it. Observed nodes are recorded by purpose in slotNodes, captureNodes, pluginNodes and
 * repositoryNodes, whichever the shared pointer collecting names at the time, so that one group
 * can be dropped without the others. Changes of content end in rebuildDeviceList, changes of
 * selection or fit in updateDeviceStates.
 */
#include "app/ui/modelBrowser/DeviceBrowserViewController.h"

#include "app/directory/DirectoryUtils.h"
#include "app/modelRepo/Model.h"
#include "app/program/IOUtils.h"
#include "app/program/ProgramNodes.h"
#include "app/state/AuditionStateController.h"
#include "app/state/DirectoryStateController.h"
#include "app/state/GridStateController.h"
#include "app/state/MainStateController.h"
#include "app/ui/layout/CategoryListCell.h"
#include "app/ui/layout/DeviceBrowser.h"
#include "app/ui/layout/ModelListCell.h"
#include "velmo_layout/Factory.h"
#include "velmo_layout/TextEditor.h"
#include "velmo_layout/Tree.h"
#include "velmo_mvc/mvc/properties/PropertyTypeModel.h"

namespace velmo::malvor::common
{
namespace
{
    using velmo::layout::CollapsableList;
    using velmo::layout::ListCell;
    using velmo::layout::MultiList;
    using Observation = velmo::mvc::ModelObserverSpec;

    // The wait before the header views are refreshed: updateBrowser uses it while the sidebar is
    // open, onSidebarCollapsed once the sidebar has closed. In the opposite cases both refresh at
    // once.
    constexpr int headerDelayMs = 200;
    // The path that stands for no selected slot. The cell state methods compare with it and then
    // mark models as fitting without asking the grid.
    const IndexPath noSlot { -1, -1 };

    // The properties of the grid's filterCaptures node that are watched together. A change to one
    // of them runs onFiltersChanged, so a new filter property has to be added here to take effect
    // in the lists.
    const juce::StringArray filterProperties { "sortMode", "searchString", "sortAscending", "captureFilterVersion", "timeFilter",
                                               "guitar", "bass", "synth", "vocal", "other", "amp", "combo", "ampCab", "cab",
                                               "pedal", "compressor", "fuzz", "overdrive", "default" };

    // A null node or an absent property reads as false, so callers can pass the result of a failed
    // lookup straight in.
    bool boolOf (const mvc::ModelNode* node, const juce::String& property)
    {
        return node != nullptr && node->hasProperty (property) && static_cast<bool> (node->get (property));
    }

    // A null node or an absent property gives the fallback. Callers that must tell absent from
    // zero pass their own, as the unsortedCategory observer does with -1.
    int intOf (const mvc::ModelNode* node, const juce::String& property, int fallback = 0)
    {
        return node != nullptr && node->hasProperty (property) ? static_cast<int> (node->get (property)) : fallback;
    }

    // Turns a raw node pointer into a shared one of its own type. The node must already be owned
    // by a shared pointer, as shared_from_this requires; the cast is needed because that call
    // returns the base type.
    template <typename T>
    std::shared_ptr<T> sharedOf (T* node)
    {
        return node != nullptr ? std::static_pointer_cast<T> (node->shared_from_this()) : nullptr;
    }

    // Reads a folder property of the grid. The result is null when the grid or property is absent,
    // and also when the stored node is not a list.
    std::shared_ptr<mvc::ListModelNode> folderOf (const mvc::ModelNode* grid, const juce::String& property)
    {
        if (grid == nullptr || ! grid->hasProperty (property))
            return nullptr;
        return std::dynamic_pointer_cast<mvc::ListModelNode> (mvc::PropertyTypeModel::getNode (grid->get (property)));
    }

    // Counts the keys in the folder's path: "a/b" gives 2, and a null folder or an empty path
    // gives 0.
    int depthOf (const std::shared_ptr<mvc::ModelNode>& folder)
    {
        const auto path = folder != nullptr ? DirectoryUtils::getFolderKeyPath (folder) : juce::String();
        return path.isEmpty() ? 0 : juce::StringArray::fromTokens (path, "/", {}).size();
    }

    // Turns a folder's depth into the page the multi list shows for it. Depths 0 and 1 both give
    // page 0, depth 2 gives page 1 and depth 3 gives page 2.
    int levelOf (const std::shared_ptr<mvc::ModelNode>& folder)
    {
        const int depth = depthOf (folder);
        return depth < 2 ? 0 : depth - 1;
    }

    /** The category index of a repository model: its plug-in subcategory's when it has one. */
    int categoryIndexOf (const modelRepo::Model* model, bool preferPlugin)
    {
        // No model gives 0, which is also the index updatePlugins uses for the plug-ins category,
        // so callers can't tell the two apart by the result.
        if (model == nullptr)
            return 0;
        // A model can belong to a plug-in subcategory besides its own. showSlotSelection asks for
        // the plug-in one first, while onSlotModelIdChanged wants the model's own category.
        const auto* sub = preferPlugin && model->getPluginSubCategory() != nullptr ? model->getPluginSubCategory() : model->getSubCategory();
        const auto* category = sub != nullptr ? sub->getCategory() : nullptr;
        return category != nullptr ? category->getIndex() : 0;
    }

    /** The list cell of a made row, by its row. */
    template <typename Visit>
    void forEachMadeCell (const velmo::layout::List& list, Visit&& visit)
    {
        // Visits the rows that have a cell at this moment. Null entries and cells with a negative
        // row are passed over, and rows without a cell are left to applyStateToNewCell when theirs
        // is made.
        for (const auto& cell : list.getCells())
            if (cell != nullptr && cell->getIndexPath().second >= 0)
                visit (*cell, (int) cell->getIndexPath().second);
    }

    const velmo::layout::ColourPalette& emptyPalette()
    {
        // Static, because the lists state is handed this palette by reference and a local one
        // would be gone when the function returns.
        static const velmo::layout::ColourPalette palette;
        return palette;
    }
} // namespace

DeviceBrowserViewController::DeviceBrowserViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                          const juce::Identifier& identifier, const juce::String& viewFile)
    : DeviceBrowserViewController (manager, parent, identifier, viewFile, nullptr)
{
}

DeviceBrowserViewController::DeviceBrowserViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                          const juce::Identifier& identifier, const juce::String& viewFile,
                                                          std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : BaseMalvorViewController (manager, parent, identifier, viewFile, std::move (definition))
{
}

DeviceBrowserViewController::~DeviceBrowserViewController()
{
    // The lists and scroll states were built with a reference to deviceBrowserState, so they go
    // first. Releasing it earlier would leave that reference dangling in their destructors.
    listsState.reset();
    scrollState.reset();
    deviceBrowserState.reset();
}

//==============================================================================
GridStateController* DeviceBrowserViewController::grid() const
{
    // Looked up anew on each call and not kept, so a caller gets null as soon as there is no main
    // state controller. Callers have to test the result.
    auto* main = getMainStateController();
    return main != nullptr ? main->getGridStateController() : nullptr;
}

mvc::ModelNode* DeviceBrowserViewController::mainModel() const
{
    auto* main = getMainStateController();
    return main != nullptr ? main->getMainModel() : nullptr;
}

std::shared_ptr<mvc::ModelNode> DeviceBrowserViewController::gridModel() const
{
    auto* main = mainModel();
    return main != nullptr ? main->getSubModel ("grid") : nullptr;
}

std::shared_ptr<modelRepo::Repository> DeviceBrowserViewController::repository() const
{
    auto* main = mainModel();
    return main != nullptr ? main->getSubModel<modelRepo::Repository> ("modelRepoRepository") : nullptr;
}

std::shared_ptr<modelRepo::Category> DeviceBrowserViewController::shownCategory() const
{
    // Null before connectToModel and after disconnectFromModel, as well as when no category is
    // selected. The two category tests below then both answer false.
    return deviceBrowserState != nullptr ? deviceBrowserState->getSelectedCategory() : nullptr;
}

bool DeviceBrowserViewController::isCaptureCategoryShown() const
{
    const auto category = shownCategory();
    return category != nullptr && category->isCapture();
}

bool DeviceBrowserViewController::isPluginsCategoryShown() const
{
    const auto category = shownCategory();
    return category != nullptr && category->isPlugins();
}

bool DeviceBrowserViewController::isApplicationSuspended() const
{
    auto* main = getMainStateController();
    return main != nullptr && main->isApplicationSuspended();
}

void DeviceBrowserViewController::setGridFlag (const juce::String& name, bool value) const
{
    // Writes the property just when the grid already has it. A name the grid does not know is
    // ignored and not added.
    if (auto node = gridModel(); node != nullptr && node->hasProperty (name))
        node->set (name, value);
}

MultiList* DeviceBrowserViewController::multiList() const
{
    return listsState != nullptr ? listsState->getMultiList() : nullptr;
}

void DeviceBrowserViewController::updateQuickScrollVisibility() const
{
    if (scrollState != nullptr)
        scrollState->updateQuickScrollVisibility();
}

void DeviceBrowserViewController::refreshCapturesAndLibrary()
{
    if (deviceBrowserState == nullptr)
        return;
    auto& captures = deviceBrowserState->getCapturesList();
    // The library is refreshed by a call of its own after the sections. Callers that show rows
    // have to rebuild them afterwards, as this changes the captures list and not the cells.
    captures.refreshAllSections();
    captures.refreshCategory (captures.getLibrary());
}

void DeviceBrowserViewController::observe (const std::shared_ptr<mvc::ModelNode>& node, const juce::StringArray& properties,
                                           std::uint8_t event, std::function<void()> callback)
{
    // A null node is ignored, so optional submodels can be passed without a test.
    if (node == nullptr)
        return;
    // Registers the observer and then records its node in the current group. With collecting null
    // nothing is recorded, and disconnectFromModel has to remove the observers by naming the node,
    // as it does for the main, grid, cloud, filter and repository nodes.
    observeModel (node, Observation (properties, event, std::move (callback)), 0);
    observeNode (node);
}

void DeviceBrowserViewController::observeNode (const std::shared_ptr<mvc::ModelNode>& node)
{
    // A node is added once per observed property, so it can be listed several times. The entries
    // are weak and do not keep a node alive.
    if (collecting != nullptr && node != nullptr)
        collecting->push_back (node);
}

size_t DeviceBrowserViewController::getNumModelObservers() const
{
    size_t count = 0;
    // Nodes already counted. A model watched for both pinned and newModel is listed twice in its
    // group, yet its observer ids must be added once.
    std::vector<mvc::ModelNode*> seen;
    const auto add = [&] (const std::vector<std::weak_ptr<mvc::ModelNode>>& nodes)
    {
        for (const auto& weak : nodes)
            if (auto node = weak.lock(); node != nullptr && std::find (seen.begin(), seen.end(), node.get()) == seen.end())
            {
                seen.push_back (node.get());
                count += getModelObserverIds (node.get()).size();
            }
    };
    add (slotNodes);
    add (captureNodes);
    add (pluginNodes);
    add (repositoryNodes);
    // The nodes from here on are observed outside the four groups, so they are looked up by name.
    for (auto* fixed : { mainModel(), gridModel().get() })
        if (fixed != nullptr && std::find (seen.begin(), seen.end(), fixed) == seen.end())
        {
            seen.push_back (fixed);
            count += getModelObserverIds (fixed).size();
        }
    if (auto* main = mainModel())
        for (const auto* name : { "cloud" })
            if (auto node = main->getSubModel (name))
                count += getModelObserverIds (node.get()).size();
    if (auto node = gridModel())
        if (auto filter = node->getSubModel ("filterCaptures"))
            count += getModelObserverIds (filter.get()).size();
    if (auto repo = repository(); repo != nullptr && std::find (seen.begin(), seen.end(), repo.get()) == seen.end())
        count += getModelObserverIds (repo.get()).size();
    return count;
}

//==============================================================================
void DeviceBrowserViewController::registerActions()
{
    // The handlers below test the state object they use, because the lists and scroll states are
    // null until viewDidLoad and again from viewWillUnload on.
    registerAction ("eraseTextField", [this] (const ActionArguments&) {
        if (listsState != nullptr)
            listsState->clearSearch (false);
    });
    registerAction ("cancelSearch", [this] (const ActionArguments&) {
        if (listsState != nullptr)
            listsState->clearSearch (true);
    });
    registerAction ("openDeviceFilterModal", [this] (const ActionArguments&) {
        // Kept as a weak reference, so that viewWillDisappear can close the modal if it is still
        // open without prolonging its life.
        if (listsState != nullptr)
            filterDevicesModal = listsState->showFilterDevicesModal();
    });
    registerAction ("hideScrollbar", [this] (const ActionArguments&) {
        if (scrollState != nullptr)
            scrollState->hideQuickScrollUnlessHovered();
    });
    registerAction ("toggleInstrument", [this] (const ActionArguments& arguments) {
        // The tag of the node that sent the action tells the instruments apart, so one action
        // serves them all. The mono/stereo action passes 0 with the flag off.
        if (deviceBrowserState != nullptr && arguments.source != nullptr)
            deviceBrowserState->applyBrowserToggle ((int) getNodeTag (*arguments.source), true);
    });
    registerAction ("toggleMonoStereo", [this] (const ActionArguments&) {
        if (deviceBrowserState != nullptr)
            deviceBrowserState->applyBrowserToggle (0, false);
    });
    registerAction ("searchDevice", [this] (const ActionArguments& arguments) {
        if (deviceBrowserState == nullptr)
            return;
        // The text is taken from the action's value. With a void value it is read from the editor
        // that sent the action, and if the source is no text editor the search string becomes
        // empty.
        auto text = arguments.value.isVoid() ? juce::String() : arguments.value.toString();
        if (arguments.value.isVoid())
            if (auto* editor = dynamic_cast<juce::TextEditor*> (arguments.source))
                text = editor->getText();
        deviceBrowserState->getCapturesList().setSearchString (text);
    });
    registerAction ("deviceSearchFocusGained", [this] (const ActionArguments&) {
        if (listsState != nullptr)
            listsState->startTextFieldAnimation (true);
    });
    registerAction ("deviceSearchFocusLost", [this] (const ActionArguments& arguments) {
        auto* editor = dynamic_cast<velmo::layout::TextEditor*> (arguments.source);
        // Focus is also lost when the field is hidden or taken out of its parent. The closing
        // animation is skipped then and runs just for a field whose parent is visible.
        if (listsState == nullptr || editor == nullptr || editor->getParentComponent() == nullptr || ! editor->getParentComponent()->isVisible())
            return;
        listsState->startTextFieldAnimation (false);
    });
    registerAction ("changeDeviceSortMode", [this] (const ActionArguments&) {
        if (listsState != nullptr)
            listsState->showSortModeMenu();
    });
}

//==============================================================================
void DeviceBrowserViewController::connectToModel()
{
    // Emptied first, so that the old state is destroyed before the new one is constructed. Plain
    // assignment would build the new one while the old one still existed.
    deviceBrowserState.reset();
    deviceBrowserState = std::make_unique<DeviceBrowserState> (this);

    // mainModel returns a raw pointer, while observe takes a shared one to record the node.
    auto main = sharedOf (mainModel());
    auto gridNode = gridModel();
    auto* directory = deviceBrowserState->getDirectory();
    // With no capture folder stored, the local captures root becomes the starting folder. This is
    // done before the observers below are registered, so the write does not run the
    // captureBrowserFolder callbacks.
    if (gridNode != nullptr && folderOf (gridNode.get(), "captureBrowserFolder") == nullptr && directory != nullptr)
    {
        setGridFlag ("needsCaptureScroll", false);
        gridNode->set ("captureBrowserFolder", mvc::PropertyTypeModel::makeValue (directory->getLocalVCsRootFolder()));
    }

    // The two phases of a change. Callbacks under before still see the old value and let go of
    // what belongs to it; callbacks under late see the new value and connect to it.
    const auto late = Observation::didChangeLate, before = Observation::willChangeLate;
    observe (main, { "internetAvailable" }, late, [this] { scheduleDeviceListRebuild(); });
    observe (main, { "applicationSuspended" }, late, [this] {
        if (deviceBrowserState == nullptr)
            return;
        if (isApplicationSuspended())
        {
            // The sections are emptied while suspended, and other callbacks that would refill them
            // check for suspension. On resume the captures list is rebuilt before the device rows,
            // which are drawn from it.
            deviceBrowserState->getCapturesList().clearAllSections();
            disconnectFromCapturesModels();
        }
        else
        {
            rebuildCapturesList();
            rebuildDeviceList();
        }
    });
    observe (main != nullptr ? main->getSubModel ("cloud") : nullptr, { "loggedIn" }, late, [this] { scheduleDeviceListRebuild(); });
    observe (gridNode != nullptr ? gridNode->getSubModel ("filterCaptures") : nullptr, filterProperties, late, [this] { onFiltersChanged(); });
    // When the flag goes on, the selected slot's model is observed, the legacy row is worked out
    // and the selection is shown without animation. When it goes off, the slot's observers are
    // dropped, so the next load starts with none.
    observe (gridNode, { "presetLoaded" }, late, [this] {
        auto node = gridModel();
        if (boolOf (node.get(), "presetLoaded"))
        {
            connectToSlotModels();
            refreshLegacyModel();
            showSlotSelection (false);
        }
        else
        {
            disconnectFromSlotModels();
        }
    });
    // Drops the observers of the slot being left. connectToSlotModels in the late callback adds to
    // the group without clearing it, so without this step the old slot's model would still be
    // watched.
    observe (gridNode, { "selectedSlot" }, before, [this] { disconnectFromSlotModels(); });
    observe (gridNode, { "selectedSlot" }, late, [this] {
        connectToSlotModels();
        refreshLegacyModel();
        updateSlotSelection();
    });
    observe (gridNode, { "modelToReplace" }, late, [this] { refreshLegacyModel(); });
    observe (gridNode, { "selectedPoint" }, late, [this] { updateBrowserDisabledStateMethod.trigger (*this); });
    // Clears what the category being left had observed. It must run before the change, because
    // disconnectFromCapturesModels acts just while a capture category is the shown one. Nothing is
    // cleared while suspended or auditioning.
    observe (gridNode, { "selectedDevice" }, before, [this] {
        auto* state = grid();
        if (isApplicationSuspended() || (state != nullptr && state->isAuditioning()) || deviceBrowserState == nullptr)
            return;
        disconnectFromPluginModels();
        deviceBrowserState->getCapturesList().clearAllSections();
        disconnectFromCapturesModels();
    });
    observe (gridNode, { "selectedDevice" }, late, [this] {
        // The flag is off for the state pass inside updateBrowser and on for the one that ends
        // showCaptureBrowserFolder. By then the page of the current folder has been set.
        setGridFlag ("needsCaptureScroll", false);
        updateBrowser();
        if (isCaptureCategoryShown())
        {
            setGridFlag ("needsCaptureScroll", true);
            showCaptureBrowserFolder (false);
        }
    });
    observe (gridNode, { "captureBrowserFolder" }, before, [this] {
        disconnectFromCapturesModels();
        // The grid still holds the old folder here, so it can be stored as the last one. In the
        // late callback it would already be overwritten.
        if (auto node = gridModel(); node != nullptr && node->hasProperty ("lastCaptureBrowserFolder"))
            node->set ("lastCaptureBrowserFolder", mvc::PropertyTypeModel::makeValue (folderOf (node.get(), "captureBrowserFolder")));
    });
    observe (gridNode, { "captureBrowserFolder" }, late, [this] {
        const auto folder = folderOf (gridModel().get(), "captureBrowserFolder");
        if (folder == nullptr || deviceBrowserState == nullptr)
            return;
        auto& captures = deviceBrowserState->getCapturesList();
        // The folder is selected before connectToCapturesModels, since that observes the sections
        // of the current selection. animateSections is read at the end because
        // revealCaptureOfSlotModel turns it off to make the page change at once.
        captures.selectCaptureCategory (folder);
        if (listsState != nullptr)
            listsState->updateFilterButton();
        connectToCapturesModels();
        showCaptureBrowserFolder (captures.animateSections);
    });
    observe (gridNode, { "captureLibrarySelectedDeviceBrowser" }, late, [this] { onCaptureViewChanged(); });
    observe (gridNode, { "selectedInputPort", "selectedOutputPort", "expAssignmentSelected" }, late, [this] {
        if (scrollState != nullptr)
            scrollState->hideQuickScrollUnlessHovered();
    });
    auto repo = repository();
    observe (repo, { "collapsed" }, late, [this] { onSidebarCollapsed(); });
    observe (repo, { "unsortedCategory" }, late, [this] {
        auto node = repository();
        // A value of -1, or no such property, means there is nothing to do. With another value the
        // observers and sections are cleared first, and updateBrowser then has the repository sort
        // the category and connects again.
        if (node == nullptr || intOf (node.get(), "unsortedCategory", -1) == -1 || deviceBrowserState == nullptr)
            return;
        disconnectFromPluginModels();
        deviceBrowserState->getCapturesList().clearAllSections();
        disconnectFromCapturesModels();
        updateBrowser();
    });
    observeRepositoryMarks();

    // The observers above react to changes, so what is already selected when the model is
    // connected has to be picked up by these direct calls.
    connectToSlotModels();
    connectToCapturesModels();
}

void DeviceBrowserViewController::observeRepositoryMarks()
{
    // Forgets the recorded nodes without removing their observers. A second call without
    // disconnectFromModel in between would watch each model twice.
    repositoryNodes.clear();
    auto repo = repository();
    if (repo == nullptr)
        return;
    // The group in use is saved and put back at the end, so this method can be called while
    // another one is collecting. An early return after this point would leave later observers in
    // the wrong group.
    auto* previous = collecting;
    collecting = &repositoryNodes;
    for (int c = 0; c < repo->getNumCategories(); ++c)
    {
        const auto category = repo->getCategory (c);
        // Plug-ins categories are left to updatePlugins, whose cells lie in nested lists and are
        // found in another way.
        if (category == nullptr || category->isPlugins())
            continue;
        for (int s = 0; s < category->getNumSubCategories(); ++s)
        {
            const auto sub = category->getSubCategory (s);
            if (sub == nullptr)
                continue;
            // The callback lives as long as its observer, so it holds the node weakly. A shared
            // pointer would keep the subcategory alive through its own observer.
            std::weak_ptr<modelRepo::SubCategory> weakSub = sub;
            observe (sub, { "collapsed" }, Observation::didChangeLate, [this, weakSub] {
                const auto held = weakSub.lock();
                if (held == nullptr)
                    return;
                // The device-view buttons first, so MONO/STEREO never shows the old pair.
                if (listsState != nullptr)
                    listsState->updateDeviceViewButtons();
                if (auto* lists = multiList())
                    if (auto* list = lists->getList ((size_t) juce::jmax (0, intOf (held.get(), "index"))))
                        list->setCollapsed (boolOf (held.get(), "collapsed"), true);
            });
            for (int m = 0; m < sub->getNumModels (true); ++m)
            {
                const auto model = sub->getModel (m, true);
                if (model == nullptr)
                    continue;
                std::weak_ptr<modelRepo::Model> weakModel = model;
                // The lists on screen are those of the shown category, and list s exists in other
                // categories too. The cells are therefore searched just when category c is the one
                // shown.
                const auto guard = [this, c] {
                    const auto shown = shownCategory();
                    return shown != nullptr && ! shown->isPlugins() && shown->getIndex() == c;
                };
                observe (model, { "pinned" }, Observation::didChangeLate, [this, weakModel, guard, s] {
                    const auto held = weakModel.lock();
                    auto* lists = multiList();
                    if (held == nullptr || lists == nullptr || ! guard())
                        return;
                    if (auto* list = lists->getList ((size_t) s))
                        for (const auto& cell : list->getCells())
                            if (auto* modelCell = dynamic_cast<layout::ModelListCell*> (cell.get()); modelCell != nullptr && modelCell->getModel() == held)
                            {
                                // A replaced model shows no pin even if its pinned value is set.
                                // The search ends at the first cell that shows the model.
                                modelCell->setPinned (! held->isReplaced() && intOf (held.get(), "pinned") != 0);
                                break;
                            }
                });
                observe (model, { "newModel" }, Observation::didChangeLate, [this, weakModel, weakSub, guard, c] {
                    const auto held = weakModel.lock();
                    const auto heldSub = weakSub.lock();
                    auto* lists = multiList();
                    if (held == nullptr || heldSub == nullptr || lists == nullptr || ! guard())
                        return;
                    // Here the search does not stop at the first match, so each existing cell of
                    // this list that shows the model gets the mark.
                    if (auto* list = lists->getList ((size_t) juce::jmax (0, intOf (heldSub.get(), "index"))))
                        for (const auto& cell : list->getCells())
                            if (auto* modelCell = dynamic_cast<layout::ModelListCell*> (cell.get()); modelCell != nullptr && modelCell->getModel() == held)
                                modelCell->setNewModel (boolOf (held.get(), "newModel"));
                    // The category's own mark depends on its models as well, so it is refreshed
                    // together with the cell's.
                    if (listsState != nullptr)
                        listsState->refreshCategoryNewMark (c);
                });
            }
        }
    }
    collecting = previous;
}

void DeviceBrowserViewController::disconnectFromModel()
{
    // Sorting comes first, while the observers and the state are still in place. The
    // unsortedCategory callback can then still use deviceBrowserState if this changes the value.
    if (auto repo = repository())
        repo->sortUnsortedCategory();
    disconnectFromPluginModels();
    if (deviceBrowserState != nullptr)
        deviceBrowserState->getCapturesList().clearAllSections();
    // Needs deviceBrowserState and the shown category to do its work, so it runs before the state
    // is released at the end of this method.
    disconnectFromCapturesModels();
    disconnectFromSlotModels();
    for (const auto& weak : repositoryNodes)
        if (auto node = weak.lock())
            removeModelObservers (node.get());
    repositoryNodes.clear();
    // These nodes were observed with no group set, so they are in none of the four lists and are
    // removed by name, as are the cloud, filter and repository nodes below.
    for (auto* node : { mainModel(), gridModel().get() })
        if (node != nullptr)
            removeModelObservers (node);
    if (auto* main = mainModel())
        if (auto cloud = main->getSubModel ("cloud"))
            removeModelObservers (cloud.get());
    if (auto node = gridModel())
        if (auto filter = node->getSubModel ("filterCaptures"))
            removeModelObservers (filter.get());
    if (auto repo = repository())
        removeModelObservers (repo.get());
    // Comes last: the disconnect calls for captures and for the plug-ins category return early
    // once this is null, and their observers would stay behind.
    deviceBrowserState.reset();
}

//==============================================================================
void DeviceBrowserViewController::viewDidLoad()
{
    // Registers one handler for several notification names and passes on just the payload.
    // viewDidUnload removes what is registered here, so each load of the view registers afresh.
    const auto on = [this] (const juce::StringArray& names, std::function<void (const juce::var&)> handler) {
        addNotificationObserver (velmo::mvc::NotificationObserver (this).forNotifications (names).setCallback (
            [handler = std::move (handler)] (const velmo::mvc::NotificationManager&, const juce::var& payload) { handler (payload); }));
    };
    on ({ "didEnableModelAuditioning", "didDisableModelAuditioning", "didStartNotification", "didEndNotification" }, [this] (const juce::var&) {
        setGridFlag ("needsCaptureScroll", true);
        updateDeviceStates();
    });
    // The plug-in nodes are let go before the state is replaced and are observed again in the next
    // handler, once the new state is in place.
    on ({ "willUpdateStateNotification" }, [this] (const juce::var&) { disconnectFromPluginModels(); });
    on ({ "didUpdateStateNotification", "didCompleteAuditioningNotification" }, [this] (const juce::var&) {
        // Repeated here because didCompleteAuditioningNotification has no matching handler
        // beforehand. updatePlugins adds observers without dropping the old ones, so leaving this
        // out would double them. After willUpdateStateNotification the group is already empty and
        // the loop has nothing to remove.
        disconnectFromPluginModels();
        updatePlugins();
        rebuildDeviceList();
    });
    // One handler serves both directions, with 1 for the next model and -1 for the previous. The
    // direction is copied into step because a C++17 lambda cannot capture a structured binding by
    // name.
    for (const auto& [name, direction] : { std::pair { "auditionNextDevice", 1 }, std::pair { "auditionPreviousDevice", -1 } })
        on ({ name }, [this, step = direction] (const juce::var&) {
            if (listsState != nullptr && deviceBrowserState != nullptr)
                listsState->applyCellSelection (deviceBrowserState->findAdjacentModel (step), false);
        });
    on ({ "completeAuditioning" }, [] (const juce::var&) {
        auto* main = getMainStateController();
        if (auto* audition = main != nullptr ? main->getAuditionStateController() : nullptr)
        {
            audition->completeModelAuditioning();
            audition->cancelVirtualDevicePresetAudition();
        }
    });
    on ({ "cancelAuditioningNotification" }, [] (const juce::var&) {
        auto* main = getMainStateController();
        if (auto* audition = main != nullptr ? main->getAuditionStateController() : nullptr)
            audition->cancelModelAuditioning();
    });
    const auto sectionChanged = [this] (const juce::var& section) {
        // Sections other than the captures are ignored. While suspended nothing is rebuilt,
        // because the resume branch in connectToModel rebuilds both lists anyway.
        if (section.toString() != "captures" || isApplicationSuspended())
            return;
        rebuildCapturesList();
        rebuildDeviceList();
    };
    // A created folder sends its section as a plain value such as "captures", while a deleted one
    // sends an array with the section first. Each handler accepts just its own form.
    on ({ "folderCreatedNotification" }, [sectionChanged] (const juce::var& payload) {
        if (! payload.isArray())
            sectionChanged (payload);
    });
    on ({ "folderDeletedNotification" }, [sectionChanged] (const juce::var& payload) {
        // Anything but a non-empty array names no section.
        if (const auto* array = payload.getArray(); array != nullptr && ! array->isEmpty())
            sectionChanged (array->getReference (0));
    });
    // Observers of the slot's model are dropped before grid models move, so that the move itself
    // does not run onSlotModelIdChanged.
    on ({ "willMoveGridModelsNotification" }, [this] (const juce::var&) { disconnectFromSlotModels(); });
    on ({ "didMoveGridModelsNotification" }, [this] (const juce::var&) { updateSlotSelection(); });

    listsState.reset();
    scrollState.reset();
    // Without a connected model there is nothing to show: the notification handlers stay
    // registered, but no lists or scroll state is made.
    if (deviceBrowserState == nullptr)
        return;
    auto* tree = getView() != nullptr ? getView()->getTree() : nullptr;
    if (tree != nullptr)
        scrollState = std::make_unique<DeviceBrowserScrollState> (*deviceBrowserState, *tree);
    // The layout may have no such component. The lists state then gets a null navigation list, and
    // code that uses it has to test for null.
    auto* browser = dynamic_cast<layout::DeviceBrowser*> (getComponent ("deviceBrowser").get());
    auto* factory = getManager().getLayoutFactory();
    // The lists state needs the factory's animation manager, so without a factory it stays null
    // and the methods that use it return early.
    if (factory == nullptr)
        return;
    auto* palette = getColourPalette();
    listsState = std::make_unique<DeviceBrowserListsState> (*deviceBrowserState, factory->getAnimationManager(),
                                                            palette != nullptr ? *palette : emptyPalette(),
                                                            browser != nullptr ? &browser->getNavigationList() : nullptr);
    // Set before the first rows are built. updateDeviceStates reaches just the cells that exist
    // when it runs, so a cell made later, for instance by scrolling, gets its fit mark through
    // this callback.
    listsState->onCellMade = [this] (ListCell& cell) { applyStateToNewCell (cell); };

    // The plug-in and capture contents are prepared before the category row is selected. The slot
    // selection comes near the end, since it works on lists that must already exist.
    updatePlugins();
    rebuildCapturesList();
    listsState->selectCurrentCategoryRow();
    updateDeviceStates();
    listsState->updateDisabledMask();
    showSlotSelection (false);
    listsState->applySidebarCollapsedState (false);
}

void DeviceBrowserViewController::viewWillUnload()
{
    // Their destructors detach them from the navigation list, the multi list and the quick
    // scroll bar, which go with the view.
    listsState.reset();
    scrollState.reset();
}

void DeviceBrowserViewController::viewDidUnload()
{
    // Safe to repeat after viewWillUnload: resetting an empty pointer does nothing. The
    // notification handlers are removed here too, and viewDidLoad adds them again.
    listsState.reset();
    scrollState.reset();
    removeAllNotificationObservers();
}

void DeviceBrowserViewController::viewWillDisappear()
{
    // The modal may have closed by itself, in which case the weak reference gives null and nothing
    // is left to close.
    if (auto modal = filterDevicesModal.lock())
        modal->closeSelf (velmo::mvc::ViewController::AllowClosing::AnyLevel);
    filterDevicesModal.reset();
}

void DeviceBrowserViewController::viewDidLayout()
{
    if (listsState != nullptr)
        listsState->layoutDeviceView();
}

//==============================================================================
void DeviceBrowserViewController::connectToSlotModels()
{
    // Adds observers for the selected slot's model without removing earlier ones, so the caller
    // must have called disconnectFromSlotModels if another slot was connected before.
    if (deviceBrowserState == nullptr)
        return;
    const auto slotModel = deviceBrowserState->getSelectedSlotModel();
    if (slotModel == nullptr)
        return;
    auto* previous = collecting;
    collecting = &slotNodes;
    observe (slotModel, { "id" }, Observation::didChangeLate, [this] { onSlotModelIdChanged(); });
    // For a capture model the chosen capture is a value of its own beside the id. It is watched
    // separately, so that the marks follow a change that leaves the id alone.
    if (const auto* repositoryModel = slotModel->getRepositoryModel(); repositoryModel != nullptr && repositoryModel->isCapture())
        observe (slotModel->getCaptureValue(), { "value" }, Observation::didChangeLate, [this] {
            setGridFlag ("needsCaptureScroll", true);
            updateDeviceStates();
        });
    collecting = previous;
}

void DeviceBrowserViewController::onSlotModelIdChanged()
{
    refreshLegacyModel();
    if (deviceBrowserState == nullptr)
        return;
    const auto slotModel = deviceBrowserState->getSelectedSlotModel();
    if (slotModel == nullptr)
        return;
    const auto* repositoryModel = slotModel->getRepositoryModel();
    // A missing selectedDevice reads as 0, which counts as the plug-ins category in the test
    // below.
    const int shown = intOf (gridModel().get(), "selectedDevice");
    const int own = categoryIndexOf (repositoryModel, false);
    // A model with a plug-in id is listed among the plug-ins as well as in its own category. With
    // category 0 shown and an own category of 3, the browser stays where it is and just updates
    // its marks; with category 2 shown it would move to category 3.
    const bool pluginKept = shown == 0 && repositoryModel != nullptr && repositoryModel->hasPluginId();
    // Three cases follow. A valid model from another category makes the browser move there, a
    // valid one already in view needs new marks, and an invalid id opens the empty-slot view
    // unless the model is just being changed.
    if (shown != own && slotModel->hasValidId() && ! pluginKept)
        showSlotSelection (false);
    else if (slotModel->hasValidId())
    {
        setGridFlag ("needsCaptureScroll", true);
        updateDeviceStates();
    }
    else if (! slotModel->isChangingModel())
        showSlotSelection (false);
}

void DeviceBrowserViewController::disconnectFromSlotModels()
{
    // Nodes that are already gone fail to lock and are skipped. A node listed for several
    // properties is handled more than once, which has no further effect.
    for (const auto& weak : slotNodes)
        if (auto node = weak.lock())
            removeModelObservers (node.get());
    slotNodes.clear();
}

void DeviceBrowserViewController::connectToCapturesModels()
{
    // Captures are observed just while a capture category is shown. updateBrowser calls this on
    // each category change, so observers are added when one comes into view.
    if (deviceBrowserState == nullptr || ! isCaptureCategoryShown())
        return;
    // Drops the previous set, so the method can be called repeatedly without doubling observers.
    // It also means that the recorded positions below are renewed with each call.
    disconnectFromCapturesModels();
    auto* previous = collecting;
    collecting = &captureNodes;
    auto& captures = deviceBrowserState->getCapturesList();

    const auto& children = captures.getRoot().children;
    for (size_t i = 0; i < children.size(); ++i)
        if (auto folder = children[i]->node)
        {
            std::weak_ptr<mvc::ModelNode> weakFolder = folder;
            // The child's position i is also the number of its list, so the callback stores the
            // position and looks the list up when it runs. A stored list pointer could be stale
            // after a rebuild.
            observe (folder, { "collapsed" }, Observation::didChangeLate, [this, i, weakFolder] {
                if (auto held = weakFolder.lock())
                    onCaptureFolderCollapsed (i, held);
            });
        }

    for (int d = 0; d < captures.getNumSections(); ++d)
    {
        auto* section = captures.getSection (d);
        auto folder = section != nullptr ? section->node : nullptr;
        if (folder == nullptr)
            continue;
        // Before the folder's content changes, the items of its section are emptied, so that
        // nothing can read entries that are about to go. The section is fetched by number each
        // time, as the sections may have been built anew. contentChanged fills it again
        // afterwards.
        observeModel (folder, Observation (Observation::willChangeLate, [this, d] (int) {
            if (auto* s = deviceBrowserState != nullptr ? deviceBrowserState->getCapturesList().getSection (d) : nullptr)
                s->items.clear();
        }, [this, d] (int) {
            if (auto* s = deviceBrowserState != nullptr ? deviceBrowserState->getCapturesList().getSection (d) : nullptr)
                s->items.clear();
        }, {}), 0);
        const auto contentChanged = [this, d] (int) {
            if (deviceBrowserState == nullptr)
                return;
            // The section is refilled before the rows are rebuilt, because the rows are drawn from
            // its items. The marks come last, since they are set on the new cells.
            if (auto* s = deviceBrowserState->getCapturesList().getSection (d))
                deviceBrowserState->getCapturesList().refreshCategory (*s);
            rebuildDeviceList();
            updateDeviceStates();
        };
        observeModel (folder, Observation (Observation::didChangeLate, contentChanged, contentChanged, {}), 0);
        // observeModel was called directly here, which does not record the node as observe does,
        // so this has to be done by hand.
        observeNode (folder);
        std::weak_ptr<mvc::ModelNode> weakFolder = folder;
        observe (folder, { "folderName" }, Observation::didChangeLate, [this, d, weakFolder] {
            const auto held = weakFolder.lock();
            auto* lists = multiList();
            auto* list = lists != nullptr ? lists->getList ((size_t) d) : nullptr;
            // The header is changed in place and the list keeps its rows. Names are shown in upper
            // case, while the folder keeps its own spelling.
            if (held != nullptr && list != nullptr)
                if (auto* header = dynamic_cast<layout::CategoryListCell*> (list->getHeader()))
                    header->setText (held->get ("folderName").toString().toUpperCase());
        });
        if (auto subfolders = folder->getSubModel<mvc::ListModelNode> ("subfolders"))
            for (size_t i = 0; i < subfolders->getItems().size(); ++i)
            {
                // Subfolder i is row i of list d, so its cell is found by its row. A row that has
                // no cell at the moment is passed over.
                std::weak_ptr<mvc::ModelNode> weakSubfolder = subfolders->getItems()[i];
                observe (subfolders->getItems()[i], { "folderName" }, Observation::didChangeLate, [this, d, i, weakSubfolder] {
                    const auto held = weakSubfolder.lock();
                    auto* lists = multiList();
                    auto* list = lists != nullptr ? lists->getList ((size_t) d) : nullptr;
                    if (held == nullptr || list == nullptr)
                        return;
                    for (const auto& cell : list->getCells())
                        if (auto* folderCell = dynamic_cast<layout::CategoryListCell*> (cell.get());
                            folderCell != nullptr && cell->getIndexPath().second == (juce::int64) i)
                            folderCell->setText (held->get ("folderName").toString().toUpperCase());
                });
            }
    }

    // Pins are watched on the items of the local root and not on those of the sections, so the
    // observers do not depend on which folder is open.
    if (auto* directory = deviceBrowserState->getDirectory())
        if (auto root = directory->getLocalVCsRootFolder())
            for (const auto& item : root->getItems())
            {
                std::weak_ptr<mvc::ModelNode> weakItem = item;
                observe (item, { "pinned" }, Observation::didChangeLate, [this, weakItem] {
                    if (auto held = weakItem.lock())
                        onCapturePinned (held);
                });
            }
    collecting = previous;
}

void DeviceBrowserViewController::onCaptureFolderCollapsed (size_t position, const std::shared_ptr<mvc::ModelNode>& folder)
{
    if (auto* lists = multiList())
        if (auto* list = lists->getList (position))
            list->setCollapsed (boolOf (folder.get(), "collapsed"),
                                deviceBrowserState == nullptr || deviceBrowserState->getCapturesList().animateSections);
    updateQuickScrollVisibility();
}

void DeviceBrowserViewController::onCapturePinned (const std::shared_ptr<mvc::ModelNode>& capture)
{
    if (deviceBrowserState == nullptr)
        return;
    auto& captures = deviceBrowserState->getCapturesList();
    const auto name = capture->get ("name").toString();
    const bool pinned = boolOf (capture.get(), "pinned");
    // The same capture can be listed in more than one section, so the loop does not stop at the
    // first. The list is fetched again on each pass, because the rebuild below may have replaced
    // its cells.
    for (int i = 0; i < captures.getNumSections(); ++i)
    {
        if (auto* lists = multiList())
            if (auto* list = lists->getList ((size_t) i))
                for (const auto& cell : list->getCells())
                    if (auto* modelCell = dynamic_cast<layout::ModelListCell*> (cell.get()); modelCell != nullptr && modelCell->getModelName() == name)
                    {
                        modelCell->setPinned (pinned);
                        break;
                    }
        // Pinning changes just the mark on the cell. Unpinning also refills the section and
        // rebuilds the rows.
        if (isCaptureCategoryShown() && ! pinned)
        {
            if (auto* section = captures.getSection (i))
                captures.refreshCategory (*section);
            rebuildDeviceList();
            updateDeviceStates();
        }
    }
}

void DeviceBrowserViewController::disconnectFromCapturesModels()
{
    // Once another category is shown this does nothing, and the recorded nodes stay. A caller that
    // is about to leave the captures must therefore call it before the category changes.
    if (deviceBrowserState == nullptr || ! isCaptureCategoryShown())
        return;
    for (const auto& weak : captureNodes)
        if (auto node = weak.lock())
            removeModelObservers (node.get());
    captureNodes.clear();
}

void DeviceBrowserViewController::rebuildCapturesList()
{
    if (deviceBrowserState == nullptr)
        return;
    auto& captures = deviceBrowserState->getCapturesList();
    captures.buildFolderTree();
    // The folder tree is built for any category, but its items are filled just when captures are
    // shown. For other categories updateBrowser fills them on the later change to captures.
    if (isCaptureCategoryShown())
    {
        captures.refreshAllSections();
        captures.refreshCategory (captures.getLibrary());
    }
    connectToCapturesModels();
    captures.selectCaptureCategory (folderOf (gridModel().get(), "captureBrowserFolder"));
}

void DeviceBrowserViewController::showCaptureBrowserFolder (bool animated)
{
    const auto folder = folderOf (gridModel().get(), "captureBrowserFolder");
    if (auto* lists = multiList())
        lists->setPage (levelOf (folder), animated);
    if (listsState != nullptr)
        listsState->updateDeviceViewButtons();
    updateQuickScrollVisibility();
    updateDeviceStates();
}

void DeviceBrowserViewController::revealCaptureOfSlotModel (const std::shared_ptr<program::Model>& slotModel)
{
    auto* directory = deviceBrowserState != nullptr ? deviceBrowserState->getDirectory() : nullptr;
    auto node = gridModel();
    if (slotModel == nullptr || directory == nullptr || node == nullptr)
        return;
    const auto key = slotModel->getCaptureKey();
    // The captures root lists every capture: a holder is a folder below it.
    const auto folders = directory->getAllVCsFolders();
    const auto localRoot = directory->getLocalVCsRootFolder();
    std::shared_ptr<mvc::ListModelNode> holder;
    // Goes through the folders from last to first and stops at the first that contains the
    // capture, so with several holders the last in the list wins. The root is left out because it
    // would match any capture.
    for (auto it = folders.rbegin(); it != folders.rend() && holder == nullptr; ++it)
        if (*it != nullptr && *it != localRoot && (*it)->findListItemByProperty ("key", key) != nullptr)
            holder = *it;

    // The flag is set for a capture that exists locally but lies in no folder below the root. With
    // a holder, or with a key that is not found locally, it is cleared.
    setGridFlag ("captureLibrarySelectedDeviceBrowser", directory->findLocalVC (key) != nullptr && holder == nullptr);
    setGridFlag ("needsCaptureScroll", false);
    disconnectFromCapturesModels();
    auto& captures = deviceBrowserState->getCapturesList();
    // The rows are rebuilt just when the selection reports a change. With a null holder the
    // captures list decides which folder becomes current, and it is read back below.
    if (captures.selectCaptureCategory (holder))
        rebuildDeviceList();

    // Turned off so that pages and sections jump to their place, and turned on again at the end.
    // There must be no return in between, or later changes would stay without animation.
    captures.animateSections = false;
    const auto shownFolder = captures.getCurrent() != nullptr ? captures.getCurrent()->node : nullptr;
    setGridFlag ("needsCaptureScroll", true);
    // This write runs the captureBrowserFolder callbacks from connectToModel, which select the
    // folder and connect to it. needsCaptureScroll is set just before, so it is already on for
    // their state pass.
    node->set ("captureBrowserFolder", mvc::PropertyTypeModel::makeValue (shownFolder));
    showCaptureBrowserFolder (false);
    // Must come before the folders' collapsed values are set below, because the observers it adds
    // are what open and close the lists on screen. It drops the previous set itself.
    connectToCapturesModels();
    if (auto* lists = multiList())
        lists->setPage (levelOf (shownFolder), false);

    // With the root shown, each holder folder is a section of its own. The one with the capture is
    // opened and the others are closed: with three folders and the capture in the second,
    // collapsed becomes true, false, true.
    if (holder != nullptr && captures.getCurrent() == &captures.getRoot())
    {
        const auto& children = captures.getRoot().children;
        for (int j = 0; j < captures.getNumSections() && (size_t) j < children.size(); ++j)
        {
            auto* section = captures.getSection (j);
            if (auto folder = children[(size_t) j]->node; folder != nullptr && folder->hasProperty ("collapsed"))
                folder->set ("collapsed", section == nullptr || section->node != holder);
        }
    }
    captures.animateSections = true;
}

void DeviceBrowserViewController::updatePlugins()
{
    if (deviceBrowserState == nullptr || ! isPluginsCategoryShown())
        return;
    auto& plugins = deviceBrowserState->getPluginsList();
    // The groups are rebuilt before they are observed, because the observers below store positions
    // in them.
    plugins.rebuild();
    auto repo = repository();
    // The collapsed state of the groups is stored as properties of category 0, so that node is
    // observed once per group.
    auto category = repo != nullptr ? repo->getCategory (0) : nullptr;
    if (category == nullptr)
        return;
    auto* previous = collecting;
    collecting = &pluginNodes;
    const auto& groups = plugins.getGroups();
    for (size_t g = 0; g < groups.size(); ++g)
    {
        // Copied, as the callback outlives this loop and the groups may be rebuilt while it is
        // registered.
        const auto property = groups[g].collapsedProperty;
        observe (category, { property }, Observation::didChangeLate, [this, g, property] {
            auto* lists = multiList();
            auto* list = lists != nullptr ? lists->getList (g) : nullptr;
            if (list == nullptr || deviceBrowserState == nullptr)
                return;
            const auto& current = deviceBrowserState->getPluginsList();
            // If the group no longer exists when the callback runs, its list is closed and the
            // group is not asked.
            list->setCollapsed (g >= current.getGroups().size() || current.isGroupCollapsed ((int) g), true);
        });
        for (size_t j = 0; j < groups[g].subCategories.size(); ++j)
        {
            const auto& sub = groups[g].subCategories[j];
            std::weak_ptr<modelRepo::SubCategory> weakSub = sub;
            // Finds the nested list by group and position each time it is called. After a rebuild
            // of the multi list a stored pointer would be invalid, and a position that no longer
            // exists gives null.
            const auto nestedList = [this, g, j] () -> CollapsableList* {
                auto* lists = multiList();
                auto* list = lists != nullptr ? lists->getList (g) : nullptr;
                return list != nullptr && j < list->getSublists().size() ? dynamic_cast<CollapsableList*> (list->getSublists()[j].get()) : nullptr;
            };
            observe (sub, { "collapsed" }, Observation::didChangeLate, [nestedList, weakSub] {
                if (auto held = weakSub.lock())
                    if (auto* nested = nestedList())
                        nested->setCollapsed (boolOf (held.get(), "collapsed"), true);
            });
            for (int m = 0; m < sub->getNumModels (true); ++m)
            {
                const auto model = sub->getModel (m, true);
                if (model == nullptr)
                    continue;
                std::weak_ptr<modelRepo::Model> weakModel = model;
                // Returns null when the model is gone, the list is not there or the model's row
                // has no cell at the moment. The two callbacks below then have nothing to mark.
                const auto cellOf = [nestedList, weakModel] () -> layout::ModelListCell* {
                    auto held = weakModel.lock();
                    auto* nested = nestedList();
                    if (held == nullptr || nested == nullptr)
                        return nullptr;
                    for (const auto& cell : nested->getCells())
                        if (auto* modelCell = dynamic_cast<layout::ModelListCell*> (cell.get()); modelCell != nullptr && modelCell->getModel() == held)
                            return modelCell;
                    return nullptr;
                };
                observe (model, { "pinned" }, Observation::didChangeLate, [cellOf, weakModel] {
                    if (auto* cell = cellOf())
                        cell->setPinned (intOf (weakModel.lock().get(), "pinned") != 0);
                });
                observe (model, { "newModel" }, Observation::didChangeLate, [cellOf, weakModel] {
                    if (auto* cell = cellOf())
                        cell->setNewModel (boolOf (weakModel.lock().get(), "newModel"));
                });
            }
        }
    }
    collecting = previous;
}

void DeviceBrowserViewController::disconnectFromPluginModels()
{
    for (const auto& weak : pluginNodes)
        if (auto node = weak.lock())
            removeModelObservers (node.get());
    // Cleared before the test for the state, so the group is empty even when the rest of the
    // method is skipped.
    pluginNodes.clear();
    if (deviceBrowserState == nullptr)
        return;
    // The plug-ins category is observed for the marks' repository rows too: only its own ones go.
    auto repo = repository();
    if (auto category = repo != nullptr ? repo->getCategory (0) : nullptr)
        removeModelObservers (category.get());
}

void DeviceBrowserViewController::revealPluginOfSlotModel (int pluginId)
{
    if (deviceBrowserState == nullptr)
        return;
    auto& plugins = deviceBrowserState->getPluginsList();
    const auto& groups = plugins.getGroups();
    for (size_t g = 0; g < groups.size(); ++g)
    {
        // Looks for the first group that lists the plug-in and stops there, so a second group with
        // the same plug-in is left as it was.
        bool lists = false;
        for (const auto& sub : groups[g].subCategories)
            lists = lists || intOf (sub.get(), "pluginId") == pluginId;
        if (! lists)
            continue;
        // The group is opened first, then just the wanted plug-in inside it. With ids 4, 7 and 9
        // and a request for 7, collapsed becomes true, false, true.
        plugins.setGroupCollapsed ((int) g, false);
        for (const auto& sub : groups[g].subCategories)
            if (sub != nullptr && sub->hasProperty ("collapsed"))
                sub->set ("collapsed", intOf (sub.get(), "pluginId") != pluginId);
        return;
    }
}

//==============================================================================
void DeviceBrowserViewController::updateHeaderViews()
{
    if (listsState == nullptr)
        return;
    listsState->updateSearchFilterView();
    listsState->updateDeviceViewButtons();
}

void DeviceBrowserViewController::updateBrowser()
{
    ++browserUpdates;
    if (auto repo = repository())
        repo->sortUnsortedCategory();
    // Contents come first: captures are observed and filled and plug-ins are grouped. The category
    // row, the marks and the header that depend on them follow.
    connectToCapturesModels();
    updatePlugins();
    if (isCaptureCategoryShown())
        refreshCapturesAndLibrary();
    if (listsState != nullptr)
        listsState->selectCurrentCategoryRow();
    updateDeviceStates();
    // With the sidebar already collapsed the header can be refreshed at once, otherwise it waits.
    // onSidebarCollapsed uses the opposite test, because there the collapse has only just
    // happened.
    if (boolOf (repository().get(), "collapsed"))
        updateHeaderViews();
    else
        safeCallAfterDelay (headerDelayMs, [this] { updateHeaderViews(); });
    updateQuickScrollVisibility();
}

void DeviceBrowserViewController::showSlotSelection (bool animated)
{
    if (deviceBrowserState == nullptr)
        return;
    auto* navigation = listsState != nullptr ? listsState->getNavigationList() : nullptr;
    auto repo = repository();
    const auto slotModel = deviceBrowserState->getSelectedSlotModel();
    // A slot with a valid model folds the sidebar and shows the lists at that model. An empty
    // slot, or one with an invalid id, takes the second half of the method, which opens the
    // sidebar at its top.
    if (slotModel != nullptr && slotModel->hasValidId())
    {
        if (navigation != nullptr)
            navigation->setCollapsed (true, animated);
        if (repo != nullptr)
            repo->set ("collapsed", true);
        const auto* repositoryModel = slotModel->getRepositoryModel();
        // The category has to be chosen before the capture or plug-in is revealed, since the
        // methods used there act just on the shown category. A model with a plug-in subcategory
        // goes to the plug-ins.
        if (auto* state = grid(); state != nullptr && gridModel() != nullptr)
            state->setSelectedDevice (categoryIndexOf (repositoryModel, true));
        if (auto* lists = multiList())
        {
            const auto slot = deviceBrowserState->getSelectedGridSlot();
            // The scroll position is stored with the slot, so each slot comes back to its own
            // place. One without a stored position starts at 0.
            lists->setViewPosition ({ 0, intOf (slot.get(), "scrollPosition") });
            lists->setVerticalScrollBarShown (true);
            if (auto* palette = getColourPalette())
                lists->setScrollBarColour (palette->getColour ("N60"));
        }
        if (repositoryModel != nullptr && repositoryModel->isCapture())
            revealCaptureOfSlotModel (slotModel);
        if (repositoryModel != nullptr && repositoryModel->getPluginSubCategory() != nullptr)
            revealPluginOfSlotModel (intOf (repositoryModel->getPluginSubCategory(), "pluginId"));
        updateDeviceStates();
        return;
    }
    if (navigation != nullptr)
    {
        navigation->setCollapsed (false, animated);
        navigation->setViewPosition ({ 0, 0 });
    }
    if (repo != nullptr)
        repo->set ("collapsed", false);
    if (auto* state = grid())
        state->refreshSelectedDevice();
}

void DeviceBrowserViewController::updateSlotSelection()
{
    // The animation choice is read from the grid before anything is shown, because the caller that
    // selected the slot decides it there.
    const bool animated = boolOf (gridModel().get(), "selectionAnimated");
    setGridFlag ("needsCaptureScroll", true);
    showSlotSelection (animated);
}

void DeviceBrowserViewController::rebuildDeviceList()
{
    if (shownCategory() == nullptr || listsState == nullptr)
        return;
    // A drag still holds one of the cells about to be replaced, so it is ended before the rebuild.
    if (listsState->getDraggedCell() != nullptr)
        listsState->dragEnded();
    if (auto* lists = multiList())
    {
        ++deviceListRebuilds;
        // updateDeviceStates clears the selected list, so the index is kept here and put back
        // afterwards. If no list was selected the value is the largest size_t, which fails the
        // range test below, as does an index beyond a shorter set of lists.
        const auto focused = lists->getSelectedListIndex();
        lists->rebuild();
        updateDeviceStates();
        if (focused < lists->getNumLists())
            lists->setSelectedListIndex (focused);
    }
    // The open menu belongs to a cell that the rebuild may have replaced. The call closes all
    // active JUCE popup menus, not just this one.
    if (listsState->isCellMenuOpen())
        juce::PopupMenu::dismissAllActiveMenus();
}

void DeviceBrowserViewController::scheduleDeviceListRebuild()
{
    if (shownCategory() == nullptr)
        return;
    // Connection and login changes rebuild just the capture and plug-in rows. The rebuild goes
    // through the triggered method, not a direct call.
    if (isCaptureCategoryShown() || isPluginsCategoryShown())
        rebuildDeviceListMethod.trigger (*this);
}

void DeviceBrowserViewController::refreshLegacyModel()
{
    if (deviceBrowserState == nullptr)
        return;
    auto legacy = deviceBrowserState->findLegacyModel();
    // An unchanged legacy model needs no rebuild, which matters because slot changes, id changes
    // and modelToReplace all lead here.
    if (legacy == deviceBrowserState->getLegacyModel())
        return;
    // Stored before the rebuild, since the row count and the model of each row are worked out with
    // the legacy row included.
    deviceBrowserState->setLegacyModel (std::move (legacy));
    rebuildDeviceList();
}

void DeviceBrowserViewController::updateBrowserDisabledState()
{
    if (listsState != nullptr)
        listsState->updateDisabledMask();
}

void DeviceBrowserViewController::onFiltersChanged()
{
    // The captures are filtered again before the rows are rebuilt, as the rebuild reads the
    // filtered result.
    refreshCapturesAndLibrary();
    rebuildDeviceList();
    if (listsState != nullptr)
    {
        listsState->updateFilterButton();
        listsState->updateEraseButton();
    }
    if (scrollState != nullptr)
        scrollState->showQuickScroll();
    updateQuickScrollVisibility();
}

void DeviceBrowserViewController::onCaptureViewChanged()
{
    setGridFlag ("needsCaptureScroll", true);
    refreshCapturesAndLibrary();
    if (listsState != nullptr)
    {
        listsState->updateFilterButton();
        listsState->updateDeviceViewButtons();
    }
    updateQuickScrollVisibility();
    rebuildDeviceList();
    updateDeviceStates();
}

void DeviceBrowserViewController::onSidebarCollapsed()
{
    if (listsState != nullptr)
        listsState->applySidebarCollapsedState (true);
    // A running audition is cancelled whether the sidebar opens or closes.
    if (auto* state = grid())
        state->cancelModelAuditioning();
    if (! boolOf (repository().get(), "collapsed"))
        updateHeaderViews();
    else
        safeCallAfterDelay (headerDelayMs, [this] { updateHeaderViews(); });
}

//==============================================================================
void DeviceBrowserViewController::updateDeviceStates()
{
    auto* lists = multiList();
    auto* state = grid();
    // The flag stops a second pass that starts while one is running, for example from a call set
    // off by scrolling the lists. The setter below restores it on each return path.
    if (lists == nullptr || updatingStates)
        return;
    const juce::ScopedValueSetter<bool> guard (updatingStates, true);
    // Without a grid controller, or while the fit check is pending, there are no answers about
    // what fits. The lists show as busy and the marks are left as they are.
    const bool busy = state == nullptr || state->isFitCheckPending();
    lists->setBusy (busy);
    if (busy)
        return;
    lists->setMarkingMode (state->isAuditioning());
    // Starts from no selected list. The methods called below select the list that holds the slot's
    // model, so an empty slot leaves none selected.
    lists->setSelectedListIndex ((size_t) -1);
    lists->setVerticalScrollBarShown (true);
    if (auto* palette = getColourPalette())
        lists->setScrollBarColour (palette->getColour ("N60"));

    const auto category = shownCategory();
    if (category == nullptr)
        return;
    const auto slot = state->getSelectedSlot();
    if (category->isCapture())
    {
        updateCaptureCellStates (*lists, slot);
        return;
    }
    const auto slotModel = deviceBrowserState->getSelectedSlotModel();
    // An invalid id counts as no model, so no row is selected, although the rows still get their
    // fit marks.
    const auto* repositoryModel = slotModel != nullptr && slotModel->hasValidId() ? slotModel->getRepositoryModel() : nullptr;
    if (category->isPlugins())
        updatePluginCellStates (*lists, repositoryModel, slot);
    else
        updateCategoryCellStates (*lists, repositoryModel, slot);
}

void DeviceBrowserViewController::updateModelCellState (const modelRepo::Model* model, ListCell* listCell, const IndexPath& slot)
{
    auto* cell = dynamic_cast<layout::ModelListCell*> (listCell);
    auto* state = grid();
    if (cell == nullptr)
        return;
    cell->setName (DeviceBrowserState::getModelDisplayName (model));
    // Stays true when no slot is selected, so the rows are enabled then.
    bool enabled = true;
    if (slot != noSlot)
    {
        enabled = state != nullptr && model != nullptr && state->modelFitsAtSlot (model, slot);
        const auto* sub = model != nullptr ? model->getSubCategory() : nullptr;
        // An effects loop model that fits the slot has to pass a second test against the whole
        // program and the model now in the slot. If either is missing the first answer stands. The
        // message the test fills in is not used here.
        if (enabled && sub != nullptr && sub->isFxLoop())
        {
            const auto program = state->getProgram();
            const auto slotModel = deviceBrowserState != nullptr ? deviceBrowserState->getSelectedSlotModel() : nullptr;
            if (program != nullptr && slotModel != nullptr)
            {
                juce::String message;
                enabled = IOUtils::canPlaceFxLoopModel (slotModel->getId(), intOf (model, "id"), *program, message);
            }
        }
    }
    cell->setFits (enabled);
}

int DeviceBrowserViewController::updateSubCategoryRows (CollapsableList& list, const modelRepo::SubCategory& sub,
                                                        const modelRepo::Model* slotModel, const IndexPath& slot, bool auditioning)
{
    forEachMadeCell (list, [&] (ListCell& cell, int row) {
        updateModelCellState (deviceBrowserState->getSubCategoryModel (&sub, row).get(), &cell, slot);
    });
    // The slot's model is the last row that shows it.
    int selected = -1;
    const int rows = deviceBrowserState->getNumSubCategoryRows (&sub);
    // Goes through all rows and not just those with cells, as the model's row may lie outside the
    // visible part. If rows 3 and 5 both show it, 5 is kept; with no slot model the loop does not
    // run and the result is -1.
    for (int row = 0; row < rows && slotModel != nullptr; ++row)
        if (deviceBrowserState->getSubCategoryModel (&sub, row).get() == slotModel)
            selected = row;
    list.setMarkingMode (auditioning);
    // A result of -1 becomes the largest size_t, the value this code uses for no current row.
    list.setCurrentIndex ((size_t) selected);
    return selected;
}

void DeviceBrowserViewController::updateCategoryCellStates (MultiList& list, const modelRepo::Model* slotModel, const IndexPath& slot)
{
    auto* state = grid();
    const auto category = shownCategory();
    if (category == nullptr || deviceBrowserState == nullptr)
        return;
    const bool auditioning = state != nullptr && state->isAuditioning();
    for (int s = 0; s < category->getNumSubCategories(); ++s)
    {
        const auto sub = category->getSubCategory (s);
        // The list belonging to a subcategory is found by its index property and not by the loop
        // counter, so the two may differ in order.
        auto* collapsable = sub != nullptr ? list.getList ((size_t) juce::jmax (0, intOf (sub.get(), "index"))) : nullptr;
        if (collapsable == nullptr)
            continue;
        const int selected = updateSubCategoryRows (*collapsable, *sub, slotModel, slot, auditioning);
        if (selected >= 0)
        {
            list.scrollToIndexPath (collapsable->getListIndex(), selected);
            list.setSelectedListIndex (collapsable->getListIndex());
        }
    }
}

void DeviceBrowserViewController::updatePluginCellStates (MultiList& list, const modelRepo::Model* slotModel, const IndexPath& slot)
{
    auto* state = grid();
    if (deviceBrowserState == nullptr)
        return;
    const bool auditioning = state != nullptr && state->isAuditioning();
    const auto& groups = deviceBrowserState->getPluginsList().getGroups();
    for (size_t g = 0; g < groups.size(); ++g)
    {
        auto* groupList = list.getList (g);
        if (groupList == nullptr)
            continue;
        // Both sizes are tested, because the groups may already have been rebuilt while the lists
        // on screen still have their old number of sublists.
        for (size_t j = 0; j < groups[g].subCategories.size() && j < groupList->getSublists().size(); ++j)
        {
            auto* nested = dynamic_cast<CollapsableList*> (groupList->getSublists()[j].get());
            const auto& sub = groups[g].subCategories[j];
            if (nested == nullptr || sub == nullptr)
                continue;
            const int selected = updateSubCategoryRows (*nested, *sub, slotModel, slot, auditioning);
            if (selected >= 0)
            {
                list.scrollToNestedIndexPath (g, j, selected);
                list.setSelectedListIndex (g);
            }
        }
    }
}

void DeviceBrowserViewController::updateCaptureCellStates (MultiList& list, const IndexPath& slot)
{
    auto* state = grid();
    if (deviceBrowserState == nullptr || state == nullptr || listsState == nullptr)
        return;
    auto& captures = deviceBrowserState->getCapturesList();
    for (int i = 0; i < captures.getNumSections(); ++i)
        if (auto* collapsable = list.getList ((size_t) i))
            forEachMadeCell (*collapsable, [&] (ListCell& cell, int) {
                if (auto* modelCell = dynamic_cast<layout::ModelListCell*> (&cell))
                    modelCell->setFits (slot == noSlot || state->modelFitsAtSlot (modelCell->getModel().get(), slot));
            });

    // The selection is chosen in order: a capture being auditioned by key comes first, then the
    // slot's own capture when nothing is auditioned, then an auditioned model that is a capture.
    // The first that applies ends the method.
    const auto key = state->getAuditioningCaptureKey();
    if (key.isNotEmpty())
    {
        listsState->selectCapture (key, true);
        return;
    }
    const auto slotModel = deviceBrowserState->getSelectedSlotModel();
    const auto* repositoryModel = slotModel != nullptr && slotModel->hasValidId() ? slotModel->getRepositoryModel() : nullptr;
    if (repositoryModel == nullptr)
        return;
    const auto* sub = repositoryModel->getSubCategory();
    // The slot's capture is selected just while nothing is being auditioned, so an audition is not
    // covered by the mark of the stored one.
    if (sub != nullptr && sub->isCapture() && ! state->isAuditioning() && ! state->isAuditioningCapture())
    {
        listsState->selectCapture (slotModel->getCaptureKey(), false);
        return;
    }
    const auto auditioned = state->isAuditioning() ? state->getAuditioningModel() : nullptr;
    if (auditioned != nullptr && auditioned->getSubCategory() != nullptr && auditioned->getSubCategory()->isCapture())
    {
        list.setSelectedListIndex ((size_t) -1);
        listsState->selectCapture (auditioned->getCaptureKey(), true);
    }
}

void DeviceBrowserViewController::applyStateToNewCell (ListCell& cell)
{
    auto* state = grid();
    const auto category = shownCategory();
    auto* modelCell = dynamic_cast<layout::ModelListCell*> (&cell);
    // While the fit check is pending the new cell keeps its initial look, in line with
    // updateDeviceStates, which sets no marks then either.
    if (state == nullptr || category == nullptr || modelCell == nullptr || state->isFitCheckPending())
        return;
    const auto slot = state->getSelectedSlot();
    // Capture cells get just the fit mark. updateModelCellState would also set the cell's name
    // from the repository model, and here the name is left as it is.
    if (category->isCapture())
        modelCell->setFits (slot == noSlot || state->modelFitsAtSlot (modelCell->getModel().get(), slot));
    else
        updateModelCellState (modelCell->getModel().get(), &cell, slot);
}
} // namespace velmo::malvor::common
